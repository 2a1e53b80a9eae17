#pragma once
// The logs of the published-rules checks of national societies' short
// contests (Contests13bScorers.h): small logs written by hand, one from each
// side of each contest, in the form of DxPublishedLogs.h. Each contact is
// there for a rule: the contest's own country, another country, a
// multiplier again on another band or in another mode, a dupe, an exchange
// the rules refuse, a maritime mobile station, a band and a mode the
// contest lacks.
#include "RsgbScorers.h"
#include "DarcPublishedLogs.h"

namespace contests13bpublished {

using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

// One contact: the station's call and where its prefix places it, the band
// and mode, what it sent after its serial (kept in the field the contest's
// definition keeps it in) and its serial (the Count field).
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    const char* info;
    const char* serial;
};

// The places of these logs and of Contests15PublishedLogs.h and
// Contests16PublishedLogs.h: the shared tables, and the parts of the UK and
// the Crown Dependencies, the Nordic and Baltic countries and Greece they
// lack.
inline const dxpublished::Place& placeAt(const char* prefix)
{
    static const std::vector<dxpublished::Place> kPlaces = {
        {"GW", "Wales", "Wales", "EU", 14, {}, "IO81"},
        {"GI", "Northern Ireland", "Northern Ireland", "EU", 14, {}, "IO64"},
        {"GJ", "Jersey", "Jersey", "EU", 14, {}, "IN89"},
        {"GU", "Guernsey", "Guernsey", "EU", 14, {}, "IN89"},
        {"GD", "Isle of Man", "Isle of Man", "EU", 14, {}, "IO74"},
        {"YL", "Latvia", "Latvia", "EU", 15, {}, "KO26"},
        {"TF", "Iceland", "Iceland", "EU", 40, {}, "HP94"},
        {"OH0", "Aland Islands", "Aland Islands", "EU", 15, {}, "JP90"},
        {"OY", "Faroe Islands", "Faroe Islands", "EU", 14, {}, "IP62"},
        {"SV", "Greece", "Greece", "EU", 20, {}, "KM17"},
        {"SV5", "Dodecanese", "Dodecanese", "EU", 20, {}, "KM46"},
        {"SV9", "Crete", "Crete", "EU", 20, {}, "KM25"},
    };
    for (const dxpublished::Place& p : kPlaces)
        if (QLatin1String(p.prefix) == QLatin1String(prefix))
            return p;
    return eu3published::placeAt(prefix);
}

inline std::function<std::vector<Row>()> rowsOf(const char* infoField, std::vector<Worked> log)
{
    return [infoField, log] {
        std::vector<Row> rows;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(placeAt(w.place));
            r.qso.info = QLatin1String(w.info);
            r.qso.serial = QLatin1String(w.serial);
            r.fields[infoField] = r.qso.info;
            r.fields["Count"] = r.qso.serial;
            rows.push_back(r);
        }
        return rows;
    };
}

// A log written by hand, scored by the contest's published rules.
inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own,
                                const char* infoField, std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer)
{
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt,
            rowsOf(infoField, std::move(log))};
}

constexpr Mode CW = Mode::Cw;
constexpr Mode PH = Mode::Phone;
constexpr Mode RY = Mode::Rtty;

inline const std::vector<GeneratedLog> kLogs = {
    // UBA Spring: an ON station sends its serial and section, the others a
    // serial. "Recalculate all Points" lists a record whose section box is
    // empty, so the foreign stations' box holds "DX", no section.
    handWritten("UBA Spring from Germany", "UBA Spring Contest", [] { return eu3published::ownAt("DL1QAA", "DL"); },
                "Info1",
                {
                    {"ON4XQA", "ON", "80", CW, "DST", "12"},   // 3 points, a section
                    {"OT4XQB", "OT", "80", CW, "DST", "7"},    // the same section
                    {"ON5XQC", "ON", "80", CW, "XXX", "30"},   // no UBA member: the group XXX
                    {"ON4XQA", "ON", "80", CW, "DST", "12"},   // a dupe
                    {"ON4XQA", "ON", "80", PH, "DST", "40"},   // the phone part: points, no new section
                    {"ON4UB", "ON", "80", PH, "UBA", "55"},    // the national station's group UBA
                    {"F5XQD", "F", "80", CW, "DX", "33"},      // not Belgian: nothing
                    {"DL2XQE", "DL", "80", CW, "DX", "4"},     // the own country: nothing
                    {"ON6XQF", "ON", "2", PH, "DST", "9"},     // 2 m: the section again in that part
                    {"ON7XQG", "ON", "6", CW, "mcl", "3"},     // 6 m, written small
                    {"ON4XQH", "ON", "40", CW, "LGE", "17"},   // no 40 m
                    {"OT5XQJ", "OT", "80", RY, "OSB", "8"},    // no RTTY
                    {"ON8XQK", "ON", "80", CW, "123", "123"},  // a number is no section
                    {"ON9XQL", "ON", "80", CW, "OSB", "21"},   // another section
                },
                contests13bscorers::ubaSpring),
    handWritten("UBA Spring from Belgium", "UBA Spring Contest", [] { return eu3published::ownAt("ON4QAA", "ON"); },
                "Info1",
                {
                    {"ON4XQA", "ON", "80", CW, "DST", "12"},   // 3 points, a section
                    {"OT4XQB", "OT", "80", CW, "OSB", "7"},    // another section
                    {"DL2XQE", "DL", "80", CW, "DX", "4"},     // 3 points, Germany
                    {"DK3XQM", "DL", "80", CW, "DX", "9"},     // Germany again
                    {"DL2XQE", "DL", "80", CW, "DX", "4"},     // a dupe
                    {"F5XQD", "F", "80", PH, "DX", "33"},      // France in the phone part
                    {"G4XQN/MM", "G", "80", CW, "DX", "5"},    // maritime mobile: points, no country
                    {"ON5XQC", "ON", "80", PH, "XXX", "30"},   // no UBA member: the group XXX
                    {"W1XQP", "W1", "80", CW, "DX", "2"},      // another continent, the same 3 points
                    {"DL2XQE", "DL", "2", PH, "DX", "8"},      // 2 m: Germany again in that part
                    {"ON4XQA", "ON", "6", CW, "DST", "3"},     // 6 m: the section again in that part
                    {"PA3XQR", "PA", "20", CW, "DX", "6"},     // no 20 m
                    {"ON9XQL", "ON", "80", RY, "OSB", "21"},   // no RTTY
                },
                contests13bscorers::ubaSpring),
    // ON Contest: as the Spring Contest, the section in the Info box.
    handWritten("ON Contest from the Netherlands", "ON Contest", [] { return eu3published::ownAt("PA3QAA", "PA"); },
                "Info",
                {
                    {"ON4XQA", "ON", "80", PH, "MCL", "12"},   // 3 points, a section
                    {"OT4XQB", "OT", "80", PH, "MCL", "7"},    // the same section
                    {"ON5XQC", "ON", "80", PH, "XXX", "30"},   // no UBA member: the group XXX
                    {"ON4XQA", "ON", "80", PH, "MCL", "12"},   // a dupe
                    {"ON4XQA", "ON", "80", CW, "MCL", "41"},   // the CW part: points, no new section
                    {"PA2XQS", "PA", "80", PH, "DX", "4"},     // not Belgian: nothing
                    {"ON6XQF", "ON", "6", PH, "DST", "9"},     // 6 m
                    {"ON7XQG", "ON", "2", CW, "mcl", "3"},     // 2 m, written small
                    {"ON4XQH", "ON", "20", CW, "LGE", "17"},   // no 20 m
                    {"OT5XQJ", "OT", "80", RY, "OSB", "8"},    // no RTTY
                    {"ON8XQK", "ON", "80", PH, "5", "5"},      // a number is no section
                },
                contests13bscorers::onContest),
    handWritten("ON Contest from Belgium", "ON Contest", [] { return eu3published::ownAt("ON4QAA", "ON"); },
                "Info",
                {
                    {"ON4XQA", "ON", "80", CW, "MCL", "12"},   // 3 points, a section
                    {"OT4XQB", "OT", "80", CW, "DST", "7"},    // another section
                    {"DL2XQE", "DL", "80", CW, "DX", "4"},     // abroad: 3 points, no multiplier
                    {"F5XQD", "F", "80", CW, "DX", "33"},      // abroad again
                    {"DL2XQE", "DL", "80", CW, "DX", "4"},     // a dupe
                    {"ON5XQC", "ON", "80", CW, "XXX", "30"},   // the group XXX
                    {"ON4XQA", "ON", "2", PH, "MCL", "3"},     // 2 m: the section again in that part
                    {"PA3XQR", "PA", "40", CW, "DX", "6"},     // no 40 m
                    {"ON9XQL", "ON", "80", RY, "OSB", "21"},   // no RTTY
                },
                contests13bscorers::onContest),
    // RSGB Low Power: every station sends its serial and its output power
    // ("5W", "1W5", "QRO" above 10 W) into the Power box.
    handWritten("RSGB Low Power from England", "RSGB Low Power Contest", [] { return eu3published::ownAt("G4QAA", "G"); },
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
                contests13bscorers::rsgbLowPower),
    // RSGB 21/28 MHz: a UK station sends its serial and its district, an
    // overseas station its serial alone.
    handWritten("RSGB 21/28 MHz from Germany", "RSGB 21/28 MHz Contest", [] { return eu3published::ownAt("DL1QAA", "DL"); },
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
                contests13bscorers::rsgb2128),
    handWritten("RSGB 21/28 MHz from England", "RSGB 21/28 MHz Contest", [] { return eu3published::ownAt("G4QAA", "G"); },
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
                contests13bscorers::rsgb2128),
    // RSGB 1.8 MHz: the same exchange, on 160 m in CW.
    handWritten("RSGB 1.8 MHz from Germany", "RSGB 1.8 MHz Contest", [] { return eu3published::ownAt("DL1QAA", "DL"); },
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
                contests13bscorers::rsgb160),
    handWritten("RSGB 1.8 MHz from England", "RSGB 1.8 MHz Contest", [] { return eu3published::ownAt("G4QAA", "G"); },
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
                contests13bscorers::rsgb160),
};

} // namespace contests13bpublished
