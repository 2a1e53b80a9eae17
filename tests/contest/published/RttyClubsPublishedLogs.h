#pragma once
// The logs of the published-rules checks of the RTTY and digital-mode
// clubs' contests (RttyClubsScorers.h): generated logs in the form of
// DxPublishedLogs.h (per contest the definition chosen, the own station,
// the seed, the bands and modes, a band and a mode each contest lacks among
// them, which stations are worked, the exchange they send, now and then one
// the rules refuse, and the scorer of the contest's published rules), and
// small logs written by hand (PublishedLogForms.h), one from each side of
// each contest, each contact there for a rule.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "RttyClubsScorers.h"

namespace rttyclubspublished {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

using namespace logforms;

// The call areas of the four countries that count them, and islands of
// theirs that are countries of their own, most of the time; else any
// station.
inline std::vector<const char*> callAreaCountries()
{
    return {"W1", "K2", "K5", "W6", "W9", "VE2", "VE3", "VE7", "VO1", "JA", "JH", "JR", "JD1", "VK", "KL7", "KH6"};
}

// ---- BARTG HF RTTY -----------------------------------------------------------------

// The time (UTC) the station sends after its serial, four figures.
inline void timeExchange(Row& r, const Place&, Draws& d)
{
    const int hour = d.below(24), minute = d.below(60);
    r.fields["Info"] = QStringLiteral("%1%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

// ---- JARTS WW RTTY ----------------------------------------------------------------

// The operator's age; 00 from a YL, 99 from a club station.
inline void ageExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kAges = {"45", "67", "00", "99", "38", "71", "52"};
    r.qso.info = QLatin1String(d.pick(kAges));
    r.fields["Info"] = r.qso.info;
}

// ---- Ukrainian DX DIGI -------------------------------------------------------------

// A Ukrainian station sends its oblast (now and then in small letters, or
// one the rules do not list), the others a serial.
inline void ukrainianDigiExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kOblasts = {"KI", "LV", "OD", "ha", "DN", "CR", "KV", "XX", "ZP", "SL"};
    r.qso.info = r.qso.where.dxcc == QLatin1String("Ukraine") ? QLatin1String(d.pick(kOblasts))
                                                              : QString::number(1 + d.below(900));
    r.fields["Info"] = r.qso.info;
}

// The own station at a grid square.
inline dxscorers::Own ownIn(const char* call, const char* place, const char* grid)
{
    dxscorers::Own own = infolog::ownAt(call, place);
    own.grid = QLatin1String(grid);
    return own;
}

inline const std::vector<GeneratedLog> kLogs = {
    {"BARTG HF RTTY from England", "BARTG HF RTTY Contest", [] { return dxpublished::ownAt("G4QAA", "G"); }, 300,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Rtty, Mode::Rtty, Mode::Cw}),
     dxpublished::mostly(callAreaCountries(), 40), timeExchange, rttyclubsscorers::bartg},
    {"BARTG HF RTTY from the USA", "BARTG HF RTTY Contest", [] { return dxpublished::ownAt("W1QAA", "W1"); }, 301,
     dxpublished::bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty}),
     dxpublished::mostly(callAreaCountries(), 50),
     timeExchange, rttyclubsscorers::bartg},
    {"SARTG WW RTTY from Sweden", "SARTG WW RTTY Contest", [] { return dxpublished::ownAt("SM5QAA", "SM"); }, 302,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Rtty, Mode::Rtty, Mode::Cw}),
     dxpublished::mostly({"SM", "OH", "LA", "OZ", "W1", "K5", "VE3", "JA", "VK"}, 50), dxpublished::noExchange,
     rttyclubsscorers::sartg},
    {"SARTG WW RTTY from the USA", "SARTG WW RTTY Contest", [] { return dxpublished::ownAt("W1QAA", "W1"); }, 303,
     dxpublished::bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty}),
     dxpublished::mostly(callAreaCountries(), 50),
     dxpublished::noExchange, rttyclubsscorers::sartg},
    {"JARTS WW RTTY from Japan", "JARTS WW RTTY Contest", [] { return dxpublished::ownAt("JA1QAA", "JA"); }, 304,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Rtty, Mode::Rtty, Mode::Cw}),
     dxpublished::mostly(callAreaCountries(), 50), ageExchange, rttyclubsscorers::jarts},
    {"JARTS WW RTTY from Germany", "JARTS WW RTTY Contest", [] { return dxpublished::ownAt("DL1QAA", "DL"); }, 305,
     dxpublished::bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty}),
     dxpublished::mostly(callAreaCountries(), 40), ageExchange,
     rttyclubsscorers::jarts},
    {"Ukrainian DX DIGI from Ukraine", "Ukrainian DX DIGI Contest", [] { return dxpublished::ownAt("UR5QAA", "UR"); },
     308,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Psk, Mode::Rtty, Mode::Psk, Mode::Cw}),
     dxpublished::mostly({"UR", "UR", "DL", "SP", "W1", "JA"}, 60), ukrainianDigiExchange,
     rttyclubsscorers::ukrainianDigi},
    {"Ukrainian DX DIGI from Germany", "Ukrainian DX DIGI Contest", [] { return dxpublished::ownAt("DL1QAA", "DL"); },
     309,
     dxpublished::bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty, Mode::Psk}),
     dxpublished::mostly({"UR", "DL", "W1"}, 60),
     ukrainianDigiExchange, rttyclubsscorers::ukrainianDigi},
    {"Ukrainian DX DIGI from the USA", "Ukrainian DX DIGI Contest", [] { return dxpublished::ownAt("W1QAA", "W1"); },
     310,
     dxpublished::bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty, Mode::Psk}),
     dxpublished::mostly({"UR", "W1", "VE3"}, 60),
     ukrainianDigiExchange, rttyclubsscorers::ukrainianDigi},
    // SCC RTTY Championship: every station sends the year of its first
    // licence (the Info field).
    seriallog::handWritten(
        "SCC RTTY from Slovenia", "SCC RTTY Championship", [] { return seriallog::ownAt("S59QAA", "S5"); }, "Info",
        {
            {"S51XQA", "S5", "20", RY, "1985", "1"},   // the own country: 1 point, a year
            {"9A2XQB", "9A", "20", RY, "1990", "2"},   // Croatia, the own continent: 2
            {"W1XQC", "W1", "20", RY, "1985", "3"},    // another continent: 3, the year again
            {"9A2XQB", "9A", "20", RY, "1990", "4"},   // a dupe
            {"9A2XQB", "9A", "40", RY, "1990", "5"},   // 40 m: the year again on it
            {"JA1XQD", "JA", "15", RY, "1972", "6"},   // Japan
            {"DL1XQE", "DL", "80", RY, "2001", "7"},   // 80 m
            {"OK1XQF", "OK", "40", RY, "85", "8"},     // two digits are no year: 2 alone
            {"S52XQG", "S5", "10", RY, "2015", "9"},   // 10 m, the own country
            {"F5XQH", "F", "20", RY, "1985", "10"},    // the year a third time on 20 m
            {"VK2XQJ", "VK", "10", RY, "1960", "11"},  // Oceania
            {"PY1XQK", "PY", "15", RY, "1979", "12"},  // South America
            {"ZS6XQL", "ZS", "20", RY, "1999", "13"},  // Africa
            {"G4XQM", "G", "30", RY, "1980", "14"},    // no 30 m
            {"HA5XQN", "HA", "20", CW, "1980", "15"},  // no CW
            {"YO3XQP", "YO", "160", RY, "1980", "16"}, // no 160 m
        },
        rttyclubsscorers::sccRtty),
    seriallog::handWritten(
        "SCC RTTY from the USA", "SCC RTTY Championship", [] { return seriallog::ownAt("W1QAA", "W1"); }, "Info",
        {
            {"W1XQA", "W1", "20", RY, "1975", "1"},    // the own call area: 1 point, a year
            {"K2XQB", "K2", "20", RY, "1980", "2"},    // another US call area: 2
            {"W6XQC", "W6", "40", RY, "1975", "3"},    // 40 m: the year again on it
            {"K2XQB", "K2", "20", RY, "1980", "4"},    // a dupe
            {"K2XQB", "K2", "40", RY, "1980", "5"},    // another band
            {"VE3XQD", "VE3", "20", RY, "1968", "6"},  // Canada, the own continent: 2
            {"XE1XQE", "XE1", "15", RY, "2003", "7"},  // Mexico
            {"DL1XQF", "DL", "20", RY, "1975", "8"},   // another continent: 3, the year again
            {"JA1XQG", "JA", "15", RY, "1959", "9"},   // Japan
            {"KP4XQH", "KP4", "10", RY, "1990", "10"}, // Puerto Rico
            {"W1XQJ", "W1", "80", RY, "ABCD", "11"},   // letters are no year: 1 alone
            {"KL7XQK", "KL7", "20", RY, "1977", "12"}, // Alaska, a country of its own
            {"W9XQL", "W9", "10", RY, "2010", "13"},   // 10 m
            {"N4XQM", "N4", "6", RY, "1990", "14"},    // no 6 m
            {"K5XQN", "K5", "20", PH, "1990", "15"},   // no phone
            {"VE2XQP", "VE2", "17", RY, "1981", "16"}, // no 17 m
        },
        rttyclubsscorers::sccRtty),
    // UK DX RTTY Contest: a UK station sends its area, any other its serial
    // (both in the Info field).
    seriallog::handWritten(
        "UK DX RTTY from Germany", "UK DX RTTY Contest", [] { return seriallog::ownAt("DL1QAA", "DL"); }, "Info",
        {
            {"G4XQA", "G", "20", RY, "SY", "1"},       // England: 5 points, the country and an area
            {"GM3XQB", "GM", "20", RY, "AB", "2"},     // Scotland: 5
            {"DL2XQC", "DL", "20", RY, "015", "3"},    // the own country: 1
            {"F5XQD", "F", "20", RY, "033", "4"},      // the own continent: 2
            {"W1XQE", "W1", "20", RY, "101", "5"},     // another continent: 3
            {"G4XQA", "G", "20", RY, "SY", "6"},       // a dupe
            {"G4XQA", "G", "40", RY, "SY", "7"},       // 40 m: the country and the area again on it
            {"GW4XQF", "GW", "40", RY, "CF", "8"},     // Wales
            {"G3XQG", "G", "20", RY, "SY", "9"},       // England and its area again: 5 alone
            {"GI4XQH", "GI", "80", RY, "BT", "10"},    // Northern Ireland on 80 m
            {"G0XQJ", "G", "15", RY, "123", "11"},     // a number is no area: the country alone
            {"JA1XQK", "JA", "10", RY, "44", "12"},    // Japan on 10 m
            {"G4XQL", "G", "160", RY, "SY", "13"},     // no 160 m
            {"G4XQM", "G", "20", CW, "SY", "14"},      // no CW
            {"OK1XQN", "OK", "30", RY, "8", "15"},     // no 30 m
        },
        rttyclubsscorers::ukDxRtty),
    seriallog::handWritten(
        "UK DX RTTY from England", "UK DX RTTY Contest", [] { return seriallog::ownAt("G4QAA", "G"); }, "Info",
        {
            {"G3XQA", "G", "20", RY, "KT", "1"},       // the own country: 1 point, the country and an area
            {"GM3XQB", "GM", "20", RY, "AB", "2"},     // Scotland, a country of its own: 2
            {"DL2XQC", "DL", "20", RY, "015", "3"},    // the own continent: 2
            {"W1XQD", "W1", "20", RY, "022", "4"},     // another continent: 3
            {"DL2XQC", "DL", "20", RY, "015", "5"},    // a dupe
            {"DL2XQC", "DL", "40", RY, "031", "6"},    // 40 m: the country again on it
            {"G3XQA", "G", "40", RY, "KT", "7"},       // 40 m: the area again on it
            {"JA1XQE", "JA", "15", RY, "7", "8"},      // Asia
            {"GW4XQF", "GW", "15", RY, "cf", "9"},     // Wales, the area written small
            {"EI5XQG", "EI", "80", RY, "9", "10"},     // Ireland is not in the UK: 2
            {"G4XQH", "G", "20", RY, "KT", "11"},      // nothing new: 1 alone
            {"VK2XQJ", "VK", "10", RY, "3", "12"},     // Oceania
            {"F5XQK", "F", "6", RY, "40", "13"},       // no 6 m
            {"ON4XQL", "ON", "20", PH, "12", "14"},    // no phone
        },
        rttyclubsscorers::ukDxRtty),
    // Aegean RTTY Contest: every station sends its serial (the Count field;
    // nothing else).
    seriallog::handWritten(
        "Aegean RTTY from Greece", "Aegean RTTY Contest", [] { return seriallog::ownAt("SV1QAA", "SV"); }, "Info",
        {
            {"SV2XQA", "SV", "20", RY, "", "1"},       // the own country, the own continent: 1 point
            {"DL1XQB", "DL", "20", RY, "", "2"},       // Europe: 1
            {"W1XQC", "W1", "20", RY, "", "3"},        // another continent: 2
            {"DL1XQB", "DL", "20", RY, "", "4"},       // a dupe
            {"DL1XQB", "DL", "40", RY, "", "5"},       // 40 m, the own continent: 3
            {"JA1XQD", "JA", "80", RY, "", "6"},       // 80 m, another continent: 6
            {"SV8XQE", "SV", "40", RY, "", "7"},       // an SV8 prefix: 3 times 3
            {"SV5XQF", "SV5", "15", RY, "", "8"},      // the Dodecanese: 3 times 1
            {"SV9XQG", "SV9", "10", RY, "", "9"},      // Crete: 3 times 1
            {"I1XQH/QRP", "I", "20", RY, "", "10"},    // a QRP station: twice 1
            {"SV8XQJ/QRP", "SV", "80", RY, "", "11"},  // QRP and SV8: 3 x 2 x 3, as the rules' example
            {"VK2XQK/QRP", "VK", "15", RY, "", "12"},  // QRP, another continent: twice 2
            {"OK1XQL", "OK", "160", RY, "", "13"},     // no 160 m
            {"HA5XQM", "HA", "30", RY, "", "14"},      // no 30 m
            {"YO3XQN", "YO", "20", CW, "", "15"},      // no CW
            {"LZ1XQP", "LZ", "40", PH, "", "16"},      // no phone
        },
        rttyclubsscorers::aegeanRtty),
    seriallog::handWritten(
        "Aegean RTTY from the USA", "Aegean RTTY Contest", [] { return seriallog::ownAt("W1QAA", "W1"); }, "Info",
        {
            {"K2XQA", "K2", "20", RY, "", "1"},        // the own country: 1 point
            {"VE3XQB", "VE3", "20", RY, "", "2"},      // Canada, the own continent: 1
            {"SV1XQC", "SV", "20", RY, "", "3"},       // Greece, another continent: 2
            {"SV1XQC", "SV", "20", RY, "", "4"},       // a dupe
            {"SV1XQC", "SV", "40", RY, "", "5"},       // 40 m, another continent: 6
            {"W6XQD", "W6", "80", RY, "", "6"},        // 80 m, the own continent: 3
            {"SV8XQE", "SV", "15", RY, "", "7"},       // an SV8 prefix: 3 times 2
            {"SV9XQF", "SV9", "40", RY, "", "8"},      // Crete on 40 m: 3 times 6
            {"SV5XQG", "SV5", "10", RY, "", "9"},      // the Dodecanese: 3 times 2
            {"K5XQH/QRP", "K5", "40", RY, "", "10"},   // a QRP station: twice 3
            {"DL1XQJ/QRP", "DL", "10", RY, "", "11"},  // QRP, another continent: twice 2
            {"JA1XQK", "JA", "15", RY, "", "12"},      // Asia: 2
            {"N4XQL", "N4", "6", RY, "", "13"},        // no 6 m
            {"W9XQM", "W9", "17", RY, "", "14"},       // no 17 m
            {"K0XQN", "K0", "20", PH, "", "15"},       // no phone
        },
        rttyclubsscorers::aegeanRtty),
    // EPC WW DX: every station sends its report and serial, kept in the
    // Info box.
    infolog::handWritten("EPC WW DX from Germany", "EPC WW DX Contest", [] { return infolog::ownAt("DL1QAA", "DL"); },
                {
                    {"DL2XQA", "DL", "20", PSK, "12"},    // the own country 1, Germany
                    {"F5XQB", "F", "80", PSK, "7"},       // the own continent on 80 m 2
                    {"F5XQB", "F", "15", PSK, "30"},      // the own continent on 15 m 3
                    {"I1XQC", "I", "10", PSK, "4"},       // on 10 m 3, Italy
                    {"IT9XQD", "IT9", "10", PSK, "40"},   // Sicily is Italy of the DXCC list
                    {"W1XQE", "W1", "80", PSK, "33"},     // another continent on 80 m 6
                    {"K2XQF", "K2", "40", PSK, "5"},      // on 40 m 4
                    {"JA1XQG", "JA", "10", PSK, "100"},   // on 10 m 5
                    {"PY2XQH", "PY", "20", PSK, "9"},     // on 20 m 4
                    {"W1XQE", "W1", "80", PSK, "33"},     // a dupe
                    {"G4XQJ/MM", "G", "20", PSK, "2"},    // maritime mobile 3, no country
                    {"VK2XQN", "VK", "15", PSK, "61"},    // on 15 m 4
                    {"OK1XQK", "OK", "20", RY, "21"},     // no RTTY
                    {"SP3XQL", "SP", "20", CW, "8"},      // no CW
                    {"LY2XQM", "LY", "160", PSK, "17"},   // no 160 m
                },
                rttyclubsscorers::epcWwDx),
    infolog::handWritten("EPC WW DX from the USA", "EPC WW DX Contest", [] { return infolog::ownAt("W1QAA", "W1"); },
                {
                    {"K2XQA", "K2", "20", PSK, "12"},     // the own country 1
                    {"VE3XQB", "VE3", "20", PSK, "7"},    // the own continent on 20 m 2
                    {"VE3XQB", "VE3", "10", PSK, "30"},   // on 10 m 3
                    {"XE1XQC", "XE1", "40", PSK, "4"},    // on 40 m 2
                    {"KL7XQH", "KL7", "40", PSK, "13"},   // Alaska: a country of its own
                    {"DL2XQD", "DL", "80", PSK, "40"},    // another continent on 80 m 6
                    {"DL2XQD", "DL", "80", PSK, "40"},    // a dupe
                    {"F5XQE", "F", "10", PSK, "33"},      // on 10 m 5
                    {"EA8XQF", "EA8", "15", PSK, "5"},    // Africa on 15 m 4
                    {"KH6XQG", "KH6", "20", PSK, "100"},  // Oceania on 20 m 4
                    {"W1XQJ", "W1", "6", PSK, "9"},       // no 6 m
                    {"W9XQK", "W9", "20", RY, "2"},       // no RTTY
                },
                rttyclubsscorers::epcWwDx),
    // Makrothen: every station sends its four-character grid square, kept
    // in the Grid box.
    seriallog::handWritten(
        "Makrothen from Germany", "Makrothen RTTY Contest", [] { return ownIn("DL1QAA", "DL", "JO62"); }, "Grid",
        {
            {"DL2XQA", "DL", "20", RY, "JO62", ""},   // the own square 100
            {"DL2XQA", "DL", "80", RY, "JO62", ""},   // the own square on 80 m: 100 too
            {"F5XQB", "F", "20", RY, "JN18", ""},     // the kilometres
            {"F5XQB", "F", "40", RY, "JN18", ""},     // times 1.5
            {"F5XQB", "F", "80", RY, "JN18", ""},     // times 2
            {"W1XQC", "W1", "20", RY, "FN42", ""},    // across the Atlantic
            {"W1XQC", "W1", "20", RY, "FN42", ""},    // a dupe
            {"JA1XQD", "JA", "15", RY, "PM95", ""},   // Japan
            {"VK2XQE", "VK", "10", RY, "QF56", ""},   // Australia
            {"G4XQF", "G", "40", RY, "io91", ""},     // written small, times 1.5
            {"LY2XQK", "LY", "40", RY, "KO24", ""},   // times 1.5
            {"PY2XQG", "PY", "20", RY, "GG66", ""},   // Brazil
            {"OH2XQH", "OH", "20", CW, "KP20", ""},   // no CW
            {"SM5XQJ", "SM", "160", RY, "JO89", ""},  // no 160 m
        },
        rttyclubsscorers::makrothen),
    // DL-DX RTTY: every station sends its report and serial (the Count box).
    infolog::handWritten("DL-DX RTTY from Germany", "DL-DX RTTY Contest", [] { return infolog::ownAt("DL1QAA", "DL"); },
                {
                    {"DL2XQA", "DL", "20", RY, "", "12"},    // the own country 5 and a German station 3
                    {"F5XQB", "F", "20", RY, "", "7"},       // the own continent 10
                    {"W1XQC", "W1", "20", RY, "", "30"},     // another continent 15, the USA and area 1
                    {"K2XQD", "K2", "20", RY, "", "4"},      // area 2
                    {"W1XQE", "W1", "20", RY, "", "40"},     // area 1 again: points only
                    {"JA1XQF", "JA", "15", PSK, "", "33"},   // PSK63 counts
                    {"VK2XQG", "VK", "10", RY, "", "5"},     // Australia and its area 2
                    {"VE3XQH", "VE3", "40", RY, "", "100"},  // Canada and its area 3
                    {"DL2XQA", "DL", "20", RY, "", "12"},    // a dupe
                    {"DL2XQA", "DL", "20", PSK, "", "12"},   // a dupe in the other mode: once per band
                    {"DL2XQA", "DL", "80", RY, "", "55"},    // another band: Germany there
                    {"PY2XQM", "PY", "15", RY, "", "9"},     // Brazil
                    {"G4XQN/MM", "G", "20", RY, "", "3"},    // maritime mobile: points, no country
                    {"OK1XQK", "OK", "20", CW, "", "21"},    // no CW
                    {"SP3XQL", "SP", "160", RY, "", "8"},    // no 160 m
                },
                rttyclubsscorers::dlDxRtty),
    infolog::handWritten("DL-DX RTTY from the USA", "DL-DX RTTY Contest", [] { return infolog::ownAt("W1QAA", "W1"); },
                {
                    {"K2XQA", "K2", "20", RY, "", "12"},     // the own country 5, the USA and area 2
                    {"W1XQB", "W1", "20", RY, "", "7"},      // area 1
                    {"VE3XQC", "VE3", "20", RY, "", "30"},   // the own continent 10
                    {"DL2XQD", "DL", "20", RY, "", "4"},     // another continent 15 and a German station 5
                    {"DK3XQE", "DK", "40", RY, "", "40"},    // Germany on 40 m
                    {"F5XQF", "F", "40", RY, "", "33"},      // France 15
                    {"JA1XQG", "JA", "10", PSK, "", "5"},    // PSK63 counts
                    {"DL2XQD", "DL", "20", RY, "", "4"},     // a dupe
                    {"W9XQH", "W9", "6", RY, "", "9"},       // no 6 m
                    {"XE1XQJ", "XE1", "80", CW, "", "2"},    // no CW
                },
                rttyclubsscorers::dlDxRtty),
    // OK DX RTTY: every station sends its CQ zone.
    fieldlog::handWritten("OK DX RTTY from Germany", "OK DX RTTY", [] { return infolog::ownAt("DL1QAA", "DL"); },
                          "CQZone",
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
                rttyclubsscorers::okDxRtty),
    fieldlog::handWritten("OK DX RTTY from the Czech Republic", "OK DX RTTY",
                [] { return infolog::ownAt("OK1QAA", "OK"); }, "CQZone",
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
                rttyclubsscorers::okDxRtty),
};

} // namespace rttyclubspublished
