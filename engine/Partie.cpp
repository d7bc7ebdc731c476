#include "engine/Partie.h"
// PROVISOIRE
void LancementNouvellePartie() {}
void MiseEnPlaceEtape() {}
void TirageQuestion() {}
void EtapeSuivante() {}
void AffichageBoites() {}
void AffichageRestants(std::int16_t) {}
std::int32_t CouleurEtape(std::int16_t) { return 0; }
