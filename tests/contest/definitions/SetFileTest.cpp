// The contest set-up file: the comma encoding of the F-key lines, reading
// them back, and the number forms of its lines.
#include "contest/definitions/SetFile.h"

#include <gtest/gtest.h>

namespace {

TEST(SetFile, CommasFromPositionEightBecomeCarets)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CQ,CQ TEST, TEST", "CQ,CQ TEST^ TEST"},
        {"SEVENCH,MSG", "SEVENCH^MSG"},        // a seven-character title loses its comma too
        {"SIXCHR,A,B", "SIXCHR,A^B"},
        {"T,1,2,3,4,5,6,7,8,9", "T,1,2,3^4^5^6^7^8^9"},
        {"T,123456,1,2,3,4,5,6,7,8", "T,123456^1^2^3^4^5^6^7,8"}, // at most seven
        {"NOCOMMA", "NOCOMMA"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(setfile::encodeDefinition(QLatin1String(in)), QLatin1String(out)) << in;
}

TEST(SetFile, DefinitionsReadBack)
{
    setfile::KeyDefinition d = setfile::decodeDefinition(QStringLiteral("CQ,CQ TEST^DE^^ME"), 2);
    EXPECT_EQ(d.caption.value_or(QString()), QLatin1String("F2-CQ"));
    EXPECT_EQ(d.boxText, QLatin1String("CQ,CQ TEST,DE,,ME"));
    EXPECT_EQ(d.message, QLatin1String("CQ TEST,DE,,ME"));

    // A long title was written with "^": no caption, the rest restored.
    d = setfile::decodeDefinition(QStringLiteral("SEVENCH^MSG, MORE"), 5);
    EXPECT_EQ(d.caption.value_or(QStringLiteral("F5-SEVENCH")), QLatin1String("F5-SEVENCH^MSG"));
    d = setfile::decodeDefinition(QStringLiteral("SEVENCH^MSG"), 5);
    EXPECT_FALSE(d.caption.has_value());
    EXPECT_EQ(d.boxText, QLatin1String("SEVENCH,MSG"));
    EXPECT_EQ(d.message, QLatin1String("MSG"));

    d = setfile::decodeDefinition(QStringLiteral("JUST TEXT"), 9);
    EXPECT_FALSE(d.caption.has_value());
    EXPECT_EQ(d.message, QLatin1String("JUST TEXT"));

    const QString longMessage(300, u'X');
    d = setfile::decodeDefinition(QStringLiteral("T,") + longMessage, 3);
    EXPECT_EQ(d.message.size(), 255);
    EXPECT_EQ(d.boxText.size(), 302);
}

TEST(SetFile, LineForms)
{
    EXPECT_EQ(setfile::padded(0), QLatin1String(" 0 "));
    EXPECT_EQ(setfile::padded(24), QLatin1String(" 24 "));
    EXPECT_EQ(setfile::padded(-3), QLatin1String("-3 "));
    EXPECT_EQ(setfile::lineValue(QStringLiteral(" 1.5")), 2);
    EXPECT_EQ(setfile::lineValue(QStringLiteral("2.5")), 2);
    EXPECT_EQ(setfile::lineValue(QStringLiteral("abc")), 0);
    EXPECT_EQ(setfile::lineValue(QStringLiteral(" 24 ")), 24);
    EXPECT_TRUE(setfile::lineFlag(QStringLiteral("True")));
    EXPECT_FALSE(setfile::lineFlag(QStringLiteral("true")));
    EXPECT_FALSE(setfile::lineFlag(QStringLiteral(" True")));
    EXPECT_EQ(setfile::fileName(QStringLiteral("CQ160ME"), QStringLiteral("W2")), QLatin1String("CQ160MEW.SET"));
    EXPECT_EQ(setfile::fileName(QStringLiteral("CQ160ME"), QString()), QLatin1String("CQ160ME.SET"));
}

} // namespace
