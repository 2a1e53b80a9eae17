#pragma once
// The digital-mode window's handlers end at a failure and show its
// description alone (no title, an OK button); the test for a linked client.
#include "core/startup/StationSettings.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"

#include <exception>

namespace digitalui {

template <class Work> void reported(Work&& work)
{
    try {
        work();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

// A client of a remote rig server of this program (not of the other kind)
// mirrors the window's actions to it.
inline bool linkedClient() { return ClientMode && !RemoteServerMode; }

} // namespace digitalui
