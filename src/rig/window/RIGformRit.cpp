// RIT and XIT, and the narrow CW filter with the practice noise that follows
// it.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "platform/sound/Audio.h"
#include "platform/comms/CommPort.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Pause.h"

#include <QPlainTextEdit>
#include <QPointer>

// ---- RIT and XIT ----

void RIGform::Command54_Click()
{
    // The lamp first: SendData picks the on or off form of "XRIT" by it.
    const bool on = Shape23->isHidden();
    if (on) {
        Shape23->show();
        rigpanel::light(Command54, true);
    } else {
        rigpanel::light(Command54, false);
        Shape23->hide();
    }
    SendData(QStringLiteral("XRIT"));
    if (rigpanel::voiceLit(*this))
        rigpanel::speak(on ? QStringLiteral("R I T set to ON") : QStringLiteral("R I T set to OFF"));
}

void RIGform::Command54_MouseMove()
{
    rigpanel::tip(Command54, QStringLiteral("Turn RIT on and off. Also if in QRN mode the freq will shift when rit is adjusted."));
    rigpanel::mirror(*this, QStringLiteral("RIT"));
}

void RIGform::stepRepeat(int mouseButton, const QString& command)
{
    if (mouseButton != 1)
        return;
    RitXitRepeat = true;
    QPointer<RIGform> self(this);
    while (RitXitRepeat) {
        SendData(command);
        // The release comes in during the pause. Near midnight, where pauses
        // are skipped, events still run once so that the release can end it.
        if (ui::pauseAllowedAt(ui::secondsSinceMidnight()))
            ui::PauseWithEvents(0.2);
        else
            ui::DoEvents();
        if (!self)
            return;
    }
}

void RIGform::Command59_MouseDown(int button) { stepRepeat(button, QStringLiteral("XRITDOWN")); }
void RIGform::Command60_MouseDown(int button) { stepRepeat(button, QStringLiteral("XRITUP")); }
void RIGform::Command61_MouseDown(int button) { stepRepeat(button, QStringLiteral("XXITDOWN")); }
void RIGform::Command62_MouseDown(int button) { stepRepeat(button, QStringLiteral("XXITUP")); }
void RIGform::Command59_MouseUp() { RitXitRepeat = false; }
void RIGform::Command60_MouseUp() { RitXitRepeat = false; }
void RIGform::Command61_MouseUp() { RitXitRepeat = false; }
void RIGform::Command62_MouseUp() { RitXitRepeat = false; }
void RIGform::Command59_MouseMove() { rigpanel::tip(Command59, QStringLiteral("RIT Down")); }
void RIGform::Command60_MouseMove() { rigpanel::tip(Command60, QStringLiteral("RIT Up")); }
void RIGform::Command61_MouseMove() { rigpanel::tip(Command61, QStringLiteral("XIT Down")); }
void RIGform::Command62_MouseMove() { rigpanel::tip(Command62, QStringLiteral("XIT Up")); }

// ---- The narrow filter ----

namespace {

// While the practice noise plays, the noise of the filter's new state
// replaces it at once.
void swapPracticeNoise(const QString& file)
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k || k->QRN->Value() != 1)
        return;
    if (platform::SoundBuffer* old = Module1::SoundBufferSlot(4))
        old->stop();
    if (platform::SoundBuffer* noise = Module1::LoadSoundBuffer(file, 4, 39690))
        noise->play(true);
}

} // namespace

void RIGform::Command39_Click()
{
    // Each step that fails is passed over; the flag, lamp and speech follow.
    const bool ftdx = RigDef.RigName.toUpper().contains(QLatin1String("FT-DX"));
    auto writeNarrow = [&](const char* text) {
        if (ftdx && MSComm1->isOpen() && !ClientMode)
            MSComm1->output(QByteArray(text));
    };
    auto skip = [](const auto& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    if (NarrowOn) {
        NarrowOn = false;
        skip([&] { writeNarrow("NA00;"); });
        Nar1->hide();
        skip([] { swapPracticeNoise(QStringLiteral("qrn.wav")); });
        if (rigpanel::voiceLit(*this))
            rigpanel::speak(QStringLiteral("Filter set to OFF"));
        return;
    }
    skip([] { swapPracticeNoise(QStringLiteral("qrn1.wav")); });
    NarrowOn = true;
    skip([&] { writeNarrow("NA01;"); });
    Nar1->show();
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self)
        return;
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(Nar1->isHidden() ? QStringLiteral("Filter is off") : QStringLiteral("Filter is on"));
}

void RIGform::Command39_MouseMove()
{
    rigpanel::tip(Command39, QStringLiteral("Toggle Narrow CW Filter on/off. Also works in practice QRN mode. Toggle on "
                                            "and off and then click CW to acctuate it."));
    if (!Text6->isHidden())
        Text6->hide();
    SwitchColor(QString());
    rigpanel::mirror(*this, QStringLiteral("Filter"));
}
