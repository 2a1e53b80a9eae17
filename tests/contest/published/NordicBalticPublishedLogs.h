#pragma once
// The logs of the published-rules checks of the contests of the Nordic and
// Baltic countries (NordicBalticScorers.h): small logs written by hand
// (PublishedLogForms.h), from each side of each contest. Each contact is
// there for a rule: the contest's own countries, another country and
// continent, a multiplier again on another band or in another mode, a dupe,
// an exchange the rules refuse, a maritime mobile station, a band and a
// mode the contest lacks. WorldVhfWalkTest types the Scandinavian Activity
// Contest's beginnings on a started station and reads the Cabrillo file.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "NordicBalticScorers.h"

namespace nordicbalticpublished {

using dxpublished::GeneratedLog;

using namespace logforms;

// The Scandinavian Activity Contest: every station sends its serial.
inline const std::vector<columnlog::Worked> kSacFromSweden = {
    {"DL1XQA", "DL", "20", CW, "1"},      // Europe: 2 points, a country
    {"W1XQB", "W1", "20", CW, "2"},       // outside Europe: 3
    {"OH2XQC", "OH", "20", CW, "3"},      // another Scandinavian: 0, its country counts
    {"F5XQD", "F", "20", CW, "4"},        // Europe: 2
    {"DL1XQA", "DL", "20", CW, "1"},      // a dupe
    {"DL1XQA", "DL", "40", CW, "9"},      // 40 m: the country again on it
    {"JA1XQE", "JA", "15", CW, "5"},      // Asia: 3
    {"OX3XQF", "OX", "20", CW, "6"},      // Greenland is Scandinavian: 0, a country
    {"UA3XQG", "UA3", "20", CW, "7"},     // Russia takes no part
    {"EW1XQH", "EW", "20", CW, "8"},      // nor Belarus
    {"G4XQJ", "G", "160", CW, "10"},      // no 160 m
    {"DL2XQK", "DL", "20", PH, "11"},     // the SSB contest: Germany again in it
    {"PY1XQL", "PY", "10", CW, "12"},     // South America: 3
    {"SM6XQM", "SM", "20", CW, "13"},     // the own country: 0, Sweden
    {"VK2XQN", "VK", "20", RY, "14"},     // no RTTY
    {"W1XQP/MM", "W1", "15", CW, "15"},   // maritime mobile: 3, no country
};

inline const std::vector<columnlog::Worked> kSacFromGermany = {
    {"SM5XQA", "SM", "20", CW, "1"},      // 1 point, the call area SM5
    {"SA5XQB", "SA", "20", CW, "2"},      // SA5 is the same area of Sweden
    {"SM0XQC", "SM", "20", CW, "3"},      // another area
    {"OH1XQD", "OH", "20", CW, "4"},      // Finland 1
    {"OH0XQE", "OH0", "20", CW, "5"},     // Aland 0
    {"OJ0XQF", "OJ0", "20", CW, "6"},     // Market Reef 0
    {"LA9XQG", "LA", "40", CW, "7"},      // 40 m from Europe: 1
    {"SM5XQA", "SM", "20", CW, "1"},      // a dupe
    {"SM5XQA", "SM", "40", CW, "8"},      // SM5 again on 40 m
    {"OX3XQH", "OX", "80", CW, "9"},      // Greenland 3 on 80 m
    {"TF3XQJ", "TF", "15", CW, "10"},     // Iceland
    {"OY1XQK", "OY", "10", CW, "11"},     // the Faroes
    {"DL2XQL", "DL", "20", CW, "12"},     // not Scandinavian: nothing
    {"W1XQM", "W1", "20", CW, "13"},      // nor is this
    {"OZ1XQN", "OZ", "30", CW, "14"},     // no 30 m
    {"JW5XQP", "JW", "20", CW, "15"},     // Svalbard
    {"SM7XQR", "SM", "20", PH, "16"},     // the SSB contest: SM7 in it
};

inline const std::vector<columnlog::Worked> kSacFromTheUsa = {
    {"SM5XQA", "SM", "20", CW, "1"},      // 20 m from outside Europe: 1
    {"SM5XQA", "SM", "40", CW, "2"},      // 40 m: 3
    {"OH2XQB", "OH", "80", CW, "3"},      // 80 m: 3
    {"LA1XQC", "LA", "15", CW, "4"},      // 15 m: 1
    {"OZ1XQD", "OZ", "10", CW, "5"},      // 10 m: 1
    {"DL1XQE", "DL", "20", CW, "6"},      // not Scandinavian
    {"SM5XQA", "SM", "40", CW, "2"},      // a dupe
    {"JX7XQF", "JX", "20", CW, "7"},      // Jan Mayen 7
    {"SM3XQG", "SM", "40", PH, "8"},      // SSB on 40 m: 3
};

// The SSB contest alone, from Norway.
inline const std::vector<columnlog::Worked> kSacSsbFromNorway = {
    {"DL1XQA", "DL", "20", PH, "1"},      // Europe: 2 points, a country
    {"W1XQB", "W1", "40", PH, "2"},       // outside Europe: 3
    {"SM5XQC", "SM", "20", PH, "3"},      // another Scandinavian: 0, Sweden
    {"DL1XQA", "DL", "20", PH, "1"},      // a dupe
    {"DL1XQA", "DL", "15", PH, "4"},      // 15 m: Germany again on it
};

inline const std::vector<GeneratedLog> kLogs = {
    columnlog::handWritten("SAC from Sweden", "Scandinavian Activity Contest",
                [] { return columnlog::ownAt("SM5QAA", "SM"); }, "Count",
                kSacFromSweden, nordicbalticscorers::sac),
    columnlog::handWritten("SAC from Germany", "Scandinavian Activity Contest",
                [] { return columnlog::ownAt("DL1QAA", "DL"); }, "Count",
                kSacFromGermany, nordicbalticscorers::sac),
    columnlog::handWritten("SAC from the USA", "Scandinavian Activity Contest",
                [] { return columnlog::ownAt("W1QAA", "W1"); }, "Count",
                kSacFromTheUsa, nordicbalticscorers::sac),
    columnlog::handWritten("SAC SSB from Norway", "Scandinavian Activity Contest",
                [] { return columnlog::ownAt("LA1QAA", "LA"); }, "Count",
                kSacSsbFromNorway, nordicbalticscorers::sac),
    // NRAU-Baltic: every station sends its serial and its region's two
    // letters (the Info field).
    seriallog::handWritten("NRAU-Baltic from Sweden", "NRAU-Baltic Contest",
                [] { return infolog::ownAt("SM5QAA", "SM"); }, "Info",
                {
                    {"SM6XQA", "SM", "80", CW, "HA", "12"},   // the own country: 2 points, a region
                    {"OH2XQB", "OH", "80", CW, "UU", "7"},    // Finland, another region
                    {"LA1XQC", "LA", "80", CW, "OS", "3"},    // Norway
                    {"SM6XQA", "SM", "80", CW, "HA", "12"},   // a dupe
                    {"SM6XQA", "SM", "40", CW, "HA", "25"},   // 40 m: the region again on it
                    {"OZ1XQD", "OZ", "80", CW, "KH", "9"},    // Denmark
                    {"ES5XQE", "ES", "40", CW, "TA", "14"},   // Estonia
                    {"YL2XQF", "YL", "80", CW, "RI", "5"},    // Latvia
                    {"LY2XQG", "LY", "80", CW, "VI", "30"},   // Lithuania
                    {"SM5XQH", "SM", "80", CW, "ha", "2"},    // written small: the region again
                    {"DL1XQJ", "DL", "80", CW, "", "8"},      // outside the contest's countries: nothing
                    {"OH0XQK", "OH0", "40", CW, "AL", "4"},   // Aland
                    {"SM7XQL", "SM", "80", CW, "123", "6"},   // a number is no region: 2 alone
                    {"TF3XQM", "TF", "40", CW, "RE", "11"},   // Iceland
                    {"LA1XQC", "LA", "20", CW, "OS", "19"},   // no 20 m
                    {"OZ1XQD", "OZ", "80", RY, "KH", "20"},   // no RTTY
                },
                nordicbalticscorers::nrauBaltic),
    seriallog::handWritten("NRAU-Baltic from Lithuania", "NRAU-Baltic Contest",
                [] { return infolog::ownAt("LY2QAA", "LY"); }, "Info",
                {
                    {"LY2XQA", "LY", "40", CW, "KA", "3"},    // the own country: 2 points, a region
                    {"SM6XQB", "SM", "40", CW, "HA", "17"},   // Sweden
                    {"ES5XQC", "ES", "40", CW, "TA", "8"},    // Estonia
                    {"ES5XQC", "ES", "40", CW, "TA", "8"},    // a dupe
                    {"ES5XQC", "ES", "80", CW, "TA", "21"},   // 80 m: the region again on it
                    {"YL2XQD", "YL", "80", CW, "RI", "6"},    // Latvia
                    {"OY1XQE", "OY", "80", CW, "FO", "2"},    // the Faroes
                    {"SP5XQF", "SP", "40", CW, "", "31"},     // Poland is not in the contest
                    {"OH2XQG", "OH", "40", CW, "uu", "14"},   // written small
                    {"LA1XQH", "LA", "80", CW, "1", "1"},     // a number is no region
                    {"LY2XQA", "LY", "10", CW, "KA", "9"},    // no 10 m
                },
                nordicbalticscorers::nrauBaltic),
    // TOEC WW Grid: every station sends its grid square.
    fieldlog::handWritten("TOEC WW Grid from Sweden", "TOEC WW GRID Contest",
                [] { return infolog::ownAt("SM5QAA", "SM"); }, "Grid",
                {
                    {"SM5XQA", "SM", "20", CW, "JO89"},    // the own country 1, a grid field
                    {"OH2XQB", "OH", "20", CW, "KP20"},    // the own continent 1
                    {"DL2XQC", "DL", "20", CW, "JO62"},    // the field again
                    {"OH2XQB", "OH", "40", CW, "KP20"},    // 40 m: the field again
                    {"OH2XQB", "OH", "20", CW, "KP20"},    // a dupe
                    {"W1XQE", "W1", "20", CW, "FN42"},     // another continent 3
                    {"JA1XQF", "JA", "15", CW, "PM95"},
                    {"DL2XQC", "DL", "160", CW, "JO62"},   // 160 m
                    {"G4XQK/M", "G", "20", CW, "IO91"},    // a mobile station 3
                    {"G4XQL/MM", "G", "40", CW, "IN69"},   // maritime mobile 3
                    {"F5XQD", "F", "20", PH, "JN18"},      // no SSB
                    {"OM3XQU", "OM", "80", CW, "JN88"},
                    {"PY1XQS", "PY", "10", CW, "GG66"},
                    {"VK2XQN", "VK", "10", CW, "QF56"},
                    {"HA5XQV", "HA", "40", CW, "X"},       // no grid square: not complete
                    {"DK3XQD", "DK", "80", CW, "jo31"},    // written small
                    {"EA8XQW", "EA8", "15", CW, "IL18"},   // Africa
                },
                nordicbalticscorers::toecGrid),
    fieldlog::handWritten("TOEC WW Grid from the USA", "TOEC WW GRID Contest",
                [] { return infolog::ownAt("W1QAA", "W1"); }, "Grid",
                {
                    {"K2XQA", "K2", "20", CW, "FN20"},     // the own country 1
                    {"W6XQE", "W6", "20", CW, "CM97"},
                    {"VE3XQA", "VE3", "20", CW, "FN03"},   // the own continent 1, the field again
                    {"DL2XQC", "DL", "20", CW, "JO62"},    // another continent 3
                    {"DL2XQC", "DL", "20", CW, "JO62"},    // a dupe
                    {"DL2XQC", "DL", "40", CW, "JO62"},    // 40 m
                    {"JA1XQF", "JA", "15", CW, "PM95"},
                    {"XE1XQA", "XE1", "40", CW, "EK09"},
                    {"K5XQF/M", "K5", "80", CW, "EM12"},   // a mobile station 3
                    {"W7XQG", "W7", "160", CW, "CN85"},
                    {"PY1XQS", "PY", "10", CW, "GG66"},
                    {"G4XQK", "G", "15", PH, "IO91"},      // no SSB
                    {"K0XQH", "K0", "20", CW, "EN34"},
                    {"OH2XQB", "OH", "10", CW, "Q"},       // no grid square
                },
                nordicbalticscorers::toecGrid),
    // Baltic: every station sends a serial.
    fieldlog::handWritten("Baltic from Lithuania", "Baltic Contest", [] { return fieldlog::ownAt("LY2QAA", "LY"); },
                          "Count",
                {
                    {"LY3XQA", "LY", "80", CW, "1"},     // Europe 1
                    {"ES1XQB", "ES", "80", CW, "2"},
                    {"YL2XQC", "YL", "80", PH, "3"},
                    {"LY3XQA", "LY", "80", PH, "4"},     // the other mode
                    {"LY3XQA", "LY", "80", CW, "1"},     // a dupe
                    {"DL2XQC", "DL", "80", CW, "5"},
                    {"W1XQE", "W1", "80", CW, "6"},      // another continent 2
                    {"JA1XQF", "JA", "80", PH, "7"},
                    {"UA3XQB", "UA3", "80", CW, "8"},    // Russia: nothing
                    {"EU1XQD", "EU", "80", CW, "9"},     // Belarus: nothing
                    {"UA2FQD", "UA2", "80", CW, "10"},   // Kaliningrad: nothing
                    {"SP5XQZ", "SP", "40", CW, "11"},    // no 40 m
                    {"OK1XQH", "OK", "80", RY, "12"},    // no RTTY
                    {"UA9AQC", "UA9", "80", CW, "13"},   // Asiatic Russia: nothing
                },
                nordicbalticscorers::baltic),
    fieldlog::handWritten("Baltic from Germany", "Baltic Contest", [] { return fieldlog::ownAt("DL1QAA", "DL"); },
                          "Count",
                {
                    {"LY3XQA", "LY", "80", CW, "1"},     // a Baltic station 10
                    {"ES1XQB", "ES", "80", CW, "2"},
                    {"YL2XQC", "YL", "80", PH, "3"},
                    {"LY3XQA", "LY", "80", PH, "4"},     // the other mode
                    {"LY3XQA", "LY", "80", CW, "1"},     // a dupe
                    {"DL2XQC", "DL", "80", CW, "5"},     // any other 1
                    {"F5XQD", "F", "80", CW, "6"},
                    {"W1XQE", "W1", "80", PH, "7"},
                    {"EU1XQD", "EU", "80", CW, "8"},     // Belarus: nothing
                    {"UA3XQB", "UA3", "80", CW, "9"},    // Russia: nothing
                    {"LY3XQA", "LY", "20", CW, "10"},    // no 20 m
                    {"G4XQK/MM", "G", "80", CW, "11"},   // maritime mobile: 1
                },
                nordicbalticscorers::baltic),
    fieldlog::handWritten("Baltic from the USA", "Baltic Contest", [] { return fieldlog::ownAt("W1QAA", "W1"); },
                          "Count",
                {
                    {"LY3XQA", "LY", "80", CW, "1"},     // a Baltic station from outside Europe 20
                    {"YL2XQC", "YL", "80", CW, "2"},
                    {"K2XQA", "K2", "80", CW, "3"},      // any other 1
                    {"DL2XQC", "DL", "80", PH, "4"},
                    {"ES1XQB", "ES", "80", PH, "5"},
                    {"ES1XQB", "ES", "80", PH, "5"},     // a dupe
                    {"UA3XQB", "UA3", "80", CW, "6"},    // Russia: nothing
                },
                nordicbalticscorers::baltic),
};

} // namespace nordicbalticpublished
