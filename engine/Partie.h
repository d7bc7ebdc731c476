#pragma once
// The life of a game: its start, the board of each stage, the question draw,
// the passage from stage to stage and the side boxes.

#include <cstdint>

class EcranPrincipal;

void LancementNouvellePartie();
void MiseEnPlaceEtape();
void TirageQuestion();
void EtapeSuivante();
void AffichageBoites();
void AffichageRestants(std::int16_t n);
std::int32_t CouleurEtape(std::int16_t etape);
// The end of a finished or lost game: ranked, then the board reset and hidden.
void FinDePartie();
