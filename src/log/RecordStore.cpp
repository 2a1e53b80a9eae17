#include "log/RecordStore.h"
#include "log/WriteGroup.h"
#include "lookup/CallCheck.h"

#include "log/KeyStrokeJournal.h"
#include "log/LogDatabase.h"
#include "log/LogGridEditing.h"
#include "log/LogDate.h"
#include "log/LogState.h"
#include "log/RecordDeletion.h"
#include "log/ServerWait.h"
#include "platform/Convert.h"
#include "platform/db/PostgresAddress.h"
#include "platform/Files.h"
#include "station/RelayLink.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using platform::Database;
using platform::LockMode;
using platform::Recordset;
using platform::RuntimeError;

namespace logstore {

SaveKind saveKindOf(const QString& kind)
{
    if (kind.isEmpty())
        return SaveKind::Entry;
    return kind == QLatin1String("DBUP") ? SaveKind::ReceivedUpdate : SaveKind::ReceivedNew;
}

void SaveHost::waitWithEvents(double seconds) { ui::PauseWithEvents(seconds); }

int SaveHost::retryTenths() { return QRandomGenerator::global()->bounded(1, 11); }

void NewRecordHost::waitWithEvents(double seconds) { ui::PauseWithEvents(seconds); }

QString lockOwnerFrom(const QString& description)
{
    const int at = conv::InStr(description.toUpper(), QStringLiteral("ON MACHINE"));
    if (at == 0)
        return {};
    return u'\'' + conv::Mid(description, at + 12, 255);
}

namespace {

QString trimmedNumber(double value) { return conv::Str(value).trimmed(); }

// The text a stored value takes in the network message.
QString messageText(const QVariant& stored, MessageForm form)
{
    if (conv::IsNull(stored))
        return {};
    switch (form) {
    case MessageForm::Text:
        return stored.toString();
    case MessageForm::Trimmed:
        return stored.toString().trimmed();
    case MessageForm::Number:
        return trimmedNumber(stored.typeId() == QMetaType::QString ? conv::Val(stored.toString()) : stored.toDouble());
    case MessageForm::Date:
        return logdate::dateText(stored);
    }
    return {};
}

// The network message, built from the stored values as the fields are written.
struct Message
{
    QString call;
    std::array<QString, 25> places;
    QString points;

    void take(const FieldWrite& w, const QVariant& stored)
    {
        const QString text = messageText(stored, w.form);
        if (w.place == CallPlace)
            call = text;
        else if (w.place == PointsPlace)
            points = text;
        else if (w.place >= 1 && w.place <= 24)
            places[size_t(w.place)] = text;
    }
    QString entryText() const
    {
        QString m = QStringLiteral("//Call:") + relaylink::safeValue(call) + u'^';
        for (int p = 1; p <= 24; ++p)
            m += relaylink::safeValue(places[size_t(p)]) + u'^';
        return m + pointsText();
    }
    QString pointsText() const { return QStringLiteral("//PTS:") + points + QStringLiteral("^//DONE:^;"); }
};

// The places of the fields the saves write, by name, in the layout of the
// log's table. A save's record set may be a new one (another connection, a
// shared log), which would look every name up afresh; the table's layout is
// shared by its record sets, and the names are mostly the same texts in the
// same order from save to save.
// The layout and each name are held while kept, so that neither's text can
// be reused for another in the meantime.
class FieldPlaces
{
public:
    // The place of the name in the set's fields; -1 for none.
    int of(const Recordset& rs, const QString& name)
    {
        if (!sameLayout(rs)) {
            layoutFields_ = rs.fields();
            layout_.clear();
            for (const platform::FieldInfo& f : std::as_const(layoutFields_))
                layout_ << f.name;
            names_.clear();
            next_ = 0;
        }
        if (next_ < names_.size() && sameText(names_[next_].first, name))
            return names_[next_++].second;
        for (size_t i = 0; i < names_.size(); ++i)
            if (sameText(names_[i].first, name)) {
                next_ = i + 1;
                return names_[i].second;
            }
        const int place = rs.fieldIndex(name);
        if (names_.size() < kKept) {
            names_.emplace_back(name, place);
            next_ = names_.size();
        }
        return place;
    }
    // The next save's writes begin again at the first name; the set's
    // fields are compared with those the places were found in.
    void restart() { next_ = 0; checked_ = false; }

private:
    static bool sameText(const QString& a, const QString& b) { return a.constData() == b.constData() && a.size() == b.size(); }
    // The set's fields are those the places were found in: the same names
    // in the same order (asked once a save).
    bool sameLayout(const Recordset& rs)
    {
        if (checked_)
            return true;
        checked_ = true;
        const QList<platform::FieldInfo> fields = rs.fields();
        // The very list of fields the places were found in (held, so that
        // no list made since can take its place) names them in their order.
        if (fields.constData() == layoutFields_.constData() && fields.size() == layoutFields_.size())
            return true;
        bool same = fields.size() == layout_.size();
        for (qsizetype i = 0; same && i < fields.size(); ++i)
            same = fields.at(i).name == layout_.at(i);
        if (same)
            layoutFields_ = fields;
        return same;
    }
    static constexpr size_t kKept = 128;
    QStringList layout_;
    QList<platform::FieldInfo> layoutFields_; // the fields layout_ names
    bool checked_ = false;
    std::vector<std::pair<QString, int>> names_;
    size_t next_ = 0;
};

FieldPlaces& fieldPlaces()
{
    static FieldPlaces places;
    return places;
}

// Writes the fields in order; a write that may fail is skipped when it fails.
// The writes of one record begin at its first field (`first`), or go on
// after the number writeNumber wrote.
void writeFields(Recordset& rs, const FieldWrites& writes, Message* message, bool first = true)
{
    FieldPlaces& places = fieldPlaces();
    if (first)
        places.restart();
    for (const FieldWrite& w : writes) {
        const int place = places.of(rs, w.field);
        try {
            if (place >= 0)
                rs.setField(place, w.value);
            else
                rs.setField(w.field, w.value); // raises as for any unknown name
        } catch (const RuntimeError&) {
            if (!w.ignoreErrors)
                throw;
            continue;
        }
        if (message && w.place != 0)
            message->take(w, rs.field(place));
    }
}

const QString& numberField()
{
    static const QString name = QStringLiteral("NR");
    return name;
}

// The place of the record's number in the set's fields; -1 for none. The
// record's fields are found after it, in the order they are written.
int numberPlace(const Recordset& rs)
{
    FieldPlaces& places = fieldPlaces();
    places.restart();
    return places.of(rs, numberField());
}

// The record's number, its first field written: by its place, as the
// fields after it are (writeFields with `first` false).
void writeNumber(Recordset& rs, double nr)
{
    if (const int place = numberPlace(rs); place >= 0)
        rs.setField(place, nr);
    else
        rs.setField(numberField(), nr);
}

// Whether the record's number goes into the set's number field as it is:
// then the record is added in one step (addNumbered); else the number is
// written first, as the set's AddNew and writeNumber do, and raises there
// before the fields are asked for.
bool takesNumber(const Recordset& rs, double nr)
{
    if (!rs.updatable())
        return false;
    const int place = numberPlace(rs);
    return place >= 0 && platform::fieldTakes(rs.fields().at(place), nr);
}

// A new record added in one step (Recordset::addRecord): its number, then
// the fields in order, as writeNumber and writeFields write them into the
// set's new record, and stored.
void addNumbered(Recordset& rs, double nr, const FieldWrites& writes, Message* message)
{
    const QVariant number(nr);
    std::vector<Recordset::NewValue> values;
    values.reserve(size_t(writes.size()) + 1);
    values.push_back({numberPlace(rs), &number, false});
    FieldPlaces& places = fieldPlaces();
    for (const FieldWrite& w : writes)
        values.push_back({places.of(rs, w.field), &w.value, w.ignoreErrors});
    std::function<void(size_t, const QVariant&)> held;
    if (message)
        held = [&writes, message](size_t k, const QVariant& stored) {
            if (k > 0 && writes[qsizetype(k) - 1].place != 0)
                message->take(writes[qsizetype(k) - 1], stored);
        };
    rs.addRecord(values, held);
}

} // namespace

void applyWrites(Recordset& rs, const FieldWrites& writes) { writeFields(rs, writes, nullptr); }

namespace {

QString recordCheckPath() { return LockFolder + QString::fromLatin1(RecordCheckFile); }

// Lines appended to a file of the program (created when missing).
bool appendLines(const QString& path, const QStringList& lines, bool fresh)
{
    QFile f(platform::resolveCase(path));
    if (!f.open(QIODevice::WriteOnly | (fresh ? QIODevice::Truncate : QIODevice::Append)))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += platform::toFileText(line) + "\r\n";
    return f.write(bytes) == bytes.size() && f.flush();
}

bool isServerLog(const QString& logPath) { return platform::pg::isServerAddress(logPath); }

// The connection the saves write a log file through, kept from one save to
// the next: opening the file (its layout checked, its settings made) costs
// more than the commit itself. It is opened afresh for another log, for a
// file replaced since (by a rename or made anew), after any failed save, and
// when work on the file closed this program's connections to it (a
// compaction, a repair, a wipe). A log on a server keeps its connections in
// the database layer already.
struct KeptLogWriter
{
    Database db;
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
    // The highest number the log's contacts carry as the last save through
    // this connection left it, with the connection's data version in that
    // save's transaction: while the version stays (nobody else committed
    // since; its own commits do not change it) the number still stands.
    std::optional<std::pair<qint64, double>> highestAfterSave;
    // That number was read as a whole number stored (see highestNumber).
    bool highestStoredWhole = false;
    // The contacts the log held as the last save through this connection
    // left them, with the same data version: dropped by every transaction
    // begun, as the highest number is.
    std::optional<std::pair<qint64, double>> countAfterSave;
    // Which connection this is (a new one for every opening), and how many
    // of its transactions may have changed records already in the log
    // rather than only adding records.
    quint64 generation = 0;
    quint64 edits = 0;
    // The transactions begun on the connection, and the contact the last
    // one stored when it was a save of an entry whose record is known
    // without reading it back.
    quint64 transactions = 0;
    std::optional<AddedRecord> added;
    // The log table's record set a save of an entry added its contact
    // through, kept for the next save on this connection while the
    // connection knows the table as it did when the set was opened.
    Recordset logTable;
    // Whether the file has triggers, as of its schema version then.
    std::optional<std::pair<qint64, bool>> triggersAt;
    // The data version read while a DataVersionSpan lives, with the opening
    // of the connection it was read on.
    int versionSpans = 0;
    std::optional<std::pair<quint64, qint64>> spanVersion;
    // Whether the file under the connection's name was still the one it
    // opened, as asked once while a DataVersionSpan lives, with the opening
    // of the connection it was asked for.
    std::optional<std::pair<quint64, bool>> spanSameFile;
    // When it was: whether that look found a regular file with content.
    bool spanFileFilled = false;
};

KeptLogWriter& keptLogWriter()
{
    // Never destroyed: the process ends without running destructors.
    static auto* kept = new KeptLogWriter;
    return *kept;
}

} // namespace

void releaseKeptLogWriter()
{
    KeptLogWriter& kept = keptLogWriter();
    kept.logTable = Recordset();
    kept.db.close();
    kept.db = Database();
    kept.path.clear();
    kept.highestAfterSave.reset();
    kept.countAfterSave.reset();
    kept.spanVersion.reset();
    kept.spanSameFile.reset();
    kept.added.reset();
    kept.triggersAt.reset();
    ++kept.generation;
}

namespace {

// The numbering on the last save's word (see assumeNumbers): whether it is
// on, whether a transaction has begun since it was forgotten last, and the
// highest number given on that word, until a transaction checks it.
struct AssumedNumbers
{
    bool on = false;
    bool transactionBegun = false;
    std::optional<double> given;
};

AssumedNumbers& assumedNumbers()
{
    static AssumedNumbers assumed;
    return assumed;
}

} // namespace

void assumeNumbers(bool on) { assumedNumbers().on = on; }

std::optional<double> uncheckedNumber() { return assumedNumbers().given; }

void forgetAssumedNumbers() { assumedNumbers() = AssumedNumbers{}; }

DataVersionSpan::DataVersionSpan() { ++keptLogWriter().versionSpans; }

DataVersionSpan::~DataVersionSpan()
{
    KeptLogWriter& kept = keptLogWriter();
    if (--kept.versionSpans == 0) {
        kept.spanVersion.reset();
        kept.spanSameFile.reset();
    }
}

namespace {

// A log file's name as the file system takes it, with its work files' names.
// Every save asks for the names of the same log: they are made again only
// for another name.
struct LogFileNames
{
    QString file;
    QByteArray name, wal, shm;
};

const LogFileNames& logFileNames(const QString& file)
{
    static LogFileNames kept;
    if (kept.name.isEmpty() || kept.file != file) {
        kept.file = file;
        kept.name = QFile::encodeName(file);
        kept.wal = kept.name + "-wal";
        kept.shm = kept.name + "-shm";
    }
    return kept;
}

// A log file's work files (its write-ahead log and its index of it) removed
// while this program held the log open leave its connections writing where
// no later connection reads: a commit made so reached nobody. Right after a
// commit, while the saving connection is still open, both must be there.
// `file` is the log's file as the save's connection found it by its name.
bool workFilesGone(const QString& file)
{
    const LogFileNames& names = logFileNames(file);
    return ::access(names.wal.constData(), F_OK) != 0 || ::access(names.shm.constData(), F_OK) != 0;
}

// Whether a connection of its own finds the contact in the log.
bool contactInLog(const QString& logPath, double nr, const QString& call)
{
    try {
        Database db(platform::resolveCase(logPath), platform::OpenOptions{.readOnly = true});
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG WHERE NR = ? AND Call = ?"), {nr, call.trimmed()})
                   .field(0)
                   .toInt()
               > 0;
    } catch (const RuntimeError&) {
        return false;
    }
}

// After a commit that may not have reached the log (its work files gone, or
// a disk error on a connection that met them gone): every connection of this
// program to the log lets go of it, so that the next one opens the log as it
// is on the disk. True when the contact is in the log after all.
bool settleLog(const QString& logPath, double nr, const QString& call)
{
    Database::closeConnectionsTo(logPath);
    return nr > 0 && contactInLog(logPath, nr, call);
}

// The message of a save into a log that cannot be written.
QString readOnlyLog(const QString& logPath)
{
    return QStringLiteral("The log %1 cannot be written: it is read-only (error 3027). The contact was not stored and "
                          "stays where it was typed. Make the file and its folder writable, or choose another log, "
                          "and save it again.")
        .arg(QFileInfo(platform::resolveCase(logPath)).absoluteFilePath());
}

} // namespace

std::optional<QString> diskRefusalMessage(SaveKind kind, const QString& logPath, const QString& call, int number,
                                          const QString& description)
{
    const bool full = number == platform::dberr::DiskFull;
    if (!full && number != platform::dberr::DiskOrNetwork)
        return std::nullopt;
    const QString log = isServerLog(logPath) ? logPath : QFileInfo(platform::resolveCase(logPath)).absoluteFilePath();
    const QString what = call.trimmed().isEmpty() ? QStringLiteral("The contact")
                                                  : QStringLiteral("The contact with ") + call.trimmed();
    const QString kept = kind == SaveKind::Entry
                             ? QStringLiteral("It stays on the entry screen as it was typed; the contacts stored before "
                                              "are in the log as they were.")
                             : QStringLiteral("The contacts stored before are in the log as they were; the station "
                                              "that sent it sends it again with its next update.");
    const QString todo = full ? QStringLiteral("Make room on the disk that holds the log (delete or move other files), "
                                               "then save it again.")
                              : QStringLiteral("Check the disk that holds the log (a disk that fails, a drive taken "
                                               "away), then save it again.");
    QString why = description.trimmed();
    while (why.endsWith(u'.'))
        why.chop(1);
    return QStringLiteral("%1 was not stored in the log %2: %3 (error %4). %5 %6")
        .arg(what, log, why, QString::number(number), kept, todo);
}

namespace {

const QString kNotStored = QStringLiteral(
    "The log's work files were removed while it was open, so the contact was not stored.");

void warnJournal(const SaveResult& result)
{
    if (!result.journalError.isEmpty())
        ui::msgBox(QStringLiteral("The key-stroke journal KeyStroke.log could not be written (") + result.journalError
                   + QStringLiteral("). The contact itself is not affected by this."));
}

} // namespace

std::optional<QString> recordCheckLine(const QString& logPath)
{
    if (!isServerLog(logPath)) {
        if (!platform::existsNoCase(recordCheckPath()))
            return std::nullopt;
        QStringList lines;
        platform::readLines(recordCheckPath(), lines);
        return lines.value(0);
    }
    try {
        Database db(logPath);
        if (!db.tableExists(QStringLiteral("RecCheck")))
            return std::nullopt;
        auto rs = db.openDynaset(QStringLiteral("SELECT Machine, Record FROM RecCheck ORDER BY LockTime"), {},
                                 LockMode::ReadOnly);
        if (rs.eof())
            return std::nullopt;
        return rs.field(1).toString();
    } catch (const RuntimeError&) {
        return std::nullopt; // a server out of reach shows no notice
    }
}

bool writeRecordCheck(const QString& logPath, const QString& line)
{
    if (!isServerLog(logPath))
        return appendLines(recordCheckPath(), {line}, true);
    try {
        Database db(logPath);
        if (!db.tableExists(QStringLiteral("RecCheck")))
            db.createTable(logdb::recordCheckTable());
        db.execute(QStringLiteral("INSERT INTO RecCheck (Machine, Record, LockTime) VALUES (?, ?, ?)"),
                   {logdb::thisMachine(), line, QDateTime::currentDateTimeUtc()});
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void clearRecordCheck(const QString& logPath)
{
    if (!isServerLog(logPath)) {
        if (platform::existsNoCase(recordCheckPath()))
            QFile::remove(platform::resolveCase(recordCheckPath()));
        return;
    }
    try {
        Database db(logPath);
        if (db.tableExists(QStringLiteral("RecCheck")))
            db.execute(QStringLiteral("DELETE FROM RecCheck WHERE Machine = ?"), {logdb::thisMachine()});
    } catch (const RuntimeError&) {
        // The rows stay until the next save that goes through.
    }
}

QStringList rescueLines(const FieldWrites& writes, double nr)
{
    QHash<QString, QVariant> values;
    for (const FieldWrite& w : writes)
        values.insert(w.field.toCaseFolded(), w.value);
    values.insert(QStringLiteral("nr"), nr);
    QStringList lines;
    for (const platform::FieldDef& f : logdb::logTable().fields) {
        const QVariant v = values.value(f.name.toCaseFolded(), f.defaultValue);
        if (conv::IsNull(v)) {
            lines << QStringLiteral(" ");
            continue;
        }
        switch (f.type) {
        case platform::FieldType::Boolean: {
            const bool on = v.typeId() == QMetaType::QString
                                ? v.toString().trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                                : v.toBool();
            lines << (on ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        }
        case platform::FieldType::DateTime:
            lines << (v.typeId() == QMetaType::QString ? v.toString() : logdate::dateText(v));
            break;
        case platform::FieldType::Long:
        case platform::FieldType::Integer:
        case platform::FieldType::Double:
            lines << (v.typeId() == QMetaType::QString ? v.toString() : trimmedNumber(v.toDouble()));
            break;
        default:
            // Escaped as the deletion's copy is, so that a line break or a
            // backslash stays inside its field when the record is restored.
            lines << backupLine(v, f.type);
        }
    }
    return lines;
}

namespace {

// The highest number the log's contacts carry, 0 for a log without any:
// the next contact is numbered on from it, whatever was deleted before.
double highestNumber(Database& db, bool* storedWhole = nullptr)
{
    if (storedWhole)
        *storedWhole = false;
    const QString sql = QStringLiteral("SELECT max(NR) FROM log");
    // A log file's whole number is read as it is stored (what its text
    // reads as, below 10^15); anything else is read through the recordset.
    std::optional<double> whole;
    if (db.eachStoredRow(sql, {}, [&whole](const platform::StoredRow& row) {
            const platform::StoredValue v = row.at(0);
            if (v.kind == platform::StoredValue::Integer && v.integer > -1'000'000'000'000'000
                && v.integer < 1'000'000'000'000'000)
                whole = double(v.integer);
        })
        && whole) {
        if (storedWhole)
            *storedWhole = true;
        return *whole;
    }
    return conv::Val(conv::Nz(db.openDynaset(sql).field(0)));
}

// The contacts the log holds: what "Total Contacts" shows.
double contactsIn(Database& db)
{
    return conv::Val(conv::Nz(db.openDynaset(QStringLiteral("SELECT count(*) FROM log")).field(0)));
}

// Whether the log file has triggers, which may change a record as it is
// stored: asked again only when the file's tables have changed (its schema
// version). True when that cannot be read.
bool logHasTriggers(Database& db, std::optional<std::pair<qint64, bool>>& known)
{
    try {
        std::optional<qint64> schema;
        if (!db.eachStoredRow(QStringLiteral("PRAGMA schema_version"), {},
                              [&schema](const platform::StoredRow& row) { schema = row.at(0).integer; })
            || !schema)
            return true;
        if (known && known->first == *schema)
            return known->second;
        bool any = false;
        if (!db.eachStoredRow(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' LIMIT 1"), {},
                              [&any](const platform::StoredRow&) { any = true; }))
            return true;
        known = std::pair{*schema, any};
        return any;
    } catch (const RuntimeError&) {
        return true;
    }
}

// The contact the record set has just added, as reading it back gives it:
// known from what was written, when the file stores it so, its number lies
// above `highest` (the highest number before it, a whole number as stored,
// so that it lists last by its number) and the file has no triggers.
// `whole` tells whether its number is a whole number as the file stores
// it, as highestNumber reads one.
std::optional<AddedRecord> addedContact(Database& db, const Recordset& rs, double highest, double& number, bool& whole)
{
    std::optional<QVariantList> values = rs.addedRecord();
    if (!values)
        return std::nullopt;
    const int place = numberPlace(rs);
    if (place < 0 || place >= values->size() || !values->at(place).isValid() || values->at(place).toDouble() <= highest)
        return std::nullopt;
    if (logHasTriggers(db, keptLogWriter().triggersAt))
        return std::nullopt;
    number = values->at(place).toDouble();
    // A number field's whole number (its column's affinity is not text):
    // stored as an integer.
    whole = values->at(place).typeId() == QMetaType::Int;
    return AddedRecord{0, rs.LastModified(), rs.fields(), std::move(*values)};
}

// The file's device and inode; `filled` tells whether it is a regular file
// with content.
bool logFileIdentity(const QString& path, dev_t& device, ino_t& inode, bool* filled = nullptr)
{
    struct stat now = {};
    if (::stat(logFileNames(path).name.constData(), &now) != 0)
        return false;
    device = now.st_dev;
    inode = now.st_ino;
    if (filled)
        *filled = S_ISREG(now.st_mode) && now.st_size > 0;
    return true;
}

// The log's connection for one save: the kept one for a log file, a
// connection of its own for a server log. done() ends its use after the
// save; abandon() after a failure, which lets the kept one go.
class SaveConnection
{
public:
    explicit SaveConnection(const QString& logPath) : server_(isServerLog(logPath))
    {
        if (server_) {
            file_ = logPath;
            own_ = Database(logPath);
            return;
        }
        KeptLogWriter& kept = keptLogWriter();
        // The file is looked at once by the name the log box gives, which
        // mostly names it as it is; only a name that finds no file is looked
        // up by its case.
        dev_t device = 0;
        ino_t inode = 0;
        bool found = !logPath.isEmpty() && logFileIdentity(logPath, device, inode, &filled_);
        file_ = logPath;
        if (!found) {
            file_ = platform::resolveCase(logPath);
            found = logFileIdentity(file_, device, inode, &filled_);
        }
        const QString& file = file_;
        if (kept.db.isOpen() && kept.path == file && found && device == kept.device && inode == kept.inode
            && kept.db.transactionLevel() == 0)
            return;
        releaseKeptLogWriter();
        Database db(logPath);
        if (!logFileIdentity(db.path(), kept.device, kept.inode, &filled_))
            throw platform::RuntimeError(platform::dberr::FileNotFound, db.path());
        // A save writes one contact: a few pages of the table and of each
        // index. The connection is kept from save to save for the whole
        // run, and with the 32 MiB cache a connection opens with, it would
        // keep every page its saves ever touched, up to that limit; 1 MiB
        // holds the pages one save reads again and again (the indexes'
        // upper levels), and the rest is read from the system's file cache.
        db.eachStoredRow(QStringLiteral("PRAGMA cache_size = -1024"), {}, [](const platform::StoredRow&) {});
        kept.db = std::move(db);
        kept.path = file;
    }
    Database& db() { return server_ ? own_ : keptLogWriter().db; }
    // The log's work files are gone (see workFilesGone); never for a log on
    // a server. The file is the one this connection was opened for by the
    // log's name, looked up once for the save.
    bool workFilesGone() const { return !server_ && logstore::workFilesGone(file_); }
    // Every write through the connection runs in a transaction begun here:
    // whatever it writes, the number noted by the last save no longer
    // stands. A transaction that may change records already in the log
    // (not only add new ones) is counted before it begins.
    void begin(bool addsOnly)
    {
        // The numbers asked from here on are read from the log.
        assumedNumbers().transactionBegun = true;
        if (!server_) {
            KeptLogWriter& kept = keptLogWriter();
            kept.highestAfterSave.reset();
            kept.countAfterSave.reset();
            kept.spanVersion.reset();
            // The file under the log's name was found to be the one the
            // connection has open just now, as this connection was taken
            // for the save: while a DataVersionSpan lives that answer
            // stands after the commit too.
            if (kept.versionSpans > 0) {
                kept.spanSameFile = std::pair{kept.generation, true};
                kept.spanFileFilled = filled_;
            } else {
                kept.spanSameFile.reset();
            }
            kept.added.reset();
            ++kept.transactions;
            if (!addsOnly)
                ++kept.edits;
        }
        db().BeginTrans();
    }
    void done()
    {
        if (server_)
            own_.close();
    }
    void abandon()
    {
        if (server_)
            own_.close();
        else
            releaseKeptLogWriter();
    }

private:
    bool server_;
    bool filled_ = false; // the file looked at is a regular file with content
    QString file_; // the log's file by its name, its case looked up (a server log's address)
    Database own_;
};

} // namespace

namespace {

// The kept connection of the saves when it is open on the log file (its
// path resolved), between transactions, and the file is still the one it
// opened.
KeptLogWriter* keptWriterOn(const QString& logFile)
{
    KeptLogWriter& kept = keptLogWriter();
    if (!kept.db.isOpen() || kept.db.transactionLevel() != 0 || kept.path != logFile)
        return nullptr;
    // While a DataVersionSpan lives the file is asked once, as its data
    // version is: a file put under the name meanwhile is seen at the next
    // save.
    if (kept.versionSpans > 0 && kept.spanSameFile && kept.spanSameFile->first == kept.generation)
        return kept.spanSameFile->second ? &kept : nullptr;
    dev_t device = 0;
    ino_t inode = 0;
    bool filled = false;
    const bool same = logFileIdentity(logFile, device, inode, &filled) && device == kept.device && inode == kept.inode;
    if (kept.versionSpans > 0) {
        kept.spanSameFile = std::pair{kept.generation, same};
        kept.spanFileFilled = filled;
    }
    return same ? &kept : nullptr;
}

// The kept connection's data version, read once while a DataVersionSpan
// lives.
qint64 keptDataVersion(KeptLogWriter& kept)
{
    if (kept.versionSpans > 0 && kept.spanVersion && kept.spanVersion->first == kept.generation)
        return kept.spanVersion->second;
    const qint64 version = kept.db.dataVersion();
    if (kept.versionSpans > 0)
        kept.spanVersion = std::pair{kept.generation, version};
    return version;
}

} // namespace

std::optional<bool> logFileFoundInSpan(const QString& logFile)
{
    const KeptLogWriter& kept = keptLogWriter();
    if (kept.versionSpans == 0 || !kept.spanSameFile || kept.spanSameFile->first != kept.generation
        || !kept.spanSameFile->second || !kept.db.isOpen() || kept.path != logFile)
        return std::nullopt;
    return kept.spanFileFilled;
}

std::optional<double> highestNumberAfterSave(const QString& logFile)
{
    // Before the save's transaction, on the last save's word (see
    // assumeNumbers): neither the file under the name nor its data version
    // is asked, the save asks both before and under its write lock. A
    // version read in the span answers as ever.
    if (AssumedNumbers& assumed = assumedNumbers(); assumed.on && !assumed.transactionBegun) {
        const KeptLogWriter& kept = keptLogWriter();
        if (kept.db.isOpen() && kept.db.transactionLevel() == 0 && kept.path == logFile && kept.highestAfterSave
            && !(kept.versionSpans > 0 && kept.spanVersion && kept.spanVersion->first == kept.generation)) {
            assumed.given = kept.highestAfterSave->second;
            return assumed.given;
        }
    }
    KeptLogWriter* kept = keptWriterOn(logFile);
    if (!kept || !kept->highestAfterSave)
        return std::nullopt;
    try {
        if (keptDataVersion(*kept) != kept->highestAfterSave->first) {
            kept->highestAfterSave.reset();
            return std::nullopt;
        }
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return kept->highestAfterSave->second;
}

std::optional<WriterMark> writerMark(const QString& logFile)
{
    KeptLogWriter* kept = keptWriterOn(logFile);
    if (!kept)
        return std::nullopt;
    try {
        return WriterMark{kept->generation, keptDataVersion(*kept), kept->edits};
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<WriterPoint> writerPoint(const QString& logFile)
{
    const std::optional<WriterMark> mark = writerMark(logFile);
    if (!mark)
        return std::nullopt;
    return WriterPoint{*mark, keptLogWriter().transactions};
}

const AddedRecord* recordAddedSince(const WriterPoint& since, const WriterPoint& now)
{
    const KeptLogWriter& kept = keptLogWriter();
    if (!(since.mark == now.mark) || now.mark.generation != kept.generation || !kept.added
        || kept.added->transaction != now.transactions || kept.added->transaction <= since.transactions)
        return nullptr;
    return &*kept.added;
}

Database* keptLogWriterOn(const QString& logFile)
{
    KeptLogWriter* kept = keptWriterOn(logFile);
    return kept ? &kept->db : nullptr;
}

double nextContactNumber(double highest) { return ReservedSerial > highest ? ReservedSerial : highest + 1; }

SaveResult saveContact(const SaveRequest& request, SaveHost& host)
{
    SaveResult result;
    const bool entry = request.kind == SaveKind::Entry;
    // A record relayed by another station (a new contact, or the edit of a
    // record) waits for a log server that does not answer, as a contact typed
    // here does.
    const bool received = request.kind == SaveKind::ReceivedNew || request.kind == SaveKind::ReceivedUpdate;
    const bool recalc = request.recalcRunning;
    const bool byRecord = request.kind == SaveKind::ReceivedUpdate || recalc;
    const bool serverLog = isServerLog(request.logPath);
    // The mark is set while the transaction runs and cleared on every end.
    struct ProgressMark
    {
        ~ProgressMark() { SaveInProgress = 0; }
    } mark;

    int retries = 0;
    double wouldBeNr = 0;
    bool settled = false; // the log's connections were let go once for this save
    for (;;) {
        std::optional<SaveConnection> conn;
        // Another attempt asks the file afresh.
        if (retries > 0 || settled) {
            keptLogWriter().spanVersion.reset();
            keptLogWriter().spanSameFile.reset();
        }
        try {
            if (entry)
                host.prepareEntry();
            // The number this contact would take, known even when the log
            // cannot be opened at all (a server out of reach) for the rescue.
            wouldBeNr = (entry && ReservedSerial > 0) ? ReservedSerial : host.contactCount() + 1;
            SaveInProgress = -1;

            // The entry is journalled, checked and completed before the
            // transaction takes the log's write lock: an attempt that meets
            // another station's lock has still journalled the entry and knows
            // the number it would take, and the lock is never held while the
            // journal waits.
            if (entry && !recalc) {
                QString why;
                if (!journal::append(journal::lineFor(host.journalColumns()), &why) && result.journalError.isEmpty())
                    result.journalError = why.isEmpty() ? QStringLiteral("unknown error") : why;
            }
            if (entry && host.entryIsEmpty()) {
                result.end = SaveResult::End::EmptyEntry;
                warnJournal(result);
                return result;
            }
            // A text that is no call sign is not logged, and not cut down to
            // one either: the operator is told why, and the contact stays on
            // the entry screen as typed.
            if (entry && !recalc) {
                const QString problem = callcheck::problem(host.entryCall());
                if (!problem.isEmpty()) {
                    ui::msgBox(callcheck::refusal(host.entryCall(), problem));
                    result.end = SaveResult::End::EmptyEntry;
                    warnJournal(result);
                    return result;
                }
            }
            if (entry)
                host.fillDefaults();
            if ((entry || received) && !recalc && request.serverAway && serverLog)
                throw RuntimeError(platform::dberr::DiskOrNetwork,
                                   QStringLiteral("The log server is not answering."));
            conn.emplace(request.logPath);
            Database& db = conn->db();

            const double count = host.contactCount();
            const double lowest = count - 8 > 0 ? count - 8 : 0;
            wouldBeNr = (entry && ReservedSerial > 0) ? ReservedSerial : count + 1;
            // A pass of this program that writes in groups (an import, a
            // rescan) stores its group first: the save never waits for it.
            WriteGroup::yieldAll();
            // The count the last save left, taken before the transaction
            // begun drops it.
            const std::optional<std::pair<qint64, double>>& keptCount = keptLogWriter().countAfterSave;
            const bool countKept = keptCount && !serverLog;
            const qint64 countVersion = countKept ? keptCount->first : 0;
            const double countBefore = countKept ? keptCount->second : 0;
            // The highest number the last save left, taken the same way.
            const std::optional<std::pair<qint64, double>>& keptHighest = keptLogWriter().highestAfterSave;
            const bool highestKept = keptHighest && keptLogWriter().highestStoredWhole && !serverLog;
            const qint64 highestVersion = highestKept ? keptHighest->first : 0;
            const double highestBefore = highestKept ? keptHighest->second : 0;
            conn->begin(!byRecord);

            Recordset rs;
            if (byRecord) {
                if (entry)
                    rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"),
                                        {conv::Val(request.recalcNr)}, LockMode::Pessimistic);
                else
                    rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE Call = ? AND Freq = ? AND Operator = ?"),
                                        {request.receivedCall, request.receivedFreq, request.receivedOperator},
                                        LockMode::Pessimistic);
            } else if (request.sharedLog) {
                rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR >= ? ORDER BY NR"), {lowest},
                                    LockMode::Pessimistic);
            } else if (KeptLogWriter& kept = keptLogWriter();
                       &kept.db == &db && db.holdsTableAsOpened(kept.logTable, QStringLiteral("LOG"))) {
                rs = std::move(kept.logTable);
            } else {
                rs = db.openTable(QStringLiteral("LOG"));
            }

            // The number continues from the highest in the file: contacts
            // of the other stations of a shared log count, a deleted one
            // leaves its number unused, and a new log starts at 1.
            // While nobody else has committed to the file since the last
            // save (its data version, read under this transaction's write
            // lock, is the one that save left), the highest number is the
            // one it left.
            bool baseWhole = false;
            double base = 0;
            if (!byRecord) {
                if (highestKept && db.dataVersion() == highestVersion) {
                    base = highestBefore;
                    baseWhole = true;
                } else {
                    base = highestNumber(db, &baseWhole);
                }
                // An entry numbered on the last save's word takes its number
                // again when the log's highest is another.
                if (AssumedNumbers& assumed = assumedNumbers(); assumed.given) {
                    const double given = *std::exchange(assumed.given, std::nullopt);
                    if (entry && !recalc && given != base)
                        host.renumber(nextContactNumber(base));
                }
            }
            if (byRecord) {
                base = conv::Val(request.recalcNr) - 1;
                if (rs.eof()) {
                    db.Rollback();
                    conn->done();
                    result.end = SaveResult::End::RecordMissing;
                    warnJournal(result);
                    return result;
                }
                rs.Edit();
            }
            wouldBeNr = entry && !recalc ? nextContactNumber(base) : base + 1;
            // A new record is added in one step where its number goes in as
            // it is.
            const bool oneStep = !byRecord && takesNumber(rs, wouldBeNr);
            if (!byRecord && !oneStep)
                rs.AddNew();

            Message message;
            FieldWrites writes;
            // An entry's message is made only for the networked stations
            // that take it.
            const bool toStations = entry && !recalc && host.sendsStoredRecord();
            if (recalc) {
                writeFields(rs, host.recalcFields(), &message);
                if (entry)
                    result.message = QStringLiteral("//DBUPDATE:") + message.pointsText();
            } else {
                const bool numbered = request.kind != SaveKind::ReceivedUpdate;
                if (numbered) {
                    result.nr = wouldBeNr;
                    if (!oneStep)
                        writeNumber(rs, result.nr);
                }
                writes = entry ? host.entryFields() : host.receivedFields();
                if (oneStep)
                    addNumbered(rs, result.nr, writes, toStations ? &message : nullptr);
                else
                    writeFields(rs, writes, toStations ? &message : nullptr, !numbered);
                if (toStations)
                    result.message = QStringLiteral("//DBUPDATE:") + message.entryText();
            }
            if (!oneStep)
                rs.Update();
            // The contact as reading it back gives it, for the log view
            // that lists it next (see recordAddedSince).
            std::optional<AddedRecord> added;
            double addedNumber = 0;
            bool addedWhole = false;
            if (entry && !recalc && !byRecord && baseWhole && !serverLog
                && &keptLogWriter().db == &db)
                added = addedContact(db, rs, base, addedNumber, addedWhole);
            // The kept connection's table set serves its next save.
            if (!byRecord && !request.sharedLog && &keptLogWriter().db == &db)
                keptLogWriter().logTable = std::move(rs);
            else
                rs.Close();
            // The log's highest number and its count as this save leaves
            // them, for the next contact's number and the next save's count
            // (a log file only: its data version tells whether anyone has
            // committed since). While nobody has, the log holds the contacts
            // the last save left and the one this save added.
            std::optional<std::pair<qint64, double>> highestAfter;
            bool highestAfterWhole = false;
            std::optional<std::pair<qint64, double>> countAfter;
            if (!byRecord && !serverLog) {
                const qint64 version = db.dataVersion();
                // What the reads after the save answer from while a span
                // lives: the version as this transaction sees the file.
                if (KeptLogWriter& kept = keptLogWriter(); kept.versionSpans > 0 && &kept.db == &db)
                    kept.spanVersion = std::pair{kept.generation, version};
                // Numbered above every contact before it, the contact known
                // as stored carries the highest number now.
                highestAfterWhole = added && addedWhole;
                highestAfter = std::pair{version, added ? addedNumber : highestNumber(db, &highestAfterWhole)};
                countAfter = std::pair{version, countKept && countVersion == version ? countBefore + 1 : contactsIn(db)};
                result.countText = trimmedNumber(countAfter->second);
            } else if (!byRecord) {
                result.countText = trimmedNumber(contactsIn(db));
            }
            // The contest stamp of a log's first contacts is the log's own,
            // kept apart from the contacts in the same transaction.
            if (!byRecord && result.nr > 0 && result.nr < 4)
                for (const FieldWrite& w : writes)
                    if (w.field.compare(QLatin1String("contestname"), Qt::CaseInsensitive) == 0)
                        logdb::keepContestStamp(db, conv::Nz(w.value), false);
            db.CommitTrans();
            // A contact of this station goes to the networked stations as it
            // is stored, every field in its place (as the whole-log update
            // sends it), not as the writes left it: a field the contest
            // assigns an exchange column to holds what was typed there.
            if (toStations && result.nr > 0)
                try {
                    Recordset stored = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {result.nr},
                                                      LockMode::ReadOnly);
                    if (!stored.eof())
                        result.message = gridedit::recordMessage(stored, QString(), QStringLiteral("//DONE:"));
                } catch (const RuntimeError&) {
                    // The message as the writes built it.
                }
            if (!byRecord && conn->workFilesGone()) {
                conn->abandon();
                if (!settleLog(request.logPath, result.nr, host.entryCall())) {
                    if (!settled) {
                        // Once more, on the log as it is on the disk.
                        settled = true;
                        continue;
                    }
                    throw RuntimeError(platform::dberr::DiskOrNetwork, kNotStored);
                }
            }
            conn->done();
            if (highestAfter && keptLogWriter().db.isOpen()) {
                keptLogWriter().highestAfterSave = highestAfter;
                keptLogWriter().highestStoredWhole = highestAfterWhole;
                keptLogWriter().countAfterSave = countAfter;
            }
            if (added && keptLogWriter().db.isOpen()) {
                added->transaction = keptLogWriter().transactions;
                keptLogWriter().added = std::move(added);
            }

            // A serial number announced to the worked station belongs to the
            // contact typed on the entry screen, and is used up only once
            // that contact is stored.
            if (entry && !recalc)
                ReservedSerial = 0;
            if (LockFileWritten && recordCheckLine(request.logPath)) {
                clearRecordCheck(request.logPath);
                LockFileWritten = 0;
            }
            result.end = SaveResult::End::Stored;
            warnJournal(result);
            return result;
        } catch (const RuntimeError& e) {
            // Ends the abandoned transaction: nothing of it is committed.
            if (conn)
                conn->abandon();
            result.nr = 0;
            result.countText.clear();
            result.message.clear();
            result.errorNumber = e.number();
            result.errorDescription = e.description();
            // A disk error on a file log: the program's connections may hold
            // work files removed under them. They let go, and the save runs
            // once more on the log as it is on the disk.
            if (e.number() == platform::dberr::DiskOrNetwork && !serverLog && !settled) {
                settled = true;
                Database::closeConnectionsTo(request.logPath);
                continue;
            }
        }

        const int number = result.errorNumber;
        const QString& description = result.errorDescription;
        // A station that lost its log server keeps the entry until the
        // server answers again, and the operator goes on logging.
        if ((entry || received) && !recalc && serverLog && platform::isConnectionError(number)) {
            try {
                if (entry)
                    keepWaiting(request.logPath, host.entryFields());
                else
                    keepWaitingReceived(request.logPath, host.receivedFields(), request.receivedParts);
                if (entry)
                    ReservedSerial = 0;
                result.end = SaveResult::End::Waiting;
                warnJournal(result);
                return result;
            } catch (const RuntimeError& e) {
                result.errorNumber = e.number();
                result.errorDescription = e.description();
                ui::msgBox(QStringLiteral("Error ") + QString::number(e.number()) + u' ' + e.description()
                           + QStringLiteral(" The log server is not answering and the contact could not be kept "
                                            "until it does: it stays where it was typed."));
                result.end = SaveResult::End::Failed;
                warnJournal(result);
                return result;
            }
        }
        const bool retried = platform::isLockError(number);
        if (!retried || SaveStopRequested) {
            SaveStopRequested = 0;
            if (number == platform::dberr::ReadOnly)
                ui::msgBox(readOnlyLog(request.logPath));
            else if (const auto refused = diskRefusalMessage(request.kind, request.logPath, host.entryCall(), number,
                                                             description))
                ui::msgBox(*refused);
            else
                ui::msgBox(conv::Str(number) + u' ' + description + QStringLiteral(" Check your input for errors."));
            result.end = SaveResult::End::Failed;
            warnJournal(result);
            return result;
        }

        if (request.sharedLog && retries > 3 && !recordCheckLine(request.logPath)) {
            LockFileWritten = -1;
            writeRecordCheck(request.logPath, description);
        }
        ++retries;
        if (retries < 10) {
            // A lost server is named as such ("... is not answering"), not
            // taken for another station's lock.
            const QString cause = platform::isConnectionError(number) ? description.trimmed()
                                                                      : QStringLiteral("Table Locked by ") + LockOwner + u'.';
            host.showLockNotice(cause + QStringLiteral(" Retry number ") + QString::number(retries)
                                + QStringLiteral("    Click here to exit"));
            if (request.sharedLog) {
                host.beforeRetry();
                host.waitWithEvents(host.retryTenths() * 0.6);
                continue;
            }
        }
        break;
    }

    // The retries are used up, or the log is not shared: give up.
    const int number = result.errorNumber;
    if (recalc) {
        const QString token = u'@' + request.recalcNr + u'^';
        if (request.recalcErrorList && request.recalcErrorCount && !request.recalcErrorList->contains(token)) {
            *request.recalcErrorList += token;
            appendLines(QString::fromLatin1(RecalcErrorFile),
                        {request.recalcNr + u' ' + host.entryCall() + QStringLiteral(" record locked. unable to update")},
                        *request.recalcErrorCount == 0);
            ++*request.recalcErrorCount;
        }
        result.end = SaveResult::End::GaveUp;
        warnJournal(result);
        return result;
    }
    if (number != 0)
        ui::msgBox(QStringLiteral("Error ") + QString::number(number) + u' ' + result.errorDescription);
    else
        ui::msgBox(QStringLiteral("The log is locked by another user, so the contact was not saved. Please save it again."));
    if (number >= 0 && request.sharedLog) {
        FieldWrites entry;
        try {
            entry = host.entryFields();
        } catch (const RuntimeError&) {
            // What cannot be read is rescued as empty.
        }
        appendLines(QString::fromLatin1(RescueFile), rescueLines(entry, wouldBeNr), false);
        ui::msgBox(QStringLiteral("Recod locked by another user. The unsaved record was saved as a deleted record. If "
                                  "you can't save it you can use the 'Restore Last Deleted Record' function under "
                                  "'Tools' to retrieve the record."));
        result.end = SaveResult::End::Rescued;
    } else {
        result.end = SaveResult::End::GaveUp;
    }
    warnJournal(result);
    return result;
}

NewRecordResult writeNewRecord(const QString& logPath, bool sharedLog, NewRecordHost& host)
{
    NewRecordResult result;
    LockOwner.clear();
    int retries = 0;
    bool settled = false; // the log's connections were let go once for this save
    for (;;) {
        std::optional<SaveConnection> conn;
        try {
            conn.emplace(logPath);
            Database& db = conn->db();
            WriteGroup::yieldAll();
            conn->begin(true);
            const double last = highestNumber(db);
            const double first = last - 5 > 0 ? last - 5 : 0;
            Recordset rs = sharedLog ? db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR >= ? ORDER BY NR"),
                                                      {first})
                                     : db.openTable(QStringLiteral("LOG"));
            rs.AddNew();
            // A value its field cannot hold whole is refused before anything
            // is written: the page keeps the contact and says which box.
            if (const std::optional<QString> why = host.refusal(rs.fields())) {
                rs.CancelUpdate();
                rs.Close();
                conn->abandon();
                WriteFailed = -1;
                ui::msgBox(*why);
                result.end = NewRecordResult::End::Refused;
                return result;
            }
            const FieldWrites writes = host.fields();
            writeFields(rs, writes, nullptr);
            const double nr = nextContactNumber(last);
            rs.setField(QStringLiteral("NR"), nr);
            rs.Update();
            rs.Close();
            const double contacts = contactsIn(db);
            db.CommitTrans();
            if (conn->workFilesGone()) {
                conn->abandon();
                QString call;
                for (const FieldWrite& w : writes)
                    if (w.field.compare(QLatin1String("Call"), Qt::CaseInsensitive) == 0)
                        call = conv::Nz(w.value);
                if (!settleLog(logPath, nr, call)) {
                    if (!settled) {
                        settled = true;
                        continue;
                    }
                    throw RuntimeError(platform::dberr::DiskOrNetwork, kNotStored);
                }
            }
            conn->done();
            ReservedSerial = 0;
            result.end = NewRecordResult::End::Stored;
            result.nr = nr;
            result.countText = trimmedNumber(contacts);
            return result;
        } catch (const RuntimeError& e) {
            if (conn)
                conn->abandon();
            if (e.number() == platform::dberr::DiskOrNetwork && !isServerLog(logPath) && !settled) {
                settled = true;
                Database::closeConnectionsTo(logPath);
                continue;
            }
            if (platform::isLockError(e.number())) {
                LockOwner = lockOwnerFrom(e.description());
                if (++retries < 5) {
                    host.waitWithEvents(0.5);
                    if (!LockOwner.isEmpty())
                        host.showLockWait(QStringLiteral("Locked by ") + LockOwner);
                    else
                        ui::msgBox(e.description());
                    continue;
                }
                WriteFailed = -1;
                ui::msgBox(QStringLiteral("Could not resolve a record lock conflict with another user. Wait a second "
                                          "or two and click the save button on the input screen"));
                result.end = NewRecordResult::End::LockGaveUp;
                return result;
            }
            WriteFailed = -1;
            if (e.number() == platform::dberr::ReadOnly)
                ui::msgBox(readOnlyLog(logPath));
            else
                ui::msgBox(QStringLiteral("Error 250-") + QString::number(e.number()) + u' ' + e.description()
                           + QStringLiteral(" There was an error when trying to write this record. Please enter it "
                                            "and try again. If this is unsuccessful you can look at the keyStroke.log "
                                            "file to see what was entered"));
            result.end = NewRecordResult::End::Failed;
            return result;
        }
    }
}

} // namespace logstore
