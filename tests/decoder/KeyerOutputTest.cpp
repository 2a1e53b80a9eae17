// The decoder's keyer form: a WinKey on its serial port (the opening, the
// initialisation with its waits, speed changes, the status bytes, Tune) and
// the keying library's route with its port codes, invert flag and
// calibrations, keyed into the recording stand-in of the library.
#include "DecoderSupport.h"
#include "FakeWinKey.h"

#include "decoder/DecoderState.h"
#include "decoder/Kestrion.h"
#include "decoder/MtrForm.h"
#include "decoder/RigForm.h"
#include "decoder/RigSpeedF.h"
#include "decoder/WinKeyRules.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QCoreApplication>
#include <QFrame>

using namespace quenodel;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// The rig on slot `slot`, keyed through `keyerPort`, with `device` on the
// serial port `devicePort`.
void keyerSetUp(int slot, const QString& keyerPort, int devicePort, const QString& device)
{
    ui::form<RigForm>()->Rport->setText(QString::number(slot));
    ui::form<RigForm>()->Rspeed->setText(QStringLiteral("9600"));
    quenodel::Setup.PortKeyer[static_cast<size_t>(slot)] = keyerPort;
    if (devicePort >= 1)
        ui::form<RigSpeedF>()->ComPort[static_cast<size_t>(devicePort - 1)]->setText(device);
}

Kestrion* keyer() { return ui::form<Kestrion>(); }

// Lets the port's events run until the condition holds (at most a second).
template <class Done> bool pumpUntil(Done done)
{
    const double start = ui::monotonicSeconds();
    while (!done() && ui::monotonicSeconds() - start < 1.0)
        ui::clock().waitForEvents(0.01);
    return done();
}

class WinKeyTest : public dectest::FolderTest
{
};

TEST_F(WinKeyTest, OpeningSendsTheInitialisationWithTheProgramsValues)
{
    struct Case
    {
        int key1, key2;
        const char* outputs;
    };
    const Case cases[] = {{2, 0, "1d00"}, {0, 2, "1d01"}, {2, 2, "1d001d01"}, {0, 0, ""}, {3, 5, ""}};
    for (const Case& c : cases) {
        dectest::FakeWinKey winKey(3);
        ASSERT_TRUE(winKey.ok());
        keyerSetUp(2, QStringLiteral("COM3"), 3, QStringLiteral("Winkey"));
        keyer()->setCWspeed1(QStringLiteral("18"));
        quenodel::Setup.PttLeadTime = QStringLiteral("5");
        quenodel::Setup.PttTailTime = QStringLiteral("10");
        quenodel::Setup.WinKey1Port = static_cast<int16_t>(c.key1);
        quenodel::Setup.WinKey2Port = static_cast<int16_t>(c.key2);
        keyer()->OpenPort(3);
        ASSERT_TRUE(keyer()->PortOpen());
        EXPECT_EQ(keyer()->MSComm1->settings(), QStringLiteral("1200,N,8,1"));
        EXPECT_FALSE(keyer()->MSComm1->rts());
        EXPECT_TRUE(keyer()->MSComm1->dtr());
        const QByteArray expected = hex("131313000441") + hex("0002") +
                                    hex("07000b0f" "0219053200000514000012323206ff" "0715") + hex("0900") + hex("0212") + hex("0e00") + hex("04050a") +
                                    hex("1100") + hex(c.outputs) + hex("05053200");
        EXPECT_EQ(winKey.written().toHex(' '), expected.toHex(' ')) << c.key1 << "/" << c.key2;
        EXPECT_FALSE(winKey.written().contains('\x92'));
        EXPECT_TRUE(quenodel::Setup.WinKeyReply.isEmpty());
        ui::unload<Kestrion>();
    }
}

TEST_F(WinKeyTest, AWinKeyThatDoesNotAnswerIsReportedAndItsPortStaysOpen)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)), 0.1);
    ui::setClock(&clock);
    for (const bool echoes : {false, true}) {
        dectest::FakeWinKey winKey(4, echoes);
        winKey.answerVersion = false;
        keyerSetUp(1, QStringLiteral("COM4"), 4, QStringLiteral("WINKEY"));
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        const double start = ui::monotonicSeconds();
        keyer()->OpenPort(4);
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Unable to initialize Winkey")}) << echoes;
        EXPECT_TRUE(keyer()->PortOpen());
        // Each wait gives the keyer one second.
        EXPECT_NEAR(ui::monotonicSeconds() - start, 1.0, 0.25) << echoes;
        EXPECT_EQ(winKey.written(), echoes ? hex("131313000441") + hex("0002") : hex("131313000441")) << echoes;
        ui::unload<Kestrion>();
    }
    ui::setClock(nullptr);
}

class WinKeyWindowTest : public dectest::WindowTest
{
};

TEST_F(WinKeyWindowTest, APortThatWillNotOpenIsReportedWithTheStopLamp)
{
    platform::CommPort::mapDevice(6, path(QStringLiteral("no-such-device")));
    MtrForm* w = openWindow();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    keyer()->OpenPort(6);
    // The message names the port and its device, and says why.
    ASSERT_EQ(dialogs.prompts().size(), 1);
    const QString said = dialogs.prompts().front();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Unable to open port Com 6 (") + path(QStringLiteral("no-such-device"))))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("Possible Conflict."))) << said.toStdString();
    EXPECT_FALSE(w->Shape3->isHidden());
    EXPECT_FALSE(keyer()->PortOpen());
}

TEST_F(WinKeyTest, StatusBytesSetAndClearTheBufferFullFlag)
{
    dectest::FakeWinKey winKey(3);
    keyerSetUp(1, QStringLiteral("COM3"), 3, QStringLiteral("Winkey"));
    keyer()->OpenPort(3);
    ASSERT_TRUE(keyer()->PortOpen());
    winKey.send(hex("c541"));
    EXPECT_TRUE(pumpUntil([] { return quenodel::Setup.WinKeyXoff; }));
    EXPECT_TRUE(quenodel::Setup.WinKeyReply.isEmpty()) << "the handler takes what it scanned";
    winKey.send(hex("c4"));
    EXPECT_TRUE(pumpUntil([] { return !quenodel::Setup.WinKeyXoff; }));
    // Echoes and speed-pot bytes leave the flag alone.
    quenodel::Setup.WinKeyXoff = true;
    keyer()->takeReply(hex("41001f"));
    EXPECT_TRUE(quenodel::Setup.WinKeyXoff);
}

TEST_F(WinKeyTest, SpeedChangesGoToAnOpenWinKeyOnly)
{
    dectest::FakeWinKey winKey(3);
    keyerSetUp(1, QStringLiteral("COM3"), 3, QStringLiteral("Winkey"));
    keyer()->setCWSpeed(QStringLiteral("22"));
    EXPECT_EQ(keyer()->CWspeed1(), QStringLiteral("22")) << "the copy follows while the port is closed";
    EXPECT_TRUE(winKey.written().isEmpty());
    keyer()->OpenPort(3);
    winKey.clear();
    keyer()->setCWSpeed(QStringLiteral("25"));
    EXPECT_EQ(winKey.written(), hex("0219"));
    // No WinKey on the keyer port: nothing, though the port is open.
    winKey.clear();
    ui::form<RigSpeedF>()->ComPort[2]->setText(QStringLiteral("NONE"));
    keyer()->setCWSpeed(QStringLiteral("30"));
    EXPECT_TRUE(winKey.written().isEmpty());
    EXPECT_EQ(keyer()->CWspeed1(), QStringLiteral("30"));
}

TEST_F(WinKeyTest, CharactersAndTuneGoOutAsHostModeBytes)
{
    dectest::FakeWinKey winKey(1);
    // "LPT1" names port 1, and a WinKey stands on COM1.
    keyerSetUp(1, QStringLiteral("LPT1"), 1, QStringLiteral("winkey"));
    keyer()->SendChar1(28, 'A', 18, 0, 0, 0);
    EXPECT_EQ(keyer()->portsOpened(), std::vector<int>{1}) << "opened on the first character";
    winKey.clear();
    keyer()->SendChar1(28, 'B', 18, 0, 0, 0);
    keyer()->SendChar1(20, 253, 700, 0, 0, 0);
    EXPECT_TRUE(keyer()->KeyerTuneDown);
    keyer()->SendChar1(20, 'E', 700, 0, 0, 0);
    EXPECT_FALSE(keyer()->KeyerTuneDown);
    keyer()->SendChar1(28, '<', 18, 0, 0, 0);
    keyer()->SendChar1(28, 13, 18, 0, 0, 0);
    EXPECT_EQ(winKey.written(), QByteArray("B") + hex("0b01") + hex("0b00") + QByteArray("\r"));
    EXPECT_EQ(keyer()->portsOpened(), std::vector<int>{1});
    EXPECT_TRUE(dectest::keyingCalls().empty()) << "nothing went to the keying library";
}

TEST(WinKeyRulesTest, SetupMessagesTakeTheTimesAndTheSpeedAsBytes)
{
    struct Case
    {
        const char *speed, *lead, *tail, *expected;
    };
    const Case cases[] = {
        {"18", "5", "10", "0900 0212 0e00 04050a 1100 05053200"},
        {"25", "ABC", "", "0900 0219 0e00 040000 1100 05053200"},   // no number counts as 0
        {"300", "251", "-4", "0900 0e00 04fa00 1100 05053200"},      // a speed beyond a byte is left out
    };
    for (const Case& c : cases) {
        QByteArray all;
        for (const QByteArray& m : winkey::setupMessages({QString::fromLatin1(c.speed), QString::fromLatin1(c.lead),
                                                          QString::fromLatin1(c.tail), QStringLiteral("4"), 0, 0}))
            all += m;
        EXPECT_EQ(all.toHex(), QByteArray(c.expected).replace(' ', "")) << c.speed;
    }
}

class KeyingLibraryRouteTest : public dectest::FolderTest
{
};

TEST_F(KeyingLibraryRouteTest, PortCodesByTheKeyerPortsExactText)
{
    struct Case
    {
        const char* port;
        int16_t base, code;
    };
    const Case cases[] = {{"COM1", 0, 3},   {"COM2", 0, 4},   {"COM3", 0, 5},   {"COM4", 0, 26}, {"COM5", 0, 7},
                          {"COM8", 0, 10},  {"LPT1", 0, 1},   {"LPT1", 300, 301}, {"LPT1", 400, 401},
                          {"LPT2", 400, 402}, {"com3", 0, 0},  {"NONE", 0, 0},   {"COM9", 0, 0},  {"", 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(libraryPortCode(QString::fromLatin1(c.port), c.base), c.code) << c.port << " " << c.base;
}

TEST_F(KeyingLibraryRouteTest, ACharacterGoesToTheLibraryWithItsElevenArguments)
{
    keyerSetUp(1, QStringLiteral("COM4"), 0, QString());
    // The configuration window's load resets the paddle ports; loaded first.
    ui::form<RigSpeedF>();
    quenodel::Setup.PaddleCom = 3;
    quenodel::Setup.AdjustCw = 1;
    keyer()->SendChar1(28, 'E', 18, 0, 0, 0);
    const auto calls = dectest::keyingCalls();
    ASSERT_EQ(calls.size(), 1u);
    const dectest::KeyingCall& c = calls[0];
    EXPECT_EQ(c.tone, 500);
    EXPECT_EQ(c.speed, 28);
    EXPECT_EQ(c.code, 'E');
    EXPECT_EQ(c.portType, 26);
    EXPECT_EQ(c.outputMode, 0);
    EXPECT_EQ(c.calibration, 6000);
    EXPECT_EQ(c.lineSelect, 0);
    EXPECT_EQ(c.invert, 0);
    EXPECT_EQ(c.paddlePort, 3);
    EXPECT_EQ(c.holdFlag, 1);
    EXPECT_FALSE(keyer()->PortOpen());
}

TEST_F(KeyingLibraryRouteTest, TuneInvertsOnPortsAboveTwoAndPaddleCodesTakeTheirCalibration)
{
    keyerSetUp(1, QStringLiteral("LPT1"), 0, QString());
    quenodel::Setup.TuneLptBase = 400;
    keyer()->SendChar1(20, 253, 700, 0, 0, 0);
    EXPECT_EQ(quenodel::Setup.TuneLptBase, 0);
    quenodel::Setup.TuneLptBase = 300;
    keyer()->SendChar1(20, 'E', 700, 0, 0, 0);
    quenodel::Setup.PortKeyer[1] = QStringLiteral("COM2");
    keyer()->SendChar1(20, 253, 700, 0, 0, 0);
    keyer()->Paddle_adj = QStringLiteral("7000");
    for (int code : {249, 250, 251, 248})
        keyer()->SendChar1(20, code, 700, 0, 0, 0);
    // A paddle on a parallel port is passed as the paddle port.
    quenodel::Setup.PaddleLpt = 2;
    keyer()->SendChar1(20, 'T', 700, 0, 0, 0);
    EXPECT_EQ(quenodel::Setup.PaddleCom, 2);
    const auto calls = dectest::keyingCalls();
    ASSERT_EQ(calls.size(), 8u);
    const std::pair<int16_t, int16_t> portAndInvert[] = {{401, 1}, {301, 0}, {4, 1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].portType, portAndInvert[i].first) << i;
        EXPECT_EQ(calls[i].invert, portAndInvert[i].second) << i;
    }
    const int16_t calibrations[] = {7000, 7000, 7000, 6000};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(calls[3 + i].calibration, calibrations[i]) << calls[3 + i].code;
    EXPECT_EQ(calls[7].paddlePort, 2);
}

TEST_F(KeyingLibraryRouteTest, SpeedsOutsideTheSliderAndTheOpeningTagAreNeverKeyed)
{
    keyerSetUp(1, QStringLiteral("COM1"), 0, QString());
    for (double speed : {0.0, 4.0, 51.0, -5.0, 5.0, 50.0})
        keyer()->SendChar1(speed, 'E', 18, 0, 0, 0);
    keyer()->SendChar1(20, '<', 18, 0, 0, 0);
    const auto calls = dectest::keyingCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].speed, 5);
    EXPECT_EQ(calls[1].speed, 50);
}

TEST_F(KeyingLibraryRouteTest, ACalibrationBelowTenTakesTheCallersAndAMissingLibraryKeysNothing)
{
    keyerSetUp(1, QStringLiteral("COM1"), 0, QString());
    keyer()->setSpeed_Adj(QStringLiteral("5"));
    keyer()->SendChar1(20, 'E', 18, 0, 0, 6000);
    EXPECT_EQ(keyer()->Speed_Adj(), QStringLiteral("6000"));
    ASSERT_EQ(dectest::keyingCalls().size(), 1u);
    EXPECT_EQ(dectest::keyingCalls()[0].calibration, 6000);

    // No library: nothing keyed, nothing shown (an unexpected message fails the test).
    const QByteArray library = qgetenv("QVK_KEYER_LIBRARY");
    qputenv("QVK_KEYER_LIBRARY", path(QStringLiteral("libqvk32.so")).toLocal8Bit());
    ui::unload<Kestrion>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    keyer()->SendChar1(20, 'E', 18, 0, 0, 0);
    EXPECT_FALSE(keyer()->library().isLoaded());
    qputenv("QVK_KEYER_LIBRARY", library);
    EXPECT_EQ(dectest::keyingCalls().size(), 1u);
}

} // namespace
