// Short contests of national societies, each by its published rules: the
// UBA's Spring Contest and ON Contest, the RSGB Low Power Contest, the RSGB
// 21/28 MHz Contests and the RSGB 1.8 MHz Contests.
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

// ---- RSGB 21/28 MHz and 1.8 MHz Contests ------------------------------------------------

constexpr const char* kRsgb2128Names[] = {"RSGB 21/28 MHZ CONTEST"};
constexpr const char* kRsgb2128Ids[] = {"RSGB-21/28-CW", "RSGB-21/28-SSB"};
constexpr const char* kRsgb2128Bands[] = {"15", "10"};

constexpr const char* kRsgb160Names[] = {"RSGB 1.8 MHZ CONTEST"};
constexpr const char* kRsgb160Ids[] = {"RSGB-160"};
constexpr const char* kRsgb160Bands[] = {"160"};

// The countries whose call areas the RSGB's general rules count as
// countries of their own: the USA, Canada, Japan, Australia, New Zealand
// and South Africa.
bool ofRsgbCallAreaCountry(const Station& s) { return tables::dxccIs(s, {291, 1, 339, 150, 170, 462}); }

// The RSGB's rules of the 21/28 MHz Contests (a CW and an SSB event): 21
// and 28 MHz, a station once on each band. Stations in the UK work the
// stations outside it and those only UK stations, 3 points a contact; a
// contact on the same side earns nothing. A station outside the UK counts
// each UK district once per band; a UK station each DXCC country once per
// band, where a call area of the six countries above counts as a country.
Credit rsgb2128Credit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty())
        return {};
    const bool ownInUk = tables::inUk(r.own);
    if (ownInUk == tables::inUk(w))
        return {};
    Credit out{true, 3, {}};
    if (!ownInUk) {
        if (const QString district = tables::ukDistrictOf(c.field("INFO")); !district.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, district)});
    } else if (!maritimeMobile(c.call)) {
        QString country = dxccKey(w);
        if (const int area = tables::callAreaOf(c.call); area >= 0 && ofRsgbCallAreaCountry(w))
            country += u'/' + QString::number(area);
        out.multipliers.push_back({Kind::Country, bandKey(c, country)});
    }
    return out;
}

// The RSGB's rules of the 1.8 MHz Contests (2017 on): CW on 160 m, a
// station once, every station working every station. Each contact is
// worth 2 points; the first contact with each UK district and with each
// DXCC country outside the UK earns a bonus of 5 points. The score is the
// points and the bonuses (bonusPerMultiplier), not a product.
Credit rsgb160Credit(const Rules&, const Contact& c)
{
    const Station& w = c.station;
    if (modeFamily(c.mode) != QLatin1String("CW") || w.entity.isEmpty())
        return {};
    Credit out{true, 2, {}};
    if (tables::inUk(w)) {
        if (const QString district = tables::ukDistrictOf(c.field("INFO")); !district.isEmpty())
            out.multipliers.push_back({Kind::Location, district});
    } else if (!maritimeMobile(c.call)) {
        out.multipliers.push_back({Kind::Country, dxccKey(w)});
    }
    return out;
}

// Only UK stations send a district after their serial.
bool rsgbSendsNothingIn(const QString& upperField, const Station& sender)
{
    return upperField == QLatin1String("INFO") && !sender.entity.isEmpty() && !tables::inUk(sender);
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
        {Contest::Rsgb2128, kRsgb2128Names, kRsgb2128Ids, kRsgb2128Bands, Scope::CallBand, rsgb2128Credit,
         "districts", nullptr, 0, nullptr, 0, false, false, false, false, nullptr, rsgbSendsNothingIn},
        {Contest::Rsgb160, kRsgb160Names, kRsgb160Ids, kRsgb160Bands, Scope::CallBand, rsgb160Credit, "districts",
         nullptr, 0, nullptr, 0, false, false, false, false, nullptr, rsgbSendsNothingIn, 5},
    };
    return kRules;
}

} // namespace rulebook::family
