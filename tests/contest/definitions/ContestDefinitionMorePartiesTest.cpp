// The shipped definitions of the remaining parties, sprints and club
// contests: each is run under its shipped name through the look-up, member,
// multiplier and rescan rules that test for it, so a definition whose name
// misses its rule's key shows up here, with the cases that matter by the
// contest's public rules.
#include "contest/ContestDefinitionSupport.h"
#include "contest/LookupTestSupport.h"
#include "contest/LiveScoringSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/rules/ExchangeMultRules.h"
#include "contest/rules/LiveChecks.h"
#include "contest/rules/LiveMultAdjust.h"
#include "contest/lookup/LookupPass.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/MemberCheck.h"
#include "contest/rescan/RescanPassTests.h"
#include "contest/rescan/RescanPasses.h"
#include "contest/rescan/RescanRules.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"

#include <QStringList>

namespace {

QString yesNo(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

rescanpass::Field fieldOf(const char* v)
{
    return v ? rescanpass::Field(QString::fromLatin1(v)) : rescanpass::Field();
}

class MorePartiesDefinitionTest : public contestdefs::DefinitionFixture
{
protected:
    void SetUp() override
    {
        qvktest::programState::restore();
        livetest::clearInputs();
    }
};

// ---- Member multipliers of the whole-log rescan ----

enum class MemberKind { Country, Call };

struct MemberCase
{
    const char* what;
    const char* contest;
    MemberKind kind;
    const char* info;  // the record's exchange value
    bool infoAsKey;    // the member test leaves the value as the member key
    const char* worked;
    int counted;       // multipliers counted over both bands
};

TEST_F(MorePartiesDefinitionTest, RescanMemberMultipliersFollowTheContestsRules)
{
    const MemberCase cases[] = {
        // Each DIG member counts once, whatever the band.
        {"DIG: a member on two bands", "DIG QSO Party", MemberKind::Country, "1234", true, "@1234^", 1},
        // The French railway group is one shared multiplier; another group
        // counts under its own name.
        {"FISAIC: the French group", "FISAIC FIRAC HF Contest", MemberKind::Country, "F", true, "@20XX^@40XX^", 2},
        {"FISAIC: another group", "FISAIC FIRAC HF Contest", MemberKind::Country, "HB", true, "@20HB^@40HB^", 2},
        // A non-member sends his power ("5W"): no member multiplier.
        {"Michigan QRP: a non-member's power", "Michigan QRP Club CW Contest", MemberKind::Country, "5W", true, "", 0},
        {"Michigan QRP: a member number", "Michigan QRP Club CW Contest", MemberKind::Country, "1234", true,
         "@201234^@401234^", 2},
        // YLISSB reads the member number from the record itself.
        {"YLISSB: the number from the record", "YLISSB QSO Party", MemberKind::Country, "12345", false,
         "@2012345^@4012345^", 2},
        {"NAQCC: no key left, no multiplier", "NAQCC Sprint", MemberKind::Country, "12345", false, "", 0},
        // The homebrew sprint registers a member's number but adds no
        // multiplier for it: its multipliers are states, provinces and
        // countries.
        {"Homebrew sprint: a member", "QRP ARCI Holiday Spirits Homebrew Sprint", MemberKind::Country, "1234", true,
         "@201234^@401234^", 0},
        // Each fox, each Mini-Contest station: once per band.
        {"Fox Hunt: a fox on two bands", "QRP Fox Hunt", MemberKind::Call, "", true, "@20W1AW^@40W1AW^", 2},
        {"Mini-Contest: a station on two bands", "Mini-Contest", MemberKind::Call, "", true, "@20W1AW^@40W1AW^", 2},
        // A member counts twice in the AM-Test.
        {"AM-Test: a member counts twice", "AM-Test Contest", MemberKind::Call, "", true, "", 4},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.what);
        rescanpass::Frame f;
        f.contest = named(c.contest);
        f.ownCall = QStringLiteral("DL1AA");
        f.s.member = QStringLiteral(",X,");
        f.s.spIsMult = true;
        f.s.memberIsCountry = c.kind == MemberKind::Country;
        f.s.memberIsCall = c.kind == MemberKind::Call;
        int counted = 0;
        rescanpass::Hooks h;
        h.adjMult = [&counted](const QString&) { ++counted; };
        h.checkJA = [](const QString&) { return yesNo(false); };
        const bool infoAsKey = c.infoAsKey;
        h.checkMem1 = [infoAsKey](rescanpass::Frame& fr) {
            fr.memberCallKey = QStringLiteral("W1AW");
            fr.memberInfoKey = infoAsKey ? QStringLiteral("key") : QString();
            return QStringLiteral("Yes");
        };
        rescanpass::PassRecord r;
        r.call = QStringLiteral("W1AW");
        r.entity = QStringLiteral("K");
        r.info = fieldOf(c.info);
        r.dupe = false;
        for (const char* band : {"20", "40"}) {
            f.bandKey = QLatin1String(band);
            r.band = QLatin1String(band);
            rescanpass::memberMults(f, r, h);
        }
        EXPECT_EQ(f.workedMults, QLatin1String(c.worked));
        EXPECT_EQ(counted, c.counted);
    }
}

// ---- The rescan's pass tests ----

TEST_F(MorePartiesDefinitionTest, RescanPassTestsLeaveOutWhatTheContestDoesNotCount)
{
    struct Case
    {
        const char* what;
        const char* contest;
        const char* info;
        const char* passIt;   // the US group's test
        const char* checkAA;  // the member-call contests
    };
    const Case cases[] = {
        // Counties, members and foxes: never the US group's entity step.
        {"IRTS counties", "IRTS HF Counties Contest", "123", "Yes", "No"},
        {"Michigan QRP", "Michigan QRP Club CW Contest", "123", "Yes", "No"},
        {"Fox Hunt", "QRP Fox Hunt", "123", "Yes", "No"},
        {"RDA from Russia", "RDA Contest (in Russia)", "MO-12", "Yes", "No"},
        // Each station counts once by its call.
        {"Mini-Contest", "Mini-Contest", "123", "NO", "Yes"},
        // A non-member's power is no member.
        {"Homebrew sprint: a non-member", "QRP ARCI Holiday Spirits Homebrew Sprint", "5W", "NO", "Yes"},
        {"Homebrew sprint: a member", "QRP ARCI Holiday Spirits Homebrew Sprint", "1234", "NO", "No"},
        // States, provinces and countries: the US group's step counts.
        {"NAQCC", "NAQCC Sprint", "123", "NO", "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rescanpass::PassContext ctx{named(c.contest), QStringLiteral("K"), QStringLiteral("K1")};
        rescanpass::PassRecord r;
        r.cont = QStringLiteral("NA");
        r.entity = QStringLiteral("K");
        r.call = QStringLiteral("W1ABC");
        r.info = fieldOf(c.info);
        r.pts = 1;
        EXPECT_EQ(rescanpass::passIT(ctx, r), QLatin1String(c.passIt));
        EXPECT_EQ(rescanpass::checkAA(ctx, r), QLatin1String(c.checkAA));
    }
}

TEST_F(MorePartiesDefinitionTest, SouthCarolinaFromOutsideTheStateSkipsTheEntityStep)
{
    // Worked from outside South Carolina, the state's counties are the
    // multipliers: the rest of North America is no entity step.
    struct Case
    {
        const char* contest;
        const char* ggaa;
    };
    const Case cases[] = {{"South Carolina QSO P (Non SC)", "Yes"}, {"South Carolina QSO Party", "No"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        rescanpass::PassContext ctx{named(c.contest), QStringLiteral("K"), QStringLiteral("K4")};
        EXPECT_EQ(rescanpass::ggaa(ctx), QLatin1String(c.ggaa));
    }
}

TEST_F(MorePartiesDefinitionTest, RescanNewCandidatesByTheContestsRules)
{
    struct Case
    {
        const char* what;
        const char* contest;
        const char* before;  // worked before, on band 40
        bool alreadyCounted;
    };
    const Case cases[] = {
        // An Alabama county worked on another band is already in the log.
        {"Alabama: a county from another band", "Alabama QSO Party", "@40MAD^", true},
        {"Alabama: a new county", "Alabama QSO Party", "", false},
        {"NAQCC: no such mark", "NAQCC Sprint", "@40MAD^", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rescanpass::Frame f;
        f.contest = named(c.contest);
        f.bandKey = QStringLiteral("20");
        f.multCandidate = QStringLiteral("MAD");
        f.workedMults = QLatin1String(c.before);
        f.s.allPrefixCB = true;
        rescanpass::Hooks h;
        rescanpass::PassRecord r;
        r.call = QStringLiteral("K4ABC");
        r.entity = QStringLiteral("K");
        r.band = QStringLiteral("20");
        r.dupe = false;
        rescanpass::newCandidate(f, r, h);
        EXPECT_EQ(f.alreadyCounted, c.alreadyCounted);
        // The candidate is registered for the band either way.
        EXPECT_TRUE(f.workedMults.contains(QStringLiteral("@20MAD^")));
    }
}

// ---- The rescan's call-area and member-prefix rules ----

TEST_F(MorePartiesDefinitionTest, PskContestsCountTheUsStationsAgain)
{
    struct Case
    {
        const char* contest;
        bool again;  // the US station's own count is asked for
    };
    const Case cases[] = {
        {"TARA PSK31 Rumble", true}, {"Quick PSK63 Contest", true}, {"NAQCC Sprint", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        qvktest::programState::restore();
        WCall = -1;
        SCSCisMult = -1;
        rescan::Frame f;
        f.contestName = named(c.contest);
        f.bandKey = QStringLiteral("20");
        QStringList asked;
        int counted = 0;
        rescanrules::Hooks h;
        h.adjMult = [&counted](const QString&) { ++counted; };
        h.checkK = [](const QString& call) { return yesNo(call.startsWith(u'W')); };
        h.checkVe = h.checkJA = h.checkVK = [](const QString&) { return yesNo(false); };
        h.chkKVEx = [&asked](const QString& call, const QString&, const QString&) { asked << call; };
        rescanrules::Record r;
        r.call = QStringLiteral("W1AW");
        r.band = QStringLiteral("20");
        r.dupe = false;
        rescanrules::callAreas(f, r, h);
        EXPECT_EQ(WorkedMults, QStringLiteral("@20W1^"));
        EXPECT_EQ(counted, 1);
        EXPECT_EQ(asked, c.again ? QStringList{QStringLiteral("W1AW")} : QStringList{});
    }
}

TEST_F(MorePartiesDefinitionTest, MemberPrefixesAreNoMultipliersOfTheNumberContests)
{
    struct Case
    {
        const char* contest;
        const char* worked;
        int counted;
    };
    // Where the member's number or district is the exchange, the prefix the
    // member test matched on counts nothing; a station in Russia counts the
    // matched prefix twice.
    const Case cases[] = {{"RCWC Mini Contest", "", 0},
                          {"IRTS HF Counties Contest", "", 0},
                          {"RDA Contest", "", 0},
                          {"RDA Contest (in Russia)", "@20UA3^", 2},
                          {"NAQCC Sprint", "@20UA3^", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        qvktest::programState::restore();
        Member = QStringLiteral(",UA3,");
        SPisMult = -1;
        MemberIsCountry = -1;
        MemberValue1 = QStringLiteral("UA3");
        rescan::Frame f;
        f.contestName = named(c.contest);
        f.bandKey = QStringLiteral("20");
        int counted = 0;
        rescanrules::Hooks h;
        h.adjMult = [&counted](const QString&) { ++counted; };
        h.checkMem1 = [] { return QStringLiteral("Yes"); };
        rescanrules::Record r;
        r.call = QStringLiteral("UA3AB");
        r.prefix = QStringLiteral("UA3");
        r.band = QStringLiteral("20");
        r.dupe = false;
        rescanrules::memberPrefixes(f, r, h);
        EXPECT_EQ(WorkedMults, QLatin1String(c.worked));
        EXPECT_EQ(counted, c.counted);
    }
}

// ---- The entry screen's multiplier count ----

class CountingDozHost : public livemult::DozHost
{
public:
    int counted = 0;
    void adjMult() override { ++counted; }
    QString entityOf(const QString&) override { return QString(); }
    void addExtraPoints(double) override {}
};

TEST_F(MorePartiesDefinitionTest, NewMultipliersCountByTheContestsRules)
{
    struct Case
    {
        const char* what;
        const char* contest;
        const char* value;
        const char* left;  // the value as counted
        int counted;
    };
    const Case cases[] = {
        // The look-up counts IG-RY's multipliers itself.
        {"IG-RY: counted by the look-up", "IG-RY World Wide RTTY Contest", "DL", "DL", 0},
        {"AM-Test: a multiplier counts twice", "AM-Test Contest", "123", "123", 2},
        {"Michigan QRP: a non-member's power", "Michigan QRP Club CW Contest", "5W", "", 0},
        {"Michigan QRP: a member number", "Michigan QRP Club CW Contest", "1234", "1234", 1},
        {"NAQCC: once", "NAQCC Sprint", "MI", "MI", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingDozHost host;
        QString value = QLatin1String(c.value);
        QString worked;
        livemult::doz(host, named(c.contest).toUpper(), value, QStringLiteral("20"), QStringLiteral("W1AW"), worked);
        EXPECT_EQ(value, QLatin1String(c.left));
        EXPECT_EQ(host.counted, c.counted);
    }
}

// ---- The member test ----

TEST_F(MorePartiesDefinitionTest, MemberTestReadsTheContestsExchange)
{
    struct Case
    {
        const char* what;
        const char* contest;
        const char* info;
        const char* column10;
        const char* answer;
        const char* value2;  // the member value left for the count
    };
    const Case cases[] = {
        // A member's number qualifies at once, with column 10's value.
        {"NAQCC: a member number", "NAQCC Sprint", "1234", "1234", "Yes", "1234"},
        // A non-member sends his power: no member.
        {"Homebrew sprint: a power", "QRP ARCI Holiday Spirits Homebrew Sprint", "5W", "", "No", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        membercheck::Record r;
        r.Prefix = QStringLiteral("K1");
        r.Info = QLatin1String(c.info);
        r.Call = QStringLiteral("K1AB");
        r.Cont = QStringLiteral("NA");
        r.Band = QStringLiteral("40");
        r.Mode = QStringLiteral("CW");
        r.col10 = QLatin1String(c.column10);
        membercheck::RescanEnv env{named(c.contest).toUpper(), false, false, {}};
        membercheck::Flags flags;
        flags.isCountry = true;
        QString list = QStringLiteral(",X,");
        membercheck::Values v;
        EXPECT_EQ(membercheck::checkMem1(r, env, list, flags, v), QLatin1String(c.answer));
        EXPECT_EQ(v.value2, QLatin1String(c.value2));
    }
}

// ---- The entry screen's points ----

TEST_F(MorePartiesDefinitionTest, CzebrisPointsByBothStationsCountries)
{
    struct Case
    {
        const char* mine;
        const char* worked;
        const char* points;
    };
    // Rows of the rule's table: a British station working a Czech one, a
    // Czech station working a British one, both British, and two stations
    // from elsewhere.
    const Case cases[] = {
        {"UK", "OK_", "4"}, {"OK_", "UK", "4"}, {"UK", "UK", "2"}, {"OK_", "OM", "2"}, {"DL", "F", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mine) + " " + c.worked);
        qvktest::programState::restore();
        livescoretest::FakeHost host;
        host.contest = named("CZEBRIS Contest");
        MyEntity = QLatin1String(c.mine);
        WorkedEntity = QLatin1String(c.worked);
        QsoCols[8] = QStringLiteral("6");
        livechecks::doMorePre(host, QStringLiteral("20"));
        EXPECT_EQ(QsoCols[8], QLatin1String(c.points));
    }
    // Another contest keeps its points.
    qvktest::programState::restore();
    livescoretest::FakeHost other;
    other.contest = named("NAQCC Sprint");
    QsoCols[8] = QStringLiteral("6");
    livechecks::doMorePre(other, QStringLiteral("20"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("6"));
}

// ---- Names and points of the definitions ----

TEST_F(MorePartiesDefinitionTest, DefinitionsCarryTheContestsPoints)
{
    struct Case
    {
        const char* contest;
        const char* field;
        const char* value;
    };
    // By the public rules: QSOPoints for another continent, NAPoints for
    // the own country, VEPoints for the own continent (80 m in "8").
    const Case cases[] = {
        {"TOPS Activity Contest", "QSOPoints8", "6"},
        {"TOPS Activity Contest", "NAPoints8", "1"},
        {"TOPS Activity Contest", "VEPoints8", "2"},
        {"Michigan QRP Club CW Contest", "QSOPoints2", "4"},
        {"Michigan QRP Club CW Contest", "NAPoints2", "2"},
        {"Manchester Mineira All America CW Contest", "QSOPoints8", "6"},
        {"Manchester Mineira All America CW Contest", "VEPoints8", "4"},
        {"Manchester Mineira All America CW Contest", "QSOPoints2", "3"},
        {"CQMMDX", "VEPoints2", "2"},
        {"Alabama QSO Party", "TMode", "true"},
        {"Alabama QSO Party", "NAPoints", "2"},
        {"DIG QSO Party", "ContestName", "DIG-QSO-PARTY"},
        {"CQMMDX", "ContestName", "CQMMDX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.field);
        const QString v = field(named(c.contest), c.field);
        const QString want = QLatin1String(c.value);
        if (want == QLatin1String("true"))
            EXPECT_TRUE(v.compare(want, Qt::CaseInsensitive) == 0 || conv::Val(v) != 0) << v.toStdString();
        else if (conv::Val(want) != 0)
            EXPECT_EQ(conv::Val(v), conv::Val(want)) << v.toStdString();
        else
            EXPECT_EQ(v, want);
    }
    // The contest name compared exactly by the look-up's band-key rule.
    EXPECT_EQ(named("CQMMDX").toUpper().trimmed(), QStringLiteral("CQMMDX"));
}

// ---- Exchange multipliers of the logging path ----

using MorePartiesExchangeBoxes = contestdefs::ExchangeBoxes;

TEST_F(MorePartiesDefinitionTest, UftNonMembersAreNoMultipliers)
{
    struct Case
    {
        const char* what;
        const char* contest;
        const char* column10;
        const char* column11;
        const char* mults;  // the multiplier box (starts "10")
    };
    const Case cases[] = {
        // A non-member sends "NM" instead of his number, in either column.
        {"UFT: a member", "UFT HF CW Contest", "123", "456", "11"},
        {"UFT: NM as the number", "UFT HF CW Contest", "123", "NM", "10"},
        {"UFT: NM in the first column", "UFT HF CW Contest", "NM", "", "10"},
        {"NAQCC: NM is a value like any other", "NAQCC Sprint", "123", "NM", "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvktest::programState::restore();
        MorePartiesExchangeBoxes boxes;
        boxes.contest = named(c.contest);
        boxes.boxes[exchmult::Host::Box::TotalMult] = QStringLiteral("10");
        MultKey = QStringLiteral("20");
        CurBand = MultKey;
        USAStateCB = 1;
        QsoCols[18] = QStringLiteral("F5AB");
        QsoCols[10] = QLatin1String(c.column10);
        QsoCols[11] = QLatin1String(c.column11);
        exchmult::checkMoreS(boxes);
        EXPECT_EQ(boxes.box(exchmult::Host::Box::TotalMult), QLatin1String(c.mults));
    }
}

// ---- The look-up of a contact ----

class MorePartiesLookupTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        defs_ = contestdefs::shippedDefinitions();
        lookuptest::makeFixturePrefixDb();
        OwnCall = QStringLiteral("W1AW");
        MyContinent = QStringLiteral("NA");
        MyEntity = QStringLiteral("K");
        MyPrefix = QStringLiteral("K");
        CurBand = QStringLiteral("20");
        MultListNames = QStringLiteral("@AL          K4^@AK          K7^@NY          K2^");
        DAT = QStringLiteral("SECTIONS.DAT");
        PutCell = 10;
        host.usa << QStringLiteral("QQ");
        host.boxes[lookup::Box::MCont] = QStringLiteral(" 0");
        host.boxes[lookup::Box::CQZ] = QStringLiteral(" 0");
        host.boxes[lookup::Box::ITUZ] = QStringLiteral(" 0");
        host.boxes[lookup::Box::TotalMult] = QStringLiteral("0");
        host.boxes[lookup::Box::PPower] = QStringLiteral("0");
    }
    QString named(const char* contest)
    {
        const QString name = QLatin1String(contest);
        EXPECT_TRUE(defs_.contains(name)) << contest << " is not defined";
        return name;
    }
    void contact(const QString& call, const QString& exch, const QString& contest)
    {
        host.calls.clear();
        QsoCols = {};
        host.boxes[lookup::Box::ECall] = call;
        host.boxes[lookup::Box::ContestName] = contest;
        QsoCols[4] = call;
        QsoCols[1] = CurBand;
        QsoCols[10] = exch;
        QsoCols[8] = QStringLiteral("2");
        lookup::FindPre(host, QStringLiteral(" "));
    }
    int adj() const { return host.count(QStringLiteral("AdjMult 20")); }

    lookuptest::StateGuard guard;
    lookuptest::FakeHost host;
    contestdefs::Definitions defs_;
};

TEST_F(MorePartiesLookupTest, ManchesterScoresNonMembersToo)
{
    // A station off the member list keeps its points in the Manchester
    // contest (every station scores; members only score more); a member
    // contest otherwise gives it none.
    struct Case
    {
        const char* contest;
        const char* points;
    };
    const Case cases[] = {{"Manchester Mineira All America CW Contest", "2"}, {"NAQCC Sprint", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        ARRLRAC = kTrue;
        SCSCisMult = kTrue;
        Member = QStringLiteral(",M,");
        MemberIsCall = kTrue;
        host.memberAnswer = QStringLiteral("No");
        contact(QStringLiteral("K1XYZ"), QStringLiteral("ZZ"), named(c.contest));
        EXPECT_EQ(QsoCols[8], QLatin1String(c.points));
    }
}

TEST_F(MorePartiesLookupTest, AlabamaCountsACountyOnceAcrossBands)
{
    ARRLRAC = kTrue;
    SCSCisMult = kTrue;
    Each_Band = kTrue;
    WorkedEntities = QStringLiteral("@40AK^");
    const QString alabama = named("Alabama QSO Party");
    // Worked on 40 m before: registered on 20 m, not counted again.
    contact(QStringLiteral("QQ1XYZ"), QStringLiteral("AK"), alabama);
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@20AK^")));
    EXPECT_EQ(adj(), 0);
    contact(QStringLiteral("QQ2XYZ"), QStringLiteral("NY"), alabama);
    EXPECT_EQ(adj(), 1);
}

TEST_F(MorePartiesLookupTest, CqmmCountsSouthAmericanMultipliersPerBand)
{
    // The South American stations' multipliers count per band, whatever the
    // band switch says; the others by the switch.
    struct Case
    {
        const char* contest;
        const char* call;
        const char* key;
    };
    const Case cases[] = {{"CQMMDX", "PY2AB", "20"}, {"CQMMDX", "DL1AB", ""}, {"NAQCC Sprint", "PY2AB", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.call);
        Each_Band = 0;
        contact(QLatin1String(c.call), QString(), named(c.contest));
        EXPECT_EQ(MultKey, QLatin1String(c.key));
    }
}

TEST_F(MorePartiesLookupTest, HappyNewYearCountsTheMembersCall)
{
    // A station with "HNY" in its call is a multiplier of its own; other
    // member contests count the member's number.
    struct Case
    {
        const char* contest;
        const char* token;
        const char* other;
    };
    const Case cases[] = {{"HA - Happy New Year Contest", "@HA5HNY^", "@1234^"},
                          {"NAQCC Sprint", "@1234^", "@HA5HNY^"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        WorkedMults.clear();
        Member = QStringLiteral(",HNY,");
        SPisMult = kTrue;
        MemberIsCall = kTrue;
        host.memberAnswer = QStringLiteral("Yes");
        host.memberInfo = QStringLiteral("1234");
        host.memberCall = QStringLiteral("HA5HNY");
        contact(QStringLiteral("HA5HNY"), QStringLiteral("1234"), named(c.contest));
        EXPECT_TRUE(WorkedMults.contains(QLatin1String(c.token))) << WorkedMults.toStdString();
        EXPECT_FALSE(WorkedMults.contains(QLatin1String(c.other))) << WorkedMults.toStdString();
    }
}

}  // namespace
