// The panel's look: the extra controls it paints (chart ticks, knob dot,
// display background, lines), the repaint from the colour set, the
// background cycle, the caption pictures, the meter face and the large
// display.
#include "rig/window/RIGform.h"
#include "ui/Accessibility.h"

#include "controls/CandyButton.h"
#include "controls/ColorMath.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "rig/window/LDisplay.h"
#include "core/startup/PosFile.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SMeter.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double LookWhite = 0xFFFFFF;

QRect lookTwips(int left, int top, int width, int height)
{
    return {ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height)};
}

QFrame* circle(QWidget* parent, const QString& name, const QString& accessible, const QRect& r, const QString& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setAccessibleName(accessible);
    f->setGeometry(r);
    f->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(colour).arg(r.width() / 2));
    return f;
}

// The buttons the large display replaces, with the labels that stand in for
// them: the first five bands, then the others in the order the display is
// switched on, then 60 m.
using Stand = std::pair<ui::Label*, CandyButton*>;
std::vector<Stand> firstBands(const RIGform& r)
{
    return {{r.LabelTwo, r.two},
            {r.LabelSix, r.six},
            {r.LabelTwelve, r.twelve},
            {r.LabelSeventeen, r.seventeen},
            {r.LabelThirty, r.Thirty}};
}
std::vector<Stand> otherStands(const RIGform& r)
{
    return {{r.VioletUp, r.Command27},  {r.VioletRight, r.Command26}, {r.BlueLeft, r.Command22},
            {r.BlueRight, r.Command28}, {r.Red160, r.Command8},       {r.Red80, r.Command9},
            {r.Red40, r.Command10},     {r.Red20, r.Command11},       {r.Red10, r.Command13},
            {r.Red15, r.Command12},     {r.GreenUSB, r.USB},          {r.GreenLSB, r.LSB},
            {r.GreenCW, r.CW},          {r.GreenAM, r.CandyButton1[3]}, {r.GreenFM, r.Command32},
            {r.GreenRtty, r.CandyButton1[2]}, {r.YellowGen, r.Command35}};
}

} // namespace

void RIGform::buildLook()
{
    // Band chart ticks: element 0 is the fixed long tick at the left end.
    for (size_t i = 0; i < Label6.size(); ++i) {
        auto* tick = new ui::Label(Panel);
        tick->setObjectName(QStringLiteral("Label6_%1").arg(i));
        tick->setAccessibleName(QStringLiteral("Band chart tick %1").arg(i));
        tick->setGeometry(lookTwips(200, 3450, 15, 150));
        rigpanel::setBack(tick, LookWhite);
        rigpanel::setFore(tick, LookWhite);
        tick->setVisible(i == 0);
        Label6[i] = tick;
    }
    // The display's background rectangles lie under its fields.
    Shape1 = new QFrame(Panel);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAccessibleName(QStringLiteral("Display"));
    Shape1->setGeometry(lookTwips(2655, 30, 3570, 1110));
    Shape4 = new QFrame(Panel);
    Shape4->setObjectName(QStringLiteral("Shape4"));
    Shape4->setAccessibleName(QStringLiteral("Clock display"));
    // The clock's strip lies right of the port-slot ring, so the slot
    // numbers stay readable when the display is lit.
    Shape4->setGeometry(lookTwips(1200, 1110, 1455, 300));
    for (QFrame* s : {Shape4, Shape1})
        s->stackUnder(FreqDisp);
    Label3 = new ui::Label(QStringLiteral("GMT:"), Panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAccessibleName(QStringLiteral("GMT"));
    Label3->setGeometry(lookTwips(1230, 1140, 450, 240));
    RIGGMT->setGeometry(lookTwips(1680, 1140, 960, 240));
    RIGGMT->raise();
    Label4 = new ui::Label(QStringLiteral("TO"), Panel);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAccessibleName(QStringLiteral("To"));
    Label4->setGeometry(lookTwips(7050, 3690, 270, 195));
    // The knob's dot and its shadow.
    Shape12 = circle(Panel, QStringLiteral("Shape12"), QStringLiteral("Knob shadow"), lookTwips(4920, 2070, 300, 300),
                     QStringLiteral("#202020"));
    Shape15 = circle(Panel, QStringLiteral("Shape15"), QStringLiteral("Knob dot"),
                     lookTwips(KnobDotRing[0][1], KnobDotRing[0][0], 300, 300), QStringLiteral("#c0c0c0"));
    Shape12->raise();
    Shape15->raise();
    // The white lines: under the display, round the meter and over the chart.
    // The one under the slider names runs below them and ends where the mode
    // and band keys begin.
    const QRect lines[6] = {lookTwips(2655, 1155, 3570, 15), lookTwips(6255, 30, 15, 1050),  lookTwips(6255, 1080, 2025, 15),
                            lookTwips(60, 3420, 8190, 15),   lookTwips(4335, 1155, 15, 1665), lookTwips(60, 2145, 2595, 15)};
    for (int n = 7; n <= 12; ++n) {
        auto* l = new QFrame(Panel);
        l->setObjectName(QStringLiteral("Line%1").arg(n));
        ui::markDecoration(l);
        l->setAccessibleName(QStringLiteral("Line"));
        l->setGeometry(lines[n - 7]);
        rigpanel::setBack(l, LookWhite);
        Line[static_cast<size_t>(n)] = l;
    }
    Picture8 = new ui::PictureBox(Panel);
    Picture8->setObjectName(QStringLiteral("Picture8"));
    Picture8->setAccessibleName(QStringLiteral("Caption picture"));
    Picture8->setGeometry(lookTwips(0, 0, 1200, 300));
    Picture8->hide();
    // The dial marker is painted by the colour set from now on.
    Label5->setStyleSheet(QString());
    // The meter faces are drawn here, one per picture box.
    ui::PictureBox* faces[5] = {Picture1, Picture2, Picture3, Picture4, Picture5};
    for (int n = 1; n <= 5; ++n)
        faces[n - 1]->setPicture(SMeter::drawFace(n, Gauge1->size()));
    Gauge1->setFace(Picture1->image());
    Text6->raise();
}

void RIGform::SetBColor()
{
    // Every assignment stands alone: a missing control is passed over.
    auto each = [](auto* control, auto apply) {
        if (control)
            apply(control);
    };
    if (ButtonBrightColor == 0)
        ButtonBrightColor = ButtonUpColor;
    rigpanel::setBack(this, PanelBackColor);
    each(Shape6, [](QFrame* s) { rigpanel::setBack(s, PanelBackColor); });
    const QColor selected(255, 0, 0);
    for (int n = 1; n <= 8; ++n)
        each(xRig[static_cast<size_t>(n)], [n, &selected](ui::Label* x) {
            rigpanel::setBack(x, PanelBackColor);
            if (n <= 7 && x->palette().color(QPalette::WindowText) != selected)
                rigpanel::setFore(x, LookWhite);
        });
    QWidget* plain[] = {Front, Label9, Label2, Label21, Label7[0], Label7[6], Label7[7], Text2, Text7, Text8, CWspeed};
    for (QWidget* w : plain)
        each(w, [](QWidget* c) {
            rigpanel::setBack(c, PanelBackColor);
            rigpanel::setFore(c, LookWhite);
        });
    each(Label8, [](ui::Label* l) { rigpanel::setBack(l, PanelBackColor); });
    each(Label5, [](ui::Label* l) {
        rigpanel::setBack(l, ButtonOnColor);
        rigpanel::setFore(l, ButtonOnColor);
    });
    for (size_t i = 1; i <= 400; ++i)
        each(Label6[i], [](ui::Label* l) {
            rigpanel::setFore(l, LookWhite);
            rigpanel::setBack(l, LookWhite);
        });
    for (int n = 7; n <= 12; ++n)
        each(Line[static_cast<size_t>(n)], [](QFrame* l) { rigpanel::setBack(l, LookWhite); });

    // Every button of the window: unlit in the set's colours; the link,
    // antenna, rig-number and FF keys keep their own look.
    const uint32_t up = rigpanel::ole(ButtonUpColor);
    const uint32_t bright = rigpanel::ole(ButtonBrightColor);
    const uint32_t text = rigpanel::ole(ButtonTextColor);
    const QList<CandyButton*> ownLook = {CandyButton2, CandyButton3, CandyButton4, FF[1], FF[2], FF[3], FF[4], FF[5]};
    // A button redraws on every colour it is given: only what differs is set.
    const auto face = [](CandyButton* b, uint32_t colour) {
        if (b->ColorButtonUp() != colour)
            b->setColorButtonUp(colour);
    };
    const uint32_t stepLit = rigpanel::ole(ButtonOnColor);
    const uint32_t stepUnlit = rigpanel::ole(ButtonOffColor);
    for (CandyButton* b : findChildren<CandyButton*>()) {
        // The step buttons always end with .05 lit; the step itself stays.
        face(b, b == Command16 ? stepLit
                : (b == Command17 || b == Command18 || b == Command14) ? stepUnlit
                                                                         : up);
        if (b->ColorBright() != bright)
            b->setColorBright(bright);
        if (b->ForeColor() != text)
            b->setForeColor(text);
        if (!ownLook.contains(b))
            b->setSTYLE(static_cast<int32_t>(ButtonStyle));
    }
}

void RIGform::CaseB(const QString& text)
{
    (void)text;
    constexpr double Ring[] = {0, 1, 0x808080, 0x404040, 0x404042, -2147483633.0};
    constexpr size_t N = std::size(Ring);
    for (size_t k = 0; k < N; ++k)
        if (PanelBackColor == Ring[k]) {
            PanelBackColor = Ring[(k + 1) % N];
            break;
        }
    SetBColor();
}

void RIGform::ChangeFontC(const QString& text, CandyButton* target)
{
    try {
        target->setCaption(QString());
        Picture8->hide();
        Picture8->setForeColor(Qt::white);
        const double w = std::round(Picture8->TextWidth(text));
        const double h = std::round(Picture8->TextHeight(text));
        Picture8->setCurrentX(Picture8->ScaleWidth() / 2 - w / 2);
        Picture8->setCurrentY(Picture8->ScaleHeight() / 2 - h / 2);
        Picture8->Print(text);
        target->setPicture(std::make_shared<ButtonPicture>(ButtonPicture::Bitmap, Picture8->image()));
    } catch (const std::exception& e) {
        rigpanel::showError(e);
    }
}

void RIGform::ScreenM(const QString& text)
{
    (void)text;
    ui::PictureBox* const faces[5] = {Picture1, Picture2, Picture3, Picture4, Picture5};
    if (MeterFaceChoice >= 0 && MeterFaceChoice <= 4)
        Gauge1->setFace(faces[MeterFaceChoice]->image());
}

void RIGform::DispLarge(const QString& text)
{
    (void)text;
    try {
        if (ui::form<LDisplay>()->isVisible()) {
            LargeDisplayOn = 0;
            ui::unload<LDisplay>();
            return;
        }
        Text6->setGeometry(Text6->x(), ui::toPixels(1080), ui::toPixels(1815), ui::toPixels(1035));
        QFont f = Text6->font();
        f.setPointSize(18);
        Text6->setFont(f);
        LargeDisplayOn = kTrue;
        for (CandyButton* b : {command47, Command55, Command56})
            b->hide();
        for (const auto& [label, button] : firstBands(*this)) {
            label->show();
            button->hide();
        }
        ui::form<LDisplay>()->Show();
        for (const auto& [label, button] : otherStands(*this)) {
            label->show();
            button->hide();
        }
        Sixty->hide();
        LabelSixty->show();
    } catch (const std::exception& e) {
        rigpanel::showError(e);
    }
}

void RIGform::ShowLargeKeepingFocus()
{
    if (ui::isLoaded<LDisplay>() && ui::form<LDisplay>()->isVisible())
        return;
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<LDisplay> large = ui::form<LDisplay>();
    large->setAttribute(Qt::WA_ShowWithoutActivating, true);
    DispLarge(QString());
    // A window system that activates every new window anyway has done so
    // once its events are through: the operator's window is made active again.
    QCoreApplication::processEvents();
    if (large)
        large->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (active && active->isVisible() && QApplication::activeWindow() != active) {
        active->activateWindow();
        QCoreApplication::processEvents();
    }
    if (focus && focus->isVisible())
        focus->setFocus();
}

void RIGform::RestoreFromLarge()
{
    Text6->setGeometry(Text6->x(), ui::toPixels(1320), ui::toPixels(1575), ui::toPixels(795));
    QFont f = Text6->font();
    f.setPointSize(14);
    Text6->setFont(f);
    for (CandyButton* b : {command47, Command55, Command56})
        b->show();
    std::vector<Stand> all = firstBands(*this);
    for (const Stand& s : otherStands(*this))
        all.push_back(s);
    all.emplace_back(LabelSixty, Sixty);
    for (const auto& [label, button] : all) {
        button->show();
        label->hide();
    }
}

void LDisplay::Form_Unload(int& cancel)
{
    (void)cancel;
    LargeDisplayOn = 0;
    if (posfile::passesWriteTest(*this))
        posfile::write(QStringLiteral("LDisplay.Pos"), {posfile::singleText(Top()), posfile::singleText(Left()),
                                                        posfile::wholeText(Front->Value())});
    // The rig window's panel comes back whether or not it is shown, so that
    // it never keeps the large look after the mode ended.
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->RestoreFromLarge();
}
