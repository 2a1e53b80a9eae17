// The rig panel's switches and boxes: display colour, voice, spectrum,
// streaming, Skim, FM, the menu's openers, stay on top, the offset and note
// boxes, the set-up save and the link reports of a client.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "modes/ModeWindows.h"
#include "modes/SpecDisplay.h"
#include "platform/comms/Socket.h"
#include "rig/window/LDisplay.h"
#include "rig/cat/RigState.h"
#include "rig/scan/StreamPlayer.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Accessibility.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

class RigPanelTogglesTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        rigstream::installPlayer(&player);
    }
    void TearDown() override
    {
        rigstream::installPlayer(nullptr);
        LoadedRigTest::TearDown();
    }
    static void clearSpeech() { ui::form<TTSSetup>()->SPKBX->setText(QString()); }
    rigtest::RecordingPlayer player;
};

TEST_F(RigPanelTogglesTest, ScreenColourCyclesThroughEightColours)
{
    const double colours[] = {16777152, 8421631, 8454016, 12632256, 16777215, 65535, 33023, 1, 16777152};
    for (double c : colours) {
        rig->Command43_Click();
        EXPECT_EQ(DisplaySchemeSetting, c);
        EXPECT_EQ(DisplaySchemeActive, c);
    }
    // A step outside the cycle changes nothing.
    rig->ScreenColourStep = 9;
    rig->Command43_Click();
    EXPECT_EQ(DisplaySchemeSetting, 16777152);
}

TEST_F(RigPanelTogglesTest, VoiceSpeaksOnAndSpeaksOffOnlyToASpeechUser)
{
    const bool litAtLoad = lit(rig->Command58);
    if (litAtLoad)
        rig->Command58_Click();
    clearSpeech();
    rig->Command58_Click();
    EXPECT_TRUE(lit(rig->Command58));
    EXPECT_EQ(spoken(), QStringLiteral("Voice ON"));
    clearSpeech();
    rig->Command58_Click();
    EXPECT_FALSE(lit(rig->Command58));
    EXPECT_EQ(spoken(), QString());

    SpeechOn = kTrue;
    rig->Command58_Click();
    rig->Command58_Click();
    EXPECT_EQ(spoken(), QStringLiteral("Voice Off"));
}

TEST_F(RigPanelTogglesTest, StreamRemembersTheRigPortSlotAndSelectsItAgain)
{
    rig->Command58->setColorButtonUp(ole(ButtonOnColor));
    rig->Rport->setText(QStringLiteral("3"));
    rig->Command40_Click();
    EXPECT_TRUE(StreamingOn);
    EXPECT_FALSE(rig->Rem1->isHidden());
    EXPECT_EQ(rig->Command45->Caption(), QStringLiteral("URL"));
    EXPECT_EQ(rig->StreamSavedSlot, 3);
    EXPECT_EQ(spoken(), QStringLiteral("Streaming set to on"));
    rig->Rport->setText(QStringLiteral("0"));
    player.urls.clear();
    rig->Command40_Click();
    EXPECT_FALSE(StreamingOn);
    EXPECT_TRUE(rig->Rem1->isHidden());
    EXPECT_EQ(rig->Command45->Caption(), QStringLiteral("Spot"));
    EXPECT_TRUE(player.urls.contains(QString()));
    EXPECT_EQ(rig->Rport->text(), QStringLiteral("3"));

    // Started on slot 0: nothing is selected at the end.
    rig->Rport->setText(QStringLiteral("0"));
    rig->Command40_Click();
    EXPECT_EQ(rig->StreamSavedSlot, 0);
    clearSpeech();
    rig->Command40_Click();
    EXPECT_EQ(spoken(), QStringLiteral("Streaming set to off"));
    EXPECT_EQ(rig->Rport->text(), QStringLiteral("0"));

    // A client of the own rig server does nothing at all.
    ClientMode = kTrue;
    rig->Command40_Click();
    EXPECT_FALSE(StreamingOn);
    EXPECT_TRUE(rig->Rem1->isHidden());
}

TEST_F(RigPanelTogglesTest, SkimTwiceRestoresTheEmulatedPort)
{
    EmulatedPortOn = kTrue;
    rig->Command30_Click();
    EXPECT_FALSE(EmulatedPortOn);
    EXPECT_EQ(rig->Command30->Caption(), QStringLiteral("ON"));
    EXPECT_TRUE(lit(rig->Command30));
    rig->Command30_Click();
    EXPECT_TRUE(EmulatedPortOn);
    EXPECT_EQ(rig->Command30->Caption(), QStringLiteral("OFF"));
    EXPECT_FALSE(lit(rig->Command30));
}

TEST_F(RigPanelTogglesTest, FmSwitchesACwOnlyFunctionOffFirst)
{
    RigDef.Function[6] = QStringLiteral("00A8 01");
    const struct
    {
        const char* mode;
        bool keyLit;
        QStringList sent;
    } cases[] = {
        {"  CW", true, {"XFN6", "XFMW"}},
        {"  CW", false, {"XFMW"}},
        {" USB", true, {"XFMW"}},
    };
    for (const auto& c : cases) {
        rig->Mode->setCaption(QLatin1String(c.mode));
        rig->Command7->setColorButtonUp(ole(c.keyLit ? ButtonOnColor : ButtonOffColor));
        rig->SentCommands.clear();
        rig->Command32_Click();
        EXPECT_EQ(rig->SentCommands.mid(0, c.sent.size()), c.sent) << c.mode << c.keyLit;
    }
}

TEST_F(RigPanelTogglesTest, PanelSpectrumSwitchesAndItsRightPressOnlyOpensTheSetUp)
{
    rig->Command57_MouseDown(1);
    EXPECT_TRUE(PanelSpectrumOn);
    EXPECT_FALSE(rig->Picture9->isHidden());
    EXPECT_FALSE(rig->VScroll3->isHidden());
    EXPECT_TRUE(lit(rig->Command57));
    SpecDisplay* spectrum = ui::form<SpecDisplay>();
    EXPECT_EQ(spectrum->txtFMax->text(), QStringLiteral("1400"));
    EXPECT_EQ(spectrum->scrdBdiv->Value(), 3);

    // The right press opens the spectrum's set-up panel.
    rig->Command57_MouseDown(2);
    EXPECT_TRUE(PanelSpectrumOn);
    EXPECT_EQ(ui::withoutAccessKey(ui::form<SpecDisplay>()->SS->text()), QStringLiteral("Close Setup"));
    EXPECT_GE(ui::form<SpecDisplay>()->Width(), 6000);

    rig->Command57_MouseDown(1);
    EXPECT_FALSE(PanelSpectrumOn);
    EXPECT_TRUE(rig->Picture9->isHidden());
    EXPECT_FALSE(ui::isLoaded<SpecDisplay>());
    EXPECT_FALSE(lit(rig->Command57));
}

TEST_F(RigPanelTogglesTest, StayOnTopActsOnlyWhenTickedAfterTheFirstActivation)
{
    auto onTop = [this] { return rig->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    RigWindowActivated = 0;
    rig->Front->setValue(1);
    rig->Front_Click();
    EXPECT_FALSE(onTop());
    RigWindowActivated = kTrue;
    rig->Front_Click();
    EXPECT_TRUE(onTop());
    rig->Front->setValue(0);
    rig->Front_Click();
    EXPECT_TRUE(onTop());

    // The press speaks the state before the click.
    SpeechOn = kTrue;
    rig->Front_MouseDown(1);
    EXPECT_EQ(spoken(), QStringLiteral("Set screen to always on top is off"));
    clearSpeech();
    rig->Front_MouseDown(7);
    EXPECT_EQ(spoken(), QString());
}

TEST_F(RigPanelTogglesTest, MenuItemsToggleAutoModeShowAllAndOpenTheirWindows)
{
    const bool autoMode = rig->AMScb->isChecked();
    rig->AMScb->trigger();
    EXPECT_EQ(rig->AMScb->isChecked(), !autoMode);
    rig->AMScb_Click();
    EXPECT_EQ(rig->AMScb->isChecked(), autoMode);

    // The main window without its load (no start-up).
    ui::detail::add(typeid(Kestrion), new Kestrion);
    rig->MA->setText(QStringLiteral("Show All"));
    rig->MA_Click();
    EXPECT_EQ(ui::withoutAccessKey(rig->MA->text()), QStringLiteral("Hide All"));
    rig->MA_Click();
    EXPECT_EQ(ui::withoutAccessKey(rig->MA->text()), QStringLiteral("Show All"));

    rig->DGT_Click();
    EXPECT_TRUE(ui::form<QVKVARIF>()->isVisible());
}

TEST_F(RigPanelTogglesTest, OffsetBoxWritesTheVfoBack)
{
    rig->Text2->setText(QStringLiteral("1.5"));
    rig->Text3->setText(QStringLiteral("3581.5"));
    rig->Text3_LostFocus();
    EXPECT_EQ(rig->VFO->text(), QStringLiteral("3580"));
}

TEST_F(RigPanelTogglesTest, SmallBoxHandlersKeyScreenTransmitSpeechAndExit)
{
    // Ctrl+K in the dial opens the key screen and leaves the dial as it was.
    rig->FreqDisp->setText(QStringLiteral("14025.00"));
    QTest::keyClick(rig->FreqDisp, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
    EXPECT_TRUE(ui::form<KeyScreen>()->isVisible());

    // The transmit button's release names the state its click brings.
    SpeechOn = kTrue;
    rig->XmitDot1->hide();
    rig->TuneIt_MouseUp();
    EXPECT_EQ(spoken(), QStringLiteral("Transmitting"));
    rig->XmitDot1->show();
    rig->TuneIt_MouseUp();
    EXPECT_EQ(spoken(), QStringLiteral("Transmitter off"));

    // The band-plan text reaches the large display only while it is shown.
    rig->MsgArea->setText(QStringLiteral("CW only"));
    EXPECT_FALSE(ui::isLoaded<LDisplay>() && !ui::form<LDisplay>()->Text3->text().isEmpty());
    ui::form<LDisplay>()->Show();
    rig->MsgArea->setText(QStringLiteral("Phone"));
    EXPECT_EQ(ui::form<LDisplay>()->Text3->text(), QStringLiteral("Phone"));

    rig->XT_Click();
    EXPECT_FALSE(ui::isLoaded<RIGform>());
}

TEST_F(RigPanelTogglesTest, SetupSavedOnlyAfterASaveThatWorked)
{
    ui::ScriptedDialogs dialogs;
    rig->Text2_MouseDown(1);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    dialogs.answer(ui::vbOK);
    rig->Text2_MouseDown(2);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Setup Saved"});

    // A settings file that cannot be rewritten: only the error is shown.
    QFile::remove(QStringLiteral("KESTRION.INI"));
    QDir().mkdir(QStringLiteral("KESTRION.INI"));
    dialogs.answer(ui::vbOK);
    rig->Text2_MouseDown(2);
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_TRUE(dialogs.prompts().last().startsWith(QStringLiteral("Error 37 ")));
}

// A client whose link to its rig server is connected to a local peer.
class RigPanelClientTest : public RigPanelTogglesTest
{
protected:
    void SetUp() override
    {
        RigPanelTogglesTest::SetUp();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        rig->Winsock2->Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(rig->Winsock2->waitConnected(3000));
        ASSERT_TRUE(server.waitForNewConnection(3000));
        peer = server.nextPendingConnection();
        rig->Shape9->show();
        ClientMode = kTrue;
    }
    QByteArray receive(const QByteArray& until)
    {
        QElapsedTimer waited;
        waited.start();
        while (!got.contains(until) && waited.elapsed() < 3000) {
            peer->waitForReadyRead(50);
            got += peer->readAll();
            QCoreApplication::processEvents();
        }
        return got;
    }
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    QByteArray got;
};

TEST_F(RigPanelClientTest, NoteBoxEnterStoresAndEchoesItsTextARightClickOnlyHides)
{
    addRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}}, QVariantMap());
    addRow(QStringLiteral("rigfn"), {{"RigName", "Kenny"}, {"Freq", "14025.00"}, {"Mode", "CW"}});
    RigDef.RigName = QStringLiteral("Kenny");
    ASSERT_TRUE(rig->SetRig());
    rig->FreqDisp->blockSignals(true);
    rig->FreqDisp->setText(QStringLiteral("14025.00"));
    rig->FreqDisp->blockSignals(false);
    auto fnt4 = [] { return text(QStringLiteral("rigfn"), QStringLiteral("Kenny"), QStringLiteral("FNT4")); };

    rig->Text5[3]->setText(QStringLiteral("  skip "));
    rig->Text5[3]->show();
    rig->Text5_MouseDown(3, 2);
    EXPECT_TRUE(rig->Text5[3]->isHidden());
    EXPECT_EQ(fnt4(), QString());

    rig->Text5[3]->setText(QStringLiteral(" 250 Hz "));
    rig->Text5[3]->show();
    rig->Text5_KeyDown(3, 65);
    EXPECT_FALSE(rig->Text5[3]->isHidden());
    rig->Text5_KeyDown(3, 13);
    EXPECT_TRUE(rig->Text5[3]->isHidden());
    EXPECT_EQ(fnt4(), QStringLiteral(" 250 Hz "));
    EXPECT_TRUE(receive("@@").contains("//^TEXT53,250 Hz@@"));

    // The Z button's release reports the dial to the server.
    rig->Command44_MouseUp();
    EXPECT_TRUE(receive("//Freq").contains("//Freq14025.00@@"));
}

} // namespace
