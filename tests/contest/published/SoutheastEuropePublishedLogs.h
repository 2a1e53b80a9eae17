#pragma once
// The logs of the published-rules checks of the contests of south-eastern
// Europe (SoutheastEuropeScorers.h): small logs written by hand
// (PublishedLogForms.h), one from each side of each contest, each contact
// there for a rule, and generated logs in the form of DxPublishedLogs.h,
// the stations placed by the tables of PublishedLogForms.h.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "SoutheastEuropeScorers.h"

namespace southeasteuropepublished {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

using namespace logforms;

// ---- YO DX HF -------------------------------------------------------------------------

// A Romanian station sends its county (now and then one that is none), the
// others a serial.
inline void yoDxExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kCounties = {"BU", "CJ", "TM", "IS", "CT", "bv", "XX", "SB", "DJ", "YO"};
    dxpublished::homeSendsOneOf(r, d, "Romania", kCounties);
}

// The own station: its call, placed by its prefix among these logs' places,
// and what it sends in column 11.
inline dxscorers::Own trcOwnAt(const char* call, const char* prefix, const char* sent11 = "")
{
    dxscorers::Own own = seriallog::ownAt(call, prefix);
    own.sent11 = QLatin1String(sent11);
    return own;
}

inline const std::vector<GeneratedLog> kLogs = {
    // YU DX: a Serbian station sends its county, the others a serial.
    infolog::handWritten("YU DX from Germany", "YU DX Contest", [] { return infolog::ownAt("DL1QAA", "DL"); },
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
                southeasteuropescorers::yuDx),
    infolog::handWritten("YU DX from Serbia", "YU DX Contest", [] { return infolog::ownAt("YU1QAA", "YU"); },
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
                southeasteuropescorers::yuDx),
    {"YO DX HF from Germany", "YO DX HF Contest", [] { return moreplaces::ownAt("DL1QAA", "DL"); }, 186,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     moreplaces::mostly({"YO", "YO", "DL", "DK", "F", "W1", "JA"}, 65), yoDxExchange, southeasteuropescorers::yoDx},
    {"YO DX HF from Romania", "YO DX HF Contest", [] { return moreplaces::ownAt("YO3QAA", "YO"); }, 187,
     dxpublished::bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Cw, Mode::Phone}),
     moreplaces::mostly({"YO", "YO", "DL", "LZ", "W1", "JA"}, 60), yoDxExchange, southeasteuropescorers::yoDx},
    // TRC DX Contest: every station sends its serial (the Count field), a
    // member of the club "TRC" after it (the Info1 field).
    seriallog::handWritten(
        "TRC DX from Germany", "TRC DX Contest", [] { return trcOwnAt("DL1QAA", "DL"); }, "Info1",
        {
            {"LZ1XQA", "LZ", "20", CW, "TRC", "1"},    // a member: 10 points, the country and a member country
            {"LZ2XQB", "LZ", "20", CW, "", "2"},       // no member, the own continent: 1, nothing new
            {"DL2XQC", "DL", "20", CW, "", "3"},       // the own country: 1, a country
            {"W1XQD", "W1", "20", CW, "", "4"},        // another continent: 2
            {"LZ1XQA", "LZ", "20", CW, "TRC", "5"},    // a dupe
            {"LZ1XQA", "LZ", "20", PH, "TRC", "6"},    // SSB: both multipliers again in that mode
            {"LZ1XQA", "LZ", "40", CW, "TRC", "7"},    // 40 m: both again on it
            {"JA1XQE", "JA", "15", PH, "TRC", "8"},    // a member in Japan
            {"F5XQF", "F", "160", CW, "", "9"},        // 160 m
            {"I1XQG", "I", "80", CW, "trc", "10"},     // a member, written small
            {"LZ3XQH", "LZ", "20", CW, "TRC", "11"},   // another member in Bulgaria: 10 alone
            {"OK1XQJ", "OK", "30", CW, "", "12"},      // no 30 m
            {"HA5XQK", "HA", "20", RY, "", "13"},      // no RTTY
            {"SP1XQL", "SP", "6", CW, "", "14"},       // no 6 m
            {"VK2XQM", "VK", "10", CW, "", "15"},      // Oceania on 10 m: 2
            {"DL2XQC", "DL", "20", PH, "", "16"},      // the own country on SSB
            {"YO3XQN", "YO", "40", CW, "XYZ", "17"},   // another text is no membership: 1
        },
        southeasteuropescorers::trcDx),
    seriallog::handWritten(
        "TRC DX from a member in Bulgaria", "TRC DX Contest", [] { return trcOwnAt("LZ1QAA", "LZ", "TRC"); }, "Info1",
        {
            {"LZ2XQA", "LZ", "20", CW, "TRC", "1"},    // between members: 1 point, both multipliers
            {"LZ3XQB", "LZ", "20", CW, "", "2"},       // the own country, no member: 1
            {"DL1XQC", "DL", "20", CW, "TRC", "3"},    // a member in Germany: 1
            {"W1XQD", "W1", "20", CW, "", "4"},        // another continent: 2
            {"W1XQD", "W1", "20", CW, "", "5"},        // a dupe
            {"W1XQD", "W1", "40", PH, "", "6"},        // 40 m SSB: the country again there
            {"JA1XQE", "JA", "15", CW, "TRC", "7"},    // a member in Asia: 1
            {"UA9AQF", "UA9", "80", CW, "", "8"},      // Asiatic Russia: 2
            {"SV1XQG", "SV", "160", CW, "", "9"},      // 160 m, the own continent: 1
            {"LZ2XQA", "LZ", "20", PH, "TRC", "10"},   // the member again on SSB
            {"OK1XQH", "OK", "17", CW, "", "11"},      // no 17 m
            {"LZ2XQA", "LZ", "40", RY, "TRC", "12"},   // no RTTY
            {"YO3XQJ", "YO", "10", CW, "", "13"},      // 10 m
            {"ZS6XQK", "ZS", "10", PH, "TRC", "14"},   // a member in Africa: 1
            {"PY1XQL", "PY", "6", CW, "", "15"},       // no 6 m
        },
        southeasteuropescorers::trcDx),
};

} // namespace southeasteuropepublished
