#pragma once
// A picture box: a drawing surface measured in twips that keeps what is drawn
// on it (a persistent image that its paint event shows), with the drawing
// state the program's home-made controls use: fill colour and style, the
// current text position, font and fore colour. Lines are one pixel wide and
// solid; a line leaves out its end point, so consecutive lines meet without
// overlapping. Pointer events report positions in twips.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace ui {

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    enum FillStyleValue { FillSolid = 0, FillTransparent = 1 };

    explicit PictureBox(QWidget* parent = nullptr);

    // Inner width and height in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;

    QColor BackColor() const { return backColor_; }
    // Clears the drawing to the new colour.
    void setBackColor(const QColor& colour);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& colour) { foreColor_ = colour; }
    QColor FillColor() const { return fillColor_; }
    void setFillColor(const QColor& colour) { fillColor_ = colour; }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double twips) { currentX_ = twips; }
    void setCurrentY(double twips) { currentY_ = twips; }

    // A picture shown under the drawing at the top left; Cls keeps it.
    void setPicture(const QImage& picture);

    void Line(double x1, double y1, double x2, double y2, const QColor& colour);
    // A box with both corners included, outlined in the colour and filled
    // with FillColor unless FillStyle is transparent.
    void Box(double x1, double y1, double x2, double y2, const QColor& colour);
    // Prints at the current position in the font and fore colour, then moves
    // the current position to the start of the next line.
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // Paints part of an image into the drawing: the source rectangle (in the
    // image's pixels) stretched over the destination rectangle (in twips).
    void PaintPicture(const QImage& picture, double destX, double destY, double destWidth, double destHeight,
                      double srcX, double srcY, double srcWidth, double srcHeight);
    // Clears the drawing to BackColor and the picture; the current position
    // goes back to the top left.
    void Cls();
    void Refresh();
    // The colour at a point of the drawing; invalid outside it.
    QColor Point(double x, double y) const;

    const QImage& image() const;

signals:
    // Button: 1 primary, 2 secondary, 4 middle (for moves: the buttons held);
    // Shift: 1 Shift, 2 Ctrl, 4 Alt; X and Y in twips.
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setPixel(int x, int y, QRgb colour);
    void clearImage(const QSize& size);
    // Keeps the drawing the size of the widget, also while the widget is
    // hidden and its resize event has not come yet.
    void fitImage();

    QImage image_;
    QImage picture_;
    QColor backColor_;
    QColor foreColor_ = Qt::black;
    QColor fillColor_ = Qt::black;
    int fillStyle_ = FillTransparent;
    double currentX_ = 0;
    double currentY_ = 0;
};

} // namespace ui
