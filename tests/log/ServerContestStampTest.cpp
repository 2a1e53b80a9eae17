// The contest of a log on a server without a kept stamp, as the export
// after every save asks for it: each look reads the rows stored since the
// last one, by this station or any other, so that it reads as little of a
// log of 100,000 contacts as of one of 1,000, and it names what a reading
// of the whole log names whatever the stations store, delete or change.
#include "log/LogDatabase.h"

#include "core/StartupSupport.h"
#include "platform/PgTestServer.h"
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace {

using platform::Database;

class ServerContestStampTest : public qvktest::ProgramFolderTest
{
protected:
    void TearDown() override
    {
        logdb::forgetContestStampLook();
        ProgramFolderTest::TearDown();
    }
    // A statement as the server spells it, outside the program's layer.
    static void run(Database& db, const QString& sql)
    {
        QSqlQuery q(db.connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // A contact stored by another station (a statement of its own).
    static void store(Database& station, int nr, const QString& stamp)
    {
        station.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, contestname) VALUES (?, ?, '20', ?)"),
                        {nr, QStringLiteral("DL%1X").arg(nr), stamp.isEmpty() ? QVariant() : QVariant(stamp)});
    }
};

// The pages of the server's tables and indexes that the statements on the
// log's database have read so far (pg_stat_statements).
qint64 pagesRead(Database& db)
{
    QSqlQuery q(db.connection());
    if (!q.exec(QStringLiteral("SELECT coalesce(sum(shared_blks_hit + shared_blks_read), 0) FROM pg_stat_statements "
                               "WHERE dbid = (SELECT oid FROM pg_database WHERE datname = current_database())"))
        || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

TEST_F(ServerContestStampTest, ALookReadsNoMoreOfABigLogThanOfASmallOne)
{
    QVK_REQUIRE_PG_SERVER(pg);
    std::map<int, qint64> pages;
    for (const int contacts : {1000, 100000}) {
        SCOPED_TRACE(contacts);
        const QString address = pg->freshAddress();
        logdb::createLog(address);
        Database station(address);
        {
            QSqlQuery q(station.connection());
            if (!q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_stat_statements")))
                GTEST_SKIP() << "the server has no pg_stat_statements: " << q.lastError().text().toStdString();
        }
        run(station, QStringLiteral("INSERT INTO \"LOG\" (\"NR\", \"Call\", \"Band\", \"mode\") SELECT g, 'K' || g, "
                                    "'40', 'CW' FROM generate_series(1, %1) AS g")
                         .arg(contacts));
        run(station, QStringLiteral("ANALYZE \"LOG\""));
        Database log(address, platform::OpenOptions{.readOnly = true});
        EXPECT_EQ(logdb::contestStamp(log, address), QString());
        // The look after another station's save, and after this station's.
        Database other(address);
        for (Database* saving : {&other, &station}) {
            store(*saving, contacts + 1 + int(pages.count(contacts)), QString());
            const qint64 before = pagesRead(station);
            ASSERT_GE(before, 0);
            EXPECT_EQ(logdb::contestStamp(log, address), QString());
            pages[contacts] += pagesRead(station) - before;
        }
        logdb::forgetContestStampLook();
    }
    EXPECT_LE(pages.at(100000) * 2, pages.at(1000) * 3)
        << pages.at(1000) << " pages read on 1,000 contacts, " << pages.at(100000) << " on 100,000";
}

// Each step, then the contest the look names next to the one a reading of
// the whole log names.
TEST_F(ServerContestStampTest, ALookNamesWhatTheWholeLogNamesWhateverTheStationsDo)
{
    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    logdb::createLog(address);
    Database log(address, platform::OpenOptions{.readOnly = true});
    Database other(address);
    Database storing(address);
    const struct
    {
        const char* what;
        std::function<void()> change;
        const char* contest;
    } steps[] = {
        {"another station stores an everyday contact", [&] { store(other, 10, QString()); }, ""},
        {"another station stores a contact with its contest",
         [&] { store(other, 20, QStringLiteral("CQ World Wide DX Contest@M")); }, "CQ World Wide DX Contest"},
        {"another station stores a contact numbered before it, with another contest",
         [&] { store(other, 15, QStringLiteral("ARRL DX Contest@W")); }, "ARRL DX Contest"},
        {"a station is storing the first contact by number while the log is read",
         [&] {
             storing.BeginTrans();
             store(storing, 1, QStringLiteral("CQ WPX Contest@S"));
             store(other, 30, QString());
         },
         "ARRL DX Contest"},
        {"another station stores a contact while that station still stores",
         [&] { store(other, 31, QString()); }, "ARRL DX Contest"},
        {"that station's contact is stored", [&] { storing.CommitTrans(); }, "CQ WPX Contest"},
        {"a station's store that fails", [&] {
             storing.BeginTrans();
             store(storing, 2, QStringLiteral("CQ 160 Meter Contest@C"));
             storing.Rollback();
             store(other, 32, QString());
         },
         "CQ WPX Contest"},
        {"the first stamped contact is deleted",
         [&] { other.execute(QStringLiteral("DELETE FROM LOG WHERE NR = 1")); }, "ARRL DX Contest"},
        {"the first stamped contact's stamp is made blanks",
         [&] { other.execute(QStringLiteral("UPDATE LOG SET contestname = '  ' WHERE NR = 15")); },
         "CQ World Wide DX Contest"},
        {"the first stamped contact is numbered after another station's stamped one",
         [&] {
             store(other, 40, QStringLiteral("CQ WPX Contest@M"));
             other.execute(QStringLiteral("UPDATE LOG SET NR = 50 WHERE NR = 20"));
         },
         "CQ WPX Contest"},
    };
    EXPECT_EQ(logdb::contestStamp(log, address), QString());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const QString looked = logdb::contestStamp(log, address);
        EXPECT_EQ(looked.section(u'@', 0, 0).toStdString(), step.contest);
        EXPECT_EQ(looked.toStdString(), logdb::contestStamp(log).toStdString());
    }
}

} // namespace
