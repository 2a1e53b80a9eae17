#pragma once

#include "core/startup/StationSettings.h"
#include "rig/cat/RigState.h"

// This station works its rig through another station's rig server.
inline bool ft2000rcClient() { return ClientMode && RemoteServerMode; }
