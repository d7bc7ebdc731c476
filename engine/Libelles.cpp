#include "engine/Libelles.h"
// PROVISOIRE
void LibellesEcranPrincipal() {}
