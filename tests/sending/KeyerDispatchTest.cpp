// The keyer dispatch of one character, driven through a recording host:
// where each character goes, the speed tag, port types and calibrations,
// the PTT line and the failures.
#include "sending/KeyerDispatch.h"

#include "sending/SendingSupport.h"
#include "platform/Errors.h"
#include "sending/WinKey.h"

#include <gtest/gtest.h>
#include <map>

namespace {

class FakeDispatchHost : public sending::DispatchHost
{
public:
    bool noSendBox = false, localBox = false, connected = false, pttOpen = true, keyerOpen = false;
    bool spectrumShown = false, libraryMissing = false, sliderFails = false;
    int slot = 0;
    std::map<int, QString> roles;
    QStringList log;       // everything that happened, in order
    QByteArray keyerBytes; // written on the keyer port
    QStringList remote;
    std::vector<sending::LibraryCall> keyed;
    QString speedBox;
    int slider = 0;
    QStringList messages;
    int openedPort = 0;
    std::function<void()> onEvents;

    bool noSend() override { return noSendBox; }
    bool localAudio() override { return localBox; }
    bool remoteConnected() override { return connected; }
    void remoteSend(const QString& t) override { remote << t; }
    int rigPort() override { return slot; }
    void openPttPort() override { log << QStringLiteral("openPtt"); }
    bool pttPortOpen() override { return pttOpen; }
    void setPttRts(bool on) override { log << (on ? QStringLiteral("RTS on") : QStringLiteral("RTS off")); }
    QString portRole(int port) override { return roles.count(port) ? roles[port] : QString(); }
    bool keyerPortOpenOn(int port) override { return keyerOpen && openedPort == port; }
    void openKeyerPort(int port) override
    {
        openedPort = port;
        keyerOpen = true;
        log << QStringLiteral("open %1").arg(port);
    }
    bool keyerPortOpen() override { return keyerOpen; }
    void keyerWrite(const QByteArray& b) override { keyerBytes += b; }
    void closeKeyerPort() override
    {
        keyerOpen = false;
        log << QStringLiteral("close keyer");
    }
    void doEvents() override
    {
        log << QStringLiteral("events");
        if (onEvents)
            onEvents();
    }
    bool rigAndSpectrumShown() override { return spectrumShown; }
    void showTransmitLamp() override { log << QStringLiteral("lamp"); }
    void librarySendChar(const sending::LibraryCall& c) override
    {
        if (libraryMissing)
            throw platform::RuntimeError(53, QStringLiteral("File not found: libqvk32.so (no such file)"));
        keyed.push_back(c);
        log << QStringLiteral("key %1").arg(c.code);
    }
    void setSpeedBox(const QString& d) override { speedBox = d; }
    void setSpeedSlider(int16_t v) override
    {
        if (sliderFails)
            throw platform::RuntimeError(380, QStringLiteral("Invalid property value"));
        slider = v;
    }
    void stopForTagError() override { log << QStringLiteral("stop"); }
    void showMessage(const QString& t) override { messages << t; }
};

class KeyerDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qvktest::resetSendingState();
        PortKeyerPort[0] = QStringLiteral("COM3");
        CwOffsetText = QStringLiteral(" 1000");
        PaddleOffsetText = QStringLiteral(" 900");
    }
    void TearDown() override { qvktest::resetSendingState(); }
    void send(int16_t code, int16_t speed = 20) { sending::dispatchChar({speed, code, 700, 1, 0, 7143}, host); }
    void sendText(const char* text)
    {
        for (const char* c = text; *c; ++c)
            send(static_cast<int16_t>(*c));
    }
    FakeDispatchHost host;
};

TEST_F(KeyerDispatchTest, NothingAtAllWithNoSendOrWhileRecalculating)
{
    host.noSendBox = true;
    host.localBox = true;
    send(65);
    RecalcRunning = -1;
    host.noSendBox = false;
    send(65);
    EXPECT_TRUE(host.keyed.empty());
    EXPECT_TRUE(LocalAudioCodes.isEmpty());
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(KeyerDispatchTest, LocalAudioQueuesTheCodeAndStillKeys)
{
    host.localBox = true;
    send(65);
    send(32);
    EXPECT_EQ(LocalAudioCodes, QStringLiteral("65;32;"));
    ASSERT_EQ(host.keyed.size(), 2u);
}

TEST_F(KeyerDispatchTest, RemoteClientSendsTheKeyingText)
{
    ClientMode = -1;
    host.connected = true;
    send(65);
    RemoteServerMode = -1;
    send(66);
    host.connected = false;
    send(67);
    EXPECT_EQ(host.remote, (QStringList{QStringLiteral("//SendChar120,65,700,1,0,7143@@"), QStringLiteral("WK:B;\r\n")}));
    EXPECT_TRUE(host.keyed.empty());
}

TEST_F(KeyerDispatchTest, LibraryCallArguments)
{
    KeyerInvert = 1;
    KeyingPaddleFlag = 1;
    PaddleKind = 2;
    send(65, 25);
    ASSERT_EQ(host.keyed.size(), 1u);
    const sending::LibraryCall& c = host.keyed[0];
    EXPECT_EQ(c.tone, 700);
    EXPECT_EQ(c.speed, 25);
    EXPECT_EQ(c.code, 65);
    EXPECT_EQ(c.portType, 5); // COM3
    EXPECT_EQ(c.outputMode, 1);
    EXPECT_EQ(c.calibration, 1000);
    EXPECT_EQ(c.lineSelect, 0);
    EXPECT_EQ(c.invert, 1);
    EXPECT_EQ(c.paddlePort, 2); // a parallel paddle's number becomes the paddle port
    EXPECT_EQ(c.holdFlag, 1);
    EXPECT_EQ(CwCalValue, 7143);
}

TEST_F(KeyerDispatchTest, PortTypesAndLineOffset)
{
    struct Case
    {
        const char* name;
        int type;
    };
    const Case cases[] = {{"COM1", 3}, {"COM2", 4}, {"COM3", 5}, {"COM4", 26}, {"COM5", 7},
                          {"COM6", 8}, {"COM7", 9}, {"COM8", 10}, {"LPT1", 1}, {"LPT2", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(sending::portTypeFor(QString::fromLatin1(c.name), 0), c.type) << c.name;
    EXPECT_EQ(sending::portTypeFor(QStringLiteral("NONE"), 0), -1);

    PortKeyerPort[0] = QStringLiteral("LPT2");
    LptLineOffset = 400;
    send(65);
    send(65);
    ASSERT_EQ(host.keyed.size(), 2u);
    EXPECT_EQ(host.keyed[0].portType, 402);
    EXPECT_EQ(host.keyed[1].portType, 2);
}

TEST_F(KeyerDispatchTest, UnknownPortNameKeepsThePreviousType)
{
    PortKeyerPort[0] = QStringLiteral("NONE");
    send(65); // no type yet: nothing keyed
    EXPECT_TRUE(host.keyed.empty());
    PortKeyerPort[0] = QStringLiteral("COM4");
    send(65);
    PortKeyerPort[0] = QStringLiteral("USB");
    send(66);
    ASSERT_EQ(host.keyed.size(), 2u);
    EXPECT_EQ(host.keyed[1].portType, 26);
}

TEST_F(KeyerDispatchTest, PaddleCodesUseThePaddleCalibration)
{
    for (int16_t code : {248, 249, 250, 251, 252})
        send(code);
    ASSERT_EQ(host.keyed.size(), 5u);
    EXPECT_EQ(host.keyed[0].calibration, 1000);
    EXPECT_EQ(host.keyed[1].calibration, 900);
    EXPECT_EQ(host.keyed[3].calibration, 900);
    EXPECT_EQ(host.keyed[4].calibration, 1000);
}

TEST_F(KeyerDispatchTest, KeyDownOnASerialPortFlipsTheInvert)
{
    send(253);
    PortKeyerPort[0] = QStringLiteral("LPT1");
    send(253);
    ASSERT_EQ(host.keyed.size(), 2u);
    EXPECT_EQ(host.keyed[0].invert, 1);
    EXPECT_EQ(host.keyed[1].invert, 0);
}

TEST_F(KeyerDispatchTest, SpeedTagKeysNothingAndSetsTheSpeed)
{
    sendText("<CW>25</CW>");
    EXPECT_TRUE(host.keyed.empty());
    EXPECT_EQ(host.speedBox, QStringLiteral("25"));
    EXPECT_EQ(host.slider, 25);
    EXPECT_EQ(CwTagMode, 0);
    EXPECT_TRUE(CwTagDigits.isEmpty());
    sendText("A");
    EXPECT_EQ(host.keyed.size(), 1u);
}

TEST_F(KeyerDispatchTest, AVInsideATagEndsItAndIsKeyed)
{
    sendText("<CV");
    ASSERT_EQ(host.keyed.size(), 1u);
    EXPECT_EQ(host.keyed[0].code, 86);
    EXPECT_EQ(CwTagMode, 0);
}

TEST_F(KeyerDispatchTest, SpeedTagOnAWinKeyWritesTheSpeedCommand)
{
    host.roles[3] = QStringLiteral("WINKEY");
    host.keyerOpen = true;
    host.openedPort = 3;
    sendText("<CW>30</CW>");
    EXPECT_EQ(host.keyerBytes, sending::winkey::tagSpeed(30));
    EXPECT_TRUE(host.speedBox.isEmpty());
    EXPECT_EQ(host.slider, 0);
}

TEST_F(KeyerDispatchTest, BadSpeedTagStopsTheMessage)
{
    host.sliderFails = true;
    sendText("<CW>99</CW>");
    EXPECT_EQ(StopSend, -1);
    EXPECT_TRUE(host.log.contains(QStringLiteral("stop")));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0],
              QStringLiteral("Error in your CW string. Probably with <CW></CW>. Error 4 message:Invalid property value"));
    EXPECT_EQ(CwTagMode, 0);
}

TEST_F(KeyerDispatchTest, PttAroundAMessage)
{
    PttInvert[0] = 0;
    PttStartFlag = -1;
    send(65);
    PttStartFlag = -1;
    PttEndFlag = -1;
    send(32);
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("openPtt"), QStringLiteral("RTS on"), QStringLiteral("key 65"),
                                     QStringLiteral("openPtt"), QStringLiteral("RTS on"), QStringLiteral("key 32"),
                                     QStringLiteral("RTS off")}));
    EXPECT_EQ(PttStartFlag, 0);
    EXPECT_EQ(PttEndFlag, 0);

    host.log.clear();
    PttInvert[0] = 1;
    PttStartFlag = PttEndFlag = -1;
    send(65);
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("openPtt"), QStringLiteral("RTS off"), QStringLiteral("key 65"),
                                     QStringLiteral("RTS on")}));
}

TEST_F(KeyerDispatchTest, MissingLibraryShowsTheMessageAndReleasesPtt)
{
    host.libraryMissing = true;
    host.keyerOpen = true;
    PttStartFlag = PttEndFlag = -1;
    send(65);
    send(66);
    EXPECT_EQ(host.messages, (QStringList{sending::libraryMissingMessage(), sending::libraryMissingMessage()}));
    EXPECT_TRUE(host.log.contains(QStringLiteral("close keyer")));
    EXPECT_EQ(host.log.filter(QStringLiteral("RTS")).last(), QStringLiteral("RTS off"));
}

TEST_F(KeyerDispatchTest, WinKeyCharactersKeyDownAndUp)
{
    host.roles[3] = QStringLiteral("WINKEY");
    send(65);
    EXPECT_TRUE(host.log.contains(QStringLiteral("open 3")));
    send(253);
    EXPECT_EQ(WinKeyKeyDown, -1);
    send(66); // only lifts the key
    EXPECT_EQ(WinKeyKeyDown, 0);
    send(67);
    EXPECT_EQ(host.keyerBytes, QByteArray("A") + sending::winkey::keyDown() + sending::winkey::keyUp() + "C");
    EXPECT_TRUE(host.keyed.empty());
}

TEST_F(KeyerDispatchTest, WinKeyStatusAndLampWithRigAndSpectrumShown)
{
    host.roles[3] = QStringLiteral("WINKEY");
    host.spectrumShown = true;
    send(65);
    EXPECT_EQ(host.keyerBytes, QByteArray("A") + sending::winkey::statusRequest());
    EXPECT_TRUE(host.log.contains(QStringLiteral("lamp")));
    EXPECT_EQ(XmitLampPending, -1);
    EXPECT_EQ(KeyerBusy, -1);
}

TEST_F(KeyerDispatchTest, WinKeyDrainTakesRepliesWhileTheyArrive)
{
    host.roles[3] = QStringLiteral("WINKEY");
    int replies = 3;
    host.onEvents = [&] {
        if (replies-- > 0)
            KeyerReply = QStringLiteral("\xC4\xC0");
    };
    send(253);
    EXPECT_EQ(host.log.count(QStringLiteral("events")), 4);
}

TEST_F(KeyerDispatchTest, So2rRunMessageKeysTheRunRadiosPort)
{
    So2rMode = -1;
    SendingRunMessage = -1;
    RunComPort = QStringLiteral("COM2");
    PortKeyerPort[2] = QStringLiteral("COM8");
    send(65);
    ASSERT_EQ(host.keyed.size(), 1u);
    EXPECT_EQ(host.keyed[0].portType, 10);
}

} // namespace
