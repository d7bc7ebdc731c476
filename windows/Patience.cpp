#include "windows/Patience.h"
// PROVISOIRE
void AffichagePatience() {}
void FermeturePatience() {}
void ConseilResolution() {}
bool RechercheMeilleureResolution() { return false; }
std::int16_t IndexPatience() { return 0; }
