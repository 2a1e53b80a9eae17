// The entry screen's small rule procedures around the look-up's scoring:
// the two multiplier-step gates, the field-day value, the ARRL SCHOOL bonus,
// CZEBRIS points, the default points with their checks, and the look-up
// settings (entity codes, county column, exchange multipliers).
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/LiveChecks.h"
#include "contest/LiveScoringSupport.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "rig/cat/RigState.h"

#include <gtest/gtest.h>

#include <functional>

namespace livecheckstest {

using livescoretest::FakeHost;
using Box = livescore::Host::Box;
using Country = livescore::Host::Country;

// ---- the multiplier-step gates ----

struct GateCase
{
    const char* what;
    QString contest;
    std::function<void(FakeHost&)> setup;
    QString argument;
    QString expected;
};

class FfaaTest : public ::testing::TestWithParam<GateCase>
{
};

TEST_P(FfaaTest, Answers)
{
    const GateCase& c = GetParam();
    FakeHost host;
    host.contest = c.contest;
    if (c.setup)
        c.setup(host);
    QString candidate = c.argument;
    EXPECT_EQ(livechecks::ffaa(host, candidate), c.expected) << c.what;
    EXPECT_EQ(candidate, c.argument) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FfaaTest,
    ::testing::Values(
        GateCase{"KCJ exempts every contact", "KCJ TOPBAND", nullptr, "JA1", "Yes"},
        GateCase{"SEANET: an empty exchange is in no list", "SEANET",
                 [](FakeHost&) { MyPrefix = QStringLiteral("DL"); }, "", "Yes"},
        GateCase{"SEANET: a region prefix in the exchange", "SEANET",
                 [](FakeHost&) {
                     MyPrefix = QStringLiteral("DL");
                     QsoCols[11] = QStringLiteral("JA");
                 },
                 "", "No"},
        GateCase{"YLRL takes only the whole candidate VE", "YLRL DX YL", nullptr, "VE", "Yes"},
        GateCase{"YLRL with a longer candidate", "YLRL DX YL", nullptr, "VE3", "No"},
        GateCase{"WAB HF from outside Britain", "WAB HF", [](FakeHost&) { MyEntity = QStringLiteral("DL"); }, "",
                 "Yes"},
        GateCase{"WAB HF from Britain", "WAB HF", [](FakeHost&) { MyEntity = QStringLiteral("GW"); }, "", "No"},
        GateCase{"RDA from outside Russia", "RDA CONTEST", [](FakeHost&) { OwnCall = QStringLiteral("DL1AA"); }, "",
                 "Yes"},
        GateCase{"RDA from Russia", "RDA CONTEST",
                 [](FakeHost& h) {
                     OwnCall = QStringLiteral("UA3AA");
                     h.countries[Country::Russia] = {OwnCall};
                 },
                 "", "No"},
        GateCase{"ten metres: North American station", "ARRL TEN METER CONTEST",
                 [](FakeHost&) {
                     StationContinent = QStringLiteral("NA");
                     WorkedEntity = QStringLiteral("K");
                 },
                 "", "Yes"},
        GateCase{"ten metres: Mexico counts", "ARRL TEN METER CONTEST",
                 [](FakeHost&) {
                     StationContinent = QStringLiteral("NA");
                     WorkedEntity = QStringLiteral("XE");
                 },
                 "", "No"},
        GateCase{"the memorial contest named by a call", contestcalls::MemorialContestCall + " MEMORIAL", nullptr, "",
                 "Yes"},
        GateCase{"an earlier key that fails leaves the later one", "YLRL KCJ", nullptr, "W", "Yes"},
        GateCase{"no row matches", "CQ WW DX", nullptr, "", "No"}));

TEST(Ffaa, RookieKeepsItsOwnMultipliers)
{
    FakeHost host;
    host.contest = QStringLiteral("ARRL ROOKIE ROUNDUP");
    host.countries[Country::Usa] = {QStringLiteral("W1AW")};
    host.countries[Country::Mexico] = {QStringLiteral("XE1ABC"), QStringLiteral("XE1ZZ")};
    WorkedMults = QStringLiteral("@XE^@K^");

    QString candidate = QStringLiteral("CT");
    QsoCols[4] = QStringLiteral("W1AW");
    EXPECT_EQ(livechecks::ffaa(host, candidate), QStringLiteral("No"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@XE^@K^"));

    QsoCols[4] = QStringLiteral("XE1ABC");
    EXPECT_EQ(livechecks::ffaa(host, candidate), QStringLiteral("No"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@XX^@K^@XE1^"));
    QsoCols[4] = QStringLiteral("XE1ZZ");
    EXPECT_EQ(livechecks::ffaa(host, candidate), QStringLiteral("Yes"));

    QsoCols[4] = QStringLiteral("DL1AA");
    EXPECT_EQ(livechecks::ffaa(host, candidate), QStringLiteral("No"));
    EXPECT_EQ(candidate, QStringLiteral("DX"));
    candidate = QStringLiteral("F");
    QsoCols[4] = QStringLiteral("F5AA");
    livechecks::ffaa(host, candidate);
    EXPECT_EQ(WorkedMults, QStringLiteral("@XX^@K^@XE1^@DX^"));
}

class CheckPassTest : public ::testing::TestWithParam<GateCase>
{
};

TEST_P(CheckPassTest, Answers)
{
    const GateCase& c = GetParam();
    FakeHost host;
    host.contest = c.contest;
    if (c.setup)
        c.setup(host);
    EXPECT_EQ(livechecks::checkPass(host, c.argument), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckPassTest,
    ::testing::Values(
        GateCase{"California by its whole name", "California QSO Party", nullptr, "VE3", "Yes"},
        GateCase{"a longer California name", "CALIFORNIA QSO PARTY 2024", nullptr, "VE3", "NO"},
        GateCase{"ARI from Italy", "ARI INTERNATIONAL", nullptr, "I2", "Yes"},
        GateCase{"UBA DX from Belgium: later rows decide", "UBA DX CONTEST",
                 [](FakeHost&) { MyEntity = QStringLiteral("ON_"); }, "DL1", "NO"},
        GateCase{"UBA DX: an empty entity is in no list", "UBA DX CONTEST",
                 [](FakeHost&) { MyEntity = QStringLiteral("DL"); }, "DL1", "Yes"},
        GateCase{"UBA DX: a listed country counts", "UBA DX CONTEST",
                 [](FakeHost&) {
                     MyEntity = QStringLiteral("DL");
                     QsoCols[25] = QStringLiteral("F");
                 },
                 "F5", "NO"},
        GateCase{"JASTA tests the call box", "JASTA SSTV",
                 [](FakeHost& h) {
                     h.call = QStringLiteral("JA1AA");
                     h.countries[Country::Japan] = {h.call};
                 },
                 "", "Yes"},
        GateCase{"FRACAP: Central America", "FRACAP",
                 [](FakeHost& h) {
                     WorkedEntity = QStringLiteral("TI");
                     h.fracap = {WorkedEntity};
                 },
                 "TI2", "Yes"},
        GateCase{"WAEDX: Brazil is outside Europe", "WAEDX CW",
                 [](FakeHost& h) {
                     QsoCols[4] = QStringLiteral("PY2AA");
                     h.countries[Country::Brazil] = {QsoCols[4]};
                 },
                 "PY2", "Yes"},
        GateCase{"WAEDX: none of the country tests", "WAEDX CW",
                 [](FakeHost&) { QsoCols[4] = QStringLiteral("DL1AA"); }, "DL1", "NO"}));

TEST(Gates, AFailureEndsTheFirstWithNoAndTheSecondWithYes)
{
    FakeHost host;
    host.countryTestsFail = true;
    QsoCols[4] = QStringLiteral("DL1AA");
    host.contest = QStringLiteral("ARRL ROOKIE ROUNDUP");
    QString candidate = QStringLiteral("DL");
    EXPECT_EQ(livechecks::ffaa(host, candidate), QStringLiteral("No"));
    host.contest = QStringLiteral("WAEDX CW");
    EXPECT_EQ(livechecks::checkPass(host, QStringLiteral("DL1")), QStringLiteral("Yes"));
}

TEST(CheckFD, FieldDayTurnsEveryStationOutsideTheUsaIntoDx)
{
    FakeHost host;
    host.countries[Country::Usa] = {QStringLiteral("W1AW")};
    QsoCols[4] = QStringLiteral("VE3XX");
    EXPECT_EQ(livechecks::checkFD(host, QStringLiteral("SARL FIELD DAY"), QStringLiteral("ON")), QStringLiteral("DX"));
    EXPECT_EQ(livechecks::checkFD(host, QStringLiteral("CQ WW"), QString()), QString());
    QsoCols[4] = QStringLiteral("W1AW");
    EXPECT_EQ(livechecks::checkFD(host, QStringLiteral("ARRL FIELD DAY"), QStringLiteral("CT")), QStringLiteral("CT"));
}

// ---- ARRL SCHOOL and CZEBRIS ----

struct SchoolCase
{
    QString col10;
    QString scope;
    QString pmult;  // after the contact, from "3"
};

class SchoolBonusTest : public ::testing::TestWithParam<SchoolCase>
{
};

TEST_P(SchoolBonusTest, NewClassesAddExtraMultipliersOnce)
{
    const SchoolCase& c = GetParam();
    FakeHost host;
    host.contest = QStringLiteral("ARRL School Club Roundup");
    host.boxes[Box::PMult] = QStringLiteral("3");
    QsoCols[10] = c.col10;
    livechecks::doMorePre(host, c.scope);
    EXPECT_EQ(host.boxes[Box::PMult], c.pmult);
    EXPECT_EQ(WorkedMults, QLatin1Char('@') + c.scope + c.col10 + QLatin1Char('^'));
    livechecks::doMorePre(host, c.scope);
    EXPECT_EQ(host.boxes[Box::PMult], c.pmult);
}

INSTANTIATE_TEST_SUITE_P(Classes, SchoolBonusTest,
                         ::testing::Values(SchoolCase{"CS", "20", "5"}, SchoolCase{"S", "", "8"},
                                           SchoolCase{"s", "", "3"}, SchoolCase{"c", "40CW", "5"},
                                           SchoolCase{"I", "", "3"}));

TEST(Czebris, PointsByOwnAndWorkedEntity)
{
    struct Case
    {
        const char* mine;
        const char* his;
        const char* points;
    };
    const Case cases[] = {{"EU", "UK", "4"}, {"EU", "EU", "1"}, {"EU", "DL", "2"}, {"UK", "UK", "2"},
                          {"UK", "F", "3"},  {"OK_", "OM", "2"}, {"OK_", "OK_", "2"}, {"DL", "EU", "2"},
                          {"", "", "1"}};
    for (const Case& c : cases) {
        MyEntity = QLatin1String(c.mine);
        WorkedEntity = QLatin1String(c.his);
        livechecks::setCzebrisPoints();
        EXPECT_EQ(QsoCols[8], QLatin1String(c.points)) << c.mine << " " << c.his;
    }
    FakeHost host;
    host.contest = QStringLiteral("czebris");
    MyEntity = QStringLiteral("OK_");
    WorkedEntity = QStringLiteral("UK");
    livechecks::doMorePre(host, QString());
    EXPECT_EQ(QsoCols[8], QStringLiteral("4"));
}

// ---- default points and validity checks ----

struct Set8Case
{
    const char* what;
    QString contest;
    std::function<void(FakeHost&)> setup;
    QString expected;  // points, from "7"
};

class Set8Test : public ::testing::TestWithParam<Set8Case>
{
};

TEST_P(Set8Test, DefaultPoints)
{
    const Set8Case& c = GetParam();
    FakeHost host;
    host.contest = c.contest;
    PointsHome = 1;
    PointsNear = 2;
    PointsDX = 3;
    MyContinent = QStringLiteral("EU");
    MyEntity = QStringLiteral("DL");
    QsoCols[4] = QStringLiteral("F5AA");
    QsoCols[25] = QStringLiteral("F");
    QsoCols[51] = QStringLiteral("EU");
    QsoCols[8] = QStringLiteral("7");
    host.countries[Country::Usa] = {QStringLiteral("W1AW")};
    host.countries[Country::Canada] = {QStringLiteral("VE3XX")};
    if (c.setup)
        c.setup(host);
    livechecks::set8(host);
    EXPECT_EQ(QsoCols[8], c.expected) << c.what;
}

void usStation(FakeHost&)
{
    QsoCols[4] = QStringLiteral("W1AW");
    QsoCols[25] = QStringLiteral("K");
    QsoCols[51] = QStringLiteral("NA");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Set8Test,
    ::testing::Values(
        Set8Case{"another entity of the own continent", "TEST", nullptr, "2"},
        Set8Case{"the own entity", "TEST", [](FakeHost&) { QsoCols[25] = QStringLiteral("DL"); }, "1"},
        Set8Case{"an unknown continent is another continent", "TEST",
                 [](FakeHost&) { QsoCols[51] = QStringLiteral("UNK"); }, "3"},
        Set8Case{"an excluded contest keeps the points", "SRR ALL ASIA", nullptr, "7"},
        Set8Case{"the top-band contest keeps the points", contestcalls::TopBandContestKey, nullptr, "7"},
        Set8Case{"FRACAP special station", "FRACAP",
                 [](FakeHost&) { QsoCols[4] = contestcalls::FracapBonusCalls.back(); }, "20"},
        Set8Case{"FOC member number, unmarked description", "FOC QSO PARTY",
                 [](FakeHost&) { QsoCols[11] = QStringLiteral("A7"); }, "3"},
        Set8Case{"FOC no number, marked description", "FOC QSO PARTY",
                 [](FakeHost& h) {
                     QsoCols[11] = QStringLiteral("A");
                     h.boxes[Box::OPName] = QStringLiteral("NAME>");
                 },
                 "0"},
        Set8Case{"US county against an empty list", "TEST",
                 [](FakeHost& h) {
                     usStation(h);
                     CountyColumn = 11;
                     QsoCols[11] = QStringLiteral("ESX");
                 },
                 "0"},
        Set8Case{"an empty county passes a list with keys", "TEST",
                 [](FakeHost& h) {
                     usStation(h);
                     CountyColumn = 11;
                     MultListNames = QStringLiteral("@ESX^");
                 },
                 "3"},
        Set8Case{"US state not listed", "TEST",
                 [](FakeHost& h) {
                     usStation(h);
                     StateColumn = 10;
                     QsoCols[10] = QStringLiteral("ZZ");
                     MultListNames = QStringLiteral("@MA^");
                 },
                 "0"},
        Set8Case{"QRP ARCI NEW keeps a US station's points", "QRP ARCI NEW YEAR",
                 [](FakeHost& h) {
                     usStation(h);
                     StateColumn = 10;
                     QsoCols[10] = QStringLiteral("ZZ");
                     MultListNames = QStringLiteral("@MA^");
                 },
                 "3"},
        Set8Case{"Canadian province not listed", "TEST",
                 [](FakeHost&) {
                     QsoCols[4] = QStringLiteral("VE3XX");
                     StateColumn = 10;
                     QsoCols[10] = QStringLiteral("XX");
                     MultListNames = QStringLiteral("@ON^");
                 },
                 "0"},
        Set8Case{"DX station whose prefix is unknown", "TEST",
                 [](FakeHost&) {
                     StateColumn = 10;
                     QsoCols[10] = QStringLiteral("DX");
                 },
                 "0"},
        Set8Case{"DX station whose prefix is known", "TEST",
                 [](FakeHost& h) {
                     StateColumn = 10;
                     QsoCols[10] = QStringLiteral("DX");
                     h.knownPrefixes = {QsoCols[4]};
                 },
                 "2"}));

TEST(Set8, AllAsiaFromOutsideAsiaAddsToTheTotalsEachRun)
{
    FakeHost host;
    host.contest = QStringLiteral("ALL ASIA DX");
    MyContinent = QStringLiteral("EU");
    QsoCols[8] = QStringLiteral("5");
    host.boxes[Box::TotalPoints] = QStringLiteral("10");
    host.boxes[Box::PWM] = QStringLiteral("2");
    MultTotal = 3;
    livechecks::set8(host);
    EXPECT_EQ(QsoCols[8], QStringLiteral("5"));
    EXPECT_EQ(host.boxes[Box::TotalPoints], QStringLiteral("15"));
    EXPECT_EQ(host.boxes[Box::TotalScore], QStringLiteral("90"));
    livechecks::set8(host);
    EXPECT_EQ(host.boxes[Box::TotalPoints], QStringLiteral("20"));
}

// ---- look-up settings ----

TEST(SetStuff, MarksUsAndCanadianStationsAndCopiesColumns)
{
    FakeHost host;
    host.contest = QStringLiteral("CWT");
    OwnCall = QStringLiteral("K1XX");
    MyPrefix = QStringLiteral("K1");  // with entity and prefix known, nothing is looked up again
    host.countries[Country::Usa] = {OwnCall, QStringLiteral("W1AW")};
    host.countries[Country::Canada] = {OwnCall};
    QsoCols[4] = QStringLiteral("W1AW");
    livechecks::setStuff(host);
    EXPECT_EQ(MyEntity, QStringLiteral("V"));  // both tests accept it: the later one wins
    EXPECT_EQ(WorkedEntity, QStringLiteral("K"));
    EXPECT_EQ(QsoCols[18], QStringLiteral("W1AW"));
    EXPECT_EQ(host.ownLookups, 0);

    for (const char* other : {"cwt", "CWT "}) {
        QsoCols[18].clear();
        host.contest = QLatin1String(other);
        livechecks::setStuff(host);
        EXPECT_TRUE(QsoCols[18].isEmpty()) << other;
    }
}

TEST(SetStuff, LooksUpTheOwnEntityAndCopiesTheExchange)
{
    FakeHost host;
    OwnCall = QStringLiteral("DL1AA");
    QsoCols[10] = QStringLiteral("MA");
    QsoCols[4] = QStringLiteral("KH6/MM");
    host.contest = QStringLiteral("ARRL Ten Meter Contest");
    livechecks::setStuff(host);
    EXPECT_EQ(host.ownLookups, 1);
    EXPECT_EQ(QsoCols[11], QStringLiteral("MA"));
    QsoCols[11].clear();
    host.contest = QStringLiteral("TARA RTTY SPRINT");
    livechecks::setStuff(host);
    EXPECT_TRUE(QsoCols[11].isEmpty());
}

TEST(SetCounty, TheLowestNumberedCountyCaptionWins)
{
    struct Case
    {
        std::map<int, QString> captions;
        int column;
    };
    const Case cases[] = {
        {{{7, "County"}, {11, "CNTY"}}, 7},
        {{{12, "Cnty/State"}}, 12},
        {{{10, "District No."}}, 10},
        {{{10, "State"}, {11, "Name"}}, 0},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.captions = c.captions;
        livechecks::setCounty(host);
        EXPECT_EQ(CountyColumn, c.column);
        EXPECT_EQ(HasCountyColumn != 0, c.column != 0);
    }
}

TEST(SetMult, ExchangeMultipliersCountOncePerKey)
{
    FakeHost host;
    host.contest = QStringLiteral("SMIRK CONTEST");
    CurBand = QStringLiteral("6");
    QsoCols[7] = QStringLiteral("FN42");
    livechecks::setMult(host, QStringLiteral("6"));
    EXPECT_TRUE(WorkedMults.isEmpty());  // column 10 is empty
    QsoCols[10] = QStringLiteral("1234");
    livechecks::setMult(host, QStringLiteral("6"));
    livechecks::setMult(host, QStringLiteral("6"));
    livechecks::setMult(host, QStringLiteral("2"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@6FN42^@2FN42^"));
    EXPECT_EQ(host.adjMults, QStringList({"6", "6"}));

    host.contest = QStringLiteral("UKSMG SUMMER");
    host.boxes[Box::PPower] = QStringLiteral("100");
    livechecks::setMult(host, QStringLiteral("6"));
    livechecks::setMult(host, QStringLiteral("6"));
    EXPECT_EQ(host.boxes[Box::PPower], QStringLiteral("600"));
    EXPECT_EQ(host.adjMults.size(), 2);
}

}  // namespace livecheckstest
