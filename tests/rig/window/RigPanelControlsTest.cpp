// The rig panel's function button array and selectors, function and FF
// keys, the memory buttons, the split follow-up, Auto Info, noise reduction,
// the meter face, polling, the client item, help and the audio streamer.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/startup/StationSettings.h"
#include "dialogs/HelpForm.h"
#include "platform/Convert.h"
#include "rig/window/PanelWindows.h"
#include "rig/window/RIGform.h"
#include "rig/window/RigPanelRules.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace {

class RigPanelControlsTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        rig->Timer1->setEnabled(false);
        // Activated on a rig port that is not open: commands are chosen and
        // their lamps set, nothing is written.
        RigWindowActivated = 1;
        rig->Rport->setText(QStringLiteral("2"));
        for (CandyButton* b : rig->CandyButton1)
            if (b)
                b->setColorButtonUp(ole(ButtonOffColor));
        rig->SentCommands.clear();
    }
    static void clearSpeech() { ui::form<TTSSetup>()->SPKBX->clear(); }
    void off(CandyButton* b) { b->setColorButtonUp(ole(ButtonOffColor)); }
    void on(CandyButton* b) { b->setColorButtonUp(ole(ButtonOnColor)); }
};

// ---- the function button array ----

TEST_F(RigPanelControlsTest, EachElementSendsItsCommandAndSwitchesItsLampOnce)
{
    struct Case
    {
        int index;
        QString* templ;
        const char* text;
        const char* sent; // "" for nothing
        bool litAfter;
        const char* spoken;
    };
    const Case cases[] = {
        {0, &RigDef.User5, "NB;", "xUSER5", true, "NB ON"},
        // With an on/off pair the sender switches the lamp, after the speech.
        {0, &RigDef.User5, "NB1;/NB0;", "xUSER5", true, "NB Off"},
        {1, &RigDef.User6, "PA1;", "xUSER6", true, "IPO ON"},
        {4, &RigDef.User7, "RA01;/RA00;", "xUSER7", true, "RFa ON"},
        {6, &RigDef.Band, "BI;", "xBand", true, "CW Break In is ON"},
        {11, &RigDef.BDesc, "PR1;", "XPROC", true, "PR ON"},
        {12, &RigDef.ADesc, "RX;", "XRCV", true, ""},
        {13, &RigDef.Memo6, "NA1;", "xMemo6", true, ""},
        {25, nullptr, "", "XSLONOFF5", false, ""},
        {35, nullptr, "", "XSLONOFF15", false, ""},
        {36, nullptr, "", "", false, ""},
    };
    SpeechOn = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + c.text);
        if (c.templ)
            *c.templ = QString::fromLatin1(c.text);
        UserKeyOn = {};
        BandKeyOn = false;
        CandyButton* b = rig->CandyButton1[static_cast<size_t>(c.index)];
        off(b);
        rig->SentCommands.clear();
        clearSpeech();
        rig->CandyButton1_MouseDown(c.index, 1, 0, 0, 0);
        EXPECT_EQ(rig->SentCommands, c.sent[0] ? QStringList{QString::fromLatin1(c.sent)} : QStringList());
        EXPECT_EQ(lit(b), c.litAfter);
        EXPECT_EQ(spoken(), QString::fromLatin1(c.spoken));
    }
    // A switch without an on/off pair pressed twice is back where it was.
    off(rig->CandyButton1[0]);
    rig->SentCommands.clear();
    RigDef.User5 = QStringLiteral("NB;");
    rig->CandyButton1_MouseDown(0);
    rig->CandyButton1_MouseDown(0);
    EXPECT_EQ(rig->SentCommands, (QStringList{"xUSER5", "xUSER5"}));
    EXPECT_FALSE(lit(rig->CandyButton1[0]));
    // The noise blanker also speaks on release.
    rig->CandyButton1_MouseUp(0);
    EXPECT_EQ(spoken(), QStringLiteral("Noise Blanker Is Off"));
    // XIT shows its lamp with the button.
    rig->Shape8->hide();
    rig->CandyButton1_MouseDown(8);
    EXPECT_FALSE(rig->Shape8->isHidden());
    EXPECT_TRUE(lit(rig->CandyButton1[8]));
    EXPECT_EQ(rig->SentCommands.last(), QStringLiteral("XXIT"));
}

TEST_F(RigPanelControlsTest, DwSwitchTurnsPollingOnAndModeKeysReleaseFunctionSix)
{
    rig->CandyButton1[1]->setCaption(QStringLiteral("DW"));
    rig->PollOn->hide();
    rig->CandyButton1_MouseDown(1);
    EXPECT_FALSE(rig->PollOn->isHidden());
    EXPECT_EQ(rig->SentCommands, QStringList{"xUSER6"});
    rig->CandyButton1_MouseDown(1);
    EXPECT_FALSE(rig->PollOn->isHidden());

    struct Case
    {
        const char* mode;
        bool key6Lit;
        QStringList sent;
    };
    const Case cases[] = {
        {"  CW", true, {"XFN6", "XRTTY"}},
        {"  USB", true, {"XRTTY"}},
        {"  CW", false, {"XRTTY"}},
    };
    RigDef.Function[6] = QStringLiteral("00A8000001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        rig->Mode->setCaption(QString::fromLatin1(c.mode));
        c.key6Lit ? on(rig->Command7) : off(rig->Command7);
        FnKeyOn[6] = c.key6Lit;
        rig->SentCommands.clear();
        rig->CandyButton1_MouseDown(2);
        EXPECT_EQ(rig->SentCommands, c.sent);
    }
}

// ---- the selectors ----

TEST_F(RigPanelControlsTest, MeterSelectorSendsReportsAndSpeaksTheStateOnlyAfterVdd)
{
    for (size_t n = 1; n <= 6; ++n)
        RigDef.Meter[n] = QStringLiteral("RM%1;").arg(n);
    SpeechOn = 1;
    rig->Label7[6]->setCaption(QStringLiteral("ALC"));
    QStringList captions;
    QStringList speech;
    for (int press = 0; press < 6; ++press) {
        rig->CandyButton1_MouseDown(5);
        captions << rig->Label7[6]->Caption();
        speech << spoken();
    }
    EXPECT_EQ(captions, (QStringList{"Pwr", "SWR", "ID", "VDD", "Comp", "ALC"}));
    EXPECT_EQ(rig->SentCommands, captions);
    EXPECT_EQ(speech, (QStringList{"Meter = Pwr", "Meter = SWR", "Meter = ID", "Meter = VDD", "MTR Off", "Meter = ALC"}));
    // Without Meter3 and Meter4 their numbers show and nothing is sent.
    RigDef.Meter[3].clear();
    RigDef.Meter[4].clear();
    rig->Label7[6]->setCaption(QStringLiteral("Pwr"));
    rig->SentCommands.clear();
    captions.clear();
    for (int press = 0; press < 3; ++press) {
        rig->CandyButton1_MouseDown(5);
        captions << rig->Label7[6]->Caption();
    }
    EXPECT_EQ(captions, (QStringList{"4", "5", "VDD"}));
    EXPECT_EQ(rig->SentCommands, QStringList{"VDD"});
    // An empty caption is no setting: nothing happens.
    rig->Label7[6]->setCaption(QString());
    rig->SentCommands.clear();
    rig->CandyButton1_MouseDown(5);
    EXPECT_TRUE(rig->Label7[6]->Caption().isEmpty());
    EXPECT_TRUE(rig->SentCommands.isEmpty());
}

TEST_F(RigPanelControlsTest, AgcAndUserSelectorsStepFromAnEmptyLabel)
{
    SpeechOn = 1;
    RigDef.AGC[1] = QStringLiteral("GT000;");
    rig->CandyButton1_MouseDown(7);
    EXPECT_EQ(rig->Label7[7]->Caption(), QStringLiteral("OFF"));
    EXPECT_EQ(rig->SentCommands, QStringList{"AGCOFF"});
    EXPECT_EQ(spoken(), QStringLiteral("Ay Gee see = OFF"));
    RigDef.AGC[2].clear();
    rig->CandyButton1_MouseDown(7);
    EXPECT_EQ(rig->Label7[7]->Caption(), QStringLiteral("2"));
    EXPECT_EQ(rig->SentCommands.size(), 1);

    RigDef.USRD = {QString(), QStringLiteral("A"), QStringLiteral("B"), QString(), QString()};
    rig->SentCommands.clear();
    QStringList captions;
    for (int press = 0; press < 4; ++press) {
        rig->CandyButton1_MouseDown(9);
        captions << rig->Label7[0]->Caption();
    }
    EXPECT_EQ(captions, (QStringList{"A", "B", "", "A"}));
    EXPECT_EQ(rig->SentCommands, (QStringList{"XUSRF1", "XUSRF2", "XUSRF3", "XUSRF1"}));
    EXPECT_EQ(spoken(), QStringLiteral("A"));
}

TEST_F(RigPanelControlsTest, UserLabelMovesTheGainBarOnlyStrictlyInsideItsRange)
{
    rig->AFGain->setMax(0);
    rig->AFGain->setMin(255);
    struct Case
    {
        int start;
        int button;
        int after;
    };
    for (const Case& c : {Case{1, 2, 1}, Case{254, 1, 254}, Case{100, 1, 101}, Case{100, 2, 99}, Case{100, 4, 101}}) {
        rig->AFGain->setValue(c.start);
        rig->Label7_MouseDown(0, c.button);
        EXPECT_EQ(rig->AFGain->Value(), c.after) << c.start << " " << c.button;
    }
    rig->AFGain->setValue(100);
    rig->Label7_MouseDown(6, 1);
    EXPECT_EQ(rig->AFGain->Value(), 100);
}

// ---- function and FF keys ----

TEST_F(RigPanelControlsTest, FunctionKeysAlternateTheirPairAndOpenTheirNoteBox)
{
    RigDef.Function[2] = QStringLiteral("NR1;/NR0;");
    RigDef.Function[3] = QStringLiteral("BC1;");
    off(rig->Command3);
    off(rig->Command4);
    rig->functionKey_Click(2);
    EXPECT_TRUE(lit(rig->Command3));
    rig->functionKey_Click(2);
    EXPECT_FALSE(lit(rig->Command3));
    rig->functionKey_Click(3);
    rig->functionKey_Click(3);
    EXPECT_EQ(rig->Command4->ColorButtonUp(), ole(ButtonOffColor));
    EXPECT_EQ(rig->SentCommands, (QStringList{"XFN2", "XFN2", "XFN3", "XFN3"}));

    // A right press opens the note box, speech or no speech.
    rig->Show();
    rig->functionKey_MouseDown(4, 2);
    EXPECT_TRUE(rig->Text5[3]->isVisible());
    EXPECT_TRUE(spoken().isEmpty());
    SpeechOn = 1;
    rig->functionKey_MouseDown(1, 2);
    EXPECT_EQ(spoken(), QStringLiteral("Function 1"));
    EXPECT_TRUE(rig->Text5[0]->isVisible());
    // Release speaks the rig's caption and the state the click brings.
    rig->Command4->setCaption(QStringLiteral("SPLT"));
    rig->functionKey_MouseUp(3);
    EXPECT_EQ(spoken(), QStringLiteral("SPLT is On"));
    on(rig->Command4);
    rig->functionKey_MouseUp(3);
    EXPECT_EQ(spoken(), QStringLiteral("SPLT is off"));
    // The description is the tip only while prompts are wanted.
    RigDef.Fdesc[5] = QStringLiteral("Split on/off");
    rig->Command6->setToolTip(QStringLiteral("old"));
    rig->functionKey_MouseMove(5);
    EXPECT_EQ(rig->Command6->toolTip(), QStringLiteral("old"));
    DisplayPrompts = 1;
    rig->functionKey_MouseMove(5);
    EXPECT_EQ(rig->Command6->toolTip(), QStringLiteral("Split on/off"));
    // FF keys: the rig's tip, or the fixed one.
    RigDef.FFT[2] = QStringLiteral("Contour");
    rig->FF_MouseMove(1);
    rig->FF_MouseMove(2);
    EXPECT_EQ(rig->FF[1]->toolTip(), QStringLiteral("FF1 Tooltip for this button has not been defined in COMMAND. Right "
                                                    "click on Field to set tooltip"));
    EXPECT_EQ(rig->FF[2]->toolTip(), QStringLiteral("Contour"));
    rig->FF_Click(5);
    EXPECT_EQ(rig->SentCommands.last(), QStringLiteral("XFF5"));
}

TEST_F(RigPanelControlsTest, SplitKeyShowsVfoBWhileTransmittingAndAsksForTheDialAfterwards)
{
    RigDef.RigName = QStringLiteral("NONE");
    rig->FreqDisp->setText(QStringLiteral("14025.00"));
    rig->VFOBText->setText(QStringLiteral("14030.00"));
    rig->XmitDot1->show();
    rig->SentCommands.clear();
    // Unlit, or captioned otherwise: nothing.
    rig->Command5->setCaption(QStringLiteral("sPlT"));
    off(rig->Command5);
    rig->Switch();
    rig->Command6->setCaption(QStringLiteral("SPLIT"));
    on(rig->Command6);
    rig->Switch();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
    // A lit "SPLT" key in any letter case.
    on(rig->Command5);
    rig->Switch();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14030.00"));
    EXPECT_EQ(SplitSavedFreq, QStringLiteral("14025.00"));
    EXPECT_TRUE(rig->SentCommands.isEmpty());
    rig->XmitDot1->hide();
    rig->Switch();
    EXPECT_EQ(rig->SentCommands, QStringList{"XGETFREQ"});
    EXPECT_EQ(PendingRequestTag, QStringLiteral("F"));
    EXPECT_EQ(FreqFromRig, 0);
}

// ---- memories ----

TEST_F(RigPanelControlsTest, MemNoteIsTheDescriptionAndMarksNoKey)
{
    RigDef.RigName = QStringLiteral("Alpha");
    rig->FreqDisp->setText(QStringLiteral("14025.50"));
    rig->Mode->setCaption(QStringLiteral("  CW"));
    rig->Text5[2]->setText(QStringLiteral("wide"));
    ui::ScriptedDialogs dialogs;
    // A quote is refused and asked again; "3" is then the note.
    dialogs.answerText(QStringLiteral("say \"hi\"")).answer(ui::vbOK).answerText(QStringLiteral("3"));
    rig->Command23_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Enter a note for this memory location.",
                                              "Please do not include the 'QUOTE' sign in the text",
                                              "Enter a note for this memory location."}));
    platform::Database d = db();
    platform::Recordset rs = d.openDynaset(QStringLiteral("SELECT * FROM rigfn WHERE RigName = ?"), {QStringLiteral("Alpha")});
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(conv::Nz(rs.field(QStringLiteral("Desc"))), QStringLiteral("3"));
    EXPECT_EQ(conv::Nz(rs.field(QStringLiteral("FNT3"))), QStringLiteral("wide"));
    for (int n = 1; n <= 9; ++n)
        EXPECT_FALSE(rs.field(QStringLiteral("FNP%1").arg(n)).toBool()) << n;
    EXPECT_TRUE(FnDesc.isEmpty());
    // Cancel stores nothing.
    rig->FreqDisp->setText(QStringLiteral("7010.00"));
    dialogs.cancel();
    rig->Command23_Click();
    EXPECT_EQ(rowCount(QStringLiteral("rigfn")), 1);
    EXPECT_TRUE(rig->SentCommands.isEmpty());
}

TEST_F(RigPanelControlsTest, FuncListsNineLinesAndOtherButtonsOpenTheMemoryWindows)
{
    RigDef.Fdesc = {};
    RigDef.Fdesc[1] = QStringLiteral("Noise");
    rig->Command2->setCaption(QStringLiteral("NR"));
    for (int n = 2; n <= 9; ++n)
        rig->functionKey(n)->setCaption(QString());
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->Command25_MouseDown(1);
    QString expected = QStringLiteral("F1= NR , Noise\r\n");
    for (int n = 2; n <= 9; ++n)
        expected += QStringLiteral("F%1=  , .\r\n").arg(n);
    EXPECT_EQ(dialogs.prompts(), QStringList{expected});
    EXPECT_EQ(RigPanelRules::functionList({}, {}).count(QStringLiteral("\r\n")), 9);

    SpeechOn = 1;
    rig->Command25_MouseDown(2);
    EXPECT_EQ(spoken(), QStringLiteral("Display functions"));
    EXPECT_TRUE(ui::isLoaded<ImpExp>() && ui::form<ImpExp>()->isVisible());
    rig->Command31_MouseDown(4);
    EXPECT_TRUE(ui::isLoaded<FNForm>() && ui::form<FNForm>()->isVisible());
    // A left Clear empties the note boxes; without a memory there is no message.
    RigDef.RigName = QStringLiteral("Alpha");
    rig->Text5[4]->setText(QStringLiteral("x"));
    rig->Command31_MouseDown(1);
    EXPECT_TRUE(rig->Text5[4]->text().isEmpty());
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

// ---- Auto Info, noise reduction, meter face ----

TEST_F(RigPanelControlsTest, AutoInfoAndNoiseReductionSwitchTheirLamps)
{
    SpeechOn = 1;
    RigDef.GENOFF = QStringLiteral("AI2;");
    off(rig->Command15);
    rig->Command15_Click();
    EXPECT_TRUE(lit(rig->Command15));
    EXPECT_EQ(spoken(), QStringLiteral("Auto Info ON"));
    rig->Command15_Click();
    EXPECT_FALSE(lit(rig->Command15));
    EXPECT_EQ(spoken(), QStringLiteral("Auto Info Off"));
    // A colour that is neither counts as on, with or without a pair.
    for (const char* templ : {"AI2;", "AI2;/AI0;"}) {
        RigDef.GENOFF = QString::fromLatin1(templ);
        rig->Command15->setColorButtonUp(0x123456);
        rig->Command15_Click();
        EXPECT_EQ(rig->Command15->ColorButtonUp(), ole(ButtonOffColor)) << templ;
    }
    EXPECT_EQ(rig->SentCommands.count(QStringLiteral("XAUTOINFO")), 4);
    // Its release speaks the state to come.
    on(rig->Command15);
    rig->Command15_MouseUp();
    EXPECT_EQ(spoken(), QStringLiteral("Auto Information is OFF"));
    // Its tip is set without prompts; noise reduction's is not.
    DisplayPrompts = 0;
    rig->Command15_MouseMove();
    rig->Command42_MouseMove();
    EXPECT_EQ(rig->Command15->toolTip(), QStringLiteral("KENWOOD only AI, (Automatic Information) on/off"));
    EXPECT_TRUE(rig->Command42->toolTip().isEmpty());
    DisplayPrompts = 1;
    RigDef.tooltip[3] = QStringLiteral("DSP NR");
    rig->Command42_MouseMove();
    EXPECT_EQ(rig->Command42->toolTip(), QStringLiteral("DSP NR"));

    RigDef.User8.clear();
    off(rig->Command42);
    rig->Command42_Click();
    EXPECT_TRUE(lit(rig->Command42));
    rig->Command42_MouseUp();
    EXPECT_EQ(spoken(), QStringLiteral("Noise Reduction is Off"));
}

TEST_F(RigPanelControlsTest, MeterFaceGoesRoundFiveFaces)
{
    MeterFaceChoice = 2;
    QList<int> faces;
    for (int press = 0; press < 5; ++press) {
        rig->Command24_Click();
        faces << MeterFaceChoice;
    }
    EXPECT_EQ(faces, (QList<int>{3, 4, 0, 1, 2}));
    MeterFaceChoice = 7;
    rig->Command24_Click();
    EXPECT_EQ(MeterFaceChoice, 7);
    EXPECT_TRUE(rig->SentCommands.isEmpty());
}

// ---- polling, client item, chat, help, streamer ----

TEST_F(RigPanelControlsTest, PollingButtonAndTheClientItem)
{
    rig->PollOn->hide();
    rig->Polling_MouseDown(2);
    EXPECT_TRUE(ui::isLoaded<AuditSMeter>() && ui::form<AuditSMeter>()->isVisible());
    EXPECT_FALSE(rig->PollOn->isHidden());
    rig->Polling_MouseDown(2);
    EXPECT_FALSE(rig->PollOn->isHidden());
    rig->Polling_MouseDown(1);
    EXPECT_TRUE(rig->PollOn->isHidden());

    // Unticking "I Am A Client" restores the captions and hides the lamp.
    ClientMode = 1;
    FT2000RCLoggedIn = true;
    rig->IAAC->setChecked(true);
    rig->IAAC->setText(QStringLiteral("I Am A Client Attaching to 10.0.0.5:4532"));
    rig->Shape9->show();
    rig->IAAC->trigger();
    EXPECT_EQ(ClientMode, 0);
    EXPECT_FALSE(rig->IAAC->isChecked());
    EXPECT_EQ(ui::withoutAccessKey(rig->IAAC->text()), QStringLiteral("I Am A Client"));
    EXPECT_EQ(rig->CandyButton2->Caption(), QStringLiteral("Connect"));
    EXPECT_TRUE(rig->Shape9->isHidden());
    EXPECT_FALSE(FT2000RCLoggedIn);
    // Ticking it asks for the address.
    rig->IAAC->trigger();
    EXPECT_TRUE(ui::isLoaded<SelectIPPort>() && ui::form<SelectIPPort>()->isVisible());
    EXPECT_FALSE(rig->IAAC->isChecked());

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    rig->Chat_Click();
    rig->ASR_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{"This feature is designed to work with Velkaron running on the server",
                                              "Not Connected"}));
}

TEST_F(RigPanelControlsTest, HelpAndHints)
{
    rig->HP_Click();
    rig->HP_Click();
    HelpForm* help = ui::form<HelpForm>();
    // The box keeps the lines; its text gives them back ended by LF.
    EXPECT_EQ(help->HelpText->toPlainText(), RigPanelRules::panelHelpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_TRUE(help->isVisible());

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    rig->Hints_Click();
    EXPECT_TRUE(spoken().isEmpty());
    SpeechOn = 1;
    rig->Hints_Click();
    EXPECT_EQ(spoken(), RigPanelRules::hintSpeech());
    EXPECT_EQ(dialogs.prompts(), (QStringList{RigPanelRules::hintMessage(), RigPanelRules::hintMessage()}));
}

TEST_F(RigPanelControlsTest, AudioStreamerStartsFromTheProgramFolder)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->ADS_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"File not found Please make sure quillbeam.exe is in the QVK folder."});
    // A program of that name in any letter case is started without a shell.
    const QString marker = QDir::current().absoluteFilePath(QStringLiteral("started.txt"));
    writeFile(QStringLiteral("quillbeam.EXE"), ("#!/bin/sh\necho $# > '" + marker + "'\n").toUtf8());
    QFile::setPermissions(QStringLiteral("quillbeam.EXE"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    rig->ADS_Click();
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo(marker).size() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(readFile(QStringLiteral("started.txt")), QByteArray("0\n"));
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

} // namespace
