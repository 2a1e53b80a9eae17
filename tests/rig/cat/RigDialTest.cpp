// The rig window's dial: the frequency chain, band switching, the band plan
// pass, VFO A and B, general coverage, the knob, the tuning bar and the
// hold-to-tune arrows, on the loaded window with a fake clock.
#include "PtyPair.h"
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Socket.h"
#include "rig/cat/DialState.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"

#include <QElapsedTimer>
#include "rig/scan/SMeter.h"
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

class RigDialTest : public rigtest::LoadedRigTest
{
protected:
    // The rig window on the desk: only then does its dial give the contact
    // its frequency.
    void showRig()
    {
        rig->Show();
        QApplication::processEvents();
    }
    // Writes the dial as other windows do.
    void tune(const char* text) { rig->FreqDisp->setText(QLatin1String(text)); }
};

TEST_F(RigDialTest, EveryChangeSetsBandEdgesBarAndVfoBox)
{
    showRig();
    struct Case
    {
        const char* dial;
        int16_t code;
        const char* band;
        double from, to;
        int barMax, barMin, barValue;
        const char* vfo;
    };
    // Each row follows the one before (the bar keeps its value off the band).
    const Case cases[] = {
        {"14001.00", 20, "20", 14000, 14350, 14000, 14350, 14001, " 5499"},
        {"14000.00", 20, "20", 14000, 14350, 14000, 14350, 14000, " 5500"},
        {"14250.00", 20, "20", 14000, 14350, 14000, 14350, 14250, " 5250"},
        {"14350.01", 0, "20", 14000, 14350, 14000, 14350, 14250, "-8850.01"},
        // A typed frequency on another band: the bar counts from the new band.
        {"50125.00", 6, "6", 50000, 54000, 10000, 14000, 10125, "-8850.01"},
        {"1296000.00", 23, "23", 1240000, 1300000, 0, 30000, 28000, "-50500"},
        {"18100.00", 17, "17", 18068, 18168, 18068, 18168, 18100, "-50500"},
        {"5332.00", 60, "60", 5250, 5450, 5250, 5450, 5332, "-50500"},
        {"3525.00", 80, "80", 3500, 4000, 3500, 4000, 3525, " 5475"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        tune(c.dial);
        EXPECT_EQ(rig->BandCode, c.code);
        EXPECT_EQ(CurBand, QLatin1String(c.band));
        EXPECT_EQ(rig->FromFreq, c.from);
        EXPECT_EQ(rig->ToFreq, c.to);
        EXPECT_EQ(rig->HScroll1->Max(), c.barMax);
        EXPECT_EQ(rig->HScroll1->Min(), c.barMin);
        EXPECT_EQ(rig->HScroll1->Value(), c.barValue);
        EXPECT_EQ(rig->VFO->text(), QLatin1String(c.vfo));
        EXPECT_EQ(rig->CurFreq, QString::fromLatin1(c.dial).toDouble());
        EXPECT_EQ(QsoCols[2], QLatin1String(c.dial));
    }
    EXPECT_EQ(rig->FromF->text(), QStringLiteral(" 3500"));
    EXPECT_EQ(rig->ToF->text(), QStringLiteral(" 4000"));
}

TEST_F(RigDialTest, GuardedTextOnlyReachesVfoBAndNoFrequencyChangesNothing)
{
    showRig();
    tune("14025.00");
    rig->Shape30->show();
    FreqFromRig = kTrue;
    tune("7010.00");
    FreqFromRig = kFalse;
    EXPECT_EQ(rig->VFOBText->text(), QStringLiteral("7010.00"));
    EXPECT_EQ(rig->BandCode, 20);
    EXPECT_EQ(rig->CurFreq, 14025);
    EXPECT_EQ(QsoCols[2], QStringLiteral("14025.00"));
    // Text that is no frequency (a call typed where the dial is) tunes nothing.
    for (const char* text : {"K1ABC", "", "0", "-7000"}) {
        tune(text);
        EXPECT_EQ(rig->VFOBText->text(), QStringLiteral("7010.00")) << text;
        EXPECT_EQ(QsoCols[2], QStringLiteral("14025.00")) << text;
        EXPECT_EQ(rig->CurFreq, 14025) << text;
    }
    // With RIT on the dial moves on the panel only.
    rig->Shape23->show();
    rig->Command58->setColorButtonUp(ole(ButtonOnColor));
    tune("14025.50");
    EXPECT_EQ(rig->CurFreq, 14025);
    EXPECT_EQ(QsoCols[2], QStringLiteral("14025.50"));
    EXPECT_EQ(spoken(), QStringLiteral("Frequency is 14025.5"));
    rig->Shape23->hide();
    tune("7040.10");
    EXPECT_EQ(spoken(), QStringLiteral("Frequency is 7040.1"));
    tune("7000.00");
    EXPECT_EQ(spoken(), QStringLiteral("Frequency is 7000"));
}

TEST_F(RigDialTest, TheDialShiftsThePracticePitchOfFourSlots)
{
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true));
    platform::makeToneWav(path(QStringLiteral("cw.WAV")), 563, 100, 39690, 0.5);
    for (int slot = 1; slot <= 6; ++slot)
        ASSERT_NE(Module1::LoadSoundBuffer(QStringLiteral("cw.WAV"), slot, 20000), nullptr);
    ShuttingDown = kTrue; // the main window without its start-up
    Kestrion* k = ui::form<Kestrion>();
    ShuttingDown = kFalse;
    k->QRN->blockSignals(true); // ticked without starting the practice sounds
    k->QRN->setValue(1);
    k->QRN->blockSignals(false);
    auto rates = [] {
        QList<int> r;
        for (int slot = 1; slot <= 6; ++slot)
            r << Module1::SoundBufferSlot(slot)->frequency();
        return r;
    };
    // The first change counts as a move up from 0.
    tune("14010.00");
    EXPECT_EQ(rates(), (QList<int>{20000, 19000, 19000, 20000, 19000, 19000}));
    EXPECT_EQ(PracticeState.DialOffset, -1000);
    tune("14005.00");
    tune("14004.00");
    EXPECT_EQ(rates(), (QList<int>{20000, 21000, 21000, 20000, 21000, 21000}));
    EXPECT_EQ(PracticeState.DialOffset, 1000);
    // The same frequency again (written as another text) changes no pitch.
    tune("14004.0");
    EXPECT_EQ(PracticeState.DialOffset, 1000);
    Module1::ClearSoundBuffers();
    platform::AudioDevice::setInstance(nullptr);
}

TEST_F(RigDialTest, CitLeavesTheVfoBoxOnBandsWithoutADial)
{
    for (const char* dial : {"18100.00", "10120.00", "5332.00", "24900.00", "50100.00", "144200.00", "432100.00"}) {
        rig->VFO->setText(QStringLiteral("x"));
        tune(dial);
        EXPECT_EQ(rig->VFO->text(), QStringLiteral("x")) << dial;
        EXPECT_EQ(rig->CurFreq, QString::fromLatin1(dial).toDouble()) << dial;
    }
}

TEST_F(RigDialTest, SetLimitsUnderGeneralCoverageAndGenClick)
{
    tune("7010.00");
    rig->GenClick();
    EXPECT_EQ(rig->FromFreq, 100);
    EXPECT_EQ(rig->ToFreq, 30000);
    EXPECT_EQ(rig->HScroll1->Min(), 30000);
    EXPECT_EQ(rig->HScroll1->Max(), 100);
    EXPECT_FALSE(rig->GenDot->isHidden());
    EXPECT_EQ(rig->SentCommands, QStringList{"XGENON"});
    // Limits, the chain and the bar leave general coverage alone.
    rig->SetLimits(QString());
    tune("14010.00");
    EXPECT_EQ(rig->FromFreq, 100);
    EXPECT_EQ(rig->ToFreq, 30000);
    EXPECT_EQ(rig->HScroll1->Min(), 30000);
    EXPECT_EQ(rig->BandCode, 20);
    EXPECT_EQ(rig->CurFreq, 14010);
    // A second call only resets the edges.
    rig->FromFreq = 1;
    rig->GenClick();
    EXPECT_EQ(rig->FromFreq, 100);
    EXPECT_EQ(rig->SentCommands, QStringList{"XGENON"});
    // Band code 0 rewrites the edge labels from the edges held.
    GenCoverageOn = kFalse;
    rig->BandCode = 0;
    rig->FromF->setText(QString());
    rig->SetLimits(QString());
    EXPECT_EQ(rig->FromF->text(), QStringLiteral(" 100"));
}

// ---- band switching ----

TEST_F(RigDialTest, BandSwitchTunesToMemoryOrDefault)
{
    struct Case
    {
        void (*switchTo)(RIGform&);
        const char* memory;
        const char* mode;
        bool narrow;
        const char* dial;
        const char* caption;
        QStringList commands;
    };
    const Case cases[] = {
        {[](RIGform& r) { r.SetBand20(); }, "", "", false, "14000.00", "  CW", {"XCWW"}},
        {[](RIGform& r) { r.SetBand20(); }, "0", "USB", true, "14000.00", "  CW", {"XCWN"}},
        {[](RIGform& r) { r.SetBand20(); }, "14205.00", "USB", false, "14205.00", "USB", {"XUSB"}},
        {[](RIGform& r) { r.SetBand20(); }, "14205.00", "", false, "14205.00", "", {}},
        {[](RIGform& r) { r.setband160(); }, "", "", false, "1800.00", "  CW", {"XCWW", "XCWW"}},
        {[](RIGform& r) { r.setband160(); }, "", "", true, "1800.00", "  CW", {"XCWW", "XCWN"}},
        {[](RIGform& r) { r.setband12(); }, "", "", false, "24890.00", "  CW", {"XCWW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        tune("7010.00");
        rig->Mode->setText(QStringLiteral("LSB"));
        BandFreqMemory.fill(QString());
        BandModeMemory.fill(QString());
        BandFreqMemory[4] = QLatin1String(c.memory);
        BandModeMemory[4] = QLatin1String(c.mode);
        NarrowOn = c.narrow;
        rig->SentCommands.clear();
        c.switchTo(*rig);
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.dial));
        EXPECT_EQ(rig->Mode->text(), QLatin1String(c.caption));
        EXPECT_EQ(rig->SentCommands, c.commands);
        EXPECT_EQ(rig->CurFreq, QString::fromLatin1(c.dial).toDouble());
    }
    // The 12 m default lies in the band: the chain finds it.
    EXPECT_EQ(rig->BandCode, 12);
    EXPECT_EQ(rig->FromFreq, 24890);
}

TEST_F(RigDialTest, BandSwitchStepSpeechAndHiddenWindow)
{
    ASSERT_FALSE(rig->isVisible());
    using Switch = void (*)(RIGform&);
    for (Switch switchTo : {Switch([](RIGform& r) { r.setband12(); }), Switch([](RIGform& r) { r.setband6(); }),
                            Switch([](RIGform& r) { r.setband2(); })}) {
        rig->TuneStep = 1.0;
        rig->Channel->setText(QStringLiteral("1"));
        switchTo(*rig);
        EXPECT_EQ(rig->TuneStep, 1.0);
        EXPECT_EQ(rig->Channel->text(), QStringLiteral(".05"));
    }
    // The hidden window's 2 m switch completed: band plan, memory, button.
    EXPECT_EQ(rig->BandCode, 2);
    EXPECT_EQ(BandFreqMemory[12], QStringLiteral("144000.00"));
    EXPECT_TRUE(lit(rig->two));
    EXPECT_FALSE(lit(rig->six));
    EXPECT_EQ(rig->MsgArea->text(), QStringLiteral("CW"));
    rig->TuneStep = 1.0;
    rig->SetBand20();
    EXPECT_EQ(rig->TuneStep, 0.05);
    EXPECT_EQ(rig->VFO->text(), QStringLiteral(" 5500"));

    ui::form<TTSSetup>()->SPKBX->setText(QString());
    rig->setband80();
    EXPECT_EQ(spoken(), QString());
    EXPECT_EQ(rig->FromFreq, 3500);
    EXPECT_EQ(rig->ToFreq, 4000);
    rig->SetBand20();
    SpeechOn = kTrue;
    rig->setband80();
    EXPECT_EQ(spoken(), QStringLiteral("Band = 80"));
}

// ---- band plan pass ----

TEST_F(RigDialTest, BandPlanLightsTheBandButtonAndKeepsTheMemory)
{
    rig->Command11->setColorButtonUp(ole(ButtonOffColor));
    for (CandyButton* b : {rig->command47, rig->Command55, rig->Command10})
        b->setColorButtonUp(ole(ButtonOnColor));
    rig->Mode->setText(QStringLiteral("USB"));
    tune("14205.00");
    EXPECT_TRUE(lit(rig->Command11));
    for (CandyButton* b : {rig->command47, rig->Command55, rig->Command10})
        EXPECT_FALSE(lit(b));
    EXPECT_EQ(BandFreqMemory[4], QStringLiteral("14205.00"));
    EXPECT_EQ(BandModeMemory[4], QStringLiteral("USB"));
    EXPECT_EQ(rig->MsgArea->text(), QStringLiteral("SSB(Phone), CW, Image"));
    EXPECT_TRUE(rig->Extra->isVisibleTo(rig));
    EXPECT_FALSE(rig->General->isVisibleTo(rig));

    // Already lit: no other button is touched.
    rig->Command55->setColorButtonUp(ole(ButtonOnColor));
    tune("14210.00");
    EXPECT_TRUE(lit(rig->Command55));

    // A dial outside the current band: its plan, but no memory and no button.
    rig->BandCode = 20;
    rig->FreqDisp->blockSignals(true);
    rig->FreqDisp->setText(QStringLiteral("7050.00"));
    rig->FreqDisp->blockSignals(false);
    rig->SetPriv(QString());
    EXPECT_EQ(rig->MsgArea->text(), QStringLiteral("CW,RTTY,Data"));
    EXPECT_TRUE(rig->Novice->isVisibleTo(rig));
    EXPECT_EQ(BandFreqMemory[4], QStringLiteral("14210.00"));
    EXPECT_TRUE(BandFreqMemory[3].isEmpty());

    // The panel switched off keeps what it shows.
    DisplaySchemeActive = 0;
    tune("3600.01");
    EXPECT_EQ(rig->MsgArea->text(), QStringLiteral("CW,RTTY,Data"));
    EXPECT_TRUE(rig->Novice->isVisibleTo(rig));
    EXPECT_TRUE(BandFreqMemory[2].isEmpty());
}

// ---- VFO A and B ----

TEST_F(RigDialTest, VfoChoicesUnderTheFakeClock)
{
    rig->VFOA->setColorButtonUp(ole(ButtonOnColor));
    // A left click on the lit button does nothing at all.
    rig->VFOA_MouseDown(1);
    EXPECT_TRUE(rig->SentCommands.isEmpty());

    rig->Command4->setCaption(QStringLiteral("sPlT"));
    rig->Command4->setColorButtonUp(ole(ButtonOnColor));
    rig->Command5->setCaption(QStringLiteral("SPLT"));
    tune("14025.50");
    AcceptFreqReply = false;
    const double before = ui::monotonicSeconds();
    rig->VFOB_MouseDown(1);
    EXPECT_GE(ui::monotonicSeconds() - before, 1.5);
    // The lit "SPLT" key 3 is clicked (its XFN3), the unlit key 4 is not.
    EXPECT_EQ(rig->SentCommands, (QStringList{"XVFOB", "XGETFREQB", "XFN3"}));
    EXPECT_TRUE(lit(rig->VFOB));
    EXPECT_FALSE(lit(rig->VFOA));
    EXPECT_FALSE(rig->Shape30->isHidden());
    EXPECT_TRUE(rig->Shape29->isHidden());
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.50"));
    EXPECT_TRUE(AcceptFreqReply);

    // A right click on the lit VFO B sets it 2 kHz up.
    rig->SentCommands.clear();
    rig->VFOB_MouseDown(2);
    EXPECT_EQ(rig->SentCommands, (QStringList{"XVFOB", "XGETFREQB", "XFN3"}));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14027.50"));
    EXPECT_EQ(rig->VFOBText->text(), QStringLiteral("14027.50"));

    rig->SentCommands.clear();
    RigDef.RigType = QStringLiteral("Yaesu");
    rig->VFOA_MouseDown(1);
    EXPECT_EQ(rig->SentCommands, (QStringList{"XVFOA", "XGETFREQ", "XFN3"}));
    EXPECT_EQ(ExpectedReply, QStringLiteral("F"));
    EXPECT_FALSE(rig->Shape29->isHidden());

    // A client of its own server only asks for the switch, at once.
    ClientMode = kTrue;
    rig->SentCommands.clear();
    const double clientStart = ui::monotonicSeconds();
    rig->VFOB_MouseDown(1);
    EXPECT_EQ(rig->SentCommands, QStringList{"XVFOB"});
    EXPECT_EQ(ui::monotonicSeconds(), clientStart);
}

TEST_F(RigDialTest, VfoBoxAddsTheDialOffset)
{
    rig->Text3->setText(QStringLiteral("keep"));
    rig->VFO->setText(QStringLiteral("250.3"));
    EXPECT_EQ(rig->Text3->text(), QStringLiteral("keep"));
    rig->Text2->setText(QStringLiteral("-1.5"));
    rig->VFO->setText(QStringLiteral("250.30"));
    EXPECT_EQ(rig->Text3->text(), QStringLiteral("248.8"));
}

// ---- knob, tuning bar, arrows ----

TEST_F(RigDialTest, KnobDragStepsInTheChosenDirection)
{
    tune("14100.00");
    rig->Label17_MouseDown(1, 400, 300);
    EXPECT_TRUE(PollBusy);
    // Straight down first: no direction, no step.
    rig->Label17_MouseMove(1, 400, 500);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14100.00"));
    EXPECT_EQ(rig->PollHoldOff, -2);
    rig->Label17_MouseMove(1, 500, 300);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14100.05"));
    // The direction holds whichever way the pointer goes.
    rig->Label17_MouseMove(1, 450, 300);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14100.10"));
    EXPECT_EQ(rig->KnobDirection, 2);
    rig->Label17_MouseUp();
    EXPECT_EQ(rig->KnobDirection, 0);
    EXPECT_EQ(PollBusyCountdown, 3);

    // Right drag: 1 kHz steps, down over the lower half moving right.
    rig->Channel->setText(QStringLiteral("1.0"));
    rig->Label17_MouseMove(2, 600, 800);
    EXPECT_EQ(rig->Channel->text(), QStringLiteral("1"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14099.10"));
    rig->Label17_MouseUp();
    EXPECT_EQ(rig->Channel->text(), QStringLiteral(".05"));
    EXPECT_EQ(rig->TuneStep, 0.05);

    // A left drag keeps a step chosen on the panel.
    rig->Channel->setText(QStringLiteral("10"));
    rig->TuneStep = 10;
    rig->Label17_MouseMove(1, 700, 300);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14109.10"));
    rig->Label17_MouseUp();

    // No button: polling pauses, nothing moves.
    rig->PollHoldOff = 0;
    rig->Label17_MouseMove(0, 900, 300);
    EXPECT_EQ(rig->PollHoldOff, -2);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14109.10"));

    // A locked dial: no step, no step change, no poll hold-off.
    rig->SDDe->show();
    rig->PollHoldOff = 0;
    rig->Channel->setText(QStringLiteral("1"));
    rig->Label17_MouseMove(1, 100, 300);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14109.10"));
    EXPECT_EQ(rig->Channel->text(), QStringLiteral("1"));
    EXPECT_EQ(rig->PollHoldOff, 0);
    rig->SDDe->hide();

    // Released on 2 m the step stays.
    tune("144200.00");
    rig->Channel->setText(QStringLiteral("1"));
    rig->Label17_MouseUp();
    EXPECT_EQ(rig->Channel->text(), QStringLiteral("1"));
}

TEST_F(RigDialTest, TheTuningBarTunesByItsBandsScale)
{
    struct Case
    {
        const char* start;
        int position;
        const char* dial;
    };
    const Case cases[] = {{"1241000.00", 100, "1240200.00"}, {"50500.00", 10100, "50100.00"}, {"14100.00", 14200, "14200.00"}};
    for (const Case& c : cases) {
        tune(c.start);
        rig->HScroll1->setValue(c.position);
        rig->HScroll();
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.dial));
        EXPECT_EQ(rig->HScroll1->Value(), c.position);
    }
}

TEST_F(RigDialTest, HoldToTuneStopsAtTheBandEdge)
{
    rig->Shape2->show();
    tune("14000.10");
    EXPECT_EQ(rig->VFO->text(), QStringLiteral(" 5499.9"));
    rig->BlueRight_MouseDown(1);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.00"));
    EXPECT_EQ(rig->VFO->text(), QStringLiteral(" 5499.95"));
    EXPECT_FALSE(rig->TuneButtonHeld);

    // Another button makes one step, and speaks its name.
    SpeechOn = kTrue;
    rig->Command22_MouseDown(2);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.05"));
    EXPECT_EQ(spoken(), QStringLiteral("Left"));

    // A locked dial or the rig switched off: nothing, not even speech.
    ui::form<TTSSetup>()->SPKBX->setText(QString());
    rig->SDDe->show();
    rig->BlueLeft_MouseDown(1);
    rig->SDDe->hide();
    rig->Shape2->hide();
    rig->Command28_MouseDown(4);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.05"));
    EXPECT_EQ(spoken(), QString());

    // One step still works, and stops at the top edge with the VFO box back.
    tune("14349.98");
    rig->AdjLeft();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14350.00"));
    EXPECT_EQ(rig->BandCode, 20);
    rig->TuneStep = 0;
    rig->AdjRight();
    EXPECT_EQ(rig->TuneStep, 0.05);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14349.95"));

    // On 12 m the VFO box stays.
    tune("24900.00");
    rig->VFO->setText(QStringLiteral("x"));
    rig->AdjLeft();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("24900.05"));
    EXPECT_EQ(rig->VFO->text(), QStringLiteral("x"));
}

TEST_F(RigDialTest, SpeechOfTheGaugeAndTheSidebandButtons)
{
    SpeechOn = kTrue;
    struct Case
    {
        int value;
        const char* text;
    };
    const Case cases[] = {{150, "S Meter =  7"}, {189, "S Meter =  9"}, {190, "S Meter =  20 Over 9"}, {0, "S Meter =  0"}};
    for (const Case& c : cases) {
        rig->Gauge1->setValue(c.value);
        rig->Gauge1_MouseDown(1);
        EXPECT_EQ(spoken(), QLatin1String(c.text));
    }
    rig->USB_MouseDown(4);
    EXPECT_EQ(spoken(), QStringLiteral(" U S B "));
    rig->LSB_MouseDown(7);
    EXPECT_EQ(spoken(), QStringLiteral(" U S B "));

    // In CW with key 6 lit on an "00A8" rig the key's command goes first.
    RigDef.Function[6] = QStringLiteral("00A8000000");
    rig->Mode->setText(QStringLiteral("  CW"));
    rig->Command7->setColorButtonUp(ole(ButtonOnColor));
    rig->LSB_Click();
    EXPECT_EQ(rig->SentCommands, (QStringList{"XFN6", "XLSB"}));
    rig->Command7->setColorButtonUp(ole(ButtonOffColor));
    rig->SentCommands.clear();
    rig->USB_Click();
    EXPECT_EQ(rig->SentCommands, QStringList{"XUSB"});
}

TEST_F(RigDialTest, AChartMarkerPutsItsCallIntoTheEntryScreen)
{
    platform::makeToneWav(path(QStringLiteral("cw.WAV")), 563, 100, 39690, 0.5);
    CurBand = QStringLiteral("20");
    struct Case
    {
        const char* caption;
        const char* call;
    };
    const Case cases[] = {{"7010.5    K1ABC", "K1ABC"}, {"7010.5    #DL1XYZ", "DL1XYZ"}, {"7010.5", "0.5"}};
    for (const Case& c : cases) {
        rig->gh[3]->setText(QLatin1String(c.caption));
        rig->UpdateFreq(3);
        EXPECT_EQ(ui::form<InpScreen>()->ECall->text(), QLatin1String(c.call)) << c.caption;
    }
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->UpdateFreq(47);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Subscript out of range"});
}

TEST_F(RigDialTest, ADialChangeInRunModeSwitchesToSearchAndPounceAndBlinksOnlyThen)
{
    InpScreen* entry = ui::form<InpScreen>();
    entry->show();
    for (int16_t autoSwitch : {int16_t(0), int16_t(1)}) {
        SCOPED_TRACE(autoSwitch);
        AutoSwitchSandP = autoSwitch;
        entry->StartE_Click();
        DialMovedSwitch = kFalse;
        rig->FreqDisp->setText(autoSwitch ? QStringLiteral("14030.00") : QStringLiteral("14020.00"));
        // Without the switch the run marker stays and nothing blinks: the
        // marker is how the run mode is told.
        EXPECT_EQ(DialMovedSwitch != kFalse, autoSwitch == 1);
        EXPECT_EQ(rig->ModeBlinkOn, autoSwitch == 1);
        for (int tick = 0; tick < 10; ++tick)
            rig->Timer1_Timer();
        EXPECT_FALSE(rig->ModeBlinkOn);
        EXPECT_EQ(entry->EntryDot->isHidden(), autoSwitch == 1);
        EXPECT_EQ(entry->EntryDot1->isHidden(), autoSwitch == 0);
    }
}

// ---- the dial on a rig port and on the link ----

class RigDialPortTest : public RigDialTest
{
protected:
    void SetUp() override
    {
        RigDialTest::SetUp();
        openKenwoodPort(pty);
    }
    void TearDown() override
    {
        platform::CommPort::clearMappings();
        RigDialTest::TearDown();
    }
    QByteArray received(qsizetype count) { return rigtest::receivedOn(pty, count); }
    qvktest::PtyPair pty;
};

TEST_F(RigDialPortTest, TypedFrequenciesTuneOnEnterAndOnAnyBand)
{
    tune("14000.50");
    EXPECT_EQ(received(14), QByteArray("FA00014000500;"));
    // Keystrokes tune nothing until Enter.
    rig->FreqDisp->clear();
    QTest::keyClicks(rig->FreqDisp, QStringLiteral("50100.00"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("50100.00"));
    EXPECT_EQ(rig->CurFreq, 14000.5);
    EXPECT_EQ(rig->BandCode, 20);
    QTest::keyClick(rig->FreqDisp, Qt::Key_Return);
    EXPECT_EQ(received(14), QByteArray("FA00050100000;"));
    EXPECT_EQ(rig->BandCode, 6);
    tune("1296000.00");
    EXPECT_EQ(received(14), QByteArray("FA01296000000;"));
    tune("1296100.00");
    EXPECT_EQ(received(14), QByteArray("FA01296100000;"));
    // Leaving the box sends only what was typed and not sent yet.
    rig->FreqDisp_LostFocus();
    EXPECT_EQ(received(14), QByteArray());
    rig->FreqDisp->clear();
    QTest::keyClicks(rig->FreqDisp, QStringLiteral("7012.5"));
    rig->FreqDisp_LostFocus();
    EXPECT_EQ(received(14), QByteArray("FA00007012500;"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.50"));

    // A typed number with a point below 1000 is in MHz; from 1000 up, and
    // without a point, it is in kHz; the rig takes it to 10 Hz.
    const struct
    {
        const char* typed;
        const char* dial;
        const char* sent;
    } typed[] = {{"3.795", "3795.00", "FA00003795000;"},       {"14.0255", "14025.50", "FA00014025500;"},
                 {"28074.123", "28074.12", "FA00028074120;"}, {"144.3", "144300.00", "FA00144300000;"},
                 {"7.0", "7000.00", "FA00007000000;"},         {"3795", "3795.00", "FA00003795000;"},
                 {"999.9999", "999999.90", "FA00999999900;"},  {"1000.5", "1000.50", "FA00001000500;"}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        rig->FreqDisp->clear();
        QTest::keyClicks(rig->FreqDisp, QLatin1String(t.typed));
        QTest::keyClick(rig->FreqDisp, Qt::Key_Return);
        EXPECT_EQ(received(14), QByteArray(t.sent));
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(t.dial));
    }
}

TEST_F(RigDialPortTest, TheLinkEchoesTheDialAndTheEmulatedPortOnlyAnswersAPeer)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    rig->Winsock2->Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(rig->Winsock2->waitConnected(3000));
    ASSERT_TRUE(server.waitForNewConnection(3000));
    QTcpSocket* peer = server.nextPendingConnection();
    rig->Shape9->show();
    ClientMode = kTrue;
    qvktest::PtyPair emulated;
    qvktest::PtyPair ptt;
    ASSERT_TRUE(emulated.ok() && ptt.ok());
    rig->MSComm2->setDevice(emulated.path());
    ASSERT_TRUE(rig->MSComm2->open());
    rig->MSComm3->setDevice(ptt.path());
    ASSERT_TRUE(rig->MSComm3->open());
    EmulatedRigPortNumber = 5;
    EmulatedPortOn = kTrue;

    tune("7040.10");
    QByteArray link;
    QElapsedTimer waited;
    waited.start();
    while (!link.contains("//Freq7040.10@@") && waited.elapsed() < 3000) {
        peer->waitForReadyRead(50);
        link += peer->readAll();
    }
    EXPECT_TRUE(link.contains("//Freq7040.10@@")) << link.constData();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Nobody asked on the emulated port: nothing unasked goes out.
    EXPECT_TRUE(emulated.readAvailable().isEmpty());
    EmulatedPortReady = true;
    tune("7040.20");
    EXPECT_EQ(rigtest::receivedOn(emulated, 14), QByteArray("FA00007040200;"));
    // A text applied from the link is not echoed back.
    peer->readAll();
    FreqFromLink = kTrue;
    tune("7040.30");
    FreqFromLink = kFalse;
    peer->waitForReadyRead(100);
    EXPECT_FALSE(peer->readAll().contains("//Freq7040.30@@"));
}

} // namespace
