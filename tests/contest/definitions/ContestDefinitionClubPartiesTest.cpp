// Two club QSO parties whose names reach rules outside the live rule
// tables: the FOC QSO Party's member point in the look-up's default points,
// and the 10-10 parties' member check, which compares the member number.
#include "contest/ContestDefinitionSupport.h"

#include "contest/LiveScoringSupport.h"
#include "contest/rules/LiveChecks.h"
#include "contest/lookup/MemberCheck.h"

namespace {

using namespace livetest;

class ClubPartiesDefinitionTest : public contestdefs::DefinitionFixture
{
};


// A member number earns the FOC member one more point; a non-member (the
// operator box ends in ">") without a number earns nothing.
TEST_F(ClubPartiesDefinitionTest, FocMembersEarnAPointMore)
{
    const QString foc = QStringLiteral("FOC QSO Party");
    ASSERT_TRUE(defs->contains(foc));
    EXPECT_EQ(field(foc, "NoMult"), QStringLiteral("true"));
    struct Case
    {
        const char* what;
        QString contest;
        const char* number;
        const char* opName;
        const char* points;
    } const cases[] = {
        {"a member's number", foc, "1234", "G3ABC", "2"},
        {"no number", foc, "", "G3ABC", "1"},
        {"a non-member without a number", foc, "", "G3ABC >", "0"},
        {"another contest keeps its points", QStringLiteral("Phone Fray"), "1234", "G3ABC", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvktest::programState::restore();
        clearInputs();
        livescoretest::FakeHost h;
        h.contest = c.contest;
        h.boxes[Host::Box::OPName] = QLatin1String(c.opName);
        own("G", "EU");
        contact("DL1AB", "DL", "EU");
        QsoCols[11] = QLatin1String(c.number);
        PointsHome = PointsNear = PointsDX = 1;
        livechecks::set8(h);
        EXPECT_EQ(QsoCols[8], QLatin1String(c.points));
    }
}

// In the 10-10 parties the second value (the 10-10 number) is the one the
// member list is checked for.
TEST_F(ClubPartiesDefinitionTest, TenTenPartiesCheckTheMemberNumber)
{
    const QString tenTen = QStringLiteral("10 10 INTL Winter Phone QSO Party");
    ASSERT_TRUE(defs->contains(tenTen));
    EXPECT_EQ(field(tenTen, "ContestName"), QStringLiteral("10-10-WINTER-PHONE"));
    for (const auto& [contest, expected] :
         {std::pair{tenTen, QStringLiteral("12345")}, {QStringLiteral("Phone Fray"), QStringLiteral("JOE")}}) {
        SCOPED_TRACE(contest.toStdString());
        QString list;
        membercheck::Values v;
        v.value1 = QStringLiteral("JOE");
        v.value2 = QStringLiteral("12345");
        membercheck::checkEntry(contest.toUpper(), list, membercheck::Flags{}, v, QString());
        EXPECT_EQ(v.value1, expected);
    }
}

}  // namespace
