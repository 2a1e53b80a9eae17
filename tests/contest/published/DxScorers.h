#pragma once
// Scorers of the DX, European, distance and party contests written from
// the sponsors' published rules alone, to check the program by: each takes
// the own station and a log (per contact the call, band, mode, what the
// station sent, and where it is as a hand-written table of stations says,
// not as the program's prefix table places it) and gives per contact the
// points, the new multipliers and whether it is a dupe, and the log's
// points, multipliers and score. Each scorer names the rules it follows.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace dxscorers {

// Where a station is, as the contests' rules ask it.
struct Where
{
    QString dxcc;      // the DXCC entity, by its name ("Germany")
    QString wae;       // the country of the WAE list ("Sicily"), else the DXCC entity
    QString continent; // "EU", "NA", "SA", "AF", "AS", "OC"
};

enum class Mode { Cw, Phone, Rtty, Psk };

// One row of the log: a contact, or a line of a QTC series sent to or
// received from the station.
struct Qso
{
    enum class Row { Contact, QtcSent, QtcReceived };
    QString call; // the station worked (of a QTC row: the partner)
    QString band; // "160" ... "10"
    Mode mode = Mode::Cw;
    Where where;
    // What the station sent: its CQ zone, its state, province, call area or
    // county, the contest's other exchange (prefecture, province, district,
    // IOTA reference), its grid square, its serial number.
    QString zone, qth, info, grid, serial;
    Row row = Row::Contact;
    // Of a QTC row, the contact its line reports: the call and the serial
    // number that station gave.
    QString qtcCall = {}, qtcSerial = {};
};

struct Own
{
    QString call;
    Where where;
    QString qth;   // the own state
    QString grid;  // the own grid square
    QString iota;  // the own IOTA reference ("" for a world station)
    QString power; // HIGH, LOW, QRP
    // What the own station sends in entry column 11 where the rules read
    // it (a club's "TRC" of its members); "" for none.
    QString sent11;
    // What it sends in entry column 7 where the rules read it (the class of
    // a Field Day entry), and where its power comes from (the source a
    // Field Day entry gives); "" for none.
    QString sent7 = {};
    QString powerSource = {};
};

struct Line
{
    double points = 0;
    int newMultipliers = 0;
    bool dupe = false;
};

struct Result
{
    std::vector<Line> lines;
    double points = 0;
    double multipliers = 0; // weighted where the rules weigh them
    double score = 0;
};

// ---- facts the rules name ------------------------------------------------------

inline bool isIn(const QString& value, std::initializer_list<const char*> list)
{
    for (const char* item : list)
        if (value == QLatin1String(item))
            return true;
    return false;
}

inline QString up(const QString& s) { return s.trimmed().toUpper(); }

// The 48 contiguous states and DC.
inline bool contiguousStateOrDc(const QString& s)
{
    return isIn(up(s), {"AL", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "ID", "IL", "IN", "IA", "KS",
                        "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM",
                        "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA",
                        "WA", "WV", "WI", "WY"});
}
inline bool fiftyStates(const QString& s)
{
    return up(s) != QLatin1String("DC") && (contiguousStateOrDc(s) || isIn(up(s), {"AK", "HI"}));
}
inline bool canadianProvince(const QString& s)
{
    return isIn(up(s), {"NS", "NB", "PE", "NL", "QC", "ON", "MB", "SK", "AB", "BC", "NT", "NU", "YT"});
}

inline int number(const QString& s, int from, int to)
{
    bool ok = false;
    const QString t = s.trimmed();
    for (QChar ch : t)
        if (!ch.isDigit())
            return 0;
    const int n = t.toInt(&ok);
    return ok && n >= from && n <= to ? n : 0;
}

// The call area of a call: a lone digit after a slash, else the last digit
// of the part before the suffix letters.
inline int callArea(const QString& call)
{
    const QStringList parts = up(call).split(u'/');
    if (parts.size() > 1 && parts.last().size() == 1 && parts.last().at(0).isDigit())
        return parts.last().at(0).unicode() - u'0';
    const QString base = parts.first();
    int area = -1;
    for (qsizetype i = 0; i < base.size(); ++i)
        if (base.at(i).isDigit())
            area = base.at(i).unicode() - u'0';
    return area;
}

// The WPX prefix of a plain call ("W1AW", "DL2XYZ/P", "K1ZW/4"): the call
// up to its last digit, that digit replaced by a lone digit after a slash.
inline QString wpxPrefix(const QString& call)
{
    const QStringList parts = up(call).split(u'/');
    const QString base = parts.first();
    qsizetype last = -1;
    for (qsizetype i = 0; i < base.size(); ++i)
        if (base.at(i).isDigit())
            last = i;
    QString prefix = last < 0 ? base.left(2) + u'0' : base.left(last + 1);
    if (parts.size() > 1 && parts.last().size() == 1 && parts.last().at(0).isDigit())
        prefix = prefix.left(prefix.size() - 1) + parts.last();
    return prefix;
}

inline bool maritime(const QString& call) { return up(call).endsWith(QLatin1String("/MM")); }

// What the rules give one row of the log that is no dupe: its points and
// the multipliers it offers (each counts once in the log, by its weight);
// nothing for a row the rules give nothing.
struct Credit
{
    double points = 0;
    std::vector<std::pair<QString, double>> multipliers = {};
};

// Scores a log row by row: a row whose key (the station and what the rules
// count it once per) was seen before is a dupe; a row without a key (a QTC
// row) is never one. The score is the points times the weighted
// multipliers.
template <typename Key, typename Rule>
Result scoreBy(const std::vector<Qso>& log, Key key, Rule rule)
{
    Result r;
    QSet<QString> worked, mults;
    for (const Qso& q : log) {
        Line l;
        const QString k = key(q);
        l.dupe = !k.isEmpty() && worked.contains(k);
        if (!k.isEmpty())
            worked.insert(k);
        if (!l.dupe) {
            const std::optional<Credit> c = rule(q);
            if (c) {
                l.points = c->points;
                for (const auto& [m, weight] : c->multipliers)
                    if (!mults.contains(m)) {
                        mults.insert(m);
                        ++l.newMultipliers;
                        r.multipliers += weight;
                    }
            }
        }
        r.points += l.points;
        r.lines.push_back(l);
    }
    r.score = r.points * r.multipliers;
    return r;
}

inline QString onBand(const Qso& q) { return up(q.call) + u'|' + q.band; }
inline QString onBandAndMode(const Qso& q)
{
    return onBand(q) + (q.mode == Mode::Cw ? "|CW" : q.mode == Mode::Phone ? "|PH" : q.mode == Mode::Psk ? "|PSK" : "|RY");
}

// ---- CQ World Wide RTTY: the 2022 rules (CQ Amateur Radio) -----------------------

// Five bands, a station once per band. 3 points between continents, 2
// between countries of one continent, 1 within the own country. A zone, a
// country (DXCC and WAE lists, IG9/IH9) and a W/VE QTH (48 states, DC, 14
// Canadian call areas with VO1 "NL" and VO2 "LB") once per band; a maritime
// mobile station its zone only; KL7 and KH6 countries only.
inline Result cqWwRtty(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        Credit c{q.where.wae == own.where.wae ? 1.0 : q.where.continent == own.where.continent ? 2.0 : 3.0};
        if (const int zone = number(q.zone, 1, 40))
            c.multipliers.push_back({QStringLiteral("zone %1 %2").arg(q.band).arg(zone), 1});
        if (maritime(q.call))
            return c;
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.wae, 1});
        const QString qth = up(q.qth);
        const bool usa = q.where.dxcc == QLatin1String("United States") && contiguousStateOrDc(qth);
        const bool canada =
            q.where.dxcc == QLatin1String("Canada") && (canadianProvince(qth) || qth == QLatin1String("LB"));
        if (usa || canada)
            c.multipliers.push_back({QStringLiteral("qth ") + q.band + u' ' + qth, 1});
        return c;
    });
}

// ---- CQ WPX RTTY: the 2024 rules (cqwpxrtty.com) ------------------------------------

// 80 to 10 m, a station once per band. Different continents 3 points,
// the same continent 2, the own country 1, each doubled on 80 and 40 m.
// Each prefix once.
inline Result wpxRtty(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        double points = q.where.dxcc == own.where.dxcc ? 1 : q.where.continent == own.where.continent ? 2 : 3;
        if (isIn(q.band, {"80", "40"}))
            points *= 2;
        return Credit{points, {{wpxPrefix(q.call), 1}}};
    });
}

// ---- WAE DX: the 2016 rules (DARC) ---------------------------------------------------

// 80 to 10 m, a station once per band. CW and SSB: Europe works the rest
// of the world only, 1 point a contact; Europeans count the DXCC entities
// outside Europe, non-Europeans the WAE countries of Europe; the call areas
// of W, VE, VK, ZL, ZS, JA, PY and Asiatic Russia are multipliers in the
// place of their country. RTTY: everyone works everyone, and everyone
// counts the WAE list in Europe, the DXCC list outside it and the call
// areas. Multipliers once per band, weighed 4 on 80 m, 3 on 40 m, 2 on the
// others. A QTC is 1 point, at most 10 with one station; in CW and SSB
// only non-Europeans send them to Europeans, in RTTY they go either way
// between continents. A QTC reports a contact once and never back to the
// station of that contact: a station sends its own contacts that count
// (no dupe, one with points), each once; a line received counts once, and
// none that reports a contact with the receiver itself. Score: (QSO points
// + QTC points) x weighted multipliers.
inline Result wae(const Own& own, const std::vector<Qso>& log)
{
    const bool ownEurope = own.where.continent == QLatin1String("EU");
    QHash<QString, int> qtcs;
    QHash<QString, QStringList> toReport; // by call, the serials of the own contacts not reported yet
    QSet<QString> received;
    auto key = [](const Qso& q) { return q.row == Qso::Row::Contact ? onBand(q) : QString(); };
    return scoreBy(log, key, [&](const Qso& q) -> std::optional<Credit> {
        const bool europe = q.where.continent == QLatin1String("EU");
        if (q.row != Qso::Row::Contact) {
            bool allowed = false;
            if (q.mode == Mode::Rtty)
                allowed = q.where.continent != own.where.continent;
            else if (q.row == Qso::Row::QtcSent)
                allowed = !ownEurope && europe;
            else
                allowed = ownEurope && !europe;
            const QString reported = up(q.qtcCall);
            int& n = qtcs[up(q.call)];
            if (!allowed || reported.isEmpty() || n >= 10)
                return std::nullopt;
            if (q.row == Qso::Row::QtcSent) {
                if (reported == up(q.call) || !toReport.contains(reported))
                    return std::nullopt;
                QStringList& serials = toReport[reported];
                qsizetype at = serials.indexOf(q.qtcSerial.trimmed());
                if (at < 0)
                    at = serials.indexOf(QString());
                if (at < 0)
                    return std::nullopt;
                serials.removeAt(at);
            } else {
                const QString line = up(q.call) + u'|' + reported + u'|' + q.qtcSerial.trimmed();
                if (reported == up(own.call) || received.contains(line))
                    return std::nullopt;
                received.insert(line);
            }
            ++n;
            return Credit{1};
        }
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || (q.mode != Mode::Rtty && europe == ownEurope))
            return std::nullopt;
        toReport[up(q.call)].append(q.serial.trimmed());
        Credit c{1};
        if (maritime(q.call))
            return c;
        QString mult;
        if (isIn(q.where.dxcc, {"United States", "Canada", "Australia", "New Zealand", "South Africa", "Japan",
                                "Brazil", "Asiatic Russia"}))
            mult = q.where.dxcc + QStringLiteral(" area %1").arg(callArea(q.call));
        else
            mult = europe ? q.where.wae : q.where.dxcc;
        const double weight = q.band == QLatin1String("80") ? 4 : q.band == QLatin1String("40") ? 3 : 2;
        c.multipliers.push_back({q.band + u' ' + mult, weight});
        return c;
    });
}

// ---- Japan International DX: the 2020 rules (jidx.org) --------------------------------

inline bool japan(const Where& w) { return isIn(w.dxcc, {"Japan", "Ogasawara", "Minami Torishima"}); }

// Japanese stations work the rest of the world and the rest works them, a
// station once per band. 1.8 MHz 4 points, 3.5 and 28 MHz 2, the others 1
// (phone has no 1.8 MHz). Outside Japan each prefecture (01-50, with the
// JD1 islands) once per band; in Japan each DXCC entity and each CQ zone
// once per band.
inline Result jidx(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, onBand, [&](const Qso& q) -> std::optional<Credit> {
        const bool band =
            isIn(q.band, {"80", "40", "20", "15", "10"}) || (q.band == QLatin1String("160") && q.mode == Mode::Cw);
        if (!band || japan(q.where) == japan(own.where))
            return std::nullopt;
        Credit c{q.band == QLatin1String("160") ? 4.0 : isIn(q.band, {"80", "10"}) ? 2.0 : 1.0};
        if (japan(own.where)) {
            if (const int zone = number(q.info, 1, 40))
                c.multipliers.push_back({QStringLiteral("zone %1 %2").arg(q.band).arg(zone), 1});
            if (!maritime(q.call))
                c.multipliers.push_back({q.band + u' ' + q.where.dxcc, 1});
        } else if (const int prefecture = number(q.info, 1, 50)) {
            c.multipliers.push_back({QStringLiteral("%1 %2").arg(q.band).arg(prefecture), 1});
        }
        return c;
    });
}

// ---- SP DX: the rules of the PZK (spdxcontest.pzk.org.pl) -------------------------------

// CW and phone, a station once per band and mode. Foreign stations work
// Polish stations only, 3 points each, and count the 16 provinces (B C D F
// G J K L M O P R S U W Z) once per band regardless of mode.
inline Result spDx(const Own&, const std::vector<Qso>& log)
{
    return scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || q.where.dxcc != QLatin1String("Poland"))
            return std::nullopt;
        Credit c{3};
        const QString p = up(q.info);
        if (isIn(p, {"B", "C", "D", "F", "G", "J", "K", "L", "M", "O", "P", "R", "S", "U", "W", "Z"}))
            c.multipliers.push_back({q.band + u' ' + p, 1});
        return c;
    });
}

// ---- OK-OM DX, CW: the rules of the Czech Radio Club (2004 to 2016) ----------------------

// A station once per band. Foreign stations work OK and OM stations only:
// from Europe 1 point, from elsewhere 3; each district (three letters) once
// per band.
inline Result okOmCw(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode != Mode::Cw || !isIn(q.where.dxcc, {"Czech Republic", "Slovak Republic"}))
            return std::nullopt;
        Credit c{own.where.continent == QLatin1String("EU") ? 1.0 : 3.0};
        const QString d = up(q.info);
        bool letters = d.size() == 3;
        for (QChar ch : d)
            letters = letters && ch >= u'A' && ch <= u'Z';
        if (letters)
            c.multipliers.push_back({q.band + u' ' + d, 1});
        return c;
    });
}

// ---- UBA DX: the UBA's rules (2000 wording, 2023 membership and exclusions) ---------------

inline bool excludedByTheSponsors(const Where& w)
{
    return isIn(w.dxcc, {"European Russia", "Asiatic Russia", "Kaliningrad", "Belarus"});
}

// From outside Belgium, a station once per band, CW and SSB: a Belgian
// station 10 points, a station of a member state of the European Union 3,
// any other 1; the Belgian provinces (AN BR BW HT LB LG LU NM OV VB WV),
// the Belgian prefixes and the member states of the Union (27, with their
// islands and outermost regions) once per band. Russia and Belarus count
// nothing (2023).
inline Result ubaDx(const Own&, const std::vector<Qso>& log)
{
    return scoreBy(log, onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"80", "40", "20", "15", "10"}) || excludedByTheSponsors(q.where))
            return std::nullopt;
        if (q.where.dxcc == QLatin1String("Belgium")) {
            Credit c{10, {{q.band + QStringLiteral(" prefix ") + wpxPrefix(q.call), 1}}};
            const QString p = up(q.info);
            if (isIn(p, {"AN", "BR", "BW", "HT", "LB", "LG", "LU", "NM", "OV", "VB", "WV"}))
                c.multipliers.insert(c.multipliers.begin(), {q.band + QStringLiteral(" province ") + p, 1});
            return c;
        }
        const bool member = isIn(q.where.dxcc, {"Austria", "Belgium", "Bulgaria", "Croatia", "Cyprus",
                                                "Czech Republic", "Denmark", "Estonia", "Finland", "France",
                                                "Germany", "Greece", "Hungary", "Ireland", "Italy", "Latvia",
                                                "Lithuania", "Luxembourg", "Malta", "Netherlands", "Poland",
                                                "Portugal", "Romania", "Slovak Republic", "Slovenia", "Spain",
                                                "Sweden", "Canary Islands", "Aland Islands", "Azores"});
        if (!member)
            return Credit{1};
        Credit c{3};
        if (!maritime(q.call))
            c.multipliers.push_back({q.band + QStringLiteral(" country ") + q.where.dxcc, 1});
        return c;
    });
}

// ---- UN DX: the rules of the Kazakhstan Federation of Radiosport and Radioamateur ----------

// CW and SSB on 80 to 10 m, a station once per band and mode, everyone
// works everyone: the own country 2 points, another country of the own
// continent 3, another continent 5, a Kazakh station 10 to a station outside
// Kazakhstan. Each KDA district (one letter and two digits, sent by Kazakh
// stations) and each DXCC entity once per band (undxc.kz, 2021).
inline Result unDx(const Own& own, const std::vector<Qso>& log)
{
    const bool home = own.where.dxcc == QLatin1String("Kazakhstan");
    return scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool kazakh = q.where.dxcc == QLatin1String("Kazakhstan");
        Credit c{kazakh && !home                        ? 10.0
                 : q.where.dxcc == own.where.dxcc       ? 2.0
                 : q.where.continent == own.where.continent ? 3.0
                                                        : 5.0};
        const QString d = up(q.info);
        const auto digit = [](QChar ch) { return ch >= u'0' && ch <= u'9'; };
        if (kazakh && d.size() == 3 && d[0] >= u'A' && d[0] <= u'Z' && digit(d[1]) && digit(d[2]))
            c.multipliers.push_back({QStringLiteral("district ") + q.band + u' ' + d, 1});
        if (!maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        return c;
    });
}

// ---- Worked All Germany: the DARC's rules (darc.de, 2017) -------------------------------

// The district of a DOK: its first letter ("P33" is in P; of a special DOK
// such as "75JD" the first letter, J, counts); "NM" (a German station
// outside the DARC) is no DOK.
inline QString dokDistrict(const QString& text)
{
    const QString dok = up(text);
    if (dok == QLatin1String("NM"))
        return QString();
    for (QChar ch : dok)
        if (ch >= u'A' && ch <= u'Z')
            return QString(ch);
    return QString();
}

// 80 to 10 m, CW and SSB, a station once per band and mode. German
// stations work everyone: Germany 1 point, another European country 3,
// another continent 5; each DXCC/WAE country once per band whatever the
// mode. The others work German stations only, 3 points each; each German
// district (the first letter of the DOK) once per band whatever the mode.
inline Result wag(const Own& own, const std::vector<Qso>& log)
{
    const bool german = own.where.dxcc == QLatin1String("Germany");
    return scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool theyGerman = q.where.dxcc == QLatin1String("Germany");
        if (!german) {
            if (!theyGerman)
                return std::nullopt;
            Credit c{3};
            if (const QString d = dokDistrict(q.info); !d.isEmpty())
                c.multipliers.push_back({QStringLiteral("district ") + q.band + u' ' + d, 1});
            return c;
        }
        Credit c{theyGerman ? 1.0 : q.where.continent == QLatin1String("EU") ? 3.0 : 5.0};
        if (!maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.wae, 1});
        return c;
    });
}

// ---- Helvetia: the USKA's rules (uska.ch, 2017 on) -----------------------------------------

inline bool swissCanton(const QString& s)
{
    return isIn(up(s), {"AG", "AI", "AR", "BE", "BL", "BS", "FR", "GE", "GL", "GR", "JU", "LU", "NE",
                        "NW", "OW", "SG", "SH", "SO", "SZ", "TG", "TI", "UR", "VD", "VS", "ZG", "ZH"});
}

// 160 to 10 m, CW, SSB and digital, a station once per band and mode,
// everyone works everyone: a station in Switzerland 10 points, another
// station of the own continent 1, another continent 3. Each canton (the
// Swiss stations send theirs) and each DXCC country, Switzerland too, once
// per band.
inline Result helvetia(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool swiss = q.where.dxcc == QLatin1String("Switzerland");
        Credit c{swiss ? 10.0 : q.where.continent == own.where.continent ? 1.0 : 3.0};
        if (swiss && swissCanton(q.info))
            c.multipliers.push_back({QStringLiteral("canton ") + q.band + u' ' + up(q.info), 1});
        if (!maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        return c;
    });
}

// ---- Africa All Mode: the SARL's rules (2026) ------------------------------------------------

// 160 to 10 m, CW and SSB, a station once per band and mode, everyone works
// everyone: a station in an African DXCC entity 10 points, any other 1.
// Each African entity once per band and mode. The score is the sum of the
// bands' scores, each the band's points times the band's multipliers.
inline Result africaAllMode(const Own&, const std::vector<Qso>& log)
{
    Result r = scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"160", "80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool african = q.where.continent == QLatin1String("AF");
        Credit c{african ? 10.0 : 1.0};
        if (african && !maritime(q.call))
            c.multipliers.push_back({onBandAndMode(q).section(u'|', 1) + u' ' + q.where.dxcc, 1});
        return c;
    });
    QHash<QString, std::pair<double, double>> bands;
    for (size_t i = 0; i < log.size(); ++i) {
        bands[log[i].band].first += r.lines[i].points;
        bands[log[i].band].second += r.lines[i].newMultipliers;
    }
    r.score = 0;
    for (const auto& [points, multipliers] : bands)
        r.score += points * multipliers;
    return r;
}

// ---- Hungarian DX: the rules of the Hungarian Radioamateur Society (ha-dx.com) ------------

inline bool hungarianCounty(const QString& s)
{
    return isIn(up(s), {"ZA", "GY", "VA", "KO", "VE", "SO", "TO", "BA", "FE", "BP",
                        "NG", "HE", "PE", "SZ", "BE", "CS", "BN", "BO", "SA", "HB"});
}

// 160 to 10 m, CW and SSB, a station once per band and mode, everyone
// works everyone: the own DXCC country 1 point (a Hungarian station working
// another: the rules list the own country first), another country of the
// own continent 1, another continent 3, a Hungarian station 6. Each county
// and each HA-DXC member number (a Hungarian station sends one or the
// other) once per band. A log without a multiplier scores its points times
// one.
inline Result haDx(const Own& own, const std::vector<Qso>& log)
{
    Result r = scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"160", "80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool hungarian = q.where.dxcc == QLatin1String("Hungary");
        Credit c{q.where.dxcc == own.where.dxcc                 ? 1.0
                 : hungarian                                    ? 6.0
                 : q.where.continent == own.where.continent     ? 1.0
                                                                : 3.0};
        if (hungarian && hungarianCounty(q.info))
            c.multipliers.push_back({QStringLiteral("county ") + q.band + u' ' + up(q.info), 1});
        else if (hungarian && number(q.info, 1, 99999))
            c.multipliers.push_back(
                {QStringLiteral("member ") + q.band + QStringLiteral(" %1").arg(number(q.info, 1, 99999)), 1});
        return c;
    });
    r.score = r.points * std::max(1.0, r.multipliers);
    return r;
}

// ---- LZ DX: the rules of the Bulgarian Federation of Radio Amateurs (lzdx.bfra.bg) ---------

inline bool bulgarianDistrict(const QString& s)
{
    return isIn(up(s), {"BU", "BL", "VN", "VT", "VD", "VR", "GA", "DO", "KA", "KD", "LV", "MN", "PA", "PK",
                        "PL", "PD", "RZ", "RS", "SS", "SL", "SM", "SF", "SO", "SZ", "TA", "HA", "SN", "YA"});
}

// 80 to 10 m, CW and SSB, a station once per band and mode, everyone works
// everyone: a Bulgarian station 10 points, another continent 3, the same
// continent (the own country too) 1, Bulgaria to Bulgaria 1. Bulgarian
// stations send their district, the others their ITU zone; the ITU zones
// and the districts count once per band whatever the mode.
inline Result lzDx(const Own& own, const std::vector<Qso>& log)
{
    const bool home = own.where.dxcc == QLatin1String("Bulgaria");
    return scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool bulgarian = q.where.dxcc == QLatin1String("Bulgaria");
        Credit c{bulgarian && !home ? 10.0 : q.where.continent == own.where.continent ? 1.0 : 3.0};
        if (bulgarian) {
            if (bulgarianDistrict(q.zone))
                c.multipliers.push_back({QStringLiteral("district ") + q.band + u' ' + up(q.zone), 1});
        } else if (const int zone = number(q.zone, 1, 90)) {
            c.multipliers.push_back({QStringLiteral("zone %1 %2").arg(q.band).arg(zone), 1});
        }
        return c;
    });
}

// ---- ARI International DX: the rules of the Associazione Radioamatori Italiani (2017) ------

// The 110 Italian provinces; "PU" is Pesaro-Urbino's other abbreviation
// (PS), "ROMA" Rome's (RM).
inline QString italianProvince(const QString& text)
{
    const QString p = up(text);
    if (p == QLatin1String("PU"))
        return QStringLiteral("PS");
    if (p == QLatin1String("ROMA"))
        return QStringLiteral("RM");
    return isIn(p, {"AL", "AT", "BI", "CN", "GE", "IM", "NO", "SP", "SV", "TO", "VB", "VC", "AO", "BG", "BS", "CO",
                    "CR", "LC", "LO", "MB", "MI", "MN", "PV", "SO", "VA", "BL", "PD", "RO", "TV", "VE", "VI", "VR",
                    "BZ", "TN", "GO", "PN", "TS", "UD", "BO", "FC", "FE", "MO", "PC", "PR", "RA", "RE", "RN", "AR",
                    "FI", "GR", "LI", "LU", "MS", "PI", "PO", "PT", "SI", "AN", "AP", "AQ", "CH", "FM", "MC", "PE",
                    "PS", "TE", "BA", "BR", "BT", "FG", "LE", "MT", "TA", "AV", "BN", "CB", "CE", "CS", "CZ", "IS",
                    "KR", "NA", "PZ", "RC", "SA", "VV", "FR", "LT", "PG", "RI", "RM", "TR", "VT", "AG", "CL", "CT",
                    "EN", "ME", "PA", "RG", "SR", "TP", "CA", "CI", "NU", "OG", "OR", "OT", "SS", "VS"})
               ? p
               : QString();
}

// 160 to 10 m (RTTY 80 to 10 m), CW, SSB and RTTY, a station once per band
// and mode, everyone works everyone: the own country 0 points (its
// multipliers count), another country of the own continent 1, another
// continent 3, an Italian station (I, IS0) 10. Each Italian province (sent
// by the Italian stations) and each DXCC country but I and IS0 once per
// band.
inline Result ariDx(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || (q.mode == Mode::Rtty && q.band == QLatin1String("160")))
            return std::nullopt;
        const bool italian = isIn(q.where.dxcc, {"Italy", "Sardinia"});
        Credit c{q.where.dxcc == own.where.dxcc                 ? 0.0
                 : italian                                      ? 10.0
                 : q.where.continent == own.where.continent     ? 1.0
                                                                : 3.0};
        if (italian) {
            if (const QString p = italianProvince(q.info); !p.isEmpty())
                c.multipliers.push_back({QStringLiteral("province ") + q.band + u' ' + p, 1});
        } else if (!maritime(q.call)) {
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        }
        return c;
    });
}

// ---- RSGB IOTA: the 2023 rules (RSGB) ---------------------------------------------------

inline QString iotaReference(const QString& text)
{
    QString t = up(text).remove(u'-').remove(u' ');
    if (t.size() < 3 || !isIn(t.left(2), {"AF", "AN", "AS", "EU", "NA", "OC", "SA"}))
        return QString();
    const int n = number(t.mid(2), 1, 999);
    return n ? t.left(2) + QStringLiteral("-%1").arg(n, 3, 10, QLatin1Char('0')) : QString();
}

// 80 to 10 m, CW and SSB, a station once per band and mode. An island
// station: a world station 5 points, its own reference 5, another island
// 15. A world station: a world station 2, an island 15. Each reference
// once per band and mode. Russia and Belarus count nothing (2022).
inline Result rsgbIota(const Own& own, const std::vector<Qso>& log)
{
    const QString mine = iotaReference(own.iota);
    return scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"80", "40", "20", "15", "10"}) || excludedByTheSponsors(q.where))
            return std::nullopt;
        const QString theirs = iotaReference(q.info);
        Credit c;
        if (mine.isEmpty())
            c.points = theirs.isEmpty() ? 2 : 15;
        else
            c.points = theirs.isEmpty() || theirs == mine ? 5 : 15;
        if (!theirs.isEmpty())
            c.multipliers.push_back({onBandAndMode(q).section(u'|', 1) + u' ' + theirs, 1});
        return c;
    });
}

// ---- Stew Perry Topband Distance Challenge: the 2012 rules (BARC) --------------------------

// The distance in kilometres between the centres of two four-character
// grid squares on a sphere of 6371 km; nothing for a text that is no grid.
inline std::optional<double> squaresApart(const QString& a, const QString& b)
{
    auto centre = [](const QString& g, double& lat, double& lon) {
        const QString u = up(g);
        if (u.size() < 4 || u[0] < u'A' || u[0] > u'R' || u[1] < u'A' || u[1] > u'R' || !u[2].isDigit() ||
            !u[3].isDigit())
            return false;
        lon = -180 + 20 * (u[0].unicode() - 'A') + 2 * (u[2].unicode() - '0') + 1;
        lat = -90 + 10 * (u[1].unicode() - 'A') + (u[3].unicode() - '0') + 0.5;
        return true;
    };
    double la1, lo1, la2, lo2;
    if (!centre(a, la1, lo1) || !centre(b, la2, lo2))
        return std::nullopt;
    const double rad = 3.141592653589793 / 180;
    const double c = std::sin(la1 * rad) * std::sin(la2 * rad) +
                     std::cos(la1 * rad) * std::cos(la2 * rad) * std::cos((lo2 - lo1) * rad);
    return 6371.0 * std::acos(std::clamp(c, -1.0, 1.0));
}

// 160 m CW, a station once. A minimum of one point a contact and one more
// for every 500 km between the centres of the grid squares (a station that
// gives no grid: one point). No multipliers; the score is the points times
// 1 at high power, 1.5 at low power, 3 for QRP.
inline Result stewPerry(const Own& own, const std::vector<Qso>& log)
{
    // A contact off 160 m is no contact of the contest: it leaves the station
    // to be worked there.
    const auto station = [](const Qso& q) {
        return q.band == QLatin1String("160") ? up(q.call) : up(q.call) + u'|' + q.band;
    };
    Result r = scoreBy(log, station, [&](const Qso& q) -> std::optional<Credit> {
        if (q.band != QLatin1String("160") || q.mode != Mode::Cw)
            return std::nullopt;
        const std::optional<double> km = squaresApart(own.grid, q.grid);
        return Credit{1 + (km ? std::floor(*km / 500) : 0)};
    });
    const double factor = own.power == QLatin1String("QRP") ? 3 : own.power == QLatin1String("LOW") ? 1.5 : 1;
    r.score = r.points * factor;
    return r;
}

// ---- California QSO Party: the 2024 rules (NCCC, cqp.org) ---------------------------------

inline bool californiaCounty(const QString& s)
{
    return isIn(up(s), {"ALAM", "ALPI", "AMAD", "BUTT", "CALA", "COLU", "CCOS", "DELN", "ELDO", "FRES", "GLEN",
                        "HUMB", "IMPE", "INYO", "KERN", "KING", "LAKE", "LASS", "LANG", "MADE", "MARN", "MARP",
                        "MEND", "MERC", "MODO", "MONO", "MONT", "NAPA", "NEVA", "ORAN", "PLAC", "PLUM", "RIVE",
                        "SACR", "SBEN", "SBER", "SDIE", "SFRA", "SJOA", "SLUI", "SMAT", "SBAR", "SCLA", "SCRU",
                        "SHAS", "SIER", "SISK", "SOLA", "SONO", "STAN", "SUTT", "TEHA", "TRIN", "TULA", "TUOL",
                        "VENT", "YOLO", "YUBA"});
}

// The eight Canadian areas of the CQP: the Maritime area (MAR: VE1, VE9,
// VO1, VO2, VY2 - Nova Scotia, New Brunswick, Newfoundland and Labrador,
// Prince Edward Island), VE2 to VE7 (QC, ON, MB, SK, AB, BC) and the
// Northern Territories (NT: VE8, VY0, VY1 - NT, NU, YT). "" for none.
inline QString cqpArea(const QString& sent)
{
    const QString s = up(sent);
    if (isIn(s, {"MAR", "NS", "NB", "NL", "PE"}))
        return QStringLiteral("MAR");
    if (isIn(s, {"NT", "NU", "YT"}))
        return QStringLiteral("NT");
    return isIn(s, {"QC", "ON", "MB", "SK", "AB", "BC"}) ? s : QString();
}

// A station once per band and mode; a CW contact 3 points, phone 2.
// Outside California: California stations only (a county sent), each of
// the 58 counties once. In California: everyone; each of the 50 states
// (California by a county) and the eight Canadian areas once, DX for its
// points only; at most 58 multipliers count.
inline Result cqp(const Own& own, const std::vector<Qso>& log)
{
    const bool inside = up(own.qth) == QLatin1String("CA");
    Result r = scoreBy(log, onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"160", "80", "40", "20", "15", "10"}))
            return std::nullopt;
        const double points = q.mode == Mode::Cw ? 3 : 2;
        const QString sent = up(q.qth);
        if (californiaCounty(sent))
            return Credit{points, {{inside ? QStringLiteral("CA") : sent, 1}}};
        if (!inside)
            return std::nullopt;
        if (sent != QLatin1String("CA") && fiftyStates(sent))
            return Credit{points, {{sent, 1}}};
        if (const QString area = cqpArea(sent); !area.isEmpty())
            return Credit{points, {{area, 1}}};
        if (sent == QLatin1String("DX"))
            return Credit{points};
        return std::nullopt;
    });
    r.multipliers = std::min(58.0, r.multipliers);
    r.score = r.points * r.multipliers;
    return r;
}

} // namespace dxscorers
