// The Radio Society of Great Britain's contests, each by its published
// rules: the RSGB Low Power Contest, the RSGB 21/28 MHz Contests, the RSGB
// 1.8 MHz Contests and the RSGB IOTA Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

#include <optional>

namespace rulebook::family {

namespace {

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

// ---- RSGB IOTA -------------------------------------------------------------

constexpr const char* kRsgbIotaNames[] = {"RSGB IOTA CONTEST"};
constexpr const char* kRsgbIotaIds[] = {"RSGB-IOTA"};

// CW and SSB, each station once per band and mode. An island station (one
// that sends an IOTA reference; the own one is the exchange the entry
// sends in column 10) earns 5 points for a world station or a station of
// its own reference and 15 for another island; a world station 2 points
// for a world station and 15 for an island. Each IOTA reference counts once
// per band and mode. Contacts with Russia and Belarus earn nothing.
Credit rsgbIotaCredit(const Rules& r, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    if (mode != QLatin1String("CW") && mode != QLatin1String("PH"))
        return {};
    if (tables::excludedBySponsors(c.station))
        return {};
    const QString own = tables::iotaReferenceOf(r.ownAnswers.value(QStringLiteral("SENT10")));
    const QString worked = tables::iotaReferenceOf(c.field("INFO"));
    double points = 0;
    if (own.isEmpty())
        points = worked.isEmpty() ? 2 : 15;
    else
        points = worked.isEmpty() || worked == own ? 5 : 15;
    Credit out{true, points, {}};
    if (!worked.isEmpty())
        out.multipliers.push_back({Kind::Island, keyOf(bandKey(c, mode), worked)});
    return out;
}

} // namespace

std::span<const ContestRules> rsgb()
{
    static const ContestRules kRules[] = {
        {Contest::RsgbLowPower, kRsgbLowPowerNames, kRsgbLowPowerIds, kRsgbLowPowerBands, Scope::CallBand,
         rsgbLowPowerCredit, nullptr, nullptr, 0, nullptr, 0, false, false, true},
        {Contest::Rsgb2128, kRsgb2128Names, kRsgb2128Ids, kRsgb2128Bands, Scope::CallBand, rsgb2128Credit,
         "districts", nullptr, 0, nullptr, 0, false, false, false, false, nullptr, rsgbSendsNothingIn},
        {Contest::Rsgb160, kRsgb160Names, kRsgb160Ids, kRsgb160Bands, Scope::CallBand, rsgb160Credit, "districts",
         nullptr, 0, nullptr, 0, false, false, false, false, nullptr, rsgbSendsNothingIn, 5},
        {Contest::RsgbIota, kRsgbIotaNames, kRsgbIotaIds, tables::kBands80To10, Scope::CallBandMode, rsgbIotaCredit, nullptr,
         nullptr, 0, nullptr, 0, true},
    };
    return kRules;
}

} // namespace rulebook::family
