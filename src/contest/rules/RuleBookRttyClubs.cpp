// The RTTY contests of the teleprinter societies and the contests of Radio
// Amateurs of Canada, each by its sponsor's published rules: the BARTG HF
// RTTY Contest, the SARTG WW RTTY Contest, the JARTS WW RTTY Contest, the
// RAC Canada Day and Canada Winter Contests and the Ukrainian DX DIGI
// Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::dxccIs;

// A contact in RTTY (the log's "RY"); the RTTY contests score no other mode.
bool inRtty(const Contact& c)
{
    const QString mode = c.mode.trimmed().toUpper();
    return mode == QLatin1String("RY") || mode == QLatin1String("RTTY");
}

// The four countries whose call areas the RTTY contests count apart: the
// USA, Canada, Japan and Australia, by their DXCC numbers (their islands of
// other numbers are countries of their own).
bool ofCallAreaCountry(const Station& s) { return dxccIs(s, {291, 1, 339, 150}); }

// The call area of a station of those four countries as the multiplier's
// key ("#291/4": the digit of the call's prefix, a portable "/4" taking its
// place); "" for another country or a call without a digit.
QString callAreaKey(const Contact& c)
{
    if (!ofCallAreaCountry(c.station))
        return QString();
    const int area = tables::callAreaOf(c.call);
    return area < 0 ? QString() : dxccKey(c.station) + u'/' + QString::number(area);
}

// The DXCC country and, in the four countries above, the call area, each
// once per band; a maritime mobile station is in no country and counts
// neither.
void countryAndCallArea(const Contact& c, Credit& out, bool countryToo)
{
    if (maritimeMobile(c.call))
        return;
    const QString area = callAreaKey(c);
    if (countryToo || area.isEmpty())
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(c.station))});
    if (!area.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, area)});
}

} // namespace

void countryAndCallAreaMultipliers(const Contact& c, Credit& out, bool countryToo)
{
    countryAndCallArea(c, out, countryToo);
}

namespace {

// ---- BARTG HF RTTY ------------------------------------------------------------

constexpr const char* kBartgNames[] = {"BARTG HF RTTY CONTEST"};
constexpr const char* kBartgIds[] = {"BARTG-RTTY"};

// The British Amateur Radio Teleprinter Group's rules: RTTY on 80 to 10 m,
// a station once per band, every contact 1 point. Each DXCC country (the
// USA, Canada, Japan and Australia among them) and each call area of those
// four counts once per band; the score is the points times those
// multipliers times the continents worked.
Credit bartgCredit(const Rules&, const Contact& c)
{
    if (!inRtty(c) || c.station.entity.isEmpty())
        return {};
    Credit out{true, 1, {}};
    countryAndCallArea(c, out, true);
    return out;
}

// ---- SARTG WW RTTY ------------------------------------------------------------

constexpr const char* kSartgNames[] = {"SARTG WW RTTY CONTEST"};
constexpr const char* kSartgIds[] = {"SARTG-WW-RTTY"};

// The Scandinavian Amateur Radio Teleprinter Group's rules: RTTY on 80 to
// 10 m, a station once per band; the own DXCC country 5 points, another
// country of the own continent 10, another continent 15. Each DXCC country
// (the USA, Canada, Japan and Australia among them) and each call area of
// those four counts once per band.
Credit sartgCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!inRtty(c) || w.entity.isEmpty())
        return {};
    Credit out{true, dxccKey(r.own) == dxccKey(w) ? 5.0 : sameContinent(r.own, w) ? 10.0 : 15.0, {}};
    countryAndCallArea(c, out, true);
    return out;
}

// ---- JARTS WW RTTY ------------------------------------------------------------

constexpr const char* kJartsNames[] = {"JARTS WW RTTY CONTEST"};
constexpr const char* kJartsIds[] = {"JARTS-WW-RTTY"};

// The Japanese Amateur Radio Teleprinter Society's rules: RTTY on 80 to
// 10 m, a station once per band; 2 points within the own continent, 3
// outside it. Each DXCC entity but the USA, Canada, Japan and Australia,
// and each call area of those four, counts once per band (the own country
// and call area too). A maritime mobile station is worth 2 points wherever
// it is, and no multiplier (the JARL's rules of the contest).
Credit jartsCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!inRtty(c) || w.entity.isEmpty())
        return {};
    Credit out{true, sameContinent(r.own, w) || maritimeMobile(c.call) ? 2.0 : 3.0, {}};
    countryAndCallArea(c, out, false);
    return out;
}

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

// ---- Ukrainian DX DIGI -----------------------------------------------------------

constexpr const char* kUkrainianDigiNames[] = {"UKRAINIAN DX DIGI CONTEST"};
constexpr const char* kUkrainianDigiIds[] = {"UR-DX-DIGI"};

// The 27 Ukrainian oblasts by the two letters of the Ukrainian contests
// (the list of the R-100-O award).
constexpr const char* kUkrainianOblasts[] = {"VI", "VO", "LU", "DN", "ZH", "ZA", "ZP", "KO", "KI",
                                             "KR", "LV", "NI", "OD", "PO", "RI", "DO", "IF", "SU",
                                             "TE", "HA", "HE", "HM", "CH", "CR", "CN", "KV", "SL"};

bool ukrainianOblast(const QString& upper)
{
    for (const char* oblast : kUkrainianOblasts)
        if (upper == QLatin1String(oblast))
            return true;
    return false;
}

bool inUkraine(const Station& s) { return dxccIs(s, {288}); }

// The Ukrainian Amateur Radio League's and the Ukrainian Contest Club's
// rules: RTTY and PSK63 on 80 to 10 m, a station once per band in each of
// the two modes. Outside Ukraine a contact within the own continent is
// worth 1 point, with another continent 3, with a Ukrainian station 5 from
// Europe and 10 from elsewhere; a Ukrainian station scores 1 for another
// Ukrainian station and the others as they do. A maritime mobile station
// is worth 5 points and no multiplier. Every contact on 80 m counts twice.
// Each DXCC country and each oblast counts once per band and mode.
Credit ukrainianDigiCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = digitalModeKey(c.mode);
    if ((mode != QLatin1String("RY") && mode != QLatin1String("PSK63")) || w.entity.isEmpty())
        return {};
    const bool maritime = maritimeMobile(c.call);
    double points = 0;
    if (maritime)
        points = 5;
    else if (inUkraine(w))
        points = inUkraine(r.own) ? 1 : r.own.continent.compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0 ? 5 : 10;
    else
        points = sameContinent(r.own, w) ? 1 : 3;
    if (tables::onBand(c, "80"))
        points *= 2;
    Credit out{true, points, {}};
    if (maritime)
        return out;
    const QString bandMode = keyOf(QStringView(c.band).trimmed(), mode);
    out.multipliers.push_back({Kind::Country, keyOf(bandMode, dxccKey(w))});
    if (const QString oblast = c.field("INFO").trimmed().toUpper(); inUkraine(w) && ukrainianOblast(oblast))
        out.multipliers.push_back({Kind::Location, keyOf(bandMode, oblast)});
    return out;
}

} // namespace

std::span<const ContestRules> digital()
{
    static const ContestRules kRules[] = {
        {Contest::BartgHfRtty, kBartgNames, kBartgIds, tables::kBands80To10, Scope::CallBand, bartgCredit,
         "call areas", nullptr, 0, nullptr, 0, false, false, false, true},
        {Contest::SartgWwRtty, kSartgNames, kSartgIds, tables::kBands80To10, Scope::CallBand, sartgCredit,
         "call areas"},
        {Contest::JartsWwRtty, kJartsNames, kJartsIds, tables::kBands80To10, Scope::CallBand, jartsCredit,
         "call areas"},
        {Contest::RacCanada, kRacNames, kRacIds, kRacBands, Scope::CallBandMode, racCredit, "provinces"},
        {Contest::UkrainianDxDigi, kUkrainianDigiNames, kUkrainianDigiIds, tables::kBands80To10,
         Scope::CallBandDigitalMode, ukrainianDigiCredit, "oblasts"},
    };
    return kRules;
}

} // namespace rulebook::family
