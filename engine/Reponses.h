#pragma once
// Clicks judged right or wrong, penalties, the pass and help buttons, the
// lost game and the score.

#include <cstdint>

void TraitementClicRegion(std::int16_t canton, std::int16_t x, std::int16_t y);
void BonneReponse();
void MauvaiseReponse();
std::int32_t Penalite(std::int32_t score, std::int16_t k);
std::int32_t PenalitesRestantes();
void PassageQuestion();
void Assistance();
void FinPartiePerdue();
void ScoreProgression();
void AffichageScoreCourant();
