#pragma once
// Program start and shut-down.

class EcranPrincipal;

// Runs the whole program; returns its exit code.
int Main();

// The whole run once the application folder is known: start-up, the events
// until the main window closes, then Qt released. Returns the exit code.
int Execution();

// From the settings to the main window on the screen, the application folder
// being known. Null when the region map could not be loaded: its message has
// been shown, the message-box sounds are restored and no window is open.
// The caller owns the window.
EcranPrincipal* Demarrage();

// Builds the whole display of the main window once, leaving it idle.
void InitialisationEcranPrincipal();

// Releases everything of Qt the program still holds (windows, sounds,
// translations, cached pictures), while the application object exists.
void LiberationQt();

// Qt's own texts (message-box buttons) in the current language.
void TraductionsQt();
