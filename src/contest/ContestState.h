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
// Locator characters the active contest uses: 4, or 6 for six-character locator contests.
inline int16_t GridLength = 4;
