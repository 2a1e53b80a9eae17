#pragma once
// The logs of the published-rules checks of more shipped RTTY contests
// (Contests16Scorers.h): small logs written by hand, one from each side of
// each contest, in the form of DxPublishedLogs.h. Each contact is there for
// a rule: the own country, another country, a multiplier again on another
// band, a dupe, an exchange the rules refuse, a band and a mode the contest
// lacks.
#include "Contests13bPublishedLogs.h"
#include "Contests16Scorers.h"

namespace contests16published {

using dxpublished::GeneratedLog;
using dxscorers::Mode;
using eu3published::ownAt;

constexpr Mode CW = Mode::Cw;
constexpr Mode PH = Mode::Phone;
constexpr Mode RY = Mode::Rtty;

inline const std::vector<GeneratedLog> kLogs = {
    // SCC RTTY Championship: every station sends the year of its first
    // licence (the Info field).
    contests13bpublished::handWritten(
        "SCC RTTY from Slovenia", "SCC RTTY Championship", [] { return ownAt("S59QAA", "S5"); }, "Info",
        {
            {"S51XQA", "S5", "20", RY, "1985", "1"},   // the own country: 1 point, a year
            {"9A2XQB", "9A", "20", RY, "1990", "2"},   // Croatia, the own continent: 2
            {"W1XQC", "W1", "20", RY, "1985", "3"},    // another continent: 3, the year again
            {"9A2XQB", "9A", "20", RY, "1990", "4"},   // a dupe
            {"9A2XQB", "9A", "40", RY, "1990", "5"},   // 40 m: the year again on it
            {"JA1XQD", "JA", "15", RY, "1972", "6"},   // Japan
            {"DL1XQE", "DL", "80", RY, "2001", "7"},   // 80 m
            {"OK1XQF", "OK", "40", RY, "85", "8"},     // two digits are no year: 2 alone
            {"S52XQG", "S5", "10", RY, "2015", "9"},   // 10 m, the own country
            {"F5XQH", "F", "20", RY, "1985", "10"},    // the year a third time on 20 m
            {"VK2XQJ", "VK", "10", RY, "1960", "11"},  // Oceania
            {"PY1XQK", "PY", "15", RY, "1979", "12"},  // South America
            {"ZS6XQL", "ZS", "20", RY, "1999", "13"},  // Africa
            {"G4XQM", "G", "30", RY, "1980", "14"},    // no 30 m
            {"HA5XQN", "HA", "20", CW, "1980", "15"},  // no CW
            {"YO3XQP", "YO", "160", RY, "1980", "16"}, // no 160 m
        },
        contests16scorers::sccRtty),
    contests13bpublished::handWritten(
        "SCC RTTY from the USA", "SCC RTTY Championship", [] { return ownAt("W1QAA", "W1"); }, "Info",
        {
            {"W1XQA", "W1", "20", RY, "1975", "1"},    // the own call area: 1 point, a year
            {"K2XQB", "K2", "20", RY, "1980", "2"},    // another US call area: 2
            {"W6XQC", "W6", "40", RY, "1975", "3"},    // 40 m: the year again on it
            {"K2XQB", "K2", "20", RY, "1980", "4"},    // a dupe
            {"K2XQB", "K2", "40", RY, "1980", "5"},    // another band
            {"VE3XQD", "VE3", "20", RY, "1968", "6"},  // Canada, the own continent: 2
            {"XE1XQE", "XE1", "15", RY, "2003", "7"},  // Mexico
            {"DL1XQF", "DL", "20", RY, "1975", "8"},   // another continent: 3, the year again
            {"JA1XQG", "JA", "15", RY, "1959", "9"},   // Japan
            {"KP4XQH", "KP4", "10", RY, "1990", "10"}, // Puerto Rico
            {"W1XQJ", "W1", "80", RY, "ABCD", "11"},   // letters are no year: 1 alone
            {"KL7XQK", "KL7", "20", RY, "1977", "12"}, // Alaska, a country of its own
            {"W9XQL", "W9", "10", RY, "2010", "13"},   // 10 m
            {"N4XQM", "N4", "6", RY, "1990", "14"},    // no 6 m
            {"K5XQN", "K5", "20", PH, "1990", "15"},   // no phone
            {"VE2XQP", "VE2", "17", RY, "1981", "16"}, // no 17 m
        },
        contests16scorers::sccRtty),
};

} // namespace contests16published
