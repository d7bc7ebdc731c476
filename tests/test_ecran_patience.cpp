/*
 * Checks the Patience window: the advice it gives about the screen mode, its report of size and
 * colours, and its placement. Ouvrir installs a simulated screen, calls AffichagePatience and
 * finds the window in the collection of open ones. The tests then read its labels and the globals
 * describing the screen, such as LargeurEcran and ModesAffichage. The window outlives Ouvrir, so a
 * test that opens several closes each with FermeturePatience before the next.
 */
#include "engine/Communs.h"
#include "engine/Textes.h"
#include "platform/Controles.h"
#include "platform/Ecran.h"
#include "windows/Patience.h"

#include <QLabel>
#include <gtest/gtest.h>

using Plateforme::ModeEcran;

namespace {

class Patience : public ::testing::Test {
  protected:
    void SetUp() override {
        Langue = 1;
        ChargementTextes();
    }
    void TearDown() override {
        // Closes what a failed assertion may have left open; a second call is harmless, as
        // FenetreEtRapport checks.
        FermeturePatience();
        Plateforme::SimulerEcran(std::nullopt);
    }
    // Opens the splash on this screen; returns it.
    QWidget* Ouvrir(int largeur, int hauteur, int bits, std::vector<ModeEcran> modes) {
        Plateforme::EcranFixe e;
        e.Largeur = largeur;
        e.Hauteur = hauteur;
        e.Bits = bits;
        e.ZoneTravail = {0, 0, largeur, hauteur};
        e.Modes = std::move(modes);
        // AffichagePatience works from the current screen, so the simulated one is installed
        // first.
        Plateforme::SimulerEcran(e);
        AffichagePatience();
        const auto& fenetres = Plateforme::Fenetres();
        // An index past the end of the collection means there is no such window, and the name
        // check catches an index that points at another one; both give nullptr.
        const int k = IndexPatience();
        if (k >= static_cast<int>(fenetres.size())) return nullptr;
        return fenetres[k]->objectName() == QStringLiteral("Patience") ? fenetres[k] : nullptr;
    }
    static QLabel* Etiquette(QWidget* f, const char* nom) {
        return f->findChild<QLabel*>(QLatin1String(nom));
    }
};

const QColor Noir(0, 0, 0);
const QColor Rouge(255, 0, 0);

} // namespace

TEST_F(Patience, Conseils) {
    struct Cas {
        const char* nom;
        int largeur, hauteur, bits;
        std::vector<ModeEcran> modes;
        QString conseil;
        QColor couleur;
    };
    const QString m1280 = QStringLiteral("1280x1024  [") + Textes[97] + QStringLiteral(" 32 bits]");
    // The advice proposes the widest mode that is wider than the current screen, passing over
    // 8-bit modes. Among equal widths more bits win, then the first listed: at 1600 wide and 24
    // bits, 1200 lines listed before 1024 is chosen. The text is red on the 800-wide screens and
    // black on the 1024 and 1280 ones.
    const std::vector<Cas> cas = {
        {"1280 x 1024, nothing wider",
         1280,
         1024,
         32,
         {{1280, 1024, 32}, {800, 600, 32}},
         Textes[98],
         Noir},
        {"800 x 600 at 16 bits, wider modes offered",
         800,
         600,
         16,
         {{640, 480, 16}, {800, 600, 16}, {1024, 768, 32}, {1280, 1024, 32}},
         Textes[100] + m1280 + Textes[107],
         Rouge},
        {"800 x 600, wider modes only at 8 bits",
         800,
         600,
         16,
         {{800, 600, 16}, {1024, 768, 8}, {1280, 1024, 8}},
         Textes[99],
         Rouge},
        {"1024 x 768, 1280 x 1024 offered",
         1024,
         768,
         32,
         {{1024, 768, 32}, {1280, 1024, 32}},
         Textes[100] + m1280 + QStringLiteral(" ; ") + Textes[101],
         Noir},
        {"no mode known", 1024, 768, 32, {}, Textes[98], Noir},
        {"the deepest of the widest",
         1024,
         768,
         32,
         {{1600, 1200, 16}, {1600, 1200, 32}, {1280, 1024, 32}},
         Textes[100] + QStringLiteral("1600x1200  [") + Textes[97] + QStringLiteral(" 32 bits]") +
             QStringLiteral(" ; ") + Textes[101],
         Noir},
        {"the first listed among equals",
         800,
         600,
         32,
         {{1600, 1200, 24}, {1600, 1024, 24}, {1600, 1024, 16}},
         Textes[100] + QStringLiteral("1600x1200  [") + Textes[97] + QStringLiteral(" 24 bits]") +
             Textes[107],
         Rouge},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* f = Ouvrir(c.largeur, c.hauteur, c.bits, c.modes);
        ASSERT_NE(f, nullptr);
        QLabel* conseil = Etiquette(f, "Conseil");
        EXPECT_EQ(conseil->text(), c.conseil);
        EXPECT_EQ(conseil->palette().color(QPalette::WindowText), c.couleur);
        EXPECT_EQ(LargeurEcran, c.largeur);
        EXPECT_EQ(HauteurEcran, c.hauteur);
        EXPECT_EQ(CouleursEcran, c.bits);
        // Each case opens its own window, which has to go before the next screen is simulated.
        FermeturePatience();
    }
}

TEST_F(Patience, FenetreEtRapport) {
    QWidget* f = Ouvrir(1024, 768, 16, {});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->windowTitle(),
              Textes[91] + QStringLiteral("...  (") + Textes[0] + QStringLiteral(")"));
    EXPECT_EQ(Etiquette(f, "Commentaire")->text(),
              Textes[96] + QStringLiteral("1024x768  [65536") + Textes[97] + u']');
    EXPECT_EQ(Etiquette(f, "Adresse")->text(), Textes[95]);
    EXPECT_EQ(Etiquette(f, "Adresse")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(f->size(), QSize(500, 296));
    const Qt::WindowFlags drapeaux = f->windowFlags();
    EXPECT_FALSE(drapeaux & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(drapeaux & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(drapeaux & Qt::WindowMaximizeButtonHint);
    auto* image = f->findChild<Plateforme::Image*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->Picture().isNull());
    EXPECT_EQ(image->geometry(), QRect(0, 40, 179, 125));
    // Centred by its inner area.
    EXPECT_EQ(Plateforme::FenetreTop(f), (768 - 296) / 2 * 15);
    // Positions are in twips, 15 to a pixel: 236 pixels from the top make 3540, and 262 from the
    // left make 3930.
    EXPECT_EQ(Plateforme::FenetreLeft(f), (1024 - 500) / 2 * 15);

    FermeturePatience();
    for (QWidget* w : Plateforme::Fenetres())
        EXPECT_NE(w->objectName(), QStringLiteral("Patience"));
    FermeturePatience(); // nothing left to close
}

TEST_F(Patience, ProfondeursDuRapport) {
    struct Cas {
        int bits;
        QString fin;
    };
    // At 4, 8 and 16 bits the report gives the number of colours, 2 to the power of the depth,
    // before Textes[97]. At 24 and 32 bits it gives the depth itself, after that text. A depth of
    // 15 adds nothing, so the report ends at the opening bracket.
    const Cas cas[] = {
        {4, QStringLiteral("16 ") + Textes[97] + u']'},
        {8, QStringLiteral("256") + Textes[97] + u']'},
        {16, QStringLiteral("65536") + Textes[97] + u']'},
        {24, Textes[97] + QStringLiteral(" 24 bits]")},
        {32, Textes[97] + QStringLiteral(" 32 bits]")},
        {15, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bits);
        QWidget* f = Ouvrir(1024, 768, c.bits, {});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Etiquette(f, "Commentaire")->text(),
                  Textes[96] + QStringLiteral("1024x768  [") + c.fin);
        FermeturePatience();
    }
}

TEST_F(Patience, PlusDeTrenteSixModes) {
    std::vector<ModeEcran> modes;
    for (int k = 0; k < 50; ++k) modes.push_back({1100 + 10 * k, 900, k % 2 ? 32 : 16});
    modes.push_back({900, 700, 32}); // not wider: not kept
    QWidget* f = Ouvrir(1024, 768, 32, modes);
    ASSERT_NE(f, nullptr);
    // Slot 0 holds the mode picked for the advice and the kept modes start at slot 1, so an upper
    // index of 56 means 57 entries. The 50 wider modes fill slots 1 to 50 in the order given; the
    // 900-wide one is dropped, which leaves slot 51 at 0.
    EXPECT_EQ(TailleModesAffichage, 56);
    ASSERT_EQ(ModesAffichage.size(), 57u);
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(ModesAffichage[k + 1].Largeur, 1100 + 10 * k) << k;
        EXPECT_EQ(ModesAffichage[k + 1].Bits, k % 2 ? 32 : 16) << k;
    }
    EXPECT_EQ(ModesAffichage[51].Largeur, 0);
    // The last of the 50 is the widest: 1100 + 10 * 49 = 1590, and 49 is odd, hence 32 bits.
    EXPECT_EQ(ModesAffichage[0].Largeur, 1590);
    EXPECT_EQ(ModesAffichage[0].Bits, 32);
}

TEST_F(Patience, SurUnPetitEcranLeBordGaucheEtLeHautRestentVisibles) {
    struct Cas {
        int largeur;
        int hauteur;
        int left; // pixels
        int top;
    };
    // A side that does not fit is set to 0 rather than centred: at 400 wide, (400 - 500) / 2 would
    // put the left edge 50 pixels off the screen. Each axis is handled on its own, and the exact
    // fit of 500 x 296 gives 0 as well.
    for (const Cas& c : {Cas{1024, 768, (1024 - 500) / 2, (768 - 296) / 2}, Cas{400, 200, 0, 0},
                         Cas{400, 768, 0, (768 - 296) / 2}, Cas{1024, 240, (1024 - 500) / 2, 0},
                         Cas{500, 296, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.largeur << 'x' << c.hauteur);
        QWidget* f = Ouvrir(c.largeur, c.hauteur, 32, {});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Plateforme::FenetreLeft(f), c.left * 15);
        EXPECT_EQ(Plateforme::FenetreTop(f), c.top * 15);
        FermeturePatience();
    }
}
