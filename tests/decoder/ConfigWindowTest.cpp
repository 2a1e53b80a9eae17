// The decoder's configuration window: its load from Quenodel.ini, the port
// grid and the option controls, the commands, keys and help, the saving close
// with its rewrite of the settings file, and the rig panel's ports.
#include "DecoderSupport.h"
#include "FakeWinKey.h"
#include "KeyboardWalk.h"

#include "decoder/DecoderFiles.h"
#include "decoder/DecoderState.h"
#include "decoder/Kestrion.h"
#include "decoder/MtrForm.h"
#include "decoder/RigForm.h"
#include "decoder/RigSpeedF.h"
#include "platform/db/RigDatabase.h"
#include "platform/sound/Audio.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace quenodel;

namespace {

// Fixture for the window's tests. A test writes a settings file, loads the window from it through
// load(), then checks the controls, the shared Setup and the other forms. Only the window is
// reloaded by load(); Setup and the other forms keep what they held, so a test with several
// independent cases has to reset them itself.
class ConfigTest : public dectest::FolderTest
{
protected:
    void SetUp() override
    {
        // The base comes first, and the settings name is then set to the one that load() and
        // savedLines() use, so the window reads and writes the file the tests look at.
        FolderTest::SetUp();
        quenodel::Run.SettingsFile = QString::fromLatin1(kSettingsFileName);
    }
    // Writes the settings file and loads the window from it.
    RigSpeedF* load(const QByteArray& ini)
    {
        // The file has to stand before the form is made, because the form reads it while loading.
        // The unload matters for a second call in one test: ui::form would otherwise hand back the
        // window already loaded, with its old values.
        writeFile(QString::fromLatin1(kSettingsFileName), ini);
        ui::unload<RigSpeedF>();
        return ui::form<RigSpeedF>();
    }
    // The split leaves an empty string after the final CR LF, so a file of two complete lines
    // gives three entries. Tests that compare the whole list take the last entry off first.
    QStringList savedLines() const
    {
        return QString::fromLatin1(readFile(QString::fromLatin1(kSettingsFileName))).split(QStringLiteral("\r\n"));
    }
    static RigForm* rig() { return ui::form<RigForm>(); }
    // Gives the first row that shows exactly this text, or -1. Rows count from 0 and ports from 1,
    // so COM3 is row 2.
    static int rowOf(const RigSpeedF* w, const QString& text)
    {
        for (int i = 0; i < 8; ++i)
            if (w->ComPort[static_cast<size_t>(i)]->Text() == text)
                return i;
        return -1;
    }
};

TEST_F(ConfigTest, AOneBlankFileLoadsTheDesignValues)
{
    // The port numbers of the packet and antenna forms are set before the load, which turns them
    // into rows: port 5 shows PACKET at index 4 and port 6 shows ANTENNA at index 5.
    ui::form<CommForm>()->Cport->setText(QStringLiteral("5"));
    ui::form<AntContF>()->Rport->setText(QStringLiteral("6"));
    RigSpeedF* w = load(" \r\n");
    EXPECT_EQ(w->Caption(), QStringLiteral("Configuration"));
    EXPECT_EQ(w->KEYMODEx->Text(), QStringLiteral("Iambic A"));
    EXPECT_EQ(w->SideToneF->Text(), QStringLiteral("469"));
    EXPECT_EQ(w->HangTimex->Text(), QStringLiteral("1.00"));
    EXPECT_EQ(w->PIN5x->Text(), QStringLiteral("None"));
    for (const QLineEdit* box : {w->KeyingCompx, w->PTTLead, w->PTTtail, w->LeadTimex, w->TailTimex, w->FirstCharz})
        EXPECT_EQ(box->text(), QStringLiteral("0")) << box->objectName().toStdString();
    EXPECT_EQ(w->Sidetone2x->Value(), 1);
    EXPECT_EQ(w->PaddleOnly->Value(), 1);
    EXPECT_EQ(w->RevPaddlex->Value(), 0);
    EXPECT_TRUE(w->Option18[0]->isChecked());
    EXPECT_EQ(quenodel::Setup.PaddleLpt, 0);
    EXPECT_EQ(quenodel::Setup.PaddleCom, 0);
    EXPECT_TRUE(w->DiscardOnClose);
    EXPECT_FALSE(w->InitWinKeyOnSave);
    // The rig port's row (COM1) is emptied and shows "NONE" again.
    const QString rows[] = {"NONE", "NONE", "NONE", "NONE", "PACKET", "ANTENNA", "NONE", "NONE"};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(w->ComPort[i]->Text(), rows[i]) << i;
    // Option[7] stands for rig port 1 and Option[8] for port 2; the same numbering is used in the
    // RIGPORT and save tests below.
    EXPECT_TRUE(w->Option[7]->isChecked()) << "the rig port box holds 1";
    EXPECT_EQ(w->Speed_Adj->text(), QStringLiteral("6000"));
    EXPECT_EQ(w->Paddle_Adj->text(), QStringLiteral("6000"));
    // Without the rig database every list holds the fixed devices.
    EXPECT_EQ(w->ComPort[3]->ListCount(), 5);
    EXPECT_EQ(w->ComPort[3]->List(4), QStringLiteral("Winkey"));
}

TEST_F(ConfigTest, TheLoadTakesValuesInCapitalsAndAppliesEveryKeyALineHolds)
{
    // One settings text and a test of what it leaves behind. The test is handed the window but may
    // also look at Setup and the other forms.
    struct Case
    {
        const char* line;
        std::function<bool(RigSpeedF*)> holds;
    };
    // A value is turned to capitals before use, so "true" and "True" both count as TRUE, while
    // SIDETONE2 takes YES as off. The skimmer number less 9 is the button's index: 12 gives
    // Option24[3] and 19 gives Option24[10]. A blank after the equals sign is dropped, as in
    // "RIGNUMBER= 4".
    const Case cases[] = {
        {"KYMODX=Iambic B", [](RigSpeedF* w) { return w->KEYMODEx->Text() == QLatin1String("IAMBIC B"); }},
        {"SIDETONE2=true", [](RigSpeedF* w) { return w->Sidetone2x->Value() == 1; }},
        {"SIDETONE2=YES", [](RigSpeedF* w) { return w->Sidetone2x->Value() == 0; }},
        {"XPADJUST=NO", [](RigSpeedF* w) { return w->ADJCW->Value() == 0 && quenodel::Setup.AdjustCw == 0; }},
        {"XPADJUST=YES", [](RigSpeedF* w) { return w->ADJCW->Value() == 1 && quenodel::Setup.AdjustCw == 1; }},
        {"CWSKIMMER=12", [](RigSpeedF* w) { return w->Option24[3]->isChecked(); }},
        {"CWSKIMMER=19", [](RigSpeedF* w) { return w->Option24[10]->isChecked(); }},
        {"CWSKIMMER=5", [](RigSpeedF* w) {
             // 5 less 9 is -4, which is no button, so the whole group stays off.
             return std::none_of(w->Option24.begin(), w->Option24.end(), [](auto* b) { return b->isChecked(); });
         }},
        {"ANTLPT1=True", [](RigSpeedF* w) {
             // The one key reaches two places: the option button here and the parallel port box of
             // the antenna form.
             return w->Option[16]->isChecked() && ui::form<AntContF>()->PPort->text() == QLatin1String("1");
         }},
        {"RIGNUMBER= 4", [](RigSpeedF*) { return quenodel::Setup.RigNumber == QLatin1String("4") && rig()->rigMarked(4); }},
        // The second key's value is cut at its own column of the line: YES
        // stands at columns 10 to 12.
        {"XRIG=TS52YES XPADJUST=NO", [](RigSpeedF* w) {
             // "XPADJUST=" has nine characters, so its value is read from column 10 of the line
             // even though the key itself starts at column 14. XRIG, the first key, takes
             // everything up to the end of the line as its name.
             return w->ADJCW->Value() == 1 && w->ComPort[0]->Text() == QLatin1String("TS52YES XPADJUST=NO");
         }},
        {"PADDLECOM=3\r\nPADDLELPT=0", [](RigSpeedF* w) {
             // A paddle sits on a COM port or on a parallel port, not both. With PADDLELPT=0 the
             // COM port 3 stands and row 3 shows PADDLE; with PADDLELPT=1 in the next case the COM
             // port goes back to 0 and no row shows it.
             return quenodel::Setup.PaddleCom == 3 && quenodel::Setup.PaddleLpt == 0 && w->ComPort[2]->Text() == QLatin1String("PADDLE") &&
                    w->Option18[0]->isChecked();
         }},
        {"PADDLECOM=3\r\nPADDLELPT=1", [](RigSpeedF* w) {
             return quenodel::Setup.PaddleCom == 0 && quenodel::Setup.PaddleLpt == 1 && rowOf(w, QStringLiteral("PADDLE")) < 0;
         }},
        {"RIGPORT=2\r\nRIG 2=FT-1000\r\nXRIG=TS-520", [](RigSpeedF* w) {
             // XRIG decides the device of the rig port's row: TS-520 replaces the FT-1000 that
             // "RIG 2" gave. In the next case XRIG is absent and the row ends up empty in spite of
             // its "RIG 2" line.
             return w->ComPort[1]->Text() == QLatin1String("TS-520") &&
                    quenodel::Setup.PortDevice[2] == QLatin1String("TS-520") && w->CurrentPort == 2 && w->Option[8]->isChecked();
         }},
        {"RIGPORT=2\r\nRIG 2=FT-1000", [](RigSpeedF* w) { return w->ComPort[1]->Text().isEmpty(); }},
        // XRIG before RIGPORT: the row of the port held before keeps the name too.
        {"XRIG=TS-520\r\nRIGPORT=3", [](RigSpeedF* w) {
             return w->ComPort[0]->Text() == QLatin1String("TS-520") && w->ComPort[2]->Text() == QLatin1String("TS-520");
         }},
        // Values that pick no row, slot or button change nothing.
        {"RIGPORT=12\r\nXRIG=TS-520\r\nPADDLECOM=11\r\nPADDLELPT=5\r\nKYMODX=ULTIMATIC", [](RigSpeedF* w) {
             // Port 12 leaves no current row, so XRIG has no row to go to, and paddle ports 11 and
             // 5 are passed over. The keyer mode is free text and still shows the word it was
             // given.
             return rowOf(w, QStringLiteral("TS-520")) < 0 && w->CurrentPort == 0 && quenodel::Setup.PaddleCom == 0 &&
                    w->Option18[0]->isChecked() && w->KEYMODEx->Text() == QLatin1String("ULTIMATIC");
         }},
    };
    for (const Case& c : cases) {
        // Setup and the forms outlive a window, so both are reset before each case. Without this
        // the PADDLECOM=3 of one case would still be set in a later one.
        quenodel::Setup = KeyerSetup{};
        ui::resetForms();
        RigSpeedF* w = load(QByteArray(c.line) + "\r\n");
        EXPECT_TRUE(c.holds(w)) << c.line;
    }
}

TEST_F(ConfigTest, TheRigDatabasesRigsFollowTheFixedDevicesInNameOrder)
{
    {
        // The inner block ends the recordset and then the database object before the window loads
        // and reads the rigs itself.
        platform::Database db = platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true);
        platform::Recordset rs = db.openTable(QStringLiteral("rigsetup"));
        // The names go in out of order, one of them in small letters. The expected list sorts
        // without regard to case: by character code "ft-1000" would come last, after "TS-850".
        for (const char* name : {"TS-850", "ft-1000", "IC-7300"}) {
            rs.AddNew();
            rs.setField(QStringLiteral("RigName"), QString::fromLatin1(name));
            rs.Update();
        }
    }
    RigSpeedF* w = load(" \r\n");
    QStringList list;
    for (int i = 0; i < w->ComPort[7]->ListCount(); ++i)
        list << w->ComPort[7]->List(i);
    EXPECT_EQ(list, (QStringList{"NONE", "PADDLE", "ANTENNA", "PACKET", "Winkey", "ft-1000", "IC-7300", "TS-850"}));
}

TEST_F(ConfigTest, ChoosingADeviceMovesTheOneOfAKindRoles)
{
    RigSpeedF* w = load(" \r\n");
    // Acts like a pick from the list: setting the text alone does not run the row's handler, so
    // the click is called as well. The port counts from 1 and the row from 0.
    auto choose = [w](int port, const QString& device) {
        w->ComPort[static_cast<size_t>(port - 1)]->setText(device);
        w->ComPort_Click(port - 1);
    };
    choose(2, QStringLiteral("PACKET"));
    // PACKET can stand on one port only. Giving it to port 5 puts row 2 and its slot back to NONE
    // and moves the port number in the packet form. Slots in Setup are indexed by port number, so
    // port 2 is PortDevice[2].
    choose(5, QStringLiteral("PACKET"));
    EXPECT_EQ(w->ComPort[1]->Text(), QStringLiteral("NONE"));
    EXPECT_EQ(quenodel::Setup.PortDevice[2], QStringLiteral("NONE"));
    EXPECT_EQ(ui::form<CommForm>()->Cport->text(), QStringLiteral("5"));
    choose(4, QStringLiteral("ANTENNA"));
    EXPECT_EQ(ui::form<AntContF>()->Rport->text(), QStringLiteral("4"));
    // Putting another device over ANTENNA on the same port takes the role away altogether, and the
    // antenna form's port becomes 0.
    choose(4, QStringLiteral("TS-850"));
    EXPECT_EQ(ui::form<AntContF>()->Rport->text(), QStringLiteral("0"));
    choose(6, QStringLiteral("PADDLE"));
    w->Option18[2]->setChecked(true);
    EXPECT_EQ(w->ComPort[5]->Text(), QStringLiteral("NONE")) << "a parallel paddle frees the COM paddle";
    // Choosing a COM paddle also works the other way: it puts the parallel choice back to
    // Option18[0], none, and a second COM paddle on port 3 frees port 6.
    choose(6, QStringLiteral("PADDLE"));
    choose(3, QStringLiteral("PADDLE"));
    EXPECT_EQ(w->ComPort[5]->Text(), QStringLiteral("NONE"));
    EXPECT_TRUE(w->Option18[0]->isChecked());
    EXPECT_EQ(quenodel::Setup.PaddleCom, 3);
    EXPECT_EQ(quenodel::Setup.PaddleLpt, 0);
    choose(3, QStringLiteral("NONE"));
    EXPECT_EQ(quenodel::Setup.PaddleCom, 0);
    // "Winkey" may stand on several ports; the test is exact.
    choose(7, QStringLiteral("Winkey"));
    choose(8, QStringLiteral("Winkey"));
    EXPECT_EQ(w->ComPort[6]->Text(), QStringLiteral("Winkey"));
    // The current port is the row last clicked or focused, counted from 1.
    EXPECT_EQ(w->CurrentPort, 8);
    // Text typed into a box reaches its slot when the box gets the focus.
    w->ComPort[0]->setText(QStringLiteral("typed"));
    EXPECT_NE(quenodel::Setup.PortDevice[1], QStringLiteral("typed"));
    w->ComPort_GotFocus(0);
    EXPECT_EQ(quenodel::Setup.PortDevice[1], QStringLiteral("typed"));
}

TEST_F(ConfigTest, TheRowsSpeedAndBitsGoToTheRowsSlotAndItsHolder)
{
    RigSpeedF* w = load(" \r\n");
    w->ComPort[1]->setText(QStringLiteral("PACKET"));
    w->ComPort_Click(1);
    // The speed options act on the current row, here row 2. One choice of 19200 reaches the rig
    // panel, slot 2 and, because the row holds PACKET, the packet form.
    w->Option[6]->setChecked(true);
    EXPECT_EQ(rig()->Rspeed->text(), QStringLiteral("19200"));
    EXPECT_EQ(quenodel::Setup.PortSpeed[2], QStringLiteral("19200"));
    EXPECT_EQ(ui::form<CommForm>()->Cspeed->text(), QStringLiteral("19200"));
    w->ComPort[4]->setText(QStringLiteral("ANTENNA"));
    w->ComPort_Click(4);
    // Row 5 holds ANTENNA, so 4800 goes to the antenna form and the packet form keeps its 19200.
    w->Option[3]->setChecked(true);
    EXPECT_EQ(ui::form<AntContF>()->Rspeed->text(), QStringLiteral("4800"));
    EXPECT_EQ(ui::form<CommForm>()->Cspeed->text(), QStringLiteral("19200"));
    // Stop bits follow the same path as the speed: first the slot of the current row, 5, then the
    // form of the device standing on it.
    w->StopBits->setText(QStringLiteral("2"));
    w->StopBits_Click();
    EXPECT_EQ(quenodel::Setup.PortStopBits[5], QStringLiteral("2"));
    EXPECT_EQ(ui::form<AntContF>()->RStop->text(), QStringLiteral("2"));
    // A packet row typed in small letters gets no packet speed.
    w->ComPort[2]->setText(QStringLiteral("packet"));
    // The focus makes row 3 current and stores "packet" in its slot. The device name is compared
    // with its case, so the packet form still shows 19200 after the next choice of speed.
    w->ComPort_GotFocus(2);
    w->Option[21]->setChecked(true);
    EXPECT_EQ(ui::form<CommForm>()->Cspeed->text(), QStringLiteral("19200"));
    // A stored speed none of the options carries keeps the shown choice.
    quenodel::Setup.PortSpeed[4] = QStringLiteral("110");
    // No option stands for 110, so taking the focus leaves Option[21] on from the row before.
    w->ComPort_GotFocus(3);
    EXPECT_TRUE(w->Option[21]->isChecked());
    // No current row: slot 0 only.
    w->CurrentPort = 0;
    w->Option[1]->setChecked(true);
    EXPECT_EQ(quenodel::Setup.PortSpeed[0], QStringLiteral("1200"));
}

TEST_F(ConfigTest, KeyerPortsAndWinKeyOutputs)
{
    RigSpeedF* w = load(" \r\n");
    // Answers are queued before the step that asks, and the texts shown are kept in prompts(), so
    // a test can check both which question came and that none came.
    ui::ScriptedDialogs dialogs;
    // Row 3, keyer "Com 3": refused, none kept, and no WinKey question.
    dialogs.answer(ui::vbOK);
    w->ComPort_GotFocus(2);
    // Option40[0] to [2] are Com 1 to Com 3, [3] is Lpt 1 and [7] is Com 4. The current row is
    // port 3, so Com 3 would key the rig through its own port; the slot falls back to NONE and
    // every button is cleared.
    w->Option40[2]->setChecked(true);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("You can not set the keyer port the same as the rig port")});
    EXPECT_EQ(quenodel::Setup.PortKeyer[3], QStringLiteral("NONE"));
    EXPECT_TRUE(std::none_of(w->Option40.begin(), w->Option40.end(), [](auto* b) { return b->isChecked(); }));
    // Row 1 keyed by the WinKey on COM4, neither output chosen: asked.
    w->ComPort[3]->setText(QStringLiteral("Winkey"));
    dialogs.answer(ui::vbOK);
    w->ComPort_GotFocus(0);
    // The WinKey test looks at the text that row 4 shows. That text was set without a click or
    // focus, so the row's slot in Setup has not been given it.
    w->Option40[7]->setChecked(true);
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Please select Winkey KEY1 or KEY2"));
    EXPECT_EQ(quenodel::Setup.PortKeyer[1], QStringLiteral("COM4"));
    // With KEY1 chosen: no question.
    w->Option[22]->setChecked(true);
    EXPECT_EQ(quenodel::Setup.WinKey1Port, 1);
    const qsizetype shown = dialogs.prompts().size();
    // A radio button that is already on signals nothing when it is set again. Another keyer port
    // is chosen first, so that going back to Com 4 really runs the handler.
    w->Option40[5]->setChecked(true);
    w->Option40[7]->setChecked(true);
    EXPECT_EQ(dialogs.prompts().size(), shown);
    // "Lpt 1" names row 1's device: a WinKey there, no output chosen on row 2.
    w->ComPort[0]->setText(QStringLiteral("Winkey"));
    // KEY1 belongs to port 1, so row 2 takes the focus with neither output chosen, and the
    // question is due again.
    w->ComPort_GotFocus(1);
    dialogs.answer(ui::vbOK);
    w->Option40[3]->setChecked(true);
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Please select Winkey KEY1 or KEY2"));
    EXPECT_EQ(quenodel::Setup.PortKeyer[2], QStringLiteral("LPT1"));
    // KEY1 and KEY2 never stand on one port.
    quenodel::Setup.WinKey1Port = 3;
    quenodel::Setup.WinKey2Port = 3;
    w->ComPort_GotFocus(2);
    EXPECT_TRUE(w->Option[22]->isChecked()) << "KEY1 wins the focus";
    EXPECT_EQ(quenodel::Setup.WinKey2Port, 0);
    w->Option[23]->setChecked(true);
    EXPECT_EQ(quenodel::Setup.WinKey2Port, 3);
    EXPECT_EQ(quenodel::Setup.WinKey1Port, 0);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ConfigTest, CalibrationsAreCopiedToTheKeyerAndCappedAt32765)
{
    RigSpeedF* w = load(" \r\n");
    Kestrion* keyer = ui::form<Kestrion>();
    struct Case
    {
        const char *typed, *kept;
    };
    // Only the upper end is limited: 40000 becomes 32765 and 32765 itself is kept. Negative
    // numbers and text that is no number pass unchanged.
    const Case cases[] = {{"40000", "32765"}, {"32765", "32765"}, {"-50", "-50"}, {"abc", "abc"}, {"4500", "4500"}};
    for (const Case& c : cases) {
        // Setting the text runs the box's change handler, which writes a capped value back into
        // the box and copies it to the keyer form, so no click or save is needed.
        w->Speed_Adj->setText(QString::fromLatin1(c.typed));
        w->Paddle_Adj->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(w->Speed_Adj->text(), QString::fromLatin1(c.kept)) << c.typed;
        EXPECT_EQ(keyer->Speed_Adj(), QString::fromLatin1(c.kept)) << c.typed;
        EXPECT_EQ(w->Paddle_Adj->text(), QString::fromLatin1(c.kept)) << c.typed;
        EXPECT_EQ(keyer->Paddle_adj, QString::fromLatin1(c.kept)) << c.typed;
    }
    // The mirrors go to the keyer form and come back at the next load.
    w->Option41[2]->setChecked(true);
    w->USEQRZ->setValue(1);
    EXPECT_TRUE(keyer->Option5[2]);
    EXPECT_EQ(keyer->UseQRZ, 1);
    // Only this window is unloaded. The keyer form stays loaded and gives back its values, which
    // is why the calibration is the 4500 of the last case and not the 6000 of a first load.
    w = load(" \r\n");
    EXPECT_TRUE(w->Option41[2]->isChecked());
    EXPECT_EQ(w->USEQRZ->Value(), 1);
    EXPECT_EQ(w->Speed_Adj->text(), QStringLiteral("4500"));
}

TEST_F(ConfigTest, TheFirstTabWalksEveryRowAndTheHelpAndClosingKeysWork)
{
    RigSpeedF* w = load(" \r\n");
    // A tab widget signals only when its index changes, so the first tab has to be left before it
    // can be entered again. Entering it visits the rows in order and ends on the eighth.
    w->SSTab1->setCurrentIndex(1);
    w->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w->CurrentPort, 8);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->Command2_Click();
    const QString help = dialogs.prompts().value(0);
    // The line breaks of this text are LF CR, in that order, so a count of the usual CR LF would
    // not give 13.
    EXPECT_EQ(help.count(QStringLiteral("\n\r")), 13);
    EXPECT_TRUE(help.startsWith(QStringLiteral("You can determine what device is assigned to what com port by: \n\r")));
    EXPECT_TRUE(help.endsWith(QStringLiteral("Finally click on the comm port in the Select Rig column.")));
    w->Command7_Click();
    EXPECT_TRUE(dialogs.prompts().value(1).startsWith(QStringLiteral("To set up cw skimmer")));
    // This window is never shown in the test, so isVisible() would be false for any button.
    // isVisibleTo(w) asks instead whether the button would appear if the window were shown.
    EXPECT_FALSE(w->Command7->isVisibleTo(w));
    // Esc and F2 close without writing; so does "Close".
    const QByteArray before = readFile(QString::fromLatin1(kSettingsFileName));
    // Closing unloads the form, so each key needs a newly loaded one. Option[9] is changed first,
    // so that a close that saved would alter the file and fail the comparison below.
    for (int key : {27, 113}) {
        w = ui::form<RigSpeedF>();
        w->Option[9]->setChecked(true);
        w->Form_KeyDown(key);
        EXPECT_FALSE(ui::isLoaded<RigSpeedF>()) << key;
    }
    ui::form<RigSpeedF>()->Command3_Click();
    EXPECT_FALSE(ui::isLoaded<RigSpeedF>());
    EXPECT_EQ(readFile(QString::fromLatin1(kSettingsFileName)), before);
    // Outside summer time the bias gives UTC.
    ui::FakeClock clock(QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 0.1);
    ui::setClock(&clock);
    const QDateTime utc = ui::form<RigSpeedF>()->NowPlusTZBias();
    EXPECT_EQ(utc.time(), clock.utcNow().time());
    // The clock is a local object held by pointer, so it has to be taken out again before it goes
    // out of scope.
    ui::setClock(nullptr);
}

TEST_F(ConfigTest, TheMenuOpensTheWindowAndReopensItOnTheSpeedTab)
{
    // The silent sound device has to be in place before the main form is made, so that the form
    // does not reach for real sound hardware.
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>());
    MtrForm* main = ui::form<MtrForm>();
    // Both timers are stopped, so that no tick of the main form runs while the test drives the
    // menu.
    main->Timer1->setEnabled(false);
    main->Timer2->setEnabled(false);
    main->ConfigItem->trigger();
    RigSpeedF* w = ui::ifLoaded<RigSpeedF>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_NEAR(w->Width(), 9270, 15);
    EXPECT_NEAR(w->Height(), 5520, 15);
    w->SSTab1->setCurrentIndex(3);
    main->ConfigItem->trigger();
    EXPECT_EQ(ui::ifLoaded<RigSpeedF>(), w) << "shown as it stands";
    main->SpeedItem->trigger();
    // The speed item closes the window and opens another. Pending deletions are carried out here,
    // so what is found next is the new window; the pointer w must not be used from this point on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RigSpeedF* again = ui::ifLoaded<RigSpeedF>();
    ASSERT_NE(again, nullptr);
    // The old window was left on tab index 3, so index 2 shows that the menu item chose the tab.
    EXPECT_EQ(again->SSTab1->currentIndex(), 2);
    EXPECT_TRUE(again->isVisible());
}

TEST_F(ConfigTest, EveryControlOfEveryTabIsReachedByTabAndNamed)
{
    RigSpeedF* w = load(" \r\n");
    w->Show();
    for (int tab = 0; tab < 4; ++tab) {
        // Only the controls of the current tab page can take the focus, so the expected stops are
        // collected and walked afresh for each tab, with the window shown and in front.
        w->SSTab1->setCurrentIndex(tab);
        qvktest::bringToFront(w);
        const qvktest::TabStops stops = qvktest::tabStops(w);
        const qvktest::TabWalk walk = qvktest::walkTab(w);
        EXPECT_EQ(qvktest::missedStops(stops, walk), QStringList()) << tab;
        EXPECT_EQ(qvktest::unnamedControls(stops.controls), QStringList()) << tab;
    }
}

// ---- the saving close ----

TEST_F(ConfigTest, ASaveAppendsEveryKeyInItsOrderToAOneBlankFile)
{
    RigSpeedF* w = load(" \r\n");
    w->Command4_Click();
    EXPECT_FALSE(ui::isLoaded<RigSpeedF>());
    QStringList lines = savedLines();
    // takeLast() removes the empty entry that follows the final CR LF and checks it at the same
    // time; a last line without its ending would show up here as text.
    ASSERT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
    QStringList keys;
    // A line with no equals sign gives indexOf -1, so left(0) and an empty key. That is why the
    // first expected entry, written as a blank, is replaced by an empty string below.
    for (const QString& line : lines)
        keys << line.left(line.indexOf(u'=') + 1);
    QStringList expected{" ",          "INVERT=",    "ANTPORT=",   "ANTSPEED=",    "ANTSTART=",   "ANTSTOP=",
                         "ANTLPT1=",   "ANTLPT2=",   "PADDLECOM=", "PADDLELPT=",   "XPADJUST=",   "RIGPORT=",
                         "RIGSPEED=",  "RIGSTART=",  "RIGSTOP=",   "RIGNUMBER=",   "XRIG=",       "RIGTYPE=",
                         "COMMSPEED=", "COMMPORT=",  "CWSKIMMER=", "KYMODX=",      "POT2=",       "PIN5=",
                         "SIDETONE=",  "REVPADDLE=", "IGNOREPOT=", "HANGTIME=",    "XLEADTIME=",  "XTAILTIME=",
                         "FIRSTCHARZ=", "KEYINGCOMPX=", "SIDETONE2=", "USE2ND=",   "PADONLYSIDE=", "WINKEY1=",
                         "WINKEY2=",   "PTTLEADTIME=", "PTTTAILTIME="};
    expected[0] = QString();
    // Eight ports with five keys each add 40 lines, grouped by port and not by word, after the
    // blank line and the 38 single keys.
    for (int n = 1; n <= 8; ++n)
        for (const char* word : {"RIG ", "SPEED ", "STARTBIT ", "STOPBIT ", "KEYERPORT "})
            expected << QString::fromLatin1(word) + QString::number(n) + u'=';
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(lines.first(), QStringLiteral(" "));
    EXPECT_EQ(lines.last(), QStringLiteral("KEYERPORT 8=NONE"));
    // Some numbers are written with a blank before them, as "INVERT= 0", and others without, as
    // "CWSKIMMER=0". The comparison is of whole lines, so the difference counts.
    for (const char* line : {"INVERT= 0", "PADDLECOM= 0", "PADDLELPT= 0", "XPADJUST=NO", "CWSKIMMER=0", "RIGTYPE=",
                             "KYMODX=Iambic A", "SIDETONE2=True", "POT2=False", "WINKEY1= 0", "RIGPORT=1",
                             "RIG 3=NONE", "SPEED 3=9600", "STARTBIT 3=1"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    // The save goes through a temporary file, which must be gone when the window has closed.
    EXPECT_FALSE(QFile::exists(path(QString::fromLatin1(kSettingsTempName))));
}

TEST_F(ConfigTest, ASaveReplacesOnlyLinesThatBeginWithAKeyAndKeepsTheOthersAsTheyWere)
{
    // The lines cover the matching rules. DIRECTINVERT contains INVERT but does not begin with it,
    // so it stays. Small letters and leading blanks do not prevent a match, and the line is then
    // written anew in the key's own spelling.
    RigSpeedF* w = load("Fontname=Arial\r\n"
                        "DIRECTINVERT=1\r\n"
                        "INVERT=1\r\n"
                        "cwskimmer=12\r\n"
                        "RIGTYPE=Kenwood\r\n"
                        "RIGPORT=1 RIGSPEED=9600\r\n"
                        "PADDLECOM=3\r\n"
                        "  kymodx=Iambic B\r\n");
    w->KEYMODEx->setText(QStringLiteral("Ultimatic"));
    w->Option[8]->setChecked(true);
    w->Command5_Click();
    QStringList lines = savedLines();
    lines.removeLast();
    EXPECT_EQ(lines.mid(0, 8), (QStringList{"Fontname=Arial", "DIRECTINVERT=1", "INVERT= 0", "CWSKIMMER=19",
                                            "RIGTYPE=", "RIGPORT=2", "PADDLECOM= 3", "KYMODX=Ultimatic"}));
    // The second key of the two-key line was not met: it is appended.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("RIGSPEED=.*"))).size(), 1);
    EXPECT_GT(lines.indexOf(QRegularExpression(QStringLiteral("RIGSPEED=.*"))), 8);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("CWSKIMMER=.*"))).size(), 1);
    EXPECT_EQ(rig()->Rport->text(), QStringLiteral("2"));
}

TEST_F(ConfigTest, TheRigsOwnPortHandsItsBitsToTheRigPanel)
{
    struct Case
    {
        const char* bits;
        const char* rig;
    };
    // 1 and 2 are handed over as they are and an empty slot counts as 1. With 3 the panel's box is
    // left alone and keeps its 7.
    const Case cases[] = {{"2", "2"}, {"1", "1"}, {"", "1"}, {"3", "7"}};
    for (const Case& c : cases) {
        quenodel::Setup = KeyerSetup{};
        ui::resetForms();
        RigSpeedF* w = load("RIGPORT=2\r\nSTARTBIT 2=1\r\nSTOPBIT 2=1\r\nSTARTBIT 3=2\r\n");
        // 7 is a marker that no slot holds, so finding it after the save means the box was not
        // written.
        rig()->Rstart->setText(QStringLiteral("7"));
        rig()->RStop->setText(QStringLiteral("7"));
        // The slots are changed after the load, which would otherwise fill them from the file.
        // Port 3 gets 2, so that taking the bits of a port other than the rig's would show.
        quenodel::Setup.PortStartBits[2] = QString::fromLatin1(c.bits);
        quenodel::Setup.PortStopBits[2] = QString::fromLatin1(c.bits);
        quenodel::Setup.PortStartBits[3] = QStringLiteral("2");
        w->Command4_Click();
        EXPECT_EQ(rig()->Rstart->text(), QString::fromLatin1(c.rig)) << c.bits;
        EXPECT_EQ(rig()->RStop->text(), QString::fromLatin1(c.rig)) << c.bits;
        // The file gets the slot's own value, even the empty one or the 3 that the panel did not
        // take.
        EXPECT_TRUE(savedLines().contains(QStringLiteral("STARTBIT 2=") + QString::fromLatin1(c.bits))) << c.bits;
    }
}

TEST_F(ConfigTest, TheCom1QuestionGuardsTheCloseBoxAndThePortTabsSave)
{
    const QByteArray ini = "RIGPORT=1\r\n";
    ui::ScriptedDialogs dialogs;
    // The close box: Yes keeps the window open, No closes it and saves nothing.
    RigSpeedF* w = load(ini);
    // The question depends on rig port 1 being chosen, so this has to hold for the answers below
    // to be used at all.
    ASSERT_TRUE(w->Option[7]->isChecked());
    dialogs.answer(ui::vbYes);
    w->close();
    EXPECT_TRUE(ui::isLoaded<RigSpeedF>());
    dialogs.answer(ui::vbNo);
    w->close();
    EXPECT_FALSE(ui::isLoaded<RigSpeedF>());
    EXPECT_EQ(readFile(QString::fromLatin1(kSettingsFileName)), ini);
    // The port tab's Save: Yes writes nothing, No saves.
    w = load(ini);
    dialogs.answer(ui::vbYes);
    w->Command1_Click();
    EXPECT_TRUE(ui::isLoaded<RigSpeedF>());
    EXPECT_EQ(readFile(QString::fromLatin1(kSettingsFileName)), ini);
    dialogs.answer(ui::vbNo);
    w->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<RigSpeedF>());
    // The loaded file had a single line; more than 40 shows that the full set of keys was written.
    EXPECT_GT(savedLines().size(), 40);
    EXPECT_EQ(dialogs.prompts().size(), 4);
    EXPECT_TRUE(dialogs.prompts().first().startsWith(QStringLiteral("Are you sure COM1 is the default com port.")));
    // Another port: the close box asks nothing; other Saves never ask.
    w = load("RIGPORT=2\r\n");
    // No answer is queued from here on. The count of four, two from the close box and two from the
    // port tab's Save, must not grow.
    w->close();
    w = load(ini);
    w->Command14_Click();
    EXPECT_EQ(dialogs.prompts().size(), 4);
}

TEST_F(ConfigTest, ASavingCloseHandsTheRigToTheRigPanelAndKeepsItsPortsClosed)
{
    RigSpeedF* w = load("RIG 1=TS-850\r\nXRIG=TS-850\r\n");
    // Option[4] is 9600 and the rig's port is the current row, so the choice comes back as
    // RIGSPEED=9600 in the saved file.
    w->Option[4]->setChecked(true);
    w->Command4_Click();
    EXPECT_EQ(quenodel::Setup.CurrentRig, QStringLiteral("TS-850"));
    const QStringList lines = savedLines();
    for (const char* line : {"RIGPORT=1", "RIGSPEED=9600", "RIGSTART=", "RIGSTOP=", "XRIG=TS-850"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    EXPECT_FALSE(rig()->MSComm1->isOpen());
    EXPECT_FALSE(rig()->MSComm2->isOpen());
    EXPECT_FALSE(rig()->isVisible());
    // A rig port of 0 leaves the rig as it was.
    w = load("RIGPORT=0\r\n");
    w->Command4_Click();
    EXPECT_EQ(quenodel::Setup.CurrentRig, QStringLiteral("TS-850"));
    // Without the keys the panel keeps its boxes: port 1, no speed.
    quenodel::Setup = KeyerSetup{};
    ui::resetForms();
    load("FOO=1\r\n");
    EXPECT_EQ(rig()->Rport->text(), QStringLiteral("1"));
    EXPECT_TRUE(rig()->Rspeed->text().isEmpty());
    // Form_Unload reports through this argument; 0 means that the panel lets the unload go on.
    int cancel = 0;
    rig()->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
}

TEST_F(ConfigTest, SaveAndInitializeOpensTheKeyerPortOnlyForAWinKey)
{
    struct Case
    {
        const char* keyer;
        const char* device;   // of COM3, and of COM1
        std::vector<int> opened;
    };
    // Opening needs both a COM keyer port and a WinKey standing on it. NONE opens nothing although
    // a WinKey is there, and COM3 with a TS-850 is no WinKey. COM1 gets the same device because
    // "LPT1" looks at row 1's device, so that case has no WinKey to find either.
    const Case cases[] = {{"COM3", "Winkey", {3}}, {"NONE", "Winkey", {}}, {"LPT1", "NONE", {}}, {"COM3", "TS-850", {}}};
    for (const Case& c : cases) {
        quenodel::Setup = KeyerSetup{};
        ui::resetForms();
        dectest::FakeWinKey winKey(3);
        RigSpeedF* w = load(QByteArray("RIGPORT=2\r\nWINKEY1=2\r\nKEYERPORT 2=") + c.keyer + "\r\nRIG 3=" + c.device +
                            "\r\nRIG 1=" + c.device + "\r\n");
        w->Command6_Click();
        EXPECT_EQ(ui::form<Kestrion>()->portsOpened(), c.opened) << c.keyer << " " << c.device;
        // The save takes place in every case, whether or not a port was opened.
        EXPECT_TRUE(savedLines().contains(QStringLiteral("KEYERPORT 2=") + QString::fromLatin1(c.keyer))) << c.keyer;
    }
}

} // namespace
