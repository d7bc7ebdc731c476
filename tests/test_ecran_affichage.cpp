/*
 * Checks how the cantons, their markers, the flag of the question and the panels are drawn for a
 * given state of the game. The tests write the global state directly (stage, level, learning,
 * help, canton asked, found and excluded flags), then trigger the display functions and read the
 * widgets back. RafraichissementCarte() decides what is visible on the map, while AffichageRond()
 * picks a marker's picture, place and tooltip and leaves its visibility alone. The globals outlive
 * a call, so the table rows set mode, level and flags afresh before drawing.
 */
#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"
#include "tests/test_ecran_outils.h"

using namespace Plateforme;

namespace {

class Affichage : public EcranTest {
  protected:
    // The base set-up comes first, then the window opens on a screen wide enough for the whole
    // map. Tests that need a horizontal scroll bar narrow it with Redimensionner().
    void SetUp() override {
        EcranTest::SetUp();
        Ouvrir(EcranDeTest(1280, 1024, 1024));
    }
    bool APourImage(std::int16_t i, const Image* gabarit) const {
        // Equal cache keys mean that both controls share the same pixmap, which is stricter than
        // looking alike. The size is compared as well because it belongs to the control, not to
        // the picture.
        return ecran->rond[i]->Picture().cacheKey() == gabarit->Picture().cacheKey() &&
               ecran->rond[i]->size() == gabarit->size();
    }
    // Where marker i stands relative to its capital point.
    QPoint Decalage(std::int16_t i) const {
        // Subtracting the position of the map picture removes the scrolling. With the map at -70
        // and a marker at CapitaleX - 74, the result is -4, the same as without scrolling.
        const DescriptionPays& p = DonneesPays[i];
        return ecran->rond[i]->pos() - ecran->ImageRégion[0]->pos() -
               QPoint(p.CapitaleX, p.CapitaleY);
    }
};

// The three states are spread over two flags: AChercher sets neither, Trouve sets the found flag
// alone, and Exclu sets both.
enum Etat { AChercher, Trouve, Exclu };

} // namespace

TEST_F(Affichage, VisibiliteParModeEtNiveau) {
    struct Cas {
        std::int16_t mode, niveau;
        bool apprentissage;
        Etat etat;
        bool pays, inv, rond;
    };
    using namespace Mode;
    using namespace NiveauJeu;
    // The last three columns are the canton's picture, its inv picture and its marker; the two
    // pictures are never expected together. Finding a canton at the easy level swaps inv for the
    // picture in Cantons, but the picture for inv in Capitales. At the difficult level a found
    // canton looks just like one still to find, and at the expert level only excluded cantons
    // appear, without a marker.
    const Cas cas[] = {
        {Repos, Facile, false, AChercher, false, false, false},
        {Repos, Expert, false, Exclu, false, false, false},
        {Cantons, Facile, false, AChercher, false, true, true},
        {Cantons, Facile, false, Trouve, true, false, true},
        {Cantons, Facile, true, Trouve, true, false, true},
        {Cantons, Facile, false, Exclu, true, false, true},
        {Cantons, Moyen, false, AChercher, false, false, true},
        {Cantons, Moyen, false, Trouve, true, false, true},
        {Cantons, Difficile, false, AChercher, false, true, true},
        {Cantons, Difficile, false, Trouve, false, true, true},
        {Cantons, Difficile, false, Exclu, true, false, true},
        {Cantons, Expert, false, AChercher, false, false, false},
        {Cantons, Expert, false, Trouve, false, false, false},
        {Cantons, Expert, false, Exclu, true, false, false},
        {Capitales, Facile, false, AChercher, true, false, true},
        {Capitales, Facile, false, Trouve, false, true, true},
        {Drapeaux, Facile, true, AChercher, true, false, true},
        {Drapeaux, Moyen, false, AChercher, false, true, true},
        {Drapeaux, Moyen, false, Trouve, true, false, true},
        {Capitales, Difficile, false, Trouve, false, true, true},
        {Capitales, Difficile, false, Exclu, true, false, true},
        {Capitales, Expert, false, Exclu, true, false, false},
        {Drapeaux, Expert, false, Trouve, false, false, false},
        {Definition, Facile, false, AChercher, true, false, true},
        {Definition, Moyen, false, Exclu, true, false, true},
        {Presentation, Aucun, false, Trouve, true, false, true},
        {Revision, Facile, false, AChercher, true, false, true},
    };
    EcranPrincipal* e = ecran.get();
    // One canton serves for all rows and is not reset between them, so a row also checks that what
    // an earlier one showed is hidden again.
    const std::int16_t k = 9;
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " niveau " << c.niveau << " apprentissage "
                     << c.apprentissage << " etat " << c.etat);
        EtapeEnCours = c.mode;
        Niveau = c.niveau;
        Apprentissage = c.apprentissage;
        // In a stage an excluded canton is also marked found.
        DonneesPays[k].Exclu = c.etat == Exclu;
        DonneesPays[k].Trouve = c.etat != AChercher;
        RafraichissementCarte();
        EXPECT_EQ(Visible(e->Pays[k]), c.pays);
        EXPECT_EQ(Visible(e->inv[k]), c.inv);
        EXPECT_EQ(Visible(e->rond[k]), c.rond);
    }
}

TEST_F(Affichage, ImageEtPlaceDesReperes) {
    struct Cas {
        const char* nom;
        std::int16_t mode, niveau;
        bool apprentissage, assistance, demande;
        Etat etat;
        const char* gabarit;
        QPoint decalage;
        bool infobulle;
    };
    using namespace Mode;
    using namespace NiveauJeu;
    // The offsets centre the larger markers on the spot of the 7 x 8 default one: half the
    // difference in size, with the fraction dropped. For the 16-pixel marker that is 4.5 and 4,
    // hence -4, -4; for the 20-pixel one 6.5 and 6, hence -6, -6. In the parametrisation rows the
    // found flag alone stands for an excluded canton, which is why the red marker goes with
    // Trouve.
    const Cas cas[] = {
        {"to find", Cantons, Facile, false, false, false, AChercher, "ville", {0, 0}, false},
        {"found, easy", Capitales, Facile, false, false, false, Trouve, "pref", {0, 0}, false},
        {"found, learning", Cantons, Facile, true, false, false, Trouve, "pref", {0, 0}, true},
        {"help on the canton asked",
         Drapeaux,
         Facile,
         true,
         true,
         true,
         AChercher,
         "noir",
         {-4, -4},
         false},
        {"help, another canton",
         Cantons,
         Facile,
         true,
         true,
         false,
         AChercher,
         "ville",
         {0, 0},
         false},
        {"found, medium", Cantons, Moyen, false, false, false, Trouve, "pref", {0, 0}, false},
        {"found, difficult",
         Cantons,
         Difficile,
         false,
         false,
         false,
         Trouve,
         "ville",
         {0, 0},
         false},
        {"found, expert", Capitales, Expert, false, false, false, Trouve, "ville", {0, 0}, false},
        {"excluded, difficult",
         Cantons,
         Difficile,
         false,
         false,
         false,
         Exclu,
         "pref",
         {0, 0},
         false},
        {"in play, parametrisation",
         Definition,
         Aucun,
         false,
         false,
         false,
         AChercher,
         "jaune",
         {-6, -6},
         false},
        {"excluded, parametrisation",
         Presentation,
         Moyen,
         false,
         false,
         false,
         Trouve,
         "rouge",
         {-4, -4},
         false},
        {"revision", Revision, Facile, false, false, false, AChercher, "ville", {0, 0}, false},
        {"idle", Repos, Aucun, false, false, false, Trouve, "ville", {0, 0}, false},
    };
    EcranPrincipal* e = ecran.get();
    const std::map<std::string, const Image*> gabarits = {
        {"ville", e->RondVille}, {"pref", e->RondPref},   {"noir", e->Rondnoir},
        {"jaune", e->Rondjaune}, {"rouge", e->Rondrouge}, {"cible", e->Rondcible}};
    const std::int16_t k = 14;
    e->BarreH->setValue(0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EtapeEnCours = c.mode;
        Niveau = c.niveau;
        Apprentissage = c.apprentissage;
        AssistanceUtilisee = c.assistance;
        // Canton 3 stands for any other canton: the help marker must not appear on canton 14
        // unless it is the one asked.
        PaysCherche = c.demande ? k : 3;
        DonneesPays[k].Exclu = c.etat == Exclu;
        DonneesPays[k].Trouve = c.etat != AChercher;
        // A known text put in beforehand tells a tooltip that was cleared from one that was never
        // touched.
        e->rond[k]->setToolTip(QStringLiteral("avant"));
        AffichageRond(k, false, 0, 0);
        EXPECT_TRUE(APourImage(k, gabarits.at(c.gabarit)));
        EXPECT_EQ(Decalage(k), c.decalage);
        // Only the three stages at the easy level rewrite the tooltip: the capital's name for a
        // canton found while learning, otherwise an empty text. The range test relies on the
        // values of the stages following one another from Cantons to Drapeaux.
        if (c.mode >= Cantons && c.mode <= Drapeaux && c.niveau == Facile)
            EXPECT_EQ(e->rond[k]->toolTip(), c.infobulle ? DonneesPays[k].Capitale : QString());
        else
            EXPECT_EQ(e->rond[k]->toolTip(), QStringLiteral("avant"));
    }
    // The offsets in the table hold for these sizes only; a marker picture of another size needs
    // new ones.
    EXPECT_EQ(e->Rondnoir->size(), QSize(16, 16));
    EXPECT_EQ(e->Rondjaune->size(), QSize(20, 20));
    EXPECT_EQ(e->Rondrouge->size(), QSize(16, 16));
    EXPECT_EQ(e->RondVille->size(), QSize(7, 8));
}

TEST_F(Affichage, CibleDeRevision) {
    Redimensionner(730, 800);
    EcranPrincipal* e = ecran.get();
    EtapeEnCours = Mode::Revision;
    Niveau = NiveauJeu::Facile;
    e->BarreH->setValue(40);
    const std::int16_t k = 2;
    AffichageRond(k, true, 300, 200);
    EXPECT_TRUE(APourImage(k, e->Rondcible));
    // The point is given in map coordinates and the 23-pixel target is centred on it, half of 23
    // counting as 12. With the map scrolled by 40, left is 300 - 40 - 12 = 248 and top is 200 - 12
    // = 188.
    EXPECT_EQ(e->rond[k]->geometry(), QRect(248, 188, 23, 23));
    // Without the target the default marker stays.
    AffichageRond(k, false, 300, 200);
    EXPECT_TRUE(APourImage(k, e->RondVille));
    EXPECT_EQ(Decalage(k), QPoint(0, 0));
}

// Drawing a marker must neither show a hidden one nor hide a visible one, so both starting states
// are tried and the new picture is checked each time.
TEST_F(Affichage, LaVisibiliteDuRepereResteCeQuElleEtait) {
    EcranPrincipal* e = ecran.get();
    EtapeEnCours = Mode::Definition;
    for (bool visible : {false, true}) {
        SetVisible(e->rond[4], visible);
        AffichageRond(4, false, 0, 0);
        EXPECT_EQ(Visible(e->rond[4]), visible);
        EXPECT_TRUE(APourImage(4, e->Rondjaune));
    }
}

// Scrolling while the help marker is shown redraws every marker: the canton
// asked alone keeps it, centred on its capital point.
TEST_F(Affichage, LaideResteSurLeCantonDemandeQuandOnDefile) {
    Redimensionner(730, 800);
    EcranPrincipal* e = ecran.get();
    EtapeEnCours = Mode::Cantons;
    Niveau = NiveauJeu::Facile;
    Apprentissage = true;
    AssistanceUtilisee = true;
    PaysCherche = 20;
    // No display function is called here: the change of the bar's value is what redraws the
    // markers.
    e->BarreH->setValue(70);
    for (std::int16_t i = 1; i <= NombreCantons; ++i) {
        EXPECT_TRUE(APourImage(i, i == 20 ? e->Rondnoir : e->RondVille)) << i;
        EXPECT_EQ(Decalage(i), i == 20 ? QPoint(-4, -4) : QPoint(0, 0)) << i;
        // Read straight from the widget, without Decalage(), so that the scroll of 70 itself is
        // checked too.
        EXPECT_EQ(Left(e->rond[i]), DonneesPays[i].CapitaleX - 70 + (i == 20 ? -4 : 0));
    }
}

TEST_F(Affichage, DrapeauDeLaQuestion) {
    EcranPrincipal* e = ecran.get();
    // The flags as a stage's set-up leaves them.
    e->ChargementImages();
    // These two values are the box in which the flags are centred, 200 wide and 188 high; the
    // geometries below are worked out from them.
    ASSERT_EQ(HauteurImageRecherchee, 188);
    ASSERT_EQ(LargeurImageRecherchee, 200);
    AffichageDrapeau(3);
    // A flag that fits keeps its size and is centred, halves going to the even number: (200 - 125)
    // / 2 = 37.5 gives 38 and (188 - 125) / 2 = 31.5 gives 32.
    EXPECT_EQ(e->ImageRecherchée->geometry(), QRect(38, 32, 125, 125));
    EXPECT_EQ(e->ImageRecherchée->Picture().cacheKey(), e->drapeau[3]->Picture().cacheKey());
    // Two null pixmaps have equal cache keys, so the comparison above proves nothing without this
    // check.
    EXPECT_FALSE(e->ImageRecherchée->Picture().isNull());

    // A flag larger than the box is scaled down whole: its shape is kept.
    QPixmap large(250, 100);
    large.fill(Qt::red);
    e->drapeau[4]->SetPicture(large);
    e->drapeau[4]->resize(250, 100);
    AffichageDrapeau(4);
    // The width is the limit here: 200 / 250 = 0.8 turns 250 x 100 into 200 x 80, and (188 - 80) /
    // 2 = 54 is left above.
    EXPECT_EQ(e->ImageRecherchée->geometry(), QRect(0, 54, 200, 80));
    QPixmap haut(100, 300);
    haut.fill(Qt::blue);
    e->drapeau[5]->SetPicture(haut);
    e->drapeau[5]->resize(100, 300);
    AffichageDrapeau(5);
    // Now the height is the limit: 100 * 188 / 300 = 62.7 gives a width of 63, and (200 - 63) / 2
    // = 68.5 goes to the even 68.
    EXPECT_EQ(e->ImageRecherchée->geometry(), QRect(68, 0, 63, 188));
}

TEST_F(Affichage, Masquages) {
    EcranPrincipal* e = ecran.get();
    std::vector<QWidget*> jeu = {e->QueFaire,        e->BoîteScore,     e->ElémentRecherché,
                                 e->ImageRecherchée, e->TexteAChercher, e->BoîteRestants,
                                 e->BoutonPasse,     e->BoutonGruge};
    for (QLineEdit* d : e->Digit) jeu.push_back(d);
    for (int k = 1; k <= 3; ++k) jeu.push_back(e->Reste[k]);
    std::vector<QWidget*> panneau;
    for (int k = 1; k <= 13; ++k) panneau.push_back(e->LBLParam[k]);
    for (int k = 1; k <= 18; ++k) panneau.push_back(e->Bouton[k]);
    for (int k = 1; k <= 2; ++k) panneau.push_back(e->BTN[k]);
    std::vector<QWidget*> reperes;
    for (int i = 1; i <= NombreCantons; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{e->Pays[i], e->inv[i], e->rond[i]})
            reperes.push_back(w);
    // Everything is shown first, so that a widget found hidden later was hidden by the call under
    // test and not from the start.
    for (const auto* groupe : {&jeu, &panneau, &reperes})
        for (QWidget* w : *groupe) w->show();
    // The menus are disabled beforehand because hiding the parametrisation panel must also enable
    // them again; otherwise that effect would go unnoticed.
    for (QMenu* m : {e->MenuFichier, e->MenuScores, e->MenuParamétrer})
        m->menuAction()->setEnabled(false);
    e->MenuRévision->setEnabled(false);

    // The three calls run one after the other, and the groups not yet concerned are checked in
    // between: each call must hide its own group and leave the others on screen.
    MasquagePanneauJeu();
    for (QWidget* w : jeu) EXPECT_FALSE(Visible(w));
    for (QWidget* w : panneau) EXPECT_TRUE(Visible(w));
    MasquagePanneauParametrage();
    for (QWidget* w : panneau) EXPECT_FALSE(Visible(w));
    for (QMenu* m : {e->MenuFichier, e->MenuScores, e->MenuParamétrer})
        EXPECT_TRUE(m->menuAction()->isEnabled());
    EXPECT_TRUE(e->MenuRévision->isEnabled());
    for (QWidget* w : reperes) EXPECT_TRUE(Visible(w));
    MasquageReperes();
    for (QWidget* w : reperes) EXPECT_FALSE(Visible(w));
}
