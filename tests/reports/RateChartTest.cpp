// The QSO rate chart's rules: the counting pass (hours, days, pages, filters,
// times that name no hour) and the placement of scale, bars and hour labels,
// for the three-day chart and the two-day one.
#include "reports/RateChart.h"

#include <QDate>
#include <map>
#include <gtest/gtest.h>

namespace {

using namespace ratechart;

// A record on day d (1 = 2024-03-01) at the time, on the band.
Record rec(int day, const char* time, const char* band = "20", const char* mode = "CW", const char* op = "K1ABC")
{
    return {QDate(2024, 3, day), QString::fromLatin1(time), QString::fromLatin1(band), QString::fromLatin1(mode),
            QString::fromLatin1(op)};
}

Counts count(const std::vector<Record>& records, const Filters& filters = {}, const Span& span = ThreeDays)
{
    Counter c(span, filters);
    for (const Record& r : records)
        c.add(r);
    return c.counts();
}

// The slots that hold contacts, with their totals.
std::map<int, int> filled(const Counts& counts, const Span& span = ThreeDays)
{
    std::map<int, int> out;
    for (int slot = 0; slot <= span.lastSlot; ++slot)
        if (counts.total(slot) > 0)
            out[slot] = counts.total(slot);
    return out;
}

Counts withPeak(int peak, int slot = 5)
{
    Counts c;
    for (auto& s : c.bySeries)
        s.assign(74, 0);
    c.bySeries[S20][size_t(slot)] = peak;
    c.peak = peak;
    return c;
}

TEST(RateChartLayoutTest, ScaleAndPeakLineByPeak)
{
    struct Line
    {
        int index;
        double y;
        const char* caption;
    };
    const struct
    {
        int peak;
        std::vector<Line> lines;
    } cases[] = {
        {0, {{2, 840, " 0"}}},                     // nothing counted: the peak line alone
        {7, {{2, 840, " 7"}, {0, 3119, " 0"}}},    // the zero line and the peak line
        {15, {{0, 3119, " 0"}, {1, 1599, " 10"}}}, // no peak line from 11 up
        {100, {{0, 3119, " 0"}, {1, 2891, " 10"}, {2, 2663, " 20"}, {3, 2435, " 30"}, {4, 2207, " 40"},
               {5, 1979, " 50"}, {6, 1751, " 60"}, {7, 1523, " 70"}, {8, 1295, " 80"}, {9, 1067, " 90"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peak);
        const Drawing d = layout(withPeak(c.peak), ThreeDays);
        ASSERT_EQ(d.scaleLines.size(), c.lines.size());
        ASSERT_EQ(d.scaleLabels.size(), c.lines.size());
        for (size_t k = 0; k < c.lines.size(); ++k) {
            EXPECT_EQ(d.scaleLines[k].index, c.lines[k].index);
            EXPECT_EQ(d.scaleLines[k].ends, (Segment{1080, c.lines[k].y, 1200, c.lines[k].y}));
            EXPECT_EQ(d.scaleLabels[k].index, c.lines[k].index);
            EXPECT_EQ(d.scaleLabels[k].box.left, 700);
            EXPECT_EQ(d.scaleLabels[k].box.top, c.lines[k].y - 100 + (c.lines[k].y == 840 ? 20 : 0));
            EXPECT_EQ(d.scaleLabels[k].box.width, 395);
            EXPECT_EQ(d.scaleLabels[k].caption, QLatin1String(c.lines[k].caption));
        }
        // Ticks and hour labels whatever the counts.
        EXPECT_EQ(d.ticks.size(), 72u);
        EXPECT_EQ(d.hourLabels.size(), 72u);
        EXPECT_EQ(d.bars[S20].size(), c.peak > 0 ? 1u : 0u);
    }
}

TEST(RateChartLayoutTest, BarsStandOnTheZeroLineInTheScalesUnit)
{
    // Slot 3: 10 m 4, 20 m 6, other 5 = the peak 15; slot 9: 10 contacts on 40 m.
    Counts c = withPeak(0);
    c.bySeries[S10][3] = 4;
    c.bySeries[S20][3] = 6;
    c.bySeries[SOther][3] = 5;
    c.bySeries[S40][9] = 10;
    c.peak = 15;
    const Drawing d = layout(c, ThreeDays);
    const double unit = 2280.0 / 15;
    ASSERT_EQ(d.bars[S10].size(), 1u);
    EXPECT_EQ(d.bars[S10][0].box, (Box{130 * 3 + 1250, 3119 - 4 * unit, 100, 4 * unit}));
    EXPECT_EQ(d.bars[S20][0].box, (Box{130 * 3 + 1250, 3119 - 10 * unit, 100, 6 * unit}));
    // The slot that reaches the peak ends at the top of the scale.
    EXPECT_DOUBLE_EQ(d.bars[SOther][0].box.top, 839);
    // Ten contacts end exactly at the scale line " 10".
    EXPECT_DOUBLE_EQ(d.bars[S40][0].box.top, d.scaleLines[1].ends.y1);
    EXPECT_EQ(d.scaleLabels[1].caption, QLatin1String(" 10"));
    EXPECT_TRUE(d.bars[S15].empty());
}

TEST(RateChartLayoutTest, HourLabelRows)
{
    const Drawing d = layout(withPeak(0), ThreeDays);
    QStringList first, second;
    for (const PlacedBox& l : d.hourLabels)
        if (l.index < 24)
            first << l.caption;
    for (const PlacedBox& l : d.hourUnits)
        if (l.index < 24)
            second << l.caption;
    EXPECT_EQ(first.join(QLatin1Char(',')), QLatin1String(" 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,"
                                                          " 2, 2, 2, 2"));
    EXPECT_EQ(second.join(QLatin1Char(',')), QLatin1String(" 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3"));
    // The units row lies under the hours 10 to 23 of each day.
    std::vector<int> unitSlots;
    for (const PlacedBox& l : d.hourUnits)
        unitSlots.push_back(l.index);
    ASSERT_EQ(unitSlots.size(), 42u);
    EXPECT_EQ(unitSlots.front(), 10);
    EXPECT_EQ(unitSlots[14], 34);
    EXPECT_EQ(unitSlots.back(), 71);
    EXPECT_EQ(d.hourLabels[35].box, (Box{130 * 35 + 1220, 3280, 250, 355}));
    EXPECT_EQ(d.hourLabels[35].caption, QLatin1String(" 1")); // hour 11 of the second day
    EXPECT_EQ(d.hourUnits[14].box, (Box{130 * 34 + 1220, 3450, 450, 355}));
    EXPECT_EQ(d.ticks[71].ends, (Segment{130 * 71 + 1290, 3120, 130 * 71 + 1290, 3240}));
}

TEST(RateChartCountTest, DaysFillTheThirdsByStartDay)
{
    // Five days, one contact at 01 each day; day 4 has two.
    const std::vector<Record> log = {rec(1, "0100"), rec(2, "0100"), rec(3, "0100"),
                                     rec(4, "0100"), rec(4, "0130"), rec(5, "0100")};
    const struct
    {
        const char* startDay;
        std::map<int, int> hours;
        const char* startDate;
        const char* endDate; // "" when the pass sets none
    } cases[] = {
        // All days: the fourth goes again into the second third, the fifth into the third.
        {"0", {{1, 1}, {25, 3}, {49, 2}}, "03/01/2024", "03/05/2024"},
        {"", {{1, 1}, {25, 3}, {49, 2}}, "03/01/2024", "03/05/2024"},
        {"x", {{1, 1}, {25, 3}, {49, 2}}, "03/01/2024", "03/05/2024"},
        // Days 2, 3 and 4.
        {"2", {{1, 1}, {25, 1}, {49, 2}}, "03/02/2024", "03/04/2024"},
        {"1", {{1, 1}, {25, 1}, {49, 1}}, "03/01/2024", "03/03/2024"},
        // Beyond the log: nothing counted, the first date shown.
        {"9", {}, "03/01/2024", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startDay);
        Filters f;
        f.startDay = QLatin1String(c.startDay);
        const Counts counts = count(log, f);
        EXPECT_EQ(filled(counts), c.hours);
        EXPECT_EQ(counts.startDate.value_or(QString()), QLatin1String(c.startDate));
        EXPECT_EQ(counts.endDate.value_or(QString()), QLatin1String(c.endDate));
    }
}

TEST(RateChartCountTest, TimesAndBands)
{
    const struct
    {
        const char* name;
        std::vector<Record> records;
        std::map<int, int> hours;
        double peak;
    } cases[] = {
        {"2400 on the third day is slot 72", {rec(1, "0100"), rec(2, "0100"), rec(3, "2400"), rec(3, "2400")},
         {{1, 1}, {25, 1}, {72, 2}}, 2},
        {"930 is hour 93, not counted", {rec(1, "930"), rec(1, "0100")}, {{1, 1}}, 1},
        {"a one-character time is skipped", {rec(1, "0300"), rec(1, "5")}, {{3, 1}}, 1},
        // A time that does not start with two digits names no hour: it is
        // not counted in the hour of the record before it.
        {"no hour in the time", {rec(1, "0300"), rec(1, ":5"), rec(1, "ab12"), rec(1, "1x")}, {{3, 1}}, 1},
        {"a time without a value", {rec(1, "0300"), {QDate(2024, 3, 1), QVariant(), "20", "CW", "K1ABC"}},
         {{3, 1}}, 1},
        {"blanks around the time", {rec(1, " 0930 ")}, {{9, 1}}, 1},
        {"other bands", {rec(1, "0100", "6"), rec(1, "0100", "12"), rec(1, "0100", " 23 ")}, {{1, 3}}, 3},
        {"no series", {rec(1, "0100", "1.2"), rec(1, "0100", "")}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Counts counts = count(c.records);
        EXPECT_EQ(filled(counts), c.hours);
        EXPECT_EQ(counts.peak, c.peak);
    }
    const Counts others = count({rec(1, "0100", "6"), rec(1, "0100", "160")});
    EXPECT_EQ(others.bySeries[SOther][1], 1);
    EXPECT_EQ(others.bySeries[S160][1], 1);
    // Slot 72 is counted but never drawn.
    const Drawing d = layout(count(cases[0].records), ThreeDays);
    for (const auto& bars : d.bars)
        for (const PlacedBox& b : bars)
            EXPECT_LT(b.index, 72);
}

TEST(RateChartCountTest, OperatorAndModeFilters)
{
    const std::vector<Record> log = {
        rec(1, "0100", "20", "CW", "K1ABC"),  rec(1, "0200", "20", "CW ", " K1ABC "), rec(1, "0300", "20", "cw", "k1abc"),
        rec(1, "0400", "20", "PH", "W2XYZ"),  {QDate(2024, 3, 1), "0500", "20", QVariant(), QVariant()},
    };
    const struct
    {
        const char* name;
        Filters filters;
        std::map<int, int> hours;
    } cases[] = {
        {"none", {}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        // Typed in lower case, compared upper-cased: a lower-case operator is never counted.
        {"operator", {"0", false, false, "k1abc "}, {{1, 1}, {2, 1}}},
        {"cw only", {"0", true, false, ""}, {{1, 1}, {2, 1}}},
        {"non cw", {"0", false, true, ""}, {{3, 1}, {4, 1}, {5, 1}}},
        {"both", {"0", true, true, ""}, {}},
        // A record without an operator is no operator's.
        {"operator W2XYZ", {"0", false, false, "W2XYZ"}, {{4, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filled(count(log, c.filters)), c.hours);
    }
}

TEST(RateChartCountTest, DaysAreCountedOverTheFilteredRecords)
{
    // W2XYZ logged nothing on day 2: his day 3 is the chart's second day.
    const std::vector<Record> log = {rec(1, "0100", "20", "CW", "W2XYZ"), rec(2, "0100", "20", "CW", "K1ABC"),
                                     rec(3, "0100", "20", "CW", "W2XYZ")};
    Filters f;
    f.op = QStringLiteral("W2XYZ");
    EXPECT_EQ(filled(count(log, f)), (std::map<int, int>{{1, 1}, {25, 1}}));
    // Records before the first dated one are passed over.
    const Counts undated = count({{QVariant(), "0100", "20", "CW", "K1ABC"}, rec(2, "0200")});
    EXPECT_EQ(filled(undated), (std::map<int, int>{{2, 1}}));
    EXPECT_EQ(undated.startDate.value_or(QString()), QLatin1String("03/02/2024"));
}

TEST(RateChartCountTest, TheTwoDayChart)
{
    const std::vector<Record> log = {rec(1, "0100"), rec(2, "0200"), rec(2, "0230"), rec(3, "0300"), rec(4, "2400")};
    const struct
    {
        const char* startDay;
        std::map<int, int> hours;
        const char* startDate;
        const char* endDate;
    } cases[] = {
        // The first date on the first half, every later date on the second.
        {"0", {{1, 1}, {26, 2}, {27, 1}, {48, 1}}, "03/01/2024", "03/04/2024"},
        {"1", {{1, 1}, {26, 2}}, "03/01/2024", "03/02/2024"},
        {"2", {{2, 2}, {27, 1}}, "03/02/2024", "03/03/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startDay);
        Filters f;
        f.startDay = QLatin1String(c.startDay);
        const Counts counts = count(log, f, TwoDays);
        EXPECT_EQ(filled(counts, TwoDays), c.hours);
        EXPECT_EQ(counts.startDate.value_or(QString()), QLatin1String(c.startDate));
        EXPECT_EQ(counts.endDate.value_or(QString()), QLatin1String(c.endDate));
    }
    // 48 slots drawn, units under the hours 10 to 23 of the two days.
    const Drawing d = layout(withPeak(3), TwoDays);
    EXPECT_EQ(d.ticks.size(), 48u);
    EXPECT_EQ(d.hourLabels.size(), 48u);
    EXPECT_EQ(d.hourUnits.size(), 28u);
    EXPECT_EQ(d.hourLabels[47].caption, QLatin1String(" 2"));
    EXPECT_EQ(d.hourUnits.back().index, 47);
}

} // namespace

namespace {

// The chart as a reader walks it: one line per hour that holds contacts, by
// day and hour, its total and each band's share; the hours the chart does
// not draw are not read either.
TEST(RateChartTextTest, EachHourWithContactsIsOneLineByBand)
{
    const struct
    {
        const char* name;
        std::vector<Record> records;
        Span span;
        QStringList lines;
    } cases[] = {
        {"none", {}, ThreeDays, {"No contacts"}},
        {"one contact", {rec(1, "1305")}, ThreeDays, {"Day 1, 13 UTC: 1 contact: 20 m 1"}},
        {"bands in stacking order",
         {rec(1, "0100", "40"), rec(1, "0110", "20"), rec(1, "0120", "40"), rec(1, "0130", "6")},
         ThreeDays,
         {"Day 1, 01 UTC: 4 contacts: 20 m 1, 40 m 2, other bands 1"}},
        {"days and hours in order",
         {rec(1, "2300", "10"), rec(2, "0000", "15"), rec(3, "1200", "160")},
         ThreeDays,
         {"Day 1, 23 UTC: 1 contact: 10 m 1", "Day 2, 00 UTC: 1 contact: 15 m 1",
          "Day 3, 12 UTC: 1 contact: 160 m 1"}},
        {"the hour past the chart is not read", {rec(1, "0100"), rec(2, "0100"), rec(3, "2400")}, ThreeDays,
         {"Day 1, 01 UTC: 1 contact: 20 m 1", "Day 2, 01 UTC: 1 contact: 20 m 1"}},
        {"the two-day chart", {rec(1, "0800", "80"), rec(2, "0900", "80")}, TwoDays,
         {"Day 1, 08 UTC: 1 contact: 80 m 1", "Day 2, 09 UTC: 1 contact: 80 m 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rateLines(count(c.records, {}, c.span), c.span), c.lines);
    }
}

} // namespace
