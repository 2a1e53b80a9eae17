// The antenna control window: the rotator command from the template, the
// bearings it takes, the rotator port (its own on a pty, or the rig's), the
// beverage antenna a bearing switches, the port-bit primitives against a
// recording keying library, and the window's settings keys.
#include "PortBitSupport.h"
#include "PtyPair.h"
#include "TestSupport.h"

#include "platform/comms/CommPort.h"
#include "rig/setup/SerialDevices.h"
#include "station/AntContF.h"
#include "station/AntSpeedF.h"
#include "station/AntennaRules.h"
#include "station/DirectPF.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QLineEdit>
#include <QtTest/QTest>

namespace {

using antennactl::FormatIt;

// Checks the antenna rules as plain tables without a window, then drives the window itself over a
// settings file written for each test. The form takes its settings as it loads and opens the
// rotator port when it is shown, so settings and device mappings have to be in place before those
// steps. A bearing enters through IBearing and leaves by SendIt() or the Return key. Its effects
// are read as bytes at the other end of a pty, as calls kept by the port recorder, and as lamps
// and texts in the window.
TEST(AntennaRulesTest, CommandFromTemplate)
{
    // In text mode a number is padded to three digits and its fraction dropped, not rounded: 5
    // gives 005 and 45.6 gives 045. Blanks around it are ignored, text that is no number goes in
    // unchanged, and only the first placeholder of a template is replaced.
    const struct
    {
        const char* templ;
        const char* bearing;
        // Hex mode sends the number as raw bytes, low byte first: 270 is 0x010E and goes out as 0E
        // 01, 360 is 0x0168 and goes out as 68 01. A value that fits in one byte is sent as one,
        // and 0 is a single zero byte, not an empty command.
        bool hex;
        // For KENWOOD the same hex value is written as readable digits, so 360 becomes the text
        // 168 instead of two bytes.
        const char* rig;
        QByteArray command;
    } cases[] = {
        {"AP1<BEARING>;AM1;", "82", false, "", "AP1082;AM1;"},
        {"AP1<BEARING>;AM1;", "5", false, "", "AP1005;AM1;"},
        {"AP1<BEARING>;AM1;", "45.6", false, "", "AP1045;AM1;"},
        {"AP1<BEARING>;AM1;", " 7 ", false, "", "AP1007;AM1;"},
        {"P <BEARING> 0 ", "270", false, "", "P 270 0 "},
        {"<BEARING>-<BEARING>", "90", false, "", "090-<BEARING>"},
        {"<BEARING>", "abc", false, "", "abc"},
        {"<BEARING>", "45", true, "", QByteArray(1, char(45))},
        {"<BEARING>", "270", true, "", QByteArray("\x0e\x01", 2)},
        {"<BEARING>", "360", true, "", QByteArray("\x68\x01", 2)},
        {"<BEARING>", "0", true, "", QByteArray(1, char(0))},
        {"<BEARING>", "360", true, "KENWOOD", "168"},
        {"", "82", false, "", ""},
        {"AP1;AM1;", "82", false, "", ""},
    };
    for (const auto& c : cases) {
        const antennactl::Command got = FormatIt(QLatin1String(c.templ), QLatin1String(c.bearing), c.hex, QLatin1String(c.rig));
        EXPECT_EQ(got.bytes, c.command) << c.templ << " " << c.bearing;
        // The error depends on the template alone: it is set exactly when the placeholder is
        // missing, and then no bytes are produced. The bearing abc raises none.
        EXPECT_EQ(got.error.isEmpty(), QByteArray(c.templ).contains("<BEARING>")) << c.templ;
    }
}

TEST(AntennaRulesTest, BearingsAcceptedFrom0To360)
{
    // Both ends of the range are included and fractions count, so 359.9 passes and 360.1 does not.
    // Empty text is refused, while text that is no number is accepted.
    const struct
    {
        const char* text;
        bool ok;
    } cases[] = {{"0", true}, {"360", true}, {"359.9", true}, {"abc", true}, {"-1", false},
                 {"361", false}, {"", false}, {"360.1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(antennactl::bearingAccepted(QLatin1String(c.text)), c.ok) << c.text;
}

TEST(AntennaRulesTest, BeverageRanges)
{
    using R = std::array<QString, 4>;
    // Whole-degree limits leave gaps: the first range ends at 90 and the second starts at 91, so a
    // bearing of 90.5 switches nothing.
    const R quarters{QStringLiteral("0"), QStringLiteral("91"), QStringLiteral("181"), QStringLiteral("271")};
    const R quarterEnds{QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270"), QStringLiteral("360")};
    const struct
    {
        // Limits are inclusive, so a bearing of 90 that ends one range and starts the next
        // switches both antennas. A range left blank counts as 0 to 0: with all four blank,
        // bearing 0 switches every antenna and bearing 1 none. A range does not wrap through
        // north, so 300 to 30 matches neither 310 nor 10.
        R from, to;
        double bearing;
        // Antenna numbers count from 1, in ascending order.
        std::vector<int> switched;
    } cases[] = {
        {quarters, quarterEnds, 82, {1}},
        {quarters, quarterEnds, 90.5, {}},
        {quarters, quarterEnds, 360, {4}},
        {{QStringLiteral("0"), QStringLiteral("90")}, {QStringLiteral("90"), QStringLiteral("180")}, 90, {1, 2}},
        {{}, {}, 0, {1, 2, 3, 4}},
        {{}, {}, 1, {}},
        {{QStringLiteral("300")}, {QStringLiteral("30")}, 310, {}},
        {{QStringLiteral("300")}, {QStringLiteral("30")}, 10, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(antennactl::antennasFor(c.from, c.to, c.bearing), c.switched) << c.bearing;
}

TEST(AntennaRulesTest, HexToBinAndLamps)
{
    // Leading zeros are dropped, so 04 gives 100, while 00 and empty text both give a single 0.
    // Either letter case is read, and a wrong digit in either place empties the whole result.
    const struct
    {
        const char* hex;
        const char* bin;
    } bins[] = {{"04", "100"}, {"ff", "11111111"}, {"00", "0"}, {"2A", "101010"},
                {"0A", "1010"}, {"G1", ""}, {"1G", ""}, {"", "0"}};
    for (const auto& c : bins)
        EXPECT_EQ(antennactl::HexToBin(QLatin1String(c.hex)), QLatin1String(c.bin)) << c.hex;

    using L = std::array<bool, 4>;
    // The text starts with the highest bit, D7. Lamps 1 to 4 stand for D2 to D5, so 00000100
    // lights lamp 1 and 00001000 lamp 2; the two bits at each end light nothing.
    const struct
    {
        const char* bits;
        L lamps;
    } lamps[] = {{"00000100", {true, false, false, false}},
                 {"00111100", {true, true, true, true}},
                 {"11000011", {false, false, false, false}},
                 {"00001000", {false, true, false, false}}};
    for (const auto& c : lamps)
        EXPECT_EQ(antennactl::lampsOf(QLatin1String(c.bits)), c.lamps) << c.bits;
}

class AntContFTest : public qvktest::ProgramFolderTest
{
protected:
    // Writes the settings first, because the form reads them while it loads. The form is not shown
    // here, so a test can still look at it before the port opens. A window already loaded must be
    // unloaded before new settings can count.
    AntContF* open(const QByteArray& ini = {})
    {
        writeFile(QStringLiteral("KESTRION.INI"), ini);
        w = ui::form<AntContF>();
        return w;
    }
    // Compares all four lamps, so one lit by mistake fails as surely as one left dark. Needs
    // open() to have set w.
    bool lamps(bool a, bool b, bool c, bool d) const
    {
        return w->lampLit(1) == a && w->lampLit(2) == b && w->lampLit(3) == c && w->lampLit(4) == d;
    }
    AntContF* w = nullptr;
};

TEST_F(AntContFTest, BearingGoesOutOnTheRotatorPortWhenFirstShown)
{
    qvktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    platform::CommPort::mapDevice(4, pty.path());
    porttest::Recorder ports;
    open("ANTPORT=4\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTCOMMSTR=AP1<BEARING>;AM1;\r\n"
         "ANT1FROM=0\r\nANT1TO=90\r\nMICROSEC=5\r\n");
    // The load ran hidden: the port opens with the first showing.
    EXPECT_FALSE(w->MSComm1->isOpen());
    w->show();
    ASSERT_TRUE(w->MSComm1->isOpen());
    // Speed and stop bits come from ANTSPEED and ANTSTOP; the settings written above give no
    // parity or data bits.
    EXPECT_EQ(w->MSComm1->settings(), QStringLiteral("9600,N,8,1"));
    w->IBearing->setText(QStringLiteral("82"));
    w->SendIt();
    EXPECT_EQ(pty.read(11), QByteArray("AP1082;AM1;"));
    EXPECT_EQ(LastBearingText, QStringLiteral("82"));
    EXPECT_EQ(w->LastBearing->text(), QStringLiteral("82"));
    // Antenna 1 pulsed on D2 of LPT1 (no parallel port chosen) for 5 units.
    EXPECT_TRUE(lamps(true, false, false, false));
    // Bearing 82 lies in antenna 1's range of 0 to 90. The other ranges are blank and would match
    // only bearing 0, hence a single call.
    ASSERT_EQ(ports.count(), 1);
    EXPECT_EQ(ports.call(0).portType, 1);
    // The output mode is the data bit plus 2, so D2 gives 4.
    EXPECT_EQ(ports.call(0).outputMode, 4);
    EXPECT_EQ(ports.call(0).speed, 5);
    // 0 marks a pulse; a held line uses 1 to set and 2 to clear.
    EXPECT_EQ(ports.call(0).lineSelect, 0);
}

TEST_F(AntContFTest, PortThatCannotOpenIsToldInTheWindow)
{
    platform::CommPort::mapDevice(6, QStringLiteral("/nonexistent/ttyQVK"));
    open("ANTPORT=6\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTCOMMSTR=<BEARING>\r\n");
    // Stands before show(), so that a message box raised by the failed opening would be recorded
    // too. Both the opening and the later send have to stay without one.
    ui::ScriptedDialogs dialogs;
    w->show();
    EXPECT_FALSE(w->MSComm1->isOpen());
    // Only the start is compared; whatever follows it in the status line is left open.
    EXPECT_TRUE(w->Status->text().startsWith(QStringLiteral("Rotator port Com 6 (/nonexistent/ttyQVK) could not be opened")))
        << w->Status->text().toStdString();
    w->IBearing->setText(QStringLiteral("100"));
    w->SendIt();
    EXPECT_TRUE(dialogs.shown().empty());
}

// The rotator's adapter pulled and put back while the window is open: the
// window says so in its status line (and by speech) once, opens the port
// again by itself when the device is back, and the next bearing goes out.
TEST_F(AntContFTest, APulledRotatorAdapterIsToldAndOpenedAgainWhenItIsBack)
{
    // The port is mapped to this link and not to the pty itself, because the replacement pty may
    // get another path. Pointing the link at the new pty brings the device back under its old
    // name.
    const QString link = path(QStringLiteral("usb-rotator-if00-port0"));
    auto adapter = std::make_unique<qvktest::PtyPair>();
    ASSERT_TRUE(adapter->ok());
    ASSERT_TRUE(QFile::link(adapter->path(), link));
    platform::CommPort::mapDevice(4, link);
    SpeechOn = kTrue;
    QStringList said;
    // Collects every text handed to speech; the empty ones are left out, since clearing the box
    // also signals a change.
    QObject::connect(ui::form<TTSSetup>()->SPKBX, &QLineEdit::textChanged, [&said](const QString& t) {
        if (!t.isEmpty())
            said << t;
    });
    porttest::Recorder ports;
    open("ANTPORT=4\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTCOMMSTR=AP1<BEARING>;AM1;\r\n");
    w->show();
    ASSERT_TRUE(w->MSComm1->isOpen());
    const QString label = QStringLiteral("Com 4 (") + link + u')';

    adapter->vanish();
    // The link goes together with the pty, so an attempt to reopen finds nothing at the mapped
    // path until the link is made again.
    QFile::remove(link);
    adapter.reset();
    const QString lost = QStringLiteral("Rotator port ") + label + QStringLiteral(" is lost; it is opened again when it is back");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Status->text() == lost; }, 10000)) << w->Status->text().toStdString();
    EXPECT_FALSE(w->MSComm1->isOpen());
    EXPECT_EQ(w->Status->accessibleDescription(), lost);
    // Exactly one entry: the loss is spoken once, not again at each look for the device.
    EXPECT_EQ(said, QStringList{lost});

    adapter = std::make_unique<qvktest::PtyPair>();
    ASSERT_TRUE(adapter->ok());
    ASSERT_TRUE(QFile::link(adapter->path(), link));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->MSComm1->isOpen(); }, 10000));
    EXPECT_EQ(w->Status->text(), QStringLiteral("Rotator port ") + label + QStringLiteral(" is open again"));
    // The second entry belongs to the reopening, so nothing was repeated in between.
    EXPECT_EQ(said.size(), 2);
    QTest::keyClicks(w->IBearing, QStringLiteral("145"));
    QTest::keyClick(w->IBearing, Qt::Key_Return);
    EXPECT_EQ(adapter->read(11), QByteArray("AP1145;AM1;"));
}

// A bearing sent while the rotator's port is lost is the window's last
// bearing, and goes out by itself when the port is back.
TEST_F(AntContFTest, ABearingSentWhileThePortIsLostGoesOutWhenItIsBack)
{
    const QString link = path(QStringLiteral("usb-rotator-if00-port0"));
    auto adapter = std::make_unique<qvktest::PtyPair>();
    ASSERT_TRUE(adapter->ok());
    ASSERT_TRUE(QFile::link(adapter->path(), link));
    platform::CommPort::mapDevice(4, link);
    porttest::Recorder ports;
    open("ANTPORT=4\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTCOMMSTR=AP1<BEARING>;AM1;\r\n");
    w->show();
    ASSERT_TRUE(w->MSComm1->isOpen());
    adapter->vanish();
    QFile::remove(link);
    adapter.reset();
    // The loss is noticed by the running window, so events must be processed until the port
    // closes; typing the bearing earlier could still meet an open port.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->MSComm1->isOpen(); }, 10000));

    w->IBearing->setFocus();
    QTest::keyClicks(w->IBearing, QStringLiteral("200"));
    QTest::keyClick(w->IBearing, Qt::Key_Return);
    // The bearing is recorded as the last one although no port was open to carry it.
    EXPECT_EQ(w->LastBearing->text(), QStringLiteral("200"));

    adapter = std::make_unique<qvktest::PtyPair>();
    ASSERT_TRUE(adapter->ok());
    ASSERT_TRUE(QFile::link(adapter->path(), link));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->MSComm1->isOpen(); }, 10000));
    // Nothing is pressed between the port's return and this read, so these bytes come from the
    // reopening itself.
    EXPECT_EQ(adapter->read(11), QByteArray("AP1200;AM1;"));
    EXPECT_EQ(w->Status->text(), QStringLiteral("Rotator port Com 4 (") + link + QStringLiteral(") is open again; bearing 200 sent"));
    // Sent once: the next bearing alone follows.
    QTest::keyClick(w->IBearing, Qt::Key_A, Qt::ControlModifier);
    // The old text is selected, so typing replaces it; otherwise the field would hold 200145.
    QTest::keyClicks(w->IBearing, QStringLiteral("145"));
    QTest::keyClick(w->IBearing, Qt::Key_Return);
    // A second sending of 200 would come first in these 11 bytes and fail the comparison.
    EXPECT_EQ(adapter->read(11), QByteArray("AP1145;AM1;"));
}

TEST_F(AntContFTest, PortSetupChoosesTheRotatorsDeviceAndTheWindowOpensIt)
{
    qvktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    open("ANTPORT=3\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTCOMMSTR=AP1<BEARING>;AM1;\r\n");
    w->show();
    // Com 3 has been given no device yet, so showing the window opens nothing.
    EXPECT_FALSE(w->MSComm1->isOpen());
    AntSpeedF* setup = ui::form<AntSpeedF>();
    setup->show();
    setup->activate();
    ASSERT_TRUE(setup->Option[9]->isChecked()); // Port 3
    ASSERT_TRUE(setup->PortDevice->isEnabled());
    EXPECT_EQ(setup->PortDevice->accessibleName(), QStringLiteral("Device of Com 3"));
    setup->PortDevice->setFocus();
    setup->PortDevice->lineEdit()->selectAll();
    QTest::keyClicks(setup->PortDevice->lineEdit(), pty.path());
    QTest::keyClick(setup->PortDevice->lineEdit(), Qt::Key_Return);
    // The device is stored under a key that carries the port number, here COMDEVICE3.
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI")).contains(("COMDEVICE3=" + pty.path()).toUtf8()));
    // Open without being shown or loaded again: confirming the device in the setup window is
    // enough.
    ASSERT_TRUE(w->MSComm1->isOpen()) << w->Status->text().toStdString();
    EXPECT_TRUE(w->Status->text().isEmpty());
    w->IBearing->setText(QStringLiteral("82"));
    w->SendIt();
    EXPECT_EQ(pty.read(11), QByteArray("AP1082;AM1;"));
    // "None" has no device to choose.
    setup->Option[11]->click();
    EXPECT_FALSE(setup->PortDevice->isEnabled());
    // The mapping is held by CommPort and not by the window, so it is dropped here to keep it from
    // later tests.
    platform::CommPort::clearMappings();
}

TEST_F(AntContFTest, RefusedBearingsSendAndSwitchNothing)
{
    porttest::Recorder ports;
    open("ANTCOMMSTR=<BEARING>\r\nMICROSEC=5\r\n");
    SpeechOn = 1;
    for (const char* text : {"-1", "361", ""}) {
        // A new recorder for each bearing makes the prompt list start empty, so each refusal must
        // show exactly one message.
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        w->IBearing->setText(QLatin1String(text));
        w->SendIt();
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please enter a bearing between 0 and 360")}) << text;
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Please enter a bearing between 0 and 360 "));
    }
    // The refusal comes before any effect: no line is switched, no last bearing kept and no lamp
    // lit.
    EXPECT_EQ(ports.count(), 0);
    EXPECT_TRUE(LastBearingText.isEmpty());
    EXPECT_TRUE(lamps(false, false, false, false));
}

TEST_F(AntContFTest, TemplateWithoutPlaceholderStillSwitchesTheAntenna)
{
    qvktest::PtyPair pty;
    platform::CommPort::mapDevice(4, pty.path());
    porttest::Recorder ports;
    open("ANTPORT=4\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTCOMMSTR=AP1;AM1;\r\nANT3FROM=100\r\nANT3TO=200\r\nMICROSEC=0\r\n");
    w->show();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->IBearing->setText(QStringLiteral("150"));
    w->SendIt();
    // The one message is about the missing placeholder. It stops the command but not the
    // switching, as bearing 150 still selects antenna 3 from its range of 100 to 200.
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(pty.readAvailable().isEmpty());
    // Held: D4 set, the other three antenna lines clear.
    EXPECT_EQ(ports.byte(1), 0x10);
    EXPECT_TRUE(lamps(false, false, true, false));
}

TEST_F(AntContFTest, RigPortCarriesTheCommandWhenChosen)
{
    qvktest::PtyPair rotator;
    platform::CommPort::mapDevice(4, rotator.path());
    open("ANTPORT=4\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTUSERIG= 1\r\nANTCOMMSTR=P <BEARING> 0 \r\n");
    w->show();
    EXPECT_FALSE(w->Label3->isHidden());
    // Choosing the rig's port keeps the rotator's own port closed, although ANTPORT names a device
    // that exists.
    EXPECT_FALSE(w->MSComm1->isOpen());
    w->IBearing->setText(QStringLiteral("82"));
    w->SendIt(); // the rig's port is closed: nothing goes out, nothing is said
    EXPECT_TRUE(rotator.readAvailable().isEmpty());
}

TEST_F(AntContFTest, SettingsReadAndWrittenBack)
{
    // The blank before 1 and the one after NO must not disturb reading, and ANTLPT2 shows as port
    // 2 in the window.
    open("ANTUSERIG= 1\r\nXSNDHEX=NO \r\nANTCOMMSTR=AP1<BEARING>;AM1;\r\nANTLPT2=True\r\nOTHER=1\r\n");
    EXPECT_EQ(w->UseRig->Value(), 1);
    EXPECT_EQ(w->SNDHEX->Value(), 0);
    EXPECT_EQ(w->PPort->text(), QStringLiteral("2"));
    EXPECT_EQ(w->CommString->text(), QStringLiteral("AP1<BEARING>;AM1;"));
    ASSERT_TRUE(ui::unload<AntContF>());
    const QByteArray ini = readFile(QStringLiteral("KESTRION.INI"));
    // Lines already there keep their place and spelling, blanks included, and the unknown OTHER
    // line survives. Keys that were absent are added at the end with empty values.
    EXPECT_EQ(ini, QByteArray("ANTUSERIG= 1\r\nXSNDHEX=NO \r\nANTCOMMSTR=AP1<BEARING>;AM1;\r\nANTLPT2=True\r\nOTHER=1\r\n"
                              "ANTPORT=\r\nANTSPEED=\r\nANTSTART=\r\nANTSTOP=\r\nANT1FROM=\r\nANT2FROM=\r\nANT3FROM=\r\n"
                              "ANT4FROM=\r\nANT1TO=\r\nANT2TO=\r\nANT3TO=\r\nANT4TO=\r\nMICROSEC=\r\n"));

    open("XSNDHEX=YES\r\n");
    EXPECT_EQ(w->SNDHEX->Value(), 1);
    // With its key absent from the new file, UseRig falls back to 0; the value of the earlier load
    // does not linger.
    EXPECT_EQ(w->UseRig->Value(), 0);
}

TEST_F(AntContFTest, HoldAndPulseOnTheRecordingPort)
{
    porttest::Recorder ports;
    open("ANTLPT2=TRUE\r\n");
    // Hold: lamp 3 lit gives clear D2, clear D3, set D4, clear D5.
    w->MSec->setText(QStringLiteral("0"));
    w->lightOnly(3);
    w->SendChar1(10, 255, 0, 6, 0);
    ASSERT_EQ(ports.count(), 4);
    // Holding one antenna takes four calls, one for each line, because the other three are cleared
    // explicitly. Modes run from 4 for D2 to 7 for D5.
    const int bits[] = {2, 3, 4, 5};
    const int action[] = {2, 2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ports.call(i).portType, 2);
        EXPECT_EQ(ports.call(i).outputMode, bits[i] + 2);
        EXPECT_EQ(ports.call(i).lineSelect, action[i]);
    }
    EXPECT_EQ(ports.byte(2), 0x10);
    // Port 2 was chosen, so the byte of port 1 must stay untouched.
    EXPECT_EQ(ports.byte(1), 0);
    EXPECT_TRUE(lamps(false, false, true, false));

    // Lamps 1 and 3 lit: lamp 1's calls darken lamp 3, whose calls never run.
    ports.clearCalls();
    // Lamp 3 is still lit from the step before, which is what makes two lamps lit at once.
    w->setLamp(1, true);
    w->SendChar1(10, 255, 0, 4, 0);
    EXPECT_EQ(ports.count(), 4);
    // Only D2 remains set; D4, held by the step before, was cleared by lamp 1's calls.
    EXPECT_EQ(ports.byte(2), 0x04);
    EXPECT_TRUE(lamps(true, false, false, false));

    // A pulse leaves the byte as it was; a negative length touches nothing.
    ports.clearCalls();
    w->MSec->setText(QStringLiteral("5"));
    w->Command4_Click();
    ASSERT_EQ(ports.count(), 1);
    // Button Command4 belongs to antenna 3, whose line D4 gives mode 6.
    EXPECT_EQ(ports.call(0).outputMode, 6);
    EXPECT_TRUE(lamps(false, false, true, false));
    w->MSec->setText(QStringLiteral("-1"));
    w->Command5_Click();
    // Still the one call of the pulse before, yet the lamp has moved to antenna 4: lamps follow
    // the button even when no line is driven.
    EXPECT_EQ(ports.count(), 1);
    EXPECT_TRUE(lamps(false, false, false, true));
}

TEST_F(AntContFTest, SetClearPortWithoutAChosenPortUsesLpt1)
{
    porttest::Recorder ports;
    open();
    ASSERT_TRUE(w->PPort->text().isEmpty());
    // The first argument is the data bit, the second 1 to set or 2 to clear. Bit 3 gives the value
    // 8 and lights lamp 2, and clearing it darkens the lamp again.
    w->SetClearPort(3, 1);
    EXPECT_EQ(ports.byte(1), 8);
    EXPECT_TRUE(lamps(false, true, false, false));
    w->SetClearPort(3, 2);
    EXPECT_EQ(ports.byte(1), 0);
    EXPECT_TRUE(lamps(false, false, false, false));
}

TEST_F(AntContFTest, AntennaButtonSpeaksItsLamp)
{
    porttest::Recorder ports;
    open("MICROSEC=5\r\n");
    SpeechOn = 1;
    w->Command4_Click();
    // The spoken number is the antenna's and not that in the button's name: Command4 speaks as
    // Three.
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Button Three. Light is ON"));
    EXPECT_TRUE(lamps(false, false, true, false));
}

TEST_F(AntContFTest, PositionFileAndWidths)
{
    // The third line comes back as the height and the fourth as Front.
    writeFile(QStringLiteral("AntContF.Pos"), "0\r\n99999999\r\n4005\r\n1\r\n");
    open();
    EXPECT_EQ(w->Front->Value(), 1);
    EXPECT_EQ(w->Height(), 4005);
    // The width is not taken from the file: it is 3450 with the setup part closed and 7710 with it
    // open, and setup_Click() switches between the two.
    EXPECT_EQ(w->Width(), 3450);
    w->setup_Click();
    EXPECT_EQ(w->Width(), 7710);
    w->setup_Click();
    EXPECT_EQ(w->Width(), 3450);
    // Hidden at unload: the file stays.
    ASSERT_TRUE(ui::unload<AntContF>());
    EXPECT_EQ(readFile(QStringLiteral("AntContF.Pos")), QByteArray("0\r\n99999999\r\n4005\r\n1\r\n"));
}

} // namespace
