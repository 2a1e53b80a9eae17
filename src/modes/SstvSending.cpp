#include "modes/SstvSending.h"

#include "core/startup/StationSettings.h"
#include "modes/ModesState.h"

namespace sstvsend {

void pauseInDay(double seconds, SstvSendHost& host)
{
    const double start = host.secondsOfDay();
    if (start <= 20 || start >= 85000)
        return;
    const double end = start + seconds;
    for (double now = host.secondsOfDay(); now < end && now >= start; now = host.secondsOfDay())
        host.doEvents();
}

namespace {

void keyOffDelay(KeyOffDelay guard, SstvSendHost& host)
{
    const double start = host.secondsOfDay();
    if (guard == KeyOffDelay::InDay) {
        pauseInDay(DelayKeySeconds, host);
        return;
    }
    if (guard == KeyOffDelay::AfterMidnight && start <= 0)
        return;
    const double end = start + DelayKeySeconds;
    for (double now = start; now < end && now >= start; now = host.secondsOfDay())
        host.doEvents();
}

} // namespace

void releaseTransmitter(KeyOffDelay delay, SstvSendHost& host)
{
    if (PttOnOff != 1)
        return;
    if (DelayKeyOff == 1)
        keyOffDelay(delay, host);
    host.rigCommand(QStringLiteral("XBR"));
    host.rigCommand(QStringLiteral("XSETBRAVO"));
    relayToggle(host);
}

void relayToggle(SstvSendHost& host)
{
    if (!RfRelayCompensate)
        return;
    host.toggleKeyTransmitter();
    pauseInDay(0.5, host);
    host.toggleKeyTransmitter();
}

bool sendSignedLine(const QString& boxText, const std::function<void(const QString&)>& setBox,
                    SstvSendHost& host, const SstvSendOptions& options)
{
    const QString line = QStringLiteral("DE ") + OwnCall + QStringLiteral(" ") + boxText;
    setBox(line);
    return sendWithPicture(line, host, options);
}

bool isPracticeReply(const QString& text, const QString& ownCall)
{
    return !ownCall.isEmpty() && text.contains(ownCall + QStringLiteral(" DE"), Qt::CaseSensitive);
}

bool sendWithPicture(const QString& text, SstvSendHost& host, const SstvSendOptions& options)
{
    if (PttOnOff == 1)
        host.rigCommand(QStringLiteral("XSETALPHA"));
    host.sstvOverlay(text);
    if (options.beforeCompose)
        options.beforeCompose();
    if (!host.sstvPutPic()) {
        releaseTransmitter(options.delay, host);
        return false;
    }
    host.sstvTransmit();
    if (options.practiceEcho)
        host.sstvFakeRx();
    const double limit = host.monotonicSeconds() + host.sstvModeSeconds() + kSendWaitMarginSeconds;
    while (SSTVSending) {
        if (host.monotonicSeconds() >= limit) {
            host.sstvStop();
            break;
        }
        host.doEvents();
    }
    if (options.afterWait)
        options.afterWait();
    releaseTransmitter(options.delay, host);
    return true;
}

} // namespace sstvsend
