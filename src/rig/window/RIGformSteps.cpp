// The rig panel's tuning helpers beside the knob and the arrows: the mouse
// wheel, the waterfall click and the tuning bar's marker, the up and down
// buttons with their violet twins, the fast-tune buttons, the "Gen" label,
// the fifteen band buttons, the four step buttons, Base, Lock and Gen, and
// the Scan button with its ranges per band.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "modes/SpecDisplay.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/cat/BandPlan.h"
#include "rig/cat/DialState.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>

namespace {

QString stepText(double value) { return conv::Str(value).trimmed(); }

// The wheel over the window and its press. Events that a control under the
// pointer takes for itself (a scroll bar) never reach the window.
class WheelEvents : public QObject
{
public:
    explicit WheelEvents(RIGform& rig) : QObject(&rig), rig_(rig)
    {
        setObjectName(QString(rigpanel::EventsName));
        rig.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            // A sideways scroll is no turn of the wheel.
            const int rotation = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (rotation != 0)
                rig_.MouseWheel1_Wheel(rotation);
            return rotation != 0;
        }
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            rig_.MouseWheel1_Press();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    RIGform& rig_;
};

// The focus of the tuning bar.
class FocusEvents : public QObject
{
public:
    FocusEvents(QWidget* control, std::function<void(bool)> handler) : QObject(control), handler_(std::move(handler))
    {
        setObjectName(QString(rigpanel::EventsName));
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            handler_(event->type() == QEvent::FocusIn);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> handler_;
};

// A panel label used as a button: press, move, release, and a click on the
// release of the left button.
void wireLabel(ui::Label* label, std::function<void(int)> press, std::function<void()> move, std::function<void()> up,
               std::function<void()> click)
{
    new rigpanel::MouseEvents(
        label, [press](int b, double, double) { press(b); }, [move](int, double, double) { move(); },
        [up, click](int b, double, double) {
            if (up)
                up();
            if (click && b == 1)
                click();
        });
}

// The fifteen band buttons: the band switch, the spoken name, what a move
// over the button does.
enum class BandHover { None, Colour, Mirror };
struct BandButton
{
    CandyButton* RIGform::*button;
    void (RIGform::*band)();
    const char* spoken;
    BandHover hover;
    const char* mirrored;
    // The band's own logic already answers the click of this button.
    bool clickElsewhere;
};
const BandButton BandButtons[] = {
    {&RIGform::Command8, &RIGform::setband160, "Band = 160", BandHover::Colour, "", false},
    {&RIGform::Command9, &RIGform::setband80, "Band = 80", BandHover::Colour, "", false},
    {&RIGform::Sixty, &RIGform::setband60, "Band = Sixty", BandHover::None, "", true},
    {&RIGform::Command10, &RIGform::SetBand40, "Band = 40", BandHover::Colour, "", false},
    {&RIGform::Thirty, &RIGform::setband30, "Band = Thirty", BandHover::None, "", true},
    {&RIGform::Command11, &RIGform::SetBand20, "Band = 20", BandHover::None, "", false},
    {&RIGform::seventeen, &RIGform::setband17, "Band = Seventeen", BandHover::None, "", true},
    {&RIGform::Command12, &RIGform::SetBand15, "Band = 15", BandHover::Colour, "", false},
    {&RIGform::twelve, &RIGform::setband12, "Band = Twelve", BandHover::None, "", true},
    {&RIGform::Command13, &RIGform::setband10, "Band = 10", BandHover::None, "", false},
    {&RIGform::six, &RIGform::setband6, "Band = Six", BandHover::None, "", true},
    {&RIGform::two, &RIGform::setband2, "Band = Two", BandHover::None, "", true},
    {&RIGform::command47, &RIGform::setband220, "Band = 220", BandHover::Mirror, "220 Meters", true},
    {&RIGform::Command55, &RIGform::setband440, "Band = Four Forty", BandHover::Mirror, "440 Meters", false},
    {&RIGform::Command56, &RIGform::setband35, "Band =  Thirty Five Centemeters", BandHover::Mirror, "35 CMeters",
     false},
};

const BandButton* bandOf(const RIGform& rig, const CandyButton* b)
{
    for (const BandButton& band : BandButtons)
        if (rig.*band.button == b)
            return &band;
    return nullptr;
}

// The four step buttons.
struct StepButton
{
    CandyButton* RIGform::*button;
    const char* spoken;
    const char* tipText;
    const char* mirrored;
    bool hoverColour;
};
const StepButton StepButtons[] = {
    {&RIGform::Command16, "Set frequency step to .05", "Freq increment to .05", ".5", true},
    {&RIGform::Command17, "Set frequency step to 1", "Freq increment to 1.0", "1", false},
    {&RIGform::Command18, "Step frequency step to 10", "Freq increment to 10.0", "10", false},
    {&RIGform::Command14, "Set frequency step to 100", "Freq increment to 100", "100", true},
};

const StepButton* stepOf(const RIGform& rig, const CandyButton* b)
{
    for (const StepButton& s : StepButtons)
        if (rig.*s.button == b)
            return &s;
    return nullptr;
}
} // namespace

void RIGform::connectSteps()
{
    new WheelEvents(*this);
    new FocusEvents(HScroll1, [this](bool in) { in ? HScroll1_GotFocus() : HScroll1_LostFocus(); });
    new rigpanel::MouseEvents(Picture9, [this](int b, double x, double) { Picture9_MouseDown(b, x); }, nullptr, nullptr);
    connect(VScroll3, &ui::ScrollBar::Change, this, [this] { VScroll3_Change(); });

    rigpanel::onClick(this, Command26, [this] { Command26_Click(); });
    rigpanel::onClick(this, Command27, [this] { Command27_Click(); });
    rigpanel::onDown(this, Command26, [this](int b) { Command26_MouseDown(b); });
    rigpanel::onDown(this, Command27, [this](int b) { Command27_MouseDown(b); });
    rigpanel::onUp(this, Command26, [this] { Command26_MouseUp(); });
    rigpanel::onUp(this, Command27, [this] { Command27_MouseUp(); });
    rigpanel::onMove(this, Command26, [this] { Command26_MouseMove(); });
    rigpanel::onMove(this, Command27, [this] { Command27_MouseMove(); });
    wireLabel(VioletRight, [this](int b) { VioletRight_MouseDown(b); }, [this] { VioletRight_MouseMove(); },
              [this] { VioletRight_MouseUp(); }, [this] { VioletRight_Click(); });
    wireLabel(VioletUp, [this](int b) { VioletUp_MouseDown(b); }, [this] { VioletUp_MouseMove(); },
              [this] { VioletUp_MouseUp(); }, [this] { VioletUp_Click(); });
    new rigpanel::MouseEvents(
        Command51, [this](int b, double, double) { Command51_MouseDown(b); }, nullptr,
        [this](int, double, double) { Command51_MouseUp(); });
    new rigpanel::MouseEvents(
        Command52, [this](int b, double, double) { Command52_MouseDown(b); }, nullptr,
        [this](int, double, double) { Command52_MouseUp(); });
    wireLabel(YellowGen, [this](int b) { YellowGen_MouseDown(b); }, [this] { YellowGen_MouseMove(); }, nullptr,
              [this] { YellowGen_Click(); });

    for (const BandButton& band : BandButtons) {
        CandyButton* b = this->*band.button;
        rigpanel::onDown(this, b, [this, b](int button) { bandButton_MouseDown(b, button); });
        if (!band.clickElsewhere)
            rigpanel::onClick(this, b, [this, b] { bandButton_Click(b); });
        if (band.hover != BandHover::None)
            rigpanel::onMove(this, b, [this, b] { bandButton_MouseMove(b); });
    }
    rigpanel::onUp(this, command47, [this] { command47_MouseUp(); });

    rigpanel::onClick(this, Command16, [this] { Command16_Click(); });
    rigpanel::onClick(this, Command17, [this] { Command17_Click(); });
    rigpanel::onClick(this, Command18, [this] { Command18_Click(); });
    rigpanel::onClick(this, Command14, [this] { Command14_Click(); });
    for (const StepButton& s : StepButtons) {
        CandyButton* b = this->*s.button;
        rigpanel::onDown(this, b, [this, b](int button) { stepButton_MouseDown(b, button); });
        rigpanel::onMove(this, b, [this, b] { stepButton_MouseMove(b); });
    }

    rigpanel::onClick(this, Command38, [this] { Command38_Click(); });
    rigpanel::onDown(this, Command38, [this](int b) { Command38_MouseDown(b); });
    rigpanel::onMove(this, Command38, [this] { Command38_MouseMove(); });
    rigpanel::onDown(this, Command41, [this](int b) { Command41_MouseDown(b); });
    rigpanel::onMove(this, Command41, [this] { Command41_MouseMove(); });
    rigpanel::onClick(this, Command35, [this] { Command35_Click(); });
    rigpanel::onDown(this, Command35, [this](int b) { Command35_MouseDown(b); });
    rigpanel::onMove(this, Command35, [this] { Command35_MouseMove(); });
    rigpanel::onDown(this, Command37, [this](int b) { Command37_MouseDown(b); });
    rigpanel::onMove(this, Command37, [this] { Command37_MouseMove(); });
}

// ---- the wheel, the tuning bar's marker, the waterfall ----

void RIGform::MouseWheel1_Wheel(int rotation)
{
    if (rotation > 0)
        AdjLeft();
    else
        AdjRight();
}

void RIGform::MouseWheel1_Press()
{
    if (Channel->text() != QLatin1String(".05")) {
        TuneStep = 0.05;
        Channel->setText(QStringLiteral(".05"));
    } else {
        TuneStep = 1;
        Channel->setText(QStringLiteral("1"));
    }
}

double RIGform::markerHome() const
{
    // A bar without a range (no band yet) puts the marker at the chart's start.
    if (HScroll1->Min() == HScroll1->Max())
        return 220;
    const double p = 100.0 * (HScroll1->Min() - HScroll1->Value()) / (HScroll1->Min() - HScroll1->Max());
    return p * 76 + 220;
}

void RIGform::Picture9_MouseDown(int button, double x)
{
    (void)button;
    SpecDisplay* spectrum = ui::form<SpecDisplay>();
    const double increment = conv::Val(spectrum->FreqInc->text());
    // A display without an increment tells nothing about the signal.
    if (increment == 0)
        return;
    const double d0 = x - (conv::Val(spectrum->txtFMax->text()) > 1400 ? 200 : 500);
    const double offset = d0 / increment;
    const double dial = conv::Val(FreqDisp->text());
    QString text = stepText(Mode->text().contains(QLatin1String("LSB")) ? dial - offset : dial + offset);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.truncate(point + 3);
    FreqDisp->setText(text);
}

void RIGform::VScroll3_Change() { ui::form<SpecDisplay>()->scrdBdiv->setValue(VScroll3->Value()); }

// ---- up and down buttons, violet arrows ----

void RIGform::Command26_Click()
{
    if (!SDDe->isHidden())
        return;
    PollHoldOff = -2;
    AdjRight(MessageText);
}

void RIGform::Command27_Click()
{
    if (!SDDe->isHidden())
        return;
    PollHoldOff = -2;
    AdjLeft(MessageText);
}

void RIGform::Command26_MouseDown(int button)
{
    rigpanel::speakName(*this, button, QStringLiteral("Down"));
    if (button != 2)
        return;
    FreqDisp->setText(stepText(conv::Val(FreqDisp->text()) - 0.95));
    PollHoldOff = -2;
    AdjRight(MessageText);
}

void RIGform::Command27_MouseDown(int button)
{
    rigpanel::speakName(*this, button, QStringLiteral("Up"));
    if (button != 2)
        return;
    FreqDisp->setText(stepText(conv::Val(FreqDisp->text()) + 0.95));
    PollHoldOff = -2;
    AdjLeft(MessageText);
}

void RIGform::Command26_MouseUp()
{
    TuneButtonHeld = false;
    rigpanel::focusEntry();
}

void RIGform::Command27_MouseUp() { Command26_MouseUp(); }

void RIGform::Command26_MouseMove()
{
    rigpanel::tip(Command26, QStringLiteral("Decrement Frequency by amount specified"));
    SwitchColor(QString());
}

void RIGform::Command27_MouseMove()
{
    SwitchColor(QString());
    rigpanel::tip(Command27, QStringLiteral("Increment Frequency by amount specified"));
}

void RIGform::VioletRight_Click()
{
    PollHoldOff = -2;
    AdjRight(MessageText);
}

void RIGform::VioletUp_Click()
{
    PollHoldOff = -2;
    AdjLeft(MessageText);
}

void RIGform::VioletRight_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Down")); }
void RIGform::VioletUp_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Up")); }
void RIGform::VioletRight_MouseMove() { rigpanel::hoverLabel(*this, VioletRight, QStringLiteral("Down")); }
void RIGform::VioletUp_MouseMove() { rigpanel::hoverLabel(*this, VioletUp, QStringLiteral("UP")); }

// ---- fast tune ----

void RIGform::Command51_MouseDown(int button) { fastTune(true, button); }
void RIGform::Command52_MouseDown(int button) { fastTune(false, button); }

void RIGform::fastTune(bool up, int button)
{
    // While streaming each press is one step of the step in use.
    if (StreamingOn) {
        up ? AdjLeft() : AdjRight();
        return;
    }
    TuneStep = 1.0;
    Channel->setText(QStringLiteral("1.0"));
    if (button == 2) {
        TuneStep = 10;
        Channel->setText(QStringLiteral("10"));
    }
    // The first pause in units of 0.1 ms; none after the second step.
    int pause = 500;
    TuneButtonHeld = true;
    PollHoldOff = -2;
    QPointer<RIGform> self(this);
    try {
        while (TuneButtonHeld) {
            // The fast-tune buttons send no link message of their own.
            if (!heldStep(up, false, QString()))
                return;
            // Events run on every pass, so the release is seen.
            if (pause > 0)
                ui::PauseWithEvents(pause * 0.0001);
            else
                ui::DoEvents();
            if (!self)
                return;
            pause = std::max(0, pause - 500);
        }
    } catch (const std::exception& e) {
        TuneButtonHeld = false;
        const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        ui::msgBox(r ? r->description() : QString::fromLocal8Bit(e.what()));
    }
}

void RIGform::Command51_MouseUp()
{
    TuneStep = 0.05;
    Channel->setText(QStringLiteral(".05"));
    TuneButtonHeld = false;
}

void RIGform::Command52_MouseUp() { Command51_MouseUp(); }

// ---- the "Gen" label ----

void RIGform::YellowGen_Click()
{
    GenClick(MessageText);
    BandCode = 20;
    CurBand = QStringLiteral("20");
    ChartLines();
}

void RIGform::YellowGen_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral(" General ")); }
void RIGform::YellowGen_MouseMove() { rigpanel::hoverLabel(*this, YellowGen, QStringLiteral("General")); }

// ---- band buttons ----

void RIGform::bandButton_MouseDown(const CandyButton* b, int button)
{
    const BandButton* band = bandOf(*this, b);
    if (!band)
        return;
    rigpanel::speakName(*this, button, QString::fromLatin1(band->spoken));
    // The 220 button switches on the press of the left button alone.
    if (b == command47 && button == 1)
        setband220();
}

void RIGform::bandButton_Click(const CandyButton* b)
{
    const BandButton* band = bandOf(*this, b);
    if (band && b != command47)
        (this->*band->band)();
}

void RIGform::bandButton_MouseMove(const CandyButton* b)
{
    const BandButton* band = bandOf(*this, b);
    if (!band)
        return;
    if (band->hover == BandHover::Colour)
        SwitchColor(QString());
    else if (band->hover == BandHover::Mirror)
        rigpanel::mirror(*this, QString::fromLatin1(band->mirrored));
}

// ---- step buttons ----

void RIGform::Command16_Click() { stepButton(Command16, 0.05, QStringLiteral(".05")); }
void RIGform::Command17_Click() { stepButton(Command17, 1.0, QStringLiteral("1.0")); }
void RIGform::Command18_Click() { stepButton(Command18, 10.0, QStringLiteral("10")); }
void RIGform::Command14_Click() { stepButton(Command14, 100.0, QStringLiteral("100")); }

void RIGform::stepButton(CandyButton* pressed, double step, const QString& text)
{
    if (pressed == Command14)
        SwitchColor(QString());
    TuneStep = step;
    Channel->setText(text);
    for (CandyButton* b : {Command16, Command17, Command18, Command14})
        rigpanel::light(b, b == pressed);
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self)
        return;
    if (rigpanel::speechOpen(*this) && rigpanel::isLit(pressed))
        rigpanel::speak(QStringLiteral("Frequency step is set to ") + (pressed == Command16 ? QStringLiteral(".5") : text));
}

void RIGform::stepButton_MouseDown(const CandyButton* b, int button)
{
    if (const StepButton* s = stepOf(*this, b))
        rigpanel::speakName(*this, button, QString::fromLatin1(s->spoken));
}

void RIGform::stepButton_MouseMove(CandyButton* b)
{
    const StepButton* s = stepOf(*this, b);
    if (!s)
        return;
    rigpanel::tip(b, QString::fromLatin1(s->tipText));
    if (s->hoverColour)
        SwitchColor(QString());
    rigpanel::mirror(*this, QString::fromLatin1(s->mirrored));
}

// ---- Base, Lock, Gen ----

void RIGform::Command38_Click()
{
    bool slotOk = false;
    bool portOk = false;
    const int slot = RigNumber.trimmed().toInt(&slotOk);
    const int port = Rport->text().trimmed().toInt(&portOk);
    // Only rig numbers and ports 0 to 9 have a base frequency.
    QString base;
    if (slotOk && portOk && slot >= 0 && slot <= 9 && port >= 0 && port <= 9)
        base = BaseFreqTable[static_cast<size_t>(slot)][static_cast<size_t>(port)];
    if (base.isEmpty()) {
        const QString hint = QStringLiteral("Double click on frequency display to set the default frequency for this rig");
        if (rigpanel::speechOpen(*this))
            rigpanel::speak(hint);
        ui::msgBox(hint);
        return;
    }
    FreqDisp->setText(base);
    rigpanel::focusIfPossible(FreqDisp);
    SetMode();
    ChartLines();
    rigpanel::focusIfPossible(Command38);
}

void RIGform::Command38_MouseDown(int button)
{
    (void)button;
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(QStringLiteral("Set Base Frequency"));
}

void RIGform::Command38_MouseMove()
{
    rigpanel::tip(Command38, QStringLiteral("Return to Base Frequency that was set by double clicking on Freq Display"));
    rigpanel::mirror(*this, QStringLiteral("Base Freq"));
}

void RIGform::Command41_MouseDown(int button)
{
    (void)button;
    SDDe->setVisible(SDDe->isHidden());
    SendData(QStringLiteral("xLock"));
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self)
        return;
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(SDDe->isHidden() ? QStringLiteral("Lock is off") : QStringLiteral("Lock is on"));
}

void RIGform::Command41_MouseMove()
{
    rigpanel::tip(Command41, RigDef.tooltip[4].isEmpty() ? QStringLiteral("Lock the frequency display") : RigDef.tooltip[4]);
    rigpanel::mirror(*this, Command41->toolTip());
}

void RIGform::Command35_Click()
{
    GenClick(MessageText);
    SendData(QStringLiteral("XGEN"));
    BandCode = 20;
    CurBand = QStringLiteral("20");
    ChartLines();
}

void RIGform::Command35_MouseDown(int button)
{
    (void)button;
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self)
        return;
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(GenDot->isHidden() ? QStringLiteral("Gen is on") : QStringLiteral("Gen is Off"));
}

void RIGform::Command35_MouseMove()
{
    rigpanel::tip(Command35, QStringLiteral("Set/Clear General Coverage"));
    if (!Text6->isHidden())
        Text6->hide();
    rigpanel::mirror(*this, QStringLiteral("General"));
}

// ---- Scan ----

void RIGform::Command37_MouseDown(int button)
{
    (void)button;
    ScanWindowInit = kTrue;
    const double f = conv::Val(FreqDisp->text());
    for (const ScanBand& b : scanBands())
        if (f >= b.low && f <= b.high) {
            BandCode = b.code;
            break;
        }
    SetScanF* scan = ui::form<SetScanF>();
    for (const ScanBand& b : scanBands())
        if (b.code == BandCode && b.start) {
            scan->StartFreq->setText(QLatin1String(b.start));
            scan->EndFreq->setText(QLatin1String(b.end));
            break;
        }
    scan->Seconds->setText(QStringLiteral(".5"));
    BandScan.ScanSeconds = conv::Val(scan->Seconds->text());
    BandScan.ScanStart = conv::Val(scan->StartFreq->text());
    BandScan.ScanEnd = conv::Val(scan->EndFreq->text());
    scan->Increment->setText(QStringLiteral(".5"));
    BandScan.ScanStep = conv::Val(scan->Increment->text());
    scan->Show();
}

void RIGform::Command37_MouseMove()
{
    rigpanel::tip(Command37, QStringLiteral("Display scan selection screen"));
    if (!Text6->isHidden())
        Text6->hide();
    rigpanel::mirror(*this, QStringLiteral("Scan"));
}
