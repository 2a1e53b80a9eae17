#pragma once
// The sound device on QtMultimedia: one audio sink per buffer, fed in pull
// mode from a clip player. The sinks live on one audio thread of their own,
// so sound keeps flowing while the user-interface thread is busy; the
// user-interface thread only changes the players' state.
#include "platform/Audio.h"

#include <QAudioDevice>
#include <QAudioFormat>

namespace platform {

class AudioEngine;

class QtAudioDevice : public AudioDevice
{
public:
    // The system's default sound output.
    QtAudioDevice();
    // A chosen output; a null QAudioDevice is a machine without sound.
    explicit QtAudioDevice(const QAudioDevice& device);
    ~QtAudioDevice() override;

    bool available() const override;
    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavPath) override;

    // The format a clip of `channels` channels is played in: the device's own
    // rate, the clip's channels, 16-bit samples where the device takes them.
    QAudioFormat outputFormat(int channels) const;

private:
    QAudioDevice device_;
    std::shared_ptr<AudioEngine> engine_; // started with the first buffer
};

} // namespace platform
