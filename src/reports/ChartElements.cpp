#include "reports/ChartElements.h"

#include "ui/Twips.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace reportui {

void placeTwips(QWidget* w, double left, double top, double width, double height)
{
    const int x = ui::toPixels(left);
    const int y = ui::toPixels(top);
    // Edges are rounded, not sizes, so that stacked bars meet without gaps.
    w->setGeometry(x, y, std::max(1, ui::toPixels(left + width) - x), std::max(1, ui::toPixels(top + height) - y));
}

ChartBar::ChartBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ChartBar::place(const ratechart::Box& box)
{
    where_ = box;
    placeTwips(this, box.left, box.top, box.width, box.height);
}

void ChartBar::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void ChartBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), colour_);
}

ChartLine::ChartLine(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ChartLine::place(const ratechart::Segment& ends)
{
    ends_ = ends;
    const double left = std::min(ends.x1, ends.x2);
    const double top = std::min(ends.y1, ends.y2);
    placeTwips(this, left, top, std::abs(ends.x2 - ends.x1), std::abs(ends.y2 - ends.y1));
}

void ChartLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

ChartLabel::ChartLabel(QWidget* parent) : QLabel(parent) {}

void ChartLabel::place(const ratechart::Box& box)
{
    where_ = box;
    placeTwips(this, box.left, box.top, box.width, box.height);
}

} // namespace reportui
