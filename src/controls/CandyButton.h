#pragma once
// CandyButton: the custom-drawn push button of nearly every window.
//
// The button paints its face itself, in one of eight looks (STYLE 0 to 7),
// into a persistent surface that its paint event shows. The rounded looks
// give the widget a window mask built pixel by pixel from the rounded
// rectangle test below. Colours are 32-bit numbers as ColorMath describes.
//
// Life cycle: a new button is not Ready and paints nothing until its saved
// properties are read (ReadProperties, the normal way a window builds its
// buttons) or it is initialised as a new button (InitProperties). Property
// writes before that only store values.
//
// Look codes passed to Redraw and the painters: 0 normal, 1 pressed,
// 2 focused, 3 pointer over the button, 4 checked.
#include "controls/ColorMath.h"
#include "controls/PropertyBag.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

// The button's icon: a bitmap or an icon, with its size in HIMETRIC units
// (hundredths of a millimetre). Buttons share the caller's object.
struct ButtonPicture
{
    enum Type { Bitmap = 1, Metafile = 2, Icon = 3 };
    ButtonPicture(Type type, const QImage& image, double dotsPerInch = 96.0);
    Type type;
    QImage image;
    int32_t widthHimetric;
    int32_t heightHimetric;
};
using PicturePtr = std::shared_ptr<ButtonPicture>;
Q_DECLARE_METATYPE(PicturePtr)

class CandyButton : public QWidget
{
    Q_OBJECT
public:
    using OleColor = ColorMath::OleColor;

    enum Look { LookNormal = 0, LookPressed = 1, LookFocused = 2, LookOver = 3, LookChecked = 4 };

    explicit CandyButton(QWidget* parent = nullptr);
    // A button built from its saved properties (an empty bag gives the
    // defaults).
    CandyButton(const PropertyBag& saved, QWidget* parent);
    ~CandyButton() override;

    // Saved properties. Writing leaves out every value equal to its default;
    // reading stores the values directly (no clamping, no repaint, no
    // PropertyChanged), sets the pointer shape, starts the enter and leave
    // tracking and makes the button Ready.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    // A button placed without saved properties: its caption becomes its
    // object name; no tracking is started.
    void InitProperties();

    // --- Properties -------------------------------------------------------
    bool DisplayHand() const { return displayHand_; }
    void setDisplayHand(bool on) { displayHand_ = on; }

    // The button's own Enabled: while false it raises no click, mouse or key
    // events and the rounded looks paint the disabled face, but the pointer
    // still shows the hover look and raises MouseEnter and MouseLeave. The
    // widget itself stays enabled so that it keeps receiving the pointer;
    // QWidget::setEnabled through a base pointer disables the whole widget.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);

    int32_t ColorScheme() const { return colorScheme_; }
    void setColorScheme(int32_t scheme);
    int32_t BorderBrightness() const { return borderBrightness_; }
    void setBorderBrightness(int32_t value);
    bool IconHighLite() const { return iconHighLite_; }
    void setIconHighLite(bool on);
    OleColor IconHighLiteColor() const { return iconHighLiteColor_; }
    void setIconHighLiteColor(OleColor colour);
    bool CaptionHighLite() const { return captionHighLite_; }
    void setCaptionHighLite(bool on);
    OleColor CaptionHighLiteColor() const { return captionHighLiteColor_; }
    void setCaptionHighLiteColor(OleColor colour);
    OleColor ColorBright() const { return colorBright_; }
    void setColorBright(OleColor colour);
    OleColor ColorButtonDown() const { return colorButtonDown_; }
    void setColorButtonDown(OleColor colour);
    OleColor ColorButtonUp() const { return colorButtonUp_; }
    void setColorButtonUp(OleColor colour);
    OleColor ColorButtonHover() const { return colorButtonHover_; }
    void setColorButtonHover(OleColor colour);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    PicturePtr Picture() const { return picture_; }
    void setPicture(PicturePtr picture);
    bool Checked() const { return checked_; }
    void setChecked(bool on);
    int32_t STYLE() const { return style_; }
    void setSTYLE(int32_t style);
    // 0 icon above the caption, 1 below, 2 at the left, 3 at the right.
    int32_t PictureAlignment() const { return pictureAlignment_; }
    void setPictureAlignment(int32_t alignment);
    // An ampersand marks the next character as the access key.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The font is the widget's font; changing it reports "Font" and repaints.

    // Puts icon and caption on the painted face and shows the surface.
    void DrawIconWCaption(int state);

    // --- Colour and shape arithmetic -------------------------------------
    static void BlendColors(OleColor colour1, OleColor colour2, int32_t& percent, OleColor& result)
    {
        ColorMath::BlendColors(colour1, colour2, percent, result);
    }
    static void GetRGB(int32_t& red, int32_t& green, int32_t& blue, OleColor colour)
    {
        ColorMath::GetRGB(red, green, blue, colour);
    }
    // The corner-arc test: a is the horizontal offset from the arc's centre
    // column, b the row in the arc's frame.
    static bool InCorner(int a, int b, int r);
    // The rounded-rectangle pixel test. Column x and row y of the rectangle
    // are never inside, its last column and row are.
    static bool InShape(int px, int py, int x, int y, int w, int h, int r);
    // Flips the pixels of the rectangle (corners in any order) in or out.
    static void ToggleRect(QRegion& region, int left, int top, int right, int bottom);
    // The region of the rounded rectangle, scanned on the left half and
    // mirrored to the right; r below 1 counts as 1.
    static QRegion RoundRegion(int x, int y, int w, int h, int r);
    // RoundRegion that also stores max(r, 1) as the corner radius.
    QRegion BuildRoundRegion(int x, int y, int w, int h, int r);
    // Sets the widget mask and the inner shape for the current STYLE and size.
    void MakeShape();

    // The four colours a preset scheme (1 to 6) writes; none for other numbers.
    struct Scheme
    {
        OleColor up, hover, down, bright;
    };
    static std::optional<Scheme> SchemeColors(int32_t scheme);

    // --- State the window code and tests read ---------------------------
    bool MouseIsOver() const { return mouseIsOver_; }
    bool HasFocus() const { return hasFocus_; }
    bool Ready() const { return ready_; }
    bool TrackingOn() const { return trackingOn_; }
    int32_t CornerRadius() const { return cornerRadius_; }
    const std::optional<QRegion>& InnerShape() const { return innerShape_; }
    // The look last painted, -1 before the first paint.
    int lastLook() const { return lastLook_; }
    const QImage& surface() const { return surface_; }

    QSize sizeHint() const override;

signals:
    void Click();
    void DblClick();
    void MouseEnter();
    void MouseLeave();
    // Button: 1 primary, 2 secondary, 4 middle (for moves: the buttons held);
    // Shift: 1 Shift, 2 Ctrl, 4 Alt; X and Y in pixels of the button.
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    // A saved property changed and the holder's saved copy is out of date.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class CandyButtonAccessible;

    // Twelve numbers that PaintCandy fills per STYLE for the face painter.
    struct CandyShapeParams
    {
        int32_t HighlightBase = 0;
        int32_t HighlightSlope = 0;
        int32_t HighlightLeft = 0;
        int32_t HighlightTop = 0;
        int32_t HighlightRound = 0;
        int32_t HighlightBottom = 0;
        int32_t HighlightRight = 0;
        int32_t GlowWidthPercent = 0;
        int32_t GlowHeightPercent = 0;
        int32_t GlowCentreX = 0;
        int32_t GlowCentreY = 0;
        int32_t GlowStep = 0;
    };

    void Redraw(int state);
    void PaintClassic(int state);
    void PaintFlat(int state);
    void PaintCandy(int state);
    void PaintCandyFace(int& width, int& height, OleColor face, const CandyShapeParams& params);
    void PaintGlow(QImage& surface, const CandyShapeParams& params, int width, int height, OleColor face, OleColor bright);
    void PaintGlass(int state);
    void PaintGlassFace(int& width1, int& height1, OleColor face);
    void ChamferedFrame(OleColor corner, OleColor diagonal, OleColor edge);
    OleColor FaceOf(int state) const;
    bool ContainerBackColor(OleColor& colour) const;

    // Pointer enter and leave tracking.
    void OnPointerMove(int32_t keyState, int32_t position);
    void RequestLeaveNotice();
    void OnPointerLeave();

    // Enter key and accessibility press: the same steps as a primary press
    // and release at (0, 0).
    void KeyPress();
    void KeyRelease();
    void ReleaseLook();

    void notify(const QString& name) { emit PropertyChanged(name); }
    void setColour(OleColor& field, OleColor colour, const QString& name);

    // Drawing primitives on the surface, in its pixels.
    void setPixel(int x, int y, OleColor colour);
    void line(int x1, int y1, int x2, int y2, OleColor colour);
    void fillBox(int x1, int y1, int x2, int y2, OleColor colour);

    bool displayHand_ = false;
    int32_t pictureAlignment_ = 0;
    int32_t style_ = 0;
    bool checked_ = false;
    QString caption_;
    PicturePtr picture_;
    OleColor colorButtonHover_ = 0;
    OleColor colorButtonUp_ = 0;
    OleColor colorButtonDown_ = 0;
    OleColor colorBright_ = 0;
    OleColor foreColor_ = 0;
    int32_t borderBrightness_ = 0;
    int32_t colorScheme_ = 0;
    bool iconHighLite_ = false;
    OleColor iconHighLiteColor_ = 0;
    bool captionHighLite_ = false;
    OleColor captionHighLiteColor_ = 0;
    bool enabled_ = false;

    bool mouseIsOver_ = false;
    bool hasFocus_ = false;
    bool ready_ = false;
    bool trackingOn_ = false;
    bool leaveRequested_ = false;
    bool doubleClicked_ = false;
    int32_t cornerRadius_ = 0;
    std::optional<QRegion> innerShape_;
    // Size and STYLE the current shape was made for.
    QSize shapeSize_{-1, -1};
    int32_t shapeStyle_ = -1;
    // Saved properties are being read: no notices, no repaint.
    bool reading_ = false;
    int lastLook_ = -1;
    QImage surface_;
};
