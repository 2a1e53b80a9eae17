#pragma once
// The CW decoders' tone detector, shared by the spectrum window's decoder and
// the decoder program: it turns sound into key-down and key-up edges.
//
// - It looks for the keyed tone in a search band: a Hann-windowed spectrum of
//   the sound (bins about 11 Hz wide), averaged over a few frames, whose
//   strongest steady peak in the band it tunes to, and follows when the tone
//   drifts; a stronger tone elsewhere in the band takes over only when it
//   stays. A held frequency stays where it is.
// - It mixes the sound down at that frequency and low-passes it (two boxcars
//   of 8 ms, about 70 Hz wide, symmetric, so that edges keep their timing;
//   once the speed is known half a dot long, 6 to 24 ms, matched to the dot;
//   for a search band narrower than a bin, a narrow filter, at least 24 ms,
//   about 25 Hz wide),
//   one power reading a millisecond: the tone's power (A / 2)^2 for a tone of
//   amplitude A of full scale.
// - The noise floor is read from the low part of the last two seconds of
//   readings (their 5th percentile, as in a space-only noise), the signal from
//   a peak that follows the marks and decays in about a second and a half.
//   The key goes down above the threshold and up below it, with 1 dB either
//   way: the threshold is 6 dB under the signal (half its amplitude, where a
//   keyed edge keeps its length), but never closer than 5 dB above the noise
//   floor, so that noise alone seldom keys (and then a glitch's length at
//   most). A signal at 0 dB in 2.5 kHz stands about 11 dB over the floor in
//   the filters: a higher floor margin put the threshold 3 dB under its marks,
//   and fast marks broke up. An operator's threshold, given in dB above the
//   noise floor, replaces it.
// - While searching, the key goes down only where a tone is found: a peak six
//   times the band's median in a spectrum averaged over five frames at least
//   (after the start, or after a rise from silence, a single frame's noise
//   stands that high), from the first frame of that peak on. Noise alone,
//   also noise that starts after silence, keys nothing. A held frequency and
//   the narrow filter key by the level alone.
// - A change of the key that lasts less than 0.4 of the dot length the speed
//   tracking has learnt (3 to 15 ms) is a glitch and does not count.
//
// The detector looks ahead: the sound is analysed for the tone's frequency
// and levels 200 ms and 80 ms before it is judged, so that the first marks of
// a signal that just appeared are already judged at its frequency and level.
// Its clock (nowMs) is the sound judged so far, in ms since the detector was
// made; edges carry times on that clock, in order, to the millisecond.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::cw {

struct KeyEdge
{
    bool down = false;
    double ms = 0;
};

class ToneDetector
{
public:
    // Rates from 4000 to 192000 samples a second; others are taken as the
    // nearest of them.
    explicit ToneDetector(int sampleRate);
    ~ToneDetector();
    ToneDetector(const ToneDetector&) = delete;
    ToneDetector& operator=(const ToneDetector&) = delete;

    int sampleRate() const;
    // The band the tone is looked for in. Before a tone is found the
    // detector listens at the band's middle; a band narrower than the
    // spectrum's bins keeps it there.
    void setSearchBand(double lowHz, double highHz);
    // Held: the frequency stays where it stands.
    void setFrequencyHeld(bool held);
    bool frequencyHeld() const;
    // The dot length the speed tracking goes by (glitches are shorter than a
    // quarter of it); 0 or less: not known.
    void setDotHint(double ms);
    // The operator's threshold in dB above the noise floor; none: the
    // detector's own.
    void setThresholdAboveNoise(std::optional<double> db);

    // Analyses the samples (mono, 16 bits) and appends the key's edges that
    // they settle to `edges`.
    void feed(const int16_t* samples, size_t count, std::vector<KeyEdge>& edges);

    // The sound judged so far (ms), and the time up to which the key's state
    // is settled: a change younger than the glitch length is not yet known,
    // so its start is the limit.
    double nowMs() const;
    double settledMs() const;
    // How far the judged sound stands behind the sound fed.
    double latencyMs() const;
    bool keyDown() const;
    bool toneFound() const;
    double frequency() const;
    // At the sound judged last, in dB of full-scale power as above.
    double levelDb() const;
    double noiseDb() const;
    double signalDb() const;
    double thresholdDb() const;

    static constexpr double kLookAheadMs = 200;
    static constexpr double kLevelLeadMs = 80;
    static constexpr double kMarginDb = 5;
    static constexpr double kBelowSignalDb = 6;
    static constexpr double kHysteresisDb = 1;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace platform::cw
