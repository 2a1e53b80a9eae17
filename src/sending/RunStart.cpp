#include "sending/RunStart.h"

#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "sending/MessageSenders.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"

namespace sending {

void startRun(RunHost& host)
{
    StopSend = kFalse;
    const struct
    {
        QString text;
        qsizetype limit;
        const char* message;
    } checks[] = {
        {host.callSign(), 10, "Call sign longer than 10 chars"},
        {host.handle(), 40, "Name longer than 40 chars"},
        {host.address(), 40, "Address longer than 40 chars"},
        {host.qth(), 40, "QTH longer than 40 chars"},
    };
    for (const auto& c : checks) {
        if (c.text.size() > c.limit) {
            host.showMessage(QString::fromLatin1(c.message));
            return;
        }
    }
    if (host.tab() == 0 || host.tab() == 1)
        host.writeContact();
    if (host.tab() != 2)
        return;
    host.focusEntryOrGrid();
    host.gridToCallColumn();
    EntryActive = kTrue;
    if (RunOn) {
        SpeechOn = kFalse;
        host.talkSwitchOff();
    }
    const bool synth = host.ticked(Route::Synth);
    const bool voice = host.ticked(Route::VoiceKeyer);
    const QString f1 = host.f1Message();
    if (!synth && !voice) {
        CqSending = kTrue;
        host.sendFkey(f1);
        CqSending = kFalse;
    } else if (synth && voice) {
        host.sendBoth(f1);
    } else if (voice) {
        host.sendVoice(QStringLiteral(" "), f1);
    }
    const bool practice = host.ticked(Route::Practice);
    if (practice || host.ticked(Route::CwKeyer) || synth) {
        if (host.cwMode()) {
            if (!host.ticked(Route::Qrn))
                host.keyWordSpace();
            if (practice)
                host.practiceMode(QString());
        }
        if (synth)
            host.practiceMode(QString());
    }
}

QString spotFrequency(const QString& gridFrequency, int offset)
{
    return conv::Str(conv::Val(gridFrequency) + offset).trimmed();
}

void sendSpot(RunHost& host)
{
    if (RecalcRunning)
        return;
    int offset = 0;
    if (host.ticked(Route::Rtty) && host.digiMode() == QLatin1String("RY")) {
        if (host.rigLoaded())
            RigModeCaption = host.rigModeCaption().trimmed();
        if (RigModeCaption == QLatin1String("RTTY") || RigModeCaption == QLatin1String("LSB"))
            offset = -1;
        else if (RigModeCaption == QLatin1String("USB"))
            offset = 1;
    }
    const QString frequency = spotFrequency(host.gridColumn(2), offset);
    const QString call = host.gridColumn(4);
    if (call.isEmpty())
        return;
    const QString spot = QStringLiteral("DX ") + call + QLatin1Char(' ') + frequency;
    if (host.clusterLoaded() && TelnetTask == 0)
        host.clusterSend(spot);
    if (TelnetTask > 0)
        host.telnetSend(TelnetTask, spot);
}

} // namespace sending
