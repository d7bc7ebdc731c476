#include "storage/Parametrage.h"
// PROVISOIRE
void EcritureParametrage(bool) {}
void ChargementParametrage() {}
bool LectureParametrage() {
    return false;
}
void EffacementMeilleursScores() {}
void RemiseAZeroScores() {}
