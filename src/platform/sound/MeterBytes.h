#pragma once
// Sound as the level meters of both programs look at it: 8-bit unsigned mono
// at 8000 samples a second (silence is 128), whatever the input delivers.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int kMeterRate = 8000;

// The block of 16-bit samples (interleaved when channels is 2, only the first
// channel counts) recorded at `rate` as the meter's 8-bit mono bytes at 8000
// a second: `bytes` of them at most, fewer when the block runs out.
QByteArray toMeterBytes(const std::vector<int16_t>& samples, int rate, int channels, int bytes);

} // namespace platform
