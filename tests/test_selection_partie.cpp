/*
 * Drives the save, resume and parametrisation file dialogs through the application's own menu
 * actions and buttons, then checks the files, the registry and the global game state. A test first
 * queues its answers on a Repondeur, one step per window in the order the windows open, then
 * triggers the command, then calls Verifier and reads back the recorded texts, titles and icons.
 * Steps must be queued before the trigger, because the dialogs are answered while the command is
 * still running. The state under test is global (Score, EtapeEnCours, DialogueValide,
 * NombreScores, FichierParametrage and others), so the order of statements within a test matters.
 */
#include "engine/Partie.h"
#include "platform/Aide.h"
#include "platform/Listes.h"
#include "storage/Registre.h"
#include "tests/test_partie_ecran_outils.h"

#include <QDir>
#include <QFileInfo>

using namespace TestPartie;

namespace {

// The file dialog's controls, found by name.
struct Selection {
    // findChild matches both the type and the exact name, accents included, and gives null when
    // either differs. The EXPECT on the window's own name does not stop a step that runs in the
    // wrong dialog; it just marks the test as failed.
    explicit Selection(QWidget* d)
        : fenetre(d), entete(d->findChild<QLabel*>(QStringLiteral("Entête"))),
          dossiers(d->findChild<Plateforme::ListeDossiers*>(QStringLiteral("Répertoire"))),
          fichiers(d->findChild<Plateforme::ListeFichiers*>(QStringLiteral("Fichier"))),
          lecteurs(d->findChild<Plateforme::ListeLecteurs*>(QStringLiteral("Lecteur"))),
          nom(d->findChild<QLineEdit*>(QStringLiteral("NomFichier"))),
          ok(d->findChild<QPushButton*>(QStringLiteral("BoutonOK"))),
          annuler(d->findChild<QPushButton*>(QStringLiteral("BoutonAnnuler"))) {
        EXPECT_EQ(d->objectName(), QStringLiteral("SélectionPartie"));
    }
    // Steps that assert this before touching a control fail with a clear message instead of
    // dereferencing a null pointer.
    bool Complet() const {
        return entete && dossiers && fichiers && lecteurs && nom && ok && annuler;
    }
    // Selects a file of the list; false when it is not listed.
    bool Choisir(const QString& fichier) const {
        // MatchExactly respects case, so "abc.CAS" does not find "ABC.CAS".
        const QList<QListWidgetItem*> l = fichiers->findItems(fichier, Qt::MatchExactly);
        if (l.isEmpty()) return false;
        fichiers->setCurrentItem(l.first());
        return true;
    }
    // Opens a folder of the folder list as a double click would.
    bool Ouvrir(const QString& dossier) const {
        // Only folders shown at that moment can be opened, so the target has to be listed from
        // where the dialog stands. Both sides are compared as clean full paths, and Path() is read
        // back after the key press to prove that the list really moved there.
        for (int k = 0; k < dossiers->count(); ++k)
            if (dossiers->List(k) == QDir::cleanPath(dossier)) {
                dossiers->setCurrentRow(k);
                QTest::keyClick(dossiers, Qt::Key_Return);
                return dossiers->Path() == QDir::cleanPath(dossier);
            }
        return false;
    }
    QStringList Fichiers() const {
        QStringList s;
        for (int k = 0; k < fichiers->count(); ++k) s << fichiers->item(k)->text();
        return s;
    }
    QWidget* fenetre;
    QLabel* entete;
    Plateforme::ListeDossiers* dossiers;
    Plateforme::ListeFichiers* fichiers;
    Plateforme::ListeLecteurs* lecteurs;
    QLineEdit* nom;
    QPushButton* ok;
    QPushButton* annuler;
};

// Clicked once the step that answers the dialog has returned, so that the
// message boxes the click opens are answered by the next steps.
void CliquerPlusTard(QPushButton* b) {
    // The button is the context object of the timer, so a pending click is dropped if the dialog
    // is destroyed first.
    QTimer::singleShot(0, b, [b] { b->click(); });
}

// Fixture for the dialog tests: it adds ready-made steps for a Repondeur and readers for the saved
// games and registry values that a test leaves behind.
class Selections : public Jeu {
  protected:
    void SetUp() override {
        Jeu::SetUp();
        // The base SetUp has to run first, as the folder is used here. The current directory
        // belongs to the whole process, and one test checks that accepting a new default folder
        // changes it.
        QDir::setCurrent(dossier);
    }
    void TearDown() override {
        // The simulated write failure is process-wide, and two tests arm it. It is reset here
        // rather than in those tests because TearDown also runs after a failed ASSERT.
        Plateforme::SimulerPanneRemplacement(-1);
        Jeu::TearDown();
    }

    // The dialog: a name typed, then OK.
    static void Nommer(Repondeur& r, const QString& nom) {
        // The name is captured by value: the step runs later, when the dialog opens, and the
        // argument may be gone by then.
        r.Etape([nom](QWidget* d) {
            Selection s(d);
            // Inside a lambda, ASSERT leaves the lambda and not the test. OK is then not clicked,
            // and the test itself goes on.
            ASSERT_TRUE(s.Complet());
            s.nom->setText(nom);
            CliquerPlusTard(s.ok);
        });
    }
    // The dialog: a file chosen, then OK.
    static void Choisir(Repondeur& r, const QString& fichier) {
        r.Etape([fichier](QWidget* d) {
            Selection s(d);
            ASSERT_TRUE(s.Complet());
            EXPECT_TRUE(s.Choisir(fichier)) << fichier.toStdString();
            CliquerPlusTard(s.ok);
        });
    }
    static void Annuler(Repondeur& r) {
        r.Etape([](QWidget* d) { CliquerPlusTard(Selection(d).annuler); });
    }

    // A game at the easy level with one wrong click on its first question.
    void PartieAvecUneErreur() {
        // The wrong click matters twice: it costs points, and it clears AucuneReponse, without
        // which the save command does nothing. A failed ASSERT here returns from this helper only,
        // so the calling test continues.
        NouvellePartie("NiveauFacile", 5);
        ClicRond(Autre());
        ASSERT_EQ(Score, 999998);
        ASSERT_FALSE(AucuneReponse);
    }
    QStringList Parties() const {
        // Hidden files are included so that a file named just ".CAS", hidden on Unix, would be
        // noticed too.
        return QDir(dossier).entryList({QStringLiteral("*.CAS"), QStringLiteral("*.cas")},
                                       QDir::Files | QDir::Hidden);
    }
    QString Valeur(const char* nom) const {
        // A value that is not in the registry reads as "<absente>", which lets a test check that
        // nothing was written.
        return ValeurRegistre(CleProduit, QString::fromUtf8(nom));
    }
};

} // namespace

TEST_F(Selections, UnePartieSauvegardeeReprendApresUnRedemarrage) {
    Ouvrir();
    // An unsaved parametrisation: its order and tables go with the game.
    FichierParametrage = NomParametrageTemporaire;
    // Index 0 is unused in these arrays; steps and levels count from 1. The loop below gives each
    // level its own values, for example "N3", 30 and 180 for level 3, so that a mix-up between
    // levels would show after the reload.
    OrdreEtapes = {0, 1, 3, 0, 0};
    NombreScores = {0, 1, 1, 1, 1};
    for (int l = 1; l <= 4; ++l)
        MeilleursScores[l][1] = {QStringLiteral("N%1").arg(l), 10 * l, 60 * l};
    // The game starts at 23:50 and is saved at 00:10, so the elapsed time has to cross midnight:
    // 600 - 85800 gives -85200, and adding the 86400 seconds of a day gives the 1200 expected
    // below.
    Heure(23, 50, 0);
    PartieAvecUneErreur();
    {
        Repondeur r;
        r.Etape([](QWidget* d) {
            Selection s(d);
            ASSERT_TRUE(s.Complet());
            EXPECT_EQ(d->windowTitle(), Textes[89]);
            EXPECT_EQ(s.entete->text(), Textes[92]);
            EXPECT_EQ(s.annuler->text(), Textes[80]);
            EXPECT_EQ(s.ok->text(), QStringLiteral("OK"));
            // Saving shows the name box and gives it the focus. The same dialog hides it when
            // resuming, where the focus starts on the drive list.
            EXPECT_TRUE(s.nom->isVisible());
            EXPECT_EQ(d->focusWidget(), s.nom);
            EXPECT_EQ(s.fichiers->Pattern(), QStringLiteral("*.CAS"));
            EXPECT_EQ(Plateforme::Aide::Contexte(d), 10);
            // The typed extension is replaced, not kept or added to: "abc.def" ends up as
            // "abc.CAS".
            s.nom->setText(QStringLiteral("abc.def"));
            CliquerPlusTard(s.ok);
        });
        Heure(0, 10, 0);
        ecran->FichierEnregistrer->trigger();
        r.Verifier();
    }
    // The penalties still owed were charged; the game ended unranked.
    EXPECT_EQ(Score, 912618);
    // Saving is an exit from the game: the window returns to idle and the question disappears. The
    // score has dropped from 999998 to 912618, a charge of 87380 points.
    EXPECT_TRUE(DialogueValide);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(AucuneReponse);
    EXPECT_FALSE(ecran->QueFaire->isVisible());
    EXPECT_FALSE(ecran->rond[1]->isVisible());
    EXPECT_EQ(NombreScores, (std::array<std::int16_t, 5>{0, 1, 1, 1, 1}));
    ASSERT_EQ(Parties(), QStringList{QStringLiteral("abc.CAS")});
    const QByteArray f = Lire(dossier + QStringLiteral("/abc.CAS"));
    // The file is made of 128-byte records, 304 of them here, or 38912 bytes. The last 4 match the
    // one score held for each of the four levels.
    EXPECT_EQ(f.size(), (295 + 5 + 4) * 128);
    // The last record begins with the elapsed seconds, and the second record, at offset 128,
    // begins with the language.
    EXPECT_EQ(f.mid(f.size() - 128, 4), Long(1200));
    EXPECT_EQ(f.mid(128, 2), Mot(1));

    // Another run: everything in memory is lost.
    ecran.reset();
    // The window is destroyed before the globals are reset. The check that NombreScores is all
    // zero proves that the scores found after the resume come from the file.
    EtatInitial();
    FichierParametrage = CheminComplet(dossier, NomParametrageDefaut);
    Ouvrir();
    ASSERT_EQ(NombreScores, (std::array<std::int16_t, 5>{}));
    // Saved under the other language: the interface keeps its own.
    QByteArray allemand = f;
    // Two bytes replace two bytes, so every later record keeps its offset and the file stays
    // readable.
    allemand.replace(128, 2, Mot(2));
    Ecrire(dossier + QStringLiteral("/abc.CAS"), allemand);
    ASSERT_EQ(Langue, 1);
    // The titles are noted before the resume, to prove that a file carrying language 2 does not
    // retranslate the window.
    const QString titre = ecran->windowTitle();
    const QString fichier = ecran->MenuFichier->title();
    Heure(9, 0, 0);
    Repondeur r;
    r.Etape([](QWidget* d) {
        Selection s(d);
        ASSERT_TRUE(s.Complet());
        EXPECT_EQ(s.entete->text(), Textes[90]);
        EXPECT_FALSE(s.nom->isVisible());
        EXPECT_EQ(d->focusWidget(), s.lecteurs);
        EXPECT_TRUE(s.Choisir(QStringLiteral("abc.CAS")));
        CliquerPlusTard(s.ok);
    });
    ecran->FichierLire->trigger();
    r.Verifier();
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_EQ(Langue, 1);
    EXPECT_EQ(ecran->windowTitle(), titre);
    EXPECT_EQ(ecran->MenuFichier->title(), fichier);
    EXPECT_EQ(ecran->TexteAChercher->text(), DonneesPays[PaysCherche].Nom);
    EXPECT_EQ(Niveau, NiveauJeu::Facile);
    EXPECT_EQ(Joueur, QStringLiteral("Camille"));
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 1, 3, 0, 0}));
    EXPECT_EQ(FichierParametrage, NomParametrageTemporaire);
    for (int l = 1; l <= 4; ++l) {
        EXPECT_EQ(NombreScores[l], 1);
        EXPECT_EQ(MeilleursScores[l][1].Nom, QStringLiteral("N%1").arg(l));
        EXPECT_EQ(MeilleursScores[l][1].Duree, 60 * l);
    }
    EXPECT_FALSE(AucuneReponse);
    EXPECT_FALSE(PartieAchevee);
    // The start is moved back so that time already played still counts: 9:00 is 32400 seconds,
    // less 1200 gives 31200, or 8:40.
    EXPECT_EQ(DureePartie, 1200);
    EXPECT_EQ(DebutPartie, 9 * 3600 - 1200);
    // Resuming charges nothing more: the score is the one reached at the save. All 26 cantons are
    // still to be found, since the one click made was wrong.
    EXPECT_EQ(Chiffres(), QStringLiteral("912618"));
    EXPECT_EQ(Restants(), QStringLiteral("026"));
    EXPECT_NE(CantonDemande(), 0);
    EXPECT_TRUE(ecran->QueFaire->isVisible());
    // Resumed once: the file is gone.
    EXPECT_TRUE(Parties().isEmpty());
    // The game goes on.
    const int k = CantonDemande();
    // A right answer on the canton now asked for shows that the restored state can be played, not
    // just displayed.
    ClicCapitale(k);
    EXPECT_TRUE(DonneesPays[k].Trouve);
    EXPECT_EQ(Restants(), QStringLiteral("025"));
}

TEST_F(Selections, LesNomsRefuses) {
    Ouvrir();
    // The content is irrelevant here; the file is there for its name, which "abc" and "Abc.txt"
    // must collide with despite the different case.
    Ecrire(dossier + QStringLiteral("/ABC.CAS"), "x");
    PartieAvecUneErreur();
    Repondeur r;
    // One dialog receives all these names, since a refusal shows a box and then leaves the dialog
    // open for the next step. The first six are invalid names (text 3); the last two, once given
    // their extension, are names already taken (text 5).
    for (const char* nom : {"   ", ".CAS", "..", ".", "a/b", "../evade", "abc", "Abc.txt"}) {
        Nommer(r, QString::fromUtf8(nom));
        r.Boite();
    }
    r.Etape([](QWidget* d) {
        Selection s(d);
        // The box still holds the previous attempt, "Abc.txt", already rewritten with the forced
        // extension.
        EXPECT_EQ(s.nom->text(), QStringLiteral("Abc.CAS"));
        // A null character inside the name must be refused as an invalid name, like the first six.
        s.nom->setText(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        CliquerPlusTard(s.ok);
    });
    r.Boite();
    // A double click copies the name of an existing file, which OK refuses.
    r.Etape([](QWidget* d) {
        Selection s(d);
        const QList<QListWidgetItem*> l =
            s.fichiers->findItems(QStringLiteral("ABC.CAS"), Qt::MatchExactly);
        ASSERT_EQ(l.size(), 1);
        // visualItemRect is in viewport coordinates, so the mouse events are sent to the viewport
        // and not to the list itself.
        const QPoint centre = s.fichiers->visualItemRect(l.first()).center();
        QTest::mouseClick(s.fichiers->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(s.fichiers->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(s.nom->text(), QStringLiteral("ABC.CAS"));
        CliquerPlusTard(s.ok);
    });
    r.Boite();
    // The extension alone is no name; the box shows it as forced.
    Nommer(r, QStringLiteral(".CAS"));
    r.Boite();
    r.Etape([](QWidget* d) {
        Selection s(d);
        EXPECT_EQ(s.nom->text(), QStringLiteral(".CAS"));
        CliquerPlusTard(s.annuler);
    });
    ecran->FichierEnregistrer->trigger();
    r.Verifier();
    // Eleven boxes: eight from the loop (0 to 7), the null character (8), the double-clicked
    // existing name (9) and the bare extension (10).
    ASSERT_EQ(r.Textes.size(), 11);
    EXPECT_EQ(r.Textes[10], Textes[3]);
    EXPECT_EQ(r.Icones, std::vector<QMessageBox::Icon>(11, QMessageBox::Warning));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(r.Textes[k], Textes[3]) << k;
        EXPECT_EQ(r.Titres[k], Textes[4]) << k;
    }
    for (int k : {6, 7, 9}) {
        EXPECT_EQ(r.Textes[k], Textes[5]) << k;
        EXPECT_EQ(r.Titres[k], Textes[6]) << k;
    }
    EXPECT_EQ(r.Textes[8], Textes[3]);
    // Nothing written anywhere, the game goes on.
    EXPECT_EQ(Parties(), QStringList{QStringLiteral("ABC.CAS")});
    // "../evade" would have landed in the parent of the test folder, where Parties() does not
    // look.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dossier).path() + QStringLiteral("/evade.CAS")));
    // Cancelling gives the game back, but at the same 912618 points as a completed save: the
    // charge does not depend on how the dialog ends.
    EXPECT_FALSE(DialogueValide);
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_FALSE(AucuneReponse);
    // The penalties charged stay charged.
    EXPECT_EQ(Score, 912618);
}

TEST_F(Selections, UneEcritureQuiEchoueGardeLaPartieEtLeDialogue) {
    Ouvrir();
    PartieAvecUneErreur();
    Repondeur r;
    r.Etape([](QWidget* d) {
        // Armed from within the step, so that it is in force when the posted click on OK writes
        // the file.
        Plateforme::SimulerPanneRemplacement(2000);
        Selection s(d);
        s.nom->setText(QStringLiteral("plein"));
        CliquerPlusTard(s.ok);
    });
    r.Boite();
    r.Etape([](QWidget* d) {
        // Still open after the message.
        EXPECT_EQ(d->objectName(), QStringLiteral("SélectionPartie"));
        // Closing the window through the system counts as a cancel: DialogueValide is false below
        // and the game goes on.
        EXPECT_TRUE(TestPartie::FermetureSysteme(d));
    });
    ecran->FichierEnregistrer->trigger();
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 1);
    // Only the start is compared, as the message carries more text after it.
    EXPECT_TRUE(r.Textes[0].startsWith(Textes[134]));
    // The search covers hidden files and any extension, so a leftover partial file with "plein" in
    // its name would be found as well as a finished one.
    EXPECT_TRUE(QDir(dossier)
                    .entryList(QDir::Files | QDir::Hidden)
                    .filter(QStringLiteral("plein"))
                    .isEmpty());
    EXPECT_FALSE(DialogueValide);
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_FALSE(AucuneReponse);
    EXPECT_FALSE(PartieAchevee);
    EXPECT_TRUE(ecran->QueFaire->isVisible());
}

TEST_F(Selections, LaSauvegardeSansPartieNeFaitRien) {
    Ouvrir();
    {
        // No step is queued, because saving without a game must open no window.
        Repondeur rien;
        ecran->FichierEnregistrer->trigger();
    }
    // A new game not yet started, a parametrisation shown, revision.
    NouvellePartie("NiveauMoyen");
    Repondeur r;
    ecran->FichierEnregistrer->trigger();
    ecran->MenuAfficheParamètres->trigger();
    ecran->FichierEnregistrer->trigger();
    // This box answers the message opened by the revision command, not one from the save.
    r.Boite();
    ecran->MenuRévision->trigger();
    ecran->FichierEnregistrer->trigger();
    r.Verifier();
    EXPECT_TRUE(Parties().isEmpty());
}

TEST_F(Selections, DesPenalitesQuiEpuisentLeScorePerdentLaPartie) {
    Ouvrir();
    PartieAvecUneErreur();
    // With 50 points left, the charge of 87380 seen in the other tests is more than the score, so
    // the game is lost before the file dialog opens. Hence no step for that dialog below.
    Score = 50;
    Repondeur r;
    r.Boite(); // lost
    r.Boite(); // ranked
    TopTen(r, Textes[52], QStringLiteral("Camille|-999999|s"));
    ecran->FichierEnregistrer->trigger();
    r.Verifier();
    // value(0) gives an empty string when no box was recorded, so the test fails here instead of
    // reading past the end.
    EXPECT_EQ(r.Textes.value(0), Textes[34]);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(Parties().isEmpty());
    // After the end of the game the command does nothing.
    Repondeur rien;
    ecran->FichierEnregistrer->trigger();
    rien.Verifier();
    EXPECT_TRUE(Parties().isEmpty());
}

TEST_F(Selections, LaRepriseAnnuleeLaisseLaFenetreAuRepos) {
    Ouvrir();
    PartieAvecUneErreur();
    Repondeur r;
    // The order of the windows: the question whether to give up the running game, a message, the
    // ranking, and only then the file dialog. By the time that dialog is cancelled the game is
    // already lost and ranked at -999999, so there is nothing to go back to and the window stays
    // idle.
    r.Boite(QMessageBox::Yes);
    r.Boite();
    TopTen(r, Textes[52], QStringLiteral("Camille|-999999|s"));
    r.Etape([](QWidget* d) { EXPECT_TRUE(TestPartie::FermetureSysteme(d)); });
    ecran->FichierLire->trigger();
    r.Verifier();
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_FALSE(DialogueValide);
    // A click on the map while idle must not start anything.
    ClicTerritoire(3);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    Repondeur rien;
    ecran->FichierEnregistrer->trigger();
    rien.Verifier();
    EXPECT_TRUE(Parties().isEmpty());
}

// Neither button is the cancel button: Escape, wherever the focus is,
// leaves the dialog open as it was.
TEST_F(Selections, EchapLaisseLeDialogueOuvert) {
    Ouvrir();
    PartieAvecUneErreur();
    Repondeur r;
    r.Etape([](QWidget* d) {
        Selection s(d);
        ASSERT_TRUE(s.Complet());
        // The typed text is a witness: Escape must neither close the dialog nor clear the box.
        s.nom->setText(QStringLiteral("garde"));
        EchapLaisseOuverte(
            d, {"NomFichier", "Fichier", "Répertoire", "Lecteur", "BoutonOK", "BoutonAnnuler"});
        EXPECT_EQ(s.nom->text(), QStringLiteral("garde"));
        CliquerPlusTard(s.annuler);
    });
    ecran->FichierEnregistrer->trigger();
    r.Verifier();
    EXPECT_FALSE(DialogueValide);
    EXPECT_TRUE(Parties().isEmpty());
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_FALSE(AucuneReponse);
}

TEST_F(Selections, LaRepriseAnnuleeSansPartieCommenceeOuHorsJeu) {
    Ouvrir();
    // A new game with no click yet: nothing to give up, idle afterwards.
    NouvellePartie("NiveauMoyen");
    ASSERT_EQ(EtapeEnCours, Mode::Cantons);
    {
        Repondeur r;
        // The cancel is the only step: with no answer given yet, no question and no ranking come
        // before the dialog.
        Annuler(r);
        ecran->FichierLire->trigger();
        r.Verifier();
    }
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    ClicTerritoire(3);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(AucuneReponse);
    // Revision and a parametrisation shown keep their mode.
    {
        Repondeur r;
        // Revision opens a message first, so its box is queued ahead of the cancel.
        r.Boite();
        ecran->MenuRévision->trigger();
        Annuler(r);
        ecran->FichierLire->trigger();
        r.Verifier();
    }
    EXPECT_EQ(EtapeEnCours, Mode::Revision);
    {
        Repondeur r;
        ecran->MenuAfficheParamètres->trigger();
        Annuler(r);
        ecran->FichierLire->trigger();
        r.Verifier();
    }
    EXPECT_EQ(EtapeEnCours, Mode::Presentation);
}

TEST_F(Selections, UnePartieIllisibleEstRefuseeEtGardee) {
    Ouvrir();
    // A score kept in memory as a witness: a load that fails halfway must not have replaced it.
    NombreScores[2] = 1;
    MeilleursScores[2][1] = {QStringLiteral("Léa"), 500, 50};
    PartieAvecUneErreur();
    {
        Repondeur r;
        Nommer(r, QStringLiteral("bonne"));
        ecran->FichierEnregistrer->trigger();
    }
    const QString bonne = dossier + QStringLiteral("/bonne.CAS");
    const QString coupee = dossier + QStringLiteral("/coupee.CAS");
    // Keeps the first 100 records, 12800 bytes, where the complete save in the first test has 304.
    Ecrire(coupee, Lire(bonne).left(128 * 100));
    ASSERT_EQ(NombreScores[2], 1);
    Repondeur r;
    // A double click on a file loads it.
    r.Etape([](QWidget* d) {
        Selection s(d);
        const QList<QListWidgetItem*> l =
            s.fichiers->findItems(QStringLiteral("coupee.CAS"), Qt::MatchExactly);
        ASSERT_EQ(l.size(), 1);
        const QPoint centre = s.fichiers->visualItemRect(l.first()).center();
        QWidget* vue = s.fichiers->viewport();
        // Posted, unlike the double click in the save dialog: there it merely copies a name, while
        // here it loads the file and opens a box that the next step has to answer.
        QTimer::singleShot(0, vue, [vue, centre] {
            QTest::mouseClick(vue, Qt::LeftButton, {}, centre);
            QTest::mouseDClick(vue, Qt::LeftButton, {}, centre);
        });
    });
    r.Boite();
    // No file chosen.
    r.Etape([](QWidget* d) {
        Selection s(d);
        // clearSelection leaves the list's current item unchanged, so the dialog has to go by the
        // selection to find that no file is chosen.
        s.fichiers->clearSelection();
        CliquerPlusTard(s.ok);
    });
    r.Boite();
    Annuler(r);
    ecran->FichierLire->trigger();
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 2);
    EXPECT_EQ(r.Textes[0], Textes[27]);
    EXPECT_EQ(r.Titres[0], Textes[28]);
    EXPECT_EQ(r.Textes[1], Textes[7]);
    EXPECT_EQ(r.Titres[1], Textes[8]);
    EXPECT_EQ(r.Icones, std::vector<QMessageBox::Icon>(2, QMessageBox::Warning));
    EXPECT_EQ(NombreScores[2], 1);
    EXPECT_EQ(MeilleursScores[2][1].Nom, QStringLiteral("Léa"));
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    // A refused file stays on disk, whereas a game that is resumed has its file removed.
    EXPECT_TRUE(QFileInfo::exists(coupee));
    EXPECT_TRUE(QFileInfo::exists(bonne));
}

TEST_F(Selections, UnAutreDossierEstProposeCommeDossierParDefaut) {
    Ouvrir();
    const QString autre = dossier + QStringLiteral("/ailleurs");
    QDir().mkpath(autre);
    PartieAvecUneErreur();
    {
        Repondeur r;
        r.Etape([autre](QWidget* d) {
            Selection s(d);
            ASSERT_TRUE(s.Ouvrir(autre));
            s.nom->setText(QStringLiteral("loin"));
            CliquerPlusTard(s.ok);
        });
        // Answering No keeps the old default folder, but the game has already been written in the
        // other one.
        r.Boite(QMessageBox::No);
        ecran->FichierEnregistrer->trigger();
        r.Verifier();
        EXPECT_EQ(r.Textes.value(0), Textes[117] + autre);
        EXPECT_EQ(r.Titres.value(0), Textes[118]);
    }
    EXPECT_EQ(RepertoireSauvegarde, dossier);
    EXPECT_TRUE(QFileInfo::exists(autre + QStringLiteral("/loin.CAS")));
    {
        Repondeur r;
        r.Etape([autre](QWidget* d) {
            Selection s(d);
            // The dialog starts in the default folder again, since No was answered above, so the
            // other folder has to be opened a second time.
            ASSERT_TRUE(s.Ouvrir(autre));
            EXPECT_EQ(s.Fichiers(), QStringList{QStringLiteral("loin.CAS")});
            s.Choisir(QStringLiteral("loin.CAS"));
            CliquerPlusTard(s.ok);
        });
        r.Boite(QMessageBox::Yes);
        ecran->FichierLire->trigger();
        r.Verifier();
    }
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    // Yes changes three things together: the folder in memory, the registry value and the current
    // directory.
    EXPECT_EQ(RepertoireSauvegarde, autre);
    EXPECT_EQ(Valeur("répertoire"), autre);
    EXPECT_EQ(QDir::currentPath(), autre);
    EXPECT_FALSE(QFileInfo::exists(autre + QStringLiteral("/loin.CAS")));

    // The save folder written with another case and a final separator asks
    // nothing.
    RepertoireSauvegarde = autre.toUpper() + u'/';
    Repondeur r;
    // Enter in the name box runs OK.
    r.Etape([](QWidget* d) {
        Selection s(d);
        s.nom->setText(QStringLiteral("ici"));
        // The key is sent directly and not posted, because this save opens no message box for a
        // later step to answer.
        QTest::keyClick(s.nom, Qt::Key_Return);
    });
    ecran->FichierEnregistrer->trigger();
    r.Verifier();
    EXPECT_TRUE(QFileInfo::exists(autre + QStringLiteral("/ici.CAS")));
}

TEST_F(Selections, LeRechargementDUnParametrage) {
    Ouvrir();
    const QString sous = dossier + QStringLiteral("/sous");
    QDir().mkpath(sous);
    const QString autre = sous + QStringLiteral("/autre.SCS");
    // The four steps {3, 1, 0, 0} are expected in OrdreEtapes from index 1 on, as {0, 3, 1, 0, 0},
    // and the score of "Max", whose last number is 2, under level 2.
    Ecrire(autre, FichierBrut("Version 6.07 du 30/07/2008", 4, 26, {3, 1, 0, 0}, {},
                              {{"Max", 700, 30, 2}}));
    const QString lancement = Valeur("fichier de lancement");
    {
        Repondeur r;
        r.Etape([sous](QWidget* d) {
            Selection s(d);
            EXPECT_EQ(d->windowTitle(), Textes[87]);
            EXPECT_EQ(s.entete->text(), Textes[88]);
            EXPECT_EQ(s.fichiers->Pattern(), QStringLiteral("*.SCS"));
            ASSERT_TRUE(s.Ouvrir(sous));
            s.Choisir(QStringLiteral("autre.SCS"));
            CliquerPlusTard(s.ok);
        });
        r.Boite(QMessageBox::No);
        ecran->MenuRecharger->trigger();
        r.Verifier();
        EXPECT_EQ(r.Textes.value(0), Textes[9]);
        EXPECT_EQ(r.Titres.value(0), Textes[109]);
    }
    EXPECT_EQ(EtapeEnCours, Mode::Presentation);
    EXPECT_EQ(FichierParametrage, autre);
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 3, 1, 0, 0}));
    EXPECT_EQ(NombreScores[2], 1);
    // No loads the file for this session but leaves the start-up file in the registry as it was.
    EXPECT_EQ(Valeur("fichier de lancement"), lancement);
    EXPECT_EQ(ecran->LBLParam[3]->text(), Textes[71] + u'\n' + autre);

    // No to text 9 offered no folder; Yes makes it the start-up file and
    // offers its folder.
    EXPECT_EQ(Valeur("répertoire"), QStringLiteral("<absente>"));
    {
        Repondeur r;
        r.Etape([sous](QWidget* d) {
            Selection s(d);
            ASSERT_TRUE(s.Ouvrir(sous));
            s.Choisir(QStringLiteral("autre.SCS"));
            CliquerPlusTard(s.ok);
        });
        r.Boite(QMessageBox::Yes);
        // The second question proposes the file's folder as the default; declining it does not
        // undo the new start-up file.
        r.Boite(QMessageBox::No);
        ecran->MenuRecharger->trigger();
        r.Verifier();
        EXPECT_EQ(r.Textes.value(1), Textes[117] + sous);
        EXPECT_EQ(Valeur("fichier de lancement"), autre);
        EXPECT_EQ(RepertoireSauvegarde, dossier);
    }
    // No file chosen, then cancelled: the parametrisation in force is shown
    // all the same.
    Repondeur annule;
    annule.Etape([](QWidget* d) {
        Selection s(d);
        s.fichiers->clearSelection();
        CliquerPlusTard(s.ok);
    });
    annule.Boite();
    Annuler(annule);
    ecran->MenuRecharger->trigger();
    annule.Verifier();
    // The missing choice has its own text here, 10 instead of the 7 used for games, under the same
    // title 8.
    EXPECT_EQ(annule.Textes, QStringList{Textes[10]});
    EXPECT_EQ(annule.Titres, QStringList{Textes[8]});
    EXPECT_EQ(EtapeEnCours, Mode::Presentation);
    EXPECT_EQ(FichierParametrage, autre);
}

TEST_F(Selections, UnParametrageModifieEstSauvegardeSansSesScores) {
    Ouvrir();
    // Two scores that must disappear, since they were earned under settings that the click on 4
    // changes.
    NombreScores[1] = 2;
    MeilleursScores[1][1] = {QStringLiteral("A"), 900, 9};
    MeilleursScores[1][2] = {QStringLiteral("B"), 800, 8};
    ecran->MenuDéfinir->trigger();
    ClicRond(4);
    Repondeur r;
    r.Etape([](QWidget* d) {
        Selection s(d);
        EXPECT_EQ(s.entete->text(), Textes[93]);
        s.nom->setText(QStringLiteral("abc.def"));
        CliquerPlusTard(s.ok);
    });
    ecran->BTN[1]->click();
    r.Verifier();
    const QString neuf = dossier + QStringLiteral("/abc.SCS");
    EXPECT_EQ(FichierParametrage, neuf);
    // 34 records of 128 bytes, 4352 in all, with no score among them; the unchanged
    // parametrisation further down has 35 because it keeps its one score.
    EXPECT_EQ(Lire(neuf).size(), 34 * 128);
    EXPECT_EQ(NombreScores[1], 0);
    EXPECT_TRUE(DonneesPays[4].Exclu);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_FALSE(ecran->BTN[1]->isVisible());
    // The start-up option was ticked.
    EXPECT_EQ(Valeur("fichier de lancement"), neuf);
}

TEST_F(Selections, UnParametrageQuUnePartieNePourraitNommerEstRefuse) {
    Ouvrir();
    const QString avant = FichierParametrage;
    // A folder whose path, with a name, no longer fits a saved game's record.
    ASSERT_LT(dossier.size(), 100);
    // The folder path always comes to 127 characters: a test folder of 40 gets a separator and 86
    // letters. Adding "/a.SCS" makes 133, more than a 128-byte record. The limit of 100 asserted
    // above keeps the number of letters positive.
    const QString profond = dossier + u'/' + QString(126 - dossier.size(), u'd');
    QDir().mkpath(profond);
    ecran->MenuDéfinir->trigger();
    ClicRond(4);
    {
        Repondeur r;
        // A parametrisation's path is stored in saved games and restored from them, so a name that
        // cannot be stored there is refused when the parametrisation is saved, not later when a
        // game needs it.
        Nommer(r, QStringLiteral("Zürich日本"));
        r.Boite();
        r.Etape([profond](QWidget* d) {
            Selection s(d);
            ASSERT_TRUE(s.Ouvrir(profond));
            s.nom->setText(QStringLiteral("a"));
            CliquerPlusTard(s.ok);
        });
        r.Boite();
        Annuler(r);
        ecran->BTN[1]->click();
        r.Verifier();
        ASSERT_EQ(r.Textes.size(), 2);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(r.Textes[k], Textes[3]) << k;
            EXPECT_EQ(r.Titres[k], Textes[4]) << k;
        }
        EXPECT_EQ(FichierParametrage, avant);
        // The filter on "Z" would also catch a file written under an altered form of the refused
        // name.
        EXPECT_TRUE(QDir(dossier)
                        .entryList({QStringLiteral("*.SCS")}, QDir::Files)
                        .filter(QStringLiteral("Z"))
                        .isEmpty());
        EXPECT_TRUE(QDir(profond).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(EtapeEnCours, Mode::Definition);
    }

    // A saved game's own name is stored nowhere: any letter will do.
    ecran->BTN[2]->click();
    // The definition panel is left through its second button first, so that a game can be started.
    NouvellePartie("NiveauFacile", 5);
    ClicRond(Autre());
    Repondeur jeu;
    Nommer(jeu, QStringLiteral("Zürich日本"));
    ecran->FichierEnregistrer->trigger();
    jeu.Verifier();
    EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("/Zürich日本.CAS")));
}

TEST_F(Selections, UnParametrageInchangeGardeSesScores) {
    Ouvrir();
    FichierParametrage = NomParametrageTemporaire;
    NombreScores[3] = 1;
    MeilleursScores[3][1] = {QStringLiteral("C"), 700, 7};
    ecran->MenuDéfinir->trigger();
    ASSERT_TRUE(ecran->Bouton[17]->isChecked());
    const QString lancement = Valeur("fichier de lancement");
    {
        // Annuler keeps the panel.
        Repondeur r;
        // Cancelling the dialog returns to the panel with nothing saved; the same button then
        // opens the dialog again.
        Annuler(r);
        ecran->BTN[1]->click();
        r.Verifier();
        EXPECT_FALSE(DialogueValide);
        EXPECT_EQ(EtapeEnCours, Mode::Definition);
    }
    Repondeur r;
    Nommer(r, QStringLiteral("garde"));
    ecran->BTN[1]->click();
    r.Verifier();
    EXPECT_TRUE(DialogueValide);
    const QString garde = dossier + QStringLiteral("/garde.SCS");
    EXPECT_EQ(FichierParametrage, garde);
    // The 34 records of a parametrisation without scores plus one for the score at level 3, since
    // no setting was changed.
    EXPECT_EQ(Lire(garde).size(), 35 * 128);
    EXPECT_EQ(NombreScores[3], 1);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    // Bouton(18), hidden for the unsaved parametrisation, kept its tick.
    EXPECT_NE(Valeur("fichier de lancement"), lancement);
    EXPECT_EQ(Valeur("fichier de lancement"), garde);
}

TEST_F(Selections, UnParametrageQuiNePeutSEcrireResteEnPlace) {
    Ouvrir();
    const QString avant = FichierParametrage;
    ecran->MenuDéfinir->trigger();
    ClicRond(4);
    Repondeur r;
    r.Etape([](QWidget* d) {
        // Armed once the dialog is open, so the failure hits the write started by OK.
        Plateforme::SimulerPanneRemplacement(100);
        Selection s(d);
        s.nom->setText(QStringLiteral("rate"));
        CliquerPlusTard(s.ok);
    });
    r.Boite();
    // After the failure message the dialog is still open and needs its own answer.
    Annuler(r);
    ecran->BTN[1]->click();
    r.Verifier();
    EXPECT_TRUE(r.Textes.value(0).startsWith(Textes[134]));
    EXPECT_EQ(FichierParametrage, avant);
    // The exclusion clicked in the panel takes effect once the file is written: after the failure
    // canton 4 is not excluded, while the successful save above does exclude it.
    EXPECT_FALSE(DonneesPays[4].Exclu);
    EXPECT_FALSE(QFileInfo::exists(dossier + QStringLiteral("/rate.SCS")));
    EXPECT_EQ(EtapeEnCours, Mode::Definition);
}

TEST_F(Selections, UnLecteurIllisibleLaisseLesListes) {
    Ouvrir();
    Ecrire(dossier + QStringLiteral("/vieille.CAS"), "x");
    Repondeur r;
    // The fixture is captured to read its folder; the step runs during the trigger below, while
    // the fixture is still alive.
    r.Etape([this](QWidget* d) {
        Selection s(d);
        const QString lecteur = s.lecteurs->Drive();
        EXPECT_EQ(s.dossiers->Path(), dossier);
        // The path has no readable folder behind it. The drive list must fall back to its previous
        // drive by itself, with the folder and file lists unchanged and no message box, as none is
        // queued.
        s.lecteurs->SetDrive(QStringLiteral("/media/sans-support-vorlia"));
        EXPECT_EQ(s.lecteurs->Drive(), lecteur);
        EXPECT_EQ(s.dossiers->Path(), dossier);
        EXPECT_EQ(s.Fichiers(), QStringList{QStringLiteral("vieille.CAS")});
        CliquerPlusTard(s.annuler);
    });
    ecran->FichierLire->trigger();
    r.Verifier();
    EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("/vieille.CAS")));
}
