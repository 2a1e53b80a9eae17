#include "controls/SelButF.h"

#include "controls/CandyButton.h"
#include "core/Module.h"
#include "controls/SLD60MDL.h"
#include "core/startup/StartupState.h"
#include "platform/Errors.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/PictureBox.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPushButton>

using ColorMath::OleColor;
using ColorMath::RGB;

namespace {

// Layout, in twips.
constexpr int kClientWidth = 12945;
constexpr int kClientHeight = 6075;
constexpr int kSwatchWidth = 1155;
constexpr int kSwatchHeight = 435;
constexpr int kSwatchTop = 840;
constexpr int kSwatchStep = 495;
constexpr int kPickerWidth = 1110;
constexpr int kPickerHeight = 2025;
constexpr int kPickerTop = 3360;
constexpr int kSampleLeft = 3375;
constexpr int kSampleWidth = 1200;
constexpr int kSampleHeight = 390;
constexpr int kSampleStep = 450;
constexpr int kBottomRow = 5580;
constexpr int kButtonHeight = 405;

// Left edges of the colour columns.
constexpr int kColumnLeft[SelButF::ColumnCount] = {240, 1545, 5145, 6645, 8100, 9510, 10845};

const char* const kHeading[SelButF::ColumnCount] = {nullptr,       nullptr,     "Button Bright", "Text Color",
                                                    "Button ON",   "Slider Back", "Slider Button"};
const char* const kColumnName[SelButF::ColumnCount] = {"RIG Color",   "Button Color", "Button Bright", "Text Color",
                                                       "Button ON",   "Slider Back",  "Slider Button"};

constexpr OleColor kButtonSwatches[SelButF::SwatchCount] = {ColorMath::sys::WindowBackground, RGB(192, 192, 192),
                                                            RGB(128, 128, 128), RGB(64, 64, 64), RGB(0, 0, 0)};
constexpr OleColor kSliderSwatches[SelButF::SwatchCount] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                                            RGB(64, 64, 64), RGB(0, 0, 0)};
const char* const kButtonSwatchNames[SelButF::SwatchCount] = {"window colour", "light grey", "grey", "dark grey",
                                                              "black"};
const char* const kSliderSwatchNames[SelButF::SwatchCount] = {"white", "light grey", "grey", "dark grey", "black"};

QRect twips(int left, int top, int width, int height)
{
    return QRect(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

bool isSliderColumn(int column) { return column == SelButF::SliderBack || column == SelButF::SliderButton; }

QString errorText(const QString& tag, const platform::RuntimeError& e)
{
    return tag + QString::number(e.number()) + QStringLiteral("\n") + e.description();
}

} // namespace

SelButF::SelButF()
{
    setCaption(QStringLiteral("Select Background and Buttons"));
    resize(ui::toPixels(kClientWidth), ui::toPixels(kClientHeight));

    // The slider section's panel lies behind its two columns.
    auto* sliderPanel = new QLabel(this);
    sliderPanel->setObjectName(QStringLiteral("SliderPanel"));
    sliderPanel->setGeometry(twips(9420, 240, 3435, 5760));
    sliderPanel->setAutoFillBackground(true);
    QPalette panelPalette = sliderPanel->palette();
    panelPalette.setColor(QPalette::Window, QColor(192, 192, 192));
    sliderPanel->setPalette(panelPalette);
    sliderPanel->setFrameShape(QFrame::Box);
    sliderPanel->setAccessibleName(QStringLiteral("SliderColor Definition"));
    auto* panelTitle = new QLabel(QStringLiteral("SliderColor Definition"), this);
    panelTitle->setGeometry(twips(9510, 270, 3300, 240));

    // The preview box behind the sample buttons.
    PreviewBox = new QWidget(this);
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    PreviewBox->setGeometry(twips(kSampleLeft - 330, 600, 1860, 4920));
    PreviewBox->setAutoFillBackground(true);
    PreviewBox->setAccessibleName(QStringLiteral("Background preview"));
    setPreviewColor(ColorMath::sys::ButtonFace);

    Instruction = new QLabel(
        QStringLiteral(
            "Select Rig Color, Button Color, Button Type, Button Bright, Text Color, Then Button On in that order"),
        this);
    Instruction->setGeometry(twips(240, 90, 9000, 300));

    auto heading = [this](const QString& text, int left, int width) {
        auto* l = new QLabel(text, this);
        l->setGeometry(twips(left, 540, width, 255));
    };
    heading(QStringLiteral("  RIG Color           Button Color           "), kColumnLeft[RigColor], 2700);
    heading(QStringLiteral("Type"), kSampleLeft, kSampleWidth);
    for (int c = ButtonBright; c < ColumnCount; ++c)
        heading(QString::fromLatin1(kHeading[c]), kColumnLeft[c], 1400);

    for (int c = 0; c < ColumnCount; ++c) {
        for (int i = 0; i < SwatchCount; ++i) {
            auto* swatch = new QPushButton(this);
            swatch->setObjectName(QStringLiteral("Swatch%1_%2").arg(c).arg(i));
            swatch->setGeometry(twips(kColumnLeft[c], kSwatchTop + i * kSwatchStep, kSwatchWidth, kSwatchHeight));
            const QColor colour = ColorMath::ToQColor(SwatchColor(c, i));
            swatch->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }")
                                      .arg(colour.name()));
            const char* name = isSliderColumn(c) ? kSliderSwatchNames[i] : kButtonSwatchNames[i];
            swatch->setAccessibleName(QStringLiteral("%1: %2").arg(QString::fromLatin1(kColumnName[c]),
                                                                   QString::fromLatin1(name)));
            connect(swatch, &QPushButton::clicked, this, [this, c, i] { Swatch_Click(c, i); });
            Swatch[static_cast<size_t>(c)][static_cast<size_t>(i)] = swatch;
        }
        auto* picker = new ui::PictureBox(this);
        picker->setObjectName(QStringLiteral("Picker%1").arg(c));
        picker->setGeometry(twips(kColumnLeft[c], kPickerTop, kPickerWidth, kPickerHeight));
        picker->setBackColor(ColorMath::ToQColor(ColorMath::sys::WindowBackground));
        picker->setPicture(SpectrumImage());
        picker->setAccessibleName(QStringLiteral("%1 spectrum").arg(QString::fromLatin1(kColumnName[c])));
        connect(picker, &ui::PictureBox::MouseDown, this,
                [this, c](qint16 b, qint16 s, float x, float y) { Picker_MouseDown(c, b, s, x, y); });
        Picker[static_cast<size_t>(c)] = picker;
    }

    for (int i = 0; i < SampleCount; ++i) {
        QFont tahoma = font();
        tahoma.setFamily(QStringLiteral("Tahoma"));
        PropertyBag design{{QStringLiteral("Caption"), QStringLiteral("Button")},
                           {QStringLiteral("Font"), tahoma},
                           {QStringLiteral("Style"), i < 8 ? i : 7}};
        if (i == 8)
            design.WriteProperty(QStringLiteral("ColorButtonUp"), RGB(128, 128, 128));
        if (i == 9)
            design.WriteProperty(QStringLiteral("ColorButtonUp"), RGB(0, 255, 0));
        auto* sample = new CandyButton(design, this);
        sample->setObjectName(QStringLiteral("Sample%1").arg(i));
        sample->setGeometry(twips(kSampleLeft, kSwatchTop + i * kSampleStep, kSampleWidth, kSampleHeight));
        sample->setAccessibleName(i < 8 ? QStringLiteral("Button type %1").arg(i)
                                        : (i == 8 ? QStringLiteral("Button OFF") : QStringLiteral("Button ON")));
        connect(sample, &CandyButton::Click, this, [this, i] { Sample_Click(i); });
        Sample[static_cast<size_t>(i)] = sample;
    }
    auto* offLabel = new QLabel(QStringLiteral("   OFF"), this);
    offLabel->setGeometry(twips(kSampleLeft + kSampleWidth + 30, kSwatchTop + 8 * kSampleStep + 60, 500, 255));
    auto* onLabel = new QLabel(QStringLiteral("    ON"), this);
    onLabel->setGeometry(twips(kSampleLeft + kSampleWidth + 30, kSwatchTop + 9 * kSampleStep + 60, 500, 255));

    PreviewSlider = new ui::PictureBox(this);
    PreviewSlider->setObjectName(QStringLiteral("PreviewSlider"));
    PreviewSlider->setGeometry(twips(12300, kSwatchTop, 330, 1935));
    PreviewSlider->setAccessibleName(QStringLiteral("Slider preview"));

    auto button = [this](const QString& caption, int left, int width) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(twips(left, kBottomRow, width, kButtonHeight));
        return b;
    };
    RestoreDefaults = button(QStringLiteral("Restore Defaults"), 240, 1800);
    ApplyButton = button(QStringLiteral("Apply"), 3375, 1200);
    CloseButton = button(QStringLiteral("Close"), 6645, 1200);
    SliderDefaults = button(QStringLiteral("Restore Defaults"), 9480, 1500);
    ApplySliderColor = button(QStringLiteral("Apply Slider Color"), 11040, 1770);
    RestoreDefaults->setAccessibleName(QStringLiteral("Restore Default Button Colors"));
    SliderDefaults->setAccessibleName(QStringLiteral("Restore Default Slider Colors"));
    connect(RestoreDefaults, &QPushButton::clicked, this, [this] { RestoreDefaults_Click(); });
    connect(ApplyButton, &QPushButton::clicked, this, [this] { Apply_Click(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { Close_Click(); });
    connect(SliderDefaults, &QPushButton::clicked, this, [this] { SliderDefaults_Click(); });
    connect(ApplySliderColor, &QPushButton::clicked, this, [this] { ApplySliderColor_Click(); });
}

void SelButF::Form_Load()
{
    if (ShuttingDown != 0)
        return;
    Module1::SetTopMost(this, -1);
    redrawPreviewSlider();
}

OleColor SelButF::SwatchColor(int column, int index) const
{
    if (index < 0 || index >= SwatchCount)
        return 0;
    return isSliderColumn(column) ? kSliderSwatches[index] : kButtonSwatches[index];
}

void SelButF::setPreviewColor(OleColor colour)
{
    previewColor_ = colour;
    QPalette pal = PreviewBox->palette();
    pal.setColor(QPalette::Window, ColorMath::ToQColor(colour));
    PreviewBox->setPalette(pal);
}

void SelButF::redrawPreviewSlider()
{
    SLD60MDL::InitPreviewSlider(*PreviewSlider);
    SLD60MDL::DrawSlider(SLD60MDL::Sliders[1], *PreviewSlider);
}

void SelButF::ChooseColor(int column, OleColor k, bool fromSwatch, int swatchIndex)
{
    switch (column) {
    case RigColor:
        setPreviewColor(k);
        PanelBackColor = k;
        BackgroundChosen = true;
        break;
    case ButtonColor:
        for (CandyButton* s : Sample) {
            s->setColorButtonUp(k);
            s->setColorBright(k);
        }
        if (fromSwatch) {
            // Light faces take black captions; dark ones white, except on
            // the two grey looks (STYLE 0 and 1), whose faces stay light.
            const bool light = swatchIndex <= 1;
            for (int i = 0; i < SampleCount; ++i)
                Sample[static_cast<size_t>(i)]->setForeColor(light || i < 2 ? ColorMath::Black : ColorMath::White);
            ButtonTextColor = light ? ColorMath::Black : ColorMath::White;
        }
        ColorChosen = true;
        ButtonUpColor = k;
        ButtonOffColor = k;
        break;
    case ButtonBright:
        ButtonBrightColor = k;
        Sample[8]->setColorBright(k);
        Sample[9]->setColorBright(k);
        break;
    case TextColor:
        Sample[8]->setForeColor(k);
        Sample[9]->setForeColor(k);
        ButtonTextColor = Sample[8]->ForeColor();
        break;
    case ButtonOn:
        ButtonOnColor = k;
        Sample[9]->setColorButtonUp(k);
        break;
    case SliderBack:
        SliderBodyColor = k;
        redrawPreviewSlider();
        break;
    case SliderButton:
        SliderThumbColor = k;
        redrawPreviewSlider();
        break;
    default: break;
    }
}

void SelButF::Swatch_Click(int column, int index) { ChooseColor(column, SwatchColor(column, index), true, index); }

void SelButF::Sample_Click(int index)
{
    const CandyButton* chosen = Sample[static_cast<size_t>(index)];
    const OleColor up = chosen->ColorButtonUp();
    const OleColor bright = chosen->ColorBright();
    const OleColor fore = chosen->ForeColor();
    const int32_t style = chosen->STYLE();
    for (int target : {8, 9}) {
        CandyButton* s = Sample[static_cast<size_t>(target)];
        s->setColorButtonUp(up);
        s->setColorBright(bright);
        s->setForeColor(fore);
        s->setSTYLE(style);
    }
    TypeChosen = true;
    ButtonStyle = static_cast<int16_t>(index);
}

void SelButF::GetColors(ui::PictureBox& picture, float X, float Y, RGBValues& colour)
{
    try {
        const QColor c = picture.Point(X, Y);
        if (!c.isValid())
            throw platform::RuntimeError(platform::err::InvalidProcedureCall,
                                         QStringLiteral("Invalid procedure call or argument"));
        const OleColor value = ColorMath::FromQColor(c);
        // Six hexadecimal digits, blue first: "BBGGRR".
        const QString hex = QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
        colour.Blue = static_cast<int16_t>(hex.mid(0, 2).toInt(nullptr, 16));
        colour.Green = static_cast<int16_t>(hex.mid(2, 2).toInt(nullptr, 16));
        colour.Red = static_cast<int16_t>(hex.mid(4, 2).toInt(nullptr, 16));
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(errorText(QStringLiteral("Error en frmMain.GetColors ; "), e));
    }
}

void SelButF::Picker_MouseDown(int column, qint16, qint16, float X, float Y)
{
    try {
        GetColors(*Picker[static_cast<size_t>(column)], X, Y, PickedColor);
        const OleColor k = RGB(PickedColor.Red, PickedColor.Green, PickedColor.Blue);
        ChooseColor(column, k, false, -1);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(errorText(QStringLiteral("Error en frmMain.Pic1_MouseDown ; "), e));
    }
}

void SelButF::Apply_Click()
{
    if (!ColorChosen) {
        ui::msgBox(QStringLiteral("Please select a color"));
        return;
    }
    if (!TypeChosen) {
        ui::msgBox(QStringLiteral("Please select a button type"));
        return;
    }
    if (!BackgroundChosen) {
        ui::msgBox(QStringLiteral("Please select a background color"));
        return;
    }
    PanelBackColor = previewColor_;
    ui::form<RIGform>()->SetBColor();
    ui::unload(this);
}

void SelButF::RestoreDefaults_Click()
{
    PanelBackColor = RGB(64, 64, 64);
    ButtonUpColor = RGB(128, 128, 128);
    ButtonOffColor = RGB(128, 128, 128);
    ButtonStyle = 7;
    ButtonTextColor = RGB(0, 0, 0);
    ButtonBrightColor = RGB(192, 192, 192);
    ButtonOnColor = RGB(0, 255, 0);
    ui::form<RIGform>()->SetBColor();
    ui::unload(this);
}

void SelButF::SliderDefaults_Click()
{
    SliderBodyColor = RGB(128, 128, 128);
    SliderThumbColor = RGB(64, 64, 64);
    redrawPreviewSlider();
}

void SelButF::ApplySliderColor_Click()
{
    RIGform* rig = ui::form<RIGform>();
    for (int n = 1; n <= 17; ++n) {
        if (n == 2)
            continue;
        ui::PictureBox& picture = *rig->Picture6[static_cast<size_t>(n)];
        // The set-up gives the new colours; the rig's scale and value stay.
        SliderRecord& record = SLD60MDL::Sliders[static_cast<size_t>(n)];
        const SliderRecord kept = record;
        SLD60MDL::InitSlider(n, picture);
        record.Max = kept.Max;
        record.Min = kept.Min;
        record.Steps = kept.Steps;
        record.Value = kept.Value;
        record.Position = kept.Position;
        SLD60MDL::DrawSlider(record, picture);
    }
}

void SelButF::Close_Click() { ui::unload(this); }

QImage SelButF::SpectrumImage()
{
    QImage img(71, 137, QImage::Format_RGB32);
    for (int x = 0; x < img.width(); ++x) {
        const int hue = x * 359 / (img.width() - 1);
        for (int y = 0; y < img.height(); ++y) {
            const int lightness = 245 - y * 235 / (img.height() - 1);
            img.setPixelColor(x, y, QColor::fromHsl(hue, 255, lightness));
        }
    }
    return img;
}
