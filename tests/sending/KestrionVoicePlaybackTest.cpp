// The voice keyer's send: the recorded file is played once to its end
// between keying and releasing the transmitter.
#include "TestSupport.h"

#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "sending/SendingState.h"
#include "sending/VoiceKey.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <memory>

namespace {

class KestrionVoicePlaybackTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        clock = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock.get());
        auto device = std::make_unique<platform::NullAudioDevice>(true);
        audio = device.get();
        platform::AudioDevice::setInstance(std::move(device));
        platform::makeToneWav(path(QStringLiteral("CQ.WAV")), 600, 500, 8000, 0.5);
        k = std::make_unique<Kestrion>();
    }
    void TearDown() override
    {
        k.reset();
        ui::resetForms();
        platform::AudioDevice::setInstance(nullptr);
        dialogs.reset();
        ProgramFolderTest::TearDown();
    }
    QStringList played() const
    {
        QStringList out;
        for (const auto& e : audio->events())
            if (e.action == QLatin1String("play") || e.action == QLatin1String("stop"))
                out << e.action + QLatin1Char(' ') + e.file;
        return out;
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    std::unique_ptr<ui::FakeClock> clock;
    platform::NullAudioDevice* audio = nullptr;
    std::unique_ptr<Kestrion> k;
};

TEST_F(KestrionVoicePlaybackTest, TheFileIsPlayedOnceToItsEndAndTheKeyerWindowShown)
{
    k->SendVoice(QStringLiteral(" "), QStringLiteral("cq.wav"));
    // The media control finds the file without regard to case and plays it
    // once, to its end.
    EXPECT_EQ(played(), QStringList{QStringLiteral("play CQ.WAV")});
    EXPECT_TRUE(ui::isLoaded<VoiceKey>());
    EXPECT_EQ(LastMsg, QStringLiteral("cq.wav"));
    EXPECT_FALSE(SendingOn);
}

TEST_F(KestrionVoicePlaybackTest, AMissingFileIsNotPlayedAndARescanSendsNothing)
{
    k->SendVoice(QStringLiteral(" "), QStringLiteral("NOFILE.WAV"));
    EXPECT_TRUE(played().isEmpty());
    EXPECT_EQ(LastMsg, QStringLiteral("NOFILE.WAV"));
    EXPECT_FALSE(SendingOn);
    ui::resetForms();
    RecalcRunning = kTrue;
    LastMsg.clear();
    k->SendVoice(QStringLiteral(" "), QStringLiteral("CQ.WAV"));
    EXPECT_TRUE(played().isEmpty());
    EXPECT_FALSE(ui::isLoaded<VoiceKey>());
    EXPECT_TRUE(LastMsg.isEmpty());
}

} // namespace
