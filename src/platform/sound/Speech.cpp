#include "platform/sound/Speech.h"

#include "platform/sound/SpeechEspeak.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace platform {

std::optional<SpeechFormat> speechFormat(int type)
{
    if (type < kFirstSpeechFormat || type > kLastSpeechFormat)
        return std::nullopt;
    static constexpr int rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    const int i = type - kFirstSpeechFormat;
    SpeechFormat f;
    f.type = type;
    f.sampleRate = rates[i / 4];
    f.bits = (i % 4) < 2 ? 8 : 16;
    f.channels = (i % 2) == 0 ? 1 : 2;
    return f;
}

namespace {
std::function<std::unique_ptr<SpeechVoice>()>& factory()
{
    static std::function<std::unique_ptr<SpeechVoice>()> f;
    return f;
}
} // namespace

std::unique_ptr<SpeechVoice> SpeechVoice::create()
{
    if (factory())
        return factory()();
    return std::make_unique<EspeakVoice>();
}

void SpeechVoice::setFactory(std::function<std::unique_ptr<SpeechVoice>()> f) { factory() = std::move(f); }

RecordingVoice::RecordingVoice(QStringList voices, QStringList outputs)
    : voices_(std::move(voices)), outputs_(std::move(outputs))
{
}

bool RecordingVoice::setVoice(int index)
{
    if (index < 0 || index >= voices_.size())
        return false;
    voice_ = index;
    return true;
}

bool RecordingVoice::setRate(int rate)
{
    if (rate < kSpeechRateMin || rate > kSpeechRateMax)
        return false;
    rate_ = rate;
    return true;
}

bool RecordingVoice::setVolume(int volume)
{
    if (volume < kSpeechVolumeMin || volume > kSpeechVolumeMax)
        return false;
    volume_ = volume;
    return true;
}

bool RecordingVoice::setAudioOutput(int index)
{
    if (index < 0 || index >= outputs_.size())
        return false;
    output_ = index;
    return true;
}

bool RecordingVoice::setFormatType(int type)
{
    if (!speechFormat(type))
        return false;
    format_ = type;
    return true;
}

int RecordingVoice::speak(const QString& text, int flags)
{
    requests_.push_back({text, flags});
    return ++stream_;
}

QByteArray RecordingVoice::speakToWav(const QString& text, int flags)
{
    requests_.push_back({text, flags});
    return speechaudio::encodeWav({}, *speechFormat(format_));
}

QStringList RecordingVoice::spokenTexts() const
{
    QStringList out;
    for (const auto& r : requests_)
        out << r.text;
    return out;
}

namespace speechaudio {

std::vector<int16_t> toFormat(const std::vector<int16_t>& mono, int sourceRate, const SpeechFormat& format)
{
    std::vector<int16_t> out;
    if (mono.empty() || sourceRate <= 0)
        return out;
    const int channels = std::max(1, format.channels);
    if (format.sampleRate == sourceRate) {
        out.reserve(mono.size() * channels);
        for (int16_t s : mono)
            for (int c = 0; c < channels; ++c)
                out.push_back(s);
        return out;
    }
    const double step = double(sourceRate) / format.sampleRate;
    const auto frames = static_cast<size_t>(std::floor((mono.size() - 1) / step)) + 1;
    out.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        const double pos = i * step;
        const auto k = static_cast<size_t>(pos);
        const double frac = pos - k;
        const double a = mono[k];
        const double b = k + 1 < mono.size() ? mono[k + 1] : a;
        const auto s = static_cast<int16_t>(std::lround(a + (b - a) * frac));
        for (int c = 0; c < channels; ++c)
            out.push_back(s);
    }
    return out;
}

QByteArray encodeWav(const std::vector<int16_t>& samples, const SpeechFormat& format)
{
    const int bytesPerSample = format.bits / 8;
    const auto dataBytes = static_cast<quint32>(samples.size() * bytesPerSample);
    QByteArray out;
    out.reserve(44 + int(dataBytes));
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    u32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(quint16(format.channels));
    u32(quint32(format.sampleRate));
    u32(quint32(format.sampleRate * format.channels * bytesPerSample));
    u16(quint16(format.channels * bytesPerSample));
    u16(quint16(format.bits));
    out.append("data", 4);
    u32(dataBytes);
    for (int16_t s : samples) {
        if (bytesPerSample == 1) {
            // 8-bit samples are unsigned, centred on 128.
            const int v = std::clamp(int(std::lround(s / 256.0)) + 128, 0, 255);
            out.append(char(v));
        } else {
            u16(quint16(s));
        }
    }
    return out;
}

int visemeForPhoneme(const QString& p)
{
    // The mouth shapes are numbered as the program's face pictures are:
    // 0 silence; 1 ae ax ah; 2 aa; 3 ao; 4 ey eh uh; 5 er; 6 y iy ih ix; 7 w uw;
    // 8 ow; 9 aw; 10 oy; 11 ay; 12 h; 13 r; 14 l; 15 s z; 16 sh ch jh zh;
    // 17 th dh; 18 f v; 19 d t n; 20 k g ng; 21 p b m.
    if (p.isEmpty() || p.startsWith(u'_'))
        return 0;
    struct Rule
    {
        const char* prefix;
        int viseme;
    };
    // Longer names first, so that "aI" is not taken for "a".
    static constexpr Rule rules[] = {
        {"aI", 11}, {"aU", 9}, {"OI", 10}, {"oU", 8}, {"o@", 8}, {"eI", 4}, {"e@", 4}, {"tS", 16}, {"dZ", 16},
        {"3", 5},   {"@", 1},  {"V", 1},   {"a", 1},  {"A", 2},  {"0", 2},  {"O", 3},  {"o", 3},  {"E", 4},
        {"e", 4},   {"U", 4},  {"u", 7},   {"w", 7},  {"i", 6},  {"I", 6},  {"j", 6},  {"y", 6},  {"h", 12},
        {"r", 13},  {"R", 13}, {"l", 14},  {"L", 14}, {"s", 15}, {"z", 15}, {"S", 16}, {"Z", 16}, {"T", 17},
        {"D", 17},  {"f", 18}, {"v", 18},  {"t", 19}, {"d", 19}, {"n", 19}, {"k", 20}, {"g", 20}, {"N", 20},
        {"x", 20},  {"p", 21}, {"b", 21},  {"m", 21},
    };
    for (const Rule& r : rules)
        if (p.startsWith(QLatin1String(r.prefix)))
            return r.viseme;
    return 1;
}

} // namespace speechaudio

} // namespace platform
