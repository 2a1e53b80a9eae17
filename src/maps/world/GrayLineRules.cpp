#include "maps/world/GrayLineRules.h"

#include "maps/world/MapGeometry.h"
#include "platform/Convert.h"

#include <QStringList>
#include <cmath>

namespace grayline {

namespace {

constexpr double Reference = 5250;
constexpr double Step = 7.114583;
constexpr double WrapLow = 435;
constexpr double WrapHigh = 10680;

// A sun time part "h:mm" as minutes of the day.
int minuteOf(const QString& part)
{
    const qsizetype colon = part.indexOf(u':');
    const double h = conv::Val(colon < 0 ? part : part.left(colon));
    const double m = colon < 0 ? 0 : conv::Val(part.mid(colon + 1));
    return static_cast<int>(h) * 60 + static_cast<int>(m);
}

struct RowOffsets
{
    int r1, r2, r3;
};

// One column's 22 bars: the sunrise side leans left of its column and
// moves against the tilt, the sunset side with it.
void column(std::array<Bar, 45>& bars, int first, double x, bool sunrise, bool isSummer, const MonthBend& bend)
{
    const RowOffsets e = (sunrise == isSummer) ? RowOffsets{-200, -100, -50} : RowOffsets{200, 100, 50};
    double acc = 0;
    double top = 900;
    double L = 1450, R = 10255, L2 = 160, R2 = 11515;
    for (int j = 1; j <= 22; ++j) {
        const int E = j == 1 ? e.r1 : j == 2 ? e.r2 : j == 3 ? e.r3 : 0;
        if (j >= 19) {
            const int lean = isSummer ? -40 : 40;
            acc += lean;
            if (j == 22)
                acc += lean;
        }
        acc = std::nearbyint(acc + bend.tilt);
        x = sunrise ? x - acc : x + acc;
        top += 200;
        Bar& b = bars[static_cast<size_t>(first + j - 1)];
        b.left = bend.offset + x + E - (sunrise ? 500 : 0);
        b.top = top;
        const double narrow = 1550.0 / (2 * j + 6);
        L = std::nearbyint(L - narrow);
        R = std::nearbyint(R + narrow);
        if (j >= 12) {
            L2 += 8 * j;
            R2 -= 8 * j;
        }
        b.visible = j <= 11 ? (L <= x && x <= R) : (L2 <= x && x <= R2);
    }
}

} // namespace

std::array<double, 51> barWidths()
{
    std::array<double, 51> w{};
    for (int i = 0; i <= 50; ++i) {
        if (i <= 12)
            w[static_cast<size_t>(i)] = 600 - 20 * i;
        else if (i <= 22)
            w[static_cast<size_t>(i)] = 20 * i + 100;
        else if (i <= 32)
            w[static_cast<size_t>(i)] = 600 - 20 * (i - 22);
        else
            w[static_cast<size_t>(i)] = 20 * (i - 22) + 100;
    }
    return w;
}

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

MonthBend monthBend(int month, int day)
{
    const double D = day;
    MonthBend b{0, 0};
    switch (month) {
    case 1: b = {0, 9 - (3.0 / 31) * D}; break;
    case 2: b = {0, 6 - (5.0 / 28) * D}; break;
    case 3: b = day <= 20 ? MonthBend{0, 1 - (1.0 / 20) * D} : MonthBend{-100, (D - 20) / 10}; break;
    case 4: b = {-100, (2.0 / 31) * D + 1}; break;
    case 5: b = {-100, 3}; break;
    case 6:
    case 7: b = {-100, 6}; break;
    case 8: b = {-100, 6 - (3.0 / 31) * D}; break;
    case 9: b = day <= 22 ? MonthBend{-100, 3 - (3.0 / 22) * D} : MonthBend{0, (D - 22) / 7}; break;
    case 10: b = {0, (5.0 / 31) * D + 1}; break;
    case 11: b = {0, (3.0 / 30) * D + 6}; break;
    default: b = {0, 9}; break;
    }
    if (month >= 3 && month <= 9)
        b.tilt = -b.tilt;
    return b;
}

bool summer(const QString& dateText)
{
    const QString yy = dateText.right(2);
    return QStringLiteral("03/20/") + yy <= dateText && dateText <= QStringLiteral("09/22/") + yy;
}

double columnStart(int sunMinute, int chosenMinute)
{
    double x = Reference;
    int now = chosenMinute;
    if (now >= sunMinute) {
        do {
            x -= Step;
            if (x < WrapLow)
                x = WrapHigh - (WrapLow - x);
            --now;
        } while (now > sunMinute);
    } else {
        do {
            x += Step;
            if (x > WrapHigh)
                x = x - WrapHigh + WrapLow;
            ++now;
        } while (now < sunMinute);
    }
    return x;
}

std::optional<Drawing> draw(const QString& dateText, const QString& timeText)
{
    const std::optional<QDate> date = parseDate(dateText);
    if (!date)
        return std::nullopt;
    const MonthBend bend = monthBend(date->month(), date->day());
    const std::optional<QString> sun = mapgeo::sunTimes(date->year(), date->month(), date->day(), 0, 40, 0, 1);
    if (!sun)
        return std::nullopt;
    const qsizetype comma = sun->indexOf(u',');
    if (comma < 0 || !sun->at(0).isDigit())
        return std::nullopt;
    Drawing d;
    d.sunTimes = *sun;
    const int rise = minuteOf(sun->left(comma));
    const int set = minuteOf(sun->mid(comma + 1, 6));
    const int chosen = minuteOf(timeText.section(u':', 0, 1));
    const bool isSummer = summer(dateText);
    column(d.bars, 1, columnStart(rise, chosen), true, isSummer, bend);
    column(d.bars, 23, columnStart(set, chosen), false, isSummer, bend);
    return d;
}

} // namespace grayline
