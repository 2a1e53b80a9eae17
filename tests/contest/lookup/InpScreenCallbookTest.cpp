// The call-book look-up of the entry screen's call: which windows it opens,
// what the main window's boxes hold afterwards, and what a recalculation
// leaves alone.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "lookup/LookupWindows.h"
#include "ui/Form.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

class InpScreenCallbookTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
        entry_ = new InpScreen;
        ui::detail::add(typeid(InpScreen), entry_);
        main_->CallSign->setText(QStringLiteral("OLD1CALL"));
        main_->AllText->setPlainText(QStringLiteral("12 Main Street"));
        main_->DisplayName->setText(QStringLiteral("Someone"));
        entry_->ECall->setText(QStringLiteral("dl1abc"));
        DAT = QStringLiteral("BLANK.DAT");
    }
    void TearDown() override
    {
        ui::resetForms();
        RecalcRunning = 0;
        ContestFolderTest::TearDown();
    }
    void find()
    {
        QString unused;
        entry_->FindCl(unused);
    }
    Kestrion* main_ = nullptr;
    InpScreen* entry_ = nullptr;
};

TEST_F(InpScreenCallbookTest, DuringARecalculationNothingChanges)
{
    RecalcRunning = kTrue;
    main_->SSTab1->setCurrentIndex(1);
    find();
    EXPECT_EQ(main_->DisplayName->text(), QStringLiteral("Someone"));
    EXPECT_FALSE(ui::isLoaded<AddressF>());
}

TEST_F(InpScreenCallbookTest, AddressWindowOpensOnlyAwayFromTheDailyLogPage)
{
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        if (ui::isLoaded<AddressF>())
            ui::unload<AddressF>();
        main_->SSTab1->setCurrentIndex(tab);
        find();
        ASSERT_TRUE(ui::isLoaded<AddressF>()); // loaded for the address text either way
        EXPECT_EQ(ui::form<AddressF>()->isVisible(), tab == 1);
        // Without a multiplier list no look-up runs: the window gets the main
        // window's address text and the name display ends empty.
        EXPECT_EQ(ui::form<AddressF>()->AllText->toPlainText(), QStringLiteral("12 Main Street"));
        EXPECT_EQ(main_->DisplayName->text(), QString());
    }
}

TEST_F(InpScreenCallbookTest, CallBoxKeepsItsTextWhetherTheEntryScreenIsShownOrNot)
{
    find();
    EXPECT_EQ(main_->CallSign->text(), QStringLiteral("OLD1CALL")); // entry hidden: its own box
    entry_->show();
    find();
    EXPECT_EQ(main_->CallSign->text(), QStringLiteral("dl1abc")); // the typed call, as typed
}

} // namespace
