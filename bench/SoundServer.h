#pragma once
// The sound server of the benchmark program's live figures (a pulseaudio of
// its own with a null sink "qvk"). There is one for the whole program: the
// sound layer connects to the first server it is given and does not follow
// PULSE_SERVER to another, so a server started and stopped per figure would
// leave every later figure without sound.
#include "platform/sound/SoundServerSession.h"

namespace benchsound {

inline qvktest::SoundServerSession& server()
{
    static qvktest::SoundServerSession session;
    return session;
}

} // namespace benchsound
