// Short contests of national societies, each by its published rules: the
// UBA's Spring Contest and ON Contest, the RSGB Low Power Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

#include <optional>

namespace rulebook::family {

namespace {

// The UBA parts are worked in CW and phone.
bool ubaPartMode(const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    return mode == QLatin1String("CW") || mode == QLatin1String("PH");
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
    if (!ubaPartMode(c) || w.entity.isEmpty())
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

// ---- RSGB Low Power Contest -------------------------------------------------------------

constexpr const char* kRsgbLowPowerNames[] = {"RSGB LOW POWER CONTEST"};
constexpr const char* kRsgbLowPowerIds[] = {"RSGB-LOW-POWER"};
constexpr const char* kRsgbLowPowerBands[] = {"80", "40"};

// The output power a station sends, in watts: one or two digits, a "W" in
// place of the decimal point and perhaps a digit after it ("5W", "1W5"; a
// bare number is read as watts too). Anything else, "QRO" among it, is no
// power: a station above 10 W sends "QRO".
std::optional<double> lowPowerWattsOf(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    const qsizetype w = t.indexOf(u'W');
    const QString whole = w < 0 ? t : t.left(w);
    const QString tenths = w < 0 ? QString() : t.mid(w + 1);
    const auto digits = [](const QString& s) {
        for (QChar ch : s)
            if (ch < u'0' || ch > u'9')
                return false;
        return true;
    };
    if (whole.isEmpty() || whole.size() > 2 || !digits(whole) || tenths.size() > 1 || !digits(tenths))
        return std::nullopt;
    return whole.toDouble() + (tenths.isEmpty() ? 0.0 : tenths.toDouble() / 10);
}

// A portable or mobile station by its call: "/P" or "/M" after it, and "/MM"
// and "/AM", which the RSGB's general rules treat as mobile.
bool portableOrMobileCall(const QString& call)
{
    const QString upper = call.trimmed().toUpper();
    const qsizetype slash = upper.lastIndexOf(u'/');
    if (slash < 0)
        return false;
    const QStringView suffix = QStringView(upper).mid(slash + 1);
    return suffix == u"P" || suffix == u"M" || suffix == u"MM" || suffix == u"AM";
}

// The RSGB's rules: CW on 80 and 40 m, a station once on each band. A
// station at 10 W output or less (QRP) scores 10 points, a QRP station
// portable or mobile 15, any other 5. No multipliers: the score is the
// points.
Credit rsgbLowPowerCredit(const Rules&, const Contact& c)
{
    if (modeFamily(c.mode) != QLatin1String("CW") || c.station.entity.isEmpty())
        return {};
    const std::optional<double> watts = lowPowerWattsOf(c.field("INFO1"));
    const bool qrp = watts && *watts <= 10;
    return {true, !qrp ? 5.0 : portableOrMobileCall(c.call) ? 15.0 : 10.0, {}};
}

} // namespace

std::span<const ContestRules> societiesShort()
{
    static const ContestRules kRules[] = {
        {Contest::UbaSpring, kUbaSpringNames, kUbaSpringIds, kUbaPartBands, Scope::CallBandMode, ubaSpringCredit,
         "sections"},
        {Contest::OnContest, kOnContestNames, kOnContestIds, kUbaPartBands, Scope::CallBandMode, onContestCredit,
         "sections"},
        {Contest::RsgbLowPower, kRsgbLowPowerNames, kRsgbLowPowerIds, kRsgbLowPowerBands, Scope::CallBand,
         rsgbLowPowerCredit, nullptr, nullptr, 0, nullptr, 0, false, false, true},
    };
    return kRules;
}

} // namespace rulebook::family
