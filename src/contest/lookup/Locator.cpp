#include "contest/lookup/Locator.h"

#include <cmath>

namespace locator {
namespace {

std::optional<double> numberOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

}  // namespace

std::optional<QString> northAmericanSquare(const QVariant& latitude, const QVariant& longitude)
{
    const std::optional<double> lat = numberOf(latitude);
    const std::optional<double> lon = numberOf(longitude);
    if (!lat || !lon)
        return std::nullopt;
    const double west = -*lon;
    if (*lat < 20 || *lat >= 60 || west < 60 || west > 140)
        return QStringLiteral("00");
    // Fields are 20 degrees of longitude by 10 of latitude from 180 W and
    // 90 S; squares 2 by 1 degrees inside them.
    const double x = (*lon + 180.0) / 2.0;
    const double y = *lat + 90.0;
    const int fx = static_cast<int>(std::floor(x / 10.0));
    const int fy = static_cast<int>(std::floor(y / 10.0));
    const int sx = static_cast<int>(std::floor(x)) % 10;
    const int sy = static_cast<int>(std::floor(y)) % 10;
    QString s;
    s += QChar(u'A' + fx);
    s += QChar(u'A' + fy);
    s += QChar(u'0' + sx);
    s += QChar(u'0' + sy);
    return s;
}

}  // namespace locator

namespace locator {
namespace {
constexpr double Pi = 3.14159265358979;
constexpr double KmPerDegree = 60 * 1.1515 * 1.609344;

QString withoutBlanks(const QString& s)
{
    QString t = s;
    t.remove(QLatin1Char(' '));
    return t;
}

double bandFactor(const QString& upperName, const QString& band)
{
    if (!upperName.contains(QLatin1String("MAKROTHEN")))
        return 1;
    const QString b = withoutBlanks(band);
    if (b == QLatin1String("80"))
        return 2;
    if (b == QLatin1String("40"))
        return 1.5;
    return 1;
}
}  // namespace

double deg2rad(double deg) { return deg * Pi / 180; }
double rad2deg(double rad) { return rad * 180 / Pi; }

double arcCos(double x)
{
    // Just past -1 or 1 is the rounding of two antipodal or two equal
    // points: the angle is then a half turn or nothing.
    if (x <= -1)
        return Pi;
    if (x >= 1)
        return 0;
    return Pi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

GreatCircle greatCircle(double fromLatitude, double fromLongitudeWest, double toLatitude, double toLongitudeWest)
{
    const double p1 = deg2rad(fromLatitude);
    const double p2 = deg2rad(toLatitude);
    double delta = std::fmod(fromLongitudeWest - toLongitudeWest, 360.0);
    if (delta > 180)
        delta -= 360;
    else if (delta <= -180)
        delta += 360;
    const double k = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(deg2rad(delta));
    const double d = rad2deg(arcCos(k));
    GreatCircle g;
    g.miles = d * 60 * 1.1515;
    const double below = std::sin(deg2rad(d)) * std::cos(p1);
    if (std::abs(below) < 1e-12)
        return g;
    const double theta = rad2deg(arcCos((std::sin(p2) - std::cos(deg2rad(d)) * std::sin(p1)) / below));
    // A point east of the start (a smaller west longitude) lies on the
    // heading itself, one to the west on its mirror image.
    g.heading = delta > 0 ? theta : 360 - theta;
    return g;
}

std::optional<double> distanceKm(double ownLatitude, double ownLongitudeWest, double latitude, double longitude)
{
    if (ownLatitude == 0 || ownLongitudeWest == 0)
        return std::nullopt;
    const double p1 = deg2rad(ownLatitude);
    const double p2 = deg2rad(latitude);
    const double dl = deg2rad(ownLongitudeWest + longitude);
    const double q = std::sin(p2) * std::sin(p1) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return rad2deg(arcCos(q)) * KmPerDegree;
}

QString pointsText(double km) { return QString::number(static_cast<qlonglong>(std::llround(km))); }

double srrPoints(double km)
{
    double points = std::llround(km);
    if (km <= 1000)
        points = 31;
    for (const auto& [edge, value] : {std::pair{2000, 38}, {3000, 42}, {4000, 47}, {5000, 52}, {6000, 57}, {7000, 62}})
        if (km > edge)
            points = value;
    return points;
}

QString contactPoints(double km, const ContactDistance& c)
{
    if ((!c.divideByFiveHundredKey.isEmpty() && c.contestName.contains(c.divideByFiveHundredKey))
        || c.contestName.contains(QLatin1String("UKEICC")))
        return pointsText(km / 500);
    const QString upper = c.contestName.toUpper();
    km *= bandFactor(upper, c.band);
    if (withoutBlanks(c.workedLocator) == c.ownLocator.left(c.locatorLength))
        return QStringLiteral("100");
    if (upper.contains(QLatin1String("SRR")))
        return QString::number(srrPoints(km));
    return pointsText(km);
}

}  // namespace locator
