#pragma once
// Parameter files: the play order, the cantons left out and the four top-ten
// tables that belong to them.

void EcritureParametrage(bool avecScores);
void ChargementParametrage();
bool LectureParametrage();
void EffacementMeilleursScores();
void RemiseAZeroScores();
