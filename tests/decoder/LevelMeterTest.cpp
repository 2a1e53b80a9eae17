// The level meter's reading of one buffer, the level strip, and the hex
// text converter of the decoder's SoundMeter module.
#include "DecoderSupport.h"

#include "decoder/DecoderState.h"
#include "decoder/LevelStrip.h"
#include "decoder/SoundMeter.h"

using namespace quenodel;

namespace {

QByteArray buffer(int lowest)
{
    QByteArray b(64, char(128));
    b[10] = static_cast<char>(lowest);
    return b;
}

TEST(LevelMeterTest, ThePeakOfABufferInEachLevelMode)
{
    struct Case
    {
        int lowest;
        const char* mode;
        int level;
    };
    const Case cases[] = {{128, "Med", 0}, {128, "Low", 0}, {128, "High", 0}, {128, "Avg", 0},
                          {0, "Med", 128}, {0, "Low", 64},  {0, "High", 256}, {101, "Low", 14}};
    for (const Case& c : cases) {
        quenodel::Run = RunState{};
        EXPECT_EQ(SoundMeter::levelOf(buffer(c.lowest), 64, QString::fromLatin1(c.mode)), c.level)
            << c.lowest << " " << c.mode;
    }
    // Only the first `count` bytes count.
    QByteArray late(64, char(128));
    late[63] = 0;
    EXPECT_EQ(SoundMeter::levelOf(late, 63, QStringLiteral("Med")), 0);
}

TEST(LevelMeterTest, AvgFollowsTheToneAndHoldsItsReferenceFor800Readings)
{
    const QString avg = QStringLiteral("Avg");
    EXPECT_EQ(SoundMeter::levelOf(buffer(128 - 100), 64, avg), 40);
    EXPECT_EQ(quenodel::Run.LevelReference, 100);
    // Between half and the whole: the reference follows, still a mark.
    EXPECT_EQ(SoundMeter::levelOf(buffer(128 - 70), 64, avg), 40);
    EXPECT_EQ(quenodel::Run.LevelReference, 70);
    // Half or below: a space, the reference held.
    for (int i = 0; i < 798; ++i)
        ASSERT_EQ(SoundMeter::levelOf(buffer(128 - 30), 64, avg), 0) << i;
    EXPECT_EQ(quenodel::Run.LevelReference, 70);
    EXPECT_EQ(quenodel::Run.LevelHoldCount, 799);
    EXPECT_EQ(SoundMeter::levelOf(buffer(128 - 30), 64, avg), 0);
    // The 800th reading since takes the lower peak.
    EXPECT_EQ(SoundMeter::levelOf(buffer(128 - 30), 64, avg), 40);
    EXPECT_EQ(quenodel::Run.LevelReference, 30);
    // Another mode clears the reference.
    SoundMeter::levelOf(buffer(128), 64, QStringLiteral("Med"));
    EXPECT_EQ(quenodel::Run.LevelReference, 0);
    EXPECT_EQ(quenodel::Run.LevelHoldCount, 0);
}

TEST(LevelMeterTest, AvgNeverKeysOnPeaksBelowThree)
{
    for (int peak : {0, 1, 2, 2, 1}) {
        EXPECT_EQ(SoundMeter::levelOf(buffer(128 - peak), 64, QStringLiteral("Avg")), 0) << peak;
        EXPECT_GE(quenodel::Run.LevelReference, 3);
    }
}

TEST(HexToBytesTest, PairsAreReadFromTheEnd)
{
    struct Case
    {
        const char* text;
        const char* bytes; // nullptr: no value
        const char* left;  // the caller's text afterwards
    };
    const Case cases[] = {
        {"0B 01", "\x01\x0B", "0B01"}, {"0B01", "\x01\x0B", "0B01"},   {"0B  01", "\x01\x0B", "0B01"},
        {"1", "\x01", "01"},           {"  5  ", "\x05", "05"},         {"123", "\x23\x01", "0123"},
        {"GG", nullptr, "GG"},         {"", nullptr, ""},               {"0+", nullptr, "0+"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.text);
        const auto got = SoundMeter::HexToBytes(text);
        EXPECT_EQ(text, QString::fromLatin1(c.left)) << c.text;
        if (!c.bytes) {
            EXPECT_FALSE(got.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, QByteArray(c.bytes)) << c.text;
    }
}

TEST(LevelStripTest, WeakLevelsLowerTheCharacterFloorNoFurtherThanSix)
{
    struct Case
    {
        int level;
        int floor;
    };
    const Case cases[] = {{1, 256}, {2, 256}, {4, 256}, {5, 6}, {7, 6}, {10, 9}, {0, 256}, {-1, 256}};
    for (const Case& c : cases) {
        quenodel::Run = RunState{};
        quenodel::Run.Mode5SP = 2;
        quenodel::Cw.CharFloor = 256;
        waterFallStep(c.level, 368);
        EXPECT_EQ(quenodel::Cw.CharFloor, c.floor) << c.level;
    }
}

TEST(LevelStripTest, EverySecondCallDrawsAndAFullStripScrolls)
{
    quenodel::Run.Mode5SP = 2;
    std::vector<StripColumn> drawn;
    for (int i = 0; i < 10; ++i) {
        const StripColumn c = waterFallStep(10, 8);
        if (c.kind != StripColumn::None)
            drawn.push_back(c);
    }
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].kind, StripColumn::Arm);
    EXPECT_EQ(drawn[0].x, 0);
    const int xs[] = {2, 4, 6, 6};
    const bool scrolls[] = {false, false, false, true};
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(drawn[static_cast<size_t>(i)].x, xs[i - 1]) << i;
        EXPECT_EQ(drawn[static_cast<size_t>(i)].scroll, scrolls[i - 1]) << i;
        // Level 10: v = 14, 6 ln 14 = 15.8 -> 16, grey 200.
        EXPECT_EQ(drawn[static_cast<size_t>(i)].grey, 200);
    }
    // Levels of 22 and more are white, level 1 almost black.
    EXPECT_EQ(waterFallStep(22, 8).grey + waterFallStep(22, 8).grey, 255);
    waterFallStep(1, 8);
    EXPECT_EQ(waterFallStep(1, 8).grey, 8);
}

} // namespace
