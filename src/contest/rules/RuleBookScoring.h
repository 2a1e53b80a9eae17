#pragma once
// The rule book bound to the program: the active contest's rules for the own
// station, the contact being entered and a stored record as the rules read
// them, and the main window's score line.
#include "contest/rules/RuleBook.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <array>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Kestrion;

namespace prefix {
class PrefixTable;
struct CountryRecord;
}

namespace rescan {
enum class Box;
}

namespace rulebook {

// Where a call is by the prefix table; empty when no key of the table fits.
Station locate(const prefix::PrefixTable& table, const QString& call);
// The station of the prefix table's record that the look-up of a call found
// (what locate gives for that call); empty for none.
Station stationOf(const prefix::CountryRecord* rec);
// The same from the program's prefix database; empty when it cannot be read.
Station locate(const QString& call);

// The rule-book contest of the contest of this name: by the Cabrillo
// identifier of its record when that record is the one loaded, else by the
// name.
Contest contestOfDefinition(const QString& contestName);

// The rules of the contest of this name for the own station (OwnCall, its
// entity and DXCC number by the prefix table, the continent of the table or
// else the station settings), keyed to the log; contest None when the rule
// book does not score it. The log's file and the own call's place in the
// prefix table are asked every time; rules of the same inputs, file and
// place as the last ones made are those again.
Rules activeRules(const QString& contestName, const QString& logPath);

// While one lives (the main window's save of one contact, which scores the
// contact before it is stored and again once it is), activeRules gives
// again the rules it made first for the same contest, log and own station
// (the same texts of the contest and log boxes, the contest loaded and the
// station settings), without asking the prefix table and the file system
// again: a change of the prefix table or of the log's file meanwhile is
// seen at the next save. A contest whose rules read its Cabrillo answers is
// asked afresh. The contact's call is placed by the prefix table once
// while it lives, likewise.
class RulesSpan
{
public:
    RulesSpan();
    ~RulesSpan();
    RulesSpan(const RulesSpan&) = delete;
    RulesSpan& operator=(const RulesSpan&) = delete;
};

// The tally of a whole log by the rules, its records in the order of NR
// (placed by the prefix table as the rescan places them). An unreadable
// log gives an empty tally without a key.
Tally tallyOfLog(const Rules& rules, const QString& logPath);

// What the rules of a contest (activeRules) and a tally's reading of the
// log (exchangeColumnsInForce) are made of besides the files they ask, as
// the program's state gives them.
struct TallyInputs
{
    // The texts of the contest and log boxes.
    QString contestName, logPath;
    // The contest loaded last and its Cabrillo identifier (LoadedContest,
    // LoadedCabrilloName).
    QString loadedContest, loadedCabrilloName;
    // The own station (OwnCall, MyEntity, MyContinent, OwnItuZone,
    // OwnCqZone, OwnState, OwnCounty, OwnGrid).
    QString ownCall, myEntity, myContinent, ownItuZone, ownCqZone, ownState, ownCounty, ownGrid;
    // The LOG fields of the exchange columns 7, 10, 11 and 12
    // (ExchangeFields).
    std::array<QString, 4> exchangeFields;
};

// The start shows the tally of its log (followLogAtStart) once it has read
// its settings, bound its log, started its keyer and loaded its contest.
// Begun before all that from the inputs the start is expected to arrive
// at, the tally is made meanwhile on a thread of its own, through a
// read-only connection of that thread and with the prefix table given (the
// one the start has just read). False, and nothing begun, for a log on a
// server, rules that read the stored Cabrillo answers, a contest the rule
// book does not score, a table not open or a file that cannot be opened.
bool startTallyAhead(const TallyInputs& expected, prefix::PrefixTable table);
// followLog at the start. The tally made ahead is shown only when it is
// the tally the log gives now: made by the same rules (the contest, the log
// and the own station as they stand now) with the same exchange columns,
// from the same read of the prefix table, of the same file, which nobody
// has written since its read began (the kernel's reports of writes by any
// process, and the file's identity, size and time). Otherwise the log is
// read as followLog reads it. The tally made ahead is let go of either way.
bool followLogAtStart(Kestrion& k);
// Lets go of a tally made ahead, unused: its read stops.
void endTallyAhead();
// Whether the last followLogAtStart showed the tally made ahead.
bool tallyAheadWasShown();
// Waits until the tally being made ahead has read its log; false while
// none is being made. (For tests that change the files from then on.)
bool waitForTallyAhead();

// The exchange column of the active contest (7, 10, 11, 12) that keeps the
// LOG field ("CQZone", "Prefix"); 0 when no column keeps it.
int columnOfField(const QString& field);
// The column of the state or province received: the one that keeps field
// Prefix, else the contest's first exchange column; 0 when none.
int locationColumn();
// The two columns above, columnOfField("CQZone") and locationColumn(), with
// the field names they keep, found again only when the exchange fields they
// are read from change: for a pass that asks at every record.
struct ExchangeColumnsInForce
{
    int zone = 0, location = 0;
    QString zoneField, locationField;
    // The LOG fields of the exchange columns, each once, as the contest
    // names them.
    QStringList fieldNames;
    // Where zoneField and locationField stand in fieldNames; -1 for none.
    qsizetype zoneAt = -1, locationAt = -1;
    // The LOG field of each exchange column (7, 10, 11 and 12), trimmed and
    // in capitals, as a contact's fields are keyed; empty for none.
    std::array<QString, 4> upperNames;
};
const ExchangeColumnsInForce& exchangeColumnsInForce();

// A stored record as the rules read it: its call, band, entity, continent
// and DXCC number, the zone and the state or province of the fields the
// active contest keeps them in (locationColumn), the WPX prefix of its call. The call is placed by
// the prefix table, as the entry screen places it; a call the table does
// not place keeps the entity and continent stored with it. Without
// withPrefix the prefix stays empty, for a contest whose credit does not
// read it (readsPrefix); without withFields the mode and the exchange
// fields stay empty, for a contest whose credit reads neither
// (readsFields).
// Without withQtcs a QTC row reads as a contact, for a contest that counts
// no QTCs (readsQtcs).
Contact recordContact(const prefix::PrefixTable& table, const std::function<QVariant(const QString&)>& field,
                      bool withPrefix = true, bool withFields = true, bool withQtcs = false);
// The same from the values of the record where they lie, for a walk that
// found their places once: each part's value, nullptr for a field the log
// lacks; fields[i] is the value of columns.fieldNames[i]. A part reads as
// the field of its name reads in the call above.
struct RecordValues
{
    const QVariant* call = nullptr;
    const QVariant* band = nullptr;
    const QVariant* entity = nullptr;
    const QVariant* cont = nullptr;
    const QVariant* mode = nullptr;
    const QVariant* qtcMark = nullptr;    // field Prefix
    const QVariant* qtcPartner = nullptr; // field user3
    const QVariant* qtcCall = nullptr;    // field info2
    const QVariant* qtcSerial = nullptr;  // field info3
    std::vector<const QVariant*> fields;
};
// The stations of the records of one prefix table, each made once for a
// pass that places many calls with that table: held only while the table
// they came from is, as the records they are kept by are the table's.
class TableStations
{
public:
    // stationOf(rec), made the first time rec is met.
    const Station& of(const prefix::CountryRecord* rec);

private:
    QHash<const prefix::CountryRecord*, Station> made_;
};
// With stations, each call is placed by the table's record that the
// look-up finds, its station taken from stations.
Contact recordContact(const prefix::PrefixTable& table, const RecordValues& values,
                      const ExchangeColumnsInForce& columns, bool withPrefix, bool withFields, bool withQtcs,
                      TableStations* stations = nullptr);

// Scores the contact being entered (QsoCols and the entry screen's exchange
// columns) by the active contest's rules: its points go into QsoCols 8, a
// call worked on the band already is marked a dupe (QsoCols 22) and scores
// nothing, the main window's score line shows the log with the contact,
// and MultGain the multipliers it adds. With keep the contact joins the
// log's tally (RuleBookTally), which is first built from the log when it
// holds another log or none. False, and nothing done, when the rule book
// does not score the active contest.
bool scoreEntry(Kestrion& k, bool keep);

// A pass that scores many stored contacts in turn takes the contest's rules
// and the prefix table once, not once a contact: neither changes while the
// pass runs between two turns of the events.
struct EntryPass
{
    Rules rules;
    // Null when the prefix database cannot be read (no call is placed).
    std::shared_ptr<const prefix::PrefixTable> table;
};
EntryPass entryPass(Kestrion& k);
// scoreEntry with the rules and the table of the pass.
bool scoreEntry(Kestrion& k, bool keep, const EntryPass& pass);

// The log changed other than by a contact entered on this screen (a
// contact edited, deleted or received from another station): the tally is
// built from the log afresh and the score line shows it at once. False, and
// nothing done, when the rule book does not score the active contest.
bool followLog(Kestrion& k);
// A contact received from another station was added to the log, numbered
// after every contact in it, and nothing else changed the log since its
// tally was made: the contact as stored (field gives its fields by name)
// joins the tally, which is the tally of the log read afresh, without
// reading the log. A tally of another log or contest is built from the log
// as followLog builds it. False, and nothing done, when the rule book does
// not score the active contest.
bool followAddedRecord(Kestrion& k, const std::function<QVariant(const QString&)>& field);
// followLog after a pass that has just built the tally of the whole log (a
// rescan of the active contest's log): the score line shows that tally as
// it stands, and the log is read again only when the tally is of another
// log, contest or station, or was left unfinished.
bool followTalliedLog(Kestrion& k);
// The entry's Cabrillo answers changed (the categories window): a tally of
// the log made with other answers, for rules that read them, is built
// afresh and shown. False, and nothing done, when no tally is kept or it
// stands as it is.
bool followNewAnswers(Kestrion& k);

// Writes a score line into the main window's boxes: points, multipliers
// (zones among them) and score, the zones and continents, and what the
// multipliers are beside their box.
void showLine(Kestrion& k, const ScoreLine& line);
// The text showLine writes into one of those boxes; nullopt for a box it
// leaves alone.
std::optional<QString> lineText(const ScoreLine& line, rescan::Box box);
// The number behind that text (nullopt for a box the line does not fill).
std::optional<double> lineNumber(const ScoreLine& line, rescan::Box box);

} // namespace rulebook
