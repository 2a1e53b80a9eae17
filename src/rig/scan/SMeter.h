#pragma once
// The rig panel's S-meter: a gauge that paints its own face (one of the
// meter faces the panel offers) with a needle over it. The reading is the
// bar's value within its range, as the reply reader sets it.
#include <QImage>
#include <QProgressBar>

class SMeter : public QProgressBar
{
    Q_OBJECT
public:
    explicit SMeter(QWidget* parent = nullptr);
    // The picture under the needle; a null image gives a plain dark face.
    void setFace(const QImage& face);
    const QImage& face() const { return face_; }
    // Draws meter face n (1 to 5) at the given size: a scale arc with S-units
    // and the +dB end, in that face's colours.
    static QImage drawFace(int n, const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage face_;
};
