#include "TestSupport.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/PgTestServer.h"
#include "platform/db/PostgresAddress.h"

#include <QUrl>

using platform::Database;
using platform::Recordset;
using platform::RuntimeError;
namespace pg = platform::pg;

namespace {

TEST(PostgresAddress, AddressesAreReadIntoTheirParts)
{
    struct Case
    {
        const char* text;
        bool valid;
        const char* user;
        const char* host;
        int port;
        const char* database;
        const char* display;
    };
    const Case cases[] = {
        {"postgresql://op@logs.example:6543/contest", true, "op", "logs.example", 6543, "contest",
         "postgresql://op@logs.example:6543/contest"},
        {"POSTGRES://op@server/cq ww", true, "op", "server", 5432, "cq ww", "postgresql://op@server:5432/cq%20ww"},
        {"postgresql://op:secret@server/contest", true, "op", "server", 5432, "contest",
         "postgresql://op@server:5432/contest"},
        {"postgresql://op@%2Fvar%2Frun%2Fpostgresql/contest", true, "op", "/var/run/postgresql", 5432, "contest",
         "postgresql://op@%2Fvar%2Frun%2Fpostgresql:5432/contest"},
        {"postgresql:///contest?host=/tmp/pg&port=7000", true, "", "/tmp/pg", 7000, "contest",
         "postgresql://%2Ftmp%2Fpg:7000/contest"},
        // A host given after "?host=" with "@" in it is written so that it reads back.
        {"postgresql://op@/contest?host=db@site&port=5433", true, "op", "db@site", 5433, "contest",
         "postgresql://op@db%40site:5433/contest"},
        {"postgresql://server", false, "", "", 0, "", ""},
        {"postgresql://server:99999/contest", false, "", "", 0, "", ""},
        {"C:\\LOGS\\CQWW.LG", false, "", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        const auto a = pg::parseAddress(QString::fromUtf8(c.text));
        ASSERT_EQ(a.has_value(), c.valid) << c.text;
        if (!a)
            continue;
        EXPECT_EQ(a->user, QString::fromUtf8(c.user)) << c.text;
        EXPECT_EQ(a->host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(a->port, c.port) << c.text;
        EXPECT_EQ(a->database, QString::fromUtf8(c.database)) << c.text;
        EXPECT_EQ(a->display(), QString::fromUtf8(c.display)) << c.text;
        EXPECT_FALSE(a->display().contains(QLatin1String("secret"))) << c.text;
        // The form shown and remembered is the same address.
        const auto again = pg::parseAddress(a->display());
        ASSERT_TRUE(again.has_value()) << c.text;
        EXPECT_EQ(again->host, a->host) << c.text;
        EXPECT_EQ(again->user, a->user) << c.text;
        EXPECT_EQ(again->database, a->database) << c.text;
    }
    // The log name box keeps a server address in its plain form, without the password.
    EXPECT_EQ(logdb::logFileName(QStringLiteral("postgresql://op:secret@server/contest")),
              QStringLiteral("postgresql://op@server:5432/contest"));
    EXPECT_EQ(logdb::logFileName(QStringLiteral("postgresql://server")), std::nullopt);
}

TEST(PostgresAddress, PasswordsAreTakenOutOfEveryShownText)
{
    struct Case
    {
        const char* text;
        const char* password;
        const char* shown;
    };
    const Case cases[] = {
        {"cannot open postgresql://op:s3cr%40t@host/db", "", "cannot open postgresql://op@host/db"},
        {"host=server password=hunter2 dbname=log", "", "host=server password=*** dbname=log"},
        {"PASSWORD = 'it''s me' user=op", "", "PASSWORD = *** user=op"},
        {"FATAL: password authentication failed (tried swordfish)", "swordfish",
         "FATAL: password authentication failed (tried ***)"},
        {"no secret here", "", "no secret here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pg::withoutPassword(QString::fromUtf8(c.text), QString::fromUtf8(c.password)),
                  QString::fromUtf8(c.shown))
            << c.text;
}

// Logs on a server behave as log files do, through the same layer.
class PostgresLogTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QVK_REQUIRE_PG_SERVER(pg);
        server_ = pg;
        address_ = pg->freshAddress();
        logdb::createLog(address_);
    }
    qvktest::PgTestServer* server_ = nullptr;
    QString address_;
};

TEST_F(PostgresLogTest, ANewServerLogHasTheTablesAndFieldsOfALogFile)
{
    logdb::createLog(QStringLiteral("FILE.LG"));
    Database file(QStringLiteral("FILE.LG"));
    Database server(address_);
    EXPECT_TRUE(server.isServer());
    EXPECT_FALSE(file.isServer());
    for (const QString& table : {QStringLiteral("LOG"), QStringLiteral("Offtime")}) {
        const auto a = file.fields(table);
        const auto b = server.fields(table);
        ASSERT_EQ(a.size(), b.size()) << table.toStdString();
        for (qsizetype i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].type, b[i].type) << a[i].name.toStdString();
            EXPECT_EQ(a[i].size, b[i].size) << a[i].name.toStdString();
            EXPECT_EQ(a[i].defaultValue, b[i].defaultValue) << a[i].name.toStdString();
        }
    }
    EXPECT_TRUE(server.tableExists(QStringLiteral("log")));
    EXPECT_TRUE(server.tableExists(QStringLiteral("RECCHECK")));
    // A log is made only once.
    try {
        logdb::createLog(address_);
        ADD_FAILURE() << "made twice";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::DatabaseExists);
    }
}

TEST_F(PostgresLogTest, NamesAndTextCompareWithoutRegardToCaseAndNullStaysApartFromEmpty)
{
    Database db(address_);
    db.execute(QStringLiteral("insert into log (nr, CALL, name, memo, Date, dupe) values (?, ?, ?, ?, ?, ?)"),
               {1, QStringLiteral("dl1abc"), QString(""), QVariant(), QDate(2024, 3, 7), true});
    db.execute(QStringLiteral("INSERT INTO Log (NR, Call) VALUES (?, ?)"), {2, QStringLiteral("K1AA")});
    auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE Call = ?"), {QStringLiteral("DL1ABC")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.type(), Recordset::Type::Dynaset);
    EXPECT_EQ(rs.field(QStringLiteral("call")).toString(), QStringLiteral("dl1abc"));
    EXPECT_EQ(rs.fieldCount(), logdb::logTable().fields.size()); // the identity column is none of them
    EXPECT_TRUE(rs.field(QStringLiteral("name")).isValid());
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QString(""));
    EXPECT_FALSE(rs.field(QStringLiteral("memo")).isValid());
    EXPECT_EQ(rs.field(QStringLiteral("Date")).toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(rs.field(QStringLiteral("dupe")), QVariant(true));
    EXPECT_EQ(rs.field(QStringLiteral("NR")), QVariant(1));

    // A table in index order, seek and find work case-blind as well.
    auto table = db.openTable(QStringLiteral("log"));
    table.setIndex(QStringLiteral("Call"));
    table.seek(QStringLiteral("="), QStringLiteral("k1aa"));
    ASSERT_FALSE(table.noMatch());
    EXPECT_EQ(table.field(QStringLiteral("NR")).toInt(), 2);
    table.FindFirst(QStringLiteral("Call = ?"), {QStringLiteral("DL1ABC")});
    ASSERT_FALSE(table.noMatch());
    EXPECT_EQ(table.field(QStringLiteral("NR")).toInt(), 1);
}

TEST_F(PostgresLogTest, BookmarksClonesEditsAndDeletesWorkOnTheIdentityColumn)
{
    Database db(address_);
    auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY NR"));
    for (int nr : {1, 2, 3}) {
        rs.AddNew();
        rs.setField(QStringLiteral("NR"), nr);
        rs.setField(QStringLiteral("Call"), QStringLiteral("W%1AA").arg(nr));
        rs.Update();
    }
    ASSERT_EQ(rs.RecordCount(), 3);
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), 3);
    const Recordset::Bookmark third = rs.bookmark();
    Recordset clone = rs.Clone();
    clone.setBookmark(third);
    clone.Edit();
    clone.setField(QStringLiteral("Call"), QStringLiteral("N3XX"));
    clone.Update();
    rs.setBookmark(third); // moving to the record reads it afresh
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("N3XX"));
    rs.MoveFirst();
    rs.Delete();
    rs.MoveNext();
    EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), 2);
    auto count = db.openDynaset(QStringLiteral("SELECT count(*) AS n FROM log"));
    EXPECT_EQ(count.type(), Recordset::Type::Snapshot);
    EXPECT_EQ(count.field(0).toInt(), 2);
}

TEST_F(PostgresLogTest, ServerErrorsKeepTheEngineNumbers)
{
    Database db(address_);
    struct Case
    {
        const char* sql;
        QVariantList params;
        int number;
    };
    const Case cases[] = {
        {"INSERT INTO NoSuchTable (a) VALUES (?)", {1}, platform::dberr::TableNotFound},
        {"SELEC * FROM log", {}, platform::dberr::SyntaxError},
        {"INSERT INTO log (NR, Date) VALUES (?, ?)", {1, QStringLiteral("not a date")}, platform::dberr::ConversionError},
        {"INSERT INTO log (NR, qsl) VALUES (?, ?)", {1, 100000}, platform::dberr::NumericOverflow},
    };
    for (const Case& c : cases) {
        try {
            db.execute(QString::fromLatin1(c.sql), c.params);
            ADD_FAILURE() << c.sql;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number) << c.sql << ": " << e.description().toStdString();
        }
    }
    // A unique index refuses a second record case-blind, as NOCASE does.
    db.execute(QStringLiteral("CREATE UNIQUE INDEX calls ON log (Call)"));
    db.execute(QStringLiteral("INSERT INTO log (NR, Call) VALUES (1, 'w1aw')"));
    try {
        db.execute(QStringLiteral("INSERT INTO log (NR, Call) VALUES (2, 'W1AW')"));
        ADD_FAILURE() << "duplicate stored";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::DuplicateKey);
    }
}

TEST_F(PostgresLogTest, AWriterWaitsForTheOtherThenGetsTheLockNumberNamingItsMachine)
{
    Database holder(address_);
    holder.BeginTrans();
    Database other(address_);
    other.setBusyTimeout(1);
    try {
        other.BeginTrans();
        ADD_FAILURE() << "two writers at once";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::RecordLocked);
        EXPECT_TRUE(e.description().contains(logdb::thisMachine())) << e.description().toStdString();
        EXPECT_TRUE(platform::isLockError(e.number()));
    }
    EXPECT_EQ(other.transactionLevel(), 0);
    holder.CommitTrans();
    other.BeginTrans(); // free again
    other.Rollback();
}

TEST_F(PostgresLogTest, RenumberingThroughDuplicatesWorks)
{
    Database db(address_);
    for (int nr : {1, 2, 2, 3})
        db.execute(QStringLiteral("INSERT INTO log (NR) VALUES (?)"), {nr});
    db.BeginTrans();
    int next = 0;
    for (auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY NR")); !rs.eof(); rs.MoveNext()) {
        rs.Edit();
        rs.setField(QStringLiteral("NR"), ++next);
        rs.Update();
    }
    db.CommitTrans();
    QList<int> numbers;
    for (auto rs = db.openDynaset(QStringLiteral("SELECT NR FROM log ORDER BY NR")); !rs.eof(); rs.MoveNext())
        numbers << rs.field(0).toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4}));
}

TEST_F(PostgresLogTest, AServerOutOfReachIsANetworkErrorWithoutThePassword)
{
    const QString address = QStringLiteral("postgresql://op:hunter2@%2Fnonexistent%2Fqvk:5432/contest");
    try {
        Database db(address);
        ADD_FAILURE() << "opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::DiskOrNetwork);
        EXPECT_TRUE(platform::isConnectionError(e.number()));
        EXPECT_FALSE(e.description().contains(QLatin1String("hunter2"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("postgresql://op@"))) << e.description().toStdString();
    }
    // A missing database of a reachable server is a missing log.
    try {
        Database db(server_->address(QStringLiteral("no_such_log")));
        ADD_FAILURE() << "opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::FileNotFound);
    }
}

// The database of a new log is made under its name as written, whatever it
// holds (a quote, a statement, capitals, blanks): the name goes into the
// statement as a quoted identifier. A user who may not make databases learns
// that the server has no database of that name, with the server and the
// database named and the password left out, and why it was not made.
TEST_F(PostgresLogTest, ANewLogsDatabaseIsMadeUnderItsNameOrItsAbsenceIsSaid)
{
    const QString names[] = {QStringLiteral("Field Day-2025"), QStringLiteral("x\"; DROP DATABASE postgres; --"),
                             QStringLiteral("log_%1_new").arg(QCoreApplication::applicationPid())};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString address = server_->address(QString::fromUtf8(QUrl::toPercentEncoding(name)));
        logdb::createLog(address);
        Database made(address);
        EXPECT_TRUE(made.tableExists(QStringLiteral("LOG")));
        const QString current = made.openDynaset(QStringLiteral("SELECT current_database()")).field(0).toString();
        EXPECT_EQ(current, name);
    }
    EXPECT_NO_THROW(Database(server_->address(QStringLiteral("postgres"))).close());

    const QString role = server_->roleWithoutCreate();
    QString address = server_->addressAs(role, QStringLiteral("refused_log"));
    address.replace(QStringLiteral("//") + role + u'@', QStringLiteral("//") + role + QStringLiteral(":hunter2@"));
    const QString server = role + u'@' + server_->folder() + QStringLiteral(":5432");
    for (const bool create : {false, true}) {
        SCOPED_TRACE(create ? "made at the open" : "opened");
        try {
            Database db(address, platform::OpenOptions{.create = create});
            ADD_FAILURE() << "opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::dberr::FileNotFound);
            const QString said = e.description();
            EXPECT_TRUE(said.startsWith(QStringLiteral("The log server ") + server + QStringLiteral(" has no database \"refused_log\"")))
                << said.toStdString();
            EXPECT_EQ(said.contains(QLatin1String("could not be made there: permission denied to create database")), create)
                << said.toStdString();
            EXPECT_FALSE(said.contains(QLatin1String("hunter2"))) << said.toStdString();
        }
    }
}

} // namespace
