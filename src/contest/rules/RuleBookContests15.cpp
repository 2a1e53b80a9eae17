// More clubs' and societies' contests, each by its published rules: the
// NRAU-Baltic Contest.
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

} // namespace

std::span<const ContestRules> moreClubsAndSocieties()
{
    static const ContestRules kRules[] = {
        {Contest::NrauBaltic, kNrauBalticNames, kNrauBalticIds, kNrauBalticBands, Scope::CallBandMode,
         nrauBalticCredit, "regions", nullptr, 0, nullptr, 0, false, false, false, false, nullptr, nrauSendsNothingIn},
    };
    return kRules;
}

} // namespace rulebook::family
