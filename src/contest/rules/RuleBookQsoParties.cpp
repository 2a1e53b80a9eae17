// The QSO parties of more states, each by its sponsor's current rules, from
// inside and from outside the state: the New England QSO Party
// (https://neqp.org/rules/) and the Ohio QSO Party
// (https://www.ohqp.org/index.php/rules/), whose counties are those of
// their multiplier lists (NEQP.DAT, OHQP.DAT); and the U.S. Counties QSO
// Party, the Mobile Amateur Radio Awards Club's county hunters' SSB contest
// (https://marac.org/ssbrules.htm), whose counties are the 3,142 of the
// award database.
#include "contest/rules/RuleBookCounties.h"
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"
#include "contest/rules/RuleBookNorthAmericanPlaces.h"

namespace rulebook::family {

namespace {

constexpr const char* kNeqpNames[] = {"NEW ENGLAND QSO PARTY"};
constexpr const char* kNeqpIds[] = {"NEQP"};
constexpr const char* kOhqpNames[] = {"OHIO QSO PARTY"};
constexpr const char* kOhqpIds[] = {"OH-QSO-PARTY", "MRRC-OHQP"};
constexpr const char* kUsCountiesNames[] = {"U.S. COUNTIES QSO PARTY"};
constexpr const char* kUsCountiesIds[] = {"US-COUNTIES-QSO"};

constexpr const char* kNeqpList = "NEQP.DAT";
constexpr const char* kOhqpList = "OHQP.DAT";

QString partyUpper(const QString& text) { return text.trimmed().toUpper(); }

bool partyInUsaOrCanada(const Station& s) { return places::inFiftyStates(s) || places::inCanadaEntity(s); }

// What the contact received where its station says where it is, in
// capitals without blanks (nor the look-up's "*" after a state it found): a
// mobile station is a new station in each county or place it moves to.
QString partyPlaceWorked(const Contact& c) { return counties::nameKey(c.location); }

// ---- New England QSO Party ----------------------------------------------------------

// The six New England states.
bool inNewEngland(const QString& state)
{
    for (const char* s : {"CT", "MA", "ME", "NH", "RI", "VT"})
        if (state == QLatin1String(s))
            return true;
    return false;
}

// The mode a contact is counted in: phone, or CW, with which the digital
// modes are one.
QString neqpMode(const Contact& c)
{
    const QString family = modeFamily(c.mode);
    if (family.isEmpty())
        return {};
    return family == QLatin1String("PH") ? family : QStringLiteral("CW");
}

// 80 to 10 m, each station once per band and mode; 1 point on phone, 2 on
// CW and digital. A New England station sends its county and state
// ("HARCT"), any other its state, province or "DX". Stations outside New
// England work New England alone and count each of its 67 counties once;
// New England stations work everyone and count each of the 50 states (a
// county as its state), each of the 14 Canadian provinces and territories
// (Labrador apart from Newfoundland) and each other DXCC country once.
Credit neqpCredit(const Rules& r, const Contact& c)
{
    const QString mode = neqpMode(c);
    const QString received = counties::nameKey(c.location);
    if (mode.isEmpty() || received.isEmpty())
        return {};
    const double points = mode == QLatin1String("PH") ? 1 : 2;
    const QString county = counties::partyCountyOf(QLatin1String(kNeqpList), received);
    if (!inNewEngland(r.ownLocation)) {
        if (county.isEmpty())
            return {};
        return {true, points, {{Kind::Location, county}}};
    }
    Credit out{true, points, {}};
    if (!county.isEmpty())
        out.multipliers.push_back(
            {Kind::Location, counties::partyCountyState(QLatin1String(kNeqpList), county)});
    else if (tables::isUsState(received) || tables::isCanadianCallArea(received))
        out.multipliers.push_back({Kind::Location, received});
    else if (!partyInUsaOrCanada(c.station) && !maritimeMobile(c.call) && !dxccKey(c.station).isEmpty())
        out.multipliers.push_back({Kind::Country, dxccKey(c.station)});
    return out;
}

// A station is told apart by the mode it is counted in and the place it
// sends, besides its call and band.
QString neqpWorkedAlso(const Contact& c) { return keyOf(neqpMode(c), partyPlaceWorked(c)); }

// ---- Ohio QSO Party ---------------------------------------------------------------------

// The 49 states but Ohio, the District of Columbia and the 11 Canadian
// multipliers of the sponsor's list (NT for the three territories).
bool ohqpStateOrProvince(const QString& sent)
{
    if (sent == QLatin1String("OH"))
        return false;
    if (tables::isUsState(sent) || sent == QLatin1String("DC"))
        return true;
    for (const char* p : {"NL", "PE", "NS", "NB", "QC", "ON", "MB", "SK", "AB", "BC", "NT"})
        if (sent == QLatin1String(p))
            return true;
    return false;
}

// 160 to 10 m, CW and SSB, each station once per band and mode; 1 point on
// SSB, 2 on CW. An Ohio station sends its county, a station of the USA or
// Canada its state or province, any other "DX". Stations outside Ohio work
// Ohio alone and count its 88 counties; Ohio stations work everyone and
// count the counties, the other 49 states, DC, 11 Canadian provinces and
// territories and DX as one. Every multiplier counts once in each mode.
Credit ohqpCredit(const Rules& r, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    if (mode != QLatin1String("CW") && mode != QLatin1String("PH"))
        return {};
    const QString received = counties::nameKey(c.location);
    if (received.isEmpty())
        return {};
    const double points = mode == QLatin1String("PH") ? 1 : 2;
    const QString county = counties::partyCountyOf(QLatin1String(kOhqpList), received);
    if (r.ownLocation != QLatin1String("OH")) {
        if (county.isEmpty())
            return {};
        return {true, points, {{Kind::Location, keyOf(mode, county)}}};
    }
    Credit out{true, points, {}};
    if (!county.isEmpty() || ohqpStateOrProvince(received))
        out.multipliers.push_back({Kind::Location, keyOf(mode, county.isEmpty() ? received : county)});
    else if (received == QLatin1String("DX"))
        out.multipliers.push_back({Kind::Country, keyOf(mode, received)});
    return out;
}

QString ohqpWorkedAlso(const Contact& c) { return partyPlaceWorked(c); }

// ---- U.S. Counties QSO Party ------------------------------------------------------------

// A mobile station signs /M.
bool countyMobile(const QString& call) { return partyUpper(call).endsWith(QLatin1String("/M")); }

// The state a county hunter sent, in capitals: the look-up's mark after a
// state it found ("AK*") is no part of it.
QString countyStateSent(const Contact& c) { return counties::nameKey(c.location); }

// The counties a station sent: one, or the two of a county line
// ("JACKSON/CALHOUN"), each of its state.
QStringList countiesSent(const Contact& c)
{
    QStringList out;
    const QString state = countyStateSent(c);
    for (const QString& part : c.field("COUNTY").split(u'/', Qt::SkipEmptyParts).mid(0, 2))
        if (const QString county = counties::usCountyOf(state, part); !county.isEmpty() && !out.contains(county))
            out << county;
    return out;
}

// SSB on 80 to 10 m. A station in a county of the 50 states sends its state
// and county, a mobile on a county line both counties; any other station
// "DX". One station of each contact must be in a county: fixed stations
// count 1 point, mobiles (signing /M) 15, and a station of the USA counts 5
// for a station outside. Fixed stations once per band, mobiles once per
// county and band; a county line is one contact and both its counties.
// Each county counts once, whatever the band.
Credit usCountiesCredit(const Rules& r, const Contact& c)
{
    if (modeFamily(c.mode) != QLatin1String("PH"))
        return {};
    const bool ownInCounty = places::inFiftyStates(r.own);
    if (!places::inFiftyStates(c.station))
        return ownInCounty ? Credit{true, 5, {}} : Credit{};
    Credit out{true, countyMobile(c.call) ? 15.0 : 1.0, {}};
    for (const QString& county : countiesSent(c))
        out.multipliers.push_back({Kind::Location, county});
    return out;
}

QString usCountiesWorkedAlso(const Contact& c)
{
    return keyOf(countyStateSent(c), counties::nameKey(c.field("COUNTY")));
}

// A station outside the 50 states sends "DX" and no county.
bool usCountiesSendsNothingIn(const QString& upperField, const Station& sender)
{
    return upperField == QLatin1String("COUNTY") && !places::inFiftyStates(sender);
}

} // namespace

std::span<const ContestRules> qsoParties()
{
    static const ContestRules kRules[] = {
        {Contest::NewEnglandQsoParty, kNeqpNames, kNeqpIds, tables::kBands80To10, Scope::CallBand, neqpCredit,
         "counties/states", nullptr, 0, nullptr, 0, false, false, false, false, nullptr, nullptr, 0, nullptr,
         neqpWorkedAlso},
        {Contest::OhioQsoParty, kOhqpNames, kOhqpIds, tables::kBands160To10, Scope::CallBandMode, ohqpCredit,
         "counties/states", nullptr, 0, nullptr, 0, false, false, false, false, nullptr, nullptr, 0, nullptr,
         ohqpWorkedAlso},
        {Contest::UsCountiesQsoParty, kUsCountiesNames, kUsCountiesIds, tables::kBands80To10, Scope::CallBand,
         usCountiesCredit, "counties", nullptr, 0, nullptr, 0, false, false, false, false, nullptr,
         usCountiesSendsNothingIn, 0, nullptr, usCountiesWorkedAlso},
    };
    return kRules;
}

} // namespace rulebook::family
