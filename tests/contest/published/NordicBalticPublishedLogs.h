#pragma once
// The logs of the published-rules checks of more clubs' and societies'
// contests (ClubScorers.h): small logs written by hand, one from each side
// of each contest, in the form of Eu3PublishedLogs.h. Each contact is there
// for a rule: the contest's own country, the own country and continent,
// another continent, a multiplier again on another band, a dupe, a
// maritime mobile station, a band and a mode the contest lacks.
#include "NordicBalticScorers.h"
#include "DarcPublishedLogs.h"

namespace clubpublished {

using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;
using eu3published::ownAt;

// Where the prefixes are that the other tables lack, written by hand from
// the DXCC list as those are.
inline const dxpublished::Place& placeAt(const char* prefix)
{
    static const std::vector<dxpublished::Place> kPlaces = {
        {"YL", "Latvia", "Latvia", "EU", 15, {}, "KO26"},
    };
    for (const dxpublished::Place& p : kPlaces)
        if (QLatin1String(p.prefix) == QLatin1String(prefix))
            return p;
    return eu3published::placeAt(prefix);
}

inline Own clubOwnAt(const char* call, const char* prefix)
{
    Own own = ownAt(call, "DL");
    own.where = dxpublished::whereOf(placeAt(prefix));
    return own;
}

// One contact: the station's call and where its prefix places it, the band
// and mode, and what it sent, kept in the LOG field the contest keeps it in.
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    const char* sent = "";
};

// A log written by hand, its exchange in the field given, scored by the
// contest's published rules.
inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own, const char* field,
                                std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer)
{
    auto rows = [log, field] {
        std::vector<Row> out;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(placeAt(w.place));
            r.qso.info = QLatin1String(w.sent);
            r.qso.grid = r.qso.info;
            r.fields[field] = r.qso.info;
            out.push_back(r);
        }
        return out;
    };
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt, rows};
}

constexpr Mode CW = Mode::Cw;
constexpr Mode PH = Mode::Phone;
constexpr Mode RY = Mode::Rtty;

inline const std::vector<GeneratedLog> kLogs = {
    // OK DX RTTY: every station sends its CQ zone.
    handWritten("OK DX RTTY from Germany", "OK DX RTTY", [] { return ownAt("DL1QAA", "DL"); }, "CQZone",
                {
                    {"OK1XQA", "OK", "20", RY, "15"},  // the own continent 1, the Czech Republic and an OK station
                    {"OK2XQB", "OK", "20", RY, "15"},  // another OK station
                    {"OK1XQA", "OK", "40", RY, "15"},  // 40 m: 3, both again
                    {"OK1XQA", "OK", "20", RY, "15"},  // a dupe
                    {"DL2XQC", "DL", "20", RY, "14"},  // the own country 1
                    {"W1XQE", "W1", "20", RY, "5"},    // another continent 2
                    {"JA1XQF", "JA", "80", RY, "25"},  // another continent on 80 m: 6
                    {"F5XQD", "F", "80", RY, "14"},    // the own continent on 80 m: 3
                    {"OM3XQU", "OM", "15", RY, "15"},  // Slovakia: no OK station
                    {"OK1XQA", "OK", "160", RY, "15"}, // no 160 m
                    {"OK2XQB", "OK", "10", CW, "15"},  // no CW
                    {"G4XQK/MM", "G", "40", RY, "14"}, // maritime mobile: points, no country
                    {"VK2XQN", "VK", "10", RY, "30"},
                    {"PY1XQS", "PY", "15", RY, "11"},
                    {"UA9AQC", "UA9", "40", RY, "17"}, // Asia on 40 m: 6
                    {"DL2XQC", "DL", "10", RY, "14"},  // Germany on 10 m
                    {"OK2XQB", "OK", "80", RY, "15"},  // the OK station on 80 m
                    {"EA8XQW", "EA8", "10", RY, "33"}, // Africa
                },
                clubscorers::okDxRtty),
    handWritten("OK DX RTTY from the Czech Republic", "OK DX RTTY", [] { return ownAt("OK1QAA", "OK"); }, "CQZone",
                {
                    {"OK2XQB", "OK", "20", RY, "15"},  // the own country: a country, no OK station
                    {"OK1XQA", "OK", "20", RY, "15"},  // another OK station: nothing new
                    {"DL2XQC", "DL", "20", RY, "14"},
                    {"DL2XQC", "DL", "20", RY, "14"},  // a dupe
                    {"W1XQE", "W1", "40", RY, "5"},    // another continent on 40 m: 6
                    {"JA1XQF", "JA", "15", RY, "25"},
                    {"OM3XQU", "OM", "80", RY, "15"},  // the own continent on 80 m: 3
                    {"OK2XQB", "OK", "80", RY, "15"},
                    {"VK2XQN", "VK", "10", RY, "30"},
                    {"F5XQD", "F", "20", PH, "14"},    // no phone
                    {"HA5XQV", "HA", "160", RY, "15"}, // no 160 m
                    {"ZS6XQT", "ZS", "20", RY, "38"},
                    {"UA3XQB", "UA3", "10", RY, "16"},
                    {"W1XQE", "W1", "20", RY, "5"},    // the USA on 20 m
                },
                clubscorers::okDxRtty),
    // Mexico RTTY: a Mexican station sends its state, the others a serial.
    handWritten("Mexico RTTY from the USA", "Mexico Intl RTTY Contest", [] { return ownAt("W1QAA", "W1"); }, "Info",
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
                clubscorers::mexicoRtty),
    handWritten("Mexico RTTY from Mexico", "Mexico Intl RTTY Contest", [] { return ownAt("XE1QAA", "XE1"); }, "Info",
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
                clubscorers::mexicoRtty),
    // TOEC WW Grid: every station sends its grid square.
    handWritten("TOEC WW Grid from Sweden", "TOEC WW GRID Contest", [] { return ownAt("SM5QAA", "SM"); }, "Grid",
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
                clubscorers::toecGrid),
    handWritten("TOEC WW Grid from the USA", "TOEC WW GRID Contest", [] { return ownAt("W1QAA", "W1"); }, "Grid",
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
                clubscorers::toecGrid),
    // Venezuelan Independence: every station sends a serial.
    handWritten("Venezuelan Independence from Germany", "Venezuelan Independence Contest",
                [] { return ownAt("DL1QAA", "DL"); }, "Count",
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
                clubscorers::venezuela),
    handWritten("Venezuelan Independence from Venezuela", "Venezuelan Independence Contest",
                [] { return ownAt("YV5QAA", "YV"); }, "Count",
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
                clubscorers::venezuela),
    // Baltic: every station sends a serial.
    handWritten("Baltic from Lithuania", "Baltic Contest", [] { return clubOwnAt("LY2QAA", "LY"); }, "Count",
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
                clubscorers::baltic),
    handWritten("Baltic from Germany", "Baltic Contest", [] { return clubOwnAt("DL1QAA", "DL"); }, "Count",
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
                clubscorers::baltic),
    handWritten("Baltic from the USA", "Baltic Contest", [] { return clubOwnAt("W1QAA", "W1"); }, "Count",
                {
                    {"LY3XQA", "LY", "80", CW, "1"},     // a Baltic station from outside Europe 20
                    {"YL2XQC", "YL", "80", CW, "2"},
                    {"K2XQA", "K2", "80", CW, "3"},      // any other 1
                    {"DL2XQC", "DL", "80", PH, "4"},
                    {"ES1XQB", "ES", "80", PH, "5"},
                    {"ES1XQB", "ES", "80", PH, "5"},     // a dupe
                    {"UA3XQB", "UA3", "80", CW, "6"},    // Russia: nothing
                },
                clubscorers::baltic),
};

} // namespace clubpublished
