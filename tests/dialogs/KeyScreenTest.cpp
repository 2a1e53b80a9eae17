// The keyer window on the main window's controls: its file KeyScreen.pos
// (Left before Top, no profile prefix), typing and the function keys keyed
// through the main window's keying routine, Escape, the speed bar following
// the main speed both ways, the function texts edited by the right button,
// and Enter giving the focus back.
#include "TestSupport.h"
#include "core/Kestrion.h"
#include "dialogs/DialogsState.h"
#include "dialogs/KeyScreen.h"
#include "entry/EntryState.h"
#include "interchange/MemoF.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own main window, fake clock and scripted dialogs, and `keyed` gathers what
// the keying routine is handed, so that sending can be checked as plain text.
class KeyScreenTest : public qvktest::ProgramFolderTest
{
protected:
    // The clock and the dialog handler go in before the main window is built, so its constructor
    // already runs on them. The window is then registered under its type; the fixture itself does
    // not delete `k`.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::setClock(&clock_);
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        // The hook is static but captures this fixture, so TearDown has to clear it before the
        // fixture dies. Of its arguments just the second, the character code, is kept.
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) { keyed += QChar(c); };
        // Index and key number differ by one: index 0 holds "F1 TEXT1" and index 5 "F6 TEXT6".
        for (size_t i = 0; i < 12; ++i)
            KeyerTexts[i] = QStringLiteral("F%1 TEXT%1").arg(i + 1);
    }
    // The keying hook is cleared first, so a window closing in resetForms cannot key into `keyed`.
    // The forms go while the clock is still set, and the clock pointer is dropped before the
    // member it points to is destroyed.
    void TearDown() override
    {
        Kestrion::KeyingLibrarySendChar = nullptr;
        ui::resetForms();
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        ui::setClock(nullptr);
        ProgramFolderTest::TearDown();
    }
    // Form_Activate is called by hand, so its work is done before the test goes on, whether or not
    // the platform has delivered an activation.
    KeyScreen* shown()
    {
        KeyScreen* w = ui::form<KeyScreen>();
        w->Show();
        QApplication::setActiveWindow(w);
        w->Form_Activate();
        return w;
    }
    Kestrion* k = nullptr;
    QString keyed;
    ui::FakeClock clock_{QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.05};
    ui::ScriptedDialogs dialogs;
};

TEST_F(KeyScreenTest, ThePositionFileIsLeftTopAndTheTwelveTexts)
{
    // A prefix is set so that the test can tell the window ignores it, both when reading and when
    // writing.
    Kestrion::PosPrefix = QStringLiteral("CONTEST");
    const struct
    {
        const char* what;
        QByteArray file; // empty: no file
        int left, top;   // -1: the design place
        QString text0, text5;
    } cases[] = {
        {"a whole file", "1500\r\n2250\r\nF1 CQ TEST\r\nA\r\nB\r\nC\r\nD\r\nF6 TU\r\nG\r\nH\r\nI\r\nJ\r\nK\r\nL\r\n", 1500, 2250,
         "F1 CQ TEST", "F6 TU"},
        {"a blank in the sign place", " 1500\r\n 3000\r\n", 1500, 3000, "F1 TEXT1", "F6 TEXT6"},
        {"a short file keeps the texts in memory", "900\r\n", 900, -1, "F1 TEXT1", "F6 TEXT6"},
        {"no file", "", -1, -1, "F1 TEXT1", "F6 TEXT6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The texts are global and a load can replace them: after the first case index 0 holds "F1
        // CQ TEST", which would spoil the next case's "F1 TEXT1".
        for (size_t i = 0; i < 12; ++i)
            KeyerTexts[i] = QStringLiteral("F%1 TEXT%1").arg(i + 1);
        // The unload that ends each case writes the file again, so without this the "no file" case
        // would read back the 900 of the case before it.
        QFile::remove(path(QStringLiteral("KeyScreen.pos")));
        if (!c.file.isEmpty())
            writeFile(QStringLiteral("KeyScreen.pos"), c.file);
        // Built directly and not through ui::form, this window supplies the design place that -1
        // stands for in the table.
        KeyScreen design;
        KeyScreen* w = ui::form<KeyScreen>();
        EXPECT_EQ(w->Left(), c.left < 0 ? design.Left() : c.left);
        EXPECT_EQ(w->Top(), c.top < 0 ? design.Top() : c.top);
        EXPECT_EQ(KeyerTexts[0], c.text0);
        EXPECT_EQ(KeyerTexts[5], c.text5);
        ui::unload(w);
        // No event loop runs here, so the pending deletions are delivered by hand and the old
        // window is gone before the next case loads its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Written at the close in the normal state: Left, Top, the texts, no prefix.
    KeyerTexts[11] = QStringLiteral("F12 73");
    KeyScreen* w = ui::form<KeyScreen>();
    w->Move(1200, 600);
    ui::unload(w);
    QByteArray expected = "1200\r\n600\r\n";
    // Two position lines and twelve texts make fourteen lines, each ended by CR LF, the last one
    // too.
    for (size_t i = 0; i < 12; ++i)
        expected += KeyerTexts[i].toLatin1() + "\r\n";
    EXPECT_EQ(readFile(QStringLiteral("KeyScreen.pos")), expected);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("CONTESTKeyScreen.pos"))));
    // Minimised, nothing is written.
    QFile::remove(path(QStringLiteral("KeyScreen.pos")));
    w = ui::form<KeyScreen>();
    // State 1 is minimised. The file of the earlier close has just been removed, so its absence
    // shows that this close skipped the writing.
    w->setWindowStateValue(1);
    ui::unload(w);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("KeyScreen.pos"))));
}

TEST_F(KeyScreenTest, TypedCharactersAndFunctionKeysAreKeyed)
{
    KeyScreen* w = shown();
    w->CWText->setFocus();
    // Small letters go in; capitals are both keyed and shown.
    QTest::keyClicks(w->CWText, QStringLiteral("cq"));
    EXPECT_EQ(keyed, QStringLiteral("CQ"));
    EXPECT_EQ(w->CWText->toPlainText(), QStringLiteral("CQ"));
    keyed.clear();
    // Index 1 is F2. The first three characters, "F2 ", are the key's title: the box shows the
    // whole text but only "TU 5NN" is keyed.
    KeyerTexts[1] = QStringLiteral("F2 TU 5NN");
    QTest::keyClick(w->CWText, Qt::Key_F2);
    EXPECT_EQ(keyed, QStringLiteral("TU 5NN"));
    EXPECT_EQ(w->CWText->toPlainText(), QStringLiteral("F2 TU 5NN"));
    EXPECT_FALSE(w->FKeyPending);
    // F14 has no text: nothing happens.
    keyed.clear();
    QTest::keyClick(w->CWText, Qt::Key_F14);
    EXPECT_TRUE(keyed.isEmpty());
    // A function button sends its text as its key does.
    w->Command2[1]->click();
    EXPECT_EQ(keyed, QStringLiteral("TU 5NN"));
    // Escape asks the main window to stop.
    QTest::keyClick(w->CWText, Qt::Key_Escape);
    // Escape raises the global stop and leaves "ESC" in the main window's send box, but unlike
    // Enter it keeps this window open.
    EXPECT_EQ(KeyerStop, 1);
    EXPECT_EQ(k->SendBox->text(), QStringLiteral("ESC"));
    EXPECT_TRUE(w->isVisible());
    // Any key down clears the stop again.
    QTest::keyClick(w->CWText, Qt::Key_Shift);
    EXPECT_EQ(KeyerStop, 0);
}

TEST_F(KeyScreenTest, TheSpeedBarFollowsTheMainSpeedBothWays)
{
    // Set before the keyer window is loaded, so the first two checks cover the speed taken over at
    // opening and the later ones the live link.
    k->HScroll1->setValue(24);
    KeyScreen* w = shown();
    EXPECT_EQ(w->VScroll1->Value(), 24);
    EXPECT_EQ(w->Label3->text(), k->CWspeed1->text());
    k->HScroll1->setValue(31);
    EXPECT_EQ(w->VScroll1->Value(), 31);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("31"));
    w->VScroll1->setValue(40);
    EXPECT_EQ(k->HScroll1->Value(), 40);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("40"));
    // PageUp and PageDown step the main speed.
    w->CWText->setFocus();
    // From 40 one step up gives 41 and two down give 39, and the keyer's own bar has to end on the
    // same figure.
    QTest::keyClick(w->CWText, Qt::Key_PageUp);
    EXPECT_EQ(k->HScroll1->Value(), 41);
    QTest::keyClick(w->CWText, Qt::Key_PageDown);
    QTest::keyClick(w->CWText, Qt::Key_PageDown);
    EXPECT_EQ(k->HScroll1->Value(), 39);
    EXPECT_EQ(w->VScroll1->Value(), 39);
}

TEST_F(KeyScreenTest, TheRightButtonEditsAFunctionText)
{
    KeyScreen* w = shown();
    // The reply is queued before the handler runs, because the dialog is answered from the queue
    // the moment it is asked.
    dialogs.answerText(QStringLiteral("cq test de k1abc"));
    // Index 3 is F4 and button 2 the right one. The reply is stored in capitals and its first
    // three characters, "CQ ", become the caption.
    w->Command2_MouseDown(3, 2);
    EXPECT_EQ(KeyerTexts[3], QStringLiteral("CQ TEST DE K1ABC"));
    EXPECT_EQ(w->Command2[3]->text(), QStringLiteral("CQ "));
    EXPECT_EQ(dialogs.prompts().last(),
              QStringLiteral("The first three characters will be the function key title and will not be transmitted."));
    // Emptied: the caption stays until the window opens again.
    dialogs.answerText(QString());
    w->Command2_MouseDown(3, 2);
    EXPECT_EQ(KeyerTexts[3], QString());
    EXPECT_EQ(w->Command2[3]->text(), QStringLiteral("CQ "));
    EXPECT_TRUE(keyed.isEmpty());
    dialogs.answer(ui::vbOK);
    // The list gives each key its whole text, title included, so the emptied F4 shows as "F4 = "
    // with nothing behind it.
    w->Command3_Click();
    EXPECT_TRUE(dialogs.prompts().last().startsWith(QStringLiteral("F1 = F1 TEXT1\nF2 = F2 TEXT2\n")));
    EXPECT_TRUE(dialogs.prompts().last().endsWith(QStringLiteral("F4 = \nF5 = F5 TEXT5\nF6 = F6 TEXT6\nF7 = F7 TEXT7\nF8 = F8 TEXT8\n"
                                                                 "F9 = F9 TEXT9\nF10 = F10 TEXT10\nF11 = F11 TEXT11\nF12 = F12 TEXT12\n")));
}

TEST_F(KeyScreenTest, EnterClosesAndGivesTheFocusBackToTheMemoWindow)
{
    MemoF* memo = ui::form<MemoF>();
    memo->Show();
    KeyScreen* w = shown();
    // With 12 as the field in focus, the memo window is the one that gets the focus back, so it
    // has to be open already.
    FieldInFocus = 12;
    int enter = 13;
    // The key is passed by reference and comes back as 0, which marks the Enter as used up.
    w->CWText_KeyPress(enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(BackFromSendBox, 1);
    EXPECT_FALSE(ui::isLoaded<KeyScreen>());
    // Activation arrives through the event loop, so the test waits up to two seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == memo; }, 2000));
    // Enter in the receive box closes too.
    w = shown();
    // The first window was unloaded by its Enter, so `w` had to be fetched anew before this key.
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_FALSE(ui::isLoaded<KeyScreen>());
}

TEST_F(KeyScreenTest, CtrlTabMovesBetweenTheSections)
{
    KeyScreen* w = shown();
    w->CWText->setPlainText(QStringLiteral("CQ"));
    w->CWText->setFocus();
    QTest::keyClick(w->CWText, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(w->Text1->hasFocus());
    QTest::keyClick(w->Text1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(w->CWText->hasFocus());
    // The pending mark must be back at 0 after the moves, or the plain Tab below could be taken
    // for another section change.
    EXPECT_EQ(KeyerTabPending, 0);
    // Plain Tab walks on to the Close button.
    QTest::keyClick(w->CWText, Qt::Key_Tab);
    EXPECT_TRUE(w->Command1->hasFocus());
}

} // namespace
