#include "decoder/SoundMeter.h"

#include "decoder/DecoderState.h"
#include "decoder/StreamCapture.h"
#include "platform/Convert.h"
#include "platform/sound/MeterBytes.h"
#include "ui/Dialogs.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace quenodel::SoundMeter {

namespace {
// The most bytes of a buffer that are looked at.
constexpr int kCopyArea = 5001;
bool waveInOpen = false;
} // namespace

bool StartWaveIn()
{
    const int bytes = std::clamp(Run.WaveBufferSize, 1, kCopyArea);
    if (!capture::open(platform::kMeterRate, bytes * 1000.0 / platform::kMeterRate)) {
        ui::msgBox(QStringLiteral("Can't initialize device"));
        return false;
    }
    waveInOpen = true;
    return true;
}

void StopWaveIn()
{
    if (!waveInOpen)
        return;
    waveInOpen = false;
    capture::close();
}

bool WaveInOpen() { return waveInOpen; }

int32_t levelOf(const QByteArray& bytes, int count, const QString& mode)
{
    const int n = std::min({static_cast<int>(bytes.size()), count, kCopyArea});
    int peak = 0;
    for (int i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(static_cast<unsigned char>(bytes[i]) - 128));
    double value = peak;
    if (mode != QLatin1String("Avg")) {
        Run.LevelHoldCount = 0;
        Run.LevelReference = 0;
    } else {
        // A reference is never below 3, also before the first one is
        // taken: silence at the start is no mark.
        if (0.5 * Run.LevelReference < peak || Run.LevelHoldCount >= 800 || Run.LevelReference < 3) {
            Run.LevelHoldCount = 0;
            Run.LevelReference = std::max(3, peak);
        }
        ++Run.LevelHoldCount;
        value = peak < 0.7 * Run.LevelReference ? 0 : 40;
    }
    if (mode == QLatin1String("Low"))
        value /= 2;
    else if (mode == QLatin1String("High"))
        value *= 2;
    return conv::CLng(value);
}

int32_t ReadWaveLevel(const QString& mode, QByteArray* bytes, std::vector<int16_t>* sound)
{
    static std::vector<int16_t> block;
    if (sound)
        sound->clear();
    if (!waveInOpen || !capture::take(block))
        return 0;
    if (sound)
        *sound = block;
    const int count = std::clamp(Run.WaveBufferSize, 1, kCopyArea);
    const QByteArray measured = platform::toMeterBytes(block, capture::rate(), 1, count);
    if (bytes)
        *bytes = measured;
    return levelOf(measured, count, mode);
}

int32_t SetTopMost(QWidget* window, bool onTop)
{
    if (!window)
        return 0;
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown)
        window->show();
    return onTop ? 1 : 0;
}

std::optional<QByteArray> HexToBytes(QString& text)
{
    QString hex = text.trimmed();
    hex.remove(u' ');
    // An odd count of digits takes its missing leading zero ("123" is 01 23).
    if (hex.size() % 2 == 1)
        hex.prepend(u'0');
    text = hex;
    if (hex.isEmpty())
        return std::nullopt;
    QByteArray out;
    for (qsizetype at = hex.size() - 2; at >= 0; at -= 2) {
        bool ok = false;
        const QStringView pair = QStringView(hex).mid(at, 2);
        const uint v = pair.toUInt(&ok, 16);
        if (!ok || pair.startsWith(u'+') || pair.startsWith(u'-'))
            return std::nullopt;
        out.append(static_cast<char>(v));
    }
    return out;
}

} // namespace quenodel::SoundMeter
