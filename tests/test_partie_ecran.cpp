/*
 * Plays whole and partial games through the main window and checks score, counters, sounds,
 * dialogs and the saved file along the way. A test usually opens the window, starts a game, often
 * with a forced first canton, then clicks right or wrong cantons. Dialog answers are queued in a
 * Repondeur before the action that opens the dialogs, and the clock and the random draws are set
 * beforehand too, because a single click can end a stage, open several windows and draw the next
 * question. Results are read both from the widgets and from the engine's global state.
 */
#include "engine/Partie.h"
#include "platform/Images.h"
#include "tests/test_partie_ecran_outils.h"

using namespace TestPartie;

namespace {

// One way to start a game: the radio button to tick in the dialog, the level it must give and
// whether the game is a learning one. Learning has no level of its own; it runs at the easy level
// and shares its ranking table.
struct NiveauDeJeu {
    const char* option;
    std::int16_t niveau;
    bool apprentissage;
};

// The easy game must stay ahead of the learning one, whose top-ten window is expected to show the
// score that the easy game left in their common table.
const NiveauDeJeu Niveaux[] = {{"NiveauFacile", NiveauJeu::Facile, false},
                               {"NiveauMoyen", NiveauJeu::Moyen, false},
                               {"NiveauDifficile", NiveauJeu::Difficile, false},
                               {"NiveauExpert", NiveauJeu::Expert, false},
                               {"NiveauApprentissage", NiveauJeu::Facile, true}};

// Easy to difficult take Textes[52] to Textes[54]; the expert label is a fixed word, not one of
// the texts.
QString EtiquetteNiveau(int niveau) {
    return niveau == NiveauJeu::Expert ? QStringLiteral("Expert") : Textes[51 + niveau];
}

// The null check keeps two missing pictures from passing as equal.
bool MemeImage(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && a.toImage() == b.toImage();
}

} // namespace

// Plays the four stages at each level in turn within one window, so the rankings build up from
// game to game. The clock goes back to 10:00:00 before each start, which makes the durations
// predictable.
TEST_F(Jeu, DesPartiesEntieresATousLesNiveaux) {
    Ouvrir();
    for (const NiveauDeJeu& n : Niveaux) {
        SCOPED_TRACE(n.option);
        Heure(10, 0, 0);
        NouvellePartie(n.option);
        ASSERT_EQ(EtapeEnCours, Mode::Cantons);
        EXPECT_EQ(Niveau, n.niveau);
        EXPECT_EQ(Restants(), QStringLiteral("026"));

        Repondeur r;
        if (n.apprentissage) r.Boite();        // the tip, after the first canton found
        for (int k = 0; k < 3; ++k) r.Boite(); // stage changes
        r.Boite();                             // ranking
        // A learning game is not ranked: the 999998 expected after it is the easy game's row,
        // although its own score stayed at 999999.
        TopTen(r, EtiquetteNiveau(n.niveau), QStringLiteral("Camille|999998|12mn34s"));

        // Wrong clicks on the first question.
        const int erreurs = n.apprentissage ? 3 : 1;
        // One error is enough to bring up the pass button in an easy game, while the help button
        // of a learning game takes three.
        for (int k = 0; k < erreurs; ++k) ClicCapitale(Autre());
        EXPECT_EQ(Score, n.apprentissage ? 999999 : 999998);
        EXPECT_EQ(Chiffres(),
                  n.apprentissage ? QStringLiteral("999999") : QStringLiteral("999998"));
        EXPECT_EQ(Plateforme::Visible(ecran->BoutonPasse),
                  n.niveau == NiveauJeu::Facile && !n.apprentissage);
        EXPECT_EQ(Plateforme::Visible(ecran->BoutonGruge), n.apprentissage);

        int clics = 0;
        std::int16_t etape = 0;
        // A full game takes 4 stages of 26 cantons, so 104 clicks; the limit of 200 ends the loop
        // if the game stops advancing.
        while (EtapeEnCours >= Mode::Cantons && EtapeEnCours <= Mode::Plaques && clics < 200) {
            if (EtapeEnCours != etape) {
                etape = EtapeEnCours;
                // With the default settings each stage number equals its rank.
                EXPECT_EQ(etape, OrdreEtapes[etape]);
                EXPECT_EQ(Plateforme::Visible(ecran->BoîteScore), !n.apprentissage);
                EXPECT_TRUE(Plateforme::Visible(ecran->BoîteRestants));
                EXPECT_EQ(Restants(), QStringLiteral("026"));
                if (etape == Mode::Drapeaux) {
                    // The previous question's text stays covered by the flag.
                    const QObjectList& freres = ecran->Interieur->children();
                    EXPECT_GT(freres.indexOf(ecran->ElémentRecherché),
                              freres.indexOf(ecran->TexteAChercher));
                    EXPECT_TRUE(ecran->ElémentRecherché->geometry().contains(
                        ecran->TexteAChercher->geometry()));
                }
            }
            const int k = CantonDemande();
            ASSERT_EQ(k, PaysCherche) << "stage " << EtapeEnCours;
            // The clock moves just before the very last answer, because the duration is taken when
            // the game ends: 10:12:34 less 10:00:00 gives 12mn34s.
            if (EtapeEnCours == Mode::Plaques && RestantATrouver == 1) Heure(10, 12, 34);
            // Odd clicks land on the capital point and even ones elsewhere in the territory, so
            // both ways of answering are used in each stage.
            if (++clics % 2 == 0)
                ClicTerritoire(k);
            else
                ClicCapitale(k);
        }
        r.Verifier();
        EXPECT_EQ(clics, 104);
        // A learning game shows its tip first, which shifts the stage messages by one place.
        EXPECT_EQ(r.Titres.mid(n.apprentissage ? 1 : 0, 3),
                  (QStringList{Textes[20], Textes[20], Textes[20]}));
        EXPECT_EQ(r.Textes.mid(n.apprentissage ? 1 : 0, 3),
                  (QStringList{Textes[21] + Textes[25], Textes[22] + Textes[26],
                               Textes[23] + Textes[165]}));
        EXPECT_EQ(r.Textes.mid(n.apprentissage ? 4 : 3),
                  QStringList{n.apprentissage ? Textes[44] : Textes[39]});
        const QStringList& sons = Plateforme::Son::Joues();
        // Of the 104 right answers, the last one of each stage has a sound of its own, which
        // leaves 100. That is the winning sound four times, or three times and then the losing one
        // in a learning game.
        EXPECT_EQ(sons.count(SonBonneReponse), 100);
        EXPECT_EQ(sons.count(SonErreur), erreurs);
        EXPECT_EQ(sons.count(SonGagne), n.apprentissage ? 3 : 4);
        EXPECT_EQ(sons.count(SonPerdu), n.apprentissage ? 1 : 0);
        EXPECT_EQ(EtapeEnCours, Mode::Repos);
        EXPECT_TRUE(PartieAchevee);
        EXPECT_TRUE(AucuneReponse);
        for (int i = 1; i <= NombreCantons; ++i) EXPECT_FALSE(ecran->rond[i]->isVisible());
        EXPECT_FALSE(Plateforme::Visible(ecran->BoîteScore));
        // Still one entry after the learning game, since it added none to the easy table.
        EXPECT_EQ(NombreScores[n.niveau], 1);
        Plateforme::Son::OublierJoues();
    }
    // Every ranking reached the file: four entries after the exclusions.
    EXPECT_EQ(Lire(FichierParametrage).size(), 38 * 128);
}

TEST_F(Jeu, LaPremiereErreurPuisLePasse) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 5);
    EXPECT_EQ(CantonDemande(), 5);
    EXPECT_EQ(Chiffres(), QStringLiteral("999999"));
    ClicRond(Autre());
    EXPECT_EQ(Chiffres(), QStringLiteral("999998"));
    // Digit[0] holds the sign and stays empty while the score is positive.
    EXPECT_EQ(ecran->Digit[0]->text(), QString());
    ASSERT_TRUE(Plateforme::Visible(ecran->BoutonPasse));
    // A draw of (9 - 0.5) / 26 falls in the middle of the ninth of 26 equal slots. All cantons are
    // still to be found, so slot 9 is canton 9.
    Plateforme::ScripterTirages({(9 - 0.5) / 26});
    QTest::mouseClick(ecran->BoutonPasse, Qt::LeftButton);
    // The error cost 1 and passing brings the whole loss on this question to 87381: 999999 - 87381
    // = 912618.
    EXPECT_EQ(Chiffres(), QStringLiteral("912618"));
    EXPECT_EQ(DonneesPays[5].Pertes[1], 87381);
    EXPECT_FALSE(Plateforme::Visible(ecran->BoutonPasse));
    EXPECT_EQ(CantonDemande(), 9);
    EXPECT_EQ(Plateforme::Son::Joues().back(), SonPerdu);
    // A passed canton is not found and remains to be asked again.
    EXPECT_FALSE(DonneesPays[5].Trouve);
}

TEST_F(Jeu, LePasseApresHuitErreurs) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 2);
    for (int k = 0; k < 8; ++k) ClicCapitale(Autre());
    // The errors add up as powers of 4: 1 + 4 + 16 + 64 + 256 + 1024 + 4096 + 16384 = 21845.
    // Passing adds the next one, 65536, so the total is the same 87381 as for a pass after a
    // single error.
    EXPECT_EQ(Score, 999999 - 21845);
    QTest::mouseClick(ecran->BoutonPasse, Qt::LeftButton);
    EXPECT_EQ(Score, 999999 - 21845 - 65536);
    EXPECT_EQ(Chiffres(), QStringLiteral("912618"));
}

// At the difficult level there is no pass button; the ninth error gives the question up by itself,
// for the same total of 87381. The canton stays to be found, so the counter remains at 26.
TEST_F(Jeu, NeufErreursAbandonnentLaQuestion) {
    Ouvrir();
    NouvellePartie("NiveauDifficile", 20);
    const int faux = Autre();
    for (int k = 0; k < 8; ++k) ClicCapitale(faux);
    EXPECT_FALSE(Plateforme::Visible(ecran->BoutonPasse));
    Repondeur r;
    r.Boite();
    // Set before the ninth click, because that click also draws the next question.
    Plateforme::ScripterTirages({(3 - 0.5) / 26});
    ClicCapitale(faux);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[38]});
    EXPECT_EQ(r.Titres, QStringList{Textes[37]});
    EXPECT_EQ(Chiffres(), QStringLiteral("912618"));
    EXPECT_EQ(DonneesPays[20].Pertes[1], 87381);
    EXPECT_EQ(CantonDemande(), 3);
    EXPECT_EQ(Restants(), QStringLiteral("026"));
}

TEST_F(Jeu, LAideApresTroisErreursPuisLaBonneReponse) {
    Ouvrir();
    NouvellePartie("NiveauApprentissage", 11);
    EXPECT_FALSE(Plateforme::Visible(ecran->BoîteScore));
    EXPECT_FALSE(Plateforme::Visible(ecran->BoutonPasse));
    for (int k = 0; k < 2; ++k) ClicRond(Autre());
    EXPECT_FALSE(Plateforme::Visible(ecran->BoutonGruge));
    ClicRond(Autre());
    ASSERT_TRUE(Plateforme::Visible(ecran->BoutonGruge));
    EXPECT_TRUE(MemeImage(ecran->BoutonGruge->icon().pixmap(ecran->AmpouleAllumée->size()),
                          ecran->AmpouleAllumée->Picture()));
    QTest::mouseClick(ecran->BoutonGruge, Qt::LeftButton);
    EXPECT_TRUE(AssistanceUtilisee);
    // Help puts the black marker on the canton asked and on no other, so it gives away the answer
    // just there.
    for (int i = 1; i <= NombreCantons; ++i)
        EXPECT_EQ(MemeImage(ecran->rond[i]->Picture(), ecran->Rondnoir->Picture()), i == 11) << i;
    EXPECT_EQ(ecran->rond[11]->size(), QSize(16, 16));
    // PointCapitale less (3, 4) is the top left corner of the ordinary marker; the larger help
    // marker starts 4 pixels further up and left.
    EXPECT_EQ(ecran->rond[11]->pos(), PointCapitale(11) - QPoint(3, 4) - QPoint(4, 4));
    // The draw falls on slot 11, the canton just answered, yet 10 is asked: the same canton does
    // not come twice running.
    Plateforme::ScripterTirages({(11 - 0.5) / 26});
    ClicRond(11);
    // An answer given with help is charged as a full loss in the canton's statistics and leaves it
    // to be found, but the score of a learning game does not move.
    EXPECT_EQ(DonneesPays[11].Pertes[1], 87381);
    EXPECT_EQ(Score, 999999);
    EXPECT_FALSE(DonneesPays[11].Trouve);
    EXPECT_FALSE(DonneesPays[11].TrouveEtape[1]);
    EXPECT_EQ(Restants(), QStringLiteral("026"));
    EXPECT_EQ(CantonDemande(), 10);
    EXPECT_FALSE(MemeImage(ecran->rond[11]->Picture(), ecran->Rondnoir->Picture()));
    EXPECT_FALSE(Plateforme::Visible(ecran->BoutonGruge));
}

TEST_F(Jeu, LeConseilDApprentissageEtLesFiches) {
    Ouvrir();
    NouvellePartie("NiveauApprentissage", 4);
    Repondeur r;
    r.Boite();
    ClicRond(4);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[137]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    // Found: the marker shows the capital, a click on it opens the sheet
    // and costs nothing.
    EXPECT_TRUE(MemeImage(ecran->rond[4]->Picture(), ecran->RondPref->Picture()));
    EXPECT_EQ(ecran->rond[4]->toolTip(), DonneesPays[4].Capitale);
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("Pompe"));
        d->findChild<QPushButton*>(QStringLiteral("BTNOK"))->click();
    });
    // The canton is already found, so this click must count neither as an answer nor as an error
    // on the question now asked.
    ClicRond(4);
    r.Verifier();
    EXPECT_EQ(RegionFiche, 4);
    EXPECT_EQ(Plateforme::Son::Joues().back(), SonFiche);
    EXPECT_EQ(NombreErreurs, 0);
    EXPECT_EQ(DonneesPays[PaysCherche].Pertes[0], 0);
    const int k = CantonDemande();
    ClicRond(k);
    // Two cantons found out of 26. The tip came with the first right answer and does not come
    // back.
    EXPECT_EQ(Restants(), QStringLiteral("024"));
}

TEST_F(Jeu, LAbandonApresLaPremiereEtape) {
    // The stage order is written before the window opens, because it is read from the file at
    // launch. This one plays the cantons, then the capitals, and nothing more.
    Ecrire(FichierParametrage,
           FichierBrut("Version 6.07 du 30/07/2008", 4, 26, {1, 2, 0, 0}, {}, {}));
    Ouvrir();
    NouvellePartie("NiveauMoyen");
    {
        Repondeur r;
        r.Boite();
        for (int n = 0; EtapeEnCours == Mode::Cantons && n < 30; ++n) ClicCapitale(CantonDemande());
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[21] + Textes[25]});
    }
    // The outline goes and the question moves below the header.
    EXPECT_FALSE(Plateforme::Visible(ecran->ElémentRecherché));
    EXPECT_EQ(Plateforme::Top(ecran->TexteAChercher),
              Plateforme::Top(ecran->QueFaire) + Plateforme::Height(ecran->QueFaire) + 5);
    Heure(10, 5, 0);
    Repondeur abandon;
    abandon.Boite(QMessageBox::Yes);
    abandon.Boite();
    // An abandoned game starts from -999999 and earns 4807 for each answer found: -999999 + 26 *
    // 4807 = -875017.
    TopTen(abandon, Textes[53], QStringLiteral("Camille|-875017|5mn00s"));
    abandon.Etape([this](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("NouvellePartie"));
        // The score box still shows the abandoned game's score.
        EXPECT_EQ(Chiffres(), QStringLiteral("-875017"));
        // The sign has a cell to itself, so the six others hold just the digits, Digit[6] being
        // the leftmost.
        EXPECT_EQ(ecran->Digit[6]->text() + ecran->Digit[5]->text() + ecran->Digit[4]->text() +
                      ecran->Digit[3]->text() + ecran->Digit[2]->text() + ecran->Digit[1]->text(),
                  QStringLiteral("875017"));
        d->findChild<QPushButton*>(QStringLiteral("BoutonAnnuler"))->click();
    });
    ecran->FichierNouveau->trigger();
    abandon.Verifier();
    EXPECT_EQ(abandon.Textes, (QStringList{Textes[32], Textes[41]}));
    EXPECT_EQ(abandon.Titres, (QStringList{Textes[33], Textes[42]}));
    EXPECT_EQ(MeilleursScores[2][1].Score, -875017);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    // Cancelling the new-game dialog also clears the statistics of the game just abandoned.
    EXPECT_EQ(DonneesPays[1].Pertes[0] + DonneesPays[1].TrouveEtape[1], 0);
}

// The pictures a game needs are decoded ahead while the player names the
// game, and the first board takes them.
TEST_F(Jeu, LesImagesDuJeuSeDecodentPendantLeDialogue) {
    Ouvrir();
    ASSERT_FALSE(ecran->ImagesChargees());
    const QString contour = QStringLiteral(":/images/inv/26.png");
    bool prevues = false;
    Repondeur r;
    r.Etape([&](QWidget* d) {
        // Looked at from inside the dialog, the one moment when the picture is queued and not yet
        // taken by the board.
        prevues = Plateforme::Images::EnAttente(contour);
        d->findChild<QLineEdit*>(QStringLiteral("BoîteNomJoueur"))->setText(QStringLiteral("Ana"));
        d->findChild<QRadioButton*>(QStringLiteral("NiveauMoyen"))->setChecked(true);
        d->findChild<QPushButton*>(QStringLiteral("BoutonSortie"))->click();
    });
    ecran->FichierNouveau->trigger();
    r.Verifier();
    EXPECT_TRUE(prevues);
    EXPECT_TRUE(ecran->ImagesChargees());
    EXPECT_FALSE(Plateforme::Images::EnAttente(contour));
    // QImage equality also depends on the pixel format, so the file's picture is converted to that
    // of the control first.
    EXPECT_EQ(ecran->inv[26]->Picture().toImage(),
              QImage(contour).convertToFormat(ecran->inv[26]->Picture().toImage().format()));
}

// Answering No must stop before the new-game dialog and leave question, score and markers as they
// were.
TEST_F(Jeu, UneNouvellePartieRefuseeLaissePartieEtScore) {
    Ouvrir();
    NouvellePartie("NiveauDifficile", 8);
    ClicCapitale(Autre());
    Repondeur r;
    r.Boite(QMessageBox::No);
    ecran->FichierNouveau->trigger();
    r.Verifier();
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_EQ(CantonDemande(), 8);
    EXPECT_EQ(Chiffres(), QStringLiteral("999998"));
    EXPECT_TRUE(ecran->rond[8]->isVisible());
}

TEST_F(Jeu, QuitterUnePartieEnCoursNonPuisOui) {
    Ouvrir();
    NouvellePartie("NiveauExpert", 13);
    ClicCapitale(13);
    const int k = CantonDemande();
    {
        Repondeur r;
        r.Boite(QMessageBox::No);
        ecran->FichierQuitter->trigger();
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[32]});
        EXPECT_TRUE(ecran->isVisible());
        EXPECT_EQ(CantonDemande(), k);
        EXPECT_EQ(Score, 999999);
        EXPECT_EQ(Restants(), QStringLiteral("025"));
    }
    Heure(10, 0, 42);
    Repondeur r;
    r.Boite(QMessageBox::Yes);
    r.Boite();
    // One canton found before quitting gives -999999 + 4807 = -995192; under a minute, the
    // duration shows seconds alone.
    TopTen(r, QStringLiteral("Expert"), QStringLiteral("Camille|%1|42s").arg(-999999 + 4807));
    ecran->FichierQuitter->trigger();
    // The window closes through the event loop, so the test waits for it instead of checking at
    // once.
    EXPECT_TRUE(AttendreQue([&] { return r.Restantes() == 0 && !ecran->isVisible(); }));
    r.Verifier();
    EXPECT_EQ(r.Textes, (QStringList{Textes[32], Textes[41]}));
    EXPECT_FALSE(ecran->isVisible());
    EXPECT_EQ(FenetrePrincipale(), nullptr);
    // A file without rankings has 34 blocks of 128 bytes and each ranking entry adds one, so a
    // single score gives 35.
    EXPECT_EQ(Lire(FichierParametrage).size(), 35 * 128);
}

TEST_F(Jeu, QuitterSansPartieNeDemandeRien) {
    Ouvrir();
    Repondeur r;
    ecran->FichierQuitter->trigger();
    EXPECT_TRUE(AttendreQue([&] { return !ecran->isVisible(); }));
    EXPECT_FALSE(ecran->isVisible());
}

TEST_F(Jeu, LesMenusDesScores) {
    Ouvrir();
    struct Cas {
        QAction* item;
        int texte;
    };
    for (const Cas& c : {Cas{ecran->FichierNouveau, 56}, Cas{ecran->FichierQuitter, 59},
                         Cas{ecran->ScoreEnCours, 51}, Cas{ecran->ScoreFacile, 52},
                         Cas{ecran->ScoreMoyen, 53}, Cas{ecran->ScoreDifficile, 54},
                         Cas{ecran->ScoreExpert, 141}, Cas{ecran->MenuRazScores, 61}})
        EXPECT_EQ(c.item->text(), Textes[c.texte]);
    EXPECT_EQ(ecran->MenuScores->title(), Textes[60]);

    // Before any game the current level is none: the easy table.
    {
        Repondeur r;
        r.Boite();
        // An empty first row shows name, score and duration blank, which leaves the two
        // separators.
        TopTen(r, Textes[52], QStringLiteral("||"));
        ecran->ScoreEnCours->trigger();
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[13]});
    }
    struct Menu {
        QAction* item;
        QString etiquette;
    };
    for (const Menu& m : {Menu{ecran->ScoreFacile, Textes[52]}, Menu{ecran->ScoreMoyen, Textes[53]},
                          Menu{ecran->ScoreDifficile, Textes[54]},
                          Menu{ecran->ScoreExpert, QStringLiteral("Expert")}}) {
        Repondeur niveau;
        TopTen(niveau, m.etiquette, QStringLiteral("||"));
        m.item->trigger();
    }
}

TEST_F(Jeu, LeTopTenSeRetrouveApresUnRedemarrage) {
    // Leaves cantons 1 and 2 in play, so a whole game takes 2 * 4 = 8 answers. The exclusions are
    // saved before the window opens.
    for (int i = 3; i <= NombreCantons; ++i) DonneesPays[i].Exclu = true;
    FichierParametrage = CheminComplet(dossier, NomParametrageDefaut);
    {
        Repondeur r;
        EcritureParametrage(true);
    }
    Ouvrir();
    NouvellePartie("NiveauMoyen", 1);
    Heure(10, 1, 1);
    {
        Repondeur r;
        for (int k = 0; k < 3; ++k) r.Boite();
        r.Boite();
        TopTen(r, Textes[53], QStringLiteral("Camille|999999|1mn01s"));
        for (int n = 0; EtapeEnCours != Mode::Repos && n < 10; ++n) ClicCapitale(CantonDemande());
    }
    // The current level is that of the last game; the table survives a
    // restart through the launch file.
    {
        Repondeur courant;
        TopTen(courant, Textes[53], QStringLiteral("Camille|999999|1mn01s"));
        ecran->ScoreEnCours->trigger();
    }
    ecran.reset();
    // Empties the table in memory, so the row shown after reopening can only come from the file.
    EffacementMeilleursScores();
    Ouvrir();
    {
        Repondeur apres;
        TopTen(apres, Textes[53], QStringLiteral("Camille|999999|1mn01s"));
        ecran->ScoreMoyen->trigger();
    }
    Repondeur raz;
    raz.Boite(QMessageBox::Yes);
    TopTen(raz, Textes[53], QStringLiteral("||"));
    ecran->MenuRazScores->trigger();
    ecran->ScoreMoyen->trigger();
    raz.Verifier();
    EXPECT_EQ(raz.Textes, QStringList{Textes[30]});
    // Back to 34 blocks: the reset also removed the entry from the file.
    EXPECT_EQ(Lire(FichierParametrage).size(), 34 * 128);
}

TEST_F(Jeu, UnDialogueAnnuleEffaceLesStatistiques) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 6);
    ClicRond(Autre());
    ClicRond(6);
    Repondeur r;
    r.Boite(QMessageBox::Yes);
    r.Boite();
    r.Etape([](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
    r.Etape(
        [](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("BoutonAnnuler"))->click(); });
    // Still 1 at this point, which shows that the later 0 comes from the cancelled dialog and not
    // from the clicks.
    EXPECT_EQ(DonneesPays[6].Pertes[0], 1);
    ecran->FichierNouveau->trigger();
    r.Verifier();
    EXPECT_EQ(DonneesPays[6].Pertes[0], 0);
    EXPECT_FALSE(DonneesPays[6].TrouveEtape[1]);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    for (int i = 1; i <= NombreCantons; ++i) EXPECT_FALSE(ecran->rond[i]->isVisible());
}

TEST_F(Jeu, LesRestantsSurTroisChiffres) {
    Ouvrir();
    NouvellePartie("NiveauDifficile");
    for (int n = 0; RestantATrouver > 7 && n < 30; ++n) ClicRond(CantonDemande());
    // Reste[1] holds the units, so 7 remaining cantons read 007 from Reste[3] down.
    EXPECT_EQ(ecran->Reste[1]->text(), QStringLiteral("7"));
    EXPECT_EQ(ecran->Reste[2]->text(), QStringLiteral("0"));
    EXPECT_EQ(ecran->Reste[3]->text(), QStringLiteral("0"));
}

TEST_F(Jeu, LEtapeDesPlaquesEnApprentissage) {
    Ecrire(FichierParametrage,
           FichierBrut("Version 6.07 du 30/07/2008", 4, 26, {4, 1, 0, 0}, {}, {}));
    Plateforme::EcranFixe petit;
    // A small screen makes the map larger than its view, which the scrolling part of the test
    // needs. It is set up before the window is created.
    petit.Largeur = 800;
    petit.Hauteur = 600;
    petit.ZoneTravail = {0, 0, 800, 570};
    petit.Modes = {Plateforme::ModeEcran{800, 600, 32}};
    Plateforme::SimulerEcran(petit);
    Ouvrir();
    NouvellePartie("NiveauApprentissage", 2);
    Repondeur r;
    r.Boite();
    ASSERT_EQ(EtapeEnCours, Mode::Plaques);
    EXPECT_EQ(ecran->TexteAChercher->text(), Plaques[2]);
    EXPECT_TRUE(Plateforme::Visible(ecran->TexteAChercher));
    EXPECT_FALSE(Plateforme::Visible(ecran->ElémentRecherché));
    // With canton 2 found, 25 are left and the gap shifts those after it: slot 17 is canton 18.
    Plateforme::ScripterTirages({(17 - 0.5) / 25});
    ClicRond(2);
    r.Verifier();
    ASSERT_EQ(CantonDemande(), 18);
    for (int k = 0; k < 3; ++k) ClicRond(Autre());
    QTest::mouseClick(ecran->BoutonGruge, Qt::LeftButton);
    // Scrolling redraws every marker: only the canton asked keeps the help
    // marker, and the one found keeps its own with the capital.
    ASSERT_GT(ecran->BarreH->maximum() + ecran->BarreV->maximum(), 0);
    QScrollBar* barre = ecran->BarreH->maximum() > 0 ? ecran->BarreH : ecran->BarreV;
    // Jumps to the opposite end, so the value changes wherever the bar stood and the redraw takes
    // place.
    barre->setValue(barre->value() == 0 ? barre->maximum() : 0);
    for (int i = 1; i <= NombreCantons; ++i)
        EXPECT_EQ(MemeImage(ecran->rond[i]->Picture(), ecran->Rondnoir->Picture()), i == 18) << i;
    EXPECT_TRUE(MemeImage(ecran->rond[2]->Picture(), ecran->RondPref->Picture()));
    EXPECT_EQ(ecran->rond[2]->toolTip(), DonneesPays[2].Capitale);
    // The canton asked must not give its capital away in a tooltip, even with the help marker on
    // it.
    EXPECT_EQ(ecran->rond[18]->toolTip(), QString());
    // Found cantons show their outline, the others their name.
    EXPECT_TRUE(ecran->inv[2]->isVisibleTo(Interieur()));
    EXPECT_FALSE(ecran->Pays[2]->isVisibleTo(Interieur()));
    EXPECT_TRUE(ecran->Pays[18]->isVisibleTo(Interieur()));
}
