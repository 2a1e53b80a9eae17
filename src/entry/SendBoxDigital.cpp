#include "entry/SendBoxDigital.h"

#include "core/startup/StationSettings.h"
#include "modes/ModemControl.h"
#include "modes/ModesState.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"

namespace entry {

namespace {

// A short pause: none around midnight (20 s or less, 85000 s or more);
// otherwise it ends at its end or when the clock wraps at midnight.
void pauseInDay(double seconds, SendBoxHost& host)
{
    const double start = host.secondsOfDay();
    if (start <= 20 || start >= 85000)
        return;
    const double end = start + seconds;
    for (double now = host.secondsOfDay(); now < end && now >= start; now = host.secondsOfDay())
        host.doEvents();
}

// The key-off delay: ends at its end, or at midnight at the latest.
void keyOffDelay(double seconds, SendBoxHost& host)
{
    const double start = host.secondsOfDay();
    const double end = start + seconds;
    for (double now = start; now < end && now >= start; now = host.secondsOfDay())
        host.doEvents();
}

void switchOff(SendBoxHost& host)
{
    if (DelayKeyOff == 1)
        keyOffDelay(DelayKeySeconds, host);
    host.rigCommand(QStringLiteral("XBR"));
    host.rigCommand(QStringLiteral("XSETBRAVO"));
    if (RfRelayCompensate) {
        host.toggleKeyTransmitter();
        pauseInDay(0.5, host);
        host.toggleKeyTransmitter();
    }
}

} // namespace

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
        const QString line = QStringLiteral("DE ") + OwnCall + QStringLiteral(" ") + host.boxText();
        host.setBoxText(line);
        sstvsend::SstvSendOptions options;
        options.delay = sstvsend::KeyOffDelay::ToMidnight;
        sstvsend::sendWithPicture(line, host, options);
    }
    if (VariWindowShown) {
        host.modemProperty(ModemControl::kStopped, true);
        host.rigCommand(QStringLiteral("XBR"));
        host.rigCommand(QStringLiteral("XSETBRAVO"));
        if (RfRelayCompensate) {
            host.toggleKeyTransmitter();
            host.toggleKeyTransmitter();
            pauseInDay(0.1, host);
        }
    }
    if (PttOnOff == 1 && !SSTVWindowActive)
        switchOff(host);
}

} // namespace entry
