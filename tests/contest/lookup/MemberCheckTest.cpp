#include "contest/lookup/MemberCheck.h"

#include <gtest/gtest.h>

using namespace membercheck;

namespace {

Flags flags(bool country, bool entity = false, bool contains = false)
{
    Flags f;
    f.isCountry = country;
    f.isEntity = entity;
    f.contains = contains;
    return f;
}

}  // namespace

TEST(MemberCheckTest, WholeAndPartValueComparisons)
{
    const struct {
        const char* list;
        bool contains;
        const char* v1;
        const char* v2;
        const char* answer;
        const char* left1;
        const char* left2;
    } cases[] = {
        {",A12,B7,", false, "B7", "", "Yes", "B7", ""},
        {",A12,B7,", false, "B70", "Q", "No", "B70", "Q"},
        {",A12,B7,", false, "X1", "A12", "Yes", "", "A12"},
        {",A12,B7,", true, "B7X", "", "Yes", "B7X", ""},
        {",A12,B7,", false, "B7X", "", "No", "B7X", ""},
        {",A12,B7", true, "B7", "", "No", "B7", ""},  // the last piece has no comma after it
        {",A12,B7", false, "B7", "", "No", "B7", ""},
    };
    for (const auto& c : cases) {
        QString list = QString::fromLatin1(c.list);
        Values v{QString::fromLatin1(c.v1), QString::fromLatin1(c.v2), {}, {}, {}};
        EXPECT_EQ(checkMember(QStringLiteral("ANY"), list, flags(true, false, c.contains), v), QLatin1String(c.answer))
            << c.list << " " << c.v1;
        EXPECT_EQ(v.value1, QLatin1String(c.left1)) << c.v1;
        EXPECT_EQ(v.value2, QLatin1String(c.left2)) << c.v1;
    }
}

// A whole value is a member when it stands in the list between two commas,
// wherever else it appears in the list (inside a longer item, without a
// comma on one side, in another case).
TEST(MemberCheckTest, AWholeValueIsFoundBetweenTwoCommasAnywhereInTheList)
{
    const struct {
        const char* list;
        const char* v1;
        const char* answer;
    } cases[] = {
        {",B77,B7,", "B7", "Yes"},  // first seen inside a longer item
        {",XB7,B7,", "B7", "Yes"},  // first seen at the end of another
        {",XB7,B7X,", "B7", "No"},
        {"B7,A1,", "B7", "No"},     // no comma before it
        {",A1,B7", "B7", "No"},     // none after it
        {",A1,b7,", "B7", "No"},    // case counts
        {",A1,B7,", "A1,B7", "Yes"},
        {",A1,,B7,", "", "Yes"},    // an empty value between two commas
        {",A1,B7,", "", "No"},
        {",", "", "No"},
        {",,", "", "Yes"},
        {",B7,", "B7", "Yes"},
        {"", "B7", "No"},
    };
    for (const auto& c : cases) {
        QString list = QString::fromLatin1(c.list);
        // The second value is never listed: the answer is the first's.
        Values v{QString::fromLatin1(c.v1), QStringLiteral("Q;"), {}, {}, {}};
        EXPECT_EQ(checkMember(QStringLiteral("ANY"), list, flags(true), v), QLatin1String(c.answer))
            << c.list << " " << c.v1;
    }
}

TEST(MemberCheckTest, WildcardForms)
{
    const struct { const char* list; const char* v1; const char* answer; } cases[] = {
        {",W*,", "W123", "Yes"}, {",W*,", "WX", "Yes"}, {",W*,", "K456", "No"},
        {",?7,?9,", "417", "Yes"}, {",?7,?9,", "29", "Yes"}, {",?7,?9,", "42", "No"}};
    for (const auto& c : cases) {
        QString list = QString::fromLatin1(c.list);
        Values v{QString::fromLatin1(c.v1), {}, {}, {}, {}};
        EXPECT_EQ(checkMember(QStringLiteral("ANY"), list, flags(false, true), v), QLatin1String(c.answer)) << c.v1;
        EXPECT_EQ(list, QLatin1String(c.list));
    }
}

TEST(MemberCheckTest, FourCharacterListTakesTheInfoValueAndIsPutBack)
{
    for (const auto& [info, answer] : {std::pair{"AB12", "Yes"}, std::pair{"AB1", "No"}, std::pair{"AB123", "No"}}) {
        QString list = QStringLiteral(",????,");
        Values v{QStringLiteral("DL"), QString::fromLatin1(info), {}, {}, {}};
        EXPECT_EQ(checkMember1(QStringLiteral("ANY"), list, flags(true), v), QLatin1String(answer)) << info;
        if (QLatin1String(answer) == QLatin1String("Yes")) {
            EXPECT_EQ(v.value2, QLatin1String(info));
        }
        EXPECT_EQ(list, QLatin1String(",????,"));
    }
}

TEST(MemberCheckTest, CallListAcceptsEveryContactAndCutsTheValues)
{
    QString list = QStringLiteral(",CALL-,");
    Values v{QStringLiteral("DL"), QStringLiteral("123"), QStringLiteral("EU"), QStringLiteral("DL1AB"),
             QStringLiteral("DL1XY")};
    EXPECT_EQ(checkMember(QStringLiteral("ANY"), list, Flags{}, v), QLatin1String("Yes"));
    EXPECT_EQ(v.value1, QLatin1String("L"));
    EXPECT_EQ(v.value2, QLatin1String("3"));
    EXPECT_EQ(v.memberCall, QLatin1String("Y"));
}

TEST(MemberCheckTest, ContinentCallAndPerContestValues)
{
    Flags f;
    f.onlyContinent = true;
    QString list = QStringLiteral(",EU,");
    Values v{{}, {}, QStringLiteral("EU"), {}, {}};
    EXPECT_EQ(checkMember(QStringLiteral("ANY"), list, f, v), QLatin1String("Yes"));

    // The SARL contest credits the matched item itself when calls count.
    Flags call;
    call.isCall = call.contains = true;
    list = QStringLiteral(",ZS6,");
    Values s{QStringLiteral("ZS"), QStringLiteral("59"), {}, QStringLiteral("ZS6ABC"), {}};
    EXPECT_EQ(checkMember(QStringLiteral("SARL HF CONTEST"), list, call, s), QLatin1String("Yes"));
    EXPECT_EQ(s.value1, QLatin1String("ZS6"));
    EXPECT_EQ(s.value2, QLatin1String("ZS6"));

    // The grid row of the lighthouse contest: the first value never qualifies.
    list = QStringLiteral(",B7,");
    Values g{QStringLiteral("B7"), QStringLiteral("X"), {}, {}, {}};
    EXPECT_EQ(checkMember1(QStringLiteral("LIGHTHOUSE CHRISTMAS"), list, flags(true), g), QLatin1String("No"));
    Values rda{QStringLiteral("UA"), QStringLiteral("B7"), {}, {}, {}};
    EXPECT_EQ(checkMember1(QStringLiteral("RDA CONTEST"), list, flags(false, true), rda), QLatin1String("Yes"));
}

// ---- The rescanned record --------------------------------------------------

namespace {

Record record(const char* info, const char* band = "40", const char* mode = "CW")
{
    Record r;
    r.Prefix = QStringLiteral("DL1");
    r.Info = QString::fromLatin1(info);
    r.Call = QStringLiteral(" DL1AB ");
    r.Cont = QStringLiteral("EU");
    r.Band = QString::fromLatin1(band);
    r.Mode = QString::fromLatin1(mode);
    return r;
}

}  // namespace

TEST(MemberCheckTest, RescanRefusesAValueAlreadyCreditedOnItsBandAndMode)
{
    RescanEnv env{QStringLiteral("ANY"), true, true, QStringLiteral("@40CWB7^")};
    QString list = QStringLiteral(",A12,B7,");
    Values v;
    EXPECT_EQ(checkMem1(record("B7"), env, list, flags(true), v), QLatin1String("No"));
    EXPECT_EQ(checkMem1(record("B7", "20"), env, list, flags(true), v), QLatin1String("Yes"));
    EXPECT_EQ(v.value2, QLatin1String("B7"));
    EXPECT_EQ(v.value1, QString());
    EXPECT_EQ(v.memberCall, QLatin1String("DL1AB"));
}

// A big log's worked text runs to thousands of characters and grows as the
// rescan credits each record: a value credited since the last record is
// refused at the next, and a text rewritten in place (a new rescan) is asked
// as it now stands.
TEST(MemberCheckTest, RescanSeesAValueCreditedSinceTheRecordBefore)
{
    QString worked;
    for (int i = 0; i < 400; ++i)
        worked += QStringLiteral("@40CWX%1^").arg(i);
    RescanEnv env{QStringLiteral("ANY"), true, true, worked};
    QString list = QStringLiteral(",A12,B7,");
    Values v;
    EXPECT_EQ(checkMem1(record("B7"), env, list, flags(true), v), QLatin1String("Yes"));
    worked += QStringLiteral("@40CWB7^");
    env.worked = worked;
    EXPECT_EQ(checkMem1(record("B7"), env, list, flags(true), v), QLatin1String("No"));
    EXPECT_EQ(checkMem1(record("B7", "20"), env, list, flags(true), v), QLatin1String("Yes"));
    // The same length, the credit gone: the text is another one.
    worked.replace(worked.size() - 8, 8, QStringLiteral("@40CWC8^"));
    env.worked = worked;
    EXPECT_EQ(checkMem1(record("B7"), env, list, flags(true), v), QLatin1String("Yes"));
}

TEST(MemberCheckTest, RescanWithAnEmptyListKeepsTheValuesButEmptiesTheCall)
{
    RescanEnv env{QStringLiteral("ANY"), false, false, {}};
    QString list;
    Values v{QStringLiteral("old1"), QStringLiteral("old2"), {}, {}, QStringLiteral("OLD")};
    EXPECT_EQ(checkMem1(record("B7"), env, list, flags(true), v), QLatin1String("No"));
    EXPECT_EQ(v.value1, QLatin1String("old1"));
    EXPECT_EQ(v.value2, QLatin1String("old2"));
    EXPECT_TRUE(v.memberCall.isEmpty());
}

TEST(MemberCheckTest, RescanContestAdjustments)
{
    QString list = QStringLiteral(",B7,");
    Values v;
    RescanEnv hol{QStringLiteral("QRP ARCI HOLIDAY"), false, false, {}};
    EXPECT_EQ(checkMem1(record("5W"), hol, list, flags(true), v), QLatin1String("No"));
    EXPECT_TRUE(v.value2.isEmpty());

    // NAQCC: a member number without W qualifies at once with column 10's value.
    RescanEnv naqcc{QStringLiteral("NAQCC SPRINT"), false, false, {}};
    Record r = record("1234");
    r.col10 = QStringLiteral("NR1234");
    EXPECT_EQ(checkMem1(r, naqcc, list, flags(true), v), QLatin1String("Yes"));
    EXPECT_EQ(v.value2, QLatin1String("NR1234"));

    // YU DX compares the prefix as both values.
    list = QStringLiteral(",DL1,");
    RescanEnv yu{QStringLiteral("YU DX"), false, false, {}};
    EXPECT_EQ(checkMem1(record("59"), yu, list, flags(true), v), QLatin1String("Yes"));
    EXPECT_EQ(v.value2, QLatin1String("DL1"));

    // A list of three wildcards leaves it unchanged after the test.
    list = QStringLiteral(",????,");
    RescanEnv any{QStringLiteral("ANY"), false, false, {}};
    EXPECT_EQ(checkMem1(record("ABC"), any, list, flags(true), v), QLatin1String("No"));
    EXPECT_EQ(list, QLatin1String(",????,"));
}

TEST(MemberCheckTest, RescanFollowsTheContestNameFromRecordToRecord)
{
    // The same record asked under contests in turn: each answers by its own
    // rules, whichever contest was asked before it.
    const struct {
        const char* contest;
        const char* answer;
        const char* value2;
    } cases[] = {
        {"RUSSIAN RTTY WW CONTEST", "No", "59"}, {"YU DX CONTEST", "Yes", "DL1"}, {"RDA CONTEST", "No", "59"},
        {"YU DX CONTEST", "Yes", "DL1"},         {"YU DX CONTEST", "Yes", "DL1"}, {"RUSSIAN RTTY WW CONTEST", "No", "59"},
    };
    RescanEnv env{{}, false, false, {}};
    for (const auto& c : cases) {
        env.contestUpper = QString::fromLatin1(c.contest);
        QString list = QStringLiteral(",DL1,");
        Values v;
        EXPECT_EQ(checkMem1(record("59"), env, list, flags(true), v), QLatin1String(c.answer)) << c.contest;
        EXPECT_EQ(v.value2, QLatin1String(c.value2)) << c.contest;
    }
}
