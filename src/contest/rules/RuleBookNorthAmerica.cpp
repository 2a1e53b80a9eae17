// The contests of North America's sponsors, each by its current rules: the
// North American QSO Parties (CW, SSB and RTTY) and the North American
// Sprints (CW and SSB) by the National Contest Journal's NAQP rules
// (https://ncjweb.com/NAQP-Rules.pdf) and CW Sprint rules
// (https://ncjweb.com/Sprint-Rules.pdf) and the SSB Sprint's own
// (https://ssbsprint.com/rules/), and Radio Amateurs of Canada's Canada Day
// and Canada Winter Contests by RAC's rules.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"
#include "contest/rules/RuleBookNorthAmericanPlaces.h"

namespace rulebook::family {

namespace {

constexpr const char* kNaqpCwNames[] = {"NORTH AMERICAN QSO PARTY CW"};
constexpr const char* kNaqpCwIds[] = {"NAQP-CW"};
constexpr const char* kNaqpSsbNames[] = {"NORTH AMERICAN QSO PARTY SSB"};
constexpr const char* kNaqpSsbIds[] = {"NAQP-SSB"};
constexpr const char* kNaqpRttyNames[] = {"NORTH AMERICAN QSO PARTY RTTY"};
constexpr const char* kNaqpRttyIds[] = {"NAQP-RTTY"};
constexpr const char* kNaSprintCwNames[] = {"NORTH AMERICAN SPRINT CW"};
constexpr const char* kNaSprintCwIds[] = {"NA-SPRINT-CW"};
constexpr const char* kNaSprintSsbNames[] = {"NORTH AMERICAN SPRINT SSB"};
constexpr const char* kNaSprintSsbIds[] = {"NA-SPRINT-SSB"};

constexpr const char* kSprintBands[] = {"80", "40", "20"};

// North America as both contests count it: the DXCC entities of the
// continent, and Hawaii.
bool inNorthAmericaOfTheParties(const Station& s)
{
    return s.continent.trimmed().compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0 ||
           places::entityIs(s, 110, "KH6");
}

// The multiplier a North American station's contact offers: its state (the
// 50 states and the District of Columbia, Alaska and Hawaii among them) or
// its Canadian province or territory, as sent; the DXCC entity of any other
// North American station. Stations outside North America and maritime
// mobile stations offer none.
std::optional<Multiplier> naMultiplierOf(const Contact& c)
{
    const Station& w = c.station;
    const QString sent = c.location.trimmed().toUpper();
    if (maritimeMobile(c.call))
        return std::nullopt;
    // The United States with Alaska and Hawaii send their state.
    if (places::inFiftyStates(w)) {
        if (tables::isUsState(sent) || sent == QLatin1String("DC"))
            return Multiplier{Kind::Location, sent};
        return std::nullopt;
    }
    if (places::inCanadaEntity(w)) {
        if (tables::isCanadianProvince(sent))
            return Multiplier{Kind::Location, sent};
        return std::nullopt;
    }
    if (!inNorthAmericaOfTheParties(w))
        return std::nullopt;
    const QString country = dxccKey(w);
    if (country.isEmpty())
        return std::nullopt;
    return Multiplier{Kind::Country, country};
}

// A contact between a North American station and any other is worth 1
// point: a station outside North America works North American stations
// only. Every station sends its name, a North American one its state,
// province or country besides.
std::optional<Credit> naPartyContact(const Rules& r, const Contact& c)
{
    if (!inNorthAmericaOfTheParties(r.own) && !inNorthAmericaOfTheParties(c.station))
        return std::nullopt;
    if (c.field("NAME").trimmed().isEmpty())
        return std::nullopt;
    return Credit{true, 1, {}};
}

bool naCwMode(const Contact& c) { return modeFamily(c.mode) == QLatin1String("CW"); }
bool naPhoneMode(const Contact& c) { return modeFamily(c.mode) == QLatin1String("PH"); }
bool naRttyMode(const Contact& c) { return digitalModeKey(c.mode) == QLatin1String("RY"); }

// A contact of the party's mode, and the multiplier it offers: once per
// band in the NAQP, once in the Sprint.
Credit naCredit(const Rules& r, const Contact& c, bool (*inMode)(const Contact&), bool perBand)
{
    if (!inMode(c))
        return {};
    std::optional<Credit> out = naPartyContact(r, c);
    if (!out)
        return {};
    if (std::optional<Multiplier> m = naMultiplierOf(c)) {
        if (perBand)
            m->key = bandKey(c, m->key);
        out->multipliers.push_back(*m);
    }
    return *out;
}

// NAQP: each station once per band, in the mode of the party; the
// multipliers count once per band, the score is the points times the
// multipliers of all bands.
Credit naqpCredit(const Rules& r, const Contact& c, bool (*inMode)(const Contact&))
{
    return naCredit(r, c, inMode, true);
}

Credit naqpCwCredit(const Rules& r, const Contact& c) { return naqpCredit(r, c, naCwMode); }
Credit naqpSsbCredit(const Rules& r, const Contact& c) { return naqpCredit(r, c, naPhoneMode); }
Credit naqpRttyCredit(const Rules& r, const Contact& c) { return naqpCredit(r, c, naRttyMode); }

// A station outside North America sends its name alone in the NAQP.
bool naqpSendsNothingIn(const QString& upperField, const Station& sender)
{
    return upperField == QLatin1String("PREFIX") && !inNorthAmericaOfTheParties(sender);
}

// Sprint: 80, 40 and 20 m, each station once per band, in the mode of the
// Sprint; every station sends both calls, its serial, its name and its
// state, province or country ("DX" outside North America). The multipliers
// count once, not once per band. The rule of moving after a call answered
// is the operators' to keep.
Credit naSprintCredit(const Rules& r, const Contact& c, bool (*inMode)(const Contact&))
{
    return naCredit(r, c, inMode, false);
}

Credit naSprintCwCredit(const Rules& r, const Contact& c) { return naSprintCredit(r, c, naCwMode); }
Credit naSprintSsbCredit(const Rules& r, const Contact& c) { return naSprintCredit(r, c, naPhoneMode); }

// ---- RAC Canada Day and Canada Winter -------------------------------------------

constexpr const char* kRacNames[] = {"RAC CANADA DAY CONTEST", "RAC CANADA WINTER CONTEST"};
constexpr const char* kRacIds[] = {"CANADA-DAY", "CANADA-WINTER"};
constexpr const char* kRacBands[] = {"160", "80", "40", "20", "15", "10", "6", "2"};

// Radio Amateurs of Canada's rules: CW and phone on 160 to 2 m, a station
// once per band and mode. A station in Canada (a Canadian maritime mobile
// station, VE0, too) is worth 10 points, a RAC official station (a call
// ending in "RAC") 20, any other 2. Each of the 13 provinces and territories,
// as a Canadian station sends it, counts once per band and mode.
Credit racCredit(const Rules&, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    if (mode != QLatin1String("CW") && mode != QLatin1String("PH"))
        return {};
    const QString call = c.call.trimmed().toUpper();
    const bool canadian = inCanada(c.station) || call.startsWith(QLatin1String("VE0"));
    if (!canadian && c.station.entity.isEmpty())
        return {};
    const bool official = canadian && call.section(u'/', 0, 0).endsWith(QLatin1String("RAC"));
    Credit out{true, official ? 20.0 : canadian ? 10.0 : 2.0, {}};
    const QString sent = c.field("PREFIX").trimmed().toUpper();
    if (inCanada(c.station) && tables::isCanadianProvince(sent))
        out.multipliers.push_back({Kind::Location, keyOf(keyOf(QStringView(c.band).trimmed(), mode), sent)});
    return out;
}

} // namespace

std::span<const ContestRules> northAmerica()
{
    static const ContestRules kRules[] = {
        {Contest::NaqpCw, kNaqpCwNames, kNaqpCwIds, tables::kBands160To10, Scope::CallBand, naqpCwCredit, nullptr,
         nullptr, 0, nullptr, 0, false, false, false, false, nullptr, naqpSendsNothingIn},
        {Contest::NaqpSsb, kNaqpSsbNames, kNaqpSsbIds, tables::kBands160To10, Scope::CallBand, naqpSsbCredit, nullptr,
         nullptr, 0, nullptr, 0, false, false, false, false, nullptr, naqpSendsNothingIn},
        {Contest::NaqpRtty, kNaqpRttyNames, kNaqpRttyIds, tables::kBands80To10, Scope::CallBand, naqpRttyCredit,
         nullptr, nullptr, 0, nullptr, 0, false, false, false, false, nullptr, naqpSendsNothingIn},
        {Contest::NaSprintCw, kNaSprintCwNames, kNaSprintCwIds, kSprintBands, Scope::CallBand, naSprintCwCredit},
        {Contest::NaSprintSsb, kNaSprintSsbNames, kNaSprintSsbIds, kSprintBands, Scope::CallBand, naSprintSsbCredit},
        {Contest::RacCanada, kRacNames, kRacIds, kRacBands, Scope::CallBandMode, racCredit, "provinces"},
    };
    return kRules;
}

} // namespace rulebook::family
