#pragma once
// The logs of the published-rules checks of the grid-square contests above
// 50 MHz (VhfScorers.h): generated logs in the form of DxPublishedLogs.h,
// and small logs written by hand (PublishedLogForms.h), from each side of
// each contest, each contact there for a rule. WorldVhfWalkTest types the
// hand-written logs' beginnings on a started station and reads the
// Cabrillo file.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "VhfScorers.h"

namespace vhfpublished {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;

using namespace logforms;

// ---- ARRL January VHF ----------------------------------------------------------------

// The grid square the station sends, now and then with its subsquare, the
// next square north, or a text that is no locator.
inline void gridExchange(Row& r, const Place& p, Draws& d)
{
    QString grid = QLatin1String(p.grid);
    if (d.chance(25))
        grid[3] = QChar(u'0' + (grid[3].unicode() - u'0' + 1) % 10);
    r.qso.grid = d.chance(5) ? QStringLiteral("XX99") : d.chance(15) ? grid.toLower() + QStringLiteral("mm") : grid;
    r.fields["Grid"] = r.qso.grid;
}

inline const std::vector<const char*> kVhfBands = {"6", "2", "2", "220", "440", "35", "23", "20"};

// The ARRL's VHF contests: each station sends its grid square.
inline const std::vector<columnlog::Worked> kArrlVhfFromTheUsa = {
    {"W1XQA", "W1", "6", CW, "FN42"},     // 1 point, a grid on 6 m
    {"K2XQB", "K2", "6", PH, "FN20"},     // another grid
    {"W1XQA", "W1", "6", PH, "FN42"},     // once per band whatever the mode: a dupe
    {"W1XQA", "W1", "2", CW, "FN42"},     // 2 m: 1, the grid again on it
    {"VE3XQC", "VE3", "220", CW, "FN03"}, // 222 MHz: 2
    {"W3XQD", "W3", "440", PH, "FM19"},   // 432 MHz: 2
    {"W1XQE", "W1", "35", CW, "FN42"},    // 902 MHz: 3
    {"K2XQF", "K2", "23", CW, "FN20"},    // 1296 MHz: 3
    {"XE1XQG", "XE1", "6", CW, "EK09"},   // a W/VE station works the world
    {"K2XQH", "K2", "6", CW, "fn20mm"},   // six characters, written small: FN20 again
    {"W3XQJ", "W3", "6", CW, "XX99"},     // no grid square: nothing
    {"W1XQK", "W1", "20", CW, "FN42"},    // no HF
    {"KP4XQL", "KP4", "2", RY, "FK68"},   // every mode
};

inline const std::vector<columnlog::Worked> kArrlVhfFromMexico = {
    {"K5XQA", "K5", "6", CW, "EM12"},     // a W station: 1
    {"XE1XQB", "XE1", "6", CW, "EK09"},   // foreign to foreign: nothing
    {"KL7XQC", "KL7", "6", PH, "BP51"},   // Alaska counts as W
    {"VE3XQD", "VE3", "2", CW, "FN03"},   // 2 m: 1
    {"W6XQE", "W6", "6", PH, "CM97"},     // another grid
    {"W6XQE", "W6", "6", CW, "CM97"},     // a dupe
    {"K5XQF", "K5", "440", CW, "EM12"},   // 432 MHz: 2
    {"KP4XQG", "KP4", "35", CW, "FK68"},  // a possession on 902 MHz: 3
};

inline const std::vector<columnlog::Worked> kUhfFromTheUsa = {
    {"W1XQA", "W1", "220", CW, "FN42"},   // 222 MHz: 3
    {"W1XQA", "W1", "440", CW, "FN42"},   // 432 MHz: 3, the grid again on it
    {"W1XQA", "W1", "35", PH, "FN42"},    // 902 MHz: 6
    {"W1XQA", "W1", "23", CW, "FN42"},    // 1296 MHz: 6
    {"W1XQA", "W1", "2", CW, "FN42"},     // no 144 MHz
    {"W1XQA", "W1", "6", CW, "FN42"},     // no 50 MHz
    {"XE1XQB", "XE1", "440", CW, "EK09"}, // everyone works everyone: 3
    {"W1XQA", "W1", "440", PH, "FN42"},   // a dupe
    {"K2XQC", "K2", "440", CW, "FN20"},   // another grid
    {"VE3XQD", "VE3", "23", CW, "fn03"},  // written small
};

inline const std::vector<columnlog::Worked> kCqVhfFromTheUsa = {
    {"W1XQA", "W1", "6", CW, "FN42"},     // 6 m: 1
    {"W1XQA", "W1", "2", CW, "FN42"},     // 2 m: 2, the grid again on it
    {"K2XQB", "K2", "6", PH, "FN20"},     // another grid
    {"DL1XQC", "DL", "6", CW, "JO62"},    // the world: 1
    {"W1XQA", "W1", "6", PH, "FN42"},     // a dupe
    {"W3XQD", "W3", "220", CW, "FM19"},   // no 222 MHz
    {"K2XQE", "K2", "2", CW, "FN20"},     // FN20 on 2 m
    {"VE3XQF", "VE3", "6", CW, "XX"},     // no grid square
};

inline const std::vector<columnlog::Worked> kCqVhfFromGermany = {
    {"DL2XQA", "DL", "6", CW, "JO31"},    // the own country: 1
    {"F5XQB", "F", "2", CW, "JN18"},      // 2 m: 2
    {"W1XQC", "W1", "6", PH, "FN42"},     // across the Atlantic: 1
    {"DL2XQA", "DL", "2", CW, "JO31"},    // JO31 on 2 m
    {"G4XQD", "G", "6", CW, "IO91"},      // another grid
    {"OK1XQE", "OK", "440", CW, "JO70"},  // no 70 cm
};

inline const std::vector<GeneratedLog> kLogs = {
    {"ARRL January VHF from the USA", "ARRL January VHF Contest",
     [] { return dxpublished::ownAt("W1QAA", "W1", "CT", "FN31"); },
     330, dxpublished::bandsAndModes(kVhfBands, {Mode::Phone, Mode::Cw, Mode::Rtty}, 30),
     dxpublished::mostly({"W1", "K2", "W3", "VE2", "VE3", "KP4"}, 85), gridExchange, vhfscorers::januaryVhf},
    {"ARRL January VHF from Mexico", "ARRL January VHF Contest",
     [] { return dxpublished::ownAt("XE1QAA", "XE1", "", "EK09"); }, 331,
     dxpublished::bandsAndModes(kVhfBands, {Mode::Phone, Mode::Cw}, 30),
     dxpublished::mostly({"K5", "W6", "XE1", "XE1"}, 80), gridExchange,
     vhfscorers::januaryVhf},
    columnlog::handWritten("ARRL June VHF from the USA", "ARRL June VHF Contest",
                [] { return columnlog::ownAt("W1QAA", "W1", "FN31"); },
                "Grid", kArrlVhfFromTheUsa, vhfscorers::arrlVhf),
    columnlog::handWritten("ARRL June VHF from Mexico", "ARRL June VHF Contest",
                [] { return columnlog::ownAt("XE1QAA", "XE1", "EK09"); },
                "Grid", kArrlVhfFromMexico, vhfscorers::arrlVhf),
    columnlog::handWritten("ARRL September VHF from the USA", "ARRL September VHF Contest",
    [] { return columnlog::ownAt("W1QAA", "W1", "FN31"); }, "Grid", kArrlVhfFromTheUsa, vhfscorers::arrlVhf),
    columnlog::handWritten("ARRL September VHF from Mexico", "ARRL September VHF Contest",
    [] { return columnlog::ownAt("XE1QAA", "XE1", "EK09"); }, "Grid", kArrlVhfFromMexico, vhfscorers::arrlVhf),
    columnlog::handWritten("ARRL August UHF from the USA", "ARRL August UHF Contest",
                [] { return columnlog::ownAt("W1QAA", "W1", "FN31"); },
                "Grid", kUhfFromTheUsa, vhfscorers::arrlUhf),
    columnlog::handWritten("CQ WW VHF from the USA", "CQ World Wide VHF Contest",
                [] { return columnlog::ownAt("W1QAA", "W1", "FN31"); },
                "Grid", kCqVhfFromTheUsa, vhfscorers::cqVhf),
    columnlog::handWritten("CQ WW VHF from Germany", "CQ World Wide VHF Contest",
                [] { return columnlog::ownAt("DL1QAA", "DL", "JO62"); },
                "Grid", kCqVhfFromGermany, vhfscorers::cqVhf),
};

} // namespace vhfpublished
