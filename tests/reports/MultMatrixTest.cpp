// The multiplier matrix builder: band masks by their marking rules, the list
// part and the Country part as whole texts, and the token index kept beside
// a registry that grows.
#include "reports/MultMatrix.h"

#include <gtest/gtest.h>

namespace {

using multmatrix::Options;
using multmatrix::TokenIndex;

const QString kCrLf = QStringLiteral("\r\n");

TokenIndex indexOf(const QString& registry)
{
    TokenIndex t;
    t.sync(registry);
    return t;
}

Options contest()
{
    Options o;
    o.columns = multmatrix::contestColumns();
    return o;
}

Options window(const QString& filter = QStringLiteral("All"))
{
    Options o;
    o.columns = multmatrix::windowColumns();
    o.filter = filter;
    o.modeLetters = true;
    return o;
}

struct MaskCase
{
    const char* registry;
    const char* key;
    bool windowColumns;
    const char* filter;
    bool countryForm;
    const char* mask;
};

TEST(MultMatrixTest, MasksFollowTheMarkingRules)
{
    const MaskCase cases[] = {
        // Six contest bands, list form.
        {"@10K^@15K^@20K^@40K^@80K^@160K^", "K", false, "All", false, "152486"},
        {"@20AL^@80AL^", "AL", false, "All", false, "--2-8-"},
        {"@20CWAL^", "AL", false, "All", false, "--2---"},
        {"@80PHAL^@40RYAL^", "AL", false, "All", false, "---48-"},
        {"", "AL", false, "All", false, "------"},
        // A token of another key never counts, nor does a longer key.
        {"@20ALX^@20XAL^", "AL", false, "All", false, "------"},
        // Worked once for all bands: X, on which only column 1 still changes.
        {"@AL^", "AL", false, "All", false, "X"},
        {"@AL^@10AL^", "AL", false, "All", false, "1"},
        {"@AL^@10AL^@CWAL^", "AL", false, "All", false, "C"},
        {"@AL^@20AL^@PHAL^", "AL", false, "All", false, "X"},
        // Mode marks go over band marks.
        {"@10AL^@15AL^@20AL^@CWAL^", "AL", false, "All", false, "CW2---"},
        {"@20AL^@40AL^@160AL^@RYAL^@PHAL^", "AL", false, "All", false, "--RYPH"},
        // Fifteen bands; the Country form shows the mode of a band worked in
        // one mode: C, P, R on 10 to 160 m, R, C, P above.
        {"@20CWDL^@20PHDL^", "DL", true, "All", true, "--C------------"},
        {"@20PHDL^@20RYDL^", "DL", true, "All", true, "--P------------"},
        {"@17CWDL^@17PHDL^", "DL", true, "All", true, "---------C-----"},
        {"@17CWDL^@17RYDL^", "DL", true, "All", true, "---------R-----"},
        {"@2PHDL^", "DL", true, "All", true, "------P--------"},
        {"@2PHDL^@2CWDL^@2DL^", "DL", true, "All", true, "------2--------"},
        {"@35DL^@440DL^@220DL^@60DL^@30DL^@12DL^@6DL^", "DL", true, "All", true, "-------61-36243"},
        // The list form of the same tokens marks the band itself.
        {"@17CWDL^", "DL", true, "All", false, "---------7-----"},
        // Filters: one band's column or one mode's two columns.
        {"@20DL^@40DL^", "DL", true, "20", true, "  2            "},
        {"@40DL^", "DL", true, "20", true, "  -            "},
        {"@20CWDL^", "DL", true, "20", true, "  C            "},
        {"@2PHDL^", "DL", true, "2", true, "      P        "},
        {"@CWDL^@20DL^", "DL", true, "CW", true, "CW             "},
        {"@20DL^", "DL", true, "CW", true, "--             "},
        {"@DL^", "DL", true, "CW", true, "X"},
        {"@DL^@CWDL^", "DL", true, "CW", true, "C"},
    };
    for (const MaskCase& c : cases) {
        Options o = c.windowColumns ? window(QString::fromLatin1(c.filter)) : contest();
        const TokenIndex t = indexOf(QString::fromLatin1(c.registry));
        EXPECT_EQ(multmatrix::maskOf(t, QString::fromLatin1(c.key), o, c.countryForm), QString::fromLatin1(c.mask))
            << c.registry << " " << c.filter;
    }
}

TEST(MultMatrixTest, TokenIndexFollowsAGrowingAndAReplacedRegistry)
{
    TokenIndex t;
    QString registry = QStringLiteral("@20CWAL^");
    t.sync(registry);
    EXPECT_EQ(t.tagsOf(QStringLiteral("AL")), uint64_t{1} << multmatrix::tagBit(QStringLiteral("20CW")));
    // Appended tokens are indexed, the older ones kept.
    registry += QStringLiteral("@AL^@160AL^@DL5^");
    t.sync(registry);
    EXPECT_EQ(t.tagsOf(QStringLiteral("AL")), (uint64_t{1} << multmatrix::tagBit(QStringLiteral("20CW"))) |
                                                  (uint64_t{1} << multmatrix::tagBit(QString())) |
                                                  (uint64_t{1} << multmatrix::tagBit(QStringLiteral("160"))));
    EXPECT_EQ(t.digitsAfter(QStringLiteral("DL")), 1u << 5);
    // A registry emptied and filled anew forgets what it held.
    t.sync(QStringLiteral("@40K^"));
    EXPECT_EQ(t.tagsOf(QStringLiteral("AL")), 0u);
    EXPECT_EQ(t.digitsAfter(QStringLiteral("DL")), 0u);
    EXPECT_EQ(t.tagsOf(QStringLiteral("K")), uint64_t{1} << multmatrix::tagBit(QStringLiteral("40")));
    // Digits after a stem are found anywhere in the text, longer stems too.
    t.sync(QStringLiteral("@20CWVP2E^@KH6XYZ7^"));
    EXPECT_EQ(t.digitsAfter(QStringLiteral("VP")), 1u << 2);
    EXPECT_EQ(t.digitsAfter(QStringLiteral("KH6XYZ")), 1u << 7);
}

// ---- Whole texts ---------------------------------------------------------------

const QString kNames = QStringLiteral("@AL^@AK^@ONE^");
const QString kLines = QStringLiteral("@Alabama                 AL^@Alaska                  AK^"
                                      "@Ontario East            ONE^");

std::vector<prefix::CountryRecord> countryFixture()
{
    auto rec = [](const char* prefix, const char* entity, const char* name, const char* cont) {
        prefix::CountryRecord r;
        r.Prefix = QString::fromLatin1(prefix);
        r.Entity = QString::fromLatin1(entity);
        r.Name = QString::fromLatin1(name);
        r.MulAbrev = QString::fromLatin1(cont);
        return r;
    };
    // In table order; the build reads them in entity order.
    return {rec("OH", "OH_", "Finland", "EU"), rec("K", "K", "United States of America", "NA"),
            rec("DL", "DL", "Fed. Rep. of Germany", "EU"), rec("DA", "DL", "Fed. Rep. of Germany", "EU"),
            rec("9A", "9A", "Croatia", "EU"), rec("ZS", "ZS", "South Africa", "AF"), rec("", "", "No key", "SA")};
}

struct Built
{
    multmatrix::Result result;
};

multmatrix::Result run(const QString& listWorked, const QString& tableWorked, const Options& o)
{
    static const std::vector<prefix::CountryRecord> records = countryFixture();
    const auto ordered = multmatrix::inEntityOrder(records);
    const TokenIndex list = indexOf(listWorked);
    const TokenIndex table = indexOf(tableWorked);
    multmatrix::Input in;
    in.listNames = kNames;
    in.listLines = kLines;
    in.listWorked = &list;
    in.tableWorked = &table;
    in.country = ordered;
    return multmatrix::build(in, o);
}

TEST(MultMatrixTest, ListPartShowsNamesKeysAndMasks)
{
    const multmatrix::Result r = run(QStringLiteral("@20CWAL^@AK^"), QString(), contest());
    EXPECT_EQ(r.list, QStringLiteral("Alabama                   AL   --2---   \r\n"
                                     "Alaska                    AK   X   \r\n"
                                     "Ontario East              ONE  ------   "));
}

TEST(MultMatrixTest, NeededViewLeavesOutWorkedListRows)
{
    Options o = contest();
    o.neededOnly = true;
    struct Case
    {
        const char* worked;
        const char* list;
    } cases[] = {
        {"@20CWAL^", "Alaska                    AK   ------   \r\nOntario East              ONE  ------   "},
        {"@AK^", "Alabama                   AL   ------   \r\nOntario East              ONE  ------   "},
        // Rows left out at the end leave one line break behind.
        {"@80ONE^", "Alabama                   AL   ------   \r\nAlaska                    AK   ------   \r\n"},
        {"@AL^@AK^@ONE^", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(QString::fromLatin1(c.worked), QString(), o).list, QString::fromLatin1(c.list)) << c.worked;
}

TEST(MultMatrixTest, CountryPartByEntity)
{
    Options o = contest();
    o.useEntity = true;
    const multmatrix::Result r = run(QString(), QStringLiteral("@20OH_^@40DL^@OH^"), o);
    // Entity order; the second record of an entity and a record without a
    // key give no row; Finland is found under its stored code and shown
    // without the mark that keeps it apart from Ohio.
    EXPECT_EQ(r.table, QStringLiteral("Croatia                   9A   ------\r\n"
                                      "Fed. Rep. of Germany      DL   ---4--\r\n"
                                      "United States of America  K    ------\r\n"
                                      "Finland                   OH   --2---\r\n"
                                      "South Africa              ZS   ------\r\n"));
    EXPECT_EQ(r.byContinent[multmatrix::EU], QStringLiteral("Croatia                   9A   ------\r\n"
                                                            "Fed. Rep. of Germany      DL   ---4--\r\n"
                                                            "Finland                   OH   --2---\r\n"));
    EXPECT_EQ(r.byContinent[multmatrix::NA], QStringLiteral("United States of America  K    ------\r\n"));
    EXPECT_EQ(r.byContinent[multmatrix::AF], QStringLiteral("South Africa              ZS   ------\r\n"));
    EXPECT_TRUE(r.byContinent[multmatrix::SA].isEmpty());
}

TEST(MultMatrixTest, CountryPartByPrefixShortensToTheCallArea)
{
    Options o = contest();
    const multmatrix::Result r = run(QString(), QStringLiteral("@20K0^@DL0^"), o);
    EXPECT_EQ(r.table, QStringLiteral("Croatia                   9A   ------\r\n"
                                      "Fed. Rep. of Germany      DL0  X\r\n"
                                      "Fed. Rep. of Germany      DA0  ------\r\n"
                                      "United States of America  K0   --2---\r\n"
                                      "Finland                   OH0  ------\r\n"
                                      "South Africa              ZS0  ------\r\n"));
}

TEST(MultMatrixTest, PrefixModeGivesTheWorkedDigitVariants)
{
    Options o = contest();
    o.prefixMode = true;
    const multmatrix::Result r = run(QString(), QStringLiteral("@DL1^@20DL5^@15DA2^"), o);
    QString expected;
    // 9A starts with a digit: itself with each digit, then itself.
    for (int d = 0; d <= 9; ++d)
        expected += QStringLiteral(" 9A%1  \r\n").arg(d);
    expected += QStringLiteral(" 9A   \r\n");
    // DL0: DL1 and DL5 are worked, then the stem; DA likewise.
    expected += QStringLiteral(" DL1  X\r\n DL5  --2---\r\n DL   \r\n DA2  -5----\r\n DA   \r\n"
                               " K    \r\n OH   \r\n ZS   \r\n");
    EXPECT_EQ(r.table, expected);
    // The needed view of the prefix list shows nothing: unworked rows have
    // no mask left to test.
    o.neededOnly = true;
    const multmatrix::Result needed = run(QString(), QStringLiteral("@DL1^"), o);
    EXPECT_TRUE(needed.table.isEmpty());
    EXPECT_EQ(run(QStringLiteral("@DL1^"), QString(), o).list, QString());
}

TEST(MultMatrixTest, LongKeysWidenTheirRowAndRepeatedKeysGiveOneRow)
{
    prefix::CountryRecord a;
    a.Prefix = QStringLiteral("3D2");
    a.Entity = QStringLiteral("3D2/c");
    a.Name = QStringLiteral("Conway Reef");
    a.MulAbrev = QStringLiteral("OC");
    prefix::CountryRecord b = a;
    b.Prefix = QStringLiteral("3D2C");
    const std::vector<const prefix::CountryRecord*> records{&a, &b};
    const TokenIndex worked = indexOf(QStringLiteral("@20CW3D2/c^"));
    multmatrix::Input in;
    in.tableWorked = &worked;
    in.country = records;
    Options o = window();
    o.useEntity = true;
    EXPECT_EQ(multmatrix::build(in, o).byContinent[multmatrix::OC],
              QStringLiteral("Conway Reef               3D2/c --C------------\r\n"));
    // By prefix both records shorten to 3D2: one row.
    o.useEntity = false;
    EXPECT_EQ(multmatrix::build(in, o).table, QStringLiteral("Conway Reef               3D2  ---------------\r\n"));
}

TEST(MultMatrixTest, RebuildAskedDuringABuildRunsOnceMoreAfterIt)
{
    multmatrix::RebuildGate gate;
    QStringList runs;
    gate.run(QStringLiteral("first"), [&](const QString& argument) {
        runs << argument;
        if (runs.size() == 1) {
            // Two requests while the build lets events run: one more build,
            // with the argument asked for last.
            gate.run(QString(), [&](const QString& a) { runs << QStringLiteral("nested ") + a; });
            gate.run(QStringLiteral("YES"), [&](const QString& a) { runs << QStringLiteral("nested ") + a; });
        }
    });
    EXPECT_EQ(runs, (QStringList{QStringLiteral("first"), QStringLiteral("YES")}));
    EXPECT_FALSE(gate.running());
}

} // namespace
