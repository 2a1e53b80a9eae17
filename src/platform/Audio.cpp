// Implemented by the audio layer.
#include "platform/Audio.h"

namespace platform {
namespace {
std::unique_ptr<AudioDevice>& current()
{
    static std::unique_ptr<AudioDevice> d;
    return d;
}
} // namespace
AudioDevice& AudioDevice::instance()
{
    if (!current())
        current() = std::make_unique<NullAudioDevice>(false);
    return *current();
}
void AudioDevice::setInstance(std::unique_ptr<AudioDevice> device) { current() = std::move(device); }
std::unique_ptr<SoundBuffer> NullAudioDevice::createBuffer(const QString&) { return nullptr; }
} // namespace platform
