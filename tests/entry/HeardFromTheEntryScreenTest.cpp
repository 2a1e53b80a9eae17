// What the entry screen says, as an operator who cannot see it hears it:
// speech support on, a contest worked by keys alone, and the program's own
// voice (espeak-ng through the program's sound output) playing into a
// PulseAudio of the test's own while the sink's monitor is recorded. Each
// phrase the voice was handed must be heard whole, against espeak-ng's own
// rendering of the same text at the same voice and rate, and its stream must
// stay until its sound has played.
//
// The sound goes out in this process: the suite runs in a process of its own
// (see tests/CMakeLists.txt), so that the sound library first meets the
// test's server. Skipped, with the reason, without pulseaudio, pactl, parec
// or espeak-ng.
#include "core/StartupSupport.h"
#include "entry/KeyboardSupport.h"

#include "contest/LookupTestSupport.h"
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "platform/db/Database.h"
#include "speech/SpeechState.h"

#include "platform/sound/AudioQt.h"
#include "platform/sound/HeardSupport.h"
#include "platform/sound/SoundServerSession.h"
#include "platform/sound/SpeechEspeak.h"
#include "speech/TTSSetup.h"

#include <QMediaDevices>
#include <QStandardPaths>

#include <map>
#include <memory>
#include <vector>

namespace {

// The program's voice, with the text of each stream it was handed kept.
class ListenedVoice : public platform::EspeakVoice
{
public:
    explicit ListenedVoice(std::map<int, QString>& texts) : texts_(texts) {}
    int speak(const QString& text, int flags) override
    {
        const int stream = EspeakVoice::speak(text, flags);
        if (stream > 0)
            texts_[stream] = text;
        return stream;
    }

private:
    std::map<int, QString>& texts_;
};

struct Output
{
    const char* name;
    QString sink;     // where the program plays
    QString recorded; // the source recorded
    QStringList modules;
    // The recording keeps pace with the wall clock (a sink without
    // rewinds): what it holds when a stream ends is what had been played.
    bool keepsPace;
};

const QString kFormat = QStringLiteral("format=s16le rate=%1 channels=1").arg(qvktest::kSpeechRate);

const Output kOutputs[] = {
    {"SinkWithoutRewinds", QStringLiteral("plain"), QStringLiteral("plain.monitor"),
     {QStringLiteral("module-null-sink sink_name=plain norewinds=1 ") + kFormat}, true},
    {"OutputASecondLate", QStringLiteral("near"), QStringLiteral("far.monitor"),
     {QStringLiteral("module-null-sink sink_name=near ") + kFormat, QStringLiteral("module-null-sink sink_name=far ") + kFormat,
      QStringLiteral("module-loopback source=near.monitor sink=far latency_msec=1000")},
     false},
};

// One stream of the voice: its text and where the recording stood (in
// frames of 10 ms) as it started and ended.
struct Stream
{
    QString text;
    QString action;
    int startedAt = -1;
    int endedAt = -1;
};

class HeardFromTheEntryScreenTest : public qvktest::OperatedStationFixture, public ::testing::WithParamInterface<int>
{
protected:
    // One sound server for every test of the process: the sound library
    // stays with the first server this process met (it lists that
    // server's sinks and opens its streams there), so an output on a
    // second server would stay silent. Each test loads its own sinks and
    // unloads them again; the server ends with the application.
    static const qvktest::SoundServerSession& server()
    {
        static qvktest::SoundServerSession* session = [] {
            auto* made = new qvktest::SoundServerSession;
            qAddPostRoutine([] { delete session; });
            return made;
        }();
        return *session;
    }

    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
        if (!server().error().isEmpty())
            GTEST_SKIP() << server().error().toStdString();
        for (const char* program : {"parec", "espeak-ng"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";
        // This process's sound output goes to the test's server (the test
        // main puts the environment back), and the sound plays in real time.
        qputenv("PULSE_SERVER", server().address().toUtf8());
        ui::setClock(nullptr);
        const Output& o = output();
        for (const QString& m : o.modules) {
            modules_.push_back(server().loadModule(m));
            ASSERT_GE(modules_.back(), 0) << m.toStdString();
        }
        QAudioDevice device;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QAudioDevice& d : QMediaDevices::audioOutputs())
                    if (d.id() == o.sink.toUtf8())
                        device = d;
                return !device.isNull();
            },
            10000))
            << "the sound output does not list " << o.sink.toStdString();
        platform::AudioDevice::setInstance(std::make_unique<platform::QtAudioDevice>(device));
        platform::SpeechVoice::setFactory([this] { return std::make_unique<ListenedVoice>(texts_); });

        // The station started, with speech support on.
        k_ = startStation();
        // The start chose the output of the station's saved choice (the
        // server's first sink); the speech goes to the one under test.
        ASSERT_TRUE(platform::AudioDevice::instance().setOutputDevice(o.sink.toUtf8()));
        SpeechSetting = SpeechOn = 1;
        speech_ = ui::form<TTSSetup>();
        ASSERT_NE(dynamic_cast<ListenedVoice*>(speech_->Voice.get()), nullptr);
        ASSERT_TRUE(speech_->Voice->available()) << speech_->Voice->errorText().toStdString();
        recording_ = std::make_unique<qvktest::MonitorRecording>(server().environment(), o.recorded, qvktest::kSpeechRate);
        ASSERT_TRUE(recording_->waitUntilRunning());
        QObject::connect(speech_->Voice.get(), &platform::SpeechVoice::StartStream, speech_, [this](int stream) {
            streams_[stream] = {texts_[stream], action_, recordedFrames(), -1};
        });
        QObject::connect(speech_->Voice.get(), &platform::SpeechVoice::EndStream, speech_,
                         [this](int stream) { streams_[stream].endedAt = recordedFrames(); });
    }
    void TearDown() override
    {
        recording_.reset();
        OperatedStationFixture::TearDown();
        // The loopback first, then the sinks it joins.
        for (auto m = modules_.rbegin(); m != modules_.rend(); ++m)
            if (*m >= 0)
                EXPECT_TRUE(server().unloadModule(*m)) << "module " << *m;
    }
    const Output& output() const { return kOutputs[GetParam()]; }
    int recordedFrames() const { return int(recording_->samples().size()) / (qvktest::kSpeechRate / 100); }

    // Does what the operator does, then waits until what it had the program
    // say has been spoken to its end.
    void act(const char* what, const std::function<void()>& keys)
    {
        action_ = QString::fromLatin1(what);
        const size_t before = streams_.size();
        const auto idle = [&] {
            return speech_->SPKBX->text().isEmpty() && speech_->WaitingText().isEmpty() && !speech_->Speaking;
        };
        keys();
        // The speak box is taken up once a second; the test goes on either
        // way, and the check below says what was not said.
        (void)QTest::qWaitFor([&] { return streams_.size() > before && idle(); }, 15000);
        EXPECT_GT(streams_.size(), before) << what << ": nothing was said";
    }
    // The texts spoken for an action.
    QStringList saidFor(const char* what) const
    {
        QStringList out;
        for (const auto& [n, s] : streams_)
            if (s.action == QLatin1String(what) && !s.text.trimmed().isEmpty())
                out << s.text;
        return out;
    }

    static void type(const char* text) { entrytest::type(text); }
    static void key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { entrytest::key(which, modifiers); }
    static void enter(const char* text) { entrytest::enter(text); }
    static int records() { return int(storedCalls().size()); }

    std::vector<int> modules_; // what the test loaded into the server
    Kestrion* k_ = nullptr;
    std::unique_ptr<qvktest::MonitorRecording> recording_;
    TTSSetup* speech_ = nullptr;
    std::map<int, QString> texts_;
    std::map<int, Stream> streams_;
    QString action_;
};

TEST_P(HeardFromTheEntryScreenTest, EveryPhraseOfAKeyboardContestIsHeardWhole)
{
    InpScreen* e = entryInFront();
    act("logging", [&] { entrytest::contact(e, "dl2xyz", "14"); });
    act("dupe", [&] { enter("dl2xyz"); });
    act("F12", [&] { key(Qt::Key_F12); });
    act("Alt+S", [&] {
        enter("ja1abc");
        enter("599");
        enter("599");
        type("25");
        entryInFront();
        key(Qt::Key_S, Qt::AltModifier);
    });
    act("Ctrl+S", [&] { key(Qt::Key_S, Qt::ControlModifier); });
    act("Alt+P", [&] { key(Qt::Key_P, Qt::AltModifier); });
    act("Alt+R", [&] { key(Qt::Key_R, Qt::AltModifier); });
    // F1 sends the call typed (in the empty call field it is the CQ key).
    act("F1", [&] {
        type("w1aw");
        key(Qt::Key_F1);
    });
    act("Esc", [&] { key(Qt::Key_Escape); });
    ASSERT_EQ(records(), 2);

    // What each key had said (the speak box upper-cases what it takes).
    const std::pair<const char*, const char*> expected[] = {
        {"logging", "LOGGED DL2XYZ, NEXT 2"}, {"dupe", "DUPE W/1"},       {"F12", "ENTRY WIPED"},
        {"Alt+S", "LOGGED JA1ABC, NEXT 3"},   {"Ctrl+S", "TOTAL SCORE = "}, {"Alt+P", "SEARCH AND POUNCE"},
        {"Alt+R", "RUN"},                     {"F1", "F1 SENT"},         {"Esc", "STOPPED"}};
    for (const auto& [what, phrase] : expected)
        EXPECT_TRUE(saidFor(what).join(u'|').contains(QLatin1String(phrase)))
            << what << ": said " << saidFor(what).join(u'|').toStdString() << ", not " << phrase;

    // The recording has come to rest after the last phrase's sound: an
    // output a second late passes it on well after its stream ended, and a
    // pause before it may leave the recording silent until then.
    int lastStart = 0;
    for (const auto& [stream, s] : streams_)
        if (!s.text.trimmed().isEmpty())
            lastStart = std::max(lastStart, s.startedAt);
    EXPECT_TRUE(recording_->waitForSilence(2.0, size_t(lastStart) * (qvktest::kSpeechRate / 100)))
        << "no sound came through after the last phrase's stream started";
    const std::vector<double> heard = qvktest::loudnessByFrame(recording_->samples(), qvktest::kSpeechRate / 100);
    int from = 0;
    int n = 0;
    for (const auto& [stream, s] : streams_) {
        if (s.text.trimmed().isEmpty())
            continue;
        const std::string text = (s.action + QStringLiteral(": ") + s.text).toStdString();
        SCOPED_TRACE(text);
        const std::vector<double> rendering =
            qvktest::espeakRendering(s.text, path(QStringLiteral("said%1.wav").arg(++n)), speech_->RateSldr->value());
        ASSERT_FALSE(rendering.empty());
        ASSERT_GE(s.endedAt, 0) << "the stream did not end";
        const qvktest::PhraseHeardInRecording h = qvktest::heardPhrase(heard, std::max(from, s.startedAt), rendering);
        from = h.endsAt;
        // The figures of each phrase go into the test's report.
        QString figures = QStringLiteral("heard %1 ms of its %2 ms of sound, to %3 ms of %4 ms")
                              .arg(h.heardFrames * 10)
                              .arg(h.soundFrames * 10)
                              .arg((h.lastHeardFrame + 1) * 10)
                              .arg((h.lastSoundFrame + 1) * 10);
        const int startsAt = h.endsAt - h.lastSoundFrame - 1; // the rendering's start in the recording
        if (output().keepsPace)
            figures += QStringLiteral("; its stream ended at %1 ms").arg((s.endedAt - startsAt) * 10);
        RecordProperty(text, figures.toStdString());
        EXPECT_EQ(h.lastHeardFrame, h.lastSoundFrame) << "heard to " << (h.lastHeardFrame + 1) * 10 << " ms of "
                                                      << (h.lastSoundFrame + 1) * 10 << " ms";
        EXPECT_GE(h.heardFrames, h.soundFrames * 98 / 100)
            << "heard " << h.heardFrames * 10 << " ms of its " << h.soundFrames * 10 << " ms of sound";
        // Its stream stayed until its last sound had been played (the
        // monitor passes the sound on within a few frames).
        if (output().keepsPace) {
            EXPECT_GE(s.endedAt + 12, h.endsAt)
                << "the stream ended " << (h.endsAt - s.endedAt) * 10 << " ms before its last sound was played";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, HeardFromTheEntryScreenTest, ::testing::Range(0, int(std::size(kOutputs))),
                         [](const ::testing::TestParamInfo<int>& p) { return kOutputs[p.param].name; });

} // namespace
