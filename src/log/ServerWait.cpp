#include "log/ServerWait.h"

#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/PostgresAddress.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

using platform::Database;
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

namespace {

bool waitingFileThere(const QString& serverAddress) { return platform::existsNoCase(waitingLogPath(serverAddress)); }

double waitHighest(Database& db)
{
    return conv::Val(conv::Nz(db.openDynaset(QStringLiteral("SELECT max(NR) FROM log")).field(0)));
}

// The fields of a waiting contact as a save writes them, its number aside.
FieldWrites waitingWrites(const Recordset& rs)
{
    FieldWrites writes;
    for (const platform::FieldDef& f : logdb::logTable().fields) {
        if (f.name.compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0 || rs.fieldIndex(f.name) < 0)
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

} // namespace

int waitingContacts(const QString& serverAddress)
{
    if (!waitingFileThere(serverAddress))
        return 0;
    try {
        Database db(platform::resolveCase(waitingLogPath(serverAddress)));
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM log")).field(0).toInt();
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

QList<QVariantMap> waitingRecords(const QString& serverAddress)
{
    QList<QVariantMap> records;
    if (!waitingFileThere(serverAddress))
        return records;
    try {
        Database db(platform::resolveCase(waitingLogPath(serverAddress)));
        Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY NR"), {}, LockMode::ReadOnly);
        const QList<platform::FieldInfo> fields = rs.fields();
        for (; !rs.eof(); rs.MoveNext()) {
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

void keepWaiting(const QString& serverAddress, const FieldWrites& writes)
{
    const QString path = waitingLogPath(serverAddress);
    if (!waitingFileThere(serverAddress))
        logdb::createLog(path);
    Database db(platform::resolveCase(path));
    db.BeginTrans();
    Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.AddNew();
    rs.setField(QStringLiteral("NR"), waitHighest(db) + 1);
    applyWrites(rs, writes);
    rs.Update();
    rs.Close();
    db.CommitTrans();
    db.close();
}

void updateWaiting(const QString& serverAddress, double waitingNr, const FieldWrites& writes)
{
    Database db(platform::resolveCase(waitingLogPath(serverAddress)));
    db.BeginTrans();
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {waitingNr}, LockMode::Pessimistic);
    if (!rs.eof()) {
        rs.Edit();
        applyWrites(rs, writes);
        rs.Update();
    }
    rs.Close();
    db.CommitTrans();
    db.close();
}

void writeWaiting(const QString& serverAddress, QList<WrittenContact>& written)
{
    if (!waitingFileThere(serverAddress))
        return;
    const QString path = platform::resolveCase(waitingLogPath(serverAddress));
    Database local(path);
    Recordset waiting = local.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY NR"));
    for (; !waiting.eof(); waiting.MoveNext()) {
        const double localNr = conv::Val(conv::Nz(waiting.field(QStringLiteral("NR"))));
        Database server(serverAddress);
        server.BeginTrans();
        double nr = 0;
        if (!alreadyOnServer(server, waiting)) {
            nr = waitHighest(server) + 1;
            Recordset rs = server.openTable(QStringLiteral("LOG"));
            rs.AddNew();
            rs.setField(QStringLiteral("NR"), nr);
            applyWrites(rs, waitingWrites(waiting));
            rs.Update();
            rs.Close();
        }
        server.CommitTrans();
        server.close();
        local.execute(QStringLiteral("DELETE FROM log WHERE NR = ?"), {localNr});
        if (nr > 0)
            written.append({conv::Nz(waiting.field(QStringLiteral("Call"))), nr});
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
