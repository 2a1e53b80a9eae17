#pragma once
// Program-wide values of the rig window: band, panel and scanning.
#include <QString>
#include <cstdint>

// The band name ("160" ... "23"); start-up sets "20", FREQ= and the rig
// window's band changes set it.
inline QString CurBand;
// Colour of a switched-on button (an OLE colour held as a double).
inline double ButtonOnColor = 0xFF00;
// A scan runs (function memories, band scan, short-wave list).
inline int16_t ScanOn = 0;
