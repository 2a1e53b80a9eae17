// The grid-square contests above 50 MHz, each by its sponsor's published
// rules: the ARRL January VHF Contest, the ARRL June VHF Contest
// (https://www.arrl.org/june-vhf), the ARRL September VHF Contest
// (https://www.arrl.org/september-vhf), the ARRL August UHF Contest
// (https://www.arrl.org/august-uhf) and the CQ World Wide VHF Contest
// (https://www.cqww-vhf.com/rules.htm).
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::dxccIs;
using tables::onBand;

constexpr const char* kJuneNames[] = {"ARRL JUNE VHF CONTEST"};
constexpr const char* kJuneIds[] = {"ARRL-VHF-JUN"};
constexpr const char* kSeptemberNames[] = {"ARRL SEPTEMBER VHF CONTEST"};
constexpr const char* kSeptemberIds[] = {"ARRL-VHF-SEP"};
constexpr const char* kUhfNames[] = {"ARRL AUGUST UHF CONTEST"};
constexpr const char* kUhfIds[] = {"ARRL-UHF-AUG"};
constexpr const char* kCqVhfNames[] = {"CQ WORLD WIDE VHF CONTEST"};
constexpr const char* kCqVhfIds[] = {"CQ-VHF"};

// The bands as the log writes them: 6 m, 2 m, 222 MHz, 432 MHz, 902 MHz and
// 1296 MHz. The bands from 2.3 GHz up, which the contests also count, are
// none the log knows.
constexpr const char* kVhfBands[] = {"6", "2", "220", "440", "35", "23"};
constexpr const char* kUhfBands[] = {"220", "440", "35", "23"};
constexpr const char* kSixAndTwo[] = {"6", "2"};

// A contact of a grid contest: the 2 by 1 degree square the station sends
// counts once on each band it is worked on; a contact without one is not
// complete and earns nothing.
Credit gridCredit(const Contact& c, double points)
{
    const QString square = tables::gridSquareOf(c.field("GRID"));
    if (square.isEmpty())
        return {};
    return {true, points, {{Kind::Location, bandKey(c, square)}}};
}

// The ARRL's June and September VHF contests: every mode, a station once
// per band; 1 point on 50 and 144 MHz, 2 on 222 and 432 MHz, 3 on 902 and
// 1296 MHz. A station outside the USA and Canada (and their possessions)
// works stations in them only.
Credit arrlVhfCredit(const Rules& r, const Contact& c)
{
    if (!inUsaOrCanadaOrPossessions(r.own) && !inUsaOrCanadaOrPossessions(c.station))
        return {};
    return gridCredit(c, onBand(c, "6") || onBand(c, "2") ? 1 : onBand(c, "220") || onBand(c, "440") ? 2 : 3);
}

// The ARRL August UHF Contest: every mode above 222 MHz, a station once per
// band; 3 points on 222 and 432 MHz, 6 on 902 and 1296 MHz; everyone works
// everyone.
Credit arrlUhfCredit(const Rules&, const Contact& c)
{
    return gridCredit(c, onBand(c, "220") || onBand(c, "440") ? 3 : 6);
}

// CQ World Wide VHF: 6 and 2 m, every mode, a station once per band,
// everyone working everyone; 1 point on 6 m, 2 on 2 m.
Credit cqVhfCredit(const Rules&, const Contact& c) { return gridCredit(c, onBand(c, "6") ? 1 : 2); }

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

std::span<const ContestRules> vhf()
{
    static const ContestRules kRules[] = {
        {Contest::ArrlJuneVhf, kJuneNames, kJuneIds, kVhfBands, Scope::CallBand, arrlVhfCredit, "grids"},
        {Contest::ArrlSeptemberVhf, kSeptemberNames, kSeptemberIds, kVhfBands, Scope::CallBand, arrlVhfCredit,
         "grids"},
        {Contest::ArrlAugustUhf, kUhfNames, kUhfIds, kUhfBands, Scope::CallBand, arrlUhfCredit, "grids"},
        {Contest::CqWwVhf, kCqVhfNames, kCqVhfIds, kSixAndTwo, Scope::CallBand, cqVhfCredit, "grids"},
        {Contest::ArrlJanuaryVhf, kJanuaryVhfNames, kJanuaryVhfIds, kJanuaryVhfBands, Scope::CallBand,
         januaryVhfCredit, "grids"},
    };
    return kRules;
}

} // namespace rulebook::family
