#pragma once
// The menu bar clicked as the player clicks it.

#include "engine/Demarrage.h"
#include "engine/EcranPrincipal.h"
#include "engine/Langue.h"
#include "platform/Aide.h"
#include "platform/TableChaines.h"
#include "tests/Outils.h"
#include "tests/test_partie_ecran_outils.h"

#include <QMenuBar>
#include <QtTest/QTest>

namespace TestMenus {

// The game's fixture with the help service in place; the help window closed
// and the interface back in French afterwards.
class JeuAvecAide : public TestPartie::Jeu {
  protected:
    void SetUp() override {
        Jeu::SetUp();
        Plateforme::Aide::Installer();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Aide")) w->close();
        Jeu::TearDown();
        Langue = 1;
        TraductionsQt();
    }
    static QString Texte(int langue, int n) {
        return Plateforme::Chaine(1000 + 250 * (langue - 1) + n);
    }
};

// A click on an entry of the menu bar: true when its menu opened (it is
// closed again) or its command ran.
inline bool ClicBarre(EcranPrincipal* e, QAction* entree) {
    QMenuBar* barre = e->menuBar();
    const QRect zone = barre->actionGeometry(entree);
    if (zone.isEmpty()) return false;
    bool lancee = false;
    const auto lien = QObject::connect(entree, &QAction::triggered, [&lancee] { lancee = true; });
    QTest::mouseClick(barre, Qt::LeftButton, {}, zone.center());
    QObject::disconnect(lien);
    if (QMenu* m = entree->menu()) {
        for (int k = 0; k < 50 && !m->isVisible(); ++k) Attendre(5);
        const bool ouvert = m->isVisible();
        m->hide();
        Attendre();
        return ouvert;
    }
    return lancee;
}

} // namespace TestMenus
