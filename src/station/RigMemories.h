#pragma once
// The rig's frequency memories 1 to 100 (MEMORYn=, MEMMODEn=, MEMNOTEn=).
#include <QString>
#include <array>
#include <cstdint>

inline std::array<QString, 101> MemFreq;
inline std::array<QString, 101> MemMode;
inline std::array<QString, 101> MemNote;
// Slot n was loaded from the settings file or changed in this session: only
// such slots are rewritten by the main window's settings writer, so a
// session that never loaded the memories keeps them as they are.
inline std::array<bool, 101> MemKnown{};
// The selected location (1 to 100); the rig window's load sets it to 1.
inline int16_t MemLocation = 1;
inline void markMemoriesLoaded() { MemKnown.fill(true); MemKnown[0] = false; }
