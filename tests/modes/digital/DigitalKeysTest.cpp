// The digital-mode window's function keys and small commands: editing a
// key's text, the pause after sending one, "Clear", "Enter", "F2" and
// "Send File".
#include "../../dialogs/KeyerRecorder.h"
#include "core/Kestrion.h"
#include "dialogs/KeyScreen.h"
#include "dialogs/DialogsState.h"
#include "entry/MainWindowState.h"
#include "interchange/Directory.h"
#include "modes/digital/ReceivedText.h"
#include "modes/digital/ScriptedModemTest.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QTest>

namespace {

// Every test starts with a fake clock, scripted dialogs, a main window made by hand and a digital
// window opened last, so that its load already finds the other three in place.
class DigitalKeysTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        // setClock hands back the clock in use before, which TearDown puts back. The fixture's own
        // clock is a member and must not stay installed once the fixture is gone.
        previousClock = ui::setClock(&clock);
        ui::setDialogProvider(&dialogs);
        main = new Kestrion;
        // Registering the instance under its type lets the form lookups find this main window,
        // without going through its load.
        ui::detail::add(typeid(Kestrion), main);
        w = ui::form<QVKVARIF>();
    }
    void TearDown() override
    {
        // The forms go first, while the clock and the dialogs still stand, since closing a window
        // can wait or prompt.
        ui::resetForms();
        ui::setDialogProvider(nullptr);
        ui::setClock(previousClock);
        ScriptedModemTest::TearDown();
    }
    ui::FakeClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0)), 0.01};
    ui::Clock* previousClock = nullptr;
    ui::ScriptedDialogs dialogs;
    Kestrion* main = nullptr;
    QVKVARIF* w = nullptr;
};

TEST_F(DigitalKeysTest, TheRightButtonEditsAKeyAndItsTitle)
{
    // The rows share key 3 and build on each other. The stored text is upper-cased and the title
    // is its first three characters, blank included: "CQ TEST..." gives "CQ ". The cancelled row
    // expects "AB" because the row before left it.
    const struct
    {
        const char* answer; // nullptr: Cancel
        const char* text;
        const char* caption;
    } cases[] = {
        {"cq test de <mycall>", "CQ TEST DE <MYCALL>", "CQ "},
        {"ab", "AB", "AB"},
        {nullptr, "", "AB"}, // emptied; the old title stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.answer)
            dialogs.answerText(QLatin1String(c.answer));
        else
            dialogs.cancel();
        w->Command7_MouseDown(3, Qt::RightButton);
        EXPECT_EQ(KeyerTexts[3], QLatin1String(c.text));
        EXPECT_EQ(w->Command7[3]->text(), QLatin1String(c.caption));
    }
    EXPECT_EQ(dialogs.shown().front().title, "Enter Function");
    // The right button on the key itself opens the editor.
    dialogs.answerText(QStringLiteral("tu 5nn"));
    QTest::mousePress(w->Command7[0], Qt::RightButton);
    // Runs whatever the mouse press queued before the results are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(KeyerTexts[0], "TU 5NN");
    EXPECT_EQ(w->Command7[0]->text(), "TU ");
}

TEST_F(DigitalKeysTest, APauseOfADitFollowsASentKey)
{
    const struct
    {
        QTime at;
        const char* speed;
        double pause;
    } cases[] = {
        {QTime(12, 0), "24", 0.25},
        {QTime(12, 0), "", 0},  // no speed: no pause
        {QTime(12, 0), "0", 0},
        {QTime(0, 0, 10), "24", 0}, // near midnight no pause runs
    };
    // The key needs a text, as an empty one is answered with a prompt instead of a send.
    KeyerTexts[0] = QStringLiteral("CQ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // The clock is set before the first reading, so the jump to the row's time is not counted
        // as pause.
        clock.set(QDateTime(QDate(2024, 3, 1), c.at));
        main->CWspeed1->setText(QLatin1String(c.speed));
        const double before = ui::monotonicSeconds();
        w->Command7_MouseDown(0, Qt::MiddleButton);
        EXPECT_NEAR(ui::monotonicSeconds() - before, c.pause, 0.02);
    }
}

// A keyer host that hands its log on when the send is done.
class KeptKeyer : public keyertest::RecordingKeyer
{
public:
    explicit KeptKeyer(QStringList& out) : out_(out) {}
    // The log arrives when the host is destroyed, so the list is filled only after the send has
    // let go of its keyer. The list must outlive the host.
    ~KeptKeyer() override { out_ << log; }

private:
    QStringList& out_;
};

TEST_F(DigitalKeysTest, AKeySendsItsMessageThroughTheKeyerWindowWhoseButtonFollowsAnEdit)
{
    QStringList sent;
    KeyScreen::HostFactory = [&sent] { return std::make_unique<KeptKeyer>(sent); };
    KeyerTexts[2] = QStringLiteral("TU TU");
    w->Command7_MouseDown(2, Qt::LeftButton);
    EXPECT_EQ(sent, (QStringList{"key T", "key U"})) << sent.join(u'|').toStdString();

    // The keyer window is up before the edit, so the last check sees an open window's button 5
    // change along with key 5 of the digital window.
    KeyScreen* keyer = ui::form<KeyScreen>();
    keyer->Show();
    dialogs.answerText(QStringLiteral("qrz? de <mycall>"));
    w->Command7_MouseDown(5, Qt::RightButton);
    EXPECT_EQ(w->Command7[5]->text(), "QRZ");
    EXPECT_EQ(keyer->Command2[5]->text(), "QRZ");
}

TEST_F(DigitalKeysTest, AKeyWithoutAMessageSaysSoAndSendsNothing)
{
    // A fresh program folder: no key has a message. The click is told, the
    // keyer gets nothing and the keying route stays as it was.
    QStringList sent;
    KeyScreen::HostFactory = [&sent] { return std::make_unique<KeptKeyer>(sent); };
    // Both preconditions give the later checks their meaning: the prompt needs an empty key, and a
    // route still at 0 proves something only if it began at 0.
    ASSERT_TRUE(KeyerTexts[6].isEmpty());
    ASSERT_EQ(main->RttyKeyer->Value(), 0);
    dialogs.answer(ui::vbOK);
    // Keys count from 0 and their names from F1, so index 6 is the F7 of the prompt.
    QTest::mouseClick(w->Command7[6], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.prompts(),
              QStringList{QStringLiteral("F7 has no message yet: right-click the key to enter the message it sends.")});
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'|').toStdString();
    EXPECT_EQ(main->RttyKeyer->Value(), 0);
}

TEST_F(DigitalKeysTest, ClearSendFileAndEnter)
{
    for (const char* call : {"W1AW", "K1ABC", "DL1AA", "G4XYZ", "JA1AA"})
        w->List1->AddItem(QLatin1String(call));
    w->Command1_Click();
    EXPECT_EQ(w->List1->ListCount(), 0);
    // Clearing also shrinks the list to the height for no entries; the five calls must not leave
    // it tall.
    EXPECT_EQ(w->List1->height(), ui::toPixels(rxtext::listHeight(0)) + 4);

    w->SFile_Click();
    EXPECT_EQ(ChooserSendTarget, "MMVARI");
    // ifLoaded looks the chooser up without making it, so a null here means the button did not
    // open it.
    Directory* chooser = ui::ifLoaded<Directory>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->FSource->text(), "txt");

    // No entry screen shown: Enter does nothing and says nothing.
    w->Command2_Click();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(DigitalKeysTest, F2StartsARunWithTheMainWindowsChecks)
{
    // Thirteen characters, three over the limit of ten, so the run stops at the main window's
    // prompt.
    main->CallSign->setText(QStringLiteral("W1AW/PORTABLE"));
    dialogs.answer(ui::vbOK);
    w->BtnCW_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Call sign longer than 10 chars"});
}

} // namespace
