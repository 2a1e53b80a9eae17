#pragma once
// The keyer dispatch of one character: where a character the senders key
// goes (nowhere, another station over the remote rig link, a WinKey on the
// keyer port, or the keying library), the speed tag "<CW>" n "</CW>" spread
// over several calls, and the PTT line around a message. The rules work on
// the sending state (SendingState.h) and reach windows, ports and the
// library only through DispatchHost, so tests run them without any of them.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace sending {

// The arguments of one keying call, as the senders pass them.
struct KeyArgs
{
    int16_t speed = 0;   // words per minute
    int16_t code = 0;    // character code (the keying library's codes)
    int16_t tone = 0;    // Hz
    int16_t speaker = 0; // output mode
    int16_t line = 0;    // line select
    int16_t timing = 0;  // timing calibration
};

// The keying library's call, in its order.
struct LibraryCall
{
    int16_t tone, speed, code, portType, outputMode, calibration, lineSelect, invert, paddlePort, holdFlag;
};

class DispatchHost
{
public:
    virtual ~DispatchHost() = default;
    // The entry screen's "&No Send" is ticked.
    virtual bool noSend() = 0;
    // The entry screen's "Audio /PTT" is ticked and "Digi/RY" is not.
    virtual bool localAudio() = 0;
    // The remote rig link: connected, and one text sent on it.
    virtual bool remoteConnected() = 0;
    virtual void remoteSend(const QString& text) = 0;
    // The rig window's active port number (0 to 8).
    virtual int rigPort() = 0;
    // The PTT port: opened on demand; its RTS line (the host also colours the monitor's lamp).
    virtual void openPttPort() = 0;
    virtual bool pttPortOpen() = 0;
    virtual void setPttRts(bool on) = 0;
    // The upper-cased role of serial port p in the port set-up ("WINKEY", "KY" ...).
    virtual QString portRole(int port) = 0;
    // The keyer port: open on port p, opening it (with the WinKey set-up),
    // writing, closing.
    virtual bool keyerPortOpenOn(int port) = 0;
    virtual void openKeyerPort(int port) = 0;
    virtual bool keyerPortOpen() = 0;
    virtual void keyerWrite(const QByteArray& bytes) = 0;
    virtual void closeKeyerPort() = 0;
    // One turn of pending events.
    virtual void doEvents() = 0;
    // The rig window and the spectrum window are both shown; light the rig's transmit lamp.
    virtual bool rigAndSpectrumShown() = 0;
    virtual void showTransmitLamp() = 0;
    // The keying library; raises platform::RuntimeError when it fails.
    virtual void librarySendChar(const LibraryCall& call) = 0;
    // A tag speed for a port that is no WinKey: the speed box takes the
    // digits and the speed slider the value; either may raise.
    virtual void setSpeedBox(const QString& digits) = 0;
    virtual void setSpeedSlider(int16_t value) = 0;
    // A speed tag that could not be applied: stop the message being sent.
    virtual void stopForTagError() = 0;
    // A message box (also spoken while speech support is on).
    virtual void showMessage(const QString& text) = 0;
};

// The texts of the remote rig link.
QString remoteKeyText(const KeyArgs& a, bool ft2000rcServer);
// The keying library's port type for a keyer port name; -1 for a name that
// matches none (the previous type stays).
int portTypeFor(const QString& portName, int lineOffset);

// Keys one character (Kestrion.SendChar1).
void dispatchChar(const KeyArgs& a, DispatchHost& host);

// The message shown when the keying library cannot be loaded.
QString libraryMissingMessage();

} // namespace sending
