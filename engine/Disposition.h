#pragma once
// The side column and the parametrisation panel laid out beside the map.

void DispositionEcran();
