// The live scoring of the contact being entered: the rule rows from CQ World
// Wide to RSGB Commonwealth, the run's entry steps and early ends, and the
// closing update of the main window's score line.
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/LiveScoring.h"
#include "contest/LiveScoringSupport.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"

#include <gtest/gtest.h>

#include <functional>

namespace livescoringtest {

using livescoretest::FakeHost;
using Box = livescore::Host::Box;
using Country = livescore::Host::Country;

// The own and the worked station of one contact.
struct Station
{
    // The order is entity then continent, own station first, and the brace lists of the cases rely
    // on it: {"DL", "EU", "F", "EU"} is a German station working a French one.
    QString myEntity;
    QString myContinent;
    QString hisEntity;
    QString hisContinent;
};

// The worked entity and continent each live in two places, a variable and a column. Both are
// written together so that a row sees the same station whichever of them it reads.
void place(const Station& s)
{
    MyEntity = s.myEntity;
    MyContinent = s.myContinent;
    WorkedEntity = s.hisEntity;
    QsoCols[25] = s.hisEntity;
    StationContinent = s.hisContinent;
    QsoCols[51] = s.hisContinent;
}

// Runs the two tables of these rows on the contact, without the closing update.
void runTables(FakeHost& host, const QString& scope = QString())
{
    // Each call makes a new Run, so its ended mark starts afresh, while the host's boxes and the
    // shared columns carry over from one call to the next. The tests that score a contact twice
    // depend on that.
    livescore::Run run(host, host.contest, QString(), scope);
    livescore::runRows(run, livescore::rowsWorldWideToRsgb80());
    // A row may end the run, as the rookie row does without a licence year. The rows of the second
    // table must then be left out, or one of them could still change the points.
    if (!run.ended)
        livescore::runRows(run, livescore::rowsEaRttyToCommonwealth());
}

struct PointsCase
{
    // A case gives both stations, the call and two exchange columns, and checks the points alone.
    // Tokens and bonuses are covered by the bonus cases further down.
    const char* what;
    QString contest;
    Station station;
    QString call;
    QString col10;
    QString col11;
    QString expected;  // points, starting from "3"
};

class LivePointsTest : public ::testing::TestWithParam<PointsCase>
{
};

// The same host is prepared for every contest, so a case only states what differs. A case that
// expects 3 may mean that no row touched the points or that a row set them to 3; its name tells
// which.
TEST_P(LivePointsTest, RowSetsThePoints)
{
    const PointsCase& c = GetParam();
    FakeHost host;
    host.contest = c.contest;
    // The host's country test answers from this list, so VE3XX counts as Canadian. VE7RAC is not
    // in it and gets its 20 points as an official station by the call.
    host.countries[Country::Canada] = {QStringLiteral("VE3XX")};
    host.boxes[Box::OPName] = QStringLiteral("JOHN");
    // SEANET looks at the own prefix as well as at the exchange, and DL lies outside its region.
    MyPrefix = QStringLiteral("DL");
    place(c.station);
    QsoCols[4] = c.call;
    QsoCols[10] = c.col10;
    QsoCols[11] = c.col11;
    QsoCols[8] = QStringLiteral("3");
    runTables(host);
    EXPECT_EQ(QsoCols[8], c.expected) << c.what;
}

// Both stations are in North America but in different entities, the pair that CQ World Wide scores
// with 2 and not with the 3 it starts from.
const Station kNaNa{"K", "NA", "VE", "NA"};

// The cases pin down limits as well as plain values. Exactly 10 in column 11 with a /P call makes
// 15 in the RSGB low power contest, while 10.5 without it makes 5. The Baltic name has to match as
// a whole, though in any case: with 2024 behind it the 3 points stay. X is a valid result too and
// is not a number.
INSTANTIATE_TEST_SUITE_P(
    Rows, LivePointsTest,
    ::testing::Values(
        PointsCase{"CQ WW inside North America, other entity", "CQ World Wide DX Contest", kNaNa, "VE3XX", "", "", "2"},
        PointsCase{"CQ WW inside North America, own entity", "CQ World Wide DX Contest", {"K", "NA", "K", "NA"},
                   "W1AW", "", "", "3"},
        PointsCase{"WAG from Germany, European station", "WORKED ALL GERMANY", {"DL", "EU", "F", "EU"}, "F5AB", "",
                   "", "2"},
        PointsCase{"WAG from Germany, German station", "WORKED ALL GERMANY", {"DL", "EU", "DL", "EU"}, "DL1AB", "",
                   "", "1"},
        PointsCase{"WAG from Germany, DX station", "WORKED ALL GERMANY", {"DL", "EU", "W", "NA"}, "W1AW", "", "", "5"},
        PointsCase{"WAG from France, German station", "WORKED ALL GERMANY", {"F", "EU", "DL", "EU"}, "DL1AB", "", "",
                   "3"},
        PointsCase{"WAG from France, English station", "WORKED ALL GERMANY", {"F", "EU", "G", "EU"}, "G4AB", "", "",
                   "0"},
        PointsCase{"RSGB low power portable", "RSGB LOW POWER", {"G", "EU", "G", "EU"}, "G4AB/P", "", "10", "15"},
        PointsCase{"RSGB low power above 10 W", "RSGB LOW POWER", {"G", "EU", "G", "EU"}, "G4AB", "", "10.5", "5"},
        PointsCase{"Baltic from Estonia to Asia, any case", "Baltic Contest", {"ES", "EU", "UA9", "AS"}, "UA9AA", "",
                   "", "2"},
        PointsCase{"Baltic from Germany to Lithuania", "BALTIC CONTEST", {"DL", "EU", "LY", "EU"}, "LY2AA", "", "",
                   "10"},
        PointsCase{"Baltic with more text after the key", "BALTIC CONTEST 2024", {"DL", "EU", "LY", "EU"}, "LY2AA",
                   "", "", "3"},
        PointsCase{"All Asia from Europe", "ALL ASIA", {"DL", "EU", "JA", "AS"}, "JA1AA", "", "", "X"},
        PointsCase{"All Asia from Asia", "ALL ASIA", {"JA", "AS", "JA", "AS"}, "JA1AA", "", "", "3"},
        PointsCase{"SEANET also holds the EANET key, whose row comes later", "SEANET", {"DL", "EU", "F", "EU"},
                   "F5AB", "F", "", "3"},
        PointsCase{"RAC Canada Day, Canadian station", "RAC CANADA DAY", kNaNa, "VE3XX", "", "", "10"},
        PointsCase{"RAC Canada Winter, official station", "RAC CANADA WINTER", kNaNa, "VE7RAC", "", "", "20"},
        PointsCase{"Helvetia, Swiss station from abroad", "HELVETIA", {"DL", "EU", "HB", "EU"}, "HB9AA", "", "", "3"},
        PointsCase{"EA RTTY among Spanish stations", "EA RTTY", {"EA", "EU", "EA", "EU"}, "EA1AA", "", "", "2"},
        PointsCase{"EA RTTY Spanish station from abroad", "EA RTTY", {"DL", "EU", "EA", "EU"}, "EA1AA", "", "", "3"},
        PointsCase{"NSARA on CW", "NSARA", {"K", "NA", "K", "NA"}, "W1AW", "", "", "2"},
        PointsCase{"Polska WW, other continent", "POLSKA WW", {"SP", "EU", "JA", "AS"}, "JA1AA", "", "", "3"},
        PointsCase{"Polska WW, own entity", "POLSKA WW", {"SP", "EU", "SP", "EU"}, "SP1AA", "", "", "1"},
        PointsCase{"YLRL, both outside North America", "YLRL DX YL", {"DL", "EU", "JA", "AS"}, "JA1AA", "", "", "0"},
        PointsCase{"Memory Lives takes column 10", "MEMORY LIVES", kNaNa, "VE3XX", "7", "", "7"},
        PointsCase{"WAB HF between two British stations", "WAB HF", {"G", "EU", "GW", "EU"}, "GW4AB", "", "", "0"},
        PointsCase{"RSGB 80 m, neither British", "RSGB 80 MTR", {"DL", "EU", "F", "EU"}, "F5AB", "", "", "0"},
        PointsCase{"Commonwealth from Italy: I is no UK entity, though inside GI", "RSGB COMMONWELTH",
                   {"I", "EU", "VK", "OC"}, "VK2AA", "", "", "5"},
        PointsCase{"Commonwealth from Australia", "RSGB COMMONWELTH", {"VK", "OC", "ZL", "OC"}, "ZL1AA", "", "", "5"},
        PointsCase{"An empty contest name matches nothing", "", {"DL", "EU", "DL", "EU"}, "DL1AB", "", "", "3"}));

// ARRL Rookie reads the own licence year after the arrow of the operator
// name box and the worked one from column 10; this year ends in 24.
struct RookieCase
{
    // The box text as a whole, name and arrow included, is given here; the row has to cut the two
    // digits out of it itself.
    QString opName;
    QString worked;
    QString expected;
};

class LiveRookieTest : public ::testing::TestWithParam<RookieCase>
{
};

TEST_P(LiveRookieTest, PointsByBothLicenceYears)
{
    const RookieCase& c = GetParam();
    FakeHost host;
    host.contest = QStringLiteral("ARRL ROOKIE ROUNDUP");
    host.boxes[Box::OPName] = c.opName;
    QsoCols[10] = c.worked;
    QsoCols[8] = QStringLiteral("1");
    runTables(host);
    EXPECT_EQ(QsoCols[8], c.expected);
}

// Each side with a recent licence adds one point. With this year at 24, the years 22 and 23 both
// count and make 2, 22 against 15 makes 1, and 19 against 15 makes 0.
INSTANTIATE_TEST_SUITE_P(Years, LiveRookieTest,
                         ::testing::Values(RookieCase{"MY CALL ----> 22", "23", "2"},
                                           RookieCase{"MY CALL ----> 22", "15", "1"},
                                           RookieCase{"MY CALL ----> 19", "15", "0"}));

// This goes through calcIt, so the closing update would follow if the run were not ended. The
// total of 10 and the unset scored mark show that it did not.
TEST(LiveRookie, WithoutTheOwnYearPromptsAndEndsTheRun)
{
    FakeHost host;
    host.contest = QStringLiteral("ARRL ROOKIE ROUNDUP");
    // There is no arrow in this text and so no year to read. The row replaces the whole box with
    // its prompt, and the name is lost.
    host.boxes[Box::OPName] = QStringLiteral("JOHN");
    host.boxes[Box::TotalPoints] = QStringLiteral(" 10");
    QsoCols[8] = QStringLiteral("2");
    livescore::calcIt(host, QString(), QString());
    EXPECT_EQ(QsoCols[8], QStringLiteral("0"));
    EXPECT_EQ(host.boxes[Box::OPName], QStringLiteral("PLEAE PUT YOUR CHECK HERE ON BOTH RUN AND S&P ----> "));
    EXPECT_EQ(host.boxes[Box::TotalPoints], QStringLiteral(" 10"));
    // The contact is not marked as scored, so it can be scored properly once the operator has
    // filled in the year.
    EXPECT_EQ(QsoScored, 0);
    // The prompt still holds no year: the next run behaves the same.
    QsoCols[8] = QStringLiteral("2");
    livescore::calcIt(host, QString(), QString());
    EXPECT_EQ(QsoCols[8], QStringLiteral("0"));
}

// A contact counts when either side lies in the region. F worked from DL gives 0, but the same F
// worked from 9M2 keeps its 3, and so does JA worked from DL.
TEST(LiveRows, SeanetScoresNothingOutsideItsRegion)
{
    struct Case
    {
        const char* col11;
        const char* myPrefix;
        const char* expected;
    };
    // An empty exchange counts as listed; a sought text may match across a comma.
    const Case cases[] = {{"", "DL", "3"}, {"F", "DL", "0"}, {"JA", "DL", "3"}, {"F", "9M2", "3"}, {"S,", "DL", "3"}};
    for (const Case& c : cases) {
        FakeHost host;
        host.contest = QStringLiteral("SEANET");
        QsoCols[11] = QLatin1String(c.col11);
        MyPrefix = QLatin1String(c.myPrefix);
        QsoCols[8] = QStringLiteral("3");
        livescore::Run run(host, host.contest, QString(), QString());
        // Only the first table runs, so no row of the second one can change the points after
        // SEANET has set them.
        livescore::runRows(run, livescore::rowsWorldWideToRsgb80());
        EXPECT_EQ(QsoCols[8], QLatin1String(c.expected)) << c.col11 << " " << c.myPrefix;
    }
}

// The word lighthouse in the look-up text adds 3 points, so 2 becomes 5. The first half shows that
// the addition is skipped for X, which must not be read as 0 and come out as 3.
TEST(LiveRows, PointsThatAreNotANumberStayAsTheyAre)
{
    FakeHost host;
    host.contest = QStringLiteral("SPRING LITES QSO PARTY");
    host.boxes[Box::AllText] = QStringLiteral("Cape lighthouse keeper");
    QsoCols[8] = QStringLiteral("X");
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("X"));
    QsoCols[8] = QStringLiteral("2");
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("5"));
}

// A rule's test that fails with an error counts as false: the step it guards
// does not run, and the run goes on with the next row.
TEST(LiveRows, ATestThatFailsCountsAsFalse)
{
    FakeHost host;
    // The failure is switched on while both country lists are filled. The calls would pass if the
    // lists were asked, so a changed result can only come from the failing test.
    host.countryTestsFail = true;
    host.countries[Country::Canada] = {QStringLiteral("VE3XX")};
    host.countries[Country::Usa] = {QStringLiteral("W1AW")};
    QsoCols[4] = QStringLiteral("VE3XX");
    host.contest = QStringLiteral("RAC CANADA DAY");
    QsoCols[8] = QStringLiteral("1");
    runTables(host);
    // With a working country test this call would get 10, as in the points cases. Here the row
    // falls through to its 2.
    EXPECT_EQ(QsoCols[8], QStringLiteral("2"));
    host.contest = QStringLiteral("MARAC COUNTY HUNTERS");
    QsoCols[8] = QStringLiteral("1");
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("1"));
    // The rows after the failing one still run.
    host.contest = QStringLiteral("RAC CANADA DAY HELVETIA");
    // The name holds two keys. The first row fails its country test, and the 1 at the end comes
    // from HELVETIA; starting from 5 makes that change visible.
    QsoCols[8] = QStringLiteral("5");
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("1"));
}

TEST(LiveRows, WwpmcMemberNumberZzzCountsAsAMember)
{
    FakeHost host;
    host.contest = QStringLiteral("WWPMC CONTEST");
    // The member number stands behind the operator's name in the same box. ZZZ holds no digits and
    // is still accepted, which gives 25 points.
    host.boxes[Box::OPName] = QStringLiteral("JOHN ZZZ");
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("25"));
}

// Bonus stations and multipliers the rows register: each once per token.
struct BonusCase
{
    const char* what;
    QString contest;
    QString call;
    QString entity;
    QString col7;
    QString col10;
    QString col11;
    // The scope is put in front of the multiplier in the token, so the same station can count once
    // more under another scope.
    QString scope;
    QString token;     // the token the first contact registers, empty: none
    QString bonus;     // the bonus box after two such contacts
};

class LiveBonusTest : public ::testing::TestWithParam<BonusCase>
{
};

// The same contact goes through the tables twice. The first pass adds the token and raises the
// bonus; the second finds the token and must leave both alone, so the expected values are those of
// a single contact.
TEST_P(LiveBonusTest, RegistersOnceAndRaisesTheBonusOnce)
{
    const BonusCase& c = GetParam();
    FakeHost host;
    host.contest = c.contest;
    // Starting from 5 shows that the bonus is added to what the box holds: 5 + 100 makes 105 for
    // QCWA and 5 + 5000 makes 5005 for the locust station.
    host.boxes[Box::Bonus] = QStringLiteral("5");
    // A token from an earlier contact is already there. New ones have to be appended behind it,
    // and it must not be lost or taken for the new one.
    WorkedMults = QStringLiteral("@OLD^");
    // The columns and the points are filled in again for each pass, so only the worked string and
    // the bonus box carry over.
    for (int contact = 0; contact < 2; ++contact) {
        QsoCols[4] = c.call;
        QsoCols[25] = c.entity;
        WorkedEntity = c.entity;
        QsoCols[7] = c.col7;
        QsoCols[10] = c.col10;
        QsoCols[11] = c.col11;
        QsoCols[8] = QStringLiteral("1");
        runTables(host, c.scope);
    }
    EXPECT_EQ(WorkedMults, QStringLiteral("@OLD^") + c.token) << c.what;
    EXPECT_EQ(host.boxes[Box::Bonus], c.bonus) << c.what;
}

// A token is built from the scope and the multiplier, so 20 and the QCWA call are joined between @
// and ^. Some contests put an X behind the entity, as in @URX^ and @DLX^, which keeps such a mark
// apart from a plain entity token. A region of one letter registers nothing, so its bonus stays at
// 5.
INSTANTIATE_TEST_SUITE_P(
    Stations, LiveBonusTest,
    ::testing::Values(
        // The test main's QCWA station (the table is made before it is set).
        BonusCase{"QCWA bonus station, scoped", "QCWA QSO PARTY", "QCWA-BONUS-CALL", "K", "", "", "", "20",
                  "@20QCWA-BONUS-CALL^", "105"},
        BonusCase{"SKCC club call", "SKCC SPRINT", contestcalls::SkccClubCall, "K", "", "", "", "40",
                  "@40" + contestcalls::SkccClubCall + "^", "30"},
        BonusCase{"Open Ukraine, marked entity", "OPEN UKRAINE", "UR5AA", "UR", "", "", "", "", "@URX^", "15"},
        BonusCase{"Locust station", "LQP - LOCUST", "W5AA", "K", "LOCUST", "", "", "", "@W5AA^", "5005"},
        BonusCase{"Autumn Sprint region", "AUTUMN SPRINT", "UA9AA", "UA9", "", "", "SV", "", "@SV^", "25"},
        BonusCase{"Autumn Sprint one-letter region registers nothing", "AUTUMN SPRINT", "UA9AA", "UA9", "", "", "S",
                  "", "", "5"},
        BonusCase{"AGCW YL, marked entity", "AGCW YL CW", "DL1AA", "DL", "", "", "YL", "", "@DLX^", "6"}));

// The token begins with a running number from 1 to 3, followed by scope and entity: 1, 20 and GW
// give @120GW^. Each new token is worth 10, so three contacts make 30. The fourth finds all three
// numbers taken and gets its 5 points without a bonus.
TEST(LiveRows, CommonwealthBonusUpToThreeTimesPerScope)
{
    FakeHost host;
    host.contest = QStringLiteral("RSGB COMMONWELTH");
    host.boxes[Box::Bonus] = QStringLiteral("0");
    place({"VK", "OC", "GW", "EU"});
    QsoCols[4] = QStringLiteral("GW4AB");
    // Four passes are needed: the first three use up the numbers and only the last one can show
    // the limit.
    for (int contact = 0; contact < 4; ++contact) {
        QsoCols[8] = QStringLiteral("1");
        runTables(host, QStringLiteral("20"));
        EXPECT_EQ(QsoCols[8], QStringLiteral("5"));
    }
    EXPECT_EQ(WorkedMults, QStringLiteral("@120GW^@220GW^@320GW^"));
    EXPECT_EQ(host.boxes[Box::Bonus], QStringLiteral("30"));
}

// A station whose entity the look-up could not find is no UK entity: it
// earns no bonus and registers nothing.
TEST(LiveRows, CommonwealthEmptyEntityEarnsNoBonus)
{
    FakeHost host;
    host.contest = QStringLiteral("RSGB COMMONWELTH");
    // An empty text is easily found inside any list, and SEANET does count it as listed. The UK
    // test has to turn it down, which this case holds in place.
    place({"VK", "OC", "", ""});
    QsoCols[4] = QStringLiteral("XX9XX");
    runTables(host);
    EXPECT_EQ(WorkedMults, QString());
    // The box was not filled before the run, so reading it gives an empty text; a bonus of any
    // size would show up here.
    EXPECT_EQ(host.boxes[Box::Bonus], QString());
}

// Contacts between two UK stations are worth 0, and the headquarters station is the exception with
// 5. Both halves use the same pair of entities, so only the call and column 10 make the
// difference.
TEST(LiveRows, CommonwealthHeadquartersScoresForUkStations)
{
    FakeHost host;
    host.contest = QStringLiteral("RSGB COMMONWELTH");
    place({"G", "EU", "G", "EU"});
    QsoCols[4] = contestcalls::CommonwealthHqCall;
    QsoCols[10] = QStringLiteral("HQ");
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("5"));
    QsoCols[4] = QStringLiteral("G4AB");
    // HQ has to leave column 10 together with the headquarters call, or the second contact would
    // still carry the exchange of the first.
    QsoCols[10].clear();
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("0"));
}

// The points depend on the worked string. The first run adds the station's token and sets 10; the
// second finds the token and leaves the 1 it was given. A test that scores this station twice must
// expect different points.
TEST(LiveRows, AwaBonusStationPointsOnlyWhenItsTokenIsNew)
{
    FakeHost host;
    host.contest = QStringLiteral("AWA AM QSO PARTY");
    QsoCols[4] = contestcalls::AwaBonusCalls.front();
    QsoCols[8] = QStringLiteral("1");
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("10"));
    QsoCols[8] = QStringLiteral("1");
    runTables(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("1"));
}

// ---- the run's entry steps ----

// A look-up has saved the score line before the contact is scored.
void snapshot(FakeHost& host)
{
    // Everything the closing update may put back is copied here: nine boxes and two worked
    // strings. It has to run after the score line and any earlier tokens are set and before
    // calcIt, because a later copy would already hold the new contact. The total score is not
    // among the copied values.
    ScoreBefore.TotalMult = host.boxes[Box::TotalMult];
    ScoreBefore.WorkedMults = WorkedMults;
    ScoreBefore.WorkedEntities = WorkedEntities;
    ScoreBefore.NovTec = host.boxes[Box::NovTec];
    ScoreBefore.TotalPoints = host.boxes[Box::TotalPoints];
    ScoreBefore.MCont = host.boxes[Box::MCont];
    ScoreBefore.CQZ = host.boxes[Box::CQZ];
    ScoreBefore.ITUZ = host.boxes[Box::ITUZ];
    ScoreBefore.Bonus = host.boxes[Box::Bonus];
    ScoreBefore.PPower = host.boxes[Box::PPower];
    ScoreBefore.PMult = host.boxes[Box::PMult];
}

// The numbers agree with each other: 10 points times 2 multipliers, with the other two factors at
// 1 and no bonus, make the 20 of the total score. A test can then tell a recomputed score from an
// untouched one.
void scoreLine(FakeHost& host)
{
    host.boxes[Box::TotalPoints] = QStringLiteral(" 10");
    host.boxes[Box::TotalMult] = QStringLiteral("2");
    host.boxes[Box::PWM] = QStringLiteral("1");
    host.boxes[Box::NovTec] = QStringLiteral("1");
    host.boxes[Box::Bonus] = QStringLiteral("0");
    host.boxes[Box::TotalScore] = QStringLiteral("20");
}

// The contact's 2 points bring the total to 12, and 12 * 2 + 100 gives 124. The second call has to
// stop at the scored mark, otherwise the total would go to 14.
TEST(LiveFrame, AContactScoredTwiceCountsItsBonusAndPointsOnce)
{
    FakeHost host;
    host.contest = QStringLiteral("QCWA QSO PARTY");
    scoreLine(host);
    snapshot(host);
    QsoCols[4] = contestcalls::QcwaBonusCall;
    QsoCols[8] = QStringLiteral("2");
    livescore::calcIt(host, QString(), QStringLiteral("20"));
    // The mark is a whole number used as a switch, so it is compared with 0 and not with one
    // certain value.
    EXPECT_NE(QsoScored, 0);
    // All boxes are copied, not only the three checked below, so the comparison after the second
    // run also notices a change in any other box.
    const auto first = host.boxes;
    const QString firstMults = WorkedMults;
    EXPECT_EQ(first.at(Box::Bonus), QStringLiteral("100"));
    EXPECT_EQ(first.at(Box::TotalPoints), QStringLiteral(" 12"));
    EXPECT_EQ(first.at(Box::TotalScore), QStringLiteral("124"));

    livescore::calcIt(host, QString(), QStringLiteral("20"));
    EXPECT_EQ(host.boxes, first);
    EXPECT_EQ(WorkedMults, firstMults);
}

// A contact between G and GW is worth 0, which makes the closing update put the saved line back.
// Neither a token nor a bonus nor a new total may remain from it.
TEST(LiveFrame, AZeroPointContactLeavesNoTraceAndIsScoredAgainLater)
{
    FakeHost host;
    host.contest = QStringLiteral("RSGB COMMONWELTH");
    scoreLine(host);
    // This token has to be in place before the snapshot, since the worked string is put back to
    // the saved one and would otherwise come out empty.
    WorkedMults = QStringLiteral("@1VK^");
    snapshot(host);
    place({"G", "EU", "GW", "EU"});
    QsoCols[4] = QStringLiteral("GW4AB");
    QsoCols[8] = QStringLiteral("1");
    livescore::calcIt(host, QString(), QString());
    EXPECT_EQ(QsoCols[8], QStringLiteral("0"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@1VK^"));
    EXPECT_EQ(host.boxes[Box::Bonus], QStringLiteral("0"));
    EXPECT_EQ(host.boxes[Box::TotalPoints], QStringLiteral(" 10"));
    EXPECT_EQ(host.boxes[Box::TotalScore], QStringLiteral("20"));
    // Still worth nothing, so the next run scores it again.
    livescore::calcIt(host, QString(), QString());
    EXPECT_EQ(WorkedMults, QStringLiteral("@1VK^"));
}

// The count is set to 0 before the test for an already scored contact, so even a run that ends at
// once has this effect. The name is compared with case here: in small letters the 7 stays,
// although the rule rows find contests in any case.
TEST(LiveFrame, ExactNamesStartTheMultiplierCountAfresh)
{
    FakeHost host;
    // The scored mark and points other than 0 make calcIt stop early, which keeps the rows and the
    // closing update out of this test.
    QsoScored = kTrue;
    QsoCols[8] = QStringLiteral("3");
    host.contest = QStringLiteral("CQ World Wide DX Contest");
    MultTotal = 7;
    livescore::calcIt(host, QString(), QString());  // ends at once: already scored
    EXPECT_EQ(MultTotal, 0);
    host.contest = QStringLiteral("cq world wide dx contest");
    MultTotal = 7;
    livescore::calcIt(host, QString(), QString());
    EXPECT_EQ(MultTotal, 7);
}

// The score is the 3 in the score box times the 4 contacts, which makes 12, and the multiplier box
// goes to 5, one above the contact count. The row sets the scored mark itself, since the closing
// update is not called here.
TEST(LiveFrame, ContactCountContestsScoreByTheNumberOfContacts)
{
    FakeHost host;
    host.contest = QStringLiteral("SOME SPRINT");
    TotalQSOs = kTrue;
    host.boxes[Box::TotalScore] = QStringLiteral("3");
    host.boxes[Box::CCount] = QStringLiteral("4");
    livescore::Run run(host, host.contest, QString(), QString());
    // The row lies in the second table, so that one is enough. The leading blank in the expected
    // score belongs to the number's text and is compared too.
    livescore::runRows(run, livescore::rowsEaRttyToCommonwealth());
    EXPECT_EQ(host.boxes[Box::TotalScore], QStringLiteral(" 12"));
    EXPECT_EQ(host.boxes[Box::TotalMult], QStringLiteral("5"));
    EXPECT_NE(QsoScored, 0);
}

// ---- the closing update ----

struct ClosingCase
{
    const char* what;
    QString contest;
    QString points;  // QsoCols(8) after the rows
    // CALC asks for the score to be worked out again without adding the contact's points; the
    // other cases leave this empty.
    QString msg;
    // Changes the common score line for one case, or is null when the line is used as it stands.
    std::function<void(FakeHost&)> setup;
    // Only the boxes named here are compared, so a case lists those its rule is about.
    std::map<Box, QString> expected;
    // The points column may change as well: a missing county sets it to 0.
    QString expectedPoints;
};

class LiveClosingTest : public ::testing::TestWithParam<ClosingCase>
{
};

// Every case starts from the same line: 10 points, 2 multipliers, the other factors at 1, no bonus
// and a score of 20. The usual result is points times multipliers times power factor times N/T
// factor, plus the bonus, so a case worth 2 points gives 12 * 2 = 24 unless its switches say
// otherwise.
TEST_P(LiveClosingTest, UpdatesTheScoreLine)
{
    const ClosingCase& c = GetParam();
    FakeHost host;
    host.contest = c.contest;
    host.boxes[Box::TotalPoints] = QStringLiteral(" 10");
    host.boxes[Box::TotalMult] = QStringLiteral("2");
    host.boxes[Box::PWM] = QStringLiteral("1");
    host.boxes[Box::NovTec] = QStringLiteral("1");
    host.boxes[Box::CQZ] = QStringLiteral("1");
    host.boxes[Box::ITUZ] = QStringLiteral("1");
    host.boxes[Box::Bonus] = QStringLiteral("0");
    host.boxes[Box::TotalScore] = QStringLiteral("20");
    QsoCols[8] = c.points;
    // The setup comes after the common line so that it can overwrite it. Cases without a setup
    // hold a null function, and calling that would throw.
    if (c.setup)
        c.setup(host);
    // The closing update is called directly with the points already in column 8, so no rule row
    // can change them first.
    livescore::Run run(host, host.contest, c.msg, QString());
    livescore::closingUpdate(run);
    for (const auto& [b, text] : c.expected)
        EXPECT_EQ(host.boxes[b], text) << c.what << " box " << static_cast<int>(b);
    EXPECT_EQ(QsoCols[8], c.expectedPoints) << c.what;
}

void savedLine(FakeHost& h)
{
    // The values follow the order of the fields, and the box values all differ, so two boxes put
    // back the wrong way round would be noticed. The last four stay empty here; the test below
    // gives four further fields their values by name.
    ScoreBefore = {QStringLiteral("9"), QStringLiteral("@A^"), QStringLiteral("@E^"), QStringLiteral("2"),
                   QStringLiteral(" 7"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                   QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("1"), QString(), QString(), QString(), QString()};
    // The worked string and the bonus have moved on since the save. Restoring brings the bonus
    // back to 6, while a contact scored with X keeps it: 10 * 2 + 16 = 36.
    WorkedMults = QStringLiteral("@A^@NEW^");
    h.boxes[Box::Bonus] = QStringLiteral("16");
}

// A contact worth nothing takes back what its look-up recorded besides the
// boxes: its first country and group letter, its zone and its continent.
TEST(LiveClosingWorthNothing, TakesBackTheContactsWorkedStrings)
{
    FakeHost host;
    host.contest = QStringLiteral("TEST");
    savedLine(host);
    // Each saved text is the beginning of the current one, so what the contact added is the part
    // behind it: @US, W, zone 05 on 20 and NA. All four have to be cut back together, or a
    // multiplier would be taken as worked by a contact that did not count.
    ScoreBefore.FirstCountryMults = QStringLiteral("@F");
    ScoreBefore.FirstLetters = QStringLiteral("J");
    ScoreBefore.WorkedCQZones = QStringLiteral("@2014^");
    ScoreBefore.WorkedContinents = QStringLiteral("@EU^");
    FirstCountryMults = QStringLiteral("@F@US");
    FirstLetters = QStringLiteral("JW");
    WorkedCQZones = QStringLiteral("@2014^@205^");
    WorkedContinents = QStringLiteral("@EU^@NA^");
    // Points of 0 are what starts the restoring. X would be scored as usual, and so would 0 if no
    // look-up had saved a line before.
    QsoCols[8] = QStringLiteral("0");
    livescore::Run run(host, host.contest, QString(), QString());
    livescore::closingUpdate(run);
    EXPECT_EQ(FirstCountryMults, QStringLiteral("@F"));
    EXPECT_EQ(FirstLetters, QStringLiteral("J"));
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@2014^"));
    EXPECT_EQ(WorkedContinents, QStringLiteral("@EU^"));
}

// The cases fall into three groups: what happens to the points (restored, added, or held back by
// CALC or a missing county), what the multiplier is made of, and which extra factors apply. With 2
// points on the common line the total is 12, so dividing the expected score by 12 shows the
// multiplier used.
INSTANTIATE_TEST_SUITE_P(
    Variants, LiveClosingTest,
    ::testing::Values(
        ClosingCase{"zero points put the saved line back",
                    "TEST",
                    "0",
                    "",
                    savedLine,
                    {{Box::TotalMult, "9"}, {Box::NovTec, "2"}, {Box::TotalPoints, " 7"}, {Box::MCont, "3"},
                     {Box::CQZ, "4"}, {Box::ITUZ, "5"}, {Box::Bonus, "6"}, {Box::PPower, "8"}, {Box::PMult, "1"},
                     {Box::TotalScore, "20"}},
                    "0"},
        ClosingCase{"X is scored, not restored",
                    "TEST",
                    "X",
                    "",
                    savedLine,
                    {{Box::TotalPoints, " 10"}, {Box::TotalScore, "36"}},
                    "X"},
        ClosingCase{"before any look-up zero points go through",
                    "TEST",
                    "0",
                    "",
                    nullptr,
                    {{Box::TotalPoints, " 10"}, {Box::TotalScore, "20"}},
                    "0"},
        ClosingCase{"points added, standard formula, bonus last",
                    "TEST",
                    "3",
                    "",
                    [](FakeHost& h) { h.boxes[Box::Bonus] = QStringLiteral("5"); },
                    {{Box::TotalPoints, " 13"}, {Box::TotalScore, "31"}},
                    "3"},
        ClosingCase{"CALC adds no points",
                    "TEST",
                    "3",
                    "CALC",
                    nullptr,
                    {{Box::TotalPoints, " 10"}, {Box::TotalScore, "20"}},
                    "3"},
        ClosingCase{"a multiplier box of \" 0\" keeps the earlier count",
                    "TEST",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // A blank and a 0 in the box mean that there is no count to read, so the 3
                        // kept in MultTotal is used: 12 * 3 = 36.
                        h.boxes[Box::TotalMult] = QStringLiteral(" 0");
                        MultTotal = 3;
                    },
                    {{Box::TotalScore, "36"}},
                    "2"},
        ClosingCase{"missing county: no points, score as shown plus bonus",
                    "TEST",
                    "3",
                    "",
                    [](FakeHost& h) {
                        // A county column is required, but column 11 is empty. The contact loses
                        // its 3 points, the total stays at 10, and the score is not worked out
                        // again: the 20 shown plus the bonus of 4 gives 24.
                        HasCountyColumn = kTrue;
                        CountyColumn = 11;
                        h.boxes[Box::Bonus] = QStringLiteral("4");
                    },
                    {{Box::TotalPoints, " 10"}, {Box::TotalScore, "24"}},
                    "0"},
        ClosingCase{"own county contest keeps the points",
                    "TEST",
                    "3",
                    "",
                    [](FakeHost&) {
                        // The county column is empty as in the case before, but with MYCounty set
                        // this is no reason to drop the points, so 10 + 3 = 13.
                        HasCountyColumn = kTrue;
                        CountyColumn = 11;
                        MYCounty = kTrue;
                    },
                    {{Box::TotalPoints, " 13"}},
                    "3"},
        ClosingCase{"ITU zones without summing: zones are the multiplier",
                    "TEST",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // Without SumMult the 4 zones take the place of the multiplier count,
                        // whose box is set to 0. The score is 12 * 4 = 48.
                        ITUZoneCB = kTrue;
                        h.boxes[Box::ITUZ] = QStringLiteral("4");
                    },
                    {{Box::TotalMult, " 0"}, {Box::TotalScore, "48"}},
                    "2"},
        ClosingCase{"the region one exception is case-sensitive",
                    "Iaru Region One FD",
                    "2",
                    "",
                    [](FakeHost& h) {
                        ITUZoneCB = kTrue;
                        h.boxes[Box::ITUZ] = QStringLiteral("4");
                    },
                    {{Box::TotalMult, " 0"}, {Box::TotalScore, "48"}},
                    "2"},
        ClosingCase{"region one field day keeps the standard formula",
                    "IARU REGION ONE FD",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // The exact name skips the zone rule above. The 4 zones are ignored and
                        // the usual factors stay: 12 * 2 * 3 = 72.
                        ITUZoneCB = kTrue;
                        h.boxes[Box::ITUZ] = QStringLiteral("4");
                        h.boxes[Box::NovTec] = QStringLiteral("3");
                    },
                    {{Box::TotalMult, "2"}, {Box::TotalScore, "72"}},
                    "2"},
        ClosingCase{"CQ zones summed replace the N/T factor",
                    "TEST",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // With summing, the zones are added to the count and the N/T factor of 3
                        // drops out: 12 * (2 + 5) = 84. If the factor stayed, the result would be
                        // three times as large.
                        SumMult = kTrue;
                        CQZoneCB = kTrue;
                        h.boxes[Box::NovTec] = QStringLiteral("3");
                        h.boxes[Box::CQZ] = QStringLiteral("5");
                        h.boxes[Box::ITUZ] = QStringLiteral("0");
                    },
                    {{Box::TotalScore, "84"}},
                    "2"},
        ClosingCase{"an ITU caption that is not a number recomputes nothing",
                    "TEST",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // An empty zone box cannot be added, so the usual formula stands with its
                        // N/T factor: 12 * 2 * 3 = 72. It is not treated as 0, which would drop
                        // the factor and give 24.
                        SumMult = kTrue;
                        h.boxes[Box::NovTec] = QStringLiteral("3");
                        h.boxes[Box::ITUZ] = QString();
                    },
                    {{Box::TotalScore, "72"}},
                    "2"},
        ClosingCase{"summed ITU zones",
                    "TEST",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // Here the zone box holds a number, so it joins the count: 12 * (2 + 3) =
                        // 60.
                        SumMult = kTrue;
                        h.boxes[Box::ITUZ] = QStringLiteral("3");
                    },
                    {{Box::TotalScore, "60"}},
                    "2"},
        ClosingCase{"no multipliers: power factor 1 and points as the score",
                    "TEST",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // The empty power box is filled with 1 and the multiplier box is set to 1,
                        // so neither can turn the score into 0. What is left is 12 + 5 = 17.
                        NoMult = kTrue;
                        h.boxes[Box::PWM].clear();
                        h.boxes[Box::Bonus] = QStringLiteral("5");
                    },
                    {{Box::PWM, "1"}, {Box::TotalMult, "1"}, {Box::TotalScore, "17"}},
                    "2"},
        ClosingCase{"prefix contest adds the continents to the count",
                    "TEST",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // The 3 continents are added to the 2 multipliers, 12 * 5 = 60. The BARTG
                        // case below has the same input and multiplies by them, 12 * 2 * 3 = 72.
                        CPrefixCB = kTrue;
                        h.boxes[Box::MCont] = QStringLiteral("3");
                    },
                    {{Box::TotalScore, "60"}},
                    "2"},
        ClosingCase{"BARTG: continents are the last factor, not added",
                    "BARTG RTTY SPRINT",
                    "2",
                    "",
                    [](FakeHost& h) {
                        CPrefixCB = kTrue;
                        h.boxes[Box::MCont] = QStringLiteral("3");
                    },
                    {{Box::TotalScore, "72"}},
                    "2"},
        ClosingCase{"TOPS activity bonus station and exchange",
                    "TOPS ACTIVITY",
                    "2",
                    "",
                    [](FakeHost& h) {
                        // The station and its exchange together raise the box from 1 to 13. That
                        // amount is added to the points before multiplying: (12 + 13) * 2 = 50.
                        QsoCols[4] = contestcalls::TopsBonusCall;
                        QsoCols[11] = QStringLiteral("599");
                        h.boxes[Box::PPower] = QStringLiteral("1");
                    },
                    {{Box::PPower, "13"}, {Box::TotalScore, "50"}},
                    "2"},
        ClosingCase{"first-contact letters count as extra multipliers",
                    "TEST",
                    "2",
                    "",
                    [](FakeHost&) {
                        // The three letters are counted into the PMult box, which reads 3 with a
                        // leading blank, and join the multipliers: 12 * (2 + 3) = 60.
                        WCall = kTrue;
                        FirstLetters = QStringLiteral("WVJ");
                    },
                    {{Box::PMult, " 3"}, {Box::TotalScore, "60"}},
                    "2"}));

// The letters only have a meaning while one of the first-contact switches is on. The update
// empties them otherwise, so letters left from another contest cannot count as multipliers.
TEST(LiveClosing, LettersAreDroppedWithoutTheFirstContactSwitches)
{
    FakeHost host;
    FirstLetters = QStringLiteral("WV");
    QsoCols[8] = QStringLiteral("1");
    livescore::Run run(host, QStringLiteral("TEST"), QString(), QString());
    livescore::closingUpdate(run);
    EXPECT_TRUE(FirstLetters.isEmpty());
    // The letters have to be set again because the first update has emptied them; with FirstW on,
    // the second one must keep them.
    FirstLetters = QStringLiteral("WV");
    FirstW = kTrue;
    livescore::closingUpdate(run);
    EXPECT_EQ(FirstLetters, QStringLiteral("WV"));
}

}  // namespace livescoringtest
