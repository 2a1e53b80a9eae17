// Contests of the Latin American societies and clubs, each by its
// published rules: the Grupo Argentino de CW's WWSA CW DX Contest, the
// Brazilian CVA DX Contest, the Radio Club Venezolano's Venezuelan
// Independence Day Contest and the Mexican federation's (FMRE) Mexico RTTY
// International Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

#include <QSet>

namespace rulebook::family {

namespace {

// ---- GACW WWSA CW DX Contest ------------------------------------------------------

// The contest is shipped under three names, one of them an older one.
constexpr const char* kWwsaCwNames[] = {"GACW CW DX CONTEST", "WWSA CW CONTEST", "WORLD-WIDE S. A. CW CONTEST"};
constexpr const char* kWwsaCwIds[] = {"WWSA-CW", "GACW-WWSA-CW"};

// The Grupo Argentino de CW's rules (2019): CW on 80 to 10 m, a station
// once per band, everyone working everyone. 0 points within the own country
// (the contact still counts its zone and country), 1 between countries of
// one continent, 3 between continents; a station outside South America
// scores 5 a contact with a South American station. Each CQ zone and each
// country (the DXCC and WAE lists) counts once per band.
Credit wwsaCwCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (modeFamily(c.mode) != QLatin1String("CW") || w.entity.isEmpty())
        return {};
    const auto inSouthAmerica = [](const Station& s) {
        return s.continent.compare(QLatin1String("SA"), Qt::CaseInsensitive) == 0;
    };
    const double points = sameCountry(r.own, w)                           ? 0
                          : !inSouthAmerica(r.own) && inSouthAmerica(w) ? 5
                          : sameContinent(r.own, w)                     ? 1
                                                                        : 3;
    Credit out{true, points, {}};
    if (const QString zone = cqZoneOf(c.zone); !zone.isEmpty())
        out.multipliers.push_back({Kind::Zone, bandKey(c, zone)});
    out.multipliers.push_back({Kind::Country, bandKey(c, w.entity.toUpper())});
    return out;
}

// ---- CVA DX Contest -----------------------------------------------------------------

constexpr const char* kCvaDxNames[] = {"CVA DX CONTEST"};
constexpr const char* kCvaDxIds[] = {"CVA-DX-CW", "CVA-DX-SSB"};

// The 26 states of Brazil and its Federal District, as a Brazilian station
// sends them.
bool isBrazilianState(const QString& text)
{
    static const QSet<QString> kStates = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return kStates.contains(text);
}

// The rules of 2025 (the CW and the SSB weekend each a contest of its own):
// 160 to 10 m, a station once per band. 2 points within the own country, 3
// between countries of one continent, 4 between continents. A Brazilian
// station sends its state, a military one "MIL", any other station its
// continent; each Brazilian state counts once per band, each DXCC country
// once.
Credit cvaDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty())
        return {};
    Credit out{true, sameCountry(r.own, w) ? 2.0 : sameContinent(r.own, w) ? 3.0 : 4.0, {}};
    if (const QString state = c.field("INFO").trimmed().toUpper(); tables::dxccIs(w, {108}) && isBrazilianState(state))
        out.multipliers.push_back({Kind::Location, bandKey(c, state)});
    out.multipliers.push_back({Kind::Country, dxccKey(w)});
    return out;
}

// ---- Venezuelan Independence Day Contest ---------------------------------------------

constexpr const char* kVenezuelaNames[] = {"VENEZUELAN INDEPENDENCE CONTEST"};
constexpr const char* kVenezuelaIds[] = {"YV-INDEPENDENCE"};

bool inVenezuela(const Station& s) { return tables::dxccIs(s, {148}); }

// The Radio Club Venezolano's rules: CW or SSB on 160 to 10 m, a station
// once per band; 1 point within the own country, 3 with another country of
// the own continent, 5 with another continent. Each DXCC country (the own
// too) and each Venezuelan call area (the digit of the call's prefix) count
// once per band. A maritime mobile station counts its points only.
Credit venezuelaCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty())
        return {};
    Credit out{true, dxccKey(r.own) == dxccKey(w) ? 1.0 : sameContinent(r.own, w) ? 3.0 : 5.0, {}};
    if (maritimeMobile(c.call))
        return out;
    out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    if (const int area = tables::callAreaOf(c.call); inVenezuela(w) && area >= 0)
        out.multipliers.push_back({Kind::Location, bandKey(c, QStringLiteral("YV") + QString::number(area))});
    return out;
}

// ---- Mexico RTTY International Contest ------------------------------------------------

constexpr const char* kMexicoRttyNames[] = {"MEXICO INTL RTTY CONTEST"};
constexpr const char* kMexicoRttyIds[] = {"MEXICO-RTTY"};

bool inMexico(const Station& s) { return tables::dxccIs(s, {50}); }

// A Mexican state (or the federal district) as a Mexican station sends it
// ("JAL", "CDMX"): two to four letters. The rules publish no list of the
// abbreviations, so any such abbreviation counts; a serial number is none.
QString mexicanStateOf(const QString& text)
{
    const QString state = text.trimmed().toUpper();
    if (state.size() < 2 || state.size() > 4)
        return QString();
    for (QChar ch : state)
        if (ch < u'A' || ch > u'Z')
            return QString();
    return state;
}

// The FMRE's rules: RTTY on 80 to 10 m, a station once per band; 2 points
// within the own country, 3 with another country, 4 with any Mexican
// station. Each Mexican state and each DXCC country count once per band;
// Mexico counts as no country. A maritime mobile station counts its points
// only.
Credit mexicoRttyCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!rttyContact(c) || w.entity.isEmpty())
        return {};
    const bool mexican = inMexico(w);
    Credit out{true, mexican ? 4.0 : dxccKey(r.own) == dxccKey(w) ? 2.0 : 3.0, {}};
    if (maritimeMobile(c.call))
        return out;
    if (!mexican)
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    else if (const QString state = mexicanStateOf(c.field("INFO")); !state.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, state)});
    return out;
}

} // namespace

std::span<const ContestRules> latinAmerica()
{
    static const ContestRules kRules[] = {
        {Contest::WwsaCw, kWwsaCwNames, kWwsaCwIds, tables::kBands80To10, Scope::CallBand, wwsaCwCredit},
        {Contest::CvaDx, kCvaDxNames, kCvaDxIds, tables::kBands160To10, Scope::CallBand, cvaDxCredit, "states"},
        {Contest::VenezuelanIndependence, kVenezuelaNames, kVenezuelaIds, tables::kBands160To10, Scope::CallBand,
         venezuelaCredit, "call areas"},
        {Contest::MexicoRtty, kMexicoRttyNames, kMexicoRttyIds, tables::kBands80To10, Scope::CallBand,
         mexicoRttyCredit, "states"},
    };
    return kRules;
}

} // namespace rulebook::family
