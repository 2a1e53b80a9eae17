// The contest keys kept as settings (their reading is tested with the main
// window's settings), and the contest names that the rules recognise in two
// spellings.
#include "contest/LiveRulesSupport.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/rules/LiveGrid.h"

namespace {

// Every key has its own settings line, none inside another's (the reader
// finds a key anywhere in a line), and its built-in text is the program's.
TEST(ContestKeyTable, LinesAreDistinctAndDefaultsAreTheKeys)
{
    const auto& table = contestkeys::keySettings();
    for (const auto& a : table) {
        EXPECT_EQ(*a.value, QLatin1String(a.builtIn)) << a.line;
        for (const auto& b : table) {
            if (&a == &b)
                continue;
            EXPECT_FALSE(QLatin1String(b.line).contains(QLatin1String(a.line))) << a.line << " in " << b.line;
        }
    }
}

// The rules follow a key changed in the settings: the award contest's rule
// (only contacts with a Belgian station count) and the grid contests.
TEST(ContestKeyRules, RulesFollowTheSettingsKeys)
{
    using namespace livetest;
    contestkeys::setKey(contestkeys::AwardContestKey, QStringLiteral("on4xyz memorial"));
    contestkeys::setKey(contestkeys::MemorialContestKey, QStringLiteral("sp9abc memorial"));
    FakeHost host;
    clearInputs();
    own("DL", "EU");
    contact("F5AB", "F", "EU");
    QsoCols[8] = QStringLiteral("6");
    host.contest = QStringLiteral("ON4XYZ Memorial Award");
    livescore::calcIt(host, QString(), QString());
    EXPECT_EQ(QsoCols[8], QStringLiteral("0"));
    EXPECT_TRUE(livegrid::gtg(QStringLiteral("SP9ABC MEMORIAL 2026")));
    EXPECT_FALSE(livegrid::gtg(QStringLiteral("(AWARD CONTEST)")));
}

// Names the rules once spelt wrongly score the same under both spellings.
TEST(ContestKeyRules, BothSpellingsReachTheSameRule)
{
    struct Case
    {
        const char* old;
        const char* proper;
        void (*setup)();
    };
    using namespace livetest;
    const Case cases[] = {
        {"POTUGUESE QRP CONTEST", "Portuguese QRP Contest",
         [] {
             contact("CT1AB", "CT_", "EU");
             QsoCols[10] = QStringLiteral("B");
         }},
        {"RSGB COMMONWELTH", "RSGB Commonwealth Contest",
         [] {
             own("VK", "OC");
             contact("G4AB", "G", "EU");
         }},
    };
    for (const Case& c : cases) {
        QString points[2];
        const char* names[2] = {c.old, c.proper};
        for (int i = 0; i < 2; ++i) {
            FakeHost host;
            clearInputs();
            QsoScored = 0;
            c.setup();
            QsoCols[8] = QStringLiteral("6");
            host.contest = QLatin1String(names[i]);
            livescore::calcIt(host, QString(), QString());
            points[i] = QsoCols[8];
        }
        EXPECT_EQ(points[0], points[1]) << c.proper;
        EXPECT_NE(points[1], QStringLiteral("6")) << c.proper << ": the rule did not run";
    }

    const struct
    {
        const char* name;
        bool westVirginia, maine;
    } names[] = {
        {"WEST VIRGINIA QSO PARTY", true, false},      {"WEST VIRGINIA QSO PARTY (WV)", true, false},
        {"WEST VERGINIA QSO PARTY (WV)", true, false}, {"WEST VERGINIA QSO PARTY", true, false},
        {"WEST VIRGINIA QSO PARTY 2026", false, false}, {"MAINE QSO PARTY", false, true},
        {"MAIN QSO PARTY", false, true},                {"MAINE QSO PARTY (ME)", false, false},
    };
    for (const auto& n : names) {
        EXPECT_EQ(contestkeys::isWestVirginiaQsoParty(QLatin1String(n.name)), n.westVirginia) << n.name;
        EXPECT_EQ(contestkeys::isMaineQsoParty(QLatin1String(n.name)), n.maine) << n.name;
    }
    EXPECT_TRUE(contestkeys::hasCommonwealthKey(QStringLiteral("RSGB COMMONWEALTH CONTEST")));
    EXPECT_TRUE(contestkeys::hasCommonwealthKey(QStringLiteral("RSGB COMMONWELTH")));
    EXPECT_FALSE(contestkeys::hasCommonwealthKey(QStringLiteral("COMMONWEALTH CONTEST")));
}

}  // namespace
