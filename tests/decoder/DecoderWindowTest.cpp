// The decoder window as the operator steers it: the view switch with its
// captures, the quenodel::Setup window, the click selection and the input menu, the
// tuning rows, the hints and the timer, zoom, and the row layout.
#include "DecoderRun.h"
#include "DecoderSupport.h"
#include "KeyboardWalk.h"
#include "modes/CwClips.h"
#include "modes/KeyedTone.h"

#include "decoder/ALERTF.h"
#include "decoder/CwEngine.h"
#include "decoder/DecoderState.h"
#include "decoder/InpScreen.h"
#include "decoder/MtrForm.h"
#include "decoder/SetupF.h"
#include "decoder/SoundMeter.h"
#include "decoder/StreamCapture.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

using namespace quenodel;

namespace {

class DecoderWindowTest : public dectest::WindowTest
{
protected:
    MtrForm* open()
    {
        MtrForm* w = openWindow();
        w->activate();
        return w;
    }
    static void offer(std::initializer_list<int> modes)
    {
        quenodel::Run.ViewMD1 = quenodel::Run.ViewMD2 = quenodel::Run.ViewMD3 = quenodel::Run.ViewMD4 = quenodel::Run.ViewMD5 = false;
        for (int m : modes)
            (m == 1 ? quenodel::Run.ViewMD1 : m == 2 ? quenodel::Run.ViewMD2 : m == 3 ? quenodel::Run.ViewMD3 : m == 4 ? quenodel::Run.ViewMD4 : quenodel::Run.ViewMD5) = true;
    }
    // The live views' recording (the level meter uses the same input).
    static bool recording() { return capture::isOpen() && !SoundMeter::WaveInOpen(); }
    static bool thresholdShown(MtrForm* w)
    {
        return !w->Slider1->isHidden() && !w->Command19->isHidden() && !w->Command13->isHidden() &&
               !w->Command12->isHidden() && !w->Label9->isHidden();
    }
};

TEST_F(DecoderWindowTest, TheViewSwitchStepsThroughTheOfferedModesWithTheirCaptures)
{
    MtrForm* w = open();
    ASSERT_TRUE(SoundMeter::WaveInOpen());
    EXPECT_FALSE(recording());
    // Leaving the level meter: its capture stops and the recording starts.
    w->Form_MouseUp(2, 0, 100, 100);
    EXPECT_EQ(quenodel::Run.ViewMode, 0);
    EXPECT_EQ(w->Label3->Caption(), QStringLiteral("1"));
    EXPECT_FALSE(SoundMeter::WaveInOpen());
    EXPECT_TRUE(recording());
    EXPECT_FALSE(thresholdShown(w));
    EXPECT_TRUE(w->Picture5->isHidden());
    // Among modes 1 to 4 the recording goes on.
    w->Form_MouseUp(2, 0, 100, 100);
    w->Form_MouseUp(2, 0, 100, 100);
    EXPECT_EQ(w->Label3->Caption(), QStringLiteral("3"));
    EXPECT_TRUE(recording());
    EXPECT_TRUE(thresholdShown(w));
    w->Form_MouseUp(2, 0, 100, 100);
    w->Form_MouseUp(2, 0, 100, 100);
    EXPECT_EQ(quenodel::Run.ViewMode, 4);
    EXPECT_FALSE(recording());
    EXPECT_TRUE(SoundMeter::WaveInOpen());
    EXPECT_FALSE(w->Picture5->isHidden());
    EXPECT_FALSE(w->Picture4->isHidden());
}

TEST_F(DecoderWindowTest, OnlyOfferedModesAreShown)
{
    struct Case
    {
        std::initializer_list<int> offered;
        int16_t from;
        int16_t expected;
    };
    const Case cases[] = {
        {{5}, 4, 4},    // stays in 5, the level meter restarted
        {{2, 4}, 3, 1}, // from 4 to 2, passing 5 and 1
        {{3}, 4, 2},
    };
    for (const Case& c : cases) {
        MtrForm* w = open();
        if (c.from != 4)
            w->SetViewMode(c.from);
        offer(c.offered);
        w->Picture4_MouseUp(2, 0, 10, 10);
        EXPECT_EQ(quenodel::Run.ViewMode, c.expected) << c.from;
        EXPECT_EQ(recording(), c.expected != 4);
        EXPECT_EQ(SoundMeter::WaveInOpen(), c.expected == 4);
        ui::resetForms();
        SoundMeter::StopWaveIn();
        capture::close();
        quenodel::Run = {};
    }
}

TEST_F(DecoderWindowTest, OneRightClickOnAPictureIsOneStep)
{
    MtrForm* w = open();
    w->show();
    QTest::mouseClick(w->Picture5, Qt::RightButton, {}, QPoint(50, 20));
    EXPECT_EQ(quenodel::Run.ViewMode, 0);
    QTest::mouseClick(w->LiveView, Qt::RightButton, {}, QPoint(50, 20));
    EXPECT_EQ(quenodel::Run.ViewMode, 1);
    // A left click on the live view tunes to where it fell on the window.
    QTest::mouseClick(w->LiveView, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(quenodel::Run.ClickX, 750);
    EXPECT_EQ(quenodel::Run.ClickY, 300);
}

TEST_F(DecoderWindowTest, NoModeOfferedLeavesTheControlsHidden)
{
    MtrForm* w = open();
    offer({});
    w->Command14_Click();
    EXPECT_FALSE(thresholdShown(w));
    EXPECT_TRUE(w->Shape4->isHidden());
}

TEST_F(DecoderWindowTest, AutoHoldTurnsTheHoldOnInModesThreeToFive)
{
    MtrForm* w = open();
    quenodel::Run.AutoH = true;
    w->SetViewMode(1);
    EXPECT_TRUE(w->Shape4->isHidden());
    w->NextViewMode();
    EXPECT_FALSE(w->Shape4->isHidden());
    w->Command13_Click();
    EXPECT_TRUE(w->Shape4->isHidden());
    w->NextViewMode();
    EXPECT_FALSE(w->Shape4->isHidden());
}

TEST_F(DecoderWindowTest, ARecordingThatCannotStartEndsTheSwitchWithTheControlsHidden)
{
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true, false));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    MtrForm* w = open();
    w->NextViewMode();
    EXPECT_EQ(quenodel::Run.ViewMode, 0);
    EXPECT_EQ(w->Label3->Caption(), QStringLiteral("5"));
    EXPECT_FALSE(thresholdShown(w));
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Can't initialize device"));
}

TEST_F(DecoderWindowTest, HiResModeThreeReadsWAndTakesTheWideSpectrum)
{
    MtrForm* w = open();
    quenodel::Run.WideMode = true;
    w->SetViewMode(2);
    EXPECT_EQ(w->Label3->Caption(), QStringLiteral("W"));
    EXPECT_EQ(quenodel::Spec.FftValues.size(), 1025u);
    EXPECT_TRUE(w->Text2->isHidden()); // "W" has no hint
    w->NextViewMode();
    EXPECT_EQ(quenodel::Spec.FftValues.size(), 257u);
}

TEST_F(DecoderWindowTest, TheSetupWindowShowsAndSetsTheOptions)
{
    MtrForm* w = open();
    quenodel::Run.Mode5SP = 0;
    quenodel::Run.ViewMD3 = false;
    quenodel::Run.AutoH = true;
    ui::ScriptedDialogs dialogs;
    w->Command19_MouseDown(1);
    EXPECT_FALSE(ui::isLoaded<SetupF>());
    w->Command19_MouseDown(2);
    EXPECT_FALSE(w->Command14->isHidden());
    SetupF* s = ui::form<SetupF>();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->Mode5Speed->text(), QStringLiteral("2"));
    EXPECT_EQ(s->ViewM[3]->Value(), 0);
    EXPECT_EQ(s->ViewM[1]->Value(), 1);
    EXPECT_EQ(s->AutoHold->Value(), 1);
    EXPECT_EQ(s->Check3->Value(), 0);
    s->Mode5Speed->setText(QStringLiteral("6.5 rows"));
    EXPECT_EQ(quenodel::Run.Mode5SP, 6);
    s->Mode5Speed->setText(QStringLiteral("x"));
    EXPECT_EQ(quenodel::Run.Mode5SP, 0);
    s->ViewM[3]->setValue(1);
    EXPECT_TRUE(quenodel::Run.ViewMD3);
    s->Check1->setValue(1);
    EXPECT_TRUE(quenodel::Run.AutoXMT);
    s->Check4->setValue(1);
    EXPECT_TRUE(quenodel::Run.NoPrompts);
    s->Check2->setValue(1);
    EXPECT_TRUE(quenodel::Run.OnTop);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    s->Check2->setValue(0);
    EXPECT_FALSE(quenodel::Run.OnTop);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << "on top for the rest of the run";
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(DecoderWindowTest, HiResTellsOfTheRestartOnceAndRestoreDefaultsKeepsThePromptsBox)
{
    MtrForm* w = open();
    w->SetViewMode(2);
    ASSERT_TRUE(recording());
    quenodel::Run.NoPrompts = true;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    SetupF* s = ui::form<SetupF>();
    s->Check3->setValue(1);
    EXPECT_TRUE(quenodel::Run.WideMode);
    EXPECT_FALSE(recording());
    EXPECT_EQ(quenodel::Spec.FftValues.size(), 1025u);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("You will need to restart the decoder. ")});
    s->ViewM[2]->setValue(0);
    EXPECT_FALSE(quenodel::Run.ViewMD2);
    s->Check1->setValue(1);
    dialogs.answer(ui::vbOK);
    s->Command1_Click();
    EXPECT_EQ(dialogs.prompts().size(), 2);
    EXPECT_FALSE(quenodel::Run.WideMode);
    EXPECT_TRUE(quenodel::Run.ViewMD2);
    EXPECT_FALSE(quenodel::Run.AutoXMT);
    EXPECT_EQ(quenodel::Run.Mode5SP, 3);
    EXPECT_TRUE(quenodel::Run.NoPrompts);
    // Already at the defaults: nothing more is said.
    s->Command1_Click();
    EXPECT_EQ(dialogs.prompts().size(), 2);
    // Loading the window with Hi-Res on says nothing either.
    ui::unload<SetupF>();
    quenodel::Run.WideMode = true;
    EXPECT_EQ(ui::form<SetupF>()->Check3->Value(), 1);
    EXPECT_EQ(dialogs.prompts().size(), 2);
}

TEST_F(DecoderWindowTest, ClicksPlaceTheMarkersAndOnlyALeftClickOnTheWindowTunes)
{
    struct Case
    {
        int16_t mode;
        int button;
        bool onWindow;
        bool horizontal, vertical, stored;
    };
    const Case cases[] = {
        {0, 1, true, true, false, true},   {1, 4, true, true, false, false}, {2, 1, true, true, true, true},
        {3, 1, true, false, false, true},  {4, 1, true, false, false, true}, {4, 1, false, false, false, false},
        {4, 4, false, false, false, false}, {2, 2, true, false, false, false},
    };
    for (const Case& c : cases) {
        MtrForm* w = open();
        if (c.mode != 4)
            w->SetViewMode(c.mode);
        w->Text2->show();
        quenodel::Run.PeakLevel = 9;
        if (c.onWindow)
            w->Form_MouseUp(c.button, 0, 1500, 900);
        else
            w->Picture5_MouseUp(c.button, 0, 1500, 900);
        const std::string what = std::to_string(c.mode) + "/" + std::to_string(c.button) + (c.onWindow ? " window" : " picture");
        EXPECT_EQ(quenodel::Run.PeakLevel, 0) << what;
        if (c.button != 2) {
            EXPECT_EQ(!w->Picture1->isHidden(), c.horizontal) << what;
            EXPECT_EQ(!w->Picture2->isHidden(), c.vertical) << what;
            EXPECT_TRUE(w->Text2->isHidden()) << what;
        }
        EXPECT_EQ(quenodel::Run.ClickX == 1500 && quenodel::Run.ClickY == 900, c.stored) << what;
        if (c.horizontal) {
            EXPECT_EQ(w->Picture1->x(), ui::toPixels(1400)) << what;
        }
        ui::resetForms();
        SoundMeter::StopWaveIn();
        capture::close();
        quenodel::Run = {};
    }
}

TEST_F(DecoderWindowTest, TheDeviceMenuRestartsTheLevelMeterOnTheChosenInput)
{
    auto device = std::make_unique<platform::NullAudioDevice>();
    device->setDeviceLists({}, {{QStringLiteral("Mic A"), "a"}, {QStringLiteral("Line B"), "b"}});
    platform::AudioDevice::setInstance(std::move(device));
    MtrForm* w = open();
    w->SetViewMode(1);
    ASSERT_TRUE(recording());
    w->S[1]->trigger();
    EXPECT_EQ(quenodel::Run.CaptureDevice, 1);
    EXPECT_TRUE(w->S[1]->isChecked());
    EXPECT_FALSE(w->DF->isChecked());
    EXPECT_TRUE(recording()) << "the recording keeps its input";
    w->SetViewMode(4);
    EXPECT_TRUE(SoundMeter::WaveInOpen());
    w->S[0]->trigger();
    EXPECT_EQ(quenodel::Run.CaptureDevice, 0);
    EXPECT_TRUE(SoundMeter::WaveInOpen());
    w->DF->trigger();
    EXPECT_EQ(quenodel::Run.CaptureDevice, -1);
    EXPECT_FALSE(w->S[1]->isChecked());
}

TEST_F(DecoderWindowTest, AfterASoundFileTheInputChosenIsHeardAgain)
{
    auto device = std::make_unique<platform::NullAudioDevice>();
    device->setDeviceLists({}, {{QStringLiteral("Mic A"), "a"}, {QStringLiteral("Line B"), "b"}});
    platform::NullAudioDevice* audio = device.get();
    platform::AudioDevice::setInstance(std::move(device));
    keyed::Signal s;
    s.rate = 8000;
    s.wpm = 25;
    s.noiseRms = keyed::noiseFor(s.amplitude, 15, 2500, s.rate);
    const QString file = path(QStringLiteral("heard.wav"));
    platform::writeWav16(file, keyed::samples(QStringLiteral("FILE TEST"), s), s.rate);
    s.seed = 11;
    const std::vector<int16_t> live = keyed::samples(QStringLiteral("LIVE NOW"), s);

    MtrForm* w = open();
    w->setDrawing(false);
    EXPECT_TRUE(w->DF->isChecked());
    cwclips::TextTap tap(w->RichTextBox1->document());
    ui::ScriptedDialogs dialogs;
    ui::DialogProvider* before = ui::setDialogProvider(&dialogs);
    dialogs.answerText(file);
    w->OSF->trigger();
    ASSERT_EQ(capture::filePath(), file);
    // The input the file stands in for stays ticked; it is heard again once
    // the file has played.
    EXPECT_TRUE(w->DF->isChecked());
    audio->setCaptureInput(live);
    // The program's own loop runs until the live text is in, for at most a
    // minute; the window closes, and its loop ends, then.
    QTimer watch;
    QElapsedTimer bound;
    bound.start();
    bool defaultTicked = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (tap.whole().contains(QStringLiteral("LIVE NOW")) || bound.elapsed() > 60000) {
            defaultTicked = w->DF->isChecked();
            w->close();
        }
    });
    watch.start(20);
    w->LetsRunIt();
    ui::setDialogProvider(before);
    const QString text = tap.whole().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("FILE TEST"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LIVE NOW"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("FILE")), text.indexOf(QStringLiteral("LIVE")));
    EXPECT_EQ(capture::filePath(), QString());
    EXPECT_TRUE(defaultTicked);
}

TEST_F(DecoderWindowTest, NoisePrintsNothingAndTheNextStationsSpeedIsLearntWithinTwoCharacters)
{
    // A second of silence, three of noise, a station at one speed, a pause,
    // one at another, played as the sound file into the program's own loop:
    // nothing before the first station's text, which comes whole, and the
    // second's from its third character on.
    const QString firstText = QStringLiteral("VVV TEST DE NQ0XZK K");
    const QString secondText = QStringLiteral("VVV CQ TEST DE W1AW/P K");
    const struct
    {
        double first, second;
    } changes[] = {{30, 15}, {15, 40}, {40, 18}, {22, 35}};
    for (const auto& c : changes) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        keyed::Signal s;
        s.rate = 11025;
        s.leadMs = 3000;
        s.tailMs = 2000;
        s.noiseRms = keyed::noiseFor(s.amplitude, 10, 2500, s.rate);
        const QString file = path(QStringLiteral("band.wav"));
        platform::writeWav16(file, keyed::heardInTurn(s, {{firstText, c.first}, {secondText, c.second}}, 1000), s.rate);
        MtrForm* w = open();
        w->setDrawing(false);
        cwclips::TextTap tap(w->RichTextBox1->document());
        ui::ScriptedDialogs dialogs;
        ui::DialogProvider* before = ui::setDialogProvider(&dialogs);
        dialogs.answerText(file);
        w->OSF->trigger();
        QString speed;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (capture::filePath().isEmpty()) {
                speed = w->CWsP->Caption();
                w->close();
            }
        });
        watch.start(20);
        w->LetsRunIt();
        ui::setDialogProvider(before);
        const QString text = tap.whole().simplified();
        EXPECT_TRUE(text.startsWith(firstText + u' ')) << text.toStdString();
        EXPECT_TRUE(text.endsWith(secondText.mid(2))) << text.toStdString();
        EXPECT_EQ(speed, QString::number(c.second));
        capture::close();
        quenodel::Run = {};
        quenodel::Cw = {};
    }
}

TEST_F(DecoderWindowTest, AnInputChosenWhileASoundFilePlaysTakesOverAtOnce)
{
    auto device = std::make_unique<platform::NullAudioDevice>();
    device->setDeviceLists({}, {{QStringLiteral("Mic A"), "a"}, {QStringLiteral("Line B"), "b"}});
    platform::AudioDevice::setInstance(std::move(device));
    keyed::Signal s;
    s.rate = 8000;
    const QString file = path(QStringLiteral("long.wav"));
    platform::writeWav16(file, keyed::samples(QStringLiteral("CQ CQ CQ DE NQ0XZK NQ0XZK K"), s), s.rate);
    for (int view : {4, 1}) {
        SCOPED_TRACE(view);
        MtrForm* w = open();
        w->SetViewMode(static_cast<int16_t>(view));
        ui::ScriptedDialogs dialogs;
        ui::DialogProvider* before = ui::setDialogProvider(&dialogs);
        dialogs.answerText(file);
        w->OSF->trigger();
        ASSERT_EQ(capture::filePath(), file);
        dectest::runWaitingBlocks(w, 3);
        w->S[1]->trigger();
        EXPECT_EQ(capture::filePath(), QString());
        EXPECT_EQ(quenodel::Run.CaptureDevice, 1);
        EXPECT_TRUE(w->S[1]->isChecked());
        EXPECT_FALSE(w->DF->isChecked());
        EXPECT_TRUE(capture::isOpen());
        ui::setDialogProvider(before);
        ui::resetForms();
        SoundMeter::StopWaveIn();
        capture::close();
        quenodel::Run = {};
    }
}

TEST_F(DecoderWindowTest, TheThresholdAndSensitivityArrowsKeepToTheirRanges)
{
    MtrForm* w = open();
    w->Slider1->setValue(3);
    w->Command17_Click();
    w->Command17_Click();
    EXPECT_EQ(w->Slider1->value(), 2);
    w->Slider1->setValue(150);
    w->Command18_Click();
    EXPECT_EQ(w->Slider1->value(), 150);
    w->Slider3->setValue(10);
    w->Command22_Click();
    EXPECT_EQ(w->Label11->Caption(), QStringLiteral("10"));
    w->Slider3->setValue(2);
    w->Command21_Click();
    w->Command21_Click();
    EXPECT_EQ(w->Slider3->value(), 1);
    EXPECT_EQ(w->Label11->Caption(), QStringLiteral("1"));
    // Under the hold a press on the slider keeps its level.
    w->Command13_Click();
    w->Slider1->setValue(40);
    w->Slider1_MouseDown();
    EXPECT_EQ(quenodel::Run.LastLevel, 40);
    // "S" takes the noise level once per press.
    w->Command12_MouseDown();
    EXPECT_EQ(quenodel::Run.PeakLevel, 60.0);
    quenodel::Run.PeakLevel = 1;
    w->Command12_MouseDown();
    EXPECT_EQ(quenodel::Run.PeakLevel, 1);
    w->Command12_MouseUp();
    w->Command12_MouseDown();
    EXPECT_EQ(quenodel::Run.PeakLevel, 60.0);
}

TEST_F(DecoderWindowTest, TheAgcStepWrapsAndTheTimerKeepsItsLastInterval)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    ui::setClock(&clock);
    MtrForm* w = open();
    quenodel::Run.AgcStep[5] = 9;
    w->Command19_Click();
    EXPECT_EQ(w->Label9->Caption(), QStringLiteral("10"));
    w->Timer2_Timer();
    EXPECT_EQ(w->Timer2->Interval(), 1000);
    w->Command19_Click();
    EXPECT_EQ(quenodel::Run.AgcStep[5], 0);
    EXPECT_EQ(w->Label9->Caption(), QStringLiteral("0"));
    w->Timer2_Timer();
    EXPECT_EQ(w->Timer2->Interval(), 1000);
    w->Command19_Click();
    w->Command19_Click();
    w->Timer2_Timer();
    EXPECT_EQ(w->Timer2->Interval(), 200);
    ui::setClock(nullptr);
}

TEST_F(DecoderWindowTest, TheGainPresetCyclesAndThePauseSpotWorksOnlyAtAvg)
{
    MtrForm* w = open();
    const QStringList expected{QStringLiteral("High"), QStringLiteral("Med"), QStringLiteral("Low"), QStringLiteral("Avg")};
    for (const QString& caption : expected) {
        w->Command20_Click();
        EXPECT_EQ(w->Command20->text(), caption);
        EXPECT_EQ(w->Label13->isHidden(), caption != QLatin1String("Avg")) << caption.toStdString();
    }
    w->Command20->setText(QStringLiteral("Other"));
    w->Command20_Click();
    EXPECT_EQ(w->Command20->text(), QStringLiteral("Other"));
    w->Label13_MouseDown();
    EXPECT_TRUE(quenodel::Run.LoopPaused);
    w->Label13_MouseUp();
    EXPECT_FALSE(quenodel::Run.LoopPaused);
}

TEST_F(DecoderWindowTest, TheSpeedSliderSetsTheElementLengths)
{
    struct Case
    {
        int start;
        void (MtrForm::*step)();
        int speed;
        double dah;
        const char* label;
    };
    const Case cases[] = {
        // A dot of 1200 / wpm ms, a dash of three, in ticks of a quarter ms.
        {5, &MtrForm::Command15_Click, 5, 2880, "2880"},
        {19, &MtrForm::Command16_Click, 20, 720, "720"},
        {50, &MtrForm::Command16_Click, 50, 288, "288"},
        {20, &MtrForm::Slider2_MouseUp, 20, 720, "720"},
    };
    MtrForm* w = open();
    for (const Case& c : cases) {
        w->Slider2->setValue(c.start);
        (w->*c.step)();
        EXPECT_EQ(w->Slider2->value(), c.speed);
        EXPECT_NEAR(quenodel::Cw.DahTime, c.dah, 1e-9);
        EXPECT_NEAR(quenodel::Cw.DitTime, c.dah / 3, 1e-9);
        EXPECT_EQ(w->CWsP->Caption(), QString::number(c.speed));
        EXPECT_EQ(w->Label12->Caption(), QString::fromLatin1(c.label));
    }
}

TEST_F(DecoderWindowTest, SyncForgetsTheSpeedHeardAndTheNextMarksSetItAfresh)
{
    MtrForm* w = open();
    // Heard at 20 words a minute: dots of 60 ms (240 ticks) for a while.
    double t = 0;
    const auto mark = [&](double ms) {
        quenodel::keyEdge(*w, true, t);
        t += 4 * ms;
        quenodel::keyEdge(*w, false, t);
        t += 4 * 60;
    };
    for (int i = 0; i < 12; ++i)
        mark(i % 3 == 2 ? 180 : 60);
    EXPECT_EQ(w->CWsP->Caption(), QStringLiteral("20"));
    w->Command4_Click();
    w->Command13_Click();
    w->Slider3->setValue(8);
    quenodel::Run.LastLevel = 5;
    w->Command3_MouseDown();
    EXPECT_EQ(w->Label12->Caption(), QStringLiteral("0"));
    EXPECT_TRUE(w->Shape1->isHidden());
    EXPECT_TRUE(w->Shape4->isHidden());
    EXPECT_EQ(w->Label11->Caption(), QStringLiteral("3"));
    EXPECT_EQ(quenodel::Run.LastLevel, 0);
    w->Command3_MouseUp();
    // A faster sender after the Sync: a few of his marks and spaces set the
    // speed, where twelve of the old ones had stood against it before.
    for (int i = 0; i < 4; ++i) {
        quenodel::keyEdge(*w, true, t);
        t += 4 * (i % 2 ? 90 : 30);
        quenodel::keyEdge(*w, false, t);
        t += 4 * 30;
    }
    EXPECT_NEAR(w->CWsP->Caption().toInt(), 40, 2);
    EXPECT_NEAR(quenodel::Cw.DitTime, 120, 8);
    // The speed hold toggles; the right button on the copy panel's Clear shows the mark length.
    w->Command4_Click();
    EXPECT_FALSE(w->Shape1->isHidden());
    w->Command5_MouseDown(2);
    EXPECT_FALSE(w->Label12->isHidden());
    w->Command5_MouseDown(1);
    EXPECT_FALSE(w->Label12->isHidden());
}

TEST_F(DecoderWindowTest, HintsFollowTheModeAndLastAboutFiveSeconds)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    ui::setClock(&clock);
    MtrForm* w = open();
    quenodel::Run.AgcStep[2] = 7;
    w->SetViewMode(1);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Click on bar just above noise level"));
    EXPECT_EQ(w->Label9->Caption(), QStringLiteral("7"));
    EXPECT_FALSE(w->Text2->isHidden());
    w->Timer2_Timer(); // the first tick: the hint's five seconds start; the speed stays
    EXPECT_FALSE(w->Text2->isHidden());
    EXPECT_EQ(w->CWsP->Caption(), QStringLiteral("20"));
    clock.advance(4);
    w->Timer2_Timer();
    EXPECT_FALSE(w->Text2->isHidden());
    clock.advance(1.5);
    w->Timer2_Timer();
    EXPECT_TRUE(w->Text2->isHidden());
    // Prompts off: the mode change updates the AGC label only.
    quenodel::Run.NoPrompts = true;
    quenodel::Run.AgcStep[3] = 4;
    w->NextViewMode();
    EXPECT_TRUE(w->Text2->isHidden());
    EXPECT_EQ(w->Label9->Caption(), QStringLiteral("4"));
    quenodel::Run.NoPrompts = false;
    // A click on the hint, or Enter in it, hides it.
    w->NextViewMode();
    ASSERT_FALSE(w->Text2->isHidden());
    w->Text2_Click();
    EXPECT_TRUE(w->Text2->isHidden());
    ui::setClock(nullptr);
}

TEST_F(DecoderWindowTest, AHintAskedForJustBeforeMidnightGoesAtMidnight)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 58)));
    ui::setClock(&clock);
    MtrForm* w = open(); // the level meter's hint
    w->Timer2_Timer();
    EXPECT_FALSE(w->Text2->isHidden());
    EXPECT_NEAR(w->HintUntil, 86398 + 5, 1e-6);
    clock.advance(3); // 00:00:01
    w->Timer2_Timer();
    EXPECT_TRUE(w->Text2->isHidden());
    EXPECT_EQ(w->HintUntil, 0);
    ui::setClock(nullptr);
}

TEST_F(DecoderWindowTest, TheTimerClearsThePeakWhenTheLevelAsksForIt)
{
    MtrForm* w = open();
    quenodel::Run.PeakLevel = 30;
    w->Timer2_Timer();
    EXPECT_EQ(quenodel::Run.PeakLevel, 30);
    quenodel::Run.ResetTimer = true;
    w->Timer2_Timer();
    EXPECT_EQ(quenodel::Run.PeakLevel, 0);
}

TEST_F(DecoderWindowTest, ZoomSwitchesTheTextSizesAndTheShownSendWindowsBox)
{
    MtrForm* w = open();
    InpScreen* send = ui::form<InpScreen>();
    w->Command10_Click();
    EXPECT_EQ(w->RichTextBox1->font().pointSizeF(), 14);
    EXPECT_EQ(w->Text1->font().pointSizeF(), 14);
    EXPECT_NE(send->SendBox->font().pointSizeF(), 14) << "hidden, it keeps its size";
    send->Show();
    w->Command10_Click();
    EXPECT_EQ(w->RichTextBox1->font().pointSizeF(), 8);
    EXPECT_EQ(send->SendBox->font().pointSizeF(), 8);
    EXPECT_FALSE(quenodel::Run.ZoomOn);
    // A Send CW window opened while zoomed starts at 14 points.
    w->Command10_Click();
    ui::unload<InpScreen>();
    EXPECT_EQ(ui::form<InpScreen>()->SendBox->font().pointSizeF(), 14);
}

TEST_F(DecoderWindowTest, ClearLeavesOneBlank)
{
    MtrForm* w = open();
    w->RichTextBox1->setPlainText(QStringLiteral("CQ TEST"));
    w->Command9_Click();
    EXPECT_EQ(w->RichTextBox1->toPlainText(), QStringLiteral(" "));
}

TEST_F(DecoderWindowTest, TheRowsFollowTheWindowsHeight)
{
    MtrForm* w = open();
    w->show();
    auto top = [w](QWidget* c) { return ui::toTwips(c->y() - w->menuBar->sizeHint().height()); };
    struct Case
    {
        int asked, row;
    };
    for (const Case c : {Case{3000, 3300}, Case{6000, 4600}}) {
        w->setHeight(c.asked);
        EXPECT_NEAR(w->Height(), std::max(c.asked, 4700), 15);
        const int r = c.row;
        // Within one pixel of the twips asked for.
        EXPECT_NEAR(top(w->Command4), r, 15);
        EXPECT_NEAR(top(w->Command2), r, 15);
        EXPECT_NEAR(top(w->Label1), r - 70, 15);
        EXPECT_NEAR(top(w->CWsP), r - 80, 15);
        EXPECT_NEAR(top(w->Slider2), r + 150, 15);
        EXPECT_NEAR(top(w->Command15), r + 150, 15);
        EXPECT_NEAR(top(w->Shape1), r + 50, 15);
        EXPECT_NEAR(top(w->Label12), r + 60, 15);
        EXPECT_NEAR(ui::toTwips(w->RichTextBox1->height()), r - 2850, 15);
        EXPECT_NEAR(ui::toTwips(w->Text1->height()), r - 300, 15);
    }
}

TEST_F(DecoderWindowTest, TheHelpAndAboutMessages)
{
    MtrForm* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->HA_Click();
    w->ABT_Click();
    ASSERT_EQ(dialogs.prompts().size(), 2);
    const QString help = dialogs.prompts()[0];
    EXPECT_TRUE(help.startsWith(QStringLiteral("If you do not click the Hold button")));
    EXPECT_TRUE(help.contains(QStringLiteral("to  the appropriate")));
    EXPECT_TRUE(help.contains(QStringLiteral("how quick  the slider")));
    EXPECT_TRUE(help.contains(QStringLiteral("seprate words.  For best results")));
    EXPECT_FALSE(help.contains(QStringLiteral("compatibility")));
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QStringLiteral("Quenodel Version 1.53")));
    EXPECT_EQ(w->Command19->toolTip(), QStringLiteral("Sets AGC 1-10. A higher number is a slower response."));
}

TEST_F(DecoderWindowTest, TheAdviceWindowGivesItsDirectionsAndStaysOpen)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    ALERTF* a = ui::form<ALERTF>();
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(a->Label1->text().contains(QStringLiteral("\"Windows 98 and Windows ME\". You only")));
    a->HLP->trigger();
    a->HLP->trigger();
    EXPECT_TRUE(ui::isLoaded<ALERTF>());
    EXPECT_EQ(dialogs.prompts().size(), 2);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Right click on the ICON")));
    a->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<ALERTF>());
}

TEST_F(DecoderWindowTest, TheSmallWindowsAreReachedByTabAndNamed)
{
    open();
    for (ui::Form* f : std::initializer_list<ui::Form*>{ui::form<SetupF>(), ui::form<InpScreen>(), ui::form<ALERTF>()}) {
        qvktest::bringToFront(f);
        const qvktest::TabStops stops = qvktest::tabStops(f);
        const qvktest::TabWalk walk = qvktest::walkTab(f);
        EXPECT_EQ(qvktest::missedStops(stops, walk), QStringList()) << f->objectName().toStdString();
        EXPECT_EQ(qvktest::unnamedControls(stops.controls), QStringList()) << f->objectName().toStdString();
        f->hide();
    }
}

} // namespace
