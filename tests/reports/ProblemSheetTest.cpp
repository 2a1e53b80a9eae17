// The suspected-problems sheet: each check's line and the count line.
#include "reports/ProblemSheet.h"

#include <gtest/gtest.h>

using namespace problemsheet;

namespace {

Checks checks()
{
    Checks c;
    c.isUsCall = [](const QString& call) { return !call.startsWith(QLatin1String("A6")); };
    c.lookUp = [](const QString& call) {
        Expected e;
        if (call.startsWith(QLatin1String("DL"))) {
            e = {true, "DL", "DL", "14", "28"};
        } else if (call.startsWith(QLatin1String("JA"))) {
            e = {true, " JA ", "JA", "25", "45"};
        } else if (call.startsWith(QLatin1String("XE"))) {
            e = {true, "XE", "XE", "6", "10"};
        }
        return e;
    };
    c.knownPrefixes = QStringLiteral("@MA@CT@NH^");
    return c;
}

} // namespace

TEST(ProblemSheet, ChecksGiveTheirLinesInOrder)
{
    struct Case
    {
        const char* what;
        Contact contact;
        QStringList want;
    };
    const std::optional<QString> none;
    const Case cases[] = {
        {"clean DX", {1, "DL1ABC", "DL", "14", "DL", "28", "14025", false, 3}, {}},
        {"clean US", {2, "W1AW", "CT", "05", "K", "08", "7000", false, 1}, {}},
        {"unknown US section", {3, "K1ABC", " ZZ ", "05", "K", "08", "7300", false, 1},
         {"NR  3 K1ABC Possible problem with Prefix  ZZ "}},
        {"A6 is not a US call", {4, "A61AB", "ZZ", none, none, none, "14025", false, 1}, {}},
        {"not found", {5, "ZZ9ZZ", "ZZ", "1", "ZZ", "2", "14025", false, 1},
         {"NR  5 ZZ9ZZ was not found in the country data base"}},
        {"prefix, zones, entity",
         {6, "JA1ABC", "JE", "5", "JD", "45", "21025", false, 1},
         {"NR  6 JA1ABC The prefix in the log should be JA", "NR  6 JA1ABC CQ Zone should be 25",
          "NR  6 JA1ABC Entity should be JA"}},
        {"prefix equal to entity and one-digit zone", {7, "XE1A", "XE", "06", "XE", "10", "28000", false, 1}, {}},
        {"single digit zone stored", {8, "XE1A", "XE", "6", "XE", "10", "28000", false, 1},
         {"NR  8 XE1A CQ Zone should be 06"}},
        {"V calls are not looked up", {9, "VE3ZZ", "ON", "99", "X", "99", "14025", false, 1}, {}},
        {"12 m and 60 m are bands", {10, "W1AW", "CT", none, none, none, "24940", false, 1}, {}},
        {"60 m", {11, "W1AW", "CT", none, none, none, "5357", false, 1}, {}},
        {"out of band", {12, "W1AW", "CT", none, none, none, "14025.50x", false, 1}, {}},
        {"zero frequency", {13, "W1AW", "CT", none, none, none, "0", false, 1},
         {"NR  13  0 doesn't appear to be in frequency."}},
        {"between bands", {14, "W1AW", "CT", none, none, none, "12000.5", false, 1},
         {"NR  14  12000.5 doesn't appear to be in frequency."}},
        {"no digit, dupe, no points", {15, "WXYZ", "CT", none, none, none, none, true, 0},
         {"NR  15 Is possibly an invalid call. WXYZ Has no number as part of the call.", "NR  15 WXYZ is marked as a dupe",
          "NR  15 WXYZ Has no points"}},
        // No first letter: looked up like any call not of the USA or Canada.
        {"null call and missing points", {16, none, none, none, none, none, none, false, std::nullopt},
         {"NR  16  was not found in the country data base"}},
        {"empty call", {17, "", none, none, none, none, none, false, std::nullopt},
         {"NR  17  was not found in the country data base",
          "NR  17 Is possibly an invalid call.  Has no number as part of the call."}},
    };
    for (const Case& c : cases) {
        QString want;
        for (const QString& l : c.want)
            want += l + QStringLiteral("\r\n");
        EXPECT_EQ(QString::fromLatin1(problems(c.contact, checks())), want) << c.what;
    }
}

TEST(ProblemSheet, CountLineOnlyForANumberingGap)
{
    EXPECT_EQ(ending(0, 0), "\r\n");
    EXPECT_EQ(ending(25, 25), "\r\n");
    EXPECT_EQ(ending(24, 25), "I counted  24 records but the last record is numbered  25\r\n\r\n");
    EXPECT_EQ(title(), "              Problem Sheet\r\n");
}
