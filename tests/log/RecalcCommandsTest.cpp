// "Recalculate Mult and Score", "Renumber All Records" and the frame of
// "Recalculate all Points": questions, flags, tab switching and the log.
#include "WholeLogTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogView.h"

#include <QTableView>
#include <QTabWidget>

using wholelogtest::WholeLogTest;

namespace {

class RecalcCommandsTest : public WholeLogTest
{
protected:
    // Every page the tab control showed after the mark.
    void watchTabs()
    {
        QObject::connect(k->SSTab1, &QTabWidget::currentChanged, k, [this](int tab) { tabs.push_back(tab); });
    }
    std::vector<int> tabs;
};

}  // namespace

TEST_F(RecalcCommandsTest, RecalculateMultAndScoreAsksAndKeepsTheAnswers)
{
    add(1, QStringLiteral("K1AAA"));
    const struct
    {
        const char* bonus;
        std::deque<int> answers;
        int questions;
        int16_t bonusAfter, multAfter;
    } rows[] = {
        {"0", {ui::vbYes, ui::vbYes}, 2, -1, -1},          // no bonus: its question is not asked
        {" 5", {ui::vbYes, ui::vbNo, ui::vbNo}, 3, 0, 0},  // both answered No
        {" 5", {ui::vbNo}, 1, -1, 0},                      // No: no flag changes
    };
    for (const auto& r : rows) {
        BonusRecalcOn = -1;
        MultColumnsOn = 0;
        k->Bonus->setText(QLatin1String(r.bonus));
        dialogs.prompts.clear();
        dialogs.answers = r.answers;
        k->RRCA_Click();
        EXPECT_EQ(dialogs.prompts.size(), r.questions) << r.bonus;
        EXPECT_EQ(dialogs.prompts.value(0), QLatin1String("Are you sure you want to recalculate all entries"));
        EXPECT_EQ(BonusRecalcOn, r.bonusAfter) << r.bonus << r.questions;
        EXPECT_EQ(MultColumnsOn, r.multAfter) << r.bonus << r.questions;
        EXPECT_EQ(GridRefreshOff, 0);
        EXPECT_EQ(RescanRunning, 0);
        EXPECT_EQ(RescanInterrupted, 0);
    }
}

TEST_F(RecalcCommandsTest, AutomaticRefreshAsksNothingAndASharedLogEndsOnItsTab)
{
    add(1, QStringLiteral("K1AAA"));
    AutoRefresh = kTrue;
    MultiUserLog = kTrue;
    k->SSTab1->setCurrentIndex(0);
    watchTabs();
    k->RRCA_Click();
    EXPECT_TRUE(dialogs.prompts.isEmpty());
    ASSERT_GE(tabs.size(), 3u);
    EXPECT_EQ(tabs[0], 2);
    EXPECT_EQ(*(tabs.end() - 2), 4);
    EXPECT_EQ(tabs.back(), 2);
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);
}

TEST_F(RecalcCommandsTest, RenumberAsksThenNumbersByDateAndTime)
{
    // An empty log asks nothing.
    k->ReFresh2(QString());
    k->RNM_Click();
    EXPECT_TRUE(dialogs.prompts.isEmpty());
    EXPECT_EQ(GridRefreshOff, 0);

    add(1, QStringLiteral("K3CCC"), QStringLiteral("2026-12-02"), QStringLiteral("10:00"));
    add(2, QStringLiteral("K1AAA"), QStringLiteral("2026-12-01"), QStringLiteral("09:00"));
    add(3, QStringLiteral("K2BBB"), QStringLiteral("2026-12-01"), QStringLiteral("11:00"));
    k->ReFresh2(QString());
    const QString question =
        QStringLiteral("This may change the order of your QSO's. Are you sure you want to re-number. ");
    dialogs.answers = {ui::vbNo};
    k->RNM_Click();
    EXPECT_EQ(dialogs.prompts, QStringList{question});
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("K3CCC"), QStringLiteral("K1AAA"), QStringLiteral("K2BBB")}));

    k->ReFresh2(QString());
    dialogs.answers = {ui::vbYes};
    k->RNM_Click();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("K1AAA"), QStringLiteral("K2BBB"), QStringLiteral("K3CCC")}));
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);
    EXPECT_EQ(GridRefreshOff, 0);
}

TEST_F(RecalcCommandsTest, RecalculateAllPointsOnAnEmptyLogStillCompletes)
{
    // No: nothing at all changes.
    BonusRecalcOn = -1;
    dialogs.answers = {ui::vbNo};
    k->RePoints_Click();
    EXPECT_EQ(dialogs.prompts, QStringList{QStringLiteral("Are you sure you want to refigure all points")});
    EXPECT_EQ(BonusRecalcOn, -1);
    EXPECT_FALSE(ui::isLoaded<InpScreen>());

    k->CWKEY->setValue(1);
    k->TotalScore->setCaption(QStringLiteral(" 50"));
    WorkedMults = QStringLiteral("@20CWK^");
    RedoErrorCount = 4;
    dialogs.prompts.clear();
    dialogs.answers = {ui::vbYes};
    k->RePoints_Click();
    // No error question; the score restarts, the keyer box is put back, and
    // bonus recalculation stays off after the pass.
    // (The entry screen and rig window tell, as they load, that no contest
    // is chosen; the pass itself asks nothing more.)
    EXPECT_EQ(dialogs.prompts.value(0), QLatin1String("Are you sure you want to refigure all points"));
    for (const QString& p : dialogs.prompts) {
        EXPECT_FALSE(p.startsWith(QLatin1String("There w"))) << p.toStdString();
        EXPECT_FALSE(p.startsWith(QLatin1String("Error during calculation"))) << p.toStdString();
    }
    EXPECT_EQ(RedoErrorCount, 0);
    EXPECT_EQ(RecalcRunning, 0);
    EXPECT_EQ(BonusRecalcOn, 0);
    EXPECT_EQ(GridRefreshOff, 0);
    EXPECT_EQ(k->TotalScore->text(), QLatin1String(" 0"));
    EXPECT_TRUE(WorkedMults.isEmpty());
    EXPECT_EQ(k->CWKEY->Value(), 1);
    EXPECT_TRUE(k->SendBox->text().isEmpty());
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);
}
