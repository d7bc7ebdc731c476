/*
 * Saves games with EcriturePartie, reads them back with LecturePartie, and checks both the bytes
 * on disk and the program's globals. The game lives in those globals, so a round trip builds one
 * with PartieEnCours, writes it, overwrites the globals with AutreEtat, then reads and compares.
 * Refused files are made by cutting or patching a valid one, and an Instantane taken before and
 * after shows that nothing moved. Failing writes come from a simulated byte limit, a missing
 * folder or a nearly full tmpfs, and must leave no file behind.
 */
#include "storage/Parties.h"
#include "storage/Registre.h"
#include "tests/test_partie_outils.h"

#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

using namespace TestPartie;

namespace {

// What a resumed game may change, to tell that a refused file changed
// nothing.
struct Instantane {
    // The initialisation in Prendre() follows this declaration order. Neighbours such as etape,
    // niveau and restants share a type, so swapping two of them would still compile and silently
    // cross their values.
    QString fichier;
    std::array<std::int16_t, 5> ordre;
    std::array<std::int16_t, 5> nombres;
    std::vector<QString> scores;
    std::int16_t etape, niveau, restants;
    QString joueur;
    std::int32_t score, duree;
    bool apprentissage, aucuneReponse, achevee;
    std::vector<int> cantons;

    static Instantane Prendre() {
        Instantane s{FichierParametrage,
                     OrdreEtapes,
                     NombreScores,
                     {},
                     EtapeEnCours,
                     Niveau,
                     RestantATrouver,
                     Joueur,
                     Score,
                     DureePartie,
                     Apprentissage,
                     AucuneReponse,
                     PartieAchevee,
                     {}};
        for (int l = 1; l <= 4; ++l)
            for (int i = 1; i <= 10; ++i) {
                const MeilleurScore& e = MeilleursScores[l][i];
                s.scores.push_back(QStringLiteral("%1|%2|%3").arg(e.Nom).arg(e.Score).arg(e.Duree));
            }
        for (int i = 1; i <= NombreCantons; ++i) {
            const DescriptionPays& p = DonneesPays[i];
            // Packs two flags into one number: 0 neither, 1 found, 2 left out, 3 both. The losses
            // below are doubled for the same reason, which leaves the low bit to the stage flag:
            // 201 losses and found give 403.
            s.cantons.push_back(p.Trouve + 2 * p.Exclu);
            for (int k = 0; k <= 4; ++k) s.cantons.push_back(p.Pertes[k] * 2 + p.TrouveEtape[k]);
        }
        return s;
    }
    bool operator==(const Instantane&) const = default;
};

class Parties : public ::testing::Test {
  protected:
    void SetUp() override {
        NouveauRegistre();
        CreationCleRegistre(CleProduit);
        EtatInitial();
        dossier = DossierTemporaire(QStringLiteral("parties"));
        RepertoireSauvegarde = dossier;
        QDir::setCurrent(dossier);
        partie = dossier + QStringLiteral("/partie.CAS");
    }
    // The simulated failure is global to the process: put back to -1 here, it can't reach the next
    // test even when an assertion stops this one early.
    void TearDown() override { Plateforme::SimulerPanneRemplacement(-1); }

    // A game at the difficult level in the capitals stage, five cantons
    // found, canton 7 left out, under a named parameter file.
    void PartieEnCours() {
        FichierParametrage = dossier + QStringLiteral("/jeu.SCS");
        OrdreEtapes = {0, 2, 1, 4, 0};
        DonneesPays[7].Exclu = true;
        NombreScores[3] = 1;
        MeilleursScores[3][1] = {QStringLiteral("Ève"), 5000, 70};
        {
            // Written after the exclusion, the order and the ranking are set, because a resumed
            // game takes them from this file and not from the saved game.
            Repondeur r;
            EcritureParametrage(true);
        }
        EtapeEnCours = Mode::Capitales;
        Joueur = QStringLiteral("Zoé");
        Niveau = NiveauJeu::Difficile;
        Apprentissage = false;
        Score = 987654;
        for (int i = 1; i <= NombreCantons; ++i) {
            DescriptionPays& p = DonneesPays[i];
            p.Trouve = p.Exclu || i <= 5;
            for (int s = 0; s <= 4; ++s) {
                // Each canton and stage index gets its own number, for example 201 for canton 2
                // and index 1, so a record written or read at the wrong place shows up.
                p.Pertes[s] = i * 100 + s;
                p.TrouveEtape[s] = (i + s) % 3 == 0;
            }
        }
        DureePartie = 1234;
        AucuneReponse = false;
        PartieAchevee = false;
    }

    // The state of an idle program with other tables, to restore into.
    void AutreEtat() {
        // These values differ from those of PartieEnCours, so a field the reading forgets stays
        // visibly wrong. The exclusions are left alone; tests that need them changed do it
        // themselves.
        EtapeEnCours = Mode::Repos;
        Joueur = QStringLiteral("Autre");
        Niveau = NiveauJeu::Moyen;
        Score = 1;
        DureePartie = 0;
        OrdreEtapes = {0, 3, 0, 0, 0};
        NombreScores = {0, 1, 0, 0, 0};
        MeilleursScores[1][1] = {QStringLiteral("Léa"), 777, 77};
        for (int i = 1; i <= NombreCantons; ++i) {
            DonneesPays[i].Trouve = false;
            DonneesPays[i].Pertes.fill(0);
            DonneesPays[i].TrouveEtape.fill(false);
        }
        FichierParametrage = QStringLiteral("ailleurs.SCS");
        AucuneReponse = true;
    }

    void Ecrit() {
        Repondeur r;
        ASSERT_TRUE(EcriturePartie(partie));
    }

    // Records are numbered from 1: record 5 starts at byte 512. Past the end of the file the
    // result is short or empty.
    static QByteArray Record(const QByteArray& f, int n) { return f.mid(128 * (n - 1), 128); }
    // The padding to 128 bytes keeps the length of the file and the numbers of the other records,
    // as long as n is within the file.
    static void Remplacer(QByteArray& f, int n, const QByteArray& contenu) {
        f.replace(128 * (n - 1), 128, Enregistrement(contenu));
    }

    QString dossier;
    QString partie;
};

} // namespace

TEST_F(Parties, UnePartieSansParametrageEmbarqueTientEn295Enregistrements) {
    // The layout adds up as 8 head records, 26 for the cantons, 26 x 5 x 2 for the found flags and
    // losses by stage, and 1 for the duration: 8 + 26 + 260 + 1 = 295.
    PartieEnCours();
    Langue = 2;
    Ecrit();
    const QByteArray f = Lire(partie);
    EXPECT_EQ(f.size(), 37760);
    EXPECT_EQ(f.size(), 295 * 128);
    EXPECT_EQ(Record(f, 1), Enregistrement(Texte("Version 6.07 du 30/07/2008")));
    EXPECT_EQ(Record(f, 2), Enregistrement(Mot(2)));
    EXPECT_EQ(Record(f, 3), Enregistrement(Texte(FichierParametrage.toLatin1())));
    EXPECT_EQ(Record(f, 4), Enregistrement(Mot(2)));
    // Spelled out in bytes instead of built with Texte(): a length of 3, low byte first, then é as
    // the single byte E9. The explicit size is needed because the data holds a zero byte.
    EXPECT_EQ(Record(f, 5), Enregistrement(QByteArray("\x03\x00Zo\xE9", 5)));
    EXPECT_EQ(Record(f, 6), Enregistrement(Mot(3)));
    EXPECT_EQ(Record(f, 7), Enregistrement(Mot(0)));
    EXPECT_EQ(Record(f, 8), Enregistrement(Long(987654)));
    // Each canton number is stored beside its flag, in records 9 to 34. Canton 7 reads -1, true,
    // because a canton left out counts as found.
    for (int i = 1; i <= NombreCantons; ++i)
        EXPECT_EQ(Record(f, 8 + i), Enregistrement(Mot(static_cast<std::int16_t>(i)) +
                                                   Mot(i <= 5 || i == 7 ? -1 : 0)))
            << i;
    // Canton 2, elements 1 and 2: found flag then losses.
    const int r = 35 + 2 * (5 * (2 - 1) + 1);
    // r is 35 + 2 x 6 = 47. PartieEnCours marks index 1 of canton 2 as found since 2 + 1 is a
    // multiple of 3, and index 2 not, since 2 + 2 isn't.
    EXPECT_EQ(Record(f, r), Enregistrement(Mot(-1)));
    EXPECT_EQ(Record(f, r + 1), Enregistrement(Long(201)));
    EXPECT_EQ(Record(f, r + 2), Enregistrement(Mot(0)));
    EXPECT_EQ(Record(f, r + 3), Enregistrement(Long(202)));
    EXPECT_EQ(Record(f, 295), Enregistrement(Long(1234)));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files),
              (QStringList{QStringLiteral("jeu.SCS"), QStringLiteral("partie.CAS")}));
}

TEST_F(Parties, UnePartieSeRelitSousSonFichierDeParametrage) {
    PartieEnCours();
    Ecrit();
    // A ranking after the save: the game resumes with the tables the file
    // holds now.
    MeilleursScores[3][2] = {QStringLiteral("Yann"), 4000, 90};
    NombreScores[3] = 2;
    {
        Repondeur r;
        ASSERT_TRUE(EcritureParametrage(true));
    }
    const Instantane avant = Instantane::Prendre();
    AutreEtat();
    // AutreEtat leaves the exclusion alone; cleared here, it has to return through the reading.
    DonneesPays[7].Exclu = false;
    Repondeur r;
    ASSERT_TRUE(LecturePartie(partie));
    r.Verifier();
    Instantane apres = Instantane::Prendre();
    EXPECT_FALSE(apres.aucuneReponse);
    // Read from the parameter file named by the game.
    EXPECT_EQ(FichierParametrage, avant.fichier);
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 2, 1, 4, 0}));
    EXPECT_TRUE(DonneesPays[7].Exclu);
    EXPECT_EQ(MeilleursScores[3][1].Nom, QStringLiteral("Ève"));
    EXPECT_EQ(MeilleursScores[3][2].Nom, QStringLiteral("Yann"));
    EXPECT_EQ(NombreScores, (std::array<std::int16_t, 5>{0, 0, 0, 2, 0}));
    EXPECT_EQ(EtapeEnCours, Mode::Capitales);
    EXPECT_EQ(Joueur, QStringLiteral("Zoé"));
    EXPECT_EQ(Niveau, NiveauJeu::Difficile);
    EXPECT_EQ(Score, 987654);
    EXPECT_EQ(DureePartie, 1234);
    // Worked out from the cantons: 26 less the five found and the one left out. No record of the
    // game file holds it.
    EXPECT_EQ(RestantATrouver, 20);
    EXPECT_FALSE(PartieHorsClassement);
    EXPECT_EQ(apres.cantons, avant.cantons);
}

TEST_F(Parties, UnParametrageNonSauvegardeVoyageAvecLaPartie) {
    PartieEnCours();
    FichierParametrage = NomParametrageTemporaire;
    Apprentissage = true;
    Niveau = NiveauJeu::Facile;
    EffacementMeilleursScores();
    NombreScores = {0, 2, 0, 0, 1};
    MeilleursScores[1][1] = {QStringLiteral("A"), 900, 10};
    MeilleursScores[1][2] = {QStringLiteral("B"), 800, 20};
    MeilleursScores[4][1] = {QStringLiteral("D"), -5, 40};
    Ecrit();
    const QByteArray f = Lire(partie);
    // Five extra records for the four stages of the order and the number of entries, then one per
    // entry: 303 in all.
    EXPECT_EQ(f.size(), (295 + 5 + 3) * 128);
    // Record 4 is now the first stage of the order, which is also 2. The entries follow one
    // another from record 9, each with its level, so D of level 4 lands in record 11 and the
    // current stage moves from record 4 to 12.
    EXPECT_EQ(Record(f, 4), Enregistrement(Mot(2)));
    EXPECT_EQ(Record(f, 8), Enregistrement(Mot(3)));
    EXPECT_EQ(Record(f, 11), Enregistrement(Texte("D") + Long(-5) + Long(40) + Mot(4)));
    EXPECT_EQ(Record(f, 12), Enregistrement(Mot(2)));
    const Instantane avant = Instantane::Prendre();
    AutreEtat();
    // The exclusions of an unsaved parametrisation stay those in memory.
    DonneesPays[7].Exclu = false;
    DonneesPays[9].Exclu = true;
    // The game was saved in language 1; the reading must keep the program's current one.
    Langue = 2;
    Repondeur r;
    ASSERT_TRUE(LecturePartie(partie));
    EXPECT_EQ(Langue, 2);
    EXPECT_EQ(FichierParametrage, NomParametrageTemporaire);
    const Instantane apres = Instantane::Prendre();
    EXPECT_EQ(apres.ordre, avant.ordre);
    EXPECT_EQ(apres.nombres, avant.nombres);
    EXPECT_EQ(apres.scores, avant.scores);
    EXPECT_FALSE(DonneesPays[7].Exclu);
    EXPECT_TRUE(DonneesPays[9].Exclu);
    EXPECT_TRUE(Apprentissage);
    EXPECT_TRUE(PartieHorsClassement);
}

TEST_F(Parties, UnFichierDeParametrageQueLEnregistrementNePeutPorter) {
    // The stored texts are Windows-1252: "Ł" has no place in them.
    const QString ici = dossier + QStringLiteral("/Łódź");
    ASSERT_TRUE(QDir().mkpath(ici));
    QDir::setCurrent(ici);
    RepertoireSauvegarde = ici;
    partie = ici + QStringLiteral("/partie.CAS");
    PartieEnCours();
    // PartieEnCours has just written its own jeu.SCS in dossier; this second one, in the folder
    // with the accented name, is the one the game has to find again.
    FichierParametrage = ici + QStringLiteral("/jeu.SCS");
    {
        Repondeur r;
        ASSERT_TRUE(EcritureParametrage(true));
    }
    // In the current folder: the bare name leads back to it.
    Ecrit();
    EXPECT_EQ(Record(Lire(partie), 3), Enregistrement(Texte("jeu.SCS")));
    AutreEtat();
    {
        Repondeur r;
        ASSERT_TRUE(LecturePartie(partie));
        r.Verifier();
    }
    EXPECT_EQ(QFileInfo(FichierParametrage).absoluteFilePath(), ici + QStringLiteral("/jeu.SCS"));
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 2, 1, 4, 0}));
    EXPECT_EQ(MeilleursScores[3][1].Nom, QStringLiteral("Ève"));

    // Elsewhere: no file that would resume under another parametrisation.
    QDir::setCurrent(dossier);
    // The full path can't be stored in Windows-1252 and its folder is no longer the current one. A
    // bare jeu.SCS would now lead to the other file of that name, in dossier, so the save has to
    // fail.
    FichierParametrage = ici + QStringLiteral("/jeu.SCS");
    QFile::remove(partie);
    Repondeur r;
    r.Boite();
    EXPECT_FALSE(EcriturePartie(partie));
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[134] + u' ' + partie});
    EXPECT_FALSE(QFileInfo::exists(partie));
}

TEST_F(Parties, UneAutreVersionEstRefuseeSansRienChanger) {
    PartieEnCours();
    Ecrit();
    QByteArray f = Lire(partie);
    Remplacer(f, 1, Texte("Version 6.08 du 01/01/2009"));
    Ecrire(partie, f);
    AutreEtat();
    const Instantane avant = Instantane::Prendre();
    Repondeur r;
    r.Boite();
    EXPECT_FALSE(LecturePartie(partie));
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 1);
    EXPECT_EQ(r.Textes[0], Textes[104] + Textes[0] + Textes[105]);
    EXPECT_EQ(r.Titres[0], Textes[19]);
    EXPECT_EQ(r.Icones[0], QMessageBox::Critical);
    EXPECT_TRUE(Instantane::Prendre() == avant);
    EXPECT_EQ(Lire(partie), f);
}

TEST_F(Parties, UneSauvegardeCoupeeEstRefuseeSansRienChanger) {
    for (bool embarque : {false, true}) {
        SCOPED_TRACE(embarque);
        // The second turn needs an idle program again, as the first one left other tables and
        // another parameter file name in the globals.
        EtatInitial();
        PartieEnCours();
        if (embarque) {
            FichierParametrage = NomParametrageTemporaire;
            NombreScores = {0, 3, 0, 0, 0};
            for (int i = 1; i <= 3; ++i) MeilleursScores[1][i] = {QStringLiteral("J"), 10 - i, i};
        }
        Ecrit();
        const QByteArray entier = Lire(partie);
        const int n = static_cast<int>(entier.size() / 128);
        AutreEtat();
        const Instantane avant = Instantane::Prendre();
        // Cut right after the version, the parameter file's name, inside the
        // tables, the game state, the cantons and before the duration.
        for (int garde : {0, 1, 2, 3, 6, 9, 10, 30, 200, n - 1}) {
            SCOPED_TRACE(garde);
            // Cuts fall between records, so each record present is whole and the refusal comes
            // from those missing. With 0 the file is empty.
            const QByteArray coupe = entier.left(128 * garde);
            Ecrire(partie, coupe);
            Repondeur r;
            // No box is announced here, unlike for another version: the reading just returns
            // false. A cut near the end is the hard case, as the parameter file and tables come
            // first in the file and must still leave no trace.
            EXPECT_FALSE(LecturePartie(partie));
            r.Verifier();
            EXPECT_TRUE(Instantane::Prendre() == avant);
            EXPECT_EQ(Lire(partie), coupe);
        }
    }
}

TEST_F(Parties, UneValeurHorsLimitesEstRefuseeSansRienChanger) {
    // Each case replaces one record of an otherwise valid file; contenu is its data before
    // padding. Record 10 normally holds canton 2, so a 1 there repeats canton 1 and loses canton
    // 2. The name of 127 bytes needs 129 with its length, one more than the record has.
    struct Falsification {
        const char* quoi;
        int record;
        QByteArray contenu;
    };
    // Records of a game without embedded parametrisation.
    const Falsification simples[] = {
        {"stage 0", 4, Mot(0)},
        {"stage 5", 4, Mot(5)},
        {"stage 7", 4, Mot(7)},
        {"level 0", 6, Mot(0)},
        {"level 5", 6, Mot(5)},
        {"canton 0", 9, Mot(0) + Mot(-1)},
        {"canton 27", 34, Mot(27) + Mot(0)},
        {"canton -1", 20, Mot(-1) + Mot(0)},
        {"canton 1 twice", 10, Mot(1) + Mot(0)},
        {"score 0", 8, Long(0)},
        {"score -5", 8, Long(-5)},
        {"score 1000000", 8, Long(1000000)},
        {"name past its record", 5, Mot(127) + QByteArray(126, 'x')},
        {"negative name length", 5, Mot(-3)},
        {"parameter file past its record", 3, Mot(300)},
    };
    PartieEnCours();
    Ecrit();
    const QByteArray valide = Lire(partie);
    AutreEtat();
    const Instantane avant = Instantane::Prendre();
    for (const Falsification& x : simples) {
        SCOPED_TRACE(x.quoi);
        QByteArray f = valide;
        Remplacer(f, x.record, x.contenu);
        Ecrire(partie, f);
        Repondeur r;
        EXPECT_FALSE(LecturePartie(partie));
        r.Verifier();
        EXPECT_TRUE(Instantane::Prendre() == avant);
        EXPECT_EQ(Lire(partie), f);
    }
}

TEST_F(Parties, DesTablesEmbarqueesHorsLimitesSontRefusees) {
    EtatInitial();
    PartieEnCours();
    FichierParametrage = NomParametrageTemporaire;
    NombreScores = {0, 10, 0, 0, 0};
    for (int i = 1; i <= 10; ++i) MeilleursScores[1][i] = {QStringLiteral("J"), 100 - i, i};
    Ecrit();
    const QByteArray valide = Lire(partie);
    // The stage record follows the ten entries.
    QByteArray onzieme = valide;
    // The entries end at record 18: 3 head records, 4 stages, 1 count and 10 entries. The count is
    // raised to match, otherwise the eleventh entry would be taken for the stage record.
    onzieme.insert(128 * 18, Enregistrement(Texte("K") + Long(1) + Long(1) + Mot(1)));
    Remplacer(onzieme, 8, Mot(11));
    QByteArray niveau5 = valide;
    Remplacer(niveau5, 9, Texte("J") + Long(99) + Long(1) + Mot(5));
    QByteArray total41 = valide;
    // Four levels of ten entries make 40 the highest possible count.
    Remplacer(total41, 8, Mot(41));
    QByteArray totalNegatif = valide;
    Remplacer(totalNegatif, 8, Mot(-1));
    QByteArray totalTropGrand = valide;
    // 40 is a possible count, but the entries would then take records 9 to 48 and swallow the
    // stage and canton records that follow the real ten.
    Remplacer(totalTropGrand, 8, Mot(40));
    QByteArray etape9 = valide;
    Remplacer(etape9, 5, Mot(9));
    AutreEtat();
    const Instantane avant = Instantane::Prendre();
    for (const auto& [quoi, f] : {std::pair{"eleventh entry of a level", onzieme},
                                  {"entry of level 5", niveau5},
                                  {"41 entries", total41},
                                  {"negative count", totalNegatif},
                                  {"more entries than the file holds", totalTropGrand},
                                  {"stage 9 in the order", etape9}}) {
        SCOPED_TRACE(quoi);
        Ecrire(partie, f);
        Repondeur r;
        EXPECT_FALSE(LecturePartie(partie));
        r.Verifier();
        EXPECT_TRUE(Instantane::Prendre() == avant);
    }
}

TEST_F(Parties, UneEcritureQuiEchoueNeLaissePasDeFichier) {
    PartieEnCours();
    const Instantane avant = Instantane::Prendre();
    // With a file of 37760 bytes, 0 fails at once, 1000 inside record 8 and 37000 inside record
    // 290.
    for (qint64 octets : {0, 1000, 37000}) {
        SCOPED_TRACE(octets);
        Plateforme::SimulerPanneRemplacement(octets);
        Repondeur r;
        r.Boite();
        EXPECT_FALSE(EcriturePartie(partie));
        r.Verifier();
        ASSERT_EQ(r.Textes.size(), 1);
        EXPECT_EQ(r.Textes[0], Textes[134] + u' ' + partie);
        EXPECT_EQ(r.Titres[0], Textes[46]);
        // Hidden files are listed too, so a temporary file left by the broken write would be seen.
        EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("jeu.SCS")});
        EXPECT_TRUE(Instantane::Prendre() == avant);
    }
}

TEST_F(Parties, UnDossierOuLOnNePeutEcrireEstSignale) {
    PartieEnCours();
    Repondeur r;
    r.Boite();
    EXPECT_FALSE(EcriturePartie(dossier + QStringLiteral("/absent/partie.CAS")));
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 1);
    // A missing folder is told apart from a write that breaks off: text 119 with an information
    // icon, not text 134.
    EXPECT_EQ(r.Textes[0], Textes[119]);
    EXPECT_EQ(r.Titres[0], Textes[46]);
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    EXPECT_FALSE(QFileInfo::exists(dossier + QStringLiteral("/absent")));
}

namespace {

// A saved game on a small tmpfs with room for the folder probe only.
class PartieDisquePlein : public ::testing::Test {
  protected:
    void SetUp() override {
        point = DossierTemporaire(QStringLiteral("disque-parties"));
        std::string raison;
        if (!MonterPetitDisque(point, "128k", &raison))
            GTEST_SKIP() << "full-disk case not run: a small tmpfs cannot be mounted here ("
                         << raison << ")";
        // Set as soon as the mount exists: TearDown also runs after a skip, and must then unmount
        // nothing.
        monte = true;
        NouveauRegistre();
        EtatInitial();
    }
    void TearDown() override {
        if (monte) DemonterPetitDisque(point);
    }
    // Fills the file system, then frees two pages.
    void PresquePlein() {
        const QByteArray remplissage = QFile::encodeName(point + QStringLiteral("/remplissage"));
        const int fd =
            ::open(remplissage.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray bloc(4096, 'r');
        off_t taille = 0;
        // A write near the limit may be partial, so the accepted bytes are added up instead of
        // counting blocks. The loop ends when write() returns 0 or an error.
        for (ssize_t n; (n = ::write(fd, bloc.constData(), bloc.size())) > 0;) taille += n;
        ASSERT_GT(taille, 8192);
        // Two pages of 4096 bytes come free, while a saved game takes 37760 bytes: it can start
        // but not finish.
        ASSERT_EQ(::ftruncate(fd, taille - 8192), 0);
        ::close(fd);
    }
    QString point;
    bool monte = false;
};

} // namespace

TEST_F(PartieDisquePlein, LaSauvegardeEchoueSansLaisserDeFichier) {
    FichierParametrage = point + QStringLiteral("/VORLIA.SCS");
    EtapeEnCours = Mode::Cantons;
    Niveau = NiveauJeu::Facile;
    Score = 5000;
    PresquePlein();
    const QString chemin = point + QStringLiteral("/partie.CAS");
    Repondeur r;
    r.Boite();
    EXPECT_FALSE(EcriturePartie(chemin));
    r.Verifier();
    // Text 134, as with a simulated failure, and not 119: the folder accepts a file, but there is
    // no room to finish it.
    EXPECT_EQ(r.Textes, QStringList{Textes[134] + u' ' + chemin});
    EXPECT_EQ(QDir(point).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("remplissage")});
    EXPECT_EQ(Score, 5000);
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
}
