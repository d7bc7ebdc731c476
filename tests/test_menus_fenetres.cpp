/*
 * Checks that a running game survives the windows opened from its menus. A local server supplies
 * the web list, one wrong answer gives the game a state worth comparing, then a table of menu
 * items is run through the same checks. The cases share one game, so a change left by one shows up
 * in the next.
 */
#include "storage/MisesAJour.h"
#include "tests/ServeurHttp.h"
#include "tests/test_partie_ecran_outils.h"

#include <QMessageBox>

using namespace TestPartie;

// The colour items and the web list open their windows over a running game,
// which goes on with its question, score and counts.
TEST_F(Jeu, LesCouleursEtLaListeDuWebLaissentLaPartieContinuer) {
    ServeurHttp serveur;
    serveur.Page("<html><!--Zorlande#1.00#01/02/2010#Les marches zorlandaises-->");
    EcrireRegistre(CleProduit, NomValeur::Site, serveur.Site());
    Ouvrir();
    NouvellePartie("NiveauMoyen", 21);
    ClicCapitale(Autre());
    const QString score = Chiffres();
    // A failed ASSERT here leaves only the lambda, and the test goes on.
    auto palette = [](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("Palette"));
        auto* fermeture = d->findChild<Plateforme::Image*>(QStringLiteral("BoutonFermeture"));
        ASSERT_NE(fermeture, nullptr);
        QTest::mouseClick(fermeture, Qt::LeftButton, {}, fermeture->rect().center());
    };
    auto notice = [](QWidget* d) {
        auto* b = qobject_cast<QMessageBox*>(d);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->windowTitle(), Textes[124]);
        b->button(QMessageBox::Ok)->click();
    };
    struct Cas {
        const char* nom;
        QAction* item;
        std::function<void(QWidget*)> fenetre;
        std::int16_t cible;
    };
    const Cas cas[] = {{"à trouver", ecran->MenuCouleurCapitalesATrouver, palette, 1},
                       {"trouvés", ecran->MenuCouleurCapitalesTrouvées, palette, 2},
                       {"liste du web", ecran->FichierVersion, notice, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Without this reset the 2 left by the second case would fail the web list, which expects
        // 0 because it picks no colour target.
        CibleCouleur = 0;
        Repondeur r;
        r.Etape(c.fenetre);
        c.item->trigger();
        r.Verifier();
        EXPECT_EQ(CibleCouleur, c.cible);
        EXPECT_EQ(EtapeEnCours, Mode::Cantons);
        EXPECT_EQ(CantonDemande(), 21);
        EXPECT_EQ(Chiffres(), score);
        EXPECT_EQ(Restants(), QStringLiteral("026"));
        EXPECT_EQ(NombreErreurs, 1);
        EXPECT_FALSE(AucuneReponse);
    }
    // A second wrong click must still cost 4 points, which shows the game takes answers again.
    const std::int32_t avant = Score;
    ClicCapitale(Autre());
    EXPECT_EQ(Score, avant - 4);
}
