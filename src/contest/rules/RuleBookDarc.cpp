// More European societies' contests, each by its published rules: the
// Amateur Radio Association of Serbia's YU DX Contest, the DARC's
// 10m-Contest and XMAS-Contest, and the Russian 160 Meter Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::dxccIs;

bool cwOrSsbContact(const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    return mode == QLatin1String("CW") || mode == QLatin1String("PH");
}

QString upperTrimmedText(const QString& text) { return text.trimmed().toUpper(); }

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
    const QString county = upperTrimmedText(text);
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
    if (!cwOrSsbContact(c) || w.entity.isEmpty())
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
    const QString dok = upperTrimmedText(text);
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
    if (!cwOrSsbContact(c) || c.station.entity.isEmpty())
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
        out.multipliers.push_back({Kind::Country, keyOf(mode, european ? upperTrimmedText(w.entity) : dxccKey(w))});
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

// ---- Russian 160 Meter Contest -------------------------------------------------------

constexpr const char* kRussian160Names[] = {"RUSSIAN 160 METER CONTEST"};
constexpr const char* kRussian160Ids[] = {"RUSSIAN-160"};
constexpr const char* kTopBandOnly[] = {"160"};

// The rules of the TopBand DX Club, the Russian Contest Club and the Radio
// magazine: CW and SSB on 160 m, a station once in each mode. A station
// outside Russia scores a Russian station 10 points, the own DXCC entity 2,
// another of the own continent 3, another continent 5; a Russian station
// scores a Russian station of the own continent 2, of the other 5, another
// entity of the own continent 3, another continent 5 (Kaliningrad scores as
// European Russia, which it is part of by continent). An SSB contact's
// points count twice. Each DXCC entity and each oblast (its two letters:
// the rules' list of them is not at hand) count once, whatever the mode.
Credit russian160Credit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!cwOrSsbContact(c) || w.entity.isEmpty())
        return {};
    const bool russian = tables::inRussia(w);
    const bool sameCont = sameContinent(r.own, w);
    double points = 0;
    if (tables::inRussia(r.own))
        points = russian ? (sameCont ? 2 : 5) : (sameCont ? 3 : 5);
    else
        points = russian ? 10 : dxccKey(r.own) == dxccKey(w) ? 2 : sameCont ? 3 : 5;
    if (modeFamily(c.mode) == QLatin1String("PH"))
        points *= 2;
    Credit out{true, points, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, dxccKey(w)});
    if (russian)
        if (const QString oblast = tables::russianOblastOf(c.field("INFO")); !oblast.isEmpty())
            out.multipliers.push_back({Kind::Location, oblast});
    return out;
}

} // namespace

std::span<const ContestRules> europeMore()
{
    static const ContestRules kRules[] = {
        {Contest::YuDx, kYuDxNames, kYuDxIds, tables::kBands80To10, Scope::CallBandMode, yuDxCredit, "counties"},
        {Contest::Darc10m, kDarc10Names, kDarc10Ids, kDarc10Bands, Scope::CallMode, darc10Credit, "DOKs", nullptr,
         0, nullptr, 0, false, false, false, false, nullptr, darc10SendsNothingIn},
        {Contest::DarcXmas, kDarcXmasNames, kDarcXmasIds, kDarcXmasBands, Scope::CallBandMode, darcXmasCredit,
         "DOKs"},
        {Contest::Russian160, kRussian160Names, kRussian160Ids, kTopBandOnly, Scope::CallMode, russian160Credit,
         "oblasts"},
    };
    return kRules;
}

} // namespace rulebook::family
