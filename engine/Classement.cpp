#include "engine/Classement.h"
// PROVISOIRE
void ClassementScore() {}
bool ConfirmationAbandon() { return true; }
