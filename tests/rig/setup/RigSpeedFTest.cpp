// The configuration window: its settings keys read into the controls and
// globals, the settings rewrite against fixture files, the port slot grid,
// the keyer port and "Init Com Port" against a pseudo-terminal, and the
// callbook log-in against a local HTTP server.
#include "rig/RigTestSupport.h"

#include "NetworkClock.h"
#include "PtyPair.h"
#include "cluster/CommForm.h"
#include "core/StartupSupport.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Http.h"
#include "platform/SecretStore.h"
#include "rig/setup/PortConfig.h"
#include "rig/setup/PortWindows.h"
#include "rig/setup/RigSpeedF.h"
#include "rig/cat/RigState.h"
#include "sending/WinKey.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/StationWindows.h"

#include <QGroupBox>
#include <QCoreApplication>
#include <QDir>
#include <QApplication>
#include <QTest>
#include <QFile>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace {

class RigSpeedFTest : public rigtest::RigWindowFolderTest
{
protected:
    void SetUp() override
    {
        RigWindowFolderTest::SetUp();
        addRig(QStringLiteral("Bravo"), {{"RigType", "Yaesu"}});
        addRig(QStringLiteral("Kenny"), {{"RigType", "KENWOOD"}});
    }
    RigSpeedF* load(const QByteArray& ini)
    {
        writeFile(QStringLiteral("KESTRION.INI"), ini);
        return ui::form<RigSpeedF>();
    }
    static QStringList lines(const QByteArray& text)
    {
        return QString::fromLatin1(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QStringList iniLines() const { return lines(readFile(QStringLiteral("KESTRION.INI"))); }
    static QByteArray fixtureBytes(const QString& name)
    {
        QFile f(qvktest::fixture(QStringLiteral("config/") + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing fixture>");
    }
};

// ---- Reading the keys ----

TEST_F(RigSpeedFTest, SettingsLinesReachTheControlsAndGlobals)
{
    SkimmerHeader = QStringLiteral("CW Skimmer");
    const struct
    {
        const char* lines;
        std::function<bool(RigSpeedF*)> holds;
    } cases[] = {
        // Port 0 stays no port: a save must not open COM1.
        {"RIGPORT=0\r\n", [](RigSpeedF* w) { return ui::form<RIGform>()->Rport->text() == "0" && w->Option[11]->isChecked(); }},
        {"RIGPORT=3\r\nXRIG=Bravo\r\n",
         [](RigSpeedF* w) { return w->Option[9]->isChecked() && w->ComPort[2]->Text() == "Bravo" && RigPortSlots.Rig[3] == "Bravo"; }},
        {"UPDATECWS=YES\r\n", [](RigSpeedF* w) { return w->UpCWS->Value() == 1 && UpdateSkimmerOnClick; }},
        {"UPDATECWS=yes\r\n", [](RigSpeedF* w) { return w->UpCWS->Value() == 0; }},
        {"UPDATECWS=YES \r\n", [](RigSpeedF* w) { return w->UpCWS->Value() == 0; }},
        {"UPDATECWS1=YES\r\n", [](RigSpeedF* w) { return w->UpCWS1->Value() == 1 && RigFollowsSkimmer; }},
        {"USEQRZXML=YES\r\n", [](RigSpeedF* w) { return w->Option25[1]->isChecked() && UseQrzXml; }},
        {"USEQRZXML= YES \r\n", [](RigSpeedF* w) { return w->Option25[1]->isChecked() && UseQrzXml; }},
        {"USEQRZXML=yes\r\n", [](RigSpeedF* w) { return w->Option25[0]->isChecked() && !UseQrzXml; }},
        {"SIDETONE2=true\r\n", [](RigSpeedF* w) { return w->Sidetone2x->Value() == 1 && WinKey2Sidetone; }},
        {"SIDETONE2=T\r\n", [](RigSpeedF* w) { return w->Sidetone2x->Value() == 0 && !WinKey2Sidetone; }},
        {"XPADJUST=NO\r\n", [](RigSpeedF* w) { return w->ADJCW->Value() == 0 && !XpAdjust; }},
        {"XPADJUST=yes\r\n", [](RigSpeedF* w) { return w->ADJCW->Value() == 1 && XpAdjust && KeyingPaddleFlag == 1; }},
        {"KEYINGCOMPX=15\r\n", [](RigSpeedF* w) { return w->KeyingCompx->text() == "15" && WinKeyComp == "15"; }},
        {"PADDLECOM= 0\r\n", [](RigSpeedF*) { return PaddleComPort == 0; }},
        {"PADDLECOM= 3\r\n", [](RigSpeedF* w) { return PaddleComPort == 3 && w->ComPort[2]->Text() == "PADDLE"; }},
        {"PADDLELPT= 2\r\n", [](RigSpeedF* w) { return PaddleKind == 2 && w->Option18[2]->isChecked(); }},
        {"WINKEY1= 2\r\nWINKEY2=4\r\n", [](RigSpeedF*) { return WinKeyKey1Port == 2 && WinKeyKey2Port == 4; }},
        {"", [](RigSpeedF*) { return EmulatedRigPortNumber == 19; }},
        {"CWSKIMMER=12\r\n", [](RigSpeedF* w) { return EmulatedRigPortNumber == 12 && w->Option24[3]->isChecked(); }},
        {"CWSKIMMER=8\r\n", [](RigSpeedF* w) { return EmulatedRigPortNumber == 8 && w->Option24[11]->isChecked(); }},
        {"RIG 3=WINKEY\r\n", [](RigSpeedF* w) { return w->ComPort[2]->Text().toUpper() == "WINKEY"; }},
        {"KEYERPORT 2=COM5\r\nPTTPORT 2=COM6\r\nINVERTPTT 2=1\r\nRTSON2=1\r\nDTRON2= 1\r\n",
         [](RigSpeedF*) {
             return PortKeyerPort[2] == "COM5" && RigPttPort[2] == "COM6" && PttInvert[2] == 1 && RigPortSlots.RtsOn[2] &&
                    RigPortSlots.DtrOn[2];
         }},
        {"COMMPORT=4\r\nCOMMSPEED=1200\r\nANTPORT=6\r\nANTSPEED=4800\r\nANTSTART=1\r\nANTSTOP=2\r\n",
         [](RigSpeedF* w) {
             return w->ComPort[3]->Text() == "PACKET" && RigPortSlots.Speed[4] == "1200" && w->ComPort[5]->Text() == "ANTENNA" &&
                    RigPortSlots.Speed[6] == "4800" && RigPortSlots.StopBit[6] == "2" && ui::form<AntContF>()->Rstop->text() == "2";
         }},
        // Values the window never writes count as none and never stop the load.
        {"CWSKIMMER=25\r\n", [](RigSpeedF* w) { return EmulatedRigPortNumber == 19 && w->Option24[10]->isChecked(); }},
        {"CWSKIMMER=xx\r\n", [](RigSpeedF*) { return EmulatedRigPortNumber == 19; }},
        {"PADDLELPT=7\r\n", [](RigSpeedF* w) { return PaddleKind == 0 && w->Option18[0]->isChecked(); }},
        {"PADDLECOM=12\r\n", [](RigSpeedF*) { return PaddleComPort == 0; }},
        {"PADDLECOM=abc\r\nPADDLELPT=99999\r\n", [](RigSpeedF*) { return PaddleComPort == 0 && PaddleKind == 0; }},
        {"RIGPORT=0\r\nXRIG=Bravo\r\n", [](RigSpeedF*) { return RigPortSlots.Rig[0].isEmpty() && RigPortSlots.Rig[1] == "NONE"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EmulatedRigPortNumber = 0;
        PaddleComPort = PaddleKind = 0;
        RigPortSlots = {};
        RigSpeedF* w = load(QByteArray("[Station]\r\n") + c.lines);
        EXPECT_TRUE(c.holds(w));
        ui::resetForms();
    }
}

// The main window's start and the configuration window read USEQRZXML=
// alike: the value trimmed, then "YES" in capitals.
TEST_F(RigSpeedFTest, StartAndWindowReadTheCallbookServiceChoiceAlike)
{
    Kestrion* main = qvktest::mainWindowWithoutStartup();
    const struct
    {
        const char* line;
        bool xml;
    } cases[] = {{"USEQRZXML=YES", true}, {"USEQRZXML= YES ", true}, {"USEQRZXML=yes", false}, {"USEQRZXML=NO", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile(QStringLiteral("KESTRION.INI"), QByteArray("MYCALL=N0CALL\r\n") + c.line + "\r\n");
        UseQrzXml = c.xml ? kFalse : kTrue;
        main->Initialize(QStringLiteral("SPEED"));
        EXPECT_EQ(UseQrzXml != 0, c.xml);
        UseQrzXml = c.xml ? kFalse : kTrue;
        RigSpeedF* w = ui::form<RigSpeedF>();
        EXPECT_EQ(UseQrzXml != 0, c.xml);
        EXPECT_EQ(w->Option25[1]->isChecked(), c.xml);
        ui::unload<RigSpeedF>();
    }
}

// ---- The settings rewrite ----

class RigSpeedFRewriteTest : public RigSpeedFTest
{
protected:
    // Loads the window on the file, shows it and saves it through the CW Speed tab's Save.
    void saveOver(const QByteArray& ini)
    {
        RigSpeedF* w = load(ini);
        w->Show();
        w->Command4_Click();
        ASSERT_FALSE(ui::isLoaded<RigSpeedF>());
    }
};

TEST_F(RigSpeedFRewriteTest, FixtureFilesAreRewrittenAsExpected)
{
    const struct
    {
        const char* before;
        const char* after;
    } cases[] = {
        // Every key appended in its order; the slots' keyer and PTT entries empty.
        {"empty.ini", "empty-saved.ini"},
        // RTSON3= alone is kept up to date and no RTSON line is appended; keys
        // without "=" are replaced like their own lines; DIRECTINVERT= stays.
        {"partial.ini", "partial-saved.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        platform::secrets::set(QStringLiteral("QRZPASS"), QString());
        saveOver(fixtureBytes(QLatin1String(c.before)));
        EXPECT_EQ(iniLines().join("\n").toStdString(), lines(fixtureBytes(QLatin1String(c.after))).join("\n").toStdString());
        if (qEnvironmentVariableIsSet("QVK_WRITE_EXPECTED"))
            QFile::copy(path(QStringLiteral("KESTRION.INI")), QString::fromLocal8Bit(qgetenv("QVK_WRITE_EXPECTED")) + u'/' + QLatin1String(c.after));
        ui::resetForms();
    }
}

// The start and stop bits of the rig's port reach RIGSTART= and RIGSTOP=
// at the save, even where those lines come before the slot lines (the
// window's load reads them again, so a value handed on only as the slot
// lines are copied would never reach them).
TEST_F(RigSpeedFRewriteTest, StartAndStopBitsReachTheRigKeys)
{
    const QByteArray ini = "RIGSTART=1\r\nRIGSTOP=1\r\nRIGPORT=2\r\nXRIG=Kenny\r\n"
                           "RIG 2=Kenny\r\nSTARTBIT 2=2\r\nSTOPBIT 2=2\r\n";
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        saveOver(save == 1 ? ini : readFile(QStringLiteral("KESTRION.INI")));
        EXPECT_TRUE(iniLines().contains("RIGSTART=2")) << iniLines().join(" | ").toStdString();
        EXPECT_TRUE(iniLines().contains("RIGSTOP=2"));
        EXPECT_EQ(RigStart, "2");
        EXPECT_EQ(ui::form<RIGform>()->Rstop->text(), "2");
    }
}

// The password is kept in the secret store; the settings line holds the
// marker. A plain password of an older file is read and written back protected.
TEST_F(RigSpeedFRewriteTest, TheCallbookPasswordIsKeptProtected)
{
    RigSpeedF* w = load("QRZLOGIN=N0CALL\r\nQRZPASS=plain;secret\r\n");
    EXPECT_EQ(w->QRZPass->text(), "plain;secret");
    w->Show();
    w->Command9_Click();
    EXPECT_TRUE(iniLines().contains("QRZPASS=" + platform::secrets::marker()));
    EXPECT_FALSE(readFile(QStringLiteral("KESTRION.INI")).contains("plain;secret"));
    EXPECT_EQ(platform::secrets::get(QStringLiteral("QRZPASS")), "plain;secret");

    w = ui::form<RigSpeedF>();
    EXPECT_EQ(w->QRZPass->text(), "plain;secret");
}

// Leaving the window any other way writes nothing and opens no port, but the
// values the controls changed stay in force.
TEST_F(RigSpeedFRewriteTest, OnlyASaveButtonWritesTheFile)
{
    const QByteArray ini = "RIGPORT=3\r\nXPADJUST=NO\r\n";
    for (const std::function<void(RigSpeedF*)>& leave : std::vector<std::function<void(RigSpeedF*)>>{
             [](RigSpeedF* w) { w->Command3_Click(); }, [](RigSpeedF* w) { w->Form_KeyDown(27); },
             [](RigSpeedF* w) { w->Form_KeyDown(113); }, [](RigSpeedF* w) { w->close(); }}) {
        RigSpeedF* w = load(ini);
        w->Show();
        w->ADJCW->setValue(1);
        leave(w);
        EXPECT_FALSE(ui::isLoaded<RigSpeedF>());
        EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), ini);
        EXPECT_TRUE(XpAdjust);
        XpAdjust = 0;
    }
}

// ---- The port slot grid ----

TEST_F(RigSpeedFTest, GridChoicesFollowTheOneRowRules)
{
    struct Case
    {
        const char* what;
        std::function<void(RigSpeedF*)> act;
        std::function<bool(RigSpeedF*)> holds;
    };
    auto pick = [](RigSpeedF* w, int row, const char* text) {
        w->ComPort_GotFocus(row - 1);
        w->ComPort[static_cast<size_t>(row - 1)]->setText(QString::fromLatin1(text));
        w->ComPort_Click(row - 1);
    };
    const Case cases[] = {
        {"focusing a 1200 row chooses 1200 and sets the packet speed",
         [&](RigSpeedF* w) {
             pick(w, 3, "PACKET");
             RigPortSlots.Speed[3] = "1200";
             w->ComPort_GotFocus(1);
             w->ComPort_GotFocus(2);
         },
         [](RigSpeedF* w) {
             return w->Option[1]->isChecked() && ui::form<RIGform>()->Rspeed->text() == "1200" &&
                    ui::form<CommForm>()->Cspeed->text() == "1200";
         }},
        {"a speed no option has leaves the group",
         [](RigSpeedF* w) {
             RigPortSlots.Speed[4] = "4000";
             w->ComPort_GotFocus(3);
         },
         [](RigSpeedF* w) { return w->Option[4]->isChecked() && ui::form<RIGform>()->Rspeed->text() == "9600"; }},
        {"PADDLE on row 2 frees row 5 and the parallel port",
         [&](RigSpeedF* w) {
             pick(w, 5, "PADDLE");
             w->Option18[1]->setChecked(true);
             pick(w, 5, "PADDLE");
             pick(w, 2, "PADDLE");
         },
         [](RigSpeedF* w) {
             return w->ComPort[4]->Text() == "NONE" && RigPortSlots.Rig[5] == "NONE" && w->Option18[0]->isChecked() &&
                    PaddleKind == 0 && PaddleComPort == 2;
         }},
        {"PACKET on row 3 moves the TNC from row 5",
         [&](RigSpeedF* w) {
             pick(w, 5, "PACKET");
             pick(w, 3, "PACKET");
         },
         [](RigSpeedF* w) { return w->ComPort[4]->Text() == "NONE" && ui::form<CommForm>()->Cport->text() == "3"; }},
        {"a rig on the antenna row frees the rotator",
         [&](RigSpeedF* w) {
             pick(w, 4, "ANTENNA");
             pick(w, 4, "ANTENNA");
             pick(w, 4, "Bravo");
         },
         [](RigSpeedF*) { return ui::form<AntContF>()->Rport->text() == "0"; }},
        {"NONE on the packet row frees the TNC; two rows may name one rig",
         [&](RigSpeedF* w) {
             pick(w, 6, "PACKET");
             pick(w, 6, "NONE");
             pick(w, 1, "Bravo");
             pick(w, 2, "Bravo");
         },
         [](RigSpeedF* w) { return ui::form<CommForm>()->Cport->text() == "0" && w->ComPort[0]->Text() == "Bravo"; }},
        {"115200 and stop bits 2 on the antenna row",
         [&](RigSpeedF* w) {
             pick(w, 7, "ANTENNA");
             w->Option[26]->setChecked(true);
             w->StopBits->setText("2");
             w->StopBits_Click();
         },
         [](RigSpeedF*) {
             return ui::form<AntContF>()->Rspeed->text() == "115200" && ui::form<RIGform>()->Rspeed->text() == "115200" &&
                    RigPortSlots.Speed[7] == "115200" && RigPortSlots.StopBit[7] == "2" &&
                    ui::form<AntContF>()->Rstop->text() == "2";
         }},
        {"Default Com5 and None",
         [](RigSpeedF* w) { w->Option[12]->setChecked(true); },
         [](RigSpeedF*) { return ui::form<RIGform>()->Rport->text() == "5" && rigtest::markedDigit(ui::form<RIGform>()) == 5 && ui::form<RIGform>()->xC[5]->isVisibleTo(ui::form<RIGform>()); }},
        {"Default None",
         [](RigSpeedF* w) {
             w->Option[12]->setChecked(true);
             w->Option[11]->setChecked(true);
         },
         [](RigSpeedF*) {
             RIGform* r = ui::form<RIGform>();
             return r->Rport->text() == "0" && rigtest::markedDigit(r) == 0 && r->xC[0]->isVisibleTo(r) && !r->xC[5]->isVisibleTo(r);
         }},
        {"virtual ports and the beverage port are apart",
         [](RigSpeedF* w) {
             w->Option24[3]->setChecked(true);
             w->Option[16]->setChecked(true);
         },
         [](RigSpeedF* w) {
             return EmulatedRigPortNumber == 12 && ui::form<AntContF>()->PPort->text() == "1" && w->Option24[3]->isChecked();
         }},
        {"KEY1 follows the row that WINKEY1 names",
         [](RigSpeedF* w) {
             WinKeyKey1Port = 4;
             w->ComPort_GotFocus(3);
         },
         [](RigSpeedF* w) { return w->Option[22]->isChecked() && !w->Option[23]->isChecked(); }},
        {"a row no output names clears both",
         [](RigSpeedF* w) {
             WinKeyKey1Port = 4;
             w->ComPort_GotFocus(3);
             w->ComPort_GotFocus(1);
         },
         [](RigSpeedF* w) { return !w->Option[22]->isChecked() && !w->Option[23]->isChecked(); }},
        {"KEY1 then KEY2 on one row",
         [](RigSpeedF* w) {
             WinKeyKey2Port = 4;
             w->ComPort_GotFocus(3);
             w->Option[22]->setChecked(true);
         },
         [](RigSpeedF*) { return WinKeyKey1Port == 4 && WinKeyKey2Port == 0; }},
        {"PTT port, invert, DTR and RTS go to the row",
         [](RigSpeedF* w) {
             w->ComPort_GotFocus(5);
             w->Option50[3]->setChecked(true);
             w->InvertPTT->setValue(1);
             w->DTRON->setValue(1);
         },
         [](RigSpeedF*) { return RigPttPort[6] == "COM3" && PttInvert[6] == 1 && RigPortSlots.DtrOn[6] && !RigPortSlots.RtsOn[6]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinKeyKey1Port = WinKeyKey2Port = 0;
        RigSpeedF* w = load("[Station]\r\nRIGPORT=9\r\nRIGSPEED=9600\r\n");
        c.act(w);
        EXPECT_TRUE(c.holds(w));
        ui::resetForms();
    }
}

// "Port Settings" of the rig window closes a loaded window (a hidden one
// saves nothing) and opens it afresh.
TEST_F(RigSpeedFTest, PortSettingsOpensTheWindowAfresh)
{
    RigSpeedF* first = load("[Station]\r\nRIGPORT=9\r\n");
    first->setObjectName(QStringLiteral("old"));
    ui::form<RIGform>()->PSetting->trigger();
    ASSERT_TRUE(ui::isLoaded<RigSpeedF>());
    EXPECT_EQ(ui::form<RigSpeedF>()->objectName(), "RigSpeedF");
    EXPECT_TRUE(ui::form<RigSpeedF>()->isVisible());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), "[Station]\r\nRIGPORT=9\r\n");
}

TEST_F(RigSpeedFTest, AClickChoosesAVirtualPortAndThenRemindsOfTheRigType)
{
    RigSpeedF* w = load("[Station]\r\n");
    w->show();
    RigDef.RigName = QStringLiteral("Bravo");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // "None" reminds of nothing; Com 12 by the mouse is chosen, then reminded.
    QTest::mouseClick(w->Option24[10], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    QTest::mouseClick(w->Option24[3], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->Option24[3]->isChecked());
    EXPECT_EQ(EmulatedRigPortNumber, 12);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts().front(),
              "Reminder: the program that connects to this virtual port should be set up for a Kenwood rig (TS-2000 "
              "or TS-850), not for Bravo, at 9600 baud, 8 data bits, no parity, 1 stop bit, with DTR and RTS high.");
    // A rig that is one of the two, or none, is not named against itself.
    for (const char* rigName : {"TS-2000", "ts-850", "NONE", ""}) {
        SCOPED_TRACE(rigName);
        RigDef.RigName = QLatin1String(rigName);
        ui::ScriptedDialogs again;
        again.answer(ui::vbOK);
        QTest::mouseClick(w->Option24[4], Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(again.prompts().size(), 1);
        EXPECT_EQ(again.prompts().front(),
                  "Reminder: the program that connects to this virtual port should be set up for a Kenwood rig "
                  "(TS-2000 or TS-850), at 9600 baud, 8 data bits, no parity, 1 stop bit, with DTR and RTS high.");
    }
}

TEST_F(RigSpeedFTest, EachComPortOffersTheDevicesPresentAndKeepsTheChoice)
{
    // A device folder of the test's own.
    QDir dev(path(QStringLiteral("dev")));
    ASSERT_TRUE(dev.mkpath(QStringLiteral("serial/by-id")));
    for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "serial/by-id/usb-FTDI_rig-if00"})
        writeFile(QStringLiteral("dev/") + QLatin1String(name), "");
    writeFile(QStringLiteral("dev/rfcomm0"), "");
    const QString present = serialdevices::present(dev.path()).join(u' ').replace(dev.path() + u'/', QString());
    EXPECT_EQ(present.toStdString(), "serial/by-id/usb-FTDI_rig-if00 ttyUSB2 ttyUSB10 ttyACM0 rfcomm0 ttyS0 ttyS1");

    RigSpeedF* w = load("[Station]\r\nRIGPORT=9\r\n");
    serialdevices::DeviceBox* box = w->ComDevice[2];
    box->setPort(3, dev.path());
    EXPECT_EQ(box->List(0), QStringLiteral("Default: /dev/ttyS2"));
    EXPECT_EQ(box->List(1), dev.filePath("serial/by-id/usb-FTDI_rig-if00"));
    EXPECT_EQ(box->ListIndex(), 0);
    const int acm = 4; // the default line, the stable name, the two USB adapters, then ttyACM0
    ASSERT_EQ(box->List(acm), dev.filePath("ttyACM0"));
    box->setListIndex(acm);
    emit box->activated(acm);
    EXPECT_EQ(platform::CommPort::deviceFor(3), dev.filePath("ttyACM0"));
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI")).contains(("COMDEVICE3=" + dev.filePath("ttyACM0")).toUtf8()));
    // Read back at the next start; the default again takes the line out.
    platform::CommPort::clearMappings();
    serialdevices::loadMappings(QStringLiteral("KESTRION.INI"));
    EXPECT_EQ(platform::CommPort::deviceFor(3), dev.filePath("ttyACM0"));
    box->setPort(3, dev.path());
    EXPECT_EQ(box->ListIndex(), acm);
    box->setListIndex(0);
    emit box->activated(0);
    EXPECT_FALSE(readFile(QStringLiteral("KESTRION.INI")).contains("COMDEVICE3="));
    EXPECT_EQ(platform::CommPort::deviceFor(3), QStringLiteral("/dev/ttyS2"));

    // Typed by the operator, a device that is not there (yet), or not in
    // the list, is kept as typed: on Enter, or on leaving the box.
    w->show();
    QApplication::setActiveWindow(w);
    const struct
    {
        int row;
        const char* typed;
        bool byEnter;
    } typedCases[] = {{0, "/dev/ttyUSB0", true}, {1, "/dev/rfcomm0", false}, {7, "/dev/serial/by-id/usb-Silicon_Labs_CP2102-if00-port0", true}};
    for (const auto& c : typedCases) {
        SCOPED_TRACE(c.typed);
        serialdevices::DeviceBox* b = w->ComDevice[static_cast<size_t>(c.row)];
        b->setFocus();
        b->lineEdit()->selectAll();
        QTest::keyClicks(b->lineEdit(), QLatin1String(c.typed));
        if (c.byEnter)
            QTest::keyClick(b->lineEdit(), Qt::Key_Return);
        else
            w->ComPort[0]->setFocus();
        QCoreApplication::processEvents();
        const QString key = QStringLiteral("COMDEVICE%1=").arg(c.row + 1);
        EXPECT_TRUE(iniLines().contains(key + QLatin1String(c.typed))) << readFile(QStringLiteral("KESTRION.INI")).toStdString();
        EXPECT_EQ(platform::CommPort::deviceFor(c.row + 1), QLatin1String(c.typed));
        EXPECT_EQ(b->currentText(), QLatin1String(c.typed));
    }
    // An emptied box is the default again; a control character is refused.
    serialdevices::DeviceBox* first = w->ComDevice[0];
    first->setFocus();
    first->lineEdit()->clear();
    QTest::keyClick(first->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(readFile(QStringLiteral("KESTRION.INI")).contains("COMDEVICE1="));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    first->lineEdit()->setText(QStringLiteral("/dev/ttyUSB0\rRIGPORT=3"));
    QTest::keyClick(first->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_FALSE(readFile(QStringLiteral("KESTRION.INI")).contains("RIGPORT=3"));
    EXPECT_EQ(platform::CommPort::deviceFor(1), QStringLiteral("/dev/ttyS0"));

    // The virtual ports Com 9 to 18 take a device the same way.
    EXPECT_FALSE(w->VirtualDevice->isEnabled());
    dialogs.answer(ui::vbOK); // the reminder of the rig type
    QTest::mouseClick(w->Option24[3], Qt::LeftButton); // Com 12
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->VirtualDevice->isEnabled());
    EXPECT_EQ(w->VirtualDevice->accessibleName(), QStringLiteral("Device of Com 12"));
    w->VirtualDevice->setFocus();
    w->VirtualDevice->lineEdit()->selectAll();
    QTest::keyClicks(w->VirtualDevice->lineEdit(), QStringLiteral("/tmp/qvk-virtual"));
    QTest::keyClick(w->VirtualDevice->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(iniLines().contains(QStringLiteral("COMDEVICE12=/tmp/qvk-virtual")));
    EXPECT_EQ(platform::CommPort::deviceFor(12), QStringLiteral("/tmp/qvk-virtual"));
    platform::CommPort::clearMappings();
}

TEST_F(RigSpeedFTest, PickingPortRowsShowsEachRowsWinKeyOutputAndChangesNone)
{
    RigSpeedF* w = load("[Station]\r\nRIGPORT=1\r\nWINKEY1= 2\r\nWINKEY2= 5\r\nRIG 1=Bravo\r\nRIG 2=Kenny\r\n");
    w->show();
    QApplication::setActiveWindow(w);
    const struct
    {
        int row;
        bool key1, key2;
    } rows[] = {{1, false, false}, {2, true, false}, {5, false, true}, {3, false, false}, {2, true, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        QTest::mouseClick(w->ComPort[static_cast<size_t>(r.row - 1)]->lineEdit(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->WinkeyFrame->title(), QStringLiteral("Winkey output of Com %1").arg(r.row));
        EXPECT_EQ(w->Option[22]->isChecked(), r.key1);
        EXPECT_EQ(w->Option[23]->isChecked(), r.key2);
        EXPECT_EQ(WinKeyKey1Port, 2);
        EXPECT_EQ(WinKeyKey2Port, 5);
    }
    // Only choosing an output changes it: KEY1 for the rig on Com 3.
    QTest::mouseClick(w->ComPort[2]->lineEdit(), Qt::LeftButton);
    QTest::mouseClick(w->Option[22], Qt::LeftButton, {}, QPoint(6, w->Option[22]->height() / 2));
    EXPECT_EQ(WinKeyKey1Port, 3);
    EXPECT_EQ(WinKeyKey2Port, 5);
}

TEST_F(RigSpeedFTest, RowsAndOptionsSpeakWhenSpeechIsOn)
{
    RigSpeedF* w = load("[Station]\r\nRIGPORT=9\r\nRIG 1=bravo\r\n");
    SpeechOn = kTrue;
    QLineEdit* box = ui::form<TTSSetup>()->SPKBX;
    w->ComPort_GotFocus(0);
    EXPECT_EQ(box->text(), "Comm  1 set to BRAVO");
    w->Option_MouseDown(4, 2);
    EXPECT_EQ(box->text(), w->Option[4]->isChecked() ? "Speed set to 9600" : "Set speed to 9600");
    w->Option_MouseDown(10, 2);
    EXPECT_EQ(box->text(), "set default port to 4");
    w->USEQRZ->setValue(1);
    w->Control_MouseDown(w->USEQRZ, 2);
    EXPECT_EQ(box->text(), "Use Q R Z data base on");
    w->Control_MouseDown(w->Option40[8], 2);
    EXPECT_EQ(box->text(), "Keyer Port Com 5 Off");
}

// ---- Keyer port ----

TEST_F(RigSpeedFTest, KeyerPortChoicesAreCheckedAgainstTheRow)
{
    RigSpeedF* w = load("[Station]\r\nRIG 5=Winkey\r\n");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);

    w->ComPort_GotFocus(2);
    w->Option40[2]->setChecked(true); // Com 3: the row's own port
    EXPECT_EQ(PortKeyerPort[3], "NONE");
    for (QRadioButton* o : w->Option40)
        EXPECT_FALSE(o->isChecked());
    w->Option40[8]->setChecked(true); // Com 5: a WinKey without an output chosen
    EXPECT_EQ(PortKeyerPort[3], "COM5");
    w->Option[22]->setChecked(true);
    w->Option40[3]->setChecked(true); // Lpt 1
    EXPECT_EQ(PortKeyerPort[3], "LPT1");
    w->Option40[8]->setChecked(true); // with KEY1 chosen, no message
    EXPECT_EQ(dialogs.prompts(), QStringList({"You can not set the keyer port the same as the rig port",
                                              "Please select Winkey KEY1 or KEY2"}));
}

// "Init Com Port" opens the active rig's keyer port and sets up the WinKey
// there; a keyer port that is no COM port is refused and nothing is opened.
TEST_F(RigSpeedFTest, InitComPortOpensOnlyAComKeyerPort)
{
    qvktest::PtyPair keyer;
    ASSERT_TRUE(keyer.ok());
    platform::CommPort::mapDevice(7, keyer.path());
    auto* main = new Kestrion;
    ui::detail::add(typeid(Kestrion), main);
    RigSpeedF* w = load("[Station]\r\nRIGPORT=2\r\nKEYERPORT 2=COM7\r\n");

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command10_Click();
    EXPECT_TRUE(main->MSComm1->isOpen());
    EXPECT_TRUE(keyer.read(2).startsWith(sending::winkey::hostOpen()));
    EXPECT_EQ(dialogs.prompts(), QStringList{"Port Reopened"});

    main->MSComm1->close();
    for (const char* entry : {"NONE", "", "LPT1", "LPT2"}) {
        SCOPED_TRACE(entry);
        PortKeyerPort[2] = QString::fromLatin1(entry);
        ui::ScriptedDialogs refused;
        refused.answer(ui::vbOK);
        w->Command10_Click();
        EXPECT_FALSE(main->MSComm1->isOpen());
        ASSERT_EQ(refused.prompts().size(), 1);
        EXPECT_TRUE(refused.prompts().front().contains(QString::fromLatin1(*entry ? entry : "not set")))
            << refused.prompts().front().toStdString();
    }
}

// A save loads the rig of the rig's row before the file is written (so
// RIGTYPE= is that rig's family), and reopens the keyer port only through
// the buttons that ask for it.
TEST_F(RigSpeedFTest, SavingAppliesTheRigAndReopensTheKeyerOnlyWhenAsked)
{
    qvktest::PtyPair keyer;
    ASSERT_TRUE(keyer.ok());
    platform::CommPort::mapDevice(7, keyer.path());
    auto* main = new Kestrion;
    ui::detail::add(typeid(Kestrion), main);
    const struct
    {
        const char* what;
        std::function<void(RigSpeedF*)> save;
        bool keyerOpened;
    } cases[] = {
        {"Save of the Winkey 2 tab", [](RigSpeedF* w) { w->Command5_Click(); }, false},
        {"Save and Initialize Winkey", [](RigSpeedF* w) { w->Command6_Click(); }, true},
        {"Save of the Com Port tab", [](RigSpeedF* w) { w->Command1_Click(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keyer.readAvailable();
        RigSpeedF* w = load("[Station]\r\nRIGPORT=3\r\nXRIG=Bravo\r\nRIG 3=Bravo\r\nKEYERPORT 3=COM7\r\n");
        w->Show();
        c.save(w);
        EXPECT_FALSE(ui::isLoaded<RigSpeedF>());
        EXPECT_EQ(RigDef.RigName, "Bravo");
        EXPECT_TRUE(iniLines().contains("RIGTYPE=Yaesu"));
        EXPECT_EQ(main->MSComm1->isOpen(), c.keyerOpened);
        if (c.keyerOpened) {
            EXPECT_TRUE(keyer.read(2).startsWith(sending::winkey::hostOpen()));
        }
        EXPECT_FALSE(ConfigWindow.ClosingFromSave);
        main->MSComm1->close();
    }

    // With the rig port "None" the file keeps port 0 and the rig stays.
    RigSpeedF* w = load("[Station]\r\nRIGPORT=3\r\nXRIG=Bravo\r\nRIG 3=Bravo\r\nKEYERPORT 3=COM7\r\n");
    w->Show();
    w->Option[11]->setChecked(true);
    w->Command1_Click();
    EXPECT_TRUE(iniLines().contains("RIGPORT=0"));
    EXPECT_EQ(RigDef.RigName, "Bravo");
    EXPECT_FALSE(main->MSComm1->isOpen());
}

// The Com Port tab walks its rows: each row's focus handler runs in turn,
// the last row is the one edited, and the start and stop bits speak last.
TEST_F(RigSpeedFTest, TheComPortTabReadsOutEveryRow)
{
    RigSpeedF* w = load("[Station]\r\nRIGPORT=9\r\nRIG 8=Kenny\r\nSPEED 8=4800\r\n");
    SpeechOn = kTrue;
    QStringList spoken;
    QObject::connect(ui::form<TTSSetup>()->SPKBX, &QLineEdit::textChanged, [&spoken](const QString& t) { spoken << t; });
    w->SSTab1_Click(0);
    ASSERT_EQ(spoken.size(), 10);
    EXPECT_EQ(spoken[0], "Comm  1 set to NONE");
    EXPECT_EQ(spoken[7], "Comm  8 set to KENNY");
    EXPECT_EQ(spoken[8], "Start Bits set to 1");
    EXPECT_EQ(ConfigWindow.SelectedPort, 8);
    EXPECT_EQ(ui::form<RIGform>()->Rspeed->text(), "4800");
}

// ---- Timing boxes and switches ----

TEST_F(RigSpeedFTest, AdjustBoxesAreLimited)
{
    RigSpeedF* w = load("[Station]\r\n");
    w->Speed_AdjX->setText("40000");
    EXPECT_EQ(w->Speed_AdjX->text(), "32765");
    EXPECT_EQ(CwOffsetText, "32765");
    w->Speed_AdjX->setText("");
    EXPECT_EQ(CwOffsetText, "32765");
    w->Paddle_AdjX->setText("120");
    EXPECT_EQ(PaddleOffsetText, "120");

    SkimmerHeader.clear();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->UpCWS->setValue(1);
    EXPECT_FALSE(UpdateSkimmerOnClick);
    EXPECT_EQ(dialogs.prompts(), QStringList{"CW Skimmer Header not set in the default setup"});
}

// ---- The callbook log-in ----

// A plain HTTP server on the loopback that notes each request line and
// answers with a fixed body, or never answers.
class LoginServer
{
public:
    explicit LoginServer(QByteArray body, bool answers = true) : body_(std::move(body)), answers_(answers)
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray head = s->readAll();
                    requests << QString::fromLatin1(head.left(head.indexOf("\r\n")));
                    if (!answers_)
                        return;
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                             QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QStringList requests;

private:
    QByteArray body_;
    bool answers_;
    QTcpServer server_;
};

// The log-in's answer comes within a millisecond of the program's clock; a
// server that never answers is waited for on the fixture's quick clock.
using NetworkClock = qvktest::NetworkClock;

class RigSpeedFLoginTest : public RigSpeedFTest
{
protected:
    void SetUp() override
    {
        RigSpeedFTest::SetUp();
        ui::setClock(&networkClock);
    }
    NetworkClock networkClock;
};

const QByteArray KeyAnswer = "<?xml version=\"1.0\"?>\n<QRZDatabase><Session><Key>2331uf894c4bd29f3923f3bacf02c532d7bd9</Key>"
                             "<SubExp>Wed Jan 1 12:34:03 2027</SubExp></Session></QRZDatabase>\n";

TEST_F(RigSpeedFLoginTest, GetNewKeyLogsInAndKeepsTheKey)
{
    LoginServer server(KeyAnswer);
    CallbookServiceAddress = server.address();
    QrzXmlFailed = kTrue;
    RigSpeedF* w = load("[Station]\r\nQRZLOGIN=n0 call\r\n");
    w->QRZPass->setText("a;b&c=d+e");
    w->Show();
    w->Command8_Click();

    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.front(),
              "GET /xml/current/?username=n0%20call;password=a%3Bb%26c%3Dd%2Be;agent=QVK32 HTTP/1.1");
    EXPECT_EQ(QrzKey, "2331uf894c4bd29f3923f3bacf02c532d7bd9");
    EXPECT_EQ(w->QRZKey1->text(), QrzKey);
    EXPECT_FALSE(QrzXmlFailed);
    // The next opening reads the file back.
    ui::unload<RigSpeedF>();
    w = ui::form<RigSpeedF>();
    EXPECT_EQ(w->QRZKey1->text(), QrzKey);
    EXPECT_EQ(w->QRZSub->text(), "Wed Jan 1 12:34:03 2027");
}

TEST_F(RigSpeedFLoginTest, AFailedLogInChangesNothingAndSpeaksOnlyWhenShown)
{
    writeFile(QStringLiteral("QRZKEY.XML"), "<QRZDatabase><Session><Key>old</Key></Session></QRZDatabase>\r\n");
    QrzKey = QStringLiteral("old");
    const struct
    {
        const char* what;
        QByteArray answer;
        bool answers;
        const char* message;
    } cases[] = {
        {"an answer without a key", "<QRZDatabase><Session><Error>Username/password incorrect</Error></Session></QRZDatabase>",
         true, "Login Failure"},
        {"a server that never answers", "", false, "Key attempt failed"},
        {"an answer that is no XML", "<QRZDatabase><Key>x", true, "Login Failure"},
    };
    for (const auto& c : cases) {
        for (bool shown : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (shown ? ", shown" : ", hidden"));
            LoginServer server(c.answer, c.answers);
            CallbookServiceAddress = server.address();
            ui::setClock(c.answers ? static_cast<ui::Clock*>(&networkClock) : &clock);
            RigSpeedF* w = load("[Station]\r\nQRZLOGIN=N0CALL\r\nQRZPASS=pw\r\n");
            if (shown)
                w->Show();
            ui::ScriptedDialogs dialogs;
            if (shown)
                dialogs.answer(ui::vbOK);
            const double before = ui::monotonicSeconds();
            w->GetQRZS();
            // (A request never answered may not even have reached the server.)
            if (c.answers) {
                EXPECT_EQ(server.requests.size(), 1);
            }
            EXPECT_EQ(dialogs.prompts(), shown ? QStringList{QString::fromLatin1(c.message)} : QStringList());
            if (!c.answers) {
                EXPECT_GE(ui::monotonicSeconds() - before, 4.0);
            }
            EXPECT_EQ(QrzKey, "old");
            EXPECT_EQ(readFile(QStringLiteral("QRZKEY.XML")), "<QRZDatabase><Session><Key>old</Key></Session></QRZDatabase>\r\n");
            ui::resetForms();
        }
    }
}

// The password travels in the query: a service address that is not https
// (apart from plain http to this machine) is refused before any connection.
TEST_F(RigSpeedFLoginTest, TheLogInGoesOnlyOverHttps)
{
    const struct
    {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://xmldata.qrz.com", true},    {"http://127.0.0.1:8080", true}, {"http://localhost", true},
        {"http://[::1]:80", true},            {"http://xmldata.qrz.com", false}, {"http://192.168.1.2", false},
        {"ftp://127.0.0.1", false},           {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::http::refusal(QLatin1String(c.address), platform::http::Schemes::HttpsOrLoopbackHttp).isEmpty(),
                  c.allowed)
            << c.address;

    CallbookServiceAddress = QStringLiteral("http://xmldata.example.org");
    RigSpeedF* w = load("[Station]\r\nQRZLOGIN=N0CALL\r\nQRZPASS=pw\r\n");
    w->Show();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->GetQRZS();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().contains("only https"));
    EXPECT_FALSE(dialogs.prompts().front().contains("pw"));
}

TEST_F(RigSpeedFLoginTest, TheLogInAsksForNameAndPassword)
{
    LoginServer server(KeyAnswer);
    CallbookServiceAddress = server.address();
    RigSpeedF* w = load("[Station]\r\n");
    w->Show();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->GetQRZS();
    w->QRZNameY->setText("N0CALL");
    w->GetQRZS();
    EXPECT_EQ(dialogs.prompts(), QStringList({"Please enter the name you used to login to QRZ",
                                              "Please enter the password you used to login to QRZ"}));
    EXPECT_TRUE(server.requests.isEmpty());
}

// An answer read as text is held only up to its cap.
TEST_F(RigSpeedFLoginTest, ALargeAnswerIsNotRead)
{
    LoginServer server(QByteArray(300 * 1024, 'x'));
    platform::http::TextLimits limits;
    limits.idle = [] { ui::clock().waitForEvents(0.05); };
    limits.seconds = [] { return ui::monotonicSeconds(); };
    limits.timeLimit = 600;
    limits.schemes = platform::http::Schemes::HttpsOrLoopbackHttp;
    const auto answer = platform::http::fetchText(server.address() + "/xml/current/", limits);
    EXPECT_FALSE(answer.complete);
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_TRUE(answer.error.contains("larger than")) << answer.error.toStdString();
}

} // namespace
