#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/Defilement.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"
#include "tests/Outils.h"
#include "tests/test_ecran_outils.h"

#include <QMenuBar>

#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace Plateforme;

namespace {

struct Barre {
    int max, page, ligne;
};

struct CasVue {
    const char* nom;
    int largeurEcran;
    int hauteurVue; // from the viewport's screen top to the work area's bottom
    bool pleineLargeur;
    int largeur, hauteur;
    std::optional<Barre> h, v;
};

class Defilement : public EcranTest {
  protected:
    void SetUp() override {
        EcranTest::SetUp();
        Ouvrir(EcranDeTest(1280, 1024, 1024));
    }
};

} // namespace

TEST_F(Defilement, TailleDeLaVueEtBarres) {
    const CasVue cas[] = {
        {"map fits", 1280, 800, false, 656, 456, {}, {}},
        {"work area just tall enough", 1280, 456, false, 656, 456, {}, {}},
        {"500 wide", 730, 800, false, 500, 456, Barre{156, 152, 30}, {}},
        {"400 wide", 630, 800, false, 400, 456, Barre{256, 360, 72}, {}},
        {"400 high", 1280, 400, false, 656, 400, {}, Barre{60, 56, 56}},
        {"300 high", 1280, 300, false, 656, 300, {}, Barre{160, 270, 270}},
        {"two thirds of the map", 1280, 304, false, 656, 304, {}, Barre{156, 273, 273}},
        {"both bars", 730, 400, false, 486, 385, Barre{170, 166, 33}, Barre{75, 71, 71}},
        {"revision", 600, 800, true, 570, 456, Barre{86, 82, 16}, {}},
        {"page step under 5", 880, 800, false, 650, 456, Barre{6, 2, 1}, {}},
    };
    for (const CasVue& c : cas) {
        SCOPED_TRACE(c.nom);
        Redimensionner(c.largeurEcran, c.hauteurVue, c.pleineLargeur);
        EcranPrincipal* e = ecran.get();
        EXPECT_EQ(Left(e->Carte), 0);
        EXPECT_EQ(Top(e->Carte), 5);
        EXPECT_EQ(Width(e->Carte), c.largeur);
        EXPECT_EQ(Height(e->Carte), c.hauteur);
        ASSERT_EQ(Visible(e->BarreH), c.h.has_value());
        ASSERT_EQ(Visible(e->BarreV), c.v.has_value());
        if (c.h) {
            EXPECT_EQ(e->BarreH->minimum(), 0);
            EXPECT_EQ(e->BarreH->maximum(), c.h->max);
            EXPECT_EQ(e->BarreH->pageStep(), c.h->page);
            EXPECT_EQ(e->BarreH->singleStep(), c.h->ligne);
            // Directly under the viewport and as wide as it.
            EXPECT_EQ(Left(e->BarreH), 0);
            EXPECT_EQ(Top(e->BarreH), 5 + c.hauteur);
            EXPECT_EQ(Width(e->BarreH), c.largeur);
            EXPECT_EQ(Height(e->BarreH), 15);
        }
        if (c.v) {
            EXPECT_EQ(e->BarreV->minimum(), 0);
            EXPECT_EQ(e->BarreV->maximum(), c.v->max);
            EXPECT_EQ(e->BarreV->pageStep(), c.v->page);
            EXPECT_EQ(e->BarreV->singleStep(), c.v->ligne);
            EXPECT_EQ(Left(e->BarreV), c.largeur);
            EXPECT_EQ(Top(e->BarreV), 5);
            EXPECT_EQ(Height(e->BarreV), c.hauteur);
            EXPECT_EQ(Width(e->BarreV), 14);
        }
        // The client area ends 5 pixels below the viewport (and its bar),
        // and keeps room for the vertical bar and the side column; the menu
        // bar comes on top.
        const int bas = 5 + 5 + c.hauteur + (c.h ? 15 : 0);
        EXPECT_EQ(FenetreHeight(e), bas * 15);
        EXPECT_EQ(e->height(), bas + e->menuBar()->height());
        EXPECT_EQ(FenetreWidth(e), (c.largeur + 14 + 30 + 200) * 15);
    }
}

TEST_F(Defilement, EnRevisionLaColonneNeComptePas) {
    SetWidth(ecran->QueFaire, 300);
    Redimensionner(600, 800, true);
    EXPECT_EQ(Width(ecran->Carte), 570);
    Redimensionner(700, 800, false);
    EXPECT_EQ(Width(ecran->Carte), 370);
}

TEST_F(Defilement, HauteurFenetreFixeeAvecLaBarre) {
    Redimensionner(730, 800);
    ASSERT_TRUE(Visible(ecran->BarreH));
    HauteurFenetre = 9000;
    LargeurFenetre = 15000;
    DimensionnementCarte();
    EXPECT_EQ(FenetreHeight(ecran.get()), 9000 + 225);
    EXPECT_EQ(FenetreWidth(ecran.get()), 15000);
    Redimensionner(1280, 800);
    HauteurFenetre = 9000;
    DimensionnementCarte();
    EXPECT_EQ(FenetreHeight(ecran.get()), 9000);
}

// Wide enough for the map, but too short: the vertical bar takes the room
// kept for it and the whole width of the map stays in view.
TEST_F(Defilement, LaBarreVerticaleNeMasquePasLaCarte) {
    Redimensionner(896, 300);
    EXPECT_EQ(Width(ecran->Carte), 656);
    EXPECT_FALSE(Visible(ecran->BarreH));
    EXPECT_TRUE(Visible(ecran->BarreV));
    EXPECT_EQ(Left(ecran->BarreV), 656);
    EXPECT_EQ(FenetreWidth(ecran.get()), 900 * 15);
}

TEST_F(Defilement, LaCarteSuitLesBarres) {
    Redimensionner(730, 400);
    EcranPrincipal* e = ecran.get();
    e->BarreH->setValue(40);
    e->BarreV->setValue(25);
    EXPECT_EQ(Left(e->ImageRégion[0]), -40);
    EXPECT_EQ(Top(e->ImageRégion[0]), -25);
    for (int i = 1; i <= NombreCantons; ++i) {
        const DescriptionPays& p = DonneesPays[i];
        EXPECT_EQ(e->Pays[i]->pos(), QPoint(p.ImageX - 40, p.ImageY - 25)) << i;
        EXPECT_EQ(e->inv[i]->pos(), QPoint(p.ImageX - 40, p.ImageY - 25)) << i;
        EXPECT_EQ(e->rond[i]->pos(), QPoint(p.CapitaleX - 40, p.CapitaleY - 25)) << i;
        // Idle: nothing is shown on the map.
        EXPECT_FALSE(Visible(e->rond[i]));
    }

    // A value set to what it already is runs nothing.
    SetLeft(e->ImageRégion[0], -7);
    e->BarreH->setValue(40);
    EXPECT_EQ(Left(e->ImageRégion[0]), -7);
    e->BarreH->setValue(0);
    EXPECT_EQ(Left(e->ImageRégion[0]), 0);

    // One page from 0 stops 4 short of the end.
    e->BarreH->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(e->BarreH->value(), 166);
    EXPECT_EQ(Left(e->ImageRégion[0]), -166);
}

TEST_F(Defilement, LaCarteAttendQueLePouceSoitLache) {
    Redimensionner(730, 800);
    QScrollBar* b = ecran->BarreH;
    EXPECT_FALSE(b->hasTracking());
    b->setSliderDown(true);
    b->setSliderPosition(60);
    EXPECT_EQ(Left(ecran->ImageRégion[0]), 0);
    b->setSliderDown(false);
    EXPECT_EQ(b->value(), 60);
    EXPECT_EQ(Left(ecran->ImageRégion[0]), -60);
}

TEST_F(Defilement, CentrageRegion) {
    EcranPrincipal* e = ecran.get();
    const std::int16_t k = 5;
    DescriptionPays& p = DonneesPays[k];
    struct Cas {
        const char* nom;
        int largeurVue;
        int depart, x, largeur, attendu;
    };
    // Viewport width w: the screen is w + 230 wide; the map is 652 wide.
    const Cas cas[] = {
        {"far end", 500, 0, 600, 40, 152},
        {"far edge to the middle", 300, 0, 350, 40, 240},
        {"half to even, down", 301, 0, 350, 41, 240},
        {"half to even, up", 301, 0, 350, 42, 242},
        {"near edge to 0", 500, 152, 100, 50, 0},
        {"near edge to the middle", 301, 200, 160, 30, 10},
        {"near edge, half to even", 301, 200, 161, 30, 10},
        // The far test reads the offset that the near test left.
        {"larger than the view", 300, 260, 200, 200, 250},
        {"already visible", 300, 100, 150, 100, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Redimensionner(c.largeurVue + 230, 800);
        ASSERT_EQ(Width(e->Carte), c.largeurVue);
        e->BarreH->setValue(c.depart);
        p.ImageX = static_cast<std::int16_t>(c.x);
        p.ImageY = 10;
        e->Pays[k]->resize(c.largeur, 30);
        QSignalSpy changements(e->BarreH, &QScrollBar::valueChanged);
        CentrageRegion(k);
        EXPECT_EQ(e->BarreH->value(), c.attendu);
        EXPECT_EQ(Left(e->ImageRégion[0]), -c.attendu);
        if (c.attendu == c.depart) {
            EXPECT_EQ(changements.count(), 0);
        }
    }
}

TEST_F(Defilement, CentrageRegionVerticalPuisHorizontal) {
    EcranPrincipal* e = ecran.get();
    Redimensionner(730, 400);
    const std::int16_t k = 7;
    DonneesPays[k].ImageX = 600;
    DonneesPays[k].ImageY = 400;
    e->Pays[k]->resize(40, 40);
    CentrageRegion(k);
    EXPECT_EQ(e->BarreV->value(), 71);
    EXPECT_EQ(e->BarreV->maximum() - 4, 71);
    EXPECT_EQ(e->BarreH->value(), 166);
    EXPECT_EQ(e->ImageRégion[0]->pos(), QPoint(-166, -71));

    // Both bars hidden: nothing moves.
    Redimensionner(1280, 800);
    e->BarreH->setValue(0);
    e->BarreV->setValue(0);
    QSignalSpy h(e->BarreH, &QScrollBar::valueChanged);
    QSignalSpy v(e->BarreV, &QScrollBar::valueChanged);
    CentrageRegion(k);
    EXPECT_EQ(h.count() + v.count(), 0);
    EXPECT_EQ(e->ImageRégion[0]->pos(), QPoint(0, 0));
}

// A click at a canton's capital point, through the real viewport scrolled
// so that the point is in view, names that canton (while the parametrisation
// is defined, a click toggles its exclusion).
TEST_F(Defilement, UnClicSurLaCarteNommeLeCanton) {
    EcranPrincipal* e = ecran.get();
    Redimensionner(730, 400);
    EtapeEnCours = Mode::Definition;
    QWidget* surCarte = e->Carte->Interieur();
    int defiles = 0;
    for (std::int16_t k = 1; k <= NombreCantons; ++k) {
        SCOPED_TRACE(k);
        const DescriptionPays& p = DonneesPays[k];
        // The centre of the default marker lies inside its canton.
        const QPoint centre(p.CapitaleX + 3, p.CapitaleY + 4);
        e->BarreH->setValue(std::clamp(centre.x() - 243, 0, e->BarreH->maximum()));
        e->BarreV->setValue(std::clamp(centre.y() - 190, 0, e->BarreV->maximum()));
        if (e->BarreH->value() != 0 || e->BarreV->value() != 0) ++defiles;
        const QPoint point = centre + e->ImageRégion[0]->pos();
        // Its marker set aside, the point lies on a named picture (maybe a
        // neighbour's transparent corner): the cursor position decides.
        e->rond[k]->hide();
        QWidget* cible = surCarte->childAt(point);
        ASSERT_NE(cible, nullptr);
        for (int i = 0; i <= NombreCantons; ++i) ASSERT_NE(cible, e->rond[i]);
        QTest::mouseClick(cible, Qt::LeftButton, {}, cible->mapFrom(surCarte, point));
        for (int i = 1; i <= NombreCantons; ++i) EXPECT_EQ(DonneesPays[i].Trouve, i == k) << i;
        DonneesPays[k].Trouve = false;
    }
    EXPECT_GT(defiles, 10);
}

TEST_F(Defilement, UnClicSurUnRepereNommeSonCanton) {
    EcranPrincipal* e = ecran.get();
    EtapeEnCours = Mode::Definition;
    RafraichissementCarte();
    const std::int16_t k = 12;
    ASSERT_TRUE(Visible(e->rond[k]));
    QTest::mouseClick(e->rond[k], Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_TRUE(DonneesPays[k].Trouve);
}
