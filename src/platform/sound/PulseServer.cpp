#include "platform/sound/PulseServer.h"

#include "platform/sound/AudioWav.h"
#include "platform/Errors.h"

#include <pulse/pulseaudio.h>
#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::pulse {

namespace {

constexpr auto kPatience = std::chrono::milliseconds(1000);

// One connection to the server for one question: a main loop of its own,
// iterated here until the answer is in or the patience runs out.
class Connection
{
public:
    Connection()
    {
        loop_ = pa_mainloop_new();
        if (!loop_)
            return;
        context_ = pa_context_new(pa_mainloop_get_api(loop_), "QVK");
        if (!context_)
            return;
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until) {
            const pa_context_state_t state = pa_context_get_state(context_);
            if (state == PA_CONTEXT_READY) {
                ready_ = true;
                return;
            }
            if (!PA_CONTEXT_IS_GOOD(state))
                return;
            step();
        }
    }
    ~Connection()
    {
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_)
            pa_mainloop_free(loop_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ready() const { return ready_; }
    pa_context* context() const { return context_; }

    // Waits for an operation; false when it did not end in time.
    bool wait(pa_operation* operation)
    {
        if (!operation)
            return false;
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING &&
               std::chrono::steady_clock::now() < until)
            step();
        const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
        pa_operation_unref(operation);
        return done;
    }

private:
    // One turn of the loop, waiting at most 50 ms for something to happen.
    void step()
    {
        if (pa_mainloop_prepare(loop_, 50000) < 0 || pa_mainloop_poll(loop_) < 0)
            return;
        pa_mainloop_dispatch(loop_);
    }

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    bool ready_ = false;
};

std::vector<uint32_t> volumeOf(const pa_cvolume& v)
{
    std::vector<uint32_t> out;
    for (uint8_t c = 0; c < v.channels; ++c)
        out.push_back(v.values[c]);
    return out;
}

pa_cvolume toVolume(const std::vector<uint32_t>& volume)
{
    pa_cvolume v;
    pa_cvolume_init(&v);
    v.channels = static_cast<uint8_t>(std::min<size_t>(volume.size(), PA_CHANNELS_MAX));
    for (uint8_t c = 0; c < v.channels; ++c)
        v.values[c] = std::min<uint32_t>(volume[c], PA_VOLUME_MAX);
    return v;
}

void sourceListed(pa_context*, const pa_source_info* info, int eol, void* user)
{
    if (eol || !info)
        return;
    auto* out = static_cast<std::vector<Device>*>(user);
    out->push_back({QByteArray(info->name), QString::fromUtf8(info->description ? info->description : info->name),
                    info->monitor_of_sink != PA_INVALID_INDEX, volumeOf(info->volume), info->mute != 0});
}

void sinkListed(pa_context*, const pa_sink_info* info, int eol, void* user)
{
    if (eol || !info)
        return;
    auto* out = static_cast<std::vector<Device>*>(user);
    out->push_back({QByteArray(info->name), QString::fromUtf8(info->description ? info->description : info->name),
                    false, volumeOf(info->volume), info->mute != 0});
}

struct Defaults
{
    QByteArray source;
    QByteArray sink;
};

void serverListed(pa_context*, const pa_server_info* info, void* user)
{
    auto* out = static_cast<Defaults*>(user);
    if (!info)
        return;
    out->source = info->default_source_name ? QByteArray(info->default_source_name) : QByteArray();
    out->sink = info->default_sink_name ? QByteArray(info->default_sink_name) : QByteArray();
}

void succeeded(pa_context*, int success, void* user) { *static_cast<bool*>(user) = success != 0; }

Defaults defaults()
{
    Defaults d;
    Connection c;
    if (c.ready())
        c.wait(pa_context_get_server_info(c.context(), serverListed, &d));
    return d;
}

bool change(const std::function<pa_operation*(pa_context*, bool*)>& start)
{
    Connection c;
    bool ok = false;
    return c.ready() && c.wait(start(c.context(), &ok)) && ok;
}

// A recording through libpulse-simple: a thread reads the server's stream
// and hands it on as the capture's blocks or recording.
class PulseCapture : public SoundCapture
{
public:
    PulseCapture(QByteArray source, int rate, int channels)
        : source_(std::move(source)), rate_(rate), channels_(channels)
    {
    }
    ~PulseCapture() override { stop(); }

    void start() override
    {
        if (recording_)
            return;
        pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<uint32_t>(rate_), static_cast<uint8_t>(channels_)};
        // Fragments of about 20 ms: a stop waits no longer than one.
        pa_buffer_attr attr;
        attr.maxlength = attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(2 * channels_ * rate_ / 50);
        int error = 0;
        pa_simple* stream = pa_simple_new(nullptr, "QVK", PA_STREAM_RECORD,
                                          source_.isEmpty() ? nullptr : source_.constData(), "Sound input", &spec,
                                          nullptr, &attr, &error);
        if (!stream)
            throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("The sound input could not start"));
        stream_ = stream;
        running_ = true;
        recording_ = true;
        reader_ = std::thread([this] { read(); });
    }

    void stop() override
    {
        if (!recording_)
            return;
        running_ = false;
        if (reader_.joinable())
            reader_.join();
        pa_simple_free(stream_);
        stream_ = nullptr;
        recording_ = false;
    }

    bool isRecording() const override { return recording_; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::vector<int16_t> samples() const override
    {
        std::lock_guard lock(mutex_);
        return samples_;
    }

private:
    void read()
    {
        std::vector<int16_t> chunk(static_cast<size_t>(channels_ * rate_ / 100));
        while (running_) {
            int error = 0;
            if (pa_simple_read(stream_, chunk.data(), chunk.size() * sizeof(int16_t), &error) < 0)
                break;
            if (blocks()->active()) {
                blocks()->add(chunk.data(), chunk.size());
            } else {
                std::lock_guard lock(mutex_);
                samples_.insert(samples_.end(), chunk.begin(), chunk.end());
            }
        }
    }

    QByteArray source_;
    int rate_;
    int channels_;
    pa_simple* stream_ = nullptr;
    std::thread reader_;
    std::atomic<bool> running_{false};
    bool recording_ = false;
    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
};

} // namespace

bool available() { return Connection().ready(); }

std::vector<Device> sources()
{
    std::vector<Device> out;
    Connection c;
    if (c.ready())
        c.wait(pa_context_get_source_info_list(c.context(), sourceListed, &out));
    return out;
}

std::vector<Device> sinks()
{
    std::vector<Device> out;
    Connection c;
    if (c.ready())
        c.wait(pa_context_get_sink_info_list(c.context(), sinkListed, &out));
    return out;
}

QByteArray defaultSource() { return defaults().source; }

QByteArray defaultSink() { return defaults().sink; }

bool setSourceVolume(const QByteArray& name, const std::vector<uint32_t>& volume)
{
    const pa_cvolume v = toVolume(volume);
    return change([&](pa_context* c, bool* ok) {
        return pa_context_set_source_volume_by_name(c, name.constData(), &v, succeeded, ok);
    });
}

bool setSinkVolume(const QByteArray& name, const std::vector<uint32_t>& volume)
{
    const pa_cvolume v = toVolume(volume);
    return change([&](pa_context* c, bool* ok) {
        return pa_context_set_sink_volume_by_name(c, name.constData(), &v, succeeded, ok);
    });
}

bool setSourceMute(const QByteArray& name, bool muted)
{
    return change([&](pa_context* c, bool* ok) {
        return pa_context_set_source_mute_by_name(c, name.constData(), muted ? 1 : 0, succeeded, ok);
    });
}

bool setSinkMute(const QByteArray& name, bool muted)
{
    return change([&](pa_context* c, bool* ok) {
        return pa_context_set_sink_mute_by_name(c, name.constData(), muted ? 1 : 0, succeeded, ok);
    });
}

std::unique_ptr<SoundCapture> createCapture(const QByteArray& source, int sampleRate, int channels)
{
    if (sampleRate < 1000 || sampleRate > 192000 || channels < 1 || channels > 2)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    return std::make_unique<PulseCapture>(source, sampleRate, channels);
}

QByteArray idOf(const QByteArray& source) { return "pulse:" + source; }

std::optional<QByteArray> sourceOf(const QByteArray& id)
{
    if (!id.startsWith("pulse:"))
        return std::nullopt;
    return id.mid(6);
}

} // namespace platform::pulse
