#pragma once
// The sound device on QtMultimedia: one audio sink per buffer, kept filled
// from a clip player in push mode until the sound server has played the end
// of what it was given, and one audio source per recording, read in push
// mode. Sinks and sources live on one audio thread of their own, so sound
// keeps flowing while the user-interface thread is busy; the user-interface
// thread only changes the players' state and collects what was recorded.
#include "platform/sound/Audio.h"

#include <QAudioDevice>
#include <QAudioFormat>

namespace platform {

class AudioEngine;

class QtAudioDevice : public AudioDevice
{
public:
    // The system's default sound output and input.
    QtAudioDevice();
    // A chosen output with the default input; a null QAudioDevice is a
    // machine without sound.
    explicit QtAudioDevice(const QAudioDevice& device);
    // A chosen output and input; a null input is a machine without one.
    QtAudioDevice(const QAudioDevice& output, const QAudioDevice& input);
    ~QtAudioDevice() override;

    bool available() const override;
    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavPath) override;
    std::unique_ptr<SoundBuffer> createBufferFromSamples(const QString& name, std::vector<int16_t> samples,
                                                         int sampleRate, const QByteArray& outputId) override;
    bool captureAvailable() const override;
    std::unique_ptr<SoundCapture> createCapture(int sampleRate, int channels) override;
    std::unique_ptr<SoundCapture> createCaptureOn(const QByteArray& inputId, int sampleRate, int channels) override;
    // The lists of QMediaDevices, each led by the system's default device;
    // the inputs followed by the sound server's sources that Qt does not
    // list (the monitors of its sinks, platform/sound/PulseServer.h), which
    // record through libpulse. Where Qt has no default input the server's
    // default source is the default.
    QList<SoundDeviceEntry> outputDevices() const override;
    QList<SoundDeviceEntry> inputDevices() const override;
    bool setOutputDevice(const QByteArray& id) override;
    QByteArray outputDeviceId() const override { return outputId_; }
    void waitForEnd(SoundBuffer& buffer, const std::function<void()>& turn) override;

    // The format a clip of `channels` channels is played in: the device's own
    // rate, the clip's channels, 16-bit samples where the device takes them.
    QAudioFormat outputFormat(int channels) const;
    static QAudioFormat formatOf(const QAudioDevice& device, int channels);

    // The format a recording asks the input for: the rate and channels wanted
    // in 16-bit samples where the input takes them, else the input's own.
    QAudioFormat inputFormat(int sampleRate, int channels) const;

private:
    std::shared_ptr<AudioEngine> engine();
    std::unique_ptr<SoundCapture> captureOn(const QAudioDevice& input, int sampleRate, int channels);
    QAudioDevice device_;
    QAudioDevice input_;
    QByteArray outputId_; // empty: the default output
    std::shared_ptr<AudioEngine> engine_; // started with the first buffer or recording
};

} // namespace platform
