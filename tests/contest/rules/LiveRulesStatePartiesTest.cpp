// The live rule rows of the state QSO parties and from TRC DX to AGCW QRP,
// driven over a small fake host, and the two rows that read the entry
// screen's exchange box itself.
#include "contest/LiveRulesSupport.h"
#include "core/MainWindowSupport.h"

#include "contest/definitions/ContestCalls.h"
#include "entry/InpScreen.h"

#include <QLineEdit>

namespace statepartiestest {

using namespace livetest;
using livescore::Host;
using LiveStatePartiesTest = LiveRowsFixture;

// Looks up the call currently set for a party, so the cases follow the setting instead of
// repeating a call. The key must match in full, as in "MISSOURI QSO" without PARTY; an unknown key
// gives a null string.
QString party(const char* key)
{
    for (const auto& p : contestcalls::StatePartyBonusCalls)
        if (QLatin1String(p.contestKey) == QLatin1String(key))
            return p.call;
    return QString();
}

// Each case gives a title, the contest name, a set-up step, the expected points and, where they
// matter, the expected worked multipliers and bonus box. In the cases said to keep the points, 6
// is the value they started with.
TEST_F(LiveStatePartiesTest, RowsFromTrcDxToAgcwQrp)
{
    const Case cases[] = {
        {"TRC DX: a TRC member keeps the points, every TRC is blotted out", "TRC DX",
         [] {
             // The replacement works on the text TRC wherever it stands, not on whole tokens, so
             // XTRCY becomes XXXXY. It respects case, which leaves @trc^ alone.
             WorkedMults = QStringLiteral("@TRC^@XTRCY^@trc^");
             exchange("", "", "TRC", "");
         },
         "6", "@XXX^@XXXXY^@trc^"},
        {"TRC DX other member", "TRC DX", [] { exchange("", "", "OM", ""); }, "1"},
        {"SNOWSHOE a call inside another call's token counts for it", "SNOWSHOE",
         [] {
             // The search text has no closing "^", so @K1AB is also found at the start of @K1ABC^.
             // That makes two earlier contacts, and 3 - 2 leaves 1 point.
             contact("K1AB");
             WorkedMults = QStringLiteral("@K1AB^@K1ABC^");
         },
         "1", "@K1AB^@K1ABC^@K1AB^"},
        {"SNOWSHOE fourth contact", "SNOWSHOE",
         [] {
             contact("K1AB");
             // Three tokens use up the allowance: the points drop to 0 and no fourth token is
             // added.
             WorkedMults = QStringLiteral("@K1AB^@K1AB^@K1AB^");
         },
         "0", "@K1AB^@K1AB^@K1AB^"},
        {"SNOWSHOE an empty call is found at every character", "SNOWSHOE",
         [] { WorkedMults = QStringLiteral("@A^"); }, "0", "@A^"},
        {"SNOWSHOE the bonus station", "SNOWSHOE",
         [] { QsoCols[4] = QStringLiteral("X") + contestcalls::SnowshoeBonusCall; }, "100",
         "@XSNOWSHOE-BONUS^"},
        {"FELD-HELL QRP with empty points gives 2", "FELD-HELL CLUB SPRINT",
         [] {
             // The FELD and FIELD spellings run different rules. Empty points become 2 under FELD
             // but stay empty under FIELD, where a QRP call adds 2 to points that are present, 6 +
             // 2 = 8.
             contact("DL1A/QRP");
             QsoCols[8].clear();
         },
         "2"},
        {"FIELD-HELL QRP with empty points keeps them", "FIELD-HELL CLUB SPRINT",
         [] {
             contact("DL1A/QRP");
             QsoCols[8].clear();
         },
         ""},
        {"FIELD-HELL QRP adds 2", "FIELD-HELL CLUB SPRINT", [] { contact("DL1A/QRP"); }, "8"},
        {"UFT YL: the later test wins", "UFT YL",
         [] {
             // The own message contains both YL and OM, so two tests apply to it and the result of
             // the later one stands.
             FKeyMessage(9) = QStringLiteral("YL OM");
             exchange("", "", "YL", "");
         },
         "1"},
        {"HOT PARTY own D worked D", "HOT PARTY",
         [] {
             // The own class is taken from the end of the stored message, here the D of "599 D".
             FKeyMessage(9) = QStringLiteral("599 D");
             exchange("", "", "D", "");
         },
         "4"},
        {"HOT PARTY own B worked A", "HOT PARTY",
         [] {
             FKeyMessage(9) = QStringLiteral("599 B");
             exchange("", "", "A", "");
         },
         "2"},
        {"HOT PARTY an own class that is no capital A to D", "HOT PARTY",
         [] {
             // A small b is not accepted as a class, so the contact keeps its 6 points, where a
             // capital B gave 2 in the case before.
             FKeyMessage(9) = QStringLiteral("599 b");
             exchange("", "", "A", "");
         },
         "6"},
        {"CQ-WE copies column 12", "CQ-WE", [] { exchange("", "", "", "12"); }, "12"},
        {"GTC CW CUP", "GTC CW CUP", [] { QsoCols[4] = contestcalls::GtcBonusCall; }, "100"},
        {"15-METER SSTV same country", "15-METER SSTV",
         [] {
             own("DL", "EU");
             contact("DL1A", "DL", "EU");
         },
         "1"},
        {"15-METER SSTV other continent keeps the points", "15-METER SSTV",
         [] {
             own("DL", "EU");
             contact("W1A", "K", "NA");
         },
         "6"},
        {"MISSOURI bonus station on CW", "MISSOURI QSO PARTY",
         [] { contact("x", "K", "NA", "40", "CW"); QsoCols[4] = party("MISSOURI QSO"); }, "2", "", "100"},
        {"MISSOURI other station", "MISSOURI QSO PARTY", [] { contact("W0XYZ", "K", "NA", "40", "PH"); }, "6"},
        {"HAWAII bonus station on phone adds 150", "HAWAII QSO PARTY",
         [] { contact("x", "K", "NA", "40", "PH"); QsoCols[4] = party("HAWAII QSO"); }, "1", "", "150"},
        {"SOUTH DAKOTA anywhere in the name", "MY SOUTH DAKOTA RUN",
         [] { contact("x", "K", "NA", "40", "RY"); QsoCols[4] = party("SOUTH DAKOTA"); }, "2", "", "100"},
        {"FISTS LADDER club station", "FISTS LADDER",
         [] { QsoCols[4] = contestcalls::FistsClubCalls[6]; }, "5"},
        {"VERNON radio club", "VERNON DX", [] { exchange("", "", "arc", ""); }, "5"},
        {"the radio club contest's station", contestcalls::RadioClubContestKey,
         [] { QsoCols[4] = contestcalls::RadioClubStationCall; }, "50"},
        {"ALASKA RTTY", "ALASKA QSO PARTY", [] { contact("KL7A", "KL", "NA", "20", "RY"); }, "4"},
        {"IARU letters from the same continent", "IARU HF WORLD",
         [] {
             // An exchange of letters is not compared as a zone; within the same continent it
             // scores 3.
             OwnItuZone = QStringLiteral("28");
             own("DL", "EU");
             contact("DA0HQ", "DL", "EU");
             exchange("", "DARC", "", "");
         },
         "3"},
        {"IARU own zone", "IARU HF WORLD",
         [] {
             // The blank in front of the own zone must not spoil the comparison: " 28" and "28"
             // are the same zone and give 1 point.
             OwnItuZone = QStringLiteral(" 28");
             exchange("", "28", "", "");
         },
         "1"},
        {"IARU other continent", "IARU HF WORLD",
         [] {
             // Zone 8 must not pass for the own zone 28 merely because its digit occurs in it. As
             // a different zone on another continent it earns 5.
             OwnItuZone = QStringLiteral("28");
             own("DL", "EU");
             contact("W1A", "K", "NA");
             exchange("", "8", "", "");
         },
         "5"},
        {"RSGB SSB portable from NA", "RSGB SSB", [] { contact("W1A/P", "K", "NA"); }, "3"},
        {"RSGB SSB portable from EU", "RSGB SSB", [] { contact("DL1A/P", "DL", "EU"); }, "5"},
        {"RSGB SSB fixed from AS", "RSGB SSB", [] { contact("JA1A", "JA", "AS"); }, "2"},
        {"field day /MM in Europe", "IARU REGION ONE FD", [] { contact("DL1A/MM", "DL", "EU"); }, "4"},
        {"field day /AM outside Europe", "IRTS HF FIELD DAY", [] { contact("W1A/AM", "K", "NA"); }, "6"},
        {"field day fixed station in Europe", "IARU REGION ONE FD", [] { contact("DL1A", "DL", "EU"); }, "2"},
        {"RSGB CW FIELD own country on 160", "RSGB CW FIELD DAY",
         [] {
             // The own country on 160 gives 0 even though the call is portable, so this test
             // outranks the portable one.
             own("G", "EU");
             contact("G1A/P", "G", "EU", "160");
         },
         "0"},
        {"RSGB CW FIELD portable on 10 doubles", "RSGB CW FIELD DAY",
         [] {
             // The band is written with a leading blank and must still be read as 10, where the
             // points double to 8.
             own("G", "EU");
             contact("DL1A/P", "DL", "EU", " 10");
         },
         "8"},
        {"NEW HAMPSHIRE bonus station on PSK", "NEW HAMPSHIRE QSO PARTY",
         [] { contact("x", "K", "NA", "20", "PSK"); QsoCols[4] = contestcalls::NewHampshireBonusCalls[8]; }, "10"},
        {"NEW HAMPSHIRE bonus station on phone", "NEW HAMPSHIRE QSO PARTY",
         [] { contact("x", "K", "NA", "20", "PH"); QsoCols[4] = contestcalls::NewHampshireBonusCalls[0]; }, "6"},
        {"BARTG empty points", "BARTG RTTY", [] { QsoCols[8].clear(); }, "1"},
        {"BARTG X stays", "BARTG RTTY", [] { QsoCols[8] = QStringLiteral("X"); }, "X"},
        {"FRACAP with its capitals: Central America on 40", "FRACAP",
         [] { contact("TI2A", "TI", "NA", "40"); }, "10"},
        {"FRACAP with its capitals: maritime mobile on 40", "FRACAP",
         [] { contact("W1A/MM", "K", "NA", "40"); }, "3"},
        {"FRACAP: a later row overwrites an earlier one", "FRACAP",
         [] {
             // contact() fills the call column, so the bonus call has to be put in afterwards. The
             // country and band alone would give 10, and the later bonus row replaces that with
             // 20.
             contact("x", "TI", "NA", "40");
             QsoCols[4] = contestcalls::FracapBonusCalls[0];
         },
         "20"},
        {"fracap in lower case: no Central America points", "fracap",
         [] { contact("TI2A", "TI", "NA", "40"); }, "6"},
        {"fracap in lower case: the bonus station still counts", "fracap",
         [] { QsoCols[4] = contestcalls::FracapBonusCalls[1]; }, "20"},
        {"HUNTINGTON LIONS with its capitals", "HUNTINGTON LIONS",
         [] { QsoCols[4] = contestcalls::LionsClubCall; }, "25"},
        {"Huntington Lions in other case", "Huntington Lions",
         [] { QsoCols[4] = contestcalls::LionsClubCall; }, "6"},
        {"KCJ neither side Japanese", "KCJ TOPBAND", [] { contact("DL1A"); }, "0"},
        {"kcj in lower case", "kcj topband", [] { contact("DL1A"); }, "6"},
        {"Midwinter exactly, 2000 or more", "Midwinter Contest", [] {}, "3"},
        {"MIDWINTER in capitals does not match", "MIDWINTER CONTEST", [] {}, "6"},
        {"UBA DX own ON working Europe", "UBA DX",
         [] {
             // Three cases cover both directions: an ON station gets 2 for Europe and 3 for
             // another continent, while a station outside gets 10 for working ON.
             own("ON_", "EU");
             contact("DL1A", "DL", "EU");
         },
         "2"},
        {"UBA DX working ON from outside", "UBA DX",
         [] {
             own("DL", "EU");
             contact("ON4A", "ON_", "EU");
         },
         "10"},
        {"UBA DX own ON working another continent", "UBA DX",
         [] {
             own("ON_", "EU");
             contact("W1A", "K", "NA");
         },
         "3"},
        {"NACW neither side North American", "NACW", [] { contact("DL1A"); }, "0"},
        {"AGCW STRAIGHT without an own class keeps the points", "AGCW STRAIGHT KEY",
         [] { exchange("", "A", "", ""); }, "6"},
        {"AGCW QRP /A doubles", "AGCW QRP", [] { exchange("", "5W/A", "", ""); }, "12"},
    };
    for (const Case& c : cases)
        check(c);
}

// Runs each party twice, first with its own bonus station and then with a neighbour's. On CW the
// contact gives 2 points plus a bonus of 100, or 150 for HAWAII. The second half needs
// neighbouring entries to hold different calls.
TEST_F(LiveStatePartiesTest, EveryStatePartyPaysOnlyItsOwnBonusStation)
{
    const auto& parties = contestcalls::StatePartyBonusCalls;
    for (size_t i = 0; i < std::size(parties); ++i) {
        const QString key = QString::fromLatin1(parties[i].contestKey);
        // Names the party in a failure message, since the same checks run for each table entry.
        SCOPED_TRACE(key.toStdString());
        const QString expectedBonus =
            key == QLatin1String("HAWAII QSO") ? QStringLiteral("150") : QStringLiteral("100");
        clearInputs();
        host = FakeHost();
        contact("x", "K", "NA", "40", "CW");
        QsoCols[4] = parties[i].call;
        QsoCols[8] = QStringLiteral("6");
        run(key + QStringLiteral(" PARTY"));
        EXPECT_EQ(QsoCols[8], QStringLiteral("2"));
        EXPECT_EQ(host.boxes.value(Host::Box::Bonus), expectedBonus);

        // The next party's station is nobody special here.
        host = FakeHost();
        // The modulo wraps round, so the last party is tried with the first party's station. The
        // new host above drops the bonus box of the first run, which would otherwise still be
        // there.
        QsoCols[4] = parties[(i + 1) % std::size(parties)].call;
        QsoCols[8] = QStringLiteral("6");
        run(key + QStringLiteral(" PARTY"));
        EXPECT_EQ(QsoCols[8], QStringLiteral("6"));
        EXPECT_FALSE(host.boxes.contains(Host::Box::Bonus));
    }
}

// W1AW scores 3 through the words "Radio Club" in the text box, less than the 5 paid to a station
// from the club list.
TEST_F(LiveStatePartiesTest, FistsLadderClubInTheCallBookText)
{
    host.boxes[Host::Box::AllText] = QStringLiteral("Radio Club of somewhere");
    QsoCols[4] = QStringLiteral("W1AW");
    run(QStringLiteral("FISTS LADDER"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("3"));
}

// OWN1 and HIS1 say nothing about a country, so the rows can get their answer just from the lists
// in the host. KCJ needs one Japanese side, JAPAN INT DX gives 0 when both or neither are
// Japanese, and NACW accepts an American own call or a Canadian worked one.
TEST_F(LiveStatePartiesTest, CountryTestsAskTheHost)
{
    struct Call
    {
        const char* contest;
        bool ownJapanese, workedJapanese, ownAmerican, workedCanadian;
        const char* points;
    };
    const Call cases[] = {
        {"KCJ", true, false, false, false, "6"},
        {"KCJ", false, false, false, false, "0"},
        {"JAPAN INT DX", true, true, false, false, "0"},
        {"JAPAN INT DX", true, false, false, false, "6"},
        {"JAPAN INT DX", false, false, false, false, "0"},
        {"NACW", false, false, true, false, "6"},
        {"NACW", false, false, false, true, "6"},
    };
    for (const Call& c : cases) {
        SCOPED_TRACE(c.contest);
        clearInputs();
        // A new host per case empties the country lists; otherwise OWN1 would stay Japanese for
        // the cases that follow.
        host = FakeHost();
        OwnCall = QStringLiteral("OWN1");
        QsoCols[4] = QStringLiteral("HIS1");
        QsoCols[8] = QStringLiteral("6");
        if (c.ownJapanese)
            host.japanese << OwnCall;
        if (c.workedJapanese)
            host.japanese << QsoCols[4];
        if (c.ownAmerican)
            host.american << OwnCall;
        if (c.workedCanadian)
            host.canadian << QsoCols[4];
        run(QString::fromLatin1(c.contest));
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(c.points));
    }
}

// The own class is the last letter in the operator box, with a trailing blank ignored: "OP A "
// against C still gives 5. Own and worked class are not interchangeable, as A working C gives 5
// and C working A gives 6. An empty box leaves the points as they were.
TEST_F(LiveStatePartiesTest, AgcwStraightKeyClassesFromTheOperatorBox)
{
    struct Classes
    {
        const char* opName;
        const char* worked;
        const char* points;
    };
    const Classes cases[] = {{"OP A", "A", "9"}, {"OP A ", "C", "5"}, {"B", "C", "3"},
                             {"C", "C", "2"},   {"C", "A", "6"},     {"", "A", "6"}};
    for (const Classes& c : cases) {
        SCOPED_TRACE(c.opName);
        // The points are set back to 6 for each case because the previous run has overwritten
        // them.
        QsoCols[8] = QStringLiteral("6");
        host.boxes[Host::Box::OPName] = QString::fromLatin1(c.opName);
        QsoCols[10] = QString::fromLatin1(c.worked);
        run(QStringLiteral("AGCW STRAIGHT"));
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(c.points));
    }
}

TEST_F(LiveStatePartiesTest, IaruWithAnOwnZoneThatIsNoNumberGivesNoZonePoints)
{
    // An own zone that cannot be compared must not hand every contact the
    // points of the farthest case.
    OwnItuZone.clear();
    own("DL", "EU");
    contact("W1A", "K", "NA");
    exchange("", "8", "", "");
    QsoCols[8] = QStringLiteral("6");
    run(QStringLiteral("IARU HF WORLD"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("6"));
    // The contact still puts 1 in this box although its points were left alone.
    EXPECT_EQ(host.boxes.value(Host::Box::PWM), QStringLiteral("1"));

    exchange("", "DARC", "", "");
    // The box is preset to 3 to show that an exchange of letters leaves it untouched, while the
    // points go from 6 to 1 even without a usable own zone.
    host.boxes[Host::Box::PWM] = QStringLiteral("3");
    run(QStringLiteral("IARU HF WORLD"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("1"));
    EXPECT_EQ(host.boxes.value(Host::Box::PWM), QStringLiteral("3"));
}

// The contact is set up once and the worked string carries over between runs. With 0, 1, 2 and 3
// tokens found the points are 3, 2, 1 and 0. The fourth and fifth runs add no token, so the string
// stops at three.
TEST_F(LiveStatePartiesTest, SnowshoeRepeatsScoreThreeTwoOneThenNothing)
{
    contact("K1AB");
    for (const char* expected : {"3", "2", "1", "0", "0"}) {
        run(QStringLiteral("SNOWSHOE"));
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(expected));
    }
    EXPECT_EQ(WorkedMults, QStringLiteral("@K1AB^@K1AB^@K1AB^"));
}

// Two rows that reset boxes of the host: the marathon gives 1 point and sets the total to 0, while
// WAEDX clears its multiplier box and leaves the contact's 3 points as they are.
TEST_F(LiveStatePartiesTest, ScoreBoxesWrittenByTheRows)
{
    host.boxes[Host::Box::TotalPoints] = QStringLiteral("120");
    run(QStringLiteral("CQ DX MARATHON"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("1"));
    EXPECT_EQ(host.boxes.value(Host::Box::TotalPoints), QStringLiteral("0"));

    host.boxes[Host::Box::PMult] = QStringLiteral("4");
    QsoCols[8] = QStringLiteral("3");
    run(QStringLiteral("WAEDX"));
    EXPECT_EQ(host.boxes.value(Host::Box::PMult), QStringLiteral("0"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("3"));
}

TEST_F(LiveStatePartiesTest, FracapBonusRowReadsTheContestBoxAgain)
{
    // The run's copy of the name says nothing of FRACAP, the box now does.
    QsoCols[4] = contestcalls::FracapBonusCalls[0];
    QsoCols[8] = QStringLiteral("6");
    // The Run is built by hand so that its own name, OTHER, can differ from the host's contest.
    // The 20 points can then come only from a row that asks the host, and one that ignores case,
    // since the box says Fracap.
    host.contest = QStringLiteral("Fracap 2026");
    livescore::Run r(host, QStringLiteral("OTHER"), QString(), QString());
    livescore::runRows(r, livescore::rowsStatePartiesToAgcw());
    EXPECT_EQ(QsoCols[8], QStringLiteral("20"));
}

// The rows that read the entry screen's exchange box rather than the
// contact's column 10.
class LiveEntryBoxRowsTest : public qvktest::MainWindowTest
{
protected:
    // These rows need the real entry form, so the main window is set up first and the shared
    // inputs are cleared after it.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        clearInputs();
    }
    // Scores one contact with different texts in the form's box and in column 10, so the result
    // tells which of them a row reads. Each call uses a new host and starts at 6, so a returned 6
    // means the points did not change.
    QString score(const char* contest, const char* box, const char* mode)
    {
        ui::form<InpScreen>()->Col10->setText(QString::fromLatin1(box));
        QsoCols[10] = QStringLiteral("column");
        QsoCols[3] = QString::fromLatin1(mode);
        QsoCols[8] = QStringLiteral("6");
        FakeHost host;
        host.contest = QString::fromLatin1(contest);
        livescore::Run r(host, host.contest, QString(), QString());
        livescore::runRows(r, livescore::rowsStatePartiesToAgcw());
        return QsoCols[8];
    }
};

// South Carolina compares the full name without regard to case: small letters match, a year added
// at the end does not. SC and RIC both count, with 1 point on phone and 2 on CW, while GA changes
// nothing. For Midwinter the number in the box decides: 2026 gives 5 and 1999 gives 3.
TEST_F(LiveEntryBoxRowsTest, SouthCarolinaAndMidwinterReadTheBox)
{
    EXPECT_EQ(score("south carolina qso party", "SC", "PH"), QStringLiteral("1"));
    EXPECT_EQ(score("SOUTH CAROLINA QSO PARTY", "RIC", "CW"), QStringLiteral("2"));
    EXPECT_EQ(score("SOUTH CAROLINA QSO PARTY", "GA", "CW"), QStringLiteral("6"));
    EXPECT_EQ(score("SOUTH CAROLINA QSO PARTY 2026", "SC", "CW"), QStringLiteral("6"));
    EXPECT_EQ(score("Midwinter Contest", "2026", "CW"), QStringLiteral("5"));
    EXPECT_EQ(score("Midwinter Contest", "1999", "CW"), QStringLiteral("3"));
}

// The yearly bonus station is a setting: filled from the year's rules it
// scores the party's bonus (the Missouri QSO Party: CW 2 points, its bonus
// station W0MA 100 points), emptied it scores nothing and the contest's
// set-up names the empty line.
TEST_F(LiveStatePartiesTest, BonusStationSettingScoresWhenFilledAndIsReportedWhenEmpty)
{
    // The setting is found by the text of its line, and the assertion below ends the test if no
    // line matches, before the pointer is dereferenced.
    const contestcalls::CallSetting* missouri = nullptr;
    for (const contestcalls::CallSetting& c : contestcalls::callSettings())
        if (QLatin1String(c.line) == QLatin1String("BONUSCALL MISSOURI QSO="))
            missouri = &c;
    ASSERT_NE(missouri, nullptr);
    // Repeats the same contact from cleared inputs and a new host, so the two runs differ only in
    // the setting. The call is written out here because reading it from the setting would make it
    // empty in the second run.
    const auto work = [this] {
        clearInputs();
        host = FakeHost();
        contact("x", "K", "NA", "40", "CW");
        QsoCols[4] = QStringLiteral("W0MA");
        QsoCols[8] = QStringLiteral("6");
        run(QStringLiteral("MISSOURI QSO PARTY"));
    };

    // Blanks and small letters are given on purpose: setCalls() has to trim and upper-case the
    // text before it can match the worked call.
    contestcalls::setCalls(*missouri, QStringLiteral(" w0ma "));
    work();
    EXPECT_EQ(QsoCols[8], QStringLiteral("2"));
    EXPECT_EQ(host.boxes.value(Host::Box::Bonus), QStringLiteral("100"));
    EXPECT_TRUE(contestcalls::emptyCallLines(QStringLiteral("MISSOURI QSO PARTY")).isEmpty());

    // With the setting emptied, the same contact keeps its 6 points and the bonus box is never
    // written.
    contestcalls::setCalls(*missouri, QString());
    work();
    EXPECT_EQ(QsoCols[8], QStringLiteral("6"));
    EXPECT_FALSE(host.boxes.contains(Host::Box::Bonus));
    // The returned text is the complete settings line up to its equals sign, which is also what
    // the notice must contain.
    EXPECT_EQ(contestcalls::emptyCallLines(QStringLiteral("MISSOURI QSO PARTY")),
              QStringList{QStringLiteral("BONUSCALL MISSOURI QSO=")});
    EXPECT_TRUE(contestcalls::emptyCallsNotice(QStringLiteral("MISSOURI QSO PARTY")).contains(QLatin1String("BONUSCALL MISSOURI QSO=")));
    // Another contest's empty station is not this contest's concern.
    EXPECT_TRUE(contestcalls::emptyCallLines(QStringLiteral("CQ WW DX")).isEmpty());
}

// A list setting takes calls split at commas or blanks, upper-cased; an
// empty setting of a single call never matches an empty call box.
TEST_F(LiveStatePartiesTest, StationListSettingsSplitAndAnEmptyStationMatchesNoEmptyCall)
{
    // One pass fills the club list and empties the single-call setting; the other settings are
    // left as they are.
    for (const contestcalls::CallSetting& c : contestcalls::callSettings()) {
        if (QLatin1String(c.line) == QLatin1String("CLUBCALLS FISTS LADDER="))
            contestcalls::setCalls(c, QStringLiteral("k1aa, w2bb  n3cc"));
        if (QLatin1String(c.line) == QLatin1String("BONUSCALL GTC CW CUP="))
            contestcalls::setCalls(c, QString());
    }
    // The comma with a blank and the double blank each count as one separator, so no empty entries
    // get into the list, and the order is kept.
    EXPECT_EQ(contestcalls::FistsClubCalls, (QStringList{"K1AA", "W2BB", "N3CC"}));
    clearInputs();
    host = FakeHost();
    contact("x", "K", "NA", "40", "CW");
    // Both sides are now empty. A plain comparison would call them equal and pay the 100 points of
    // the bonus station; the contact must keep its 1 point.
    QsoCols[4] = QString();
    QsoCols[8] = QStringLiteral("1");
    run(QStringLiteral("GTC CW CUP"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("1"));
}

}  // namespace statepartiestest
