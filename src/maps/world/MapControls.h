#pragma once
// The controls of the world map window. Every control keeps its place in
// twips as the window's rules set it (what they and the tests read back,
// halves of a twip included) and shows itself at the nearest pixels. The
// marker dots, lines and bars are drawn shapes that let the pointer through
// to what lies beneath; labels and pictures report the pointer in twips of
// their own top-left corner.
#include "ui/Controls.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace mapui {

// The place of any control, twips.
void place(QWidget* w, double left, double top, double width, double height);
double left(const QWidget* w);
double top(const QWidget* w);
double width(const QWidget* w);
double height(const QWidget* w);
void setLeft(QWidget* w, double twips);
void setTop(QWidget* w, double twips);
void setWidth(QWidget* w, double twips);
void setHeight(QWidget* w, double twips);
// Front to back among the controls of one layer: a higher value lies in
// front (the control last brought to the front has the highest).
int stackIndex(const QWidget* w);

// A circle or rectangle (Shape 0 rectangle, 3 circle) with a solid fill.
class MapShape : public QWidget
{
    Q_OBJECT
public:
    enum ShapeKind { Rectangle = 0, Circle = 3 };
    explicit MapShape(QWidget* parent, ShapeKind shape, const QColor& fill, const QColor& border = Qt::black);
    int Shape() const { return shape_; }
    void setShape(int shape);
    QColor FillColor() const { return fill_; }
    void setFillColor(const QColor& c);
    QColor BackColor() const { return back_; }
    void setBackColor(const QColor& c) { back_ = c; }
    QColor BorderColor() const { return border_; }
    void setBorderColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int shape_;
    QColor fill_;
    QColor back_{Qt::white};
    QColor border_;
};

// A straight line between two points of the window, twips.
class MapLine : public QWidget
{
    Q_OBJECT
public:
    explicit MapLine(QWidget* parent);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setEnds(double x1, double y1, double x2, double y2);
    int BorderWidth() const { return width_; }
    void setBorderWidth(int pixels);
    QColor BorderColor() const { return colour_; }
    void setBorderColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int width_ = 1;
    QColor colour_{Qt::black};
};

// A label with a transparent back unless given a back colour, its text in
// ForeColor; pointer events in twips of its corner (button 1 left, 2 right,
// 4 middle; shift 1, control 2, alt 4).
class MapLabel : public ui::Label
{
    Q_OBJECT
public:
    explicit MapLabel(QWidget* parent, const QString& caption = QString());
    QColor ForeColor() const;
    void setForeColor(const QColor& c);
    void setBackColor(const QColor& c);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    // The text drawn with a thin ring of the contrasting colour (black round
    // a pale text, white round a dark one).
    bool Outlined() const { return outlined_; }
    void setOutlined(bool outlined);
    // A label that acts on a click also takes the keyboard focus, shows it,
    // and clicks on Space or Enter.
    void setClickableByKeyboard();
signals:
    void MouseMove(int button, int shift, double x, double y);
    void MouseDown(int button, int shift, double x, double y);
    void Click();
    void DblClick();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    bool outlined_ = false;
};

// Lines traced down a picture, one point a pixel row, drawn through the
// points of neighbouring rows: the window's gray line. Placed over the
// picture it is traced on; points are window twips, a missing one breaks
// its line. Transparent for the pointer.
class MapTrace : public QWidget
{
    Q_OBJECT
public:
    explicit MapTrace(QWidget* parent, const QColor& colour);
    // The lines: each a list of x values (window twips), one for each row
    // of 15 twips from `rowTop` (the middle of row k at rowTop + 15 k + 7.5).
    using Line = std::vector<std::optional<double>>;
    void setLines(double rowTop, std::vector<Line> lines);
    const std::vector<Line>& lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    double rowTop_ = 0;
    std::vector<Line> lines_;
};

// A fixed picture, the size of its image.
class MapPicture : public QWidget
{
    Q_OBJECT
public:
    explicit MapPicture(QWidget* parent, const QImage& picture = QImage());
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
signals:
    void MouseMove(int button, int shift, double x, double y);
    void MouseDown(int button, int shift, double x, double y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool pressed_ = false;
};

// A twin of a control (the second place of a marker on the world picture)
// is hidden whenever its control is.
void hideWithTwin(QWidget* control, QWidget* twin);

// Pointer moves and presses over an ordinary control (a check box, a
// button), handed to the window's handlers. Removed before the window goes.
class MouseHook : public QObject
{
    Q_OBJECT
public:
    MouseHook(QWidget* watched, std::function<void()> onMove, std::function<void(int button)> onPress);
    ~MouseHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* watched_;
    std::function<void()> onMove_;
    std::function<void(int)> onPress_;
};

} // namespace mapui
