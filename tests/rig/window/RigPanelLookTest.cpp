// The rig panel's look: the repaint from the colour set, the display
// colour, the band chart, the tuning knob, the background cycle, the meter
// face and the large display.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "controls/ColorMath.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "core/Module.h"
#include "rig/scan/SMeter.h"
#include "ui/Twips.h"

#include <QPlainTextEdit>

namespace {

// The tests share one loaded rig panel per test and work on global settings such as PanelBackColor
// and DisplaySchemeActive, which the panel reads when it repaints. Expectations use two colour
// notations: OLE numbers with red in the low byte, and QColor with red first.
class RigPanelLookTest : public rigtest::LoadedRigTest
{
protected:
    // The OLE value 0x123456 becomes red 0x56, green 0x34, blue 0x12. Palette colours must be
    // compared through this conversion, never with the raw number.
    static QColor colour(uint32_t ole) { return ColorMath::ToQColor(ole); }
    static QColor back(const QWidget* w) { return w->palette().color(QPalette::Window); }
    static QColor fore(const QWidget* w) { return w->palette().color(QPalette::WindowText); }
    // Only the text role is replaced in a copy of the palette, so the label's background stays as
    // it was for the repaint to change.
    static void setSlotColour(ui::Label* x, const QColor& c)
    {
        QPalette p = x->palette();
        p.setColor(QPalette::WindowText, c);
        x->setPalette(p);
    }
    // Qt keeps positions in whole pixels. The twips used in these tests are multiples of 15, so at
    // 15 twips a pixel they come back from the round trip unchanged.
    static int twipsTop(const QWidget* w) { return ui::toTwips(w->y()); }
    static int twipsLeft(const QWidget* w) { return ui::toTwips(w->x()); }
};

// Every state set up here is the opposite of, or at least different from, the one expected
// afterwards. A value that SetBColor fails to paint therefore shows up instead of passing by luck.
TEST_F(RigPanelLookTest, SetBColorPaintsTheEndStateWhateverThePanelShowedBefore)
{
    PanelBackColor = 0x123456;
    ButtonUpColor = 0x404040;
    ButtonOffColor = ButtonUpColor;
    ButtonBrightColor = 0;
    ButtonTextColor = 0xFFFFFF;
    ButtonOnColor = 0x00FF00;
    // Before: the slot 3 digit marked red, step 1.0 lit, a function key lit,
    // the function texts of the loaded rig, a tick coloured by hand.
    for (int n = 1; n <= 8; ++n)
        setSlotColour(rig->xRig[static_cast<size_t>(n)], QColor(0, 0, 255));
    // Slots 3 and 8 are red over the blue given to all eight. Blue is no expected result, so white
    // in slots 1, 2 and 4 to 7 can only come from the repaint.
    setSlotColour(rig->xRig[3], QColor(255, 0, 0));
    setSlotColour(rig->xRig[8], QColor(255, 0, 0));
    // The step keys start the wrong way round, .05 dark and the next one lit, so the repaint has
    // to light one and darken the other.
    rig->Command16->setColorButtonUp(ole(ButtonOffColor));
    rig->Command17->setColorButtonUp(ole(ButtonOnColor));
    rig->Command2->setColorButtonUp(ole(ButtonOnColor));
    for (int n = 1; n <= 9; ++n)
        RigDef.Function[static_cast<size_t>(n)] = QStringLiteral("FN%1;").arg(n);
    // Red on tick 0 reveals a paint loop that starts at 0 instead of 1.
    rigpanel::setBack(rig->Label6[0], 0x0000FF);
    // A style of its own on one FF key. The repaint gives Command2 the common ButtonStyle but must
    // leave this 3 alone.
    rig->FF[2]->setSTYLE(3);

    rig->SetBColor();

    // A bright colour of 0 becomes the face colour and is kept.
    EXPECT_EQ(ButtonBrightColor, 0x404040);
    EXPECT_EQ(back(rig), colour(0x123456));
    // The red slot mark stays; the other digits are white, xRig8 keeps its text colour.
    EXPECT_EQ(fore(rig->xRig[3]), QColor(255, 0, 0));
    for (int n : {1, 2, 4, 5, 6, 7})
        EXPECT_EQ(fore(rig->xRig[static_cast<size_t>(n)]), QColor(Qt::white)) << n;
    EXPECT_EQ(fore(rig->xRig[8]), QColor(255, 0, 0));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(back(rig->xRig[static_cast<size_t>(n)]), colour(0x123456)) << n;
    // The list type is spelled out because the widgets have different classes, and a bare braced
    // list of unlike pointers has no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{rig->Front, rig->Label9, rig->Label2, rig->Label21, rig->Label7[0],
                                                      rig->Label7[6], rig->Label7[7], rig->Text2, rig->Text7, rig->Text8,
                                                      rig->CWspeed}) {
        EXPECT_EQ(rigpanel::backColor(w), 0x123456u) << w->objectName().toStdString();
        EXPECT_EQ(rigpanel::foreColor(w), 0xFFFFFFu) << w->objectName().toStdString();
    }
    EXPECT_EQ(rigpanel::backColor(rig->Label8), 0x123456u);
    // Label5 takes ButtonOnColor for both ground and text, so its caption is invisible against it.
    EXPECT_EQ(rigpanel::backColor(rig->Label5), 0x00FF00u);
    EXPECT_EQ(rigpanel::foreColor(rig->Label5), 0x00FF00u);
    // Ticks 1 to 400 white; tick 0 untouched.
    EXPECT_EQ(rigpanel::backColor(rig->Label6[0]), 0x0000FFu);
    // The first, a middle and the last tick of the painted range stand for all 400, with both ends
    // covered.
    for (size_t i : {1u, 200u, 400u}) {
        EXPECT_EQ(rigpanel::backColor(rig->Label6[i]), 0xFFFFFFu);
        EXPECT_EQ(rigpanel::foreColor(rig->Label6[i]), 0xFFFFFFu);
    }
    for (int n = 7; n <= 12; ++n)
        EXPECT_EQ(rigpanel::backColor(rig->Line[static_cast<size_t>(n)]), 0xFFFFFFu) << n;
    // Buttons: step .05 lit, the other steps and every other button unlit.
    EXPECT_TRUE(lit(rig->Command16));
    for (CandyButton* b : {rig->Command17, rig->Command18, rig->Command14, rig->Command2, rig->Command1, rig->FF[2]}) {
        EXPECT_EQ(b->ColorButtonUp(), 0x404040u) << b->objectName().toStdString();
        EXPECT_EQ(b->ColorBright(), 0x404040u);
        EXPECT_EQ(b->ForeColor(), 0xFFFFFFu);
    }
    EXPECT_EQ(rig->Command2->STYLE(), ButtonStyle);
    EXPECT_EQ(rig->FF[2]->STYLE(), 3);
    // A repaint never touches the rig's command texts.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(RigDef.Function[static_cast<size_t>(n)], QStringLiteral("FN%1;").arg(n));
}

TEST_F(RigPanelLookTest, SetBColorPaintsASystemColourInThePalettesColour)
{
    // Settings hold colours as signed numbers: -2147483648 + 5 has the bit pattern 0x80000005.
    PanelBackColor = -2147483643.0; // &H80000005, the window background
    rig->SetBColor();
    // The palette gets the resolved colour, while backColor still reports the system colour number
    // itself.
    EXPECT_EQ(back(rig), ColorMath::ToQColor(0x80000005u));
    EXPECT_EQ(rigpanel::backColor(rig->Label9), 0x80000005u);
}

TEST_F(RigPanelLookTest, ScreenCPaintsTheDisplayInTheActiveScheme)
{
    struct Case
    {
        double scheme;
        uint32_t back;
        uint32_t text;
        bool darkButtons;
        bool lampsHidden;
    };
    // The background is the scheme number itself, so 16 gives 0x10. The two hiding rules differ:
    // scheme 16 hides the four licence lamps but leaves Shape2, PollOn and the lit buttons alone,
    // and only scheme 0 darkens those too.
    const Case cases[] = {
        {0, 0, 0, true, true},
        {1, 1, 0xC0C000, false, false},
        {16, 0x10, 0xFFFF80, false, true},
        {0x80FF80, 0x80FF80, 0, false, false},
    };
    // A rig set up (switched off, the display is wholly dark).
    RigDef.RigName = QStringLiteral("TS-2000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        // ScreenC hides lamps but does not show them, so each case must start with all of them
        // shown. Otherwise those hidden by scheme 0 would still be hidden in the case for scheme
        // 1.
        for (QFrame* lamp : {rig->Novice, rig->General, rig->Advanced, rig->Extra, rig->Shape2, rig->PollOn})
            lamp->show();
        // Lit beforehand for the same reason: the bright schemes are expected to leave a lit
        // button lit, not to light it.
        for (CandyButton* b : {rig->Command1, rig->CandyButton2, rig->Polling})
            b->setColorButtonUp(ole(ButtonOnColor));
        DisplaySchemeActive = c.scheme;
        rig->ScreenC(QString());
        for (QWidget* f : std::initializer_list<QWidget*>{rig->Text4, rig->VFOBText, rig->MsgArea, rig->Label13,
                                                          rig->Mode, rig->Label3, rig->VFO, rig->RIGGMT, rig->Channel,
                                                          rig->FreqDisp, rig->FromF, rig->Label4, rig->ToF}) {
            EXPECT_EQ(rigpanel::foreColor(f), c.text) << f->objectName().toStdString();
            EXPECT_EQ(rigpanel::backColor(f), c.back) << f->objectName().toStdString();
        }
        for (QWidget* s : {rig->Shape1, rig->Shape4})
            EXPECT_EQ(rigpanel::backColor(s), c.back);
        // The shape carries its fill as a separate property, which has to follow the background.
        EXPECT_EQ(rig->Shape1->property("FillColor").toUInt(), c.back);
        for (QFrame* lamp : {rig->Novice, rig->General, rig->Advanced, rig->Extra})
            EXPECT_EQ(lamp->isHidden(), c.lampsHidden) << lamp->objectName().toStdString();
        EXPECT_EQ(rig->Shape2->isHidden(), c.darkButtons);
        EXPECT_EQ(rig->PollOn->isHidden(), c.darkButtons);
        for (CandyButton* b : {rig->Command1, rig->CandyButton2, rig->Polling})
            EXPECT_EQ(lit(b), !c.darkButtons) << b->objectName().toStdString();
    }
}

TEST_F(RigPanelLookTest, ScreenCNeverShowsALampAgain)
{
    DisplaySchemeActive = 0;
    rig->ScreenC(QString());
    DisplaySchemeActive = 0xFFFFC0;
    rig->ScreenC(QString());
    for (QFrame* lamp : {rig->Novice, rig->General, rig->Advanced, rig->Extra, rig->Shape2, rig->PollOn})
        EXPECT_TRUE(lamp->isHidden()) << lamp->objectName().toStdString();
    // Shows that the second call did paint, so the lamps stayed hidden through a real repaint.
    EXPECT_EQ(rigpanel::backColor(rig->FreqDisp), 0xFFFFC0u);
}

TEST_F(RigPanelLookTest, ChartLinesDrawsEachBandsScale)
{
    struct Case
    {
        int16_t band;
        int ticks;
        float first;
        float last;
    };
    // The positions follow Left = 200 + i * step. For 20 m the step is 21.85: tick 1 lies at
    // 221.85 and tick 350 at 200 + 7647.5 = 7847.5. The 350 ticks of the first case come before
    // the 50 of the second, so ticks left over from a denser band must be hidden.
    const Case cases[] = {
        {20, 350, 221.85f, 7847.5f}, {30, 50, 353.f, 7850.f},   {6, 200, 238.2f, 7840.f},  {2, 200, 238.2f, 7840.f},
        {160, 200, 238.25f, 7850.f}, {80, 250, 230.55f, 7837.5f}, {220, 200, 240.f, 8200.f}, {23, 200, 240.f, 8200.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        // Shown first, so that finding them hidden afterwards is the work of ChartLines.
        for (size_t i = 1; i <= 46; ++i)
            rig->gh[i]->show();
        rig->BandCode = c.band;
        rig->ChartLines();
        int shown = 0, longTicks = 0;
        for (size_t i = 1; i <= 400; ++i) {
            // isHidden reads the widget's own flag and does not depend on whether the window is on
            // screen.
            if (rig->Label6[i]->isHidden())
                continue;
            ++shown;
            // Position comes from the Top and Left properties, in twips; whole-pixel geometry
            // could not hold a fraction such as 221.85.
            const int top = rig->Label6[i]->property("Top").toInt();
            EXPECT_EQ(top, i % 10 == 0 ? 3450 : 3550) << i;
            longTicks += top == 3450;
        }
        EXPECT_EQ(shown, c.ticks);
        // Every tenth tick starts 100 twips higher. With the ticks in use numbered from 1 without
        // gaps, 350 of them give 35 long ones.
        EXPECT_EQ(longTicks, c.ticks / 10);
        EXPECT_FLOAT_EQ(rig->Label6[1]->property("Left").toFloat(), c.first);
        EXPECT_FLOAT_EQ(rig->Label6[static_cast<size_t>(c.ticks)]->property("Left").toFloat(), c.last);
        for (size_t i = 1; i <= 46; ++i)
            EXPECT_TRUE(rig->gh[i]->isHidden()) << i;
    }
    // 30 m: 153 twips apart.
    rig->BandCode = 30;
    rig->ChartLines();
    EXPECT_FLOAT_EQ(rig->Label6[2]->property("Left").toFloat() - rig->Label6[1]->property("Left").toFloat(), 153.f);
}

TEST_F(RigPanelLookTest, ChartLinesGivesSixtyMetresFiveLongTicksAndLeavesTheFixedOnes)
{
    const QRect tick0 = rig->Label6[0]->geometry();
    const bool tick401Shown = rig->Label6[401]->isVisible();
    // gh[0] lies outside the range 1 to 46 that ChartLines hides, so it must still be shown at the
    // end.
    rig->gh[0]->show();
    // Drawing 20 m first leaves 350 ticks on the chart, which the five of 60 m must replace.
    rig->BandCode = 20;
    rig->ChartLines();
    rig->BandCode = 60;
    rig->ChartLines();
    // These run from right to left at uneven distances, so the even spacing of the other bands
    // does not apply. All five are long, although none has a number divisible by ten.
    const float lefts[5] = {7850, 6200, 4100, 3600, 240};
    for (size_t i = 1; i <= 5; ++i) {
        EXPECT_FALSE(rig->Label6[i]->isHidden()) << i;
        EXPECT_FLOAT_EQ(rig->Label6[i]->property("Left").toFloat(), lefts[i - 1]);
        EXPECT_EQ(rig->Label6[i]->property("Top").toInt(), 3450);
    }
    // An assertion rather than an expectation, so one failure does not print up to 395 messages.
    for (size_t i = 6; i <= 400; ++i)
        ASSERT_TRUE(rig->Label6[i]->isHidden()) << i;
    EXPECT_EQ(rig->Label6[0]->geometry(), tick0);
    EXPECT_FALSE(rig->Label6[0]->isHidden());
    EXPECT_EQ(rig->Label6[401]->isVisible(), tick401Shown);
    EXPECT_FALSE(rig->gh[0]->isHidden());
}


TEST_F(RigPanelLookTest, KnobDotWalksItsRingAndStaysWhenOffIt)
{
    // The single steps below are worked out from this resting place, so a changed form layout
    // stops the test here.
    ASSERT_EQ(twipsTop(rig->Shape15), 2100);
    ASSERT_EQ(twipsLeft(rig->Shape15), 4980);
    struct Case
    {
        bool right;
        int top, left;
    };
    // One step each way from position 1, with the shadow following.
    for (const Case& c : {Case{false, 2175, 4920}, Case{true, 1980, 5085}}) {
        // The dot's own place is the only record of its position on the ring: moving the widget by
        // hand changes where the next step starts. Both directions therefore begin from the same
        // spot.
        rig->Shape15->move(ui::toPixels(4980), ui::toPixels(2100));
        c.right ? rig->CircleRight(QString()) : rig->CircleLeft(QString());
        EXPECT_EQ(twipsTop(rig->Shape15), c.top);
        EXPECT_EQ(twipsLeft(rig->Shape15), c.left);
        // The shadow keeps a fixed offset, 30 twips up and 60 left: a dot at 2175, 4920 puts it at
        // 2145, 4860.
        EXPECT_EQ(twipsTop(rig->Shape12), c.top - 30);
        EXPECT_EQ(twipsLeft(rig->Shape12), c.left - 60);
    }
    // Nineteen steps either way come back; every position is visited once.
    for (bool right : {false, true}) {
        rig->Shape15->move(ui::toPixels(5190), ui::toPixels(2745));
        // The set drops repeats, so 19 entries after 19 steps mean no position came twice, and
        // being back at the start means the ring is closed.
        QSet<QPoint> seen;
        for (int k = 0; k < 19; ++k) {
            right ? rig->CircleRight(QString()) : rig->CircleLeft(QString());
            seen.insert(rig->Shape15->pos());
        }
        EXPECT_EQ(seen.size(), 19);
        EXPECT_EQ(twipsTop(rig->Shape15), 2745);
        EXPECT_EQ(twipsLeft(rig->Shape15), 5190);
    }
    // Off the ring: neither the dot nor its shadow moves.
    rig->Shape15->move(ui::toPixels(4995), ui::toPixels(2100));
    // The dot now stands 15 twips right of position 1. Even that small a distance matches no ring
    // position, so a step has nothing to start from.
    const QPoint shadow = rig->Shape12->pos();
    rig->CircleLeft(QString());
    rig->CircleRight(QString());
    EXPECT_EQ(twipsLeft(rig->Shape15), 4995);
    EXPECT_EQ(rig->Shape12->pos(), shadow);
}

TEST_F(RigPanelLookTest, CaseBStepsTheBackgroundRingAndRepaints)
{
    PanelBackColor = 0;
    // The fifth entry, -2147483633, is 0x8000000F as a 32-bit colour, a system colour number. The
    // last step returns to 0 and closes the ring.
    const double expected[] = {1, 0x808080, 0x404040, 0x404042, -2147483633.0, 0};
    for (double next : expected) {
        // Darkened before each step, because only a full repaint lights this key again.
        rig->Command16->setColorButtonUp(ole(ButtonOffColor));
        rig->CaseB(QString());
        EXPECT_EQ(PanelBackColor, next);
        EXPECT_EQ(rigpanel::backColor(rig->Label9), rigpanel::ole(next));
        EXPECT_TRUE(lit(rig->Command16)); // repainted
    }
    // White is not in the ring: the setting keeps its value, but the panel is still repainted with
    // it.
    PanelBackColor = 0xFFFFFF;
    rig->CaseB(QString());
    EXPECT_EQ(PanelBackColor, 0xFFFFFF);
    EXPECT_EQ(rigpanel::backColor(rig->Label9), 0xFFFFFFu);
}

TEST_F(RigPanelLookTest, ScreenMPutsTheChosenFaceOnTheMeter)
{
    ui::PictureBox* faces[5] = {rig->Picture1, rig->Picture2, rig->Picture3, rig->Picture4, rig->Picture5};
    for (int n = 0; n < 5; ++n) {
        // The choice counts from 0 and the pictures from 1, so choice 2 selects Picture3.
        MeterFaceChoice = static_cast<int16_t>(n);
        rig->ScreenM(QString());
        EXPECT_EQ(rig->Gauge1->face(), faces[n]->image()) << n;
    }
    // The faces differ from each other.
    EXPECT_NE(rig->Picture1->image(), rig->Picture2->image());
    // The loop above ended with Picture5 on the meter, and a choice just beyond either end of the
    // range must leave that face there.
    for (int16_t bad : {int16_t(5), int16_t(-1)}) {
        MeterFaceChoice = bad;
        rig->ScreenM(QString());
        EXPECT_EQ(rig->Gauge1->face(), rig->Picture5->image());
    }
}

TEST_F(RigPanelLookTest, ChangeFontCDrawsTheCaptionWhiteOverTheEarlierText)
{
    rig->ChangeFontC(QStringLiteral("WWWWWWWW"), rig->Command2);
    EXPECT_TRUE(rig->Command2->Caption().isEmpty());
    ASSERT_TRUE(rig->Command2->Picture());
    const QImage first = rig->Command2->Picture()->image;
    // A different button on purpose: traces of the first caption in its picture show that the
    // drawing surface is shared between buttons and not cleared between calls.
    rig->ChangeFontC(QStringLiteral("i"), rig->Command3);
    const QImage second = rig->Command3->Picture()->image;
    // The wide first text's left end stays in the second picture, whose own
    // short text lies in the middle.
    const auto bright = [](const QImage& im, int x, int y) { return QColor(im.pixel(x, y)).lightness() > 160; };
    bool edge = false;
    // Only the left sixth is searched, which a short centred text does not reach. One point bright
    // in both pictures is enough.
    for (int x = 0; x < first.width() / 6 && !edge; ++x)
        for (int y = 0; y < first.height() && !edge; ++y)
            edge = bright(first, x, y) && bright(second, x, y);
    EXPECT_TRUE(edge);
    EXPECT_TRUE(rig->Picture8->isHidden());
}

// DispLarge is a toggle, so these tests check the whole panel after each call, in both directions,
// with a single helper.
class RigLargeDisplayTest : public RigPanelLookTest
{
protected:
    // These keys disappear while the large display is on, and the labels listed below appear. Each
    // list is checked on its own, so their order does not matter.
    std::vector<CandyButton*> replaced()
    {
        return {rig->two,      rig->six,       rig->twelve,   rig->seventeen, rig->Thirty,    rig->Sixty,
                rig->Command8, rig->Command9,  rig->Command10, rig->Command11, rig->Command12, rig->Command13,
                rig->USB,      rig->LSB,       rig->CW,       rig->CandyButton1[3], rig->Command32, rig->CandyButton1[2],
                rig->Command35, rig->Command27, rig->Command26, rig->Command22, rig->Command28};
    }
    std::vector<ui::Label*> labels()
    {
        return {rig->LabelTwo, rig->LabelSix, rig->LabelTwelve, rig->LabelSeventeen, rig->LabelThirty, rig->LabelSixty,
                rig->Red160,   rig->Red80,    rig->Red40,       rig->Red20,          rig->Red15,       rig->Red10,
                rig->GreenUSB, rig->GreenLSB, rig->GreenCW,     rig->GreenAM,        rig->GreenFM,     rig->GreenRtty,
                rig->YellowGen, rig->VioletUp, rig->VioletRight, rig->BlueLeft,      rig->BlueRight};
    }
    void expectLarge(bool on)
    {
        EXPECT_EQ(Module::IsFormVisible<LDisplay>(), on);
        EXPECT_EQ(LargeDisplayOn != 0, on);
        for (CandyButton* b : replaced())
            EXPECT_EQ(b->isHidden(), on) << b->objectName().toStdString();
        // Three more buttons go away with the large display.
        for (CandyButton* b : {rig->command47, rig->Command55, rig->Command56})
            EXPECT_EQ(b->isHidden(), on) << b->objectName().toStdString();
        for (ui::Label* l : labels())
            EXPECT_EQ(l->isHidden(), !on) << l->objectName().toStdString();
        // The text box grows with its font: at 15 twips a pixel, 795 is 53 pixels and 1035 is 69.
        EXPECT_EQ(rig->Text6->height(), ui::toPixels(on ? 1035 : 795));
        EXPECT_EQ(rig->Text6->font().pointSize(), on ? 18 : 14);
    }
};

TEST_F(RigLargeDisplayTest, TwoCallsSwitchOnAndBackAndClosingTheWindowRestoresToo)
{
    expectLarge(false);
    rig->DispLarge(QString());
    expectLarge(true);
    rig->DispLarge(QString());
    expectLarge(false);
    // Closing the large display by its close box puts the panel back as well.
    rig->DispLarge(QString());
    // This bypasses DispLarge, so the window's own closing has to clear LargeDisplayOn and bring
    // the keys back.
    ui::form<LDisplay>()->close();
    expectLarge(false);
}

TEST_F(RigLargeDisplayTest, LabelsReturnToTheirRestingColours)
{
    rig->DispLarge(QString());
    // White is no label's expected colour, so it marks what SwitchColor must repaint.
    rigpanel::setBackColor(rig->Red10, 0xFFFFFF);
    rigpanel::setBackColor(rig->Red15, 0xFFFFFF);
    rigpanel::setBackColor(rig->GreenCW, 0xFFFFFF);
    // Changed after the display came on, so GreenCW has to take the setting as it is when
    // SwitchColor runs.
    ButtonOnColor = 0x00FF80;
    rig->SwitchColor(QString());
    // In OLE order 0x00FFFF is yellow and 0x0000FF red, so these two resting colours differ
    // despite the similar names.
    EXPECT_EQ(rigpanel::backColor(rig->Red10), 0x00FFFFu);
    EXPECT_EQ(rigpanel::backColor(rig->Red15), 0x0000FFu);
    EXPECT_EQ(rigpanel::backColor(rig->GreenCW), rigpanel::ole(ButtonOnColor));
    EXPECT_EQ(rigpanel::backColor(rig->LabelTwo), 0xFFFF00u);
}

} // namespace

namespace {

// The white line under the slider names runs between them and the sliders
// and stops short of the mode and band keys: it crosses no key and no
// caption (it ran through "CW", "40", "17" and "220" and the names).
TEST_F(RigPanelLookTest, TheLineUnderTheSliderNamesCrossesNoKeyAndNoCaption)
{
    rig->show();
    for (int n : {12}) {
        const QFrame* line = rig->Line[static_cast<size_t>(n)];
        ASSERT_NE(line, nullptr);
        // The search goes through all levels, but geometry() is relative to the parent. Only
        // direct children of Panel are compared, since deeper widgets use other coordinates.
        for (const QWidget* w : rig->Panel->findChildren<QWidget*>()) {
            const bool control = qobject_cast<const CandyButton*>(w) || qobject_cast<const ui::Label*>(w);
            if (!control || w->isHidden() || w->parentWidget() != rig->Panel || w->width() <= 1)
                continue;
            // Rectangles that merely touch do not intersect, so a key may begin right where the
            // line ends.
            EXPECT_FALSE(line->geometry().intersects(w->geometry()))
                << line->objectName().toStdString() << " crosses " << w->objectName().toStdString() << " \""
                << w->accessibleName().toStdString() << "\"";
        }
    }
}

} // namespace
