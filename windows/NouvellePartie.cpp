#include "windows/NouvellePartie.h"
// PROVISOIRE
void AffichageNouvellePartie() {}
