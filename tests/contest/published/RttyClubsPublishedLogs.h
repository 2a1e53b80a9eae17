#pragma once
// The generated logs of the published-rules checks of the RTTY contests of
// the teleprinter societies, of the contests of Radio Amateurs of Canada
// and of the Ukrainian DX DIGI Contest, in the form of DxPublishedLogs.h:
// per contest the definition chosen, the own station, the seed, the bands
// and modes (a band and a mode each contest lacks among them), which
// stations are worked, the exchange they send (now and then one the rules
// refuse), and the scorer of the contest's published rules.
// DxPublishedTest and DxTypedLogTest check them.
#include "RttyClubsScorers.h"
#include "DxPublishedLogs.h"

namespace digipublished {

using dxpublished::bandsAndModes;
using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::mostly;
using dxpublished::ownAt;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;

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

// ---- The logs -------------------------------------------------------------------------

inline const std::vector<GeneratedLog> kLogs = {
    {"BARTG HF RTTY from England", "BARTG HF RTTY Contest", [] { return ownAt("G4QAA", "G"); }, 300,
     bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Rtty, Mode::Rtty, Mode::Cw}),
     mostly(callAreaCountries(), 40), timeExchange, digiscorers::bartg},
    {"BARTG HF RTTY from the USA", "BARTG HF RTTY Contest", [] { return ownAt("W1QAA", "W1"); }, 301,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty}), mostly(callAreaCountries(), 50),
     timeExchange, digiscorers::bartg},
    {"SARTG WW RTTY from Sweden", "SARTG WW RTTY Contest", [] { return ownAt("SM5QAA", "SM"); }, 302,
     bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Rtty, Mode::Rtty, Mode::Cw}),
     mostly({"SM", "OH", "LA", "OZ", "W1", "K5", "VE3", "JA", "VK"}, 50), dxpublished::noExchange,
     digiscorers::sartg},
    {"SARTG WW RTTY from the USA", "SARTG WW RTTY Contest", [] { return ownAt("W1QAA", "W1"); }, 303,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty}), mostly(callAreaCountries(), 50),
     dxpublished::noExchange, digiscorers::sartg},
    {"JARTS WW RTTY from Japan", "JARTS WW RTTY Contest", [] { return ownAt("JA1QAA", "JA"); }, 304,
     bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Rtty, Mode::Rtty, Mode::Cw}),
     mostly(callAreaCountries(), 50), ageExchange, digiscorers::jarts},
    {"JARTS WW RTTY from Germany", "JARTS WW RTTY Contest", [] { return ownAt("DL1QAA", "DL"); }, 305,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty}), mostly(callAreaCountries(), 40), ageExchange,
     digiscorers::jarts},
    {"RAC Canada Day from Canada", "RAC Canada Day Contest", [] { return ownAt("VE3QAA", "VE3", "ON"); }, 306,
     bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Phone, Mode::Rtty}), racPlace,
     racExchange, digiscorers::rac},
    {"RAC Canada Winter from the USA", "RAC Canada Winter Contest", [] { return ownAt("W1QAA", "W1", "CT"); }, 307,
     bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone}), racPlace, racExchange, digiscorers::rac},
    {"Ukrainian DX DIGI from Ukraine", "Ukrainian DX DIGI Contest", [] { return ownAt("UR5QAA", "UR"); }, 308,
     bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Psk, Mode::Rtty, Mode::Psk, Mode::Cw}),
     mostly({"UR", "UR", "DL", "SP", "W1", "JA"}, 60), ukrainianDigiExchange, digiscorers::ukrainianDigi},
    {"Ukrainian DX DIGI from Germany", "Ukrainian DX DIGI Contest", [] { return ownAt("DL1QAA", "DL"); }, 309,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty, Mode::Psk}), mostly({"UR", "DL", "W1"}, 60),
     ukrainianDigiExchange, digiscorers::ukrainianDigi},
    {"Ukrainian DX DIGI from the USA", "Ukrainian DX DIGI Contest", [] { return ownAt("W1QAA", "W1"); }, 310,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty, Mode::Psk}), mostly({"UR", "W1", "VE3"}, 60),
     ukrainianDigiExchange, digiscorers::ukrainianDigi},
};

} // namespace digipublished
