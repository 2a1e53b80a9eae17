#pragma once
// The zero-beat tone of the rig window: a sine at the beat frequency, peak
// 10000, 16-bit mono at 44100 samples a second, three seconds long. A whole
// number of hertz makes three seconds hold whole periods, so the buffer loops
// without a click.
#include <cstdint>
#include <vector>

namespace beattone {

inline constexpr int SampleRate = 44100;
inline constexpr int64_t Frames = 132300; // three seconds
inline constexpr double Peak = 10000;

// Samples 0 to frames - 1 of the tone at hz (0 gives silence).
std::vector<int16_t> samples(int hz, int64_t frames = Frames);

} // namespace beattone
