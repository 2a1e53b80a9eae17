// The ARRL's contests and the IARU HF World Championship as their
// published rules score them: the IARU HF World Championship (2025), the
// ARRL November Sweepstakes (2024, with the ARRL/RAC sections in force
// since January 2023), the ARRL 10-Meter Contest (with Mexico City as CMX,
// since 2016), the ARRL 160-Meter Contest (2024) and the ARRL RTTY Roundup
// (2025, RTTY alone).
#include "contest/rules/RuleBookArrl.h"

#include "contest/rules/RuleBookFamilies.h"

#include <optional>

namespace rulebook::family {

namespace {

constexpr const char* kIaruNames[] = {"IARU HF WORLD CHAMPIONSHIP"};
constexpr const char* kIaruIds[] = {"IARU-HF"};
constexpr const char* kSweepstakesNames[] = {"ARRL NOVEMBER SWEEPSTAKES"};
constexpr const char* kSweepstakesIds[] = {"ARRL-SS-CW", "ARRL-SS-SSB"};
constexpr const char* kTenNames[] = {"ARRL TEN METER CONTEST"};
constexpr const char* kTenIds[] = {"ARRL-10"};
constexpr const char* kTopBandNames[] = {"ARRL 160 METER CONTEST"};
constexpr const char* kTopBandIds[] = {"ARRL-160"};
constexpr const char* kRoundupNames[] = {"ARRL RTTY ROUNDUP"};
constexpr const char* kRoundupIds[] = {"ARRL-RTTY"};

constexpr const char* kArrlHfBands[] = {"160", "80", "40", "20", "15", "10"};
constexpr const char* kRoundupBands[] = {"80", "40", "20", "15", "10"};
constexpr const char* kArrlTopBand[] = {"160"};
constexpr const char* kTenMeters[] = {"10"};

// The 71 ARRL sections and the 14 RAC sections of January 2023: the Maritime
// section gave way to NB, NS and PE, the Greater Toronto Area became the
// Golden Horseshoe (GH), and the three territories are one section (TER).
constexpr const char* kSections[] = {
    // 1
    "CT", "EMA", "ME", "NH", "RI", "VT", "WMA",
    // 2
    "ENY", "NLI", "NNJ", "NNY", "SNJ", "WNY",
    // 3
    "DE", "EPA", "MDC", "WPA",
    // 4
    "AL", "GA", "KY", "NC", "NFL", "PR", "SC", "SFL", "TN", "VA", "VI", "WCF",
    // 5
    "AR", "LA", "MS", "NM", "NTX", "OK", "STX", "WTX",
    // 6
    "EB", "LAX", "ORG", "PAC", "SB", "SCV", "SDG", "SF", "SJV", "SV",
    // 7
    "AK", "AZ", "EWA", "ID", "MT", "NV", "OR", "UT", "WWA", "WY",
    // 8
    "MI", "OH", "WV",
    // 9
    "IL", "IN", "WI",
    // 0
    "CO", "IA", "KS", "MN", "MO", "ND", "NE", "SD",
    // Canada
    "AB", "BC", "GH", "MB", "NB", "NL", "NS", "ONE", "ONN", "ONS", "PE", "QC", "SK", "TER",
};

// The 50 states of the USA and the District of Columbia.
constexpr const char* kUsStates[] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
    "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC",
    "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY",
};

// The Canadian provinces and territories.
constexpr const char* kCanadianAreas[] = {"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};

// The 32 states of Mexico as the 10-Meter Contest abbreviates them (Mexico
// City CMX, formerly DF).
constexpr const char* kMexicanStates[] = {
    "AGS", "BAC", "BCS", "CAM", "CHI", "CHH", "CMX", "COA", "COL", "DGO", "EMX", "GRO", "GTO", "HGO", "JAL", "MIC",
    "MOR", "NAY", "NLE", "OAX", "PUE", "QRO", "QUI", "SIN", "SLP", "SON", "TAB", "TAM", "TLX", "VER", "YUC", "ZAC",
};

// The DXCC entities of the ARRL's and RAC's sections: the USA with Alaska,
// Hawaii, Puerto Rico, the US Virgin Islands and the US islands of the
// Pacific and the Caribbean; Canada with Sable and St. Paul Islands.
constexpr const char* kSectionedDxcc[] = {"291", "6",   "110", "202", "285", "166", "20", "103", "123", "174",
                                          "197", "138", "9",   "515", "297", "182", "43", "1",   "211", "252"};
// The same entities by the prefix table's codes, for a station whose DXCC
// number is not known.
constexpr const char* kSectionedEntities[] = {"K",   "KL",   "KH6", "KP4",   "KP2", "KH0", "KH1",
                                              "KH2", "KH3",  "KH4", "KH5",   "KH7K", "KH8", "KH8/S",
                                              "KH9", "KP1",  "KP5", "VE",    "CY0",  "CY9"};

bool listed(std::span<const char* const> list, const QString& upper)
{
    for (const char* item : list)
        if (upper == QLatin1String(item))
            return true;
    return false;
}

QString upperTrimmed(const QString& text) { return text.trimmed().toUpper(); }

// The DXCC entity of a station: its number where the table gives one.
bool entityIs(const Station& s, const char* dxcc, const char* entity)
{
    const QString number = s.dxcc.trimmed();
    if (!number.isEmpty())
        return number == QLatin1String(dxcc);
    return upperTrimmed(s.entity) == QLatin1String(entity);
}

QString dxccKey(const Station& s)
{
    const QString number = s.dxcc.trimmed();
    return number.isEmpty() ? upperTrimmed(s.entity) : u'#' + number;
}

bool knownPlace(const Station& s) { return !s.entity.trimmed().isEmpty() || !s.dxcc.trimmed().isEmpty(); }

bool isUsa(const Station& s) { return entityIs(s, "291", "K"); }
bool isCanada(const Station& s) { return entityIs(s, "1", "VE"); }
bool isAlaska(const Station& s) { return entityIs(s, "6", "KL"); }
bool isHawaii(const Station& s) { return entityIs(s, "110", "KH6"); }
bool isMexico(const Station& s) { return entityIs(s, "50", "XE"); }

// The mode family of the contact when it is one of those given; "".
QString modeOf(const Contact& c, std::initializer_list<const char*> modes)
{
    const QString m = modeFamily(c.mode);
    for (const char* allowed : modes)
        if (m == QLatin1String(allowed))
            return m;
    return {};
}

// IARU HF World Championship: each station once per band and mode, CW and
// phone. 1 point within the own ITU zone and with any HQ station or IARU
// official (AC, R1, R2, R3), 3 with another zone of the own continent, 5
// with another continent. Each ITU zone and each HQ society or official
// once per band; an HQ station counts for its society, not for a zone.
Credit iaruCredit(const Rules& r, const Contact& c)
{
    if (modeOf(c, {"CW", "PH"}).isEmpty())
        return {};
    QString received = upperTrimmed(c.field("INFO"));
    if (received.isEmpty())
        received = upperTrimmed(c.field("ZONE"));
    if (received.isEmpty())
        return {};
    if (const QString society = societyOf(received); !society.isEmpty())
        return {true, 1, {{Kind::Society, bandKey(c, society)}}};
    const QString zone = ituZoneOf(received);
    if (zone.isEmpty())
        return {};
    const QString ownZone = ituZoneOf(r.ownItuZone.isEmpty() ? r.own.ituZone : r.ownItuZone);
    double points = 5;
    if (zone == ownZone)
        points = 1;
    else if (sameContinent(r.own, c.station))
        points = 3;
    return {true, points, {{Kind::ItuZone, bandKey(c, zone)}}};
}

// ARRL November Sweepstakes: only contacts between stations of the ARRL's
// and RAC's sections count, 2 points each, each station once whatever the
// band; each section once. A contact of a DX station earns nothing.
Credit sweepstakesCredit(const Rules&, const Contact& c)
{
    if (modeFamily(c.mode) == QLatin1String("DG") || !inSection(c.station))
        return {};
    Credit out{true, 2, {}};
    if (const QString section = sectionOf(c.location); !section.isEmpty())
        out.multipliers.push_back({Kind::Location, section});
    return out;
}

// A US Novice or Technician signing /N or /T in the 10-Meter Contest.
bool noviceOrTechnician(const QString& upperCall)
{
    return upperCall.endsWith(QLatin1String("/N")) || upperCall.endsWith(QLatin1String("/T"));
}

// The multiplier a 10-Meter Contest contact offers: the state of a station
// of the USA (Alaska and Hawaii among them; a Novice's or Technician's /N or
// /T tells its licence, not its place), the province or territory of a
// Canadian one, the state of a Mexican one, the ITU region of a maritime
// mobile one, the DXCC entity of any other.
std::optional<Multiplier> tenMeterArea(const Contact& c)
{
    const QString sent = upperTrimmed(c.location);
    auto area = [&](std::span<const char* const> list) -> std::optional<Multiplier> {
        if (listed(list, sent))
            return Multiplier{Kind::Location, sent};
        return std::nullopt;
    };
    if (maritimeMobile(c.call)) {
        for (const char* region : {"1", "2", "3"})
            for (const char* form : {"R", "MM"})
                if (sent == QLatin1String(form) + QLatin1String(region))
                    return Multiplier{Kind::Location, QLatin1Char('R') + QLatin1String(region)};
        return std::nullopt;
    }
    const Station& w = c.station;
    if (isUsa(w) || isAlaska(w) || isHawaii(w) || noviceOrTechnician(upperTrimmed(c.call)))
        return area(kUsStates);
    if (isCanada(w))
        return area(kCanadianAreas);
    if (isMexico(w))
        return area(kMexicanStates);
    if (!knownPlace(w))
        return std::nullopt;
    return Multiplier{Kind::Country, dxccKey(w)};
}

// ARRL 10-Meter Contest: 2 points a phone contact, 4 a CW contact, 8 a CW
// contact with a US Novice or Technician signing /N or /T; each station
// once per mode; the states, provinces, Mexican states, DXCC entities and
// ITU regions (of maritime mobile stations) once per mode.
Credit tenMeterCredit(const Rules&, const Contact& c)
{
    const QString mode = modeOf(c, {"CW", "PH"});
    if (mode.isEmpty())
        return {};
    Credit out{true, mode == QLatin1String("PH") ? 2.0 : (noviceOrTechnician(upperTrimmed(c.call)) ? 8.0 : 4.0), {}};
    if (std::optional<Multiplier> m = tenMeterArea(c)) {
        m->key = keyOf(mode, m->key);
        out.multipliers.push_back(*m);
    }
    return out;
}

// ARRL 160-Meter Contest, CW: every station works the stations of the
// ARRL's and RAC's sections, 2 points each, each section once; a station
// of the sections also works DX stations, 5 points each, each DXCC entity
// once (a maritime mobile station for its points only). A DX station's
// contact with another DX station earns nothing. Each station once.
Credit topBandCredit(const Rules& r, const Contact& c)
{
    if (modeOf(c, {"CW"}).isEmpty() || !knownPlace(c.station))
        return {};
    if (inSection(c.station)) {
        Credit out{true, 2, {}};
        if (const QString section = sectionOf(c.location); !section.isEmpty())
            out.multipliers.push_back({Kind::Location, section});
        return out;
    }
    if (!inSection(r.own))
        return {};
    Credit out{true, 5, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, dxccKey(c.station)});
    return out;
}

// ARRL RTTY Roundup, RTTY: 1 point a contact, each station once per band;
// each state of the USA but Alaska and Hawaii, the District of Columbia,
// each Canadian province and territory and each other DXCC entity (Alaska
// and Hawaii among them) once, not once per band.
Credit roundupCredit(const Rules&, const Contact& c)
{
    const QString mode = upperTrimmed(c.mode);
    if (mode != QLatin1String("RY") && mode != QLatin1String("RTTY"))
        return {};
    Credit out{true, 1, {}};
    const Station& w = c.station;
    const QString sent = upperTrimmed(c.location);
    if (isUsa(w)) {
        if (listed(kUsStates, sent) && sent != QLatin1String("AK") && sent != QLatin1String("HI"))
            out.multipliers.push_back({Kind::Location, sent});
    } else if (isCanada(w)) {
        if (listed(kCanadianAreas, sent))
            out.multipliers.push_back({Kind::Location, sent});
    } else if (knownPlace(w) && !maritimeMobile(c.call)) {
        out.multipliers.push_back({Kind::Country, dxccKey(w)});
    }
    return out;
}

} // namespace

QString sectionOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    return listed(kSections, upper) ? upper : QString();
}

bool inSection(const Station& s)
{
    const QString number = s.dxcc.trimmed();
    if (!number.isEmpty())
        return listed(kSectionedDxcc, number);
    return listed(kSectionedEntities, upperTrimmed(s.entity));
}

QString societyOf(const QString& received)
{
    const QString upper = upperTrimmed(received);
    if (upper.isEmpty())
        return {};
    bool letter = false;
    for (QChar ch : upper) {
        if (!ch.isLetterOrNumber())
            return {};
        letter = letter || ch.isLetter();
    }
    return letter ? upper : QString();
}

std::span<const ContestRules> arrl()
{
    static const ContestRules kRules[] = {
        {Contest::IaruHf, kIaruNames, kIaruIds, kArrlHfBands, Scope::CallBandMode, iaruCredit},
        {Contest::ArrlSweepstakes, kSweepstakesNames, kSweepstakesIds, kArrlHfBands, Scope::Call, sweepstakesCredit,
         "sections"},
        {Contest::Arrl10, kTenNames, kTenIds, kTenMeters, Scope::CallMode, tenMeterCredit},
        {Contest::Arrl160, kTopBandNames, kTopBandIds, kArrlTopBand, Scope::Call, topBandCredit, "sections"},
        {Contest::ArrlRttyRoundup, kRoundupNames, kRoundupIds, kRoundupBands, Scope::CallBand, roundupCredit},
    };
    return kRules;
}

} // namespace rulebook::family

namespace rulebook {

QString filledByLookup(Contest c, const QString& logField, const QString& foundItuZone)
{
    if (c == Contest::IaruHf && logField.trimmed().compare(QLatin1String("Zone"), Qt::CaseInsensitive) == 0)
        return family::ituZoneOf(foundItuZone);
    return {};
}

} // namespace rulebook
