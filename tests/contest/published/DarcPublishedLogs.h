#pragma once
// The logs of the published-rules checks of more European societies'
// contests (Eu3Scorers.h): small logs written by hand, one from each side
// of each contest, in the form of DxPublishedLogs.h. Each contact is there
// for a rule: the contest's own country, the own country and continent,
// another continent, a multiplier again on another band or in another
// mode, a dupe, an exchange the rules refuse, a maritime mobile station, a
// band and a mode the contest lacks. The stations are placed by the tables
// of DxPublishedSupport.h and EuPublishedLogs.h, and the few these lack by
// the one here, written by hand from the DXCC list as those are (a table
// of its own, so that the draws of the generated logs stay as they are).
#include "FranceBeneluxPublishedLogs.h"
#include "DarcScorers.h"

namespace eu3published {

using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;
using dxpublished::Place;

inline const Place& placeAt(const char* prefix)
{
    static const std::vector<Place> kPlaces = {
        {"YU", "Serbia", "Serbia", "EU", 15, {}, "KN04"},
        {"YT", "Serbia", "Serbia", "EU", 15, {}, "KN05"},
        {"4O", "Montenegro", "Montenegro", "EU", 15, {}, "JN92"},
        {"UA2", "Kaliningrad", "Kaliningrad", "EU", 15, {}, "KO04"},
    };
    for (const Place& p : kPlaces)
        if (QLatin1String(p.prefix) == QLatin1String(prefix))
            return p;
    return eupublished::placeAt(prefix);
}

inline Own ownAt(const char* call, const char* prefix)
{
    Own own = eupublished::ownAt(call, "DL");
    own.where = dxpublished::whereOf(placeAt(prefix));
    return own;
}

// One contact: the station's call and where its prefix places it, the band
// and mode, and what it sent (kept in the Info field); the serial it sent
// is kept in the Count field where the contest logs it.
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    const char* info = "";
    const char* serial = nullptr;
};

inline std::function<std::vector<Row>()> rowsOf(std::vector<Worked> log)
{
    return [log] {
        std::vector<Row> rows;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(placeAt(w.place));
            r.qso.info = QLatin1String(w.info);
            r.fields["Info"] = r.qso.info;
            if (w.serial)
                r.fields["Count"] = QLatin1String(w.serial);
            rows.push_back(r);
        }
        return rows;
    };
}

// A log written by hand, scored by the contest's published rules.
inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own,
                                std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer)
{
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt,
            rowsOf(std::move(log))};
}

constexpr Mode CW = Mode::Cw;
constexpr Mode PH = Mode::Phone;
constexpr Mode RY = Mode::Rtty;

inline const std::vector<GeneratedLog> kLogs = {
    // YU DX: a Serbian station sends its county, the others a serial.
    handWritten("YU DX from Germany", "YU DX Contest", [] { return ownAt("DL1QAA", "DL"); },
                {
                    {"YU1XQA", "YU", "20", CW, "SBB"},   // 10 points, Serbia and its county
                    {"YT2XQB", "YT", "20", CW, "BGD"},   // another county, Serbia again
                    {"YU1XQA", "YU", "20", PH, "SBB"},   // the other mode: points, no new multiplier
                    {"YU1XQA", "YU", "20", CW, "SBB"},   // a dupe
                    {"YU1XQA", "YU", "40", CW, "SBB"},   // another band: both again
                    {"DL2XQC", "DL", "20", CW, "12"},    // the own country 1
                    {"F5XQD", "F", "20", CW, "33"},      // the own continent 2
                    {"W1XQE", "W1", "20", PH, "5"},      // another continent 4
                    {"JA1XQF", "JA", "15", CW, "100"},   // another continent 4
                    {"YU7XQG", "YU", "15", CW, "123"},   // a serial from Serbia: no county
                    {"F5XQD", "F", "160", CW, "34"},     // no 160 m
                    {"OK1XQH", "OK", "20", RY, "8"},     // no RTTY
                    {"G4XQK/MM", "G", "20", CW, "9"},    // maritime mobile: points, no country
                    {"4O3XQL", "4O", "40", PH, "7"},     // Montenegro is not Serbia
                    {"YT3XQM", "YT", "10", PH, "ZLA"},   // Serbia on 10 m
                    {"VK2XQN", "VK", "10", CW, "41"},    // another continent
                    {"YU1XQA", "YU", "20", PH, "SBB"},   // a dupe in phone
                    {"YU5XQP", "YU", "80", CW, "sbb"},   // written small
                    {"I1XQR", "I", "80", PH, "17"},      // the own continent on 80 m
                    {"DL2XQC", "DL", "40", PH, "13"},    // the own country again on 40 m
                },
                eu3scorers::yuDx),
    handWritten("YU DX from Serbia", "YU DX Contest", [] { return ownAt("YU1QAA", "YU"); },
                {
                    {"YT2XQB", "YT", "20", CW, "BGD"},   // Serbia to Serbia 1, Serbia a country
                    {"YU7XQG", "YU", "20", CW, "SBB"},   // no county multipliers from Serbia
                    {"DL2XQC", "DL", "20", CW, "12"},    // the own continent 2
                    {"F5XQD", "F", "20", PH, "33"},      // the own continent 2
                    {"DL2XQC", "DL", "20", PH, "14"},    // the other mode: points, no new multiplier
                    {"DL2XQC", "DL", "20", CW, "12"},    // a dupe
                    {"W1XQE", "W1", "40", CW, "5"},      // another continent 4
                    {"JA1XQF", "JA", "10", CW, "100"},   // another continent 4
                    {"PY1XQS", "PY", "15", PH, "3"},     // another continent 4
                    {"4O3XQL", "4O", "80", CW, "7"},     // Montenegro
                    {"YT2XQB", "YT", "40", PH, "BGD"},   // Serbia on another band
                    {"ZS6XQT", "ZS", "15", CW, "44"},    // another continent
                    {"G4XQK/MM", "G", "40", CW, "9"},    // maritime mobile
                    {"OM3XQU", "OM", "160", CW, "2"},    // no 160 m
                    {"HA5XQV", "HA", "40", RY, "6"},     // no RTTY
                    {"YU7XQG", "YU", "80", CW, "SBB"},   // Serbia on 80 m
                },
                eu3scorers::yuDx),
    // DARC 10m: a German station sends a serial and its DOK (or "NM"), the
    // others a serial alone: their DOK box stays empty.
    handWritten("DARC 10m from Germany", "DARC 10m-Contest", [] { return ownAt("DL1QAA", "DL"); },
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
                eu3scorers::darc10m),
    handWritten("DARC 10m from France", "DARC 10m-Contest", [] { return ownAt("F5QAA", "F"); },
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
                eu3scorers::darc10m),
    // DARC XMAS: a German station sends its DOK (or "NM"), the others a
    // serial.
    handWritten("DARC XMAS from Germany", "DARC Xmas Contest", [] { return ownAt("DL1QAA", "DL"); },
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
                eu3scorers::darcXmas),
    handWritten("DARC XMAS from the Czech Republic", "DARC Xmas Contest", [] { return ownAt("OK1QAA", "OK"); },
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
                eu3scorers::darcXmas),
    // Russian 160: a Russian station sends its oblast, the others a serial.
    handWritten("Russian 160 from Germany", "Russian 160 Meter Contest", [] { return ownAt("DL1QAA", "DL"); },
                {
                    {"UA3XQA", "UA3", "160", CW, "MA"},  // 10 points, the entity and the oblast
                    {"UA3XQB", "UA3", "160", CW, "MA"},  // the same oblast
                    {"UA3XQA", "UA3", "160", PH, "MA"},  // the other mode: twice the points, nothing new
                    {"UA3XQA", "UA3", "160", CW, "MA"},  // a dupe
                    {"UA9AQC", "UA9", "160", CW, "SV"},  // Asiatic Russia
                    {"UA2FQD", "UA2", "160", CW, "KA"},  // Kaliningrad
                    {"DL2XQC", "DL", "160", CW, "12"},   // the own entity 2
                    {"F5XQD", "F", "160", CW, "33"},     // the own continent 3
                    {"W1XQE", "W1", "160", CW, "5"},     // another continent 5
                    {"DK3XQF", "DK", "160", PH, "7"},    // the own entity in SSB, twice
                    {"UA3XQG", "UA3", "160", CW, "123"}, // a serial from Russia: no oblast
                    {"OK1XQH", "OK", "80", CW, "8"},     // no 80 m
                    {"UR5XQJ", "UR", "160", RY, "4"},    // no RTTY
                    {"G4XQK/MM", "G", "160", CW, "9"},   // maritime mobile: points, no entity
                    {"UA9AQL", "UA9", "160", PH, "sv"},  // written small
                    {"JA1XQM", "JA", "160", CW, "100"},  // another continent
                },
                eu3scorers::russian160),
    handWritten("Russian 160 from Russia", "Russian 160 Meter Contest", [] { return ownAt("UA3QAA", "UA3"); },
                {
                    {"UA3XQB", "UA3", "160", CW, "MA"},  // Russia on the own continent 2
                    {"UA9AQC", "UA9", "160", CW, "SV"},  // Russia on the other continent 5
                    {"UA2FQD", "UA2", "160", CW, "KA"},  // Kaliningrad, Europe
                    {"DL2XQC", "DL", "160", CW, "12"},   // the own continent 3
                    {"W1XQE", "W1", "160", CW, "5"},     // another continent 5
                    {"DL2XQC", "DL", "160", PH, "13"},   // the other mode, twice
                    {"DL2XQC", "DL", "160", CW, "12"},   // a dupe
                    {"UA3XQB", "UA3", "160", PH, "MA"},  // Russia in SSB
                    {"JA1XQM", "JA", "160", CW, "100"},  // another continent
                    {"UA3XQG", "UA3", "160", CW, "77"},  // a serial from Russia
                    {"UR5XQJ", "UR", "40", CW, "4"},     // no 40 m
                    {"SP5XQZ", "SP", "160", RY, "1"},    // no RTTY
                },
                eu3scorers::russian160),
};

} // namespace eu3published
