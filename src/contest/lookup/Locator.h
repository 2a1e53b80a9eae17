#pragma once
// Maidenhead locator arithmetic of the contest rules.
#include <QString>
#include <QVariant>

#include <optional>

namespace locator {

// The four-character grid square of a point in North America (20 to 60
// degrees north, 60 to 140 degrees west; longitude east-positive), by the
// standard grid: a point on a square's western edge belongs to that square.
// "00" outside that area. No value when either coordinate is missing or not
// a number.
std::optional<QString> northAmericanSquare(const QVariant& latitude, const QVariant& longitude);

}  // namespace locator

namespace locator {

// Angle helpers with the program's fixed pi (3.14159265358979).
double deg2rad(double deg);
double rad2deg(double rad);
// Arc cosine in radians; a value rounded past 1 gives 0 (two equal
// positions) and one rounded past -1 gives pi (two antipodal positions).
double arcCos(double x);

// The great circle from one point to another, latitudes north positive and
// longitudes west positive, in degrees: the distance in statute miles
// (degrees of arc x 60 nautical miles x 1.1515) and the heading clockwise
// from north, 0 to 360 (due north is 360, as the longitudes are equal).
// There is no heading where none is defined: the same point, or a start on
// a pole. Longitudes are compared the short way round, so a point just
// across the date line lies on its own side.
struct GreatCircle
{
    double miles = 0;
    std::optional<double> heading;
};
GreatCircle greatCircle(double fromLatitude, double fromLongitudeWest, double toLatitude, double toLongitudeWest);

// Great-circle distance in kilometres from the own station (latitude north
// positive, longitude west positive, as the settings hold them) to a worked
// station (longitude east positive). No value while the own latitude or
// longitude is 0, that is not set.
std::optional<double> distanceKm(double ownLatitude, double ownLongitudeWest, double latitude, double longitude);

// A distance as QSO points: whole kilometres, as text.
QString pointsText(double km);

// Points of a distance in the SRR contest; between 1000 and 2000 km the
// rounded distance itself.
double srrPoints(double km);

// Points of the contact being entered from its distance.
struct ContactDistance
{
    QString contestName;     // exact case
    QString band;            // QsoCols entry 1
    QString workedLocator;   // QsoCols entry 7
    QString ownLocator;
    int locatorLength = 4;
    QString divideByFiveHundredKey;  // contest-name key of the contest that scores distance / 500
};
QString contactPoints(double km, const ContactDistance& c);

}  // namespace locator
