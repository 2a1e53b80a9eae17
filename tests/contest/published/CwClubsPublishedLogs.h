#pragma once
// The logs of the published-rules checks of more clubs' and societies'
// contests (Contests14bScorers.h): small logs written by hand, in the form
// of DxPublishedLogs.h. Each contact is there for a rule: a multiplier again
// on another band, a dupe, a contact that does not count, a band and a mode
// the contest lacks.
#include "RsgbPublishedLogs.h"
#include "CwClubsScorers.h"

namespace contests14bpublished {

using contests13bpublished::handWritten;
using dxpublished::GeneratedLog;
using eu3published::ownAt;

constexpr auto CW = dxscorers::Mode::Cw;
constexpr auto PH = dxscorers::Mode::Phone;
constexpr auto RY = dxscorers::Mode::Rtty;

inline const std::vector<GeneratedLog> kLogs = {
    // CW Open: every station sends its serial and its name (the Name field).
    handWritten("CW Open from the USA", "CWops CW Open", [] { return ownAt("W1QAA", "W1"); }, "Name",
                {
                    {"K2XQA", "K2", "20", CW, "BOB", "1"},      // 1 point, a call
                    {"DL1XQB", "DL", "20", CW, "HANS", "7"},    // another call, whatever the country
                    {"K2XQA", "K2", "20", CW, "BOB", "1"},      // a dupe
                    {"K2XQA", "K2", "40", CW, "BOB", "9"},      // another band: 1 point, the call counts once
                    {"K2XQA", "K2", "80", CW, "BOB", "15"},     // and again
                    {"DL1XQB", "DL", "160", CW, "HANS", "20"},  // 160 m
                    {"VE3XQC", "VE3", "10", CW, "ANN", "3"},    // 10 m
                    {"JA1XQD", "JA", "15", CW, "TARO", "44"},   // 15 m
                    {"W1XQE", "W1", "40", CW, "JIM", "61"},     // the own country as any other
                    {"K2XQF", "K2", "20", PH, "SUE", "8"},      // no phone
                    {"F5XQG", "F", "6", CW, "LUC", "5"},        // no 6 m
                    {"G4XQH", "G", "20", RY, "TOM", "2"},       // no RTTY
                },
                contests14bscorers::cwOpen),
    handWritten("CW Open from Germany", "CWops CW Open", [] { return ownAt("DL1QAA", "DL"); }, "Name",
                {
                    {"DL2XQA", "DL", "40", CW, "UWE", "3"},     // the own country: 1 point, a call
                    {"W1XQB", "W1", "20", CW, "JIM", "12"},     // 1 point, a call
                    {"W1XQB", "W1", "20", CW, "JIM", "12"},     // a dupe
                    {"W1XQB", "W1", "15", CW, "JIM", "30"},     // another band: points only
                    {"DL2XQA", "DL", "80", CW, "UWE", "8"},     // and again
                    {"OK1XQC", "OK", "10", CW, "PETR", "1"},    // 10 m
                    {"F5XQD", "F", "160", CW, "LUC", "17"},     // 160 m
                    {"OK1XQC", "OK", "2", CW, "PETR", "4"},     // no 2 m
                    {"SP5XQE", "SP", "40", PH, "ADAM", "6"},    // no phone
                },
                contests14bscorers::cwOpen),
};

} // namespace contests14bpublished
