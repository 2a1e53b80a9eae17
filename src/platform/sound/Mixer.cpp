#include "platform/sound/Mixer.h"

#include <QString>
#include <QtGlobal>
#include <alsa/asoundlib.h>

namespace platform {

std::optional<int> masterVolumeLeft()
{
    if (qEnvironmentVariable("QVK_AUDIO").compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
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

} // namespace platform
