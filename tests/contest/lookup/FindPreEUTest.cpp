// The look-up pass for an own station outside North America on plain state:
// contest switches, the contest's multiplier list, the exchange and the
// registries before -> the registries, QsoCols and the counters after, and
// the rule procedures it called.
#include "contest/LookupTestSupport.h"

#include <QFile>

using namespace lookuptest;
using lookup::Box;
using lookup::Window;

namespace {

// A list as Kestrion.GetState loads it: "@" + the line from column 25 + "^".
const QString kList = QStringLiteral("@AL 4^@AK 7^@NY 2^@ONE         VE3^@QC          VE2^@ENY 2^@TEXA 5^");

class FindPreEUTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OwnCall = QStringLiteral("DL1ABC");
        MyContinent = QStringLiteral("EU");
        MyEntity = QStringLiteral("DL");
        MyPrefix = QStringLiteral("DL");
        CurBand = QStringLiteral("20");
        QsoCols[1] = CurBand;
        MultListNames = kList;
        DAT = QStringLiteral("STATE.DAT");
        ExchCol = PutCell = 10;
        host.boxes[Box::MCont] = QStringLiteral(" 0");
        host.boxes[Box::CQZ] = QStringLiteral(" 0");
        host.boxes[Box::ITUZ] = QStringLiteral(" 0");
        host.boxes[Box::PPower] = QStringLiteral("1000");
        host.boxes[Box::PMult] = QStringLiteral("0");
    }
    void contact(const QString& call, const QString& exch, const QString& contest = QStringLiteral("TEST CONTEST"))
    {
        host.boxes[Box::ECall] = call;
        host.boxes[Box::ContestName] = contest;
        QsoCols[4] = call;
        QsoCols[10] = exch;
        QsoCols[8] = QStringLiteral("2");
        QsoCols[9].clear();
        QsoCols[14].clear();
        QsoCols[22].clear();
        host.calls.clear();
    }
    void sectionContest()
    {
        ARRLRAC = -1;
        SCSCisMult = -1;
    }
    void pass(const QString& key = QStringLiteral("20"))
    {
        lookup::FindPreEU(host, QStringLiteral(" "), zone, key);
    }
    bool tailRan() const { return host.count(QStringLiteral("CalcIt 20")) == 1; }

    StateGuard guard;
    lookuptest::FakeHost host;
    int16_t zone = 0;
};

TEST_F(FindPreEUTest, NewSectionIsRegisteredCountedAndEndsWithoutTheTail)
{
    sectionContest();
    StationContinent = QStringLiteral("NA");
    contact(QStringLiteral("K1XYZ"), QStringLiteral("ny"));
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@20NY^"));
    EXPECT_EQ(WorkedEntities, QStringLiteral("@20NY^"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 1);
    EXPECT_EQ(QsoCols[14], QStringLiteral("NY"));
    EXPECT_EQ(QsoCols[9], QStringLiteral("True"));
    EXPECT_TRUE(QsoCols[22].isEmpty());
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));
    EXPECT_EQ(WorkedContinents, QStringLiteral("@NA^"));
    EXPECT_FALSE(tailRan());
    EXPECT_EQ(host.calls.last(), QStringLiteral("chkKVEx"));

    // The same section again on the key: already worked, the tail scores it.
    contact(QStringLiteral("W2ABC"), QStringLiteral("NY"));
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@20NY^"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 0);
    EXPECT_TRUE(QsoCols[9].isEmpty());
    EXPECT_TRUE(tailRan());
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));

    // On another band key it is new again.
    contact(QStringLiteral("W2ABC"), QStringLiteral("NY"));
    pass(QStringLiteral("40"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@20NY^@40NY^"));
}

TEST_F(FindPreEUTest, DupeSetsBothMarksAndEntryBeforeAdvanceColumnRegistersNothing)
{
    sectionContest();
    WorkingDupe = -1;
    contact(QStringLiteral("K1XYZ"), QStringLiteral("AL"));
    pass();
    EXPECT_EQ(QsoCols[22], QStringLiteral("True"));
    EXPECT_EQ(QsoCols[9], QStringLiteral("True"));

    WorkingDupe = 0;
    AdvanceCol = 11;
    EntryColumn = 10;
    contact(QStringLiteral("K2XYZ"), QStringLiteral("AK"));
    pass();
    EXPECT_FALSE(WorkedMults.contains(QLatin1String("AK")));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 0);
    EXPECT_EQ(QsoCols[9], QStringLiteral("True"));
    EXPECT_TRUE(QsoCols[22].isEmpty());
}

TEST_F(FindPreEUTest, UsaCallIsMarkedNorthAmericanBeforeAnythingElse)
{
    UseK = -1;
    PutCell = 12;
    contact(QStringLiteral("K1XYZ"), QStringLiteral("ZZ"));
    pass();
    EXPECT_EQ(QsoCols[51], QStringLiteral("NA"));
    EXPECT_EQ(QsoCols[12], QStringLiteral("K"));
    EXPECT_EQ(host.boxes[Box::DispCountry], QStringLiteral("NA"));
    EXPECT_EQ(host.calls.first(), QStringLiteral("Set8"));
}

TEST_F(FindPreEUTest, UsContestLearnsLongExchangesOnce)
{
    contact(QStringLiteral("K1XYZ"), QStringLiteral("XYZ"), QStringLiteral("U.S. COUNTIES"));
    pass();
    EXPECT_EQ(MultListNames, kList + QStringLiteral("@XYZ 1X^"));
    // Found in the list the next time: nothing added again.
    contact(QStringLiteral("K1XYZ"), QStringLiteral("XYZ"), QStringLiteral("U.S. COUNTIES"));
    pass();
    EXPECT_EQ(MultListNames, kList + QStringLiteral("@XYZ 1X^"));
    // Two letters are never learnt.
    contact(QStringLiteral("K1XYZ"), QStringLiteral("QQ"), QStringLiteral("U.S. COUNTIES"));
    pass();
    EXPECT_EQ(MultListNames, kList + QStringLiteral("@XYZ 1X^"));
}

TEST_F(FindPreEUTest, MemberWithoutListCountsTwiceOnFortyAndEightyInUcwc)
{
    DAT = QStringLiteral("BLANK.DAT");
    SPisMult = -1;
    host.memberAnswer = QStringLiteral("Yes");
    const struct
    {
        const char* contest;
        const char* band;
        int counts;
    } cases[] = {{"UCWC Contest", "40", 2}, {"UCWC Contest", "80", 2}, {"UCWC Contest", "20", 1},
                 {"ucwc contest", "40", 1}, {"OTHER CLUB", "40", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.band);
        contact(QStringLiteral("DL2AA"), QStringLiteral("123"), QLatin1String(c.contest));
        QsoCols[1] = QLatin1String(c.band);
        pass();
        EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), c.counts);
        // The member text stands in for the list of this pass.
        EXPECT_EQ(MultListNames, QStringLiteral("123"));
        MultListNames = kList;
    }
}

TEST_F(FindPreEUTest, CanadianStationWithoutExchangeGetsTheProvinceFromItsCallArea)
{
    sectionContest();
    contact(QStringLiteral("VE3ABC"), QString());
    pass();
    EXPECT_EQ(QsoCols[10], QStringLiteral("ONE"));
    EXPECT_EQ(host.boxes[Box::Col10], QStringLiteral("ONE"));
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@20ONE^")));

    // A call area that the list does not carry: the tail, nothing filled.
    contact(QStringLiteral("VE7ABC"), QString());
    pass();
    EXPECT_TRUE(QsoCols[10].isEmpty());
    EXPECT_TRUE(tailRan());
}

TEST_F(FindPreEUTest, ShortCountyExchangeIsMarkedAndScoredOnly)
{
    HasCountyColumn = -1;
    PutCell = 12;
    contact(QStringLiteral("K1XYZ"), QStringLiteral("AL"));
    pass();
    EXPECT_EQ(QsoCols[12], QStringLiteral("*"));
    EXPECT_TRUE(tailRan());
    EXPECT_TRUE(WorkedMults.isEmpty());

    contact(QStringLiteral("K1XYZ"), QStringLiteral("ENY"));
    QsoCols[12].clear();
    pass();
    EXPECT_TRUE(QsoCols[12].isEmpty());
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@20ENY^")));
}

TEST_F(FindPreEUTest, UnknownExchangeOfANonMemberScoresNothingExceptInTwoContests)
{
    Member = QStringLiteral(",ABC,");
    MemberIsCall = -1;
    const struct
    {
        const char* contest;
        const char* member;
        const char* points;
    } cases[] = {{"CLUB CONTEST", "No", "0"}, {"CLUB CONTEST", "Yes", "2"}, {"Manchester Mineira", "No", "2"},
                 {"WORLD WIDE IRON", "No", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contest);
        host.memberAnswer = QLatin1String(c.member);
        contact(QStringLiteral("G4ABC"), QStringLiteral("??"), QLatin1String(c.contest));
        pass();
        EXPECT_EQ(QsoCols[8], QLatin1String(c.points));
        EXPECT_TRUE(tailRan());
    }
}

TEST_F(FindPreEUTest, ZoneIsCountedOnlyWhenZonesAreSummed)
{
    CQZoneCB = -1;
    sectionContest();
    zone = 11;
    QsoCols[11] = QStringLiteral("5");
    contact(QStringLiteral("K1XYZ"), QStringLiteral("AL"));
    pass();
    EXPECT_TRUE(WorkedCQZones.isEmpty());
    EXPECT_EQ(host.boxes[Box::CQZ], QStringLiteral(" 0"));

    SumMult = -1;
    contact(QStringLiteral("K1XYZ"), QStringLiteral("AL"));
    pass();
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@205^"));
    EXPECT_EQ(host.boxes[Box::CQZ], QStringLiteral(" 1"));
    EXPECT_EQ(host.boxes[Box::ITUZ], QStringLiteral(" 0"));
}

TEST_F(FindPreEUTest, TwoContestsForceTheZoneColumnWhateverTheNameCase)
{
    for (const char* contest : {"trc dx contest", "RRTC"}) {
        zone = 0;
        contact(QStringLiteral("K1XYZ"), QStringLiteral("AL"), QLatin1String(contest));
        pass();
        EXPECT_EQ(zone, 10) << contest;
    }
}

TEST_F(FindPreEUTest, CountExceptionsOfOneAndTwoLetterMultipliers)
{
    // One- and two-letter abbreviations of a list.
    MultListNames = QStringLiteral("@A 1^@B 2^@HI 6^@9M 9^@JA 1^");
    UseK = -1;
    SCSCisMult = -1;
    const struct
    {
        const char* contest;
        const char* exch;
        const char* col11;
        const char* myPrefix;
        const char* ownCall;
        int counts;
        const char* pPower;
    } cases[] = {
        {"PLAIN", "HI", "", "DL", "DL1ABC", 1, "1000"},
        {"QRP ARCI HOLIDAY", "HI", "", "DL", "DL1ABC", 0, "1000"},
        {"QRP ARCI FALL", "HI", "W", "DL", "DL1ABC", 0, "1000"},
        {"QRP ARCI FALL", "HI", "X", "DL", "DL1ABC", 1, "1000"},
        {"ARRL TEN", "HI", "HI", "DL", "DL1ABC", 0, "1000"},
        {"ARRL TEN", "HI", "TX", "DL", "DL1ABC", 1, "1000"},
        {"UBA DX", "HI", "", "DL", "DL1ABC", 0, "1000"},
        {"SEANET", "9M", "XX", "DL", "DL1ABC", 0, "1000"},
        {"SEANET", "9M", "XX", "9M2", "9M2AA", 1, "1000"},
        {"SEANET", "9M", "JA", "DL", "DL1ABC", 1, "1000"},
        {"PLAIN", "A", "", "DL", "DL1ABC", 1, "1000"},
        {"UKSMG SUMMER", "A", "", "DL", "DL1ABC", 0, "1500"},
        {"SCC RTTY", "A", "", "DL", "DL1ABC", 0, "1000"},
        {"JAPAN INT DX", "A", "", "DL", "DL1ABC", 0, "1000"},
        {"JAPAN INT DX", "A", "", "JA", "JA1ABC", 1, "1000"},
        {"WAB HF", "A", "", "DL", "DL1ABC", 0, "1000"},
        {"SEANET", "A", "XX", "DL", "DL1ABC", 0, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.exch);
        WorkedMults.clear();
        WorkedEntities.clear();
        host.boxes[Box::PPower] = QStringLiteral("1000");
        MyPrefix = QLatin1String(c.myPrefix);
        OwnCall = QLatin1String(c.ownCall);
        contact(QStringLiteral("DL2XYZ"), QLatin1String(c.exch), QLatin1String(c.contest));
        QsoCols[11] = QLatin1String(c.col11);
        pass();
        EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), c.counts);
        EXPECT_EQ(host.boxes[Box::PPower], QLatin1String(c.pPower));
        EXPECT_EQ(QsoCols[14], QLatin1String(c.exch));
        EXPECT_EQ(QsoCols[9], QStringLiteral("True"));
    }
}

TEST_F(FindPreEUTest, ContestsWithTheirOwnThreeAndTwoLetterRegistration)
{
    // Pennsylvania: a new county counts even without a section switch.
    SCSCisMult = -1;
    MultListNames = QStringLiteral("@ADA 1^@NL 1^");
    contact(QStringLiteral("K3ABC"), QStringLiteral("ADA"), QStringLiteral("PENNSYLVANIA QSO PARTY"));
    pass();
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 1);
    EXPECT_EQ(WorkedMults, QStringLiteral("@20ADA^"));
    EXPECT_EQ(QsoCols[14], QStringLiteral("ADA"));

    // Dutch Kingdom: the province goes to its own rule, the registries stay.
    WorkedMults.clear();
    contact(QStringLiteral("PA3ABC"), QStringLiteral("NL"), QStringLiteral("DUTCH KINGDOM CONTEST"));
    pass();
    EXPECT_EQ(host.count(QStringLiteral("DOZ NL")), 1);
    EXPECT_TRUE(WorkedMults.isEmpty());
    EXPECT_TRUE(WorkedEntities.isEmpty());
    EXPECT_EQ(QsoCols[14], QStringLiteral("NL"));

    // ARRL Rookie: a Mexican station gets two letters and registers nothing.
    contact(QStringLiteral("XE1ABC"), QStringLiteral("ADA"), QStringLiteral("ARRL ROOKIE ROUNDUP"));
    pass();
    EXPECT_TRUE(WorkedMults.isEmpty());
    EXPECT_EQ(QsoCols[14], QStringLiteral("AD"));
}

TEST_F(FindPreEUTest, LongExchangeRegistersTheListAbbreviationOncePerKey)
{
    sectionContest();
    contact(QStringLiteral("K5ABC"), QStringLiteral("TEXAS"));
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@20TEXA^"));
    EXPECT_EQ(WorkedEntities, QStringLiteral("@20TEXA^"));
    EXPECT_EQ(QsoCols[14], QStringLiteral("TEXA"));
    EXPECT_EQ(QsoCols[10], QStringLiteral("TEXAS"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 1);
    // Worked again on the key: the already-worked test stops it.
    contact(QStringLiteral("K5XYZ"), QStringLiteral("TEXAS"));
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@20TEXA^"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 20")), 0);
}

TEST_F(FindPreEUTest, AnartsRegistersWithoutRecognition)
{
    SCSCisMult = -1;
    UseK = -1;
    contact(QStringLiteral("DL2XYZ"), QStringLiteral("A"), QStringLiteral("ANARTS WW RTTY"));
    pass();
    // The list entry is the bare "@": the token has no abbreviation.
    EXPECT_EQ(WorkedMults, QStringLiteral("@20^"));
    EXPECT_EQ(QsoCols[9], QStringLiteral("True"));
}

TEST_F(FindPreEUTest, TailRules)
{
    // RAC: USA calls get the DX points; Set8 in both cases.
    PointsDX = 2;
    contact(QStringLiteral("K1ABC"), QStringLiteral("ZZ"), QStringLiteral("RAC CANADA WINTER"));
    pass();
    EXPECT_EQ(QsoCols[8], QStringLiteral(" 2"));
    contact(QStringLiteral("VE3ABC"), QStringLiteral("ZZ"), QStringLiteral("RAC CANADA WINTER"));
    QsoCols[8] = QStringLiteral("7");
    pass();
    EXPECT_EQ(QsoCols[8], QStringLiteral("7"));
    EXPECT_GE(host.count(QStringLiteral("Set8")), 2);

    // The callbook's state goes into column 11 and the prefix registers.
    DAT = QStringLiteral("xallpref.dat");
    host.qrzState = QStringLiteral("OH");
    host.visible.insert(Window::AddressF);
    host.boxes[Box::AddressText] = QStringLiteral("old");
    contact(QStringLiteral("K8ABC"), QStringLiteral("ZZ"));
    QsoCols[23] = QStringLiteral("K8");
    pass();
    EXPECT_EQ(QsoCols[11], QStringLiteral("OH"));
    EXPECT_EQ(host.boxes[Box::Col11], QStringLiteral("OH"));
    EXPECT_TRUE(host.boxes[Box::AddressText].isEmpty());
    EXPECT_EQ(host.count(QStringLiteral("GetQrz CONTEST K8ABC")), 1);
    EXPECT_EQ(WorkedMults, QStringLiteral("@20K8^"));
    // Without a callbook state column 11 stays; the prefix is not added twice.
    host.qrzState.clear();
    QsoCols[11] = QStringLiteral("MI");
    contact(QStringLiteral("K8ABC"), QStringLiteral("ZZ"));
    pass();
    EXPECT_EQ(QsoCols[11], QStringLiteral("MI"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@20K8^"));
    // The name compares exactly.
    DAT = QStringLiteral("XALLPREF.DAT");
    contact(QStringLiteral("K8ABC"), QStringLiteral("ZZ"));
    pass();
    EXPECT_EQ(host.count(QStringLiteral("ClearScreen")), 0);

    // The tail's closing calls, in order.
    DAT = QStringLiteral("STATE.DAT");
    UseCQTable = -1;
    PowerM = -1;
    contact(QStringLiteral("G4ABC"), QStringLiteral("ZZ"));
    pass();
    EXPECT_EQ(host.boxes[Box::TotalMult], QStringLiteral("1"));
    const QStringList expected{QStringLiteral("Set8"),          QStringLiteral("FirstFF[]"),
                               QStringLiteral("USECQtable[ ]"), QStringLiteral("OnlyContinent"),
                               QStringLiteral("FirstFF[ ]"),    QStringLiteral("CalcIt 20"),
                               QStringLiteral("chkKVEx")};
    EXPECT_EQ(host.calls, expected);
}

TEST_F(FindPreEUTest, AllAsiaPointsByBandAndContinent)
{
    const struct
    {
        const char* myContinent;
        const char* theirContinent;
        const char* band;
        const char* points;
    } cases[] = {{"AS", "EU", "160", "9"}, {"AS", "EU", "15", "3"}, {"AS", "EU", "10", "6"},
                 {"EU", "AS", "80", "2"},  {"AS", "AS", "160", "3"}, {"AS", "AS", "20", "1"},
                 {"EU", "OC", "160", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.myContinent) + c.theirContinent + c.band);
        MyContinent = QLatin1String(c.myContinent);
        CurBand = QLatin1String(c.band);
        contact(QStringLiteral("JA1ABC"), QStringLiteral("ZZ"), QStringLiteral("ALL ASIA DX"));
        QsoCols[51] = QLatin1String(c.theirContinent);
        pass();
        EXPECT_EQ(QsoCols[8], QLatin1String(c.points));
    }
}

TEST_F(FindPreEUTest, SchoolClubsAndSchoolsAddBonusOncePerKey)
{
    const struct
    {
        const char* exch;
        const char* bonus;
    } cases[] = {{"c", " 2"}, {"S", " 5"}, {"s", "0"}, {"X", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exch);
        WorkedMults.clear();
        host.boxes[Box::PMult] = QStringLiteral("0");
        contact(QStringLiteral("K1ABC"), QLatin1String(c.exch), QStringLiteral("ARRL SCHOOL CLUB ROUNDUP"));
        pass();
        EXPECT_EQ(host.boxes[Box::PMult], QLatin1String(c.bonus));
        // The same exchange again on the key: no more bonus.
        contact(QStringLiteral("K1ABC"), QLatin1String(c.exch), QStringLiteral("ARRL SCHOOL CLUB ROUNDUP"));
        pass();
        EXPECT_EQ(host.boxes[Box::PMult], QLatin1String(c.bonus));
    }
}

TEST_F(FindPreEUTest, ModeContestPortableGetsTheBandsPortablePoints)
{
    TMode = -1;
    sectionContest();
    QSOPointsSC2 = 4;
    contact(QStringLiteral("K1ABC/N"), QStringLiteral("AL"));
    pass();
    EXPECT_EQ(QsoCols[8], QStringLiteral("4"));
}

} // namespace

namespace {

TEST_F(FindPreEUTest, ShippedStateListIsRecognisedAndCarriesTheProvincesCallArea)
{
    sectionContest();
    MultListNames = shippedList("STATE.DAT");
    host.canada << QStringLiteral("VO");
    ASSERT_FALSE(MultListNames.isEmpty());
    contact(QStringLiteral("W8ABC"), QStringLiteral("OH"));
    pass();
    EXPECT_EQ(WorkedMults, QStringLiteral("@20OH^"));
    EXPECT_EQ(QsoCols[14], QStringLiteral("OH"));

    for (const auto& [call, province] : {std::pair{"VE3ABC", "ON"}, {"VE7XY", "BC"}, {"VO1AA", "NL"}}) {
        contact(QLatin1String(call), QString());
        pass();
        EXPECT_EQ(QsoCols[10].trimmed(), QLatin1String(province)) << call;
    }
}

} // namespace
