#pragma once
// Listening to a sound server's monitor: a recording of one of its sources
// (parec), the loudness of a sound frame by frame, espeak-ng's own rendering
// of a phrase at the program's voice and rate, and how much of that rendering
// a recording heard. The listening tests (what the program plays, and what
// the entry screen says) share it.
#include "platform/sound/AudioWav.h"
#include "platform/sound/SpeechEspeak.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace qvktest {

// A recording of one source by parec, in 16-bit mono at `rate`.
class MonitorRecording
{
public:
    MonitorRecording(const QProcessEnvironment& env, const QString& source, int rate) : rate_(rate)
    {
        parec_.setProcessEnvironment(env);
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput,
                         [this] { bytes_ += parec_.readAllStandardOutput(); });
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), source, QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                      QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=1"),
                      QStringLiteral("--latency-msec=50")});
    }
    ~MonitorRecording()
    {
        parec_.kill();
        parec_.waitForFinished(5000);
    }
    // Waits until the recording runs (an idle null sink's monitor may take
    // a moment to start).
    bool waitUntilRunning()
    {
        return QTest::qWaitFor([&] { return bytes_.size() >= rate_ / 5 * 2; }, 20000);
    }
    // Waits until the recording ends in `seconds` of silence: everything
    // played before has come through. With `soundFrom`, the silence must
    // follow sound recorded at or after that sample: an output that passes
    // the sound on late (a loopback) has the recording silent for a while
    // after the last sound was played, however long the pause before it.
    bool waitForSilence(double seconds, std::optional<size_t> soundFrom = std::nullopt)
    {
        const auto quiet = [](int16_t v) { return std::abs(v) < 8; };
        const auto silent = [&] {
            const std::vector<int16_t> s = samples();
            const size_t want = size_t(seconds * rate_);
            if (s.size() < want + soundFrom.value_or(0))
                return false;
            const auto tail = s.end() - std::ptrdiff_t(want);
            if (soundFrom && std::all_of(s.begin() + std::ptrdiff_t(*soundFrom), tail, quiet))
                return false;
            return std::all_of(tail, s.end(), quiet);
        };
        return QTest::qWaitFor(silent, 60000);
    }
    std::vector<int16_t> samples() const
    {
        std::vector<int16_t> out(size_t(bytes_.size() / 2));
        std::memcpy(out.data(), bytes_.constData(), out.size() * 2);
        return out;
    }

private:
    int rate_;
    QProcess parec_;
    QByteArray bytes_;
};

// The rate the program speaks at (its speech format, 22050 Hz mono).
inline constexpr int kSpeechRate = 22050;

// Loudness of `samples`, one value a frame of `frame` samples.
inline std::vector<double> loudnessByFrame(const std::vector<int16_t>& samples, int frame)
{
    std::vector<double> out;
    for (size_t at = 0; at + size_t(frame) <= samples.size(); at += size_t(frame)) {
        double sum = 0;
        for (int i = 0; i < frame; ++i)
            sum += double(samples[at + size_t(i)]) * samples[at + size_t(i)];
        out.push_back(std::sqrt(sum / frame));
    }
    return out;
}

// How much of a phrase's sound a recording heard, in frames of 10 ms. A
// rewinding sink's monitor drops the first few milliseconds of a new stream
// (it had passed on part of what the sink renders again with the stream mixed
// in), so the count starts 50 ms into the phrase's sound; its end counts
// whole.
struct PhraseHeardInRecording
{
    int soundFrames = 0;     // frames of the rendering that carry sound
    int heardFrames = 0;     // of those, the ones the recording heard
    int lastSoundFrame = -1; // the rendering's last frame with sound
    int lastHeardFrame = -1; // the last of those the recording heard
    int endsAt = 0;          // recording frame just after the phrase
};

// Finds `rendering` in `recording` from frame `from` on (where the sound of
// both lines up best) and counts the frames of the rendering that carry
// sound and that the recording heard at no less than half their loudness.
inline PhraseHeardInRecording heardPhrase(const std::vector<double>& recording, int from, const std::vector<double>& rendering)
{
    constexpr double kSound = 300; // about -40 dB of full scale
    constexpr size_t kSkippedAtStart = 5;
    const auto at = [&](long i) { return i >= 0 && i < long(recording.size()) ? recording[size_t(i)] : 0.0; };
    long best = from;
    double bestScore = -1;
    for (long o = from; o < long(recording.size()); ++o) {
        double score = 0;
        for (size_t k = 0; k < rendering.size(); ++k)
            score += std::min(at(o + long(k)), rendering[k]);
        if (score > bestScore) {
            bestScore = score;
            best = o;
        }
    }
    const size_t first = size_t(std::find_if(rendering.begin(), rendering.end(), [](double v) { return v >= kSound; })
                                - rendering.begin());
    PhraseHeardInRecording h;
    for (size_t k = first + kSkippedAtStart; k < rendering.size(); ++k) {
        if (rendering[k] < kSound)
            continue;
        ++h.soundFrames;
        h.lastSoundFrame = int(k);
        const long i = best + long(k);
        const double heard = std::max({at(i - 1), at(i), at(i + 1)});
        if (heard >= 0.5 * rendering[k]) {
            ++h.heardFrames;
            h.lastHeardFrame = int(k);
        }
    }
    h.endsAt = int(best) + h.lastSoundFrame + 1;
    return h;
}

// espeak-ng's own rendering of `text` at the program's voice ("en", its first)
// and the given rate slider position, written to `wav`, as loudness by frames
// of 10 ms; empty when espeak-ng failed. The program speaks in 22050 Hz mono.
inline std::vector<double> espeakRendering(const QString& text, const QString& wav, int rate = 0)
{
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), QStringLiteral("en"), QStringLiteral("-s"),
                  QString::number(platform::EspeakVoice::wordsPerMinute(rate)), QStringLiteral("-w"), wav, text});
    if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
        return {};
    const platform::PcmClip clip = platform::readWav(wav);
    if (clip.sampleRate != kSpeechRate)
        return {};
    return loudnessByFrame(clip.samples, kSpeechRate / 100);
}

} // namespace qvktest
