#include "platform/sound/AudioQt.h"

#include "platform/sound/PulseServer.h"

#include "platform/sound/AudioRender.h"
#include "platform/sound/AudioWav.h"
#include "platform/Errors.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QSet>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace platform {

namespace {

// The latency each sink of a sound file asks for: short enough that a tone
// keyed by switching its volume follows the keying closely, long enough to
// ride out a late turn of the audio thread.
constexpr int kSinkBufferMs = 100;
// A buffer made from samples in memory (an SSTV picture) is never keyed: its
// sink keeps a second of sound queued, so that a loaded machine that holds
// the audio thread back leaves no gap in it.
constexpr int kLongSinkBufferMs = 1000;
// How often the audio thread tops each running sink up.
constexpr int kFeedIntervalMs = 10;

// How long after the expected end of a playback a wait for it goes on.
constexpr qint64 kEndGraceMs = 3000;

[[noreturn]] void noDevice()
{
    throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound output device"));
}

// A clip player changed by the user-interface thread and rendered by the
// audio thread, and whether the end of a clip played once is still on its way
// through the sound server (written to the sink, not yet heard).
class SharedPlayer
{
public:
    struct State
    {
        ClipPlayer player;
        bool tail = false;
        bool sounding() const { return player.playing() || tail; }
    };

    SharedPlayer(std::shared_ptr<const PcmClip> clip, int outputRate) : state_{ClipPlayer(std::move(clip), outputRate)} {}

    template <class F>
    auto with(F f)
    {
        std::lock_guard lock(mutex_);
        return f(state_);
    }

private:
    std::mutex mutex_;
    State state_;
};

// One buffer's sink, owned by the audio thread. The sink runs in push mode:
// a timer of the audio thread keeps its whole buffer filled from the clip
// player. After the end of a clip played once it goes on with silence until
// the sound server has played the clip's last frame (it has taken all of it
// and its position, the output's latency counted, has passed it); only then
// is the sink stopped, so that no output, however late it plays, loses the
// end of a sound.
struct Voice
{
    std::shared_ptr<SharedPlayer> player;
    QAudioFormat format;
    int clipChannels = 1;
    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QTimer> feeder;
    QIODevice* io = nullptr; // the sink's input while it runs
    qint64 written = 0;      // bytes written since the sink started
    qint64 endAt = -1;       // bytes written up to the clip's end; -1 while the clip plays
    std::vector<float> scratch;
    QByteArray bytes;

    void ensureRunning()
    {
        if (!player->with([](SharedPlayer::State& s) { return s.player.playing(); }))
            return;
        if (io)
            return;
        io = sink->start();
        if (!io || sink->error() != QAudio::NoError) {
            qWarning("Sound output could not start (error %d)", int(sink->error()));
            sink->stop();
            io = nullptr;
            // Nothing will play it: the clip counts as over.
            player->with([](SharedPlayer::State& s) {
                s.player.stop();
                s.tail = false;
            });
            return;
        }
        written = 0;
        endAt = -1;
        feed();
        feeder->start();
    }

    void halt()
    {
        feeder->stop();
        if (io)
            sink->stop();
        io = nullptr;
        endAt = -1;
    }

    void feed()
    {
        if (!io)
            return;
        const int bytesPerFrame = format.bytesPerFrame();
        if (bytesPerFrame <= 0)
            return;
        const int frames = int(std::min<qint64>(sink->bytesFree() / bytesPerFrame, 1 << 20));
        if (frames > 0) {
            scratch.assign(size_t(frames) * size_t(clipChannels), 0.0f);
            bool stopped = false;
            player->with([&](SharedPlayer::State& s) {
                const bool wasPlaying = s.player.playing();
                const int done = s.player.render(scratch.data(), frames);
                if (s.player.playing()) {
                    endAt = -1;
                } else if (wasPlaying) {
                    // The clip ended within these frames; the rest is silence.
                    endAt = written + qint64(done) * bytesPerFrame;
                    s.tail = true;
                } else if (!s.tail) {
                    stopped = true;
                }
            });
            if (stopped) {
                halt();
                return;
            }
            bytes.resize(qsizetype(frames) * bytesPerFrame);
            convertFrames(scratch.data(), clipChannels, frames, bytes.data(), format);
            const qint64 put = io->write(bytes.constData(), bytes.size());
            if (put > 0)
                written += put;
        }
        if (endAt >= 0 && heard(endAt)) {
            const bool over = player->with([](SharedPlayer::State& s) {
                if (s.player.playing())
                    return false;
                s.tail = false;
                return true;
            });
            if (over)
                halt();
        }
    }

    // Whether the sound server has played the first `bytes` bytes: it took
    // them (everything after them fills no more than its buffer) and its
    // play position, which counts the output's latency, has passed them.
    bool heard(qint64 bytes) const
    {
        if (written - qint64(sink->bufferSize()) < bytes)
            return false;
        const qint64 frames = bytes / std::max(1, format.bytesPerFrame());
        return sink->processedUSecs() >= frames * 1000000 / std::max(1, format.sampleRate());
    }
};

// What a recording gathered, filled on the audio thread and read on the
// user-interface thread.
class Recorded
{
public:
    Recorded(const QAudioFormat& format, int channels, std::shared_ptr<CaptureBlocks> blocks)
        : format_(format), channels_(channels), blocks_(std::move(blocks))
    {
    }

    // Takes the whole frames of `bytes` and keeps a partial one for the next call.
    void take(const QByteArray& bytes)
    {
        pending_ += bytes;
        const int bytesPerFrame = format_.bytesPerFrame();
        if (bytesPerFrame <= 0)
            return;
        const int frames = int(pending_.size() / bytesPerFrame);
        if (blocks_->active()) {
            // Block mode keeps no recording: the samples go to the blocks.
            std::vector<int16_t> converted;
            captureFrames(pending_.constData(), frames, format_, channels_, converted);
            blocks_->add(converted.data(), converted.size());
        } else {
            std::lock_guard lock(mutex_);
            captureFrames(pending_.constData(), frames, format_, channels_, samples_);
        }
        pending_.remove(0, qsizetype(frames) * bytesPerFrame);
    }
    std::vector<int16_t> samples() const
    {
        std::lock_guard lock(mutex_);
        return samples_;
    }

private:
    QAudioFormat format_;
    int channels_;
    std::shared_ptr<CaptureBlocks> blocks_;
    QByteArray pending_; // touched on the audio thread only
    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
};

// One recording's source, owned by the audio thread.
struct Input
{
    std::shared_ptr<Recorded> recorded;
    std::unique_ptr<QAudioSource> source;
    QIODevice* io = nullptr; // owned by the source while it records

    // Starts the source; false when the input refused.
    bool start()
    {
        if (io)
            return true;
        io = source->start();
        if (!io || source->error() != QAudio::NoError) {
            source->stop();
            io = nullptr;
            return false;
        }
        QObject::connect(io, &QIODevice::readyRead, io, [this] { drain(); });
        return true;
    }
    void stop()
    {
        if (!io)
            return;
        drain();
        source->stop();
        io = nullptr;
    }
    void drain()
    {
        if (io)
            recorded->take(io->readAll());
    }
};

} // namespace

// The audio thread and the voices that live on it. Voices are touched only
// on that thread; the user-interface thread hands work over by queued calls.
class AudioEngine
{
public:
    AudioEngine();
    ~AudioEngine();

    bool running() const { return running_; }
    int newVoiceId() { return ++lastVoiceId_; }
    // Runs `f` on the audio thread and waits for it.
    void runBlocking(std::function<void()> f)
    {
        QMetaObject::invokeMethod(context_, std::move(f), Qt::BlockingQueuedConnection);
    }
    // Runs `f` on the audio thread later, in the order of calls.
    void post(std::function<void()> f) { QMetaObject::invokeMethod(context_, std::move(f), Qt::QueuedConnection); }
    // Closes every sink and ends the thread. Done when the application object
    // goes, while the sound system is still there.
    void shutdown();

    std::map<int, std::unique_ptr<Voice>> voices;
    std::map<int, std::unique_ptr<Input>> inputs;

private:
    QThread thread_;
    QObject* context_;
    bool running_ = false;
    int lastVoiceId_ = 0;
};

namespace {

// Never destroyed: buffers kept in static storage end after every static of
// this file.
std::set<AudioEngine*>& liveEngines()
{
    static auto* engines = new std::set<AudioEngine*>;
    return *engines;
}

void shutdownLiveEngines()
{
    for (AudioEngine* engine : liveEngines())
        engine->shutdown();
}

} // namespace

AudioEngine::AudioEngine() : context_(new QObject)
{
    thread_.setObjectName(QStringLiteral("qvk-audio"));
    context_->moveToThread(&thread_);
    thread_.start(QThread::HighPriority);
    running_ = true;
    liveEngines().insert(this);
    static QCoreApplication* registeredWith = nullptr;
    if (QCoreApplication::instance() && registeredWith != QCoreApplication::instance()) {
        registeredWith = QCoreApplication::instance();
        qAddPostRoutine(shutdownLiveEngines);
    }
}

AudioEngine::~AudioEngine()
{
    shutdown();
    liveEngines().erase(this);
    delete context_;
}

void AudioEngine::shutdown()
{
    if (!running_)
        return;
    runBlocking([this] {
        voices.clear();
        inputs.clear();
    });
    thread_.quit();
    thread_.wait();
    running_ = false;
}

namespace {

class QtSoundBuffer : public SoundBufferBase
{
public:
    QtSoundBuffer(const QString& fileName, std::shared_ptr<const PcmClip> clip, std::shared_ptr<AudioEngine> engine,
                  const QAudioDevice& device, const QAudioFormat& format, int bufferMs)
        : SoundBufferBase(fileName, clip->sampleRate),
          engine_(std::move(engine)),
          player_(std::make_shared<SharedPlayer>(clip, format.sampleRate())),
          id_(engine_->newVoiceId()),
          frames_(clip->frames())
    {
        const int channels = clip->channels;
        AudioEngine* engine_raw = engine_.get();
        auto player = player_;
        const int id = id_;
        engine_->runBlocking([=] {
            auto voice = std::make_unique<Voice>();
            voice->player = player;
            voice->format = format;
            voice->clipChannels = channels;
            voice->sink = std::make_unique<QAudioSink>(device, format);
            voice->sink->setBufferSize(int(format.bytesForDuration(qint64(bufferMs) * 1000)));
            voice->feeder = std::make_unique<QTimer>();
            voice->feeder->setTimerType(Qt::PreciseTimer);
            voice->feeder->setInterval(kFeedIntervalMs);
            Voice* raw = voice.get();
            QObject::connect(voice->feeder.get(), &QTimer::timeout, [raw] { raw->feed(); });
            engine_raw->voices[id] = std::move(voice);
        });
    }

    ~QtSoundBuffer() override
    {
        if (engine_->running()) {
            AudioEngine* engine = engine_.get();
            const int id = id_;
            engine_->post([engine, id] { engine->voices.erase(id); });
        }
    }

    void play(bool looped) override
    {
        const bool wasPlaying = player_->with([&](SharedPlayer::State& s) {
            const bool before = s.player.playing();
            s.player.play(looped);
            s.tail = false;
            return before;
        });
        if (!wasPlaying)
            onVoice([](Voice& v) { v.ensureRunning(); });
    }

    void stop() override
    {
        player_->with([](SharedPlayer::State& s) {
            s.player.stop();
            s.tail = false;
        });
        onVoice([](Voice& v) { v.halt(); });
    }

    // A clip played once plays until the sound server has played its end.
    bool isPlaying() const override
    {
        return player_->with([](SharedPlayer::State& s) { return s.sounding(); });
    }

    // Seconds until a buffer played once reaches its end, at its rate.
    double secondsLeft() const
    {
        const double position = player_->with([](SharedPlayer::State& s) {
            return s.player.playing() ? s.player.position() : 0.0;
        });
        return std::max(0.0, (double(frames_) - position) / double(std::max(1, frequency())));
    }

protected:
    void volumeChanged(int hundredthsDb) override
    {
        const float gain = gainFromVolume(hundredthsDb);
        player_->with([gain](SharedPlayer::State& s) { s.player.setGain(gain); });
    }
    void frequencyChanged(int hz) override
    {
        player_->with([hz](SharedPlayer::State& s) { s.player.setRate(hz); });
    }

private:
    void onVoice(std::function<void(Voice&)> f)
    {
        if (!engine_->running())
            return;
        AudioEngine* engine = engine_.get();
        const int id = id_;
        engine_->post([engine, id, f = std::move(f)] {
            const auto it = engine->voices.find(id);
            if (it != engine->voices.end())
                f(*it->second);
        });
    }

    std::shared_ptr<AudioEngine> engine_;
    std::shared_ptr<SharedPlayer> player_;
    int id_;
    int64_t frames_;
};

class QtSoundCapture : public SoundCapture
{
public:
    QtSoundCapture(std::shared_ptr<AudioEngine> engine, const QAudioDevice& device, const QAudioFormat& format,
                   int channels)
        : engine_(std::move(engine)),
          recorded_(std::make_shared<Recorded>(format, channels, blocks())),
          rate_(format.sampleRate()),
          channels_(channels),
          id_(engine_->newVoiceId())
    {
        AudioEngine* engine_raw = engine_.get();
        auto recorded = recorded_;
        const int id = id_;
        engine_->runBlocking([=] {
            auto input = std::make_unique<Input>();
            input->recorded = recorded;
            input->source = std::make_unique<QAudioSource>(device, format);
            engine_raw->inputs[id] = std::move(input);
        });
    }

    ~QtSoundCapture() override
    {
        if (engine_->running()) {
            AudioEngine* engine = engine_.get();
            const int id = id_;
            engine_->post([engine, id] { engine->inputs.erase(id); });
        }
    }

    void start() override
    {
        if (recording_)
            return;
        bool started = false;
        onInput([&](Input& in) { started = in.start(); });
        if (!started)
            throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("The sound input could not start"));
        recording_ = true;
    }

    void stop() override
    {
        if (!recording_)
            return;
        onInput([](Input& in) { in.stop(); });
        recording_ = false;
    }

    bool isRecording() const override { return recording_; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::vector<int16_t> samples() const override { return recorded_->samples(); }

private:
    // Runs `f` on the audio thread and waits for it.
    void onInput(const std::function<void(Input&)>& f)
    {
        if (!engine_->running())
            return;
        AudioEngine* engine = engine_.get();
        const int id = id_;
        engine_->runBlocking([engine, id, &f] {
            const auto it = engine->inputs.find(id);
            if (it != engine->inputs.end())
                f(*it->second);
        });
    }

    std::shared_ptr<AudioEngine> engine_;
    std::shared_ptr<Recorded> recorded_;
    int rate_;
    int channels_;
    int id_;
    bool recording_ = false;
};

} // namespace

QtAudioDevice::QtAudioDevice() : QtAudioDevice(QMediaDevices::defaultAudioOutput(), QMediaDevices::defaultAudioInput())
{
}

QtAudioDevice::QtAudioDevice(const QAudioDevice& device) : QtAudioDevice(device, QMediaDevices::defaultAudioInput())
{
}

QtAudioDevice::QtAudioDevice(const QAudioDevice& output, const QAudioDevice& input)
    : device_(output), input_(input)
{
}

QtAudioDevice::~QtAudioDevice() = default;

bool QtAudioDevice::available() const { return !device_.isNull(); }

// An input plugged in after the start is found when it is asked for.
bool QtAudioDevice::captureAvailable() const
{
    return !input_.isNull() || !QMediaDevices::defaultAudioInput().isNull() || !pulse::defaultSource().isEmpty();
}

std::shared_ptr<AudioEngine> QtAudioDevice::engine()
{
    if (!engine_)
        engine_ = std::make_shared<AudioEngine>();
    return engine_;
}

QAudioFormat QtAudioDevice::inputFormat(int sampleRate, int channels) const
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (input_.isFormatSupported(format))
        return format;
    return input_.preferredFormat();
}

void QtAudioDevice::waitForEnd(SoundBuffer& buffer, const std::function<void()>& turn)
{
    const auto* own = dynamic_cast<const QtSoundBuffer*>(&buffer);
    if (!own) {
        AudioDevice::waitForEnd(buffer, turn);
        return;
    }
    // A sink that never gets going would keep the buffer playing for ever:
    // the wait gives up a while after the end should have come.
    QElapsedTimer waited;
    waited.start();
    const auto limitMs = qint64(own->secondsLeft() * 1000.0) + kEndGraceMs;
    while (buffer.isPlaying()) {
        if (waited.elapsed() > limitMs) {
            qWarning("Sound output made no progress; the playback was stopped");
            buffer.stop();
            return;
        }
        turn();
    }
}

std::unique_ptr<SoundCapture> QtAudioDevice::createCapture(int sampleRate, int channels)
{
    // A program started with no sound input takes the one that came since.
    if (input_.isNull())
        input_ = QMediaDevices::defaultAudioInput();
    // Qt has no default input where the sound server's only sources are
    // monitors: the server's default source is then taken.
    if (input_.isNull() && !pulse::defaultSource().isEmpty())
        return pulse::createCapture({}, sampleRate, channels);
    return captureOn(input_, sampleRate, channels);
}

std::unique_ptr<SoundCapture> QtAudioDevice::createCaptureOn(const QByteArray& inputId, int sampleRate, int channels)
{
    if (inputId.isEmpty())
        return createCapture(sampleRate, channels);
    if (const std::optional<QByteArray> source = pulse::sourceOf(inputId)) {
        for (const pulse::Device& d : pulse::sources())
            if (d.name == *source)
                return pulse::createCapture(*source, sampleRate, channels);
        throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("The sound input device is not there"));
    }
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        if (d.id() == inputId)
            return captureOn(d, sampleRate, channels);
    throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("The sound input device is not there"));
}

std::unique_ptr<SoundCapture> QtAudioDevice::captureOn(const QAudioDevice& input, int sampleRate, int channels)
{
    if (input.isNull())
        throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound input device"));
    if (sampleRate < kFrequencyMin || sampleRate > kFrequencyMax || channels < 1 || channels > 2)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!input.isFormatSupported(format))
        format = input.preferredFormat();
    auto running = engine();
    if (!format.isValid() || !running->running())
        throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound input device"));
    return std::make_unique<QtSoundCapture>(std::move(running), input, format, channels);
}

QList<SoundDeviceEntry> QtAudioDevice::outputDevices() const
{
    QList<SoundDeviceEntry> list = AudioDevice::outputDevices();
    for (const QAudioDevice& d : QMediaDevices::audioOutputs())
        list.append({d.description(), d.id()});
    return list;
}

QList<SoundDeviceEntry> QtAudioDevice::inputDevices() const
{
    QList<SoundDeviceEntry> list = AudioDevice::inputDevices();
    QSet<QByteArray> listed;
    for (const QAudioDevice& d : QMediaDevices::audioInputs()) {
        list.append({d.description(), d.id()});
        listed.insert(d.id());
    }
    // The sound server's sources that Qt leaves out: the monitors of its
    // playback sinks.
    for (const pulse::Device& d : pulse::sources())
        if (!listed.contains(d.name))
            list.append({d.description, pulse::idOf(d.name)});
    return list;
}

bool QtAudioDevice::setOutputDevice(const QByteArray& id)
{
    if (id.isEmpty()) {
        device_ = QMediaDevices::defaultAudioOutput();
        outputId_.clear();
        return true;
    }
    for (const QAudioDevice& d : QMediaDevices::audioOutputs())
        if (d.id() == id) {
            device_ = d;
            outputId_ = id;
            return true;
        }
    return false;
}

QAudioFormat QtAudioDevice::outputFormat(int channels) const { return formatOf(device_, channels); }

QAudioFormat QtAudioDevice::formatOf(const QAudioDevice& device_, int channels)
{
    const QAudioFormat preferred = device_.preferredFormat();
    QAudioFormat format;
    format.setSampleRate(preferred.sampleRate() > 0 ? preferred.sampleRate() : 48000);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device_.isFormatSupported(format))
        return format;
    format.setSampleFormat(QAudioFormat::Float);
    if (device_.isFormatSupported(format))
        return format;
    return preferred;
}

std::unique_ptr<SoundBuffer> QtAudioDevice::createBuffer(const QString& wavPath)
{
    if (!available())
        noDevice();
    auto clip = std::make_shared<const PcmClip>(readWav(wavPath));
    const QAudioFormat format = outputFormat(clip->channels);
    if (!format.isValid())
        noDevice();
    auto running = engine();
    if (!running->running())
        noDevice();
    return std::make_unique<QtSoundBuffer>(wavPath, std::move(clip), std::move(running), device_, format,
                                           kSinkBufferMs);
}

std::unique_ptr<SoundBuffer> QtAudioDevice::createBufferFromSamples(const QString& name, std::vector<int16_t> samples,
                                                                    int sampleRate, const QByteArray& outputId)
{
    if (!available())
        noDevice();
    QAudioDevice device = outputId.isEmpty() ? QMediaDevices::defaultAudioOutput() : QAudioDevice();
    for (const QAudioDevice& d : QMediaDevices::audioOutputs())
        if (!outputId.isEmpty() && d.id() == outputId)
            device = d;
    if (device.isNull())
        noDevice();
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = sampleRate;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    clip->samples = std::move(samples);
    const QAudioFormat format = formatOf(device, 1);
    if (!format.isValid())
        noDevice();
    auto running = engine();
    if (!running->running())
        noDevice();
    return std::make_unique<QtSoundBuffer>(name, std::move(clip), std::move(running), device, format,
                                           kLongSinkBufferMs);
}

} // namespace platform
