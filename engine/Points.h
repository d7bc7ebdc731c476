#pragma once
// The region map: which canton lies under each pixel of the map picture.

#include <cstdint>

bool ChargementPoints();
// The canton under a map position in lookup coordinates, 0 for none.
std::int16_t CantonSousPoint(std::int16_t x, std::int16_t y);
void ClicCarte();
void RectangleCarte();
