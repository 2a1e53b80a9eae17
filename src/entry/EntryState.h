#pragma once
// Program-wide values of the entry screen and the sequencer.
#include <cstdint>

// The CQ loop repeats the run message; the main clock acts on it.
inline int16_t CQLoopOn = 0;
// Clock ticks since the loop's last message; 111 makes the next tick send.
inline double CQLoopCount = 0;
// RUN mode and search-and-pounce mode; exactly one is true after a switch.
inline int16_t RunOn = 0;
inline int16_t SandPOn = 0;
