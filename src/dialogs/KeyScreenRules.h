#pragma once
// The keyer window's sending: a typed character or a whole keyer text goes
// out by the route the main window's keyer boxes and the other windows'
// flags choose - the CW keyer, the practice tone, the digital-mode window's
// modem (with the remote rig link), keystrokes into the digital program the
// launchers started last, or, with the SSTV window open, the picture overlay
// when the window closes. The window has no transmitter logic of its own:
// it drives the senders through KeyerHost, which tests replace by a recorder.
//
// Beyond the plain steps:
// - text typed into another program goes out in the key notation with every
//   special character escaped; only the configured prefix, start and end
//   strings (RTTYPREF=, RTTYXMT=, RTTYEND=) keep the notation;
// - a program window that cannot be brought to the front gets no keys, and
//   without an X display the route says so once and types nothing;
// - the wait for the modem to send its queue is bounded by the text's
//   sending time plus 10 s; at the bound the queue is dropped and the
//   transmitter released.
#include "sending/DigitalRoutes.h"

#include <QString>

namespace keyscreen {

// The main window's keyer boxes as the window reads them: 0 clear, 1
// ticked, 2 greyed (neither).
struct KeyerBoxes
{
    int rtty = 0;     // "Digi/RY"
    int synth = 0;    // "Synth Keyer"
    int qrn = 0;      // "QRN": the practice tone
    int practice = 0; // practice mode
};

class KeyerHost : public sending::DigitalHost
{
public:
    virtual KeyerBoxes boxes() = 0;
    // The entry screen's call field, for the call tags.
    virtual QString entryCall() = 0;
    virtual void focusMemoPad() = 0;
    // Kestrion.SendChar1 at the main speed and tone (CWspeed, SendTone).
    virtual void keyChar(QChar character) = 0;
    // Kestrion.sendwave: the practice tone at the sound speed (CWspeed1 / 2.5).
    virtual void soundChar(QChar character) = 0;
    // A line written on the rig link as it stands, when it is connected.
    virtual void remoteSendLine(const QString& line) = 0;
    // The typing box (the SSTV overlay's text).
    virtual QString typingText() = 0;
    virtual void setTypingText(const QString& text) = 0;
    // The rig window's transmit lamp, Switch and the licence check.
    virtual void setTransmitLamp(bool on) = 0;
    virtual void rigSwitch() = 0;
    virtual void checkLicense() = 0;
    // Whether keys can be typed into other programs at all; told once when not.
    virtual bool hasDisplay() = 0;
    virtual void tellNoDisplay() = 0;
};

// Keyer text n as it goes out before its tags are expanded: text 12 whole,
// texts 0 to 11 without their three title characters, at most 1024 kept.
QString textToSend(int n);

// The seconds the window waits for the modem to send `characters`
// characters before it drops the rest.
double modemWaitLimit(int characters);

// KeyScreen.Sendx: keyer text n (0 to 12) by the route the boxes choose.
void sendx(int n, KeyerHost& host);
// KeyScreen.ShutIt: the end of a transmission with the "Digi/RY" box ticked.
void shutIt(KeyerHost& host);
// A character typed into the typing box (not Enter), already upper-cased;
// with the SSTV window open it only goes into the box.
void typeChar(QChar character, KeyerHost& host);

} // namespace keyscreen
