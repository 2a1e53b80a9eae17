#pragma once
// Program-wide values of the entry screen's prefix look-up (InpScreen.FindPre
// and the rule procedures it shares them with). The worked registries live
// in ScoringState.h, the contest switches in ContestState.h.
#include <QString>
#include <cstdint>

// The call being looked up, left-aligned in exactly 10 characters.
inline QString LookCall;
// The key tried or matched last by the look-up (or a contest's replacement).
inline QString LookKey;
// Key prefix of worked-multiplier tokens: "", the band, plus the mode.
inline QString MultKey;
// MultKey as the last pass left it, for the save.
inline QString LastMultKey;
// The prefix text prefix-multiplier contests write into the exchange.
inline QString WpxKey;
// Entity code of the typed call (the same value as QsoCols entry 25).
inline QString WorkedEntity;
// Entity code and Country prefix of the own call. Canada is written "VE" by
// the own-entity look-up and "V" by the entry screen's per-contest set-up:
// never test Canada by this text, ask Kestrion.CheckVe.
inline QString MyEntity;
inline QString MyPrefix;
// The worked station's continent, kept for the entry screen's rules.
inline QString StationContinent;
// The look-up's found flag: the last prefix search of a pass found a
// Country record (other pieces call it the found prefix flag).
inline int16_t LookupFound = 0;
// The found branch met a multiplier that is already worked.
inline int16_t MultDone = 0;
// The exchange column captioned ZONE (0 = none).
inline int16_t ZoneColumn = 0;
// A full pass added a new token to WorkedPrefixes.
inline int16_t NewPrefixSeen = 0;
// The dupe test found the call worked while "Work Dupes" is ticked.
inline int16_t WorkingDupe = 0;
// Set true by a caller before Kestrion.FindDupe, false when the call is a dupe.
inline int16_t NotDupe = 0;
// The earlier contact, as Kestrion.FindDupe describes a dupe.
inline QString DupeMessage;
// The once-per-entry DL-DX power bonus was given, and its points (3 or 5).
inline int16_t PowerBonusGiven = 0;
inline int16_t PowerBonus = 0;
// QSO points for a station of the own country, of another country on the own
// continent, and of another continent; they persist between contacts.
inline double PointsHome = 0;
inline double PointsNear = 0;
inline double PointsDX = 0;
// The first word of the callbook name, and the main window's call kept while
// the callbook is asked for the entry call.
inline QString NameWord;
inline QString SavedCallSign;
// (The exchange column holding the worked station's grid locator is
// GridColumn of ContestState.h, set by every contest load.)
// The band text kept for the entry sequencer.
inline QString EntryBand;

// The score as it stood before the pass, read by the entry screen's scoring.
struct ScoreBeforeRecord
{
    QString TotalMult;
    QString WorkedMults;
    QString WorkedEntities;
    QString NovTec;
    QString TotalPoints;
    QString MCont;
    QString CQZ;
    QString ITUZ;
    QString Bonus;
    QString PPower;
    QString PMult;
    // The first-contact strings and the worked zones and continents, so
    // that a contact worth nothing records no country, group, zone or
    // continent either.
    QString FirstCountryMults;
    QString FirstLetters;
    QString WorkedCQZones;
    QString WorkedContinents;
};
inline ScoreBeforeRecord ScoreBefore;

// ---- Results of the main window's plain prefix look-up (Kestrion.GetPre);
// LookupFound above is its found flag.
inline QString LookupKey;
inline QString LookupPrefix;
inline QString LookupEntity;
inline QString LookupCQZone;
inline QString LookupITUZone;
inline QString LookupMulAbrev;
