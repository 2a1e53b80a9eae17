#include "entry/SendBoxDigital.h"

#include "core/startup/StationSettings.h"
#include "modes/ModemControl.h"
#include "modes/ModesState.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"

namespace entry {

void typeDigital(QChar character, SendBoxHost& host)
{
    if (PttOnOff == 1)
        host.rigCommand(QStringLiteral("XSETALPHA"));
    if (!VariWindowShown)
        return;
    host.modemProperty(ModemControl::kTransmit, true);
    host.modemQueue(QString(character));
    if (ClientMode && host.remoteConnected())
        host.remoteSendDigital(QString(character));
}

void leaveDigital(SendBoxHost& host)
{
    if (SSTVWindowActive) {
        sstvsend::SstvSendOptions options;
        options.delay = sstvsend::KeyOffDelay::ToMidnight;
        sstvsend::sendSignedLine(host.boxText(), [&](const QString& line) { host.setBoxText(line); }, host, options);
    }
    if (VariWindowShown) {
        host.modemProperty(ModemControl::kStopped, true);
        host.rigCommand(QStringLiteral("XBR"));
        host.rigCommand(QStringLiteral("XSETBRAVO"));
        if (RfRelayCompensate) {
            host.toggleKeyTransmitter();
            host.toggleKeyTransmitter();
            sstvsend::pauseInDay(0.1, host);
        }
    }
    if (!SSTVWindowActive)
        sstvsend::releaseTransmitter(sstvsend::KeyOffDelay::ToMidnight, host);
}

} // namespace entry
