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

// The contest record loaded last: its name and its Cabrillo identifier
// (field ContestName, "CQ-WW-CW"), by which the rule book knows the rules of
// a contest whatever its record is named.
inline QString LoadedContest;
inline QString LoadedCabrilloName;

// The active contest's column map: the entry column of the state, province,
// prefix or section exchange (0 = none), the column whose value goes to
// field info, the exchange column the look-up fills, the LOG field each
// exchange column 7, 10, 11 and 12 is stored in (by column number), and the
// last exchange column in use.
inline int16_t StateColumn = 0;
inline int16_t InfoCol = 11;
inline int16_t ExchCol = 0;
inline std::array<QString, 13> ExchangeFields;
// Count every USA station as "K" and every Canadian station as "VE".
inline int16_t UseK = 0;
inline int16_t UseVe = 0;
// An exchange column is a county (COUNTY, CNTY, DISTRICT) and which one (0 = none).
inline int16_t HasCountyColumn = 0;
inline int16_t CountyColumn = 0;

// ---- The active contest's settings, loaded from its record of table
// Contest by Kestrion.GetContestSetup; each is named after the field that
// fills it. Truth values are 16-bit (True -1, False 0).

// Entry columns 7 to 12: headings and the LOG fields that store them
// (columns 8 and 9 have no include switch).
inline QString Col7Label, Col8Label, Col9Label, Col10Label, Col11Label, Col12Label;
inline QString Col7Field, Col8Field, Col9Field, Col10Field, Col11Field, Col12Field;
// The store fields as the record save and the dupe rule see them: the same
// fields read a second time, kept by column number in ExchangeFields.
inline QString& Col7FieldCopy = ExchangeFields[7];
inline QString& Col10FieldCopy = ExchangeFields[10];
inline QString& Col11FieldCopy = ExchangeFields[11];
inline QString& Col12FieldCopy = ExchangeFields[12];
inline int16_t Col7A = 0, Col10A = 0, Col11A = 0, Col12A = 0;
// The entry column after which the cursor moves on to the next contact.
inline int16_t AdvanceCol = 0;
// The last exchange column the record save stores: the same value.
inline int16_t& LastExchangeColumn = AdvanceCol;
// The entry column that receives the worked station's prefix.
inline int16_t PutCell = 0;
// The practice simulator's answer kinds of columns 7, 10 and 11.
inline QString Practice1, Practice2, Practice3;
// ... and of column 12.
inline QString Practice4;
// The entry column that holds the locator (the Info column is InfoCol).
inline int16_t GridColumn = 10;

// Multiplier kinds and counting switches.
inline int16_t DXPrefixCB = 0, CPrefixCB = 0, ALLPrefixCB = 0, USAStateCB = 0, USAPrefixCB = 0;
// ALLPrefixCB as loaded; the look-up may clear the working value.
inline int16_t ALLPrefixCopy = 0;
inline int16_t CountyCB = 0, VEProv = 0, CQZoneCB = 0, ITUZoneCB = 0, MTMobileCB = 0;
inline int16_t GridCB = 0, GridHF = 0, ARRLRAC = 0, NoMult = 0, Each_Band = 0;
// Each_Band read a second time as -1/0: whether the spot windows' worked
// test takes the band into account ("Dupe Ignore Band" mirrors it).
inline int16_t DupeEachBand = 0;
inline int16_t PerMode = 0, SumMult = 0, TotalQSOs = 0, QSOMult = 0, UseCQTable = 0;
inline int16_t FirstCountry = 0, FirstW = 0;
inline int16_t DCisMult = 0, SCSCisMult = 0, SCDCisMult = 0, SPisMult = 0;
inline int16_t JACall = 0, VECall = 0, VKCall = 0, WCall = 0, ZLCall = 0;
inline int16_t UseEntity = 0, RAArea = 0, MYCounty = 0, TMode = 0, SprintMode = 0;
// "Points Only on each band" and "K/VE/HI/KL are also Multipliers".
inline int16_t User2 = 0, User4 = 0;

// Numbers and texts.
inline int16_t NTMult = 0;
inline int16_t DXRnd = 0;
inline int16_t ContestType = 0;
// The member list framed by commas (",A,B,") and how it is compared.
inline QString Member;
inline int16_t MContains = 0, MemberIsCountry = 0, MemberIsCall = 0, MemberIsEntity = 0, OnlyContinent = 0;
inline int16_t UseMember = 0;
inline int16_t PowerM = 0;
inline QString PowerLow, PowerMed, PowerHigh;
// The contest's set-up name: the first part of its set-up file names.
inline QString SET;
// The copy-exchange switch: "True" or "".
inline QString User5;
// Locator characters the contest uses: 4 or 6.
inline int16_t GridLength = 4;

// The point table: four rows (other continent / phone; own continent and
// country / CW; own continent, other country / data; member) by six band
// columns (160 m, 80, 40, 20, 15, 10 m; the VHF bands in VHF contests).
inline double QSOPoints = 0, QSOPoints8 = 0, QSOPoints4 = 0, QSOPoints2 = 0, QSOPoints5 = 0, QSOPoints0 = 0;
inline double NAPoints = 0, NAPoints8 = 0, NAPoints4 = 0, NAPoints2 = 0, NAPoints5 = 0, NAPoints0 = 0;
inline double VEPoints = 0, VEPoints8 = 0, VEPoints4 = 0, VEPoints2 = 0, VEPoints5 = 0, VEPoints0 = 0;
inline double QSOPointsSC = 0, QSOPointsSC8 = 0, QSOPointsSC4 = 0, QSOPointsSC2 = 0, QSOPointsSC5 = 0,
              QSOPointsSC0 = 0;

// ---- The current set-up (contest loader and message sets) ----
// The set-up key of the open log: contest name, "@", set key.
inline QString SetupKey;
// A contest is being loaded: the keyer route boxes' handlers do nothing.
inline int16_t ContestLoading = 0;
// A newly created contest is being set up.
inline int16_t NewContestPending = 0;
// A whole-log pass runs (rescan, set-up save ...): per-record display work
// and the hourly counters are left alone.
inline int16_t RescanRunning = 0;
// The exchange column stored in LOG field Info4 (7 to 12).
inline int16_t Info4Column = 0;
// The log grid's contest columns 7 to 12 (index 0 is column 7): the LOG
// field and caption each shows, and the grid column that shows Prefix. The
// entry-column layout sets them; the log grid binds its columns to them.
struct LogGridContestColumns
{
    std::array<QString, 6> fields;
    std::array<QString, 6> captions;
    int prefixColumn = 0;
};
inline LogGridContestColumns LogGridColumns;

// ---- The whole-log rescan ----
// The operator stopped the rescan with ESC; the recalculation command clears it.
inline int16_t RescanInterrupted = 0;
// Records of a WAEDX log whose user2 field holds the station's own call.
inline double WaeOwnCallCount = 0;
// The Freq field of the log's last record, kept at the end of a rescan.
inline QString LastFreq;
