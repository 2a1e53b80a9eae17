// The CW decoder program on the clips of scripts/make-cw-clips.py (ebook2cw
// keys the text, sox mixes in white noise in a 2500 Hz band), each opened as
// its sound file input: its character error rate - over the whole text sent,
// the "VVV VVV VVV" it opens with included (cer_pct), and over the text after
// it (cer_text_pct) - and real-time factor in the level-meter view it opens in
// (view 5) and in the waterfall (view 3, the click on the tone's row), learning
// the speed itself, with and without drawing the pictures. Goals in view 5:
// under 2 % at 20 dB and under 5 % at 10 dB from 15 to 40 WPM at 48000 and
// 11025 per second, no worse than fldigi on the same clips
// (FldigiCwBench.cpp), and a real-time factor under 0.1 without drawing. Make
// the clips first and name their folder:
//     scripts/make-cw-clips.py /tmp/cwclips --snr 20,10,6
//     QVK_CW_CLIPS=/tmp/cwclips build/bench/qvk_bench --benchmark_filter=Decoder
#include "modes/CwClips.h"

#include "decoder/DecoderState.h"
#include "decoder/MtrForm.h"
#include "decoder/StreamCapture.h"
#include "platform/CurrentFolder.h"
#include "platform/sound/Audio.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_DecoderClip(benchmark::State& state, cwclips::Clip clip, int view, bool drawing)
{
    const QString folder = qEnvironmentVariable("QVK_CW_CLIPS");
    const QString sent = cwclips::sentText(folder);
    double whole = 0;
    double text = 0;
    double realTime = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        const QString previous = QDir::currentPath();
        platform::setCurrentFolder(home.path());
        quenodel::Run = {};
        quenodel::Cw = {};
        quenodel::Spec = {};
        platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>());
        quenodel::capture::useFile(folder + u'/' + clip.file);
        quenodel::MtrForm* w = ui::form<quenodel::MtrForm>();
        w->setDrawing(drawing);
        cwclips::TextTap tap(w->RichTextBox1->document());
        if (view == 5) {
            w->activate();
        } else {
            // The tone's row: 750 Hz is nearest bin 9 (775 Hz), rows 35 to 38.
            quenodel::Run.ClickY = 1328;
            w->SetViewMode(static_cast<int16_t>(view - 1));
        }
        QElapsedTimer timer;
        timer.start();
        int64_t lastClear = 0;
        while (quenodel::capture::waiting() > 0) {
            w->PassWork();
            // The window's one-second timer lets the threshold adapt again.
            if (quenodel::Run.StreamTicks - lastClear >= 4000) {
                lastClear = quenodel::Run.StreamTicks;
                quenodel::Run.PeakLevel = 0;
            }
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        realTime = seconds / (static_cast<double>(quenodel::Run.StreamTicks) / 4000.0);
        whole = cwclips::characterErrorRate(cwclips::Preamble + sent, tap.whole(), 0);
        text = cwclips::characterErrorRate(sent, tap.whole(), cwclips::PreambleLetters);
        if (qEnvironmentVariableIsSet("QVK_CW_SHOW"))
            std::fprintf(stderr, "%s view %d\n%s\n", qPrintable(clip.file), view, qPrintable(tap.whole()));
        ui::resetForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quenodel::capture::close();
        quenodel::capture::useDevice();
        platform::AudioDevice::setInstance(nullptr);
        platform::setCurrentFolder(previous);
    }
    state.counters["wpm"] = clip.wpm;
    state.counters["snr_db"] = clip.snr;
    state.counters["view"] = view;
    state.counters["cer_pct"] = 100 * whole;
    state.counters["cer_text_pct"] = 100 * text;
    state.counters["rtf"] = realTime;
}

const bool registered = [] {
    for (const cwclips::Clip& clip : cwclips::listedClips(qEnvironmentVariable("QVK_CW_CLIPS")))
        for (int view : {5, 3})
            for (bool drawing : {false, true})
                benchmark::RegisterBenchmark(
                    qPrintable(QStringLiteral("BM_DecoderClip/%1/view%2%3")
                                   .arg(clip.file)
                                   .arg(view)
                                   .arg(drawing ? QStringLiteral("/drawn") : QString())),
                    [clip, view, drawing](benchmark::State& s) { BM_DecoderClip(s, clip, view, drawing); })
                    ->Iterations(1)
                    ->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
