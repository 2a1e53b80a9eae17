// The RTTY routes: keystrokes into an outside program, the transmitter
// released on every exit, bounded waits, and HamScope's DDE link.
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "modes/ModesState.h"
#include "platform/comms/Dde.h"
#include "sending/DigitalRoutes.h"
#include "sending/SendingState.h"

#include <gtest/gtest.h>

namespace {

class FakeDigital : public sending::DigitalHost
{
public:
    double clock = 3600;
    QString box;
    QStringList log;
    bool windowFound = true;
    int failTypingAt = -1; // the index of the typeKeys call that fails
    int typed = 0;
    bool practice = false;
    std::function<std::optional<QString>(const QString&)> request;
    double secondsOfDay() override { return clock += 0.01; }
    double monotonicSeconds() override { return clock += 0.01; }
    void doEvents() override {}
    QString sendBoxText() override { return box; }
    void setSendBoxText(const QString& t) override { box = t; }
    bool practiceTicked() override { return practice; }
    QString insertTag(const QString& t, const QString&, bool keys) override
    {
        log << QStringLiteral("tags %1").arg(keys);
        return t;
    }
    void rigCommand(const QString& n) override { log << n; }
    void toggleKeyTransmitter() override { log << QStringLiteral("toggle"); }
    void focusBack() override { log << QStringLiteral("focus"); }
    bool activateWindow(const QString& t) override
    {
        log << QStringLiteral("activate ") + t;
        return windowFound;
    }
    bool activateTask(qint64 id) override
    {
        log << QStringLiteral("task %1").arg(id);
        return false;
    }
    bool typeKeys(const QString& k) override
    {
        log << QStringLiteral("keys ") + k;
        return typed++ != failTypingAt;
    }
    void sstvOverlay(const QString&) override {}
    bool sstvPutPic() override { return true; }
    void sstvTransmit() override {}
    void sstvFakeRx() override {}
    double sstvModeSeconds() override { return 110; }
    void sstvStop() override {}
    void sstvShowTab2() override {}
    void modemTransmit(bool) override {}
    void modemQueue(const QString&) override {}
    int modemWaiting() override { return 0; }
    void modemDrop() override {}
    void modemPrepareStop() override {}
    QString modemSpeedText() override { return {}; }
    QString modemModeText() override { return {}; }
    bool remoteConnected() override { return false; }
    void remoteSendDigital(const QString&) override {}
    void echoBack(const QString&, const QString&) override {}
    std::optional<QString> ddeRequest(const QString& item) override
    {
        return request ? request(item) : std::nullopt;
    }
    bool ddePoke(const QString& item, const QString& value) override
    {
        log << QStringLiteral("poke %1=%2").arg(item, value);
        return true;
    }
};

class DigitalRoutesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RttyAppName = QStringLiteral("MMTTY");
        RttyStartXmt = QStringLiteral("{F9}");
        RttyEndXmt = QStringLiteral("{F10}");
        RttyCharMs = QStringLiteral(".1");
        PttOnOff = 1;
    }
    void TearDown() override
    {
        RttyAppName.clear();
        RttyPrefix.clear();
        RttyStartXmt.clear();
        RttyEndXmt.clear();
        RttySuffix.clear();
        RttyCharMs.clear();
        RttyPause.clear();
        PttOnOff = 0;
        UseDde = 0;
        LastMsg.clear();
        SendingOn = DigitalSendingOn = StopSend = CQLoopOn = 0;
        LaunchedTaskId = 0;
        SendBoxWaitLimitSeconds = 5;
        DigitalStateLimitSeconds = 120;
    }
};

TEST_F(DigitalRoutesTest, KeystrokeRouteKeysSendsAndReleases)
{
    FakeDigital host;
    sending::sendRttyFun(QStringLiteral("CQ TEST"), host);
    EXPECT_EQ(host.log, (QStringList{"tags 1", "activate MMTTY", "XSETALPHA", "keys CQ TEST", "keys {F9}",
                                     "keys {F10}", "XBR", "XSETBRAVO", "focus"}));
    EXPECT_EQ(SendingOn, 0);
    EXPECT_EQ(DigitalSendingOn, 0);
    EXPECT_EQ(RttyPause, QStringLiteral("0"));
}

TEST_F(DigitalRoutesTest, FailedKeysAfterKeyingStillReleaseTheTransmitter)
{
    for (int failAt : {0, 1, 2}) {
        FakeDigital host;
        host.failTypingAt = failAt;
        sending::sendRttyFun(QStringLiteral("CQ"), host);
        EXPECT_TRUE(host.log.contains(QStringLiteral("XBR"))) << failAt;
        EXPECT_TRUE(host.log.contains(QStringLiteral("XSETBRAVO"))) << failAt;
        EXPECT_EQ(DigitalSendingOn, 0);
    }
}

TEST_F(DigitalRoutesTest, NoWindowAndNoTaskSendsNothingAndNeverKeys)
{
    FakeDigital host;
    host.windowFound = false;
    sending::sendRttyFun(QStringLiteral("CQ"), host);
    EXPECT_FALSE(host.log.contains(QStringLiteral("XSETALPHA")));
    EXPECT_EQ(SendingOn, 0);
}

TEST_F(DigitalRoutesTest, EscInTheSendBoxEndsTheWaitWithoutKeys)
{
    struct EscHost : FakeDigital
    {
        bool activateWindow(const QString&) override
        {
            box = QStringLiteral("ESC");
            return true;
        }
    } esc;
    sending::sendRttyFun(QStringLiteral("CQ"), esc);
    EXPECT_FALSE(esc.log.contains(QStringLiteral("XSETALPHA")));
    EXPECT_EQ(DigitalSendingOn, 0);
}

TEST(DigitalRulesTest, TransmitTimeAndAllowance)
{
    EXPECT_NEAR(sending::transmitTime(0.1, 20), 2.9, 1e-9);
    EXPECT_NEAR(sending::transmitTime(0, 1), 0.18, 1e-9);
    const struct
    {
        const char* text;
        double a;
    } cases[] = {{"TU 5NN", 0.5}, {"QRZ?", 0}, {"AGAIN", 0}, {"K1ABC DE W1AW", 0}, {"DE K1ABC", 0.5}};
    for (const auto& c : cases)
        EXPECT_EQ(sending::practiceAllowance(true, QString::fromLatin1(c.text), QStringLiteral("W1AW")), c.a) << c.text;
    EXPECT_EQ(sending::practiceAllowance(false, QStringLiteral("TU"), QString()), 0);
    EXPECT_EQ(sending::modemStep(QStringLiteral("15.625"), QStringLiteral("mfsk16")), 4);
    EXPECT_EQ(sending::modemStep(QStringLiteral("125"), QStringLiteral("mfsk16")), 1);
    EXPECT_EQ(sending::modemStep(QStringLiteral("31"), QStringLiteral("bpsk")), 1);
}

TEST_F(DigitalRoutesTest, HamScopeRouteFollowsItsTransmitState)
{
    UseDde = 1;
    FakeDigital host;
    QStringList answers{"OFF", "ON", "ON", "OFF"};
    host.request = [&](const QString& item) -> std::optional<QString> {
        EXPECT_EQ(item, QStringLiteral("PTT"));
        return answers.isEmpty() ? QStringLiteral("OFF") : answers.takeFirst();
    };
    sending::sendRttyFun(QStringLiteral("CQ"), host);
    EXPECT_TRUE(host.log.contains(QStringLiteral("poke ext_macro=CQ")));
    EXPECT_TRUE(host.log.contains(QStringLiteral("keys {F13}")));
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_FALSE(host.log.contains(QStringLiteral("XSETALPHA")));
}

TEST_F(DigitalRoutesTest, SilentHamScopeIsGivenUp)
{
    UseDde = 1;
    DigitalStateLimitSeconds = 3;
    FakeDigital host;
    sending::sendRttyFun(QStringLiteral("CQ"), host);
    EXPECT_EQ(SendingOn, 0);
    EXPECT_EQ(DigitalSendingOn, 0);
}

TEST_F(DigitalRoutesTest, EarlierTransmissionStillOnDropsTheMessage)
{
    UseDde = 1;
    FakeDigital host;
    host.box = QStringLiteral("ON");
    sending::sendRttyFun(QStringLiteral("CQ"), host);
    EXPECT_FALSE(host.log.join(',').contains(QStringLiteral("poke")));
}

TEST(HamScopeLinkTest, PeerAnswersRequestAndPokeOverTheDdeStandIn)
{
    platform::DdeServer peer;
    ASSERT_TRUE(peer.start(QStringLiteral("HamScope"), QStringLiteral("LogData")));
    QString macro;
    peer.onPoke = [&](const QString& item, const QString& v) {
        if (item != QLatin1String("ext_macro"))
            return false;
        macro = v;
        return true;
    };
    peer.onRequest = [](const QString& item) -> std::optional<QString> {
        if (item == QLatin1String("PTT"))
            return QStringLiteral("ON");
        return std::nullopt;
    };
    EXPECT_TRUE(platform::ddePoke(QStringLiteral("HamScope"), QStringLiteral("LogData"), QStringLiteral("ext_macro"),
                                  QStringLiteral("CQ TEST")));
    EXPECT_EQ(macro, QStringLiteral("CQ TEST"));
    EXPECT_EQ(platform::ddeRequest(QStringLiteral("HamScope"), QStringLiteral("LogData"), QStringLiteral("PTT")),
              std::optional<QString>(QStringLiteral("ON")));
    EXPECT_FALSE(platform::ddeRequest(QStringLiteral("HamScope"), QStringLiteral("LogData"), QStringLiteral("X")));
    peer.stop();
    EXPECT_FALSE(platform::ddeRequest(QStringLiteral("HamScope"), QStringLiteral("LogData"), QStringLiteral("PTT"), 200));
}

} // namespace

namespace {

// The SSTV window's side recorded: the picture goes out for `pictureTurns`
// turns of events.
class SstvDigital : public FakeDigital
{
public:
    bool composes = true;
    int pictureTurns = 3;
    void doEvents() override
    {
        if (SSTVSending && --pictureTurns <= 0) {
            SSTVSending = 0;
            log << QStringLiteral("picture out");
        }
    }
    void sstvOverlay(const QString& t) override { log << QStringLiteral("overlay ") + t; }
    bool sstvPutPic() override
    {
        log << QStringLiteral("putpic");
        return composes;
    }
    void sstvTransmit() override
    {
        log << QStringLiteral("transmit");
        SSTVSending = 1;
    }
    void sstvFakeRx() override { log << QStringLiteral("fakerx"); }
    void sstvShowTab2() override { log << QStringLiteral("tab RX"); }
    void setSendBoxText(const QString& t) override
    {
        FakeDigital::setSendBoxText(t);
        log << QStringLiteral("sendbox ") + t;
    }
};

} // namespace

TEST_F(DigitalRoutesTest, SstvSendersEchoPracticeBeforeTheWaitAndSkipAMissingPicture)
{
    SSTVWindowActive = 1;
    OwnCall = QStringLiteral("NQ0XZK");
    const QString reply = QStringLiteral("NQ0XZK DE W1AW");
    {
        // the send box's text: the practice echo between sending and the wait
        SstvDigital host;
        host.practice = true;
        host.box = reply;
        sending::sendRtty(QStringLiteral("x"), host);
        EXPECT_EQ(host.log, (QStringList{"XSETALPHA", "overlay " + reply, "putpic", "transmit", "fakerx", "picture out",
                                         "tab RX", "XBR", "XSETBRAVO"}));
    }
    {
        // a function-key message also goes into the send box before composing
        SstvDigital host;
        host.practice = true;
        sending::sendRttyFun(reply, host);
        const QStringList expected = {"overlay " + reply, "sendbox " + reply, "putpic", "transmit", "fakerx", "picture out",
                                      "tab RX", "XBR", "XSETBRAVO"};
        EXPECT_TRUE(host.log.join(',').contains(expected.join(','))) << host.log.join(',').toStdString();
    }
    {
        // the program's own variant has no echo
        SstvDigital host;
        host.practice = true;
        sending::sendQvkRttyFun(reply, host);
        EXPECT_FALSE(host.log.contains(QStringLiteral("fakerx")));
        EXPECT_TRUE(host.log.contains(QStringLiteral("tab RX")));
    }
    {
        // no picture composed: nothing sent, the transmitter released
        SstvDigital host;
        host.composes = false;
        host.box = QStringLiteral("CQ");
        sending::sendRtty(QStringLiteral("x"), host);
        EXPECT_EQ(host.log, (QStringList{"XSETALPHA", "overlay CQ", "putpic", "XBR", "XSETBRAVO"}));
    }
    SSTVWindowActive = 0;
    OwnCall.clear();
    SSTVSending = 0;
}
