// Generated logs of a few hundred contacts of the DX, European, distance
// and party contests, written into the log file and re-scored by
// "Recalculate all Points": each record's points, multiplier mark and dupe
// mark, and the score line after the re-score and after a rescan, are what
// the sponsors' published rules give (DxScorers.h). Each log: a fixed
// seed; stations of every continent and of the contest's own area; the
// exchange the contest asks for, now and then one the rules refuse; dupes
// on the same band, the same station on other bands and modes.
//
// What the record check of "Recalculate all Points" refuses is left out:
// an exchange box left empty (a DX station's state in CQ WW RTTY, a world
// station's IOTA reference, a non-Belgian station's province) keeps its
// record from being scored at all, so these logs hold "DX" or "X" there,
// which the rules read as nothing sent.
#include "AsiaOceaniaPublishedLogs.h"
#include "CwClubsPublishedLogs.h"
#include "DarcPublishedLogs.h"
#include "DxPublishedLogs.h"
#include "FranceBeneluxPublishedLogs.h"
#include "LatinAmericaPublishedLogs.h"
#include "NordicBalticPublishedLogs.h"
#include "NorthAmericaPublishedLogs.h"
#include "RsgbPublishedLogs.h"
#include "RttyClubsPublishedLogs.h"
#include "RussiaPublishedLogs.h"
#include "SoutheastEuropePublishedLogs.h"
#include "VhfPublishedLogs.h"

namespace dxpublishedtest {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Own;

class DxPublishedTest : public dxpublished::PublishedStation, public ::testing::WithParamInterface<GeneratedLog>
{
};

TEST_P(DxPublishedTest, EveryRecordAndTheScoreAreThePublishedRules)
{
    const GeneratedLog& g = GetParam();
    const Own own = g.own();
    Draws d(g.seed);
    std::vector<Row> rows = g.rows ? g.rows() : dxpublished::generate(g.generation, d, g.pick, g.exchange);
    if (g.qtcs)
        rows = dxpublished::withQtcSeries(rows, d, *g.qtcs, own.call);
    checkAgainst(g.contest, own, rows, g.scorer(own, dxpublished::qsosOf(rows)));
}

INSTANTIATE_TEST_SUITE_P(Logs, DxPublishedTest, ::testing::ValuesIn(dxpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(RsgbLogs, DxPublishedTest, ::testing::ValuesIn(rsgbpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(FranceBeneluxLogs, DxPublishedTest, ::testing::ValuesIn(francebeneluxpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(AsiaOceaniaLogs, DxPublishedTest, ::testing::ValuesIn(asiaoceaniapublished::kLogs));
INSTANTIATE_TEST_SUITE_P(RttyClubsLogs, DxPublishedTest, ::testing::ValuesIn(rttyclubspublished::kLogs));
INSTANTIATE_TEST_SUITE_P(DarcLogs, DxPublishedTest, ::testing::ValuesIn(darcpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(SoutheastEuropeLogs, DxPublishedTest, ::testing::ValuesIn(southeasteuropepublished::kLogs));
INSTANTIATE_TEST_SUITE_P(LatinAmericaLogs, DxPublishedTest, ::testing::ValuesIn(latinamericapublished::kLogs));
INSTANTIATE_TEST_SUITE_P(CwClubsLogs, DxPublishedTest, ::testing::ValuesIn(cwclubspublished::kLogs));
INSTANTIATE_TEST_SUITE_P(NordicBalticLogs, DxPublishedTest, ::testing::ValuesIn(nordicbalticpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(RussiaLogs, DxPublishedTest, ::testing::ValuesIn(russiapublished::kLogs));
INSTANTIATE_TEST_SUITE_P(VhfLogs, DxPublishedTest, ::testing::ValuesIn(vhfpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(NorthAmericaLogs, DxPublishedTest, ::testing::ValuesIn(northamericapublished::kLogs));

} // namespace dxpublishedtest
