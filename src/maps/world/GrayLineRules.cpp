#include "maps/world/GrayLineRules.h"

#include "maps/world/MapProjection.h"
#include "platform/Convert.h"

#include <QStringList>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace grayline {

namespace {

constexpr double Pi = 3.14159265358979323846;
double rad(double degrees) { return degrees * Pi / 180; }
double deg(double radians) { return radians * 180 / Pi; }
double wrap180(double degrees)
{
    const double r = std::remainder(degrees, 360.0);
    return r == -180 ? 180 : r;
}

// The altitude of the sun's middle at sunrise and sunset: the refraction at
// the horizon and the sun's half width.
constexpr double RiseAltitude = -0.833;

} // namespace

std::optional<QDate> parseDate(const QString& dateText)
{
    const QStringList parts = dateText.trimmed().split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A two-digit year is of this century or the last, as dates are read.
    int year = v[2];
    if (parts[2].trimmed().size() <= 2)
        year += year < 30 ? 2000 : 1900;
    const QDate d(year, v[0], v[1]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

SunPosition sunAt(const QDateTime& utc)
{
    // The low-precision solar coordinates of the astronomical almanac, as
    // NOAA's solar calculator takes them: good to a hundredth of a degree.
    const double jd = static_cast<double>(utc.toMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
    const double T = (jd - 2451545.0) / 36525.0;
    const double L0 = std::fmod(280.46646 + T * (36000.76983 + T * 0.0003032), 360.0);
    const double M = 357.52911 + T * (35999.05029 - 0.0001537 * T);
    const double e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
    const double C = std::sin(rad(M)) * (1.914602 - T * (0.004817 + 0.000014 * T))
                     + std::sin(rad(2 * M)) * (0.019993 - 0.000101 * T) + std::sin(rad(3 * M)) * 0.000289;
    const double omega = 125.04 - 1934.136 * T;
    const double apparent = L0 + C - 0.00569 - 0.00478 * std::sin(rad(omega));
    const double meanObliquity = 23 + (26 + (21.448 - T * (46.815 + T * (0.00059 - T * 0.001813))) / 60) / 60;
    const double obliquity = meanObliquity + 0.00256 * std::cos(rad(omega));
    SunPosition sun;
    sun.declination = deg(std::asin(std::sin(rad(obliquity)) * std::sin(rad(apparent))));
    // The equation of time (minutes): how far the sun runs ahead of the
    // clock at Greenwich.
    const double y = std::pow(std::tan(rad(obliquity / 2)), 2);
    const double eot = 4 * deg(y * std::sin(2 * rad(L0)) - 2 * e * std::sin(rad(M))
                               + 4 * e * y * std::sin(rad(M)) * std::cos(2 * rad(L0))
                               - 0.5 * y * y * std::sin(4 * rad(L0)) - 1.25 * e * e * std::sin(2 * rad(M)));
    const QTime t = utc.toUTC().time();
    const double hours = t.hour() + t.minute() / 60.0 + (t.second() + t.msec() / 1000.0) / 3600.0;
    sun.longitudeEast = wrap180(-15 * (hours + eot / 60 - 12));
    return sun;
}

std::optional<Crossing> terminator(const SunPosition& sun, double latitude)
{
    const double divisor = std::cos(rad(latitude)) * std::cos(rad(sun.declination));
    if (std::abs(divisor) < 1e-12)
        return std::nullopt;
    const double cosH = (std::sin(rad(RiseAltitude)) - std::sin(rad(latitude)) * std::sin(rad(sun.declination))) / divisor;
    if (cosH <= -1 || cosH >= 1)
        return std::nullopt;
    // The hour angle of sunrise and sunset: the sun rises where it still
    // stands that far east of the meridian.
    const double H = deg(std::acos(cosH));
    return Crossing{wrap180(sun.longitudeEast - H), wrap180(sun.longitudeEast + H)};
}

Drawing draw(const QDateTime& utc)
{
    using mapgeo::MapView;
    Drawing d;
    d.sun = sunAt(utc);
    const mapgeo::PictureFrame world = mapgeo::pictureFrame(MapView::WholeWorld);
    d.rowTop = world.top;
    const auto rows = static_cast<size_t>(world.height);
    d.sunrise.resize(rows);
    d.sunset.resize(rows);
    for (size_t row = 0; row < rows; ++row) {
        // The latitude the picture shows at the row's middle.
        const std::optional<mapgeo::Geo> g = mapgeo::pointAt(MapView::WholeWorld, {world.left, d.rowMiddle(row)});
        if (!g)
            continue;
        const std::optional<Crossing> c = terminator(d.sun, g->lat);
        if (!c)
            continue;
        d.sunrise[row] = mapgeo::place(MapView::WholeWorld, {g->lat, -c->sunriseEast}).x + mapgeo::DotHalf;
        d.sunset[row] = mapgeo::place(MapView::WholeWorld, {g->lat, -c->sunsetEast}).x + mapgeo::DotHalf;
    }
    return d;
}

std::optional<Drawing> draw(const QString& dateText, const QString& timeText)
{
    const std::optional<QDate> date = parseDate(dateText);
    if (!date)
        return std::nullopt;
    const QStringList hm = timeText.trimmed().split(u':');
    const int hour = static_cast<int>(conv::Val(hm.value(0)));
    const int minute = static_cast<int>(conv::Val(hm.value(1)));
    const QTime time(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59));
    return draw(QDateTime(*date, time, QTimeZone::utc()));
}

} // namespace grayline
