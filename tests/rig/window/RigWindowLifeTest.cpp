// The rig window's life: its load from RigF.pos, the first activation, its
// keys and DDE requests, and its close writing RigF.pos back.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryState.h"
#include "platform/comms/Dde.h"
#include "rig/cat/DialSpots.h"
#include "core/Module.h"
#include "rig/window/LDisplay.h"
#include "speech/SpeechState.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/window/RigWindowRules.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QTest>
#include <functional>

namespace {

QByteArray crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

// A complete RigF.pos as the window writes it.
QStringList fullPos()
{
    return {" 1200",  " 2400",    "False",   "14025.50", "USB",      " 0",     " 9000",  "NO",    " 0",
            "NO",     " 1",       " 0",      " 8421504", " 8421504", " 4210752", " 16777215", " 65280", " 650",
            " 0",     " 4210752", " 8421504", "h",        "7300",     "",       "UnChecked"};
}


class RigWindowLifeTest : public rigtest::RigWindowFolderTest
{
protected:
    // A new load, with the values a load keeps from the previous one cleared.
    static void fresh()
    {
        ui::resetForms();
        StreamingOn = 0;
        ClientMode = 0;
        RigWindowActivated = 0;
        VfoASelected = 0;
        RigDef = RigDefinition();
        CurBand.clear();
        PendingRequestTag.clear();
    }
    void writePos(const QStringList& lines) { writeFile(QStringLiteral("RigF.pos"), crlf(lines)); }
    QStringList readPos() const
    {
        QStringList lines = QString::fromLatin1(readFile(QStringLiteral("RigF.pos"))).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }
};

struct PosCase
{
    const char* name;
    std::function<QStringList()> file; // nothing: no RigF.pos
    std::function<void(RIGform*)> check;
};

TEST_F(RigWindowLifeTest, LoadReadsRigFPosLineByLine)
{
    auto with = [](int line, const QString& value, int streaming = 0) {
        QStringList l = fullPos();
        l[line - 1] = value;
        l[5] = QStringLiteral(" %1").arg(streaming);
        return l;
    };
    const PosCase cases[] = {
        {"no file", nullptr,
         [](RIGform* rig) {
             EXPECT_EQ(rig->Width(), 8415);
             EXPECT_EQ(rigtest::markedDigit(rig), 1);
             EXPECT_FALSE(rig->xC[1]->isHidden());
             EXPECT_EQ(rig->BandCode, 20);
             EXPECT_EQ(rig->Channel->text(), QStringLiteral("0.05"));
             // The window's own band; the contacts' band stays the operator's.
             EXPECT_EQ(CurBand, QString());
             EXPECT_EQ(rig->FromF->text(), QStringLiteral(" 14000"));
             EXPECT_EQ(rig->ToF->text(), QStringLiteral(" 14350"));
             EXPECT_FALSE(rig->FocusOnActivate);
         }},
        {"two lines only", [] { return QStringList{" 1200", " 2400"}; },
         [](RIGform* rig) {
             EXPECT_EQ(rig->Top(), 1200);
             EXPECT_EQ(rig->Left(), 2400);
             EXPECT_NEAR(rig->Height(), 4700, 15); // whole pixels
             EXPECT_EQ(rig->Command45->Caption(), QStringLiteral("Spot"));
             EXPECT_TRUE(rig->FocusOnActivate);
             EXPECT_EQ(RigNumber, QStringLiteral("1"));
             EXPECT_EQ(rig->BandCode, 20); // the band defaults ran
         }},
        {"line 6 is 1: the band defaults are skipped",
         [&] {
             // Streaming looks the dial up in the (shipped, empty) stream table.
             if (!QFile::exists(path(QStringLiteral("STREAM.MDB"))))
                 dialspots::createStreamDatabase(path(QStringLiteral("STREAM.MDB")));
             return with(6, QStringLiteral(" 1"), 1);
         },
         [](RIGform* rig) {
             EXPECT_EQ(StreamingOn, kTrue);
             // The load's frequency change still finds the band of the dial.
             EXPECT_EQ(rig->BandCode, 20);
             EXPECT_EQ(rig->Channel->text(), QStringLiteral(".05"));
         }},
        {"line 6 is 0", [&] { return with(6, QStringLiteral(" 0")); },
         [](RIGform* rig) {
             EXPECT_EQ(StreamingOn, kFalse);
             EXPECT_EQ(rig->BandCode, 20);
         }},
        {"line 3 true with blanks shows the streaming lamp", [&] { return with(3, QStringLiteral(" true "), 1); },
         [](RIGform* rig) { EXPECT_FALSE(rig->Rem1->isHidden()); }},
        {"line 8 yes in small letters does nothing", [&] { return with(8, QStringLiteral("yes")); },
         [](RIGform* rig) {
             EXPECT_TRUE(rig->PollOn->isHidden());
             EXPECT_NE(rig->Polling->ColorButtonUp(), 65280u);
         }},
        {"line 8 YES lights polling", [&] { return with(8, QStringLiteral("YES")); },
         [](RIGform* rig) {
             EXPECT_FALSE(rig->PollOn->isHidden());
             EXPECT_EQ(rig->Polling->ColorButtonUp(), 65280u);
         }},
        {"line 25 Checked makes a client", [&] { return with(25, QStringLiteral("Checked")); },
         [](RIGform* rig) {
             EXPECT_TRUE(rig->IAAC->isChecked());
             EXPECT_EQ(ui::withoutAccessKey(rig->IAAC->text()), QStringLiteral("I Am A Client h:7300"));
             EXPECT_EQ(ClientMode, kTrue);
         }},
        {"line 25 checked in small letters does nothing", [&] { return with(25, QStringLiteral("checked")); },
         [](RIGform* rig) {
             EXPECT_FALSE(rig->IAAC->isChecked());
             EXPECT_EQ(ClientMode, 0);
         }},
        {"width and height after the load", [] { return fullPos(); },
         [](RIGform* rig) {
             EXPECT_EQ(rig->Width(), 8415);
             EXPECT_NEAR(rig->Height(), 4700, 15); // whole pixels
             EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.50"));
             EXPECT_EQ(rig->Mode->text(), QStringLiteral("USB"));
             EXPECT_EQ(rig->HScroll2->value(), 650);
             EXPECT_EQ(rig->Label21->text(), QStringLiteral("650"));
         }},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        QFile::remove(path(QStringLiteral("RigF.pos")));
        if (c.file)
            writePos(c.file());
        RIGform* rig = ui::form<RIGform>();
        c.check(rig);
        ui::resetForms();
    }
}

TEST_F(RigWindowLifeTest, LoadGivesReadableColoursAndCloseWritesTheFileBack)
{
    // Without RigF.pos: grey buttons with white captions, bright = face.
    RIGform* rig = ui::form<RIGform>();
    EXPECT_EQ(ButtonUpColor, 8421504);
    EXPECT_EQ(ButtonTextColor, 16777215);
    EXPECT_EQ(ButtonBrightColor, ButtonUpColor);
    EXPECT_EQ(ButtonOffColor, ButtonUpColor);
    EXPECT_EQ(PanelBackColor, 4210752);
    EXPECT_EQ(ButtonOnColor, 65280);
    EXPECT_EQ(rig->Command1->ForeColor(), 16777215u);
    ui::resetForms();

    // A 25-line file survives a load and a close, but for the width the load sets.
    QStringList pos = fullPos();
    writePos(pos);
    rig = ui::form<RIGform>();
    rig->Show();
    ASSERT_TRUE(ui::unload(rig));
    pos[6] = QStringLiteral(" 8415");
    EXPECT_EQ(readPos(), pos);

    // A hidden window leaves the file alone.
    QFile::remove(path(QStringLiteral("RigF.pos")));
    rig = ui::form<RIGform>();
    ASSERT_TRUE(ui::unload(rig));
    EXPECT_FALSE(exists(QStringLiteral("RigF.pos")));
}

TEST_F(RigWindowLifeTest, AfGainFollowsTheLeftChannelVolume)
{
    const std::pair<int, int> cases[] = {{0, 0}, {256, 0}, {514, 2}, {32767, 127}, {32768, 127}, {65535, 255}};
    for (const auto& [volume, gain] : cases)
        EXPECT_EQ(rigwindow::afGainFromVolume(volume, 255), gain) << volume;
    EXPECT_EQ(rigwindow::afGainFromVolume(65535, 200), 200);
}

TEST_F(RigWindowLifeTest, FirstActivationAsksForVfoModeAndFrequencyOnce)
{
    struct Case
    {
        const char* getFreq;
        bool lampShown;
        QStringList sent;
    };
    const Case cases[] = {
        {"FA;", false, {"XVFOA", "XVFOB", "XREADMODE", "XGETFREQB"}},
        {"FA;", true, {"XVFOA", "XVFOA", "XREADMODE", "XGETFREQ"}},
        {"", true, {}},
        {"0000000003[1-8]10", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getFreq);
        fresh();
        PendingRequestTag = QStringLiteral("X");
        RIGform* rig = ui::form<RIGform>();
        RigDef.GetFreq = QString::fromLatin1(c.getFreq);
        rig->Shape29->setVisible(c.lampShown);
        rig->SentCommands.clear();
        rig->Form_Activate();
        EXPECT_EQ(rig->SentCommands, c.sent);
        EXPECT_EQ(PendingRequestTag, c.sent.isEmpty() ? QStringLiteral("X") : QStringLiteral("F"));
        EXPECT_EQ(RigWindowActivated, kTrue);
        EXPECT_EQ(VfoASelected, kTrue);
        // A second activation changes nothing.
        rig->Channel->setText(QStringLiteral("1"));
        rig->Form_Activate();
        EXPECT_EQ(rig->SentCommands, c.sent);
        EXPECT_EQ(rig->Channel->text(), QStringLiteral("1"));
        ui::resetForms();
    }
}

// With speech support on, the rig window's first activation opens the large
// display beside it; the rig window keeps the focus.
TEST_F(RigWindowLifeTest, FirstActivationWithSpeechOpensTheLargeDisplayWithoutTakingTheFocus)
{
    fresh();
    SpeechOn = kTrue;
    RIGform* rig = ui::form<RIGform>();
    rig->Show();
    rig->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(rig));
    ASSERT_TRUE(QTest::qWaitFor([] { return RigWindowActivated == kTrue; }));
    EXPECT_TRUE(Module::IsFormVisible<LDisplay>());
    EXPECT_NE(LargeDisplayOn, 0);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), rig);
    EXPECT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), rig);
}

TEST_F(RigWindowLifeTest, AClickIntoTheFrequencyBoxOfANewWindowKeepsTheCursorAndTheTyping)
{
    for (bool clicked : {true, false}) {
        SCOPED_TRACE(clicked);
        fresh();
        RIGform* rig = ui::form<RIGform>();
        RigDef.GetFreq = QStringLiteral("FA;");
        rig->Shape29->show();
        rig->FocusOnActivate = true;
        rig->Show();
        rig->activateWindow();
        QApplication::setActiveWindow(rig);
        if (clicked) {
            // The click lands in the box and the operator starts typing.
            rig->FreqDisp->setFocus();
            rig->FreqDisp->clear();
            QTest::keyClicks(rig->FreqDisp, QStringLiteral("70"));
        }
        rig->Form_Activate();
        if (clicked) {
            EXPECT_TRUE(rig->FreqDisp->hasFocus());
            EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("70"));
            EXPECT_TRUE(rig->FreqDisp->isModified());
        } else {
            EXPECT_FALSE(rig->FreqDisp->hasFocus());
        }
        ui::resetForms();
    }
}

TEST_F(RigWindowLifeTest, FirstActivationSelectsOnlyAnExactSlotDigit)
{
    const std::pair<const char*, int> cases[] = {{"3", 3}, {"03", 1}, {" 3", 1}, {"9", 1}};
    for (const auto& [slot, marked] : cases) {
        SCOPED_TRACE(slot);
        fresh();
        RIGform* rig = ui::form<RIGform>();
        rig->Rport->setText(QString::fromLatin1(slot));
        rig->Form_Activate();
        EXPECT_EQ(rigtest::markedDigit(rig), marked); // the load marked slot 1
        ui::resetForms();
    }
}

TEST_F(RigWindowLifeTest, ActivationFillsLogInDefaultsWithoutWritingThePassword)
{
    RemoteLoginPassword.clear();
    ChatPort.clear();
    Kestrion::CommandLine = QStringLiteral("SERVER");
    RIGform* rig = ui::form<RIGform>();
    rig->Show();
    rig->Form_Activate();
    EXPECT_EQ(RemoteLoginPassword, DefaultRemoteLoginPassword);
    EXPECT_EQ(ChatPort, QStringLiteral("7302"));
    EXPECT_EQ(ServerStartCountdown, 50);

    // On the serving profile closing the window writes RigF.pos and keeps it.
    EXPECT_FALSE(ui::unload(rig));
    EXPECT_TRUE(ui::isLoaded<RIGform>());
    ASSERT_TRUE(exists(QStringLiteral("RigF.pos")));
    EXPECT_FALSE(readFile(QStringLiteral("RigF.pos")).contains(DefaultRemoteLoginPassword.toLatin1()));
    ui::resetForms();

    // The same name in small letters is no serving profile.
    QFile::remove(path(QStringLiteral("RigF.pos")));
    Kestrion::CommandLine = QStringLiteral("server");
    ServerStartCountdown = 0;
    rig = ui::form<RIGform>();
    rig->Form_Activate();
    EXPECT_EQ(ServerStartCountdown, 0);
    EXPECT_TRUE(ui::unload(rig));
}

TEST_F(RigWindowLifeTest, CtrlKOpensTheKeyboardWindowAndTheBoxKeepsItsText)
{
    RIGform* rig = ui::form<RIGform>();
    rig->Show();
    rig->FreqDisp->setText(QStringLiteral("14000.00"));
    rig->FreqDisp->setCursorPosition(0);
    QTest::keyClick(rig->FreqDisp, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.00"));
    ASSERT_TRUE(ui::isLoaded<KeyScreen>());
    EXPECT_TRUE(ui::form<KeyScreen>()->isVisible());
    EXPECT_EQ(KeyerHotKey, kTrue);
    // Other keys reach the box and stop a spot search.
    rig->SpotSearchOn = true;
    QTest::keyClick(rig->FreqDisp, Qt::Key_5);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("514000.00"));
    EXPECT_FALSE(rig->SpotSearchOn);
}

TEST_F(RigWindowLifeTest, DdeExecuteShowsItsTextEachTime)
{
    ui::form<RIGform>();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    ASSERT_TRUE(platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("RIGform"), QStringLiteral("FREQ 14025")));
    ASSERT_TRUE(platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("RIGform"), QStringLiteral("FREQ 14025")));
    for (int i = 0; i < 200 && dialogs.prompts().size() < 2; ++i)
        ui::PauseWithEvents(0.05);
    EXPECT_EQ(dialogs.prompts(), (QStringList{"FREQ 14025", "FREQ 14025"}));
}

} // namespace
