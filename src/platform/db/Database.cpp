#include "platform/CurrentFolder.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseFileSystem.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/FileWrites.h"
#include "platform/db/PostgresAddress.h"
#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSysInfo>
#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace platform {

namespace detail {

namespace {

// An SQLite failure reported by Qt, as the program's error.
RuntimeError fromQt(const Connection& c, const QSqlError& e, SqlOperation op, const QString& object,
                    const QString& sql)
{
    if (c.server) {
        const QString message = pg::withoutPassword(e.databaseText().isEmpty() ? e.text() : e.databaseText(), c.password);
        return serverError(e.nativeErrorCode(), message, op, object, pg::withoutPassword(sql, c.password));
    }
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    if (!ok)
        return databaseError(dberr::Reserved, e.text());
    return fromSqlite(c, code, e.databaseText(), op, object, sql);
}

} // namespace

void checkParameterCount(qsizetype wanted, qsizetype given)
{
    if (wanted > given)
        throw databaseError(dberr::TooFewParameters, QString::number(wanted - given));
    if (wanted < given)
        throw databaseError(dberr::InvalidArgument);
}

RuntimeError fromSqlite(const Connection& c, int code, const QString& message, SqlOperation op,
                        const QString& object, const QString& sql)
{
    // The commit was turned back: the file is no longer at the connection's path.
    if (c.fileReplaced)
        return databaseError(dberr::ObjectInvalid, c.path);
    const int primary = code & 0xff;
    // Failures of the file itself name the file; the others name the table.
    const bool aboutFile = op == SqlOperation::Open || op == SqlOperation::OpenExclusive || op == SqlOperation::Read
                           || primary == 14 /*CANTOPEN*/
                           || primary == 26 /*NOTADB*/ || primary == 11 /*CORRUPT*/ || primary == 3 /*PERM*/
                           || primary == 23 /*AUTH*/;
    return sqliteError(code, message, op, aboutFile ? c.path : object, sql);
}

namespace {

// Runs a statement, prepared once per connection, with its parameters bound.
// The caller reads the result and finishes the query.
std::shared_ptr<Connection::Statement> execute(Connection& c, const QString& sql, const QVariantList& params,
                                               SqlOperation op, const QString& object)
{
    c.ensureOpen();
    if (op != SqlOperation::Read)
        ++c.changes;
    std::shared_ptr<Connection::Statement> st = c.statements.value(sql);
    if (!st) {
        st = std::make_shared<Connection::Statement>();
        for (const SqlToken& t : tokenize(sql))
            if (t.kind == SqlToken::Parameter)
                ++st->parameters;
        st->query = QSqlQuery(c.db);
        st->query.setForwardOnly(true);
        st->text = c.server && !c.verbatim ? c.serverSql(sql) : sql;
        st->direct = c.server && st->parameters == 0;
        if (!st->direct && !st->query.prepare(st->text))
            throw fromQt(c, st->query.lastError(), op, object, sql);
        if (c.statements.size() >= 200)
            c.statements.clear();
        c.statements.insert(sql, st);
    }
    checkParameterCount(st->parameters, params.size());
    QSqlQuery& q = st->query;
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(int(i), toStorage(params[i]));
    if (!(st->direct ? q.exec(st->text) : q.exec())) {
        const QSqlError error = q.lastError();
        q.finish();
        // A statement the server prepared stays good after a failed run; it
        // could not even be released while the failure spoils the transaction.
        if (!c.server)
            c.statements.remove(sql);
        RuntimeError e = fromQt(c, error, op, object, sql);
        if (c.server && isConnectionError(e.number()))
            c.broken = true;
        throw e;
    }
    return st;
}

int gDefaultBusyTimeout = 1000;

// The kept read-only connection (Database::keptReader) and what it was
// opened on: the file's absolute path and identity, or the server address.
struct KeptReader
{
    Database db;
    QString key;
    bool server = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 schemaVersion = -1;
    // The data version the schema version was last read at: every commit by
    // another connection changes it, a change of the tables too, so while it
    // stands the tables stand.
    qint64 dataVersion = -1;
    // The last spelling asked for and the file it named by its own case:
    // while the same spelling leads to the kept file, it names that file
    // again without the folder being searched.
    QString askedPath;
    QString askedFile;
    QByteArray askedName; // askedPath as the file system is asked for it
    // The spelling, last found to lead to the kept file, is its canonical
    // path (made absolute from the current folder for a relative one): it
    // leads there again while the watch of the file marks its path as it
    // marked it then and, for a relative one, the current folder stands.
    NameLead askedLead;
    // The kernel's reports of writes into the file since the data version
    // was last read, and the stamp of what was read since then.
    FileWrites writes;
    quint64 stamp = 0;
};

// Every stamp handed out is new: a stamp names one stretch of one
// connection with nothing written to its file.
quint64 newKeptReaderStamp()
{
    static quint64 last = 0;
    return ++last;
}

KeptReader& keptReaderState()
{
    // Never destroyed: the process ends without running destructors.
    static auto* k = new KeptReader;
    return *k;
}

std::atomic<int> gConnectionCount{0};

// Every connection this program opened on a file, so that work that is to
// replace or remove the file can let go of all of them first.
std::vector<std::weak_ptr<Connection>>& fileConnections()
{
    // Never destroyed: the process ends without running destructors.
    static auto* all = new std::vector<std::weak_ptr<Connection>>;
    return *all;
}

// The files this program opened for writing, by path: their write-ahead
// logs are folded back into them when the program ends.
QStringList& writtenFiles()
{
    // Never destroyed: the process ends without running destructors.
    static auto* all = new QStringList;
    return *all;
}

// The files this program only read, by path: the end folds back the
// write-ahead log of one only where a run that ended without closing it
// left changes there. A read-only connection's own write-ahead log is empty
// and the file itself is left as it is (its readers, this program's next
// run among them, see no write).
QStringList& readFiles()
{
    static auto* all = new QStringList;
    return *all;
}

// A file's identity on the disk; none for a missing file.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// Before each commit of a file's connection: the file at the connection's
// path is still the one it opened. A connection whose file was replaced
// (another file put in its place) or removed would write its pages through
// the write-ahead log and index it shares by name with the file there now,
// where they overwrite that file's pages; its commit is turned into a
// rollback instead, and the connection refuses every statement from then
// on (3420), so that its holder opens the file as it is.
int liteCommitCheck(void* connection)
{
    auto& c = *static_cast<Connection*>(connection);
    if (!c.openedFile || fileIdentity(c.path) == c.openedFile)
        return 0;
    c.fileReplaced = true;
    return 1;
}

// Whether the connection is open on the file: the same path, or the same
// file reached by another spelling of its path.
bool openOn(const Connection& c, const QString& file, const std::optional<std::pair<dev_t, ino_t>>& identity)
{
    if (!c.open || c.server)
        return false;
    if (c.path == file)
        return true;
    return identity && fileIdentity(c.path) == identity;
}

// An existing file, found by a case-blind match of its name when the exact
// name is missing; else the path as given, made absolute.
QString resolveExisting(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return fi.absoluteFilePath();
    const QDir dir = fi.absoluteDir();
    if (dir.exists()) {
        const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& e : entries)
            if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
                return dir.absoluteFilePath(e);
    }
    return fi.absoluteFilePath();
}

} // namespace

// --- queries ----------------------------------------------------------------

Rows selectRows(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                const QString& object, QStringList* columnNames, QStringList* columnTables)
{
    if (c.lite && !c.server && !columnNames && !columnTables)
        return liteSelect(c, sql, params, op, object);
    return watched(c, [&] {
        const auto st = execute(c, sql, params, op, object);
        QSqlQuery& q = st->query;
        const QSqlRecord record = q.record(); // shared with the query, not copied
        const int columns = record.count();
        if (columnNames || columnTables)
            for (int i = 0; i < columns; ++i) {
                if (columnNames)
                    columnNames->append(record.fieldName(i));
                if (columnTables)
                    columnTables->append(record.field(i).tableName());
            }
        Rows rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i) {
                QVariant v = q.value(i);
                row.append(isNullValue(v) ? QVariant() : v);
            }
            rows.push_back(std::move(row));
        }
        const QSqlError error = q.lastError();
        q.finish();
        if (error.type() != QSqlError::NoError)
            throw fromQt(c, error, op, object, sql);
        return rows;
    });
}

std::vector<qint64> selectIds(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                              const QString& object)
{
    if (c.lite && !c.server)
        return liteIds(c, sql, params, op, object);
    return watched(c, [&] {
        const auto st = execute(c, sql, params, op, object);
        QSqlQuery& q = st->query;
        std::vector<qint64> ids;
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
        const QSqlError error = q.lastError();
        q.finish();
        if (error.type() != QSqlError::NoError)
            throw fromQt(c, error, op, object, sql);
        return ids;
    });
}

WriteResult runWrite(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                     const QString& object)
{
    if (c.lite && !c.server)
        return runLiteWrite(c, sql, params, op, object);
    return watched(c, [&] {
        const auto st = execute(c, sql, params, op, object);
        QSqlQuery& q = st->query;
        WriteResult r;
        r.rowsAffected = q.numRowsAffected();
        // The server's driver asks with another statement, which would fail
        // (and spoil an open transaction) after anything but an insert into a
        // table with a sequence; server inserts take the identity with
        // RETURNING.
        if (!c.server)
            r.lastInsertId = q.lastInsertId().toLongLong();
        q.finish();
        return r;
    });
}

// --- connection -------------------------------------------------------------

Connection::~Connection() { close(); }

void Connection::close()
{
    // Commits written without waiting for the disk reach it before the
    // handle goes.
    liteEndDeferralAtClose(*this);
    statements.clear();
    forgetLiteStatements();
    // A connection whose file is no longer at its path (another file was
    // put in its place, or it was removed) shares the write-ahead log and
    // its index of the file there now by their names: closing as the last
    // connection of its own file, it would copy that log's pages into its
    // file and then remove the log and the index under the connections of
    // the file there now. It closes without either.
    if (lite && !server && (fileReplaced || (openedFile && fileIdentity(path) != openedFile)))
        sqlite3_db_config(lite, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    detail::forgetStepsOf(*this);
    if (db.isValid()) {
        if (open && transactionLevel > 0 && !unanswered) {
            AnswerWatch watch(*this);
            QSqlQuery q(db);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    lite = nullptr;
    open = false;
    transactionLevel = 0;
    forgetTables();
    writeStatements.clear();
}

void Connection::ensureOpen() const
{
    if (!open || fileReplaced)
        throw databaseError(dberr::ObjectInvalid);
}

std::optional<QString> Connection::canonicalTableName(const QString& tableName)
{
    if (server) {
        const QString key = tableName.toCaseFolded();
        if (const auto it = tableNames.constFind(key); it != tableNames.constEnd())
            return *it;
        const std::optional<QString> name = serverTableName(*this, tableName);
        tableNames.insert(key, name);
        shareServerCatalogue(*this);
        return name;
    }
    const Rows rows = selectRows(
        *this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {tableName}, SqlOperation::Read);
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(0).toString();
}

namespace {

// The affinity SQLite gives a column of the declared type, by its own rules
// in their order.
TableInfo::Affinity affinityOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return TableInfo::Affinity::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return TableInfo::Affinity::Text;
    if (t.contains(QLatin1String("BLOB")) || t.trimmed().isEmpty())
        return TableInfo::Affinity::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return TableInfo::Affinity::Real;
    return TableInfo::Affinity::Numeric;
}

// A record stored without the field reads back with the field's default
// value as the catalogue's text gives it: no default or Null; a quoted text
// that the column keeps as text; a number or truth value that a column of
// numeric affinity keeps as a number, in a field of a number type. Not an
// expression, which the file works out when the record is stored.
bool defaultKnown(const FieldInfo& f, TableInfo::Affinity affinity, const QString& text, const QVariant& literal)
{
    using Affinity = TableInfo::Affinity;
    if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return true;
    if (!literal.isValid())
        return false;
    if (literal.typeId() == QMetaType::QString) {
        if (affinity == Affinity::Text)
            return true;
        // A text with a character that no number has stays text in any column.
        for (const QChar c : literal.toString())
            if (!c.isLetterOrNumber() && c != u'+' && c != u'-' && c != u'.' && !c.isSpace())
                return true;
        return false;
    }
    const bool number = f.type == FieldType::Boolean || f.type == FieldType::Integer || f.type == FieldType::Long
                        || f.type == FieldType::Single || f.type == FieldType::Double;
    return number && (affinity == Affinity::Integer || affinity == Affinity::Real || affinity == Affinity::Numeric);
}

} // namespace

std::shared_ptr<const TableInfo> Connection::table(const QString& tableName)
{
    if (lastTable && lastTableAsked == tableName)
        return lastTable;
    const QString key = tableName.toCaseFolded();
    if (auto it = tables.constFind(key); it != tables.constEnd()) {
        lastTableAsked = tableName;
        lastTable = *it;
        return *it;
    }
    const auto canonical = canonicalTableName(tableName);
    if (!canonical)
        throw databaseError(dberr::TableNotFound, tableName);
    if (server) {
        auto info = serverTable(*this, *canonical);
        tables.insert(key, info);
        shareServerCatalogue(*this);
        return info;
    }
    auto info = std::make_shared<TableInfo>();
    info->name = *canonical;
    const Rows columns = selectRows(
        *this,
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"),
        {info->name}, SqlOperation::Read);
    QList<std::pair<int, QString>> keyParts;
    for (const QVariantList& col : columns)
        if (col.value(4).toInt() > 0)
            keyParts.append({col.value(4).toInt(), col.value(0).toString()});
    std::sort(keyParts.begin(), keyParts.end());
    for (const auto& part : keyParts)
        info->primaryKey.append(part.second);
    for (const QVariantList& col : columns) {
        FieldInfo f;
        f.name = col.value(0).toString();
        const QString declared = col.value(1).toString();
        f.type = typeFromDeclared(declared, &f.size);
        // Only "INTEGER PRIMARY KEY" stands for the record number itself.
        if (keyParts.size() == 1 && col.value(4).toInt() == 1
            && declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            f.type = FieldType::Counter;
        f.required = col.value(2).toInt() != 0;
        const QString defaultText = col.value(3).toString().trimmed();
        const QVariant literal = parseDefault(defaultText);
        f.defaultValue = fromStorage(f, literal);
        const TableInfo::Affinity affinity = affinityOf(declared);
        info->affinity.push_back(affinity);
        info->knownDefault.push_back(defaultKnown(f, affinity, defaultText, literal));
        info->byName.insert(f.name.toCaseFolded(), int(info->fields.size()));
        info->fields.append(f);
        info->defaults.append(f.defaultValue);
    }
    const Rows indexes = selectRows(*this, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?)"),
                                    {info->name}, SqlOperation::Read);
    for (const QVariantList& idx : indexes) {
        IndexInfo index;
        index.name = idx.value(0).toString();
        index.unique = idx.value(1).toInt() != 0;
        const Rows parts = selectRows(
            *this, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index.name},
            SqlOperation::Read);
        for (const QVariantList& part : parts)
            index.columns.append(part.value(0).toString());
        info->indexes.append(index);
    }
    tables.insert(key, info);
    return info;
}

} // namespace detail

using detail::Connection;
using detail::runWrite;
using detail::selectRows;

// --- Database ---------------------------------------------------------------

Database::Database() = default;
Database::~Database()
{
    if (conn_ && conn_->server)
        detail::keepServer(conn_, conn_->address);
}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        if (conn_ && conn_->server)
            detail::keepServer(conn_, conn_->address);
        conn_ = std::move(other.conn_);
    }
    return *this;
}

namespace {
quint64& keptReaderOpened()
{
    static quint64 opened = 0;
    return opened;
}
} // namespace

Database& Database::keptReader(const QString& path)
{
    bool unused = false;
    return keptReader(path, unused, KeptRead::Plain);
}

Database& Database::keptReader(const QString& path, bool& readBegun)
{
    return keptReader(path, readBegun, KeptRead::Begun);
}

Database& Database::keptReaderUnlessUnwritten(const QString& path, bool& readBegun)
{
    return keptReader(path, readBegun, KeptRead::BegunWhenWritten);
}

quint64 Database::keptReaderStamp() { return detail::keptReaderState().stamp; }

Database& Database::keptReader(const QString& path, bool& readBegun, KeptRead read)
{
    readBegun = false;
    try {
        return openKeptReader(path, readBegun, read);
    } catch (...) {
        // A read begun on a connection that then failed is ended here.
        Database& kept = detail::keptReaderState().db;
        if (readBegun && kept.isOpen() && kept.transactionLevel() > 0) {
            try {
                kept.Rollback();
            } catch (...) {
            }
        }
        readBegun = false;
        throw;
    }
}

Database& Database::openKeptReader(const QString& path, bool& readBegun, KeptRead read)
{
    auto begin = [&](Database& db) {
        if (read != KeptRead::Plain && !db.isServer() && db.transactionLevel() == 0) {
            db.BeginTrans();
            readBegun = true;
        }
    };
    detail::KeptReader& k = detail::keptReaderState();
    const bool server = pg::isServerAddress(path);
    struct stat now = {};
    QString key;
    bool found = server;
    bool looked = false; // the write reports taken in already
    if (server) {
        key = path;
    } else {
        // The spelling names the kept file while it leads to that file from
        // where the program stands now (a relative one is looked up from
        // the current folder, as the open would): asked again on every
        // keystroke, it is taken to the file without the folder being
        // searched or the current folder read; and while the watch of the
        // kept file reported nothing that could have led the name to another
        // file, without the name being looked up at all.
        const bool asked = !k.askedFile.isEmpty() && k.askedPath == path && k.db.isOpen();
        quint64 mark = 0;
        quint64 folderChanges = 0;
        if (asked) {
            folderChanges = currentFolderChanges();
            mark = k.writes.nameMark();
            looked = true;
        }
        if (asked && k.askedLead.stands(mark, folderChanges)) {
            key = k.key;
            found = true;
            now.st_dev = k.device;
            now.st_ino = k.inode;
        } else if (asked && ::stat(k.askedName.constData(), &now) == 0 && now.st_dev == k.device
                   && now.st_ino == k.inode) {
            key = k.key;
            found = true;
            k.askedLead.found(path, k.key, mark, folderChanges);
        } else {
            key = detail::resolveExisting(path);
            found = ::stat(QFile::encodeName(key).constData(), &now) == 0;
            // Only a file found under the spelling's own case: a case-blind
            // match gives way to a file of the exact name made later.
            const bool exact = found && key == QFileInfo(path).absoluteFilePath();
            k.askedPath = exact ? path : QString();
            k.askedFile = exact ? key : QString();
            k.askedName = exact ? QFile::encodeName(path) : QByteArray();
            k.askedLead.forget();
        }
    }
    bool same = k.db.isOpen() && !k.db.conn_->broken && k.key == key && k.server == server;
    if (same && !server)
        same = found && now.st_dev == k.device && now.st_ino == k.inode;
    // The number SQLite raises at every change of a file's tables.
    auto schemaVersion = [](Connection& c) {
        if (c.lite)
            return detail::liteNumber(c, QStringLiteral("PRAGMA schema_version"));
        return selectRows(c, QStringLiteral("PRAGMA schema_version"), {}, SqlOperation::Read).front().value(0).toLongLong();
    };
    // The data version, read first in the read just begun: it then holds
    // for the rest of that read.
    auto dataVersion = [&](Connection& c) {
        const qint64 version = c.dataVersion();
        if (readBegun)
            c.versionHeld = true;
        return version;
    };
    if (same && !server) {
        // Nothing written since the data version was read: the version, the
        // tables and what was read since stand.
        const bool written = looked ? k.writes.seenWritten() : k.writes.written();
        if (!written && read != KeptRead::Begun)
            return k.db;
        begin(k.db);
        // Another connection may have changed the tables (an older log
        // brought up to date): the cached catalogue is read afresh.
        const qint64 data = dataVersion(*k.db.conn_);
        if (data != k.dataVersion) {
            const qint64 version = schemaVersion(*k.db.conn_);
            if (version != k.schemaVersion) {
                k.db.conn_->forgetSchema();
                k.schemaVersion = version;
            }
            k.dataVersion = data;
        }
        // The version just read covers every report taken in before it.
        if (written) {
            k.writes.settle();
            k.stamp = detail::newKeptReaderStamp();
        }
    }
    if (same) {
        if (server)
            k.stamp = detail::newKeptReaderStamp();
        return k.db;
    }
    releaseKeptReader();
    Database db(path, OpenOptions{.readOnly = true});
    if (!server) {
        if (::stat(QFile::encodeName(db.path()).constData(), &now) != 0)
            throw databaseError(dberr::FileNotFound, db.path());
        k.device = now.st_dev;
        k.inode = now.st_ino;
        // Watched from before its version is read: a write after the read
        // is reported.
        k.writes.watch(QFileInfo(db.path()).canonicalFilePath());
        FileWrites::collect();
        begin(db);
        k.dataVersion = dataVersion(*db.conn_);
        k.schemaVersion = schemaVersion(*db.conn_);
        k.writes.settle();
    }
    k.db = std::move(db);
    k.key = key;
    k.server = server;
    k.stamp = detail::newKeptReaderStamp();
    ++keptReaderOpened();
    return k.db;
}

quint64 Database::keptReaderOpenings() { return keptReaderOpened(); }

void Database::forgetServerCatalogues() { detail::forgetServerCatalogues(); }

void Database::releaseKeptReader()
{
    detail::KeptReader& k = detail::keptReaderState();
    k.db.close();
    k.db = Database();
    k.key.clear();
    k.writes.stop();
    k.stamp = detail::newKeptReaderStamp();
}

Database::Database(const QString& path, const OpenOptions& options)
{
    if (pg::isServerAddress(path)) {
        if (auto kept = detail::takeServer(path, options)) {
            conn_ = std::move(kept);
            return;
        }
        auto c = std::make_shared<Connection>();
        c->address = path;
        c->name = QStringLiteral("qvkdb-%1").arg(++detail::gConnectionCount);
        c->busyTimeout = detail::gDefaultBusyTimeout;
        detail::openServer(*c, path, options);
        detail::settleServerCatalogue(*c);
        conn_ = std::move(c);
        return;
    }
    const QString file = detail::resolveExisting(path);
    const QFileInfo fi(file);
    if (!fi.exists()) {
        if (!options.create || !fi.absoluteDir().exists())
            throw databaseError(dberr::FileNotFound, file);
    } else if (!fi.isFile()) {
        throw databaseError(dberr::CannotOpenFile, file);
    }
    refuseNetworkFileSystem(file);
    // This program's own kept reader never keeps the file from an exclusive open.
    if (options.exclusive && detail::keptReaderState().key == file)
        releaseKeptReader();

    auto c = std::make_shared<Connection>();
    c->name = QStringLiteral("qvkdb-%1").arg(++detail::gConnectionCount);
    c->path = file;
    c->readOnly = options.readOnly || options.damaged;
    c->busyTimeout = detail::gDefaultBusyTimeout;
    detail::liteConfigureLibrary();
    c->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name);
    c->db.setDatabaseName(file);
    QStringList connectOptions{QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(c->busyTimeout)};
    if (c->readOnly)
        connectOptions << QStringLiteral("QSQLITE_OPEN_READONLY");
    c->db.setConnectOptions(connectOptions.join(u';'));
    if (!c->db.open())
        throw detail::fromQt(*c, c->db.lastError(), SqlOperation::Open, file, {});
    c->open = true;
    detail::registerFunctions(*c);
    detail::installLockWait(*c);
    if (c->lite) {
        c->openedFile = detail::fileIdentity(file);
        sqlite3_commit_hook(c->lite, detail::liteCommitCheck, c.get());
    }

    // From here a failure closes the connection as c goes out of scope. An
    // exclusive open that meets another user is refused as "file in use";
    // any other open that meets a lock is a lock conflict, which callers retry.
    const SqlOperation op = options.exclusive ? SqlOperation::OpenExclusive : SqlOperation::Open;
    // SQLite refuses a file shorter than its header says unless the schema
    // may be written; on a read-only connection that only lets the pages
    // that are there be read.
    if (options.damaged) {
        selectRows(*c, QStringLiteral("PRAGMA writable_schema = ON"), {}, op);
        // Cells that overrun their page are reported as damage, not read.
        selectRows(*c, QStringLiteral("PRAGMA cell_size_check = ON"), {}, op);
    }
    if (options.exclusive)
        selectRows(*c, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), {}, op);
    if (!c->readOnly)
        selectRows(*c, QStringLiteral("PRAGMA journal_mode = WAL"), {}, op);
    // Every commit reaches the disk before it returns, whatever default the
    // SQLite library was built with: a stored contact is never lost.
    selectRows(*c, QStringLiteral("PRAGMA synchronous = FULL"), {}, op);
    // A big log's indexes outgrow SQLite's 2 MiB page cache in a long
    // transaction (an import, a rescore): pages spill and are read again.
    // The cache grows only as far as a connection uses it.
    selectRows(*c, QStringLiteral("PRAGMA cache_size = -32768"), {}, op);
    if (options.exclusive) {
        // In exclusive mode the lock taken here is held until the file is closed.
        runWrite(*c, QStringLiteral("BEGIN EXCLUSIVE"), {}, op);
        runWrite(*c, QStringLiteral("COMMIT"), {}, op);
    }
    selectRows(*c, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, op);
    if (!options.keepLayout)
        detail::bringLayoutsUpToDate(*c);
    auto& all = detail::fileConnections();
    std::erase_if(all, [](const std::weak_ptr<Connection>& w) { return w.expired(); });
    all.push_back(c);
    if (!options.damaged) {
        QStringList& files = c->readOnly ? detail::readFiles() : detail::writtenFiles();
        if (!files.contains(file))
            files << file;
    }
    conn_ = std::move(c);
}

namespace {

std::vector<Database::OtherThreadGuard*>& otherThreadGuards()
{
    static std::vector<Database::OtherThreadGuard*> all;
    return all;
}

} // namespace

Database::OtherThreadGuard::OtherThreadGuard(std::function<void()> holdStill) : holdStill_(std::move(holdStill))
{
    otherThreadGuards().push_back(this);
}

Database::OtherThreadGuard::~OtherThreadGuard() { std::erase(otherThreadGuards(), this); }

void Database::holdOtherThreadsStill()
{
    const std::vector<OtherThreadGuard*> guards = otherThreadGuards();
    for (OtherThreadGuard* g : guards)
        g->holdStill();
}

int Database::closeConnectionsTo(const QString& path)
{
    if (pg::isServerAddress(path))
        return 0;
    holdOtherThreadsStill();
    const QString file = detail::resolveExisting(path);
    const auto identity = detail::fileIdentity(file);
    detail::KeptReader& kept = detail::keptReaderState();
    if (kept.db.conn_ && detail::openOn(*kept.db.conn_, file, identity))
        releaseKeptReader();
    int closed = 0;
    for (const std::weak_ptr<Connection>& w : detail::fileConnections())
        if (const std::shared_ptr<Connection> c = w.lock(); c && detail::openOn(*c, file, identity)) {
            c->close();
            ++closed;
        }
    // The copying back after a deferral that ended (here or before) is over.
    awaitCopyingBack(file);
    return closed;
}

void Database::putInPlace(const QString& from, const QString& to)
{
    closeConnectionsTo(from);
    closeConnectionsTo(to);
    const auto companions = [](const QString& file) {
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
    };
    companions(to);
    QString error;
    if (!replaceFile(from, to, &error))
        throw RuntimeError(err::PermissionDenied, error);
    companions(from);
}

void Database::awaitCopyingBack(const QString& path)
{
    if (pg::isServerAddress(path))
        return;
    const QString file = detail::resolveExisting(path);
    const auto identity = detail::fileIdentity(file);
    detail::liteAwaitCopiers(
        [&](const QString& p) { return p == file || (identity && detail::fileIdentity(p) == identity); });
}

bool Database::holdsOpen(const QString& path)
{
    if (pg::isServerAddress(path))
        return false;
    const QString file = detail::resolveExisting(path);
    const auto identity = detail::fileIdentity(file);
    for (const std::weak_ptr<Connection>& w : detail::fileConnections())
        if (const std::shared_ptr<Connection> c = w.lock(); c && detail::openOn(*c, file, identity))
            return true;
    return false;
}

void Database::closeAllConnections()
{
    holdOtherThreadsStill();
    releaseKeptReader();
    detail::dropKeptServers();
    for (const std::weak_ptr<Connection>& w : detail::fileConnections())
        if (const std::shared_ptr<Connection> c = w.lock())
            c->close();
    detail::fileConnections().clear();
    detail::liteAwaitCopiers();
    // A read-only connection that closed last left the write-ahead log in
    // place, and so did a run of the program that was killed; one writing
    // connection of its own, with nothing else open, folds it back as it
    // closes.
    QStringList files = detail::writtenFiles();
    for (const QString& file : std::as_const(detail::readFiles()))
        if (!files.contains(file) && QFileInfo(file + QStringLiteral("-wal")).size() > 0)
            files << file;
    for (const QString& file : std::as_const(files)) {
        if (!QFileInfo::exists(file + QStringLiteral("-wal")))
            continue;
        try {
            Database fold(file);
            fold.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            fold.close();
        } catch (const RuntimeError&) {
            // The file keeps its write-ahead log, which the next open reads.
        }
    }
    detail::writtenFiles().clear();
    detail::readFiles().clear();
}

bool Database::isOpen() const { return conn_ && conn_->open; }

QString Database::path() const { return conn_ ? conn_->path : QString(); }

void Database::close()
{
    if (conn_ && conn_->server && conn_.use_count() == 1 && conn_->transactionLevel == 0) {
        detail::keepServer(conn_, conn_->address);
        return;
    }
    if (conn_)
        conn_->close();
    conn_.reset();
}

QString Database::connectionName() const { return conn_ ? conn_->name : QString(); }

QSqlDatabase Database::connection() const { return conn_ ? conn_->db : QSqlDatabase(); }

static Connection& opened(const std::shared_ptr<Connection>& c)
{
    if (!c)
        throw databaseError(dberr::ObjectInvalid);
    c->ensureOpen();
    return *c;
}

void Database::setBusyTimeout(int milliseconds)
{
    Connection& c = opened(conn_);
    const int ms = std::max(0, milliseconds);
    if (c.server) {
        detail::serverSetLockTimeout(c, ms);
        c.busyTimeout = ms;
        return;
    }
    c.busyTimeout = ms;
    // The connection's own wait for a lock reads the time it may wait.
    if (c.lite)
        return;
    // A whole number from this program, not outside input: PRAGMA takes no parameters.
    selectRows(c, QStringLiteral("PRAGMA busy_timeout = %1").arg(ms), {}, SqlOperation::Read);
}

int Database::busyTimeout() const { return conn_ ? conn_->busyTimeout : 0; }

void Database::setDefaultBusyTimeout(int milliseconds) { detail::gDefaultBusyTimeout = std::max(0, milliseconds); }

int Database::defaultBusyTimeout() { return detail::gDefaultBusyTimeout; }

namespace {

// What a statement's text does and to which object, read once per text: a
// statement run again and again (a pass over many records) is read once.
const Connection::Classified& classified(Connection& c, const QString& sql)
{
    if (!detail::sameStatementText(sql, c.lastClassifiedSql)) {
        auto known = c.classified.constFind(sql);
        if (known == c.classified.constEnd()) {
            const auto tokens = detail::tokenize(sql);
            SqlOperation kind = SqlOperation::Write;
            if (!tokens.empty()) {
                const auto& first = tokens.front();
                if (first.isWord("SELECT") || first.isWord("WITH") || first.isWord("PRAGMA") || first.isWord("EXPLAIN"))
                    kind = SqlOperation::Read;
                else if (first.isWord("CREATE") || first.isWord("DROP") || first.isWord("ALTER") || first.isWord("REINDEX"))
                    kind = SqlOperation::Schema;
                else if (first.isWord("COMMIT") || first.isWord("END"))
                    kind = SqlOperation::Commit;
            }
            QString name;
            for (size_t i = 0; i + 1 < tokens.size() && name.isEmpty(); ++i)
                if (tokens[i].isWord("INTO") || tokens[i].isWord("UPDATE") || tokens[i].isWord("FROM")
                    || tokens[i].isWord("TABLE"))
                    name = detail::tokenName(tokens[i + 1]);
            if (c.classified.size() >= 200)
                c.classified.clear();
            known = c.classified.insert(sql, {kind, name});
        }
        c.lastClassifiedSql = sql;
        c.lastClassified = *known;
    }
    return c.lastClassified;
}

} // namespace

int Database::execute(const QString& sql, const QVariantList& params)
{
    Connection& c = opened(conn_);
    const SqlOperation op = classified(c, sql).op;
    const QString object = c.lastClassified.object;
    if (op == SqlOperation::Read) {
        selectRows(c, sql, params, op, object);
        return 0;
    }
    const auto result = runWrite(c, sql, params, op, object);
    if (op == SqlOperation::Schema)
        c.schemaChanged();
    return result.rowsAffected;
}

namespace {

// A write of values made ready (one row's, or several rows' for one
// statement) on a local file; a query's rows are read and let go, as
// execute lets them go.
template <class Values>
int runReady(Connection& c, const QString& sql, const Values& values)
{
    if (c.server || !c.lite)
        throw databaseError(dberr::NotSupported);
    const SqlOperation op = classified(c, sql).op;
    const QString object = c.lastClassified.object;
    const int changed = detail::runLiteWrite(c, sql, values, op, object);
    if (op == SqlOperation::Schema)
        c.forgetSchema();
    return op == SqlOperation::Read ? 0 : changed;
}

} // namespace

int Database::executeReady(const QString& sql, const BoundValues& params)
{
    return runReady(opened(conn_), sql, params);
}

int Database::executeReady(const QString& sql, std::span<const BoundValues* const> rows)
{
    return runReady(opened(conn_), sql, rows);
}

// A transaction takes the write lock at its start (waiting up to the busy
// timeout for another writer), so no later write in it can meet a snapshot
// that another user has made stale. A read-only connection never writes and
// reads without a lock. op says what a lock conflict here stands for.
void detail::beginTransaction(Connection& c, SqlOperation op)
{
    if (c.transactionLevel == 0)
        c.versionHeld = false;
    // Beginning changes nothing in the file: another user's commit before it
    // shows in the data version, which the next read asks afresh.
    const quint64 changesBefore = c.changes;
    if (c.transactionLevel == 0 && c.server)
        detail::serverBegin(c, op);
    else if (c.transactionLevel == 0)
        runWrite(c, c.readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"), {}, op);
    else
        runWrite(c, QStringLiteral("SAVEPOINT qvk_level%1").arg(c.transactionLevel), {}, op);
    c.changes = changesBefore;
    ++c.transactionLevel;
}

void Database::BeginTrans() { detail::beginTransaction(opened(conn_), SqlOperation::Write); }

void Database::CommitTrans()
{
    Connection& c = opened(conn_);
    if (c.transactionLevel == 0)
        throw databaseError(dberr::NoTransaction);
    // Storing this connection's own writes changes nothing it reads: what
    // it read since its last write still stands after the commit (a walk's
    // records read ahead among them). A commit that fails counts as a
    // change, since the transaction may have been rolled back with it.
    const quint64 changesBefore = c.changes;
    if (c.transactionLevel == 1) {
        c.versionHeld = false;
        runWrite(c, QStringLiteral("COMMIT"), {}, SqlOperation::Commit);
    }
    else
        runWrite(c, QStringLiteral("RELEASE SAVEPOINT qvk_level%1").arg(c.transactionLevel - 1), {},
                 SqlOperation::Commit);
    c.changes = changesBefore;
    --c.transactionLevel;
}

void Database::Rollback()
{
    Connection& c = opened(conn_);
    if (c.transactionLevel == 0)
        throw databaseError(dberr::NoTransaction);
    ++c.changes;
    if (c.transactionLevel == 1) {
        c.versionHeld = false;
        // SQLite may already have rolled back on its own (a full disk, an I/O
        // error), or the server stopped answering: the transaction is over
        // either way.
        if (!c.unanswered) {
            detail::AnswerWatch watch(c);
            QSqlQuery q(c.db);
            q.exec(QStringLiteral("ROLLBACK"));
            q.finish();
        }
    } else {
        const QString name = QStringLiteral("qvk_level%1").arg(c.transactionLevel - 1);
        runWrite(c, QStringLiteral("ROLLBACK TO SAVEPOINT ") + name, {}, SqlOperation::Write);
        runWrite(c, QStringLiteral("RELEASE SAVEPOINT ") + name, {}, SqlOperation::Write);
    }
    --c.transactionLevel;
}

int Database::transactionLevel() const { return conn_ ? conn_->transactionLevel : 0; }

bool Database::inLiteTransaction() const { return conn_ && conn_->lite && detail::liteInTransaction(*conn_); }

void Database::createTable(const TableDef& table)
{
    Connection& c = opened(conn_);
    if (c.canonicalTableName(table.name))
        throw databaseError(dberr::TableExists, table.name);

    bool hasCounter = false;
    for (const FieldDef& f : table.fields)
        hasCounter = hasCounter || f.type == FieldType::Counter;
    const IndexDef* primary = nullptr;
    for (const IndexDef& idx : table.indexes)
        if (idx.primary)
            primary = &idx;

    auto quotedList = [](const QStringList& names) {
        QStringList q;
        for (const QString& n : names)
            q << detail::quoteId(n);
        return q.join(QLatin1String(", "));
    };
    QStringList parts;
    for (const FieldDef& f : table.fields) {
        const bool inKey = primary && !hasCounter && primary->fields.contains(f.name, Qt::CaseInsensitive);
        parts << detail::columnDefinition(f, false, inKey);
    }
    if (primary && !hasCounter)
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(quotedList(primary->fields));

    QStringList statements = c.server ? detail::serverCreateTable(table) : QStringList{};
    if (!c.server)
        statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(detail::quoteId(table.name),
                                                                      parts.join(QLatin1String(", ")));
    for (const IndexDef& idx : c.server ? QList<IndexDef>{} : table.indexes) {
        if (idx.primary && !hasCounter)
            continue;
        const QString name = table.name + u'_' + (idx.primary ? QStringLiteral("PrimaryKey") : idx.name);
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(idx.unique || idx.primary ? QStringLiteral("UNIQUE ") : QString(),
                               detail::quoteId(name), detail::quoteId(table.name), quotedList(idx.fields));
    }

    detail::beginTransaction(c, SqlOperation::Schema);
    try {
        for (const QString& sql : statements)
            runWrite(c, sql, {}, SqlOperation::Schema, table.name);
        CommitTrans();
    } catch (...) {
        Rollback();
        c.schemaChanged();
        throw;
    }
    c.schemaChanged();
}

QStringList Database::tableNames() const
{
    Connection& c = opened(conn_);
    if (c.server)
        return detail::serverTableNames(c);
    QStringList out;
    for (const QVariantList& row :
         selectRows(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {},
                    SqlOperation::Read))
        out << row.value(0).toString();
    return out;
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const QVariantList&)>& row)
{
    Connection& c = opened(conn_);
    detail::watched(c, [&] {
        const auto st = detail::execute(c, sql, params, SqlOperation::Read, {});
        QSqlQuery& q = st->query;
        const int columns = q.record().count();
        QVariantList values(columns);
        // The statement is finished however the pass ends.
        struct Finish
        {
            QSqlQuery& q;
            ~Finish() { q.finish(); }
        } finish{q};
        while (q.next()) {
            for (int i = 0; i < columns; ++i) {
                QVariant v = q.value(i);
                values[i] = detail::isNullValue(v) ? QVariant() : std::move(v);
            }
            row(values);
        }
        const QSqlError error = q.lastError();
        if (error.type() != QSqlError::NoError)
            throw detail::fromQt(c, error, SqlOperation::Read, {}, sql);
    });
}

void Database::forEachRecord(const QString& table, const QStringList& fields, const QString& orderField,
                             const std::function<void(const QVariantList&)>& row)
{
    Connection& c = opened(conn_);
    const std::shared_ptr<const detail::TableInfo> info = c.table(table);
    const int order = info->indexOf(orderField);
    if (order < 0)
        throw databaseError(dberr::TableNotFound);
    // Only the table's own fields, spelled as its catalogue spells them, go
    // into the statement.
    QList<int> columnOf;  // the table's field for each named one; -1 for none
    QList<int> placeOf;   // where its value stands in the statement's row
    QStringList selected;
    for (const QString& name : fields) {
        const int column = info->indexOf(name);
        columnOf << column;
        placeOf << (column < 0 ? -1 : int(selected.size()));
        if (column >= 0)
            selected << detail::quoteId(info->fields[column].name);
    }
    if (selected.isEmpty())
        selected << detail::quoteId(info->fields[order].name);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(selected.join(QLatin1String(", ")), detail::quoteId(info->name),
                                 detail::quoteId(info->fields[order].name));
    QVariantList values(fields.size());
    forEachRow(sql, {}, [&](const QVariantList& stored) {
        for (qsizetype i = 0; i < fields.size(); ++i)
            values[i] = placeOf[i] < 0 ? QVariant() : detail::fromStorage(info->fields[columnOf[i]], stored[placeOf[i]]);
        row(values);
    });
}

std::vector<QVariantList> Database::tableRows(const QString& table, const QString& sql, const QVariantList& params)
{
    Connection& c = opened(conn_);
    const std::shared_ptr<const detail::TableInfo> info = c.table(table);
    detail::Rows rows = detail::selectRows(c, sql, params, SqlOperation::Read, info->name);
    const qsizetype fields = info->fields.size();
    for (QVariantList& row : rows)
        for (qsizetype i = 0; i < row.size() && i < fields; ++i)
            row[i] = detail::fromStorage(info->fields[i], row[i]);
    return rows;
}

std::vector<QVariantList> Database::tableFieldRows(const QString& table, const QStringList& fields,
                                                  const QString& condition, const QVariantList& params)
{
    Connection& c = opened(conn_);
    const std::shared_ptr<const detail::TableInfo> info = c.table(table);
    // The statement for this table's layout, the fields and the condition,
    // made once: a look-up that runs on every keystroke asks the same one.
    struct Selection
    {
        std::shared_ptr<const detail::TableInfo> table; // held, so that its address names no other table
        QStringList fields;
        QString condition;
        QString sql;
        QList<int> columnOf; // the table's field for each named one; -1 for none
    };
    static thread_local std::vector<Selection> made;
    const Selection* selection = nullptr;
    for (const Selection& m : made)
        if (m.table == info && m.fields == fields && m.condition == condition) {
            selection = &m;
            break;
        }
    if (!selection) {
        Selection m{info, fields, condition, {}, {}};
        QStringList selected;
        for (const QString& name : fields) {
            const int column = info->indexOf(name);
            m.columnOf << column;
            if (column >= 0)
                selected << detail::quoteId(info->fields[column].name);
        }
        if (selected.isEmpty())
            selected << QStringLiteral("1");
        m.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                    .arg(selected.join(QLatin1String(", ")), detail::quoteId(info->name), condition);
        if (made.size() >= 16)
            made.erase(made.begin());
        made.push_back(std::move(m));
        selection = &made.back();
    }
    const QString sql = selection->sql;
    const QList<int> columnOf = selection->columnOf;
    // Every field named is in the table: each row is read in the order asked.
    const bool whole = !columnOf.contains(-1);
    detail::Rows rows = detail::selectRows(c, sql, params, SqlOperation::Read, info->name);
    for (QVariantList& row : rows) {
        if (whole && row.size() == fields.size()) {
            for (qsizetype i = 0; i < row.size(); ++i)
                detail::fromStorageInPlace(info->fields[columnOf[i]], row[i]);
            continue;
        }
        QVariantList values(fields.size());
        qsizetype at = 0;
        for (qsizetype i = 0; i < columnOf.size(); ++i) {
            if (columnOf[i] < 0)
                continue;
            if (at < row.size()) {
                values[i] = std::move(row[at]);
                detail::fromStorageInPlace(info->fields[columnOf[i]], values[i]);
            }
            ++at;
        }
        row = std::move(values);
    }
    return rows;
}

bool Database::eachStoredRow(const QString& sql, const QVariantList& params,
                             const std::function<void(const StoredRow&)>& row)
{
    Connection& c = opened(conn_);
    if (c.server || !c.lite)
        return false;
    detail::liteEachRow(c, sql, params, SqlOperation::Read, row);
    return true;
}

void Database::deferCheckpoints(bool defer)
{
    Connection& c = opened(conn_);
    if (!c.server)
        detail::liteDeferCheckpoints(c, defer);
}

bool Database::isServer() const { return conn_ && conn_->server; }

qint64 Connection::dataVersion()
{
    if (server)
        throw databaseError(dberr::NotSupported);
    if (versionHeld && transactionLevel > 0 && seenDataVersion)
        return *seenDataVersion;
    if (lite) {
        seenDataVersion = liteNumber(*this, QStringLiteral("PRAGMA data_version"));
    } else {
        const Rows rows = selectRows(*this, QStringLiteral("PRAGMA data_version"), {}, SqlOperation::Read);
        seenDataVersion = rows.empty() ? 0 : rows.front().value(0).toLongLong();
    }
    versionHeld = transactionLevel > 0 && !readOnly;
    return *seenDataVersion;
}

qint64 Database::dataVersion() const { return opened(conn_).dataVersion(); }

bool Database::tableExists(const QString& table) const
{
    return opened(conn_).canonicalTableName(table).has_value();
}

QList<FieldInfo> Database::fields(const QString& table) const { return opened(conn_).table(table)->fields; }

void Database::vacuumCopy(const QString& source, const QString& destination, bool exclusive)
{
    if (pg::isServerAddress(source))
        throw databaseError(dberr::NotSupported);
    const QString src = detail::resolveExisting(source);
    if (!QFileInfo::exists(src))
        throw databaseError(dberr::FileNotFound, src);
    const QString dst = QFileInfo(destination).absoluteFilePath();
    if (QFileInfo::exists(dst))
        throw databaseError(dberr::DatabaseExists);
    OpenOptions options;
    options.exclusive = exclusive;
    options.keepLayout = true;
    Database db(src, options);
    try {
        // VACUUM INTO reads one snapshot of the database, write-ahead log
        // included, while other connections may go on writing.
        runWrite(*db.conn_, QStringLiteral("VACUUM INTO ?"), {dst}, SqlOperation::Write, dst);
    } catch (...) {
        db.close();
        QFile::remove(dst);
        throw;
    }
    db.close();
}

void Database::compactInto(const QString& source, const QString& destination, const QString& password)
{
    Q_UNUSED(password); // SQLite files have no password
    // A server keeps its own files compact (VACUUM); there is no copy to make.
    vacuumCopy(source, destination, true);
}

void Database::copyInto(const QString& source, const QString& destination) { vacuumCopy(source, destination, false); }

QStringList Database::integrityProblems(const QString& path)
{
    if (pg::isServerAddress(path))
        throw databaseError(dberr::NotSupported);
    OpenOptions readOnly;
    readOnly.readOnly = true;
    Database db(path, readOnly);
    QStringList problems;
    const detail::Rows rows =
        selectRows(*db.conn_, QStringLiteral("PRAGMA integrity_check"), {}, SqlOperation::Read);
    for (const QVariantList& row : rows) {
        const QString text = row.value(0).toString();
        if (text != QLatin1String("ok"))
            problems << text;
    }
    db.close();
    return problems;
}

int Salvage::rows(const QString& table) const
{
    for (const Table& t : tables)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return t.rows;
    return 0;
}

int Salvage::unreadable() const
{
    int n = 0;
    for (const Table& t : tables)
        n += t.unreadable;
    return n;
}

Salvage Database::salvageInto(const QString& source, Database& into)
{
    if (pg::isServerAddress(source) || into.isServer())
        throw databaseError(dberr::NotSupported);
    // A file cut inside a page would have that page read with zeros for the
    // rest, and rows on it that are partly zeros are no rows: the salvage
    // reads a copy that ends at the last whole page. (The page size is in
    // the file's header: bytes 16 and 17, big-endian, 1 meaning 65536.)
    QString readFrom = detail::resolveExisting(source);
    QString trimmed;
    {
        QFile file(readFrom);
        if (!file.open(QIODevice::ReadOnly))
            throw databaseError(dberr::CannotOpenFile, readFrom);
        const QByteArray header = file.read(100);
        const qint64 size = file.size();
        const int stated = header.size() >= 18 ? (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]) : 0;
        const qint64 page = stated == 1 ? 65536 : stated;
        if (page >= 512 && (page & (page - 1)) == 0 && size % page != 0) {
            file.seek(0);
            trimmed = QFileInfo(into.path()).dir().filePath(QStringLiteral("trimmed-") + QFileInfo(readFrom).fileName());
            QFile copy(trimmed);
            if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || copy.write(file.read(size / page * page)) != size / page * page) {
                copy.remove();
                throw databaseError(dberr::DiskFull, trimmed);
            }
            copy.close();
            QFile::remove(trimmed + QStringLiteral("-wal"));
            if (QFileInfo::exists(readFrom + QStringLiteral("-wal")))
                QFile::copy(readFrom + QStringLiteral("-wal"), trimmed + QStringLiteral("-wal"));
            readFrom = trimmed;
        }
    }
    struct DropTrimmed
    {
        QString file;
        ~DropTrimmed()
        {
            if (file.isEmpty())
                return;
            Database::closeConnectionsTo(file);
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(file + suffix);
        }
    } dropTrimmed{trimmed};
    OpenOptions options;
    options.damaged = true;
    Database damaged(readFrom, options);
    const QStringList theirs = damaged.tableNames();
    Salvage salvage;
    into.BeginTrans();
    try {
        for (const QString& table : into.tableNames()) {
            const auto found = std::find_if(theirs.begin(), theirs.end(), [&](const QString& t) {
                return t.compare(table, Qt::CaseInsensitive) == 0;
            });
            if (found == theirs.end())
                continue;
            Salvage::Table kept{table};
            // The fields both have, as the damaged file spells them.
            QStringList names;
            QList<FieldInfo> ours = into.fields(table);
            for (const FieldInfo& f : damaged.fields(*found))
                if (std::any_of(ours.begin(), ours.end(), [&](const FieldInfo& o) {
                        return o.name.compare(f.name, Qt::CaseInsensitive) == 0;
                    }))
                    names << f.name;
            if (names.isEmpty())
                continue;
            QStringList quoted;
            for (const QString& n : std::as_const(names))
                quoted << detail::quoteId(n);
            const QString columns = quoted.join(u',');
            const QString read = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? AND rowid < ? ORDER BY rowid")
                                     .arg(columns, detail::quoteId(*found));
            QStringList marks;
            for (qsizetype i = 0; i <= names.size(); ++i)
                marks << QStringLiteral("?");
            const QString write = QStringLiteral("INSERT OR REPLACE INTO %1 (rowid, %2) VALUES (%3)")
                                      .arg(detail::quoteId(table), columns, marks.join(u','));
            // Rows are read in stretches of rowids; a stretch that fails is
            // read again row by row, so only the rows on the lost pages are
            // passed over. After a stretch the next rowid the table holds is
            // sought, so that gaps cost nothing; where the file can no longer
            // tell it, reading goes on stretch by stretch, and ends after a
            // long run of rowids of which none could be read (the file's end
            // lost).
            const QString seek = QStringLiteral("SELECT min(rowid) FROM %1 WHERE rowid >= ?").arg(detail::quoteId(*found));
            constexpr qint64 stretch = 256;
            constexpr qint64 unreadableRunEnds = 16 * stretch;
            constexpr qint64 highest = std::numeric_limits<qint64>::max() - stretch;
            qint64 lastFound = std::numeric_limits<qint64>::min();
            bool unreadableBefore = false;
            qint64 upTo = 0; // the end of the stretch being read
            const auto unreadable = [&] {
                if (!unreadableBefore)
                    ++kept.unreadable;
                unreadableBefore = true;
            };
            const auto copy = [&](const QVariantList& row) {
                // A damaged page can hand out cells that are none: their
                // rowids fall outside the stretch or out of order.
                const qint64 id = row.value(0).toLongLong();
                if (id <= lastFound || id >= upTo) {
                    unreadable();
                    return;
                }
                into.execute(write, row);
                ++kept.rows;
                lastFound = id;
                unreadableBefore = false;
            };
            // The next rowid from `at` on: none at the table's end, `at`
            // itself where the file cannot tell.
            const auto nextFrom = [&](qint64 at) -> std::optional<qint64> {
                std::optional<qint64> next;
                try {
                    damaged.forEachRow(seek, {at}, [&](const QVariantList& row) {
                        if (row.value(0).isValid())
                            next = row.value(0).toLongLong();
                    });
                } catch (const RuntimeError& e) {
                    if (e.number() != dberr::UnrecognizedFormat)
                        throw;
                    return at;
                }
                if (next && *next < at)
                    return at;
                return next;
            };
            // Rowids count from 1 where the file cannot tell its first one.
            std::optional<qint64> from = nextFrom(std::numeric_limits<qint64>::min());
            if (from == std::numeric_limits<qint64>::min())
                from = 1;
            qint64 unreadableRun = 0;
            while (from && *from <= highest && unreadableRun < unreadableRunEnds) {
                const qint64 at = *from;
                const qint64 before = kept.rows;
                upTo = at + stretch;
                try {
                    damaged.forEachRow(read, {at, at + stretch}, copy);
                    unreadableRun = 0;
                    from = nextFrom(at + stretch);
                    continue;
                } catch (const RuntimeError& e) {
                    if (e.number() != dberr::UnrecognizedFormat)
                        throw;
                }
                // The rows of the stretch the failed read had written stay;
                // the rest are read one by one.
                const qint64 resume = kept.rows > before ? lastFound + 1 : at;
                for (qint64 id = resume; id < at + stretch; ++id) {
                    upTo = id + 1;
                    try {
                        damaged.forEachRow(read, {id, id + 1}, copy);
                    } catch (const RuntimeError& e) {
                        if (e.number() != dberr::UnrecognizedFormat)
                            throw;
                        unreadable();
                    }
                }
                unreadableRun = kept.rows > before ? 0 : unreadableRun + stretch;
                from = at + stretch;
            }
            salvage.tables.push_back(kept);
        }
        into.CommitTrans();
    } catch (...) {
        if (into.transactionLevel() > 0)
            into.Rollback();
        damaged.close();
        throw;
    }
    damaged.close();
    return salvage;
}

} // namespace platform
