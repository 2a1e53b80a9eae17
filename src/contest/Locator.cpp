#include "contest/Locator.h"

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
