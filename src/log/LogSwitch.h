#pragma once
// Rules of switching the log: the record of the station set-up that goes
// with the previous contest (PrevSetup), and the folder of the record-check
// file of a log.
#include <QString>
#include <array>
#include <optional>

namespace logswitch {

// What PrevSetup records of the station at the moment of the first switch.
struct StationSetup
{
    bool digitalWindow = false;
    // The band windows, in the order PrevSetup keeps them: 10, 12, 15, 160,
    // 17, 80, 30, 40, 6 and 20 m.
    std::array<bool, 10> bandWindows{};
    bool cluster1 = false;
    bool cluster2 = false;
    int redRigSlot = 0;   // the first rig slot label shown red, 1 to 7; 0 for none
    QString modeCaption;  // the rig window's mode caption
    QString bandCode;     // the rig window's current band
};

// One character per position: the windows as "1" / "0", the rig slot "1" to
// "7" ("8" when none), the mode ("1" CW, "2" USB, "3" LSB, "4" AM, "5" RTTY,
// "6" FM, "0" other) and the band ("1" 10 ... "E" 160, "F" 80; nothing for
// other bands).
QString prevSetup(const StationSetup& setup);
// The arrangement the station shows now: the digital-mode window, the band
// windows, the cluster terminals, and the rig window's red slot, mode and
// band code (band empty without a rig window). Read from the open windows.
StationSetup openStationSetup();

// What a recorded set-up asks to bring back. A missing position closes its
// window and leaves the slot, mode or band alone.
struct SetupRestore
{
    // Positions 1 to 13: the digital-mode window, the ten band windows in
    // the order of StationSetup, the two cluster terminals.
    std::array<bool, 13> windows{};
    int rigSlot = 0;     // 1 to 8; 0 leaves the slot
    QString modeCaption; // "CW", "USB", "LSB", "AM", "RTTY", "FM"; empty leaves the mode
    QString band;        // the band's name ("10" ... "160", "80"); empty leaves the band
};
SetupRestore readPrevSetup(const QString& text);

// The folder of a log's record-check file: the log text up to and including
// its last path separator; nothing when the text names no folder.
std::optional<QString> lockFolderOf(const QString& logText);

// What the operator reads when the log chosen cannot be opened and the log
// left behind stays open: the file, what the database said, the log that
// stays, and what to do. diskFull: the disk that holds the file has no room
// left (the likely cause of the error then).
QString cannotOpenMessage(const QString& chosen, const QString& reason, const QString& staying, bool diskFull);

} // namespace logswitch
