// North American contests, each by its sponsor's published rules: the ARRL
// January VHF Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::dxccIs;
using tables::onBand;

// ---- ARRL January VHF ------------------------------------------------------------

constexpr const char* kJanuaryVhfNames[] = {"ARRL JANUARY VHF CONTEST"};
constexpr const char* kJanuaryVhfIds[] = {"ARRL-VHF-JAN"};
// The bands above 50 MHz as the log writes them: 6 m, 2 m, 222 MHz, 432 MHz,
// 902 MHz and 1296 MHz.
constexpr const char* kJanuaryVhfBands[] = {"6", "2", "220", "440", "35", "23"};

// The ARRL's rules: every mode on the bands above 50 MHz, a station once per
// band whatever the mode; 1 point on 50 and 144 MHz, 2 on 222 and 432 MHz, 4
// on 902 and 1296 MHz. Each grid square counts once on each band it is
// worked on. A station outside the USA and Canada (and their possessions)
// works stations in them only. A contact without a grid square is not
// complete and earns nothing.
Credit januaryVhfCredit(const Rules& r, const Contact& c)
{
    if (!inUsaOrCanadaOrPossessions(r.own) && !inUsaOrCanadaOrPossessions(c.station))
        return {};
    const QString square = tables::gridSquareOf(c.field("GRID"));
    if (square.isEmpty())
        return {};
    const double points = onBand(c, "6") || onBand(c, "2") ? 1 : onBand(c, "220") || onBand(c, "440") ? 2 : 4;
    return {true, points, {{Kind::Location, bandKey(c, square)}}};
}

} // namespace

// The USA and Canada by their entities (K and VE), their possessions by
// their DXCC numbers.
bool inUsaOrCanadaOrPossessions(const Station& s)
{
    return inUsaOrCanada(s) ||
           dxccIs(s, {291, 1, 6, 110, 166, 20, 103, 123, 174, 197, 134, 138, 9, 515, 297, 43, 285, 202, 182, 252, 211});
}

std::span<const ContestRules> americas()
{
    static const ContestRules kRules[] = {
        {Contest::ArrlJanuaryVhf, kJanuaryVhfNames, kJanuaryVhfIds, kJanuaryVhfBands, Scope::CallBand,
         januaryVhfCredit, "grids"},
    };
    return kRules;
}

} // namespace rulebook::family
