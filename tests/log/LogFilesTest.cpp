// Deleting, copying and repairing a log on disk with its score file and the
// database engine's companions: companions present and missing, a log open
// elsewhere, a copy taken while another connection writes, and a file with a
// damaged page.
#include "TestSupport.h"

#include "log/LogDatabase.h"
#include "log/LogFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/Errors.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using platform::Database;

namespace {

class LogFilesTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedTimeout_ = Database::defaultBusyTimeout();
        Database::setDefaultBusyTimeout(1);
    }
    void TearDown() override
    {
        Database::setDefaultBusyTimeout(savedTimeout_);
        ProgramFolderTest::TearDown();
    }
    // Another program holding the log open, until it is dropped.
    std::unique_ptr<QProcess> holder(const QString& log)
    {
        auto child = std::make_unique<QProcess>();
        child->setProgram(QStringLiteral(QVK_LOG_SAVE_CHILD));
        child->setArguments({dir_.path(), QStringLiteral("hold"), log});
        child->start();
        EXPECT_TRUE(child->waitForReadyRead(10000));
        EXPECT_EQ(child->readLine().trimmed(), QByteArray("holding"));
        return child;
    }
    static void drop(QProcess& child)
    {
        child.closeWriteChannel();
        child.waitForFinished(10000);
    }
    void makeLog(const QString& name, int contacts, const QString& contestStamp = QString())
    {
        logdb::createLog(path(name));
        Database db(path(name));
        logdb::keepContestStamp(db, contestStamp, false);
        db.BeginTrans();
        for (int i = 1; i <= contacts; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, memo) VALUES (?, ?, ?)"),
                       {i, QStringLiteral("K%1AB").arg(i), QString(200, QChar(u'a' + i % 26))});
        db.CommitTrans();
        db.close();
    }
    int count(const QString& name)
    {
        Database db(path(name));
        return db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
    }
    int savedTimeout_ = 0;
};

TEST_F(LogFilesTest, NamesOfALogsFiles)
{
    EXPECT_EQ(logfiles::scoreFile(QStringLiteral("/logs/field.day.LG")), QStringLiteral("/logs/field.SCR"));
    EXPECT_EQ(logfiles::scoreFile(QStringLiteral("TEST.LG")), QStringLiteral("TEST.SCR"));
    EXPECT_EQ(logfiles::walFile(QStringLiteral("/a/T.LG")), QStringLiteral("/a/T.LG-wal"));
    EXPECT_TRUE(logfiles::isLogName(QStringLiteral("name.lg")));
    EXPECT_FALSE(logfiles::isLogName(QStringLiteral("NAME.SCR")));
    EXPECT_EQ(logfiles::copyTarget(QStringLiteral("backup.ext")), QStringLiteral("BACKUP.LG"));
    EXPECT_EQ(logfiles::copyTarget(QStringLiteral("sub/backup")), QStringLiteral("SUB/BACKUP.LG"));
    // The log box's text names the same file with or without ".LG", in any case.
    EXPECT_TRUE(logfiles::sameLog(path(QStringLiteral("TEST.LG")), QStringLiteral("test")));
    EXPECT_TRUE(logfiles::sameLog(QStringLiteral("TEST.LG"), path(QStringLiteral("test.lg"))));
    EXPECT_FALSE(logfiles::sameLog(path(QStringLiteral("TEST.LG")), QStringLiteral("TEST2")));
}

TEST_F(LogFilesTest, DeleteTakesTheCompanionsAndReportsAMissingScoreFile)
{
    makeLog(QStringLiteral("A.LG"), 3);
    writeFile(QStringLiteral("A.SCR"), "score");
    writeFile(QStringLiteral("A.LG-wal"), "");
    writeFile(QStringLiteral("A.LG-shm"), "");
    EXPECT_EQ(logfiles::deleteLog(path(QStringLiteral("A.LG"))), QStringList());
    for (const char* f : {"A.LG", "A.SCR", "A.LG-wal", "A.LG-shm"})
        EXPECT_FALSE(exists(QString::fromLatin1(f))) << f;

    makeLog(QStringLiteral("B.LG"), 1);
    const QStringList failures = logfiles::deleteLog(path(QStringLiteral("B.LG")));
    EXPECT_FALSE(exists(QStringLiteral("B.LG")));
    ASSERT_EQ(failures.size(), 1); // the score file only; the engine's files are not missed
    EXPECT_TRUE(failures[0].contains(QLatin1String("B.SCR")));
}

TEST_F(LogFilesTest, ALogOpenElsewhereIsNeitherDeletedNorRepaired)
{
    makeLog(QStringLiteral("A.LG"), 3);
    writeFile(QStringLiteral("A.SCR"), "score");
    auto other = holder(QStringLiteral("A.LG"));
    for (auto op : {+[](const QString& p) { logfiles::deleteLog(p); }, +[](const QString& p) { logfiles::repairLog(p); }}) {
        try {
            op(path(QStringLiteral("A.LG")));
            ADD_FAILURE() << "not refused";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::dberr::FileInUse);
        }
        EXPECT_TRUE(exists(QStringLiteral("A.LG")));
        EXPECT_TRUE(exists(QStringLiteral("A.SCR")));
    }
    drop(*other);
    EXPECT_EQ(count(QStringLiteral("A.LG")), 3);
}

// The program's own connections to a log (a view kept open, a connection
// that wrote) let go of it before the log is replaced, repaired or deleted:
// none of them goes on with the file left behind, and the next connection
// reads the new one.
TEST_F(LogFilesTest, TheProgramsOwnConnectionsLetGoBeforeTheLogIsReplaced)
{
    makeLog(QStringLiteral("A.LG"), 5);
    makeLog(QStringLiteral("B.LG"), 2);
    Database view(path(QStringLiteral("B.LG")));
    platform::Recordset rows = view.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    Database writer(path(QStringLiteral("B.LG")));
    writer.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (3, 'W3AW')"));
    EXPECT_EQ(logfiles::copyLog(path(QStringLiteral("A.LG")), path(QStringLiteral("B.LG"))), QStringList());
    EXPECT_FALSE(view.isOpen());
    EXPECT_FALSE(writer.isOpen());
    EXPECT_EQ(count(QStringLiteral("B.LG")), 5);
    EXPECT_TRUE(platform::Database::integrityProblems(path(QStringLiteral("B.LG"))).isEmpty());

    Database again(path(QStringLiteral("B.LG")));
    logfiles::repairLog(path(QStringLiteral("B.LG")));
    EXPECT_FALSE(again.isOpen());
    EXPECT_EQ(count(QStringLiteral("B.LG")), 5);
    Database last(path(QStringLiteral("B.LG")));
    logfiles::deleteLog(path(QStringLiteral("B.LG")));
    EXPECT_FALSE(last.isOpen());
    EXPECT_FALSE(exists(QStringLiteral("B.LG")));
}

TEST_F(LogFilesTest, CopyReplacesTheTargetWithItsScoreFile)
{
    makeLog(QStringLiteral("A.LG"), 5);
    writeFile(QStringLiteral("A.SCR"), "new score");
    makeLog(QStringLiteral("OLD.LG"), 1);
    writeFile(QStringLiteral("OLD.SCR"), "old score");
    writeFile(QStringLiteral("OLD.LG-wal"), "stale");
    EXPECT_EQ(logfiles::copyLog(path(QStringLiteral("A.LG")), path(QStringLiteral("OLD.LG"))), QStringList());
    EXPECT_EQ(count(QStringLiteral("OLD.LG")), 5);
    EXPECT_EQ(readFile(QStringLiteral("OLD.SCR")), QByteArray("new score"));
    EXPECT_FALSE(exists(QStringLiteral("OLD.LG.copying")));
    EXPECT_EQ(count(QStringLiteral("A.LG")), 5);

    // Without a score file the target keeps none of an earlier log.
    QFile::remove(path(QStringLiteral("A.SCR")));
    EXPECT_EQ(logfiles::copyLog(path(QStringLiteral("A.LG")), path(QStringLiteral("OLD.LG"))), QStringList());
    EXPECT_FALSE(exists(QStringLiteral("OLD.SCR")));

    // Onto itself: refused, the log unchanged.
    EXPECT_THROW(logfiles::copyLog(path(QStringLiteral("A.LG")), path(QStringLiteral("a.lg"))), platform::RuntimeError);
    EXPECT_EQ(count(QStringLiteral("A.LG")), 5);
}

TEST_F(LogFilesTest, CopyOntoALogOpenElsewhereLeavesItAlone)
{
    makeLog(QStringLiteral("A.LG"), 5);
    makeLog(QStringLiteral("B.LG"), 2);
    auto other = holder(QStringLiteral("B.LG"));
    EXPECT_THROW(logfiles::copyLog(path(QStringLiteral("A.LG")), path(QStringLiteral("B.LG"))), platform::RuntimeError);
    drop(*other);
    EXPECT_EQ(count(QStringLiteral("B.LG")), 2);
}

TEST_F(LogFilesTest, CopyWhileAnotherConnectionWritesHoldsOnlyCommittedContacts)
{
    makeLog(QStringLiteral("A.LG"), 10);
    Database writer(path(QStringLiteral("A.LG")));
    // Committed, still in the write-ahead log: in the copy.
    writer.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (11, 'W1AW')"));
    // Not committed: not in the copy.
    writer.BeginTrans();
    writer.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (12, 'W2AW')"));
    EXPECT_TRUE(exists(QStringLiteral("A.LG-wal")));
    EXPECT_EQ(logfiles::copyLog(path(QStringLiteral("A.LG")), path(QStringLiteral("COPY.LG"))), QStringList());
    writer.CommitTrans();
    writer.close();
    EXPECT_EQ(count(QStringLiteral("COPY.LG")), 11);
    EXPECT_TRUE(platform::Database::integrityProblems(path(QStringLiteral("COPY.LG"))).isEmpty());
    EXPECT_EQ(count(QStringLiteral("A.LG")), 12);
}

// A backup never writes over a log in use, however its name is spelt: the
// file stays the same file on the disk with every contact, and the refusal
// names it. A backup file that is no log in use is written.
TEST_F(LogFilesTest, ABackupIsNeverWrittenOverALogInUse)
{
    makeLog(QStringLiteral("LIVE.LG"), 5);
    makeLog(QStringLiteral("OLD.LG"), 2);
    makeLog(QStringLiteral("HELD.LG"), 1);
    makeLog(QStringLiteral("ELSEWHERE.LG"), 1);
    ASSERT_TRUE(QFile::link(dir_.path(), path(QStringLiteral("again"))));
    Database live(path(QStringLiteral("LIVE.LG")));
    Database held(path(QStringLiteral("HELD.LG")));
    auto other = holder(path(QStringLiteral("ELSEWHERE.LG")));
    const struct
    {
        const char* target;
        const char* logInUse;
    } refused[] = {
        {"LIVE.LG", "LIVE.LG"},
        {"again/live.lg", "LIVE.LG"},     // through a link, in another case
        {"again/../LIVE.LG", ""},        // held open by this program
        {"HELD.LG", "LIVE.LG"},          // another log this program holds open
        {"ELSEWHERE.LG", "LIVE.LG"},     // open in another program
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.target);
        const QString target = path(QString::fromLatin1(r.target));
        const QString inUse = *r.logInUse ? path(QString::fromLatin1(r.logInUse)) : QString();
        try {
            logfiles::backUpLog(path(QStringLiteral("OLD.LG")), target, inUse);
            ADD_FAILURE() << "the backup was written";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::dberr::FileInUse);
            EXPECT_TRUE(e.description().contains(target)) << e.description().toStdString();
        }
    }
    drop(*other);
    EXPECT_TRUE(live.isOpen());
    EXPECT_EQ(live.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 5);
    EXPECT_EQ(held.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 1);
    live.close();
    held.close();
    EXPECT_EQ(Database(path(QStringLiteral("LIVE.LG"))).openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 5);

    // A backup over a log nobody has open is made.
    logfiles::backUpLog(path(QStringLiteral("LIVE.LG")), path(QStringLiteral("ELSEWHERE.LG")), path(QStringLiteral("LIVE.LG")));
    EXPECT_EQ(Database(path(QStringLiteral("ELSEWHERE.LG"))).openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 5);
}

TEST_F(LogFilesTest, RepairCompactsASoundLog)
{
    makeLog(QStringLiteral("A.LG"), 50);
    {
        Database db(path(QStringLiteral("A.LG")));
        db.execute(QStringLiteral("DELETE FROM LOG WHERE NR > 5"));
    }
    const qint64 before = QFile(path(QStringLiteral("A.LG"))).size();
    const logfiles::Repair repair = logfiles::repairLog(path(QStringLiteral("A.LG")));
    EXPECT_EQ(repair.problems, QStringList());
    EXPECT_EQ(repair.salvaged, QString());
    EXPECT_FALSE(exists(QStringLiteral("A.LG.DAMAGED")));
    EXPECT_LT(QFile(path(QStringLiteral("A.LG"))).size(), before);
    EXPECT_EQ(count(QStringLiteral("A.LG")), 5);
}

// A log cut short (a copy that broke off, a full disk) or with a page
// overwritten: the compaction cannot read it, so the repair reads back
// every contact the file still holds into a new log of its name, in their
// order and field by field, and keeps the damaged file as it was beside it.
TEST_F(LogFilesTest, ADamagedLogIsRebuiltFromWhatItStillHolds)
{
    // A page in the middle of those that hold the contacts themselves (its
    // number counted from 1), as the engine tells.
    qint64 tablePage = 0;
    const struct
    {
        const char* what;
        std::function<void(QByteArray&)> damage;
    } rows[] = {
        {"cut to nine tenths", [](QByteArray& f) { f.truncate(f.size() * 9 / 10 / 4096 * 4096); }},
        {"cut in the middle of a page", [](QByteArray& f) { f.truncate(f.size() * 7 / 10 + 1000); }},
        {"a page of the table overwritten",
         [&](QByteArray& f) { f.replace((tablePage - 1) * 4096, 4096, QByteArray(4096, '\x5a')); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const char* f : {"A.LG", "A.LG.DAMAGED", "rebuiltA.LG", "tmpA.LG"})
            QFile::remove(path(QString::fromLatin1(f)));
        makeLog(QStringLiteral("A.LG"), 400, QStringLiteral("CQ World Wide DX Contest@K"));
        {
            Database db(path(QStringLiteral("A.LG")));
            std::vector<qint64> pages;
            db.forEachRow(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'LOG' AND pagetype = 'leaf' "
                                         "ORDER BY pageno"),
                          {}, [&](const QVariantList& r) { pages.push_back(r.value(0).toLongLong()); });
            ASSERT_GT(pages.size(), 10u);
            tablePage = pages[pages.size() / 2];
            db.close();
        }
        QByteArray bytes = readFile(QStringLiteral("A.LG"));
        ASSERT_GT(bytes.size(), 40 * 4096);
        row.damage(bytes);
        QFile::remove(path(QStringLiteral("A.LG")));
        writeFile(QStringLiteral("A.LG"), bytes);
        const logfiles::Repair repair = logfiles::repairLog(path(QStringLiteral("A.LG")));
        EXPECT_EQ(repair.problems, QStringList());
        EXPECT_EQ(platform::Database::integrityProblems(path(QStringLiteral("A.LG"))), QStringList());
        // The damaged file is kept byte for byte; no work file is left.
        EXPECT_EQ(readFile(QStringLiteral("A.LG.DAMAGED")), bytes);
        EXPECT_FALSE(exists(QStringLiteral("rebuiltA.LG")));
        EXPECT_FALSE(exists(QStringLiteral("tmpA.LG")));
        // Most contacts come back, each whole and as it was stored; the part
        // that could not be read is counted and said.
        Database db(path(QStringLiteral("A.LG")));
        std::vector<int> numbers;
        db.forEachRow(QStringLiteral("SELECT NR, Call, memo FROM LOG ORDER BY rowid"), {}, [&](const QVariantList& r) {
            const int nr = r.value(0).toInt();
            EXPECT_EQ(r.value(1).toString(), QStringLiteral("K%1AB").arg(nr));
            EXPECT_EQ(r.value(2).toString(), QString(200, QChar(u'a' + nr % 26)));
            numbers.push_back(nr);
        });
        // The contest the log belongs to.
        EXPECT_EQ(logdb::contestStamp(db), QStringLiteral("CQ World Wide DX Contest@K"));
        db.close();
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_EQ(repair.contacts, static_cast<int>(numbers.size()));
        EXPECT_GT(repair.contacts, 200);
        EXPECT_LT(repair.contacts, 400);
        EXPECT_GT(repair.unreadable, 0);
        EXPECT_TRUE(repair.salvaged.startsWith(
            QStringLiteral("%1 contact(s) were read back from it into a new log of its name; ").arg(repair.contacts)))
            << repair.salvaged.toStdString();
        EXPECT_TRUE(repair.salvaged.endsWith(
            QStringLiteral("The damaged file is kept as %1.").arg(path(QStringLiteral("A.LG.DAMAGED")))))
            << repair.salvaged.toStdString();
        // The rebuilt log takes new contacts after the last one it kept.
        Database(path(QStringLiteral("A.LG"))).execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (401, 'K401AB')"));
        EXPECT_EQ(count(QStringLiteral("A.LG")), repair.contacts + 1);
    }
}

// Rows far apart in the file's numbering (records deleted, a log joined
// from others) with a damaged page between: the rebuild finds the far rows
// without walking the numbers in between.
TEST_F(LogFilesTest, ARebuildFindsRowsFarApart)
{
    logdb::createLog(path(QStringLiteral("A.LG")));
    {
        Database db(path(QStringLiteral("A.LG")));
        db.BeginTrans();
        for (qint64 base : {qint64(0), qint64(1) << 50})
            for (int i = 1; i <= 200; ++i)
                db.execute(QStringLiteral("INSERT INTO LOG (rowid, NR, Call, memo) VALUES (?, ?, ?, ?)"),
                           {base + i, i, QStringLiteral("K%1AB").arg(i), QString(200, u'x')});
        db.CommitTrans();
    }
    platform::Database::closeAllConnections();
    QByteArray bytes = readFile(QStringLiteral("A.LG"));
    bytes.replace(12 * 4096, 4096, QByteArray(4096, '\x5a'));
    QFile::remove(path(QStringLiteral("A.LG")));
    writeFile(QStringLiteral("A.LG"), bytes);
    const logfiles::Repair repair = logfiles::repairLog(path(QStringLiteral("A.LG")));
    EXPECT_EQ(repair.problems, QStringList());
    EXPECT_FALSE(repair.salvaged.isEmpty());
    EXPECT_GT(repair.unreadable, 0);
    Database db(path(QStringLiteral("A.LG")));
    const int far = db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG WHERE rowid > ?"), {qint64(1) << 50}).field(0).toInt();
    EXPECT_GT(far, 150);
    EXPECT_EQ(count(QStringLiteral("A.LG")), repair.contacts);
}

// A file of which nothing can be read as a log is left as it was, and the
// repair says why.
TEST_F(LogFilesTest, AFileThatIsNoLogIsLeftAsItWas)
{
    writeFile(QStringLiteral("A.LG"), QByteArray("just text under a log's name\n").repeated(300));
    const QByteArray before = readFile(QStringLiteral("A.LG"));
    try {
        logfiles::repairLog(path(QStringLiteral("A.LG")));
        ADD_FAILURE() << "no failure";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::UnrecognizedFormat);
    }
    EXPECT_EQ(readFile(QStringLiteral("A.LG")), before);
    for (const char* f : {"A.LG.DAMAGED", "rebuiltA.LG", "tmpA.LG"})
        EXPECT_FALSE(exists(QString::fromLatin1(f))) << f;
}

TEST_F(LogFilesTest, ServerLogsAreNotFiles)
{
    const QString server = QStringLiteral("postgresql://qvk@localhost:5432/field");
    EXPECT_THROW(platform::Database::copyInto(server, path(QStringLiteral("X.LG"))), platform::RuntimeError);
    EXPECT_THROW(platform::Database::integrityProblems(server), platform::RuntimeError);
    EXPECT_FALSE(exists(QStringLiteral("X.LG")));
}

} // namespace
