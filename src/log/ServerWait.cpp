#include "log/ServerWait.h"

#include "log/ContactFields.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/PostgresAddress.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using platform::Database;
using platform::FieldType;
using platform::LockMode;
using platform::Recordset;

namespace logstore {

QString waitingLogPath(const QString& serverAddress)
{
    const auto address = platform::pg::parseAddress(serverAddress);
    const QString plain = address ? address->display() : serverAddress.trimmed();
    const QByteArray digest = QCryptographicHash::hash(plain.toUtf8(), QCryptographicHash::Sha1).toHex().left(12).toUpper();
    return QStringLiteral("WAIT") + QString::fromLatin1(digest) + QStringLiteral(".LG");
}

bool sameContactFrequency(const QString& a, const QString& b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (x.compare(y, Qt::CaseInsensitive) == 0)
        return true;
    return conv::IsNumeric(x) && conv::IsNumeric(y) && conv::Val(x) == conv::Val(y);
}

std::optional<NamedRecord> findNamedRecord(Database& db, const QString& call, const QString& freq, const QString& op)
{
    Recordset rs = db.openDynaset(QStringLiteral("SELECT NR, Freq FROM log WHERE Call = ? AND Operator = ? ORDER BY NR"),
                                  {call, op}, LockMode::ReadOnly);
    for (; !rs.eof(); rs.MoveNext()) {
        const QString stored = conv::Nz(rs.field(QStringLiteral("Freq")));
        if (sameContactFrequency(stored, freq))
            return NamedRecord{rs.field(QStringLiteral("NR")), stored};
    }
    return std::nullopt;
}

namespace {

// Beside the waiting records, what each one is when it is not a contact
// saved here: a record another station sent, or its deletion. A waiting file
// of an older program has no such table: all it holds are contacts.
const QString kWaitChangeTable = QStringLiteral("WaitChange");
const QString kReceivedKind = QStringLiteral("RECEIVED");
const QString kDeletionKind = QStringLiteral("DELETE");

platform::TableDef waitChangeTable()
{
    return {kWaitChangeTable,
            {{QStringLiteral("NR"), FieldType::Double, 0, true},
             {QStringLiteral("Kind"), FieldType::Text, 8, true},
             // The fields a received record's edit writes, by name, "," between.
             {QStringLiteral("Fields"), FieldType::Memo},
             // The number of the record a deletion takes, noted before it is taken.
             {QStringLiteral("Target"), FieldType::Double}},
            {{QStringLiteral("PrimaryKey"), {QStringLiteral("NR")}, true, true}}};
}

enum class WaitKind { Contact, Received, Deletion };

struct WaitChange
{
    WaitKind kind = WaitKind::Contact;
    QStringList fields;
    QVariant target;
};

bool waitingFileThere(const QString& serverAddress) { return platform::existsNoCase(waitingLogPath(serverAddress)); }

double waitHighest(Database& db)
{
    return conv::Val(conv::Nz(db.openDynaset(QStringLiteral("SELECT max(NR) FROM log")).field(0)));
}

QHash<double, WaitChange> waitChanges(Database& db)
{
    QHash<double, WaitChange> changes;
    if (!db.tableExists(kWaitChangeTable))
        return changes;
    Recordset rs = db.openDynaset(QStringLiteral("SELECT NR, Kind, Fields, Target FROM WaitChange"), {}, LockMode::ReadOnly);
    for (; !rs.eof(); rs.MoveNext()) {
        WaitChange c;
        const QString kind = conv::Nz(rs.field(QStringLiteral("Kind")));
        c.kind = kind == kDeletionKind ? WaitKind::Deletion : kind == kReceivedKind ? WaitKind::Received : WaitKind::Contact;
        const QString fields = conv::Nz(rs.field(QStringLiteral("Fields")));
        if (!fields.isEmpty())
            c.fields = fields.split(u',');
        c.target = rs.field(QStringLiteral("Target"));
        changes.insert(conv::Val(conv::Nz(rs.field(QStringLiteral("NR")))), c);
    }
    return changes;
}

QStringList namesOf(const FieldWrites& writes)
{
    QStringList names;
    for (const FieldWrite& w : writes)
        if (!names.contains(w.field, Qt::CaseInsensitive))
            names << w.field;
    return names;
}

// The fields of a waiting contact as a save writes them, its number aside;
// only those named when a list is given.
FieldWrites waitingWrites(const Recordset& rs, const QStringList& only = {})
{
    FieldWrites writes;
    for (const platform::FieldDef& f : logdb::logTable().fields) {
        if (f.name.compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0 || rs.fieldIndex(f.name) < 0)
            continue;
        if (!only.isEmpty() && !only.contains(f.name, Qt::CaseInsensitive))
            continue;
        // A field the server log lacks (a log of an older program) is left out.
        writes.append({f.name, rs.field(f.name), true});
    }
    return writes;
}

// The waiting contact is on the server already: its write went through, and
// only its removal from the waiting file was cut off.
bool alreadyOnServer(Database& server, const Recordset& waiting)
{
    const QVariant call = waiting.field(QStringLiteral("Call"));
    const QVariant time = waiting.field(QStringLiteral("Time"));
    const QVariant freq = waiting.field(QStringLiteral("Freq"));
    if (conv::IsNull(call) || conv::IsNull(time) || conv::IsNull(freq))
        return false;
    return server
               .openDynaset(QStringLiteral("SELECT count(*) FROM log WHERE Call = ? AND Time = ? AND Freq = ?"),
                            {call, time, freq})
               .field(0)
               .toInt()
           > 0;
}

// Adds a waiting record with the fields, and what it is when it is no
// contact of this station, in one transaction.
void keep(const QString& serverAddress, const FieldWrites& writes, const QString& kind = QString(),
          const QStringList& fields = {})
{
    const QString path = waitingLogPath(serverAddress);
    if (!waitingFileThere(serverAddress))
        logdb::createLog(path);
    Database db(platform::resolveCase(path));
    const bool marked = db.tableExists(kWaitChangeTable);
    if (!kind.isEmpty() && !marked)
        db.createTable(waitChangeTable());
    db.BeginTrans();
    const double nr = waitHighest(db) + 1;
    Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.AddNew();
    rs.setField(QStringLiteral("NR"), nr);
    applyWrites(rs, writes);
    rs.Update();
    rs.Close();
    if (marked || !kind.isEmpty())
        db.execute(QStringLiteral("DELETE FROM WaitChange WHERE NR = ?"), {nr});
    if (!kind.isEmpty())
        db.execute(QStringLiteral("INSERT INTO WaitChange (NR, Kind, Fields) VALUES (?, ?, ?)"),
                   {nr, kind, fields.join(u',')});
    db.CommitTrans();
    db.close();
}

struct WaitingItem
{
    double nr = 0;
    WaitKind kind = WaitKind::Contact;
    QString call, freq, op;
};

// The waiting records and deletions in order; none when the file cannot be read.
QList<WaitingItem> waitingItems(const QString& serverAddress)
{
    QList<WaitingItem> items;
    if (!waitingFileThere(serverAddress))
        return items;
    try {
        Database db(platform::resolveCase(waitingLogPath(serverAddress)));
        const QHash<double, WaitChange> changes = waitChanges(db);
        Recordset rs = db.openDynaset(QStringLiteral("SELECT NR, Call, Freq, Operator FROM log ORDER BY NR"), {},
                                      LockMode::ReadOnly);
        for (; !rs.eof(); rs.MoveNext()) {
            WaitingItem item;
            item.nr = conv::Val(conv::Nz(rs.field(QStringLiteral("NR"))));
            item.kind = changes.value(item.nr).kind;
            item.call = conv::Nz(rs.field(QStringLiteral("Call")));
            item.freq = conv::Nz(rs.field(QStringLiteral("Freq")));
            item.op = conv::Nz(rs.field(QStringLiteral("Operator")));
            items << item;
        }
    } catch (const platform::RuntimeError&) {
        items.clear();
    }
    return items;
}

} // namespace

int waitingContacts(const QString& serverAddress)
{
    const QList<WaitingItem> items = waitingItems(serverAddress);
    return int(std::count_if(items.begin(), items.end(), [](const WaitingItem& i) { return i.kind != WaitKind::Deletion; }));
}

int waitingDeletions(const QString& serverAddress)
{
    const QList<WaitingItem> items = waitingItems(serverAddress);
    return int(std::count_if(items.begin(), items.end(), [](const WaitingItem& i) { return i.kind == WaitKind::Deletion; }));
}

QList<QVariantMap> waitingRecords(const QString& serverAddress)
{
    QList<QVariantMap> records;
    if (!waitingFileThere(serverAddress))
        return records;
    try {
        Database db(platform::resolveCase(waitingLogPath(serverAddress)));
        const QHash<double, WaitChange> changes = waitChanges(db);
        Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY NR"), {}, LockMode::ReadOnly);
        const QList<platform::FieldInfo> fields = rs.fields();
        for (; !rs.eof(); rs.MoveNext()) {
            if (changes.value(conv::Val(conv::Nz(rs.field(QStringLiteral("NR"))))).kind == WaitKind::Deletion)
                continue;
            QVariantMap record;
            for (const platform::FieldInfo& f : fields)
                record.insert(f.name, rs.field(f.name));
            records << record;
        }
    } catch (const platform::RuntimeError&) {
        records.clear();
    }
    return records;
}

void keepWaiting(const QString& serverAddress, const FieldWrites& writes) { keep(serverAddress, writes); }

void keepWaitingReceived(const QString& serverAddress, const FieldWrites& asNew, const QStringList& parts)
{
    keep(serverAddress, asNew, kReceivedKind, namesOf(parts.isEmpty() ? asNew : contactfields::receivedWrites(parts)));
}

void keepWaitingDeletion(const QString& serverAddress, const QString& call, const QString& freq, const QString& op)
{
    keep(serverAddress,
         {{QStringLiteral("Call"), call}, {QStringLiteral("Freq"), freq}, {QStringLiteral("Operator"), op}},
         kDeletionKind);
}

std::optional<double> waitingNamed(const QString& serverAddress, const QString& call, const QString& freq,
                                   const QString& op)
{
    std::optional<double> named;
    for (const WaitingItem& item : waitingItems(serverAddress)) {
        if (item.call != call || item.op != op || !sameContactFrequency(item.freq, freq))
            continue;
        if (item.kind == WaitKind::Deletion)
            named.reset();
        else if (!named)
            named = item.nr;
    }
    return named;
}

void updateWaiting(const QString& serverAddress, double waitingNr, const FieldWrites& writes)
{
    Database db(platform::resolveCase(waitingLogPath(serverAddress)));
    const QHash<double, WaitChange> changes = waitChanges(db);
    db.BeginTrans();
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {waitingNr}, LockMode::Pessimistic);
    if (!rs.eof()) {
        rs.Edit();
        applyWrites(rs, writes);
        rs.Update();
    }
    rs.Close();
    // A received record's edit writes what both messages carried.
    if (const auto c = changes.constFind(waitingNr); c != changes.cend() && c->kind == WaitKind::Received) {
        QStringList fields = c->fields;
        for (const QString& name : namesOf(writes))
            if (!fields.contains(name, Qt::CaseInsensitive))
                fields << name;
        db.execute(QStringLiteral("UPDATE WaitChange SET Fields = ? WHERE NR = ?"), {fields.join(u','), waitingNr});
    }
    db.CommitTrans();
    db.close();
}

void writeWaiting(const QString& serverAddress, QList<WrittenContact>& written)
{
    if (!waitingFileThere(serverAddress))
        return;
    const QString path = platform::resolveCase(waitingLogPath(serverAddress));
    Database local(path);
    const QHash<double, WaitChange> changes = waitChanges(local);
    const bool marked = local.tableExists(kWaitChangeTable);
    Recordset waiting = local.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY NR"));
    for (; !waiting.eof(); waiting.MoveNext()) {
        const double localNr = conv::Val(conv::Nz(waiting.field(QStringLiteral("NR"))));
        const WaitChange change = changes.value(localNr);
        const QString call = conv::Nz(waiting.field(QStringLiteral("Call")));
        const QString freq = conv::Nz(waiting.field(QStringLiteral("Freq")));
        const QString op = conv::Nz(waiting.field(QStringLiteral("Operator")));
        Database server(serverAddress);
        server.BeginTrans();
        std::optional<WrittenContact> done;
        auto add = [&] {
            const double nr = waitHighest(server) + 1;
            Recordset rs = server.openTable(QStringLiteral("LOG"));
            rs.AddNew();
            rs.setField(QStringLiteral("NR"), nr);
            applyWrites(rs, waitingWrites(waiting));
            rs.Update();
            rs.Close();
            done = WrittenContact{call, nr, WrittenContact::Change::Added};
        };
        switch (change.kind) {
        case WaitKind::Contact:
            if (!alreadyOnServer(server, waiting))
                add();
            break;
        case WaitKind::Received:
            // Applied as it would have been when it came: to the record it
            // names, else as a new contact. Applying it twice writes the
            // same values twice.
            if (const std::optional<NamedRecord> named = findNamedRecord(server, call, freq, op)) {
                Recordset rs = server.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {named->nr},
                                                  LockMode::Pessimistic);
                if (!rs.eof()) {
                    rs.Edit();
                    applyWrites(rs, waitingWrites(waiting, change.fields));
                    rs.Update();
                    done = WrittenContact{call, conv::Val(conv::Nz(named->nr)), WrittenContact::Change::Edited};
                }
                rs.Close();
            } else {
                add();
            }
            break;
        case WaitKind::Deletion: {
            // The record it takes is noted before it is taken: a deletion
            // applied again takes that record or none, never a second one
            // alike.
            QVariant target = change.target;
            if (conv::IsNull(target) || !target.isValid())
                if (const std::optional<NamedRecord> named = findNamedRecord(server, call, freq, op)) {
                    target = named->nr;
                    local.execute(QStringLiteral("UPDATE WaitChange SET Target = ? WHERE NR = ?"), {target, localNr});
                }
            if (target.isValid() && !conv::IsNull(target)
                && server.execute(QStringLiteral("DELETE FROM log WHERE NR = ? AND Call = ? AND Operator = ?"),
                                  {target, call, op})
                       > 0)
                done = WrittenContact{call, conv::Val(conv::Nz(target)), WrittenContact::Change::Deleted};
            break;
        }
        }
        server.CommitTrans();
        server.close();
        local.execute(QStringLiteral("DELETE FROM log WHERE NR = ?"), {localNr});
        if (marked)
            local.execute(QStringLiteral("DELETE FROM WaitChange WHERE NR = ?"), {localNr});
        if (done)
            written.append(*done);
    }
    waiting.Close();
    const bool empty = local.openDynaset(QStringLiteral("SELECT count(*) FROM log")).field(0).toInt() == 0;
    local.close();
    if (empty) {
        Database::closeConnectionsTo(path);
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
    }
}

} // namespace logstore
