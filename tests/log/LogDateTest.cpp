#include "log/LogDate.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    const char* text;
    QDate expected; // invalid when no date
};

TEST(LogDate, ParsesTheProgramsDateFormsAndIso)
{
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

TEST(LogDate, AnEmptyDateIsStoredAsTodayAndAWrongOneIsRefused)
{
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
    const std::pair<const char*, const char*> cases[] = {
        {"9:5", "09:05"},       {"09:05", "09:05"},   {"9:05:07", "09:05:07"},
        {"23:59:59", "23:59:59"}, {"24:00", "24:00"}, // not a time: kept
        {"1234", "1234"},       {"", ""},             {" ", " "},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(logdate::storedTime(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(logdate::parseTime(QStringLiteral("7:3:9")), QTime(7, 3, 9));
    EXPECT_FALSE(logdate::parseTime(QStringLiteral("7")).isValid());
}

} // namespace
