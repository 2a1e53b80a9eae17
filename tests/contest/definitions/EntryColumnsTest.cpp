// The entry-column layout of the active contest.
#include "contest/definitions/EntryColumns.h"

#include <gtest/gtest.h>

namespace {

contest::EntryColumnsInput input(int advanceCol)
{
    contest::EntryColumnsInput in;
    in.labels = {QStringLiteral(" State "), QString(), QString(), QStringLiteral("Nr"), QStringLiteral("Zone"),
                 QStringLiteral("Name")};
    in.fields = {QStringLiteral("Prefix"), QString(), QString(), QStringLiteral(" Count "), QStringLiteral("Zone"),
                 QStringLiteral("name")};
    in.advanceCol = advanceCol;
    in.myRstWidth = 600;
    return in;
}

TEST(EntryColumns, ExchangeFieldsShownByTheAdvanceColumn)
{
    struct Case
    {
        int advance;
        std::optional<bool> s10, s11, s12;
    };
    const Case cases[] = {{7, false, false, false},
                          {10, true, false, false},
                          {11, true, true, false},
                          {12, true, true, true},
                          {9, std::nullopt, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        const contest::EntryColumns out = contest::entryColumns(input(c.advance));
        EXPECT_EQ(out.show10, c.s10) << c.advance;
        EXPECT_EQ(out.show11, c.s11) << c.advance;
        EXPECT_EQ(out.show12, c.s12) << c.advance;
    }
}

TEST(EntryColumns, CaptionsGridAndPositions)
{
    contest::EntryColumnsInput in = input(12);
    contest::EntryColumns out = contest::entryColumns(in);
    EXPECT_EQ(out.captions[0], QLatin1String("State"));
    EXPECT_EQ(out.gridFields[3], QLatin1String("Count"));
    EXPECT_EQ(out.callLeft, 45);
    EXPECT_EQ(out.callCaptionLeft, 570);
    EXPECT_EQ(out.hisRstLeft, 1320);
    EXPECT_TRUE(out.showMyRst);
    EXPECT_FALSE(out.info4Column.has_value());
    EXPECT_DOUBLE_EQ(out.gridWidth6, 599.811);

    // A received-report column takes the place of the report box.
    in.labels[3] = QStringLiteral(" myrst ");
    out = contest::entryColumns(in);
    EXPECT_FALSE(out.showMyRst);
    EXPECT_EQ(out.callLeft, 345);
    EXPECT_EQ(out.callCaptionLeft, 870);
    EXPECT_EQ(out.hisRstLeft, 1920);

    // Spot fill on a log of one station: the call caption is red over the call.
    in.autoFillFromSpot = true;
    out = contest::entryColumns(in);
    EXPECT_TRUE(out.callCaptionRed);
    EXPECT_EQ(out.callCaptionLeft, 345);
    in.multiUserLog = true;
    EXPECT_FALSE(contest::entryColumns(in).callCaptionRed);

    in.fields[1] = QStringLiteral("info4");
    in.fields[4] = QStringLiteral("INFO4");
    EXPECT_EQ(contest::entryColumns(in).info4Column, 11);

    in.contestName = QStringLiteral("Net Control Contest");
    out = contest::entryColumns(in);
    EXPECT_DOUBLE_EQ(out.gridWidth6, 1);
    EXPECT_DOUBLE_EQ(out.gridWidth7, 3000);
    in.contestName = QStringLiteral("NET CONTROL");
    EXPECT_DOUBLE_EQ(contest::entryColumns(in).gridWidth6, 599.811);
}

} // namespace
