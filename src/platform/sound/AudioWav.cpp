#include "platform/sound/AudioWav.h"
#include "platform/Files.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace platform {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

[[noreturn]] void invalidFormat()
{
    throw RuntimeError(audioerr::InvalidFileFormat, QStringLiteral("Invalid file format"));
}

uint16_t le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] | (u[1] << 8));
}

uint32_t le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) | (uint32_t(u[3]) << 24);
}

void put16(QByteArray& out, uint16_t v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

int16_t toSample(double fullScaleFraction)
{
    const double v = std::round(fullScaleFraction * 32767.0);
    return int16_t(std::clamp(v, -32768.0, 32767.0));
}

} // namespace


PcmClip parseWav(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    const char* data = bytes.constData();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        invalidFormat();

    bool haveFormat = false;
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t sampleRate = 0;
    qsizetype dataOffset = -1, dataSize = 0;

    // Walk the chunks; each is padded to an even length. The RIFF length in
    // the header is not trusted: some writers leave it wrong.
    qsizetype pos = 12;
    while (pos + 8 <= size) {
        const char* id = data + pos;
        const uint32_t chunkSize = le32(data + pos + 4);
        const qsizetype body = pos + 8;
        const qsizetype available = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (chunkSize < 16 || qsizetype(chunkSize) > available)
                invalidFormat();
            formatTag = le16(data + body);
            channels = le16(data + body + 2);
            sampleRate = le32(data + body + 4);
            blockAlign = le16(data + body + 12);
            bits = le16(data + body + 14);
            if (formatTag == kFormatExtensible) {
                // The real format is the first two bytes of the sub-format
                // identifier; the rest must be the standard audio suffix.
                static const unsigned char suffix[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
                if (chunkSize < 40 || std::memcmp(data + body + 26, suffix, sizeof suffix) != 0)
                    invalidFormat();
                formatTag = le16(data + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0 && dataOffset < 0) {
            dataOffset = body;
            // A length running past the end (a recording cut short, or a
            // streaming writer's placeholder) keeps what is there.
            dataSize = std::min<qsizetype>(qsizetype(chunkSize), available);
            if (qsizetype(chunkSize) > available)
                break;
        }
        pos = body + qsizetype(chunkSize) + (chunkSize & 1);
    }

    if (!haveFormat || dataOffset < 0)
        invalidFormat();
    if (formatTag != kFormatPcm || (bits != 8 && bits != 16) || channels < 1 || channels > 2 || sampleRate == 0
        || sampleRate > 1000000 || blockAlign != channels * (bits / 8))
        invalidFormat();

    const qsizetype frameCount = dataSize / blockAlign;
    if (frameCount == 0)
        invalidFormat();

    PcmClip clip;
    clip.sampleRate = int(sampleRate);
    clip.channels = channels;
    clip.bitsPerSample = bits;
    const qsizetype sampleCount = frameCount * channels;
    clip.samples.resize(size_t(sampleCount));
    const char* src = data + dataOffset;
    if (bits == 8) {
        for (qsizetype i = 0; i < sampleCount; ++i)
            clip.samples[size_t(i)] = int16_t((int(static_cast<unsigned char>(src[i])) - 128) * 256);
    } else {
        for (qsizetype i = 0; i < sampleCount; ++i)
            clip.samples[size_t(i)] = int16_t(le16(src + 2 * i));
    }
    return clip;
}

PcmClip readWav(const QString& path)
{
    const QString actual = resolveCase(path);
    QFile file(actual);
    if (!file.exists())
        throw RuntimeError(err::FileNotFound, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(err::PermissionDenied, QStringLiteral("Permission denied"));
    return parseWav(file.readAll());
}

QByteArray encodeWav16(const std::vector<int16_t>& samples, int sampleRate, int channels)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    const uint16_t blockAlign = uint16_t(channels * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, uint16_t(channels));
    put32(out, uint32_t(sampleRate));
    put32(out, uint32_t(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out.append("data", 4);
    put32(out, dataBytes);
    for (int16_t s : samples)
        put16(out, uint16_t(s));
    return out;
}

void writeWav16(const QString& path, const std::vector<int16_t>& samples, int sampleRate, int channels)
{
    if (!QFileInfo(path).dir().exists())
        throw RuntimeError(err::PathNotFound, QStringLiteral("Path not found"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw RuntimeError(err::PermissionDenied, QStringLiteral("Permission denied"));
    const QByteArray bytes = encodeWav16(samples, sampleRate, channels);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw RuntimeError(err::PermissionDenied, QStringLiteral("Permission denied"));
}

std::vector<int16_t> toneSamples(double freqHz, int64_t frames, int sampleRate, double amplitude)
{
    amplitude = std::clamp(amplitude, 0.0, 1.0);
    std::vector<int16_t> out(size_t(std::max<int64_t>(frames, 0)));
    const double w = 2.0 * std::numbers::pi * freqHz / sampleRate;
    for (size_t n = 0; n < out.size(); ++n)
        out[n] = toSample(amplitude * std::sin(w * double(n)));
    return out;
}

std::vector<int16_t> noiseSamples(int64_t frames, double amplitude, uint32_t seed)
{
    amplitude = std::clamp(amplitude, 0.0, 1.0);
    // mt19937's raw output is fixed by the standard; the library's
    // distributions are not, so the spread is done here.
    std::mt19937 gen(seed);
    std::vector<int16_t> out(size_t(std::max<int64_t>(frames, 0)));
    for (auto& s : out)
        s = toSample(amplitude * (double(gen()) / 4294967295.0 * 2.0 - 1.0));
    return out;
}

int64_t loopableToneFrames(double freqHz, int ms, int sampleRate)
{
    const int64_t plain = std::llround(double(ms) * sampleRate / 1000.0);
    if (freqHz <= 0)
        return std::max<int64_t>(plain, 1);
    // The cycle count nearest to the wanted length whose length in frames is
    // closest to a whole number: a tone of 44100/70.5 Hz at 44100 frames a
    // second needs an even number of cycles.
    const int64_t wanted = std::max<int64_t>(1, std::llround(ms / 1000.0 * freqHz));
    const double framesPerCycle = sampleRate / freqHz;
    auto misfit = [&](int64_t cycles) {
        const double frames = double(cycles) * framesPerCycle;
        return std::abs(frames - std::round(frames));
    };
    int64_t best = wanted;
    double bestMisfit = misfit(wanted);
    for (int64_t d = 1; d <= wanted && bestMisfit > 1e-6; ++d) {
        for (const int64_t cycles : {wanted - d, wanted + d}) {
            if (cycles >= 1 && misfit(cycles) < bestMisfit - 1e-9) {
                best = cycles;
                bestMisfit = misfit(cycles);
            }
        }
    }
    return std::max<int64_t>(1, std::llround(double(best) * framesPerCycle));
}

void makeToneWav(const QString& path, double freqHz, int ms, int sampleRate, double amplitude)
{
    writeWav16(path, toneSamples(freqHz, loopableToneFrames(freqHz, ms, sampleRate), sampleRate, amplitude),
               sampleRate);
}

void makeNoiseWav(const QString& path, int ms, int sampleRate, double amplitude, uint32_t seed)
{
    writeWav16(path, noiseSamples(std::llround(double(ms) * sampleRate / 1000.0), amplitude, seed), sampleRate);
}

} // namespace platform
