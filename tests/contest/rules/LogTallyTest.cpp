// A whole log's tally by the rule book (a start or a log switch builds it):
// the log's fields found whatever case the active contest spells them in,
// Null and empty values read as the rules read them, a call the prefix
// table does not place kept where the log puts it, and the same tally as
// the one made record by record from the log's recordset.
#include "contest/LookupTestSupport.h"

#include "contest/lookup/PrefixTable.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/definitions/ContestState.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/PgTestServer.h"

#include <QHash>
#include <QVariant>

#include <functional>

namespace {

using rulebook::Kind;

// One record of the log: Null where a field is not given.
struct TallyRow
{
    QVariant call, band, entity, cont, zone;
};

// What a tally holds, to compare two of them and to name them in a failure.
struct TallyFigures
{
    int contacts = 0;
    double points = 0;
    int countries = 0, zones = 0, continents = 0;
    bool operator==(const TallyFigures&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TallyFigures& f)
{
    return os << "{contacts " << f.contacts << ", points " << f.points << ", countries " << f.countries
              << ", zones " << f.zones << ", continents " << f.continents << "}";
}

TallyFigures figuresOf(const rulebook::Tally& t)
{
    return {t.contacts(), t.points(), t.multipliers(Kind::Country), t.multipliers(Kind::Zone), t.continents()};
}

struct TallyCase
{
    const char* name;
    const char* zoneField; // the exchange field that keeps the zone, as the contest spells it
    std::vector<TallyRow> rows;
    TallyFigures expected;
};

void PrintTo(const TallyCase& c, std::ostream* os) { *os << c.name; }

const QVariant kNull;
QVariant text(const char* s) { return QString::fromUtf8(s); }

const TallyCase kTallyCases[] = {
    {"ZoneFieldInTheLogsOwnCase",
     "CQzone",
     {{text("DL1ABC"), text("20"), text("DL"), text("EU"), text("14")},
      {text("JA1ABC"), text("20"), text("JA"), text("AS"), text("25")},
      {text("DL1ABC"), text("20"), text("DL"), text("EU"), text("14")},
      {text("DL1ABC"), text("40"), text("DL"), text("EU"), text("14")}},
     {3, 9, 3, 3, 2}},
    {"ZoneFieldInAnotherCase",
     "CQZONE",
     {{text("DL1ABC"), text("20"), text("DL"), text("EU"), text("14")},
      {text("JA1ABC"), text("20"), text("JA"), text("AS"), text("25")}},
     {2, 6, 2, 2, 2}},
    {"BlanksAroundTheValues",
     "cqzone",
     {{text("DL1ABC"), text("20"), text("DL"), text("EU"), text(" 14 ")},
      {text("f5xyz "), text(" 20 "), text("F"), text("EU"), text("14")}},
     {2, 6, 2, 1, 1}},
    // The calls are placed by the table (no place is stored with them) and
    // known again as the same call, whatever their letters' case, the
    // blanks and tabs around them, and letters beyond ASCII.
    {"CallsInSmallLettersPaddedOrBeyondAscii",
     "CQZone",
     {{text("\tdl2xyz \t"), text("20"), kNull, kNull, text("14")},
      {text("DL2XYZ"), text("20"), kNull, kNull, text("14")},
      {text(" ja2äbc"), text("15"), kNull, kNull, text("25")},
      {text("Ja2ÄBC\n"), text("15"), kNull, kNull, text("25")}},
     {2, 6, 2, 2, 2}},
    {"NullAndEmptyFields",
     "CQZone",
     {{text("DL1ABC"), kNull, text("DL"), text("EU"), text("14")},
      {text("JA1ABC"), text("20"), text("JA"), text("AS"), kNull},
      {text("F5XYZ"), text("20"), text("F"), text("EU"), text("")},
      {kNull, text("20"), kNull, kNull, text("5")}},
     {4, 9, 2, 1, 2}},
    {"CallTheTableDoesNotPlaceKeepsItsStoredPlace",
     "CQZone",
     {{text("QQ1ABC"), text("20"), text("JA"), text("as"), text("25")},
      {text("QQ2ABC"), text("15"), kNull, kNull, text("26")}},
     {2, 6, 1, 2, 1}},
    {"NoZoneField",
     "",
     {{text("DL1ABC"), text("20"), text("DL"), text("EU"), text("14")},
      {text("JA1ABC"), text("20"), text("JA"), text("AS"), text("25")}},
     {2, 6, 2, 0, 2}},
};

class LogTallyTest : public qvktest::ProgramFolderTest, public ::testing::WithParamInterface<TallyCase>
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        lookuptest::makeFixturePrefixDb();
        prefix::PrefixTable::clearCache();
        kept_ = ExchangeFields;
        ExchangeFields.fill(QString());
        rules_.contest = rulebook::Contest::CqWorldWide;
        rules_.own = {QStringLiteral("K"), QStringLiteral("NA")};
        rules_.key = QStringLiteral("TEST.LG|CQ WW|K1ABC");
    }
    void TearDown() override
    {
        ExchangeFields = kept_;
        prefix::PrefixTable::clearCache();
        ProgramFolderTest::TearDown();
    }
    void store(const std::vector<TallyRow>& rows)
    {
        logdb::createLog(path_);
        platform::Database db(path_);
        int nr = 0;
        // Stored out of the order of NR: the tally reads them in it.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Entity, Cont, CQzone) VALUES (?,?,?,?,?,?)"),
                       {int(rows.size()) - nr++, it->call, it->band, it->entity, it->cont, it->zone});
        db.close();
    }
    // The tally made record by record from the log's recordset, as the
    // rescan makes it.
    rulebook::Tally byRecordset(bool withQtcs = false)
    {
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        platform::Database db(path_);
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
        rulebook::Tally t;
        for (; !rs.eof(); rs.MoveNext())
            t.add(rules_, rulebook::recordContact(table, [&](const QString& name) { return rs.field(name); }, true, true,
                                                  withQtcs));
        rs.Close();
        db.close();
        return t;
    }
    // The case's log stored at path_: its tally has the hand-worked figures
    // and is the one made record by record.
    void expectTheRulesTally(const TallyCase& c)
    {
        ExchangeFields[7] = QLatin1String(c.zoneField);
        store(c.rows);
        const rulebook::Tally whole = rulebook::tallyOfLog(rules_, path_);
        EXPECT_EQ(figuresOf(whole), c.expected);
        EXPECT_EQ(figuresOf(whole), figuresOf(byRecordset()));
        EXPECT_EQ(whole.key, rules_.key);
    }
    rulebook::Rules rules_;
    std::array<QString, 13> kept_;
    QString path_ = QStringLiteral("TEST.LG");
};

TEST_P(LogTallyTest, TheLogsTallyIsTheRulesTallyOfItsRecords)
{
    expectTheRulesTally(GetParam());
}

// A log on a server is read through the common read: the same tally.
TEST_P(LogTallyTest, AServerLogsTallyIsTheRulesTallyOfItsRecords)
{
    QVK_REQUIRE_PG_SERVER(pg);
    path_ = pg->freshAddress();
    expectTheRulesTally(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Logs, LogTallyTest, ::testing::ValuesIn(kTallyCases),
                         [](const ::testing::TestParamInfo<TallyCase>& info) { return std::string(info.param.name); });

// A CQ WPX log counts each call's prefix once, as the record-by-record
// tally does; the other contests' tallies leave the prefix aside.
TEST_F(LogTallyTest, AWpxLogsTallyCountsThePrefixes)
{
    rules_.contest = rulebook::Contest::CqWpx;
    store({{text("DL1ABC"), text("20"), text("DL"), text("EU"), kNull},
           {text("DL1XYZ"), text("40"), text("DL"), text("EU"), kNull},
           {text("JA1ABC"), text("20"), text("JA"), text("AS"), kNull}});
    const rulebook::Tally whole = rulebook::tallyOfLog(rules_, path_);
    EXPECT_EQ(whole.multipliers(Kind::Prefix), 2);
    EXPECT_EQ(whole.points(), 12); // 3, doubled on 40 m, and 3
    EXPECT_EQ(whole.multipliers(Kind::Prefix), byRecordset().multipliers(Kind::Prefix));
}

// The tally takes the records in the order of NR whatever order the file
// keeps them in: of two contacts with one station on a band the first by
// NR is the one that scores, here with zone 14, so that a later zone 14
// on the band is no new multiplier. The file holds them in that order, in
// the reverse one, in order but for its last record, with records without
// a number first or among the numbered ones, and with a number of a
// fraction.
TEST_F(LogTallyTest, TheRecordsCountInTheOrderOfNrWhateverOrderTheFileKeeps)
{
    ExchangeFields[7] = QStringLiteral("CQZone");
    struct Stored
    {
        QVariant nr;
        const char* call;
        const char* zone;
    };
    const QVariant kNoNumber;
    const struct
    {
        const char* name;
        std::vector<Stored> rows; // in the order the file keeps them
    } cases[] = {
        {"in order", {{1, "DL1ABC", "14"}, {2, "DL1ABC", "15"}, {3, "JA1ABC", "25"}, {4, "F5XYZ", "14"}}},
        {"reversed", {{4, "F5XYZ", "14"}, {3, "JA1ABC", "25"}, {2, "DL1ABC", "15"}, {1, "DL1ABC", "14"}}},
        {"the last one early", {{2, "DL1ABC", "15"}, {3, "JA1ABC", "25"}, {4, "F5XYZ", "14"}, {1, "DL1ABC", "14"}}},
        {"unnumbered first", {{kNoNumber, "DL1ABC", "14"}, {2, "DL1ABC", "15"}, {3, "JA1ABC", "25"}}},
        {"unnumbered among them", {{2, "DL1ABC", "15"}, {kNoNumber, "DL1ABC", "14"}, {3, "JA1ABC", "25"}}},
        {"a fraction", {{1.5, "DL1ABC", "15"}, {1, "DL1ABC", "14"}, {3, "JA1ABC", "25"}}},
        {"equal numbers", {{1, "DL1ABC", "14"}, {1, "DL1ABC", "15"}, {3, "JA1ABC", "25"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path_ = QStringLiteral("ORDER%1.LG").arg(++n);
        logdb::createLog(path_);
        {
            platform::Database db(path_);
            for (const Stored& r : c.rows)
                db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Entity, Cont, CQzone) VALUES (?,?,?,?,?,?)"),
                           {r.nr, text(r.call), text("20"), text(r.call[0] == 'D' ? "DL" : r.call[0] == 'J' ? "JA" : "F"),
                            text(r.call[0] == 'J' ? "AS" : "EU"), text(r.zone)});
            db.close();
        }
        const rulebook::Tally whole = rulebook::tallyOfLog(rules_, path_);
        EXPECT_EQ(figuresOf(whole), figuresOf(byRecordset()));
        EXPECT_EQ(whole.contacts(), int(c.rows.size()) - 1);
        rulebook::Contact later;
        later.call = QStringLiteral("DL9ZZ");
        later.band = QStringLiteral("20");
        later.station = {QStringLiteral("DL"), QStringLiteral("EU")};
        later.zone = QStringLiteral("14");
        EXPECT_EQ(whole.preview(rules_, later).multipliers[size_t(Kind::Zone)], 0);
    }
}

// A log of thousands of records, read and counted batch by batch, has the
// tally made record by record: a station worked again on a band many
// records later (with another zone) is a dupe and adds no multiplier,
// whatever order the file keeps the records in; a call the table does not
// place keeps its stored place, and the QTC rows of a WAE log are read with
// their partners. Sizes around a batch of records, and well over one.
TEST_F(LogTallyTest, ALogOfThousandsOfRecordsHasTheTallyMadeRecordByRecord)
{
    ExchangeFields[7] = QStringLiteral("CQZone");
    const char* const kCalls[] = {"DL%1ABC", "JA%1XYZ", "F%1AA", "QQ%1ZZ", "K%1QRP", "VK%1OZ", "UA%1TT"};
    const struct
    {
        const char* name;
        rulebook::Contest contest;
        int records;
        bool reversed; // stored out of the order of NR
    } cases[] = {
        {"one record short of a batch", rulebook::Contest::CqWorldWide, 511, false},
        {"a batch", rulebook::Contest::CqWorldWide, 512, false},
        {"a batch and one", rulebook::Contest::CqWorldWide, 513, false},
        {"many batches in order", rulebook::Contest::CqWorldWide, 6000, false},
        {"many batches out of order", rulebook::Contest::CqWorldWide, 6000, true},
        {"WAE with QTC rows", rulebook::Contest::Wae, 3000, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rules_.contest = c.contest;
        // The WAE station in Europe: the lines it receives from outside
        // Europe count.
        rules_.own = c.contest == rulebook::Contest::Wae ? rulebook::Station{QStringLiteral("DL"), QStringLiteral("EU")}
                                                         : rulebook::Station{QStringLiteral("K"), QStringLiteral("NA")};
        path_ = QStringLiteral("BIG%1.LG").arg(++n);
        logdb::createLog(path_);
        // 900 stations, each on one of two bands: a record 900 later is a
        // dupe of an earlier one, with another zone.
        {
            platform::Database db(path_);
            db.BeginTrans();
            for (int k = 0; k < c.records; ++k) {
                const int i = c.reversed ? c.records - 1 - k : k;
                const QString call = QString::fromLatin1(kCalls[(i % 900) % std::size(kCalls)]).arg(i % 900);
                const bool unplaced = call.startsWith(QLatin1String("QQ"));
                // Every seventh record of the WAE log a QTC row: sent (its
                // partner in user3) or received.
                const bool qtc = c.contest == rulebook::Contest::Wae && i % 7 == 3;
                const QString mark = !qtc ? QString() : i % 2 ? QStringLiteral("SQTC") : QStringLiteral("RQTC");
                // Each QTC line reports a contact of its own.
                db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Entity, Cont, CQzone, Prefix, user3, "
                                          "info2, info3) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                           {i + 1, qtc && mark == QLatin1String("SQTC") ? QStringLiteral("K1ABC") : call,
                            i % 2 ? QStringLiteral("40") : QStringLiteral("20"),
                            unplaced ? QStringLiteral("JA") : QString(), unplaced ? QStringLiteral("AS") : QString(),
                            QString::number(1 + i % 40), mark, qtc ? call : QString(),
                            qtc ? QStringLiteral("OH2BH") : QString(), qtc ? QString::number(i) : QString()});
            }
            db.CommitTrans();
            db.close();
        }
        const rulebook::Tally whole = rulebook::tallyOfLog(rules_, path_);
        const rulebook::Tally byRecord = byRecordset(rulebook::readsQtcs(c.contest));
        EXPECT_EQ(figuresOf(whole), figuresOf(byRecord));
        EXPECT_EQ(whole.qtcPoints(), byRecord.qtcPoints());
        if (c.contest == rulebook::Contest::CqWorldWide)
            EXPECT_EQ(whole.contacts(), std::min(c.records, 900));
        else
            EXPECT_GT(whole.qtcPoints(), 0);
        EXPECT_EQ(whole.key, rules_.key);
    }
}

// A log the tally cannot read gives an empty tally without a key, and the
// next readable log is tallied in full.
TEST_F(LogTallyTest, AnUnreadableLogGivesAnEmptyTally)
{
    ExchangeFields[7] = QStringLiteral("CQZone");
    writeFile(QStringLiteral("BROKEN.LG"), QByteArray("not a database at all, not a database at all"));
    const rulebook::Tally broken = rulebook::tallyOfLog(rules_, QStringLiteral("BROKEN.LG"));
    EXPECT_EQ(figuresOf(broken), TallyFigures{});
    EXPECT_TRUE(broken.key.isEmpty());

    store({{text("DL1ABC"), text("20"), text("DL"), text("EU"), text("14")}});
    EXPECT_EQ(figuresOf(rulebook::tallyOfLog(rules_, QStringLiteral("TEST.LG"))), (TallyFigures{1, 3, 1, 1, 1}));
}

// A record is read by the exchange fields as they stand at each call: the
// contest's set-up changes them between two rescans (another contest, a
// field renamed in place, one moved to another column), and the next
// record's zone and state or province come from the fields named now.
TEST_F(LogTallyTest, ARecordIsReadByTheExchangeFieldsAsTheyStandNow)
{
    const QHash<QString, QVariant> record{
        {QStringLiteral("CALL"), text("W2ABC")}, {QStringLiteral("BAND"), text("20")},
        {QStringLiteral("ENTITY"), text("K")},   {QStringLiteral("CONT"), text("NA")},
        {QStringLiteral("CQZONE"), text("5")},   {QStringLiteral("ITUZONE"), text("8")},
        {QStringLiteral("INFO"), text("NY")},    {QStringLiteral("PREFIX"), text("W2")}};
    const auto field = [&](const QString& name) { return record.value(name.toUpper()); };
    struct Setting
    {
        const char* name;
        std::function<void(std::array<QString, 13>&)> change;
        const char* zone;
        const char* location;
    };
    const Setting settings[] = {
        {"zone in 7", [](auto& f) { f[7] = QStringLiteral("CQZone"); }, "5", "5"},
        {"state in 7, zone in 10",
         [](auto& f) {
             f[7] = QStringLiteral("Info");
             f[10] = QStringLiteral("CQZone");
         },
         "5", "NY"},
        {"10 renamed in place", [](auto& f) { f[10].replace(QStringLiteral("CQ"), QStringLiteral("ITU")); }, "", "NY"},
        {"zone in 12 in capitals, prefix in 11",
         [](auto& f) {
             f.fill(QString());
             f[11] = QStringLiteral("Prefix");
             f[12] = QStringLiteral("CQZONE");
         },
         "5", "W2"},
        {"no exchange fields", [](auto& f) { f.fill(QString()); }, "", ""},
        {"zone in 7 again", [](auto& f) { f[7] = QStringLiteral(" cqzone "); }, "5", "5"},
    };
    prefix::PrefixTable table;
    table.open(QStringLiteral("PREFIX.MDB"));
    for (const Setting& s : settings) {
        s.change(ExchangeFields);
        for (int call = 0; call < 2; ++call) { // the second call reads by the names kept
            const rulebook::Contact c = rulebook::recordContact(table, field);
            EXPECT_EQ(c.zone, QLatin1String(s.zone)) << s.name;
            EXPECT_EQ(c.location, QLatin1String(s.location)) << s.name;
        }
    }
}

} // namespace
