#pragma once
// The modem's tuning display (the spectrum view beside the receive windows)
// and the rules that place frequencies on it.
//
// The view draws what the modem control gives: the spectrum of the last
// view data (ModemControl::spectrum), the receive carrier of its channel,
// the transmit carrier, the notches and a marker. A modem program that
// offers no spectrum (fldigi over XML-RPC) leaves the band empty; the
// carriers and notches are drawn all the same.
//
// Members, by their dispatch identifiers: view range (4), view type (8:
// 0 spectrum, 1 waterfall, 2 the trace the modem's display source picks),
// marker (12, 0 for none), notch under the pointer (22, counted from 1, 0
// for none).
#include "modes/ModemControl.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace modemview {

// The lowest and highest audio frequency the modem works with, Hz.
inline constexpr int kBandTop = 3000;

// The frequencies the view shows: `range` hertz (1000 to 3000) around the
// carrier, kept inside the band.
struct Span
{
    int low = 0;
    int range = kBandTop;
};
Span spanAround(int carrierHz, int range);
// Pixel column of a frequency and frequency of a column, for a view
// `width` pixels wide.
int xOf(int hz, const Span& span, int width);
int hzAt(int x, const Span& span, int width);
// The notch (counted from 1) drawn within `slack` pixels of column x; 0 when none.
int notchAt(const QList<int>& notches, int x, const Span& span, int width, int slack = 3);

} // namespace modemview

class ModemView : public QWidget
{
    Q_OBJECT
public:
    // A view of the modem's channel (0 main, 1 the sub channel).
    ModemView(ModemControl& modem, int channel, QWidget* parent = nullptr);

    int viewType() const { return type_; }
    void setViewType(int type);
    int viewRange() const { return span_.range; }
    void setViewRange(int range);
    int marker() const { return marker_; }
    void setMarker(int hz);
    int notchUnderPointer() const;
    // The frequencies shown now.
    modemview::Span span() const;

signals:
    // A left click (or Enter/Space): the modem is tuned to the frequency
    // under the pointer first.
    void tuneClick();
    // A right click (or the menu key, at the receive carrier): the
    // frequency under the pointer.
    void rightClick(int16_t hz);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void takeViewData();
    int carrier() const;
    ModemControl& modem_;
    int channel_;
    int type_ = 0;
    modemview::Span span_;
    int marker_ = 0;
    int pointerX_ = -1;
    QImage waterfall_;
};

// The modem's level meter of one channel: the signal against the noise
// (the channel's S/N, 0 to 40 dB), and the level setting the operator
// clicks or drags to, which it reports by its level event (0 to 100).
class ModemLevel : public QWidget
{
    Q_OBJECT
public:
    ModemLevel(ModemControl& modem, int channel, QWidget* parent = nullptr);
    int setting() const { return setting_; }

signals:
    void levelEvent(int16_t value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setAt(int y);
    void set(int value);
    ModemControl& modem_;
    int channel_;
    int setting_ = 50;
};
