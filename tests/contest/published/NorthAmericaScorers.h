#pragma once
// Scorers of the contests of North America, written from the sponsors'
// published rules alone, to check the program by; the same form as
// DxScorers.h (the own station and a log in, per contact the points, the
// new multipliers and the dupe mark out, and the log's score). Each scorer
// names the rules it follows. The lists the rules name (the ARRL and RAC
// sections, the counties) are written here from the sponsors' lists, never
// read from the program.
#include "ArrlScorers.h"
#include "DxScorers.h"

namespace northamericascorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

// ---- the places the rules name ------------------------------------------------------

inline bool fiftyStatesStation(const Qso& q)
{
    return isIn(q.where.dxcc, {"United States", "Alaska", "Hawaii"});
}
inline bool fiftyStatesOwn(const Own& o) { return isIn(o.where.dxcc, {"United States", "Alaska", "Hawaii"}); }
inline bool canadianStation(const Qso& q) { return q.where.dxcc == QLatin1String("Canada"); }

inline bool section(const QString& s) { return published::detail::sections().count(up(s).toStdString()) > 0; }

// The mode families the field days and the QSO parties tell apart.
inline QString family(Mode m)
{
    return m == Mode::Cw ? QStringLiteral("CW") : m == Mode::Phone ? QStringLiteral("PH") : QStringLiteral("DG");
}

// A class of a field day: a number of transmitters (1 and up) and one of
// the letters.
inline bool fieldDayClass(const QString& text, const char* letters)
{
    const QString t = up(text);
    if (t.size() < 2 || t.front() == u'0' || !QLatin1String(letters).contains(t.back()))
        return false;
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (!t.at(i).isDigit())
            return false;
    return true;
}

// Every band of the field days: all but 60, 30, 17 and 12 m.
inline bool fieldDayBand(const QString& band)
{
    return isIn(band, {"160", "80", "40", "20", "15", "10", "6", "2", "220", "440", "35", "23"});
}

inline QString onBandAndFamily(const Qso& q) { return up(q.call) + u'|' + q.band + u'|' + family(q.mode); }

// ---- ARRL Field Day: the ARRL's rules of 2024 on (arrl.org/field-day) ----------------

// 4 and 5: every station works every station, DX stations among them, each
// once per band and mode (phone, CW, digital); stations in the ARRL and RAC
// sections send their class (transmitters and a category A to F) and
// section, DX stations their class and "DX". 7.1: phone 1 point, CW and
// digital 2. 7.2: the points times 5 at 5 W or less from a source other
// than the mains or a motor-driven generator, times 2 at 5 W from the
// mains or a generator and at up to 100 W, times 1 above 100 W (Class D is
// on commercial power). 7.3: the bonus points need the entry's own proof.
inline Result arrlFieldDay(const Own& own, const std::vector<Qso>& log)
{
    Result r = dxscorers::scoreBy(log, onBandAndFamily, [](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!fieldDayBand(q.band) || !fieldDayClass(q.info, "ABCDEF") ||
            (up(q.qth) != QLatin1String("DX") && !section(q.qth)))
            return std::nullopt;
        return dxscorers::Credit{q.mode == Mode::Phone ? 1.0 : 2.0};
    });
    double factor = 1;
    if (own.power == QLatin1String("LOW"))
        factor = 2;
    else if (own.power == QLatin1String("QRP"))
        factor = isIn(up(own.powerSource), {"", "COMMERCIAL", "GENERATOR"}) || up(own.sent7).endsWith(u'D') ? 2 : 5;
    r.score = r.points * factor;
    return r;
}

// ---- Winter Field Day: the WFDA's rules of 2026 (winterfieldday.org) -----------------

// Every station once per band and mode (phone, CW, digital), phone 1 point,
// CW and digital 2; each sends its category (transmitters and H, I, O or
// M) and its ARRL or RAC section, MX, or DX. The score is the points times
// the objectives' multiplier and one; of the objectives a log shows: at
// least three contacts on at least six bands 6, on at least twelve 6
// more, contacts in two or three of the modes 2.
inline Result winterFieldDay(const Own&, const std::vector<Qso>& log)
{
    QHash<QString, int> onBands;
    QSet<QString> modes;
    int objectives = 0;
    Result r = dxscorers::scoreBy(log, onBandAndFamily, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        const QString at = up(q.qth);
        if (!fieldDayBand(q.band) || !fieldDayClass(q.info, "HIOM") ||
            (at != QLatin1String("DX") && at != QLatin1String("MX") && !section(at)))
            return std::nullopt;
        ++onBands[q.band];
        modes.insert(family(q.mode));
        return dxscorers::Credit{q.mode == Mode::Phone ? 1.0 : 2.0};
    });
    // The objectives met after each contact, in the order of the log.
    onBands.clear();
    modes.clear();
    for (size_t i = 0; i < log.size(); ++i) {
        if (r.lines[i].points == 0)
            continue;
        ++onBands[log[i].band];
        modes.insert(family(log[i].mode));
        int bands = 0;
        for (int n : onBands)
            bands += n >= 3 ? 1 : 0;
        const int met = (bands >= 6 ? 6 : 0) + (bands >= 12 ? 6 : 0) + (modes.size() >= 2 ? 2 : 0);
        r.lines[i].newMultipliers = met - objectives;
        objectives = met;
    }
    r.multipliers = objectives + 1;
    r.score = r.points * r.multipliers;
    return r;
}

// ---- North American QSO Party and Sprint: the NCJ's rules (ncjweb.com) ---------------

// North America as the DXCC list has it, and Hawaii.
inline bool northAmerican(const dxscorers::Where& w)
{
    return w.continent == QLatin1String("NA") || w.dxcc == QLatin1String("Hawaii");
}

// The multiplier a contact offers: the state a US station (Alaska and
// Hawaii among them) sends, one of the 50 and DC; the province or
// territory a Canadian one sends; the DXCC country of any other North
// American station. Maritime mobile stations offer none.
inline QString naMultiplier(const Qso& q)
{
    if (dxscorers::maritime(q.call))
        return {};
    if (fiftyStatesStation(q))
        return dxscorers::fiftyStates(q.qth) || up(q.qth) == QLatin1String("DC") ? QStringLiteral("state ") + up(q.qth)
                                                                                 : QString();
    if (canadianStation(q))
        return dxscorers::canadianProvince(q.qth) ? QStringLiteral("province ") + up(q.qth) : QString();
    if (!northAmerican(q.where))
        return {};
    return QStringLiteral("country ") + q.where.dxcc;
}

// NAQP: the party's mode alone (CW, phone or RTTY), 160 (not in the RTTY
// party) to 10 m, each station once per band. A contact counts between a
// North American station and any other (a station outside North America
// works North America only), 1 point; every station sends its name, a
// North American one its state, province or country. The multipliers
// count once per band; the score is the points times their sum.
// Sprint: 80, 40 and 20 m, the same contacts and points, every station
// sending its serial, name and place ("DX" outside North America); the
// multipliers once, whatever the band.
inline Result naContest(const Own& own, const std::vector<Qso>& log, Mode mode, std::vector<const char*> bands,
                        bool multipliersPerBand)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        bool onABand = false;
        for (const char* b : bands)
            onABand = onABand || q.band == QLatin1String(b);
        if (!onABand || q.mode != mode || up(q.info).isEmpty() ||
            (!northAmerican(own.where) && !northAmerican(q.where)))
            return std::nullopt;
        dxscorers::Credit c{1};
        if (const QString m = naMultiplier(q); !m.isEmpty())
            c.multipliers.push_back({multipliersPerBand ? q.band + u' ' + m : m, 1});
        return c;
    });
}

inline Result naqpCw(const Own& own, const std::vector<Qso>& log)
{
    return naContest(own, log, Mode::Cw, {"160", "80", "40", "20", "15", "10"}, true);
}
inline Result naqpSsb(const Own& own, const std::vector<Qso>& log)
{
    return naContest(own, log, Mode::Phone, {"160", "80", "40", "20", "15", "10"}, true);
}
inline Result naqpRtty(const Own& own, const std::vector<Qso>& log)
{
    return naContest(own, log, Mode::Rtty, {"80", "40", "20", "15", "10"}, true);
}
inline Result naSprintCw(const Own& own, const std::vector<Qso>& log)
{
    return naContest(own, log, Mode::Cw, {"80", "40", "20"}, false);
}
inline Result naSprintSsb(const Own& own, const std::vector<Qso>& log)
{
    return naContest(own, log, Mode::Phone, {"80", "40", "20"}, false);
}

// ---- New England QSO Party: the rules of neqp.org ----------------------------------

// The 67 counties of the six states as the party abbreviates them: the
// county's first three letters and its state, where two counties of a
// state share their first letters HMD and HMP (Hampden and Hampshire), NHV
// and NLN (New Haven and New London), WNH and WNS (Windham and Windsor).
inline bool neqpCounty(const QString& sent)
{
    static const QSet<QString> kCounties = [] {
        QSet<QString> s;
        const char* const table[][2] = {
            {"CT", "FAI HAR LIT MID NHV NLN TOL WIN"},
            {"MA", "BAR BER BRI DUK ESS FRA HMD HMP MID NAN NOR PLY SUF WOR"},
            {"ME", "AND ARO CUM FRA HAN KEN KNO LIN OXF PEN PIS SAG SOM WAL WAS YOR"},
            {"NH", "BEL CAR CHE COO GRA HIL MER ROC STR SUL"},
            {"RI", "BRI KEN NEW PRO WAS"},
            {"VT", "ADD BEN CAL CHI ESS FRA GRA LAM ORA ORL RUT WAS WNH WNS"},
        };
        for (const auto& [state, counties] : table)
            for (const QString& c : QString::fromLatin1(counties).split(u' '))
                s.insert(c + QLatin1String(state));
        return s;
    }();
    return kCounties.contains(up(sent).remove(u' '));
}

inline bool newEngland(const QString& state) { return isIn(up(state), {"CT", "MA", "ME", "NH", "RI", "VT"}); }

// 80 to 10 m, CW, phone and digital (counted as CW): each station once per
// band and mode, a mobile again in each county; phone 1 point, CW and
// digital 2. A New England station sends its county and state, any other
// its state, province or "DX". Outside New England only New England
// stations count, each of the 67 counties a multiplier once; New England
// stations work everyone, their multipliers the 50 states (a county as its
// state), the 14 Canadian provinces and territories (Labrador apart) and
// the DXCC countries but the USA and Canada, each once.
inline Result neqp(const Own& own, const std::vector<Qso>& log)
{
    const auto mode = [](const Qso& q) { return q.mode == Mode::Phone ? QStringLiteral("PH") : QStringLiteral("CW"); };
    const auto station = [&](const Qso& q) { return dxscorers::onBand(q) + u'|' + mode(q) + u'|' + up(q.qth).remove(u' '); };
    return dxscorers::scoreBy(log, station, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        const QString sent = up(q.qth).remove(u' ');
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || sent.isEmpty())
            return std::nullopt;
        dxscorers::Credit c{q.mode == Mode::Phone ? 1.0 : 2.0};
        if (!newEngland(own.qth)) {
            if (!neqpCounty(sent))
                return std::nullopt;
            c.multipliers.push_back({QStringLiteral("county ") + sent, 1});
        } else if (neqpCounty(sent)) {
            c.multipliers.push_back({QStringLiteral("state ") + sent.right(2), 1});
        } else if (dxscorers::fiftyStates(sent)) {
            c.multipliers.push_back({QStringLiteral("state ") + sent, 1});
        } else if (dxscorers::canadianProvince(sent) || sent == QLatin1String("LB")) {
            c.multipliers.push_back({QStringLiteral("province ") + sent, 1});
        } else if (!fiftyStatesStation(q) && !canadianStation(q) && !dxscorers::maritime(q.call)) {
            c.multipliers.push_back({QStringLiteral("country ") + q.where.dxcc, 1});
        }
        return c;
    });
}

// ---- Ohio QSO Party: the rules of ohqp.org ------------------------------------------

// The 88 counties by the sponsor's four letters: each county's first four,
// VANW for Van Wert.
inline bool ohioCounty(const QString& sent)
{
    static const QSet<QString> kCounties = [] {
        QSet<QString> s;
        for (const QString& c : QStringLiteral(
                 "ADAM ALLE ASHL ASHT ATHE AUGL BELM BROW BUTL CARR CHAM CLAR CLER CLIN COLU COSH CRAW CUYA DARK DEFI "
                 "DELA ERIE FAIR FAYE FRAN FULT GALL GEAU GREE GUER HAMI HANC HARD HARR HENR HIGH HOCK HOLM HURO JACK "
                 "JEFF KNOX LAKE LAWR LICK LOGA LORA LUCA MADI MAHO MARI MEDI MEIG MERC MIAM MONR MONT MORG MORR MUSK "
                 "NOBL OTTA PAUL PERR PICK PIKE PORT PREB PUTN RICH ROSS SAND SCIO SENE SHEL STAR SUMM TRUM TUSC UNIO "
                 "VANW VINT WARR WASH WAYN WILL WOOD WYAN")
                 .split(u' '))
            s.insert(c);
        return s;
    }();
    return kCounties.contains(up(sent));
}

// CW and SSB on 160 to 10 m, each station once per band and mode, a mobile
// again in each county; SSB 1 point, CW 2. Ohio stations send their county,
// W/VE stations their state or province, the others "DX". Outside Ohio
// only Ohio stations count, the multipliers the 88 counties; Ohio stations
// count the 88 counties, the 49 other states, DC, 11 Canadian provinces and
// territories (NL PE NS NB QC ON MB SK AB BC NT) and DX as one. The
// multipliers count once per mode.
inline Result ohqp(const Own& own, const std::vector<Qso>& log)
{
    const auto station = [](const Qso& q) { return dxscorers::onBandAndMode(q) + u'|' + up(q.qth); };
    return dxscorers::scoreBy(log, station, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        const QString sent = up(q.qth);
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone) ||
            sent.isEmpty())
            return std::nullopt;
        const QString mode = q.mode == Mode::Cw ? QStringLiteral("CW ") : QStringLiteral("PH ");
        dxscorers::Credit c{q.mode == Mode::Phone ? 1.0 : 2.0};
        if (up(own.qth) != QLatin1String("OH")) {
            if (!ohioCounty(sent))
                return std::nullopt;
            c.multipliers.push_back({mode + sent, 1});
            return c;
        }
        const bool stateOrProvince =
            sent != QLatin1String("OH") &&
            (dxscorers::fiftyStates(sent) || sent == QLatin1String("DC") ||
             isIn(sent, {"NL", "PE", "NS", "NB", "QC", "ON", "MB", "SK", "AB", "BC", "NT"}));
        if (ohioCounty(sent) || stateOrProvince || sent == QLatin1String("DX"))
            c.multipliers.push_back({mode + sent, 1});
        return c;
    });
}

// ---- U.S. Counties QSO Party: MARAC's County Hunters SSB Contest (marac.org) ---------

// The counties of this check's logs as the census county list names them;
// any other text is no county.
inline QString usCounty(const QString& state, const QString& county)
{
    static const QSet<QString> kCounties = {
        "CT|HARTFORD", "CT|NEWHAVEN", "MD|STMARYS", "MD|PRINCEGEORGES", "MI|JACKSON", "MI|CALHOUN",
        "PA|BUCKS",    "TX|HARRIS",   "AK|ANCHORAGEMUNICIPALITY",       "HI|HONOLULU", "NY|STLAWRENCE",
    };
    QString name;
    for (QChar ch : up(county))
        if (ch.isLetterOrNumber())
            name += ch;
    const QString key = up(state) + u'|' + name;
    return kCounties.contains(key) ? key : QString();
}

// SSB on 80 to 10 m. One station of a contact must be in a US county:
// fixed stations 1 point, mobiles (/M) 15, and a US station counts 5 for
// a station outside the USA (its possessions among them). Fixed stations
// once per band, mobiles once per county and band; a mobile on a county
// line sends both counties, one contact and two multipliers. The
// multipliers are the counties, each once whatever the band.
inline Result usCounties(const Own& own, const std::vector<Qso>& log)
{
    const auto station = [](const Qso& q) {
        return dxscorers::onBand(q) + u'|' + up(q.qth) + u'|' + up(q.info).remove(u' ');
    };
    return dxscorers::scoreBy(log, station, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Phone)
            return std::nullopt;
        if (!fiftyStatesStation(q)) {
            if (!fiftyStatesOwn(own))
                return std::nullopt;
            return dxscorers::Credit{5};
        }
        dxscorers::Credit c{up(q.call).endsWith(QLatin1String("/M")) ? 15.0 : 1.0};
        const QStringList counties = q.info.split(u'/', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < counties.size() && i < 2; ++i)
            if (const QString county = usCounty(q.qth, counties[i]); !county.isEmpty())
                c.multipliers.push_back({county, 1});
        return c;
    });
}

// ---- RAC Canada Day and Canada Winter: the rules of Radio Amateurs of Canada ---------

inline bool racOfficial(const QString& call) { return up(call).split(u'/').first().endsWith(QLatin1String("RAC")); }

// CW and phone on 160 to 2 m, a station once per band and mode. Stations in
// Canada and VE0s 10 points, RAC official stations 20, stations outside
// Canada 2. The 13 provinces and territories (NS QC ON MB SK AB BC NT NB NL
// NU YT PE), as the Canadian stations send them, once per band and mode.
inline Result rac(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"160", "80", "40", "20", "15", "10", "6", "2"}))
            return std::nullopt;
        const bool canada = q.where.dxcc == QLatin1String("Canada") || up(q.call).startsWith(QLatin1String("VE0"));
        Credit c{canada && racOfficial(q.call) ? 20.0 : canada ? 10.0 : 2.0};
        const QString sent = up(q.qth);
        if (canada && isIn(sent, {"NS", "QC", "ON", "MB", "SK", "AB", "BC", "NT", "NB", "NL", "NU", "YT", "PE"}))
            c.multipliers.push_back({QStringLiteral("province ") + q.band + u' ' +
                                         (q.mode == Mode::Cw ? QStringLiteral("CW ") : QStringLiteral("PH ")) + sent,
                                     1});
        return c;
    });
}

} // namespace northamericascorers
