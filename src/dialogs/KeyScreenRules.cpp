#include "dialogs/KeyScreenRules.h"

#include "core/startup/StationSettings.h"
#include "dialogs/DialogsState.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "sending/DigitalRoutesInternal.h"
#include "sending/MessageTags.h"
#include "sending/SendingState.h"

namespace keyscreen {

namespace {

bool rttyRoute(const KeyerBoxes& b) { return b.rtty == 1 && !SSTVWindowActive; }

// The program the launchers started last, brought to the front; false when
// there is none, no display or its window would not come forward: then no
// key is typed, since it would land in whatever window is in front.
bool frontProgram(KeyerHost& host)
{
    if (LaunchedTaskId == 0)
        return false;
    if (!host.hasDisplay()) {
        host.tellNoDisplay();
        return false;
    }
    return host.activateTask(LaunchedTaskId);
}

// Types the key strings in order, the empty ones skipped; stops at the first
// that does not go out.
void typeAll(std::initializer_list<QString> keys, KeyerHost& host)
{
    for (const QString& k : keys)
        if (!k.isEmpty() && !host.typeKeys(k))
            return;
}

// The length-based wait of the outside-program routes: false when it ended
// early, at the clock's wrap at midnight or on "ESC" in the send box (which
// is emptied).
bool lengthWait(double seconds, KeyerHost& host)
{
    const double end = host.secondsOfDay() + seconds;
    for (;;) {
        if (host.sendBoxText() == QLatin1String("ESC")) {
            host.setSendBoxText(QString());
            return false;
        }
        const double now = host.secondsOfDay();
        if (now <= 20)
            return false;
        if (now >= end)
            return true;
        host.doEvents();
    }
}

// The modem's queue sent out, at most until the bound; then what is left is
// dropped and the transmitter switched off at once. False at the bound.
bool modemDrained(int characters, KeyerHost& host)
{
    const double limit = host.monotonicSeconds() + modemWaitLimit(characters);
    while (host.modemWaiting() >= 1) {
        if (host.monotonicSeconds() >= limit) {
            host.modemDrop();
            host.modemTransmit(false);
            return false;
        }
        host.doEvents();
    }
    return true;
}

void remoteCharacter(const QString& character, KeyerHost& host)
{
    if (!ClientMode || !host.remoteConnected())
        return;
    if (RemoteServerMode) {
        if (host.remoteConnected())
            host.remoteSendLine(QStringLiteral("WK:") + character + QStringLiteral("\r\n"));
    } else {
        host.remoteSendDigital(character);
    }
}

} // namespace

QString textToSend(int n)
{
    if (n < 0 || n > 12)
        return QString();
    const QString& text = KeyerTexts[static_cast<size_t>(n)];
    return n == 12 ? text : text.mid(3, 1024);
}

double modemWaitLimit(int characters)
{
    return static_cast<double>(characters) * sending::kModemSecondsPerCharacter + 10;
}

void sendx(int n, KeyerHost& host)
{
    host.setSendBoxText(QString());
    KeyerStop = 0;
    const QString text = host.insertTag(textToSend(n), host.entryCall(), false);
    const KeyerBoxes boxes = host.boxes();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString character = text.mid(i, 1);
        if (n == 12)
            host.focusMemoPad();
        if (rttyRoute(boxes)) {
            if (PttOnOff == 1 && i == 0)
                host.rigCommand(QStringLiteral("XSETALPHA"));
            if (QVKRTTYRunning) {
                // The own RTTY program takes nothing from this window.
            } else if (VariWindowShown) {
                if (i == 0)
                    host.modemTransmit(true);
                host.modemQueue(character);
                remoteCharacter(character, host);
            } else if (LaunchedTaskId != 0) {
                if (frontProgram(host))
                    typeAll({RttyPrefix, RttyStartXmt, sending::escapeKeyNotation(text)}, host);
                break;
            }
        } else if (boxes.rtty == 0 && boxes.synth == 0) {
            if (boxes.qrn == 1)
                host.soundChar(character[0]);
            else
                host.keyChar(character[0]);
            if (KeyerStop)
                break;
        }
    }
    if (rttyRoute(boxes)) {
        if (VariWindowShown) {
            if (modemDrained(static_cast<int>(text.size()), host))
                sending::digital::waitInDay(2, host);
        } else if (QVKRTTYRunning) {
            lengthWait(0.25 * static_cast<double>(text.size()), host);
        } else if (lengthWait(conv::Val(RttyCharMs) * static_cast<double>(text.size()), host) && LaunchedTaskId != 0 &&
                   !RttyEndXmt.isEmpty()) {
            if (frontProgram(host))
                typeAll({RttyEndXmt}, host);
        }
        shutIt(host);
        KeyerStop = 0;
    }
    DigitalSendingOn = 0;
}

void shutIt(KeyerHost& host)
{
    if (host.boxes().rtty != 1)
        return;
    if (SSTVWindowActive)
        sstvsend::sendSignedLine(host.typingText(), [&](const QString& line) { host.setTypingText(line); }, host);
    if (VariWindowShown) {
        host.modemPrepareStop();
        host.rigCommand(QStringLiteral("XBR"));
        host.rigCommand(QStringLiteral("XSETBRAVO"));
        if (ClientMode)
            host.echoBack(QStringLiteral("bTX"), QStringLiteral("0"));
        sstvsend::relayToggle(host);
    }
    if (PttOnOff == 1 && !SSTVWindowActive)
        sending::digital::release(host);
}

void typeChar(QChar character, KeyerHost& host)
{
    if (SSTVWindowActive)
        return;
    const KeyerBoxes boxes = host.boxes();
    const QString text(character);
    if (boxes.rtty == 1) {
        if (PttOnOff == 1)
            host.rigCommand(QStringLiteral("XSETALPHA"));
        if (QVKRTTYRunning) {
            // Nothing takes single characters for the own RTTY program.
        } else if (VariWindowShown) {
            if (ClientMode)
                host.echoBack(QStringLiteral("bTX"), QStringLiteral("1"));
            host.modemTransmit(true);
            if (ClientMode)
                host.remoteSendDigital(text);
            host.modemQueue(text);
        } else if (LaunchedTaskId != 0) {
            if (frontProgram(host))
                typeAll({RttyStartXmt, sending::escapeKeyNotation(text)}, host);
        }
        return;
    }
    host.setTransmitLamp(true);
    host.checkLicense();
    host.rigSwitch();
    if (boxes.rtty == 0)
        host.keyChar(character);
}

} // namespace keyscreen
