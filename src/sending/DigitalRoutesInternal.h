#pragma once
// Steps the RTTY senders and the HamScope link share.
#include "sending/DigitalRoutes.h"

namespace sending::digital {

// Waits on the time of day, letting events run (ends at once before 00:00:20).
void wait(double seconds, DigitalHost& host);
// A wait taken only when it starts between 00:00:20 and 85000 s.
void waitInDay(double seconds, DigitalHost& host);
// Releases the transmitter: "XBR", "XSETBRAVO", and the relay compensation.
void release(DigitalHost& host);
// A key text that asks for a key (not empty, not "{F0}").
bool wantedKey(const QString& keys);

struct ModemOptions
{
    bool mfskStep = true;         // the MFSK end step (else always 1 s)
    bool pushAtMidnight = true;   // the end is pushed on before 00:00:20 too
    bool cancelClearsLoop = true; // a cancel clears the CQ loop
    bool echoBack = true;         // tell the remote link transmit is off
};
// What an SSTV sender does besides the shared picture protocol.
struct SstvRoute
{
    bool writeSendBox = false; // the message also goes into the send box
    bool practiceEcho = false; // FakeRX for a practice reply
    bool showReceived = false; // the RX view after the picture
};
void sstvRoute(const QString& text, const SstvRoute& route, DigitalHost& host);
void modemRoute(QString text, const ModemOptions& options, DigitalHost& host);
void hamScopeRoute(const QString& text, double a, DigitalHost& host);

} // namespace sending::digital
