/*
 * Answers questions about the screen from a simulated screen when one is set, and otherwise from
 * Qt's primary screen, with fixed defaults when there is none. The pointer position is not
 * queried: it is the last one that mouse handlers stored through NoterPositionCurseur, and (0, 0)
 * before that.
 */
#include "platform/Ecran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Plateforme {

namespace {
std::optional<EcranFixe>& Simule() {
    static std::optional<EcranFixe> ecran;
    return ecran;
}
QPoint& Curseur() {
    static QPoint p;
    return p;
}
QScreen* EcranReel() {
    return QGuiApplication::primaryScreen();
}
} // namespace

void SimulerEcran(std::optional<EcranFixe> ecran) {
    Simule() = std::move(ecran);
}

int LargeurPixels() {
    if (Simule()) return Simule()->Largeur;
    return EcranReel() ? EcranReel()->geometry().width() : 1024;
}

int HauteurPixels() {
    if (Simule()) return Simule()->Hauteur;
    return EcranReel() ? EcranReel()->geometry().height() : 768;
}

int BitsParPixel() {
    if (Simule()) return Simule()->Bits;
    return EcranReel() ? EcranReel()->depth() : 32;
}

Rectangle ZoneTravailEcran() {
    if (Simule()) return Simule()->ZoneTravail;
    if (!EcranReel()) return {0, 0, 1024, 768};
    const QRect r = EcranReel()->availableGeometry();
    // QRect::right is left + width - 1, so the exclusive edges are computed from the size: a
    // screen at 0 that is 1024 wide gives 1024, not 1023.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::vector<ModeEcran> ModesAffichage() {
    if (Simule()) return Simule()->Modes;
    // The windowing system here reports only the mode in use.
    return {ModeEcran{LargeurPixels(), HauteurPixels(), BitsParPixel()}};
}

Rectangle RectangleFenetre(const QWidget* w) {
    // A child has no frame and its position is relative to its parent, so it is mapped to the
    // screen first.
    const QRect r =
        w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QPoint PositionCurseur() {
    return Curseur();
}
void NoterPositionCurseur(const QPoint& global) {
    Curseur() = global;
}

} // namespace Plateforme
