// The live views: the transform's scale, the bands and rows a click selects,
// what each view hands the Morse engine, and the threshold's adaptation.
#include "DecoderSupport.h"

#include "decoder/DecoderState.h"
#include "decoder/LiveSpec.h"

#include <cmath>
#include <numbers>

using namespace quenodel;
using namespace quenodel::modLiveSpec;

namespace {

std::vector<int16_t> sine(double hz, double amplitude, int frames, int rate = kSpectrumRate)
{
    std::vector<int16_t> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return s;
}

class LiveSpecTest : public ::testing::Test
{
protected:
    void view(int number)
    {
        quenodel::Run.ViewMode = static_cast<int16_t>(number - 1);
        clearViews();
    }
    dectest::FakeHost host;
};

TEST_F(LiveSpecTest, AFullScaleSineCentredOnABinReadsAHalf)
{
    view(2);
    addSound(sine(9 * 22050.0 / 256, 1.0, 1024), kSpectrumRate);
    LiveSpecStep(host);
    EXPECT_NEAR(quenodel::Spec.FftValues[9], 0.5, 0.01);
    EXPECT_NEAR(quenodel::Spec.FftValues[9 + 3], 0.0, 0.01);
    // Input at another rate is heard at 22050 a second: the same tone.
    view(2);
    addSound(sine(9 * 22050.0 / 256, 1.0, 4096, 48000), 48000);
    LiveSpecStep(host);
    EXPECT_NEAR(quenodel::Spec.FftValues[9], 0.5, 0.02);
}

TEST_F(LiveSpecTest, BandsHoldTheirBins)
{
    struct Case
    {
        int band, first, last;
    };
    const Case cases[] = {{0, 1, 1},       {9, 10, 10},      {10, 11, 13},     {18, 80, 102},
                          {19, 103, 131},  {22, 220, 250},   {23, 251, 251},   {27, 255, 255}};
    for (const Case& c : cases) {
        int first = 0;
        int last = 0;
        bandBins(c.band, first, last);
        EXPECT_EQ(first, c.first) << c.band;
        EXPECT_EQ(last, c.last) << c.band;
    }
}

TEST_F(LiveSpecTest, ClicksSelectABandAHeightAndARow)
{
    // No click: band 0 at height 127, row 126.
    EXPECT_EQ(bandOfClick(0), 0);
    EXPECT_EQ(levelOfClick(0), 127);
    EXPECT_EQ(rowOfClick(0), 126);
    EXPECT_EQ(bandOfClick(5197), 26);
    EXPECT_EQ(bandOfClick(5390), -1);
    EXPECT_EQ(rowOfClick(1327), 37);
    EXPECT_EQ(rowOfClick(1874), -1);
}

TEST_F(LiveSpecTest, AClickOutsideSelectsNothingAndNoSampleIsHandedOver)
{
    for (int v : {2, 3}) {
        view(v);
        host.samples.clear();
        quenodel::Run.ClickX = 6000;
        quenodel::Run.ClickY = 2000;
        addSound(sine(775, 0.5, 1024), kSpectrumRate);
        LiveSpecStep(host);
        EXPECT_TRUE(host.samples.empty()) << v;
    }
}

TEST_F(LiveSpecTest, EmptyBandsColumnsAndRowsStayBlack)
{
    view(2);
    addSound(sine(5000, 0.9, 1024), kSpectrumRate);
    LiveSpecStep(host);
    for (int column = 13 * 20; column < kPictureWidth; ++column)
        ASSERT_EQ(pixel(column, 0), 0) << column;
    view(1);
    addSound(sine(10000, 0.9, 1024), kSpectrumRate);
    LiveSpecStep(host);
    EXPECT_NE(pixel(2 * 115, 0), 0); // 10 kHz is bin 116, shown in column 2 x 115
    for (int column = 254; column < kPictureWidth; ++column)
        ASSERT_EQ(pixel(column, 0), 0) << column;
    view(3);
    addSound(sine(40, 0.9, 1024), kSpectrumRate);
    LiveSpecStep(host);
    for (int row = 0; row <= 2; ++row)
        EXPECT_EQ(palette()[pixel(0, row)], qRgb(0, 0, 0)) << row;
    EXPECT_NE(palette()[pixel(0, 3)], qRgb(0, 0, 0));
    EXPECT_EQ(pixel(1, 50), 255); // the line ahead of the newest column
}

TEST_F(LiveSpecTest, TheBandViewKeepsTheThresholdWithinItsRange)
{
    // A click far below the picture on band 0: silence reads a bar of -4,
    // above the clicked height, so a mark, and the slider follows the bar
    // no further than 0.
    view(2);
    quenodel::Run.ClickX = 10;
    quenodel::Run.ClickY = 2500;
    host.slider1 = 40;
    LiveSpecStep(host);
    ASSERT_FALSE(host.thresholds.empty());
    EXPECT_EQ(host.thresholds.back(), 0);
    EXPECT_EQ(host.samples, std::vector<int32_t>{20});
}

TEST_F(LiveSpecTest, TheWaterfallKeysOnTheClickedRowAndAdaptsUnlessHeld)
{
    view(3);
    quenodel::Run.ClickY = 1328; // row 36: bin 9, 775 Hz
    host.slider1 = 0;
    addSound(sine(775.2, 0.5, 1024), kSpectrumRate);
    LiveSpecStep(host);
    EXPECT_EQ(host.samples, std::vector<int32_t>{20});
    EXPECT_GT(host.slider1, 1);
    EXPECT_GT(quenodel::Run.PeakLevel, 0);
    EXPECT_EQ(host.pictures, 1);
    // Silence: a space, and no new picture until the 100th step.
    addSound(std::vector<int16_t>(1024), kSpectrumRate);
    LiveSpecStep(host);
    EXPECT_EQ(host.samples.back(), -1);
    EXPECT_EQ(host.pictures, 1);
    // Held: the slider stays where it is.
    host.hold = true;
    quenodel::Run.PeakLevel = 0;
    host.thresholds.clear();
    LiveSpecStep(host);
    EXPECT_TRUE(host.thresholds.empty());
}

TEST_F(LiveSpecTest, ASilentWaveformIsNoMarkAndALoudOneIs)
{
    view(4);
    host.slider1 = 0;
    host.hold = true;
    LiveSpecStep(host);
    EXPECT_EQ(host.samples, std::vector<int32_t>{-1});
    // The trace of silence runs along row 63, in colour 2.
    EXPECT_EQ(pixel(100, 63), 2);
    addSound(sine(500, 0.9, 1024), kSpectrumRate);
    LiveSpecStep(host);
    EXPECT_EQ(host.samples.back(), 20);
}

TEST_F(LiveSpecTest, ThePictureShowsRowZeroAtTheBottomInThePalettesColours)
{
    view(1);
    setPixel(3, 0, 200);
    const QImage image = picture();
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.size(), QSize(368, 127));
    EXPECT_EQ(image.pixelIndex(3, 126), 200);
    EXPECT_EQ(image.pixel(3, 126), qRgb(255, 64, 8 * 23));
    EXPECT_EQ(palette()[1], qRgb(2, 254, 0));
    EXPECT_EQ(palette()[255], qRgb(255, 255, 248));
}

} // namespace
