#pragma once
// The dupe rule: has this call been worked already under the active
// contest's rules? It reads the log through the entry screen's kept
// read-only connection (platform::Database::keptReader) and answers through
// the call text, a few flags and the earlier contact's description; with "Copy exchange from band to band" it also hands back
// the exchange of the call's first contact, and it reads the last serial
// number of the log for the contact count box.
//
// The rule is plain: everything it reads comes in a DupeQuery, everything
// it decides goes out in a DupeAnswer, and Kestrion::FindDupe puts the
// answer on the windows and into the program-wide flags.
#include <QDate>
#include <QMap>
#include <QString>
#include <QByteArray>
#include <QHash>
#include <QVariant>

#include <functional>
#include <optional>

namespace dupe {

struct DupeQuery
{
    // The call to test, the contact's band ("20") and mode ("" = any).
    QString call;
    QString band;
    QString mode;

    QString contest;       // the contest name as typed
    bool copyExchange = false; // "Copy exchange from band to band"
    bool pointsEachBand = false; // "Points Only on each band"
    bool perMode = false;  // "New Multt for each mode"
    // LOG fields of the exchange columns 7, 10, 11 and 12.
    QString col7Field, col10Field, col11Field, col12Field;

    bool ignoreBand = false; // "Dupe Ignore Band"
    bool workDupes = false;  // "Work Dupes"
    // "Recalculate all Points" runs: the record being rescored is the one
    // numbered recalcNr, and only the records before it can make it a dupe.
    bool recalculating = false;
    QString recalcNr;
    bool notDupeArmed = false; // the caller asks for the dupe verdict

    QString logPath;     // the log database
    QString utcClock;    // the clock box: "HH:MM:SS"
    QDate today;         // the day of a once-a-day contest; invalid: the computer's date, asked then
    QString countText;   // "Total Contacts": the last serial number

    // The entry screen.
    bool entryShown = false;
    QString entryCall;
    bool col10Visible = false, col11Visible = false, col12Visible = false;

    QString qsoMode; // the contact's mode column
    QString qsoCall; // the contact's call column
    QString currentMode;

    // South American call test (for the CQMMDX rule).
    std::function<bool(const QString&)> isSouthAmerican;

    // Calls the contest definitions supply: the excluded calls of the Hawaii
    // and West Virginia parties, and the call that names a contest worked
    // once per band per day. Empty when the definitions name none.
    QString hawaiiCall, westVirginiaCall, oncePerDayContest;
};

struct DupeAnswer
{
    QString call; // "", "DUPE" or the earlier contact's serial number
    QString mode; // the mode argument as the rule left it
    bool notDupeCleared = false; // the caller's NotDupe becomes false
    bool workingDupe = false;    // a repeat while "Work Dupes" is ticked
    std::optional<QString> dupeMessage; // a record was found
    bool exchangeCopied = false;
    // Entry columns (7, 10, 11, 12) to fill from the earlier contact.
    QMap<int, QString> columns;
    bool showDupeLabel = false; // the entry screen's status label
    std::optional<QString> newCount; // the last serial number of the log
    // With newCount, the number of contacts in the log (a file log), read
    // through the same connection.
    std::optional<double> contactCount;
};

// The label caption the entry screen shows for a dupe.
QString dupeCaption();

// The start of a contest's repeat window: the clock less the minutes, as
// "HH:MM:00"; a start before midnight gives a negative hour ("-1:45:00").
QString windowStart(const QString& utcClock, int minutes);

// The twelve-line description of an earlier contact (missing or Null
// fields give empty text after their label).
QString describe(const std::function<QVariant(const QString&)>& field);

// Runs the rule. A log that cannot be opened or read counts as no dupe and
// leaves the count alone.
DupeAnswer findDupe(const DupeQuery& q);

// While a span lasts, the rule asks the log's kept connection as the first
// test of the span found it, instead of looking at the file again for every
// test: for a pass that tests many stored contacts between two turns of the
// events, when nothing can switch, replace or close the log. A connection
// closed or opened anew meanwhile is asked for again.
class ReaderSpan
{
public:
    ReaderSpan();
    ~ReaderSpan();
    ReaderSpan(const ReaderSpan&) = delete;
    ReaderSpan& operator=(const ReaderSpan&) = delete;
};

// The calls of the records a whole-log pass has walked in the order of NR,
// each with the lowest number it is stored under. A call no record numbered
// below a rescored record holds cannot make that record a dupe, under any of
// the rule's tests: all of them ask for records of the same call.
class EarlierCalls
{
public:
    // A walked record's stored Call and NR. A Null call or a number that is
    // no number (Null, text) can never match the rule's test and is left out.
    void add(const QVariant& call, const QVariant& nr);
    // Whether a record numbered below nr may hold the call, calls compared
    // as the log compares them (ASCII letters without regard to case).
    bool mayHave(const QString& call, double nr) const;

private:
    QHash<QByteArray, double> lowest_;
};

// While a span lasts, the dupe test of a record being rescored in the log
// at logPath asks the log only when the calls walked say a record before it
// may hold its call; otherwise the answer is the one for no such record.
// The pass holding the span keeps the calls whole: every record numbered
// below the one at hand walked, and nothing else written to the log since.
class EarlierCallsSpan
{
public:
    EarlierCallsSpan(const QString& logPath, const EarlierCalls& calls);
    ~EarlierCallsSpan();
    EarlierCallsSpan(const EarlierCallsSpan&) = delete;
    EarlierCallsSpan& operator=(const EarlierCallsSpan&) = delete;
};

} // namespace dupe
