#pragma once
// The RTTY and digital message routes: a message goes to the SSTV window as
// overlay text, to the digital-mode window's modem, to HamScope by DDE, or
// as typed keys to an outside digital-mode program. The rules reach windows,
// the rig and the desktop through DigitalHost, so tests drive them with a
// recording host.
//
// Every exit after the transmitter was keyed releases it again, and every
// wait for an outside program is bounded (SendBoxWaitLimitSeconds,
// DigitalStateLimitSeconds; the SSTV picture by its mode's length).
#include "modes/SstvSending.h"

#include <QString>
#include <optional>

namespace sending {

// The SSTV window's part of the host is the picture protocol's
// (modes/SstvSending.h), which every SSTV sender shares.
class DigitalHost : public sstvsend::SstvSendHost
{
public:
    virtual QString sendBoxText() = 0;
    virtual void setSendBoxText(const QString& text) = 0;
    virtual bool practiceTicked() = 0;
    // Kestrion.InsertTag; with forKeyNotation every inserted value is escaped.
    virtual QString insertTag(const QString& text, const QString& call, bool forKeyNotation) = 0;
    virtual void focusBack() = 0;
    // The desktop: false when there is no such window or the keys were not typed.
    virtual bool activateWindow(const QString& title) = 0;
    virtual bool activateTask(qint64 id) = 0;
    virtual bool typeKeys(const QString& keys) = 0;
    // The SSTV window's view tab 2 ("RX").
    virtual void sstvShowTab2() = 0;
    // The digital-mode window's modem and its speed and mode boxes.
    virtual void modemTransmit(bool on) = 0;
    virtual void modemQueue(const QString& text) = 0;
    virtual int modemWaiting() = 0;
    virtual void modemDrop() = 0;
    virtual void modemPrepareStop() = 0;
    virtual QString modemSpeedText() = 0;
    virtual QString modemModeText() = 0;
    // The remote rig link.
    virtual bool remoteConnected() = 0;
    virtual void remoteSendDigital(const QString& text) = 0;
    virtual void echoBack(const QString& command, const QString& value) = 0;
    // HamScope's DDE items.
    virtual std::optional<QString> ddeRequest(const QString& item) = 0;
    virtual bool ddePoke(const QString& item, const QString& value) = 0;
};

// The longest a modem may take per character of a text before a sender stops
// waiting for it.
inline constexpr double kModemSecondsPerCharacter = 0.55;

// Kestrion.SendRTTYFun and Kestrion.SendQVKRTTYFun.
void sendRttyFun(const QString& message, DigitalHost& host);
void sendQvkRttyFun(const QString& message, DigitalHost& host);

// The practice allowance: 0.5 s with the practice box ticked, unless the
// text holds "DE " + the own call, "QRZ" or "AGAIN".
double practiceAllowance(bool practice, const QString& text, const QString& ownCall);
// Seconds the outside program needs for the text at `secondsPerChar`.
double transmitTime(double secondsPerChar, int characters);
// The modem route's end step: 62.5 / speed for MFSK, at least 1 s.
double modemStep(const QString& speedText, const QString& modeText);

// Kestrion.GetRTTY and Kestrion.SendRTTY (the DDE link to HamScope).
void getRtty(const QString& item, DigitalHost& host);
void sendRtty(const QString& message, DigitalHost& host);

} // namespace sending
