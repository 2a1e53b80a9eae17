// The database layer's side of logs on a PostgreSQL server: connecting, the
// catalogue, the table definitions and the write lock. Everything else (the
// statements, the recordsets, the values) is shared with SQLite files.
// A Database on a server log that ends (or closes) with no transaction open
// and no recordset left hands its connection on to the next Database on the
// same log: a save then costs no new connection and no catalogue reading.
#include "platform/db/DatabaseInternal.h"
#include "platform/db/PostgresAddress.h"
#include "platform/SecretStore.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSysInfo>
#include <QThread>

namespace platform::detail {

namespace {

// The key of the advisory lock every writer of a server log takes.
constexpr qint64 WriteLockKey = 0x51564B4C4F47; // "QVKLOG"

// The layer's own catalogue queries use the server's names as written.
struct Verbatim
{
    explicit Verbatim(Connection& c) : c_(c), was_(c.verbatim) { c.verbatim = true; }
    ~Verbatim() { c_.verbatim = was_; }
    Connection& c_;
    bool was_;
};

QString machineName()
{
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("unknown") : host;
}

// The server's own words of an error, without its severity word ("FATAL:
// permission denied to create database").
QString serverWords(const Connection& c, const QSqlError& e)
{
    static const QRegularExpression severity(QStringLiteral("^(FATAL|ERROR|PANIC):\\s*"));
    QString said = pg::withoutPassword(e.databaseText().isEmpty() ? e.text() : e.databaseText(), c.password);
    said.remove(severity);
    return said.simplified();
}

// The server has no database of the log's name: said with the server and
// the database named (never a password), and why it could not be made
// there when that was tried. Error 3024, as for a log file that is missing.
RuntimeError missingDatabase(const Connection& c, const QString& whyNotMade = {})
{
    const auto a = pg::parseAddress(c.path);
    const QString server = a ? a->serverName() : c.path;
    const QString database = a ? a->database : QString();
    QString text = QStringLiteral("The log server %1 has no database \"%2\"").arg(server, database);
    QString why = whyNotMade.trimmed();
    if (why.endsWith(u'.'))
        why.chop(1);
    text += why.isEmpty() ? QStringLiteral(".") : QStringLiteral(", and it could not be made there: ") + why + u'.';
    return RuntimeError(dberr::FileNotFound, pg::withoutPassword(text, c.password));
}

// A failed connection, as the program's error. The server's message is
// shown (without a password) so that the operator learns what went wrong.
RuntimeError connectError(const Connection& c, const QSqlError& e)
{
    const QString message = pg::withoutPassword(e.databaseText().isEmpty() ? e.text() : e.databaseText(), c.password)
                                .trimmed();
    if (e.nativeErrorCode() == QLatin1String("3D000")
        || (e.nativeErrorCode().isEmpty() && message.contains(QLatin1String("does not exist"))
            && message.contains(QLatin1String("database"))))
        return missingDatabase(c);
    if (!e.nativeErrorCode().isEmpty())
        return serverError(e.nativeErrorCode(), message, SqlOperation::Open, c.path);
    if (message.contains(QLatin1String("authentication"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("password"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("role"), Qt::CaseInsensitive)) {
        // What the server said, without its severity word ("FATAL:  role
        // "op" does not exist"), is what the operator needs to mend the address.
        return RuntimeError(dberr::CannotOpenFile,
                            QStringLiteral("The log server %1 refused the connection: %2").arg(c.path, serverWords(c, e)));
    }
    // The server took the connection and then said nothing until the
    // connect timeout ran out.
    if (message.contains(QLatin1String("timeout expired")))
        return notAnswering(c);
    // The server cannot be reached: a network failure, retried by the save.
    return RuntimeError(dberr::DiskOrNetwork, QStringLiteral("Disk or network error. The log server %1 cannot be "
                                                             "reached: %2")
                                                  .arg(c.path, message));
}

void configure(QSqlDatabase& db, const pg::ServerAddress& a, const QString& database, const QString& password)
{
    db.setHostName(a.host);
    db.setPort(a.port);
    if (!a.user.isEmpty())
        db.setUserName(a.user);
    if (!password.isEmpty())
        db.setPassword(password);
    db.setDatabaseName(database);
    // A server that does not answer a new connection is given as long as
    // it is given for a statement (libpq takes no less than two seconds).
    // An idle kept connection is checked by TCP keepalives: one whose
    // server's machine went away fails within about a minute instead of
    // hanging at its next statement. The machine name tells the other
    // stations who holds a lock.
    const int connectSeconds = std::max(2, (Database::serverAnswerTimeout() + 999) / 1000);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;keepalives_interval=10;"
                                        "keepalives_count=3;application_name=")
                             .arg(connectSeconds)
                         + machineName());
}

// Makes the database of a new server log through the server's maintenance
// database; its name goes into the statement as a quoted identifier. A
// server that cannot be reached is said as such; a server that refuses
// (the user may not create databases, or not reach the maintenance
// database) says that the log's database is missing and why it was not made.
void createDatabase(const Connection& c, const pg::ServerAddress& a)
{
    const QString name = c.name + QStringLiteral("-create");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        configure(admin, a, QStringLiteral("postgres"), c.password);
        if (!admin.open()) {
            const QSqlError e = admin.lastError();
            admin = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            RuntimeError error = connectError(c, e);
            if (isConnectionError(error.number()))
                throw error;
            throw missingDatabase(c, serverWords(c, e));
        }
        QSqlQuery q(admin);
        const bool made = q.exec(QStringLiteral("CREATE DATABASE ") + quoteId(a.database));
        const QSqlError e = q.lastError();
        q = QSqlQuery();
        admin.close();
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        // Another station may have made it at the same moment (42P04).
        if (made || e.nativeErrorCode() == QLatin1String("42P04"))
            return;
        const RuntimeError error = serverError(e.nativeErrorCode(), serverWords(c, e), SqlOperation::Schema, c.path);
        if (isConnectionError(error.number()))
            throw error;
        throw missingDatabase(c, serverWords(c, e));
    }
}

} // namespace

void openServer(Connection& c, const QString& address, const OpenOptions& options)
{
    const auto a = pg::parseAddress(address);
    if (!a)
        throw databaseError(dberr::CannotOpenFile, pg::withoutPassword(address));
    c.server = true;
    c.path = a->display();
    c.password = a->password.isEmpty() ? secrets::get(a->secretName()) : a->password;
    c.readOnly = options.readOnly;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw RuntimeError(dberr::CannotOpenFile, databaseError(dberr::CannotOpenFile, c.path).description()
                                                      + QStringLiteral(" The PostgreSQL driver of Qt is not installed."));
    c.db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), c.name);
    configure(c.db, *a, a->database, c.password);
    if (!c.db.open()) {
        RuntimeError error = connectError(c, c.db.lastError());
        if (!(options.create && error.number() == dberr::FileNotFound))
            throw error;
        createDatabase(c, *a);
        if (!c.db.open())
            throw connectError(c, c.db.lastError());
    }
    c.open = true;
    Verbatim v(c);
    // A commit returns once it is on the server's disk: a stored contact is never lost.
    runWrite(c, QStringLiteral("SET synchronous_commit = on"), {}, SqlOperation::Open);
    // The server's notices ("already exists, skipping") are no news to the operator.
    runWrite(c, QStringLiteral("SET client_min_messages = warning"), {}, SqlOperation::Open);
    serverSetLockTimeout(c, c.busyTimeout);
    if (options.readOnly)
        runWrite(c, QStringLiteral("SET default_transaction_read_only = on"), {}, SqlOperation::Open);
}

void serverSetLockTimeout(Connection& c, int milliseconds)
{
    // 0 would wait for ever on the server; a whole number from the program.
    Verbatim v(c);
    runWrite(c, QStringLiteral("SET lock_timeout = %1").arg(std::max(1, milliseconds)), {}, SqlOperation::Read);
}

QString Connection::serverSql(const QString& sql)
{
    if (!names) {
        Verbatim v(*this);
        names.emplace();
        const Rows rows = selectRows(
            *this,
            QStringLiteral("SELECT table_name::text FROM information_schema.tables WHERE table_schema = current_schema() "
                           "UNION SELECT column_name::text FROM information_schema.columns "
                           "WHERE table_schema = current_schema()"),
            {}, SqlOperation::Read);
        for (const QVariantList& row : rows)
            names->insert(row.value(0).toString().toCaseFolded(), row.value(0).toString());
        shareServerCatalogue(*this);
    }
    return respelled(sql, *names);
}

std::optional<QString> serverTableName(Connection& c, const QString& name)
{
    Verbatim v(c);
    const Rows rows = selectRows(c,
                                 QStringLiteral("SELECT table_name::text FROM information_schema.tables "
                                                "WHERE table_schema = current_schema() AND lower(table_name::text) = lower(?)"),
                                 {name}, SqlOperation::Read);
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(0).toString();
}

QStringList serverTableNames(Connection& c)
{
    Verbatim v(c);
    QStringList out;
    for (const QVariantList& row :
         selectRows(c,
                    QStringLiteral("SELECT table_name::text FROM information_schema.tables "
                                   "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY 1"),
                    {}, SqlOperation::Read))
        out << row.value(0).toString();
    return out;
}

std::shared_ptr<TableInfo> serverTable(Connection& c, const QString& canonical)
{
    Verbatim v(c);
    auto info = std::make_shared<TableInfo>();
    info->name = canonical;
    const Rows columns = selectRows(
        c,
        QStringLiteral("SELECT column_name::text, data_type::text, character_maximum_length, is_nullable::text, "
                       "column_default::text, is_identity::text FROM information_schema.columns "
                       "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position"),
        {canonical}, SqlOperation::Read);
    static const QRegularExpression cast(QStringLiteral("^(.*)::[a-z ]+(\\(\\d+\\))?$"));
    for (const QVariantList& col : columns) {
        FieldInfo f;
        f.name = col.value(0).toString();
        if (f.name == serverRowidName())
            continue;
        const QString type = col.value(1).toString();
        if (type == QLatin1String("character varying")) {
            f.type = FieldType::Text;
            f.size = col.value(2).isValid() ? col.value(2).toInt() : 255;
        } else if (type == QLatin1String("timestamp without time zone")) {
            f.type = FieldType::DateTime;
        } else {
            f.type = typeFromDeclared(type, &f.size);
        }
        if (col.value(5).toString() == QLatin1String("YES"))
            f.type = FieldType::Counter;
        f.required = col.value(3).toString() == QLatin1String("NO");
        QString dflt = col.value(4).toString();
        if (const auto m = cast.match(dflt); m.hasMatch())
            dflt = m.captured(1);
        f.defaultValue = f.type == FieldType::Counter ? QVariant() : fromStorage(f, parseDefault(dflt));
        info->byName.insert(f.name.toCaseFolded(), int(info->fields.size()));
        info->fields.append(f);
        info->defaults.append(f.defaultValue);
    }
    const Rows parts = selectRows(
        c,
        QStringLiteral("SELECT i.relname::text, x.indisunique, a.attname::text FROM pg_index x "
                       "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
                       "JOIN pg_namespace n ON n.oid = t.relnamespace "
                       "CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS k(attnum, ord) "
                       "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
                       "WHERE n.nspname = current_schema() AND t.relname = ? AND NOT x.indisprimary "
                       "ORDER BY i.relname, k.ord"),
        {canonical}, SqlOperation::Read);
    for (const QVariantList& part : parts) {
        const QString name = part.value(0).toString();
        if (info->indexes.isEmpty() || info->indexes.back().name != name)
            info->indexes.append(IndexInfo{name, {}, part.value(1).toBool()});
        info->indexes.back().columns.append(part.value(2).toString());
    }
    return info;
}

QStringList serverCreateTable(const TableDef& table)
{
    auto quotedList = [](const QStringList& names) {
        QStringList q;
        for (const QString& n : names)
            q << quoteId(n);
        return q.join(QLatin1String(", "));
    };
    const IndexDef* primary = nullptr;
    for (const IndexDef& idx : table.indexes)
        if (idx.primary)
            primary = &idx;
    QStringList parts;
    for (const FieldDef& f : table.fields)
        parts << columnDefinition(f, true, primary && primary->fields.contains(f.name, Qt::CaseInsensitive));
    // The record identity, last, so that the table's own fields keep their places.
    parts << quoteId(serverRowidName()) + QLatin1String(" BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY");
    QStringList statements{serverCollationSql(),
                           QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(table.name), parts.join(QLatin1String(", ")))};
    for (const IndexDef& idx : table.indexes) {
        const QString name = table.name + u'_' + (idx.primary ? QStringLiteral("PrimaryKey") : idx.name);
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(idx.unique || idx.primary ? QStringLiteral("UNIQUE ") : QString(), quoteId(name),
                               quoteId(table.name), quotedList(idx.fields));
    }
    return statements;
}

void serverBegin(Connection& c, SqlOperation op)
{
    // The catalogue is read before the write lock is taken, not while the
    // other stations wait for it.
    if (!c.names)
        c.serverSql(QString());
    Verbatim v(c);
    runWrite(c, QStringLiteral("BEGIN"), {}, op);
    if (c.readOnly)
        return;
    try {
        selectRows(c, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {WriteLockKey}, op);
    } catch (const RuntimeError& e) {
        if (!c.unanswered) {
            AnswerWatch watch(c);
            QSqlQuery(c.db).exec(QStringLiteral("ROLLBACK"));
        }
        if (!isLockError(e.number()))
            throw;
        // Name the station that holds the lock, as the file's engine did.
        QString holder;
        try {
            const Rows rows = selectRows(
                c,
                QStringLiteral("SELECT a.application_name::text FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                               "WHERE l.locktype = 'advisory' AND l.granted AND l.database = "
                               "(SELECT oid FROM pg_database WHERE datname = current_database()) "
                               "AND l.classid = ? AND l.objid = ?"),
                {qint64(WriteLockKey >> 32), qint64(WriteLockKey & 0xffffffff)}, SqlOperation::Read);
            if (!rows.empty())
                holder = rows.front().value(0).toString();
        } catch (const RuntimeError&) {
        }
        throw serverError(QStringLiteral("55P03"), e.description(), op, c.path, {}, holder);
    }
}

namespace {

struct KeptConnections
{
    QMutex mutex;
    QHash<QString, std::shared_ptr<Connection>> idle;
};

KeptConnections& kept()
{
    // Never destroyed: the connections end with the process, after Qt's
    // own objects are gone.
    static auto* k = new KeptConnections;
    return *k;
}

QString keptKey(const QString& address, bool readOnly)
{
    return address + (readOnly ? QStringLiteral("|r|") : QStringLiteral("|w|"))
           + QString::number(quintptr(QThread::currentThreadId()));
}

// A cheap sign of the log's tables and fields: any CREATE, ALTER or DROP
// adds, rewrites or removes rows of pg_class, and a renamed column
// rewrites its row of pg_attribute (and no row of pg_class).
QString schemaMark(Connection& c)
{
    Verbatim v(c);
    const Rows rows = selectRows(
        c,
        QStringLiteral("SELECT count(*)::text || '/' || coalesce(sum(xmin::text::bigint), 0)::text || '/' || "
                       "(SELECT count(*)::text || '/' || coalesce(sum(a.xmin::text::bigint), 0)::text "
                       "FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid "
                       "WHERE t.relnamespace = current_schema()::regnamespace AND t.relkind = 'r') "
                       "FROM pg_class WHERE relnamespace = current_schema()::regnamespace"),
        {}, SqlOperation::Read);
    return rows.empty() ? QString() : rows.front().value(0).toString();
}

// What the connections to one server log have read of its catalogue, at
// one mark of it: each new connection of a save starts from it instead of
// reading the catalogue again.
struct SharedCatalogue
{
    QString mark;
    QHash<QString, std::shared_ptr<const TableInfo>> tables;
    QHash<QString, std::optional<QString>> tableNames;
    std::optional<QHash<QString, QString>> names;
    // The layouts' generation that a writing connection found the tables
    // up to date with at this mark (0: none yet).
    quint64 layoutsChecked = 0;
};

struct SharedCatalogues
{
    QMutex mutex;
    QHash<QString, SharedCatalogue> byAddress;
};

SharedCatalogues& sharedCatalogues()
{
    static auto* s = new SharedCatalogues; // never destroyed, as the kept connections
    return *s;
}

// Takes in what other connections read at the mark the connection has just
// read; true when nothing is left to do (a reading connection, or a
// writing one whose layouts were found up to date at that mark).
bool adoptServerCatalogue(Connection& c, const QString& mark)
{
    SharedCatalogues& s = sharedCatalogues();
    QMutexLocker lock(&s.mutex);
    const auto it = s.byAddress.constFind(c.address);
    if (it == s.byAddress.constEnd() || it->mark != mark || mark.isEmpty())
        return false;
    c.tables = it->tables;
    c.tableNames = it->tableNames;
    c.names = it->names;
    c.schemaMark = mark;
    return c.readOnly || it->layoutsChecked == layoutsGeneration() + 1;
}

void markLayoutsChecked(const Connection& c)
{
    SharedCatalogues& s = sharedCatalogues();
    QMutexLocker lock(&s.mutex);
    if (const auto it = s.byAddress.find(c.address); it != s.byAddress.end() && it->mark == c.schemaMark)
        it->layoutsChecked = layoutsGeneration() + 1;
}

} // namespace

void settleServerCatalogue(Connection& c)
{
    const QString mark = schemaMark(c);
    if (mark == c.schemaMark && !mark.isEmpty())
        return;
    c.forgetSchema();
    if (adoptServerCatalogue(c, mark))
        return;
    // Read from here on at the mark read before: a change by another
    // station meanwhile makes the mark read after differ.
    c.schemaMark = mark;
    const bool changed = bringLayoutsUpToDate(c);
    const QString after = schemaMark(c);
    if (changed || after != mark) {
        c.forgetSchema();
        c.schemaMark = after;
        return;
    }
    shareServerCatalogue(c);
    if (!c.readOnly)
        markLayoutsChecked(c);
}

void shareServerCatalogue(Connection& c)
{
    if (!c.server || c.schemaMark.isEmpty() || c.address.isEmpty())
        return;
    SharedCatalogues& s = sharedCatalogues();
    QMutexLocker lock(&s.mutex);
    SharedCatalogue& shared = s.byAddress[c.address];
    if (shared.mark != c.schemaMark)
        shared = SharedCatalogue{c.schemaMark, {}, {}, {}, 0};
    for (auto it = c.tables.constBegin(); it != c.tables.constEnd(); ++it)
        shared.tables.insert(it.key(), it.value());
    for (auto it = c.tableNames.constBegin(); it != c.tableNames.constEnd(); ++it)
        shared.tableNames.insert(it.key(), it.value());
    if (c.names && !shared.names)
        shared.names = c.names;
}

void forgetServerCatalogue(const QString& address)
{
    SharedCatalogues& s = sharedCatalogues();
    QMutexLocker lock(&s.mutex);
    s.byAddress.remove(address);
}

void forgetServerCatalogues()
{
    SharedCatalogues& s = sharedCatalogues();
    QMutexLocker lock(&s.mutex);
    s.byAddress.clear();
}

void Connection::schemaChanged()
{
    forgetSchema();
    if (server)
        forgetServerCatalogue(address);
}

std::shared_ptr<Connection> takeServer(const QString& address, const OpenOptions& options)
{
    if (options.create)
        return nullptr;
    std::shared_ptr<Connection> c;
    {
        KeptConnections& k = kept();
        QMutexLocker lock(&k.mutex);
        c = k.idle.take(keptKey(address, options.readOnly));
    }
    if (!c)
        return nullptr;
    try {
        if (!c->open || c->broken || !c->db.isOpen())
            return nullptr;
        // Also proves that the server still answers. Tables made or changed
        // meanwhile may be an older log's, which an open brings up to date.
        settleServerCatalogue(*c);
        if (c->busyTimeout != Database::defaultBusyTimeout()) {
            serverSetLockTimeout(*c, Database::defaultBusyTimeout());
            c->busyTimeout = Database::defaultBusyTimeout();
        }
    } catch (const RuntimeError&) {
        // A server that stopped answering would make a new connection wait
        // as long again: its error is the open's.
        if (c->unanswered)
            throw notAnswering(*c);
        return nullptr; // closed as it goes
    }
    return c;
}

void keepServer(std::shared_ptr<Connection>& c, const QString& address)
{
    std::shared_ptr<Connection> connection = std::move(c);
    if (!connection || connection.use_count() != 1 || !connection->open || connection->broken
        || connection->transactionLevel != 0 || address.isEmpty())
        return; // closed here when nothing else holds it
    std::shared_ptr<Connection> dropped; // closed after the lock is let go
    KeptConnections& k = kept();
    QMutexLocker lock(&k.mutex);
    const QString key = keptKey(address, connection->readOnly);
    if (k.idle.contains(key))
        return;
    // A few logs at a time: each kept connection holds a server process.
    if (k.idle.size() >= 4) {
        dropped = std::move(k.idle.begin().value());
        k.idle.erase(k.idle.begin());
    }
    k.idle.insert(key, std::move(connection));
    lock.unlock();
}

void dropKeptServers()
{
    QHash<QString, std::shared_ptr<Connection>> dropped; // closed after the lock is let go
    {
        KeptConnections& k = kept();
        QMutexLocker lock(&k.mutex);
        dropped.swap(k.idle);
    }
    forgetServerCatalogues();
    for (const std::shared_ptr<Connection>& c : std::as_const(dropped))
        if (c)
            c->close();
}

} // namespace platform::detail
