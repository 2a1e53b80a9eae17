// The locator contests of the log grid: a locator read as a position, the
// row's distance points, square, field and six-character bonuses, and the
// grid multiplier of the other contests.
#include "contest/definitions/ContestKeys.h"
#include "contest/rules/LocatorContest.h"

#include <gtest/gtest.h>

#include <QMap>
#include <cmath>

namespace locatorcontesttest {

using namespace locatorcontest;

// Runs the locator contest rules against an in-memory host and compares the results with
// hand-worked values or an independent great-circle formula. FakeHost keeps the log row, the score
// boxes and the reported failures in plain containers, so a test fills columns, calls getGrid or
// calcBearing1, and reads back what was written. Column 8 holds the row's points. State carries
// the contest name, the own position and the worked tokens from one call to the next, so tests
// that build up bonuses or multipliers reuse one host and one State. positionOf and familyOf are
// checked directly, without a host.
class FakeHost : public Host
{
public:
    QMap<int, QString> row;
    QString locatorBoxText;
    // Calls are matched by these prefixes alone, so a call such as AA1A does not count as USA
    // here.
    QStringList usa{QStringLiteral("W"), QStringLiteral("K")};
    QStringList canada{QStringLiteral("VE")};
    QMap<QString, Position> prefixes;
    // A fixed value makes the positions drawn at random predictable; a test sets it before the
    // call to reach a particular point.
    double nextRandom = 0.5;
    QMap<Box, QString> boxes;
    QStringList failures;
    int isUsaCalls = 0;

    // value() returns an empty string for a column never set and does not insert it, so a test can
    // still tell by contains() whether a cell was written.
    QString cell(int column) override { return row.value(column); }
    void setCell(int column, const QString& text) override { row[column] = text; }
    QString locatorBox() override { return locatorBoxText; }
    bool isUsa(const QString& call) override
    {
        ++isUsaCalls;
        for (const QString& p : usa)
            if (call.startsWith(p))
                return true;
        return false;
    }
    bool isCanada(const QString& call) override
    {
        for (const QString& p : canada)
            if (call.startsWith(p))
                return true;
        return false;
    }
    std::optional<Position> prefixPosition(const QString& call) override
    {
        // The longest prefix is tried first, so a specific entry wins over a shorter one. DL1ABC
        // is looked up as DL1ABC, DL1AB and so on down to DL. For a call shorter than n, left(n)
        // is the whole call.
        for (int n = 10; n >= 1; --n)
            if (prefixes.contains(call.left(n)))
                return prefixes.value(call.left(n));
        return std::nullopt;
    }
    double random() override { return nextRandom; }
    QString box(Box b) override { return boxes.value(b); }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    // Reads back what the rules last stored through setBox, so the multiplier count carries over
    // between calls on the same host. An empty box converts to 0.
    double lastTotalMult() override { return boxes.value(Box::TotalMult).toDouble(); }
    void fail(const QString& description) override { failures << description; }
};

// Own station in London-ish: 51.5 N, 0.1 W (west positive in the settings).
State stateFor(const QString& contest)
{
    State s;
    s.contest = contest;
    // The square agrees with the coordinates below: IO91 spans 51 to 52 N and 2 W to 0, which
    // contains 51.5 N, 0.1 W.
    s.ownLocator = QStringLiteral("IO91");
    s.ownLatitude = QStringLiteral("51.5");
    // Stored with west positive, so the tests' own longitude in east-positive terms is -0.1.
    s.ownLongitudeWest = QStringLiteral("0.1");
    return s;
}

// Great-circle distance by the haversine formula on the sphere the program's
// constant implies (111.18957696 km per degree).
double haversineKm(double lat1, double lon1, double lat2, double lon2)
{
    const double rad = M_PI / 180;
    const double dlat = (lat2 - lat1) * rad;
    const double dlon = (lon2 - lon1) * rad;
    // The haversine form keeps its precision for short distances, where the arc cosine of a value
    // near 1 loses digits.
    const double a = std::pow(std::sin(dlat / 2), 2)
                     + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin(dlon / 2), 2);
    return 2 * std::asin(std::sqrt(a)) / rad * 111.18957696;
}

// The centre-ish point the rules take for a four-character square, from
// first principles: 2.5' east and 1.25' north of the south-west corner.
Position squarePoint(const QString& loc)
{
    // For JO02 this gives 9 x 20 + 0 x 2 - 180 = 0 degrees plus 2.5 minutes, or 0.0416667 E; the
    // latitude is 14 x 10 + 2 - 90 = 52 degrees plus 1.25 minutes, or 52.0208333 N.
    const double lon = (loc[0].unicode() - 'A') * 20 + (loc[2].unicode() - '0') * 2 - 180 + 2.5 / 60;
    const double lat = (loc[1].unicode() - 'A') * 10 + (loc[3].unicode() - '0') - 90 + 1.25 / 60;
    return {lat, lon};
}

TEST(LocatorPosition, ReadsTenCharactersOfTheLocator)
{
    const auto p = positionOf(QStringLiteral("JO02AA55AA"));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->lat, 52.0208333, 1e-6);
    EXPECT_NEAR(p->lon, 0.0416667, 1e-6);
    // The Wake contest's reference point sits 32/5760 degree further north.
    const auto w = positionOf(QStringLiteral("JO02AA55Aa"));
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->lat, 52.0263889, 1e-6);
    EXPECT_NEAR(w->lon, 0.0416667, 1e-6);
    // Nine characters, with a letter where the square's second digit belongs, must give no
    // position at all.
    EXPECT_FALSE(positionOf(QStringLiteral("JO0AA55AA")));
}

TEST(LocatorPosition, FamiliesOfContestNames)
{
    struct Row
    {
        const char* name;
        bool a, b, c, d, e;
    };
    // The names probe exact spelling: the space in "50 MHz" selects column 11 and no square bonus,
    // while "50MHz" selects column 10 and the bonus.
    const Row rows[] = {
        {"Makrothen RTTY", true, true, false, false, false},
        {"makrothen", false, false, false, false, false},  // exact case
        {"50 MHz IARU", true, true, false, true, false},
        {"50MHz Sprint", true, true, true, false, true},
        {"(NAC) 144", true, true, true, false, true},
        {"NAC Open", true, true, true, false, false},  // B through the NAC key; its E key is spelt "NAC OPen"
        {"Baltic srr", true, false, false, false, false},  // SRR upper-cased only in column A
        {"SRR Junior", true, true, true, false, false},
        {"EME Moon", true, true, false, true, false},
        {"CQ WW DX", false, false, false, false, false},
    };
    for (const Row& r : rows) {
        const Family f = familyOf(QString::fromLatin1(r.name));
        EXPECT_EQ(f.locatorContest, r.a) << r.name;
        EXPECT_EQ(f.distanceAlways, r.b) << r.name;
        EXPECT_EQ(f.locatorFromColumn10, r.c) << r.name;
        EXPECT_EQ(f.locatorFromColumn11, r.d) << r.name;
        EXPECT_EQ(f.squareBonus, r.e) << r.name;
    }
}

// Locator pairs: the row's points agree with an independent great-circle
// distance from the own square to the worked square.
TEST(LocatorContestDistance, LocatorPairsAgreeWithTheGreatCircle)
{
    // The pairs cover both hemispheres and both signs of longitude: QF56 lies near 34 S, 150 E and
    // DM04 near 34 N, 120 W. JN45 and JN46 are neighbours one degree of latitude apart, the
    // short-distance case.
    const char* pairs[][2] = {{"IO91", "JO62"}, {"IO91", "FN20"}, {"JO62", "QF56"},
                              {"FN20", "DM04"}, {"KP20", "RE78"}, {"JN45", "JN46"}};
    for (const auto& pair : pairs) {
        const Position own = squarePoint(QString::fromLatin1(pair[0]));
        const Position worked = squarePoint(QString::fromLatin1(pair[1]));
        FakeHost host;
        State s = stateFor(QStringLiteral("Makrothen"));
        s.ownLocator = QString::fromLatin1(pair[0]);
        // Fifteen significant digits keep the text form from adding an error of its own to the
        // comparison.
        s.ownLatitude = QString::number(own.lat, 'g', 15);
        // The sign is turned because the setting counts west as positive while squarePoint counts
        // east as positive.
        s.ownLongitudeWest = QString::number(-own.lon, 'g', 15);
        host.row[7] = QString::fromLatin1(pair[1]);
        // The band matters to the points: 80 doubles the distance and 40 takes one and a half
        // times it, while 20 leaves it as it is.
        host.row[1] = QStringLiteral("20");
        getGrid(host, s, QString(), 0);
        const double expected = haversineKm(own.lat, own.lon, worked.lat, worked.lon);
        EXPECT_NEAR(host.row[8].toDouble(), expected, 1.0) << pair[0] << "-" << pair[1];
    }
}

TEST(LocatorContestDistance, LowerCaseLocatorScoresLikeItsCapitals)
{
    FakeHost upper, lower;
    State s1 = stateFor(QStringLiteral("Makrothen")), s2 = s1;
    upper.row[7] = QStringLiteral("JO62");
    lower.row[7] = QStringLiteral("jo62");
    getGrid(upper, s1, QString(), 0);
    getGrid(lower, s2, QString(), 0);
    // Without this check two empty cells would compare equal and the test would pass with nothing
    // scored.
    ASSERT_FALSE(upper.row[8].isEmpty());
    EXPECT_EQ(lower.row[8], upper.row[8]);
}

TEST(LocatorContestDistance, RowPointsByContest)
{
    const QString surname = QString(contestkeys::MinimumPointsMemorialKey);
    const QString memorial = QString(contestkeys::MemorialContestKey);
    struct Row
    {
        QString contest;
        double lat, lon;
        QString band, col7, col10;
        QString points;
        QString bonus;
    };
    // From 51.5 N, 0.1 W to 52.5 N, 0.1 E is about 112.03 km, which gives 112 points on 20, 224 on
    // 80 and 168 on 40. The memorial contest counts ten times the distance, 1120. The antipode is
    // 180 x 111.18957696, or 20014 km.
    const Row rows[] = {
        {"Digifest contest", 52.5, 0.1, "20", "", "", "112", ""},
        {"Digifest contest", 51.5, -0.1, "20", "", "", "0", ""},            // same place
        {"Digifest contest", -51.5, 179.9, "20", "", "", "20014", ""},      // antipode: acos(-1) is pi
        {"Makrothen", 52.5, 0.1, "80", "", "", "224", ""},
        {"Makrothen", 52.5, 0.1, "40", "", "", "168", ""},
        {"SRR", 52.5, 0.1, "20", "", "", "31", ""},
        {"SRR", 51.5, 100, "20", "", "", "57", ""},                          // about 6100 km
        {"SRR", 51.5, -0.1, "20", "IO91", "", "100", ""},                    // own square beats the steps
        {surname, 51.7, -0.1, "20", "", "", "90", ""},                       // 22 km raised to 90
        {surname, 51.7, -0.1, "20", "IO91", "", "100", ""},
        {memorial, 52.5, 0.1, "20", "", "", "1120", ""},
        {"Digifest contest", 52.5, 0.1, "20", "", "JO02", "112", "500"},    // the JO02 bonus
    };
    for (const Row& r : rows) {
        FakeHost host;
        State s = stateFor(r.contest);
        host.row[1] = r.band;
        host.row[7] = r.col7;
        host.row[10] = r.col10;
        // Calling calcBearing1 directly fixes the worked position, so the locator columns affect
        // only the own-square and bonus rules.
        calcBearing1(host, s, r.lat, r.lon);
        EXPECT_EQ(host.row.value(8), r.points) << r.contest.toStdString() << " " << r.lat << "," << r.lon;
        // A box never written reads as a null string, which Qt treats as equal to the empty string
        // expected here.
        EXPECT_EQ(host.boxes.value(Host::Box::Bonus), r.bonus) << r.contest.toStdString();
    }
}

TEST(LocatorContestDistance, NoOwnPositionWritesNothing)
{
    FakeHost host;
    State s = stateFor(QStringLiteral("Makrothen"));
    s.ownLatitude.clear();
    // A value already in the cell shows that it is left alone, neither cleared nor set to 0.
    host.row[8] = QStringLiteral("7");
    calcBearing1(host, s, 52.5, 0.1);
    EXPECT_EQ(host.row[8], QLatin1String("7"));
}

TEST(LocatorContestDistance, RsgbFiftyCountsTheWorkedSquaresOnlyWithTheUk)
{
    // Own station in England, worked station in France: the new square
    // joins three tokens, so the points are four times the distance.
    FakeHost host;
    State s = stateFor(QStringLiteral("RSGB 50 MHz"));
    s.ownEntity = QStringLiteral("G");
    // Each worked square is stored as a token between @ and ^. The new square has to be added
    // before the tokens are counted, or the factor would be 3 instead of 4.
    s.workedMults = QStringLiteral("@JN18^@JN19^@JO10^");
    host.row[25] = QStringLiteral("F");
    host.row[10] = QStringLiteral("JN27");
    calcBearing1(host, s, 52.5, 0.1);
    EXPECT_EQ(s.workedMults, QLatin1String("@JN18^@JN19^@JO10^@JN27^"));
    EXPECT_EQ(host.row[8], QLatin1String("448"));  // 112.03 km x 4, rounded

    // A UK station worked counts twice its distance; a distance of 0 counts 1.
    FakeHost uk;
    State s2 = stateFor(QStringLiteral("RSGB 50 MHz"));
    uk.row[25] = QStringLiteral("GW");
    calcBearing1(uk, s2, 52.5, 0.1);
    EXPECT_EQ(uk.row[8], QLatin1String("224"));
    // The same host is used again, so the 224 from the previous call must be overwritten. The
    // minimum applies to the final points: the result is 1, not 2.
    calcBearing1(uk, s2, 51.5, -0.1);
    EXPECT_EQ(uk.row[8], QLatin1String("1"));

    // Neither station in the UK: the row is left alone.
    FakeHost none;
    State s3 = stateFor(QStringLiteral("RSGB 50 MHz"));
    s3.ownEntity = QStringLiteral("DL");
    none.row[25] = QStringLiteral("F");
    none.row[8] = QStringLiteral("5");
    calcBearing1(none, s3, 52.5, 0.1);
    EXPECT_EQ(none.row[8], QLatin1String("5"));
}

TEST(LocatorContestWake, PositionFromTheBoxTheDistrictOrThePrefix)
{
    struct Row
    {
        const char* call;
        const char* box;
        double lat, lon;  // the position the distance is taken to
    };
    // The rows fix the order of the sources. A locator in the box wins over the call's district,
    // as W1AW shows, and a random position is used only when neither the district nor the prefix
    // table gives one. The W1AW latitude is the Wake reference point of JO02, not the usual one.
    const Row rows[] = {
        {"W2XX", "", 43, -75},
        {"K3AB2C", "", 43, -75},     // "2" is tried before "3"
        {"W1AW", "JO02", 52.0263889, 0.0416667},
        {"ZZ9ZZ", "", 20, 16.5},     // no prefix: 10 + 20r N, 10 + 13r E with r = 0.5
        {"DL1ABC", "", 51, 10},      // the prefix table's position
        {"VE3XYZ", "", 40, -77},     // Canada keeps its district position
    };
    for (const Row& r : rows) {
        FakeHost host;
        host.prefixes[QStringLiteral("DL")] = {51, 10};
        host.row[4] = QString::fromLatin1(r.call);
        host.locatorBoxText = QString::fromLatin1(r.box);
        State s = stateFor(QStringLiteral("Wake contest"));
        s.infoColumn = 12;
        getGrid(host, s, QString(), 0);
        // The own longitude is written as -0.1 because haversineKm takes east as positive.
        const double expected = haversineKm(51.5, -0.1, r.lat, r.lon);
        EXPECT_NEAR(host.row[8].toDouble(), expected, 1.0) << r.call;
        // getGrid also has to take over the info column as the grid column, whichever way the
        // position was found.
        EXPECT_EQ(s.gridColumn, 12) << r.call;
    }
}

TEST(LocatorContestWake, CanadianLongitudeIsKeptBetween72And120West)
{
    // The draws near 0 and 1 must end exactly on the limits, and 0.5 gives a longitude inside
    // them. The latitude stays at 53 N in these three cases.
    for (const auto& [random, lon] : {std::pair{0.0, -72.0}, {0.99, -120.0}, {0.5, -100.0}}) {
        FakeHost host;
        host.nextRandom = random;
        State s = stateFor(QStringLiteral("Wake contest"));
        host.row[4] = QStringLiteral("VEXYZ");  // no district digit: no position yet
        getGrid(host, s, QString(), 0);
        EXPECT_NEAR(host.row[8].toDouble(), haversineKm(51.5, -0.1, 53, lon), 1.0) << random;
    }
}

TEST(LocatorContestBonus, SquareFieldAndLocatorBonuses)
{
    struct Step
    {
        QString square;  // column 10 (11 for the six-character contest)
        QString points;  // column 8 before the step
        int bonusAfter;
    };
    struct Case
    {
        QString contest;
        QList<Step> steps;
    };
    const QString memorial = QString(contestkeys::MemorialContestKey);
    // bonusAfter is the running total in the box, not the gain of the step. In the Sprint JO30 and
    // JO31 add 500 each, and the repeated JO31 adds nothing. In the (NAC) contest JO30 leaves the
    // total at 500, so the squares that earn a bonus depend on the contest. In Baltic SRR KO93
    // adds nothing after KO85, but KP01 opens a new field and brings 200.
    const QList<Case> cases = {
        {"(NAC) 144", {{"JO44", "1", 500}, {"JO30", "1", 500}, {"JO44", "1", 500}}},
        {"50MHz Sprint", {{"JO30", "1", 500}, {"JO31", "1", 1000}, {"JO31", "1", 1000}, {"JO32", "0", 1000}}},
        {memorial, {{"SP06", "1", 300}, {"SP11", "1", 300}}},
        {"Baltic SRR", {{"KO85", "1", 100}, {"KO93", "1", 100}, {"KP01", "1", 200}}},
        {"EME Moon", {{"JO62QM", "1", 10}, {"JO62QN", "1", 20}, {"JO62QN", "1", 20}}},
    };
    for (const Case& c : cases) {
        // Host and State live for the whole case, since a repeated square can only be recognised
        // from what earlier steps left behind.
        FakeHost host;
        State s = stateFor(c.contest);
        s.ownLatitude.clear();  // no distance: only the bonus rules act
        s.ownLocator = QStringLiteral("JO62QM");
        for (const Step& step : c.steps) {
            host.row[8] = step.points;
            // The square goes into both columns so that one table serves contests that read column
            // 10 and those that read column 11.
            host.row[10] = step.square;
            host.row[11] = step.square;
            host.row[7] = QStringLiteral("JO62");
            getGrid(host, s, QString(), 0);
            EXPECT_EQ(host.boxes.value(Host::Box::Bonus).toInt(), step.bonusAfter)
                << c.contest.toStdString() << " " << step.square.toStdString();
        }
    }
}

TEST(LocatorContestBonus, EmptyLocatorEndsTheScoringBeforeAnyBonus)
{
    FakeHost host;
    State s = stateFor(QStringLiteral("50MHz Sprint"));
    host.row[8] = QStringLiteral("1");
    // This contest takes its locator from column 10, so an empty cell there ends the row before a
    // token or any score box is written, even though column 8 already holds a point.
    host.row[10] = QString();
    getGrid(host, s, QString(), 0);
    EXPECT_TRUE(s.workedMults.isEmpty());
    EXPECT_TRUE(host.boxes.isEmpty());
}

TEST(LocatorContestBonus, ShortLocatorIsReportedAndEndsTheRow)
{
    FakeHost host;
    State s = stateFor(QStringLiteral("Makrothen"));
    // Two characters name a field but no square. Unlike an empty locator, this is reported to the
    // host, exactly once.
    host.row[7] = QStringLiteral("JO");
    getGrid(host, s, QString(), 0);
    EXPECT_EQ(host.failures.size(), 1);
    // contains() is used because row[8] would insert an empty cell and hide whether one had been
    // written.
    EXPECT_FALSE(host.row.contains(8));
}

TEST(LocatorContestOther, GridMultiplierAndTotalScore)
{
    struct Case
    {
        QString contest;
        bool noMult;
        QStringList locators;
        QString tokens;
        int mults;
    };
    // A token is the key followed by the locator part that counts: four characters in the VHF
    // contest, the two-letter field in the TOEC one, so JN45 and JN46 share a token there. With
    // noMult the token is still recorded but the multiplier count stays 0.
    const QList<Case> cases = {
        {"VHF Grid Sprint", false, {"JN45", "JN46", "JN45"}, "@20CWJN45^@20CWJN46^", 2},
        {"TOEC WW GRID", false, {"JN45", "JN46"}, "@20CWJN^", 1},
        {"VHF Grid Sprint", true, {"JN45"}, "@20CWJN45^", 0},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.boxes[Host::Box::TotalPoints] = QStringLiteral("10");
        host.boxes[Host::Box::PWM] = QStringLiteral("2");
        host.boxes[Host::Box::Bonus] = QStringLiteral("5");
        State s = stateFor(c.contest);
        s.noMult = c.noMult;
        QString key = QStringLiteral("20CW");
        for (const QString& loc : c.locators) {
            host.row[10] = loc;
            // The last argument is the row's points, which must arrive unchanged in column 8.
            getGrid(host, s, key, 3);
        }
        EXPECT_EQ(host.row[8], QLatin1String("3"));
        EXPECT_EQ(s.workedMults, c.tokens) << c.contest.toStdString();
        EXPECT_EQ(host.boxes.value(Host::Box::TotalMult).toInt(), c.mults) << c.contest.toStdString();
        // (points + extra points) x (multipliers + extra) x power + bonus
        EXPECT_EQ(host.boxes.value(Host::Box::TotalScore), QString::number(10 * c.mults * 2 + 5));
    }
}

}  // namespace locatorcontesttest
