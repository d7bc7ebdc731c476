#include "engine/Disposition.h"
// PROVISOIRE
void DispositionEcran() {}
