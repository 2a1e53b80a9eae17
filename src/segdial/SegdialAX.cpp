#include "segdial/SegdialAX.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <string>

namespace Segdial {

namespace {

const QColor kLit(255, 40, 40);
const QColor kUnlit(30, 0, 0);

// Segments a (top) to g (middle), clockwise from the top as is usual, as
// polygons in a 19 x 29 cell.
QPolygonF segment(char s)
{
    const double l = 3, r = 16, t = 2, m = 14.5, b = 27, w = 1.6;
    const auto horizontal = [&](double y) {
        return QPolygonF({{l + 1, y}, {l + 2.5, y - w}, {r - 2.5, y - w}, {r - 1, y}, {r - 2.5, y + w},
                          {l + 2.5, y + w}});
    };
    const auto vertical = [&](double x, double y0, double y1) {
        return QPolygonF({{x, y0 + 1}, {x + w, y0 + 2.5}, {x + w, y1 - 2.5}, {x, y1 - 1}, {x - w, y1 - 2.5},
                          {x - w, y0 + 2.5}});
    };
    switch (s) {
    case 'a': return horizontal(t + w);
    case 'b': return vertical(r - w, t + w, m);
    case 'c': return vertical(r - w, m, b - w);
    case 'd': return horizontal(b - w);
    case 'e': return vertical(l + w, m, b - w);
    case 'f': return vertical(l + w, t + w, m);
    default: return horizontal(m);
    }
}

QImage digitGlyph(int digit)
{
    static const char* const lit[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                        "acdfg",  "acdefg", "abc", "abcdefg", "abcdfg"};
    QImage g(SegdialAX::GlyphWidth, SegdialAX::GlyphHeight, QImage::Format_RGB32);
    g.fill(Qt::black);
    QPainter p(&g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (char s : std::string("abcdefg")) {
        p.setBrush(std::string(lit[digit]).find(s) != std::string::npos ? kLit : kUnlit);
        p.drawPolygon(segment(s));
    }
    return g;
}

// The colon: lit dots (first blink state) or dark ones (second).
QImage colonGlyph(bool lit)
{
    QImage g(SegdialAX::GlyphWidth, SegdialAX::GlyphHeight, QImage::Format_RGB32);
    g.fill(Qt::black);
    QPainter p(&g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? kLit : kUnlit);
    p.drawEllipse(QPointF(9.5, 9.5), 2.2, 2.2);
    p.drawEllipse(QPointF(9.5, 19.5), 2.2, 2.2);
    return g;
}

} // namespace

const std::array<QImage, 12>& SegdialAX::Digits()
{
    static const std::array<QImage, 12> glyphs = [] {
        std::array<QImage, 12> g;
        for (int i = 0; i <= 9; ++i)
            g[static_cast<size_t>(i)] = digitGlyph(i);
        g[10] = colonGlyph(true);
        g[11] = colonGlyph(false);
        return g;
    }();
    return glyphs;
}

SegdialAX::SegdialAX(QWidget* parent)
    : QWidget(parent), surface_(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("SegdialAX"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(SurfaceWidth, SurfaceHeight);
    surface_.fill(Qt::black);
    DrawGlyph(0, 0);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &SegdialAX::DrawClock);
    timer_->start();
}

SegdialAX::~SegdialAX() { timer_->stop(); }

void SegdialAX::setTimeSources(TimeSource utc, TimeSource local)
{
    utcSource_ = std::move(utc);
    localSource_ = std::move(local);
}

void SegdialAX::DrawClock()
{
    colonPhase_ = !colonPhase_;
    QTime t;
    if (utcTime_)
        t = (utcSource_ ? utcSource_() : QDateTime::currentDateTimeUtc()).time();
    else
        t = (localSource_ ? localSource_() : QDateTime::currentDateTime()).time();
    if (useManualTime_)
        t = manualTime_.isValid() ? manualTime_.time() : QTime(0, 0);
    if (!t.isValid())
        t = QTime(0, 0);
    const QString text = QStringLiteral("%1%2%3")
                             .arg(t.hour(), 2, 10, QLatin1Char('0'))
                             .arg(t.minute(), 2, 10, QLatin1Char('0'))
                             .arg(t.second(), 2, 10, QLatin1Char('0'));
    const int16_t colon = colonPhase_ ? 10 : 11;
    const int digitAt[6] = {0, 1, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i)
        DrawGlyph(static_cast<int16_t>(text[i].digitValue()), digitAt[i]);
    DrawGlyph(colon, 2);
    DrawGlyph(colon, 5);
    // The finished picture in one step.
    update();
}

void SegdialAX::DrawGlyph(int16_t index, int32_t position)
{
    if (index < 0 || index > 11 || position < 0 || position > 7)
        return;
    QPainter p(&surface_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(20 * position, 0), Digits()[static_cast<size_t>(index)]);
}

void SegdialAX::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect(), surface_, event->rect());
}

void SegdialAX::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size() != QSize(SurfaceWidth, SurfaceHeight))
        resize(SurfaceWidth, SurfaceHeight);
}

} // namespace Segdial
