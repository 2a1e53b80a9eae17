// Points from the CQ-zone points table.
#include "contest/rules/CqZonePoints.h"

#include "contest/lookup/CallEntity.h"
#include "platform/Convert.h"

#include <QStringList>

#include <cmath>

namespace cqzone {

namespace {

// A zone number between 0 and 41 (exclusive) as an index of the table.
std::optional<int> zoneIndex(const QString& text)
{
    const double z = conv::Val(text);
    if (!(z > 0) || z >= 41)
        return std::nullopt;
    return static_cast<int>(std::nearbyint(z));
}

QString plain(double v) { return conv::Str(v).trimmed(); }

// Multiplies a points text by a factor; a text that is not a number stays.
void multiply(QString& points, double factor)
{
    if (conv::IsNumeric(points))
        points = plain(conv::Val(points) * factor);
}

}  // namespace

QString areaCodeOf(const QString& call, const CountrySwitches& sw)
{
    return callentity::homeCallArea(call.trimmed().toUpper(), {sw.ja, sw.ve, sw.vk, sw.zl});
}

std::optional<double> factorOf(const BandFactors& f, const QString& band)
{
    const QString b = band.trimmed();
    if (b == QLatin1String("160"))
        return f.f160;
    if (b == QLatin1String("80"))
        return f.f80;
    if (b == QLatin1String("40"))
        return f.f40;
    if (b == QLatin1String("20"))
        return f.f20;
    if (b == QLatin1String("15"))
        return f.f15;
    if (b == QLatin1String("10"))
        return f.f10;
    return std::nullopt;
}

double australianBonus(const QString& band)
{
    const QString b = band.trimmed();
    if (b == QLatin1String("10"))
        return 300;
    if (b == QLatin1String("15"))
        return 200;
    if (b == QLatin1String("20"))
        return 100;
    if (b == QLatin1String("40"))
        return 400;
    if (b == QLatin1String("80"))
        return 500;
    return 0;
}

void useTable(State& s, const std::function<void(State&)>& score)
{
    if (s.ownAreaCode.isEmpty() || s.ownAreaCode.left(1) != s.ownCall.left(1)) {
        const QString code = areaCodeOf(s.ownCall, s.countries);
        if (!code.isEmpty())
            s.ownAreaCode = code;
    }

    if (s.contestName.toUpper().contains(QLatin1String("DRCG WW"))) {
        if (const auto z = zoneIndex(s.qsoZone)) {
            s.qsoPoints = s.table[static_cast<size_t>(*z)];
            const QString band = s.qsoBand.trimmed();
            if (band == QLatin1String("40"))
                multiply(s.qsoPoints, 2);
            else if (band == QLatin1String("80"))
                multiply(s.qsoPoints, 3);
        }
    }

    if (s.row) {
        if (const auto z = zoneIndex(s.row->zone)) {
            s.row->points = s.table[static_cast<size_t>(*z)];
            if (s.row->putCell.trimmed() != s.ownAreaCode && s.qsoMult)
                if (const auto f = factorOf(s.factors, s.row->band))
                    multiply(s.row->points, *f);
            if (score)
                score(s);
        }
    }

    if (s.row && s.contestName.contains(QLatin1String("ANARTS WW RTTY")) && s.row->entity.trimmed() == QLatin1String("VK")) {
        const double add = australianBonus(s.qsoBand);
        if (add != 0)
            s.bonus = plain(conv::Val(s.bonus) + add);
    }
}

}  // namespace cqzone
