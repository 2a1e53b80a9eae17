// The Scandinavian Activity Contest of the Nordic Radio Amateur Union
// (NRAU), CW and SSB, by its published rules:
// https://www.sactest.net/blog/rules/
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

constexpr const char* kSacNames[] = {"SCANDINAVIAN ACTIVITY CONTEST"};
constexpr const char* kSacIds[] = {"SAC-CW", "SAC-SSB"};

// The Scandinavian countries of the rules, by their DXCC numbers: Svalbard
// with Bear Island, Jan Mayen, Norway, Finland, the Aland Islands, Market
// Reef, Greenland, the Faroe Islands, Denmark, Sweden and Iceland.
bool inScandinavia(const Station& s)
{
    return tables::dxccIs(s, {259, 118, 266, 224, 5, 167, 237, 222, 221, 284, 242});
}

bool inEurope(const Station& s) { return s.continent.trimmed().compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0; }

// The rules: the CW and the SSB contest on 80 to 10 m, each station once
// per band (a log of both modes counts each mode as its own contest).
// Stations of Russia and Belarus take no part.
//
// A Scandinavian station works the world: 2 points a station in Europe, 3
// one outside it, 0 another Scandinavian station, which still counts its
// country; each DXCC country counts once per band.
//
// A station elsewhere works the Scandinavian stations only: from Europe 1
// point each; from outside Europe 1 on 20, 15 and 10 m and 3 on 80 and 40
// m. Each call area (0 to 9) of each Scandinavian country counts once per
// band: SM5 and SA5 are one multiplier, OH0 (Aland) and OH1 (Finland) two.
Credit sacCredit(const Rules& r, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    const Station& w = c.station;
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty() ||
        tables::excludedBySponsors(w))
        return {};
    const QString bandAndMode = keyOf(QStringView(c.band).trimmed(), mode);
    const bool scandinavian = inScandinavia(w);
    if (inScandinavia(r.own)) {
        Credit out{true, scandinavian ? 0.0 : inEurope(w) ? 2.0 : 3.0, {}};
        if (!maritimeMobile(c.call))
            out.multipliers.push_back({Kind::Country, keyOf(bandAndMode, dxccKey(w))});
        return out;
    }
    if (!scandinavian)
        return {};
    const bool lowBand = tables::onBand(c, "80") || tables::onBand(c, "40");
    Credit out{true, inEurope(r.own) || !lowBand ? 1.0 : 3.0, {}};
    if (const int area = tables::callAreaOf(c.call); area >= 0)
        out.multipliers.push_back({Kind::Location, keyOf(bandAndMode, dxccKey(w) + QString::number(area))});
    return out;
}

} // namespace

std::span<const ContestRules> scandinavia()
{
    static const ContestRules kRules[] = {
        {Contest::ScandinavianActivity, kSacNames, kSacIds, tables::kBands80To10, Scope::CallBandMode, sacCredit,
         "call areas"},
    };
    return kRules;
}

} // namespace rulebook::family
