// The DDE link to the outside digital-mode program HamScope: the message is
// poked into its item "ext_macro", its window gets the key "{F13}", and the
// route follows its item "PTT" ("ON" while it transmits) until it is done.
// On this system the link runs over the program's DDE stand-in, so it works
// with any peer that serves service "HamScope", topic "LogData" there.
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "sending/DigitalRoutesInternal.h"
#include "sending/SendingState.h"

namespace sending {

using namespace digital;

void getRtty(const QString& item, DigitalHost& host)
{
    if (const std::optional<QString> value = host.ddeRequest(item))
        host.setSendBoxText(*value);
}

namespace digital {

void hamScopeRoute(const QString& text, double a, DigitalHost& host)
{
    auto end = [] {
        DigitalSendingOn = kFalse;
        SendingOn = kFalse;
    };
    // An earlier transmission: at most 30 passes.
    for (int pass = 1;; ++pass) {
        if (pass == 31) {
            end();
            return;
        }
        if (host.sendBoxText() == QLatin1String("ESC") || StopSend) {
            host.modemDrop();
            CQLoopOn = kFalse;
            StopSend = kFalse;
            host.setSendBoxText(QString());
            end();
            return;
        }
        const QString box = host.sendBoxText();
        if (box == QLatin1String("OFF") || box.isEmpty())
            break;
        wait(0.2 + a, host);
    }
    host.setSendBoxText(text);
    const QString expected = text;
    const double pause = conv::Val(RttyPause);
    auto settle = [&] {
        if (pause != 0)
            wait(pause + a, host);
    };
    settle();
    sendRtty(QStringLiteral("ext_macro"), host);
    settle();
    if (!host.activateWindow(QStringLiteral("HamScope"))) {
        end();
        return;
    }
    settle();
    if (!host.typeKeys(QStringLiteral("{F13}"))) {
        end();
        return;
    }
    // HamScope's transmit state: first on, then off again; each change is
    // awaited for at most DigitalStateLimitSeconds.
    auto awaitChangeFrom = [&](const QString& state) {
        const double limit = host.monotonicSeconds() + DigitalStateLimitSeconds;
        for (;;) {
            host.doEvents();
            getRtty(QStringLiteral("PTT"), host);
            host.doEvents();
            const QString box = host.sendBoxText();
            if (box != state && box != expected)
                return true;
            if (host.monotonicSeconds() >= limit)
                return false;
        }
    };
    if (!awaitChangeFrom(QStringLiteral("OFF")) || !awaitChangeFrom(QStringLiteral("ON"))) {
        end();
        return;
    }
    wait(2 + a, host);
    host.focusBack();
    end();
}

} // namespace digital

void sendRtty(const QString& message, DigitalHost& host)
{
    if (RecalcRunning) {
        SendingOn = kFalse;
        return;
    }
    SendingOn = kTrue;
    if (RttyPause.isEmpty())
        RttyPause = QStringLiteral("0");
    if (SendLowerCase == 1)
        host.setSendBoxText(host.sendBoxText().toLower());
    const QString box = host.sendBoxText();
    if (SSTVWindowActive) {
        sstvRoute(box, {false, true, true}, host);
    } else if (VariWindowShown) {
        host.setSendBoxText(box + QLatin1Char(' '));
        modemRoute(box, {false, false, false, false}, host);
    } else if (UseDde == 1) {
        host.ddePoke(message, box);
    } else {
        // Keystrokes: the message itself, with the settling pauses alone.
        const double pause = conv::Val(RttyPause);
        auto settle = [&] {
            if (pause != 0)
                wait(pause, host);
        };
        bool keyed = false;
        [&] {
            settle();
            if (!host.activateWindow(RttyAppName)) {
                if (LaunchedTaskId == 0 || !host.activateTask(LaunchedTaskId))
                    return;
            }
            settle();
            if (PttOnOff == 1) {
                host.rigCommand(QStringLiteral("XSETALPHA"));
                keyed = true;
            }
            if ((!RttyPrefix.isEmpty() && !host.typeKeys(RttyPrefix)) || !host.typeKeys(message))
                return;
            host.focusBack();
            if (wantedKey(RttyStartXmt) && !host.typeKeys(RttyStartXmt))
                return;
            wait(transmitTime(conv::Val(RttyCharMs), static_cast<int>(message.size())), host);
            if (wantedKey(RttyEndXmt) && !host.typeKeys(RttyEndXmt))
                return;
            if (!RttySuffix.isEmpty() && !host.typeKeys(RttySuffix))
                return;
            if (PttOnOff == 1) {
                keyed = false;
                release(host);
            }
            if (!QVKRTTYRunning)
                wait(RttyAppName == QLatin1String("HAMSCOPE") ? 3 : 1, host);
            host.focusBack();
        }();
        if (keyed)
            release(host);
        if (host.sendBoxText() == QLatin1String("ESC") || StopSend) {
            StopSend = kFalse;
            CQLoopOn = kFalse;
            host.setSendBoxText(QString());
        }
    }
    DigitalSendingOn = kFalse;
    SendingOn = kFalse;
}

} // namespace sending
