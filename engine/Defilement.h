#pragma once
// The map viewport: its size from the screen and the work area, the scroll
// bars, and bringing a canton into view.

#include <cstdint>

void DimensionnementCarte();
// The viewport sized with the side column beside it, as every mode but
// revision has it.
void DimensionnementCarteAvecColonne();
void DefilementHorizontal();
void DefilementVertical();
void CentrageRegion(std::int16_t region);
