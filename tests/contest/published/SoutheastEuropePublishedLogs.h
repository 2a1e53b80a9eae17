#pragma once
// The logs of the published-rules checks of more shipped contests
// (Contests18Scorers.h): small logs written by hand, one from each side of
// each contest, in the form of DxPublishedLogs.h. Each contact is there for
// a rule: the own country, another country, a multiplier again on another
// band or mode, a dupe, an exchange the rules refuse, a station the rules
// weigh, a band and a mode the contest lacks.
#include "Contests16PublishedLogs.h"
#include "SoutheastEuropeScorers.h"

namespace contests18published {

using contests16published::CW;
using contests16published::PH;
using contests16published::RY;
using dxpublished::GeneratedLog;

// The own station: its call, placed by its prefix among these logs' places,
// and what it sends in column 11.
inline dxscorers::Own ownAt(const char* call, const char* prefix, const char* sent11 = "")
{
    dxscorers::Own own = contests16published::ownAt(call, prefix);
    own.sent11 = QLatin1String(sent11);
    return own;
}

inline const std::vector<GeneratedLog> kLogs = {
    // TRC DX Contest: every station sends its serial (the Count field), a
    // member of the club "TRC" after it (the Info1 field).
    contests13bpublished::handWritten(
        "TRC DX from Germany", "TRC DX Contest", [] { return ownAt("DL1QAA", "DL"); }, "Info1",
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
        contests18scorers::trcDx),
    contests13bpublished::handWritten(
        "TRC DX from a member in Bulgaria", "TRC DX Contest", [] { return ownAt("LZ1QAA", "LZ", "TRC"); }, "Info1",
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
        contests18scorers::trcDx),
};

} // namespace contests18published
