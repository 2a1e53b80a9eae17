#pragma once
// The ADIF import engine: the full import (a file, or the first record of a
// datagram from the station network) and the new-records import (a file,
// adding only the contacts the log lacks while the window asks so) are one
// pass over one ADIF text, configured per import.
//
// Each record goes through the same steps, once each, in this order:
//   read (adif::readQso by the import's profile; a record without a call or
//     a date is refused and counted)
//   look-up (the longest prefix of the call in table Country, else the call
//     book, filling what the record lacks: entity, zones, continent,
//     locator, and a prefix) and completion (frequency from the comment or
//     the band, defaults, the call's digit prefix)
//   row (every LOG column from the record; values are kept whole, a value
//     longer than a column's 255 characters is cut there and counted)
//   fix-ups (the recount's rules: prefix, Canadian sections, operator and
//     Pref, then, for a row with an entity, Alaska, US states and the band
//     of the frequency; zones stay plain numbers as the file gives them)
//   dupe decision (new-records import: call, date, band, mode and time to
//     the minute, through the log's Call index)
//   recent calls, Escape, scoring (ImportScoring.h), Escape
//   custom columns (the window's special pairs) and store.
// The mode, frequency and band are normalised before the dupe decision and
// the scoring, so both see the log's own forms (the mode as a typed contact
// has it: PH, RY, CW, FT8 ...). A last record that the input ends inside (no
// "<EOR>") is not stored and is reported.
//
// Rows are committed in groups, so a stop or a crash loses no committed
// record; a long file's rows are stored by a thread and connection of their
// own (ImportWriter.h) while the run reads and scores the records after them. Every value is bound; column names
// come from the log's own field list.
#include "interchange/adif/AdifProfile.h"
#include "interchange/adif/ImportHost.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
class Database;
}
namespace prefix {
class PrefixTable;
}

namespace adifimport {

enum class Kind {
    Full,       // every record (ImpADIF.ImportFile)
    NewRecords, // only records the log lacks, when asked (ImpADIF.AddNewFile)
};

struct Config
{
    Kind kind = Kind::Full;
    adif::Profile profile = adif::FullImport;
    // A datagram: only its first record is imported.
    bool firstRecordOnly = false;
    // How long a group of stored rows may hold the log's write lock before
    // it is committed (the commit's own time comes on top): another
    // station's save waits about a second for the lock.
    int groupMilliseconds = 400;
    // A file at least this long (in bytes) into a log file has its rows
    // stored by a thread of their own while this one reads and scores the
    // records after them; a shorter one is done sooner without the second
    // connection, and stores its rows itself.
    qsizetype storeAsideFrom = 16 * 1024;
};

// The full import of a file, or of a datagram's text (network).
Config fullImport(bool network);
// The new-records import.
Config newRecordsImport();

// How a run ended.
enum class End {
    Done,     // the input was read to its end (or the datagram's record)
    Stopped,  // the window was closed, or the scoring could not go on
    Escaped,  // Escape in the main window
    Refused,  // not run: another import runs, or the text is no datagram
    Queued,   // a datagram that waits for the import that runs
    Failed,   // the log could not be opened or written
};

struct Result
{
    End end = End::Done;
    int records = 0;   // read
    int stored = 0;
    int skipped = 0;   // already in the log
    int refused = 0;   // without a call, without a valid date, or with a call that is no call sign
    // Records counted into the main window's score, stored or not: a run
    // that failed part way scored more than it stored.
    int scored = 0;
    // Each refused record by name: its call as the file has it, its date,
    // the line of the file it begins on and why it was refused.
    QStringList refusedRecords;
    int badFrequencies = 0; // FREQ values that are no frequency: left empty
    int overlong = 0;  // values cut to their column's size
    int repaired = 0;  // values whose count ran into the next field
    bool truncated = false; // the input ended inside its last record
    QString truncatedCall;  // that record's call
    QStringList missingFields; // columns the special pairs name that the log lacks
    QString error;     // why a run failed
};

// The station and contest values a run reads.
struct Settings
{
    QString ownCall;        // the operator of rows without one
    QString contestUpper;   // the active contest's name, upper case
    // The exchange columns 7, 10, 11 and 12: heading and the LOG field
    // they fill; a column headed "SERIAL" receives the record's SRX.
    std::array<std::pair<QString, QString>, 4> exchangeColumns;
};
// The values as the program holds them now, for the active contest (the
// main window's contest name).
Settings programSettings(const QString& contestName);

// What the call book answered for a call (the main window's boxes).
struct CallbookAnswer
{
    QString name, address, prefix, entity, qth, zone, grid, cqZone;
};

// A pending row of LOG: columns by name (without regard to case), in the
// order they were first written; a column never written is Null.
class Row
{
public:
    void set(const QString& column, const QVariant& value);
    // Appends a column the row does not hold yet, without looking through
    // the columns already there (a new row's first columns).
    void add(const QString& column, const QVariant& value);
    void add(const QString& column, QVariant&& value);
    QVariant get(const QString& column) const;
    std::optional<QString> text(const QString& column) const; // Null: no value
    void setText(const QString& column, const std::optional<QString>& value);
    // The same, looking first at the place a record's row keeps the column
    // in (RowPlace), then through the row as above.
    QVariant get(const QString& column, qsizetype place) const;
    std::optional<QString> text(const QString& column, qsizetype place) const;
    void setText(const QString& column, const std::optional<QString>& value, qsizetype place);
    // The same reads, the place the column was found at kept in `place`
    // for the next row asked (a column the row lacks leaves it).
    QVariant getFound(const QString& column, qsizetype& place) const;
    std::optional<QString> textFound(const QString& column, qsizetype& place) const;
    // The columns' names and their values, in the same order: the values
    // are the parameters of the row's insert as they stand.
    const std::vector<QString>& names() const { return names_; }
    const QVariantList& values() const { return values_; }

private:
    qsizetype placeOf(const QString& column, qsizetype place) const;
    // Whether the row may hold the column: false only when it surely does
    // not, so that a column the row lacks is not looked for name by name.
    bool mayHold(const QString& column) const;
    std::vector<QString> names_;
    QVariantList values_;
    // A bit for each length and first and last letter among the names held;
    // no use while a name's first or last character is not ASCII.
    std::array<quint64, 4> shapes_{};
    bool wideNames_ = false;
};

// Where the row of a record read from a file holds its first columns, in
// the order the import makes them: a reader of many rows asks there first.
namespace rowplace {
enum : qsizetype {
    Call, Memo, QslSent, Contest, Name, Address, Prefix, Entity, Qth, Date, Time, HisRst, MyRst, Freq, Info5, Band,
    Power, Mode, Pts, Cont, County, Zone, Grid, CqZone, Operator, ContestName, AdifFields, Pref,
    None = -1
};
} // namespace rowplace

// Close stops the import before the record in hand, Escape drops the
// record in hand.
class Host : public adif::PassHost
{
public:
    // "Only add records that do not already exist" is ticked.
    virtual bool onlyNewRecords() { return false; }
    // The single-record scoring found a record it cannot score: the
    // new-records import stops before storing the record in hand.
    virtual bool scoringStopped() { return false; }
    // The call book's answer for a call whose prefix the table lacks;
    // nothing when the call book is not usable or answered for another call.
    virtual std::optional<CallbookAnswer> callbook(const QString& call) { (void)call; return std::nullopt; }
    // The main window's contact count ("Total Contacts").
    virtual QString contactCount() = 0;
    virtual void setContactCount(const QString& text) = 0;
    // setContactCount(text) with the whole number the text was written
    // from, kept so that the count need not be read from its text again.
    virtual void setContactNumber(const QString& text, double number)
    {
        (void)number;
        setContactCount(text);
    }
    // That number, while contactCount() is still the text written with it:
    // nothing once the box was changed another way (it is then read from
    // its text).
    virtual std::optional<double> contactNumber() { return std::nullopt; }
    // Whether contactCount() is the count box's text as it stands (a text
    // set may wait to be shown): the scoring then reads the count there
    // instead of from the box.
    virtual bool countIsTheBox() { return false; }
    // The call goes to the head of the recent-calls list.
    virtual void recentCall(const QString& call) = 0;
};

// The digit prefix of a call: up to its last digit, the call's final
// character not looked at ("K1ABC" gives "K1", "DL1ABC/3" gives "DL1",
// "K1" gives "").
QString digitPrefix(const QString& call);

// A frequency (kHz) written in a comment after "FREQ": the number in the
// twenty characters from "FREQ", in MHz when it has a decimal point
// ("FREQ 7.0255" gives "7025.5"), else in kHz; "" when there is none.
QString frequencyFromComment(const QString& notes);

// Runs one import of `input` into the open log. `countries` is table
// Country, opened by the caller for the run (an empty table finds nothing).
Result run(const QByteArray& input, platform::Database& log, const prefix::PrefixTable& countries,
           const Config& config, const Settings& settings, Host& host);

// The closing text of a file import: "Done", and what was not stored.
QString closingMessage(const Result& result);

// What the operator is told after a contact a logging program sent over the
// network: nothing when it was logged, else that it was not and why (`call`
// is the contact's call as sent).
QString sentContactMessage(const Result& result, const QString& call);

} // namespace adifimport
