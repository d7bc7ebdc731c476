#pragma once
// The map viewport: its size from the screen and the work area, the scroll
// bars, and bringing a canton into view.

#include <cstdint>

void DimensionnementCarte();
void DefilementHorizontal();
void DefilementVertical();
void CentrageRegion(std::int16_t region);
