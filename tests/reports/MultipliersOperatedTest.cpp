// The multiplier window of a station operated through its windows: the
// marks of what the score counts, the own country among them.
#include "../core/LoggedContactSupport.h"

#include "reports/MultipliersF.h"

namespace multipliersoperatedtest {

using namespace loggedtest;

class MultipliersOperatedTest : public LoggedContactFixture
{
protected:
    // The band mask of a country's row on the "All" tab of the window opened
    // from the View menu.
    QString maskOf(const char* country)
    {
        ui::unload<MultipliersF>();
        main_->Multx->trigger();
        MultipliersF* m = ui::form<MultipliersF>();
        for (const QString& line : m->AFText[6]->toPlainText().split(u'\n'))
            if (line.startsWith(QLatin1String(country) + u' '))
                return line.mid(31, 15);
        return {};
    }
    ui::ScriptedDialogs dialogs_;
};

// In CQ World Wide a contact with the own country is a multiplier worth no
// points: an English station's contact with England on 80 m puts 80 m's
// mark in England's row as the score counts it, also after the log is
// recalculated ("Recalculate all entries", which rescans it).
TEST_F(MultipliersOperatedTest, TheOwnCountryShowsTheBandsTheScoreCountsIt)
{
    start(qvktest::crlf({"MYCALL=G3XYZ", "CQZONE=14", "ITUZONE=27", "FREQ=80"}));
    chooseContest("CQ World Wide DX Contest");
    keyContact("g4abc", "14");
    keyContact("dl1abc", "14");
    ASSERT_EQ(text(recordOf(log(), QStringLiteral("G4ABC")), "Band"), QStringLiteral("80"));
    // England, Germany and zone 14: three multipliers.
    EXPECT_EQ(main_->TotalMult->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(maskOf("England"), QStringLiteral("----8----------"));
    EXPECT_EQ(maskOf("Fed. Rep. of Germany"), QStringLiteral("----8----------"));

    dialogs_.answer(ui::vbYes).answer(ui::vbYes);
    main_->RRCA->trigger();
    EXPECT_TRUE(dialogs_.allAnswered());
    EXPECT_EQ(main_->TotalMult->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(maskOf("England"), QStringLiteral("----8----------"));
    EXPECT_EQ(maskOf("Fed. Rep. of Germany"), QStringLiteral("----8----------"));
    EXPECT_EQ(dialogs_.prompts(), (QStringList{QStringLiteral("Are you sure you want to recalculate all entries"),
                                              QStringLiteral("Do you want to upate multiplier columns?")}));
}

}  // namespace multipliersoperatedtest
