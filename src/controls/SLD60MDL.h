#pragma once
// The slider module: home-made sliders drawn into picture boxes.
//
// Each slider is a record of Sliders (1 to 17) holding its look, its scale
// and its state. Everything is measured in twips of the picture; "px" below
// is one screen pixel in twips (TwipsPerPixel). Value and thumb position are
// tied by one rule: with v = (Max - Min) / Steps, a vertical slider has
// Value = Max - v * Position and a horizontal one Value = Min + v * Position.
//
// Routines without their own error handling pass errors to the caller:
// a Steps of 0 raises error 11 (division by zero), a corner or border outside
// the 16-bit range error 6 (overflow).
#include "controls/ColorMath.h"

#include <QString>
#include <array>
#include <cstdint>

namespace ui {
class PictureBox;
}

struct SliderFont
{
    QString Name;
    int16_t Size = 0;
    int16_t Bold = 0;
    int16_t Italic = 0;
    ColorMath::OleColor Color = 0; // captions and tick marks
};

struct SliderRecord
{
    int16_t Orientation = 0; // 1 horizontal, 2 vertical; others draw nothing
    int16_t BodyStyle = 0;   // 1 raised, 2 sunken, others no edges
    int16_t BodyBorder = 0;  // edge width (twips); also the caption distance and dead zone
    int16_t BodyInset = 0;
    ColorMath::OleColor BodyColor = 0;
    int16_t ThumbStyle = 0;
    int16_t ThumbBorder = 0; // edge width (twips); also widens the lane on its left or top
    int16_t ThumbInset = 0;
    ColorMath::OleColor ThumbColor = 0;
    int16_t ThumbHeight = 0; // twips, in both orientations
    int16_t ThumbWidth = 0;
    int16_t WholeSteps = 0;  // pointer moves snap to whole steps
    int16_t Steps = 0;       // Steps + 1 tick marks; at least 1
    float Max = 0;           // value at the top (vertical) or right end (horizontal)
    float Min = 0;           // value at the other end; -1000 or less marks a bipolar slider
    SliderFont Font;
    QString MinCaption;
    QString MaxCaption;
    float TrackFraction = 0; // the margin at each end is (1 - TrackFraction) * length
    float Value = 0;
    float Position = 0;      // thumb position in steps from the top or left end
    int16_t Dragging = 0;
    float LastY = 0;         // last pointer coordinates after clamping
    float LastX = 0;
};

// Program-wide slider colours, copied into a record when it is set up.
inline ColorMath::OleColor SliderBodyColor = ColorMath::RGB(128, 128, 128);
inline ColorMath::OleColor SliderThumbColor = ColorMath::RGB(64, 64, 64);

namespace SLD60MDL {

// Records 1 to 17 (element 0 unused). Record n belongs to element n of the
// rig window's slider pictures; record 2 is never set up or drawn; record 1
// is also the chooser's preview slider.
inline std::array<SliderRecord, 18> Sliders{};

// The screen's twips per pixel, and two and three pixels, recomputed by
// every set-up routine.
inline int16_t TwipsPerPixel = 15;
inline int16_t TwoPixels = 30;
inline int16_t ThreePixels = 45;

// Set-up: prepares the picture and fills record n with its set-up values
// (Value 0, Position 2, not dragging, the default scale).
void InitSlider1(ui::PictureBox& picture);
void InitSlider3(ui::PictureBox& picture);
void InitSlider4(ui::PictureBox& picture);
void InitSlider5(ui::PictureBox& picture);
void InitSlider6(ui::PictureBox& picture);
void InitSlider7(ui::PictureBox& picture);
void InitSlider8(ui::PictureBox& picture);
void InitSlider9(ui::PictureBox& picture);
void InitSlider10(ui::PictureBox& picture);
void InitSlider11(ui::PictureBox& picture);
void InitSlider12(ui::PictureBox& picture);
void InitSlider13(ui::PictureBox& picture);
void InitSlider14(ui::PictureBox& picture);
void InitSlider15(ui::PictureBox& picture);
void InitSlider16(ui::PictureBox& picture);
void InitSlider17(ui::PictureBox& picture);
// Record 1 set up for the chooser's preview picture.
void InitPreviewSlider(ui::PictureBox& picture);
// The set-up routine of slider n (1, 3 to 17); false for any other number.
bool InitSlider(int n, ui::PictureBox& picture);

// Paints the whole slider: body, captions, tick marks and thumb.
void DrawSlider(SliderRecord& record, ui::PictureBox& picture);
// Repaints the lane and the thumb at Position.
void DrawThumb(SliderRecord& record, ui::PictureBox& picture);
// Sets Dragging when the point lies in the thumb's lane; never clears it.
void HitThumb(SliderRecord& record, ui::PictureBox& picture, float X, float Y);
// Moves the thumb to the pointer, sets Position and Value and repaints the
// thumb; the clamped coordinate along the axis is written back.
void MoveThumb(SliderRecord& record, ui::PictureBox& picture, float& X, float& Y);
// Moves the thumb of rig slider n to the Value already stored in record n.
// Does nothing before the rig window's first activation or while a slider
// is pressed; any error ends it quietly.
void UpdateSlider(int n);

// A filled box with 3-D edges: style 1 raised, 2 sunken; inset draws the
// fill inside the edges with a black outline.
void DrawBox3D(ui::PictureBox& picture, int16_t x1, int16_t y1, int16_t x2, int16_t y2, ColorMath::OleColor colour,
               int16_t style, int16_t border, int16_t inset);
// Prints a text inside a box: alignment "left", "right" or "center" (any
// case), vertical place by fraction (0.5 centres); any other alignment
// prints at the current position.
void PrintCaption(ui::PictureBox& picture, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const QString& text,
                  const QString& alignment, float fraction);
void SetSliderFont(const SliderFont& font, ui::PictureBox& picture);

} // namespace SLD60MDL
