#include "TestSupport.h"
#include "log/LogDatabase.h"
#include "platform/PgTestServer.h"

#include <QSqlQuery>

using platform::Database;

namespace {

class LogDatabaseTest : public qvktest::ProgramFolderTest
{
};

TEST_F(LogDatabaseTest, NewLogHasTheLogTableInItsFieldOrderAndTheOffTimes)
{
    logdb::createLog(QStringLiteral("NEW.LG"));
    Database db(QStringLiteral("NEW.LG"));
    QStringList names;
    for (const platform::FieldInfo& f : db.fields(QStringLiteral("LOG")))
        names << f.name;
    EXPECT_EQ(names.mid(0, 10), (QStringList{"NR", "Call", "name", "Info5", "Address", "Prefix", "Entity", "QTH",
                                             "memo", "Date"}));
    EXPECT_EQ(names.indexOf(QStringLiteral("Freq")), 36);
    EXPECT_EQ(names.indexOf(QStringLiteral("Contest")), 41);
    EXPECT_TRUE(db.tableExists(QStringLiteral("Offtime")));

    // A new record has the defaults the program relies on.
    auto rs = db.openTable(QStringLiteral("LOG"));
    rs.AddNew();
    rs.setField(QStringLiteral("Call"), QStringLiteral("DL1ABC"));
    rs.Update();
    rs.MoveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("pts")).toDouble(), 0.0);
    EXPECT_EQ(rs.field(QStringLiteral("dupe")).toBool(), false);
    EXPECT_TRUE(rs.field(QStringLiteral("Band")).isNull());
}

TEST_F(LogDatabaseTest, TextFieldsCompareWithoutRegardToCase)
{
    logdb::createLog(QStringLiteral("NEW.LG"));
    Database db(QStringLiteral("NEW.LG"));
    db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Operator) VALUES (1, 'DL1ABC', 'W1XYZ')"));
    auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE Call = ? AND Operator = ?"),
                             {QStringLiteral("dl1abc"), QStringLiteral("w1xyz")});
    EXPECT_EQ(rs.RecordCount(), 1);
    // Field names in another case address the same field.
    EXPECT_EQ(rs.field(QStringLiteral("CALL")).toString(), QStringLiteral("DL1ABC"));
}

TEST_F(LogDatabaseTest, ExistingFileIsNeverReplaced)
{
    writeFile(QStringLiteral("OLD.LG"), "not empty");
    try {
        logdb::createLog(QStringLiteral("OLD.LG"));
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::DatabaseExists);
    }
    EXPECT_EQ(readFile(QStringLiteral("OLD.LG")), QByteArray("not empty"));
}

TEST_F(LogDatabaseTest, EmptyBlankLogGetsTheLogTables)
{
    writeFile(QStringLiteral("BLANK.LG"), QByteArray());
    EXPECT_TRUE(logdb::makeEmptyFileALog(QStringLiteral("BLANK.LG")));
    EXPECT_TRUE(Database(QStringLiteral("BLANK.LG")).tableExists(QStringLiteral("LOG")));
    // A database with tables of its own is not touched.
    {
        Database other(QStringLiteral("OTHER.LG"), platform::OpenOptions{.create = true});
        other.execute(QStringLiteral("CREATE TABLE Notes (x TEXT)"));
    }
    EXPECT_FALSE(logdb::makeEmptyFileALog(QStringLiteral("OTHER.LG")));
    EXPECT_FALSE(Database(QStringLiteral("OTHER.LG")).tableExists(QStringLiteral("LOG")));
}

TEST_F(LogDatabaseTest, SpotDatabaseHasTheSpotTable)
{
    logdb::createSpotDatabase(QStringLiteral("DXSPOT.MDB"));
    Database db(QStringLiteral("DXSPOT.MDB"));
    auto rs = db.openTable(QStringLiteral("DXSpot"));
    rs.setIndex(QStringLiteral("call"));
    rs.AddNew();
    rs.setField(QStringLiteral("Call"), QStringLiteral("K1ABC"));
    rs.setField(QStringLiteral("Freq"), QStringLiteral("14025.0"));
    rs.Update();
    rs.seek(QStringLiteral("="), QStringLiteral("k1abc"), QStringLiteral("14025.0"));
    EXPECT_FALSE(rs.noMatch());
}

// ---- Logs made before the newest fields ------------------------------------

// Where the log lives: a file, or a database on a PostgreSQL server.
enum class OlderLogBackend { File, Server };

class OlderLogTest : public qvktest::ProgramFolderTest, public ::testing::WithParamInterface<OlderLogBackend>
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        if (GetParam() == OlderLogBackend::Server) {
            QVK_REQUIRE_PG_SERVER(pg);
            path_ = pg->freshAddress();
        }
    }
    // A log as the program made it before the field Count, with two contacts.
    void makeOlderLog()
    {
        qvktest::makeLogWithoutCount(
            path_, {QStringLiteral("INSERT INTO LOG (NR, Call, Band, pts) VALUES (1, 'DL1ABC', '20', 3)"),
                    QStringLiteral("INSERT INTO LOG (NR, Call, Band, Info) VALUES (2, 'F5CC', '40', '599')"),
                    QStringLiteral("INSERT INTO Offtime (Operator, StartTime) VALUES ('W1XYZ', '1200')")});
    }
    // What the database holds: its tables with their fields, every record,
    // and for a file the definitions of its indexes.
    QStringList contents(bool readOnly = true)
    {
        Database db(path_, platform::OpenOptions{.readOnly = readOnly});
        QStringList out;
        for (const QString& table : db.tableNames()) {
            QStringList fields;
            for (const platform::FieldInfo& f : db.fields(table))
                fields << QStringLiteral("%1 %2 %3 %4").arg(f.name).arg(int(f.type)).arg(f.size).arg(f.defaultValue.toString());
            out << table + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
            auto rs = db.openDynaset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
            for (; !rs.eof(); rs.MoveNext()) {
                QStringList values;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    values << (rs.field(i).isNull() ? QStringLiteral("<Null>") : rs.field(i).toString());
                out << values.join(u'|');
            }
        }
        if (!db.isServer()) {
            QSqlQuery indexes(db.connection());
            indexes.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
            while (indexes.next())
                out << indexes.value(0).toString() + u' ' + indexes.value(1).toString();
        }
        return out;
    }
    QString path_ = QStringLiteral("OLDER.LG");
};

INSTANTIATE_TEST_SUITE_P(Backends, OlderLogTest, ::testing::Values(OlderLogBackend::File, OlderLogBackend::Server),
                         [](const ::testing::TestParamInfo<OlderLogBackend>& info) {
                             return std::string(info.param == OlderLogBackend::File ? "File" : "Server");
                         });

// Opening an older log to write adds the fields it lacks, in their place at
// the end of the table and with their defaults; the records, the other
// tables and the indexes stay as they were. A read-only open changes
// nothing, and once the log is current an open changes nothing either.
TEST_P(OlderLogTest, AnOpenThatMayWriteAddsTheMissingFieldsAndChangesNothingElse)
{
    makeOlderLog();
    const QStringList before = contents();
    ASSERT_FALSE(before.join(u'\n').contains(QLatin1String("Count ")));
    EXPECT_EQ(contents().join(u'\n').toStdString(), before.join(u'\n').toStdString()) << "a read-only open";

    const QStringList after = contents(false);
    QStringList expected = before;
    qsizetype logFields = 0;
    while (logFields < expected.size() && !expected[logFields].startsWith(QLatin1String("LOG: ")))
        ++logFields;
    ASSERT_LT(logFields, expected.size());
    // The fields added since: Count, then what ADIF files bring that the
    // older fields hold no place for, the memo of an import's kept fields,
    // and the mark of a contact of the Daily Log page (with its default).
    const std::pair<const char*, const char*> added[] = {
        {"Count 0 255 ", "<Null>"},       {"LotwRcvd 0 255 ", "<Null>"}, {"QslRcvdStatus 0 255 ", "<Null>"},
        {"QslSentStatus 0 255 ", "<Null>"}, {"SentNr 0 255 ", "<Null>"},   {"SentExch 0 255 ", "<Null>"},
        {"RcvdExch 0 255 ", "<Null>"},    {"AdifFields 1 0 ", "<Null>"}, {"DailyLog 2 0 false", "false"},
        {"QslRDate 0 255 ", "<Null>"},    {"LotwQslRDate 0 255 ", "<Null>"}};
    for (const auto& [field, value] : added) {
        expected[logFields] += QStringLiteral(", ") + QLatin1String(field);
        for (qsizetype i = logFields + 1; i < expected.size() && !expected[i].contains(QLatin1String(": ")); ++i)
            expected[i] += u'|' + QLatin1String(value);
    }
    EXPECT_EQ(after.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(contents(false).join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << "a second open";

    QStringList fields;
    for (const platform::FieldInfo& f : Database(path_).fields(QStringLiteral("LOG")))
        fields << f.name;
    QStringList current;
    for (const platform::FieldDef& f : logdb::logTable().fields)
        current << f.name;
    EXPECT_EQ(fields, current);
}

// A table that only shares the log table's name is not a log: an open leaves
// it as it is.
TEST_F(LogDatabaseTest, ATableNamedLikeTheLogsButOtherwiseUnlikeItIsLeftAlone)
{
    {
        Database db(QStringLiteral("NOTES.MDB"), platform::OpenOptions{.create = true});
        db.createTable({QStringLiteral("LOG"), {{QStringLiteral("NR"), platform::FieldType::Long},
                                                 {QStringLiteral("Call"), platform::FieldType::Text}}});
    }
    EXPECT_EQ(Database(QStringLiteral("NOTES.MDB")).fields(QStringLiteral("LOG")).size(), 2);
}

// A log's contest: the stamp it keeps, else (a log made before it kept one)
// the stamp of its first contact that carries one; deleting or editing the
// contacts afterwards leaves the kept stamp.
TEST_F(LogDatabaseTest, ALogKnowsItsContestEvenWhenItsFirstContactsAreGone)
{
    logdb::createLog(QStringLiteral("OLD.LG"));
    Database db(QStringLiteral("OLD.LG"));
    EXPECT_EQ(logdb::contestStamp(db), QString());
    db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, contestname) VALUES (5, 'K5E', NULL), (2, 'K2B', '  '), "
                              "(3, 'K3C', 'CQ WPX Contest@C'), (4, 'K4D', 'CQ World Wide DX Contest@C')"));
    EXPECT_EQ(logdb::contestStamp(db), QStringLiteral("CQ WPX Contest@C"));
    EXPECT_FALSE(db.tableExists(QStringLiteral("LogInfo")));

    // Kept only when missing: the first stamp kept stays.
    logdb::keepContestStamp(db, QStringLiteral("CQ WPX Contest@C"), true);
    logdb::keepContestStamp(db, QStringLiteral("ARRL DX Contest@C"), true);
    logdb::keepContestStamp(db, QString(), false);
    db.execute(QStringLiteral("DELETE FROM LOG"));
    EXPECT_EQ(logdb::contestStamp(db), QStringLiteral("CQ WPX Contest@C"));
    // Kept always: the stamp of the log's newest first contacts.
    logdb::keepContestStamp(db, QStringLiteral("ARRL DX Contest@W"), false);
    EXPECT_EQ(logdb::contestStamp(db), QStringLiteral("ARRL DX Contest@W"));
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT count(*) FROM LogInfo")).field(0).toInt(), 1);
}

// Two stations on a new log on a server: each has read the log's tables
// before its first save, and then both keep the contest in it. Neither may
// find a table missing that the other made in between.
TEST_F(LogDatabaseTest, TwoStationsKeepTheContestOfANewServerLogAtOnce)
{
    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    logdb::createLog(address);
    Database a(address);
    Database b(address);
    for (Database* station : {&a, &b})
        EXPECT_EQ(logdb::contestStamp(*station), QString());
    a.BeginTrans();
    logdb::keepContestStamp(a, QStringLiteral("CQ 160 Meter Contest@C"), true);
    a.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name) VALUES (?, ?, ?)"),
              {1, QStringLiteral("K1AA"), QStringLiteral("Ann")});
    a.CommitTrans();
    b.BeginTrans();
    logdb::keepContestStamp(b, QStringLiteral("CQ 160 Meter Contest@C"), true);
    b.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name) VALUES (?, ?, ?)"),
              {2, QStringLiteral("K2BB"), QStringLiteral("Bob")});
    b.CommitTrans();
    EXPECT_EQ(logdb::contestStamp(b), QStringLiteral("CQ 160 Meter Contest@C"));
    // The log's own "name" field is still its own once the log keeps its contest.
    QStringList names;
    for (auto rs = a.openDynaset(QStringLiteral("SELECT name FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext())
        names << rs.field(QStringLiteral("name")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(a.openDynaset(QStringLiteral("SELECT count(*) FROM LogInfo")).field(0).toInt(), 1);
}

// A server log made by an earlier version, whose contest table spelt its
// field "Name": the first open that may write gives it the log's own
// spelling, so that the log's "name" and the contest are read and written
// as in a log made now; the contest it kept stays.
TEST_F(LogDatabaseTest, AServerLogWithTheEarlierSpellingOfItsContestTableIsMendedWhenOpened)
{
    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    {
        Database made(address, platform::OpenOptions{.create = true});
        made.createTable(logdb::logTable());
        made.createTable(logdb::offtimeTable());
        made.createTable(logdb::recordCheckTable());
        made.createTable({QStringLiteral("LogInfo"),
                          {{QStringLiteral("Name"), platform::FieldType::Text, 64}, {QStringLiteral("Value"), platform::FieldType::Memo}}});
        // Filled as the server spells the tables (the layer of the earlier
        // version wrote them so).
        QSqlQuery fill(made.connection());
        ASSERT_TRUE(fill.exec(QStringLiteral("INSERT INTO \"LogInfo\" (\"Name\", \"Value\") VALUES "
                                             "('Contest', 'CQ 160 Meter Contest@C')")));
        ASSERT_TRUE(fill.exec(QStringLiteral("INSERT INTO \"LOG\" (\"NR\", \"Call\", \"name\") VALUES (1, 'K1AA', 'Ann')")));
        fill.finish();
        made.close();
    }
    platform::Database::closeAllConnections();
    Database station(address);
    EXPECT_EQ(logdb::contestStamp(station), QStringLiteral("CQ 160 Meter Contest@C"));
    station.BeginTrans();
    logdb::keepContestStamp(station, QStringLiteral("CQ 160 Meter Contest@S"), false);
    station.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name) VALUES (?, ?, ?)"),
                    {2, QStringLiteral("K2BB"), QStringLiteral("Bob")});
    station.CommitTrans();
    QStringList names;
    for (auto rs = station.openDynaset(QStringLiteral("SELECT name FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext())
        names << rs.field(QStringLiteral("name")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(logdb::contestStamp(station), QStringLiteral("CQ 160 Meter Contest@S"));
    QStringList fields;
    for (const platform::FieldInfo& f : station.fields(QStringLiteral("LogInfo")))
        fields << f.name;
    EXPECT_EQ(fields, (QStringList{QStringLiteral("name"), QStringLiteral("Value")}));
}

TEST(LogFileName, NameRuleOfTheLogBox)
{
    const std::pair<const char*, const char*> accepted[] = {
        {"test", "TEST.LG"},
        {"Field Day", "FIELD DAY.LG"},
        {"CQWW.2005.OLD", "CQWW.LG"},
        {"cqww.mdb", "CQWW.LG"},
        {"C:\\LOGS\\cqww.mdb", "C:\\LOGS\\CQWW.LG"},
        {"/home/op/Logs/cq160.lg", "/home/op/Logs/CQ160.LG"}, // the folder keeps its case
        {"Blank.lg", "BLANK.LG"},
    };
    for (const auto& [typed, name] : accepted)
        EXPECT_EQ(logdb::logFileName(QString::fromUtf8(typed)), std::optional<QString>(QString::fromUtf8(name)))
            << typed;
    for (const char* refused : {"my-log", "my_log", "Bücher", "straße", "", ".LG", "/home/op/"})
        EXPECT_EQ(logdb::logFileName(QString::fromUtf8(refused)), std::nullopt) << refused;
}

} // namespace
