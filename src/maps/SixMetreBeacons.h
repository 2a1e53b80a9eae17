#pragma once
// The reader of the 6 m beacon file "50MeterBeacons.csv", one for the world
// map and the beacon list. One line a beacon: frequency, call, description,
// locator, separated by commas; what follows the fourth field is ignored. A
// line beginning with ";" is a comment. A field ends at the next comma or at
// the line's end, missing fields read as empty, and a line without a call
// (an empty line too) is skipped. The table holds the first 400 beacons; the
// rest are counted.
#include "maps/MapState.h"

#include <QString>
#include <functional>
#include <vector>

namespace beacons {

inline const QString FileName = QStringLiteral("50MeterBeacons.csv");
constexpr int MaxBeacons = 400;

struct Parsed
{
    std::vector<SixMetreBeacon> rows; // at most MaxBeacons
    int leftOut = 0;                  // beacons beyond them
};

// Reads the file's text; events() runs before every line.
Parsed parse(const QString& text, const std::function<void()>& events = {});

// Fills SixMetreBeaconList, SixMetreBeaconCount and SixMetreBeaconsLeftOut
// from the file in the program folder (name matched without regard to case).
// False when the file does not exist; the table is left as it was.
bool loadTable(const std::function<void()>& events = {});

// The table's rows in call order (by character codes; among equal calls the
// later row first), as row numbers 1 to SixMetreBeaconCount.
std::vector<int> callOrder();

} // namespace beacons
