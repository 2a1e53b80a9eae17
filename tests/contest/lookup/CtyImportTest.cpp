// The country file's one reader and row builder, the program's flat list
// CTY.CSV written from it and read back, the DXCC numbers, and the table
// writer; against a small excerpt and against the whole country file of
// hamradio-files.
#include "lookup/LookupWindowSupport.h"

#include "contest/lookup/CallEntity.h"
#include "contest/lookup/CtyImport.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cmath>

namespace {

using lookuptest::excerptNumbers;

QString readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

QList<cty::Entity> excerptEntities()
{
    cty::CtyFile file = cty::readCtyDat(readAll(qvktest::fixture(QStringLiteral("cty/excerpt.dat"))));
    cty::applyDxcc(file.entities, excerptNumbers());
    return file.entities;
}

QMap<QString, prefix::CountryRecord> byKey(const QList<prefix::CountryRecord>& rows)
{
    QMap<QString, prefix::CountryRecord> m;
    for (const auto& r : rows)
        m.insert(r.Prefix, r);
    return m;
}

// Rows compared field by field, positions in whole degrees (a half rounded
// away from zero) where `rounded`.
void expectSameRows(const QList<prefix::CountryRecord>& got, const QList<prefix::CountryRecord>& want, bool rounded)
{
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        const prefix::CountryRecord& g = got[i];
        const prefix::CountryRecord& w = want[i];
        SCOPED_TRACE(w.Prefix.toStdString());
        ASSERT_EQ(g.Prefix, w.Prefix);
        EXPECT_EQ(g.Entity, w.Entity);
        EXPECT_EQ(g.Name, w.Name);
        EXPECT_EQ(g.MulAbrev, w.MulAbrev);
        EXPECT_EQ(g.CONT, w.CONT);
        EXPECT_EQ(g.CQZone, w.CQZone);
        EXPECT_EQ(g.ITUzone, w.ITUzone);
        EXPECT_EQ(g.Call, w.Call);
        EXPECT_EQ(g.ARRL, w.ARRL);
        if (rounded) {
            EXPECT_EQ(std::llround(g.Lat), std::llround(w.Lat));
            EXPECT_EQ(std::llround(g.Lng), std::llround(w.Lng));
        } else {
            EXPECT_DOUBLE_EQ(g.Lat, w.Lat);
            EXPECT_DOUBLE_EQ(g.Lng, w.Lng);
        }
    }
}

} // namespace

// Every entity becomes one CTY.CSV line: the United States, Jordan and Jan
// Mayen too; a name holding a comma quoted; "=" and every mark kept in the
// list; positions in whole degrees with their letters; the DXCC number.
TEST(CtyCsvTest, ConversionOfAnExcerptMatchesTheGoldenFile)
{
    QStringList lines;
    for (const cty::Entity& e : excerptEntities())
        lines << cty::csvLine(e);
    const QStringList golden =
        readAll(qvktest::fixture(QStringLiteral("cty/excerpt.csv"))).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, golden);
}

TEST(CtyCsvTest, WholeDegreesRoundAHalfAwayFromZero)
{
    const struct
    {
        double degrees;
        const char* latitude;
        const char* longitude;
    } cases[] = {{41.90, "42N", "42W"},  {41.20, "41N", "41W"}, {-12.43, "12S", "12E"}, {-12.60, "13S", "13E"},
                 {-0.50, "1S", "1E"},    {-0.30, "0N", "0W"},   {0, "0N", "0W"},        {91.67, "92N", "92W"},
                 {-179.90, "180S", "180E"}, {37.50, "38N", "38W"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cty::wholeDegrees(c.degrees, u'N', u'S'), QLatin1String(c.latitude)) << c.degrees;
        EXPECT_EQ(cty::wholeDegrees(c.degrees, u'W', u'E'), QLatin1String(c.longitude)) << c.degrees;
    }
}

// CTY.CSV read back gives the rows the country file gives, but for the
// positions it holds in whole degrees.
TEST(CtyCsvTest, TheListReadBackGivesTheRowsOfTheCountryFile)
{
    const QList<cty::Entity> entities = excerptEntities();
    const cty::CsvList list = cty::readCsv(readAll(qvktest::fixture(QStringLiteral("cty/excerpt.csv"))));
    EXPECT_TRUE(list.refused.isEmpty()) << list.refused.join(u'\n').toStdString();
    const QList<prefix::CountryRecord> fromCsv = cty::rowsOf(list.entities).rows;
    expectSameRows(fromCsv, cty::rowsOf(entities).rows, true);

    const auto rows = byKey(fromCsv);
    const auto at = [&rows](const char* key) { return rows.value(QLatin1String(key)); };
    EXPECT_EQ(at("1A").Name, QStringLiteral("Sov Mil Order of Malta"));
    EXPECT_EQ(at("1A").CQZone, QStringLiteral("15"));
    EXPECT_EQ(at("1A").ITUzone, QStringLiteral("28"));
    EXPECT_EQ(at("1A").Lat, 42);
    EXPECT_EQ(at("1A").Lng, -12);
    EXPECT_EQ(at("1A").ARRL, QStringLiteral("246"));
    EXPECT_TRUE(at("1A").Heading.isEmpty());
    EXPECT_TRUE(at("1A").Distance.isEmpty());
    EXPECT_EQ(at("3B7").Entity, QStringLiteral("3B6")); // the second line of a list
    EXPECT_EQ(at("T9T").Lat, -1);                        // -0.50: 1S
    EXPECT_EQ(at("T9T").Lng, 92);                        // 91.67: 92W
    // Zone overrides for their entry only; the other entries keep the header's.
    EXPECT_EQ(at("T9T0").CQZone, QStringLiteral("30"));
    EXPECT_EQ(at("T9T0").ITUzone, QStringLiteral("60"));
    EXPECT_EQ(at("T9T").CQZone, QStringLiteral("31"));
    // A listed call stays a call, with its continent and position.
    EXPECT_EQ(at("T9T/AB").Call, QStringLiteral("T9T/AB"));
    EXPECT_EQ(at("T9T/AB").MulAbrev, QStringLiteral("NA"));
    EXPECT_EQ(at("T9T/AB").CONT, QStringLiteral("NA"));
    EXPECT_DOUBLE_EQ(at("T9T/AB").Lat, 20.5);
    EXPECT_DOUBLE_EQ(at("T9T/AB").Lng, 100.25);
    EXPECT_EQ(at("N2NL/MM").CQZone, QStringLiteral("7"));
    // The call areas keep their own zones; K8 and KH6 are rows of their own.
    EXPECT_EQ(at("K0").CQZone, QStringLiteral("4"));
    EXPECT_EQ(at("K0").ITUzone, QStringLiteral("7"));
    EXPECT_EQ(at("K8").ITUzone, QStringLiteral("8"));
    EXPECT_EQ(at("KH6").Entity, QStringLiteral("KH6"));
    EXPECT_EQ(at("K").Entity, QStringLiteral("K"));
    EXPECT_EQ(at("JY").Name, QStringLiteral("Jordan"));
    EXPECT_EQ(at("JX").Name, QStringLiteral("Jan Mayen"));
    // An entity of the WAE list only: its own code, its DXCC entity's number.
    EXPECT_EQ(at("IB9").Entity, QStringLiteral("IT9"));
    EXPECT_EQ(at("IB9").ARRL, QStringLiteral("248"));
    EXPECT_EQ(at("OG").Entity, QStringLiteral("OH_"));
    EXPECT_EQ(at("FT0E").Name, QStringLiteral("Juan de Nova, Europa"));
    EXPECT_TRUE(at("T9T").ARRL.isEmpty()); // an entity the numbers do not know

    // The look-up finds the entities through these rows.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PREFIX.MDB"));
    cty::writePrefixDb(path, fromCsv);
    prefix::PrefixTable table;
    table.open(path);
    for (auto [call, entity] : {std::pair{"K1ABC", "K"}, {"JY1AA", "JY"}, {"JX3Y", "JX"}, {"AA2TT", "KH6"},
                                {"AA2TTX", "K"}, {"OH2BH", "OH_"}, {"IT9ABC", "IT9"}}) {
        const callentity::Match m = callentity::lookUp(table, QLatin1String(call));
        ASSERT_NE(m.rec, nullptr) << call;
        EXPECT_EQ(m.rec->Entity, QLatin1String(entity)) << call;
    }
    table.close();
    prefix::PrefixTable::clearCache();
}

// Records the reader passes over or refuses, and what it reports of them.
TEST(CtyCsvTest, BrokenAndOddRecords)
{
    const QString text = QStringLiteral(
        "Prefix,Name,Cont,ITU,CQ,UTC,Lat,Long,Entity,List,ARRL,End\r\n"          // a heading: passed over
        "ZA,Alb, ania,EU,28,15,-1.0,41N,20E,ZA,\"ZA\",7,END\r\n"                 // 13 fields: refused
        "\r\n"                                                                    // a blank line
        "E7,\"Bosnia\",EU,28,15,-1.0,44N,18E,E7,\"E7\",501,END\r\n"              // read normally
        "4O,\"Montenegro\",EU,28,15,-1.0,north,19E,4O,\"4O\",514,END\r\n"        // no position: refused
        "Z8,\"South Sudan\",AF,48,34,-3.0,5,-31,Z8,\"Other\",521,END\r\n"        // no letters; no list
        "[x],\"Note\",EU,1,1,0,0N,0W,[x],\"ZZ\",,END\r\n"                        // a bracket: passed over
        "9A,\"Croatia\",EU,28,15,-1.0,45N,16E,9A,\"9A,E7\",497,END\r\n"          // E7 of a second list
        "YU,\"Serbia\",EU,28,15,-1.0,44N,21E,YU,\"YU\"");                        // cut short
    const cty::CsvList list = cty::readCsv(text);
    QStringList primaries;
    for (const cty::Entity& e : list.entities)
        primaries << e.primary;
    EXPECT_EQ(primaries, (QStringList{QStringLiteral("E7"), QStringLiteral("Z8"), QStringLiteral("9A")}));
    ASSERT_EQ(list.refused.size(), 3) << list.refused.join(u'\n').toStdString();
    EXPECT_TRUE(list.refused[0].startsWith(QStringLiteral("Line 2 (ZA)")));
    EXPECT_TRUE(list.refused[1].contains(QStringLiteral("4O")));
    EXPECT_TRUE(list.refused[2].contains(QStringLiteral("YU")));
    EXPECT_EQ(list.entities[1].lat, 5);
    EXPECT_EQ(list.entities[1].lng, -31);
    EXPECT_TRUE(list.entities[1].entries.isEmpty());
    // A prefix in two lists belongs to the first.
    const auto rows = byKey(cty::rowsOf(list.entities).rows);
    EXPECT_EQ(rows.value(QStringLiteral("E7")).Name, QStringLiteral("Bosnia"));
    EXPECT_EQ(rows.value(QStringLiteral("E7")).ARRL, QStringLiteral("501"));
    EXPECT_EQ(cty::rowsOf(list.entities).duplicates, 1);
}

TEST(CtyCsvTest, NumbersOfCtyCsvByPrimaryPrefix)
{
    const cty::DxccTable t = cty::readCtyCsvNumbers(QStringLiteral(
        "1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;\n"
        "FT/j,Juan de Nova, Europa,124,AF,39,53,-17.05,-42.72,-3.0,FT0E FT1E;\n"
        "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IB9 IT9;\n"
        "broken line\n"));
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t.value(QStringLiteral("FT/J")).number, QStringLiteral("124"));
    EXPECT_FALSE(t.value(QStringLiteral("1A")).waeOnly);
    EXPECT_TRUE(t.value(QStringLiteral("IT9")).waeOnly);
    EXPECT_EQ(t.value(QStringLiteral("IT9")).number, QStringLiteral("248"));
}

// ---- The whole country file of hamradio-files ----

class RealCountryFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        file = new cty::CtyFile(cty::readCtyDat(readAll(QStringLiteral("/usr/share/hamradio-files/cty.dat"))));
        numbers = new cty::DxccTable(cty::readCtyCsvNumbers(readAll(QStringLiteral("/usr/share/hamradio-files/cty.csv"))));
        cty::applyDxcc(file->entities, *numbers);
    }
    static void TearDownTestSuite()
    {
        delete file;
        delete numbers;
    }
    static inline cty::CtyFile* file = nullptr;
    static inline cty::DxccTable* numbers = nullptr;
};

TEST_F(RealCountryFileTest, EveryPrimaryPrefixHasItsDxccNumber)
{
    EXPECT_TRUE(file->complete);
    EXPECT_EQ(file->unreadable, 0);
    ASSERT_GT(file->entities.size(), 300);
    QMap<QString, QString> dxccOnly; // number -> primary prefix, of DXCC entities
    for (const cty::Entity& e : file->entities) {
        SCOPED_TRACE(e.primary.toStdString());
        EXPECT_FALSE(e.arrl.isEmpty());
        if (!e.waeOnly()) {
            EXPECT_FALSE(dxccOnly.contains(e.arrl)) << "number given twice: " << e.arrl.toStdString();
            dxccOnly.insert(e.arrl, e.primary);
        }
    }
    // Numbers of the ADIF specification's DXCC list.
    for (auto [primary, number] : {std::pair{"K", "291"}, {"VE", "1"}, {"DL", "230"}, {"JA", "339"}, {"1A", "246"},
                                   {"ZL", "170"}, {"UA", "54"}, {"UA9", "15"}, {"KH6", "110"}, {"VK", "150"},
                                   {"OH", "224"}, {"ON", "209"}})
        EXPECT_EQ(dxccOnly.key(QLatin1String(primary)), QLatin1String(number)) << primary;
    // Sicily is on the WAE list only: it counts as Italy.
    const auto sicily = std::find_if(file->entities.begin(), file->entities.end(),
                                     [](const cty::Entity& e) { return e.primary == QLatin1String("*IT9"); });
    ASSERT_NE(sicily, file->entities.end());
    EXPECT_EQ(sicily->arrl, QStringLiteral("248"));
    EXPECT_TRUE(numbers->value(QStringLiteral("IT9")).waeOnly);
}

TEST_F(RealCountryFileTest, ImportThroughCtyCsvGivesTheBuildRowsButForRounding)
{
    QString csv;
    for (const cty::Entity& e : file->entities)
        csv += cty::csvLine(e) + QStringLiteral("\r\n");
    const cty::CsvList list = cty::readCsv(csv);
    EXPECT_TRUE(list.refused.isEmpty()) << list.refused.join(u'\n').toStdString();
    EXPECT_EQ(list.entities.size(), file->entities.size());
    expectSameRows(cty::rowsOf(list.entities).rows, cty::rowsOf(file->entities).rows, true);
}

// The database the build ships: table Country with the numbers, table Dxcc.
TEST_F(RealCountryFileTest, TheShippedDatabaseHoldsTheNumbers)
{
    platform::OpenOptions options;
    options.readOnly = true;
    platform::Database db(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), options);
    EXPECT_EQ(cty::readDxcc(db).size(), numbers->size());
    platform::Recordset rs = db.openTable(QStringLiteral("Country"), platform::LockMode::ReadOnly);
    rs.setIndex(QStringLiteral("Entity"));
    rs.seek(QStringLiteral("="), QStringLiteral("K"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("ARRL")).toString(), QStringLiteral("291"));
    EXPECT_TRUE(rs.field(QStringLiteral("Heading")).toString().isEmpty());
}

// ---- The table writer ----

class CountryWriterTest : public qvktest::ProgramFolderTest
{
};

// A PREFIX.MDB of an older version (no Heading, Distance, ARRL, no index
// Entity) gets them at the first write; readers take a missing field as
// empty; the new rows replace the old in one transaction, and a row the
// table refuses is reported.
TEST_F(CountryWriterTest, OlderFileIsBroughtUpToDateAndReplaced)
{
    {
        platform::OpenOptions options;
        options.create = true;
        platform::Database db(QStringLiteral("PREFIX.MDB"), options);
        db.execute(QStringLiteral("CREATE TABLE Country (Prefix VARCHAR(20) COLLATE NOCASE, Entity VARCHAR(10), "
                                  "Name VARCHAR(50), MulAbrev VARCHAR(10), CONT VARCHAR(2), CQZone VARCHAR(3), "
                                  "ITUzone VARCHAR(3), Lat DOUBLE PRECISION, Lng DOUBLE PRECISION, Call VARCHAR(20))"));
        db.execute(QStringLiteral("CREATE UNIQUE INDEX Country_prefix ON Country (Prefix)"));
        db.execute(QStringLiteral("INSERT INTO Country (Prefix, Entity, Name, Lat, Lng) VALUES ('OLD','OLD','Old',1,2)"));
    }
    {
        prefix::PrefixTable old;
        old.open(QStringLiteral("PREFIX.MDB"));
        ASSERT_NE(old.seek(QStringLiteral("OLD")), nullptr);
        EXPECT_TRUE(old.seek(QStringLiteral("OLD"))->ARRL.isEmpty());
    }
    QList<prefix::CountryRecord> rows = cty::rowsOf(excerptEntities()).rows;
    rows << rows.first(); // a second row of one key
    platform::Database db(QStringLiteral("PREFIX.MDB"));
    const cty::WriteResult written = cty::replaceCountryRows(db, rows);
    EXPECT_EQ(written.written, rows.size() - 1);
    ASSERT_EQ(written.refused.size(), 1);
    EXPECT_TRUE(written.refused[0].startsWith(rows.first().Prefix + QStringLiteral(": ")));
    platform::Recordset rs = db.openTable(QStringLiteral("Country"));
    rs.setIndex(QStringLiteral("Entity"));
    rs.seek(QStringLiteral("="), QStringLiteral("KH6"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("ARRL")).toString(), QStringLiteral("110"));
    rs.setIndex(QStringLiteral("prefix"));
    rs.seek(QStringLiteral("="), QStringLiteral("OLD"));
    EXPECT_TRUE(rs.noMatch());
    db.close();

    // Another user's write lock ends the write; the table keeps its rows.
    platform::Database holder(QStringLiteral("PREFIX.MDB"));
    holder.BeginTrans();
    platform::Database second(QStringLiteral("PREFIX.MDB"));
    second.setBusyTimeout(0);
    EXPECT_THROW(cty::replaceCountryRows(second, {rows.first()}), platform::RuntimeError);
    holder.Rollback();
    prefix::PrefixTable table;
    table.open(QStringLiteral("PREFIX.MDB"));
    EXPECT_EQ(table.size(), rows.size() - 1);
}
