// The main window's message controls on the real window: the F-key boxes'
// title check and store, the function-key and reserved-word help, the
// default call question, "Save F2" and "Clear", the practice senders, the
// window items of the menus, the mode field's Enter, the spoken echo and
// tool tips, and the previous-contest switch with its two logs.
#include "core/StartupSupport.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "cluster/CommForm.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "interchange/cabrillo/MergeC.h"
#include "log/LogDatabase.h"
#include "platform/sound/Speech.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/AccessoryWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTest>
#include <memory>

namespace {

class WatchedMain : public Kestrion
{
public:
    QStringList spoken;
    void SendSynth(QString& m) override { spoken << m; }
};

class KestrionMessageControlsTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        clock = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock.get());
        platform::SpeechVoice::setFactory([] { return std::make_unique<platform::RecordingVoice>(); });
        logdb::createLog(QStringLiteral("TEST.LG"));
        logdb::createLog(QStringLiteral("OTHER.LG"));
        k = new WatchedMain;
        ui::detail::add(typeid(Kestrion), k);
        PrevContest = QStringLiteral("TEST.LG"); // nothing to record at the first change
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
            keyed += QChar(c);
            // A random stream that was not meant to start still ends.
            if (keyed.size() > 100)
                StopSend = kTrue;
        };
    }
    void TearDown() override
    {
        Kestrion::KeyingLibrarySendChar = nullptr;
        ui::resetForms();
        platform::SpeechVoice::setFactory({});
        dialogs.reset();
        ProgramFolderTest::TearDown();
    }
    static QString speakBox() { return ui::isLoaded<TTSSetup>() ? ui::form<TTSSetup>()->SPKBX->text() : QString(); }

    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    std::unique_ptr<ui::FakeClock> clock;
    WatchedMain* k = nullptr;
    QString keyed;
};

// ---- F-key definition boxes ----------------------------------------------------------------

TEST_F(KestrionMessageControlsTest, LeavingAnFKeyBoxStoresItsMessageForTheSetShown)
{
    k->ChangeCF2(0xC0C0FF); // the RUN set
    k->CF2[0]->setText(QStringLiteral("CQ,cq test <mycall>"));
    k->CF2_GotFocus(0);
    EXPECT_TRUE(EditingFKeys);
    // Typed letters stay as typed while the box is edited.
    int key = 'a';
    k->Form_KeyPress(key);
    EXPECT_EQ(key, 'a');
    k->CF2_LostFocus(0);
    EXPECT_FALSE(EditingFKeys);
    EXPECT_EQ(k->CF2[0]->text(), QStringLiteral("CQ,CQ TEST <MYCALL>"));
    EXPECT_EQ(FKeyMessage(2), QStringLiteral("CQ TEST <MYCALL>"));

    // A changed title is put back and the message waits for the next leave.
    k->CF2[2]->setText(QStringLiteral("mycall,de k1abc"));
    dialogs->answer(ui::vbOK);
    k->CF2_LostFocus(2);
    EXPECT_EQ(dialogs->prompts(), QStringList{QStringLiteral("Please do not change the title for this field")});
    EXPECT_EQ(k->CF2[2]->text(), QStringLiteral("MyCall,de k1abc"));
    EXPECT_TRUE(FKeyMessage(4).isEmpty());
    k->CF2_LostFocus(2);
    EXPECT_EQ(FKeyMessage(4), QStringLiteral("DE K1ABC"));

    // In the S&P set box 0 needs "QRL,".
    k->ChangeCF2(0xC0FFC0);
    k->CF2[0]->setText(QStringLiteral("qrl?"));
    dialogs->answer(ui::vbOK);
    k->CF2_LostFocus(0);
    EXPECT_EQ(k->CF2[0]->text(), QStringLiteral("QRL,qrl?"));
    EXPECT_EQ(dialogs->prompts().last(), QStringLiteral("This field needed this title"));
    EXPECT_EQ(FKeyMessage(2), QStringLiteral("CQ TEST <MYCALL>"));
}

TEST_F(KestrionMessageControlsTest, TypingIntoAnFKeyBoxKeepsTheCaseUntilTheBoxIsLeft)
{
    // The focus moves by Tab from box to box; the window itself stays hidden.
    k->ChangeCF2(0xC0C0FF);
    const auto focus = [](QWidget* w, QEvent::Type type) {
        QFocusEvent e(type, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    };
    focus(k->CF2[1], QEvent::FocusIn);
    QTest::keyClicks(k->CF2[1], QStringLiteral("TU,tu ee"));
    EXPECT_EQ(k->CF2[1]->text(), QStringLiteral("TU,tu ee"));
    focus(k->CF2[1], QEvent::FocusOut);
    focus(k->CF2[2], QEvent::FocusIn);
    EXPECT_EQ(k->CF2[1]->text(), QStringLiteral("TU,TU EE"));
    EXPECT_EQ(FKeyMessage(3), QStringLiteral("TU EE"));
    EXPECT_TRUE(EditingFKeys) << "the next box has the focus";
    // Another window taking the keyboard does not leave the box.
    k->CF2[2]->setText(QStringLiteral("MyCall,de"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(k->CF2[2], &away);
    EXPECT_EQ(k->CF2[2]->text(), QStringLiteral("MyCall,de"));
    EXPECT_TRUE(EditingFKeys);
}

TEST_F(KestrionMessageControlsTest, FKeyBoxSpeaksOnARightClickAndShowsItsTip)
{
    k->CF2[3]->setText(QStringLiteral("SRI,sri qso b4"));
    k->CF2_MouseDown(3, 2);
    EXPECT_TRUE(speakBox().isEmpty()) << "speech support is off";
    SpeechOn = kTrue;
    k->CF2_MouseDown(3, 1);
    EXPECT_TRUE(speakBox().isEmpty());
    k->CF2_MouseDown(3, 2);
    EXPECT_EQ(speakBox(), QStringLiteral("F5 = SRI,sri qso b4"));
    EXPECT_TRUE(k->CF2[3]->isEnabled());

    k->CF2_MouseMove(3);
    EXPECT_TRUE(k->CF2[3]->toolTip().isEmpty());
    DisplayPrompts = kTrue;
    k->CF2_MouseMove(3);
    EXPECT_TRUE(k->CF2[3]->toolTip().contains(QStringLiteral("Function F5 is clicked.")));
}

// ---- Function-key help, reserved words, default call ----------------------------------------

TEST_F(KestrionMessageControlsTest, FunctionsShowsTheKeysOfTheModeAndSpeaksThem)
{
    FKeyMessage(2) = QStringLiteral("CQ TEST");
    k->SSTab1->setCurrentIndex(2);
    k->ChangeCF2(0xC0C0FF);
    SpeechOn = kTrue;
    dialogs->answer(ui::vbOK);
    k->Command10_Click();
    ASSERT_EQ(dialogs->prompts().size(), 1);
    const QString help = dialogs->prompts()[0];
    EXPECT_TRUE(help.startsWith(QStringLiteral("RUN Mode Setup\nF1 = ")));
    EXPECT_TRUE(help.contains(QStringLiteral("\nF2 = CQ TEST\n")));
    EXPECT_EQ(speakBox(), help);

    SpeechOn = kFalse;
    k->SSTab1->setCurrentIndex(1);
    dialogs->answer(ui::vbOK);
    k->Command10_Click();
    EXPECT_TRUE(dialogs->prompts()[1].contains(QStringLiteral("\nF6 = CQ TEST\n")));
}

TEST_F(KestrionMessageControlsTest, OperatorLabelsGiveTheReservedWordsAndTheDefaultCall)
{
    ASSERT_TRUE(k->OpL.has(0));
    ASSERT_TRUE(k->OpL.has(3));
    OwnCall = QStringLiteral("K1ABC");
    k->Op->setText(QStringLiteral("W9XYZ"));
    // A right click on the operator label and a left one on the words do nothing.
    k->OpL_MouseDown(0, 2);
    k->OpL_MouseDown(3, 1);
    EXPECT_TRUE(dialogs->prompts().isEmpty());

    dialogs->answer(ui::vbNo);
    k->OpL_MouseDown(0, 1);
    EXPECT_EQ(dialogs->prompts().last(), QStringLiteral("Do you want to change the default cllsign to W9XYZ"));
    EXPECT_EQ(OwnCall, QStringLiteral("K1ABC"));
    dialogs->answer(ui::vbYes);
    k->OpL_MouseDown(0, 1);
    EXPECT_EQ(OwnCall, QStringLiteral("W9XYZ"));
    k->Op->clear();
    dialogs->answer(ui::vbYes);
    k->OpL_MouseDown(0, 1);
    EXPECT_TRUE(OwnCall.isEmpty());

    dialogs->answer(ui::vbOK);
    k->OpL_MouseDown(3, 2);
    EXPECT_TRUE(dialogs->prompts().last().startsWith(QStringLiteral("<CALL>: Replace with contacts callsign.\r\n")));
}

// ---- "Save F2", "Send", "Clear" ------------------------------------------------------------

TEST_F(KestrionMessageControlsTest, SaveF2ClearAndSendSpeakAndAct)
{
    FieldInFocus = 3;
    k->SSTab1->setCurrentIndex(2);
    k->Command1_Click();
    EXPECT_EQ(FieldInFocus, 0);

    EXPECT_EQ(k->Check1->parentWidget(), k->SSTab1->widget(1));
    EXPECT_EQ(k->ClearMemo->parentWidget(), k->SSTab1->widget(1));
    k->MemoPad->setPlainText(QStringLiteral("some text"));
    k->ClearMemo_Click();
    EXPECT_TRUE(k->MemoPad->toPlainText().isEmpty());

    SpeechOn = kTrue;
    const struct
    {
        int value;
        int button;
        const char* spoken;
    } cases[] = {{0, 1, "Send C W on"}, {1, 1, "Send C W off"}, {1, 2, "Send C W on"}, {0, 2, "Send C W off"}};
    for (const auto& c : cases) {
        const QSignalBlocker quiet(k->Check1);
        k->Check1->setValue(c.value);
        k->Check1_MouseDown(c.button);
        EXPECT_EQ(speakBox(), QString::fromLatin1(c.spoken)) << c.value << c.button;
    }

    DisplayPrompts = kTrue;
    k->Command1->setText(QStringLiteral(" F2 "));
    k->CF2[0]->setText(QStringLiteral("CQ,CQ TEST"));
    k->Command1_MouseMove();
    EXPECT_EQ(k->Command1->toolTip(), QStringLiteral("CQ,CQ TEST"));
    k->Command1->setText(QStringLiteral("Save F2"));
    k->Command1_MouseMove();
    EXPECT_EQ(k->Command1->toolTip(), QStringLiteral("Save entry to log"));
}

// ---- Practice senders ------------------------------------------------------------------------

TEST_F(KestrionMessageControlsTest, SendTextKeysThePracticeBoxWhenPracticeIsRefused)
{
    // A shared log refuses practice mode: the text is keyed by the keyer.
    k->Label18[1]->show();
    k->Gap->setText(QStringLiteral("0"));
    k->Send_Box->setPlainText(QStringLiteral("tu 5nn"));
    dialogs->answer(ui::vbOK);
    k->Command16_Click();
    EXPECT_EQ(keyed, QStringLiteral(" TU 5NN"));
    EXPECT_EQ(k->XMTing->Value(), 0);
    EXPECT_EQ(k->CWKEY->Value(), 1);
    EXPECT_EQ(k->UseP[2]->Value(), 1);
    EXPECT_EQ(k->UseP[4]->Value(), 1);
    EXPECT_FALSE(StopSend);
}

TEST_F(KestrionMessageControlsTest, SendRandomWithTheSynthesiserSpeaksTheBoxOnce)
{
    k->Label18[1]->show();
    for (ui::CheckBox* route : {k->CWKEY, k->VSynth}) {
        const QSignalBlocker quiet(route);
        route->setValue(1);
    }
    k->Send_Box->setPlainText(QStringLiteral("ABCDE"));
    dialogs->answer(ui::vbOK);
    k->Start_CW_Click();
    EXPECT_EQ(k->spoken, QStringList{QStringLiteral("ABCDE")});
    EXPECT_TRUE(keyed.isEmpty());
    EXPECT_EQ(k->Send_Box->toPlainText(), QStringLiteral("ABCDE"));
}

TEST_F(KestrionMessageControlsTest, PracticeBoxIsCopiedOnlyIntoAShownLargeWindow)
{
    k->Send_Box->setPlainText(QStringLiteral("ONE"));
    EXPECT_FALSE(ui::isLoaded<BigCw>());
    ui::form<BigCw>()->Show();
    k->Send_Box->setPlainText(QStringLiteral("TWO"));
    EXPECT_EQ(ui::form<BigCw>()->Send_Box->toPlainText(), QStringLiteral("TWO"));
}

// ---- Menu items and the mode field -----------------------------------------------------------

TEST_F(KestrionMessageControlsTest, WindowItemsShowAndCloseTheirWindows)
{
    k->commwindow->trigger();
    EXPECT_TRUE(k->commwindow->isChecked());
    EXPECT_TRUE(ui::isLoaded<CommForm>() && ui::form<CommForm>()->isVisible());
    k->commwindow->trigger();
    EXPECT_FALSE(k->commwindow->isChecked());
    EXPECT_FALSE(ui::isLoaded<CommForm>());

    k->Merge_Cabrillo_Files->trigger();
    EXPECT_TRUE(k->Merge_Cabrillo_Files->isChecked());
    EXPECT_TRUE(ui::form<MergeC>()->isVisible());
    k->Merge_Cabrillo_Files->trigger();
    EXPECT_FALSE(k->Merge_Cabrillo_Files->isChecked());
    EXPECT_FALSE(ui::form<MergeC>()->isVisible());

    // "Config" opens the set-up window afresh.
    RigSpeedF* before = ui::form<RigSpeedF>();
    before->setObjectName(QStringLiteral("old"));
    k->Config->trigger();
    ASSERT_TRUE(ui::isLoaded<RigSpeedF>());
    EXPECT_NE(ui::form<RigSpeedF>()->objectName(), QStringLiteral("old"));
    EXPECT_TRUE(ui::form<RigSpeedF>()->isVisible());
}

TEST_F(KestrionMessageControlsTest, EnterInTheModeFieldMovesOnAndIsSwallowed)
{
    const struct
    {
        int key;
        int after;
    } cases[] = {{13, 0}, {'c', 'c'}, {9, 9}};
    for (const auto& c : cases) {
        int key = c.key;
        k->Mode_KeyPress(key);
        EXPECT_EQ(key, c.after) << c.key;
    }
}

TEST_F(KestrionMessageControlsTest, MessageButtonsSpeakAndTipByTheirCaption)
{
    SpeechOn = kTrue;
    DisplayPrompts = kTrue;
    k->CF2[0]->setText(QStringLiteral("CQ,CQ TEST"));
    k->CF2[4]->setText(QStringLiteral("F6,QRZ?"));
    k->Command5->setText(QStringLiteral("CQ F6"));
    k->Command5_MouseMove();
    EXPECT_EQ(k->Command5->toolTip(), QStringLiteral("CQ,CQ TEST (Functions F2 String) "));
    k->Command5->setText(QStringLiteral("F6"));
    k->Command5_MouseMove();
    EXPECT_EQ(k->Command5->toolTip(), QStringLiteral("F6,QRZ?"));
    k->Command6_MouseDown(2);
    EXPECT_EQ(speakBox(), QStringLiteral("RF7"));

    k->MemoCall->setText(QStringLiteral("K1AB"));
    k->MemoCall_MouseDown(1);
    EXPECT_EQ(speakBox(), QStringLiteral("RF7"));
    k->MemoCall_MouseDown(2);
    EXPECT_EQ(speakBox(), QStringLiteral("Call = K 1 A B "));
    EXPECT_TRUE(k->MemoCall->isEnabled());

    k->MCont->setCaption(QStringLiteral("4"));
    k->MCont_MouseDown(2);
    EXPECT_EQ(speakBox(), QStringLiteral("Continent = 4"));
}

// ---- Previous contest ------------------------------------------------------------------------

TEST_F(KestrionMessageControlsTest, PreviousWithoutARecordChangesNothing)
{
    PrevContest.clear();
    PrevSetup = QStringLiteral("1111111111111");
    k->Command11_Click(10);
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("TEST.LG"));
    EXPECT_FALSE(ui::isLoaded<CommForm>());
    EXPECT_TRUE(PrevContest.isEmpty());
}

TEST_F(KestrionMessageControlsTest, TwoPressesReturnToTheFirstLogAndArrangement)
{
    CurBand = QStringLiteral("80");
    ui::form<DXDisp20>()->Show();
    bandWindowOpen(Band::B20) = kTrue;
    PrevContest = QStringLiteral("OTHER.LG");
    // The other contest had the first cluster terminal and 10 m, slot 3, FM on 160 m.
    PrevSetup = QStringLiteral("0100000000010" "3" "6" "E");
    k->Command11_Click(10);
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("OTHER.LG"));
    EXPECT_EQ(PrevContest, QStringLiteral("TEST.LG"));
    // Left behind: 20 m window open, no rig window (slot 8, mode 0), 80 m.
    EXPECT_EQ(PrevSetup, QStringLiteral("0000000000100" "8" "0" "F"));
    EXPECT_TRUE(ui::isLoaded<CommForm>() && ui::form<CommForm>()->isVisible());
    EXPECT_TRUE(ui::isLoaded<DXDisp10>() && ui::form<DXDisp10>()->isVisible());
    EXPECT_FALSE(ui::isLoaded<DXDisp20>());
    EXPECT_TRUE(ui::isLoaded<RIGform>());

    bandWindowOpen(Band::B20) = kFalse;
    k->Command11_Click(10);
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("TEST.LG"));
    EXPECT_EQ(PrevContest, QStringLiteral("OTHER.LG"));
    EXPECT_TRUE(ui::isLoaded<DXDisp20>() && ui::form<DXDisp20>()->isVisible());
    EXPECT_FALSE(ui::isLoaded<CommForm>());
    EXPECT_FALSE(ui::isLoaded<DXDisp10>());
}

} // namespace
