/*
 * Triggers the help and about entries of the main window's menu, then checks the help topic or the
 * message box that results. The fixture installs the help before opening the window, and closes
 * any help window before the base fixture cleans up.
 */
#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "platform/Aide.h"
#include "tests/Outils.h"
#include "tests/test_ecran_outils.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class Commandes : public EcranTest {
  protected:
    void SetUp() override {
        EcranTest::SetUp();
        Plateforme::Aide::Installer(); // as the program does at start-up
        Ouvrir(EcranDeTest(1280, 1024, 1024));
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Aide")) w->close();
        EcranTest::TearDown();
    }
};

} // namespace

TEST_F(Commandes, LAideSOuvreAuSujetPrincipal) {
    EXPECT_TRUE(Plateforme::Aide::Fichier().endsWith(QStringLiteral("/VORLIA.HLP")));
    // Starts from another context, so the 10 found afterwards must come from the menu entry.
    Plateforme::Aide::FixerContexte(ecran.get(), 65);
    ecran->MenuAide->trigger();
    EXPECT_EQ(Plateforme::Aide::SujetAffiche(), 10);
    EXPECT_EQ(Plateforme::Aide::Contexte(ecran.get()), 10);
}

TEST_F(Commandes, AProposDepuisLeMenu) {
    // The responder is prepared before the trigger, because the message box blocks until it is
    // answered.
    Repondeur r;
    r.Boite();
    ecran->MenuAPropos->trigger();
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 1);
    EXPECT_EQ(r.Titres[0], Textes[17]);
    EXPECT_TRUE(r.Textes[0].startsWith(Textes[110] + Textes[0] + QChar(10)));
}
