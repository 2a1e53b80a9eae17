// The entry screen's RUN and search-and-pounce switches, the start and end
// of an entry with its opening CQ, the clearing of an entry, the practice
// sound muting and the local CW audio, on the real windows with the main
// window's senders watched.
#include "station/PortBitSupport.h"
#include <QSignalBlocker>
#include "TestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/LocalAudioQueue.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/ScriptedSstvEngine.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/Convert.h"
#include "rig/setup/PortConfig.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Puts a box of the keyer panel into a state without running the panel's
// cascades: these tests are about what the entry screen does with the state.
inline void setQuietly(ui::CheckBox* box, int value)
{
    const QSignalBlocker block(box);
    box->setValue(value);
}

class WatchedMain : public Kestrion
{
public:
    QStringList sent;
    void SendFkey(const QString& m) override { sent << QStringLiteral("fkey ") + m; }
    void SendVoice(const QString& p, const QString& m) override { sent << QStringLiteral("voice[%1] %2").arg(p, m); }
    void SendSynth(QString& m) override { sent << QStringLiteral("synth ") + m; }
    void SendBoth(const QString& m) override { sent << QStringLiteral("both ") + m; }
    void SendRTTYFun(const QString& m) override { sent << QStringLiteral("rtty ") + m; }
    void PracticeMode(const QString& m) override { sent << QStringLiteral("practice ") + m; }
    void sendwave(int16_t code, double speed, int buffer, double volume) override
    {
        (void)speed;
        (void)buffer;
        (void)volume;
        sounded.push_back(code);
    }
    std::vector<int> sounded;
};

class EntryModesTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        // The message sets are not what these tests are about.
        SavingSetup = kTrue;
        SPModeInitDone = -1;
        CallFieldFocused = -1;
        RescanDone = kTrue;
        CurBand = QStringLiteral("20");
        // Pauses of the key handlers run on a clock that moves on at every reading.
        clock = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock.get());
        k = new WatchedMain;
        ui::detail::add(typeid(Kestrion), k);
        k->SSTab1->setCurrentIndex(2);
        k->ContestCombo->setText(QStringLiteral("CQ WW DX"));
        // Enough contacts that the call field's focus does not refresh the log view.
        k->CCount->setText(QStringLiteral("10"));
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
            keyed.push_back(c);
        };
        s = ui::form<InpScreen>();
        s->Timer1->setEnabled(false);
        FKeyMessage(2) = QStringLiteral("CQ TEST");
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs.reset();
        Kestrion::KeyingLibrarySendChar = nullptr;
        platform::AudioDevice::setInstance(nullptr);
        ProgramFolderTest::TearDown();
    }
    bool marked(QWidget* w) { return w->isVisibleTo(s); }

    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    std::unique_ptr<ui::FakeClock> clock;
    WatchedMain* k = nullptr;
    InpScreen* s = nullptr;
    std::vector<int> keyed;
};

// ---- RUN and S&P ------------------------------------------------------------------

TEST_F(EntryModesTest, WithoutAContestTheSwitchesChangeTheFlagsButNotTheMarkers)
{
    k->ContestCombo->setText(QString());
    s->EntryDot1->show();
    const QString told =
        QStringLiteral("You have not selected a contest. Click on the contest tab and select a contest before you start.");
    dialogs->answer(ui::vbOK);
    s->RunMode();
    EXPECT_TRUE(RunOn);
    EXPECT_FALSE(SandPOn);
    EXPECT_TRUE(marked(s->EntryDot1));
    EXPECT_TRUE(StopSend);
    dialogs->answer(ui::vbOK);
    s->SearchandP();
    EXPECT_TRUE(SandPOn);
    EXPECT_FALSE(marked(s->EntryDot));
    EXPECT_EQ(dialogs->prompts(), (QStringList{told, told}));
    // No entry was started, so nothing went out.
    EXPECT_TRUE(k->sent.isEmpty());
}

TEST_F(EntryModesTest, RunAndSearchAndPounceButtonsSetTheMarkersAndTheCqLoop)
{
    CQLoopOn = kTrue;
    k->SpeakerYN->setValue(1);
    SpeechSetting = kTrue;
    s->StartE_Click();
    EXPECT_TRUE(RunOn);
    EXPECT_TRUE(marked(s->EntryDot));
    EXPECT_FALSE(marked(s->EntryDot1));
    EXPECT_FALSE(CQLoopOn);
    EXPECT_EQ(KeyerOutputMode, 1);
    EXPECT_TRUE(SpeechOn);
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);

    CQLoopOn = kTrue;
    s->SANDP_Click();
    EXPECT_TRUE(SandPOn);
    EXPECT_FALSE(marked(s->EntryDot));
    EXPECT_TRUE(marked(s->EntryDot1));
    EXPECT_FALSE(CQLoopOn);
    // The S&P start sends no CQ.
    EXPECT_TRUE(k->sent.isEmpty());

    // Two radios keep the loop running across a mode change, and the run
    // start raises the run line on the chosen parallel port.
    porttest::Recorder ports;
    So2rMode = kTrue;
    LptPort = 2;
    LptRunBit = 3;
    CQLoopOn = kTrue;
    StopSend = kFalse;
    s->StartE_Click();
    EXPECT_TRUE(CQLoopOn);
    EXPECT_FALSE(StopSend);
    EXPECT_EQ(ports.byte(2), 8);
    EXPECT_EQ(ports.byte(1), 0);
}

TEST_F(EntryModesTest, SearchAndPounceIsRefusedInPracticeAndRunActsAsTheF2Key)
{
    setQuietly(k->Practice, 1);
    RunOn = kFalse;
    SandPOn = kTrue;
    dialogs->answer(ui::vbOK);
    s->SearchandP();
    EXPECT_EQ(dialogs->prompts(), QStringList{QStringLiteral("You should not use S and P in the practice mode")});
    EXPECT_EQ(k->Practice->Value(), 0);

    // In practice RUN is the F2 key alone: the RUN set is not loaded.
    setQuietly(k->Practice, 1);
    k->Text1->setText(QStringLiteral("R"));
    k->Operator->setText(QStringLiteral("S"));
    s->RunMode();
    EXPECT_EQ(k->Operator->text(), QStringLiteral("S"));
}

TEST_F(EntryModesTest, RescanInterruptionIsToldAtTheFirstSwitchOnly)
{
    RescanDone = kFalse;
    dialogs->answer(ui::vbOK);
    s->RunMode();
    s->RunMode();
    EXPECT_EQ(dialogs->prompts().size(), 1);
    EXPECT_TRUE(dialogs->prompts().first().startsWith(QStringLiteral("Recalc interrupted.")));
    EXPECT_TRUE(RescanDone);
}

// ---- Entry start and end --------------------------------------------------------------

TEST_F(EntryModesTest, RunStartSendsTheOpeningCqByEveryTickedRoute)
{
    struct Case
    {
        std::vector<ui::CheckBox*> boxes;
        const char* arg;
        QStringList sent;
    };
    const std::vector<Case> cases = {
        {{k->CWKEY}, "", {QStringLiteral("fkey CQ TEST")}},
        {{k->CWKEY}, "NO", {}},
        {{k->VoiceKeyer}, "NO", {QStringLiteral("voice[ ] CQ TEST")}},
        {{k->VSynth}, "", {QStringLiteral("synth CQ TEST")}},
        {{k->VSynth, k->VoiceKeyer}, "", {QStringLiteral("both CQ TEST")}},
        {{k->RttyKeyer, k->CWKEY}, "", {QStringLiteral("fkey CQ TEST"), QStringLiteral("rtty CQ TEST")}},
    };
    RunOn = kTrue;
    for (const Case& c : cases) {
        for (ui::CheckBox* b : {k->CWKEY, k->VoiceKeyer, k->VSynth, k->RttyKeyer})
            setQuietly(b, 0);
        for (ui::CheckBox* b : c.boxes)
            setQuietly(b, 1);
        k->sent.clear();
        QString arg = QString::fromLatin1(c.arg);
        s->StartENT(arg);
        EXPECT_EQ(k->sent, c.sent) << c.arg;
        EXPECT_TRUE(EntryActive);
        EXPECT_TRUE(marked(s->EntryDot));
    }
}

TEST_F(EntryModesTest, RunStartSendsNothingOffTheContestPageOrWhileTheLoopIsArmed)
{
    setQuietly(k->CWKEY, 1);
    RunOn = kTrue;
    k->SSTab1->setCurrentIndex(0);
    QString none;
    s->StartENT(none);
    EXPECT_TRUE(k->sent.isEmpty());
    EXPECT_TRUE(marked(s->EntryDot));

    k->SSTab1->setCurrentIndex(2);
    s->LoopDot->show();
    s->StartENT(none);
    EXPECT_TRUE(k->sent.isEmpty());
    EXPECT_TRUE(CQLoopOn);
    EXPECT_EQ(CQLoopCount, 111);
}

TEST_F(EntryModesTest, EntryStartGivesTheOperatorsSpeechBackAfterTheCq)
{
    SpeechSetting = kTrue;
    SpeechOn = kTrue;
    RunOn = kTrue;
    setQuietly(k->CWKEY, 1);
    QString none;
    s->StartENT(none);
    EXPECT_EQ(k->sent, QStringList{QStringLiteral("fkey CQ TEST")});
    EXPECT_TRUE(SpeechOn);
}

TEST_F(EntryModesTest, PracticeRunsTheCallersInBothModes)
{
    setQuietly(k->Practice, 1);
    for (bool run : {true, false}) {
        RunOn = run ? kTrue : kFalse;
        k->sent.clear();
        QString none;
        s->StartENT(none);
        EXPECT_EQ(k->sent, QStringList{QStringLiteral("practice ")}) << run;
    }
}

TEST_F(EntryModesTest, EntryButtonStartsAndEndsAnEntry)
{
    SpeechSetting = kTrue;
    SpeechOn = kTrue;
    RunOn = kFalse;
    QString none;
    s->EntryBut(none);
    EXPECT_TRUE(EntryActive);
    EXPECT_TRUE(marked(s->EntryDot1));
    EXPECT_FALSE(SpeechOn);
    k->XMTing->setValue(1);
    PowerBonusGiven = kTrue;
    s->EntryBut(none);
    EXPECT_FALSE(EntryActive);
    EXPECT_FALSE(marked(s->EntryDot1));
    EXPECT_FALSE(marked(s->EntryDot));
    EXPECT_EQ(k->XMTing->Value(), 0);
    EXPECT_FALSE(PowerBonusGiven);
    EXPECT_TRUE(SpeechOn);
    // After an interrupted rescan every start is told.
    RescanDone = kFalse;
    dialogs->answer(ui::vbOK).answer(ui::vbOK);
    s->EntryBut(none);
    s->EntryBut(none);
    s->EntryBut(none);
    EXPECT_EQ(dialogs->prompts().size(), 2);
}

// ---- CQ loop ----------------------------------------------------------------------------

TEST_F(EntryModesTest, LoopButtonArmsAndStopsTheLoop)
{
    s->SendBox->setText(QStringLiteral("abc"));
    s->LoopRun();
    EXPECT_TRUE(marked(s->LoopDot));
    EXPECT_FALSE(CQLoopOn);
    EXPECT_TRUE(s->SendBox->text().isEmpty());
    CQLoopOn = kTrue;
    s->LoopRun();
    EXPECT_FALSE(marked(s->LoopDot));
    EXPECT_FALSE(CQLoopOn);
}

// ---- Clearing the entry --------------------------------------------------------------------

TEST_F(EntryModesTest, ClearingTakesBackTheLiveScoreAndEmptiesTheEntry)
{
    for (size_t c = 0; c < QsoCols.size(); ++c)
        QsoCols[c] = QStringLiteral("x");
    s->ECall->setText(QStringLiteral("L2ABC"));
    s->HisRST->setText(QStringLiteral("599"));
    s->Col7->setText(QStringLiteral("14"));
    k->PPower->setText(QStringLiteral("10"));
    PowerBonus = 5;
    ALLPrefixCB = kTrue;
    NewPrefixSeen = kTrue;
    k->TotalMult->setText(QStringLiteral("4"));
    MultKey.clear();
    // The prefix L2 also stands inside the token of DL2: only its own token goes.
    WorkedPrefixes = QStringLiteral("@DL2^@L2^@K1^");
    k->LastCont->addItem(QStringLiteral("DL2XYZ 20"));
    QString none;
    s->ClearIt(none);
    EXPECT_EQ(k->PPower->text(), QStringLiteral(" 5"));
    EXPECT_EQ(PowerBonus, 0);
    EXPECT_EQ(k->TotalMult->text(), QStringLiteral(" 3"));
    EXPECT_EQ(WorkedPrefixes, QStringLiteral("@DL2^@K1^"));
    EXPECT_EQ(k->LastCont->itemText(0), QStringLiteral("*DL2XYZ 20"));
    for (size_t c = 4; c <= 19; ++c)
        EXPECT_TRUE(QsoCols[c].isEmpty()) << c;
    for (size_t c : {0, 1, 2, 3, 20, 54})
        EXPECT_EQ(QsoCols[c], QStringLiteral("x")) << c;
    for (QLineEdit* f : {s->ECall, s->HisRST, s->Col7})
        EXPECT_TRUE(f->text().isEmpty());
    // A second clear finds the list marked and no points to take back.
    k->PPower->setText(QStringLiteral("0"));
    PowerBonus = 5;
    s->ClearIt(none);
    EXPECT_EQ(k->LastCont->itemText(0), QStringLiteral("*DL2XYZ 20"));
    EXPECT_EQ(k->PPower->text(), QStringLiteral("0"));
    EXPECT_EQ(PowerBonus, 5);
}

// ---- Practice sounds and local CW audio -------------------------------------------------------

TEST_F(EntryModesTest, MutingKeepsTheVolumesAndTheRestoreBringsTheNoiseBackInFull)
{
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true));
    platform::makeToneWav(path(QStringLiteral("cw.WAV")), 563, 100, 39690, 0.5);
    for (int slot = 1; slot <= 6; ++slot)
        ASSERT_NE(Module1::LoadSoundBuffer(QStringLiteral("cw.WAV"), slot, 39690), nullptr);
    // Without any muting the saved volumes are full volume.
    Module1::SoundBufferSlot(2)->setVolume(-3000);
    s->MakeSound();
    EXPECT_EQ(Module1::SoundBufferSlot(2)->volume(), 0);
    Module1::SoundBufferSlot(2)->setVolume(-3000);
    Module1::SoundBufferSlot(4)->setVolume(-2500);
    s->SilenceIt();
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(Module1::SoundBufferSlot(slot)->volume(), -10000) << slot;
    s->MakeSound();
    EXPECT_EQ(Module1::SoundBufferSlot(2)->volume(), -3000);
    EXPECT_EQ(Module1::SoundBufferSlot(4)->volume(), 0);
    EXPECT_EQ(Module1::SoundBufferSlot(1)->volume(), 0);
}

TEST_F(EntryModesTest, MutingQuietsTheModemsPracticeSignalAndTheRestoreGivesOneBack)
{
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true));
    platform::makeToneWav(path(QStringLiteral("cw.WAV")), 563, 100, 39690, 0.5);
    for (int slot = 1; slot <= 6; ++slot)
        ASSERT_NE(Module1::LoadSoundBuffer(QStringLiteral("cw.WAV"), slot, 39690), nullptr);
    const auto signal = [] { return ui::form<QVKVARIF>()->MMVARI.Property(ModemControl::kPracticeSignal); };
    for (int round = 0; round < 20; ++round) {
        s->SilenceIt();
        EXPECT_EQ(signal().toInt(), 16384);
        s->MakeSound();
        const double v = signal().toDouble();
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 4000);
        EXPECT_EQ(v, std::floor(v));
    }
    // Touching the modem loads its window without showing it.
    EXPECT_FALSE(ui::form<QVKVARIF>()->isVisible());
}

TEST_F(EntryModesTest, LocalAudioQueueKeepsCodesOfAnyLength)
{
    QString q;
    for (int code : {67, 253, 32, 9})
        localaudio::push(q, code);
    std::vector<int> out;
    for (int c = localaudio::takeFirst(q); c >= 0; c = localaudio::takeFirst(q))
        out.push_back(c);
    EXPECT_EQ(out, (std::vector<int>{67, 253, 32, 9}));
    EXPECT_TRUE(q.isEmpty());
    for (int i = 0; i < 600; ++i)
        localaudio::push(q, 65);
    localaudio::limit(q, 512);
    EXPECT_EQ(q.count(QLatin1Char(';')), 512);
}

TEST_F(EntryModesTest, TimerSoundsTheKeyedCharactersAfterTheLagAndReleasesThePtt)
{
    LagTimeMs = 3;
    localaudio::push(LocalAudioCodes, 84);
    localaudio::push(LocalAudioCodes, 253);
    localaudio::push(LocalAudioCodes, 85);
    for (int tick = 0; tick < 3; ++tick) {
        s->Timer1_Timer();
        EXPECT_TRUE(k->sounded.empty()) << tick;
    }
    s->Timer1_Timer();
    s->Timer1_Timer();
    EXPECT_EQ(k->sounded, (std::vector<int>{84, 253}));
    EXPECT_FALSE(PttEndFlag);
    s->Timer1_Timer();
    EXPECT_EQ(k->sounded, (std::vector<int>{84, 253, 85}));
    // The last character ends the transmission: a space keyed and PTT released.
    EXPECT_EQ(keyed, std::vector<int>{32});
    EXPECT_FALSE(LagStarted);
    // The closing spaces the keying call queued are dropped without sounding them.
    LagTimeMs = 0;
    LocalAudioCodes = QStringLiteral("32;32;");
    PttEndFlag = kFalse;
    s->Timer1_Timer();
    EXPECT_TRUE(LocalAudioCodes.isEmpty());
    EXPECT_TRUE(PttEndFlag);
    EXPECT_EQ(k->sounded.size(), 3u);
}

TEST_F(EntryModesTest, NoSendGivesTheCursorBackToTheFieldItCameFrom)
{
    RunOn = kTrue;
    s->EntryDot->show();
    s->show();
    QApplication::setActiveWindow(s);
    QApplication::processEvents();
    FieldInFocus = 7;
    s->NoSendCB_Click();
    QApplication::processEvents();
    EXPECT_TRUE(s->Col7->hasFocus());
    s->HisRST->setFocus();
    QApplication::processEvents();
    FieldInFocus = 0;
    s->NoSendCB_Click();
    QApplication::processEvents();
    EXPECT_TRUE(s->HisRST->hasFocus());
}

} // namespace

namespace {

// ---- Key Xmtr -----------------------------------------------------------------------------------

TEST_F(EntryModesTest, KeyXmtrHoldsTheKeyLineAndTheWindowsCloseReleasesIt)
{
    PortKeyerPort[0] = QStringLiteral("COM5");
    s->Command29_C();
    EXPECT_TRUE(XmtrKeyed);
    EXPECT_EQ(s->Command29->text(), QStringLiteral("Stop Key"));
    EXPECT_EQ(keyed, std::vector<int>{253});
    s->LocalCW->setValue(1);
    PttEndFlag = kFalse;
    s->Command29_C();
    EXPECT_FALSE(XmtrKeyed);
    EXPECT_EQ(s->Command29->text(), QStringLiteral("Key Xmtr"));
    EXPECT_EQ(keyed, (std::vector<int>{253, 'E'}));
    // Keyed again, then the entry screen closes: the transmitter is released.
    s->LocalCW->setValue(0);
    s->Command29_C();
    ui::unload(s);
    EXPECT_FALSE(XmtrKeyed);
    EXPECT_EQ(keyed, (std::vector<int>{253, 'E', 253, 'E'}));
}

TEST_F(EntryModesTest, KeyXmtrWithoutAKeyerPortOnlyTellsTheOperator)
{
    PortKeyerPort[0] = QStringLiteral("NONE");
    dialogs->answer(ui::vbOK);
    s->Command29_C();
    EXPECT_EQ(dialogs->prompts(), QStringList{QStringLiteral("Please select a keyer port in the config setup.")});
    EXPECT_FALSE(XmtrKeyed);
    EXPECT_TRUE(keyed.empty());
}

} // namespace

namespace {

TEST_F(EntryModesTest, WipeTakesTheContactOffTheCountersOnlyWhenItHadAnExchange)
{
    // The 20 m total of the score line.
    ASSERT_NE(k->ContTotal[3], nullptr);
    k->ContTotal[3]->setText(QStringLiteral("5"));
    s->ECall->setText(QStringLiteral("DL2XYZ"));
    s->ABBB();
    EXPECT_TRUE(s->ECall->text().isEmpty());
    EXPECT_EQ(conv::Val(k->ContTotal[3]->text()), 5);
    s->ECall->setText(QStringLiteral("DL2XYZ"));
    s->Col7->setText(QStringLiteral("14"));
    s->ABBB();
    EXPECT_TRUE(s->ECall->text().isEmpty());
    EXPECT_TRUE(s->Col7->text().isEmpty());
    EXPECT_EQ(conv::Val(k->ContTotal[3]->text()), 4);
}

TEST_F(EntryModesTest, SprintBoxSwitchesSprintOperationAtOnce)
{
    s->SprintCB->setValue(1);
    EXPECT_TRUE(SprintMode);
    s->SprintCB->setValue(0);
    EXPECT_FALSE(SprintMode);
}

} // namespace

namespace {

// ---- The entry screen's send box -------------------------------------------------------------

TEST_F(EntryModesTest, SendBoxKeysEachCharacterInCapitalsAndEnterGoesBack)
{
    RunOn = kTrue;
    s->EntryDot->show();
    s->show();
    QApplication::setActiveWindow(s);
    QApplication::processEvents();
    FieldInFocus = 2;
    s->SendBox->setText(QStringLiteral("old"));
    s->SendBox->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(s->SendBox->text().isEmpty());
    QTest::keyClicks(s->SendBox, QStringLiteral("tu"));
    EXPECT_EQ(s->SendBox->text(), QStringLiteral("TU"));
    EXPECT_EQ(keyed, (std::vector<int>{'T', 'U'}));
    QTest::keyClick(s->SendBox, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(s->HisRST->hasFocus());
    EXPECT_EQ(keyed.size(), 2u);
    // Typing E, S and C makes the stop request of the main window.
    s->SendBox->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(s->SendBox, QStringLiteral("esc"));
    EXPECT_EQ(k->SendBox->text(), QStringLiteral("ESC"));
    EXPECT_EQ(keyed.size(), 5u);
}

TEST_F(EntryModesTest, SendBoxOnTheDigitalRouteFeedsTheModemAndStopsItWhenLeft)
{
    setQuietly(k->RttyKeyer, 1);
    VariWindowShown = kTrue;
    s->show();
    QApplication::setActiveWindow(s);
    QApplication::processEvents();
    s->SendBox->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(s->SendBox, QStringLiteral("e"));
    EXPECT_EQ(s->SendBox->text(), QStringLiteral("E"));
    EXPECT_TRUE(keyed.empty());
    ModemControl& modem = ui::form<QVKVARIF>()->MMVARI;
    EXPECT_TRUE(modem.Property(ModemControl::kTransmit).toBool());
    EXPECT_FALSE(modem.Property(ModemControl::kStopped).isValid());
    s->ECall->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(modem.Property(ModemControl::kStopped).toBool());
    VariWindowShown = kFalse;

    // With the SSTV window open the line becomes the picture's text (a
    // scripted modem: the picture is not sent in real time).
    auto engine = std::make_unique<sstvtest::ScriptedEngine>();
    engine->statuses = {8}; // sending, then done at the next tick of the pump
    platform::sstv::setEngine(std::move(engine));
    SSTVWindowActive = kTrue;
    OwnCall = QStringLiteral("K1ABC");
    s->SendBox->setText(QStringLiteral("TNX"));
    s->SendBox_LostFocus();
    EXPECT_EQ(ui::form<PictureF>()->Label1->text(), QStringLiteral("DE K1ABC TNX"));
    EXPECT_EQ(s->SendBox->text(), QStringLiteral("DE K1ABC TNX"));
    SSTVWindowActive = kFalse;
    OwnCall.clear();
}

TEST_F(EntryModesTest, SendBoxPagesMoveTheCwSpeedWithinItsRange)
{
    k->HScroll1->setMin(1);
    k->HScroll1->setMax(60);
    const struct
    {
        int from;
        int key;
        int to;
    } cases[] = {{20, 33, 21}, {50, 33, 50}, {20, 34, 19}, {1, 34, 1}};
    for (const auto& c : cases) {
        k->HScroll1->setValue(c.from);
        int key = c.key;
        s->SendBox_KeyDown(key, 0);
        EXPECT_EQ(k->HScroll1->Value(), c.to) << c.from << " " << c.key;
    }
}

} // namespace

namespace {

TEST_F(EntryModesTest, TheLocalAudioTimerRunsOnlyWhileCharactersWaitToBeSounded)
{
    // The screen as it loads: nothing to sound, and its timer still.
    ui::unload<InpScreen>();
    s = ui::form<InpScreen>();
    int ticks = 0;
    QObject::connect(s->Timer1, &ui::Timer::Tick, [&ticks] { ++ticks; });
    // The program's events run for a while, as at rest.
    auto rest = [] { QTest::qWait(50); };
    rest();
    EXPECT_FALSE(s->Timer1->Enabled());
    EXPECT_EQ(ticks, 0);

    // Keyed with the local audio on: the timer sounds each character, then
    // stops once the last has sounded.
    setQuietly(s->LocalCW, 1);
    LagTimeMs = 0;
    // Keyed through the program's own dispatch, as a client station whose
    // keyer is elsewhere and not connected: the characters go to the local
    // audio alone.
    Kestrion::KeyingLibrarySendChar = nullptr;
    ClientMode = kTrue;
    for (int16_t c : {int16_t(84), int16_t(69)})
        k->SendChar1(20, c, 700, 0, 0, 0);
    EXPECT_TRUE(s->Timer1->Enabled());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !s->Timer1->Enabled(); }, 60000));
    EXPECT_EQ(k->sounded, (std::vector<int>{84, 69}));
    EXPECT_TRUE(LocalAudioCodes.isEmpty());
    const int whileSounding = ticks;
    EXPECT_GE(whileSounding, 2);
    rest();
    EXPECT_EQ(ticks, whileSounding);
}

} // namespace
