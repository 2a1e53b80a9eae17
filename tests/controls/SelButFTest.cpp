#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "controls/SelButF.h"
#include "core/startup/StartupState.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/PictureBox.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using ColorMath::OleColor;
using ColorMath::RGB;

namespace {

OleColor asColour(double value) { return static_cast<OleColor>(static_cast<int64_t>(value)); }

// Each test starts from a fresh run: no choices made, the rig window's
// start-up colours, and a rig window holding one panel button.
class SelButFTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelButF::TypeChosen = SelButF::ColorChosen = SelButF::BackgroundChosen = false;
        SelButF::PickedColor = {0, 0, 0};
        ButtonUpColor = ButtonOffColor = ButtonBrightColor = RGB(128, 128, 128);
        ButtonTextColor = RGB(255, 255, 255);
        PanelBackColor = RGB(64, 64, 64);
        ButtonOnColor = RGB(0, 255, 0);
        ButtonStyle = 7;
        SliderBodyColor = RGB(128, 128, 128);
        SliderThumbColor = RGB(64, 64, 64);
        SLD60MDL::Sliders = {};
        ShuttingDown = 0;
        rig = ui::form<RIGform>();
        panelButton = new CandyButton(PropertyBag{{"Caption", "USB"}, {"Style", 7}}, rig);
        panelButton->setGeometry(0, 70, 60, 24);
        chooser = ui::form<SelButF>();
        chooser->show();
    }
    void TearDown() override { ShuttingDown = 0; }

    std::vector<OleColor> foreColours() const
    {
        std::vector<OleColor> out;
        for (CandyButton* s : chooser->Sample)
            out.push_back(s->ForeColor());
        return out;
    }

    static OleColor at(const ui::PictureBox& p, int x, int y)
    {
        return ColorMath::FromQColor(QColor::fromRgb(p.image().pixel(x, y)));
    }

    RIGform* rig = nullptr;
    CandyButton* panelButton = nullptr;
    SelButF* chooser = nullptr;
};

TEST_F(SelButFTest, ApplyNamesTheFirstMissingChoice)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    chooser->Apply_Click();
    chooser->Swatch_Click(SelButF::ButtonColor, 2);
    chooser->Apply_Click();
    chooser->Sample_Click(4);
    chooser->Apply_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList({"Please select a color", "Please select a button type",
                                              "Please select a background color"}));
    EXPECT_TRUE(ui::isLoaded<SelButF>());
    EXPECT_EQ(panelButton->STYLE(), 7); // the rig window was not repainted
}

TEST_F(SelButFTest, ChoicesGoIntoTheSettingsAndApplyRepaintsTheRigWindow)
{
    chooser->Swatch_Click(SelButF::RigColor, 4);
    EXPECT_EQ(asColour(PanelBackColor), RGB(0, 0, 0));
    EXPECT_EQ(chooser->PreviewColor(), RGB(0, 0, 0));
    chooser->Swatch_Click(SelButF::ButtonColor, 3);
    EXPECT_EQ(asColour(ButtonUpColor), RGB(64, 64, 64));
    EXPECT_EQ(asColour(ButtonOffColor), RGB(64, 64, 64));
    for (CandyButton* s : chooser->Sample) {
        EXPECT_EQ(s->ColorButtonUp(), RGB(64, 64, 64));
        EXPECT_EQ(s->ColorBright(), RGB(64, 64, 64));
    }
    chooser->Sample_Click(3);
    EXPECT_EQ(ButtonStyle, 3);
    EXPECT_EQ(chooser->Sample[8]->STYLE(), 3);
    EXPECT_EQ(chooser->Sample[9]->STYLE(), 3);
    chooser->Swatch_Click(SelButF::ButtonBright, 1);
    EXPECT_EQ(asColour(ButtonBrightColor), RGB(192, 192, 192));
    EXPECT_EQ(chooser->Sample[9]->ColorBright(), RGB(192, 192, 192));
    EXPECT_EQ(chooser->Sample[3]->ColorBright(), RGB(64, 64, 64));
    chooser->Swatch_Click(SelButF::TextColor, 1);
    EXPECT_EQ(asColour(ButtonTextColor), RGB(192, 192, 192));
    EXPECT_EQ(chooser->Sample[8]->ForeColor(), RGB(192, 192, 192));
    chooser->Swatch_Click(SelButF::ButtonOn, 2);
    EXPECT_EQ(asColour(ButtonOnColor), RGB(128, 128, 128));
    EXPECT_EQ(chooser->Sample[9]->ColorButtonUp(), RGB(128, 128, 128));
    EXPECT_EQ(chooser->Sample[8]->ColorButtonUp(), RGB(64, 64, 64));

    chooser->ApplyButton->click();
    EXPECT_FALSE(ui::isLoaded<SelButF>());
    EXPECT_EQ(panelButton->ColorButtonUp(), RGB(64, 64, 64));
    EXPECT_EQ(panelButton->ColorBright(), RGB(192, 192, 192));
    EXPECT_EQ(panelButton->ForeColor(), RGB(192, 192, 192));
    EXPECT_EQ(panelButton->STYLE(), 3);
    EXPECT_EQ(rig->palette().color(QPalette::Window), QColor(0, 0, 0));
}

TEST_F(SelButFTest, ButtonColourSetsCaptionColoursByLightness)
{
    const OleColor black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    struct Case { int swatch; std::vector<OleColor> fore; OleColor text; };
    const std::vector<OleColor> allBlack(10, black);
    std::vector<OleColor> dark(10, white);
    dark[0] = dark[1] = black;
    const Case cases[] = {{0, allBlack, black}, {1, allBlack, black}, {2, dark, white}, {3, dark, white},
                          {4, dark, white}};
    for (const auto& c : cases) {
        chooser->Swatch_Click(SelButF::ButtonColor, c.swatch);
        EXPECT_EQ(foreColours(), c.fore) << "swatch " << c.swatch;
        EXPECT_EQ(asColour(ButtonTextColor), c.text) << "swatch " << c.swatch;
    }
    // The window colour swatch stands for the system colour itself.
    chooser->Swatch_Click(SelButF::ButtonColor, 0);
    EXPECT_EQ(asColour(ButtonUpColor), ColorMath::sys::WindowBackground);
}

TEST_F(SelButFTest, TypeChosenAfterTheOnColourResetsIt)
{
    chooser->Swatch_Click(SelButF::ButtonOn, 4);
    EXPECT_EQ(chooser->Sample[9]->ColorButtonUp(), RGB(0, 0, 0));
    QTest::mouseClick(chooser->Sample[5], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(SelButF::TypeChosen);
    EXPECT_EQ(ButtonStyle, 5);
    EXPECT_EQ(chooser->Sample[9]->ColorButtonUp(), chooser->Sample[5]->ColorButtonUp());
    chooser->Swatch_Click(SelButF::ButtonOn, 4);
    EXPECT_EQ(chooser->Sample[9]->ColorButtonUp(), RGB(0, 0, 0));
}

TEST_F(SelButFTest, FacelessSampleAsTypeGivesFacelessPanelButtons)
{
    chooser->Swatch_Click(SelButF::ButtonColor, 1);
    chooser->Sample_Click(9);
    chooser->Swatch_Click(SelButF::RigColor, 2);
    chooser->Apply_Click();
    EXPECT_EQ(ButtonStyle, 9);
    EXPECT_EQ(panelButton->STYLE(), 9);
}

TEST_F(SelButFTest, ReopenedChooserAppliesAtOnceWithItsDesignBackground)
{
    chooser->Swatch_Click(SelButF::RigColor, 3);
    chooser->Swatch_Click(SelButF::ButtonColor, 1);
    chooser->Sample_Click(2);
    chooser->Apply_Click();
    ASSERT_FALSE(ui::isLoaded<SelButF>());
    EXPECT_EQ(asColour(PanelBackColor), RGB(64, 64, 64));

    // No message: the choices of the first opening still count.
    SelButF* again = ui::form<SelButF>();
    EXPECT_EQ(again->PreviewColor(), ColorMath::sys::ButtonFace);
    again->Apply_Click();
    EXPECT_FALSE(ui::isLoaded<SelButF>());
    EXPECT_EQ(asColour(PanelBackColor), ColorMath::sys::ButtonFace);
}

TEST_F(SelButFTest, ClosingKeepsTheChoicesForTheNextRepaint)
{
    chooser->Swatch_Click(SelButF::ButtonColor, 4);
    chooser->CloseButton->click();
    EXPECT_FALSE(ui::isLoaded<SelButF>());
    EXPECT_NE(panelButton->ColorButtonUp(), RGB(0, 0, 0));
    rig->SetBColor();
    EXPECT_EQ(panelButton->ColorButtonUp(), RGB(0, 0, 0));
    EXPECT_EQ(panelButton->ForeColor(), RGB(255, 255, 255));
}

TEST_F(SelButFTest, RestoreDefaultsAppliesTheDefaultPanelColours)
{
    chooser->Swatch_Click(SelButF::ButtonColor, 0);
    chooser->RestoreDefaults->click();
    EXPECT_FALSE(ui::isLoaded<SelButF>());
    EXPECT_EQ(asColour(PanelBackColor), RGB(64, 64, 64));
    EXPECT_EQ(asColour(ButtonUpColor), RGB(128, 128, 128));
    EXPECT_EQ(asColour(ButtonOffColor), RGB(128, 128, 128));
    EXPECT_EQ(asColour(ButtonTextColor), RGB(0, 0, 0));
    EXPECT_EQ(asColour(ButtonBrightColor), RGB(192, 192, 192));
    EXPECT_EQ(asColour(ButtonOnColor), RGB(0, 255, 0));
    EXPECT_EQ(ButtonStyle, 7);
    EXPECT_EQ(panelButton->ColorButtonUp(), RGB(128, 128, 128));
    EXPECT_EQ(panelButton->ColorBright(), RGB(192, 192, 192));
    EXPECT_EQ(panelButton->ForeColor(), RGB(0, 0, 0));
    EXPECT_FALSE(SelButF::ColorChosen && SelButF::TypeChosen); // no choice was needed
}

TEST_F(SelButFTest, SliderColoursShowInThePreviewAndReachTheRigOnlyOnApply)
{
    ui::PictureBox& preview = *chooser->PreviewSlider;
    ui::PictureBox& rigSlider = *rig->Picture6[5];
    SLD60MDL::InitSlider5(rigSlider);
    SLD60MDL::DrawSlider(SLD60MDL::Sliders[5], rigSlider);
    ASSERT_EQ(at(rigSlider, 2, 2), RGB(128, 128, 128));

    chooser->Swatch_Click(SelButF::SliderBack, 4);
    chooser->Swatch_Click(SelButF::SliderButton, 0);
    EXPECT_EQ(SliderBodyColor, RGB(0, 0, 0));
    EXPECT_EQ(SliderThumbColor, RGB(255, 255, 255));
    EXPECT_EQ(SLD60MDL::Sliders[1].BodyColor, RGB(0, 0, 0));
    EXPECT_EQ(SLD60MDL::Sliders[1].ThumbHeight, 27 * 15); // the preview's set-up
    EXPECT_EQ(at(preview, 3, 2), RGB(0, 0, 0));
    EXPECT_EQ(at(preview, 11, 64), RGB(255, 255, 255));
    EXPECT_EQ(at(rigSlider, 2, 2), RGB(128, 128, 128));

    chooser->ApplySliderColor->click();
    EXPECT_TRUE(ui::isLoaded<SelButF>());
    for (int n = 1; n <= 17; ++n) {
        if (n == 2) {
            EXPECT_EQ(rig->Picture6[2], nullptr);
            EXPECT_EQ(SLD60MDL::Sliders[2].Steps, 0);
            continue;
        }
        EXPECT_EQ(at(*rig->Picture6[static_cast<size_t>(n)], 2, 2), RGB(0, 0, 0)) << n;
        EXPECT_EQ(SLD60MDL::Sliders[static_cast<size_t>(n)].ThumbColor, RGB(255, 255, 255)) << n;
        EXPECT_EQ(SLD60MDL::Sliders[static_cast<size_t>(n)].ThumbHeight, 11 * 15) << n;
    }

    chooser->SliderDefaults->click();
    EXPECT_EQ(SliderBodyColor, RGB(128, 128, 128));
    EXPECT_EQ(SliderThumbColor, RGB(64, 64, 64));
    EXPECT_EQ(at(preview, 3, 2), RGB(128, 128, 128));
    EXPECT_EQ(at(preview, 11, 64), RGB(64, 64, 64));
    EXPECT_EQ(at(rigSlider, 2, 2), RGB(0, 0, 0)); // until the next Apply Slider Color
}

TEST_F(SelButFTest, ApplySliderColorKeepsTheRigsScaleAndValues)
{
    // Sliders set up by the loaded rig: a 0..255 scale and a read-back value.
    for (int n : {3, 7, 17}) {
        SLD60MDL::InitSlider(n, *rig->Picture6[static_cast<size_t>(n)]);
        SliderRecord& r = SLD60MDL::Sliders[static_cast<size_t>(n)];
        r.Max = 255;
        r.Min = 0;
        r.Steps = 51;
        r.Value = 120;
        r.Position = 10;
    }
    chooser->Swatch_Click(SelButF::SliderBack, 4);
    chooser->ApplySliderColor->click();
    for (int n : {3, 7, 17}) {
        const SliderRecord& r = SLD60MDL::Sliders[static_cast<size_t>(n)];
        EXPECT_EQ(r.Max, 255) << n;
        EXPECT_EQ(r.Min, 0) << n;
        EXPECT_EQ(r.Steps, 51) << n;
        EXPECT_EQ(r.Value, 120) << n;
        EXPECT_EQ(r.Position, 10) << n;
        EXPECT_EQ(r.BodyColor, RGB(0, 0, 0)) << n;
    }
}

TEST_F(SelButFTest, ApplyKeepsTheRigsFunctionKeyCommands)
{
    for (int n = 1; n <= 9; ++n)
        RigDef.Function[static_cast<size_t>(n)] = QStringLiteral("FN%1;").arg(n);
    chooser->Swatch_Click(SelButF::RigColor, 3);
    chooser->Swatch_Click(SelButF::ButtonColor, 1);
    chooser->Sample_Click(2);
    chooser->Apply_Click();
    ASSERT_FALSE(ui::isLoaded<SelButF>());
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(RigDef.Function[static_cast<size_t>(n)], QStringLiteral("FN%1;").arg(n));
}

TEST_F(SelButFTest, PickersTakeTheExactColourUnderThePointer)
{
    QImage spectrum(4, 4, QImage::Format_RGB32);
    spectrum.fill(Qt::white);
    const QColor columns[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(1, 2, 3), QColor(0, 0, 255)};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            spectrum.setPixelColor(x, y, columns[x]);
    for (ui::PictureBox* p : chooser->Picker)
        p->setPicture(spectrum);
    struct Case { int x; OleColor colour; };
    const Case cases[] = {{0, RGB(255, 0, 0)}, {1, RGB(0, 255, 0)}, {2, RGB(1, 2, 3)}, {3, RGB(0, 0, 255)}};
    for (const auto& c : cases) {
        QTest::mousePress(chooser->Picker[SelButF::RigColor], Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 2));
        QTest::mouseRelease(chooser->Picker[SelButF::RigColor], Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 2));
        EXPECT_EQ(RGB(SelButF::PickedColor.Red, SelButF::PickedColor.Green, SelButF::PickedColor.Blue), c.colour);
        EXPECT_EQ(asColour(PanelBackColor), c.colour);
        EXPECT_TRUE(SelButF::BackgroundChosen);
    }
    // Beyond the image the box's own colour is picked.
    chooser->Picker_MouseDown(SelButF::RigColor, 2, 0, 60, 1000);
    EXPECT_EQ(asColour(PanelBackColor), ColorMath::FromQColor(ColorMath::ToQColor(ColorMath::sys::WindowBackground)));

    // The button colour picker leaves the captions alone.
    const auto fore = foreColours();
    const double text = ButtonTextColor;
    chooser->Picker_MouseDown(SelButF::ButtonColor, 1, 0, 15, 0);
    EXPECT_EQ(asColour(ButtonUpColor), RGB(0, 255, 0));
    EXPECT_EQ(chooser->Sample[0]->ColorButtonUp(), RGB(0, 255, 0));
    EXPECT_EQ(foreColours(), fore);
    EXPECT_EQ(ButtonTextColor, text);
    EXPECT_TRUE(SelButF::ColorChosen);

    chooser->Picker_MouseDown(SelButF::SliderBack, 1, 0, 0, 0);
    EXPECT_EQ(SliderBodyColor, RGB(255, 0, 0));
}

TEST_F(SelButFTest, PickingOutsideThePickerReportsAndKeepsTheLastColour)
{
    chooser->Picker_MouseDown(SelButF::RigColor, 1, 0, 15, 15);
    const auto before = SelButF::PickedColor;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    chooser->Picker_MouseDown(SelButF::TextColor, 1, 0, -30, 5000);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith("Error en frmMain.GetColors ; 5\n"));
    EXPECT_EQ(SelButF::PickedColor.Red, before.Red);
    EXPECT_EQ(SelButF::PickedColor.Green, before.Green);
    EXPECT_EQ(SelButF::PickedColor.Blue, before.Blue);
}

TEST_F(SelButFTest, LoadSetsUpThePreviewAndStaysOnTop)
{
    EXPECT_TRUE(chooser->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(SLD60MDL::Sliders[1].ThumbHeight, 27 * 15);
    EXPECT_EQ(chooser->Caption(), "Select Background and Buttons");
    ui::unload<SelButF>();

    SLD60MDL::Sliders = {};
    ShuttingDown = -1;
    SelButF* late = ui::form<SelButF>();
    ShuttingDown = 0;
    EXPECT_FALSE(late->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(SLD60MDL::Sliders[1].Steps, 0);
}

} // namespace
