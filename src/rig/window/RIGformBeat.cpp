// The beat frequency slider, its read-out and the zero-beat tone of the rig
// window.
#include "rig/window/BeatTone.h"
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/startup/StationSettings.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"

#include <QSlider>
#include <cmath>
#include <memory>

namespace beattone {

std::vector<int16_t> samples(int hz, int64_t frames)
{
    return platform::toneSamples(hz, frames, SampleRate, Peak / 32767.0);
}

} // namespace beattone

namespace {

// The tone's sound buffer, owned by the window so that it stops when the
// window goes.
class BeatToneHolder : public QObject
{
public:
    explicit BeatToneHolder(QObject* parent) : QObject(parent) {}
    std::unique_ptr<platform::SoundBuffer> buffer;
};

// The file the tone is written to before the sound layer plays it.
const QString ToneFile = QStringLiteral("zerobeat.wav");

} // namespace

void RIGform::HScroll2_Change()
{
    Label21->setCaption(QString::number(HScroll2->value()));
    // The beat frequency of the rig on this port. Until the first activation
    // selects the port, the slider is only being restored: no port's entry
    // changes.
    if (!RigWindowActivated)
        return;
    const double port = conv::Val(Rport->text());
    if (port >= 0 && port <= 8 && port == std::floor(port))
        ZeroBeat[static_cast<size_t>(port)] = Label21->Caption();
}

void RIGform::Label21_Change()
{
    // The voice button alone opens this speech.
    if (rigpanel::voiceLit(*this))
        rigpanel::speak(QStringLiteral("Beat Frequency now set to ") + Label21->Caption());
}

void RIGform::Label21_MouseDown(int button)
{
    const int value = HScroll2->value() + (button == 1 ? 1 : -1);
    if (value >= HScroll2->minimum() && value <= HScroll2->maximum())
        HScroll2->setValue(value);
}

void RIGform::SpotTone_Click()
{
    if (!beatTone_)
        beatTone_ = new BeatToneHolder(this);
    auto* holder = static_cast<BeatToneHolder*>(beatTone_);
    if (BeatToneOn) {
        BeatToneOn = false;
        if (holder->buffer)
            holder->buffer->stop();
        rigpanel::light(SpotTone, false);
        return;
    }
    BeatToneOn = true;
    rigpanel::light(SpotTone, true);
    const int hz = conv::CInt(conv::Val(Label21->Caption()));
    try {
        holder->buffer.reset();
        platform::writeWav16(ToneFile, beattone::samples(hz), beattone::SampleRate);
        holder->buffer = platform::AudioDevice::instance().createBuffer(ToneFile);
        holder->buffer->play(true);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
}

void RIGform::SpotTone_MouseMove()
{
    rigpanel::tip(SpotTone, QStringLiteral("Zero beat tone. Adjust for your rig."));
    rigpanel::mirror(*this, QStringLiteral("Beat Frequency"));
}
