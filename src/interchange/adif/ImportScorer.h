#pragma once
// One scorer for imported records. The full import, the new-records import
// and the single-record re-scoring run the same road for each record: the
// band-mode key, zones, first country, worked entity and prefix, the
// country-class letters, the prefix, NPrefix, member and grid multipliers,
// the continent multiplier, points, the continent-class multiplier, the
// score, the current frequency, the Escape test, the score factors and the
// Hawaii token. What differs between them is data (Profile).
//
// The road reads the record by value (a field without a value is none),
// the active contest's switches from the program-wide contest state, and
// appends to the program-wide worked strings; the main window's displays,
// the country tests and the member test are reached through the hooks.
#include "contest/rescan/Rescan.h"
#include "contest/rescan/RescanPassTests.h"

#include <QString>
#include <functional>
#include <optional>

namespace importscorer {

using Field = std::optional<QString>;

// The record as it will be stored.
struct Record
{
    Field call, band, mode, cqZone, zone, entity, prefix, pref, county, nPrefix, grid, info, cont, freq;
    std::optional<double> pts;
    bool dupe = false, invalid = false;
};

enum class Profile {
    FullImport,   // every record of a file
    NewRecords,   // records the log lacks
    SingleRecord, // one stored record scored again
};

struct ProfileData
{
    bool blankBeforeCount = true; // counters written " 13" rather than "13"
    bool addsBonus = false;       // the score adds the Bonus box
};
ProfileData profileData(Profile p);

struct Hooks
{
    std::function<QString(rescan::Box)> box;
    std::function<void(rescan::Box, const QString&)> setBox;
    // Optional, for a caller that keeps some score boxes as numbers: the
    // number a box reads as (nullopt: read its text through box), and the
    // number a counter is set to, with whether its text puts a blank before
    // a number not below 0 (false: the box is not kept so, its text is set
    // through setBox).
    std::function<std::optional<double>(rescan::Box)> heldNumber;
    std::function<bool(rescan::Box, double, bool blank)> holdNumber;
    // The main window's numeric multiplier total (taken over from the
    // total-multipliers box by its own change rule).
    std::function<double()> multTotal;
    // Country tests: "Yes" or anything else.
    rescanpass::CallTest checkK, checkVe, checkVK, checkJA;
    // The member test of the imported record: "Yes" for a member; leaves
    // MemberValue1 (prefix key) and MemberValue2 (info key).
    std::function<QString(const Record&)> checkMem1;
    // Counts one contact on the record's band.
    std::function<void(const QString& band)> whatBand;
    std::function<void(const QString& call)> getPre;
    std::function<QString()> sendBox;
    std::function<void(const QString&)> setSendBox;
    std::function<void()> processEvents;
    // The active contest's name as the contest box shows it.
    std::function<QString()> contestName;
    // The single-record scoring's end of a record, around the Escape test:
    // the contact counters emptied, the log view refreshed.
    std::function<void()> clearCounters;
    std::function<void()> refreshLog;
};

enum class Flow {
    Go,      // the record is scored
    Escaped, // Escape was pressed while it was scored: store nothing more
    NoCall,  // a valid record without a call: nothing after its points is scored
};

// Scores one record. An Escape clears RescanRunning and empties the send box.
Flow score(Profile profile, const Record& record, const Hooks& hooks);

// The text of a counter box set to n: blank puts a blank before a number
// not below 0.
QString counterText(double n, bool blank);
// What a box whose text is counterText(n, blank) reads as.
double counterValue(double n, bool blank);

// The band-mode key of a record by Each_Band and PerMode.
QString bandModeKey(const Record& r);

}  // namespace importscorer
