// The shipped definitions of further RTTY, DX and club contests: none of
// them has a live rule row, so each is run under its shipped name through
// the rule that tests for it (the look-up's gates, the rescan's pass tests,
// the member and multiplier rules, the settings load). A definition whose
// name misses its rule's key shows up here, with the cases that matter by
// the contest's public rules.
#include "contest/ContestDefinitionSupport.h"
#include "contest/LookupTestSupport.h"
#include "contest/ContestTestSupport.h"
#include "contest/LiveScoringSupport.h"

#include "contest/definitions/ContestSettings.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/CountryTests.h"
#include "contest/rules/LiveChecks.h"
#include "contest/rules/LiveMultAdjust.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/MemberCheck.h"
#include "contest/rescan/RescanPassTests.h"
#include "contest/rescan/RescanPasses.h"
#include "contest/rescan/RescanRules.h"
#include "contest/scoring/ScoringState.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"

#include <QFile>

#include <functional>

namespace {

using Country = livescore::Host::Country;
using MoreDxGateHost = livescoretest::FakeHost;

class MoreDxDefinitionTest : public contestdefs::DefinitionFixture
{
protected:
};

// ---- Names the rules compare whole ----

TEST_F(MoreDxDefinitionTest, NamesTheRulesCompareWholeAreShippedAsTheyAreCompared)
{
    // Upper-cased equality for the first three; the Belgian winter contest
    // is also looked for in the name as typed, so its case matters too.
    EXPECT_EQ(named("OK DX RTTY").toUpper(), QStringLiteral("OK DX RTTY"));
    EXPECT_EQ(named("DMC RTTY Contest").toUpper(), QStringLiteral("DMC RTTY CONTEST"));
    EXPECT_EQ(named("UBA PSK63 Prefix Contest").toUpper(), QStringLiteral("UBA PSK63 PREFIX CONTEST"));
    EXPECT_EQ(named("UBA LOW BAND WINTER-C (ON)"), QStringLiteral("UBA LOW BAND WINTER-C (ON)"));
}

// ---- The look-up's multiplier-step gates ----
// "Yes" keeps the contact out of the look-up's entity-multiplier step: the
// contest counts something else for that station.

enum class MoreDxGate { Entity, Prefix };

struct MoreDxGateCase
{
    const char* what;
    const char* contest;
    MoreDxGate gate;
    std::function<void(MoreDxGateHost&)> setup;
    const char* argument;  // the call's prefix (Prefix)
    const char* expected;
};

TEST_F(MoreDxDefinitionTest, LookupGatesKeepTheContestsOwnMultipliers)
{
    const auto worked = [](const char* entity) {
        return [entity](MoreDxGateHost&) { WorkedEntity = QLatin1String(entity); };
    };
    const auto callIn = [](const char* call, Country country) {
        return [call, country](MoreDxGateHost& h) {
            h.call = QLatin1String(call);
            h.countries[country] = {h.call};
        };
    };
    const MoreDxGateCase cases[] = {
        // UK stations send their area: the area counts, not the entity.
        {"UK DX RTTY: an English station", "UK DX RTTY Contest", MoreDxGate::Entity, worked("G"), "", "Yes"},
        {"UK DX RTTY: a Scottish station", "UK DX RTTY Contest", MoreDxGate::Entity, worked("GM"), "", "Yes"},
        {"UK DX RTTY: a German station", "UK DX RTTY Contest", MoreDxGate::Entity, worked("DL"), "", "No"},
        // Romanian stations count by their exchange, others by entity.
        {"HPC: a Romanian station", "HPC World Wide DX Contest", MoreDxGate::Entity, worked("YO"), "", "Yes"},
        {"HPC: another station", "HPC World Wide DX Contest", MoreDxGate::Entity, worked("DL"), "", "No"},
        // Dutch provinces and prefixes, never the entity step.
        {"PACC: any station", "Dutch PACC Contest", MoreDxGate::Entity, worked("PA_"), "", "Yes"},
        // Canadian call areas stand for Canada.
        {"DMC: a Canadian prefix", "DMC RTTY Contest", MoreDxGate::Prefix, nullptr, "VE3", "Yes"},
        {"DMC: a German prefix", "DMC RTTY Contest", MoreDxGate::Prefix, nullptr, "DL1", "NO"},
        // Island references, provinces, states and members: never entities.
        {"IOTA SWL: any prefix", "IOTA SWL Contest", MoreDxGate::Prefix, nullptr, "G", "Yes"},
        {"King of Spain: any prefix", "King of Spain Contest", MoreDxGate::Prefix, nullptr, "EA", "Yes"},
        {"PSKFest: any prefix", "Club PSKFest", MoreDxGate::Prefix, nullptr, "K", "Yes"},
        {"SARL HF: any prefix", "SARL HF Contest (CW)", MoreDxGate::Prefix, nullptr, "ZS", "Yes"},
        // Japanese stations send their prefecture.
        {"JASTA: a Japanese station", "JASTA SSTV Activity Contest", MoreDxGate::Prefix,
         callIn("JA1ABC", Country::Japan), "J", "Yes"},
        {"JASTA: another station", "JASTA SSTV Activity Contest", MoreDxGate::Prefix,
         callIn("DL1ABC", Country::Usa), "D", "NO"},
        // Belgian stations send their section.
        {"UBA winter: a Belgian station", "UBA LOW BAND WINTER-C (ON)", MoreDxGate::Prefix, worked("ON_"), "O",
         "Yes"},
        {"UBA winter: another station", "UBA LOW BAND WINTER-C (ON)", MoreDxGate::Prefix, worked("PA_"), "P", "NO"},
        // A contest without the key: the entity step counts.
        {"UN DX: a Kazakh prefix", "UN DX Contest", MoreDxGate::Prefix, nullptr, "UN7", "NO"},
    };
    for (const MoreDxGateCase& c : cases) {
        SCOPED_TRACE(c.what);
        contestdefs::freshState();
        MoreDxGateHost host;
        host.contest = named(c.contest);
        if (c.setup)
            c.setup(host);
        QString candidate;
        const QString answer = c.gate == MoreDxGate::Entity
                                   ? livechecks::ffaa(host, candidate)
                                   : livechecks::checkPass(host, QLatin1String(c.argument));
        EXPECT_EQ(answer, QLatin1String(c.expected));
    }
}

// ---- The whole-log rescan's pass tests ----

struct MoreDxPassCase
{
    const char* what;
    const char* contest;
    const char* entity;
    double pts;
    const char* passIt;   // the US group
    const char* checkAa;  // the US group's second test
    const char* ggaa;     // the rest of North America
    const char* doPass;   // outside North America
};

TEST_F(MoreDxDefinitionTest, RescanPassTestsLeaveOutWhatTheContestDoesNotCount)
{
    const MoreDxPassCase cases[] = {
        // Counties, years licensed, members and parks: never entities for US
        // stations.
        {"US Counties: a record", "U.S. Counties QSO Party", "K", 1, "Yes", "No", "No", "Yes"},
        {"SCC: a record", "SCC RTTY Championship", "DL", 1, "Yes", "No", "No", "Yes"},
        {"UCWC: a record", "UCWC Contest", "UR", 1, "Yes", "No", "No", "No"},
        {"Ohio State Parks: a record", "Ohio State Parks On the Air", "K", 1, "Yes", "No", "No", "No"},
        // Belgian sections, not the entity ON.
        {"UBA winter: a Belgian record", "UBA LOW BAND WINTER-C (ON)", "ON_", 3, "Yes", "No", "Yes", "Yes"},
        {"UBA winter: another record", "UBA LOW BAND WINTER-C (ON)", "PA_", 3, "Yes", "No", "Yes", "No"},
        // Each station once: the call, not the entity.
        {"Mini-CWT: a record", "Mini-CWT Test", "K", 1, "NO", "Yes", "No", "No"},
        {"HPC: a record", "HPC World Wide DX Contest", "YO", 1, "NO", "Yes", "No", "No"},
        // Canadian call areas stand for Canada outside North America.
        {"DMC: a Canadian record", "DMC RTTY Contest", "VE", 1, "NO", "No", "No", "Yes"},
        {"DMC: a German record", "DMC RTTY Contest", "DL", 1, "NO", "No", "No", "No"},
        // Each OK station counts on its own, not as the entity OK.
        {"OK DX RTTY: a Czech record", "OK DX RTTY", "OK_", 2, "NO", "No", "No", "Yes"},
        {"OK DX RTTY: another record", "OK DX RTTY", "DL", 2, "NO", "No", "No", "No"},
        // Outside the UK only UK areas count.
        {"UK DX RTTY: a German record", "UK DX RTTY Contest", "DL", 3, "NO", "No", "No", "Yes"},
        {"UK DX RTTY: an English record", "UK DX RTTY Contest", "G", 3, "NO", "No", "No", "No"},
        // A record without points is never a multiplier.
        {"UN DX: a record without points", "UN DX Contest", "UN", 0, "NO", "No", "No", "Yes"},
        {"UN DX: a record with points", "UN DX Contest", "UN", 10, "NO", "No", "No", "No"},
    };
    for (const MoreDxPassCase& c : cases) {
        SCOPED_TRACE(c.what);
        rescanpass::PassContext ctx{named(c.contest), QStringLiteral("K"), QStringLiteral("K1")};
        rescanpass::PassRecord r;
        r.cont = QStringLiteral("EU");
        r.entity = QLatin1String(c.entity);
        r.call = QStringLiteral("X1ABC");
        r.pts = c.pts;
        EXPECT_EQ(rescanpass::passIT(ctx, r), QLatin1String(c.passIt));
        EXPECT_EQ(rescanpass::checkAA(ctx, r), QLatin1String(c.checkAa));
        EXPECT_EQ(rescanpass::ggaa(ctx), QLatin1String(c.ggaa));
        EXPECT_EQ(rescanpass::doPass(ctx, r), QLatin1String(c.doPass));
    }
}

// ---- Multiplier counting ----

TEST_F(MoreDxDefinitionTest, LookupSkipsTheEntityCountWhereTheExchangeCounts)
{
    struct Case
    {
        const char* contest;
        bool skips;
    };
    const Case cases[] = {{"SCC RTTY Championship", true},      {"UCWC Contest", true},
                          {"HPC World Wide DX Contest", true},  {"UBA LOW BAND WINTER-C (ON)", true},
                          {"UN DX Contest", false},             {"UK DX RTTY Contest", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        EXPECT_EQ(livemult::yonder(named(c.contest).toUpper()), c.skips);
    }
}

class MoreDxDozHost : public livemult::DozHost
{
public:
    void adjMult() override { ++counted; }
    QString entityOf(const QString&) override { return QString(); }
    void addExtraPoints(double) override {}
    int counted = 0;
};

TEST_F(MoreDxDefinitionTest, VenezuelanStationsCountByTheirStateNotAsTheEntity)
{
    // A Venezuelan value is no entity multiplier: it is counted once, the
    // worked entity token is struck out; any other value stays.
    struct Case
    {
        const char* contest;
        const char* value;
        const char* before;
        const char* valueAfter;
        const char* workedAfter;
    };
    const Case cases[] = {
        {"Venezuelan Independence Contest", "YV", "@20YV^", "XX", "@20XX^"},
        {"Venezuelan Independence Contest", "DL", "@20DL^", "DL", "@20DL^"},
        {"UN DX Contest", "YV", "@20YV^", "YV", "@20YV^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.value);
        MoreDxDozHost host;
        QString value = QLatin1String(c.value);
        QString worked = QLatin1String(c.before);
        livemult::doz(host, named(c.contest).toUpper(), value, QStringLiteral("20"), QStringLiteral("YV5ABC"),
                      worked);
        EXPECT_EQ(value, QLatin1String(c.valueAfter));
        EXPECT_EQ(worked, QLatin1String(c.workedAfter));
        EXPECT_EQ(host.counted, 1);
    }
}

TEST_F(MoreDxDefinitionTest, UnDxDistrictIsLookedUpFromTheExchange)
{
    // A Kazakh station's district (L17) is the multiplier, not its prefix.
    struct Case
    {
        const char* contest;
        const char* answer;
    };
    const Case cases[] = {{"UN DX Contest", "Yes"}, {"UK DX RTTY Contest", "No"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        membercheck::Record r;
        r.Prefix = QStringLiteral("UN7");
        r.Info = QStringLiteral("L17");
        r.Call = QStringLiteral("UN7ABC");
        membercheck::RescanEnv env;
        env.contestUpper = named(c.contest).toUpper();
        membercheck::Flags flags;
        flags.isEntity = true;
        QString list = QStringLiteral(",L05,L17,");
        membercheck::Values v;
        EXPECT_EQ(membercheck::checkMem1(r, env, list, flags, v), QLatin1String(c.answer));
    }
}

TEST_F(MoreDxDefinitionTest, CwopsCallsCountOncePerSessionOrPerBand)
{
    // The rescan's member-call multipliers: a Mini-CWT counts each call
    // once, whatever the band; the CW Open counts it again on a new band.
    struct Case
    {
        const char* what;
        const char* contest;
        const char* band;
        const char* before;
        const char* worked;
        int counted;
    };
    const Case cases[] = {
        {"Mini-CWT: a new call", "Mini-CWT Test", "20", "", "@20N1MM^", 1},
        {"Mini-CWT: the call again on 40 m", "Mini-CWT Test", "40", "@20N1MM^", "@20N1MM^", 0},
        {"CW Open: a new call", "CWops CW Open", "20", "", "@20N1MM^", 1},
        {"CW Open: the call again on 40 m", "CWops CW Open", "40", "@20N1MM^", "@20N1MM^@40N1MM^", 1},
        {"CW Open: the call again on 20 m", "CWops CW Open", "20", "@20N1MM^", "@20N1MM^", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rescanpass::Frame f;
        f.contest = named(c.contest);
        f.s.member = QStringLiteral("*");
        f.s.spIsMult = true;
        f.s.memberIsCall = true;
        f.bandKey = QLatin1String(c.band);
        f.workedMults = QLatin1String(c.before);
        int counted = 0;
        rescanpass::Hooks h;
        h.adjMult = [&counted](const QString&) { ++counted; };
        h.checkMem1 = [](rescanpass::Frame& frame) {
            frame.memberCallKey = QStringLiteral("N1MM");
            return QStringLiteral("Yes");
        };
        rescanpass::PassRecord r;
        r.call = QStringLiteral("N1MM");
        r.band = QLatin1String(c.band);
        r.dupe = false;
        rescanpass::memberMults(f, r, h);
        EXPECT_EQ(f.workedMults, QLatin1String(c.worked));
        EXPECT_EQ(counted, c.counted);
    }
}

TEST_F(MoreDxDefinitionTest, PrefixContestCountsEachPrefixAsAMultiplier)
{
    // With the prefix list, a new prefix counts; the PSK63 prefix contest
    // also notes it among the worked multipliers.
    struct Case
    {
        const char* contest;
        bool noted;
    };
    const Case cases[] = {{"UBA PSK63 Prefix Contest", true}, {"UK DX RTTY Contest", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        contestdefs::freshState();
        EXPECT_EQ(field(named(c.contest), "DAT"), QStringLiteral("ALLPREF"));
        DAT = field(QLatin1String(c.contest), "DAT") + QStringLiteral(".DAT");
        rescan::Frame f;
        f.contestName = QLatin1String(c.contest);
        f.bandKey = QStringLiteral("20");
        int counted = 0;
        rescanrules::Hooks h;
        h.adjMult = [&counted](const QString&) { ++counted; };
        h.prefixOf = [](const QString&) { return QStringLiteral("ON4"); };
        rescanrules::Record r;
        r.call = QStringLiteral("ON4ABC");
        r.band = QStringLiteral("20");
        rescanrules::prefixEntityTokens(f, r, h);
        EXPECT_EQ(counted, 1);
        EXPECT_EQ(WorkedMults.contains(QLatin1String("ON4^")), c.noted) << WorkedMults.toStdString();
        // The same prefix again counts no more.
        rescanrules::prefixEntityTokens(f, r, h);
        EXPECT_EQ(counted, 1);
    }
}

TEST_F(MoreDxDefinitionTest, AfricaAllModeKeepsRecordsOutsideTheContinentList)
{
    // With continents as multipliers, a record that is no member closes out
    // before its candidate is counted, except in the contests that count
    // every entity.
    struct Case
    {
        const char* contest;
        bool closesOut;
    };
    const Case cases[] = {{"Africa All MD International DX Contest", false}, {"UN DX Contest", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        contestdefs::freshState();
        rescanpass::Frame f;
        f.contest = named(c.contest);
        f.s.spIsMult = true;
        f.s.onlyContinent = true;
        rescanpass::Hooks h;
        h.checkMem1 = [](rescanpass::Frame&) { return QStringLiteral("No"); };
        rescanpass::PassRecord r;
        r.call = QStringLiteral("ZS6ABC");
        r.entity = QStringLiteral("ZS");
        r.cont = QStringLiteral("AF");
        r.band = QStringLiteral("20");
        r.pts = 3;
        EXPECT_EQ(rescanpass::recordCheck(f, r, h) == rescanpass::Next::CloseOut, c.closesOut);
    }
}

TEST_F(MoreDxDefinitionTest, PskFestCountsAlaskaAndHawaiiApart)
{
    // An Alaskan call with L second (WL7, NL7) is no US state call there:
    // Alaska and Hawaii count as letters of their own, read from the
    // record's prefix.
    struct Case
    {
        const char* contest;
        const char* call;
        const char* usAnswer;
    };
    const Case cases[] = {{"Club PSKFest", "WL7AB", "No"}, {"UK DX RTTY Contest", "WL7AB", "Yes"},
                          {"Club PSKFest", "K1AB", "Yes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.call);
        country::Context ctx;
        ctx.contestUpper = named(c.contest).toUpper();
        ctx.qsoCall = QLatin1String(c.call);
        EXPECT_EQ(country::checkK(QLatin1String(c.call), ctx).answer, QLatin1String(c.usAnswer));
    }
    contestdefs::freshState();
    rescanrules::FirstContactTests tests;
    QString letters;
    EXPECT_FALSE(rescanrules::firstContactLetters(named("Club PSKFest"), QStringLiteral("KL7AB"),
                                                  QStringLiteral("AK"), tests, letters));
    EXPECT_EQ(letters, QStringLiteral("Z"));
    EXPECT_FALSE(rescanrules::firstContactLetters(named("Club PSKFest"), QStringLiteral("KH7AB"),
                                                  QStringLiteral("KH7"), tests, letters));
    EXPECT_EQ(letters, QStringLiteral("ZH"));
}

// ---- The settings load ----

class MoreDxLoadedTest : public contestdefs::LoadedDefinitionTest
{
};

TEST_F(MoreDxLoadedTest, KingOfSpainPointsByBandAndStationPlace)
{
    // By the contest's rules: 1 point within the continent, 3 to another
    // continent on 20-10 m; 3 and 6 on 160-40 m. Stations in South America
    // score by the table of the rule (3 on the high bands, 6 on the low).
    struct Case
    {
        const char* what;
        bool southAmerica;
        double near20, far20, near80, far80;
    };
    const Case cases[] = {{"a European station", false, 1, 3, 3, 6},
                          {"a South American station", true, 3, 3, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        contesttest::resetContestState();
        contest::SettingsRequest request;
        const bool inSouthAmerica = c.southAmerica;
        request.ownCallInSouthAmerica = [inSouthAmerica] { return inSouthAmerica; };
        const contest::SettingsResult r = loadRecord(QStringLiteral("King of Spain Contest"), request);
        ASSERT_EQ(r.outcome, contest::SettingsOutcome::Loaded);
        EXPECT_EQ(VEPoints2, c.near20);
        EXPECT_EQ(QSOPoints2, c.far20);
        EXPECT_EQ(VEPoints8, c.near80);
        EXPECT_EQ(QSOPoints8, c.far80);
    }
}

TEST_F(MoreDxLoadedTest, TenMeterRttyStateIsTheMultiplierOfItsColumn)
{
    // US and Canadian stations send their state or province: the look-up
    // puts it in the multiplier column; a DX station's serial is no
    // multiplier, its entity stands there instead.
    struct Case
    {
        const char* call;
        const char* exchange;
        const char* multiplier;
    };
    const Case cases[] = {{"W1AW", "CT", "CT"}, {"KH6AB", "HI", "HI"}, {"DL1AB", "012", "DL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        lookuptest::StateGuard guard;
        lookuptest::makeFixturePrefixDb();
        const QString contestName = QStringLiteral("Ten-Meter RTTY Contest");
        ASSERT_EQ(loadRecord(contestName).outcome, contest::SettingsOutcome::Loaded);
        lookuptest::FakeHost host;
        OwnCall = QStringLiteral("G4ABC");
        MyContinent = QStringLiteral("EU");
        CurBand = QStringLiteral("10");
        host.boxes[lookup::Box::MCont] = QStringLiteral(" 0");
        host.boxes[lookup::Box::TotalMult] = QStringLiteral("0");
        host.boxes[lookup::Box::PPower] = QStringLiteral("0");
        host.boxes[lookup::Box::ECall] = QLatin1String(c.call);
        host.boxes[lookup::Box::ContestName] = contestName;
        QsoCols[4] = QLatin1String(c.call);
        QsoCols[1] = QStringLiteral("10");
        QsoCols[10] = QLatin1String(c.exchange);
        lookup::FindPre(host, QStringLiteral(" "));
        EXPECT_EQ(QsoCols[11], QLatin1String(c.multiplier));
    }
}

}  // namespace
