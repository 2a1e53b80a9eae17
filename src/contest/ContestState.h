#pragma once
// Program-wide values of the contest definitions and rescoring.
#include <QString>
#include <array>
#include <cstdint>

// The entry screen's automatic report switch; starts from AutoRstSetting.
inline int16_t AutoRSTOn = 0;

// The log switch has just made a new log; the callers clear it.
inline int16_t NewLogCreated = 0;
// The last rescan ended normally; while it is off the entry screen warns
// that the points may be wrong.
inline int16_t RescanDone = 0;
// The contest was chosen or made in the contest set-up windows, not taken
// from the opened log.
inline int16_t ContestFromSetup = 0;
// The contest editor closed and its keyer hint has not been shown yet.
inline int16_t KeyerHintPending = 0;
// A set-up save is under way: the set-up loaders, and the entry-screen
// layout, return at once.
inline int16_t SavingSetup = 0;
inline int16_t SkipContSetup = 0;

// The active contest's column map: the entry column of the state, province,
// prefix or section exchange (0 = none), the column whose value goes to
// field info, the exchange column the look-up fills, the LOG field each
// exchange column 7, 10, 11 and 12 is stored in (by column number), and the
// last exchange column in use.
inline int16_t StateColumn = 0;
inline int16_t InfoCol = 11;
inline int16_t ExchCol = 0;
inline std::array<QString, 13> ExchangeFields;
inline int16_t LastExchangeColumn = 7;
// Count every USA station as "K" and every Canadian station as "VE".
inline int16_t UseK = 0;
inline int16_t UseVe = 0;
// An exchange column is a county (COUNTY, CNTY, DISTRICT) and which one (0 = none).
inline int16_t HasCountyColumn = 0;
inline int16_t CountyColumn = 0;

// ---- Contest switches read by the prefix look-up ----
// Copies of the active contest's record fields, filled when the contest is
// loaded (0 = off, anything else = on). ALLPrefixCB is loaded into both
// AllPrefixLive (cleared by the first full look-up pass) and AllPrefixCopy
// (kept).
inline int16_t PutCell = 0;      // the exchange column the look-up fills (7, 10, 11, 12; 0 none)
inline QString DAT;              // file name of the multiplier list ("ALLPREF.DAT", "BLANK.DAT" ...)
inline QString Member;           // the member list, framed by commas (",????," a pattern)
inline int16_t AdvanceCol = 0;   // multipliers are recorded from this exchange column on
inline int16_t ContestType = 0;  // multiplier scheme 1 to 4
inline int16_t AllPrefixLive = 0;
inline int16_t AllPrefixCopy = 0;
inline int16_t UseEntity = 0, NoMult = 0, CountyCB = 0, MYCounty = 0, GridCB = 0, GridHF = 0, Tmode = 0;
inline int16_t UseCQTable = 0, SPisMult = 0, MemberIsCountry = 0, MemberIsEntity = 0, MemberIsCall = 0;
inline int16_t Each_Band = 0, PerMode = 0, CQZoneCB = 0, ITUZoneCB = 0, SumMult = 0, OnlyContinent = 0;
inline int16_t DXprefixCB = 0, DCisMult = 0, SCSCisMult = 0, SCDCisMult = 0, ARRLRAC = 0, VEProv = 0;
inline int16_t USAPrefixCB = 0, WCall = 0, JACall = 0, VECall = 0, VKCall = 0, ZLCall = 0, FirstW = 0;
inline int16_t PowerM = 0, RAArea = 0, UseMember = 0;
// QSO points per band group: no suffix 160 m, 8 80 m, 4 40 m, 2 20 m, 5 15 m,
// 0 10 m. QSOPoints another continent (or phone), NAPoints own country (or
// CW), VEPoints own continent (or digital), QSOPointsSC member stations and
// "/N", "/T" calls. The grid contests read the same six QSOPoints fields for
// 6 m, 2 m, 220, 440, 902 and 1240 MHz.
inline double QSOPoints = 0, QSOPoints8 = 0, QSOPoints4 = 0, QSOPoints2 = 0, QSOPoints5 = 0, QSOPoints0 = 0;
inline double NAPoints = 0, NAPoints8 = 0, NAPoints4 = 0, NAPoints2 = 0, NAPoints5 = 0, NAPoints0 = 0;
inline double VEPoints = 0, VEPoints8 = 0, VEPoints4 = 0, VEPoints2 = 0, VEPoints5 = 0, VEPoints0 = 0;
inline double QSOPointsSC = 0, QSOPointsSC8 = 0, QSOPointsSC4 = 0, QSOPointsSC2 = 0, QSOPointsSC5 = 0,
              QSOPointsSC0 = 0;
