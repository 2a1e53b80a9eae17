// The prefix database made from the country file, and the longest-prefix
// search the look-ups share.
#include "contest/LookupTestSupport.h"

#include "contest/lookup/CallEntity.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "platform/db/NameLeadsElsewhere.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>

using namespace lookuptest;

namespace {

class PrefixTableTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        makeFixturePrefixDb();
        table.open(QStringLiteral("PREFIX.MDB"));
    }
    void TearDown() override
    {
        table.close();
        qvktest::ProgramFolderTest::TearDown();
    }
    prefix::PrefixTable table;
};

TEST(CtyImportTest, RowsCarryTheEntityTheirOverridesAndExactCalls)
{
    const QString text = QStringLiteral(
        "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
        "    AA,K,AA0(4)[7],=N2NL/MM(7),\n"
        "    =K1XX{OC}<10.5/20.25>~-10.0~,=W8EHH(5)[8];\n"
        "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
        "    IT9,IB9,=K;\n"
        "Belgium:                  14:  27:  EU:   50.70:    -4.85:    -1.0:  ON:\n"
        "    ON,OO;\n"
        "not an entity record;\n");
    const cty::ImportResult r = cty::parseCtyDat(text);
    EXPECT_EQ(r.entities, 3);
    EXPECT_EQ(r.exactCalls, 4);
    EXPECT_EQ(r.duplicates, 1); // "=K" of Sicily loses to the prefix K
    QMap<QString, prefix::CountryRecord> byKey;
    for (const auto& row : r.rows)
        byKey.insert(row.Prefix, row);
    ASSERT_EQ(byKey.size(), r.rows.size());
    const auto k = byKey.value(QStringLiteral("K"));
    EXPECT_EQ(k.Entity, QStringLiteral("K"));
    EXPECT_EQ(k.Name, QStringLiteral("United States of America"));
    EXPECT_EQ(k.MulAbrev, QStringLiteral("NA"));
    EXPECT_EQ(k.CONT, QStringLiteral("NA"));
    EXPECT_EQ(k.CQZone, QStringLiteral("5"));
    EXPECT_EQ(k.ITUzone, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(k.Lat, 37.6);
    EXPECT_DOUBLE_EQ(k.Lng, 91.87);
    EXPECT_TRUE(k.Call.isEmpty());
    const auto aa0 = byKey.value(QStringLiteral("AA0"));
    EXPECT_EQ(aa0.CQZone, QStringLiteral("4"));
    EXPECT_EQ(aa0.ITUzone, QStringLiteral("7"));
    const auto mm = byKey.value(QStringLiteral("N2NL/MM"));
    EXPECT_EQ(mm.Call, QStringLiteral("N2NL/MM"));
    EXPECT_EQ(mm.CQZone, QStringLiteral("7"));
    EXPECT_EQ(mm.ITUzone, QStringLiteral("8"));
    const auto k1xx = byKey.value(QStringLiteral("K1XX"));
    EXPECT_EQ(k1xx.MulAbrev, QStringLiteral("OC"));
    EXPECT_EQ(k1xx.CONT, QStringLiteral("OC"));
    EXPECT_DOUBLE_EQ(k1xx.Lat, 10.5);
    EXPECT_DOUBLE_EQ(k1xx.Lng, 20.25);
    EXPECT_EQ(byKey.value(QStringLiteral("W8EHH")).CQZone, QStringLiteral("5"));
    // A WAE-only entity keeps its primary prefix without the star.
    EXPECT_EQ(byKey.value(QStringLiteral("IB9")).Entity, QStringLiteral("IT9"));
    // An entity code that is also a state's abbreviation is stored with "_".
    EXPECT_EQ(byKey.value(QStringLiteral("OO")).Entity, QStringLiteral("ON_"));
    EXPECT_EQ(byKey.value(QStringLiteral("ON")).Prefix, QStringLiteral("ON"));
}

// The country file's primary prefixes that are also a state's or province's
// abbreviation: the seven the log format names, and Norway's "LA" (Louisiana).
TEST(EntityCodeTest, CodesThatAreAlsoStatesCarryAnUnderscore)
{
    for (const char* code : {"CT", "HI", "OH", "OK", "ON", "PA", "TN", "LA"}) {
        const QString stored = prefix::storedEntityCode(QLatin1String(code));
        EXPECT_EQ(stored, QLatin1String(code) + u'_');
        EXPECT_EQ(prefix::primaryPrefixOf(stored), QLatin1String(code));
    }
    for (const char* code : {"K", "VE", "KL", "DL", "LX", "3D2/c", "OH0", "CT3", "ONX", ""}) {
        EXPECT_EQ(prefix::storedEntityCode(QLatin1String(code)), QLatin1String(code));
        EXPECT_EQ(prefix::primaryPrefixOf(QLatin1String(code)), QLatin1String(code));
    }
}

TEST_F(PrefixTableTest, DatabaseHoldsTableCountryWithItsPrefixIndex)
{
    platform::Database db(QStringLiteral("PREFIX.MDB"));
    platform::Recordset rs = db.openTable(QStringLiteral("Country"));
    rs.setIndex(QStringLiteral("prefix"));
    rs.seek(QStringLiteral("="), QStringLiteral("ve3"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("Entity")).toString(), QStringLiteral("VE"));
    EXPECT_EQ(rs.field(QStringLiteral("MulAbrev")).toString(), QStringLiteral("NA"));
    rs.Close();
    db.close();
    EXPECT_GT(table.size(), 100);
}

// Calls of the country file and what the look-up's entity search gives them.
TEST_F(PrefixTableTest, RealCallsFindTheirEntityContinentAndZones)
{
    struct Case
    {
        const char* call;
        const char* entity;
        const char* continent;
        const char* cq;
        const char* itu;
        const char* key;
    };
    const Case cases[] = {
        {"W1AW", "K", "NA", "5", "8", "W"},
        {"AA0XYZ", "K", "NA", "4", "7", "AA0"},           // zone override of the prefix
        {"VE3ABC", "VE", "NA", "4", "4", "VE3"},
        {"KL7ABC", "KL", "NA", "1", "1", "KL"},
        {"KH6XYZ", "KH6", "OC", "31", "61", "KH6"},
        {"AA2TT", "KH6", "OC", "31", "61", "AA2TT"},      // listed exactly: a mainland call in Hawaii
        {"AA2TTX", "K", "NA", "5", "8", "AA"},            // ... and no prefix of another call
        {"N2NL/MM", "K", "NA", "7", "8", "N2NL/MM"},      // listed exactly, with its own CQ zone
        {"W1AW/MM", "K", "NA", "5", "8", "W"},
        {"DL1ABC/P", "DL", "EU", "14", "28", "DL"},       // "P" is no prefix
        {"W1AW/VP2E", "VP2E", "NA", "8", "11", "VP2E"},
        {"VP2E/W1AW", "VP2E", "NA", "8", "11", "VP2E"},
        {"W1AW/VE3", "VE", "NA", "4", "4", "VE3"},
        {"DL/W1AW/M", "DL", "EU", "14", "28", "DL"},
        {"KH6/W1AW", "KH6", "OC", "31", "61", "KH6"},
        {"OH2AA", "OH_", "EU", "15", "18", "OH"},
        {"3D2C", "3D2/c", "OC", "32", "56", "3D2C"},
        {"ja1abc", "JA", "AS", "25", "45", "JA"},          // keys compare without regard to case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const callentity::Match m = callentity::lookUp(table, QString::fromLatin1(c.call));
        ASSERT_NE(m.rec, nullptr);
        EXPECT_EQ(m.rec->Entity, QLatin1String(c.entity));
        EXPECT_EQ(m.rec->MulAbrev.left(2), QLatin1String(c.continent));
        EXPECT_EQ(m.rec->CQZone, QLatin1String(c.cq));
        EXPECT_EQ(m.rec->ITUzone, QLatin1String(c.itu));
        EXPECT_EQ(m.key.toUpper(), QString::fromLatin1(c.key).toUpper());
    }
    EXPECT_EQ(callentity::lookUp(table, QStringLiteral("QQ1QQ")).rec, nullptr);
    EXPECT_EQ(callentity::lookUp(table, QString()).rec, nullptr);
}

TEST_F(PrefixTableTest, OpeningsAreCountedAndAClosedTableRaises91)
{
    const int before = prefix::PrefixTable::openCount();
    {
        prefix::PrefixTable second;
        second.open(QStringLiteral("prefix.mdb")); // a case-blind match of the name
        EXPECT_EQ(prefix::PrefixTable::openCount(), before + 1);
        EXPECT_NE(second.seek(QStringLiteral("DL")), nullptr);
    }
    EXPECT_EQ(prefix::PrefixTable::openCount(), before);
    prefix::PrefixTable closed;
    try {
        closed.seek(QStringLiteral("DL"));
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 91);
    }
    prefix::PrefixTable missing;
    EXPECT_THROW(missing.open(QStringLiteral("NONE.MDB")), platform::RuntimeError);
    EXPECT_FALSE(missing.isOpen());
}

TEST_F(PrefixTableTest, ARewrittenFileIsReadAfresh)
{
    cty::writePrefixDb(QStringLiteral("OTHER.MDB"), cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: ZZ;")).rows);
    prefix::PrefixTable t;
    t.open(QStringLiteral("OTHER.MDB"));
    EXPECT_EQ(t.size(), 1);
    EXPECT_EQ(t.seek(QStringLiteral("ZY")), nullptr);
    t.close();
    cty::writePrefixDb(QStringLiteral("OTHER.MDB"),
                       cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: ZZ,ZY,ZX;")).rows);
    t.open(QStringLiteral("OTHER.MDB"));
    EXPECT_EQ(t.size(), 3);
    // The keys the file holds now are found, those it held before too.
    for (const char* key : {"ZZ", "ZY", "ZX"})
        EXPECT_NE(t.seek(QString::fromLatin1(key)), nullptr) << key;
}

// A call searched again meets the table as it is now: a copy read afresh
// after the file changed answers by its own records, and the search of the
// whole call is another search than the one by the call's place.
TEST_F(PrefixTableTest, ACallSearchedAgainMeetsTheTableAsItIsNow)
{
    cty::writePrefixDb(QStringLiteral("OTHER.MDB"),
                       cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: ZZ;\n"
                                                       "Other: 3: 4: AS: 0: 0: 0: ZY: ZY;")).rows);
    prefix::PrefixTable t;
    t.open(QStringLiteral("OTHER.MDB"));
    const callentity::Match first = callentity::lookUp(t, QStringLiteral("ZZ1AB/ZY"));
    ASSERT_NE(first.rec, nullptr);
    EXPECT_EQ(first.rec->Entity, QLatin1String("ZY"));
    EXPECT_EQ(callentity::lookUp(t, QStringLiteral("ZZ1AB/ZY"), true).rec->Entity, QLatin1String("ZZ"));
    EXPECT_EQ(callentity::lookUp(t, QStringLiteral("ZZ1AB/ZY")).rec->Entity, QLatin1String("ZY"));
    t.close();
    cty::writePrefixDb(QStringLiteral("OTHER.MDB"),
                       cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: ZZ;\n"
                                                       "Third: 5: 6: AF: 0: 0: 0: ZX: ZX,ZY;")).rows);
    t.open(QStringLiteral("OTHER.MDB"));
    const callentity::Match now = callentity::lookUp(t, QStringLiteral("ZZ1AB/ZY"));
    ASSERT_NE(now.rec, nullptr);
    EXPECT_EQ(now.rec->Entity, QLatin1String("ZX"));
    EXPECT_EQ(now.rec->CONT, QLatin1String("AF"));
    t.close();
    EXPECT_THROW(callentity::lookUp(t, QStringLiteral("ZZ1AB/ZY")), platform::RuntimeError);
}

// The same spelling of a table's name in another folder (the program folder
// changed) names another file, and a file replaced under the same name is
// another file too: each open reads the table the name gives now.
TEST_F(PrefixTableTest, TheSameNameElsewhereOrReplacedIsAnotherTable)
{
    cty::writePrefixDb(QStringLiteral("OTHER.MDB"), cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: ZZ;")).rows);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("elsewhere")));
    cty::writePrefixDb(QStringLiteral("elsewhere/OTHER.MDB"),
                       cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: ZZ,ZY;")).rows);
    const QString home = QDir::currentPath();
    prefix::PrefixTable t;
    t.open(QStringLiteral("OTHER.MDB"));
    EXPECT_EQ(t.size(), 1);
    ASSERT_TRUE(platform::setCurrentFolder(QStringLiteral("elsewhere")));
    t.open(QStringLiteral("OTHER.MDB"));
    EXPECT_EQ(t.size(), 2);
    ASSERT_TRUE(platform::setCurrentFolder(home));
    t.open(QStringLiteral("OTHER.MDB"));
    EXPECT_EQ(t.size(), 1);
    // Replaced by a rename, the new file as large as the old one.
    cty::writePrefixDb(QStringLiteral("NEW.MDB"), cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: ZX;")).rows);
    ASSERT_TRUE(QFile::remove(QStringLiteral("OTHER.MDB")));
    ASSERT_TRUE(QFile::rename(QStringLiteral("NEW.MDB"), QStringLiteral("OTHER.MDB")));
    t.open(QStringLiteral("OTHER.MDB"));
    ASSERT_EQ(t.size(), 1);
    EXPECT_NE(t.seek(QStringLiteral("ZX")), nullptr);
    EXPECT_EQ(t.seek(QStringLiteral("ZZ")), nullptr);
}

// A table opened by the same name again and again follows the file the
// name leads to at each opening: the file's folder or a folder above it
// moved away and another folder made in its place, the name a link given
// another target, a folder on the way a link given another folder. The two
// files are as large and bear the same time, as two files written within
// one tick of the file system's clock do.
TEST_F(PrefixTableTest, TheSameNameOpenedAgainFollowsWhereItLeads)
{
    using qvktest::NameChange;
    const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-60);
    const auto write = [&written](const QString& file, const char* prefixes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        cty::writePrefixDb(file, cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: %1;")
                                                      .arg(QLatin1String(prefixes))).rows);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
    };
    const QString file = QStringLiteral("OTHER.MDB");
    int n = 0;
    for (const NameChange change : {NameChange::FolderMoved, NameChange::FolderAboveMoved, NameChange::LinkRetargeted,
                                    NameChange::FolderLinkRetargeted}) {
        SCOPED_TRACE(static_cast<int>(change));
        const QString folder = QDir::current().absoluteFilePath(QStringLiteral("case%1").arg(++n));
        write(folder + QStringLiteral("/first/") + file, "ZZ");
        write(folder + QStringLiteral("/second/") + file, "ZZ,ZY");
        ASSERT_EQ(QFileInfo(folder + QStringLiteral("/first/") + file).size(),
                  QFileInfo(folder + QStringLiteral("/second/") + file).size());
        qvktest::linkBeforeChange(change, folder, file);
        const QString opened = qvktest::pathBeforeChange(change, folder, file);
        prefix::PrefixTable t;
        for (int i = 0; i < 3; ++i) {
            t.open(opened);
            EXPECT_EQ(t.size(), 1);
        }
        qvktest::changeWhereNameLeads(change, folder, file);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            t.open(opened);
            EXPECT_EQ(t.size(), 2);
        }
    }
}

// A name spelled in another case than the file's ("prefix.mdb" for
// "PREFIX.MDB") follows its file as the exact name does: the file elsewhere,
// the file replaced, and a file of that very spelling once one appears.
TEST_F(PrefixTableTest, ASpellingInAnotherCaseFollowsItsFile)
{
    const auto table = [](const char* prefixes) {
        return cty::parseCtyDat(QStringLiteral("Test: 1: 2: EU: 0: 0: 0: ZZ: %1;").arg(QLatin1String(prefixes))).rows;
    };
    cty::writePrefixDb(QStringLiteral("OTHER.MDB"), table("ZZ"));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("elsewhere")));
    cty::writePrefixDb(QStringLiteral("elsewhere/OTHER.MDB"), table("ZZ,ZY"));
    const QString home = QDir::currentPath();
    const QString spelling = QStringLiteral("other.mdb");
    prefix::PrefixTable t;
    for (int i = 0; i < 2; ++i) {
        t.open(spelling);
        EXPECT_EQ(t.size(), 1);
    }
    ASSERT_TRUE(platform::setCurrentFolder(QStringLiteral("elsewhere")));
    t.open(spelling);
    EXPECT_EQ(t.size(), 2);
    ASSERT_TRUE(platform::setCurrentFolder(home));
    t.open(spelling);
    EXPECT_EQ(t.size(), 1);
    cty::writePrefixDb(QStringLiteral("NEW.MDB"), table("ZX"));
    ASSERT_TRUE(QFile::remove(QStringLiteral("OTHER.MDB")));
    ASSERT_TRUE(QFile::rename(QStringLiteral("NEW.MDB"), QStringLiteral("OTHER.MDB")));
    t.open(spelling);
    EXPECT_NE(t.seek(QStringLiteral("ZX")), nullptr);
    EXPECT_EQ(t.seek(QStringLiteral("ZZ")), nullptr);
    cty::writePrefixDb(QStringLiteral("NEWER.MDB"), table("ZW"));
    ASSERT_TRUE(QFile::rename(QStringLiteral("NEWER.MDB"), spelling));
    t.open(spelling);
    EXPECT_NE(t.seek(QStringLiteral("ZW")), nullptr);
    EXPECT_EQ(t.seek(QStringLiteral("ZX")), nullptr);
}

// An edit of the table through the database layer shows at the next look-up,
// also while it still sits in the write-ahead log: the writer keeps the file
// open, so nothing folds the change into the file, whose size and time stay.
TEST_F(PrefixTableTest, AChangeStillInTheWriteAheadLogIsSeen)
{
    ASSERT_NE(table.seek(QStringLiteral("DL")), nullptr);
    EXPECT_EQ(table.seek(QStringLiteral("DL"))->Name, QStringLiteral("Fed. Rep. of Germany"));
    table.close();
    const QFileInfo before(QStringLiteral("PREFIX.MDB"));
    platform::Database writer(QStringLiteral("PREFIX.MDB"));
    writer.execute(QStringLiteral("UPDATE Country SET Name = ? WHERE Prefix = ?"),
                   {QStringLiteral("Germany"), QStringLiteral("DL")});
    const QFileInfo after(QStringLiteral("PREFIX.MDB"));
    ASSERT_EQ(after.size(), before.size());
    ASSERT_EQ(after.lastModified(), before.lastModified());

    table.open(QStringLiteral("PREFIX.MDB"));
    ASSERT_NE(table.seek(QStringLiteral("DL")), nullptr);
    EXPECT_EQ(table.seek(QStringLiteral("DL"))->Name, QStringLiteral("Germany"));
    table.close();
    writer.execute(QStringLiteral("DELETE FROM Country WHERE Prefix = ?"), {QStringLiteral("DL")});
    table.open(QStringLiteral("PREFIX.MDB"));
    EXPECT_EQ(table.seek(QStringLiteral("DL")), nullptr);
    // An unchanged file is not read again: both openings share one copy.
    prefix::PrefixTable second;
    second.open(QStringLiteral("PREFIX.MDB"));
    EXPECT_EQ(second.seek(QStringLiteral("DA")), table.seek(QStringLiteral("DA")));
    writer.close();
}

// Every way a writer keeps the file's size and time as they were shows at
// the next opening: a change still in the write-ahead log, one more on top
// of it, one written after the log was folded back into the file and begun
// again at its start (the log as long as before), a record taken away and
// added back, each read by the table opened between them.
TEST_F(PrefixTableTest, EveryWriteLeavingSizeAndTimeIsSeen)
{
    table.close();
    platform::Database writer(QStringLiteral("PREFIX.MDB"));
    const auto nameSeen = [](const char* prefix) {
        prefix::PrefixTable t;
        t.open(QStringLiteral("PREFIX.MDB"));
        const prefix::CountryRecord* rec = t.seek(QLatin1String(prefix));
        return rec ? rec->Name : QStringLiteral("(none)");
    };
    EXPECT_EQ(nameSeen("DL"), QStringLiteral("Fed. Rep. of Germany"));
    const struct
    {
        const char* what;
        bool foldBack; // the write-ahead log folded into the file and begun again first
        const char* sql;
        const char* prefix;
        const char* name;
    } steps[] = {
        {"in the write-ahead log", false, "UPDATE Country SET Name = 'Germany 1' WHERE Prefix = 'DL'", "DL",
         "Germany 1"},
        {"on top of it", false, "UPDATE Country SET Name = 'Germany 2' WHERE Prefix = 'DL'", "DL", "Germany 2"},
        {"the log begun again", true, "UPDATE Country SET Name = 'Germany 3' WHERE Prefix = 'DL'", "DL",
         "Germany 3"},
        {"the log begun again once more", true, "UPDATE Country SET Name = 'Germany 4' WHERE Prefix = 'DL'", "DL",
         "Germany 4"},
        {"taken away", false, "DELETE FROM Country WHERE Prefix = 'DL'", "DL", "(none)"},
        {"added back", false, "INSERT INTO Country (Prefix, Name) VALUES ('DL', 'Added back')", "DL", "Added back"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.foldBack)
            writer.execute(QStringLiteral("PRAGMA wal_checkpoint(RESTART)"));
        writer.execute(QLatin1String(step.sql));
        EXPECT_EQ(nameSeen(step.prefix), QLatin1String(step.name));
        // Asked again with nothing written between, the same copy answers.
        EXPECT_EQ(nameSeen(step.prefix), QLatin1String(step.name));
    }
    writer.close();
}

// Every connection of the program closed between two openings, as the
// program closes them at its end: the next opening neither fails nor takes
// a copy its file no longer holds. An unchanged file's copy is taken again;
// a change written meanwhile is read, still in the write-ahead log (the
// file's size and time as they were) or folded into the file, and so is
// one written just before the connections closed.
TEST_F(PrefixTableTest, ACopyOutlivesClosedConnectionsOnlyWhileItsFileIsUnchanged)
{
    const struct
    {
        const char* what;
        const char* sql;     // written by a connection of its own; nullptr: nothing written
        bool beforeClosing;  // written before every connection closed, else after
        bool writerStaysOpen; // the change left in the write-ahead log
        const char* name;    // DL's name seen at the next opening
    } cases[] = {
        {"nothing written", nullptr, false, false, "Fed. Rep. of Germany"},
        {"written meanwhile, still in the write-ahead log", "UPDATE Country SET Name = 'Germany 1' WHERE Prefix = 'DL'",
         false, true, "Germany 1"},
        {"written meanwhile and folded into the file", "UPDATE Country SET Name = 'Germany 2' WHERE Prefix = 'DL'",
         false, false, "Germany 2"},
        {"written before the connections closed", "UPDATE Country SET Name = 'Germany 3' WHERE Prefix = 'DL'", true,
         false, "Germany 3"},
        {"nothing written after a change", nullptr, false, false, "Germany 3"},
    };
    // The file the fixture made is folded back by the first end, as a file
    // this run wrote: the cases start from a file the run only reads.
    table.close();
    platform::Database::closeAllConnections();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table.open(QStringLiteral("PREFIX.MDB"));
        const prefix::CountryRecord* before = table.seek(QStringLiteral("DA"));
        ASSERT_NE(before, nullptr);
        const auto write = [&c] {
            auto writer = std::make_unique<platform::Database>(QStringLiteral("PREFIX.MDB"));
            writer->execute(QLatin1String(c.sql));
            return writer;
        };
        std::unique_ptr<platform::Database> writer;
        if (c.sql && c.beforeClosing)
            writer = write();
        platform::Database::closeAllConnections();
        writer.reset();
        if (c.sql && !c.beforeClosing)
            writer = write();
        if (writer && !c.writerStaysOpen)
            writer->close();

        prefix::PrefixTable again;
        ASSERT_NO_THROW(again.open(QStringLiteral("PREFIX.MDB")));
        ASSERT_NE(again.seek(QStringLiteral("DL")), nullptr);
        EXPECT_EQ(again.seek(QStringLiteral("DL"))->Name, QLatin1String(c.name));
        // The unchanged file's copy is the one read before.
        EXPECT_EQ(again.seek(QStringLiteral("DA")) == before, c.sql == nullptr);
        table.close();
        again.close();
        if (writer)
            writer->close();
        // Opened once more with nothing written since, the table reads the same.
        again.open(QStringLiteral("PREFIX.MDB"));
        EXPECT_EQ(again.seek(QStringLiteral("DL"))->Name, QLatin1String(c.name));
    }
}

// A span asks the file at its first opening only: a change made before the
// span is seen, one made within it waits for the next span, unless the
// copies read were let go of meanwhile.
TEST_F(PrefixTableTest, ASpanAsksTheFileOnceAtItsFirstOpening)
{
    table.close();
    const int openBefore = prefix::PrefixTable::openCount();
    platform::Database writer(QStringLiteral("PREFIX.MDB"));
    const auto rename = [&writer](const QString& name) {
        writer.execute(QStringLiteral("UPDATE Country SET Name = ? WHERE Prefix = ?"), {name, QStringLiteral("DL")});
    };
    const auto nameSeen = [] {
        prefix::PrefixTable t;
        t.open(QStringLiteral("PREFIX.MDB"));
        const prefix::CountryRecord* rec = t.seek(QStringLiteral("DL"));
        return rec ? rec->Name : QString();
    };
    EXPECT_EQ(nameSeen(), QStringLiteral("Fed. Rep. of Germany"));
    rename(QStringLiteral("Before the span"));
    {
        const prefix::PrefixTable::SameFileSpan span;
        EXPECT_EQ(nameSeen(), QStringLiteral("Before the span"));
        rename(QStringLiteral("Within the span"));
        EXPECT_EQ(nameSeen(), QStringLiteral("Before the span"));
    }
    EXPECT_EQ(nameSeen(), QStringLiteral("Within the span"));
    {
        const prefix::PrefixTable::SameFileSpan span;
        rename(QStringLiteral("Before its first opening"));
        EXPECT_EQ(nameSeen(), QStringLiteral("Before its first opening"));
        // The copies let go of within the span (a country file taken in):
        // the next opening reads the file, not the copy the span held.
        rename(QStringLiteral("After the copies were let go"));
        prefix::PrefixTable::clearCache();
        EXPECT_EQ(nameSeen(), QStringLiteral("After the copies were let go"));
        rename(QStringLiteral("Within the span again"));
        EXPECT_EQ(nameSeen(), QStringLiteral("After the copies were let go"));
    }
    EXPECT_EQ(prefix::PrefixTable::openCount(), openBefore);
    writer.close();
}

// A seek finds the record of its key without regard to case and nothing
// else: keys of digits, letters and strokes, a key with any other
// character, the longest keys and a key one letter longer, a key that only
// a leading digit tells apart, and a key stored twice in two cases (the
// first record is the one found).
TEST_F(PrefixTableTest, ASeekFindsExactlyItsKeyWithoutRegardToCase)
{
    QList<prefix::CountryRecord> rows;
    for (const char* key : {"ZZ", "zy9", "Z-1", "3D2/R", "ABCDEFGHIJKL", "ABCDEFGHIJKLM", "DUP", "dup", "7"}) {
        prefix::CountryRecord r;
        r.Prefix = QLatin1String(key);
        r.Entity = QLatin1String(key) + QLatin1String(rows.size() == 7 ? " second" : "");
        rows << r;
    }
    prefix::CountryRecord dotless;
    dotless.Prefix = QStringLiteral("\u0131Q"); // a letter that upper-cases to "I"
    dotless.Entity = QStringLiteral("IQ");
    rows << dotless;
    cty::writePrefixDb(QStringLiteral("KEYS.MDB"), rows);
    prefix::PrefixTable t;
    t.open(QStringLiteral("KEYS.MDB"));
    const struct
    {
        QString key;
        const char* entity; // nullptr: no record
    } cases[] = {
        {QStringLiteral("ZZ"), "ZZ"},
        {QStringLiteral("zz"), "ZZ"},
        {QStringLiteral("zZ"), "ZZ"},
        {QStringLiteral("0ZZ"), nullptr},
        {QStringLiteral("ZZ0"), nullptr},
        {QStringLiteral("Z"), nullptr},
        {QStringLiteral("ZY9"), "zy9"},
        {QStringLiteral("Z-1"), "Z-1"},
        {QStringLiteral("z-1"), "Z-1"},
        {QStringLiteral("Z1"), nullptr},
        {QStringLiteral("3d2/r"), "3D2/R"},
        {QStringLiteral("3D2R"), nullptr},
        {QStringLiteral("abcdefghijkl"), "ABCDEFGHIJKL"},
        {QStringLiteral("ABCDEFGHIJK"), nullptr},
        {QStringLiteral("abcdefghijklm"), "ABCDEFGHIJKLM"},
        {QStringLiteral("ABCDEFGHIJKLMN"), nullptr},
        {QStringLiteral("Dup"), "DUP"},
        {QStringLiteral("7"), "7"},
        {QStringLiteral("07"), nullptr},
        {QStringLiteral("IQ"), "IQ"},
        {QStringLiteral("\u0131q"), "IQ"},
        {QString(), nullptr},
        {QStringLiteral(" ZZ"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        for (const prefix::CountryRecord* rec : {t.seek(c.key), t.seek(QStringView(c.key))}) {
            if (!c.entity) {
                EXPECT_EQ(rec, nullptr);
                continue;
            }
            ASSERT_NE(rec, nullptr);
            EXPECT_EQ(rec->Entity, QLatin1String(c.entity));
        }
    }
}

// A table of many keys, as the shipped one holds: a seek finds every key
// stored, in either case, and none of the keys one character longer or
// shorter that were not stored, whatever else the table holds.
TEST_F(PrefixTableTest, ASeekOfABigTableFindsEveryKeyStoredAndNoOther)
{
    QList<prefix::CountryRecord> rows;
    QSet<QString> stored;
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/");
    quint32 state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % 37);
    };
    while (rows.size() < 30000) {
        QString key;
        const int length = 1 + next() % 10;
        for (int i = 0; i < length; ++i)
            key += letters.at(next());
        if (stored.contains(key))
            continue;
        stored.insert(key);
        prefix::CountryRecord r;
        r.Prefix = key;
        r.Entity = key;
        rows << r;
    }
    cty::writePrefixDb(QStringLiteral("MANY.MDB"), rows);
    prefix::PrefixTable t;
    t.open(QStringLiteral("MANY.MDB"));
    int absent = 0;
    for (const prefix::CountryRecord& r : rows) {
        const prefix::CountryRecord* found = t.seek(r.Prefix.toLower());
        ASSERT_NE(found, nullptr) << r.Prefix.toStdString();
        EXPECT_EQ(found->Entity, r.Prefix);
        for (const QString& other : {r.Prefix + u'Q', r.Prefix.chopped(1)})
            if (!stored.contains(other)) {
                ++absent;
                EXPECT_EQ(t.seek(other), nullptr) << other.toStdString();
            }
    }
    EXPECT_GT(absent, 20000);
}

} // namespace
