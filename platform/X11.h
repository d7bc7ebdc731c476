#pragma once
// What Qt leaves out on the X11 window system: the exact title-bar boxes a
// window asks its window manager for, and whether a window manager runs.
// Elsewhere these do nothing and report the usual desktop.

class QWidget;

namespace Plateforme::X11 {

// Asks the window manager for these boxes and functions only (Motif hints;
// Qt asks for every function when a window wants no box at all). Needs the
// window's native handle.
void DemanderCases(QWidget* f, bool fermeture, bool reduction, bool redimensionnable);

// True unless the display is an X11 one with no window manager: then nothing
// frames or activates the windows shown.
bool GestionnaireFenetres();

// Waits until the display has carried out every request sent so far (a
// drawing, for one).
void Synchroniser();

} // namespace Plateforme::X11
