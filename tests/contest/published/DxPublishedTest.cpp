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
#include "AmericasPublishedLogs.h"
#include "ClubPublishedLogs.h"
#include "Contests13bPublishedLogs.h"
#include "Contests14PublishedLogs.h"
#include "Contests14bPublishedLogs.h"
#include "Contests15PublishedLogs.h"
#include "Contests16PublishedLogs.h"
#include "Contests17PublishedLogs.h"
#include "Contests18PublishedLogs.h"
#include "Digi2PublishedLogs.h"
#include "DigiPublishedLogs.h"
#include "DxPublishedLogs.h"
#include "Eu3PublishedLogs.h"
#include "EuPublishedLogs.h"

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
INSTANTIATE_TEST_SUITE_P(DigiLogs, DxPublishedTest, ::testing::ValuesIn(digipublished::kLogs));
INSTANTIATE_TEST_SUITE_P(SocietyLogs, DxPublishedTest, ::testing::ValuesIn(eupublished::kLogs));
INSTANTIATE_TEST_SUITE_P(Digi2Logs, DxPublishedTest, ::testing::ValuesIn(digi2published::kLogs));
INSTANTIATE_TEST_SUITE_P(AmericasLogs, DxPublishedTest, ::testing::ValuesIn(americaspublished::kLogs));
INSTANTIATE_TEST_SUITE_P(EuropeLogs, DxPublishedTest, ::testing::ValuesIn(eu3published::kLogs));
INSTANTIATE_TEST_SUITE_P(ClubLogs, DxPublishedTest, ::testing::ValuesIn(clubpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(SocietyShortLogs, DxPublishedTest, ::testing::ValuesIn(contests13bpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(SocietyDxLogs, DxPublishedTest, ::testing::ValuesIn(contests14published::kLogs));
INSTANTIATE_TEST_SUITE_P(ClubSocietyLogs, DxPublishedTest, ::testing::ValuesIn(contests14bpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(MoreShippedLogs15, DxPublishedTest, ::testing::ValuesIn(contests15published::kLogs));
INSTANTIATE_TEST_SUITE_P(MoreShippedLogs16, DxPublishedTest, ::testing::ValuesIn(contests16published::kLogs));
INSTANTIATE_TEST_SUITE_P(MoreShippedLogs17, DxPublishedTest, ::testing::ValuesIn(contests17published::kLogs));
INSTANTIATE_TEST_SUITE_P(MoreShippedLogs18, DxPublishedTest, ::testing::ValuesIn(contests18published::kLogs));

} // namespace dxpublishedtest
