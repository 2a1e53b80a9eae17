#include "contest/rules/RuleBook.h"

namespace rulebook {

namespace {

struct Name
{
    const char* upper;
    Contest contest;
};

// The shipped records of the contests, by name.
constexpr Name kNames[] = {
    {"CQ WORLD WIDE DX CONTEST", Contest::CqWorldWide},
    {"CQ WPX CONTEST", Contest::CqWpx},
    {"ARRL DX CONTEST DX (NON DX)", Contest::ArrlDx},
    {"CQ 160 METER CONTEST", Contest::Cq160},
};

// 160, 80 and 40 m: the bands on which CQ WPX doubles the points.
bool lowBand(const QString& band)
{
    const QString b = band.trimmed();
    return b == QLatin1String("160") || b == QLatin1String("80") || b == QLatin1String("40");
}

// The bands of the contests: 160 m alone for CQ 160, 160 to 10 m without
// the bands between them (60, 30, 17, 12 m) for the others.
bool contestBand(Contest c, const QString& band)
{
    const QString b = band.trimmed();
    if (c == Contest::Cq160)
        return b == QLatin1String("160");
    for (const char* contestBand : {"160", "80", "40", "20", "15", "10"})
        if (b == QLatin1String(contestBand))
            return true;
    return false;
}

bool sameCountry(const Station& a, const Station& b)
{
    return !a.entity.isEmpty() && a.entity.compare(b.entity, Qt::CaseInsensitive) == 0;
}

bool sameContinent(const Station& a, const Station& b)
{
    return !a.continent.isEmpty() && a.continent.compare(b.continent, Qt::CaseInsensitive) == 0;
}

bool bothInNorthAmerica(const Station& a, const Station& b)
{
    return a.continent.compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0 && sameContinent(a, b);
}

// Points by where the worked station is: in the own country, both in North
// America (other countries), elsewhere on the own continent, on another.
struct Ladder
{
    double ownCountry, northAmerica, ownContinent, otherContinent;
};

double pointsBy(const Rules& r, const Station& w, const Ladder& l)
{
    if (sameCountry(r.own, w))
        return l.ownCountry;
    if (bothInNorthAmerica(r.own, w))
        return l.northAmerica;
    return sameContinent(r.own, w) ? l.ownContinent : l.otherContinent;
}

bool maritimeMobile(const QString& call) { return call.toUpper().contains(QLatin1String("/MM")); }

QString bandKey(const Contact& c, const QString& key) { return c.band.trimmed() + QLatin1Char('|') + key; }

// A CQ zone as a whole number from 1 to 40, "" when the text is none.
QString zoneOf(const QString& text)
{
    bool ok = false;
    const int zone = text.trimmed().toInt(&ok);
    return ok && zone >= 1 && zone <= 40 ? QString::number(zone) : QString();
}

// CQ World Wide: 3 points between continents, 1 between countries of one
// continent (2 within North America), 0 within the own country, which still
// counts its zone and country. Zones and countries count once per band; a
// maritime mobile station counts for its zone only.
Credit worldWide(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    Credit out{true, pointsBy(r, w, {0, 2, 1, 3}), {}};
    const QString zone = zoneOf(c.zone);
    if (!zone.isEmpty())
        out.multipliers.push_back({Kind::Zone, bandKey(c, zone)});
    if (!w.entity.isEmpty() && !maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, w.entity.toUpper())});
    return out;
}

// CQ WPX: 1 point within the own country on every band; between countries
// of one continent 1 (2 within North America), between continents 3, each
// doubled on 160, 80 and 40 m. Each prefix counts once.
Credit wpx(const Rules& r, const Contact& c)
{
    Credit out{true, pointsBy(r, c.station, {1, 2, 1, 3}), {}};
    if (!sameCountry(r.own, c.station) && lowBand(c.band))
        out.points *= 2;
    if (!c.prefix.isEmpty())
        out.multipliers.push_back({Kind::Prefix, c.prefix.toUpper()});
    return out;
}

// ARRL DX from the USA or Canada: 3 points for a station outside both; each
// such country counts once per band. Contacts within the USA and Canada
// earn nothing.
Credit arrlDx(const Contact& c)
{
    const Station& w = c.station;
    if (w.entity.isEmpty() || inUsa(w) || inCanada(w))
        return {};
    Credit out{true, 3, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, w.entity.toUpper())});
    return out;
}

// CQ 160: 2 points within the own country, 5 with another country of the
// own continent, 10 with another continent, 5 with a maritime mobile
// station. The states of the USA (48 and DC), the Canadian provinces and
// every other country count once each; a maritime mobile station counts
// for none.
Credit cq160(const Rules& r, const Contact& c)
{
    Credit out{true, 0, {}};
    const Station& w = c.station;
    if (maritimeMobile(c.call)) {
        out.points = 5;
        return out;
    }
    out.points = pointsBy(r, w, {2, 5, 5, 10});
    if (inUsa(w) || inCanada(w)) {
        const QString loc = c.location.trimmed().toUpper();
        const bool outside48 = inUsa(w) && (loc == QLatin1String("AK") || loc == QLatin1String("HI"));
        if (!loc.isEmpty() && !outside48 && r.knownLocation && r.knownLocation(loc))
            out.multipliers.push_back({Kind::Location, loc});
    } else if (!w.entity.isEmpty()) {
        out.multipliers.push_back({Kind::Country, w.entity.toUpper()});
    }
    return out;
}

} // namespace

Contest contestOf(const QString& contestName)
{
    const QString upper = contestName.trimmed().toUpper();
    for (const Name& n : kNames)
        if (upper == QLatin1String(n.upper))
            return n.contest;
    return Contest::None;
}

bool inUsa(const Station& s) { return s.entity.compare(QLatin1String("K"), Qt::CaseInsensitive) == 0; }
bool inCanada(const Station& s) { return s.entity.compare(QLatin1String("VE"), Qt::CaseInsensitive) == 0; }

bool applies(const Rules& r)
{
    switch (r.contest) {
    case Contest::None: return false;
    case Contest::ArrlDx: return inUsa(r.own) || inCanada(r.own);
    default: return true;
    }
}

Credit credit(const Rules& r, const Contact& c)
{
    if (!applies(r) || !contestBand(r.contest, c.band))
        return {};
    switch (r.contest) {
    case Contest::CqWorldWide: return worldWide(r, c);
    case Contest::CqWpx: return wpx(r, c);
    case Contest::ArrlDx: return arrlDx(c);
    case Contest::Cq160: return cq160(r, c);
    case Contest::None: break;
    }
    return {};
}

int Tally::Added::newMultipliers() const
{
    int n = 0;
    for (int m : multipliers)
        n += m;
    return n;
}

void Tally::clear() { *this = Tally(); }

Tally::Added Tally::preview(const Rules& r, const Contact& c) const
{
    Added a;
    a.dupe = worked_.contains(c.call.trimmed().toUpper() + QLatin1Char('|') + c.band.trimmed());
    if (a.dupe)
        return a;
    const Credit cr = credit(r, c);
    if (!cr.counts)
        return a;
    a.points = cr.points;
    std::array<QSet<QString>, KindCount> seen;
    for (const Multiplier& m : cr.multipliers) {
        const auto k = static_cast<size_t>(m.kind);
        if (!mults_[k].contains(m.key) && !seen[k].contains(m.key)) {
            seen[k].insert(m.key);
            ++a.multipliers[k];
        }
    }
    a.newContinent = !c.station.continent.isEmpty() && !continents_.contains(c.station.continent.toUpper());
    return a;
}

Tally::Added Tally::add(const Rules& r, const Contact& c)
{
    const Added a = preview(r, c);
    worked_.insert(c.call.trimmed().toUpper() + QLatin1Char('|') + c.band.trimmed());
    if (a.dupe)
        return a;
    const Credit cr = credit(r, c);
    if (!cr.counts)
        return a;
    points_ += cr.points;
    for (const Multiplier& m : cr.multipliers)
        mults_[static_cast<size_t>(m.kind)].insert(m.key);
    if (!c.station.continent.isEmpty())
        continents_.insert(c.station.continent.toUpper());
    return a;
}

int Tally::multipliers() const
{
    int n = 0;
    for (const auto& m : mults_)
        n += static_cast<int>(m.size());
    return n;
}

ScoreLine lineOf(const Tally& t, const Tally::Added* pending)
{
    ScoreLine l;
    l.points = t.points();
    l.zones = t.multipliers(Kind::Zone);
    l.multipliers = t.multipliers() - l.zones;
    l.continents = t.continents();
    if (pending) {
        l.points += pending->points;
        const int zones = pending->multipliers[static_cast<size_t>(Kind::Zone)];
        l.zones += zones;
        l.multipliers += pending->newMultipliers() - zones;
        l.continents += pending->newContinent ? 1 : 0;
    }
    l.score = l.points * (l.multipliers + l.zones);
    return l;
}

} // namespace rulebook
