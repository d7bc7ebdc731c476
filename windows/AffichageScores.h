#pragma once
// The top-ten window of one level.

#include <QString>
#include <cstdint>

void ConsultationScores(std::int16_t niveau);
// Shows the window modally for NiveauAffiche and AfficherBoutonStats.
void AffichageTopTen();
QString FormatageDuree(std::int32_t secondes);
