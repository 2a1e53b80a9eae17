#pragma once
// Sound output and input: WAV files loaded into playback buffers that play
// once or looped, with a volume in 1/100 dB (0 loudest, -10000 silent) and a
// playback rate in Hz (pitch and speed change together), and recordings from
// the sound input kept in memory until they are saved as a WAV file. The
// device behind it is QtMultimedia in the program (AudioQt.h) and a recording
// null device in tests; the environment variable QVK_AUDIO=null selects the
// null device.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// One entry of a device list: what the operator reads and what names the
// device to the layer. The first entry of every list stands for the system's
// default device and has an empty id.
struct SoundDeviceEntry
{
    QString description;
    QByteArray id;
};

class CaptureBlocks;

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
    // True from play() until the buffer is stopped or, played once, until
    // the output has played its last frame (not merely taken it in).
    virtual bool isPlaying() const = 0;
    // False on a device where no time passes (the null device): a buffer
    // played once there ends only when someone waits for its end, so a
    // caller that follows its sound over time keeps the time itself.
    virtual bool playsInTime() const { return true; }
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

// A recording from the sound input: 16-bit samples, interleaved when there
// are two channels, gathered while it records and kept until it goes.
class SoundCapture
{
public:
    virtual ~SoundCapture();
    // Starts recording, or goes on after a stop; new samples follow the ones
    // already recorded.
    virtual void start() = 0;
    // Ends recording; every sample the input delivered so far is kept.
    virtual void stop() = 0;
    virtual bool isRecording() const = 0;
    // The rate and channels the samples were recorded in (the input may
    // offer another rate than the one asked for).
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    virtual std::vector<int16_t> samples() const = 0;
    // Writes the recording as a 16-bit PCM WAV file, replacing the old file
    // in one step. Throws RuntimeError 76 when the folder does not exist, 70
    // when the file cannot be written.
    void save(const QString& path) const;

    // Block mode, for meters and decoders that look at the sound as it
    // comes: chosen before start(), it cuts the input into blocks of `frames`
    // frames instead of keeping the whole recording (samples() then stays
    // empty). Each filled block replaces the latest one and calls `onBlock`
    // once on the user-interface thread, through its event loop.
    void setBlockFrames(int frames, std::function<void()> onBlock = {});
    int blockFrames() const;
    // The latest complete block (empty before the first one), interleaved
    // when there are two channels, and how many blocks were filled since the
    // capture was made.
    std::vector<int16_t> latestBlock() const;
    uint64_t blocksFilled() const;

    // In-order mode, for analysers that must see every block once and in
    // order (the spectrum window, the SSTV modem, the decoder program):
    // chosen before start(), it cuts the input into blocks of `frames` frames
    // like block mode and queues them, oldest first, up to `depth` blocks. A
    // block that finds the queue full pushes the oldest one out, which counts
    // as dropped. `onBlock` is called once per filled block on the
    // user-interface thread, through its event loop; it takes what waits with
    // takeBlock(), so a handler that comes late finds several blocks and one
    // whose block went with an earlier call finds none. latestBlock() and
    // blocksFilled() keep working.
    void setBlockQueue(int frames, int depth, std::function<void()> onBlock = {});
    // Moves the oldest waiting block into `block` (interleaved when there are
    // two channels); false when none waits. `index` receives the block's
    // number since the capture was made, dropped blocks counted: block n holds
    // frames n * frames to (n + 1) * frames - 1 of the input, so when it ends
    // (n + 1) * frames / sampleRate() seconds of sound have come in.
    bool takeBlock(std::vector<int16_t>& block, uint64_t* index = nullptr);
    size_t blocksWaiting() const;
    uint64_t blocksDropped() const;

    SoundCapture();
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

protected:
    // The block cutter that the device hands its samples to in block mode
    // (from any thread).
    const std::shared_ptr<CaptureBlocks>& blocks() const { return blocks_; }

private:
    std::shared_ptr<CaptureBlocks> blocks_;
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
    // A buffer of 16-bit mono samples made in memory (the SSTV modem's
    // pictures), named `name` in events, on output `outputId` of
    // outputDevices() (empty: the default output) whatever setOutputDevice
    // chose for the program's own sounds. Throws RuntimeError 91 when there
    // is no output or that output is gone.
    virtual std::unique_ptr<SoundBuffer> createBufferFromSamples(const QString& name, std::vector<int16_t> samples,
                                                                 int sampleRate, const QByteArray& outputId) = 0;
    // False when the machine has no sound input.
    virtual bool captureAvailable() const = 0;
    // A recorder on the sound input, not yet recording, asking for the given
    // rate and channels (1 or 2). Throws RuntimeError 91
    // (audioerr::NoSoundDevice) when there is no input.
    virtual std::unique_ptr<SoundCapture> createCapture(int sampleRate, int channels) = 0;
    // The same on a chosen input of inputDevices() (an empty id: the
    // default input). An id that is no longer in the list throws
    // RuntimeError 91 as a missing input does.
    virtual std::unique_ptr<SoundCapture> createCaptureOn(const QByteArray& inputId, int sampleRate, int channels);

    // The machine's sound outputs and inputs, each list led by the default
    // device. A machine without any has only that first entry.
    virtual QList<SoundDeviceEntry> outputDevices() const;
    virtual QList<SoundDeviceEntry> inputDevices() const;
    // The output that buffers made from now on play on (an empty id: the
    // default output); an id not in the list leaves the choice as it was and
    // returns false.
    virtual bool setOutputDevice(const QByteArray& id);
    virtual QByteArray outputDeviceId() const { return {}; }
    // Returns when `buffer`, played once, has reached its end or was stopped.
    // `turn` is called between the checks; it lets events run (a stop may
    // come in there) and blocks until events come or a short time passed.
    virtual void waitForEnd(SoundBuffer& buffer, const std::function<void()>& turn);

    // The device the program uses, made on first use: the system's default
    // sound output, or a NullAudioDevice when QVK_AUDIO=null.
    static AudioDevice& instance();
    // Replaces it; an empty pointer makes the next instance() choose afresh.
    static void setInstance(std::unique_ptr<AudioDevice> device);
};

// Plays nothing and records what would have been played. Its buffers read the
// file like the real device (so a missing or broken file fails the same way)
// and report playing from play() until stop(): no time passes here, so a
// buffer played once never reaches its end on its own. Only a caller waiting
// for its end (waitForEnd) runs it to its end at once: its samples then reach
// the device's sink (played()) and it stops.
// Its input hears what the test gave setCaptureInput: a capture takes all of
// it in at once when it starts; with nothing given it hears nothing. In
// in-order mode the input is handed over as fast as the blocks are taken
// (the queue is filled at the start and topped up at every take), so nothing
// is dropped and a file is analysed whole and faster than real time.
class NullAudioDevice : public AudioDevice
{
public:
    struct Event
    {
        QString file;   // the buffer's file name, as given to createBuffer
        QString action; // "load", "play", "loop", "stop", "volume",
                        // "frequency", "end"
        int value = 0;  // load: the file's rate; play 0, loop 1, stop 0;
                        // volume: the clamped volume; frequency: the rate
                        // set; end: the frames that reached the sink
    };
    // A sound that played to its end: its file and the samples, as in the
    // file (interleaved when stereo, 8-bit files widened to 16 bits).
    struct Played
    {
        QString file;
        std::vector<int16_t> samples;
    };
    explicit NullAudioDevice(bool available = true, bool captureAvailable = true);
    bool available() const override { return available_; }
    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavPath) override;
    std::unique_ptr<SoundBuffer> createBufferFromSamples(const QString& name, std::vector<int16_t> samples,
                                                         int sampleRate, const QByteArray& outputId) override;
    bool captureAvailable() const override { return captureAvailable_; }
    std::unique_ptr<SoundCapture> createCapture(int sampleRate, int channels) override;
    std::unique_ptr<SoundCapture> createCaptureOn(const QByteArray& inputId, int sampleRate, int channels) override;
    void waitForEnd(SoundBuffer& buffer, const std::function<void()>& turn) override;
    QList<SoundDeviceEntry> outputDevices() const override { return outputs_; }
    QList<SoundDeviceEntry> inputDevices() const override { return inputs_; }
    bool setOutputDevice(const QByteArray& id) override;
    QByteArray outputDeviceId() const override { return outputId_; }
    // The device lists the test wants after the default entry of each.
    void setDeviceLists(const QList<SoundDeviceEntry>& outputs, const QList<SoundDeviceEntry>& inputs);

    const std::vector<Event>& events() const { return *events_; }
    void clear() { events_->clear(); }
    const std::vector<Played>& played() const { return *played_; }
    // What the input hears from now on, interleaved when a capture asks for
    // two channels.
    void setCaptureInput(std::vector<int16_t> samples)
    {
        *input_ = std::move(samples);
        inputRate_ = 0;
    }
    // The sound of a WAV file as the input, at the file's rate (a capture
    // then reports that rate; a stereo file is heard interleaved as stored);
    // throws as readWav does.
    void setCaptureInputFromWav(const QString& path);

private:
    friend class NullSoundBuffer;
    bool available_;
    bool captureAvailable_;
    // Shared with the buffers and captures, which may outlive the device.
    std::shared_ptr<std::vector<Event>> events_;
    std::shared_ptr<std::vector<Played>> played_;
    std::shared_ptr<std::vector<int16_t>> input_;
    int inputRate_ = 0; // 0: the rate each capture asks for
    QList<SoundDeviceEntry> outputs_;
    QList<SoundDeviceEntry> inputs_;
    QByteArray outputId_;
};

// A sound file as a sound input: the analysers (the spectrum window, the
// decoder program) take a recording through it as they take the sound card.
// Its sound, mixed to one channel, is handed to a capture as fast as the
// capture's blocks are taken (in-order mode; in the other modes all at once),
// followed by a second of silence so that an analyser finishes what it was
// given; then nothing more comes. Captures made one after the other go on
// where the last one stopped (what a capture had queued and nobody took goes
// back to the file with it), so an analyser that reopens its capture (a new
// block length) neither hears the file again from its start nor loses a
// part. Stereo files are mixed to mono.
class SoundFileInput
{
public:
    // Reads the file; throws as readWav does (53, 70, 321).
    explicit SoundFileInput(const QString& path);
    ~SoundFileInput();
    const QString& path() const { return path_; }
    int sampleRate() const { return rate_; }
    // Frames of the file, and those handed over so far (the silence counted).
    int64_t frames() const;
    int64_t framesDelivered() const;
    // A capture at the file's rate; two channels hear the mono sound twice.
    std::unique_ptr<SoundCapture> createCapture(int channels) const;
    // The next capture made hears the file from its start (make it after the
    // last one has gone).
    void rewind() { *position_ = 0; }

private:
    QString path_;
    int rate_ = 0;
    std::shared_ptr<std::vector<int16_t>> mono_;
    std::shared_ptr<size_t> position_;
};

// The block cutter of a capture in block mode: takes samples from any thread,
// keeps the latest complete block and calls the capture's handler once a
// block on the user-interface thread.
// In in-order mode (a depth above 0) it also queues the blocks.
class CaptureBlocks : public std::enable_shared_from_this<CaptureBlocks>
{
public:
    // depth 0: block mode (the latest block only); above 0: in-order mode.
    void setFrames(int frames, int channels, std::function<void()> onBlock, int depth = 0);
    bool active() const;
    int frames() const;
    void add(const int16_t* samples, size_t count);
    std::vector<int16_t> latest() const;
    uint64_t filled() const;
    bool take(std::vector<int16_t>& block, uint64_t* index);
    size_t waiting() const;
    uint64_t dropped() const;
    // How many samples the queue takes before it is full (in-order mode;
    // 0 in block mode): what a source that waits for its reader may add.
    size_t room() const;
    // The samples added and not yet taken: the queued blocks and the block
    // being filled (in-order mode).
    size_t held() const;
    // Called after every take, outside the lock: a source that waits for its
    // reader adds more there.
    void setRefill(std::function<void()> refill);
    // The handler is dropped (the capture goes).
    void detach();

private:
    struct Queued
    {
        uint64_t index;
        std::vector<int16_t> samples;
    };
    void notify();
    mutable std::mutex mutex_;
    size_t blockSamples_ = 0;
    int frames_ = 0;
    size_t depth_ = 0;
    std::vector<int16_t> filling_;
    std::vector<int16_t> latest_;
    uint64_t filled_ = 0;
    uint64_t dropped_ = 0;
    std::deque<Queued> queue_;
    // Blocks handed back by takers, reused so that a steady capture allocates
    // nothing.
    std::vector<std::vector<int16_t>> spare_;
    std::function<void()> onBlock_;
    std::function<void()> refill_;
};

} // namespace platform
