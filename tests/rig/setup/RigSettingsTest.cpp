// The rig window's keys of the settings file: what InitRig reads at the
// window's start and for a port slot, and what SaveRig rewrites (every other
// line kept byte for byte).
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "rig/setup/PortConfig.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "station/RigMemories.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

namespace {

// Lines joined as the settings file holds them.
QByteArray file(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

const QList<QByteArray> Fixture = {
    "[Station]",
    "CALL=K1ABC",
    "MEMORY1=14025.00",
    "MEMMODE1=CW",
    "MEMNOTE5=XRIG=Stolen",
    "MEMNOTE6=FORCEPOLL RIGTYPE SCREENCOLOR SCREENMETER BODYCOLOR",
    "\tXRIG= Alpha ",
    "RIGPORT=0",
    "RIGSPEED=9600",
    "RIGSTART=1",
    "RIGSTOP=2",
    "RIGNUMBER= 3 ",
    "RIG 3=Bravo",
    "SPEED 3=4800",
    "STARTBIT 3=0",
    "STOPBIT 3=1.5",
    "KEYERPORT 3=COM4",
    "RIG 0=Zero",
    "RIG0=Zero",
    "RTSON3=1",
    "DTRON3=TRUE",
    "RTSON4=0",
    "FORCEPOLL=true",
    "SCREENCOLOR= 3",
    " SCREENMETER= 2",
    "BODYCOLOR= 4210752",
    "PADDLECOM=2.7",
    "PADDLELPT=x",
    "RIGTYPE= Kenwood ",
    "BANDREM04=14025.00",
    "BANDMODE04= USB",
};

class RigSettingsTest : public rigtest::RigFolderTest
{
protected:
    void SetUp() override
    {
        RigFolderTest::SetUp();
        addRig(QStringLiteral("ALPHA"), {{"Meter2", "RM2"}});
        addRig(QStringLiteral("Bravo"), {{"RigType", "Yaesu"}});
        rig = ui::form<RIGform>();
    }
    void TearDown() override
    {
        ui::resetForms();
        RigFolderTest::TearDown();
    }
    RIGform* rig = nullptr;
};

TEST_F(RigSettingsTest, InitRigAtTheStartReadsKeysOnlyWhereTheyStartTheirLine)
{
    writeFile(QStringLiteral("KESTRION.INI"), file(Fixture));
    MemFreq[2] = QStringLiteral("7000.00");
    PaddleKind = 1;
    rig->InitRig(QStringLiteral(" "));

    // The note that holds "XRIG=" stays a note and names no rig.
    EXPECT_EQ(MemNote[5], QLatin1String("XRIG=Stolen"));
    EXPECT_EQ(RigDef.RigName, QLatin1String("ALPHA"));
    EXPECT_EQ(rig->Caption(), QLatin1String("ALPHA"));
    EXPECT_EQ(rig->Label7[6]->Caption(), QLatin1String("ALC"));
    EXPECT_EQ(MemFreq[1], QLatin1String("14025.00"));
    EXPECT_EQ(MemFreq[2], QLatin1String("0000"));
    EXPECT_EQ(MemMode[1], QLatin1String("CW"));
    EXPECT_TRUE(MemKnown[1]);
    // Port 0 at the start stays no port; the values are taken as written.
    EXPECT_EQ(rig->Rport->text(), QLatin1String("0"));
    EXPECT_EQ(rig->Rspeed->text(), QLatin1String("9600"));
    EXPECT_EQ(RigStart, QLatin1String("1"));
    EXPECT_EQ(rig->Rstop->text(), QLatin1String("2"));
    EXPECT_EQ(RigNumber, QLatin1String("3"));
    EXPECT_EQ(rig->Text8->text(), QLatin1String("3"));
    // The slot keys carry a blank before their digit; slot 0 is never read.
    EXPECT_EQ(RigPortSlots.Rig[3], QLatin1String("Bravo"));
    EXPECT_EQ(RigPortSlots.Speed[3], QLatin1String("4800"));
    EXPECT_EQ(RigPortSlots.StopBit[3], QLatin1String("1.5"));
    EXPECT_EQ(PortKeyerPort[3], QLatin1String("COM4"));
    EXPECT_EQ(RigPortSlots.Rig[0], QString());
    EXPECT_TRUE(RigPortSlots.RtsOn[3]);
    EXPECT_FALSE(RigPortSlots.DtrOn[3]);
    EXPECT_FALSE(RigPortSlots.RtsOn[4]);
    // "true" in small letters is not FORCEPOLL=TRUE.
    EXPECT_EQ(ForcePoll, 0);
    EXPECT_EQ(DisplaySchemeSetting, 3);
    EXPECT_EQ(MeterFaceChoice, 2);
    EXPECT_EQ(PanelBackColor, 4210752);
    EXPECT_EQ(PaddleComPort, 2);
    EXPECT_EQ(PaddleKind, 1); // not a number: kept
    // The rig's row has no family: the one of the settings stays.
    EXPECT_EQ(RigDef.RigType, QLatin1String("Kenwood"));
    EXPECT_EQ(BandFreqMemory[4], QLatin1String("14025.00"));
    EXPECT_EQ(BandModeMemory[4], QLatin1String(" USB"));
    EXPECT_EQ(rig->Command35->Caption(), QLatin1String("Gen"));
}

TEST_F(RigSettingsTest, InitRigForASlotTakesThatSlotsPortAndRig)
{
    writeFile(QStringLiteral("KESTRION.INI"), file(Fixture));
    RigNumber = QStringLiteral("5");
    rig->InitRig(QStringLiteral("3"));
    EXPECT_EQ(rig->Rport->text(), QLatin1String("3"));
    EXPECT_EQ(rig->Rspeed->text(), QLatin1String("4800"));
    EXPECT_EQ(RigStart, QLatin1String("0"));
    EXPECT_EQ(rig->Rstop->text(), QLatin1String("1.5"));
    EXPECT_EQ(RigNumber, QLatin1String("5"));
    EXPECT_EQ(RigDef.RigName, QLatin1String("Bravo"));
    EXPECT_EQ(RigDef.RigType, QLatin1String("Yaesu"));

    rig->InitRig(QStringLiteral("0"));
    EXPECT_EQ(rig->Rport->text(), QLatin1String("0"));
    EXPECT_EQ(RigDef.RigName, QString());
}

TEST_F(RigSettingsTest, TheGeneralCoverageButtonReadsVolOnTwoRigs)
{
    const struct
    {
        const char* rig;
        const char* caption;
    } cases[] = {{" jupiter ", "VOL"}, {"Omni-VII", "VOL"}, {"OMNI-VI", "Gen"}, {"NONE", "Gen"}};
    for (const auto& c : cases) {
        writeFile(QStringLiteral("KESTRION.INI"), QByteArray("XRIG=") + c.rig + "\r\n");
        rig->InitRig(QStringLiteral(" "));
        EXPECT_EQ(rig->Command35->Caption(), QLatin1String(c.caption)) << c.rig;
    }
}

TEST_F(RigSettingsTest, ClientModeLightsTheSliderKeysItsRigCanSwitch)
{
    addRig(QStringLiteral("Client"), {}, QVariantMap{{"S1ONOFF", "A1/A0"}, {"S5ONOFF", "A"}, {"S6ONOFF", QVariant()}});
    writeFile(QStringLiteral("KESTRION.INI"), "XRIG=Client\r\n");
    ButtonOnColor = 0x00FF00;
    ClientMode = 1;
    rig->InitRig(QStringLiteral(" "));
    EXPECT_TRUE(rig->CandyButton1[21]->Enabled());
    EXPECT_EQ(rig->CandyButton1[21]->ColorButtonUp(), 0x00FF00u);
    EXPECT_FALSE(rig->CandyButton1[25]->Enabled());
    EXPECT_FALSE(rig->CandyButton1[26]->Enabled());
    EXPECT_FALSE(rig->CandyButton1[27]->Enabled());
}

TEST_F(RigSettingsTest, SaveRigRewritesOnlyItsOwnKeysAndLeavesEveryOtherLine)
{
    writeFile(QStringLiteral("KESTRION.INI"), file(Fixture));
    rig->InitRig(QStringLiteral(" "));
    ForcePoll = 1;
    RigDef.RigType = QStringLiteral("Icom");
    DisplaySchemeSetting = 12632256;
    MeterFaceChoice = 4;
    PanelBackColor = 255;
    BandFreqMemory[4] = QStringLiteral("7025.00");
    BandModeMemory[4] = QStringLiteral(" CW");
    MemNote[5] = QStringLiteral("changed in memory only");
    ui::ScriptedDialogs dialogs;
    rig->SaveRig(QString());

    QList<QByteArray> expected = Fixture;
    const std::pair<const char*, const char*> replaced[] = {
        {"FORCEPOLL=true", "FORCEPOLL=TRUE"},          {"SCREENCOLOR= 3", "SCREENCOLOR= 12632256"},
        {" SCREENMETER= 2", "SCREENMETER= 4"},         {"BODYCOLOR= 4210752", "BODYCOLOR= 255"},
        {"RIGTYPE= Kenwood ", "RIGTYPE=Icom"},         {"BANDREM04=14025.00", "BANDREM04=7025.00"},
        {"BANDMODE04= USB", "BANDMODE04= CW"},
    };
    for (const auto& [from, to] : replaced)
        expected[expected.indexOf(QByteArray(from))] = to;
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), file(expected));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_EQ(RigDef.RigName, QLatin1String("ALPHA"));
}

TEST_F(RigSettingsTest, SaveRigAppendsTheKeysNoLineHeldAndInitRigReadsThemBack)
{
    writeFile(QStringLiteral("KESTRION.INI"), file({"CALL=K1ABC", "BANDREM02=3525.00"}));
    ForcePoll = 0;
    RigDef.RigType = QStringLiteral("Kenwood");
    DisplaySchemeSetting = 3;
    MeterFaceChoice = 2;
    PanelBackColor = 4210752;
    BandModeMemory.fill(QString());
    BandModeMemory[4] = QStringLiteral("USB");
    BandFreqMemory[2] = QStringLiteral("3530.00");
    rig->SaveRig(QStringLiteral("Bravo"));

    QList<QByteArray> expected = {"CALL=K1ABC",     "BANDREM02=3530.00", "FORCEPOLL=FALSE", "RIGTYPE=Kenwood",
                                  "SCREENCOLOR= 3", "SCREENMETER= 2",    "BODYCOLOR= 4210752"};
    for (int n = 1; n <= 15; ++n)
        expected << QStringLiteral("BANDMODE%1= %2").arg(n, 2, 10, QLatin1Char('0')).arg(BandModeMemory[size_t(n)]).toLatin1();
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), file(expected));
    // The rig is loaded after the rewrite: its family reaches the file at the
    // next save. SaveRig writes no XRIG=.
    EXPECT_EQ(RigDef.RigName, QLatin1String("Bravo"));
    EXPECT_EQ(RigDef.RigType, QLatin1String("Yaesu"));
    EXPECT_EQ(rig->Caption(), QLatin1String("Bravo"));

    BandModeMemory[4].clear();
    rig->InitRig(QStringLiteral(" "));
    EXPECT_EQ(BandModeMemory[4], QLatin1String(" USB"));
}

TEST_F(RigSettingsTest, SaveRigWithoutASettingsFileToldAndLoadsNoRig)
{
    RigDef.RigName = QStringLiteral("ALPHA");
    rig->setCaption(QStringLiteral("before"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->SaveRig(QStringLiteral("Bravo"));
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QLatin1String("Error 37 "))) << dialogs.prompts()[0].toStdString();
    EXPECT_GT(dialogs.prompts()[0].size(), 9);
    EXPECT_FALSE(exists(QStringLiteral("KESTRION.INI")));
    EXPECT_EQ(RigDef.RigName, QLatin1String("Bravo"));
    EXPECT_EQ(RigDef.RigType, QString());
    EXPECT_EQ(rig->Caption(), QLatin1String("before"));
}

} // namespace
