// The slider column of the rig panel: the slider label, the picture sliders
// and their covers, the scroll-bar sliders, the level bars and the CW speed
// bar. Each slider has one record (SLD60MDL::Sliders) and at most one CAT
// command; a handler stores the new value in the record before it asks
// SendData for the command, because SendData takes the value from there.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "platform/Convert.h"
#include "platform/comms/Socket.h"
#include "rig/cat/CatRules.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "speech/TTSSetup.h"
#include "ui/Accessibility.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>
#include <array>
#include <cmath>
#include <functional>

namespace {

// One slider of the column: its caption entry of SliderDesc (-1: the fixed
// "CW Speed"), its CAT command (empty: none) and its link name.
struct SliderSlot
{
    int caption;
    const char* command;
};
// Indexed by slider number 1 to 17 (element 0 unused). Slider 4's picture
// sends the side tone; its bar sends "XCWTONE" from its own change.
constexpr std::array<SliderSlot, 18> Slots{{{-1, ""},
                                            {3, "XSENDCHAR"},
                                            {0, ""},
                                            {2, "XSENDBRAVO"},
                                            {0, "XSIDETONE"},
                                            {4, "XMISC"},
                                            {5, "XAFGAIN"},
                                            {6, "XRFGAIN"},
                                            {7, "XPOWER"},
                                            {8, "XFILTER"},
                                            {9, "XNOTCH"},
                                            {1, "XSENDALPHA"},
                                            {10, "XSLIDER12"},
                                            {11, "XSLIDER13"},
                                            {12, "XSLIDER14"},
                                            {13, "XSLIDER15"},
                                            {14, "XSLIDER16"},
                                            {-1, ""}}};

// The level bars' own commands (slider 4's bar sends the CW tone).
QString barCommand(int slider)
{
    return slider == 4 ? QStringLiteral("XCWTONE") : QString::fromLatin1(Slots[static_cast<size_t>(slider)].command);
}

// A caption entry of the rig's slider descriptions; a rig whose description
// has fewer entries shows an empty caption there.
QString captionEntry(int entry) { return entry >= 0 ? SliderDesc.value(entry) : QString(); }

// The caption a slider shows, cut to 10 characters.
QString sliderCaption(int slider)
{
    if (slider == 17)
        return QStringLiteral("CW Speed");
    return captionEntry(Slots[static_cast<size_t>(slider)].caption).left(10);
}

QString trimmed(double value) { return conv::Str(value).trimmed(); }

SliderRecord& record(int slider) { return SLD60MDL::Sliders[static_cast<size_t>(slider)]; }

// Moves picture slider n to the value in its record. The slider module
// takes the value back from the thumb's height, which is not the value
// stored (the track has margins): the record keeps the value the bar or the
// label gave, so that the command sent next carries it.
void showOnPicture(int slider)
{
    const float value = record(slider).Value;
    SLD60MDL::UpdateSlider(slider);
    record(slider).Value = value;
}

// The slider label's regions: lower bounds in twips and their sliders.
struct LabelRegion
{
    double from;
    int slider;
};
constexpr LabelRegion Regions[] = {{0, 4},    {210, 11}, {375, 3},   {555, 1},    {750, 5},
                                   {915, 6},  {1080, 7}, {1245, 8},  {1395, 9},   {1575, 10}};

// The VScroll1 elements and their sliders.
int vscroll1Slider(int index)
{
    switch (index) {
    case 1: return 3;
    case 2: return 11;
    case 3: return 1;
    default: return index >= 12 && index <= 16 ? index : 0;
    }
}

// Key presses and the loss of focus of a control, as the panel takes them.
class KeyFocusEvents : public QObject
{
public:
    KeyFocusEvents(QWidget* control, std::function<void(int)> key, std::function<void()> lost)
        : QObject(control), key_(std::move(key)), lost_(std::move(lost))
    {
        setObjectName(QString(rigpanel::EventsName));
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && key_) {
            const int code = static_cast<QKeyEvent*>(event)->key();
            // The arrow keys by their key codes 37 to 40.
            const int vk = code == Qt::Key_Left ? 37 : code == Qt::Key_Up ? 38 : code == Qt::Key_Right ? 39
                         : code == Qt::Key_Down ? 40 : 0;
            if (vk)
                key_(vk);
        } else if (event->type() == QEvent::FocusOut && lost_) {
            lost_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> key_;
    std::function<void()> lost_;
};

} // namespace

// The bar of a slider in the scroll-bar look (none for slider 2).
static ui::ScrollBar* sliderBar(const RIGform& rig, int slider)
{
    switch (slider) {
    case 1: return rig.VScroll1[3];
    case 3: return rig.VScroll1[1];
    case 4: return rig.VScroll2;
    case 5: return rig.VOX;
    case 6: return rig.AFGain;
    case 7: return rig.RFGain;
    case 8: return rig.PGain;
    case 9: return rig.Filter;
    case 10: return rig.KNotch;
    case 11: return rig.VScroll1[2];
    case 17: return rig.VScroll4;
    default: return slider >= 12 && slider <= 16 ? rig.VScroll1[static_cast<size_t>(slider)] : nullptr;
    }
}

void RIGform::connectSliders()
{
    new rigpanel::MouseEvents(
        Label2, [this](int b, double x, double) { Label2_MouseDown(b, x); }, [this](int, double, double) { Label2_MouseMove(); },
        nullptr);
    for (int n = 1; n <= 17; ++n) {
        ui::PictureBox* p = Picture6[static_cast<size_t>(n)];
        if (!p)
            continue;
        new rigpanel::MouseEvents(
            p, [this, n](int b, double x, double y) { Picture6_MouseDown(n, b, x, y); },
            [this, n](int b, double x, double y) { Picture6_MouseMove(n, b, x, y); },
            [this, n](int b, double x, double y) { Picture6_MouseUp(n, b, x, y); });
        // Reached by Tab as well as by a click; read as a slider with its value and range.
        p->setFocusPolicy(Qt::StrongFocus);
        ui::exposeValue(p, QAccessible::Slider, [n] {
            const SliderRecord& r = record(n);
            const double low = std::min(r.Min, r.Max);
            const double high = std::max(r.Min, r.Max);
            // Read by what the rig's description says it sets, where it says.
            return ui::AccessibleValue{r.Value, low, high, r.Steps != 0 ? (high - low) / r.Steps : 0,
                                       conv::Str(r.Value).trimmed(), sliderCaption(n).trimmed()};
        });
        new KeyFocusEvents(p, [this, n](int key) { Picture6_KeyDown(n, key); }, [this, n] { Picture6_LostFocus(n); });
    }
    for (int k = 0; k < static_cast<int>(Picture10.size()); ++k) {
        if (ui::PictureBox* cover = Picture10[static_cast<size_t>(k)])
            new rigpanel::MouseEvents(
                cover, [this, k](int b, double, double) { Picture10_MouseDown(k, b); },
                [this, k](int, double, double) { Picture10_MouseMove(k); }, nullptr);
    }
    // The bars change when a thumb drag ends; while it is dragged they
    // only show the value (their Scroll).
    for (int n = 1; n <= 17; ++n)
        if (ui::ScrollBar* bar = sliderBar(*this, n))
            bar->setTracking(false);
    for (int e : {1, 2, 3, 12, 13, 14, 15, 16}) {
        ui::ScrollBar* bar = VScroll1[static_cast<size_t>(e)];
        connect(bar, &ui::ScrollBar::Change, this, [this, e] { VScroll1_Change(e); });
        connect(bar, &QScrollBar::sliderMoved, this, [this, e] { VScroll1_Scroll(e); });
    }
    for (int n = 4; n <= 10; ++n) {
        ui::ScrollBar* bar = sliderBar(*this, n);
        connect(bar, &ui::ScrollBar::Change, this, [this, n] { levelBarChange(n); });
        connect(bar, &QScrollBar::sliderMoved, this, [this, n] { levelBarScroll(n); });
        new KeyFocusEvents(bar, nullptr, [this] { LevelBar_LostFocus(); });
    }
    connect(VScroll4, &ui::ScrollBar::Change, this, [this] { VScroll4_Change(); });
    connect(VScroll4, &QScrollBar::sliderMoved, this, [this] { VScroll4_Scroll(); });
    new rigpanel::MouseEvents(CWspeed, nullptr, [this](int, double, double) { CWspeed_MouseMove(); }, nullptr);
    connect(Command29, &CandyButton::Click, this, [this] { Command29_Click(); });
    connect(Command29, &CandyButton::MouseMove, this, [this](qint16, qint16, float, float) { Command29_MouseMove(); });

    // Beat frequency and tone.
    connect(HScroll2, &QSlider::valueChanged, this, [this] { HScroll2_Change(); });
    connect(Label21, &ui::Label::Change, this, [this] { Label21_Change(); });
    new rigpanel::MouseEvents(Label21, [this](int b, double, double) { Label21_MouseDown(b); }, nullptr, nullptr);
    connect(SpotTone, &CandyButton::Click, this, [this] { SpotTone_Click(); });
    connect(SpotTone, &CandyButton::MouseMove, this, [this](qint16, qint16, float, float) { SpotTone_MouseMove(); });

    // RIT, XIT and the narrow filter.
    connect(Command54, &CandyButton::Click, this, [this] { Command54_Click(); });
    connect(Command54, &CandyButton::MouseMove, this, [this](qint16, qint16, float, float) { Command54_MouseMove(); });
    const struct
    {
        CandyButton* button;
        std::function<void(int)> down;
        std::function<void()> up;
        std::function<void()> move;
    } steps[] = {
        {Command59, [this](int b) { Command59_MouseDown(b); }, [this] { Command59_MouseUp(); }, [this] { Command59_MouseMove(); }},
        {Command60, [this](int b) { Command60_MouseDown(b); }, [this] { Command60_MouseUp(); }, [this] { Command60_MouseMove(); }},
        {Command61, [this](int b) { Command61_MouseDown(b); }, [this] { Command61_MouseUp(); }, [this] { Command61_MouseMove(); }},
        {Command62, [this](int b) { Command62_MouseDown(b); }, [this] { Command62_MouseUp(); }, [this] { Command62_MouseMove(); }},
    };
    for (const auto& s : steps) {
        connect(s.button, &CandyButton::MouseDown, this, [down = s.down](qint16 b, qint16, float, float) { down(b); });
        connect(s.button, &CandyButton::MouseUp, this, [up = s.up](qint16, qint16, float, float) { up(); });
        connect(s.button, &CandyButton::MouseMove, this, [move = s.move](qint16, qint16, float, float) { move(); });
    }
    connect(Command39, &CandyButton::Click, this, [this] { Command39_Click(); });
    connect(Command39, &CandyButton::MouseMove, this, [this](qint16, qint16, float, float) { Command39_MouseMove(); });
}

// The value box over the sliders: its text, place and the speech of it.
void RIGform::showSliderValue(const QString& text, int left, int top, bool toFront)
{
    Text6->move(left, top);
    Text6->setPlainText(text);
    if (rigpanel::speechOpen(*this) && ui::form<TTSSetup>()->SPKBX->text() != text)
        rigpanel::speak(text);
    Text6->show();
    if (toFront)
        Text6->raise();
}

// ---- The slider label ----

void RIGform::Label2_MouseDown(int button, double x)
{
    const int step = button == 2 ? -1 : 1;
    int slider = Regions[0].slider;
    for (const LabelRegion& r : Regions)
        if (x >= r.from)
            slider = r.slider;
    ui::ScrollBar* bar = sliderBar(*this, slider);
    if (!bar)
        return;
    const int value = bar->Value() + step;
    // The bars run inverted: Max is the bottom value, Min the top one.
    if (!(bar->Max() < value && value < bar->Min()))
        return;
    bar->setValue(value);
    showSliderValue(sliderCaption(slider) + QStringLiteral("\r\n") + QString::number(bar->Value()), bar->x(), Text6->y(),
                    false);
    record(slider).Value = static_cast<float>(bar->Value());
    showOnPicture(slider);
    // The label sends even when the value came from the rig; the CW tone's
    // bar has sent its own command already.
    if (slider != 4)
        SendData(QString::fromLatin1(Slots[static_cast<size_t>(slider)].command));
}

void RIGform::Label2_MouseMove() { Label2->setToolTip(RigDef.altsliderdesc); }

// ---- Picture sliders ----

void RIGform::Picture6_MouseDown(int index, int button, double x, double y)
{
    ui::PictureBox* p = index >= 1 && index <= 17 ? Picture6[static_cast<size_t>(index)] : nullptr;
    if (!p)
        return;
    SliderHold = true;
    if (RigDef.RigType.toUpper() == QLatin1String("ICOM"))
        IcomSliderPressed = true;
    SliderPressed = 1;
    SLD60MDL::HitThumb(record(index), *p, static_cast<float>(x), static_cast<float>(y));
    if (button < 7 && rigpanel::speechOpen(*this))
        rigpanel::speak(FreqDisp->text());
}

void RIGform::Picture6_MouseMove(int index, int button, double x, double y)
{
    ui::PictureBox* p = index >= 1 && index <= 17 ? Picture6[static_cast<size_t>(index)] : nullptr;
    if (!p || Shape2->isHidden())
        return;
    SliderMoving = true;
    SliderRecord& r = record(index);
    if (button != 0 && r.Dragging) {
        p->update();
        float X = static_cast<float>(x);
        float Y = static_cast<float>(y);
        SLD60MDL::MoveThumb(r, *p, X, Y);
    }
    const QString caption = sliderCaption(index);
    if (button == 1)
        SendSlider(QStringLiteral("Slider(%1)").arg(index), r.Value);
    const QString command = QString::fromLatin1(Slots[static_cast<size_t>(index)].command);
    if (SliderPressed && !command.isEmpty())
        SendData(command);
    if (index == 11 && captionEntry(1).left(3).toUpper() == QLatin1String("KEY"))
        CWspeed->setText(trimmed(std::floor(r.Value)));
    if (index == 17 && button == 1)
        ui::form<Kestrion>()->HScroll1->setValue(conv::CInt(r.Value));
    if (!SlidersInitialising)
        showSliderValue(caption + QStringLiteral("\r\n") + trimmed(std::floor(r.Value)), p->x(), p->y() - Text6->height(),
                        true);
    SliderMoving = false;
}

void RIGform::Picture6_MouseUp(int index, int button, double x, double y)
{
    (void)button;
    IcomSliderPressed = false;
    SliderHold = false;
    SliderPressed = 0;
    ui::PictureBox* p = index >= 1 && index <= 17 ? Picture6[static_cast<size_t>(index)] : nullptr;
    if (!p)
        return;
    SliderRecord& r = record(index);
    if (r.Dragging) {
        p->update();
        float X = static_cast<float>(x);
        float Y = static_cast<float>(y);
        SLD60MDL::MoveThumb(r, *p, X, Y);
    }
    r.Dragging = 0;
    Text6->hide();
}

void RIGform::Picture6_KeyDown(int index, int keyCode)
{
    ui::PictureBox* p = index >= 1 && index <= 17 ? Picture6[static_cast<size_t>(index)] : nullptr;
    if (!p || keyCode < 37 || keyCode > 40)
        return;
    SliderRecord& r = record(index);
    // A record without steps, or without a range, has no step to make.
    if (r.Steps == 0 || r.Max == r.Min)
        return;
    const float step = (r.Max - r.Min) / r.Steps;
    switch (keyCode) {
    case 37: r.Value = r.Min; break;
    case 39: r.Value = r.Max; break;
    case 38: r.Value = r.Value + step > r.Max ? r.Max : r.Value + step; break;
    default: r.Value = r.Value - step < r.Min ? r.Min : r.Value - step; break;
    }
    r.Position = (r.Max - r.Value) / step;
    SLD60MDL::DrawThumb(r, *p);
    ui::valueChanged(p);
}

void RIGform::Picture6_LostFocus(int index)
{
    (void)index;
    Text6->hide();
}

// ---- Slider covers ----

void RIGform::Picture10_MouseDown(int index, int button)
{
    CandyButton1_MouseDown(index + 20, button);
}

void RIGform::Picture10_MouseMove(int index)
{
    if (index < 1 || index > 15)
        return;
    const QString entry = captionEntry(index - 1);
    Picture10[static_cast<size_t>(index)]->setToolTip(entry.left(50));
    if (SlidersInitialising)
        return;
    const QString text = entry.left(10) + QStringLiteral("\r\n") + trimmed(std::floor(record(index).Value));
    // There is no picture slider 2: the box stays where it was.
    const ui::PictureBox* p = Picture6[static_cast<size_t>(index)];
    if (p)
        showSliderValue(text, p->x(), p->y() - Text6->height(), true);
    else
        showSliderValue(text, Text6->x(), Text6->y(), true);
}

// ---- Scroll-bar sliders ----

void RIGform::VScroll1_Change(int index)
{
    const int slider = vscroll1Slider(index);
    ui::ScrollBar* bar = slider ? VScroll1[static_cast<size_t>(index)] : nullptr;
    if (!bar)
        return;
    const int value = bar->Value();
    if (index <= 3 && !bar->isHidden() && value >= 5 && value <= 50)
        CWspeed->setText(QString::number(value));
    if (SlidersFromRig)
        return;
    record(slider).Value = static_cast<float>(value);
    if (!SliderHold && !bar->isHidden())
        showOnPicture(slider);
    SendData(QString::fromLatin1(Slots[static_cast<size_t>(slider)].command));
}

void RIGform::VScroll1_Scroll(int index)
{
    const int slider = vscroll1Slider(index);
    ui::ScrollBar* bar = slider ? VScroll1[static_cast<size_t>(index)] : nullptr;
    if (!bar || bar->isHidden())
        return;
    showSliderValue(sliderCaption(slider) + QStringLiteral("\r\n") + QString::number(bar->sliderPosition()), bar->x(),
                    PGain->y() - Text6->height(), true);
}

void RIGform::Command29_MouseMove() { rigpanel::mirror(*this, QStringLiteral("Slider Type")); }

// ---- Level bars ----

void RIGform::levelBarChange(int slider)
{
    ui::ScrollBar* bar = sliderBar(*this, slider);
    if (!SliderMoving) {
        record(slider).Value = static_cast<float>(bar->Value());
        showOnPicture(slider);
    }
    if (!SlidersFromRig)
        SendData(barCommand(slider));
}

void RIGform::levelBarScroll(int slider)
{
    ui::ScrollBar* bar = sliderBar(*this, slider);
    if (bar->isHidden())
        return;
    // The power bar shows its value alone.
    const QString value = QString::number(bar->sliderPosition());
    const QString text = slider == 8 ? value : sliderCaption(slider) + QStringLiteral("\r\n") + value;
    showSliderValue(text, bar->x(), bar->y() - Text6->height(), slider >= 6);
}

void RIGform::VScroll2_Change() { levelBarChange(4); }
void RIGform::VOX_Change() { levelBarChange(5); }
void RIGform::AFGain_Change() { levelBarChange(6); }
void RIGform::RFGain_Change() { levelBarChange(7); }
void RIGform::PGain_Change() { levelBarChange(8); }
void RIGform::Filter_Change() { levelBarChange(9); }
void RIGform::KNotch_Change() { levelBarChange(10); }
void RIGform::VScroll2_Scroll() { levelBarScroll(4); }
void RIGform::VOX_Scroll() { levelBarScroll(5); }
void RIGform::AFGain_Scroll() { levelBarScroll(6); }
void RIGform::RFGain_Scroll() { levelBarScroll(7); }
void RIGform::PGain_Scroll() { levelBarScroll(8); }
void RIGform::Filter_Scroll() { levelBarScroll(9); }
void RIGform::KNotch_Scroll() { levelBarScroll(10); }
void RIGform::LevelBar_LostFocus() { Text6->hide(); }

// ---- CW speed bar ----

void RIGform::VScroll4_Change()
{
    record(17).Value = static_cast<float>(VScroll4->Value());
    showOnPicture(17);
}

void RIGform::VScroll4_Scroll()
{
    // The main window's speed bar runs its own change: the keyer speed and
    // the speed boxes, this window's CWspeed among them.
    ui::form<Kestrion>()->HScroll1->setValue(VScroll4->sliderPosition());
    Text6->show();
    Text6->move(Picture6[4]->x(), Text6->y());
    Text6->setPlainText(QStringLiteral("CW Speed ") + CWspeed->text());
}

void RIGform::CWspeed_MouseMove() { rigpanel::tip(CWspeed, QStringLiteral("CWSPEED")); }

// ---- The remote link's slider values ----

void RIGform::SendSlider(const QString& linkName, double value)
{
    if (ClientMode && !Shape9->isHidden() && Winsock2->State() == platform::Socket::Connected)
        Winsock2->SendData(QStringLiteral("//Slider") + linkName + QStringLiteral("*") + CatRules::linkNumber(value) +
                           QStringLiteral("@@"));
}

