// A commit's write-ahead log frames handed on in one write: each commit is in
// the file as its commit ends (another connection, on the library's own file
// system, reads it at once), a write the disk refuses fails the commit it
// belongs to, and frames a transaction spilled and then took back never land
// over another connection's commits.
#include "TestSupport.h"
#include "platform/db/WalFrameWrites.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

namespace {

class WalFrameWritesTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        platform::detail::installWalFrameWrites();
    }

    // A connection through the default file system (the layer), or through
    // the library's own ("unix").
    static sqlite3* open(const QString& file, const char* vfs = nullptr)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs),
                  SQLITE_OK);
        return db;
    }
    static int exec(sqlite3* db, const QString& sql)
    {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    static qint64 number(sqlite3* db, const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        qint64 n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return n;
    }
    static QString text(sqlite3* db, const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        QString t;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return t;
    }
    // A log like the program's: write-ahead, a table with indexes on text.
    sqlite3* newLog(const QString& file, const char* synchronous)
    {
        sqlite3* db = open(file);
        EXPECT_EQ(exec(db, QStringLiteral("PRAGMA journal_mode=WAL")), SQLITE_OK);
        EXPECT_EQ(exec(db, QStringLiteral("PRAGMA synchronous=%1").arg(QLatin1String(synchronous))), SQLITE_OK);
        EXPECT_EQ(exec(db, QStringLiteral("CREATE TABLE LOG (NR INTEGER, Call TEXT COLLATE NOCASE, memo TEXT)")),
                  SQLITE_OK);
        EXPECT_EQ(exec(db, QStringLiteral("CREATE INDEX LOG_Call ON LOG (Call)")), SQLITE_OK);
        EXPECT_EQ(exec(db, QStringLiteral("CREATE INDEX LOG_NR ON LOG (NR)")), SQLITE_OK);
        return db;
    }
    static QString insertRows(qint64 first, int rows)
    {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                              "INSERT INTO LOG SELECT i, 'DL' || (i * 7919 % 100003), hex(randomblob(60)) FROM n")
            .arg(first)
            .arg(first + rows - 1);
    }
};

TEST_F(WalFrameWritesTest, EveryCommitIsInTheFileAsItEndsAndTheLogStaysWhole)
{
    const struct
    {
        const char* what;
        const char* synchronous;
        int cachePages; // the writer's page cache: a small one spills
        int rowsPerCommit;
        int commits;
        bool checkpointBetween;
    } rows[] = {
        {"one contact a commit, synchronous FULL", "FULL", 2000, 1, 40, false},
        {"one contact a commit, synchronous NORMAL", "NORMAL", 2000, 1, 40, false},
        {"many pages a commit", "FULL", 2000, 300, 6, false},
        {"a commit bigger than what is held at most", "NORMAL", 2000, 20000, 2, false},
        {"a transaction spilling its cache", "FULL", 10, 3000, 3, false},
        {"the log started again after each checkpoint", "FULL", 2000, 50, 6, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString file = path(QStringLiteral("%1.LG").arg(&row - rows));
        sqlite3* writer = newLog(file, row.synchronous);
        exec(writer, QStringLiteral("PRAGMA cache_size=%1").arg(row.cachePages));
        sqlite3* reader = open(file, "unix");
        qint64 stored = 0;
        for (int c = 0; c < row.commits; ++c) {
            ASSERT_EQ(exec(writer, QStringLiteral("BEGIN IMMEDIATE")), SQLITE_OK);
            ASSERT_EQ(exec(writer, insertRows(stored + 1, row.rowsPerCommit)), SQLITE_OK);
            ASSERT_EQ(exec(writer, QStringLiteral("COMMIT")), SQLITE_OK);
            stored += row.rowsPerCommit;
            // Read straight from the files by a connection of its own.
            EXPECT_EQ(number(reader, "SELECT count(*) FROM LOG"), stored);
            EXPECT_EQ(number(reader, "SELECT max(NR) FROM LOG"), stored);
            if (row.checkpointBetween)
                EXPECT_EQ(exec(writer, QStringLiteral("PRAGMA wal_checkpoint(RESTART)")), SQLITE_OK);
        }
        sqlite3_close(reader);
        sqlite3_close(writer);
        sqlite3* check = open(file, "unix");
        EXPECT_EQ(text(check, "PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(number(check, "SELECT count(*) FROM LOG"), stored);
        EXPECT_EQ(number(check, "SELECT sum(NR) FROM LOG"), stored * (stored + 1) / 2);
        sqlite3_close(check);
    }
}

TEST_F(WalFrameWritesTest, FramesATransactionTookBackNeverLandOverAnotherConnectionsCommit)
{
    const QString file = path(QStringLiteral("TAKEN.LG"));
    sqlite3* writer = newLog(file, "FULL");
    // A cache of a few pages: the big transaction writes frames before its
    // end, and takes them back.
    exec(writer, QStringLiteral("PRAGMA cache_size=20"));
    ASSERT_EQ(exec(writer, insertRows(1, 10)), SQLITE_OK);
    ASSERT_EQ(exec(writer, QStringLiteral("BEGIN IMMEDIATE")), SQLITE_OK);
    ASSERT_EQ(exec(writer, insertRows(11, 1500)), SQLITE_OK);
    ASSERT_EQ(exec(writer, QStringLiteral("ROLLBACK")), SQLITE_OK);
    // Another connection commits where those frames were written.
    sqlite3* other = open(file, "unix");
    ASSERT_EQ(exec(other, insertRows(11, 5)), SQLITE_OK);
    // The first goes on writing.
    ASSERT_EQ(exec(writer, insertRows(16, 5)), SQLITE_OK);
    EXPECT_EQ(number(other, "SELECT count(*) FROM LOG"), 20);
    sqlite3_close(other);
    sqlite3_close(writer);
    sqlite3* check = open(file, "unix");
    EXPECT_EQ(text(check, "PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(number(check, "SELECT count(*) FROM LOG"), 20);
    EXPECT_EQ(number(check, "SELECT sum(NR) FROM LOG"), 210);
    sqlite3_close(check);
}

TEST_F(WalFrameWritesTest, AWriteTheDiskRefusesFailsItsCommitAndKeepsTheCommitsBefore)
{
    // The disk refuses: no file may grow past a size (the kernel's answer
    // to a write past it is an error, its signal ignored here).
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    // The limit and the signal as they were, however the test ends.
    struct Restore
    {
        rlimit limit;
        void (*handler)(int);
        ~Restore()
        {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        }
    } restore{was, std::signal(SIGXFSZ, SIG_IGN)};
    const struct
    {
        const char* what;
        const char* synchronous;
        int rowsPerCommit;
    } rows[] = {
        {"synchronous FULL, one contact", "FULL", 1},
        {"synchronous NORMAL, one contact", "NORMAL", 1},
        {"synchronous NORMAL, many pages", "NORMAL", 400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString file = path(QStringLiteral("FULL%1.LG").arg(&row - rows));
        sqlite3* writer = newLog(file, row.synchronous);
        ASSERT_EQ(exec(writer, insertRows(1, 20)), SQLITE_OK);
        // Room for the log as it is, not for the next commit's frames.
        const qint64 walSize = QFileInfo(file + QStringLiteral("-wal")).size();
        rlimit tight = was;
        tight.rlim_cur = rlim_t(walSize + 100);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const int rc = exec(writer, insertRows(21, row.rowsPerCommit));
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &was), 0);
        EXPECT_NE(rc, SQLITE_OK);
        EXPECT_EQ(number(writer, "SELECT count(*) FROM LOG"), 20);
        // Once the disk takes writes again, the next commit is stored.
        EXPECT_EQ(exec(writer, insertRows(21, 3)), SQLITE_OK);
        sqlite3_close(writer);
        sqlite3* check = open(file, "unix");
        EXPECT_EQ(text(check, "PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(number(check, "SELECT count(*) FROM LOG"), 23);
        sqlite3_close(check);
    }
}

} // namespace
