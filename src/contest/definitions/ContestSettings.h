#pragma once
// Loading the active contest's settings (ContestState.h) from its record of
// table Contest. Kestrion.GetContestSetup runs it and then sets the main
// window's displays from the result; the rules here touch no window.
//
// A field that is missing from the table, holds no value (Null) or cannot be
// converted leaves its setting as it was: the previous contest's value.
#include "platform/db/Database.h"

#include <QString>
#include <functional>

namespace contest {

struct SettingsRequest
{
    // The key of table Contest to look up.
    QString contestName;
    // The text of Kestrion.ContestCombo: the contest-name rules test it.
    QString comboText;
    // keepDisplays "NO": the score displays, NTMult and PowerM are left alone.
    bool keepDisplays = false;
    // The station's own auto-report setting, from which every load starts.
    int16_t autoRstSetting = 0;
    // Whether the own station is in South America (asked only for the
    // "KING OF SPAIN" points).
    std::function<bool()> ownCallInSouthAmerica;
};

enum class SettingsOutcome {
    Loaded,
    // No record has that name: every field-loaded setting is kept.
    RecordMissing,
    // CONTEST.MDB could not be opened or read: every field-loaded setting is
    // kept, and the caller tells the operator.
    DatabaseUnreadable,
};

struct SettingsResult
{
    SettingsOutcome outcome = SettingsOutcome::Loaded;
    QString error; // the database error's description when unreadable
};

// The whole load from the contest database at path.
SettingsResult loadContestSettings(const QString& path, const SettingsRequest& request);

// The load's steps on a found record (the current record of rs): empties and
// zeroes what a new contest starts from, then reads every field.
void applyContestRecord(const platform::Recordset& rs, const SettingsRequest& request);

// The steps that run whether or not a record was found: the "KING OF SPAIN"
// points, StateColumn from the headings and GridLength from the name.
void applyContestNameRules(const SettingsRequest& request);

// StateColumn: the last of columns 7, 10, 11, 12 whose upper-cased heading
// contains "STATE", "RAC", "PREFIX" or "SECTION" (keywords in that order, the
// columns within each) and that is not past AdvanceCol; 0 when none.
int16_t stateColumnFor(const QString& col7, const QString& col10, const QString& col11, const QString& col12,
                       int advanceCol);

// GridLength of a contest name: 6 for the six-character locator contests
// (the whole name, exact case), else 4.
int16_t gridLengthFor(const QString& contestName);

} // namespace contest
