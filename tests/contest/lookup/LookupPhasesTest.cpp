// The per-contest phases of the look-up that run before its prefix search:
// multiplier key and worked prefixes, grid squares, callbook, call areas,
// band points, VHF and area rules, member multipliers; and the common tail.
#include "contest/LookupTestSupport.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/lookup/LookupPass.h"

#include <cstring>
#include <functional>

using namespace lookuptest;
using lookup::Box;
using lookup::Window;

namespace {

class LookupPhasesTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        makeFixturePrefixDb();
        reset();
    }
    void reset()
    {
        host = FakeHost{};
        OwnCall = QStringLiteral("DL1ABC");
        MyContinent = QStringLiteral("NA");
        CurBand = QStringLiteral("20");
        host.boxes[Box::MCont] = QStringLiteral(" 0");
        host.boxes[Box::TotalMult] = QStringLiteral("0");
        host.boxes[Box::PPower] = QStringLiteral("0");
    }
    void typed(const QString& call, const QString& contest)
    {
        host.boxes[Box::ECall] = call;
        host.boxes[Box::ContestName] = contest;
        QsoCols[4] = call;
    }
    void pass(const QString& stage = QStringLiteral(" ")) { lookup::FindPre(host, stage); }

    StateGuard guard;
    FakeHost host;
};

// ---- multiplier key and worked prefixes ----

TEST_F(LookupPhasesTest, MultiplierKeyByBandModeAndContest)
{
    struct Case
    {
        const char* contest;
        int eachBand, perMode;
        const char* key;
    };
    const Case cases[] = {
        {"CQ WW DX", 0, 0, ""},
        {"CQ WW DX", 1, 0, "40"},
        {"CQ WW DX", 1, 1, "40CW"},
        {"WWPMC", 1, 1, "40CWCW"},
        {"RSGB IOTA CONTEST", 0, 0, "CW"},
        {"RSGB IOTA CONTEST 2", 0, 0, ""},
        {"DAILY MEMORIAL", 1, 0, "4005-02-2023"},
        {"CQMMDX", 0, 0, "40"}, // a South American station
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        StateGuard inner;
        reset();
        CurBand = QStringLiteral("40");
        Each_Band = static_cast<int16_t>(c.eachBand);
        PerMode = static_cast<int16_t>(c.perMode);
        QsoCols[3] = QStringLiteral("CW ");
        typed(QStringLiteral("PY2AB"), QLatin1String(c.contest));
        pass();
        EXPECT_EQ(MultKey, QLatin1String(c.key));
        EXPECT_EQ(LastMultKey, QLatin1String(c.contest) == QLatin1String("WWPMC") ? QStringLiteral("CW ")
                                                                                 : QLatin1String(c.key));
    }
}

// The answers of the contest-name tests are kept per name: a name changed
// between two keys (typed in other letters, another contest chosen) is
// answered for itself. Only the name as typed holds "WWPMC" that keeps the
// mode column untrimmed as the last key; the name in small letters keys by
// the trimmed mode like any other contest whose upper-cased name holds it.
TEST_F(LookupPhasesTest, ContestNameAnswersFollowTheNameFromKeyToKey)
{
    struct Case
    {
        const char* contest;
        const char* lastKey;
    };
    const Case cases[] = {
        {"WWPMC", "CW "}, {"wwpmc", "CW"}, {"WWPMC", "CW "}, {"Wwpmc", "CW"}, {"CQ WW DX", ""}, {"WWPMC", "CW "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        reset();
        QsoCols[3] = QStringLiteral("CW ");
        typed(QStringLiteral("PY2AB"), QLatin1String(c.contest));
        pass();
        EXPECT_EQ(LastMultKey, QLatin1String(c.lastKey));
    }
    // A key the contest definitions name, changed between two keys while
    // the contest stays: the name is asked for the key it names now.
    const QString dailyKey = contestkeys::DailyMemorialKey;
    const struct
    {
        const char* key;
        bool daily;
    } keys[] = {{"DAILY CUP", true}, {"DAILY MEMORIAL", false}, {"DAILY CUP", true}, {"CUP", true}, {"", true},
                {"DAILY MEMORIAL", false}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        reset();
        CurBand = QStringLiteral("40");
        Each_Band = 1;
        contestkeys::DailyMemorialKey = QLatin1String(k.key);
        typed(QStringLiteral("PY2AB"), QStringLiteral("MY DAILY CUP"));
        pass();
        EXPECT_EQ(MultKey, k.daily ? QStringLiteral("40") + host.Today() : QStringLiteral("40"));
    }
    contestkeys::DailyMemorialKey = dailyKey;
}

// The answers kept by key address hold every key a name is asked, however
// many, each its own answer, past every growth of the table.
TEST(LookupKeyAnswersTest, EveryKeyKeepsItsOwnAnswer)
{
    static const char keys[3001] = {};
    for (int n : {1, 127, 128, 129, 1000, 3000}) {
        SCOPED_TRACE(n);
        lookup::KeyAnswers fresh;
        for (int i = 0; i < n; ++i)
            fresh.insert(&keys[i], i % 3 == 0);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(fresh.find(&keys[i]), i % 3 == 0 ? 1 : 0) << i;
        EXPECT_EQ(fresh.find(&keys[n]), -1); // never asked
    }
}

// The worked prefixes are asked on every key for the typed call's prefix:
// whatever is kept beside the string to answer it follows the string as the
// program changes it between keys (a prefix registered, the score file read
// again, a contest begun afresh).
TEST_F(LookupPhasesTest, WorkedPrefixFollowsTheRegistryFromKeyToKey)
{
    // A registry long enough to be indexed rather than searched.
    QString others;
    for (int i = 0; i < 60; ++i)
        others += QStringLiteral("@K%1^").arg(i);
    const QString withDl2 = others.left(others.size() / 2) + QStringLiteral("@DL2^") + others.mid(others.size() / 2);
    QString sameLengthWithout = withDl2;
    sameLengthWithout.replace(QStringLiteral("@DL2^"), QStringLiteral("@DL3^"));
    using Change = std::function<void()>;
    const struct
    {
        const char* step;
        Change change;
        bool isNew;
        bool endsWithDl2;
    } steps[] = {
        {"not yet worked", [&] { WorkedPrefixes = others; }, true, true},
        {"registered by the key before", [] {}, false, true},
        {"score file read again without it", [&] { WorkedPrefixes = sameLengthWithout; }, true, true},
        {"score file read again with it", [&] { WorkedPrefixes = withDl2; }, false, false},
        {"changed in place", [&] { WorkedPrefixes.replace(QStringLiteral("@DL2^"), QStringLiteral("@DL4^")); }, true,
         true},
        {"grown at its end after the key", [] { WorkedPrefixes += QStringLiteral("@K99^"); }, false, false},
        {"its last tokens cut off", [] { WorkedPrefixes.chop(10); }, true, true},
        {"a contest begun afresh", [] { WorkedPrefixes.clear(); }, true, true},
    };
    reset();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        NewPrefixSeen = 0;
        typed(QStringLiteral("DL2AB"), QStringLiteral("CQ WPX"));
        pass();
        EXPECT_EQ(bool(NewPrefixSeen), s.isNew);
        EXPECT_EQ(WorkedPrefixes.endsWith(QStringLiteral("@DL2^")), s.endsWithDl2);
        EXPECT_EQ(WorkedPrefixes.count(QStringLiteral("@DL2^")), 1);
    }
}

TEST_F(LookupPhasesTest, WorkedPrefixesAndPrefixMultiplierFilters)
{
    struct Case
    {
        const char* contest;
        const char* call;
        const char* myContinent;
        const char* prefixesBefore;
        const char* prefixesAfter;
        const char* multsAfter;
        int adjMults;
    };
    const Case cases[] = {
        {"CQ WPX", "DL2AB", "EU", "", "@DL2^", "", 1},
        {"CQ WPX", "DL2AB", "EU", "@DL2^", "@DL2^", "", 0},
        {"FRACAP", "DL2AB", "EU", "", "@DL2^", "", 0},
        {"FRACAP", "HR2AB", "EU", "", "@HR2^", "", 1},
        {"ALL ASIA DX", "DL2AB", "EU", "", "@DL2^", "", 0},
        {"ALL ASIA DX", "DL2AB", "AS", "", "@DL2^", "@DL2^", 1},
        {"ES-OPEN HF", "DL2AB", "EU", "", "@DL2^", "", 0},
        {"ASIA-PACIFIC SPRINT", "DL2AB", "EU", "", "@DL2^", "@DL2^", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.call);
        StateGuard inner;
        reset();
        DAT = QStringLiteral("ALLPREF.DAT");
        MyContinent = QLatin1String(c.myContinent);
        WorkedPrefixes = QLatin1String(c.prefixesBefore);
        typed(QLatin1String(c.call), QLatin1String(c.contest));
        pass();
        EXPECT_EQ(WorkedPrefixes, QLatin1String(c.prefixesAfter));
        // (The found prefix "DL" joins WorkedMults as well, by its own rule.)
        EXPECT_EQ(WorkedMults.contains(QStringLiteral("@DL2^")), !QLatin1String(c.multsAfter).isEmpty());
        EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), c.adjMults);
        EXPECT_EQ(bool(NewPrefixSeen), QLatin1String(c.prefixesBefore).isEmpty());
    }
}

TEST_F(LookupPhasesTest, TenMeterRttyCopiesALetterExchange)
{
    PutCell = 7;
    typed(QStringLiteral("DL2AB"), QStringLiteral("TEN-METER RTTY"));
    QsoCols[10] = QStringLiteral("TX");
    pass();
    EXPECT_EQ(QsoCols[7], QStringLiteral("TX"));
    QsoCols[7].clear();
    QsoCols[10] = QStringLiteral("123");
    pass();
    EXPECT_EQ(QsoCols[7], QStringLiteral("DL"));
}

TEST_F(LookupPhasesTest, DlDxPowerBonusOncePerEntry)
{
    MyContinent = QStringLiteral("EU");
    typed(QStringLiteral("DL2AB"), QStringLiteral("DL-DX RTTY"));
    pass();
    pass();
    EXPECT_EQ(host.boxes[Box::PPower], QStringLiteral(" 3"));
    EXPECT_EQ(PowerBonus, 3);
    PowerBonusGiven = 0;
    MyContinent = QStringLiteral("NA");
    pass();
    EXPECT_EQ(host.boxes[Box::PPower], QStringLiteral(" 8"));
}

// ---- grid squares ----

TEST_F(LookupPhasesTest, GridBandFromTheRigAndBandPoints)
{
    GridCB = kTrue;
    QSOPoints = 1;
    QSOPoints0 = 7;
    const std::pair<const char*, const char*> cases[] = {
        {"2300000.00", "23"}, {"2300000.01", "6"}, {"49999.99", "6"}, {"50100.00", "6"}, {"1296000", "23"}};
    for (const auto& [freq, band] : cases) {
        SCOPED_TRACE(freq);
        CurBand = QStringLiteral("6");
        host.visible.insert(Window::RigForm);
        host.boxes[Box::FreqDisp] = QLatin1String(freq);
        typed(QStringLiteral("DL2AB"), QStringLiteral("VHF TEST"));
        pass();
        EXPECT_EQ(QsoCols[1], QLatin1String(band));
        EXPECT_EQ(QsoCols[8], QLatin1String(band) == QLatin1String("23") ? QStringLiteral("7") : QStringLiteral("1"));
        // A grid contest not in the list ends before the prefix search.
        EXPECT_TRUE(QsoCols[25].isEmpty());
    }
    // Rig window closed: the band of the entry screen stays, points follow it.
    host.visible.clear();
    CurBand = QStringLiteral("23");
    pass();
    EXPECT_EQ(QsoCols[1], QStringLiteral("23"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("7"));
}

TEST_F(LookupPhasesTest, GridSquaresRecordedCountedAndBonused)
{
    GridCB = kTrue;
    GridColumn = 7;
    SCSCisMult = kTrue;
    QSOPoints = 2;
    CurBand = QStringLiteral("6");
    typed(QStringLiteral("G4AB"), QStringLiteral("UKSMG ANUAL WINTER"));
    QsoCols[7] = QStringLiteral("IO91");
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@IO91^"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 6")), 1);
    EXPECT_EQ(QsoCols[8], QStringLiteral("2"));
    pass();
    EXPECT_EQ(QsoCols[8], QStringLiteral("0")); // worked before: no points
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 6")), 1);

    StateGuard inner;
    reset();
    GridCB = kTrue;
    GridColumn = 7;
    SCSCisMult = kTrue;
    QSOPoints = 2;
    CurBand = QStringLiteral("6");
    typed(QStringLiteral("G4AB"), QStringLiteral("UKSMG SUMMER"));
    QsoCols[7] = QStringLiteral("IO91");
    pass();
    EXPECT_EQ(host.boxes[Box::PPower], QStringLiteral("500"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 6")), 0);
    EXPECT_EQ(host.count(QStringLiteral("GetGrid")), 1);
    // UKSMG SUMMER goes on with the prefix search.
    EXPECT_EQ(QsoCols[25], QStringLiteral("G"));
    pass();
    EXPECT_EQ(host.boxes[Box::PPower], QStringLiteral("500"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("2"));
    // An empty grid column records nothing.
    QsoCols[7].clear();
    WorkedMults.clear();
    pass();
    EXPECT_FALSE(WorkedMults.contains(QStringLiteral("@^")));
}

// ---- callbook ----

TEST_F(LookupPhasesTest, CallbookFillsNameAddressAndTheExchange)
{
    PutCell = 10;
    host.useQrz = true;
    host.visible.insert(Window::AddressF);
    host.qrzAnswer[Box::Handle] = QStringLiteral("Anna");
    host.qrzAnswer[Box::AllText] = QStringLiteral("Anna, Main Street");
    host.qrzAnswer[Box::Entity] = QStringLiteral("Germany");
    typed(QStringLiteral("DL2AB"), QStringLiteral("CQ WW DX"));
    pass();
    EXPECT_EQ(host.boxes[Box::DisplayName], QStringLiteral("Anna"));
    EXPECT_EQ(host.boxes[Box::AddressText], QStringLiteral("Anna, Main Street"));
    EXPECT_EQ(QsoCols[10], QStringLiteral("Germany"));
    EXPECT_EQ(host.boxes[Box::Col10], QStringLiteral("Germany"));
    EXPECT_EQ(NameWord, QStringLiteral("Anna"));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("ClearScreen")));

    // BLANK.DAT: the fields are cleared but the callbook is not asked, and
    // the exchange column (a zone, a power, a grid in such contests) gets
    // nothing of the look-up's country, in the first pass or the full one.
    host.calls.clear();
    DAT = QStringLiteral("BLANK.DAT");
    for (const char* stage : {"FIRST", " "}) {
        SCOPED_TRACE(stage);
        QsoCols[10].clear();
        host.boxes[Box::Col10].clear();
        pass(QLatin1String(stage));
        EXPECT_TRUE(host.calls.contains(QStringLiteral("ClearScreen")));
        EXPECT_FALSE(host.calls.filter(QStringLiteral("GetQrz")).size());
        EXPECT_EQ(QsoCols[10], QString());
        EXPECT_EQ(host.boxes[Box::Col10], QString());
    }
    // A county contest does not ask the callbook at all.
    host.calls.clear();
    DAT.clear();
    HasCountyColumn = kTrue;
    pass();
    EXPECT_FALSE(host.calls.contains(QStringLiteral("ClearScreen")));
}

TEST_F(LookupPhasesTest, CallbookLeavesUsaAndCanadaOutOfAnEmptyExchange)
{
    // The entry screen's set-up writes Canada as "V": the country test, not
    // the text, keeps it out of the exchange.
    struct SetStuffHost : FakeHost
    {
        void SetStuff() override
        {
            if (CheckVe(QsoCols[4]) == QLatin1String("Yes"))
                WorkedEntity = QStringLiteral("V");
            if (CheckK(QsoCols[4]) == QLatin1String("Yes"))
                WorkedEntity = QStringLiteral("K");
        }
    };
    for (const auto& [call, column] : {std::pair{"VE3AB", ""}, {"W1AW", "W"}}) {
        SCOPED_TRACE(call);
        StateGuard inner;
        OwnCall = QStringLiteral("DL1ABC");
        CurBand = QStringLiteral("20");
        PutCell = 10;
        SetStuffHost h;
        h.useQrz = true;
        h.boxes[Box::ECall] = QLatin1String(call);
        h.boxes[Box::ContestName] = QStringLiteral("ARRL DX");
        QsoCols[4] = QLatin1String(call);
        lookup::FindPre(h, QStringLiteral(" "));
        // Canada's record ends the prefix search before the exchange rules;
        // a USA call gets its prefix key from them.
        EXPECT_EQ(QsoCols[10], QLatin1String(column));
        EXPECT_EQ(h.boxes.value(Box::Col10), QLatin1String(column));
    }
}

// ---- call areas ----

TEST_F(LookupPhasesTest, UsaCallAreaCountedOncePerKey)
{
    PutCell = 10;
    WCall = FirstW = SCSCisMult = kTrue;
    Each_Band = kTrue;
    typed(QStringLiteral("W1AW"), QStringLiteral("ARRL DX"));
    pass();
    EXPECT_EQ(QsoCols[10], QStringLiteral("W1"));
    EXPECT_EQ(host.boxes[Box::Col10], QStringLiteral("W1"));
    EXPECT_EQ(QsoCols[51], QStringLiteral("NA"));
    EXPECT_EQ(FirstLetters, QStringLiteral("W"));
    EXPECT_TRUE(WorkedMults.startsWith(QStringLiteral("@20W1^")));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 1);
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));
    // Another station of call area 1: nothing changes, the prefix search
    // still runs (through the band points) but the look-up key is not trimmed.
    const QString mults = WorkedMults;
    typed(QStringLiteral("K1XX"), QStringLiteral("ARRL DX"));
    QsoCols[10].clear();
    pass();
    EXPECT_EQ(FirstLetters, QStringLiteral("W"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 1);
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));
    EXPECT_EQ(WorkedMults.count(QStringLiteral("@20W1^")), 1);
}

TEST_F(LookupPhasesTest, CallAreaGroupsCountByTheirSwitches)
{
    struct Case
    {
        const char* call;
        int noMult;
        const char* column;
        const char* letters;
        int adjMults;
        const char* totalMult;
    };
    const Case cases[] = {
        {"VE3AB", 0, "VE3", "V", 1, "0"},
        {"VE3AB", 1, "VE3", "V", 0, "1"},
        {"JA1AB", 0, "JA1", "J", 1, "0"},
        {"VK2AB", 1, "VK2", "X", 0, "2"},
        {"ZL2AB", 1, "ZL2", "Z", 0, "2"},
        {"VE3AB/7", 0, "VE7", "V", 1, "0"},  // the area the station is in
        {"JA1AB/6", 0, "JA6", "J", 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        StateGuard inner;
        reset();
        PutCell = 10;
        JACall = VECall = VKCall = ZLCall = kTrue;
        FirstW = kTrue;
        SCDCisMult = DCisMult = kTrue;
        NoMult = static_cast<int16_t>(c.noMult);
        typed(QLatin1String(c.call), QStringLiteral("TEST"));
        pass();
        EXPECT_EQ(QsoCols[10], QLatin1String(c.column));
        EXPECT_EQ(FirstLetters, QLatin1String(c.letters));
        EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), c.adjMults);
        // "Use Raw Score" shows 1 first; Australia and New Zealand count anyway.
        EXPECT_EQ(host.boxes[Box::TotalMult], QLatin1String(c.totalMult));
    }
    // ZL with FirstW clear still marks "Z".
    StateGuard inner;
    reset();
    ZLCall = kTrue;
    typed(QStringLiteral("ZL2AB"), QStringLiteral("TEST"));
    pass();
    EXPECT_EQ(FirstLetters, QStringLiteral("Z"));
}

TEST_F(LookupPhasesTest, CqTableScoresANewCallAreaAndEndsThePass)
{
    WCall = kTrue;
    UseCQTable = kTrue;
    typed(QStringLiteral("W1AW"), QStringLiteral("TEST"));
    pass();
    EXPECT_TRUE(host.calls.contains(QStringLiteral("USECQtable[ ]")));
    EXPECT_FALSE(LookupFound); // no prefix search
}

// ---- band points ----

TEST_F(LookupPhasesTest, BandPointsByLocationModeAndMember)
{
    QSOPoints4 = 3;
    NAPoints4 = 2;
    VEPoints4 = 1;
    QSOPointsSC4 = 9;
    CurBand = QStringLiteral("40");
    typed(QStringLiteral("DL2AB"), QStringLiteral("TEST"));
    pass();
    EXPECT_EQ(PointsDX, 3);
    EXPECT_EQ(PointsHome, 2);
    EXPECT_EQ(PointsNear, 1);
    // By mode: CW gives the CW value to all three.
    TMode = kTrue;
    QsoCols[3] = QStringLiteral("CW");
    pass();
    EXPECT_EQ(PointsDX, 2);
    EXPECT_EQ(PointsHome, 2);
    EXPECT_EQ(PointsNear, 2);
    // An unknown mode keeps PointsDX.
    QsoCols[3] = QStringLiteral("FM");
    PointsDX = 5;
    pass();
    EXPECT_EQ(PointsDX, 5);
    EXPECT_EQ(PointsNear, 5);
    // Member stations score the member value.
    host.memberAnswer = QStringLiteral("Yes");
    Member = QStringLiteral(",DL2AB,");
    pass();
    EXPECT_EQ(PointsDX, 9);
    // Band 6: no block, the values stay.
    CurBand = QStringLiteral("6");
    PointsDX = 4;
    pass();
    EXPECT_EQ(PointsDX, 4);
}

TEST_F(LookupPhasesTest, MarylandDcMemberValues)
{
    for (const auto& [call, value] : {std::pair{"W1AW", 5.0}, {"W1AW/M", 4.0}, {"W1AW/M/C", 10.0}}) {
        QSOPointsSC8 = 1;
        typed(QLatin1String(call), QStringLiteral("Maryland/DC QSO Party"));
        pass();
        EXPECT_EQ(QSOPointsSC, value) << call;
        EXPECT_EQ(QSOPointsSC0, value) << call;
        EXPECT_EQ(QSOPointsSC8, 1) << call;
    }
}

// ---- VHF rules, IARU Region 1 field day, R-150-S ----

TEST_F(LookupPhasesTest, VhfContestsScoreByGridAndEnd)
{
    QSOPoints2 = 1;
    typed(QStringLiteral("G4AB"), QStringLiteral("STEW PERRY TOPBAND CHALLENGE"));
    GridHF = kTrue;
    QsoCols[8] = QStringLiteral("2");
    PointsDX = 1;
    // GetGrid of the host leaves the points alone; the rule adds one.
    host.calls.clear();
    pass();
    EXPECT_EQ(host.count(QStringLiteral("GetGrid")), 1);
    EXPECT_EQ(host.count(QStringLiteral("SetMult")), 1);
    EXPECT_FALSE(LookupFound);
    // A USA station in a 50 MHz contest takes the own-country value.
    StateGuard inner;
    reset();
    PointsHome = 6;
    PointsNear = 7;
    typed(QStringLiteral("W1AW"), QStringLiteral("50 MHZ SPRING"));
    CurBand = QStringLiteral("6");
    pass();
    EXPECT_EQ(PointsDX, 6);
    EXPECT_TRUE(LookupFound); // goes on after the group
}

TEST_F(LookupPhasesTest, IaruRegionOneFieldDayAndRussianAreas)
{
    ITUZoneCB = kTrue;
    typed(QStringLiteral("DL2AB"), QStringLiteral("IARU REGION ONE FD"));
    host.boxes[Box::Col10] = QStringLiteral("DOK");
    QsoCols[1] = QStringLiteral("40");
    CurBand = QStringLiteral("40");
    pass();
    EXPECT_TRUE(WorkedMults.contains(QStringLiteral("@40DOK^")));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 40")), 1);
    pass();
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 40")), 1);

    StateGuard inner;
    reset();
    RAArea = kTrue;
    SCSCisMult = kTrue;
    PutCell = 10;
    typed(QStringLiteral("UA3ABC"), QStringLiteral("R-150-S"));
    pass();
    EXPECT_EQ(QsoCols[51], QStringLiteral("EU"));
    EXPECT_EQ(host.boxes[Box::DispCountry], QStringLiteral("UA3A"));
    EXPECT_EQ(QsoCols[10], QStringLiteral("UA3A"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@UA3A^"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 1);
    EXPECT_FALSE(LookupFound);
    pass();
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 1);
    EXPECT_GE(host.count(QStringLiteral("Set8")), 2);
}

// ---- member multipliers ----

TEST_F(LookupPhasesTest, MemberMultipliers)
{
    struct Case
    {
        const char* contest;
        const char* memberInfo;
        const char* before;
        const char* after;
        const char* doz;
        const char* ppower;
    };
    const Case cases[] = {
        {"CLUB CONTEST", "", "", "@123^@123^", "DOZ 123", "0"},
        {"QRP ARCI FALL", "W5", "", "@^", "", "0"},
        {"DUTCH KINGDOM", "", "", "@XX^@XX^", "DOZ XX", "0"},
        {"SARL HF", "ZS6", "", "@ZS6^@ZS6^", "DOZ ZS6", "2"},
        // Step 4 and step 10 both register: a member worked on 40 m before
        // stands there twice, so this third occurrence gives 2 more.
        {"SARL HF", "ZS6", "@40ZS6^@40ZS6^", "@40ZS6^@40ZS6^@ZS6^@ZS6^", "DOZ ZS6", "4"},
        {"CLUB CONTEST", "", "@123^", "@123^", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        StateGuard inner;
        reset();
        Member = QStringLiteral(",123,ZS6,W5,");
        SPisMult = kTrue;
        host.memberAnswer = QStringLiteral("Yes");
        host.memberInfoOnCheck = QLatin1String(c.memberInfo);
        host.memberCall = QStringLiteral("ZS6AB");
        WorkedMults = QLatin1String(c.before);
        typed(QStringLiteral("ZS6AB"), QLatin1String(c.contest));
        QsoCols[11] = QStringLiteral("123");
        host.ffaaAnswer = QStringLiteral("Yes"); // keep the found branch out of the registry
        pass();
        EXPECT_EQ(WorkedMults.left(static_cast<int>(strlen(c.after))), QLatin1String(c.after));
        if (*c.doz)
            EXPECT_TRUE(host.calls.contains(QLatin1String(c.doz)));
        else
            EXPECT_TRUE(host.calls.filter(QStringLiteral("DOZ")).isEmpty());
        EXPECT_EQ(host.boxes[Box::PPower], QLatin1String(c.ppower));
    }
}

// ---- the common tail ----

TEST_F(LookupPhasesTest, ScoringEndPointRules)
{
    DXPrefixCB = DCisMult = kTrue;
    // The band points of 20 m become the three candidates.
    NAPoints2 = 2;
    VEPoints2 = 1;
    QSOPoints2 = 1.5;
    struct Case
    {
        const char* contest;
        const char* call;
        const char* pointsBefore;
        const char* points;
    };
    const Case cases[] = {
        {"CQ WW DX", "DL2AB", "0", "1.5"},
        {"CQ WW DX", "DL2AB", "4", "4"},
        {"COUNTY HUNTER", "DL2AB", "4", "1.5"},
        {"COUNTY HUNTER", "W1AB", "4", "2"},
        {"MEMORIAL CUP", "DL2AB", "0", "0"},
        {"RAC CANADA WINTER", "N1AB", "0", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.call);
        WorkedMults = QStringLiteral("@DL^@W^@N^"); // worked already: the scoring end
        typed(QLatin1String(c.call), QLatin1String(c.contest));
        QsoCols[8] = QLatin1String(c.pointsBefore);
        host.calls.clear();
        pass();
        EXPECT_EQ(QsoCols[8], QLatin1String(c.points));
        EXPECT_TRUE(host.calls.contains(QStringLiteral("CalcIt ")));
    }
}

TEST_F(LookupPhasesTest, AllAsiaBandPointsForAsianStations)
{
    MyContinent = QStringLiteral("AS");
    for (const auto& [band, points] : {std::pair{"160", "3"}, {"80", "2"}, {"10", "2"}, {"40", "1"}}) {
        CurBand = QLatin1String(band);
        host.calls.clear();
        WorkedMults.clear();
        WorkedEntities.clear();
        WorkedContinents.clear();
        QsoCols[8].clear();
        typed(QStringLiteral("JA1AB"), QStringLiteral("ALL ASIA DX"));
        host.japan.clear();
        pass();
        EXPECT_EQ(QsoCols[8], QLatin1String(points)) << band;
        // The found prefix's and the fallback's display refreshes and the
        // scoring end's; the common end adds none for an Asian station.
        EXPECT_EQ(host.count(QStringLiteral("Set8")), 3) << band;
    }
}

// ---- the own entity and the dupe check ----

TEST_F(LookupPhasesTest, EntityOfTheOwnAndTheTypedCall)
{
    OwnCall = QStringLiteral("DL1ABC");
    lookup::GetEntityX(host, QStringLiteral("Mine"));
    EXPECT_EQ(MyEntity, QStringLiteral("DL"));
    EXPECT_EQ(MyPrefix, QStringLiteral("DL"));
    // A USA own call is "K" whatever the table holds.
    OwnCall = QStringLiteral("KH6XYZ");
    MyContinent = QStringLiteral("OC");
    lookup::GetEntityX(host, QStringLiteral("Mine"));
    EXPECT_EQ(MyEntity, QStringLiteral("K"));
    EXPECT_EQ(MyContinent, QStringLiteral("NA"));
    // The typed call, "/M" switching the slash rule off.
    PutCell = 10;
    ExchCol = 10;
    UseEntity = kTrue;
    host.boxes[Box::ECall] = QStringLiteral("DL/W1AW/M");
    lookup::GetEntityX(host, QString());
    EXPECT_EQ(WorkedEntity, QStringLiteral("DL"));
    EXPECT_EQ(QsoCols[25], QStringLiteral("DL"));
    EXPECT_EQ(QsoCols[51], QStringLiteral("EU"));
    EXPECT_EQ(QsoCols[10], QStringLiteral("DL"));
    // Not found: the columns keep their values.
    host.boxes[Box::ECall] = QStringLiteral("QQ1QQ");
    lookup::GetEntityX(host, QString());
    EXPECT_EQ(QsoCols[25], QStringLiteral("DL"));
}

TEST_F(LookupPhasesTest, DupeCheckTellsTheOperator)
{
    SpeechOn = kTrue;
    QsoCols[1] = QStringLiteral(" 20 ");
    host.visible.insert(Window::InpScreen);
    host.visible.insert(Window::AntContF);
    host.onFindDupe = [](const QString&, const QString&, const QString&) {
        NotDupe = 0;
        DupeMessage = QStringLiteral("Dupe with Serial 5");
    };
    host.boxes[Box::ContestName] = QStringLiteral("CQ WW DX");
    QString call = QStringLiteral("dl2ab[");
    lookup::CheckDupe(host, call);
    EXPECT_EQ(call, QStringLiteral("DL2AB"));
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("FindDupe DL2AB[|20|"), QStringLiteral("Message Dupe with Serial 5"),
                                       QStringLiteral("Select 5"), QStringLiteral("Focus")}));
    EXPECT_EQ(host.boxes[Box::SpeakBox], QStringLiteral("Dupe"));
    EXPECT_FALSE(NotDupe);
    // Not a dupe: the antenna turns; per-mode contests pass the rig's mode.
    host.onFindDupe = nullptr;
    host.calls.clear();
    host.boxes[Box::RigMode] = QStringLiteral(" CW ");
    PerMode = kTrue;
    call = QStringLiteral("G4AB");
    lookup::CheckDupe(host, call);
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("FindDupe G4AB|20|CW"), QStringLiteral("BeamTo G4AB"),
                                       QStringLiteral("Focus")}));
    EXPECT_FALSE(NotDupe);
    // The digital contest passes the digital mode; a hidden entry screen gets no selection.
    PerMode = 0;
    host.boxes[Box::ContestName] = QStringLiteral("Ukrainian DX DIGI Contest");
    host.boxes[Box::DigiMode] = QStringLiteral(" RTTY");
    host.visible.clear();
    host.onFindDupe = [](const QString&, const QString&, const QString&) { NotDupe = 0; };
    host.calls.clear();
    call = QStringLiteral("G4AB");
    lookup::CheckDupe(host, call);
    EXPECT_EQ(host.calls.first(), QStringLiteral("FindDupe G4AB|20|RTTY"));
    EXPECT_TRUE(host.calls.filter(QStringLiteral("Select")).isEmpty());
}

} // namespace
