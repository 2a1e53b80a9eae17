#pragma once
// Program-wide values of the rig window's dial: the frequency chain, the
// tuning controls and the poll hold-off that tuning shares with the poll tick.
#include <QString>
#include <array>
#include <cstdint>

// ---- poll hold-off, shared by the tuning controls and the poll tick ----
// Polling is suspended from a knob press until PollBusyCountdown runs out.
inline int16_t PollBusy = 0;
// Poll ticks left before PollBusy clears (3 when the knob is released).
inline int16_t PollBusyCountdown = 0;
// The poll tick counter: a tuning action sets -2; the tick that reaches 1 polls.
inline int16_t PollHoldOff = 0;
// Inside one knob step: a poll tick meanwhile holds off instead of sending.
inline int16_t KnobMoving = 0;
// A hold-to-tune control is held; the poll tick skips while it is set.
inline int16_t TuneButtonHeld = 0;
// Knob drag direction: 0 not chosen yet, 1 down, 2 up.
inline int16_t KnobDirection = 0;
// 100 ms ticks since the knob last moved; at 4 the direction is chosen afresh.
inline double KnobIdleTicks = 0;
// VFO frequency answers of the rig are applied to the dial while set.
inline int16_t AcceptFreqReply = 0;
// The rig's narrow filter is on: CW goes out as "XCWN", FM as "XFMN".
inline int16_t NarrowOn = 0;

// ---- the frequency chain ----
// A frequency received over the remote link is being applied: not echoed back.
inline int16_t FreqFromLink = 0;
// The dial in kHz at the end of the previous frequency change (practice pitch).
inline double PrevDialFreq = 0;
// The dial moved the entry screen to search-and-pounce; the 100 ms timer takes it.
inline int16_t DialMovedSwitch = 0;
// CW Skimmer is to be told the dial once it has rested: due, 100 ms ticks
// since the last change, and the frequency told last.
inline int16_t SkimmerPending = 0;
inline int16_t SkimmerDelay = 0;
inline QString SkimmerLastFreq;
// The base frequency of each rig slot (0..9) and rig port (0..9); kept for the run only.
inline std::array<std::array<QString, 10>, 10> BaseFreqTable;
// The knob picture turns on one frequency change in three: the count, and
// the dial text of the previous change.
inline int16_t KnobTick = 0;
inline QString LastKnobFreq;
// The dial text of the last frequency change, shared with the entry screen.
inline QString LastBandText;
