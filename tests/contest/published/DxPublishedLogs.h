#pragma once
// The generated logs of the published-rules checks of the DX, European,
// distance and party contests: per contest the definition chosen, the own
// station, the seed, the bands and modes, which stations are worked, the
// exchange they send (now and then one the rules refuse), and the scorer
// of the contest's published rules.
#include "DxPublishedSupport.h"

#include <functional>
#include <optional>
#include <ostream>

namespace dxpublished {

using dxscorers::Own;

inline Own ownAt(const char* call, const char* prefix, const char* qth = "", const char* grid = "")
{
    Own own;
    own.call = QLatin1String(call);
    own.where = dxpublished::whereOf(placeOf(prefix));
    own.qth = QLatin1String(qth);
    own.grid = QLatin1String(grid);
    return own;
}

inline const Place& anyPlace(Draws& d) { return d.pick(dxpublished::places()); }

// A place of the contest's own area most of the time, else any.
inline std::function<const Place&(Draws&)> mostly(std::vector<const char*> prefixes, int percent)
{
    return [prefixes, percent](Draws& d) -> const Place& {
        if (d.chance(percent))
            return placeOf(d.pick(prefixes));
        return anyPlace(d);
    };
}

inline bool northAmerican(const Place& p) { return !p.qths.empty(); }

// ---- CQ World Wide RTTY -----------------------------------------------------------

// The zone the station sends (now and then one that is none), and the W/VE
// stations' state or call area (now and then one the rules do not list).
inline void cqWwRttyExchange(Row& r, const Place& p, Draws& d)
{
    r.qso.zone = d.chance(4) ? QStringLiteral("41") : QString::number(p.zone);
    r.qso.qth = northAmerican(p) ? (d.chance(5) ? QStringLiteral("XX") : QLatin1String(d.pick(p.qths)))
                                 : QStringLiteral("DX");
    r.fields["CQZone"] = r.qso.zone;
    r.fields["Prefix"] = r.qso.qth;
}

// ---- WAE DX ------------------------------------------------------------------------

// The serial number a WAE station sends.
inline void waeExchange(Row& r, const Place&, Draws& d)
{
    r.qso.serial = QString::number(1 + d.below(900));
    r.fields["Count"] = r.qso.serial;
}

// QTC series among a WAE log's contacts: now and then a series of one to
// ten rows with the station just worked, most of them in the direction
// given (sent or received); a partner may get more than the ten the rules
// count. Each line reports one of the contacts logged so far, by its call
// and serial: now and then a dupe, one reported before, one with the
// partner itself, a serial no contact gave, or a contact with the own
// station (ownCall).
inline std::vector<Row> withQtcSeries(const std::vector<Row>& contacts, Draws& d, Qso::Row direction,
                                      const QString& ownCall)
{
    std::vector<Row> rows;
    std::vector<const Row*> logged;
    for (const Row& c : contacts) {
        rows.push_back(c);
        logged.push_back(&c);
        if (d.chance(6)) {
            Row qtc;
            qtc.qso = c.qso;
            qtc.qso.row = d.chance(85) ? direction
                                       : (direction == Qso::Row::QtcSent ? Qso::Row::QtcReceived : Qso::Row::QtcSent);
            for (int n = 1 + d.below(10); n > 0; --n) {
                const Row& reported = *logged[size_t(d.below(int(logged.size())))];
                qtc.qso.qtcCall = d.chance(5) ? ownCall : reported.qso.call;
                qtc.qso.qtcSerial = d.chance(5) ? QStringLiteral("9999") : reported.qso.serial;
                rows.push_back(qtc);
            }
        }
    }
    return rows;
}

// ---- Japan International DX ---------------------------------------------------------------

// The prefecture a Japanese station sends (now and then none of the 50, or
// with its nought), the CQ zone any other sends.
inline void jidxExchange(Row& r, const Place& p, Draws& d)
{
    if (dxscorers::japan(dxpublished::whereOf(p))) {
        const int pick = d.below(60);
        r.qso.info = pick >= 52 ? QStringLiteral("0%1").arg(1 + d.below(9))
                     : pick == 51 ? QStringLiteral("51")
                                  : QString::number(pick == 0 ? 50 : pick);
        if (QLatin1String(p.prefix) == QLatin1String("JD1"))
            r.qso.info = QStringLiteral("48");
    } else {
        r.qso.info = QString::number(p.zone);
    }
    r.fields["Info"] = r.qso.info;
}

// ---- OK-OM DX, CW -----------------------------------------------------------------------------

inline void okOmExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kDistricts = {"APA", "APB", "BBN", "BKD", "CCB", "DPM", "ELI", "FHK",
                                                        "GBR", "HOV", "KBA", "LNR", "MZV", "NKE", "OPA", "PKV"};
    const bool home = r.qso.where.dxcc == QLatin1String("Czech Republic") ||
                      r.qso.where.dxcc == QLatin1String("Slovak Republic");
    r.qso.info = !home ? QString::number(1 + d.below(900)) : d.chance(5) ? QStringLiteral("12") : QLatin1String(d.pick(kDistricts));
    r.fields["Info"] = r.qso.info;
}

// ---- UBA DX ------------------------------------------------------------------------------

inline void ubaExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kProvinces = {"AN", "BR", "BW", "HT", "LB", "LG",
                                                        "LU", "NM", "OV", "VB", "WV", "NR"};
    r.qso.info = r.qso.where.dxcc == QLatin1String("Belgium") ? QLatin1String(d.pick(kProvinces)) : QStringLiteral("X");
    r.fields["Info"] = r.qso.info;
}

// The exchange of a contest whose home stations send one of a list (their
// district, canton, province ...) and the others a serial: what the station
// sent, in field Info.
inline void homeSendsOneOf(Row& r, Draws& d, const char* home, const std::vector<const char*>& sent)
{
    r.qso.info = r.qso.where.dxcc == QLatin1String(home) ? QLatin1String(d.pick(sent))
                                                         : QString::number(1 + d.below(900));
    r.fields["Info"] = r.qso.info;
}

// ---- UN DX ------------------------------------------------------------------------------

// A Kazakh station sends its KDA district (now and then one that is none),
// the others a serial.
inline void unDxExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kDistricts = {"L07", "L17", "A12", "B05", "C01", "D10", "F04", "LL7"};
    homeSendsOneOf(r, d, "Kazakhstan", kDistricts);
}

// ---- Worked All Germany -----------------------------------------------------------------

// A German station sends its DOK (now and then "NM", outside the DARC, or
// a special DOK), the others a serial.
inline void wagExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kDoks = {"P33", "B01", "R09", "Z99", "F12", "P05", "NM", "75JD", "A42"};
    homeSendsOneOf(r, d, "Germany", kDoks);
}

// ---- Helvetia ------------------------------------------------------------------------------

// A Swiss station sends its canton (now and then one that is none), the
// others a serial.
inline void helvetiaExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kCantons = {"ZH", "BE", "GE", "TI", "VS", "AI", "GR", "XX", "LU"};
    homeSendsOneOf(r, d, "Switzerland", kCantons);
}

// ---- Hungarian DX --------------------------------------------------------------------------

// A Hungarian station sends its county or its HA-DXC member number, the
// others a serial.
inline void haDxExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kSent = {"BP", "GY", "ZA", "HB", "PE", "XX", "123", "45", "SA"};
    homeSendsOneOf(r, d, "Hungary", kSent);
}

// ---- LZ DX ---------------------------------------------------------------------------------

// The stations of the LZ DX logs and the ITU zones they send (the ITU zone
// map): Bulgaria's stations send their district instead.
inline const std::vector<std::pair<const char*, int>> kLzDxStations = {
    {"LZ", 28}, {"LZ", 28}, {"DL", 28}, {"F", 27},  {"G", 27},   {"UA3", 29}, {"OH", 18},
    {"W1", 8},  {"W6", 6},  {"VE3", 4}, {"JA", 45}, {"UA9", 30}, {"VK", 59},  {"PY", 15}, {"ZS", 57}};

inline const Place& lzDxPlace(Draws& d) { return placeOf(d.pick(kLzDxStations).first); }

// A Bulgarian station sends its district (now and then one that is none),
// the others their ITU zone (now and then one that is none).
inline void lzDxExchange(Row& r, const Place& p, Draws& d)
{
    static const std::vector<const char*> kDistricts = {"SF", "PD", "VN", "BU", "HA", "SO", "YA", "XX"};
    if (r.qso.where.dxcc == QLatin1String("Bulgaria")) {
        r.qso.zone = QLatin1String(d.pick(kDistricts));
    } else {
        int zone = 0;
        for (const auto& [prefix, itu] : kLzDxStations)
            if (QLatin1String(prefix) == QLatin1String(p.prefix))
                zone = itu;
        r.qso.zone = d.chance(4) ? QStringLiteral("91") : QString::number(zone);
    }
    r.fields["Zone"] = r.qso.zone;
}

// ---- ARI International DX ------------------------------------------------------------------

// An Italian station sends its province (now and then by its other
// abbreviation, or one that is none), the others a serial.
inline void ariDxExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kProvinces = {"MI", "RM", "ROMA", "PU", "TO", "PA", "CT", "XX", "NA", "BZ"};
    homeSendsOneOf(r, d, "Italy", kProvinces);
}

// ---- RSGB IOTA ----------------------------------------------------------------------------

// An island station sends its reference (now and then another island's,
// or one that is none); a world station sends none.
inline void iotaExchange(Row& r, const Place& p, Draws& d)
{
    r.qso.info = *p.iota ? (d.chance(10) ? QStringLiteral("EU-025") : QLatin1String(p.iota)) : QStringLiteral("X");
    if (d.chance(3))
        r.qso.info = QStringLiteral("XX-001");
    r.fields["Info"] = r.qso.info;
}

// ---- California QSO Party -----------------------------------------------------------------------

// Californian stations send a county (now and then one that is none); the
// others their state or province, or DX.
inline void cqpExchange(Row& r, const Place& p, Draws& d)
{
    static const std::vector<const char*> kCounties = {"ALAM", "SDIE", "LANG", "SCLA", "CCOS", "MARN", "MARP",
                                                       "SBER", "ORAN", "YUBA", "INYO", "SFRA", "CONT", "SD"};
    if (QLatin1String(p.prefix) == QLatin1String("W6") || QLatin1String(p.prefix) == QLatin1String("K6"))
        r.qso.qth = QLatin1String(d.pick(kCounties));
    else if (northAmerican(p))
        r.qso.qth = QLatin1String(d.pick(p.qths));
    else
        r.qso.qth = d.chance(90) ? QStringLiteral("DX") : QStringLiteral("XX");
    // A Canadian station in the Maritime area or the territories now and
    // then sends the sponsor's area, MAR or NT.
    if (r.qso.qth == QLatin1String("NS") || r.qso.qth == QLatin1String("NB") || r.qso.qth == QLatin1String("PE"))
        r.qso.qth = d.chance(50) ? QStringLiteral("MAR") : r.qso.qth;
    else if (r.qso.qth == QLatin1String("NT") && d.chance(30))
        r.qso.qth = QStringLiteral("NU");
    r.fields["Prefix"] = r.qso.qth;
}

// ---- The logs -------------------------------------------------------------------------------

// A generated log: the contest chosen, the own station, the log's rows
// from a fixed seed, and the scorer of the contest's published rules.
struct GeneratedLog
{
    const char* what;
    const char* contest;
    std::function<Own()> own;
    uint32_t seed;
    Generation generation;
    std::function<const Place&(Draws&)> pick;
    std::function<void(Row&, const Place&, Draws&)> exchange;
    std::function<dxscorers::Result(const Own&, const std::vector<Qso>&)> scorer;
    // The QTC series among the contacts, for a contest that has them: the
    // direction of most of them.
    std::optional<Qso::Row> qtcs = std::nullopt;
    // A log written by hand, for a contest checked by a small log that
    // hits each of its rules: the rows both checks take in place of the
    // generated ones.
    std::function<std::vector<Row>()> rows = nullptr;
};

inline void PrintTo(const GeneratedLog& g, std::ostream* os) { *os << g.what; }

inline Generation bandsAndModes(std::vector<const char*> bands, std::vector<Mode> modes, int contacts = 250)
{
    Generation g;
    g.bands = std::move(bands);
    g.modes = std::move(modes);
    g.contacts = contacts;
    return g;
}

inline const std::vector<const char*> kHfAndTopBand = {"160", "80", "40", "20", "15", "10"};

inline Own islandStation()
{
    Own own = ownAt("EA8QAA", "EA8");
    own.iota = QStringLiteral("AF-004");
    return own;
}

inline Own lowPowerStation()
{
    Own own = ownAt("W1QAA", "W1", "CT", "FN31");
    own.power = QStringLiteral("LOW");
    return own;
}

inline void noExchange(Row&, const Place&, Draws&) {}

inline void stewPerryExchange(Row& r, const Place& p, Draws& d)
{
    r.qso.grid = d.chance(4)    ? QStringLiteral("XX99")
                 : d.chance(10) ? QLatin1String(p.grid) + QStringLiteral("mm")
                                : QLatin1String(p.grid);
    r.fields["Grid"] = r.qso.grid;
}

inline void spDxExchange(Row& r, const Place&, Draws& d)
{
    static const std::vector<const char*> kLetters = {"B", "C", "D", "F", "G", "J", "K", "L", "M",
                                                      "O", "P", "R", "S", "U", "W", "Z", "A", "E"};
    r.qso.info = r.qso.where.dxcc == QLatin1String("Poland") ? QLatin1String(d.pick(kLetters)) : QStringLiteral("X");
    r.fields["Info"] = r.qso.info;
}

inline const std::vector<GeneratedLog> kLogs = {
    {"CQ WW RTTY from Germany", "CQ WWDX RTTY", [] { return ownAt("DL1QAA", "DL"); }, 140,
     bandsAndModes({"80", "40", "20", "20", "15", "10", "160"}, {Mode::Rtty}),
     mostly({"W1", "K2", "N4", "K5", "W6", "W9", "VE3", "VO1", "VO2", "KL7"}, 35), cqWwRttyExchange,
     dxscorers::cqWwRtty},
    {"CQ/RJ WW RTTY from the USA", "CQ/RJ World-Wide RTTY DX", [] { return ownAt("W1QAA", "W1", "CT"); }, 141,
     bandsAndModes({"80", "40", "20", "20", "15", "10", "160"}, {Mode::Rtty}),
     mostly({"W1", "K2", "N4", "K5", "W6", "W9", "VE3", "VO1", "VO2", "KL7"}, 35), cqWwRttyExchange,
     dxscorers::cqWwRtty},
    {"CQ WPX in RTTY from the USA", "CQ WPX Contest", [] { return ownAt("W1QAA", "W1"); }, 142,
     bandsAndModes(kHfAndTopBand, {Mode::Rtty}), anyPlace, noExchange, dxscorers::wpxRtty},
    {"WAE CW from Germany, QTCs received", "WAEDX Contest", [] { return ownAt("DL1QAA", "DL"); }, 143,
     bandsAndModes(kHfAndTopBand, {Mode::Cw}), mostly({"W1", "K5", "W6", "VE3", "JA", "UA9", "RA0", "VK", "PY", "ZS"}, 60),
     waeExchange, dxscorers::wae, Qso::Row::QtcReceived},
    {"WAE CW from the USA, QTCs sent", "WAEDX Contest", [] { return ownAt("W1QAA", "W1"); }, 144,
     bandsAndModes(kHfAndTopBand, {Mode::Cw}), mostly({"DL", "F", "G", "I", "IT9", "OH", "UA3", "SP", "EA"}, 60),
     waeExchange, dxscorers::wae, Qso::Row::QtcSent},
    {"WAE RTTY from the USA", "WAEDX Contest", [] { return ownAt("W1QAA", "W1"); }, 145,
     bandsAndModes(kHfAndTopBand, {Mode::Rtty}), anyPlace, waeExchange, dxscorers::wae, Qso::Row::QtcReceived},
    {"JIDX CW from the USA", "Japan Int DX Contest", [] { return ownAt("W1QAA", "W1"); }, 146,
     bandsAndModes(kHfAndTopBand, {Mode::Cw}), mostly({"JA", "JH", "JR", "JD1"}, 75), jidxExchange, dxscorers::jidx},
    {"JIDX phone from Japan", "Japan Int DX Contest", [] { return ownAt("JA1QAA", "JA"); }, 147,
     bandsAndModes(kHfAndTopBand, {Mode::Phone}), mostly({"JA", "JH"}, 15), jidxExchange, dxscorers::jidx},
    {"SP DX from Germany", "SP DX Contest (non SP)", [] { return ownAt("DL1QAA", "DL"); }, 148,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}), mostly({"SP", "SQ"}, 75), spDxExchange,
     dxscorers::spDx},
    {"OK-OM DX CW from Germany", "OK-OM DX Contest", [] { return ownAt("DL1QAA", "DL"); }, 149,
     bandsAndModes(kHfAndTopBand, {Mode::Cw}), mostly({"OK", "OM"}, 75), okOmExchange, dxscorers::okOmCw},
    {"OK-OM DX CW from the USA", "OK-OM DX Contest", [] { return ownAt("W1QAA", "W1"); }, 150,
     bandsAndModes(kHfAndTopBand, {Mode::Cw}), mostly({"OK", "OM"}, 85), okOmExchange, dxscorers::okOmCw},
    {"UBA DX CW from Germany", "UBA DX Contest", [] { return ownAt("DL1QAA", "DL"); }, 151,
     bandsAndModes(kHfAndTopBand, {Mode::Cw}),
     mostly({"ON", "OT", "ON", "DL", "F", "EA8", "UA3", "EU", "HB9", "G", "OH"}, 70), ubaExchange, dxscorers::ubaDx},
    {"UBA DX phone from the USA", "UBA DX Contest", [] { return ownAt("W1QAA", "W1"); }, 152,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Phone}), mostly({"ON", "OT"}, 60), ubaExchange,
     dxscorers::ubaDx},
    {"RSGB IOTA from a world station", "RSGB IOTA Contest", [] { return ownAt("DL1QAA", "DL"); }, 153,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     mostly({"G", "GM", "EI", "IT9", "EA8", "JA", "VK", "KH6", "UA3"}, 50), iotaExchange, dxscorers::rsgbIota},
    {"RSGB IOTA from an island", "RSGB IOTA Contest", islandStation, 154,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Cw, Mode::Phone}),
     mostly({"EA8", "G", "IT9", "JA", "ZL", "EU"}, 50), iotaExchange, dxscorers::rsgbIota},
    {"Stew Perry at low power", "Stew Perry Topband Distance Challenge", lowPowerStation, 155,
     bandsAndModes({"160", "160", "160", "160", "160", "160", "80"}, {Mode::Cw}), anyPlace, stewPerryExchange,
     dxscorers::stewPerry},
    {"CQP from outside California", "California QSO Party", [] { return ownAt("W1QAA", "W1", "CT"); }, 156,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}), mostly({"W6", "K6"}, 80), cqpExchange, dxscorers::cqp},
    {"CQP from inside California", "California QSO Party", [] { return ownAt("W6QAA", "W6", "CA"); }, 157,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}, 300),
     mostly({"W1", "K2", "W3", "N4", "K5", "W6", "K6", "W7", "K8", "W9", "K0", "VE3", "VE7", "KL7"}, 80), cqpExchange,
     dxscorers::cqp},
    {"UN DX from the USA", "UN DX Contest", [] { return ownAt("W1QAA", "W1"); }, 158,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}), mostly({"UN", "W1", "K5", "VE3", "DL", "JA", "UA9"}, 60),
     unDxExchange, dxscorers::unDx},
    {"UN DX from Kazakhstan", "UN DX Contest", [] { return ownAt("UN7QAA", "UN"); }, 159,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Cw, Mode::Phone}),
     mostly({"UN", "UA9", "RA0", "DL", "F", "W1", "JA", "VU"}, 60), unDxExchange, dxscorers::unDx},
    {"WAG from Germany", "Worked All Germany Contest", [] { return ownAt("DL1QAA", "DL"); }, 160,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     mostly({"DL", "DK", "F", "IT9", "I", "GM", "W1", "JA"}, 60), wagExchange, dxscorers::wag},
    {"WAG from France", "Worked All Germany Contest", [] { return ownAt("F5QAA", "F"); }, 161,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}), mostly({"DL", "DK"}, 70), wagExchange, dxscorers::wag},
    {"Helvetia from Germany", "Helvetia Contest", [] { return ownAt("DL1QAA", "DL"); }, 162,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     mostly({"HB9", "HB9", "DL", "F", "W1", "JA"}, 60), helvetiaExchange, dxscorers::helvetia},
    {"Helvetia from Switzerland", "Helvetia Contest", [] { return ownAt("HB9QAA", "HB9"); }, 163,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}), mostly({"HB9", "DL", "I", "W1", "VK"}, 60),
     helvetiaExchange, dxscorers::helvetia},
    {"Africa All Mode from South Africa", "Africa All MD International DX Contest",
     [] { return ownAt("ZS6QAA", "ZS"); }, 164, bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}),
     mostly({"ZS", "CN", "SU", "5N", "EA8", "DL", "W1"}, 60), noExchange, dxscorers::africaAllMode},
    {"Africa All Mode from the USA", "Africa All MD International DX Contest", [] { return ownAt("W1QAA", "W1"); },
     165, bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}), mostly({"ZS", "CN", "SU", "5N", "EA8"}, 50),
     noExchange, dxscorers::africaAllMode},
    {"HA DX from Germany", "Hungarian DX Contest", [] { return ownAt("DL1QAA", "DL"); }, 166,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}), mostly({"HA", "HA", "DL", "F", "W1"}, 60), haDxExchange,
     dxscorers::haDx},
    {"HA DX from Hungary", "Hungarian DX Contest", [] { return ownAt("HA5QAA", "HA"); }, 167,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}), mostly({"HA", "DL", "OK", "W1", "JA"}, 60),
     haDxExchange, dxscorers::haDx},
    {"LZ DX from Germany", "LZ DX Contest", [] { return ownAt("DL1QAA", "DL"); }, 168,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}), lzDxPlace, lzDxExchange, dxscorers::lzDx},
    {"LZ DX from Bulgaria", "LZ DX Contest", [] { return ownAt("LZ1QAA", "LZ"); }, 169,
     bandsAndModes({"80", "40", "20", "15", "10"}, {Mode::Cw, Mode::Phone}), lzDxPlace, lzDxExchange,
     dxscorers::lzDx},
    {"ARI DX from Germany", "ARI International DX Contest", [] { return ownAt("DL1QAA", "DL"); }, 170,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone, Mode::Rtty}), mostly({"I", "IT9", "DL", "F", "W1", "JA"}, 60),
     ariDxExchange, dxscorers::ariDx},
    {"ARI DX from Italy", "ARI International DX Contest", [] { return ownAt("I2QAA", "I"); }, 171,
     bandsAndModes(kHfAndTopBand, {Mode::Cw, Mode::Phone}), mostly({"I", "IT9", "DL", "F", "W1", "JA"}, 60),
     ariDxExchange, dxscorers::ariDx},
};

} // namespace dxpublished
