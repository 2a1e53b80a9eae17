#pragma once
// Program-wide values of message sending and the keyers.
#include <cstdint>

// The operator asked to stop; the sender that acts on it clears it; shutdown sets it.
inline int16_t StopSend = 0;
// The speaker-output argument of every keying call: 1 side tone on the PC speaker.
inline int16_t KeyerOutputMode = 0;
// The own RTTY program QVKRTTY.EXE was started from a launcher; start-up clears it.
inline int16_t QVKRTTYRunning = 0;
// The keyer reports that it is still sending.
inline int16_t KeyerBusy = 0;
// The rig window's transmit lamp was lit by a sender and waits to be put out.
inline int16_t XmitLampPending = 0;
