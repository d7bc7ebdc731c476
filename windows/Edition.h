#pragma once
// The information-sheet editor: the 26 sheets of the current language, one
// at a time; a changed text is saved before moving on or quitting.

#include <QString>
#include <cstdint>

// Number of the sheet shown, 1 to 26, and its text as last read.
extern std::int16_t FicheCourante;
extern QString TexteFicheLu;

// The menu item: a running game may be given up first; the editor opens
// whatever the answer.
void EditionFichesInformation();
// Shows the editor modally; a sheet file that cannot be opened is reported
// and the editor does not open.
void AffichageEdition();
