// The decoder window's view modes: the step to the next offered mode with
// the start and stop of the two captures, the click that selects the signal
// and its markers, and the sound-input menu.
#include "decoder/DecoderState.h"
#include "decoder/MtrForm.h"
#include "decoder/SoundMeter.h"
#include "decoder/StreamCapture.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace quenodel {

bool MtrForm::StartBass()
{
    if (!capture::open(kSpectrumRate, 1000.0 * 128 / kSpectrumRate)) {
        ui::msgBox(QStringLiteral("Can't initialize device"), ui::vbExclamation, QStringLiteral("Error"));
        return false;
    }
    return true;
}

void MtrForm::OSF_Click()
{
    const QString path =
        ui::openFileDialog(QStringLiteral("Open Sound File"), QString(), QStringLiteral("Sound files (*.wav)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!capture::useFile(path, &error)) {
        ui::msgBox(error, ui::vbExclamation, QStringLiteral("Error"));
        return;
    }
    // The view listens to the file from here on.
    reopenInput();
}

void MtrForm::reopenInput()
{
    if (Run.ViewMode == 4) {
        SoundMeter::StopWaveIn();
        SoundMeter::StartWaveIn();
    } else {
        StopBass();
        StartBass();
    }
}

void MtrForm::backFromFile()
{
    if (!capture::fileEnded())
        return;
    // The input chosen in the Device menu, as it was before the file.
    capture::useDevice();
    reopenInput();
}

void MtrForm::StopBass()
{
    // The level meter has the input when it runs: nothing of the views' to stop.
    if (!SoundMeter::WaveInOpen())
        capture::close();
}

bool MtrForm::viewOffered(int16_t mode)
{
    switch (mode) {
    case 0:
        return Run.ViewMD1;
    case 1:
        return Run.ViewMD2;
    case 2:
        return Run.ViewMD3;
    case 3:
        return Run.ViewMD4;
    default:
        return Run.ViewMD5;
    }
}

void MtrForm::showThresholdControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Slider1, Command20, Command19, Label9, Command17, Command18,
                                                      Command12, Command13})
        w->setVisible(on);
}

void MtrForm::NextViewMode()
{
    const int16_t previous = Run.ViewMode;
    for (QWidget* w : std::initializer_list<QWidget*>{Picture2, Picture4, Picture5, Picture1, Shape4, LiveView})
        w->hide();
    showThresholdControls(false);
    int16_t mode = static_cast<int16_t>((Run.ViewMode + 1) % 5);
    int moves = 0;
    while (!viewOffered(mode)) {
        if (++moves >= 8) {
            Run.ViewMode = mode;
            return;
        }
        mode = static_cast<int16_t>((mode + 1) % 5);
    }
    enterViewMode(previous, mode);
}

void MtrForm::SetViewMode(int16_t mode)
{
    const int16_t previous = Run.ViewMode;
    for (QWidget* w : std::initializer_list<QWidget*>{Picture2, Picture4, Picture5, Picture1, Shape4, LiveView})
        w->hide();
    showThresholdControls(false);
    enterViewMode(previous, mode);
}

void MtrForm::enterViewMode(int16_t previous, int16_t mode)
{
    Run.ViewMode = mode;
    if (mode == 4) {
        StopBass();
    } else if (previous == 4) {
        SoundMeter::StopWaveIn();
        if (!StartBass())
            return;
    }
    Label3->setCaption(mode == 2 && Run.WideMode ? QStringLiteral("W") : QString::number(mode + 1));
    modLiveSpec::clearViews();
    if (mode >= 2) {
        showThresholdControls(true);
        if (Run.AutoH)
            Shape4->show();
    }
    if (mode == 4) {
        Picture5->show();
        Picture4->show();
        Picture4->raise();
        SoundMeter::StopWaveIn();
        SoundMeter::StartWaveIn();
        if (Run.AutoH)
            Shape4->show();
    } else {
        // Views 1 to 4 draw on the window itself.
        LiveView->show();
        LiveView->lower();
    }
    Picture1->hide();
    Spec.FftValues.assign(mode == 2 && Run.WideMode ? 1025 : 257, 0.0f);
}

void MtrForm::Form_MouseUp(int button, int shift, double x, double y)
{
    (void)shift;
    Run.PeakLevel = 0;
    if (button == 2) {
        NextViewMode();
        return;
    }
    clickAt(button, x, y, true);
}

void MtrForm::Picture4_MouseUp(int button, int shift, double x, double y)
{
    (void)shift;
    Run.PeakLevel = 0;
    if (button == 2) {
        NextViewMode();
        return;
    }
    clickAt(button, x, y, false);
}

void MtrForm::Picture5_MouseUp(int button, int shift, double x, double y) { Picture4_MouseUp(button, shift, x, y); }

void MtrForm::clickAt(int button, double x, double y, bool onWindow)
{
    Picture7->hide();
    Text2->hide();
    Picture2->hide();
    auto at = [this](QWidget* w, double left, double top) {
        w->move(ui::toPixels(left), ui::toPixels(top) + menuHeight());
    };
    bool marker = false;
    if (Run.ViewMode == 2) {
        at(Picture2, x, y - 50);
        Picture2->raise();
        Picture2->show();
        at(Picture1, x - 100, y);
        marker = true;
    } else if (Run.ViewMode <= 1) {
        at(Picture1, x - 100, y + 10);
        marker = true;
    } else if (Run.ViewMode == 4) {
        Picture1->hide();
    }
    if (marker) {
        Picture1->raise();
        Picture1->show();
    }
    if (onWindow && button == 1) {
        Run.ClickX = conv::CLng(x);
        Run.ClickY = conv::CLng(y);
    }
}

void MtrForm::checkDevice(int device)
{
    DF->setChecked(device == -1);
    for (int i = 0; i <= 20; ++i)
        S[static_cast<size_t>(i)]->setChecked(i == device);
}

void MtrForm::DeviceClick(int device)
{
    checkDevice(device);
    Run.CaptureDevice = static_cast<int16_t>(device);
    // The input chosen is heard from now on, in place of a sound file too,
    // by whichever view shows.
    capture::useDevice();
    reopenInput();
}

} // namespace quenodel
