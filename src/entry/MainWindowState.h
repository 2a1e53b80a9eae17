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

// "Recalculate all Points" replays the log through the entry screen; the save
// then rewrites only the points of the record RecalcNR.
inline int16_t RecalcRunning = 0;
inline QString RecalcNR;
// Records already written to REDOPOINTS.ERR in this pass, as "@" + NR + "^", and the count of its lines.
inline QString RedoErrorList;
inline int16_t RedoErrorCount = 0;
// Multipliers the current contact added; written into LOG field Multiplier.
inline int16_t MultGain = 0;
// The multiplier total of the score formulas.
inline double MultTotal = 1;
// The Contest Log page has laid out and scored the contest once.
inline int16_t ContestTabReady = 0;
// The Contest Log page prepared the contest; the next Daily Log page resets its view.
inline int16_t DailyLogResetPending = 0;
// The call to look up in the log, and the date and time of a contact chosen in the log browser.
inline QString LookupCall;
inline QString LookupDate;
inline QString LookupTime;
// One of the F-key definition boxes has the focus: typing keeps its case.
inline int16_t EditingFKeys = 0;

// The rescan writes each record's multiplier mark (LOG field Multiplier).
inline int16_t MultColumnsOn = 0;

// ---- The keyer panel's commands and launchers ----
// A left press on the log data control: the data-bound QTH box copies the
// next record's call into the main call-sign box.
inline int16_t LogNavCopy = 0;
// The file chooser deletes the chosen log instead of opening it; it opens a log.
inline int16_t DeleteLogRequest = 0;
inline int16_t OpenLogRequest = 0;
// The spectrum window runs minimised for the rig window's spectrum panel.
inline int16_t RigPanelSpectrum = 0;
// Where the country file and the master call list are fetched from.
inline QString CountryFileAddress = QStringLiteral("https://www.country-files.com/cty/wl_cty.dat");
inline QString MasterFileAddress = QStringLiteral("https://www.supercheckpartial.com/MASTER.SCP");
