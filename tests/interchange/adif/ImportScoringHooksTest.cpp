// The main window as the import's scorer reaches it: its score displays,
// the member test and the band count of the imported record (not of the
// row under the log cursor), and country tests that fail.
#include "core/MainWindowSupport.h"

#include "entry/EntryBand.h"
#include "contest/definitions/ContestState.h"
#include "interchange/adif/ImportScorer.h"
#include "interchange/adif/ImportScoring.h"
#include "rig/cat/RigState.h"

#include <gtest/gtest.h>

namespace {

using rescan::Box;

class ImportScoringHooksTest : public qvktest::MainWindowTest
{
};

TEST_F(ImportScoringHooksTest, DisplaysAreTheMainWindowsOwn)
{
    const importscorer::Hooks h = adifimport::mainWindowHooks(*main_);
    main_->TotalMult->setText(QStringLiteral(" 12"));
    EXPECT_EQ(h.box(Box::TotalMult), QStringLiteral(" 12"));
    h.setBox(Box::CQZ, QStringLiteral(" 3"));
    EXPECT_EQ(main_->CQZ->Caption(), QStringLiteral(" 3"));
    h.setBox(Box::TotalScore, QStringLiteral(" 90"));
    EXPECT_EQ(h.box(Box::TotalScore), QStringLiteral(" 90"));
    main_->ContestCombo->setText(QStringLiteral("CQ WW DX"));
    EXPECT_EQ(h.contestName(), QStringLiteral("CQ WW DX"));
}

// The member test and the band count take the record handed to them; the
// main window has no log open, so a test of its log cursor would find none.
TEST_F(ImportScoringHooksTest, MemberTestAndBandCountJudgeTheHandedRecord)
{
    const importscorer::Hooks h = adifimport::mainWindowHooks(*main_);
    MemberIsEntity = -1;
    Member = QStringLiteral(",MA,CT,");
    importscorer::Record r;
    r.call = QStringLiteral("W1AW");
    r.prefix = QStringLiteral("MA");
    r.band = QStringLiteral("40");
    EXPECT_EQ(h.checkMem1(r), QStringLiteral("Yes"));
    r.prefix = QStringLiteral("NH");
    EXPECT_EQ(h.checkMem1(r), QStringLiteral("No"));

    const int bucket = entryband::counterRow(QStringLiteral("40"));
    const double before = main_->ContTotal[size_t(bucket)]->text().toDouble();
    h.whatBand(QStringLiteral("40"));
    EXPECT_EQ(main_->ContTotal[size_t(bucket)]->text().toDouble(), before + 1);
    EXPECT_EQ(CurBand, QStringLiteral("40"));
}

}  // namespace
