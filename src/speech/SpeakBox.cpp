// The speech window's speak box and speaking: the once-a-second pick-up of the
// speak box and the clipboard, the pronunciation list, and the voice's events.
#include "speech/TTSSetup.h"

#include "core/startup/StartupState.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/SpeechWordList.h"
#include "ui/Pause.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTextCursor>
#include <algorithm>

void TTSSetup::Timer1_Timer()
{
    // A tick that yields must not be entered again by the next one.
    if (ticking_)
        return;
    QPointer<TTSSetup> self(this);
    ticking_ = true;
    auto done = qScopeGuard([&self] {
        if (self)
            self->ticking_ = false;
    });
    QString taken;
    if (!SPKBX->text().isEmpty() && SpeakBtn->isEnabled()) {
        ui::DoEvents();
        if (self.isNull() || !alive())
            return;
        const QString waiting = WaitingText();
        taken = speech::UpperCase(waiting.isEmpty() ? SPKBX->text() : waiting);
        SPKBX->clear();
    } else if (ChkClipboard->Value() != 0) {
        if (QGuiApplication::clipboard()->text() == MainTxtBox->toPlainText() && !ClipboardReread)
            return;
        ui::DoEvents();
        if (self.isNull() || !alive())
            return;
        taken = QGuiApplication::clipboard()->text();
    } else {
        return;
    }
    ApplyWordList(taken);
    if (self.isNull() || !alive())
        return;
    ClipboardReread = kFalse;
    SpeakItX();
}

void TTSSetup::ApplyWordList(QString& text)
{
    QPointer<TTSSetup> self(this);
    text = speech::ApplyWordList(text, WordList, [&self] {
        ui::DoEvents();
        return !self.isNull() && !self->isUnloading();
    });
    if (!self.isNull())
        MainTxtBox->setPlainText(text);
}

void TTSSetup::Say(const QString& text) { SPKBX->setText(text); }

void TTSSetup::SPKBX_Change(const QString& text)
{
    if (text.isEmpty() || SPKBX->isModified()) {
        waiting_.clear();
        if (!text.isEmpty())
            waiting_.push_back({text, ui::monotonicSeconds()});
        return;
    }
    const double now = ui::monotonicSeconds();
    std::erase_if(waiting_, [now](const WaitingPhrase& p) { return now - p.said >= PhraseKeptSeconds; });
    if (!waiting_.empty() && waiting_.back().text == text)
        waiting_.back().said = now;
    else
        waiting_.push_back({text, now});
}

QString TTSSetup::WaitingText() const
{
    QStringList texts;
    for (const WaitingPhrase& p : waiting_)
        texts << p.text;
    return texts.join(QStringLiteral(", "));
}

void TTSSetup::SpeakItX()
{
    const QString text = MainTxtBox->toPlainText();
    if (text.isEmpty())
        return;
    // What the voice began less than half a second ago is not cut: the new
    // text follows it.
    const double now = ui::monotonicSeconds();
    int flags = SpeakFlags;
    if (Speaking && now - lastHanded_ < PhraseKeptSeconds)
        flags &= ~platform::SpeakPurgeBeforeSpeak;
    lastHanded_ = now;
    // A refused request leaves the window idle and says nothing.
    if (!Voice || Voice->speak(text, flags) == 0) {
        ShowSpeaking(false);
        return;
    }
    ShowSpeaking(true);
}

void TTSSetup::SpeakIt() { SpeakItX(); }

void TTSSetup::ShowSpeaking(bool speaking)
{
    menuFileOpenText->setEnabled(!speaking);
    SpeakBtn->setEnabled(!speaking);
    if (!speaking && ClearIt->Value() == 1) {
        QGuiApplication::clipboard()->setText(QString());
        MainTxtBox->clear();
    }
    StopBtn->setEnabled(speaking);
    Speaking = speaking;
}

void TTSSetup::StopVoice()
{
    if (Voice)
        Voice->speak(QStringLiteral(" "), SpeakFlags);
    if (SpeechWindowShown)
        MainTxtBox->setFocus();
}

void TTSSetup::SelectSpoken(int position, int length)
{
    const int size = int(MainTxtBox->toPlainText().size());
    if (position < 0 || length < 0 || position > size)
        return;
    QTextCursor c = MainTxtBox->textCursor();
    c.setPosition(position);
    c.setPosition(std::min(position + length, size), QTextCursor::KeepAnchor);
    MainTxtBox->setTextCursor(c);
}

// ---------------------------------------------------------------------------
// Voice events

void TTSSetup::Voice_StartStream(int stream)
{
    (void)stream;
    ShowSpeaking(true);
    if (SpeechFormShown || VoiceRecOn) {
        // Recognition must not hear the program's own voice.
        SpeechForm* f = ui::form<SpeechForm>();
        WasListening = f->BtnStop->isEnabled() ? kTrue : kFalse;
        f->StopListening();
    }
}

void TTSSetup::Voice_EndStream(int stream)
{
    (void)stream;
    MainTxtBox->selectAll();
    ShowFace(1, 1);
    ShowSpeaking(false);
    if (WasListening && (SpeechFormShown || VoiceRecOn))
        ui::form<SpeechForm>()->StartListening();
}

void TTSSetup::Voice_Word(int stream, int position, int length)
{
    (void)stream;
    SelectSpoken(position, length);
}

void TTSSetup::Voice_Viseme(int stream, int viseme)
{
    (void)stream;
    const int v = viseme == 0 ? 1 : viseme;
    if (v % 6 == 2)
        ShowFace(1, 23);
    else if (v % 6 == 5)
        ShowFace(1, 24);
    else
        ShowFace(1, v);
}

void TTSSetup::Voice_VoiceChange(int stream, const QString& description)
{
    (void)stream;
    for (int i = 0; i < VoiceCB->ListCount(); ++i) {
        if (VoiceCB->List(i) == description) {
            VoiceCB->setListIndex(i);
            return;
        }
    }
}
