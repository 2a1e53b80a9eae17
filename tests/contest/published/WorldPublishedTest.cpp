// Generated logs of a few hundred contacts of CQ World Wide DX (CW and
// SSB), CQ WPX (CW and SSB), the ARRL International DX Contest from both
// sides and the CQ 160 Meter Contest from both sides, written into the log
// file and re-scored by "Recalculate all Points": each record's points,
// multiplier mark and dupe mark, and the score line after the re-score and
// after a rescan, are what the sponsors' published rules give
// (WorldScorers.h). Each log: a fixed seed; stations of every continent and
// of the USA and Canada; the exchange the contest asks for, now and then
// one the rules refuse; dupes on the same band, the same station on other
// bands.
#include "DxPublishedLogs.h"
#include "WorldScorers.h"

namespace worldpublishedtest {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

// The zone the station sends, now and then one that is none.
void zoneExchange(Row& r, const Place& p, Draws& d)
{
    r.qso.zone = d.chance(4) ? QStringLiteral("41") : QString::number(p.zone);
    r.fields["CQZone"] = r.qso.zone;
}

// ARRL DX: a station of the USA or Canada sends its state or province (now
// and then one that is none), any other its power.
void arrlDxExchange(Row& r, const Place& p, Draws& d)
{
    if (dxpublished::northAmerican(p) && !worldscorers::usaOrCanada(r.qso.where))
        r.qso.qth = QStringLiteral("100"); // Alaska sends its power too
    else if (worldscorers::usaOrCanada(r.qso.where))
        r.qso.qth = d.chance(5) ? QStringLiteral("XX") : QLatin1String(d.pick(p.qths));
    else
        r.qso.qth = d.chance(50) ? QStringLiteral("100") : QStringLiteral("KW");
    r.fields["Info"] = r.qso.qth;
}

// CQ 160: a station of the USA or Canada sends its state or province (now
// and then one that is none), any other its CQ zone.
void cq160Exchange(Row& r, const Place& p, Draws& d)
{
    if (worldscorers::usaOrCanada(r.qso.where))
        r.qso.qth = d.chance(5) ? QStringLiteral("XX") : QLatin1String(d.pick(p.qths));
    else
        r.qso.qth = QString::number(p.zone);
    r.fields["Prefix"] = r.qso.qth;
}

const std::vector<const char*> kNorthAmerica = {"W1", "K2", "W3", "N4", "K5", "W6", "W7", "K8", "W9", "K0",
                                                "VE1", "VE2", "VE3", "VE7", "VO1", "VY2", "KL7", "XE1", "KP4"};

const std::vector<GeneratedLog> kWorldLogs = {
    {"CQ WW CW from the USA", "CQ World Wide DX Contest", [] { return dxpublished::ownAt("W1QAA", "W1", "CT"); }, 160,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw}), dxpublished::mostly(kNorthAmerica, 25),
     zoneExchange, worldscorers::cqWw},
    {"CQ WW SSB from Germany", "CQ World Wide DX Contest", [] { return dxpublished::ownAt("DL1QAA", "DL"); }, 161,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Phone}), dxpublished::anyPlace, zoneExchange,
     worldscorers::cqWw},
    {"CQ WPX CW from the USA", "CQ WPX Contest", [] { return dxpublished::ownAt("W1QAA", "W1", "CT"); }, 162,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw}), dxpublished::mostly(kNorthAmerica, 30),
     dxpublished::noExchange, worldscorers::cqWpx},
    {"CQ WPX SSB from Germany", "CQ WPX Contest", [] { return dxpublished::ownAt("DL1QAA", "DL"); }, 163,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Phone}), dxpublished::anyPlace,
     dxpublished::noExchange, worldscorers::cqWpx},
    {"ARRL DX CW from the USA", "ARRL DX Contest DX (Non DX)", [] { return dxpublished::ownAt("W1QAA", "W1", "CT"); },
     164, dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw}), dxpublished::mostly(kNorthAmerica, 20),
     arrlDxExchange, worldscorers::arrlDx},
    {"ARRL DX SSB from Germany", "ARRL DX Contest DX (Non DX)", [] { return dxpublished::ownAt("DL1QAA", "DL"); }, 165,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Phone}), dxpublished::mostly(kNorthAmerica, 75),
     arrlDxExchange, worldscorers::arrlDx},
    {"CQ 160 CW from the USA", "CQ 160 Meter Contest", [] { return dxpublished::ownAt("W1QAA", "W1", "CT"); }, 166,
     dxpublished::bandsAndModes({"160"}, {Mode::Cw}), dxpublished::mostly(kNorthAmerica, 50), cq160Exchange,
     worldscorers::cq160},
    {"CQ 160 SSB from Germany", "CQ 160 Meter Contest", [] { return dxpublished::ownAt("DL1QAA", "DL"); }, 167,
     dxpublished::bandsAndModes({"160"}, {Mode::Phone}), dxpublished::mostly(kNorthAmerica, 40), cq160Exchange,
     worldscorers::cq160},
};

class WorldPublishedTest : public dxpublished::PublishedStation, public ::testing::WithParamInterface<GeneratedLog>
{
};

TEST_P(WorldPublishedTest, EveryRecordAndTheScoreAreThePublishedRules)
{
    const GeneratedLog& g = GetParam();
    const Own own = g.own();
    Draws d(g.seed);
    const std::vector<Row> rows = dxpublished::generate(g.generation, d, g.pick, g.exchange);
    checkAgainst(g.contest, own, rows, g.scorer(own, dxpublished::qsosOf(rows)));
}

INSTANTIATE_TEST_SUITE_P(Logs, WorldPublishedTest, ::testing::ValuesIn(kWorldLogs));

} // namespace worldpublishedtest
