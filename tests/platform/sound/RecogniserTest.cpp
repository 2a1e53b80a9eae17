#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/Recogniser.h"
#include "platform/sound/SpeechEspeak.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using platform::Recogniser;

const QStringList kCommands = {QStringLiteral("mode c w"), QStringLiteral("stop sending"),
                               QStringLiteral("band forty meters"), QStringLiteral("send call")};

// Everything a recogniser reported, one line per event.
struct EventLog
{
    QStringList lines;
    std::vector<platform::RecoResult> results;

    platform::RecoEvents events()
    {
        platform::RecoEvents e;
        e.startStream = [this](int s, int64_t) { lines << QStringLiteral("StartStream %1").arg(s); };
        e.endStream = [this](int s, int64_t, bool released) {
            lines << QStringLiteral("EndStream %1 %2").arg(s).arg(released);
        };
        e.soundStart = [this](int, int64_t) { lines << QStringLiteral("SoundStart"); };
        e.soundEnd = [this](int, int64_t) { lines << QStringLiteral("SoundEnd"); };
        e.phraseStart = [this](int, int64_t) { lines << QStringLiteral("PhraseStart"); };
        e.hypothesis = [this](int, int64_t, const QString&) { lines << QStringLiteral("Hypothesis"); };
        e.recognition = [this](int, int64_t, int, const platform::RecoResult& r) {
            lines << QStringLiteral("Recognition ") + r.phrase.text;
            results.push_back(r);
        };
        e.falseRecognition = [this](int, int64_t, const QString&) { lines << QStringLiteral("FalseRecognition"); };
        return e;
    }
    QStringList recognised() const { return lines.filter(QStringLiteral("Recognition ")); }
};

// The recogniser on the installed model; a machine without the model fails
// every test here with the reason.
class RecogniserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reco = std::make_unique<Recogniser>();
        ASSERT_TRUE(reco->available()) << reco->errorText().toStdString();
        reco->setEvents(log.events());
    }
    void TearDown() override { platform::AudioDevice::setInstance({}); }

    // espeak-ng speaks the text into a 16 kHz mono WAV image.
    static QByteArray spoken(const QString& text)
    {
        platform::EspeakVoice voice;
        EXPECT_TRUE(voice.available()) << voice.errorText().toStdString();
        EXPECT_TRUE(voice.setFormatType(18)); // 16 kHz 16-bit mono
        return voice.speakToWav(text, 0);
    }

    std::unique_ptr<Recogniser> reco;
    EventLog log;
};

TEST_F(RecogniserTest, HearsEachSpokenCommandExactly)
{
    ASSERT_TRUE(reco->setGrammar(kCommands));
    for (const QString& command : {QStringLiteral("mode c w"), QStringLiteral("stop sending"),
                                   QStringLiteral("band forty meters")}) {
        SCOPED_TRACE(command.toStdString());
        log = {};
        reco->setEvents(log.events());
        const QByteArray wav = spoken(command);
        ASSERT_FALSE(wav.isEmpty());
        QString error;
        ASSERT_TRUE(reco->decodeWav(wav, &error)) << error.toStdString();
        EXPECT_EQ(log.recognised(), QStringList{QStringLiteral("Recognition ") + command});
        ASSERT_EQ(log.results.size(), 1u);
        const platform::RecoResult& r = log.results.front();
        EXPECT_EQ(r.phrase.rule, Recogniser::kRuleName);
        QStringList words;
        for (const auto& e : r.phrase.elements) {
            words << e.displayText;
            EXPECT_FALSE(e.phones.isEmpty()) << e.displayText.toStdString();
        }
        EXPECT_EQ(words.join(QLatin1Char(' ')), command);
        EXPECT_TRUE(r.alternates.has_value());
    }
}

// A phrase may end in a run of words of a named rule: the frequency after
// the command words is heard digit by digit. A rule word the dictionary
// lacks is left out of its rule; a phrase naming no defined rule is left out.
TEST_F(RecogniserTest, APhraseEndingInAValueRuleHearsTheValue)
{
    const std::map<QString, QStringList> rules{
        {QStringLiteral("number"), {QStringLiteral("zero"), QStringLiteral("five"), QStringLiteral("seven"),
                                    QStringLiteral("xqzzyv")}}};
    ASSERT_TRUE(reco->setGrammar({QStringLiteral("set frequency <number>"), QStringLiteral("stop sending"),
                                  QStringLiteral("send <text>")},
                                 rules));
    EXPECT_EQ(reco->skippedPhrases(), QStringList{QStringLiteral("send <text>")});
    EXPECT_TRUE(reco->grammarText().contains(QStringLiteral("<number> = (zero | five | seven)+;")))
        << reco->grammarText().toStdString();
    ASSERT_TRUE(reco->decodeWav(spoken(QStringLiteral("set frequency seven zero five zero"))));
    EXPECT_EQ(log.recognised(), QStringList{QStringLiteral("Recognition set frequency seven zero five zero")});
}

TEST_F(RecogniserTest, AStreamReportsItsEventsInOrder)
{
    ASSERT_TRUE(reco->setGrammar(kCommands));
    ASSERT_TRUE(reco->decodeWav(spoken(QStringLiteral("stop sending"))));
    ASSERT_GE(log.lines.size(), 5);
    EXPECT_EQ(log.lines.front(), QStringLiteral("StartStream 1"));
    EXPECT_EQ(log.lines.back(), QStringLiteral("EndStream 1 1"));
    const auto at = [&](const QString& line) { return log.lines.indexOf(line); };
    EXPECT_LT(at(QStringLiteral("SoundStart")), at(QStringLiteral("PhraseStart")));
    EXPECT_LT(at(QStringLiteral("PhraseStart")), at(QStringLiteral("SoundEnd")));
    EXPECT_LT(at(QStringLiteral("SoundEnd")), at(QStringLiteral("Recognition stop sending")));
    // Events outside the interests are not reported; the next stream counts on.
    reco->setInterests(platform::recoevent::Recognition);
    log.lines.clear();
    ASSERT_TRUE(reco->decodeWav(spoken(QStringLiteral("mode c w"))));
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("Recognition mode c w")});
}

TEST_F(RecogniserTest, PhrasesWithUnknownWordsAreLeftOutOfTheGrammar)
{
    const QStringList phrases = {QStringLiteral("Mode  C W"), QStringLiteral("band xqzzyv"),
                                 QStringLiteral("stop <sending>"), QStringLiteral("   "),
                                 QStringLiteral("stop sending")};
    ASSERT_TRUE(reco->setGrammar(phrases));
    EXPECT_EQ(reco->skippedPhrases(),
              (QStringList{QStringLiteral("band xqzzyv"), QStringLiteral("stop <sending>"), QStringLiteral("   ")}));
    EXPECT_TRUE(reco->grammarText().contains(QStringLiteral("= mode c w | stop sending;")))
        << reco->grammarText().toStdString();
    // Nothing usable: no grammar, and nothing can be decoded or emulated.
    EXPECT_FALSE(reco->setGrammar({QStringLiteral("xqzzyv")}));
    EXPECT_FALSE(reco->hasGrammar());
    QString error;
    EXPECT_FALSE(reco->decodeSamples(std::vector<int16_t>(1600), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(reco->emulate(QStringLiteral("stop sending")));
}

TEST_F(RecogniserTest, SilenceAndNoiseRecogniseNothing)
{
    ASSERT_TRUE(reco->setGrammar(kCommands));
    ASSERT_TRUE(reco->decodeSamples(std::vector<int16_t>(Recogniser::kSampleRate * 2)));
    EXPECT_TRUE(log.recognised().isEmpty());
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("StartStream 1"), QStringLiteral("EndStream 1 1")}));
}

TEST_F(RecogniserTest, ListeningHearsTheSoundInput)
{
    ASSERT_TRUE(reco->setGrammar(kCommands));
    auto device = std::make_unique<platform::NullAudioDevice>();
    platform::NullAudioDevice* input = device.get();
    platform::AudioDevice::setInstance(std::move(device));
    platform::PcmClip clip = platform::parseWav(spoken(QStringLiteral("band forty meters")));
    clip.samples.resize(clip.samples.size() + Recogniser::kSampleRate, 0); // a second of quiet after it
    input->setCaptureInput(clip.samples);
    ASSERT_TRUE(reco->setActive(true));
    EXPECT_TRUE(reco->active());
    reco->poll();
    EXPECT_EQ(log.recognised(), QStringList{QStringLiteral("Recognition band forty meters")});
    ASSERT_TRUE(reco->setActive(false));
    EXPECT_FALSE(reco->active());
    EXPECT_TRUE(log.lines.back().startsWith(QStringLiteral("EndStream")));
}

TEST_F(RecogniserTest, ListeningWithoutASoundInputFails)
{
    ASSERT_TRUE(reco->setGrammar(kCommands));
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true, false));
    QString error;
    EXPECT_FALSE(reco->setActive(true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(reco->active());
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST(RecogniserModelTest, AMissingModelIsReported)
{
    QTemporaryDir empty;
    Recogniser reco(empty.path());
    EXPECT_FALSE(reco.available());
    EXPECT_TRUE(reco.errorText().contains(QStringLiteral("pocketsphinx-en-us")));
    EXPECT_TRUE(reco.engines().isEmpty());
    EXPECT_FALSE(reco.setGrammar({QStringLiteral("stop sending")}));
}

} // namespace
