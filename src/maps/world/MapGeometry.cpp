#include "maps/world/MapGeometry.h"

#include "contest/rules/LocatorContest.h"
#include "platform/Convert.h"

#include <cmath>

namespace mapgeo {

namespace {

constexpr double kMapPi = 3.14159265358979;

} // namespace

QString latitudeText(double latitude)
{
    const double tenths = std::nearbyint(latitude * 10) / 10;
    return QString::number(std::abs(tenths), 'f', 1) + (tenths < 0 ? QStringLiteral(" S") : QStringLiteral(" N"));
}

QString longitudeText(double longitudeEast)
{
    double tenths = std::nearbyint(std::remainder(longitudeEast, 360.0) * 10) / 10;
    if (tenths == -180)
        tenths = 180;
    return QString::number(std::abs(tenths), 'f', 1) + (tenths < 0 ? QStringLiteral(" W") : QStringLiteral(" E"));
}

QString sunCaption(const QString& sunTimes)
{
    QString rise, set;
    if (const qsizetype comma = sunTimes.indexOf(u','); comma >= 0) {
        rise = sunTimes.left(comma);
        set = sunTimes.mid(comma + 1, 10);
    }
    if (rise.size() == 4)
        rise.prepend(u'0');
    if (set.size() == 4)
        set.prepend(u'0');
    if (rise.contains(u'-')) {
        const qsizetype colon = rise.indexOf(u':');
        if (colon >= 0)
            rise = QString::number(24 + static_cast<int>(conv::Val(rise.left(colon)))) + rise.mid(colon);
    }
    return rise + u',' + set;
}

double rev(double x)
{
    double r = x - 360 * std::floor(x / 360);
    if (r <= 0)
        r += 360;
    return r;
}

double sind(double x) { return std::sin(x * kMapPi / 180); }
double cosd(double x) { return std::cos(x * kMapPi / 180); }
double tand(double x) { return std::tan(x * kMapPi / 180); }
double atand(double x) { return 180 / kMapPi * std::atan(x); }

double atan2(double y, double x)
{
    if (x != 0)
        return std::atan(y / x) + (x < 0 ? kMapPi : 0);
    return y < 0 ? 9.42477796076937 / 2 : kMapPi / 2;
}

double atan2d(double y, double x) { return atan2(y, x) * 180 / kMapPi; }
double sqrtOrZero(double x) { return x > 0 ? std::sqrt(x) : 0; }
double acosx(double x) { return std::atan(-x / sqrtOrZero(1 - x * x)) + 2 * std::atan(1.0); }
double acosxd(double x) { return acosx(x) * 180 / kMapPi; }

std::optional<QString> sunTimes(double year, double month, double day, double longitudeEast, double latitude,
                                double tzz, double isdst)
{
    const double y = year, m = month;
    const double d = 367 * y - std::floor(7 * (y + (m + 9) / 12) / 4) + std::floor(275 * m / 9) + day - 730530;
    const double w = 282.9404 + 4.70935E-5 * d;
    const double e = 0.016709 - 1.151E-9 * d;
    const double M = rev(356.047 + 0.9856002585 * d);
    const double oblecl = 23.4393 - 3.563E-7 * d;
    double L = w + M;
    if (L < 0 || L > 360)
        L = rev(L);
    const double E = M + (180 / kMapPi) * e * sind(M) * (1 + e * cosd(M));
    double x = cosd(E) - e;
    double yy = sind(E) * sqrtOrZero(1 - e * e);
    const double r = sqrtOrZero(x * x + yy * yy);
    const double v = atan2d(yy, x);
    double lambda = v + w;
    if (lambda < 0 || lambda > 360)
        lambda = rev(lambda);
    x = r * cosd(lambda);
    yy = r * sind(lambda);
    const double xe = x, ye = yy * cosd(oblecl), ze = yy * sind(oblecl);
    const double ra = atan2d(ye, xe);
    const double decl = atan2d(ze, sqrtOrZero(xe * xe + ye * ye));
    double gmst0 = L + 180;
    if (gmst0 < 0 || gmst0 > 360)
        gmst0 = rev(gmst0);
    double utSouth = (ra - gmst0 - longitudeEast) / 15;
    if (utSouth < 0)
        utSouth += 24;
    const double divisor = cosd(latitude) * cosd(decl);
    if (divisor == 0 || !std::isfinite(divisor))
        return std::nullopt;
    const double cosLha = (sind(-0.833) - sind(latitude) * sind(decl)) / divisor;
    if (!(cosLha > -1 && cosLha < 1))
        return QStringLiteral("No sunrise,No sunset");
    const double lha = acosxd(cosLha) / 15;
    const double rise = utSouth - lha;
    const double set = utSouth + lha;
    const int riseMin = static_cast<int>(std::floor(60 * (rise - std::floor(rise))));
    const int setMin = static_cast<int>(std::floor(60 * (set - std::floor(set))));
    const double zone = std::nearbyint(tzz);
    int riseHour = static_cast<int>(std::floor(rise) + isdst + zone);
    int setHour = static_cast<int>(std::floor(set) + isdst + zone);
    if (setHour > 23)
        setHour -= 24;
    if (riseHour > 23)
        riseHour -= 24;
    const auto minutes = [](int n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); };
    return QString::number(riseHour) + u':' + minutes(riseMin) + u',' + QString::number(setHour) + u':'
           + minutes(setMin);
}

std::optional<GridPosition> gridPosition(const QString& locator)
{
    const std::optional<locatorcontest::Position> p =
        locatorcontest::positionOf((locator.toUpper() + QStringLiteral("AA55AA")).left(10));
    if (!p)
        return std::nullopt;
    return GridPosition{p->lat, p->lon};
}

} // namespace mapgeo
