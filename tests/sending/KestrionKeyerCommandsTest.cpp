// The keyer panel's commands on the main window: the digital-mode box and its
// mirror, the window items of the menus, the sound device and delete-log
// commands, the reference downloads against a local web server, the send box
// in practice and the large-print hints.
#include "core/Kestrion.h"

#include "sending/SendingSupport.h"
#include "TestSupport.h"
#include "contest/scoring/ScoringState.h"
#include "core/PLWaitx.h"
#include "dialogs/SWDataF.h"
#include "dialogs/SoundDevices.h"
#include "entry/MainWindowState.h"
#include "interchange/Directory.h"
#include "interchange/adif/ImpADIF.h"
#include "modes/SpecDisplay.h"
#include "rig/cat/RigState.h"
#include "platform/HttpsTestServer.h"
#include "rig/window/LDisplay.h"
#include "sending/Phrases.h"
#include "sending/VoiceKey.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A main window whose practice simulator only records what it is asked.
class RecordingKestrion : public Kestrion
{
public:
    void PracticeMode(const QString& text) override { practice << text; }
    QStringList practice;
};

class KestrionKeyerCommandsTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetSendingState();
        k = std::make_unique<RecordingKestrion>();
    }
    void TearDown() override
    {
        k.reset();
        qvktest::resetSendingState();
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<RecordingKestrion> k;
};

TEST_F(KestrionKeyerCommandsTest, DigitalModeBoxOnLeaving)
{
    WorkedMults = QStringLiteral("20CW@K^40PH@W^");
    struct Case
    {
        const char* typed;
        const char* after;
        bool showsWorkedList;
    };
    const Case cases[] = {
        {" psk31  ", "PSK31", false}, {"rtty", "RTTY", false},  {"999", "RY", true},
        {"999abc", "RY", true},       {"9999", "9999", false}, {"99", "99", false},
    };
    for (const Case& c : cases) {
        ui::ScriptedDialogs dialogs;
        if (c.showsWorkedList)
            dialogs.answer(ui::vbOK);
        k->DigiMode->setText(QString::fromLatin1(c.typed));
        k->DigiMode_LostFocus();
        EXPECT_EQ(k->DigiMode->text(), c.after) << c.typed;
        EXPECT_EQ(dialogs.prompts(), c.showsWorkedList ? QStringList{WorkedMults} : QStringList{}) << c.typed;
    }
    WorkedMults.clear();
}

TEST_F(KestrionKeyerCommandsTest, DigitalModeBoxAndItsMirrorShowOneText)
{
    k->DigiMode->setText(QStringLiteral("PSK"));
    EXPECT_EQ(k->Text10[0]->text(), "PSK");
    k->Text10[0]->setText(QStringLiteral("RTTY"));
    EXPECT_EQ(k->DigiMode->text(), "RTTY");
    // The hints' speed box changes neither.
    k->Text10[1]->setText(QStringLiteral("28"));
    EXPECT_EQ(k->DigiMode->text(), "RTTY");
    EXPECT_EQ(k->Text10[0]->text(), "RTTY");
}

TEST_F(KestrionKeyerCommandsTest, ChangingAllModesAsksFirst)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo);
    k->DigiMode->setText(QStringLiteral(" PSK31 "));
    k->DigiMode_DblClick();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Do you want to change all log mode entries to PSK31?");
    EXPECT_EQ(dialogs.shown()[0].style & 0x7, ui::vbYesNo);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(KestrionKeyerCommandsTest, WindowItemsFollowTheirWindows)
{
    // Phrases: the first click opens the window and checks the item, the second closes it.
    k->Phrases_Menu->trigger();
    EXPECT_TRUE(k->Phrases_Menu->isChecked());
    ASSERT_TRUE(ui::isLoaded<Phrases>());
    EXPECT_TRUE(ui::form<Phrases>()->isVisible());
    k->Phrases_Menu->trigger();
    EXPECT_FALSE(k->Phrases_Menu->isChecked());
    EXPECT_FALSE(ui::isLoaded<Phrases>());

    struct Case
    {
        QAction* Kestrion::*item;
        std::function<bool()> loaded;
    };
    const Case cases[] = {
        {&Kestrion::ShortWave, [] { return ui::isLoaded<SWDataF>(); }},
        {&Kestrion::VoiceK, [] { return ui::isLoaded<VoiceKey>(); }},
        {&Kestrion::SP, [] { return ui::isLoaded<SpecDisplay>(); }},
        {&Kestrion::ImpAdifF, [] { return ui::isLoaded<ImpADIF>(); }},
    };
    for (const Case& c : cases) {
        QAction* item = (*k).*(c.item);
        item->trigger();
        EXPECT_TRUE(item->isChecked()) << item->objectName().toStdString();
        EXPECT_TRUE(c.loaded()) << item->objectName().toStdString();
        item->trigger();
        EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();
        EXPECT_FALSE(c.loaded()) << item->objectName().toStdString();
    }
}

TEST_F(KestrionKeyerCommandsTest, SpectrumOfTheRigPanelIsOnlyMinimisedAndRestored)
{
    PanelSpectrumOn = kTrue;
    SpecDisplay* s = ui::form<SpecDisplay>();
    s->show();
    k->SP->trigger();
    EXPECT_TRUE(s->windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(k->SP->isChecked());
    k->SP->trigger();
    EXPECT_FALSE(s->windowState() & Qt::WindowMinimized);
    ASSERT_TRUE(ui::isLoaded<SpecDisplay>());
    EXPECT_FALSE(k->SP->isChecked());
    PanelSpectrumOn = 0;
}

TEST_F(KestrionKeyerCommandsTest, SoundDeviceAndDeleteLogCommands)
{
    k->SoundD->trigger();
    ASSERT_TRUE(ui::isLoaded<SoundDevices>());
    EXPECT_EQ(ui::form<SoundDevices>()->Label1->text(), "Not Used");
    EXPECT_EQ(ui::form<SoundDevices>()->Label2->text(), "Receive Devices");

    OpenLogRequest = kTrue;
    k->DelLog->trigger();
    EXPECT_EQ(OpenLogRequest, kFalse);
    EXPECT_EQ(DeleteLogRequest, kTrue);
    EXPECT_TRUE(ui::isLoaded<Directory>());
}

TEST_F(KestrionKeyerCommandsTest, DownloadsWriteTheFileAndRestoreThePointer)
{
    qvktest::HttpsTestServer server("VP2E,Anguilla,...\n");
    CountryFileAddress = server.address(QStringLiteral("/cty/wl_cty.dat"));
    MasterFileAddress = server.address(QStringLiteral("/MASTER.SCP"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo).answer(ui::vbNo);
    k->DDD->trigger();
    EXPECT_EQ(readFile(QStringLiteral("cty.dat")), QByteArray("VP2E,Anguilla,...\n"));
    k->dfds->trigger();
    EXPECT_EQ(readFile(QStringLiteral("master.csv")), QByteArray("VP2E,Anguilla,...\n"));
    // Each import still asks its own question.
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("Do you want to Import the latest COUNTRY file ?"),
                                              QStringLiteral("Do you want to Import master.csv ?")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ui::isLoaded<PLWaitx>() && ui::form<PLWaitx>()->isVisible());
}

TEST_F(KestrionKeyerCommandsTest, FailedDownloadReportsAndImportsNothing)
{
    // A port that nobody listens on.
    quint16 port = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    CountryFileAddress = QStringLiteral("https://127.0.0.1:%1/cty/wl_cty.dat").arg(port);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->DDD->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Download Error");
    EXPECT_FALSE(exists(QStringLiteral("cty.dat")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ui::isLoaded<PLWaitx>() && ui::form<PLWaitx>()->isVisible());
}

TEST_F(KestrionKeyerCommandsTest, SendBoxInPracticeAsksTheSimulator)
{
    {
        QSignalBlocker quiet(k->Practice);
        k->Practice->setValue(1);
    }
    PracticeState.PileUpOn = kTrue;
    k->SendBox->setText(QStringLiteral("TEST"));
    int key = 65;
    k->SendBox_KeyUp(key, 0);
    EXPECT_EQ(key, 65);
    EXPECT_TRUE(k->practice.isEmpty());
    key = 13;
    k->SendBox_KeyUp(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(k->SendBox->text().isEmpty());
    EXPECT_EQ(PracticeState.PileUpOn, kFalse);
    k->SendBox_LostFocus();
    EXPECT_EQ(k->practice, (QStringList{QStringLiteral("Rep"), QStringLiteral("Again")}));

    // Out of practice neither asks anything.
    {
        QSignalBlocker quiet(k->Practice);
        k->Practice->setValue(0);
    }
    key = 13;
    k->SendBox_KeyUp(key, 0);
    k->SendBox_LostFocus();
    EXPECT_EQ(k->practice.size(), 2);
}

TEST_F(KestrionKeyerCommandsTest, OutputBoxSwitchLogPressAndHints)
{
    const bool shown = !k->Send_Box->isHidden();
    k->Visiblex->click();
    EXPECT_EQ(!k->Send_Box->isHidden(), !shown);
    k->Visiblex->click();
    EXPECT_EQ(!k->Send_Box->isHidden(), shown);

    k->Data1_MouseDown(2);
    EXPECT_EQ(LogNavCopy, 0);
    k->Data1_MouseDown(1);
    EXPECT_EQ(LogNavCopy, kTrue);
    LogNavCopy = 0;

    // No hint while the large display is closed; one while it is open.
    k->Text7->setText(QStringLiteral("before"));
    k->Text10[1]->setText(QStringLiteral("24"));
    k->Text10_MouseMove(1);
    EXPECT_EQ(k->Text7->text(), "before");
    ui::form<LDisplay>()->show();
    k->Text10_MouseMove(1);
    EXPECT_EQ(k->Text7->text(), "CW Speed 24");
    k->Visiblex_MouseMove();
    EXPECT_EQ(k->Text7->text(), "Hide Ouput Screen");
    k->DigiMode->setText(QStringLiteral("RY"));
    k->DigiMode_MouseMove();
    EXPECT_EQ(k->Text7->text(), "Digi Mode RY");
    ui::unload<LDisplay>();
}

} // namespace
