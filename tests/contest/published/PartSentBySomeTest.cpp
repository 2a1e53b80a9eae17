// Contests whose exchange has a part after the serial that only some
// stations send: the province of the UBA DX Contest (Belgian stations), the
// district of the RSGB's 1.8 MHz and 21/28 MHz contests (stations in the UK),
// the island reference of the RSGB IOTA Contest (stations on an island) and
// the region of the NRAU-Baltic Contest (Nordic and Baltic stations).
// Keyed from Germany (the NRAU-Baltic from Sweden) as the operator keys them: Enter in that part's box goes
// on with the box left empty for a station that sends none, so each contact
// is logged by Enter alone, and the parts sent are stored as typed. The
// Cabrillo files of the UBA's and the RSGB's 1.8 and 21/28 MHz contests,
// written after a re-score, then carry a Belgian (a UK) station's province
// (district) as it was received and any other station's serial alone, and
// the entrant's own serial alone.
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
    // The Cabrillo file's QSO lines after the time, a line each, written
    // with what the categories' box of that name says the station sends;
    // nullptr: not written here.
    const char* sentBox = nullptr;
    const char* sent = nullptr;
    const char* cabrillo = nullptr;
    const char* own = "DL1QAA";
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.contest; }

class PartSentBySomeTest : public dxpublished::PublishedStation, public ::testing::WithParamInterface<Case>
{};

TEST_P(PartSentBySomeTest, AStationSendingNoneIsLoggedByEnterThroughTheEmptyBox)
{
    const Case& c = GetParam();
    start(c.contest, c.own, "EU");
    layOutTheDefinitionsColumns();
    SkipContSetup = kTrue;
    for (const Keyed& q : c.keyed)
        keySerialAndPart(c.band, q.call, q.serial, q.part);
    SkipContSetup = kFalse;
    EXPECT_EQ(callsSerialsAndInfos(), c.stored);
    if (!c.cabrillo)
        return;
    // The file is written after a re-score, as the operator is asked to:
    // the re-score keeps the look-up's mark after a district in the log.
    EXPECT_EQ(cabrilloAfterARescore(c.sentBox, c.sent), c.cabrillo);
}

INSTANTIATE_TEST_SUITE_P(
    Contests, PartSentBySomeTest,
    ::testing::Values(Case{"UBA DX Contest",
                           "20",
                           {{"ON4XQA", "12", "AN"}, {"F5XQB", "33", ""}, {"OT6XQC", "7", "BR"}, {"JA1XQD", "100", ""}},
                           "ON4XQA 12 AN\nF5XQB 33 \nOT6XQC 7 BR\nJA1XQD 100 ",
                           "Sent Province",
                           "DX",
                           "DL1QAA 599 001 ON4XQA 599 12 AN\n"
                           "DL1QAA 599 002 F5XQB 599 33\n"
                           "DL1QAA 599 003 OT6XQC 599 7 BR\n"
                           "DL1QAA 599 004 JA1XQD 599 100"},
                      Case{"RSGB 21/28 MHz Contest",
                           "15",
                           {{"G4XQA", "12", "SY"}, {"F5XQB", "33", ""}, {"GM3XQC", "7", "AB"}},
                           "G4XQA 12 SY\nF5XQB 33 \nGM3XQC 7 AB",
                           "Sent District",
                           "",
                           "DL1QAA 599 001 G4XQA 599 12 SY\n"
                           "DL1QAA 599 002 F5XQB 599 33\n"
                           "DL1QAA 599 003 GM3XQC 599 7 AB"},
                      Case{"RSGB 1.8 MHz Contest",
                           "160",
                           {{"OK1XQA", "4", ""}, {"G3XQB", "9", "KT"}},
                           "OK1XQA 4 \nG3XQB 9 KT",
                           "Sent District",
                           "",
                           "DL1QAA 599 001 OK1XQA 599 4\n"
                           "DL1QAA 599 002 G3XQB 599 9 KT"},
                      Case{"RSGB IOTA Contest",
                           "20",
                           {{"GJ3XQA", "12", "EU013"}, {"DL2XQB", "33", ""}, {"EA8XQC", "7", "AF004"}},
                           "GJ3XQA 12 EU013\nDL2XQB 33 \nEA8XQC 7 AF004"},
                      // The NRAU-Baltic Contest's file from Sweden: the
                      // entrant's own region after its serial, a Nordic or
                      // Baltic station's after its serial, a station
                      // elsewhere its serial alone.
                      Case{"NRAU-Baltic Contest",
                           "80",
                           {{"OH2XQA", "12", "UU"}, {"DL2XQB", "33", ""}, {"SM6XQC", "7", "HA"}},
                           "OH2XQA 12 UU\nDL2XQB 33 \nSM6XQC 7 HA",
                           "Sent County",
                           "AB",
                           "SM5QAA 599 001 AB OH2XQA 599 12 UU\n"
                           "SM5QAA 599 002 AB DL2XQB 599 33\n"
                           "SM5QAA 599 003 AB SM6XQC 599 7 HA",
                           "SM5QAA"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        switch (info.index) {
        case 0: return std::string("UbaDx");
        case 1: return std::string("Rsgb2128");
        case 2: return std::string("Rsgb18");
        case 3: return std::string("RsgbIota");
        default: return std::string("NrauBaltic");
        }
    });

} // namespace partsentbysometest
