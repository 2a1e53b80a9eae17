// The rule a contest name typed into New Contest's list or the main
// window's Contest box is judged by: the whole name in any case or the
// beginning of one name chooses; several beginnings, none and nothing typed
// choose nothing, with what the operator is told. (ContestChoiceWalkTest
// types the names through the windows.)
#include "contest/definitions/ContestNameChoice.h"

#include <gtest/gtest.h>

namespace contestnamechoicetest {

TEST(ContestNameChoice, ATypedNameChoosesOnlyOneContest)
{
    const QStringList contests = {QStringLiteral("ARRL 160 Meter Contest"), QStringLiteral("ARRL Ten Meter Contest"),
                                  QStringLiteral("CQ WPX Contest"), QStringLiteral("CQ WPX Contest RTTY"),
                                  QStringLiteral("IARU HF World Championship")};
    using Kind = contestname::Choice::Kind;
    const struct
    {
        const char* typed;
        Kind kind;
        const char* contest;
        const char* told;
    } cases[] = {
        {"ARRL Ten", Kind::Begun, "ARRL Ten Meter Contest", ""},
        {"  iaru  ", Kind::Begun, "IARU HF World Championship", ""},
        {"cq wpx contest", Kind::Named, "CQ WPX Contest", ""},       // a whole name that begins another
        {"CQ WPX", Kind::Several, "",
         "\"CQ WPX\" begins the names of 2 contests: CQ WPX Contest, CQ WPX Contest RTTY. Type more of the name, or "
         "pick the contest from the list."},
        {"ARRL 10", Kind::None, "",
         "No contest is named \"ARRL 10\". Type its name or the beginning of it, or pick the contest from the list."},
        {"Meter", Kind::None, "",
         "No contest is named \"Meter\". Type its name or the beginning of it, or pick the contest from the list."},
        {"   ", Kind::None, "", "Pick the contest from the list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const contestname::Choice got = contestname::choose(QLatin1String(c.typed), contests);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.contest.toStdString(), c.contest);
        EXPECT_EQ(contestname::refusal(QLatin1String(c.typed), got).toStdString(), c.told);
    }
    // Many beginnings: eight named, the rest counted.
    QStringList many;
    for (int i = 1; i <= 10; ++i)
        many << QStringLiteral("Party %1").arg(i);
    const QString told = contestname::refusal(QStringLiteral("Party"), contestname::choose(QStringLiteral("Party"), many));
    EXPECT_TRUE(told.contains(QLatin1String("10 contests: Party 1, Party 2, Party 3, Party 4, Party 5, Party 6, Party 7, "
                                            "Party 8 and 2 more."))) << told.toStdString();
}

} // namespace contestnamechoicetest
