/*
 * Drives the colour window as a player would and checks which map markers change. A menu item sets
 * CibleCouleur and opens the window; the swatch clicked there replaces RondVille, the picture for
 * places still to find, or RondPref, the one for places found, and the markers rond[i] are redrawn
 * from these two. The window is modal, so its clicks are queued in a Repondeur before it opens.
 * Expected pictures come from the same image resources and are compared pixel by pixel.
 */
#include "engine/Affichage.h"
#include "platform/Fenetre.h"
#include "tests/test_partie_ecran_outils.h"
#include "windows/Palette.h"

#include <QTimer>

using namespace TestPartie;

namespace {

// Loading through QPixmap gives the expected image the same conversion as the widgets' pictures.
// QImage equality can also depend on the pixel format, so reading the file straight into a QImage
// might differ with identical colours.
QImage Pastille(int index) {
    return QPixmap(QStringLiteral(":/images/couleur/%1.png").arg(index)).toImage();
}
QImage Defaut(const char* nom) {
    return QPixmap(QStringLiteral(":/images/rond/%1.png").arg(QLatin1String(nom))).toImage();
}
// Swatches are found by object name, numbered 1 to 40. A missing one is recorded as a failure, but
// the null pointer is still returned to the caller.
Plateforme::Image* Choix(QWidget* d, int i) {
    auto* c = d->findChild<Plateforme::Image*>(QStringLiteral("ChoixCouleur(%1)").arg(i));
    EXPECT_NE(c, nullptr) << i;
    return c;
}
// A click on a swatch, as the player gives it.
void Clic(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

class Palette : public Jeu {
  protected:
    // The colour window from its menu item, a swatch chosen (0: closed with
    // its button).
    void Choisir(QAction* item, int index, std::int16_t cible) {
        Repondeur r;
        // Queued before the trigger, because trigger() returns only once the window has closed.
        // The target is checked inside the step, while the window is open.
        r.Etape([&](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("Palette"));
            EXPECT_EQ(CibleCouleur, cible);
            Clic(index ? Choix(d, index)
                       : d->findChild<Plateforme::Image*>(QStringLiteral("BoutonFermeture")));
        });
        item->trigger();
        r.Verifier();
        // The choice itself must have closed the window, whether it was a swatch or the button.
        EXPECT_EQ(Plateforme::DerniereFenetre(QStringLiteral("Palette")), nullptr);
    }
    QImage Repere(int i) const { return ecran->rond[i]->Picture().toImage(); }
};

} // namespace

TEST_F(Palette, LaFenetreEtSesQuaranteCouleurs) {
    Ouvrir();
    // In swatch order but counted from 0, while swatches count from 1: swatch 17 is noms[16],
    // Rouge, and swatch 40 is noms[39], Blanc. Eight names make one row of the window.
    const char* const noms[] = {"Noir",
                                "Marron",
                                "Vert olive",
                                "Vert foncé",
                                "Bleu-vert foncé",
                                "Bleu foncé",
                                "Indigo",
                                "Gris - 80%",
                                "Rouge foncé",
                                "Orange",
                                "Marron clair",
                                "Vert",
                                "Bleu vert",
                                "Bleu",
                                "Bleu gris",
                                "Gris 50%",
                                "Rouge",
                                "Orange clair",
                                "Citron vert",
                                "Vert marin",
                                "Vert d'eau",
                                "Bleu clair",
                                "Violet",
                                "Gris - 40%",
                                "Rose",
                                "Or",
                                "Jaune",
                                "Vert brillant",
                                "Turquoise",
                                "Bleu ciel",
                                "Prune",
                                "Gris - 25%",
                                "Rose saumon",
                                "Brun",
                                "Jaune clair",
                                "Vert clair",
                                "Turquoise clair",
                                "Bleu moyen",
                                "Lavande",
                                "Blanc"};
    Repondeur r;
    r.Etape([&](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("Palette"));
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(d->size(), QSize(132, 99));
        // Centred on a 1600 by 1200 area, with integer division: the corner falls at 734, 550.
        EXPECT_EQ(d->pos(), QPoint((1600 - 132) / 2, (1200 - 99) / 2));
        for (int i = 1; i <= 40; ++i) {
            Plateforme::Image* c = Choix(d, i);
            // Rows of eight on a 16 pixel pitch. Swatch 10 is in column 1 of row 1, at 24, 40;
            // swatch 40 is in column 7 of row 4, at 120, 88, and still fits in the 132 by 99
            // window.
            EXPECT_EQ(c->geometry(), QRect(8 + 16 * ((i - 1) % 8), 24 + 16 * ((i - 1) / 8), 7, 8));
            EXPECT_EQ(c->toolTip(), QString::fromUtf8(noms[i - 1])) << i;
            EXPECT_EQ(c->Picture().toImage(), Pastille(i));
            EXPECT_TRUE(c->isVisible());
        }
        auto* f = d->findChild<Plateforme::Image*>(QStringLiteral("BoutonFermeture"));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->geometry(), QRect(112, 0, 19, 19));
        // Escape and the window system do not close it.
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        // This click ends the modal window; without it the trigger below would not return.
        Clic(f);
    });
    ecran->MenuCouleurCapitalesATrouver->trigger();
    r.Verifier();
    // Each swatch is a disc of its colour with a highlight on its right.
    const QImage noir = Pastille(1);
    // Pixel 3, 4 lies in the body of the disc and pixel 5, 3 in its highlight. The highlight is
    // white on black but black on the white swatch, where a white one could not be seen.
    EXPECT_EQ(noir.pixelColor(3, 4).rgb(), QColor(0, 0, 0).rgb());
    EXPECT_EQ(noir.pixelColor(5, 3).rgb(), QColor(255, 255, 255).rgb());
    EXPECT_EQ(Pastille(17).pixelColor(3, 4).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(Pastille(40).pixelColor(5, 3).rgb(), QColor(0, 0, 0).rgb());
    // The corner is transparent, so the map shows around the disc.
    EXPECT_EQ(Pastille(40).pixelColor(0, 0).alpha(), 0);
}

TEST_F(Palette, BlancPourLesChefsLieuxATrouver) {
    Ouvrir();
    // The second argument is the canton asked first, which is why 5 is still expected as the
    // question after the colour change.
    NouvellePartie("NiveauFacile", 5);
    const std::int32_t score = Score;
    Choisir(ecran->MenuCouleurCapitalesATrouver, 40, CouleurATrouver);
    EXPECT_EQ(ecran->RondVille->Picture().toImage(), Pastille(40));
    // Nothing has been found yet, so all the markers take the colour of places to find.
    for (int i = 1; i <= NombreCantons; ++i) {
        EXPECT_EQ(Repere(i), Pastille(40)) << i;
        EXPECT_EQ(Repere(i).pixelColor(5, 3).rgb(), QColor(0, 0, 0).rgb());
        EXPECT_EQ(Repere(i).pixelColor(3, 4).rgb(), QColor(255, 255, 255).rgb());
        EXPECT_TRUE(ecran->rond[i]->isVisible());
    }
    // The game goes on with the same question and score.
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_EQ(PaysCherche, 5);
    EXPECT_EQ(CantonDemande(), 5);
    EXPECT_EQ(Score, score);
    EXPECT_FALSE(AucuneReponse && PartieAchevee);
}

TEST_F(Palette, LaCouleurDesTrouvesSelonLeNiveau) {
    Ouvrir();
    // Set before the game starts, so that its first drawing already treats canton 20 as found.
    DonneesPays[20].Exclu = true; // drawn like the found ones
    NouvellePartie("NiveauFacile", 5);
    EXPECT_EQ(Repere(20), Defaut("pref"));
    ClicCapitale(5); // found
    ASSERT_TRUE(DonneesPays[5].Trouve);
    // Read after the click: a right answer moves on to another canton, and it is that question
    // which the colour change must leave alone.
    const int demande = PaysCherche;
    EXPECT_EQ(Repere(5), Defaut("pref"));
    Choisir(ecran->MenuCouleurCapitalesTrouvées, 14, CouleurTrouvee);
    EXPECT_EQ(ecran->RondPref->Picture().toImage(), Pastille(14));
    EXPECT_EQ(Repere(5), Pastille(14));
    EXPECT_EQ(Repere(20), Pastille(14));
    for (int i = 1; i <= NombreCantons; ++i)
        if (i != 5 && i != 20) {
            EXPECT_EQ(Repere(i), Defaut("ville")) << i;
        }
    EXPECT_EQ(PaysCherche, demande);
}

TEST_F(Palette, AuNiveauDifficileLesTrouvesGardentLeRepereParDefaut) {
    Ouvrir();
    NouvellePartie("NiveauDifficile", 8);
    ClicCapitale(8);
    ASSERT_TRUE(DonneesPays[8].Trouve);
    Choisir(ecran->MenuCouleurCapitalesTrouvées, 27, CouleurTrouvee);
    // The picture for found places does change, but no marker is drawn from it at this level. The
    // loop below includes canton 8, although it has been found.
    EXPECT_EQ(ecran->RondPref->Picture().toImage(), Pastille(27));
    for (int i = 1; i <= NombreCantons; ++i) EXPECT_EQ(Repere(i), Defaut("ville")) << i;
}

TEST_F(Palette, LeBoutonDeFermetureNeChangeRien) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 5);
    // A marker drawn by hand stays as it is: nothing is redrawn.
    ecran->rond[3]->SetPicture(QPixmap::fromImage(Pastille(9)));
    Choisir(ecran->MenuCouleurCapitalesATrouver, 0, CouleurATrouver);
    Choisir(ecran->MenuCouleurCapitalesTrouvées, 0, CouleurTrouvee);
    EXPECT_EQ(ecran->RondVille->Picture().toImage(), Defaut("ville"));
    EXPECT_EQ(ecran->RondPref->Picture().toImage(), Defaut("pref"));
    EXPECT_EQ(Repere(3), Pastille(9));
    EXPECT_EQ(Repere(4), Defaut("ville"));
}

TEST_F(Palette, UneAutreCibleRedessineSansChanger) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 5);
    ecran->rond[3]->SetPicture(QPixmap::fromImage(Pastille(9)));
    Repondeur r;
    r.Etape([](QWidget* d) { Clic(Choix(d, 17)); });
    // Zero matches neither target. The window is opened directly because the menu items would set
    // one of the two.
    CibleCouleur = 0;
    AffichagePalette();
    r.Verifier();
    EXPECT_EQ(ecran->RondVille->Picture().toImage(), Defaut("ville"));
    EXPECT_EQ(ecran->RondPref->Picture().toImage(), Defaut("pref"));
    // The hand-drawn marker is gone: choosing a swatch redraws the map even when neither picture
    // was replaced.
    EXPECT_EQ(Repere(3), Defaut("ville"));
}

TEST_F(Palette, LesCouleursRestentJusquAuRedemarrage) {
    Ouvrir();
    Choisir(ecran->MenuCouleurCapitalesATrouver, 22, CouleurATrouver);
    Choisir(ecran->MenuCouleurCapitalesTrouvées, 10, CouleurTrouvee);
    // Changing the language relabels the screen and must not bring the default pictures back.
    ecran->MenuAllemand->trigger();
    NouvellePartie("NiveauFacile", 6);
    ClicCapitale(6);
    // Canton 6 has been found and canton 7 has not, so the two markers show both chosen colours at
    // once.
    EXPECT_EQ(Repere(6), Pastille(10));
    EXPECT_EQ(Repere(7), Pastille(22));
    ecran->MenuFrançais->trigger();
    EXPECT_EQ(Repere(7), Pastille(22));
    EXPECT_EQ(ecran->RondVille->Picture().toImage(), Pastille(22));
    // A new start draws the default markers again.
    ecran.reset();
    Ouvrir();
    EXPECT_EQ(ecran->RondVille->Picture().toImage(), Defaut("ville"));
    EXPECT_EQ(ecran->RondPref->Picture().toImage(), Defaut("pref"));
    NouvellePartie("NiveauFacile", 6);
    ClicCapitale(6);
    EXPECT_EQ(Repere(6), Defaut("pref"));
    EXPECT_EQ(Repere(7), Defaut("ville"));
}
