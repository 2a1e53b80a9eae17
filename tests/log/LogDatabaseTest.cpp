#include "TestSupport.h"
#include "log/LogDatabase.h"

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
