// The contests of the French, Dutch and Belgian societies, each by its
// published rules: the REF's French HF Championship (the REF Contest), the
// VERON's PACC, and the UBA's Spring Contest and ON Contest. The UBA DX
// Contest is with the other European DX contests (RuleBookEurope.cpp).
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::dxccIs;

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

// ---- UBA Spring Contest and ON Contest --------------------------------------------

constexpr const char* kUbaSpringNames[] = {"UBA SPRING CONTEST"};
constexpr const char* kUbaSpringIds[] = {"UBA-SPRING-CONTEST", "UBA-SPRING"};
// The HF parts on 80 m (a CW and a phone day), the VHF parts on 2 m and 6 m.
constexpr const char* kUbaPartBands[] = {"80", "6", "2"};

constexpr const char* kOnContestNames[] = {"ON CONTEST"};
constexpr const char* kOnContestIds[] = {"ON-CONTEST"};

// What a Belgian station sends after its serial: its UBA section (three
// letters: "DST", "OSB"), "XXX" for a station outside the UBA, "UBA" for the
// national association's stations; each is a multiplier. A serial or
// anything else is none.
QString ubaSectionOf(const QString& text)
{
    const QString section = text.trimmed().toUpper();
    if (section.size() != 3)
        return QString();
    for (QChar ch : section)
        if (ch < u'A' || ch > u'Z')
            return QString();
    return section;
}

// The UBA's contests of four parts: 80 m (a CW and a phone part), 2 m and
// 6 m; 3 points a contact. A station outside Belgium counts only its
// contacts with Belgian stations. The multipliers are the sections the
// Belgian stations send and, where the rules count them, for a Belgian
// station the DXCC countries other than Belgium; each once in a part: once
// per band (a log holds one part; the 80 m parts are on different days). A
// station counts once per band and mode.
Credit ubaPartCredit(const Rules& r, const Contact& c, const char* sectionField, bool belgianCountsCountries)
{
    const Station& w = c.station;
    if (!cwOrPhoneContact(c) || w.entity.isEmpty())
        return {};
    const bool belgian = tables::inBelgium(w);
    const bool ownBelgian = tables::inBelgium(r.own);
    if (!ownBelgian && !belgian)
        return {};
    Credit out{true, 3, {}};
    if (belgian) {
        if (const QString section = ubaSectionOf(c.field(sectionField)); !section.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, section)});
    } else if (belgianCountsCountries && !maritimeMobile(c.call)) {
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    }
    return out;
}

// The rules of the UBA section of Diest: a Belgian station counts the DXCC
// countries besides the sections. The section is the definition's Section
// box (the Info1 field).
Credit ubaSpringCredit(const Rules& r, const Contact& c) { return ubaPartCredit(r, c, "INFO1", true); }

// The rules of the UBA section of Mechelen: the same parts and points as the
// Spring Contest; the multipliers are the sections the Belgian stations send
// ("XXX" among them), for a Belgian station too: its contacts abroad score
// their 3 points and no multiplier. The section is the definition's Section
// box (the Info field).
Credit onContestCredit(const Rules& r, const Contact& c) { return ubaPartCredit(r, c, "INFO", false); }

} // namespace

std::span<const ContestRules> franceAndBenelux()
{
    static const ContestRules kRules[] = {
        {Contest::Ref, kRefNames, kRefIds, tables::kBands80To10, Scope::CallBand, refCredit, "departments"},
        {Contest::Pacc, kPaccNames, kPaccIds, tables::kBands160To10, Scope::CallBandMode, paccCredit, "provinces",
         nullptr, 0, nullptr, 0, false, false, false, false, outsideNetherlands},
        {Contest::UbaSpring, kUbaSpringNames, kUbaSpringIds, kUbaPartBands, Scope::CallBandMode, ubaSpringCredit,
         "sections"},
        {Contest::OnContest, kOnContestNames, kOnContestIds, kUbaPartBands, Scope::CallBandMode, onContestCredit,
         "sections"},
    };
    return kRules;
}

} // namespace rulebook::family
