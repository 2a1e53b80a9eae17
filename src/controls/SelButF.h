#pragma once
// "Select Background and Buttons": chooses the rig window's background, the
// face colour, look, bright colour and caption colour of its buttons, the
// colour of a function button that is on, and the two slider colours.
//
// Every choice goes at once into the shared rig panel colours and slider
// colours; sample buttons and a preview show the result. Apply makes the rig
// window repaint from the settings and closes the chooser.
#include "controls/ColorMath.h"
#include "ui/Form.h"

#include <QImage>
#include <array>
#include <cstdint>

class CandyButton;
class QLabel;
class QPushButton;
class QWidget;
namespace ui {
class PictureBox;
}

class SelButF : public ui::Form
{
    Q_OBJECT
public:
    using OleColor = ColorMath::OleColor;

    // The colour columns, left to right (the sample column stands between
    // Button Color and Button Bright).
    enum Column { RigColor = 0, ButtonColor, ButtonBright, TextColor, ButtonOn, SliderBack, SliderButton };
    static constexpr int ColumnCount = 7;
    static constexpr int SwatchCount = 5;
    static constexpr int SampleCount = 10;

    SelButF();
    void Form_Load() override;

    // What has been chosen in this run; the choices outlive the window.
    static inline bool TypeChosen = false;
    static inline bool ColorChosen = false;
    static inline bool BackgroundChosen = false;
    struct RGBValues
    {
        int16_t Red;
        int16_t Green;
        int16_t Blue;
    };
    // The last colour picked from a spectrum.
    static inline RGBValues PickedColor{0, 0, 0};

    // Controls.
    QLabel* Instruction = nullptr;
    std::array<std::array<QPushButton*, SwatchCount>, ColumnCount> Swatch{};
    std::array<ui::PictureBox*, ColumnCount> Picker{};
    // Samples 0 to 7 show STYLE 0 to 7; 8 previews a function button that is
    // off, 9 one that is on.
    std::array<CandyButton*, SampleCount> Sample{};
    QWidget* PreviewBox = nullptr;
    ui::PictureBox* PreviewSlider = nullptr;
    QPushButton* RestoreDefaults = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* SliderDefaults = nullptr;
    QPushButton* ApplySliderColor = nullptr;

    // The colour a swatch stands for, and the preview box's colour.
    OleColor SwatchColor(int column, int index) const;
    OleColor PreviewColor() const { return previewColor_; }

    // Handlers.
    void Swatch_Click(int column, int index);
    void Sample_Click(int index);
    void Picker_MouseDown(int column, qint16 Button, qint16 Shift, float X, float Y);
    // Reads the colour of the picker at (X, Y) (twips) into the record.
    void GetColors(ui::PictureBox& picture, float X, float Y, RGBValues& colour);
    void Apply_Click();
    void RestoreDefaults_Click();
    void SliderDefaults_Click();
    void ApplySliderColor_Click();
    void Close_Click();

    // The hue-by-lightness image of the pickers, 71 x 137 pixels.
    static QImage SpectrumImage();

private:
    // What a choice of colour k in a column does; a swatch of a light or
    // dark button colour also sets the caption colours.
    void ChooseColor(int column, OleColor k, bool fromSwatch, int swatchIndex);
    void setPreviewColor(OleColor colour);
    void redrawPreviewSlider();

    OleColor previewColor_ = ColorMath::sys::ButtonFace;
};
