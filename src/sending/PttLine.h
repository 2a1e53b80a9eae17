#pragma once
// The rig slot in use and the PTT line of its port, shared by the senders.

namespace sending {

// The rig port slot the rig window shows (0 without the rig window).
int activeRigPort();
// Whether the slot's PTT line is keyed by dropping RTS.
bool pttInvertedFor(int slot);
// RTS of the PTT port, with the port monitor's lamp; nothing when the port is closed.
void setPttLine(bool on);

} // namespace sending
