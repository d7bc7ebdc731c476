#include "engine/Reponses.h"
// PROVISOIRE
void TraitementClicRegion(std::int16_t, std::int16_t, std::int16_t) {}
void BonneReponse() {}
void MauvaiseReponse() {}
std::int32_t Penalite(std::int32_t score, std::int16_t) { return score; }
std::int32_t PenalitesRestantes() { return 0; }
void PassageQuestion() {}
void Assistance() {}
void FinPartiePerdue() {}
void ScoreProgression() {}
void AffichageScoreCourant() {}
