// The rescan's rule steps before the grid squares, on plain records: what
// each registers in the worked strings, counts as multipliers and adds to
// the score boxes, record after record.
#include "contest/rescan/RescanRules.h"
#include "contest/rescan/RescanSteps.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace rescanrulestest {

using rescan::Box;
using rescanrules::Field;
using rescanrules::Record;

Field f(const char* v) { return v ? Field(QString::fromLatin1(v)) : Field(); }
QString answer(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

// A record of a call on a band, its prefix, not a dupe, with points.
Record rec(const char* call, const char* band = "20", const char* prefix = nullptr)
{
    Record r;
    r.call = f(call);
    r.band = f(band);
    r.prefix = f(prefix);
    r.dupe = false;
    r.invalid = false;
    r.pts = 1;
    return r;
}

class RescanRules : public ::testing::Test
{
protected:
    rescan::Frame fr;
    rescanrules::Hooks h;
    std::map<Box, QString> boxes;
    QStringList counted;  // the bands passed to the multiplier count
    QStringList calls;    // the other rules called
    QString member = QStringLiteral("No");

    void SetUp() override
    {
        h.box = [this](Box b) { return boxes[b]; };
        h.setBox = [this](Box b, const QString& t) { boxes[b] = t; };
        h.adjMult = [this](const QString& band) { counted << band; };
        h.checkK = [](const QString& c) {
            return answer(c.startsWith(QLatin1Char('W')) || c.startsWith(QLatin1Char('K')) ||
                          c.startsWith(QLatin1Char('N')));
        };
        h.checkVe = [](const QString& c) { return answer(c.startsWith(QLatin1String("VE")) || c.startsWith(QLatin1String("VA"))); };
        h.checkJA = [](const QString& c) { return answer(c.startsWith(QLatin1String("JA"))); };
        h.checkVK = [](const QString& c) { return answer(c.startsWith(QLatin1String("VK"))); };
        // Letters, then everything up to the last digit.
        h.prefixOf = [](const QString& call) {
            qsizetype last = -1;
            for (qsizetype i = 0; i + 1 < call.size(); ++i)
                if (call[i].isDigit())
                    last = i;
            return last < 0 ? QString() : call.left(last + 1);
        };
        h.isFRACAP = [](const QString& e) { return e == QLatin1String("TI") ? QStringLiteral("Yes") : QStringLiteral("NO"); };
        h.checkUBA = [this](const QString& key) { calls << "CheckUBA " + key; };
        h.checkToT = [this] { calls << QStringLiteral("CheckToT"); };
        h.firstFF = [this] { calls << QStringLiteral("FirstFF"); };
        h.checkMem1 = [this] { return member; };
        h.chkKVEx = [this](const QString& call, const QString&, const QString&) { calls << "chkKVEx " + call; };
        h.zeroPoints = [this] { calls << QStringLiteral("PTS 0"); };
        fr.contestName = QStringLiteral("TEST CONTEST");
        fr.today = QStringLiteral("03-07-2024");
    }
    void contest(const char* name) { fr.contestName = QString::fromLatin1(name); }
    // The band key as the driver builds it per record.
    void onBand(const Record& r) { fr.bandKey = Each_Band ? r.band.value_or(QString()) : QString(); }
};

// ---- Early rules -------------------------------------------------------------------

TEST_F(RescanRules, MaritimeMobileOfArrlTenCountsOnceAndSkipsToTheTail)
{
    contest("ARRL TEN METER CONTEST");
    Record mm = rec("W1AW/MM");
    mm.pref = f(" W1 ");
    QsoCols[4] = QStringLiteral("W1AW/MM");
    EXPECT_EQ(rescanrules::earlyRules(fr, mm, h), rescan::Flow::Tail);
    EXPECT_EQ(WorkedMults, QStringLiteral("@W1^"));
    EXPECT_EQ(counted, QStringList{QStringLiteral("20")});
    // The same prefix again goes through the whole sequence.
    EXPECT_EQ(rescanrules::earlyRules(fr, mm, h), rescan::Flow::Go);
    EXPECT_EQ(counted.size(), 1);
    // "/mm" in small letters is no maritime mobile.
    QsoCols[4] = QStringLiteral("K2XX/mm");
    mm.pref = f("K2");
    EXPECT_EQ(rescanrules::earlyRules(fr, mm, h), rescan::Flow::Go);
    EXPECT_EQ(WorkedMults, QStringLiteral("@W1^"));
}

TEST_F(RescanRules, OwnCallCountAndQsoPartyCountyFlag)
{
    OwnCall = QStringLiteral("DL1ABC");
    contest("WAEDX CW");
    for (const char* user2 : {"DL1ABC", "dl1abc", "DL1AB"}) {
        Record r = rec("OH2AA");
        r.user2 = f(user2);
        rescanrules::earlyRules(fr, r, h);
    }
    EXPECT_EQ(WaeOwnCallCount, 1);

    struct Case
    {
        const char* contest;
        const char* county;
        int16_t before;
        int16_t after;
    };
    const Case cases[] = {
        {"MICHIGAN QSO PARTY", "WASH", 0, -1},
        {"MICHIGAN QSO PARTY", "OH", -1, 0},
        {"MICHIGAN QSO PARTY", nullptr, 0, -1},  // no county counts as long
        {"MICHIGAN QSO PARTY 2024", "OH", -1, -1},  // only the exact name
        {"PENNSYLVANIA QSO PARTY 2024", "OH", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + (c.county ? c.county : "Null"));
        contest(c.contest);
        HasCountyColumn = c.before;
        Record r = rec("K8AA");
        r.county = f(c.county);
        rescanrules::earlyRules(fr, r, h);
        EXPECT_EQ(HasCountyColumn, c.after);
    }
}

// ---- Prefix, entity and bonus-station tokens ----------------------------------------

TEST_F(RescanRules, EveryNewPrefixCountsWhenTheListIsAllPrefixes)
{
    DAT = QStringLiteral("ALLPREF.DAT");
    Each_Band = -1;
    struct Step
    {
        const char* call;
        const char* band;
        const char* entity;
        bool counts;
    };
    const Step steps[] = {
        {"DL1AA", "20", "DL", true},
        {"DL1ZZ", "20", "DL", false},  // same prefix, same band
        {"DL2AA", "20", "DL", true},   // another digit
        {"DL1AA", "40", "DL", true},   // another band
        {"AAA", "20", "DL", false},    // no prefix: nothing
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.call);
        const int before = static_cast<int>(counted.size());
        Record r = rec(s.call, s.band);
        r.entity = f(s.entity);
        onBand(r);
        rescanrules::prefixEntityTokens(fr, r, h);
        EXPECT_EQ(counted.size() - before, s.counts ? 1 : 0);
    }
    EXPECT_EQ(WorkedPrefixes, QStringLiteral("@20DL1^@20DL2^@40DL1^"));
    EXPECT_EQ(WorkedEntities, QStringLiteral("@20DL^@40DL^"));

    // In the Estonian open a foreign prefix is registered but not counted.
    WorkedPrefixes.clear();
    counted.clear();
    contest("ES-OPEN HF CHAMPIONSHIP");
    Record foreign = rec("OH2AA");
    foreign.entity = f("OH");
    rescanrules::prefixEntityTokens(fr, foreign, h);
    EXPECT_TRUE(WorkedPrefixes.contains(QLatin1String("OH2")));
    EXPECT_TRUE(counted.isEmpty());

    // Another list file: prefixes are registered, never counted.
    DAT = QStringLiteral("STATE.DAT");
    contest("TEST CONTEST");
    Record other = rec("G3AA");
    rescanrules::prefixEntityTokens(fr, other, h);
    EXPECT_TRUE(counted.isEmpty());
    EXPECT_TRUE(WorkedPrefixes.contains(QLatin1String("@20G3^")));
}

TEST_F(RescanRules, EntityAndStationBonusesCreditEachOnce)
{
    struct Case
    {
        const char* contest;
        bool recalc;
        const char* info1;
        const char* bonus;  // after two records of one entity and station
    };
    const Case cases[] = {
        {"OPEN UKRAINE RTTY", true, nullptr, "10"},
        {"OPEN UKRAINE RTTY", false, nullptr, "0"},
        {"AGCW YL CW PARTY", true, nullptr, "1"},
        {"LQP - LOCUST QSO PARTY", true, "LOCUST", "5000"},
        {"LQP - LOCUST QSO PARTY", true, "locust", "0"},
        {"LQP - LOCUST QSO PARTY", false, "LOCUST", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + (c.info1 ? c.info1 : ""));
        contest(c.contest);
        BonusRecalcOn = c.recalc ? -1 : 0;
        WorkedMults.clear();
        boxes[Box::Bonus] = QStringLiteral("0");
        for (int i = 0; i < 2; ++i) {
            Record r = rec("UR5AA");
            r.entity = f("UR");
            r.info1 = f(c.info1);
            rescanrules::prefixEntityTokens(fr, r, h);
        }
        EXPECT_EQ(boxes[Box::Bonus], QString::fromLatin1(c.bonus));
    }
}

// ---- State and section tokens ------------------------------------------------------

TEST_F(RescanRules, StatesCountPerModeAndOnceInTheWholeOfCwt)
{
    USAStateCB = -1;
    struct Step
    {
        const char* contest;
        const char* state;
        const char* band;
        const char* mode;
        const char* token;  // appended, or nullptr
    };
    const Step steps[] = {
        {"STATE QSO PARTY", "OH", "20", "CW", "@CWOH^"},
        {"STATE QSO PARTY", "OH", "40", "CW", nullptr},  // same mode, another band
        {"STATE QSO PARTY", "OH", "40", "SSB", "@SSBOH^"},
        {"STATE QSO PARTY", " ", "40", "SSB", nullptr},  // no exchange: step skipped
        {"CWT", "1234", "20", "CW", "@1234^"},
        {"CWT", "1234", "40", "SSB", nullptr},
        {"Hungarian DX Contest", "123", "20", "CW", nullptr},  // a serial number
        {"Hungarian DX Contest", "HA", "20", "CW", "@CWHA^"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.contest) + " " + s.state + " " + s.band);
        contest(s.contest);
        const QString before = WorkedMults;
        Record r = rec("K8AA", s.band);
        r.info4 = f(s.state);
        r.mode = f(s.mode);
        rescanrules::stateSection(fr, r, h);
        EXPECT_EQ(WorkedMults.mid(before.size()), s.token ? QString::fromLatin1(s.token) : QString());
    }
    // New states are handed on to the section rule.
    EXPECT_EQ(calls.count(QStringLiteral("CheckToT")), 4);
}

TEST_F(RescanRules, ContestRulesOfNewExchanges)
{
    USAStateCB = -1;
    BonusRecalcOn = -1;
    // 7QP: a two-letter exchange gives no points outside the home area.
    contest("7QP QSO PARTY");
    for (const char* own : {"WA", "OH"}) {
        OwnState = QString::fromLatin1(own);
        calls.clear();
        for (const char* x : {"OR", "ORDES"}) {
            Record r = rec("K7AA");
            r.info4 = f(x);
            r.mode = f("CW");
            rescanrules::stateSection(fr, r, h);
            if (OwnState == QLatin1String("OH") && QLatin1String(x) == QLatin1String("OR")) {
                EXPECT_EQ(r.pts, 0.0);
            } else {
                EXPECT_EQ(r.pts, 1.0) << own << " " << x;
            }
        }
        EXPECT_EQ(calls.count(QStringLiteral("PTS 0")), OwnState == QLatin1String("OH") ? 1 : 0);
    }

    // Black Sea club members share one key; each is still new by its own token.
    contest("BLACK SEA CUP");
    WorkedMults.clear();
    for (int i = 0; i < 2; ++i) {
        Record r = rec("LZ1AA");
        r.info4 = f("BSCC");
        r.mode = f("CW");
        rescanrules::stateSection(fr, r, h);
    }
    EXPECT_EQ(WorkedMults, QStringLiteral("@CWXXXX^@CWXXXX^"));

    // SKCC: the member's letters add their bonuses once.
    contest("SKCC WEEKEND SPRINT");
    boxes[Box::Bonus] = QStringLiteral("0");
    for (int i = 0; i < 2; ++i) {
        Record r = rec("K1AA");
        r.info4 = f("1234S");
        r.mode = f("CW");
        rescanrules::stateSection(fr, r, h);
    }
    EXPECT_EQ(boxes[Box::Bonus], QStringLiteral("15"));

    // RSGB 1.8: only 160 m adds five points and recomputes the score.
    contest("RSGB 1.8 MHZ CONTEST");
    boxes[Box::PPower] = QStringLiteral(" 0");
    boxes[Box::TotalPoints] = QStringLiteral("7");
    for (const char* band : {"80", "160"}) {
        Record r = rec("G3AA", band);
        r.info4 = f(band);  // a fresh exchange each time
        r.mode = f("CW");
        rescanrules::stateSection(fr, r, h);
    }
    EXPECT_EQ(boxes[Box::PPower], QStringLiteral("5"));
    EXPECT_EQ(boxes[Box::TotalScore], QStringLiteral(" 12"));

    // BUCHAREST: only YO stations bring new exchanges.
    contest("BUCHAREST DIGITAL CONTEST");
    WorkedMults.clear();
    for (const char* entity : {"DL", "YO"}) {
        Record r = rec("YO3AA");
        r.entity = f(entity);
        r.info4 = f("B");
        r.mode = f("CW");
        rescanrules::stateSection(fr, r, h);
    }
    EXPECT_EQ(WorkedMults, QStringLiteral("@CWB^"));
}

// ---- First-W marks and zones -------------------------------------------------------

TEST_F(RescanRules, ZonesCountOncePerBandKey)
{
    struct Case
    {
        bool cq, itu, eachBand;
        const char* cqz;  // CQ zones of the records
        const char* ituz;  // ITU zones of the records
        const char* cqCount;
        const char* ituCount;
    };
    // Records on 20, 40, 20 and 20 m.
    const Case cases[] = {
        {true, false, true, "14 14 14 0", "28 28 28 28", " 2", "0"},
        {true, false, false, "14 14 5 x", "28 28 28 28", " 2", "0"},
        {true, true, false, "14 15 14 14", "28 29 28 28", " 2", "0"},
        {false, true, true, "14 14 14 14", "28 28 29 0", "0", " 3"},
    };
    const char* bands[] = {"20", "40", "20", "20"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cqz) + " / " + c.ituz);
        CQZoneCB = c.cq ? -1 : 0;
        ITUZoneCB = c.itu ? -1 : 0;
        Each_Band = c.eachBand ? -1 : 0;
        WorkedCQZones.clear();
        boxes[Box::CQZ] = QStringLiteral("0");
        boxes[Box::ITUZ] = QStringLiteral("0");
        const QStringList cqz = QString::fromLatin1(c.cqz).split(QLatin1Char(' '));
        const QStringList ituz = QString::fromLatin1(c.ituz).split(QLatin1Char(' '));
        for (int i = 0; i < 4; ++i) {
            Record r = rec("DL1AA", bands[i]);
            r.cqZone = cqz[i];
            r.zone = ituz[i];
            onBand(r);
            rescanrules::firstWZones(fr, r, h);
        }
        EXPECT_EQ(boxes[Box::CQZ], QString::fromLatin1(c.cqCount));
        EXPECT_EQ(boxes[Box::ITUZ], QString::fromLatin1(c.ituCount));
    }

    // A record without a zone counts nothing; RRTC counts its Info instead.
    CQZoneCB = 0;
    ITUZoneCB = -1;
    fr.bandKey.clear();
    WorkedCQZones.clear();
    boxes[Box::ITUZ] = QStringLiteral("0");
    Record none = rec("DL1AA");
    rescanrules::firstWZones(fr, none, h);
    contest("RRTC CW CONTEST");
    for (const char* info : {"UA3", "UA3", "UA9"}) {
        Record r = rec("UA3AA");
        r.zone = f("29");
        r.info = f(info);
        rescanrules::firstWZones(fr, r, h);
    }
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@UA3^@UA9^"));
    EXPECT_EQ(boxes[Box::ITUZ], QStringLiteral(" 2"));
    EXPECT_EQ(QsoCols[4], QStringLiteral("UA3AA"));
}

// ---- First countries, country letters and bonuses -------------------------------------

TEST_F(RescanRules, FirstCountryCountsOnceAcrossBandsAndDupesOnlyRecord)
{
    FirstCountry = -1;
    struct Step
    {
        const char* call;
        const char* prefix;
        bool dupe;
        double pts;
        bool counts;
    };
    const Step steps[] = {
        {"DL1AA", "DL", false, 1, true},
        {"DL2BB", "DL", false, 1, false},   // same country, another band below
        {"VE3AA", "VE", true, 1, false},    // dupe: recorded, not counted
        {"VA7ZZ", "VE", false, 1, false},   // Canada is already recorded
        {"W1AW", "K", false, 1, true},      // "@US"
        {"F5AA", "F", false, 0, false},     // no points: counts as present
        {"F6BB", "F", false, 2, true},
        {"1A0KM", nullptr, false, 1, false},  // no prefix: nothing recorded
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.call);
        const int before = static_cast<int>(counted.size());
        Record r = rec(s.call, "40", s.prefix);
        r.dupe = s.dupe;
        r.pts = s.pts;
        rescanrules::firstCountries(fr, r, h);
        EXPECT_EQ(counted.size() - before, s.counts ? 1 : 0);
    }
    EXPECT_EQ(FirstCountryMults, QStringLiteral("@DL@VE@US@F"));

    // While ALLPrefixCopy is on countries are recorded, not counted.
    ALLPrefixCopy = -1;
    counted.clear();
    Record r = rec("OH2AA", "20", "OH");
    rescanrules::firstCountries(fr, r, h);
    EXPECT_TRUE(counted.isEmpty());
    EXPECT_TRUE(FirstCountryMults.endsWith(QLatin1String("@OH")));
}

TEST_F(RescanRules, CountryLettersAndContinentPoints)
{
    FirstW = -1;
    VKCall = JACall = ZLCall = -1;
    MyContinent = QStringLiteral("NA");
    boxes[Box::PPower] = QStringLiteral(" 0");
    for (const char* name : {"DL-DX RTTY CONTEST", "dl-dx rtty contest"}) {
        contest(name);
        for (const char* call : {"DL1AA", "DK2BB", "W1AW", "K2XX", "VE3AA", "JA1AA", "VK2AA", "ZM1AA", "ZS6AA"}) {
            Record r = rec(call);
            r.entity = f(QString::fromLatin1(call).startsWith(QLatin1Char('D')) ? "DL" : "X");
            rescanrules::firstCountries(fr, r, h);
        }
    }
    // Two DL stations of the named contest, 5 points each outside Europe.
    EXPECT_EQ(boxes[Box::PPower], QStringLiteral(" 10"));
    EXPECT_EQ(FirstLetters, QStringLiteral("WVJXZ"));

    // Europe gives 3.
    MyContinent = QStringLiteral("EU");
    contest("DL-DX RTTY CONTEST");
    Record dl = rec("DL1AA");
    dl.entity = f("DL");
    rescanrules::firstCountries(fr, dl, h);
    EXPECT_EQ(boxes[Box::PPower], QStringLiteral(" 13"));
}

TEST_F(RescanRules, BandBonusesOfAnartsAndAutumnSprint)
{
    BonusRecalcOn = -1;
    contest("ANARTS WW RTTY");
    boxes[Box::Bonus] = QStringLiteral("0");
    for (const char* band : {"80", "40", "20", "15", "10", "160", "20"}) {
        Record r = rec("VK2AA", band);
        r.entity = f(" VK ");
        rescanrules::firstCountries(fr, r, h);
    }
    EXPECT_EQ(boxes[Box::Bonus], QStringLiteral("1600"));

    contest("AUTUMN SPRINT");
    boxes[Box::Bonus] = QStringLiteral("0");
    for (const char* pref : {"UA9A", "UA9A", "R9", "9"}) {
        Record r = rec("UA9AA");
        r.entity = f("UA9");
        r.pref = f(pref);
        rescanrules::firstCountries(fr, r, h);
    }
    EXPECT_EQ(boxes[Box::Bonus], QStringLiteral("40"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@UA9A^@R9^"));
    EXPECT_TRUE(counted.isEmpty());
}

// ---- Call-area and prefix-area multipliers ------------------------------------------

TEST_F(RescanRules, CallAreasCountOncePerBandKey)
{
    WCall = SCSCisMult = VECall = SCDCisMult = -1;
    Each_Band = -1;
    struct Step
    {
        const char* call;
        const char* band;
        bool dupe;
        bool counts;
    };
    const Step steps[] = {
        {"W1AW", "20", false, true},
        {"K1ZZ", "20", false, false},  // area W1 again on 20 m
        {"W1AW", "40", false, true},   // another band key
        {"W2AA", "20", true, false},   // a dupe
        {"VE3AA", "20", false, true},
        {"VA3ZZ", "20", false, false},  // VE and VA share the area
        {"KAAA", "20", false, false},   // no digit, no area
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.call) + " " + s.band);
        const int before = static_cast<int>(counted.size());
        Record r = rec(s.call, s.band);
        r.dupe = s.dupe;
        onBand(r);
        rescanrules::callAreas(fr, r, h);
        EXPECT_EQ(counted.size() - before, s.counts ? 1 : 0);
    }
    EXPECT_EQ(WorkedMults, QStringLiteral("@20W1^@40W1^@20VE3^"));

    // NoMult: nothing counted or recorded.
    NoMult = -1;
    WorkedMults.clear();
    counted.clear();
    Record w5 = rec("W5AA");
    onBand(w5);
    rescanrules::callAreas(fr, w5, h);
    EXPECT_TRUE(WorkedMults.isEmpty());
    EXPECT_TRUE(counted.isEmpty());
}

TEST_F(RescanRules, CountiesAllPrefixCopyAndPowerFactorInCallAreas)
{
    WCall = SCSCisMult = -1;
    HasCountyColumn = -1;
    for (const char* county : {" ASH ", "ASH", "BUT"}) {
        Record r = rec("W8AA");
        r.county = f(county);
        rescanrules::callAreas(fr, r, h);
    }
    EXPECT_EQ(counted.size(), 2);
    EXPECT_EQ(WorkedMults, QStringLiteral("@ASH^@BUT^"));

    // Recorded but not counted while ALLPrefixCopy is on.
    HasCountyColumn = 0;
    ALLPrefixCopy = -1;
    counted.clear();
    Record r = rec("W9AA");
    rescanrules::callAreas(fr, r, h);
    EXPECT_TRUE(counted.isEmpty());
    EXPECT_TRUE(WorkedMults.endsWith(QLatin1String("@W9^")));

    // A power factor puts the multiplier box to 1 for every record.
    ZLCall = PowerM = -1;
    boxes[Box::TotalMult] = QStringLiteral("7");
    Record dl = rec("DL1AA");
    rescanrules::callAreas(fr, dl, h);
    EXPECT_EQ(boxes[Box::TotalMult], QStringLiteral("1"));
}

TEST_F(RescanRules, PrefixAreasRecordWithoutCounting)
{
    ALLPrefixCB = -1;
    WCall = SCSCisMult = ZLCall = DCisMult = -1;
    for (const char* nPrefix : {"W1", " W1 ", "ZL2", "DL1"}) {
        Record r = rec("X");
        r.nPrefix = f(nPrefix);
        rescanrules::prefixAreas(fr, r, h);
    }
    EXPECT_EQ(WorkedNPrefixes, QStringLiteral("@W1^@ZL2^"));
    EXPECT_TRUE(counted.isEmpty());

    // Nothing with a county column or for a dupe.
    WorkedNPrefixes.clear();
    Record dupe = rec("X");
    dupe.nPrefix = f("W2");
    dupe.dupe = true;
    rescanrules::prefixAreas(fr, dupe, h);
    HasCountyColumn = -1;
    Record county = rec("X");
    county.nPrefix = f("W3");
    rescanrules::prefixAreas(fr, county, h);
    EXPECT_TRUE(WorkedNPrefixes.isEmpty());
}

// ---- Member-prefix multipliers ---------------------------------------------------------

TEST_F(RescanRules, MemberPrefixesByContest)
{
    Member = QStringLiteral("ON,DL");
    SPisMult = MemberIsCountry = -1;
    member = QStringLiteral("Yes");
    struct Case
    {
        const char* contest;
        const char* entity;
        const char* info;
        const char* band;
        int counts;  // multipliers counted for one new member
        bool recorded;
    };
    const Case cases[] = {
        {"MEMBER CONTEST", "DL", "", "20", 1, true},
        {"RDA CONTEST", "DL", "", "20", 0, false},
        {"rda contest", "DL", "", "20", 0, false},
        {"UBA LOW BAND WINTER-CONTEST", "ON_", "", "80", 1, true},
        {"UBA LOW BAND WINTER-CONTEST", "DL", "", "80", 0, true},
        {"RSGB 21/28 MHZ", "DL", "AB", "20", 0, true},
        {"UCWC CONTEST", "DL", "", "20", 1, true},
        {"UCWC CONTEST", "DL", "", "80", 2, true},
        {"WWPMC", "DL", "", "20", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.entity + " " + c.band);
        contest(c.contest);
        WorkedMults.clear();
        counted.clear();
        MemberValue1 = QStringLiteral("DL");
        Record r = rec("DL1AA", c.band, "DL");
        r.entity = f(c.entity);
        r.info = f(c.info);
        rescanrules::memberPrefixes(fr, r, h);
        EXPECT_EQ(counted.size(), c.counts);
        EXPECT_EQ(WorkedMults == QLatin1String("@DL^"), c.recorded);
    }

    // A member list of blanks, a dupe, or a no from the member test: nothing.
    contest("MEMBER CONTEST");
    counted.clear();
    WorkedMults.clear();
    MemberValue1 = QStringLiteral("DL");
    Member = QStringLiteral("   ");
    Record r = rec("DL1AA", "20", "DL");
    rescanrules::memberPrefixes(fr, r, h);
    Member = QStringLiteral("DL");
    r.dupe = true;
    rescanrules::memberPrefixes(fr, r, h);
    r.dupe = false;
    member = QStringLiteral("No");
    rescanrules::memberPrefixes(fr, r, h);
    EXPECT_TRUE(counted.isEmpty());
    EXPECT_TRUE(WorkedMults.isEmpty());
}

TEST_F(RescanRules, CountryTestThatFailsIsNoYes)
{
    // The USA test fails with an error: the station is credited neither with
    // a USA call area nor as the USA's first contact.
    h.checkK = rescan::guarded([](const QString&) -> QString {
        throw platform::RuntimeError(3021, QStringLiteral("No current record."));
    });
    WCall = SCSCisMult = FirstCountry = FirstW = -1;
    Record r = rec("W1AW", "20", "K");
    rescanrules::callAreas(fr, r, h);
    rescanrules::firstCountries(fr, r, h);
    EXPECT_TRUE(WorkedMults.isEmpty());
    EXPECT_TRUE(FirstLetters.isEmpty());
    EXPECT_EQ(FirstCountryMults, QStringLiteral("@K"));  // by its prefix
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(h.checkK(QStringLiteral("W1AW")), QString());
}

// The area of a portable call is the one it names: a lone digit after the
// slash, or the prefix before or after the call.
TEST_F(RescanRules, AreaKeyIsSuffixAndAreaDigit)
{
    EXPECT_EQ(rescanrules::areaKey(QStringLiteral("W"), QStringLiteral("KH6AB")), QStringLiteral("W6"));
    EXPECT_EQ(rescanrules::areaKey(QStringLiteral("VE"), QStringLiteral("VA3ZZ/7")), QStringLiteral("VE7"));
    EXPECT_EQ(rescanrules::areaKey(QStringLiteral("W"), QStringLiteral("K1ZW/4")), QStringLiteral("W4"));
    EXPECT_EQ(rescanrules::areaKey(QStringLiteral("VE"), QStringLiteral("W1ABC/VE3")), QStringLiteral("VE3"));
    EXPECT_EQ(rescanrules::areaKey(QStringLiteral("JA"), QStringLiteral("7J1ABC")), QStringLiteral("JA7"));
    EXPECT_TRUE(rescanrules::areaKey(QStringLiteral("W"), QStringLiteral("KAAA")).isEmpty());
}

// The worked-token index answers as QString::contains does while the string
// it is asked about is changed between questions by others: grown at its
// end, in place or as a copy, emptied and grown again, put back to an earlier
// text, changed before its end; with tokens holding a mark of their own, a
// token left open that a later text closes, and strings long and short.
TEST(WorkedTokensTest, AnswersAsTheStringItselfThroughEveryChange)
{
    QString long1;
    for (int i = 0; i < 200; ++i)
        long1 += QStringLiteral("@20P%1^").arg(i);
    using Change = std::function<void(QString&, rescanrules::WorkedTokens&)>;
    QString kept;
    const std::vector<std::pair<const char*, Change>> changes{
        {"own appends", [](QString& s, auto& w) { w.append(s, QStringLiteral("@20DL^")); w.append(s, QStringLiteral("@40DL^")); }},
        {"grown elsewhere in place", [](QString& s, auto&) { s += QStringLiteral("@20K^"); }},
        {"kept and grown as a copy", [&kept](QString& s, auto&) { kept = s; s += QStringLiteral("@15JA^"); }},
        {"put back to the kept text", [&kept](QString& s, auto&) { s = kept; }},
        {"a token left open", [](QString& s, auto&) { s += QStringLiteral("@80OH"); }},
        {"closed by the next text", [](QString& s, auto&) { s += QStringLiteral("2^@10F^"); }},
        {"a token with a mark inside", [](QString& s, auto& w) { w.append(s, QStringLiteral("@10A@B^")); }},
        {"changed before its end", [](QString& s, auto&) { s.replace(QStringLiteral("@20DL^"), QStringLiteral("@20DX^")); }},
        {"emptied and grown again", [](QString& s, auto&) { s.clear(); s += QStringLiteral("@20G^@20DX^"); }},
        {"long", [&long1](QString& s, auto& w) { s = long1; w.append(s, QStringLiteral("@20LAST^")); }},
        {"long, changed at its start", [](QString& s, auto&) { s[1] = u'4'; }},
        {"stray marks", [](QString& s, auto&) { s += QStringLiteral("^^@@20Y^ @20Z ^"); }},
    };
    const QStringList asked{
        QStringLiteral("@20DL^"), QStringLiteral("@40DL^"), QStringLiteral("@20K^"), QStringLiteral("@15JA^"),
        QStringLiteral("@80OH2^"), QStringLiteral("@80OH^"), QStringLiteral("@10F^"), QStringLiteral("@B^"),
        QStringLiteral("@10A@B^"), QStringLiteral("@20DX^"), QStringLiteral("@20G^"), QStringLiteral("@20P0^"),
        QStringLiteral("@40P0^"), QStringLiteral("@20P199^"), QStringLiteral("@20LAST^"), QStringLiteral("@20Y^"),
        QStringLiteral("@20Z ^"), QStringLiteral("@^"), QStringLiteral("20K"), QStringLiteral("@20"),
    };
    QString text;
    rescanrules::WorkedTokens tokens;
    for (const auto& [what, change] : changes) {
        change(text, tokens);
        for (const QString& token : asked) {
            // Asked as a band key and a key, cut anywhere, and whole.
            if (token.size() >= 2 && token.startsWith(u'@') && token.endsWith(u'^')) {
                const QString inner = token.mid(1, token.size() - 2);
                for (qsizetype cut = 0; cut <= inner.size(); ++cut)
                    EXPECT_EQ(tokens.hasKey(text, inner.left(cut), inner.mid(cut)), text.contains(token))
                        << what << ": " << token.toStdString() << " cut at " << cut;
            }
            EXPECT_EQ(tokens.has(text, token), text.contains(token)) << what << ": " << token.toStdString();
        }
    }
}

}  // namespace rescanrulestest
