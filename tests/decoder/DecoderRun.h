#pragma once
// Runs the decoder window over the sound its capture has waiting, one pass
// per block, as the main loop does, without waiting for more.
#include "decoder/MtrForm.h"
#include "decoder/StreamCapture.h"

namespace dectest {

inline int runWaitingBlocks(quenodel::MtrForm* w, int most = 1 << 30)
{
    int passes = 0;
    while (passes < most && quenodel::capture::waiting() > 0) {
        w->PassWork();
        ++passes;
    }
    return passes;
}

} // namespace dectest
