#include "platform/sound/Audio.h"

#include "platform/sound/AudioQt.h"
#include "platform/sound/AudioRender.h"
#include "platform/sound/AudioWav.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <algorithm>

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

void SoundCapture::save(const QString& path) const { writeWav16(path, samples(), sampleRate(), channels()); }

SoundCapture::SoundCapture() : blocks_(std::make_shared<CaptureBlocks>()) {}

SoundCapture::~SoundCapture() { blocks_->detach(); }

void SoundCapture::setBlockFrames(int frames, std::function<void()> onBlock)
{
    blocks_->setFrames(frames, channels(), std::move(onBlock));
}

int SoundCapture::blockFrames() const { return blocks_->frames(); }

void SoundCapture::setBlockQueue(int frames, int depth, std::function<void()> onBlock)
{
    blocks_->setFrames(frames, channels(), std::move(onBlock), std::max(1, depth));
}

bool SoundCapture::takeBlock(std::vector<int16_t>& block, uint64_t* index) { return blocks_->take(block, index); }

size_t SoundCapture::blocksWaiting() const { return blocks_->waiting(); }

uint64_t SoundCapture::blocksDropped() const { return blocks_->dropped(); }

std::vector<int16_t> SoundCapture::latestBlock() const { return blocks_->latest(); }

uint64_t SoundCapture::blocksFilled() const { return blocks_->filled(); }

void CaptureBlocks::setFrames(int frames, int channels, std::function<void()> onBlock, int depth)
{
    std::lock_guard lock(mutex_);
    frames_ = std::max(0, frames);
    blockSamples_ = static_cast<size_t>(frames_) * static_cast<size_t>(std::max(1, channels));
    depth_ = static_cast<size_t>(std::max(0, depth));
    filling_.clear();
    queue_.clear();
    onBlock_ = std::move(onBlock);
}

bool CaptureBlocks::active() const
{
    std::lock_guard lock(mutex_);
    return blockSamples_ > 0;
}

int CaptureBlocks::frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

void CaptureBlocks::add(const int16_t* samples, size_t count)
{
    size_t completed = 0;
    {
        std::lock_guard lock(mutex_);
        if (blockSamples_ == 0)
            return;
        while (count > 0) {
            const size_t take = std::min(count, blockSamples_ - filling_.size());
            filling_.insert(filling_.end(), samples, samples + take);
            samples += take;
            count -= take;
            if (filling_.size() == blockSamples_) {
                if (depth_ > 0) {
                    if (queue_.size() >= depth_) {
                        spare_.push_back(std::move(queue_.front().samples));
                        queue_.pop_front();
                        ++dropped_;
                    }
                    latest_ = filling_;
                    queue_.push_back({filled_, std::move(filling_)});
                    if (!spare_.empty()) {
                        filling_ = std::move(spare_.back());
                        spare_.pop_back();
                    } else {
                        filling_ = {};
                    }
                    filling_.reserve(blockSamples_);
                } else {
                    latest_.swap(filling_);
                }
                filling_.clear();
                ++filled_;
                ++completed;
            }
        }
    }
    // One call of the handler a block, on the user-interface thread; a
    // capture that went meanwhile is not called.
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    const std::weak_ptr<CaptureBlocks> self = weak_from_this();
    for (size_t i = 0; i < completed; ++i)
        QMetaObject::invokeMethod(
            app,
            [self] {
                if (auto blocks = self.lock())
                    blocks->notify();
            },
            Qt::QueuedConnection);
}

void CaptureBlocks::notify()
{
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        handler = onBlock_;
    }
    if (handler)
        handler();
}

std::vector<int16_t> CaptureBlocks::latest() const
{
    std::lock_guard lock(mutex_);
    return latest_;
}

uint64_t CaptureBlocks::filled() const
{
    std::lock_guard lock(mutex_);
    return filled_;
}

bool CaptureBlocks::take(std::vector<int16_t>& block, uint64_t* index)
{
    std::function<void()> refill;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty())
            return false;
        Queued& oldest = queue_.front();
        if (index)
            *index = oldest.index;
        block.swap(oldest.samples);
        if (oldest.samples.capacity() > 0 && spare_.size() < depth_)
            spare_.push_back(std::move(oldest.samples));
        queue_.pop_front();
        refill = refill_;
    }
    if (refill)
        refill();
    return true;
}

size_t CaptureBlocks::waiting() const
{
    std::lock_guard lock(mutex_);
    return queue_.size();
}

uint64_t CaptureBlocks::dropped() const
{
    std::lock_guard lock(mutex_);
    return dropped_;
}

size_t CaptureBlocks::held() const
{
    std::lock_guard lock(mutex_);
    return queue_.size() * blockSamples_ + filling_.size();
}

size_t CaptureBlocks::room() const
{
    std::lock_guard lock(mutex_);
    if (depth_ == 0 || blockSamples_ == 0 || queue_.size() >= depth_)
        return 0;
    return (depth_ - queue_.size()) * blockSamples_ - filling_.size();
}

void CaptureBlocks::setRefill(std::function<void()> refill)
{
    std::lock_guard lock(mutex_);
    refill_ = std::move(refill);
}

void CaptureBlocks::detach()
{
    std::lock_guard lock(mutex_);
    onBlock_ = nullptr;
    refill_ = nullptr;
    blockSamples_ = 0;
}

std::unique_ptr<SoundCapture> AudioDevice::createCaptureOn(const QByteArray& inputId, int sampleRate, int channels)
{
    if (!inputId.isEmpty())
        throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("The sound input device is not there"));
    return createCapture(sampleRate, channels);
}

QList<SoundDeviceEntry> AudioDevice::outputDevices() const
{
    return {{QStringLiteral("Default Sound Output"), {}}};
}

QList<SoundDeviceEntry> AudioDevice::inputDevices() const
{
    return {{QStringLiteral("Default Sound Input"), {}}};
}

bool AudioDevice::setOutputDevice(const QByteArray& id) { return id.isEmpty(); }

void AudioDevice::waitForEnd(SoundBuffer& buffer, const std::function<void()>& turn)
{
    while (buffer.isPlaying())
        turn();
}

class NullSoundBuffer : public SoundBufferBase
{
public:
    NullSoundBuffer(QString fileName, std::shared_ptr<const PcmClip> clip,
                    std::shared_ptr<std::vector<NullAudioDevice::Event>> events,
                    std::shared_ptr<std::vector<NullAudioDevice::Played>> played)
        : SoundBufferBase(std::move(fileName), clip->sampleRate),
          clip_(std::move(clip)),
          events_(std::move(events)),
          played_(std::move(played))
    {
        record(QStringLiteral("load"), clip_->sampleRate);
    }

    // A buffer played once reaches its end: the whole clip goes to the sink
    // (no time passed since play(), so it stood at its start) and it stops.
    void runToEnd()
    {
        if (!playing_ || looped_)
            return;
        played_->push_back({fileName(), clip_->samples});
        playing_ = false;
        record(QStringLiteral("end"), static_cast<int>(clip_->frames()));
    }

    void play(bool looped) override
    {
        playing_ = true;
        looped_ = looped;
        record(looped ? QStringLiteral("loop") : QStringLiteral("play"), looped ? 1 : 0);
    }
    void stop() override
    {
        playing_ = false;
        record(QStringLiteral("stop"), 0);
    }
    bool isPlaying() const override { return playing_; }
    bool playsInTime() const override { return false; }

protected:
    void volumeChanged(int hundredthsDb) override { record(QStringLiteral("volume"), hundredthsDb); }
    void frequencyChanged(int hz) override { record(QStringLiteral("frequency"), hz); }

private:
    void record(const QString& action, int value) { events_->push_back({fileName(), action, value}); }

    std::shared_ptr<const PcmClip> clip_;
    std::shared_ptr<std::vector<NullAudioDevice::Event>> events_;
    std::shared_ptr<std::vector<NullAudioDevice::Played>> played_;
    bool playing_ = false;
    bool looped_ = false;
};

namespace {

// Takes in the whole input at start; in block mode it fills every block the
// input holds at once. In in-order mode it hands the input over as the
// blocks are taken, from a position that may be shared with the captures made
// before it (a sound file input goes on where the last capture stopped).
class MemorySoundCapture : public SoundCapture
{
public:
    MemorySoundCapture(int sampleRate, int channels, std::shared_ptr<const std::vector<int16_t>> input,
                       std::shared_ptr<size_t> position, int repeat = 1)
        : rate_(sampleRate),
          channels_(channels),
          input_(std::move(input)),
          position_(std::move(position)),
          repeat_(std::max(1, repeat))
    {
    }
    ~MemorySoundCapture() override
    {
        blocks()->setRefill(nullptr);
        // What was handed over and not taken goes back to the input, for a
        // capture made after this one.
        const size_t untaken = blocks()->held() / static_cast<size_t>(repeat_);
        *position_ -= std::min(*position_, untaken);
    }
    void start() override
    {
        if (recording_)
            return;
        recording_ = true;
        if (blocks()->room() > 0) {
            // In-order mode: as much as the queue takes now, the rest as the
            // blocks are taken. The refill holds the capture weakly through
            // its blocks, which the capture detaches when it goes.
            blocks()->setRefill([this] { feed(); });
            feed();
        } else {
            const std::vector<int16_t> all = widened(0, input_->size());
            *position_ = input_->size();
            if (blocks()->active())
                blocks()->add(all.data(), all.size());
            else
                samples_.insert(samples_.end(), all.begin(), all.end());
        }
    }
    void stop() override
    {
        recording_ = false;
        blocks()->setRefill(nullptr);
    }
    bool isRecording() const override { return recording_; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::vector<int16_t> samples() const override { return samples_; }

private:
    // Input samples [from, from + count) as the capture hands them over:
    // each one `repeat_` times (a mono input heard on two channels).
    std::vector<int16_t> widened(size_t from, size_t count) const
    {
        std::vector<int16_t> out;
        out.reserve(count * static_cast<size_t>(repeat_));
        for (size_t i = from; i < from + count; ++i)
            for (int r = 0; r < repeat_; ++r)
                out.push_back((*input_)[i]);
        return out;
    }
    void feed()
    {
        if (!recording_ || *position_ >= input_->size())
            return;
        const size_t take = std::min(blocks()->room() / static_cast<size_t>(repeat_), input_->size() - *position_);
        if (take == 0)
            return;
        const size_t from = *position_;
        *position_ += take;
        if (repeat_ == 1) {
            blocks()->add(input_->data() + from, take);
            return;
        }
        const std::vector<int16_t> part = widened(from, take);
        blocks()->add(part.data(), part.size());
    }

    int rate_;
    int channels_;
    std::shared_ptr<const std::vector<int16_t>> input_;
    std::shared_ptr<size_t> position_;
    int repeat_;
    std::vector<int16_t> samples_;
    bool recording_ = false;
};

[[noreturn]] void noInput()
{
    throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound input device"));
}

} // namespace

NullAudioDevice::NullAudioDevice(bool available, bool captureAvailable)
    : available_(available),
      captureAvailable_(captureAvailable),
      events_(std::make_shared<std::vector<Event>>()),
      played_(std::make_shared<std::vector<Played>>()),
      input_(std::make_shared<std::vector<int16_t>>())
{
    setDeviceLists({}, {});
}

void NullAudioDevice::setDeviceLists(const QList<SoundDeviceEntry>& outputs, const QList<SoundDeviceEntry>& inputs)
{
    outputs_ = AudioDevice::outputDevices() + outputs;
    inputs_ = AudioDevice::inputDevices() + inputs;
}

bool NullAudioDevice::setOutputDevice(const QByteArray& id)
{
    for (const SoundDeviceEntry& e : outputs_)
        if (e.id == id) {
            outputId_ = id;
            return true;
        }
    return false;
}

void NullAudioDevice::setCaptureInputFromWav(const QString& path)
{
    PcmClip clip = readWav(path);
    *input_ = std::move(clip.samples);
    inputRate_ = clip.sampleRate;
}

std::unique_ptr<SoundCapture> NullAudioDevice::createCaptureOn(const QByteArray& inputId, int sampleRate, int channels)
{
    for (const SoundDeviceEntry& e : inputs_)
        if (e.id == inputId)
            return createCapture(sampleRate, channels);
    throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("The sound input device is not there"));
}

std::unique_ptr<SoundBuffer> NullAudioDevice::createBuffer(const QString& wavPath)
{
    if (!available_)
        throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound output device"));
    auto clip = std::make_shared<const PcmClip>(readWav(wavPath));
    return std::make_unique<NullSoundBuffer>(wavPath, std::move(clip), events_, played_);
}

std::unique_ptr<SoundBuffer> NullAudioDevice::createBufferFromSamples(const QString& name, std::vector<int16_t> samples,
                                                                      int sampleRate, const QByteArray& outputId)
{
    bool known = outputId.isEmpty();
    for (const SoundDeviceEntry& e : outputs_)
        known = known || e.id == outputId;
    if (!available_ || !known)
        throw RuntimeError(audioerr::NoSoundDevice, QStringLiteral("No sound output device"));
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = sampleRate;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    clip->samples = std::move(samples);
    events_->push_back({name, QStringLiteral("load"), sampleRate});
    return std::make_unique<NullSoundBuffer>(name, std::move(clip), events_, played_);
}

std::unique_ptr<SoundCapture> NullAudioDevice::createCapture(int sampleRate, int channels)
{
    if (!captureAvailable_)
        noInput();
    if (sampleRate < kFrequencyMin || sampleRate > kFrequencyMax || channels < 1 || channels > 2)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    return std::make_unique<MemorySoundCapture>(inputRate_ > 0 ? inputRate_ : sampleRate, channels, input_,
                                                std::make_shared<size_t>(0));
}

void NullAudioDevice::waitForEnd(SoundBuffer& buffer, const std::function<void()>& turn)
{
    // One turn first, so that a stop already on its way still comes in.
    if (!buffer.isPlaying())
        return;
    turn();
    if (auto* own = dynamic_cast<NullSoundBuffer*>(&buffer))
        own->runToEnd();
    AudioDevice::waitForEnd(buffer, turn);
}

SoundFileInput::SoundFileInput(const QString& path) : path_(path), position_(std::make_shared<size_t>(0))
{
    PcmClip clip = readWav(path);
    rate_ = clip.sampleRate;
    auto mono = std::make_shared<std::vector<int16_t>>();
    const int channels = std::max(1, clip.channels);
    const size_t frames = clip.samples.size() / static_cast<size_t>(channels);
    mono->reserve(frames + static_cast<size_t>(rate_));
    for (size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += clip.samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        mono->push_back(static_cast<int16_t>(sum / channels));
    }
    // A second of silence after the sound: decoders end the last character
    // and word in it.
    mono->insert(mono->end(), static_cast<size_t>(rate_), 0);
    mono_ = std::move(mono);
}

SoundFileInput::~SoundFileInput() = default;

int64_t SoundFileInput::frames() const { return static_cast<int64_t>(mono_->size()) - rate_; }

int64_t SoundFileInput::framesDelivered() const { return static_cast<int64_t>(*position_); }

std::unique_ptr<SoundCapture> SoundFileInput::createCapture(int channels) const
{
    return std::make_unique<MemorySoundCapture>(rate_, std::clamp(channels, 1, 2), mono_, position_,
                                                std::clamp(channels, 1, 2));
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
