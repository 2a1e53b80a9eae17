// The gray line: the sun times it is placed by against published solar
// figures, the column stepping with its wrap, the month bend and the
// season, the bars of a known moment, and the window drawing them for the
// main window's clock or the date and time of "UTC Time".
#include "TestSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "maps/MapWindows.h"
#include "maps/world/GrayLineRules.h"
#include "maps/world/MapGeometry.h"
#include "platform/Convert.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/ClockWindows.h"
#include "ui/Dialogs.h"

#include <cmath>

namespace {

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

TEST(GrayLineRulesTest, ColumnsStepSevenTwipsAMinuteAndWrap)
{
    const double step = 7.114583;
    const struct
    {
        int sun, chosen;
        double x;
    } cases[] = {
        {331, 720, 5250 - 389 * step},          // the known morning: 389 steps left
        {331, 331, 5250 - step},                // at the sun's minute: one step left all the same
        {1232, 720, 5250 + 512 * step},          // sunset ahead: steps right
        {0, 1439, 5250 - 1439 * step + 10245},   // a day to the left wraps once
        {1439, 0, 5250 + 1439 * step - 10245},   // and to the right
    };
    for (const auto& c : cases)
        EXPECT_NEAR(grayline::columnStart(c.sun, c.chosen), c.x, 1e-6) << c.sun << " " << c.chosen;
}

TEST(GrayLineRulesTest, MonthBendAndSeason)
{
    const struct
    {
        int month, day, offset;
        double tilt;
    } bends[] = {{1, 31, 0, 6},        {2, 28, 0, 1},         {3, 20, 0, 0},     {3, 30, -100, -1},
                 {4, 31, -100, -3},    {6, 21, -100, -6},     {8, 31, -100, -3}, {9, 22, -100, 0},
                 {9, 29, 0, -1},       {10, 31, 0, 6},        {11, 30, 0, 9},    {12, 1, 0, 9}};
    for (const auto& b : bends) {
        const grayline::MonthBend got = grayline::monthBend(b.month, b.day);
        EXPECT_EQ(got.offset, b.offset) << b.month << "/" << b.day;
        EXPECT_NEAR(got.tilt, b.tilt, 1e-9) << b.month << "/" << b.day;
    }
    // Compared as text with the two-digit year: the 20th of March itself
    // sorts before "03/20/24" and is still winter.
    for (const char* d : {"03/21/2024", "06/21/2024", "09/22/2024"})
        EXPECT_TRUE(grayline::summer(QLatin1String(d))) << d;
    for (const char* d : {"03/20/2024", "09/23/2024", "12/21/2024", "01/01/2025"})
        EXPECT_FALSE(grayline::summer(QLatin1String(d))) << d;
    const std::array<double, 51> w = grayline::barWidths();
    EXPECT_EQ(w[0], 600);
    EXPECT_EQ(w[12], 360);
    EXPECT_EQ(w[13], 360);
    EXPECT_EQ(w[22], 540);
    EXPECT_EQ(w[23], 580);
    EXPECT_EQ(w[32], 400);
    EXPECT_EQ(w[33], 320);
    EXPECT_EQ(w[50], 660);
}

TEST(GrayLineRulesTest, TheBarsOfAJuneNoon)
{
    const std::optional<grayline::Drawing> d = grayline::draw(QStringLiteral("06/21/2024"), QStringLiteral("12:00:00"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->sunTimes, QStringLiteral("5:31,20:32"));
    EXPECT_NEAR(d->bars[1].left, 1688.43, 0.01);
    EXPECT_EQ(d->bars[1].top, 1100);
    EXPECT_NEAR(d->bars[22].left, 3840.43, 0.01);
    EXPECT_EQ(d->bars[22].top, 5300);
    EXPECT_NEAR(d->bars[23].left, 8986.67, 0.01);
    EXPECT_EQ(d->bars[23].top, 1100);
    for (int i = 1; i <= 44; ++i)
        EXPECT_TRUE(d->bars[static_cast<size_t>(i)].visible) << i;

    // Near the map's edge the outline hides the upper rows.
    const std::optional<grayline::Drawing> edge =
        grayline::draw(QStringLiteral("12/21/2024"), QStringLiteral("07:50"));
    ASSERT_TRUE(edge);
    int hidden = 0;
    for (int i = 1; i <= 44; ++i)
        hidden += !edge->bars[static_cast<size_t>(i)].visible;
    EXPECT_GT(hidden, 0);

    for (const char* bad : {"02/31/2024", "13/01/2024", "", "tomorrow", "06/21"})
        EXPECT_FALSE(grayline::draw(QLatin1String(bad), QStringLiteral("12:00"))) << bad;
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

TEST_F(GrayLineWindowTest, GrayLinePlacesTheBarsForTheMainClock)
{
    map->ShowGray->click();
    EXPECT_NEAR(mapui::left(map->GrayLine[1]), 1688.43, 0.01);
    EXPECT_EQ(mapui::top(map->GrayLine[1]), 1100);
    EXPECT_NEAR(mapui::left(map->GrayLine[23]), 8986.67, 0.01);
    EXPECT_EQ(mapui::width(map->GrayLine[0]), 600);
    EXPECT_EQ(mapui::width(map->GrayLine[50]), 660);
    for (size_t i = 1; i <= 44; ++i)
        EXPECT_FALSE(map->GrayLine[i]->isHidden()) << i;
    for (size_t i : {0u, 45u, 50u})
        EXPECT_TRUE(map->GrayLine[i]->isHidden()) << i;
    // A clear of the map takes them away.
    map->CLRALL();
    for (size_t i = 1; i <= 44; ++i)
        EXPECT_TRUE(map->GrayLine[i]->isHidden()) << i;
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
    EXPECT_NEAR(mapui::left(map->GrayLine[1]), 1688.43, 0.01);

    // A date that does not exist: said (and spoken), new widths, old places.
    SpeechOn = true;
    picker->UTCDay->setText(QStringLiteral("31"));
    picker->UTCMonth->setText(QStringLiteral("02"));
    mapui::setWidth(map->GrayLine[1], 10);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        picker->Command2->click();
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Date")});
    }
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Invalid Date"));
    SpeechOn = false;
    EXPECT_EQ(mapui::width(map->GrayLine[1]), 580);
    EXPECT_NEAR(mapui::left(map->GrayLine[1]), 1688.43, 0.01);

    // Closed: the main window's clock again (December: other places).
    picker->Command1->click();
    EXPECT_FALSE(ui::isLoaded<UTCForm>());
    map->ShowGray1();
    EXPECT_GT(std::fabs(mapui::left(map->GrayLine[1]) - 1688.43), 1);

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
