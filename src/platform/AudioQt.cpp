#include "platform/AudioQt.h"

#include "platform/AudioRender.h"
#include "platform/AudioWav.h"
#include "platform/Errors.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace platform {

namespace {

// The latency each sink asks for: short enough that a tone keyed by switching
// its volume follows the keying closely, long enough to ride out a late turn
// of the audio thread.
constexpr int kSinkBufferMs = 100;

[[noreturn]] void noDevice()
{
    throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound output device"));
}

// A clip player changed by the user-interface thread and rendered by the
// audio thread.
class SharedPlayer
{
public:
    SharedPlayer(std::shared_ptr<const PcmClip> clip, int outputRate) : player_(std::move(clip), outputRate) {}

    template <class F>
    auto with(F f)
    {
        std::lock_guard lock(mutex_);
        return f(player_);
    }

private:
    std::mutex mutex_;
    ClipPlayer player_;
};

// What a sink pulls its samples from.
class ClipStream : public QIODevice
{
public:
    ClipStream(std::shared_ptr<SharedPlayer> player, int clipChannels, const QAudioFormat& format)
        : player_(std::move(player)), clipChannels_(clipChannels), format_(format)
    {
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override
    {
        return !player_->with([](ClipPlayer& p) { return p.playing(); });
    }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        const int bytesPerFrame = format_.bytesPerFrame();
        if (bytesPerFrame <= 0)
            return 0;
        const int frames = int(std::min<qint64>(maxlen / bytesPerFrame, 1 << 20));
        scratch_.resize(size_t(frames) * size_t(clipChannels_));
        const int done = player_->with([&](ClipPlayer& p) { return p.render(scratch_.data(), frames); });
        convertFrames(scratch_.data(), clipChannels_, done, data, format_);
        return qint64(done) * bytesPerFrame;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<SharedPlayer> player_;
    int clipChannels_;
    QAudioFormat format_;
    std::vector<float> scratch_;
};

// One buffer's sink and stream, owned by the audio thread.
struct Voice
{
    std::shared_ptr<SharedPlayer> player;
    std::unique_ptr<ClipStream> stream;
    std::unique_ptr<QAudioSink> sink; // declared last: goes before its stream

    void ensureRunning()
    {
        if (!player->with([](ClipPlayer& p) { return p.playing(); }))
            return;
        if (sink->state() == QAudio::ActiveState)
            return;
        // Stopped by stop(), or idle after a single play ran out.
        sink->stop();
        sink->start(stream.get());
        if (sink->error() != QAudio::NoError)
            qWarning("Sound output could not start (error %d)", int(sink->error()));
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
    runBlocking([this] { voices.clear(); });
    thread_.quit();
    thread_.wait();
    running_ = false;
}

namespace {

class QtSoundBuffer : public SoundBufferBase
{
public:
    QtSoundBuffer(const QString& fileName, std::shared_ptr<const PcmClip> clip, std::shared_ptr<AudioEngine> engine,
                  const QAudioDevice& device, const QAudioFormat& format)
        : SoundBufferBase(fileName, clip->sampleRate),
          engine_(std::move(engine)),
          player_(std::make_shared<SharedPlayer>(clip, format.sampleRate())),
          id_(engine_->newVoiceId())
    {
        const int channels = clip->channels;
        AudioEngine* engine_raw = engine_.get();
        auto player = player_;
        const int id = id_;
        engine_->runBlocking([=] {
            auto voice = std::make_unique<Voice>();
            voice->player = player;
            voice->stream = std::make_unique<ClipStream>(player, channels, format);
            voice->stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
            voice->sink = std::make_unique<QAudioSink>(device, format);
            voice->sink->setBufferSize(int(format.bytesForDuration(qint64(kSinkBufferMs) * 1000)));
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
        const bool wasPlaying = player_->with([&](ClipPlayer& p) {
            const bool before = p.playing();
            p.play(looped);
            return before;
        });
        if (!wasPlaying)
            onVoice([](Voice& v) { v.ensureRunning(); });
    }

    void stop() override
    {
        player_->with([](ClipPlayer& p) { p.stop(); });
        onVoice([](Voice& v) { v.sink->stop(); });
    }

    bool isPlaying() const override
    {
        return player_->with([](ClipPlayer& p) { return p.playing(); });
    }

protected:
    void volumeChanged(int hundredthsDb) override
    {
        const float gain = gainFromVolume(hundredthsDb);
        player_->with([gain](ClipPlayer& p) { p.setGain(gain); });
    }
    void frequencyChanged(int hz) override
    {
        player_->with([hz](ClipPlayer& p) { p.setRate(hz); });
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
};

} // namespace

QtAudioDevice::QtAudioDevice() : QtAudioDevice(QMediaDevices::defaultAudioOutput()) {}

QtAudioDevice::QtAudioDevice(const QAudioDevice& device) : device_(device) {}

QtAudioDevice::~QtAudioDevice() = default;

bool QtAudioDevice::available() const { return !device_.isNull(); }

QAudioFormat QtAudioDevice::outputFormat(int channels) const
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
    if (!engine_)
        engine_ = std::make_shared<AudioEngine>();
    if (!engine_->running())
        noDevice();
    return std::make_unique<QtSoundBuffer>(wavPath, std::move(clip), engine_, device_, format);
}

} // namespace platform
