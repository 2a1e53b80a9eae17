// The main window's dupe test puts the rule's answer into the flags, the
// count box and the entry screen.
#include "ContestTestSupport.h"

#include "contest/ContestState.h"
#include "contest/LookupState.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/Database.h"
#include "ui/Form.h"

#include <QLineEdit>

namespace {

class KestrionDupeTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
        entry_ = new InpScreen;
        ui::detail::add(typeid(InpScreen), entry_);
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        logdb::createLog(QStringLiteral("TEST.LG"));
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Time, info, Info1) VALUES "
                                  "(1, 'K1ABC', '40', 'CW', '10:00:00', '5NN', 'CT'), "
                                  "(2, 'W2XYZ', '20', 'CW', '10:05:00', '5NN', 'NY')"));
        db.close();
    }
    void TearDown() override
    {
        ui::resetForms();
        NotDupe = WorkingDupe = ExchangeCopied = 0;
        DupeMessage.clear();
        ContestFolderTest::TearDown();
    }
    Kestrion* main_ = nullptr;
    InpScreen* entry_ = nullptr;
};

TEST_F(KestrionDupeTest, ArmedCheckOfAWorkedCallMarksTheDupeEverywhere)
{
    main_->CCount->setText(QStringLiteral("1"));
    InpScreen* entry = entry_;
    NotDupe = kTrue;
    QString call = QStringLiteral("K1ABC");
    QString mode;
    main_->FindDupe(call, QStringLiteral("40"), mode);
    EXPECT_EQ(call, QStringLiteral("DUPE"));
    EXPECT_EQ(NotDupe, 0);
    EXPECT_TRUE(DupeMessage.startsWith(QLatin1String("Dupe with Serial 1\n")));
    EXPECT_EQ(entry->Label3->text(), QStringLiteral("            DUPE"));
    EXPECT_EQ(main_->CCount->text(), QStringLiteral("2")); // the last serial of the log

    // "Work Dupes": the repeat is marked for the sequencer, nothing is refused.
    main_->WorkDupes->setValue(1);
    call = QStringLiteral("W2XYZ");
    main_->FindDupe(call, QStringLiteral("20"), mode);
    EXPECT_EQ(call, QString());
    EXPECT_NE(WorkingDupe, 0);
}

TEST_F(KestrionDupeTest, CopyExchangeFillsTheEntryColumns)
{
    User5 = QStringLiteral("True");
    Col7FieldCopy = QStringLiteral("info");
    InpScreen* entry = entry_;
    entry->show();
    QString call = QStringLiteral("W2XYZ");
    QString mode;
    main_->FindDupe(call, QStringLiteral("40"), mode);
    EXPECT_EQ(entry->Col7->text(), QStringLiteral("5NN"));
    EXPECT_NE(ExchangeCopied, 0);
}

} // namespace
