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
// The file chooser copies / repairs the chosen log instead of opening it.
inline int16_t ChooserCopyMode = 0;
inline int16_t ChooserRepairMode = 0;
// Where a text file chosen in the file chooser goes: empty for the main
// window's send box, "MMVARI" for the digital-mode window's modem.
inline QString ChooserSendTarget;
// Web pages of the Tools and View menus: the reverse beacon network's call
// search, and the page where a problem is reported (none set by default).
inline QString ReverseBeaconAddress = QStringLiteral("https://www.reversebeacon.net/srch.php");
inline QString ProblemReportAddress;
// Web pages of the help chooser and the about window: the three set-up
// videos, the page of demonstration videos and the donation page (none set
// by default; an empty one says so when asked for).
inline QString CwSetupVideoAddress;
inline QString PhoneSetupVideoAddress;
inline QString StartupVideoAddress;
inline QString DemoVideosAddress;
inline QString DonationAddress;
// Where the country file and the master call list are fetched from.
inline QString CountryFileAddress = QStringLiteral("https://www.country-files.com/cty/wl_cty.dat");
inline QString MasterFileAddress = QStringLiteral("https://www.supercheckpartial.com/MASTER.SCP");

// ---- Whole-log commands and call-book look-ups ----
// 1-based position, in table order, of the record "Recalculate all Points"
// is rescoring.
inline int32_t RecalcPosition = 0;
// The log grid's row change leaves the band windows and rate charts alone
// while a whole-log command works.
inline int16_t GridRefreshOff = 0;
// The call-book library's last answer and the value its search returned
// (-1 not usable, 0 nothing found, else the answer's length).
inline QString CallbookAnswer;
inline int16_t CallbookAnswerLength = 0;
// The last answer of the callbook XML service; a missing node keeps the old
// value.
struct CallbookEntryFields
{
    QString FirstName, LastName, Address1, Address2, State, Zip, Grid, County;
};
inline CallbookEntryFields CallbookEntry;
// An XML look-up for a whole-log fill is running, so no second one starts.
inline int16_t FillLookupBusy = 0;
// The whole-log address fill runs, and it may replace prefixes that already
// hold a value.
inline int16_t FillAddressMode = 0;
inline int16_t UpdatePrefixAnyway = 0;

// ---- Speech echo of the main window's fields ----
// The end of the pause of the right-button speech echoes, on the program's
// monotonic clock (seconds): every echo that pauses sets it anew, and all
// of them wait for the latest.
inline double EchoDeadline = 0;
