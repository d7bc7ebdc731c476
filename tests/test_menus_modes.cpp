#include "engine/ContextesAide.h"
#include "engine/Demarrage.h"
#include "engine/Langue.h"
#include "platform/Aide.h"
#include "platform/TableChaines.h"
#include "tests/test_menus_outils.h"
#include "tests/test_partie_ecran_outils.h"

#include <QDir>
#include <QMessageBox>

using namespace TestPartie;
using Plateforme::Chaine;
using Plateforme::Visible;
using TestMenus::ClicBarre;

namespace {

// The menus and the language switch in the modes of the parametrisation
// panel and of revision, entered through their own menus.
class MenusModes : public TestMenus::JeuAvecAide {
  protected:
    void SetUp() override {
        JeuAvecAide::SetUp();
        QDir::setCurrent(dossier);
    }
    static QString Capitale(int langue, int i) {
        return ExtractionChamp(Chaine(4000 + 200 * (langue - 1) + i), 1);
    }
    void Definir() {
        ecran->MenuDéfinir->trigger();
        ASSERT_EQ(EtapeEnCours, Mode::Definition);
    }
    void Reviser() {
        Repondeur r;
        r.Boite();
        ecran->MenuRévision->trigger();
        r.Verifier();
        ASSERT_EQ(EtapeEnCours, Mode::Revision);
    }
};

} // namespace

// While a parametrisation is defined only the language, help and about
// entries react; the panel gives the menus back when it closes.
TEST_F(MenusModes, EnDefinitionSeulsLangueAideEtAProposReagissent) {
    Ouvrir();
    Definir();
    for (QMenu* m : {ecran->MenuFichier, ecran->MenuParamétrer, ecran->MenuScores}) {
        SCOPED_TRACE(m->title().toStdString());
        EXPECT_FALSE(ClicBarre(ecran.get(), m->menuAction()));
    }
    EXPECT_FALSE(ClicBarre(ecran.get(), ecran->MenuRévision));
    EXPECT_EQ(EtapeEnCours, Mode::Definition);
    EXPECT_TRUE(ClicBarre(ecran.get(), ecran->MenuLangue->menuAction()));
    EXPECT_TRUE(ClicBarre(ecran.get(), ecran->MenuAide));
    EXPECT_EQ(Plateforme::Aide::SujetAffiche(), ContexteAide::Jeu);
    {
        Repondeur r;
        r.Boite();
        EXPECT_TRUE(ClicBarre(ecran.get(), ecran->MenuAPropos));
        r.Verifier();
    }
    EXPECT_EQ(EtapeEnCours, Mode::Definition);
    // A switch of language leaves the four menus disabled.
    ecran->MenuAllemand->trigger();
    EXPECT_EQ(EtapeEnCours, Mode::Definition);
    EXPECT_FALSE(ClicBarre(ecran.get(), ecran->MenuFichier->menuAction()));
    EXPECT_FALSE(ecran->MenuRévision->isEnabled());

    ecran->BTN[2]->click();
    ASSERT_EQ(EtapeEnCours, Mode::Repos);
    for (QMenu* m : {ecran->MenuFichier, ecran->MenuParamétrer, ecran->MenuScores}) {
        SCOPED_TRACE(m->title().toStdString());
        EXPECT_TRUE(ClicBarre(ecran.get(), m->menuAction()));
    }
    EXPECT_TRUE(ecran->MenuRévision->isEnabled());
}

// The grid goes back to the stored order; the cantons toggled on the map
// stay toggled and the panel speaks the new language.
TEST_F(MenusModes, EnDefinitionLaGrilleRevientEtLesExclusionsRestent) {
    Ouvrir();
    OrdreEtapes = {0, 2, 4, 1, 0};
    Definir();
    ASSERT_EQ(Grille(), QStringLiteral("2|4|1|"));
    ecran->Bouton[8 + 3]->click();
    ASSERT_EQ(Grille(), QStringLiteral("2|4|3|"));
    ClicRond(6);
    ClicRond(11);
    ASSERT_TRUE(DonneesPays[6].Trouve);
    ASSERT_TRUE(DonneesPays[11].Trouve);

    ecran->MenuAllemand->trigger();
    EXPECT_EQ(EtapeEnCours, Mode::Definition);
    EXPECT_EQ(Grille(), QStringLiteral("2|4|1|"));
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 2, 4, 1, 0}));
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DonneesPays[i].Trouve, i == 6 || i == 11);
        EXPECT_FALSE(DonneesPays[i].Exclu);
        EXPECT_TRUE(Visible(ecran->Pays[i]));
        EXPECT_TRUE(Visible(ecran->rond[i]));
        EXPECT_EQ(
            ecran->rond[i]->Picture().toImage(),
            (DonneesPays[i].Trouve ? ecran->Rondrouge : ecran->Rondjaune)->Picture().toImage());
    }
    EXPECT_TRUE(Visible(ecran->BTN[1]));
    EXPECT_TRUE(Visible(ecran->BTN[2]));
    EXPECT_EQ(ecran->LBLParam[1]->text(), Texte(2, 68));
    EXPECT_EQ(ecran->LBLParam[2]->text(), Texte(2, 69));
    EXPECT_EQ(ecran->LBLParam[3]->text(), Texte(2, 71) + u'\n' + FichierParametrage);
    EXPECT_EQ(ecran->BTN[2]->text(), Texte(2, 80));
    EXPECT_FALSE(Visible(ecran->QueFaire));
    // Mode 5 goes on: a click still toggles a canton.
    ClicRond(6);
    EXPECT_FALSE(DonneesPays[6].Trouve);
}

TEST_F(MenusModes, EnAffichageLePanneauRevientTelQuel) {
    Ouvrir();
    DonneesPays[4].Exclu = true;
    OrdreEtapes = {0, 3, 1, 0, 0};
    ecran->MenuAfficheParamètres->trigger();
    ASSERT_EQ(EtapeEnCours, Mode::Presentation);
    const QString grille = Grille();
    ecran->MenuAllemand->trigger();
    EXPECT_EQ(EtapeEnCours, Mode::Presentation);
    EXPECT_EQ(Grille(), grille);
    for (int k = 1; k <= 18; ++k) {
        EXPECT_TRUE(Visible(ecran->Bouton[k])) << k;
        EXPECT_FALSE(ecran->Bouton[k]->isEnabled()) << k;
    }
    EXPECT_FALSE(Visible(ecran->BTN[1]));
    EXPECT_EQ(ecran->LBLParam[2]->text(), Texte(2, 70));
    EXPECT_EQ(ecran->rond[4]->Picture().toImage(), ecran->Rondrouge->Picture().toImage());
    EXPECT_TRUE(ecran->MenuFichier->menuAction()->isEnabled());
    EXPECT_TRUE(ecran->MenuRévision->isEnabled());
}

TEST_F(MenusModes, EnRevisionParLeMenuLesInfobullesChangentDeLangue) {
    Ouvrir();
    Reviser();
    ASSERT_EQ(ecran->rond[5]->toolTip(), Capitale(1, 5));
    ecran->MenuAllemand->trigger();
    EXPECT_EQ(EtapeEnCours, Mode::Revision);
    EXPECT_TRUE(CartePleineLargeur);
    for (int i = 1; i <= NombreCantons; ++i)
        EXPECT_EQ(ecran->rond[i]->toolTip(), Capitale(2, i)) << i;
    // A click still opens the sheet, now in German.
    Repondeur r;
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("Pompe"));
        d->findChild<QPushButton*>(QStringLiteral("BTNOK"))->click();
    });
    ClicRond(9);
    r.Verifier();
    EXPECT_EQ(RegionFiche, 9);
}

// The help item at the main topic in every mode its menus reach, and a plain
// F1 afterwards at the same topic until a command sets another.
TEST_F(MenusModes, LAideAuSujetPrincipalDansChaqueMode) {
    Ouvrir();
    struct Cas {
        const char* nom;
        std::function<void()> entrer;
    };
    const Cas cas[] = {
        {"définition", [this] { Definir(); }},
        {"affichage", [this] { ecran->MenuAfficheParamètres->trigger(); }},
        {"révision", [this] { Reviser(); }},
        {"partie", [this] { NouvellePartie("NiveauMoyen", 2); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (EtapeEnCours == Mode::Definition) ecran->BTN[2]->click();
        AucuneReponse = true; // no abandon question between the cases
        c.entrer();
        Plateforme::Aide::FixerContexte(ecran.get(), ContexteAide::AffichageScores);
        ecran->MenuAide->trigger();
        EXPECT_EQ(Plateforme::Aide::SujetAffiche(), ContexteAide::Jeu);
        EXPECT_EQ(Plateforme::Aide::Contexte(ecran.get()), ContexteAide::Jeu);
        Plateforme::Aide::Afficher(ContexteAide::AffichageScores);
        QTest::keyClick(ecran.get(), Qt::Key_F1);
        EXPECT_EQ(Plateforme::Aide::SujetAffiche(), ContexteAide::Jeu);
    }
    // Defining a parametrisation sets its own topic again.
    AucuneReponse = true;
    Definir();
    QTest::keyClick(ecran.get(), Qt::Key_F1);
    EXPECT_EQ(Plateforme::Aide::SujetAffiche(), ContexteAide::Parametrage);
    ecran->BTN[2]->click();
}

// Revision sets the level to easy: the current-level item shows the easy
// table without the missing-level message.
TEST_F(MenusModes, LeNiveauEnCoursApresLaRevision) {
    Ouvrir();
    Reviser();
    Repondeur r;
    TopTen(r, Textes[52], QStringLiteral("||"));
    ecran->ScoreEnCours->trigger();
    r.Verifier();
    EXPECT_TRUE(r.Textes.isEmpty());
}
