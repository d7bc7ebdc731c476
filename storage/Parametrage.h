#pragma once
// Parameter files: the play order, the cantons left out and the four top-ten
// tables that belong to them.

void EcritureParametrage(bool avecScores);
void ChargementParametrage();
bool LectureParametrage();
void EffacementMeilleursScores();
void RemiseAZeroScores();
// The reload command: the file dialog picks a parameter file, then the
// parametrisation in force is shown.
void RechargementParametrage();
