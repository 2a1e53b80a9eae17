// A log file that is damaged (cut short, pages overwritten, another file
// under its name) as the repair reads it: the compaction, then the rebuild
// from the rows the file still holds. Either the repair raises and the file
// is left as it was, with nothing left beside it; or the log of the name is
// sound, holds the contacts the repair counts, and the damaged file is kept
// as it was beside it. ("As it was" save for the header's bookkeeping that
// an open for writing sets when it turns the file to a write-ahead log, as
// the program's own logs always have it: the format bytes 18 and 19, the
// change counter at 24 and the version it is valid for at 92.)
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "log/LogFiles.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray contentOf(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool sameFile(QByteArray kept, QByteArray input)
{
    if (kept.size() != input.size())
        return false;
    if (input.startsWith("SQLite format 3") && input.size() >= 96)
        for (int at : {18, 19, 24, 25, 26, 27, 92, 93, 94, 95})
            kept[at] = input[at] = 0;
    return kept == input;
}

void clear()
{
    platform::Database::closeAllConnections();
    for (const QString& name : QDir().entryList(QDir::Files))
        QFile::remove(name);
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_damaged_log");
    clear();
    const QByteArray input = fuzz::bytesOf(data, size).toByteArray();
    const QString log = QDir::current().absoluteFilePath(fuzz::writeFile(QStringLiteral("A.LG"), input));
    try {
        const logfiles::Repair repair = logfiles::repairLog(log);
        if (!repair.salvaged.isEmpty()) {
            FUZZ_CHECK(repair.problems.isEmpty());
            FUZZ_CHECK(sameFile(contentOf(log + QStringLiteral(".DAMAGED")), input));
            platform::Database db(log);
            FUZZ_CHECK(db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt() == repair.contacts);
            db.close();
        }
    } catch (const platform::RuntimeError&) {
        FUZZ_CHECK(sameFile(contentOf(log), input));
        FUZZ_CHECK(!QFile::exists(log + QStringLiteral(".DAMAGED")));
        FUZZ_CHECK(!QFile::exists(QStringLiteral("rebuiltA.LG")));
    }
    clear();
    return 0;
}
