#pragma once
// The logs of the published-rules checks of the DX contests of Asia and
// Oceania (AsiaOceaniaScorers.h): small logs written by hand
// (PublishedLogForms.h), one from each side of each contest, each contact
// there for a rule, and generated logs in the form of DxPublishedLogs.h,
// the stations placed by the tables of PublishedLogForms.h.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "AsiaOceaniaScorers.h"

namespace asiaoceaniapublished {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;

using namespace logforms;

// ---- Holyland DX ------------------------------------------------------------------------

// An Israeli station sends its area (now and then one that is none), the
// others a serial.
inline void holylandExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kAreas = {"E14TA", "H08HF", "H08HD", "H08YZ", "F12JS", "G15RM",
                                                    "K21BS", "e14ta", "E14XX", "14TA",  "J10SM", "E14TA"};
    dxpublished::homeSendsOneOf(r, d, "Israel", kAreas);
}

inline const std::vector<GeneratedLog> kLogs = {
    // All Asian DX: every station sends its report and its age ("00" for
    // one who keeps it), kept in the Info box.
    infolog::handWritten("All Asian DX from Germany", "All Asian DX Contest",
                [] { return infolog::ownAt("DL1QAA", "DL"); },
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
                asiaoceaniascorers::allAsian),
    infolog::handWritten("All Asian DX from Japan", "All Asian DX Contest",
                [] { return infolog::ownAt("JA1QAA", "JA"); },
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
                asiaoceaniascorers::allAsian),
    {"Oceania DX from Germany", "Oceania DX Contest", [] { return moreplaces::ownAt("DL1QAA", "DL"); }, 182,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Cw, Mode::Rtty}),
     moreplaces::mostly({"VK", "ZL", "KH6", "YB", "DU", "3D2", "9M6", "KH2", "FK"}, 65), dxpublished::noExchange,
     asiaoceaniascorers::oceaniaDx},
    {"Oceania DX from Australia", "Oceania DX Contest", [] { return moreplaces::ownAt("VK2QAA", "VK"); }, 183,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Phone}),
     moreplaces::mostly({"VK", "ZL", "KH6", "YB", "DU", "3D2", "W1", "JA"}, 60), dxpublished::noExchange,
     asiaoceaniascorers::oceaniaDx},
    {"Holyland DX from the USA", "Holyland DX Contest", [] { return moreplaces::ownAt("W1QAA", "W1"); }, 185,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     moreplaces::mostly({"4X", "4X", "4X", "W1", "DL"}, 70), holylandExchange, asiaoceaniascorers::holylandAbroad},
};

} // namespace asiaoceaniapublished
