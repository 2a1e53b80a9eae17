#include "ui/PictureBox.h"

#include "ui/MouseCodes.h"
#include "ui/Raster.h"

#include "ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

int px(double twips) { return toPixels(twips); }


} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    backColor_ = palette().color(QPalette::Button);
    setAttribute(Qt::WA_OpaquePaintEvent);
    clearImage(size());
}

double PictureBox::ScaleWidth() const { return toTwips(width()); }
double PictureBox::ScaleHeight() const { return toTwips(height()); }

void PictureBox::clearImage(const QSize& size)
{
    // A drawing cleared at its own size keeps its memory.
    if (image_.size() != size.expandedTo(QSize(1, 1)))
        image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(backColor_);
    if (!picture_.isNull()) {
        QPainter p(&image_);
        p.drawImage(0, 0, picture_);
    }
}

void PictureBox::fitImage()
{
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (image_.size() == wanted)
        return;
    const QImage old = image_;
    clearImage(size());
    QPainter p(&image_);
    p.drawImage(0, 0, old);
}

const QImage& PictureBox::image() const
{
    const_cast<PictureBox*>(this)->fitImage();
    return image_;
}

void PictureBox::setBackColor(const QColor& colour)
{
    backColor_ = colour;
    Cls();
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    Cls();
}

void PictureBox::Cls()
{
    clearImage(size());
    currentX_ = 0;
    currentY_ = 0;
    update();
}

void PictureBox::Refresh() { update(); }

void PictureBox::setPixel(int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
        image_.setPixel(x, y, colour);
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    fitImage();
    lineWithoutEnd(image_, px(x1), px(y1), px(x2), px(y2), colour.rgb());
    update();
}

void PictureBox::Box(double x1, double y1, double x2, double y2, const QColor& colour)
{
    fitImage();
    const QRect box(QPoint(std::min(px(x1), px(x2)), std::min(px(y1), px(y2))),
                    QPoint(std::max(px(x1), px(x2)), std::max(px(y1), px(y2))));
    QPainter p(&image_);
    if (fillStyle_ == FillSolid)
        p.fillRect(box, fillColor_);
    p.end();
    const QRgb c = colour.rgb();
    for (int x = box.left(); x <= box.right(); ++x) {
        setPixel(x, box.top(), c);
        setPixel(x, box.bottom(), c);
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        setPixel(box.left(), y, c);
        setPixel(box.right(), y, c);
    }
    update();
}

void PictureBox::PaintPicture(const QImage& picture, double destX, double destY, double destWidth,
                              double destHeight, double srcX, double srcY, double srcWidth, double srcHeight)
{
    fitImage();
    QPainter p(&image_);
    p.drawImage(QRectF(destX / TwipsPerPixel, destY / TwipsPerPixel, destWidth / TwipsPerPixel,
                       destHeight / TwipsPerPixel),
                picture, QRectF(srcX, srcY, srcWidth, srcHeight));
    p.end();
    update();
}

void PictureBox::Print(const QString& text)
{
    fitImage();
    QPainter p(&image_);
    p.setFont(font());
    p.setPen(foreColor_);
    const QFontMetrics fm(font());
    p.drawText(QPoint(px(currentX_), px(currentY_) + fm.ascent()), text);
    p.end();
    currentX_ = 0;
    currentY_ += TextHeight(text);
    update();
}

double PictureBox::TextWidth(const QString& text) const { return toTwips(QFontMetrics(font()).horizontalAdvance(text)); }

double PictureBox::TextHeight(const QString&) const { return toTwips(QFontMetrics(font()).height()); }

QColor PictureBox::Point(double x, double y) const
{
    const int ix = px(x), iy = px(y);
    if (ix < 0 || iy < 0 || ix >= width() || iy >= height())
        return QColor();
    return QColor::fromRgb(image().pixel(ix, iy));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    fitImage();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

// A new size keeps the drawing already made.
void PictureBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitImage();
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    emit MouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), float(toTwips(1) * pos.x()),
                   float(toTwips(1) * pos.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    emit MouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), float(toTwips(1) * pos.x()),
                   float(toTwips(1) * pos.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    emit MouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), float(toTwips(1) * pos.x()),
                 float(toTwips(1) * pos.y()));
}

} // namespace ui
