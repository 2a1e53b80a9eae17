#pragma once
// The system's output volume as the program reads it: the left channel of
// the master control of the default sound card's mixer (ALSA).
#include <optional>

namespace platform {

// The left channel of the default mixer's master volume on a scale of 0 to
// 65535; nothing when there is no such mixer or control, and nothing with
// the null audio device (QVK_AUDIO=null), so that tests never read the
// machine's mixer.
std::optional<int> masterVolumeLeft();

} // namespace platform
