#pragma once
// The main window's sending-route boxes, read by the senders' window bindings.
#include "core/Kestrion.h"
#include "sending/MessageSenders.h"

namespace sending {

inline bool routeTicked(const Kestrion& k, Route r)
{
    switch (r) {
    case Route::CwKeyer: return k.CWKEY->Value() == 1;
    case Route::Synth: return k.VSynth->Value() == 1;
    case Route::VoiceKeyer: return k.VoiceKeyer->Value() == 1;
    case Route::Rtty: return k.RttyKeyer->Value() == 1;
    case Route::Practice: return k.Practice->Value() == 1;
    case Route::Qrn: return k.QRN->Value() == 1;
    }
    return false;
}

} // namespace sending
