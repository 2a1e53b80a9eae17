#include "sending/MessageSenders.h"

#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/setup/PortConfig.h"
#include "sending/SendingState.h"
#include "sending/WinKey.h"

#include <exception>

namespace sending {
namespace {

int16_t number16(const QString& text)
{
    try {
        return conv::CInt(conv::Val(text));
    } catch (const std::exception&) {
        return 0;
    }
}

// One character of a message: played as sound with the practice noise,
// otherwise keyed with the transmitter keyed before it.
void keyOne(SendHost& host, QChar c, bool startFlag, bool monitor)
{
    const int16_t code = static_cast<int16_t>(c.toUpper().unicode() & 0x7FFF);
    if (host.ticked(Route::Qrn)) {
        host.sendWave(code, conv::Val(host.soundSpeedText()) / 2.5);
        return;
    }
    if (startFlag)
        PttStartFlag = kTrue;
    host.sendChar(number16(host.cwSpeedText()), code, number16(host.toneText()), KeyerOutputMode, 0, CwCalibration);
    if (monitor && host.monitorVisible())
        host.monitorShowTx(QString(c));
}

void wordSpace(SendHost& host)
{
    host.sendChar(number16(host.cwSpeedText()), 32, number16(host.toneText()), KeyerOutputMode, 0, CwCalibration);
}

QString replaceFirst500(const QString& text, const QString& what)
{
    const qsizetype at = text.indexOf(what);
    if (at < 0)
        return text;
    return text.left(at) + QStringLiteral("Five Nine") + text.mid(at + what.size(), 500);
}

} // namespace

QString keyerPortRole(SendHost& host)
{
    const int slot = host.rigPort();
    const QString name = (slot >= 0 && slot <= 8) ? PortKeyerPort[static_cast<size_t>(slot)] : QString();
    int port = static_cast<int>(conv::Val(conv::Mid(name, 4, 2)));
    if (port == 0)
        port = 9;
    return host.portRole(port);
}

void sendFkey(const QString& message, SendHost& host)
{
    if (RecalcRunning)
        return;
    SendingOn = kTrue;
    QString working = message;
    LastMsg = message;
    working = host.insertTag(working, host.entryVisible() ? host.entryCall() : QsoCols[4]);

    if (host.ticked(Route::CwKeyer)) {
        if (host.ticked(Route::Qrn)) {
            host.sendWave(32, conv::Val(host.soundSpeedText()) / 2.5);
        } else {
            PttStartFlag = kTrue;
            if (!host.localAudio())
                wordSpace(host);
        }
        host.doEvents();
        host.setTransmitIndicator(true);
        KeyText = host.insertTag(working, QString());
        const QString role = keyerPortRole(host);
        const QString text = KeyText;
        for (QChar c : text) {
            host.doEvents();
            if (host.sendBoxText() == QLatin1String("ESC")) {
                host.setSendBoxText(QString());
                StopSend = kFalse;
                host.setSendBoxText(QString());
                host.releasePtt();
                return;
            }
            if (StopSend) {
                if (host.keyerPortOpen()) {
                    if (role == QLatin1String("WINKEY"))
                        host.keyerWrite(winkey::clearBuffer());
                    else if (role == QLatin1String("KY"))
                        host.keyerWrite(QByteArrayLiteral("KY;"));
                }
                StopSend = kFalse;
                host.setSendBoxText(QString());
                host.releasePtt();
                return;
            }
            keyOne(host, c, true, true);
        }
    }

    host.setTransmitIndicator(false);
    if (host.ticked(Route::Practice) && host.ticked(Route::Qrn))
        host.makeSound();

    if (host.ticked(Route::Practice) || host.ticked(Route::CwKeyer) || host.ticked(Route::Synth) ||
        host.ticked(Route::Rtty)) {
        if (!host.localAudio()) {
            PttStartFlag = kTrue;
            PttEndFlag = kTrue;
            wordSpace(host);
        }
        if (host.ticked(Route::Synth)) {
            host.sendSynth(working);
        } else if (host.ticked(Route::Rtty)) {
            if (!QVKRTTYRunning)
                host.sendRtty(working);
            host.focusBack();
        }
        if (host.ticked(Route::Practice)) {
            if (working.contains(u'?') && PracticeState.PileUpOn)
                host.practiceMode(QString());
            if (working.contains(QLatin1String("SRI")))
                PracticeState.MainCaller.SoundSpeed = 0;
            else
                host.practiceMode(working);
        }
    }

    SendingOn = kFalse;
    if (host.ticked(Route::Practice) && host.ticked(Route::Qrn))
        host.makeSound();
}

void resend(SendHost& host)
{
    if (LastMsg.contains(u'<'))
        LastMsg = host.insertTag(LastMsg, host.lastContactCall());
    if (QsoCols[0].isEmpty())
        return;
    const bool voice = host.ticked(Route::VoiceKeyer);
    const bool synth = host.ticked(Route::Synth);
    if (voice && !synth) {
        host.sendVoice(QStringLiteral(" "), LastMsg);
    } else if (synth && !voice) {
        QString m = LastMsg;
        host.sendSynth(m);
    } else if (voice && synth) {
        host.sendBoth(LastMsg);
    }
    if (host.ticked(Route::CwKeyer)) {
        const QString role = keyerPortRole(host);
        const QString text = LastMsg;
        for (QChar c : text) {
            host.doEvents();
            if (StopSend)
                break;
            const double t0 = host.secondsOfDay();
            keyOne(host, c, true, false);
            if (role == QLatin1String("WINKEY") && host.secondsOfDay() > 100) {
                // Pace the WinKey's buffer: about one character a second less
                // 0.03 s per word a minute.
                const double until = t0 + 1 - 0.03 * conv::Val(host.soundSpeedText());
                const double started = host.monotonicSeconds();
                while (host.secondsOfDay() < until && host.monotonicSeconds() - started < 2)
                    host.doEvents();
            }
        }
        host.releasePtt();
    }
    if (host.ticked(Route::Rtty)) {
        if (QVKRTTYRunning)
            host.sendQvkRtty(LastMsg);
        else
            host.sendRtty(LastMsg);
        host.focusBack();
    }
}

void testIt(const QString& definition, SendHost& host)
{
    try {
        QString text = definition.isEmpty() ? host.lastClickedDefinition() : definition;
        const qsizetype comma = text.indexOf(u',');
        if (comma >= 0)
            text = text.mid(comma + 1, 255);
        QString testCall = QStringLiteral("Q1Q");
        const qsizetype at = text.indexOf(u'@');
        if (at >= 0) {
            if (host.ticked(Route::Synth))
                testCall = host.pronounce(testCall);
            text = text.left(at) + testCall + text.mid(at + 1, 255);
        }
        text = host.insertTag(text, QStringLiteral("Q1Q"));
        const bool voice = host.ticked(Route::VoiceKeyer);
        if (voice && host.ticked(Route::Synth))
            host.sendBoth(text);
        else if (voice)
            host.sendVoice(QStringLiteral(" "), text);
        if (host.ticked(Route::Rtty)) {
            host.setSendBoxText(text);
            if (!QVKRTTYRunning)
                host.sendRtty(text);
        }
        if (host.ticked(Route::CwKeyer)) {
            KeyText = host.insertTag(text, QString());
            LastMsg = KeyText;
            const QString keyed = KeyText;
            for (QChar c : keyed) {
                host.doEvents();
                if (StopSend)
                    break;
                keyOne(host, c, false, false);
            }
            StopSend = kFalse;
        }
    } catch (const std::exception& e) {
        const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        host.showMessage(r ? r->description() : QString::fromLocal8Bit(e.what()));
    }
}

void sendF10x(SendHost& host)
{
    if (RecalcRunning)
        return;
    try {
        host.tickSendBox();
        QString text = host.memoCall() + QStringLiteral(" DE ") + OwnCall;
        if (host.ticked(Route::Synth)) {
            host.sendSynth(text);
            host.focusMemoPad();
            return;
        }
        if (!host.ticked(Route::Qrn))
            wordSpace(host);
        host.doEvents();
        host.setTransmitIndicator(true);
        for (QChar c : text) {
            host.doEvents();
            if (StopSend) {
                StopSend = kFalse;
                host.releasePtt();
                host.focusMemoPad();
                return;
            }
            keyOne(host, c, false, false);
        }
        host.setTransmitIndicator(false);
        host.focusMemoPad();
    } catch (const std::exception& e) {
        host.releasePtt();
        const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        host.showMessage(r ? r->description() : QString::fromLocal8Bit(e.what()));
    }
}

QString speakableReport(const QString& message)
{
    QString m = replaceFirst500(message, QStringLiteral("5NN"));
    return replaceFirst500(m, QStringLiteral("5N"));
}

bool sendSynth(QString& message, SendHost& host)
{
    if (RecalcRunning)
        return true;
    // Each step is skipped when it fails; the transmitter is released in any case.
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    bool completed = true;
    SendingOn = kTrue;
    step([&] { host.openPttPort(); });
    step([&] {
        host.setSynthPtt(true);
        host.doEvents();
    });
    step([&] {
        if (PttOnOff == 1)
            host.rigCommand(QStringLiteral("XSETALPHA"));
    });
    step([&] { message = host.insertTag(message, QsoCols[4]); });
    step([&] { message = speakableReport(message); });
    step([&] {
        host.speak(message);
        LastMsg = message;
    });
    step([&] { host.focusBack(); });
    step([&] {
        if (host.ticked(Route::Practice)) {
            const double perChar = conv::Val(host.practiceSecondsPerChar());
            for (qsizetype i = 0; i < message.size(); ++i)
                host.pause(perChar);
        }
    });
    step([&] { host.pause(1); });
    step([&] {
        // The speech window takes the text up within a second; the wait for
        // its end is bounded, since the transmitter is keyed meanwhile.
        const double started = host.monotonicSeconds();
        while (!host.speechIdle()) {
            if (host.monotonicSeconds() - started >= SynthSpeechLimitSeconds) {
                completed = false;
                host.cancelSpeech();
                break;
            }
            host.doEvents();
        }
    });
    step([&] {
        if (PttOnOff == 1) {
            host.rigCommand(QStringLiteral("XBR"));
            host.rigCommand(QStringLiteral("XSETBRAVO"));
            if (RfRelayCompensate) {
                host.toggleKeyTransmitter();
                host.pause(0.5);
                host.toggleKeyTransmitter();
            }
        }
    });
    SendingOn = kFalse;
    step([&] {
        host.setSynthPtt(false);
        host.doEvents();
    });
    if (!completed)
        StopSend = kTrue;
    return completed;
}

void sendBoth(const QString& message, SendHost& host)
{
    SendingOn = kTrue;
    QString rest = message;
    QString spoken;
    auto report = [&](const QString& text) {
        host.showMessage(text);
        SendingOn = kFalse;
    };
    if (!message.startsWith(u'<')) {
        report(QStringLiteral("Function key with the value '") + message +
               QStringLiteral("' is not set up properly with SYNTH VOICE tags. See the instructions for setting up "
                              "both Synth And Voice."));
        return;
    }
    for (int pass = 0; pass < 10; ++pass) {
        host.doEvents();
        if (rest.startsWith(QLatin1String("</V>")) || rest.startsWith(QLatin1String("</S>")))
            rest = rest.mid(4, 255);
        if (rest.startsWith(QLatin1String("<S>"))) {
            const qsizetype close = rest.indexOf(QLatin1String("</S>"));
            if (close < 0) {
                report(QStringLiteral("Could not find </S>"));
                return;
            }
            host.doEvents();
            QString part = rest.mid(3, close - 3);
            const bool completed = host.sendSynth(part);
            spoken += part;
            rest = rest.mid(close + 4, 255).trimmed();
            if (!completed) {
                // The speech never ended: the rest of the message is not played.
                SendingOn = kFalse;
                return;
            }
        }
        if (rest.startsWith(QLatin1String("<P>"))) {
            const qsizetype close = rest.indexOf(QLatin1String("</P>"));
            if (close < 0) {
                report(QStringLiteral("Could not find </P>"));
                return;
            }
            const double perChar = conv::Val(rest.mid(3, close - 3));
            if (perChar != 0 && !spoken.isEmpty())
                host.pause(perChar * static_cast<double>(spoken.size()));
            rest = rest.mid(close + 4, 255).trimmed();
            host.doEvents();
        }
        if (rest.startsWith(QLatin1String("<V>"))) {
            const qsizetype close = rest.indexOf(QLatin1String("</V>"));
            if (close < 0) {
                report(QStringLiteral("Could not find </V>"));
                return;
            }
            host.sendVoice(QStringLiteral(" "), rest.mid(3, close - 3));
            rest = rest.mid(close + 4, 255).trimmed();
            host.doEvents();
        }
        if (rest.isEmpty())
            break;
    }
    SendingOn = kFalse;
}

} // namespace sending
