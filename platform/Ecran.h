#pragma once
// Facts about the screen: size, colour depth, desktop work area, display
// modes, the cursor and window rectangles. Tests put a fixed screen in place.

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

class QWidget;

namespace Plateforme {

struct ModeEcran {
    int Largeur = 0;
    int Hauteur = 0;
    int Bits = 0;
};

// A rectangle as left, top, right, bottom (right and bottom exclusive).
struct Rectangle {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct EcranFixe {
    int Largeur = 1024;
    int Hauteur = 768;
    int Bits = 32;
    Rectangle ZoneTravail{0, 0, 1024, 738};
    std::vector<ModeEcran> Modes;
};

int LargeurPixels();
int HauteurPixels();
int BitsParPixel();
Rectangle ZoneTravailEcran();
// The display modes of the default display, in the order the system lists them.
std::vector<ModeEcran> ModesAffichage();

// Screen rectangle of a widget's outer frame.
Rectangle RectangleFenetre(const QWidget* w);

// Mouse position of the event being handled (the last press or release seen),
// in screen pixels.
QPoint PositionCurseur();
void NoterPositionCurseur(const QPoint& global);

// Replaces the real screen (nullopt: the real one again).
void SimulerEcran(std::optional<EcranFixe> ecran);

} // namespace Plateforme
