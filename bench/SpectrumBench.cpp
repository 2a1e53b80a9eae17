// The spectrum window's chain. BM_SpectrumFrame: one display frame (take a
// block, 2048 or 16384 points at 48000 per second, transform, levels, scan
// and traces drawn into the window's scope, offscreen) - goal under 3 ms at
// 2048 points. BM_CwClip: the clips of scripts/make-cw-clips.py through the
// whole chain with the decoder on and its presets (48000 per second: 256
// points; 11025: "Alt Decode Setup", 128 points), once with the gain control
// as the decoder's switch leaves it (on, at the first start of a program),
// once with it turned off by its button, once with the "Filter" button
// pressed too, and once more with the threshold clicked at y 600 on the
// scope (the decoder's switch puts it at 880), and the character error rate
// against the text sent and the real-time factor (processing time over the
// clip's length) - goals under 2 % at 20 dB from 15 to 40 WPM at 48000 per
// second, and a real-time factor under 0.25. Make the clips first and name
// their folder:
//     scripts/make-cw-clips.py /tmp/cwclips
//     QVK_CW_CLIPS=/tmp/cwclips build/bench/qvk_bench --benchmark_filter=Spectrum
#include "modes/CwClips.h"

#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "modes/SpecDisplay.h"
#include "platform/sound/Audio.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

// A program folder, the null sound device and dialogs that answer at once,
// for one benchmark.
class SpectrumBench
{
public:
    SpectrumBench()
    {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        auto made = std::make_unique<platform::NullAudioDevice>();
        audio = made.get();
        platform::AudioDevice::setInstance(std::move(made));
        ui::setDialogProvider(&dialogs_);
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    }
    ~SpectrumBench()
    {
        ui::resetForms();
        Module3::StopCapture();
        ui::setDialogProvider(nullptr);
        platform::AudioDevice::setInstance(nullptr);
        QDir::setCurrent(previous_);
    }
    platform::NullAudioDevice* audio = nullptr;

private:
    QTemporaryDir dir_;
    QString previous_;
    ui::ScriptedDialogs dialogs_;
};

// A 750 Hz tone with noise, long enough for every frame of a run.
std::vector<int16_t> toneWithNoise(int rate, int seconds)
{
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0, 300);
    std::vector<int16_t> s(static_cast<size_t>(rate) * static_cast<size_t>(seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 750 * double(i) / rate) + noise(random));
    return s;
}

void BM_SpectrumFrame(benchmark::State& state)
{
    SpectrumBench bench;
    const int points = static_cast<int>(state.range(0));
    bench.audio->setCaptureInput(toneWithNoise(48000, 60));
    SpecDisplay* w = ui::form<SpecDisplay>();
    w->Show();
    SpecDisplay::setListText(w->cboBins, QString::number(points));
    w->activate();
    QCoreApplication::processEvents();
    w->RunLoop();
    for (auto _ : state) {
        // One pass: the block, its transform, levels, scan and traces.
        w->RunPass();
        if (Module3::BlocksWaiting() == 0) {
            state.PauseTiming();
            Module3::StopCapture();
            Module3::StartCapture();
            state.ResumeTiming();
        }
    }
    state.counters["frame_ms_budget"] = 3;
}
BENCHMARK(BM_SpectrumFrame)->Arg(2048)->Arg(16384)->Unit(benchmark::kMillisecond);

struct Clip
{
    QString file;
    int wpm = 0;
    int rate = 0;
    double snr = 0;
};

QString clipFolder() { return qEnvironmentVariable("QVK_CW_CLIPS"); }

std::vector<Clip> listedClips()
{
    std::vector<Clip> clips;
    QFile list(clipFolder() + QStringLiteral("/clips.txt"));
    if (!list.open(QIODevice::ReadOnly))
        return clips;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() == 4)
            clips.push_back({QString::fromLatin1(f[0]), f[1].toInt(), f[2].toInt(), f[3].toDouble()});
    }
    return clips;
}

// The decoder as a fresh program start finds it.
void freshDecoder()
{
    ToneOn = 0;
    CharEnded = 0;
    CodeBuffer.clear();
    Word0.clear();
    Word1.clear();
    Word2.clear();
    Word3.clear();
    FirstCharShown = 0;
    OddCount = 0;
    SyncRequest = 0;
    DitRef = 0;
    AgcOn = 0;
    FilterOn = 0;
    FreqLock = 0;
    PeakHold = 0;
    HeldPeakBin = 0;
}

// What the operator does after switching the decoder on.
enum class Buttons
{
    None,       // the gain control as the switch leaves it
    AgcOff,     // "AGC" pressed: off
    AgcOffFilter, // "AGC" and "Filter" pressed: off, and the narrow pass band
    AgcOffFilterClick // and a click in the scope at y 600 for the threshold
};

void BM_CwClip(benchmark::State& state, Clip clip, Buttons buttons)
{
    QFile sentFile(clipFolder() + QStringLiteral("/text.txt"));
    sentFile.open(QIODevice::ReadOnly);
    const QString sent = QString::fromLatin1(sentFile.readAll()).trimmed();
    double rate = 0;
    double realTime = 0;
    double threshold = 0;
    for (auto _ : state) {
        SpectrumBench bench;
        freshDecoder();
        bench.audio->setCaptureInputFromWav(clipFolder() + u'/' + clip.file);
        SpecDisplay* w = ui::form<SpecDisplay>();
        w->Show();
        w->AltSetup->setValue(clip.rate == 11025 ? 1 : 0);
        w->activate();
        cwclips::TextTap tap(w->RichTextBox1->document());
        w->QND_Click();
        // The switch turns the gain control over (on at a first start); a
        // press of "AGC" turns it off again.
        if (buttons != Buttons::None)
            w->Command11_Click();
        if (buttons == Buttons::AgcOffFilter || buttons == Buttons::AgcOffFilterClick)
            w->Command5_Click();
        if (buttons == Buttons::AgcOffFilterClick)
            w->Picture1_MouseDown(1, 500, 600);
        const double start = StreamClockMs;
        QElapsedTimer timer;
        timer.start();
        w->Timer1_Timer();
        double last = -1;
        for (int idle = 0; idle < 50;) {
            QCoreApplication::processEvents();
            idle = StreamClockMs == last ? idle + 1 : 0;
            last = StreamClockMs;
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        threshold = w->Thresh->Value();
        realTime = seconds / ((StreamClockMs - start) / 1000);
        rate = cwclips::characterErrorRate(sent, tap.whole(), cwclips::PreambleLetters);
        if (qEnvironmentVariableIsSet("QVK_CW_SHOW"))
            std::fprintf(stderr, "%s\n%s\n", qPrintable(clip.file), qPrintable(tap.whole()));
    }
    state.counters["wpm"] = clip.wpm;
    state.counters["rate"] = clip.rate;
    state.counters["snr_db"] = clip.snr;
    state.counters["cer_pct"] = 100 * rate;
    state.counters["rtf"] = realTime;
    state.counters["agc"] = AgcOn;
    state.counters["filter"] = FilterOn;
    state.counters["thresh"] = threshold;
}

// One benchmark per clip, registered when the clips are there.
const bool registered = [] {
    const std::vector<Clip> clips = listedClips();
    if (clips.empty()) {
        benchmark::RegisterBenchmark("BM_CwClip/none (set QVK_CW_CLIPS to the folder of scripts/make-cw-clips.py)",
                                     [](benchmark::State& state) {
                                         for (auto _ : state) {
                                         }
                                         state.SkipWithError("no clips");
                                     })
            ->Iterations(1);
        return false;
    }
    for (const Clip& clip : clips)
        for (const auto& [buttons, name] : {std::pair{Buttons::None, "as_switched_on"},
                                            std::pair{Buttons::AgcOff, "agc_off"},
                                            std::pair{Buttons::AgcOffFilter, "agc_off_filter"},
                                            std::pair{Buttons::AgcOffFilterClick, "agc_off_filter_thresh600"}})
            benchmark::RegisterBenchmark(("BM_CwClip/" + clip.file.toStdString() + "/" + name).c_str(), BM_CwClip,
                                         clip, buttons)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
