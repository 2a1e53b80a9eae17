#pragma once
// The logs of the published-rules checks of the DARC's 10m-Contest and
// XMAS-Contest (DarcScorers.h): small logs written by hand
// (PublishedLogForms.h), one from each side of each contest. Each contact
// is there for a rule: the own country and continent, another continent, a
// multiplier again on another band or in another mode, a dupe, an exchange
// the rules refuse, a maritime mobile station, a band and a mode the
// contest lacks.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "DarcScorers.h"

namespace darcpublished {

using dxpublished::GeneratedLog;

using namespace logforms;

inline const std::vector<GeneratedLog> kLogs = {
    // DARC 10m: a German station sends a serial and its DOK (or "NM"), the
    // others a serial alone: their DOK box stays empty.
    infolog::handWritten("DARC 10m from Germany", "DARC 10m-Contest", [] { return infolog::ownAt("DL1QAA", "DL"); },
                {
                    {"DL2XQC", "DL", "10", CW, "P33", "12"},  // Germany and a DOK
                    {"DK3XQD", "DK", "10", CW, "P33", "40"},  // the same DOK
                    {"DL2XQC", "DL", "10", PH, "P33", "13"},  // the other mode: both again
                    {"DL2XQC", "DL", "10", CW, "P33", "12"},  // a dupe
                    {"DL4XQE", "DL", "10", CW, "NM", "7"},    // no member: no DOK
                    {"DK5XQF", "DK", "10", CW, "75JD", "31"}, // a special DOK
                    {"F5XQD", "F", "10", CW, "", "33"},       // France
                    {"IT9XQG", "IT9", "10", CW, "", "5"},     // Sicily, a country of the WAE list
                    {"I1XQR", "I", "10", CW, "", "17"},       // Italy
                    {"W1XQE", "W1", "10", PH, "", "5"},       // the USA
                    {"W1XQE", "W1", "10", PH, "", "5"},       // a dupe
                    {"OK1XQH", "OK", "20", CW, "", "8"},      // no 20 m
                    {"JA1XQF", "JA", "10", CW, "", "100"},    // Japan
                    {"G4XQK/MM", "G", "10", CW, "", "9"},     // maritime mobile: a point, no country
                    {"DL6XQJ", "DL", "10", RY, "P33", "3"},   // no RTTY
                    {"ON4XQM", "ON", "10", PH, "", "21"},     // Belgium
                    {"DL7XQK", "DL", "10", PH, "b01", "2"},   // written small
                    {"DL8XQL", "DL", "10", CW, "12", "12"},   // a number is no DOK
                },
                darcscorers::darc10m),
    infolog::handWritten("DARC 10m from France", "DARC 10m-Contest", [] { return infolog::ownAt("F5QAA", "F"); },
                {
                    {"DL2XQC", "DL", "10", CW, "P33", "12"},
                    {"F6XQS", "F", "10", CW, "", "4"},        // the own country
                    {"DK3XQD", "DK", "10", PH, "R09", "40"},
                    {"DK3XQD", "DK", "10", PH, "R09", "40"},  // a dupe
                    {"DK3XQD", "DK", "10", CW, "R09", "41"},  // the other mode
                    {"DL4XQE", "DL", "10", CW, "nm", "7"},    // no member
                    {"IT9XQG", "IT9", "10", PH, "", "5"},
                    {"W1XQE", "W1", "10", CW, "", "5"},
                    {"VK2XQN", "VK", "10", CW, "", "41"},
                    {"EA8XQW", "EA8", "15", CW, "", "2"},     // no 15 m
                    {"G4XQK", "G", "10", PH, "", "9"},
                    {"DL6XQJ", "DL", "10", RY, "P33", "3"},   // no RTTY
                },
                darcscorers::darc10m),
    // DARC XMAS: a German station sends its DOK (or "NM"), the others a
    // serial.
    infolog::handWritten("DARC XMAS from Germany", "DARC Xmas Contest", [] { return infolog::ownAt("DL1QAA", "DL"); },
                {
                    {"DL2XQC", "DL", "80", CW, "P33"},   // a prefix and a DOK
                    {"DK3XQD", "DK", "80", CW, "P33"},   // another prefix, the same DOK
                    {"DL2XQC", "DL", "40", CW, "P33"},   // another band: both again
                    {"DL2XQC", "DL", "80", PH, "P33"},   // another mode: both again
                    {"DL2XQC", "DL", "80", CW, "P33"},   // a dupe
                    {"DL4XQE", "DL", "80", CW, "NM"},    // no member: no DOK
                    {"F5XQD", "F", "80", CW, "15"},      // a foreign prefix
                    {"F6XQS", "F", "80", CW, "3"},       // another
                    {"DL2XQT", "DL", "80", CW, "A01"},   // the prefix again, a new DOK
                    {"OK1XQH", "OK", "20", CW, "8"},     // no 20 m
                    {"DL5XQU", "DL", "40", RY, "P33"},   // no RTTY
                    {"G4XQK/P", "G", "40", CW, "7"},     // a portable station's prefix
                    {"W1XQE", "W1", "40", PH, "22"},
                    {"DK5XQF", "DK", "40", PH, "75JD"},  // a special DOK
                    {"DL7XQK", "DL", "40", CW, "b01"},   // written small
                    {"DL8XQL", "DL", "40", CW, "12"},    // a number is no DOK
                },
                darcscorers::darcXmas),
    infolog::handWritten("DARC XMAS from the Czech Republic", "DARC Xmas Contest",
                [] { return infolog::ownAt("OK1QAA", "OK"); },
                {
                    {"DL2XQC", "DL", "80", CW, "P33"},
                    {"OK2XQX", "OK", "80", CW, "4"},     // the own country
                    {"DK3XQD", "DK", "40", CW, "R09"},
                    {"DK3XQD", "DK", "40", CW, "R09"},   // a dupe
                    {"DK3XQD", "DK", "40", PH, "R09"},   // the other mode
                    {"DL4XQE", "DL", "40", CW, "nm"},    // no member
                    {"OM3XQU", "OM", "80", PH, "11"},
                    {"HA5XQV", "HA", "10", CW, "6"},     // no 10 m
                    {"DL9XQY", "DL", "80", CW, "P33"},   // another prefix, the DOK again
                    {"SP5XQZ", "SP", "40", RY, "1"},     // no RTTY
                },
                darcscorers::darcXmas),
};

} // namespace darcpublished
