// The shipped definitions of the VHF, grid-locator and 50 MHz contests: each
// contact runs under the shipped name through the grid rules with the worked
// locator in the column the definition gives it, so a name that misses its
// rule's key or a locator kept in a column the rule does not read shows up
// as wrong points, bonus or multipliers.
#include "contest/ContestDefinitionSupport.h"
#include "contest/LiveScoringSupport.h"

#include "contest/definitions/ContestSettings.h"
#include "contest/rules/LiveChecks.h"
#include "contest/rules/LiveGrid.h"
#include "contest/rules/LiveMultAdjust.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"

#include <QSet>

#include <map>

namespace {

class VhfGridHost : public livegrid::Host
{
public:
    std::map<int, QString> cells;
    std::map<Box, QString> boxes;
    QSet<QString> usa;
    std::optional<livegrid::Position> prefix;

    QString cell(int column) override { return cells[column]; }
    void setCell(int column, const QString& text) override { cells[column] = text; }
    QString locatorBox() override { return QString(); }
    bool isUsa(const QString& call) override { return usa.contains(call); }
    bool isCanada(const QString&) override { return false; }
    std::optional<livegrid::Position> prefixPosition(const QString&) override { return prefix; }
    double random() override { return 0.5; }
    QString box(Box b) override { return boxes[b]; }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    double lastTotalMult() override { return conv::Val(boxes[Box::TotalMult]); }
    void fail(const QString& description) override { failures << description; }
    void getEntity(const QString&) override {}

    QStringList failures;
};

// One contact of a grid contest. The worked locator goes into the column
// the definition labels "Locator" (or "Grid"); `square` goes into the definition's Grid
// column when that is another column.
struct VhfGridCase
{
    const char* what;
    const char* contest;
    const char* band;
    const char* locator;
    const char* call;
    const char* entity;
    const char* before;  // worked before
    const char* points;  // the contact's points afterwards
    const char* bonus;   // the bonus box afterwards
    const char* worked;  // worked afterwards
    const char* mults;   // the multiplier box afterwards
    const char* ownGrid = "JO65";
    const char* myEntity = "OZ";
    const char* square = nullptr;
    std::optional<livegrid::Position> prefix = std::nullopt;
};

class VhfDefinitionTest : public contestdefs::DefinitionFixture
{
protected:
    // The first of the exchange columns whose given field satisfies `test`.
    template <typename Test>
    static int columnWhere(const QString& contest, const char* suffix, Test test)
    {
        for (int n : {7, 10, 11, 12}) {
            const QString name = QStringLiteral("Col%1%2").arg(n).arg(QLatin1String(suffix));
            if (test(conv::Nz(defs->value(contest).value(name))))
                return n;
        }
        return 0;
    }

    static int locatorColumn(const QString& contest)
    {
        return columnWhere(contest, "Label", [](const QString& label) {
            return label.startsWith(u"Locator") || label == QLatin1String("Grid");
        });
    }

    // The multiplier column as a loaded contest sets it: the Grid field, else 10.
    static int gridColumn(const QString& contest)
    {
        const int n = columnWhere(contest, "Field", [](const QString& f) { return f == QLatin1String("Grid"); });
        return n ? n : 10;
    }

    static void checkGrid(const VhfGridCase& c)
    {
        SCOPED_TRACE(c.what);
        const QString contest = named(c.contest);
        const int locatorAt = locatorColumn(contest);
        ASSERT_NE(locatorAt, 0) << "no locator column";
        VhfGridHost host;
        host.prefix = c.prefix;
        host.cells[1] = QLatin1String(c.band);
        host.cells[4] = QLatin1String(c.call);
        host.cells[25] = QLatin1String(c.entity);
        if (QLatin1String(c.call).startsWith(u'W'))
            host.usa.insert(host.cells[4]);
        host.cells[locatorAt] = QLatin1String(c.locator);
        if (c.square)
            host.cells[gridColumn(contest)] = QLatin1String(c.square);
        livegrid::State s;
        s.contest = contest;
        s.ownGrid = QLatin1String(c.ownGrid);
        s.gridLength = contest::gridLengthFor(contest);
        s.gridColumn = gridColumn(contest);
        s.myEntity = QLatin1String(c.myEntity);
        s.workedMults = QLatin1String(c.before);
        livegrid::getGrid(host, s, QLatin1String(c.band), 1);
        EXPECT_TRUE(host.failures.isEmpty()) << host.failures.join(u'|').toStdString();
        EXPECT_EQ(host.cells[8], QLatin1String(c.points));
        EXPECT_EQ(host.boxes[livegrid::Host::Box::Bonus], QLatin1String(c.bonus));
        EXPECT_EQ(s.workedMults, QLatin1String(c.worked));
        EXPECT_EQ(host.boxes[livegrid::Host::Box::TotalMult], QLatin1String(c.mults));
    }
};

// From JO65 (Zealand) the square JO57 lies some 254 km away, KO15 630 km,
// KM72 3076 km; the subsquare JO57AB 252 km. From IO91 (London) IO92 is
// 111 km away and JN18 (Paris) 439 km.
TEST_F(VhfDefinitionTest, DistanceContestsScoreKilometresAndSquareBonuses)
{
    const VhfGridCase cases[] = {
        // what, contest, band, locator, call, entity, before, points, bonus, worked, mults
        // The Nordic Activity Contest: a point a kilometre; the rule pays the
        // 500 square bonus only for the Nordic squares JO44 to JO58.
        {"NAC: a new Nordic square", "Nordic Activity Contest (NAC)", "2", "JO57", "SM7AAA", "SM", "", "254", "500",
         "@JO57^", ""},
        {"NAC: the square again", "Nordic Activity Contest (NAC)", "2", "JO57", "SM7BBB", "SM", "@JO57^", "254", "",
         "@JO57^", ""},
        {"NAC: a square outside the bonus list", "Nordic Activity Contest (NAC)", "2", "KO15", "ES1AAA", "ES", "",
         "630", "", "@KO15^", ""},
        {"NAC 50 MHz: a new Nordic square", "NAC 50 Mhz (NAC)", "6", "JO57", "SM7AAA", "SM", "", "254", "500",
         "@JO57^", ""},
        // The open Tuesday pays the bonus for every new square.
        {"NAC open: a new square", "NAC Open Tuesday", "2", "KO15", "ES1AAA", "ES", "", "630", "500", "@KO15^", ""},
        {"EDR Nordic: the square and the locator", "EDR NORDIC VHF Contest", "2", "JO57", "SM7AAA", "SM", "", "254",
         "500", "@JO57^", "", "JO65", "OZ", "JO57"},
        {"50 MHz cumulative: a new square", "50MHz Open Cumulative Contest", "6", "KO15", "ES1AAA", "ES", "", "630",
         "500", "@KO15^", ""},
        // Moon: a point a kilometre and 10 for a new six-character locator.
        {"Moon: a new locator", "Moon VHF Contest", "2", "JO57AB", "SM7AAA", "SM", "", "252", "10", "@JO57AB^", ""},
        {"Moon: the locator again", "Moon VHF Contest", "2", "JO57AB", "SM7BBB", "SM", "@JO57AB^", "252", "",
         "@JO57AB^", ""},
        // SRR: 31 points up to 1000 km, 42 beyond 3000 km; 100 for a new field.
        {"SRR: a near field", "SRR VHF Contest", "2", "JO57", "SM7AAA", "SM", "", "31", "100", "@JO^", ""},
        {"SRR: a far field", "SRR VHF Contest", "2", "KM72", "4X1AA", "4X", "@JO^", "42", "100", "@JO^@KM^", ""},
        // Distance only: no multiplier from the grid rule.
        {"Digifest: distance", "Digifest Contest", "2", "JO57", "SM7AAA", "SM", "", "254", "", "", ""},
        {"50 MHz IARU: distance", "50 MHz IARU Region 1 Contest", "6", "KO15", "ES1AAA", "ES", "", "630", "", "", ""},
        {"DSW VHF: distance", "DSW Contest VHF", "2", "JO57", "SM7AAA", "SM", "", "254", "", "", ""},
        // LZ DX VHF: the distance weighs by band and each square counts once
        // per band.
        {"LZ DX VHF: 2 m", "LZ DX VHF Contest", "2", "JO57", "SM7AAA", "SM", "", "254", "", "@2JO57^", "1"},
        {"LZ DX VHF: 70 cm counts twice", "LZ DX VHF Contest", "440", "JO57", "SM7AAA", "SM", "", "508", "",
         "@440JO57^", "1"},
        {"LZ DX VHF: 23 cm six times", "LZ DX VHF Contest", "23", "JO57", "SM7AAA", "SM", "", "1524", "",
         "@23JO57^", "1"},
        // RSGB 50 MHz: UK stations score twice the distance; abroad the
        // distance times the squares worked so far.
        {"RSGB 50: a UK station", "RSGB 50 MHz Trophy Contest", "6", "IO92", "G4AAA", "G", "", "222", "", "", "",
         "IO91", "G"},
        {"RSGB 50: a first square abroad", "RSGB 50 MHz Trophy Contest", "6", "JN18", "F5AAA", "F", "", "439", "",
         "@JN18^", "", "IO91", "G"},
        {"RSGB 50: a second square abroad", "RSGB 50 MHz Trophy Contest", "6", "JN18", "F5AAA", "F", "@JO22^",
         "879", "", "@JO22^@JN18^", "", "IO91", "G"},
    };
    for (const VhfGridCase& c : cases)
        checkGrid(c);
}

TEST_F(VhfDefinitionTest, GridMultiplierContestsCountEachSquareOncePerBand)
{
    const VhfGridCase cases[] = {
        // The contact keeps the caller's points; the square is the multiplier.
        {"Digital Pentathlon: a square from a locator", "Digital Pentathlon", "2", "JO57AB", "SM7AAA", "SM", "", "1",
         "", "@2JO57^", "1"},
        {"Digital Pentathlon: the square again", "Digital Pentathlon", "2", "JO57CD", "SM7BBB", "SM", "@2JO57^", "1",
         "", "@2JO57^", ""},
        {"New Year VHF: a square", "New Yr VHF Contest", "2", "JO57AB", "SM7AAA", "SM", "", "1", "", "@2JO57^", "1"},
        {"SL Contest: a square", "SL Contest", "2", "JO57", "SM7AAA", "SM", "", "1", "", "@2JO57^", "1"},
        // SSA's monthly test counts the whole locator sent.
        {"SSA monthly: a locator", "SSA Manadstest", "2", "JO57AB", "SM7AAA", "SM", "", "1", "", "@2JO57AB^", "1"},
        {"50 MHz spring: a square", "50 MHZ SPRING Sprint", "6", "JO57", "SM7AAA", "SM", "", "1", "", "@6JO57^", "1"},
        // TARA: HF, the grid in column 7.
        {"TARA Grid Dip: a grid", "TARA Grid Dip PSK-RTTY Shindig", "20", "FN42", "W1AAA", "K", "", "1", "",
         "@20FN42^", "1"},
        {"TARA Grid Dip: the grid on another band", "TARA Grid Dip PSK-RTTY Shindig", "40", "FN42", "W1AAA", "K",
         "@20FN42^", "1", "", "@20FN42^@40FN42^", "1"},
    };
    for (const VhfGridCase& c : cases)
        checkGrid(c);
}

TEST_F(VhfDefinitionTest, PortableAndWakeUpContestsScoreTheirOwnDistances)
{
    const VhfGridCase cases[] = {
        // SSA portable test: a point per 50 km and one more, only for a
        // portable station.
        {"SSA portable: a portable station", "SSA Portabeltest", "2", "KO15", "ES1AAA/P", "ES", "", "14", "", "", ""},
        {"SSA portable: a fixed station", "SSA Portabeltest", "2", "KO15", "ES1AAA", "ES", "", "0", "", "", ""},
        // Wake-Up: a point a kilometre; a US station stands at its call
        // area (45N 69W for area 1), others at their prefix's position.
        {"Wake-Up: a US call area", "Wake-Up QRP Sprint", "20", "", "W1AW", "K", "", "5594", "", "", ""},
        {"Wake-Up: a prefix position", "Wake-Up QRP Sprint", "40", "", "DL1AAA", "DL", "", "387", "", "", "",
         "JO65", "OZ", nullptr, livegrid::Position{52, 13}},
    };
    for (const VhfGridCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Wake-Up exchanges no locator: the label column is the suffix.
        if (locatorColumn(named(c.contest)) == 0) {
            VhfGridHost host;
            host.prefix = c.prefix;
            host.cells[1] = QLatin1String(c.band);
            host.cells[4] = QLatin1String(c.call);
            host.cells[25] = QLatin1String(c.entity);
            if (QLatin1String(c.call).startsWith(u'W'))
                host.usa.insert(host.cells[4]);
            livegrid::State s;
            s.contest = named(c.contest);
            s.ownGrid = QLatin1String(c.ownGrid);
            livegrid::getGrid(host, s, QLatin1String(c.band), 1);
            EXPECT_EQ(host.cells[8], QLatin1String(c.points));
            EXPECT_EQ(s.workedMults, QLatin1String(c.worked));
        } else {
            checkGrid(c);
        }
    }
}

TEST_F(VhfDefinitionTest, GridContestsAreKnownByName)
{
    for (const char* contest :
         {"Nordic Activity Contest (NAC)", "NAC 50 Mhz (NAC)", "NAC Open Tuesday", "EDR NORDIC VHF Contest",
          "Digifest Contest", "Digital Pentathlon", "New Yr VHF Contest", "Moon VHF Contest", "SSA Portabeltest",
          "SSA Manadstest", "SRR VHF Contest", "SL Contest", "TARA Grid Dip PSK-RTTY Shindig",
          "50MHz Open Cumulative Contest", "50 MHZ SPRING Sprint", "50 MHz IARU Region 1 Contest",
          "RSGB 50 MHz Trophy Contest", "LZ DX VHF Contest", "Wake-Up QRP Sprint", "DSW Contest VHF"}) {
        SCOPED_TRACE(contest);
        EXPECT_TRUE(livegrid::gtg(named(contest)));
    }
    for (const char* contest : {"WAB 50 MHz Contest", "WAB 1.8 MHz Contest", "UKSMG Annual Winter Marathon"}) {
        SCOPED_TRACE(contest);
        EXPECT_FALSE(livegrid::gtg(named(contest)));
    }
}

TEST_F(VhfDefinitionTest, SixCharacterLocatorContestsUseSixCharacters)
{
    struct Case
    {
        const char* contest;
        int length;
    };
    const Case cases[] = {{"NAC 50 Mhz (NAC)", 6},          {"Digital Pentathlon", 6},
                          {"SSA Manadstest", 6},            {"SSA Portabeltest", 6},
                          {"50MHz Open Cumulative Contest", 6}, {"50 MHZ SPRING Sprint", 6},
                          {"Nordic Activity Contest (NAC)", 4},
                          {"Moon VHF Contest", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        EXPECT_EQ(contest::gridLengthFor(named(c.contest)), c.length);
    }
}

// The look-up's points step leaves the grid rule's distance points alone.
TEST_F(VhfDefinitionTest, DistanceContestsKeepTheirPointsThroughTheLookup)
{
    for (const char* contest : {"50MHz Open Cumulative Contest", "50 MHZ SPRING Sprint", "DSW Contest VHF",
                                "SRR VHF Contest", "Wake-Up QRP Sprint"}) {
        SCOPED_TRACE(contest);
        qvktest::programState::restore();
        livetest::clearInputs();
        livescoretest::FakeHost host;
        host.contest = named(contest);
        QsoCols[8] = QStringLiteral("1234");
        QsoCols[51] = QStringLiteral("NA");
        MyContinent = QStringLiteral("EU");
        PointsDX = 3;
        livechecks::set8(host);
        EXPECT_EQ(QsoCols[8], QStringLiteral("1234"));
    }
}

TEST_F(VhfDefinitionTest, DigifestCountsEachLocatorOncePerBand)
{
    struct Case
    {
        const char* locator;
        const char* before;
        int counted;
    };
    const Case cases[] = {{"JO57", "", 1}, {"JO57", "@2JO57^", 0}, {"", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locator);
        qvktest::programState::restore();
        livetest::clearInputs();
        livescoretest::FakeHost host;
        host.contest = named("Digifest Contest");
        QsoCols[10] = QLatin1String(c.locator);
        WorkedMults = QLatin1String(c.before);
        livechecks::setMult(host, QStringLiteral("2"));
        EXPECT_EQ(host.adjMults.size(), c.counted);
    }
}

// WAB squares and the 50 MHz spring sprint's prefixes stand in for the
// entities: their contests skip the entity count.
TEST_F(VhfDefinitionTest, SquareAndPrefixContestsSkipTheEntityCount)
{
    for (const char* contest : {"WAB 50 MHz Contest", "WAB 1.8 MHz Contest", "50 MHZ SPRING Sprint"}) {
        SCOPED_TRACE(contest);
        EXPECT_TRUE(livemult::yonder(named(contest).toUpper()));
    }
    EXPECT_FALSE(livemult::yonder(named("LZ DX VHF Contest").toUpper()));
}

// The live rule rows score none of these contests: their contacts keep the
// points the look-up and the grid rules gave them.
TEST_F(VhfDefinitionTest, LiveRuleRowsLeaveGridContestsAlone)
{
    for (const char* contest :
         {"Nordic Activity Contest (NAC)", "NAC 50 Mhz (NAC)", "NAC Open Tuesday", "EDR NORDIC VHF Contest",
          "Digifest Contest", "Digital Pentathlon", "New Yr VHF Contest", "Moon VHF Contest", "SSA Portabeltest",
          "SSA Manadstest", "SRR VHF Contest", "SL Contest", "TARA Grid Dip PSK-RTTY Shindig",
          "50MHz Open Cumulative Contest", "50 MHZ SPRING Sprint", "50 MHz IARU Region 1 Contest",
          "RSGB 50 MHz Trophy Contest", "UKSMG Annual Winter Marathon", "WAB 50 MHz Contest", "WAB 1.8 MHz Contest",
          "LZ DX VHF Contest", "Wake-Up QRP Sprint", "DSW Contest VHF"}) {
        const livetest::Case c = {contest, QLatin1String(contest),
                                  [] {
                                      livetest::own("OZ", "EU");
                                      livetest::contact("SM7AAA", "SM", "EU", "2");
                                      livetest::exchange("001", "JO57", "JO57AB", "");
                                  },
                                  "6"};
        checkDefined(c);
    }
}

}  // namespace
