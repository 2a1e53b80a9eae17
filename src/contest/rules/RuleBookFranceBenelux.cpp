// More DX contests of the national societies, each by its published rules:
// the REF's French HF Championship (the REF Contest), the Oceania DX
// Contest, the VERON's PACC, the IARC's Holyland DX Contest and the
// Romanian federation's YO DX HF Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::dxccIs;
using tables::onBand;

bool cwOrPhoneContact(const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    return mode == QLatin1String("CW") || mode == QLatin1String("PH");
}

QString trimmedUpper(const QString& text) { return text.trimmed().toUpper(); }

bool listedHere(std::span<const char* const> list, const QString& upper)
{
    for (const char* item : list)
        if (upper == QLatin1String(item))
            return true;
    return false;
}

// ---- REF Contest --------------------------------------------------------------------

constexpr const char* kRefNames[] = {"REF CONTEST"};
constexpr const char* kRefIds[] = {"REF-CW", "REF-SSB", "REF"};

// The prefixes the overseas French stations send in place of a department.
constexpr const char* kFrenchOverseasPrefixes[] = {"FG", "FH", "FJ", "FK", "FM", "FO", "FP",
                                                   "FR", "FS", "FT", "FW", "FY", "TO"};

// France and Corsica, and the French departments and territories overseas
// (the DXCC entities of the FG, FH, FJ, FK, FM, FO, FP, FR, FS, FT, FW, FY
// and TX prefixes), by their DXCC numbers.
bool frenchStation(const Station& s)
{
    return dxccIs(s, {227, 214, 79, 169, 516, 162, 512, 84, 175, 508, 509, 36, 277, 453, 99, 124, 276, 213, 41, 131,
                      10, 298, 63});
}

// What a French station sends: its department (01 to 95, Corsica's 2A and
// 2B; 20 is none since Corsica was divided), 00 for the REF's headquarters
// station, or the prefix of an overseas station. A department typed
// without its nought ("7") is the department ("07"). "" for anything else.
QString refMultiplierOf(const QString& text)
{
    const QString sent = trimmedUpper(text);
    if (sent == QLatin1String("2A") || sent == QLatin1String("2B"))
        return sent;
    if (listedHere(kFrenchOverseasPrefixes, sent))
        return sent;
    if (sent.isEmpty() || sent.size() > 2)
        return QString();
    for (QChar ch : sent)
        if (ch < u'0' || ch > u'9')
            return QString();
    const int department = sent.toInt();
    if (department > 95 || department == 20 || (department == 0 && sent.size() != 2))
        return QString();
    return QStringLiteral("%1").arg(department, 2, 10, QLatin1Char('0'));
}

// The REF's rules: CW and SSB on 80 to 10 m (the CW and the SSB contest
// are held apart), a station once per band. Stations outside France work
// French stations only: 1 point on the own continent, 3 on another; each
// department, the headquarters station's 00 and each overseas prefix
// count once per band. French stations work everyone: a French station is
// worth 6 points on the own continent and 15 on another, any other station
// 1 and 2; they count the departments and overseas prefixes, and each DXCC
// country outside France, once per band.
Credit refCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!cwOrPhoneContact(c) || w.entity.isEmpty())
        return {};
    const bool french = frenchStation(w);
    const bool sameCont = sameContinent(r.own, w);
    if (!frenchStation(r.own)) {
        if (!french)
            return {};
        Credit out{true, sameCont ? 1.0 : 3.0, {}};
        if (const QString sent = refMultiplierOf(c.field("INFO")); !sent.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, sent)});
        return out;
    }
    Credit out{true, french ? (sameCont ? 6.0 : 15.0) : (sameCont ? 1.0 : 2.0), {}};
    if (french) {
        if (const QString sent = refMultiplierOf(c.field("INFO")); !sent.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, sent)});
    } else if (!maritimeMobile(c.call)) {
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    }
    return out;
}

// ---- Oceania DX --------------------------------------------------------------------

constexpr const char* kOceaniaNames[] = {"OCEANIA DX CONTEST"};
constexpr const char* kOceaniaIds[] = {"OCEANIA-DX-CW", "OCEANIA-DX-SSB"};

bool inOceania(const Station& s) { return s.continent.compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0; }

// The rules of the Oceania DX Contest committee: CW and SSB on 160 to 10 m
// (the CW and the phone contest are held apart), a station once per band.
// Stations in Oceania work everyone, the others stations in Oceania only.
// A contact is worth 20 points on 160 m, 10 on 80 m, 5 on 40 m, 1 on 20 m,
// 2 on 15 m and 3 on 10 m; each WPX prefix counts once per band.
Credit oceaniaCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!cwOrPhoneContact(c) || w.continent.isEmpty() || (!inOceania(r.own) && !inOceania(w)))
        return {};
    const double points = onBand(c, "160") ? 20 : onBand(c, "80") ? 10 : onBand(c, "40") ? 5 : onBand(c, "20") ? 1
                          : onBand(c, "15")  ? 2
                                             : 3;
    Credit out{true, points, {}};
    if (!c.prefix.isEmpty())
        out.multipliers.push_back({Kind::Prefix, bandKey(c, c.prefix.toUpper())});
    return out;
}

// ---- Dutch PACC --------------------------------------------------------------------

constexpr const char* kPaccNames[] = {"DUTCH PACC CONTEST"};
constexpr const char* kPaccIds[] = {"PACC"};

constexpr const char* kDutchProvinces[] = {"GR", "FR", "DR", "OV", "GD", "UT", "NH", "ZH", "NB", "LB", "ZL", "FL"};

bool inNetherlands(const Station& s) { return dxccIs(s, {263}); }
bool outsideNetherlands(const Station& own) { return !inNetherlands(own); }

// The VERON's rules for the stations outside the Netherlands: CW and SSB on
// 160 to 10 m, a station once per band and mode; Dutch stations only, 1
// point each; each of the twelve provinces once per band and mode (a
// province worked in CW and in SSB on one band counts twice). The rules
// the VERON publishes say nothing of how a Dutch station scores: its log
// keeps its definition's scoring.
Credit paccCredit(const Rules&, const Contact& c)
{
    if (!cwOrPhoneContact(c) || !inNetherlands(c.station))
        return {};
    Credit out{true, 1, {}};
    if (const QString province = trimmedUpper(c.field("INFO")); listedHere(kDutchProvinces, province))
        out.multipliers.push_back({Kind::Location, bandKey(c, keyOf(modeFamily(c.mode), province))});
    return out;
}

// ---- Holyland DX --------------------------------------------------------------------

constexpr const char* kHolylandNames[] = {"HOLYLAND DX CONTEST"};
constexpr const char* kHolylandIds[] = {"HOLYLAND"};

// The 23 regions of the Holyland Award's areas.
constexpr const char* kIsraeliRegions[] = {"AK", "AS", "AZ", "BS", "BL", "HD", "HF", "HG", "HS", "HB", "JN", "JS",
                                           "KT", "PT", "RA", "RM", "RH", "SM", "TA", "TK", "YN", "YZ", "ZF"};

bool inIsrael(const Station& s) { return dxccIs(s, {336}); }
bool outsideIsrael(const Station& own) { return !inIsrael(own); }

// An area of the Holyland Award as the Israeli stations send it: the
// letter and two digits of its 10 km square and the two letters of its
// region ("E14TA"); "" for anything else.
QString israeliAreaOf(const QString& text)
{
    const QString area = trimmedUpper(text);
    const auto digit = [](QChar ch) { return ch >= u'0' && ch <= u'9'; };
    if (area.size() != 5 || area[0] < u'A' || area[0] > u'Z' || !digit(area[1]) || !digit(area[2]) ||
        !listedHere(kIsraeliRegions, area.mid(3)))
        return QString();
    return area;
}

// The IARC's rules for the stations outside Israel: CW, SSB and the digital
// modes (RTTY, PSK and FT8 are one) on 160 to 10 m, a station once per band
// and mode; Israeli stations only, 2 points on 160, 80 and 40 m, 1 on 20,
// 15 and 10 m; each area once per band. The rules say nothing of how an
// Israeli station scores: its log keeps its definition's scoring.
Credit holylandCredit(const Rules&, const Contact& c)
{
    if (modeFamily(c.mode).isEmpty() || !inIsrael(c.station))
        return {};
    Credit out{true, onBand(c, "160") || onBand(c, "80") || onBand(c, "40") ? 2.0 : 1.0, {}};
    if (const QString area = israeliAreaOf(c.field("INFO")); !area.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, area)});
    return out;
}

// ---- YO DX HF -------------------------------------------------------------------------

constexpr const char* kYoDxNames[] = {"YO DX HF CONTEST"};
constexpr const char* kYoDxIds[] = {"YODX-HF"};

// The 42 Romanian counties by call area, as the FRR's rules list them:
// YO2 to YO9.
constexpr const char* kRomanianCounties[] = {
    "AR", "CS", "HD", "TM", "BU", "IF", "BR", "CT", "GL", "TL", "VN", "AB", "BH", "BN",
    "CJ", "MM", "SJ", "SM", "BV", "CV", "HR", "MS", "SB", "AG", "DJ", "GJ", "MH", "OT",
    "VL", "BC", "BT", "IS", "NT", "SV", "VS", "BZ", "CL", "DB", "GR", "IL", "PH", "TR",
};

bool inRomania(const Station& s) { return dxccIs(s, {275}); }

// The Romanian Amateur Radio Federation's rules: CW and SSB on 80 to 10 m,
// a station once per band and mode, everyone working everyone. A Romanian
// station is worth 8 points (to a Romanian station too: the rules give it
// first), any other station of the own country 1, of the own continent 2,
// of another continent 4. Each county the Romanian stations send and each
// DXCC country but Romania count once per band, whatever the mode.
Credit yoDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!cwOrPhoneContact(c) || w.entity.isEmpty())
        return {};
    const bool romanian = inRomania(w);
    const double points = romanian ? 8 : dxccKey(r.own) == dxccKey(w) ? 1 : sameContinent(r.own, w) ? 2 : 4;
    Credit out{true, points, {}};
    if (romanian) {
        if (const QString county = trimmedUpper(c.field("INFO")); listedHere(kRomanianCounties, county))
            out.multipliers.push_back({Kind::Location, bandKey(c, county)});
    } else if (!maritimeMobile(c.call)) {
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    }
    return out;
}

} // namespace

std::span<const ContestRules> dxSocieties()
{
    static const ContestRules kRules[] = {
        {Contest::Ref, kRefNames, kRefIds, tables::kBands80To10, Scope::CallBand, refCredit, "departments"},
        {Contest::OceaniaDx, kOceaniaNames, kOceaniaIds, tables::kBands160To10, Scope::CallBand, oceaniaCredit},
        {Contest::Pacc, kPaccNames, kPaccIds, tables::kBands160To10, Scope::CallBandMode, paccCredit, "provinces",
         nullptr, 0, nullptr, 0, false, false, false, false, outsideNetherlands},
        {Contest::HolylandDx, kHolylandNames, kHolylandIds, tables::kBands160To10, Scope::CallBandMode, holylandCredit,
         "areas", nullptr, 0, nullptr, 0, false, false, false, false, outsideIsrael},
        {Contest::YoDx, kYoDxNames, kYoDxIds, tables::kBands80To10, Scope::CallBandMode, yoDxCredit, "counties"},
    };
    return kRules;
}

} // namespace rulebook::family
