// A spoken command from the synthesiser's voice to the station action: the
// phrase is spoken into a WAV, the sound input hears it while recognition
// listens, the recogniser hands the phrase of the shipped phrase table to the
// voice-command window, and the command runs.
#include "core/MainWindowSupport.h"

#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/Recogniser.h"
#include "platform/sound/Speech.h"
#include "platform/sound/SpeechEspeak.h"
#include "rig/window/RIGform.h"
#include "speech/DebugForm.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "speech/VoiceCommand.h"
#include "speech/VoiceTestSupport.h"

#include <QFile>
#include <QTimer>

namespace voiceendtoendtest {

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
        // The shipped phrase table, and the recogniser's phrases from it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/SELEC.MDB"), path(QStringLiteral("SELEC.MDB"))));
        QFile::setPermissions(path(QStringLiteral("SELEC.MDB")), QFile::ReadOwner | QFile::WriteOwner);
        auto device = std::make_unique<platform::NullAudioDevice>();
        input = device.get();
        platform::AudioDevice::setInstance(std::move(device));
        platform::SpeechVoice::setFactory([] { return std::make_unique<FinishingVoice>(); });
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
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
        commands->Desktop = &desktop;
        commands->activate();  // shown: it takes the recognitions
        DebugForm* d = ui::form<DebugForm>();
        ASSERT_NE(d->rc(), nullptr) << "the speech recognition model is not installed (pocketsphinx-en-us)";
        // A fresh start of listening opens the sound input anew, on this phrase.
        commands->StopListening();
        commands->StartListening();
        ASSERT_TRUE(d->Listening);
        d->rc()->poll();
    }
    platform::NullAudioDevice* input = nullptr;
    qvktest::RecordingDesktop desktop;
};

TEST_F(VoiceEndToEndTest, SpokenWipeClearsTheEntry)
{
    InpScreen* entry = ui::form<InpScreen>();
    entry->ECall->setText(QStringLiteral("DL1ABC"));
    say(QStringLiteral("wipe"));
    EXPECT_EQ(RecoText, QStringLiteral("WIPE"));
    EXPECT_TRUE(entry->ECall->text().isEmpty());
}

// Every phrase of the shipped table can be said, so none is left out.
TEST_F(VoiceEndToEndTest, NoPhraseOfTheShippedTableIsLeftOut)
{
    DebugForm* d = ui::form<DebugForm>();
    ASSERT_NE(d->rc(), nullptr) << "the speech recognition model is not installed (pocketsphinx-en-us)";
    EXPECT_TRUE(d->Phrases().unheard().isEmpty()) << d->Phrases().unheard().join(u'\n').toStdString();
    EXPECT_TRUE(d->rc()->skippedPhrases().isEmpty());
    EXPECT_TRUE(d->CmdGrammarLoaded);
    const auto pronounce = [d](const QString& w) { return d->rc()->pronunciation(w); };
    const QStringList table = voicecmd::allPhrases(path(QStringLiteral("SELEC.MDB")));
    ASSERT_GT(table.size(), 50);
    for (const QString& phrase : table)
        EXPECT_EQ(d->Phrases().phraseFor(phrase, pronounce), phrase);
    // Every station command the recogniser listens for is a phrase of the
    // table or sounds like one, so it runs when heard.
    for (const QString& command : voicecmd::stationCommands()) {
        const QString phrase = d->Phrases().phraseFor(command, pronounce);
        EXPECT_TRUE(voicecmd::findPhrase(path(QStringLiteral("SELEC.MDB")), phrase)) << command.toStdString();
    }
}

// Numbers, abbreviations and words the dictionary lacks, said the way an
// operator says them, reach the command handling as the table's phrases,
// a phrase the operator added with a number in it too. The handling asks
// back with each phrase (confirmation is on, so no station command runs
// here), and a spoken "yes" runs the last one.
TEST_F(VoiceEndToEndTest, EachSpokenFormReachesTheTablesPhrase)
{
    {
        platform::Database table(path(QStringLiteral("SELEC.MDB")));
        table.execute(QStringLiteral("INSERT INTO selections (wordphrase, Type, Action) VALUES (?, ?, ?)"),
                      {QStringLiteral("PRESET 3"), QStringLiteral("FUNCTION"), QStringLiteral("{F3}")});
        table.close();
    }
    ui::form<DebugForm>()->ConfirmationCB->setValue(1);
    const struct
    {
        const char* said;
        const char* phrase;
    } cases[] = {
        {"function two", "FUNCTION TWO"}, {"function twelve", "FUNCTION TWELVE"},
        {"c w", "CW"},                     {"voice keyer", "VOICE KEYER"},
        {"q r n", "QRN"},                  {"sixty", "SIXTY"},
        // The fixed command word FOURTY sounds like the table's FORTY.
        {"forty", "FORTY"},                {"preset three", "PRESET 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        RecoText.clear();
        say(QString::fromLatin1(c.said));
        const QString phrase = QString::fromLatin1(c.phrase);
        EXPECT_EQ(RecoText, phrase);
        EXPECT_EQ(ui::form<SpeechForm>()->LastResp, phrase);
        EXPECT_EQ(ui::form<TTSSetup>()->MainTxtBox->toPlainText(), QStringLiteral("Did You Say ") + phrase);
    }
    EXPECT_TRUE(desktop.steps.isEmpty());
    say(QStringLiteral("yes"));
    EXPECT_EQ(RecoText, QStringLiteral("YES"));
    EXPECT_EQ(desktop.steps, QStringList{QStringLiteral("keys {F3}")});
}

}  // namespace voiceendtoendtest
