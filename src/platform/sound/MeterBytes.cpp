#include "platform/sound/MeterBytes.h"

namespace platform {

QByteArray toMeterBytes(const std::vector<int16_t>& samples, int rate, int channels, int bytes)
{
    QByteArray out;
    if (rate <= 0 || channels <= 0 || bytes <= 0)
        return out;
    const auto frames = static_cast<int64_t>(samples.size()) / channels;
    out.reserve(bytes);
    for (int i = 0; i < bytes; ++i) {
        // The sample that sounds at the byte's moment.
        const int64_t frame = static_cast<int64_t>(i) * rate / kMeterRate;
        if (frame >= frames)
            break;
        const int s = samples[static_cast<size_t>(frame * channels)];
        out.append(static_cast<char>((s >> 8) + 128));
    }
    return out;
}

} // namespace platform
