// Contests of south-eastern Europe, each by its published rules: the
// Amateur Radio Association of Serbia's YU DX Contest, the Romanian
// federation's YO DX HF Contest and the Thracian Rose Club's TRC DX
// Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::dxccIs;

bool allLetters(const QString& upper)
{
    for (QChar ch : upper)
        if (ch < u'A' || ch > u'Z')
            return false;
    return !upper.isEmpty();
}

// ---- YU DX ---------------------------------------------------------------------------

constexpr const char* kYuDxNames[] = {"YU DX CONTEST"};
constexpr const char* kYuDxIds[] = {"YUDX", "YU-DX"};

bool inSerbia(const Station& s) { return dxccIs(s, {296}); }

// A Serbian county as a Serbian station sends it ("SBB"): two to four
// letters. The rules publish no list of the abbreviations, so any such
// abbreviation counts; a serial number is none.
QString serbianCountyOf(const QString& text)
{
    const QString county = trimmedUpper(text);
    return county.size() >= 2 && county.size() <= 4 && allLetters(county) ? county : QString();
}

// The rules of the Amateur Radio Association of Serbia: CW and SSB on 80 to
// 10 m, a station once per band and mode, everyone working everyone. A
// station outside Serbia scores a Serbian station 10 points, a station of
// another continent 4, of the own continent 2, of the own country 1, and
// counts each DXCC country (Serbia among them) and each Serbian county once
// per band, whatever the mode. A Serbian station scores another Serbian
// station 1 point, the others as above, and counts the DXCC countries per
// band.
Credit yuDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!cwOrPhoneContact(c) || w.entity.isEmpty())
        return {};
    const bool serbian = inSerbia(w);
    const bool ownSerbian = inSerbia(r.own);
    const double points = serbian ? (ownSerbian ? 1 : 10)
                          : dxccKey(r.own) == dxccKey(w) ? 1
                          : sameContinent(r.own, w)      ? 2
                                                         : 4;
    Credit out{true, points, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    if (serbian && !ownSerbian)
        if (const QString county = serbianCountyOf(c.field("INFO")); !county.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, county)});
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

// ---- TRC DX Contest -------------------------------------------------------------------

constexpr const char* kTrcDxNames[] = {"TRC DX CONTEST"};
constexpr const char* kTrcDxIds[] = {"TRC-DX"};

// A member of the Thracian Rose Club sends "TRC" after its serial.
bool trcMember(const QString& sent) { return sent.trimmed().compare(QLatin1String("TRC"), Qt::CaseInsensitive) == 0; }

// The club's rules: CW and SSB on 160 to 10 m, a station once per band and
// mode. A contact with a member is worth 10 points, one between two
// members 1; any other 1 within the own continent and 2 between
// continents. Each country, and each country a member is worked in, is a
// multiplier once per band and mode. Whether the own station is a member
// is what it sends in column 11.
Credit trcDxCredit(const Rules& r, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    if (mode != QLatin1String("CW") && mode != QLatin1String("PH"))
        return {};
    const bool member = trcMember(c.field("INFO1"));
    const bool ownMember = trcMember(r.ownAnswers.value(QStringLiteral("SENT11")));
    Credit out{true, member ? (ownMember ? 1.0 : 10.0) : sameContinent(r.own, c.station) ? 1.0 : 2.0, {}};
    if (const QString country = dxccKey(c.station); !country.isEmpty()) {
        const QString key = keyOf(bandKey(c, country), mode);
        out.multipliers.push_back({Kind::Country, key});
        if (member)
            out.multipliers.push_back({Kind::Location, key});
    }
    return out;
}

// A station that is no member sends nothing after its serial.
bool trcSendsNothingWhenHolding(const QString& upperField, const QString& upperText)
{
    return upperField == QLatin1String("INFO1") && !trcMember(upperText);
}

} // namespace

std::span<const ContestRules> southeastEurope()
{
    static const ContestRules kRules[] = {
        {Contest::YuDx, kYuDxNames, kYuDxIds, tables::kBands80To10, Scope::CallBandMode, yuDxCredit, "counties"},
        {Contest::YoDx, kYoDxNames, kYoDxIds, tables::kBands80To10, Scope::CallBandMode, yoDxCredit, "counties"},
        {Contest::TrcDx, kTrcDxNames, kTrcDxIds, tables::kBands160To10, Scope::CallBandMode, trcDxCredit,
         "member countries", nullptr, 0, nullptr, 0, true, false, false, false, nullptr, nullptr, 0,
         trcSendsNothingWhenHolding},
    };
    return kRules;
}

} // namespace rulebook::family
