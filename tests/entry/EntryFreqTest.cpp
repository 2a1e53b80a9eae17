// Frequencies into the entry screen and the out-of-band notice: the rules
// by table, then through the real windows (spot take-over, the notice, the
// keys of the window and the download status).
#include "entry/EntryFreq.h"

#include "TestSupport.h"
#include "cluster/BandWindows.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/SWDataF.h"
#include "entry/EntryKeys.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/OutOfBandF.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "dialogs/AboutFrm.h"

#include <gtest/gtest.h>

using entryfreq::Indicator;

namespace {

TEST(EntryFreqRules, SpotCallsAndTunedFrequencies)
{
    EXPECT_EQ(entryfreq::spotCall(QStringLiteral("#K1ABC")), QStringLiteral("K1ABC"));
    EXPECT_EQ(entryfreq::spotCall(QStringLiteral("K1ABC")), QStringLiteral("K1ABC"));
    EXPECT_EQ(entryfreq::spotCall(QStringLiteral("K1#AB")), QStringLiteral("K1#AB"));
    EXPECT_EQ(entryfreq::tunedFrequency(QStringLiteral("14083.5"), 1), QStringLiteral("14084.5"));
    EXPECT_EQ(entryfreq::tunedFrequency(QStringLiteral("14083.5"), 0), QStringLiteral("14083.5"));
    EXPECT_EQ(entryfreq::tunedFrequency(QStringLiteral("7040"), -1), QStringLiteral("7039"));
}

TEST(EntryFreqRules, TheNoticeOpensOnlyOutsideTheClassPrivileges)
{
    // Only the General and higher indicators are lit.
    const auto lit = [](Indicator i) { return i != Indicator::Novice; };
    const struct
    {
        const char* cls;
        bool rig, notify, expected;
    } cases[] = {
        {"TECH", true, true, true},      {"GENERAL", true, true, false}, {"EXTRA", true, true, false},
        {"", true, true, false},         {"TECH", false, true, false},   {"TECH", true, false, false},
        {"tech", true, true, false},     {" TECH", true, true, false},   {"NOVICE", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(entryfreq::noticeNeeded(QLatin1String(c.cls), c.rig, c.notify, lit), c.expected);
    }
}

TEST(EntryWindowKeysRules, TransferStates)
{
    bool known = false;
    EXPECT_EQ(entrykeys::transferStateText(3, {}, &known), QStringLiteral("Connecting to host"));
    EXPECT_TRUE(known);
    EXPECT_EQ(entrykeys::transferStateText(10, {}, &known), QStringLiteral("Successfully disconected from host"));
    EXPECT_EQ(entrykeys::transferStateText(12, {}, &known), QStringLiteral("Server returned a blank response"));
    EXPECT_EQ(entrykeys::transferStateText(12, QString(2000, QLatin1Char('x')), &known).size(), 1024);
    entrykeys::transferStateText(13, {}, &known);
    EXPECT_FALSE(known);
}

TEST(EntryWindowKeysRules, QtKeysToVirtualKeys)
{
    const struct
    {
        int qt, vk;
    } cases[] = {{Qt::Key_F1, 112}, {Qt::Key_F12, 123}, {Qt::Key_Escape, 27},    {Qt::Key_Return, 13},
                 {Qt::Key_A, 65},   {Qt::Key_5, 53},    {Qt::Key_Minus, 189},    {Qt::Key_Apostrophe, 222},
                 {Qt::Key_PageUp, 33}, {Qt::Key_Down, 40}, {Qt::Key_Tab, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(entrykeys::virtualKeyOf(c.qt), c.vk) << c.qt;
}

// The windows, loaded without their start-up.
class EntryWindowTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ShuttingDown = -1;
        main = ui::form<Kestrion>();
        entry = ui::form<InpScreen>();
        ShuttingDown = 0;
        entry->Label3->setText(QStringLiteral("Send(Ctrl K)"));
        entry->LoopDot->hide();
    }
    RIGform* shownRig()
    {
        ShuttingDown = -1;
        RIGform* rig = ui::form<RIGform>();
        ShuttingDown = 0;
        rig->show();
        return rig;
    }
    Kestrion* main = nullptr;
    InpScreen* entry = nullptr;
};

TEST_F(EntryWindowTest, ASpotIsTakenIntoTheEntry)
{
    RIGform* rig = shownRig();
    auto* spots = ui::form<DXDisp20>();
    spots->CLabel[1]->setText(QStringLiteral("#DL1ABC"));
    spots->LLabel[1]->setText(QStringLiteral("14083.5"));
    entry->UpdateFreqx(1, 1, spots);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14084.50"));
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(FieldInFocus, 1);
}

TEST_F(EntryWindowTest, WithoutTheRigOnlyTheMessageShows)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    auto* spots = ui::form<DXDisp20>();
    spots->CLabel[1]->setText(QStringLiteral("DL1ABC"));
    spots->LLabel[1]->setText(QStringLiteral("14083.5"));
    entry->UpdateFreqx(1, 0, spots);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("The rig is not displayed")});
    EXPECT_TRUE(entry->ECall->text().isEmpty());
}

TEST_F(EntryWindowTest, TheNoticeOpensForATechnicianOutsideHisPrivileges)
{
    RIGform* rig = shownRig();
    rig->General->show();
    LicenseClass = QStringLiteral("TECH");
    NotifyOutOfBand = -1;
    entry->CheckLicense();
    ASSERT_TRUE(ui::isLoaded<OutOfBandF>());
    EXPECT_TRUE(ui::form<OutOfBandF>()->isVisible());
    ui::unload<OutOfBandF>();

    rig->Novice->show();
    entry->CheckLicense();
    EXPECT_FALSE(ui::isLoaded<OutOfBandF>());
}

TEST_F(EntryWindowTest, KeysOfTheWindowReachTheDispatcherAndTheSenders)
{
    std::vector<int> keyed;
    Kestrion::KeyingLibrarySendChar = [&](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) { keyed.push_back(c); };
    main->CWKEY->setValue(1);
    EntryActive = -1;
    entry->ECall->setText(QStringLiteral("w1aw"));
    int code = entrykeys::F1;
    entry->Form_KeyDown(code, 0);
    Kestrion::KeyingLibrarySendChar = nullptr;
    EXPECT_EQ(keyed, (std::vector<int>{'W', '1', 'A', 'W'}));
    EXPECT_EQ(code, entrykeys::F1);

    entry->Label3->setText(QStringLiteral("DUPE"));
    code = entrykeys::ShiftEnter;
    entry->formkeydown(code, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(entry->Label3->text(), QStringLiteral("Send(Ctrl K)"));

    int ascii = 'a';
    entry->Form_KeyPress(ascii);
    EXPECT_EQ(ascii, 'A');
}

TEST_F(EntryWindowTest, TheDownloadStatusGoesToTheAboutWindow)
{
    entry->Inet1_StateChanged(12, QString());
    EXPECT_EQ(ui::form<AboutFrm>()->Text1->text(), QStringLiteral("Server returned a blank response"));
    entry->Inet1_StateChanged(99, QString());
    EXPECT_EQ(ui::form<AboutFrm>()->Text1->text(), QStringLiteral("Server returned a blank response"));
}

} // namespace
