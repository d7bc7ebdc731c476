#pragma once
// The splash window shown while the main window loads, with its advice on the
// screen resolution.

#include <cstdint>

class QWidget;

// Shows the splash without waiting for it.
void AffichagePatience();
// Closes it when it is open.
void FermeturePatience();
void ConseilResolution();
bool RechercheMeilleureResolution();
std::int16_t IndexPatience();
