#include "platform/sound/CwTone.h"

#include "platform/Fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <deque>
#include <utility>

namespace platform::cw {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The boxcars' length before the speed is known: with two in a row about
// 70 Hz of noise gets through, and a dot of 40 words a minute (30 ms) still
// reaches its full level. Once the speed is known they are half a dot long
// (6 to 24 ms), and made anew only when that differs by a quarter: the two
// together then span a dot, the longest that still lets a dot reach its full
// level and a dot's space fall to the noise, and the narrowest band (about
// 45 Hz at 40 words a minute, where 0.3 dots let 75 Hz through) that does so.
// The 24 ms cap keeps the spaces of a station three times faster than the
// one gone by open until its speed is learnt.
constexpr double kBoxcarMs = 8;
constexpr double kBoxcarDots = 0.5;
// A search band narrower than a bin is a narrow filter: boxcars of at least
// 24 ms, about 25 Hz wide, so that a tone 50 Hz off is 30 dB down.
constexpr double kNarrowBoxcarMs = 24;
// A change of the key shorter than this part of a dot is a glitch; never
// longer than the dot of 80 words a minute, so that the dots of a faster
// station after a slow one come through and its speed is learnt.
constexpr double kGlitchDots = 0.4;
constexpr double kLongestGlitchMs = 15;
// The readings the noise floor and the signal peak are taken from.
constexpr int kWindowReadings = 2000;
constexpr int kStatsEvery = 50;
// The 20th percentile of an exponentially distributed power is 0.223 of its
// mean (the power of band-limited noise is so distributed).
constexpr double kPercentile = 0.05;
constexpr double kPercentileOfMean = 0.05129;
constexpr double kPeakDecayMs = 1500;
// The spectrum's average, and how long a tone may be gone before any other
// takes over at once (and before noise alone keys nothing again: the end of a
// transmission in noise).
constexpr double kAverageWeight = 0.3;
constexpr double kLostAfterMs = 1500;
// A peak is a tone when it stands this far above the band's median, and a
// tone elsewhere takes over when it is this much stronger twice in a row.
constexpr double kToneOverMedian = 6;
constexpr double kTakeOverRatio = 2;
// A peak of the first frames after the start, or after a rise from silence
// (the band 10 dB louder than its average), stands over the median as noise
// does in a single frame: a tone is found only once this many frames are
// averaged, and then from the first frame of its peak on.
constexpr int kMatureFrames = 5;
constexpr double kRiseFromQuiet = 10;
constexpr double kTinyPower = 1e-14;

double fromDb(double db) { return std::pow(10.0, db / 10); }
double toDb(double power) { return 10 * std::log10(std::max(power, kTinyPower)); }

} // namespace

struct ToneDetector::State
{
    explicit State(int sampleRate);

    void setFrequency(double hz);
    void analyse();
    void envelope(double x, std::vector<KeyEdge>& edges);
    void reading(double power, std::vector<KeyEdge>& edges);
    void judge(double power, std::vector<KeyEdge>& edges);
    double glitchMs() const { return dotHint > 0 ? std::clamp(kGlitchDots * dotHint, 3.0, kLongestGlitchMs) : 6.0; }
    // Makes the boxcars `ms` long (they start with the level the old ones
    // give).
    void setBoxcars(double ms);
    // The boxcars for the speed, or the narrow filter of a band narrower than
    // a bin.
    void fitBoxcars()
    {
        double wanted = dotHint > 0 ? std::clamp(kBoxcarDots * dotHint, 6.0, 24.0) : kBoxcarMs;
        if (narrow)
            wanted = std::max(wanted, kNarrowBoxcarMs);
        if (std::abs(wanted - boxcarMs) > 0.25 * boxcarMs)
            setBoxcars(wanted);
    }
    double threshold() const
    {
        if (manual)
            return noise * fromDb(*manual);
        return std::max(noise * fromDb(kMarginDb), peak * fromDb(-kBelowSignalDb));
    }

    // Whether a tone is found, as of the sound judged now: the search's
    // changes, each at the first sample of the frame that found the tone (or
    // at the frame that lost it), come into force when the judging reaches
    // that sample. Without a found tone the key stays up (a held frequency
    // and the narrow filter key by the level alone).
    void noteFound()
    {
        if (found == foundNoted)
            return;
        foundNoted = found;
        foundChanges.emplace_back(found ? peakSince : analysisCount, found);
    }
    bool toneAtJudged()
    {
        const int64_t at = enveloped - static_cast<int64_t>(lead.size()) * decimation;
        while (!foundChanges.empty() && foundChanges.front().first <= at) {
            foundJudged = foundChanges.front().second;
            foundChanges.pop_front();
        }
        return held || narrow || foundJudged;
    }

    int rate;
    // Tone search.
    int fftLength;
    int hop;
    double binHz;
    Fft fft;
    std::vector<double> window;
    std::vector<double> analysisRing;
    size_t analysisPos = 0;
    int64_t analysisCount = 0;
    int sinceHop = 0;
    std::vector<double> frame, re, im, average;
    bool averaged = false;
    double low = 300, high = 900;
    bool held = false;
    bool narrow = false;
    bool found = false;
    int matureFrames = 0;
    // The peak stood over the median in every frame since this sample.
    bool peakRun = false;
    int64_t peakSince = 0;
    std::vector<double> power, bandPowers;
    bool foundNoted = false;
    bool foundJudged = false;
    std::deque<std::pair<int64_t, bool>> foundChanges;
    int64_t enveloped = 0;
    int takeOver = 0;
    int framesUnseen = 0;
    double freq = 600;
    // Look-ahead of the sound.
    std::vector<double> delay;
    size_t delayPos = 0;
    size_t delayFilled = 0;
    // Mixer and filters.
    std::complex<double> phase{1, 0};
    std::complex<double> step{1, 0};
    int sinceNormal = 0;
    double boxcarMs = 0;
    std::vector<std::complex<double>> box1;
    size_t box1Pos = 0;
    std::complex<double> sum1;
    int decimation;
    int sinceReading = 0;
    std::vector<std::complex<double>> box2;
    size_t box2Pos = 0;
    std::complex<double> sum2;
    double msPerReading;
    // Levels.
    std::vector<float> windowReadings = std::vector<float>(kWindowReadings, 0.0f);
    std::vector<float> sorted;
    size_t windowPos = 0;
    size_t windowFilled = 0;
    int sinceStats = 0;
    double noise = 0;
    double peak = 0;
    double peakDecay;
    std::vector<double> lead;
    size_t leadPos = 0;
    size_t leadFilled = 0;
    // Key.
    double dotHint = 0;
    std::optional<double> manual;
    bool down = false;
    bool pending = false;
    double pendingMs = 0;
    int64_t judged = 0;
    double lastPower = 0;
    int warmup = 0;
};

ToneDetector::State::State(int sampleRate)
    : rate(std::clamp(sampleRate, 4000, 192000)),
      fftLength([r = std::clamp(sampleRate, 4000, 192000)] {
          int n = 1024;
          while (r / n > 12)
              n *= 2;
          return n;
      }()),
      hop(fftLength / 2),
      binHz(static_cast<double>(rate) / fftLength),
      fft(fftLength),
      window(static_cast<size_t>(fftLength)),
      analysisRing(static_cast<size_t>(fftLength), 0.0),
      frame(static_cast<size_t>(fftLength), 0.0),
      re(static_cast<size_t>(fftLength / 2 + 1), 0.0),
      im(static_cast<size_t>(fftLength / 2 + 1), 0.0),
      average(static_cast<size_t>(fftLength / 2 + 1), 0.0),
      delay(static_cast<size_t>(std::lround(rate * kLookAheadMs / 1000)), 0.0),
      decimation(std::max(1, static_cast<int>(std::lround(rate / 1000.0)))),
      msPerReading(1000.0 * decimation / rate),
      peakDecay(std::exp(-msPerReading / kPeakDecayMs)),
      lead(static_cast<size_t>(std::lround(kLevelLeadMs / msPerReading)), 0.0)
{
    for (int k = 0; k < fftLength; ++k)
        window[static_cast<size_t>(k)] = 0.5 - 0.5 * std::cos(2 * kPi * k / fftLength);
    sorted.reserve(kWindowReadings);
    setFrequency((low + high) / 2);
    setBoxcars(kBoxcarMs);
    warmup = static_cast<int>(std::ceil(2 * kBoxcarMs / msPerReading));
}

void ToneDetector::State::setBoxcars(double ms)
{
    // New boxcars start full of what the old ones give now, so that the level
    // goes on without a dip.
    const auto refill = [](std::vector<std::complex<double>>& box, size_t& pos, std::complex<double>& sum,
                           size_t length) {
        const std::complex<double> level = box.empty() ? std::complex<double>() : sum / static_cast<double>(box.size());
        box.assign(length, level);
        pos = 0;
        sum = level * static_cast<double>(length);
    };
    boxcarMs = ms;
    refill(box1, box1Pos, sum1, static_cast<size_t>(std::max<long>(1, std::lround(rate * ms / 1000))));
    refill(box2, box2Pos, sum2, static_cast<size_t>(std::max<long>(1, std::lround(ms / msPerReading))));
}

void ToneDetector::State::setFrequency(double hz)
{
    freq = hz;
    const double w = 2 * kPi * hz / rate;
    step = {std::cos(w), std::sin(w)};
}

void ToneDetector::State::analyse()
{
    const size_t n = static_cast<size_t>(fftLength);
    for (size_t k = 0; k < n; ++k)
        frame[k] = analysisRing[(analysisPos + k) % n] * window[k];
    fft.forwardReal(frame.data(), re.data(), im.data());
    power.resize(average.size());
    for (size_t k = 0; k < average.size(); ++k)
        power[k] = re[k] * re[k] + im[k] * im[k];
    const int top = fftLength / 2 - 1;
    const int kLow = std::max(1, static_cast<int>(std::ceil(low / binHz)));
    const int kHigh = std::min(top, static_cast<int>(std::floor(high / binHz)));
    const int from = std::max(1, std::min(kLow, kHigh) - 8);
    const int to = std::min(top, std::max(kLow, kHigh) + 8);
    const auto bandMedian = [&](const std::vector<double>& p) {
        bandPowers.assign(p.begin() + from, p.begin() + to + 1);
        std::nth_element(bandPowers.begin(), bandPowers.begin() + static_cast<long>(bandPowers.size() / 2),
                         bandPowers.end());
        return bandPowers[bandPowers.size() / 2];
    };
    if (!averaged || bandMedian(power) > kRiseFromQuiet * bandMedian(average))
        matureFrames = 0;
    matureFrames = std::min(matureFrames + 1, kMatureFrames);
    for (size_t k = 0; k < average.size(); ++k)
        average[k] = averaged ? average[k] + kAverageWeight * (power[k] - average[k]) : power[k];
    averaged = true;
    if (held)
        return;
    if (kHigh < kLow)
        return; // a band narrower than a bin: the detector stays at its middle
    int best = kLow;
    for (int k = kLow + 1; k <= kHigh; ++k)
        if (average[static_cast<size_t>(k)] > average[static_cast<size_t>(best)])
            best = k;
    const double median = bandMedian(average);
    const double strongest = average[static_cast<size_t>(best)];
    if (!(strongest > kToneOverMedian * median)) {
        peakRun = false;
        if (++framesUnseen * hop * 1000.0 / rate > kLostAfterMs)
            found = false;
        noteFound();
        return;
    }
    if (!peakRun) {
        peakRun = true;
        peakSince = analysisCount - fftLength;
    }
    if (!found && matureFrames < kMatureFrames)
        return;
    framesUnseen = 0;
    double offset = 0;
    if (best > 1 && best < top) {
        const double a = std::log(std::max(average[static_cast<size_t>(best - 1)], kTinyPower));
        const double b = std::log(std::max(strongest, kTinyPower));
        const double c = std::log(std::max(average[static_cast<size_t>(best + 1)], kTinyPower));
        const double curve = a - 2 * b + c;
        if (curve < 0)
            offset = std::clamp(0.5 * (a - c) / curve, -0.5, 0.5);
    }
    const double peakHz = (best + offset) * binHz;
    if (!found) {
        found = true;
        noteFound();
        takeOver = 0;
        setFrequency(peakHz);
        return;
    }
    if (std::abs(peakHz - freq) <= 1.5 * binHz) {
        takeOver = 0;
        setFrequency(freq + 0.5 * (peakHz - freq));
        return;
    }
    const int current = std::clamp(static_cast<int>(std::lround(freq / binHz)), 1, top);
    if (strongest > kTakeOverRatio * average[static_cast<size_t>(current)]) {
        if (++takeOver >= 2) {
            takeOver = 0;
            setFrequency(peakHz);
        }
    } else {
        takeOver = 0;
    }
}

void ToneDetector::State::envelope(double x, std::vector<KeyEdge>& edges)
{
    ++enveloped;
    const std::complex<double> mixed = x * std::conj(phase);
    phase *= step;
    if (++sinceNormal >= 1024) {
        sinceNormal = 0;
        phase /= std::abs(phase);
    }
    sum1 += mixed - box1[box1Pos];
    box1[box1Pos] = mixed;
    box1Pos = (box1Pos + 1) % box1.size();
    if (++sinceReading < decimation)
        return;
    sinceReading = 0;
    const std::complex<double> first = sum1 / static_cast<double>(box1.size());
    sum2 += first - box2[box2Pos];
    box2[box2Pos] = first;
    box2Pos = (box2Pos + 1) % box2.size();
    reading(std::norm(sum2 / static_cast<double>(box2.size())), edges);
}

void ToneDetector::State::reading(double power, std::vector<KeyEdge>& edges)
{
    // The first readings come while the boxcars fill: they are no level.
    if (warmup > 0) {
        --warmup;
        return;
    }
    windowReadings[windowPos] = static_cast<float>(power);
    windowPos = (windowPos + 1) % windowReadings.size();
    windowFilled = std::min(windowFilled + 1, windowReadings.size());
    peak = std::max(power, peak * peakDecay);
    if (++sinceStats >= kStatsEvery || windowFilled <= static_cast<size_t>(kStatsEvery)) {
        sinceStats = 0;
        sorted.assign(windowReadings.begin(), windowReadings.begin() + static_cast<long>(windowFilled));
        const auto at = sorted.begin() + static_cast<long>(kPercentile * static_cast<double>(sorted.size()));
        std::nth_element(sorted.begin(), at, sorted.end());
        // The percentile alone reads high while marks fill much of the
        // window: the floor is the mean of the readings that stand clearly
        // below a mark, as found from the percentile.
        const double first = *at / kPercentileOfMean;
        const double below = first * fromDb(kMarginDb);
        double sum = 0;
        size_t count = 0;
        for (float v : sorted)
            if (v < below) {
                sum += v;
                ++count;
            }
        noise = count > 0 ? sum / static_cast<double>(count) : first;
    }
    if (lead.empty()) {
        judge(power, edges);
        return;
    }
    const double judgedPower = lead[leadPos];
    lead[leadPos] = power;
    leadPos = (leadPos + 1) % lead.size();
    if (leadFilled < lead.size()) {
        ++leadFilled;
        return;
    }
    judge(judgedPower, edges);
}

void ToneDetector::State::judge(double power, std::vector<KeyEdge>& edges)
{
    const double now = static_cast<double>(judged) * msPerReading;
    ++judged;
    lastPower = power;
    const double thr = threshold();
    const double h = fromDb(kHysteresisDb);
    const bool tone = toneAtJudged();
    const bool raw = tone && (down ? !(power < thr / h) : power > thr * h);
    if (raw == down) {
        pending = false;
        return;
    }
    if (!pending) {
        pending = true;
        pendingMs = now;
    }
    if (now - pendingMs >= glitchMs()) {
        down = raw;
        pending = false;
        edges.push_back({raw, pendingMs});
    }
}

ToneDetector::ToneDetector(int sampleRate) : s_(std::make_unique<State>(sampleRate)) {}

ToneDetector::~ToneDetector() = default;

int ToneDetector::sampleRate() const { return s_->rate; }

void ToneDetector::setSearchBand(double lowHz, double highHz)
{
    State& s = *s_;
    if (highHz < lowHz)
        std::swap(lowHz, highHz);
    const double nyquist = s.rate / 2.0;
    s.low = std::clamp(lowHz, 0.0, nyquist);
    s.high = std::clamp(highHz, 0.0, nyquist);
    s.narrow = std::floor(s.high / s.binHz) < std::ceil(s.low / s.binHz);
    if (s.narrow || s.freq < s.low || s.freq > s.high) {
        s.found = false;
        s.setFrequency((s.low + s.high) / 2);
    }
    s.fitBoxcars();
}

void ToneDetector::setFrequencyHeld(bool held) { s_->held = held; }

bool ToneDetector::frequencyHeld() const { return s_->held; }

void ToneDetector::setDotHint(double ms)
{
    s_->dotHint = ms;
    s_->fitBoxcars();
}

void ToneDetector::setThresholdAboveNoise(std::optional<double> db) { s_->manual = db; }

void ToneDetector::feed(const int16_t* samples, size_t count, std::vector<KeyEdge>& edges)
{
    State& s = *s_;
    const size_t n = s.analysisRing.size();
    for (size_t i = 0; i < count; ++i) {
        const double x = samples[i] / 32768.0;
        s.analysisRing[s.analysisPos] = x;
        s.analysisPos = (s.analysisPos + 1) % n;
        ++s.analysisCount;
        if (++s.sinceHop >= s.hop && s.analysisCount >= static_cast<int64_t>(n)) {
            s.sinceHop = 0;
            s.analyse();
        }
        if (s.delayFilled < s.delay.size()) {
            s.delay[s.delayPos] = x;
            s.delayPos = (s.delayPos + 1) % s.delay.size();
            ++s.delayFilled;
            continue;
        }
        double late = x;
        if (!s.delay.empty()) {
            late = s.delay[s.delayPos];
            s.delay[s.delayPos] = x;
            s.delayPos = (s.delayPos + 1) % s.delay.size();
        }
        s.envelope(late, edges);
    }
}

double ToneDetector::nowMs() const { return static_cast<double>(s_->judged) * s_->msPerReading; }

double ToneDetector::settledMs() const { return s_->pending ? s_->pendingMs : nowMs(); }

double ToneDetector::latencyMs() const
{
    return 1000.0 * static_cast<double>(s_->delay.size()) / s_->rate +
           static_cast<double>(s_->lead.size()) * s_->msPerReading;
}

bool ToneDetector::keyDown() const { return s_->down; }

bool ToneDetector::toneFound() const { return s_->found; }

double ToneDetector::frequency() const { return s_->freq; }

double ToneDetector::levelDb() const { return toDb(s_->lastPower); }

double ToneDetector::noiseDb() const { return toDb(s_->noise); }

double ToneDetector::signalDb() const { return toDb(s_->peak); }

double ToneDetector::thresholdDb() const { return toDb(s_->threshold()); }

} // namespace platform::cw
