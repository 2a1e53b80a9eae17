// The level meter on the audio layer's block capture, the device lists of
// the sound device window and the layer's block mode itself.
#include "TestSupport.h"

#include "dialogs/DialogsState.h"
#include "dialogs/SoundDevices.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/MeterBytes.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SoundMeter.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A 16-bit sample whose meter byte (the high byte moved up by 128) is b.
int16_t sampleFor(int b) { return static_cast<int16_t>((b - 128) * 256); }

class SoundMeterTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        auto made = std::make_unique<platform::NullAudioDevice>();
        audio = made.get();
        audio->setDeviceLists({{QStringLiteral("Speakers"), "out-1"}, {QStringLiteral("Headset"), "out-2"}},
                              {{QStringLiteral("Line In"), "in-1"}, {QStringLiteral("USB Codec"), "in-2"}});
        platform::AudioDevice::setInstance(std::move(made));
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << p.toStdString(); };
    }
    void TearDown() override
    {
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        ui::resetForms();
        ProgramFolderTest::TearDown();
    }
    // The peak of a capture that heard the samples.
    int16_t peakHearing(std::vector<int16_t> samples)
    {
        audio->setCaptureInput(std::move(samples));
        EXPECT_TRUE(SoundMeter::StartCapture());
        return SoundMeter::GetPeak();
    }
    platform::NullAudioDevice* audio = nullptr;
    ui::ScriptedDialogs dialogs;
};

TEST_F(SoundMeterTest, PeakIsTheLargestDistanceFrom128OfTheLatestBlock)
{
    struct Case
    {
        const char* what;
        int bufferSize;
        int inputSamples;
        int loudAt;   // -1: silence throughout
        int loudByte;
        int16_t peak;
    };
    const Case cases[] = {
        {"silence", 800, 800, -1, 0, 0},
        {"a byte 0", 800, 800, 17, 0, 128},
        {"a byte 255", 800, 800, 799, 255, 127},
        {"a byte 100", 800, 800, 0, 100, 28},
        // Only the latest complete block counts: the loud first block is gone.
        {"an earlier block", 800, 1600, 5, 0, 0},
        // An unfinished block is not looked at.
        {"a block not full", 800, 1200, 1100, 0, 0},
        // 8000-byte blocks: the meter looks at the first 5001 bytes.
        {"byte 5000 of 8000", 8000, 8000, 5000, 0, 128},
        {"byte 5001 of 8000", 8000, 8000, 5001, 0, 0},
        {"no block yet", 800, 400, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureBufferSize = c.bufferSize;
        std::vector<int16_t> input(static_cast<size_t>(c.inputSamples), sampleFor(128));
        if (c.loudAt >= 0)
            input[static_cast<size_t>(c.loudAt)] = sampleFor(c.loudByte);
        EXPECT_EQ(peakHearing(input), c.peak);
        // A second reading with no new block measures the same block again.
        EXPECT_EQ(SoundMeter::GetPeak(), c.peak);
        SoundMeter::StopCapture();
    }
}

TEST_F(SoundMeterTest, NoCaptureReadsZeroAndStopTwiceIsHarmless)
{
    EXPECT_EQ(SoundMeter::GetPeak(), 0);
    SoundMeter::StopCapture();
    audio->setCaptureInput(std::vector<int16_t>(800, sampleFor(0)));
    ASSERT_TRUE(SoundMeter::StartCapture());
    EXPECT_EQ(SoundMeter::GetPeak(), 128);
    SoundMeter::StopCapture();
    SoundMeter::StopCapture();
    EXPECT_FALSE(SoundMeter::CaptureOpen());
    EXPECT_EQ(SoundMeter::GetPeak(), 0);
}

TEST_F(SoundMeterTest, AToneThroughTheNullDeviceShowsItsAmplitude)
{
    // Half of full scale: the meter's bytes swing about 64 either side.
    audio->setCaptureInput(platform::toneSamples(700, 8000, 8000, 0.5));
    CaptureBufferSize = 800;
    ASSERT_TRUE(SoundMeter::StartCapture());
    const int peak = SoundMeter::GetPeak();
    EXPECT_GE(peak, 62);
    EXPECT_LE(peak, 65);
}

TEST_F(SoundMeterTest, AnInputAtAnotherRateIsMeasuredAtTheMetersRate)
{
    // A 48 kHz WAV: an 800-byte block is 4800 samples, and meter byte i is
    // sample 6 i.
    std::vector<int16_t> samples(48000, sampleFor(128));
    samples[6 * 400] = sampleFor(0);
    platform::writeWav16(path(QStringLiteral("in.wav")), samples, 48000, 1);
    audio->setCaptureInput({});
    audio->setCaptureInputFromWav(path(QStringLiteral("in.wav")));
    CaptureBufferSize = 800;
    ASSERT_TRUE(SoundMeter::StartCapture());
    // Ten blocks of 4800 samples; the last one is silent.
    EXPECT_EQ(SoundMeter::GetPeak(), 0);
    const QByteArray first = platform::toMeterBytes(std::vector<int16_t>(samples.begin(), samples.begin() + 4800),
                                                      48000, 1, 800);
    ASSERT_EQ(first.size(), 800);
    EXPECT_EQ(SoundMeter::peakOf(first, 800), 128);
    EXPECT_EQ(static_cast<unsigned char>(first[400]), 0);
}

TEST_F(SoundMeterTest, AMissingInputIsToldAndNeverCrashes)
{
    struct Case
    {
        const char* what;
        int16_t device;
        bool inputThere;
    };
    const Case cases[] = {{"device beyond the list", 5, true}, {"no sound input", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true, c.inputThere));
        CaptureDeviceId = c.device;
        dialogs.answer(ui::vbOK);
        EXPECT_FALSE(SoundMeter::StartCapture());
        EXPECT_FALSE(SoundMeter::CaptureOpen());
        EXPECT_EQ(SoundMeter::GetPeak(), 0);
    }
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("The sound input device is not there"),
                                              QStringLiteral("No sound input device")}));
}

TEST_F(SoundMeterTest, ACaptureDeviceNumberOpensThatInput)
{
    CaptureDeviceId = 1; // the second input: "USB Codec"
    EXPECT_TRUE(SoundMeter::StartCapture());
    CaptureDeviceId = 2;
    dialogs.answer(ui::vbOK);
    EXPECT_FALSE(SoundMeter::StartCapture());
}

TEST_F(SoundMeterTest, DeviceListsFillTheSoundDeviceWindowAndChooseTheOutput)
{
    SoundDevices* window = ui::form<SoundDevices>();
    struct Case
    {
        int16_t mode, pgmIn, pgmOut, variRx, variTx;
        int inIndex, outIndex;
        QByteArray output;
    };
    const Case cases[] = {
        {0, 2, 1, 0, 0, 2, 1, "out-1"},
        {0, 0, 0, 0, 2, 0, 0, ""},
        // Choosing the modem's devices: its own positions, and its output.
        {1, 0, 0, 1, 2, 1, 2, "out-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.pgmOut * 10 + c.variTx);
        SoundDevicesMode = c.mode, PgmInIndex = c.pgmIn, PgmOutIndex = c.pgmOut;
        VariRxIndex = c.variRx, VariTxIndex = c.variTx;
        audio->setOutputDevice("out-2");
        SoundMeter::FillCmb1Devices(window);
        SoundMeter::FillCmbDevices(window);
        ASSERT_EQ(window->Cmb1Devices->ListCount(), 3);
        EXPECT_EQ(window->Cmb1Devices->List(0), QStringLiteral("Default Sound Output"));
        EXPECT_EQ(window->Cmb1Devices->List(2), QStringLiteral("Headset"));
        ASSERT_EQ(window->cmbDevices->ListCount(), 3);
        EXPECT_EQ(window->cmbDevices->List(1), QStringLiteral("Line In"));
        EXPECT_EQ(window->cmbDevices->ListIndex(), c.inIndex);
        EXPECT_EQ(window->Cmb1Devices->ListIndex(), c.outIndex);
        EXPECT_EQ(audio->outputDeviceId(), c.output);
    }
}

TEST_F(SoundMeterTest, ASavedChoiceBeyondTheListIsToldOnlyForThePlaybackList)
{
    PgmOutIndex = 7;
    audio->setOutputDevice("out-2");
    dialogs.answer(ui::vbOK);
    SoundMeter::FillCmb1Devices(nullptr);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Error accessing sound card")});
    EXPECT_EQ(audio->outputDeviceId(), QByteArray("out-2"));
    // The capture list fails silently; the main window's call at start
    // loads no sound device window.
    PgmOutIndex = 0;
    PgmInIndex = 9;
    SoundMeter::FillCmbDevices(nullptr);
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_FALSE(ui::isLoaded<SoundDevices>());
}

TEST(AudioBlockCapture, EachFilledBlockIsSignalledOnceOnTheEventLoop)
{
    platform::NullAudioDevice audio;
    std::vector<int16_t> input(1000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<int16_t>(i);
    audio.setCaptureInput(input);
    auto capture = audio.createCapture(8000, 1);
    int signalled = 0;
    capture->setBlockFrames(300, [&] { ++signalled; });
    capture->start();
    EXPECT_EQ(capture->blocksFilled(), 3u);
    EXPECT_EQ(signalled, 0); // handed over through the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(signalled, 3);
    const std::vector<int16_t> latest = capture->latestBlock();
    ASSERT_EQ(latest.size(), 300u);
    EXPECT_EQ(latest.front(), 600);
    EXPECT_TRUE(capture->samples().empty());
    // A capture that goes before its signals arrive is not called.
    auto gone = audio.createCapture(8000, 1);
    gone->setBlockFrames(100, [&] { ++signalled; });
    gone->start();
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(signalled, 3);
}

} // namespace
