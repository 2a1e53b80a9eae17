#pragma once
// The generated logs of the published-rules checks of more national
// societies' DX contests (EuScorers.h), in the form of DxPublishedLogs.h:
// per contest the definition chosen, the own station, the seed, the bands
// and modes, which stations are worked, what they send (now and then one
// the rules refuse) and the scorer of the contest's published rules. The
// places the station table of DxPublishedSupport.h lacks are listed here,
// written by hand from the DXCC list as that table is.
#include "DxPublishedLogs.h"
#include "FranceBeneluxScorers.h"

namespace eupublished {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

inline const std::vector<Place>& morePlaces()
{
    static const std::vector<Place> kPlaces = {
        {"TK", "Corsica", "Corsica", "EU", 15, {}, "JN42"},
        {"FM", "Martinique", "Martinique", "NA", 8, {}, "FK94"},
        {"FG", "Guadeloupe", "Guadeloupe", "NA", 8, {}, "FK96"},
        {"FY", "French Guiana", "French Guiana", "SA", 9, {}, "GJ35"},
        {"FR", "Reunion Island", "Reunion Island", "AF", 39, {}, "LG78"},
        {"FK", "New Caledonia", "New Caledonia", "OC", 32, {}, "RG37"},
        {"FO", "French Polynesia", "French Polynesia", "OC", 32, {}, "BH52"},
        {"3D2", "Fiji", "Fiji", "OC", 32, {}, "RH91"},
        {"9M6", "East Malaysia", "East Malaysia", "OC", 28, {}, "OJ85"},
        {"KH2", "Guam", "Guam", "OC", 27, {}, "QK23"},
    };
    return kPlaces;
}

// A place of this table, else of the shared one.
inline const Place& placeAt(const char* prefix)
{
    for (const Place& p : morePlaces())
        if (QLatin1String(p.prefix) == QLatin1String(prefix))
            return p;
    return dxpublished::placeOf(prefix);
}

inline Own ownAt(const char* call, const char* prefix)
{
    Own own;
    own.call = QLatin1String(call);
    own.where = dxpublished::whereOf(placeAt(prefix));
    return own;
}

// A place of the contest's own area most of the time, else any of both
// tables.
inline std::function<const Place&(Draws&)> mostly(std::vector<const char*> prefixes, int percent)
{
    return [prefixes, percent](Draws& d) -> const Place& {
        if (d.chance(percent))
            return placeAt(d.pick(prefixes));
        const auto& shared = dxpublished::places();
        const int n = int(shared.size() + morePlaces().size());
        const int at = d.below(n);
        return at < int(shared.size()) ? shared[size_t(at)] : morePlaces()[size_t(at) - shared.size()];
    };
}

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
    else if (euscorers::french(r.qso.where))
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

// ---- Holyland DX ------------------------------------------------------------------------

// An Israeli station sends its area (now and then one that is none), the
// others a serial.
inline void holylandExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kAreas = {"E14TA", "H08HF", "H08HD", "H08YZ", "F12JS", "G15RM",
                                                    "K21BS", "e14ta", "E14XX", "14TA",  "J10SM", "E14TA"};
    dxpublished::homeSendsOneOf(r, d, "Israel", kAreas);
}

// ---- YO DX HF -------------------------------------------------------------------------

// A Romanian station sends its county (now and then one that is none), the
// others a serial.
inline void yoDxExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kCounties = {"BU", "CJ", "TM", "IS", "CT", "bv", "XX", "SB", "DJ", "YO"};
    dxpublished::homeSendsOneOf(r, d, "Romania", kCounties);
}

// ---- The logs ------------------------------------------------------------------------

inline const std::vector<GeneratedLog> kLogs = {
    {"REF from Germany", "REF Contest", [] { return ownAt("DL1QAA", "DL"); }, 180,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Cw, Mode::Rtty}),
     mostly({"F", "F", "TK", "FM", "FR", "FY", "FK", "DL", "W1"}, 70), refExchange, euscorers::ref},
    {"REF from France", "REF Contest", [] { return ownAt("F5QAA", "F"); }, 181,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Phone}),
     mostly({"F", "F", "TK", "FM", "FO", "FY", "DL", "G", "W1", "JA"}, 70), refExchange, euscorers::ref},
    {"Oceania DX from Germany", "Oceania DX Contest", [] { return ownAt("DL1QAA", "DL"); }, 182,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Cw, Mode::Rtty}),
     mostly({"VK", "ZL", "KH6", "YB", "DU", "3D2", "9M6", "KH2", "FK"}, 65), dxpublished::noExchange,
     euscorers::oceaniaDx},
    {"Oceania DX from Australia", "Oceania DX Contest", [] { return ownAt("VK2QAA", "VK"); }, 183,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Phone}),
     mostly({"VK", "ZL", "KH6", "YB", "DU", "3D2", "W1", "JA"}, 60), dxpublished::noExchange, euscorers::oceaniaDx},
    {"PACC from Germany", "Dutch PACC Contest", [] { return ownAt("DL1QAA", "DL"); }, 184,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     mostly({"PA", "PA", "PA", "DL", "ON", "G"}, 70), paccExchange, euscorers::paccAbroad},
    {"Holyland DX from the USA", "Holyland DX Contest", [] { return ownAt("W1QAA", "W1"); }, 185,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     mostly({"4X", "4X", "4X", "W1", "DL"}, 70), holylandExchange, euscorers::holylandAbroad},
    {"YO DX HF from Germany", "YO DX HF Contest", [] { return ownAt("DL1QAA", "DL"); }, 186,
     dxpublished::bandsAndModes(dxpublished::kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     mostly({"YO", "YO", "DL", "DK", "F", "W1", "JA"}, 65), yoDxExchange, euscorers::yoDx},
    {"YO DX HF from Romania", "YO DX HF Contest", [] { return ownAt("YO3QAA", "YO"); }, 187,
     dxpublished::bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Cw, Mode::Phone}),
     mostly({"YO", "YO", "DL", "LZ", "W1", "JA"}, 60), yoDxExchange, euscorers::yoDx},
};

} // namespace eupublished
