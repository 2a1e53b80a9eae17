#pragma once
// Program-wide values of the rig window's dial: the frequency chain and the
// tuning controls.
#include <QString>
#include <array>
#include <cstdint>

// ---- the frequency chain ----
// A frequency received over the remote link is being applied: not echoed back.
inline int16_t FreqFromLink = 0;
// The dial in kHz at the end of the previous frequency change (practice pitch).
inline double PrevDialFreq = 0;
// The dial moved the entry screen to search-and-pounce; the 100 ms timer takes it.
inline int16_t DialMovedSwitch = 0;
// The base frequency of each rig slot (0..9) and rig port (0..9); kept for the run only.
inline std::array<std::array<QString, 10>, 10> BaseFreqTable;
// The knob picture turns on one frequency change in three: the count, and
// the dial text of the previous change.
inline int16_t KnobTick = 0;
inline QString LastKnobFreq;
// The dial text of the last frequency change, shared with the entry screen.
inline QString LastBandText;

// ---- spots near the dial ----
// The dial (kHz) at which RIGform.FindSpot last showed a spotted call over
// the entry screen's call field.
inline double SpotShownFreq = 0;
