// fldigi's CW decoder on the same clips as the program's two decoders
// (SpectrumBench.cpp, DecoderBench.cpp): the reference they are measured
// against. fldigi runs on an X display and a sound server of the benchmark's
// own (Xvfb, PulseAudio with a null sink whose monitor is fldigi's input),
// in CW at 750 Hz with its other settings as it installs them; each clip is
// played into the sink (paplay, in real time: the whole set takes about as
// long as its clips last) and fldigi's received text read back over its
// XML-RPC interface, then scored as the program's decoders are: over the
// whole text sent (cer_pct) and the text after the "VVV VVV VVV"
// (cer_text_pct). Registered only with QVK_CW_FLDIGI=1 set and paplay
// installed; without fldigi, Xvfb or PulseAudio each benchmark says so:
//     QVK_CW_FLDIGI=1 QVK_CW_CLIPS=/tmp/cwclips build/bench/qvk_bench --benchmark_filter=Fldigi
#include "modes/CwClips.h"
#include "modes/digital/FldigiSession.h"
#include "platform/comms/XmlRpc.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// fldigi in CW, started once for every clip.
class FldigiPeer
{
public:
    FldigiPeer()
    {
        if (!session_.error().isEmpty())
            return;
        const quint16 port = session_.startFldigi(QStringLiteral("fldigi"));
        rpc_ = std::make_unique<platform::xmlrpc::Client>(QStringLiteral("127.0.0.1"), port, 5000);
        if (!QTest::qWaitFor([&] { return rpc_->call(QStringLiteral("fldigi.version")).ok; }, 30000)) {
            error_ = "fldigi did not answer on its XML-RPC port";
            return;
        }
        rpc_->call(QStringLiteral("modem.set_by_name"), {QStringLiteral("CW")});
        QThread::msleep(1000);
    }
    const char* error() const
    {
        if (!session_.error().isEmpty())
            return "fldigi's display or sound server did not start";
        return error_;
    }
    // Plays the clip into fldigi and gives what it decoded.
    QString decode(const QString& wav)
    {
        rpc_->call(QStringLiteral("modem.set_carrier"), {750});
        rpc_->call(QStringLiteral("text.clear_rx"));
        QThread::msleep(500);
        QProcess play;
        play.setProcessEnvironment(session_.environment());
        play.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("qvk"), wav});
        play.waitForFinished(-1);
        // fldigi ends the last characters in the silence after the clip.
        QThread::msleep(3000);
        const int length = rpc_->call(QStringLiteral("text.get_rx_length")).value.toInt();
        const QVariant text = rpc_->call(QStringLiteral("text.get_rx"), {0, length}).value;
        return QString::fromLatin1(text.typeId() == QMetaType::QByteArray ? text.toByteArray()
                                                                         : text.toString().toLatin1());
    }

private:
    qvktest::FldigiSession session_;
    std::unique_ptr<platform::xmlrpc::Client> rpc_;
    const char* error_ = nullptr;
};

FldigiPeer& peer()
{
    static FldigiPeer p;
    return p;
}

void BM_FldigiCwClip(benchmark::State& state, cwclips::Clip clip)
{
    const QString folder = qEnvironmentVariable("QVK_CW_CLIPS");
    const QString sent = cwclips::sentText(folder);
    double whole = 0;
    double text = 0;
    for (auto _ : state) {
        if (peer().error()) {
            state.SkipWithError(peer().error());
            return;
        }
        const QString decoded = peer().decode(folder + u'/' + clip.file);
        whole = cwclips::characterErrorRate(cwclips::Preamble + sent, decoded, 0);
        text = cwclips::characterErrorRate(sent, decoded, cwclips::PreambleLetters);
        if (qEnvironmentVariableIsSet("QVK_CW_SHOW"))
            std::fprintf(stderr, "%s fldigi\n%s\n", qPrintable(clip.file), qPrintable(decoded));
    }
    state.counters["wpm"] = clip.wpm;
    state.counters["rate"] = clip.rate;
    state.counters["snr_db"] = clip.snr;
    state.counters["cer_pct"] = 100 * whole;
    state.counters["cer_text_pct"] = 100 * text;
}

const bool registered = [] {
    if (qEnvironmentVariable("QVK_CW_FLDIGI") != QLatin1String("1"))
        return false;
    if (QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty())
        return false;
    for (const cwclips::Clip& clip : cwclips::listedClips(qEnvironmentVariable("QVK_CW_CLIPS")))
        benchmark::RegisterBenchmark(("BM_FldigiCwClip/" + clip.file.toStdString()).c_str(), BM_FldigiCwClip, clip)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
