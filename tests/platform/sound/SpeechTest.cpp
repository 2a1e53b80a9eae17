#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/Speech.h"
#include "platform/sound/SpeechEspeak.h"
#include "ui/Pause.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using platform::EspeakVoice;
using platform::PcmClip;

double seconds(const PcmClip& c) { return double(c.frames()) / c.sampleRate; }

double rms(const PcmClip& c)
{
    if (c.samples.empty())
        return 0;
    double sum = 0;
    for (int16_t s : c.samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(c.samples.size()));
}

// Real synthesis through espeak-ng into WAV images, read back with the audio
// layer's own reader (so the sound layer can play what the voice makes).
class EspeakWavTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(voice.available()) << voice.errorText().toStdString(); }
    PcmClip say(const QString& text, int flags = platform::SpeakIsXml)
    {
        QByteArray wav = voice.speakToWav(text, flags);
        EXPECT_FALSE(wav.isEmpty());
        return platform::parseWav(wav);
    }
    EspeakVoice voice;
};

TEST_F(EspeakWavTest, SentenceBecomesAudibleSpeechOfPlausibleLength)
{
    PcmClip c = say(QStringLiteral("This is a test of the speech output."));
    EXPECT_EQ(c.sampleRate, 22050);
    EXPECT_EQ(c.bitsPerSample, 16);
    EXPECT_EQ(c.channels, 1);
    // Eight short words at about 175 words a minute.
    EXPECT_GT(seconds(c), 1.0);
    EXPECT_LT(seconds(c), 5.0);
    EXPECT_GT(rms(c), 1000.0);
}

TEST_F(EspeakWavTest, RateScaleSpeedsUpAndSlowsDown)
{
    EXPECT_EQ(EspeakVoice::wordsPerMinute(-10), 80);
    EXPECT_EQ(EspeakVoice::wordsPerMinute(0), 175);
    EXPECT_EQ(EspeakVoice::wordsPerMinute(10), 450);
    for (int r = -10; r < 10; ++r)
        EXPECT_LT(EspeakVoice::wordsPerMinute(r), EspeakVoice::wordsPerMinute(r + 1)) << r;

    const QString text = QStringLiteral("Contest station ready, please call now.");
    ASSERT_TRUE(voice.setRate(-10));
    const double slow = seconds(say(text));
    ASSERT_TRUE(voice.setRate(0));
    const double normal = seconds(say(text));
    ASSERT_TRUE(voice.setRate(10));
    const double fast = seconds(say(text));
    EXPECT_GT(slow, normal * 1.5);
    EXPECT_LT(fast, normal * 0.6);

    EXPECT_FALSE(voice.setRate(11));
    EXPECT_FALSE(voice.setRate(-11));
    EXPECT_EQ(voice.rate(), 10);
}

TEST_F(EspeakWavTest, VolumeScalesTheLevel)
{
    const QString text = QStringLiteral("Volume check one two three.");
    const double full = rms(say(text));
    ASSERT_TRUE(voice.setVolume(50));
    const double half = rms(say(text));
    ASSERT_TRUE(voice.setVolume(0));
    const double none = rms(say(text));
    EXPECT_GT(half, full * 0.3);
    EXPECT_LT(half, full * 0.7);
    EXPECT_LT(none, full * 0.02);
    EXPECT_FALSE(voice.setVolume(101));
    EXPECT_EQ(voice.volume(), 0);
}

TEST_F(EspeakWavTest, OutputFollowsTheChosenFormat)
{
    struct Case
    {
        int type, rate, bits, channels;
    };
    for (Case c : {Case{4, 8000, 8, 1}, Case{5, 8000, 8, 2}, Case{6, 8000, 16, 1}, Case{9, 11025, 8, 2},
                   Case{22, 22050, 16, 1}, Case{34, 44100, 16, 1}, Case{39, 48000, 16, 2}}) {
        auto f = platform::speechFormat(c.type);
        ASSERT_TRUE(f) << c.type;
        EXPECT_EQ(f->sampleRate, c.rate) << c.type;
        EXPECT_EQ(f->bits, c.bits) << c.type;
        EXPECT_EQ(f->channels, c.channels) << c.type;
    }
    EXPECT_FALSE(platform::speechFormat(3));
    EXPECT_FALSE(platform::speechFormat(40));
    EXPECT_FALSE(voice.setFormatType(40));

    const QString text = QStringLiteral("Format test.");
    const PcmClip native = say(text);
    ASSERT_TRUE(voice.setFormatType(4));
    const PcmClip narrow = say(text);
    EXPECT_EQ(narrow.sampleRate, 8000);
    EXPECT_EQ(narrow.bitsPerSample, 8);
    EXPECT_EQ(narrow.channels, 1);
    EXPECT_NEAR(seconds(narrow), seconds(native), 0.01);
    EXPECT_NEAR(rms(narrow), rms(native), rms(native) * 0.1);
    ASSERT_TRUE(voice.setFormatType(39));
    const PcmClip wide = say(text);
    EXPECT_EQ(wide.sampleRate, 48000);
    EXPECT_EQ(wide.channels, 2);
    EXPECT_NEAR(seconds(wide), seconds(native), 0.01);
}

TEST_F(EspeakWavTest, MarkupIsActedOnNotReadOut)
{
    const double plain = seconds(say(QStringLiteral("hello there")));
    const double paused = seconds(say(QStringLiteral("hello <break time=\"1500ms\"/> there")));
    EXPECT_GT(paused - plain, 1.2);
}

TEST_F(EspeakWavTest, VoicesAreListedAndChosenByPosition)
{
    const QStringList voices = voice.voices();
    ASSERT_FALSE(voices.isEmpty());
    EXPECT_TRUE(voices.contains(QStringLiteral("English (America)")));
    EXPECT_EQ(voice.voiceIndex(), -1);
    EXPECT_FALSE(voice.setVoice(-1));
    EXPECT_FALSE(voice.setVoice(int(voices.size())));
    ASSERT_TRUE(voice.setVoice(int(voices.indexOf(QStringLiteral("English (America)")))));
    EXPECT_GT(rms(say(QStringLiteral("American voice."))), 1000.0);
}

TEST(EspeakDataTest, MissingDataIsReportedAndNothingIsSpoken)
{
    QTemporaryDir empty;
    ASSERT_TRUE(QDir(empty.path()).mkdir(QStringLiteral("espeak-ng-data")));
    EspeakVoice::setDataPath(empty.path());
    {
        EspeakVoice voice;
        EXPECT_FALSE(voice.available());
        EXPECT_TRUE(voice.errorText().contains(QStringLiteral("espeak-ng"))) << voice.errorText().toStdString();
        EXPECT_TRUE(voice.errorText().contains(QStringLiteral("espeak-ng-data")));
        EXPECT_TRUE(voice.voices().isEmpty());
        EXPECT_EQ(voice.speak(QStringLiteral("nothing"), platform::SpeakAsync), 0);
        EXPECT_TRUE(voice.speakToWav(QStringLiteral("nothing")).isEmpty());
    }
    // With the data back, the next voice speaks again.
    EspeakVoice::setDataPath(QString());
    EspeakVoice voice;
    EXPECT_TRUE(voice.available());
    EXPECT_FALSE(voice.speakToWav(QStringLiteral("back")).isEmpty());
}

// Spoken streams: synthesis in the background, sound through the audio
// layer's null device, events paced by a fake clock.
class EspeakStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto device = std::make_unique<platform::NullAudioDevice>();
        audio = device.get();
        platform::AudioDevice::setInstance(std::move(device));
        ui::setClock(&clock);
        voice = std::make_unique<EspeakVoice>();
        ASSERT_TRUE(voice->available());
    }
    void TearDown() override
    {
        voice.reset();
        ui::setClock(nullptr);
        platform::AudioDevice::setInstance(nullptr);
    }
    std::vector<QString> actions() const
    {
        std::vector<QString> out;
        for (const auto& e : audio->events())
            out.push_back(e.action);
        return out;
    }

    ui::FakeClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0))};
    platform::NullAudioDevice* audio = nullptr;
    std::unique_ptr<EspeakVoice> voice;
};

TEST_F(EspeakStreamTest, StreamPlaysThroughTheAudioLayerAndReportsWordsAndEnd)
{
    QSignalSpy start(voice.get(), &platform::SpeechVoice::StartStream);
    QSignalSpy end(voice.get(), &platform::SpeechVoice::EndStream);
    QSignalSpy words(voice.get(), &platform::SpeechVoice::Word);
    QSignalSpy visemes(voice.get(), &platform::SpeechVoice::Viseme);

    const int stream = voice->speak(QStringLiteral("Turn road left"), 11);
    EXPECT_EQ(stream, 1);
    voice->waitForSynthesis();
    ASSERT_EQ(start.count(), 1);
    EXPECT_EQ(start[0][0].toInt(), stream);
    EXPECT_TRUE(voice->streaming());
    EXPECT_EQ(actions(), (std::vector<QString>{"load", "play"}));
    EXPECT_GT(voice->streamLengthMs(), 500);
    // The first word starts at once; the rest wait for the clock.
    ASSERT_EQ(words.count(), 1);
    EXPECT_EQ(end.count(), 0);

    clock.advance(voice->streamLengthMs() / 1000.0);
    voice->pump();
    ASSERT_EQ(words.count(), 3);
    const int expected[3][2] = {{0, 4}, {5, 4}, {10, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(words[i][0].toInt(), stream);
        EXPECT_EQ(words[i][1].toInt(), expected[i][0]) << i;
        EXPECT_EQ(words[i][2].toInt(), expected[i][1]) << i;
    }
    EXPECT_GT(visemes.count(), 3);
    for (const auto& v : visemes)
        EXPECT_TRUE(v[1].toInt() >= 0 && v[1].toInt() <= 21);
    ASSERT_EQ(end.count(), 1);
    EXPECT_EQ(end[0][0].toInt(), stream);
    EXPECT_FALSE(voice->streaming());
    EXPECT_EQ(actions().back(), QStringLiteral("stop"));
}

// Only the words of the text are reported, each once and in order. espeak-ng
// also marks the end of some clauses with a word of no length, left over from
// a clause it made before (one of the same text, or of a message said
// earlier); the speak box would move its selection off the word being spoken.
TEST_F(EspeakStreamTest, EveryWordReportedIsAWordOfTheText)
{
    struct Case
    {
        QString before; // said in full first
        QString text;
        std::vector<std::pair<int, int>> words; // position, length
    };
    const std::vector<Case> cases = {
        {{}, QStringLiteral("Please copy my call sign, over."), {{0, 6}, {7, 4}, {12, 2}, {15, 4}, {20, 4}, {26, 4}}},
        {QStringLiteral("Station calling please repeat your call sign"), QStringLiteral("Turn road left"),
         {{0, 4}, {5, 4}, {10, 4}}},
    };
    for (const Case& c : cases) {
        if (!c.before.isEmpty()) {
            voice->speak(c.before, 11);
            voice->waitForSynthesis();
            clock.advance(voice->streamLengthMs() / 1000.0 + 0.5);
            voice->pump();
            ASSERT_FALSE(voice->streaming()) << c.before.toStdString();
        }
        QSignalSpy words(voice.get(), &platform::SpeechVoice::Word);
        QSignalSpy end(voice.get(), &platform::SpeechVoice::EndStream);
        const int stream = voice->speak(c.text, 11);
        voice->waitForSynthesis();
        // Well past its end (the fake clock moves in whole milliseconds).
        clock.advance(voice->streamLengthMs() / 1000.0 + 0.5);
        voice->pump();
        ASSERT_EQ(end.count(), 1) << c.text.toStdString();
        std::vector<std::pair<int, int>> heard;
        for (const auto& w : words) {
            EXPECT_EQ(w[0].toInt(), stream);
            heard.emplace_back(w[1].toInt(), w[2].toInt());
        }
        EXPECT_EQ(heard, c.words) << c.text.toStdString();
    }
}

TEST_F(EspeakStreamTest, PurgeEndsTheCurrentStreamBeforeTheNextStarts)
{
    QSignalSpy start(voice.get(), &platform::SpeechVoice::StartStream);
    QSignalSpy end(voice.get(), &platform::SpeechVoice::EndStream);
    QSignalSpy words(voice.get(), &platform::SpeechVoice::Word);
    voice->speak(QStringLiteral("A long first sentence that is cut off."), 11);
    voice->waitForSynthesis();
    ASSERT_EQ(start.count(), 1);
    const int wordsOfFirst = int(words.count());

    const int second = voice->speak(QStringLiteral("Second"), 11);
    ASSERT_EQ(end.count(), 1);
    EXPECT_EQ(end[0][0].toInt(), 1);
    EXPECT_EQ(actions().back(), QStringLiteral("stop"));
    voice->waitForSynthesis();
    ASSERT_EQ(start.count(), 2);
    EXPECT_EQ(start[1][0].toInt(), second);
    // Only words of the second stream come after the purge.
    for (qsizetype i = wordsOfFirst; i < words.count(); ++i)
        EXPECT_EQ(words[i][0].toInt(), second);
}

TEST_F(EspeakStreamTest, RequestsWithoutPurgeAreSpokenInTurn)
{
    QSignalSpy start(voice.get(), &platform::SpeechVoice::StartStream);
    QSignalSpy end(voice.get(), &platform::SpeechVoice::EndStream);
    voice->speak(QStringLiteral("One"), platform::SpeakAsync);
    voice->speak(QStringLiteral("Two"), platform::SpeakAsync);
    voice->waitForSynthesis();
    ASSERT_EQ(start.count(), 1);
    clock.advance(voice->streamLengthMs() / 1000.0);
    voice->pump();
    ASSERT_EQ(end.count(), 1);
    ASSERT_EQ(start.count(), 2);
    EXPECT_EQ(start[1][0].toInt(), 2);
}

TEST_F(EspeakStreamTest, SynchronousSpeakReturnsWhenSpoken)
{
    QSignalSpy end(voice.get(), &platform::SpeechVoice::EndStream);
    const int stream = voice->speak(QStringLiteral("Wait for me"), platform::SpeakSync);
    ASSERT_EQ(end.count(), 1);
    EXPECT_EQ(end[0][0].toInt(), stream);
    EXPECT_FALSE(voice->streaming());
}

// An output that plays late: its buffers go on playing after their length
// has passed, until the test lets them end (the sound server has played
// them).
class LateOutputBuffer : public platform::SoundBufferBase
{
public:
    LateOutputBuffer(const QString& file, std::vector<LateOutputBuffer*>& live)
        : SoundBufferBase(file, 22050), live_(live)
    {
        live_.push_back(this);
    }
    ~LateOutputBuffer() override { live_.erase(std::find(live_.begin(), live_.end(), this)); }
    void play(bool) override { playing = true; }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    bool playing = false;

protected:
    void volumeChanged(int) override {}
    void frequencyChanged(int) override {}

private:
    std::vector<LateOutputBuffer*>& live_;
};

class LateOutputDevice : public platform::AudioDevice
{
public:
    bool available() const override { return true; }
    std::unique_ptr<platform::SoundBuffer> createBuffer(const QString& wavPath) override
    {
        return std::make_unique<LateOutputBuffer>(wavPath, live);
    }
    std::unique_ptr<platform::SoundBuffer> createBufferFromSamples(const QString& name, std::vector<int16_t>, int,
                                                                   const QByteArray&) override
    {
        return std::make_unique<LateOutputBuffer>(name, live);
    }
    bool captureAvailable() const override { return false; }
    std::unique_ptr<platform::SoundCapture> createCapture(int, int) override { return {}; }
    std::vector<LateOutputBuffer*> live;
};

TEST(EspeakLateOutputTest, APhraseEndsWhenTheOutputHasPlayedItAndTheNextWaitsForIt)
{
    auto owned = std::make_unique<LateOutputDevice>();
    LateOutputDevice* device = owned.get();
    platform::AudioDevice::setInstance(std::move(owned));
    ui::FakeClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0))};
    ui::setClock(&clock);
    {
        EspeakVoice voice;
        ASSERT_TRUE(voice.available());
        QSignalSpy start(&voice, &platform::SpeechVoice::StartStream);
        QSignalSpy end(&voice, &platform::SpeechVoice::EndStream);
        voice.speak(QStringLiteral("Entry wiped"), platform::SpeakAsync);
        voice.speak(QStringLiteral("Total score"), platform::SpeakAsync);
        voice.waitForSynthesis();
        ASSERT_EQ(start.count(), 1);
        ASSERT_EQ(device->live.size(), 1u);
        // Its length and a few seconds more have passed; the output still
        // plays it, so it goes on and the second phrase waits.
        clock.advance(voice.streamLengthMs() / 1000.0 + 3.0);
        voice.pump();
        EXPECT_EQ(end.count(), 0);
        EXPECT_EQ(start.count(), 1);
        EXPECT_TRUE(device->live.front()->playing);
        // The output has played it: it ends and the second one starts.
        device->live.front()->playing = false;
        voice.pump();
        ASSERT_EQ(end.count(), 1);
        ASSERT_EQ(start.count(), 2);
        EXPECT_EQ(start[1][0].toInt(), 2);
        // An output that never plays the second one at all is given up
        // long after its length.
        clock.advance(voice.streamLengthMs() / 1000.0 + 1.0);
        voice.pump();
        EXPECT_EQ(end.count(), 1);
        clock.advance(EspeakVoice::kStalledOutputMs / 1000.0);
        voice.pump();
        EXPECT_EQ(end.count(), 2);
    }
    ui::setClock(nullptr);
    platform::AudioDevice::setInstance(nullptr);
}

TEST(SpeechVisemeTest, PhonemesMapToMouthShapes)
{
    struct Case
    {
        const char* phoneme;
        int viseme;
    };
    for (Case c : {Case{"_", 0}, Case{"_:", 0}, Case{"", 0}, Case{"aI", 11}, Case{"a", 1}, Case{"@", 1},
                   Case{"A:", 2}, Case{"O:", 3}, Case{"eI", 4}, Case{"3:", 5}, Case{"i:", 6}, Case{"w", 7},
                   Case{"oU", 8}, Case{"aU", 9}, Case{"OI", 10}, Case{"h", 12}, Case{"r", 13}, Case{"l", 14},
                   Case{"s", 15}, Case{"tS", 16}, Case{"D", 17}, Case{"f", 18}, Case{"t", 19}, Case{"N", 20},
                   Case{"m", 21}})
        EXPECT_EQ(platform::speechaudio::visemeForPhoneme(QString::fromLatin1(c.phoneme)), c.viseme) << c.phoneme;
}

} // namespace
