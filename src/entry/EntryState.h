#pragma once
// Program-wide values of the entry screen and the sequencer.
#include "entry/WorkingContact.h"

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

// The contact being entered or rescored: its 55 columns by number (1 band,
// 2 frequency kHz, 3 mode, 4 call, 5 time, 6 report, 7 and 10 to 12 the
// exchange, 8 points, 13 date, 21 contest, 22 dupe mark, 24 memo, 25 entity,
// 51 continent ...), what was typed into its boxes and what the look-ups
// found for its call (entry/WorkingContact.h).
inline WorkingContact QsoCols;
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
// Character codes queued for the entry screen's local CW audio, each as its
// decimal text closed by ";" (see LocalAudioQueue.h).
inline QString LocalAudioCodes;
// The transmit lag of the local CW audio: ticks left before the queued
// characters of a transmission are sounded, and whether the lag of the
// current transmission has started; a character is being sounded.
inline double LagCountdown = 0;
inline int16_t LagStarted = 0;
inline int16_t LocalAudioBusy = 0;
// The practice sound volumes (slots 1 to 6, elements 0 to 5) as the last
// muting found them.
// QRN practice sets them at its start.
inline std::array<double, 6> SavedVolume{};

// ==== The entry screen window: fields, layout and life cycle ================
// The entry field with the cursor (1 call, 2 his report, 3 my report, 7, 10,
// 11, 12 the exchange columns) and the value it had before.
inline int16_t FieldInFocus = 0;
inline int16_t PrevFieldInFocus = 0;
// The field a word clicked in the digital-mode window goes to: 1 call, 2 to 5
// the exchange columns 7, 10, 11, 12.
inline int16_t DigiTarget = 0;
// A mouse button went down in an entry field and is not up yet.
inline int16_t ClickFocus = 0;
// The call field lost the focus other than by the space key.
inline int16_t CallFieldLeft = 0;
// Enter in a send box gave the focus back; the field that gets it reads it once.
inline int16_t BackFromSendBox = 0;
// The call field and the his-report field both hold text.
inline int16_t CallAndReportFilled = 0;
// The position file asked for the large layout; the call field's first focus applies it.
inline int16_t ZoomAtStart = 0;
// A key or mouse button went down in the call field.
inline int16_t EntryInputSeen = 0;
// The first focus of the call field in this run switched S&P mode on.
inline int16_t SPModeInitDone = 0;
// The call field has had the focus since the entry screen was loaded.
inline int16_t CallFieldFocused = 0;
// The entry screen's top as its position file gave it at the last load.
inline int32_t EntryScreenTop = 0;
// Activations of the entry screen that took the focus (only the first three do).
inline int16_t EntryActivations = 0;
// The local CW tone was started in this run.
inline int16_t LocalCwStarted = 0;
// The call field's text when it last lost the focus.
inline QString CallOnLeave;
// The contact has been scored.
inline int16_t QsoScored = 0;
// The dupe look-up copied an earlier contact's exchange into the fields.
inline int16_t ExchangeCopied = 0;
// The grid rules counted this contact once.
inline int16_t GridCounted = 0;
// The sequencer sends nothing for this step; any key in an exchange field clears it.
inline int16_t SilentAdvance = 0;
// An F-key message was already sent in this entry.
inline int16_t FkeySentInEntry = 0;
// The key-transmitter toggle holds the transmitter keyed through the keyer,
// and the rig display's frequency it put aside while the display shows VFO B.
inline int16_t XmtrKeyed = 0;
inline QString FreqBeforeTransmit;
// One-shot: the log grid corrected the call during an entry, so the next
// closing message is preceded by the call and a blank.
inline int16_t GridCallCorrected = 0;
// The practice caller's repeat requests, its repeat flag and whether its
// exchange went out.
inline int16_t RepeatRequestCount = 0;
inline int16_t RepeatRequested = 0;
inline int16_t PracticeExchangeSent = 0;
// The memo window was opened for the entry being typed.
inline int16_t MemoForEntry = 0;
// The keyer window was opened by a hot key (Ctrl+V in the call field).
inline int16_t KeyerHotKey = 0;

// Two flags that hold the practice replies back: one set by the Enter
// sequence's hold variant, one by the entry screen's key handler.
inline std::array<int16_t, 2> EntryHoldFlags{};
// F9 is keying the exchange by CW.
inline int16_t SendingExchange = 0;
// A CQ was sent (F2); the practice simulator clears it.
inline int16_t CqSent = 0;

// ---- The entry screen's grid-locator scoring ----
// The own position decoded from the own locator (its first GridLength
// characters) at every distance computation: degrees, north and east
// positive; 0 in either means no position.
inline double GridLatitude = 0;
inline double GridLongitude = 0;
