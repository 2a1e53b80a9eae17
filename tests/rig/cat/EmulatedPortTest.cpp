// The emulated Kenwood rig port: the command interpreter over a recording
// host, the rig window's port events and lamps, and hamlib's rigctl as the
// outside program on a socat pseudo-terminal pair.
#include "rig/RigSimulators.h"
#include "rig/RigTestSupport.h"

#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "platform/Desktop.h"
#include "platform/comms/CommPort.h"
#include "rig/cat/EmulatedPort.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/window/RigPanel.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/ioctl.h>

namespace emulatedporttest {

// Records what the interpreter says and does, in order.
class RecordingHost : public emuport::Host
{
public:
    emuport::PanelState state{14025.5, QStringLiteral("  CW"), false, false};
    QStringList answers;
    QStringList actions; // "tune 14025", "show 14025", "mode  USB", "send XSETALPHA", "status line"
    RigReplies::ReplyPanel panelSeen;

    emuport::PanelState panel() const override { return state; }
    void answer(const QString& text) override { answers << text; }
    void monitor(const QString&) override {}
    void powerOnSeen() override { actions << QStringLiteral("power on"); }
    void tune(const QString& khz) override
    {
        actions << QStringLiteral("tune ") + khz;
        state.dialKhz = khz.toDouble();
    }
    void showDial(const QString& khz) override { actions << QStringLiteral("show ") + khz; }
    void setMode(const QString& caption) override
    {
        actions << QStringLiteral("mode ") + caption;
        state.modeCaption = caption;
    }
    void send(const QString& command) override { actions << QStringLiteral("send ") + command; }
    void sendStatusLine() override { actions << QStringLiteral("status line"); }
    void applyPanel(const RigReplies::ReplyPanel& panel) override
    {
        for (auto it = panel.bars.cbegin(); it != panel.bars.cend(); ++it)
            panelSeen.bars[it.key()] = it.value();
        for (auto it = panel.lamps.cbegin(); it != panel.lamps.cend(); ++it)
            panelSeen.lamps[it.key()] = it.value();
        for (auto it = panel.buttons.cbegin(); it != panel.buttons.cend(); ++it)
            panelSeen.buttons[it.key()] = it.value();
        if (panel.gauge)
            panelSeen.gauge = panel.gauge;
        if (panel.clarifier)
            panelSeen.clarifier = panel.clarifier;
    }
};

class EmulatedPortInterpreterTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EmulatedPortTransmitting = false;
        PendingRequestTag.clear();
        ExpectedReply.clear();
        SMeterReading = 0;
    }
    // Feeds the text as one arrival; what is left stays in `buffer`.
    void feed(const QString& text)
    {
        buffer += text;
        emuport::Interpreter(host, texts).run(buffer);
    }
    RecordingHost host;
    emuport::RigTexts texts;
    QString buffer;
};

// A status line with the given characters at the given 1-based columns.
QString statusLine(std::initializer_list<std::pair<int, char>> columns)
{
    QString line = QStringLiteral("IF00014025000     0000000000000000000;");
    for (const auto& [col, c] : columns)
        line[col - 1] = QLatin1Char(c);
    return line;
}

TEST_F(EmulatedPortInterpreterTest, QueriesAnswerFromThePanel)
{
    struct Case
    {
        double dial;
        const char* mode;
        bool vfoB;
        bool tx;
        const char* input;
        QStringList answers;
    };
    const Case cases[] = {
        {14025.5, "  CW", false, false, "FA;", {"FA00014025500;"}},
        {7025, "  CW", false, false, "FA;", {"FA00007025000;"}},
        {144200, "  CW", false, false, "FA;", {"FA00144200000;"}},
        // The FA answer's last digit is always 0; IF keeps the hertz.
        {14025.507, "  CW", false, false, "FA;IF;", {"FA00014025500;", "IF00014025507     0000000000030000000;"}},
        {14025.5, " USB", false, false, "IF;", {"IF00014025500     0000000000020000000;"}},
        {3750, " LSB", true, true, "IF;", {"IF00003750000     0000000000111000000;"}},
        {14025.5, "RTTY", false, false, "AI0;", {"AI0;", "IF00014025500     0000000000060000000;"}},
        {14025.5, "  FM", false, false, "ID;FL;", {"ID009;", "FL000000;"}},
        {14025.5, " USB", false, false, "MD;", {"MD2;"}},
        {14025.5, "  AM", false, false, "MD;", {"MD5;"}},
        {14025.5, "  CW", false, false, "FR;FT;", {"FR0;", "FT0;"}},
        {14025.5, "  CW", true, false, "FR;", {"FR1;"}},
        // Set commands that change nothing get no answer.
        {14025.5, "  CW", false, false, "FR0;FT0;BC0;NB0;NR0;A00;RC;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        host = RecordingHost();
        host.state = {c.dial, QLatin1String(c.mode), c.vfoB, c.tx};
        buffer.clear();
        feed(QLatin1String(c.input));
        EXPECT_EQ(host.answers, c.answers);
        EXPECT_TRUE(buffer.isEmpty()) << buffer.toStdString();
        for (const QString& a : host.answers)
            EXPECT_TRUE(!a.startsWith(QLatin1String("IF")) || a.size() == 38) << a.toStdString();
    }
}

TEST_F(EmulatedPortInterpreterTest, UnfinishedCommandWaitsForTheRest)
{
    feed(QStringLiteral("F"));
    EXPECT_TRUE(host.answers.isEmpty());
    EXPECT_EQ(buffer, QStringLiteral("F"));
    feed(QStringLiteral("A;"));
    EXPECT_EQ(host.answers, QStringList{QStringLiteral("FA00014025500;")});
    EXPECT_TRUE(buffer.isEmpty());
}

// A command nothing takes is answered "?;" and leaves the buffer, so the
// commands behind it are answered in turn (hamlib opens a TS-850 with "FB;").
TEST_F(EmulatedPortInterpreterTest, UnknownCommandsAnswerQuestionMarkAndGo)
{
    feed(QStringLiteral("FB;"));
    EXPECT_EQ(host.answers, QStringList{QStringLiteral("?;")});
    EXPECT_TRUE(buffer.isEmpty());
    host.answers.clear();
    feed(QStringLiteral("PS;KS;SM0;ID;"));
    EXPECT_EQ(host.answers, (QStringList{"ID009;", "?;", "?;", "?;"}));
    EXPECT_TRUE(buffer.isEmpty());
    host.answers.clear();
    feed(QStringLiteral("FB;IF;"));
    EXPECT_EQ(host.answers, (QStringList{"?;", "IF00014025500     0000000000030000000;"}));
}

TEST_F(EmulatedPortInterpreterTest, FrequencySetsTuneOrShow)
{
    struct Case
    {
        const char* input;
        QStringList actions;
    };
    const Case cases[] = {
        {"FA00014025000;", {"tune 14025"}},
        {"FA00014025500;", {"tune 14025.5"}},
        {"FA00144200000;", {"tune 144200"}},
        // The eleven digits are hertz: 702.5 kHz and 1500 kHz stay ignored.
        {"FA00000702500;", {}},
        {"FA00001500000;", {}},
        {"FA00001700000;", {}},
        {"FA00001700001;", {"tune 1700.001"}},
        // Fewer digits are hertz all the same; more than eleven are no frequency.
        {"FA14025000;", {"tune 14025"}},
        {"FA0001400021025000;", {}},
        // VFO B's frequency only shows on the dial.
        {"FB00014025000;", {"show 14025"}},
        {"FB00014025500;", {"show 14025.500"}},
        {"FB00007025000;", {"show 07025"}},
        {"FB00144300500;", {"show 144300.500"}},
        {"FB00001500000;", {}},
        // Two sets in one read both apply, the later last.
        {"FA00007025000;FA00014025000;", {"tune 7025", "tune 14025"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        host = RecordingHost();
        buffer.clear();
        feed(QLatin1String(c.input));
        EXPECT_EQ(host.actions, c.actions);
        EXPECT_TRUE(host.answers.isEmpty());
        EXPECT_TRUE(buffer.isEmpty());
    }
}

TEST_F(EmulatedPortInterpreterTest, TransmitIsReleasedByReceiveOrAFrequencySet)
{
    feed(QStringLiteral("TX;"));
    EXPECT_TRUE(EmulatedPortTransmitting);
    host.state.transmitting = true;
    feed(QStringLiteral("IF;"));
    EXPECT_EQ(host.answers.last()[28], u'1');
    feed(QStringLiteral("FA00014030000;"));
    EXPECT_FALSE(EmulatedPortTransmitting);
    EXPECT_EQ(host.actions, (QStringList{"send XSETALPHA", "tune 14030", "send XSETBRAVO"}));
    host.actions.clear();
    feed(QStringLiteral("TX;RX;"));
    EXPECT_EQ(host.actions, (QStringList{"send XSETALPHA", "send XSETBRAVO"}));
    EXPECT_FALSE(EmulatedPortTransmitting);
}

TEST_F(EmulatedPortInterpreterTest, ModeCommandsSetTheModeLabel)
{
    struct Case
    {
        const char* input;
        const char* caption;
    };
    const Case cases[] = {{"MD01;", " LSB"}, {"MD02;", "USB"},  {"MD03;", "  CW"}, {"MD06;", "RTTY"},
                          {"MD07;", "  CW"}, {"MD09;", "RTTY"}, {"MD2;", "USB"},   {"MD5;", "  AM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        host = RecordingHost();
        buffer.clear();
        feed(QLatin1String(c.input));
        EXPECT_EQ(host.actions, QStringList{QStringLiteral("mode ") + QLatin1String(c.caption)});
        EXPECT_TRUE(host.answers.isEmpty());
        EXPECT_TRUE(buffer.isEmpty());
    }
}

TEST_F(EmulatedPortInterpreterTest, ReadingsMoveSlidersAndGaugeWithoutAnswers)
{
    texts.readBack[6] = QStringLiteral("AG0;");
    texts.readBack[7] = QStringLiteral("RG;");
    PendingRequestTag = QStringLiteral("SL6");
    feed(QStringLiteral("AG0128;"));
    EXPECT_EQ(host.panelSeen.bars.value(QStringLiteral("AFGain")).value, 128);
    EXPECT_TRUE(host.panelSeen.bars.value(QStringLiteral("AFGain")).written);
    EXPECT_TRUE(PendingRequestTag.isEmpty());
    EXPECT_TRUE(host.answers.isEmpty());
    EXPECT_TRUE(buffer.isEmpty());
    // A program asking for the value moves nothing.
    host = RecordingHost();
    feed(QStringLiteral("AG0;"));
    EXPECT_FALSE(host.panelSeen.bars.contains(QStringLiteral("AFGain")));
    EXPECT_EQ(host.answers, QStringList{QStringLiteral("?;")});

    struct Case
    {
        const char* input;
        int gauge;
    };
    // 1 * 9.5 = 10, 10 / 255 * 200 = 8: 68; the query reads as 0: 60;
    // "RM" + meter + 4 digits: 12 * 11 = 132 -> 104 -> 164.
    // A negative reading shows as none.
    const Case meters[] = {{"SM00015;", 68}, {"SM0;", 60}, {"RM10012;", 164}, {"SM0-05;", 60}};
    for (const Case& c : meters) {
        SCOPED_TRACE(c.input);
        host = RecordingHost();
        buffer.clear();
        feed(QLatin1String(c.input));
        ASSERT_TRUE(host.panelSeen.gauge.has_value());
        EXPECT_EQ(*host.panelSeen.gauge, c.gauge);
        EXPECT_EQ(SMeterReading, c.gauge);
    }
}

TEST_F(EmulatedPortInterpreterTest, StatusLinesLightLampsAndSetDialAndMode)
{
    struct Case
    {
        QString line;
        const char* lamp;
        bool shown;
    };
    const Case cases[] = {{statusLine({{31, '1'}, {30, '2'}}), "Shape30", true},
                          {statusLine({{31, '0'}, {30, '2'}}), "Shape29", true},
                          {statusLine({{24, '1'}, {30, '2'}}), "Shape23", true},
                          {statusLine({{24, '0'}, {30, '2'}}), "Shape23", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        host = RecordingHost();
        buffer.clear();
        feed(c.line);
        EXPECT_EQ(host.panelSeen.lamps.value(QLatin1String(c.lamp), !c.shown), c.shown);
        EXPECT_EQ(host.actions, (QStringList{"show 14025", "mode  USB"}));
        EXPECT_TRUE(host.answers.isEmpty());
        EXPECT_TRUE(buffer.isEmpty());
    }
    host = RecordingHost();
    feed(statusLine({{33, '1'}}));
    EXPECT_TRUE(host.panelSeen.buttons.value(QStringLiteral("Command21")));
    // Rigs whose set-frequency template holds "<FREQ7" give the mode in column 21.
    host = RecordingHost();
    texts.modeInColumn21 = true;
    feed(statusLine({{21, '1'}, {30, '2'}}));
    EXPECT_EQ(host.actions, QStringList{QStringLiteral("mode  LSB")});
    EXPECT_TRUE(buffer.isEmpty());
}

TEST_F(EmulatedPortInterpreterTest, AutoInformationGetsTheStatusLineAndPowerTextIsSeen)
{
    texts.powerOn = QStringLiteral("PS1;");
    feed(QStringLiteral("AI1;"));
    EXPECT_EQ(host.actions, QStringList{QStringLiteral("status line")});
    EXPECT_TRUE(host.answers.isEmpty());
    host.actions.clear();
    feed(QStringLiteral("PS1;"));
    EXPECT_EQ(host.actions.value(0), QStringLiteral("power on"));
}

TEST(EmulatedPortFieldsTest, FrequencyFieldAndStatusColumns)
{
    EXPECT_EQ(emuport::frequencyField(14025.5), QStringLiteral("00014025500"));
    EXPECT_EQ(emuport::frequencyField(0.001), QStringLiteral("00000000001"));
    EXPECT_EQ(emuport::frequencyField(-5), QStringLiteral("00000000000"));
    const QString line = QStringLiteral("IF000140250000001+0000000000030000000;");
    EXPECT_EQ(emuport::withStatusColumns(line, {0, QStringLiteral("RTTY"), true, true}),
              QStringLiteral("IF000140250000001+0000000000161000000;"));
    EXPECT_EQ(emuport::withStatusColumns(QStringLiteral("IF;"), {}), QStringLiteral("IF;"));
    EXPECT_EQ(emuport::modeDigit(QStringLiteral("FM")), 4);
    // A data mode works on USB, and a Kenwood reports it so.
    EXPECT_EQ(emuport::modeDigit(QStringLiteral("DATA")), 2);
    EXPECT_EQ(emuport::modeDigit(QStringLiteral("PKT")), 0);
}

// The rig window with rig "Kenny" on the pseudo-terminal rigPty; its ports
// close and the device mappings go at the end.
class EmulatedPortRigTest : public rigtest::LoadedRigTest
{
protected:
    void TearDown() override
    {
        if (rig) {
            rig->MSComm1->close();
            rig->MSComm2->close();
        }
        platform::CommPort::clearMappings();
        LoadedRigTest::TearDown();
    }
    void showDial(const QString& khz)
    {
        FreqFromRig = 1;
        rig->FreqDisp->setText(khz);
        FreqFromRig = 0;
    }
    qvktest::PtyPair rigPty;
};

// The emulated port on port 12, a pseudo-terminal; the monitor shows the
// virtual port's traffic.
class EmulatedPortWindowTest : public EmulatedPortRigTest
{
protected:
    void SetUp() override
    {
        EmulatedPortRigTest::SetUp();
        openKenwoodPort(rigPty);
        ASSERT_TRUE(farEnd.ok());
        rig->show();
        platform::CommPort::mapDevice(12, farEnd.path());
        EmulatedRigPortNumber = 12;
        rig->InitComm1(QString());
        ASSERT_TRUE(rig->MSComm2->isOpen());
        monitor = ui::form<DebugFormF>();
        monitor->Show();
        monitor->MSkimmer->setValue(1);
        showDial(QStringLiteral("14025.5"));
        rig->SentCommands.clear();
    }
    // The emulated port's lines as a fake device reports them.
    void fakeLines()
    {
        rig->MSComm2->setLineSource([this](int) -> std::optional<int> { return lines; });
    }
    static int colour(double c) { return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(c))); }
    qvktest::PtyPair farEnd;
    DebugFormF* monitor = nullptr;
    int lines = TIOCM_CAR | TIOCM_CTS | TIOCM_DSR;
};

TEST_F(EmulatedPortWindowTest, ArrivalsAreAnsweredAndTuneTheDial)
{
    EXPECT_FALSE(EmulatedPortReady);
    farEnd.write("FA;IF;");
    const QByteArray got = rigtest::receivedOn(farEnd, 52);
    EXPECT_EQ(got, QByteArray("FA00014025500;IF00014025500     0000000000030000000;"));
    EXPECT_TRUE(EmulatedPortReady);
    EXPECT_EQ(DebugFormF::lampColor(monitor->Shape2), colour(ButtonOnColor));
    EXPECT_EQ(monitor->Text4->toPlainText(), QStringLiteral("FA00014025500;IF00014025500     0000000000030000000;"));
    EXPECT_TRUE(monitor->Text6->toPlainText().startsWith(QStringLiteral("FA;IF;")));

    rig->SentCommands.clear();
    EmulatedPortRxBuffer = QStringLiteral("FA00007025000;FB00014025000;MD02;");
    rig->GetDatax();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
    EXPECT_EQ(rig->Mode->Caption(), QStringLiteral("USB"));
    EXPECT_TRUE(rig->UsbModeFlag);
    EXPECT_FALSE(rig->CarrierModeFlag);
    EXPECT_TRUE(EmulatedPortRxBuffer.isEmpty());
}

TEST_F(EmulatedPortWindowTest, SwitchedOffOrNotReadyPortWritesNothing)
{
    // Switched off: what arrives is thrown away.
    EmulatedPortOn = 0;
    EmulatedPortReady = true;
    EmulatedPortRxBuffer = QStringLiteral("FA;");
    rig->GetDatax();
    EXPECT_TRUE(EmulatedPortRxBuffer.isEmpty());
    EXPECT_TRUE(farEnd.readAvailable().isEmpty());
    EXPECT_TRUE(monitor->Text4->toPlainText().isEmpty());
    // Not ready: nothing is written, but the monitor shows the answer.
    EmulatedPortOn = -1;
    EmulatedPortReady = false;
    EmulatedPortRxBuffer = QStringLiteral("ID;");
    rig->GetDatax();
    EXPECT_TRUE(farEnd.readAvailable().isEmpty());
    EXPECT_EQ(monitor->Text4->toPlainText(), QStringLiteral("ID009;"));
}

TEST_F(EmulatedPortWindowTest, StatusLineOfSendFreqxCarriesModeAndVfo)
{
    EmulatedPortReady = true;
    rig->Mode->setCaption(QStringLiteral(" USB"));
    rig->Shape30->show();
    rig->SendFreqx(QStringLiteral("IF"));
    const QByteArray line = rigtest::receivedOn(farEnd, 38);
    ASSERT_EQ(line.size(), 38) << line.toStdString();
    EXPECT_EQ(line.mid(28, 3), QByteArray("021"));
}

TEST_F(EmulatedPortWindowTest, CarrierLossClosesGreysReleasesAndReopens)
{
    fakeLines();
    EmulatedPortReady = true;
    EmulatedPortTransmitting = true;
    lines &= ~TIOCM_CAR;
    rig->MSComm2->pollLines();
    EXPECT_FALSE(EmulatedPortReady);
    EXPECT_TRUE(rig->MSComm2->isOpen());
    for (QFrame* lamp : {monitor->Shape2, monitor->CD, monitor->CTS, monitor->DTR, monitor->RTS, monitor->TD,
                         monitor->RD, monitor->DSR})
        EXPECT_EQ(DebugFormF::lampColor(lamp), colour(ButtonOffColor)) << lamp->objectName().toStdString();
    EXPECT_FALSE(EmulatedPortTransmitting);
    EXPECT_TRUE(rig->SentCommands.contains(QStringLiteral("XSETBRAVO")));
    // The next program raises CD: the port is ready again.
    lines |= TIOCM_CAR;
    rig->MSComm2->pollLines();
    EXPECT_TRUE(EmulatedPortReady);
    EXPECT_EQ(DebugFormF::lampColor(monitor->CD), 0x00C000);
    EXPECT_EQ(DebugFormF::lampColor(monitor->Shape2), colour(ButtonOnColor));
    lines &= ~TIOCM_CTS;
    rig->MSComm2->pollLines();
    EXPECT_EQ(DebugFormF::lampColor(monitor->CTS), 0x0000FF);
}

TEST_F(EmulatedPortWindowTest, DsrLossKeepsThePortWhileFldigiRuns)
{
    fakeLines();
    // Without fldigi the port is opened afresh; the ready flag stays. (Not
    // testable while an fldigi of this machine's operator runs.)
    if (!platform::Desktop::isRunning(QStringLiteral("fldigi"))) {
        EmulatedPortReady = true;
        lines &= ~TIOCM_DSR;
        rig->MSComm2->pollLines();
        EXPECT_EQ(DebugFormF::lampColor(monitor->Shape2), colour(ButtonOffColor));
        EXPECT_TRUE(EmulatedPortReady);
        EXPECT_TRUE(rig->MSComm2->isOpen());
    }

    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), dir.filePath(QStringLiteral("fldigi"))));
    QFile::setPermissions(dir.filePath(QStringLiteral("fldigi")), QFile::ReadOwner | QFile::ExeOwner);
    QProcess fldigi;
    fldigi.start(dir.filePath(QStringLiteral("fldigi")), {QStringLiteral("30")});
    ASSERT_TRUE(fldigi.waitForStarted(3000));
    EmulatedPortReady = false;
    lines |= TIOCM_DSR;
    rig->MSComm2->pollLines();
    EmulatedPortReady = false;
    lines &= ~TIOCM_DSR;
    rig->MSComm2->pollLines();
    fldigi.kill();
    fldigi.waitForFinished(3000);
    EXPECT_TRUE(EmulatedPortReady);
    EXPECT_EQ(DebugFormF::lampColor(monitor->DSR), 0x0000FF);
    EXPECT_EQ(DebugFormF::lampColor(monitor->Shape2), colour(ButtonOnColor));
}

TEST_F(EmulatedPortWindowTest, FailedLineReadMarksTheHandlerFailed)
{
    int reads = 0;
    rig->MSComm2->setLineSource([&reads](int) -> std::optional<int> {
        if (++reads > 2)
            throw platform::RuntimeError(8020, QStringLiteral("Error reading comm device"));
        return reads == 1 ? TIOCM_CAR : 0;
    });
    rig->MSComm2->pollLines();
    EXPECT_TRUE(EmulatedPortFailed);
    // From then on dial changes send no status to the port.
    EmulatedPortReady = true;
    rig->SendFreqx(QStringLiteral("FA"));
    EXPECT_TRUE(farEnd.readAvailable().isEmpty());
}

// A pseudo-terminal has no modem lines: the port works without line events.
TEST_F(EmulatedPortWindowTest, PseudoTerminalReportsNoLines)
{
    EXPECT_FALSE(rig->MSComm2->cdHolding());
    EXPECT_FALSE(rig->MSComm2->dsrHolding());
    rig->MSComm2->pollLines();
    EXPECT_FALSE(EmulatedPortFailed);
    EXPECT_TRUE(rig->MSComm2->isOpen());
}

// hamlib's rigctl as the outside program, on the far end of a socat pair.
class EmulatedPortRigctlTest : public EmulatedPortRigTest
{
protected:
    void SetUp() override
    {
        EmulatedPortRigTest::SetUp();
        rigctl = QStandardPaths::findExecutable(QStringLiteral("rigctl"));
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (rigctl.isEmpty() || socat.isEmpty())
            GTEST_SKIP() << "rigctl (libhamlib-utils) or socat is not installed";
        openKenwoodPort(rigPty);
        const QString ours = path(QStringLiteral("emulated-end"));
        theirs = path(QStringLiteral("program-end"));
        QByteArray log;
        ASSERT_TRUE(rigtest::startSocatPair(pair, socat, ours, theirs, log)) << log.toStdString();
        rig->MSComm2->setDevice(ours);
        ASSERT_TRUE(rig->MSComm2->open());
        showDial(QStringLiteral("7025"));
        rig->SentCommands.clear();
    }
    void TearDown() override
    {
        if (pair.state() != QProcess::NotRunning) {
            pair.terminate();
            pair.waitForFinished(3000);
        }
        EmulatedPortRigTest::TearDown();
    }
    // Runs rigctl on the program's end with the rig window's events running;
    // its output, or a failure after 20 s.
    QString run(const QString& model, const QStringList& commands)
    {
        QProcess p;
        p.start(rigctl, QStringList{QStringLiteral("-m"), model, QStringLiteral("-r"), theirs, QStringLiteral("-s"),
                                    QStringLiteral("9600")} + commands);
        if (!p.waitForStarted(3000))
            return QStringLiteral("<not started>");
        QElapsedTimer waited;
        waited.start();
        while (p.state() != QProcess::NotRunning && waited.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForFinished(5);
        }
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(3000);
            return QStringLiteral("<timed out>") + QString::fromLocal8Bit(p.readAllStandardError());
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()) + QString::fromLocal8Bit(p.readAllStandardError());
    }
    QProcess pair;
    QString rigctl;
    QString theirs;
};

TEST_F(EmulatedPortRigctlTest, Ts850ReadsTunesAndKeys)
{
    const QString out = run(QStringLiteral("2009"), {"f", "F", "14025000", "f", "m", "T", "1"});
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("7025000"));
    EXPECT_EQ(lines[1], QStringLiteral("14025000"));
    EXPECT_EQ(lines[2], QStringLiteral("CW"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
    EXPECT_TRUE(rig->SentCommands.contains(QStringLiteral("XSETALPHA")));
    EXPECT_TRUE(EmulatedPortTransmitting);
    const QString released = run(QStringLiteral("2009"), {"T", "0"});
    EXPECT_FALSE(released.contains(QLatin1String("error"), Qt::CaseInsensitive)) << released.toStdString();
    EXPECT_TRUE(rig->SentCommands.contains(QStringLiteral("XSETBRAVO")));
    EXPECT_FALSE(EmulatedPortTransmitting);
}

TEST_F(EmulatedPortRigctlTest, Ts2000ReadsFrequencyAndModeItsWay)
{
    rig->Mode->setCaption(QStringLiteral("USB"));
    const QString out = run(QStringLiteral("2014"), {"f", "F", "14074000", "f", "m"});
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("7025000"));
    EXPECT_EQ(lines[1], QStringLiteral("14074000"));
    EXPECT_EQ(lines[2], QStringLiteral("USB"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14074.00"));
}

TEST_F(EmulatedPortRigctlTest, ModeAndFrequencySetThroughThePortReachTheRig)
{
    RigDef.USB = QStringLiteral("MD2;");
    RigDef.LSB = QStringLiteral("MD1;");
    RigDef.CWw = QStringLiteral("MD3;");
    rigsim::KenwoodSimulator stand;
    stand.mode = 3;
    rigPty.readAvailable();
    const QString out = run(QStringLiteral("2014"), {"M", "USB", "0", "F", "7012000", "m"});
    EXPECT_TRUE(out.startsWith(QLatin1String("USB"))) << out.toStdString();
    stand.feed(rigtest::receivedOn(rigPty, 1));
    EXPECT_EQ(stand.mode, 2);
    EXPECT_EQ(stand.vfoA, 7012000u);
    EXPECT_TRUE(rig->Mode->Caption().contains(QLatin1String("USB")));
    EXPECT_TRUE(rigpanel::isLit(rig->USB));
    run(QStringLiteral("2014"), {"M", "CW", "0"});
    stand.feed(rigtest::receivedOn(rigPty, 1));
    EXPECT_EQ(stand.mode, 3);
}

}  // namespace emulatedporttest
