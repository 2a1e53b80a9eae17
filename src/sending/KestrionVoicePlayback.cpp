// The voice keyer's send: keys the transmitter, plays one recorded WAV file
// to its end and releases the transmitter again.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "rig/setup/PortConfig.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/PttLine.h"
#include "sending/SendingState.h"
#include "sending/VoiceKey.h"
#include "ui/Pause.h"

#include <QFileInfo>

namespace {

// The PTT line (RTS of the rig window's PTT port) keyed or released for the
// slot's sense, then the debug window's lamp follows the line.
void pttLine(bool keyed)
{
    RIGform* rig = ui::ifLoaded<RIGform>();
    if (rig && rig->MSComm3->isOpen())
        rig->MSComm3->setRts(keyed != sending::pttInvertedFor(sending::activeRigPort()));
    ui::DoEvents();
    if (DebugFormF* monitor = ui::ifLoaded<DebugFormF>())
        monitor->setPttLamp(Module::IsFormVisible(monitor) && rig && rig->MSComm3->isOpen() && rig->MSComm3->rts());
    ui::DoEvents();
}

// The rig command that keys or releases the transmitter, with the pause the
// outside FT2000RC server needs (not near midnight).
void rigCommand(const QString& command)
{
    if (PttOnOff != 1)
        return;
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->SendData(command, QString());
    if (ClientMode && RemoteServerMode) {
        const double t = ui::secondsSinceMidnight();
        if (t > 20 && t < 85000)
            ui::PauseWithEvents(0.2);
    }
}

// One close-open-play of the file on the voice keyer's media control; the
// play returns when the file has been played. True when the control reports
// no error.
bool playOnce(VoiceKey* voice, const QString& file)
{
    voicekey::MediaControl& media = voice->MMControl1;
    media.Wait = true;
    media.Command(QStringLiteral("close"));
    media.DeviceType = QStringLiteral("WaveAudio");
    media.FileName = file;
    media.Command(QStringLiteral("open"));
    media.Wait = true;
    media.Command(QStringLiteral("Play"));
    return media.Error == 0;
}

} // namespace

void Kestrion::SendVoice(const QString& player, const QString& message)
{
    (void)player;
    if (RecalcRunning)
        return;
    try {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->InitComm3(QString());
        pttLine(true);
        const QString text = InsertTag(message, QsoCols[4]);
        SendingOn = kTrue;
        // The resend expands the message again itself.
        LastMsg = message;
        VoiceKey* voice = ui::form<VoiceKey>();
        if (!Module::IsFormVisible(voice))
            voice->Show();
        const QString found = platform::existsNoCase(text) ? QFileInfo(text).fileName() : QString();
        rigCommand(QStringLiteral("XSETALPHA"));
        for (int attempt = 0; attempt < 40 && !found.isEmpty(); ++attempt) {
            const bool played = playOnce(voice, text);
            for (int i = 0; i < 10000; ++i)
                ui::DoEvents();
            if (played)
                break;
        }
        SendingOn = kFalse;
    } catch (const std::exception&) {
    }
    SendingOn = kFalse;
    try {
        rigCommand(QStringLiteral("XSETBRAVO"));
    } catch (const std::exception&) {
    }
    pttLine(false);
}
