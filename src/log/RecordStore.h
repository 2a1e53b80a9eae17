#pragma once
// The record store: writing one contact into table LOG of a log database.
//
// saveContact() is the store behind the entry screen's save and the records
// received from networked stations: one transaction holds the find-or-add
// and every field write of the contact, the key-stroke journal line is
// written just before it, and lock conflicts with other program instances
// that share the log are retried with waits that let events run. The
// transaction takes the log's write lock at its start, so a station that
// saves while another does waits there briefly (the busy timeout) instead of
// failing. When the
// retries are used up, an entry is rescued into LastDeletedRec.txt (or, while
// the whole log is recalculated, listed in REDOPOINTS.ERR). Nothing of a
// failed save is ever committed.
//
// writeNewRecord() is the main window's own record write (the Daily Log
// page), with its shorter retry of lock conflicts.
//
// Both work on a log file named by path and learn what they write from a
// host, which stands for the windows around the store.
#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace logstore {

constexpr const char* RecordCheckFile = "RECCHECK.TXT";
constexpr const char* RescueFile = "LastDeletedRec.txt";
constexpr const char* RecalcErrorFile = "REDOPOINTS.ERR";

// What a save stores: a contact of the entry screen, a received record that
// matches a record of the log ("DBUP"), or a received record to add ("DBNEW",
// also any other non-empty kind).
enum class SaveKind { Entry, ReceivedUpdate, ReceivedNew };
SaveKind saveKindOf(const QString& kind);

// How a stored value appears in the network message of an entry save.
enum class MessageForm { Text, Trimmed, Number, Date };

// Places of the network message: 1 to 24 are the values between "//Call:"
// and "//PTS:"; these two stand for the call and the points.
constexpr int CallPlace = -1;
constexpr int PointsPlace = 25;

// One field write of a save, in the order of writing. A later write to the
// same field replaces the earlier one. With ignoreErrors a failing write
// (for instance to a field an older log lacks) is skipped. A write with a
// message place puts the field's stored value at that place, as it stands
// right after this write.
struct FieldWrite
{
    QString field;
    QVariant value;
    bool ignoreErrors = false;
    int place = 0;
    MessageForm form = MessageForm::Text;
};
using FieldWrites = QList<FieldWrite>;

// Writes the fields into the record being edited or added, in order; a
// write with ignoreErrors that fails is skipped.
void applyWrites(platform::Recordset& rs, const FieldWrites& writes);

// The windows around a save.
class SaveHost
{
public:
    virtual ~SaveHost() = default;
    // The highest number of the log as the main window knows it (read at
    // every attempt): an entry rescued from a log that cannot be reached is
    // numbered one above it. A stored contact is numbered from the log itself.
    virtual double contactCount() const = 0;
    // Entry saves: the preparation of the entry before each attempt.
    virtual void prepareEntry() {}
    // Columns 1 to 14 of the working record, as the entry left them.
    virtual QStringList journalColumns() const = 0;
    // The entry has no call, no call field text and no report.
    virtual bool entryIsEmpty() const = 0;
    // The defaults of an entry (band, frequency, mode, report ...).
    virtual void fillDefaults() {}
    // The fields of an entry save (after fillDefaults), of the
    // recalculation of one record, and of a received record. NR is written
    // by the store.
    virtual FieldWrites entryFields() = 0;
    virtual FieldWrites recalcFields() = 0;
    virtual FieldWrites receivedFields() = 0;
    // The call of the entry (working record column 4).
    virtual QString entryCall() const = 0;
    // An entry's number was given on the last save's word (assumeNumbers)
    // and the log holds another highest number: the entry takes `next`
    // instead, before its fields are taken.
    virtual void renumber(double next) { (void)next; }
    // An entry's network message is wanted, as the log stores the contact
    // (read back after the commit); when false nobody is sent one and the
    // save makes none.
    virtual bool sendsStoredRecord() const { return true; }
    // The lock notice shown during the retries.
    virtual void showLockNotice(const QString& text) { (void)text; }
    // Before a retry: the main window empties its count box when it shows 1.
    virtual void beforeRetry() {}
    // Waits while letting events run (skipped near midnight).
    virtual void waitWithEvents(double seconds);
    // A whole number from 1 to 10, drawn at random: the retry waits that
    // many times 0.6 seconds.
    virtual int retryTenths();
};

struct SaveRequest
{
    SaveKind kind = SaveKind::Entry;
    QString logPath;
    // The log's server is known not to answer (the station is waiting for
    // it): an entry saved goes straight to the contacts waiting for it.
    bool serverAway = false;
    // The log is shared by several program instances (GETSERIAL=YES): numbering
    // continues from the highest NR in the file and locks are retried.
    bool sharedLog = false;
    // The whole log is being recalculated: the save updates the record recalcNr.
    bool recalcRunning = false;
    QString recalcNr;
    // A received record is found by these three values.
    QString receivedCall;
    QString receivedFreq;
    QString receivedOperator;
    // The received message split at "^": a received record that waits for
    // the server is applied from it when the server answers.
    QStringList receivedParts;
    // The list of records already reported in REDOPOINTS.ERR in this
    // recalculation, and the count of its lines.
    QString* recalcErrorList = nullptr;
    int16_t* recalcErrorCount = nullptr;
};

struct SaveResult
{
    enum class End {
        Stored,        // committed
        EmptyEntry,    // nothing to save (no message), or a call that is no call sign (the save said why)
        RecordMissing, // the record to update is gone: no message
        Failed,        // an error other than a lock, or the operator stopped the retries
        Rescued,       // locks not resolved: the entry went to LastDeletedRec.txt
        GaveUp,        // locks not resolved on a log this station owns, or during a recalculation
        Waiting,       // the log's server did not answer: the entry waits for it (ServerWait.h)
    };
    End end = End::Failed;
    double nr = 0;       // the NR stored (0 for a received update and a recalculation)
    QString countText;   // the contacts the log holds now ("Total Contacts"); empty when the box keeps its value
    // The network message of an entry save whose host sends the stored
    // record, "//DBUPDATE:" ...; empty otherwise.
    QString message;
    int errorNumber = 0;
    QString errorDescription;
    QString journalError; // why the journal line could not be written; empty when it was
};

SaveResult saveContact(const SaveRequest& request, SaveHost& host);

// The saves into a log file (saveContact, writeNewRecord) write through one
// connection kept from save to save; this closes it (a log switch, a wipe,
// the end of a test). The next save opens it again.
void releaseKeptLogWriter();

// Where the kept connection of the saves into a log file (its path
// resolved) stands: which opening of it, its data version (it changes only
// when another connection has committed to the file since it was last asked)
// and how many of its own transactions may have changed records already in
// the log. Two equal marks mean that the file's records changed between them
// by nothing but records this program's saves added. Nothing while the
// connection is not open on that file.
struct WriterMark
{
    quint64 generation = 0;
    qint64 dataVersion = 0;
    quint64 edits = 0;
    bool operator==(const WriterMark&) const = default;
};
std::optional<WriterMark> writerMark(const QString& logFile);

// A mark with the number of transactions begun on the kept connection
// since it was opened: tells which of its transactions came after it.
struct WriterPoint
{
    WriterMark mark;
    quint64 transactions = 0;
};
std::optional<WriterPoint> writerPoint(const QString& logFile);

// The contact the last transaction through the kept connection stored (the
// save of an entry into a log file), as reading it back gives it: its
// bookmark, and its values in the order of the log table's fields.
struct AddedRecord
{
    quint64 transaction = 0;
    platform::Recordset::Bookmark bookmark = 0;
    QList<platform::FieldInfo> fields;
    QVariantList values;
};
// That contact, when its transaction came after `since` and was the last
// one, and nothing but this program's transactions that only add records
// changed the file between `since` and `now` (both where the connection
// stood, `now` read last): the file holds what it held at `since`, the
// contacts added since and nothing else. Nothing otherwise, and for a
// contact stored into a log with triggers (which may change what is
// stored) or numbered where it would not list last by its number.
const AddedRecord* recordAddedSince(const WriterPoint& since, const WriterPoint& now);

// The kept connection of the saves when it is open on the log file (its
// path resolved) between transactions, for a read right after a save: its
// cache still holds the pages that save read and wrote, which any other
// connection reads from the file again once the save committed. Nothing
// otherwise. The reader runs no transaction and keeps no record set on it.
platform::Database* keptLogWriterOn(const QString& logFile);

// The number the next contact of a log takes when the highest number its
// contacts carry is `highest` (0 for a log without any): the serial
// announced to the worked station (ReservedSerial) while no contact carries
// it yet, else one above the highest. A deleted contact leaves its number
// unused; a new log starts at 1.
double nextContactNumber(double highest);

// The highest number the contacts of the log file (its path resolved) carry,
// as the last save through the kept connection left it, while nobody has
// committed to the file since; nothing when that is not known.
std::optional<double> highestNumberAfterSave(const QString& logFile);

// While a DataVersionSpan lives and a look in it found the file under the
// name `logFile` (spelt as given) to be the one the kept connection has open:
// whether that file was a regular file with content then. Nothing when no
// such look answers, and the caller looks at the file itself.
std::optional<bool> logFileFoundInSpan(const QString& logFile);

// The main window's numbering of an entry before its save's transaction,
// into a log file no other station shares, may go on the last save's word:
// while assumed (assumeNumbers(true)) and no transaction has begun since
// forgetAssumedNumbers, the highest number asked of the kept connection is
// the one the last save left, neither the file under the log's name nor its
// data version asked. The save asks both anyway, the data version under its
// write lock; when the log's highest number is another by then (another
// program committed since, another file was put under the name), the host
// takes the entry's number again (SaveHost::renumber) before the entry's
// fields are taken. uncheckedNumber: the number so given that no
// transaction has checked yet.
void assumeNumbers(bool on);
std::optional<double> uncheckedNumber();
void forgetAssumedNumbers();

// While one lives (the main window's save of one contact, within one turn of
// the events), the kept connection's data version is asked of the file at
// most once before the save's transaction (not at all for an entry
// numbered on the last save's word, see assumeNumbers) and taken again
// inside it, and whether the file under the log's name is still the one
// the connection opened is asked once before the transaction and once after
// it; the numbers and marks asked for before and after answer from those
// readings. A commit by
// another station in between is seen as though it came just after the
// save, at the next save or refresh. A transaction begun on the connection,
// or another attempt of a save, asks the file again.
class DataVersionSpan
{
public:
    DataVersionSpan();
    ~DataVersionSpan();
    DataVersionSpan(const DataVersionSpan&) = delete;
    DataVersionSpan& operator=(const DataVersionSpan&) = delete;
};

// The record-check notice of a shared log: a station whose save keeps
// meeting locks leaves a line for the other stations, and removes it once
// a save goes through ("Clear Rec Lock" removes it too). For a log file it
// is RECCHECK.TXT in the lock folder; for a log on a server it is a row of
// the log's table RecCheck (machine, record, time), so that every station
// sees it whatever folder it has.
// The first notice there is; nothing when there is none.
std::optional<QString> recordCheckLine(const QString& logPath);
// Leaves a notice (the file is written afresh). False when it cannot.
bool writeRecordCheck(const QString& logPath, const QString& line);
// Removes the notice: the file, or this machine's rows of the table.
void clearRecordCheck(const QString& logPath);

// The holder of a lock as the engine's message names it: "'" + the text from
// 12 characters after "ON MACHINE" (at most 255); empty when not named.
QString lockOwnerFrom(const QString& description);

// The message of a save that the disk refused (full, or failing): it names
// the log, says that the contact was not stored and where it stays (an
// entry on the entry screen, as typed; a contact from another station is
// sent again by its station's next update), and what the operator can do.
// Nothing for the other errors, whose message asks to check the input.
std::optional<QString> diskRefusalMessage(SaveKind kind, const QString& logPath, const QString& call, int number,
                                          const QString& description);

// The lines of one record in LastDeletedRec.txt: one line per field of
// table LOG in its order; Null as one blank, yes/no as True / False, dates in
// the program's date form, numbers in their plain form, texts escaped as the
// deletion's copy escapes them (RecordDeletion.h).
QStringList rescueLines(const FieldWrites& writes, double nr);

// The main window's own record write.
class NewRecordHost
{
public:
    virtual ~NewRecordHost() = default;
    // The fields of the record, NR aside.
    virtual FieldWrites fields() = 0;
    // Why the record cannot be written into a log of these fields (a value
    // its field cannot hold whole); nothing when it can.
    virtual std::optional<QString> refusal(const QList<platform::FieldInfo>& fields)
    {
        (void)fields;
        return std::nullopt;
    }
    // The wait window's "Locked by ..." notice during the retries.
    virtual void showLockWait(const QString& text) { (void)text; }
    virtual void waitWithEvents(double seconds);
};

struct NewRecordResult
{
    enum class End { Stored, LockGaveUp, Failed, Refused };
    End end = End::Failed;
    double nr = 0;
    QString countText; // the contacts the log holds now ("Total Contacts")
};

NewRecordResult writeNewRecord(const QString& logPath, bool sharedLog, NewRecordHost& host);

} // namespace logstore
