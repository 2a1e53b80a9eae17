// A spoken command from the synthesiser's voice to the station action: the
// phrase is spoken into a WAV, the sound input hears it while recognition
// listens, the recogniser hands the text to the voice-command window, and
// the command runs.
#include "core/MainWindowSupport.h"

#include "core/StartupState.h"
#include "entry/InpScreen.h"
#include "platform/Audio.h"
#include "platform/AudioWav.h"
#include "platform/Recogniser.h"
#include "platform/Speech.h"
#include "platform/SpeechEspeak.h"
#include "speech/DebugForm.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "speech/VoiceCommand.h"

#include <QTimer>

namespace {

// A voice that finishes each sentence as soon as events run.
class FinishingVoice : public platform::RecordingVoice
{
public:
    int speak(const QString& text, int flags) override
    {
        const int stream = RecordingVoice::speak(text, flags);
        QTimer::singleShot(0, this, [this, stream] { emit EndStream(stream); });
        return stream;
    }
};

class VoiceEndToEndTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        voicecmd::createPhraseDatabase(path(QStringLiteral("SELEC.MDB")),
                                       voicecmd::parsePhraseRows(QStringLiteral("WIPE\tFUNCTION\t\tQVK\n"
                                                                                "STOP\tFUNCTION\t{ESC}\t\n")));
        DebugForm::setPhraseSource([] { return QStringList{QStringLiteral("wipe"), QStringLiteral("stop")}; });
        auto device = std::make_unique<platform::NullAudioDevice>();
        input = device.get();
        platform::AudioDevice::setInstance(std::move(device));
        platform::SpeechVoice::setFactory([] { return std::make_unique<FinishingVoice>(); });
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        DebugForm::setPhraseSource({});
        platform::AudioDevice::setInstance({});
        platform::SpeechVoice::setFactory({});
    }
    // Speaks the phrase into the sound input while the voice-command window
    // listens, and lets the recogniser hear it.
    void say(const QString& phrase)
    {
        platform::EspeakVoice voice;
        ASSERT_TRUE(voice.available()) << voice.errorText().toStdString();
        ASSERT_TRUE(voice.setFormatType(18));  // 16 kHz 16-bit mono
        platform::PcmClip clip = platform::parseWav(voice.speakToWav(phrase, 0));
        clip.samples.resize(clip.samples.size() + platform::Recogniser::kSampleRate, 0);
        input->setCaptureInput(clip.samples);
        SpeechForm* commands = ui::form<SpeechForm>();
        commands->activate();  // shown: it takes the recognitions
        DebugForm* d = ui::form<DebugForm>();
        ASSERT_NE(d->rc(), nullptr) << "the speech recognition model is not installed (pocketsphinx-en-us)";
        if (!d->Listening)
            commands->StartListening();
        ASSERT_TRUE(d->Listening);
        d->rc()->poll();
    }
    platform::NullAudioDevice* input = nullptr;
};

TEST_F(VoiceEndToEndTest, SpokenWipeClearsTheEntry)
{
    InpScreen* entry = ui::form<InpScreen>();
    entry->ECall->setText(QStringLiteral("DL1ABC"));
    say(QStringLiteral("wipe"));
    EXPECT_EQ(RecoText, QStringLiteral("WIPE"));
    EXPECT_TRUE(entry->ECall->text().isEmpty());
}

}  // namespace
