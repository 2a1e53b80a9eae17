// The DX contests of societies in Asia and Oceania, each by its published
// rules: the JARL's All Asian DX Contest, the Oceania DX Contest and the
// IARC's Holyland DX Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

using tables::onBand;

namespace {

using tables::dxccIs;

// ---- All Asian DX Contest ---------------------------------------------------------

constexpr const char* kAllAsianNames[] = {"ALL ASIAN DX CONTEST"};
constexpr const char* kAllAsianIds[] = {"AADX-CW", "AADX-SSB"};

// The JARL's rules: CW (June) and phone (September) on 160 to 10 m, a
// station once per band. The band sets a contact's points: 3 on 160 m, 2
// on 80 and 10 m, 1 on 40, 20 and 15 m. An Asian station works the world
// but not its own DXCC entity; a contact outside Asia scores three times
// the band's points, and each DXCC entity counts once per band. A station
// outside Asia counts only its contacts with Asia, at the band's points,
// and each Asian WPX prefix once per band.
Credit allAsianCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if (w.entity.isEmpty() || (mode != QLatin1String("CW") && mode != QLatin1String("PH")))
        return {};
    const double points = onBand(c, "160") ? 3 : onBand(c, "80") || onBand(c, "10") ? 2 : 1;
    const bool asian = w.continent.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0;
    if (r.own.continent.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
        if (dxccKey(w) == dxccKey(r.own))
            return {};
        Credit out{true, asian ? points : 3 * points, {}};
        if (!maritimeMobile(c.call))
            out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
        return out;
    }
    if (!asian)
        return {};
    Credit out{true, points, {}};
    if (const QString prefix = c.prefix.trimmed().toUpper(); !prefix.isEmpty())
        out.multipliers.push_back({Kind::Prefix, bandKey(c, prefix)});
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

} // namespace

std::span<const ContestRules> asiaAndOceania()
{
    static const ContestRules kRules[] = {
        {Contest::AllAsianDx, kAllAsianNames, kAllAsianIds, tables::kBands160To10, Scope::CallBand, allAsianCredit},
        {Contest::OceaniaDx, kOceaniaNames, kOceaniaIds, tables::kBands160To10, Scope::CallBand, oceaniaCredit},
        {Contest::HolylandDx, kHolylandNames, kHolylandIds, tables::kBands160To10, Scope::CallBandMode, holylandCredit,
         "areas", nullptr, 0, nullptr, 0, false, false, false, false, outsideIsrael},
    };
    return kRules;
}

} // namespace rulebook::family
