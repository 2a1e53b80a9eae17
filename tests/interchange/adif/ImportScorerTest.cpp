// The scoring of imported records: tokens, display texts and score by the
// contest's switches, the profiles' text forms and the Escape stop.
#include "TestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "interchange/adif/ImportScorer.h"

#include <gtest/gtest.h>

#include "contest/rescan/RescanPasses.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace importscorertest {

using importscorer::Field;
using importscorer::Profile;
using importscorer::Record;
using rescan::Box;

// The main window as the scorer sees it: score boxes, a contest name and
// country tests by the call's first letters.
struct Window
{
    std::map<Box, QString> boxes{{Box::PWM, "1"}, {Box::NovTec, "1"}};
    QString contest;
    QString send;
    double multTotal = 0;
    std::vector<QString> memberCalls;  // what the member test was asked about
    QStringList members;               // calls the member test answers "Yes" for
    std::vector<QString> bands;
    QString memberPrefix;              // the prefix key a member match leaves

    importscorer::Hooks hooks()
    {
        importscorer::Hooks h;
        h.box = [this](Box b) { return boxes[b]; };
        h.setBox = [this](Box b, const QString& t) { boxes[b] = t; };
        h.multTotal = [this] { return multTotal; };
        auto by = [](QStringList starts) {
            return [starts](const QString& c) {
                for (const QString& s : starts)
                    if (c.startsWith(s))
                        return QStringLiteral("Yes");
                return QStringLiteral("No");
            };
        };
        h.checkK = by({"K", "W", "N"});
        h.checkVe = by({"VE", "VA"});
        h.checkVK = by({"VK"});
        h.checkJA = by({"JA"});
        h.checkMem1 = [this](const Record& r) {
            const QString call = r.call.value_or(QString());
            memberCalls.push_back(call);
            const bool yes = members.contains(call);
            MemberValue1 = yes ? memberPrefix : QString();
            MemberValue2 = yes ? r.info.value_or(QString()) : QString();
            return yes ? QStringLiteral("Yes") : QStringLiteral("No");
        };
        h.whatBand = [this](const QString& b) { bands.push_back(b); };
        h.sendBox = [this] { return send; };
        h.setSendBox = [this](const QString& t) { send = t; };
        h.contestName = [this] { return contest; };
        return h;
    }
};

Record rec(const QString& call, const QString& band, const QString& mode = "CW")
{
    Record r;
    r.call = call;
    r.band = band;
    r.mode = mode;
    r.pts = 1;
    return r;
}

void scoreAll(Window& w, const std::vector<Record>& records, Profile p = Profile::FullImport)
{
    const importscorer::Hooks h = w.hooks();
    for (const Record& r : records)
        EXPECT_EQ(importscorer::score(p, r, h), importscorer::Flow::Go);
}

class ImportScorerTest : public ::testing::Test
{
};

TEST_F(ImportScorerTest, ZoneTokensJoinBandAndZoneWithoutSeparator)
{
    CQZoneCB = -1;
    ITUZoneCB = -1;  // CQ zones win
    Each_Band = -1;
    auto z = [](const QString& band, const QString& zone) {
        Record r = rec("DL1AA", band);
        r.cqZone = zone;
        r.zone = "99";
        return r;
    };
    Window w;
    // A zone that is 0 or no number (text typed into the wrong box) counts none.
    scoreAll(w, {z("20", "14"), z("20", "14"), z("40", "14"), z("2", "04"), z("20", "4"), z("20", "I2A6X"),
                 z("20", "0")});
    EXPECT_EQ(WorkedCQZones, "@2014^@4014^@204^");
    EXPECT_EQ(w.boxes[Box::CQZ], " 3");
    EXPECT_TRUE(w.boxes[Box::ITUZ].isEmpty());
    EXPECT_EQ(w.bands, (std::vector<QString>{"20", "20", "40", "2", "20", "20", "20"}));  // each record's own band
}

TEST_F(ImportScorerTest, FirstCountryAndLettersWithDlDxPoints)
{
    FirstCountry = -1;
    WCall = -1;
    ZLCall = -1;
    MyContinent = "EU";
    auto r = [](const QString& call, const QString& prefix, double pts) {
        Record x = rec(call, "20");
        x.prefix = prefix;
        x.pts = pts;
        return x;
    };
    struct Case
    {
        const char* name;
        QString contest, continent;
        QString ppower;
    } cases[] = {
        {"europe", "DL-DX RTTY", "EU", " 6"},
        {"elsewhere", "DL-DX RTTY", "NA", " 10"},
        {"lower case name", "dl-dx rtty", "EU", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirstCountryMults.clear();
        FirstLetters.clear();
        MyContinent = c.continent;
        Window w;
        w.contest = c.contest;
        scoreAll(w, {r("DL1AA", "DL", 0), r("DL2BB", "DL", 1), r("K1AA", "K", 1), r("VE3A", "VE", 1),
                     r("W2BB", "W", 1), r("ZM1A", "ZM", 1), r("EA8X", "EA8", 1), r("EA1X", "EA", 1)});
        EXPECT_EQ(FirstCountryMults, "@DL@US@VE@ZM@EA8");  // points 0 records nothing; @EA is inside @EA8
        EXPECT_EQ(FirstLetters, "WZ");
        EXPECT_EQ(w.boxes[Box::TotalMult], " 5");
        EXPECT_EQ(w.boxes[Box::PPower], c.ppower);
    }
}

TEST_F(ImportScorerTest, StateListPerModeCountsEachModeOnce)
{
    WCall = -1;
    SCSCisMult = -1;
    PerMode = -1;
    auto r = [](const QString& call, const QString& mode, const QString& state) {
        Record x = rec(call, "20", mode);
        x.prefix = state;
        return x;
    };
    Window w;
    scoreAll(w, {r("K1AA", "SSB", "MA"), r("K1BB", "SSB", "MA"), r("W1CC", "CW", "MA"), r("DL1AA", "CW", "DL")});
    EXPECT_TRUE(WorkedMults.startsWith("@SSBMA^@CWMA^"));
    EXPECT_EQ(w.boxes[Box::TotalMult], " 2");
}

TEST_F(ImportScorerTest, GridSquaresAndTheGridFieldContest)
{
    GridHF = -1;
    auto g = [](const QString& grid) {
        Record x = rec("DL1AA", "20");
        x.grid = grid;
        x.prefix = "*";
        return x;
    };
    struct Case
    {
        QString contest;
        QString mults;
    } cases[] = {{"VHF", " 2"}, {"TOEC WW GRID CW", " 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest.toStdString());
        WorkedMults.clear();
        Window w;
        w.contest = c.contest;
        Record dupe = g("FN31");
        dupe.dupe = true;  // a grid counts even on a dupe
        scoreAll(w, {dupe, g("FN31"), g("FN42")});
        EXPECT_EQ(w.boxes[Box::TotalMult], c.mults);
    }
}

TEST_F(ImportScorerTest, MemberTestJudgesTheImportedRecordAndAMissingKeyCountsNothing)
{
    SPisMult = -1;
    MemberIsCountry = -1;
    Member = ",123,456,";
    auto m = [](const QString& call, Field info) {
        Record x = rec(call, "40");
        x.info = info;
        x.prefix = "*";
        return x;
    };
    Window w;
    w.contest = "UCWC TEST";
    w.members = {"G3AA", "G3BB", "G3CC"};
    scoreAll(w, {m("G3AA", QString("123")), m("G3BB", std::nullopt), m("F5XX", QString("456")),
                 m("G3CC", QString("123"))});
    EXPECT_EQ(w.memberCalls[0], "G3AA");
    EXPECT_NE(std::find(w.memberCalls.begin(), w.memberCalls.end(), "G3BB"), w.memberCalls.end());
    // 123 counts twice on 40 m in UCWC; G3BB has no Info, F5XX is no member,
    // G3CC's 123 is worked.
    EXPECT_EQ(w.boxes[Box::TotalMult], " 2");
    EXPECT_FALSE(WorkedMults.contains("@456^"));

    // A match on the prefix counts the record's Prefix once.
    WorkedMults.clear();
    Window p;
    p.members = {"G3AA", "G3BB"};
    p.memberPrefix = "G";
    Record g = m("G3AA", std::nullopt);
    g.prefix = "G";
    Record g2 = g;
    g2.call = "G3BB";
    scoreAll(p, {g, g2});
    EXPECT_EQ(p.boxes[Box::TotalMult], " 1");
    EXPECT_TRUE(WorkedMults.startsWith("@G^"));
}

TEST_F(ImportScorerTest, PrefixContestOnAllPrefListKeysByPref)
{
    DAT = "ALLPREF.DAT";
    ZLCall = -1;
    DCisMult = -1;
    auto p = [](const QString& call, Field pref) {
        Record x = rec(call, "20");
        x.pref = pref;
        x.prefix = "*";  // no continent-class key
        return x;
    };
    Window w;
    scoreAll(w, {p("ZL1AA", QString("ZL1")), p("ZL2AA", QString("ZL2")), p("ZL1BB", QString("ZL1")),
                 p("ZL3AA", std::nullopt)});
    EXPECT_TRUE(WorkedMults.startsWith("@ZL1^@ZL2^"));
    EXPECT_EQ(w.boxes[Box::TotalMult], " 2");  // the record without Pref counts nothing
    // Every record of a call area lists its Pref, also a repeated one.
    EXPECT_EQ(FirstCountryMults, "@ZL1@ZL2@ZL1");
}

// A first-country item without its prefix registers nothing; points
// without a value are not 0.
TEST_F(ImportScorerTest, FirstCountryNeedsAPrefixAndPointsThatAreNotZero)
{
    FirstCountry = -1;
    auto r = [](const QString& call, Field prefix, std::optional<double> pts) {
        Record x = rec(call, "20");
        x.prefix = prefix;
        x.pts = pts;
        return x;
    };
    Window w;
    scoreAll(w, {r("DL1AA", std::nullopt, 1), r("G3AA", QString("G"), std::nullopt), r("F5AA", QString("F"), 0)});
    EXPECT_EQ(FirstCountryMults, "@G");
    EXPECT_EQ(w.boxes[Box::TotalMult], " 1");
}

// The second-prefix multiplier: tested on the NPrefix itself by the call
// areas' rows, registered in its own string, once per band.
TEST_F(ImportScorerTest, SecondPrefixMultiplierByCallArea)
{
    ALLPrefixCB = -1;
    WCall = -1;
    SCSCisMult = -1;
    VECall = -1;
    SCDCisMult = -1;
    Each_Band = -1;
    auto n = [](const QString& call, const QString& band, Field nPrefix) {
        Record x = rec(call, band);  // no Prefix: no other key
        x.nPrefix = nPrefix;
        return x;
    };
    Record dupe = n("W1CC", "20", QString("W1"));
    dupe.dupe = true;
    struct Case
    {
        const char* name;
        bool county, power;
        QString worked, mult;
    } cases[] = {
        {"counted", false, false, "@20W1^@20VE3^@40W1^", " 3"},
        // Power sets "1" before the rows: a row that holds leaves "2".
        {"power", false, true, "@20W1^@20VE3^@40W1^", " 2"},
        {"county contest", true, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkedNPrefixes.clear();
        HasCountyColumn = c.county ? -1 : 0;
        PowerM = c.power ? -1 : 0;
        Window w;
        scoreAll(w, {dupe, n("W1AA", "20", QString(" W1 ")), n("K1BB", "20", QString("W1")),
                     n("VE3XX", "20", QString("VE3")), n("DL1AA", "20", QString("DL1")),
                     n("W1AA", "40", QString("W1")), n("W2AA", "20", std::nullopt)});
        EXPECT_EQ(WorkedNPrefixes, c.worked);
        EXPECT_EQ(w.boxes[Box::TotalMult], c.mult);
    }
}

// The RTTY contests whose exchange is a number key their multiplier by
// the NPrefix; any other name, or a state for an exchange, by the Prefix.
TEST_F(ImportScorerTest, RttyContestsKeyNumericExchangesByTheSecondPrefix)
{
    DCisMult = -1;
    struct Case
    {
        QString contest, prefix;
        QString worked;
    } cases[] = {
        {"ARRL RTTY Roundup", "5", "@DL^"},
        {"ARRL RTTY Roundup", "MA", "@MA^"},
        {"TARA RTTY Melee", "12", "@DL^"},
        {"TARA RTTY Melee", "0", "@0^"},
        {"arrl rtty roundup", "5", "@5^"},
        {"CQ WW RTTY", "5", "@5^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.contest + " " + c.prefix).toStdString());
        WorkedMults.clear();
        Window w;
        w.contest = c.contest;
        Record x = rec("DL1AA", "20");
        x.prefix = c.prefix;
        x.nPrefix = " DL ";
        x.cont = "EU";
        scoreAll(w, {x});
        EXPECT_EQ(WorkedMults, c.worked);
        EXPECT_EQ(w.boxes[Box::TotalMult], " 1");
    }
}

// Power sets the total to 1 only for a key that is new (or one the member
// gate or the call areas stop): an empty or worked key leaves it alone.
TEST_F(ImportScorerTest, PowerSetsTheTotalOnlyForANewKey)
{
    PowerM = -1;
    WCall = -1;
    struct Case
    {
        const char* name;
        QString prefix;
        QString mult;
    } cases[] = {
        {"new key", "G", "1"},
        {"worked key", "DL", " 7"},
        {"empty key", "", " 7"},
        {"call-area key", "K", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkedMults = "@DL^";
        Window w;
        w.boxes[Box::TotalMult] = " 7";
        Record x = rec("G3AA", "20");
        x.prefix = c.prefix;
        scoreAll(w, {x});
        EXPECT_EQ(w.boxes[Box::TotalMult], c.mult);
    }
}

TEST_F(ImportScorerTest, ProfilesGiveTheSameTokensAndDifferInTextFormAndBonus)
{
    FirstCountry = -1;
    CQZoneCB = -1;
    auto r = [](const QString& call, const QString& prefix, const QString& zone) {
        Record x = rec(call, "20");
        x.prefix = prefix;
        x.cqZone = zone;
        x.cont = "EU";
        return x;
    };
    const std::vector<Record> records{r("DL1AA", "DL", "14"), r("G3AA", "G", "14"), r("UA9A", "UA9", "17")};
    struct Case
    {
        Profile profile;
        QString mult, cqz, score;
    } cases[] = {
        {Profile::FullImport, " 3", " 2", " 9"},
        {Profile::NewRecords, "3", "2", "16"},  // adds the Bonus box of 7
        {Profile::SingleRecord, " 3", " 2", " 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.profile));
        WorkedCQZones.clear();
        FirstCountryMults.clear();
        WorkedContinents.clear();
        Window w;
        w.boxes[Box::Bonus] = "7";
        w.multTotal = 3;
        scoreAll(w, records, c.profile);
        EXPECT_EQ(FirstCountryMults, "@DL@G@UA9");
        EXPECT_EQ(WorkedCQZones, "@14^@17^");
        EXPECT_EQ(WorkedContinents, "@EU^");
        EXPECT_EQ(w.boxes[Box::TotalMult], c.mult);
        EXPECT_EQ(w.boxes[Box::CQZ], c.cqz);
        EXPECT_EQ(w.boxes[Box::TotalPoints], "3");
        EXPECT_EQ(w.boxes[Box::TotalScore], c.score);
    }
}

TEST_F(ImportScorerTest, ScoreFactorsAndContinentFactor)
{
    CPrefixCB = -1;
    Window w;
    w.multTotal = 10;
    w.boxes[Box::TotalPoints] = "9";
    w.boxes[Box::MCont] = " 3";
    Record r = rec("DL1AA", "20");
    r.prefix = "*";
    scoreAll(w, {r});
    EXPECT_EQ(w.boxes[Box::TotalScore], " 300");

    // The contact factor takes the count shown before the single-record
    // scoring empties the counters.
    CPrefixCB = 0;
    TotalQSOs = -1;
    w.boxes[Box::CCount] = "2";
    w.multTotal = 1;
    w.boxes[Box::TotalPoints] = "4";
    importscorer::Hooks h = w.hooks();
    h.clearCounters = [&w] { w.boxes[Box::CCount].clear(); };
    EXPECT_EQ(importscorer::score(Profile::SingleRecord, r, h), importscorer::Flow::Go);
    EXPECT_EQ(w.boxes[Box::TotalScore], " 10");  // 1 x 5 points x 2 contacts
    TotalQSOs = 0;

    w.boxes[Box::TotalPoints] = "9";
    ITUZoneCB = -1;  // ITU zones without summed multipliers
    w.boxes[Box::ITUZ] = " 4";
    scoreAll(w, {r});
    EXPECT_EQ(w.boxes[Box::TotalMult], " 0");
    // The record without a zone counts none: 10 points x 4.
    EXPECT_EQ(w.boxes[Box::ITUZ], " 4");
    EXPECT_EQ(w.boxes[Box::TotalScore], " 40");
    // An empty zone counts none either, as the rescan judges it; a zone does.
    Record zoned = r;
    zoned.zone = "";
    scoreAll(w, {zoned});
    EXPECT_EQ(w.boxes[Box::ITUZ], " 4");
    EXPECT_EQ(w.boxes[Box::TotalScore], " 44");
    zoned.zone = "28";
    scoreAll(w, {zoned});
    EXPECT_EQ(w.boxes[Box::ITUZ], " 5");
    EXPECT_EQ(w.boxes[Box::TotalScore], " 60");
}

TEST_F(ImportScorerTest, InvalidRecordsCountContinentAndBandButNoPoints)
{
    Window w;
    Record r = rec("DL1AA", "20");
    r.invalid = true;
    r.cont = "UNK";
    Record blank = rec("G3AA", "20");
    blank.invalid = true;
    blank.cont = " ";
    scoreAll(w, {r, blank});
    EXPECT_EQ(WorkedContinents, "@UNK^@^");
    EXPECT_EQ(w.boxes[Box::MCont], " 1");
    EXPECT_TRUE(w.boxes[Box::TotalPoints].isEmpty());
    EXPECT_EQ(w.bands.size(), 2u);
}

TEST_F(ImportScorerTest, AValidRecordWithoutCallEndsAfterItsPoints)
{
    Window w;
    Record r = rec("", "20");
    r.call.reset();
    r.freq = "7025";
    EXPECT_EQ(importscorer::score(Profile::SingleRecord, r, w.hooks()), importscorer::Flow::NoCall);
    EXPECT_EQ(w.boxes[Box::TotalPoints], "1");
    EXPECT_TRUE(CurrentFreq.isEmpty());

    r.invalid = true;  // an invalid record goes on to its frequency and score factors
    EXPECT_EQ(importscorer::score(Profile::SingleRecord, r, w.hooks()), importscorer::Flow::Go);
    EXPECT_EQ(CurrentFreq, "7025");
}

TEST_F(ImportScorerTest, EscapeEndsTheRecordAndClearsTheRunningFlag)
{
    RescanRunning = -1;
    WorkedMults = "@KH6^";
    Window w;
    w.send = "ESC";
    Record r = rec("KH6AA", "20");
    r.freq = "14025";
    EXPECT_EQ(importscorer::score(Profile::FullImport, r, w.hooks()), importscorer::Flow::Escaped);
    EXPECT_EQ(RescanRunning, 0);
    EXPECT_TRUE(w.send.isEmpty());
    EXPECT_EQ(CurrentFreq, "14025");
    EXPECT_EQ(WorkedMults, "@KH6^");  // the rest of the record is not scored

    w.send.clear();
    EXPECT_EQ(importscorer::score(Profile::FullImport, r, w.hooks()), importscorer::Flow::Go);
    EXPECT_TRUE(WorkedMults.endsWith("@HI^"));
}

// A score box kept as a number must read as the text the scorer would
// have written there reads.
TEST(ImportScorerCounter, AKeptNumberReadsAsItsTextReads)
{
    const double cases[] = {0.0, -0.0, 13, -5, 1.2e6, 999999999999999.0, 1e15, 2.5, -0.125, 1.0 / 3.0,
                            123456789.123456789, 1e-7, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double n : cases)
        for (const bool blank : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (blank ? " blank" : ""));
            const double text = rescanpass::boxValue(importscorer::counterText(n, blank));
            const double kept = importscorer::counterValue(n, blank);
            EXPECT_EQ(std::signbit(kept), std::signbit(text));
            EXPECT_TRUE(kept == text || (std::isnan(kept) && std::isnan(text)));
        }
    EXPECT_EQ(importscorer::counterText(13, true), QLatin1String(" 13"));
    EXPECT_EQ(importscorer::counterText(-5, true), QLatin1String("-5"));
    EXPECT_EQ(importscorer::counterText(2.5, false), QLatin1String("2.5"));
}

}  // namespace importscorertest
