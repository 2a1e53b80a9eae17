// Contests whose exchange has a part after the serial that only some
// stations send: the province of the UBA DX Contest (Belgian stations), the
// district of the RSGB's 1.8 MHz and 21/28 MHz contests (stations in the UK)
// and the island reference of the RSGB IOTA Contest (stations on an island).
// Keyed from Germany as the operator keys them: Enter in that part's box goes
// on with the box left empty for a station that sends none, so each contact
// is logged by Enter alone, and the parts sent are stored as typed.
#include "DxPublishedSupport.h"

#include "core/Kestrion.h"

namespace partsentbysometest {

struct Keyed
{
    const char* call;
    const char* serial;
    const char* part; // empty: the station sends none
};

struct Case
{
    const char* contest;
    const char* band;
    std::vector<Keyed> keyed;
    const char* stored; // call, serial and part of each record, a line each
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.contest; }

class PartSentBySomeTest : public dxpublished::PublishedStation, public ::testing::WithParamInterface<Case>
{};

TEST_P(PartSentBySomeTest, AStationSendingNoneIsLoggedByEnterThroughTheEmptyBox)
{
    const Case& c = GetParam();
    start(c.contest, "DL1QAA", "EU");
    layOutTheDefinitionsColumns();
    SkipContSetup = kTrue;
    for (const Keyed& q : c.keyed)
        keySerialAndPart(c.band, q.call, q.serial, q.part);
    SkipContSetup = kFalse;
    EXPECT_EQ(callsSerialsAndInfos(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Contests, PartSentBySomeTest,
    ::testing::Values(Case{"UBA DX Contest",
                           "20",
                           {{"ON4XQA", "12", "AN"}, {"F5XQB", "33", ""}, {"OT6XQC", "7", "BR"}, {"JA1XQD", "100", ""}},
                           "ON4XQA 12 AN\nF5XQB 33 \nOT6XQC 7 BR\nJA1XQD 100 "},
                      Case{"RSGB 21/28 MHz Contest",
                           "15",
                           {{"G4XQA", "12", "SY"}, {"F5XQB", "33", ""}, {"GM3XQC", "7", "AB"}},
                           "G4XQA 12 SY\nF5XQB 33 \nGM3XQC 7 AB"},
                      Case{"RSGB 1.8 MHz Contest",
                           "160",
                           {{"OK1XQA", "4", ""}, {"G3XQB", "9", "KT"}},
                           "OK1XQA 4 \nG3XQB 9 KT"},
                      Case{"RSGB IOTA Contest",
                           "20",
                           {{"GJ3XQA", "12", "EU013"}, {"DL2XQB", "33", ""}, {"EA8XQC", "7", "AF004"}},
                           "GJ3XQA 12 EU013\nDL2XQB 33 \nEA8XQC 7 AF004"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        switch (info.index) {
        case 0: return std::string("UbaDx");
        case 1: return std::string("Rsgb2128");
        case 2: return std::string("Rsgb18");
        default: return std::string("RsgbIota");
        }
    });

} // namespace partsentbysometest
