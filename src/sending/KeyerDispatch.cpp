#include "sending/KeyerDispatch.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/LocalAudioQueue.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/setup/PortConfig.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "sending/WinKey.h"

#include <exception>

namespace sending {
namespace {

constexpr int kDrainTurns = 30000;

QString errorText(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const platform::RuntimeError*>(&e))
        return r->description();
    return QString::fromLocal8Bit(e.what());
}

// Lets events run while the WinKey's replies arrive: each reply of two or
// more characters is taken and events run again.
void drain(DispatchHost& host)
{
    int turns = 1;
    host.doEvents();
    while (KeyerReply.size() >= 2 && turns < kDrainTurns) {
        KeyerReply.clear();
        host.doEvents();
        ++turns;
    }
}

QString slotPortName(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(PortKeyerPort.size()))
        return QString();
    return PortKeyerPort[static_cast<size_t>(slot)];
}

bool pttInverted(int slot)
{
    return slot >= 0 && slot < static_cast<int>(PttInvert.size()) && PttInvert[static_cast<size_t>(slot)] != 0;
}

// The speed a closed speed tag asks for, on the keyer port's role.
void applyTagSpeed(const QString& role, DispatchHost& host)
{
    try {
        const double v = conv::Val(CwTagDigits);
        if (role == QLatin1String("WINKEY")) {
            if (host.keyerPortOpen()) {
                QString speedHex = QString::number(conv::CInt(v), 16);
                QString command = QStringLiteral("1C");
                host.keyerWrite(Module::HexToBytes(command) + Module::HexToBytes(speedHex));
            }
            return;
        }
        if (role == QLatin1String("KY")) {
            // The rig's keyer speed command, three digits.
            if (host.keyerPortOpen())
                host.keyerWrite(QStringLiteral("KS%1;").arg(conv::CInt(v), 3, 10, QLatin1Char('0')).toLatin1());
        } else {
            host.setSpeedBox(CwTagDigits);
        }
        host.setSpeedSlider(conv::CInt(v));
    } catch (const std::exception& e) {
        CwTagDigits.clear();
        DigitalSendingOn = kFalse;
        host.stopForTagError();
        StopSend = kTrue;
        host.showMessage(QStringLiteral("Error in your CW string. Probably with <CW></CW>. Error 4 message:") +
                         errorText(e));
    }
}

// A character of a speed tag: collected, never keyed.
void tagCharacter(int16_t code, const QString& role, DispatchHost& host)
{
    CwTagMode = kTrue;
    const QChar c(static_cast<char16_t>(code & 0xFFFF));
    if (c == u'C' || c == u'W' || c == u'<' || c == u'/')
        return;
    if (c == u'>') {
        if (CwTagDigits.isEmpty())
            return;
        applyTagSpeed(role, host);
        CwTagMode = kFalse;
        CwTagDigits.clear();
        return;
    }
    CwTagDigits += c;
}

void winKeyCharacter(const KeyArgs& a, int port, DispatchHost& host, bool& done)
{
    if (!host.keyerPortOpenOn(port))
        host.openKeyerPort(port);
    if (a.code == 253) {
        KeyerReply.clear();
        if (!host.keyerPortOpen()) {
            done = true;
            return;
        }
        host.keyerWrite(winkey::keyDown());
        drain(host);
        WinKeyKeyDown = kTrue;
        return;
    }
    if (WinKeyKeyDown) {
        // The character after a key-down only lifts the key.
        WinKeyKeyDown = kFalse;
        KeyerReply.clear();
        if (host.keyerPortOpen())
            host.keyerWrite(winkey::keyUp());
        drain(host);
        return;
    }
    if (host.keyerPortOpen())
        host.keyerWrite(QByteArray(1, static_cast<char>(a.code & 0xFF)));
    if (host.rigAndSpectrumShown()) {
        host.showTransmitLamp();
        if (host.keyerPortOpen())
            host.keyerWrite(winkey::statusRequest());
        XmitLampPending = kTrue;
        KeyerBusy = kTrue;
    }
}

void pttOff(DispatchHost& host)
{
    if (!PttEndFlag)
        return;
    const int slot = host.rigPort();
    if (host.pttPortOpen())
        host.setPttRts(pttInverted(slot));
}

} // namespace

QString remoteKeyText(const KeyArgs& a, bool ft2000rcServer)
{
    if (ft2000rcServer)
        return QStringLiteral("WK:") + QChar(static_cast<char16_t>(a.code & 0xFFFF)) + QStringLiteral(";\r\n");
    return QStringLiteral("//SendChar1%1,%2,%3,%4,%5,%6@@")
        .arg(a.speed)
        .arg(a.code)
        .arg(a.tone)
        .arg(a.speaker)
        .arg(a.line)
        .arg(a.timing);
}

int portTypeFor(const QString& portName, int lineOffset)
{
    static const struct
    {
        const char* name;
        int type;
    } serial[] = {{"COM4", 26}, {"COM5", 7}, {"COM6", 8}, {"COM7", 9}, {"COM8", 10},
                  {"COM1", 3},  {"COM2", 4}, {"COM3", 5}};
    for (const auto& s : serial)
        if (portName == QLatin1String(s.name))
            return s.type;
    if (portName == QLatin1String("LPT1"))
        return lineOffset + 1;
    if (portName == QLatin1String("LPT2"))
        return lineOffset + 2;
    return -1;
}

QString libraryMissingMessage()
{
    return QStringLiteral("Most likely the previous error was caused because of missing ntportdrv. Please download "
                          "and execute NTPortDrvSetup.exe from the website");
}

void dispatchChar(const KeyArgs& a, DispatchHost& host)
{
    if (RecalcRunning)
        return;
    if (host.noSend())
        return;
    if (host.localAudio()) {
        localaudio::push(LocalAudioCodes, a.code);
        localaudio::wake();
    }
    if (ClientMode) {
        if (host.remoteConnected())
            host.remoteSend(remoteKeyText(a, RemoteServerMode != 0));
        return;
    }

    bool tagApplied = false;
    try {
        CwCalValue = a.timing;
        if (PttStartFlag) {
            host.openPttPort();
            const int slot = host.rigPort();
            if (host.pttPortOpen())
                host.setPttRts(!pttInverted(slot));
        }
        RunRadioIndex = static_cast<int16_t>(conv::Val(conv::Mid(RunComPort, 4, 1)));
        if (conv::Val(CwOffsetText) < 10)
            CwOffsetText = conv::Str(CwCalValue);

        const int slot = (So2rMode && SendingRunMessage) ? RunRadioIndex : host.rigPort();
        const QString portName = slotPortName(slot);
        int port = static_cast<int>(conv::Val(conv::Mid(portName, 4, 2)));
        if (port == 0)
            port = 9;
        const QString role = host.portRole(port);

        if (a.code == 86)
            CwTagMode = kFalse;
        if (a.code == 60 || CwTagMode) {
            tagCharacter(a.code, role, host);
            tagApplied = true;
        } else if (role == QLatin1String("WINKEY")) {
            bool done = false;
            winKeyCharacter(a, port, host, done);
            if (done)
                return;
        } else {
            if (PaddleKind > 0)
                PaddleComPort = PaddleKind;
            const int type = portTypeFor(portName, LptLineOffset);
            if (type >= 0)
                KeyerPortType = static_cast<int16_t>(type);
            int16_t invert = KeyerInvert ? 1 : 0;
            if (a.code == 253 && KeyerPortType > 2)
                invert = invert ? 0 : 1;
            const QString calText = (a.code >= 249 && a.code <= 251) ? PaddleOffsetText : CwOffsetText;
            if (KeyerPortType != 0) {
                LibraryCall call{a.tone,  a.speed, a.code, KeyerPortType, a.speaker, conv::CInt(conv::Val(calText)),
                                 a.line,  invert,  PaddleComPort, KeyingPaddleFlag};
                LptLineOffset = 0;
                host.librarySendChar(call);
            }
        }
        pttOff(host);
    } catch (const std::exception& e) {
        if (!tagApplied) {
            if (host.keyerPortOpen())
                host.closeKeyerPort();
            if (errorText(e).toUpper().contains(QLatin1String("QVK32")))
                host.showMessage(libraryMissingMessage());
        }
        // The transmitter is not left keyed by a failed character.
        try {
            pttOff(host);
        } catch (const std::exception&) {
        }
    }
    PttStartFlag = kFalse;
    PttEndFlag = kFalse;
}

} // namespace sending
