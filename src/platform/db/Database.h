#pragma once
// The database layer. The program's databases (CONTEST.MDB, PREFIX.MDB, the
// logs *.LG ...) keep their file names but are SQLite files, reached through
// Qt Sql's QSQLITE driver. The layer offers what the program's code expects
// of a database: a Database with transactions, and Recordsets of two kinds:
//
//  - table-type: one whole table in the order of a chosen index, with seek
//    "=" and noMatch();
//  - dynaset: the rows of an SQL query with bound parameters, updatable when
//    the query selects plain columns of one table ("SELECT * FROM log WHERE
//    NR >= ? ORDER BY NR"); any other query (joins, grouping, expressions)
//    gives a read-only snapshot of its rows.
//
// Both keep the records' identities (SQLite row ids) and read the current
// record afresh from the file, so changes made by other users show.
// Records added through a dynaset join its end; RecordCount() is always the
// number of records in the set.
//
// Values: Null is an invalid QVariant and stays apart from the empty text ""
// everywhere, in both directions. Reading a field gives QString for text,
// bool for yes/no, int for whole numbers, double for numbers and QDateTime
// (UTC, no zone shifts) for dates. Writing a field converts the value to the
// field's type as the original engine did: a text longer than the field
// raises 3163, a value that is not a number for a number field 3421, a number
// out of the field's range 3349, a write to a counter 3164. Dates are stored
// as "yyyy-MM-dd HH:mm:ss" text; QDate and QDateTime parameters are bound in
// the same form, so comparisons with stored dates work.
//
// Every value reaches SQLite as a bound parameter (positional "?"). Table,
// column and index names come from the program's own schemas and the file's
// catalogue, never from outside input, and are quoted as identifiers; the
// DEFAULT values of an in-code schema are written as quoted literals, as SQL
// allows no parameters in a table definition.
//
// Errors are platform::RuntimeError with the engine numbers of
// DatabaseErrors.h (the mapping from SQLite's codes is listed there).
//
// Locking: each Database object is its own SQLite connection, so two objects
// on one file behave as two users. Files are in WAL mode: readers never wait
// for a writer; a second writer waits up to the busy timeout and then fails
// with a lock error (3260), which the program retries. A transaction takes
// the write lock when it begins (BEGIN IMMEDIATE), so it waits for another
// writer there and never fails later on a snapshot that another user's
// commit made stale. An open or a read that meets a lock (another user's
// exclusive open, a recovery of the file) fails with the lock error 3262 once
// the busy timeout is over. SQLite locks the whole file for the length of a
// write transaction, so record and page locks of the original engine become
// file locks, and pessimistic locking behaves as optimistic (the conflict
// shows at Update, not at Edit).
//
// Files on a network file system (NFS, SMB/CIFS) or a FUSE mount are refused
// with 3051 (DatabaseFileSystem.h): SQLite's locks and its write-ahead log do
// not work there, and a log shared that way would be corrupted.
//
// Speed: each commit (every change outside a transaction) is synced to disk
// before it returns (synchronous=FULL on every connection), so that no stored
// contact is lost; work that rewrites many records at once runs much faster
// inside one transaction. A long run of commits on one connection (an
// import, deferCheckpoints below) syncs them all once at its end instead.
//
// Grids and forms bound to data use QSqlQueryModel / QSqlTableModel on
// connection() (or connectionName()); such models must be dropped before the
// Database is closed.
//
// Logs on a PostgreSQL server (a shared multi-station log; the address form
// is in PostgresAddress.h) go through Qt's QPSQL driver behind the same
// Database and Recordset, so no caller knows which back end it has. The
// statements the layer writes are plain SQL (COMMIT/ROLLBACK, SAVEPOINT, "?"
// parameters, quoted identifiers, INSERT ... DEFAULT VALUES); what differs
// lives in DatabaseServer.cpp:
//  - the connection set-up: synchronous_commit on, lock_timeout for the
//    busy timeout, the machine name as application_name (so that a lock
//    report names the station holding it);
//  - BEGIN IMMEDIATE: BEGIN and a transaction-level advisory lock of the
//    log, so that writers take turns exactly as on a file, and "highest NR
//    + 1" of a shared save is read and written under that lock;
//  - record identity: a hidden last column "qvk_rowid" (BIGINT GENERATED
//    ALWAYS AS IDENTITY), used wherever rowid is used for files; it is not
//    one of the table's fields;
//  - COLLATE NOCASE: the non-deterministic ICU collation qvk_nocase;
//  - the catalogue: information_schema and pg_index, read once for all the
//    connections to a log while its mark (the schema's rows of pg_class and
//    pg_attribute) stays the same;
//  - Counter: INTEGER GENERATED BY DEFAULT AS IDENTITY; a primary index is a
//    unique index "<table>_PrimaryKey";
//  - names: the server folds unquoted names to lower case, so the names of
//    tables and fields in the program's statements are respelled as the
//    catalogue spells them before a statement is prepared;
//  - errors: by SQLSTATE (serverError() in DatabaseErrors.h); a lost
//    connection is 3043, which a shared save retries;
//  - compactInto: refused with 3251 (the server compacts its own files);
//  - exclusive open: no counterpart (a server database is never opened
//    exclusively).
#include "platform/db/DatabaseErrors.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Field types, as the program's schemas declare them.
//   Text      VARCHAR(size) COLLATE NOCASE, size 255 when not given
//   Memo      TEXT COLLATE NOCASE
//   Boolean   BOOLEAN (yes/no)
//   Integer   SMALLINT (16 bit)
//   Long      INTEGER (32 bit)
//   Single    REAL
//   Double    DOUBLE PRECISION
//   DateTime  TIMESTAMP
//   Counter   INTEGER PRIMARY KEY, numbered by the database
//   Other     any other declared type: values pass unconverted
enum class FieldType { Text, Memo, Boolean, Integer, Long, Single, Double, DateTime, Counter, Other };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;              // Text only: the most characters; 0 for 255
    bool required = false;     // NOT NULL
    QVariant defaultValue = {}; // invalid for none
};

// An index of a table. The primary index is found by the name "PrimaryKey"
// whatever it is called here; other names are the table's own (SQLite keeps
// them as "<table>_<name>", since its index names are shared by all tables).
struct IndexDef
{
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

struct TableDef
{
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes = {};
};

// A field as the file declares it.
struct FieldInfo
{
    QString name;
    FieldType type = FieldType::Other;
    int size = 0;              // Text: the most characters
    bool required = false;
    QVariant defaultValue;     // the literal default, invalid when none
};

struct OpenOptions
{
    bool create = false;    // create the file when it is missing (else error 3024)
    bool exclusive = false; // refuse (3045) when another user has the file open, and keep others out
    bool readOnly = false;  // every write fails with 3027
    // A damaged file, opened to read what it still holds: read-only, and a
    // file cut short is read as far as it goes (its pages beyond the end
    // then fail as damaged, 3343) instead of refused whole.
    bool damaged = false;
    // The file's tables are left as they are, without the fields a newer
    // layout adds (a copy or compaction of the file, which writes nothing
    // into it; the copy gains them when it is opened).
    bool keepLayout = false;
};

// What a salvage read back from a damaged file, table by table.
struct Salvage
{
    struct Table
    {
        QString name;
        int rows = 0;        // read back and written
        int unreadable = 0;  // stretches of the table that could not be read
    };
    std::vector<Table> tables;
    int rows(const QString& table) const;
    int unreadable() const;
};

enum class LockMode { Optimistic, Pessimistic, ReadOnly };

// One value of a row as an SQLite log file stores it, valid only while the
// row is being read: its storage class, the UTF-8 bytes of a text (the bytes
// of a blob), the number of an integer or a real.
struct StoredValue
{
    enum Kind { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 }; // the library's storage classes
    Kind kind = Null;
    QByteArrayView bytes;
    qint64 integer = 0;
    double real = 0;
};

// The day of a date stored in the log's usual form, "yyyy-MM-dd HH:mm:ss" in
// ASCII digits with a valid date and time of day: the day the field's value
// gives, read straight from the bytes. Nothing for any other bytes, whose
// value is read the general way.
std::optional<QDate> usualStoredDay(QByteArrayView bytes);

// A row of a query being read from a log file (Database::eachStoredRow):
// its values by position, read from the file only when asked for.
class StoredRow
{
public:
    explicit StoredRow(void* statement) : statement_(statement) {}
    int size() const;
    StoredValue at(int column) const;
    // The same value, the column looked up once and its type, bytes and
    // number read from what it holds: for a pass that asks for most of the
    // columns of every row. A connection is used by the thread that opened
    // it alone, which this reading relies on.
    StoredValue read(int column) const;
    // The value as the recordset and tableRows read it from a field of
    // that declaration (Null as an invalid QVariant).
    QVariant value(int column, const FieldInfo& field) const;

private:
    void* statement_;
};

// Whether writing the value to a field of that declaration would leave a
// log file holding exactly the stored value it holds now: the same storage
// class and the same text bytes or number once the column's own conversion
// has run (a whole number 3 and the text "3" are different stored values).
// True only where that is certain; a value the field would refuse, and a
// field of type Other, give false. For a pass that rewrites many records and
// leaves a record alone where nothing it holds would change.
bool writeKeepsStored(const FieldInfo& field, const QVariant& value, const StoredValue& stored);
// Whether a recordset would take the value for a field of that declaration
// (Recordset::setField raises for a value it refuses).
bool fieldTakes(const FieldInfo& field, const QVariant& value);

// The steps SQLite's engine has run on the program's log files since
// counting began, over every connection open or opened meanwhile: a measure
// of how much of a log a piece of work reads that is the same on a busy
// machine as on an idle one. Counting slows every statement, so it runs
// only between countSqliteSteps(true) and countSqliteSteps(false).
void countSqliteSteps(bool on);
quint64 sqliteSteps();

namespace detail {
struct BoundValuesMaker;
} // namespace detail

// The parameters of a statement made ready, on the thread that has them, to
// be bound to it on a log file: each value in the form it is bound
// (Database::execute's rules), all of them one after the other in one
// buffer, texts as UTF-8. A long run of inserts handed to another thread's
// connection (an import's writer) then binds bytes that lie together,
// instead of reading the values the first thread made.
class BoundValues
{
public:
    BoundValues() = default;
    explicit BoundValues(const QVariantList& values) { assign(values); }
    // Makes the values ready anew, in the room the values before took.
    void assign(const QVariantList& values);
    qsizetype size() const { return count_; }

private:
    friend struct detail::BoundValuesMaker;
    std::vector<char> bytes_;
    qsizetype count_ = 0;
};

namespace detail {
struct Connection;
struct RecordsetState;
} // namespace detail

class Recordset;

class Database
{
public:
    Database();
    // Opens the file; a missing file is found by a case-blind match of its
    // name in its folder, else created when options.create, else error 3024.
    // A server address (PostgresAddress.h) connects to a log on a
    // PostgreSQL server instead; options.create makes a missing database.
    explicit Database(const QString& path, const OpenOptions& options = {});
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const;
    QString path() const; // absolute
    // Rolls back an open transaction and closes the connection; recordsets
    // opened on it then fail with 3420. A Database that goes out of scope
    // without close() stays open while recordsets of it live.
    void close();

    // For Qt's data-bound models.
    QString connectionName() const;
    QSqlDatabase connection() const;

    // How long a write waits for another user's lock before failing.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const;
    // The busy timeout of Databases opened from now on (1000 ms at start).
    static void setDefaultBusyTimeout(int milliseconds);
    static int defaultBusyTimeout();

    // How long a log on a server may take to answer, over and above the busy
    // timeout for which a statement may wait on another station's lock
    // (3000 ms at start). A server that takes longer is taken for lost: the
    // statement fails with 3043 "... is not answering" instead of waiting
    // for ever, and so does every later one on that connection. A new
    // connection waits as long for the server (at least two seconds, the
    // least its client library takes), and an idle connection is checked by
    // TCP keepalives.
    static void setServerAnswerTimeout(int milliseconds);
    static int serverAnswerTimeout();

    // Runs one SQL statement with its "?" parameters bound in order; returns
    // the number of records changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // execute with the parameters made ready before (BoundValues). Files
    // only: a server database raises 3251.
    int executeReady(const QString& sql, const BoundValues& params);
    // executeReady of a statement that takes the values of several rows
    // (an INSERT of several VALUES lists): each row's values bound after
    // the row's before it.
    int executeReady(const QString& sql, std::span<const BoundValues* const> rows);

    // Transactions nest (inner levels are savepoints); CommitTrans and
    // Rollback without BeginTrans raise 3034. BeginTrans takes the write lock
    // (see Locking above): a lock held by another user fails it with 3260.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int transactionLevel() const;
    // Whether the file's own handle is inside a transaction: false after
    // the library rolled one back of itself (a full disk, an I/O error),
    // though transactionLevel still counts it until Rollback.
    bool inLiteTransaction() const;

    // For a long run of big commits on a log file (an import): while
    // deferred, a commit on this connection is written to the write-ahead
    // log without waiting for the disk, and a thread of its own copies the
    // committed pages back into the file (syncing the log before and the
    // file after) while the next commits are written, instead of a commit
    // doing that itself once the log has grown past a thousand pages.
    // Ending the deferral (or closing the connection, by anyone) syncs the
    // log, so that every commit of the run is on the disk before it returns,
    // and has that thread copy back what is left when the last commit would
    // have, and after a run it followed, all that is left, as far as other
    // connections' reads allow, without waiting for them: that last round
    // goes on beside whatever follows (awaitCopyingBack). What a crash
    // leaves is a whole log: every transaction that reached the disk, in
    // the write-ahead log that the next open reads, and none in part (a
    // power cut may take the run's commits since its last sync; a killed
    // program takes none). Other connections sync each of their own commits
    // as always, and with it the commits before theirs. Throws when the
    // log cannot be synced. A server log and a read-only connection ignore it.
    void deferCheckpoints(bool defer);

    // Creates a table with its indexes in one step; 3010 when it exists.
    void createTable(const TableDef& table);
    bool tableExists(const QString& table) const;  // name compared without regard to case
    QStringList tableNames() const; // the tables, as the catalogue spells them
    // A log on a PostgreSQL server (see below) rather than a file.
    bool isServer() const;
    // SQLite's data version of the file on this connection: it changes when
    // another connection has committed a change since it was last asked
    // (written to the file or still in its write-ahead log). Files only: a
    // server database raises 3251.
    qint64 dataVersion() const;
    QList<FieldInfo> fields(const QString& table) const; // 3078 when missing

    // A table-type recordset on a table (3078 when missing); ReadOnly makes
    // every change fail with 3027.
    Recordset openTable(const QString& table, LockMode lock = LockMode::Optimistic);
    // Whether `rs` is an updatable table-type recordset that openTable gave
    // on this very connection for `table` (every field, no index chosen, no
    // change pending), the connection still open and knowing the table as
    // it did then: such a set serves the next write as a set opened afresh
    // would, and may be kept for it.
    bool holdsTableAsOpened(const Recordset& rs, const QString& table) const;
    // The same recordset for a pass over many records that needs few of
    // their fields: a record is read from the file with only the named
    // fields (without regard to case; a name the table lacks is left out).
    // Every field of the table is still there to read and write: asking for
    // one outside the list reads the rest of the record from the file then,
    // so it gives the value stored. A server log reads whole records.
    Recordset openTableReading(const QString& table, const QStringList& fieldsRead,
                               LockMode lock = LockMode::Optimistic);
    // A dynaset over an SQL query with "?" parameters.
    Recordset openDynaset(const QString& sql, const QVariantList& params = {},
                          LockMode lock = LockMode::Optimistic);
    // The rows of a query as they are now, read at once and read-only: for
    // a pass that reads many records once, which a dynaset would fetch one
    // by one.
    Recordset openSnapshot(const QString& sql, const QVariantList& params = {});
    // Reads the rows of a query one after the other and hands each to the
    // callback (the list is reused from row to row), without keeping them:
    // for a pass over a whole log that must be quick. Values come as the
    // file stores them (a date as its "yyyy-MM-dd HH:mm:ss" text), Null as
    // an invalid QVariant.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const QVariantList&)>& row);
    // Reads the named fields (without regard to case) of every record of a
    // table in the order of one of its fields, handing each record's values
    // to the callback by position, in the order named, each as a recordset
    // reads it (Null for a field the table lacks). 3078 for a missing table
    // or order field. For a pass over a whole log that needs a few fields.
    void forEachRecord(const QString& table, const QStringList& fields, const QString& orderField,
                       const std::function<void(const QVariantList&)>& row);
    // The records of a query that selects every field of one table in the
    // table's order ("SELECT * FROM LOG WHERE NR >= ? ORDER BY NR"), read at
    // once, each value as a recordset reads it, by position as
    // fields(table) lists them: for a pass over many records that needs no
    // recordset. 3078 for a missing table.
    std::vector<QVariantList> tableRows(const QString& table, const QString& sql, const QVariantList& params = {});
    // The same for a query that needs a few of the table's fields: the named
    // fields (without regard to case) of the records of the table that meet
    // the condition ("Call = ? LIMIT 1": what follows WHERE), each record's
    // values in the order named and as tableRows reads them, Null for a
    // field the table lacks. 3078 for a missing table.
    std::vector<QVariantList> tableFieldRows(const QString& table, const QStringList& fields,
                                             const QString& condition, const QVariantList& params = {});
    // For a log file: runs the query with its bound values and hands each
    // row to the callback as it is read, its values as the file stores them
    // (no copy of a value unless the callback makes one), for a pass over
    // many records that needs few of their values. The callback runs no
    // statement on this database. False, and nothing read, for a server
    // log, which tableRows reads.
    bool eachStoredRow(const QString& sql, const QVariantList& params,
                       const std::function<void(const StoredRow&)>& row);

    // A read-only connection kept open for look-ups that run again and
    // again: the entry screen asks the log on every keystroke, and opening
    // the file costs more than the answer. It is opened on first use and
    // handed out again while the same database is asked for: the same file
    // (a file replaced since, by a rename or made anew, is opened afresh) or
    // the same server log. Asking for another database closes it first, and
    // so does an exclusive open of its file (compaction, repair) in this
    // program, so that it never keeps the file from them;
    // releaseKeptReader() closes it on request (a log switch, a wipe). The
    // next use opens it again. Errors as for an open; a connection that
    // fails is not kept. Recordsets of it must not outlive the call that
    // asked for it.
    static Database& keptReader(const QString& path);
    // The same, with a read transaction begun on a file's connection before
    // anything is read: what the caller reads next sees one snapshot under
    // one lock. readBegun says whether it was begun (not for a server log,
    // nor on a connection already in a transaction); the caller ends it.
    static Database& keptReader(const QString& path, bool& readBegun);
    // The same for a caller that keeps what it read through the kept reader
    // and asks again and again: the read is begun only when the file may
    // have been written since the reader was last handed out (the kernel
    // reported a write to the file or its journals, by this program or
    // another, or gives no reports). Otherwise nothing is read before the
    // call returns, and keptReaderStamp() is the stamp of that hand-out:
    // what the caller kept from then stands. A caller that reads more than
    // one statement as one snapshot begins its own read then.
    static Database& keptReaderUnlessUnwritten(const QString& path, bool& readBegun);
    // The stamp of what the kept reader reads: the same stamp at two
    // hand-outs says that the same connection reads the same file and that
    // nothing was written to the file between them. It changes at every
    // opening and release of the reader, at every hand-out after a reported
    // write, and at every hand-out of a server log or of a file the kernel
    // reports nothing of.
    static quint64 keptReaderStamp();
    static void releaseKeptReader();
    // How often the kept reader has been opened in this program: taken with
    // its data version, it tells whether what was read through it still
    // stands (the same connection, and no commit by anyone since).
    static quint64 keptReaderOpenings();
    // Forgets what the connections to server logs have read of their
    // catalogues (each connection opened next reads it again).
    static void forgetServerCatalogues();

    // Closes every connection this program holds on the file (the kept
    // reader too): work that replaces, copies over, compacts or removes the
    // file calls it first, so that no connection goes on reading or writing
    // the file (or its write-ahead log) left behind. Their Databases and
    // recordsets then fail with 3420 until their owners open them afresh.
    // Returns how many were closed; a server address closes none.
    // The file is known by its identity on the disk (device and inode), so
    // a spelling of its path through another folder or link is the same
    // file.
    static int closeConnectionsTo(const QString& path);
    // Puts the database file `from` in the place of `to` in one rename (the
    // file at `to` stays as it was when the rename fails: error 70,
    // permission denied, with the reason). This program's connections to both let go
    // first, and a write-ahead log and index under `to`'s name, which belong
    // to the file replaced, go with it: the file put there would otherwise
    // take another database's log as its own, and SQLite would copy that
    // database's pages into it. Files only.
    static void putInPlace(const QString& from, const QString& to);
    // Returns once no copying back of an ended deferral runs on the file
    // (closeConnectionsTo and closeAllConnections wait for it too): the file
    // alone then holds every commit that no other connection's read kept in
    // the write-ahead log.
    static void awaitCopyingBack(const QString& path);

    // Work whose connection another thread uses (a long import's writer)
    // is held still while a guard lives: its function returns once that
    // thread has committed what it holds and runs no statement, and the
    // thread opens no new transaction until its own owner lets it go on.
    // holdOtherThreadsStill calls every guard's function: a save of this
    // program calls it before it writes (logstore::WriteGroup::yieldAll),
    // and closeConnectionsTo and closeAllConnections before they close, so
    // that no connection is closed under a statement on another thread
    // (that thread's next statement then fails with 3420).
    class OtherThreadGuard
    {
    public:
        explicit OtherThreadGuard(std::function<void()> holdStill);
        ~OtherThreadGuard();
        OtherThreadGuard(const OtherThreadGuard&) = delete;
        OtherThreadGuard& operator=(const OtherThreadGuard&) = delete;

        // Returns once the guarded thread runs no statement.
        void holdStill() const { holdStill_(); }

    private:
        std::function<void()> holdStill_;
    };
    static void holdOtherThreadsStill();

    // Whether this program holds a connection open on the file (the kept
    // reader too), however its path is spelt. Files only: false for a
    // server address.
    static bool holdsOpen(const QString& path);

    // The end of the program: closes every connection it holds (the kept
    // reader and kept server connections too), then folds the write-ahead
    // log of every file it opened for writing (and of a file it only read
    // where a killed run left changes in the write-ahead log; a file only
    // read is otherwise left untouched) back into the file, so that
    // the file alone holds every committed change and its -wal and -shm
    // are gone (users copy or mail the .LG file alone). A file that can
    // not be opened for writing (a read-only folder) keeps its write-ahead
    // log. Databases and recordsets then fail with 3420.
    static void closeAllConnections();

    // The current layout of a table that databases made by older versions
    // of the program hold with fewer fields (a log made before the field
    // Count). Every later open that may write (not read-only) adds to the
    // database's table of that name each field of the layout that it lacks,
    // with the field's default (ALTER TABLE ... ADD COLUMN), before the open
    // returns; a log on a server alike. A table the database does not have
    // is not made, nor is a table of that name that lacks more than a quarter
    // of the layout's fields touched (it is some other table); no field is
    // removed or changed, and nothing else in the database changes. Another user's write lock while fields are missing
    // fails the open with the lock error 3262 once the busy timeout is over.
    static void addCurrentLayout(const TableDef& table);

    // Writes a compacted copy of the database at source to destination,
    // which must not exist (3204). The source must not be open anywhere,
    // since the caller then renames the copy over it (3045 when it is). On
    // failure the source is untouched and no copy is left. SQLite files carry
    // no password, so the password is not used.
    static void compactInto(const QString& source, const QString& destination, const QString& password);

    // Writes a consistent copy of the database at source to destination,
    // which must not exist (3204): the copy holds every committed change
    // (also those still in the write-ahead log) and none that another
    // connection has not committed, so it may be taken while the source is
    // open and written elsewhere. The copy is one file with no companions.
    // On failure no copy is left. A server log raises 3251.
    static void copyInto(const QString& source, const QString& destination);

    // The engine's check of the whole file: the problems it finds, none for
    // a sound database. A file too damaged to be read raises the engine's
    // error. A server log raises 3251.
    static QStringList integrityProblems(const QString& path);
    // Reads every row the damaged file `source` still holds into the tables
    // of the same name of `into` (a sound database, open for writing),
    // through the fields both have, in the order the rows were stored; a
    // stretch of rows that cannot be read is passed over and counted. The
    // rows go in one transaction. A file whose list of tables cannot be
    // read raises the engine's error, and `into` is left as it was. Files
    // only: a server raises 3251.
    static Salvage salvageInto(const QString& source, Database& into);

private:
    enum class KeptRead { Plain, Begun, BegunWhenWritten };
    static Database& keptReader(const QString& path, bool& readBegun, KeptRead read);
    static Database& openKeptReader(const QString& path, bool& readBegun, KeptRead read);
    static void vacuumCopy(const QString& source, const QString& destination, bool exclusive);
    Recordset openQuery(const QString& sql, const QVariantList& params, LockMode lock, bool snapshot);
    std::shared_ptr<detail::Connection> conn_;
};

class Recordset
{
public:
    enum class Type { Table, Dynaset, Snapshot };
    enum class EditMode { None, Edit, AddNew };
    // A record's identity within its recordset.
    using Bookmark = qint64;

    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const;
    Type type() const;
    bool updatable() const;
    void Close();
    // A second recordset over the same records, with a current record of its
    // own (at the first record); it lists nothing afresh.
    Recordset Clone() const;

    // Table-type only. The index is "PrimaryKey", an index name of the table,
    // or a list of its fields ("Call,Freq"); 3800 when none of these.
    void setIndex(const QString& index);
    QString index() const;
    // Finds the first record, in index order, whose leading index fields
    // equal the key values (text without regard to case); noMatch() tells
    // whether one was found, and without one there is no current record.
    // Only "=" is used by the program (3001 for others); 3019 without an index.
    void seek(const QString& comparison, const QVariantList& key);
    template <typename... Keys>
    void seek(const QString& comparison, const Keys&... key)
    {
        seek(comparison, QVariantList{QVariant(key)...});
    }
    bool noMatch() const;

    // The first (last) record that meets an SQL condition on the table's
    // fields, with "?" parameters: "Call = ? AND Band = ?".
    void FindFirst(const QString& criteria, const QVariantList& params = {});
    void FindLast(const QString& criteria, const QVariantList& params = {});

    // Moving past either end, or moving on an empty set, raises 3021; a move
    // drops an unfinished Edit or AddNew.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // The engine's EOF and BOF (named so because EOF is a C macro).
    bool eof() const;
    bool bof() const;
    int RecordCount() const;
    // The place of the current record in the set, from 0; -1 when there is
    // no current record. Setting it moves there (3001 outside the set), so a
    // grid can reach any row without walking to it.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);

    // Fields by name without regard to case, or by position from 0; 3265
    // for an unknown one. Reading without a current record raises 3021, a
    // deleted one 3167. Writing needs Edit or AddNew first (3020).
    int fieldCount() const;
    QList<FieldInfo> fields() const;
    int fieldIndex(const QString& name) const; // -1 when the set has no such field
    QVariant field(const QString& name) const;
    QVariant field(QLatin1StringView name) const;
    QVariant field(int index) const;
    // Several fields of the current record at once, by position, each as
    // field(int) gives it (Null for a position of -1): for a walk that reads
    // the same fields of every record. Errors as for field(int); out holds
    // positions.size() values.
    void fieldsAt(const std::vector<int>& positions, std::vector<QVariant>& out) const;
    // The same without a copy: where the current record's values of those
    // fields lie (nullptr for a position of -1), when every one of them is
    // among the fields the record was read with; false, and nothing given,
    // when one is not (fieldsAt then reads it). The values stay where they
    // lie until the recordset moves, edits, writes or reads a field not read
    // with the record.
    bool fieldsInHand(const std::vector<int>& positions, std::vector<const QVariant*>& out) const;
    // One field's value where the current record holds it, as field(int)
    // gives it; nullptr for a field not read with the record (field() then
    // reads it). Errors as for field(int); the value stays where it lies as
    // fieldsInHand's do.
    const QVariant* fieldInHand(int index) const;
    void setField(const QString& name, const QVariant& value);
    void setField(QLatin1StringView name, const QVariant& value);
    void setField(int index, const QVariant& value);

    // AddNew starts a new record (fields at their defaults), Edit copies the
    // current one; Update stores it (a failed Update keeps the pending values
    // for another try), CancelUpdate drops it. After Update of a new record
    // the current record is the one current before AddNew; LastModified()
    // is the new one. Delete leaves no current record until the next move.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    EditMode editMode() const;

    // One value of a record added by addRecord: the field's place in the
    // set (-1 for a field it lacks), and whether a value the field refuses
    // (or a field the set lacks) is passed over instead of raising.
    struct NewValue
    {
        int index = -1;
        const QVariant* value = nullptr;
        bool skipRefused = false;
    };
    // Adds a record in one step, as AddNew, setField of each value in
    // order and Update do: each value converted for its field with the same
    // errors, a later value of a field replacing an earlier one, the fields
    // left out taking their defaults. `held`, when given, is told each value
    // taken (its place among `values`) as the field holds it right after
    // it. A refused value or a failed store raises and leaves no record
    // pending. Afterwards LastModified(), addedRecord() and the current
    // record are as after Update. A table set of a local file over its
    // table's own fields, with no edit pending, stores the values straight
    // from where they are converted.
    void addRecord(std::span<const NewValue> values,
                   const std::function<void(size_t, const QVariant&)>& held = {});

    Bookmark bookmark() const;
    void setBookmark(Bookmark mark); // 3159 when not a record of the set
    // The identity of the record at a place of the set (3001 outside it),
    // without moving there or reading it.
    Bookmark bookmarkAt(int position) const;
    // A dynaset whose query now gives more records after its last one (a
    // contact just saved): they join its end, in the order given, as a fresh
    // listing would put them, without listing the set again. The current
    // record stays. False, and the set unchanged, when one of them is listed
    // already (it moved: the set must be listed again). 3251 for other kinds
    // of recordset.
    bool appendListed(const std::vector<Bookmark>& marks);
    Bookmark LastModified() const;   // 3021 before any change
    // After Update() added a record to a table of a local file: the record
    // as reading it back gives it (each field's value as field() reads it,
    // in the set's order), worked out from the values written and the
    // defaults of the fields left out, without reading it. Nothing where
    // the file might store something else: a value the column's type
    // converts, a default the file works out, a set of other fields than
    // the table's, a server; nor after a later AddNew, Edit, CancelUpdate or
    // Delete. Triggers on the table are the caller's to rule out.
    std::optional<QVariantList> addedRecord() const;
    // The stored values of the records at places first .. first + n - 1 of
    // the set, in the set's order, as field() reads them, in a few queries
    // (blocks of 128 records) instead of one per record; the current record
    // stays, and a pending edit is not seen. 3001 for places outside the
    // set, 3167 when one of them was deleted by another user.
    QList<QVariantList> recordsAt(int first, int n) const;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<detail::RecordsetState> state);
    detail::RecordsetState& state() const;
    std::unique_ptr<detail::RecordsetState> d_;
};

} // namespace platform
