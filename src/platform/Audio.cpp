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

class NullSoundBuffer : public SoundBufferBase
{
public:
    NullSoundBuffer(QString fileName, int nativeHz, std::shared_ptr<std::vector<NullAudioDevice::Event>> events)
        : SoundBufferBase(std::move(fileName), nativeHz), events_(std::move(events))
    {
        record(QStringLiteral("load"), nativeHz);
    }

    void play(bool looped) override
    {
        playing_ = true;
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

    std::shared_ptr<std::vector<NullAudioDevice::Event>> events_;
    bool playing_ = false;
};

NullAudioDevice::NullAudioDevice(bool available)
    : available_(available), events_(std::make_shared<std::vector<Event>>())
{
}

std::unique_ptr<SoundBuffer> NullAudioDevice::createBuffer(const QString& wavPath)
{
    if (!available_)
        throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound output device"));
    const PcmClip clip = readWav(wavPath);
    return std::make_unique<NullSoundBuffer>(wavPath, clip.sampleRate, events_);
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
