#pragma once
// Program-wide values of the operator dialogs and the short-wave list.
#include <QString>
#include <array>
#include <cstdint>

// The short-wave list scan: dwell threshold (the period box x 60), the dwell
// counter (+60 a main-clock tick), and the "Freq" of the loop's first and last row.
inline int16_t SwScanPeriod = 0;
inline int16_t ScanCount = 0;
inline QString SwScanStartFreq;
inline QString SwScanEndFreq;

// Sound device choices (list positions, 0 = first): program capture, modem
// capture, program playback, modem playback; Kestrion.Pos lines 40 to 43.
inline int16_t PgmInIndex = 0;
inline int16_t VariRxIndex = 0;
inline int16_t PgmOutIndex = 0;
inline int16_t VariTxIndex = 0;
// 1 while the sound device window chooses the modem's devices (VariRxIndex,
// VariTxIndex) instead of the program's own; back to 0 when it closes.
inline int16_t SoundDevicesMode = 0;
// The sound device window's playback list has the focus: only then does a
// new selection in it count as the operator's choice.
inline int16_t Cmb1Focused = 0;

// The keyer window's texts: the twelve function keys (the first three
// characters title a key) and the memo pad; KeyScreen.pos lines 3 to 14.
inline std::array<QString, 13> KeyerTexts;
