#pragma once
// Sound output: WAV files loaded into playback buffers that play once or
// looped, with a volume in 1/100 dB (0 loudest, -10000 silent) and a playback
// rate in Hz (pitch and speed change together). The device behind it is
// QtMultimedia in the program (AudioQt.h) and a recording null device in
// tests; the environment variable QVK_AUDIO=null selects the null device.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {

class SoundBuffer
{
public:
    virtual ~SoundBuffer() = default;
    // Starts playing, or goes on from where a stopped buffer stands; playing
    // a buffer that already plays only switches looping on or off. A buffer
    // played once stops at its end and is wound back to its start.
    virtual void play(bool looped) = 0;
    // Silences the buffer at once; its position stays.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Volume in 1/100 dB: 0 is full volume, -10000 silence; values outside
    // are clamped. A new buffer plays at full volume.
    virtual void setVolume(int hundredthsDb) = 0;
    virtual int volume() const = 0;
    // Playback rate in samples a second; the file's own rate (and 0, which
    // asks for it) plays it as recorded. Rates outside 100 to 200000 are
    // refused with RuntimeError 5 and the rate stays as it was.
    virtual void setFrequency(int hz) = 0;
    virtual int frequency() const = 0;
    virtual int nativeFrequency() const = 0;
    // The file name the buffer was made from, as given.
    virtual QString fileName() const = 0;
};

// The volume and rate bookkeeping that every device's buffers share.
class SoundBufferBase : public SoundBuffer
{
public:
    SoundBufferBase(QString fileName, int nativeHz);
    void setVolume(int hundredthsDb) final;
    int volume() const final { return volume_; }
    void setFrequency(int hz) final;
    int frequency() const final { return frequency_; }
    int nativeFrequency() const final { return native_; }
    QString fileName() const final { return fileName_; }

protected:
    // Called with the clamped volume and the accepted rate.
    virtual void volumeChanged(int hundredthsDb) = 0;
    virtual void frequencyChanged(int hz) = 0;

private:
    QString fileName_;
    int native_;
    int frequency_;
    int volume_ = 0;
};

// createBuffer throws platform::RuntimeError: 91 (audioerr::NoSoundDevice)
// when the device is not there, 53 when the file is missing, 321
// (audioerr::InvalidFileFormat) when it is not a WAV file this layer plays.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    // False when the machine has no sound output.
    virtual bool available() const = 0;
    virtual std::unique_ptr<SoundBuffer> createBuffer(const QString& wavPath) = 0;

    // The device the program uses, made on first use: the system's default
    // sound output, or a NullAudioDevice when QVK_AUDIO=null.
    static AudioDevice& instance();
    // Replaces it; an empty pointer makes the next instance() choose afresh.
    static void setInstance(std::unique_ptr<AudioDevice> device);
};

// Plays nothing and records what would have been played. Its buffers read the
// file like the real device (so a missing or broken file fails the same way)
// and report playing from play() until stop(): no time passes here, so a
// buffer played once never reaches its end on its own.
class NullAudioDevice : public AudioDevice
{
public:
    struct Event
    {
        QString file;   // the buffer's file name, as given to createBuffer
        QString action; // "load", "play", "loop", "stop", "volume", "frequency"
        int value = 0;  // load: the file's rate; play 0, loop 1, stop 0;
                        // volume: the clamped volume; frequency: the rate set
    };
    explicit NullAudioDevice(bool available = true);
    bool available() const override { return available_; }
    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavPath) override;
    const std::vector<Event>& events() const { return *events_; }
    void clear() { events_->clear(); }

private:
    friend class NullSoundBuffer;
    bool available_;
    // Shared with the buffers, which may outlive the device.
    std::shared_ptr<std::vector<Event>> events_;
};

} // namespace platform
