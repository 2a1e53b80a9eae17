#include "log/LogDatabase.h"
#include "log/RecordStore.h"

#include "platform/db/DatabaseErrors.h"
#include "platform/db/PostgresAddress.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSysInfo>

using platform::FieldType;

namespace logdb {

namespace {

platform::FieldDef text(const char* name) { return {QString::fromLatin1(name), FieldType::Text}; }

platform::FieldDef of(const char* name, FieldType type, QVariant defaultValue = {})
{
    return {QString::fromLatin1(name), type, 0, false, std::move(defaultValue)};
}

// The tables in one transaction: all of them, or none.
void createTablesAtOnce(platform::Database& db, const QList<platform::TableDef>& tables)
{
    db.BeginTrans();
    try {
        for (const platform::TableDef& t : tables)
            db.createTable(t);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

void createFresh(const QString& path, const QList<platform::TableDef>& tables)
{
    if (platform::pg::isServerAddress(path)) {
        // A log on a server: its database is made when missing, and a log
        // that already has its tables is not made again.
        platform::Database db(path, platform::OpenOptions{.create = true});
        if (!db.tableNames().isEmpty())
            throw platform::databaseError(platform::dberr::DatabaseExists);
        for (const platform::TableDef& t : tables)
            db.createTable(t);
        db.close();
        return;
    }
    if (QFileInfo::exists(path))
        throw platform::databaseError(platform::dberr::DatabaseExists);
    // The file is made whole beside its name and then put under it: a
    // program ended half way (a kill, a full disk) leaves no file under the
    // name that is a database without the tables it needs.
    const QString making = path + QStringLiteral(".making");
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(making + suffix);
    try {
        platform::Database db(making, platform::OpenOptions{.create = true});
        try {
            createTablesAtOnce(db, tables);
        } catch (...) {
            db.close();
            throw;
        }
        db.close();
        // A write-ahead log under the new log's name belongs to a file that
        // is gone (removed, or left by a program that was killed): it goes.
        platform::Database::putInPlace(making, path);
    } catch (...) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(making + suffix);
        throw;
    }
}

// Logs made by older versions of the program lack fields added since (Count):
// every open that may write brings their tables up to the current layout.
[[maybe_unused]] const bool kLayoutsKnown = [] {
    platform::Database::addCurrentLayout(logTable());
    platform::Database::addCurrentLayout(offtimeTable());
    platform::Database::addCurrentLayout(recordCheckTable());
    // A server log made before LogInfo's field was spelt as the log's own.
    platform::Database::addCurrentLayout(logInfoTable());
    return true;
}();

} // namespace

platform::TableDef logTable()
{
    return {QStringLiteral("LOG"),
            {
                of("NR", FieldType::Long, 0),
                text("Call"),
                text("name"),
                text("Info5"),
                text("Address"),
                text("Prefix"),
                text("Entity"),
                text("QTH"),
                of("memo", FieldType::Memo),
                of("Date", FieldType::DateTime),
                text("Time"),
                text("hisRST"),
                text("myRST"),
                text("info"),
                text("Info1"),
                text("Info2"),
                text("Info3"),
                text("Info4"),
                text("power"),
                text("mode"),
                text("Operator"),
                text("Cont"),
                of("invalid", FieldType::Boolean, false),
                text("nprefix"),
                text("user2"),
                text("user3"),
                text("Antenna"),
                text("AntennaHeight"),
                of("Multiplier", FieldType::Long, 0),
                text("contestname"),
                of("dupe", FieldType::Boolean, false),
                text("Grid"),
                text("Zone"),
                text("Pref"),
                text("County"),
                text("CQzone"),
                text("Freq"),
                text("Band"),
                of("pts", FieldType::Double, 0),
                of("qsl", FieldType::Integer, 0),
                of("QSLSent", FieldType::Integer, 0),
                of("Contest", FieldType::Integer, 0),
                // Extra points of the contest, stamped on the first record by the set-up save.
                of("MULTS", FieldType::Long, 0),
                // The serial number received, where a contest's exchange column keeps it.
                text("Count"),
                // What an ADIF file brings that the fields above hold no place
                // for, so that the export gives it back: the LoTW confirmation
                // (Y, N, R, I), the card's received and sent marks where they
                // are neither Y nor N (R requested, Q queued, I ignore), and the
                // serial and exchange texts sent and received.
                text("LotwRcvd"),
                text("QslRcvdStatus"),
                text("QslSentStatus"),
                text("SentNr"),
                text("SentExch"),
                text("RcvdExch"),
                // The fields of an imported ADIF record that no field above
                // holds, as ADIF text, given back as read by the export; Null
                // for a contact logged here.
                of("AdifFields", FieldType::Memo),
                // The contact was logged on the Daily Log page, outside any
                // contest: the export gives it no contest fields.
                of("DailyLog", FieldType::Boolean, false),
                // The days a card and a LoTW confirmation were received
                // (YYYYMMDD), as a QSL update brought them.
                text("QslRDate"),
                text("LotwQslRDate"),
            },
            QList<platform::IndexDef>{
                {QStringLiteral("NR"), {QStringLiteral("NR")}},
                {QStringLiteral("Call"), {QStringLiteral("Call")}},
                {QStringLiteral("DateTime"), {QStringLiteral("Date"), QStringLiteral("Time")}},
                // Whether a contact's entity was worked on its band before
                // (the import of a contact logged by another program asks).
                {QStringLiteral("EntityBand"), {QStringLiteral("Entity"), QStringLiteral("Band")}},
            } + browseIndexes()};
}

QList<platform::IndexDef> browseIndexes()
{
    const QString date = QStringLiteral("Date"), time = QStringLiteral("Time");
    return {
        {QStringLiteral("name"), {QStringLiteral("name")}},
        {QStringLiteral("qsl"), {QStringLiteral("qsl"), date, time}},
        {QStringLiteral("QSLSent"), {QStringLiteral("QSLSent"), QStringLiteral("Contest"), date, time}},
        {QStringLiteral("QslRcvd"), {QStringLiteral("Contest"), date, time}},
        {QStringLiteral("Operator"), {QStringLiteral("Operator"), date, time}},
    };
}

void addBrowseIndexes(const QString& path)
{
    platform::Database db(path);
    for (const platform::IndexDef& idx : browseIndexes()) {
        QStringList fields;
        for (const QString& f : idx.fields)
            fields << u'"' + f + u'"';
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"LOG_%1\" ON \"LOG\" (%2)")
                       .arg(idx.name, fields.join(QStringLiteral(", "))));
    }
    db.close();
}

platform::TableDef offtimeTable()
{
    return {QStringLiteral("Offtime"),
            {text("Operator"), of("StartDate", FieldType::DateTime), text("StartTime"),
             of("EndDate", FieldType::DateTime), text("EndTime")}};
}

platform::TableDef spotTable()
{
    return {QStringLiteral("DXspot"),
            {
                {QStringLiteral("Call"), FieldType::Text, 20},
                {QStringLiteral("Freq"), FieldType::Text, 20},
                of("SDate", FieldType::DateTime),
                text("STime"),
                text("User1"),
                of("CWSkimmer", FieldType::Boolean, false),
                of("Manual", FieldType::Boolean, false),
                text("Entity"),
                text("CQZone"),
                text("ITUZone"),
            },
            {{QStringLiteral("call"), {QStringLiteral("Call"), QStringLiteral("Freq")}}}};
}

platform::TableDef recordCheckTable()
{
    return {QStringLiteral("RecCheck"),
            {{QStringLiteral("Machine"), FieldType::Text, 64}, of("Record", FieldType::Memo),
             of("LockTime", FieldType::DateTime)}};
}

QString thisMachine() { return QSysInfo::machineHostName(); }

platform::TableDef logInfoTable()
{
    // "name" as the log table spells its field: a server log's names are
    // matched to its catalogue without regard to case and table, and two
    // spellings of one name would send the log's "name" to this table's.
    return {QStringLiteral("LogInfo"), {{QStringLiteral("name"), FieldType::Text, 64}, of("Value", FieldType::Memo)}};
}

namespace {

const QString kContestKey = QStringLiteral("Contest");

QString keptStamp(platform::Database& log)
{
    if (!log.tableExists(QStringLiteral("LogInfo")))
        return {};
    platform::Recordset rs =
        log.openDynaset(QStringLiteral("SELECT Value FROM LogInfo WHERE Name = ?"), {kContestKey}, platform::LockMode::ReadOnly);
    return rs.eof() ? QString() : rs.field(0).toString().trimmed();
}

} // namespace

namespace {

// What the last look through a log file's contacts for a stamp found, for
// the next look while nothing but contacts added by this program's saves
// has changed the file (the kept writer's mark stayed): only the contacts
// added since are read then, so that an export after every save does not
// read a log without a stamp through again.
struct StampLook
{
    QString logFile;
    logstore::WriterMark mark;
    qint64 lastRow = 0; // the highest row the look has read
    // The first contact by number that carries a stamp, and its stamp.
    std::optional<std::pair<double, QString>> first;
};

StampLook& lastStampLook()
{
    static StampLook look;
    return look;
}

// The first contact by number carrying a stamp among the rows the query
// gives (number, stamp); a stamp of blanks is none.
std::optional<std::pair<double, QString>> firstStamped(platform::Recordset rs, bool ordered)
{
    std::optional<std::pair<double, QString>> first;
    for (; !rs.eof(); rs.MoveNext()) {
        QString stamp = rs.field(1).toString().trimmed();
        if (stamp.isEmpty())
            continue;
        const double nr = rs.field(0).toDouble();
        if (!first || nr < first->first)
            first = std::pair{nr, std::move(stamp)};
        if (ordered)
            break;
    }
    return first;
}

} // namespace

namespace {

// What the last look through a log on a server found, for the next look:
// other stations store contacts meanwhile, so each look reads the rows
// stored since by anyone, found by their identity (the server gives each
// row a higher one than any before). A row may still be being stored while
// a look reads: its identity, below the highest the look read, is missing
// then, and the looks read from it on until a look finds nothing being
// stored, which settles every identity up to the highest one there is.
struct ServerStampLook
{
    QString address;
    // The rows from this identity on are read next; every identity below
    // it was read or will never be stored.
    qint64 readFrom = 0;
    // Identities are missing among the rows from readFrom on.
    bool missing = false;
    // The first contact by number that carries a stamp: its identity, its
    // number and its stamp.
    struct Stamped
    {
        qint64 row = 0;
        double nr = 0;
        QString stamp;
    };
    std::optional<Stamped> first;
};

ServerStampLook& lastServerStampLook()
{
    static ServerStampLook look;
    return look;
}

// The highest identity of the server log's rows (0 for none), read while
// nothing is being stored into the log: under the writers' lock and a
// share lock of the table, which no station storing a row lets it have.
// Nothing when a row is being stored or the locks cannot be had.
std::optional<qint64> lastRowWhileNothingIsStored(const QString& address)
{
    std::optional<qint64> last;
    try {
        platform::Database writer(address);
        // No waiting for the locks: a station storing a row holds one, and
        // the next look asks again.
        const int wait = writer.busyTimeout();
        writer.setBusyTimeout(0);
        try {
            writer.BeginTrans();
            try {
                // The table by the name the server's catalogue gives it
                // (the letters of "LOG" in some case): the layer's
                // statements have no lock of a table.
                QString table = QStringLiteral("LOG");
                for (const QString& name : writer.tableNames())
                    if (name.compare(table, Qt::CaseInsensitive) == 0)
                        table = name;
                QSqlQuery lock(writer.connection());
                if (!lock.exec(QStringLiteral("LOCK TABLE \"%1\" IN SHARE MODE NOWAIT").arg(table)))
                    throw platform::databaseError(platform::dberr::TableLocked);
                qint64 highest = 0;
                writer.forEachRow(QStringLiteral("SELECT max(\"qvk_rowid\") FROM LOG"), {},
                                  [&](const QVariantList& r) { highest = r.value(0).toLongLong(); });
                writer.CommitTrans();
                last = highest;
            } catch (const std::exception&) {
                writer.Rollback();
            }
        } catch (const std::exception&) {
            // Locked: nothing settled this time.
        }
        writer.setBusyTimeout(wait);
    } catch (const std::exception&) {
        // A connection lost on the way: what was read stands.
    }
    return last;
}

void noteStamped(ServerStampLook& look, qint64 row, const QVariant& nr, const QVariant& stamp)
{
    const QString text = stamp.toString().trimmed();
    if (!text.isEmpty() && (!look.first || nr.toDouble() < look.first->nr))
        look.first = ServerStampLook::Stamped{row, nr.toDouble(), text};
}

// The rows stored since the look (their identity, number and stamp): the
// look takes in their stamps and goes on from the lowest identity missing
// among them above `settled` (the identities up to it are settled), else
// from above the highest.
void readRowsSince(platform::Database& log, ServerStampLook& look, qint64 settled)
{
    qint64 expected = look.readFrom;
    std::optional<qint64> lowestMissing;
    log.forEachRow(QStringLiteral("SELECT \"qvk_rowid\", NR, contestname FROM LOG WHERE \"qvk_rowid\" >= ? "
                                  "ORDER BY \"qvk_rowid\""),
                   {look.readFrom}, [&](const QVariantList& r) {
                       const qint64 row = r.value(0).toLongLong();
                       if (!lowestMissing && row > expected && row - 1 > settled)
                           lowestMissing = std::max(expected, settled + 1);
                       expected = row + 1;
                       noteStamped(look, row, r.value(1), r.value(2));
                   });
    look.missing = lowestMissing.has_value();
    look.readFrom = lowestMissing ? *lowestMissing : std::max(expected, settled + 1);
}

// Whether the first stamped contact the look found is still there as it
// was: not deleted, renumbered or stamped anew.
bool firstStampedStands(platform::Database& log, const ServerStampLook& look)
{
    if (!look.first)
        return true;
    bool stands = false;
    log.forEachRow(QStringLiteral("SELECT NR, contestname FROM LOG WHERE \"qvk_rowid\" = ?"), {look.first->row},
                   [&](const QVariantList& r) {
                       stands = r.value(0).toDouble() == look.first->nr
                                && r.value(1).toString().trimmed() == look.first->stamp;
                   });
    return stands;
}

// The stamp of a log on a server: after a look at this log, from the rows
// stored since; otherwise from every stamped contact.
QString serverContestStamp(platform::Database& log, const QString& address)
{
    ServerStampLook& look = lastServerStampLook();
    if (look.address == address) {
        try {
            if (firstStampedStands(log, look)) {
                qint64 settled = look.readFrom - 1;
                if (look.missing)
                    if (const std::optional<qint64> last = lastRowWhileNothingIsStored(address))
                        settled = std::max(settled, *last);
                readRowsSince(log, look, settled);
                return look.first ? look.first->stamp : QString();
            }
        } catch (const std::exception&) {
            // Read afresh below.
        }
    }
    look = ServerStampLook();
    // The rows stored after the highest identity there is while nothing is
    // being stored have higher identities: the next look reads from there
    // on. While rows are being stored, the next look reads afresh too.
    const std::optional<qint64> settled = lastRowWhileNothingIsStored(address);
    ServerStampLook fresh;
    // By number, a page at a time, until a stamp that is not all blanks.
    constexpr qint64 kPage = 64;
    for (qint64 offset = 0; !fresh.first; offset += kPage) {
        qint64 rows = 0;
        log.forEachRow(QStringLiteral("SELECT \"qvk_rowid\", NR, contestname FROM LOG WHERE contestname IS NOT NULL "
                                      "AND contestname <> ? ORDER BY NR, \"qvk_rowid\" LIMIT ? OFFSET ?"),
                       {QString(), kPage, offset}, [&](const QVariantList& r) {
                           ++rows;
                           if (!fresh.first)
                               noteStamped(fresh, r.value(0).toLongLong(), r.value(1), r.value(2));
                       });
        if (rows < kPage)
            break;
    }
    if (settled) {
        fresh.address = address;
        fresh.readFrom = *settled + 1;
        look = fresh;
    }
    return fresh.first ? fresh.first->stamp : QString();
}

} // namespace

QString contestStamp(platform::Database& log, const QString& logFile)
{
    const QString kept = keptStamp(log);
    if (!kept.isEmpty())
        return kept;
    if (!logFile.isEmpty() && platform::pg::isServerAddress(logFile) && log.isServer())
        return serverContestStamp(log, logFile);
    const std::optional<logstore::WriterMark> mark =
        logFile.isEmpty() || platform::pg::isServerAddress(logFile) ? std::nullopt : logstore::writerMark(logFile);
    StampLook& look = lastStampLook();
    if (mark && look.logFile == logFile && look.mark == *mark) {
        // Contacts were only added since: the new rows alone may hold a
        // contact numbered before the one found.
        platform::Recordset last = log.openDynaset(QStringLiteral("SELECT max(rowid) FROM LOG"), {},
                                                   platform::LockMode::ReadOnly);
        const qint64 lastRow = last.eof() ? look.lastRow : last.field(0).toLongLong();
        last.Close();
        if (lastRow > look.lastRow) {
            const auto added = firstStamped(
                log.openDynaset(QStringLiteral("SELECT NR, contestname FROM LOG WHERE rowid > ? AND contestname IS "
                                               "NOT NULL AND contestname <> ?"),
                                {look.lastRow, QString()}, platform::LockMode::ReadOnly),
                false);
            if (added && (!look.first || added->first < look.first->first))
                look.first = added;
            look.lastRow = lastRow;
        }
        return look.first ? look.first->second : QString();
    }
    look = StampLook();
    qint64 lastRow = 0;
    if (mark) {
        platform::Recordset last = log.openDynaset(QStringLiteral("SELECT max(rowid) FROM LOG"), {},
                                                   platform::LockMode::ReadOnly);
        lastRow = last.eof() ? 0 : last.field(0).toLongLong();
    }
    const auto first = firstStamped(
        log.openDynaset(QStringLiteral("SELECT NR, contestname FROM LOG WHERE contestname IS NOT NULL AND "
                                       "contestname <> ? ORDER BY NR"),
                        {QString()}, platform::LockMode::ReadOnly),
        true);
    if (mark)
        look = StampLook{logFile, *mark, lastRow, first};
    return first ? first->second : QString();
}

void forgetContestStampLook()
{
    lastStampLook() = StampLook();
    lastServerStampLook() = ServerStampLook();
}

void keepContestStamp(platform::Database& log, const QString& stamp, bool onlyWhenMissing)
{
    const QString value = stamp.trimmed();
    if (value.isEmpty())
        return;
    if (!log.tableExists(QStringLiteral("LogInfo")))
        log.createTable(logInfoTable());
    const QString kept = keptStamp(log);
    if (kept == value || (onlyWhenMissing && !kept.isEmpty()))
        return;
    if (log.execute(QStringLiteral("UPDATE LogInfo SET Value = ? WHERE Name = ?"), {value, kContestKey}) == 0)
        log.execute(QStringLiteral("INSERT INTO LogInfo (Name, Value) VALUES (?, ?)"), {kContestKey, value});
}

void createLog(const QString& path)
{
    // A log on a server is made whole at once: stations that read its
    // tables before another made one at its first save would not find it.
    if (platform::pg::isServerAddress(path))
        createFresh(path, {logTable(), offtimeTable(), recordCheckTable(), logInfoTable()});
    else
        createFresh(path, {logTable(), offtimeTable()});
}

bool makeServerLogWhole(const QString& address, bool makeDatabase)
{
    platform::Database db;
    try {
        db = platform::Database(address);
    } catch (const platform::RuntimeError& e) {
        if (!makeDatabase || e.number() != platform::dberr::FileNotFound)
            throw;
        db = platform::Database(address, platform::OpenOptions{.create = true});
    }
    bool made = false;
    for (const platform::TableDef& t : {logTable(), offtimeTable(), recordCheckTable(), logInfoTable()}) {
        if (db.tableExists(t.name))
            continue;
        try {
            db.createTable(t);
            made = true;
        } catch (const platform::RuntimeError&) {
            // Another station made it in the meantime.
            db.close();
            db = platform::Database(address);
            if (!db.tableExists(t.name))
                throw;
        }
    }
    db.close();
    return made;
}

bool makeEmptyFileALog(const QString& path)
{
    platform::Database db(path);
    const bool empty = db.tableNames().isEmpty();
    if (empty)
        createTablesAtOnce(db, {logTable(), offtimeTable()});
    db.close();
    return empty;
}

void makeLogOfEmptyFile(const QString& path)
{
    // A database file of at most two pages cannot hold a log's tables and
    // their indexes.
    constexpr qint64 noLogTablesSize = 2 * 4096;
    const QFileInfo file(path);
    if (platform::pg::isServerAddress(path) || !file.isFile() || file.size() > noLogTablesSize)
        return;
    const bool blank = file.fileName().compare(QLatin1String("BLANK.LG"), Qt::CaseInsensitive) == 0;
    const bool empty = file.size() == 0;
    if (!makeEmptyFileALog(path) || blank)
        return;
    // Any other empty log file was a log once, or was meant to be one: the
    // operator learns that it starts empty.
    ui::msgBox(empty ? file.fileName()
                           + QStringLiteral(" was an empty file (0 bytes) and is now a new, empty log. If it held "
                                            "contacts, they were lost before QVK opened it: a backup copy of the log "
                                            "may still hold them.")
                     : file.fileName()
                           + QStringLiteral(" held no log tables (its making was broken off) and is now a new, empty "
                                            "log."));
}

void createSpotDatabase(const QString& path) { createFresh(path, {spotTable()}); }

std::optional<QString> logFileName(const QString& typed)
{
    if (platform::pg::isServerAddress(typed)) {
        // A log on a server keeps its address, never with a password in it.
        const auto address = platform::pg::parseAddress(typed);
        return address ? std::optional<QString>(address->display()) : std::nullopt;
    }
    const qsizetype slash = std::max(typed.lastIndexOf(u'/'), typed.lastIndexOf(u'\\'));
    const QString folder = typed.left(slash + 1);
    const QString name = typed.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    if (base.isEmpty())
        return std::nullopt;
    // Tested before upper-casing, which would turn some letters of other
    // alphabets into plain ones.
    for (const QChar c : base)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' '))
            return std::nullopt;
    return folder + base.toUpper() + QStringLiteral(".LG");
}

} // namespace logdb
