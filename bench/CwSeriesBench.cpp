// The clip table of scripts/make-cw-clips.py heard in series, as a band is:
// for each rate and signal-to-noise ratio, its clips one after the other with
// three seconds of silence between them, in an order that changes the speed
// at every clip (slowest, fastest, second slowest, ...), each decoder running
// on without a fresh start. Decoders: the spectrum window's and the decoder
// program's, from the series as a sound file ("file") and live, the series
// played into a sound server's null sink and captured from its monitor
// ("live", with pulseaudio and paplay installed); and fldigi's, live, as the
// reference (FldigiCwBench.cpp; only with QVK_CW_FLDIGI=1). Each clip's part
// is scored as the clips are (CwClips.h): cer_pct the whole series, the
// "VVV VVV VVV" each clip opens with included, where a decoder that follows a
// change of speed late loses letters; worst_clip_pct the worst clip so;
// text_cer_pct the text after the "VVV"s. Goals: worst_clip_pct under 5 % at
// 20 and 10 dB, live as from the file, no worse than fldigi.
//     scripts/make-cw-clips.py /tmp/cwclips --wpm 15,20,25,30 --snr 20,10,6 --chars 120
//     QVK_CW_CLIPS=/tmp/cwclips build/bench/qvk_bench --benchmark_filter=CwSeries
#include "SoundServer.h"
#include "modes/CwClips.h"
#include "modes/digital/FldigiSession.h"

#include "decoder/DecoderState.h"
#include "decoder/MtrForm.h"
#include "decoder/StreamCapture.h"
#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "modes/SpecDisplay.h"
#include "platform/comms/XmlRpc.h"
#include "platform/CurrentFolder.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioQt.h"
#include "platform/sound/AudioWav.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

using cwclips::Clip;

constexpr double kGapMs = 3000;

QString seriesClipFolder() { return qEnvironmentVariable("QVK_CW_CLIPS"); }

// One series: the sound, where each clip's part ends (ms from the start, the
// middle of the gap after it) and its speed.
struct ClipSeries
{
    QString wav;
    int rate = 0;
    double snr = 0;
    std::vector<double> partEndMs;
    std::vector<int> wpm;
    double lengthMs = 0;
};

// Slowest, fastest, second slowest, second fastest, ...
std::vector<Clip> changingOrder(std::vector<Clip> clips)
{
    std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.wpm < b.wpm; });
    std::vector<Clip> out;
    for (size_t lo = 0, hi = clips.size(); lo < hi;) {
        out.push_back(clips[lo++]);
        if (lo < hi)
            out.push_back(clips[--hi]);
    }
    return out;
}

ClipSeries makeSeries(const QString& folder, const QString& into, int rate, double snr)
{
    ClipSeries s;
    s.rate = rate;
    s.snr = snr;
    std::vector<Clip> chosen;
    for (const Clip& c : cwclips::listedClips(folder))
        if (c.rate == rate && c.snr == snr)
            chosen.push_back(c);
    std::vector<int16_t> sound;
    for (const Clip& c : changingOrder(chosen)) {
        const platform::PcmClip pcm = platform::readWav(folder + u'/' + c.file);
        sound.insert(sound.end(), pcm.samples.begin(), pcm.samples.end());
        const double end = 1000.0 * static_cast<double>(sound.size()) / rate;
        sound.insert(sound.end(), static_cast<size_t>(kGapMs * rate / 1000), 0);
        s.partEndMs.push_back(end + kGapMs / 2);
        s.wpm.push_back(c.wpm);
    }
    s.lengthMs = 1000.0 * static_cast<double>(sound.size()) / rate;
    s.wav = into + QStringLiteral("/series-%1-%2.wav").arg(rate).arg(snr);
    platform::writeWav16(s.wav, sound, rate);
    return s;
}

// A decoder's run over a series: it is given the time (ms of the series)
// as the sound goes through it and takes the decoded text's length at each
// part's end.
struct Marks
{
    std::vector<qsizetype> at;
    void pass(double ms, const ClipSeries& s, qsizetype length)
    {
        while (at.size() < s.partEndMs.size() && ms >= s.partEndMs[at.size()])
            at.push_back(length);
    }
};

void score(benchmark::State& state, const char* who, const ClipSeries& s, const QString& decoded, Marks marks)
{
    const QString sent = cwclips::sentText(seriesClipFolder());
    while (marks.at.size() < s.partEndMs.size())
        marks.at.push_back(decoded.size());
    QString allSent;
    double worst = 0, text = 0;
    qsizetype from = 0;
    for (size_t i = 0; i < marks.at.size(); ++i) {
        const QString part = decoded.mid(from, marks.at[i] - from);
        from = marks.at[i];
        const double cer = cwclips::characterErrorRate(cwclips::Preamble + sent, part, 0);
        worst = std::max(worst, cer);
        text += cwclips::characterErrorRate(sent, part, cwclips::PreambleLetters) / double(marks.at.size());
        allSent += cwclips::Preamble + sent + u' ';
        if (qEnvironmentVariableIsSet("QVK_CW_SHOW"))
            std::fprintf(stderr, "%s %d/%g part %zu (%d wpm) %.3f: %s\n", who, s.rate, s.snr, i, s.wpm[i], cer,
                         qPrintable(part.simplified()));
    }
    state.counters["rate"] = s.rate;
    state.counters["snr_db"] = s.snr;
    state.counters["clips"] = double(s.partEndMs.size());
    state.counters["cer_pct"] = 100 * cwclips::characterErrorRate(allSent, decoded, 0);
    state.counters["worst_clip_pct"] = 100 * worst;
    state.counters["text_cer_pct"] = 100 * text;
}

// The sound server of the live runs, and the series played into its sink.
class SeriesSink
{
public:
    const char* error() const
    {
        if (!benchsound::server().error().isEmpty())
            return "no sound server (pulseaudio) could be started";
        if (QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty())
            return "paplay is not installed";
        return nullptr;
    }
    qvktest::SoundServerSession& session() { return benchsound::server(); }
    // Starts playing; the time since then is the series' time.
    void play(const QString& wav)
    {
        player_ = std::make_unique<QProcess>();
        player_->setProcessEnvironment(benchsound::server().environment());
        player_->start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("qvk"), wav});
        player_->waitForStarted(5000);
        clock_.start();
    }
    double ms() const { return double(clock_.nsecsElapsed()) / 1e6; }
    bool playing() const { return player_ && player_->state() != QProcess::NotRunning; }

private:
    std::unique_ptr<QProcess> player_;
    QElapsedTimer clock_;
};

SeriesSink& sink()
{
    static SeriesSink s;
    return s;
}

// The program's own sound layer on the sink's server, for a live run.
void useTheSinksServer()
{
    qputenv("PULSE_SERVER", sink().session().address().toUtf8());
    platform::AudioDevice::setInstance(std::make_unique<platform::QtAudioDevice>());
}

// ---- the spectrum window's decoder

void BM_CwSeriesSpectrum(benchmark::State& state, ClipSeries s, bool live)
{
    for (auto _ : state) {
        if (live && sink().error()) {
            state.SkipWithError(sink().error());
            return;
        }
        QTemporaryDir home;
        const QString previous = QDir::currentPath();
        platform::setCurrentFolder(home.path());
        ui::ScriptedDialogs dialogs;
        ui::setDialogProvider(&dialogs);
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        if (live)
            useTheSinksServer();
        else
            platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>());
        SpecTiming = {};
        SpecTone.reset();
        SpecDisplay* w = ui::form<SpecDisplay>();
        w->Show();
        w->activate();
        if (!live)
            SpecSoundFile = std::make_shared<platform::SoundFileInput>(s.wav);
        cwclips::TextTap tap(w->RichTextBox1->document());
        w->QND_Click();
        w->Timer1_Timer();
        Marks marks;
        if (live) {
            sink().play(s.wav);
            while (sink().playing() || sink().ms() < s.lengthMs + 2000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                marks.pass(sink().ms(), s, tap.whole().size());
            }
        } else {
            const double start = StreamClockMs;
            double last = -1;
            for (int idle = 0; idle < 50;) {
                QCoreApplication::processEvents();
                idle = StreamClockMs == last ? idle + 1 : 0;
                last = StreamClockMs;
                marks.pass(StreamClockMs - start, s, tap.whole().size());
            }
        }
        score(state, live ? "spectrum live" : "spectrum file", s, tap.whole(), marks);
        ui::resetForms();
        Module3::StopCapture();
        SpecSoundFile.reset();
        platform::AudioDevice::setInstance(nullptr);
        ui::setDialogProvider(nullptr);
        platform::setCurrentFolder(previous);
    }
}

// ---- the decoder program

void BM_CwSeriesDecoder(benchmark::State& state, ClipSeries s, bool live)
{
    for (auto _ : state) {
        if (live && sink().error()) {
            state.SkipWithError(sink().error());
            return;
        }
        QTemporaryDir home;
        const QString previous = QDir::currentPath();
        platform::setCurrentFolder(home.path());
        quenodel::Run = {};
        quenodel::Cw = {};
        quenodel::Spec = {};
        if (live)
            useTheSinksServer();
        else
            platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>());
        if (!live)
            quenodel::capture::useFile(s.wav);
        quenodel::MtrForm* w = ui::form<quenodel::MtrForm>();
        w->setDrawing(false);
        cwclips::TextTap tap(w->RichTextBox1->document());
        w->activate();
        Marks marks;
        int64_t lastClear = 0;
        const auto pass = [&] {
            w->PassWork();
            // The window's one-second timer lets the threshold adapt again.
            if (quenodel::Run.StreamTicks - lastClear >= 4000) {
                lastClear = quenodel::Run.StreamTicks;
                quenodel::Run.PeakLevel = 0;
            }
        };
        if (live) {
            sink().play(s.wav);
            while (sink().playing() || sink().ms() < s.lengthMs + 2000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                while (quenodel::capture::waiting() > 0)
                    pass();
                marks.pass(sink().ms(), s, tap.whole().size());
            }
        } else {
            while (quenodel::capture::waiting() > 0) {
                pass();
                marks.pass(double(quenodel::Run.StreamTicks) / 4, s, tap.whole().size());
            }
        }
        score(state, live ? "decoder live" : "decoder file", s, tap.whole(), marks);
        ui::resetForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quenodel::capture::close();
        quenodel::capture::useDevice();
        platform::AudioDevice::setInstance(nullptr);
        platform::setCurrentFolder(previous);
    }
}

// ---- fldigi, live

void BM_CwSeriesFldigi(benchmark::State& state, ClipSeries s)
{
    for (auto _ : state) {
        qvktest::FldigiSession session;
        if (!session.error().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty()) {
            state.SkipWithError("fldigi, its display, its sound server or paplay is missing");
            return;
        }
        const quint16 port = session.startFldigi(QStringLiteral("fldigi"));
        platform::xmlrpc::Client rpc(QStringLiteral("127.0.0.1"), port, 5000);
        if (!QTest::qWaitFor([&] { return rpc.call(QStringLiteral("fldigi.version")).ok; }, 30000)) {
            state.SkipWithError("fldigi did not answer on its XML-RPC port");
            return;
        }
        rpc.call(QStringLiteral("modem.set_by_name"), {QStringLiteral("CW")});
        rpc.call(QStringLiteral("modem.set_carrier"), {750});
        QThread::msleep(1000);
        rpc.call(QStringLiteral("text.clear_rx"));
        const auto received = [&] {
            const int n = rpc.call(QStringLiteral("text.get_rx_length")).value.toInt();
            const QVariant v = rpc.call(QStringLiteral("text.get_rx"), {0, n}).value;
            return QString::fromLatin1(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1());
        };
        QProcess player;
        player.setProcessEnvironment(session.environment());
        player.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("qvk"), s.wav});
        player.waitForStarted(5000);
        QElapsedTimer clock;
        clock.start();
        Marks marks;
        QString text;
        while (player.state() != QProcess::NotRunning || clock.elapsed() < s.lengthMs + 3000) {
            player.waitForFinished(100);
            text = received();
            marks.pass(double(clock.elapsed()), s, text.size());
        }
        score(state, "fldigi live", s, received(), marks);
    }
}

const bool registered = [] {
    const QString folder = seriesClipFolder();
    const std::vector<Clip> clips = cwclips::listedClips(folder);
    if (clips.empty())
        return false;
    static QTemporaryDir made;
    std::map<std::pair<int, double>, bool> seen;
    for (const Clip& c : clips) {
        if (seen[{c.rate, c.snr}])
            continue;
        seen[{c.rate, c.snr}] = true;
        const ClipSeries s = makeSeries(folder, made.path(), c.rate, c.snr);
        const std::string tag = QStringLiteral("%1/%2dB").arg(c.rate).arg(c.snr).toStdString();
        for (bool live : {false, true}) {
            const std::string how = live ? "/live" : "/file";
            benchmark::RegisterBenchmark(("BM_CwSeriesSpectrum/" + tag + how).c_str(), BM_CwSeriesSpectrum, s, live)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
            benchmark::RegisterBenchmark(("BM_CwSeriesDecoder/" + tag + how).c_str(), BM_CwSeriesDecoder, s, live)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
        if (qEnvironmentVariable("QVK_CW_FLDIGI") == QLatin1String("1"))
            benchmark::RegisterBenchmark(("BM_CwSeriesFldigi/" + tag + "/live").c_str(), BM_CwSeriesFldigi, s)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
    }
    return true;
}();

} // namespace
