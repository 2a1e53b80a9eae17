// The voice keyer: the record box's file-name form, the release of the
// transmitter after a finished command, the window's open buttons and the
// voice sender playing a WAV file through the null audio device.
#include "sending/VoiceKey.h"

#include "sending/SendingSupport.h"
#include "TestSupport.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "ui/Dialogs.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(VoiceKeyRulesTest, RecordFileNameGetsTheWavExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\msg\\cq", "C:\\MSG\\CQ.WAV"},
        {"cq.mp3", "CQ.WAV"},
        {"c:\\a.b\\cq", "C:\\A.WAV"},
        {"/home/op/tu", "/HOME/OP/TU.WAV"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(voicekey::recordFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

class FakeRelease : public voicekey::ReleaseHost
{
public:
    double now = 43200;
    QStringList log;
    double secondsSinceMidnight() override { return now; }
    void wait(double s) override { log << QStringLiteral("wait %1").arg(s); }
    void sendRig(const QString& c) override { log << c; }
    void toggleKey() override { log << QStringLiteral("toggle"); }
};

TEST(VoiceKeyRulesTest, ReleaseFollowsTheSettings)
{
    struct Case
    {
        voicekey::ReleaseSettings s;
        double now;
        const char* log;
    };
    const Case cases[] = {
        {{0, 1, 1.5, true}, 43200, ""},
        {{1, 0, 1.5, false}, 43200, "XBR;XSETBRAVO"},
        {{1, 1, 1.5, false}, 86399, "wait 1.5;XBR;XSETBRAVO"},
        {{1, 0, 0, true}, 43200, "XBR;XSETBRAVO;toggle;wait 0.5;toggle"},
        {{1, 0, 0, true}, 10, "XBR;XSETBRAVO;toggle;toggle"},
        {{1, 0, 0, true}, 85000, "XBR;XSETBRAVO;toggle;toggle"},
    };
    for (const Case& c : cases) {
        FakeRelease host;
        host.now = c.now;
        voicekey::releaseTransmitter(c.s, host);
        EXPECT_EQ(host.log.join(u';'), QString::fromUtf8(c.log)) << c.log;
    }
}

class VoiceKeyWindowTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetSendingState();
        auto device = std::make_unique<platform::NullAudioDevice>();
        audio = device.get();
        platform::AudioDevice::setInstance(std::move(device));
    }
    void TearDown() override
    {
        ui::unload<VoiceKey>();
        VoiceFileForPlay = 0;
        platform::AudioDevice::setInstance(nullptr);
        qvktest::resetSendingState();
        ProgramFolderTest::TearDown();
    }
    platform::NullAudioDevice* audio = nullptr;
};

TEST_F(VoiceKeyWindowTest, ReadingAMissingFileStillAsksBeforeRecording)
{
    VoiceKey* v = ui::form<VoiceKey>();
    v->RecordFile->setText(QStringLiteral("NONE.WAV"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbNo);
    v->Command2_Click();
    EXPECT_TRUE(v->MMControl1.openFile().isEmpty());
    EXPECT_NE(VoiceFileForPlay, 0);
    v->MMControl1.pressRecord();
    EXPECT_EQ(dialogs.prompts(),
              (QStringList{QStringLiteral("File does not exist. "),
                           QStringLiteral("You retrived this file to play are you sure you want to record over it.")}));
    EXPECT_FALSE(v->RecordingArmed);
}

TEST_F(VoiceKeyWindowTest, OverwriteRefusedKeepsTheFileAndAcceptedDeletesIt)
{
    platform::makeToneWav(path(QStringLiteral("CQ.WAV")), 600, 50, 8000, 0.3);
    VoiceKey* v = ui::form<VoiceKey>();
    v->RecordFile->setText(QStringLiteral("CQ.WAV"));
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        v->Command1_Click();
        EXPECT_TRUE(exists(QStringLiteral("CQ.WAV")));
        EXPECT_FALSE(v->MMControl1.RecordMode);
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        v->Command1_Click();
        EXPECT_FALSE(exists(QStringLiteral("CQ.WAV")));
        EXPECT_TRUE(v->MMControl1.RecordMode);
        EXPECT_EQ(v->MMControl1.openFile(), QStringLiteral("CQ.WAV"));
    }
    v->MMControl1.pressRecord();
    EXPECT_TRUE(v->RecordingArmed);
}

TEST_F(VoiceKeyWindowTest, OpenForReadPlaysThroughTheAudioLayerAndStopFinishes)
{
    platform::makeToneWav(path(QStringLiteral("TU.WAV")), 600, 50, 8000, 0.3);
    PttOnOff = 1;
    VoiceKey* v = ui::form<VoiceKey>();
    v->RecordFile->setText(QStringLiteral("tu.wav"));
    v->Command2_Click();
    ASSERT_EQ(v->MMControl1.openFile(), QStringLiteral("tu.wav"));
    // Not waited for, the playback goes on until it is stopped.
    v->MMControl1.Wait = false;
    v->MMControl1.Command(QStringLiteral("Play"));
    EXPECT_EQ(v->MMControl1.Error, 0);
    EXPECT_TRUE(v->MMControl1.playing());
    int finished = 0;
    v->MMControl1.Done = [&] { ++finished; };
    v->MMControl1_Command(QStringLiteral("stop"));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(v->MMControl1.playing());

    // Waited for, a stop that comes in meanwhile ends it: one completion,
    // and nothing reaches the sink.
    v->MMControl1.Wait = true;
    QTimer::singleShot(0, v, [v] { v->MMControl1_Command(QStringLiteral("stop")); });
    v->MMControl1.Command(QStringLiteral("Play"));
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(v->MMControl1.playing());
    EXPECT_TRUE(audio->played().empty());
    PttOnOff = 0;
}

TEST_F(VoiceKeyWindowTest, VoiceSenderPlaysTheNamedFile)
{
    platform::makeToneWav(path(QStringLiteral("CQ.WAV")), 600, 50, 8000, 0.3);
    ShuttingDown = -1;
    Kestrion* k = ui::form<Kestrion>();
    ShuttingDown = 0;
    k->SendVoice(QStringLiteral(" "), QStringLiteral("CQ.WAV"));
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_EQ(audio->played()[0].samples, platform::readWav(path(QStringLiteral("CQ.WAV"))).samples);
    bool played = false;
    for (const auto& e : audio->events())
        played = played || (e.action == QLatin1String("play") && e.file.endsWith(QLatin1String("CQ.WAV")));
    EXPECT_TRUE(played);
    EXPECT_EQ(LastMsg, QStringLiteral("CQ.WAV"));
    EXPECT_EQ(SendingOn, 0);
    EXPECT_TRUE(Module::IsFormVisible<VoiceKey>());
}

TEST_F(VoiceKeyWindowTest, RecordedMessageIsSavedAsAWavFileAndPlaysIntoTheSink)
{
    const auto voice = platform::toneSamples(500, 2205, voicekey::MediaControl::kRecordRate, 0.4);
    audio->setCaptureInput(voice);
    VoiceKey* v = ui::form<VoiceKey>();
    v->RecordFile->setText(QStringLiteral("msg"));
    v->RecordFile_LostFocus();
    ASSERT_EQ(v->RecordFile->text(), QStringLiteral("MSG.WAV"));
    v->Command1_Click();
    v->transport(QStringLiteral("record"));
    EXPECT_EQ(v->MMControl1.Error, 0);
    EXPECT_TRUE(v->RecordingArmed);
    EXPECT_TRUE(v->MMControl1.recording());
    EXPECT_FALSE(exists(QStringLiteral("MSG.WAV")));

    // The round dot ends the recording; its completion saves the file and
    // opens it again.
    v->transport(QStringLiteral("stop"));
    EXPECT_FALSE(v->RecordingArmed);
    EXPECT_FALSE(v->MMControl1.recording());
    EXPECT_EQ(v->MMControl1.openFile(), QStringLiteral("MSG.WAV"));
    const QByteArray file = readFile(QStringLiteral("MSG.WAV"));
    ASSERT_EQ(file.size(), 44 + 2 * qsizetype(voice.size()));
    EXPECT_TRUE(file.startsWith("RIFF"));
    const platform::PcmClip clip = platform::readWav(path(QStringLiteral("MSG.WAV")));
    EXPECT_EQ(clip.sampleRate, voicekey::MediaControl::kRecordRate);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.samples, voice);

    int finished = 0;
    v->MMControl1.Done = [&] { ++finished; };
    v->Command2_Click();
    v->transport(QStringLiteral("Play"));
    EXPECT_EQ(v->MMControl1.Error, 0);
    EXPECT_FALSE(v->MMControl1.playing());
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_EQ(audio->played()[0].samples, voice);
}

TEST_F(VoiceKeyWindowTest, RecordingFailuresAreReported)
{
    struct Case
    {
        const char* what;
        bool input;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"no sound input", false, "MSG.WAV", "No sound input device"},
        {"folder missing", true, "NOFOLDER/MSG.WAV", "Path not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = std::make_unique<platform::NullAudioDevice>(true, c.input);
        device->setCaptureInput({1, 2, 3});
        platform::AudioDevice::setInstance(std::move(device));
        VoiceKey* v = ui::form<VoiceKey>();
        v->RecordFile->setText(QString::fromUtf8(c.file));
        v->Command1_Click();
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        v->transport(QStringLiteral("record"));
        v->transport(QStringLiteral("stop"));
        EXPECT_EQ(dialogs.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(v->RecordingArmed);
        EXPECT_FALSE(exists(QString::fromUtf8(c.file)));
        ui::unload<VoiceKey>();
    }
}

} // namespace
