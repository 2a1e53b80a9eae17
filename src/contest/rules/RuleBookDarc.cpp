// The DARC's short contests, each by its published rules: the 10m-Contest
// and the XMAS-Contest. Its WAE DX Contest and Worked All Germany Contest
// are with the other European DX contests (RuleBookEurope.cpp).
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

// ---- DARC 10m-Contest and XMAS-Contest --------------------------------------------------

constexpr const char* kDarc10Names[] = {"DARC 10M-CONTEST"};
constexpr const char* kDarc10Ids[] = {"DARC-10"};
constexpr const char* kDarc10Bands[] = {"10"};

constexpr const char* kDarcXmasNames[] = {"DARC XMAS CONTEST"};
constexpr const char* kDarcXmasIds[] = {"XMAS", "DARC-XMAS"};
constexpr const char* kDarcXmasBands[] = {"80", "40"};

// A DOK (the DARC's local area code: "P33", the special DOKs "75JD" or
// "DVF") as a German station sends it: letters and digits with a letter
// among them; "NM", which a German station outside the DARC sends, and a
// serial number are none.
QString dokOf(const QString& text)
{
    const QString dok = trimmedUpper(text);
    if (dok.isEmpty() || dok.size() > 8 || dok == QLatin1String("NM"))
        return QString();
    bool letter = false;
    for (QChar ch : dok) {
        if (ch >= u'A' && ch <= u'Z')
            letter = true;
        else if (ch < u'0' || ch > u'9')
            return QString();
    }
    return letter ? dok : QString();
}

// What the DARC's short contests give a contact: 1 point in CW or SSB,
// nothing in another mode.
Credit darcPoint(const Contact& c)
{
    if (!cwOrPhoneContact(c) || c.station.entity.isEmpty())
        return {};
    return {true, 1, {}};
}

// The DOK a German station sends, as a multiplier counted once in each
// "where" (the mode, or the band and mode).
void addDok(Credit& out, const Contact& c, const QString& where)
{
    if (tables::inGermany(c.station))
        if (const QString dok = dokOf(c.field("INFO")); !dok.isEmpty())
            out.multipliers.push_back({Kind::Location, keyOf(where, dok)});
}

// The DARC's rules of the 10m-Contest: a German station sends its DOK (or
// "NM") after its serial, a station outside Germany its serial alone.
bool darc10SendsNothingIn(const QString& upperField, const Station& sender)
{
    return upperField == QLatin1String("INFO") && !sender.entity.isEmpty() && !tables::inGermany(sender);
}

// The DARC's rules of the 10m-Contest: CW and SSB on 10 m, a station once
// per mode, 1 point a contact; each country of the WAE list (in Europe) or
// the DXCC list (elsewhere) and each DOK the German stations send count
// once per mode.
Credit darc10Credit(const Rules&, const Contact& c)
{
    Credit out = darcPoint(c);
    if (!out.counts)
        return out;
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if (!maritimeMobile(c.call)) {
        const bool european = w.continent.compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0;
        out.multipliers.push_back({Kind::Country, keyOf(mode, european ? trimmedUpper(w.entity) : dxccKey(w))});
    }
    addDok(out, c, mode);
    return out;
}

// The DARC's rules of the XMAS-Contest: CW and SSB on 80 and 40 m, a
// station once per band (in the mixed class once per band and mode), 1
// point a contact; each DOK the German stations send and each WPX prefix
// count once per band (in the mixed class once per band and mode: a log of
// one mode counts them once per band).
Credit darcXmasCredit(const Rules&, const Contact& c)
{
    Credit out = darcPoint(c);
    if (!out.counts)
        return out;
    const QString where = keyOf(QStringView(c.band).trimmed(), modeFamily(c.mode));
    if (!c.prefix.isEmpty())
        out.multipliers.push_back({Kind::Prefix, keyOf(where, c.prefix.toUpper())});
    addDok(out, c, where);
    return out;
}

} // namespace

std::span<const ContestRules> darc()
{
    static const ContestRules kRules[] = {
        {Contest::Darc10m, kDarc10Names, kDarc10Ids, kDarc10Bands, Scope::CallMode, darc10Credit, "DOKs", nullptr,
         0, nullptr, 0, false, false, false, false, nullptr, darc10SendsNothingIn},
        {Contest::DarcXmas, kDarcXmasNames, kDarcXmasIds, kDarcXmasBands, Scope::CallBandMode, darcXmasCredit,
         "DOKs"},
    };
    return kRules;
}

} // namespace rulebook::family
