#include "modes/ModemView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace modemview {

Span spanAround(int carrierHz, int range)
{
    range = std::clamp(range, 1, kBandTop);
    const int low = std::clamp(carrierHz - range / 2, 0, kBandTop - range);
    return {low, range};
}

int xOf(int hz, const Span& span, int width)
{
    return static_cast<int>(std::lround(static_cast<double>(hz - span.low) * width / span.range));
}

int hzAt(int x, const Span& span, int width)
{
    if (width <= 0)
        return span.low;
    return span.low + static_cast<int>(std::lround(static_cast<double>(x) * span.range / width));
}

int notchAt(const QList<int>& notches, int x, const Span& span, int width, int slack)
{
    for (int n = 0; n < notches.size(); ++n)
        if (std::abs(xOf(notches[n], span, width) - x) <= slack)
            return n + 1;
    return 0;
}

} // namespace modemview

ModemView::ModemView(ModemControl& modem, int channel, QWidget* parent)
    : QWidget(parent), modem_(modem), channel_(channel)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(60, 20);
    connect(&modem_, &ModemControl::viewData, this, &ModemView::takeViewData);
    connect(&modem_, &ModemControl::txCarrierChanged, this, qOverload<>(&QWidget::update));
    connect(&modem_, &ModemControl::rxCarrierChanged, this, qOverload<>(&QWidget::update));
}

void ModemView::setViewType(int type)
{
    type_ = std::clamp(type, 0, 2);
    waterfall_ = QImage();
    update();
}

void ModemView::setViewRange(int range)
{
    span_.range = std::clamp(range, 1, modemview::kBandTop);
    waterfall_ = QImage();
    update();
}

void ModemView::setMarker(int hz)
{
    marker_ = hz;
    update();
}

int ModemView::carrier() const { return modem_.Property(ModemControl::kRxCarrier, channel_).toInt(); }

modemview::Span ModemView::span() const { return modemview::spanAround(carrier(), span_.range); }

int ModemView::notchUnderPointer() const
{
    if (pointerX_ < 0)
        return 0;
    return modemview::notchAt(modem_.notches(), pointerX_, span(), width());
}

void ModemView::takeViewData()
{
    if (type_ == 1 && width() > 0 && height() > 0) {
        // One new row at the top of the waterfall.
        if (waterfall_.size() != size()) {
            waterfall_ = QImage(size(), QImage::Format_RGB32);
            waterfall_.fill(Qt::black);
        }
        std::memmove(waterfall_.bits() + waterfall_.bytesPerLine(), waterfall_.bits(),
                     static_cast<size_t>(waterfall_.bytesPerLine()) * static_cast<size_t>(height() - 1));
        const QList<float>& levels = modem_.spectrum();
        const modemview::Span s = span();
        auto* row = reinterpret_cast<QRgb*>(waterfall_.scanLine(0));
        for (int x = 0; x < width(); ++x) {
            float v = 0;
            if (!levels.isEmpty()) {
                const int hz = modemview::hzAt(x, s, width());
                const auto bin = static_cast<qsizetype>(static_cast<long long>(hz) * levels.size() / modemview::kBandTop);
                v = std::clamp(levels.value(std::min(bin, levels.size() - 1)), 0.0F, 1.0F);
            }
            row[x] = QColor::fromHsvF(0.66F * (1.0F - v), 1.0F, 0.25F + 0.75F * v).rgb();
        }
    }
    update();
}

void ModemView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    const modemview::Span s = span();
    p.fillRect(rect(), Qt::black);
    const QList<float>& levels = modem_.spectrum();
    if (type_ == 1 && !waterfall_.isNull()) {
        p.drawImage(0, 0, waterfall_);
    } else if (type_ == 0 && !levels.isEmpty()) {
        QPolygon line;
        for (int x = 0; x < w; ++x) {
            const int hz = modemview::hzAt(x, s, w);
            const auto bin = static_cast<qsizetype>(static_cast<long long>(hz) * levels.size() / modemview::kBandTop);
            const float v = std::clamp(levels.value(std::min(bin, levels.size() - 1)), 0.0F, 1.0F);
            line << QPoint(x, h - 1 - static_cast<int>(v * static_cast<float>(h - 1)));
        }
        p.setPen(Qt::green);
        p.drawPolyline(line);
    } else if (type_ == 2 && !modem_.trace().isEmpty()) {
        const QList<float>& trace = modem_.trace();
        QPolygon line;
        for (int x = 0; x < w; ++x) {
            const float v = std::clamp(trace.value(static_cast<qsizetype>(static_cast<long long>(x) * trace.size() / w)), -1.0F, 1.0F);
            line << QPoint(x, h / 2 - static_cast<int>(v * static_cast<float>(h / 2 - 1)));
        }
        p.setPen(Qt::yellow);
        p.drawPolyline(line);
    }
    if (type_ == 2)
        return; // the trace has no frequency axis
    auto column = [&](int hz, const QColor& colour, Qt::PenStyle style) {
        const int x = modemview::xOf(hz, s, w);
        if (x < 0 || x >= w)
            return;
        p.setPen(QPen(colour, 1, style));
        p.drawLine(x, 0, x, h);
    };
    p.setPen(QColor(80, 80, 80));
    for (int hz = (s.low + 499) / 500 * 500; hz <= s.low + s.range; hz += 500) {
        const int x = modemview::xOf(hz, s, w);
        p.drawLine(x, h - 4, x, h);
        p.drawText(x + 2, 10, QString::number(hz));
    }
    for (int notch : modem_.notches())
        column(notch, Qt::red, Qt::DotLine);
    const QVariant tx = modem_.Property(ModemControl::kTxCarrier);
    if (tx.isValid() && channel_ == 0)
        column(tx.toInt(), QColor(255, 120, 0), Qt::DashLine);
    column(carrier(), Qt::white, Qt::SolidLine);
    if (marker_ != 0)
        column(marker_, Qt::cyan, Qt::SolidLine);
    if (hasFocus()) {
        p.setPen(Qt::white);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ModemView::mouseMoveEvent(QMouseEvent* event) { pointerX_ = event->position().toPoint().x(); }

void ModemView::mousePressEvent(QMouseEvent* event)
{
    pointerX_ = event->position().toPoint().x();
    const int hz = modemview::hzAt(pointerX_, span(), width());
    if (event->button() == Qt::LeftButton) {
        modem_.tuneFromView(channel_, hz);
        emit tuneClick();
    } else if (event->button() == Qt::RightButton) {
        emit rightClick(static_cast<int16_t>(hz));
    }
}

void ModemView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit tuneClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModemView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's right button comes through mousePressEvent; the keyboard's
    // menu key asks at the receive carrier.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        pointerX_ = modemview::xOf(carrier(), span(), width());
        emit rightClick(static_cast<int16_t>(carrier()));
    }
}

ModemLevel::ModemLevel(ModemControl& modem, int channel, QWidget* parent)
    : QWidget(parent), modem_(modem), channel_(channel)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(8, 20);
    connect(&modem_, &ModemControl::statusTick, this, qOverload<>(&QWidget::update));
}

void ModemLevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const double sn = std::clamp(modem_.Property(ModemControl::kSignalToNoise, channel_).toDouble(), 0.0, 40.0);
    const int bar = static_cast<int>(sn / 40.0 * height());
    p.fillRect(0, height() - bar, width(), bar, sn > 15 ? Qt::green : Qt::darkGreen);
    const int y = height() - 1 - setting_ * (height() - 1) / 100;
    p.setPen(hasFocus() ? Qt::white : Qt::red);
    p.drawLine(0, y, width(), y);
}

void ModemLevel::set(int value)
{
    setting_ = std::clamp(value, 0, 100);
    update();
    emit levelEvent(static_cast<int16_t>(setting_));
}

void ModemLevel::setAt(int y)
{
    if (height() > 1)
        set((height() - 1 - y) * 100 / (height() - 1));
}

void ModemLevel::mousePressEvent(QMouseEvent* event) { setAt(event->position().toPoint().y()); }

void ModemLevel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        setAt(event->position().toPoint().y());
}

void ModemLevel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        set(setting_ + 5);
    else if (event->key() == Qt::Key_Down)
        set(setting_ - 5);
    else
        QWidget::keyPressEvent(event);
}
