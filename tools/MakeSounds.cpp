// Writes the sound files of the main window's first activation into the
// folder given: side tones and noise, each recorded at the rate the program
// plays it at, so that it plays as written.
#include "platform/sound/AudioWav.h"
#include "platform/Errors.h"

#include <QDir>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// The band noise as a narrow CW filter lets it through: a band-pass of about
// 500 Hz around 700 Hz, brought back to the wide noise's peak.
std::vector<int16_t> narrowNoise(int64_t frames, int sampleRate, double amplitude, uint32_t seed)
{
    const std::vector<int16_t> wide = platform::noiseSamples(frames, amplitude, seed);
    const double w0 = 2 * std::numbers::pi * 700 / sampleRate;
    const double alpha = std::sin(w0) / (2 * 1.4);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
    std::vector<double> y(wide.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, peak = 0;
    for (size_t n = 0; n < wide.size(); ++n) {
        const double x = wide[n];
        y[n] = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y[n];
        peak = std::max(peak, std::abs(y[n]));
    }
    const double gain = peak > 0 ? amplitude * 32767 / peak : 0;
    std::vector<int16_t> out(y.size());
    for (size_t n = 0; n < y.size(); ++n)
        out[n] = static_cast<int16_t>(std::clamp(std::round(y[n] * gain), -32768.0, 32767.0));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    auto path = [&folder](const char* name) { return folder + u'/' + QString::fromLatin1(name); };
    try {
        // The side tone of the local CW and the practice callers' tones. They
        // are played at (pitch x 70.5) samples a second, so one period of the
        // stored tone is 70.5 samples long whatever the file's own rate.
        platform::makeToneWav(path("cw.WAV"), 39690 / 70.5, 1000, 39690, 0.5);
        platform::makeToneWav(path("cw1.WAV"), 39690 / 70.5, 1000, 39690, 0.5);
        platform::makeToneWav(path("CWX.WAV"), 39690 / 70.5, 1000, 39690, 0.5);
        platform::makeToneWav(path("CW2.wav"), 83790 / 70.5, 1000, 83790, 0.5);
        // Band noise and the murmur of a pile-up for the practice simulator.
        platform::makeNoiseWav(path("qrn.wav"), 3000, 39690, 0.25, 1);
        platform::writeWav16(path("qrn1.wav"), narrowNoise(3 * 39690, 39690, 0.25, 1), 39690);
        platform::makeNoiseWav(path("pile.wav"), 3000, 39690, 0.15, 2);
        // The sound check tone.
        platform::makeToneWav(path("test_wave.wav"), 1000, 1000, 39690, 0.5);
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
