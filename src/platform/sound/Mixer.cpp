#include "platform/sound/Mixer.h"

#include "platform/sound/PulseServer.h"

#include <QString>
#include <QtGlobal>
#include <alsa/asoundlib.h>

namespace platform {

namespace {

bool nullAudio()
{
    return qEnvironmentVariable("QVK_AUDIO").compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

MixerBackendFactory& factory()
{
    static MixerBackendFactory installed;
    return installed;
}

// A mixer without devices: what the null audio device has.
class EmptyMixer : public FakeMixer
{
};

// ---- ALSA ----

struct AlsaDevice
{
    QString name;
    int card = -1;
};

// The devices of one kind on every card, in card and device order.
std::vector<AlsaDevice> alsaDevices(MixerKind kind)
{
    std::vector<AlsaDevice> out;
    int card = -1;
    while (snd_card_next(&card) >= 0 && card >= 0) {
        if (kind == MixerKind::Mixer) {
            char* name = nullptr;
            if (snd_card_get_name(card, &name) >= 0 && name) {
                out.push_back({QString::fromLocal8Bit(name), card});
                free(name);
            } else {
                out.push_back({QString(), card});
            }
            continue;
        }
        snd_ctl_t* ctl = nullptr;
        if (snd_ctl_open(&ctl, QStringLiteral("hw:%1").arg(card).toLatin1().constData(), 0) < 0)
            continue;
        int device = -1;
        if (kind == MixerKind::WaveOut || kind == MixerKind::WaveIn) {
            snd_pcm_info_t* info = nullptr;
            snd_pcm_info_alloca(&info);
            while (snd_ctl_pcm_next_device(ctl, &device) >= 0 && device >= 0) {
                snd_pcm_info_set_device(info, static_cast<unsigned>(device));
                snd_pcm_info_set_subdevice(info, 0);
                snd_pcm_info_set_stream(info, kind == MixerKind::WaveOut ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE);
                if (snd_ctl_pcm_info(ctl, info) >= 0)
                    out.push_back({QString::fromLocal8Bit(snd_pcm_info_get_name(info)), card});
            }
        } else {
            snd_rawmidi_info_t* info = nullptr;
            snd_rawmidi_info_alloca(&info);
            while (snd_ctl_rawmidi_next_device(ctl, &device) >= 0 && device >= 0) {
                snd_rawmidi_info_set_device(info, static_cast<unsigned>(device));
                snd_rawmidi_info_set_subdevice(info, 0);
                snd_rawmidi_info_set_stream(info, kind == MixerKind::MidiOut ? SND_RAWMIDI_STREAM_OUTPUT
                                                                             : SND_RAWMIDI_STREAM_INPUT);
                if (snd_ctl_rawmidi_info(ctl, info) >= 0)
                    out.push_back({QString::fromLocal8Bit(snd_rawmidi_info_get_name(info)), -1});
            }
        }
        snd_ctl_close(ctl);
    }
    return out;
}

class AlsaMixer : public MixerBackend
{
public:
    ~AlsaMixer() override { close(); }
    int deviceCount(MixerKind kind) override { return static_cast<int>(alsaDevices(kind).size()); }
    QString deviceName(int index, MixerKind kind) override
    {
        const std::vector<AlsaDevice> all = alsaDevices(kind);
        return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)].name : QString();
    }
    bool open(int index, MixerKind kind) override
    {
        close();
        const std::vector<AlsaDevice> all = alsaDevices(kind);
        if (index < 0 || index >= static_cast<int>(all.size()) || all[static_cast<size_t>(index)].card < 0)
            return false;
        const QByteArray name = QStringLiteral("hw:%1").arg(all[static_cast<size_t>(index)].card).toLatin1();
        if (snd_mixer_open(&mixer_, 0) < 0) {
            mixer_ = nullptr;
            return false;
        }
        if (snd_mixer_attach(mixer_, name.constData()) < 0 || snd_mixer_selem_register(mixer_, nullptr, nullptr) < 0 ||
            snd_mixer_load(mixer_) < 0) {
            close();
            return false;
        }
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer_); e; e = snd_mixer_elem_next(e)) {
            if (!snd_mixer_selem_is_active(e))
                continue;
            if (snd_mixer_selem_has_playback_volume(e) || snd_mixer_selem_has_playback_switch(e))
                side_[0].push_back(e);
            if (snd_mixer_selem_has_capture_volume(e) || snd_mixer_selem_has_capture_switch(e))
                side_[1].push_back(e);
        }
        return true;
    }
    void close() override
    {
        side_[0].clear();
        side_[1].clear();
        if (mixer_)
            snd_mixer_close(mixer_);
        mixer_ = nullptr;
    }
    bool isOpen() const override { return mixer_ != nullptr; }
    int destinationCount() override { return mixer_ ? 2 : -1; }
    int sourceCount(int destination) override
    {
        return mixer_ && (destination == 0 || destination == 1) ? static_cast<int>(side_[destination].size()) : -1;
    }
    std::optional<MixerLineInfo> line(int destination, int source) override
    {
        if (!mixer_ || (destination != 0 && destination != 1))
            return std::nullopt;
        snd_mixer_elem_t* e = element(destination, source);
        if (source >= 0 && !e)
            return std::nullopt;
        MixerLineInfo info;
        if (source < 0)
            info.name = e ? QString::fromLocal8Bit(snd_mixer_selem_get_name(e))
                          : (destination == 0 ? QStringLiteral("Playback") : QStringLiteral("Capture"));
        else
            info.name = QString::fromLocal8Bit(snd_mixer_selem_get_name(e));
        info.channels = e ? static_cast<int>(channels(destination, e).size()) : 0;
        // The mixer API's component types: speakers and wave in; any source.
        info.componentType = source < 0 ? (destination == 0 ? 4 : 7) : 0x1000;
        return info;
    }
    std::optional<bool> mute(int destination, int source) override
    {
        snd_mixer_elem_t* e = element(destination, source);
        if (!e || !hasSwitch(destination, e))
            return std::nullopt;
        int on = 1;
        const int r = destination == 0 ? snd_mixer_selem_get_playback_switch(e, firstChannel(destination, e), &on)
                                       : snd_mixer_selem_get_capture_switch(e, firstChannel(destination, e), &on);
        if (r < 0)
            return std::nullopt;
        return on == 0;
    }
    bool setMute(int destination, int source, bool muted) override
    {
        snd_mixer_elem_t* e = element(destination, source);
        if (!e || !hasSwitch(destination, e))
            return false;
        return (destination == 0 ? snd_mixer_selem_set_playback_switch_all(e, muted ? 0 : 1)
                                 : snd_mixer_selem_set_capture_switch_all(e, muted ? 0 : 1)) >= 0;
    }
    std::optional<MixerLevel> volume(int destination, int source) override
    {
        snd_mixer_elem_t* e = element(destination, source);
        if (!e || !hasVolume(destination, e))
            return std::nullopt;
        MixerLevel level;
        const int r = destination == 0 ? snd_mixer_selem_get_playback_volume_range(e, &level.minimum, &level.maximum)
                                       : snd_mixer_selem_get_capture_volume_range(e, &level.minimum, &level.maximum);
        if (r < 0)
            return std::nullopt;
        for (snd_mixer_selem_channel_id_t c : channels(destination, e)) {
            long v = 0;
            if ((destination == 0 ? snd_mixer_selem_get_playback_volume(e, c, &v)
                                  : snd_mixer_selem_get_capture_volume(e, c, &v)) < 0)
                return std::nullopt;
            level.values.push_back(v);
        }
        return level;
    }
    bool setVolume(int destination, int source, const std::vector<long>& values) override
    {
        snd_mixer_elem_t* e = element(destination, source);
        if (!e || !hasVolume(destination, e))
            return false;
        const std::vector<snd_mixer_selem_channel_id_t> all = channels(destination, e);
        bool ok = true;
        for (size_t i = 0; i < all.size() && i < values.size(); ++i)
            ok = (destination == 0 ? snd_mixer_selem_set_playback_volume(e, all[i], values[i])
                                   : snd_mixer_selem_set_capture_volume(e, all[i], values[i])) >= 0 &&
                 ok;
        return ok;
    }
    std::optional<std::vector<bool>> selection(int destination) override
    {
        if (!mixer_ || destination != 1)
            return std::nullopt;
        std::vector<bool> out;
        bool any = false;
        for (snd_mixer_elem_t* e : side_[1]) {
            int on = 0;
            const bool has = snd_mixer_selem_has_capture_switch(e);
            any = any || has;
            out.push_back(has && snd_mixer_selem_get_capture_switch(e, firstChannel(1, e), &on) >= 0 && on != 0);
        }
        if (!any)
            return std::nullopt;
        return out;
    }
    bool setSelection(int destination, const std::vector<bool>& selected) override
    {
        if (!mixer_ || destination != 1)
            return false;
        bool ok = true;
        for (size_t i = 0; i < side_[1].size() && i < selected.size(); ++i)
            if (snd_mixer_selem_has_capture_switch(side_[1][i]))
                ok = snd_mixer_selem_set_capture_switch_all(side_[1][i], selected[i] ? 1 : 0) >= 0 && ok;
        return ok;
    }

private:
    // The line's element: a source of the side, or the side's own element.
    snd_mixer_elem_t* element(int destination, int source)
    {
        if (!mixer_ || (destination != 0 && destination != 1))
            return nullptr;
        const std::vector<snd_mixer_elem_t*>& side = side_[destination];
        if (source >= 0)
            return source < static_cast<int>(side.size()) ? side[static_cast<size_t>(source)] : nullptr;
        const char* own = destination == 0 ? "Master" : "Capture";
        for (snd_mixer_elem_t* e : side)
            if (qstrcmp(snd_mixer_selem_get_name(e), own) == 0 && snd_mixer_selem_get_index(e) == 0)
                return e;
        return nullptr;
    }
    static bool hasVolume(int destination, snd_mixer_elem_t* e)
    {
        return destination == 0 ? snd_mixer_selem_has_playback_volume(e) : snd_mixer_selem_has_capture_volume(e);
    }
    static bool hasSwitch(int destination, snd_mixer_elem_t* e)
    {
        return destination == 0 ? snd_mixer_selem_has_playback_switch(e) : snd_mixer_selem_has_capture_switch(e);
    }
    static std::vector<snd_mixer_selem_channel_id_t> channels(int destination, snd_mixer_elem_t* e)
    {
        std::vector<snd_mixer_selem_channel_id_t> out;
        const bool mono = destination == 0 ? snd_mixer_selem_is_playback_mono(e) : snd_mixer_selem_is_capture_mono(e);
        if (mono)
            return {SND_MIXER_SCHN_MONO};
        for (int c = 0; c <= SND_MIXER_SCHN_LAST; ++c) {
            const auto id = static_cast<snd_mixer_selem_channel_id_t>(c);
            if (destination == 0 ? snd_mixer_selem_has_playback_channel(e, id) : snd_mixer_selem_has_capture_channel(e, id))
                out.push_back(id);
        }
        return out;
    }
    static snd_mixer_selem_channel_id_t firstChannel(int destination, snd_mixer_elem_t* e)
    {
        const std::vector<snd_mixer_selem_channel_id_t> all = channels(destination, e);
        return all.empty() ? SND_MIXER_SCHN_MONO : all.front();
    }

    snd_mixer_t* mixer_ = nullptr;
    std::vector<snd_mixer_elem_t*> side_[2];
};

} // namespace

std::optional<int> masterVolumeLeft()
{
    if (nullAudio())
        return std::nullopt;
    snd_mixer_t* mixer = nullptr;
    if (snd_mixer_open(&mixer, 0) < 0)
        return std::nullopt;
    std::optional<int> result;
    if (snd_mixer_attach(mixer, "default") >= 0 && snd_mixer_selem_register(mixer, nullptr, nullptr) >= 0 &&
        snd_mixer_load(mixer) >= 0) {
        snd_mixer_selem_id_t* id = nullptr;
        snd_mixer_selem_id_alloca(&id);
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, "Master");
        snd_mixer_elem_t* master = snd_mixer_find_selem(mixer, id);
        long low = 0;
        long high = 0;
        long value = 0;
        if (master && snd_mixer_selem_has_playback_volume(master) &&
            snd_mixer_selem_get_playback_volume_range(master, &low, &high) >= 0 && high > low &&
            snd_mixer_selem_get_playback_volume(master, SND_MIXER_SCHN_FRONT_LEFT, &value) >= 0) {
            const long scaled = (value - low) * 65535 / (high - low);
            result = static_cast<int>(qBound(0L, scaled, 65535L));
        }
    }
    snd_mixer_close(mixer);
    return result;
}

std::unique_ptr<MixerBackend> makeAlsaMixer() { return std::make_unique<AlsaMixer>(); }

std::unique_ptr<MixerBackend> makeMixerBackend()
{
    if (factory())
        return factory()();
    if (nullAudio())
        return std::make_unique<EmptyMixer>();
    if (pulse::available())
        return makePulseMixer();
    return makeAlsaMixer();
}

void setMixerBackendFactory(MixerBackendFactory f) { factory() = std::move(f); }

// ---- the mixer in memory ----

int FakeMixer::deviceCount(MixerKind kind) { return static_cast<int>(devices[static_cast<int>(kind)].size()); }

QString FakeMixer::deviceName(int index, MixerKind kind)
{
    const auto& list = devices[static_cast<int>(kind)];
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].name : QString();
}

bool FakeMixer::open(int index, MixerKind kind)
{
    close();
    calls.push_back(QStringLiteral("open %1").arg(index));
    const auto& list = devices[static_cast<int>(kind)];
    if (index < 0 || index >= static_cast<int>(list.size()))
        return false;
    const int m = list[static_cast<size_t>(index)].mixer;
    if (m < 0 || m >= static_cast<int>(mixers.size()))
        return false;
    open_ = m;
    return true;
}

void FakeMixer::close()
{
    if (open_ < 0)
        return;
    calls.push_back(QStringLiteral("close"));
    open_ = -1;
}

int FakeMixer::destinationCount() { return open_ < 0 ? -1 : static_cast<int>(mixers[static_cast<size_t>(open_)].size()); }

int FakeMixer::sourceCount(int destination)
{
    if (open_ < 0 || destination < 0 || destination >= destinationCount())
        return -1;
    return static_cast<int>(mixers[static_cast<size_t>(open_)][static_cast<size_t>(destination)].sources.size());
}

FakeMixer::Line* FakeMixer::find(int destination, int source)
{
    if (open_ < 0 || destination < 0 || destination >= destinationCount())
        return nullptr;
    Destination& d = mixers[static_cast<size_t>(open_)][static_cast<size_t>(destination)];
    if (source < 0)
        return &d.line;
    return source < static_cast<int>(d.sources.size()) ? &d.sources[static_cast<size_t>(source)] : nullptr;
}

std::optional<MixerLineInfo> FakeMixer::line(int destination, int source)
{
    const Line* l = find(destination, source);
    return l ? std::optional<MixerLineInfo>(l->info) : std::nullopt;
}

std::optional<bool> FakeMixer::mute(int destination, int source)
{
    const Line* l = find(destination, source);
    return l ? l->mute : std::nullopt;
}

bool FakeMixer::setMute(int destination, int source, bool muted)
{
    Line* l = find(destination, source);
    if (!l || !l->mute)
        return false;
    l->mute = muted;
    return true;
}

std::optional<MixerLevel> FakeMixer::volume(int destination, int source)
{
    const Line* l = find(destination, source);
    return l ? l->volume : std::nullopt;
}

bool FakeMixer::setVolume(int destination, int source, const std::vector<long>& values)
{
    Line* l = find(destination, source);
    if (!l || !l->volume)
        return false;
    l->volume->values = values;
    return true;
}

std::optional<std::vector<bool>> FakeMixer::selection(int destination)
{
    if (open_ < 0 || destination < 0 || destination >= destinationCount())
        return std::nullopt;
    return mixers[static_cast<size_t>(open_)][static_cast<size_t>(destination)].selection;
}

bool FakeMixer::setSelection(int destination, const std::vector<bool>& selected)
{
    if (open_ < 0 || destination < 0 || destination >= destinationCount())
        return false;
    auto& s = mixers[static_cast<size_t>(open_)][static_cast<size_t>(destination)].selection;
    if (!s)
        return false;
    s = selected;
    return true;
}

} // namespace platform
