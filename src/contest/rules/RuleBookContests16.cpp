// More RTTY contests, each by its published rules: the SCC RTTY
// Championship.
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

} // namespace

std::span<const ContestRules> moreRttyContests()
{
    static const ContestRules kRules[] = {
        {Contest::SccRtty, kSccRttyNames, kSccRttyIds, tables::kBands80To10, Scope::CallBand, sccRttyCredit, "years"},
    };
    return kRules;
}

} // namespace rulebook::family
