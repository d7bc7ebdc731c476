/*
 * Drives the folder dialog in its two uses, choosing the folder of the sheets and choosing the
 * save folder, the latter also when LectureReglages opens it at start-up. ContexteDialogue selects
 * the use before AffichageParametrageRepertoires is called. Each test first queues its answers in
 * a Repondeur, in the order in which dialogs and message boxes will appear, then makes the call
 * and lets Verifier confirm them. The outcome is read from the globals, from the registry, from
 * the current folder and from the disk.
 */
#include "engine/Communs.h"
#include "engine/Textes.h"
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "platform/Ecran.h"
#include "platform/Horloge.h"
#include "platform/Listes.h"
#include "platform/TableChaines.h"
#include "storage/Registre.h"
#include "storage/Reglages.h"
#include "storage/SonsSysteme.h"
#include "tests/Outils.h"
#include "tests/test_ecran_outils.h"
#include "tests/test_partie_outils.h"
#include "windows/ParametrageRepertoires.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// The dialog's object name, by which a step makes sure it was handed this dialog and not a message
// box.
const QString Nom = QStringLiteral("ParamétrageRépertoires");

// Found as a QListWidget and then cast without a check, so it may only be given the folder dialog,
// whose list of that name is a ListeDossiers.
Plateforme::ListeDossiers* Liste(QWidget* d) {
    return static_cast<Plateforme::ListeDossiers*>(Controle<QListWidget>(d, "Répertoire"));
}

// Keeps the order and number of the lines, so comparing with an exact list also proves that no
// other file is shown.
QStringList FichiersListes(QWidget* d) {
    QStringList noms;
    auto* l = Controle<QListWidget>(d, "Fichier");
    for (int k = 0; k < l->count(); ++k) noms << l->item(k)->text();
    return noms;
}

// Opens a folder as the player does, line by line from the root.
void OuvrirDossier(QWidget* d, const QString& cible) {
    Plateforme::ListeDossiers* l = Liste(d);
    auto activer = [l](const QString& chemin) {
        for (int k = 0; k < l->count(); ++k)
            if (l->List(k) == chemin) {
                // Activation refills the list, so the search returns at once instead of going on
                // over changed items.
                emit l->itemActivated(l->item(k));
                return true;
            }
        return false;
    };
    ASSERT_TRUE(activer(QStringLiteral("/")));
    QString courant = QStringLiteral("/");
    for (const QString& partie : QDir::cleanPath(cible).split(u'/', Qt::SkipEmptyParts)) {
        // Cleaning removes the double slash that the root produces: / and a give //a, then /a.
        courant = QDir::cleanPath(courant + u'/' + partie);
        ASSERT_TRUE(activer(courant)) << courant.toStdString();
    }
    ASSERT_EQ(l->Path(), QDir::cleanPath(cible));
}

// Command1 has to be clicked first, as it brings up the hidden sub-folder box. The name is only
// typed here; Enter or OK creates the folder.
void Taper(QWidget* d, const QString& nom) {
    Controle<QPushButton>(d, "Command1")->click();
    auto* sous = Controle<QLineEdit>(d, "SousRépertoire");
    EXPECT_TRUE(Plateforme::Visible(sous));
    sous->setText(nom);
}

void Ok(QWidget* d) {
    Controle<QPushButton>(d, "BoutonOK")->click();
}
// OK when it will open a message box over the dialog.
void OkPlusTard(QWidget* d) {
    // The click waits for the event loop, so the running step ends before the message box opens
    // and the next queued answer can deal with it. With d as context, the timer is dropped if the
    // dialog is destroyed first.
    QTimer::singleShot(0, d, [d] { Ok(d); });
}

// Starts each test with a new registry, a temporary folder as both stored folders, and the dialog
// in its sheet folder use. Tests of the save folder or of start-up change this themselves.
class Repertoires : public ::testing::Test {
  protected:
    void SetUp() override {
        NouveauRegistre();
        CreationCleRegistre(CleProduit);
        TestPartie::EtatInitial();
        // The current folder belongs to the whole process and some tests move it, so it is noted
        // here and put back in TearDown.
        courant = QDir::currentPath();
        base = DossierTemporaire(QStringLiteral("repertoires"));
        RepertoireInformation = base;
        RepertoireSauvegarde = base;
        // These paths lie outside base, so a value the dialog leaves alone can be told from one it
        // writes.
        FichierParametrage = QStringLiteral("/ailleurs/autre.SCS");
        CheminFichierInfo[1] = QStringLiteral("/ancien/VORLIA.INF");
        CheminFichierInfo[2] = QStringLiteral("/ancien/VORLENZ.INF");
        ContexteDialogue = Contexte::DossierInformation;
        Plateforme::SimulerEcran(EcranDeTest(1024, 768, 738));
    }
    void TearDown() override {
        QDir::setCurrent(courant);
        Plateforme::SimulerEcran(std::nullopt);
    }
    // Holds for a dialog that was left without storing: memory keeps the values from SetUp, and
    // the registry values are still absent rather than empty.
    void RienDEnregistre() {
        EXPECT_EQ(RepertoireInformation, base);
        EXPECT_EQ(RepertoireSauvegarde, base);
        EXPECT_EQ(FichierParametrage, QStringLiteral("/ailleurs/autre.SCS"));
        EXPECT_EQ(CheminFichierInfo[1], QStringLiteral("/ancien/VORLIA.INF"));
        for (const char* v : {"répertoire", "répertoire information", "fichier de lancement"})
            EXPECT_EQ(ValeurRegistre(CleProduit, QString::fromUtf8(v)), QStringLiteral("<absente>"))
                << v;
    }
    // The global, the registry and the French file path must agree. Index 2 must keep its old
    // path, so this suits only tests that run in French.
    void DossierInformationEst(const QString& dossier) {
        EXPECT_EQ(RepertoireInformation, dossier);
        EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("répertoire information")), dossier);
        EXPECT_EQ(CheminFichierInfo[1], CheminComplet(dossier, QStringLiteral("VORLIA.INF")));
        EXPECT_EQ(CheminFichierInfo[2], QStringLiteral("/ancien/VORLENZ.INF"));
    }
    QString courant;
    QString base;
};

} // namespace

TEST_F(Repertoires, LeDossierDesFichesALOuverture) {
    TestPartie::Ecrire(base + QStringLiteral("/VORLIA.INF"), "x");
    // A file of the other kind, which the list must leave out in this use.
    TestPartie::Ecrire(base + QStringLiteral("/VORLIA.SCS"), "x");
    // Cleared so that the values checked at the end can only come from the dialog's own measuring.
    LargeurEcran = 0;
    Repondeur r;
    r.Etape([this](QWidget* d) {
        ASSERT_EQ(d->objectName(), Nom);
        EXPECT_EQ(d->windowTitle(), Textes[145]);
        EXPECT_EQ(Controle<QLabel>(d, "Entête")->text(), Textes[144]);
        EXPECT_EQ(Liste(d)->Path(), base);
        EXPECT_EQ(Controle<QLineEdit>(d, "NomFichier")->text(), base + u'/');
        EXPECT_EQ(FichiersListes(d), QStringList{QStringLiteral("VORLIA.INF")});
        EXPECT_FALSE(Plateforme::Visible(Controle<QLineEdit>(d, "SousRépertoire")));
        EXPECT_EQ(Controle<QPushButton>(d, "Command1")->toolTip(),
                  QStringLiteral("Création d'un sous répertoire"));
        EXPECT_EQ(Controle<QPushButton>(d, "BoutonOK")->text(), QStringLiteral("OK"));
        EXPECT_EQ(Plateforme::Aide::Contexte(Liste(d)), 180);
        // Measured by the dialog itself and centred on that screen.
        EXPECT_EQ(d->size(), QSize(284, 345));
        // (768 - 345) / 2 is 211 in whole pixels, so 3165 twips; across, (1024 - 284) / 2 = 370
        // gives 5550.
        EXPECT_EQ(Plateforme::FenetreTop(d), (768 - 345) / 2 * 15);
        EXPECT_EQ(Plateforme::FenetreLeft(d), (1024 - 284) / 2 * 15);
        EXPECT_TRUE(TestPartie::FermetureSysteme(d));
    });
    AffichageParametrageRepertoires();
    r.Verifier();
    EXPECT_EQ(LargeurEcran, 1024);
    EXPECT_EQ(HauteurEcran, 768);
    RienDEnregistre();
}

// Half the difference rounded down, also on a screen smaller than the
// dialog (284 x 345 pixels): an odd difference puts it one more pixel up or
// left.
TEST_F(Repertoires, CentreSurLEcranArrondiVersLeBas) {
    struct Cas {
        int largeur, hauteur;
        int left, top; // twips
    };
    // Written out as literals because integer division would round the negative halves towards
    // zero. On a width of 283 the difference is -1, and its half, -0.5, becomes -1 pixel or -15
    // twips. On a height of 200 it is -145, and -72.5 becomes -73 pixels or -1095 twips.
    for (const Cas& c : {Cas{283, 344, -15, -15}, Cas{200, 200, -630, -1095},
                         Cas{282, 343, -15, -15}, Cas{284, 345, 0, 0}, Cas{285, 346, 0, 0},
                         Cas{1024, 768, 5550, 3165}, Cas{1920, 1200, 12270, 6405}}) {
        SCOPED_TRACE(testing::Message() << c.largeur << 'x' << c.hauteur);
        Plateforme::SimulerEcran(EcranDeTest(c.largeur, c.hauteur, c.hauteur));
        Repondeur r;
        r.Etape([&c](QWidget* d) {
            ASSERT_EQ(d->size(), QSize(284, 345));
            EXPECT_EQ(Plateforme::FenetreLeft(d), c.left);
            EXPECT_EQ(Plateforme::FenetreTop(d), c.top);
            EXPECT_TRUE(TestPartie::FermetureSysteme(d));
        });
        AffichageParametrageRepertoires();
        r.Verifier();
        EXPECT_EQ(LargeurEcran, c.largeur);
        EXPECT_EQ(HauteurEcran, c.hauteur);
    }
}

TEST_F(Repertoires, OkSansEntreeCreeEntreEtEnregistreLeNouveauDossier) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        // Enter is never pressed: OK alone has to create the folder, go into it and store it.
        Taper(d, QStringLiteral("Nouvelles fiches"));
        Ok(d);
    });
    AffichageParametrageRepertoires();
    r.Verifier();
    const QString neuf = base + QStringLiteral("/Nouvelles fiches");
    EXPECT_TRUE(QFileInfo(neuf).isDir());
    DossierInformationEst(neuf);
    // The save folder is not this dialog's business in this use.
    EXPECT_EQ(RepertoireSauvegarde, base);
    EXPECT_EQ(FichierParametrage, QStringLiteral("/ailleurs/autre.SCS"));
    // Choosing the sheet folder does not move the process's current folder, unlike choosing the
    // save folder.
    EXPECT_EQ(QDir::currentPath(), courant);
}

TEST_F(Repertoires, EntreeCreeEtEntreLaCaseDeFermetureNEnregistreRien) {
    Repondeur r;
    r.Etape([this](QWidget* d) {
        Taper(d, QStringLiteral("sous"));
        auto* sous = Controle<QLineEdit>(d, "SousRépertoire");
        // Enter belongs to the box here. It creates the folder and opens it, but must not also act
        // as OK, so the dialog is still visible below.
        QTest::keyClick(sous, Qt::Key_Return);
        EXPECT_EQ(Liste(d)->Path(), base + QStringLiteral("/sous"));
        EXPECT_EQ(Controle<QLineEdit>(d, "NomFichier")->text(), base + QStringLiteral("/sous/"));
        EXPECT_EQ(sous->text(), QString());
        EXPECT_FALSE(Plateforme::Visible(sous));
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(TestPartie::FermetureSysteme(d));
    });
    AffichageParametrageRepertoires();
    r.Verifier();
    // The folder made by Enter stays on the disk although the close box stores nothing.
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/sous")).isDir());
    RienDEnregistre();
}

// The dialog has no cancel button: Escape, in the sub-folder box as
// anywhere else, closes nothing and stores nothing.
TEST_F(Repertoires, EchapNeFermeRien) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        Taper(d, QStringLiteral("sous"));
        auto* sous = Controle<QLineEdit>(d, "SousRépertoire");
        QTest::keyClick(sous, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        // The typed name survives Escape, and the missing folder checked at the end shows that
        // Escape did not create it either.
        EXPECT_EQ(sous->text(), QStringLiteral("sous"));
        EchapLaisseOuverte(d, {"Répertoire", "Lecteur", "BoutonOK", "Command1"});
        EXPECT_TRUE(TestPartie::FermetureSysteme(d));
    });
    AffichageParametrageRepertoires();
    r.Verifier();
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/sous")));
    RienDEnregistre();
}

TEST_F(Repertoires, UnSousDossierExistantDonneLeTexte125EtLeParentEstEnregistre) {
    ASSERT_TRUE(QDir().mkdir(base + QStringLiteral("/deja")));
    Repondeur r;
    r.Etape([](QWidget* d) {
        Taper(d, QStringLiteral("deja"));
        // Delayed because the existing name brings up a message box, which the Boite queued next
        // answers.
        OkPlusTard(d);
    });
    r.Boite();
    AffichageParametrageRepertoires();
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[125]});
    EXPECT_EQ(r.Titres, QStringList{Textes[46]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    // After the message, OK still completes with the folder that was shown, the parent, and does
    // not enter the existing one.
    DossierInformationEst(base);
}

TEST_F(Repertoires, UnNomQuiNeFaitPasUnSousDossierDonneLeTexte120) {
    TestPartie::Ecrire(base + QStringLiteral("/fichier.txt"), "x");
    const QString parent = QFileInfo(base).absolutePath();
    // Hidden entries are included, so whatever a name such as ../evade might create beside base
    // would show up in the comparison.
    const QStringList avant =
        QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // An existing file, a nested path, the two dot entries, a way out of the folder, an absolute
    // path and a name with a null character in it: none names a direct sub-folder.
    for (const QString& nom :
         {QStringLiteral("fichier.txt"), QStringLiteral("a/b"), QStringLiteral(".."),
          QStringLiteral("."), QStringLiteral("../evade"), QStringLiteral("/tmp"),
          QString(QStringLiteral("x") + QChar(u'\0') + QStringLiteral("y"))}) {
        SCOPED_TRACE(nom.toStdString());
        RepertoireInformation = QStringLiteral("/ancien");
        Repondeur r;
        r.Etape([nom](QWidget* d) {
            Taper(d, nom);
            OkPlusTard(d);
        });
        r.Boite();
        // Set again for each name, because the OK of the previous pass completed the dialog and
        // stored a folder.
        ContexteDialogue = Contexte::DossierInformation;
        RepertoireInformation = base;
        AffichageParametrageRepertoires();
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[120]});
        EXPECT_EQ(r.Titres, QStringList{Textes[46]});
        // OK goes on with the folder shown.
        EXPECT_EQ(RepertoireInformation, base);
    }
    // Nothing but the file written at the start may be in base, so no name was created even in
    // part or in a shortened form.
    EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("fichier.txt")});
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              avant);
}

TEST_F(Repertoires, UnDossierEnLectureSeuleEstRefuseEtLeDialogueResteOuvert) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        // On Linux no ordinary file can be created directly in /proc, even by root, so the refusal
        // does not depend on the user running the test.
        OuvrirDossier(d, QStringLiteral("/proc"));
        OkPlusTard(d);
    });
    r.Boite();
    // The same dialog comes back after the message, with nothing stored yet, and a second choice
    // can still succeed.
    r.Etape([this](QWidget* d) {
        EXPECT_EQ(d->objectName(), Nom);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(RepertoireInformation, base);
        EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("répertoire information")),
                  QStringLiteral("<absente>"));
        OuvrirDossier(d, base + QStringLiteral("/.."));
        // Clicked directly this time, since a writable folder opens no message box.
        Ok(d);
    });
    AffichageParametrageRepertoires();
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[119]});
    EXPECT_EQ(r.Titres, QStringList{Textes[46]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    DossierInformationEst(QFileInfo(base).absolutePath());
}

TEST_F(Repertoires, LaRacineEstEnregistreeAvecSonSeparateur) {
    QString sonde = QStringLiteral("/");
    // Depends on the user running the test, so it is measured first and decides which answers are
    // queued.
    const bool racineInscriptible = EcriturePossible(sonde);
    Repondeur r;
    r.Etape([racineInscriptible](QWidget* d) {
        OuvrirDossier(d, QStringLiteral("/"));
        EXPECT_EQ(Controle<QLineEdit>(d, "NomFichier")->text(), QStringLiteral("/"));
        if (racineInscriptible)
            Ok(d);
        else
            OkPlusTard(d);
    });
    // Where the root is refused, the message is answered and the dialog then left by its close
    // box, as it stays open.
    if (!racineInscriptible) r.Boite().Etape([](QWidget* d) { TestPartie::FermetureSysteme(d); });
    AffichageParametrageRepertoires();
    r.Verifier();
    // Placed after Verifier, so the refusal has been played through even when the rest is skipped.
    if (!racineInscriptible) GTEST_SKIP() << "the root cannot be written here";
    DossierInformationEst(QStringLiteral("/"));
    // The root already ends in a separator, so joining must not give //VORLIA.INF.
    EXPECT_EQ(CheminFichierInfo[1], QStringLiteral("/VORLIA.INF"));
}

TEST_F(Repertoires, LeDossierDeSauvegardeDevientCourantAvecLeParametrageParDefaut) {
    const QString sauve = base + QStringLiteral("/sauve");
    ASSERT_TRUE(QDir().mkdir(sauve));
    TestPartie::Ecrire(sauve + QStringLiteral("/mien.SCS"), "x");
    TestPartie::Ecrire(sauve + QStringLiteral("/VORLIA.INF"), "x");
    // This use opens on the current folder, so it is moved to a known place with the sub-folder
    // beneath it.
    ASSERT_TRUE(QDir::setCurrent(base));
    ContexteDialogue = Contexte::DossierSauvegarde;
    // Differs from the current folder, so opening the list on the wrong one of the two would be
    // noticed.
    RepertoireInformation = QStringLiteral("/proc");
    Repondeur r;
    r.Etape([this, sauve](QWidget* d) {
        EXPECT_EQ(Controle<QLabel>(d, "Entête")->text(), Textes[143]);
        // The current folder, not the sheet folder.
        EXPECT_EQ(Liste(d)->Path(), base);
        OuvrirDossier(d, sauve);
        EXPECT_EQ(FichiersListes(d), QStringList{QStringLiteral("mien.SCS")});
        Ok(d);
    });
    AffichageParametrageRepertoires();
    r.Verifier();
    EXPECT_EQ(RepertoireSauvegarde, sauve);
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("répertoire")), sauve);
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("fichier de lancement")),
              sauve + QStringLiteral("/VORLIA.SCS"));
    // The registry holds the full path while memory holds the bare name. That name resolves
    // because the chosen folder has become the current one, as the next check shows.
    EXPECT_EQ(FichierParametrage, QStringLiteral("VORLIA.SCS"));
    EXPECT_EQ(QDir::currentPath(), sauve);
    EXPECT_EQ(RepertoireInformation, QStringLiteral("/proc"));
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("répertoire information")),
              QStringLiteral("<absente>"));
    EXPECT_EQ(CheminFichierInfo[1], QStringLiteral("/ancien/VORLIA.INF"));
}

TEST_F(Repertoires, SeuleLaLangueCouranteChangeDeDossier) {
    Langue = 2;
    ChargementTextes();
    // Written again after the texts are loaded, so that both paths start from known values
    // whatever the loading did to them.
    CheminFichierInfo[1] = QStringLiteral("/ancien/VORLIA.INF");
    CheminFichierInfo[2] = QStringLiteral("/ancien/VORLENZ.INF");
    Repondeur r;
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), Textes[145]);
        Ok(d);
    });
    AffichageParametrageRepertoires();
    r.Verifier();
    // Only the entry at index Langue follows the chosen folder.
    EXPECT_EQ(CheminFichierInfo[2], base + QStringLiteral("/VORLENZ.INF"));
    EXPECT_EQ(CheminFichierInfo[1], QStringLiteral("/ancien/VORLIA.INF"));
    // Back in French, the sheets are still read from the former folder
    // until the next start.
    Langue = 1;
    ChargementTextes();
    EXPECT_EQ(CheminFichierInfo[1], QStringLiteral("/ancien/VORLIA.INF"));
    EXPECT_EQ(CheminFichierInfo[2], base + QStringLiteral("/VORLENZ.INF"));
}

TEST_F(Repertoires, UnDossierDeFichesIlisibleLaisseLaListeSurLeDossierCourant) {
    RepertoireInformation = base + QStringLiteral("/absent");
    Repondeur r;
    r.Etape([](QWidget* d) {
        // The folder does not exist, so the list falls back to the process's current folder
        // instead of showing an empty or wrong path.
        EXPECT_EQ(Liste(d)->Path(), QDir::currentPath());
        TestPartie::FermetureSysteme(d);
    });
    AffichageParametrageRepertoires();
    r.Verifier();
}

TEST_F(Repertoires, UnLecteurMontreSonDossierUnLecteurSansSupportLaisseLesListes) {
    const QString volume = base + QStringLiteral("/volume");
    ASSERT_TRUE(QDir().mkdir(volume));
    TestPartie::Ecrire(volume + QStringLiteral("/VORLENZ.INF"), "x");
    Repondeur r;
    r.Etape([volume](QWidget* d) {
        auto* lecteurs = static_cast<Plateforme::ListeLecteurs*>(Controle<QComboBox>(d, "Lecteur"));
        // A volume the current folder does not lie on opens at its root.
        lecteurs->SetDrive(volume);
        EXPECT_EQ(Liste(d)->Path(), volume);
        EXPECT_EQ(Controle<QLineEdit>(d, "NomFichier")->text(), volume + u'/');
        EXPECT_EQ(FichiersListes(d), QStringList{QStringLiteral("VORLENZ.INF")});
        // No such folder exists. Everything shown stays on the former volume, and the drive list
        // itself goes back to it, so the OK below stores volume.
        lecteurs->SetDrive(QStringLiteral("/media/sans-support-vorlia"));
        EXPECT_EQ(Liste(d)->Path(), volume);
        EXPECT_EQ(Controle<QLineEdit>(d, "NomFichier")->text(), volume + u'/');
        EXPECT_EQ(lecteurs->Drive(), volume);
        Ok(d);
    });
    AffichageParametrageRepertoires();
    r.Verifier();
    DossierInformationEst(volume);
}

TEST_F(Repertoires, LaCaseDuSousDossierDisparaitQuandEllePerdLeFocus) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        d->activateWindow();
        // Qt delivers focus changes only within the active window, so the dialog is made active
        // before the focus is moved.
        QApplication::setActiveWindow(d);
        Taper(d, QStringLiteral("en attente"));
        auto* sous = Controle<QLineEdit>(d, "SousRépertoire");
        sous->setFocus(Qt::OtherFocusReason);
        Liste(d)->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(Plateforme::Visible(sous));
        // Losing the focus hides the box without clearing what was typed.
        EXPECT_EQ(sous->text(), QStringLiteral("en attente"));
        TestPartie::FermetureSysteme(d);
    });
    AffichageParametrageRepertoires();
    r.Verifier();
}

// At start-up a save folder that cannot be written is replaced through the
// dialog before anything is stored there.
TEST_F(Repertoires, ADemarrageUnDossierDeSauvegardeNonInscriptible) {
    // Replaces the registry prepared in SetUp by one that looks like the trace of an earlier run,
    // with a save folder that cannot exist.
    NouveauRegistre();
    // The clock is set one day after the date stored below, so the run does not depend on the real
    // day.
    Plateforme::FixerHorloge(QDateTime(QDate(2026, 12, 19), QTime(10, 0, 0)));
    EcrireRegistre(CleProduit, QStringLiteral("version"), Plateforme::Chaine(1000));
    EcrireRegistre(CleProduit, QStringLiteral("langue"), QStringLiteral("1"));
    EcrireRegistre(CleProduit, QStringLiteral("répertoire"), QStringLiteral("/proc/absent"));
    EcrireRegistre(CleProduit, QStringLiteral("fichier de lancement"),
                   QStringLiteral("/proc/absent/VORLIA.SCS"));
    EcrireRegistre(CleProduit, QStringLiteral("répertoire information"), base);
    EcrireRegistre(CleFamille, QStringLiteral("date"), QStringLiteral("18/12/2026"));
    RepertoireSauvegarde.clear();
    Repondeur r;
    // The warning comes first and the dialog second; the answers must be queued in that order.
    r.Boite();
    r.Etape([this](QWidget* d) {
        ASSERT_EQ(d->objectName(), Nom);
        EXPECT_EQ(Controle<QLabel>(d, "Entête")->text(), Textes[143]);
        OuvrirDossier(d, base);
        Ok(d);
    });
    LectureReglages();
    r.Verifier();
    // Called after each LectureReglages in these tests, so that what start-up did to the system
    // sounds does not outlast the test.
    RestaurationSonsSysteme();
    Plateforme::FixerHorloge(std::nullopt);
    EXPECT_EQ(r.Textes, QStringList{Textes[122]});
    EXPECT_EQ(r.Titres, QStringList{Textes[118]});
    EXPECT_EQ(RepertoireSauvegarde, base);
    EXPECT_EQ(QDir::currentPath(), base);
    // Here the global holds the full path, whereas a first run with an empty registry leaves the
    // bare file name in it.
    EXPECT_EQ(FichierParametrage, base + QStringLiteral("/VORLIA.SCS"));
}

TEST_F(Repertoires, AuPremierLancementUnDossierDeLApplicationNonInscriptible) {
    NouveauRegistre();
    // With an empty registry the application's folder is the candidate for the saves, and under
    // /proc it cannot be written.
    CheminApplication = QStringLiteral("/proc/vorlia");
    Repondeur r;
    r.Boite();
    r.Etape([this](QWidget* d) {
        ASSERT_EQ(d->objectName(), Nom);
        OuvrirDossier(d, base);
        Ok(d);
    });
    r.Boite(); // the newer-versions notice of every first run
    LectureReglages();
    r.Verifier();
    RestaurationSonsSysteme();
    // Only the first message is compared, as the notice that closes a first run is recorded after
    // it.
    EXPECT_EQ(r.Textes.value(0), Textes[122]);
    EXPECT_EQ(RepertoireSauvegarde, base);
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("répertoire")), base);
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("fichier de lancement")),
              base + QStringLiteral("/VORLIA.SCS"));
    EXPECT_EQ(FichierParametrage, QStringLiteral("VORLIA.SCS"));
}

// Left with its close box at start-up, the dialog stores nothing and the
// start-up goes on with the folders it had.
TEST_F(Repertoires, ADemarrageLaCaseDeFermetureLaisseLesDossiersQuOnAvait) {
    NouveauRegistre();
    CheminApplication = QStringLiteral("/proc/vorlia");
    // Emptied because SetUp filled them: the test has to show that start-up goes on with no save
    // folder at all when none is chosen.
    RepertoireSauvegarde.clear();
    FichierParametrage.clear();
    Repondeur r;
    r.Boite();
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), Nom);
        EXPECT_TRUE(TestPartie::FermetureSysteme(d));
    });
    r.Boite(); // the newer-versions notice of every first run
    LectureReglages();
    r.Verifier();
    RestaurationSonsSysteme();
    EXPECT_EQ(r.Textes.value(0), Textes[122]);
    EXPECT_EQ(RepertoireSauvegarde, QString());
    EXPECT_EQ(FichierParametrage, QString());
    // With no folder accepted, the current one must not move either.
    EXPECT_EQ(QDir::currentPath(), courant);
    for (const char* v : {"répertoire", "fichier de lancement"})
        EXPECT_EQ(ValeurRegistre(CleProduit, QString::fromUtf8(v)), QStringLiteral("<absente>"))
            << v;
    // The sheet folder is the application folder's, as at every first run.
    EXPECT_EQ(RepertoireInformation, QStringLiteral("/proc/vorlia/"));
}

// The heading is read whole in both languages and both uses.
TEST_F(Repertoires, LEnteteTientDansSaPlaceDansLesDeuxLanguesEtLesDeuxUsages) {
    for (std::int16_t langue : {std::int16_t{1}, std::int16_t{2}}) {
        Langue = langue;
        ChargementTextes();
        // The two uses have different headings, so each language is measured with both.
        for (std::int16_t contexte : {Contexte::DossierSauvegarde, Contexte::DossierInformation}) {
            ContexteDialogue = contexte;
            Repondeur r;
            r.Etape([&](QWidget* d) {
                auto* l = Controle<QLabel>(d, "Entête");
                // Lays the text out as wrapped, centred lines. The rectangle returned grows beyond
                // the one passed in when the text needs more room, so containment means that no
                // line is cut.
                const QRect texte = l->fontMetrics().boundingRect(
                    l->contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, l->text());
                EXPECT_TRUE(l->contentsRect().contains(texte))
                    << langue << " " << contexte << ": " << l->text().toStdString();
                EXPECT_TRUE(TestPartie::FermetureSysteme(d));
            });
            AffichageParametrageRepertoires();
            r.Verifier();
        }
    }
}
