// The main window's keyer panel on its real controls: a box changed by the
// operator runs the whole cascade and the controls, the mode column, the
// output mode and the input timer show it; the input timer's tick polls the
// paddle with a speed the keying library can use.
#include "core/Kestrion.h"

#include "sending/SendingSupport.h"
#include "TestSupport.h"
#include "core/Module.h"
#include "core/StartupSupport.h"
#include "entry/InpScreen.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/Files.h"
#include "rig/window/LDisplay.h"
#include "sending/KeyerPanel.h"
#include "speech/TTSSetup.h"
#include "station/AccessoryWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QSignalBlocker>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Call
{
    int16_t speed, character, tone, speaker;
};

class KestrionKeyerPanelTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetSendingState();
        PaddleTimerBusy = PracticeTonePlaying = PracticeToneRequested = 0;
        PracticeToneDeadline = 0;
        k = std::make_unique<Kestrion>();
        Kestrion::KeyingLibrarySendChar = [this](int16_t speed, int16_t character, int16_t tone, int16_t speaker,
                                                 int16_t, int16_t) { calls.push_back({speed, character, tone, speaker}); };
    }
    void TearDown() override
    {
        Kestrion::KeyingLibrarySendChar = nullptr;
        k.reset();
        ui::setClock(nullptr);
        qvktest::resetSendingState();
        PaddleTimerBusy = PracticeTonePlaying = PracticeToneRequested = 0;
        PracticeToneDeadline = 0;
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<Kestrion> k;
    std::vector<Call> calls;
};

TEST_F(KestrionKeyerPanelTest, RouteChangesCascadeThroughTheControls)
{
    k->DigiMode->setText(QStringLiteral(" RTTY "));
    k->CWKEY->setValue(1);
    EXPECT_EQ(QsoCols[3], "CW");
    EXPECT_TRUE(k->Option5[0]->isChecked());
    EXPECT_EQ(k->UseP[2]->Value(), 1);
    EXPECT_EQ(k->UseP[4]->Value(), 1);
    k->Paddle->setValue(1);
    EXPECT_TRUE(k->Timer1->Enabled());

    k->RttyKeyer->setValue(1);
    EXPECT_EQ(k->CWKEY->Value(), 0);
    EXPECT_EQ(k->Paddle->Value(), 0);
    EXPECT_FALSE(k->Timer1->Enabled());
    EXPECT_EQ(k->UseP[2]->Value(), 0);
    EXPECT_EQ(k->UseP[3]->Value(), 1);
    EXPECT_EQ(k->UseP[5]->Value(), 1);
    EXPECT_TRUE(k->Option5[2]->isChecked());
    EXPECT_FALSE(k->Option5[0]->isChecked());
    EXPECT_EQ(QsoCols[3], "RTTY");

    // A mirror on another panel brings the CW keyer back.
    k->UseP[4]->setValue(1);
    EXPECT_EQ(k->CWKEY->Value(), 1);
    EXPECT_EQ(k->RttyKeyer->Value(), 0);
    EXPECT_EQ(QsoCols[3], "CW");
}

TEST_F(KestrionKeyerPanelTest, SpeakerTwinsAndOutputMode)
{
    // QRN ticked without setting up a practice (that has tests of its own).
    {
        QSignalBlocker quiet(k->QRN);
        k->QRN->setValue(1);
    }
    k->PCSPKR->setValue(1);
    EXPECT_EQ(k->SpeakerYN->Value(), 1);
    EXPECT_EQ(KeyerOutputMode, 1);
    EXPECT_EQ(k->QRN->Value(), 0);
    k->SpeakerYN->setValue(0);
    EXPECT_EQ(k->PCSPKR->Value(), 0);
    EXPECT_EQ(KeyerOutputMode, 0);
}

TEST_F(KestrionKeyerPanelTest, TickPollsWithAClampedSpeed)
{
    k->CWKEY->setValue(1);
    k->Paddle->setValue(1);
    k->SendTone->setText(QStringLiteral("700"));
    KeyerOutputMode = 1;
    PaddleComPort = 3;
    for (const char* speed : {"0", "", "30"}) {
        calls.clear();
        k->CWspeed->setText(QString::fromLatin1(speed));
        k->Timer1_Timer();
        ASSERT_EQ(calls.size(), 1u) << speed;
        EXPECT_EQ(calls[0].character, 251);
        EXPECT_EQ(calls[0].speed, speed == std::string("30") ? 30 : 5);
        EXPECT_EQ(calls[0].tone, 700);
        EXPECT_EQ(calls[0].speaker, 1);
        EXPECT_EQ(PaddleTimerBusy, 0);
    }

    // A tick that arrives during the previous keying call is skipped.
    calls.clear();
    PaddleTimerBusy = 1;
    k->Timer1_Timer();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PaddleTimerBusy, 0);
}

TEST_F(KestrionKeyerPanelTest, TickEndsAnOverduePracticeTone)
{
    ui::FakeClock clock(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0);
    ui::setClock(&clock);
    PracticeTonePlaying = PracticeToneRequested = 1;
    PracticeToneDeadline = 12 * 3600 + 5;
    k->Timer1_Timer();
    EXPECT_EQ(PracticeTonePlaying, 1);
    PracticeToneDeadline = 12 * 3600 - 1;
    k->Timer1_Timer();
    EXPECT_EQ(PracticeTonePlaying, 0);
    EXPECT_EQ(PracticeToneRequested, 0);
    EXPECT_TRUE(calls.empty());
    ui::setClock(nullptr);
}

TEST_F(KestrionKeyerPanelTest, SpeedSlidersCarryTheValueToEveryTwin)
{
    for (ui::ScrollBar* bar : {k->HScroll1, k->VScroll1, k->VScroll2}) {
        bar->setMin(5);
        bar->setMax(50);
    }
    k->VScroll1->setValue(40);
    for (ui::ScrollBar* bar : {k->HScroll1, k->VScroll1, k->VScroll2})
        EXPECT_EQ(bar->Value(), 40);
    for (QLineEdit* box : {k->CWspeed, k->CWspeed1, k->CWspeed2})
        EXPECT_EQ(box->text(), "40");

    // Typing into one box changes only that box.
    k->CWspeed1->setText(QStringLiteral("30"));
    EXPECT_EQ(k->HScroll1->Value(), 40);
    EXPECT_EQ(k->CWspeed->text(), "40");
}

TEST_F(KestrionKeyerPanelTest, SlidersStartAtTheirDesignRangesAndValues)
{
    struct Case
    {
        ui::ScrollBar* bar;
        int min, max, value;
    };
    for (const Case& c : {Case{k->HScroll1, 5, 50, 24}, Case{k->HScroll3, 300, 800, 700}, Case{k->HScroll4, -3000, 0, 0},
                          Case{k->VScroll1, 50, 5, 13}, Case{k->VScroll2, 50, 5, 13}, Case{k->VScroll3, 800, 400, 600},
                          Case{k->VScroll4, 9000, 0, 0}}) {
        EXPECT_EQ(c.bar->Min(), c.min) << c.bar->objectName().toStdString();
        EXPECT_EQ(c.bar->Max(), c.max) << c.bar->objectName().toStdString();
        EXPECT_EQ(c.bar->Value(), c.value) << c.bar->objectName().toStdString();
    }
    EXPECT_EQ(k->CWspeed1->text(), "24");
    EXPECT_EQ(k->CWspeed->text(), "13");
    EXPECT_EQ(k->CWspeed2->text(), "13");
    EXPECT_EQ(k->SendTone->text(), "700");
    EXPECT_EQ(k->Sendtone2->text(), "600");
    EXPECT_EQ(k->Gap->text(), "0");
    EXPECT_EQ(k->RcvMax->text(), "30");
    EXPECT_TRUE(k->HScroll4->isHidden());
}

TEST_F(KestrionKeyerPanelTest, SpeedAndToneEdgesOfTheDesignRanges)
{
    // The keyer panel's slider at its low end takes the others to their bottom ends.
    k->HScroll1->setValue(5);
    for (QLineEdit* box : {k->CWspeed, k->CWspeed1, k->CWspeed2})
        EXPECT_EQ(box->text(), "5");
    EXPECT_EQ(k->VScroll1->Value(), 5);
    EXPECT_EQ(k->VScroll2->Value(), 5);

    k->VScroll2->setValue(50);
    EXPECT_EQ(k->HScroll1->Value(), 50);
    EXPECT_EQ(k->VScroll1->Value(), 50);
    EXPECT_EQ(k->CWspeed1->text(), "50");

    // A tone below the practice slider's range stays with the keyer panel.
    k->HScroll3->setValue(350);
    EXPECT_EQ(k->SendTone->text(), "350");
    EXPECT_EQ(k->Sendtone2->text(), "350");
    EXPECT_EQ(k->VScroll3->Value(), 600);
    k->VScroll3->setValue(450);
    EXPECT_EQ(k->HScroll3->Value(), 450);
    EXPECT_EQ(k->SendTone->text(), "450");
}

TEST_F(KestrionKeyerPanelTest, ReceiveVolumeAndSeparationSliders)
{
    SpeechOn = kTrue;
    ui::form<LDisplay>()->show();
    k->HScroll2->setValue(20);
    EXPECT_EQ(k->RcvMax->text(), "20");
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), "Receive Speed = 20");

    k->HScroll4->setValue(-1500);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), "VOLUME = -1500");
    EXPECT_EQ(k->Text7->text(), "Volume -1500");
    EXPECT_FALSE(k->Text7->isHidden());

    // The separation and the practice speed reach the CW practice window while it is open.
    k->VScroll4->setValue(120);
    EXPECT_EQ(k->Gap->text(), "120");
    EXPECT_EQ(k->Text7->text(), "Seperation 120");
    ui::form<BigCw>()->show();
    k->VScroll4->setValue(300);
    k->HScroll1->setValue(31);
    EXPECT_EQ(ui::form<BigCw>()->Gap->text(), "300");
    EXPECT_EQ(ui::form<BigCw>()->CWspeed2->text(), "31");
    ui::unload<BigCw>();
    ui::unload<LDisplay>();
    ui::unload<TTSSetup>();
    SpeechOn = 0;
}

TEST_F(KestrionKeyerPanelTest, SpeechAndHintsOfTheSpeedBoxes)
{
    // Speech off: nothing spoken; prompts off: no tool tip; the hint still
    // shows while the large display is open.
    DisplayPrompts = 0;
    ui::form<LDisplay>()->show();
    k->SpeedBox_MouseDown(keyerpanel::CwSpeed2Box, 2);
    EXPECT_FALSE(ui::isLoaded<TTSSetup>());
    k->SpeedBox_MouseMove(keyerpanel::SendToneBox);
    EXPECT_NE(k->SendTone->toolTip(), keyerpanel::speedBoxTexts(keyerpanel::SendToneBox).toolTip);
    EXPECT_EQ(k->Text7->text(), "Tone 700");

    DisplayPrompts = kTrue;
    SpeechOn = kTrue;
    k->SpeedBox_MouseMove(keyerpanel::CwSpeed1Box);
    EXPECT_TRUE(k->CWspeed1->toolTip().startsWith(QStringLiteral("CW Speed. Move the slider")));
    k->SpeedBox_MouseDown(keyerpanel::CwSpeed2Box, 1);
    EXPECT_TRUE(ui::form<TTSSetup>()->SPKBX->text().isEmpty());
    k->SpeedBox_MouseDown(keyerpanel::CwSpeed2Box, 2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), "C W Speed = 13");
    ui::unload<LDisplay>();
    ui::unload<TTSSetup>();
    SpeechOn = DisplayPrompts = 0;
}

TEST_F(KestrionKeyerPanelTest, RightClickPauseRunsItsSecondAlsoAcrossMidnight)
{
    // A moment before midnight the program's other pauses are skipped; this
    // one still keeps the box disabled for one second.
    ui::FakeClock clock(QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59, 700)), 0.25);
    ui::setClock(&clock);
    SpeechOn = kTrue;
    bool disabledWhileSpeaking = false;
    QObject::connect(ui::form<TTSSetup>()->SPKBX, &QLineEdit::textChanged, k.get(),
                     [&] { disabledWhileSpeaking = !k->CWspeed1->isEnabled(); });
    const double start = ui::monotonicSeconds();
    k->SpeedBox_MouseDown(keyerpanel::CwSpeed1Box, 2);
    EXPECT_TRUE(disabledWhileSpeaking);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), "CW Speed is 24");
    EXPECT_GE(ui::monotonicSeconds() - start, 1.0);
    EXPECT_TRUE(k->CWspeed1->isEnabled());
    ui::unload<TTSSetup>();
    SpeechOn = 0;
    ui::setClock(nullptr);
}

// The practice boxes on a window whose six sound slots hold the practice
// sounds of a sound device that records what it is asked to do.
class KestrionPracticeBoxesTest : public KestrionKeyerPanelTest
{
protected:
    void SetUp() override
    {
        KestrionKeyerPanelTest::SetUp();
        qvktest::seedContestData();
        auto device = std::make_unique<platform::NullAudioDevice>(true);
        audio = device.get();
        platform::AudioDevice::setInstance(std::move(device));
        const std::vector<int16_t> samples(441, 0);
        for (const char* name : {"cw.WAV", "cw1.WAV", "CW2.wav", "qrn.wav", "qrn1.wav", "pile.wav", "test_wave.wav"})
            platform::writeWav16(path(QLatin1String(name)), samples, 22050);
        const char* slotFiles[] = {"cw.WAV", "cw1.WAV", "CW2.wav", "qrn.wav", "pile.wav", "test_wave.wav"};
        for (int slot = 1; slot <= 6; ++slot)
            ASSERT_NE(Module1::LoadSoundBuffer(QLatin1String(slotFiles[slot - 1]), slot, 39690), nullptr);
        // The RUN message set that practice loads is a CW set: CW keyer on,
        // voice, synth, digital and the PC speaker off.
        const QString setFile = platform::resolveCase(QStringLiteral("CQ160ME1.SET"));
        QStringList lines;
        ASSERT_TRUE(platform::readLines(setFile, lines));
        ASSERT_GE(lines.size(), 32);
        for (auto [line, value] : {std::pair{28, "0"}, {29, "0"}, {30, "1"}, {31, "0"}, {32, "0"}})
            lines[line - 1] = QLatin1String(value);
        ASSERT_TRUE(platform::writeFileAtomic(setFile, platform::toFileText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
        SET = QStringLiteral("CQ160ME");
        k->Text1->setText(QStringLiteral("1"));
        k->Text6->setText(QStringLiteral("1"));
    }
    void TearDown() override
    {
        Module1::ClearSoundBuffers();
        platform::AudioDevice::setInstance(nullptr);
        KestrionKeyerPanelTest::TearDown();
    }
    bool playing(int slot) { return Module1::SoundBufferSlot(slot)->isPlaying(); }
    bool anyPlaying()
    {
        for (int slot = 1; slot <= 6; ++slot)
            if (playing(slot))
                return true;
        return false;
    }
    platform::NullAudioDevice* audio = nullptr;
};

TEST_F(KestrionPracticeBoxesTest, PileupFromPracticeOffSetsUpTheWholePractice)
{
    k->SpeakerYN->setValue(1);
    ui::ScriptedDialogs dialogs;
    k->PileCB->setValue(1);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
    for (ui::CheckBox* box : {k->Practice, k->QRN, k->CWKEY, k->UseP[2], k->UseP[4]})
        EXPECT_EQ(box->Value(), 1) << box->objectName().toStdString();
    EXPECT_EQ(PracticeState.PileUpOn, kTrue);
    EXPECT_EQ(k->SpeakerYN->Value(), 0);
    EXPECT_EQ(k->PCSPKR->Value(), 0);
    // The noise and the silent practice tone loop.
    EXPECT_TRUE(playing(1));
    EXPECT_TRUE(playing(4));
    EXPECT_EQ(Module1::SoundBufferSlot(1)->volume(), -10000);
    EXPECT_EQ(Module1::SoundBufferSlot(4)->fileName(), QStringLiteral("qrn.wav"));
    EXPECT_EQ(Module1::SoundBufferSlot(4)->frequency(), 39690);
    EXPECT_EQ(SavedVolume, (std::array<double, 6>{0, -10000, -10000, 0, -10000, -10000}));
    // The entry screen runs, with the RUN message set.
    EXPECT_EQ(RunOn, kTrue);
    EXPECT_EQ(SandPOn, kFalse);
    EXPECT_EQ(EntryActive, kTrue);
    EXPECT_EQ(StopSend, kTrue);
    EXPECT_EQ(k->Operator->text(), "1");
    // The practice controls show and the operator controls hide.
    EXPECT_EQ(k->SAdjust->text(), ".15");
    for (QWidget* w : std::initializer_list<QWidget*>{k->HScroll2, k->HScroll4, k->RcvMax, k->Label19})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{k->DupIF, k->WorkDupes, k->Op, k->OpOnly})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(KestrionPracticeBoxesTest, MultiuserRefusesPracticeWithOneMessage)
{
    k->Label18[1]->show();
    for (ui::CheckBox* box : {k->Practice, k->QRN}) {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        Module1::SoundBufferSlot(5)->play(true);
        box->setValue(1);
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please turn off multiuser in practice mode.")});
        EXPECT_EQ(k->Practice->Value(), 0);
        EXPECT_EQ(k->QRN->Value(), 0);
        EXPECT_FALSE(anyPlaying());
        EXPECT_EQ(RunOn, 0);
    }
}

TEST_F(KestrionPracticeBoxesTest, QrnOffSilencesButPracticeStays)
{
    ui::ScriptedDialogs dialogs;
    // (The message set that practice loads may bring its own route boxes;
    // the pile-up box ends with the practice on whatever they were.)
    k->PileCB->setValue(1);
    ASSERT_EQ(k->QRN->Value(), 1);
    ASSERT_EQ(k->Practice->Value(), 1);
    ASSERT_TRUE(playing(4));
    Module1::SoundBufferSlot(5)->play(true);
    k->QRN->setValue(0);
    EXPECT_FALSE(anyPlaying());
    EXPECT_EQ(k->Practice->Value(), 1);
    EXPECT_FALSE(k->HScroll2->isHidden());
    EXPECT_EQ(RunOn, kTrue);

    // Leaving a tone slider with QRN off leaves the practice tone alone.
    const size_t before = audio->events().size();
    k->HScroll3->setValue(600);
    k->ToneSlider_LostFocus();
    EXPECT_EQ(audio->events().size(), before);
}

TEST_F(KestrionPracticeBoxesTest, EndingPracticeGivesTheSpeakerBackToTheCwKeyer)
{
    for (int cw : {1, 0}) {
        ui::ScriptedDialogs dialogs;
        k->CWKEY->setValue(cw);
        k->Practice->setValue(1);
        ASSERT_EQ(k->SpeakerYN->Value(), 0);
        k->PileCB->setValue(1);
        k->CWKEY->setValue(cw);
        k->Practice->setValue(0);
        EXPECT_EQ(k->SpeakerYN->Value(), cw) << cw;
        EXPECT_EQ(k->PileCB->Value(), 0);
        EXPECT_EQ(PracticeState.PileUpOn, kFalse);
        EXPECT_EQ(k->QRN->Value(), 0);
        EXPECT_TRUE(k->SAdjust->text().isEmpty());
        EXPECT_FALSE(anyPlaying());
        for (QWidget* w : std::initializer_list<QWidget*>{k->HScroll2, k->HScroll4, k->RcvMax, k->Label19})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{k->DupIF, k->WorkDupes, k->Op, k->OpOnly})
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
}

TEST_F(KestrionPracticeBoxesTest, RouteBoxesEndPractice)
{
    struct Case
    {
        const char* name;
        ui::CheckBox* Kestrion::*box;
    };
    for (const Case& c : {Case{"straight key", &Kestrion::SKey}, Case{"voice keyer", &Kestrion::VoiceKeyer}}) {
        ui::ScriptedDialogs dialogs;
        k->CWKEY->setValue(1);
        k->Practice->setValue(1);
        ASSERT_TRUE(playing(4)) << c.name;
        ((*k).*(c.box))->setValue(1);
        EXPECT_EQ(k->Practice->Value(), 0) << c.name;
        EXPECT_EQ(k->QRN->Value(), 0) << c.name;
        EXPECT_FALSE(anyPlaying()) << c.name;
        ((*k).*(c.box))->setValue(0);
    }
}

TEST_F(KestrionPracticeBoxesTest, LeavingAToneSliderDuringQrnRebuildsThePracticeTone)
{
    {
        QSignalBlocker quiet(k->QRN);
        k->QRN->setValue(1);
    }
    k->HScroll3->setValue(500);
    k->ToneSlider_LostFocus();
    platform::SoundBuffer* tone = Module1::SoundBufferSlot(1);
    EXPECT_EQ(tone->fileName().toLower(), QStringLiteral("cw.wav"));
    EXPECT_EQ(tone->frequency(), 35250);
    EXPECT_TRUE(tone->isPlaying());
    EXPECT_EQ(tone->volume(), -10000);
}

} // namespace
