#pragma once
// Helpers of the tests that run on a real X display under a window manager:
// what the X server and the window manager say about a window (xprop,
// xwininfo) and input sent through the window manager (xdotool). Waits on a
// condition come from tests/Outils.h.

#include "tests/Outils.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

// Sizes in failure messages as width x height.
inline void PrintTo(const QSize& s, std::ostream* o) {
    *o << s.width() << "x" << s.height();
}

class QWidget;

namespace Bureau {

// Runs a tool of the display and returns its standard output; empty when it
// fails or takes longer than a few seconds.
QString Outil(const QString& programme, const QStringList& arguments);

// The values of a window property of 32-bit items, empty when it is absent.
std::vector<unsigned long> ProprieteNombres(unsigned long fenetre, const char* propriete);
// The atom names of an atom-list property.
QStringList ProprieteAtomes(unsigned long fenetre, const char* propriete);

// The Motif hints a window asks for: flags, functions, decorations.
struct Motif {
    unsigned long Indications = 0, Fonctions = 0, Decorations = 0;
};
std::optional<Motif> IndicationsMotif(unsigned long fenetre);

// The window's inner geometry as the X server has it (frame excluded).
QRect GeometrieX(unsigned long fenetre);

// Left, right, top, bottom of the frame the window manager put around it.
std::vector<unsigned long> Cadre(unsigned long fenetre);

// Makes the window active through the window manager, then presses keys as
// the user would (the window manager sees them first: Alt+F4).
bool Activer(unsigned long fenetre);
void Touches(const QString& touches);
// Asks the window manager to minimise the window.
void Reduire(unsigned long fenetre);
// A real click (button 1 left, 5 the wheel downwards) at a point of the
// screen.
void Cliquer(const QPoint& ecran, int bouton = 1);
// A real click on the close box of the frame the window manager put around
// the window.
void CliquerCaseFermeture(unsigned long fenetre);

// The native window of a widget.
unsigned long Id(const QWidget* w);

} // namespace Bureau

namespace Bureau {
// A settings store as an installed copy of this version leaves it, every
// folder in `dossier` with its sheet files: no notice, nothing written
// beside the program.
void Installer(const QString& dossier);
} // namespace Bureau

namespace Bureau {
// The child process of the session tests, called from main with the
// application object made there, as the program has it: the program's whole
// run, played by a pilot that starts a game, makes sounds and quits. Prints
// what it did.
int Session();
} // namespace Bureau
