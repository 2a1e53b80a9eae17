#pragma once
// The elements of a chart drawn by placing controls rather than painting: a
// filled rectangle, a straight line and a label, each keeping the place it
// was given in twips (what the chart's rules and the tests read) and showing
// itself at the nearest pixels.
#include "reports/RateChart.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace reportui {

class ChartBar : public QWidget
{
    Q_OBJECT
public:
    explicit ChartBar(QWidget* parent);
    void place(const ratechart::Box& box);
    const ratechart::Box& where() const { return where_; }
    // Border, fill and back colour alike.
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ratechart::Box where_;
    QColor colour_{Qt::black};
};

// A horizontal or vertical line one pixel wide.
class ChartLine : public QWidget
{
    Q_OBJECT
public:
    explicit ChartLine(QWidget* parent);
    void place(const ratechart::Segment& ends);
    const ratechart::Segment& ends() const { return ends_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ratechart::Segment ends_;
};

class ChartLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ChartLabel(QWidget* parent);
    void place(const ratechart::Box& box);
    const ratechart::Box& where() const { return where_; }

private:
    ratechart::Box where_;
};

// Places a control at left, top, width, height in twips.
void placeTwips(QWidget* w, double left, double top, double width, double height);

} // namespace reportui
