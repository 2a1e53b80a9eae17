#pragma once
// The logs of the published-rules checks of the contests of North America
// (NorthAmericaScorers.h): small logs written by hand, one from each side
// of each contest that has two, in the form of DxPublishedLogs.h. Each
// contact is there for a rule: a multiplier, the same one again on another
// band or mode, a dupe, a station the rules give nothing for, a band or a
// mode the contest lacks, an exchange the rules refuse.
#include "DxPublishedLogs.h"
#include "NorthAmericaScorers.h"

namespace northamericapublished {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

constexpr Mode CW = Mode::Cw;
constexpr Mode PH = Mode::Phone;
constexpr Mode RY = Mode::Rtty;
constexpr Mode PSK = Mode::Psk;

// What a station sent, by the LOG field its column keeps it in.
struct Sent
{
    const char* field;
    const char* text;
};

// One contact: the call and where its prefix places it, the band, the
// mode, what the station sent.
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    std::vector<Sent> sent;
};

// The rows of a log: the place the rules read in Qso::qth (the Prefix
// field), the serial in Qso::serial (Count), any other part in Qso::info.
inline std::function<std::vector<Row>()> rowsOf(std::vector<Worked> log)
{
    return [log] {
        std::vector<Row> rows;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(dxpublished::placeOf(w.place));
            for (const Sent& s : w.sent) {
                const QString text = QLatin1String(s.text);
                const QString field = QLatin1String(s.field);
                if (field == QLatin1String("Prefix"))
                    r.qso.qth = text;
                else if (field == QLatin1String("Count"))
                    r.qso.serial = text;
                else
                    r.qso.info = text;
                r.fields[s.field] = text;
            }
            rows.push_back(r);
        }
        return rows;
    };
}

inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own,
                                std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer)
{
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt,
            rowsOf(std::move(log))};
}

// The own station: its call, where its prefix places it, its state, and
// what the field days ask of the entry (its power, class and power source).
inline Own ownAt(const char* call, const char* prefix, const char* state, const char* power = "",
                 const char* sentClass = "", const char* powerSource = "")
{
    Own own = dxpublished::ownAt(call, prefix, state);
    own.power = QLatin1String(power);
    own.sent7 = QLatin1String(sentClass);
    own.powerSource = QLatin1String(powerSource);
    return own;
}

// The class and section a field day station sends.
inline std::vector<Sent> fd(const char* sentClass, const char* section) { return {{"Info", sentClass}, {"Prefix", section}}; }
// The name and place an NAQP station sends (a station outside North
// America its name alone).
inline std::vector<Sent> np(const char* name, const char* place = "")
{
    if (!*place)
        return {{"Name", name}};
    return {{"Name", name}, {"Prefix", place}};
}
// The serial, name and place a Sprint station sends.
inline std::vector<Sent> sp(const char* serial, const char* name, const char* place)
{
    return {{"Count", serial}, {"Name", name}, {"Prefix", place}};
}
// The county or place a QSO party station sends.
inline std::vector<Sent> at(const char* place) { return {{"Prefix", place}}; }
// The state and county a county hunter sends (a station outside the USA
// "DX" alone).
inline std::vector<Sent> sc(const char* state, const char* county = "")
{
    if (!*county)
        return {{"Prefix", state}};
    return {{"Prefix", state}, {"County", county}};
}

// ---- RAC Canada Day and Canada Winter ---------------------------------------------------

// The Canadian call areas, with the provinces and territories their
// stations send, and VE0, a Canadian station at sea, which sends a serial.
inline const std::vector<Place>& canadianPlaces()
{
    static const std::vector<Place> kPlaces = {
        {"VE1", "Canada", "Canada", "NA", 5, {"NS"}, "FN84"}, {"VE2", "Canada", "Canada", "NA", 2, {"QC"}, "FN35"},
        {"VE3", "Canada", "Canada", "NA", 4, {"ON"}, "FN03"}, {"VE4", "Canada", "Canada", "NA", 4, {"MB"}, "EN19"},
        {"VE5", "Canada", "Canada", "NA", 4, {"SK"}, "DO51"}, {"VE6", "Canada", "Canada", "NA", 4, {"AB"}, "DO21"},
        {"VE7", "Canada", "Canada", "NA", 3, {"BC"}, "CN89"}, {"VE8", "Canada", "Canada", "NA", 1, {"NT"}, "DP22"},
        {"VE9", "Canada", "Canada", "NA", 5, {"NB"}, "FN65"}, {"VO1", "Canada", "Canada", "NA", 5, {"NL"}, "GN37"},
        {"VO2", "Canada", "Canada", "NA", 2, {"NL"}, "FO93"}, {"VY0", "Canada", "Canada", "NA", 2, {"NU"}, "EQ79"},
        {"VY1", "Canada", "Canada", "NA", 1, {"YT"}, "CP20"}, {"VY2", "Canada", "Canada", "NA", 5, {"PE"}, "FN86"},
        {"VE0", "Canada", "Canada", "NA", 5, {}, "FN84"},
    };
    return kPlaces;
}

// A Canadian station most of the time, else any.
inline const Place& racPlace(Draws& d)
{
    if (d.chance(70))
        return d.pick(canadianPlaces());
    return dxpublished::anyPlace(d);
}

// A Canadian station sends its province or territory (now and then an
// abbreviation the rules no longer list, or none), now and then as a RAC
// official station of its area; VE0 and the stations outside Canada send a
// serial.
inline void racExchange(Row& r, const Place& p, Draws& d)
{
    const bool canadian = r.qso.where.dxcc == QLatin1String("Canada");
    if (canadian && !p.qths.empty()) {
        r.qso.qth = d.chance(6) ? QStringLiteral("PQ") : d.chance(3) ? QStringLiteral("XX") : QLatin1String(p.qths.front());
        if (d.chance(8))
            r.qso.call = QLatin1String(p.prefix) + QStringLiteral("RAC");
    } else {
        r.qso.qth = QString::number(1 + d.below(900));
    }
    r.fields["Prefix"] = r.qso.qth;
}

inline const std::vector<GeneratedLog> kLogs = {
    // ---- ARRL Field Day ----
    handWritten("ARRL Field Day at low power", "ARRL Field Day", [] { return ownAt("W1QAA", "W1", "CT", "LOW", "2A"); },
                {
                    {"K2XQA", "K2", "20", CW, fd("1D", "ENY")},    // CW 2 points
                    {"W3XQB", "W3", "20", PH, fd("3A", "EPA")},    // phone 1
                    {"K2XQA", "K2", "20", PH, fd("1D", "ENY")},    // again on phone
                    {"K2XQA", "K2", "20", CW, fd("1D", "ENY")},    // a dupe
                    {"N4XQC", "N4", "20", RY, fd("2F", "NFL")},    // digital 2
                    {"N4XQC", "N4", "20", PSK, fd("2F", "NFL")},   // another digital mode: a dupe
                    {"VE3XQD", "VE3", "40", CW, fd("1B", "ONS")},  // a RAC section
                    {"DL1XQE", "DL", "40", CW, fd("1A", "DX")},    // a DX station
                    {"K5XQF", "K5", "40", CW, fd("1E", "NTX")},    // class E
                    {"W6XQG", "W6", "6", PH, fd("4A", "SCV")},     // 6 m
                    {"W7XQH", "W7", "30", CW, fd("1A", "OR")},     // no 30 m
                    {"K8XQJ", "K8", "40", PH, fd("2A", "OHIO")},   // no section
                    {"W9XQK", "W9", "40", PH, fd("A", "IL")},      // no class without transmitters
                    {"K0XQL", "K0", "2", CW, fd("1C", "MN")},      // 2 m
                    {"KL7XQM", "KL7", "80", PH, fd("1D", "AK")},   // Alaska
                    {"W1XQN", "W1", "80", CW, fd("12A", "CT")},    // twelve transmitters
                },
                northamericascorers::arrlFieldDay),
    handWritten("ARRL Field Day at QRP on batteries", "ARRL Field Day",
                [] { return ownAt("W1QAB", "W1", "CT", "QRP", "1B", "BATTERY"); },
                {
                    {"K2XQA", "K2", "20", CW, fd("1D", "ENY")},
                    {"W3XQB", "W3", "40", PH, fd("3A", "EPA")},
                    {"VE3XQD", "VE3", "40", CW, fd("1B", "ONS")},
                    {"N4XQC", "N4", "80", RY, fd("2F", "NFL")},
                },
                northamericascorers::arrlFieldDay),
    handWritten("ARRL Field Day at QRP at home", "ARRL Field Day",
                [] { return ownAt("W1QAC", "W1", "CT", "QRP", "1D", "BATTERY"); },
                {
                    {"K2XQA", "K2", "20", CW, fd("1D", "ENY")},
                    {"W3XQB", "W3", "40", PH, fd("3A", "EPA")},
                    {"N4XQC", "N4", "80", CW, fd("2F", "NFL")},
                },
                northamericascorers::arrlFieldDay),
    // ---- Winter Field Day: three contacts on each of six bands and three
    // modes meet two of its objectives ----
    handWritten("Winter Field Day", "Winter Field Day", [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"K2XQA", "K2", "80", CW, fd("1H", "ENY")},   // CW 2 points
                    {"W3XQB", "W3", "80", CW, fd("2O", "EPA")},
                    {"N4XQC", "N4", "80", CW, fd("1I", "NFL")},   // three on 80 m
                    {"K2XQA", "K2", "80", CW, fd("1H", "ENY")},   // a dupe
                    {"K2XQA", "K2", "40", PH, fd("1H", "ENY")},   // phone 1: a second mode
                    {"W3XQB", "W3", "40", PH, fd("2O", "EPA")},
                    {"VE3XQD", "VE3", "40", PH, fd("1M", "ONE")}, // three on 40 m
                    {"XE1XQE", "XE1", "20", RY, fd("1O", "MX")},  // Mexico sends MX; digital 2
                    {"DL1XQF", "DL", "20", CW, fd("1H", "DX")},   // a DX station
                    {"K5XQG", "K5", "20", CW, fd("3O", "STX")},   // three on 20 m
                    {"W6XQH", "W6", "15", CW, fd("1O", "LAX")},
                    {"W7XQJ", "W7", "15", CW, fd("1H", "OR")},
                    {"K8XQK", "K8", "15", CW, fd("1A", "OH")},    // no class A: nothing
                    {"K8XQL", "K8", "15", CW, fd("1I", "MI")},    // three on 15 m
                    {"W9XQM", "W9", "10", PH, fd("2H", "IL")},
                    {"K0XQN", "K0", "10", PH, fd("1H", "MN")},
                    {"KL7XQP", "KL7", "10", PH, fd("1O", "AK")},  // three on 10 m
                    {"W1XQR", "W1", "6", CW, fd("1M", "CT")},
                    {"W1XQS", "W1", "6", CW, fd("1M", "XX")},     // no section: nothing
                    {"W1XQT", "W1", "6", CW, fd("1O", "RI")},
                    {"W1XQU", "W1", "30", CW, fd("1O", "VT")},    // no 30 m
                    {"W1XQV", "W1", "6", PH, fd("1O", "NH")},     // three on 6 m: six bands
                    {"W1XQW", "W1", "2", PH, fd("1O", "ME")},     // 2 m
                },
                northamericascorers::winterFieldDay),
    // ---- North American QSO Party ----
    handWritten("NAQP CW from North America", "North American QSO Party CW",
                [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"K2XQA", "K2", "20", CW, np("BOB", "NY")},     // a state
                    {"W6XQB", "W6", "20", CW, np("AL", "CA")},
                    {"K2XQA", "K2", "20", CW, np("BOB", "NY")},     // a dupe
                    {"K2XQA", "K2", "40", CW, np("BOB", "NY")},     // the state again on 40 m
                    {"VE3XQC", "VE3", "20", CW, np("PAT", "ON")},   // a province
                    {"XE1XQD", "XE1", "20", CW, np("JUAN", "XE")},  // a North American country
                    {"KP4XQE", "KP4", "20", CW, np("LUIS", "KP4")}, // Puerto Rico, another
                    {"KH6XQF", "KH6", "20", CW, np("KAI", "HI")},   // Hawaii as a state
                    {"KL7XQG", "KL7", "20", CW, np("SAM", "AK")},   // Alaska as a state
                    {"DL1XQH", "DL", "20", CW, np("HANS")},         // outside North America: a point
                    {"W3XQJ", "W3", "20", CW, np("JIM", "DC")},     // the District of Columbia
                    {"W9XQK", "W9", "20", PH, np("ED", "IL")},      // phone in the CW party
                    {"K8XQM", "K8", "15", CW, np("MIKE", "OHIO")},  // no state: a point
                    {"VE7XQN", "VE7", "160", CW, np("RON", "BC")},  // 160 m
                    {"W6XQP/MM", "W6", "40", CW, np("ED", "CA")},   // maritime mobile: a point alone
                },
                northamericascorers::naqpCw),
    handWritten("NAQP CW from Germany", "North American QSO Party CW", [] { return ownAt("DL1QAA", "DL", ""); },
                {
                    {"W1XQA", "W1", "20", CW, np("BOB", "CT")},     // a state
                    {"DK2XQB", "DK", "20", CW, np("UWE")},          // two outside North America: nothing
                    {"VE3XQC", "VE3", "20", CW, np("PAT", "ON")},   // a province
                    {"KH6XQD", "KH6", "40", CW, np("KAI", "HI")},   // Hawaii is North America
                    {"XE1XQE", "XE1", "40", CW, np("JUAN", "XE")},  // a country
                    {"W1XQA", "W1", "20", CW, np("BOB", "CT")},     // a dupe
                    {"W1XQA", "W1", "40", CW, np("BOB", "CT")},     // the state again on 40 m
                    {"JA1XQF", "JA", "20", CW, np("TARO")},         // Asia: nothing
                },
                northamericascorers::naqpCw),
    handWritten("NAQP SSB from North America", "North American QSO Party SSB",
                [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"K2XQA", "K2", "20", PH, np("BOB", "NY")},
                    {"VE3XQC", "VE3", "40", PH, np("PAT", "ON")},
                    {"K2XQA", "K2", "40", PH, np("BOB", "NY")},
                    {"W6XQB", "W6", "20", CW, np("AL", "CA")},      // CW in the phone party
                    {"XE1XQD", "XE1", "10", PH, np("JUAN", "XE")},
                    {"G4XQE", "G", "10", PH, np("JOHN")},
                },
                northamericascorers::naqpSsb),
    handWritten("NAQP RTTY from North America", "North American QSO Party RTTY",
                [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"K2XQA", "K2", "20", RY, np("BOB", "NY")},
                    {"VE3XQC", "VE3", "40", RY, np("PAT", "ON")},
                    {"K2XQA", "K2", "160", RY, np("BOB", "NY")},    // no 160 m in the RTTY party
                    {"W6XQB", "W6", "20", CW, np("AL", "CA")},      // CW in the RTTY party
                    {"K2XQA", "K2", "40", RY, np("BOB", "NY")},
                },
                northamericascorers::naqpRtty),
    // ---- North American Sprint ----
    handWritten("Sprint CW from North America", "North American Sprint CW",
                [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"K2XQA", "K2", "20", CW, sp("12", "BOB", "NY")},   // a state
                    {"W6XQB", "W6", "20", CW, sp("7", "AL", "CA")},
                    {"K2XQA", "K2", "40", CW, sp("30", "BOB", "NY")},   // once, whatever the band
                    {"K2XQA", "K2", "40", CW, sp("31", "BOB", "NY")},   // a dupe
                    {"VE3XQC", "VE3", "40", CW, sp("15", "PAT", "ON")}, // a province
                    {"XE1XQD", "XE1", "80", CW, sp("3", "JUAN", "XE")}, // a country
                    {"DL1XQE", "DL", "80", CW, sp("9", "HANS", "DX")},  // outside North America: a point
                    {"KH6XQF", "KH6", "20", CW, sp("44", "KAI", "HI")}, // Hawaii
                    {"W9XQG", "W9", "15", CW, sp("5", "ED", "IL")},     // no 15 m
                    {"W7XQH", "W7", "20", PH, sp("5", "ED", "WA")},     // no phone
                },
                northamericascorers::naSprintCw),
    handWritten("Sprint CW from Germany", "North American Sprint CW", [] { return ownAt("DL1QAA", "DL", ""); },
                {
                    {"W1XQA", "W1", "20", CW, sp("1", "BOB", "CT")},
                    {"DK2XQB", "DK", "20", CW, sp("2", "UWE", "DX")},   // two outside North America
                    {"VE7XQC", "VE7", "40", CW, sp("3", "RON", "BC")},
                    {"W1XQA", "W1", "40", CW, sp("4", "BOB", "CT")},    // once, whatever the band
                },
                northamericascorers::naSprintCw),
    handWritten("Sprint SSB from North America", "North American Sprint SSB",
                [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"K2XQA", "K2", "20", PH, sp("1", "BOB", "NY")},
                    {"VE3XQC", "VE3", "40", PH, sp("2", "PAT", "ON")},
                    {"K2XQA", "K2", "80", PH, sp("3", "BOB", "NY")},
                    {"W6XQB", "W6", "20", CW, sp("4", "AL", "CA")},     // CW in the phone Sprint
                },
                northamericascorers::naSprintSsb),
    // ---- New England QSO Party ----
    handWritten("NEQP from New England", "New England QSO Party", [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"K2XQA", "K2", "20", CW, at("NY")},      // CW 2, a state
                    {"W1XQB", "W1", "20", CW, at("HARCT")},   // a county counts as its state
                    {"W1XQC", "W1", "20", PH, at("WORMA")},   // phone 1
                    {"W1XQC", "W1", "20", PH, at("WORMA")},   // a dupe
                    {"W1XQC", "W1", "20", PH, at("MIDMA")},   // the mobile in its next county
                    {"VE3XQD", "VE3", "40", CW, at("ON")},    // a province
                    {"VO2XQE", "VO2", "40", CW, at("LB")},    // Labrador apart
                    {"DL1XQF", "DL", "40", CW, at("DX")},     // a DXCC country
                    {"KH6XQG", "KH6", "40", PH, at("HI")},    // Hawaii as a state
                    {"W3XQH", "W3", "40", RY, at("DC")},      // digital 2, DC no state
                    {"W3XQH", "W3", "40", CW, at("DC")},      // CW after digital: a dupe
                    {"W9XQJ", "W9", "160", CW, at("IL")},     // no 160 m
                    {"K8XQK", "K8", "15", CW, at("OH")},
                },
                northamericascorers::neqp),
    handWritten("NEQP from Illinois", "New England QSO Party", [] { return ownAt("W9QAA", "W9", "IL"); },
                {
                    {"W1XQA", "W1", "20", CW, at("HARCT")},   // a county
                    {"W1XQB", "W1", "20", CW, at("HAR CT")},  // the same, with a blank
                    {"K2XQC", "K2", "20", CW, at("NY")},      // not New England: nothing
                    {"W1XQD", "W1", "40", PH, at("WNHVT")},   // Windham, Vermont
                    {"W1XQD", "W1", "40", PH, at("WNHVT")},   // a dupe
                    {"W1XQE", "W1", "40", CW, at("FRAME")},   // Franklin, Maine
                    {"W1XQF", "W1", "40", CW, at("FRAMA")},   // Franklin, Massachusetts
                    {"W1XQG", "W1", "40", CW, at("XYZCT")},   // no county
                    {"W1XQH", "W1", "80", RY, at("NHVCT")},   // digital 2
                },
                northamericascorers::neqp),
    // ---- Ohio QSO Party ----
    handWritten("Ohio QSO Party from Ohio", "Ohio QSO Party", [] { return ownAt("K8QAA", "K8", "OH"); },
                {
                    {"W1XQA", "W1", "20", CW, at("CT")},      // CW 2, a state
                    {"W1XQA", "W1", "20", PH, at("CT")},      // phone 1: the state again on phone
                    {"K8XQB", "K8", "20", CW, at("FRAN")},    // a county
                    {"K8XQB", "K8", "20", CW, at("FRAN")},    // a dupe
                    {"K8XQB", "K8", "20", CW, at("DELA")},    // the mobile in its next county
                    {"VE3XQC", "VE3", "40", CW, at("ON")},    // a province
                    {"DL1XQE", "DL", "40", CW, at("DX")},     // DX
                    {"JA1XQF", "JA", "40", CW, at("DX")},     // DX once
                    {"K8XQG", "K8", "40", CW, at("OH")},      // no county
                    {"W3XQH", "W3", "40", PH, at("DC")},      // DC
                    {"W3XQJ", "W3", "40", PH, at("MD")},      // Maryland apart
                    {"W1XQK", "W1", "40", RY, at("CT")},      // no RTTY
                    {"KL7XQL", "KL7", "160", CW, at("AK")},   // 160 m
                    {"N4XQM", "N4", "30", CW, at("FL")},      // no 30 m
                },
                northamericascorers::ohqp),
    handWritten("Ohio QSO Party from Connecticut", "Ohio QSO Party", [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"K8XQA", "K8", "20", CW, at("FRAN")},    // a county
                    {"K8XQA", "K8", "20", PH, at("FRAN")},    // again on phone
                    {"K8XQB", "K8", "20", CW, at("VANW")},    // Van Wert
                    {"W1XQC", "W1", "20", CW, at("CT")},      // not Ohio: nothing
                    {"K8XQD", "K8", "40", CW, at("ADAM")},
                    {"K8XQD", "K8", "40", CW, at("ADAM")},    // a dupe
                    {"K8XQE", "K8", "160", CW, at("CUYA")},   // 160 m
                    {"K8XQF", "K8", "40", CW, at("OH")},      // no county
                    {"K8XQG", "K8", "40", RY, at("LAKE")},    // no RTTY
                },
                northamericascorers::ohqp),
    // ---- U.S. Counties QSO Party ----
    handWritten("U.S. Counties QSO Party from Connecticut", "U.S. Counties QSO Party",
                [] { return ownAt("W1QAA", "W1", "CT"); },
                {
                    {"W1XQA", "W1", "20", PH, sc("CT", "Hartford")},          // a fixed station 1
                    {"W3XQB", "W3", "20", PH, sc("MD", "St. Mary's")},        // the county's name as spelt
                    {"W3XQC/M", "W3", "20", PH, sc("MD", "Prince Georges")},  // a mobile 15
                    {"W3XQC/M", "W3", "20", PH, sc("MD", "Prince Georges")},  // a dupe
                    {"W3XQC/M", "W3", "20", PH, sc("MD", "St Marys")},        // the mobile in its next county
                    {"K8XQD/M", "K8", "40", PH, sc("MI", "Jackson/Calhoun")}, // a county line: two counties
                    {"DL1XQE", "DL", "40", PH, sc("DX")},                      // DX 5
                    {"KP4XQF", "KP4", "40", PH, sc("DX")},                     // a possession 5
                    {"KL7XQG", "KL7", "40", PH, sc("AK", "Anchorage Municipality")},
                    {"KH6XQH", "KH6", "40", PH, sc("HI", "Honolulu")},
                    {"K2XQJ", "K2", "40", CW, sc("NY", "St. Lawrence")},      // no CW
                    {"K5XQK", "K5", "40", PH, sc("TX", "Harris")},
                    {"K5XQL", "K5", "40", PH, sc("TX", "Nowhere")},           // no county
                    {"W1XQA", "W1", "160", PH, sc("CT", "Hartford")},         // no 160 m
                    {"W1XQA", "W1", "40", PH, sc("CT", "Hartford")},          // another band
                },
                northamericascorers::usCounties),
    handWritten("U.S. Counties QSO Party from Germany", "U.S. Counties QSO Party",
                [] { return ownAt("DL1QAA", "DL", ""); },
                {
                    {"W1XQA", "W1", "20", PH, sc("CT", "Hartford")},
                    {"DK2XQB", "DK", "20", PH, sc("DX")},                      // neither in a county
                    {"K8XQC/M", "K8", "20", PH, sc("MI", "Jackson")},         // a mobile 15
                    {"W3XQD", "W3", "40", PH, sc("MD", "St. Mary's")},
                    {"KP4XQE", "KP4", "40", PH, sc("DX")},                     // a possession: nothing
                },
                northamericascorers::usCounties),
    {"RAC Canada Day from Canada", "RAC Canada Day Contest", [] { return dxpublished::ownAt("VE3QAA", "VE3", "ON"); },
     306,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Phone, Mode::Rtty}), racPlace,
     racExchange, northamericascorers::rac},
    {"RAC Canada Winter from the USA", "RAC Canada Winter Contest",
     [] { return dxpublished::ownAt("W1QAA", "W1", "CT"); }, 307,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone}), racPlace, racExchange,
     northamericascorers::rac},
};

} // namespace northamericapublished
