// The entry screen's grid-locator scoring: locators to positions, the grid
// contest tests, distance points by contest and the bonuses and grid
// multipliers of the contact being entered, against a small fake host.
#include "contest/definitions/ContestKeys.h"
#include "contest/rules/LiveGrid.h"
#include "contest/lookup/Locator.h"
#include "platform/Convert.h"

#include <gtest/gtest.h>

#include <map>

namespace livegridtest {

using Box = locatorcontest::Host::Box;

class FakeHost : public livegrid::Host
{
public:
    std::map<int, QString> cells;
    std::map<Box, QString> boxes;
    QString gridBox;
    QStringList usa, canada;
    std::map<QString, livegrid::Position> prefixes;  // prefix -> position
    // A fixed value instead of a generator, so a randomly chosen position is the same on each run.
    double nextRandom = 0.5;
    QStringList failures;
    QStringList entityLookups;
    // Text that getEntity puts into column 25, playing the result of a lookup.
    QString entityFound;

    // operator[] creates a missing column as an empty string, so a column no test has filled reads
    // as empty rather than failing.
    QString cell(int column) override { return cells[column]; }
    void setCell(int column, const QString& text) override { cells[column] = text; }
    QString locatorBox() override { return gridBox; }
    bool isUsa(const QString& call) override { return usa.contains(call); }
    bool isCanada(const QString& call) override { return canada.contains(call); }
    std::optional<livegrid::Position> prefixPosition(const QString& call) override
    {
        // Longest prefix first, so a two-letter entry would win over a one-letter one. For a call
        // shorter than ten characters left(n) returns the whole call, which merely repeats the
        // same lookup until n drops below its length. G4ABC reaches an entry "G" at n = 1.
        for (int n = 10; n >= 1; --n) {
            const auto it = prefixes.find(call.left(n));
            if (it != prefixes.end())
                return it->second;
        }
        return std::nullopt;
    }
    double random() override { return nextRandom; }
    QString box(Box b) override { return boxes[b]; }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    // Reads the same box that setBox writes, so a multiplier total raised by one scoring is the
    // starting value of the next.
    double lastTotalMult() override { return conv::Val(boxes[Box::TotalMult]); }
    void fail(const QString& description) override { failures << description; }
    void getEntity(const QString& call) override
    {
        // Recording the call lets a test check both which call was looked up and how often.
        entityLookups << call;
        cells[25] = entityFound;
    }
};

// Fixture with one prepared contact: band 2 in column 1, the call in column 4, its entity in
// column 25. Points come back in column 8. Host and state are new for each test but persist within
// it, so loops over several contests have to reset what the previous row left behind.
class LiveGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.ownGrid = QStringLiteral("JO65");
        host.cells[1] = QStringLiteral("2");
        host.cells[4] = QStringLiteral("OZ1ABC");
        // A filled entity column keeps calcBearing from asking the host for a lookup.
        host.cells[25] = QStringLiteral("OZ");
        // The running totals start as the number zero instead of empty text, so an expected "500"
        // or "1" is exactly what the scoring added.
        for (Box b : {Box::Bonus, Box::TotalMult, Box::TotalPoints, Box::PPower, Box::PMult})
            host.boxes[b] = QStringLiteral("0");
        host.boxes[Box::PWM] = QStringLiteral("1");
    }
    // Distance points of a worked locator under the contest.
    QString pointsFor(const QString& contest, const QString& worked)
    {
        s.contest = contest;
        // The own-square rule compares the text of column 7, not the position passed to
        // calcBearing, so both have to be supplied.
        host.cells[7] = worked;
        const livegrid::Position p = *livegrid::locatorToPosition(worked, QStringLiteral("LL"));
        livegrid::calcBearing(host, s, p.lat, p.lon);
        return host.cells[8];
    }
    // With the default of 1 for points the distance stays in column 8, such as the 111 in
    // MinimumPointsContest; GridMultiplierPerBandKeyAndScoreLine passes 2, which replaces it.
    void getGrid(const QString& contest, const QString& bandKey = QStringLiteral("2"), double points = 1)
    {
        s.contest = contest;
        livegrid::getGrid(host, s, bandKey, points);
    }
    FakeHost host;
    livegrid::State s;
};

// Four and six characters decode to the middle of the small square. JO65 padded to JO65LL is
// latitude 55 + 11 x 2.5/60 + 1.25/60 = 55.4792 and longitude 12 + 11 x 5/60 + 2.5/60 = 12.9583.
// Ten characters give the south-west corner of the last subdivision instead: for JO65AB12CD the
// longitude is 12 + 1/120 + 2/2880 = 12.0090, with no half step added.
TEST(LiveGridLocator, DecodesLocatorsOfFourSixAndTenCharacters)
{
    const struct
    {
        const char* text;
        const char* padding;
        double lat, lon;
    } rows[] = {
        {"JO65", "LL", 55.4792, 12.9583},
        {"JO65AB", "LL", 55.0625, 12.0417},
        {"jo65ab", "LL", 55.0625, 12.0417},
        {"FN31PR", "LL", 41.7292, -72.7083},
        {"JO65AB12CD", "LL", 55.0505, 12.0090},
        {"JO65AB12CDEF", "LL", 55.0505, 12.0090},  // beyond ten characters is ignored
        {"JO65", "KK", 55.4375, 12.875},           // the grid box's padding
        {"JO65AB", "KK", 55.0625, 12.0417},        // padding only for four characters
    };
    for (const auto& r : rows) {
        const std::optional<livegrid::Position> p =
            livegrid::locatorToPosition(QLatin1String(r.text), QLatin1String(r.padding));
        // ASSERT rather than EXPECT, since the lines below dereference the optional.
        ASSERT_TRUE(p.has_value()) << r.text;
        EXPECT_NEAR(p->lat, r.lat, 0.0001) << r.text;
        EXPECT_NEAR(p->lon, r.lon, 0.0001) << r.text;
    }
}

// Five characters are refused as well: JO65A is not cut back to the valid JO65. Callers therefore
// have to handle an empty result while a locator is still being typed.
TEST(LiveGridLocator, LocatorsTooShortToDecodeGiveNoPosition)
{
    for (const char* text : {"", "J", "JO6", "JO65A"})
        EXPECT_FALSE(livegrid::locatorToPosition(QLatin1String(text), QStringLiteral("LL")).has_value()) << text;
}

TEST(LiveGridContests, GridContestsByName)
{
    const struct
    {
        const char* name;
        bool gtg, gtgx;
    } rows[] = {
        {"50 MHZ SPRING SPRINT", true, true},
        {"50 Mhz Spring Sprint", false, true},  // GTG matches this key only as written
        {"SSA Portabeltest", true, true},       // "SSA" anywhere in the name
        {"ssa portabeltest", false, false},
        {"Nordic 50MHz Open", true, true},
        {"Nordic 50 MHz Open", false, false},   // the frequency written with a space
        {"NAC 50 Mhz (NAC)", true, true},
        {"ARRL January VHF", true, true},
        {"Moonbounce", true, true},
        {"CQ WW DX", false, false},
        {"", false, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(livegrid::gtg(QLatin1String(r.name)), r.gtg) << r.name;
        // Own locator and column 7 are empty here, so the four-character rule of gtgx cannot apply
        // and the result depends on the contest name alone.
        EXPECT_EQ(livegrid::gtgx(QLatin1String(r.name), QString(), 4, QString()), r.gtgx) << r.name;
    }
    // The contest keys named after people and stations are grid contests too.
    for (const QString& key : {contestkeys::DistanceMemorialKey, contestkeys::MinimumPointsMemorialKey,
                               contestkeys::MemorialContestKey})
        EXPECT_TRUE(livegrid::gtg(key + QStringLiteral(" 2026"))) << key.toStdString();
}

// CQ WW DX is no grid contest by name, so the result rests on the locators: the own one must count
// as four characters and column 7 must hold exactly four. JO65AB with length 4 counts as four,
// with length 6 it does not, and JO6 has too few at either length.
TEST(LiveGridContests, FourCharacterLocatorsMakeAnyContestAGridContestForGtgx)
{
    const struct
    {
        const char* own;
        int length;
        const char* column7;
        bool gtgx;
    } rows[] = {
        {"JO65AB", 4, "FN31", true},
        {"JO65AB", 4, " FN31 ", true},  // column 7 is trimmed
        {"JO65AB", 6, "FN31", false},   // the own locator is used with six characters
        {"JO65", 6, "FN31", true},      // ... unless it has only four
        {"JO65AB", 4, "FN31PR", false},
        {"JO6", 4, "FN31", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(livegrid::gtgx(QStringLiteral("CQ WW DX"), QLatin1String(r.own), r.length, QLatin1String(r.column7)),
                  r.gtgx)
            << r.own << " " << r.length << " " << r.column7;
}

// The points are whole numbers rounded from the distance, or from a step formula. For UKEICC,
// 6101.7 / 500 + 1 = 13.2 gives 13. The own square would be 0 km, so the VHF contest gives it a
// fixed 100.
TEST_F(LiveGridTest, DistancePointsByContest)
{
    const struct
    {
        const char* contest;
        const char* own;
        const char* worked;
        const char* points;
    } rows[] = {
        {"ARRL January VHF", "JO65", "FN31", "6102"},  // 6101.7 km
        {"ARRL January VHF", "IO91", "JO65", "1025"},
        {"ARRL January VHF", "KP20", "KP21", "111"},
        {"ARRL January VHF", "JO65", "JO65", "100"},   // the own square
        {"ARRL January VHF", "JO65AB", "JO65", "100"}, // the own square at four characters
        {"UKEICC 80m", "JO65", "FN31", "13"},          // 6101.7 / 500 + 1
        {"SRR Jr", "IO91", "JO65", "1025"},            // between 1000 and 2000 km: the distance
        {"SRR Jr", "KP20", "KP21", "31"},
        {"SRR Jr", "JO65", "FN31", "57"},
        {"Makrothen RTTY", "KP20", "KP21", "111"},     // band 2: no factor
    };
    for (const auto& r : rows) {
        s.ownGrid = QLatin1String(r.own);
        EXPECT_EQ(pointsFor(QLatin1String(r.contest), QLatin1String(r.worked)), QLatin1String(r.points))
            << r.contest << " " << r.own << " " << r.worked;
    }
}

TEST_F(LiveGridTest, TopBandContestScoresPerFiveHundredKilometres)
{
    EXPECT_EQ(pointsFor(QString(contestkeys::DistanceMemorialKey) + QStringLiteral(" 160"), QStringLiteral("FN31")),
              QStringLiteral("13"));
}

TEST_F(LiveGridTest, BandFactors)
{
    const struct
    {
        const char* contest;
        const char* band;
        const char* points;
    } rows[] = {
        {"LZ DX VHF", "23", "667"},    // 111.19 x 6
        {"LZ DX VHF", "35", "445"},
        {"LZ DX VHF", "220", "222"},
        {"LZ DX VHF", "2", "111"},
        {"MAKROTHEN", "80", "222"},
        {"MAKROTHEN", "40", "167"},
    };
    s.ownGrid = QStringLiteral("KP20");
    for (const auto& r : rows) {
        host.cells[1] = QLatin1String(r.band);
        EXPECT_EQ(pointsFor(QLatin1String(r.contest), QStringLiteral("KP21")), QLatin1String(r.points))
            << r.contest << " " << r.band;
    }
    // The loop leaves band 40 in column 1; the next expectation is for band 2.
    host.cells[1] = QStringLiteral("2");
    // Ten times 111.19 km is 1111.9, rounded to 1112.
    EXPECT_EQ(pointsFor(QString(contestkeys::MemorialContestKey), QStringLiteral("KP21")), QStringLiteral("1112"));
}

// The worked side is recognised as portable by its call in column 4, the own side by the call in
// the first set message. With neither portable the contact gets 0, not merely unchanged points.
TEST_F(LiveGridTest, SsaPortableScoresOnlyWhenOneSideIsPortable)
{
    s.ownGrid = QStringLiteral("KP20");
    host.cells[4] = QStringLiteral("SM5XYZ");
    EXPECT_EQ(pointsFor(QStringLiteral("SSA Portabeltest"), QStringLiteral("KP21")), QStringLiteral("0"));
    host.cells[4] = QStringLiteral("SM5XYZ/P");
    EXPECT_EQ(pointsFor(QStringLiteral("SSA Portabeltest"), QStringLiteral("KP21")), QStringLiteral("3"));
    // Takes the portable mark off the worked call again, so the 3 points below can come only from
    // the own message.
    host.cells[4] = QStringLiteral("SM5XYZ");
    s.firstSetMessage = QStringLiteral("CQ TEST SM0ABC/P");
    EXPECT_EQ(pointsFor(QStringLiteral("SSA Portabeltest"), QStringLiteral("KP21")), QStringLiteral("3"));
}

TEST_F(LiveGridTest, Rsgb50SquareRule)
{
    s.ownGrid = QStringLiteral("IO91");
    // A marker value: with OZ and DL neither station is in the UK and the rule must not touch
    // column 8, so the 7 has to survive.
    host.cells[8] = QStringLiteral("7");
    s.myEntity = QStringLiteral("OZ");
    host.cells[25] = QStringLiteral("DL");
    EXPECT_EQ(pointsFor(QStringLiteral("RSGB 50MHz Trophy"), QStringLiteral("IO92")), QStringLiteral("7"));
    host.cells[25] = QStringLiteral("GW");
    s.myEntity = QStringLiteral("G");
    // Both stations are in the UK, which gives twice the 111.19 km.
    EXPECT_EQ(pointsFor(QStringLiteral("RSGB 50MHz Trophy"), QStringLiteral("IO92")), QStringLiteral("222"));
    // A station abroad worked from the UK: the distance times the squares worked.
    host.cells[25] = QStringLiteral("F");
    host.cells[10] = QStringLiteral("JN18");
    // One square is already in the list. JN18 from column 10 is added before the squares are
    // counted, so the factor is 2 and 2 x 111.19 gives 222. These entries carry no band key.
    s.workedMults = QStringLiteral("@IO92^");
    EXPECT_EQ(pointsFor(QStringLiteral("RSGB 50MHz Trophy"), QStringLiteral("IO92")), QStringLiteral("222"));
    EXPECT_EQ(s.workedMults, QStringLiteral("@IO92^@JN18^"));
    // Equal positions score at least 1.
    EXPECT_EQ(pointsFor(QStringLiteral("RSGB 50MHz Trophy"), QStringLiteral("IO91")), QStringLiteral("1"));
}

// calcBearing is called directly because pointsFor derives the position from column 7, and here
// the two must disagree. At 0 km the VHF contest gives 0 unless the trimmed column 7 equals the
// own square as text, while the step formula still gives 0 / 500 + 1 = 1.
TEST_F(LiveGridTest, EqualPositionsAreNoDistance)
{
    s.ownGrid = QStringLiteral("KP20");
    const livegrid::Position p = *livegrid::locatorToPosition(QStringLiteral("KP20"), QStringLiteral("LL"));
    const struct
    {
        const char* contest;
        const char* column7;
        const char* points;
    } rows[] = {
        {"ARRL January VHF", "KP21", "0"},
        {"ARRL January VHF", "kp20", "0"},  // the own-square test compares as typed
        {"ARRL January VHF", " KP20 ", "100"},
        {"SRR Jr", "KP21", "31"},
        {"UKEICC 80m", "KP21", "1"},
    };
    for (const auto& r : rows) {
        s.contest = QLatin1String(r.contest);
        host.cells[7] = QLatin1String(r.column7);
        livegrid::calcBearing(host, s, p.lat, p.lon);
        EXPECT_EQ(host.cells[8], QLatin1String(r.points)) << r.contest << " " << r.column7;
    }
}

// This bonus has no memory of squares already credited: two computations of one contact add 500
// each. A caller that recomputes a contact has to put the bonus box back first.
TEST_F(LiveGridTest, SquareJo02RaisesTheBonusAtEveryComputation)
{
    host.cells[10] = QStringLiteral("JO02");
    pointsFor(QStringLiteral("ARRL January VHF"), QStringLiteral("JO02"));
    pointsFor(QStringLiteral("ARRL January VHF"), QStringLiteral("JO02"));
    EXPECT_EQ(host.boxes[Box::Bonus], QStringLiteral("1000"));
}

TEST_F(LiveGridTest, NoOwnPositionLeavesThePointsAlone)
{
    host.cells[8] = QStringLiteral("5");
    // Ten characters are needed to reach exactly 0/0, because a shorter locator decodes to the
    // middle of its square, a little off zero. 0/0 is treated as having no own position, so
    // nothing is computed and no failure is reported.
    s.ownGrid = QStringLiteral("JJ00AA00AA");  // latitude and longitude exactly 0
    // Lets all ten characters of the own locator be used.
    s.gridLength = 10;
    EXPECT_EQ(pointsFor(QStringLiteral("ARRL January VHF"), QStringLiteral("FN31")), QStringLiteral("5"));
    EXPECT_TRUE(host.failures.isEmpty());
}

// The state keeps the last own position that could be decoded. KP2 is reported through fail, yet
// the distance is still computed from KP20 and gives 111 again.
TEST_F(LiveGridTest, AnOwnLocatorThatCannotBeDecodedIsReportedAndTheLastPositionKept)
{
    s.ownGrid = QStringLiteral("KP20");
    pointsFor(QStringLiteral("ARRL January VHF"), QStringLiteral("KP21"));
    s.ownGrid = QStringLiteral("KP2");
    // Emptied so that the 111 below is proven to be newly written and not left from the first
    // computation.
    host.cells[8].clear();
    EXPECT_EQ(pointsFor(QStringLiteral("ARRL January VHF"), QStringLiteral("KP21")), QStringLiteral("111"));
    EXPECT_EQ(host.failures.size(), 1);

    // A new state has no earlier position to fall back on, so column 8 stays empty. The host is
    // the same, so its failure list grows to two.
    livegrid::State fresh;
    fresh.contest = QStringLiteral("ARRL January VHF");
    host.cells[8].clear();
    livegrid::calcBearing(host, fresh, 61.5, 25.0);
    EXPECT_EQ(host.cells[8], QString());
    EXPECT_EQ(host.failures.size(), 2);
}

TEST_F(LiveGridTest, TheEntityIsLookedUpWhenTheContactHasNone)
{
    host.cells[25].clear();
    host.entityFound = QStringLiteral("OH");
    pointsFor(QStringLiteral("ARRL January VHF"), QStringLiteral("KP21"));
    EXPECT_EQ(host.entityLookups, QStringList{QStringLiteral("OZ1ABC")});
    EXPECT_EQ(host.cells[25], QStringLiteral("OH"));
    // The first lookup filled column 25, so the second computation finds an entity there and does
    // not ask again.
    pointsFor(QStringLiteral("ARRL January VHF"), QStringLiteral("KP21"));
    EXPECT_EQ(host.entityLookups.size(), 1);
}

// Rounding in the distance formula can push a cosine slightly outside -1 to 1, where std::acos
// returns NaN. arcCos has to hold such values at the nearest end.
TEST(LiveGridAngles, ArcCosineOfRoundedValuesPastTheEnds)
{
    EXPECT_EQ(locator::arcCos(1.0000000001), 0);
    EXPECT_EQ(locator::arcCos(1), 0);
    // The pi constant has fourteen decimals on purpose for this comparison. The full double value
    // of pi is about seven units in the last place away, and EXPECT_DOUBLE_EQ accepts four, so
    // replacing it on one side alone makes the test fail.
    EXPECT_DOUBLE_EQ(locator::arcCos(-1), 3.14159265358979);
    EXPECT_DOUBLE_EQ(locator::arcCos(-1.0000000001), 3.14159265358979);
    EXPECT_NEAR(locator::arcCos(0), 3.14159265358979 / 2, 1e-12);
}

TEST_F(LiveGridTest, AntipodalPositionsAreHalfTheEarthApart)
{
    // A rounding just past -1 must not make the far side of the earth 0 km away.
    s.ownGrid = QStringLiteral("JO65");
    // Decodes the own locator into the state first, because the opposite point below is computed
    // from exactly those numbers.
    livegrid::getGridMe(host, s);
    s.contest = QStringLiteral("ARRL January VHF");
    // This is not the locator of the opposite point. It merely has to differ from JO65 so that the
    // own-square rule stays out; the position comes from the arguments.
    host.cells[7] = QStringLiteral("RF00");
    livegrid::calcBearing(host, s, -s.gridLatitude, s.gridLongitude - 180);
    // Half the circumference: 180 degrees at 111.19 km each are 20014.2 km.
    EXPECT_EQ(host.cells[8], QStringLiteral("20014"));
}

// ---- The whole grid scoring of a contact -----------------------------------

TEST_F(LiveGridTest, OnlyThePowerFactorOutsideTheGridContests)
{
    host.boxes[Box::PWM] = QStringLiteral("3");
    host.cells[8] = QStringLiteral("9");
    getGrid(QStringLiteral("ukeicc 80m"));
    EXPECT_EQ(host.boxes[Box::PWM], QStringLiteral("1"));
    EXPECT_EQ(host.cells[8], QStringLiteral("9"));
    EXPECT_TRUE(s.workedMults.isEmpty());
    host.boxes[Box::PWM] = QStringLiteral("3");
    getGrid(QStringLiteral("CQ WW DX"));
    EXPECT_EQ(host.boxes[Box::PWM], QStringLiteral("3"));
}

// Two separate guards prevent double credit. gridCounted covers repeated scoring of one contact
// and is cleared by the caller before the next one; workedMults covers a square met again in a
// later contact.
TEST_F(LiveGridTest, NacSquareBonusOncePerSquareAndContact)
{
    s.ownGrid = QStringLiteral("JO65");
    const QString nac = QStringLiteral("NAC 50 Mhz (NAC)");
    host.cells[10] = QStringLiteral("JO50");
    getGrid(nac, QStringLiteral("6"));
    EXPECT_NE(host.cells[8], QStringLiteral("0"));
    EXPECT_EQ(host.boxes[Box::Bonus], QStringLiteral("500"));
    EXPECT_EQ(s.workedMults, QStringLiteral("@JO50^"));
    EXPECT_TRUE(s.gridCounted);
    // The same contact scored again: distance again, no second bonus.
    host.cells[10] = QStringLiteral("JO51");
    // JO51 is not in workedMults yet, so it is the gridCounted flag that stops it. The list
    // checked further down shows that JO51 was not registered either.
    getGrid(nac, QStringLiteral("6"));
    EXPECT_EQ(host.boxes[Box::Bonus], QStringLiteral("500"));

    // Next contact: a square outside the list is registered without bonus.
    s.gridCounted = false;
    host.cells[10] = QStringLiteral("JO60");
    getGrid(nac, QStringLiteral("6"));
    EXPECT_EQ(host.boxes[Box::Bonus], QStringLiteral("500"));
    EXPECT_EQ(s.workedMults, QStringLiteral("@JO50^@JO60^"));
    // The same square on another band adds nothing.
    s.gridCounted = false;
    host.cells[10] = QStringLiteral("JO50");
    getGrid(nac, QStringLiteral("2"));
    EXPECT_EQ(host.boxes[Box::Bonus], QStringLiteral("500"));
    // The flag stays false because nothing was registered: the entry @JO50^ has no band key and
    // therefore matches on band 2 too.
    EXPECT_FALSE(s.gridCounted);
}

// Bonuses depend on column 8 being above zero. The 0/0 own position keeps calcBearing from
// replacing the 0 put there, so all four contests reach their bonus step without points, and
// neither the box, the list nor the flag may change.
TEST_F(LiveGridTest, ContactWithoutPointsRegistersNoBonus)
{
    for (const char* contest : {"EDR NORDIC", "SRR Jr", "Moon Contest", "NAC 50 Mhz (NAC)"}) {
        s = {};
        s.ownGrid = QStringLiteral("JJ00AA00AA");  // no own position: the points stay as they are
        s.gridLength = 10;
        host.cells[8] = QStringLiteral("0");
        host.cells[10] = host.cells[11] = QStringLiteral("JO50AB");
        getGrid(QLatin1String(contest));
        EXPECT_EQ(host.boxes[Box::Bonus], QStringLiteral("0")) << contest;
        EXPECT_TRUE(s.workedMults.isEmpty()) << contest;
        EXPECT_FALSE(s.gridCounted) << contest;
    }
}

// The contests differ in how much of the locator makes a bonus new. EDR NORDIC counts squares, 2 x
// 500 = 1000; SRR Jr counts two-letter fields, so KO85 and KO86 bring 100 once; Moon Contest
// counts six characters, 2 x 10 = 20.
TEST_F(LiveGridTest, SquareFieldAndSixCharacterBonuses)
{
    const struct
    {
        const char* contest;
        const char* first;   // bonus key of the first contact
        const char* second;  // of the second contact
        const char* bonus;   // the bonus box after both
    } rows[] = {
        {"EDR NORDIC", "JO65", "JO66", "1000"},  // every new square
        {"SRR Jr", "KO85", "KO86", "100"},       // both squares are in field KO
        {"Moon Contest", "JO65AB", "JO65AC", "20"},
    };
    for (const auto& r : rows) {
        // Clears the squares worked in the previous row. It also drops the fixture's own locator,
        // and the bonus box lives in the host, so both are set again below.
        s = {};
        s.ownGrid = QStringLiteral("FN31");
        host.boxes[Box::Bonus] = QStringLiteral("0");
        for (const char* key : {r.first, r.second}) {
            // Marks the second key as a new contact; otherwise the flag from the first would block
            // its bonus.
            s.gridCounted = false;
            host.cells[7] = QStringLiteral("KP21");
            host.cells[10] = QLatin1String(key);
            host.cells[11] = QLatin1String(key);
            getGrid(QLatin1String(r.contest));
        }
        EXPECT_EQ(host.boxes[Box::Bonus], QLatin1String(r.bonus)) << r.contest;
    }
}

// The steps build on each other, so their order matters. Each new square from the second on adds
// 300 and the repeated SP12 adds nothing. SP11 is remembered although it brought no bonus. The
// list is four-character squares joined without separators.
TEST_F(LiveGridTest, MemorialSquaresCreditedOnce)
{
    const QString memorial = QString(contestkeys::MemorialContestKey) + QStringLiteral(" SP9XYZ");
    s.ownGrid = QStringLiteral("KO00");
    const struct
    {
        const char* square;
        const char* bonus;
    } steps[] = {{"SP11", "0"}, {"SP12", "300"}, {"SP12", "300"}, {"LO20", "600"}};
    for (const auto& st : steps) {
        s.gridCounted = false;
        host.cells[10] = QLatin1String(st.square);
        getGrid(memorial);
        EXPECT_EQ(host.boxes[Box::Bonus], QLatin1String(st.bonus)) << st.square;
    }
    EXPECT_EQ(s.bonusSquaresSeen, QStringLiteral("SP11SP12LO20"));
}

TEST_F(LiveGridTest, MinimumPointsContest)
{
    const QString contest = QString(contestkeys::MinimumPointsMemorialKey);
    s.ownGrid = QStringLiteral("KP20");
    host.cells[11] = QStringLiteral("KP21");  // 111 km
    getGrid(contest);
    EXPECT_EQ(host.cells[8], QStringLiteral("111"));
    // KP20 counts from the middle of its square and KP20AB lies near the corner, just under 70 km
    // away, so the contest's minimum of 90 applies.
    host.cells[11] = QStringLiteral("KP20AB");  // a few dozen km
    getGrid(contest);
    EXPECT_EQ(host.cells[8], QStringLiteral("90"));
    EXPECT_TRUE(s.workedMults.isEmpty());  // the distance contests count no grids
}

// The score is total points times multipliers plus bonus: 10 x 1 + 5 = 15, then 10 x 2 + 5 = 25. A
// grid counts once per band key, so FN31 on 40 and on 80 are two multipliers, while the repeat on
// 40 adds none.
TEST_F(LiveGridTest, GridMultiplierPerBandKeyAndScoreLine)
{
    const QString contest = QStringLiteral("ARRL January VHF");
    host.boxes[Box::TotalPoints] = QStringLiteral("10");
    host.boxes[Box::Bonus] = QStringLiteral("5");
    host.cells[7] = host.cells[10] = QStringLiteral("FN31");
    getGrid(contest, QStringLiteral("40"), 2);
    EXPECT_EQ(host.cells[8], QStringLiteral("2"));  // the caller's points replace the distance
    EXPECT_EQ(host.boxes[Box::TotalMult], QStringLiteral("1"));
    EXPECT_EQ(host.boxes[Box::TotalScore], QStringLiteral("15"));
    getGrid(contest, QStringLiteral("40"), 2);
    EXPECT_EQ(host.boxes[Box::TotalMult], QStringLiteral("1"));
    getGrid(contest, QStringLiteral("80"), 2);
    EXPECT_EQ(host.boxes[Box::TotalMult], QStringLiteral("2"));
    EXPECT_EQ(host.boxes[Box::TotalScore], QStringLiteral("25"));
    EXPECT_EQ(s.workedMults, QStringLiteral("@40FN31^@80FN31^"));

    // noMult holds back the count but not the registration: the grid on 20 joins the list while
    // the total stays at 2.
    s.noMult = true;
    getGrid(contest, QStringLiteral("20"), 2);
    EXPECT_EQ(host.boxes[Box::TotalMult], QStringLiteral("2"));
    EXPECT_TRUE(s.workedMults.endsWith(QStringLiteral("@20FN31^")));
}

// An entry is "@", the band key, the part of the grid that counts, then "^". TOEC uses the
// two-letter field, the others shown with an entry use four characters even when six are given.
TEST_F(LiveGridTest, GridMultiplierForms)
{
    const struct
    {
        const char* contest;
        int gridColumn;
        const char* grid;
        const char* token;
    } rows[] = {
        {"TOEC WW GRID", 10, "JO65", "@2JO^"},
        {"SL CONTEST", 10, "JO65AB", "@2JO65^"},
        {"Digital Pentathlon", 10, "JO65AB", "@2JO65^"},
        {"RSGB 50 Mhz Trophy", 10, "JO65", ""},  // no grid multiplier
        {"ARRL January VHF", 12, "JO65", "@2JO65^"},
    };
    for (const auto& r : rows) {
        s = {};
        s.ownGrid = QStringLiteral("JO65");
        s.myEntity = QStringLiteral("OZ");
        s.gridColumn = r.gridColumn;
        // The columns all get the same text, so the rows check the form of the entry and not which
        // column it was taken from.
        for (int c : {7, 10, 11, 12})
            host.cells[c] = QLatin1String(r.grid);
        getGrid(QLatin1String(r.contest));
        EXPECT_EQ(s.workedMults, QLatin1String(r.token)) << r.contest;
    }
}

// FRO bypasses both guards: the flag is not cleared between the calls and the same value repeats,
// yet the total rises to 1, 2 and 3. Being too short to decode, FRO needs the real locator in
// column 11.
TEST_F(LiveGridTest, GridFroCountsAtEveryContactInSlContest)
{
    host.cells[10] = QStringLiteral("FRO");
    host.cells[11] = QStringLiteral("JO65AB");
    for (int i = 1; i <= 3; ++i) {
        getGrid(QStringLiteral("SL CONTEST"));
        EXPECT_EQ(host.boxes[Box::TotalMult], QString::number(i));
    }
}

// Unlike an undecodable own locator, a short worked one is no failure. The points keep their old
// value and no multiplier is registered.
TEST_F(LiveGridTest, WorkedLocatorTooShortScoresNothingQuietly)
{
    host.cells[7] = QStringLiteral("JO6");
    host.cells[8] = QStringLiteral("4");
    host.cells[10] = QStringLiteral("JO6");
    getGrid(QStringLiteral("ARRL January VHF"));
    EXPECT_EQ(host.cells[8], QStringLiteral("4"));
    EXPECT_TRUE(s.workedMults.isEmpty());
    EXPECT_TRUE(host.failures.isEmpty());
}

// The text X must still be in column 8 when the bonus step reads it, hence the own position at
// 0/0. The conversion error ends up as one reported failure, and the square is not registered.
TEST_F(LiveGridTest, PointsThatAreNoNumberEndTheBonusStepWithAFailure)
{
    s.ownGrid = QStringLiteral("JJ00AA00AA");  // no own position: the points stay as they are
    s.gridLength = 10;
    host.cells[8] = QStringLiteral("X");
    host.cells[10] = QStringLiteral("JO50");
    host.cells[11] = QStringLiteral("JO50AB");
    getGrid(QStringLiteral("EDR NORDIC"));
    EXPECT_EQ(host.failures, QStringList{QStringLiteral("Type mismatch")});
    EXPECT_TRUE(s.workedMults.isEmpty());
}

// ---- The Wake contest's positions -------------------------------------------

class LiveGridWakeTest : public LiveGridTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, since it would otherwise overwrite FN31 with JO65.
        LiveGridTest::SetUp();
        s.ownGrid = QStringLiteral("FN31");
        // The contest takes this column over as the grid column, which the first test below checks
        // through gridColumn.
        s.infoColumn = 11;
    }
    // The distance to the position the contest finds for the call.
    QString wakePoints(const QString& call)
    {
        host.cells[4] = call;
        getGrid(QStringLiteral("Wake Up QSO Party"));
        return host.cells[8];
    }
    // Computes the expected value with its own host and state, so the contact under test is not
    // disturbed. The VHF contest is used because its points are the plain rounded kilometres, and
    // column 7 stays empty so that the own-square rule cannot apply. Equal results mean equal
    // distance from the own locator, not necessarily the same position.
    static QString distanceTo(const QString& ownGrid, double lat, double lon)
    {
        FakeHost h;
        livegrid::State st;
        st.ownGrid = ownGrid;
        st.contest = QStringLiteral("ARRL January VHF");
        // Filled so that no entity lookup takes place.
        h.cells[25] = QStringLiteral("K");
        livegrid::calcBearing(h, st, lat, lon);
        return h.cells[8];
    }
};

TEST_F(LiveGridWakeTest, GridBoxGivesThePositionOfUsAndCanadianCalls)
{
    host.usa << QStringLiteral("W6ABC");
    host.gridBox = QStringLiteral("DM04");
    // The grid box is decoded with the padding KK, not LL. Using LL here would shift the expected
    // position by a twelfth of a degree in longitude.
    const livegrid::Position p = *livegrid::locatorToPosition(QStringLiteral("DM04"), QStringLiteral("KK"));
    EXPECT_EQ(wakePoints(QStringLiteral("W6ABC")), distanceTo(QStringLiteral("FN31"), p.lat, p.lon));
    EXPECT_EQ(s.gridColumn, 11);
}

// The digit is looked for anywhere in the call, not just after the prefix. K0AB2 contains both 0
// and 2, and the position of area 2 is taken.
TEST_F(LiveGridWakeTest, CallAreaPositionWithoutAGridBox)
{
    host.usa << QStringLiteral("W7XYZ") << QStringLiteral("K0AB2");
    EXPECT_EQ(wakePoints(QStringLiteral("W7XYZ")), distanceTo(QStringLiteral("FN31"), 47, -120));
    // The area rows are tried in their order: 2 comes before 0.
    EXPECT_EQ(wakePoints(QStringLiteral("K0AB2")), distanceTo(QStringLiteral("FN31"), 43, -75));
}

TEST_F(LiveGridWakeTest, OtherCallsTakeThePrefixTableOrARandomPosition)
{
    // The grid box is filled on purpose: neither call is listed as US or Canadian, so its content
    // must be ignored.
    host.gridBox = QStringLiteral("DM04");
    host.prefixes[QStringLiteral("G")] = {52, -1};
    EXPECT_EQ(wakePoints(QStringLiteral("G4ABC")), distanceTo(QStringLiteral("FN31"), 52, -1));
    host.nextRandom = 0.5;
    // No prefix of ZZ9ZZ is in the table, so the position comes from the random number, and 0.5
    // leads to 20/16.5.
    EXPECT_EQ(wakePoints(QStringLiteral("ZZ9ZZ")), distanceTo(QStringLiteral("FN31"), 20, 16.5));
}

// Without a digit there is no call area to choose by, so the random number selects one of several
// longitudes at latitude 53. The values 0.0, 0.5 and 0.99 sample the start, middle and end of its
// range.
TEST_F(LiveGridWakeTest, CanadianCallWithoutDigit)
{
    host.canada << QStringLiteral("VEABC");
    for (const auto& [r, lon] : {std::pair{0.0, -72.0}, {0.5, -100.0}, {0.99, -120.0}}) {
        host.nextRandom = r;
        EXPECT_EQ(wakePoints(QStringLiteral("VEABC")), distanceTo(QStringLiteral("FN31"), 53, lon)) << r;
    }
}

}  // namespace livegridtest
