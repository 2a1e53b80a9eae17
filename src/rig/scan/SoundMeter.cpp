#include "rig/scan/SoundMeter.h"

#include "dialogs/DialogsState.h"
#include "dialogs/SoundDevices.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/MeterBytes.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace SoundMeter {

namespace {

using platform::kMeterRate;
// The most bytes of a block the meter looks at.
constexpr int kMeterArea = 5001;

std::unique_ptr<platform::SoundCapture>& capture()
{
    static std::unique_ptr<platform::SoundCapture> open;
    return open;
}

// Fills a list box of the sound device window, when that window is loaded,
// and selects the saved position; false when that position is not in the list.
bool fillList(ui::ComboBox* SoundDevices::*box, const QList<platform::SoundDeviceEntry>& entries, int chosen)
{
    if (SoundDevices* window = ui::ifLoaded<SoundDevices>()) {
        ui::ComboBox* list = window->*box;
        for (int i = list->ListCount() - 1; i >= 0; --i)
            list->RemoveItem(i);
        for (const platform::SoundDeviceEntry& e : entries)
            list->AddItem(e.description);
        if (chosen >= 0 && chosen < entries.size())
            list->setListIndex(chosen);
    }
    return chosen >= 0 && chosen < entries.size();
}

// The program's sounds play on the playback device of the saved choice.
bool chooseOutput()
{
    platform::AudioDevice& audio = platform::AudioDevice::instance();
    const QList<platform::SoundDeviceEntry> outputs = audio.outputDevices();
    const int chosen = SoundDevicesMode == 1 ? VariTxIndex : PgmOutIndex;
    if (chosen < 0 || chosen >= outputs.size())
        return false;
    return audio.setOutputDevice(outputs[chosen].id);
}

} // namespace

void FillCmb1Devices(QWidget* window)
{
    (void)window;
    const QList<platform::SoundDeviceEntry> outputs = platform::AudioDevice::instance().outputDevices();
    const int chosen = SoundDevicesMode == 1 ? VariTxIndex : PgmOutIndex;
    if (!fillList(&SoundDevices::Cmb1Devices, outputs, chosen) || !chooseOutput()) {
        ui::msgBox(QStringLiteral("Error accessing sound card"));
        ui::DoEvents();
    }
}

void FillCmbDevices(QWidget* window)
{
    (void)window;
    const QList<platform::SoundDeviceEntry> inputs = platform::AudioDevice::instance().inputDevices();
    const int chosen = SoundDevicesMode == 1 ? VariRxIndex : PgmInIndex;
    if (!fillList(&SoundDevices::cmbDevices, inputs, chosen) || !chooseOutput())
        ui::DoEvents();
}

bool StartCapture()
{
    StopCapture();
    platform::AudioDevice& audio = platform::AudioDevice::instance();
    try {
        // Device number k is entry k + 1 of the layer's list, whose first
        // entry is the default input.
        const QList<platform::SoundDeviceEntry> inputs = audio.inputDevices();
        QByteArray id;
        if (CaptureDeviceId >= 0) {
            if (CaptureDeviceId + 1 >= inputs.size())
                throw platform::RuntimeError(platform::audioerr::NoSoundDevice,
                                             QStringLiteral("The sound input device is not there"));
            id = inputs[CaptureDeviceId + 1].id;
        }
        std::unique_ptr<platform::SoundCapture> made = audio.createCaptureOn(id, kMeterRate, 1);
        const int bytes = std::max(1, CaptureBufferSize);
        const int frames = std::max(1, static_cast<int>(static_cast<int64_t>(bytes) * made->sampleRate() / kMeterRate));
        made->setBlockFrames(frames);
        made->start();
        capture() = std::move(made);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
        return false;
    }
    return true;
}

void StopCapture()
{
    std::unique_ptr<platform::SoundCapture> open = std::move(capture());
    if (!open)
        return;
    try {
        open->stop();
    } catch (const platform::RuntimeError&) {
        // A capture that will not stop still goes.
    }
}

bool CaptureOpen() { return capture() != nullptr; }

int16_t GetPeak()
{
    const platform::SoundCapture* open = capture().get();
    if (!open)
        return 0;
    const int count = std::min(std::max(0, CaptureBufferSize), kMeterArea);
    return peakOf(platform::toMeterBytes(open->latestBlock(), open->sampleRate(), open->channels(), count), count);
}

int16_t peakOf(const QByteArray& bytes, int count)
{
    const int n = std::min({static_cast<int>(bytes.size()), count, kMeterArea});
    int peak = 0;
    for (int i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(static_cast<unsigned char>(bytes[i]) - 128));
    return static_cast<int16_t>(peak);
}

std::optional<QByteArray> HexToBytes(QString& text, const QString& rigType)
{
    if (rigType.toUpper() == QLatin1String("KENWOOD"))
        return text.toLatin1();
    if (text.contains(u'.') || text.contains(u';'))
        return std::nullopt;
    QString hex = text.trimmed();
    hex.remove(u' ');
    // An odd count of digits takes its missing leading zero ("168" is 01 68).
    if (hex.size() % 2 == 1)
        hex.prepend(u'0');
    text = hex;
    QByteArray out;
    for (qsizetype at = hex.size() - 2; at >= 0; at -= 2) {
        bool ok = false;
        const int v = hex.mid(at, 2).toInt(&ok, 16);
        if (!ok || hex.mid(at, 2).contains(u'+') || hex.mid(at, 2).contains(u'-'))
            return std::nullopt;
        out.append(static_cast<char>(v));
    }
    if (hex.isEmpty())
        return std::nullopt;
    return out;
}

std::optional<QByteArray> HexToBytes(QString& text) { return HexToBytes(text, RigDef.RigType); }
} // namespace SoundMeter
