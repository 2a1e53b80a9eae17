// The entry screen's transmit helpers: muting and restoring the practice
// sounds, the local CW audio ("Audio /PTT") with its transmit lag, "No Send",
// and the wiring of the sequencer's controls.
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/StationSettings.h"
#include "controls/CandyButton.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/LocalAudioQueue.h"
#include "modes/ModeWindows.h"
#include "platform/sound/Audio.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "rig/setup/PortConfig.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <cmath>

namespace {

// Turns mouse, key and click events on the sequencer's controls into calls of the entry screen's
// handlers, sounds queued CW characters locally, and keys the transmitter by hand. An event filter
// covers presses, hovers and the send box's keys, while Qt signals cover clicks and text changes.
// Queued codes are drained by a timer that runs only while there is something to time, so whatever
// fills the queue must also wake it. The lag, busy and PTT flags are state shared with the sending
// code. The sound-muting helpers work as a pair through the saved volumes.
Kestrion* mainWindow() { return ui::ifLoaded<Kestrion>(); }

// Mouse presses and moves over the sequencer's controls.
class SequencerEvents : public QObject
{
public:
    explicit SequencerEvents(InpScreen* s) : QObject(s), s_(s)
    {
        // The entry screen takes its filters away before its controls go.
        setObjectName(QStringLiteral("entryEvents"));
        // The casts give the list one element type, since the controls belong to different widget
        // classes.
        for (QWidget* w : {static_cast<QWidget*>(s->StartE), static_cast<QWidget*>(s->SANDP),
                           static_cast<QWidget*>(s->LoopOn), static_cast<QWidget*>(s->LoopValue),
                           static_cast<QWidget*>(s->LocalCW), static_cast<QWidget*>(s->NoSendCB),
                           static_cast<QWidget*>(s->SPOT1), static_cast<QWidget*>(s->SendBox)}) {
            w->installEventFilter(this);
            // Without tracking, Qt reports moves only while a button is held, so a plain hover
            // would show prompts on entering the control but not on later moves.
            w->setMouseTracking(true);
        }
    }
    // The filter sees a press before the control does. That is why the MouseDown handlers work out
    // the state a check box is about to take instead of reading it afterwards.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The send box goes its own way because its filter may consume keys; for the other
        // controls events are only observed.
        if (watched == s_->SendBox)
            return sendBoxEvent(event);
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(event);
            // Buttons are passed on as 1 for left, 2 for right and 4 for middle; any other button
            // counts as 1.
            const int button = m->button() == Qt::RightButton ? 2 : m->button() == Qt::MiddleButton ? 4 : 1;
            if (watched == s_->StartE)
                s_->StartE_MouseDown(button, 0);
            else if (watched == s_->SANDP)
                s_->SANDP_MouseDown(button, 0);
            else if (watched == s_->LoopValue)
                s_->LoopValue_MouseDown(button, 0);
            else if (watched == s_->LocalCW)
                s_->LocalCW_MouseDown(button, 0);
            else if (watched == s_->NoSendCB)
                s_->NoSendCB_MouseDown(button, 0);
        } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            // Enter is handled like a move, so the prompt appears even if the pointer stops right
            // after crossing the edge.
            if (watched == s_->StartE)
                s_->StartE_MouseMove();
            else if (watched == s_->SANDP)
                s_->SANDP_MouseMove();
            else if (watched == s_->LoopOn)
                s_->LoopOn_MouseMove();
            else if (watched == s_->LoopValue)
                s_->LoopValue_MouseMove();
            else if (watched == s_->LocalCW)
                s_->LocalCW_MouseMove();
            else if (watched == s_->NoSendCB)
                s_->NoSendCB_MouseMove();
            else if (watched == s_->SPOT1)
                s_->SPOT1_MouseMove();
        }
        // The event goes on to the control, which still has to press, toggle or repaint itself.
        return false;
    }

private:
    // The send box's keys: Page Up and Down reach its key-down handler, the
    // typed characters its key-press handler, which may change or take them.
    bool sendBoxEvent(QEvent* event)
    {
        if (event->type() == QEvent::FocusIn) {
            s_->SendBox_GotFocus();
        } else if (event->type() == QEvent::FocusOut) {
            // Only the cursor leaving the box counts, not another window
            // (a message box, another program) taking the keyboard.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                s_->SendBox_LostFocus();
        } else if (event->type() == QEvent::MouseMove) {
            s_->SendBox_MouseMove();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* e = static_cast<QKeyEvent*>(event);
            // The handler expects the virtual key codes 33 and 34, not Qt's own key values.
            int code = e->key() == Qt::Key_PageUp ? 33 : e->key() == Qt::Key_PageDown ? 34 : 0;
            if (code != 0) {
                s_->SendBox_KeyDown(code, 0);
                return true;
            }
            // Stays 0 for anything that is neither Enter nor a single printable character.
            // Backspace, the arrows and Ctrl combinations therefore fall through to the line edit,
            // and editing and pasting keep working.
            int ascii = 0;
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                ascii = 13;
            else if (e->text().size() == 1 && e->text().front().isPrint())
                ascii = e->text().front().unicode();
            if (ascii == 0)
                return false;
            // The handler gets the code by reference and may rewrite it. If it turns 97 ('a') into
            // 65, 'A' is inserted; if it sets 0, nothing is.
            s_->SendBox_KeyPress(ascii);
            if (ascii != 0)
                s_->SendBox->insert(QString(QChar(ascii)));
            // Taken in either case, otherwise the line edit would insert the typed character a
            // second time.
            return true;
        }
        return false;
    }

    InpScreen* s_;
};

} // namespace

// Needs the controls to exist already, as the filter and the connections use their pointers at
// once. Run it once per screen: a second run would connect each click twice.
void InpScreen::wireSequencer()
{
    // Not leaked: the screen is its parent and deletes it.
    new SequencerEvents(this);
    connect(LoopOn, &QPushButton::clicked, this, [this] { LoopOn_Click(); });
    connect(SPOT1, &QPushButton::clicked, this, [this] { SPOT1_Click(); });
    connect(SprintCB, &ui::CheckBox::Click, this, [this] { SprintCB_Click(); });
    connect(LocalCW, &ui::CheckBox::Click, this, [this] { LocalCW_Click(); });
    connect(NoSendCB, &ui::CheckBox::Click, this, [this] { NoSendCB_Click(); });
    connect(SendBox, &QLineEdit::textChanged, this, [this] { SendBox_Change(); });
    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick per millisecond is what lets the lag be counted down in steps of one.
    Timer1->setInterval(1);
    connect(Timer1, &ui::Timer::Tick, this, [this] { Timer1_Timer(); });
    // Nothing to sound yet: the screen at rest wakes the program for none of it.
    Timer1->setEnabled(false);
}

void InpScreen::wakeLocalAudio()
{
    // A timer already running is left alone, so waking for each queued character does not disturb
    // a countdown.
    if (!Timer1->Enabled())
        Timer1->setEnabled(true);
}

void localaudio::wake()
{
    // The keying may queue from another thread; the timer is started on the screen's.
    QMetaObject::invokeMethod(qApp, [] {
        // Looked up when the call runs, not when it was queued, so a screen closed in between is
        // simply not found.
        if (InpScreen* s = ui::ifLoaded<InpScreen>())
            s->wakeLocalAudio();
    });
}

// ---- Practice sounds -----------------------------------------------------------

void InpScreen::SilenceIt()
{
    // Volumes are read in one loop and muted in a second. A missing buffer throws during the
    // first, so no slot is muted before all six volumes are saved.
    try {
        ui::form<QVKVARIF>()->MMVARI.SetProperty(ModemControl::kPracticeSignal, QVariant::fromValue<int16_t>(16384));
        for (int slot = 1; slot <= 6; ++slot) {
            platform::SoundBuffer* b = Module1::SoundBufferSlot(slot);
            if (b == nullptr)
                throw std::runtime_error("Object variable or With block variable not set");
            SavedVolume[size_t(slot - 1)] = b->volume();
        }
        for (int slot = 1; slot <= 6; ++slot)
            Module1::SoundBufferSlot(slot)->setVolume(-10000);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::MakeSound()
{
    try {
        // The random value is at least 0 and below 1, so the signal lies between 1 and 4000; 0.25
        // gives 1001. A failure here is swallowed so that the volumes below are still restored.
        const double r = QRandomGenerator::global()->generateDouble();
        ui::form<QVKVARIF>()->MMVARI.SetProperty(ModemControl::kPracticeSignal,
                                                 QVariant::fromValue(static_cast<float>(std::floor(r * 4000) + 1)));
    } catch (const std::exception&) {
    }
    // Skips a slot without a buffer, where SilenceIt stops with a message.
    auto volume = [](int slot, double v) {
        if (platform::SoundBuffer* b = Module1::SoundBufferSlot(slot))
            b->setVolume(static_cast<int>(std::nearbyint(v)));
    };
    for (int slot : {1, 2, 3})
        volume(slot, SavedVolume[size_t(slot - 1)]);
    // Slot 4 is set to 0 whatever volume was saved for it.
    volume(4, 0);
    for (int slot : {5, 6})
        volume(slot, SavedVolume[size_t(slot - 1)]);
}

// ---- Local CW audio and No Send ----------------------------------------------------

void InpScreen::LocalCW_Click()
{
    // While the screen is not visible a click neither loads the sound nor touches the volume bar.
    if (!Module::IsFormVisible(this))
        return;
    try {
        if (LocalCW->Value() != 1) {
            HScroll4->hide();
            return;
        }
        // Stopped first, because the load below puts a new buffer into the same slot.
        if (platform::SoundBuffer* old = Module1::SoundBufferSlot(1))
            old->stop();
        Kestrion* k = mainWindow();
        // The load value follows the sidetone: a tone of 600 gives 42300. Without the main window
        // it is 0.
        const double tone = k ? conv::Val(k->SendTone->text().trimmed()) : 0;
        if (platform::SoundBuffer* b = Module1::LoadSoundBuffer(QStringLiteral("cw.wav"), 1, static_cast<int>(tone * 70.5))) {
            b->play(false);
            b->play(true);
            b->setVolume(-10000);
        }
        HScroll4->show();
        HScroll4->setValue(HScroll4->Value() + 1);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

// Hands the cursor back to the entry field that FieldInFocus names, so that typing goes on where
// it was. Numbers not listed leave the focus as it is.
void InpScreen::NoSendCB_Click()
{
    switch (FieldInFocus) {
    case 1: ECall->setFocus(); break;
    case 2: HisRST->setFocus(); break;
    case 3: myRST->setFocus(); break;
    case 7: Col7->setFocus(); break;
    case 10: Col10->setFocus(); break;
    case 11: Col11->setFocus(); break;
    case 12: Col12->setFocus(); break;
    default: break;
    }
}

// Speaks the state the press will lead to. A left press on a box that is off announces ON, since
// the box toggles afterwards; a right press does not toggle it, so the present state is spoken.
void InpScreen::LocalCW_MouseDown(int button, int shift)
{
    (void)shift;
    const bool on = LocalCW->Value() == 1;
    const bool said = button == 2 ? on : !on;
    SpeechEcho(said ? QStringLiteral("Audio is ON ") : QStringLiteral("Audio is OFF "));
}

void InpScreen::NoSendCB_MouseDown(int button, int shift)
{
    (void)shift;
    const bool on = NoSendCB->Value() == 1;
    const bool said = button == 2 ? on : !on;
    SpeechEcho(said ? QStringLiteral("Do Not Send is ON ") : QStringLiteral("Do Not Send Is OFF "));
}

void InpScreen::LocalCW_MouseMove()
{
    // The prompt setting governs only the tooltip; the large caption shows the state either way.
    if (DisplayPrompts)
        LocalCW->setToolTip(QStringLiteral(
            "Turn on Local Audio for CW. Also if you are using PTT. Set WIFI lag time in the Defaults Menu."));
    LargeCaption(QStringLiteral("Audio ") + (LocalCW->Value() == 1 ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

void InpScreen::NoSendCB_MouseMove()
{
    if (DisplayPrompts)
        NoSendCB->setToolTip(QStringLiteral("If this box is checked the call will be logged but no cw will be sent"));
    LargeCaption(QStringLiteral("NO Send ") + (NoSendCB->Value() == 1 ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

namespace {

// Whether the local audio has anything left to time: characters queued, or
// the lag before them counting down.
bool localAudioPending() { return !LocalAudioCodes.isEmpty() || (LagStarted && LagCountdown > 0); }

} // namespace

void InpScreen::Timer1_Timer()
{
    // Sound first, then test: the call may take the last code or finish the lag, and the timer
    // must stop only on what is left afterwards.
    soundLocalAudio();
    if (!localAudioPending())
        Timer1->setEnabled(false);
}

void InpScreen::soundLocalAudio()
{
    // Starts the lag once per transmission. LagStarted stays set after the count reaches 0, which
    // keeps the lag from starting again before every character.
    if (LagTimeMs != 0 && LagCountdown == 0 && !LocalAudioCodes.isEmpty() && !LagStarted) {
        LagStarted = kTrue;
        LagCountdown = LagTimeMs;
    }
    // With a lag of 3 the ticks leave 2, 1 and 0 and return each time; the fourth tick sounds the
    // first character.
    if (LagCountdown > 0 && LagStarted) {
        LagCountdown = std::max(0.0, LagCountdown - 1);
        return;
    }
    // Clearing LagStarted here is what gives the next transmission its own lag.
    auto endOfTransmission = [] {
        PttEndFlag = kTrue;
        LagStarted = kFalse;
        LagCountdown = 0;
    };
    // Spaces alone need no sound, so they are dropped and the transmission ends at once.
    if (localaudio::onlyClosingSpaces(LocalAudioCodes)) {
        endOfTransmission();
        LocalAudioCodes.clear();
        return;
    }
    // The busy flag keeps a tick that arrives while a character is still being sounded from taking
    // the next one.
    if (LocalAudioCodes.isEmpty() || LocalAudioBusy)
        return;
    Kestrion* k = mainWindow();
    LocalAudioBusy = kTrue;
    const int code = localaudio::takeFirst(LocalAudioCodes);
    localaudio::limit(LocalAudioCodes, 512);
    try {
        // A negative code is taken off the queue but not sounded. The speed is divided by 2.5, so
        // 25 is passed as 10.
        if (k && code >= 0)
            k->sendwave(static_cast<int16_t>(code), conv::Val(k->CWspeed1->text()) / 2.5, 1, 0);
        // A single trailing space counts as the end too, so PTT is released without waiting for
        // another tick.
        if (LocalAudioCodes.isEmpty() || LocalAudioCodes == QLatin1String("32;")) {
            endOfTransmission();
            if (k)
                k->SendChar1(static_cast<int16_t>(conv::Val(k->CWspeed->text())), 32,
                             static_cast<int16_t>(conv::Val(k->SendTone->text())), KeyerOutputMode, 0, CwCalibration);
        }
    } catch (const std::exception&) {
    }
    // Reached after a caught exception as well; if the flag stayed set, no later character would
    // sound.
    LocalAudioBusy = kFalse;
}

// ---- Key Xmtr ----------------------------------------------------------------------------

void InpScreen::Command29_C()
{
    // Each call toggles. The rig's own command is used when its mode is not CW or this is a remote
    // client; otherwise a key line is held through the keyer.
    Kestrion* k = mainWindow();
    try {
        RIGform* rig = ui::ifLoaded<RIGform>();
        const QString mode = rig ? rig->Mode->text() : QString();
        if (rig && (!mode.contains(QLatin1String("CW")) || (RemoteServerMode && ClientMode))) {
            // The rig's own transmit command.
            if (!rig->XmitDot1->isHidden()) {
                // The rig window's transmit dot doubles as the state: shown means transmitting, so
                // this press stops it. The test asks whether the dot itself was hidden, which
                // holds even if the rig window is not on screen.
                rig->TuneIt->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOffColor));
                rig->SendData(QStringLiteral("XBR"), QString());
                rig->XmitDot1->hide();
                XmitDot->hide();
            } else {
                rig->XmitDot1->show();
                CheckLicense();
                rig->TuneIt->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOnColor));
                rig->SendData(QStringLiteral("XAL"), QString());
                XmitDot->show();
            }
            rig->Switch();
            return;
        }
        // A key line held down through the keyer.
        const double slot = std::floor(conv::Val(rig ? rig->Rport->text() : QString()));
        // Checked before the value is used as an index; the catch below shows the message.
        if (slot < 0 || slot > 8)
            throw std::runtime_error("Subscript out of range");
        // Leaves before XmtrKeyed changes, so the next press is again a key-down. A client is let
        // through without a port of its own.
        if (PortKeyerPort[size_t(slot)] == QLatin1String("NONE") && !ClientMode) {
            SpeechEcho(QStringLiteral("Please select a keyer port in the config setup"));
            ui::msgBox(QStringLiteral("Please select a keyer port in the config setup."));
            return;
        }
        // Can be true only with a rig window loaded, so the code guarded by it may use the rig
        // pointer.
        const bool lit = rig && rig->Command21->ColorButtonUp() == 0x80FF80;
        // FreqFromRig is up just while the text is set, so anything reacting to the change can
        // tell it from typing.
        auto showQuietly = [&](const QString& text) {
            FreqFromRig = kTrue;
            rig->FreqDisp->setText(text);
            FreqFromRig = kFalse;
        };
        if (!XmtrKeyed) {
            XmtrKeyed = kTrue;
            XmitDot->show();
            // Emptied on each key-down, so the key-up restores a frequency only if this key-down
            // swapped one. With VFO B's text shown during transmit, the earlier text comes back on
            // release.
            FreqBeforeTransmit.clear();
            if (lit && !rig->VFOBText->text().isEmpty()) {
                FreqBeforeTransmit = rig->FreqDisp->text();
                showQuietly(rig->VFOBText->text());
            }
            Command29->setText(QStringLiteral("Stop Key"));
            if (Module::IsFormVisible<RIGform>()) {
                rig->XmitDot1->show();
                CheckLicense();
                rig->Switch();
                rig->TuneIt->setCaption(QStringLiteral(" Stop"));
            }
        } else {
            XmtrKeyed = kFalse;
            XmitDot->hide();
            if (lit && !FreqBeforeTransmit.isEmpty())
                showQuietly(FreqBeforeTransmit);
            Command29->setText(QStringLiteral("Key Xmtr"));
            if (Module::IsFormVisible<RIGform>()) {
                rig->XmitDot1->hide();
                rig->Switch();
                rig->TuneIt->setCaption(QStringLiteral("Xmt"));
            }
        }
        // The dots, captions and XmtrKeyed have already changed; without the main window only the
        // keyer call is left out.
        if (k == nullptr)
            return;
        if (XmtrKeyed) {
            // The offset and the flag are set before SendChar1, so they are in place while it
            // runs; key-down and key-up each have their own values.
            LptLineOffset = 300;
            PttStartFlag = kTrue;
            k->SendChar1(20, 253, 700, 0, 0, CwCalibration);
        } else {
            LptLineOffset = 400;
            PttStartFlag = kFalse;
            // With local audio on, the end flag is left to soundLocalAudio, which raises it once
            // the queue has run out.
            if (LocalCW->Value() == 0)
                PttEndFlag = kTrue;
            k->SendChar1(20, 69, 700, 0, 0, CwCalibration);
        }
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}
