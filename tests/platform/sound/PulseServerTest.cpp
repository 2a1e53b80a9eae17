// The sound server layer against a real PulseAudio of the test's own: its
// sources with the sink's monitor among them, levels and mutes set and read
// back, and a recording from the monitor of what another program plays.
// Skipped, with the reason, without pulseaudio, pactl or paplay.
#include "modes/KeyedTone.h"
#include "modes/MixerWin.h"
#include "modes/WinMixer.h"
#include "platform/Errors.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/PulseServer.h"
#include "platform/sound/SoundServerSession.h"

#include "TestSupport.h"

#include <QProcess>
#include "ui/Form.h"
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace pulse = platform::pulse;

class PulseServerTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        if (!server_.error().isEmpty())
            GTEST_SKIP() << server_.error().toStdString();
        // This process's libpulse calls go to the test's server (the test
        // main puts the environment back).
        qputenv("PULSE_SERVER", server_.address().toUtf8());
    }
    const pulse::Device* find(const std::vector<pulse::Device>& list, const QByteArray& name)
    {
        for (const pulse::Device& d : list)
            if (d.name == name)
                return &d;
        return nullptr;
    }
    qvktest::SoundServerSession server_;
};

TEST_F(PulseServerTest, TheSinksMonitorIsASourceAndLevelsAndMutesGoBothWays)
{
    ASSERT_TRUE(pulse::available());
    std::vector<pulse::Device> sources = pulse::sources();
    const pulse::Device* monitor = find(sources, "qvk.monitor");
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->monitor);
    EXPECT_FALSE(monitor->description.isEmpty());
    EXPECT_EQ(pulse::defaultSource(), QByteArray("qvk.monitor"));
    EXPECT_EQ(pulse::defaultSink(), QByteArray("qvk"));
    std::vector<pulse::Device> sinks = pulse::sinks();
    ASSERT_NE(find(sinks, "qvk"), nullptr);

    // Half the sink's level on every channel, and muted; then the monitor.
    const size_t channels = find(sinks, "qvk")->volume.size();
    ASSERT_GT(channels, 0u);
    EXPECT_TRUE(pulse::setSinkVolume("qvk", std::vector<uint32_t>(channels, pulse::kNormalVolume / 2)));
    EXPECT_TRUE(pulse::setSinkMute("qvk", true));
    sinks = pulse::sinks();
    const pulse::Device* sink = find(sinks, "qvk");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->volume, std::vector<uint32_t>(channels, pulse::kNormalVolume / 2));
    EXPECT_TRUE(sink->muted);
    EXPECT_TRUE(pulse::setSourceVolume("qvk.monitor", std::vector<uint32_t>(channels, pulse::kNormalVolume / 4)));
    EXPECT_TRUE(pulse::setSourceMute("qvk.monitor", true));
    sources = pulse::sources();
    monitor = find(sources, "qvk.monitor");
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->volume, std::vector<uint32_t>(channels, pulse::kNormalVolume / 4));
    EXPECT_TRUE(monitor->muted);
    // A device that is not there is no success.
    EXPECT_FALSE(pulse::setSinkVolume("gone", {pulse::kNormalVolume}));
    EXPECT_FALSE(pulse::setSourceMute("gone", true));
    EXPECT_EQ(pulse::sourceOf(pulse::idOf("qvk.monitor")), QByteArray("qvk.monitor"));
    EXPECT_FALSE(pulse::sourceOf("alsa_input.pci").has_value());
}

TEST_F(PulseServerTest, ARecordingFromTheMonitorHearsWhatIsPlayedIntoTheSink)
{
    if (QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty())
        GTEST_SKIP() << "paplay is not installed";
    // A 1 kHz tone for four seconds, played by another program into the sink
    // (an idle null sink's monitor may take a second or two to start).
    platform::writeWav16(path(QStringLiteral("tone.wav")), platform::toneSamples(1000, 192000, 48000, 0.5), 48000, 1);
    std::unique_ptr<platform::SoundCapture> capture = pulse::createCapture("qvk.monitor", 8000, 1);
    EXPECT_EQ(capture->sampleRate(), 8000);
    capture->setBlockQueue(800, 64, {});
    capture->start();
    EXPECT_TRUE(capture->isRecording());
    QProcess player;
    player.setProcessEnvironment(server_.environment());
    player.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("qvk"), path(QStringLiteral("tone.wav"))});
    // The loudest block: the tone, at 1 kHz (eight samples a cycle at 8000 a
    // second: zero crossings every four).
    double loudest = 0;
    int crossings = 0;
    std::vector<int16_t> block;
    QElapsedTimer waited;
    waited.start();
    int blocks = 0;
    while (waited.elapsed() < 5000 && loudest < 0.2) {
        if (!capture->takeBlock(block)) {
            QTest::qWait(20);
            continue;
        }
        ++blocks;
        double sum = 0;
        for (int16_t v : block)
            sum += double(v) * v;
        const double rms = std::sqrt(sum / static_cast<double>(block.size())) / 32768;
        if (rms > loudest) {
            loudest = rms;
            crossings = 0;
            for (size_t i = 1; i < block.size(); ++i)
                crossings += (block[i - 1] < 0) != (block[i] < 0);
        }
    }
    capture->stop();
    EXPECT_FALSE(capture->isRecording());
    player.kill();
    player.waitForFinished(2000);
    EXPECT_GT(blocks, 0);
    EXPECT_GT(loudest, 0.2);
    EXPECT_NEAR(crossings, 200, 10); // 1000 Hz over 0.1 s
    // A source that is not there does not start.
    std::unique_ptr<platform::SoundCapture> none = pulse::createCapture("gone", 8000, 1);
    try {
        none->start();
        ADD_FAILURE() << "a missing source started";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::audioerr::NoSoundDevice);
    }
}

TEST_F(PulseServerTest, TheMixerOffersTheServersDevicesAndTheirLevels)
{
    clsWinMixer mixer(platform::makePulseMixer());
    ASSERT_EQ(mixer.DeviceCount(clsWinMixer::kMixer), 1);
    ASSERT_EQ(mixer.DeviceCount(clsWinMixer::kWaveOut), 1);
    const auto named = [&](int kind, int index) {
        const QString n = mixer.DeviceName(index, kind);
        return n.left(n.indexOf(QChar(0)) < 0 ? n.size() : n.indexOf(QChar(0)));
    };
    QStringList inputs;
    for (int i = 0; i < mixer.DeviceCount(clsWinMixer::kWaveIn); ++i)
        inputs << named(clsWinMixer::kWaveIn, i);
    EXPECT_TRUE(inputs.contains(QStringLiteral("Monitor of Null Output"))) << inputs.join(u',').toStdString();
    EXPECT_EQ(mixer.DeviceCount(clsWinMixer::kMidiIn), 0);
    // The sink: its playback side, and its monitor as the capture side.
    ASSERT_TRUE(mixer.DeviceOpen(0, clsWinMixer::kMixer));
    EXPECT_EQ(mixer.DestinationCount(), 2);
    mixer.setDestinationVolume(0, -1, 25);
    EXPECT_EQ(mixer.DestinationVolume(0, -1), 25);
    std::vector<pulse::Device> sinks = pulse::sinks();
    ASSERT_NE(find(sinks, "qvk"), nullptr);
    for (uint32_t v : find(sinks, "qvk")->volume)
        EXPECT_EQ(v, pulse::kNormalVolume / 4);
    mixer.setDestinationVolume(1, -1, 60);
    EXPECT_EQ(mixer.DestinationVolume(1, -1), 60);
    mixer.setDestinationMute(0, true);
    EXPECT_TRUE(mixer.DestinationMute(0));
    EXPECT_EQ(mixer.SourceCount(0), 0);

    // The window on it: the sink listed by its name, the slider at its level.
    platform::setMixerBackendFactory(platform::makePulseMixer);
    MixerWin* w = ui::form<MixerWin>();
    EXPECT_EQ(w->cboDev->List(0), QStringLiteral("Null Output"));
    EXPECT_EQ(w->HScroll1->Value(), 25);
    w->HScroll1->setValue(70);
    sinks = pulse::sinks();
    EXPECT_EQ(find(sinks, "qvk")->volume.front(), std::lround(0.7 * pulse::kNormalVolume));
    ui::resetForms();
    platform::setMixerBackendFactory(nullptr);
}

} // namespace
