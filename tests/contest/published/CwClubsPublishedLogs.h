#pragma once
// The logs of the published-rules checks of the CW clubs' contests
// (CwClubsScorers.h): small logs written by hand (PublishedLogForms.h).
// Each contact is there for a rule: a multiplier again on another band, a
// dupe, a contact that does not count, an exchange the rules refuse, a band
// and a mode the contest lacks.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "CwClubsScorers.h"

namespace cwclubspublished {

using dxpublished::GeneratedLog;

using namespace logforms;

inline const std::vector<GeneratedLog> kLogs = {
    // CW Open: every station sends its serial and its name (the Name field).
    seriallog::handWritten("CW Open from the USA", "CWops CW Open", [] { return infolog::ownAt("W1QAA", "W1"); },
                           "Name",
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
                cwclubsscorers::cwOpen),
    seriallog::handWritten("CW Open from Germany", "CWops CW Open", [] { return infolog::ownAt("DL1QAA", "DL"); },
                           "Name",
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
                cwclubsscorers::cwOpen),
    // SKCC Weekend Sprintathon: every station sends its name, its state,
    // province or country (the Prefix field) and its member number.
    seriallog::handWritten("SKCC Sprintathon from the USA", "SKCC Weekend Sprintathon",
                [] { return infolog::ownAt("W1QAA", "W1"); },
                "Prefix",
                {
                    {"K2XQA", "K2", "40", CW, "NY", "1"},     // the own country: 1 point, a state
                    {"W1XQB", "W1", "40", CW, "MA", "2"},     // the own state counts too
                    {"VE3XQC", "VE3", "40", CW, "ON", "3"},   // Canada: a province
                    {"K2XQA", "K2", "40", CW, "NY", "4"},     // a dupe
                    {"K2XQA", "K2", "20", CW, "NY", "5"},     // another band: 1 point, the state counts once
                    {"W6XQD", "W6", "20", CW, "ca", "6"},     // written small
                    {"N4XQE", "N4", "80", CW, "NY", "7"},     // the state again, from another station
                    {"DL1XQF", "DL", "20", CW, "DL", "8"},    // a country
                    {"DK3XQG", "DK", "15", CW, "DL", "9"},    // the country again
                    {"G4XQH", "G", "10", CW, "ENG", "10"},    // England
                    {"K5XQJ", "K5", "160", CW, "TX", "11"},   // 160 m
                    {"W7XQK", "W7", "40", CW, "7", "12"},     // a number is no state: 1 alone
                    {"KL7XQP", "KL7", "20", CW, "AK", "16"},  // Alaska counts as the state it is
                    {"K8XQL", "K8", "30", CW, "OH", "13"},    // no 30 m
                    {"W9XQM", "W9", "40", PH, "IL", "14"},    // no phone
                    {"K0XQN", "K0", "6", CW, "MN", "15"},     // no 6 m
                },
                cwclubsscorers::skccSprintathon, {{"Info", "BOB"}, {"Info1", "1234T"}}),
    seriallog::handWritten("SKCC Sprintathon from Germany", "SKCC Weekend Sprintathon",
                [] { return infolog::ownAt("DL1QAA", "DL"); },
                "Prefix",
                {
                    {"DL2XQA", "DL", "40", CW, "DL", "1"},    // the own country: 1 point, a country
                    {"W1XQB", "W1", "20", CW, "ME", "2"},     // a state
                    {"VE2XQC", "VE2", "20", CW, "QC", "3"},   // a province
                    {"W1XQB", "W1", "20", CW, "ME", "4"},     // a dupe
                    {"W1XQB", "W1", "40", CW, "ME", "5"},     // another band: points only
                    {"F5XQD", "F", "80", CW, "F", "6"},       // France
                    {"OK1XQE", "OK", "40", CW, "OK", "7"},    // the Czech Republic
                    {"F6XQF", "F", "40", CW, "F", "8"},       // France again
                    {"DL3XQJ/MM", "DL", "20", CW, "MM", "11"}, // maritime mobile: 1 point, no country
                    {"G3XQG", "G", "17", CW, "ENG", "9"},     // no 17 m
                    {"SP5XQH", "SP", "40", RY, "SP", "10"},   // no RTTY
                },
                cwclubsscorers::skccSprintathon, {{"Info", "HANS"}, {"Info1", "567S"}}),
};

} // namespace cwclubspublished
