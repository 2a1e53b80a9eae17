// The entry screen's live scoring on the real windows: the rows read the
// main window's contest box and country tests, and the score line is the
// main window's boxes.
#include "contest/ContestTestSupport.h"
#include "core/StartupSupport.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/lookup/LookupState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>

namespace {

class InpScreenLiveScoringTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->TotalPoints->setCaption(QStringLiteral(" 10"));
        k->TotalMult->setText(QStringLiteral("2"));
        k->PWM->setText(QStringLiteral("1"));
        k->NovTec->setCaption(QStringLiteral("1"));
        k->Bonus->setText(QStringLiteral("0"));
    }
    void TearDown() override
    {
        ui::resetForms();
        ContestFolderTest::TearDown();
    }
    Kestrion* k = nullptr;
};

TEST_F(InpScreenLiveScoringTest, ScoresOnTheMainWindowsScoreLineOnce)
{
    k->ContestCombo->setText(QStringLiteral("QCWA QSO PARTY"));
    QsoCols[4] = contestcalls::QcwaBonusCall;
    QsoCols[8] = QStringLiteral("2");
    QString msg, scope = QStringLiteral("20");
    InpScreen* entry = ui::form<InpScreen>();
    entry->CalcIt(msg, scope);
    EXPECT_EQ(k->Bonus->text(), QStringLiteral("100"));
    EXPECT_EQ(k->TotalPoints->Caption(), QStringLiteral(" 12"));
    EXPECT_EQ(k->TotalScore->Caption(), QStringLiteral("124"));
    entry->CalcIt(msg, scope);
    EXPECT_EQ(k->Bonus->text(), QStringLiteral("100"));
    EXPECT_EQ(k->TotalPoints->Caption(), QStringLiteral(" 12"));
}

TEST_F(InpScreenLiveScoringTest, RowsAskTheMainWindowsCountryTests)
{
    k->ContestCombo->setText(QStringLiteral("RAC CANADA DAY"));
    QsoCols[4] = QStringLiteral("VE3ABC");
    QsoCols[8] = QStringLiteral("1");
    QString msg, scope;
    ui::form<InpScreen>()->CalcIt(msg, scope);
    EXPECT_EQ(QsoCols[8], QStringLiteral("10"));
}

TEST_F(InpScreenLiveScoringTest, CountyColumnFromTheEntryScreensCaptions)
{
    InpScreen* entry = ui::form<InpScreen>();
    entry->Col11Caption->setText(QStringLiteral("Cnty"));
    entry->SetCounty();
    EXPECT_EQ(CountyColumn, 11);
    EXPECT_NE(HasCountyColumn, 0);
}

TEST_F(InpScreenLiveScoringTest, EveryLookUpButTheFirstSavesTheScoreLine)
{
    k->ContestCombo->setText(QStringLiteral("TEST CONTEST"));
    k->Bonus->setText(QStringLiteral("7"));
    WorkedMults = QStringLiteral("@A^");
    QsoCols[4] = QStringLiteral("DL1AA");
    InpScreen* entry = ui::form<InpScreen>();
    QString stage = QStringLiteral("FIRST");
    entry->FindPre(stage);
    EXPECT_TRUE(ScoreBefore.TotalMult.isEmpty());
    stage = QStringLiteral(" ");
    entry->FindPre(stage);
    EXPECT_EQ(ScoreBefore.TotalMult, QStringLiteral("2"));
    EXPECT_EQ(ScoreBefore.Bonus, QStringLiteral("7"));
    EXPECT_EQ(ScoreBefore.WorkedMults, QStringLiteral("@A^"));
    EXPECT_EQ(ScoreBefore.TotalPoints, QStringLiteral(" 10"));
}

}  // namespace
