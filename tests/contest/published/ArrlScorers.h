#pragma once
// Scorers of five contests written from their sponsors' published rules
// alone, to check the program against: the IARU HF World Championship (the
// rules of 2025 as the ARRL publishes them), the ARRL November Sweepstakes
// (2024, with the ARRL/RAC section list of January 2023), the ARRL 10-Meter
// Contest (the rules as published since 2016, Mexico City CMX), the ARRL
// 160-Meter Contest (2024) and the ARRL RTTY Roundup (2025, RTTY only).
// A log is given as the operator's paper log would be: the own station and,
// per contact, the call, band, mode, what was received, and where the worked
// station is (written down by hand by the test, never looked up in the
// program's tables). Each scorer gives per contact the points, the number of
// new multipliers and whether it is a dupe, and the claimed score.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace published {

// Where a station is, as the ARRL's contests tell places apart.
enum class Area {
    Lower48,     // the 48 contiguous states and DC
    Alaska,      // KL7
    Hawaii,      // KH6
    UsPossession, // Puerto Rico, US Virgin Islands, Guam and the other US islands of the ARRL's sections
    Canada,
    Mexico,
    Dx,          // any other DXCC entity
};

struct Place
{
    Area area;
    std::string dxcc;      // the DXCC entity number
    std::string continent; // "NA", "SA", "EU", "AF", "AS", "OC"
};

struct OwnStation
{
    Place place;
    std::string ituZone; // IARU HF
};

// One line of the paper log.
struct Logged
{
    std::string call;
    std::string band; // "160" ... "10"
    std::string mode; // "CW", "PH", "RY"
    // What was received in the exchange beyond the report: the zone or
    // society (IARU), the section (Sweepstakes, 160 m), the state, province,
    // region or serial (10 m, RTTY Roundup).
    std::string received;
    Place place;
};

struct Scored
{
    double points = 0;
    int newMultipliers = 0;
    bool dupe = false;
};

struct Score
{
    std::vector<Scored> contacts;
    double points = 0;
    int multipliers = 0;
    double claimed = 0;
};

namespace detail {

inline std::string upper(std::string s)
{
    std::string out;
    for (char c : s)
        if (c != ' ')
            out += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    return out;
}

inline bool isCw(const std::string& mode) { return mode == "CW"; }
inline bool isPhone(const std::string& mode)
{
    return mode == "PH" || mode == "SSB" || mode == "USB" || mode == "LSB" || mode == "AM" || mode == "FM";
}
inline bool isRtty(const std::string& mode) { return mode == "RY" || mode == "RTTY"; }

inline bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
inline bool maritime(const std::string& call) { return call.find("/MM") != std::string::npos; }

// The ARRL and RAC sections, as the ARRL's section list gives them.
inline const std::set<std::string>& sections()
{
    static const std::set<std::string> s{
        "CT",  "EMA", "ME",  "NH",  "RI",  "VT",  "WMA", "ENY", "NLI", "NNJ", "NNY", "SNJ", "WNY", "DE",  "EPA",
        "MDC", "WPA", "AL",  "GA",  "KY",  "NC",  "NFL", "SC",  "SFL", "WCF", "TN",  "VA",  "PR",  "VI",  "AR",
        "LA",  "MS",  "NM",  "NTX", "OK",  "STX", "WTX", "EB",  "LAX", "ORG", "SB",  "SCV", "SDG", "SF",  "SJV",
        "SV",  "PAC", "AZ",  "EWA", "ID",  "MT",  "NV",  "OR",  "UT",  "WWA", "WY",  "AK",  "MI",  "OH",  "WV",
        "IL",  "IN",  "WI",  "CO",  "IA",  "KS",  "MN",  "MO",  "NE",  "ND",  "SD",  "AB",  "BC",  "GH",  "MB",
        "NB",  "NL",  "NS",  "ONE", "ONN", "ONS", "PE",  "QC",  "SK",  "TER"};
    return s;
}

inline const std::set<std::string>& fiftyStatesAndDc()
{
    static const std::set<std::string> s{
        "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY",
        "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH",
        "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
    return s;
}

inline const std::set<std::string>& provincesAndTerritories()
{
    static const std::set<std::string> s{"NB", "NS", "QC", "ON", "MB", "SK", "AB",
                                         "BC", "NT", "NL", "NU", "YT", "PE"};
    return s;
}

inline const std::set<std::string>& mexicanStates()
{
    static const std::set<std::string> s{"AGS", "BAC", "BCS", "CAM", "CHI", "CHH", "CMX", "COA", "COL", "DGO", "EMX",
                                         "GTO", "GRO", "HGO", "JAL", "MIC", "MOR", "NAY", "NLE", "OAX", "PUE", "QRO",
                                         "QUI", "SIN", "SLP", "SON", "TAB", "TAM", "TLX", "VER", "YUC", "ZAC"};
    return s;
}

inline bool inSections(const Place& p)
{
    return p.area == Area::Lower48 || p.area == Area::Alaska || p.area == Area::Hawaii ||
           p.area == Area::UsPossession || p.area == Area::Canada;
}

// The running sums of a scorer: what one more contact adds.
struct Sheet
{
    std::set<std::string> worked, multipliers;
    Score score;
    // A contact worth the points and offering the multipliers; nothing
    // for a station worked before by the contest's rule (its key).
    void add(const std::string& workedKey, double points, const std::vector<std::string>& offered)
    {
        Scored s;
        if (!worked.insert(workedKey).second) {
            s.dupe = true;
        } else {
            s.points = points;
            for (const std::string& m : offered)
                if (multipliers.insert(m).second)
                    ++s.newMultipliers;
        }
        score.contacts.push_back(s);
        score.points += s.points;
        score.multipliers += s.newMultipliers;
    }
    Score done()
    {
        score.claimed = score.points * score.multipliers;
        return score;
    }
};

} // namespace detail

// IARU HF World Championship. 5.1: HQ stations send their society's
// abbreviation, IARU officials AC, R1, R2 or R3, everyone else the ITU
// zone. 6: each station once per band and mode. 7.1: 1 point for a contact
// within the own ITU zone and for any contact with an HQ station or an IARU
// official; 3 with another zone on the own continent; 5 with another zone
// on another continent. 8: each ITU zone once per band, each HQ society and
// each official once per band; HQ stations count no zone. A contact
// without a complete exchange counts nothing.
inline Score scoreIaru(const OwnStation& own, const std::vector<Logged>& log)
{
    detail::Sheet sheet;
    for (const Logged& c : log) {
        const std::string mode = detail::isCw(c.mode) ? "CW" : detail::isPhone(c.mode) ? "PH" : "";
        const std::string key = detail::upper(c.call) + "/" + c.band + "/" + mode;
        const std::string got = detail::upper(c.received);
        bool number = !got.empty(), letters = false;
        for (char ch : got) {
            number = number && ch >= '0' && ch <= '9';
            letters = letters || (ch >= 'A' && ch <= 'Z');
        }
        const int zone = number ? std::stoi(got) : 0;
        if (mode.empty() || (number && (zone < 1 || zone > 90)) || (!number && !letters)) {
            sheet.add(key, 0, {});
            continue;
        }
        if (letters) {
            sheet.add(key, 1, {c.band + " society " + got});
            continue;
        }
        double points = 5;
        if (zone == std::stoi(own.ituZone))
            points = 1;
        else if (c.place.continent == own.place.continent)
            points = 3;
        sheet.add(key, points, {c.band + " zone " + std::to_string(zone)});
    }
    return sheet.done();
}

// ARRL November Sweepstakes. 1: stations of the USA and Canada (with their
// territories and possessions) work each other. 4: serial, precedence,
// call, check and ARRL/RAC section. 5: each station once, regardless of
// band. 6: 2 points a contact; each ARRL/RAC section once. A section not on
// the list is no multiplier.
inline Score scoreSweepstakes(const std::vector<Logged>& log)
{
    detail::Sheet sheet;
    for (const Logged& c : log) {
        const bool ok = detail::inSections(c.place) && (detail::isCw(c.mode) || detail::isPhone(c.mode));
        const std::string section = detail::upper(c.received);
        std::vector<std::string> offered;
        if (ok && detail::sections().count(section))
            offered.push_back(section);
        sheet.add(detail::upper(c.call), ok ? 2 : 0, offered);
    }
    return sheet.done();
}

// ARRL 10-Meter Contest. 4: W/VE stations (KH6 and KL7 among them) send
// their state or province, Mexican stations their state, DX stations
// (KP4, KH2 among them) a serial, maritime mobiles their ITU region (R1,
// R2, R3). 5.1: 2 points a phone contact, 4 a CW contact, 8 a CW contact
// with a US Novice or Technician signing /N or /T. 5.2: per mode, the 50
// states and DC, the Canadian provinces and territories, the Mexican
// states, the DXCC entities but the USA, Canada and Mexico, the ITU regions
// of maritime mobiles. A station once per mode.
inline Score scoreTen(const std::vector<Logged>& log)
{
    detail::Sheet sheet;
    for (const Logged& c : log) {
        const std::string call = detail::upper(c.call);
        const bool cw = detail::isCw(c.mode), phone = detail::isPhone(c.mode);
        const std::string mode = cw ? "CW" : phone ? "PH" : "";
        if (mode.empty()) {
            sheet.add(call + "/" + c.mode, 0, {});
            continue;
        }
        double points = phone ? 2 : 4;
        if (cw && (detail::endsWith(call, "/N") || detail::endsWith(call, "/T")))
            points = 8;
        const std::string got = detail::upper(c.received);
        std::string mult;
        if (detail::maritime(call)) {
            if (got == "R1" || got == "R2" || got == "R3" || got == "MM1" || got == "MM2" || got == "MM3")
                mult = "region " + got.substr(got.size() - 1);
        } else if (c.place.area == Area::Lower48 || c.place.area == Area::Alaska || c.place.area == Area::Hawaii) {
            if (detail::fiftyStatesAndDc().count(got))
                mult = "state " + got;
        } else if (c.place.area == Area::Canada) {
            if (detail::provincesAndTerritories().count(got))
                mult = "province " + got;
        } else if (c.place.area == Area::Mexico) {
            if (detail::mexicanStates().count(got))
                mult = "estado " + got;
        } else {
            mult = "dxcc " + c.place.dxcc;
        }
        sheet.add(call + "/" + mode, points, mult.empty() ? std::vector<std::string>{}
                                                          : std::vector<std::string>{mode + " " + mult});
    }
    return sheet.done();
}

// ARRL 160-Meter Contest, CW. 1: W/VE stations work everyone, DX stations
// work W/VE stations only. 4: W/VE stations send their ARRL/RAC section.
// 5: 2 points a contact with a W/VE station; W/VE stations count 5 points
// a DX contact. Multipliers: W/VE stations the sections and the DXCC
// entities, DX stations the sections; each once. A station once.
inline Score scoreTopBand(const OwnStation& own, const std::vector<Logged>& log)
{
    detail::Sheet sheet;
    const bool ownWve = detail::inSections(own.place);
    for (const Logged& c : log) {
        const std::string call = detail::upper(c.call);
        if (!detail::isCw(c.mode)) {
            sheet.add(call, 0, {});
            continue;
        }
        if (detail::inSections(c.place)) {
            const std::string section = detail::upper(c.received);
            std::vector<std::string> offered;
            if (detail::sections().count(section))
                offered.push_back("section " + section);
            sheet.add(call, 2, offered);
        } else if (ownWve) {
            std::vector<std::string> offered;
            if (!detail::maritime(call))
                offered.push_back("dxcc " + c.place.dxcc);
            sheet.add(call, 5, offered);
        } else {
            sheet.add(call, 0, {});
        }
    }
    return sheet.done();
}

// ARRL RTTY Roundup, RTTY. 4: US stations send their state, Canadian ones
// their province, all others (KH6 and KL7 among them) a serial. 5: 1 point
// a contact, each station once per band; multipliers the US states but
// KH6 and KL7, DC, the Canadian provinces and territories and the DXCC
// entities (KH6 and KL7 among them, the USA and Canada not), each once,
// not once per band.
inline Score scoreRoundup(const std::vector<Logged>& log)
{
    detail::Sheet sheet;
    for (const Logged& c : log) {
        const std::string call = detail::upper(c.call);
        const std::string key = call + "/" + c.band;
        if (!detail::isRtty(c.mode)) {
            sheet.add(key, 0, {});
            continue;
        }
        const std::string got = detail::upper(c.received);
        std::vector<std::string> offered;
        if (c.place.area == Area::Lower48) {
            if (detail::fiftyStatesAndDc().count(got) && got != "AK" && got != "HI")
                offered.push_back("state " + got);
        } else if (c.place.area == Area::Canada) {
            if (detail::provincesAndTerritories().count(got))
                offered.push_back("province " + got);
        } else if (!detail::maritime(call)) {
            offered.push_back("dxcc " + c.place.dxcc);
        }
        sheet.add(key, 1, offered);
    }
    return sheet.done();
}

} // namespace published
