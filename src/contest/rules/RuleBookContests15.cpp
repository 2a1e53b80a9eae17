// More clubs' and societies' contests, each by its published rules: the
// NRAU-Baltic Contest and the SKCC Weekend Sprintathon.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

// ---- NRAU-Baltic Contest ---------------------------------------------------------

constexpr const char* kNrauBalticNames[] = {"NRAU-BALTIC CONTEST"};
constexpr const char* kNrauBalticIds[] = {"NRAU-BALTIC-CW", "NRAU-BALTIC-SSB"};
constexpr const char* kNrauBalticBands[] = {"80", "40"};

// The NRAU's rules: 80 and 40 m, a CW and an SSB part, each a contest of
// its own. The stations of the Nordic and Baltic countries work each
// other, a station once per band in each part, 2 points a contact; a
// contact with a station elsewhere earns nothing. The two letters of the
// amt, fylke, län, province or region each station sends are the
// multipliers, once per band in each part.
Credit nrauBalticCredit(const Rules&, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || !tables::inNordicOrBalticCountry(c.station))
        return {};
    Credit out{true, 2, {}};
    if (const QString region = tables::nrauRegionOf(c.field("INFO")); !region.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, keyOf(mode, region))});
    return out;
}

// A station outside the contest's countries sends its serial alone.
bool nrauSendsNothingIn(const QString& upperField, const Station& sender)
{
    return upperField == QLatin1String("INFO") && !sender.entity.isEmpty() && !tables::inNordicOrBalticCountry(sender);
}

// ---- SKCC Weekend Sprintathon ----------------------------------------------------

constexpr const char* kSkccNames[] = {"SKCC WEEKEND SPRINTATHON"};
constexpr const char* kSkccIds[] = {"SKCC-WES"};

// The SKCC's rules of the Weekend Sprint: CW on 160 to 10 m, every station
// working every station, a station once per band, 1 point a contact. Each
// state, province or country (SPC) counts once in the event: the state or
// province a station in the USA (Alaska and Hawaii among its states) or in
// Canada sends (the Prefix column), the DXCC country of any other station.
// The bonuses for the member numbers' letters stay in the bonus box.
Credit skccCredit(const Rules&, const Contact& c)
{
    const Station& w = c.station;
    if (modeFamily(c.mode) != QLatin1String("CW") || w.entity.isEmpty())
        return {};
    Credit out{true, 1, {}};
    if (inUsaOrCanada(w) || tables::dxccIs(w, {6, 110})) {
        const QString spc = c.field("PREFIX").trimmed().toUpper();
        if (tables::isUsState(spc) || tables::isCanadianProvince(spc))
            out.multipliers.push_back({Kind::Location, spc});
    } else if (!maritimeMobile(c.call)) {
        out.multipliers.push_back({Kind::Country, dxccKey(w)});
    }
    return out;
}

} // namespace

std::span<const ContestRules> moreClubsAndSocieties()
{
    static const ContestRules kRules[] = {
        {Contest::NrauBaltic, kNrauBalticNames, kNrauBalticIds, kNrauBalticBands, Scope::CallBandMode,
         nrauBalticCredit, "regions", nullptr, 0, nullptr, 0, false, false, false, false, nullptr, nrauSendsNothingIn},
        {Contest::SkccSprintathon, kSkccNames, kSkccIds, tables::kBands160To10, Scope::CallBand, skccCredit, "SPCs"},
    };
    return kRules;
}

} // namespace rulebook::family
