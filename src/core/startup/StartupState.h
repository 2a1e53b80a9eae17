#pragma once
// Program-wide values of start-up, shutdown and the main clock.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// Truth values in program-wide variables are 16-bit: True is -1, False 0.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// Set first when the main window unloads; every window's load returns at once.
inline int16_t ShuttingDown = kFalse;
// Set later in shutdown, after the clocks stop: sound playback, the
// multiplier display and the 160 m band window stop.
inline int16_t ProgramClosing = kFalse;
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
// The program's version, compared with the fetched version file.
inline QString ProgramVersion = QStringLiteral(QVK_VERSION);
// The program's folder as start-up found it (the SSTV window's pictures).
inline QString StartFolder;
// The operator was told in this run that there is no sound device; the
// sound-buffer loads that fail for that reason say nothing more.
inline int16_t NoSoundDeviceTold = kFalse;
// The main window's first activation has run.
inline int16_t FirstActivationDone = kFalse;
// When the program began (ui::monotonicSeconds), as its main marks it before
// anything else; nothing when nothing marked it. The start's random delay
// runs from there.
inline std::optional<double> ProgramBeganAt;
// Copies of the station defaults window's boxes, taken right after its
// hidden load at start-up: report given, own call sign, power.
inline QString SetDefHisRst;
inline QString SetDefMyCall;
inline QString SetDefPower;

// Window-shown flags set by the windows' activation handlers and cleared by
// their unload handlers (the others live with their areas).
inline int16_t SpeechWindowShown = kFalse;
inline int16_t SpeechFormShown = kFalse;
inline int16_t RateWindowShown = kFalse;
inline int16_t Rate2WindowShown = kFalse;

// CW timing calibration: CWOFFSET= and PDOFFSET= as read and written (texts in
// the number form, a blank before a number that is not negative), their
// 16-bit numbers, and the calibration handed to every keying call.
inline QString CwOffsetText;
inline QString PaddleOffsetText;
inline int16_t CwOffset = 0;
inline int16_t PaddleOffset = 0;
inline QString CwCalibrationText;
inline int16_t CwCalibration = 0;

// The message texts of F2 to F9: element 1 holds F2 (element 0 is unused).
inline std::array<QString, 9> FKeyMessages;
// The message of F-key number fKey (2 to 9).
inline QString& FKeyMessage(int fKey) { return FKeyMessages.at(static_cast<size_t>(fKey - 1)); }

// The previous contest and its set-up (PREVCONTEST=, PREVSETUP=).
inline QString PrevContest;
inline QString PrevSetup;

// The main clock.
// Minute of the hour from which the hourly rate counts; -1: take it from the
// clock at its next change.
inline int16_t RateStartMinute = 0;
// The operator of the current hour.
inline QString HourOperator;
// Seconds since UTC midnight at the last tick.
inline double UtcSecondsOfDay = 0;
// Ticks since the entry screen showed its start-up notice; -1 just shown, at most 4.
inline int16_t NoticeTicks = 4;
// Ticks since a save asked for a band-window refresh (0 to 3; 3 nothing pending).
inline int16_t BandRefreshTicks = 3;
// The run (F2) message is being sent by the CQ loop or a run start.
inline int16_t SendingRunMessage = kFalse;
// 0: no record-lock release pending; otherwise counts up to 4, where it runs.
inline int16_t ClearLockDelay = 0;
// Clock-label changes since the last automatic statistics refresh.
inline int16_t AutoRefreshCount = 0;

// The own CQ zone's row of CQZONE.CSV: values for the CQ zones 1 to 40.
inline std::array<QString, 51> CqZonePoints;
// The file chooser is up to replace a log name that does not exist.
inline int16_t LogChoiceAtStart = kFalse;

// The version file's server ("https://host" and the like), a setting
// (UPDATESERVER=); empty means no update check is made.
inline QString UpdateServer;

// How the process ends.
constexpr int ExitNormal = 0;
constexpr int ExitNoProgramFolder = 1;
constexpr int ExitSecondInstance = 2;
constexpr int ExitStartAborted = 3;
constexpr int ExitNoLog = 4;

// Seconds the notice of a second copy stays up before that copy ends by itself.
constexpr double SecondCopyNoticeSeconds = 10;

// A file chooser opened from the main window is pending: the log switch does
// nothing until the log name box has the focus again.
inline int16_t ChooserPending = kFalse;
