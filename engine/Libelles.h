#pragma once
// The main window's captions in the current language.

void LibellesEcranPrincipal();

// The sound item's caption, which follows whether the sounds are on.
void LibelleSon();
