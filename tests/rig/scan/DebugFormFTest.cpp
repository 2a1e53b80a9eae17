// The port traffic monitor "Debug Window": its eight views and their limits,
// the Send and Clear Screen buttons, speech echo and the PTT lamp.
#include "rig/RigTestSupport.h"

#include "platform/comms/CommPort.h"
#include "core/Kestrion.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/PttLine.h"
#include "speech/SpeechState.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DebugFormFTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        monitor = ui::form<DebugFormF>();
        monitor->Show();
    }
    DebugFormF* monitor = nullptr;
};

TEST_F(DebugFormFTest, BytesShowAsHexAndText)
{
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Debug Window"));
    monitor->DisplayTX(QStringLiteral("FA;"));
    EXPECT_EQ(monitor->PacketSend->toPlainText(), QStringLiteral("46413B"));
    EXPECT_EQ(monitor->AscSend->toPlainText(), QStringLiteral("FA;"));
    monitor->DisplayTX(QString(QChar(5)) + QChar(254));
    EXPECT_EQ(monitor->PacketSend->toPlainText(), QStringLiteral("46413B05FE"));
    // A line feed starts a new line in the received views only.
    monitor->DisplayRCV(QStringLiteral("\nA"));
    EXPECT_EQ(monitor->PacketRCV->toPlainText().left(2), QStringLiteral("0A"));
    EXPECT_TRUE(monitor->PacketRCV->toPlainText().contains(u'\n'));
    EXPECT_TRUE(monitor->PacketRCV->toPlainText().endsWith(QStringLiteral("41")));
    monitor->Command2_Click();
    monitor->DisplayTX(QStringLiteral("\n"));
    EXPECT_EQ(monitor->PacketSend->toPlainText(), QStringLiteral("0A"));
    for (QPlainTextEdit* v : {monitor->PacketRCV, monitor->AscText})
        EXPECT_TRUE(v->toPlainText().isEmpty());
}

TEST_F(DebugFormFTest, ViewsEmptyPastTheirLimits)
{
    monitor->DisplayTX(QString(400, u'A'));
    EXPECT_EQ(monitor->PacketSend->toPlainText().size(), 800);
    EXPECT_EQ(monitor->AscSend->toPlainText().size(), 99); // emptied at its 301st character
    monitor->Command2_Click();
    monitor->DisplayTX(QString(250, u'A'));
    monitor->DisplayTX(QString(150, u'B'));
    EXPECT_EQ(monitor->PacketSend->toPlainText().size(), 800);
    EXPECT_EQ(monitor->AscSend->toPlainText().size(), 99);
    // The 401st byte makes the HEX view 802 characters: it is emptied.
    monitor->DisplayTX(QStringLiteral("C"));
    EXPECT_TRUE(monitor->PacketSend->toPlainText().isEmpty());
    EXPECT_EQ(monitor->AscSend->toPlainText().size(), 100);
    // The virtual views show only while "Monitor Virtual Port" is ticked.
    monitor->DisplayTXx(QStringLiteral("FA;"));
    monitor->DisplayRCVx(QStringLiteral("FA;"));
    EXPECT_TRUE(monitor->Text3->toPlainText().isEmpty());
    EXPECT_TRUE(monitor->Text5->toPlainText().isEmpty());
    monitor->MSkimmer->setValue(1);
    monitor->DisplayRCVx(QString(101, u'x'));
    EXPECT_EQ(monitor->Text5->toPlainText().size(), 202);
    EXPECT_TRUE(monitor->Text6->toPlainText().isEmpty()); // its limit is 100
}

TEST_F(DebugFormFTest, SendChoosesTheSliderAndSendsTheCommandUpperCased)
{
    struct Case
    {
        const char* box;
        const char* tag;
    };
    const Case cases[] = {{"2", "SL6"}, {"3", "SL1"}, {"3.0", "SL1"}, {"3 abc", "SL1"}, {"4", "SL2"}, {"5", "SL3"},
                          {"6", "SL4"}, {"7", "SL5"}, {"8", "keep"}, {"0", "keep"},  {"", "keep"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        PendingRequestTag = QStringLiteral("keep");
        monitor->Text2->setText(QLatin1String(c.box));
        monitor->Text1->setText(QStringLiteral("fe fe 58 e0 03 fd"));
        rig->SentCommands.clear();
        monitor->Command3_Click();
        EXPECT_EQ(PendingRequestTag, QLatin1String(c.tag));
        EXPECT_EQ(monitor->Text1->text(), QStringLiteral("FE FE 58 E0 03 FD"));
        EXPECT_EQ(ManualCommand, QStringLiteral("FE FE 58 E0 03 FD"));
        EXPECT_EQ(rig->SentCommands.value(0), QStringLiteral("ManString"));
    }
}

TEST_F(DebugFormFTest, RightClicksSpeakWhileSpeechIsOn)
{
    SpeechOn = -1;
    monitor->View_MouseDown(monitor->PacketSend, 2);
    EXPECT_TRUE(spoken().isEmpty()); // an empty view speaks nothing
    monitor->DisplayTX(QStringLiteral("ID;"));
    monitor->View_MouseDown(monitor->AscSend, 2);
    EXPECT_EQ(spoken(), QStringLiteral("ID;"));
    monitor->Command2_MouseDown(2);
    EXPECT_EQ(spoken(), QStringLiteral("Clear screen"));
    monitor->Command1_MouseDown(2);
    EXPECT_EQ(spoken(), QStringLiteral("Close"));
}

// The keying of the main window shows on the PTT lamp; the rig window's CAT
// sends show in the sent views.
TEST_F(DebugFormFTest, PttLampFollowsThePttLineAndCatSendsShow)
{
    qvktest::PtyPair rigPty;
    qvktest::PtyPair pttPty;
    openKenwoodPort(rigPty);
    platform::CommPort::mapDevice(4, pttPty.path());
    rig->MSComm3->setCommPort(4);
    ASSERT_TRUE(rig->MSComm3->open());
    sending::setPttLine(true);
    EXPECT_EQ(monitor->PttLampColor, 0x0000FF);
    EXPECT_EQ(DebugFormF::lampColor(monitor->PTTx), 0x0000FF);
    sending::setPttLine(false);
    EXPECT_EQ(monitor->PttLampColor, 0x00C000);
    rig->SendData(QStringLiteral("XGETFREQ"));
    rig->SendFreq(QStringLiteral("14025"));
    EXPECT_FALSE(monitor->AscSend->toPlainText().isEmpty());
    rig->MSComm1->close();
    rig->MSComm3->close();
    platform::CommPort::clearMappings();
}

TEST_F(DebugFormFTest, MainWindowCwKeyingShowsInTheSentViews)
{
    auto k = std::make_unique<Kestrion>();
    QString keyed;
    Kestrion::KeyingLibrarySendChar = [&keyed](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
        keyed += QChar(c);
    };
    k->CWKEY->setValue(1);
    k->SendFkey(QStringLiteral("CQ"));
    Kestrion::KeyingLibrarySendChar = nullptr;
    EXPECT_TRUE(keyed.contains(QLatin1String("CQ"))) << keyed.toStdString();
    EXPECT_EQ(monitor->AscSend->toPlainText(), QStringLiteral("CQ"));
    EXPECT_EQ(monitor->PacketSend->toPlainText(), QStringLiteral("4351"));
}

} // namespace
