#include "platform/Audio.h"

#include "platform/AudioQt.h"
#include "platform/AudioRender.h"
#include "platform/AudioWav.h"
#include "platform/Errors.h"

namespace platform {

SoundBufferBase::SoundBufferBase(QString fileName, int nativeHz)
    : fileName_(std::move(fileName)), native_(nativeHz), frequency_(nativeHz)
{
}

void SoundBufferBase::setVolume(int hundredthsDb)
{
    volume_ = clampVolume(hundredthsDb);
    volumeChanged(volume_);
}

void SoundBufferBase::setFrequency(int hz)
{
    const int rate = hz == 0 ? native_ : hz;
    if (rate < kFrequencyMin || rate > kFrequencyMax)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    frequency_ = rate;
    frequencyChanged(rate);
}

void SoundCapture::save(const QString& path) const { writeWav16(path, samples(), sampleRate(), channels()); }

void AudioDevice::waitForEnd(SoundBuffer& buffer, const std::function<void()>& turn)
{
    while (buffer.isPlaying())
        turn();
}

class NullSoundBuffer : public SoundBufferBase
{
public:
    NullSoundBuffer(QString fileName, std::shared_ptr<const PcmClip> clip,
                    std::shared_ptr<std::vector<NullAudioDevice::Event>> events,
                    std::shared_ptr<std::vector<NullAudioDevice::Played>> played)
        : SoundBufferBase(std::move(fileName), clip->sampleRate),
          clip_(std::move(clip)),
          events_(std::move(events)),
          played_(std::move(played))
    {
        record(QStringLiteral("load"), clip_->sampleRate);
    }

    // A buffer played once reaches its end: the whole clip goes to the sink
    // (no time passed since play(), so it stood at its start) and it stops.
    void runToEnd()
    {
        if (!playing_ || looped_)
            return;
        played_->push_back({fileName(), clip_->samples});
        playing_ = false;
        record(QStringLiteral("end"), static_cast<int>(clip_->frames()));
    }

    void play(bool looped) override
    {
        playing_ = true;
        looped_ = looped;
        record(looped ? QStringLiteral("loop") : QStringLiteral("play"), looped ? 1 : 0);
    }
    void stop() override
    {
        playing_ = false;
        record(QStringLiteral("stop"), 0);
    }
    bool isPlaying() const override { return playing_; }

protected:
    void volumeChanged(int hundredthsDb) override { record(QStringLiteral("volume"), hundredthsDb); }
    void frequencyChanged(int hz) override { record(QStringLiteral("frequency"), hz); }

private:
    void record(const QString& action, int value) { events_->push_back({fileName(), action, value}); }

    std::shared_ptr<const PcmClip> clip_;
    std::shared_ptr<std::vector<NullAudioDevice::Event>> events_;
    std::shared_ptr<std::vector<NullAudioDevice::Played>> played_;
    bool playing_ = false;
    bool looped_ = false;
};

namespace {

// Takes in the whole input at start.
class NullSoundCapture : public SoundCapture
{
public:
    NullSoundCapture(int sampleRate, int channels, std::shared_ptr<std::vector<int16_t>> input)
        : rate_(sampleRate), channels_(channels), input_(std::move(input))
    {
    }
    void start() override
    {
        if (recording_)
            return;
        recording_ = true;
        samples_.insert(samples_.end(), input_->begin(), input_->end());
    }
    void stop() override { recording_ = false; }
    bool isRecording() const override { return recording_; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::vector<int16_t> samples() const override { return samples_; }

private:
    int rate_;
    int channels_;
    std::shared_ptr<std::vector<int16_t>> input_;
    std::vector<int16_t> samples_;
    bool recording_ = false;
};

[[noreturn]] void noInput()
{
    throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound input device"));
}

} // namespace

NullAudioDevice::NullAudioDevice(bool available, bool captureAvailable)
    : available_(available),
      captureAvailable_(captureAvailable),
      events_(std::make_shared<std::vector<Event>>()),
      played_(std::make_shared<std::vector<Played>>()),
      input_(std::make_shared<std::vector<int16_t>>())
{
}

std::unique_ptr<SoundBuffer> NullAudioDevice::createBuffer(const QString& wavPath)
{
    if (!available_)
        throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound output device"));
    auto clip = std::make_shared<const PcmClip>(readWav(wavPath));
    return std::make_unique<NullSoundBuffer>(wavPath, std::move(clip), events_, played_);
}

std::unique_ptr<SoundCapture> NullAudioDevice::createCapture(int sampleRate, int channels)
{
    if (!captureAvailable_)
        noInput();
    if (sampleRate < kFrequencyMin || sampleRate > kFrequencyMax || channels < 1 || channels > 2)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    return std::make_unique<NullSoundCapture>(sampleRate, channels, input_);
}

void NullAudioDevice::waitForEnd(SoundBuffer& buffer, const std::function<void()>& turn)
{
    // One turn first, so that a stop already on its way still comes in.
    if (!buffer.isPlaying())
        return;
    turn();
    if (auto* own = dynamic_cast<NullSoundBuffer*>(&buffer))
        own->runToEnd();
    AudioDevice::waitForEnd(buffer, turn);
}

namespace {
std::unique_ptr<AudioDevice>& currentDevice()
{
    static std::unique_ptr<AudioDevice> device;
    return device;
}
} // namespace

AudioDevice& AudioDevice::instance()
{
    auto& device = currentDevice();
    if (!device) {
        if (qEnvironmentVariable("QVK_AUDIO").compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            device = std::make_unique<NullAudioDevice>();
        else
            device = std::make_unique<QtAudioDevice>();
    }
    return *device;
}

void AudioDevice::setInstance(std::unique_ptr<AudioDevice> device)
{
    currentDevice() = std::move(device);
}

} // namespace platform
