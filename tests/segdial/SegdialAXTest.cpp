// The seven-segment clock: the cells a redraw puts on its kept picture for
// the clock read, the blinking colon, a time handed over by the host, the
// fixed size and the picture before the first tick.
#include "segdial/SegdialAX.h"

#include <QResizeEvent>
#include <gtest/gtest.h>

namespace {

using Segdial::SegdialAX;

// The glyph index in each of the eight cells; -1 for a cell that matches
// none (or is background).
std::array<int, 8> cells(const SegdialAX& d)
{
    std::array<int, 8> out{};
    for (int pos = 0; pos < 8; ++pos) {
        const QImage cell = d.surface().copy(20 * pos, 0, SegdialAX::GlyphWidth, SegdialAX::GlyphHeight);
        out[static_cast<size_t>(pos)] = -1;
        for (int g = 0; g < 12; ++g)
            if (cell == SegdialAX::Digits()[static_cast<size_t>(g)].convertToFormat(cell.format()))
                out[static_cast<size_t>(pos)] = g;
    }
    return out;
}

QDateTime utcAt(int h, int m, int s) { return QDateTime(QDate(2024, 7, 3), QTime(h, m, s), Qt::UTC); }

TEST(SegdialAXTest, GlyphsAreTwelveDistinctCellImages)
{
    const auto& g = SegdialAX::Digits();
    for (size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(g[i].size(), QSize(19, 29)) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(g[i], g[j]) << i << " " << j;
    }
}

TEST(SegdialAXTest, BeforeTheFirstTickOnlyAZeroInTheFirstCell)
{
    SegdialAX d;
    EXPECT_EQ(cells(d), (std::array<int, 8>{0, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(d.surface().pixelColor(40, 10), QColor(Qt::black));
    EXPECT_TRUE(d.Timer1()->isActive());
    EXPECT_EQ(d.Timer1()->interval(), 500);
    EXPECT_FALSE(d.UTCtime());
    EXPECT_FALSE(d.UseManualTime());
}

TEST(SegdialAXTest, TheClockReadShowsInTheCellsWithABlinkingColon)
{
    SegdialAX d;
    QDateTime utc = utcAt(7, 5, 9);
    const QDateTime local = utcAt(23, 59, 58);
    d.setTimeSources([&] { return utc; }, [&] { return local; });
    d.setUTCtime(true);
    d.DrawClock();
    EXPECT_EQ(cells(d), (std::array<int, 8>{0, 7, 10, 0, 5, 10, 0, 9}));
    d.DrawClock();
    EXPECT_EQ(cells(d), (std::array<int, 8>{0, 7, 11, 0, 5, 11, 0, 9}));
    utc = utcAt(0, 0, 0);
    d.DrawClock();
    EXPECT_EQ(cells(d), (std::array<int, 8>{0, 0, 10, 0, 0, 10, 0, 0}));
    // One background column between neighbouring cells and after the last.
    for (int x : {19, 39, 159})
        for (int y = 0; y < 29; ++y)
            EXPECT_EQ(d.surface().pixelColor(x, y), QColor(Qt::black)) << x << "," << y;

    // Local time unless UTCtime; a property set shows at the next tick only.
    d.setUTCtime(false);
    EXPECT_EQ(cells(d), (std::array<int, 8>{0, 0, 10, 0, 0, 10, 0, 0}));
    d.DrawClock();
    EXPECT_EQ(cells(d), (std::array<int, 8>{2, 3, 11, 5, 9, 11, 5, 8}));
}

TEST(SegdialAXTest, AManualTimeWinsOverUtc)
{
    SegdialAX d;
    d.setTimeSources([] { return utcAt(7, 5, 9); }, [] { return utcAt(1, 2, 3); });
    d.setUTCtime(true);
    d.setUseManualTime(true);
    d.DrawClock();
    // Never set: midnight.
    EXPECT_EQ(cells(d), (std::array<int, 8>{0, 0, 10, 0, 0, 10, 0, 0}));
    d.setManualTime(QDateTime(QDate(1999, 12, 31), QTime(14, 5, 9)));
    d.DrawClock();
    EXPECT_EQ(cells(d), (std::array<int, 8>{1, 4, 11, 0, 5, 11, 0, 9}));
}

TEST(SegdialAXTest, ASizeGivenByTheHostIsUndone)
{
    SegdialAX d;
    EXPECT_EQ(d.size(), QSize(160, 29));
    d.resize(300, 100);
    EXPECT_EQ(d.size(), QSize(160, 29));
    d.setGeometry(0, 0, 10, 10);
    EXPECT_EQ(d.size(), QSize(160, 29));
}

} // namespace
