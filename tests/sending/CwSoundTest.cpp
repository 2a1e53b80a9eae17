// Morse sound: element timing on a fake clock, speed pairs, the rendered
// practice wave file.
#include "core/startup/StartupState.h"
#include "entry/MainWindowState.h"
#include "platform/sound/AudioWav.h"
#include "sending/CwSound.h"
#include "sending/SendingState.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

namespace {

// A clock that moves 0.1 ms on every read; volume changes are stamped with it.
class FakeSound : public sending::SoundHost
{
public:
    double now = 3600;
    struct Change
    {
        int slot;
        int volume;
        double at;
    };
    std::vector<Change> changes;
    QString speedBox;
    int slider = 24;
    int sliderMax = 99;
    int volumeSliderValue = -300;
    QString practiceSpeed;
    double secondsOfDay() override { return now += 0.0001; }
    void doEvents() override {}
    void setSlotVolume(int slot, int v) override { changes.push_back({slot, v, now}); }
    int volumeSlider() override { return volumeSliderValue; }
    void setSpeedBox(const QString& t) override { speedBox = t; }
    bool setSpeedSlider(int v) override
    {
        if (v > sliderMax)
            return false;
        slider = v;
        return true;
    }
    QString practiceSpeedText() override { return practiceSpeed; }
    bool stutter() override { return false; }

    // Lengths of the tone-on stretches, in seconds.
    std::vector<double> marks() const
    {
        std::vector<double> out;
        for (size_t i = 0; i + 1 < changes.size(); ++i)
            if (changes[i].volume != -10000 && changes[i + 1].volume == -10000)
                out.push_back(changes[i + 1].at - changes[i].at);
        return out;
    }
};

TEST(CwSoundTest, MorseTableCoversLettersDigitsAndSigns)
{
    const struct
    {
        QChar c;
        const char* pattern;
    } cases[] = {{'A', ".-"},     {'Q', "--.-"},   {'Z', "--.."},   {'0', "-----"},  {'9', "----."},
                 {'?', "..--.."}, {'.', ".-.-.-"}, {',', "--..--"}, {'/', "-..-."},  {'-', "-....-"},
                 {' ', " "},      {'a', ""},       {'=', ""}};
    for (const auto& c : cases)
        EXPECT_EQ(sending::morsePattern(c.c), QString::fromLatin1(c.pattern)) << QString(c.c).toStdString();
}

TEST(CwSoundTest, DotAndDashLastOneAndThreeUnitsAt24Wpm)
{
    FakeSound host;
    double volume = 0;
    sending::delayTwo(QStringLiteral(".-"), 24 / 2.5, 2, volume, host);
    const auto m = host.marks();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NEAR(m[0], 0.0479, 0.001);
    EXPECT_NEAR(m[1], 0.1438, 0.001);
    // Tone on at the caller's volume, off at silence, on slot 2 only.
    for (const auto& c : host.changes)
        EXPECT_EQ(c.slot, 2);
    EXPECT_EQ(host.changes.front().volume, 0);
    EXPECT_EQ(host.changes.back().volume, -10000);
}

TEST(CwSoundTest, PracticeSpeedFactorScalesTheUnit)
{
    const struct
    {
        const char* text;
        double unit;
    } cases[] = {{"", 0.0479}, {"0.001", 0.1042}, {"0.5", 0.0479}, {"0", 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(sending::morseUnit(9.6, QString::fromLatin1(c.text)), c.unit, 0.0005) << c.text;
}

TEST(CwSoundTest, SlotOneFollowsTheVolumeSlider)
{
    FakeSound host;
    double volume = -5000;
    sending::delayTwo(QStringLiteral("."), 9.6, 1, volume, host);
    EXPECT_EQ(volume, -300);
    EXPECT_EQ(host.changes.front().volume, -300);
}

TEST(CwSoundTest, WaitsEndAtOnceJustAfterMidnight)
{
    FakeSound host;
    host.now = 5;
    sending::timedWait(10, true, host);
    EXPECT_LT(host.now, 5.01);
}

class CwSoundStateTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SoundTagMode = 0;
        SoundTagDigits.clear();
        SoundPatternText.clear();
        PracticeState = {};
        RecalcRunning = 0;
        ProgramClosing = 0;
    }
    void sendText(const QString& text, FakeSound& host)
    {
        for (QChar c : text)
            sending::sendWave(static_cast<int16_t>(c.unicode()), 9.6, 2, 0, host);
    }
};

TEST_F(CwSoundStateTest, SpeedPairSetsTheSpeedAndSoundsNothing)
{
    FakeSound host;
    sendText(QStringLiteral("<CW>30</CW>"), host);
    EXPECT_TRUE(host.marks().empty());
    EXPECT_EQ(host.speedBox, QStringLiteral("30"));
    EXPECT_EQ(host.slider, 30);
    EXPECT_EQ(SoundTagMode, 0);
    sendText(QStringLiteral("E"), host);
    EXPECT_EQ(host.marks().size(), 1u);
}

TEST_F(CwSoundStateTest, RefusedSpeedLeavesOnlySilence)
{
    FakeSound host;
    host.sliderMax = 50;
    sendText(QStringLiteral("<CW>120</CW>"), host);
    EXPECT_EQ(host.slider, 24);
    EXPECT_TRUE(host.marks().empty());
    EXPECT_TRUE(SoundTagDigits.isEmpty());
}

TEST_F(CwSoundStateTest, RecalculationAndShutdownSilenceTheSender)
{
    FakeSound host;
    RecalcRunning = -1;
    sendText(QStringLiteral("E"), host);
    RecalcRunning = 0;
    ProgramClosing = -1;
    sendText(QStringLiteral("E"), host);
    EXPECT_TRUE(host.changes.empty());
}

TEST_F(CwSoundStateTest, RenderedWaveHoldsTheElementsAtTheirLengths)
{
    FakeSound host;
    std::vector<int16_t> samples;
    for (QChar c : QStringLiteral("ET"))
        EXPECT_FALSE(sending::sendWaveX(QString(c), host, samples));
    EXPECT_EQ(SoundPatternText, QStringLiteral(". - "));
    ASSERT_TRUE(sending::sendWaveX(QStringLiteral("*"), host, samples));
    EXPECT_TRUE(SoundPatternText.isEmpty());
    ASSERT_EQ(samples.size(), 44101u);
    // "." 501 tone + 501 silent, " " 501, "-" 1501 tone + 501, " " 501.
    auto toneIn = [&](int from, int to) {
        int loud = 0;
        for (int i = from; i < to; ++i)
            loud += std::abs(samples[static_cast<size_t>(i)]) > 1000;
        return loud;
    };
    EXPECT_GT(toneIn(0, 501), 300);
    EXPECT_EQ(toneIn(501, 1503), 0);
    EXPECT_GT(toneIn(1503, 3004), 900);
    EXPECT_EQ(toneIn(3004, 44101), 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("test_Wave.wav"));
    platform::writeWav16(file, samples, sending::kPracticeWaveRate);
    const platform::PcmClip clip = platform::readWav(file);
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_EQ(clip.channels, 1);
}

TEST_F(CwSoundStateTest, PendingCqRendersTheLongerArrayAndMarksItPlaying)
{
    FakeSound host;
    PracticeState.CqStationPending = -1;
    std::vector<int16_t> samples;
    ASSERT_TRUE(sending::sendWaveX(QStringLiteral("*"), host, samples));
    EXPECT_EQ(samples.size(), 64101u);
    EXPECT_EQ(PracticeState.CqStationPending, 0);
    EXPECT_EQ(PracticeState.CqStationPlaying, -1);
}

TEST(CwSoundTest, ToneMakerStopsAtTheArrayEnd)
{
    std::vector<int16_t> samples(1200, 0);
    EXPECT_EQ(sending::makeTone(QStringLiteral("---"), 3140, samples, 1, 44100, 0), 1200);
}

} // namespace
