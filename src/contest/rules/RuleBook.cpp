#include "contest/rules/RuleBook.h"

#include <QSet>

#include "contest/rules/RuleBookFamilies.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace rulebook {

namespace {

// The shipped records of the contests, by name, and their Cabrillo
// identifiers, CW and phone alike.
constexpr const char* kWorldWideNames[] = {"CQ WORLD WIDE DX CONTEST"};
constexpr const char* kWorldWideIds[] = {"CQ-WW-CW", "CQ-WW-SSB"};
constexpr const char* kWpxNames[] = {"CQ WPX CONTEST"};
constexpr const char* kWpxIds[] = {"CQ-WPX-CW", "CQ-WPX-SSB"};
constexpr const char* kArrlDxNames[] = {"ARRL DX CONTEST DX (NON DX)"};
constexpr const char* kArrlDxIds[] = {"ARRL-DX-CW", "ARRL-DX-SSB"};
constexpr const char* kCq160Names[] = {"CQ 160 METER CONTEST"};
constexpr const char* kCq160Ids[] = {"CQ-160-CW", "CQ-160-SSB"};

// Shipped definitions of other contests that carry the Cabrillo identifier
// of a contest of the rule book: known by their names, never by the
// identifier (the short-wave listeners' IOTA contest and the county hunters'
// CW contest are scored otherwise).
constexpr const char* kBorrowedIdentifierNames[] = {"IOTA SWL CONTEST", "MARAC COUNTY HUNTERS CONTEST"};

// 160 to 10 m without the bands between them (60, 30, 17, 12 m); 160 m
// alone.
constexpr const char* kContestBands[] = {"160", "80", "40", "20", "15", "10"};
constexpr const char* kTopBand[] = {"160"};

// The states and provinces the ARRL DX and CQ 160 contests count: the 48
// contiguous states, the District of Columbia, and the 13 Canadian
// provinces and territories.
constexpr const char* kStatesAndProvinces[] = {
    "AL", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "ID", "IL", "IN", "IA", "KS", "KY", "LA",
    "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH",
    "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "NB", "NS",
    "QC", "ON", "MB", "SK", "AB", "BC", "NT", "NL", "NU", "YT", "PE",
};

// 160, 80 and 40 m: the bands on which CQ WPX doubles the points.
bool lowBand(const QString& band)
{
    const QString b = band.trimmed();
    return b == QLatin1String("160") || b == QLatin1String("80") || b == QLatin1String("40");
}

using family::bandKey;
using family::keyOf;
using family::maritimeMobile;
using family::sameContinent;
using family::sameCountry;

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

// CQ World Wide: 3 points between continents, 1 between countries of one
// continent (2 within North America), 0 within the own country, which still
// counts its zone and country. Zones and countries count once per band; a
// maritime mobile station counts for its zone only.
Credit worldWideCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    Credit out{true, pointsBy(r, w, {0, 2, 1, 3}), {}};
    out.multipliers.reserve(2);
    const QString zone = family::cqZoneOf(c.zone);
    if (!zone.isEmpty())
        out.multipliers.push_back({Kind::Zone, bandKey(c, zone)});
    if (!w.entity.isEmpty() && !maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, w.entity.toUpper())});
    return out;
}

// CQ WPX: 1 point within the own country on every band; between countries
// of one continent 1 (2 within North America), between continents 3, each
// doubled on 160, 80 and 40 m. Each prefix counts once.
Credit wpxCredit(const Rules& r, const Contact& c)
{
    // A log of the CQ WPX definition in a digital mode is a log of CQ WPX
    // RTTY, whose points differ.
    if (modeFamily(c.mode) == QLatin1String("DG"))
        return family::wpxRttyCredit(r, c);
    Credit out{true, pointsBy(r, c.station, {1, 2, 1, 3}), {}};
    if (!sameCountry(r.own, c.station) && lowBand(c.band))
        out.points *= 2;
    if (!c.prefix.isEmpty())
        out.multipliers.push_back({Kind::Prefix, c.prefix.toUpper()});
    return out;
}

// The state or province a contact gives, upper-cased; "" when it gives
// none of the contests' list.
QString stateOrProvince(const Contact& c)
{
    const QString loc = c.location.trimmed().toUpper();
    return isStateOrProvince(loc) ? loc : QString();
}

// ARRL DX from the USA or Canada: 3 points for a station outside both; each
// DXCC entity counts once per band, an entity of the WAE list as the DXCC
// entity it belongs to (Sicily as Italy). Contacts within the USA and
// Canada earn nothing.
//
// ARRL DX from the rest of the world: only contacts with the USA and Canada
// count, 3 points each; the states, DC and the provinces and territories
// the stations send count once per band. Alaska and Hawaii are entities of
// their own, and no contact of this side.
Credit arrlDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (w.entity.isEmpty())
        return {};
    const bool mobile = maritimeMobile(c.call);
    if (!inUsaOrCanada(r.own)) {
        if (mobile || !inUsaOrCanada(w))
            return {};
        Credit out{true, 3, {}};
        if (const QString loc = stateOrProvince(c); !loc.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, loc)});
        return out;
    }
    if (inUsaOrCanada(w))
        return {};
    Credit out{true, 3, {}};
    if (!mobile) {
        const QString number = w.dxcc.trimmed();
        out.multipliers.push_back({Kind::Country, bandKey(c, number.isEmpty() ? w.entity.toUpper() : u'#' + number)});
    }
    return out;
}

// CQ 160: 2 points within the own country, 5 with another country of the
// own continent, 10 with another continent, 5 with a maritime mobile
// station. The states of the USA (48 and DC), the Canadian provinces and
// every other country count once each; a maritime mobile station counts
// for none.
Credit cq160Credit(const Rules& r, const Contact& c)
{
    Credit out{true, 0, {}};
    const Station& w = c.station;
    if (maritimeMobile(c.call)) {
        out.points = 5;
        return out;
    }
    out.points = pointsBy(r, w, {2, 5, 5, 10});
    if (inUsa(w) || inCanada(w)) {
        if (const QString loc = stateOrProvince(c); !loc.isEmpty())
            out.multipliers.push_back({Kind::Location, loc});
    } else if (!w.entity.isEmpty()) {
        out.multipliers.push_back({Kind::Country, w.entity.toUpper()});
    }
    return out;
}

} // namespace

namespace family {

QString keyOf(QStringView first, QStringView second)
{
    // Written straight into its one allocation: a tally makes a key or two
    // for every contact.
    QString key(first.size() + 1 + second.size(), Qt::Uninitialized);
    QChar* out = key.data();
    std::copy(first.begin(), first.end(), out);
    out[first.size()] = u'|';
    std::copy(second.begin(), second.end(), out + first.size() + 1);
    return key;
}

QString bandKey(const Contact& c, const QString& key) { return keyOf(QStringView(c.band).trimmed(), key); }

namespace {

QString zoneUpTo(const QString& text, int last)
{
    // One or two digits without blanks, the zone as nearly every log
    // stores it: read without a trimmed copy.
    const auto digit = [&text](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9'; };
    if (const qsizetype n = text.size(); (n == 1 && digit(0)) || (n == 2 && digit(0) && digit(1) && text[0] != u'0')) {
        const int zone = n == 1 ? text[0].unicode() - u'0' : (text[0].unicode() - u'0') * 10 + (text[1].unicode() - u'0');
        return zone >= 1 && zone <= last ? text : QString();
    }
    bool ok = false;
    const QString trimmed = text.trimmed();
    const int zone = trimmed.toInt(&ok);
    if (!ok || zone < 1 || zone > last)
        return QString();
    // The text itself where it already is the number as written out.
    return trimmed.size() == (zone < 10 ? 1 : 2) ? trimmed : QString::number(zone);
}

} // namespace

QString cqZoneOf(const QString& text) { return zoneUpTo(text, 40); }
QString ituZoneOf(const QString& text) { return zoneUpTo(text, 90); }

bool maritimeMobile(const QString& call)
{
    // "/MM" anywhere, in any letter case.
    const qsizetype n = call.size();
    for (qsizetype i = 0; i + 2 < n; ++i)
        if (call[i] == u'/' && (call[i + 1] == u'M' || call[i + 1] == u'm') && (call[i + 2] == u'M' || call[i + 2] == u'm'))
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

QString dxccKey(const Station& s)
{
    const QString number = s.dxcc.trimmed();
    return number.isEmpty() ? s.entity.trimmed().toUpper() : u'#' + number;
}

std::span<const ContestRules> worldWide()
{
    static const ContestRules kRules[] = {
        {Contest::CqWorldWide, kWorldWideNames, kWorldWideIds, kContestBands, Scope::CallBand, worldWideCredit},
        {Contest::CqWpx, kWpxNames, kWpxIds, kContestBands, Scope::CallBand, wpxCredit},
        {Contest::ArrlDx, kArrlDxNames, kArrlDxIds, kContestBands, Scope::CallBand, arrlDxCredit},
        {Contest::Cq160, kCq160Names, kCq160Ids, kTopBand, Scope::CallBand, cq160Credit},
    };
    return kRules;
}

} // namespace family

namespace {

bool listed(std::span<const char* const> list, const QString& upper)
{
    for (const char* item : list)
        if (upper == QLatin1String(item))
            return true;
    return false;
}

// The rules of a contest by its family; null for none. A tally asks for
// every contact: the families are searched once, into a table by contest.
const family::ContestRules* rulesOfContest(Contest c)
{
    // As long as the largest contest any family lists.
    static const std::vector<const family::ContestRules*> byContest = [] {
        std::vector<const family::ContestRules*> table;
        for (auto family : family::kFamilies)
            for (const family::ContestRules& r : family()) {
                const auto at = size_t(r.contest);
                if (at >= table.size())
                    table.resize(at + 1, nullptr);
                if (!table[at])
                    table[at] = &r;
            }
        return table;
    }();
    if (c == Contest::None)
        return nullptr;
    const auto at = size_t(c);
    return at < byContest.size() ? byContest[at] : nullptr;
}

bool onContestBand(const family::ContestRules& r, const QString& band)
{
    const QStringView b = QStringView(band).trimmed();
    for (const char* contestBand : r.bands)
        if (b == QLatin1String(contestBand))
            return true;
    return false;
}

bool offTheContestBands(const Rules& r, const Contact& c)
{
    const family::ContestRules* rules = rulesOfContest(r.contest);
    return rules && !onContestBand(*rules, c.band);
}

} // namespace

Contest contestOf(const QString& contestName, const QString& cabrilloName)
{
    const QString upper = contestName.trimmed().toUpper();
    const QString identifier = cabrilloName.trimmed().toUpper();
    if (!identifier.isEmpty() && !listed(kBorrowedIdentifierNames, upper)) {
        for (auto family : family::kFamilies)
            for (const family::ContestRules& r : family())
                if (listed(r.identifiers, identifier))
                    return r.contest;
        return Contest::None;
    }
    for (auto family : family::kFamilies)
        for (const family::ContestRules& r : family())
            if (listed(r.names, upper))
                return r.contest;
    return Contest::None;
}

QString modeFamily(const QString& logMode)
{
    const QString m = logMode.trimmed().toUpper();
    if (m.isEmpty())
        return m;
    if (m == QLatin1String("CW"))
        return QStringLiteral("CW");
    for (const char* phone : {"PH", "SSB", "USB", "LSB", "FM", "AM"})
        if (m == QLatin1String(phone))
            return QStringLiteral("PH");
    return QStringLiteral("DG");
}

QString digitalModeKey(const QString& logMode)
{
    const QString family = modeFamily(logMode);
    if (family != QLatin1String("DG"))
        return family;
    const QString m = logMode.trimmed().toUpper();
    return m == QLatin1String("RTTY") ? QStringLiteral("RY") : m;
}

Scope dupeScope(Contest c)
{
    const family::ContestRules* r = rulesOfContest(c);
    return r ? r->scope : Scope::CallBand;
}

std::optional<bool> dupesEachBand(Contest c)
{
    const family::ContestRules* r = rulesOfContest(c);
    if (!r || r->bands.size() < 2)
        return std::nullopt;
    return r->scope == Scope::CallBand || r->scope == Scope::CallBandMode || r->scope == Scope::CallBandDigitalMode;
}

bool inUsa(const Station& s) { return s.entity.compare(QLatin1String("K"), Qt::CaseInsensitive) == 0; }
bool inCanada(const Station& s) { return s.entity.compare(QLatin1String("VE"), Qt::CaseInsensitive) == 0; }
bool inUsaOrCanada(const Station& s) { return inUsa(s) || inCanada(s); }

bool isStateOrProvince(const QString& abbreviation)
{
    const QString upper = abbreviation.trimmed().toUpper();
    for (const char* s : kStatesAndProvinces)
        if (upper == QLatin1String(s))
            return true;
    return false;
}

bool applies(const Rules& r) { return rulesOfContest(r.contest) != nullptr; }

bool scoresOwnStation(Contest c, const Station& own)
{
    const family::ContestRules* r = rulesOfContest(c);
    return r && (!r->scoresOwnStation || r->scoresOwnStation(own));
}

QStringList contestBands(Contest c)
{
    QStringList out;
    if (const family::ContestRules* r = rulesOfContest(c))
        for (const char* band : r->bands)
            out << QLatin1String(band);
    return out;
}

bool readsPrefix(Contest c)
{
    return c == Contest::CqWpx || c == Contest::CqWpxRtty || c == Contest::OkOmDx || c == Contest::UbaDx ||
           c == Contest::OceaniaDx || c == Contest::DarcXmas || c == Contest::AllAsianDx;
}

bool readsFields(Contest c)
{
    // CQ WPX reads the mode: its digital contacts are scored as CQ WPX RTTY.
    // CQ World Wide, ARRL DX and CQ 160 read no exchange field, but the mode
    // tells whether they score the contact at all.
    return c != Contest::None;
}

bool readsQtcs(Contest c)
{
    const family::ContestRules* r = rulesOfContest(c);
    return r && r->qtcCredit;
}

bool readsAnswers(Contest c)
{
    const family::ContestRules* r = rulesOfContest(c);
    return r && r->readsAnswers;
}

bool sendsNothingIn(Contest c, const QString& field, const Station& sender, const QString& held)
{
    const family::ContestRules* r = rulesOfContest(c);
    if (!r)
        return false;
    if (r->sendsNothingWhenHolding)
        return r->sendsNothingWhenHolding(field.trimmed().toUpper(), held.trimmed().toUpper());
    return r->sendsNothingIn && r->sendsNothingIn(field.trimmed().toUpper(), sender);
}

bool scoresMode(Contest c, const QString& logMode)
{
    const family::ContestRules* rules = rulesOfContest(c);
    const QString family = modeFamily(logMode);
    if (!rules || family.isEmpty() || c == Contest::CqWpx)
        return true;
    QSet<QString> scored;
    for (const char* id : rules->identifiers) {
        const QString upper = QString::fromLatin1(id);
        if (upper.endsWith(QLatin1String("-CW")))
            scored.insert(QStringLiteral("CW"));
        else if (upper.endsWith(QLatin1String("-SSB")))
            scored.insert(QStringLiteral("PH"));
        else if (upper.endsWith(QLatin1String("-RTTY")) || upper.endsWith(QLatin1String("-DIGI")))
            scored.insert(QStringLiteral("DG"));
        else
            return true; // a contest of every mode
    }
    return scored.isEmpty() || scored.contains(family);
}

Credit credit(const Rules& r, const Contact& c)
{
    const family::ContestRules* rules = rulesOfContest(r.contest);
    if (!rules || !onContestBand(*rules, c.band) || !scoresMode(r.contest, c.mode))
        return {};
    return rules->credit(r, c);
}

int Tally::Added::newMultipliers() const
{
    int n = objectives;
    for (int m : multipliers)
        n += m;
    return n;
}

void Tally::clear() { *this = Tally(); }

namespace {

QString scopedKeyOf(const Rules& r, const Contact& c);

} // namespace

QString Tally::workedKeyOf(const Rules& r, const Contact& c)
{
    const QString key = scopedKeyOf(r, c);
    const family::ContestRules* rules = rulesOfContest(r.contest);
    if (!rules || !rules->workedAlso)
        return key;
    const QString also = rules->workedAlso(c);
    return also.isEmpty() ? key : keyOf(key, also);
}

namespace {

QString scopedKeyOf(const Rules& r, const Contact& c)
{
    const QString call = c.call.trimmed().toUpper();
    switch (dupeScope(r.contest)) {
    case Scope::Call: return call;
    case Scope::CallBand: break;
    case Scope::CallMode: return keyOf(call, modeFamily(c.mode));
    case Scope::CallBandMode: return keyOf(keyOf(call, QStringView(c.band).trimmed()), modeFamily(c.mode));
    case Scope::CallBandDigitalMode:
        return keyOf(keyOf(call, QStringView(c.band).trimmed()), digitalModeKey(c.mode));
    }
    return keyOf(call, QStringView(c.band).trimmed());
}

} // namespace

namespace {

// A received QTC line by its sender, call and serial number.
QString receivedKey(const Contact& c)
{
    return c.call.trimmed().toUpper() + u'|' + c.qtcCall.trimmed().toUpper() + u'|' + c.qtcSerial.trimmed();
}

} // namespace

std::pair<QString, qsizetype> Tally::reportedContact(const Contact& c) const
{
    const QString call = c.qtcCall.trimmed().toUpper();
    const auto found = reportable_.constFind(call);
    if (found == reportable_.constEnd())
        return {};
    // The contact that gave this serial; else one whose serial the log
    // does not keep.
    qsizetype at = found->indexOf(c.qtcSerial.trimmed());
    if (at < 0)
        at = found->indexOf(QString());
    return at < 0 ? std::pair<QString, qsizetype>{} : std::pair{call, at};
}

Tally::Added Tally::qtcAdded(const Rules& r, const Contact& c) const
{
    // A QTC row is no contact: it is never a dupe and brings no multiplier
    // or continent; it earns what the contest gives a QTC, on whatever band
    // it is logged (a received series keeps the rig's band, or none), up to
    // the most counted with its partner.
    Added a;
    const family::ContestRules* rules = rulesOfContest(r.contest);
    if (!rules || !rules->qtcCredit)
        return a;
    const Credit cr = rules->qtcCredit(r, c);
    if (!cr.counts || cr.points <= 0)
        return a;
    // A QTC reports a contact once, and never to the station of that
    // contact: a sent one a contact of the log that counted, a received
    // one a contact of its sender with a station other than the own.
    const QString reported = c.qtcCall.trimmed().toUpper();
    if (reported.isEmpty())
        return a;
    if (c.qtc == Contact::Qtc::Sent) {
        if (reported == c.call.trimmed().toUpper() || reportedContact(c).first.isEmpty())
            return a;
    } else if (reported == r.ownCall || received_.contains(receivedKey(c))) {
        return a;
    }
    a.points = cr.points;
    if (rules->qtcLimit > 0)
        a.points = std::min(a.points, std::max(0.0, rules->qtcLimit - qtcs_.value(c.call.trimmed().toUpper())));
    return a;
}

Tally::Added Tally::preview(const Rules& r, const Contact& c) const
{
    if (c.qtc != Contact::Qtc::None)
        return qtcAdded(r, c);
    Added a;
    a.dupe = isDupe(r, c);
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
            a.weights[k] += m.weight;
        }
    }
    a.newContinent = !c.station.continent.isEmpty() && !continents_.contains(c.station.continent.toUpper());
    if (const family::ContestRules* rules = rulesOfContest(r.contest); rules && rules->scoresEachBand)
        a.band = c.band.trimmed();
    if (const family::ContestRules* rules = rulesOfContest(r.contest); rules && rules->objectives) {
        QHash<QString, int> bands = bandContacts_;
        QSet<QString> modes = modeFamilies_;
        ++bands[c.band.trimmed()];
        modes.insert(modeFamily(c.mode));
        a.objectives = rules->objectives(bands, modes) - objectives_;
    }
    return a;
}

namespace {

// A worked key of up to twelve characters of digits, capital letters, "/"
// and "|" as one number: each character a digit of base 40 from 1 up, so
// that two keys give one number only when they are the same key. False for
// any other key.
// With lowerToo a small letter counts as its capital, as the key's
// upper-casing would make it.
bool packInto(QStringView key, quint64& v, bool lowerToo)
{
    for (QChar ch : key) {
        const char16_t c = ch.unicode();
        quint64 code;
        if (c >= u'0' && c <= u'9')
            code = 1 + (c - u'0');
        else if (c >= u'A' && c <= u'Z')
            code = 11 + (c - u'A');
        else if (lowerToo && c >= u'a' && c <= u'z')
            code = 11 + (c - u'a');
        else if (c == u'/')
            code = 37;
        else if (c == u'|')
            code = 38;
        else
            return false;
        v = v * 40 + code;
    }
    return true;
}

constexpr qsizetype kLongestPacked = 12; // 40^12 < 2^64

bool packedWorkedKey(QStringView key, quint64& packed)
{
    quint64 v = 0;
    if (key.size() > kLongestPacked || !packInto(key, v, false))
        return false;
    packed = v;
    return true;
}

// The number packedWorkedKey gives the contact's workedKeyOf, made without
// the key's text; false where that text would not pack, or might not once
// upper-cased (a letter outside a to z).
bool packedWorkedKeyOf(const Rules& r, const Contact& c, quint64& packed)
{
    // A key with more than the scope's parts is made as text.
    if (const family::ContestRules* rules = rulesOfContest(r.contest); rules && rules->workedAlso)
        return false;
    std::array<QStringView, 3> parts;
    size_t n = 0;
    parts[n++] = QStringView(c.call).trimmed();
    QString family;
    const Scope scope = dupeScope(r.contest);
    if (scope == Scope::CallBand || scope == Scope::CallBandMode || scope == Scope::CallBandDigitalMode)
        parts[n++] = QStringView(c.band).trimmed();
    if (scope == Scope::CallMode || scope == Scope::CallBandMode) {
        family = modeFamily(c.mode);
        parts[n++] = family;
    } else if (scope == Scope::CallBandDigitalMode) {
        family = digitalModeKey(c.mode);
        parts[n++] = family;
    }
    qsizetype length = qsizetype(n) - 1;
    for (size_t i = 0; i < n; ++i)
        length += parts[i].size();
    if (length > kLongestPacked)
        return false;
    quint64 v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            v = v * 40 + 38; // the "|" between the parts
        if (!packInto(parts[i], v, true))
            return false;
    }
    packed = v;
    return true;
}

} // namespace

bool Tally::isWorked(const QString& worked) const
{
    quint64 packed = 0;
    return packedWorkedKey(worked, packed) ? packedWorked_.contains(packed) : worked_.contains(worked);
}

bool Tally::isDupe(const Rules& r, const Contact& c) const
{
    const QString worked = workedKeyOf(r, c);
    if (!offTheContestBands(r, c))
        return isWorked(worked);
    quint64 packed = 0;
    return packedWorkedKey(worked, packed) ? packedOffBand_.contains(packed) : offBand_.contains(worked);
}

Tally::Added Tally::add(const Rules& r, const Contact& c)
{
    quint64 packed = 0;
    if (c.qtc == Contact::Qtc::None && packedWorkedKeyOf(r, c, packed))
        return addWorked(r, c, &packed, nullptr);
    return add(r, c, workedKeyOf(r, c));
}

Tally::Added Tally::add(const Rules& r, const Contact& c, const QString& worked)
{
    quint64 packed = 0;
    return addWorked(r, c, packedWorkedKey(worked, packed) ? &packed : nullptr, &worked);
}

Tally::Added Tally::addWorked(const Rules& r, const Contact& c, const quint64* packed, const QString* worked)
{
    // What preview tells, with the contact counted in the same walk: a
    // whole log's tally credits each contact once.
    // Each key is looked for once: a set that grows by the insert did not
    // hold it.
    auto inserted = [](auto& set, const auto& key) {
        const qsizetype before = set.size();
        set.insert(key);
        return set.size() != before;
    };
    contest_ = r.contest;
    if (const family::ContestRules* rules = rulesOfContest(r.contest); rules && rules->scoreFactor)
        factor_ = rules->scoreFactor(r);
    if (c.qtc != Contact::Qtc::None) {
        const Added a = qtcAdded(r, c);
        if (a.points > 0) {
            qtcs_[c.call.trimmed().toUpper()] += a.points;
            qtcPoints_ += a.points;
            points_ += a.points;
            if (c.qtc == Contact::Qtc::Sent) {
                const auto [call, at] = reportedContact(c);
                QStringList& serials = reportable_[call];
                serials.removeAt(at);
                if (serials.isEmpty())
                    reportable_.remove(call);
            } else {
                received_.insert(receivedKey(c));
            }
        }
        return a;
    }
    Added a;
    if (offTheContestBands(r, c)) {
        // No contact of the contest: it earns nothing, and the station is
        // still to be worked on the contest's bands.
        a.dupe = packed ? !inserted(packedOffBand_, *packed) : !inserted(offBand_, *worked);
        return a;
    }
    if (packed) {
        const qsizetype before = packedWorked_.size();
        packedWorked_.insert(*packed);
        a.dupe = packedWorked_.size() == before;
    } else {
        a.dupe = !inserted(worked_, *worked);
    }
    if (a.dupe)
        return a;
    const Credit cr = credit(r, c);
    if (!cr.counts)
        return a;
    a.points = cr.points;
    points_ += cr.points;
    if (cr.points > 0)
        if (const family::ContestRules* rules = rulesOfContest(r.contest); rules && rules->qtcCredit)
            reportable_[c.call.trimmed().toUpper()].append(c.field("COUNT"));
    for (const Multiplier& m : cr.multipliers) {
        const auto k = static_cast<size_t>(m.kind);
        if (inserted(mults_[k], m.key)) {
            ++a.multipliers[k];
            a.weights[k] += m.weight;
            weights_[k] += m.weight;
        }
    }
    if (!c.station.continent.isEmpty())
        a.newContinent = inserted(continents_, c.station.continent.toUpper());
    if (const family::ContestRules* rules = rulesOfContest(r.contest); rules && rules->scoresEachBand) {
        a.band = c.band.trimmed();
        BandSum& band = bands_[a.band];
        band.points += a.points;
        for (int w : a.weights)
            band.multipliers += w;
    }
    if (const family::ContestRules* rules = rulesOfContest(r.contest); rules && rules->objectives) {
        ++bandContacts_[c.band.trimmed()];
        modeFamilies_.insert(modeFamily(c.mode));
        const int met = rules->objectives(bandContacts_, modeFamilies_);
        a.objectives = met - objectives_;
        objectives_ = met;
    }
    return a;
}

double Tally::sumOfBandScores(const Added* pending) const
{
    double score = 0;
    for (auto it = bands_.cbegin(); it != bands_.cend(); ++it) {
        double points = it.value().points;
        int multipliers = it.value().multipliers;
        if (pending && pending->band == it.key()) {
            points += pending->points;
            for (int w : pending->weights)
                multipliers += w;
        }
        score += points * multipliers;
    }
    if (pending && !pending->band.isEmpty() && !bands_.contains(pending->band)) {
        int multipliers = 0;
        for (int w : pending->weights)
            multipliers += w;
        score += pending->points * multipliers;
    }
    return score;
}

int Tally::multipliers() const
{
    int n = 0;
    for (int w : weights_)
        n += w;
    return n;
}

ScoreLine lineOf(const Tally& t, const Tally::Added* pending)
{
    ScoreLine l;
    l.contest = t.contest();
    l.points = t.points();
    l.continents = t.continents();
    for (int k = 0; k < KindCount; ++k)
        l.byKind[static_cast<size_t>(k)] = t.multipliers(static_cast<Kind>(k));
    if (pending) {
        l.points += pending->points;
        for (size_t k = 0; k < l.byKind.size(); ++k)
            l.byKind[k] += pending->weights[k];
        l.continents += pending->newContinent ? 1 : 0;
    }
    l.zones = l.byKind[static_cast<size_t>(Kind::Zone)];
    l.ituZones = l.byKind[static_cast<size_t>(Kind::ItuZone)];
    for (int n : l.byKind)
        l.multipliers += n;
    const family::ContestRules* rules = rulesOfContest(l.contest);
    if (rules && rules->multiplierLimit > 0)
        l.multipliers = std::min(l.multipliers, rules->multiplierLimit);
    l.factor = t.factor();
    if (rules && rules->objectives) {
        // The points times the objectives met and one.
        l.objectives = t.objectives() + (pending ? pending->objectives : 0);
        l.multipliers = l.objectives + 1;
        l.score = l.points * l.multipliers;
    } else if (rules && rules->scoresEachBand)
        l.score = t.sumOfBandScores(pending);
    else if (l.factor > 0)
        l.score = l.points * l.factor;
    else if (rules && rules->bonusPerMultiplier > 0) {
        l.bonus = rules->bonusPerMultiplier * l.multipliers;
        l.score = l.points + l.bonus;
    }
    else if (rules && rules->scoresPointsWithoutMultipliers && l.multipliers == 0)
        l.score = l.points;
    else
        l.score = l.points * l.multipliers;
    if (rules && rules->scoresTimesContinents)
        l.score *= l.continents;
    return l;
}

QString partsOf(const ScoreLine& line)
{
    const family::ContestRules* rules = rulesOfContest(line.contest);
    const char* areas = rules && rules->locationName ? rules->locationName : "states/provinces";
    // Zones first, as the contests' rules name them.
    const std::pair<Kind, const char*> kParts[] = {
        {Kind::Zone, "zones"},     {Kind::ItuZone, "zones"},     {Kind::Location, areas},
        {Kind::Society, "HQ stations"}, {Kind::Country, "countries"}, {Kind::Prefix, "prefixes"},
        {Kind::Island, "islands"},
    };
    QStringList parts;
    for (const auto& [kind, name] : kParts)
        if (const int n = line.byKind[static_cast<size_t>(kind)]; n > 0)
            parts << QString::number(n) + QLatin1Char(' ') + QLatin1String(name);
    if (line.factor > 0)
        parts << QStringLiteral("power x ") + QString::number(line.factor);
    if (rules && rules->objectives)
        parts << QStringLiteral("objectives ") + QString::number(line.objectives) << QStringLiteral("1");
    return parts.join(QLatin1String(" + "));
}

} // namespace rulebook
