#include "contest/rules/ExchangeRules.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace exchangerulestest {

using namespace exchrules;
using exchrules::Record;

Record rec(const QVariant& entity, const QVariant& info4, const QVariant& call = QVariant())
{
    Record r;
    r.Entity = entity;
    r.Info4 = info4;
    r.Call = call;
    return r;
}

Env env(const char* contest, const char* ownEntity = "")
{
    Env e;
    e.contestUpper = QString::fromLatin1(contest);
    e.ownEntity = QString::fromLatin1(ownEntity);
    e.countMult = [](Tally& t) { addToBox(t.totalMult, 1); };
    return e;
}

TEST(ExchangeRulesTest, BoxesAddToTheirLeadingNumber)
{
    const struct { const char* box; double n; const char* expected; } cases[] = {
        {"", 150, "150"}, {"abc", 3, "3"}, {" 12", 10, "22"}, {"7 pts", 1, "8"}, {"-5", 10, "5"}};
    for (const auto& c : cases) {
        QString box = QString::fromLatin1(c.box);
        addToBox(box, c.n);
        EXPECT_EQ(box, QLatin1String(c.expected)) << c.box;
    }
}

TEST(ExchangeRulesTest, SectionListsHoldTheirItems)
{
    EXPECT_EQ(UBASections.size(), 359);
    EXPECT_TRUE(QString(UBASections).startsWith(QLatin1String("AAA,CLR")));
    EXPECT_TRUE(QString(UBASections).endsWith(QLatin1String("TOR,ZTM")));
    EXPECT_EQ(UKPrefixList.size(), 62);
}

TEST(ExchangeRulesTest, UbaSpringCountsSectionsAndEntitiesOncePerLog)
{
    const Env e = env("UBA SPRING CONTEST CW", "ON_");
    Tally t;
    const std::vector<std::pair<Record, const char*>> steps = {
        {rec("ON_", "AAA"), "3"}, {rec("ON_", "AAA"), "3"}, {rec("ON_", "UAB"), "4"},
        {rec("ON_", "QQQ"), "5"}, {rec("F", "QQQ"), "6"},  {rec("F", "QQQ"), "6"}};
    for (const auto& [r, total] : steps) {
        checkToT(r, e, t);
        EXPECT_EQ(t.totalMult, QLatin1String(total)) << r.Info4.toString().toStdString();
    }
    EXPECT_EQ(t.worked, QLatin1String("@AAA^@UAB^@ON_^@F^"));
}

TEST(ExchangeRulesTest, UbaSpringSectionTestIsAPartMatchAndTheFirstHoldingTestDecides)
{
    const struct { const char* entity; const char* info4; const char* own; const char* total; } cases[] = {
        {"ON_", "AA", "ON_", "3"},   // part of AAA
        {"ON_", "ON", "ON_", "3"},   // part of ONZ
        {"F", "QQQ", "G", "0"},    // foreign station, foreign entity
        {"F", "", "ON_", "3"},      // an empty exchange is in the list
    };
    for (const auto& c : cases) {
        Tally t{QString(), QStringLiteral("0"), QString()};
        checkUBA(rec(c.entity, c.info4), QString(), env("UBA SPRING", c.own), t);
        EXPECT_EQ(t.totalMult, QLatin1String(c.total)) << c.info4;
    }
    // A null exchange is in no list; the entity rules decide.
    Tally t{QString(), QStringLiteral("0"), QString()};
    checkToT(rec("ON_", QVariant()), env("UBA SPRING", "G"), t);
    EXPECT_EQ(t.worked, QLatin1String("@ON_^"));
}

TEST(ExchangeRulesTest, OtherContestsCountOneMultiplierPerCheck)
{
    Tally t;
    for (int i = 0; i < 2; ++i)
        checkToT(rec("ON", "AAA"), env("CQ WW DX"), t);
    EXPECT_EQ(t.totalMult, QLatin1String("2"));
    EXPECT_TRUE(t.worked.isEmpty());
}

TEST(ExchangeRulesTest, NauryzCountsTheExchangeOncePerPrefix)
{
    Tally t;
    const Env e = env("NAURYZ DX");
    for (const char* prefix : {"20", "40", "20"})
        checkUBA(rec("UN", "AB"), QString::fromLatin1(prefix), e, t);
    EXPECT_EQ(t.totalMult, QLatin1String("2"));
    EXPECT_EQ(t.worked, QLatin1String("@20AB^@40AB^"));
    // An exchange without a value cannot form a token: nothing counts.
    checkUBA(rec("UN", QVariant()), QStringLiteral("80"), e, t);
    EXPECT_EQ(t.totalMult, QLatin1String("2"));
}

TEST(ExchangeRulesTest, CommonwealthBonusCountsThreeContactsPerEntityAndPrefix)
{
    Env e = env("RSGB COMMONWELTH");
    Tally t;
    std::vector<QString> bonuses;
    for (int i = 0; i < 4; ++i) {
        checkUBA(rec("G", QVariant(), "G3ABC"), QStringLiteral("20CW"), e, t);
        bonuses.push_back(t.bonus);
    }
    EXPECT_EQ(bonuses, (std::vector<QString>{"10", "20", "30", "30"}));
    EXPECT_EQ(t.worked, QLatin1String("@120CWG^@220CWG^@320CWG^"));
    checkUBA(rec("G", QVariant(), "G3ABC"), QStringLiteral("40CW"), e, t);
    EXPECT_EQ(t.bonus, QLatin1String("40"));

    // A headquarters station joins the list: keyed by its entity when the
    // entity's text occurs in it (its own call is part of it), else by its call.
    Record hq = rec("VE", "HQ", "CY0HQ");
    hq.Info = QStringLiteral("HQ");
    checkUBA(hq, QStringLiteral("20CW"), e, t);
    EXPECT_TRUE(t.worked.endsWith(QLatin1String("@120CWCY0HQ^"))) << t.worked.toStdString();
    hq.Call = QStringLiteral("VE3HQ");
    checkUBA(hq, QStringLiteral("20CW"), e, t);
    EXPECT_TRUE(t.worked.endsWith(QLatin1String("@120CWVE^"))) << t.worked.toStdString();
    // No UK entity, no HQ, call not listed: nothing.
    const QString before = t.worked;
    checkUBA(rec("VE", QVariant(), "VE3XYZ"), QStringLiteral("20CW"), e, t);
    EXPECT_EQ(t.worked, before);

    e.recalcBonus = false;
    Tally off;
    checkUBA(rec("G", QVariant(), "G3ABC"), QStringLiteral("20CW"), e, off);
    EXPECT_TRUE(off.bonus.isEmpty());
    EXPECT_TRUE(off.worked.isEmpty());
}

TEST(ExchangeRulesTest, QcwaSpecialStationEarnsItsBonusOncePerPrefix)
{
    const Env e = env("QCWA QSO PARTY");
    Tally t;
    const QString special(QcwaSpecialStation);
    checkUBA(rec("K", QVariant(), special), QStringLiteral("20"), e, t);
    checkUBA(rec("K", QVariant(), special), QStringLiteral("20"), e, t);
    checkUBA(rec("K", QVariant(), "W1AW"), QStringLiteral("20"), e, t);
    EXPECT_EQ(t.bonus, QLatin1String("100"));
    checkUBA(rec("K", QVariant(), special), QStringLiteral("40"), e, t);
    EXPECT_EQ(t.bonus, QLatin1String("200"));
}

TEST(ExchangeRulesTest, MillsAwardCountsBothExchangeFieldsOfMoreThanOneCharacter)
{
    const Env e = env("MILLS AWARD");
    Tally t;
    Record r;
    r.Info = QStringLiteral("A");
    esStuff(r, e, t);
    EXPECT_TRUE(t.totalMult.isEmpty());
    r.Info = QStringLiteral("AB");
    r.Info1 = QStringLiteral("CD");
    esStuff(r, e, t);
    esStuff(r, e, t);
    EXPECT_EQ(t.totalMult, QLatin1String("2"));
    EXPECT_EQ(t.worked, QLatin1String("@AB^@CD^"));
    Tally other;
    esStuff(r, env("CQ WW"), other);
    EXPECT_TRUE(other.worked.isEmpty());
}

TEST(ExchangeRulesTest, DdfmCountsWhatFollowsTheFirstSlash)
{
    const Env e = env("DDFM 50 MHZ");
    const struct { const char* call; const char* worked; } cases[] = {
        {"F6ABC/P/29", "@6P/29^"}, {"F6ABC/29", "@629^"}, {"F6ABC", ""}};
    for (const auto& c : cases) {
        Tally t;
        ddfm(rec("F", QVariant(), c.call), QStringLiteral("6"), e, t);
        EXPECT_EQ(t.worked, QLatin1String(c.worked)) << c.call;
        EXPECT_EQ(t.totalMult, QLatin1String(*c.worked ? "1" : "")) << c.call;
    }
}

TEST(ExchangeRulesTest, KveCountsAlaskaHawaiiCanadaAndTheUsa)
{
    Env e = env("ARRL DX");
    e.kvehikl = true;
    const struct { const char* call; bool isK, isVe; const char* worked; const char* total; } cases[] = {
        {"KL7AB", true, false, "@20AK^@20KL7^", "2"},
        {"KH6AB", true, false, "@20HI^@20KH6^", "2"},
        {"VE3AB", false, true, "@20VE^", "1"},
        {"W1AW", true, false, "@20K^", "1"},
        {"DL1AB", false, false, "", ""},
    };
    for (const auto& c : cases) {
        Tally t;
        chkKVEx(QString::fromLatin1(c.call), QStringLiteral("20"), c.isK, c.isVe, e, t);
        chkKVEx(QString::fromLatin1(c.call), QStringLiteral("20"), c.isK, c.isVe, e, t);
        EXPECT_EQ(t.worked, QLatin1String(c.worked)) << c.call;
        EXPECT_EQ(t.totalMult, QLatin1String(c.total)) << c.call;
    }
}

TEST(ExchangeRulesTest, KveIsOffForHolidaySprintsSwitchOffAndCallsWithoutValue)
{
    Env on = env("QRP ARCI HOLIDAY");
    on.kvehikl = true;
    Env off = env("ARRL DX");
    Env nullCall = env("ARRL DX");
    nullCall.kvehikl = true;
    Tally t;
    chkKVEx(QStringLiteral("KL7AB"), QString(), true, false, on, t);
    chkKVEx(QStringLiteral("KL7AB"), QString(), true, false, off, t);
    chkKVEx(QVariant(), QString(), true, false, nullCall, t);
    EXPECT_TRUE(t.worked.isEmpty());
    EXPECT_TRUE(t.totalMult.isEmpty());
}

TEST(ExchangeRulesTest, PodxsCountsCanadaAndTheUsaOncePerLog)
{
    Env e = env("PODXS 070 31 FLAVORS");
    e.kvehikl = true;
    Tally t;
    for (const char* prefix : {"20", "40"}) {
        chkKVEx(QStringLiteral("VE3AB"), QString::fromLatin1(prefix), false, true, e, t);
        chkKVEx(QStringLiteral("W1AW"), QString::fromLatin1(prefix), true, false, e, t);
    }
    EXPECT_EQ(t.worked, QLatin1String("@VE^@K^"));
    EXPECT_EQ(t.totalMult, QLatin1String("2"));
}

// ---- The phrase bonus and the RSGB ROPOCO points ---------------------------

struct PhraseRun
{
    Phrase phrase;
    QString bonus;
    std::vector<QString> bonuses;
    void feed(const char* lastChars)
    {
        for (const char* p = lastChars; *p; ++p) {
            Record r;
            r.Call = QStringLiteral("EI1A") + QLatin1Char(*p);
            QVariant pts;
            chkaa(QStringLiteral("070 CLUB ST PATRICKS"), r, QString(), phrase, bonus, pts);
            bonuses.push_back(bonus);
        }
    }
};

TEST(ExchangeRulesTest, PhraseBonusFillsErinGoBraghInItsFixedOrder)
{
    PhraseRun run;
    run.feed("NIRE");
    EXPECT_EQ(run.bonus, QLatin1String("100"));
    EXPECT_EQ(run.phrase.letters, QLatin1String("XXXX       "));
    EXPECT_EQ(run.phrase.target, QLatin1String("XXXXGOBRAGH"));

    PhraseRun full;
    full.feed("ERINGOBRAGH");
    EXPECT_EQ(full.bonuses[3], QLatin1String("100"));
    EXPECT_EQ(full.bonuses[5], QLatin1String("200"));
    EXPECT_EQ(full.bonuses[9], QLatin1String("200"));
    EXPECT_EQ(full.bonuses[10], QLatin1String("500"));
    EXPECT_EQ(full.phrase.letters, QLatin1String("NNNNNNNNNNN"));
    full.feed("ERINGOBRAGH");
    EXPECT_EQ(full.bonus, QLatin1String("500"));
}

TEST(ExchangeRulesTest, PhraseBonusIgnoresLettersThatAreNotOpen)
{
    PhraseRun run;
    // The second R takes nothing while ERIN is open; a digit, a K and an
    // E after ERIN fill nothing either.
    run.feed("ERRK9");
    EXPECT_EQ(run.phrase.letters, QLatin1String("ER         "));
    run.feed("INE");
    EXPECT_EQ(run.phrase.letters, QLatin1String("XXXX       "));
    EXPECT_EQ(run.bonus, QLatin1String("100"));
    run.feed("R");
    EXPECT_EQ(run.phrase.letters, QLatin1String("XXXX   R   "));

    // A cleared phrase starts again; a call without a value fills nothing.
    PhraseRun fresh;
    Record none;
    QVariant pts;
    chkaa(QStringLiteral("070 CLUB ST"), none, QString(), fresh.phrase, fresh.bonus, pts);
    fresh.feed("E");
    EXPECT_EQ(fresh.phrase.target, QLatin1String("ERINGOBRAGH"));
    EXPECT_EQ(fresh.phrase.letters, QLatin1String("E          "));
}

TEST(ExchangeRulesTest, RopocoPointsByUkEntity)
{
    const struct { const char* own; QVariant entity; const char* expected; } cases[] = {
        {"G", QStringLiteral("GW"), "10"}, {"G", QStringLiteral("F"), "2"},
        {"F", QStringLiteral("F"), "0"},   {"F", QStringLiteral(" G "), "10"},
        {"GM", QStringLiteral("GM"), "0"}, {"", QStringLiteral("DL"), "0"},
        {"G", QVariant(), "2"},
    };
    for (const auto& c : cases) {
        Record r;
        r.Entity = c.entity;
        QVariant pts = QStringLiteral("2");
        Phrase p;
        QString bonus;
        chkaa(QStringLiteral("RSGB ROPOCO CW"), r, QString::fromLatin1(c.own), p, bonus, pts);
        EXPECT_EQ(pts.toString(), QLatin1String(c.expected)) << c.own << " " << c.entity.toString().toStdString();
    }
}

// ---- Bonus stations --------------------------------------------------------

TEST(ExchangeRulesTest, BonusStationsAndTheLocatorBonus)
{
    const struct { const char* contest; QVariant call; QVariant grid; int bonus; } cases[] = {
        {"MISSOURI QSO PARTY", QString(BonusStations[0]), {}, 100},
        {"NEW JERSEY QSO PARTY", QString(BonusStations[1]), {}, 100},
        {"WV QSO PARTY", QString(BonusStations[3]), {}, 100},
        {"TENNESSEE QSO PARTY", QString(BonusStations[4]), {}, 100},
        {"SOUTH DAKOTA QSO PARTY", QString(BonusStations[5]), {}, 100},
        {"HAWAII QSO PARTY", QString(BonusStations[6]), {}, 150},
        {"HAWAII QSO PARTY", QString(BonusStations[6]).toLower(), {}, 0},
        {"HAWAII QSO PARTY", QString(BonusStations[0]), {}, 0},
        {"UKSMG 50MHZ", QStringLiteral("G3ABC"), QStringLiteral("JO02AB"), 500},
        {"UKSMG 50MHZ", QStringLiteral("G3ABC"), QStringLiteral("jo02ab"), 0},
        {"UKSMG 50MHZ", QStringLiteral("G3ABC"), QStringLiteral("JO01AB"), 0},
        {"UKSMG 50MHZ", QStringLiteral("G3ABC"), QVariant(), 0},
        {"50 MHZ SPRING", QStringLiteral("G3ABC"), QStringLiteral("JO02AB"), 0},
    };
    for (const auto& c : cases) {
        Record r;
        r.Call = c.call;
        r.Grid = c.grid;
        QString bonus = QStringLiteral("abc");
        QVariant pts;
        setBonus(QString::fromLatin1(c.contest), r, bonus, pts);
        EXPECT_EQ(bonus, c.bonus ? QString::number(c.bonus) : QStringLiteral("abc")) << c.contest << " " << c.call.toString().toStdString();
    }
    // Each record of the station adds again.
    Record r;
    r.Call = QString(BonusStations[6]);
    QString bonus;
    QVariant pts;
    setBonus(QStringLiteral("HAWAII QSO PARTY"), r, bonus, pts);
    setBonus(QStringLiteral("HAWAII QSO PARTY"), r, bonus, pts);
    EXPECT_EQ(bonus, QLatin1String("300"));
}

TEST(ExchangeRulesTest, NebraskaBonusStationScoresTheRescannedRecordByMode)
{
    for (const auto& [mode, expected] : {std::pair{"PH", "1"}, std::pair{"CW", "2"}}) {
        Record r;
        r.Call = QString(BonusStations[2]);
        r.Mode = QString::fromLatin1(mode);
        QString bonus;
        QVariant pts = QStringLiteral("5");
        setBonus(QStringLiteral("NEBRASKA QSO PARTY"), r, bonus, pts);
        EXPECT_EQ(pts.toString(), QLatin1String(expected));
        EXPECT_EQ(bonus, QLatin1String("100"));
    }
}

// ---- The points of the contact being scored ---------------------------------

struct Set8Fixture : ::testing::Test
{
    Set8Env e;
    ScoredContact row;
    void SetUp() override
    {
        e.contestUpper = QStringLiteral("SOME QSO PARTY");
        e.ownContinent = QStringLiteral("EU");
        e.ownEntity = QStringLiteral("DL");
        e.pointsOwnEntity = 1;
        e.pointsOwnContinent = 2;
        e.pointsOtherContinent = 3;
        e.multListNames = QStringLiteral("@MAKE^@WASH^@ON^");
        e.isK = [](const QString& c) { return c.startsWith(u'W'); };
        e.isVe = [](const QString& c) { return c.startsWith(QLatin1String("VE")); };
        e.prefixFound = [](const QString& c) { return !c.startsWith(QLatin1String("XX")); };
        row.points = QStringLiteral("9");
    }
};

TEST_F(Set8Fixture, BasePointsByContinentAndEntity)
{
    const struct { const char* continent; const char* entity; const char* points; } cases[] = {
        {"EU", "DL", " 1"}, {"EU", "F", " 2"}, {"NA", "DL", " 3"}, {"NA", "K", " 3"}};
    for (const auto& c : cases) {
        row.continent = QString::fromLatin1(c.continent);
        row.entity = QString::fromLatin1(c.entity);
        EXPECT_EQ(set8(row, e), QLatin1String(c.points)) << c.continent << c.entity;
    }
    e.contestUpper = QStringLiteral("UKSMG SUMMER");
    EXPECT_EQ(set8(row, e), QLatin1String("9"));
}

TEST_F(Set8Fixture, FocMembersByDescriptionAndExchangeDigits)
{
    e.contestUpper = QStringLiteral("FOC QSO PARTY");
    e.pointsOtherContinent = 2;
    row.continent = QStringLiteral("NA");
    const struct { const char* opName; const char* col11; const char* points; } cases[] = {
        {"member", "1234", "3"}, {"member", "ABC", " 2"}, {"", "12", "3"},
        {"guest>", "ABC", "0"},  {"guest>", "1234", " 2"}, {"guest>", "", "0"}};
    for (const auto& c : cases) {
        e.opName = QString::fromLatin1(c.opName);
        row.col11 = QString::fromLatin1(c.col11);
        EXPECT_EQ(set8(row, e), QLatin1String(c.points)) << c.opName << " " << c.col11;
    }
}

TEST_F(Set8Fixture, CountyAndStateMustBeListed)
{
    e.countyColumn = 11;
    e.stateColumn = 10;
    const struct { const char* call; const char* county; const char* state; const char* points; } cases[] = {
        {"W1AW", "XYZ", "MA", "0"},     // county not listed, state check not reached
        {"W1AW", "WA", "ON", " 1"},     // a county that begins a listed key passes
        {"W1AW", "WASH", "TX", "0"},    // unlisted state
        {"VE3AB", "MAKE", "ON", " 1"},
        {"XX1AB", "", "12", "0"},       // unknown prefix of a DX station
        {"DL1AB", "", "12", " 1"},
        {"DL1AB", "", "", " 1"},        // empty state: no check
    };
    row.continent = QStringLiteral("EU");
    row.entity = QStringLiteral("DL");
    for (const auto& c : cases) {
        row.call = QString::fromLatin1(c.call);
        row.county = QString::fromLatin1(c.county);
        row.state = QString::fromLatin1(c.state);
        EXPECT_EQ(set8(row, e), QLatin1String(c.points)) << c.call;
    }
    e.contestUpper = QStringLiteral("LIGHTHOUSE CHRISTMAS LIGHTS");
    row.call = QStringLiteral("XX1AB");
    row.state = QStringLiteral("12");
    EXPECT_EQ(set8(row, e), QLatin1String(" 1"));
}

// ---- Contests without a rule ------------------------------------------------

// The names of the contests the program ships, in capitals, as the rescan
// asks the rules about them, and a few names the rules' keys are part of.
QStringList contestNamesInCapitals()
{
    QStringList names{QStringLiteral("UBA SPRING CONTEST CW"), QStringLiteral("RSGB COMMONWELTH"),
                      QStringLiteral("MILLS AWARD"), QStringLiteral("UKSMG 50MHZ")};
    for (const QString& name : qvktest::shippedContestNames())
        names << name.toUpper();
    return names;
}

// Records that meet every branch of the rules: sections, entities, bonus
// stations, the locator bonus, the phrase's letters and two-letter exchanges.
std::vector<Record> recordsForEveryRule()
{
    std::vector<Record> records;
    const auto add = [&](const QVariant& call, const QVariant& entity, const QVariant& info4, const QVariant& info = {},
                         const QVariant& grid = {}, const QVariant& mode = {}) {
        Record r;
        r.Call = call;
        r.Entity = entity;
        r.Info4 = info4;
        r.Info = info;
        r.Info1 = info;
        r.Grid = grid;
        r.Mode = mode;
        r.PTS = QStringLiteral("2");
        records.push_back(r);
    };
    add(QStringLiteral("ON4AA"), QStringLiteral("ON_"), QStringLiteral("AAA"));
    add(QStringLiteral("ON4AB"), QStringLiteral("ON_"), QStringLiteral("UAB"));
    add(QStringLiteral("ON4AC"), QStringLiteral("ON_"), QStringLiteral("QQQ"));
    add(QStringLiteral("UN7AA"), QStringLiteral("UN"), QStringLiteral("KZ01"));
    add(QStringLiteral("G3HQ"), QStringLiteral("G"), QVariant(), QStringLiteral("HQ"));
    add(QStringLiteral("GW4AA"), QStringLiteral("GW"), QVariant(), QStringLiteral("AB"), QStringLiteral("JO02AB"));
    add(QString(QcwaSpecialStation), QStringLiteral("K"), QVariant());
    add(QStringLiteral("K1ERIN"), QStringLiteral("K"), QVariant(), QStringLiteral("CD"), {}, QStringLiteral("PH"));
    add(QStringLiteral("W1GO"), QStringLiteral("F"), QVariant());
    for (const QLatin1StringView station : BonusStations)
        add(QString(station), QStringLiteral("K"), QVariant(), {}, {}, QStringLiteral("PH"));
    return records;
}

// The rescan skips a rule for the contests that have no part of it, without
// reading the record: a rule that changes anything for a contest must say it
// applies to that contest.
TEST(ExchangeRulesTest, ARuleThatChangesAnythingForAContestAppliesToIt)
{
    const QStringList names = contestNamesInCapitals();
    ASSERT_GT(names.size(), 200);
    const std::vector<Record> records = recordsForEveryRule();
    QStringList applying[4];
    for (const QString& name : names) {
        for (const char* own : {"ON_", "K", "G"}) {
            Env e = env("", own);
            e.contestUpper = name;
            e.recalcBonus = true;
            Tally uba{QStringLiteral("^"), QStringLiteral("1"), QStringLiteral("5")};
            Tally mills = uba;
            Phrase phrase;
            QString phraseBonus = QStringLiteral("5"), stationBonus = QStringLiteral("5");
            bool chkaaChanged = false, setBonusChanged = false;
            for (const Record& r : records) {
                checkUBA(r, QStringLiteral("20CW"), e, uba);
                esStuff(r, e, mills);
                QVariant pts = r.PTS;
                chkaa(name, r, e.ownEntity, phrase, phraseBonus, pts);
                chkaaChanged = chkaaChanged || pts != r.PTS;
                pts = r.PTS;
                setBonus(name, r, stationBonus, pts);
                setBonusChanged = setBonusChanged || pts != r.PTS;
            }
            const Tally untouched{QStringLiteral("^"), QStringLiteral("1"), QStringLiteral("5")};
            const auto changed = [&](const Tally& t) {
                return t.worked != untouched.worked || t.totalMult != untouched.totalMult || t.bonus != untouched.bonus;
            };
            const std::string at = name.toStdString() + " own " + own;
            if (changed(uba))
                EXPECT_TRUE(checkUBAApplies(name)) << at;
            if (changed(mills))
                EXPECT_TRUE(esStuffApplies(name)) << at;
            if (chkaaChanged || phraseBonus != QLatin1String("5") || !phrase.target.isEmpty() ||
                !phrase.letters.isEmpty())
                EXPECT_TRUE(chkaaApplies(name)) << at;
            if (setBonusChanged || stationBonus != QLatin1String("5"))
                EXPECT_TRUE(setBonusApplies(name)) << at;
            if (changed(uba))
                applying[0] << name;
            if (changed(mills))
                applying[1] << name;
            if (chkaaChanged)
                applying[2] << name;
            if (setBonusChanged || stationBonus != QLatin1String("5"))
                applying[3] << name;
        }
    }
    // The records do meet the rules: each rule changes something somewhere.
    for (const QStringList& list : applying)
        EXPECT_FALSE(list.isEmpty());
    EXPECT_FALSE(checkUBAApplies(QStringLiteral("CQ WORLD WIDE DX CONTEST")));
    EXPECT_FALSE(chkaaApplies(QStringLiteral("CQ WORLD WIDE DX CONTEST")));
    EXPECT_FALSE(setBonusApplies(QStringLiteral("CQ WORLD WIDE DX CONTEST")));
}

// The answers are kept for the name last asked about: a name asked after
// another, a name back again, a copy of a name, and a name grown or shortened
// in place are each answered for their own letters.
TEST(ExchangeRulesTest, WhetherARuleAppliesFollowsTheNameAsked)
{
    QString inPlace = QStringLiteral("UBA SPRING CONTEST");
    struct Asked
    {
        QString name;
        bool uba, mills, chkaa, bonus;
    };
    const auto ask = [](const QString& name) {
        return std::array<bool, 4>{checkUBAApplies(name), esStuffApplies(name), chkaaApplies(name),
                                   setBonusApplies(name)};
    };
    const std::vector<Asked> sequence{
        {QStringLiteral("CQ WORLD WIDE DX CONTEST"), false, false, false, false},
        {inPlace, true, false, false, false},
        {QStringLiteral("MILLS AWARD SPRINT"), false, true, false, false},
        {QStringLiteral("RSGB ROPOCO"), false, false, true, false},
        {QStringLiteral("RSGB ROPOCO"), false, false, true, false},
        {QStringLiteral("HAWAII QSO PARTY"), false, false, false, true},
        {QStringLiteral("CQ WORLD WIDE DX CONTEST"), false, false, false, false},
        {inPlace, true, false, false, false},
    };
    for (const Asked& a : sequence) {
        const std::array<bool, 4> expected{a.uba, a.mills, a.chkaa, a.bonus};
        EXPECT_EQ(ask(a.name), expected) << a.name.toStdString();
        EXPECT_EQ(ask(QString(a.name.constData(), a.name.size())), expected) << "a copy of " << a.name.toStdString();
    }
    // The same string changed where it lies.
    QString name = QStringLiteral("HAWAII QSO PARTY");
    EXPECT_TRUE(setBonusApplies(name));
    name.replace(0, 6, QStringLiteral("OHIO  "));
    EXPECT_FALSE(setBonusApplies(name)) << name.toStdString();
    name = QStringLiteral("RSGB ROPOCO 2");
    EXPECT_TRUE(chkaaApplies(name));
    name.chop(8);
    EXPECT_FALSE(chkaaApplies(name)) << name.toStdString();
}

}  // namespace exchangerulestest
