/*
 * Drives the quiz engine through its global variables and compares scores, losses, messages,
 * sounds and the next canton asked with figures worked out by hand. The Logique fixture rebuilds
 * those globals before each test and pins the clock; its Etape helper then starts a stage on a
 * chosen canton. Random draws are scripted before the call that consumes them, and a Repondeur is
 * loaded with the answers to the boxes and windows the call will open. Classement extends the
 * fixture with a filled score table and an end time, to test ranking, ties and the saved parameter
 * file.
 */
#include "engine/Classement.h"
#include "engine/Partie.h"
#include "engine/Reponses.h"
#include "storage/Registre.h"
#include "tests/test_partie_outils.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

using namespace TestPartie;

namespace {

// The u that draws the r-th of n cantons still to find.
double Tirage(int r, int n) {
    // Aims at the middle of the r-th of n equal slices of 0 to 1, so rounding cannot push the draw
    // into a neighbour. For r = 3 and n = 26, u is about 0.096, and 26 u = 2.5 lies inside the
    // third slice.
    return (r - 0.5) / n;
}

class Logique : public ::testing::Test {
  protected:
    // The engine keeps its state in globals shared by all tests, so each test starts by resetting
    // them. The save folder and parameter file point into a temporary directory, because ranking a
    // score writes that file.
    void SetUp() override {
        NouveauRegistre();
        CreationCleRegistre(CleProduit);
        EtatInitial();
        dossier = DossierTemporaire(QStringLiteral("partie"));
        RepertoireSauvegarde = dossier;
        FichierParametrage = dossier + QStringLiteral("/VORLIA.SCS");
        Heure(14, 0, 0);
    }
    // The pinned clock is global and would otherwise still be in force for whatever test runs
    // next.
    void TearDown() override { Plateforme::FixerHorloge(std::nullopt); }

    // A running stage at a level, the first question on canton `premier`.
    void Etape(std::int16_t mode, std::int16_t niveau, bool apprentissage, int premier) {
        // The stage globals are set before MiseEnPlaceEtape, and exclusions must already be in
        // place when a test calls this helper, since they decide how many cantons remain.
        EtapeEnCours = mode;
        Niveau = niveau;
        Apprentissage = PartieHorsClassement = apprentissage;
        Joueur = QStringLiteral("Testeur");
        // Equals the 14:00:00 set on the clock in SetUp, in seconds since midnight, so a game
        // ended without moving the clock has lasted 0 seconds.
        DebutPartie = 14 * 3600;
        MiseEnPlaceEtape();
        Score = 999999;
        AucuneReponse = false;
        // Must come after MiseEnPlaceEtape, because the draw depends on the RestantATrouver that
        // the set-up leaves.
        Plateforme::ScripterTirages({Tirage(premier, RestantATrouver)});
        TirageQuestion();
        // An ASSERT leaves this helper, not the calling test, so after a failure here the test
        // goes on with the wrong canton.
        ASSERT_EQ(PaysCherche, premier);
        // Forgets sounds from earlier calls, so a test can compare the full list of sounds with
        // what its own actions played.
        Plateforme::Son::OublierJoues();
    }
    // A canton other than the one asked and not yet found.
    std::int16_t Autre() const {
        // Takes the lowest match: canton 1 when 7 is asked and nothing is found. It reads
        // PaysCherche, so call it after Etape. Excluded cantons are not skipped, and 0, which is
        // no canton, means there was no match.
        for (std::int16_t i = 1; i <= NombreCantons; ++i)
            if (i != PaysCherche && !DonneesPays[i].Trouve) return i;
        return 0;
    }
    // The top-ten window that ends every game.
    static void FermerTopTen(Repondeur& r) {
        // Queue this after the r.Boite() calls of the same game end, since the ranking message is
        // answered before this window appears.
        r.Etape([](QWidget* d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
            d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
    }
    QString dossier;
};

} // namespace

// The error after k earlier ones costs 4 to the power k: 1, 4, 16 and so on up to 65536 for k = 8.
// The nine together make 87381, the most a canton can cost in one question.
TEST_F(Logique, LaGrilleDesPenalites) {
    EtapeEnCours = Mode::Capitales;
    PaysCherche = 5;
    std::int32_t total = 0;
    for (std::int16_t k = 0; k <= 8; ++k) {
        const std::int32_t p = 1 << (2 * k);
        total += p;
        EXPECT_EQ(Penalite(1000000, k), 1000000 - p) << k;
        // A loss is booked twice for the canton asked: in the slot of the current stage, here 2,
        // and in slot 0, the total over the stages.
        EXPECT_EQ(DonneesPays[5].Pertes[2], total);
        EXPECT_EQ(DonneesPays[5].Pertes[0], total);
    }
    EXPECT_EQ(total, 87381);
    PartieHorsClassement = true;
    // Outside the ranking the score is left alone, but the loss is still booked, so the statistics
    // grow by another 65536.
    EXPECT_EQ(Penalite(999999, 8), 999999);
    EXPECT_EQ(DonneesPays[5].Pertes[2], total + 65536);
    EXPECT_EQ(DonneesPays[4].Pertes[0], 0);
}

// The ninth error gives the canton up: a warning box appears, the error count returns to 0 and
// another canton is asked. The abandoned one stays to be found, hence a draw among 26 and not 25.
TEST_F(Logique, LaPremiereErreurLaisse999998EtNeufErreursCoutent87381) {
    Etape(Mode::Cantons, NiveauJeu::Difficile, false, 7);
    const std::int16_t faux = Autre();
    MauvaiseReponse();
    EXPECT_EQ(Score, 999998);
    EXPECT_EQ(Plateforme::Son::Joues(), QStringList{SonErreur});
    for (int n = 2; n <= 8; ++n) TraitementClicRegion(faux, 10, 10);
    EXPECT_EQ(NombreErreurs, 8);
    Repondeur r;
    r.Boite();
    Plateforme::ScripterTirages({Tirage(3, 26)});
    TraitementClicRegion(faux, 10, 10);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[38]});
    EXPECT_EQ(r.Titres, QStringList{Textes[37]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
    EXPECT_EQ(Score, 999999 - 87381);
    EXPECT_EQ(DonneesPays[7].Pertes[1], 87381);
    // The loss goes to the canton that was asked, not to the one wrongly clicked.
    EXPECT_EQ(DonneesPays[faux].Pertes[0], 0);
    EXPECT_EQ(NombreErreurs, 0);
    EXPECT_EQ(PaysCherche, 3);
    EXPECT_FALSE(DonneesPays[7].Trouve);
    // Eight error sounds for nine errors: the ninth plays the lost sound instead.
    EXPECT_EQ(Plateforme::Son::Joues().count(SonErreur), 8);
    EXPECT_EQ(Plateforme::Son::Joues().back(), SonPerdu);
}

TEST_F(Logique, LeDernierCantonAbandonneEstRedemande) {
    // Excluding 2 to 26 before the stage starts leaves canton 1 as the sole one in play, so there
    // is no other to move on to when it is given up.
    for (int i = 2; i <= NombreCantons; ++i) DonneesPays[i].Exclu = true;
    Etape(Mode::Cantons, NiveauJeu::Moyen, false, 1);
    // Set by hand to stand one error before the limit; the single MauvaiseReponse below is then
    // the ninth.
    NombreErreurs = 8;
    Repondeur r;
    r.Boite();
    Plateforme::ScripterTirages({0.0});
    TraitementClicRegion(2, 0, 0); // excluded: ignored at the medium level
    EXPECT_EQ(NombreErreurs, 8);
    MauvaiseReponse();
    r.Verifier();
    EXPECT_EQ(PaysCherche, 1);
}

// Passing charges the errors not yet made, so that with those already paid the canton costs 87381.
// After 4 errors, 1 + 4 + 16 + 64 = 85 are paid and 87296 remain. The error count is set directly
// here, so the score shows the remainder alone.
TEST_F(Logique, LePasseCouteLesErreursRestantes) {
    struct Cas {
        int erreurs;
        std::int32_t cout;
    };
    for (const Cas c : {Cas{1, 87380}, Cas{8, 65536}, Cas{4, 87296}}) {
        SCOPED_TRACE(c.erreurs);
        Etape(Mode::Cantons, NiveauJeu::Facile, false, 4);
        NombreErreurs = static_cast<std::int16_t>(c.erreurs);
        Plateforme::ScripterTirages({Tirage(9, 26)});
        PassageQuestion();
        EXPECT_EQ(Score, 999999 - c.cout);
        EXPECT_EQ(DonneesPays[4].Pertes[1], c.cout);
        EXPECT_EQ(NombreErreurs, 0);
        EXPECT_EQ(PaysCherche, 9);
        EXPECT_EQ(Plateforme::Son::Joues(), QStringList{SonPerdu});
        // The cases all ask canton 4 and check its exact loss, so its account goes back to zero
        // between them.
        DonneesPays[4].Pertes.fill(0);
    }
}

// Once help was used, even the right answer counts as a failure: the loss rises from 1 + 4 + 16 =
// 21 to the full 87381 and the canton stays to be found. Learning mode keeps the score at 999999
// throughout.
TEST_F(Logique, LAideApresTroisErreursPuisLaBonneReponse) {
    Etape(Mode::Cantons, NiveauJeu::Facile, true, 12);
    const std::int16_t faux = Autre();
    for (int n = 0; n < 3; ++n) TraitementClicRegion(faux, 5, 5);
    EXPECT_EQ(Score, 999999);
    EXPECT_EQ(DonneesPays[12].Pertes[1], 21);
    Assistance();
    EXPECT_TRUE(AssistanceUtilisee);
    // The draw falls on 12 again on purpose, to show that the engine moves to the canton before it
    // in the list, 11.
    Plateforme::ScripterTirages({Tirage(12, 26)});
    TraitementClicRegion(12, 5, 5);
    EXPECT_FALSE(AssistanceUtilisee);
    EXPECT_EQ(DonneesPays[12].Pertes[1], 87381);
    EXPECT_EQ(DonneesPays[12].Pertes[0], 87381);
    EXPECT_EQ(Score, 999999);
    EXPECT_FALSE(DonneesPays[12].Trouve);
    EXPECT_FALSE(DonneesPays[12].TrouveEtape[1]);
    EXPECT_EQ(RestantATrouver, 26);
    // The canton just asked is not drawn again at once.
    EXPECT_EQ(PaysCherche, 11);
    EXPECT_EQ(NombreErreurs, 0);
}

TEST_F(Logique, LAideHorsApprentissageChargeLeScore) {
    Etape(Mode::Cantons, NiveauJeu::Facile, false, 2);
    // Three errors and their cost of 21 are set together, as if played. Help followed by the right
    // answer then takes the other 87360 from the score.
    NombreErreurs = 3;
    Score = 999999 - 21;
    Assistance();
    Plateforme::ScripterTirages({Tirage(5, 26)});
    BonneReponse();
    EXPECT_EQ(Score, 999999 - 87381);
    EXPECT_FALSE(DonneesPays[2].Trouve);
}

TEST_F(Logique, LeConseilDApprentissageUneFoisParPartie) {
    Etape(Mode::Cantons, NiveauJeu::Facile, true, 1);
    Repondeur r;
    r.Boite();
    // Canton 1 has left the list by the time of this draw, so the first of the 25 remaining is
    // canton 2.
    Plateforme::ScripterTirages({Tirage(1, 25)});
    TraitementClicRegion(1, 0, 0);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[137]});
    EXPECT_EQ(r.Titres, QStringList{Textes[17]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    EXPECT_TRUE(ConseilFicheVu);
    EXPECT_EQ(PaysCherche, 2);
    // A found canton opens its sheet in learning mode and costs nothing.
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("Pompe"));
        d->findChild<QPushButton*>(QStringLiteral("BTNOK"))->click();
    });
    TraitementClicRegion(1, 0, 0);
    r.Verifier();
    EXPECT_EQ(RegionFiche, 1);
    EXPECT_EQ(NombreErreurs, 0);
    EXPECT_EQ(Plateforme::Son::Joues().back(), SonFiche);
    // The next stage's first find shows nothing again.
    EtapeEnCours = Mode::Capitales;
    MiseEnPlaceEtape();
    // Two draws are needed: one for the question asked here and one for the question that follows
    // the right answer.
    Plateforme::ScripterTirages({0.0, 0.0});
    TirageQuestion();
    BonneReponse();
    EXPECT_EQ(RestantATrouver, 25);
}

TEST_F(Logique, LeConseilNApparaitPasQuandLaPremiereTrouvailleFinitLEtape) {
    for (int i = 2; i <= NombreCantons; ++i) DonneesPays[i].Exclu = true;
    // Slot 0 is not a stage; the order is read from slot 1, and a 0 after the stages ends it. Here
    // stage 1 leads to stage 2.
    OrdreEtapes = {0, 1, 2, 0, 0};
    Etape(Mode::Cantons, NiveauJeu::Facile, true, 1);
    Repondeur r;
    // With one canton in play, its find ends the stage at once. The stage message takes the place
    // of the learning tip, and ConseilFicheVu stays false, so the tip is still to come.
    r.Boite(); // the stage change
    TraitementClicRegion(1, 0, 0);
    r.Verifier();
    EXPECT_EQ(r.Titres, QStringList{Textes[20]});
    EXPECT_FALSE(ConseilFicheVu);
    EXPECT_EQ(EtapeEnCours, Mode::Capitales);
}

// With cantons 1 and 2 in play, the first find plays the right-answer sound, while the second ends
// the stage and plays the winning sound alone.
TEST_F(Logique, PasDeSonDeBonneReponseSurLeDernierCanton) {
    for (int i = 3; i <= NombreCantons; ++i) DonneesPays[i].Exclu = true;
    OrdreEtapes = {0, 3, 4, 0, 0};
    Etape(Mode::Drapeaux, NiveauJeu::Difficile, false, 2);
    Plateforme::ScripterTirages({0.0});
    TraitementClicRegion(2, 0, 0);
    EXPECT_EQ(Plateforme::Son::Joues(), QStringList{SonBonneReponse});
    EXPECT_EQ(PaysCherche, 1);
    Plateforme::Son::OublierJoues();
    Repondeur r;
    r.Boite();
    TraitementClicRegion(1, 0, 0);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[23] + Textes[165]});
    EXPECT_EQ(Plateforme::Son::Joues(), QStringList{SonGagne});
    EXPECT_EQ(EtapeEnCours, Mode::Plaques);
}

// Clicking a canton already found counts as an error at the difficult level, but not at the easy
// or medium one. An excluded canton costs nothing even when it is also marked as found, so
// exclusion wins.
TEST_F(Logique, AuNiveauDifficileUnCantonTrouveCoute) {
    Etape(Mode::Cantons, NiveauJeu::Difficile, false, 6);
    DonneesPays[9].Trouve = true;
    DonneesPays[10].Exclu = true;
    DonneesPays[10].Trouve = true;
    TraitementClicRegion(10, 0, 0);
    EXPECT_EQ(Score, 999999);
    TraitementClicRegion(9, 0, 0);
    EXPECT_EQ(Score, 999998);
    for (const std::int16_t niveau : {NiveauJeu::Facile, NiveauJeu::Moyen}) {
        Niveau = niveau;
        TraitementClicRegion(9, 0, 0);
        EXPECT_EQ(Score, 999998);
    }
}

// One point is worth 999999 / (8 n), rounded down, for n cantons in play; 8 is the sum of the
// stage weights 1 + 2 + 4 + 1. For n = 26 that is 999999 / 208 = 4807. With n = 0 the value is 0
// instead of a division by zero.
TEST_F(Logique, LesCoefficientsEtLaValeurDuPoint) {
    struct Cas {
        int enJeu;
        std::int32_t valeur;
    };
    for (const Cas c : {Cas{26, 4807}, Cas{16, 999999 / 128}, Cas{1, 124999}, Cas{0, 0}}) {
        NombrePaysEnJeu = static_cast<std::int16_t>(c.enJeu);
        CoefficientsEtapes();
        EXPECT_EQ(ValeurPoint, c.valeur) << c.enJeu;
        // Slot 0 is compared with itself, which leaves it out of the check.
        EXPECT_EQ(CoefEtape, (std::array<std::int16_t, 5>{CoefEtape[0], 1, 2, 4, 1}));
        // Rounding down keeps the greatest progress under 999999: 208 * 4807 = 999856. A progress
        // score, which starts from -999999, therefore stays negative.
        EXPECT_LT(8 * c.enJeu * ValeurPoint, 999999);
    }
}

// Starts at -999999 and adds, for each stage before the current one in the order, weight * cantons
// in play * point value, then the cantons found in the current stage at its own weight. First
// case: 26 * 1 * 4807 = 124982, giving -875017. In the fourth case, 10 finds at weight 4 give 40
// points of 7812.
TEST_F(Logique, LeScoreDeProgression) {
    struct Cas {
        std::array<std::int16_t, 5> ordre;
        std::int16_t etape;
        int enJeu;
        int restants;
        std::int32_t score;
    };
    for (const Cas& c :
         {Cas{{0, 1, 2, 0, 0}, 2, 26, 26, -875017}, Cas{{0, 1, 2, 3, 4}, 1, 26, 26, -999999},
          Cas{{0, 1, 2, 3, 4}, 4, 26, 1, -999999 + 7 * 26 * 4807 + 25 * 4807},
          Cas{{0, 3, 0, 0, 0}, 3, 16, 6, -999999 + 40 * 7812},
          Cas{{0, 1, 2, 3, 4}, 2, 0, 0, -999999}}) {
        OrdreEtapes = c.ordre;
        EtapeEnCours = c.etape;
        NombrePaysEnJeu = static_cast<std::int16_t>(c.enJeu);
        RestantATrouver = static_cast<std::int16_t>(c.restants);
        ScoreProgression();
        EXPECT_EQ(Score, c.score);
        EXPECT_LT(Score, 0);
    }
}

TEST_F(Logique, LeTirageSansRepetitionImmediate) {
    for (int i = 3; i <= NombreCantons; ++i) DonneesPays[i].Exclu = true;
    EtapeEnCours = Mode::Cantons;
    Niveau = NiveauJeu::Facile;
    MiseEnPlaceEtape();
    struct Cas {
        std::int16_t avant;
        double u;
        std::int16_t apres;
    };
    // Two left: r = 1 on the canton just asked gives the other (r := 2),
    // r = 2 on it gives r := 1; the first draw of a stage is never changed.
    for (const Cas c : {Cas{1, 0.1, 2}, Cas{2, 0.9, 1}, Cas{2, 0.1, 1}, Cas{1, 0.9, 2},
                        Cas{0, 0.1, 1}, Cas{0, 0.9, 2}}) {
        // 0 stands for no canton asked yet, which is how the last two cases obtain an unchanged
        // first draw.
        PaysCherche = c.avant;
        Plateforme::ScripterTirages({c.u});
        TirageQuestion();
        EXPECT_EQ(PaysCherche, c.apres) << c.avant << " " << c.u;
    }
    // One left that was just asked: asked again.
    DonneesPays[1].Trouve = true;
    // The count is kept apart from the Trouve flags, so a test that marks a canton by hand must
    // lower it too.
    RestantATrouver = 1;
    PaysCherche = 2;
    TirageQuestion();
    EXPECT_EQ(PaysCherche, 2);
    // None left: nothing changes.
    RestantATrouver = 0;
    PaysCherche = 2;
    TirageQuestion();
    EXPECT_EQ(PaysCherche, 2);
}

// The drawn rank counts the cantons not yet found, from 1 upwards. With 5, 9 and 17 found, rank 5
// is canton 6 and rank 23 is canton 26. The last draw, just under 1, gives rank 23 again; as 26
// was just asked, it becomes rank 22, canton 25.
TEST_F(Logique, LesCantonsSontComptesParOrdreCroissant) {
    EtapeEnCours = Mode::Capitales;
    MiseEnPlaceEtape();
    for (const int k : {5, 9, 17}) DonneesPays[k].Trouve = true;
    RestantATrouver = 23;
    Plateforme::ScripterTirages({Tirage(5, 23), Tirage(23, 23), 0.9999999});
    TirageQuestion();
    EXPECT_EQ(PaysCherche, 6);
    TirageQuestion();
    EXPECT_EQ(PaysCherche, 26);
    TirageQuestion();
    EXPECT_EQ(PaysCherche, 25);
}

TEST_F(Logique, UnOrdreAvecUneEtapeEnDoubleFinitApresElle) {
    // Stage 1 stands in slots 1 and 3. The game ends after it, as the 0 following slot 3 demands,
    // and does not go on to the stage 2 that follows slot 1.
    OrdreEtapes = {0, 1, 2, 1, 0};
    for (int i = 2; i <= NombreCantons; ++i) DonneesPays[i].Exclu = true;
    Etape(Mode::Cantons, NiveauJeu::Moyen, false, 1);
    Repondeur r;
    r.Boite(); // ranked
    FermerTopTen(r);
    TraitementClicRegion(1, 0, 0);
    r.Verifier();
    EXPECT_EQ(r.Titres, QStringList{Textes[40]});
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(AucuneReponse);
    EXPECT_TRUE(PartieAchevee);
    EXPECT_TRUE(DonneesPays[1].TrouveEtape[1]);
    // The score tables are indexed by level, 2 being the medium one, and their entries start at 1.
    EXPECT_EQ(NombreScores[2], 1);
    EXPECT_EQ(MeilleursScores[2][1].Score, 999999);
}

// The message joins a sentence for the stage just finished with one for the stage to come; with no
// next stage, 0, the first stands alone.
TEST_F(Logique, LesMessagesDeChangementDEtape) {
    struct Cas {
        std::int16_t mode;
        std::int16_t suivante;
        int intro;
        int cible;
    };
    for (const Cas c : {Cas{1, 2, 21, 25}, Cas{2, 3, 22, 26}, Cas{3, 1, 23, 24}, Cas{4, 1, 163, 24},
                        Cas{1, 4, 21, 165}, Cas{4, 0, 163, 0}}) {
        EtapeEnCours = c.mode;
        // The text already present shows that the message is replaced, not appended to. When no
        // stage is running, it is left as it was.
        QString message = QStringLiteral("x");
        MessageEtapeSuivante(message, c.suivante);
        EXPECT_EQ(message, Textes[c.intro] + (c.cible ? Textes[c.cible] : QString()));
    }
    EtapeEnCours = Mode::Repos;
    QString message = QStringLiteral("x");
    MessageEtapeSuivante(message, 0);
    EXPECT_EQ(message, QStringLiteral("x"));
}

TEST_F(Logique, LaCouleurDesEtapes) {
    // Stages 3 and 1 are in the order and stages 2 and 4 are not; the two loops below check one
    // group each.
    OrdreEtapes = {0, 3, 1, 0, 0};
    for (const std::int16_t e : {Mode::Cantons, Mode::Drapeaux}) EXPECT_EQ(CouleurEtape(e), 0xFF);
    // The constant exceeds the largest signed 32-bit value, so it is cast to the negative number
    // with the same bits.
    for (const std::int16_t e : {2, 4})
        EXPECT_EQ(CouleurPerteSpecifique(e, 1), static_cast<std::int32_t>(0x80000000u));
}

TEST_F(Logique, LesPlaquesSontLesMemesDansLesDeuxLangues) {
    // Loaded in French by EtatInitial. Reloading the texts and cantons in the second language must
    // give the same table, with two characters for each canton.
    const auto francais = Plaques;
    Langue = 2;
    ChargementTextes();
    ChargementPays();
    EXPECT_EQ(Plaques, francais);
    for (int i = 1; i <= NombreCantons; ++i) EXPECT_EQ(Plaques[i].size(), 2) << i;
}

TEST_F(Logique, UnePartiePerdue) {
    Etape(Mode::Capitales, NiveauJeu::Expert, false, 8);
    // Small enough for two errors to end the game: the first costs 1 and leaves 2, the second
    // costs 4 and takes the score below zero.
    Score = 3;
    DonneesPays[1].Trouve = true;
    --RestantATrouver;
    Repondeur r;
    r.Boite(); // game over
    r.Boite(); // ranked
    FermerTopTen(r);
    TraitementClicRegion(9, 0, 0);
    TraitementClicRegion(9, 0, 0);
    r.Verifier();
    EXPECT_EQ(r.Textes, (QStringList{Textes[34], Textes[41]}));
    EXPECT_EQ(r.Titres, (QStringList{Textes[35], Textes[42]}));
    EXPECT_EQ(r.Icones[0], QMessageBox::Critical);
    // Stage 1 completed, one canton of stage 2.
    EXPECT_EQ(MeilleursScores[4][1].Score, -999999 + 26 * 4807 + 2 * 4807);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(PartieAchevee);
    EXPECT_TRUE(AfficherBoutonStats == false); // the set-up after the ranking
}

class Classement : public Logique {
  protected:
    // `fin` is in seconds since midnight, like DebutPartie, so the duration follows from the two.
    // The clock must be set before ClassementScore, which reads it.
    void Fin(std::int32_t score, int fin) {
        Score = score;
        Plateforme::FixerHorloge(QDateTime(QDate(2026, 3, 14), QTime(0, 0).addSecs(fin)));
        ClassementScore();
    }
    // Fills a level's table from slot 1, naming the entries E1, E2 and so on, so a test can tell
    // which one moved. The entries are stored as given, so list them in ranking order.
    void Table(int l, std::initializer_list<std::pair<std::int32_t, std::int32_t>> entrees) {
        NombreScores[l] = 0;
        for (const auto& [s, d] : entrees) {
            const int i = ++NombreScores[l];
            MeilleursScores[l][i] = {QStringLiteral("E%1").arg(i), s, d};
        }
    }
};

// An empty table accepts any score, even the negative one of an unfinished game; such a score gets
// a message of its own, different from that of a positive one.
TEST_F(Classement, UneTableVidePrendUnScoreNegatif) {
    Niveau = NiveauJeu::Difficile;
    Joueur = QStringLiteral("Zoé");
    DebutPartie = 1000;
    Repondeur r;
    r.Boite();
    FermerTopTen(r);
    Fin(-875017, 1100);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[41]});
    EXPECT_EQ(r.Titres, QStringList{Textes[42]});
    EXPECT_EQ(NombreScores[3], 1);
    EXPECT_EQ(MeilleursScores[3][1].Nom, QStringLiteral("Zoé"));
    EXPECT_EQ(MeilleursScores[3][1].Duree, 100);
    EXPECT_EQ(Plateforme::Son::Joues(), QStringList{SonGagne});
    EXPECT_EQ(NiveauAffiche, NiveauJeu::Difficile);
    EXPECT_TRUE(PartieAchevee);
    EXPECT_TRUE(AfficherBoutonStats);
    // The file was rewritten with the entry.
    EXPECT_EQ(Lire(FichierParametrage).size(), 35 * 128);
}

// A higher score ranks first, then a shorter duration; on a full tie the older entry keeps its
// place. So 800 in 60 s lands between the 50 s and 70 s entries, and 800 in 50 s goes below the
// existing one. A tie with the tenth is therefore not ranked.
TEST_F(Classement, LesEgalites) {
    struct Cas {
        const char* nom;
        std::int32_t score;
        std::int32_t duree;
        int rang; // 0: not ranked
    };
    // A full table: 900 (60 s), 800 (50 s), 800 (70 s), ..., the tenth 100 (40 s).
    for (const Cas c : {Cas{"plus court à égalité", 800, 60, 3}, Cas{"même durée", 800, 50, 3},
                        Cas{"plus long", 800, 80, 4}, Cas{"meilleur", 950, 999, 1},
                        Cas{"dixième plus court", 100, 39, 10}, Cas{"dixième égal", 100, 40, 0},
                        Cas{"dixième plus long", 100, 41, 0}, Cas{"en dessous", 99, 1, 0}}) {
        SCOPED_TRACE(c.nom);
        // Refilled for each case, because a ranked score shifts the entries and drops E10.
        Table(1, {{900, 60},
                  {800, 50},
                  {800, 70},
                  {700, 1},
                  {600, 1},
                  {500, 1},
                  {400, 1},
                  {300, 1},
                  {200, 1},
                  {100, 40}});
        Niveau = NiveauJeu::Facile;
        Joueur = QStringLiteral("Nouveau");
        DebutPartie = 0;
        Plateforme::Son::OublierJoues();
        // An unranked score must not write the file, and a copy left by an earlier ranked case
        // would hide that.
        QFile::remove(FichierParametrage);
        Repondeur r;
        r.Boite();
        FermerTopTen(r);
        Fin(c.score, c.duree);
        r.Verifier();
        EXPECT_EQ(NombreScores[1], 10);
        if (c.rang == 0) {
            EXPECT_EQ(r.Textes, QStringList{Textes[43]});
            EXPECT_EQ(r.Titres, QStringList{Textes[35]});
            EXPECT_EQ(Plateforme::Son::Joues(), QStringList{SonPerdu});
            EXPECT_EQ(MeilleursScores[1][10].Nom, QStringLiteral("E10"));
            EXPECT_FALSE(QFile::exists(FichierParametrage));
        } else {
            EXPECT_EQ(r.Textes, QStringList{Textes[39]});
            EXPECT_EQ(r.Titres, QStringList{Textes[40]});
            EXPECT_EQ(MeilleursScores[1][c.rang].Nom, QStringLiteral("Nouveau"));
            EXPECT_EQ(MeilleursScores[1][c.rang].Duree, c.duree);
            // What stood there moved down; the old tenth is lost.
            if (c.rang < 10) {
                EXPECT_EQ(MeilleursScores[1][c.rang + 1].Nom, QStringLiteral("E%1").arg(c.rang));
            }
            for (int i = 1; i <= 10; ++i)
                EXPECT_NE(MeilleursScores[1][i].Nom, QStringLiteral("E10"));
            // The 34 records before the scores and ten entries; the table never grows past ten.
            EXPECT_EQ(Lire(FichierParametrage).size(), 44 * 128);
        }
    }
}

TEST_F(Classement, UnePartieQuiPasseMinuitDure120s) {
    Niveau = NiveauJeu::Moyen;
    // 86340 is 23:59:00 and the game ends at 00:01:00. The difference, 60 - 86340, is negative, so
    // a day of 86400 seconds is added, which gives 120.
    DebutPartie = 86340;
    Repondeur r;
    r.Boite();
    FermerTopTen(r);
    Fin(500, 60);
    EXPECT_EQ(DureePartie, 120);
    EXPECT_EQ(MeilleursScores[2][1].Duree, 120);
}

// Even the top score with an empty table is refused in learning mode. The duration keeps its old
// 77, which shows that it is not computed either, and the top-ten window still opens.
TEST_F(Classement, LApprentissageNEstJamaisClasse) {
    Niveau = NiveauJeu::Facile;
    Apprentissage = PartieHorsClassement = true;
    DureePartie = 77;
    Repondeur r;
    r.Boite();
    FermerTopTen(r);
    Fin(999999, 500);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[44]});
    EXPECT_EQ(r.Titres, QStringList{Textes[35]});
    EXPECT_EQ(NombreScores[1], 0);
    EXPECT_EQ(DureePartie, 77);
    EXPECT_EQ(Plateforme::Son::Joues(), QStringList{SonPerdu});
    EXPECT_FALSE(QFile::exists(FichierParametrage));
}

// The score is ranked, which would normally play the winning sound, so the empty list is due to
// SonActif.
TEST_F(Classement, SansSonRienNEstJoue) {
    SonActif = false;
    Niveau = NiveauJeu::Expert;
    Repondeur r;
    r.Boite();
    FermerTopTen(r);
    Fin(10, 10);
    EXPECT_TRUE(Plateforme::Son::Joues().isEmpty());
}

TEST_F(Logique, LAbandonRefuseNeChangeRien) {
    Etape(Mode::Cantons, NiveauJeu::Moyen, false, 3);
    Score = 123456;
    Repondeur r;
    r.Boite(QMessageBox::No);
    EXPECT_FALSE(ConfirmationAbandon());
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[32]});
    EXPECT_EQ(r.Titres, QStringList{Textes[33]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Question);
    EXPECT_EQ(Score, 123456);
    EXPECT_EQ(PaysCherche, 3);
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_FALSE(PartieAchevee);
}

// Giving up replaces the current score by the progress score before ranking: stage 1 done and
// nothing found in stage 2 gives -875017, although Score stood at 999999.
TEST_F(Logique, LAbandonAccepteClasseLaProgression) {
    OrdreEtapes = {0, 1, 2, 0, 0};
    Etape(Mode::Capitales, NiveauJeu::Moyen, false, 3);
    Repondeur r;
    r.Boite(QMessageBox::Yes);
    r.Boite();
    FermerTopTen(r);
    EXPECT_TRUE(ConfirmationAbandon());
    r.Verifier();
    EXPECT_EQ(r.Textes, (QStringList{Textes[32], Textes[41]}));
    EXPECT_EQ(MeilleursScores[2][1].Score, -875017);
    EXPECT_TRUE(PartieAchevee);
    // Asked once: the game has ended.
    EXPECT_TRUE(ConfirmationAbandon());
}

// Three states with nothing to give up: no answer yet, game already over, and a mode outside
// stages 1 to 4. Each returns true at once, with no box planned and no score recorded.
TEST_F(Logique, SansPartieLAbandonNeDemandeRien) {
    for (const auto& [aucune, achevee, mode] :
         {std::tuple{true, false, 1}, std::tuple{false, true, 2}, std::tuple{false, false, 6}}) {
        AucuneReponse = aucune;
        PartieAchevee = achevee;
        EtapeEnCours = static_cast<std::int16_t>(mode);
        Repondeur r;
        EXPECT_TRUE(ConfirmationAbandon());
        EXPECT_EQ(NombreScores[1] + NombreScores[2], 0);
    }
}

// The statistics are cleared even if the dialog is cancelled, so opening it is enough to lose
// those of the previous game.
TEST_F(Logique, UnDialogueAnnuleEffaceLesStatistiques) {
    DonneesPays[4].Pertes = {5, 1, 4, 0, 0};
    DonneesPays[9].TrouveEtape = {false, true, true, false, true};
    Repondeur r;
    r.Etape(
        [](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("BoutonAnnuler"))->click(); });
    LancementNouvellePartie();
    r.Verifier();
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_EQ(DonneesPays[4].Pertes, (std::array<std::int32_t, 5>{}));
    EXPECT_EQ(DonneesPays[9].TrouveEtape, (std::array<bool, 5>{}));
    EXPECT_TRUE(AucuneReponse);
}

// With all cantons excluded, a warning replaces the new-game dialog, and the program stays idle.
// The earlier statistics are cleared here too.
TEST_F(Logique, SansCantonEnJeuAucunePartieNeCommence) {
    for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = true;
    DonneesPays[2].Pertes[0] = 8;
    Repondeur r;
    r.Boite();
    LancementNouvellePartie();
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[121]});
    EXPECT_EQ(r.Titres, QStringList{Textes[46]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(AucuneReponse);
    EXPECT_EQ(DonneesPays[2].Pertes[0], 0);
}

TEST_F(Logique, UnePartieCommenceA999999) {
    Joueur = QStringLiteral("Léo");
    Repondeur r;
    r.Etape([](QWidget* d) {
        d->findChild<QRadioButton*>(QStringLiteral("NiveauDifficile"))->setChecked(true);
        d->findChild<QPushButton*>(QStringLiteral("BoutonSortie"))->click();
    });
    // Scripted before the launch, because starting the game already draws the first question.
    Plateforme::ScripterTirages({Tirage(14, 26)});
    LancementNouvellePartie();
    r.Verifier();
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_EQ(Niveau, NiveauJeu::Difficile);
    EXPECT_EQ(Score, 999999);
    EXPECT_EQ(RestantATrouver, 26);
    EXPECT_EQ(PaysCherche, 14);
    // A new game counts as unanswered until the first click that counts; up to then,
    // ConfirmationAbandon would let it go without asking.
    EXPECT_TRUE(AucuneReponse);
    EXPECT_FALSE(PartieAchevee);
    // Running from the first counted click.
    TraitementClicRegion(14, 0, 0);
    EXPECT_FALSE(AucuneReponse);
}
