// The settings file as the decoder reads it, and the position file's lines.
#include "DecoderSupport.h"

#include "decoder/DecoderFiles.h"
#include "decoder/DecoderState.h"
#include "decoder/RigForm.h"
#include "decoder/RigSpeedF.h"

#include <QRadioButton>

using namespace quenodel;

namespace {

class SettingsReadTest : public dectest::FolderTest
{
protected:
    bool read(const QByteArray& text)
    {
        writeFile(QStringLiteral("Quenodel.ini"), text);
        return readSettings(path(QStringLiteral("Quenodel.ini")));
    }
};

TEST_F(SettingsReadTest, KeysAreFoundAnywhereAndValuesTakenFromTheirColumn)
{
    EXPECT_TRUE(read("RIGNUMBER= 3\r\n"
                     "xxKEYERPORT 2=com3\r\n"        // found mid-line: the value starts at column 13
                     "KEYERPORT 1=com5\r\n"
                     "SIDETONE2=FALSE\r\n"
                     "USE2ND=TRUE\r\n"
                     "PADDLECOM=2\r\n"
                     "XPADJUST=YES\r\n"
                     "RIG 3=winkey\r\n"
                     "PTTLEADTIME= 15 \r\n"
                     "CWSKIMMER=19\r\n"));
    const RigSpeedF* config = ui::form<RigSpeedF>();
    EXPECT_EQ(quenodel::Setup.RigNumber, QStringLiteral("3"));
    EXPECT_TRUE(ui::form<RigForm>()->rigMarked(3));
    EXPECT_FALSE(ui::form<RigForm>()->rigMarked(1));
    EXPECT_EQ(quenodel::Setup.PortKeyer[2], QStringLiteral("2=COM3"));
    EXPECT_EQ(quenodel::Setup.PortKeyer[1], QStringLiteral("COM5"));
    EXPECT_EQ(config->Sidetone2x->Value(), 0);
    EXPECT_EQ(config->SecOutput->Value(), 1);
    EXPECT_EQ(quenodel::Setup.PaddleCom, 2);
    EXPECT_TRUE(config->Option18[0]->isChecked());
    EXPECT_EQ(config->ComPort[1]->Text(), QStringLiteral("PADDLE"));
    EXPECT_EQ(quenodel::Setup.AdjustCw, 1);
    EXPECT_EQ(config->ComPort[2]->Text(), QStringLiteral("WINKEY"));
    EXPECT_EQ(quenodel::Setup.PortDevice[3], QStringLiteral("WINKEY"));
    EXPECT_EQ(quenodel::Setup.PttLeadTime, QStringLiteral("15"));
    EXPECT_EQ(config->PTTLead->text(), QStringLiteral("15"));
    EXPECT_TRUE(config->Option24[10]->isChecked());
}

TEST_F(SettingsReadTest, AValueThatFailsEndsTheReadingAtItsLine)
{
    // Each bad line is followed by a line the reading must not reach.
    const char* bad[] = {"PADDLECOM=99", "PADDLECOM=-1", "PADDLECOM=X",    "PADDLELPT=3", "ANTLPT1=MAYBE",
                         "CWSKIMMER=20", "CWSKIMMER=8",  "WINKEY1=99999", "RIGPORT=40\r\nXRIG=WINKEY",
                         "RIGPORT=0\r\nXRIG=WINKEY"};
    for (const char* line : bad) {
        quenodel::Setup = KeyerSetup{};
        ui::resetForms();
        EXPECT_FALSE(read(QByteArray("COMMSPEED=4800\r\n") + line + "\r\nCOMMPORT=7\r\n")) << line;
        EXPECT_EQ(ui::form<CommForm>()->Cspeed->text(), QStringLiteral("4800")) << line;
        EXPECT_EQ(ui::form<CommForm>()->Cport->text(), QString()) << line;
        for (const auto* row : ui::form<RigSpeedF>()->ComPort)
            EXPECT_NE(row->Text(), QStringLiteral("WINKEY")) << line;
        EXPECT_GE(quenodel::Setup.PaddleCom, 0) << line;
        EXPECT_LE(quenodel::Setup.PaddleCom, 8) << line;
    }
    // In range, the rig port picks its row; a number leaves WINKEY1 its leading number.
    quenodel::Setup = KeyerSetup{};
    ui::resetForms();
    EXPECT_TRUE(read("RIGPORT=9\r\nXRIG=winkey\r\nANTLPT1=TRUE\r\nPADDLELPT=1\r\nWINKEY1=ABC\r\nWINKEY2=3X\r\n"));
    const RigSpeedF* config = ui::form<RigSpeedF>();
    EXPECT_EQ(config->ComPort[8]->Text(), QStringLiteral("WINKEY"));
    EXPECT_EQ(config->CurrentPort, 0) << "the ninth row is no current row";
    EXPECT_TRUE(config->Option[16]->isChecked());
    EXPECT_TRUE(config->Option18[1]->isChecked());
    EXPECT_EQ(quenodel::Setup.PaddleLpt, 1);
    EXPECT_EQ(quenodel::Setup.WinKey1Port, 0);
    EXPECT_EQ(quenodel::Setup.WinKey2Port, 3);
}

TEST_F(SettingsReadTest, AMissingFileOrABlankLineSetsNothing)
{
    EXPECT_FALSE(readSettings(path(QStringLiteral("none.ini"))));
    EXPECT_TRUE(read(" \r\n"));
    EXPECT_EQ(ui::form<RigForm>()->Rport->text(), QStringLiteral("1"));
    EXPECT_EQ(ui::form<RigSpeedF>()->KEYMODEx->Text(), QStringLiteral("Iambic A"));
}

TEST(PositionFileTest, FortyTwoLinesRoundTripWithTheirStartRules)
{
    PositionValues saved;
    saved.captureDevice = 3;
    saved.compound = 0;
    saved.separate = 1;
    saved.cwSpeed = QStringLiteral(" 32");
    saved.vscroll2 = 45;
    saved.clickX = 1200;
    saved.clickY = 900;
    saved.viewMode = 2;
    saved.slider1 = 30;
    saved.receivedFont = 14;
    saved.zoomOn = true;
    saved.deviceChoice = 5;
    saved.left = 100;
    saved.width = 7000;
    saved.holdShown = true;
    saved.mode5sp = 3;
    saved.viewMD = {false, true, false, true, true, false};
    saved.autoH = true;
    saved.agcStep = {0, 3, 0, 0, 5, 7, 0, 0, 0, 0, 2};
    saved.noPrompts = true;
    const QStringList lines = positionLines(saved);
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[0], QStringLiteral(" 3"));
    EXPECT_EQ(lines[13], QStringLiteral("True"));
    EXPECT_EQ(lines[19], QStringLiteral("FALSE"));
    EXPECT_EQ(lines[21], QStringLiteral("TRUE"));

    PositionValues loaded;
    applyPositionLines(lines, loaded, 4);
    EXPECT_EQ(loaded.compound, 0);
    EXPECT_EQ(loaded.separate, 1);
    EXPECT_EQ(loaded.cwSpeed, QStringLiteral(" 32"));
    EXPECT_EQ(loaded.cwSpeed1, QStringLiteral(" 32"));
    EXPECT_EQ(loaded.vscroll1, 32);
    EXPECT_EQ(loaded.label7, QStringLiteral("32"));
    EXPECT_EQ(loaded.vscroll2, 45);
    EXPECT_EQ(loaded.clickX, 1200);
    EXPECT_EQ(loaded.clickY, 900);
    EXPECT_EQ(loaded.viewMode, 4);   // the start is always in view mode 5
    EXPECT_EQ(loaded.slider1, 75);   // and the threshold at 75
    EXPECT_EQ(loaded.receivedFont, 14);
    EXPECT_TRUE(loaded.zoomOn);
    EXPECT_EQ(loaded.captureDevice, 3);
    EXPECT_EQ(loaded.deviceChoice, 5);
    EXPECT_EQ(loaded.left, 100);
    EXPECT_EQ(loaded.width, 7000);
    EXPECT_TRUE(loaded.holdShown);
    EXPECT_EQ(loaded.mode5sp, 3);
    EXPECT_EQ(loaded.viewMD, saved.viewMD);
    EXPECT_TRUE(loaded.viewLoaded);
    EXPECT_TRUE(loaded.autoH);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(loaded.agcStep[static_cast<size_t>(i)], 1) << i;
    EXPECT_TRUE(loaded.noPrompts);
}

TEST(PositionFileTest, ValuesTheirControlsDoNotTakeAreSkipped)
{
    QStringList lines = positionLines(PositionValues{});
    lines[3] = QStringLiteral(" 70");   // speed scroll 5 to 50
    lines[6] = QStringLiteral(" 95");   // space scroll 10 to 90
    lines[14] = QStringLiteral(" 9");   // input 7, of four
    lines[15] = QStringLiteral("-20");  // a negative place
    lines[29] = QString();              // an empty flag leaves it
    PositionValues v;
    v.autoH = true;
    applyPositionLines(lines, v, 4);
    EXPECT_EQ(v.vscroll1, 28);
    EXPECT_EQ(v.cwSpeed, QStringLiteral(" 70"));
    EXPECT_EQ(v.vscroll2, 30);
    EXPECT_EQ(v.captureDevice, -1);
    EXPECT_EQ(v.deviceChoice, 0);
    EXPECT_EQ(v.left, 4230);
    EXPECT_TRUE(v.autoH);
    // A short file: what its missing lines hold keeps its start value.
    PositionValues shortFile;
    applyPositionLines(lines.mid(0, 40), shortFile, 4);
    EXPECT_EQ(shortFile.agcStep[9], 1);
    EXPECT_EQ(shortFile.agcStep[10], 0);
    EXPECT_FALSE(shortFile.noPrompts);
    PositionValues none;
    applyPositionLines(lines.mid(0, 20), none, 4);
    EXPECT_FALSE(none.viewLoaded);
}

} // namespace
