#pragma once
// Keyed CW made in the test: a text in International Morse Code at a speed
// (PARIS timing: a dot of 1200 / wpm ms, dashes of three, spaces of one,
// three and seven dots), as a tone with 5 ms raised-cosine edges, in white
// noise of a given level. Its own code table, so that the decoders' tables
// are checked against it and not against themselves.
#include "NormalDraws.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace keyed {

inline QString codeOf(QChar c)
{
    static const char* const letters[26] = {".-",   "-...", "-.-.", "-..",  ".",    "..-.", "--.",  "....", "..",
                                            ".---", "-.-",  ".-..", "--",   "-.",   "---",  ".--.", "--.-", ".-.",
                                            "...",  "-",    "..-",  "...-", ".--",  "-..-", "-.--", "--.."};
    static const char* const digits[10] = {"-----", ".----", "..---", "...--", "....-",
                                           ".....", "-....", "--...", "---..", "----."};
    const char u = c.toUpper().toLatin1();
    if (u >= 'A' && u <= 'Z')
        return QString::fromLatin1(letters[u - 'A']);
    if (u >= '0' && u <= '9')
        return QString::fromLatin1(digits[u - '0']);
    switch (u) {
    case '/': return QStringLiteral("-..-.");
    case '?': return QStringLiteral("..--..");
    case '.': return QStringLiteral(".-.-.-");
    case ',': return QStringLiteral("--..--");
    default: return {};
    }
}

struct Signal
{
    int rate = 48000;
    double wpm = 20;
    double hz = 750;
    double amplitude = 0.3;  // peak, of full scale
    double noiseRms = 0;     // white noise over the whole band, of full scale
    double leadMs = 300;     // silence (noise) before the text
    double tailMs = 1500;    // and after it
    uint32_t seed = 7;
};

// The on/off keying of `text` in ms: marks and spaces, alternately, from a
// mark.
inline std::vector<double> timing(const QString& text, double wpm)
{
    const double dot = 1200 / wpm;
    std::vector<double> out;
    auto space = [&](double ms) {
        if (out.empty())
            return;
        if (out.size() % 2 == 0)
            out.back() += ms; // after a space: longer
        else
            out.push_back(ms);
    };
    for (QChar c : text) {
        if (c == u' ') {
            space(4 * dot); // with the three after a character: seven
            continue;
        }
        const QString code = codeOf(c);
        for (int i = 0; i < code.size(); ++i) {
            if (i > 0)
                space(dot);
            out.push_back(code[i] == u'.' ? dot : 3 * dot);
        }
        space(3 * dot);
    }
    return out;
}

inline std::vector<int16_t> samples(const QString& text, const Signal& s)
{
    const std::vector<double> keying = timing(text, s.wpm);
    double total = s.leadMs + s.tailMs;
    for (double ms : keying)
        total += ms;
    const size_t n = static_cast<size_t>(total * s.rate / 1000);
    std::vector<double> envelope(n, 0.0);
    double at = s.leadMs;
    const double edge = 5;
    for (size_t k = 0; k < keying.size(); ++k) {
        if (k % 2 == 0) {
            const size_t from = static_cast<size_t>(at * s.rate / 1000);
            const size_t to = std::min(n, static_cast<size_t>((at + keying[k]) * s.rate / 1000));
            const double edgeSamples = edge * s.rate / 1000;
            for (size_t i = from; i < to; ++i) {
                const double in = static_cast<double>(i - from);
                const double out = static_cast<double>(to - i);
                double g = 1;
                if (in < edgeSamples)
                    g = 0.5 - 0.5 * std::cos(M_PI * in / edgeSamples);
                if (out < edgeSamples)
                    g = std::min(g, 0.5 - 0.5 * std::cos(M_PI * out / edgeSamples));
                envelope[i] = g;
            }
        }
        at += keying[k];
    }
    const std::vector<double> noise = qvktest::normalDraws(s.seed, 0, 1, n);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double v = s.amplitude * envelope[i] * std::sin(2 * M_PI * s.hz * static_cast<double>(i) / s.rate) +
                         s.noiseRms * noise[i];
        out[i] = static_cast<int16_t>(std::clamp(v, -1.0, 32767.0 / 32768) * 32768);
    }
    return out;
}

// A band as a decoder hears it: `silentMs` of digital silence (a sound
// server's monitor before anything plays), then the noise alone for the
// signal's lead, then each text at its own speed in turn, with the signal's
// tail of noise after each (a pause between stations).
inline std::vector<int16_t> heardInTurn(const Signal& s, const std::vector<std::pair<QString, double>>& sends,
                                        double silentMs)
{
    std::vector<int16_t> out(static_cast<size_t>(silentMs * s.rate / 1000), 0);
    for (size_t k = 0; k < sends.size(); ++k) {
        Signal each = s;
        each.wpm = sends[k].second;
        each.seed = s.seed + static_cast<uint32_t>(k);
        if (k > 0)
            each.leadMs = 0;
        const std::vector<int16_t> part = samples(sends[k].first, each);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// The sound with a steady tone of `amplitude` (of full scale) added.
inline std::vector<int16_t> withSteadyTone(std::vector<int16_t> sound, double hz, double amplitude, int rate)
{
    for (size_t i = 0; i < sound.size(); ++i) {
        const double v = sound[i] + amplitude * 32767 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate);
        sound[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    return sound;
}

// The noise level (RMS over the whole band) that puts a tone of `amplitude`
// `snrDb` above the noise in a band `bandHz` wide.
inline double noiseFor(double amplitude, double snrDb, double bandHz, int rate)
{
    const double tonePower = amplitude * amplitude / 2;
    const double inBand = tonePower / std::pow(10, snrDb / 10);
    return std::sqrt(inBand * (rate / 2.0) / bandHz);
}

} // namespace keyed
