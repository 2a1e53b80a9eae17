// The live rule tables from NOGA onwards, driven over a small fake host: the
// contest name, the own station and the contact go in; the points, the
// worked-multiplier string, the bonus and the multipliers counted come out.
#include "contest/LiveRulesSupport.h"

#include "contest/definitions/ContestCalls.h"

namespace liverulestest {

using namespace livetest;
using livescore::Host;
using LiveRulesTest = LiveRowsFixture;

// Rows find their contest by a key held in its name, so this key can be joined with a second one,
// as the first award case does with LOW POWER SPRING.
const QString kAward = contestcalls::AwardContestKey;

// The points stand at 6 before each run, as the empty contest name at the end of the table shows.
// A case named as keeping the points therefore expects 6, while DRCG WW on 80 makes 6 * 3 = 18 and
// AEGEAN with /QRP makes 6 * 6 = 36. A new case has to be worked out from that starting value.
TEST_F(LiveRulesTest, RowsFromNogaToLowPowerSpring)
{
    // After the setup come the expected points, the worked-multiplier string, the bonus, the
    // number of multipliers counted and whether the run was ended. The four arguments of
    // exchange() stand for columns 7, 10, 11 and 12, in that order.
    const Case cases[] = {
        {"NOGA without W in column 11", "NOGA QSO", [] { exchange("", "", "", ""); }, "7"},
        {"NOGA with W keeps the points", "NOGA QSO", [] { exchange("", "", "W", ""); }, "6"},
        {"FISTS SPRINT W in column 12", "fists sprint", [] { exchange("", "", "", "NW"); }, "2"},
        {"award contest without ON ends the run before later rows", kAward + " LOW POWER SPRING",
         [] {
             // Neither side is ON_, so the points drop to 0 and the run stops. The name also holds
             // the key of a later row, which must not get the chance to score the contact.
             own("DL", "EU");
             contact("OK1AB", "OK_", "EU");
         },
         "0", "", "", 0, true},
        {"award contest: both columns new", kAward,
         [] {
             // Columns 11 and 12 are two separate multipliers: AB and CD give one token each,
             // written @AB^ and @CD^, and the count rises by 2.
             own("ON_", "EU");
             contact("DL1AB", "DL", "EU");
             exchange("", "", "AB", "CD");
         },
         "10", "@AB^@CD^", "", 2},
        {"award contest: worked ON, one-letter columns", kAward,
         [] {
             // A text of one letter is too short for a multiplier, so A in column 11 and the empty
             // column 12 register nothing. The 3 points come from the worked ON_ station alone.
             own("DL", "EU");
             contact("ON4AB", "ON_", "EU");
             exchange("", "", "A", "");
         },
         "3"},
        {"ALARA YL on CW", "ALARA", [] {
             contact("VK2AB", "VK", "OC", "20", "CW");
             exchange("", "", "", "YL");
         },
         "8"},
        {"ALARA long column 10 on phone", "ALARA",
         [] {
             // JOAN in column 10 is what earns the 5 points on phone; OM in column 12 does not
             // stand in the way.
             contact("VK2AB", "VK", "OC", "20", "PH");
             exchange("", "JOAN", "", "OM");
         }, "5"},
        {"CVA DX PY to PY sending QRP", "CVA DX",
         [] {
             own("PY", "SA");
             contact("PY2AA", "PY");
             exchange("", "QRP", "", "");
         },
         "3"},
        {"CVA DX empty column 10 passes the list test", "CVA DX",
         [] {
             // Column 10 stays empty here, and an empty text counts as found in the list, which
             // gives 5. The case below between two stations outside PY sends the unlisted ZZ and
             // gets 1.
             own("DL", "EU");
             contact("DL2AA", "DL");
         },
         "5"},
        {"CVA DX the bonus station", "CVA DX",
         [] {
             own("DL", "EU");
             contact("x", "PY");
             // The bonus call replaces the placeholder x, so it has to be put in after contact().
             // ZZ is in no list, which leaves the call itself as the reason for the 10 points.
             QsoCols[4] = contestcalls::CvaBonusCall;
             exchange("", "ZZ", "", "");
         },
         "10"},
        {"CVA DX outside PY working outside PY", "CVA DX",
         [] {
             own("DL", "EU");
             contact("G3AB", "G");
             exchange("", "ZZ", "", "");
         },
         "1"},
        {"ARS FLIGHT non-W", "ARS FLIGHT", [] { exchange("", "", "X", ""); }, "3"},
        {"DRCG WW 160 keeps the points", "DRCG WW", [] { contact("DL1A", "DL", "EU", " 160 "); }, "6"},
        {"DRCG WW 80 triples", "DRCG WW", [] { contact("DL1A", "DL", "EU", " 80"); }, "18"},
        {"RRTC zero zone changes nothing", "RRTC", [] { exchange("", "0", "keep", ""); }, "6"},
        {"RRTC own zone", "RRTC",
         [] {
             // The three RRTC steps are own zone 1, other zone on the same continent 3 and other
             // continent 5. Here the sent zone 29 equals the own one; the test after this table
             // covers the middle step.
             own("UA", "EU");
             OwnItuZone = QStringLiteral("29");
             contact("UA1A", "UA", "EU");
             exchange("", "29", "", "");
         },
         "1"},
        {"RRTC other continent", "RRTC",
         [] {
             own("UA", "EU");
             OwnItuZone = QStringLiteral("29");
             contact("W1A", "K", "NA");
             exchange("", "8", "", "");
         },
         "5"},
        {"GOLD RUSH club station", "GOLD RUSH", [] { QsoCols[4] = contestcalls::ClubStationCalls[1]; }, "5"},
        {"SMIRK number in column 7", "SMIRK", [] { exchange("1234", "", "", ""); }, "2"},
        {"SMIRK no number", "SMIRK", [] { exchange("AB", "", "", ""); }, "1"},
        {"DDFM 50 portable call", "DDFM 50", [] { contact("F1ABC/P"); }, "6", "@P^", "", 1},
        {"DDFM 50 slash last", "DDFM 50", [] { contact("F1ABC/"); }, "6", "@^", "", 1},
        {"WWSA CW a South American station", "WWSA CW",
         [] {
             own("DL", "EU");
             contact("LU1A", "LU", "SA");
         },
         "5"},
        {"DUTCH KINGDOM portable", "DUTCH KINGDOM", [] { contact("PA1A/PJ2"); }, "10"},
        {"ARR PSK63 bonus station", "ARR PSK63", [] { QsoCols[4] = contestcalls::ArrBonusCalls[2]; }, "10"},
        {"PORTUGUESE NAVY same zone on 40", "PORTUGUESE NAVY",
         [] {
             // Zone 14 on both sides gives 2 on 40. The next two cases change the zone and the
             // band, and then put letters between the digits of column 7, which is worth 10 even
             // with no zone in column 11.
             OwnCqZone = QStringLiteral("14");
             contact("CT1A", "CT_", "EU", "40");
             exchange("", "", "14", "");
         },
         "2"},
        {"PORTUGUESE NAVY other zone on 15", "PORTUGUESE NAVY",
         [] {
             OwnCqZone = QStringLiteral("14");
             contact("W1A", "K", "NA", "15");
             exchange("001", "", "5", "");
         },
         "8"},
        {"PORTUGUESE NAVY a letter in column 7", "PORTUGUESE NAVY",
         [] {
             contact("CT1A", "CT_", "EU", "160");
             exchange("12b3X", "", "", "");
         },
         "10"},
        {"10-10 two blanks keep 1", "10-10 INT OPEN", [] { exchange("", "", "A  B", ""); }, "1"},
        {"10-10 three blanks", "10-10 INT OPEN", [] { exchange("", "", " A B ", ""); }, "3"},
        {"AEGEAN QRP from SV9", "AEGEAN", [] { contact("SV9ABC/QRP"); }, "36"},
        {"AEGEAN two-letter call", "AEGEAN", [] { contact("SV"); }, "18"},
        {"ALL MIE /MEJ", "ALL MIE", [] { contact("JA1A/MEJ"); }, "1"},
        {"ALL MIE /ME", "ALL MIE", [] { contact("JA1A/ME"); }, "3"},
        {"ALL MIE elsewhere", "ALL MIE", [] { contact("JA1A"); }, "0"},
        {"OK-OM own OK working OM: the entity-differs test wins", "OK-OM",
         [] {
             // OK_ and OM both belong to the contest's own side, yet they are different entities.
             // That test decides, so the contact gets 3 points, and PRA is still registered and
             // counted.
             own("OK_", "EU");
             contact("OM1A", "OM", "EU");
             exchange("", "PRA", "", "");
         },
         "3", "@PRA^", "", 1},
        {"OK-OM maritime mobile", "OK-OM",
         [] {
             // The /MM ending fixes the points at 5, and the 12 in column 10 leaves no token
             // behind.
             own("DL", "EU");
             contact("OK1A/MM", "OK_", "EU");
             exchange("", "12", "", "");
         },
         "5"},
        {"district contest: listed district with trailing blank and own square", contestcalls::DistrictContestKey,
         [] {
             // The own square SP06AB begins with the same four characters as the district sent.
             // The blank after SP06 must not spoil the comparison, or the 5 points and the bonus
             // of 50 would be lost.
             OwnGrid = QStringLiteral("SP06AB");
             exchange("", "SP06 ", "", "");
         },
         "5", "", "50"},
        {"FRANCE BPSK French bonus station", "FRANCE BPSK",
         [] {
             own("DL", "EU");
             contact("x", "F", "EU");
             // This station is told by its call: it brings 25 points and also 100 in the bonus
             // box. The three cases that follow show the plain scale of 10 for the same country,
             // 20 for the same continent and 50 for another one.
             QsoCols[4] = contestcalls::BpskBonusCalls[0];
         },
         "25", "", "100"},
        {"FRANCE BPSK same continent other country", "FRANCE BPSK",
         [] {
             own("DL", "EU");
             contact("G1A", "G", "EU");
         },
         "20"},
        {"FRANCE BPSK same country", "FRANCE BPSK",
         [] {
             own("DL", "EU");
             contact("DL1A", "DL", "EU");
         },
         "10"},
        {"FRANCE BPSK other continent", "FRANCE BPSK",
         [] {
             own("DL", "EU");
             contact("W1A", "K", "NA");
         },
         "50"},
        {"SP DX (NON SP) neither side SP", "SP DX CONTEST (NON SP)",
         [] {
             // The contest needs SP on one side, so a contact between DL and G is worth nothing,
             // not the 6 it started with.
             own("DL", "EU");
             contact("G1A", "G", "EU");
         },
         "0"},
        {"LOW POWER SPRING OM", "LOW POWER SPRING", [] { contact("OM1A", "OM", "EU"); }, "18"},
        {"LOW POWER SPRING other continent", "LOW POWER SPRING",
         [] {
             own("DL", "EU");
             contact("W1A", "K", "NA");
         },
         "9"},
        {"an empty contest name matches no row", "", [] { exchange("", "", "", ""); }, "6"},
    };
    for (const Case& c : cases)
        check(c);
}

// Besides setting the points, the row passes the zone on to column 11 and to a box of the window.
// No own zone is given here, so 30 counts as another zone on the same continent and makes 3
// points.
TEST_F(LiveRulesTest, RrtcCopiesTheZoneToColumn11AndTheTextBox)
{
    MyContinent = QStringLiteral("EU");
    StationContinent = QStringLiteral("EU");
    QsoCols[10] = QStringLiteral("30");
    run(QStringLiteral("RRTC"));
    EXPECT_EQ(QsoCols[11], QStringLiteral("30"));
    EXPECT_EQ(host.boxes.value(Host::Box::Text2), QStringLiteral("30"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("3"));
}

// Tokens are looked up in the worked string before they are added, so a repeated run changes
// neither the string nor the count. The FRANCE BPSK bonus has no such check: two runs make 100 +
// 100 = 200.
TEST_F(LiveRulesTest, ScoringAContactAgainAddsItsTokensOnceButRaisesTheBonusEachTime)
{
    // ON_ also serves the second half of the test, because the award contest ends the run when
    // neither side is ON_.
    own("ON_", "EU");
    contact("x", "F", "EU");
    QsoCols[4] = contestcalls::BpskBonusCalls[3];
    run(QStringLiteral("FRANCE BPSK"));
    run(QStringLiteral("FRANCE BPSK"));
    EXPECT_EQ(host.boxes.value(Host::Box::Bonus), QStringLiteral("200"));

    contact("DL1AB", "DL", "EU");
    exchange("", "", "AB", "CD");
    run(kAward);
    run(kAward);
    EXPECT_EQ(WorkedMults, QStringLiteral("@AB^@CD^"));
    EXPECT_EQ(host.counted, 2);
}

// The scope is written in front of the multiplier inside the token: P with scope 20CW becomes
// @20CWP^. The second run finds that token and adds nothing, while 40CW makes a new one, so three
// runs count 2.
TEST_F(LiveRulesTest, ScopedTokensCountOncePerScope)
{
    contact("DL1A/P");
    run(QStringLiteral("DDFM 50"), QStringLiteral("20CW"));
    run(QStringLiteral("DDFM 50"), QStringLiteral("20CW"));
    run(QStringLiteral("DDFM 50"), QStringLiteral("40CW"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@20CWP^@40CWP^"));
    EXPECT_EQ(host.counted, 2);
    // The last token carries the scope 40CW, yet the band handed to the host is 20, so the band is
    // not read from the scope.
    EXPECT_EQ(host.lastBand, QStringLiteral("20"));
}

// A call ending in /QRP would multiply the points by 6. A letter or an empty text cannot be
// multiplied and has to come through unchanged, not turn into 0.
TEST_F(LiveRulesTest, PointsThatAreNotANumberStayWhenMultiplied)
{
    for (const char* points : {"X", ""}) {
        QsoCols[8] = QString::fromLatin1(points);
        contact("SV9AB/QRP");
        run(QStringLiteral("AEGEAN"));
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(points));
    }
}

// The points start from 6 as in the first table. Several contests appear more than once here to
// show which of their tests comes first and which of them trim or compare loosely.
TEST_F(LiveRulesTest, RowsFromRopocoToRussian160)
{
    const Case cases[] = {
        {"ROPOCO own G working DL changes nothing", "RSGB ROPOCO",
         [] {
             own("G", "EU");
             contact("DL1A", "DL", "EU");
         },
         "6"},
        {"ROPOCO own DL working DL", "RSGB ROPOCO",
         [] {
             own("DL", "EU");
             contact("DL1A", "DL", "EU");
         },
         "0"},
        {"ROPOCO trims the worked entity", "RSGB ROPOCO",
         [] {
             // The blanks around GW are cut off before the comparison, which gives 10. RSGB 21
             // compares the entity as it stands: in its last case "G " with a blank is not taken
             // for G and the contact gets 0.
             own("DL", "EU");
             contact("GW1A", " GW ", "EU");
         },
         "10"},
        {"RSGB 21 G working GW", "RSGB 21",
         [] {
             own("G", "EU");
             contact("GW1A", "GW", "EU");
         },
         "0"},
        {"RSGB 21 G working DL", "RSGB 21",
         [] {
             own("G", "EU");
             contact("DL1A", "DL", "EU");
         },
         "6"},
        {"RSGB 21 does not trim the worked entity", "RSGB 21",
         [] {
             own("DL", "EU");
             contact("G1A", "G ", "EU");
         },
         "0"},
        {"TEXAS STATE county keeps the points", "TEXAS STATE",
         [] {
             contact("W5A", "K", "NA", "20", "PH");
             exchange("", "HARRIS", "", "");
         },
         "6"},
        {"TEXAS STATE DX on phone", "TEXAS STATE",
         [] {
             contact("W5A", "K", "NA", "20", "PH");
             exchange("", "DX", "", "");
         },
         "2"},
        {"PODXS 070 31", "PODXS 070 31", [] {}, "1"},
        {"BUCHAREST a lone X is no district", "BUCHAREST", [] { exchange("", "X", "", ""); }, "6"},
        {"BUCHAREST listed district", "BUCHAREST", [] { exchange("", "XC", "", ""); }, "4"},
        {"CLUB VALENTINE YL", "CLUB VALENTINE", [] { exchange("", "YL", "", ""); }, "2"},
        {"JLRS YL in column 7", "JLRS", [] { exchange("YL ANN", "", "", ""); }, "10"},
        {"BLACK SEA first listed prefix", "BLACK SEA",
         [] {
             own("UR", "EU");
             // PutCell names the column that holds the worked prefix for this contest, so the
             // index and the text have to be set together.
             PutCell = 33;
             QsoCols[33] = QStringLiteral("LZ");
             exchange("", "28", "", "");
         },
         "10", "@LZ^", "", 1},
        {"BLACK SEA prefix already worked gives the zone points", "BLACK SEA",
         [] {
             own("UR", "EU");
             OwnItuZone = QStringLiteral("29");
             contact("W1A", "K", "NA");
             PutCell = 33;
             QsoCols[33] = QStringLiteral("I");
             WorkedMults = QStringLiteral("@I^");
             exchange("", "8", "", "");
         },
         "5", "@I^"},
        {"BLACK SEA one-letter entry matches inside a longer text", "BLACK SEA",
         [] {
             PutCell = 33;
             // RA is accepted because a one-letter list entry occurs inside it. The token holds
             // the whole text of the column, not the entry that matched.
             QsoCols[33] = QStringLiteral("RA");
         },
         "10", "@RA^", "", 1},
        {"NAURYZ listed region: token without a count", "NAURYZ", [] { exchange("", "M", "", ""); }, "10", "@M^"},
        {"NAURYZ zone same continent", "NAURYZ",
         [] {
             own("UN", "AS");
             OwnItuZone = QStringLiteral("30");
             contact("UN7A", "UN", "AS");
             exchange("", "31", "", "");
         },
         "3"},
        {"TRIATHLON SV working DL", "TRIATHLON",
         [] {
             own("SV", "EU");
             contact("DL1A", "DL", "EU");
         },
         "5"},
        {"TRIATHLON outside SV working SV on another continent", "TRIATHLON",
         [] {
             own("K", "NA");
             contact("SV1A", "SV", "EU");
         },
         "6"},
        {"SNOWSHOE club station: bonus once, then the repeat rows set the points", "SNOWSHOE",
         [] {
             // Two tokens are written, first @DONE^ and then one for the call, and the bonus box
             // gets 1000. The rows that follow still run and leave 3 as the points.
             QsoCols[4] = contestcalls::ClubStationCalls[0];
             exchange("", "", "", "NW");
         },
         "3",
         "@DONE^@CLUB-STATION1^", "1000"},
        {"RUN FOR THE BACON other continent", "RUN FOR THE BACON",
         [] {
             own("DL", "EU");
             contact("W1A", "K", "NA");
             exchange("", "", "W", "");
         },
         "5"},
        {"OLD NEW YEAR copies column 10 as it is", "OLD NEW YEAR", [] { exchange("", "5N", "", ""); }, "5N"},
        {"club contest: a member station", contestcalls::ClubContestKey,
         [] { QsoCols[4] = QStringLiteral("CLUB-07"); }, "10"},
        {"QRP ARCI: one of the four keys is enough", "QRP ARCI HOOT OWL",
         [] {
             own("K", "NA");
             contact("W1A", "K", "NA");
             exchange("", "", "W", "");
         },
         "2"},
        {"QRP ARCI NEW other continent", "QRP ARCI NEW YEAR",
         [] {
             own("DL", "EU");
             contact("W1A", "K", "NA");
             exchange("", "W", "", "");
         },
         "4"},
        {"DSW CONTEST a station inside a longer call", "DSW CONTEST",
         [] { QsoCols[4] = contestcalls::DswStationCalls[2] + QStringLiteral("/P"); }, "5"},
        {"RUSSIAN 160 UA9 to UA9", "RUSSIAN 160",
         [] {
             // From UA9 the own entity gives 2 and another Asian entity 5. A European entity meets
             // neither test, so the 6 stays.
             own("UA9", "AS");
             contact("RA9A", "UA9", "AS");
         },
         "2"},
        {"RUSSIAN 160 UA9 to JA", "RUSSIAN 160",
         [] {
             own("UA9", "AS");
             contact("JA1A", "JA", "AS");
         },
         "5"},
        {"RUSSIAN 160 UA9 to a European entity keeps the points", "RUSSIAN 160",
         [] {
             own("UA9", "AS");
             contact("DL1A", "DL", "EU");
         },
         "6"},
    };
    for (const Case& c : cases)
        check(c);
}

// A zone goes to the text box but leaves no token, while a region leaves a token but does not
// touch the box. The region is also not reported as a counted multiplier, so the count stays 0
// even after two runs.
TEST_F(LiveRulesTest, NauryzShowsAnUnlistedZoneButNeverARegion)
{
    exchange("", "31", "", "");
    run(QStringLiteral("NAURYZ"));
    EXPECT_EQ(host.boxes.value(Host::Box::Text2), QStringLiteral("31"));

    // A fresh host removes the 31 left in the box by the first half; otherwise the check that AK
    // writes nothing there would fail.
    host = FakeHost();
    exchange("", "AK", "", "");
    run(QStringLiteral("NAURYZ"));
    EXPECT_FALSE(host.boxes.contains(Host::Box::Text2));
    run(QStringLiteral("NAURYZ"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@AK^"));
    EXPECT_EQ(host.counted, 0);
}

TEST_F(LiveRulesTest, SnowshoeClubBonusIsSetOnlyOnce)
{
    QsoCols[4] = contestcalls::ClubStationCalls[1];
    run(QStringLiteral("SNOWSHOE"));
    // The value is changed by hand between the runs, so a second run that set the bonus to 1000
    // again would be noticed.
    host.boxes[Host::Box::Bonus] = QStringLiteral("1200");
    run(QStringLiteral("SNOWSHOE"));
    EXPECT_EQ(host.boxes.value(Host::Box::Bonus), QStringLiteral("1200"));
}

// The points are the degrees of latitude and longitude between the stations plus a fixed amount.
// For 55N 37E and 48N 30E that is 7 + 7 + 50 = 64. Opposite hemispheres are added: 55N to 70S and
// 37E to 40W make 125 + 77 = 202, and 150 on top gives 352. The look-up text adds 300 to the first
// result. With 48n the letters differ, so 55 + 48 + 7 + 50 = 160.
TEST_F(LiveRulesTest, CoordinateContestAddsTheDegreesBetweenTheStations)
{
    struct Coord
    {
        const char* exchange;
        const char* lat;
        const char* lon;
        const char* allText;
        const char* points;
    };
    const QString key = contestcalls::CoordinateContestKey;
    const Coord cases[] = {
        {"599 55N 37E", "48N", "30E", "", "64"},
        {"55N 37E", "70S", "40W", "", "352"},
        {"55N 37E", "48N", "30E", "", "364"},  // the look-up text names the contest
        {"55N 37E", "48n", "30E", "", "160"},  // hemisphere letters compare with case
        {"37E", "10N", "37E", "", "60"},       // a short exchange has no own latitude
    };
    for (const Coord& c : cases) {
        SCOPED_TRACE(c.points);
        // The columns and settings are shared by all rounds of the loop, so they are emptied here
        // along with the host.
        clearInputs();
        host = FakeHost();
        // The own position is read from the end of the own message, so a report such as 599 in
        // front of it does no harm. The worked position comes from columns 10 and 11.
        FKeyMessage(9) = QString::fromLatin1(c.exchange);
        exchange("", c.lat, c.lon, "");
        // The expected points pick out the one case that needs the look-up text, so this value and
        // the one in the table must change together. The key is written in small letters because
        // the search ignores case.
        if (QString::fromLatin1(c.points) == QLatin1String("364"))
            host.boxes[Host::Box::AllText] = QStringLiteral("qth ") + key.toLower();
        run(key);
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(c.points));
    }
}

// The look-up text adds 3 to the points: 2 becomes 5. X is no number and is left as it is.
TEST_F(LiveRulesTest, LighthouseChristmasAddsToNumericPointsOnly)
{
    host.boxes[Host::Box::AllText] = QStringLiteral("member arlhs 123");
    QsoCols[8] = QStringLiteral("2");
    run(QStringLiteral("LIGHTHOUSE CHRISTMAS"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("5"));
    QsoCols[8] = QStringLiteral("X");
    run(QStringLiteral("LIGHTHOUSE CHRISTMAS"));
    EXPECT_EQ(QsoCols[8], QStringLiteral("X"));
}

}  // namespace liverulestest
