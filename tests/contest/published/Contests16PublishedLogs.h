#pragma once
// The logs of the published-rules checks of more shipped RTTY contests
// (Contests16Scorers.h): small logs written by hand, one from each side of
// each contest, in the form of DxPublishedLogs.h. Each contact is there for
// a rule: the own country, another country, a multiplier again on another
// band, a dupe, an exchange the rules refuse, a station the rules weigh, a
// band and a mode the contest lacks.
#include "RsgbPublishedLogs.h"
#include "Contests16Scorers.h"

namespace contests16published {

using dxpublished::GeneratedLog;
using dxscorers::Mode;

// The own station: its call, placed by its prefix among these logs' places.
inline dxscorers::Own ownAt(const char* call, const char* prefix)
{
    dxscorers::Own own = eupublished::ownAt(call, "DL");
    own.where = dxpublished::whereOf(contests13bpublished::placeAt(prefix));
    return own;
}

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
    // UK DX RTTY Contest: a UK station sends its area, any other its serial
    // (both in the Info field).
    contests13bpublished::handWritten(
        "UK DX RTTY from Germany", "UK DX RTTY Contest", [] { return ownAt("DL1QAA", "DL"); }, "Info",
        {
            {"G4XQA", "G", "20", RY, "SY", "1"},       // England: 5 points, the country and an area
            {"GM3XQB", "GM", "20", RY, "AB", "2"},     // Scotland: 5
            {"DL2XQC", "DL", "20", RY, "015", "3"},    // the own country: 1
            {"F5XQD", "F", "20", RY, "033", "4"},      // the own continent: 2
            {"W1XQE", "W1", "20", RY, "101", "5"},     // another continent: 3
            {"G4XQA", "G", "20", RY, "SY", "6"},       // a dupe
            {"G4XQA", "G", "40", RY, "SY", "7"},       // 40 m: the country and the area again on it
            {"GW4XQF", "GW", "40", RY, "CF", "8"},     // Wales
            {"G3XQG", "G", "20", RY, "SY", "9"},       // England and its area again: 5 alone
            {"GI4XQH", "GI", "80", RY, "BT", "10"},    // Northern Ireland on 80 m
            {"G0XQJ", "G", "15", RY, "123", "11"},     // a number is no area: the country alone
            {"JA1XQK", "JA", "10", RY, "44", "12"},    // Japan on 10 m
            {"G4XQL", "G", "160", RY, "SY", "13"},     // no 160 m
            {"G4XQM", "G", "20", CW, "SY", "14"},      // no CW
            {"OK1XQN", "OK", "30", RY, "8", "15"},     // no 30 m
        },
        contests16scorers::ukDxRtty),
    contests13bpublished::handWritten(
        "UK DX RTTY from England", "UK DX RTTY Contest", [] { return ownAt("G4QAA", "G"); }, "Info",
        {
            {"G3XQA", "G", "20", RY, "KT", "1"},       // the own country: 1 point, the country and an area
            {"GM3XQB", "GM", "20", RY, "AB", "2"},     // Scotland, a country of its own: 2
            {"DL2XQC", "DL", "20", RY, "015", "3"},    // the own continent: 2
            {"W1XQD", "W1", "20", RY, "022", "4"},     // another continent: 3
            {"DL2XQC", "DL", "20", RY, "015", "5"},    // a dupe
            {"DL2XQC", "DL", "40", RY, "031", "6"},    // 40 m: the country again on it
            {"G3XQA", "G", "40", RY, "KT", "7"},       // 40 m: the area again on it
            {"JA1XQE", "JA", "15", RY, "7", "8"},      // Asia
            {"GW4XQF", "GW", "15", RY, "cf", "9"},     // Wales, the area written small
            {"EI5XQG", "EI", "80", RY, "9", "10"},     // Ireland is not in the UK: 2
            {"G4XQH", "G", "20", RY, "KT", "11"},      // nothing new: 1 alone
            {"VK2XQJ", "VK", "10", RY, "3", "12"},     // Oceania
            {"F5XQK", "F", "6", RY, "40", "13"},       // no 6 m
            {"ON4XQL", "ON", "20", PH, "12", "14"},    // no phone
        },
        contests16scorers::ukDxRtty),
    // Aegean RTTY Contest: every station sends its serial (the Count field;
    // nothing else).
    contests13bpublished::handWritten(
        "Aegean RTTY from Greece", "Aegean RTTY Contest", [] { return ownAt("SV1QAA", "SV"); }, "Info",
        {
            {"SV2XQA", "SV", "20", RY, "", "1"},       // the own country, the own continent: 1 point
            {"DL1XQB", "DL", "20", RY, "", "2"},       // Europe: 1
            {"W1XQC", "W1", "20", RY, "", "3"},        // another continent: 2
            {"DL1XQB", "DL", "20", RY, "", "4"},       // a dupe
            {"DL1XQB", "DL", "40", RY, "", "5"},       // 40 m, the own continent: 3
            {"JA1XQD", "JA", "80", RY, "", "6"},       // 80 m, another continent: 6
            {"SV8XQE", "SV", "40", RY, "", "7"},       // an SV8 prefix: 3 times 3
            {"SV5XQF", "SV5", "15", RY, "", "8"},      // the Dodecanese: 3 times 1
            {"SV9XQG", "SV9", "10", RY, "", "9"},      // Crete: 3 times 1
            {"I1XQH/QRP", "I", "20", RY, "", "10"},    // a QRP station: twice 1
            {"SV8XQJ/QRP", "SV", "80", RY, "", "11"},  // QRP and SV8: 3 x 2 x 3, as the rules' example
            {"VK2XQK/QRP", "VK", "15", RY, "", "12"},  // QRP, another continent: twice 2
            {"OK1XQL", "OK", "160", RY, "", "13"},     // no 160 m
            {"HA5XQM", "HA", "30", RY, "", "14"},      // no 30 m
            {"YO3XQN", "YO", "20", CW, "", "15"},      // no CW
            {"LZ1XQP", "LZ", "40", PH, "", "16"},      // no phone
        },
        contests16scorers::aegeanRtty),
    contests13bpublished::handWritten(
        "Aegean RTTY from the USA", "Aegean RTTY Contest", [] { return ownAt("W1QAA", "W1"); }, "Info",
        {
            {"K2XQA", "K2", "20", RY, "", "1"},        // the own country: 1 point
            {"VE3XQB", "VE3", "20", RY, "", "2"},      // Canada, the own continent: 1
            {"SV1XQC", "SV", "20", RY, "", "3"},       // Greece, another continent: 2
            {"SV1XQC", "SV", "20", RY, "", "4"},       // a dupe
            {"SV1XQC", "SV", "40", RY, "", "5"},       // 40 m, another continent: 6
            {"W6XQD", "W6", "80", RY, "", "6"},        // 80 m, the own continent: 3
            {"SV8XQE", "SV", "15", RY, "", "7"},       // an SV8 prefix: 3 times 2
            {"SV9XQF", "SV9", "40", RY, "", "8"},      // Crete on 40 m: 3 times 6
            {"SV5XQG", "SV5", "10", RY, "", "9"},      // the Dodecanese: 3 times 2
            {"K5XQH/QRP", "K5", "40", RY, "", "10"},   // a QRP station: twice 3
            {"DL1XQJ/QRP", "DL", "10", RY, "", "11"},  // QRP, another continent: twice 2
            {"JA1XQK", "JA", "15", RY, "", "12"},      // Asia: 2
            {"N4XQL", "N4", "6", RY, "", "13"},        // no 6 m
            {"W9XQM", "W9", "17", RY, "", "14"},       // no 17 m
            {"K0XQN", "K0", "20", PH, "", "15"},       // no phone
        },
        contests16scorers::aegeanRtty),
};

} // namespace contests16published
