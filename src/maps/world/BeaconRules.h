#pragma once
// The rules of the world map's beacon mode as plain functions: the ten-second
// slot of the three-minute beacon cycle, the band the dial lies in, the HF
// beacon schedule of beacons.csv, and the 6 m draw with its region filter.
// The window (WorldMapBeacons.cpp) gathers the clock, the dial and the view
// shown into them and acts on the results.
#include "maps/MapState.h"
#include "maps/world/MapProjection.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace mapbeacons {

// "m:ss" of the clock caption "HH:MM:SS": the minute of the hour modulo 3
// and the second rounded down to ten ("0:00" to "2:50"). A part that holds
// no number counts as 0.
QString slotKey(const QString& utcCaption);

// The five beacon bands of the schedule, in the order of its columns.
enum class HfColumn { Key20, Key17, Key15, Key12, Key10 };

// What the dial's band means for the tick: the band name it sets, the
// beacon frequency it keeps the rig on (empty on 6 m, where each beacon has
// its own) and the schedule column (none on 6 m).
struct BeaconBand
{
    QString band;
    QString beaconKhz;
    std::optional<HfColumn> column;
};
// The first of the six ranges that holds the dial (both ends included):
// 14000-14300 "20", 21000-21450 "15", 28000-29700 "10", 18068-18168 "17",
// 24890-24990 "12", 50000-54000 "6"; nothing outside them.
std::optional<BeaconBand> bandOf(double khz);

// One beacon of the HF schedule: its call, its place (degrees, north and
// west positive, as written) and its slot key on each band.
struct ScheduleRow
{
    QString Name;
    QString Latitude;
    QString Longitude;
    std::array<QString, 5> Keys; // by HfColumn
};
constexpr int MaxScheduleRows = 50;
inline const QString ScheduleFileName = QStringLiteral("beacons.csv");

// The data lines of beacons.csv, at most 50 (a 51st ends the reading): a
// line holding "Call" anywhere is a heading and is passed over; fields are
// separated by commas without quoting and used as written, field 2 the call,
// 4 and 5 latitude and longitude, 6 to 10 the slot keys on 14100, 18110,
// 21150, 24930 and 28200 kHz. Missing fields read as empty. events() runs
// after every data line.
std::vector<ScheduleRow> parseSchedule(const QString& text, const std::function<void()>& events = {});

// The first of rows 1 to 50 whose key on the column equals the slot key.
using Schedule = std::array<ScheduleRow, MaxScheduleRows + 1>;
std::optional<int> findBeacon(const Schedule& schedule, HfColumn column, const QString& key);

// The part of the world the 6 m draw keeps to, by the view shown.
enum class Region {
    Anywhere, // the whole world, or Europe shown through its grid picture
    Caribbean,
    NorthAmerica, // the North America map window is open
    PacificIslands,
    SouthAmerica,
    Europe,
    Africa,
    Pacific,
    Asia,
    MiddleEast,
    Antarctica,
};
// The region of a view; the North America map, while open, comes first
// after the Caribbean. europeGrid: Europe is shown through its grid picture.
Region regionOf(mapgeo::MapView view, bool northAmericaOpen, bool europeGrid);
// True when the locator's field (its first two characters, compared as
// written) lies in the region.
bool inRegion(Region region, const QString& grid);

// A 6 m entry the draw may show: a call, a locator whose first four
// characters make a square, and its field in the region.
bool drawable(const SixMetreBeacon& beacon, Region region);

// The 6 m draw: random() gives numbers at least 0 and below 1. Entries 1 to
// count are drawn at random, each at most once, until one is drawable;
// nothing when none is (or the list is empty).
std::optional<int> drawSixMetre(const std::array<SixMetreBeacon, 401>& list, int count, Region region,
                                const std::function<double()>& random);

// Whole degrees as the read-out shows them: the largest whole number not
// above the value (40.02 gives "40", -33.5 gives "-34").
QString wholeDegrees(double value);

} // namespace mapbeacons
