// The total-score formula: the base score, the contest switches, the county
// rule, the bonus added once, and the contact points of three contests.
#include "contest/scoring/TotalScore.h"

#include <gtest/gtest.h>

namespace totalscoretest {

using totalscore::State;

// 100 points, 10 added points, 20 multipliers, 5 added multipliers, power 2,
// novice factor 1, bonus 50.
State example()
{
    State s;
    s.contestName = QStringLiteral("Test Contest");
    s.boxes.totalPoints = QStringLiteral("100");
    s.boxes.pPower = QStringLiteral("10");
    s.boxes.pMult = QStringLiteral("5");
    s.boxes.pwm = QStringLiteral("2");
    s.boxes.novTec = QStringLiteral("1");
    s.boxes.bonus = QStringLiteral("50");
    s.boxes.totalMult = QStringLiteral("20");
    s.multTotal = 20;
    return s;
}

TEST(TotalScore, FormulaBySwitches)
{
    const struct
    {
        const char* what;
        void (*setUp)(State&);
        const char* score;
        const char* totalMult;
    } rows[] = {
        {"base plus bonus", [](State&) {}, "5550", "20"},
        {"empty power box counts 1",
         [](State& s) {
             s.boxes.pwm.clear();
             s.boxes.pMult.clear();
         },
         "2250", "20"},
        {"no multipliers: points plus bonus", [](State& s) { s.switches.noMult = true; }, "150", " 1"},
        {"ITU zones replace the multipliers",
         [](State& s) {
             s.switches.ituZone = true;
             s.boxes.ituz = QStringLiteral("7");
         },
         "1590", " 0"},
        {"ITU rule not in IARU REGION ONE FD",
         [](State& s) {
             s.switches.ituZone = true;
             s.boxes.ituz = QStringLiteral("7");
             s.contestName = QStringLiteral("IARU REGION ONE FD");
         },
         "5550", "20"},
        {"continents multiply",
         [](State& s) {
             s.switches.continentMult = true;
             s.boxes.mCont = QStringLiteral("3");
         },
         "16550", "20"},
        {"contact count plus one multiplies",
         [](State& s) {
             s.switches.totalQsos = true;
             s.boxes.cCount = QStringLiteral("41");
         },
         "231050", "42"},
        {"novice factor", [](State& s) { s.boxes.novTec = QStringLiteral("2"); }, "11050", "20"},
        {"summed CQ zones drop the factors before",
         [](State& s) {
             s.switches.sumMult = s.switches.cqZone = s.switches.continentMult = true;
             s.boxes.mCont = QStringLiteral("3");
             s.boxes.cqz = QStringLiteral("10");
         },
         "6650", "20"},
        {"summed ITU zones",
         [](State& s) {
             s.switches.sumMult = true;
             s.boxes.ituz = QStringLiteral("4");
         },
         "5330", "20"},
    };
    for (const auto& r : rows) {
        State s = example();
        r.setUp(s);
        totalscore::calcIt(s, QStringLiteral("CALC"));
        EXPECT_EQ(s.boxes.totalScore, QLatin1String(r.score)) << r.what;
        EXPECT_EQ(s.boxes.totalMult, QLatin1String(r.totalMult)) << r.what;
    }
}

TEST(TotalScore, ContactPointsAreAddedUnlessCalc)
{
    State s = example();
    s.qsoPoints = QStringLiteral("3");
    totalscore::calcIt(s, QString());
    EXPECT_EQ(s.boxes.totalPoints, QLatin1String("103"));
    EXPECT_EQ(s.boxes.totalScore, QLatin1String("5700"));  // 113 x 25 x 2 + 50

    s = example();
    s.qsoPoints = QStringLiteral("3");
    totalscore::calcIt(s, QStringLiteral("CALC"));
    EXPECT_EQ(s.boxes.totalPoints, QLatin1String("100"));
}

TEST(TotalScore, ZeroTotalMultipliersKeepsTheLastCount)
{
    State s = example();
    s.boxes.totalMult = QStringLiteral("0");
    s.multTotal = 20;
    totalscore::calcIt(s, QStringLiteral("CALC"));
    EXPECT_EQ(s.boxes.totalScore, QLatin1String("5550"));
    s.boxes.totalMult = QStringLiteral("30");
    totalscore::calcIt(s, QStringLiteral("CALC"));
    EXPECT_EQ(s.multTotal, 30);
}

TEST(TotalScore, CountyContactWithoutCountyScoresNothing)
{
    State s = example();
    s.switches.countyContest = true;
    s.boxes.totalScore = QStringLiteral("777");
    s.qsoPoints = QStringLiteral("5");
    for (int i = 0; i < 2; ++i) {
        totalscore::calcIt(s, QString());
        EXPECT_EQ(s.qsoPoints, QLatin1String("0"));
        EXPECT_EQ(s.boxes.totalPoints, QLatin1String("100"));
        EXPECT_EQ(s.boxes.totalScore, QLatin1String("777"));  // the bonus is never added again
    }
    // With a county, or in the own county's contest, it scores.
    s.qsoCounty = QStringLiteral("MONT");
    s.qsoPoints = QStringLiteral("5");
    totalscore::calcIt(s, QString());
    EXPECT_EQ(s.boxes.totalPoints, QLatin1String("105"));
    s = example();
    s.switches.countyContest = s.switches.myCounty = true;
    s.qsoPoints = QStringLiteral("5");
    totalscore::calcIt(s, QString());
    EXPECT_EQ(s.boxes.totalPoints, QLatin1String("105"));
    // With no multipliers the score is the points plus the bonus, once.
    s = example();
    s.switches.countyContest = s.switches.noMult = true;
    totalscore::calcIt(s, QString());
    totalscore::calcIt(s, QString());
    EXPECT_EQ(s.boxes.totalScore, QLatin1String("150"));
}

TEST(TotalScore, FirstCountryLetters)
{
    State s = example();
    s.firstLetters = QStringLiteral("WVJ");
    s.switches.firstW = true;
    totalscore::calcIt(s, QStringLiteral("CALC"));
    EXPECT_EQ(s.boxes.pMult, QLatin1String("3"));
    EXPECT_EQ(s.firstLetters, QLatin1String("WVJ"));

    s.switches = {};
    s.switches.wCall = true;
    totalscore::calcIt(s, QStringLiteral("CALC"));
    EXPECT_EQ(s.firstLetters, QLatin1String("WVJ"));
    s.switches.useCQTable = true;
    totalscore::calcIt(s, QStringLiteral("CALC"));
    EXPECT_TRUE(s.firstLetters.isEmpty());
    s.firstLetters = QStringLiteral("W");
    s.switches = {};
    totalscore::calcIt(s, QStringLiteral("CALC"));
    EXPECT_TRUE(s.firstLetters.isEmpty());
}

// Three contests score the contact by rules of their own.
TEST(TotalScore, ContactPointsOfOwnRules)
{
    const struct
    {
        const char* contest;
        const char* ownCall;
        const char* ownEntity;
        const char* call;
        const char* continent;
        const char* points;
    } rows[] = {
        {"IARU Region One FD", "", "", "G4ABC/MM", "EU", "4"},
        {"IARU Region One FD", "", "", "G4ABC/P", "AF", "6"},
        {"IARU Region One FD", "", "", "CN8AB", "AF", "3"},
        {"IARU Region One FD", "", "", "DL1ABC", "EU", "2"},
        {"IARU Region One FD", "", "", "DL1ABC/p", "EU", "2"},  // suffixes in exact case
        {"Japan Int DX", "JA1ABC", "", "JA2XYZ", "AS", "0"},
        {"Japan Int DX", "W1AW", "", "DL1ABC", "EU", "0"},
        {"Japan Int DX", "JA1ABC", "", "DL1ABC", "EU", "9"},
        {"UBA DX", "", "ON_", "W1AW", "NA", "3"},
        {"UBA DX", "", "ON_", "DL1ABC", "EU", "2"},
        {"UBA DX", "", "DL", "ON4XX", "ON", "10"},
        {"UBA DX", "", "DL", "F5XX", "EU", "3"},
        {"UBA DX", "", "DL", "W1AW", "NA", "1"},
        {"Other", "JA1ABC", "", "JA2XYZ", "AS", "9"},
    };
    for (const auto& r : rows) {
        State s = example();
        s.contestName = QLatin1String(r.contest);
        s.ownCall = QLatin1String(r.ownCall);
        s.ownEntity = QLatin1String(r.ownEntity);
        s.qsoCall = QLatin1String(r.call);
        s.qsoContinent = QLatin1String(r.continent);
        s.qsoPoints = QStringLiteral("9");
        totalscore::calcIt(s, QStringLiteral("CALC"));
        EXPECT_EQ(s.qsoPoints, QLatin1String(r.points)) << r.contest << " " << r.call;
    }
    State s = example();
    s.contestName = QStringLiteral("UBA DX");
    s.qsoPoints = QStringLiteral("7");
    totalscore::calcIt(s, QString());
    EXPECT_EQ(s.qsoPoints, QLatin1String("1"));  // the contact counts 1, even without a continent
    EXPECT_EQ(s.boxes.totalPoints, QLatin1String("101"));
}

}  // namespace totalscoretest
