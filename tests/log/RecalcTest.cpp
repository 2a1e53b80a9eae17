// "Recalculate all Points": every contact of the log scored once on its
// record, QTC rows passed over, the error file, the groups of writes and
// the keyer route chosen by a record's mode.
#include "TestSupport.h"

#include "contest/scoring/DupeRule.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/Recalc.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "station/QtcRules.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <functional>
#include <limits>
#include <set>
#include <utility>

namespace {

// The scoring as a list of the records it scored; each record gets its
// points from a table by call.
class FakeHost : public recalc::Host
{
public:
    std::set<int> shown{7, 10};
    int stopAfter = -1; // records scored before the operator presses Escape
    QStringList scored;
    int groups = 0;
    bool inGroup = false;
    QMap<QString, double> points;

    bool stopRequested() override { return stopAfter >= 0 && scored.size() >= stopAfter; }
    bool columnVisible(int column) override { return shown.count(column) != 0; }
    void beginGroup() override
    {
        EXPECT_FALSE(inGroup);
        inGroup = true;
        ++groups;
    }
    void endGroup() override { inGroup = false; }
    logstore::FieldWrites score(const recalc::Record& r) override
    {
        EXPECT_TRUE(inGroup) << "scored outside a group";
        scored << r.call + QStringLiteral(" nr ") + RecalcNR + u' ' + r.exchange[0].toString() + u'/'
                      + r.exchange[1].toString() + u' ' + r.mode + u' ' + r.hisRst + u'/' + r.myRst;
        return {{QStringLiteral("pts"), points.value(r.call, 1)}, {QStringLiteral("Entity"), QStringLiteral("K")}};
    }
    void processEvents() override { EXPECT_FALSE(inGroup) << "events inside a group"; }
};

// The dupe test of a record being rescored in TEST.LG, as the entry
// screen runs it during the pass.
bool recalcRecordIsDupe(const recalc::Record& r)
{
    dupe::DupeQuery q;
    q.call = r.call.trimmed().toUpper();
    q.band = r.band;
    q.contest = QStringLiteral("CQ WORLD WIDE DX CONTEST");
    q.recalculating = true;
    q.recalcNr = RecalcNR;
    q.logPath = QStringLiteral("TEST.LG");
    return dupe::findDupe(q).dupeMessage.has_value();
}

class RecalcTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createLog(QStringLiteral("TEST.LG"));
    }
    void add(int nr, const char* call, const QVariant& info, const QVariant& info1, const char* mode = "CW")
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Band, mode, info, Info1, hisRST, myRST) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {nr, QLatin1String(call), QStringLiteral("14025"), QStringLiteral("20"), QLatin1String(mode), info,
                    info1, QStringLiteral("599"), QStringLiteral("579")});
    }
    // A field of each record in the order of NR.
    static QStringList stored(const char* field)
    {
        QStringList out;
        platform::Database db(QStringLiteral("TEST.LG"));
        for (auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext())
            out << rs.field(QLatin1String(field)).toString();
        return out;
    }
    const std::array<QString, 4> fields{QStringLiteral(" info "), QStringLiteral("Info1"), QStringLiteral("Info2"),
                                        QStringLiteral("Info3")};
};

}  // namespace

TEST_F(RecalcTest, EveryContactOnceInTheOrderOfNrWrittenIntoItsRecord)
{
    add(3, "K3CCC", "3", "C");
    add(1, "K1AAA", "1", "A", "PH");
    add(2, "K2BBB", "2", "B");
    FakeHost h;
    h.points = {{QStringLiteral("K1AAA"), 3}, {QStringLiteral("K2BBB"), 0}};
    const recalc::Result r = recalc::run(QStringLiteral("TEST.LG"), fields, h);
    EXPECT_EQ(r.rescored, 3);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(h.scored, (QStringList{QStringLiteral("K1AAA nr 1 1/A PH 599/579"), QStringLiteral("K2BBB nr 2 2/B CW 599/579"),
                                     QStringLiteral("K3CCC nr 3 3/C CW 599/579")}));
    EXPECT_EQ(stored("pts"), (QStringList{QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(stored("Entity"), (QStringList{QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K")}));
    EXPECT_EQ(RedoErrorCount, 0);
    EXPECT_FALSE(exists(QStringLiteral("REDOPOINTS.ERR")));
}

// QTC rows of a series sent or received are part of the log but no
// contacts: they are neither scored nor listed, and keep what they hold.
TEST_F(RecalcTest, QtcRowsArePassedOverAndKeptAsTheyAre)
{
    add(1, "K5ZD", "599", "001");
    platform::Database db(QStringLiteral("TEST.LG"));
    for (int nr = 2; nr <= 4; ++nr)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix, info2, info3, pts, hisRST) VALUES (?, 'K5ZD', ?, ?, ?, 1, ?)"),
                   {nr, nr == 4 ? QStringLiteral("sqtc") : QStringLiteral("RQTC"), QStringLiteral("DL%1AA").arg(nr),
                    QStringLiteral("00%1").arg(nr), QStringLiteral("1/3")});
    db.close();
    FakeHost h;
    h.points = {{QStringLiteral("K5ZD"), 2}};
    const recalc::Result r = recalc::run(QStringLiteral("TEST.LG"), fields, h);
    EXPECT_EQ(r.rescored, 1);
    EXPECT_EQ(r.qtcRows, 3);
    EXPECT_EQ(h.scored.size(), 1);
    EXPECT_EQ(stored("Prefix"), (QStringList{QString(), QStringLiteral("RQTC"), QStringLiteral("RQTC"), QStringLiteral("sqtc")}));
    EXPECT_EQ(stored("pts"), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(stored("Entity"), (QStringList{QStringLiteral("K"), QString(), QString(), QString()}));
    EXPECT_EQ(RedoErrorCount, 0);
    const struct
    {
        const char* prefix;
        bool qtc;
    } rows[] = {{"SQTC", true}, {"rqtc", true}, {" RQTC ", true}, {"QTC", false}, {"K", false}, {"", false}};
    for (const auto& row : rows)
        EXPECT_EQ(qtc::isQtcRow(QString::fromLatin1(row.prefix)), row.qtc) << row.prefix;
    EXPECT_FALSE(qtc::isQtcRow(QVariant()));
}

TEST_F(RecalcTest, MissingExchangeIsListedOncePerRecordAndAFreshPassStartsTheFileAgain)
{
    add(1, "K1AAA", "1", "A");
    add(2, "K2BBB", QVariant(), "B");
    add(3, "K3CCC", "3", "");
    add(4, "K4DDD", "4", "D");
    FakeHost h;
    const recalc::Result r = recalc::run(QStringLiteral("TEST.LG"), fields, h);
    // A record with missing data is listed, and scored all the same: it is
    // a contact of the log as the save stored it.
    EXPECT_EQ(r.rescored, 4);
    EXPECT_EQ(RedoErrorCount, 2);
    EXPECT_EQ(RedoErrorList, QLatin1String("@2^@3^"));
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("REDOPOINTS.ERR"))),
              QLatin1String("2 K2BBB has missing or invalid data\n3 K3CCC has missing or invalid data\n"));
    EXPECT_EQ(stored("Entity"), (QStringList{QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"),
                                             QStringLiteral("K")}));
    // A column the contest does not show is not needed: nothing is listed.
    RedoErrorCount = 0;
    RedoErrorList.clear();
    FakeHost oneColumn;
    oneColumn.shown = {7};
    recalc::run(QStringLiteral("TEST.LG"), fields, oneColumn);
    EXPECT_EQ(oneColumn.scored.size(), 4);
    EXPECT_EQ(RedoErrorCount, 1);

    // A second pass with one error replaces the file.
    platform::Database db(QStringLiteral("TEST.LG"));
    db.execute(QStringLiteral("UPDATE LOG SET info = ? WHERE NR = ?"), {QStringLiteral("2"), 2});
    db.close();
    FakeHost again;
    recalc::run(QStringLiteral("TEST.LG"), fields, again);
    EXPECT_EQ(RedoErrorCount, 1);
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("REDOPOINTS.ERR"))),
              QLatin1String("3 K3CCC has missing or invalid data\n"));
}

// A big log is scored in groups, each written in one transaction with no
// events inside; Escape between groups stops the pass, and what was
// written stays.
TEST_F(RecalcTest, GroupsEscapeAndAnEmptyLog)
{
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.BeginTrans();
        for (int nr = 1; nr <= 600; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, info, Info1, pts) VALUES (?, ?, 'A', 'B', 9)"),
                       {nr, QStringLiteral("K%1A").arg(nr)});
        db.CommitTrans();
    }
    FakeHost all;
    EXPECT_EQ(recalc::run(QStringLiteral("TEST.LG"), fields, all).rescored, 600);
    EXPECT_GE(all.groups, 3);

    FakeHost escaped;
    escaped.stopAfter = 1;
    const recalc::Result r = recalc::run(QStringLiteral("TEST.LG"), fields, escaped);
    EXPECT_TRUE(r.stopped);
    EXPECT_GT(r.rescored, 0);
    EXPECT_LT(r.rescored, 600);

    logdb::createLog(QStringLiteral("EMPTY.LG"));
    FakeHost none;
    EXPECT_EQ(recalc::run(QStringLiteral("EMPTY.LG"), fields, none).rescored, 0);
    EXPECT_TRUE(none.scored.isEmpty());
}

// The dupe test of each rescored record finds what the log holds before it:
// the same call (letters of either case) numbered lower, however the log
// was changed between two groups of the pass.
TEST_F(RecalcTest, EveryRecordsDupeTestFindsTheRecordsBeforeIt)
{
    struct DupeHost : FakeHost
    {
        QStringList found;
        std::function<void()> betweenGroups;
        logstore::FieldWrites score(const recalc::Record& r) override
        {
            if (recalcRecordIsDupe(r))
                found << RecalcNR;
            return FakeHost::score(r);
        }
        void processEvents() override
        {
            FakeHost::processEvents();
            if (betweenGroups)
                std::exchange(betweenGroups, nullptr)();
        }
    };
    const auto insert = [](platform::Database& db, const QVariant& nr, const QString& call, const char* band = "20") {
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, info, Info1) VALUES (?, ?, ?, 'A', 'B')"),
                   {nr, call, QLatin1String(band)});
    };
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.BeginTrans();
        for (int nr = 1; nr <= 700; ++nr)
            insert(db, nr, QStringLiteral("K%1A").arg(nr));
        // More records under the numbers of some: repeats as calls compare
        // in the log.
        const struct
        {
            int nr;
            const char* call;
            const char* band;
        } repeats[] = {
            {10, "dl1abc", "20"}, {20, "DL1ABC", "20"},  // the same call in other letters: a dupe
            {30, "DL1ABC", "40"},                        // another band: none
            {40, "öh2äb", "20"},  {50, "ÖH2ÄB", "20"},   // only ASCII letters meet without regard to case
            {60, "OH2XX", "20"},  {60, "OH2XX", "20"},   // one number twice: neither before the other
            {70, "OH3YY", "20"},  {70, "OH3YY", "20"},  {71, "OH3YY", "20"},
            {600, "SM5ZZZ", "20"},                       // first worked in the last group
        };
        for (const auto& r : repeats)
            insert(db, r.nr, QString::fromUtf8(r.call), r.band);
        // Numbers that are no number are below none.
        insert(db, QStringLiteral("x"), QStringLiteral("K5A"));
        insert(db, QVariant(), QStringLiteral("K6A"));
        db.CommitTrans();
    }
    DupeHost host;
    // Another station logs the call of a later record under a low number
    // while the first group's events run.
    host.betweenGroups = [&insert] {
        platform::Database other(QStringLiteral("TEST.LG"));
        insert(other, 0, QStringLiteral("SM5ZZZ"));
    };
    ASSERT_EQ(recalc::run(QStringLiteral("TEST.LG"), fields, host).rescored, 713);
    EXPECT_GE(host.groups, 3);

    // What the log itself says of each record's number and call.
    QStringList expected;
    platform::Database db(QStringLiteral("TEST.LG"));
    for (auto rs = db.openDynaset(QStringLiteral("SELECT NR, Call, Band FROM LOG ORDER BY NR")); !rs.eof();
         rs.MoveNext()) {
        const QString nr = conv::Nz(rs.field(0)).trimmed();
        if (nr == QLatin1String("0"))
            continue; // logged after the pass walked past it
        const auto before = db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG WHERE Call = ? AND Band = ? AND NR < ?"),
                                           {rs.field(1).toString().toUpper(), rs.field(2), conv::Val(nr)});
        if (before.field(0).toInt() > 0)
            expected << nr;
    }
    EXPECT_EQ(expected, (QStringList{QStringLiteral("20"), QStringLiteral("71"), QStringLiteral("600")}));
    EXPECT_EQ(host.found, expected);
}

// The calls walked are lent to the dupe test only while the scoring writes
// neither calls nor numbers: once a record's call or number is written
// (the field named in any case), a later record's dupe test finds what the
// log holds, from the next group on (the pass's writes are the log's once
// their group is committed). Two records under one number are no dupes of
// each other.
TEST_F(RecalcTest, AWrittenCallOrNumberIsWhatLaterDupeTestsFind)
{
    struct RewritingHost : FakeHost
    {
        QString field, atCall;
        QVariant value;
        bool written = false;
        QStringList found;
        logstore::FieldWrites score(const recalc::Record& r) override
        {
            if (recalcRecordIsDupe(r))
                found << RecalcNR + u' ' + r.call;
            logstore::FieldWrites w = FakeHost::score(r);
            if (!written && r.call == atCall) {
                written = true;
                w.append({field, value});
            }
            return w;
        }
    };
    const struct
    {
        const char* field;
        QVariant value;
        const char* atCall;
        QStringList found;
    } cases[] = {
        // The first group ends with the first of three DL1ABC under number
        // 900; the other two come in the next group. K1A becomes DL1ABC in
        // the first group.
        {"Call", QStringLiteral("DL1ABC"), "K1A", {QStringLiteral("900 DL1ABC"), QStringLiteral("900 DL1ABC")}},
        {"call", QStringLiteral("DL1ABC"), "K1A", {QStringLiteral("900 DL1ABC"), QStringLiteral("900 DL1ABC")}},
        {"CALL", QStringLiteral("dl1abc"), "K1A", {QStringLiteral("900 DL1ABC"), QStringLiteral("900 DL1ABC")}},
        // The first DL1ABC moves to 899.
        {"NR", 899, "DL1ABC", {QStringLiteral("900 DL1ABC"), QStringLiteral("900 DL1ABC")}},
        {"nr", 899, "DL1ABC", {QStringLiteral("900 DL1ABC"), QStringLiteral("900 DL1ABC")}},
        // Another field: nothing changes the calls and numbers.
        {"Info2", QStringLiteral("x"), "K1A", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        for (const char* file : {"TEST.LG", "TEST.LG-wal", "TEST.LG-shm"})
            QFile::remove(QLatin1String(file));
        logdb::createLog(QStringLiteral("TEST.LG"));
        {
            platform::Database db(QStringLiteral("TEST.LG"));
            db.BeginTrans();
            const auto insert = [&db](int nr, const QString& call) {
                db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, info, Info1) VALUES (?, ?, '20', 'A', 'B')"),
                           {nr, call});
            };
            insert(1, QStringLiteral("K1A"));
            for (int nr = 2; nr <= 249; ++nr)
                insert(nr, QStringLiteral("K%1B").arg(nr));
            for (int n = 0; n < 3; ++n)
                insert(900, QStringLiteral("DL1ABC"));
            db.CommitTrans();
        }
        RewritingHost host;
        host.field = QLatin1String(c.field);
        host.value = c.value;
        host.atCall = QLatin1String(c.atCall);
        ASSERT_EQ(recalc::run(QStringLiteral("TEST.LG"), fields, host).rescored, 252);
        EXPECT_TRUE(host.written);
        EXPECT_EQ(host.found, c.found);
    }
}

// The pass writes a field only where the value the file stores would
// change, and leaves a record without any change alone; a value that reads
// the same but is stored otherwise (a text in a number field, "True" in a
// yes/no field, another case in a text field) is written as before. A
// trigger tells which records the pass updated.
TEST_F(RecalcTest, OnlyFieldsWhoseStoredValueChangesAreWritten)
{
    platform::Database db(QStringLiteral("TEST.LG"));
    db.execute(QStringLiteral("CREATE TABLE Touched (NR INT)"));
    db.execute(QStringLiteral("CREATE TRIGGER LogTouched AFTER UPDATE ON LOG BEGIN INSERT INTO Touched VALUES (new.NR); END"));
    const auto put = [&db](int nr, const char* call, const char* pts, const char* entity, const char* dupe) {
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, info, Info1, pts, Entity, dupe) VALUES (?, ?, '1', 'A', %1, %2, %3)")
                       .arg(QLatin1String(pts), QLatin1String(entity), QLatin1String(dupe)),
                   {nr, QLatin1String(call)});
    };
    put(1, "K1SAME", "1", "'K'", "0");
    put(2, "K2PTS", "2", "'K'", "0");
    put(3, "K3CASE", "1", "'k'", "0");
    put(4, "K4TEXT", "'none'", "'K'", "0");   // reads as 0 points
    put(5, "K5TRUE", "1", "'K'", "'True'");  // reads as yes
    put(6, "K6BACK", "1", "'K'", "0");
    put(7, "K7NULL", "1", "NULL", "0");
    db.close();

    class Writes : public FakeHost
    {
    public:
        bool firstPass = true;
        logstore::FieldWrites score(const recalc::Record& r) override
        {
            FakeHost::score(r);
            logstore::FieldWrites w{{QStringLiteral("pts"), r.call == QLatin1String("K4TEXT") ? 0 : 1},
                                    {QStringLiteral("ENTITY"), QStringLiteral("K")},
                                    {QStringLiteral("dupe"), r.call == QLatin1String("K5TRUE")},
                                    {QStringLiteral("NoSuchField"), QStringLiteral("x"), true}};
            if (firstPass && r.call == QLatin1String("K6BACK")) // a field given a value and then its stored one again
                w = {{QStringLiteral("pts"), 5}, {QStringLiteral("pts"), 1}};
            return w;
        }
    } h;
    EXPECT_EQ(recalc::run(QStringLiteral("TEST.LG"), fields, h).rescored, 7);

    platform::Database check(QStringLiteral("TEST.LG"));
    QStringList touched, rows;
    check.forEachRow(QStringLiteral("SELECT NR FROM Touched ORDER BY NR"), {},
                     [&](const QVariantList& v) { touched << v[0].toString(); });
    check.forEachRow(QStringLiteral("SELECT quote(pts) || ' ' || quote(Entity) || ' ' || quote(dupe) FROM LOG ORDER BY NR"), {},
                     [&](const QVariantList& v) { rows << v[0].toString(); });
    // K6BACK's field ends with its stored value: the record is left alone.
    EXPECT_EQ(touched, (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                    QStringLiteral("7")}));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1.0 'K' 0"), QStringLiteral("1.0 'K' 0"), QStringLiteral("1.0 'K' 0"),
                                 QStringLiteral("0.0 'K' 0"), QStringLiteral("1.0 'K' 1"), QStringLiteral("1.0 'K' 0"),
                                 QStringLiteral("1.0 'K' 0")}));

    // A second pass finds nothing to change.
    check.execute(QStringLiteral("DELETE FROM Touched"));
    check.close();
    h.firstPass = false;
    EXPECT_EQ(recalc::run(QStringLiteral("TEST.LG"), fields, h).rescored, 7);
    platform::Database after(QStringLiteral("TEST.LG"));
    int updates = -1;
    after.forEachRow(QStringLiteral("SELECT count(*) FROM Touched"), {}, [&](const QVariantList& v) { updates = v[0].toInt(); });
    EXPECT_EQ(updates, 0);
    after.close();

    // A value the field refuses is raised as ever, though a later write of
    // the same field gives it back its stored value; the group is undone.
    class Refused : public FakeHost
    {
    public:
        logstore::FieldWrites score(const recalc::Record& r) override
        {
            FakeHost::score(r);
            if (r.call != QLatin1String("K3CASE"))
                return {{QStringLiteral("pts"), 1}};
            return {{QStringLiteral("pts"), std::numeric_limits<double>::infinity()}, {QStringLiteral("pts"), 1}};
        }
    } refused;
    EXPECT_THROW(recalc::run(QStringLiteral("TEST.LG"), fields, refused), platform::RuntimeError);
}

// What another station writes between two groups is what the pass compares
// with: a later record it changed back from the pass's values is written
// again, and the records it left alone stay untouched.
TEST_F(RecalcTest, AnotherStationsWriteBetweenGroupsIsComparedWith)
{
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("CREATE TABLE Touched (NR INT)"));
        db.execute(QStringLiteral("CREATE TRIGGER LogTouched AFTER UPDATE ON LOG BEGIN INSERT INTO Touched VALUES (new.NR); END"));
        db.BeginTrans();
        for (int nr = 1; nr <= 300; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, info, Info1, pts, Entity) VALUES (?, ?, '1', 'A', 1, 'K')"),
                       {nr, QStringLiteral("K%1A").arg(nr)});
        db.CommitTrans();
    }
    class Between : public FakeHost
    {
    public:
        bool done = false;
        void processEvents() override
        {
            FakeHost::processEvents();
            if (std::exchange(done, true))
                return;
            platform::Database other(QStringLiteral("TEST.LG"));
            other.execute(QStringLiteral("UPDATE LOG SET pts = 9 WHERE NR = 280"));
            other.execute(QStringLiteral("UPDATE LOG SET Entity = 'X' WHERE NR = 290"));
            other.execute(QStringLiteral("DELETE FROM Touched"));
        }
    } h;
    EXPECT_EQ(recalc::run(QStringLiteral("TEST.LG"), fields, h).rescored, 300);
    EXPECT_TRUE(h.done);
    platform::Database db(QStringLiteral("TEST.LG"));
    QStringList touched, changed;
    db.forEachRow(QStringLiteral("SELECT NR FROM Touched ORDER BY NR"), {}, [&](const QVariantList& v) { touched << v[0].toString(); });
    db.forEachRow(QStringLiteral("SELECT NR FROM LOG WHERE pts IS NOT 1.0 OR Entity IS NOT 'K' COLLATE BINARY"), {},
                  [&](const QVariantList& v) { changed << v[0].toString(); });
    EXPECT_EQ(touched, (QStringList{QStringLiteral("280"), QStringLiteral("290")}));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u' ').toStdString();
}

// The stored values the pass compares with are those of the record it
// writes, however the log's row numbers lie against NR (in order, reversed,
// far apart, two runs interleaved), and those another station left between
// two groups: every record ends holding what its scoring gave it.
TEST_F(RecalcTest, EveryRecordIsComparedWithItsOwnStoredValues)
{
    const std::pair<const char*, std::function<qint64(int)>> layouts[] = {
        {"in the order of NR", [](int nr) { return qint64(nr); }},
        {"reversed", [](int nr) { return qint64(1000 - nr); }},
        {"far apart", [](int nr) { return qint64(nr) * 1000; }},
        {"two runs interleaved", [](int nr) { return nr <= 150 ? qint64(2 * nr - 1) : qint64(2 * (nr - 150)); }},
    };
    for (const auto& [what, rowidOf] : layouts) {
        SCOPED_TRACE(what);
        for (const char* file : {"TEST.LG", "TEST.LG-wal", "TEST.LG-shm"})
            QFile::remove(QLatin1String(file));
        logdb::createLog(QStringLiteral("TEST.LG"));
        {
            platform::Database db(QStringLiteral("TEST.LG"));
            db.BeginTrans();
            for (int nr = 1; nr <= 300; ++nr)
                db.execute(QStringLiteral("INSERT INTO LOG (rowid, NR, Call, info, Info1, pts, Entity) "
                                          "VALUES (?, ?, ?, '1', 'A', ?, 'K')"),
                           {rowidOf(nr), nr, QStringLiteral("K%1A").arg(nr), nr % 2 == 0 ? nr % 5 : 7});
            db.CommitTrans();
        }
        class Scores : public FakeHost
        {
        public:
            bool between = false;
            logstore::FieldWrites score(const recalc::Record& r) override
            {
                FakeHost::score(r);
                return {{QStringLiteral("pts"), r.nr.toInt() % 5}, {QStringLiteral("Entity"), QStringLiteral("K")}};
            }
            void processEvents() override
            {
                FakeHost::processEvents();
                if (std::exchange(between, true))
                    return;
                platform::Database other(QStringLiteral("TEST.LG"));
                other.execute(QStringLiteral("UPDATE LOG SET pts = 99 WHERE NR = 260"));
                other.execute(QStringLiteral("UPDATE LOG SET Entity = 'X' WHERE NR = 270"));
            }
        } h;
        EXPECT_EQ(recalc::run(QStringLiteral("TEST.LG"), fields, h).rescored, 300);
        QStringList wrong;
        platform::Database db(QStringLiteral("TEST.LG"));
        db.forEachRow(QStringLiteral("SELECT NR, quote(pts), quote(Entity) FROM LOG "
                                     "WHERE pts IS NOT NR % 5 OR Entity IS NOT 'K' COLLATE BINARY ORDER BY NR"),
                      {}, [&](const QVariantList& v) {
                          wrong << v[0].toString() + u' ' + v[1].toString() + u' ' + v[2].toString();
                      });
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral(", ")).toStdString();
    }
}

// The record each contact is scored from holds what a read of the whole
// record gives, whatever kind of value its fields store (numbers, truth
// values, dates, Null and the empty text), its exchange taken from fields of
// each type; what the scoring writes is stored as written, the fields it
// leaves alone as they were.
TEST_F(RecalcTest, EachRecordIsScoredAndWrittenAsAWholeReadOfItGives)
{
    const QString insert = QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Band, mode, hisRST, myRST, Date, Time, Prefix, "
                                          "Address, info, pts, dupe, Info4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    struct Kind
    {
        QVariantList values; // from Freq on
    };
    const Kind kinds[] = {
        {{QStringLiteral("14025.5"), QStringLiteral("20"), QStringLiteral("CW"), QStringLiteral("599"), QStringLiteral("579"),
          QDateTime(QDate(2024, 3, 7), QTime(10, 0)), QStringLiteral("1000"), QStringLiteral("K1"),
          QStringLiteral("Main St"), QStringLiteral("05"), 2.5, true, QStringLiteral("Åsa")}},
        {{QStringLiteral(""), QStringLiteral(""), QStringLiteral("PH"), QStringLiteral(""), QStringLiteral(""), QVariant(),
          QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QVariant(), QVariant(), QStringLiteral("")}},
        {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)), QVariant(),
          QVariant(), QVariant(), QVariant(), 0, false, QVariant()}},
    };
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        for (int nr = 1; nr <= 30; ++nr)
            db.execute(insert, QVariantList{nr, QStringLiteral("K%1AA").arg(nr)} + kinds[nr % 3].values);
    }
    // The exchange from a text, a number, a truth value and a date.
    const std::array<QString, 4> exchange{QStringLiteral("info"), QStringLiteral("pts"), QStringLiteral("dupe"), QStringLiteral("Date")};
    class Keeps : public FakeHost
    {
    public:
        std::vector<recalc::Record> records;
        logstore::FieldWrites score(const recalc::Record& r) override
        {
            records.push_back(r);
            const int nr = r.nr.toInt();
            return {{QStringLiteral("pts"), nr * 0.5},
                    {QStringLiteral("Multiplier"), nr},
                    {QStringLiteral("invalid"), nr % 2 == 0},
                    {QStringLiteral("Entity"), nr % 3 == 0 ? QStringLiteral("") : QStringLiteral("K")},
                    {QStringLiteral("Info3"), nr % 3 == 1 ? QVariant() : QVariant(QStringLiteral("X"))}};
        }
    } h;
    h.shown.clear();
    // What each record holds before the pass, read whole.
    QList<QVariantList> before;
    QStringList names;
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        for (const platform::FieldInfo& f : db.fields(QStringLiteral("LOG")))
            names << f.name;
        for (auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext()) {
            QVariantList v;
            for (int i = 0; i < rs.fieldCount(); ++i)
                v << rs.field(i);
            before << v;
        }
    }
    EXPECT_EQ(recalc::run(QStringLiteral("TEST.LG"), exchange, h).rescored, 30);
    ASSERT_EQ(h.records.size(), 30u);
    const auto at = [&](int record, const char* name) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return before[record][i];
        ADD_FAILURE() << "no field " << name;
        return QVariant();
    };
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE(k);
        const recalc::Record& r = h.records[size_t(k)];
        EXPECT_EQ(r.nr, at(k, "NR").toString());
        EXPECT_EQ(r.call, at(k, "Call").toString());
        EXPECT_EQ(r.freq, conv::Nz(at(k, "Freq")));
        EXPECT_EQ(r.band, conv::Nz(at(k, "BAND")));
        EXPECT_EQ(r.mode, conv::Nz(at(k, "Mode")));
        EXPECT_EQ(r.hisRst, conv::Nz(at(k, "HisRST")));
        EXPECT_EQ(r.myRst, conv::Nz(at(k, "MyRST")));
        EXPECT_EQ(r.time, conv::Nz(at(k, "Time")));
        EXPECT_EQ(r.prefix, conv::Nz(at(k, "Prefix")));
        EXPECT_EQ(r.date, at(k, "Date").isNull() ? QString() : at(k, "Date").toDateTime().toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(r.address.typeId(), at(k, "Address").typeId());
        EXPECT_EQ(r.address, at(k, "Address"));
        for (size_t i = 0; i < exchange.size(); ++i) {
            const QVariant stored = at(k, exchange[i].toLatin1().constData());
            EXPECT_EQ(r.exchange[i].typeId(), stored.typeId()) << exchange[i].toStdString();
            EXPECT_EQ(r.exchange[i].isNull(), stored.isNull()) << exchange[i].toStdString();
            EXPECT_EQ(r.exchange[i], stored) << exchange[i].toStdString();
        }
    }
    platform::Database db(QStringLiteral("TEST.LG"));
    int k = 0;
    for (auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext(), ++k) {
        const int nr = k + 1;
        SCOPED_TRACE(nr);
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString& name = names[i];
            QVariant expected = before[k][i];
            if (name == QLatin1String("pts"))
                expected = nr * 0.5;
            else if (name == QLatin1String("Multiplier"))
                expected = nr;
            else if (name == QLatin1String("invalid"))
                expected = nr % 2 == 0;
            else if (name == QLatin1String("Entity"))
                expected = nr % 3 == 0 ? QStringLiteral("") : QStringLiteral("K");
            else if (name == QLatin1String("Info3"))
                expected = nr % 3 == 1 ? QVariant() : QVariant(QStringLiteral("X"));
            const QVariant stored = rs.field(i);
            EXPECT_EQ(stored.typeId(), expected.typeId()) << name.toStdString();
            EXPECT_EQ(stored.isNull(), expected.isNull()) << name.toStdString();
            EXPECT_EQ(stored, expected) << name.toStdString();
        }
    }
    EXPECT_EQ(k, 30);
}

TEST(RecalcRules, ModeOfARecordChoosesTheRouteAndRigMode)
{
    using Route = recalc::ModeChoice::Route;
    const struct
    {
        const char* mode;
        Route route;
        const char* rig;
    } rows[] = {
        {"PSK31", Route::Digital, "USB"}, {"RY", Route::Digital, "LSB"}, {" CW ", Route::Cw, "CW"},
        {"SSB", Route::Phone, "USB"},     {"PH", Route::Phone, "USB"},     {"FT8", Route::Phone, "USB"},
        {"FT4", Route::Phone, "USB"},     {"FT2", Route::Unchanged, ""},   {"AM", Route::Unchanged, ""},
        {"", Route::Unchanged, ""},
    };
    for (const auto& r : rows) {
        const recalc::ModeChoice c = recalc::modeChoiceOf(QLatin1String(r.mode));
        EXPECT_EQ(c.route, r.route) << r.mode;
        EXPECT_EQ(c.rigMode, QLatin1String(r.rig)) << r.mode;
    }
}

TEST(RecalcRules, ErrorQuestionCountsInWords)
{
    const QString tail = QStringLiteral("Check the error file named REDOPOINTS.ERR in the QVK folder. Shall I open the error file?");
    EXPECT_EQ(recalc::errorQuestion(1), QStringLiteral("There was 1 error. ") + tail);
    EXPECT_EQ(recalc::errorQuestion(3), QStringLiteral("There were 3 errors. ") + tail);
}
