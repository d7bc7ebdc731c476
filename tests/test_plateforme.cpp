/*
 * Exercises the platform layer: fixed-length record files, Windows-1252 conversion, the help
 * viewer, window geometry and frames, and the folder, file and drive lists. The first record test
 * compares the bytes on disk with literals as well as reading them back, so a mistake shared by
 * writer and reader still shows. The geometry tests act on real widgets and compare pixel sizes
 * with functions that work in twips, 15 to a pixel. The window collection and the help windows
 * outlive a single test, so the tests that add to them clear them again before ending.
 */
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "platform/Listes.h"
#include "tests/Outils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace Plateforme;

// Each record takes its full 128 bytes whatever was put in it, so two records make a file of 256
// bytes. Records are numbered from 1, and asking for one past the last gives an empty result.
TEST(FichiersEnregistrements, EcritureEtRelecture) {
    const QString chemin = DossierTemporaire(QStringLiteral("rec")) + QStringLiteral("/a.bin");
    {
        FichierEnregistrements f(chemin, 128, FichierEnregistrements::Mode::Remplacement);
        ASSERT_TRUE(f.Ouvert());
        EXPECT_TRUE(f.Ecrire(Enregistrement().Texte(QStringLiteral("Écu"))));
        EXPECT_TRUE(f.Ecrire(Enregistrement().Entier(-2).Long(-999999).Booleen(true)));
        EXPECT_TRUE(f.Fermer());
    }
    QFile brut(chemin);
    ASSERT_TRUE(brut.open(QIODevice::ReadOnly));
    const QByteArray b = brut.readAll();
    ASSERT_EQ(b.size(), 256);
    // A text is a 16-bit length, low byte first, then one Windows-1252 byte per character: 3 gives
    // 03 00 and É gives C9. The literal is split because the c of "cu" would be read as another
    // hex digit, and the size is passed because the zero byte would otherwise end the string.
    EXPECT_EQ(b.left(5), QByteArray("\x03\x00\xC9"
                                    "cu",
                                    5));
    // The second record starts at 128. As a 16-bit integer -2 is FE FF, and as a 32-bit one
    // -999999 is FFF0BDC1, stored low byte first.
    EXPECT_EQ(b.mid(128, 6), QByteArray("\xFE\xFF\xC1\xBD\xF0\xFF", 6));
    // The boolean follows at 128 + 2 + 4 = 134. True is a 16-bit -1, hence two FF bytes, and the
    // zero after it is the record's filling.
    EXPECT_EQ(b.mid(134, 3), QByteArray("\xFF\xFF\x00", 3));
    FichierEnregistrements f(chemin, 128, FichierEnregistrements::Mode::Lecture);
    ASSERT_EQ(f.NombreEnregistrements(), 2);
    auto r1 = f.Lire(1);
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->Texte(), QStringLiteral("Écu"));
    auto r2 = f.Lire(2);
    EXPECT_EQ(r2->Entier(), -2);
    EXPECT_EQ(r2->Long(), -999999);
    EXPECT_TRUE(r2->Booleen());
    EXPECT_FALSE(r2->Erreur());
    EXPECT_FALSE(f.Lire(3));
}

TEST(FichiersEnregistrements, UnTexteTropLongEstUneErreurDeLecture) {
    QByteArray rec(8, '\0');
    rec[0] = 100; // a length running past the record
    LecteurEnregistrement l(rec);
    EXPECT_EQ(l.Texte(), QString());
    EXPECT_TRUE(l.Erreur());
    // The length bytes give -1 if signed and 65535 if not, and neither fits the three bytes that
    // follow. Reading must fail without touching memory outside the record.
    LecteurEnregistrement negatif(QByteArray("\xFF\xFF"
                                             "abc",
                                             5));
    EXPECT_EQ(negatif.Texte(), QString());
    EXPECT_TRUE(negatif.Erreur());
    // One byte cannot hold a 32-bit integer. The value returned is 0, which a record may also
    // hold, so only Erreur tells the two apart.
    LecteurEnregistrement court(QByteArray("\x01", 1));
    EXPECT_EQ(court.Long(), 0);
    EXPECT_TRUE(court.Erreur());
}

TEST(FichiersEnregistrements, UnDernierEnregistrementTronqueEstPresent) {
    const QString chemin = DossierTemporaire(QStringLiteral("rec")) + QStringLiteral("/t.bin");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 130 bytes make one whole record and two bytes of a second. The count is rounded up to 2, and
    // a field that fits in the bytes present can still be read.
    f.write(QByteArray(128, '\0') + QByteArray("\x02\x00", 2));
    f.close();
    FichierEnregistrements r(chemin, 128, FichierEnregistrements::Mode::Lecture);
    EXPECT_EQ(r.NombreEnregistrements(), 2);
    auto l = r.Lire(2);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Entier(), 2);
}

TEST(FichiersEnregistrements, UnRemplacementInterrompuGardeLAncienFichier) {
    const QString chemin = DossierTemporaire(QStringLiteral("rec")) + QStringLiteral("/p.bin");
    {
        FichierEnregistrements f(chemin, 4, FichierEnregistrements::Mode::Remplacement);
        f.Ecrire(Enregistrement().Long(1));
        ASSERT_TRUE(f.Fermer());
    }
    // Set only once the first file is in place, so that there is an earlier content to keep.
    SimulerPanneRemplacement(2);
    {
        FichierEnregistrements f(chemin, 4, FichierEnregistrements::Mode::Remplacement);
        f.Ecrire(Enregistrement().Long(2));
        f.Ecrire(Enregistrement().Long(3));
        // The failure must reach the caller through Fermer. The file then still holds the four
        // bytes of the value 1, neither the new values nor a mixture of both.
        EXPECT_FALSE(f.Fermer());
    }
    QFile brut(chemin);
    ASSERT_TRUE(brut.open(QIODevice::ReadOnly));
    EXPECT_EQ(brut.readAll(), QByteArray("\x01\x00\x00\x00", 4));
}

// The euro sign at 80 and œ at 9C tell Windows-1252 from Latin-1, which has control characters at
// those codes. The accented letters are the same in both.
TEST(Ansi, Windows1252) {
    EXPECT_EQ(VersAnsi(QStringLiteral("déjà €")), QByteArray("d\xE9j\xE0 \x80"));
    EXPECT_EQ(DepuisAnsi(QByteArray("\xC4rger \x9C")), QStringLiteral("Ärger œ"));
}

TEST(Aide, LesDeuxFichiersOntTousLesSujets) {
    for (const char* nom : {"/VORLIA.HLP", "/VORLENZ.HLP"}) {
        const auto sujets =
            Aide::LireFichierAide(QStringLiteral(VORLIA_APP_DIR) + QLatin1String(nom));
        for (const int id : {10, 20, 65, 90, 160, 180}) {
            // Stops here when a topic is absent, before at() is called with an id the table does
            // not hold.
            ASSERT_TRUE(sujets.count(id)) << nom << " " << id;
            EXPECT_FALSE(sujets.at(id).Titre.isEmpty());
            EXPECT_GT(sujets.at(id).Corps.size(), 200);
        }
    }
}

// The field has no topic at first, so F1 falls back on the one of the dialog around it, 90. Once
// the field has its own, 20, that one wins.
TEST(Aide, F1OuvreLeSujetDeLaFenetre) {
    Aide::Installer();
    Aide::FixerFichier(QStringLiteral(VORLIA_APP_DIR) + QStringLiteral("/VORLIA.HLP"));
    QDialog d;
    Aide::FixerContexte(&d, 90);
    auto* champ = new QLineEdit(&d);
    d.show();
    champ->setFocus();
    QTest::keyClick(champ, Qt::Key_F1);
    EXPECT_EQ(Aide::SujetAffiche(), 90);
    Aide::FixerContexte(champ, 20);
    QTest::keyClick(champ, Qt::Key_F1);
    EXPECT_EQ(Aide::SujetAffiche(), 20);
    // The help window is a top-level window that would otherwise still be open in the tests that
    // follow.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Aide")) w->close();
}

// The help opened by F1 in a dialog that waits for its answer takes the
// player's clicks meanwhile and stays open once the dialog has closed.
TEST(Aide, LAideDUnDialogueModalLuiSurvitEtRepondPendantSonAttente) {
    Aide::Installer();
    Aide::FixerFichier(QStringLiteral(VORLIA_APP_DIR) + QStringLiteral("/VORLIA.HLP"));
    // Becomes null by itself if the window is destroyed, which lets the checks after the dialog's
    // end detect that without using a dangling pointer.
    QPointer<QWidget> aide;
    int sujetClique = 0;
    {
        QDialog d;
        Aide::FixerContexte(&d, 180);
        auto* champ = new QLineEdit(&d);
        Repondeur r;
        // Runs while d.exec() below is waiting, so the dialog and the field captured by reference
        // are still alive.
        r.Etape([&](QWidget* m) {
            ASSERT_EQ(m, &d);
            champ->setFocus();
            QTest::keyClick(champ, Qt::Key_F1);
            EXPECT_EQ(Aide::SujetAffiche(), 180);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("Aide") && w->isVisible()) aide = w;
            ASSERT_TRUE(aide);
            // Qt destroys child widgets with their parent, so a help window owned by the dialog
            // could not outlive it.
            EXPECT_EQ(aide->parentWidget(), nullptr);
            // A click on its first topic, through the window system.
            auto* sujets = aide->findChild<QListWidget*>();
            ASSERT_NE(sujets, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(aide));
            // Sent to the window rather than to the list widget, so that Qt applies its modal
            // blocking as it would to a real click. The item's rectangle is in viewport
            // coordinates and has to be mapped to the help window.
            QTest::mouseClick(
                aide->windowHandle(), Qt::LeftButton, {},
                sujets->viewport()->mapTo(aide, sujets->visualItemRect(sujets->item(0)).center()));
            sujetClique = Aide::SujetAffiche();
            d.reject();
        });
        d.exec();
        r.Verifier();
    }
    EXPECT_NE(sujetClique, 180) << "the help took no click while the dialog waited";
    ASSERT_TRUE(aide) << "the help closed with the dialog";
    EXPECT_TRUE(aide->isVisible());
    aide->close();
}

// Indexes start at 0 and the latest window of a name wins: with a at 0 and c at 2 under the same
// name, the answer is 2. A name not found also gives 0. The collection holds pointers to local
// widgets, so they are taken out before the widgets are destroyed.
TEST(Controles, CollectionDesFenetres) {
    QWidget a, b, c;
    a.setObjectName(QStringLiteral("EcranPrincipal"));
    b.setObjectName(QStringLiteral("Patience"));
    c.setObjectName(QStringLiteral("EcranPrincipal"));
    EnregistrerFenetre(&a);
    EnregistrerFenetre(&b);
    EXPECT_EQ(IndexFenetre(QStringLiteral("Patience")), 1);
    EnregistrerFenetre(&c);
    EXPECT_EQ(IndexFenetre(QStringLiteral("EcranPrincipal")), 2);
    EXPECT_EQ(IndexFenetre(QStringLiteral("Absente")), 0);
    RetirerFenetre(&a);
    RetirerFenetre(&b);
    RetirerFenetre(&c);
    EXPECT_TRUE(Fenetres().empty());
}

// On a 1024 by 768 screen a 300 by 200 window goes to (1024 - 300) / 2 = 362 and (768 - 200) / 2 =
// 284 pixels. Positions and sizes are read in twips, so a height of 4500 is 300 pixels.
TEST(Controles, TwipsEtCentrage) {
    QWidget f;
    f.resize(300, 200);
    f.show();
    CentrerFenetre(&f, 1024, 768);
    EXPECT_EQ(FenetreLeft(&f), 362 * 15);
    EXPECT_EQ(FenetreTop(&f), 284 * 15);
    SetFenetreHeight(&f, 4500);
    EXPECT_EQ(FenetreHeight(&f), 4500);
}

// The shared centring rounds half the difference down, below 0 too.
TEST(Controles, CentrageSurPetitEcran) {
    // For a height of 200 and a window of 303, half of -103 is -51.5, which must give -52. Plain
    // integer division would give -51, and 0 instead of -1 for a difference of -1.
    struct Cas {
        int largeur, hauteur;
        int left, top; // pixels
    };
    QWidget f;
    f.resize(312, 303);
    f.show();
    for (const Cas& c : {Cas{200, 200, -56, -52}, Cas{311, 302, -1, -1}, Cas{310, 301, -1, -1},
                         Cas{313, 304, 0, 0}, Cas{1024, 768, 356, 232}}) {
        SCOPED_TRACE(testing::Message() << c.largeur << 'x' << c.hauteur);
        CentrerFenetre(&f, c.largeur, c.hauteur);
        EXPECT_EQ(FenetreLeft(&f), c.left * 15);
        EXPECT_EQ(FenetreTop(&f), c.top * 15);
    }
}

TEST(Controles, CasesDuTitre) {
    struct Cas {
        Cadre cadre;
        bool fermeture, reduction;
    };
    for (const Cas& c :
         {Cas{Cadre::SansFermeture, false, false}, Cas{Cadre::AvecFermeture, true, false},
          Cas{Cadre::Principal, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.cadre));
        QDialog d;
        QWidget f(nullptr, Qt::Window);
        for (QWidget* w : {static_cast<QWidget*>(&d), &f}) {
            FixerCadre(w, c.cadre);
            const Qt::WindowFlags drapeaux = w->windowFlags();
            EXPECT_TRUE(drapeaux & Qt::WindowTitleHint);
            // With this hint Qt adds no title bar buttons of its own, so the ones set are the ones
            // shown.
            EXPECT_TRUE(drapeaux & Qt::CustomizeWindowHint);
            EXPECT_EQ(bool(drapeaux & Qt::WindowCloseButtonHint), c.fermeture);
            EXPECT_EQ(bool(drapeaux & Qt::WindowMinimizeButtonHint), c.reduction);
            EXPECT_FALSE(drapeaux & Qt::WindowMaximizeButtonHint);
            EXPECT_EQ(CadreDe(w), c.cadre);
        }
        if (c.cadre != Cadre::Principal) {
            // The window type is kept in the same flags as the hints, so setting the frame must
            // not turn a dialog into an ordinary window.
            EXPECT_EQ(d.windowType(), Qt::Dialog);
        }
        // A close asked by the program itself is never refused.
        QCloseEvent fermeture;
        // An event built in code is not spontaneous, unlike one from the window system. The answer
        // is false for the three frames, the one without a close box included.
        EXPECT_FALSE(FermetureRefusee(&d, &fermeture));
    }
    // A window given its flags elsewhere: a message box has a close box.
    QMessageBox boite;
    EXPECT_EQ(CadreDe(&boite), Cadre::AvecFermeture);
}

// The size of a window is its client area's: the menu bar comes on top, and
// a window fixed in size stays fixed at its new size.
TEST(Controles, TailleDeLaZoneClient) {
    QMainWindow m;
    m.menuBar()->addMenu(QStringLiteral("Fichier"));
    m.setCentralWidget(new QWidget(&m));
    m.setFixedSize(400, 300);
    m.show();
    // The menu bar's height depends on the width when its entries wrap. The size hint serves when
    // no such height is given.
    const int menu = m.menuBar()->heightForWidth(400) > 0 ? m.menuBar()->heightForWidth(400)
                                                          : m.menuBar()->sizeHint().height();
    ASSERT_GT(menu, 0);
    EXPECT_EQ(ScaleHeight(&m), 300 - menu);
    SetFenetreHeight(&m, 250 * 15);
    SetFenetreWidth(&m, 500 * 15);
    EXPECT_EQ(FenetreHeight(&m), 250 * 15);
    EXPECT_EQ(FenetreWidth(&m), 500 * 15);
    // The client height asked for is 250 and the menu bar is added to it, while the width is taken
    // as it is.
    EXPECT_EQ(m.size(), QSize(500, 250 + menu));
    EXPECT_EQ(m.minimumSize(), m.maximumSize());
    // The central widget gets its new size from the layout, which runs when pending events are
    // handled.
    QApplication::processEvents();
    EXPECT_EQ(m.centralWidget()->size(), QSize(500, 250));
    EXPECT_EQ(HautZoneClient(&m), m.geometry().y() + menu);

    QWidget libre;
    libre.resize(200, 100);
    SetFenetreHeight(&libre, 150 * 15);
    EXPECT_EQ(libre.size(), QSize(200, 150));
    // A window that could be resized before must stay so: setting its height must not fix its
    // size.
    EXPECT_NE(libre.minimumSize(), libre.maximumSize());
}

TEST(Listes, DossiersEtFichiers) {
    const QString racine = DossierTemporaire(QStringLiteral("listes"));
    QDir().mkpath(racine + QStringLiteral("/B"));
    QDir().mkpath(racine + QStringLiteral("/a"));
    for (const char* n : {"/x.SCS", "/y.scs", "/z.CAS"}) {
        QFile f(racine + QLatin1String(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ListeDossiers d;
    ASSERT_TRUE(d.SetPath(racine));
    const int k = d.ListIndexDossier();
    EXPECT_EQ(d.List(k), QDir::cleanPath(racine));
    // The open folder follows its parents, which start with / at index 0, and its subfolders come
    // after it. They are sorted without regard to case: by character code B would come before a.
    EXPECT_EQ(d.List(k + 1), QDir::cleanPath(racine) + QStringLiteral("/a"));
    EXPECT_EQ(d.List(k + 2), QDir::cleanPath(racine) + QStringLiteral("/B"));
    EXPECT_EQ(d.List(0), QStringLiteral("/"));
    EXPECT_FALSE(d.SetPath(racine + QStringLiteral("/absent")));
    // A refused path leaves the list on the folder it had.
    EXPECT_EQ(d.Path(), QDir::cleanPath(racine));
    ListeFichiers f;
    f.SetPattern(QStringLiteral("*.SCS"));
    f.SetPath(racine);
    // The pattern ignores case, so y.scs matches *.SCS and only z.CAS is left out.
    ASSERT_EQ(f.count(), 2);
    EXPECT_EQ(f.item(0)->text(), QStringLiteral("x.SCS"));
    EXPECT_EQ(f.item(1)->text(), QStringLiteral("y.scs"));
    EXPECT_EQ(f.FileName(), QString());
    ListeLecteurs l;
    EXPECT_EQ(l.Drive(), QStringLiteral("/"));
}

// A folder belongs to the longest drive root it lies under; a name that only
// begins like a root is not under it.
TEST(Listes, LecteurDuDossierEstLaPlusLongueRacine) {
    ListeLecteurs l;
    // Setting a second drive does not make the first unknown: the cases below need both roots, and
    // / as well.
    l.SetDrive(QStringLiteral("/media/cle"));
    l.SetDrive(QStringLiteral("/media/cle/part"));
    const struct {
        const char* dossier;
        const char* lecteur;
    } cas[] = {
        {"/", "/"},
        {"/home/joueur", "/"},
        {"/media/cle", "/media/cle"},
        {"/media/cle/parties", "/media/cle"},
        {"/media/cle/part", "/media/cle/part"},
        {"/media/cle/part/x", "/media/cle/part"},
        {"/media/clef", "/"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(l.LecteurDuDossier(QString::fromUtf8(c.dossier)), QString::fromUtf8(c.lecteur))
            << c.dossier;
}
