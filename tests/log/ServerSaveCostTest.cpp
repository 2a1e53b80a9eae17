// A save into a log on a PostgreSQL server, counted in the pages its
// statements read (pg_stat_statements, loaded by the test server): the
// connections a save opens start from what earlier connections read of the
// server's catalogue instead of reading it again, and still see every
// change another station makes to the tables. The contacts the entry
// screen stores between other stations' saves and deletions keep their
// numbers, fields and the count the window shows.
#include "log/EntryStation.h"

#include "core/Kestrion.h"
#include "log/RecordStore.h"
#include "platform/PgTestServer.h"
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace {

using platform::Database;

class ServerSaveCostTest : public qvktest::EntryStationTest
{
protected:
    void TearDown() override
    {
        logstore::releaseKeptLogWriter();
        Database::releaseKeptReader();
        EntryStationTest::TearDown();
    }
    // A statement as another station's program sends it, past this
    // program's layer.
    static void run(Database& db, const QString& sql)
    {
        QSqlQuery q(db.connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // A new log on the server with contacts numbered 1 to the count, the
    // page counts on.
    QString serverLog(qvktest::PgTestServer& pg, int contacts)
    {
        const QString address = pg.freshAddress();
        logdb::createLog(address);
        Database station(address);
        QSqlQuery q(station.connection());
        if (!q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_stat_statements")))
            return {};
        run(station, QStringLiteral("INSERT INTO \"LOG\" (\"NR\", \"Call\", \"Band\", \"mode\") SELECT g, 'K' || g, "
                                    "'40', 'CW' FROM generate_series(1, %1) AS g")
                         .arg(contacts));
        run(station, QStringLiteral("ANALYZE \"LOG\""));
        return address;
    }
};

// The pages the statements on the database read since the counts were
// last reset, those of the statements whose text holds the word (all when
// empty).
qint64 statementPages(Database& db, const QString& word = QString())
{
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("SELECT coalesce(sum(shared_blks_hit + shared_blks_read), 0) FROM pg_stat_statements "
                             "WHERE dbid = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                             "AND strpos(query, ?) > 0"));
    q.addBindValue(word);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

void resetStatementPages(Database& db)
{
    QSqlQuery q(db.connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_stat_statements_reset()"))) << q.lastError().text().toStdString();
}

TEST_F(ServerSaveCostTest, ASaveReadsNothingOfTheServersCatalogueAgain)
{
    QVK_REQUIRE_PG_SERVER(pg);
    for (const int contacts : {1000, 100000}) {
        SCOPED_TRACE(contacts);
        address_ = serverLog(*pg, contacts);
        if (address_.isEmpty())
            GTEST_SKIP() << "the server has no pg_stat_statements";
        openStation();
        // The first save opens what the saves keep from one to the next.
        contact("DL1AA", "14025", "14");
        Database counting(address_);
        resetStatementPages(counting);
        contact("DL1AB", "14025", "14");
        EXPECT_EQ(k->LastContactNumber(), contacts + 2);
        for (const char* catalogue : {"information_schema", "pg_index"})
            EXPECT_EQ(statementPages(counting, QLatin1String(catalogue)), 0)
                << catalogue << " read on a save; all its statements read " << statementPages(counting) << " pages";
        ui::resetForms();
        logstore::releaseKeptLogWriter();
        Database::releaseKeptReader();
    }
}

// Each change of the tables another station makes, then what a connection
// opened after it (as the next save opens one) knows of the table, and a
// write through it.
TEST_F(ServerSaveCostTest, ConnectionsSeeTheTablesAsAnotherStationChangedThem)
{
    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    logdb::createLog(address);
    Database other(address);
    auto field = [&](const QString& name) {
        Database db(address);
        for (const platform::FieldInfo& f : db.fields(QStringLiteral("LOG")))
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return f.name;
        return QString();
    };
    const struct
    {
        const char* what;
        const char* sql;
        const char* spelt; // the field's name as a new connection knows it, empty: none
    } steps[] = {
        {"a field is added", "ALTER TABLE \"LOG\" ADD COLUMN \"Extra1\" varchar(20)", "Extra1"},
        {"the field is renamed in another case", "ALTER TABLE \"LOG\" RENAME COLUMN \"Extra1\" TO \"EXTRA1\"", "EXTRA1"},
        {"the field is dropped", "ALTER TABLE \"LOG\" DROP COLUMN \"EXTRA1\"", ""},
    };
    EXPECT_EQ(field(QStringLiteral("Extra1")), QString());
    int nr = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        run(other, QLatin1String(step.sql));
        EXPECT_EQ(field(QStringLiteral("Extra1")).toStdString(), step.spelt);
        Database db(address);
        ++nr;
        if (*step.spelt) {
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Extra1) VALUES (?, 'DL1AA', 'x')"), {nr});
            EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT Extra1 FROM LOG WHERE NR = ?"), {nr}).field(0).toString(),
                      QStringLiteral("x"));
        } else {
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (?, 'DL1AA')"), {nr});
        }
        EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), nr);
    }
}

// Between two contacts of this station, other stations store and delete;
// each contact of the entry screen then takes the number after the log's
// highest, is stored field by field as typed, and the count box shows the
// contacts the log holds.
TEST_F(ServerSaveCostTest, ContactsKeepTheirNumbersAndCountWhateverOtherStationsDo)
{
    QVK_REQUIRE_PG_SERVER(pg);
    address_ = pg->freshAddress();
    logdb::createLog(address_);
    Database other(address_);
    auto store = [&](int nr, const char* call) {
        other.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode) VALUES (?, ?, '40', 'CW')"),
                      {nr, QLatin1String(call)});
    };
    auto remove = [&](int nr) { other.execute(QStringLiteral("DELETE FROM LOG WHERE NR = ?"), {nr}); };
    for (int nr = 1; nr <= 5; ++nr)
        store(nr, qPrintable(QStringLiteral("K%1AA").arg(nr)));
    openStation();
    contact("DL1AA", "14025", "14");
    const struct
    {
        const char* what;
        std::function<void()> between;
        const char* call;
        double nr;    // the number the contact takes
        int contacts; // the count shown after it
    } steps[] = {
        {"nothing between", [] {}, "DL1AB", 7, 7},
        {"another station stores a contact", [&] { store(8, "OH2AA"); }, "DL1AC", 9, 9},
        {"another station deletes an old contact", [&] { remove(2); }, "DL1AD", 10, 9},
        {"another station deletes the last contact", [&] { remove(10); }, "DL1AE", 10, 9},
        {"another station stores two and deletes one",
         [&] {
             store(11, "OH2AB");
             store(12, "OH2AC");
             remove(11);
         },
         "DL1AF", 13, 11},
        {"another station deletes everything", [&] { other.execute(QStringLiteral("DELETE FROM LOG")); }, "DL1AG", 1,
         1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.between();
        contact(step.call, "14025", "14");
        EXPECT_EQ(k->CCount->text().toStdString(), std::to_string(step.contacts));
        Database db(address_);
        EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), step.contacts);
        platform::Recordset r = db.openDynaset(
            QStringLiteral("SELECT NR, Call, Band, mode, hisRST, CQzone FROM LOG WHERE Call = ?"), {QLatin1String(step.call)},
            platform::LockMode::ReadOnly);
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.field(QStringLiteral("NR")).toDouble(), step.nr);
        EXPECT_EQ(r.field(QStringLiteral("Band")).toString(), QStringLiteral("20"));
        EXPECT_EQ(r.field(QStringLiteral("mode")).toString(), QStringLiteral("CW"));
        EXPECT_EQ(r.field(QStringLiteral("hisRST")).toString(), QStringLiteral("599"));
        EXPECT_EQ(r.field(QStringLiteral("CQzone")).toString(), QStringLiteral("14"));
        r.MoveNext();
        EXPECT_TRUE(r.eof()) << "stored twice";
        EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG WHERE NR = ?"), {step.nr}).field(0).toInt(), 1)
            << "numbered twice";
    }
}

} // namespace
