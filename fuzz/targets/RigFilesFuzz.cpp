// The rig command table files RIGNAME.CSV.TXT and RIGNAME1.CSV.TXT as the
// rig editor's Import reads them into RIGSETUP.MDB. The input is a byte that
// chooses the file, then the file. A file is stored whole or not at all: a
// stored file adds a row for each of its data lines (fewer only where a name
// comes twice), a refused one leaves the table as it was.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "platform/db/RigDatabase.h"
#include "rig/setup/RigFiles.h"

namespace {

int rowCount(platform::Database& db, const QString& table)
{
    return db.openDynaset(QStringLiteral("SELECT RigName FROM ") + table).RecordCount();
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_rig_files");
    static const bool made = [] {
        platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true).close();
        return true;
    }();
    (void)made;
    fuzz::Input in(data, size);
    const rigfiles::FileLayout& layout = in.flag() ? rigfiles::rigSetup1File() : rigfiles::rigSetupFile();
    const QString text = fuzz::text8(in.rest());

    const QStringList lines = rigfiles::fileLines(text);
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\r'));
        const QString field = line.section(u'\t', 0, 0);
        FUZZ_CHECK(!field.startsWith(u'"') || rigfiles::unquoted(field).size() <= 1024);
    }

    platform::Database db = platform::rigdb::openRigDatabase(platform::rigdb::databaseName());
    rigfiles::ImportResult result;
    try {
        result = rigfiles::importText(db, layout, text);
    } catch (const platform::RuntimeError&) {
        // The editor reports the database's errors as a file it could not load.
        result.outcome = rigfiles::ImportResult::LoadError;
    }
    const int stored = rowCount(db, layout.table);
    if (result.outcome == rigfiles::ImportResult::Stored) {
        FUZZ_CHECK(result.rows == (lines.isEmpty() ? 0 : lines.size() - 1), QString::number(result.rows));
        FUZZ_CHECK(stored <= result.rows && (result.rows == 0 || stored > 0), QString::number(stored));
    } else {
        FUZZ_CHECK(result.rows == 0);
        FUZZ_CHECK(stored == 0, QString::number(stored));
        FUZZ_CHECK(!result.message.isEmpty());
    }
    FUZZ_CHECK(db.transactionLevel() == 0);
    db.execute(QStringLiteral("DELETE FROM ") + layout.table);
    db.close();
    return 0;
}
