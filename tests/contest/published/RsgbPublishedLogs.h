#pragma once
// The logs of the published-rules checks of the RSGB's contests
// (RsgbScorers.h; the RSGB IOTA Contest's are in DxPublishedLogs.h): small
// logs written by hand (PublishedLogForms.h), one from each side of each
// contest. Each contact is there for a rule: the contest's own country,
// another country, a multiplier again on another band or in another mode,
// a dupe, an exchange the rules refuse, a maritime mobile station, a band
// and a mode the contest lacks.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "RsgbScorers.h"

namespace rsgbpublished {

using dxpublished::GeneratedLog;

using namespace logforms;

inline const std::vector<GeneratedLog> kLogs = {
    // RSGB Low Power: every station sends its serial and its output power
    // ("5W", "1W5", "QRO" above 10 W) into the Power box.
    seriallog::handWritten("RSGB Low Power from England", "RSGB Low Power Contest",
                [] { return infolog::ownAt("G4QAA", "G"); },
                "Info1",
                {
                    {"G3XQA", "G", "80", CW, "5W", "12"},       // QRP at home 10
                    {"G4XQB/P", "G", "80", CW, "3W", "7"},      // QRP portable 15
                    {"GM3XQC", "GM", "80", CW, "QRO", "30"},    // above 10 W: 5
                    {"G3XQA", "G", "80", CW, "5W", "12"},       // a dupe
                    {"G3XQA", "G", "40", CW, "5W", "40"},       // the other band: again
                    {"GM4XQD/M", "GM", "40", CW, "1W5", "9"},   // QRP mobile, a watt and a half 15
                    {"DL2XQE", "DL", "40", CW, "10W", "4"},     // 10 W is QRP 10
                    {"F5XQF", "F", "40", CW, "10W5", "33"},     // more than 10 W: 5
                    {"G0XQG", "G", "80", CW, "qro", "3"},       // written small: 5
                    {"GM/G4XQH", "GM", "80", CW, "2W", "6"},    // a prefix is no portable 10
                    {"G4XQB/P", "G", "80", CW, "3W", "7"},      // a dupe of the portable
                    {"G4XQJ/P", "G", "80", CW, "12W", "21"},    // portable above 10 W: 5
                    {"G3XQK", "G", "20", CW, "5W", "8"},        // no 20 m
                    {"G3XQL", "G", "80", PH, "5W", "8"},        // no phone
                    {"G3XQM", "G", "40", CW, "7", "5"},         // a bare number of watts 10
                },
                rsgbscorers::rsgbLowPower),
    // RSGB 21/28 MHz: a UK station sends its serial and its district, an
    // overseas station its serial alone.
    seriallog::handWritten("RSGB 21/28 MHz from Germany", "RSGB 21/28 MHz Contest",
                [] { return infolog::ownAt("DL1QAA", "DL"); },
                "Info",
                {
                    {"G4XQA", "G", "15", CW, "SY", "12"},     // a UK station 3, its district
                    {"GM3XQB", "GM", "15", CW, "AB", "7"},    // Scotland, another district
                    {"G4XQC", "G", "15", CW, "SY", "30"},     // the district again
                    {"G4XQA", "G", "15", CW, "SY", "12"},     // a dupe
                    {"G4XQA", "G", "10", CW, "SY", "40"},     // 28 MHz: the district again on it
                    {"F5XQD", "F", "15", CW, "", "33"},       // overseas to overseas: nothing
                    {"GW4XQE", "GW", "10", PH, "CD", "5"},    // Wales, in SSB
                    {"GI4XQF", "GI", "15", CW, "AN", "9"},    // Northern Ireland
                    {"GJ3XQG", "GJ", "15", CW, "JE", "3"},    // Jersey
                    {"GD4XQH", "GD", "10", CW, "im", "8"},    // the Isle of Man, written small
                    {"GU4XQJ", "GU", "15", CW, "GU", "21"},   // Guernsey
                    {"G4XQK", "G", "15", CW, "123", "123"},   // a number is no district: 3 alone
                    {"G3XQL", "G", "20", CW, "SY", "4"},      // no 14 MHz
                    {"G3XQM", "G", "15", RY, "SY", "6"},      // no RTTY
                    {"EI5XQN", "EI", "15", CW, "", "17"},     // Ireland is overseas
                },
                rsgbscorers::rsgb2128),
    seriallog::handWritten("RSGB 21/28 MHz from England", "RSGB 21/28 MHz Contest",
                [] { return infolog::ownAt("G4QAA", "G"); },
                "Info",
                {
                    {"DL2XQA", "DL", "15", CW, "", "12"},     // an overseas station 3, its country
                    {"DK3XQB", "DK", "15", CW, "", "7"},      // the country again
                    {"W1XQC", "W1", "15", CW, "", "30"},      // a call area of the USA
                    {"W6XQD", "W6", "15", CW, "", "41"},      // another one
                    {"K1XQE", "W1", "15", CW, "", "2"},       // the first call area again
                    {"VE3XQF", "VE3", "10", CW, "", "8"},     // Canada, on 28 MHz
                    {"JA1XQG", "JA", "15", CW, "", "19"},     // Japan's call areas
                    {"VK2XQH", "VK", "15", CW, "", "11"},     // Australia's
                    {"ZL1XQJ", "ZL", "15", CW, "", "6"},      // New Zealand's
                    {"ZS6XQK", "ZS", "15", CW, "", "3"},      // South Africa's
                    {"PY2XQL", "PY", "15", CW, "", "25"},     // Brazil: the country alone
                    {"GM3XQM", "GM", "15", CW, "AB", "9"},    // UK to UK: nothing
                    {"DL2XQA", "DL", "15", CW, "", "12"},     // a dupe
                    {"DL2XQA", "DL", "10", PH, "", "50"},     // 28 MHz in SSB: the country again on it
                    {"DL3XQN/MM", "DL", "15", CW, "", "4"},   // maritime mobile: points, no country
                    {"UA3XQP", "UA3", "15", CW, "", "13"},    // Russia
                    {"OK1XQR", "OK", "40", CW, "", "5"},      // no 7 MHz
                },
                rsgbscorers::rsgb2128),
    // RSGB 1.8 MHz: the same exchange, on 160 m in CW.
    seriallog::handWritten("RSGB 1.8 MHz from Germany", "RSGB 1.8 MHz Contest",
                [] { return infolog::ownAt("DL1QAA", "DL"); },
                "Info",
                {
                    {"G3XQA", "G", "160", CW, "KT", "9"},     // 2 points, a district's bonus
                    {"G4XQB", "G", "160", CW, "KT", "14"},    // the district again: 2
                    {"GM3XQC", "GM", "160", CW, "AB", "3"},   // another district
                    {"OK1XQD", "OK", "160", CW, "", "20"},    // a country outside the UK
                    {"OK2XQE", "OK", "160", CW, "", "7"},     // that country again
                    {"DL2XQF", "DL", "160", CW, "", "31"},    // the own country is one too
                    {"G3XQA", "G", "160", CW, "KT", "9"},     // a dupe
                    {"G3XQG", "G", "80", CW, "KT", "5"},      // no 80 m
                    {"GW4XQH", "GW", "160", PH, "CD", "6"},   // no SSB
                    {"GI4XQJ", "GI", "160", CW, "123", "2"},  // a number is no district: 2
                    {"EI5XQK", "EI", "160", CW, "", "8"},     // Ireland
                    {"W1XQL", "W1", "160", CW, "", "4"},      // the USA
                    {"OK1XQM/MM", "OK", "160", CW, "", "1"},  // maritime mobile: 2, no country
                },
                rsgbscorers::rsgb160),
    seriallog::handWritten("RSGB 1.8 MHz from England", "RSGB 1.8 MHz Contest",
                [] { return infolog::ownAt("G4QAA", "G"); },
                "Info",
                {
                    {"G3XQA", "G", "160", CW, "KT", "9"},     // 2 points, a district's bonus
                    {"GM3XQB", "GM", "160", CW, "AB", "3"},   // another district
                    {"G4XQC", "G", "160", CW, "KT", "17"},    // the district again
                    {"DL2XQD", "DL", "160", CW, "", "12"},    // a country outside the UK
                    {"DK3XQE", "DK", "160", CW, "", "5"},     // that country again
                    {"F5XQF", "F", "160", CW, "", "22"},      // another country
                    {"GD4XQG", "GD", "160", CW, "IM", "4"},   // the Isle of Man's district
                    {"G3XQA", "G", "160", CW, "KT", "9"},     // a dupe
                    {"G0XQH", "G", "160", CW, "kt", "30"},    // written small: the district again
                },
                rsgbscorers::rsgb160),
};

} // namespace rsgbpublished
