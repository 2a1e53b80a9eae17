#pragma once
// Sound output: WAV files loaded into playback buffers that play once or
// looped, with a volume in 1/100 dB (0 loudest, -10000 silent) and a playback
// rate in Hz (pitch and speed change together). The device behind it is
// QtMultimedia in the program and a recording null device in tests.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {

class SoundBuffer
{
public:
    virtual ~SoundBuffer() = default;
    virtual void play(bool looped) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Volume in 1/100 dB: 0 is full volume, -10000 silence; values are clamped.
    virtual void setVolume(int hundredthsDb) = 0;
    virtual int volume() const = 0;
    // Playback rate in samples a second; the file's own rate plays it as recorded.
    virtual void setFrequency(int hz) = 0;
    virtual int frequency() const = 0;
    virtual int nativeFrequency() const = 0;
    virtual QString fileName() const = 0;
};

// Thrown as platform::RuntimeError by createBuffer when the file is missing,
// is not a WAV file, or the device is not there.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    // False when the machine has no sound output.
    virtual bool available() const = 0;
    virtual std::unique_ptr<SoundBuffer> createBuffer(const QString& wavPath) = 0;

    // The device the program uses; tests install a NullAudioDevice.
    static AudioDevice& instance();
    static void setInstance(std::unique_ptr<AudioDevice> device);
};

// Plays nothing and records what would have been played.
class NullAudioDevice : public AudioDevice
{
public:
    struct Event
    {
        QString file;
        QString action; // "play", "loop", "stop", "volume", "frequency"
        int value = 0;
    };
    explicit NullAudioDevice(bool available = true) : available_(available) {}
    bool available() const override { return available_; }
    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavPath) override;
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    friend class NullSoundBuffer;
    bool available_;
    std::vector<Event> events_;
};

} // namespace platform
