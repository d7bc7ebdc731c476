#pragma once
// The menu bar clicked as the player clicks it.

#include "engine/EcranPrincipal.h"
#include "tests/Outils.h"

#include <QMenuBar>
#include <QtTest/QTest>

namespace TestMenus {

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
