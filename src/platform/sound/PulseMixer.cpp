// The program's mixer on the sound server (platform/sound/PulseServer.h), in
// the model of Mixer.h:
// - the "Mixer" and "WaveOut" devices are the server's playback sinks, the
//   "WaveIn" devices its capture sources (the sinks' monitors among them);
//   there are no MIDI devices;
// - an open mixer has two destinations: 0 the playback side (a sink's own
//   level and mute), 1 the capture side (a source's, or a sink's monitor's);
//   a side the device does not have has no controls; there are no source
//   lines and no selection lists.
// Levels are the server's, 0 to 100 % (PA_VOLUME_NORM) per channel.
#include "platform/sound/Mixer.h"
#include "platform/sound/PulseServer.h"

namespace platform {

namespace {

class PulseMixer : public MixerBackend
{
public:
    int deviceCount(MixerKind kind) override { return static_cast<int>(devicesOf(kind).size()); }
    QString deviceName(int index, MixerKind kind) override
    {
        const std::vector<pulse::Device> list = devicesOf(kind);
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].description
                                                                     : QString();
    }
    bool open(int index, MixerKind kind) override
    {
        close();
        const std::vector<pulse::Device> list = devicesOf(kind);
        if (index < 0 || index >= static_cast<int>(list.size()))
            return false;
        const pulse::Device& d = list[static_cast<size_t>(index)];
        if (kind == MixerKind::WaveIn) {
            capture_ = d.name;
        } else {
            playback_ = d.name;
            for (const pulse::Device& s : pulse::sources())
                if (s.monitor && s.name == d.name + ".monitor")
                    capture_ = s.name;
        }
        open_ = true;
        return true;
    }
    void close() override
    {
        open_ = false;
        playback_.clear();
        capture_.clear();
    }
    bool isOpen() const override { return open_; }
    int destinationCount() override { return open_ ? 2 : -1; }
    int sourceCount(int destination) override { return open_ && (destination == 0 || destination == 1) ? 0 : -1; }
    std::optional<MixerLineInfo> line(int destination, int source) override
    {
        const std::optional<pulse::Device> d = deviceAt(destination, source);
        if (!d)
            return std::nullopt;
        return MixerLineInfo{d->description, static_cast<int>(d->volume.size()), destination == 0 ? 4 : 7};
    }
    std::optional<bool> mute(int destination, int source) override
    {
        const std::optional<pulse::Device> d = deviceAt(destination, source);
        return d ? std::optional<bool>(d->muted) : std::nullopt;
    }
    bool setMute(int destination, int source, bool muted) override
    {
        if (!deviceAt(destination, source))
            return false;
        return destination == 0 ? pulse::setSinkMute(playback_, muted) : pulse::setSourceMute(capture_, muted);
    }
    std::optional<MixerLevel> volume(int destination, int source) override
    {
        const std::optional<pulse::Device> d = deviceAt(destination, source);
        if (!d || d->volume.empty())
            return std::nullopt;
        MixerLevel level{0, pulse::kNormalVolume, {}};
        for (uint32_t v : d->volume)
            level.values.push_back(std::min<long>(v, pulse::kNormalVolume));
        return level;
    }
    bool setVolume(int destination, int source, const std::vector<long>& values) override
    {
        if (!deviceAt(destination, source))
            return false;
        std::vector<uint32_t> volume;
        for (long v : values)
            volume.push_back(static_cast<uint32_t>(std::clamp<long>(v, 0, pulse::kNormalVolume)));
        return destination == 0 ? pulse::setSinkVolume(playback_, volume) : pulse::setSourceVolume(capture_, volume);
    }
    std::optional<std::vector<bool>> selection(int) override { return std::nullopt; }
    bool setSelection(int, const std::vector<bool>&) override { return false; }

private:
    static std::vector<pulse::Device> devicesOf(MixerKind kind)
    {
        switch (kind) {
        case MixerKind::Mixer:
        case MixerKind::WaveOut: return pulse::sinks();
        case MixerKind::WaveIn: return pulse::sources();
        default: return {};
        }
    }
    // The open mixer's device of a destination, as the server has it now.
    std::optional<pulse::Device> deviceAt(int destination, int source) const
    {
        if (!open_ || source != -1)
            return std::nullopt;
        const QByteArray& name = destination == 0 ? playback_ : destination == 1 ? capture_ : QByteArray();
        if (name.isEmpty())
            return std::nullopt;
        for (const pulse::Device& d : destination == 0 ? pulse::sinks() : pulse::sources())
            if (d.name == name)
                return d;
        return std::nullopt;
    }

    bool open_ = false;
    QByteArray playback_;
    QByteArray capture_;
};

} // namespace

std::unique_ptr<MixerBackend> makePulseMixer() { return std::make_unique<PulseMixer>(); }

} // namespace platform
