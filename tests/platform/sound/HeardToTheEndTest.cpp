// The program's sound output on a real sound server, as a listener hears it:
// a PulseAudio of the test's own, the program's output in a process of its
// own (the qvk_soundplay child), and a recording of the sink's monitor.
//
// The sinks are plain null sinks unless a case says otherwise: such a sink
// renders ahead of its clock and takes back what it has not yet played when
// a stream goes away, so whatever a stream ends before it was played never
// reaches the monitor. What the recording heard is compared with what should
// have been played: the speech against espeak-ng's own rendering of the same
// text at the same voice and rate (amounts of sound, frame by frame), the
// SSTV picture's audio sample by sample. Nothing is measured in wall time.
//
// Skipped, with the reason, without pulseaudio, pactl, parec or espeak-ng.
#include "platform/sound/AudioWav.h"
#include "platform/sound/HeardSupport.h"
#include "platform/sound/SoundServerSession.h"
#include "platform/sstv/SstvModem.h"
#include "platform/sstv/SstvModes.h"

#include "TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using qvktest::MonitorRecording;

// Runs the player child to its end and returns the lines it printed; empty
// with `failure` set when it failed.
QStringList runSoundPlayer(const QProcessEnvironment& serverEnv, const QStringList& args, QString& failure)
{
    QProcessEnvironment env = serverEnv;
    env.remove(QStringLiteral("QVK_AUDIO"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(QVK_SOUND_PLAY_CHILD), args);
    if (!QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 240000)) {
        child.kill();
        child.waitForFinished(5000);
        failure = QStringLiteral("the player did not end");
        return {};
    }
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        failure = QStringLiteral("the player failed (%1): %2")
                      .arg(child.exitCode())
                      .arg(QString::fromUtf8(child.readAllStandardError()));
        return {};
    }
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Threads the player keeps spinning for a loaded machine, on the one
// processor it is held to with them.
constexpr int kBusyThreads = 3;

class HeardToTheEndTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        if (!server_.error().isEmpty())
            GTEST_SKIP() << server_.error().toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            GTEST_SKIP() << "parec is not installed (scripts/install-deps.sh installs pulseaudio-utils)";
    }
    // Loads a module into the test's server; false when it refused.
    bool load(const QString& module) { return server_.pactl(QStringList{QStringLiteral("load-module")} + module.split(u' ')); }

    qvktest::SoundServerSession server_;
};

TEST_F(HeardToTheEndTest, EveryPhraseIsHeardToItsLastWordOnEveryOutput)
{
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed (scripts/install-deps.sh installs it)";
    const QStringList phrases = {QStringLiteral("LOGGED K1ABC, NEXT 2"), QStringLiteral("DUPE W/1"),
                                 QStringLiteral("ENTRY WIPED"), QStringLiteral("TOTAL SCORE = 0")};
    // espeak-ng's own rendering of each phrase at the program's voice and
    // rate.
    constexpr int kRate = qvktest::kSpeechRate;
    std::vector<std::vector<double>> renderings;
    for (int i = 0; i < phrases.size(); ++i) {
        renderings.push_back(qvktest::espeakRendering(phrases[i], path(QStringLiteral("phrase%1.wav").arg(i))));
        ASSERT_FALSE(renderings.back().empty()) << phrases[i].toStdString();
    }

    const QString sinkFormat = QStringLiteral("format=s16le rate=%1 channels=1").arg(kRate);
    struct Output
    {
        const char* what;
        QString sink;       // where the program plays
        QString recorded;   // the source recorded
        QStringList modules;
        int busy = 0;       // threads kept spinning in the player meanwhile
    };
    const std::vector<Output> outputs = {
        {"a null sink that renders ahead", QStringLiteral("ahead"), QStringLiteral("ahead.monitor"),
         {QStringLiteral("module-null-sink sink_name=ahead ") + sinkFormat}},
        {"a null sink without rewinds", QStringLiteral("plain"), QStringLiteral("plain.monitor"),
         {QStringLiteral("module-null-sink sink_name=plain norewinds=1 ") + sinkFormat}},
        {"an output a second late (a loopback to another sink)", QStringLiteral("near"), QStringLiteral("far.monitor"),
         {QStringLiteral("module-null-sink sink_name=near ") + sinkFormat,
          QStringLiteral("module-null-sink sink_name=far ") + sinkFormat,
          QStringLiteral("module-loopback source=near.monitor sink=far latency_msec=1000")}},
        {"a loaded machine", QStringLiteral("busy"), QStringLiteral("busy.monitor"),
         {QStringLiteral("module-null-sink sink_name=busy ") + sinkFormat}, kBusyThreads},
    };
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.what);
        for (const QString& m : o.modules)
            ASSERT_TRUE(load(m)) << m.toStdString();
        ASSERT_TRUE(server_.pactl({QStringLiteral("set-default-sink"), o.sink}));
        MonitorRecording recording(server_.environment(), o.recorded, kRate);
        ASSERT_TRUE(recording.waitUntilRunning());

        QStringList args;
        if (o.busy > 0)
            args << QStringLiteral("--busy") << QString::number(o.busy);
        args << QStringLiteral("speak") << phrases;
        QString failure;
        const QStringList lines = runSoundPlayer(server_.environment(), args, failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // Each phrase waited for the one before it to end.
        EXPECT_EQ(lines, QStringList({QStringLiteral("start 1"), QStringLiteral("end 1"), QStringLiteral("start 2"),
                                      QStringLiteral("end 2"), QStringLiteral("start 3"), QStringLiteral("end 3"),
                                      QStringLiteral("start 4"), QStringLiteral("end 4")}));
        ASSERT_TRUE(recording.waitForSilence(2.0));

        const std::vector<double> heard = qvktest::loudnessByFrame(recording.samples(), kRate / 100);
        int from = 0;
        for (int i = 0; i < phrases.size(); ++i) {
            const qvktest::PhraseHeardInRecording h = qvktest::heardPhrase(heard, from, renderings[size_t(i)]);
            from = h.endsAt;
            // Heard whole: its sound to the last frame of it, and all but a
            // frame or two of what lies between.
            EXPECT_EQ(h.lastHeardFrame, h.lastSoundFrame)
                << phrases[i].toStdString() << ": heard to " << (h.lastHeardFrame + 1) * 10 << " ms of "
                << (h.lastSoundFrame + 1) * 10 << " ms";
            EXPECT_GE(h.heardFrames, h.soundFrames * 98 / 100)
                << phrases[i].toStdString() << ": heard " << h.heardFrames * 10 << " ms of its "
                << h.soundFrames * 10 << " ms of sound";
        }
    }
}

TEST_F(HeardToTheEndTest, AnSstvPictureGoesOutWithoutAGapOnAnIdleAndALoadedMachine)
{
    // Robot 36 in colour bars, at the SSTV engine's rate, into a sink of that
    // rate: the samples reach the monitor unchanged. (The sink does not
    // rewind: a rewinding sink mixes a new stream into what it had rendered
    // ahead, and its monitor, which had passed on part of that already,
    // drops the stream's first few milliseconds.)
    constexpr int kRate = 11025;
    QImage picture(320, 240, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
        for (int i = 0; i < 8; ++i)
            p.fillRect(i * 40, 0, 40, 240, bars[i]);
    }
    const int mode = platform::sstv::modeByName(QStringLiteral("Robot 36"));
    ASSERT_GE(mode, 0);
    platform::sstv::SstvEncoder encoder(kRate);
    const std::vector<int16_t> signal = encoder.encode(mode, picture);
    ASSERT_GT(signal.size(), size_t(30 * kRate));
    const QString wav = path(QStringLiteral("picture.wav"));
    platform::writeWav16(wav, signal, kRate, 1);
    ASSERT_TRUE(load(QStringLiteral("module-null-sink sink_name=sstv norewinds=1 format=s16le rate=%1 channels=1").arg(kRate)));
    ASSERT_TRUE(server_.pactl({QStringLiteral("set-default-sink"), QStringLiteral("sstv")}));

    for (const int busy : {0, kBusyThreads}) {
        SCOPED_TRACE(busy == 0 ? "an idle machine" : "a loaded machine");
        MonitorRecording recording(server_.environment(), QStringLiteral("sstv.monitor"), kRate);
        ASSERT_TRUE(recording.waitUntilRunning());
        QStringList args;
        if (busy > 0)
            args << QStringLiteral("--busy") << QString::number(busy);
        args << QStringLiteral("play") << wav;
        QString failure;
        const QStringList lines = runSoundPlayer(server_.environment(), args, failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_EQ(lines, QStringList{QStringLiteral("end")});
        ASSERT_TRUE(recording.waitForSilence(1.0));

        // Where the signal lies in the recording (found by a stretch of the
        // picture that spans line syncs, so that it occurs once), then how
        // many of its samples came through unchanged (a gap shifts the rest).
        const std::vector<int16_t> heard = recording.samples();
        const auto same = [](int a, int b) { return std::abs(a - b) <= 2; };
        const size_t keyAt = signal.size() / 2;
        constexpr size_t kKey = 2048;
        long start = -1;
        for (size_t o = 0; o + kKey <= heard.size() && start < 0; ++o) {
            size_t k = 0;
            while (k < kKey && same(heard[o + k], signal[keyAt + k]))
                ++k;
            if (k == kKey)
                start = long(o) - long(keyAt);
        }
        ASSERT_GE(start, 0) << "the middle of the picture was not heard";
        size_t unchanged = 0;
        for (size_t k = 0; k < signal.size(); ++k)
            if (size_t(start) + k < heard.size() && same(heard[size_t(start) + k], signal[k]))
                ++unchanged;
        EXPECT_EQ(unchanged, signal.size()) << "heard unchanged: " << double(unchanged) / kRate << " s of the picture's "
                                      << double(signal.size()) / kRate << " s";
    }
}

} // namespace
