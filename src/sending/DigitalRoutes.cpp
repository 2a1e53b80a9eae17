#include "sending/DigitalRoutes.h"

#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "log/LogState.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "sending/DigitalRoutesInternal.h"
#include "sending/MessageTags.h"
#include "sending/SendingState.h"

#include <cmath>

namespace sending {

using namespace digital;

double practiceAllowance(bool practice, const QString& text, const QString& ownCall)
{
    if (!practice)
        return 0;
    if (text.contains(QStringLiteral("DE ") + ownCall) || text.contains(QLatin1String("QRZ")) ||
        text.contains(QLatin1String("AGAIN")))
        return 0;
    return 0.5;
}

double transmitTime(double secondsPerChar, int characters)
{
    double start = 0;
    for (int k = 0; k < characters && k < 9; ++k)
        start += 0.18 - 0.02 * k;
    return secondsPerChar * characters + start;
}

double modemStep(const QString& speedText, const QString& modeText)
{
    const double speed = conv::Val(speedText);
    if (speed <= 0 || !modeText.contains(QLatin1String("mfsk")))
        return 1;
    const double step = std::nearbyint(62.5 / speed); // halves to even
    return step < 1 ? 1 : step;
}

namespace digital {

void wait(double seconds, DigitalHost& host)
{
    const double end = host.secondsOfDay() + seconds;
    for (;;) {
        const double now = host.secondsOfDay();
        if (!(now > 20 && now < end))
            return;
        host.doEvents();
    }
}

void waitInDay(double seconds, DigitalHost& host)
{
    const double start = host.secondsOfDay();
    if (!(start > 20 && start < 85000))
        return;
    const double end = start + seconds;
    while (host.secondsOfDay() < end)
        host.doEvents();
}

void release(DigitalHost& host)
{
    if (DelayKeyOff == 1)
        waitInDay(DelayKeySeconds, host);
    host.rigCommand(QStringLiteral("XBR"));
    host.rigCommand(QStringLiteral("XSETBRAVO"));
    sstvsend::relayToggle(host);
}

bool wantedKey(const QString& keys) { return !keys.isEmpty() && keys != QLatin1String("{F0}"); }

void sstvRoute(const QString& text, const SstvRoute& route, DigitalHost& host)
{
    sstvsend::SstvSendOptions options;
    if (route.writeSendBox)
        options.beforeCompose = [&] { host.setSendBoxText(text); };
    options.practiceEcho = route.practiceEcho && host.practiceTicked() && sstvsend::isPracticeReply(text, OwnCall);
    if (route.showReceived)
        options.afterWait = [&] { host.sstvShowTab2(); };
    sstvsend::sendWithPicture(text, host, options);
}

void modemRoute(QString text, const ModemOptions& options, DigitalHost& host)
{
    text += QLatin1Char(' ');
    if (PttOnOff == 1)
        host.rigCommand(QStringLiteral("XSETALPHA"));
    host.modemTransmit(true);
    host.modemQueue(text);
    if (ClientMode && host.remoteConnected())
        host.remoteSendDigital(text);
    const double t0 = host.secondsOfDay();
    const double limit = static_cast<double>(text.size()) * kModemSecondsPerCharacter;
    double next = host.secondsOfDay() + 1;
    const double step = options.mfskStep ? modemStep(host.modemSpeedText(), host.modemModeText()) : 1;
    for (;;) {
        const double now = host.secondsOfDay();
        const int waiting = host.modemWaiting();
        if (now >= next && waiting <= 0)
            break;
        if (waiting > 0 || (options.pushAtMidnight && now < 20))
            next = now + step;
        if (now >= t0 + limit || host.sendBoxText() == QLatin1String("ESC") || StopSend) {
            if (options.cancelClearsLoop)
                CQLoopOn = kFalse;
            host.modemDrop();
            host.setSendBoxText(QString());
            break;
        }
        host.doEvents();
    }
    host.modemPrepareStop();
    host.modemTransmit(false);
    if (options.echoBack)
        host.echoBack(QStringLiteral("bTX"), QStringLiteral("0"));
    if (PttOnOff == 1)
        release(host);
}

} // namespace digital

namespace {

// The keystroke route of both senders; `a` the practice allowance.
void keystrokeRoute(const QString& text, double a, bool ownVariant, DigitalHost& host)
{
    const double pause = conv::Val(RttyPause);
    auto settle = [&](double extra) {
        if (pause != 0)
            wait(pause + extra, host);
    };
    bool keyed = false;
    // Whatever ends the send, a transmitter this route keyed is released.
    auto finish = [&] {
        if (keyed)
            release(host);
    };
    host.setSendBoxText(text);
    const QString expected = text;
    settle(a);
    bool active = host.activateWindow(RttyAppName);
    if (active) {
        settle(2 * a);
    } else if (ownVariant && QVKRTTYRunning) {
        // The own RTTY program picks the message up from the send box.
    } else {
        if (LaunchedTaskId == 0 || !host.activateTask(LaunchedTaskId))
            return;
        settle(a);
    }
    if (!ownVariant) {
        // The send box must read the message; something else there (Esc writes
        // "ESC") or a send box that never settles ends the send as a cancel.
        const double limit = host.monotonicSeconds() + SendBoxWaitLimitSeconds;
        while (host.sendBoxText() != expected) {
            if (host.sendBoxText() == QLatin1String("ESC") || host.monotonicSeconds() >= limit)
                return;
            host.doEvents();
        }
        wait(0.03 + a, host);
    }
    if (ownVariant && QVKRTTYRunning)
        return;
    if (PttOnOff == 1) {
        host.rigCommand(QStringLiteral("XSETALPHA"));
        keyed = true;
    }
    const QString message = host.sendBoxText();
    if ((!RttyPrefix.isEmpty() && !host.typeKeys(RttyPrefix)) || !host.typeKeys(message) ||
        (wantedKey(RttyStartXmt) && !host.typeKeys(RttyStartXmt))) {
        finish();
        return;
    }
    const double t = transmitTime(conv::Val(RttyCharMs), static_cast<int>(message.size()));
    wait(t + a, host);
    if (wantedKey(RttyEndXmt) && !host.typeKeys(RttyEndXmt)) {
        finish();
        return;
    }
    wait(t + a, host);
    if (!RttySuffix.isEmpty() && !host.typeKeys(RttySuffix)) {
        finish();
        return;
    }
    if (PttOnOff == 1) {
        keyed = false;
        release(host);
        wait((RttyAppName == QLatin1String("HAMSCOPE") ? 3 : 1) + a, host);
        if (!ownVariant)
            host.focusBack();
    }
    if (ownVariant)
        host.focusBack();
}

enum class DigitalRoute { Sstv, Modem, HamScope, Keys };

DigitalRoute chooseRoute(bool ddeAllowed)
{
    if (SSTVWindowActive)
        return DigitalRoute::Sstv;
    if (VariWindowShown)
        return DigitalRoute::Modem;
    if (ddeAllowed && UseDde == 1)
        return DigitalRoute::HamScope;
    return DigitalRoute::Keys;
}

QString prepare(const QString& message, const QString& call, DigitalRoute route, DigitalHost& host)
{
    LastMsg = message;
    if (RttyPause.isEmpty())
        RttyPause = QStringLiteral("0");
    if (host.sendBoxText() != QLatin1String("ON"))
        host.setSendBoxText(QString());
    QString text = host.insertTag(message, call, route == DigitalRoute::Keys);
    text = clearTags(text);
    return text;
}

} // namespace

void sendRttyFun(const QString& message, DigitalHost& host)
{
    if (RecalcRunning) {
        SendingOn = kFalse;
        return;
    }
    SendingOn = kTrue;
    DigitalSendingOn = kTrue;
    const DigitalRoute route = chooseRoute(true);
    QString text = prepare(message, QsoCols[4].isEmpty() ? LastLoggedCall : QsoCols[4], route, host);
    const double a = practiceAllowance(host.practiceTicked(), text, OwnCall);
    if (SendLowerCase == 1)
        text = text.toLower();
    switch (route) {
    case DigitalRoute::Sstv:
        sstvRoute(text, {true, true, true}, host);
        break;
    case DigitalRoute::Modem:
        modemRoute(text, {true, true, true, true}, host);
        break;
    case DigitalRoute::HamScope:
        hamScopeRoute(text, a, host);
        break;
    case DigitalRoute::Keys:
        keystrokeRoute(text, a, false, host);
        break;
    }
    DigitalSendingOn = kFalse;
    SendingOn = kFalse;
}

void sendQvkRttyFun(const QString& message, DigitalHost& host)
{
    DigitalSendingOn = kTrue;
    const DigitalRoute route = chooseRoute(false);
    QString text = prepare(message, QsoCols[4], route, host);
    if (SendLowerCase == 1)
        text = text.toLower();
    switch (route) {
    case DigitalRoute::Sstv:
        sstvRoute(text, {false, false, true}, host);
        break;
    case DigitalRoute::Modem:
        modemRoute(text, {false, true, true, false}, host);
        break;
    case DigitalRoute::HamScope:
    case DigitalRoute::Keys:
        keystrokeRoute(text, 0, true, host);
        if (host.sendBoxText() == QLatin1String("ESC") || StopSend) {
            StopSend = kFalse;
            CQLoopOn = kFalse;
            host.setSendBoxText(QString());
        }
        break;
    }
    DigitalSendingOn = kFalse;
}

} // namespace sending
