// The digital-mode window's frame: how its controls follow its size, the
// dual screens, the large display, the received text's font, staying on
// top, help, the set-up menus and its activation.
#include "core/startup/StartupState.h"
#include "dialogs/DialogsState.h"
#include "dialogs/MMVariSet.h"
#include "dialogs/SoundDevices.h"
#include "modes/LDigitalDisplay.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/ScriptedModemTest.h"
#include "modes/digital/WindowLayout.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"

namespace {

int pixelTop(int twips) { return ui::toTwips(ui::toPixels(twips)); }

TEST(DigitalWindowLayout, ControlsFollowTheWindowsSize)
{
    using digitallayout::Now;
    using digitallayout::resize;
    struct Case
    {
        const char* what;
        Now now;
        int H, txTop, rxWidth, viewWidth, rx0, rowTop, rx1Top;
    };
    // -1: the field is left as it was.
    const Case cases[] = {
        {"single at 4800", {4800, 9900, false, 870, 855}, 4800, 3600, 9700, 5800, 1600, pixelTop(2526), pixelTop(2526) + 400},
        {"dual at 6335", {6335, 9900, true, 870, 855}, 6335, 5135, 9700, 5800, 6335 - pixelTop(3334) - 1935 + 250,
         pixelTop(3334), pixelTop(3334) + 400},
        {"too low", {2000, 9900, false, 870, 855}, 2900, 1700, 9700, 5800, 870, pixelTop(1526), pixelTop(1526) + 400},
        {"too low for dual", {4000, 9900, true, 870, 855}, 4600, 3400, 9700, 5800, 4600 - pixelTop(2421) - 1935 + 250,
         pixelTop(2421), pixelTop(2421) + 400},
        {"3300 keeps the receive height", {3300, 9900, false, 870, 855}, 3300, 2100, 9700, 5800, 870, pixelTop(1736),
         pixelTop(1736) + 400},
        {"3301 sets it", {3301, 9900, false, 870, 855}, 3301, 2101, 9700, 5800, 101, pixelTop(1737), pixelTop(1737) + 400},
        {"narrow: the view keeps its width", {4800, 4100, false, 870, 855}, 4800, 3600, 3900, -1, 1600, pixelTop(2526),
         pixelTop(2526) + 400},
        {"a flat receive window only gets 100", {4800, 9900, false, 50, 855}, 4800, 3600, 9700, 5800, 100, -1, -1},
        {"so does the sub channel's", {6335, 9900, true, 870, 99}, 6335, 5135, 9700, 5800, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = resize(c.now, pixelTop);
        EXPECT_EQ(p.H, c.H);
        EXPECT_EQ(p.txTop, c.txTop);
        EXPECT_EQ(p.rxWidth, c.rxWidth);
        EXPECT_EQ(p.viewWidth.value_or(-1), c.viewWidth);
        EXPECT_EQ(p.rx0Height.value_or(-1), c.rx0);
        EXPECT_EQ(p.rowTop.value_or(-1), c.rowTop);
        EXPECT_EQ(p.rx1Top.value_or(-1), c.rx1Top);
        if (p.rx1Top) {
            EXPECT_EQ(p.rx1Height, p.rx0Height);
        }
    }
    EXPECT_EQ(resize({6335, 9900, true, 870, 99}, pixelTop).rx1Height.value_or(-1), 100);
}

class DigitalWindowFrameTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        w = ui::form<QVKVARIF>();
    }
    void TearDown() override
    {
        ui::resetForms();
        ScriptedModemTest::TearDown();
    }
    int H() const { return w->Height() + digitallayout::kFrameHeight; }
    int topOf(QWidget* c) const { return ui::toTwips(c->y() - w->MenuBar->sizeHint().height()); }
    QVKVARIF* w = nullptr;
};

TEST_F(DigitalWindowFrameTest, DualSwitchesThePanelAndTheWindowsHeight)
{
    // Heights are whole pixels: within one of the twips asked for.
    EXPECT_NEAR(H(), 4800, 15);
    EXPECT_NEAR(topOf(w->TxWindow), 3600, 15);
    w->setHeight(5500 - digitallayout::kFrameHeight); // the operator's own height
    w->Dual_Click();
    EXPECT_TRUE(w->Dual->isChecked());
    EXPECT_TRUE(w->DualLatch);
    EXPECT_NEAR(H(), 6335, 15);
    for (QWidget* c : std::initializer_list<QWidget*>{w->CBMode[1], w->CBSpeed[1], w->BtnAFC[1], w->LFQ, w->LSN[1],
                                                      w->XMMVLvl[1], w->XMMVView1, w->RxWindow[1]}) {
        EXPECT_FALSE(c->isHidden()) << c->objectName().toStdString();
        // whole pixels, twice for the second receive window
        EXPECT_NEAR(topOf(c), 3334 + (c == w->RxWindow[1] ? 400 : 0), 30) << c->objectName().toStdString();
    }
    EXPECT_TRUE(w->LTiming[1]->isHidden());
    EXPECT_NEAR(topOf(w->TxWindow), 5135, 15);
    EXPECT_EQ(w->RxWindow[1]->height(), w->RxWindow[0]->height());
    EXPECT_NEAR(ui::toTwips(w->RxWindow[0]->height()), 1316, 15);

    w->Dual_Click();
    EXPECT_FALSE(w->Dual->isChecked());
    EXPECT_FALSE(w->DualLatch);
    EXPECT_NEAR(H(), 4800, 15);
    EXPECT_TRUE(w->RxWindow[1]->isHidden());
    EXPECT_NEAR(ui::toTwips(w->RxWindow[0]->height()), 1600, 15);
    for (const QVariant& other : {QVariant(2), QVariant(0), QVariant(QStringLiteral("x"))}) {
        w->DullIt(1);
        w->DullIt(other);
        EXPECT_TRUE(w->CBMode[1]->isHidden());
    }
}

TEST_F(DigitalWindowFrameTest, ASmallerWindowStopsAtItsLeast)
{
    w->Show();
    w->setHeight(1000);
    EXPECT_GE(H(), 2900);
    EXPECT_LT(H(), 2915);
    w->DullIt(1);
    w->setHeight(3000);
    EXPECT_GE(H(), 4600);
    EXPECT_LT(H(), 4615);
    // A maximised window's controls stay where they were.
    w->DullIt(2);
    const QRect before = w->TxWindow->geometry();
    w->showMaximized();
    w->Form_Resize();
    EXPECT_EQ(w->TxWindow->geometry(), before);
}

TEST_F(DigitalWindowFrameTest, ZoomOpensAndClosesTheLargeDisplay)
{
    w->ZoomBTN_Click();
    EXPECT_TRUE(w->ZoomBTN->isChecked());
    ASSERT_TRUE(ui::isLoaded<LDigitalDisplay>());
    EXPECT_TRUE(ui::form<LDigitalDisplay>()->isVisible());
    w->ZoomBTN_Click();
    EXPECT_FALSE(w->ZoomBTN->isChecked());
    EXPECT_FALSE(ui::isLoaded<LDigitalDisplay>());
    w->ZoomBTN_Click();
    EXPECT_TRUE(ui::isLoaded<LDigitalDisplay>());
}

TEST_F(DigitalWindowFrameTest, FontChangesTheMainReceiveWindowOnly)
{
    ui::ScriptedDialogs dialogs;
    const QFont sub = w->RxWindow[1]->font();
    dialogs.answerFont({QStringLiteral("Courier New"), 14, false});
    w->Command8_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Font);
    EXPECT_EQ(w->RxWindow[0]->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(w->RxWindow[0]->font().pointSizeF(), 14);
    EXPECT_EQ(w->RxWindow[1]->font(), sub);
    // Cancelled: the preset comes back and nothing changes.
    const QFont chosen = w->RxWindow[0]->font();
    dialogs.cancel();
    w->Command8_Click();
    EXPECT_EQ(w->RxWindow[0]->font(), chosen);
}

TEST_F(DigitalWindowFrameTest, HelpShowsItsTwentyLinesAndAnEmptyOne)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->HH_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QString text = dialogs.shown()[0].prompt;
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n")));
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 22); // 20 lines, the empty one, and what follows the last line feed
    EXPECT_EQ(lines[0], QStringLiteral("TX - Toggle xmit on/off "));
    EXPECT_EQ(lines[9], QStringLiteral("       that is in the master data base or the QRZ data base (If loaded). "));
    EXPECT_EQ(lines[19], QStringLiteral("If you are using a virtual audio cable it is usually sound source #1 for non SDR."));
}

TEST_F(DigitalWindowFrameTest, SetupMenusOpenTheirWindows)
{
    w->SU_Click();
    EXPECT_TRUE(ui::isLoaded<MMVariSet>() && ui::form<MMVariSet>()->isVisible());
    SoundDevices* before = ui::form<SoundDevices>();
    w->SSetup_Click();
    ASSERT_TRUE(ui::isLoaded<SoundDevices>());
    SoundDevices* devices = ui::form<SoundDevices>();
    EXPECT_NE(devices, before); // loaded afresh, in the modem's mode
    EXPECT_EQ(SoundDevicesMode, 1);
    EXPECT_TRUE(devices->isVisible());
    EXPECT_EQ(devices->Width(), 7770);
}

TEST_F(DigitalWindowFrameTest, FrontKeepsTheWindowOnTopUntilItCloses)
{
    w->Front->setValue(1);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w->Front->setValue(0);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(DigitalWindowFrameTest, ActivationMarksTheWindowOpenOrClosesAHiddenOne)
{
    ClientMode = 0;
    w->Show();
    w->Form_Activate();
    EXPECT_EQ(VariWindowShown, kTrue);
    EXPECT_FALSE(w->RTX->menuAction()->isVisible());
    ui::resetForms();

    ClientMode = 1;
    w = ui::form<QVKVARIF>();
    w->Form_Activate(); // hidden: it goes
    EXPECT_EQ(VariWindowShown, kFalse);
    EXPECT_FALSE(ui::isLoaded<QVKVARIF>());
    ClientMode = 0;
}

} // namespace
