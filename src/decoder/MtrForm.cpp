#include "decoder/MtrForm.h"

#include "decoder/ALERTF.h"
#include "decoder/CopyPanel.h"
#include "decoder/DecoderFiles.h"
#include "decoder/FileWindows.h"
#include "decoder/InpScreen.h"
#include "decoder/SetupF.h"
#include "decoder/DecoderState.h"
#include "decoder/Kestrion.h"
#include "decoder/RigForm.h"
#include "decoder/RigSpeedF.h"
#include "decoder/LevelStrip.h"
#include "decoder/SoundMeter.h"
#include "decoder/StreamCapture.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/sound/Audio.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace quenodel {


MtrForm::MtrForm()
{
    setObjectName(QStringLiteral("MtrForm"));
    setCaption(QStringLiteral("Quenodel"));
    buildControls();
    // The design place and size, kept when no position file says otherwise.
    Move(4230, 1920);
    setWidth(5505);
    setHeight(6000);
}

MtrForm::~MtrForm()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Picture4, Picture5, LiveView, Slider1, Slider2, Command19,
                                                      Command5, Label13, Text2, Text1, RichTextBox1})
        w->removeEventFilter(this);
}

int MtrForm::inputCount() const
{
    // The audio layer's first entry is the default input.
    return std::max(0, static_cast<int>(platform::AudioDevice::instance().inputDevices().size()) - 1);
}

void MtrForm::Form_Load()
{
    Run.StandAlone = SoundMeter::IsStandAlone();
    Run.CaptureDevice = -1;
    Run.ViewMode = 4;
    DF->setText(QStringLiteral("Default"));
    const QList<platform::SoundDeviceEntry> inputs = platform::AudioDevice::instance().inputDevices();
    for (int i = 0; i <= 20; ++i) {
        QAction* a = S[static_cast<size_t>(i)];
        a->setText(QString());
        a->setVisible(false);
        if (i + 1 < inputs.size()) {
            a->setText(inputs[i + 1].description);
            a->setVisible(true);
        }
    }
    modLiveSpec::clearViews();
    Run.SettingsFile = QString::fromLatin1(kSettingsFileName);
    if (!platform::existsNoCase(Run.SettingsFile))
        platform::writeFileAtomic(Run.SettingsFile, QByteArray(" \r\n"));
    VScroll1->hide();
    Label7->hide();
    InitXXX();
    if (platform::existsNoCase(QStringLiteral("dict.txt"))) {
        QStringList lines;
        if (platform::readLines(platform::resolveCase(QStringLiteral("dict.txt")), lines) && !lines.isEmpty())
            Run.WordList = lines.front().toUpper();
    }
    Run.StopRequested = false;
    applyPositions();
    if (!Run.ViewLoaded)
        Run.ViewMD1 = Run.ViewMD2 = Run.ViewMD3 = Run.ViewMD4 = Run.ViewMD5 = true;
    if (Run.AgcStep[10] == 0)
        Run.AgcStep.fill(0);
    if (Run.Mode5SP == 0)
        Run.Mode5SP = 2;
    Run.LevelMeterPending = true;
    for (QWidget* w : std::initializer_list<QWidget*>{Slider1, Command19, Label9, Command17, Command18, Command12,
                                                      Command13, Shape4})
        w->hide();
    Command20->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Slider1, Command19, Label9, Command17, Command18, Command12,
                                                      Command13})
        w->show();
    Shape4->setVisible(Run.AutoH);
    MakeChar();
    Run.WaveBufferSize = 64;
    Run.RunPending = true;
    Cw.MarkTicks = 0;
    Cw.EdgeTick = 0;
    // The speed the timing starts from; the first marks correct it.
    showSpeed(*this);
    Label12->setCaption(QStringLiteral("0"));
    if (Width() > 6400) {
        const KeyerRoute route = currentKeyerRoute();
        if (route.winKey) {
            Kestrion* keyer = ui::form<Kestrion>();
            if (keyer->CommPort() != route.port || !keyer->PortOpen())
                keyer->OpenPort(route.port);
        }
    }
    Label3->setCaption(QString::number(Run.ViewMode + 1));
    Spec.FftValues.assign(257, 0.0f);
    Label9->setCaption(QString::number(Run.AgcStep[static_cast<size_t>(Run.ViewMode + 1)]));
}

void MtrForm::applyPositions()
{
    PositionValues v;
    v.compound = CompoundCB->Value();
    v.separate = SeperateCB->Value();
    v.cwSpeed = Setup.CWSpeed;
    v.cwSpeed1 = Setup.CWspeed1;
    v.vscroll1 = VScroll1->value();
    v.label7 = Label7->Caption();
    v.speedAdj = Setup.Speed_Adj;
    v.vscroll2 = VScroll2->value();
    v.clickX = Run.ClickX;
    v.clickY = Run.ClickY;
    v.receivedFont = RichTextBox1->font().pointSizeF();
    v.typedFont = Text1->font().pointSizeF();
    v.zoomOn = Run.ZoomOn;
    v.left = Left();
    v.top = Top();
    v.height = Height();
    v.width = Width();
    v.mode5sp = Run.Mode5SP;
    v.autoXmt = Run.AutoXMT;
    v.autoH = Run.AutoH;
    v.wideMode = Run.WideMode;
    v.noPrompts = Run.NoPrompts;
    // The Device menu ticks the input heard: the default one unless the
    // position file names another.
    checkDevice(Run.CaptureDevice);
    if (!readPositionFile(QString::fromLatin1(kPositionFileName), v, inputCount()))
        return;
    CompoundCB->setValue(std::clamp(v.compound, 0, 2));
    SeperateCB->setValue(std::clamp(v.separate, 0, 2));
    Setup.CWSpeed = v.cwSpeed;
    Setup.CWspeed1 = v.cwSpeed1;
    VScroll1->setValue(v.vscroll1);
    Label7->setCaption(v.label7);
    if (v.onTop) {
        SoundMeter::SetTopMost(this, true);
        Run.OnTop = true;
    }
    Setup.Speed_Adj = v.speedAdj;
    VScroll2->setValue(v.vscroll2);
    Run.ClickX = v.clickX;
    Run.ClickY = v.clickY;
    QFont f = RichTextBox1->font();
    f.setPointSizeF(v.receivedFont);
    RichTextBox1->setFont(f);
    f = Text1->font();
    f.setPointSizeF(v.typedFont);
    Text1->setFont(f);
    Run.ZoomOn = v.zoomOn;
    if (v.deviceChoice >= 1) {
        Run.CaptureDevice = static_cast<int16_t>(v.captureDevice);
        checkDevice(Run.CaptureDevice);
    }
    Move(v.left, v.top);
    setHeight(v.height);
    setWidth(v.width);
    Run.AutoXMT = v.autoXmt;
    if (v.holdShown)
        Shape4->show();
    Slider1->setValue(v.slider1);
    Run.Mode5SP = static_cast<int16_t>(std::clamp(v.mode5sp, -32768, 32767));
    Run.ViewMD1 = v.viewMD[1];
    Run.ViewMD2 = v.viewMD[2];
    Run.ViewMD3 = v.viewMD[3];
    Run.ViewMD4 = v.viewMD[4];
    Run.ViewMD5 = v.viewMD[5];
    Run.ViewLoaded = v.viewLoaded;
    Run.AutoH = v.autoH;
    Run.WideMode = v.wideMode;
    for (int i = 1; i <= 10; ++i)
        Run.AgcStep[static_cast<size_t>(i)] = static_cast<int16_t>(v.agcStep[static_cast<size_t>(i)]);
    Run.NoPrompts = v.noPrompts;
}

void MtrForm::SaveStuff()
{
    PositionValues v;
    v.captureDevice = Run.CaptureDevice;
    v.compound = CompoundCB->Value();
    v.separate = SeperateCB->Value();
    v.cwSpeed = Setup.CWSpeed;
    v.onTop = Run.OnTop;
    v.speedAdj = Setup.Speed_Adj;
    v.vscroll2 = VScroll2->value();
    v.clickX = Run.ClickX;
    v.clickY = Run.ClickY;
    v.viewMode = Run.ViewMode;
    v.slider1 = Slider1->value();
    v.receivedFont = RichTextBox1->font().pointSizeF();
    v.typedFont = Text1->font().pointSizeF();
    v.zoomOn = Run.ZoomOn;
    v.deviceChoice = 1;
    if (Run.CaptureDevice >= 0 && Run.CaptureDevice <= 20 && S[static_cast<size_t>(Run.CaptureDevice)]->isChecked())
        v.deviceChoice = 2 + Run.CaptureDevice;
    v.left = Left();
    v.top = Top();
    v.height = Height();
    v.width = Width();
    v.speedHeld = !Shape1->isHidden();
    v.autoXmt = Run.AutoXMT;
    v.holdShown = !Shape4->isHidden();
    v.mode5sp = Run.Mode5SP;
    v.viewMD = {false, Run.ViewMD1, Run.ViewMD2, Run.ViewMD3, Run.ViewMD4, Run.ViewMD5};
    v.autoH = Run.AutoH;
    v.wideMode = Run.WideMode;
    for (int i = 1; i <= 10; ++i)
        v.agcStep[static_cast<size_t>(i)] = Run.AgcStep[static_cast<size_t>(i)];
    v.noPrompts = Run.NoPrompts;
    writePositionFile(QString::fromLatin1(kPositionFileName), v);
}

void MtrForm::InitXXX()
{
    const QString path = platform::resolveCase(Run.SettingsFile);
    readSettings(path);
}

void MtrForm::ShowConfig()
{
    RigSpeedF* config = ui::form<RigSpeedF>();
    config->setHeight(5520);
    config->setWidth(9270);
    config->Show();
}

void MtrForm::ReopenConfig()
{
    ui::unload<RigSpeedF>();
    RigSpeedF* config = ui::form<RigSpeedF>();
    config->setHeight(5520);
    config->setWidth(9270);
    config->Show();
    config->SSTab1->setCurrentIndex(2);
    ui::DoEvents();
}

void MtrForm::MakeChar() { table_ = makeMorseTable(); }

void MtrForm::Form_Activate()
{
    if (!Run.LevelMeterPending)
        return;
    LiveView->hide();
    Picture1->hide();
    Run.LevelMeterPending = false;
    Picture5->show();
    Picture4->show();
    SoundMeter::StopWaveIn();
    SoundMeter::StartWaveIn();
}

void MtrForm::Timer1_Timer()
{
    if (!isVisible() || !Run.RunPending)
        return;
    Run.RunPending = false;
    Timer1->setEnabled(false);
    LetsRunIt();
}

void MtrForm::EX_Click() { Run.StopRequested = true; }

void MtrForm::Form_QueryUnload(int& cancel, int unloadMode)
{
    if (unloadMode == 0)
        cancel = 1;
    Run.StopRequested = true;
}

void MtrForm::closeEvent(QCloseEvent* event)
{
    if (!isUnloading() && inLoop_) {
        int cancel = 0;
        Form_QueryUnload(cancel, 0);
        if (cancel != 0) {
            event->ignore();
            return;
        }
    }
    ui::Form::closeEvent(event);
}

void MtrForm::Form_Unload(int& cancel)
{
    (void)cancel;
    Run.StopRequested = true;
    SaveStuff();
    if (ui::isLoaded<Kestrion>())
        ui::unload<Kestrion>();
    // Unloaded by code, the configuration window asks nothing and saves nothing.
    for (auto* unloadKeyerWindow : {&ui::unload<CommForm>, &ui::unload<RigForm>, &ui::unload<RigSpeedF>})
        unloadKeyerWindow();
    for (auto* unloadOther : {&ui::unload<InpScreen>, &ui::unload<Directory>, &ui::unload<SaveAS>, &ui::unload<SetupF>,
                              &ui::unload<ALERTF>})
        unloadOther();
    SoundMeter::StopWaveIn();
    capture::close();
}

void MtrForm::LetsRunIt()
{
    inLoop_ = true;
    while (RunPass()) {
    }
    inLoop_ = false;
    const bool standAlone = Run.StandAlone;
    ui::unload(this);
    // Queued, so that it also ends a program whose loop was entered from
    // inside a message box shown before the application's own loop ran.
    if (standAlone)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool MtrForm::RunPass()
{
    if (Run.LoopPaused) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return true;
    }
    if (Run.StopRequested)
        return false;
    if (Run.TickCount > 100000000)
        Run.TickCount = 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (Run.StopRequested || Run.LoopPaused)
        return true;
    // One pass per block of sound; between blocks the loop sleeps until the
    // capture (or the operator) brings an event.
    if (capture::waiting() == 0) {
        backFromFile();
        if (capture::waiting() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return true;
    }
    PassWork();
    return true;
}

void MtrForm::PassWork()
{
    if (Run.ViewMode != 4) {
        if (!capture::take(block_))
            return;
        modLiveSpec::addSound(block_, capture::rate());
        modLiveSpec::LiveSpecStep(*this);
    }
    if (Run.ClickX != 0 && Run.ClickY != 0 && Run.ViewMode == 0) {
        // The pixel under the tuning point, when it lies on the picture.
        const int column = Run.ClickX / 15;
        const int row = kPictureRows - 1 - Run.ClickY / 15;
        if (column >= 0 && column < kPictureWidth && row >= 0 && row < kPictureRows) {
            const QRgb c = modLiveSpec::palette()[modLiveSpec::pixel(column, row)];
            const long number = qRed(c) + 256L * qGreen(c) + 65536L * qBlue(c);
            modLiveSpec::setPixel(column, row, 0);
            CHECKIT(number > 1000 ? 10 : -1);
        } else {
            CHECKIT(-1);
        }
    }
    if (Run.ViewMode == 4)
        levelMeterStep();
    backFromFile();
}

void MtrForm::levelMeterStep()
{
    static std::vector<int16_t> sound;
    if (Run.StopRequested)
        return;
    const int32_t level = SoundMeter::ReadWaveLevel(Command20->text(), nullptr, &sound);
    if (sound.empty())
        return;
    const int rate = capture::rate();
    if (!Cw.Tone || Cw.Tone->sampleRate() != rate) {
        Cw.Tone = std::make_shared<platform::cw::ToneDetector>(rate);
        Cw.Tone->setSearchBand(kToneSearchLow, kToneSearchHigh);
        // Its clock starts with the block just taken.
        Cw.ToneStartTick = static_cast<double>(Run.StreamTicks) - 4000.0 * static_cast<double>(sound.size()) / rate;
    }
    platform::cw::ToneDetector& tone = *Cw.Tone;
    // With the threshold held, the slider sets it above the noise floor
    // (5 steps a dB), a dB lower for each step of sensitivity above 3.
    const bool held = !Shape4->isHidden();
    if (held)
        tone.setThresholdAboveNoise(Slider1->value() / 5.0 - (Slider3->value() - 3));
    else
        tone.setThresholdAboveNoise(std::nullopt);
    static std::vector<platform::cw::KeyEdge> edges;
    edges.clear();
    tone.feed(sound.data(), sound.size(), edges);
    const auto tickOf = [](double ms) { return Cw.ToneStartTick + 4 * ms; };
    for (const platform::cw::KeyEdge& e : edges) {
        keyEdge(*this, e.down, tickOf(e.ms));
        tone.setDotHint(Cw.Timing.dotMs());
    }
    settle(*this, tickOf(tone.settledMs()));
    Run.ResetTimer = true;
    // The slider shows the threshold in steps of a fifth of a dB above the
    // noise floor; the strip the sound's level in the level mode while the
    // key is down.
    if (!held)
        Slider1->setValue(
            std::clamp(static_cast<int>(std::lround(5 * (tone.thresholdDb() - tone.noiseDb()))), 0, Slider1->maximum()));
    WaterFall(Cw.InMark ? std::max(2, level) : 1);
}

void MtrForm::CHECKIT(int32_t level) { checkIt(*this, level); }
void MtrForm::CheckStuff() { checkStuff(*this); }

void MtrForm::WaterFall(int32_t level)
{
    const StripColumn c = waterFallStep(level, strip_.width());
    if (!drawing_)
        return;
    drawStrip(strip_, c, stripPen_);
    if (c.kind == StripColumn::Column)
        Picture4->setPixmap(QPixmap::fromImage(strip_));
}

QString MtrForm::speedCaption() const { return CWsP->Caption(); }
void MtrForm::setSpeedCaption(const QString& text) { CWsP->setCaption(text); }
void MtrForm::setSpeedSlider(int value)
{
    const QSignalBlocker quiet(Slider2);
    Slider2->setValue(value);
}
void MtrForm::setMarkLength(const QString& text) { Label12->setCaption(text); }
bool MtrForm::speedHeld() const { return !Shape1->isHidden(); }
bool MtrForm::separateWords() const { return SeperateCB->Value() == 1; }
bool MtrForm::gatherWords() const { return CompoundCB->Value() == 1; }
int MtrForm::wordSpace() const { return VScroll2->value(); }
int MtrForm::threshold() const { return Slider1->value(); }
void MtrForm::setThreshold(int value) { Slider1->setValue(std::clamp(value, 0, 150)); }
bool MtrForm::thresholdHeld() const { return !Shape4->isHidden(); }

void MtrForm::showPicture()
{
    if (drawing_)
        LiveView->setPixmap(QPixmap::fromImage(modLiveSpec::picture()));
}

} // namespace quenodel
