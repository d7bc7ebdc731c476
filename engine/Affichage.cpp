#include "engine/Affichage.h"
// PROVISOIRE: bodies come with the main window.
void AffichageRegion(std::int16_t) {}
void AffichageRond(std::int16_t, bool, std::int16_t, std::int16_t) {}
void RafraichissementCarte() {}
void AffichageDrapeau(std::int16_t) {}
void MasquagePanneauParametrage() {}
void MasquageReperes() {}
void MasquagePanneauJeu() {}
