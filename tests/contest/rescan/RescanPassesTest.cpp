// The rescan's per-record multiplier steps on a plain frame: what each step
// registers in the worked strings, what it counts and adds to the score
// boxes, and where it sends the record.
#include "contest/rescan/RescanPasses.h"
#include "contest/definitions/ContestKeys.h"

#include <QStringList>

#include <iterator>

#include <gtest/gtest.h>

namespace rescanpassestest {

using namespace rescanpass;

// A null pointer gives a Field without a value, which the steps treat differently from one holding
// an empty string. The candidate rows use this for a record with no prefix.
Field f(const char* v) { return v ? Field(QString::fromLatin1(v)) : Field(); }
QString answer(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

// GoogleTest builds a new fixture for each TEST_F, so frame, record and logs start fresh per test.
// Within one test they carry over from call to call, so the tests clear what they do not want to
// keep.
class RescanSteps : public ::testing::Test
{
protected:
    Frame fr;
    PassRecord r;
    Hooks h;
    QStringList counted;  // bands passed to the multiplier count
    QStringList calls;    // the other hooks called, in order
    // The reply of the checkMem1 hook. The hook reads it through this when called, so a test may
    // change it after SetUp has run.
    QString member = QStringLiteral("No");

    void SetUp() override
    {
        // The count hook only logs the band, so counted.size() is the number of multipliers a step
        // has counted.
        h.adjMult = [this](const QString& band) { counted << band; };
        // Only calls starting with W or K pass as USA here. A test that uses an N or A call would
        // get "No".
        h.checkK = [](const QString& c) { return answer(c.startsWith(QLatin1Char('W')) || c.startsWith(QLatin1Char('K'))); };
        h.checkVe = [](const QString& c) { return answer(c.startsWith(QLatin1String("VE"))); };
        h.checkXE = [](const QString& c) { return answer(c.startsWith(QLatin1String("XE"))); };
        h.checkJA = [](const QString& c) { return answer(c.startsWith(QLatin1String("JA"))); };
        h.checkVK = [](const QString&) { return answer(false); };
        h.checkRA = [](const QString& c) { return answer(c.startsWith(QLatin1String("UA"))); };
        // Besides replying, this hook fills the two member keys in the frame from the record's
        // Info and call, trimmed. Without that side effect the member steps would have no key to
        // work with.
        h.checkMem1 = [this](Frame& fr2) {
            fr2.memberInfoKey = r.info.value_or(QString()).trimmed();
            fr2.memberCallKey = r.call.value_or(QString()).trimmed();
            return member;
        };
        // Only the call is logged; the two other arguments are ignored, so the tests cannot see
        // what was passed there.
        h.chkKVEx = [this](const QString& call, const QString&, const QString&) { calls << "chkKVEx " + call; };
        h.doz = [this](const QString& key, const QString& bk, const QString& call) {
            calls << "DOZ " + key + " " + bk + " " + call;
        };
        // dupe and invalid are optional values, and a missing one is not the same as false. They
        // are set here so that the default record counts as a valid first contact.
        r.band = f("20");
        r.dupe = false;
        r.invalid = false;
    }
    void contest(const char* name) { fr.contest = QString::fromLatin1(name); }
};

// ---- Grid squares --------------------------------------------------------------

TEST_F(RescanSteps, GridVariantsRegisterCountAndGiveBonuses)
{
    struct Row
    {
        const char* contest;
        bool recalc;
        const char* grids;  // one record per square, separated by blanks
        const char* worked;
        int counts;
        const char* bonus;
    };
    // In the first row JO45AB and JO45CD both shorten to JO45, so three records give two squares
    // and 1000 in all. The SRR row keeps two letters, so KO85 and KO99 are one KO. The moon rows
    // keep six characters and register two squares; with recalc off they still register, but the
    // bonus box stays empty.
    const Row rows[] = {
        {"EDR NORDIC", true, "JO45AB JO45CD JO46", "@JO45^@JO46^", 0, "1000"},
        {"NRAU (NAC) 50", true, "JO45 KO12", "@JO45^@KO12^", 0, "500"},
        {"VHF MEMORIAL", true, "SP01 KO12 SP01", "@SP01^@KO12^", 0, "350"},
        {"SRR Field Day", true, "KO85 KO99", "@KO^", 0, "100"},
        {"Moon Contest", true, "KO85AA KO85AB", "@KO85AA^@KO85AB^", 0, "20"},
        {"Moon Contest", false, "KO85AA KO85AB", "@KO85AA^@KO85AB^", 0, ""},
        // Small letters pass the entry test but not the variant test.
        {"xx (nac) yy", true, "JO45 JO45", "@JO45^", 1, ""},
    };
    for (const Row& row : rows) {
        // A new frame empties the worked string and the bonus box between rows. It also resets the
        // settings, so gridHF and recalcBonus must be set after it.
        fr = Frame{};
        counted.clear();
        contest(row.contest);
        fr.recalcBonus = row.recalc;
        fr.s.gridHF = true;
        // The records of one row share the frame, so a repeated square meets the token left by the
        // earlier one.
        for (const QString& g : QString::fromLatin1(row.grids).split(QLatin1Char(' '))) {
            r.grid = g;
            gridSquares(fr, r, h);
        }
        EXPECT_EQ(fr.workedMults, QLatin1String(row.worked)) << row.contest;
        EXPECT_EQ(counted.size(), row.counts) << row.contest;
        EXPECT_EQ(fr.bonus, QLatin1String(row.bonus)) << row.contest;
    }
}

TEST_F(RescanSteps, GridBandSquares)
{
    fr.s.gridHF = true;
    contest("TOEC WW GRID CW");
    fr.bandKey = "20";
    r.grid = f("KO85");
    gridSquares(fr, r, h);
    fr.bandKey = "40";
    gridSquares(fr, r, h);
    gridSquares(fr, r, h);
    // KO85 shortens to KO behind the band key. It is new on 20 and again on 40, and the third call
    // finds @40KO^ and counts nothing, which leaves two counts.
    EXPECT_EQ(fr.workedMults, QLatin1String("@20KO^@40KO^"));
    EXPECT_EQ(counted.size(), 2);

    fr = Frame{};
    counted.clear();
    fr.s.gridHF = true;
    contest("SL CONTEST");
    // FRO is registered as XXX, so its own value does not show up in the worked string. Each of
    // the three calls therefore finds it new, appends the same token and counts again.
    r.grid = f("FRO");
    for (int i = 0; i < 3; ++i)
        gridSquares(fr, r, h);
    EXPECT_EQ(fr.workedMults, QLatin1String("@XXX^@XXX^@XXX^"));
    EXPECT_EQ(counted.size(), 3);

    fr = Frame{};
    counted.clear();
    fr.s.gridHF = true;
    // The new square JO01 counts once with allPrefixCopy on. With it off, the new square JO02
    // counts twice, which takes the total from 1 to 3.
    fr.s.allPrefixCopy = true;
    contest("LOW POWER SPRING");
    r.grid = f("JO01");
    gridSquares(fr, r, h);
    EXPECT_EQ(counted.size(), 1);
    fr.s.allPrefixCopy = false;
    r.grid = f("JO02");
    gridSquares(fr, r, h);
    EXPECT_EQ(counted.size(), 3);

    fr = Frame{};
    fr.s.gridHF = true;
    contest("UKSMG SUMMER");
    // The record still holds JO02, since only the frame was replaced. The credit of this contest
    // goes to the pPower box, not to the bonus box.
    gridSquares(fr, r, h);
    EXPECT_EQ(fr.pPower, QLatin1String("500"));
}

TEST_F(RescanSteps, GridStepLeavesOtherContestsAlone)
{
    contest("CQ WW");
    // The key is set beforehand to show that the step returns without touching it. Clearing
    // multKey in a contest without grid squares would lose a key set by another step.
    fr.multKey = "K";
    r.grid = f("FN31");
    gridSquares(fr, r, h);
    EXPECT_EQ(fr.multKey, QLatin1String("K"));
    EXPECT_TRUE(fr.workedMults.isEmpty());
}

// ---- Member multipliers ----------------------------------------------------------

TEST_F(RescanSteps, MemberCountriesByBandOrOverAll)
{
    fr.s.member = ",X,";
    fr.s.spIsMult = true;
    fr.s.memberIsCountry = true;
    member = "Yes";
    r.info = f("123");
    // The strings are cleared at the start of each turn, so the check after the loop sees only
    // what Club Contest left. DIG is run again on its own below.
    for (const char* c : {"DIG QSO Party", "Club Contest"}) {
        fr.workedMults.clear();
        counted.clear();
        contest(c);
        for (const char* band : {"20", "40"}) {
            fr.bandKey = band;
            memberMults(fr, r, h);
        }
    }
    // Club Contest puts the band in front of the member number, so 123 is new on 20 and on 40.
    EXPECT_EQ(fr.workedMults, QLatin1String("@20123^@40123^"));
    EXPECT_EQ(counted.size(), 2);
    fr.workedMults.clear();
    counted.clear();
    contest("DIG QSO Party");
    for (const char* band : {"20", "40"}) {
        fr.bandKey = band;
        memberMults(fr, r, h);
    }
    // DIG leaves the band out of the key: 123 registered on 20 is found again on 40 and counts
    // once.
    EXPECT_EQ(fr.workedMults, QLatin1String("@123^"));
    EXPECT_EQ(counted.size(), 1);
}

TEST_F(RescanSteps, MemberCountryExceptions)
{
    struct Row
    {
        const char* contest;
        const char* info;
        const char* call;
        const char* band;
        bool allCopy;
        const char* worked;
        int counts;
    };
    // Registering and counting are separate results here. JAPAN INT DX registers W1AW and JA1AA
    // alike but counts only the JA call. The two Mexico rows differ only in letter case, and only
    // the capitals count. UCWC on 40 counts twice for one token. With allPrefixCopy on, DARC XMAS
    // still counts while Club Contest only registers.
    const Row rows[] = {
        {"VERNON Club", "A1", "W1AW", "20", false, "@XX^", 1},
        {"ALL MIE", "A1", "JA2MEX", "20", false, "@A1^", 1},
        {"JAPAN INT DX", "A1", "W1AW", "20", false, "@A1^", 0},
        {"JAPAN INT DX", "A1", "JA1AA", "20", false, "@A1^", 1},
        {"Mexico Intl RTTY Contest", "5", "W1AW", "40", false, "@5^", 0},
        {"MEXICO INTL RTTY CONTEST", "5", "W1AW", "40", false, "@5^", 1},
        {"UCWC Contest", "A1", "W1AW", "40", false, "@A1^", 2},
        {"DARC XMAS", "A1", "W1AW", "20", true, "@A1^", 1},
        {"Club Contest", "A1", "W1AW", "20", true, "@A1^", 0},
        {"FRANCE BPSK", "A1", "W1AW", "40", false, "@A1^", 0},
    };
    fr.s.member = ",X,";
    fr.s.spIsMult = true;
    fr.s.memberIsCountry = true;
    fr.ownCall = "DL1AA";
    member = "Yes";
    for (const Row& row : rows) {
        fr.workedMults.clear();
        counted.clear();
        contest(row.contest);
        fr.s.allPrefixCopy = row.allCopy;
        r.info = f(row.info);
        r.call = f(row.call);
        // Only the record's band changes. The frame's band key is left empty, so the expected
        // tokens carry no band.
        r.band = f(row.band);
        r.entity = f("K");
        memberMults(fr, r, h);
        EXPECT_EQ(fr.workedMults, QLatin1String(row.worked)) << row.contest;
        EXPECT_EQ(counted.size(), row.counts) << row.contest;
    }
    // A replaced key is tested under its own value: the next QSO counts again.
    fr.workedMults.clear();
    counted.clear();
    contest("VERNON Club");
    fr.s.allPrefixCopy = false;
    // The record still holds A1 from the last row. The first call registers @XX^, the second looks
    // for A1, does not find it and counts again, which makes two.
    memberMults(fr, r, h);
    memberMults(fr, r, h);
    EXPECT_EQ(counted.size(), 2);
    // A dupe, or a record without a dupe value, takes no country branch.
    r.dupe.reset();
    memberMults(fr, r, h);
    EXPECT_EQ(counted.size(), 2);
}

TEST_F(RescanSteps, MemberEntitiesAndCalls)
{
    fr.s.member = ",X,";
    fr.s.spIsMult = true;
    fr.s.memberIsEntity = true;
    member = "Yes";
    contest("OK-OM DX");
    r.info = f("12");
    memberMults(fr, r, h);
    EXPECT_TRUE(counted.isEmpty());
    contest("HOLYLAND DX");
    // The first contest ran while the record had no entity and counted nothing. Here the member
    // counts, yet no token goes into workedMults.
    r.entity = f("4X");
    memberMults(fr, r, h);
    EXPECT_EQ(counted.size(), 1);
    EXPECT_TRUE(fr.workedMults.isEmpty());

    // The new frame drops memberIsEntity, so only the call rule is active from here on. The member
    // reply stays "Yes", as it belongs to the fixture.
    fr = Frame{};
    counted.clear();
    fr.s.member = ",X,";
    fr.s.spIsMult = true;
    fr.s.memberIsCall = true;
    contest("MINI-CWT TEST");
    r.call = f("W1AW");
    fr.bandKey = "40";
    memberMults(fr, r, h);
    fr.bandKey = "20";
    memberMults(fr, r, h);
    // The token carries the band of the first contact, but the call counts once over both bands:
    // W1AW on 20 adds nothing after 40.
    EXPECT_EQ(fr.workedMults, QLatin1String("@40W1AW^"));
    EXPECT_EQ(counted.size(), 1);

    // HA - Happy New Year: a member station counts by its call once per
    // band, as the entry screen's look-up counts it.
    fr.workedMults.clear();
    counted.clear();
    contest("HA - Happy New Year Contest");
    r.call = f("HA5HNY");
    for (const char* band : {"40", "40", "20"}) {
        fr.bandKey = QLatin1String(band);
        memberMults(fr, r, h);
    }
    EXPECT_EQ(fr.workedMults, QLatin1String("@40HA5HNY^@20HA5HNY^"));
    EXPECT_EQ(counted.size(), 2);

    fr.workedMults.clear();
    counted.clear();
    contest("HUNGARIAN STRAIGHT KEY");
    // The key is the digit with the letter after it, behind the band key 20 left by the loop
    // above. HA5AB gives 205A, and HG5AZ gives the same key and is no new multiplier.
    for (const char* call : {"HA5AB", "HG5AZ", "HA0XX"}) {
        r.call = f(call);
        memberMults(fr, r, h);
    }
    // HA0XX holds no digit 1 to 9 and keeps the key before it.
    EXPECT_EQ(fr.workedMults, QLatin1String("@205A^"));
    EXPECT_EQ(counted.size(), 1);

    fr.workedMults.clear();
    counted.clear();
    contest("SARL HF CW");
    r.info = f("77");
    fr.bandKey = "20";
    memberMults(fr, r, h);
    EXPECT_EQ(fr.pPower, QLatin1String("2"));
    // One new member number registers its token twice but counts once. The pPower box gets 2 for
    // the contact on 20 and 4 more on 40, which makes the 6 checked below.
    EXPECT_EQ(fr.workedMults, QLatin1String("@2077^@2077^"));
    EXPECT_EQ(counted.size(), 1);
    fr.bandKey = "40";
    memberMults(fr, r, h);
    EXPECT_EQ(fr.pPower, QLatin1String("6"));

    contest("U.S. Club Party");
    counted.clear();
    memberMults(fr, r, h);
    EXPECT_TRUE(counted.isEmpty());
}

// ---- Continents and band key --------------------------------------------------------

TEST_F(RescanSteps, ContinentsAndBandKey)
{
    fr.mCont = " 0";
    // Blanks around the continent are trimmed, so " EU " is the known EU and two blanks equal the
    // empty text. Four tokens result but the box rises only to 3, so one of them is registered
    // without being counted.
    for (const char* c : {"EU", " EU ", "UNK", "", "  ", "NA"}) {
        r.cont = f(c);
        continentsAndBandKey(fr, r);
    }
    // A record without a continent value adds neither a token nor a count.
    r.cont.reset();
    continentsAndBandKey(fr, r);
    EXPECT_EQ(fr.workedContinents, QLatin1String("@EU^@UNK^@^@NA^"));
    EXPECT_EQ(fr.mCont, QLatin1String(" 3"));

    struct Row
    {
        bool eachBand, perMode;
        const char* contest;
        const char* key;
    };
    // The key is the band followed by the mode, each only if its setting is on. Daily Memorial
    // puts the date in front, so 12-17-2026 and 20 join to 12-17-202620. It comes twice with CQ WW
    // between, so a result held over from the contest before would show.
    const Row rows[] = {
        {true, true, "CQ WW", "20CW"},
        {false, true, "CQ WW", "CW"},
        {false, false, "CQ WW", ""},
        {true, false, "Daily Memorial", "12-17-202620"},
        {true, false, "CQ WW", "20"},
        {true, false, "Daily Memorial", "12-17-202620"},
    };
    // The padding is deliberate: the expected keys hold the trimmed band and mode.
    r.band = f(" 20");
    r.mode = f("CW ");
    fr.today = "12-17-2026";
    const auto run = [&](const Row* from, const Row* to) {
        for (const Row* row = from; row != to; ++row) {
            fr.s.eachBand = row->eachBand;
            fr.s.perMode = row->perMode;
            contest(row->contest);
            continentsAndBandKey(fr, r);
            EXPECT_EQ(fr.bandKey, QLatin1String(row->key)) << row->contest;
        }
    };
    run(std::begin(rows), std::end(rows));
    // The dated key renamed by the settings: the contests named by it now.
    const QString kept = contestkeys::DailyMemorialKey;
    contestkeys::DailyMemorialKey = QStringLiteral("DATED SPRINT");
    // Once the key is renamed, the old contest name loses its date. "Dated Sprint" matches "DATED
    // SPRINT", so letter case does not matter.
    const Row renamed[] = {
        {true, false, "Daily Memorial", "20"},
        {true, false, "Dated Sprint", "12-17-202620"},
        {true, false, "CQ WW", "20"},
    };
    run(std::begin(renamed), std::end(renamed));
    contestkeys::DailyMemorialKey = kept;
    // The first table must hold again after the key is put back, which fails if anything derived
    // from the renamed key is held on to.
    run(std::begin(rows), std::end(rows));
}

// ---- Points, record check and candidates --------------------------------------------------

TEST_F(RescanSteps, PointsOnlyForValidRecords)
{
    QStringList bands;
    h.whatBand = [&](const QString& b) { bands << b; };
    fr.totalPoints = " 0";
    fr.msg = "x";
    r.pts = 3;
    r.invalid = true;
    EXPECT_EQ(pointsStep(fr, r, h), Next::RecordWrite);
    // A missing invalid flag is handled like a true one: the record goes to RecordWrite, adds no
    // points and leaves the message as it was.
    r.invalid.reset();
    EXPECT_EQ(pointsStep(fr, r, h), Next::RecordWrite);
    EXPECT_EQ(fr.msg, QLatin1String("x"));
    r.invalid = false;
    EXPECT_EQ(pointsStep(fr, r, h), Next::Continue);
    // Missing points count as nothing, and the record still goes on. The total stays at the 3 of
    // the call before, written without the leading blank of the starting " 0".
    r.pts.reset();
    EXPECT_EQ(pointsStep(fr, r, h), Next::Continue);
    EXPECT_EQ(fr.totalPoints, QLatin1String("3"));
    EXPECT_TRUE(fr.msg.isEmpty());
    // The band hook runs on all four calls, also on the two that end in RecordWrite, so it must
    // come before the validity test.
    EXPECT_EQ(bands.size(), 4);
}

TEST_F(RescanSteps, FracapRegistersOtherEntitiesOnce)
{
    // The negative reply is spelled "NO" here, unlike the "No" of the other country hooks.
    h.isFRACAP = [](const QString& e) { return e == QLatin1String("TI") ? QStringLiteral("Yes") : QStringLiteral("NO"); };
    contest("FRACAP");
    r.entity = f("DL");
    r.call = f("DL1AA");
    // A new entity outside the FRACAP group is registered, counted and sent to CloseOut. The next
    // DL contact finds the token and continues, and TI continues without leaving a token.
    EXPECT_EQ(pointsStep(fr, r, h), Next::CloseOut);
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(pointsStep(fr, r, h), Next::Continue);
    r.entity = f("TI");
    EXPECT_EQ(pointsStep(fr, r, h), Next::Continue);
    EXPECT_EQ(fr.workedMults, QLatin1String("@DL^"));
}

TEST_F(RescanSteps, BrokenRecordStopsTheRun)
{
    QString shown;
    h.brokenRecord = [&](const QString& m) { shown = m; };
    // The count text is placed in the message as it stands, so the operator can find the record.
    fr.countText = "57";
    r.call.reset();
    EXPECT_EQ(recordCheck(fr, r, h), Next::Stop);
    EXPECT_EQ(shown, QLatin1String("Can not continue. Record 57 is invalid"));
}

TEST_F(RescanSteps, CandidateWaysAndExits)
{
    struct Row
    {
        const char* contest;
        const char* call;
        const char* prefix;
        const char* entity;
        const char* worked;
        Next next;
        const char* candidate;
    };
    // ARRL TEN METER takes the entity for DL1AA but the prefix for W1AW. INDIANA QSO PARTY matches
    // by its exact name: with a year added, the record gets IN and goes on. A worked DL1 goes to
    // the tail in CQ WPX while a worked W1 continues. A missing prefix leads to RecordWrite with
    // an empty candidate.
    const Row rows[] = {
        {"CQ WPX", "W1AW", "W*", "K", "", Next::RecordTail, ""},
        {"ARR PSK63", "CT1AA", "CT", "CT", "", Next::Continue, "XX"},
        {"ARRL TEN METER", "DL1AA", "DL1", "DL", "", Next::Continue, "DL"},
        {"ARRL TEN METER", "W1AW", "W1", "K", "", Next::Continue, "W1"},
        {"INDIANA QSO PARTY", "W9AA", "IN", "K", "", Next::RecordWrite, ""},
        {"INDIANA QSO PARTY 2026", "W9AA", "IN", "K", "", Next::Continue, "IN"},
        {"CQ WPX", "DL1AA", "DL1", "DL", "@20DL1^", Next::RecordTail, "DL1"},
        {"CQ WPX", "W1AW", "W1", "K", "@20W1^", Next::Continue, "W1"},
        {"SNOWSHOECCC", "DL1AA", "DL1", "DL", "", Next::RecordTail, "DL1"},
        {"CQ WPX", "DL1AA", nullptr, "DL", "", Next::RecordWrite, ""},
    };
    fr.bandKey = "20";
    for (const Row& row : rows) {
        // The leftover text shows whether the step sets or clears the candidate itself instead of
        // passing on that of the record before.
        fr.multCandidate = "LEFTOVER";
        contest(row.contest);
        fr.workedMults = row.worked;
        r.call = f(row.call);
        r.prefix = f(row.prefix);
        r.entity = f(row.entity);
        EXPECT_EQ(recordCheck(fr, r, h), row.next) << row.contest << " " << row.call;
        // The candidate goes unchecked where a row expects RecordTail with an empty one. That is
        // only the "W*" row, whose exit alone is tested.
        if (row.next != Next::RecordTail || QString::fromLatin1(row.candidate).size()) {
            EXPECT_EQ(fr.multCandidate, QLatin1String(row.candidate)) << row.contest << " " << row.call;
        }
    }
}

TEST_F(RescanSteps, CountyCandidatesAndKeys)
{
    fr.countyColumnUsed = true;
    // The list holds full county names, and ABB is accepted as the beginning of ABBEVILLE. XYZ
    // begins none of them and is sent to RecordWrite.
    fr.neededMults = "@ABBEVILLE @BERKELEY ";
    contest("SC QSO PARTY");
    r.call = f("W4AA");
    r.county = f("ABB");
    for (const char* band : {"20", "40"}) {
        fr.bandKey = band;
        EXPECT_EQ(recordCheck(fr, r, h), Next::Continue);
        EXPECT_EQ(fr.multCandidate, QLatin1String("ABB"));
    }
    r.county = f("XYZ");
    EXPECT_EQ(recordCheck(fr, r, h), Next::RecordWrite);
    // The worked key is registered before the county is looked up, since the refused XYZ appears
    // here too. The bands keep the two ABB contacts apart.
    EXPECT_EQ(fr.workedKeys, QLatin1String("@20ABB^@40ABB^@40XYZ^"));
}

TEST_F(RescanSteps, RsgbFiftyCountsOnlyQsosWithTheUk)
{
    contest("RSGB 50 MHz Trophy");
    r.call = f("DL1AA");
    r.prefix = f("DL1");
    r.entity = f("DL");
    r.grid = f("JO40AB");
    // With F at home and DL worked, neither side is in the UK and the record goes to the tail.
    // With G at home the same record continues, and JO40AB is registered as JO40.
    fr.myEntity = "F";
    EXPECT_EQ(recordCheck(fr, r, h), Next::RecordTail);
    fr.myEntity = "G";
    EXPECT_EQ(recordCheck(fr, r, h), Next::Continue);
    EXPECT_TRUE(fr.workedMults.contains(QLatin1String("@JO40^")));
}

TEST_F(RescanSteps, NewCandidateRegistrationAndDxCount)
{
    fr.bandKey = "20";
    r.call = f("DL1AA");
    r.entity = f("DL");
    fr.multCandidate = "DL1";
    contest("CQ WPX");
    fr.s.allPrefixCB = true;
    // Registered at once: the count step finds it worked.
    EXPECT_EQ(newCandidate(fr, r, h), Next::Continue);
    EXPECT_EQ(fr.workedMults, QLatin1String("@20DL1^"));
    EXPECT_TRUE(counted.isEmpty());

    fr.workedMults.clear();
    contest("UBA SPRING");
    // allPrefixCB is still on, but here the candidate is counted as well as registered, unlike in
    // CQ WPX above.
    EXPECT_EQ(newCandidate(fr, r, h), Next::Continue);
    EXPECT_EQ(fr.workedMults, QLatin1String("@20DL1^"));
    EXPECT_EQ(counted.size(), 1);

    contest("YLRL DX YL");
    // The change of band makes DL1 new again: the token for 40 is appended after the one for 20.
    fr.bandKey = "40";
    fr.worked = false;
    QString marked;
    EXPECT_EQ(newCandidate(fr, r, h), Next::RecordTail);
    EXPECT_EQ(fr.workedMults, QLatin1String("@20DL1^@40DL1^"));

    fr.workedMults.clear();
    fr.worked = false;
    fr.s.wCall = true;
    fr.multCandidate = "W1";
    contest("Some Prefix Test");
    EXPECT_EQ(newCandidate(fr, r, h), Next::CloseOut);

    fr.workedMults = "@40W1^";
    // The candidate is already worked, both by its token and by the flag. The step then writes "0"
    // through the column hook and goes to the tail.
    fr.worked = true;
    h.markColumn8 = [&](const QString& t) { marked = t; };
    contest("Memorial Cup");
    EXPECT_EQ(newCandidate(fr, r, h), Next::RecordTail);
    EXPECT_EQ(marked, QLatin1String("0"));
}

// The count's tests decide before the record registers its candidate. The
// contests whose prefixes their own steps count leave the candidate alone:
// neither registered nor counted here. The QSO parties counted here count a
// county new when the record came, once.
TEST_F(RescanSteps, TheCountDecidesBeforeTheRecordRegistersItsCandidate)
{
    r.entity = f("DL");
    r.call = f("DL1ABC");
    fr.bandKey = "20";
    fr.s.allPrefixCB = true;
    // Both contests share one frame, so a token left by the first would also fail the second. The
    // trace names the contest in a failure.
    for (const char* c : {"Oceania DX Contest", "TOPS Activity Contest"}) {
        SCOPED_TRACE(c);
        contest(c);
        fr.multCandidate = "DL1";
        EXPECT_EQ(newCandidate(fr, r, h), Next::Continue);
        EXPECT_TRUE(fr.workedMults.isEmpty()) << fr.workedMults.toStdString();
        EXPECT_TRUE(counted.isEmpty());
    }

    // The new frame drops the band key and allPrefixCB, so the county token has no band in front.
    fr = Frame{};
    fr.countyColumnUsed = true;
    contest("Pennsylvania QSO Party");
    r.call = f("W3AA");
    r.entity = f("K");
    r.cont = f("NA");
    fr.multCandidate = "ALL";
    EXPECT_EQ(newCandidate(fr, r, h), Next::Continue);
    EXPECT_EQ(fr.workedMults, QLatin1String("@ALL^"));
    EXPECT_EQ(counted.size(), 1);
    fr.worked = true; // the county's next record, as the record check finds it
    EXPECT_EQ(newCandidate(fr, r, h), Next::RecordTail);
    EXPECT_EQ(counted.size(), 1);
}

// ---- Pass steps -----------------------------------------------------------------------

TEST_F(RescanSteps, PassGateAndGroups)
{
    // With the three groups on together, the gate and the place of the station decide what
    // happens, not a setting that is off.
    fr.s.scscIsMult = fr.s.scdcIsMult = fr.s.dcIsMult = true;
    fr.bandKey = "20";
    contest("Any Contest");
    r.call = f("W1AW");
    r.cont = f("NA");
    // Two gates are tried in turn, first a dupe and then allPrefixCB. Either one must keep the
    // steps from counting.
    r.dupe = true;
    passSteps(fr, r, h);
    r.dupe = false;
    fr.s.allPrefixCB = true;
    passSteps(fr, r, h);
    EXPECT_TRUE(counted.isEmpty());
    fr.s.allPrefixCB = false;
    // USA: count, then the Alaska/Hawaii tokens.
    EXPECT_EQ(passSteps(fr, r, h), Next::CloseOut);
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(calls, QStringList{"chkKVEx W1AW"});
    // Another North American station: chkKVEx, then the AACC close counts.
    r.call = f("CO2AA");
    passSteps(fr, r, h);
    EXPECT_EQ(counted.size(), 2);
    // Outside North America.
    r.call = f("DL1AA");
    r.cont = f("EU");
    r.pts = 1;
    passSteps(fr, r, h);
    EXPECT_EQ(counted.size(), 3);
    // A contact outside North America needs points to count: with 1 point the total went to 3,
    // with 0 it stays there.
    r.pts = 0;
    passSteps(fr, r, h);
    EXPECT_EQ(counted.size(), 3);
    // These contests take no count here, even with the point restored. " cwt " and "Indiana
    // Sprint" show that blanks around the name and letter case do not matter.
    for (const char* c : {"IARU REGION ONE FD", " cwt ", "Indiana Sprint", "TENNESSEE QSO PARTY"}) {
        contest(c);
        r.pts = 1;
        passSteps(fr, r, h);
    }
    EXPECT_EQ(counted.size(), 3);
}

TEST_F(RescanSteps, UksmgSummerBonusPoints)
{
    fr.s.scscIsMult = fr.s.dcIsMult = fr.s.scdcIsMult = true;
    contest("UKSMG SUMMER");
    r.call = f("DL1AA");
    r.cont = f("EU");
    r.entity = f("DL");
    r.pts = 1;
    passSteps(fr, r, h);
    EXPECT_EQ(fr.pPower, QLatin1String("1000"));
    // The first pass gives 1000 and the repeat 500 more, so the step remembers the contact between
    // calls.
    passSteps(fr, r, h);
    EXPECT_EQ(fr.pPower, QLatin1String("1500"));
    // Only the box is emptied; what was registered stays. W1AW still brings the full 1000, so it
    // is new beside DL1AA.
    fr.pPower.clear();
    r.call = f("W1AW");
    r.cont = f("NA");
    passSteps(fr, r, h);
    EXPECT_EQ(fr.pPower, QLatin1String("1000"));
    EXPECT_TRUE(counted.isEmpty());
}

TEST_F(RescanSteps, NorthAmericaHomeTokens)
{
    fr.s.scdcIsMult = true;
    fr.s.useVe = fr.s.useK = fr.s.dxPrefixCB = true;
    fr.bandKey = "20";
    contest("Any Contest");
    r.cont = f("NA");
    r.call = f("VE3AA");
    passSteps(fr, r, h);
    EXPECT_EQ(fr.multKey, QLatin1String("VE"));
    fr.multKey.clear();
    r.call = f("VE7ZZ");
    passSteps(fr, r, h);
    // VE3AA and VE7ZZ share the token of their country. The second finds it and leaves multKey
    // empty, yet the two passes count two multipliers, and chkKVEx is not called for either.
    EXPECT_EQ(fr.workedMults, QLatin1String("@20VE^"));
    EXPECT_TRUE(fr.multKey.isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(counted.size(), 2);
    // In DUTCH KINGDOM the AACC close hands the key to its own rule.
    fr.workedMults.clear();
    contest("DUTCH KINGDOM");
    r.call = f("VE3AA");
    passSteps(fr, r, h);
    EXPECT_TRUE(fr.workedMults.isEmpty());
    EXPECT_EQ(calls, QStringList{"DOZ VE 20 VE3AA"});
}

TEST_F(RescanSteps, HomeCountryTokensDefacedInPlace)
{
    struct Row
    {
        const char* contest;
        const char* candidate;
        const char* before;
        const char* after;
    };
    // The home country's key is overwritten with two X characters and the string keeps its length.
    // YV and PY fit exactly. F is one letter, so the second X takes the place of its closing mark:
    // @20F^ becomes @20XX, with the next token right behind it. The other tokens must stay as they
    // are.
    const Row rows[] = {
        {"VENEZUELAN DX", "YV", "@20YV^@20DL^", "@20XX^@20DL^"},
        {"CVA DX", "PY", "@20PY^", "@20XX^"},
        {"FISTS SPRINT", "F", "@20DL^@20F^@20G^", "@20DL^@20XX@20G^"},
    };
    fr.s.dcIsMult = true;
    fr.bandKey = "20";
    r.call = f("DL1AA");
    r.cont = f("EU");
    r.pts = 1;
    for (const Row& row : rows) {
        contest(row.contest);
        fr.multCandidate = row.candidate;
        fr.workedMults = row.before;
        passSteps(fr, r, h);
        EXPECT_EQ(fr.workedMults, QLatin1String(row.after)) << row.contest;
    }
}

TEST_F(RescanSteps, SouthCarolinaCountiesMustBeNeeded)
{
    fr.s.scscIsMult = true;
    contest("SOUTH CAROLINA QSO P (NON SC)");
    r.call = f("W4AA");
    r.cont = f("NA");
    r.county = f("ABB");
    // The county must stand in the list as a whole entry, from its mark to the blank. ABBX only
    // begins with ABB and does not count, unlike in the record check, where a beginning is enough.
    fr.neededMults = "@ABBX ";
    passSteps(fr, r, h);
    EXPECT_TRUE(counted.isEmpty());
    fr.neededMults = "@ABB @BER ";
    passSteps(fr, r, h);
    EXPECT_EQ(counted.size(), 1);
}

// The score boxes as numbers: a box is read up to where its number ends,
// and sums are written back as the boxes show them.
TEST(ScoreBoxArithmetic, ReadsTheLeadingNumberAndWritesSumsAsTheBoxesShowThem)
{
    // Reading stops at the first character that cannot continue the number. "12.5.3" ends at the
    // second point and gives 12.5, and "1e" drops its unfinished exponent and gives 1. "x12" does
    // not start with a number and gives 0. The last two rows hold a character outside ASCII, which
    // is not read as a digit.
    const struct
    {
        const char* box;
        double value;
    } reads[] = {
        {"", 0},          {"   ", 0},       {" 12", 12},       {"12 34", 12},      {"+3.", 3},
        {"-4.5x", -4.5},  {".5", 0.5},      {"-.25", -0.25},   {"1e3", 1000},      {"2E-2", 0.02},
        {"1e", 1},        {"7e+", 7},       {"3.5e2km", 350},  {"-", 0},           {"+.", 0},
        {"abc", 0},       {"\t\n 9", 9},    {"12.5.3", 12.5},  {"0012", 12},       {"x12", 0},
        {"99999999999999999", 1e17},        {"\xd9\xa3", 0},   {"4\xd9\xa3", 4},
    };
    for (const auto& r : reads)
        EXPECT_DOUBLE_EQ(boxValue(QString::fromUtf8(r.box)), r.value) << r.box;

    // Numbers that are not negative get a blank where the minus would stand, and negative zero is
    // written like zero. Up to 15 significant digits are kept: 999999999999999 stays whole, while
    // 1e15 changes to the exponent form.
    const struct
    {
        double n;
        const char* text;
    } writes[] = {
        {0, " 0"},        {-0.0, " 0"},      {7, " 7"},           {-12, "-12"},
        {2.5, " 2.5"},    {1e15, " 1e+15"},  {999999999999999, " 999999999999999"},
        {-1e15, "-1e+15"}, {1.0 / 3, " 0.333333333333333"},      {123456.75, " 123456.75"},
    };
    for (const auto& w : writes)
        EXPECT_EQ(strNumber(w.n), QLatin1StringView(w.text)) << w.n;
}

}  // namespace rescanpassestest
