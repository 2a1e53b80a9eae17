// The spectrum window's life cycle: load, activation, unload, the passes of
// its chain, Start and Freeze, its layouts (set-up panel, scope shown or
// hidden) and the settings file SpecDisplay.pos.
#include "modes/SpecDisplay.h"

#include <QAbstractItemView>
#include <QSignalBlocker>

#include "core/Kestrion.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/sound/Audio.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "ui/Accessibility.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

using lookupui::place;

namespace {

const QString SpecPosFile = QStringLiteral("SpecDisplay.pos");

int screenHeightTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return ui::toTwips(s ? s->geometry().height() : 768);
}

QString trueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
QString upperTrueFalse(bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// One field of a settings line as the file's reader takes it: the text
// between quotes, or the line, up to a comma either way (no value holds
// one, so what is written reads back the same), blanks around it ignored.
QString settingsField(const QString& line)
{
    QString t = line.trimmed();
    if (t.startsWith(u'"')) {
        const qsizetype close = t.indexOf(u'"', 1);
        t = close < 0 ? t.mid(1) : t.mid(1, close - 1);
    }
    return t.section(u',', 0, 0).trimmed();
}

} // namespace

SpecDisplay::SpecDisplay()
    : FftRe(16385, 0.0),
      FftIm(16385, 0.0),
      TraceDb(8194, 0.0),
      Trace2Db(8194, 0.0),
      TraceX(8194, 0.0),
      TraceY(8194, 0.0),
      Trace2X(8194, 0.0),
      Trace2Y(8194, 0.0)
{
    setObjectName(QStringLiteral("SpecDisplay"));
    setWindowTitle(QStringLiteral("Audio Spectrum Analyzer "));
    setAccessibleName(QStringLiteral("Audio Spectrum Analyzer"));
    buildControls();
    connectHandlers();
    // The decoder's controls show only while it runs.
    setDecoderButtonsVisible(false);
    RichTextBox1->hide();
    textBelowScope();
    resize(ui::toPixels(5150), ui::toPixels(5100));
}

SpecDisplay::~SpecDisplay()
{
    Combo1->view()->removeEventFilter(this);
    Command8->removeEventFilter(this);
    lbldBdiv->removeEventFilter(this);
    RichTextBox1->viewport()->removeEventFilter(this);
    RichTextBox1->removeEventFilter(this);
    if (CaptureOpen)
        Module3::StopCapture();
}

void SpecDisplay::setDecoderButtonsVisible(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command11, Command2, Command6, Command4, Command7,
                                                      Command3, Command8, CWSp, Label13, Label14, VScroll2})
        w->setVisible(on);
    if (!on)
        for (QWidget* w : std::initializer_list<QWidget*>{Command9, Command10, Shape1, Shape2, Shape3, Shape4})
            w->hide();
}

void SpecDisplay::Form_Load()
{
    if (ShuttingDown)
        return;
    QStringList dictionary;
    if (platform::existsNoCase(QStringLiteral("dict.txt")) &&
        platform::readLines(platform::resolveCase(QStringLiteral("dict.txt")), dictionary) && !dictionary.isEmpty())
        DictLine = dictionary.first().toUpper();
    SpectrumStop = 0;
    FirstTickPending = 1;
    Timer1->setInterval(1);
    Timer1->setEnabled(true);
    MakeChar();
    // The default input first (device -1), then the inputs the system has.
    const QList<platform::SoundDeviceEntry> inputs = platform::AudioDevice::instance().inputDevices();
    for (const platform::SoundDeviceEntry& input : inputs)
        Combo1->AddItem(input.description);
    // Last, a recording as the input.
    Combo1->AddItem(SoundFileEntry);
}

void SpecDisplay::Form_Activate()
{
    // A message box of the first capture start gives the activation back
    // to the window while its first activation still runs.
    if (activating_)
        return;
    activating_ = true;
    if (!SpecReady)
        LoadItVV();
    activating_ = false;
    Command7->hide();
    Command3->hide();
    SpecReady = 1;
    RefLevel = static_cast<float>(scrReflvl->Value());
    DbPerDiv = static_cast<float>(scrdBdiv->Value());
    SampleRate = static_cast<int32_t>(std::nearbyint(conv::Val(cboSRate->Text())));
    scrAVG->setValue(10);
    // The FFT sizes are in the list from the start: it always holds the nine.
    Trace2On = 0;
    TraceMathOn = 0;
    Running = 0;
    GridColour = static_cast<uint32_t>(scrGridBrightness->Value()) * 65793u;
    BackColour = static_cast<uint32_t>(scrBckBrightness->Value()) * 65793u;
    Bins = conv::Val(cboBins->Text());
    CaptureBytes = 2 * Bins;
    DrawScope();
}

void SpecDisplay::Form_Unload(int& cancel)
{
    // On the rig panel the window stays, minimised, until the panel lets it go.
    if (PanelSpectrumOn && !ShuttingDown) {
        setWindowStateValue(1);
        cancel = 1;
        return;
    }
    if (CaptureOpen)
        Module3::StopCapture();
    SpectrumStop = 1;
    looping_ = false;
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        if (k->SP)
            k->SP->setChecked(false);
    SpecReady = 0;
    if (isVisible())
        WriteSettings();
}

void SpecDisplay::LoadItVV()
{
    posfile::Reader pos(SpecPosFile, posfile::Profile::Shared);
    for (int line = 1; line <= 30 && pos.exists() && !pos.atEnd(); ++line)
        applySettingsLine(line, settingsField(pos.text()));
    if (txtFMax->text().isEmpty()) {
        txtFMax->setText(QStringLiteral("1000"));
        if (PanelSpectrumOn)
            txtFMax->setText(QStringLiteral("1400"));
    }
    if (txtFMin->text().isEmpty())
        txtFMin->setText(QStringLiteral("0"));
    DecodeActive = 0;
    setHeight(5100);
    QND->setText(QStringLiteral("Quenodel"));
    Picture2->hide();
    Picture4->hide();
    Picture5->hide();
    Shape2->hide();
    if (Running)
        Module3::StopCapture();
    Bins = conv::Val(cboBins->Text());
    CaptureBytes = 2 * Bins;
    Running = 1;
    CmdSwitch->setText(QStringLiteral("Freeze"));
    Module3::StartCapture();
}

void SpecDisplay::applySettingsLine(int line, const QString& field)
{
    const double number = conv::Val(field);
    // A value the control cannot take leaves the line unapplied.
    auto bar = [number](ui::ScrollBar* b) {
        const double low = std::min(b->Min(), b->Max());
        const double high = std::max(b->Min(), b->Max());
        const double v = std::nearbyint(number);
        if (v >= low && v <= high)
            b->setValue(static_cast<int>(v));
    };
    auto box = [number](ui::CheckBox* b) {
        const double v = std::nearbyint(number);
        if (v >= 0 && v <= 2)
            b->setValue(static_cast<int>(v));
    };
    // Selecting one trace mode clears the others; a "False" clears only its own.
    auto option = [&field](QRadioButton* r) {
        if (field.toUpper() == QLatin1String("TRUE")) {
            r->setChecked(true);
            return;
        }
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    };
    switch (line) {
    case 1: bar(scrdBdiv); break;
    case 2: setListText(cboSRate, field); break;
    case 3: setListText(cboBins, field); break;
    case 4: bar(scrReflvl); break;
    case 5: option(optNormal); break;
    case 6: option(optMaxhold); break;
    case 7: option(optAverage); break;
    case 8: bar(scrAVG); break;
    case 9: box(chkOverWrite); break;
    case 10: bar(scrT2Offset); break;
    case 11: txtFMax->setText(field); break;
    case 12: txtFMin->setText(field); break;
    case 13: bar(scrGridBrightness); break;
    case 14: bar(scrBckBrightness); break;
    case 15: bar(scrUpdateTime); break;
    case 16: box(chkSmall); break;
    case 17: box(chkBW); break;
    case 18:
        if (number >= 0 && number <= screenHeightTwips())
            setTop(static_cast<int>(number));
        break;
    case 19:
        if (number >= 0 && number <= 1e7)
            setLeft(static_cast<int>(number));
        break;
    case 20:
        if (std::nearbyint(number) >= -32768 && std::nearbyint(number) <= 32767)
            CaptureDevice = static_cast<int16_t>(std::nearbyint(number));
        break;
    case 21: bar(Thresh); break;
    case 22: bar(Crossit); break;
    case 23:
        if (field == QLatin1String("TRUE"))
            Check1->setValue(1);
        break;
    case 24: break; // the filter is not restored from the file
    case 25: box(CompoundCB); break;
    case 26: box(SeperateCB); break;
    case 27: box(SlowCPU); break;
    case 28: bar(VScroll2); break;
    case 29:
        if (field == QLatin1String("True"))
            FreqLock = 1;
        break;
    case 30: FreqInc->setText(field); break;
    default: break;
    }
}

void SpecDisplay::WriteSettings()
{
    const QStringList lines = {
        QString::number(scrdBdiv->Value()),
        cboSRate->Text(),
        cboBins->Text(),
        QString::number(scrReflvl->Value()),
        trueFalse(optNormal->isChecked()),
        trueFalse(optMaxhold->isChecked()),
        trueFalse(optAverage->isChecked()),
        QString::number(scrAVG->Value()),
        QString::number(chkOverWrite->Value()),
        QString::number(scrT2Offset->Value()),
        txtFMax->text(),
        txtFMin->text(),
        QString::number(scrGridBrightness->Value()),
        QString::number(scrBckBrightness->Value()),
        QString::number(scrUpdateTime->Value()),
        QString::number(chkSmall->Value()),
        QString::number(chkBW->Value()),
        QString::number(Top()),
        QString::number(Left()),
        QString::number(CaptureDevice),
        QString::number(Thresh->Value()),
        QString::number(Crossit->Value()),
        upperTrueFalse(Check1->Value() == 1),
        upperTrueFalse(!Shape2->isHidden()),
        QString::number(CompoundCB->Value()),
        QString::number(SeperateCB->Value()),
        QString::number(SlowCPU->Value()),
        QString::number(VScroll2->Value()),
        trueFalse(FreqLock != 0),
        FreqInc->text(),
    };
    if (!posfile::write(SpecPosFile, lines, posfile::Profile::Shared))
        ui::msgBox(QStringLiteral("The spectrum window's settings could not be written to ") + SpecPosFile);
}

void SpecDisplay::textBelowScope() { place(RichTextBox1, 300, 4455, 4350, 3045); }

void SpecDisplay::textInScopePlace() { RichTextBox1->setGeometry(Picture1->geometry()); }

void SpecDisplay::showAxisLabels(bool on)
{
    for (ui::Label* l : Label9)
        l->setVisible(on);
}

void SpecDisplay::SS_Click()
{
    Picture1->show();
    Picture2->show();
    textBelowScope();
    CR->setText(QStringLiteral("Hide Scope"));
    showAxisLabels(true);
    if (!SpecReady)
        return;
    if (Width() >= 6000) {
        setWidth(5150);
        setHeight(5100);
        SS->setText(QStringLiteral("Setup"));
        if (ui::withoutAccessKey(QND->text()) == QLatin1String("Stop Decode"))
            setHeight(8370);
        return;
    }
    setWidth(10025);
    setHeight(10335);
    SS->setText(QStringLiteral("Close Setup"));
    if (SpecSoundFile) {
        // The sound file stays the input.
        const QSignalBlocker quiet(Combo1);
        Combo1->setListIndex(Combo1->ListCount() - 1);
    } else {
        // The saved input, when the list still has it.
        const int entry = CaptureDevice + 1;
        if (entry < 0 || entry >= Combo1->ListCount() - 1) {
            ui::msgBox(QStringLiteral("Invalid property value"));
            return;
        }
        Combo1->setListIndex(entry);
    }
    if (CaptureOpen)
        Module3::StopCapture();
    Module3::StartCapture();
}

void SpecDisplay::CR_Click()
{
    const bool altSize = AltSetup->Value() != 0;
    if (ui::withoutAccessKey(CR->text()) == QLatin1String("View Scope")) {
        if (FilterOn) {
            Picture4->show();
            Picture5->show();
        }
        setListText(cboBins, altSize ? QStringLiteral("128") : QStringLiteral("256"));
        cboBins_Click();
        setHeight(8370);
        Picture1->show();
        Picture2->show();
        // The strip as it stood when the scope was hidden.
        Picture2->setPicture(Picture3->image());
        if (PanelSpectrumOn)
            if (RIGform* rig = ui::ifLoaded<RIGform>())
                rig->Picture9->PaintPicture(Picture3->image(), 0, 0, rig->Picture9->ScaleWidth(),
                                            rig->Picture9->ScaleHeight(), 0, 0, Picture3->image().width(),
                                            Picture3->image().height());
        textBelowScope();
        CR->setText(QStringLiteral("Hide Scope"));
        showAxisLabels(true);
        return;
    }
    Picture1->hide();
    Picture2->hide();
    Picture4->hide();
    Picture5->hide();
    setListText(cboBins, altSize ? QStringLiteral("128") : QStringLiteral("256"));
    cboBins_Click();
    textInScopePlace();
    setHeight(5080);
    CR->setText(QStringLiteral("View Scope"));
    showAxisLabels(false);
}

void SpecDisplay::CmdSwitch_Click()
{
    if (CmdSwitch->text() != QLatin1String("Start")) {
        CmdSwitch->setText(QStringLiteral("Start"));
        if (isVisible() || PanelSpectrumOn)
            Module3::StopCapture();
        Running = 0;
        return;
    }
    CmdSwitch->setText(QStringLiteral("Freeze"));
    DrawScope();
    if (isVisible() || PanelSpectrumOn)
        Module3::StartCapture();
    Running = 1;
}

void SpecDisplay::Timer1_Timer()
{
    if (!(isVisible() || PanelSpectrumOn)) {
        // Nothing to start while the window is hidden: the tick sleeps until
        // the window is shown.
        Timer1->setEnabled(false);
        return;
    }
    if (!FirstTickPending)
        return;
    Timer1->setEnabled(false);
    FirstTickPending = 0;
    RunLoop();
}

void SpecDisplay::RunLoop()
{
    looping_ = true;
    schedulePass();
}

void SpecDisplay::BlockArrived()
{
    if (looping_ || SpectrumStop)
        schedulePass();
}

void SpecDisplay::schedulePass()
{
    if (passPosted_)
        return;
    passPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { RunPass(); }, Qt::QueuedConnection);
}

bool SpecDisplay::transmitLampLit() const
{
    const RIGform* rig = ui::ifLoaded<RIGform>();
    return rig && !rig->XmitDot1->isHidden();
}

void SpecDisplay::RunPass()
{
    passPosted_ = false;
    if (SpectrumStop) {
        looping_ = false;
        if (!isUnloading())
            ui::unload(this);
        return;
    }
    if (!looping_ || !Module3::TakeBlock())
        return;
    // Every block gets its own pass, with the window's events between two.
    if (Module3::BlocksWaiting() > 0)
        schedulePass();
    // Nothing is analysed while the station transmits.
    if (!CaptureOpen || transmitLampLit())
        return;
    GetAudio();
    if (DecodeActive) {
        const std::vector<int16_t>& block = Module3::Block();
        cw::decodeBlock(*this, block.data(), block.size(), Module3::CaptureRate());
    }
    // An open capture whose blocks no longer have Bins frames opens afresh.
    Module3::StartCapture();
    DrawSpectrum();
    if (StripLevel == 0)
        StripLevel = 1;
    if (DecodeActive)
        WaterFall(StripLevel);
}

void SpecDisplay::Command1_Click()
{
    SpectrumStop = 1;
    schedulePass();
}

void SpecDisplay::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    if (FirstTickPending)
        Timer1->setEnabled(true);
    // Shown and then minimised at once (the rig panel does so), a window may
    // never become the active one: its first activation comes all the same.
    if (!SpecReady)
        QTimer::singleShot(0, this, [this] {
            if (!SpecReady && !isUnloading())
                Form_Activate();
        });
}

void SpecDisplay::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    const int menuHeight = Menu->sizeHint().height();
    Menu->setGeometry(0, 0, width(), menuHeight);
    Client->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

bool SpecDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo1->view() && event->type() == QEvent::Show)
        inputChoicesAtOpen_ = inputChoices_;
    if (watched == Command8 && event->type() == QEvent::MouseButtonPress) {
        // The left button (and the keyboard) come as the button's press.
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton) {
            Command8_MouseDown(m->button() == Qt::RightButton ? 2 : 4);
            return true;
        }
    }
    if (watched == lbldBdiv && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        lbldBdiv_MouseDown(m->button() == Qt::RightButton ? 2 : 1);
        return false;
    }
    if (watched == RichTextBox1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // After the box has put its caret where the click was.
        QTimer::singleShot(0, this, [this] { RichTextBox1_Click(); });
        return false;
    }
    if (watched == RichTextBox1 && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Return takes the word at the caret, as a click there does.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RichTextBox1_Click();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
