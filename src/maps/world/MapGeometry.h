#pragma once
// The world map's own arithmetic: the position read-out of a point of the
// whole-world picture, sunrise and sunset with its degree routines, and the
// locator conversion. Plain functions; the window writes their results into
// its read-out strip.
#include <QString>

#include <optional>

namespace mapgeo {

// ---- Position read-out ----

// A latitude as the read-out shows it: tenths of a degree and N or S.
QString latitudeText(double latitude);
// A longitude (east positive) in -180 to 180, tenths of a degree and E or W.
QString longitudeText(double longitudeEast);

// The read-out's sun-times caption from a SunTimes result: each part of
// exactly four characters gets a "0" in front, and a negative sunrise hour
// h becomes 24 + h.
QString sunCaption(const QString& sunTimes);

// ---- Sunrise and sunset ----

double rev(double x);
double sind(double x);
double cosd(double x);
double tand(double x);
double atand(double x);
// atan(y / x), plus pi where x < 0; pi / 2, or 3 pi / 2 for a negative y,
// where x = 0: the range is -pi / 2 to 3 pi / 2.
double atan2(double y, double x);
double atan2d(double y, double x);
double sqrtOrZero(double x);
double acosx(double x);
double acosxd(double x);

// Sunrise and sunset on the date at the place (longitude east positive),
// in hours shifted by tzz (taken to the nearest whole hour) and isdst:
// "h:mm,h:mm", "No sunrise,No sunset" while the sun stays up or down, or
// nothing when it cannot be computed.
std::optional<QString> sunTimes(double year, double month, double day, double longitudeEast, double latitude,
                                double tzz, double isdst);

// ---- Locators ----

// The position (degrees, north and east positive) the map gives a locator:
// upper-cased, "AA55AA" appended, and its first ten characters read as an
// extended locator, so a four-character square lands on its subsquare "AA"
// and extended square "55". Nothing for a locator too short for that.
struct GridPosition
{
    double lat;
    double lonEast;
};
std::optional<GridPosition> gridPosition(const QString& locator);

} // namespace mapgeo
