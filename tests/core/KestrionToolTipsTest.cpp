// Mouse movement over the main window's fields on the real window: tool
// tips while prompts are on, and the echo box while the large display is
// shown; movements go through the window's own event routing.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "rig/window/LDisplay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <functional>

#include <gtest/gtest.h>

namespace {

class KestrionToolTipsTest : public qvktest::MainWindowTest
{
protected:
    static void move(QWidget* control)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), control->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &e);
    }
    static void showLargeDisplay() { ui::form<LDisplay>()->show(); }
    QString echoBox() const { return main_->Text7->isHidden() ? QStringLiteral("<hidden>") : main_->Text7->text(); }
};

struct TipCase
{
    const char* what;
    std::function<QWidget*(Kestrion&)> control;
    QString tip;
};

TEST_F(KestrionToolTipsTest, PromptsOnSetsEachControlsHelpText)
{
    const TipCase cases[] = {
        {"Bonus", [](Kestrion& k) { return k.Bonus; }, "Bonus Points are added to the total"},
        {"CountyF", [](Kestrion& k) { return k.CountyF; },
         "County will be populated if zipcode is found in the qrz db. Download CALLBK from QVK website"},
        {"CQZ", [](Kestrion& k) { return k.CQZ; },
         "CQ Zones. This value will be added to multipliers in appropriate contests"},
        {"DupIF", [](Kestrion& k) { return k.DupIF; },
         "Can only work once if checked. Be sure to 'File/Save Setup' after changing"},
        {"Gap", [](Kestrion& k) { return k.Gap; }, "Move the slider to adjust the seperation"},
        {"NovTec", [](Kestrion& k) { return k.NovTec; },
         "Novice/Tech.This value will be added to multipliers in appropriate contests"},
        {"Op", [](Kestrion& k) { return k.Op; }, "Enter operator call sign. Will be included in log"},
        {"OpOnly", [](Kestrion& k) { return k.OpOnly; }, "Show only log entries for this Operator"},
        {"PPower", [](Kestrion& k) { return k.PPower; }, "User Field. This value will be added to total points"},
        {"QSL", [](Kestrion& k) { return k.QSL; }, "Toggle on to mark as 'Send QSL Card'"},
        {"SAdjust", [](Kestrion& k) { return k.SAdjust; }, "Pause time for Sync practice mode"},
        {"Text6", [](Kestrion& k) { return k.Text6; }, "Enter a character to get S&P setup"},
        {"WorkDupes", [](Kestrion& k) { return k.WorkDupes; },
         "Work but do not score dupes. Be sure to 'File/Save Setup' after selecting"},
        {"ContTotal 2", [](Kestrion& k) { return k.ContTotal[2]; },
         "Double click here to set band to 40 if RIG is not displayed"},
        {"HrCnt 4", [](Kestrion& k) { return k.HrCnt[4]; },
         "Begining each hour or at operator change this field will contain the running total for this band as well "
         "as the estimate of the hourly rate. Count/Rate"},
        {"myRST 3", [](Kestrion& k) { return k.myRST[3]; }, "This field is stored in the field named info2"},
        {"myRST 7", [](Kestrion& k) { return k.myRST[7]; },
         "Enter the title for this field. The data will be stored in a field named info2"},
        {"Label18 1", [](Kestrion& k) { return k.Label18[1]; },
         "Left click on this label to see who last updated the log"},
    };
    // Prompts off: whatever a control showed stays.
    for (const TipCase& c : cases) {
        QWidget* control = c.control(*main_);
        const QString before = control->toolTip();
        move(control);
        EXPECT_EQ(control->toolTip(), before) << c.what;
    }
    EXPECT_TRUE(main_->Text7->isHidden()) << "the large display is not shown";

    DisplayPrompts = kTrue;
    for (const TipCase& c : cases) {
        move(c.control(*main_));
        EXPECT_EQ(c.control(*main_)->toolTip(), c.tip) << c.what;
    }
    EXPECT_TRUE(main_->Text7->isHidden()) << "tool tips never touch the echo box";
}

TEST_F(KestrionToolTipsTest, TipsStayAfterPromptsAreTurnedOff)
{
    const QString mode = main_->Mode->toolTip();
    DisplayPrompts = kTrue;
    move(main_->Text1);
    DisplayPrompts = kFalse;
    move(main_->Text1);
    move(main_->Mode);
    EXPECT_EQ(main_->Text1->toolTip(),
              QStringLiteral("Leave blank or enter a character to get RUN setup. Enter 1 to get phone setup"));
    EXPECT_EQ(main_->Mode->toolTip(), mode) << "not passed over while prompts were on";
}

struct EchoCase
{
    const char* what;
    std::function<QWidget*(Kestrion&)> control;
    std::function<void(Kestrion&)> fill;
    QString echo;
};

TEST_F(KestrionToolTipsTest, LargeDisplayShowsLabelAndValueInTheEchoBox)
{
    const EchoCase cases[] = {
        {"empty Bonus", [](Kestrion& k) { return k.Bonus; }, [](Kestrion& k) { k.Bonus->clear(); }, "Bonus "},
        {"CCount", [](Kestrion& k) { return k.CCount; }, [](Kestrion& k) { k.CCount->setText("12"); },
         "Total Count  12"},
        {"Operator", [](Kestrion& k) { return k.Operator; }, [](Kestrion& k) { k.Operator->setText("3"); }, "Save 3"},
        {"ITUZ label", [](Kestrion& k) { return k.ITUZ; }, [](Kestrion& k) { k.ITUZ->setCaption("7"); }, "ITUZ 7"},
        {"TotalPoints label", [](Kestrion& k) { return k.TotalPoints; },
         [](Kestrion& k) { k.TotalPoints->setCaption("300"); }, "Total Pts 300"},
        {"Callsgn", [](Kestrion& k) { return k.Callsgn; }, [](Kestrion& k) { k.Callsgn->setText("K1AB"); },
         "Callsign K1AB"},
        {"DispCountry", [](Kestrion& k) { return k.DispCountry; }, [](Kestrion& k) { k.DispCountry->setText("Italy"); },
         "Country Italy"},
        {"Text5", [](Kestrion& k) { return k.Text5; }, [](Kestrion& k) { k.Text5->setText("DL1"); }, "WPX DL1"},
        {"ticked QSL", [](Kestrion& k) { return k.QSL; }, [](Kestrion& k) { k.QSL->setValue(1); }, "Send QSL  ON"},
        {"greyed DupIF", [](Kestrion& k) { return k.DupIF; }, [](Kestrion& k) { k.DupIF->setValue(2); },
         "Work only once OFF"},
        {"ContTotal 2", [](Kestrion& k) { return k.ContTotal[2]; }, [](Kestrion& k) { k.ContTotal[2]->setText("12"); },
         "Band 40 12"},
        {"HrCnt 5", [](Kestrion& k) { return k.HrCnt[5]; }, [](Kestrion& k) { k.HrCnt[5]->setText("9/18"); },
         "Count Rate "},
        {"myRST 0", [](Kestrion& k) { return k.myRST[0]; }, [](Kestrion& k) { k.myRST[0]->setText("579"); },
         "My RST 579"},
    };
    showLargeDisplay();
    for (const EchoCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* control = c.control(*main_);
        {
            const QSignalBlocker quiet(control);
            c.fill(*main_);
        }
        main_->Text7->setText(QStringLiteral("old"));
        main_->Text7->hide();
        const QString tip = control->toolTip();
        move(control);
        EXPECT_EQ(echoBox(), c.echo);
        EXPECT_EQ(control->toolTip(), tip) << "prompts are off";
    }
}

TEST_F(KestrionToolTipsTest, SomeControlsOnlyTipAndSomeElementsDoNothing)
{
    showLargeDisplay();
    DisplayPrompts = kTrue;
    main_->Text7->setText(QStringLiteral("old"));
    const QString rst0 = main_->myRST[0]->toolTip();
    for (QWidget* control : {static_cast<QWidget*>(main_->PPower), static_cast<QWidget*>(main_->PWM),
                             static_cast<QWidget*>(main_->SAdjust), static_cast<QWidget*>(main_->myRST[3]),
                             static_cast<QWidget*>(main_->Label18[1])}) {
        move(control);
        EXPECT_EQ(echoBox(), QStringLiteral("<hidden>")) << control->objectName().toStdString();
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    }
    main_->myRST[0]->setText(QStringLiteral("599"));
    move(main_->myRST[0]);
    EXPECT_EQ(main_->myRST[0]->toolTip(), rst0) << "the report box has no help of its own";
    EXPECT_EQ(echoBox(), QStringLiteral("My RST 599"));
    // The multi-user label has no element 0: a movement reported for it does nothing.
    main_->Label18_MouseMove(0);
    EXPECT_EQ(echoBox(), QStringLiteral("My RST 599"));
}

TEST_F(KestrionToolTipsTest, ScoreFrameHidesTheEchoBoxOnlyWhileTheLargeDisplayIsShown)
{
    main_->Text7->setText(QStringLiteral("Bonus 3"));
    main_->Text7->show();
    main_->Score_MouseMove();
    main_->Label23_MouseMove();
    EXPECT_EQ(echoBox(), QStringLiteral("Bonus 3"));

    showLargeDisplay();
    main_->Score_MouseMove();
    EXPECT_EQ(echoBox(), QStringLiteral("<hidden>"));
    main_->Text7->show();
    main_->Label23_MouseMove();
    EXPECT_EQ(echoBox(), QStringLiteral("<hidden>"));
}

} // namespace
