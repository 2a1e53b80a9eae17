#pragma once
// The sound-buffer arithmetic that needs no sound card: volume in 1/100 dB to
// a linear gain, and a clip player that streams a clip once or looped at any
// playback rate (pitch and speed change together) through linear
// interpolation, with the gain eased over a few milliseconds so that keying a
// tone by its volume does not click.
#include "platform/sound/AudioWav.h"

#include <QAudioFormat>
#include <memory>

namespace platform {

// Volume range of a sound buffer in 1/100 dB.
constexpr int kVolumeMin = -10000; // silence
constexpr int kVolumeMax = 0;      // full volume
// Playback rates a sound buffer accepts, in frames a second; 0 asks for the
// clip's own rate.
constexpr int kFrequencyMin = 100;
constexpr int kFrequencyMax = 200000;

inline int clampVolume(int hundredthsDb)
{
    return hundredthsDb < kVolumeMin ? kVolumeMin : hundredthsDb > kVolumeMax ? kVolumeMax : hundredthsDb;
}

// 10^(volume / 2000) after clamping; the bottom of the range is silence (0).
float gainFromVolume(int hundredthsDb);

class ClipPlayer
{
public:
    // `outputRate` is the rate of the frames render() writes.
    ClipPlayer(std::shared_ptr<const PcmClip> clip, int outputRate);

    int channels() const { return clip_->channels; }
    int outputRate() const { return outputRate_; }

    // Clip frames consumed a second: the clip's own rate plays it as recorded.
    void setRate(int framesPerSecond);
    // Linear gain the output moves to over a few milliseconds.
    void setGain(float gain);
    float gain() const { return target_; }

    // Starts, or goes on from where the clip stands; playing an already
    // playing clip only changes whether it loops.
    void play(bool looped);
    // Halts where the clip stands; the next play goes on from there.
    void stop();
    bool playing() const { return playing_; }
    bool looped() const { return looped_; }
    // Position in clip frames.
    double position() const { return double(frame_) + double(rem_) / outputRate_; }

    // Writes up to `frames` frames of the clip's channels, as floats in
    // -1..1, interleaved, and returns how many. A once-played clip stops at
    // its end, writing fewer frames, and is wound back to its start; a
    // stopped clip writes none.
    int render(float* out, int frames);

private:
    std::shared_ptr<const PcmClip> clip_;
    int outputRate_;
    int rate_ = 1;
    // Position: a whole frame and a remainder in 1/outputRate_ of a frame.
    int64_t frame_ = 0;
    int64_t rem_ = 0;
    float current_ = 1.0f;
    float target_ = 1.0f;
    float rampStep_ = 1.0f;
    bool playing_ = false;
    bool looped_ = false;
};

// Converts rendered frames to a device's sample format and channel count: a
// mono clip goes to every output channel, a stereo clip to one output channel
// as the mean of both, to more than two with the rest silent.
void convertFrames(const float* in, int inChannels, int frames, char* out, const QAudioFormat& format);

// The other way, for recording: frames in a device's sample format and
// channel count to 16-bit samples of `outChannels` channels, appended to
// `out`. One input channel goes to every output channel; from several, a
// mono output takes the mean of the first two and a stereo output the first
// two as they are. A format this layer does not know gives silence.
void captureFrames(const char* in, int frames, const QAudioFormat& format, int outChannels,
                   std::vector<int16_t>& out);

} // namespace platform
