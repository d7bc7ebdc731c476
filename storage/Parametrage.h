#pragma once
// Parameter files: the play order, the cantons left out and the four top-ten
// tables that belong to them.

// False after its message when the file was not written whole (the old
// file, if any, is then left as it was).
bool EcritureParametrage(bool avecScores);
void ChargementParametrage();
bool LectureParametrage();
void EffacementMeilleursScores();
void RemiseAZeroScores();
// The reload command: the file dialog picks a parameter file, then the
// parametrisation in force is shown.
void RechargementParametrage();
