#pragma once
// The information-sheet window: one canton's name and plate code, flag,
// capital and sheet text, placed beside the canton on the map.

// Shows the sheet of the canton RegionFiche modally, its marker visible
// while the window is open and redrawn by its own rules afterwards.
void AffichageFiche();
