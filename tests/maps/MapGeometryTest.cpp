// The world map's geometry: the locator conversion, bearings and distances
// (against hamlib's rotctl too), sunrise and sunset, the position read-out
// and the marker placement on the world and each continent view, and the
// pictures against the placement that puts markers on them.
#include "TestSupport.h"
#include "platform/Convert.h"
#include "maps/MapTestSupport.h"

#include "core/startup/StationSettings.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "maps/world/MapArt.h"
#include "maps/world/MapGeometry.h"
#include "platform/Convert.h"

#include <QProcess>
#include <QStandardPaths>
#include <cmath>

namespace {

using mapgeo::MapView;

// Checks the geometry at two levels: the mapgeo functions directly, and the WorldMap form through
// captions, dots and labels. SetUp builds the form after the base fixture is ready, and tests then
// steer it through globals such as OwnLatitude and MarkerIndex. PutIt takes its slot from
// MarkerIndex and raises it, so a test sets the index first and reads that slot back afterwards.
// Signs need care: the placing and bearing calls count longitude positive to the west, while
// gridPosition, SunTimes and longitudeText count it positive to the east. Positions on the form
// are in twips, 15 to a pixel.
class MapGeometryTest : public qvktest::ProgramFolderTest
{
protected:
    // The load places the own station, which counts as a marker.
    WorldMap* map()
    {
        // Asked for once and then kept, so all steps of a test work on the same form and its
        // markers add up.
        if (!map_)
            map_ = ui::form<WorldMap>();
        return map_;
    }
    void SetUp() override
    {
        // The base goes first because loading the form already places the own station and should
        // find the fixture's surroundings set up.
        qvktest::ProgramFolderTest::SetUp();
        map();
    }
    // The own position is held as text. Longitude is positive to the west, so 80 W is "80" and 140
    // E would be "-140".
    void ownPosition(const char* lat, const char* lonWest)
    {
        OwnLatitude = QLatin1String(lat);
        OwnLongitudeWest = QLatin1String(lonWest);
    }
    // A plain pointer that the fixture does not delete.
    WorldMap* map_ = nullptr;
};

// ---- Locators ----

TEST_F(MapGeometryTest, LocatorsLandOnTheSouthWestCornerOfTheirExtendedSquare)
{
    // FN31 worked through: F is 5 and the first digit 3, so -180 + 5 * 20 + 3 * 2 = -74; N is 13
    // and the second digit 1, so -90 + 13 * 10 + 1 = 41. A further 1/24 degree east and 1/48 north
    // give -73.9583333 and 41.0208333.
    const struct
    {
        const char* locator;
        double lat, lonEast;
    } cases[] = {
        {"FN31", 41.0208333, -73.9583333},
        {"fn31", 41.0208333, -73.9583333}, // small letters count as capitals
        {"JO65", 55.0208333, 12.0416667},
        {"AA00", -89.9791667, -179.9583333},
        {"RR99", 89.0208333, 178.0416667},
    };
    for (const auto& c : cases) {
        const auto p = mapgeo::gridPosition(QLatin1String(c.locator));
        ASSERT_TRUE(p) << c.locator;
        // The table is rounded to seven decimals, hence a tolerance instead of equality.
        EXPECT_NEAR(p->lat, c.lat, 1e-6) << c.locator;
        EXPECT_NEAR(p->lonEast, c.lonEast, 1e-6) << c.locator;
    }
    // A six-character locator written the usual way is its capital form.
    const auto usual = mapgeo::gridPosition(QStringLiteral("FN31pr"));
    const auto capital = mapgeo::gridPosition(QStringLiteral("FN31PR"));
    // Both results are dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(usual && capital);
    EXPECT_EQ(usual->lat, capital->lat);
    EXPECT_EQ(usual->lonEast, capital->lonEast);
    EXPECT_NEAR(capital->lat, 41.7770833, 1e-6);
    EXPECT_NEAR(capital->lonEast, -72.6125, 1e-6);
    // A field of two letters without its digits is too short and gives no position.
    EXPECT_FALSE(mapgeo::gridPosition(QStringLiteral("FN")));
}

// The second argument of GetGrid decides: the text "NOGRID" only fills GridLat and GridLon, while
// a marker index also places a labelled dot in that slot and raises MarkerIndex.
TEST_F(MapGeometryTest, GetGridMarksTheSquareUnlessAskedOnlyToCompute)
{
    map()->Show();
    MarkerIndex = 3;
    // Text already in the slot shows later that the locator is put in front of it and does not
    // replace it.
    MarkerHoverText[3] = QStringLiteral("worked on 20");
    map()->GetGrid(QStringLiteral("FN31"), QStringLiteral("NOGRID"));
    EXPECT_NEAR(GridLat, 41.0208333, 1e-6);
    EXPECT_NEAR(GridLon, -73.9583333, 1e-6);
    EXPECT_EQ(MarkerIndex, 3);
    EXPECT_TRUE(maptest::shownDots(map()).empty());
    map()->GetGrid(QStringLiteral("fn31"), MarkerIndex);
    EXPECT_EQ(MarkerIndex, 4);
    EXPECT_EQ(maptest::shownDots(map()), std::vector<int>{3});
    EXPECT_EQ(map()->Label1[3]->Caption(), QStringLiteral("fn31"));
    // GridLon came out as -73.96, east positive; the placement wants west positive, so the sign is
    // turned here.
    EXPECT_EQ(mapui::left(map()->Dot[3]), maptest::worldLeft(41.0208333, 73.9583333));
    EXPECT_EQ(mapui::top(map()->Dot[3]), maptest::worldTop(41.0208333));
    EXPECT_EQ(MarkerHoverText[3], QStringLiteral("fn31 worked on 20"));
}

// ---- Bearing and distance ----

TEST_F(MapGeometryTest, BearingAndDistanceFromTheOwnStation)
{
    // Ten degrees of latitude are 10 * 60 nautical miles, and times 1.1515 that is 690.9, shown as
    // "691 mi". Due north reads 360.00, not 0.
    const struct
    {
        const char* ownLat;
        const char* ownLon;
        double lat, lon;
        const char* distance; // nullptr: left as it was
        const char* bearing;
    } cases[] = {
        {"40", "80", 50, 80, "691 mi", "360.00"},   // due north
        {"40", "80", 40, 80, "0 mi", nullptr},      // the own point has no heading
        {"0", "80", 50, 80, nullptr, nullptr},      // an own latitude of 0 is no position
        {"40", "0", 50, 80, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ownPosition(c.ownLat, c.ownLon);
        // Both captions get a known text before each call, so one that CalcBearing leaves alone
        // can be told from one it wrote.
        map()->Dst->setCaption(QStringLiteral("kept"));
        map()->Br->setCaption(QStringLiteral("kept"));
        map()->CalcBearing(c.lat, c.lon);
        EXPECT_EQ(map()->Dst->Caption(), c.distance ? QLatin1String(c.distance) : QLatin1String("kept")) << c.ownLat;
        EXPECT_EQ(map()->Br->Caption(), c.bearing ? QLatin1String(c.bearing) : QLatin1String("kept")) << c.ownLat;
    }
    // 80 W to 140 E: the short way runs west, so the heading is above 180.
    ownPosition("40", "80");
    // From 80 W to 140 E is 140 degrees going west but 220 going east.
    map()->CalcBearing(35, -140);
    EXPECT_GT(conv::Val(map()->Br->Caption()), 180);
    // Los Angeles to New York: 2144 nautical miles at an initial course of
    // 65.89 degrees (Aviation Formulary).
    ownPosition("33.95", "118.4");
    map()->CalcBearing(40 + 38.0 / 60, 73 + 47.0 / 60);
    // The caption is in statute miles, and 1.1515 of them make a nautical mile. Rounding to whole
    // miles costs under half a nautical mile, well inside the 1.5 allowed.
    EXPECT_NEAR(conv::Val(map()->Dst->Caption()) / 1.1515, 2144, 1.5);
    EXPECT_NEAR(conv::Val(map()->Br->Caption()), 65.89, 0.01);
}

// hamlib's rotator tools compute the same great circles and locator centres.
TEST_F(MapGeometryTest, GreatCirclesAndLocatorsAgreeWithHamlib)
{
    const QString rotctl = QStandardPaths::findExecutable(QStringLiteral("rotctl"));
    // The skip leaves the test at once, so on a machine without rotctl neither the circles nor the
    // locators are compared.
    if (rotctl.isEmpty())
        GTEST_SKIP() << "rotctl (libhamlib-utils) is not installed";
    // Starts a new rotctl for each question, with hamlib's model 1, the dummy rotator, so no
    // hardware is needed. The answer comes back as its non-empty output lines.
    const auto ask = [&](const QStringList& command) {
        QProcess p;
        p.start(rotctl, QStringList{QStringLiteral("-m"), QStringLiteral("1")} + command);
        // An ASSERT cannot stand in a lambda that returns a value. After a timeout the run goes
        // on, and the callers' check for two lines stops it.
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromLatin1(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    };
    const struct
    {
        double lat1, lonWest1, lat2, lonWest2;
    } pairs[] = {{33.95, 118.4, 40.6333, 73.7833}, {51.5, 0.1, -33.9, -18.4}, {35.7, -139.7, 64.8, 147.7},
                 {-34.6, 58.4, 55.75, -37.6}, {21.3, 157.8, -41.3, -174.8}};
    for (const auto& c : pairs) {
        ownPosition("1", "1");
        OwnLatitude = QString::number(c.lat1);
        OwnLongitudeWest = QString::number(c.lonWest1);
        map()->CalcBearing(c.lat2, c.lonWest2);
        // rotctl takes longitude before latitude and counts east as positive, so the order is
        // swapped and the longitudes are negated.
        const QStringList answer = ask({QStringLiteral("B"), QString::number(-c.lonWest1), QString::number(c.lat1),
                                        QString::number(-c.lonWest2), QString::number(c.lat2)});
        ASSERT_EQ(answer.size(), 2) << c.lat1;
        // Dividing by 60 nautical miles a degree and 1.1515 turns the miles into degrees of arc;
        // 111.2 km a degree then makes them comparable with hamlib's kilometres.
        const double arc = conv::Val(map()->Dst->Caption()) / (60 * 1.1515);
        // The allowance is 0.2 per cent plus 1 km, for rounded captions and slightly different
        // earth sizes.
        EXPECT_NEAR(arc * 111.2, answer[0].toDouble(), 0.002 * answer[0].toDouble() + 1) << c.lat1;
        // Headings meet at north: 359.5 against 0.2 differs by 359.3, and the smaller of that and
        // 360 - 359.3 is the true 0.7.
        double difference = std::fmod(std::abs(conv::Val(map()->Br->Caption()) - answer[1].toDouble()), 360);
        EXPECT_LE(std::min(difference, 360 - difference), 1.0) << c.lat1;
    }
    // A locator lands half its extended square south-west of the centre
    // hamlib gives the locator with "AA55" appended.
    for (const char* square : {"FN31", "JO65", "QF22", "GG66", "AA00"}) {
        // The answer has longitude first, then latitude, both east and north positive like
        // gridPosition.
        const QStringList centre = ask({QStringLiteral("l"), QLatin1String(square) + QStringLiteral("AA55")});
        ASSERT_EQ(centre.size(), 2) << square;
        const auto p = mapgeo::gridPosition(QLatin1String(square));
        ASSERT_TRUE(p);
        // An extended square is 1/120 degree wide and 1/240 high. Number 5 has its centre 5.5/120
        // east of the square's edge; less 1/240 that is 5/120 = 0.0416667, the offset gridPosition
        // adds.
        EXPECT_NEAR(p->lonEast, centre[0].toDouble() - 1.0 / 240, 1e-5) << square;
        EXPECT_NEAR(p->lat, centre[1].toDouble() - 1.0 / 480, 1e-5) << square;
    }
}

// ---- Sunrise and sunset ----

TEST_F(MapGeometryTest, SunTimesOfThePublishedRows)
{
    // Longitude is positive to the east here. Hours are rounded down and minutes kept positive, so
    // "-1:31" means 29 minutes before midnight. Zone and dst are added as hours: 4:31 becomes 5:31
    // with dst 1, and zone 10 takes 14:31 past midnight to 0:31.
    const struct
    {
        int y, m, d;
        double lon, lat, tzz, dst;
        const char* result;
    } cases[] = {
        {2024, 6, 21, 0, 51.5, 0, 0, "3:42,20:20"},
        {2024, 6, 21, -75, 40, -5, 0, "4:31,19:32"},
        {2024, 6, 21, -75, 40, -5, 1, "5:31,20:32"},
        {2024, 6, 21, 0, 70, 0, 0, "No sunrise,No sunset"},   // midnight sun
        {2024, 12, 21, 0, 70, 0, 0, "No sunrise,No sunset"},  // polar night
        {2024, 6, 21, 75, 40, 0, 0, "-1:31,14:32"},          // sunrise the day before
        {2024, 6, 21, -150, 40, 0, 0, "14:31,5:32"},          // a set past 24 hours
        {2024, 6, 21, -150, 40, 10, 0, "0:31,15:32"},
        {2024, 6, 21, -150, 40, 9.5, 0, "0:31,15:32"},        // the zone taken to the even hour
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldMap::SunTimes(c.y, c.m, c.d, c.lon, c.lat, c.tzz, c.dst), QLatin1String(c.result))
            << c.y << "-" << c.m << " " << c.lat << " " << c.lon;
    // A year that is no number gives an empty text, not an error; sunCaption below has a case for
    // that.
    EXPECT_TRUE(WorldMap::SunTimes(QStringLiteral("x"), 6, 21, 0, 51.5, 0, 0).isEmpty());
    // Whole turns come back as 360, not 0, so the range of rev has its closed end at the top.
    EXPECT_EQ(mapgeo::rev(720), 360);
    EXPECT_EQ(mapgeo::rev(-30), 330);
    // The first value is 3 pi, so the angle is 3 pi / 2 where std::atan2 would give -pi / 2. Code
    // that uses this function cannot expect the standard range.
    EXPECT_EQ(mapgeo::atan2(-1, 0), 9.42477796076937 / 2);
    EXPECT_GT(mapgeo::atan2(1, -1), 3.14159265358979 / 2); // the range runs to 3 pi / 2
}

TEST_F(MapGeometryTest, SunTimesAgreeWithAnAlmanac)
{
    // London, 21 June 2024: sunrise 03:43, sunset 20:21 UTC.
    const QStringList times = WorldMap::SunTimes(2024, 6, 21, -0.1278, 51.5074, 0, 0).split(u',');
    ASSERT_EQ(times.size(), 2);
    // Counting minutes from midnight lets times on either side of a full hour be compared: 3:59
    // and 4:01 are 2 apart.
    const auto minutes = [](const QString& t) { return t.section(u':', 0, 0).toInt() * 60 + t.section(u':', 1).toInt(); };
    EXPECT_LE(std::abs(minutes(times[0]) - (3 * 60 + 43)), 2);
    EXPECT_LE(std::abs(minutes(times[1]) - (20 * 60 + 21)), 2);
}

TEST_F(MapGeometryTest, SunCaptionsOfTheReadOut)
{
    // The caption pads hours to two digits and adds 24 to a negative hour, so -1:31 turns into
    // 23:31. Words pass unchanged, and an empty input still yields the separating comma.
    const struct
    {
        const char* times;
        const char* caption;
    } cases[] = {{"5:07,20:20", "05:07,20:20"},
                 {"-1:31,14:32", "23:31,14:32"},
                 {"14:31,5:32", "14:31,05:32"},
                 {"No sunrise,No sunset", "No sunrise,No sunset"},
                 {"", ","}};
    for (const auto& c : cases)
        EXPECT_EQ(mapgeo::sunCaption(QLatin1String(c.times)), QLatin1String(c.caption)) << c.times;
}

// ---- Read-out ----

TEST_F(MapGeometryTest, EveryViewReadsBackThePointItPlaces)
{
    // Antarctica is left out because its points must be reduced before placing; it has its own
    // check below.
    const MapView views[] = {MapView::WholeWorld, MapView::Europe,       MapView::Africa,
                             MapView::Asia,       MapView::MiddleEast,   MapView::Pacific,
                             MapView::SouthAmerica, MapView::Caribbean, MapView::PacificIslands};
    // Both sides of each band of the world's longitude scale, and both
    // hemispheres.
    const mapgeo::Geo points[] = {{35.68, -139.69}, {-42.88, -147.33}, {25.1, 80.9}, {64.15, 21.94},
                                  {59.9, -30.3},    {-34.6, 58.4},     {0.2, -0.2},  {-69.9, -10}};
    for (MapView view : views)
        for (const mapgeo::Geo& g : points) {
            // place() gives the dot's top left corner, while pointAt() reads the point itself, so
            // DotHalf is added both ways to reach the dot's middle.
            const mapgeo::Twips c = mapgeo::place(view, g);
            const auto back = mapgeo::pointAt(view, {c.x + mapgeo::DotHalf, c.y + mapgeo::DotHalf});
            ASSERT_TRUE(back) << int(view);
            // So tight a tolerance holds because place() keeps fractions of a twip; positions read
            // from a dot on the form are rounded and need a wider one.
            EXPECT_NEAR(back->lat, g.lat, 1e-9) << int(view) << " " << g.lat;
            EXPECT_NEAR(back->lonWest, g.lonWest, 1e-9) << int(view) << " " << g.lat;
        }
    // Antarctica undoes its reduction; its squeezed picture shows one turn
    // of the earth only.
    const mapgeo::Geo pole{-77.85, -166.67};
    // place() does not reduce the point by itself, but pointAt() for this view does undo the
    // reduction, so the caller has to apply it first.
    const mapgeo::Twips c = mapgeo::place(MapView::Antarctica, mapgeo::antarcticReduction(pole));
    const auto back = mapgeo::pointAt(MapView::Antarctica, {c.x + mapgeo::DotHalf, c.y + mapgeo::DotHalf});
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->lat, pole.lat, 1e-9);
    EXPECT_NEAR(back->lonWest, pole.lonWest, 1e-9);
    EXPECT_FALSE(mapgeo::pointAt(MapView::Antarctica, {0, 3000}));
    // Longitudes come back within 180 either way; a pole or beyond is no
    // point of the earth.
    const mapgeo::Twips far = mapgeo::place(MapView::Pacific, {0, -200});
    const auto wrapped = mapgeo::pointAt(MapView::Pacific, {far.x + mapgeo::DotHalf, far.y + mapgeo::DotHalf});
    ASSERT_TRUE(wrapped);
    // 200 east is written -200, and one turn added gives 160 west.
    EXPECT_NEAR(wrapped->lonWest, 160, 1e-9);
    EXPECT_FALSE(mapgeo::pointAt(MapView::WholeWorld, {5000, -1000}));
}

TEST_F(MapGeometryTest, ReadOutTextsOfLatitudeAndLongitude)
{
    // One value goes through both functions. The hemisphere letter follows the rounded figure, so
    // -0.04 reads "0.0 N" and not "0.0 S". Only longitude is wrapped: 200 becomes 160.0 W, and
    // both ends of the scale read 180.0 E.
    const struct
    {
        double value;
        const char* latitude;
        const char* longitude;
    } cases[] = {{35.68, "35.7 N", "35.7 E"},  {-42.88, "42.9 S", "42.9 W"}, {0, "0.0 N", "0.0 E"},
                 {-0.04, "0.0 N", "0.0 E"},    {200, "200.0 N", "160.0 W"},   {-180, "180.0 S", "180.0 E"},
                 {179.96, "180.0 N", "180.0 E"}};
    for (const auto& c : cases) {
        EXPECT_EQ(mapgeo::latitudeText(c.value), QLatin1String(c.latitude)) << c.value;
        EXPECT_EQ(mapgeo::longitudeText(c.value), QLatin1String(c.longitude)) << c.value;
    }
}

TEST_F(MapGeometryTest, ReadOutShowsDistanceBearingAndSunTimes)
{
    ownPosition("41", "74");
    map()->FindLL(0, 0, 5000, 1500, 2);
    EXPECT_FALSE(map()->Dst->Caption().isEmpty());
    EXPECT_NE(map()->Dst->Caption(), QStringLiteral("Label5"));
    EXPECT_NE(map()->Br->Caption(), QStringLiteral("Label4"));
    EXPECT_TRUE(map()->Sunrise->Caption().contains(u','));
    // A lone comma is what sunCaption makes of empty times, so this demands that times were really
    // computed.
    EXPECT_NE(map()->Sunrise->Caption(), QStringLiteral(","));
}

// ---- Placement ----

struct Placed
{
    int left, top;
};
// The casts drop any fraction; the comparisons below are in whole twips.
Placed dotOf(WorldMap* m, int slot) { return {int(mapui::left(m->Dot[size_t(slot)])), int(mapui::top(m->Dot[size_t(slot)]))}; }

TEST_F(MapGeometryTest, WholeWorldPlacement)
{
    // Longitude 0 lies at 5555. 185 west is first taken as 175 east, and 5555 + 175 * 30.1 =
    // 10822.5 goes to the even 10822.
    const struct
    {
        double lat, lon;
        int left, top;
    } cases[] = {
        {40, 74, 3328, 1675}, {0, 5, 5394, 3075},        // halves go to the even twip
        {90, 0, 5555, 240},   {-90, 0, 5555, 5865},      // limited to the picture
        {0, 180, 10973, 3075}, {0, -180, 10973, 3075}, // the date line where the picture shows it
        {0, 185, 10822, 3075},
        {-40, -150, 9770, 4415}, {65, 150, 2540, 800},
    };
    int slot = 0;
    for (const auto& c : cases) {
        MarkerIndex = static_cast<int16_t>(slot);
        map()->PutIt(QStringLiteral("ABC"), c.lat, c.lon);
        EXPECT_EQ(MarkerIndex, slot + 1);
        EXPECT_EQ(dotOf(map(), slot).left, c.left) << c.lat << " " << c.lon;
        EXPECT_EQ(dotOf(map(), slot).top, c.top) << c.lat << " " << c.lon;
        EXPECT_EQ(mapui::left(map()->Label1[size_t(slot)]), c.left + 200);
        // Labels get 125 twips a letter: 375 for these three, 750 for the six letters in the
        // continent test.
        EXPECT_EQ(mapui::width(map()->Label1[size_t(slot)]), 375);
        EXPECT_EQ(map()->Label1[size_t(slot)]->ForeColor(), QColor(Qt::white));
        ++slot;
    }
    // A longitude past 180 comes back to the caller as its eastern twin.
    QVariant lat = 0, lon = 190;
    MarkerIndex = 20;
    // lat and lon are variables because PutIt writes back into them; a caller who needs the
    // position as given must keep a copy.
    map()->PutIt(QStringLiteral("X"), lat, lon);
    EXPECT_EQ(lon.toDouble(), -170);
    EXPECT_EQ(dotOf(map(), 20).left, 5555 + 170 * 30.1);
    // "ME" moves the own station's marker; "me" is a marker like any other.
    MarkerIndex = 30;
    map()->PutIt(QStringLiteral("ME"), 40, 74);
    // Its smaller dot has its middle where a marker's would be.
    EXPECT_EQ(mapui::left(map()->Shape12) + 60, 3328 + mapgeo::DotHalf);
    EXPECT_EQ(mapui::top(map()->Shape12) + 60, 1675 + mapgeo::DotHalf);
    // The own station uses up a number although its dot in the array stays hidden.
    EXPECT_EQ(MarkerIndex, 31);
    EXPECT_TRUE(map()->Dot[30]->isHidden());
    map()->PutIt(QStringLiteral("me"), 10, 10);
    EXPECT_FALSE(map()->Dot[31]->isHidden());
    // An empty coordinate places nothing; a slot past the dots nothing but
    // the count.
    map()->PutIt(QStringLiteral("X"), QString(), 10);
    map()->PutIt(QStringLiteral("X"), 10, QVariant());
    EXPECT_EQ(MarkerIndex, 32);
    MarkerIndex = 246;
    map()->PutIt(QStringLiteral("X"), 10, 10);
    // MarkerIndex can therefore run past the end of the dots, so it has to be checked before it is
    // used as an index.
    EXPECT_EQ(MarkerIndex, 247);
}

TEST_F(MapGeometryTest, LabelsAtOnePlaceShowOnceUnlessTheDotIsRed)
{
    MarkerIndex = 0;
    map()->PutIt(QStringLiteral("ONE"), 10, 10);
    map()->PutIt(QStringLiteral("TWO"), 10, 10);
    EXPECT_FALSE(map()->Label1[0]->isHidden());
    EXPECT_TRUE(map()->Label1[1]->isHidden()); // moved and captioned, yet hidden
    EXPECT_EQ(map()->Label1[1]->Caption(), QStringLiteral("TWO"));
    EXPECT_FALSE(map()->Dot[1]->isHidden());
    // The colour has to be set before the call, since PutIt decides about the labels while
    // placing.
    map()->Dot[2]->setFillColor(QColor(255, 0, 0));
    map()->PutIt(QStringLiteral("RED"), 10, 10);
    EXPECT_TRUE(map()->Label1[0]->isHidden());
    EXPECT_FALSE(map()->Label1[2]->isHidden());
    // The red marker must also be on top: its label above the earlier dot, and its dot above the
    // earlier label.
    EXPECT_GT(mapui::stackIndex(map()->Label1[2]), mapui::stackIndex(map()->Dot[1]));
    EXPECT_GT(mapui::stackIndex(map()->Dot[2]), mapui::stackIndex(map()->Label1[1]));
}

TEST_F(MapGeometryTest, ContinentPlacement)
{
    // These routines are called directly, whatever view is shown, and take their slot as an
    // argument. Coordinates may be text: 45.5 lies half of 135 twips above 45, and 4425 - 67.5 =
    // 4357.5 goes to the even 4358. The last two columns are what the routine leaves in the
    // caller's variables.
    const struct
    {
        maptest::Placement routine;
        QVariant lat, lon;
        int left, top;
        double latAfter, lonAfter;
    } cases[] = {
        {maptest::placeBy<&WorldMap::PutItEU>, 50, -10, 6971, 3750, 50, -10},
        {maptest::placeBy<&WorldMap::PutItEU>, 60, -30, 8133, 2400, 60, -30},
        {maptest::placeBy<&WorldMap::PutItEU>, 45, 20, 4428, 4425, 45, 20},
        {maptest::placeBy<&WorldMap::PutItEU>, QStringLiteral("45.5"), 20, 4428, 4358, 45.5, 20},
        {maptest::placeBy<&WorldMap::PutItP>, 0, -165, 7296, 2100, 0, -165},
        {maptest::placeBy<&WorldMap::PutItP>, 0, 200, 7036, 2100, 0, -160},
        {maptest::placeBy<&WorldMap::PutItAS>, 35, -139, 10515, 2620, 35, -139},
        {maptest::placeBy<&WorldMap::PutItAN>, -88, 123, 6429, 3500, -75, 10},
        {maptest::placeBy<&WorldMap::PutItC>, 18, 66, 7561, 2670, 18, 66},
        {maptest::placeBy<&WorldMap::PutItSA>, -34, 58, 6568, 3746, -34, 58},
        // Asia's points south of the equator go on south of it.
        {maptest::placeBy<&WorldMap::PutItAS>, -5, -110, 8801, 5340, -5, -110},
    };
    int16_t slot = 0;
    for (const auto& c : cases) {
        // Fresh copies for each case, because the routines change what they are given.
        QVariant lat = c.lat, lon = c.lon;
        c.routine(map(), QStringLiteral("ABCDEF"), lat, lon, slot);
        EXPECT_EQ(dotOf(map(), slot).left, c.left) << slot;
        EXPECT_EQ(dotOf(map(), slot).top, c.top) << slot;
        EXPECT_EQ(mapui::left(map()->Label1[size_t(slot)]), c.left + 200) << slot;
        EXPECT_EQ(mapui::width(map()->Label1[size_t(slot)]), 750);
        EXPECT_EQ(map()->Label1[size_t(slot)]->ForeColor(), QColor(Qt::black));
        // Read through the text form, since the variant may hold either a number or a string.
        EXPECT_EQ(conv::Val(lat.toString()), c.latAfter) << slot;
        EXPECT_EQ(conv::Val(lon.toString()), c.lonAfter) << slot;
        ++slot;
    }
    // An empty text makes an empty label of no width; an empty latitude
    // places nothing.
    QVariant lat = 50, lon = -10;
    map()->PutItEU(QString(), lat, lon, slot);
    EXPECT_EQ(mapui::width(map()->Label1[size_t(slot)]), 0);
    QVariant none = QString();
    // Hidden beforehand in a slot no case above has used, so a dot that shows afterwards could
    // only come from this call.
    map()->Dot[20]->hide();
    slot = 20;
    map()->PutItEU(QStringLiteral("X"), none, lon, slot);
    EXPECT_TRUE(map()->Dot[20]->isHidden());
}

TEST_F(MapGeometryTest, PlacementPicksTheViewShownAndItsRange)
{
    map()->Label13_Click(); // Europe
    MarkerIndex = 0;
    map()->PutIt(QStringLiteral("IN"), 50, -10);
    EXPECT_EQ(MarkerIndex, 1);
    // The same left edge as PutItEU gives for 50, -10 in the test above: PutIt hands over to the
    // routine of the view on show.
    EXPECT_EQ(dotOf(map(), 0).left, 6971);
    map()->PutIt(QStringLiteral("OUT"), 10, -10); // south of the view
    // A point outside the view's range leaves the count alone, so the next marker reuses the slot.
    EXPECT_EQ(MarkerIndex, 1);
    EXPECT_TRUE(map()->Dot[1]->isHidden());
    // The views across the date line take a point west of it a turn
    // further east, where their pictures show it: the Pacific Islands view
    // (to 190 east) and the Pacific view (to 250 east, Tahiti in it).
    map()->Label23_Click();
    QVariant lat = 20, lon = 170;
    map()->PutIt(QStringLiteral("A"), lat, lon);
    // 170 - 360 = -190, just on the view's eastern limit, which still counts as inside.
    EXPECT_EQ(lon.toDouble(), -190);
    EXPECT_EQ(MarkerIndex, 2);
    // place() is not rounded but the dot is, so they may differ by half a twip.
    EXPECT_NEAR(dotOf(map(), 1).left, mapgeo::place(MapView::PacificIslands, {20, -190}).x, 0.5);
    lon = 160;
    map()->PutIt(QStringLiteral("B"), lat, lon);
    EXPECT_EQ(lon.toDouble(), 160); // a turn east would be beyond the view
    EXPECT_EQ(MarkerIndex, 2);
    map()->Label17_Click();
    QVariant tahitiLat = -17.53, tahitiLon = 149.57;
    map()->PutIt(QStringLiteral("FO"), tahitiLat, tahitiLon);
    // The result is -210.43, short of the Pacific view's limit of 250 east.
    EXPECT_NEAR(tahitiLon.toDouble(), 149.57 - 360, 1e-9);
    EXPECT_EQ(MarkerIndex, 3);
    const auto readBack = mapgeo::pointAt(
        MapView::Pacific, {dotOf(map(), 2).left + mapgeo::DotHalf, dotOf(map(), 2).top + mapgeo::DotHalf});
    ASSERT_TRUE(readBack);
    // pointAt brings the longitude back within 180, so the original 149.57 returns. The tolerance
    // covers the dot's rounding to whole twips.
    EXPECT_NEAR(readBack->lonWest, 149.57, 0.05);
    EXPECT_NEAR(readBack->lat, -17.53, 0.05);
    // Antarctica reduces its points before placing them.
    map()->Label22_Click();
    lat = -60;
    lon = 80;
    map()->PutIt(QStringLiteral("C"), lat, lon);
    // The reduced values replace the caller's coordinates, so lat and lon no longer name the real
    // place after this call.
    EXPECT_EQ(lat.toDouble(), -61);
    EXPECT_EQ(lon.toDouble(), 60);
    EXPECT_EQ(dotOf(map(), 3).left, 4074);
    // The dot follows the reduced latitude; the same scale gives 3500 for 75 south in the
    // continent test.
    EXPECT_EQ(dotOf(map(), 3).top, -7000 + 61 * 140);
}

// ---- The pictures ----

// The pixel under the middle of a dot placed at the point, on a picture.
QRgb underDot(const WorldMap* m, const mapui::MapPicture* picture, int slot)
{
    // Takes the dot's middle relative to the picture's corner, then divides by 15 twips a pixel.
    // This holds only while the picture is drawn unscaled.
    const double x = (mapui::left(m->Dot[size_t(slot)]) + mapgeo::DotHalf - mapui::left(picture)) / 15;
    const double y = (mapui::top(m->Dot[size_t(slot)]) + mapgeo::DotHalf - mapui::top(picture)) / 15;
    return picture->Picture().pixel(int(x), int(y));
}

TEST_F(MapGeometryTest, MarkersLandOnTheirCountriesAndSeaPointsOnTheSea)
{
    // views holds the clicks that open the continent views to check in addition to the world,
    // which is tested for each place. An empty list means the world only.
    struct Place
    {
        const char* name;
        double lat, lonWest;
        bool land;
        std::vector<maptest::Action> views;
    };
    const Place places[] = {
        {"Madrid", 40.42, 3.70, true, {maptest::act<&WorldMap::Label13_Click>}},
        {"Denver", 39.74, 104.99, true, {}},
        {"Moscow", 55.76, -37.62, true, {maptest::act<&WorldMap::Label13_Click>, maptest::act<&WorldMap::Label15_Click>}},
        {"Brasilia", -15.79, 47.88, true, {maptest::act<&WorldMap::Label18_Click>}},
        {"Kinshasa", -4.32, -15.31, true, {maptest::act<&WorldMap::Label14_Click>}},
        {"Alice Springs", -23.70, -133.88, true, {maptest::act<&WorldMap::Label17_Click>}},
        {"Riyadh", 24.71, -46.68, true, {maptest::act<&WorldMap::Label16_Click>, maptest::act<&WorldMap::Label14_Click>}},
        {"San Juan", 18.2, 66.5, true, {maptest::act<&WorldMap::Label20_Click>}},
        {"mid Atlantic", 30, 40, false, {}},
        {"Bay of Biscay", 45.5, 4.5, false, {maptest::act<&WorldMap::Label13_Click>}},
        {"Gulf of Guinea", 0, -3, false, {maptest::act<&WorldMap::Label14_Click>}},
        {"Tasman Sea", -38, -160, false, {maptest::act<&WorldMap::Label17_Click>}},
        {"Caribbean Sea", 15, 75, false, {maptest::act<&WorldMap::Label20_Click>}},
    };
    for (const Place& p : places) {
        // The continent view opened last for the previous place is still on show, and PutIt would
        // place on that.
        if (map()->ContinentView())
            map()->Command2_Click(); // back to the whole world
        MarkerIndex = 0;
        map()->PutIt(QLatin1String(p.name), p.lat, p.lonWest);
        // If the point were refused, slot 0 would keep its old position and the wrong pixel would
        // be judged.
        ASSERT_EQ(MarkerIndex, 1) << p.name;
        const QRgb world = underDot(map(), map()->Image1, 0);
        EXPECT_EQ(mapart::isLand(world), p.land) << p.name << " on the world";
        // Checked apart from isLand so that a colour counting as both or as neither is caught as
        // well.
        EXPECT_EQ(mapart::isSea(world), !p.land) << p.name << " on the world";
        for (auto view : p.views) {
            view(map());
            MarkerIndex = 0;
            // The coordinates are const here, so PutIt changes only temporaries and each view
            // starts from the real position.
            map()->PutIt(QLatin1String(p.name), p.lat, p.lonWest);
            ASSERT_EQ(MarkerIndex, 1) << p.name;
            mapui::MapPicture* shown = nullptr;
            // The click shows one of these pictures; the loop finds it by visibility, so the table
            // need not name it.
            for (mapui::MapPicture* pic : {map()->Image2, map()->Image3, map()->Image4, map()->Image5, map()->Image6,
                                           map()->Image7, map()->Image8})
                if (!pic->isHidden())
                    shown = pic;
            // Without a visible picture the pointer is null, and underDot would dereference it.
            ASSERT_TRUE(shown);
            EXPECT_EQ(mapart::isLand(underDot(map(), shown, 0)), p.land) << p.name << " on " << qPrintable(shown->objectName());
        }
    }
}

} // namespace
