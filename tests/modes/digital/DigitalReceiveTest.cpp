// The digital-mode window's receive path on a scripted modem: the modem's
// received characters in the receive windows and the large display, the
// marker lines of transmit and receive, and the call list filled from
// MASTER.MDB.
#include "core/startup/StationSettings.h"
#include "modes/LDigitalDisplay.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/ScriptedModemTest.h"
#include "platform/db/Database.h"
#include "TestSupport.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QTextCursor>

namespace {

// The tests play the modem: they push characters or transmit changes into it and compare what the
// windows and the call list show. Tests that open the window put a MASTER.MDB in place first,
// unless its absence is the point.
class DigitalReceiveTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        // The station's own call is kept out of the call list even when the master list holds it,
        // so it has to be known before text arrives.
        OwnCall = QStringLiteral("N0CALL");
    }
    void makeMaster(const QStringList& calls)
    {
        platform::Database db(path(QStringLiteral("MASTER.MDB")), {.create = true});
        // NOCASE lets calls received in lower case match the upper-case entries.
        db.execute(QStringLiteral("CREATE TABLE CALL (Call TEXT COLLATE NOCASE)"));
        for (const QString& c : calls)
            db.execute(QStringLiteral("INSERT INTO CALL (Call) VALUES (?)"), {c});
        // Closed here, before the window opens the same file.
        db.close();
    }
    QVKVARIF* open()
    {
        QVKVARIF* w = ui::form<QVKVARIF>();
        w->Show(); // a hidden window closes at its first activation
        w->Form_Activate();
        return w;
    }
    static QStringList listed(QVKVARIF* w)
    {
        QStringList out;
        for (int i = 0; i < w->List1->ListCount(); ++i)
            out << w->List1->List(i);
        return out;
    }
};

TEST_F(DigitalReceiveTest, ReceivedCharactersReachTheirChannelsWindow)
{
    // An empty master list is enough to keep the report about an absent one from appearing.
    makeMaster({});
    QVKVARIF* w = open();
    ASSERT_NE(modem, nullptr);
    modem->receive(0, QStringLiteral("CQ\r\nDE"));
    modem->receive(2, QStringLiteral("XYZ"));  // no such channel
    modem->receive(1, QStringLiteral("SUB"));  // dual receive is off: dropped
    EXPECT_EQ(w->RxWindow[0]->toPlainText(), QStringLiteral("CQ\nDE"));
    EXPECT_TRUE(w->RxWindow[1]->toPlainText().isEmpty());

    // Showing the second mode list is what counts as dual receive here. The text dropped before
    // now gets through.
    w->CBMode[1]->show();
    modem->receive(1, QStringLiteral("SUB"));
    EXPECT_EQ(w->RxWindow[1]->toPlainText(), QStringLiteral("SUB"));
    EXPECT_EQ(w->RxWindow[0]->toPlainText(), QStringLiteral("CQ\nDE"));

    // A backspace takes one character, a line break as one.
    modem->receive(0, QStringLiteral("\b\b\b"));
    // The three backspaces take "E", "D" and the line break.
    EXPECT_EQ(w->RxWindow[0]->toPlainText(), QStringLiteral("CQ"));
    // On an empty window it still shortens the talk buffers.
    TalkLine = QStringLiteral("AB");
    QVKVARIF::TalkWord = QStringLiteral("AB");
    // Channel 1 holds "SUB", so the first three backspaces empty it and the fourth meets an empty
    // window. TalkLine has two characters to lose and then stays empty.
    modem->receive(1, QStringLiteral("\b\b\b\b"));
    EXPECT_TRUE(w->RxWindow[1]->toPlainText().isEmpty());
    EXPECT_TRUE(TalkLine.isEmpty());
}

TEST_F(DigitalReceiveTest, NothingIsShownBeforeTheWindowIsOpen)
{
    makeMaster({});
    QVKVARIF* w = ui::form<QVKVARIF>();
    // The window is loaded but not activated, and text arriving at this stage is dropped, not kept
    // for later.
    modem->receive(0, QStringLiteral("CQ "));
    EXPECT_TRUE(w->RxWindow[0]->toPlainText().isEmpty());
}

TEST_F(DigitalReceiveTest, TransmitAndReceiveAreMarkedInTheMainWindowAndTheLargeDisplay)
{
    makeMaster({});
    QVKVARIF* w = open();
    ui::form<LDigitalDisplay>()->show();
    modem->receive(0, QStringLiteral("K"));
    // 1 announces transmit and 0 the return to receive.
    emit w->MMVARI.txRxChanged(1);
    emit w->MMVARI.txRxChanged(0);
    const QString text = w->RxWindow[0]->toPlainText();
    // "K" ended without a line break, so the mark must start a line of its own, and a blank line
    // parts the two marks. The times come from the running clock, so only their form is checked.
    const QRegularExpression marks(QStringLiteral("^K\\n<TX \\d\\d:\\d\\d:\\d\\d>\\n\\n<RX \\d\\d:\\d\\d:\\d\\d>\\n$"));
    EXPECT_TRUE(marks.match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(ui::form<LDigitalDisplay>()->Text1->toPlainText(), text);
    EXPECT_TRUE(w->RxWindow[1]->toPlainText().isEmpty());
}

TEST_F(DigitalReceiveTest, TheReceiveWindowKeepsItsLastLines)
{
    makeMaster({});
    QVKVARIF* w = open();
    for (int i = 0; i < 5003; ++i)
        modem->receive(0, QStringLiteral("%1\r").arg(i));
    QPlainTextEdit* box = w->RxWindow[0];
    // 5003 ended lines and the empty one after them make 5004 blocks; the four oldest are dropped.
    EXPECT_EQ(box->document()->blockCount(), 5000);
    EXPECT_TRUE(box->toPlainText().endsWith(QStringLiteral("5002\n")));
    // characterCount includes the closing paragraph mark, so the last cursor position is one less.
    // The cursor must stay there for new text to follow on.
    EXPECT_EQ(box->textCursor().position(), box->document()->characterCount() - 1);
}

TEST_F(DigitalReceiveTest, CallsTheMasterListHoldsAreListedOnce)
{
    makeMaster({QStringLiteral("W1AW"), QStringLiteral("DL1ABC"), QStringLiteral("N0CALL")});
    QVKVARIF* w = open();
    // W1AW comes twice but is listed once, and N0CALL is the own call. The carriage return ends a
    // word just as a blank does, so DL1ABC is read as a separate call.
    modem->receive(0, QStringLiteral("cq de w1aw w1aw n0call\rdl1abc pse k "));
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("W1AW"), QStringLiteral("DL1ABC")}));
    EXPECT_EQ(w->List1->height(), ui::toPixels(510) + 4);
    // The sub channel is never examined.
    w->CBMode[1]->show();
    // The word being collected is static, so a remainder from the main channel is cleared before
    // the sub channel's text arrives.
    QVKVARIF::CallWord.clear();
    modem->receive(1, QStringLiteral("K1ABC "));
    EXPECT_EQ(listed(w).size(), 2);
}

TEST_F(DigitalReceiveTest, AMissingMasterListIsReportedOncePerLoad)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    QVKVARIF* w = open();
    // Several words here would need the master list. One answer is scripted, and one dialog is all
    // that may appear.
    modem->receive(0, QStringLiteral("CQ DE W1AW W1AW K1ABC "));
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(w->RxWindow[0]->toPlainText(), QStringLiteral("CQ DE W1AW W1AW K1ABC "));

    // Unloading ends the silence: the next window reports the absent list again.
    ui::unload<QVKVARIF>();
    dialogs.answer(ui::vbOK);
    w = open();
    modem->receive(0, QStringLiteral("K1ABC "));
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(DigitalReceiveTest, TheModemsModesFillBothModeLists)
{
    makeMaster({});
    // The factory must be replaced before the window is made, since the load asks the modem for
    // its modes.
    ModemControl::setBackendFactory([this] {
        auto m = std::make_unique<ScriptedModem>();
        m->reads[{ModemControl::kModeCount, -1}] = 2;
        m->reads[{ModemControl::kModeName, 0}] = QStringLiteral("BPSK31");
        m->reads[{ModemControl::kModeName, 1}] = QStringLiteral("RTTY");
        modem = m.get();
        return m;
    });
    QVKVARIF* w = ui::form<QVKVARIF>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QVK Digital Interface"));
    for (ui::ComboBox* list : w->CBMode) {
        ASSERT_EQ(list->ListCount(), 2);
        EXPECT_EQ(list->List(1), QStringLiteral("RTTY"));
    }
    // The load switches the second channel on with a single write.
    EXPECT_EQ(modem->written(ModemControl::kChannelOn, 1), QVariantList{true});
}

} // namespace
