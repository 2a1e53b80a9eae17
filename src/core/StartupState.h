#pragma once
// Program-wide values of start-up, shutdown and the main clock.
#include <QString>
#include <cstdint>

// Truth values in program-wide variables are 16-bit: True is -1, False 0.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// Set first when the main window unloads; every window's load returns at once.
inline int16_t ShuttingDown = kFalse;
// Set later in shutdown, after the clocks stop.
inline int16_t ProgramClosing = kFalse;
// The abort request of every running send loop.
inline int16_t StopSending = kFalse;
// Set at start and never cleared: error handlers show the description.
inline int16_t ShowErrorDetails = kTrue;
// The one shared message text.
inline QString MessageText;
// Start-up found another instance running.
inline int16_t SecondInstance = kFalse;
// Start-up is about to offer deleting the position files.
inline int16_t PosDeletePending = kFalse;
// The main window's tab from its position file, used at the first activation.
inline QString SavedTab;
// Sound-device choices kept in the main window's position file.
inline int16_t CmbDevicesIndex = 0;
inline int16_t CmbDevicesIndexDigital = 0;
inline int16_t Cmb1DevicesIndex = 0;
inline int16_t Cmb1DevicesIndexDigital = 0;
// Window-shown flags set by the windows' activation handlers.
inline int16_t SstvWindowShown = kFalse;
inline int16_t SpeechWindowShown = kFalse;
inline int16_t SpeechFormShown = kFalse;
inline int16_t NaMapShown = kFalse;
inline int16_t NaMap2Shown = kFalse;
inline int16_t WorldMapShown = kFalse;
inline int16_t RateWindowShown = kFalse;
inline int16_t Rate2WindowShown = kFalse;
