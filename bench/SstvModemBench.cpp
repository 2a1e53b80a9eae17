// The SSTV modem. BM_SstvDecode: a Scottie 1 and a PD120 picture received
// from their audio (VIS code, sync lock, every line); BM_SstvEncode: the same
// pictures made into audio. The counter "rtf" is the real-time factor,
// processing time over the sound's length, on one core: goal at most 0.05
// each way. BM_SstvPumpIdle: one 200 ms tick of the SSTV window's pump with
// nothing flagged by the engine: goal under 1 ms.
#include "modes/SstvWindow.h"
#include "platform/CurrentFolder.h"
#include "platform/sstv/SstvEngine.h"
#include "platform/sstv/SstvModem.h"
#include "ui/Form.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

namespace sstv = platform::sstv;

QImage benchPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, 128));
    return img;
}

void BM_SstvDecode(benchmark::State& state, const char* name)
{
    const int mode = sstv::modeByName(QLatin1String(name));
    const sstv::Mode& m = sstv::modes()[size_t(mode)];
    sstv::SstvEncoder enc(11025);
    const std::vector<int16_t> audio = enc.encode(mode, benchPicture(m.width, m.height));
    QImage image(800, 616, QImage::Format_RGB32);
    double seconds = 0;
    for (auto _ : state) {
        sstv::SstvReceiver rx(11025);
        rx.setImages(&image, nullptr);
        QElapsedTimer t;
        t.start();
        for (size_t i = 0; i < audio.size(); i += 1024)
            rx.process(audio.data() + i, std::min<size_t>(1024, audio.size() - i));
        seconds += double(t.nsecsElapsed()) / 1e9;
        if (rx.mode() != mode)
            state.SkipWithError("mode not found");
    }
    state.counters["rtf"] = seconds / double(state.iterations()) / (double(audio.size()) / 11025.0);
}

void BM_SstvEncode(benchmark::State& state, const char* name)
{
    const int mode = sstv::modeByName(QLatin1String(name));
    const sstv::Mode& m = sstv::modes()[size_t(mode)];
    const QImage pic = benchPicture(m.width, m.height);
    double seconds = 0;
    size_t samples = 0;
    for (auto _ : state) {
        sstv::SstvEncoder enc(11025);
        QElapsedTimer t;
        t.start();
        const std::vector<int16_t> audio = enc.encode(mode, pic);
        seconds += double(t.nsecsElapsed()) / 1e9;
        samples = audio.size();
        benchmark::DoNotOptimize(audio.data());
    }
    state.counters["rtf"] = seconds / double(state.iterations()) / (double(samples) / 11025.0);
}

BENCHMARK_CAPTURE(BM_SstvDecode, Scottie1, "Scottie 1")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_SstvDecode, PD120, "PD120")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_SstvEncode, Scottie1, "Scottie 1")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_SstvEncode, PD120, "PD120")->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SstvPumpIdle(benchmark::State& state)
{
    // the window in a folder of its own, on our modem with the sound device
    // of the environment (QVK_AUDIO=null: the null device)
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    QVKSSTVF* w = ui::form<QVKSSTVF>();
    w->Show();
    w->Timer1->setEnabled(false);
    for (auto _ : state)
        w->Timer1_Timer();
    ui::unload<QVKSSTVF>();
    ui::unload<PictureF>();
    platform::sstv::setEngine(nullptr);
    platform::setCurrentFolder(before);
}
BENCHMARK(BM_SstvPumpIdle)->Unit(benchmark::kMicrosecond);

} // namespace
