// The decoder window: its start-up, the main loop's stop and pause, the
// level-meter step and the stream clock.
#include "DecoderRun.h"
#include "DecoderSupport.h"
#include "modes/KeyedTone.h"
#include "KeyboardWalk.h"

#include "decoder/DecoderState.h"
#include "decoder/MtrForm.h"
#include "decoder/SoundMeter.h"
#include "decoder/StreamCapture.h"
#include "platform/sound/Audio.h"
#include "platform/sound/CwTone.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

using namespace quenodel;

namespace {

class MtrFormTest : public dectest::FolderTest
{
protected:
    void SetUp() override
    {
        dectest::FolderTest::SetUp();
        auto device = std::make_unique<platform::NullAudioDevice>();
        audio = device.get();
        platform::AudioDevice::setInstance(std::move(device));
    }
    MtrForm* open() { return ui::form<MtrForm>(); }
    // Level-meter input: `blocks` buffers of 64 samples at 8000 a second,
    // each with one sample of the given peak.
    void meterInput(int blocks, int peak)
    {
        std::vector<int16_t> s(static_cast<size_t>(blocks) * 64);
        for (int b = 0; b < blocks; ++b)
            s[static_cast<size_t>(b) * 64 + 5] = static_cast<int16_t>(-peak * 256);
        audio->setCaptureInput(std::move(s));
    }
    platform::NullAudioDevice* audio = nullptr;
};

TEST_F(MtrFormTest, StartsInTheLevelMeterViewAndMakesItsSettingsFile)
{
    MtrForm* w = open();
    EXPECT_EQ(readFile(QStringLiteral("Quenodel.ini")), QByteArray(" \r\n"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quenodel"));
    EXPECT_EQ(quenodel::Run.ViewMode, 4);
    EXPECT_EQ(w->Label3->Caption(), QStringLiteral("5"));
    EXPECT_EQ(quenodel::Run.CaptureDevice, -1);
    // The input heard is ticked: the default one.
    EXPECT_TRUE(w->DF->isChecked());
    for (QAction* a : w->S)
        EXPECT_FALSE(a->isChecked());
    EXPECT_EQ(quenodel::Run.Mode5SP, 2);
    EXPECT_TRUE(quenodel::Run.ViewMD1 && quenodel::Run.ViewMD2 && quenodel::Run.ViewMD3 && quenodel::Run.ViewMD4 && quenodel::Run.ViewMD5);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(quenodel::Run.AgcStep[static_cast<size_t>(i)], 0);
    EXPECT_TRUE(w->Shape4->isHidden());
    // The speed the timing starts from, and five dots for a word's end.
    EXPECT_EQ(w->CWsP->Caption(), QStringLiteral("20"));
    EXPECT_EQ(w->Slider2->value(), 20);
    EXPECT_EQ(w->VScroll2->value(), 50);
    EXPECT_TRUE(quenodel::Run.RunPending);
    EXPECT_TRUE(quenodel::Run.LevelMeterPending);
    EXPECT_EQ(w->Width(), 5505);
}

TEST_F(MtrFormTest, TheDeviceMenuListsTheInputsAndThePositionFileChecksOne)
{
    audio->setDeviceLists({}, {{QStringLiteral("Mic A"), "a"}, {QStringLiteral("Line B"), "b"}});
    QStringList lines(42, QString());
    lines[14] = QStringLiteral(" 3");
    writeFile(QStringLiteral("Ombrel.pos"), lines.join(QStringLiteral("\r\n")).toLatin1());
    MtrForm* w = open();
    EXPECT_EQ(w->DF->text().remove(u'&'), QStringLiteral("Default"));
    EXPECT_EQ(w->S[0]->text().remove(u'&'), QStringLiteral("Mic A"));
    EXPECT_EQ(w->S[1]->text().remove(u'&'), QStringLiteral("Line B"));
    EXPECT_TRUE(w->S[0]->isVisible());
    EXPECT_FALSE(w->S[2]->isVisible());
    EXPECT_EQ(quenodel::Run.CaptureDevice, 1);
    EXPECT_TRUE(w->S[1]->isChecked());
    EXPECT_FALSE(w->DF->isChecked());
}

TEST_F(MtrFormTest, ThePositionFileComesBackButTheStartIsAlwaysTheSame)
{
    MtrForm* w = open();
    w->Slider1->setValue(20);
    w->SeperateCB->setValue(1);
    w->VScroll2->setValue(50);
    quenodel::Run.ClickX = 700;
    quenodel::Run.ClickY = 800;
    quenodel::Run.AgcStep.fill(4);
    quenodel::Run.ViewMode = 2;
    w->Move(300, 200);
    w->SaveStuff();
    const QStringList saved = QString::fromLatin1(readFile(QStringLiteral("Ombrel.pos"))).split(QStringLiteral("\r\n"),
                                                                                                 Qt::SkipEmptyParts);
    ASSERT_EQ(saved.size(), 42);
    EXPECT_EQ(saved[10], QStringLiteral(" 20"));
    EXPECT_EQ(saved[22], QStringLiteral(" 20"));
    ui::resetForms();
    quenodel::Run = RunState{};
    w = open();
    EXPECT_EQ(w->Slider1->value(), 75);
    EXPECT_EQ(quenodel::Run.ViewMode, 4);
    EXPECT_EQ(w->SeperateCB->Value(), 1);
    EXPECT_EQ(w->VScroll2->value(), 50);
    EXPECT_EQ(quenodel::Run.ClickX, 700);
    EXPECT_EQ(quenodel::Run.ClickY, 800);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(quenodel::Run.AgcStep[static_cast<size_t>(i)], 1) << i;
    EXPECT_EQ(w->Left(), 300);
    EXPECT_TRUE(w->DF->isChecked());
}

TEST_F(MtrFormTest, TheCloseBoxStopsTheLoopWhichThenUnloadsAndSaves)
{
    MtrForm* w = open();
    bool stillLoadedAfterClose = false;
    QTimer::singleShot(0, [&] {
        w->close();
        stillLoadedAfterClose = ui::isLoaded<MtrForm>();
    });
    w->LetsRunIt();
    EXPECT_TRUE(stillLoadedAfterClose);
    EXPECT_FALSE(ui::isLoaded<MtrForm>());
    EXPECT_TRUE(quenodel::Run.StopRequested);
    EXPECT_FALSE(readFile(QStringLiteral("Ombrel.pos")).isEmpty());
}

TEST_F(MtrFormTest, WhilePausedTheLoopDoesNotStop)
{
    MtrForm* w = open();
    quenodel::Run.LoopPaused = true;
    w->EX_Click();
    bool loadedWhilePaused = false;
    QTimer::singleShot(0, [&] {
        loadedWhilePaused = ui::isLoaded<MtrForm>();
        quenodel::Run.LoopPaused = false;
    });
    w->LetsRunIt();
    EXPECT_TRUE(loadedWhilePaused);
    EXPECT_FALSE(ui::isLoaded<MtrForm>());
}

TEST_F(MtrFormTest, TheClockIsTheStreamsPosition)
{
    meterInput(20, 0);
    MtrForm* w = open();
    w->activate();
    ASSERT_TRUE(SoundMeter::WaveInOpen());
    quenodel::Cw.DitTime = 1e6; // no gap, so no word break sets the clock back
    EXPECT_EQ(dectest::runWaitingBlocks(w, 10), 10);
    EXPECT_EQ(quenodel::Run.TickCount, 10 * 32);
    EXPECT_EQ(quenodel::Run.StreamTicks, 10 * 32);
    // Past 100,000,000 the next pass starts again from 0.
    quenodel::Run.TickCount = 100000001;
    quenodel::Run.StopRequested = false;
    ASSERT_TRUE(w->RunPass());
    EXPECT_EQ(quenodel::Run.TickCount, 32);
}

TEST_F(MtrFormTest, TheThresholdStandsAboveTheNoiseFloorUnlessTheOperatorHoldsIt)
{
    // A tone at 1200 Hz, keyed, 10 dB over the noise in 2.5 kHz, at the
    // level meter's 8000 a second; the level-meter view looks for it in the
    // whole audio band.
    keyed::Signal s;
    s.rate = 8000;
    s.hz = 1200;
    s.wpm = 22;
    s.leadMs = 1000;
    s.noiseRms = keyed::noiseFor(s.amplitude, 10, 2500, s.rate);
    const std::vector<int16_t> sound = keyed::samples(QStringLiteral("EEE TEST"), s);
    struct Case
    {
        bool held;
        int slider;
        const char* text;
    } cases[] = {{false, 75, "EEE TEST "}, {true, 150, ""}, {true, 60, "EEE TEST "}};
    for (const Case& c : cases) {
        quenodel::Cw = quenodel::CwState{};
        quenodel::Cw.CharFloor = 256;
        audio->setCaptureInput(sound);
        MtrForm* w = open();
        w->setDrawing(false);
        w->Shape4->setVisible(c.held);
        w->Slider1->setValue(c.slider);
        w->activate();
        dectest::runWaitingBlocks(w);
        EXPECT_EQ(w->RichTextBox1->toPlainText(), QString::fromLatin1(c.text)) << c.held << " " << c.slider;
        if (c.held) {
            EXPECT_EQ(w->Slider1->value(), c.slider);
        } else {
            // Five steps a dB above the floor: at least the detector's margin.
            EXPECT_GE(w->Slider1->value(), 5 * platform::cw::ToneDetector::kMarginDb - 1);
        }
        EXPECT_NEAR(quenodel::Cw.Tone->frequency(), 1200, 5);
        ui::unload(w);
        quenodel::capture::close();
    }
}

TEST_F(MtrFormTest, AnInputThatCannotOpenSaysSo)
{
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true, false));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    MtrForm* w = open();
    w->activate();
    EXPECT_FALSE(SoundMeter::WaveInOpen());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Can't initialize device")});
}

} // namespace

namespace {

TEST_F(MtrFormTest, EveryControlIsReachedByTabAndNamed)
{
    MtrForm* w = open();
    // Shown, the window would enter its main loop at the first tick.
    w->Timer1->setEnabled(false);
    qvktest::bringToFront(w);
    const qvktest::TabStops stops = qvktest::tabStops(w);
    EXPECT_GE(stops.controls.size(), 12u);
    const qvktest::TabWalk walk = qvktest::walkTab(w);
    EXPECT_EQ(qvktest::missedStops(stops, walk), QStringList());
    EXPECT_EQ(qvktest::unnamedControls(stops.controls), QStringList());
}

} // namespace
