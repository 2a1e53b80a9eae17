#pragma once
// Program-wide values of the main window's entry fields, log grid and menus.
#include <QString>
#include <cstdint>

// The rescan recalculates bonus points; True from start-up.
inline int16_t BonusRecalcOn = 0;
// The callbook library is usable (set at start from QRZInit).
inline int16_t CallbookReady = 0;
// The frequency (kHz, text) given to the next contact when no rig reports one.
inline QString CurrentFreq;
