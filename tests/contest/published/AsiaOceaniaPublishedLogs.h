#pragma once
// The logs of the published-rules checks of more national societies' DX
// contests (Contests14Scorers.h): small logs written by hand, one from each
// side of each contest, in the form of DxPublishedLogs.h. Each contact is
// there for a rule: the contest's own country, its own continent, another
// continent, a multiplier again on another band, a dupe, a contact that
// does not count, a band and a mode the contest lacks.
#include "AsiaOceaniaScorers.h"
#include "RsgbPublishedLogs.h"
#include "DarcPublishedLogs.h"

namespace contests14published {

using dxpublished::GeneratedLog;
using eu3published::handWritten;
using eu3published::ownAt;

constexpr auto CW = dxscorers::Mode::Cw;
constexpr auto PH = dxscorers::Mode::Phone;
constexpr auto RY = dxscorers::Mode::Rtty;
constexpr auto PSK = dxscorers::Mode::Psk;

// The own station at a grid square.
inline dxscorers::Own ownIn(const char* call, const char* place, const char* grid)
{
    dxscorers::Own own = ownAt(call, place);
    own.grid = QLatin1String(grid);
    return own;
}

inline const std::vector<GeneratedLog> kLogs = {
    // All Asian DX: every station sends its report and its age ("00" for
    // one who keeps it), kept in the Info box.
    handWritten("All Asian DX from Germany", "All Asian DX Contest", [] { return ownAt("DL1QAA", "DL"); },
                {
                    {"JA1XQA", "JA", "20", CW, "45"},    // Asia: 1 point, the prefix JA1
                    {"JH1XQB", "JH", "20", CW, "33"},    // another prefix
                    {"JA1XQC", "JA", "20", CW, "00"},    // JA1 again: points only
                    {"JA1XQA", "JA", "20", CW, "45"},    // a dupe
                    {"JA1XQA", "JA", "20", PH, "45"},    // a dupe in the other mode: once per band
                    {"JA1XQA", "JA", "40", CW, "45"},    // another band: JA1 there
                    {"UA9AXQD", "UA9", "80", CW, "61"},   // 80 m 2 points
                    {"BY1XQE", "BY", "10", PH, "28"},    // 10 m 2 points
                    {"4X4XQF", "4X", "160", CW, "70"},   // 160 m 3 points
                    {"VU2XQG", "VU", "15", CW, "19"},    // 15 m 1 point
                    {"JD1XQH", "JD1", "20", CW, "52"},   // Ogasawara is in Asia
                    {"DL2XQJ", "DL", "20", CW, "40"},    // the own country: nothing
                    {"F5XQK", "F", "40", CW, "38"},      // the own continent: nothing
                    {"W1XQL", "W1", "20", CW, "66"},     // outside Asia: nothing
                    {"UN7XQM", "UN", "6", CW, "44"},     // no 6 m
                    {"HL2XQN", "HL", "20", RY, "35"},    // no RTTY
                },
                contests14scorers::allAsian),
    handWritten("All Asian DX from Japan", "All Asian DX Contest", [] { return ownAt("JA1QAA", "JA"); },
                {
                    {"JA2XQA", "JA", "20", CW, "45"},    // the own entity: nothing
                    {"BY1XQB", "BY", "20", CW, "33"},    // Asia 1 point, China
                    {"BY4XQC", "BY", "20", CW, "00"},    // China again: points only
                    {"DL2XQD", "DL", "20", CW, "40"},    // outside Asia 3 points, Germany
                    {"DL2XQD", "DL", "20", CW, "40"},    // a dupe
                    {"DL2XQD", "DL", "20", PH, "40"},    // a dupe in the other mode
                    {"DL2XQD", "DL", "40", CW, "40"},    // another band: Germany there
                    {"W1XQE", "W1", "80", CW, "66"},     // 80 m outside Asia 6
                    {"K2XQF", "K2", "160", CW, "58"},    // 160 m outside Asia 9
                    {"HL2XQG", "HL", "10", PH, "27"},    // 10 m in Asia 2
                    {"4X4XQH", "4X", "160", CW, "70"},   // 160 m in Asia 3
                    {"UA9AXQJ", "UA9", "40", CW, "61"},   // Asiatic Russia
                    {"UA3XQK", "UA3", "40", CW, "50"},   // European Russia: another entity, outside Asia
                    {"JD1XQL", "JD1", "15", CW, "52"},   // Ogasawara: an entity of its own in Asia
                    {"VK2XQM", "VK", "15", CW, "31"},    // Oceania 3
                    {"PY2XQN", "PY", "6", CW, "44"},     // no 6 m
                    {"F5XQP", "F", "20", RY, "38"},      // no RTTY
                },
                contests14scorers::allAsian),
    // EPC WW DX: every station sends its report and serial, kept in the
    // Info box.
    handWritten("EPC WW DX from Germany", "EPC WW DX Contest", [] { return ownAt("DL1QAA", "DL"); },
                {
                    {"DL2XQA", "DL", "20", PSK, "12"},    // the own country 1, Germany
                    {"F5XQB", "F", "80", PSK, "7"},       // the own continent on 80 m 2
                    {"F5XQB", "F", "15", PSK, "30"},      // the own continent on 15 m 3
                    {"I1XQC", "I", "10", PSK, "4"},       // on 10 m 3, Italy
                    {"IT9XQD", "IT9", "10", PSK, "40"},   // Sicily is Italy of the DXCC list
                    {"W1XQE", "W1", "80", PSK, "33"},     // another continent on 80 m 6
                    {"K2XQF", "K2", "40", PSK, "5"},      // on 40 m 4
                    {"JA1XQG", "JA", "10", PSK, "100"},   // on 10 m 5
                    {"PY2XQH", "PY", "20", PSK, "9"},     // on 20 m 4
                    {"W1XQE", "W1", "80", PSK, "33"},     // a dupe
                    {"G4XQJ/MM", "G", "20", PSK, "2"},    // maritime mobile 3, no country
                    {"VK2XQN", "VK", "15", PSK, "61"},    // on 15 m 4
                    {"OK1XQK", "OK", "20", RY, "21"},     // no RTTY
                    {"SP3XQL", "SP", "20", CW, "8"},      // no CW
                    {"LY2XQM", "LY", "160", PSK, "17"},   // no 160 m
                },
                contests14scorers::epcWwDx),
    handWritten("EPC WW DX from the USA", "EPC WW DX Contest", [] { return ownAt("W1QAA", "W1"); },
                {
                    {"K2XQA", "K2", "20", PSK, "12"},     // the own country 1
                    {"VE3XQB", "VE3", "20", PSK, "7"},    // the own continent on 20 m 2
                    {"VE3XQB", "VE3", "10", PSK, "30"},   // on 10 m 3
                    {"XE1XQC", "XE1", "40", PSK, "4"},    // on 40 m 2
                    {"KL7XQH", "KL7", "40", PSK, "13"},   // Alaska: a country of its own
                    {"DL2XQD", "DL", "80", PSK, "40"},    // another continent on 80 m 6
                    {"DL2XQD", "DL", "80", PSK, "40"},    // a dupe
                    {"F5XQE", "F", "10", PSK, "33"},      // on 10 m 5
                    {"EA8XQF", "EA8", "15", PSK, "5"},    // Africa on 15 m 4
                    {"KH6XQG", "KH6", "20", PSK, "100"},  // Oceania on 20 m 4
                    {"W1XQJ", "W1", "6", PSK, "9"},       // no 6 m
                    {"W9XQK", "W9", "20", RY, "2"},       // no RTTY
                },
                contests14scorers::epcWwDx),
    // Makrothen: every station sends its four-character grid square, kept
    // in the Grid box.
    contests13bpublished::handWritten(
        "Makrothen from Germany", "Makrothen RTTY Contest", [] { return ownIn("DL1QAA", "DL", "JO62"); }, "Grid",
        {
            {"DL2XQA", "DL", "20", RY, "JO62", ""},   // the own square 100
            {"DL2XQA", "DL", "80", RY, "JO62", ""},   // the own square on 80 m: 100 too
            {"F5XQB", "F", "20", RY, "JN18", ""},     // the kilometres
            {"F5XQB", "F", "40", RY, "JN18", ""},     // times 1.5
            {"F5XQB", "F", "80", RY, "JN18", ""},     // times 2
            {"W1XQC", "W1", "20", RY, "FN42", ""},    // across the Atlantic
            {"W1XQC", "W1", "20", RY, "FN42", ""},    // a dupe
            {"JA1XQD", "JA", "15", RY, "PM95", ""},   // Japan
            {"VK2XQE", "VK", "10", RY, "QF56", ""},   // Australia
            {"G4XQF", "G", "40", RY, "io91", ""},     // written small, times 1.5
            {"LY2XQK", "LY", "40", RY, "KO24", ""},   // times 1.5
            {"PY2XQG", "PY", "20", RY, "GG66", ""},   // Brazil
            {"OH2XQH", "OH", "20", CW, "KP20", ""},   // no CW
            {"SM5XQJ", "SM", "160", RY, "JO89", ""},  // no 160 m
        },
        contests14scorers::makrothen),
    // DL-DX RTTY: every station sends its report and serial (the Count box).
    handWritten("DL-DX RTTY from Germany", "DL-DX RTTY Contest", [] { return ownAt("DL1QAA", "DL"); },
                {
                    {"DL2XQA", "DL", "20", RY, "", "12"},    // the own country 5 and a German station 3
                    {"F5XQB", "F", "20", RY, "", "7"},       // the own continent 10
                    {"W1XQC", "W1", "20", RY, "", "30"},     // another continent 15, the USA and area 1
                    {"K2XQD", "K2", "20", RY, "", "4"},      // area 2
                    {"W1XQE", "W1", "20", RY, "", "40"},     // area 1 again: points only
                    {"JA1XQF", "JA", "15", PSK, "", "33"},   // PSK63 counts
                    {"VK2XQG", "VK", "10", RY, "", "5"},     // Australia and its area 2
                    {"VE3XQH", "VE3", "40", RY, "", "100"},  // Canada and its area 3
                    {"DL2XQA", "DL", "20", RY, "", "12"},    // a dupe
                    {"DL2XQA", "DL", "20", PSK, "", "12"},   // a dupe in the other mode: once per band
                    {"DL2XQA", "DL", "80", RY, "", "55"},    // another band: Germany there
                    {"PY2XQM", "PY", "15", RY, "", "9"},     // Brazil
                    {"G4XQN/MM", "G", "20", RY, "", "3"},    // maritime mobile: points, no country
                    {"OK1XQK", "OK", "20", CW, "", "21"},    // no CW
                    {"SP3XQL", "SP", "160", RY, "", "8"},    // no 160 m
                },
                contests14scorers::dlDxRtty),
    handWritten("DL-DX RTTY from the USA", "DL-DX RTTY Contest", [] { return ownAt("W1QAA", "W1"); },
                {
                    {"K2XQA", "K2", "20", RY, "", "12"},     // the own country 5, the USA and area 2
                    {"W1XQB", "W1", "20", RY, "", "7"},      // area 1
                    {"VE3XQC", "VE3", "20", RY, "", "30"},   // the own continent 10
                    {"DL2XQD", "DL", "20", RY, "", "4"},     // another continent 15 and a German station 5
                    {"DK3XQE", "DK", "40", RY, "", "40"},    // Germany on 40 m
                    {"F5XQF", "F", "40", RY, "", "33"},      // France 15
                    {"JA1XQG", "JA", "10", PSK, "", "5"},    // PSK63 counts
                    {"DL2XQD", "DL", "20", RY, "", "4"},     // a dupe
                    {"W9XQH", "W9", "6", RY, "", "9"},       // no 6 m
                    {"XE1XQJ", "XE1", "80", CW, "", "2"},    // no CW
                },
                contests14scorers::dlDxRtty),
};

} // namespace contests14published
