// The right-button speech echo of the main window's fields on the real
// window: presses go through the window's own event routing, the speak box
// is read back, and the pause runs on a fake clock whose timer the test
// fires itself.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "entry/MainWindowState.h"
#include "rig/window/LDisplay.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

class KestrionSpeechEchoTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        ui::setClock(nullptr);
    }
    static QString speakBox() { return ui::isLoaded<TTSSetup>() ? ui::form<TTSSetup>()->SPKBX->text() : QString(); }
    static void clearSpeakBox()
    {
        if (ui::isLoaded<TTSSetup>())
            ui::form<TTSSetup>()->SPKBX->clear();
    }
    // A press as the window system delivers it to the control.
    static void press(QWidget* control, Qt::MouseButton button)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), button, button,
                      Qt::NoModifier);
        QApplication::sendEvent(control, &e);
    }
    // Lets the pause's second pass and fires its timer.
    void endPause(double seconds = 1)
    {
        clock_->advance(seconds);
        main_->EchoPause_Timer();
    }
    std::unique_ptr<ui::FakeClock> clock_;
};

struct SpokenCase
{
    const char* what;
    std::function<QWidget*(Kestrion&)> control;
    std::function<void(Kestrion&)> fill;
    QString sentence;
    bool pauses;
};

TEST_F(KestrionSpeechEchoTest, RightPressSpeaksLabelAndValue)
{
    SpeechOn = kTrue;
    const SpokenCase cases[] = {
        {"Bonus", [](Kestrion& k) { return k.Bonus; }, [](Kestrion& k) { k.Bonus->setText("5"); },
         "Power Bounus = 5", true},
        {"HisRST", [](Kestrion& k) { return k.HisRST; }, [](Kestrion& k) { k.HisRST->setText("599"); },
         "His R S T = 599", true},
        {"PWM", [](Kestrion& k) { return k.PWM; }, [](Kestrion& k) { k.PWM->setText("2"); }, "Power set to 2", true},
        {"Text6", [](Kestrion& k) { return k.Text6; }, [](Kestrion& k) { k.Text6->setText("B"); },
         "S and P setup ends with B", true},
        {"TotalMult", [](Kestrion& k) { return k.TotalMult; }, [](Kestrion& k) { k.TotalMult->setText("44"); },
         "Total multipliers = 44", true},
        {"Text3 spelled", [](Kestrion& k) { return k.Text3; }, [](Kestrion& k) { k.Text3->setText("JO62"); },
         "Grid = J O 6 2 ", true},
        {"CallSign spelled", [](Kestrion& k) { return k.CallSign; }, [](Kestrion& k) { k.CallSign->setText("K1AB"); },
         "Call sign = K 1 A B ", true},
        {"Op spelled", [](Kestrion& k) { return k.Op; }, [](Kestrion& k) { k.Op->setText("W9X"); },
         "Operator = W 9 X ", true},
        {"empty Entity", [](Kestrion& k) { return k.Entity; }, [](Kestrion& k) { k.Entity->clear(); }, "entity = ", true},
        {"ContTotal 2", [](Kestrion& k) { return k.ContTotal[2]; }, [](Kestrion& k) { k.ContTotal[2]->setText("57"); },
         "40 meter total = 57", true},
        {"HrCnt 0", [](Kestrion& k) { return k.HrCnt[0]; }, [](Kestrion& k) { k.HrCnt[0]->setText("12/30"); },
         "160 meter rate = 12/30", true},
        {"myRST 0", [](Kestrion& k) { return k.myRST[0]; }, [](Kestrion& k) { k.myRST[0]->setText("579"); },
         "My R S T = 579", true},
        {"myRST 2 with its title", [](Kestrion& k) { return k.myRST[2]; },
         [](Kestrion& k) {
             k.myRST[6]->setText("Zone");
             k.myRST[2]->setText("14");
         },
         "Zone = 14", true},
        {"Gap", [](Kestrion& k) { return k.Gap; }, [](Kestrion& k) { k.Gap->setText("30"); }, "Seperation = 30", false},
        {"CQZ label", [](Kestrion& k) { return k.CQZ; }, [](Kestrion& k) { k.CQZ->setCaption("12"); }, "C Q Zone = 12",
         false},
        {"TotalScore label", [](Kestrion& k) { return k.TotalScore; },
         [](Kestrion& k) { k.TotalScore->setCaption("1234"); }, "Total score = 1234", false},
    };
    for (const SpokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearSpeakBox();
        c.fill(*main_);
        QWidget* control = c.control(*main_);
        press(control, Qt::RightButton);
        EXPECT_EQ(speakBox(), c.sentence);
        EXPECT_EQ(control->isEnabled(), !c.pauses) << "greyed only while a pausing echo waits";
        endPause();
        EXPECT_TRUE(control->isEnabled());
        if (c.pauses) {
            EXPECT_EQ(main_->focusWidget(), control) << "the paused control gets the focus";
        }
    }
}

TEST_F(KestrionSpeechEchoTest, OtherButtonsOrSpeechOffWriteNothing)
{
    main_->CallSign->setText(QStringLiteral("K1AB"));
    main_->CQZ->setCaption(QStringLiteral("3"));
    main_->ContTotal[1]->setText(QStringLiteral("8"));
    for (QWidget* control : {static_cast<QWidget*>(main_->CallSign), static_cast<QWidget*>(main_->CQZ),
                             static_cast<QWidget*>(main_->ContTotal[1])}) {
        SCOPED_TRACE(control->objectName().toStdString());
        SpeechOn = kTrue;
        press(control, Qt::LeftButton);
        press(control, Qt::MiddleButton);
        EXPECT_TRUE(speakBox().isEmpty());
        EXPECT_TRUE(control->isEnabled());
        SpeechOn = kFalse;
        press(control, Qt::RightButton);
        EXPECT_TRUE(speakBox().isEmpty());
        EXPECT_TRUE(control->isEnabled());
    }
}

TEST_F(KestrionSpeechEchoTest, EmptyCallSignSaysNothingButStillPausesAndTakesTheFocus)
{
    SpeechOn = kTrue;
    main_->Bonus->setText(QStringLiteral("1"));
    press(main_->Bonus, Qt::RightButton);
    endPause();
    clearSpeakBox();
    main_->CallSign->clear();
    press(main_->CallSign, Qt::RightButton);
    EXPECT_TRUE(speakBox().isEmpty());
    EXPECT_FALSE(main_->CallSign->isEnabled());
    endPause();
    EXPECT_TRUE(main_->CallSign->isEnabled());
    EXPECT_EQ(main_->focusWidget(), main_->CallSign);
}

TEST_F(KestrionSpeechEchoTest, TitleBoxesOfTheExchangeHaveNoEcho)
{
    SpeechOn = kTrue;
    main_->myRST[6]->setText(QStringLiteral("Zone"));
    press(main_->myRST[6], Qt::RightButton);
    EXPECT_TRUE(speakBox().isEmpty());
    EXPECT_TRUE(main_->myRST[6]->isEnabled());
}

TEST_F(KestrionSpeechEchoTest, CheckBoxesTellTheirStateOrTheStateAClickGives)
{
    struct Case
    {
        const char* what;
        std::function<ui::CheckBox*(Kestrion&)> box;
        int value;
        Qt::MouseButton button;
        QString sentence; // empty: nothing written
    };
    const auto dupIF = [](Kestrion& k) { return k.DupIF; };
    const Case cases[] = {
        {"checked, right", dupIF, 1, Qt::RightButton, "Dupe ignore band on"},
        {"checked, left", dupIF, 1, Qt::LeftButton, "Dupe ignore band off"},
        {"unchecked, right", dupIF, 0, Qt::RightButton, "Dupe ignore band off"},
        {"unchecked, left", dupIF, 0, Qt::LeftButton, "Dupe ignore band on"},
        {"greyed, right", dupIF, 2, Qt::RightButton, ""},
        {"greyed, left", dupIF, 2, Qt::LeftButton, ""},
        {"OpOnly", [](Kestrion& k) { return k.OpOnly; }, 1, Qt::RightButton, "Show Only Operator Calls = on"},
        {"QSL", [](Kestrion& k) { return k.QSL; }, 0, Qt::MiddleButton, "Send Q S L card on"},
        {"QSLRcvd", [](Kestrion& k) { return k.QSLRcvd; }, 1, Qt::RightButton, "Q S L received on"},
        {"QslSent", [](Kestrion& k) { return k.QslSent; }, 0, Qt::RightButton, "Q S L sent off"},
        {"WorkDupes", [](Kestrion& k) { return k.WorkDupes; }, 1, Qt::LeftButton, "Work dupes off"},
    };
    SpeechOn = kTrue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearSpeakBox();
        ui::CheckBox* box = c.box(*main_);
        {
            const QSignalBlocker quiet(box);
            box->setValue(c.value);
        }
        press(box, c.button);
        EXPECT_EQ(speakBox(), c.sentence);
        EXPECT_TRUE(box->isEnabled()) << "a check box never rests";
    }
    clearSpeakBox();
    SpeechOn = kFalse;
    press(main_->DupIF, Qt::RightButton);
    EXPECT_TRUE(speakBox().isEmpty());
}

TEST_F(KestrionSpeechEchoTest, SecondEchoInThePauseMovesTheDeadlineAndTheFocusEndsOnTheFirst)
{
    SpeechOn = kTrue;
    main_->Bonus->setText(QStringLiteral("5"));
    main_->Handle->setText(QStringLiteral("Anna"));
    press(main_->Bonus, Qt::RightButton);
    clock_->advance(0.6);
    press(main_->Handle, Qt::RightButton);
    EXPECT_EQ(speakBox(), QStringLiteral("Name = Anna"));
    // A greyed control takes no second press.
    clearSpeakBox();
    press(main_->Bonus, Qt::RightButton);
    EXPECT_TRUE(speakBox().isEmpty());

    endPause(0.5); // the first echo's own second has passed, the shared deadline not
    EXPECT_FALSE(main_->Bonus->isEnabled());
    EXPECT_FALSE(main_->Handle->isEnabled());
    endPause(0.5);
    EXPECT_TRUE(main_->Bonus->isEnabled());
    EXPECT_TRUE(main_->Handle->isEnabled());
    EXPECT_EQ(main_->focusWidget(), main_->Bonus);
}

TEST_F(KestrionSpeechEchoTest, ControlHiddenDuringThePauseIsEnabledAgainAndTheProgramGoesOn)
{
    SpeechOn = kTrue;
    main_->QSOdate->setText(QStringLiteral("12/31/2023"));
    press(main_->QSOdate, Qt::RightButton);
    main_->QSOdate->hide();
    endPause();
    EXPECT_TRUE(main_->QSOdate->isEnabled());
    EXPECT_EQ(speakBox(), QStringLiteral("Date = 12/31/2023"));
}

TEST_F(KestrionSpeechEchoTest, NearMidnightTheEchoDoesNotPause)
{
    clock_->set(QDateTime(QDate(2024, 3, 7), QTime(23, 36, 40), Qt::UTC)); // 85000 s
    SpeechOn = kTrue;
    main_->Text3->setText(QStringLiteral("FN42"));
    press(main_->Text3, Qt::RightButton);
    EXPECT_EQ(speakBox(), QStringLiteral("Grid = F N 4 2 "));
    EXPECT_TRUE(main_->Text3->isEnabled());
    EXPECT_EQ(main_->focusWidget(), main_->Text3);
}

TEST_F(KestrionSpeechEchoTest, ZoneAndPrefixBoxesFeedTheLargeDisplayOnEveryPress)
{
    main_->Text2->setText(QStringLiteral("8"));
    main_->Text5->setText(QStringLiteral("DL1"));
    main_->Text7->setText(QStringLiteral("old"));
    // Large display not shown: the echo box keeps its text.
    press(main_->Text2, Qt::LeftButton);
    EXPECT_EQ(main_->Text7->text(), QStringLiteral("old"));

    ui::form<LDisplay>()->show();
    press(main_->Text2, Qt::LeftButton); // speech off, any button
    EXPECT_EQ(main_->Text7->text(), QStringLiteral("ITU Zone 8"));
    EXPECT_FALSE(main_->Text7->isHidden());

    SpeechOn = kTrue;
    press(main_->Text5, Qt::RightButton);
    EXPECT_EQ(speakBox(), QStringLiteral("W P X = DL1"));
    EXPECT_EQ(main_->Text7->text(), QStringLiteral("ITU Zone 8")) << "the large display follows the pause";
    endPause();
    EXPECT_EQ(main_->Text7->text(), QStringLiteral("WPX DL1"));
}

TEST_F(KestrionSpeechEchoTest, PreviousContactsBoxSpeaksItsTextWhenItChangesIsChosenOrFocused)
{
    main_->LastCont->setText(QStringLiteral("K1AB"));
    EXPECT_TRUE(speakBox().isEmpty()) << "speech support is off";

    SpeechOn = kTrue;
    main_->LastCont->setText(QStringLiteral("W2XY"));
    EXPECT_EQ(speakBox(), QStringLiteral("LAST CONTACT = W2XY"));

    main_->LastCont->AddItem(QStringLiteral("DL1ABC"));
    main_->LastCont->AddItem(QStringLiteral("G4XYZ"));
    clearSpeakBox();
    main_->LastCont->setListIndex(1);
    EXPECT_EQ(speakBox(), QStringLiteral("LAST CONTACT = G4XYZ"));

    clearSpeakBox();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(main_->LastCont, &in);
    EXPECT_EQ(speakBox(), QStringLiteral("LAST CONTACT = G4XYZ"));
    // The window getting the keyboard back is no new visit.
    clearSpeakBox();
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(main_->LastCont, &back);
    EXPECT_TRUE(speakBox().isEmpty());
}

} // namespace
