// The decoder window's copy panel and sending: the keyer route, the panel's
// width, the copy box's keys, Escape to a WinKey, the Send CW window, the
// speed chain, the keyer's controls beside the panel, and the two file
// windows.
#include "DecoderSupport.h"
#include "KeyboardWalk.h"
#include "FakeWinKey.h"
#include "PtyPair.h"

#include "decoder/CopyPanel.h"
#include "decoder/DecoderState.h"
#include "decoder/FileWindows.h"
#include "decoder/InpScreen.h"
#include "decoder/Kestrion.h"
#include "decoder/MtrForm.h"
#include "decoder/RigForm.h"
#include "decoder/RigSpeedF.h"
#include "platform/sound/Audio.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quenodel;

namespace {

TEST(KeyerRouteTest, TheSlotsKeyerPortNamesThePortAndItsDevice)
{
    std::array<QString, 21> ports;
    std::array<QString, 9> devices;
    ports[1] = QStringLiteral("COM5");
    ports[2] = QStringLiteral("COM10");
    ports[3] = QStringLiteral("NONE");
    ports[5] = QStringLiteral("LPT1");
    devices[4] = QStringLiteral("winkey");
    devices[8] = QStringLiteral("WinKey");
    struct Case
    {
        const char* rport;
        int port;
        bool winKey;
    };
    const Case cases[] = {
        {"1", 5, true},    {"2", 10, false}, {"3", 9, true}, {"4", 9, true}, // empty entry
        {"5", 1, false},   {"1.7", 5, true}, {"21", 9, true}, {"-1", 9, true}, {"", 9, true},
    };
    for (const Case& c : cases) {
        const KeyerRoute r = keyerRoute(QString::fromLatin1(c.rport), ports, devices);
        EXPECT_EQ(r.port, c.port) << c.rport;
        EXPECT_EQ(r.winKey, c.winKey) << c.rport;
    }
    // "" is slot 0, whose empty entry also means port 9.
    ports[0] = QStringLiteral("COM2");
    EXPECT_EQ(keyerRoute(QString(), ports, devices).port, 2);
}

TEST(SaveNameTest, DotsEmptyNamesAndFolderPartsAreRefused)
{
    EXPECT_EQ(saveNameProblem(QStringLiteral("log1")), SaveNameProblem::None);
    EXPECT_EQ(saveNameProblem(QStringLiteral("log1.txt")), SaveNameProblem::Dot);
    EXPECT_EQ(saveNameProblem(QString()), SaveNameProblem::Empty);
    EXPECT_EQ(saveNameProblem(QStringLiteral("notes/log1")), SaveNameProblem::Empty);
    EXPECT_EQ(saveNameProblem(QStringLiteral("..\\log1")), SaveNameProblem::Dot);
    EXPECT_EQ(saveNameProblem(QStringLiteral("a\\b")), SaveNameProblem::Empty);
    EXPECT_EQ(savedCopyText(QString()), QByteArray("\r\n"));
    EXPECT_EQ(savedCopyText(QStringLiteral("CQ\nTEST")), QByteArray("CQ\r\nTEST\r\n"));
}

class CopyPanelTest : public dectest::WindowTest
{
protected:
    MtrForm* open() { return openWindow(); }
    // A rig port set up on slot 1, whose keyer is on COM5.
    static void portOnCom5(const QString& device)
    {
        ui::form<RigForm>()->Rspeed->setText(QStringLiteral("4800"));
        ui::form<RigForm>()->Rport->setText(QStringLiteral("1"));
        quenodel::Setup.PortKeyer[1] = QStringLiteral("COM5");
        ui::form<RigSpeedF>()->ComPort[4]->setText(device);
    }
    // A WinKey on COM5 whose port the keyer has open already.
    static void openWinKeyOnCom5(dectest::FakeWinKey& winKey)
    {
        ASSERT_TRUE(winKey.ok());
        keyer()->MSComm1->setCommPort(5);
        ASSERT_TRUE(keyer()->MSComm1->open());
    }
    static Kestrion* keyer() { return ui::form<Kestrion>(); }
    static std::vector<int> keyedCodes()
    {
        std::vector<int> codes;
        for (const Kestrion::KeyCall& c : keyer()->keyed())
            codes.push_back(static_cast<int>(c.character));
        return codes;
    }
};

TEST_F(CopyPanelTest, CopyCwWidensAndNarrowsAndTheCopyMenuDoesLikewise)
{
    MtrForm* w = open();
    ASSERT_EQ(w->Width(), 5505);
    w->Command6_Click();
    EXPECT_EQ(w->Width(), 10065);
    w->Command6_Click();
    EXPECT_EQ(w->Width(), 5760);
    w->CPY_Click();
    EXPECT_EQ(w->Width(), 10170);
    EXPECT_EQ(w->CPY->text().remove(u'&'), QStringLiteral("Close"));
    w->setWidth(10065);
    w->CPY_Click();
    EXPECT_EQ(w->Width(), 5805);
    EXPECT_EQ(w->CPY->text().remove(u'&'), QStringLiteral("Copy"));
    EXPECT_TRUE(keyer()->portsOpened().empty()) << "no port set up";
}

TEST_F(CopyPanelTest, CopyCwOpensTheWinKeyAndHandsItTheSpeedAgain)
{
    dectest::FakeWinKey winKey(5);
    ASSERT_TRUE(winKey.ok());
    portOnCom5(QStringLiteral("winkey"));
    MtrForm* w = open();
    w->VScroll1->setValue(20);
    EXPECT_EQ(keyer()->CWSpeed(), QStringLiteral("20"));
    EXPECT_EQ(keyer()->CWspeed1(), QStringLiteral("20"));
    QStringList relayed;
    QObject::connect(w->Label7, &ui::Label::Change, w, [&] { relayed << w->Label7->Caption(); });
    w->Command6_Click();
    EXPECT_EQ(keyer()->portsOpened(), std::vector<int>{5});
    EXPECT_EQ(relayed, (QStringList{QStringLiteral("19"), QStringLiteral("20")}));
    EXPECT_EQ(w->VScroll1->value(), 20);
    // At the lowest speed nothing is handed over again.
    relayed.clear();
    w->VScroll1->setValue(5);
    relayed.clear();
    w->Command6_Click();
    EXPECT_TRUE(relayed.isEmpty());
    EXPECT_EQ(w->VScroll1->value(), 5);
}

TEST_F(CopyPanelTest, TheSpeedFollowsTheReceivedSpeedWithinFiveToFifty)
{
    MtrForm* w = open();
    w->VScroll1->setValue(20);
    w->CWsP->setCaption(QStringLiteral("33"));
    EXPECT_EQ(w->VScroll1->value(), 20) << "follow is off";
    quenodel::Run.AutoXMT = true;
    w->CWsP->setCaption(QStringLiteral("24.6"));
    EXPECT_EQ(w->VScroll1->value(), 25);
    EXPECT_EQ(keyer()->CWSpeed(), QStringLiteral("25"));
    for (const char* speed : {"50", "4"}) {
        keyer()->setCWSpeed(QStringLiteral("7"));
        w->CWsP->setCaption(QString::fromLatin1(speed));
        EXPECT_EQ(w->VScroll1->value(), 25) << speed;
        EXPECT_EQ(keyer()->CWSpeed(), QStringLiteral("25")) << speed;
        EXPECT_EQ(w->Label7->Caption(), QStringLiteral("25")) << speed;
    }
}

TEST_F(CopyPanelTest, TheCopyBoxUpperCasesAndCtrlKOpensTheSendWindow)
{
    MtrForm* w = open();
    w->show();
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, QStringLiteral("cq k"));
    EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("CQ K"));
    QTest::keyClick(w->Text1, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("CQ K"));
    ASSERT_TRUE(ui::isLoaded<InpScreen>());
    InpScreen* send = ui::ifLoaded<InpScreen>();
    EXPECT_TRUE(send->isVisible());
    EXPECT_EQ(send->Caption(), QStringLiteral("Send CW"));
    EXPECT_EQ(send->Width(), 4800);
    EXPECT_NEAR(send->Left(), w->Left() + 2000, 15);
    // Every Ctrl+K makes the window afresh.
    send->SendBox->setText(QStringLiteral("OLD"));
    w->Text1_KeyDown(17);
    w->Text1_KeyDown(75);
    EXPECT_NE(ui::ifLoaded<InpScreen>(), nullptr);
    EXPECT_TRUE(ui::ifLoaded<InpScreen>()->SendBox->text().isEmpty());
    // Ctrl, then another key, then K: no window.
    ui::unload<InpScreen>();
    w->Text1_KeyDown(17);
    w->Text1_KeyDown(65);
    w->Text1_KeyDown(75);
    EXPECT_FALSE(ui::isLoaded<InpScreen>());
}

TEST_F(CopyPanelTest, TheSendCwWindowSaysOnceThatNoKeyerOutputIsSet)
{
    // A fresh set-up: Ctrl+K in the copy box opens "Send CW", and its first
    // key says that nothing is keyed and where to choose an output.
    MtrForm* w = open();
    w->show();
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_K, Qt::ControlModifier);
    InpScreen* send = ui::ifLoaded<InpScreen>();
    ASSERT_NE(send, nullptr);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    send->SendBox->setFocus();
    QTest::keyClicks(send->SendBox, QStringLiteral("cq"));
    EXPECT_TRUE(keyer()->keyed().empty());
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].contains(QLatin1String("the keyer port of the rig is none")));
    EXPECT_EQ(send->SendBox->text(), QStringLiteral("CQ"));
    // With a keyer port the keys go out, and nothing is said.
    portOnCom5(QStringLiteral("Keyer"));
    QTest::keyClicks(send->SendBox, QStringLiteral("k"));
    EXPECT_EQ(keyedCodes(), std::vector<int>{'K'});
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST_F(CopyPanelTest, F2InTheCopyBoxIsNotAvailable)
{
    MtrForm* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Text1_KeyDown(113);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Not available in stand alone mode")});
}

TEST_F(CopyPanelTest, EscapeWithoutAWinKeyShowsTheStopMarkAndSendsNothing)
{
    portOnCom5(QStringLiteral("Keyer"));
    MtrForm* w = open();
    EXPECT_EQ(w->Text1_KeyPress(27), 0);
    EXPECT_FALSE(w->Shape3->isHidden());
    EXPECT_EQ(keyer()->SendBox(), QStringLiteral("ESC"));
    EXPECT_EQ(ui::form<InpScreen>()->SendBox->text(), QStringLiteral("ESC"));
    EXPECT_FALSE(keyer()->PortOpen());
    EXPECT_EQ(w->Text1_KeyPress('a'), 'A');
    EXPECT_TRUE(w->Shape3->isHidden());
}

TEST_F(CopyPanelTest, EscapeEmptiesTheBufferOfAWinKeyOnItsOpenPort)
{
    qvktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    portOnCom5(QStringLiteral("WINKEY"));
    MtrForm* w = open();
    Kestrion* k = keyer();
    k->MSComm1->setDevice(pty.path());
    ASSERT_TRUE(k->MSComm1->open());
    w->show();
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_Escape);
    EXPECT_EQ(pty.read(1), QByteArray("\x0A"));
    EXPECT_FALSE(w->Shape3->isHidden());
    EXPECT_TRUE(w->Text1->toPlainText().isEmpty());
    // The same keyer with its port closed gets nothing.
    k->MSComm1->close();
    w->Text1_KeyPress(27);
    EXPECT_TRUE(pty.readAvailable().isEmpty());
}

TEST_F(CopyPanelTest, EscapeInTheReceivedTextOrAtTheWindowWritesEscOnly)
{
    MtrForm* w = open();
    w->show();
    w->RichTextBox1->setFocus();
    QTest::keyClick(w->RichTextBox1, Qt::Key_Escape);
    EXPECT_EQ(keyer()->SendBox(), QStringLiteral("ESC"));
    EXPECT_TRUE(w->Shape3->isHidden());
    EXPECT_TRUE(ui::isLoaded<MtrForm>()) << "Escape is not the Close button";
    keyer()->setSendBox(QString());
    w->EscapeAtWindow();
    EXPECT_EQ(keyer()->SendBox(), QStringLiteral("ESC"));
}

TEST_F(CopyPanelTest, TheSendWindowKeysEveryTypedCharacterAndEnterClosesIt)
{
    portOnCom5(QStringLiteral("Keyer"));
    MtrForm* w = open();
    keyer()->setCWSpeed(QStringLiteral("22"));
    w->show();
    w->Text1_KeyDown(17);
    w->Text1_KeyDown(75);
    InpScreen* send = ui::ifLoaded<InpScreen>();
    ASSERT_NE(send, nullptr);
    QTest::keyClicks(send->SendBox, QStringLiteral("r5"));
    EXPECT_EQ(send->SendBox->text(), QStringLiteral("R5"));
    QTest::keyClick(send->SendBox, Qt::Key_Return);
    EXPECT_EQ(keyedCodes(), (std::vector<int>{'R', '5', 13}));
    EXPECT_FALSE(send->isVisible());
    const Kestrion::KeyCall& first = keyer()->keyed().front();
    EXPECT_EQ(first.wpm, 22);
    EXPECT_EQ(first.tone, 18);
    EXPECT_EQ(first.output, 0);
    EXPECT_EQ(first.line, 0);
    EXPECT_EQ(first.calibration, 0);
    // Without a port set up typing is taken but nothing is keyed, and the
    // operator is told.
    ui::form<RigForm>()->Rspeed->clear();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(send->SendBox_KeyPress('e'), 'E');
    EXPECT_EQ(keyer()->keyed().size(), 3u);
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST_F(CopyPanelTest, TuneKeysDownAndUpWithItsLamp)
{
    MtrForm* w = open();
    w->Command8_Click();
    EXPECT_FALSE(w->TuneLamp->isHidden());
    w->Command8_Click();
    EXPECT_TRUE(w->TuneLamp->isHidden());
    ASSERT_EQ(keyer()->keyed().size(), 2u);
    EXPECT_EQ(keyer()->keyed()[0].character, 253);
    EXPECT_EQ(keyer()->keyed()[0].tuneBase, 400);
    EXPECT_EQ(keyer()->keyed()[1].character, 'E');
    EXPECT_EQ(keyer()->keyed()[1].tuneBase, 300);
    for (const Kestrion::KeyCall& c : keyer()->keyed()) {
        EXPECT_EQ(c.wpm, 20);
        EXPECT_EQ(c.tone, 700);
    }
}

TEST_F(CopyPanelTest, SendingTheCopyBoxKeysItsTextAsOneLine)
{
    portOnCom5(QStringLiteral("Keyer"));
    MtrForm* w = open();
    w->Text1->setPlainText(QStringLiteral("A\nB"));
    ui::form<InpScreen>()->SendBox->setText(QStringLiteral("x"));
    w->Label6_Click();
    EXPECT_EQ(keyedCodes(), (std::vector<int>{'A', ' ', 'B'}));
    EXPECT_TRUE(keyer()->SendBox().isEmpty());
    EXPECT_TRUE(ui::form<InpScreen>()->SendBox->text().isEmpty());
    // No port set up: nothing, and the operator is told.
    ui::form<RigForm>()->Rspeed->clear();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Label6_Click();
    EXPECT_EQ(keyer()->keyed().size(), 3u);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QLatin1String("Nothing was sent: no keyer output is set")));
}

TEST_F(CopyPanelTest, OnAFreshSetUpSendSaysWhichKeyerOutputIsSetAndWhereToChooseOne)
{
    MtrForm* w = open();
    w->Text1->setPlainText(QStringLiteral("CQ"));
    struct Case
    {
        const char* rigSpeed;  // set with a rig port chosen
        const char* keyerPort; // of the rig's slot
        const char* device;    // on COM5
        const char* output;    // as told, or nullptr: it keys
    } cases[] = {
        {"", "", "", "none"},
        {"9600", "NONE", "", "none"},
        {"9600", "", "", "none"},
        {"9600", "COM5", "Keyer", nullptr},
        {"9600", "LPT1", "", nullptr},
    };
    for (const Case& c : cases) {
        const size_t before = keyer()->keyed().size();
        ui::form<RigForm>()->Rport->setText(QStringLiteral("1"));
        ui::form<RigForm>()->Rspeed->setText(QString::fromLatin1(c.rigSpeed));
        quenodel::Setup.PortKeyer[1] = QString::fromLatin1(c.keyerPort);
        ui::form<RigSpeedF>()->ComPort[4]->setText(QString::fromLatin1(c.device));
        ui::ScriptedDialogs dialogs;
        if (c.output)
            dialogs.answer(ui::vbOK);
        w->Label6_Click();
        if (!c.output) {
            ASSERT_EQ(keyer()->keyed().size(), before + 2) << c.keyerPort;
            EXPECT_EQ(keyer()->keyed()[before].character, 'C');
            EXPECT_TRUE(dialogs.prompts().isEmpty()) << c.keyerPort;
            continue;
        }
        EXPECT_EQ(keyer()->keyed().size(), before) << c.keyerPort;
        ASSERT_EQ(dialogs.prompts().size(), 1) << c.keyerPort;
        const QString told = dialogs.prompts()[0];
        EXPECT_TRUE(told.contains(QStringLiteral("the keyer port of the rig is %1").arg(QString::fromLatin1(c.output))))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String("Configuration"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String("\"Keyer Port\""))) << told.toStdString();
    }
    EXPECT_EQ(keyerOutputName(QStringLiteral("2"), {QString(), QString(), QStringLiteral("COM3")},
                              {QString(), QString(), QStringLiteral("WINKEY")}),
              QStringLiteral("Winkey on COM3"));
}

TEST_F(CopyPanelTest, SendingTheCopyBoxWaitsOnXoffAndStopsOnTheStopMark)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)), 0.25);
    ui::setClock(&clock);
    dectest::FakeWinKey winKey(5);
    portOnCom5(QStringLiteral("WINKEY"));
    MtrForm* w = open();
    openWinKeyOnCom5(winKey);
    w->Text1->setPlainText(QStringLiteral("ABC"));
    // The WinKey holds back after the first character and lets go again.
    int turns = 0;
    QTimer hold;
    QObject::connect(&hold, &QTimer::timeout, [&] {
        ++turns;
        if (keyer()->keyed().size() == 1 && turns == 1)
            quenodel::Setup.WinKeyXoff = true;
        else if (turns == 5)
            quenodel::Setup.WinKeyXoff = false;
    });
    hold.start(0);
    w->Label6_Click();
    EXPECT_EQ(keyedCodes(), (std::vector<int>{'A', 'B', 'C'}));
    EXPECT_GE(turns, 5);
    // Escape (the stop mark) during the wait ends the send and clears the mark.
    QObject::disconnect(&hold, nullptr, nullptr, nullptr);
    turns = 0;
    QObject::connect(&hold, &QTimer::timeout, [&] {
        if (++turns == 3)
            w->Shape3->show();
    });
    quenodel::Setup.WinKeyXoff = false;
    const size_t before = keyer()->keyed().size();
    QTimer::singleShot(0, [] { quenodel::Setup.WinKeyXoff = true; });
    w->Label6_Click();
    EXPECT_EQ(keyer()->keyed().size(), before + 1);
    EXPECT_TRUE(w->Shape3->isHidden());
    ui::setClock(nullptr);
}

TEST_F(CopyPanelTest, AWinKeyThatStaysHeldBackEndsTheSendAfterTenSeconds)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)), 0.5);
    ui::setClock(&clock);
    dectest::FakeWinKey winKey(5);
    portOnCom5(QStringLiteral("WINKEY"));
    MtrForm* w = open();
    openWinKeyOnCom5(winKey);
    w->Text1->setPlainText(QStringLiteral("AB"));
    QTimer::singleShot(0, [] { quenodel::Setup.WinKeyXoff = true; });
    const double start = ui::monotonicSeconds();
    w->Label6_Click();
    EXPECT_EQ(keyedCodes(), std::vector<int>{'A'});
    EXPECT_GE(ui::monotonicSeconds() - start, 10.0);
    EXPECT_LT(ui::monotonicSeconds() - start, 12.0);
    ui::setClock(nullptr);
}

TEST_F(CopyPanelTest, TheOpenButtonOpensTheWinKeyPortOnlyWhenNeeded)
{
    MtrForm* w = open();
    w->Label5_Click();
    portOnCom5(QStringLiteral("Keyer"));
    w->Label5_Click();
    EXPECT_TRUE(keyer()->portsOpened().empty());
    dectest::FakeWinKey winKey(5);
    ASSERT_TRUE(winKey.ok());
    portOnCom5(QStringLiteral("WINKEY"));
    w->Label5_Click();
    EXPECT_EQ(keyer()->portsOpened(), std::vector<int>{5});
    // Open on that port already: not again.
    w->Label5_Click();
    EXPECT_EQ(keyer()->portsOpened(), std::vector<int>{5});
}

TEST_F(CopyPanelTest, UpdateF2AddsTheCopyBoxWhileTheSendBoxIsEmpty)
{
    MtrForm* w = open();
    w->Text1->setPlainText(QStringLiteral("TEST DE"));
    w->Command7_Click();
    EXPECT_EQ(keyer()->TDBGrids1Column24, QStringLiteral("TEST DE"));
    ui::form<InpScreen>()->SendBox->setText(QStringLiteral("X"));
    w->Command7_Click();
    EXPECT_EQ(keyer()->TDBGrids1Column24, QStringLiteral("TEST DE"));
}

class FileWindowTest : public CopyPanelTest
{
protected:
    // A file of `count` numbered lines in lower case.
    void linesFile(const QString& name, int count)
    {
        QByteArray b;
        for (int i = 1; i <= count; ++i)
            b += "line " + QByteArray::number(i) + "\r\n";
        writeFile(name, b);
    }
    Directory* browse(MtrForm* w, const QString& file)
    {
        w->LDF_Click();
        Directory* d = ui::ifLoaded<Directory>();
        const QList<QListWidgetItem*> found = d->File1->findItems(file, Qt::MatchExactly);
        if (!found.isEmpty())
            d->File1->setCurrentItem(found.front());
        return d;
    }
};

TEST_F(FileWindowTest, TheBrowserLoadsUpToItsLineLimit)
{
    linesFile(QStringLiteral("log.txt"), 2000);
    struct Case
    {
        bool doubleClick;
        int lines;
        bool told;
    };
    for (const Case c : {Case{false, 2000, false}, Case{true, 1000, true}}) {
        MtrForm* w = open();
        ui::ScriptedDialogs dialogs;
        if (c.told)
            dialogs.answer(ui::vbOK);
        Directory* d = browse(w, QStringLiteral("log.txt"));
        EXPECT_EQ(d->Filetype->text(), QStringLiteral("*.txt"));
        EXPECT_EQ(d->Width(), 8010);
        c.doubleClick ? d->File1_DblClick() : d->Command2_Click();
        const QStringList lines = w->Text1->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.front(), QStringLiteral("LINE 1"));
        EXPECT_EQ(lines.back(), QStringLiteral("LINE %1").arg(c.lines));
        EXPECT_EQ(dialogs.prompts().size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(dialogs.prompts().front(), QStringLiteral("File to large. All of the file was not loaded."));
        }
        EXPECT_FALSE(ui::isLoaded<Directory>());
        ui::resetForms();
    }
}

TEST(TextLinesTest, CarriageReturnsAreDroppedAndTheLastLineNeedsNoBreak)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("caf\xe9\r\nx\ry\r\r\n\nlast \xb5\xdf");
    f.close();
    const LoadedLines all = loadTextLines(file, 4);
    EXPECT_EQ(all.result, LoadedLines::Whole);
    EXPECT_EQ(all.text, QStringLiteral("CAF\u00c9\nXY\n\nLAST \u00b5\u00df\n"));
    const LoadedLines cut = loadTextLines(file, 3);
    EXPECT_EQ(cut.result, LoadedLines::Cut);
    EXPECT_EQ(cut.text, QStringLiteral("CAF\u00c9\nXY\n\n"));
    EXPECT_EQ(loadTextLines(dir.filePath(QStringLiteral("none.txt")), 5).result, LoadedLines::Failed);
}

TEST_F(FileWindowTest, TheBrowserWidensANarrowWindowAndAppendsAfterTheBox)
{
    linesFile(QStringLiteral("b.txt"), 1);
    MtrForm* w = open();
    w->setWidth(5760);
    w->Text1->setPlainText(QStringLiteral("OLD\n"));
    browse(w, QStringLiteral("b.txt"))->Command2_Click();
    EXPECT_EQ(w->Width(), 8385);
    EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("OLD\nLINE 1\n"));
    w->setWidth(10065);
    browse(w, QStringLiteral("b.txt"))->Command1_Click();
    EXPECT_EQ(w->Width(), 10065);
}

TEST_F(FileWindowTest, TheBrowserTakesOnlyNamesHoldingTxtInOneCase)
{
    linesFile(QStringLiteral("notes.Txt"), 1);
    linesFile(QStringLiteral("mytxtlist.doc"), 2);
    MtrForm* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    Directory* d = browse(w, QStringLiteral("notes.Txt"));
    ASSERT_EQ(d->File1->currentItem()->text(), QStringLiteral("notes.Txt")) << "*.txt lists it";
    d->Command2_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Can only retrieve files with an extent of '.txt'")});
    EXPECT_TRUE(w->Text1->toPlainText().isEmpty());
    d = browse(w, QString());
    d->Filetype->setText(QStringLiteral("*.doc"));
    d->Filetype_LostFocus();
    ASSERT_EQ(d->File1->count(), 1);
    d->Command2_Click();
    EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("LINE 1\nLINE 2\n"));
}

TEST_F(FileWindowTest, AFileThatCannotBeReadIsToldOnlyOnADoubleClick)
{
    // Listed, then gone before it is loaded.
    linesFile(QStringLiteral("gone.txt"), 3);
    MtrForm* w = open();
    Directory* d = browse(w, QStringLiteral("gone.txt"));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("gone.txt"))));
    d->Command2_Click();
    EXPECT_FALSE(ui::isLoaded<Directory>());
    linesFile(QStringLiteral("gone.txt"), 3);
    d = browse(w, QStringLiteral("gone.txt"));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("gone.txt"))));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    d->File1_DblClick();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(dialogs.prompts()[0].endsWith(
        QStringLiteral(". If the error is Permission Denied you might try closing QVK and starting over.")));
    EXPECT_TRUE(w->Text1->toPlainText().isEmpty());
    EXPECT_FALSE(ui::isLoaded<Directory>());
}

TEST_F(FileWindowTest, EscClosesTheBrowserAndF2DoesNot)
{
    MtrForm* w = open();
    Directory* d = browse(w, QString());
    d->File1->setFocus();
    QTest::keyClick(d->File1, Qt::Key_F2);
    EXPECT_TRUE(ui::isLoaded<Directory>());
    QTest::keyClick(d->File1, Qt::Key_Escape);
    EXPECT_FALSE(ui::isLoaded<Directory>());
}

TEST_F(FileWindowTest, TheFoldersMoveTheFileList)
{
    QDir(dir_.path()).mkdir(QStringLiteral("sub"));
    writeFile(QStringLiteral("sub/inner.txt"), "x\r\n");
    MtrForm* w = open();
    Directory* d = browse(w, QString());
    EXPECT_EQ(d->Dir1->item(0)->text(), QStringLiteral(".."));
    ASSERT_EQ(d->Dir1->findItems(QStringLiteral("sub"), Qt::MatchExactly).size(), 1);
    d->setFolder(path(QStringLiteral("sub")));
    ASSERT_EQ(d->File1->count(), 1);
    d->Command2_Click();
    EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("X\n"));
}

TEST_F(FileWindowTest, SavingFollowsTheNameRules)
{
    MtrForm* w = open();
    ui::ScriptedDialogs dialogs;
    w->SCT_Click();
    SaveAS* s = ui::ifLoaded<SaveAS>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Width(), 6705);
    EXPECT_EQ(s->Left(), w->Left());
    struct Case
    {
        const char* name;
        const char* message;
    };
    const Case refused[] = {
        {"log1.txt", "Do not include an extent. the '.txt' extent is automatically added to the end of your file name."},
        {"", "Please enter a File Name."},
        {"sub/log1", "Please enter a File Name."},
        {"..\\log1", "Do not include an extent. the '.txt' extent is automatically added to the end of your file name."},
    };
    for (const Case& c : refused) {
        dialogs.answer(ui::vbOK);
        s->Save_File->setText(QString::fromLatin1(c.name));
        s->Command1_Click();
        EXPECT_EQ(dialogs.prompts().last(), QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(s->Save_File->text(), QString::fromLatin1(c.name));
        EXPECT_TRUE(ui::isLoaded<SaveAS>());
    }
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
    // An empty copy box gives a file of CR LF.
    s->Save_File->setText(QStringLiteral("log1"));
    s->Command1_Click();
    EXPECT_EQ(readFile(QStringLiteral("log1.txt")), QByteArray("\r\n"));
    EXPECT_FALSE(ui::isLoaded<SaveAS>());
}

TEST_F(FileWindowTest, AnExistingFileIsKeptWhenTheOverwriteIsRefused)
{
    writeFile(QStringLiteral("log1.txt"), "OLD\r\n");
    MtrForm* w = open();
    w->Text1->setPlainText(QStringLiteral("CQ\nTEST"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo);
    w->SCT_Click();
    SaveAS* s = ui::ifLoaded<SaveAS>();
    s->Save_File->setText(QStringLiteral("log1"));
    s->Command1_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("File exists. Do you wish to continue?"));
    EXPECT_EQ(dialogs.shown()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    EXPECT_EQ(readFile(QStringLiteral("log1.txt")), QByteArray("OLD\r\n"));
    EXPECT_EQ(s->Save_File->text(), QStringLiteral("log1.txt"));
    dialogs.answer(ui::vbYes);
    s->Save_File->setText(QStringLiteral("log1"));
    s->Command1_Click();
    EXPECT_EQ(readFile(QStringLiteral("log1.txt")), QByteArray("CQ\r\nTEST\r\n"));
}

TEST_F(FileWindowTest, TheFileWindowsAreReachedByTabAndNamed)
{
    MtrForm* w = open();
    w->LDF_Click();
    w->SCT_Click();
    for (ui::Form* f : std::initializer_list<ui::Form*>{ui::ifLoaded<Directory>(), ui::ifLoaded<SaveAS>()}) {
        ASSERT_NE(f, nullptr);
        qvktest::bringToFront(f);
        const qvktest::TabStops stops = qvktest::tabStops(f);
        const qvktest::TabWalk walk = qvktest::walkTab(f);
        EXPECT_EQ(qvktest::missedStops(stops, walk), QStringList()) << f->objectName().toStdString();
        EXPECT_EQ(qvktest::unnamedControls(stops.controls), QStringList()) << f->objectName().toStdString();
    }
}

} // namespace
