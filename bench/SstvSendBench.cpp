// Long SSTV sends as they go out of the machine. BM_SstvLongSend/<mode>: the
// SSTV window sends a colour-bar picture, put into its transmit picture, in
// the mode, through the program's own sound layer to a sound server's null
// sink (a sound server of the benchmark's own, pulseaudio), recorded from the
// sink's monitor (parec), while every core but one is kept busy
// (QVK_BENCH_LOAD=n keeps n busy); ten sends
// (QVK_SSTV_SENDS=n for another number). Each recording is searched for gaps
// in the sound (a silence of 5 ms or more between the VIS header's start and
// the picture's end) and read back by the tests' independent SSTV decoder.
// Counters: sends, gaps (over all sends), longest_gap_ms and its place
// gap_at_s (seconds into that send), worst_error (the worst send's mean
// error of a channel, of 255). Goals: no gap, worst_error under 8. Needs
// pulseaudio, pactl and parec; without them each benchmark says so:
//     build/bench/qvk_bench --benchmark_filter=SstvLongSend
#include "SoundServer.h"
#include "platform/sstv/IndependentSstv.h"

#include "modes/SstvWindow.h"
#include "platform/CurrentFolder.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioQt.h"
#include "platform/sound/AudioWav.h"
#include "platform/sstv/SstvEngine.h"
#include "platform/sstv/SstvModes.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

namespace sstv = platform::sstv;

// Keeps all cores but one busy while it lives (QVK_BENCH_LOAD=n: n of them).
class MachineLoad
{
public:
    MachineLoad()
    {
        const int asked = qEnvironmentVariableIntValue("QVK_BENCH_LOAD");
        const unsigned n = asked > 0 ? unsigned(asked) : std::max(1u, std::thread::hardware_concurrency()) - 1;
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                volatile double x = 1;
                while (!stop_)
                    for (int k = 0; k < 100000; ++k)
                        x = std::sqrt(x + k);
            });
    }
    ~MachineLoad()
    {
        stop_ = true;
        for (std::thread& t : threads_)
            t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

struct SendGaps
{
    int count = 0;
    double longestMs = 0;
    double atSeconds = 0;
};

// Runs of 1 ms windows quieter than a twentieth of the sound's level,
// between the first and the last loud sample.
SendGaps gapsIn(const std::vector<int16_t>& s, int rate)
{
    SendGaps g;
    size_t first = 0, last = s.size();
    while (first < s.size() && std::abs(s[first]) < 1000)
        ++first;
    while (last > first && std::abs(s[last - 1]) < 1000)
        --last;
    const size_t w = static_cast<size_t>(rate / 1000);
    double level = 0;
    size_t windows = 0;
    for (size_t i = first; i + w <= last; i += w, ++windows) {
        double e = 0;
        for (size_t k = 0; k < w; ++k)
            e += double(s[i + k]) * s[i + k];
        level += std::sqrt(e / double(w));
    }
    if (windows == 0)
        return g;
    level /= double(windows);
    size_t run = 0, runStart = 0;
    for (size_t i = first; i + w <= last; i += w) {
        double e = 0;
        for (size_t k = 0; k < w; ++k)
            e += double(s[i + k]) * s[i + k];
        if (std::sqrt(e / double(w)) < level / 20) {
            if (run++ == 0)
                runStart = i;
            continue;
        }
        const double ms = double(run * w) * 1000.0 / rate;
        if (ms >= 5) {
            ++g.count;
            if (ms > g.longestMs) {
                g.longestMs = ms;
                g.atSeconds = double(runStart - first) / rate;
            }
        }
        run = 0;
    }
    return g;
}

void BM_SstvLongSend(benchmark::State& state, const char* name)
{
    qvktest::SoundServerSession& session = benchsound::server();
    if (!session.error().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        for (auto _ : state)
            state.SkipWithError("no sound server of the benchmark's own (pulseaudio, pactl, parec)");
        return;
    }
    QTemporaryDir home;
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(home.path());
    qputenv("PULSE_SERVER", session.address().toUtf8());
    platform::AudioDevice::setInstance(std::make_unique<platform::QtAudioDevice>());
    sstv::setEngine(sstv::makeModemEngine());
    const indsstv::Mode peer = [&] {
        for (indsstv::Mode m : indsstv::allModes())
            if (indsstv::nameOf(m) == QLatin1String(name))
                return m;
        return indsstv::Mode::Martin1;
    }();
    const QImage bars = indsstv::bars(indsstv::linesOf(peer), indsstv::widthOf(peer));
    const QString picture = home.filePath(QStringLiteral("bars.png"));
    bars.save(picture);
    const int sends = std::max(1, qEnvironmentVariableIntValue("QVK_SSTV_SENDS") > 0
                                      ? qEnvironmentVariableIntValue("QVK_SSTV_SENDS")
                                      : 10);
    SendGaps all;
    double worstError = 0;
    int done = 0;
    for (auto _ : state) {
        QVKSSTVF* w = ui::form<QVKSSTVF>();
        w->Show();
        w->activate();
        w->CbTX->setListIndex(sstv::modeByName(QLatin1String(name)));
        for (int k = 0; k < sends; ++k) {
            w->XfrPic(picture);
            const QString recording = home.filePath(QStringLiteral("send%1.wav").arg(k));
            QProcess recorder;
            recorder.setProcessEnvironment(session.environment());
            recorder.start(QStringLiteral("parec"),
                           {QStringLiteral("-d"), QStringLiteral("qvk.monitor"), QStringLiteral("--rate=11025"),
                            QStringLiteral("--channels=1"), QStringLiteral("--format=s16le"),
                            QStringLiteral("--file-format=wav"), recording});
            recorder.waitForStarted(5000);
            QTest::qWait(500);
            {
                MachineLoad load;
                w->XMITIT();
                // The window's pump runs until the transmission has ended.
                QElapsedTimer bound;
                bound.start();
                const double most = w->TransmitSeconds() * 1000 + 30000;
                (void)QTest::qWaitFor([&] { return bound.elapsed() > 3000 && !(w->EngineStatus & 8); }, int(most));
            }
            QTest::qWait(1000);
            recorder.terminate();
            recorder.waitForFinished(5000);
            const platform::PcmClip heard = platform::readWav(recording);
            const SendGaps g = gapsIn(heard.samples, heard.sampleRate);
            all.count += g.count;
            if (g.longestMs > all.longestMs)
                all = SendGaps{all.count, g.longestMs, g.atSeconds};
            // The monitor gives sound only while something plays: the
            // recording starts with the header's first leader, which the
            // decoder wants a silence before.
            std::vector<int16_t> padded(static_cast<size_t>(heard.sampleRate), 0);
            padded.insert(padded.end(), heard.samples.begin(), heard.samples.end());
            const indsstv::Decoded back = indsstv::decode(padded, heard.sampleRate);
            const double error = back.image.isNull() ? 255
                                                     : indsstv::meanError(bars, back.image, bars.width(), bars.height()).worst();
            worstError = std::max(worstError, error);
            ++done;
            std::fprintf(stderr, "%s send %d: %d gaps, longest %.1f ms at %.1f s, error %.2f\n", name, k + 1, g.count,
                         g.longestMs, g.atSeconds, error);
        }
        ui::unload<QVKSSTVF>();
        ui::unload<PictureF>();
    }
    state.counters["sends"] = done;
    state.counters["gaps"] = all.count;
    state.counters["longest_gap_ms"] = all.longestMs;
    state.counters["gap_at_s"] = all.atSeconds;
    state.counters["worst_error"] = worstError;
    sstv::setEngine(nullptr);
    platform::AudioDevice::setInstance(nullptr);
    platform::setCurrentFolder(previous);
}

BENCHMARK_CAPTURE(BM_SstvLongSend, Scottie1, "Scottie 1")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SstvLongSend, Martin1, "Martin 1")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SstvLongSend, PD290, "PD290")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
