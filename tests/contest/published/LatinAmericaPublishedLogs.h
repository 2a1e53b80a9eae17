#pragma once
// The logs of the published-rules checks of the Latin American societies'
// and clubs' contests (LatinAmericaScorers.h): small logs written by hand
// (PublishedLogForms.h), one from each side of each contest. Each contact
// is there for a rule: the own country, another country, a multiplier
// again on another band, a dupe, an exchange the rules refuse, a station
// the rules weigh, a maritime mobile station, a band and a mode the contest
// lacks.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "LatinAmericaScorers.h"

namespace latinamericapublished {

using dxpublished::GeneratedLog;

using namespace logforms;

inline const std::vector<GeneratedLog> kLogs = {
    // GACW WWSA CW DX Contest, shipped under three names: every station
    // sends its CQ zone (the CQZone field).
    seriallog::handWritten(
        "GACW WWSA from Germany", "GACW CW DX Contest", [] { return seriallog::ownAt("DL1QAA", "DL"); },
        "CQZone",
        {
            {"DL2XQC", "DL", "20", CW, "14", "1"},    // the own country: 0 points, its zone and country
            {"F5XQD", "F", "20", CW, "14", "2"},      // the own continent: 1
            {"LU1XQA", "LU", "20", CW, "13", "3"},    // South America: 5
            {"PY1XQS", "PY", "20", CW, "11", "4"},    // Brazil: 5
            {"W1XQE", "W1", "20", CW, "5", "5"},      // another continent: 3
            {"LU1XQA", "LU", "20", CW, "13", "6"},    // a dupe
            {"LU1XQA", "LU", "40", CW, "13", "7"},    // 40 m: the zone and country again on it
            {"CE3XQB", "CE", "40", CW, "12", "8"},    // Chile on 40 m
            {"JA1XQF", "JA", "15", CW, "25", "9"},    // Asia
            {"OK1XQH", "OK", "80", CW, "15", "10"},   // 80 m, the own continent
            {"HK3XQC", "HK", "10", CW, "9", "11"},    // Colombia on 10 m
            {"YV5XQD", "YV", "20", CW, "41", "12"},   // no zone 41: 5, the country alone
            {"IT9XQG", "IT9", "20", CW, "15", "13"},  // Sicily, a country of the WAE list
            {"LU2XQE", "LU", "20", CW, "13", "14"},   // nothing new: 5 alone
            {"ZS6XQT", "ZS", "15", CW, "38", "15"},   // Africa
            {"PY2XQF", "PY", "160", CW, "11", "16"},  // no 160 m
            {"LU3XQG", "LU", "30", CW, "13", "17"},   // no 30 m
            {"CE4XQH", "CE", "20", PH, "12", "18"},   // no phone
        },
        latinamericascorers::wwsaCw),
    seriallog::handWritten(
        "WWSA CW from Argentina", "WWSA CW Contest", [] { return seriallog::ownAt("LU1QAA", "LU"); }, "CQZone",
        {
            {"LU2XQA", "LU", "20", CW, "13", "1"},    // the own country: 0 points, its zone and country
            {"PY1XQS", "PY", "20", CW, "11", "2"},    // South America, the own continent: 1
            {"CE3XQB", "CE", "20", CW, "12", "3"},    // Chile: 1
            {"DL2XQC", "DL", "20", CW, "14", "4"},    // another continent: 3
            {"W1XQE", "W1", "20", CW, "5", "5"},      // North America: 3
            {"PY1XQS", "PY", "20", CW, "11", "6"},    // a dupe
            {"PY1XQS", "PY", "40", CW, "11", "7"},    // 40 m: the zone and country again on it
            {"JA1XQF", "JA", "15", CW, "25", "8"},    // Asia
            {"LU3XQB", "LU", "80", CW, "13", "9"},    // the own country on 80 m
            {"HK3XQC", "HK", "15", CW, "9", "10"},    // Colombia
            {"VK2XQN", "VK", "10", CW, "30", "11"},   // Oceania
            {"F5XQD", "F", "20", CW, "0", "12"},      // no zone 0: 3, the country alone
            {"YV5XQD", "YV", "10", CW, "9", "13"},    // zone 9 again, on 10 m
            {"EA8XQW", "EA8", "40", CW, "33", "14"},  // Africa
            {"DL2XQC", "DL", "17", CW, "14", "15"},   // no 17 m
            {"W1XQE", "W1", "20", RY, "5", "16"},     // no RTTY
            {"ZS6XQT", "ZS", "160", CW, "38", "17"},  // no 160 m
        },
        latinamericascorers::wwsaCw),
    seriallog::handWritten(
        "World-Wide S. A. CW from the USA", "World-Wide S. A. CW Contest",
        [] { return seriallog::ownAt("W1QAA", "W1"); }, "CQZone",
        {
            {"K2XQA", "K2", "20", CW, "5", "1"},      // the own country: 0 points
            {"VE3XQB", "VE3", "20", CW, "4", "2"},    // Canada, the own continent: 1
            {"LU1XQA", "LU", "20", CW, "13", "3"},    // South America: 5
            {"PY1XQS", "PY", "40", CW, "11", "4"},    // Brazil on 40 m: 5
            {"DL2XQC", "DL", "20", CW, "14", "5"},    // another continent: 3
            {"LU1XQA", "LU", "20", CW, "13", "6"},    // a dupe
            {"LU1XQA", "LU", "15", CW, "13", "7"},    // 15 m: the zone and country again on it
            {"XE1XQE", "XE1", "20", CW, "6", "8"},    // Mexico
            {"KP4XQH", "KP4", "10", CW, "8", "9"},    // Puerto Rico
            {"JA1XQG", "JA", "15", CW, "25", "10"},   // Asia
            {"CE3XQB", "CE", "80", CW, "12", "11"},   // Chile on 80 m
            {"W6XQD", "W6", "40", CW, "3", "12"},     // the own country on 40 m
            {"K5XQN", "K5", "20", CW, "ABC", "13"},   // letters are no zone: nothing
            {"VK2XQN", "VK", "10", CW, "30", "14"},   // Oceania
            {"N4XQM", "N4", "6", CW, "5", "15"},      // no 6 m
            {"VE2XQP", "VE2", "20", PH, "2", "16"},   // no phone
        },
        latinamericascorers::wwsaCw),
    // CVA DX Contest: a Brazilian station sends its state, a military one
    // "MIL", any other its continent (all in the Info field).
    seriallog::handWritten(
        "CVA DX CW from Germany", "CVA DX Contest", [] { return seriallog::ownAt("DL1QAA", "DL"); }, "Info",
        {
            {"PY1XQS", "PY", "20", CW, "RJ", "1"},    // Brazil, another continent: 4 points, a state and the country
            {"PY2XQF", "PY", "20", CW, "SP", "2"},    // another state
            {"DL2XQC", "DL", "20", CW, "EU", "3"},    // the own country: 2
            {"F5XQD", "F", "20", CW, "EU", "4"},      // the own continent: 3
            {"W1XQE", "W1", "20", CW, "NA", "5"},     // another continent: 4
            {"PY1XQS", "PY", "20", CW, "RJ", "6"},    // a dupe
            {"PY1XQS", "PY", "40", CW, "RJ", "7"},    // 40 m: the state again on it, not the country
            {"F5XQD", "F", "40", CW, "EU", "8"},      // France again: a country counts once
            {"PY5XQG", "PY", "80", CW, "PR", "9"},    // 80 m
            {"PY7XQH", "PY", "15", CW, "XX", "10"},   // no state XX: 4 alone
            {"PT2XQJ", "PY", "15", CW, "MIL", "11"},  // a military station: 4 alone
            {"JA1XQF", "JA", "160", CW, "AS", "12"},  // 160 m
            {"LU1XQA", "LU", "10", CW, "SA", "13"},   // Argentina on 10 m
            {"PY2XQK", "PY", "10", CW, "sp", "14"},   // the state written small
            {"OK1XQH", "OK", "30", CW, "EU", "15"},   // no 30 m
            {"PY3XQL", "PY", "20", RY, "RS", "16"},   // no RTTY
            {"PY4XQM", "PY", "6", CW, "MG", "17"},    // no 6 m
        },
        latinamericascorers::cvaDx),
    // The SSB weekend, from Brazil.
    seriallog::handWritten(
        "CVA DX SSB from Brazil", "CVA DX Contest", [] { return seriallog::ownAt("PY1QAA", "PY"); }, "Info",
        {
            {"PY2XQF", "PY", "20", PH, "SP", "1"},    // the own country: 2 points, a state and the country
            {"PY1XQS", "PY", "20", PH, "RJ", "2"},    // another state
            {"LU1XQA", "LU", "20", PH, "SA", "3"},    // the own continent: 3
            {"CE3XQB", "CE", "20", PH, "SA", "4"},    // Chile
            {"DL2XQC", "DL", "20", PH, "EU", "5"},    // another continent: 4
            {"PY2XQF", "PY", "20", PH, "SP", "6"},    // a dupe
            {"PY2XQF", "PY", "40", PH, "SP", "7"},    // 40 m: the state again on it
            {"LU1XQA", "LU", "40", PH, "SA", "8"},    // Argentina again: a country counts once
            {"W1XQE", "W1", "15", PH, "NA", "9"},     // North America
            {"PT2XQJ", "PY", "80", PH, "MIL", "10"},  // a military station: 2 alone
            {"PY8XQN", "PY", "80", PH, "PA", "11"},   // a state on 80 m
            {"PY9XQP", "PY", "10", PH, "ZZ", "12"},   // no state ZZ: 2 alone
            {"JA1XQF", "JA", "10", PH, "AS", "13"},   // Asia
            {"HK3XQC", "HK", "160", PH, "SA", "14"},  // Colombia on 160 m
            {"VK2XQN", "VK", "17", PH, "OC", "15"},   // no 17 m
            {"PY3XQL", "PY", "20", RY, "RS", "16"},   // no RTTY
        },
        latinamericascorers::cvaDx),
    // Mexico RTTY: a Mexican station sends its state, the others a serial.
    fieldlog::handWritten("Mexico RTTY from the USA", "Mexico Intl RTTY Contest",
                [] { return infolog::ownAt("W1QAA", "W1"); }, "Info",
                {
                    {"XE1XQA", "XE1", "20", RY, "JAL"},  // 4 points and a state
                    {"XE1XQB", "XE1", "20", RY, "JAL"},  // the same state
                    {"XE1XQA", "XE1", "40", RY, "JAL"},  // 40 m: the state again
                    {"XE1XQA", "XE1", "20", RY, "JAL"},  // a dupe
                    {"W6XQE", "W6", "20", RY, "12"},     // the own country 2, the USA a country
                    {"K5XQF", "K5", "20", RY, "13"},     // the own country again
                    {"VE3XQA", "VE3", "20", RY, "5"},    // another country 3
                    {"DL2XQC", "DL", "15", RY, "7"},     // another continent 3
                    {"JA1XQF", "JA", "10", RY, "100"},
                    {"XE1XQC", "XE1", "10", RY, "cdmx"}, // written small
                    {"XE1XQD", "XE1", "15", RY, "23"},   // a serial from Mexico: no state
                    {"XE1XQA", "XE1", "160", RY, "JAL"}, // no 160 m
                    {"XE1XQB", "XE1", "10", CW, "JAL"},  // no CW
                    {"G4XQK/MM", "G", "40", RY, "9"},    // maritime mobile: points, no country
                    {"W1XQE", "W1", "80", RY, "3"},      // the USA on 80 m
                    {"PY1XQS", "PY", "80", RY, "4"},
                },
                latinamericascorers::mexicoRtty),
    fieldlog::handWritten("Mexico RTTY from Mexico", "Mexico Intl RTTY Contest",
                [] { return infolog::ownAt("XE1QAA", "XE1"); }, "Info",
                {
                    {"XE1XQB", "XE1", "20", RY, "JAL"},  // a Mexican station 4 and its state
                    {"XE1XQC", "XE1", "20", RY, "SON"},  // another state
                    {"W1XQE", "W1", "20", RY, "5"},      // another country 3
                    {"W1XQE", "W1", "20", RY, "5"},      // a dupe
                    {"VE3XQA", "VE3", "40", RY, "7"},
                    {"DL2XQC", "DL", "10", RY, "3"},
                    {"XE1XQB", "XE1", "40", RY, "JAL"},  // the state on 40 m
                    {"JA1XQF", "JA", "15", RY, "100"},
                    {"K5XQF", "K5", "15", PH, "2"},      // no phone
                    {"LU1XQA", "LU", "80", RY, "8"},
                    {"XE1XQD", "XE1", "80", RY, "1"},    // a serial from Mexico: no state
                    {"W6XQE", "W6", "160", RY, "9"},     // no 160 m
                },
                latinamericascorers::mexicoRtty),
    // Venezuelan Independence: every station sends a serial.
    fieldlog::handWritten("Venezuelan Independence from Germany", "Venezuelan Independence Contest",
                [] { return infolog::ownAt("DL1QAA", "DL"); }, "Count",
                {
                    {"YV5XQA", "YV", "20", CW, "12"},  // another continent 5, Venezuela and area 5
                    {"YV5XQB", "YV", "20", CW, "40"},  // the same area
                    {"YW4XQC", "YV", "20", CW, "7"},   // area 4
                    {"YV5XQA", "YV", "40", CW, "13"},  // 40 m: both again
                    {"YV5XQA", "YV", "20", CW, "12"},  // a dupe
                    {"DL2XQC", "DL", "20", CW, "5"},   // the own country 1, a country too
                    {"F5XQD", "F", "20", CW, "33"},    // the own continent 3
                    {"W1XQE", "W1", "20", PH, "5"},    // SSB
                    {"JA1XQF", "JA", "160", CW, "100"}, // 160 m
                    {"YV5XQA", "YV", "15", RY, "14"},  // no RTTY
                    {"G4XQK/MM", "G", "15", CW, "9"},  // maritime mobile: points, no country
                    {"PY1XQS", "PY", "10", CW, "3"},
                    {"OK1XQH", "OK", "80", CW, "8"},
                    {"YY1XQD", "YV", "10", PH, "2"},   // area 1 on 10 m
                },
                latinamericascorers::venezuela),
    fieldlog::handWritten("Venezuelan Independence from Venezuela", "Venezuelan Independence Contest",
                [] { return infolog::ownAt("YV5QAA", "YV"); }, "Count",
                {
                    {"YV5XQB", "YV", "20", CW, "40"},  // the own country 1, Venezuela and area 5
                    {"YW4XQC", "YV", "20", CW, "7"},   // area 4
                    {"PY1XQS", "PY", "20", CW, "3"},   // the own continent 3
                    {"LU1XQA", "LU", "40", CW, "8"},
                    {"W1XQE", "W1", "20", CW, "5"},    // another continent 5
                    {"W1XQE", "W1", "20", CW, "5"},    // a dupe
                    {"DL2XQC", "DL", "15", PH, "5"},
                    {"YV5XQB", "YV", "80", CW, "41"},  // 80 m: both again
                    {"JA1XQF", "JA", "10", CW, "100"},
                    {"K5XQF", "K5", "160", CW, "6"},
                    {"CE1XQB", "CE", "15", CW, "9"},
                    {"HK3XQC", "HK", "20", RY, "2"},   // no RTTY
                },
                latinamericascorers::venezuela),
};

} // namespace latinamericapublished
