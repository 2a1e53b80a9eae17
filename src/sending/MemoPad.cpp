/*
 * Routes Memo Pad text to an outside program, the digital modem, the speech synthesizer, the keyer
 * or wave playback, depending on which route boxes are ticked. Typed characters go out one at a
 * time through memoPadKeyPress, while sendMemoText hands over or steps through the whole pad. Both
 * share key and play for single characters, and the PTT and stop flags are globals shared with the
 * other senders.
 */
#include "sending/MemoPad.h"
#include "modes/ModesState.h"

#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "sending/MessageTags.h"
#include "sending/SendingState.h"

#include <exception>

namespace sending {
namespace {

constexpr int KeyEsc = 27;
constexpr int KeyF4 = 115;

// Runs one step; a step that fails is passed over.
template <class F> void attempt(F&& f)
{
    // Catches only std::exception and its descendants, so the caller's later steps still run after
    // such a failure.
    try {
        f();
    } catch (const std::exception&) {
    }
}

// A number the conversion rejects by throwing becomes 0, so the send goes on.
int16_t number16(const QString& text)
{
    try {
        return conv::CInt(conv::Val(text));
    } catch (const std::exception&) {
        return 0;
    }
}

void key(MemoHost& host, int16_t code)
{
    // Speed and tone are read from the boxes for each character, so a change during a send applies
    // from the next one.
    host.sendChar(number16(host.cwSpeedText()), code, number16(host.toneText()), KeyerOutputMode, 0, CwCalibration);
}

// A speed text of "25" plays at 10.
void play(MemoHost& host, int16_t code) { host.sendWave(code, conv::Val(host.soundSpeedText()) / 2.5); }

} // namespace

void memoPadKeyPress(int& keyAscii, MemoHost& host)
{
    if (keyAscii == KeyEsc) {
        keyAscii = 0;
        return;
    }
    const QString character{QChar(keyAscii)};
    const auto code = static_cast<int16_t>(keyAscii);
    // Unless Send is ticked and Synth is not, the character is not sent and the main window is
    // just activated.
    if (host.sendAsTypedTicked() && !host.ticked(Route::Synth)) {
        if (host.ticked(Route::Rtty)) {
            // A launched program takes precedence over the modem. With neither present, the
            // character goes on to the keyer or wave path below.
            if (LaunchedTaskId != 0) {
                attempt([&] { host.activateTask(LaunchedTaskId); });
                if (!RttyStartXmt.isEmpty())
                    attempt([&] { host.typeKeys(RttyStartXmt); });
                attempt([&] { host.typeKeys(escapeKeyNotation(character)); });
                // Leaves without activateMain, unlike the modem path.
                return;
            }
            if (VariWindowShown) {
                attempt([&] { host.rigCommand(QStringLiteral("XSETALPHA")); });
                if (ClientMode)
                    attempt([&] { host.echoBack(QStringLiteral("bTX"), QStringLiteral("1")); });
                // Transmission is switched on before the character is queued; each step is guarded
                // separately, so a failing link does not keep it from the local modem.
                attempt([&] { host.modemTransmit(true); });
                if (ClientMode)
                    attempt([&] { host.remoteSendDigital(character); });
                attempt([&] { host.modemQueue(character); });
                attempt([&] { host.activateMain(); });
                return;
            }
        }
        if (!host.ticked(Route::Qrn)) {
            PttStartFlag = kTrue;
            if (!host.localCwTicked())
                PttEndFlag = kTrue;
            attempt([&] { key(host, code); });
        } else {
            attempt([&] { play(host, code); });
        }
    }
    attempt([&] { host.activateMain(); });
}

void memoPadKeyDown(int& keyCode, MemoHost& host)
{
    if (keyCode == KeyF4)
        host.clearMemoBoxes();
    if (keyCode == KeyEsc) {
        keyCode = 0;
        // Set before the host calls, so the stop flag stands even if one of them throws.
        KeyerStop = kTrue;
        host.requestStop();
        host.modemStopRequest();
        host.modemTransmit(false);
        host.rigCommand(QStringLiteral("XBR"));
    }
}

// Esc does nothing in the notes box.
void memoRcvKeyDown(int& keyCode, MemoHost& host)
{
    if (keyCode == KeyF4)
        host.clearMemoBoxes();
}

void sendMemoText(MemoHost& host)
{
    host.speak(QStringLiteral("Send Text"));
    if (host.ticked(Route::Rtty)) {
        host.keyerWindowSend(host.padText());
        host.activateMain();
    } else if (host.ticked(Route::Synth)) {
        host.sendSynth(host.padText());
    } else {
        PttStartFlag = kTrue;
        // Read once, so the whole text keeps one path even if the box changes during the send.
        const bool qrn = host.ticked(Route::Qrn);
        if (!qrn)
            key(host, 32);
        host.doEvents();
        host.setTransmitIndicator(true);
        // Fixes the upper limit: text added beyond it during the send is not sent, though edits
        // within it are.
        const qsizetype length = host.padText().size();
        for (qsizetype i = 0; i < length; ++i) {
            host.doEvents();
            if (StopSend) {
                // Cleared once taken, or the next send would end before its first character.
                StopSend = kFalse;
                return;
            }
            // The pad may have been shortened while it was being sent: the
            // send ends with what is left.
            const QString text = host.padText();
            if (i >= text.size())
                break;
            // Letters go out as capitals, so "a" sends 65; the mask keeps the code from turning
            // negative in 16 bits.
            const auto code = static_cast<int16_t>(text.at(i).toUpper().unicode() & 0x7FFF);
            if (qrn)
                play(host, code);
            else
                key(host, code);
        }
    }
    host.setTransmitIndicator(false);
}

} // namespace sending
