// The mixer class and the mixer window on a mixer in memory: device names
// and kinds, opening and closing, the failure values, volume in percent of
// the control's range (its minimum counted), channels, the selection list,
// and the window's slider setting the chosen device's own level. The ALSA
// mixer is read where the machine has a sound card.
#include "TestSupport.h"
#include "modes/MixerWin.h"
#include "modes/WinMixer.h"
#include "platform/Errors.h"
#include "platform/sound/Mixer.h"
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::FakeMixer;
using platform::MixerLevel;

FakeMixer::Line line(const QString& name, int channels, std::optional<MixerLevel> volume, std::optional<bool> mute = false)
{
    return {{name, channels, 0x1000}, mute, std::move(volume)};
}

// Two cards: the first with a playback side (a 16-bit master and three
// sources) and a capture side (a control whose range starts below 0, and a
// capture-source choice); the second a card with only a playback side.
std::unique_ptr<FakeMixer> twoCards()
{
    auto m = std::make_unique<FakeMixer>();
    FakeMixer::Destination playback{line("Master", 2, MixerLevel{0, 65535, {0, 0}}),
                                    {line("PCM", 2, MixerLevel{0, 255, {100, 100}}), line(QStringLiteral(" Mic") + QChar(0) + QStringLiteral("junk"), 1, {}, {}),
                                     line("Line", 2, MixerLevel{0, 31, {0, 0}})},
                                    std::nullopt};
    playback.line.info.componentType = 4;
    FakeMixer::Destination capture{line("Capture", 2, MixerLevel{-20, 80, {30, 30}}),
                                   {line("Mic", 1, {}), line("Line", 2, {}), line("CD", 2, {})},
                                   std::vector<bool>{false, true, false}};
    m->mixers.push_back({playback, capture});
    m->mixers.push_back({FakeMixer::Destination{line("Master", 1, MixerLevel{0, 100, {40}}), {}, std::nullopt}});
    m->devices[0] = {{QStringLiteral("Card A"), 0}, {QStringLiteral("Speaker"), 1}};
    m->devices[1] = {{QStringLiteral("Card A Playback"), 0}};
    m->devices[2] = {{QStringLiteral("Card A Capture"), 0}};
    m->devices[3] = {{QStringLiteral("Midi Through"), -1}};
    return m;
}

class WinMixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = twoCards();
        fake = made.get();
        mixer = std::make_unique<clsWinMixer>(std::move(made));
    }
    FakeMixer* fake = nullptr;
    std::unique_ptr<clsWinMixer> mixer;
};

TEST_F(WinMixerTest, DeviceNamesAndCountsByKind)
{
    EXPECT_EQ(mixer->DeviceCount(clsWinMixer::kMixer), 2);
    EXPECT_EQ(mixer->DeviceCount(clsWinMixer::kMidiIn), 0);
    EXPECT_EQ(mixer->DeviceCount(0x50000000), 0);
    // The name in its 32-character field: 7 characters, 25 NULs.
    const QString speaker = mixer->DeviceName(1, clsWinMixer::kMixer);
    EXPECT_EQ(speaker, QStringLiteral("Speaker") + QString(25, QChar(0)));
    EXPECT_EQ(mixer->DeviceName(0, clsWinMixer::kWaveOut).left(15), QStringLiteral("Card A Playback"));
    EXPECT_EQ(mixer->DeviceName(9, clsWinMixer::kWaveIn), QString(32, QChar(0)));
    EXPECT_EQ(mixer->DeviceName(0, 7), QString());
}

TEST_F(WinMixerTest, OpeningClosesTheOpenDeviceAndAFailedOpenLeavesNone)
{
    EXPECT_TRUE(mixer->DeviceOpen(0, clsWinMixer::kMixer));
    EXPECT_TRUE(mixer->DeviceOpen(1, clsWinMixer::kMixer));
    EXPECT_EQ(mixer->DestinationCount(), 1);
    EXPECT_FALSE(mixer->DeviceOpen(0, clsWinMixer::kMidiOut));
    EXPECT_EQ(mixer->MixerHandle, 0);
    EXPECT_EQ(fake->calls, (std::vector<QString>{"open 0", "close", "open 1", "close", "open 0"}));
    EXPECT_EQ(mixer->DestinationCount(), -1);
}

TEST_F(WinMixerTest, WithNoDeviceOpenEveryReadGivesItsFailureValue)
{
    EXPECT_EQ(mixer->DestinationCount(), -1);
    EXPECT_EQ(mixer->SourceCount(0), -1);
    EXPECT_EQ(mixer->DestinationChannels(0), -1);
    EXPECT_EQ(mixer->SourceType(0, 0), -1);
    EXPECT_EQ(mixer->DestinationName(0), QString());
    EXPECT_FALSE(mixer->DestinationMute(0));
    EXPECT_EQ(mixer->DestinationVolume(0, -1), -1);
    EXPECT_TRUE(mixer->SourceSelected(1, 1));
    mixer->setDestinationVolume(0, -1, 80);
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(WinMixerTest, LinesOfTheOpenMixer)
{
    ASSERT_TRUE(mixer->DeviceOpen(0, clsWinMixer::kMixer));
    EXPECT_EQ(mixer->DestinationCount(), 2);
    EXPECT_EQ(mixer->SourceCount(0), 3);
    EXPECT_EQ(mixer->SourceCount(5), -1);
    EXPECT_EQ(mixer->DestinationName(0), QStringLiteral("Master"));
    // Cut at the first NUL and trimmed.
    EXPECT_EQ(mixer->SourceName(0, 1), QStringLiteral("Mic"));
    EXPECT_EQ(mixer->SourceChannels(0, 1), 1);
    EXPECT_EQ(mixer->DestinationType(0), 4);
    // A line without a mute control, or no line at all, reads as muted.
    EXPECT_FALSE(mixer->DestinationMute(0));
    EXPECT_TRUE(mixer->SourceMute(0, 1));
    EXPECT_TRUE(mixer->SourceMute(0, 9));
    mixer->setDestinationMute(0, true);
    EXPECT_TRUE(mixer->DestinationMute(0));
}

TEST_F(WinMixerTest, VolumeInPercentOfTheControlsRange)
{
    ASSERT_TRUE(mixer->DeviceOpen(0, clsWinMixer::kMixer));
    // 0 to 65535: 50 % is 32767.5, stored as 32768 (halves to even), read back as 50.
    mixer->setDestinationVolume(0, -1, 50);
    EXPECT_EQ(fake->find(0, -1)->volume->values, (std::vector<long>{32768, 32768}));
    EXPECT_EQ(mixer->DestinationVolume(0, -1), 50);
    // One channel of a stereo line; -1 reads the larger.
    mixer->setDestinationVolume(0, 1, 75);
    EXPECT_EQ(fake->find(0, -1)->volume->values, (std::vector<long>{32768, 49151}));
    EXPECT_EQ(mixer->DestinationVolume(0, 0), 50);
    EXPECT_EQ(mixer->DestinationVolume(0, -1), 75);
    // A range that starts below 0: the minimum is counted both ways.
    EXPECT_EQ(mixer->DestinationVolume(1, -1), 50);
    mixer->setDestinationVolume(1, -1, 25);
    EXPECT_EQ(fake->find(1, -1)->volume->values, (std::vector<long>{5, 5}));
    mixer->setSourceVolume(0, 2, 0, 100);
    EXPECT_EQ(fake->find(0, 2)->volume->values, (std::vector<long>{31, 0}));
    // No volume control: -1, and a set does nothing.
    EXPECT_EQ(mixer->SourceVolume(0, 1, -1), -1);
    mixer->setSourceVolume(0, 1, -1, 30);
    // A channel the line does not have is the caller's error.
    try {
        mixer->DestinationVolume(0, 2);
        ADD_FAILURE() << "no error for channel 2";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::SubscriptOutOfRange);
    }
    EXPECT_THROW(mixer->setDestinationVolume(0, -2, 10), platform::RuntimeError);
}

TEST_F(WinMixerTest, TheSelectionListMakesOneSourceTheChosenOne)
{
    ASSERT_TRUE(mixer->DeviceOpen(0, clsWinMixer::kMixer));
    EXPECT_TRUE(mixer->SourceSelected(1, 1));
    EXPECT_FALSE(mixer->SourceSelected(1, 0));
    mixer->setSourceSelected(1, 2, true);
    EXPECT_EQ(*fake->mixers[0][1].selection, (std::vector<bool>{false, false, true}));
    // Whatever the value, the source becomes the one selected.
    mixer->setSourceSelected(1, 0, false);
    EXPECT_EQ(*fake->mixers[0][1].selection, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(mixer->SourceSelected(1, 7));
    // No selection list on the playback side; no such destination at all.
    EXPECT_FALSE(mixer->SourceSelected(0, 0));
    mixer->setSourceSelected(0, 0, true);
    EXPECT_FALSE(fake->mixers[0][0].selection.has_value());
    EXPECT_TRUE(mixer->SourceSelected(4, 0));
}

class MixerWinTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::setMixerBackendFactory([this] {
            auto made = twoCards();
            fake = made.get();
            return made;
        });
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        ProgramFolderTest::TearDown();
    }
    FakeMixer* fake = nullptr;
    ui::ScriptedDialogs dialogs;
};

TEST_F(MixerWinTest, OpensOnTheMixersWithTheFirstOpenAndTheSliderShowsItsLevel)
{
    MixerWin* w = ui::form<MixerWin>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QVK Mixer"));
    EXPECT_EQ(w->cboDevMode->Text(), QStringLiteral("Mixer"));
    ASSERT_EQ(w->cboDev->ListCount(), 2);
    EXPECT_EQ(w->cboDev->List(0), QStringLiteral("Card A"));
    EXPECT_EQ(w->cboDev->List(1), QStringLiteral("Speaker"));
    EXPECT_EQ(fake->calls, std::vector<QString>{"open 0"});
    // Card A's master stands at 0; showing it changes nothing.
    EXPECT_EQ(w->HScroll1->Value(), 0);
    EXPECT_EQ(fake->find(0, -1)->volume->values, (std::vector<long>{0, 0}));
    EXPECT_TRUE(w->Option1[0]->isChecked());
    // The speaker's at 40 of 100; the capture side of card A at 50 of -20 to 80.
    w->cboDev->setListIndex(1);
    EXPECT_EQ(w->HScroll1->Value(), 40);
    EXPECT_EQ(fake->find(0, -1)->volume->values, (std::vector<long>{40}));
    w->cboDevMode->setListIndex(0);
    EXPECT_EQ(w->HScroll1->Value(), 50);
    EXPECT_EQ(fake->find(1, -1)->volume->values, (std::vector<long>{30, 30}));
}

TEST_F(MixerWinTest, TheSliderSetsTheChosenDevicesOwnLevel)
{
    MixerWin* w = ui::form<MixerWin>();
    const struct
    {
        int kind;
        int destination; // whose level the slider sets; -1 none
    } cases[] = {{0, 1}, {1, 0}, {4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        w->cboDevMode->setListIndex(c.kind);
        ASSERT_EQ(w->cboDev->ListIndex(), 0);
        w->HScroll1->setValue(75);
        const std::vector<long> playback = fake->find(0, -1)->volume->values;
        const std::vector<long> capture = fake->find(1, -1)->volume->values;
        EXPECT_EQ(playback, c.destination == 0 ? (std::vector<long>{49151, 49151}) : (std::vector<long>{0, 0}));
        EXPECT_EQ(capture, c.destination == 1 ? (std::vector<long>{55, 55}) : (std::vector<long>{30, 30}));
        // The sources keep their levels.
        EXPECT_EQ(fake->find(0, 0)->volume->values, (std::vector<long>{100, 100}));
        fake->find(0, -1)->volume->values = {0, 0};
        fake->find(1, -1)->volume->values = {30, 30};
    }
}

TEST_F(MixerWinTest, MidiDevicesHaveNoLevelAndADeviceThatWillNotOpenIsTold)
{
    MixerWin* w = ui::form<MixerWin>();
    dialogs.answer(ui::vbOK);
    w->cboDevMode->setListIndex(3);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Couldn't open the device!")});
    EXPECT_EQ(w->cboDev->List(0), QStringLiteral("Midi Through"));
    w->HScroll1->setValue(20);
    EXPECT_EQ(fake->calls.back(), QStringLiteral("open 0"));
    w->cboDevMode->setListIndex(2); // MIDI in: no devices, nothing opened
    EXPECT_EQ(w->cboDev->ListCount(), 0);
    EXPECT_FALSE(fake->isOpen());
    // Help has no advice about another operating system.
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_TRUE(dialogs.prompts().last().endsWith(QStringLiteral("Volume/Record level of the device.")));
}

TEST_F(MixerWinTest, RemoteWithoutARigLinkClientWorksLocally)
{
    MixerWin* w = ui::form<MixerWin>();
    w->Option1[1]->click();
    EXPECT_EQ(w->cboDev->ListCount(), 0);
    w->cboDevMode->setListIndex(1);
    EXPECT_EQ(w->cboDev->List(0), QStringLiteral("Card A Playback"));
    // The reply of a server that would list the kind.
    const QString reply = w->GetCombo(4);
    EXPECT_EQ(reply, QStringLiteral("MIX//Card A") + QString(26, QChar(0)) + QStringLiteral(",Speaker") + QString(25, QChar(0)) +
                         QStringLiteral(","));
    EXPECT_EQ(w->DeviceKind, clsWinMixer::kMixer);
}

TEST(AlsaMixerTest, TheMachinesCardsAreListedAndOpened)
{
    if (QFile::exists(QStringLiteral("/proc/asound/cards")) == false)
        GTEST_SKIP() << "no ALSA on this machine";
    std::unique_ptr<platform::MixerBackend> alsa = platform::makeAlsaMixer();
    if (alsa->deviceCount(platform::MixerKind::Mixer) == 0)
        GTEST_SKIP() << "no sound card on this machine";
    clsWinMixer mixer(std::move(alsa));
    EXPECT_NE(mixer.DeviceName(0, clsWinMixer::kMixer).at(0), QChar(0));
    ASSERT_TRUE(mixer.DeviceOpen(0, clsWinMixer::kMixer));
    EXPECT_EQ(mixer.DestinationCount(), 2);
    // Read only: the machine's levels are left as they are.
    const int32_t level = mixer.DestinationVolume(0, -1);
    EXPECT_TRUE(level == -1 || (level >= 0 && level <= 100));
    EXPECT_GE(mixer.SourceCount(0), 0);
    mixer.DeviceClose();
    EXPECT_EQ(mixer.MixerHandle, 0);
}

TEST(AlsaMixerTest, TheNullAudioDeviceNeverReachesTheMachinesMixer)
{
    qputenv("QVK_AUDIO", "null");
    clsWinMixer mixer;
    EXPECT_EQ(mixer.DeviceCount(clsWinMixer::kMixer), 0);
    EXPECT_FALSE(mixer.DeviceOpen(0, clsWinMixer::kMixer));
    EXPECT_FALSE(platform::masterVolumeLeft().has_value());
}

} // namespace
