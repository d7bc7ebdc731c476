#include "engine/Commandes.h"
// PROVISOIRE
void ConnexionMenusJeu(EcranPrincipal&) {}
