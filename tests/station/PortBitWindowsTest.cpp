// The antenna port settings window and the direct port-bit window: the keys
// they store and read, the choices handed to the antenna window at once, and
// the eight data lines against a recording keying library.
#include "PortBitSupport.h"
#include "TestSupport.h"

#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/AntContF.h"
#include "station/AntSpeedF.h"
#include "station/DirectPF.h"

#include <QLineEdit>

namespace {

class PortBitWindowsTest : public qvktest::ProgramFolderTest
{
protected:
    void ini(const QByteArray& text) { writeFile(QStringLiteral("KESTRION.INI"), text); }
    QByteArray ini() const { return readFile(QStringLiteral("KESTRION.INI")); }
};

TEST_F(PortBitWindowsTest, AntennaPortKeysAppendedInOrder)
{
    ini("CALL=W1AW\r\n");
    AntSpeedF* s = ui::form<AntSpeedF>();
    s->activate();
    ASSERT_TRUE(ui::unload<AntSpeedF>());
    EXPECT_EQ(ini(), QByteArray("CALL=W1AW\r\nANTPORT=\r\nANTSPEED=\r\nANTSTART=1\r\nANTSTOP=1\r\nANTUSERIG= 0\r\n"
                                "ANTLPT1=False\r\nANTLPT2=False\r\n"));
    // The antenna window was loaded hidden for its fields and stays loaded.
    ASSERT_TRUE(ui::isLoaded<AntContF>());
    EXPECT_FALSE(ui::form<AntContF>()->Visible());
}

TEST_F(PortBitWindowsTest, AntennaPortChoicesReachTheAntennaWindow)
{
    ini("ANTSPEED=57600\r\nANTPORT=0\r\nANTLPT1=True\r\nANTLPT2=TRUE\r\nANTUSERIG= 1\r\n");
    AntContF* ant = ui::form<AntContF>();
    ant->show();
    AntSpeedF* s = ui::form<AntSpeedF>();
    s->activate();
    // No speed option for 57600; "None" for port 0; the later LPT key wins.
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(s->Option[static_cast<size_t>(n)]->isChecked()) << n;
    EXPECT_TRUE(s->Option[11]->isChecked());
    EXPECT_TRUE(s->Option[17]->isChecked());
    EXPECT_EQ(ant->PPort->text(), QStringLiteral("2"));
    EXPECT_FALSE(ant->Label3->isHidden());
    // A click goes over at once.
    s->Option[16]->click();
    EXPECT_EQ(ant->PPort->text(), QStringLiteral("1"));
    s->Option[17]->click();
    EXPECT_EQ(ant->PPort->text(), QStringLiteral("2"));
    s->Option[4]->click();
    EXPECT_EQ(ant->Rspeed->text(), QStringLiteral("9600"));
    s->Option[12]->click();
    EXPECT_EQ(ant->Rport->text(), QStringLiteral("5"));
    s->StopBits->setCurrentIndex(1);
    ASSERT_TRUE(ui::unload<AntSpeedF>());
    EXPECT_EQ(ant->Rstop->text(), QStringLiteral("2"));
    EXPECT_EQ(ini(), QByteArray("ANTSPEED=9600\r\nANTPORT=5\r\nANTLPT1=False\r\nANTLPT2=True\r\nANTUSERIG= 1\r\n"
                                "ANTSTART=1\r\nANTSTOP=2\r\n"));
}

TEST_F(PortBitWindowsTest, AntennaPortSpeech)
{
    ini({});
    SpeechOn = 1;
    AntSpeedF* s = ui::form<AntSpeedF>();
    s->Option[16]->click();
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(s->Option[16], &right);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Parallel interface set to L P T 1"));
    QCoreApplication::sendEvent(s->Option[17], &right);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Set parallel interface to L P T 2"));
}

TEST_F(PortBitWindowsTest, DirectPortKeysAppendedInOrder)
{
    porttest::Recorder ports;
    ini("CALL=W1AW\r\n");
    DirectPF* d = ui::form<DirectPF>();
    EXPECT_EQ(d->portCode(), 1);
    EXPECT_FALSE(d->Text1->isHidden());
    EXPECT_TRUE(d->Text2->isHidden());
    ASSERT_TRUE(ui::unload<DirectPF>());
    EXPECT_EQ(ini(), QByteArray("CALL=W1AW\r\nDIRECTTEXT=\r\nDIRECTTEXT1=\r\nDIRECTINVERT= 0\r\nDIRECTOPT1=True\r\n"
                                "DIRECTOPT2=False\r\n"));
}

TEST_F(PortBitWindowsTest, DirectPortBitsToggleAndReadBack)
{
    porttest::Recorder ports;
    ini("DIRECTOPT1=False\r\nDIRECTOPT2=True\r\nDIRECTTEXT1=Amp  Tuner\r\n");
    DirectPF* d = ui::form<DirectPF>();
    ASSERT_EQ(d->portCode(), 2);
    EXPECT_FALSE(d->Text2->isHidden());
    EXPECT_EQ(d->Text2->text(), QStringLiteral("Amp  Tuner"));
    d->bitButton_Click(7);
    EXPECT_EQ(ports.byte(2), 128);
    EXPECT_TRUE(d->lightOn(7));
    SpeechOn = 1;
    d->bitButton_Click(7);
    EXPECT_EQ(ports.byte(2), 0);
    EXPECT_FALSE(d->lightOn(7));
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Button Seven. Light is OFF"));
    // The port byte is read into the lights when the other port is chosen.
    ports.byte(1) = 0x81;
    d->Option1->click();
    EXPECT_TRUE(d->lightOn(0));
    EXPECT_TRUE(d->lightOn(7));
    EXPECT_FALSE(d->Text1->isHidden());
}

TEST_F(PortBitWindowsTest, DirectPortWithNeitherPortWritesNothing)
{
    porttest::Recorder ports;
    ini("DIRECTOPT1=False\r\nDIRECTOPT2=False\r\n");
    DirectPF* d = ui::form<DirectPF>();
    EXPECT_EQ(d->portCode(), 0);
    d->bitButton_Click(3);
    EXPECT_EQ(ports.byte(1), 0);
    EXPECT_EQ(ports.byte(2), 0);
}

TEST_F(PortBitWindowsTest, AntennaLineOfTheDirectWindowSelectsTheBeverage)
{
    porttest::Recorder ports;
    ini("MICROSEC=0\r\nANTLPT1=True\r\n");
    AntContF* ant = ui::form<AntContF>();
    ant->show();
    DirectPF* d = ui::form<DirectPF>();
    d->show();
    ports.byte(1) = 0x24; // D2 and D5 set
    d->bitButton_Click(3);
    EXPECT_EQ(ports.byte(1), 0x08);
    EXPECT_TRUE(ant->lampLit(2));
    EXPECT_FALSE(ant->lampLit(1));
    EXPECT_FALSE(ant->lampLit(4));
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(d->lightOn(bit), bit == 3) << bit;
    // Pulsing antenna window on the same port: the click does nothing.
    ant->MSec->setText(QStringLiteral("5"));
    ports.clearCalls();
    d->bitButton_Click(4);
    EXPECT_EQ(ports.count(), 0);
    // On the other port the bit toggles here as usual.
    ant->PPort->setText(QStringLiteral("2"));
    d->bitButton_Click(4);
    EXPECT_EQ(ports.byte(1), 0x18);
}

TEST_F(PortBitWindowsTest, RunLineSwitchedWithoutShowingTheWindow)
{
    porttest::Recorder ports;
    ini({});
    DirectPF* d = ui::form<DirectPF>();
    d->Option2->setChecked(true);
    ASSERT_FALSE(d->Option1->isChecked());
    d->SetClearPort(6, 1);
    EXPECT_EQ(ports.byte(2), 64);
    EXPECT_FALSE(d->Visible());
    d->SetClearPort(6, 2);
    EXPECT_EQ(ports.byte(2), 0);
}

} // namespace
