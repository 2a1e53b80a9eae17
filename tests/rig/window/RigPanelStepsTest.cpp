// The rig panel's tuning helpers: the wheel, the tuning bar's marker and the
// waterfall click, the up and down buttons, fast tune, the step buttons,
// the band buttons and the "Gen" label, Base, Lock and Gen, and the Scan
// button's ranges, on the loaded window with a fake clock.
#include "PtyPair.h"
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "modes/SpecDisplay.h"
#include "platform/comms/CommPort.h"
#include "rig/cat/DialState.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Twips.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <functional>

namespace {

class RigPanelStepsTest : public rigtest::LoadedRigTest
{
protected:
    void tune(const char* text) { rig->FreqDisp->setText(QLatin1String(text)); }
    // Writes the dial without its chain.
    void quietDial(const char* text)
    {
        rig->FreqDisp->blockSignals(true);
        rig->FreqDisp->setText(QLatin1String(text));
        rig->FreqDisp->blockSignals(false);
    }
    // Every text the dial takes from now on.
    QStringList& dialTexts()
    {
        QObject::connect(rig->FreqDisp, &QLineEdit::textChanged, rig, [this](const QString& t) { dial_ << t; });
        return dial_;
    }
    static void clearSpeech() { ui::form<TTSSetup>()->SPKBX->setText(QString()); }
    QStringList dial_;
};

TEST_F(RigPanelStepsTest, WheelStepsOncePerNotchAndItsPressSwitchesTheStep)
{
    tune("14000.00");
    const struct
    {
        int rotation;
        const char* dial;
    } notches[] = {{120, "14000.05"}, {-120, "14000.00"}, {0, "14000.00"}, {15, "14000.05"}};
    // A rotation of 0 counts as down (and stops at the band edge here); any
    // rotation above 0 as one step up.
    for (const auto& n : notches) {
        rig->MouseWheel1_Wheel(n.rotation);
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(n.dial)) << n.rotation;
    }
    // A turn of the wheel over the window reaches the same handler.
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(rig, &up);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.10"));
    // A sideways scroll is no turn.
    QWheelEvent sideways(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(rig, &sideways);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.10"));

    const struct
    {
        const char* before;
        const char* after;
        double step;
    } presses[] = {{".05", "1", 1}, {"1", ".05", 0.05}, {"10", ".05", 0.05}};
    for (const auto& p : presses) {
        rig->Channel->setText(QLatin1String(p.before));
        rig->MouseWheel1_Press();
        EXPECT_EQ(rig->Channel->text(), QLatin1String(p.after)) << p.before;
        EXPECT_EQ(rig->TuneStep, p.step) << p.before;
    }
}

TEST_F(RigPanelStepsTest, TuningBarMovesTheMarkerAndTunesOnlyWhenFocusedWithAutoScroll)
{
    tune("14100.00");
    auto bar = [this](int min, int max, int value) {
        rig->HScroll1->blockSignals(true);
        rig->HScroll1->setMin(min);
        rig->HScroll1->setMax(max);
        rig->HScroll1->setValue(value);
        rig->HScroll1->blockSignals(false);
        rig->HScroll1_Change();
    };
    bar(14000, 14350, 14175);
    EXPECT_EQ(rig->Label5->x(), ui::toPixels(4020));
    // An empty range puts the marker at the chart's start.
    bar(0, 0, 0);
    EXPECT_EQ(rig->Label5->x(), ui::toPixels(220));
    // A locked dial moves nothing.
    rig->SDDe->show();
    bar(14000, 14350, 14175);
    EXPECT_EQ(rig->Label5->x(), ui::toPixels(220));
    rig->SDDe->hide();

    // Without AUTOHSCROLL1 the focused bar only moves the marker.
    rig->HScroll1_GotFocus();
    bar(14000, 14350, 14200);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14100.00"));
    AutoHScroll1 = kTrue;
    bar(14000, 14350, 14200);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14200.00"));
    rig->HScroll1_LostFocus();
    bar(14000, 14350, 14250);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14200.00"));
}

TEST_F(RigPanelStepsTest, WaterfallClickTunesToTheOffsetUnderThePointer)
{
    SpecDisplay* spectrum = ui::form<SpecDisplay>();
    spectrum->txtFMax->setText(QStringLiteral("3000"));
    spectrum->FreqInc->setText(QStringLiteral("750"));
    const struct
    {
        const char* mode;
        const char* fmax;
        double x;
        const char* dial;
    } cases[] = {
        {" USB", "3000", 950, "14026.00"},     // (950 - 200) / 750 = 1 kHz up
        {" LSB", "3000", 950, "14024.00"},     // down in LSB
        {"  CW", "1400", 1250, "14026.00"},    // up to 1400 Hz the picture starts at 500
        {" USB", "3000", 294.5, "14025.12"}, // 14025.126 is cut, not rounded
    };
    for (const auto& c : cases) {
        quietDial("14025.00");
        rig->Mode->setCaption(QLatin1String(c.mode));
        spectrum->txtFMax->setText(QLatin1String(c.fmax));
        rig->Picture9_MouseDown(1, c.x);
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.dial)) << c.mode << " " << c.x;
    }
    // A display without an increment leaves the dial alone.
    quietDial("14025.00");
    spectrum->FreqInc->setText(QStringLiteral("0"));
    rig->Picture9_MouseDown(1, 950);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));

    rig->VScroll3->setValue(7);
    EXPECT_EQ(spectrum->scrdBdiv->Value(), 7);
}

TEST_F(RigPanelStepsTest, UpAndDownButtonsStepJumpAndHonourTheLock)
{
    tune("14000.00");
    rig->Command18_Click();
    rig->Command27_Click();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14010.00"));
    EXPECT_EQ(rig->PollHoldOff, -2);

    // The right press jumps 0.95 kHz and then makes one step.
    rig->Command16_Click();
    tune("14010.00");
    QStringList& written = dialTexts();
    rig->Command26_MouseDown(2);
    EXPECT_EQ(written, (QStringList{"14009.05", "14009"}));
    written.clear();
    rig->Command27_MouseDown(2);
    EXPECT_EQ(written, (QStringList{"14009.95", "14010"}));

    // Locked: the click does nothing, the right press still jumps, the violet
    // arrows still step.
    rig->SDDe->show();
    written.clear();
    rig->Command26_Click();
    rig->Command27_Click();
    EXPECT_TRUE(written.isEmpty());
    rig->Command26_MouseDown(2);
    rig->VioletUp_Click();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14009.05"));
    rig->VioletRight_Click();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14009.00"));
}

TEST_F(RigPanelStepsTest, FastTuneStepsWhileHeldAndGoesBackToTheFineStep)
{
    tune("14020.00");
    // Released within the first pause: one step of 1 kHz (10 with the right button).
    const struct
    {
        int button;
        QPushButton* RIGform::*control;
        const char* dial;
    } presses[] = {{1, &RIGform::Command51, "14021.00"}, {2, &RIGform::Command51, "14031.00"}, {1, &RIGform::Command52, "14030.00"}};
    for (const auto& p : presses) {
        const bool up = rig->*p.control == rig->Command51;
        QTimer::singleShot(0, rig, [this, up] { up ? rig->Command51_MouseUp() : rig->Command52_MouseUp(); });
        up ? rig->Command51_MouseDown(p.button) : rig->Command52_MouseDown(p.button);
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(p.dial));
        EXPECT_EQ(rig->TuneStep, 0.05);
        EXPECT_EQ(rig->Channel->text(), QStringLiteral(".05"));
        EXPECT_FALSE(rig->TuneButtonHeld);
    }

    // Held: down by 1 kHz to the band's low edge.
    tune("14003.50");
    rig->Command52_MouseDown(1);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.00"));
    EXPECT_EQ(rig->TuneStep, 1.0);
    EXPECT_EQ(rig->Channel->text(), QStringLiteral("1.0"));
    rig->Command52_MouseUp();

    // Streaming: one step of the step in use; the release still sets .05.
    StreamingOn = kTrue;
    rig->Channel->setText(QStringLiteral("x"));
    rig->Command51_MouseDown(1);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.05"));
    EXPECT_EQ(rig->Channel->text(), QStringLiteral("x"));
    rig->Command51_MouseUp();
    EXPECT_EQ(rig->Channel->text(), QStringLiteral(".05"));
}

TEST_F(RigPanelStepsTest, StepButtonsLightTheirLampSetTheStepAndSpeak)
{
    const struct
    {
        // Plain functions, not member pointers: the sanitizer build
        // miscompiles calls through member-function pointers here.
        void (*click)(RIGform*);
        CandyButton* (*button)(RIGform*);
        double step;
        const char* channel;
        const char* spoken;
    } cases[] = {
        {[](RIGform* r) { r->Command17_Click(); }, [](RIGform* r) { return r->Command17; }, 1.0, "1.0",
         "Frequency step is set to 1.0"},
        {[](RIGform* r) { r->Command18_Click(); }, [](RIGform* r) { return r->Command18; }, 10, "10",
         "Frequency step is set to 10"},
        {[](RIGform* r) { r->Command14_Click(); }, [](RIGform* r) { return r->Command14; }, 100, "100",
         "Frequency step is set to 100"},
        {[](RIGform* r) { r->Command16_Click(); }, [](RIGform* r) { return r->Command16; }, 0.05, ".05",
         "Frequency step is set to .5"},
    };
    for (bool speech : {false, true}) {
        SpeechOn = speech ? kTrue : 0;
        for (const auto& c : cases) {
            clearSpeech();
            c.click(rig);
            EXPECT_EQ(rig->TuneStep, c.step);
            EXPECT_EQ(rig->Channel->text(), QLatin1String(c.channel));
            for (CandyButton* b : {rig->Command16, rig->Command17, rig->Command18, rig->Command14})
                EXPECT_EQ(lit(b), b == c.button(rig)) << c.channel;
            EXPECT_EQ(spoken(), speech ? QLatin1String(c.spoken) : QString());
        }
    }
    rig->stepButton_MouseDown(rig->Command18, 1);
    EXPECT_EQ(spoken(), QStringLiteral("Step frequency step to 10"));

    // A band switch puts the step back to .05, the lamps stay.
    rig->Command18_Click();
    rig->SetBand40();
    EXPECT_EQ(rig->Channel->text(), QStringLiteral(".05"));
    EXPECT_TRUE(lit(rig->Command18));
}

TEST_F(RigPanelStepsTest, BandButtonsSpeakTheirBandAndTheTwoTwentyButtonSwitchesOnThePress)
{
    SpeechOn = kTrue;
    const struct
    {
        CandyButton* RIGform::*button;
        const char* spoken;
        int16_t code;
    } cases[] = {
        {&RIGform::Command8, "Band = 160", 160},
        {&RIGform::Command55, "Band = Four Forty", 440},
        {&RIGform::Command56, "Band =  Thirty Five Centemeters", 35},
        {&RIGform::seventeen, "Band = Seventeen", 17},
    };
    for (const auto& c : cases) {
        CandyButton* b = rig->*c.button;
        emit b->MouseDown(1, 0, 1, 1);
        EXPECT_EQ(spoken(), QLatin1String(c.spoken));
        emit b->Click();
        EXPECT_EQ(rig->BandCode, c.code) << c.spoken;
    }
    // The 220 button: a right press only speaks; a left press switches at once.
    rig->bandButton_MouseDown(rig->command47, 2);
    EXPECT_EQ(spoken(), QStringLiteral("Band = 220"));
    EXPECT_EQ(rig->BandCode, 17);
    emit rig->command47->Click();
    EXPECT_EQ(rig->BandCode, 17);
    rig->bandButton_MouseDown(rig->command47, 1);
    EXPECT_EQ(rig->BandCode, 220);

    // Speech off and the voice button out: silent.
    SpeechOn = 0;
    clearSpeech();
    emit rig->Command9->MouseDown(1, 0, 1, 1);
    EXPECT_EQ(spoken(), QString());
}

TEST_F(RigPanelStepsTest, GenLabelAndGenButtonSwitchGeneralCoverageAndBand20)
{
    tune("7010.00");
    rig->SentCommands.clear();
    rig->YellowGen_Click();
    EXPECT_EQ(rig->BandCode, 20);
    EXPECT_EQ(CurBand, QStringLiteral("20"));
    EXPECT_EQ(rig->FromFreq, 100);
    EXPECT_EQ(rig->ToFreq, 30000);
    EXPECT_FALSE(rig->GenDot->isHidden());
    EXPECT_EQ(rig->SentCommands, QStringList{"XGENON"});
    rig->SentCommands.clear();
    rig->BandCode = 40;
    rig->YellowGen_Click();
    EXPECT_EQ(rig->BandCode, 20);
    EXPECT_TRUE(rig->SentCommands.isEmpty());

    // The Gen button: XGENON only with the first press after a slot choice.
    GenCoverageOn = 0;
    rig->Command35_Click();
    rig->BandCode = 80;
    rig->Command35_Click();
    EXPECT_EQ(rig->SentCommands, (QStringList{"XGENON", "XGEN", "XGEN"}));
    EXPECT_EQ(rig->BandCode, 20);

    // The press speaks the state the click brings.
    SpeechOn = kTrue;
    rig->GenDot->show();
    rig->Command35_MouseDown(1);
    EXPECT_EQ(spoken(), QStringLiteral("Gen is Off"));
    rig->GenDot->hide();
    rig->Command35_MouseDown(2);
    EXPECT_EQ(spoken(), QStringLiteral("Gen is on"));
}

TEST_F(RigPanelStepsTest, BaseReturnsToTheFrequencyOfTheRigNumberAndPort)
{
    ui::ScriptedDialogs dialogs;
    RigNumber = QStringLiteral("1");
    rig->Rport->setText(QStringLiteral("1"));
    tune("7010.00");
    dialogs.answer(ui::vbOK);
    rig->FreqDisp_DblClick();
    tune("7025.00");
    rig->Command38_Click();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7010.00"));
    EXPECT_EQ(rig->CurFreq, 7010);

    // Another port has no base frequency yet: the hint, spoken and shown.
    SpeechOn = kTrue;
    rig->Rport->setText(QStringLiteral("2"));
    dialogs.answer(ui::vbOK);
    rig->Command38_Click();
    const QString hint = QStringLiteral("Double click on frequency display to set the default frequency for this rig");
    EXPECT_EQ(dialogs.prompts().last(), hint);
    EXPECT_EQ(spoken(), hint);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7010.00"));
    // A port that is no digit has none either.
    rig->Rport->setText(QStringLiteral("12"));
    dialogs.answer(ui::vbOK);
    rig->Command38_Click();
    EXPECT_EQ(dialogs.prompts().size(), 3);
}

TEST_F(RigPanelStepsTest, ScanButtonPresetsTheRangeOfTheDialsBand)
{
    const struct
    {
        const char* dial;
        int16_t before;
        int16_t after;
        const char* start;
        const char* end;
    } cases[] = {
        {"14025.00", 0, 20, "14000", "14060"},
        {"14320.00", 20, 20, "14000", "14060"}, // no row: the band kept decides
        {"4200.00", 40, 80, "3500", "3560"},
        {"1850.00", 20, 160, "1800", "1860"},
        {"18100.00", 20, 17, "100", "200"},     // no range for 17 m: the boxes stay
        {"10120.00", 30, 30, "100", "200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dial);
        ui::unload<SetScanF>();
        SetScanF* scan = ui::form<SetScanF>();
        scan->StartFreq->setText(QStringLiteral("100"));
        scan->EndFreq->setText(QStringLiteral("200"));
        ScanWindowInit = 0;
        quietDial(c.dial);
        rig->BandCode = c.before;
        rig->Command37_MouseDown(2);
        EXPECT_EQ(rig->BandCode, c.after);
        EXPECT_EQ(scan->StartFreq->text(), QLatin1String(c.start));
        EXPECT_EQ(scan->EndFreq->text(), QLatin1String(c.end));
        EXPECT_EQ(BandScan.ScanStart, conv::Val(QLatin1String(c.start)));
        EXPECT_EQ(BandScan.ScanEnd, conv::Val(QLatin1String(c.end)));
        EXPECT_EQ(scan->Seconds->text(), QStringLiteral(".5"));
        EXPECT_EQ(scan->Increment->text(), QStringLiteral(".5"));
        EXPECT_EQ(BandScan.ScanSeconds, 0.5);
        EXPECT_EQ(BandScan.ScanStep, 0.5);
        EXPECT_TRUE(scan->isVisible());
        EXPECT_TRUE(ScanWindowInit);
    }
}

// A Kenwood rig with a lock command whose port is a pseudo-terminal.
class RigPanelPortTest : public RigPanelStepsTest
{
protected:
    void SetUp() override
    {
        RigPanelStepsTest::SetUp();
        openKenwoodPort(pty, {{QStringLiteral("US3"), QStringLiteral("LK1;/LK0;")}});
    }
    void TearDown() override
    {
        platform::CommPort::clearMappings();
        RigPanelStepsTest::TearDown();
    }
    qvktest::PtyPair pty;
};

TEST_F(RigPanelPortTest, TwoLockPressesSendTheTwoHalvesAndSpeakTheState)
{
    SpeechOn = kTrue;
    rig->Command41_MouseDown(1);
    EXPECT_FALSE(rig->SDDe->isHidden());
    EXPECT_EQ(rigtest::receivedOn(pty, 4), QByteArray("LK1;"));
    EXPECT_EQ(spoken(), QStringLiteral("Lock is on"));
    rig->Command41_MouseDown(2);
    EXPECT_TRUE(rig->SDDe->isHidden());
    EXPECT_EQ(rigtest::receivedOn(pty, 4), QByteArray("LK0;"));
    EXPECT_EQ(spoken(), QStringLiteral("Lock is off"));
}

TEST_F(RigPanelPortTest, FastTuneLeavesTheRigOnTheLastFrequency)
{
    rig->FreqDisp->setText(QStringLiteral("14003.50"));
    EXPECT_EQ(rigtest::receivedOn(pty, 14), QByteArray("FA00014003500;"));
    rig->Command52_MouseDown(1);
    // The commands of the steps may be merged while the port is busy, but
    // the last one the rig gets is the edge where the tuning stopped.
    QByteArray got;
    QElapsedTimer waited;
    waited.start();
    while (!got.endsWith("FA00014000000;") && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        got += pty.readAvailable();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    got += pty.readAvailable();
    EXPECT_TRUE(got.endsWith("FA00014000000;")) << got.toStdString();
    EXPECT_TRUE(got.startsWith("FA00014002500;")) << got.toStdString();
}

TEST_F(RigPanelPortTest, EachTuningStepSendsItsFrequencyOnce)
{
    rig->FreqDisp->setText(QStringLiteral("14010.00"));
    EXPECT_EQ(rigtest::receivedOn(pty, 14), QByteArray("FA00014010000;"));
    // What reaches the rig within half a second of one step.
    auto afterStep = [this] {
        QByteArray got;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            got += pty.readAvailable();
        }
        return got;
    };
    const struct
    {
        const char* step;
        std::function<void()> act;
        const char* sent;
    } steps[] = {
        {"UP button", [this] { QTest::mouseClick(rig->Command27, Qt::LeftButton); }, "FA00014010050;"},
        {"Down button", [this] { QTest::mouseClick(rig->Command26, Qt::LeftButton); }, "FA00014010000;"},
        {"wheel up",
         [this] {
             QWheelEvent turn(QPointF(5, 5), rig->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(rig, &turn);
         },
         "FA00014010050;"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(afterStep(), QByteArray(s.sent));
    }
}

} // namespace
