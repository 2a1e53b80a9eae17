// The multiplier schemes of a whole look-up pass for an own station in North
// America: list multipliers with the registration of a new entry, prefixes
// and ITU zones, call areas and CQ zones, counties. Contest switches, the
// contest's list and the registries before -> the registries, QsoCols, the
// counters and the rule procedures called after.
#include "contest/LookupTestSupport.h"

#include "contest/definitions/ContestSettings.h"
#include "contest/lookup/LookupPass.h"
#include "core/StartupSupport.h"

#include <QFile>
#include <functional>
#include <tuple>
#include <vector>

namespace lookuptypestest {

using namespace lookuptest;
using lookup::Box;

namespace {

// A list as Kestrion.GetState loads it: "@" + the line from column 25 + "^".
const QString kNorthAmericanList =
    QStringLiteral("@AL          K4^@AK          K7^@NY          K2^@ENY         K2^@TEXA 5^@ONE         VE3^"
                   "@QC          VE2^@M  9^");

class LookupTypesTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        makeFixturePrefixDb();
        baseline();
    }
    void baseline()
    {
        host = FakeHost{};
        OwnCall = QStringLiteral("W1AW");
        MyContinent = QStringLiteral("NA");
        MyEntity = QStringLiteral("K");
        MyPrefix = QStringLiteral("K");
        CurBand = QStringLiteral("20");
        MultListNames = kNorthAmericanList;
        DAT = QStringLiteral("SECTIONS.DAT");
        PutCell = 10;
        // Calls starting "QQ" are USA stations the prefix table does not know.
        host.usa << QStringLiteral("QQ");
        host.mexico << QStringLiteral("QX");
        host.boxes[Box::MCont] = QStringLiteral(" 0");
        host.boxes[Box::CQZ] = QStringLiteral(" 0");
        host.boxes[Box::ITUZ] = QStringLiteral(" 0");
        host.boxes[Box::TotalMult] = QStringLiteral("0");
        host.boxes[Box::PPower] = QStringLiteral("1000");
    }
    // A new contact: the registries and the counters stay.
    void contact(const QString& call, const QString& exch, const QString& contest, const QString& col11 = {})
    {
        host.calls.clear();
        QsoCols = {};
        QsoCols[11] = col11;
        host.boxes[Box::ECall] = call;
        host.boxes[Box::ContestName] = contest;
        QsoCols[4] = call;
        QsoCols[10] = exch;
        QsoCols[8] = QStringLiteral("2");
        lookup::FindPre(host, QStringLiteral(" "));
    }
    int adj() const { return host.count(QStringLiteral("AdjMult 20")); }
    bool scored() const { return host.calls.contains(QStringLiteral("CalcIt ")); }
    void sections()
    {
        ARRLRAC = kTrue;
        SCSCisMult = kTrue;
    }

    StateGuard guard;
    FakeHost host;
};

// ---- contest type 1: entries of the multiplier list ----

TEST_F(LookupTypesTest, ListEntryIsRecognisedRegisteredAndCountedOncePerKey)
{
    sections();
    const struct
    {
        const char* call;
        const char* exch;
        const char* token;
        const char* text;
    } cases[] = {
        {"QQ1XYZ", "ny", "@NY^", "NY"},      // two letters, any case
        {"QQ2XYZ", "ENY", "@ENY^", "ENY"},   // three letters
        {"QQ3XYZ", "TEXAS", "@TEXA^", "TEXA"}, // a long exchange by its first four
        {"QQ4XYZ", "M", "@M^", "M"},         // one letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exch);
        contact(QLatin1String(c.call), QLatin1String(c.exch), QStringLiteral("ARRL SWEEPSTAKES"));
        EXPECT_EQ(ContestType, 1);
        EXPECT_TRUE(WorkedMults.contains(QLatin1String(c.token)));
        EXPECT_TRUE(WorkedEntities.contains(QLatin1String(c.token)));
        EXPECT_EQ(adj(), 1);
        EXPECT_EQ(QsoCols[14], QLatin1String(c.text));
        EXPECT_EQ(QsoCols[9], QStringLiteral("True"));
        EXPECT_FALSE(scored()); // the registered end does not score
        EXPECT_EQ(host.boxes[Box::DispCountry], QStringLiteral("NA"));

        // The same entry again: already worked, scored, not counted.
        const QString before = WorkedMults;
        contact(QLatin1String(c.call), QLatin1String(c.exch), QStringLiteral("ARRL SWEEPSTAKES"));
        EXPECT_EQ(WorkedMults, before);
        EXPECT_EQ(adj(), 0);
        EXPECT_TRUE(QsoCols[9].isEmpty());
        EXPECT_TRUE(scored());
    }
    // North America counted once as a continent.
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));
}

TEST_F(LookupTypesTest, CanadianStationWithoutExchangeTakesItsProvinceFromTheList)
{
    sections();
    contact(QStringLiteral("VE3ABC"), QString(), QStringLiteral("ARRL SWEEPSTAKES"));
    EXPECT_EQ(QsoCols[10], QStringLiteral("ONE"));
    EXPECT_EQ(host.boxes[Box::Col10], QStringLiteral("ONE"));
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@ONE^")));
    EXPECT_EQ(adj(), 1);
    EXPECT_EQ(QsoCols[14], QStringLiteral("ONE"));
}

TEST_F(LookupTypesTest, UnknownExchangeScoresAndZeroesPointsOnlyForNonMembers)
{
    sections();
    Member = QStringLiteral(",ABC,");
    MemberIsCall = kTrue;
    for (const char* answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        host.memberAnswer = QLatin1String(answer);
        contact(QStringLiteral("K1XYZ"), QStringLiteral("ZZ"), QStringLiteral("CLUB CONTEST"));
        EXPECT_EQ(QsoCols[8], std::string(answer) == "No" ? QStringLiteral("0") : QStringLiteral("2"));
        EXPECT_EQ(adj(), 0);
        EXPECT_TRUE(scored());
    }
}

TEST_F(LookupTypesTest, UsContestLearnsALongExchangeOnce)
{
    sections();
    contact(QStringLiteral("K1XYZ"), QStringLiteral("GUAM1"), QStringLiteral("U.S. COUNTIES"));
    contact(QStringLiteral("K1XYZ"), QStringLiteral("GUAM1"), QStringLiteral("U.S. COUNTIES"));
    EXPECT_EQ(MultListNames.count(QLatin1String("@GUAM1 1X^")), 1);
}

TEST_F(LookupTypesTest, CountyContestMarksAShortExchangeAndScores)
{
    sections();
    HasCountyColumn = kTrue;
    CountyColumn = PutCell = 12;
    host.calls.clear();
    QsoCols = {};
    QsoCols[12] = QStringLiteral("AL");
    host.boxes[Box::ECall] = QStringLiteral("QQ1XYZ");
    host.boxes[Box::ContestName] = QStringLiteral("OHIO QSO PARTY");
    QsoCols[4] = QStringLiteral("QQ1XYZ");
    lookup::FindPre(host, QStringLiteral(" "));
    EXPECT_EQ(ContestType, 1);
    EXPECT_EQ(QsoCols[12], QStringLiteral("AL*"));
    EXPECT_EQ(adj(), 0);
    EXPECT_TRUE(scored());
}

TEST_F(LookupTypesTest, MemberContestWithoutListCountsTheMemberAndTwiceOnFortyInUcwc)
{
    DAT = QStringLiteral("BLANK.DAT");
    SPisMult = kTrue;
    host.memberAnswer = QStringLiteral("Yes");
    contact(QStringLiteral("QQ1XYZ"), QStringLiteral("1234"), QStringLiteral("Some Club"));
    EXPECT_EQ(MultListNames, QStringLiteral("1234"));
    EXPECT_EQ(adj(), 1);
    CurBand = QStringLiteral("40");
    contact(QStringLiteral("QQ2XYZ"), QStringLiteral("777"), QStringLiteral("UCWC Contest"));
    EXPECT_EQ(host.count(QStringLiteral("AdjMult 40")), 2);
}

TEST_F(LookupTypesTest, NewZoneIsCountedEvenWhenTheEntryIsWorked)
{
    sections();
    CountyCB = kTrue;
    SumMult = kTrue;
    host.boxes[Box::Col11Caption] = QStringLiteral("Zone");
    WorkedMults = QStringLiteral("@NY^");
    contact(QStringLiteral("QQ1XYZ"), QStringLiteral("NY"), QStringLiteral("ARRL SWEEPSTAKES"), QStringLiteral("5"));
    EXPECT_EQ(ZoneColumn, 11);
    EXPECT_TRUE(scored());
    EXPECT_EQ(adj(), 0);
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@5^"));
    EXPECT_EQ(host.boxes[Box::ITUZ], QStringLiteral(" 1"));
}

// ---- registration of a new list multiplier: the contest exceptions ----

TEST_F(LookupTypesTest, RegistrationExceptionsByContest)
{
    const struct
    {
        const char* contest;
        const char* call;
        const char* exch;
        const char* col11;
        const char* yonder;
        int adj;
        const char* ppower;
        const char* text;
        bool inMults;
    } cases[] = {
        {"ARRL SWEEPSTAKES", "K1XYZ", "AK", "", "No", 1, "1000", "AK", true},
        {"UKSMG SUMMER", "K1XYZ", "AK", "", "No", 0, "1500", "AK", true},
        {"QRP ARCI HOLIDAY", "K1XYZ", "AK", "", "No", 0, "1000", "AK", true},
        {"MEMORIAL CUP", "K1XYZ", "AK", "", "No", 0, "1000", "AK", true},
        {"ARRL TEN METER", "K1XYZ", "AK", "AK", "No", 0, "1000", "AK", true},
        {"ARRL TEN METER", "K1XYZ", "AK", "CA", "No", 1, "1000", "AK", true},
        {"JARTS WW RTTY", "K1XYZ", "AK", "", "No", 0, "1000", "AK", true},
        {"QRP ARCI FALL", "K1XYZ", "AK", "W", "No", 0, "1000", "AK", true},
        {"UBA SPRING", "K1XYZ", "AK", "", "No", 1, "1000", "AK", false},
        {"UBA DX CONTEST", "K1XYZ", "AK", "", "No", 0, "1000", "AK", true},
        {"SEANET CONTEST", "K1XYZ", "AK", "", "No", 0, "1000", "AK", false},
        {"SEANET CONTEST", "K1XYZ", "AK", "JA", "No", 1, "1000", "AK", true},
        {"ARRL ROOKIE ROUNDUP", "QX1XYZ", "AK", "", "No", 0, "1000", "AK", false},
        {"DUTCH KINGDOM", "K1XYZ", "AK", "", "No", 0, "1000", "AK", false},
        {"UKSMG SUMMER", "K1XYZ", "M", "", "No", 0, "1500", "M", true},
        {"ARRL SWEEPSTAKES", "K1XYZ", "M", "", "Yes", 0, "1000", "M", true},
        {"WAB HF PHONE", "K1XYZ", "M", "", "No", 0, "1000", "M", true},
        {"50MHz Sprint", "K1XYZ", "M", "", "No", 1, "1000", "M", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.exch + " " + c.col11);
        StateGuard inner;
        baseline();
        sections();
        host.boxes[Box::PPower] = QStringLiteral("1000");
        host.yonderAnswer = QLatin1String(c.yonder);
        host.calls.clear();
        QsoCols = {};
        QsoCols[11] = QLatin1String(c.col11);
        host.boxes[Box::ECall] = QLatin1String(c.call);
        host.boxes[Box::ContestName] = QLatin1String(c.contest);
        QsoCols[4] = QLatin1String(c.call);
        QsoCols[10] = QLatin1String(c.exch);
        lookup::FindPre(host, QStringLiteral(" "));
        EXPECT_EQ(adj(), c.adj);
        EXPECT_EQ(host.boxes[Box::PPower], QLatin1String(c.ppower));
        EXPECT_EQ(QsoCols[14], QLatin1String(c.text));
        const QString t = QLatin1Char('@') + QString(QLatin1String(c.exch)) + QLatin1Char('^');
        EXPECT_EQ(WorkedMults.contains(t), c.inMults);
    }
}

TEST_F(LookupTypesTest, PennsylvaniaCountsANewThreeLetterNameAtOnce)
{
    WorkedEntities = QStringLiteral("@ENY^"); // would block the count elsewhere
    SCSCisMult = kTrue;
    contact(QStringLiteral("K1XYZ"), QStringLiteral("ENY"), QStringLiteral("PENNSYLVANIA QSO PARTY"));
    EXPECT_EQ(adj(), 1);
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@ENY^")));
    EXPECT_EQ(QsoCols[14], QStringLiteral("ENY"));
}

TEST_F(LookupTypesTest, AlabamaCountsANameOnceAcrossKeys)
{
    sections();
    WorkedEntities = QStringLiteral("@40AK^");
    Each_Band = kTrue;
    contact(QStringLiteral("QQ1XYZ"), QStringLiteral("AK"), QStringLiteral("ALABAMA QSO PARTY"));
    EXPECT_EQ(MultKey, QStringLiteral("20"));
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@20AK^")));
    EXPECT_EQ(adj(), 0);
    contact(QStringLiteral("QQ2XYZ"), QStringLiteral("NY"), QStringLiteral("ALABAMA QSO PARTY"));
    EXPECT_EQ(adj(), 1);
}

TEST_F(LookupTypesTest, NothingIsRegisteredBeforeTheAdvanceColumn)
{
    sections();
    AdvanceCol = 11;
    EntryColumn = 10;
    contact(QStringLiteral("K1XYZ"), QStringLiteral("NY"), QStringLiteral("ARRL SWEEPSTAKES"));
    EXPECT_FALSE(WorkedMults.contains(QLatin1String("@NY^")));
    EXPECT_EQ(adj(), 0);
    EXPECT_EQ(QsoCols[9], QStringLiteral("True"));
}

// ---- contest type 2: prefixes and ITU zones ----

TEST_F(LookupTypesTest, ItuZoneIsTheMultiplierAndCountsForNorthAmericanStationsOnly)
{
    ITUZoneCB = kTrue;
    SCSCisMult = kTrue;
    contact(QStringLiteral("QQ1XYZ"), QStringLiteral("08"), QStringLiteral("IARU HF"));
    EXPECT_EQ(ContestType, 2);
    EXPECT_EQ(QsoCols[14], QStringLiteral("QQ1"));
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@08^")));
    EXPECT_EQ(adj(), 1);
    EXPECT_EQ(host.boxes[Box::ITUZ], QStringLiteral(" 1"));
    EXPECT_EQ(host.boxes[Box::DispCountry], QStringLiteral("NA"));

    // The same zone again changes nothing.
    contact(QStringLiteral("QQ2XYZ"), QStringLiteral("08"), QStringLiteral("IARU HF"));
    EXPECT_EQ(adj(), 0);
    EXPECT_EQ(host.boxes[Box::ITUZ], QStringLiteral(" 1"));

    // A station neither of the USA nor of Canada is registered, never counted.
    contact(QStringLiteral("QZ1XYZ"), QStringLiteral("27"), QStringLiteral("IARU HF"));
    EXPECT_EQ(host.boxes[Box::DispCountry], QStringLiteral("UNK"));
    EXPECT_EQ(QsoCols[51], QStringLiteral("UNK"));
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@27^")));
    EXPECT_EQ(adj(), 0);
}

TEST_F(LookupTypesTest, CountryMarksFillTheExchangeColumn)
{
    ALLPrefixCopy = kTrue;
    UseK = kTrue;
    UseVe = kTrue;
    ExchCol = PutCell = 11;
    const struct
    {
        const char* call;
        const char* col11;
    } cases[] = {{"QQ1XYZ", "K"}, {"VE3ABC", "VE"}, {"QZ1XYZ", "QZ1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        contact(QLatin1String(c.call), QString(), QStringLiteral("CQ WPX"));
        EXPECT_EQ(ContestType, 2);
        EXPECT_EQ(QsoCols[11], QLatin1String(c.col11));
        EXPECT_EQ(host.boxes[Box::Col11], QLatin1String(c.col11));
        EXPECT_EQ(adj(), 0); // prefixes are counted elsewhere in prefix contests
    }
}

// ---- contest type 3: call areas and CQ zones ----

TEST_F(LookupTypesTest, CallAreaIsTheMultiplierOfACallNotInTheList)
{
    CQZoneCB = kTrue;
    contact(QStringLiteral("QQ3XYZ"), QString(), QStringLiteral("CQ 160"));
    EXPECT_EQ(ContestType, 3);
    EXPECT_EQ(QsoCols[10], QStringLiteral("3"));
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@3^")));
    EXPECT_EQ(QsoCols[9], QStringLiteral("True"));
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));

    // The same area again goes to the scoring end; a typed column 10 stays.
    contact(QStringLiteral("QQ3ABC"), QStringLiteral("4"), QStringLiteral("CQ 160"));
    EXPECT_EQ(QsoCols[10], QStringLiteral("4"));
    EXPECT_TRUE(scored());
    EXPECT_EQ(host.boxes[Box::MCont], QStringLiteral(" 1"));

    // A call without a digit changes nothing.
    const QString before = WorkedMults;
    contact(QStringLiteral("QQXYZ"), QString(), QStringLiteral("CQ 160"));
    EXPECT_EQ(WorkedMults, before);
    EXPECT_TRUE(QsoCols[10].isEmpty());
}

TEST_F(LookupTypesTest, CallInTheListIsRegisteredByTheListNameAndItsZoneCounted)
{
    CQZoneCB = kTrue;
    SumMult = kTrue;
    MultListNames += QStringLiteral("@QQ7^");
    host.boxes[Box::Col11Caption] = QStringLiteral("CQ Zone");
    host.calls.clear();
    QsoCols = {};
    QsoCols[11] = QStringLiteral("3");
    host.boxes[Box::ECall] = QStringLiteral("QQ7ABC");
    host.boxes[Box::ContestName] = QStringLiteral("CQ 160");
    QsoCols[4] = QStringLiteral("QQ7ABC");
    lookup::FindPre(host, QStringLiteral(" "));
    EXPECT_EQ(QsoCols[10], QStringLiteral("QQ7"));
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@QQ7^")));
    EXPECT_TRUE(WorkedEntities.contains(QLatin1String("@QQ7^")));
    EXPECT_TRUE(WorkedCQZones.contains(QLatin1String("@3^")));
    EXPECT_EQ(host.boxes[Box::CQZ], QStringLiteral(" 1"));
    EXPECT_EQ(adj(), 0);
}

TEST(LookupStateN, CallAreaDigit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"W6ABC", "6"}, {"K3A2B", "3"}, {"VE1ABC0", "0"}, {"GABC", "11"}, {"", "11"}};
    for (const auto& [call, digit] : cases)
        EXPECT_EQ(lookup::StateN(QLatin1String(call)), QLatin1String(digit)) << call;
}

// ---- contest type 4: counties ----

class LookupCountyTest : public LookupTypesTest
{
protected:
    void SetUp() override
    {
        LookupTypesTest::SetUp();
        MYCounty = kTrue;
        HasCountyColumn = kTrue;
        CountyColumn = 12;
        SCSCisMult = kTrue;
        host.boxes[Box::Col12Caption] = QStringLiteral("County");
        host.boxes[Box::Col11] = QStringLiteral("ANDE");
    }
    void county(const QString& call, const QString& cnty, const QString& contest)
    {
        host.calls.clear();
        QsoCols = {};
        QsoCols[12] = cnty;
        host.boxes[Box::ECall] = call;
        host.boxes[Box::ContestName] = contest;
        QsoCols[4] = call;
        lookup::FindPre(host, QStringLiteral(" "));
    }
};

TEST_F(LookupCountyTest, NewCountyIsCopiedRegisteredAndCounted)
{
    county(QStringLiteral("QQ1XYZ"), QStringLiteral("ADAM"), QStringLiteral("OHIO QSO PARTY"));
    EXPECT_EQ(ContestType, 4);
    EXPECT_EQ(QsoCols[10], QStringLiteral("ADAM"));
    EXPECT_EQ(host.boxes[Box::Col10], QStringLiteral("ADAM"));
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@ADAM^")));
    EXPECT_TRUE(WorkedEntities.contains(QLatin1String("@ADAM^")));
    EXPECT_EQ(adj(), 1);
    EXPECT_EQ(QsoCols[51], QStringLiteral("NA"));

    county(QStringLiteral("QQ2XYZ"), QStringLiteral("ADAM"), QStringLiteral("OHIO QSO PARTY"));
    EXPECT_EQ(adj(), 0);

    // A blank county registers nothing; a station outside the USA and
    // Canada shows an unknown continent.
    const QString before = WorkedMults;
    county(QStringLiteral("QZ1XYZ"), QStringLiteral("   "), QStringLiteral("OHIO QSO PARTY"));
    EXPECT_EQ(WorkedMults, before);
    EXPECT_EQ(adj(), 0);
    EXPECT_EQ(QsoCols[51], QStringLiteral("UNK"));
}

TEST_F(LookupCountyTest, TennesseeCountsItsHomeStateWithTheFirstCountyOnly)
{
    for (const char* contest : {"TENNESSEE QSO PARTY", "TENNESSEE QSO PARTY 2"}) {
        SCOPED_TRACE(contest);
        WorkedMults.clear();
        county(QStringLiteral("QQ1XYZ"), QStringLiteral("ANDE"), QLatin1String(contest));
        const bool exact = std::string(contest) == "TENNESSEE QSO PARTY";
        EXPECT_EQ(adj(), exact ? 2 : 1);
        EXPECT_EQ(WorkedMults.contains(QLatin1String("@TN^")), exact);
        HasCountyColumn = kTrue;
        county(QStringLiteral("QQ2XYZ"), QStringLiteral("BEDF"), QLatin1String(contest));
        EXPECT_EQ(adj(), 1);
        HasCountyColumn = kTrue;
    }
}

TEST_F(LookupCountyTest, CountyHuntersCountEachCountyAndStationPair)
{
    const QString contest = QStringLiteral("COUNTY HUNTERS CW");
    county(QStringLiteral("QQ1XYZ"), QStringLiteral("ADAM"), contest);
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@ADAMQQ1XYZ^")));
    EXPECT_EQ(adj(), 1);
    EXPECT_TRUE(scored()); // county hunters end at the scoring end
    county(QStringLiteral("QQ2XYZ"), QStringLiteral("ADAM"), contest);
    EXPECT_TRUE(WorkedMults.contains(QLatin1String("@ADAMQQ2XYZ^")));
    EXPECT_EQ(adj(), 1);
    // The same pair again is counted under the count gate.
    NoMult = kTrue;
    county(QStringLiteral("QQ2XYZ"), QStringLiteral("ADAM"), contest);
    EXPECT_EQ(adj(), 0);
}

// ---- own stations outside North America ----

TEST_F(LookupTypesTest, OwnStationsOnEveryOtherContinentUseTheSecondPass)
{
    sections();
    for (const char* continent : {"EU", "AS", "OC", "SA", "AF"}) {
        SCOPED_TRACE(continent);
        OwnCall = QStringLiteral("DL1ABC");
        MyEntity = MyPrefix = QStringLiteral("DL");
        MyContinent = QLatin1String(continent);
        WorkedMults.clear();
        WorkedEntities.clear();
        contact(QStringLiteral("QQ1XYZ"), QStringLiteral("NY"), QStringLiteral("ARRL SWEEPSTAKES"));
        // The second pass registers the section and ends with its USA /
        // Canada rule; the first pass's schemes and end do not run.
        EXPECT_TRUE(WorkedMults.contains(QLatin1String("@NY^")));
        EXPECT_EQ(adj(), 1);
        EXPECT_EQ(host.calls.last(), QStringLiteral("chkKVEx"));
        EXPECT_FALSE(host.calls.contains(QStringLiteral("DoMorePRE")));
    }
}

} // namespace

namespace {

TEST_F(LookupTypesTest, ShippedSectionListRecognisesSectionsAndTheProvinceOfASilentCanadian)
{
    sections();
    MultListNames = shippedList("SECTIONS.DAT");
    ASSERT_TRUE(MultListNames.contains(QLatin1String("@WTX         K5^")));
    host.canada << QStringLiteral("VO");
    for (const auto& [call, exch, token] : {std::tuple{"K5ABC", "WTX", "@WTX^"}, {"W8ABC", "OH", "@OH^"},
                                            {"VE7XY", "", "@BC^"}, {"VO1AA", "", "@NL^"}}) {
        SCOPED_TRACE(call);
        contact(QLatin1String(call), QLatin1String(exch), QStringLiteral("ARRL SWEEPSTAKES"));
        EXPECT_TRUE(WorkedMults.contains(QLatin1String(token)));
        EXPECT_EQ(adj(), 1);
    }
}

// USA stations whose calls share a prefix of the prefix table (K, W, K6 ...)
// each register their own state or section; a state already worked is scored
// and not counted again.
TEST_F(LookupTypesTest, UsaStationsWithRealPrefixesEachRegisterTheirStateOrSection)
{
    struct Contact
    {
        const char* call;
        const char* exch;
        const char* token; // the new multiplier, or "" when already worked
    };
    const struct
    {
        const char* contest;
        const char* list;
        std::function<void()> switches;
        std::vector<Contact> contacts;
    } cases[] = {
        {"ARRL NOVEMBER SWEEPSTAKES",
         "SECTIONS.DAT",
         [] {
             ARRLRAC = kTrue;
             SCSCisMult = kTrue;
         },
         {{"K1ABC", "CT", "@CT^"},
          {"K2DEF", "ENY", "@ENY^"},
          {"W1GHI", "ME", "@ME^"},
          {"W2JKL", "NNY", "@NNY^"},
          {"K6MNO", "SCV", "@SCV^"},
          {"K6PQR", "LAX", "@LAX^"},
          {"W6STU", "SDG", "@SDG^"},
          {"K3VWX", "CT", ""},
          {"K6YZA", "LAX", ""}}},
        {"RAC CANADA DAY",
         "SECTIONS.DAT",
         [] {
             VEProv = kTrue;
             SCSCisMult = kTrue;
         },
         {{"K1ABC", "CT", "@CT^"}, {"K2DEF", "ENY", "@ENY^"}, {"K6MNO", "SCV", "@SCV^"}, {"K6PQR", "LAX", "@LAX^"},
          {"K4BCD", "ENY", ""}}},
        {"CQ 160 METER CONTEST",
         "STATE.DAT",
         [] {
             UseEntity = kTrue;
             USAPrefixCB = kTrue;
             VEProv = kTrue;
             DXPrefixCB = kTrue;
             SCSCisMult = kTrue;
         },
         {{"W1ABC", "ME", "@ME^"},
          {"W2DEF", "NY", "@NY^"},
          {"W1GHI", "CT", "@CT^"},
          {"K6JKL", "CA", "@CA^"},
          {"N6MNO", "CA", ""},
          {"K2PQR", "NY", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contest);
        baseline();
        ARRLRAC = SCSCisMult = UseEntity = USAPrefixCB = VEProv = DXPrefixCB = 0;
        WorkedMults.clear();
        WorkedEntities.clear();
        c.switches();
        MultListNames = shippedList(c.list);
        ASSERT_FALSE(MultListNames.isEmpty());
        for (const Contact& q : c.contacts) {
            SCOPED_TRACE(q.call);
            const QString before = WorkedMults;
            contact(QLatin1String(q.call), QLatin1String(q.exch), QLatin1String(c.contest));
            EXPECT_EQ(ContestType, 1);
            EXPECT_EQ(QsoCols[51], QStringLiteral("NA"));
            if (*q.token) {
                EXPECT_EQ(WorkedMults.count(QLatin1String(q.token)), 1);
                EXPECT_EQ(adj(), 1);
                EXPECT_EQ(QsoCols[14], QLatin1String(q.exch));
            } else {
                EXPECT_EQ(WorkedMults, before);
                EXPECT_EQ(adj(), 0);
                EXPECT_TRUE(scored());
            }
        }
    }
}

// The shipped Sweepstakes and ARRL 160 m definitions, loaded as the program
// loads them: every US station registers its own section.
TEST_F(LookupTypesTest, ShippedSectionContestsRegisterEachUsStationsSection)
{
    qvktest::seedContestData();
    for (const char* name : {"ARRL November Sweepstakes", "ARRL 160 Meter Contest"}) {
        SCOPED_TRACE(name);
        baseline();
        contest::SettingsRequest request;
        request.contestName = request.comboText = QLatin1String(name);
        ASSERT_EQ(contest::loadContestSettings(QStringLiteral("CONTEST.MDB"), request).outcome,
                  contest::SettingsOutcome::Loaded);
        MultListNames = shippedList("SECTIONS.DAT");
        WorkedMults.clear();
        EntryColumn = AdvanceCol; // the operator has reached the multiplier column
        const struct
        {
            const char* call;
            const char* section;
            bool isNew;
        } contacts[] = {{"K1ABC", "CT", true}, {"K2DEF", "ENY", true}, {"K6MNO", "SCV", true}, {"K3VWX", "CT", false}};
        for (const auto& q : contacts) {
            SCOPED_TRACE(q.call);
            host.calls.clear();
            QsoCols = {};
            host.boxes[Box::ECall] = QLatin1String(q.call);
            host.boxes[Box::ContestName] = QLatin1String(name);
            QsoCols[4] = QLatin1String(q.call);
            QsoCols[static_cast<size_t>(PutCell)] = QLatin1String(q.section);
            QsoCols[8] = QStringLiteral("2");
            const QString before = WorkedMults;
            lookup::FindPre(host, QStringLiteral(" "));
            const QString t = QLatin1Char('@') + QLatin1String(q.section) + QLatin1Char('^');
            EXPECT_EQ(WorkedMults.count(t), 1);
            EXPECT_EQ(WorkedMults != before, q.isNew);
            EXPECT_FALSE(WorkedMults.contains(QLatin1String("@K^")));
        }
    }
}

TEST(ShippedMultiplierLists, AllPrefixListHoldsEveryEntityOnceFromColumn25)
{
    const QString list = shippedList("ALLPREF.DAT");
    for (const char* key : {"@K^", "@VE^", "@DL^", "@JA^", "@VK^", "@UA9^", "@KH6^"})
        EXPECT_EQ(list.count(QLatin1String(key)), 1) << key;
    EXPECT_GT(list.count(u'@'), 300);
}

} // namespace

} // namespace lookuptypestest
