// A log file that another file takes the place of while this program holds
// it, and a file put in the place of a log whose write-ahead log was left
// beside it (a program killed with the log open). SQLite finds a file's
// write-ahead log and its index by the file's name: a connection left on the
// replaced file shares them with the file there now, and a file put under
// the name would take the old log as its own. Either way the pages of one
// database were written over the pages of the other (the log a station's
// evening left damaged: page 2 a copy of page 1).
#include "TestSupport.h"

#include "core/Module.h"
#include "log/LogDatabase.h"
#include "log/LogFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

using platform::Database;

namespace databasefilereplacedtest {

namespace {

class DatabaseFileReplacedTest : public qvktest::ProgramFolderTest
{
protected:
    static void addContacts(Database& db, int from, int to)
    {
        for (int nr = from; nr <= to; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band) VALUES (?, ?, '20')"),
                       {nr, QStringLiteral("K%1ABC").arg(nr)});
    }
    static int contacts(const QString& log)
    {
        Database db(log, platform::OpenOptions{.readOnly = true});
        const int n = db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
        db.close();
        return n;
    }
    static QStringList problems(const QString& log) { return Database::integrityProblems(log); }
    // The log's files as a program killed with it open leaves them: the
    // file and its write-ahead log, with commits the file does not hold.
    static void leaveAsKilled(const QString& log, int rows)
    {
        logdb::createLog(log);
        Database db(log);
        addContacts(db, 1, rows);
        const QString aside = QStringLiteral("aside");
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile::remove(aside + suffix);
            ASSERT_TRUE(QFile::copy(log + suffix, aside + suffix)) << (log + suffix).toStdString();
        }
        db.close();
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile::remove(log + suffix);
            ASSERT_TRUE(QFile::rename(aside + suffix, log + suffix));
        }
        ASSERT_GT(QFileInfo(log + QStringLiteral("-wal")).size(), 0);
    }
};

// The station's log replaced while a connection of the program is left on
// it (another log put in its place): the connection left on the old file
// stores nothing in the file there now, says so (3420, so its holder opens
// the log afresh), and its end neither copies the shared write-ahead log
// into its file nor removes that log and its index from under the
// connections of the file there now.
TEST_F(DatabaseFileReplacedTest, AConnectionLeftOnAReplacedLogWritesNothingIntoTheFileThereNow)
{
    logdb::createLog(QStringLiteral("LOG.LG"));
    Database left(QStringLiteral("LOG.LG"));
    addContacts(left, 1, 1);
    ASSERT_EQ(left.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 1);
    // Every commit is in the file (a checkpoint ran): the file there now
    // meets an empty write-ahead log under its name.
    left.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

    // Another log of 3 contacts is put in its place.
    logdb::createLog(QStringLiteral("OTHER.LG"));
    {
        Database other(QStringLiteral("OTHER.LG"));
        addContacts(other, 101, 103);
    }
    ASSERT_EQ(std::rename("OTHER.LG", "LOG.LG"), 0);

    // The program goes on with the log there now.
    Database now(QStringLiteral("LOG.LG"));
    addContacts(now, 104, 106);

    // The connection left on the old file stores nothing.
    try {
        addContacts(left, 2, 2);
        ADD_FAILURE() << "a contact was stored through a connection whose file is no longer the log";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::ObjectInvalid) << e.description().toStdString();
    }
    left.close();
    // Its end left the log's write-ahead log to the connections of the file there now.
    EXPECT_TRUE(QFile::exists(QStringLiteral("LOG.LG-wal")));
    EXPECT_EQ(contacts(QStringLiteral("LOG.LG")), 6);
    addContacts(now, 107, 107);
    now.close();
    Database::closeAllConnections();
    EXPECT_TRUE(problems(QStringLiteral("LOG.LG")).isEmpty()) << problems(QStringLiteral("LOG.LG")).join(u';').toStdString();
    EXPECT_EQ(contacts(QStringLiteral("LOG.LG")), 7);
}

// A file put in the place of a log, by every job that does so, whose
// write-ahead log a killed program left beside it: the file put there is
// the whole of the log afterwards, and the old log's pages never reach it.
TEST_F(DatabaseFileReplacedTest, AFilePutInThePlaceOfALogNeverTakesTheOldWriteAheadLog)
{
    struct Job
    {
        const char* name;
        std::function<void(const QString& source, const QString& target)> run;
        int expected; // contacts in the target afterwards
    };
    const Job jobs[] = {
        {"copy of a log over another (Copy a Log)",
         [](const QString& source, const QString& target) { logfiles::copyLog(source, target); }, 20},
        {"backup over an earlier backup (Auto Copy)",
         [](const QString& source, const QString& target) { logfiles::backUpLog(source, target, source); }, 20},
        {"compaction of the log itself (the repair)",
         [](const QString&, const QString& target) { Module::CompactDB(target, QString()); }, 5},
        {"a new log where the old file was removed",
         [](const QString&, const QString& target) {
             QFile::remove(target);
             logdb::createLog(target);
         },
         0},
    };
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        for (const char* f : {"SOURCE.LG", "TARGET.LG", "TARGET.LG-wal", "TARGET.LG-shm"})
            QFile::remove(QString::fromLatin1(f));
        logdb::createLog(QStringLiteral("SOURCE.LG"));
        {
            Database source(QStringLiteral("SOURCE.LG"));
            addContacts(source, 1, 20);
        }
        Database::closeAllConnections();
        ASSERT_NO_FATAL_FAILURE(leaveAsKilled(QStringLiteral("TARGET.LG"), 5));
        job.run(QStringLiteral("SOURCE.LG"), QStringLiteral("TARGET.LG"));
        Database::closeAllConnections();
        EXPECT_TRUE(problems(QStringLiteral("TARGET.LG")).isEmpty())
            << problems(QStringLiteral("TARGET.LG")).join(u';').toStdString();
        EXPECT_EQ(contacts(QStringLiteral("TARGET.LG")), job.expected);
    }
}

} // namespace

} // namespace databasefilereplacedtest
