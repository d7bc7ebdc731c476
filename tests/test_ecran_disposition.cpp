/*
 * Checks how DispositionEcran() places the side column and the parametrisation panel to the right
 * of the map, and how it enlarges the window to hold them. Each test calls Preparer() with a width
 * and a viewport height first, then the layout, then reads positions in pixels and window sizes at
 * 15 units to a pixel. The cases cover three viewport heights, a repeated layout and a map that
 * was scrolled beforehand.
 */
#include "engine/Communs.h"
#include "engine/Disposition.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"
#include "tests/test_ecran_outils.h"

#include <QSignalSpy>

using namespace Plateforme;

namespace {

// Gives the first pixel below the widget: a button at 373 that is 31 high yields 404.
int Bas(const QWidget* c) {
    return Top(c) + Height(c);
}

class Disposition : public EcranTest {
  protected:
    void SetUp() override {
        EcranTest::SetUp();
        Ouvrir(EcranDeTest(1280, 1024, 1024));
    }
    // The client height that the viewport sizing gives before any growth.
    static int HauteurSansCroissance(int hauteurVue) { return (5 + 5 + hauteurVue) * 15; }
};

} // namespace

TEST_F(Disposition, ColonneEtCroissanceDeLaFenetre) {
    struct Cas {
        int hauteurVue;
        int hautScore, croissance;
    };
    // With the viewport 456 high the score frame's bottom sits on the
    // viewport's; lower viewports put it below the column's content (409).
    const Cas cas[] = {{456, 403, 5}, {400, 351, 9}, {300, 351, 109}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.hauteurVue);
        Preparer(1280, c.hauteurVue);
        EcranPrincipal* e = ecran.get();
        // Read before the layout, because only the left edge of this text may change.
        const int hautTexte = Top(e->TexteAChercher);
        DispositionEcran();
        ASSERT_EQ(Width(e->Carte), 656);
        ASSERT_EQ(Height(e->Carte), c.hauteurVue);
        // The column starts 24 pixels right of the viewport, bar shown or not.
        const int colonne = 656 + 24;
        EXPECT_EQ(e->QueFaire->pos(), QPoint(colonne, 5));
        EXPECT_EQ(e->ElémentRecherché->pos(), QPoint(colonne, 36));
        EXPECT_EQ(Left(e->TexteAChercher), colonne);
        EXPECT_EQ(Top(e->TexteAChercher), hautTexte);

        EXPECT_EQ(e->BoîteScore->pos(), QPoint(colonne, c.hautScore));
        EXPECT_EQ(Left(e->Digit[0]), colonne + 3);
        for (int k = 1; k <= 6; ++k) {
            // The digits are numbered from right to left, 24 pixels apart: digit 1 is at 147 and
            // digit 6 at 27, which leaves 3 for digit 0.
            EXPECT_EQ(Left(e->Digit[k]), colonne + 147 - 24 * (k - 1)) << k;
        }
        for (QLineEdit* d : e->Digit) EXPECT_EQ(Top(d), c.hautScore + 15);
        // The frame of remaining items is 57 high and stands 5 above the score: 403 - 57 - 5 = 341
        // in the first case.
        const int hautRestants = c.hautScore - 57 - 5;
        EXPECT_EQ(e->BoîteRestants->pos(), QPoint(colonne, hautRestants));
        EXPECT_EQ(Left(e->Reste[3]), colonne + 6);
        EXPECT_EQ(Left(e->Reste[2]), colonne + 30);
        EXPECT_EQ(Left(e->Reste[1]), colonne + 54);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(Top(e->Reste[k]), hautRestants + 15);
        EXPECT_EQ(e->BoutonGruge->pos(), QPoint(colonne + 114, hautRestants + 12));
        EXPECT_EQ(e->BoutonPasse->pos(), e->BoutonGruge->pos());

        // The panel block: its title at the column less 5, its OK button's
        // bottom at 404.
        EXPECT_EQ(e->LBLParam[1]->pos(), QPoint(colonne - 5, 5));
        EXPECT_EQ(e->LBLParam[3]->pos(), QPoint(colonne - 13, 5 + 136));
        EXPECT_EQ(e->Bouton[16]->pos(), QPoint(colonne - 5 + 96 + 100, 5 + 218 + 60));
        EXPECT_EQ(e->BTN[1]->pos(), QPoint(colonne - 5 + 59, 5 + 368));
        EXPECT_EQ(Bas(e->BTN[1]), 404);

        EXPECT_EQ(FenetreHeight(e), HauteurSansCroissance(c.hauteurVue) + c.croissance * 15);
        EXPECT_EQ(HauteurFenetre, FenetreHeight(e));
        // The instructions label ends at the column + 236: the window is
        // widened to the column + 251.
        EXPECT_EQ(Left(e->LBLParam[2]) + Width(e->LBLParam[2]), colonne + 236);
        // With the column at 680 the label ends at 916 and the window at 931, which leaves a
        // margin of 15.
        EXPECT_EQ(FenetreWidth(e), (colonne + 251) * 15);
        EXPECT_EQ(LargeurFenetre, FenetreWidth(e));
    }
}

TEST_F(Disposition, DeuxFoisLaMemePlace) {
    Preparer(1280, 456);
    DispositionEcran();
    EcranPrincipal* e = ecran.get();
    // A layout that shifted widgets from where they already stand would move them further on a
    // second call; comparing both sets of positions shows this.
    std::vector<QPoint> avant;
    for (QWidget* w : std::initializer_list<QWidget*>{e->Digit[0], e->Digit[6], e->Reste[1],
                                                      e->LBLParam[1], e->BTN[2], e->Bouton[17]})
        avant.push_back(w->pos());
    Preparer(1280, 456);
    DispositionEcran();
    std::vector<QPoint> apres;
    for (QWidget* w : std::initializer_list<QWidget*>{e->Digit[0], e->Digit[6], e->Reste[1],
                                                      e->LBLParam[1], e->BTN[2], e->Bouton[17]})
        apres.push_back(w->pos());
    EXPECT_EQ(avant, apres);
}

TEST_F(Disposition, LaCarteRevientALOrigine) {
    EcranPrincipal* e = ecran.get();
    // A viewport smaller than the map gives both bars a range; without it, the values set next
    // would be clamped.
    Redimensionner(730, 400);
    e->BarreH->setValue(90);
    e->BarreV->setValue(30);
    ASSERT_EQ(e->ImageRégion[0]->pos(), QPoint(-90, -30));
    Preparer(730, 400);
    DispositionEcran();
    EXPECT_EQ(e->BarreH->value(), 0);
    EXPECT_EQ(e->BarreV->value(), 0);
    EXPECT_EQ(e->ImageRégion[0]->pos(), QPoint(0, 0));
    // The cantons had scrolled along with the map, so they too must be back at the positions in
    // their table.
    for (int i = 1; i <= NombreCantons; ++i) {
        const DescriptionPays& p = DonneesPays[i];
        EXPECT_EQ(e->Pays[i]->pos(), QPoint(p.ImageX, p.ImageY)) << i;
        EXPECT_EQ(e->inv[i]->pos(), QPoint(p.ImageX, p.ImageY)) << i;
        EXPECT_EQ(e->rond[i]->pos(), QPoint(p.CapitaleX, p.CapitaleY)) << i;
    }

    // A bar already at 0 redraws nothing.
    QSignalSpy h(e->BarreH, &QScrollBar::valueChanged);
    QSignalSpy v(e->BarreV, &QScrollBar::valueChanged);
    Preparer(730, 400);
    DispositionEcran();
    EXPECT_EQ(h.count() + v.count(), 0);
}
