#pragma once
// The digital side of the entry screen's send box: a typed character goes to
// the digital-mode window's modem as it is typed, and leaving the box ends
// the transmission (or, with the SSTV window open, sends the line as the text
// of a picture). The rules reach the rig, the modem and the SSTV window
// through SendBoxHost, so tests drive them with a recording host.
//
// The SSTV picture goes out by the protocol every SSTV sender shares
// (modes/SstvSending.h).
#include "modes/SstvSending.h"

#include <QString>
#include <QVariant>

namespace entry {

class SendBoxHost : public sstvsend::SstvSendHost
{
public:
    virtual QString boxText() = 0;
    virtual void setBoxText(const QString& text) = 0;
    // The digital-mode window's modem, by dispatch identifier.
    virtual void modemProperty(int dispId, const QVariant& value) = 0;
    virtual void modemQueue(const QString& text) = 0;
    // The remote rig link (connected) and its digital text.
    virtual bool remoteConnected() = 0;
    virtual void remoteSendDigital(const QString& text) = 0;
};

// One typed character on the digital route ("Digi/RY" ticked).
void typeDigital(QChar character, SendBoxHost& host);
// Leaving the box on the digital route. The first failing host call ends it
// (the exception reaches the caller).
void leaveDigital(SendBoxHost& host);

} // namespace entry
