// The operator field: upper case when left, a new operator restarts the hour
// counters (the first one only becomes the known operator); the filter box
// keeps the record count; the bonus box rescoring; "Dupe Ignore Band".
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "log/LogState.h"

#include <gtest/gtest.h>

namespace {

class OperatorFieldsTest : public qvktest::MainWindowTest
{
protected:
    void leaveOperator(const QString& typed)
    {
        main_->Op->setText(typed);
        main_->Op_LostFocus();
    }
    void fillCounters()
    {
        for (int i = 0; i <= 5; ++i)
            main_->HrCnt[i]->setText(QStringLiteral("4"));
        main_->HrTot->setText(QStringLiteral("24"));
    }
};

TEST_F(OperatorFieldsTest, NewOperatorRestartsTheHourCountersTheFirstDoesNot)
{
    main_->GMT->setCaption(QStringLiteral("12:34:30"));
    fillCounters();
    leaveOperator(QStringLiteral("dl1abc"));
    EXPECT_EQ(main_->Op->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(LastOperator, QStringLiteral("DL1ABC"));
    EXPECT_EQ(main_->HrTot->text(), QStringLiteral("24"));

    leaveOperator(QStringLiteral("DL1ABC")); // left again unchanged
    EXPECT_EQ(main_->HrTot->text(), QStringLiteral("24"));

    leaveOperator(QStringLiteral("dk2xy"));
    EXPECT_EQ(LastOperator, QStringLiteral("DK2XY"));
    EXPECT_TRUE(main_->HrTot->text().isEmpty());
    EXPECT_TRUE(main_->HrCnt[5]->text().isEmpty());
    EXPECT_EQ(RateStartMinute, 34); // 34.5 rounds to the even minute
}

TEST_F(OperatorFieldsTest, FilterKeepsTheRecordCountAndFocusUnticksIt)
{
    main_->CCount->setText(QStringLiteral("812"));
    main_->OpOnly->setValue(1);
    EXPECT_EQ(main_->CCount->text(), QStringLiteral("812"));
    main_->Op_GotFocus();
    EXPECT_EQ(main_->OpOnly->Value(), 0);
}

TEST_F(OperatorFieldsTest, DupeIgnoreBandIsTheInverseOfDupesPerBand)
{
    main_->DupIF->setValue(1);
    EXPECT_EQ(DupeEachBand, kFalse);
    main_->DupIF->setValue(0);
    EXPECT_EQ(DupeEachBand, kTrue);
}

} // namespace
