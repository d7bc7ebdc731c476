#pragma once
// The main window's captions in the current language.

void LibellesEcranPrincipal();
