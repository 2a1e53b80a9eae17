#pragma once
#include <sys/types.h>
// Parts of the database layer shared by its source files; not for callers.
#include "platform/db/Database.h"
#include "platform/db/DatabaseValues.h"
#include "platform/db/SqlDialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <type_traits>
#include <span>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::detail {

class LiteCopier; // DatabaseLite.cpp

// A statement prepared on an SQLite file's own handle (DatabaseLite.cpp).
struct LiteStatement
{
    sqlite3_stmt* stmt = nullptr;
    qsizetype parameters = 0;
    LiteStatement() = default;
    LiteStatement(const LiteStatement&) = delete;
    LiteStatement& operator=(const LiteStatement&) = delete;
    ~LiteStatement();
};

struct IndexInfo
{
    QString name;
    QStringList columns;
    bool unique = false;
};

// A table as the file's catalogue describes it.
struct TableInfo
{
    QString name; // as the catalogue spells it
    QList<FieldInfo> fields;
    QVariantList defaults; // each field's default value, in the order of the fields
    QHash<QString, int> byName; // case-folded name -> position
    QList<IndexInfo> indexes;
    QStringList primaryKey;
    // Per field of a table in an SQLite file (empty for a server's): how
    // SQLite converts a value stored in it (the affinity its declared type
    // gives it), and whether a record stored without the field takes a
    // default known here (none, or a literal: not an expression).
    enum class Affinity : quint8 { Text, Numeric, Integer, Real, Blob };
    std::vector<Affinity> affinity;
    std::vector<bool> knownDefault;
    int indexOf(const QString& field) const { return byName.value(field.toCaseFolded(), -1); }
};

// One connection (to an SQLite file or a PostgreSQL server), shared by its
// Database and the recordsets opened on it.
struct Connection
{
    QString name;
    QString path; // a server log: its address without a password
    QString address; // a server log: its address as given (the key of the kept connections)
    QSqlDatabase db;
    // A log on a PostgreSQL server. Its tables carry a last, hidden identity
    // column that stands in for SQLite's rowid; unquoted names in the
    // program's statements are spelled as the catalogue spells them, since
    // the server folds them to lower case.
    bool server = false;
    QString password; // kept out of every message
    bool verbatim = false; // the layer's own catalogue queries are not respelled
    bool broken = false;   // the server was lost: never handed out again
    bool unanswered = false; // the server stopped answering: every statement fails at once
    QString schemaMark;    // the server's catalogue as this connection's caches know it (empty: not known)
    std::optional<QHash<QString, QString>> names; // case-folded name -> catalogue spelling
    QString rowidColumn() const { return server ? QStringLiteral("\"qvk_rowid\"") : QStringLiteral("rowid"); }
    bool open = false;
    bool readOnly = false;
    // A local file: its identity on the disk (device, inode) as the
    // connection opened it, and whether a commit found another file, or
    // none, at the connection's path since (the connection then refuses
    // every statement: its holder opens the file as it is now).
    std::optional<std::pair<dev_t, ino_t>> openedFile;
    bool fileReplaced = false;
    int busyTimeout = 0;
    // When the wait for the lock in hand began (waitForLock).
    std::chrono::steady_clock::time_point busySince;
    int transactionLevel = 0;
    // Statements run through this connection that may have changed the file
    // (every one but a read, and every rollback), and the file's data
    // version as this connection last read it: other connections' commits
    // change it, this connection's own never do.
    quint64 changes = 0;
    std::optional<qint64> seenDataVersion;
    // Inside a transaction that holds the write lock no other connection can
    // commit: the version read there holds until the transaction ends or a
    // statement fails (which may have ended it).
    bool versionHeld = false;
    // Reads the file's data version now (a local file only).
    qint64 dataVersion();
    QHash<QString, std::shared_ptr<const TableInfo>> tables; // case-folded name
    // The last table asked for, by the name as it was asked: a statement run
    // on every keystroke names its table without the name being folded.
    QString lastTableAsked;
    std::shared_ptr<const TableInfo> lastTable;
    // A server log's tables by the name as asked (case-folded): the
    // catalogue's spelling, or nothing for a table it lacks.
    QHash<QString, std::optional<QString>> tableNames;
    void forgetTables()
    {
        tables.clear();
        tableNames.clear();
        lastTableAsked.clear();
        lastTable.reset();
    }
    // Prepared statements by their text, with the number of "?" they take;
    // each is finished (reset) after use, so none holds a lock.
    struct Statement
    {
        QSqlQuery query;
        QString text;        // run as it is (server statements without parameters)
        bool direct = false; // not prepared: the server prepares no BEGIN, SET, CREATE ...
        qsizetype parameters = 0;
    };
    QHash<QString, std::shared_ptr<Statement>> statements;
    // A file's SQLite handle (nullptr for a server log) and the writes
    // prepared on it: Qt's binding copies and names every value, which was
    // the main cost of storing a long import. All are finalized before the
    // handle closes.
    sqlite3* lite = nullptr;
    // While checkpoints are deferred: the write-ahead log's length in pages
    // after the last commit, whether a commit since the log last reached the
    // disk is only written (not yet synced), and the thread that copies the
    // committed pages back into the file (made with the first big log).
    int walPages = 0;
    bool commitsDeferred = false;
    bool walUnsynced = false;
    std::shared_ptr<LiteCopier> copier;
    QHash<QString, std::shared_ptr<LiteStatement>> liteStatements;
    // The statement prepared for the text last run, found again without a
    // look-up while the next text is that same string (sameStatementText):
    // a long import hands each of its inserts the one text.
    QString lastLiteSql;
    std::shared_ptr<LiteStatement> lastLiteStatement;
    // The statements of the last few texts looked up, each with its text,
    // found again the same way.
    struct RecentStatement
    {
        QString sql;
        std::shared_ptr<LiteStatement> statement;
    };
    std::array<RecentStatement, 4> recentLiteStatements;
    size_t recentLiteNext = 0;
    void keepRecentLiteStatement(const QString& sql, const std::shared_ptr<LiteStatement>& statement)
    {
        recentLiteStatements[recentLiteNext] = {sql, statement};
        recentLiteNext = (recentLiteNext + 1) % recentLiteStatements.size();
    }
    // The UTF-8 bytes of the texts bound to the statement being run, kept
    // from one statement to the next so that a long run of writes (an
    // import's rows of forty texts) converts them without an allocation
    // each; in use while a statement runs, when a nested one binds its own.
    std::vector<char> boundText;
    bool boundTextInUse = false;
    // What a statement text does and the table it names, as Database::execute
    // read them from its words (the text alone decides them).
    struct Classified
    {
        SqlOperation op;
        QString object;
    };
    QHash<QString, Classified> classified;
    QString lastClassifiedSql; // the text last read, and what it was read as
    Classified lastClassified{};
    // The write statements the recordsets on this connection built, by the
    // table, the kind of write and the columns written in their order. A
    // save opens a recordset of its own each time, which would otherwise
    // build the same text again for every contact.
    struct WriteStatement
    {
        std::shared_ptr<const TableInfo> table; // held, so that its address names no other table
        int mode = 0;
        std::vector<int> columns; // positions in table->fields
        QString sql;
    };
    static constexpr size_t kWriteStatements = 32;
    std::vector<WriteStatement> writeStatements; // the latest last

    ~Connection();
    void close();
    void ensureOpen() const; // 3420 once closed
    // The catalogue entry of a table; 3078 when it is missing.
    std::shared_ptr<const TableInfo> table(const QString& name);
    std::optional<QString> canonicalTableName(const QString& name);
    void forgetSchema()
    {
        forgetTables();
        statements.clear();
        forgetLiteStatements();
        writeStatements.clear();
        names.reset();
        schemaMark.clear();
    }
    // After a change of the tables made through this connection: what it
    // and every other connection to its server log know of them is read
    // afresh (a renamed column leaves the catalogue's mark as it was).
    void schemaChanged();
    void forgetLiteStatements()
    {
        lastLiteStatement.reset();
        lastLiteSql.clear();
        recentLiteStatements = {};
        liteStatements.clear();
    }
    // A statement of the program as the server needs it.
    QString serverSql(const QString& sql);
};

// Whether the statement text is the very string last looked up (the same
// characters of one allocation, which neither can change while the other
// holds it), so that what was found for it stands without hashing or
// comparing its characters. A literal or a text over a caller's buffer is
// never taken for the last one.
inline bool sameStatementText(const QString& sql, const QString& last)
{
    return sql.isSharedWith(last) && sql.constData() == last.constData() && sql.size() == last.size();
}

// Rows of a query: each QVariantList holds the selected columns in order,
// Null as an invalid QVariant.
using Rows = std::vector<QVariantList>;

// Runs a statement with its parameters. A query's result is read and the
// statement finished before these return, so no read stays open on the file.
Rows selectRows(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                const QString& object = {}, QStringList* columnNames = nullptr,
                QStringList* columnTables = nullptr);
std::vector<qint64> selectIds(Connection& c, const QString& sql, const QVariantList& params,
                              SqlOperation op, const QString& object = {});
struct WriteResult
{
    int rowsAffected = 0;
    qint64 lastInsertId = 0;
};
// The name of the hidden identity column of a server table.
inline QString serverRowidName() { return QStringLiteral("qvk_rowid"); }

WriteResult runWrite(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                     const QString& object = {});
// A statement taking `wanted` parameters is handed `given`: 3061 ("too few
// parameters", with the number missing) or invalid argument when they differ.
void checkParameterCount(qsizetype wanted, qsizetype given);
// runWrite, selectRows (without column names) and selectIds on a file's
// own handle (c.lite set).
WriteResult runLiteWrite(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                         const QString& object);
// One flag a field of a record (non-zero: set), a byte each: a record's
// flags are set and read field by field on every write, which a packed
// vector of bits makes several steps each.
using FieldFlags = std::vector<char>;
// The same with the values of `values` whose flag in `taken` is set as the
// parameters, in their order (a record's fields written): `parameters` of
// them.
WriteResult runLiteWrite(Connection& c, const QString& sql, const QVariantList& values, const FieldFlags& taken,
                         qsizetype parameters, SqlOperation op, const QString& object);
// The same with parameters made ready before; the records changed.
int runLiteWrite(Connection& c, const QString& sql, const BoundValues& params, SqlOperation op,
                 const QString& object);
// The same with the values of several rows bound one row after the other.
int runLiteWrite(Connection& c, const QString& sql, std::span<const BoundValues* const> rows, SqlOperation op,
                 const QString& object);
// Whether the handle is inside a transaction (not in autocommit mode).
bool liteInTransaction(Connection& c);
// The first column of the first row of a query without parameters, as a
// whole number (a pragma's value): 0 when it returns no row.
qint64 liteNumber(Connection& c, const QString& sql);
Rows liteSelect(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                const QString& object);
void liteEachRow(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                 const std::function<void(const StoredRow&)>& row);
std::vector<qint64> liteIds(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                            const QString& object);
// Database::deferCheckpoints on a file's own handle.
void liteDeferCheckpoints(Connection& c, bool defer);
// Brings every commit of a deferral to the disk before its handle closes:
// the copying thread stopped, the write-ahead log synced.
void liteEndDeferralAtClose(Connection& c);
// Waits for the copying threads of ended deferrals on the files chosen
// (every file without a choice) to end their last round, so that nothing
// copies into those files any more.
void liteAwaitCopiers(const std::function<bool(const QString& path)>& which = {});
// Sets up the SQLite library before its first connection opens (once per
// process; a library already started is left as it is).
void liteConfigureLibrary();
// An SQLite failure (result code and the library's message) as the
// program's error, naming the file or the object as the failure is about.
RuntimeError fromSqlite(const Connection& c, int code, const QString& message, SqlOperation op,
                        const QString& object, const QString& sql);

// A round trip to a server log (DatabaseServerWatch.cpp): while the watch
// lives, the connection's socket is shut once the busy timeout and the
// answer timeout have passed, so that a server that stops answering ends the
// wait with an error. settle() ends the watch and tells whether the server
// failed to answer (the connection is then broken and unanswered). Nothing
// for a file.
class AnswerWatch
{
public:
    explicit AnswerWatch(Connection& c);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;
    bool settle();

private:
    Connection& c_;
    quint64 generation_ = 0;
    bool armed_ = false;
};

// The error of a server that does not answer (3043, with its address).
RuntimeError notAnswering(const Connection& c);

// Runs f as one watched round trip: its failure after the server stopped
// answering is thrown as notAnswering, and a connection that stopped
// answering earlier fails at once.
template <class F> auto watched(Connection& c, F&& f) -> decltype(f())
{
    if (c.unanswered)
        throw notAnswering(c);
    AnswerWatch watch(c);
    try {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            watch.settle();
        } else {
            auto result = f();
            watch.settle();
            return result;
        }
    } catch (const RuntimeError&) {
        c.versionHeld = false;
        if (watch.settle())
            throw notAnswering(c);
        throw;
    }
}

// Starts a transaction (the outer one takes the write lock) or a savepoint.
void beginTransaction(Connection& c, SqlOperation op);

// The current layouts of tables (Database::addCurrentLayout): adds to the
// tables of the connection's database the fields they lack
// (DatabaseLayout.cpp). Nothing for a read-only connection.
// True when it changed a table.
bool bringLayoutsUpToDate(Connection& c);
// How many times the layouts have changed.
quint64 layoutsGeneration();

// The program's own SQL functions on a file's connection
// (DatabaseFunctions.cpp): val(text), the leading number of a text as
// conv::Val reads it (Null stays Null). Also keeps the file's handle in c.lite.
void registerFunctions(Connection& c);
// The handle leaves the step count (countSqliteSteps) before it is closed.
void forgetStepsOf(Connection& c);
// A local file's wait for a lock another connection holds: tried again every
// millisecond until the connection's busy timeout has passed. SQLite's own
// wait sleeps ever longer between its tries, up to a tenth of a second, and
// so seldom sees a lock that another process frees only for a moment
// between two of its transactions (a long import's groups); this one does.
void installLockWait(Connection& c);

// Logs on a PostgreSQL server (DatabaseServer.cpp).
// Connects c to the server log at the address; with options.create a
// missing database is made first.
void openServer(Connection& c, const QString& address, const OpenOptions& options);
std::optional<QString> serverTableName(Connection& c, const QString& name);
std::shared_ptr<TableInfo> serverTable(Connection& c, const QString& canonical);
QStringList serverTableNames(Connection& c);
// The statements that make a table on the server.
QStringList serverCreateTable(const TableDef& table);
// Starts a transaction that holds the log's write lock, as BEGIN IMMEDIATE
// does on a file: one writer at a time, the others wait up to the busy timeout.
void serverBegin(Connection& c, SqlOperation op);
void serverSetLockTimeout(Connection& c, int milliseconds);
// A connection to a server log is kept open for the next Database on the
// same log (in the same thread): connecting costs more than a save.
// takeServer hands out a kept connection that still answers (with its
// cached schema forgotten when the log's tables changed meanwhile), or
// nullptr; keepServer keeps c when nothing else uses it and no transaction
// is open, and in any case leaves c empty.
std::shared_ptr<Connection> takeServer(const QString& address, const OpenOptions& options);
// A server connection's catalogue made ready as it is opened or taken
// again: what another connection to the same log read of it at the same
// catalogue mark, else read afresh (older tables brought up to date).
void settleServerCatalogue(Connection& c);
// What a connection has read of its log's catalogue, for the next ones.
void shareServerCatalogue(Connection& c);
void forgetServerCatalogue(const QString& address);
void forgetServerCatalogues();
void keepServer(std::shared_ptr<Connection>& c, const QString& address);
// Closes every kept server connection.
void dropKeptServers();

} // namespace platform::detail
