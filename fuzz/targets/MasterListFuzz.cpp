// The master call list MASTER.CSV as the master list window imports it into
// MASTER.MDB. The input is the file. An import adds each call once (without
// regard to case) and says how many it added; one that fails adds nothing.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "lookup/MasterList.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QSet>

namespace {

const QString MasterFile = QStringLiteral("MASTER.MDB");

QStringList calls(platform::Database& db)
{
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Call FROM Call"), {}, platform::LockMode::ReadOnly);
    QStringList out;
    for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
        rs.setAbsolutePosition(i);
        out << rs.field(0).toString();
    }
    return out;
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_master_list");
    platform::Database db = masterlist::openForWriting(MasterFile);
    int added = -1;
    try {
        added = masterlist::importCalls(db, fuzz::text8(fuzz::bytesOf(data, size)));
    } catch (const platform::RuntimeError&) {
        // The window keeps the list as it was and says why.
    }
    FUZZ_CHECK(db.transactionLevel() == 0);
    const QStringList held = calls(db);
    if (added < 0) {
        FUZZ_CHECK(held.isEmpty(), QString::number(held.size()));
    } else {
        FUZZ_CHECK(held.size() == added, QString::number(held.size()));
        QSet<QString> seen;
        for (const QString& call : held) {
            FUZZ_CHECK(masterlist::isCall(call), call);
            FUZZ_CHECK(!seen.contains(call.toUpper()), call);
            seen.insert(call.toUpper());
        }
    }
    db.execute(QStringLiteral("DELETE FROM Call"));
    db.close();
    return 0;
}
