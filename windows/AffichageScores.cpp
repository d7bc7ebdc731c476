#include "windows/AffichageScores.h"
// PROVISOIRE
void ConsultationScores(std::int16_t) {}
void AffichageTopTen() {}
QString FormatageDuree(std::int32_t) { return {}; }
