// The band of a logged frequency (through the program's one band table, so
// 60, 30 and 12 m are bands too) and the contact counters: rows, rates,
// take-backs, the rescan and a missed top of the hour.
#include "entry/EntryBand.h"

#include <gtest/gtest.h>
#include <vector>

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

// Contacts counted in one run leave the boxes as the same contacts counted
// one at a time, whatever the boxes held before: counts that are no whole
// number, texts that are no number, a negative count, a count too large
// for plain digits, take-backs, a rescan and a missed top of the hour.
TEST(EntryBandTest, ARunOfContactsCountsAsOneAtATime)
{
    struct Counted
    {
        const char* band;
        bool back, rescanning;
    };
    const std::vector<Counted> run = {{"20", false, false}, {"40", false, false}, {"20", true, false},
                                      {"17", false, false}, {"160", false, true}, {"15", false, false},
                                      {"80", true, false},  {"80", true, false},  {"10", false, false},
                                      {"20", false, false}, {"", false, false},   {"40", false, true}};
    const struct
    {
        std::array<const char*, 6> hourly, totals;
        const char* utc;
        int16_t start;
    } cases[] = {
        {{"", "", "", "", "", ""}, {"", "", "", "", "", ""}, "10:12:30", 0},
        {{"3.5/7", "abc", "", " 7/1", "-2/4", ""}, {"2.5", "x", " 4", "", "-3", "9"}, "10:45:10", 12},
        {{"1E+16/3", "", "4/8", "", "", "2/2"}, {"1E+16", "", "", "", "", ""}, "11:05:40", 30},
        {{"", "", "", "", "", ""}, {"", "", "", "", "", ""}, "11:00:00", 0},
        {{"5/10", "", "", "", "", ""}, {"", "", "", "", "", ""}, "bad", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc);
        entryband::CounterBoxes start;
        for (size_t i = 0; i < 6; ++i) {
            start.hourly[i] = QString::fromLatin1(c.hourly[i]);
            start.totals[i] = QString::fromLatin1(c.totals[i]);
        }
        start.hourTotal = QStringLiteral("kept");
        const QString utc = QString::fromLatin1(c.utc);
        for (size_t length = 0; length <= run.size(); ++length) {
            SCOPED_TRACE(length);
            entryband::CounterBoxes single = start;
            int16_t singleStart = c.start;
            for (size_t k = 0; k < length; ++k)
                entryband::countContact(single, singleStart, QString::fromLatin1(run[k].band), utc, run[k].back,
                                        run[k].rescanning);
            entryband::CounterBoxes together = start;
            int16_t togetherStart = c.start;
            entryband::ContactCounter counter(together, utc);
            for (size_t k = 0; k < length; ++k)
                counter.count(togetherStart, QString::fromLatin1(run[k].band), run[k].back, run[k].rescanning);
            counter.writeTo(together);
            EXPECT_EQ(together.hourly, single.hourly);
            EXPECT_EQ(together.totals, single.totals);
            EXPECT_EQ(together.hourTotal, single.hourTotal);
            EXPECT_EQ(togetherStart, singleStart);
        }
    }
}

// A count on boxes whose texts are no plain whole numbers: the count reads
// the number a text starts with and writes whole numbers back.
TEST(EntryBandTest, BoxesThatAreNoPlainCountsAreReadByTheirLeadingNumber)
{
    entryband::CounterBoxes boxes;
    boxes.hourly = {QStringLiteral("3.5/7"), QStringLiteral("abc"), QString(), QStringLiteral(" 7/1"),
                    QStringLiteral("-2/4"), QString()};
    boxes.totals[3] = QStringLiteral("2.5");
    int16_t start = 0;
    entryband::countContact(boxes, start, QStringLiteral("20"), QStringLiteral("10:30:00"), false, false);
    EXPECT_EQ(boxes.hourly[0], QStringLiteral("4/7"));
    EXPECT_EQ(boxes.hourly[1], QStringLiteral("0/0"));
    EXPECT_TRUE(boxes.hourly[2].isEmpty());
    EXPECT_EQ(boxes.hourly[3], QStringLiteral("8/16"));
    EXPECT_EQ(boxes.hourly[4], QStringLiteral("-2/-4"));
    EXPECT_EQ(boxes.totals[3], QStringLiteral("4"));
    EXPECT_EQ(boxes.hourTotal, QStringLiteral("10/20"));
}

} // namespace
