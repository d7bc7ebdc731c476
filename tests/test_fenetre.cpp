/*
 * Checks how windows built on Fenetre behave, over QDialog, QWidget and QMainWindow bases: their
 * size, their place in the collection of open windows, the help topic behind F1 and the ways they
 * may be closed. Two small subclasses override the closing hooks and count the calls, so a test
 * can tell a refused close from one that was not asked about. Windows enter the collection when
 * built or shown and leave it when closed or destroyed, and the tests look them up there by object
 * name.
 */
#include "platform/Aide.h"
#include "platform/Fenetre.h"
#include "tests/Outils.h"
#include "tests/test_partie_outils.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Plateforme;

namespace {

// The new-game dialog's design: client area and two of its controls.
constexpr Modele ModeleEssai{"Essai", 4680, 4545, 20};

class Essai : public Fenetre<QDialog> {
  public:
    explicit Essai(const Modele& m = ModeleEssai) : Fenetre(m) {
        Nom = Controle<QLineEdit>("Nom", 495, 840, 3360, 360);
        Sortie = Controle<QPushButton>("Sortie", 840, 3960, 990, 465);
    }
    QLineEdit* Nom;
    QPushButton* Sortie;
    int Cases = 0;
    bool Refuser = false;

  protected:
    // Returning true lets the close box close the window, false keeps it open. The count goes up
    // in both cases, so a refusal leaves a trace too.
    bool FermetureParLaCase() override {
        ++Cases;
        return !Refuser;
    }
};

bool Enregistree(const QWidget* f) {
    const auto& v = Fenetres();
    return std::find(v.begin(), v.end(), f) != v.end();
}

void FermerAide() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Aide")) w->close();
}

} // namespace

TEST(Fenetre, PlaceeEnTwips) {
    Essai f;
    EXPECT_EQ(f.objectName(), QStringLiteral("Essai"));
    // Design measures are divided by 15 to give pixels: 4680 / 15 = 312 and 4545 / 15 = 303. The
    // controls follow the same rule, 495 / 15 = 33 for the left edge of Nom.
    EXPECT_EQ(f.size(), QSize(312, 303));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_EQ(f.Nom->geometry(), QRect(33, 56, 224, 24));
    EXPECT_EQ(f.Sortie->geometry(), QRect(56, 264, 66, 31));
    EXPECT_EQ(f.Sortie->objectName(), QStringLiteral("Sortie"));
    EXPECT_FALSE(f.windowIcon().isNull());

    // With Unite::Pixel the measures are taken as they stand, in the constructor and in Placer
    // alike; divided by 15, the width would come out at 25.
    constexpr Modele pixels{"EnPixels", 383, 493, 160, Cadre::Outil, Unite::Pixel};
    Essai p(pixels);
    EXPECT_EQ(p.size(), QSize(383, 493));
    p.Placer(p.Nom, 10, 20, 30, 40);
    EXPECT_EQ(p.Nom->geometry(), QRect(10, 20, 30, 40));
    EXPECT_TRUE(p.windowFlags() & Qt::Tool);
}

TEST(Fenetre, EntreDansLaCollectionEtEnSortALaFermeture) {
    auto* f = new Essai();
    EXPECT_TRUE(Enregistree(f));
    EXPECT_EQ(FenetreOuverte<Essai>(QStringLiteral("Essai")), f);
    EXPECT_EQ(FenetreOuverte<QMainWindow>(QStringLiteral("Essai")), nullptr);
    EXPECT_EQ(FenetreOuverte<Essai>(QStringLiteral("Absente")), nullptr);
    {
        Essai seconde;
        // Two open windows share one name here and the later one is found. Once it is destroyed at
        // the end of the block, the lookup falls back to the first.
        EXPECT_EQ(FenetreOuverte<Essai>(QStringLiteral("Essai")), &seconde);
    }
    EXPECT_EQ(FenetreOuverte<Essai>(QStringLiteral("Essai")), f);
    f->show();
    f->accept();
    EXPECT_FALSE(Enregistree(f));
    f->show();
    EXPECT_TRUE(Enregistree(f));
    f->close();
    EXPECT_FALSE(Enregistree(f));
    delete f;

    auto* modeless = new Fenetre<QWidget>(Modele{"Libre", 1500, 1500});
    modeless->show();
    EXPECT_EQ(FenetreOuverte<QWidget>(QStringLiteral("Libre")), modeless);
    modeless->close();
    EXPECT_EQ(FenetreOuverte<QWidget>(QStringLiteral("Libre")), nullptr);
    delete modeless;
    EXPECT_EQ(FenetreOuverte<QWidget>(QStringLiteral("Libre")), nullptr);
}

TEST(Fenetre, F1OuvreSonSujet) {
    Aide::Installer();
    Aide::FixerFichier(QStringLiteral(VORLIA_APP_DIR) + QStringLiteral("/VORLIA.HLP"));
    // Showing topic 10 first leaves another topic as the last one shown, so the 180 read after F1
    // comes from this window's Modele.
    Aide::Afficher(10);
    FermerAide();
    Essai f(Modele{"Essai", 4680, 4545, 180});
    f.show();
    f.Nom->setFocus();
    QTest::keyClick(f.Nom, Qt::Key_F1);
    EXPECT_EQ(Aide::SujetAffiche(), 180);
    FermerAide();
}

TEST(Fenetre, SansCaseDeFermetureSeulsSesBoutonsLaFerment) {
    Essai f;
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    f.show();
    EXPECT_FALSE(TestPartie::FermetureSysteme(&f));
    QTest::keyClick(f.Nom, Qt::Key_Escape);
    QTest::keyClick(f.Nom, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Cases, 0);
    // A close() from the program goes through where the system's close request, Escape and Alt+F4
    // were all turned down.
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
}

TEST(Fenetre, AvecCaseDeFermetureElleSeFermeSansRienChanger) {
    constexpr Modele avecCase{"Essai", 4680, 4545, 20, Cadre::AvecFermeture};
    Essai f(avecCase);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);
    f.show();
    EXPECT_TRUE(TestPartie::FermetureSysteme(&f));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(Enregistree(&f));

    f.Refuser = true;
    f.show();
    EXPECT_FALSE(TestPartie::FermetureSysteme(&f));
    EXPECT_TRUE(f.isVisible());
    // One accepted and one refused request make two: the hook is asked each time, also after the
    // window has been closed and shown again.
    EXPECT_EQ(f.Cases, 2);
}

// Escape is no close box: whatever the window's boxes, it stays open and
// is not asked.
TEST(Fenetre, EchapNeFermeAucuneFenetre) {
    for (Cadre c : {Cadre::SansFermeture, Cadre::AvecFermeture, Cadre::Outil, Cadre::SansTitre}) {
        SCOPED_TRACE(static_cast<int>(c));
        Essai f(Modele{"Essai", 4680, 4545, 20, c});
        f.show();
        f.Nom->setFocus();
        QTest::keyClick(f.Nom, Qt::Key_Escape);
        QTest::keyClick(&f, Qt::Key_Escape);
        QTest::keyClick(f.Sortie, Qt::Key_Escape, Qt::ShiftModifier);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Cases, 0);
        EXPECT_TRUE(Enregistree(&f));
    }
}

namespace {

class Principale : public Fenetre<QMainWindow> {
  public:
    Principale() : Fenetre(Modele{"Principale", 0, 0, 10, Cadre::Principal}) {
        setCentralWidget(new QLineEdit(this));
    }
    // Dechargement returns the opposite of this flag: true here means the window refuses to close.
    bool Garder = true;
    int Demandes = 0;

  protected:
    bool Dechargement() override {
        ++Demandes;
        return !Garder;
    }
};

} // namespace

TEST(Fenetre, UneFenetrePrincipaleDemandeAvantDeSeFermer) {
    Principale f;
    f.show();
    QTest::keyClick(f.centralWidget(), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Demandes, 0);
    // The close box and close() both ask; the answer keeps it open.
    EXPECT_FALSE(TestPartie::FermetureSysteme(&f));
    EXPECT_FALSE(f.close());
    EXPECT_EQ(f.Demandes, 2);
    EXPECT_TRUE(Enregistree(&f));
    f.Garder = false;
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(Enregistree(&f));
    f.show();
    EXPECT_TRUE(Enregistree(&f));
    EXPECT_TRUE(TestPartie::FermetureSysteme(&f));
    EXPECT_FALSE(Enregistree(&f));
    // Two refused requests, then one accepted close() and one accepted system close.
    EXPECT_EQ(f.Demandes, 4);
}
