// The band of a logged frequency (through the program's one band table, so
// 60, 30 and 12 m are bands too) and the contact counters: rows, rates,
// take-backs, the rescan and a missed top of the hour.
#include "entry/EntryBand.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryBandTest, BandOfAFrequency)
{
    const struct
    {
        QVariant kHz;
        const char* band;
    } cases[] = {
        {14350, "20"},     {14350.5, ""},       {2000, "160"},    {1799.9, ""},     {29700, "10"},
        {50000, "6"},      {144000, "2"},       {902000, "35"},   {5357, "60"},     {10120, "30"},
        {24940, "12"},     {70000, ""},         {0, ""},          {-14000, ""},     {QStringLiteral("14000.00"), "20"},
        {QStringLiteral(" 7025 "), "40"},       {QVariant(), ""}, {1240000, "23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kHz.toString().toStdString());
        bool notNumber = true;
        EXPECT_EQ(entryband::bandOfFrequency(c.kHz, &notNumber), QLatin1String(c.band));
        EXPECT_FALSE(notNumber);
    }
}

TEST(EntryBandTest, ATextThatIsNoNumberIsReported)
{
    for (const QString& text : {QString(), QStringLiteral("abc"), QStringLiteral("14k")}) {
        bool notNumber = false;
        EXPECT_EQ(entryband::bandOfFrequency(QVariant(text), &notNumber), QString());
        EXPECT_TRUE(notNumber) << text.toStdString();
    }
}

TEST(EntryBandTest, CounterRows)
{
    const struct
    {
        const char* band;
        int row;
    } cases[] = {{"160", 0}, {"80", 1}, {"40", 2}, {"20", 3}, {"15", 4}, {"10", 5},
                 {"17", 5},  {"6", 5},  {"2", 5},  {"", 5},   {"30", 5}, {" 20", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(entryband::counterRow(QLatin1String(c.band)), c.row) << c.band;
}

// Counts are whole, rates per hour rounded to whole contacts; each count
// moves every band's rate to the same moment.
TEST(EntryBandTest, CountsAndRatesOfTheHour)
{
    entryband::CounterBoxes boxes;
    int16_t start = 0;
    entryband::countContact(boxes, start, QStringLiteral("20"), QStringLiteral("10:12:30"), false, false);
    EXPECT_EQ(boxes.hourly[3], QStringLiteral("1/5"));
    EXPECT_EQ(boxes.totals[3], QStringLiteral("1"));
    EXPECT_EQ(boxes.hourTotal, QStringLiteral("1/5"));
    entryband::countContact(boxes, start, QStringLiteral("40"), QStringLiteral("10:15:00"), false, false);
    EXPECT_EQ(boxes.hourly[2], QStringLiteral("1/4"));
    EXPECT_EQ(boxes.hourly[3], QStringLiteral("1/4"));
    EXPECT_EQ(boxes.hourTotal, QStringLiteral("2/8"));
    EXPECT_TRUE(boxes.hourly[4].isEmpty()) << "a band without contacts stays empty";
    // Only "BACK" in capitals takes one back.
    entryband::countContact(boxes, start, QStringLiteral("40"), QStringLiteral("10:30:00"), false, false);
    EXPECT_EQ(boxes.hourly[2], QStringLiteral("2/4"));
    EXPECT_EQ(boxes.hourly[3], QStringLiteral("1/2"));
    entryband::countContact(boxes, start, QStringLiteral("40"), QStringLiteral("10:30:00"), true, false);
    EXPECT_EQ(boxes.hourly[2], QStringLiteral("1/2"));
    EXPECT_EQ(boxes.totals[2], QStringLiteral("1"));
    EXPECT_EQ(boxes.hourTotal, QStringLiteral("2/4"));
}

TEST(EntryBandTest, RatesAreRoundedToWholeContacts)
{
    const struct
    {
        double count, minutes;
        const char* text;
    } cases[] = {{2, 6.5, "2/18"}, {12, 30.5, "12/24"}, {16, 1.8333, "16/524"}, {3, 0, "3/0"}, {0, 10, "0/0"},
                 {1, 120, "1/1"}, {1, 0.4, "1/150"}, {3, -60, "3/0"}, {1, 0.7, "1/86"}, {2.5, 60, "3/3"}};
    for (const auto& c : cases)
        EXPECT_EQ(entryband::countAndRate(c.count, c.minutes), QLatin1String(c.text)) << c.count << " " << c.minutes;
}

TEST(EntryBandTest, ARescanMovesOnlyTheContestTotals)
{
    entryband::CounterBoxes boxes;
    boxes.hourly[5] = QStringLiteral("3/9");
    boxes.totals[5] = QStringLiteral("7");
    int16_t start = 0;
    entryband::countContact(boxes, start, QStringLiteral("17"), QStringLiteral("10:30:00"), false, true);
    EXPECT_EQ(boxes.totals[5], QStringLiteral("8"));
    EXPECT_EQ(boxes.hourly[5], QStringLiteral("3/9"));
    EXPECT_EQ(boxes.hourTotal, QStringLiteral("3/6"));
}

TEST(EntryBandTest, AMissedTopOfTheHourMeasuresFromTheCurrentMinute)
{
    entryband::CounterBoxes boxes;
    boxes.hourly[0] = QStringLiteral("4/8");
    int16_t start = 30;
    entryband::countContact(boxes, start, QStringLiteral("160"), QStringLiteral("11:05:40"), false, false);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(boxes.hourly[0], QStringLiteral("5/0")); // before the new start: no rate
    entryband::countContact(boxes, start, QStringLiteral("160"), QStringLiteral("11:07:00"), false, false);
    EXPECT_EQ(boxes.hourly[0], QStringLiteral("6/360"));
}

TEST(EntryBandTest, ATakeBackNeverGoesBelowZero)
{
    entryband::CounterBoxes boxes;
    int16_t start = 0;
    entryband::countContact(boxes, start, QStringLiteral("80"), QStringLiteral("10:10:00"), true, false);
    EXPECT_EQ(boxes.hourly[1], QStringLiteral("0/0"));
    EXPECT_EQ(boxes.totals[1], QStringLiteral("0"));
}

} // namespace
