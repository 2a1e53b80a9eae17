#pragma once
// Program-wide values of the maps.
#include <cstdint>

// From the first activation after a load to the unload.
inline int16_t WorldMapOpen = 0;
inline int16_t USAMapOpen = 0;
inline int16_t USAMap1Open = 0;
