#pragma once
// The logs of the published-rules checks of more clubs' and societies'
// contests (Contests15Scorers.h): small logs written by hand, one from each
// side of each contest, in the form of DxPublishedLogs.h. Each contact is
// there for a rule: the own country, another country, a multiplier again on
// another band or in another mode, a dupe, an exchange the rules refuse, a
// band and a mode the contest lacks.
#include "RsgbPublishedLogs.h"
#include "Contests15Scorers.h"

namespace contests15published {

using contests13bpublished::Worked;
using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;
using eu3published::ownAt;

// The rows of a log whose stations send what the contact's info holds
// (kept in infoField) and, in every contact, the same other parts of the
// exchange (a name, a member number), each kept in its LOG field.
inline std::function<std::vector<Row>()> rowsOf(const char* infoField, std::vector<Worked> log,
                                                std::vector<std::pair<const char*, const char*>> sentToo)
{
    return [rows = contests13bpublished::rowsOf(infoField, std::move(log)), sentToo] {
        std::vector<Row> out = rows();
        for (Row& r : out)
            for (const auto& [field, text] : sentToo)
                r.fields[field] = QLatin1String(text);
        return out;
    };
}

// A log written by hand, scored by the contest's published rules.
inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own,
                                const char* infoField, std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer,
                                std::vector<std::pair<const char*, const char*>> sentToo = {})
{
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt,
            rowsOf(infoField, std::move(log), std::move(sentToo))};
}

constexpr Mode CW = Mode::Cw;
constexpr Mode PH = Mode::Phone;
constexpr Mode RY = Mode::Rtty;

inline const std::vector<GeneratedLog> kLogs = {
    // NRAU-Baltic: every station sends its serial and its region's two
    // letters (the Info field).
    handWritten("NRAU-Baltic from Sweden", "NRAU-Baltic Contest", [] { return ownAt("SM5QAA", "SM"); }, "Info",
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
                contests15scorers::nrauBaltic),
    handWritten("NRAU-Baltic from Lithuania", "NRAU-Baltic Contest", [] { return ownAt("LY2QAA", "LY"); }, "Info",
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
                contests15scorers::nrauBaltic),
    // SKCC Weekend Sprintathon: every station sends its name, its state,
    // province or country (the Prefix field) and its member number.
    handWritten("SKCC Sprintathon from the USA", "SKCC Weekend Sprintathon", [] { return ownAt("W1QAA", "W1"); },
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
                contests15scorers::skccSprintathon, {{"Info", "BOB"}, {"Info1", "1234T"}}),
    handWritten("SKCC Sprintathon from Germany", "SKCC Weekend Sprintathon", [] { return ownAt("DL1QAA", "DL"); },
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
                contests15scorers::skccSprintathon, {{"Info", "HANS"}, {"Info1", "567S"}}),
};

} // namespace contests15published
