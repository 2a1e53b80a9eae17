// The band-window spot pass: colours from the worked lists and multipliers,
// label places on the scale, the filters (sub-range, band edges, pages,
// level floor, needed only) and the rig window's strip markers.
#include "entry/BandPainter.h"

#include <gtest/gtest.h>

using namespace bandpainter;

namespace {

Spot spot(const QString& call, const QString& freq, const QString& entity = QStringLiteral("K"))
{
    Spot s;
    s.call = call;
    s.freq = freq;
    s.entity = entity;
    s.time = QStringLiteral("12:00:00");
    return s;
}

class BandPainterTest : public ::testing::Test
{
protected:
    BandPainterTest()
    {
        pass.bandLow = QStringLiteral("1800");
        pass.bandHigh = QStringLiteral("2000");
        pass.bandName = QStringLiteral("160");
        pass.scaleStep = 40.1;
        pass.scaleTop = 220;
        pass.stripStep = 38.2;
        pass.levelFloorCaption = QStringLiteral("20 DB Min");
        pass.workedMults = QStringLiteral("@K^");
        worked.calls = QStringLiteral(",");
        worked.bands = QStringLiteral(",");
    }
    void logged(const QString& call, const QVariant& band, const QVariant& freq = QVariant())
    {
        addLogRecord(worked, ++nr, call, band, freq);
    }
    Painted run(const std::vector<Spot>& spots) { return paint(spots, pass, worked, QString()); }

    Pass pass;
    SpotScanMemoryRecord worked;
    int nr = 0;
};

TEST_F(BandPainterTest, TheWorkedListsTakeEachLogRecord)
{
    SpotScanMemoryRecord w;
    addLogRecord(w, 1, QStringLiteral(" K1ABC "), QStringLiteral("20"), QStringLiteral("14025"));
    addLogRecord(w, 2, QStringLiteral("W2XYZ"), QVariant(), QStringLiteral("1830"));
    addLogRecord(w, 3, QStringLiteral("N3Q"), QStringLiteral("0"), QStringLiteral("9999"));
    addLogRecord(w, 4, QVariant(), QStringLiteral("40"), QVariant());
    EXPECT_EQ(w.calls, QStringLiteral(",K1ABC,W2XYZ,N3Q,"));
    EXPECT_EQ(w.bands, QStringLiteral(",K1ABC 20,W2XYZ 160,N3Q ,"));
    EXPECT_EQ(w.lastRecord, 4); // a record without a call is not read again
}

TEST_F(BandPainterTest, ColoursFromTheLogAndTheMultipliers)
{
    logged(QStringLiteral("K1ABC"), QStringLiteral("160"));
    logged(QStringLiteral("W2XYZ"), QStringLiteral("20"));
    std::vector<Spot> spots = {
        spot(QStringLiteral("K1ABC"), QStringLiteral("1830")),
        spot(QStringLiteral("W2XYZ"), QStringLiteral("1831")),
        spot(QStringLiteral("N3ZZ"), QStringLiteral("1832")),
        spot(QStringLiteral("DL1AA"), QStringLiteral("1833"), QStringLiteral("DL")),
        spot(QStringLiteral("XX9X"), QStringLiteral("1834"), QString()),
        spot(QStringLiteral("K1ABC"), QStringLiteral("1835")),
    };
    spots[5].manual = true;
    const Painted p = run(spots);
    ASSERT_EQ(p.labels.size(), 6u);
    const int32_t expected[] = {Blue, Green, Black, Red, Grey, Purple};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(p.labels[i].colour, expected[i]) << i;
    EXPECT_EQ(p.entityText, QStringLiteral("K"));
}

TEST_F(BandPainterTest, EachBandAndPrefixMultiplierKeys)
{
    pass.eachBandMults = true;
    pass.allPrefixMults = true;
    pass.workedMults = QStringLiteral("@160DL1^@1604X4^@160DL0^");
    const Painted p = run({spot(QStringLiteral("DL1ABC"), QStringLiteral("1830"), QStringLiteral("DL")),
                           spot(QStringLiteral("4X4DK"), QStringLiteral("1831"), QStringLiteral("4X")),
                           spot(QStringLiteral("DL/ON4RT"), QStringLiteral("1832"), QStringLiteral("DL")),
                           spot(QStringLiteral("DL2X"), QStringLiteral("1833"), QStringLiteral("DL"))});
    ASSERT_EQ(p.labels.size(), 4u);
    EXPECT_EQ(p.labels[0].colour, Black);
    EXPECT_EQ(p.labels[1].colour, Black);
    EXPECT_EQ(p.labels[2].colour, Black);  // the WPX prefix of a portable call
    EXPECT_EQ(p.labels[3].colour, Red);
    EXPECT_EQ(p.entityText, QStringLiteral("DL2"));
}

TEST_F(BandPainterTest, OnlySpotsInsideTheBandAndSubRangeCount)
{
    // "18100" sorts between the edges as text but lies outside as a number.
    const std::vector<Spot> spots = {spot(QStringLiteral("A1A"), QStringLiteral("18100")),
                                     spot(QStringLiteral("B1B"), QStringLiteral("1805")),
                                     spot(QStringLiteral("C1C"), QStringLiteral("1820")),
                                     spot(QStringLiteral("D1D"), QStringLiteral("1845"))};
    Painted p = run(spots);
    ASSERT_EQ(p.labels.size(), 3u);
    EXPECT_EQ(p.labels[0].caption, QStringLiteral("B1B"));
    EXPECT_EQ(p.labels[0].no, 1);

    pass.rangeFrom = QStringLiteral("1810");
    pass.rangeTo = QStringLiteral("1840");
    p = run(spots);
    ASSERT_EQ(p.labels.size(), 1u);
    EXPECT_EQ(p.labels[0].caption, QStringLiteral("C1C"));

    pass.rangeTo = QStringLiteral("x");
    EXPECT_EQ(run(spots).labels.size(), 3u);
}

TEST_F(BandPainterTest, AtMost45LabelsAndPages)
{
    std::vector<Spot> spots;
    for (int i = 0; i < 50; ++i)
        spots.push_back(spot(QStringLiteral("K%1A").arg(i), QString::number(1800 + i)));
    Painted p = run(spots);
    ASSERT_EQ(p.labels.size(), 45u);
    EXPECT_EQ(p.labels.back().no, 45);

    pass.pageStart = 45;
    p = run(spots);
    ASSERT_EQ(p.labels.size(), 6u);
    EXPECT_EQ(p.labels.front().caption, QStringLiteral("K44A"));
}

TEST_F(BandPainterTest, LabelPlacesOnTheScale)
{
    // 2000 kHz is at 220, 1800 kHz at 8240: the slot at or below, then the
    // next free one below, and above when none is left below.
    const Painted p = run({spot(QStringLiteral("A1A"), QStringLiteral("2000")),
                           spot(QStringLiteral("B1B"), QStringLiteral("2000")),
                           spot(QStringLiteral("C1C"), QStringLiteral("1800")),
                           spot(QStringLiteral("D1D"), QStringLiteral("1800"))});
    ASSERT_EQ(p.labels.size(), 4u);
    EXPECT_DOUBLE_EQ(p.labels[0].top, 320);
    EXPECT_DOUBLE_EQ(p.labels[1].top, 495);
    EXPECT_DOUBLE_EQ(p.labels[2].top, 8020);
    EXPECT_DOUBLE_EQ(p.labels[3].top, 7845);
    EXPECT_DOUBLE_EQ(p.labels[2].lineY1, 8240 + 90);
    EXPECT_DOUBLE_EQ(p.labels[2].lineY2, 8020 + 90);
    EXPECT_DOUBLE_EQ(p.labels[0].width, 120 * 4);
}

TEST_F(BandPainterTest, DescendingRunsTheLabelsDownInQueryOrder)
{
    pass.descending = true;
    const Painted p = run({spot(QStringLiteral("A1A"), QStringLiteral("1800")),
                           spot(QStringLiteral("B1B"), QStringLiteral("2000"))});
    ASSERT_EQ(p.labels.size(), 2u);
    EXPECT_DOUBLE_EQ(p.labels[0].top, 220);
    EXPECT_DOUBLE_EQ(p.labels[1].top, 395);
    EXPECT_DOUBLE_EQ(p.labels[0].lineY1, 8240 + 90);
}

TEST_F(BandPainterTest, TheLevelFloorDropsWeakSpots)
{
    pass.levelFloorOn = true;
    const struct
    {
        QVariant comment;
        bool shown;
    } cases[] = {
        {QStringLiteral("CW 15 DB 22 WPM"), false},
        {QStringLiteral("CW 25 DB"), true},
        {QStringLiteral("CW 5 DB"), true},
        {QStringLiteral("no level"), true},
        {QStringLiteral("CW 15 db"), true},
        {QVariant(), true},
        {QStringLiteral("9 DB"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment.toString().toStdString());
        Spot s = spot(QStringLiteral("K1ABC"), QStringLiteral("1830"));
        s.user1 = c.comment;
        EXPECT_EQ(run({s}).labels.size(), c.shown ? 1u : 0u);
    }
}

TEST_F(BandPainterTest, ADroppedSpotGivesItsNumberToTheNextButKeepsItsSlot)
{
    pass.levelFloorOn = true;
    Spot weak = spot(QStringLiteral("A1A"), QStringLiteral("2000"));
    weak.user1 = QStringLiteral("CW 10 DB");
    const Painted p = run({weak, spot(QStringLiteral("B1B"), QStringLiteral("2000"))});
    ASSERT_EQ(p.labels.size(), 1u);
    EXPECT_EQ(p.labels[0].no, 1);
    EXPECT_DOUBLE_EQ(p.labels[0].top, 495);
}

TEST_F(BandPainterTest, NeededOnlyShowsWhatIsStillWanted)
{
    pass.neededOnly = true;
    logged(QStringLiteral("K1ABC"), QStringLiteral("160"));
    logged(QStringLiteral("W2XYZ"), QStringLiteral("20"));
    const std::vector<Spot> spots = {spot(QStringLiteral("K1ABC"), QStringLiteral("1830")),
                                     spot(QStringLiteral("W2XYZ"), QStringLiteral("1831")),
                                     spot(QStringLiteral("N3ZZ"), QStringLiteral("1832")),
                                     spot(QStringLiteral("DL1AA"), QStringLiteral("1833"), QStringLiteral("DL"))};
    auto calls = [](const Painted& p) {
        QStringList out;
        for (const Label& l : p.labels)
            out << l.caption;
        return out;
    };
    EXPECT_EQ(calls(run(spots)), (QStringList{"N3ZZ", "DL1AA"}));
    pass.dupeByBand = true;
    EXPECT_EQ(calls(run(spots)), (QStringList{"W2XYZ", "N3ZZ", "DL1AA"}));
}

TEST_F(BandPainterTest, StripMarkersWhileTheDialIsInTheBand)
{
    logged(QStringLiteral("K1ABC"), QStringLiteral("160"));
    std::vector<Spot> spots = {spot(QStringLiteral("K1ABC"), QStringLiteral("1830")),
                               spot(QStringLiteral("N3ZZ"), QStringLiteral("1900")),
                               spot(QStringLiteral("DL1AA"), QStringLiteral("1950"), QStringLiteral("DL"))};
    spots[2].manual = true;
    spots[1].skimmer = true;

    Painted p = run(spots);
    EXPECT_FALSE(p.clearStrip);
    for (const Label& l : p.labels)
        EXPECT_FALSE(l.marker.shown);

    pass.rigShown = true;
    pass.dial = QStringLiteral("1840.5");
    p = run(spots);
    EXPECT_TRUE(p.clearStrip);
    ASSERT_EQ(p.labels.size(), 3u);
    EXPECT_FALSE(p.labels[0].marker.shown); // blue spots get none
    const StripMarker& black = p.labels[1].marker;
    EXPECT_TRUE(black.shown);
    EXPECT_EQ(black.back, White);
    EXPECT_EQ(black.fore, White);
    EXPECT_DOUBLE_EQ(black.left, 38.2 * 100 + 200);
    EXPECT_EQ(black.caption, QStringLiteral("1900    N3ZZ"));
    EXPECT_EQ(p.labels[1].caption, QStringLiteral("N3ZZ#"));
    EXPECT_EQ(p.labels[2].marker.back, Purple);
    EXPECT_EQ(p.labels[2].colour, Purple);

    pass.dial = QStringLiteral("14025");
    EXPECT_FALSE(run(spots).clearStrip);
}

} // namespace
