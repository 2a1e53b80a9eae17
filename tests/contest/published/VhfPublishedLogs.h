#pragma once
// The logs of the published-rules checks of the Russian DX Contest, the
// Scandinavian Activity Contest and the grid-square contests above 50 MHz
// (WorldVhfScorers.h): small logs written by hand, from each side of each
// contest, in the form of DxPublishedLogs.h. Each contact is there for a
// rule: the contest's own country, another country and continent, a
// multiplier again on another band or in another mode, a dupe, an exchange
// the rules refuse, a maritime mobile station, a band and a mode the
// contest lacks. DxPublishedTest writes them into a log and re-scores it;
// DxTypedLogTest types them on the entry screen; WorldVhfWalkTest types
// their beginnings on a started station and reads the Cabrillo file.
#include "RsgbPublishedLogs.h"
#include "VhfScorers.h"

namespace worldvhfpublished {

using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

constexpr Mode CW = Mode::Cw;
constexpr Mode PH = Mode::Phone;
constexpr Mode RY = Mode::Rtty;

// The places of these logs: the shared tables, and the Scandinavian
// countries, Belarus and the second Swedish prefix they lack.
inline const dxpublished::Place& placeAt(const char* prefix)
{
    static const std::vector<dxpublished::Place> kPlaces = {
        {"JW", "Svalbard", "Svalbard", "EU", 40, {}, "JQ68"},
        {"JX", "Jan Mayen", "Jan Mayen", "EU", 40, {}, "IQ50"},
        {"OX", "Greenland", "Greenland", "NA", 40, {}, "GP60"},
        {"OJ0", "Market Reef", "Market Reef", "EU", 15, {}, "JP90"},
        {"SA", "Sweden", "Sweden", "EU", 14, {}, "JO89"},
        {"EW", "Belarus", "Belarus", "EU", 16, {}, "KO33"},
    };
    for (const dxpublished::Place& p : kPlaces)
        if (QLatin1String(p.prefix) == QLatin1String(prefix))
            return p;
    return contests13bpublished::placeAt(prefix);
}

inline Own ownAt(const char* call, const char* prefix, const char* grid = "")
{
    Own own;
    own.call = QLatin1String(call);
    own.where = dxpublished::whereOf(placeAt(prefix));
    own.grid = QLatin1String(grid);
    return own;
}

// One contact: the station's call and where its prefix places it, the band
// and mode, and what it sent in the contest's exchange column (a serial,
// an oblast, a grid square).
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    const char* sent;
};

// The rows of a log; what was sent is kept in the LOG field the contest's
// definition keeps it in, and read by the scorers as the Qso's serial (a
// "Count" field), grid (a "Grid" field) or info (any other).
inline std::function<std::vector<Row>()> rowsOf(const char* field, std::vector<Worked> log)
{
    return [field, log] {
        std::vector<Row> rows;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(placeAt(w.place));
            const QString sent = QLatin1String(w.sent);
            if (QLatin1String(field) == QLatin1String("Count"))
                r.qso.serial = sent;
            else if (QLatin1String(field) == QLatin1String("Grid"))
                r.qso.grid = sent;
            else
                r.qso.info = sent;
            r.fields[field] = sent;
            rows.push_back(r);
        }
        return rows;
    };
}

inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own, const char* field,
                                std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer)
{
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt,
            rowsOf(field, std::move(log))};
}

// The Russian DX Contest: a Russian station sends its oblast, any other its
// serial, in the Info field.
inline const std::vector<Worked> kRdxcFromGermany = {
    {"UA3XQA", "UA3", "20", CW, "MA"},     // a Russian station: 10 points, Russia and its oblast
    {"UA9AQB", "UA9", "20", CW, "SV"},     // Asiatic Russia: 10, another country and oblast
    {"DL2XQC", "DL", "20", CW, "3"},       // the own country: 2, a country
    {"F5XQD", "F", "20", CW, "4"},         // the own continent: 3
    {"W1XQE", "W1", "20", CW, "5"},        // another continent: 5
    {"UA3XQA", "UA3", "20", CW, "MA"},     // a dupe
    {"UA3XQA", "UA3", "20", PH, "MA"},     // SSB: the station again, its multipliers not
    {"UA3XQA", "UA3", "40", CW, "MA"},     // 40 m: both multipliers again on it
    {"UA2FXQF", "UA2", "80", CW, "KA"},    // Kaliningrad scores as Russia: 10, a country and an oblast
    {"4X1XQG", "4X", "15", CW, "7"},       // Asia: 5
    {"DL2XQC", "DL", "10", PH, "12"},      // 10 m in SSB: the own country again on the band
    {"W1XQH/MM", "W1", "15", CW, "9"},     // maritime mobile: 5, no multiplier
    {"OK1XQJ", "OK", "30", CW, "11"},      // no WARC band
    {"SP1XQK", "SP", "20", RY, "13"},      // no RTTY
    {"UA3XQL", "UA3", "160", CW, "MO"},    // 160 m: Russia and another oblast on it
    {"UA3XQM", "UA3", "20", CW, "123"},    // a serial in place of an oblast: 10, nothing new
};

inline const std::vector<Worked> kRdxcFromRussia = {
    {"UA3XQA", "UA3", "20", CW, "MO"},     // a Russian station of the own continent: 2, Russia and an oblast
    {"UA9AQB", "UA9", "20", CW, "SV"},     // of the other continent: 5
    {"UA2FXQC", "UA2", "20", CW, "KA"},    // Kaliningrad, Europe: 2
    {"DL1XQD", "DL", "20", CW, "4"},       // another country of the own continent: 3
    {"W1XQE", "W1", "20", CW, "5"},        // another continent: 5
    {"DL1XQD", "DL", "20", CW, "4"},       // a dupe
    {"DL1XQD", "DL", "20", PH, "6"},       // SSB: 3 again, nothing new
    {"JA1XQF", "JA", "40", CW, "7"},       // Asia from European Russia: 5
    {"UA9AQB", "UA9", "80", PH, "SV"},     // 80 m: its country and oblast on the band
    {"EW1XQG", "EW", "15", CW, "8"},       // Belarus: 3
    {"UA3XQH", "UA3", "17", CW, "MO"},     // no WARC band
    {"UA3XQJ/MM", "UA3", "20", CW, "10"},  // maritime mobile: 5, no multiplier
    {"UA3XQK", "UA3", "20", CW, "MA"},     // the own oblast on the band: 2, an oblast
};

// The Scandinavian Activity Contest: every station sends its serial.
inline const std::vector<Worked> kSacFromSweden = {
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

inline const std::vector<Worked> kSacFromGermany = {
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

inline const std::vector<Worked> kSacFromTheUsa = {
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
inline const std::vector<Worked> kSacSsbFromNorway = {
    {"DL1XQA", "DL", "20", PH, "1"},      // Europe: 2 points, a country
    {"W1XQB", "W1", "40", PH, "2"},       // outside Europe: 3
    {"SM5XQC", "SM", "20", PH, "3"},      // another Scandinavian: 0, Sweden
    {"DL1XQA", "DL", "20", PH, "1"},      // a dupe
    {"DL1XQA", "DL", "15", PH, "4"},      // 15 m: Germany again on it
};

// The ARRL's VHF contests: each station sends its grid square.
inline const std::vector<Worked> kArrlVhfFromTheUsa = {
    {"W1XQA", "W1", "6", CW, "FN42"},     // 1 point, a grid on 6 m
    {"K2XQB", "K2", "6", PH, "FN20"},     // another grid
    {"W1XQA", "W1", "6", PH, "FN42"},     // once per band whatever the mode: a dupe
    {"W1XQA", "W1", "2", CW, "FN42"},     // 2 m: 1, the grid again on it
    {"VE3XQC", "VE3", "220", CW, "FN03"}, // 222 MHz: 2
    {"W3XQD", "W3", "440", PH, "FM19"},   // 432 MHz: 2
    {"W1XQE", "W1", "35", CW, "FN42"},    // 902 MHz: 3
    {"K2XQF", "K2", "23", CW, "FN20"},    // 1296 MHz: 3
    {"XE1XQG", "XE1", "6", CW, "EK09"},   // a W/VE station works the world
    {"K2XQH", "K2", "6", CW, "fn20mm"},   // six characters, written small: FN20 again
    {"W3XQJ", "W3", "6", CW, "XX99"},     // no grid square: nothing
    {"W1XQK", "W1", "20", CW, "FN42"},    // no HF
    {"KP4XQL", "KP4", "2", RY, "FK68"},   // every mode
};

inline const std::vector<Worked> kArrlVhfFromMexico = {
    {"K5XQA", "K5", "6", CW, "EM12"},     // a W station: 1
    {"XE1XQB", "XE1", "6", CW, "EK09"},   // foreign to foreign: nothing
    {"KL7XQC", "KL7", "6", PH, "BP51"},   // Alaska counts as W
    {"VE3XQD", "VE3", "2", CW, "FN03"},   // 2 m: 1
    {"W6XQE", "W6", "6", PH, "CM97"},     // another grid
    {"W6XQE", "W6", "6", CW, "CM97"},     // a dupe
    {"K5XQF", "K5", "440", CW, "EM12"},   // 432 MHz: 2
    {"KP4XQG", "KP4", "35", CW, "FK68"},  // a possession on 902 MHz: 3
};

inline const std::vector<Worked> kUhfFromTheUsa = {
    {"W1XQA", "W1", "220", CW, "FN42"},   // 222 MHz: 3
    {"W1XQA", "W1", "440", CW, "FN42"},   // 432 MHz: 3, the grid again on it
    {"W1XQA", "W1", "35", PH, "FN42"},    // 902 MHz: 6
    {"W1XQA", "W1", "23", CW, "FN42"},    // 1296 MHz: 6
    {"W1XQA", "W1", "2", CW, "FN42"},     // no 144 MHz
    {"W1XQA", "W1", "6", CW, "FN42"},     // no 50 MHz
    {"XE1XQB", "XE1", "440", CW, "EK09"}, // everyone works everyone: 3
    {"W1XQA", "W1", "440", PH, "FN42"},   // a dupe
    {"K2XQC", "K2", "440", CW, "FN20"},   // another grid
    {"VE3XQD", "VE3", "23", CW, "fn03"},  // written small
};

inline const std::vector<Worked> kCqVhfFromTheUsa = {
    {"W1XQA", "W1", "6", CW, "FN42"},     // 6 m: 1
    {"W1XQA", "W1", "2", CW, "FN42"},     // 2 m: 2, the grid again on it
    {"K2XQB", "K2", "6", PH, "FN20"},     // another grid
    {"DL1XQC", "DL", "6", CW, "JO62"},    // the world: 1
    {"W1XQA", "W1", "6", PH, "FN42"},     // a dupe
    {"W3XQD", "W3", "220", CW, "FM19"},   // no 222 MHz
    {"K2XQE", "K2", "2", CW, "FN20"},     // FN20 on 2 m
    {"VE3XQF", "VE3", "6", CW, "XX"},     // no grid square
};

inline const std::vector<Worked> kCqVhfFromGermany = {
    {"DL2XQA", "DL", "6", CW, "JO31"},    // the own country: 1
    {"F5XQB", "F", "2", CW, "JN18"},      // 2 m: 2
    {"W1XQC", "W1", "6", PH, "FN42"},     // across the Atlantic: 1
    {"DL2XQA", "DL", "2", CW, "JO31"},    // JO31 on 2 m
    {"G4XQD", "G", "6", CW, "IO91"},      // another grid
    {"OK1XQE", "OK", "440", CW, "JO70"},  // no 70 cm
};

inline const std::vector<GeneratedLog> kLogs = {
    handWritten("RDXC from Germany", "Russian DX Contest", [] { return ownAt("DL1QAA", "DL"); }, "Info",
                kRdxcFromGermany, worldvhfscorers::rdxc),
    handWritten("RDXC from European Russia", "Russian DX Contest", [] { return ownAt("UA3QAA", "UA3"); }, "Info",
                kRdxcFromRussia, worldvhfscorers::rdxc),
    handWritten("SAC from Sweden", "Scandinavian Activity Contest", [] { return ownAt("SM5QAA", "SM"); }, "Count",
                kSacFromSweden, worldvhfscorers::sac),
    handWritten("SAC from Germany", "Scandinavian Activity Contest", [] { return ownAt("DL1QAA", "DL"); }, "Count",
                kSacFromGermany, worldvhfscorers::sac),
    handWritten("SAC from the USA", "Scandinavian Activity Contest", [] { return ownAt("W1QAA", "W1"); }, "Count",
                kSacFromTheUsa, worldvhfscorers::sac),
    handWritten("SAC SSB from Norway", "Scandinavian Activity Contest", [] { return ownAt("LA1QAA", "LA"); }, "Count",
                kSacSsbFromNorway, worldvhfscorers::sac),
    handWritten("ARRL June VHF from the USA", "ARRL June VHF Contest", [] { return ownAt("W1QAA", "W1", "FN31"); },
                "Grid", kArrlVhfFromTheUsa, worldvhfscorers::arrlVhf),
    handWritten("ARRL June VHF from Mexico", "ARRL June VHF Contest", [] { return ownAt("XE1QAA", "XE1", "EK09"); },
                "Grid", kArrlVhfFromMexico, worldvhfscorers::arrlVhf),
    handWritten("ARRL September VHF from the USA", "ARRL September VHF Contest",
                [] { return ownAt("W1QAA", "W1", "FN31"); }, "Grid", kArrlVhfFromTheUsa, worldvhfscorers::arrlVhf),
    handWritten("ARRL September VHF from Mexico", "ARRL September VHF Contest",
                [] { return ownAt("XE1QAA", "XE1", "EK09"); }, "Grid", kArrlVhfFromMexico, worldvhfscorers::arrlVhf),
    handWritten("ARRL August UHF from the USA", "ARRL August UHF Contest", [] { return ownAt("W1QAA", "W1", "FN31"); },
                "Grid", kUhfFromTheUsa, worldvhfscorers::arrlUhf),
    handWritten("CQ WW VHF from the USA", "CQ World Wide VHF Contest", [] { return ownAt("W1QAA", "W1", "FN31"); },
                "Grid", kCqVhfFromTheUsa, worldvhfscorers::cqVhf),
    handWritten("CQ WW VHF from Germany", "CQ World Wide VHF Contest", [] { return ownAt("DL1QAA", "DL", "JO62"); },
                "Grid", kCqVhfFromGermany, worldvhfscorers::cqVhf),
};

} // namespace worldvhfpublished
