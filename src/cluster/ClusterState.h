#pragma once
// Program-wide values of the cluster terminals, the band windows and the spot table.
#include <QString>
#include <array>
#include <cstdint>

// SENDLF= above 0: lines sent to the cluster end with CR alone.
inline int16_t SendCROnly = 0;
// Seconds the telnet connect waits (CTIMEOUT=); 2 from program start.
inline int16_t ConnectTimeout = 2;
// A band refresh was asked for from outside (the main clock); the band
// windows' list builders read it.
inline int16_t SpotRefreshRequest = 0;

// The ten band windows.
enum class Band { B6, B10, B12, B15, B17, B20, B30, B40, B80, B160 };
// One flag per band window: set at activation, cleared at unload.
inline std::array<int16_t, 10> BandWindowOpen{};
inline int16_t& bandWindowOpen(Band b) { return BandWindowOpen[static_cast<size_t>(b)]; }

// The outside spot log SPOT.LOG has been read into the spot table; false
// makes the next band-window redraw read it again.
inline int16_t SpotLogImported = 0;

// The key lines of TELNET.CMD (1 to 20), typed into the outside telnet
// program after each SPOT.LOG import; read once a run.
inline std::array<QString, 21> TelnetCommands{};

// ---- band-window spot pass ----
// 1-based position of the first spot listed, shared by the ten band windows;
// their page buttons move it by 45.
inline int16_t PageStart = 0;
// For each label the last spot pass drew (1 to 45): the spot's date, time
// and comment; the 160 m window copies and empties them.
struct SpotLabelInfoRecord
{
    std::array<QString, 51> date;
    std::array<QString, 51> time;
    std::array<QString, 51> comment;
};
inline SpotLabelInfoRecord SpotLabelInfo;
