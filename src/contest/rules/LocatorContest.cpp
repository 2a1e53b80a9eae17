#include "contest/rules/LocatorContest.h"

#include "contest/rules/BandRules.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/lookup/Locator.h"
#include "platform/Convert.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace locatorcontest {
namespace {

enum Match : char { None = 0, Exact = 'e', Upper = 'u' };

// One key and how each rule column matches it: A locator contest,
// B distance for any locator, C locator from column 10, D from column 11,
// E square bonus. Some families match other texts in some columns.
struct KeyRow
{
    const char* key;
    Match a, b, c, d, e;
    const char* bKey = nullptr;  // the text column B matches when it differs
    const char* eKey = nullptr;  // the text column E matches when it differs
    const QString* setting = nullptr;  // a contest key of the settings, in place of `key`
};

const KeyRow* keyRows(int& count)
{
    static const KeyRow rows[] = {
        {"Makrothen", Exact, Exact, None, None, None},
        {"Wake", Exact, Exact, None, None, None},
        {"", Exact, Exact, None, None, None, nullptr, nullptr, &contestkeys::DistanceMemorialKey},
        {"", Exact, Exact, None, Upper, None, nullptr, nullptr, &contestkeys::MinimumPointsMemorialKey},
        {"DSW", Exact, Exact, None, Exact, None},
        {"50MHz", Exact, Exact, Exact, None, Exact},
        {"50 MHZ IARU", Upper, Upper, None, Upper, None},
        {"UKEICC", Exact, Exact, None, None, None},
        {"(NAC)", Exact, Exact, Exact, None, Upper, "NAC"},
        {"LZ DX VHF", Upper, Upper, Upper, None, None},
        {"ARRL JANUARY VHF", Upper, Upper, None, None, None},
        {"NEW YR V", Upper, Upper, None, Upper, None},
        {"RSGB 50", Exact, Exact, Exact, None, None},
        {"EDR NORDIC", Exact, Exact, None, Exact, Exact},
        {"DIGIFEST CONTEST", Upper, Upper, Upper, None, None},
        {"UKSMG SUMMER", Upper, Upper, Upper, None, None},
        {"SSA Port", Exact, Exact, None, Exact, None},
        {"NAC Open", Exact, None, Exact, None, Exact, nullptr, "NAC OPen"},
        {"", Exact, Exact, Exact, None, Exact, nullptr, nullptr, &contestkeys::MemorialContestKey},
        {"SRR", Upper, Exact, Exact, None, None},
        {"Moon", Upper, Exact, None, Exact, None},
    };
    count = int(std::size(rows));
    return rows;
}

bool matches(const QString& name, const QString& k, Match m)
{
    switch (m) {
    case Exact:
        return name.contains(k);
    case Upper:
        return name.toUpper().contains(k.toUpper());
    case None:
        break;
    }
    return false;
}

QString withoutBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

double val(const QString& s) { return conv::Val(s); }

void addTo(Host& host, Host::Box b, double n)
{
    host.setBox(b, bandrules::numberText(val(host.box(b)) + n));
}

bool contains(const QString& registry, const QString& token) { return registry.contains(token); }

// The reference point of a worked locator: upper-cased, then the fixed
// subsquare and extended square of the square's south-west corner.
Position positionOrFail(const QString& text)
{
    const std::optional<Position> p = positionOf(text);
    if (!p)
        throw std::runtime_error("Invalid procedure call or argument");
    return *p;
}

// Call-district positions of the Wake contest, in the order they are tried.
struct District
{
    char digit;
    double lat, lon;
};
constexpr District kDistricts[] = {{'2', 43, -75}, {'3', 40, -77}, {'1', 45, -69}, {'4', 28, -82},
                                   {'5', 31, -98}, {'6', 36, -119}, {'7', 47, -120}, {'8', 41, -83},
                                   {'9', 45, -90}, {'0', 39, -105}};

const QString kMemorialBonusSquares = QStringLiteral(
    ",SP01,SP02,SP03,SP04,SP05,SP06 ,SP07,SP08,SP09,SP10,SP12,SP13,SP14,SP16,SP17,SP18,SP19,SP20,LO16,LO20,"
    "LO21,LO22,LO23,LO24,LO25,LO26,LO27,LO28,LO29,LO30,LO31,LO32,LO33,LO34,LO35,LO36,");
const QString kNacBonusSquares =
    QStringLiteral("JO44,JO45,JO46,JO47,JO48,JO49,JO50,JO51,JO52,JO53,JO54,JO55,JO56,JO57,JO58,JOF9");

void otherContest(Host& host, State& s, const QString& bandModeKey, double points)
{
    host.setCell(8, bandrules::numberText(points));
    QString key = host.cell(s.gridColumn);
    if (s.contest.contains(QLatin1String("TOEC WW GRID")))
        key = key.left(2);
    const QString token = QLatin1Char('@') + bandModeKey + key + QLatin1Char('^');
    if (!contains(s.workedMults, token)) {
        s.workedMults += token;
        if (!s.noMult)
            addTo(host, Host::Box::TotalMult, 1);
    }
    using B = Host::Box;
    const double score = (val(host.box(B::TotalPoints)) + val(host.box(B::PPower)))
                         * (host.lastTotalMult() + val(host.box(B::PMult))) * val(host.box(B::PWM))
                         + val(host.box(B::Bonus));
    host.setBox(B::TotalScore, bandrules::numberText(score));
}

void scoreLocatorContest(Host& host, State& s, const Family& f)
{
    const QString upper = s.contest.toUpper();
    const bool fourFour = s.ownLocator.left(s.locatorLength).size() == 4 && host.cell(7).trimmed().size() == 4;
    if (fourFour || f.distanceAlways) {
        Position pos;
        if (!s.contest.contains(QLatin1String("Wake"))) {
            QString loc = host.cell(7);
            if (f.locatorFromColumn10)
                loc = host.cell(10);
            if (f.locatorFromColumn11)
                loc = host.cell(11);
            if (loc.isEmpty())
                return;  // nothing to score; no bonus either
            pos = positionOrFail(loc.toUpper() + QStringLiteral("AA55AA"));
        } else {
            const QString call = host.cell(4);
            const QString box = host.locatorBox();
            if (box.size() == 4) {
                pos = positionOrFail(box.toUpper() + QStringLiteral("AA55Aa"));
            } else {
                for (const District& d : kDistricts)
                    if (call.contains(QLatin1Char(d.digit))) {
                        pos = {d.lat, d.lon};
                        break;
                    }
            }
            s.gridColumn = s.infoColumn;
            const bool usa = host.isUsa(call);
            const bool canada = host.isCanada(call);
            if (!usa && !canada) {
                if (const std::optional<Position> p = host.prefixPosition(call)) {
                    pos = *p;
                } else {
                    pos.lon = 10 + 13 * host.random();
                    pos.lat = 10 + 20 * host.random();
                }
            }
            if (canada && pos.lon == 0) {
                pos.lon = std::clamp(-(50 + 100 * host.random()), -120.0, -72.0);
                pos.lat = 53;
            }
        }
        calcBearing1(host, s, pos.lat, pos.lon);
    }
    if (f.squareBonus) {
        if (val(host.cell(8)) == 0)
            return;
        const QString key = host.cell(10).left(4);
        if (contains(s.workedMults, QLatin1Char('@') + key))
            return;
        s.workedMults += QLatin1Char('@') + key + QLatin1Char('^');
        if (s.contest.contains(contestkeys::MemorialContestKey)) {
            if (s.bonusSquaresSeen.contains(key))
                return;
            s.bonusSquaresSeen += key;
            if (kMemorialBonusSquares.contains(key))
                addTo(host, Host::Box::Bonus, 300);
        } else if (upper.contains(QLatin1String("(NAC)"))) {
            if (kNacBonusSquares.contains(key))
                addTo(host, Host::Box::Bonus, 500);
        } else {
            addTo(host, Host::Box::Bonus, 500);
        }
        return;
    }
    if (upper.contains(QLatin1String("SRR")) && val(host.cell(8)) != 0) {
        const QString key = host.cell(10).left(2);
        if (!contains(s.workedMults, QLatin1Char('@') + key)) {
            s.workedMults += QLatin1Char('@') + key + QLatin1Char('^');
            addTo(host, Host::Box::Bonus, 100);
        }
    }
    if (upper.contains(QLatin1String("MOON")) && val(host.cell(8)) != 0) {
        const QString key = host.cell(11).left(6);
        if (!contains(s.workedMults, QLatin1Char('@') + key)) {
            s.workedMults += QLatin1Char('@') + key + QLatin1Char('^');
            addTo(host, Host::Box::Bonus, 10);
        }
    }
}

}  // namespace

std::optional<Position> positionOf(const QString& text)
{
    if (text.size() < 10)
        return std::nullopt;
    int v[11];
    for (int i = 1; i <= 10; ++i)
        v[i] = text.at(i - 1).unicode() - 65;
    for (int i : {3, 4, 7, 8})
        v[i] += 17;
    Position p;
    p.lon = v[1] * 20 + v[3] * 2 + v[5] / 12.0 + v[7] / 120.0 + v[9] / 2880.0 - 180;
    p.lat = v[2] * 10 + v[4] + v[6] / 24.0 + v[8] / 240.0 + v[10] / 5760.0 - 90;
    return p;
}

Family familyOf(const QString& name)
{
    Family f;
    int n = 0;
    const KeyRow* rows = keyRows(n);
    for (int i = 0; i < n; ++i) {
        const KeyRow& r = rows[i];
        const QString key = r.setting ? *r.setting : QString::fromLatin1(r.key);
        f.locatorContest = f.locatorContest || matches(name, key, r.a);
        f.distanceAlways = f.distanceAlways || matches(name, r.bKey ? QString::fromLatin1(r.bKey) : key, r.b);
        f.locatorFromColumn10 = f.locatorFromColumn10 || matches(name, key, r.c);
        f.locatorFromColumn11 = f.locatorFromColumn11 || matches(name, key, r.d);
        f.squareBonus = f.squareBonus || matches(name, r.eKey ? QString::fromLatin1(r.eKey) : key, r.e);
    }
    return f;
}

void getGrid(Host& host, State& s, const QString& bandModeKey, double points)
{
    try {
        const Family f = familyOf(s.contest);
        if (!f.locatorContest)
            otherContest(host, s, bandModeKey, points);
        else
            scoreLocatorContest(host, s, f);
    } catch (const std::exception& e) {
        host.fail(QString::fromUtf8(e.what()));
    }
}

void calcBearing1(Host& host, State& s, double lat, double lon)
{
    const std::optional<double> km = locator::distanceKm(val(s.ownLatitude), val(s.ownLongitudeWest), lat, lon);
    if (!km)
        return;
    double d = *km;
    const QString upper = s.contest.toUpper();
    if (s.contest.contains(QLatin1String("RSGB 50"))) {
        static const QStringList uk = {QStringLiteral("G"), QStringLiteral("GW"), QStringLiteral("GI"),
                                       QStringLiteral("GD"), QStringLiteral("GU"), QStringLiteral("GJ")};
        const bool rowUk = uk.contains(host.cell(25));
        if (!uk.contains(s.ownEntity) && !rowUk)
            return;
        if (rowUk) {
            d *= 2;
        } else {
            const QString token = QLatin1Char('@') + host.cell(10).left(4) + QLatin1Char('^');
            if (!s.workedMults.contains(token))
                s.workedMults += token;
            d *= s.workedMults.count(QLatin1Char('@'));
        }
        host.setCell(8, locator::pointsText(d));
        if (val(host.cell(8)) == 0)
            host.setCell(8, QStringLiteral("1"));
        return;
    }
    if (s.contest.contains(contestkeys::MemorialContestKey))
        d *= 10;
    if (host.cell(10).left(4) == QLatin1String("JO02"))
        addTo(host, Host::Box::Bonus, 500);
    if (upper.contains(QLatin1String("MAKROTHEN"))) {
        const QString band = withoutBlanks(host.cell(1));
        if (band == QLatin1String("80"))
            d *= 2;
        if (band == QLatin1String("40"))
            d *= 1.5;
    }
    if (withoutBlanks(host.cell(7)) == s.ownLocator.left(s.locatorLength)) {
        host.setCell(8, QStringLiteral("100"));
    } else {
        host.setCell(8, locator::pointsText(d));
        if (upper.contains(QLatin1String("SRR")))
            host.setCell(8, bandrules::numberText(locator::srrPoints(d)));
    }
    if (s.contest.contains(contestkeys::MinimumPointsMemorialKey) && val(host.cell(8)) < 90)
        host.setCell(8, QStringLiteral("90"));
}

}  // namespace locatorcontest
