#pragma once
// Program-wide values of the entry screen and the sequencer.
#include <QString>
#include <array>
#include <cstdint>

// The CQ loop repeats the run message; the main clock acts on it.
inline int16_t CQLoopOn = 0;
// Clock ticks since the loop's last message; 111 makes the next tick send.
inline double CQLoopCount = 0;
// RUN mode and search-and-pounce mode; exactly one is true after a switch.
inline int16_t RunOn = 0;
inline int16_t SandPOn = 0;

// The working record of the contact being entered or rescored: 55 texts by
// column (1 band, 2 frequency kHz, 3 mode, 4 call, 5 time, 6 report, 7 and
// 10 to 12 the exchange, 8 points, 13 date, 21 contest, 22 dupe mark, 24
// memo, 25 entity, 51 continent ...).
inline std::array<QString, 55> QsoCols;
// A contest entry is in progress on the entry screen.
inline int16_t EntryActive = 0;
// The entry screen has scored the current entry; the save clears it.
inline int16_t EntryScored = 0;
// The entry screen uses its large layout.
inline int16_t LargeEntryLayout = 0;
// The entry screen's spot display: the last log record it scanned and the
// two lists it built from the scanned records.
struct SpotScanMemoryRecord
{
    double lastRecord = 0;
    QString calls;
    QString bands;
};
inline SpotScanMemoryRecord SpotScanMemory;
// The exchange column the sequencer has reached (7, 10, 11, 12).
inline int16_t EntryColumn = 0;

// The last non-empty text of the entry screen's call field (the call "<CALL>" inserts).
inline QString CurrentCall;
// The entry screen's report field as last changed (the report "<HISRST>" inserts).
inline QString HisRstText;
// Character codes (decimal, run together) queued for the entry screen's local CW audio.
inline QString LocalAudioCodes;

// ---- keyboard side: flags of the entry screen's keys and call sender ----
// A mouse button went down in an entry field; every key clears it.
inline int16_t ClickFocus = 0;
// The entry field with the cursor: 1 call, 2 his report, 3 my report, 7, 10,
// 11, 12 the exchange columns; the main window writes 0 and 20 + i.
inline int16_t FieldInFocus = 0;
// An F-key message was already sent in this entry (the TU of a run), so the
// sequencer's steps send nothing themselves; typing in the call field clears it.
inline int16_t FkeySentInEntry = 0;
// The sequencer advances without transmitting; Esc, F2 and F9 clear it.
inline int16_t SilentAdvance = 0;
// F9 sent the exchange to the practice caller; the call field clears it.
inline int16_t PracticeExchangeSent = 0;
// F7 ("?") presses for the current practice caller with QRN on, and the
// flag raised from the second one on.
inline int16_t RepeatRequestCount = 0;
inline int16_t RepeatRequested = 0;
// F9 is keying the exchange by CW.
inline int16_t SendingExchange = 0;
// A CQ was sent (F2); the practice simulator clears it.
inline int16_t CqSent = 0;
