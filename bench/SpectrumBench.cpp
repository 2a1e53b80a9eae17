// The spectrum window's chain. BM_SpectrumFrame: one display frame (take a
// block, 2048 or 16384 points at 48000 per second, transform, levels, scan
// and traces drawn into the window's scope, offscreen) - goal under 3 ms at
// 2048 points. BM_CwClip: the clips of scripts/make-cw-clips.py through the
// whole chain as the window's sound file input, with the decoder switched on
// and left as it opens, and its character error rate - over the whole text
// sent, the "VVV VVV VVV" it opens with included (cer_pct), and over the text
// after it (cer_text_pct) - and the real-time factor (processing time over
// the clip's length). Goals: under 2 % at 20 dB and under 5 % at 10 dB from
// 15 to 40 WPM, at 48000 and 11025 per second, no worse than fldigi on the
// same clips (FldigiCwBench.cpp), and a real-time factor under 0.25. Make the
// clips first and name their folder:
//     scripts/make-cw-clips.py /tmp/cwclips --snr 20,10,6
//     QVK_CW_CLIPS=/tmp/cwclips build/bench/qvk_bench --benchmark_filter=Spectrum
#include "modes/CwClips.h"

#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "modes/SpecDisplay.h"
#include "platform/CurrentFolder.h"
#include "platform/sound/Audio.h"
#include "platform/sound/CwTone.h"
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
        platform::setCurrentFolder(dir_.path());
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
        platform::setCurrentFolder(previous_);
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

using cwclips::Clip;

QString clipFolder() { return qEnvironmentVariable("QVK_CW_CLIPS"); }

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
    AgcOn = 0;
    FilterOn = 0;
    FreqLock = 0;
    PeakHold = 0;
    HeldPeakBin = 0;
    SpecTiming = {};
    SpecTone.reset();
}

void BM_CwClip(benchmark::State& state, Clip clip)
{
    const QString sent = cwclips::sentText(clipFolder());
    double whole = 0;
    double text = 0;
    double realTime = 0;
    for (auto _ : state) {
        SpectrumBench bench;
        freshDecoder();
        SpecDisplay* w = ui::form<SpecDisplay>();
        w->Show();
        w->activate();
        // The clip as the window's sound file input, the decoder switched on
        // and left as it opens.
        SpecSoundFile = std::make_shared<platform::SoundFileInput>(clipFolder() + u'/' + clip.file);
        cwclips::TextTap tap(w->RichTextBox1->document());
        w->QND_Click();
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
        realTime = seconds / ((StreamClockMs - start) / 1000);
        whole = cwclips::characterErrorRate(cwclips::Preamble + sent, tap.whole(), 0);
        text = cwclips::characterErrorRate(sent, tap.whole(), cwclips::PreambleLetters);
        if (qEnvironmentVariableIsSet("QVK_CW_SHOW"))
            std::fprintf(stderr, "%s\n%s\n", qPrintable(clip.file), qPrintable(tap.whole()));
        SpecSoundFile.reset();
    }
    state.counters["wpm"] = clip.wpm;
    state.counters["rate"] = clip.rate;
    state.counters["snr_db"] = clip.snr;
    state.counters["cer_pct"] = 100 * whole;
    state.counters["cer_text_pct"] = 100 * text;
    state.counters["rtf"] = realTime;
}

// One benchmark per clip, registered when the clips are there.
const bool registered = [] {
    const std::vector<Clip> clips = cwclips::listedClips(clipFolder());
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
        benchmark::RegisterBenchmark(("BM_CwClip/" + clip.file.toStdString() + "/as_opened").c_str(), BM_CwClip, clip)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
