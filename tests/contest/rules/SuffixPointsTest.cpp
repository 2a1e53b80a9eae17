// The MARYLAND/DC points by the worked call's suffix.
#include "contest/rules/SuffixPoints.h"

#include <gtest/gtest.h>

namespace {

TEST(SuffixPoints, ContestName)
{
    EXPECT_TRUE(suffixpoints::appliesTo(QStringLiteral("Maryland/DC QSO Party")));
    EXPECT_TRUE(suffixpoints::appliesTo(QStringLiteral("2027 MARYLAND/DC")));
    EXPECT_FALSE(suffixpoints::appliesTo(QStringLiteral("Maryland DC QSO Party")));
    EXPECT_FALSE(suffixpoints::appliesTo(QStringLiteral("CQ WW")));
}

TEST(SuffixPoints, PointsBySuffix)
{
    const struct
    {
        const char* call;
        double points;
    } rows[] = {
        {"W3ABC/C", 10}, {"W3ABC/C/M", 10}, {"W3ABC/M/C", 10}, {"w3abc/c", 10}, {"W3ABC/M", 4},
        {"W3ABC/m", 4},  {"W3ABC/MM", 4},   {"W3ABC", 5},      {"W3ABC/P", 5},  {"", 5},
    };
    for (const auto& r : rows)
        EXPECT_EQ(suffixpoints::pointsOf(QLatin1String(r.call)), r.points) << r.call;
}

}  // namespace
