#include "rig/scan/SMeter.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

namespace {

struct FaceColours
{
    QColor back, scale, over;
};

// The five faces: cream, black, green, amber and blue.
const std::array<FaceColours, 5> Faces = {{
    {QColor(240, 232, 200), QColor(20, 20, 20), QColor(200, 0, 0)},
    {QColor(16, 16, 16), QColor(235, 235, 235), QColor(255, 80, 80)},
    {QColor(10, 40, 10), QColor(120, 255, 120), QColor(255, 255, 0)},
    {QColor(60, 30, 0), QColor(255, 176, 0), QColor(255, 60, 0)},
    {QColor(10, 20, 60), QColor(160, 210, 255), QColor(255, 120, 120)},
}};

// The scale runs over a quarter circle centred below the face.
constexpr double StartAngle = 135.0;
constexpr double SweepAngle = -90.0;

QPointF onArc(const QPointF& centre, double radius, double fraction)
{
    const double a = (StartAngle + SweepAngle * fraction) * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

} // namespace

SMeter::SMeter(QWidget* parent) : QProgressBar(parent) {}

void SMeter::setFace(const QImage& face)
{
    face_ = face;
    update();
}

QImage SMeter::drawFace(int n, const QSize& size)
{
    const FaceColours& c = Faces[static_cast<size_t>(std::clamp(n, 1, 5) - 1)];
    QImage image(size, QImage::Format_RGB32);
    image.fill(c.back);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2.0, size.height() * 1.35);
    const double radius = size.height() * 1.05;
    // S1 to S9 over the first two thirds, +dB in the rest.
    constexpr int Marks = 13;
    for (int k = 0; k <= Marks; ++k) {
        const double f = static_cast<double>(k) / Marks;
        const bool over = k > 9;
        p.setPen(QPen(over ? c.over : c.scale, k % 2 ? 1.0 : 2.0));
        p.drawLine(onArc(centre, radius, f), onArc(centre, radius - (k % 2 ? 5 : 9), f));
        if (k % 2 == 1 && k <= 9) {
            const QPointF at = onArc(centre, radius + 9, f);
            p.drawText(QRectF(at.x() - 8, at.y() - 8, 16, 12), Qt::AlignCenter, QString::number(k));
        }
    }
    p.setPen(QPen(c.over, 2.0));
    const QPointF end = onArc(centre, radius + 9, 1.0);
    p.drawText(QRectF(end.x() - 14, end.y() - 8, 28, 12), Qt::AlignCenter, QStringLiteral("+60"));
    p.setPen(c.scale);
    p.drawText(QRectF(0, size.height() - 16, size.width(), 14), Qt::AlignCenter, QStringLiteral("S"));
    return image;
}

void SMeter::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (face_.isNull())
        p.fillRect(rect(), QColor(16, 16, 16));
    else
        p.drawImage(rect(), face_);
    const int span = maximum() - minimum();
    const double f = span > 0 ? std::clamp(static_cast<double>(value() - minimum()) / span, 0.0, 1.0) : 0.0;
    const QPointF centre(width() / 2.0, height() * 1.35);
    const double radius = height() * 1.05;
    p.setPen(QPen(QColor(200, 0, 0), 2.0));
    p.drawLine(onArc(centre, radius * 0.55, f), onArc(centre, radius - 2, f));
}
