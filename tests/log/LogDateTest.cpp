/*
 * Checks how the logdate functions read, write and normalise the log's dates and times. Tables of
 * input and expected result drive the parsing and storing cases, while the text forms are compared
 * with Qt's own formatter over long runs of values. Reading is strict and answers with an invalid
 * QDate or QTime. The storing functions treat unreadable input differently: a wrong date throws, a
 * wrong time is kept as typed.
 */
#include "log/LogDate.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Invalid QDate values compare equal, so one EXPECT_EQ serves both the accepted and the refused
// texts.
struct DateCase
{
    const char* text;
    QDate expected; // invalid when no date
};

TEST(LogDate, ParsesTheProgramsDateFormsAndIso)
{
    // The slash form takes one or two digits for month and day but needs a four-digit year; the
    // ISO form needs its full width. A time after an ISO date is checked and then dropped, so
    // "2024-03-07 12:30" gives the date while a trailing colon spoils it.
    const DateCase cases[] = {
        {"03/07/2024", QDate(2024, 3, 7)},
        {"3/7/2024", QDate(2024, 3, 7)},
        {" 12/31/2023 ", QDate(2023, 12, 31)},
        {"2024-03-07", QDate(2024, 3, 7)},
        {"2024-03-07 00:00:00", QDate(2024, 3, 7)},
        {"2/30/2024", QDate()},  // no such day
        {"13/01/2024", QDate()}, // month first
        {"03/07/24", QDate()},   // two-digit year
        {"", QDate()},
        {" ", QDate()},
        {"01.02.2024", QDate()},
        {"1/2/2024", QDate(2024, 1, 2)},
        {"001/2/2024", QDate()},
        {"1/2/20245", QDate()},
        {"1//2024", QDate()},
        {"1/2/2024/", QDate()},
        {"1/2", QDate()},
        {"03/07/2024x", QDate()},
        {"2024-03-07T12:30", QDate(2024, 3, 7)},
        {"2024-03-07 12:30:05", QDate(2024, 3, 7)},
        {"2024-03-07 12:30:", QDate()},
        {"2024-03-07 1:30", QDate()},
        {"2024-03-07x12:30", QDate()},
        {"2024-3-07", QDate()},
        {"2024/03/07", QDate()},
        {"20240307", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logdate::parseDate(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(LogDate, TextFormIsMonthDayYear)
{
    EXPECT_EQ(logdate::dateText(QDate(2024, 3, 7)), QStringLiteral("03/07/2024"));
    EXPECT_EQ(logdate::dateText(QVariant(QDateTime(QDate(2024, 12, 1), QTime(0, 0), Qt::UTC))),
              QStringLiteral("12/01/2024"));
    EXPECT_EQ(logdate::dateText(QVariant()), QString());
}

// The date and time forms are written digit by digit: they read exactly as
// Qt's formatter gives them, over every day of a leap and a common year,
// the ends of the calendar the log can hold and dates outside four-digit
// years, and every second of a day.
TEST(LogDate, TextFormsReadAsTheFormatterGivesThem)
{
    std::vector<QDate> days;
    for (QDate d(2023, 1, 1); d <= QDate(2024, 12, 31); d = d.addDays(1))
        days.push_back(d);
    // Years below 1000 test the zero padding; those above 9999 or below zero test widths and signs
    // that a fixed four-digit writer would get wrong.
    for (const QDate& d : {QDate(1, 1, 1), QDate(9, 9, 9), QDate(99, 12, 31), QDate(999, 10, 10), QDate(1000, 1, 1),
                           QDate(1899, 12, 30), QDate(1970, 1, 1), QDate(9999, 12, 31), QDate(10000, 1, 1),
                           QDate(123456, 7, 8), QDate(-44, 3, 15), QDate(-1, 12, 31), QDate()})
        days.push_back(d);
    for (const QDate& d : days) {
        EXPECT_EQ(logdate::dateText(d), d.toString(QStringLiteral("MM/dd/yyyy"))) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(logdate::dateText(QVariant(QDateTime(d, QTime(12, 0), Qt::UTC))), logdate::dateText(d));
    }
    EXPECT_EQ(logdate::dateText(QDate()), QString());
    for (int s = 0; s < 24 * 3600; ++s) {
        // The added milliseconds stay below 1000, so they never carry into the next second. They
        // show that the text cuts off the fraction instead of rounding: second 999 becomes
        // 00:16:39.999 and must read 00:16:39.
        const QTime t = QTime(0, 0).addSecs(s).addMSecs(s % 1000);
        ASSERT_EQ(logdate::timeText(t), t.toString(QStringLiteral("HH:mm:ss"))) << s;
        ASSERT_EQ(logdate::timeText(t, false), t.toString(QStringLiteral("HH:mm"))) << s;
    }
    EXPECT_EQ(logdate::timeText(QTime()), QString());
    EXPECT_EQ(logdate::timeText(QTime(), false), QString());
}

TEST(LogDate, AnEmptyDateIsStoredAsTodayAndAWrongOneIsRefused)
{
    // Passing the day in keeps the result independent of the clock.
    const QDate today(2024, 6, 15);
    EXPECT_EQ(logdate::storedDate(QString(), today).toDate(), today);
    EXPECT_EQ(logdate::storedDate(QStringLiteral(" "), today).toDate(), today);
    EXPECT_EQ(logdate::storedDate(QStringLiteral("1/2/2023"), today).toDate(), QDate(2023, 1, 2));
    try {
        logdate::storedDate(QStringLiteral("yesterday"), today);
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 3421);
    }
}

TEST(LogDate, TimesAreStoredWithTwoDigitParts)
{
    // Only a text that parses as a time is trimmed and padded, and seconds appear only if typed;
    // anything else comes back unchanged, blanks included.
    const std::pair<const char*, const char*> cases[] = {
        {"9:5", "09:05"},       {"09:05", "09:05"},   {"9:05:07", "09:05:07"},
        {"23:59:59", "23:59:59"}, {"24:00", "24:00"}, // not a time: kept
        {"1234", "1234"},       {"", ""},             {" ", " "},
        {"7:3:", "7:3:"},       {"123:4", "123:4"},   {"7:60", "7:60"},
        {" 7:03 ", "07:03"},    {"7: 3", "7: 3"},     {"1:2:3:4", "1:2:3:4"},
        {":", ":"},             {"12:34:5", "12:34:05"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(logdate::storedTime(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(logdate::parseTime(QStringLiteral("7:3:9")), QTime(7, 3, 9));
    EXPECT_FALSE(logdate::parseTime(QStringLiteral("7")).isValid());
}

// Only 0 to 9 are digits of a date or a time: a text with the digits of
// another script anywhere in it names none.
TEST(LogDate, DigitsOfOtherScriptsNameNoDateOrTime)
{
    // The second text has a plain ISO date, yet the foreign digits in its time part alone must
    // refuse the whole.
    for (const char* text : {"\u0660\u0663/\u0660\u0667/\u0662\u0660\u0662\u0664", "2024-03-07 \u0661\u0662:\u0663\u0660",
                             "\u0662\u0660\u0662\u0664-03-07"})
        EXPECT_FALSE(logdate::parseDate(QString::fromUtf8(text)).isValid()) << text;
    EXPECT_FALSE(logdate::parseTime(QString::fromUtf8("\u0661\u0662:\u0663\u0660")).isValid());
    EXPECT_FALSE(logdate::parseTime(QString::fromUtf8("12:\u0663\u0660")).isValid());
}

} // namespace
