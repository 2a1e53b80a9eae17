// More RTTY contests, each by its published rules: the SCC RTTY
// Championship, the UK DX RTTY Contest and the Aegean RTTY Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

#include <QRegularExpression>

namespace rulebook::family {

namespace {

// ---- SCC RTTY Championship --------------------------------------------------------

constexpr const char* kSccRttyNames[] = {"SCC RTTY CHAMPIONSHIP"};
constexpr const char* kSccRttyIds[] = {"SCC-RTTY"};

// The countries whose call areas count apart: the USA, Canada, Australia,
// New Zealand, South Africa, Japan and Brazil, by their DXCC numbers.
bool countsByCallArea(const Station& s) { return tables::dxccIs(s, {291, 1, 150, 170, 462, 339, 108}); }

// The year of a first licence: four digits, 1900 to 2099; "" for any other
// text.
QString licenceYearOf(const QString& text)
{
    static const QRegularExpression kYear(QStringLiteral("^(19|20)[0-9]{2}$"));
    const QString t = text.trimmed();
    return kYear.match(t).hasMatch() ? t : QString();
}

// The Slovenia Contest Club's rules: RTTY on 80 to 10 m, a station once per
// band. 1 point within the own country, in the countries whose call areas
// count apart within the own call area; 2 between call areas of one of
// them and between countries of one continent; 3 between continents. Each
// year of a first licence the stations send is a multiplier once per band.
Credit sccRttyCredit(const Rules& r, const Contact& c)
{
    if (digitalModeKey(c.mode) != QLatin1String("RY"))
        return {};
    const Station& w = c.station;
    double points = 3;
    if (sameCountry(r.own, w))
        points = countsByCallArea(w) && tables::callAreaOf(c.call) != tables::callAreaOf(r.ownCall) ? 2 : 1;
    else if (sameContinent(r.own, w))
        points = 2;
    Credit out{true, points, {}};
    if (const QString year = licenceYearOf(c.field("INFO")); !year.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, year)});
    return out;
}

// ---- UK DX RTTY Contest --------------------------------------------------------------

constexpr const char* kUkDxRttyNames[] = {"UK DX RTTY CONTEST"};
constexpr const char* kUkDxRttyIds[] = {"UKDX-RTTY"};

// The contest's rules (2012, the last held): RTTY on 80 to 10 m, a station
// once per band, everyone working everyone. A station outside the UK scores
// 5 points a contact with a UK station; otherwise 1 point within the own
// country, 2 within the own continent, 3 between continents. Each DXCC
// country and each UK area is a multiplier once per band: the area a UK
// station sends (two letters, as the RSGB's districts), the others sending
// a serial there instead.
Credit ukDxRttyCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (digitalModeKey(c.mode) != QLatin1String("RY") || w.entity.isEmpty())
        return {};
    const bool inUk = tables::inUk(w);
    const double points = !tables::inUk(r.own) && inUk ? 5 : sameCountry(r.own, w) ? 1 : sameContinent(r.own, w) ? 2 : 3;
    Credit out{true, points, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    if (const QString area = tables::ukDistrictOf(c.field("INFO")); inUk && !area.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, area)});
    return out;
}

// ---- Aegean RTTY Contest ------------------------------------------------------------

constexpr const char* kAegeanRttyNames[] = {"AEGEAN RTTY CONTEST"};
constexpr const char* kAegeanRttyIds[] = {"AEGEAN-RTTY"};

// The Aegean DX Group's rules: RTTY on 80 to 10 m, a station once per band,
// everyone working everyone. On 20, 15 and 10 m 1 point within the own
// continent and 2 outside it, on 40 and 80 m 3 and 6; a QRP station (one
// signing /QRP) counts twice, a station whose prefix is SV5, SV8 or SV9
// three times. No multipliers: the score is the points.
Credit aegeanRttyCredit(const Rules& r, const Contact& c)
{
    if (digitalModeKey(c.mode) != QLatin1String("RY"))
        return {};
    const bool low = tables::onBand(c, "80") || tables::onBand(c, "40");
    const bool ownContinent = sameContinent(r.own, c.station);
    double points = low ? (ownContinent ? 3 : 6) : (ownContinent ? 1 : 2);
    const QString call = c.call.trimmed().toUpper();
    if (call.endsWith(QLatin1String("/QRP")))
        points *= 2;
    for (const char* prefix : {"SV5", "SV8", "SV9"})
        if (call.startsWith(QLatin1String(prefix)))
            points *= 3;
    return {true, points, {}};
}

} // namespace

std::span<const ContestRules> moreRttyContests()
{
    static const ContestRules kRules[] = {
        {Contest::SccRtty, kSccRttyNames, kSccRttyIds, tables::kBands80To10, Scope::CallBand, sccRttyCredit, "years"},
        {Contest::UkDxRtty, kUkDxRttyNames, kUkDxRttyIds, tables::kBands80To10, Scope::CallBand, ukDxRttyCredit, "areas"},
        {Contest::AegeanRtty, kAegeanRttyNames, kAegeanRttyIds, tables::kBands80To10, Scope::CallBand, aegeanRttyCredit,
         nullptr, nullptr, 0, nullptr, 0, false, false, true},
    };
    return kRules;
}

} // namespace rulebook::family
