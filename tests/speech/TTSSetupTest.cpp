#include "TestSupport.h"
#include "speech/DebugForm.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "core/startup/StartupState.h"
#include "speech/TTSSetup.h"
#include "platform/sound/Speech.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using platform::RecordingVoice;

// Leaves what it was asked to say behind when the window releases it.
class LoggedVoice : public RecordingVoice
{
public:
    LoggedVoice(QStringList voices, QStringList outputs, std::vector<Request>* log)
        : RecordingVoice(std::move(voices), std::move(outputs)), log_(log)
    {
    }
    ~LoggedVoice() override { *log_ = requests(); }

private:
    std::vector<Request>* log_;
};

constexpr int kSpeakFlags = 11;

// The speech window on a recording voice, in its own program folder, with
// the program's clock standing still.
class TTSSetupTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        resetFlags();
        ui::setClock(&clock);
        platform::SpeechVoice::setFactory([this] {
            return std::make_unique<LoggedVoice>(voices, outputs, &releasedVoiceLog);
        });
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        ui::resetForms();
        platform::SpeechVoice::setFactory({});
        ui::setClock(nullptr);
        resetFlags();
        ProgramFolderTest::TearDown();
    }
    static void resetFlags()
    {
        SpeechOn = 0;
        ClipboardReread = 0;
        VoiceRecOn = 0;
        SpeechWindowShown = 0;
        SpeechFormShown = 0;
        ShuttingDown = 0;
        TTSSetup::WasListening = 0;
    }
    TTSSetup* window() { return ui::form<TTSSetup>(); }
    RecordingVoice* voice() { return static_cast<RecordingVoice*>(window()->Voice.get()); }
    QStringList spoken() { return voice()->spokenTexts(); }
    // What the voice was last asked to say (flags 11 unless told).
    QString lastSaid(int flags = kSpeakFlags)
    {
        if (voice()->requests().empty())
            return QStringLiteral("<nothing>");
        EXPECT_EQ(voice()->requests().back().flags, flags);
        return voice()->requests().back().text;
    }
    void endStream() { emit voice()->EndStream(voice()->lastStream()); }
    void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    ui::FakeClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0))};
    QStringList voices{QStringLiteral("Voice A"), QStringLiteral("Voice B"), QStringLiteral("Voice C")};
    QStringList outputs{QStringLiteral("Speakers")};
    std::vector<RecordingVoice::Request> releasedVoiceLog;
};

// --- the speak box and the one-second tick ----------------------------------

TEST_F(TTSSetupTest, PendingSentenceIsUpperCasedPassedThroughTheListAndSpoken)
{
    TTSSetup* w = window();
    w->WordList = QStringLiteral("RD=ROAD");
    w->SPKBX->setText(QStringLiteral("Turn rd left"));
    w->Timer1_Timer();
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("TURN ROAD LEFT")});
    EXPECT_EQ(lastSaid(), QStringLiteral("TURN ROAD LEFT"));
    EXPECT_TRUE(w->SPKBX->text().isEmpty());
    EXPECT_EQ(w->MainTxtBox->toPlainText(), QStringLiteral("TURN ROAD LEFT"));
    EXPECT_FALSE(w->SpeakBtn->isEnabled());
    EXPECT_TRUE(w->StopBtn->isEnabled());
    EXPECT_FALSE(w->menuFileOpenText->isEnabled());
    EXPECT_TRUE(w->Speaking);

    endStream();
    EXPECT_TRUE(w->SpeakBtn->isEnabled());
    EXPECT_FALSE(w->StopBtn->isEnabled());
    EXPECT_FALSE(w->Speaking);
    // Nothing pending: the next tick says nothing.
    w->Timer1_Timer();
    EXPECT_EQ(spoken().size(), 1);
}

// A sentence keeps its half second: one written less than half a second
// after it is spoken after it, one written later replaces it while it waits.
TEST_F(TTSSetupTest, ASentenceIsReplacedOnlyByOneWrittenHalfASecondLater)
{
    SpeechOn = kTrue;
    const struct
    {
        double gap;
        const char* spoken;
    } cases[] = {{0, "FIRST, SECOND"}, {0.4, "FIRST, SECOND"}, {0.5, "SECOND"}, {3, "SECOND"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        voice()->clear();
        endStream();
        SpeechEcho(QStringLiteral("first"));
        clock.advance(c.gap);
        SpeechEcho(QStringLiteral("second"));
        // The speak box shows the last sentence written.
        EXPECT_EQ(window()->SPKBX->text(), QStringLiteral("second"));
        window()->Timer1_Timer();
        EXPECT_EQ(spoken(), QStringList{QLatin1String(c.spoken)});
        clock.advance(5);
    }
    // Three in a row, each within half a second of the one before it, but
    // the first written more than half a second before the last: the first
    // has had its time.
    voice()->clear();
    endStream();
    for (const char* s : {"one", "two", "three"}) {
        SpeechEcho(QLatin1String(s));
        clock.advance(0.3);
    }
    window()->Timer1_Timer();
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("TWO, THREE")});
}

TEST_F(TTSSetupTest, SentenceWrittenDuringTheTicksYieldIsTakenWithTheOneBefore)
{
    TTSSetup* w = window();
    w->SPKBX->setText(QStringLiteral("early"));
    QTimer::singleShot(0, w, [w] { w->SPKBX->setText(QStringLiteral("late")); });
    w->Timer1_Timer();
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("EARLY, LATE")});
}

TEST_F(TTSSetupTest, SentenceWaitsUntilTheVoiceIsIdleAndALaterOneReplacesIt)
{
    TTSSetup* w = window();
    w->SPKBX->setText(QStringLiteral("one"));
    w->Timer1_Timer();
    w->SPKBX->setText(QStringLiteral("two"));
    w->Timer1_Timer();
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("ONE")});
    EXPECT_EQ(w->SPKBX->text(), QStringLiteral("two"));
    clock.advance(1);
    w->SPKBX->setText(QStringLiteral("three"));
    endStream();
    w->Timer1_Timer();
    EXPECT_EQ(spoken(), (QStringList{QStringLiteral("ONE"), QStringLiteral("THREE")}));
}

// What the voice began is not cut by a text given it within half a second:
// that one follows it; a text given later silences it.
TEST_F(TTSSetupTest, WhatTheVoiceBeganIsNotCutWithinHalfASecond)
{
    TTSSetup* w = window();
    w->MainTxtBox->setPlainText(QStringLiteral("VIEW BAND MAPS"));
    w->SpeakItX();
    EXPECT_EQ(lastSaid(), QStringLiteral("VIEW BAND MAPS"));
    clock.advance(0.3);
    w->MainTxtBox->setPlainText(QStringLiteral("CONTEST LOG TAB"));
    w->SpeakItX();
    EXPECT_EQ(lastSaid(kSpeakFlags & ~platform::SpeakPurgeBeforeSpeak), QStringLiteral("CONTEST LOG TAB"));
    clock.advance(0.6);
    w->MainTxtBox->setPlainText(QStringLiteral("STOPPED"));
    w->SpeakItX();
    EXPECT_EQ(lastSaid(), QStringLiteral("STOPPED"));
    // Once the voice is idle a new text is spoken as always.
    endStream();
    w->MainTxtBox->setPlainText(QStringLiteral("RUN"));
    w->SpeakItX();
    EXPECT_EQ(lastSaid(), QStringLiteral("RUN"));
}

TEST_F(TTSSetupTest, WritingAnEmptyTextWithdrawsThePendingSentence)
{
    SpeechOn = kTrue;
    SpeechEcho(QStringLiteral("never mind"));
    SpeechEcho(QString());
    window()->Timer1_Timer();
    EXPECT_TRUE(spoken().isEmpty());
}

TEST_F(TTSSetupTest, WritesWhileSpeechSupportIsOffGoNowhere)
{
    SpeechEcho(QStringLiteral("unheard"));
    EXPECT_FALSE(ui::isLoaded<TTSSetup>());
    SpeechOn = kTrue;
    SpeechEcho(QStringLiteral("heard"));
    ASSERT_TRUE(ui::isLoaded<TTSSetup>());
    // The write loads the window without showing it.
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(window()->SPKBX->text(), QStringLiteral("heard"));
}

TEST_F(TTSSetupTest, StopDropsThePendingSentenceAndSilencesTheVoice)
{
    TTSSetup* w = window();
    w->SPKBX->setText(QStringLiteral("speaking now"));
    w->Timer1_Timer();
    w->SPKBX->setText(QStringLiteral("pending"));
    w->StopBtn_Click();
    EXPECT_EQ(lastSaid(), QStringLiteral(" "));
    EXPECT_TRUE(w->MainTxtBox->toPlainText().isEmpty());
    EXPECT_TRUE(w->SPKBX->text().isEmpty());
    // The end of the short blank stream brings the window back to idle.
    EXPECT_FALSE(w->SpeakBtn->isEnabled());
    endStream();
    EXPECT_TRUE(w->SpeakBtn->isEnabled());
    w->Timer1_Timer();
    EXPECT_EQ(spoken().size(), 2);
}

TEST_F(TTSSetupTest, ClipboardWatchSpeaksNewTextOnceAndAgainWhenAskedTo)
{
    TTSSetup* w = window();
    w->WordList = QStringLiteral("RD=ROAD");
    w->Timer1_Timer();
    setClipboard(QStringLiteral("Turn rd left"));
    w->Timer1_Timer();
    EXPECT_TRUE(spoken().isEmpty()) << "watch is off";

    w->ChkClipboard->setValue(1);
    w->Timer1_Timer();
    // Taken as it is: not upper-cased, so the list cannot match it.
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("Turn rd left")});
    endStream();
    w->Timer1_Timer();
    EXPECT_EQ(spoken().size(), 1);

    ClipboardReread = kTrue;
    w->Timer1_Timer();
    EXPECT_EQ(spoken().size(), 2);
    EXPECT_EQ(ClipboardReread, 0);

    // New clipboard text cuts off what is being spoken.
    setClipboard(QStringLiteral("other"));
    w->Timer1_Timer();
    EXPECT_EQ(spoken().last(), QStringLiteral("other"));
}

TEST_F(TTSSetupTest, ClearAfterSpeakEmptiesClipboardAndTextWhenSpeechEnds)
{
    TTSSetup* w = window();
    w->ChkClipboard->setValue(1);
    w->ClearIt->setValue(1);
    setClipboard(QStringLiteral("copied text"));
    w->Timer1_Timer();
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("copied text")});
    EXPECT_EQ(clipboardText(), QStringLiteral("copied text"));
    endStream();
    EXPECT_TRUE(clipboardText().isEmpty());
    EXPECT_TRUE(w->MainTxtBox->toPlainText().isEmpty());
    w->Timer1_Timer();
    EXPECT_EQ(spoken().size(), 1);
}

TEST_F(TTSSetupTest, EmptyTextIsNotSpoken)
{
    TTSSetup* w = window();
    w->SpeakItX();
    w->SpeakBtn_Click();
    EXPECT_TRUE(spoken().isEmpty());
    EXPECT_TRUE(w->SpeakBtn->isEnabled());
}

TEST_F(TTSSetupTest, ButtonsSpeakTheirTexts)
{
    TTSSetup* w = window();
    w->WordList = QStringLiteral("RD=ROAD");
    w->BtnTest_Click();
    EXPECT_EQ(lastSaid(), QStringLiteral("This is a test of the Speech Recognition System."));
    endStream();
    setClipboard(QStringLiteral("RD from clipboard"));
    w->Command2_Click();
    EXPECT_EQ(lastSaid(), QStringLiteral("RD from clipboard"));
    endStream();
    w->MainTxtBox->setPlainText(QStringLiteral("typed text"));
    w->SpeakBtn_Click();
    EXPECT_EQ(lastSaid(), QStringLiteral("typed text"));
}

// --- voice events -------------------------------------------------------------

TEST_F(TTSSetupTest, WordEventsSelectTheSpokenWordAndTheEndSelectsAll)
{
    TTSSetup* w = window();
    w->MainTxtBox->setPlainText(QStringLiteral("TURN ROAD LEFT"));
    w->SpeakItX();
    emit voice()->StartStream(1);
    emit voice()->Word(1, 5, 4);
    EXPECT_EQ(w->MainTxtBox->textCursor().selectedText(), QStringLiteral("ROAD"));
    emit voice()->Word(1, 40, 4); // past the end: ignored
    EXPECT_EQ(w->MainTxtBox->textCursor().selectedText(), QStringLiteral("ROAD"));
    endStream();
    EXPECT_EQ(w->MainTxtBox->textCursor().selectedText(), QStringLiteral("TURN ROAD LEFT"));
}

TEST_F(TTSSetupTest, VoiceChangeSelectsTheMatchingVoice)
{
    TTSSetup* w = window();
    emit voice()->VoiceChange(1, QStringLiteral("Voice C"));
    EXPECT_EQ(w->VoiceCB->ListIndex(), 2);
    EXPECT_EQ(voice()->voiceIndex(), 2);
    emit voice()->VoiceChange(1, QStringLiteral("Someone else"));
    EXPECT_EQ(w->VoiceCB->ListIndex(), 2);
}

TEST_F(TTSSetupTest, FaceFollowsTheVisemes)
{
    TTSSetup* w = window();
    auto face = [w] { return w->VisemePicture->pixmap().toImage(); };
    auto at = [&](int viseme) {
        emit voice()->Viseme(1, viseme);
        return face();
    };
    const QImage plain = face();
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(at(0), plain);
    EXPECT_EQ(at(1), plain);
    const QImage eyesClosed = at(2);
    EXPECT_NE(eyesClosed, plain);
    for (int v : {8, 14, 20})
        EXPECT_EQ(at(v), eyesClosed) << v;
    const QImage eyesNarrow = at(5);
    EXPECT_NE(eyesNarrow, eyesClosed);
    for (int v : {11, 17})
        EXPECT_EQ(at(v), eyesNarrow) << v;
    // Visemes 3 and 12 share a mouth picture; 19 has its own.
    EXPECT_EQ(at(3), at(12));
    EXPECT_NE(at(19), at(3));
    EXPECT_NE(at(19), plain);
    endStream();
    EXPECT_EQ(face(), plain);
}

TEST_F(TTSSetupTest, RecognitionIsPausedWhileTheProgramSpeaks)
{
    window();
    // Recognition off and its window closed: the listening state is not looked at.
    TTSSetup::WasListening = kTrue;
    emit voice()->StartStream(1);
    EXPECT_EQ(TTSSetup::WasListening, kTrue);
    EXPECT_FALSE(ui::isLoaded<SpeechForm>());

    VoiceRecOn = kTrue;
    ui::form<SpeechForm>()->BtnStop->setEnabled(false);
    emit voice()->StartStream(2);
    EXPECT_EQ(TTSSetup::WasListening, kFalse);
    ui::form<SpeechForm>()->BtnStop->setEnabled(true);
    emit voice()->StartStream(3);
    EXPECT_EQ(TTSSetup::WasListening, kTrue);
}

// --- load, lists, sliders and closing -------------------------------------------

TEST_F(TTSSetupTest, LoadFillsTheListsAndStartsIdle)
{
    TTSSetup* w = window();
    EXPECT_EQ(w->Caption(), QStringLiteral("Text To Speech"));
    EXPECT_EQ(w->Timer1->Interval(), 1000);
    EXPECT_TRUE(w->Timer1->Enabled());
    EXPECT_EQ(w->Height(), TTSSetup::LoadHeight);
    EXPECT_EQ(w->Width(), TTSSetup::NarrowWidth);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_EQ(w->VoiceCB->ListCount(), 3);
    EXPECT_EQ(w->VoiceCB->List(1), QStringLiteral("Voice B"));
    EXPECT_EQ(w->VoiceCB->ListIndex(), -1);

    ASSERT_EQ(w->FormatCB->ListCount(), 36);
    struct Entry
    {
        int index;
        const char* name;
        int type;
    };
    for (Entry e : {Entry{0, "SAFT8kHz8BitMono", 4}, Entry{1, "SAFT8kHz8BitStereo", 5}, Entry{2, "SAFT8kHz16BitMono", 6},
                    Entry{4, "SAFT11kHz8BitMono", 8}, Entry{18, "SAFT22kHz16BitMono", 22},
                    Entry{35, "SAFT48kHz16BitStereo", 39}}) {
        EXPECT_EQ(w->FormatCB->List(e.index), QLatin1String(e.name)) << e.index;
        EXPECT_EQ(w->FormatCB->ItemData(e.index).toInt(), e.type) << e.index;
    }
    EXPECT_EQ(w->FormatCB->Text(), QStringLiteral("SAFT22kHz16BitMono"));
    EXPECT_EQ(voice()->formatType(), 22);
    w->FormatCB->setListIndex(0);
    EXPECT_EQ(voice()->formatType(), 4);

    EXPECT_EQ(w->AudioOutputCB->Text(), QStringLiteral("Speakers"));
    EXPECT_EQ(voice()->audioOutput(), 0);
    EXPECT_TRUE(w->SpeakBtn->isEnabled());
    EXPECT_FALSE(w->StopBtn->isEnabled());
    EXPECT_EQ(w->MouthImgList.size(), 24u);
    EXPECT_EQ(w->RateSldr->value(), voice()->rate());
    EXPECT_EQ(w->VolumeSldr->value(), 100);
}

TEST_F(TTSSetupTest, WithoutAudioOutputTheListShowsTheNoticeDisabled)
{
    outputs.clear();
    TTSSetup* w = window();
    ASSERT_EQ(w->AudioOutputCB->ListCount(), 1);
    EXPECT_EQ(w->AudioOutputCB->List(0), QStringLiteral("No audio ouput object available"));
    EXPECT_FALSE(w->AudioOutputCB->isEnabled());
}

TEST_F(TTSSetupTest, OnlyTheOperatorsSliderMovesChangeTheVoice)
{
    writeFile("VIC.INI", "RATESLDR=-4\r\nVOLUMESLDR= 30\r\n");
    TTSSetup* w = window();
    // Positions from the file are overridden by the voice's own at load.
    EXPECT_EQ(w->RateSldr->value(), 0);
    EXPECT_EQ(voice()->rate(), 0);
    w->LoadDat();
    EXPECT_EQ(w->RateSldr->value(), -4);
    EXPECT_EQ(w->VolumeSldr->value(), 30);
    EXPECT_EQ(voice()->rate(), 0);
    EXPECT_EQ(voice()->volume(), 100);
    w->RateSldr->setValue(5);
    w->VolumeSldr->setValue(60);
    EXPECT_EQ(voice()->rate(), 5);
    EXPECT_EQ(voice()->volume(), 60);
}

TEST_F(TTSSetupTest, CloseBoxKeepsTheWindowCloseHidesIt)
{
    TTSSetup* w = window();
    w->Show();
    w->activate();
    EXPECT_EQ(SpeechWindowShown, kTrue);
    QCloseEvent close;
    QApplication::sendEvent(w, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(ui::isLoaded<TTSSetup>());

    w->menuFileExit_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(SpeechWindowShown, kTrue);
    w->Show();
    w->Command1_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(SpeechWindowShown, kFalse);
    EXPECT_TRUE(ui::isLoaded<TTSSetup>());
}

TEST_F(TTSSetupTest, UnloadSilencesTheVoiceAndSavesTheSettings)
{
    window()->SPKBX->setText(QStringLiteral("lost"));
    SpeechWindowShown = kTrue;
    EXPECT_TRUE(ui::unload<TTSSetup>());
    EXPECT_EQ(SpeechWindowShown, kFalse);
    EXPECT_TRUE(exists("VIC.INI"));
    ASSERT_EQ(releasedVoiceLog.size(), 1u);
    EXPECT_EQ(releasedVoiceLog[0].text, QStringLiteral(" "));
    EXPECT_EQ(releasedVoiceLog[0].flags, kSpeakFlags);
}

TEST_F(TTSSetupTest, NothingLoadsWhileShuttingDown)
{
    ShuttingDown = kTrue;
    TTSSetup* w = window();
    EXPECT_EQ(w->Voice, nullptr);
    EXPECT_FALSE(w->Timer1->Enabled() && w->Timer1->Interval() > 0);
    w->SPKBX->setText(QStringLiteral("late"));
    w->Timer1_Timer(); // no voice: nothing happens, nothing breaks
    EXPECT_TRUE(w->SpeakBtn->isEnabled());
}

// --- VIC.INI and Speech.lst ---------------------------------------------------

TEST_F(TTSSetupTest, SaveDatWritesTheSixteenLines)
{
    TTSSetup* w = window();
    DebugForm* d = ui::form<DebugForm>();
    w->VoiceCB->setListIndex(1);
    w->FormatCB->setListIndex(0);
    d->ConfirmationCB->setValue(1);
    w->RateSldr->setValue(-3);
    w->VolumeSldr->setValue(80);
    w->ChkClipboard->setValue(1);
    d->Executing->setText(QStringLiteral("Doing it"));
    d->SayText->setText(QStringLiteral("Say it"));
    d->SayAgain->setText(QStringLiteral("Once more"));
    d->DidYouSay->setText(QStringLiteral("You said"));
    w->ClearIt->setValue(1);
    d->ExecutingCB->setValue(1);
    w->Move(2160, 1200);
    w->SaveDat();
    EXPECT_EQ(readFile("VIC.INI"), QByteArray("VOICECB= 1\r\n"
                                              "FORMATCB= 0\r\n"
                                              "AUDIOOUTPUTCB= 0\r\n"
                                              "CHKCONFIRM= 1\r\n"
                                              "RATESLDR=-3\r\n"
                                              "VOLUMESLDR= 80\r\n"
                                              "CHKCLIPBOARD= 1\r\n"
                                              "EXECUTING=Doing it\r\n"
                                              "SAYTEXT=Say it\r\n"
                                              "SAYAGAIN=Once more\r\n"
                                              "DIDYOUSAY=You said\r\n"
                                              "CLEARIT= 1\r\n"
                                              "EXECANOUNCE= 1\r\n"
                                              "NOTFOUND= 0\r\n"
                                              "TTSLEFT= 2160\r\n"
                                              "TTSTOP= 1200\r\n"));
}

TEST_F(TTSSetupTest, SettingsComeBackAfterUnloadAndLoad)
{
    TTSSetup* w = window();
    DebugForm* d = ui::form<DebugForm>();
    w->VoiceCB->setListIndex(2);
    w->FormatCB->setListIndex(0);
    w->ChkClipboard->setValue(1);
    w->ClearIt->setValue(1);
    w->RateSldr->setValue(7);
    d->ConfirmationCB->setValue(1);
    d->NotFoundCB->setValue(1);
    d->Executing->setText(QStringLiteral("Doing it"));
    d->DidYouSay->setText(QStringLiteral("You said"));
    w->Move(1500, 900);
    ASSERT_TRUE(ui::unload<TTSSetup>());
    ASSERT_TRUE(ui::unload<DebugForm>());

    w = window();
    d = ui::form<DebugForm>();
    EXPECT_EQ(w->VoiceCB->ListIndex(), 2);
    EXPECT_EQ(voice()->voiceIndex(), 2);
    EXPECT_EQ(w->ChkClipboard->Value(), 1);
    EXPECT_EQ(w->ClearIt->Value(), 1);
    EXPECT_EQ(d->ConfirmationCB->Value(), 1);
    EXPECT_EQ(d->NotFoundCB->Value(), 1);
    EXPECT_EQ(d->ExecutingCB->Value(), 0);
    // Texts come back in capitals.
    EXPECT_EQ(d->Executing->text(), QStringLiteral("DOING IT"));
    EXPECT_EQ(d->DidYouSay->text(), QStringLiteral("YOU SAID"));
    EXPECT_EQ(d->SayAgain->text(), QStringLiteral("PLEASE SAY AGAIN"));
    EXPECT_EQ(w->Left(), 1500);
    EXPECT_EQ(w->Top(), 900);
    // Format and output are not restored; the rate slider follows the voice.
    EXPECT_EQ(w->FormatCB->Text(), QStringLiteral("SAFT22kHz16BitMono"));
    EXPECT_EQ(w->RateSldr->value(), 0);
}

TEST_F(TTSSetupTest, BadSettingsLinesAreSkippedAndTheRestIsRead)
{
    writeFile("VIC.INI", "CLEARIT= 1\r\n"
                         "VOICECB= 9\r\n"
                         "TTSLEFT=-100\r\n"
                         "TTSTOP= 450\r\n"
                         "CLEARIT= 70000\r\n"
                         "CHKCLIPBOARD= 1\r\n"
                         "FORMATCB= 0\r\n"
                         "junk without a key\r\n");
    TTSSetup* w = window();
    EXPECT_EQ(w->VoiceCB->ListIndex(), -1);
    EXPECT_EQ(voice()->voiceIndex(), -1);
    EXPECT_EQ(w->ClearIt->Value(), 1);
    EXPECT_EQ(w->ChkClipboard->Value(), 1);
    EXPECT_EQ(w->Top(), 450);
    EXPECT_EQ(w->FormatCB->Text(), QStringLiteral("SAFT22kHz16BitMono"));
    const int left = w->Left();
    w->LoadDat();
    EXPECT_EQ(w->Left(), left);
}

TEST_F(TTSSetupTest, PronunciationListIsReadAsTheFileHoldsIt)
{
    writeFile("speech.LST", "rd=road\r\nMT=MOUNT\r\n\r\nST=STREET\r\n\r\n");
    TTSSetup* w = window();
    EXPECT_EQ(w->WordList, QStringLiteral("rd=road|MT=MOUNT||ST=STREET"));
    // The lower-case entry cannot match the upper-cased speak box, and the
    // empty line ends the list before ST.
    w->SPKBX->setText(QStringLiteral("rd mt st"));
    w->Timer1_Timer();
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("RD MOUNT ST")});
}

// --- the list editor ------------------------------------------------------------

TEST_F(TTSSetupTest, EditListTogglesTheEditorAndReloadsItFromTheList)
{
    TTSSetup* w = window();
    w->WordList = QStringLiteral("RD=ROAD|MT=MOUNT");
    w->ST_Click();
    EXPECT_GE(w->Width(), TTSSetup::WideWidth);
    EXPECT_EQ(w->TalkBox->toPlainText(), QStringLiteral("RD=ROAD\nMT=MOUNT\n"));
    w->TalkBox->appendPlainText(QStringLiteral("typed"));
    const QString typed = w->TalkBox->toPlainText();
    w->ST_Click();
    EXPECT_EQ(w->Width(), TTSSetup::NarrowWidth);
    EXPECT_EQ(w->TalkBox->toPlainText(), typed);
    w->WordList = QStringLiteral("ST=STREET");
    w->ST_Click();
    EXPECT_EQ(w->TalkBox->toPlainText(), QStringLiteral("ST=STREET\n"));
}

TEST_F(TTSSetupTest, SaveWritesTheEditorAndPutsTheUpperCasedListInForce)
{
    TTSSetup* w = window();
    w->ST_Click();
    w->TalkBox->setPlainText(QStringLiteral("rd=road\nMt=Mount"));
    w->Command6_Click();
    EXPECT_EQ(readFile("Speech.lst"), QByteArray("rd=road\r\nMt=Mount\r\n"));
    EXPECT_EQ(w->WordList, QStringLiteral("RD=ROAD|MT=MOUNT"));
    EXPECT_TRUE(w->TalkBox->toPlainText().isEmpty());
    EXPECT_EQ(w->Width(), TTSSetup::NarrowWidth);
    w->SPKBX->setText(QStringLiteral("turn rd"));
    w->Timer1_Timer();
    EXPECT_EQ(lastSaid(), QStringLiteral("TURN ROAD"));

    // After the next load the file's own case is in force again.
    ASSERT_TRUE(ui::unload<TTSSetup>());
    EXPECT_EQ(window()->WordList, QStringLiteral("rd=road|Mt=Mount"));
}

TEST_F(TTSSetupTest, NoSaveEmptiesTheEditorAndKeepsTheList)
{
    writeFile("Speech.lst", "A=B\r\n");
    TTSSetup* w = window();
    w->ST_Click();
    w->TalkBox->setPlainText(QStringLiteral("C=D"));
    w->Command5_Click();
    EXPECT_TRUE(w->TalkBox->toPlainText().isEmpty());
    EXPECT_EQ(w->WordList, QStringLiteral("A=B"));
    EXPECT_EQ(readFile("Speech.lst"), QByteArray("A=B\r\n"));
    // The window stays wide unless it counts as shown.
    EXPECT_GE(w->Width(), TTSSetup::WideWidth);
    SpeechWindowShown = kTrue;
    w->Command5_Click();
    EXPECT_EQ(w->Width(), TTSSetup::NarrowWidth);
}

TEST_F(TTSSetupTest, SortListSortsTheEditorOrRefusesMoreThanTwoThousandLines)
{
    TTSSetup* w = window();
    w->TalkBox->setPlainText(QStringLiteral("st=street\nAVE=AVENUE\n\nRd=Road\n"));
    w->Command4_Click();
    EXPECT_EQ(w->TalkBox->toPlainText(), QStringLiteral("AVE=AVENUE\nRd=Road\nst=street\n"));

    QString tooMany;
    for (int i = 0; i < 2001; ++i)
        tooMany += QStringLiteral("W%1=X\n").arg(2001 - i);
    w->TalkBox->setPlainText(tooMany);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command4_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Could not sort the list. Only 2000 entries allowed")});
    EXPECT_EQ(w->TalkBox->toPlainText(), tooMany);
}

TEST_F(TTSSetupTest, TestLastWordSpeaksWhatFollowsTheLastEqualsAndWaits)
{
    TTSSetup* w = window();
    w->TalkBox->setPlainText(QStringLiteral("RD=ROAD\nMT=MOUNT\n"));
    w->Command3_Click();
    EXPECT_EQ(lastSaid(0), QStringLiteral("MOUNT\n"));
    w->TalkBox->setPlainText(QString(300, u'z'));
    w->Command3_Click();
    EXPECT_EQ(lastSaid(0), QString(255, u'z'));
    EXPECT_TRUE(w->MainTxtBox->toPlainText().isEmpty());
}

TEST_F(TTSSetupTest, OpenTextFilePutsTheFileIntoTheTextBoxWithoutSpeaking)
{
    writeFile("notes.txt", "Contest notes");
    TTSSetup* w = window();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerText(path("notes.txt"));
        w->menuFileOpenText_Click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Open a Text File"));
    }
    EXPECT_EQ(w->MainTxtBox->toPlainText(), QStringLiteral("Contest notes"));
    EXPECT_TRUE(spoken().isEmpty());
    {
        ui::ScriptedDialogs dialogs;
        dialogs.cancel();
        w->menuFileOpenText_Click();
    }
    EXPECT_EQ(w->MainTxtBox->toPlainText(), QStringLiteral("Contest notes"));
    // While the voice speaks the menu item is disabled: no dialog at all.
    w->SpeakItX();
    w->menuFileOpenText_Click();
}

} // namespace
