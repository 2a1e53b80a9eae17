// The decoder's RIGNAME.CSV as its Command Setup window's Import reads it
// into table rigsetup of RIGSETUP.MDB. Every line that is not empty is
// stored, refused as short or told as failed, one of the three; the table
// holds no more rigs than were stored; what is stored exports as lines of
// 59 fields, one a rig, which import whole (no line refused or failed); and
// after that one round, writing out and reading back changes nothing.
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

QString exportAll(platform::Database& db)
{
    platform::Recordset rs = db.openTable(platform::rigdb::RigSetup);
    rs.setIndex(platform::rigdb::NameIndex);
    return quenodel::rignamecsv::exportText(rs);
}

// The number of fields of each line of a text.
QList<int> fieldCounts(const QString& text)
{
    QList<int> counts;
    platform::csv::Reader r(text);
    while (!r.atEnd())
        counts << static_cast<int>(r.next().values.size());
    return counts;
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

    // What is stored exports as one line of 59 fields a rig. Export trims
    // the values (names too, so two rigs may become one); from then on a
    // table written out and read into an empty one writes out the same.
    const QString exported = exportAll(db);
    FUZZ_CHECK(fieldCounts(exported) == QList<int>(rigs, csv::FieldCount),
               QStringLiteral("%1 rigs").arg(rigs));
    db.execute(QStringLiteral("DELETE FROM rigsetup"));
    const csv::ImportResult back = csv::importText(db, exported);
    FUZZ_CHECK(back.refused == 0 && back.failures.empty() && back.stored == rigs);
    const QString second = exportAll(db);
    db.execute(QStringLiteral("DELETE FROM rigsetup"));
    csv::importText(db, second);
    FUZZ_CHECK(exportAll(db) == second);

    db.execute(QStringLiteral("DELETE FROM rigsetup"));
    db.close();
    return 0;
}
