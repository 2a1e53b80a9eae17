// The contest record's fields, the set-up name derivation, the Cabrillo
// column count and the shipped CONTEST.MDB.
#include "contest/ContestTestSupport.h"

#include "platform/Convert.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

TEST(ContestRecord, HasTheFieldsInTheirStoredOrder)
{
    const auto& f = contest::contestFields();
    ASSERT_EQ(f.size(), 173u);
    // Positions the copy by position relies on.
    const std::pair<const char*, int> places[] = {{"Contest", 0},      {"Col7Label", 1},   {"User3", 21},
                                                  {"QSOPoints", 22},   {"QSOPointsSC0", 45}, {"TMode", 46},
                                                  {"OnlyContinent", 67}, {"Out1", 68},     {"20Len", 107},
                                                  {"NumCols", 108},   {"CallSign", 109},  {"SoapBox4", 128},
                                                  {"DXPrefixCB", 129}, {"NTMult", 163},   {"User1", 172}};
    for (const auto& [name, pos] : places)
        EXPECT_EQ(contest::contestFieldPosition(QLatin1String(name)), pos) << name;
    // Names match without regard to case.
    EXPECT_EQ(contest::contestFieldPosition(QStringLiteral("usecqtable")), contest::contestFieldPosition(QStringLiteral("UseCQTable")));
    EXPECT_EQ(contest::contestFieldPosition(QStringLiteral("NoSuchField")), -1);
}

TEST(ContestRecord, SetNameComesFromTheContestName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CQ 160 Meter Contest", "CQ160ME"}, {"arrl dx", "ARRLDX"},       {"--- !!", ""},
        {"Ünïcode Test 12", "NCODETE"},     {"AB", "AB"},                {"ABCDEFGHIJ", "ABCDEFG"},
        {"a.b,c d-e_f(g)h", "ABCDEFG"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(contest::setNameFromContestName(QString::fromUtf8(name)), QLatin1String(expected)) << name;
}

TEST(ContestRecord, ColumnCountIsTheLastPositiveWidth)
{
    auto widths = [](std::initializer_list<std::pair<int, const char*>> set) {
        QStringList w;
        for (int i = 0; i < 20; ++i)
            w << QString();
        for (const auto& [col, text] : set)
            w[col - 1] = QLatin1String(text);
        return w;
    };
    EXPECT_EQ(contest::columnCount(widths({{1, "5"}, {2, "0"}, {3, ""}, {4, "7"}})), 4);
    EXPECT_EQ(contest::columnCount(widths({{16, "3"}})), 16);
    EXPECT_EQ(contest::columnCount(widths({{16, "3"}, {20, "2"}})), 20);
    EXPECT_EQ(contest::columnCount(widths({})), 0);
    EXPECT_EQ(contest::columnCount(widths({{2, "4x"}, {3, "abc"}, {5, "-1"}})), 2);
}

TEST(ContestRecord, ShippedDatabaseHoldsTheStarterContests)
{
    const QString shipped = QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB");
    ASSERT_TRUE(QFile::exists(shipped));
    platform::Database db(shipped, platform::OpenOptions{false, false, true});
    EXPECT_EQ(db.fields(QStringLiteral("Contest")).size(), 173);
    const QStringList names = contest::contestNames(db);
    for (const char* n : {"CQ 160 Meter Contest", "ARRL 160 Meter Contest", "CQ World Wide DX Contest", "CQ WPX Contest",
                          "ARRL DX Contest DX (Non DX)", "ARRL November Sweepstakes", "IARU HF World Championship",
                          "Pennsylvania QSO Party", "ARRL January VHF Contest"})
        EXPECT_TRUE(names.contains(QLatin1String(n))) << n;
    // Listed in the order of the name index.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(names, sorted);
    // Every shipped contest names its set-up and list files.
    platform::Recordset rs = db.openTable(QStringLiteral("Contest"));
    rs.MoveFirst();
    while (!rs.eof()) {
        EXPECT_FALSE(conv::Nz(rs.field(QStringLiteral("SET"))).isEmpty());
        EXPECT_LE(conv::Nz(rs.field(QStringLiteral("SET"))).size(), 7);
        EXPECT_FALSE(conv::Nz(rs.field(QStringLiteral("DAT"))).isEmpty());
        rs.MoveNext();
    }
}

// The contest box lists the names in the order of the table's name index:
// without regard to case, and names that differ only in case in the order
// they were added, whatever order the records were added in.
TEST(ContestRecord, NamesAreListedInTheOrderOfTheNameIndex)
{
    const struct
    {
        std::vector<const char*> added;
        std::vector<const char*> listed;
    } cases[] = {
        {{}, {}},
        {{"Solo"}, {"Solo"}},
        {{"cq ww", "ARRL DX", "Bravo", "Arrl dx", "alpha", "ARRL 10 Meter"},
         {"alpha", "ARRL 10 Meter", "ARRL DX", "Arrl dx", "Bravo", "cq ww"}},
        {{"Zulu", "zulu", "ZULU", "yankee"}, {"yankee", "Zulu", "zulu", "ZULU"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        platform::Database db = contest::openContestDatabase(dir.filePath(QStringLiteral("CONTEST.MDB")), true);
        platform::Recordset rs = db.openTable(QStringLiteral("Contest"));
        for (const char* name : c.added) {
            rs.AddNew();
            rs.setField(QStringLiteral("Contest"), QString::fromLatin1(name));
            rs.Update();
        }
        QStringList expected;
        for (const char* name : c.listed)
            expected << QString::fromLatin1(name);
        EXPECT_EQ(contest::contestNames(db), expected) << (c.added.empty() ? "" : c.added.front());
    }
}

// The shipped CQ WPX record's point table, column by band (the fields
// without a suffix are 160 m): other continents 3, doubled on 160, 80 and
// 40 m; the own country 1 on every band; North America 2, doubled likewise.
TEST(ContestRecord, ShippedCqWpxPointsDoubleTheLowBandsOnly)
{
    platform::Database db(QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB"), platform::OpenOptions{false, false, true});
    platform::Recordset rs =
        db.openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"), {QStringLiteral("CQ WPX Contest")});
    ASSERT_FALSE(rs.eof());
    const struct
    {
        const char* field;
        double p160, p80, p40, p20, p15, p10;
    } rows[] = {{"QSOPoints", 6, 6, 6, 3, 3, 3}, {"NAPoints", 1, 1, 1, 1, 1, 1}, {"VEPoints", 4, 4, 4, 2, 2, 2}};
    for (const auto& r : rows) {
        const QString f = QLatin1String(r.field);
        const double expected[] = {r.p160, r.p80, r.p40, r.p20, r.p15, r.p10};
        const char* suffixes[] = {"", "8", "4", "2", "5", "0"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(rs.field(f + QLatin1String(suffixes[i])).toDouble(), expected[i]) << r.field << suffixes[i];
    }
}

} // namespace
