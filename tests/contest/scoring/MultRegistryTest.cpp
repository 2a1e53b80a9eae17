// The multiplier registries: token tests and recording, the band-and-mode
// prefix, the loading of the list files, the multiplier mark of the
// total-multipliers box and the reset of the worked registries.
#include "contest/scoring/MultRegistry.h"

#include "contest/scoring/ScoringState.h"
#include "entry/MainWindowState.h"

#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(MultRegistry, RecordsOnceAndTestsWholeTokens)
{
    QString worked;
    EXPECT_TRUE(registry::record(worked, QStringLiteral("NY")));
    EXPECT_FALSE(registry::record(worked, QStringLiteral("NY")));
    EXPECT_TRUE(registry::record(worked, QStringLiteral("N")));
    EXPECT_EQ(worked, QLatin1String("@NY^@N^"));
    EXPECT_TRUE(registry::isRecorded(worked, QStringLiteral("N")));
    EXPECT_FALSE(registry::isRecorded(worked, QStringLiteral("ny")));  // case counts
    EXPECT_FALSE(registry::isRecorded(QStringLiteral("@NY^"), QStringLiteral("N")));
}

// The kept buffer is shrunk and grown from call to call: each call must
// test and record only its own prefix + key, as the plain calls do.
TEST(MultRegistry, TokensBuiltInAKeptBufferAnswerAsThePlainCalls)
{
    struct Case { const char* prefix; const char* key; };
    const Case cases[] = {{"20CW", "DL"}, {"", "DL"}, {"20", "CWDL"}, {"160SSB", "K"}, {"20CW", "D"},
                          {"20CW", "DL"}, {"", ""}, {"40", "VE3"}, {"", "DL"}};
    QString plain, buffered, buffer;
    for (const Case& c : cases) {
        const QString prefix = QLatin1String(c.prefix), key = QLatin1String(c.key);
        SCOPED_TRACE((prefix + u'|' + key).toStdString());
        EXPECT_EQ(registry::isRecorded(buffered, buffer, prefix, key), registry::isRecorded(plain, prefix + key));
        EXPECT_EQ(registry::record(buffered, buffer, prefix, key), registry::record(plain, prefix + key));
        EXPECT_EQ(buffered, plain);
    }
    EXPECT_EQ(plain, QLatin1String("@20CWDL^@DL^@160SSBK^@20CWD^@^@40VE3^"));
}

TEST(MultRegistry, BandAndModePrefix)
{
    const struct
    {
        bool eachBand, perMode;
        const char* token;
    } rows[] = {{true, true, "@20PHNY^"}, {true, false, "@20NY^"}, {false, true, "@PHNY^"}, {false, false, "@NY^"}};
    for (const auto& r : rows)
        EXPECT_EQ(registry::token(registry::bandModePrefix(QStringLiteral("20"), QStringLiteral("PH"), r.eachBand,
                                                           r.perMode) + QStringLiteral("NY")),
                  QLatin1String(r.token));
}

TEST(MultRegistry, ListNames)
{
    EXPECT_EQ(registry::listFileName(QString()), QLatin1String("STATE.DAT"));
    EXPECT_EQ(registry::listFileName(QStringLiteral("PROB")), QLatin1String("STATE.DAT"));
    EXPECT_EQ(registry::listFileName(QStringLiteral("ARRL.DAT")), QLatin1String("ARRL.DAT"));
    EXPECT_TRUE(registry::isAllPrefixList(QStringLiteral("ALLPREF.DAT")));
    EXPECT_TRUE(registry::isAllPrefixList(QStringLiteral("allpref.dat")));
    EXPECT_FALSE(registry::isAllPrefixList(QStringLiteral("xallpref.dat")));
    EXPECT_FALSE(registry::isAllPrefixList(QStringLiteral("ALLPREF")));
}

// A set of list files in memory; a missing name fails to read.
class ListFiles : public ::testing::Test
{
protected:
    QMap<QString, QStringList> files;
    QStringList reads;
    registry::ListLoad load(const QString& name, bool maritime = false)
    {
        return registry::loadLists(name, maritime, [this](const QString& n, QStringList& lines) {
            reads << n;
            if (!files.contains(n))
                return false;
            lines = files.value(n);
            return true;
        });
    }
    static QString line(const char* label, const char* key)
    {
        return QString::fromLatin1(label).leftJustified(24, u' ') + QLatin1String(key);
    }
};

TEST_F(ListFiles, LoadsNamesLinesAndKnownKeys)
{
    const QString ny = line("New York", "NY");
    files[QStringLiteral("STATE.DAT")] = {ny, QString(), line("Ohio", "  OH  ")};
    files[QStringLiteral("SECTIONS.DAT")] = {ny, QString()};
    files[QStringLiteral("ALLPREF.DAT")] = {line("Prefix", "K1")};
    const registry::ListLoad r = load(QStringLiteral("STATE.DAT"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.names, QLatin1String("@NY^@^@OH^"));
    EXPECT_EQ(r.lines, QStringLiteral("@") + ny + QStringLiteral("^@^@") + line("Ohio", "  OH").trimmed() +
                           QStringLiteral("^"));
    EXPECT_EQ(r.known, QLatin1String("@NY@@K1") + r.names);
    EXPECT_TRUE(r.known.contains(QLatin1String("@N")));  // open tokens match any key that begins so
    EXPECT_EQ(reads, (QStringList{"STATE.DAT", "SECTIONS.DAT", "ALLPREF.DAT"}));
}

TEST_F(ListFiles, MaritimeLinesOnlyWhenMaritimeCounts)
{
    const QString mar = line("Maritime", "MAR");
    const QString mm = line("Ship -MM-", "MM");
    const QString caps = line("MARITIME", "MX");
    files[QStringLiteral("L.DAT")] = {mar, mm, caps};
    files[QStringLiteral("SECTIONS.DAT")] = {mar};
    files[QStringLiteral("ALLPREF.DAT")] = {};
    registry::ListLoad off = load(QStringLiteral("L.DAT"), false);
    EXPECT_EQ(off.names, QLatin1String("@MX^"));
    EXPECT_EQ(off.known, QLatin1String("@MX^"));
    registry::ListLoad on = load(QStringLiteral("L.DAT"), true);
    EXPECT_EQ(on.names, QLatin1String("@MAR^@MM^@MX^"));
    EXPECT_EQ(on.known, QLatin1String("@MAR@MAR^@MM^@MX^"));
}

TEST_F(ListFiles, AMissingFileStopsTheLoadThere)
{
    files[QStringLiteral("STATE.DAT")] = {line("New York", "NY")};
    registry::ListLoad r = load(QStringLiteral("STATE.DAT"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedFile, QLatin1String("SECTIONS.DAT"));
    EXPECT_EQ(r.names, QLatin1String("@NY^"));
    EXPECT_TRUE(r.known.isEmpty());

    r = load(QStringLiteral("NONE.DAT"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.names.isEmpty() && r.lines.isEmpty() && r.known.isEmpty());
}

TEST(MultRegistry, MarkOfTheTotalMultipliersBox)
{
    // Each row: the call of the contact at hand, the box's new value, the
    // gain expected after the change.
    const struct
    {
        const char* call;
        double box;
        int gain;
        double multTotal;
    } rows[] = {
        {"W1AW", 2, 2, 2},   // a record that added two multipliers
        {"K2XX", 2, 0, 2},   // the next adds none
        {"N3A", 3, 1, 3},    // one contact that adds two, one at a time:
        {"N3A", 4, 2, 4},    //   its mark counts both
        {"K4B", 5, 1, 5},    // the next adds one, and its mark says one
        {"K5C", 0, -5, 5},   // a box that drops to 0 keeps the formula's count
        {"K6D", 1, 1, 1},    // counted from the box as it stood
    };
    registry::MarkState s;
    for (const auto& r : rows) {
        registry::totalMultChanged(s, QLatin1String(r.call), r.box);
        EXPECT_EQ(s.gain, r.gain) << r.call << " " << r.box;
        EXPECT_EQ(s.multTotal, r.multTotal) << r.call;
    }
}

TEST(MultRegistry, ClearWorkedEmptiesEveryWorkedRegistryAndKeepsTheLists)
{
    for (QString* r : {&WorkedMults, &WorkedPrefixes, &WorkedNPrefixes, &WorkedEntities, &WorkedCQZones,
                       &WorkedContinents, &RedoErrorList, &MultListNames, &MultListLines, &KnownMultNames})
        *r = QStringLiteral("@X^");
    registry::clearWorked();
    for (QString* r : {&WorkedMults, &WorkedPrefixes, &WorkedNPrefixes, &WorkedEntities, &WorkedCQZones,
                       &WorkedContinents, &RedoErrorList})
        EXPECT_TRUE(r->isEmpty());
    EXPECT_EQ(MultListNames, QLatin1String("@X^"));
    EXPECT_EQ(KnownMultNames, QLatin1String("@X^"));
    for (QString* r : {&MultListNames, &MultListLines, &KnownMultNames})
        r->clear();
}

// A log of one record, W1AW holding the given mark, and its table standing
// at that record.
struct OneRecordLog
{
    explicit OneRecordLog(int mark)
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("MARK.LG"));
        logdb::createLog(path);
        db.emplace(path);
        db->execute(QStringLiteral("INSERT INTO LOG (NR, Call, Multiplier) VALUES (1, 'W1AW', ?)"), {mark});
        rs.emplace(db->openTable(QStringLiteral("LOG")));
        rs->MoveFirst();
    }
    QTemporaryDir dir;
    std::optional<platform::Database> db;
    std::optional<platform::Recordset> rs;
};

TEST(MultRegistry, MarkIsWrittenIntoTheRecordOnlyWhenMarksAreOn)
{
    OneRecordLog log(7);
    platform::Recordset& rs = *log.rs;

    EXPECT_FALSE(registry::writeMultMark(&rs, false, 2));  // marks off: the record and the gain stay
    EXPECT_EQ(rs.field(QStringLiteral("Multiplier")).toInt(), 7);
    EXPECT_TRUE(registry::writeMultMark(&rs, true, 2));
    EXPECT_EQ(rs.field(QStringLiteral("Multiplier")).toInt(), 2);

    // No current record: every step fails quietly and the gain is still consumed.
    rs.Delete();
    EXPECT_TRUE(registry::writeMultMark(&rs, true, 3));
    EXPECT_TRUE(registry::writeMultMark(nullptr, true, 3));
}

// Rows written through this connection so far: one record's write adds one.
int rowsWritten(platform::Database& db)
{
    return db.openSnapshot(QStringLiteral("SELECT total_changes() AS n")).field(0).toInt();
}

TEST(MultRegistry, MarkTravelsWithTheRecordsOwnWrite)
{
    struct Case
    {
        const char* name;
        bool marksOn;
        bool pendingEdit;  // the record is in edit with a changed call
        bool writeFails;   // the record's write is refused and its edit dropped
        int multiplierAfter;
        const char* callAfter;
        int rowWrites;
        bool consumed;
    };
    const Case cases[] = {
        {"one write stores the edit and the mark", true, true, false, 2, "W1XX", 1, true},
        {"a refused write still leaves the mark", true, true, true, 2, "W1AW", 1, true},
        {"nothing pending: the mark is written alone", true, false, false, 2, "W1AW", 1, true},
        {"marks off: only the record's write", false, true, false, 7, "W1XX", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneRecordLog log(7);
        platform::Database& db = *log.db;
        platform::Recordset& rs = *log.rs;
        if (c.pendingEdit) {
            rs.Edit();
            rs.setField(QStringLiteral("Call"), QStringLiteral("W1XX"));
        }
        const int before = rowsWritten(db);
        int writes = 0;
        const bool consumed = registry::writeMultMarkWith(&rs, c.marksOn, 2, [&] {
            ++writes;
            if (rs.editMode() == platform::Recordset::EditMode::None)
                return false;
            if (c.writeFails) {
                rs.CancelUpdate();
                return false;
            }
            rs.Update();
            return true;
        });
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(rowsWritten(db) - before, c.rowWrites);
        const platform::Recordset stored = db.openSnapshot(QStringLiteral("SELECT Call, Multiplier FROM LOG"));
        EXPECT_EQ(stored.field(0).toString(), QLatin1String(c.callAfter));
        EXPECT_EQ(stored.field(1).toInt(), c.multiplierAfter);
    }
}

TEST(MultRegistry, MarkTheRecordHoldsIsNotWrittenAgain)
{
    OneRecordLog log(2);
    platform::Database& db = *log.db;
    platform::Recordset& rs = *log.rs;
    // An edit left open on the record is put aside, as the mark's own edit
    // puts it aside.
    rs.Edit();
    rs.setField(QStringLiteral("Call"), QStringLiteral("W1XX"));
    const int before = rowsWritten(db);
    EXPECT_TRUE(registry::writeMultMark(&rs, true, 2));
    EXPECT_EQ(rowsWritten(db), before);
    EXPECT_EQ(rs.editMode(), platform::Recordset::EditMode::None);
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("W1AW"));
    // Another gain is written.
    EXPECT_TRUE(registry::writeMultMark(&rs, true, 0));
    EXPECT_EQ(rowsWritten(db), before + 1);
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT Multiplier FROM LOG")).field(0).toInt(), 0);
}

}  // namespace
