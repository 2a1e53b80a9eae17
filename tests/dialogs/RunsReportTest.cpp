// The runs walk on small logs: where runs end, what they count from, the
// rates shown (the last run's whole number), duplicates, operators without
// names, the totals, and an empty log.
#include "dialogs/RunsReport.h"

#include <gtest/gtest.h>

namespace {

using runs::Record;

// Stands between the runs and the totals, and is written even when the log is empty or no operator
// has a name.
const QString kHeading = QStringLiteral(" \r\nTOTAL Active Hours\r\n\r\n");

// The defaults make an ordinary contact, so a case spells out just what it is about. Zero points
// make a duplicate.
Record rec(const char* time, const char* op, const char* date = "03/02/2024", double pts = 1,
           const char* freq = "14025")
{
    return {QString::fromLatin1(date), QString::fromLatin1(time), QString::fromLatin1(freq), QString::fromLatin1(op),
            pts};
}

struct RunsCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<Record> log;
    bool includeDupes;
    QString expected;
};

class RunsWalk : public ::testing::TestWithParam<RunsCase>
{
};

// Runs one log through the report and compares the whole text, so spacing, commas and line ends
// count as well as the figures.
TEST_P(RunsWalk, ReportsRunsAndTotals)
{
    const RunsCase& c = GetParam();
    QStringList lines;
    const QString text = runs::report(c.log, c.includeDupes, [&](const QString& l) { lines << l; });
    // The lines handed to the callback bring their own line ends, so joined without a separator
    // they must be the start of the text. The totals are not handed on.
    EXPECT_EQ(text, c.expected);
    // Each run line was handed on as soon as it was known.
    EXPECT_TRUE(text.startsWith(lines.join(QString())));
}

// An hour's first run is normally rated from minute zero: 14:01 to 14:05 counts 5 minutes, so one
// contact gives 12. A run cut off by the hour, and the last run, are rated to the hour's end:
// 11:15 to 12:00 is 45 minutes. An operator's total rate is the mean of the run rates, cut to one
// decimal: 6, 12 and 4.0 give 7.3. The hours are cut likewise and raised by .1: B's 5 and 40
// minutes make .75, shown as .8. Operators come in order of first appearance.
INSTANTIATE_TEST_SUITE_P(
    Logs, RunsWalk,
    ::testing::Values(
        RunsCase{"EmptyLog", {}, true, kHeading},
        RunsCase{"HourChangeCountsFromMinuteZero",
                 {rec("14:05:10", "A"), rec("14:20:00", "A"), rec("14:40:30", "A"), rec("15:02:00", "A")},
                 true,
                 QStringLiteral("03/02/2024, 14:05,14:40,14025 KHZ,3,Q's,3,/Hr,A\r\n"
                                "03/02/2024, 15:02,15:02,14025 KHZ,1,Q's,1,/Hr,A\r\n") +
                     kHeading + QStringLiteral("A 4 Q's 2/Hr 2.1 Hrs\r\n")},
        RunsCase{"OperatorChangeInTheHour",
                 {rec("14:01:00", "B"), rec("14:05:00", "A"), rec("14:15:30", "A"), rec("14:20:00", "B")},
                 true,
                 QStringLiteral("03/02/2024, 14:01,14:05,14025 KHZ,1,Q's,12,/Hr,B\r\n"
                                "03/02/2024, 14:05,14:20,14025 KHZ,2,Q's,7.9,/Hr,A\r\n"
                                "03/02/2024, 14:20,14:20,14025 KHZ,1,Q's,1,/Hr,B\r\n") +
                     kHeading + QStringLiteral("B 2 Q's 6.5/Hr .8 Hrs\r\nA 2 Q's 7.9/Hr .3 Hrs\r\n")},
        // 7 contacts over 45 minutes: 9.3 on an earlier run, 9 on the last one.
        RunsCase{"LastRunShowsAWholeNumber",
                 {rec("10:00:00", "X"), rec("10:10:00", "B"), rec("10:15:00", "B"), rec("10:20:00", "B"),
                  rec("10:25:00", "B"), rec("10:30:00", "B"), rec("10:35:00", "B"), rec("10:40:00", "B"),
                  rec("10:55:00", "X"), rec("11:00:00", "X"), rec("11:15:00", "B"), rec("11:20:00", "B"),
                  rec("11:25:00", "B"), rec("11:30:00", "B"), rec("11:35:00", "B"), rec("11:40:00", "B"),
                  rec("11:45:00", "B")},
                 true,
                 QStringLiteral("03/02/2024, 10:00,10:10,14025 KHZ,1,Q's,6,/Hr,X\r\n"
                                "03/02/2024, 10:10,10:55,14025 KHZ,7,Q's,9.3,/Hr,B\r\n"
                                "03/02/2024, 10:55,10:55,14025 KHZ,1,Q's,12,/Hr,X\r\n"
                                "03/02/2024, 11:00,11:15,14025 KHZ,1,Q's,4.0,/Hr,X\r\n"
                                "03/02/2024, 11:15,11:45,14025 KHZ,7,Q's,9,/Hr,B\r\n") +
                     kHeading + QStringLiteral("X 3 Q's 7.3/Hr .6 Hrs\r\nB 14 Q's 9.1/Hr 1.6 Hrs\r\n")},
        RunsCase{"DateChangeShowsTheRunsOwnDate",
                 {rec("23:30:00", "A", "03/02/2024"), rec("23:50:00", "A", "03/02/2024"),
                  rec("00:10:00", "A", "03/03/2024", 1, "7025"), rec("00:40:00", "A", "03/03/2024", 1, "7025")},
                 true,
                 QStringLiteral("03/02/2024, 23:30,23:50,14025 KHZ,2,Q's,1.9,/Hr,A\r\n"
                                "03/03/2024, 00:10,00:40,7025 KHZ,2,Q's,2,/Hr,A\r\n") +
                     kHeading + QStringLiteral("A 4 Q's 1.9/Hr 1.9 Hrs\r\n")},
        RunsCase{"DupesLeftOutNeitherCountNorEndARun",
                 {rec("14:00:00", "A"), rec("14:10:00", "B", "03/02/2024", 0), rec("14:30:00", "A")},
                 false,
                 QStringLiteral("03/02/2024, 14:00,14:30,14025 KHZ,2,Q's,1,/Hr,A\r\n") + kHeading +
                     QStringLiteral("A 2 Q's 1/Hr 1.1 Hrs\r\n")},
        RunsCase{"DupesIncludedEndTheRun",
                 {rec("14:00:00", "A"), rec("14:30:00", "B", "03/02/2024", 0)},
                 true,
                 QStringLiteral("03/02/2024, 14:00,14:30,14025 KHZ,1,Q's,1.9,/Hr,A\r\n"
                                "03/02/2024, 14:30,14:30,14025 KHZ,1,Q's,1,/Hr,B\r\n") +
                     kHeading + QStringLiteral("A 1 Q's 1.9/Hr .6 Hrs\r\nB 1 Q's 1/Hr .6 Hrs\r\n")},
        RunsCase{"NoOperatorNamesNoTotals",
                 {rec("14:00:00", ""), rec("14:30:00", "")},
                 true,
                 QStringLiteral("03/02/2024, 14:00,14:30,14025 KHZ,2,Q's,1,/Hr,\r\n") + kHeading},
        RunsCase{"RecordsBeforeTheLogsStartArePassedOver",
                 {rec("09:00:00", "X", ""), rec("14:00:00", "A")},
                 true,
                 QStringLiteral("03/02/2024, 14:00,14:00,14025 KHZ,1,Q's,1,/Hr,A\r\n") + kHeading +
                     QStringLiteral("A 1 Q's 1/Hr 1.1 Hrs\r\n")},
        // Another operator's contact in the run's own start minute: a run of
        // no minutes is rated over one minute instead of dividing by zero.
        RunsCase{"RunOfNoMinutes",
                 {rec("14:05:00", "A"), rec("14:10:00", "B"), rec("14:10:00", "A")},
                 true,
                 QStringLiteral("03/02/2024, 14:05,14:10,14025 KHZ,1,Q's,6,/Hr,A\r\n"
                                "03/02/2024, 14:10,14:10,14025 KHZ,1,Q's,60,/Hr,B\r\n"
                                "03/02/2024, 14:10,14:10,14025 KHZ,1,Q's,1,/Hr,A\r\n") +
                     kHeading + QStringLiteral("A 2 Q's 3.5/Hr 1.1 Hrs\r\nB 1 Q's 60/Hr .1 Hrs\r\n")}),
    [](const ::testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

TEST(RunsRate, FollowsTheCuttingRules)
{
    // 3 / 60 is exactly 0.05, so the product is a whole 3 and no decimal is shown.
    EXPECT_EQ(runs::rateText(3, 60, false), QStringLiteral("3"));
    EXPECT_EQ(runs::rateText(2, 15, false), QStringLiteral("7.9"));   // 0.1333 x 60 = 7.998
    EXPECT_EQ(runs::rateText(7, 45, false), QStringLiteral("9.3"));   // 0.1556 x 60 = 9.336
    // The third argument marks the last run, which loses its decimals: the same 9.336 gives 9.
    EXPECT_EQ(runs::rateText(7, 45, true), QStringLiteral("9"));
    // 1 / 100000 rounds to 0.0000, and a rate of 0 is not shown.
    EXPECT_EQ(runs::rateText(1, 100000, false), QStringLiteral("1")); // 0 becomes 1
    // Zero minutes are taken as one, so 2 contacts give 2 x 60 = 120 and nothing is divided by
    // zero.
    EXPECT_EQ(runs::rateText(2, 0, false), QStringLiteral("120"));    // no minutes: over one minute
}

} // namespace
