#pragma once
// The generated logs of the published-rules checks of more RTTY contests,
// in the form of DxPublishedLogs.h: per contest the definition chosen, the
// own station, the seed, the bands and modes (a band and a mode each
// contest lacks among them), which stations are worked, the exchange they
// send (now and then one the rules refuse), and the scorer of the
// contest's published rules. DxPublishedTest and DxTypedLogTest check them.
#include "RussiaScorers.h"
#include "DxPublishedLogs.h"

namespace digi2published {

using dxpublished::bandsAndModes;
using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::mostly;
using dxpublished::ownAt;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;

// ---- Russian RTTY WW ----------------------------------------------------------------

// A Russian station sends its oblast (now and then in small letters, or
// its zone in its place), the others their CQ zone.
inline void russianRttyExchange(Row& r, const Place& p, Draws& d)
{
    static const std::vector<const char*> kOblasts = {"MA", "SP", "NO", "sv", "KK", "TO", "16", "VO", "MO"};
    r.qso.info = digi2scorers::russian(r.qso) ? QLatin1String(d.pick(kOblasts)) : QString::number(p.zone);
    r.fields["Info"] = r.qso.info;
}

// ---- The logs -------------------------------------------------------------------------

inline const std::vector<GeneratedLog> kLogs = {
    {"Russian RTTY WW from Russia", "Russian RTTY WW Contest", [] { return ownAt("UA3QAA", "UA3"); }, 320,
     bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Rtty, Mode::Rtty, Mode::Rtty, Mode::Cw}, 30),
     mostly({"UA3", "UA3", "UA9", "RA0", "DL", "W1", "JA"}, 70), russianRttyExchange, digi2scorers::russianRtty},
    {"Russian RTTY WW from the USA", "Russian RTTY WW Contest", [] { return ownAt("W1QAA", "W1"); }, 321,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Rtty}, 30), mostly({"UA3", "UA9", "W1", "K5", "VE3"}, 70),
     russianRttyExchange, digi2scorers::russianRtty},
};

} // namespace digi2published
