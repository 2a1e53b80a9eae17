#pragma once
// SegdialAX: a clock of eight seven-segment cells (hour, colon, minute,
// colon, second) with a blinking colon, 2400 x 435 twips (160 x 29 pixels)
// on black. It redraws itself twice a second from its own timer and shows
// local time, UTC (UTCtime) or a time its host hands it (UseManualTime with
// ManualTime, which wins). Writing a property only stores it: the display
// follows at the next tick. The control raises no events and stores
// nothing; a host sets the properties after loading.
#include <QDateTime>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

#if defined(QVK_BUILDING_SEGDIAL)
#define SEGDIAL_EXPORT Q_DECL_EXPORT
#else
#define SEGDIAL_EXPORT Q_DECL_IMPORT
#endif

namespace Segdial {

class SEGDIAL_EXPORT SegdialAX : public QWidget
{
    Q_OBJECT
public:
    explicit SegdialAX(QWidget* parent = nullptr);
    ~SegdialAX() override;

    // Pixels of one cell's glyph, of the whole surface, and the twips the
    // control always keeps.
    static constexpr int GlyphWidth = 19;
    static constexpr int GlyphHeight = 29;
    static constexpr int SurfaceWidth = 160;
    static constexpr int SurfaceHeight = 29;
    static constexpr int WidthTwips = 2400;
    static constexpr int HeightTwips = 435;

    // ---- Properties, in their order ----
    bool UTCtime() const { return utcTime_; }
    void setUTCtime(bool on) { utcTime_ = on; }
    bool UseManualTime() const { return useManualTime_; }
    void setUseManualTime(bool on) { useManualTime_ = on; }
    // Only the hour, minute and second are shown; a null date-time shows
    // 00:00:00.
    QDateTime ManualTime() const { return manualTime_; }
    void setManualTime(const QDateTime& t) { manualTime_ = t; }

    // Where the clock is read: UTC now and local time now. Without them the
    // control reads the computer's clock.
    using TimeSource = std::function<QDateTime()>;
    void setTimeSources(TimeSource utc, TimeSource local);

    // One redraw of the whole display, as every tick makes it.
    void DrawClock();
    // Copies glyph `index` (0 to 9 the digits, 10 and 11 the two states of
    // the colon) into the cell at `position` (0 to 7).
    void DrawGlyph(int16_t index, int32_t position);

    // The kept picture the window shows, and the glyph artwork.
    const QImage& surface() const { return surface_; }
    static const std::array<QImage, 12>& Digits();
    QTimer* Timer1() const { return timer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool utcTime_ = false;
    bool useManualTime_ = false;
    QDateTime manualTime_;
    bool colonPhase_ = false;
    QImage surface_;
    QTimer* timer_;
    TimeSource utcSource_;
    TimeSource localSource_;
};

} // namespace Segdial
