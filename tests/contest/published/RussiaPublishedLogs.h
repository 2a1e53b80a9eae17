#pragma once
// The logs of the published-rules checks of the Russian contests
// (RussiaScorers.h): small logs written by hand (PublishedLogForms.h), from
// each side of each contest, each contact there for a rule, and generated
// logs in the form of DxPublishedLogs.h. WorldVhfWalkTest types the Russian
// DX Contest's beginnings on a started station and reads the Cabrillo
// file.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "RussiaScorers.h"

namespace russiapublished {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;

using namespace logforms;

// The Russian DX Contest: a Russian station sends its oblast, any other its
// serial, in the Info field.
inline const std::vector<columnlog::Worked> kRdxcFromGermany = {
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

inline const std::vector<columnlog::Worked> kRdxcFromRussia = {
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

// ---- Russian RTTY WW ----------------------------------------------------------------

// A Russian station sends its oblast (now and then in small letters, or
// its zone in its place), the others their CQ zone.
inline void russianRttyExchange(Row& r, const Place& p, Draws& d)
{
    static const std::vector<const char*> kOblasts = {"MA", "SP", "NO", "sv", "KK", "TO", "16", "VO", "MO"};
    r.qso.info = russiascorers::russian(r.qso) ? QLatin1String(d.pick(kOblasts)) : QString::number(p.zone);
    r.fields["Info"] = r.qso.info;
}

inline const std::vector<GeneratedLog> kLogs = {
    columnlog::handWritten("RDXC from Germany", "Russian DX Contest", [] { return columnlog::ownAt("DL1QAA", "DL"); },
                           "Info",
                kRdxcFromGermany, russiascorers::rdxc),
    columnlog::handWritten("RDXC from European Russia", "Russian DX Contest",
                [] { return columnlog::ownAt("UA3QAA", "UA3"); }, "Info",
                kRdxcFromRussia, russiascorers::rdxc),
    // Russian 160: a Russian station sends its oblast, the others a serial.
    infolog::handWritten("Russian 160 from Germany", "Russian 160 Meter Contest",
                [] { return infolog::ownAt("DL1QAA", "DL"); },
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
                russiascorers::russian160),
    infolog::handWritten("Russian 160 from Russia", "Russian 160 Meter Contest",
                [] { return infolog::ownAt("UA3QAA", "UA3"); },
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
                russiascorers::russian160),
    {"Russian RTTY WW from Russia", "Russian RTTY WW Contest", [] { return dxpublished::ownAt("UA3QAA", "UA3"); }, 320,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Rtty, Mode::Rtty, Mode::Cw}, 30),
     dxpublished::mostly({"UA3", "UA3", "UA9", "RA0", "DL", "W1", "JA"}, 70), russianRttyExchange,
     russiascorers::russianRtty},
    {"Russian RTTY WW from the USA", "Russian RTTY WW Contest", [] { return dxpublished::ownAt("W1QAA", "W1"); }, 321,
     dxpublished::bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty}, 30),
     dxpublished::mostly({"UA3", "UA9", "W1", "K5", "VE3"}, 70),
     russianRttyExchange, russiascorers::russianRtty},
};

} // namespace russiapublished
