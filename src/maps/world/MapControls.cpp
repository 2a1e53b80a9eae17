#include "maps/world/MapControls.h"

#include "ui/MouseCodes.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace mapui {

namespace {

// The twips place lives in the control's properties.
constexpr const char* kTwipsLeftKey = "twipsLeft";
constexpr const char* kTwipsTopKey = "twipsTop";
constexpr const char* kTwipsWidthKey = "twipsWidth";
constexpr const char* kTwipsHeightKey = "twipsHeight";

double twipsProperty(const QWidget* w, const char* name, double fallback)
{
    const QVariant v = w->property(name);
    return v.isValid() ? v.toDouble() : fallback;
}

void applyTwips(QWidget* w)
{
    const double l = left(w), t = top(w);
    const int x = ui::toPixels(l);
    const int y = ui::toPixels(t);
    // Edges are rounded rather than sizes, so that neighbours meet.
    w->setGeometry(x, y, std::max(0, ui::toPixels(l + width(w)) - x), std::max(0, ui::toPixels(t + height(w)) - y));
}

QPointF pixelsToTwips(const QPointF& pixels) { return {pixels.x() * ui::TwipsPerPixel, pixels.y() * ui::TwipsPerPixel}; }

// A label's or a picture's pointer events, as the window's handlers take
// them: button and shift codes, the point in twips of the control's corner;
// a click is a press and a release over the same control.
template <class Control> void reportMove(Control* c, QMouseEvent* e)
{
    const QPointF t = pixelsToTwips(e->position());
    emit c->MouseMove(ui::buttonsCode(e->buttons()), ui::shiftCode(e->modifiers()), t.x(), t.y());
}

template <class Control> void reportPress(Control* c, bool& pressed, QMouseEvent* e)
{
    pressed = true;
    const QPointF t = pixelsToTwips(e->position());
    emit c->MouseDown(ui::buttonCode(e->button()), ui::shiftCode(e->modifiers()), t.x(), t.y());
}

template <class Control> void reportRelease(Control* c, bool& pressed, QMouseEvent* e)
{
    const bool wasPressed = std::exchange(pressed, false);
    if (wasPressed && c->rect().contains(e->position().toPoint()))
        emit c->Click();
}

} // namespace

void place(QWidget* w, double l, double t, double wd, double ht)
{
    w->setProperty(kTwipsLeftKey, l);
    w->setProperty(kTwipsTopKey, t);
    w->setProperty(kTwipsWidthKey, wd);
    w->setProperty(kTwipsHeightKey, ht);
    applyTwips(w);
}

double left(const QWidget* w) { return twipsProperty(w, kTwipsLeftKey, ui::toTwips(w->x())); }
double top(const QWidget* w) { return twipsProperty(w, kTwipsTopKey, ui::toTwips(w->y())); }
double width(const QWidget* w) { return twipsProperty(w, kTwipsWidthKey, ui::toTwips(w->width())); }
double height(const QWidget* w) { return twipsProperty(w, kTwipsHeightKey, ui::toTwips(w->height())); }
void setLeft(QWidget* w, double v) { place(w, v, top(w), width(w), height(w)); }
void setTop(QWidget* w, double v) { place(w, left(w), v, width(w), height(w)); }
void setWidth(QWidget* w, double v) { place(w, left(w), top(w), v, height(w)); }
void setHeight(QWidget* w, double v) { place(w, left(w), top(w), width(w), v); }

int stackIndex(const QWidget* w)
{
    const QObject* parent = w->parent();
    return parent ? static_cast<int>(parent->children().indexOf(const_cast<QWidget*>(w))) : 0;
}

// ---- Shapes ----

MapShape::MapShape(QWidget* parent, ShapeKind shape, const QColor& fill, const QColor& border)
    : QWidget(parent), shape_(shape), fill_(fill), border_(border)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MapShape::setShape(int shape)
{
    if (shape_ != shape) {
        shape_ = shape;
        update();
    }
}

void MapShape::setFillColor(const QColor& c)
{
    if (fill_ != c) {
        fill_ = c;
        update();
    }
}

void MapShape::setBorderColor(const QColor& c)
{
    if (border_ != c) {
        border_ = c;
        update();
    }
}

void MapShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(border_, 1));
    p.setBrush(fill_);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (shape_ == Circle) {
        p.setRenderHint(QPainter::Antialiasing);
        // A circle takes the smaller side, in the middle of the control.
        const double d = std::min(r.width(), r.height());
        p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    } else {
        p.drawRect(r);
    }
}

// ---- Traces ----

MapTrace::MapTrace(QWidget* parent, const QColor& colour) : QWidget(parent), colour_(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MapTrace::setLines(double rowTop, std::vector<Line> lines)
{
    rowTop_ = rowTop;
    lines_ = std::move(lines);
    update();
}

void MapTrace::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour_, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Window twips to this control's pixels.
    const auto at = [this](double x, size_t row) {
        return QPointF((x - left(this)) / ui::TwipsPerPixel,
                       (rowTop_ + (static_cast<double>(row) + 0.5) * ui::TwipsPerPixel - top(this)) / ui::TwipsPerPixel);
    };
    for (const Line& line : lines_)
        for (size_t row = 0; row < line.size(); ++row) {
            if (!line[row])
                continue;
            const QPointF here = at(*line[row], row);
            // Joined to the row above where the line runs on there (not round
            // the picture's edge), else a dot.
            if (row > 0 && line[row - 1] && std::abs(*line[row - 1] - *line[row]) < width() * ui::TwipsPerPixel / 2.0)
                p.drawLine(at(*line[row - 1], row - 1), here);
            else
                p.drawPoint(here);
        }
}

// ---- Lines ----

MapLine::MapLine(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void MapLine::setEnds(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    fit();
}

void MapLine::setBorderWidth(int pixels)
{
    width_ = std::max(1, pixels);
    fit();
}

void MapLine::setBorderColor(const QColor& c)
{
    colour_ = c;
    update();
}

void MapLine::fit()
{
    const int margin = width_;
    const int xa = ui::toPixels(std::min(x1_, x2_)) - margin;
    const int ya = ui::toPixels(std::min(y1_, y2_)) - margin;
    const int xb = ui::toPixels(std::max(x1_, x2_)) + margin;
    const int yb = ui::toPixels(std::max(y1_, y2_)) + margin;
    setGeometry(xa, ya, xb - xa + 1, yb - ya + 1);
    update();
}

void MapLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPen pen(colour_, width_);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QPoint origin = pos();
    const QPointF a(ui::toPixels(x1_) - origin.x() + 0.5, ui::toPixels(y1_) - origin.y() + 0.5);
    const QPointF b(ui::toPixels(x2_) - origin.x() + 0.5, ui::toPixels(y2_) - origin.y() + 0.5);
    p.drawLine(a, b);
}

// ---- Labels ----

MapLabel::MapLabel(QWidget* parent, const QString& caption) : ui::Label(caption, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAccessibleName(caption);
    setMouseTracking(true);
}

QColor MapLabel::ForeColor() const { return palette().color(QPalette::WindowText); }

void MapLabel::setForeColor(const QColor& c)
{
    if (ForeColor() == c)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

void MapLabel::setBackColor(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    setAutoFillBackground(true);
}

void MapLabel::setFontBold(bool bold)
{
    if (font().bold() == bold)
        return;
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void MapLabel::setClickableByKeyboard() { setFocusPolicy(Qt::TabFocus); }

void MapLabel::keyPressEvent(QKeyEvent* e)
{
    if (focusPolicy() == Qt::TabFocus && e->modifiers() == Qt::NoModifier
        && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // As a click at its middle: not while a picture in front covers it.
        const QWidget* parent = parentWidget();
        if (!parent || parent->childAt(geometry().center()) == this)
            emit Click();
        return;
    }
    ui::Label::keyPressEvent(e);
}

void MapLabel::setOutlined(bool outlined)
{
    outlined_ = outlined;
    update();
}

void MapLabel::paintEvent(QPaintEvent* e)
{
    if (!outlined_ || text().isEmpty()) {
        ui::Label::paintEvent(e);
    } else {
        // The text over a one-pixel ring of the contrasting colour, so that
        // it reads on pale land and on dark sea alike.
        QPainter p(this);
        p.setFont(font());
        const QColor fore = ForeColor();
        const QColor ring = qGray(fore.rgb()) > 128 ? QColor(Qt::black) : QColor(Qt::white);
        const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
        const QRect r = contentsRect();
        p.setPen(ring);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    p.drawText(r.translated(dx, dy), flags, text());
        p.setPen(fore);
        p.drawText(r, flags, text());
    }
    if (!hasFocus())
        return;
    QPainter p(this);
    QPen pen(ForeColor(), 1, Qt::DotLine);
    p.setPen(pen);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MapLabel::mouseMoveEvent(QMouseEvent* e) { reportMove(this, e); }
void MapLabel::mousePressEvent(QMouseEvent* e) { reportPress(this, pressed_, e); }
void MapLabel::mouseReleaseEvent(QMouseEvent* e) { reportRelease(this, pressed_, e); }

void MapLabel::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

// ---- Pictures ----

MapPicture::MapPicture(QWidget* parent, const QImage& picture) : QWidget(parent), picture_(picture)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapPicture::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void MapPicture::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    p.drawImage(0, 0, picture_);
}

void MapPicture::mouseMoveEvent(QMouseEvent* e) { reportMove(this, e); }
void MapPicture::mousePressEvent(QMouseEvent* e) { reportPress(this, pressed_, e); }
void MapPicture::mouseReleaseEvent(QMouseEvent* e) { reportRelease(this, pressed_, e); }

void MapPicture::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

// ---- Hooks ----

MouseHook::MouseHook(QWidget* watched, std::function<void()> onMove, std::function<void(int)> onPress)
    : QObject(nullptr), watched_(watched), onMove_(std::move(onMove)), onPress_(std::move(onPress))
{
    watched->setMouseTracking(true);
    watched->installEventFilter(this);
    // The control may go first: then there is nothing to remove.
    connect(watched, &QObject::destroyed, this, [this] { watched_ = nullptr; });
}

MouseHook::~MouseHook()
{
    if (watched_)
        watched_->removeEventFilter(this);
}

bool MouseHook::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && onMove_)
        onMove_();
    else if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
             && onPress_)
        onPress_(ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
    return false;
}

namespace {

class TwinHider : public QObject
{
public:
    TwinHider(QWidget* control, QWidget* twin) : QObject(twin), twin_(twin) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            twin_->hide();
        return false;
    }

private:
    QWidget* twin_;
};

} // namespace

void hideWithTwin(QWidget* control, QWidget* twin) { new TwinHider(control, twin); }

} // namespace mapui
