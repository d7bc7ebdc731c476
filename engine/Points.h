#pragma once
// The region map: which canton lies under each pixel of the map picture.

#include <cstdint>

bool ChargementPoints();
// The canton under a map position in lookup coordinates, 0 for none.
std::int16_t CantonSousPoint(std::int16_t x, std::int16_t y);
// At the easy level outside learning mode and revision, and at the medium
// level, a map click on a canton already found (or excluded) is dropped.
bool ClicFiltre(std::int16_t canton);
void ClicCarte();
void RectangleCarte();
