// The decoder's RIGNAME.CSV as its Command Setup window's Import reads it
// into table rigsetup of RIGSETUP.MDB. Every line that is not empty is
// stored, refused as short or told as failed, one of the three; the table
// holds no more rigs than were stored; what is stored exports as lines of
// 59 fields, one a rig, which import again whole (no line refused or
// failed) without adding a rig.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "decoder/RigNameCsv.h"
#include "platform/Csv.h"
#include "platform/db/Database.h"
#include "platform/db/RigDatabase.h"

namespace {

int rigCount(platform::Database& db)
{
    return db.openDynaset(QStringLiteral("SELECT RigName FROM rigsetup")).RecordCount();
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_rig_name_csv");
    static const bool made = [] {
        platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true).close();
        return true;
    }();
    (void)made;
    namespace csv = quenodel::rignamecsv;
    const QString text = fuzz::text8(fuzz::bytesOf(data, size));

    int lines = 0;
    platform::csv::Reader reader(text);
    while (!reader.atEnd()) {
        const platform::csv::Record r = reader.next();
        const bool empty = r.values.size() == 1 && !r.values[0].quoted && r.values[0].text.trimmed().isEmpty();
        if (!empty)
            ++lines;
    }

    platform::Database db = platform::rigdb::openRigDatabase(platform::rigdb::databaseName());
    const csv::ImportResult result = csv::importText(db, text);
    const int failed = static_cast<int>(result.failures.size());
    FUZZ_CHECK(result.stored + result.refused + failed == lines,
               QStringLiteral("%1 stored, %2 refused, %3 failed of %4 lines")
                   .arg(result.stored).arg(result.refused).arg(failed).arg(lines));
    for (const auto& f : result.failures)
        FUZZ_CHECK(f.line >= 1 && !f.description.isEmpty());
    const int rigs = rigCount(db);
    FUZZ_CHECK(rigs <= result.stored, QStringLiteral("%1 rigs of %2 stored").arg(rigs).arg(result.stored));

    platform::Recordset rs = db.openTable(platform::rigdb::RigSetup);
    rs.setIndex(platform::rigdb::NameIndex);
    const QString exported = csv::exportText(rs);
    int exportedLines = 0;
    platform::csv::Reader again(exported);
    while (!again.atEnd()) {
        FUZZ_CHECK(again.next().values.size() == csv::FieldCount);
        ++exportedLines;
    }
    FUZZ_CHECK(exportedLines == rigs, QStringLiteral("%1 lines for %2 rigs").arg(exportedLines).arg(rigs));
    const csv::ImportResult back = csv::importText(db, exported);
    FUZZ_CHECK(back.refused == 0 && back.failures.empty() && back.stored == rigs);
    FUZZ_CHECK(rigCount(db) == rigs);

    db.execute(QStringLiteral("DELETE FROM rigsetup"));
    db.close();
    return 0;
}
