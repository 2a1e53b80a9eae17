// The entry screen's look-up pass on plain state: contest switches, own
// station, typed call, band and mode, registries before -> QsoCols, the
// registries after and the counters.
#include "contest/LookupTestSupport.h"

#include "platform/Errors.h"

#include <QFile>

using namespace lookuptest;
using lookup::Box;
using lookup::Window;

namespace {

class FindPreTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        makeFixturePrefixDb();
        OwnCall = QStringLiteral("DL1ABC");
        MyContinent = QStringLiteral("NA");
        CurBand = QStringLiteral("20");
        host.boxes[Box::MCont] = QStringLiteral(" 0");
        host.boxes[Box::CQZ] = QStringLiteral(" 5");
        host.boxes[Box::ITUZ] = QStringLiteral(" 0");
        host.boxes[Box::TotalMult] = QStringLiteral("0");
        host.boxes[Box::PPower] = QStringLiteral("0");
        openBefore = prefix::PrefixTable::openCount();
    }
    void TearDown() override
    {
        // Every way out of a pass closes the prefix table.
        EXPECT_EQ(prefix::PrefixTable::openCount(), openBefore);
        qvktest::ProgramFolderTest::TearDown();
    }
    void typed(const QString& call, const QString& contest = QStringLiteral("CQ WW DX"))
    {
        host.boxes[Box::ECall] = call;
        host.boxes[Box::ContestName] = contest;
        QsoCols[4] = call;
    }
    void pass(const QString& stage = QStringLiteral(" ")) { lookup::FindPre(host, stage); }
    // The own station on 20 m, the exchange taken in column 10 (after a
    // StateGuard of a case has put the state back).
    static void stationOnTwenty()
    {
        OwnCall = QStringLiteral("DL1ABC");
        CurBand = QStringLiteral("20");
        PutCell = 10;
    }

    StateGuard guard;
    lookuptest::FakeHost host;
    int openBefore = 0;
};

TEST_F(FindPreTest, DxCallFillsEntityPrefixContinentAndTheExchangeColumn)
{
    PutCell = 10;
    typed(QStringLiteral("DL2XYZ"));
    pass();
    EXPECT_EQ(QsoCols[25], QStringLiteral("DL"));
    EXPECT_EQ(QsoCols[33], QStringLiteral("DL"));
    EXPECT_EQ(QsoCols[51], QStringLiteral("EU"));
    EXPECT_EQ(QsoCols[23], QStringLiteral("DL2"));
    EXPECT_EQ(WpxPrefix, QStringLiteral("DL2"));
    EXPECT_EQ(QsoCols[1], QStringLiteral("20"));
    EXPECT_EQ(QsoCols[10], QStringLiteral("DL"));
    EXPECT_EQ(host.boxes[Box::Col10], QStringLiteral("DL"));
    EXPECT_EQ(host.boxes[Box::DispCountry], QStringLiteral("Fed. Rep. of Germany"));
    EXPECT_EQ(host.boxes[Box::CallSign], QStringLiteral("DL2XYZ"));
    // The fallback by first letters leaves the call at its two letters.
    EXPECT_EQ(LookCall, QStringLiteral("DL"));
    EXPECT_TRUE(LookupFound);
    EXPECT_EQ(StationContinent, QStringLiteral("EU"));
    EXPECT_EQ(WorkedContinents, QStringLiteral("@EU^"));
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));
    EXPECT_EQ(WorkedPrefixes, QStringLiteral("@DL2^"));
    EXPECT_TRUE(NewPrefixSeen);
    // The pass ends through the common end: scoring display and follow-up.
    EXPECT_EQ(host.calls.last(), QStringLiteral("DoMorePRE"));
    // A second station of the same continent counts nothing more.
    typed(QStringLiteral("DL3XYZ"));
    QsoCols[10].clear();
    pass();
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));
    EXPECT_EQ(WorkedContinents, QStringLiteral("@EU^"));
}

TEST_F(FindPreTest, FirstPassAsksOnlyTheCallbookAndOpensNothing)
{
    typed(QStringLiteral("DL2XYZ"));
    const int before = prefix::PrefixTable::openCount();
    pass(QStringLiteral("FIRST"));
    EXPECT_EQ(prefix::PrefixTable::openCount(), before);
    EXPECT_TRUE(QsoCols[25].isEmpty());
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("GetEntity DL2XYZ")});
    // With the callbook on, the callbook is asked for the entry call and the
    // main window's call comes back.
    host.useQrz = true;
    host.boxes[Box::CallSign] = QStringLiteral("G4ABC");
    host.qrzAnswer[Box::Handle] = QStringLiteral("Hans Peter Muster");
    host.calls.clear();
    pass(QStringLiteral("FIRST"));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("GetQrz CONTEST DL2XYZ")));
    EXPECT_EQ(host.boxes[Box::CallSign], QStringLiteral("G4ABC"));
    EXPECT_EQ(host.boxes[Box::DisplayName], QStringLiteral("Hans Peter Muster"));
    EXPECT_EQ(NameWord, QStringLiteral("Hans"));
    EXPECT_FALSE(host.calls.contains(QStringLiteral("DoMorePRE")));
}

TEST_F(FindPreTest, DupeWithoutWorkDupesRunsOnlyTheCommonEnd)
{
    WorkingDupe = kTrue;
    typed(QStringLiteral("DL2XYZ"));
    pass();
    EXPECT_TRUE(QsoCols[25].isEmpty());
    EXPECT_TRUE(WorkedContinents.isEmpty());
    EXPECT_TRUE(host.calls.contains(QStringLiteral("Set8")));
    EXPECT_EQ(host.calls.last(), QStringLiteral("DoMorePRE"));
    host.workDupes = true;
    pass();
    EXPECT_EQ(QsoCols[25], QStringLiteral("DL"));
}

TEST_F(FindPreTest, OwnCallFillsThePrefixFieldsAndStopsBeforeScoring)
{
    typed(QStringLiteral("DL1ABC"));
    pass(QStringLiteral("DL1ABC"));
    EXPECT_EQ(QsoCols[25], QStringLiteral("DL"));
    EXPECT_EQ(host.boxes[Box::CallSign], QStringLiteral("DL1ABC"));
    EXPECT_TRUE(WorkedContinents.isEmpty());
    EXPECT_FALSE(host.calls.contains(QStringLiteral("CalcIt ")));
}

TEST_F(FindPreTest, ExchangeColumnRulesOfAFoundPrefix)
{
    struct Case
    {
        const char* name;
        int useEntity, county, myCounty, allPrefix;
        const char* col10Before;
        const char* contest;
        const char* col10, *col11, *q14;
    };
    const Case cases[] = {
        {"entity contest: prefix and entity", 1, 0, 0, 0, "", "CQ WW DX", "DL", "DL", "DL"},
        {"typed exchange stays", 0, 0, 0, 0, "14", "CQ WW DX", "14", "", "DL"},
        {"county column marks the exchange", 0, 1, 0, 0, "MD", "CQ WW DX", "MD*", "", ""},
        {"marked once only", 0, 1, 0, 0, "MD*", "CQ WW DX", "MD*", "", ""},
        {"own county contest: no mark", 0, 1, 1, 0, "MD", "CQ WW DX", "MD", "", ""},
        {"all prefixes: the WPX prefix", 0, 0, 0, 1, "", "CQ WPX", "DL2", "", "DL"},
        {"field day: DX", 0, 0, 0, 0, "", "ARRL FIELD DAY", "DX", "", "DX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateGuard inner;
        stationOnTwenty();
        InfoCol = 11;
        UseEntity = static_cast<int16_t>(c.useEntity);
        HasCountyColumn = static_cast<int16_t>(c.county);
        MYCounty = static_cast<int16_t>(c.myCounty);
        ALLPrefixCopy = static_cast<int16_t>(c.allPrefix);
        typed(QStringLiteral("DL2XYZ"), QString::fromLatin1(c.contest));
        QsoCols[10] = QString::fromLatin1(c.col10Before);
        pass();
        EXPECT_EQ(QsoCols[10], QLatin1String(c.col10));
        EXPECT_EQ(QsoCols[11], QLatin1String(c.col11));
        EXPECT_EQ(QsoCols[14], QLatin1String(c.q14));
    }
}

TEST_F(FindPreTest, MultiplierRegistrationOfAFoundPrefix)
{
    // Prefix contest counting every new prefix key per band.
    DXPrefixCB = kTrue;
    DCisMult = kTrue;
    Each_Band = kTrue;
    typed(QStringLiteral("DL2XYZ"));
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@20DL^"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 1);
    EXPECT_EQ(QsoCols[14], QStringLiteral("DL"));
    EXPECT_FALSE(MultDone);
    // Worked already on the key: MultDone and the scoring end.
    host.calls.clear();
    typed(QStringLiteral("DL5ZZ"));
    pass();
    EXPECT_TRUE(MultDone);
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 0);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("CalcIt 20")));
    // On another band it is new again.
    CurBand = QStringLiteral("40");
    host.calls.clear();
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@20DL^@40DL^"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 40")), 1);
}

TEST_F(FindPreTest, EntryNotAtAdvanceColumnRegistersNothing)
{
    DXPrefixCB = DCisMult = kTrue;
    AdvanceCol = 10;
    EntryColumn = 7;
    typed(QStringLiteral("DL2XYZ"));
    pass();
    EXPECT_TRUE(WorkedMults.isEmpty());
    EXPECT_EQ(QsoCols[14], QStringLiteral("DL"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 0);
}

TEST_F(FindPreTest, ZoneMultipliers)
{
    Each_Band = kTrue;
    CQZoneCB = kTrue;
    host.boxes[Box::Col12Caption] = QStringLiteral("Zone");
    typed(QStringLiteral("DL2XYZ"));
    QsoCols[12] = QStringLiteral("14");
    pass();
    EXPECT_EQ(ZoneColumn, 12);
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@2014^"));
    EXPECT_EQ(host.boxes[Box::CQZ], QStringLiteral(" 6"));
    typed(QStringLiteral("DL3XYZ"));
    pass();
    EXPECT_EQ(host.boxes[Box::CQZ], QStringLiteral(" 6"));

    // ITU zones count only zones above 0; TRC DX uses column 10 without a ZONE caption.
    StateGuard inner;
    OwnCall = QStringLiteral("DL1ABC");
    CurBand = QStringLiteral("20");
    ITUZoneCB = kTrue;
    host.boxes[Box::Col12Caption].clear();
    for (const char* zone : {"0", "XX"}) {
        typed(QStringLiteral("DL2XYZ"), QStringLiteral("TRC DX contest"));
        QsoCols[10] = QLatin1String(zone);
        pass();
        EXPECT_TRUE(WorkedCQZones.isEmpty()) << zone;
    }
    QsoCols[10] = QStringLiteral("28");
    pass();
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@28^"));
    EXPECT_EQ(host.boxes[Box::ITUZ], QStringLiteral(" 1"));
}

TEST_F(FindPreTest, GatesMasksAndBonusOfANewMultiplier)
{
    struct Case
    {
        const char* contest;
        const char* band;
        int noMult;
        const char* before;
        const char* after;
        int adjMults;
        const char* ppower;
    };
    const Case cases[] = {
        {"CQ WW DX", "20", 0, "", "@DL^", 1, "0"},
        {"VENEZUELAN DX", "20", 0, "@40YV^", "@40XX^@DL^", 1, "0"},
        {"FISTS SPRINT", "20", 0, "@40DL^", "@40XX^@DL^", 1, "0"},
        {"UKSMG SUMMER", "20", 0, "", "@DL^", 0, "500"},
        {"UCWC contest", "40", 0, "", "@DL^", 2, "0"},
        {"UCWC contest", "20", 0, "", "@DL^", 1, "0"},
        {"CQ WW DX", "20", 1, "", "@DL^", 0, "0"},
        {"UCWC contest", "40", 1, "", "@DL^", 1, "0"},
        {"UBA LOW BAND WINTER-CONTEST", "20", 0, "", "@DL^", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.band);
        StateGuard inner;
        lookuptest::FakeHost h;
        OwnCall = QStringLiteral("DL1ABC");
        DXPrefixCB = DCisMult = kTrue;
        NoMult = static_cast<int16_t>(c.noMult);
        CurBand = QLatin1String(c.band);
        h.boxes[Box::PPower] = QStringLiteral("0");
        h.boxes[Box::ECall] = QStringLiteral("DL2XYZ");
        h.boxes[Box::ContestName] = QLatin1String(c.contest);
        QsoCols[4] = QStringLiteral("DL2XYZ");
        WorkedMults = QLatin1String(c.before);
        lookup::FindPre(h, QStringLiteral(" "));
        EXPECT_EQ(WorkedMults, QLatin1String(c.after));
        EXPECT_EQ(h.count(QStringLiteral("AdjMult ") + QLatin1String(c.band)), c.adjMults);
        EXPECT_EQ(h.boxes[Box::PPower], QLatin1String(c.ppower));
    }
    // CheckPass "Yes": the multiplier is not counted.
    DXPrefixCB = DCisMult = kTrue;
    host.passAnswer = QStringLiteral("Yes");
    typed(QStringLiteral("DL2XYZ"));
    pass();
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 0);
}

TEST_F(FindPreTest, EntityContests)
{
    UseEntity = kTrue;
    Each_Band = kTrue;
    typed(QStringLiteral("DL2XYZ"));
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@20DL^"));
    EXPECT_EQ(WorkedEntities, QStringLiteral("@20DL^@20DL^"));
    EXPECT_EQ(QsoCols[14], QStringLiteral("DL"));
    // Already worked: MultDone; the name-memorial contest takes the points.
    typed(QStringLiteral("DL3XYZ"), QStringLiteral("MEMORIAL CUP"));
    QsoCols[8] = QStringLiteral("3");
    pass();
    EXPECT_TRUE(MultDone);
    EXPECT_EQ(QsoCols[8], QStringLiteral("0"));
}

TEST_F(FindPreTest, ArrlTenMexicanStates)
{
    PutCell = 10;
    DXPrefixCB = DCisMult = kTrue;
    typed(QStringLiteral("XE1ABC"), QStringLiteral("ARRL TEN METER"));
    QsoCols[10] = QStringLiteral("XX");
    QsoCols[8] = QStringLiteral("4");
    pass();
    EXPECT_EQ(QsoCols[8], QStringLiteral("0"));
    // Not a state: only the fallback's two-letter prefix is registered.
    EXPECT_EQ(WorkedMults, QStringLiteral("@XE^"));
    QsoCols[10] = QStringLiteral("JAL");
    QsoCols[14].clear();
    pass();
    EXPECT_EQ(QsoCols[14], QStringLiteral("JAL"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@XE^@JAL^"));
    // Mexico City, CMX since 2016.
    QsoCols[10] = QStringLiteral("CMX");
    QsoCols[14].clear();
    pass();
    EXPECT_EQ(QsoCols[14], QStringLiteral("CMX"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@XE^@JAL^@CMX^"));
    // An empty exchange is found in any text: the state key becomes empty.
    StateGuard inner;
    OwnCall = QStringLiteral("DL1ABC");
    PutCell = 10;
    typed(QStringLiteral("XE1ABC"), QStringLiteral("ARRL TEN METER"));
    QsoCols[8] = QStringLiteral("4");
    pass();
    EXPECT_EQ(QsoCols[8], QStringLiteral("4"));
    // The fallback by first letters has the last word on the key.
    EXPECT_EQ(LookKey, QStringLiteral("XE"));
}

// The contest-name tests of a pass answer for the contest named now: the
// name switched between passes (to a contest whose rules count the zone of
// column 10 and back) gives each pass the zone column of its own contest.
TEST_F(FindPreTest, EachPassAnswersForTheContestNamedNow)
{
    const struct
    {
        const char* contest;
        int zoneColumn;
    } passes[] = {{"CQ WW DX", 0}, {"TRC DX CONTEST", 10}, {"CQ WW DX", 0}, {"TRC DX CONTEST", 10}, {"CQ WW DX", 0}};
    for (const auto& p : passes) {
        SCOPED_TRACE(p.contest);
        StateGuard inner;
        stationOnTwenty();
        typed(QStringLiteral("DL2XYZ"), QLatin1String(p.contest));
        pass();
        EXPECT_EQ(ZoneColumn, p.zoneColumn);
    }
}

// The zone column is the last column whose caption names a zone, in any
// case, as the captions read at each pass: captions changed between passes
// (another contest's set-up) move it, and back.
TEST_F(FindPreTest, TheZoneColumnFollowsTheCaptionsOfEachPass)
{
    const struct
    {
        const char *col7, *col10, *col11, *col12;
        int zoneColumn;
    } passes[] = {
        {"RST", "", "", "Zone", 12},     {"RST", "", "", "CQ zone", 12}, {"RST", "ITU Zone", "", "Serial", 10},
        {"RST", "", "", "", 0},          {"zone", "", "ZONE", "", 11},   {"RST", "", "", "Zone", 12},
        {"RST", "", "", "Zone", 12},
    };
    for (const auto& p : passes) {
        SCOPED_TRACE(std::string(p.col7) + "|" + p.col10 + "|" + p.col11 + "|" + p.col12);
        host.boxes[Box::Col7Caption] = QLatin1String(p.col7);
        host.boxes[Box::Col10Caption] = QLatin1String(p.col10);
        host.boxes[Box::Col11Caption] = QLatin1String(p.col11);
        host.boxes[Box::Col12Caption] = QLatin1String(p.col12);
        typed(QStringLiteral("DL2XYZ"));
        pass();
        EXPECT_EQ(ZoneColumn, p.zoneColumn);
    }
}

TEST_F(FindPreTest, KlKeyBecomesKl7)
{
    typed(QStringLiteral("KL7ABC"));
    host.usa.clear();
    // A points-table contest skips the fallback that would shorten the key.
    UseCQTable = kTrue;
    pass();
    EXPECT_EQ(LookKey, QStringLiteral("KL7"));
    EXPECT_EQ(QsoCols[33], QStringLiteral("KL"));
    EXPECT_EQ(QsoCols[25], QStringLiteral("KL"));
}

TEST_F(FindPreTest, RescoringReportsACallNotFoundOncePerRecord)
{
    RecalcRunning = kTrue;
    RecalcNR = QStringLiteral("12");
    typed(QStringLiteral("QQ1QQ"));
    pass();
    pass();
    RecalcNR = QStringLiteral("13");
    typed(QString());
    pass();
    // A US call without a record is left to the US rules.
    RecalcNR = QStringLiteral("14");
    host.usa << QStringLiteral("QQ");
    typed(QStringLiteral("QQ2QQ"));
    pass();
    EXPECT_EQ(readFile(QStringLiteral("REDOPOINTS.ERR")),
              QByteArray("12 QQ1QQ not found\n13  not found\n"));
    EXPECT_EQ(RedoErrorCount, 2);
    EXPECT_EQ(RedoErrorList, QStringLiteral("@12^@13^"));
}

TEST_F(FindPreTest, RescoringErrorsResumeThreeTimesThenReportAndLeave)
{
    QFile::remove(QStringLiteral("PREFIX.MDB"));
    RecalcRunning = kTrue;
    RecalcNR = QStringLiteral("7");
    typed(QStringLiteral("DL2XYZ"));
    pass();
    const QByteArray report = readFile(QStringLiteral("REDOPOINTS.ERR"));
    EXPECT_TRUE(report.startsWith("7 DL2XYZ ")) << report.constData();
    EXPECT_EQ(report.count('\n'), 1);
    // The pass left without its tail.
    EXPECT_FALSE(host.calls.contains(QStringLiteral("DoMorePRE")));
    // Outside a rescoring a missing PREFIX.MDB is skipped and the rules run.
    RecalcRunning = 0;
    host.calls.clear();
    pass();
    EXPECT_TRUE(QsoCols[25].isEmpty());
    EXPECT_EQ(host.calls.last(), QStringLiteral("DoMorePRE"));
}

TEST_F(FindPreTest, RescoringRetriesAFailedStepThreeTimesWaitingWhileTheFileIsInUse)
{
    struct InUseHost : lookuptest::FakeHost
    {
        int failuresLeft = 0;
        int attempts = 0;
        void SetStuff() override
        {
            ++attempts;
            if (failuresLeft-- > 0)
                throw platform::RuntimeError(3045, QStringLiteral("in use"));
        }
    };
    const struct
    {
        int failures;
        double clock;
        int attempts, waits;
        bool resumed;
    } cases[] = {
        {1, 40000, 2, 1, true},  // the retry succeeds
        {3, 40000, 4, 3, true},  // the third retry succeeds
        {1, 10, 2, 0, true},     // just after midnight: no pause
        {3, 85500, 4, 0, true},  // just before midnight: no pause
        {99, 40000, 4, 3, false}, // keeps failing: reported, the pass ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.failures) + " failures at " + std::to_string(c.clock));
        QFile::remove(QStringLiteral("REDOPOINTS.ERR"));
        RedoErrorList.clear();
        RedoErrorCount = 0;
        InUseHost h;
        h.failuresLeft = c.failures;
        h.clock = c.clock;
        h.boxes[Box::ECall] = QStringLiteral("DL2XYZ");
        QsoCols[4] = QStringLiteral("DL2XYZ");
        RecalcRunning = kTrue;
        RecalcNR = QStringLiteral("9");
        lookup::FindPre(h, QStringLiteral(" "));
        EXPECT_EQ(h.attempts, c.attempts);
        EXPECT_EQ(h.waits, c.waits);
        EXPECT_EQ(!h.calls.isEmpty() && h.calls.last() == QStringLiteral("DoMorePRE"), c.resumed);
        EXPECT_EQ(QFile::exists(QStringLiteral("REDOPOINTS.ERR")), !c.resumed);
        if (!c.resumed) {
            EXPECT_EQ(readFile(QStringLiteral("REDOPOINTS.ERR")), QByteArray("9 DL2XYZ in use\n"));
        }
    }
    // Outside a recalculation the failing step is skipped once, and nothing is reported.
    QFile::remove(QStringLiteral("REDOPOINTS.ERR"));
    RecalcRunning = 0;
    InUseHost h;
    h.failuresLeft = 99;
    h.boxes[Box::ECall] = QStringLiteral("DL2XYZ");
    lookup::FindPre(h, QStringLiteral(" "));
    EXPECT_EQ(h.attempts, 1);
    EXPECT_EQ(h.calls.last(), QStringLiteral("DoMorePRE"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("REDOPOINTS.ERR")));
}

} // namespace

namespace {

class FindPreSchemeTest : public FindPreTest
{
};

TEST_F(FindPreSchemeTest, OwnStationOutsideNorthAmericaHandsUsaAndUnknownCallsToTheSecondPass)
{
    MyContinent = QStringLiteral("EU");
    const struct
    {
        const char* call;
        const char* contest;
        bool secondPass;
    } cases[] = {{"K1ABC", "CQ WW DX", true},       {"QQ1ABC", "CQ WW DX", true},
                 {"DL2XYZ", "CQ WW DX", false},     {"K1ABC", "NCCCSprint", false},
                 {"VE3ABC", "CQ WW DX", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.contest);
        host.calls.clear();
        QsoCols[51].clear();
        typed(QLatin1String(c.call), QLatin1String(c.contest));
        pass();
        // The second pass ends with the USA / Canada rule; the first pass's
        // own common end is not run after it.
        EXPECT_EQ(host.calls.last() == QStringLiteral("chkKVEx"), c.secondPass);
        EXPECT_EQ(host.calls.contains(QStringLiteral("DoMorePRE")), !c.secondPass);
    }
}

TEST_F(FindPreSchemeTest, UsaAndCanadianStationsAreMarkedAndTheSchemeChosen)
{
    const struct
    {
        int16_t cq, itu, arrl, allPrefix, county, myCounty, wcall;
        const char* contest;
        const char* col11;
        int16_t type;
        bool countyAfter;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, "CQ WW DX", "", 1, false},
        {-1, 0, 0, 0, 0, 0, 0, "CQ WW DX", "", 3, false},
        {-1, -1, 0, 0, 0, 0, 0, "CQ WW DX", "", 2, false},
        {-1, -1, -1, 0, 0, 0, 0, "CQ WW DX", "", 1, false},
        {0, 0, 0, -1, 0, 0, 0, "CQ WPX", "", 2, false},
        {0, 0, 0, 0, -1, -1, 0, "OHIO QSO PARTY", "", 4, true},
        {0, 0, 0, 0, -1, -1, 0, "TEXAS QSO PARTY", "TX", 1, false},
        {0, 0, 0, 0, -1, -1, 0, "TEXAS QSO PARTY", "ANDE", 4, false},
        {0, 0, 0, 0, -1, -1, -1, "OHIO QSO PARTY", "", 1, true},
        {0, 0, 0, 0, -1, 0, 0, "OHIO QSO PARTY", "", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.col11);
        CQZoneCB = c.cq;
        ITUZoneCB = c.itu;
        ARRLRAC = c.arrl;
        ALLPrefixCopy = c.allPrefix;
        MYCounty = c.myCounty;
        WCall = c.wcall;
        UseK = kTrue;
        CountyColumn = 12;
        host.boxes[Box::Col11] = QLatin1String(c.col11);
        host.boxes[Box::Col12Caption] = c.county ? QStringLiteral("County") : QString();
        // The entry screen's county set-up sets the flag at every pass.
        HasCountyColumn = c.county;
        WorkedMults.clear();
        WorkedEntities.clear();
        WorkedCQZones.clear();
        host.calls.clear();
        typed(QStringLiteral("K1ABC"), QLatin1String(c.contest));
        pass();
        EXPECT_EQ(ContestType, c.type);
        EXPECT_EQ(HasCountyColumn != 0, c.countyAfter);
        EXPECT_EQ(QsoCols[51], QStringLiteral("NA"));
        EXPECT_EQ(QsoCols[25], QStringLiteral("K"));
        EXPECT_EQ(WorkedEntity, QStringLiteral("K"));
    }
}

TEST_F(FindPreSchemeTest, RttyRoundupCopiesTheExchangeAndPatternMemberListSetsTheKey)
{
    UseVe = kTrue;
    Member = QStringLiteral(",????,");
    InfoCol = 12;
    QsoCols[12] = QStringLiteral("ABCDE");
    typed(QStringLiteral("VE3ABC"), QStringLiteral("ARRL RTTY Roundup"));
    QsoCols[10] = QStringLiteral("ON");
    pass();
    EXPECT_EQ(QsoCols[11], QStringLiteral("ON"));
    EXPECT_EQ(QsoCols[25], QStringLiteral("VE"));
    EXPECT_EQ(WpxKey, QStringLiteral("ABCD"));
}

TEST_F(FindPreSchemeTest, EntityContestFallsBackToTheFirstTwoLetters)
{
    UseEntity = kTrue;
    PutCell = 10;
    MultKey = QString();
    for (const char* contest : {"SOME DX CONTEST", "AUTUMN SPRINT CONTEST"}) {
        SCOPED_TRACE(contest);
        WorkedMults.clear();
        WorkedEntities.clear();
        QsoCols[10].clear();
        typed(QStringLiteral("SV1ABC"), QLatin1String(contest));
        pass();
        EXPECT_EQ(QsoCols[10], QStringLiteral("SV"));
        EXPECT_EQ(LookCall, QStringLiteral("SV"));
        EXPECT_TRUE(WorkedEntities.contains(QLatin1String("@SV^")));
        EXPECT_EQ(WorkedMults.contains(QLatin1String("@SV^")), std::string(contest) == "SOME DX CONTEST");
    }
}

} // namespace
