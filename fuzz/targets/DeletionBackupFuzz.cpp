// The rescue file LastDeletedRec.txt that "Restore Last Deleted Record"
// reads: one line per field of table LOG. The input is that file: the
// restore question is made from it and the record is restored into a log,
// where every text field must hold what the backup says (a Null as Null, an
// escaped line break as a line break). Any text also survives the backup's
// line form.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "log/LogDatabase.h"
#include "log/RecordDeletion.h"
#include "log/WipeRestore.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QFile>

namespace {

const QString LogFile = QStringLiteral("FUZZ.LG");

bool isText(platform::FieldType type)
{
    return type == platform::FieldType::Text || type == platform::FieldType::Memo;
}

// The restored record against the values the backup holds.
void checkRestored(const QStringList& lines)
{
    const QVariantList expected = logstore::readDeletionBackup(lines);
    const auto fields = logdb::logTable().fields;
    platform::Database db(LogFile);
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG"));
    FUZZ_CHECK(rs.RecordCount() == 1);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!isText(fields[i].type))
            continue;
        const QVariant got = rs.field(fields[i].name);
        const QVariant& want = expected[i];
        FUZZ_CHECK(conv::IsNull(got) == conv::IsNull(want), fields[i].name);
        FUZZ_CHECK(conv::Nz(got) == conv::Nz(want), fields[i].name + QStringLiteral(": ") + conv::Nz(got));
    }
    rs.Close();
    db.execute(QStringLiteral("DELETE FROM LOG"));
    db.close();
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_deletion_backup");
    static const bool logMade = [] {
        logdb::createLog(LogFile);
        return true;
    }();
    (void)logMade;
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    fuzz::writeFile(QString::fromLatin1(wiperestore::BackupFile), bytes);

    const QStringList lines = wiperestore::readBackup();
    wiperestore::restoreQuestion(lines);
    bool restored = true;
    try {
        wiperestore::restoreRecord(LogFile, lines);
    } catch (const platform::RuntimeError&) {
        // The window tells the operator; nothing was added.
        restored = false;
    }
    if (restored)
        checkRestored(lines);

    // Any text of a text field comes back from its backup line.
    const QString text = fuzz::text8(bytes);
    const QString line = logstore::backupLine(text, platform::FieldType::Text);
    FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
    FUZZ_CHECK(logstore::backupValue(line, platform::FieldType::Text).toString() == text);
    return 0;
}
