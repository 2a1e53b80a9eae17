#pragma once
// Logs of the ARRL's contests and the IARU HF World Championship made up
// for the comparison with the published rules: stations of every continent
// and of the contests' own areas, written down by hand with where they are
// and what they send (their sections, states, provinces and zones), and a
// generator that works them on the contest's bands and modes with the
// exchanges they send, dupes, the same stations on other bands and modes,
// and exchanges the rules give nothing for.
#include "ArrlScorers.h"

#include <QRandomGenerator>
#include <QString>

#include <string>
#include <vector>

namespace published {

// Stations of a call area: the prefix their calls begin with, where they
// are, their ITU zone, and what they send as their section, their state or
// province (10 m, RTTY Roundup).
struct CallArea
{
    const char* prefix;
    Place place;
    const char* ituZone;
    std::vector<const char*> sections;
    std::vector<const char*> states;
};

inline const std::vector<CallArea>& callAreas()
{
    using A = Area;
    static const std::vector<CallArea> areas{
        {"K1", {A::Lower48, "291", "NA"}, "8", {"CT", "EMA", "ME", "NH", "RI", "VT", "WMA"},
         {"CT", "MA", "ME", "NH", "RI", "VT"}},
        {"W2", {A::Lower48, "291", "NA"}, "8", {"ENY", "NLI", "NNJ", "NNY", "SNJ", "WNY"}, {"NY", "NJ"}},
        {"N3", {A::Lower48, "291", "NA"}, "8", {"DE", "EPA", "MDC", "WPA"}, {"DE", "PA", "MD", "DC"}},
        {"K4", {A::Lower48, "291", "NA"}, "8", {"AL", "GA", "KY", "NC", "NFL", "SC", "SFL", "WCF", "TN", "VA"},
         {"AL", "GA", "KY", "NC", "FL", "SC", "TN", "VA"}},
        {"W5", {A::Lower48, "291", "NA"}, "7", {"AR", "LA", "MS", "NM", "NTX", "OK", "STX", "WTX"},
         {"AR", "LA", "MS", "NM", "TX", "OK"}},
        {"N6", {A::Lower48, "291", "NA"}, "6", {"EB", "LAX", "ORG", "SB", "SCV", "SDG", "SF", "SJV", "SV"}, {"CA"}},
        {"K7", {A::Lower48, "291", "NA"}, "6", {"AZ", "EWA", "ID", "MT", "NV", "OR", "UT", "WWA", "WY"},
         {"AZ", "WA", "ID", "MT", "NV", "OR", "UT", "WY"}},
        {"W8", {A::Lower48, "291", "NA"}, "8", {"MI", "OH", "WV"}, {"MI", "OH", "WV"}},
        {"K9", {A::Lower48, "291", "NA"}, "8", {"IL", "IN", "WI"}, {"IL", "IN", "WI"}},
        {"W0", {A::Lower48, "291", "NA"}, "7", {"CO", "IA", "KS", "MN", "MO", "NE", "ND", "SD"},
         {"CO", "IA", "KS", "MN", "MO", "NE", "ND", "SD"}},
        {"KL7", {A::Alaska, "6", "NA"}, "1", {"AK"}, {"AK"}},
        {"KH6", {A::Hawaii, "110", "OC"}, "61", {"PAC"}, {"HI"}},
        {"KP4", {A::UsPossession, "202", "NA"}, "11", {"PR"}, {}},
        {"KP2", {A::UsPossession, "285", "NA"}, "11", {"VI"}, {}},
        {"KH2", {A::UsPossession, "103", "OC"}, "64", {"PAC"}, {}},
        {"VE1", {A::Canada, "1", "NA"}, "9", {"NS"}, {"NS"}},
        {"VE2", {A::Canada, "1", "NA"}, "4", {"QC"}, {"QC"}},
        {"VE3", {A::Canada, "1", "NA"}, "4", {"ONE", "ONN", "ONS", "GH"}, {"ON"}},
        {"VE4", {A::Canada, "1", "NA"}, "3", {"MB"}, {"MB"}},
        {"VE5", {A::Canada, "1", "NA"}, "3", {"SK"}, {"SK"}},
        {"VE6", {A::Canada, "1", "NA"}, "2", {"AB"}, {"AB"}},
        {"VE7", {A::Canada, "1", "NA"}, "2", {"BC"}, {"BC"}},
        {"VE9", {A::Canada, "1", "NA"}, "9", {"NB"}, {"NB"}},
        {"VO1", {A::Canada, "1", "NA"}, "9", {"NL"}, {"NL"}},
        {"VY2", {A::Canada, "1", "NA"}, "9", {"PE"}, {"PE"}},
        {"VY1", {A::Canada, "1", "NA"}, "2", {"TER"}, {"YT"}},
        {"XE1", {A::Mexico, "50", "NA"}, "10", {}, {"JAL", "CMX", "EMX", "PUE", "MIC", "GTO", "QRO", "MOR"}},
        {"XE2", {A::Mexico, "50", "NA"}, "10", {}, {"SON", "CHH", "NLE", "BAC", "COA", "TAM", "SIN", "DGO"}},
        {"XE3", {A::Mexico, "50", "NA"}, "11", {}, {"YUC", "QUI", "VER", "TAB", "CAM", "CHI", "OAX"}},
        {"DL", {A::Dx, "230", "EU"}, "28", {}, {}},
        {"G", {A::Dx, "223", "EU"}, "27", {}, {}},
        {"F", {A::Dx, "227", "EU"}, "27", {}, {}},
        {"I", {A::Dx, "248", "EU"}, "28", {}, {}},
        {"EA", {A::Dx, "281", "EU"}, "37", {}, {}},
        {"OH", {A::Dx, "224", "EU"}, "18", {}, {}},
        {"SP", {A::Dx, "269", "EU"}, "28", {}, {}},
        {"OK", {A::Dx, "503", "EU"}, "28", {}, {}},
        {"HA", {A::Dx, "239", "EU"}, "28", {}, {}},
        {"UA3", {A::Dx, "54", "EU"}, "29", {}, {}},
        {"UA0", {A::Dx, "15", "AS"}, "32", {}, {}},
        {"JA1", {A::Dx, "339", "AS"}, "45", {}, {}},
        {"VU2", {A::Dx, "324", "AS"}, "41", {}, {}},
        {"4X", {A::Dx, "336", "AS"}, "39", {}, {}},
        {"HL", {A::Dx, "137", "AS"}, "44", {}, {}},
        {"ZS6", {A::Dx, "462", "AF"}, "57", {}, {}},
        {"CN8", {A::Dx, "446", "AF"}, "37", {}, {}},
        {"5Z4", {A::Dx, "430", "AF"}, "48", {}, {}},
        {"VK2", {A::Dx, "150", "OC"}, "59", {}, {}},
        {"ZL1", {A::Dx, "170", "OC"}, "60", {}, {}},
        {"PY2", {A::Dx, "108", "SA"}, "15", {}, {}},
        {"LU1", {A::Dx, "100", "SA"}, "14", {}, {}},
        {"CE3", {A::Dx, "112", "SA"}, "14", {}, {}},
        {"TI2", {A::Dx, "308", "NA"}, "11", {}, {}},
        {"HI8", {A::Dx, "72", "NA"}, "11", {}, {}},
    };
    return areas;
}

// The HQ stations and IARU officials of the IARU HF World Championship:
// the call, the society or office it sends, where it is.
struct Headquarters
{
    const char* call;
    const char* sends;
    Place place;
};

inline const std::vector<Headquarters>& headquarters()
{
    using A = Area;
    static const std::vector<Headquarters> hq{
        {"DA0HQ", "DARC", {A::Dx, "230", "EU"}},   {"W1AW", "ARRL", {A::Lower48, "291", "NA"}},
        {"EF4HQ", "URE", {A::Dx, "281", "EU"}},    {"TM0HQ", "REF", {A::Dx, "227", "EU"}},
        {"OL9HQ", "CRC", {A::Dx, "503", "EU"}},    {"II2HQ", "ARI", {A::Dx, "248", "EU"}},
        {"8N1HQ", "JARL", {A::Dx, "339", "AS"}},   {"ZW5B", "LABRE", {A::Dx, "108", "SA"}},
        {"HB9XXX", "R1", {A::Dx, "287", "EU"}},     {"VE3XXX", "R2", {A::Canada, "1", "NA"}},
        {"VK2XXX", "R3", {A::Dx, "150", "OC"}},     {"K1XXX", "AC", {A::Lower48, "291", "NA"}},
    };
    return hq;
}

// One contact of a generated log: the paper log's line and what the log
// file keeps of it.
struct Generated
{
    Logged logged;
    QString zone; // the ITU zone of the station (IARU's zone box)
    QString nr, precedence, check; // the Sweepstakes' other fields
};

// The contests a log is generated for, each with its bands, modes and
// exchange.
enum class Made { Iaru, Sweepstakes, Ten, TopBand, Roundup };

inline QString suffixOf(QRandomGenerator& random)
{
    // Two or three letters: no call area's special calls.
    static const char kLetters[] = "ABCDEFGHIJKLMNOPRSTUVWY";
    const int n = random.bounded(2) ? 3 : 2;
    QString s;
    for (int i = 0; i < n; ++i)
        s += QLatin1Char(kLetters[random.bounded(int(sizeof kLetters) - 1)]);
    return s;
}

// The call of a station of the area: the area's prefix, a digit where the
// prefix has none, the suffix.
inline QString callOf(const CallArea& a, const QString& suffix)
{
    QString call = QLatin1String(a.prefix);
    if (!call.back().isDigit())
        call += QLatin1Char('1');
    return call + suffix;
}

template <typename T>
const T& pickOf(QRandomGenerator& random, const std::vector<T>& from)
{
    return from[size_t(random.bounded(int(from.size())))];
}

// A log of `count` contacts of the contest, reproducible by its seed.
inline std::vector<Generated> generate(Made contest, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    const std::vector<CallArea>& areas = callAreas();
    std::vector<const CallArea*> wve, dx, usa;
    for (const CallArea& a : areas) {
        (a.place.area == Area::Dx || a.place.area == Area::Mexico ? dx : wve).push_back(&a);
        if (a.place.area == Area::Lower48)
            usa.push_back(&a);
    }
    std::vector<const char*> bands;
    std::vector<const char*> modes;
    switch (contest) {
    case Made::Iaru: bands = {"160", "80", "40", "20", "15", "10"}; modes = {"CW", "PH"}; break;
    case Made::Sweepstakes: bands = {"160", "80", "40", "20", "15", "10"}; modes = {"CW"}; break;
    case Made::Ten: bands = {"10"}; modes = {"CW", "PH"}; break;
    case Made::TopBand: bands = {"160"}; modes = {"CW"}; break;
    case Made::Roundup: bands = {"80", "40", "20", "15", "10"}; modes = {"RY"}; break;
    }
    std::vector<Generated> log;
    std::set<std::string> calls;
    int serial = 0;
    while (int(log.size()) < count) {
        const int roll = random.bounded(100);
        // A contact worked again: on the same band and mode (a dupe), or on
        // another band or in another mode.
        if (roll < 14 && log.size() > 10) {
            Generated again = log[size_t(random.bounded(int(log.size())))];
            if (roll >= 5) {
                again.logged.band = bands[size_t(random.bounded(int(bands.size())))];
                again.logged.mode = modes[size_t(random.bounded(int(modes.size())))];
            }
            again.nr = QString::number(++serial);
            log.push_back(again);
            continue;
        }
        Generated g;
        g.logged.band = bands[size_t(random.bounded(int(bands.size())))];
        g.logged.mode = modes[size_t(random.bounded(int(modes.size())))];
        // The stations worked: the contest's own area most, DX, and for the
        // IARU contest its HQ stations and officials.
        const bool dxSide = contest == Made::Iaru || contest == Made::Ten || contest == Made::Roundup;
        const CallArea* area = roll < (dxSide ? 55 : 90) ? pickOf(random, wve) : pickOf(random, dx);
        QString call = callOf(*area, suffixOf(random));
        g.logged.place = area->place;
        g.zone = QLatin1String(area->ituZone);
        QString received;
        switch (contest) {
        case Made::Iaru:
            received = g.zone;
            if (roll >= 95) {
                const Headquarters& hq = pickOf(random, headquarters());
                call = QLatin1String(hq.call);
                received = QLatin1String(hq.sends);
                g.logged.place = hq.place;
            } else if (roll == 94) {
                received = QStringLiteral("95"); // no ITU zone
            } else if (roll == 93) {
                call += QStringLiteral("/MM");
                received = QString::number(1 + random.bounded(90));
            }
            break;
        case Made::Sweepstakes:
            g.nr = QString::number(++serial);
            g.precedence = QString(QLatin1Char("QABUMS"[random.bounded(6)]));
            g.check = QString::number(50 + random.bounded(50));
            if (area->sections.empty())
                received = QStringLiteral("DX");
            else
                received = QLatin1String(pickOf(random, area->sections));
            if (roll == 89)
                received = QStringLiteral("ON"); // Ontario sends one of its four sections
            else if (roll == 88)
                received = QStringLiteral("GTA"); // the Golden Horseshoe since 2023
            break;
        case Made::Ten:
            if (!area->states.empty())
                received = QLatin1String(pickOf(random, area->states));
            else
                received = QString::number(++serial);
            if (roll >= 50 && area->place.area == Area::Lower48) {
                call += random.bounded(2) ? QStringLiteral("/N") : QStringLiteral("/T");
            } else if (roll == 49) {
                call += QStringLiteral("/MM");
                received = random.bounded(3) ? QStringLiteral("R%1").arg(1 + random.bounded(3)) : QStringLiteral("2");
            } else if (roll == 48 && area->place.area == Area::Lower48) {
                received = QString::number(++serial); // a serial where the state belongs
            }
            break;
        case Made::TopBand:
            // A DX station sends its report alone: the log keeps "DX".
            received = area->sections.empty() ? QStringLiteral("DX") : QLatin1String(pickOf(random, area->sections));
            if (roll == 89)
                g.logged.mode = "PH"; // the contest is CW only
            break;
        case Made::Roundup:
            if (area->place.area == Area::Lower48 || area->place.area == Area::Canada)
                received = QLatin1String(pickOf(random, area->states));
            else
                received = QString::number(++serial);
            if (roll == 54)
                g.logged.mode = "CW"; // the contest is RTTY only
            break;
        }
        // Each made-up call once: a station keeps its place and exchange.
        if (!calls.insert(call.toStdString()).second)
            continue;
        g.logged.call = call.toStdString();
        g.logged.received = received.toStdString();
        log.push_back(g);
    }
    return log;
}

} // namespace published
