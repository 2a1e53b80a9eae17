// The DX contests of the European societies, each by its published rules:
// the DARC's WAE DX Contest (with its QTCs) and Worked All Germany Contest,
// the PZK's SP DX Contest, the Czech Radio Club's OK-OM DX Contest, the UBA
// DX Contest, the USKA's Helvetia Contest, the Hungarian DX Contest, the
// Bulgarian Federation's LZ DX Contest and the ARI International DX
// Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::dxccIs;
using tables::onBand;

bool europeanStation(const Station& s) { return s.continent.compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0; }
bool europeCwOrPhone(const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    return mode == QLatin1String("CW") || mode == QLatin1String("PH");
}

// ---- WAE DX -------------------------------------------------------------------

constexpr const char* kWaeNames[] = {"WAEDX CONTEST"};
constexpr const char* kWaeIds[] = {"DARC-WAEDC-CW", "DARC-WAEDC-SSB", "DARC-WAEDC-RTTY"};

// The multipliers count 4 times on 80 m, 3 times on 40 m and twice on 20,
// 15 and 10 m.
int waeWeight(const Contact& c) { return onBand(c, "80") ? 4 : onBand(c, "40") ? 3 : 2; }

// The countries whose call areas are multipliers of their own, whatever
// the station's place: the USA, Canada, Australia, New Zealand, South
// Africa, Japan, Brazil and Asiatic Russia (RA8, RA9, RA0), by their DXCC
// numbers. "" for another country or a call without an area digit.
QString waeCallArea(const Contact& c)
{
    if (!dxccIs(c.station, {291, 1, 150, 170, 462, 339, 108, 15}))
        return QString();
    const int area = tables::callAreaOf(c.call);
    return area < 0 ? QString() : dxccKey(c.station) + u'/' + QString::number(area);
}

// CW and SSB: a contact is one between a European and a non-European
// station, worth 1 point. Europeans count each non-European DXCC entity,
// and each call area of the countries above, once per band; the others
// each European country of the WAE list once per band. In RTTY everyone
// works everyone, 1 point a contact, and every station counts the European
// countries of the WAE list, the DXCC entities outside Europe and the call
// areas. A maritime mobile station counts no multiplier.
Credit waeCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (w.entity.isEmpty() || w.continent.isEmpty())
        return {};
    const bool rtty = modeFamily(c.mode) == QLatin1String("DG");
    if (!rtty && europeanStation(r.own) == europeanStation(w))
        return {};
    Credit out{true, 1, {}};
    if (maritimeMobile(c.call))
        return out;
    QString key = waeCallArea(c);
    if (key.isEmpty())
        key = europeanStation(w) ? w.entity.trimmed().toUpper() : dxccKey(w);
    out.multipliers.push_back({Kind::Country, bandKey(c, key), waeWeight(c)});
    return out;
}

// Each QTC sent or received is worth 1 point, at most 10 with one station.
// In CW and SSB only a non-European station sends QTCs, to a European one;
// in RTTY they go either way between stations of different continents.
Credit waeQtcCredit(const Rules& r, const Contact& c)
{
    const Station& partner = c.station;
    if (partner.continent.isEmpty() || r.own.continent.isEmpty())
        return {};
    bool counts = false;
    if (modeFamily(c.mode) == QLatin1String("DG"))
        counts = !sameContinent(r.own, partner);
    else if (c.qtc == Contact::Qtc::Sent)
        counts = !europeanStation(r.own) && europeanStation(partner);
    else
        counts = europeanStation(r.own) && !europeanStation(partner);
    return counts ? Credit{true, 1, {}} : Credit{};
}

// ---- SP DX ------------------------------------------------------------------

constexpr const char* kSpDxNames[] = {"SP DX CONTEST (NON SP)"};
constexpr const char* kSpDxIds[] = {"SPDX"};

// CW and phone, a station once per band and mode. Stations outside Poland
// work Polish stations only, 3 points each, and count each province
// (voivodeship) once per band whatever the mode; Polish stations work the
// rest of the world, 3 points outside Europe and 1 within it, and count
// each DXCC entity once per band.
Credit spDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!europeCwOrPhone(c) || w.entity.isEmpty())
        return {};
    if (tables::inPoland(r.own)) {
        if (tables::inPoland(w))
            return {};
        Credit out{true, europeanStation(w) ? 1.0 : 3.0, {}};
        if (!maritimeMobile(c.call))
            out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
        return out;
    }
    if (!tables::inPoland(w))
        return {};
    Credit out{true, 3, {}};
    if (const QString province = tables::polishProvinceOf(c.field("INFO")); !province.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, province)});
    return out;
}

// ---- OK-OM DX ------------------------------------------------------------------

constexpr const char* kOkOmNames[] = {"OK-OM DX CONTEST"};
constexpr const char* kOkOmIds[] = {"OK-OM-DX-CW", "OK-OM-DX-SSB"};

// The CW contest: Czech and Slovak stations work the rest of the world and
// the rest of the world works them, a station once per band. A contact is
// worth 1 point when the station outside the two republics is in Europe, 3
// when it is not. Czech and Slovak stations count each WPX prefix once per
// band, the others each district once per band.
//
// The SSB contest: everyone works everyone. Outside the two republics a
// Czech or Slovak station is worth 10 points, the own country 1, another
// country of the own continent 3, another continent 5; in them the own
// country 2, 3 and 5 likewise. A maritime mobile station is worth 5 and no
// multiplier. Each district and each DXCC entity counts once per band.
Credit okOmCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (w.entity.isEmpty())
        return {};
    const bool ownHome = tables::inCzechOrSlovakRepublic(r.own);
    const bool workedHome = tables::inCzechOrSlovakRepublic(w);
    const QString district = tables::districtOf(c.field("INFO"));
    const QString mode = modeFamily(c.mode);
    if (mode == QLatin1String("PH")) {
        if (maritimeMobile(c.call))
            return {true, 5, {}};
        double points = sameCountry(r.own, w) ? (ownHome ? 2 : 1) : sameContinent(r.own, w) ? 3 : 5;
        if (!ownHome && workedHome)
            points = 10;
        Credit out{true, points, {}};
        if (workedHome && !district.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, district)});
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
        return out;
    }
    if (mode != QLatin1String("CW") || ownHome == workedHome)
        return {};
    Credit out{true, europeanStation(ownHome ? w : r.own) ? 1.0 : 3.0, {}};
    if (ownHome) {
        if (!c.prefix.isEmpty())
            out.multipliers.push_back({Kind::Prefix, bandKey(c, c.prefix.toUpper())});
    } else if (!district.isEmpty()) {
        out.multipliers.push_back({Kind::Location, bandKey(c, district)});
    }
    return out;
}

// ---- UBA DX -------------------------------------------------------------------

constexpr const char* kUbaNames[] = {"UBA DX CONTEST"};
constexpr const char* kUbaIds[] = {"UBA-DX-CW", "UBA-DX-SSB"};

// Worked from outside Belgium, on CW and SSB, a station once per band: a
// Belgian station is worth 10 points, a station of a member country of the
// European Union 3, any other 1; each Belgian province, each Belgian
// prefix and each member country of the European Union count once per
// band. Contacts with Russia and Belarus earn nothing. The Belgian side is
// not scored here.
Credit ubaCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!europeCwOrPhone(c) || w.entity.isEmpty() || tables::inBelgium(r.own) || tables::excludedBySponsors(w))
        return {};
    if (tables::inBelgium(w)) {
        Credit out{true, 10, {}};
        if (const QString province = tables::belgianProvinceOf(c.field("INFO")); !province.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, province)});
        if (!c.prefix.isEmpty())
            out.multipliers.push_back({Kind::Prefix, bandKey(c, c.prefix.toUpper())});
        return out;
    }
    if (!tables::inEuropeanUnion(w))
        return {true, 1, {}};
    Credit out{true, 3, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    return out;
}

// The UBA's rules: a Belgian station sends its province after its serial,
// any other station its serial alone.
bool ubaSendsNothingIn(const QString& upperField, const Station& sender)
{
    return upperField == QLatin1String("INFO") && !sender.entity.isEmpty() && !tables::inBelgium(sender);
}

// ---- Worked All Germany -----------------------------------------------------------

constexpr const char* kWagNames[] = {"WORKED ALL GERMANY CONTEST"};
constexpr const char* kWagIds[] = {"WAG", "DARC-WAG"};

// The DARC's rules: CW and SSB on 80 to 10 m, a station once per band and
// mode. German stations work everyone: a German station is worth 1 point,
// another European station 3, a station of another continent 5; each
// country of the DXCC and WAE lists counts once per band. The others work
// German stations only, 3 points each, and count each German district (the
// first letter of the DOK sent) once per band.
Credit wagCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!europeCwOrPhone(c) || w.entity.isEmpty())
        return {};
    if (!tables::inGermany(r.own)) {
        if (!tables::inGermany(w))
            return {};
        Credit out{true, 3, {}};
        if (const QString district = tables::dokDistrictOf(c.field("INFO")); !district.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, district)});
        return out;
    }
    Credit out{true, tables::inGermany(w) ? 1.0 : europeanStation(w) ? 3.0 : 5.0, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back(
            {Kind::Country, bandKey(c, europeanStation(w) ? w.entity.trimmed().toUpper() : dxccKey(w))});
    return out;
}

// ---- Helvetia -------------------------------------------------------------------

constexpr const char* kHelvetiaNames[] = {"HELVETIA CONTEST"};
constexpr const char* kHelvetiaIds[] = {"HELVETIA"};

// The USKA's rules: CW, SSB and the digital modes on 160 to 10 m, a
// station once per band and mode, everyone working everyone. A Swiss
// station is worth 10 points, another station of the own continent 1, a
// station of another continent 3. Each canton (sent by the Swiss stations)
// and each DXCC entity, Switzerland among them, count once per band.
Credit helvetiaCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (modeFamily(c.mode).isEmpty() || w.entity.isEmpty())
        return {};
    const bool swiss = tables::inSwitzerland(w);
    Credit out{true, swiss ? 10.0 : sameContinent(r.own, w) ? 1.0 : 3.0, {}};
    if (swiss)
        if (const QString canton = tables::swissCantonOf(c.field("INFO")); !canton.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, canton)});
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    return out;
}

// ---- Hungarian DX ----------------------------------------------------------------

constexpr const char* kHungarianDxNames[] = {"HUNGARIAN DX CONTEST"};
constexpr const char* kHungarianDxIds[] = {"HA-DX"};

// The Hungarian Radioamateur Society's rules: CW and SSB on 160 to 10 m, a
// station once per band and mode, everyone working everyone. A contact in
// the own DXCC country is worth 1 point (the rules list it first, so a
// Hungarian station working another scores 1), another country of the own
// continent 1, another continent 3, a Hungarian station 6. A Hungarian
// station sends its county or its HA-DXC member number: each county and
// each member number counts once per band. A log without a multiplier
// scores its points.
Credit hungarianDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!europeCwOrPhone(c) || w.entity.isEmpty())
        return {};
    const bool hungarian = tables::inHungary(w);
    const double points = sameCountry(r.own, w) ? 1 : hungarian ? 6 : sameContinent(r.own, w) ? 1 : 3;
    Credit out{true, points, {}};
    if (!hungarian)
        return out;
    const QString sent = c.field("INFO").trimmed();
    if (const QString county = tables::hungarianCountyOf(sent); !county.isEmpty()) {
        out.multipliers.push_back({Kind::Location, bandKey(c, county)});
    } else {
        bool number = false;
        const int member = sent.toInt(&number);
        if (number && member > 0)
            out.multipliers.push_back({Kind::Location, bandKey(c, u'#' + QString::number(member))});
    }
    return out;
}

// ---- LZ DX ------------------------------------------------------------------------

constexpr const char* kLzDxNames[] = {"LZ DX CONTEST"};
constexpr const char* kLzDxIds[] = {"LZ-DX"};

// The Bulgarian Federation of Radio Amateurs' rules: CW and SSB on 80 to 10
// m, a station once per band and mode, everyone working everyone. A
// Bulgarian station is worth 10 points to a station outside Bulgaria, a
// station of another continent 3, one of the own continent (the own
// country among them, and a Bulgarian station to another) 1. The
// Bulgarian stations send their district, the others their ITU zone: each
// district and each ITU zone counts once per band.
Credit lzDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!europeCwOrPhone(c) || w.entity.isEmpty())
        return {};
    const bool bulgarian = tables::inBulgaria(w);
    const double points = bulgarian && !tables::inBulgaria(r.own) ? 10 : sameContinent(r.own, w) ? 1 : 3;
    Credit out{true, points, {}};
    // The look-up keeps the zone of some stations (those of the USA and
    // Canada) with a star after it ("8*"): the zone is the number.
    QString sent = c.field("ZONE").trimmed();
    if (sent.endsWith(u'*'))
        sent.chop(1);
    if (bulgarian) {
        if (const QString district = tables::bulgarianDistrictOf(sent); !district.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, district)});
    } else if (const QString zone = ituZoneOf(sent); !zone.isEmpty()) {
        out.multipliers.push_back({Kind::ItuZone, bandKey(c, zone)});
    }
    return out;
}

// ---- ARI International DX ----------------------------------------------------------

constexpr const char* kAriDxNames[] = {"ARI INTERNATIONAL DX CONTEST"};
constexpr const char* kAriDxIds[] = {"ARI-DX"};

// The Associazione Radioamatori Italiani's rules: CW, SSB and RTTY on 160
// to 10 m (RTTY 80 to 10 m), a station once per band and mode, everyone
// working everyone. A contact in the own DXCC country is worth 0 points
// (its multipliers count), another country of the own continent 1, another
// continent 3, an Italian station (I, IS0) 10. Each Italian province (sent
// by the Italian stations) and each DXCC country but I and IS0 count once
// per band.
Credit ariDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    const QString logMode = c.mode.trimmed().toUpper();
    const bool rtty = logMode == QLatin1String("RY") || logMode == QLatin1String("RTTY");
    if (w.entity.isEmpty() || (mode != QLatin1String("CW") && mode != QLatin1String("PH") && !rtty) ||
        (rtty && onBand(c, "160")))
        return {};
    const bool italian = tables::inItaly(w);
    const double points = dxccKey(r.own) == dxccKey(w) ? 0 : italian ? 10 : sameContinent(r.own, w) ? 1 : 3;
    Credit out{true, points, {}};
    if (italian) {
        if (const QString province = tables::italianProvinceOf(c.field("INFO")); !province.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, province)});
    } else if (!maritimeMobile(c.call)) {
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    }
    return out;
}

} // namespace

std::span<const ContestRules> europe()
{
    static const ContestRules kRules[] = {
        {Contest::Wae, kWaeNames, kWaeIds, tables::kBands80To10, Scope::CallBand, waeCredit, nullptr, waeQtcCredit, 10},
        {Contest::SpDx, kSpDxNames, kSpDxIds, tables::kBands160To10, Scope::CallBandMode, spDxCredit, "provinces"},
        {Contest::OkOmDx, kOkOmNames, kOkOmIds, tables::kBands160To10, Scope::CallBand, okOmCredit, "districts"},
        {Contest::UbaDx, kUbaNames, kUbaIds, tables::kBands80To10, Scope::CallBand, ubaCredit, "provinces", nullptr, 0,
         nullptr, 0, false, false, false, false, nullptr, ubaSendsNothingIn},
        {Contest::Wag, kWagNames, kWagIds, tables::kBands80To10, Scope::CallBandMode, wagCredit, "districts"},
        {Contest::Helvetia, kHelvetiaNames, kHelvetiaIds, tables::kBands160To10, Scope::CallBandMode, helvetiaCredit,
         "cantons"},
        {Contest::HungarianDx, kHungarianDxNames, kHungarianDxIds, tables::kBands160To10, Scope::CallBandMode,
         hungarianDxCredit, "counties and members", nullptr, 0, nullptr, 0, false, false, true},
        {Contest::LzDx, kLzDxNames, kLzDxIds, tables::kBands80To10, Scope::CallBandMode, lzDxCredit, "districts"},
        {Contest::AriDx, kAriDxNames, kAriDxIds, tables::kBands160To10, Scope::CallBandMode, ariDxCredit, "provinces"},
    };
    return kRules;
}

} // namespace rulebook::family
