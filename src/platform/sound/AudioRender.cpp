#include "platform/sound/AudioRender.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
// How long a change of gain takes to settle.
constexpr double kGainRampSeconds = 0.004;
} // namespace

float gainFromVolume(int hundredthsDb)
{
    const int v = clampVolume(hundredthsDb);
    if (v <= kVolumeMin)
        return 0.0f;
    return float(std::pow(10.0, v / 2000.0));
}

ClipPlayer::ClipPlayer(std::shared_ptr<const PcmClip> clip, int outputRate)
    : clip_(std::move(clip)), outputRate_(std::max(outputRate, 1))
{
    rampStep_ = float(1.0 / std::max(1.0, kGainRampSeconds * outputRate_));
    setRate(clip_->sampleRate);
}

void ClipPlayer::setRate(int framesPerSecond)
{
    rate_ = std::max(framesPerSecond, 1);
}

void ClipPlayer::setGain(float gain)
{
    target_ = std::clamp(gain, 0.0f, 1.0f);
    // A clip that is not sounding takes the new gain at once.
    if (!playing_)
        current_ = target_;
}

void ClipPlayer::play(bool looped)
{
    playing_ = true;
    looped_ = looped;
}

void ClipPlayer::stop()
{
    playing_ = false;
    current_ = target_;
}

int ClipPlayer::render(float* out, int frames)
{
    const int ch = clip_->channels;
    const int64_t n = clip_->frames();
    if (n == 0)
        playing_ = false;
    if (!playing_ || frames <= 0)
        return 0;
    const int16_t* s = clip_->samples.data();
    constexpr float scale = 1.0f / 32768.0f;

    int done = 0;
    while (done < frames) {
        if (frame_ >= n) {
            if (!looped_)
                break;
            frame_ %= n;
        }
        const float frac = float(double(rem_) / outputRate_);
        int64_t next = frame_ + 1;
        bool haveNext = true;
        if (next >= n) {
            // Past the last frame a loop continues with the first, a single
            // play fades into silence.
            next = 0;
            haveNext = looped_;
        }
        if (current_ != target_)
            current_ = current_ < target_ ? std::min(target_, current_ + rampStep_)
                                          : std::max(target_, current_ - rampStep_);
        for (int c = 0; c < ch; ++c) {
            const float a = s[frame_ * ch + c];
            const float b = haveNext ? s[next * ch + c] : 0.0f;
            out[done * ch + c] = (a + frac * (b - a)) * scale * current_;
        }
        ++done;
        // Advance by rate/outputRate frames, kept as a whole part and a
        // remainder so that long plays do not drift.
        rem_ += rate_;
        frame_ += rem_ / outputRate_;
        rem_ %= outputRate_;
    }
    if (frame_ >= n) {
        if (looped_) {
            frame_ %= n;
        } else {
            playing_ = false;
            frame_ = 0;
            rem_ = 0;
            current_ = target_;
        }
    }
    return done;
}

void convertFrames(const float* in, int inChannels, int frames, char* out, const QAudioFormat& format)
{
    const int outChannels = format.channelCount();
    const QAudioFormat::SampleFormat kind = format.sampleFormat();
    const int bytes = format.bytesPerSample();
    for (int f = 0; f < frames; ++f) {
        const float* src = in + f * inChannels;
        for (int c = 0; c < outChannels; ++c) {
            float v;
            if (inChannels == 1)
                v = src[0];
            else if (outChannels == 1)
                v = 0.5f * (src[0] + src[1]);
            else
                v = c < inChannels ? src[c] : 0.0f;
            v = std::clamp(v, -1.0f, 1.0f);
            char* dst = out + (f * outChannels + c) * bytes;
            switch (kind) {
            case QAudioFormat::UInt8: {
                const auto u = uint8_t(std::lround(v * 127.0f) + 128);
                std::memcpy(dst, &u, 1);
                break;
            }
            case QAudioFormat::Int16: {
                const auto i = int16_t(std::lround(v * 32767.0f));
                std::memcpy(dst, &i, 2);
                break;
            }
            case QAudioFormat::Int32: {
                const auto i = int32_t(std::llround(double(v) * 2147483647.0));
                std::memcpy(dst, &i, 4);
                break;
            }
            case QAudioFormat::Float:
                std::memcpy(dst, &v, 4);
                break;
            default:
                std::memset(dst, 0, size_t(bytes));
                break;
            }
        }
    }
}

namespace {

// One sample of a device format as -1..1.
float sampleAt(const char* src, QAudioFormat::SampleFormat kind)
{
    switch (kind) {
    case QAudioFormat::UInt8: {
        uint8_t u;
        std::memcpy(&u, src, 1);
        return (float(u) - 128.0f) / 128.0f;
    }
    case QAudioFormat::Int16: {
        int16_t i;
        std::memcpy(&i, src, 2);
        return float(i) / 32768.0f;
    }
    case QAudioFormat::Int32: {
        int32_t i;
        std::memcpy(&i, src, 4);
        return float(double(i) / 2147483648.0);
    }
    case QAudioFormat::Float: {
        float v;
        std::memcpy(&v, src, 4);
        return v;
    }
    default:
        return 0.0f;
    }
}

int16_t toSample16(float v)
{
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

void captureFrames(const char* in, int frames, const QAudioFormat& format, int outChannels, std::vector<int16_t>& out)
{
    const int inChannels = format.channelCount();
    const QAudioFormat::SampleFormat kind = format.sampleFormat();
    const int bytes = format.bytesPerSample();
    if (inChannels < 1 || outChannels < 1)
        return;
    out.reserve(out.size() + size_t(frames) * size_t(outChannels));
    for (int f = 0; f < frames; ++f) {
        const char* src = in + f * inChannels * bytes;
        for (int c = 0; c < outChannels; ++c) {
            // 16-bit input to 16-bit output keeps every bit.
            if (kind == QAudioFormat::Int16 && (inChannels == 1 || outChannels > 1)) {
                int16_t i;
                std::memcpy(&i, src + (inChannels == 1 ? 0 : c) * bytes, 2);
                out.push_back(i);
                continue;
            }
            float v;
            if (inChannels == 1)
                v = sampleAt(src, kind);
            else if (outChannels == 1)
                v = 0.5f * (sampleAt(src, kind) + sampleAt(src + bytes, kind));
            else
                v = sampleAt(src + c * bytes, kind);
            out.push_back(toSample16(v));
        }
    }
}

} // namespace platform
