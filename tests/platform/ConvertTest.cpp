#include "platform/Convert.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

struct ValCase { const char* text; double value; };

TEST(ConvertTest, ValReadsTheLeadingNumber)
{
    const ValCase cases[] = {
        {"", 0}, {"abc", 0}, {"=5", 0}, {" 25", 25}, {"25abc", 25}, {"  1615 198th Street", 1615198},
        {"-3.5", -3.5}, {"+7", 7}, {".5", 0.5}, {"1E3", 1000}, {"2.5D2", 250}, {"1E", 1},
        {"&H1F", 31}, {"&hff", 255}, {"&HFFFF", -1}, {"&HFFFFF", 1048575}, {"&O17", 15}, {"12.7", 12.7},
        {"\t9\n", 9}, {"-", 0}, {"1.2.3", 1.2},
        // Whole numbers, which the score boxes hold: blanks anywhere, a sign,
        // leading zeros, a tail that ends or extends the number, more digits
        // than a whole number is read exactly by.
        {"- 12", -12}, {"1 2.5", 12.5}, {"0012", 12}, {"-0", 0}, {"123e2", 12300}, {"12d1", 120},
        {"7x", 7}, {"12\u0663", 12}, {"999999999999999", 999999999999999.0},
        {"1234567890123456", 1234567890123456.0}, {"12345678901234567", 12345678901234567.0},
        {"+ 5 5 ", 55}, {"5-", 5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(conv::Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ConvertTest, StrPutsABlankBeforeNonNegativeNumbers)
{
    const std::pair<double, const char*> cases[] = {
        {25, " 25"}, {-1, "-1"}, {0, " 0"}, {0.5, " .5"}, {-0.25, "-.25"}, {12.75, " 12.75"},
        {1e15, " 1E+15"}, {123456789012345.0, " 123456789012345"}, {0.00001, " 1E-05"}, {1000, " 1000"},
        {-123456789012345.0, "-123456789012345"}, {-1e15, "-1E+15"}, {-0.0, " 0"}, {106304000, " 106304000"},
        {1234.5, " 1234.5"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(conv::Str(v), QString::fromUtf8(text)) << v;
}

TEST(ConvertTest, CIntRoundsHalfToEvenAndRaisesOverflow)
{
    const std::pair<double, int> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {12.7, 13}, {32767.4, 32767}, {-32768, -32768},
    };
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(conv::CInt(v), expected) << v;
    for (double bad : {32767.5, -32769.0, 1e9}) {
        try {
            conv::CInt(bad);
            ADD_FAILURE() << bad;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::err::Overflow);
        }
    }
    EXPECT_EQ(conv::CLng(2147483647.0), 2147483647);
    EXPECT_THROW(conv::CLng(2147483648.0), platform::RuntimeError);
}

TEST(ConvertTest, TextToWholeNumberNeedsANumber)
{
    EXPECT_EQ(conv::CInt(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(conv::CInt(QStringLiteral("&H10")), 16);
    try {
        conv::CInt(QStringLiteral("abc"));
        ADD_FAILURE();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::TypeMismatch);
    }
    EXPECT_THROW(conv::CInt(QString()), platform::RuntimeError);
}

TEST(ConvertTest, NullStaysApartFromEmptyText)
{
    EXPECT_TRUE(conv::IsNull(QVariant()));
    EXPECT_FALSE(conv::IsNull(QVariant(QStringLiteral(""))));
    EXPECT_EQ(conv::Nz(QVariant()), QString());
}

TEST(ConvertTest, OneBasedPositions)
{
    EXPECT_EQ(conv::Mid(QStringLiteral("ABCDE"), 2, 3), QStringLiteral("BCD"));
    EXPECT_EQ(conv::Mid(QStringLiteral("ABCDE"), 5), QStringLiteral("E"));
    EXPECT_EQ(conv::Mid(QStringLiteral("ABCDE"), 6), QString());
    EXPECT_THROW(conv::Mid(QStringLiteral("ABC"), 0), platform::RuntimeError);
    EXPECT_EQ(conv::InStr(QStringLiteral("ABCABC"), QStringLiteral("C")), 3);
    EXPECT_EQ(conv::InStr(QStringLiteral("ABCABC"), QStringLiteral("C"), 4), 6);
    EXPECT_EQ(conv::InStr(QStringLiteral("ABC"), QStringLiteral("X")), 0);
    EXPECT_EQ(conv::InStr(QStringLiteral("ABC"), QString(), 2), 2);
}

} // namespace
