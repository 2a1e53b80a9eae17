#pragma once
// The logs of the published-rules checks of the French, Dutch and Belgian
// societies' contests (FranceBeneluxScorers.h): generated logs, in the form
// of DxPublishedLogs.h, the stations placed by the tables of
// PublishedLogForms.h (per contest the definition chosen, the own station,
// the seed, the bands and modes, which stations are worked, what they send,
// now and then one the rules refuse, and the scorer of the contest's
// published rules), and small logs written by hand, one from each side of
// each contest, each contact there for a rule.
// DxPublishedTest writes them into a log and re-scores it; DxTypedLogTest
// types them on the entry screen.
#include "PublishedLogForms.h"
#include "FranceBeneluxScorers.h"

namespace francebeneluxpublished {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;

using namespace logforms;

// ---- REF Contest ------------------------------------------------------------------

// A French station sends its department (now and then one that is none,
// or one without its nought), an overseas station its prefix (now and
// then another's); every other station a serial.
inline void refExchange(Row& r, const Place& p, Draws& d)
{
    static const std::vector<const char*> kDepartments = {"75", "13", "2A", "2B", "00", "7", "06", "59", "33",
                                                          "20", "97", "69", "29", "XX", "95"};
    static const std::vector<const char*> kOverseas = {"FM", "FG", "FY", "FR", "FK", "FO", "FM"};
    const QString prefix = QLatin1String(p.prefix);
    if (prefix == QLatin1String("F") || prefix == QLatin1String("TK"))
        r.qso.info = QLatin1String(d.pick(kDepartments));
    else if (francebeneluxscorers::french(r.qso.where))
        r.qso.info = d.chance(85) ? prefix : QLatin1String(d.pick(kOverseas));
    else
        r.qso.info = QString::number(1 + d.below(900));
    r.fields["Info"] = r.qso.info;
}

// ---- Dutch PACC ---------------------------------------------------------------------

// A Dutch station sends its province (now and then one that is none), the
// others a serial.
inline void paccExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kProvinces = {"NH", "ZH", "UT", "GD", "NB", "LB", "FL",
                                                        "GR", "FR", "DR", "OV", "ZL", "XX", "nh"};
    dxpublished::homeSendsOneOf(r, d, "Netherlands", kProvinces);
}

inline const std::vector<GeneratedLog> kLogs = {
    {"REF from Germany", "REF Contest", [] { return moreplaces::ownAt("DL1QAA", "DL"); }, 180,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Cw, Mode::Rtty}),
     moreplaces::mostly({"F", "F", "TK", "FM", "FR", "FY", "FK", "DL", "W1"}, 70), refExchange,
     francebeneluxscorers::ref},
    {"REF from France", "REF Contest", [] { return moreplaces::ownAt("F5QAA", "F"); }, 181,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Phone}),
     moreplaces::mostly({"F", "F", "TK", "FM", "FO", "FY", "DL", "G", "W1", "JA"}, 70), refExchange,
     francebeneluxscorers::ref},
    {"PACC from Germany", "Dutch PACC Contest", [] { return moreplaces::ownAt("DL1QAA", "DL"); }, 184,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     moreplaces::mostly({"PA", "PA", "PA", "DL", "ON", "G"}, 70), paccExchange, francebeneluxscorers::paccAbroad},
    // UBA Spring: an ON station sends its serial and section, the others a
    // serial. "Recalculate all Points" lists a record whose section box is
    // empty, so the foreign stations' box holds "DX", no section.
    seriallog::handWritten("UBA Spring from Germany", "UBA Spring Contest",
                [] { return infolog::ownAt("DL1QAA", "DL"); },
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
                francebeneluxscorers::ubaSpring),
    seriallog::handWritten("UBA Spring from Belgium", "UBA Spring Contest",
                [] { return infolog::ownAt("ON4QAA", "ON"); },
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
                francebeneluxscorers::ubaSpring),
    // ON Contest: as the Spring Contest, the section in the Info box.
    seriallog::handWritten("ON Contest from the Netherlands", "ON Contest",
                [] { return infolog::ownAt("PA3QAA", "PA"); },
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
                francebeneluxscorers::onContest),
    seriallog::handWritten("ON Contest from Belgium", "ON Contest", [] { return infolog::ownAt("ON4QAA", "ON"); },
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
                francebeneluxscorers::onContest),
};

} // namespace francebeneluxpublished
