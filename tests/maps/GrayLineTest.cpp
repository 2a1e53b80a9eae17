// The gray line: the sun times of the read-out against published solar
// figures, the boundary between day and night against an ephemeris's
// sunrises and sunsets, its trace down every pixel row of the world picture,
// and the window drawing it for the main window's clock or the date and time
// of "UTC Time".
#include "TestSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "maps/MapWindows.h"
#include "maps/world/GrayLineRules.h"
#include "maps/world/MapGeometry.h"
#include "maps/world/MapProjection.h"
#include "platform/Convert.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/ClockWindows.h"
#include "ui/Dialogs.h"

#include <QTest>
#include <algorithm>
#include <QTimeZone>
#include <cmath>

namespace {

using mapgeo::MapView;

// Minutes of the day of an "h:mm" part.
int sunMinute(const QString& part)
{
    const QStringList hm = part.split(u':');
    return hm.value(0).toInt() * 60 + hm.value(1).toInt();
}

TEST(GrayLineRulesTest, SunTimesAt40NorthAgreeWithPublishedSolarFigures)
{
    // Declination (degrees) and equation of time (minutes, apparent minus
    // mean) at noon UTC, as the almanacs publish them; sunrise and sunset at
    // 40 N 0 E follow from them for the sun's upper limb at -0.833 degrees.
    const struct
    {
        int year, month, day;
        double declination, equationOfTime;
    } cases[] = {
        {2024, 3, 20, -0.15, -7.5}, {2024, 6, 21, 23.44, -1.6}, {2024, 9, 22, 0.0, 7.3},
        {2024, 12, 21, -23.44, 1.7}, {2024, 2, 11, -14.1, -14.2}, {2024, 11, 3, -15.0, 16.4},
        {2025, 5, 14, 18.6, 3.6},   {2023, 8, 1, 18.1, -6.4},
    };
    const double rad = M_PI / 180;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(c.year).arg(c.month).arg(c.day).toStdString());
        const double cosH = (std::sin(-0.833 * rad) - std::sin(40 * rad) * std::sin(c.declination * rad)) /
                            (std::cos(40 * rad) * std::cos(c.declination * rad));
        const double halfDayMinutes = std::acos(cosH) / rad * 4;
        const double noon = 12 * 60 - c.equationOfTime;
        // One hour added, as the gray line asks for it.
        const double rise = noon - halfDayMinutes + 60, set = noon + halfDayMinutes + 60;
        const std::optional<QString> got = mapgeo::sunTimes(c.year, c.month, c.day, 0, 40, 0, 1);
        ASSERT_TRUE(got);
        const QStringList parts = got->split(u',');
        ASSERT_EQ(parts.size(), 2);
        // The sun's place is taken once, for the day's noon, and the minutes
        // are cut, not rounded: within three minutes of the almanac.
        EXPECT_NEAR(sunMinute(parts[0]), rise, 3.0);
        EXPECT_NEAR(sunMinute(parts[1]), set, 3.0);
    }
    EXPECT_EQ(mapgeo::sunTimes(2024, 6, 21, 0, 40, 0, 1), QStringLiteral("5:31,20:32"));
}

// Sunrise and sunset (UTC) of an ephemeris for the sun's upper limb at the
// horizon with the usual refraction, at several latitudes and seasons.
struct AlmanacDay
{
    const char* place;
    double lat, lonEast;
    const char* rise; // ISO date and time, UTC
    const char* set;
};
const AlmanacDay kAlmanac[] = {
    {"Boston", 42.36, -71.06, "2026-12-27T12:12:30", "2026-12-27T21:18:19"},
    {"Boston", 42.36, -71.06, "2026-06-21T09:07:33", "2026-06-22T00:24:38"},
    {"Tromso", 69.65, 18.96, "2026-03-20T04:43:54", "2026-03-20T17:01:31"},
    {"Reykjavik", 64.15, -21.94, "2026-12-27T11:22:59", "2026-12-27T15:34:48"},
    {"Quito", -0.18, -78.47, "2026-09-23T11:02:57", "2026-09-23T23:09:25"},
    {"Hobart", -42.88, 147.33, "2026-12-26T18:31:24", "2026-12-27T09:51:29"},
    {"Ushuaia", -54.8, -68.3, "2026-06-21T12:58:53", "2026-06-21T20:11:14"},
    {"Tokyo", 35.68, 139.69, "2026-12-26T21:49:28", "2026-12-27T07:34:45"},
    {"Helsinki", 60.17, 24.94, "2026-06-21T00:54:05", "2026-06-21T19:49:59"},
    {"Cape Town", -33.92, 18.42, "2026-12-27T03:35:09", "2026-12-27T17:59:25"},
};

QDateTime utcAt(const char* iso)
{
    QDateTime t = QDateTime::fromString(QLatin1String(iso), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

double lonDifference(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

TEST(GrayLineRulesTest, TheBoundaryPassesEachPlaceAtItsSunriseAndSunset)
{
    for (const AlmanacDay& d : kAlmanac) {
        SCOPED_TRACE(d.place);
        // The boundary moves 15 degrees of longitude an hour: a degree is
        // four minutes.
        const auto atRise = grayline::terminator(grayline::sunAt(utcAt(d.rise)), d.lat);
        ASSERT_TRUE(atRise);
        EXPECT_LT(lonDifference(atRise->sunriseEast, d.lonEast), 0.75) << d.rise;
        const auto atSet = grayline::terminator(grayline::sunAt(utcAt(d.set)), d.lat);
        ASSERT_TRUE(atSet);
        EXPECT_LT(lonDifference(atSet->sunsetEast, d.lonEast), 0.75) << d.set;
    }
    // The sun over the tropic at the June solstice and over the equator at
    // the March equinox; at noon UTC near Greenwich.
    const grayline::SunPosition june = grayline::sunAt(utcAt("2026-06-21T08:24:00"));
    EXPECT_NEAR(june.declination, 23.44, 0.02);
    const grayline::SunPosition march = grayline::sunAt(utcAt("2026-03-20T14:46:00"));
    EXPECT_NEAR(march.declination, 0, 0.02);
    const grayline::SunPosition noon = grayline::sunAt(utcAt("2026-11-03T12:00:00"));
    EXPECT_NEAR(noon.longitudeEast, -4.1, 0.1); // the sun 16.4 minutes ahead of the clock
    // Midnight sun and polar night have no boundary.
    EXPECT_FALSE(grayline::terminator(june, 75));
    EXPECT_FALSE(grayline::terminator(june, -75));
    EXPECT_TRUE(grayline::terminator(june, 60));
}

TEST(GrayLineRulesTest, TheTraceRunsDownEveryPixelRowOnTheBoundary)
{
    const mapgeo::PictureFrame world = mapgeo::pictureFrame(MapView::WholeWorld);
    for (const char* moment : {"2026-03-20T12:00:00", "2026-12-27T09:17:00", "2026-06-21T12:00:00"}) {
        SCOPED_TRACE(moment);
        const grayline::Drawing d = grayline::draw(utcAt(moment));
        ASSERT_EQ(d.sunrise.size(), static_cast<size_t>(world.height));
        ASSERT_EQ(d.sunset.size(), d.sunrise.size());
        EXPECT_EQ(d.rowTop, world.top);
        int rows = 0;
        for (size_t row = 0; row < d.sunrise.size(); ++row) {
            // The latitude the picture shows at the row's middle, and the
            // boundary there: the trace's point reads back as the boundary's
            // longitude, to a hundredth of a degree.
            const auto g = mapgeo::pointAt(MapView::WholeWorld, {world.left, d.rowMiddle(row)});
            ASSERT_TRUE(g);
            const auto c = grayline::terminator(d.sun, g->lat);
            ASSERT_EQ(c.has_value(), d.sunrise[row].has_value()) << row;
            ASSERT_EQ(c.has_value(), d.sunset[row].has_value()) << row;
            if (!c)
                continue;
            ++rows;
            for (int side = 0; side < 2; ++side) {
                const double x = *(side == 0 ? d.sunrise : d.sunset)[row];
                const auto back = mapgeo::pointAt(MapView::WholeWorld, {x, d.rowMiddle(row)});
                ASSERT_TRUE(back);
                EXPECT_LT(lonDifference(-back->lonWest, side == 0 ? c->sunriseEast : c->sunsetEast), 0.01) << row;
            }
        }
        // Near the equinox day and night meet in every row; around the
        // solstice the rows of the midnight sun and the polar night have
        // none.
        if (QLatin1String(moment).startsWith(QLatin1String("2026-03"))) {
            EXPECT_EQ(rows, world.height);
        }
        if (QLatin1String(moment).startsWith(QLatin1String("2026-06"))) {
            EXPECT_FALSE(d.sunrise.front());
            EXPECT_FALSE(d.sunrise.back());
            EXPECT_TRUE(d.sunrise[d.sunrise.size() / 2]);
        }
    }
    for (const char* bad : {"02/31/2024", "13/01/2024", "", "tomorrow", "06/21"})
        EXPECT_FALSE(grayline::draw(QLatin1String(bad), QStringLiteral("12:00"))) << bad;
    const auto texts = grayline::draw(QStringLiteral("03/20/2026"), QStringLiteral("12:00:59"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->sunrise[70], grayline::draw(utcAt("2026-03-20T12:00:00")).sunrise[70]);
}

class GrayLineWindowTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->GMTdate->setCaption(QStringLiteral("06/21/2024"));
        main->GMT->setCaption(QStringLiteral("12:00:00"));
        map = ui::form<WorldMap>();
        map->Show();
    }
    Kestrion* main = nullptr;
    WorldMap* map = nullptr;
};

// The gray line's pixels in a row of the map as shown: runs of the trace's
// colour, each as its middle (pixels from the window's left) and width.
struct TraceRun
{
    double middle;
    int width;
};
std::vector<TraceRun> traceRuns(const QImage& shown, int y)
{
    const auto gray = [&](int x) {
        const QColor c = shown.pixelColor(x, y);
        return std::abs(c.red() - c.green()) < 14 && std::abs(c.green() - c.blue()) < 14 && c.red() > 60 && c.red() < 150;
    };
    std::vector<TraceRun> runs;
    for (int x = 0; x < shown.width(); ++x) {
        if (!gray(x))
            continue;
        const int from = x;
        while (x + 1 < shown.width() && gray(x + 1))
            ++x;
        runs.push_back({(from + x) / 2.0, x - from + 1});
    }
    return runs;
}

TEST_F(GrayLineWindowTest, TheGrayLineIsDrawnOnTheBoundaryToAPixelForTheMainClock)
{
    // 27 December, 09:29 UTC: where an ephemeris has the sun rising and
    // setting at that moment, in the north, the tropics and the south. The
    // line shown there is a line (a few pixels wide, not a block), within a
    // pixel and a half of the place the map puts the boundary.
    main->GMTdate->setCaption(QStringLiteral("12/27/2026"));
    main->GMT->setCaption(QStringLiteral("09:29:00"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    QTest::mouseClick(map->ShowGray, Qt::LeftButton);
    ASSERT_FALSE(map->GrayLine->isHidden());
    const QImage shown = map->Canvas->grab().toImage();
    if (qEnvironmentVariableIsSet("QVK_SHOT"))
        shown.save(qEnvironmentVariable("QVK_SHOT"));
    const struct
    {
        double lat, riseEast, setEast;
    } moments[] = {{56, -14.37, 90.36}, {17, -45.39, 121.38}, {-50, -84.58, 160.57}};
    for (const auto& m : moments)
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(m.lat).arg(side).toStdString());
            const double x = (mapgeo::place(MapView::WholeWorld, {m.lat, -(side == 0 ? m.riseEast : m.setEast)}).x
                              + mapgeo::DotHalf) / 15;
            const int y = static_cast<int>((mapgeo::place(MapView::WholeWorld, {m.lat, 0}).y + mapgeo::DotHalf) / 15);
            const std::vector<TraceRun> runs = traceRuns(shown, y);
            const auto nearest = std::min_element(runs.begin(), runs.end(), [&](const TraceRun& a, const TraceRun& b) {
                return std::abs(a.middle - x) < std::abs(b.middle - x);
            });
            ASSERT_NE(nearest, runs.end()) << "no gray line in row " << y;
            EXPECT_NEAR(nearest->middle, x, 1.5);
            EXPECT_LE(nearest->width, 6);
        }
    // A clear of the map takes it away.
    map->CLRALL();
    EXPECT_TRUE(map->GrayLine->isHidden());
}

TEST_F(GrayLineWindowTest, SetOpensUtcTimeWhoseMomentTheGrayLineTakes)
{
    main->GMTdate->setCaption(QStringLiteral("12/21/2024"));
    map->Command7->click();
    UTCForm* picker = ui::ifLoaded<UTCForm>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    picker->UTCMonth->setText(QStringLiteral("06"));
    picker->UTCDay->setText(QStringLiteral("21"));
    picker->UTCYear->setText(QStringLiteral("2024"));
    picker->UTCHour->setText(QStringLiteral("12"));
    picker->UTCMin->setText(QStringLiteral("00"));
    picker->Command2->click();
    const grayline::Drawing june = grayline::draw(utcAt("2024-06-21T12:00:00"));
    ASSERT_EQ(map->GrayLine->lines().size(), 2u);
    EXPECT_EQ(map->GrayLine->lines()[0], june.sunrise);
    EXPECT_EQ(map->GrayLine->lines()[1], june.sunset);
    const mapui::MapTrace::Line juneLine = map->GrayLine->lines()[0];

    // A date that does not exist: said (and spoken), the line left as it
    // was.
    SpeechOn = true;
    picker->UTCDay->setText(QStringLiteral("31"));
    picker->UTCMonth->setText(QStringLiteral("02"));
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        picker->Command2->click();
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Date")});
    }
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Invalid Date"));
    SpeechOn = false;
    EXPECT_EQ(map->GrayLine->lines()[0], juneLine);

    // Closed: the main window's clock again (December: other places).
    picker->Command1->click();
    EXPECT_FALSE(ui::isLoaded<UTCForm>());
    map->ShowGray1();
    EXPECT_NE(map->GrayLine->lines()[0], juneLine);

    // The map's unload takes the picker with it.
    map->Command7_Click();
    ASSERT_TRUE(ui::isLoaded<UTCForm>());
    ui::unload<WorldMap>();
    EXPECT_FALSE(ui::isLoaded<UTCForm>());
}

TEST_F(GrayLineWindowTest, TheReadOutTakesItsSunDateFromUtcTimeWhileShown)
{
    // At 40 N 74 W on 21 June the sun rises long before it does on 21 December.
    OwnLatitude = QStringLiteral("40");
    OwnLongitudeWest = QStringLiteral("74");
    const auto sunriseAt = [&](const char* month, const char* day) {
        map->Command7_Click();
        UTCForm* picker = ui::form<UTCForm>();
        picker->UTCYear->setText(QStringLiteral("2024"));
        picker->UTCMonth->setText(QLatin1String(month));
        picker->UTCDay->setText(QLatin1String(day));
        map->FindLL(0, 0, 3200, 1450, 2);
        return map->Sunrise->Caption();
    };
    const QString june = sunriseAt("06", "21");
    const QString december = sunriseAt("12", "21");
    EXPECT_NE(june, december);
}

TEST_F(GrayLineWindowTest, TheReadOutGivesSunTimesInTheStationsOwnZone)
{
    map->Command7_Click();
    UTCForm* picker = ui::form<UTCForm>();
    picker->UTCYear->setText(QStringLiteral("2026"));
    picker->UTCMonth->setText(QStringLiteral("12"));
    picker->UTCDay->setText(QStringLiteral("27"));
    // Boston's sunrise and sunset that day: 12:12 and 21:18 UTC.
    const mapgeo::Twips boston = mapgeo::place(MapView::WholeWorld, {42.36, 71.06});
    const mapgeo::PictureFrame world = mapgeo::pictureFrame(MapView::WholeWorld);
    const auto minutes = [](const QString& t) { return t.section(u':', 0, 0).toInt() * 60 + t.section(u':', 1).toInt(); };
    const struct
    {
        int gmt;
        int rise, set;
    } zones[] = {{0, 12 * 60 + 12, 21 * 60 + 18}, {5, 7 * 60 + 12, 16 * 60 + 18}};
    for (const auto& z : zones) {
        GMT = static_cast<int16_t>(z.gmt);
        map->FindLL(0, 0, boston.x + mapgeo::DotHalf - world.left, boston.y + mapgeo::DotHalf - world.top, 2);
        const QStringList times = map->Sunrise->Caption().split(u',');
        ASSERT_EQ(times.size(), 2) << z.gmt;
        EXPECT_LE(std::abs(minutes(times[0]) - z.rise), 3) << qPrintable(map->Sunrise->Caption());
        EXPECT_LE(std::abs(minutes(times[1]) - z.set), 3) << qPrintable(map->Sunrise->Caption());
    }
}

TEST_F(GrayLineWindowTest, SpeechAndToolTipsOfTheButtons)
{
    SpeechOn = true;
    map->ShowGray_MouseDown(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Show Gray Line"));
    map->Command7_MouseDown(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Set"));
    SpeechOn = false;
    DisplayPrompts = kTrue;
    map->Command7_MouseMove();
    EXPECT_EQ(map->Command7->toolTip(), QStringLiteral("Set the date and time of the gray line display"));
}

} // namespace
