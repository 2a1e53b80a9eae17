// CW timing calibration: the keyer times its elements with a count that
// depends on the computer's speed, kept in the settings under CWOFFSET=.
#include "core/Kestrion.h"

#include "speech/SpeechState.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFileInfo>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The time of day as text, one-second resolution. With the system clock it
// follows a monotonic clock from the moment the measurement starts, so a
// change of the wall clock cannot stretch or cut the measured second; any
// other (test) clock is read as it is.
std::function<QString()> timeOfDayText()
{
    if (dynamic_cast<const ui::SystemClock*>(&ui::clock()) == nullptr)
        return [] { return ui::clock().now().time().toString(QStringLiteral("HH:mm:ss")); };
    const QTime base = QTime::currentTime();
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    return [base, elapsed] { return base.addMSecs(static_cast<int>(elapsed->elapsed())).toString(QStringLiteral("HH:mm:ss")); };
}

// One second's count of passes of the measuring loop, / 400.
double measure()
{
    const std::function<QString()> timeText = timeOfDayText();
    double x = 0;
    // Wait for a new second to begin.
    const QString first = timeText();
    while (timeText() == first) {
    }
    // Count one full second: one reading, one comparison and one addition a pass.
    const QString second = timeText();
    while (timeText() == second)
        x = x + 0.0025;
    return x;
}

} // namespace

void Kestrion::GetSpeed(const QString& text)
{
    if (conv::Val(CwOffsetText) < 10)
        Initialize(QStringLiteral("SPEED"));
    if (ProgramEnded)
        return;
    bool measured = false;
    if (conv::Val(CwOffsetText) < 10) {
        double x = measure();
        x = std::clamp(x, 50.0, 32500.0);
        CwOffsetText = conv::Str(std::floor(x));
        PaddleOffsetText = CwOffsetText;
        // The settings file is the one place where the adjustment is kept
        // and changed; it is named as the operator knows it, by its name.
        const QString message = QStringLiteral("The CW speed was adjusted to your computer speed. \n"
                                               "You can change this adjustment while QVK is closed, in the line "
                                               "CWOFFSET= of the settings file ")
                                + QFileInfo(IniPath).fileName()
                                + QStringLiteral("\n(a larger number sends slower).");
        SpeechEcho(message);
        ui::msgBox(message);
        measured = true;
    }
    try {
        CwCalibrationText = conv::Str(conv::Val(CwOffsetText));
        CwCalibration = conv::CInt(conv::Val(CwOffsetText));
        CwOffsetText = conv::Str(CwCalibration);
        PaddleOffsetText = CwOffsetText;
        CwOffset = CwCalibration;
        PaddleOffset = CwCalibration;
    } catch (const std::exception&) {
    }
    if (measured)
        SaveInit(text);
}
