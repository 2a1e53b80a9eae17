#pragma once
// Program-wide values of the maps.
#include <cstdint>

// From the first activation after a load to the unload.
inline int16_t WorldMapOpen = 0;
inline int16_t USAMapOpen = 0;
inline int16_t USAMap1Open = 0;
// The world map's plot parameter; the entry sequencer sets it back to 1 when
// it has grown above 240.
inline double MapPlotValue = 0;
