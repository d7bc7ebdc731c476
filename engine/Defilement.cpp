#include "engine/Defilement.h"
// PROVISOIRE
void DimensionnementCarte() {}
void DefilementHorizontal() {}
void DefilementVertical() {}
void CentrageRegion(std::int16_t) {}
