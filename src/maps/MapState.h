#pragma once
// Program-wide values of the maps.
#include <QString>
#include <array>
#include <cstdint>

// From the first activation after a load to the unload.
inline int16_t WorldMapOpen = 0;
inline int16_t USAMapOpen = 0;
inline int16_t USAMap1Open = 0;
// The North America maps' working copy of the worked multipliers, one for
// both windows: the main window and "Show All Contacts" copy WorkedMults
// into it before a redraw; the all-prefix list replaces it by
// WorkedPrefixes.
inline QString MapRegistry;
// The marker slot that WorldMap.PutIt uses next; a clear of the map leaves
// it alone, so a caller starting a new plot sets it. The entry sequencer
// sets it back to 1 when it has grown above 240.
inline int16_t MarkerIndex = 0;
// What a click on marker i acts on (a spot marker's text begins with "X-").
inline std::array<QString, 251> MarkerText{};
// The line shown in the world map's information line while the pointer is
// over marker i's label.
inline std::array<QString, 301> MarkerHoverText{};
// The position of the last locator the world map converted (degrees, north
// and east positive).
inline double GridLat = 0;
inline double GridLon = 0;

// The 6 m beacons of 50MeterBeacons.csv, rows 1 to SixMetreBeaconCount in
// file order (row 0 stays empty), shared by the world map and the beacon
// list; filled once, by whichever window reads the file first.
struct SixMetreBeacon
{
    QString Frequency; // kHz, as the rig window's frequency box takes it
    QString Call;
    QString Description;
    QString Grid;
};
inline std::array<SixMetreBeacon, 401> SixMetreBeaconList{};
inline int16_t SixMetreBeaconCount = 0;
// Beacons of the file beyond the 400 the list holds.
inline int32_t SixMetreBeaconsLeftOut = 0;

// Beacon mode (BeaconWatch, rig/cat/RigState.h, is the mode itself): a tick
// of the world map's beacon clock is working (a nested tick returns at once).
inline int16_t BeaconTickBusy = 0;
// The 6 m entry shown last (0 before any), and the ticks spent on 6 m: one
// tick in five draws a beacon.
inline int16_t SixMetrePick = 0;
inline int16_t SixMetreTickCount = 0;
