#include "station/HeldLogged.h"

#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/Database.h"
#include "platform/db/PostgresAddress.h"

#include <QFileInfo>

using platform::Database;
using platform::FieldType;

namespace heldlogged {

namespace {

const QString kHeldTable = QStringLiteral("Held");

platform::TableDef heldTable()
{
    return {kHeldTable,
            {{QStringLiteral("NR"), FieldType::Double, 0, true},
             {QStringLiteral("Log"), FieldType::Memo},
             {QStringLiteral("Adif"), FieldType::Memo},
             {QStringLiteral("Taking"), FieldType::Integer, 0, true, 0}},
            {{QStringLiteral("PrimaryKey"), {QStringLiteral("NR")}, true, true}}};
}

QString heldPath() { return platform::resolveCase(QString::fromLatin1(kFile)); }

bool heldFileThere() { return platform::existsNoCase(QString::fromLatin1(kFile)); }

// The file, made with its table when it is missing.
Database openHeld()
{
    Database db(heldPath(), platform::OpenOptions{.create = true});
    if (!db.tableExists(kHeldTable))
        db.createTable(heldTable());
    return db;
}

} // namespace

QString logKey(const QString& logName)
{
    const QString name = logName.trimmed();
    if (const auto address = platform::pg::parseAddress(name))
        return address->display();
    return QFileInfo(platform::resolveCase(name)).absoluteFilePath();
}

void keep(const QString& logName, const QString& adif)
{
    Database db = openHeld();
    db.BeginTrans();
    const double next = conv::Val(conv::Nz(db.openDynaset(QStringLiteral("SELECT max(NR) FROM Held")).field(0))) + 1;
    db.execute(QStringLiteral("INSERT INTO Held (NR, Log, Adif, Taking) VALUES (?, ?, ?, 0)"), {next, logKey(logName), adif});
    db.CommitTrans();
    db.close();
}

QList<Held> heldFor(const QString& logName)
{
    QList<Held> held;
    if (!heldFileThere())
        return held;
    try {
        Database db(heldPath());
        if (!db.tableExists(kHeldTable))
            return held;
        db.forEachRow(QStringLiteral("SELECT NR, Adif, Taking FROM Held WHERE Log = ? ORDER BY NR"), {logKey(logName)},
                      [&held](const QVariantList& row) {
                          held << Held{conv::Val(conv::Nz(row.value(0))), conv::Nz(row.value(1)), row.value(2).toInt() != 0};
                      });
    } catch (const platform::RuntimeError&) {
        held.clear();
    }
    return held;
}

bool anyHeld()
{
    if (!heldFileThere())
        return false;
    try {
        Database db(heldPath());
        return db.tableExists(kHeldTable)
               && db.openDynaset(QStringLiteral("SELECT count(*) FROM Held")).field(0).toInt() > 0;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

void markTaking(double id) { openHeld().execute(QStringLiteral("UPDATE Held SET Taking = 1 WHERE NR = ?"), {id}); }

void drop(double id) { openHeld().execute(QStringLiteral("DELETE FROM Held WHERE NR = ?"), {id}); }

} // namespace heldlogged
