// The entry screen's small rule procedures around the look-up's scoring.
#include "contest/rules/LiveChecks.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/rescan/RescanPassTests.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"

#include <exception>

namespace livechecks {

namespace {

using Box = livescore::Host::Box;
using Country = livescore::Host::Country;

QString& col(int n)
{
    static QString none;
    if (n < 0 || n >= static_cast<int>(QsoCols.size())) {
        none.clear();
        return none;
    }
    return QsoCols[static_cast<size_t>(n)];
}
bool eq(const QString& a, const char* b) { return a == QLatin1String(b); }
QString upperContest(Host& h) { return rescanpass::upperContestName(h.contestText()); }
bool has(const QString& text, const QString& sought) { return livescore::Run::contains(text, sought); }
QString number(double v) { return conv::Str(v).trimmed(); }

// A comma list holds a value when ",value," occurs in it; never an empty one.
bool inList(const QString& list, const QString& value)
{
    return !value.isEmpty() && list.contains(QLatin1Char(',') + value + QLatin1Char(','));
}

const QString kSeanetPrefixes = QStringLiteral(
    ",4S,4W,8Q,9M,DX0,1S0,9M2,9M6,9M7,9M8,9N,9V,A5,BS7,BV,BV9P,BY,DU,H4,HL,DS,HS,E2,JA,JD/M,JD/O,JD1/O,"
    "KH0,KH2,P2,P5,S2,T8,V6,V8,VK,VK9C,VK9X,VR2,VU,VU4,VU7,XU,XV,3W,XW,XX9,XY,YB,");
const QString kUbaDxCountries = QStringLiteral(
    ",B,9A,9H,CT_,CT3,CU,DL,EA,EA6,EA8,EI,ES,F,FG,FM,FR,FY,G,GD,GI,GJ,GM,GU,GW,HA,I,IS,LX,LY,LZ,OE,OH_,OH0,OJ0,"
    "OK_,OM,OZ,PA_,S5,SM,SP,SV,SV5,SV9,SV/A,TK,YL,YO,ON_,");

// What a gate's condition sees.
struct Gate
{
    Host& host;
    QString& candidate;
    const QString& callPrefix;
};

struct GateRow
{
    const char* key;
    bool equals;  // the upper-cased name equals the key, else contains it
    bool (*holds)(Gate&);
};

bool always(Gate&) { return true; }
bool candidateIsVe(Gate& g) { return eq(g.candidate, "VE"); }
bool hisEntityIs(const char* e) { return eq(WorkedEntity, e); }
bool prefixStartsV(Gate& g) { return g.callPrefix.startsWith(u'V'); }

bool keyMatches(const QString& upper, const char* key, bool equals)
{
    const QString k = QLatin1String(key);
    return equals ? upper == k : has(upper, k);
}

const GateRow kFfaaRows[] = {
    {"SEANET", false, [](Gate&) { return !inList(kSeanetPrefixes, col(11)) && !inList(kSeanetPrefixes, MyPrefix); }},
    {"JAPAN INT DX", false, [](Gate&) { return !eq(MyEntity, "JA"); }},
    {"UK DX RTTY", false, [](Gate&) { return WorkedEntity.startsWith(u'G'); }},
    {"RDA CONTEST", false, [](Gate& g) { return !g.host.isIn(Country::Russia, OwnCall); }},
    {"ARRL TEN METER CONTEST", false, [](Gate&) { return eq(StationContinent, "NA") && !hisEntityIs("XE"); }},
    {"KCJ", false, always},
    {"ON CONTEST", false, always},
    {"YLRL", false, candidateIsVe},
    {"SOUTH DAKOTA", false, candidateIsVe},
    {"WAB HF", false, [](Gate&) { return !MyEntity.startsWith(u'G'); }},
    {"ARIZONA QSO", false, candidateIsVe},
    {"ALL MIE", false, always},
    {"WWPMC", false, always},
    {"NRAU-BALTIC", false, always},
    {"ASIA-PACIFIC", false, always},
    {"YO DX HF", false, [](Gate&) { return hisEntityIs("YO"); }},
    {"YU DX", false, always},
    {"SL CONTEST", false, always},
    {"GTC CW CUP", false, always},
    {"HPC WORLD WIDE", false, [](Gate&) { return hisEntityIs("YO"); }},
    {"DARC XMAS", false, always},
    {"RSGB 21", false, [](Gate&) { return col(11).size() > 1; }},
    {nullptr, false, always},  // the memorial contest named after a call sign
    {"BUCHAREST", false, [](Gate&) { return eq(col(25), "YO"); }},
    {"TRC DX", false, always},
    {"WORKED ALL GERMANY", false, [](Gate&) { return !eq(MyEntity, "DL"); }},
    {"ARRL 160 METER", false, [](Gate&) { return hisEntityIs("VE"); }},
    {"TEXAS STATE", false, always},
    {"HOLY", false, always},
    {"MEXICO INTL RTTY", false, [](Gate&) { return hisEntityIs("XE"); }},
    {"ASTRAKHAN", false, always},
    {"DUTCH PACC", false, always},
};

// ARRL ROOKIE keeps its own multipliers: each Mexican call area once, every
// station outside North America as the one multiplier "DX".
QString rookieMultiplier(Gate& g)
{
    const QString& call = col(4);
    if (g.host.isIn(Country::Usa, call) || g.host.isIn(Country::Canada, call))
        return QStringLiteral("No");
    if (g.host.isIn(Country::Mexico, call)) {
        const QString token = QLatin1Char('@') + call.left(3) + QLatin1Char('^');
        if (WorkedMults.contains(token))
            return QStringLiteral("Yes");
        const qsizetype at = WorkedMults.indexOf(QLatin1String("XE^"));
        if (at >= 0)
            WorkedMults.replace(at, 3, QStringLiteral("XX^"));
        WorkedMults += token;
        return QStringLiteral("No");
    }
    g.candidate = QStringLiteral("DX");
    if (!WorkedMults.contains(QLatin1String("@DX^")))
        WorkedMults += QStringLiteral("@DX^");
    return QStringLiteral("No");
}

const GateRow kCheckPassRows[] = {
    {"ARI INT", false, [](Gate& g) { return g.callPrefix.startsWith(u'I'); }},
    {"ARRL RTTY ROUND", false, prefixStartsV},
    {"CALIFORNIA QSO PARTY", true, prefixStartsV},
    {"COLORADO QSO PARTY", true, prefixStartsV},
    {"DARC 10M-CONTEST", true, prefixStartsV},
    {"DMC RTTY CONTEST", true, prefixStartsV},
    {"RSGB IOTA", false, always},
    {"IOTA SWL", false, always},
    {"JASTA SSTV", false, [](Gate& g) { return g.host.isIn(Country::Japan, g.host.callBox()); }},
    {"KING OF SPAIN", false, always},
    {"ALL ASIA", false, [](Gate&) { return !eq(MyContinent, "AS"); }},
    {"CLUB PSKFEST", false, always},
    {"SARL FIELD DAY", false, always},
    {"PORTUGAL", false, always},
    {"RRTC", false, always},
    {"SARL HF", false, always},
    {"ARR PSK63", false, always},
    {"TENNESSEE QSO", false, [](Gate& g) { return g.host.isIn(Country::Canada, g.host.callBox()); }},
    {"TEXAS QSO", false, [](Gate& g) { return g.host.isIn(Country::Canada, g.host.callBox()); }},
    {"LZ DX", false, [](Gate&) { return hisEntityIs("LZ"); }},
    {"UBA DX", false, [](Gate&) { return !eq(MyEntity, "ON_") && !inList(kUbaDxCountries, col(25)); }},
    {"UBA LOW BAND WINTER-C (ON)", false, [](Gate&) { return hisEntityIs("ON_"); }},
    {"FRACAP", false, [](Gate& g) { return g.host.isFracap(WorkedEntity); }},
    {"WAEDX", false,
     [](Gate& g) {
         for (Country c : {Country::Usa, Country::Canada, Country::Australia, Country::Japan, Country::SouthAfrica,
                           Country::Russia, Country::Brazil})
             if (g.host.isIn(c, col(4)))
                 return true;
         return false;
     }},
};

// A procedure's failure: its description while error details are on.
void report(Host& h, const std::exception& e)
{
    if (ShowErrorDetails)
        h.showError(QString::fromStdString(e.what()));
}

// The worked station's multiplier list holds the key ("@" + key, no closing mark).
bool listed(const QString& key) { return MultListNames.contains(QLatin1Char('@') + key); }

}  // namespace

QString ffaa(Host& host, QString& candidate)
{
    try {
        const QString upper = upperContest(host);
        const QString none;
        Gate g{host, candidate, none};
        for (const GateRow& row : kFfaaRows) {
            const QString key = row.key ? QString::fromLatin1(row.key) : contestcalls::MemorialContestCall;
            if (has(upper, key) && row.holds(g))
                return QStringLiteral("Yes");
        }
        if (has(upper, QStringLiteral("ARRL ROOKIE")))
            return rookieMultiplier(g);
    } catch (const std::exception&) {
    }
    return QStringLiteral("No");
}

QString checkPass(Host& host, const QString& callPrefix)
{
    try {
        const QString upper = upperContest(host);
        const QString first = callPrefix.left(1);
        QString unused;
        Gate g{host, unused, first};
        for (const GateRow& row : kCheckPassRows)
            if (keyMatches(upper, row.key, row.equals) && row.holds(g))
                return QStringLiteral("Yes");
    } catch (const std::exception&) {
        // A gate that cannot decide leaves the multiplier step out.
        return QStringLiteral("Yes");
    }
    return QStringLiteral("NO");
}

QString checkFD(Host& host, const QString& upper, const QString& value)
{
    if (upper.contains(QLatin1String("FIELD DAY")) && !host.isIn(Country::Usa, col(4)))
        return QStringLiteral("DX");
    return value;
}

void setCzebrisPoints()
{
    // Own entity (row) against worked entity: "UK", "OK_", "OM", "EU", any other.
    static const int table[4][5] = {
        {4, 4, 4, 1, 2},  // own "EU"
        {2, 4, 4, 2, 3},  // own "UK"
        {4, 2, 2, 2, 3},  // own "OK_"
        {4, 4, 4, 2, 1},  // any other
    };
    const int mine = eq(MyEntity, "EU") ? 0 : eq(MyEntity, "UK") ? 1 : eq(MyEntity, "OK_") ? 2 : 3;
    const QString& his = WorkedEntity;
    const int worked = eq(his, "UK") ? 0 : eq(his, "OK_") ? 1 : eq(his, "OM") ? 2 : eq(his, "EU") ? 3 : 4;
    QsoCols[8] = QString::number(table[mine][worked]);
}

void doMorePre(Host& host, const QString& scope)
{
    try {
        const QString upper = upperContest(host);
        if (upper.contains(QLatin1String("CZEBRIS")))
            setCzebrisPoints();
        if (!upper.contains(QLatin1String("ARRL SCHOOL")))
            return;
        const QString token = QLatin1Char('@') + scope + col(10) + QLatin1Char('^');
        if (WorkedMults.contains(token))
            return;
        WorkedMults += token;
        const double extra = conv::Val(host.box(Box::PMult));
        if (has(col(10).toUpper(), QStringLiteral("C")))
            host.setBox(Box::PMult, number(extra + 2));
        else if (has(col(10), QStringLiteral("S")))
            host.setBox(Box::PMult, number(extra + 5));
    } catch (const std::exception& e) {
        report(host, e);
    }
}

void set8(Host& host)
{
    try {
        const QString upper = upperContest(host);
        for (const QString& key : {QStringLiteral("WAKE"), QStringLiteral("50MHZ"), QStringLiteral("50 MHZ SPRING"),
                                   QStringLiteral("DSW CONTEST VHF"), contestcalls::TopBandContestKey,
                                   QStringLiteral("FRANCE BPSK"), QStringLiteral("UKSMG SUMMER"),
                                   QStringLiteral("SRR"), QStringLiteral("MAKROTHEN"),
                                   // its band points come from the grid step, by VHF band
                                   QStringLiteral("ARRL JANUARY VHF")})
            if (has(upper, key))
                return;
        if (upper.contains(QLatin1String("ALL ASIA")) && !eq(MyContinent, "AS")) {
            // Scored here from outside Asia: the contact's points go straight
            // onto the running totals.
            const double total = conv::Val(QsoCols[8]) + conv::Val(host.box(Box::TotalPoints));
            host.setBox(Box::TotalPoints, number(total));
            const double score = (conv::Val(host.box(Box::TotalPoints)) + conv::Val(host.box(Box::PPower))) *
                                 (conv::Val(host.box(Box::PMult)) + MultTotal) * conv::Val(host.box(Box::PWM));
            host.setBox(Box::TotalScore, number(score));
            return;
        }

        QString& points = QsoCols[8];
        if (QsoCols[51] != MyContinent)
            points = number(PointsDX);
        else if (QsoCols[25] == MyEntity)
            points = number(PointsHome);
        else
            points = number(PointsNear);

        if (upper.contains(QLatin1String("FRACAP")) && contestcalls::FracapBonusCalls.contains(QsoCols[4]))
            points = QStringLiteral("20");

        if (upper.contains(QLatin1String("FOC QSO"))) {
            // A member number earns a point unless the description is marked;
            // no number with a marked description earns nothing.
            const bool marked = host.box(Box::OPName).endsWith(u'>');
            bool digit = false;
            for (QChar c : QsoCols[11]) {
                if (c >= u'0' && c <= u'9') {
                    digit = true;
                    break;
                }
            }
            if (digit && !marked)
                points = number(conv::Val(points) + 1);
            if (!digit && marked)
                points = QStringLiteral("0");
        }

        const QString& call = QsoCols[4];
        const bool usa = host.isIn(Country::Usa, call);
        const bool canada = host.isIn(Country::Canada, call);
        if ((usa || canada) && CountyColumn != 0 && !listed(col(CountyColumn))) {
            points = QStringLiteral("0");
            return;
        }
        if (upper.contains(QLatin1String("LIGHTHOUSE CHRISTMAS")) || StateColumn == 0 || col(StateColumn).isEmpty())
            return;
        const QString& state = col(StateColumn);
        if (!upper.contains(QLatin1String("QRP ARCI NEW")) && host.isIn(Country::Usa, call)) {
            if (!listed(state)) {
                points = QStringLiteral("0");
                return;
            }
        } else if (host.isIn(Country::Canada, call)) {
            if (!listed(state)) {
                points = QStringLiteral("0");
                return;
            }
        } else if (!host.isIn(Country::Usa, call) && !host.isIn(Country::Canada, call)) {
            if (!host.prefixFound(call))
                points = QStringLiteral("0");
        }
    } catch (const std::exception& e) {
        report(host, e);
    }
}

void setStuff(Host& host)
{
    try {
        const QString& call = QsoCols[4];
        if (host.isIn(Country::Usa, OwnCall))
            MyEntity = QStringLiteral("K");
        if (host.isIn(Country::Canada, OwnCall))
            MyEntity = QStringLiteral("V");
        if (host.isIn(Country::Usa, call))
            WorkedEntity = QStringLiteral("K");
        if (host.isIn(Country::Canada, call))
            WorkedEntity = QStringLiteral("V");
        const QString contest = host.contestText();
        // Every station worked in CWT is its own multiplier.
        if (contest == QLatin1String("CWT"))
            QsoCols[18] = call;
        // The own station's entity and prefix, looked up once for its call.
        if (MyEntity.isEmpty() || MyPrefix.isEmpty())
            host.lookUpOwnEntity();
        const QString upper = rescanpass::upperContestName(contest);
        if (upper.contains(QLatin1String("TARA RTTY")) &&
            (host.isIn(Country::Usa, call) || host.isIn(Country::Canada, call)))
            QsoCols[11] = QsoCols[10];
        if (upper.contains(QLatin1String("ARRL TEN METER")) &&
            (host.isIn(Country::Usa, call) || host.isIn(Country::Canada, call) ||
             call.contains(QLatin1String("/MM")) || host.isIn(Country::Mexico, call)))
            QsoCols[11] = QsoCols[10];
    } catch (const std::exception& e) {
        report(host, e);
    }
}

void setCounty(Host& host)
{
    try {
        CountyColumn = 0;
        HasCountyColumn = 0;
        // Of several county columns the lowest-numbered one wins.
        for (int column : {12, 11, 10, 7}) {
            const QString c = host.caption(column).toUpper();
            if (c.contains(QLatin1String("COUNTY")) || c.contains(QLatin1String("CNTY")) ||
                c.contains(QLatin1String("DISTRICT"))) {
                CountyColumn = static_cast<int16_t>(column);
                HasCountyColumn = kTrue;
            }
        }
    } catch (const std::exception& e) {
        report(host, e);
    }
}

void setMult(Host& host, const QString& key)
{
    try {
        const QString upper = upperContest(host);
        auto enter = [&](const QString& value) {
            const QString token = QLatin1Char('@') + key + value + QLatin1Char('^');
            if (WorkedMults.contains(token))
                return false;
            WorkedMults += token;
            return true;
        };
        const bool exchange = !QsoCols[10].isEmpty();
        if (upper.contains(QLatin1String("SMIRK")) && exchange && enter(QsoCols[7]))
            host.adjMult(CurBand);
        if (upper.contains(QLatin1String("DIGIFEST CONTEST")) && exchange && enter(QsoCols[10]))
            host.adjMult(CurBand);
        if (upper.contains(QLatin1String("UKSMG SUMMER")) && exchange && enter(QsoCols[10]))
            host.setBox(Box::PPower, number(conv::Val(host.box(Box::PPower)) + 500));
    } catch (const std::exception& e) {
        report(host, e);
    }
}

}  // namespace livechecks
