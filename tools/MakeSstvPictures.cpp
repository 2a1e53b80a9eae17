// Draws the SSTV window's shipped pictures: the practice callers' pictures
// him.jpg, him1.jpg and him2.jpg and the station's own picture me.jpg, each
// 320 x 256 like the default transmit mode. Plain shapes only, so the
// pictures need no outside source.
//   qvk_makesstvpictures OUTPUT_FOLDER
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr int W = 320;
constexpr int H = 256;

void sky(QPainter& p, QColor top, QColor bottom, double horizon)
{
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, top);
    g.setColorAt(horizon, bottom);
    g.setColorAt(horizon + 0.001, QColor(60, 120, 50));
    g.setColorAt(1, QColor(30, 80, 30));
    p.fillRect(0, 0, W, H, g);
}

// A lattice mast with its beam antenna.
void mast(QPainter& p, int x, int base, int height)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(x - 6, base, x, base - height);
    p.drawLine(x + 6, base, x, base - height);
    for (int y = base; y > base - height; y -= 12)
        p.drawLine(x - 5, y, x + 5, y - 12);
    p.setPen(QPen(QColor(30, 30, 30), 3));
    p.drawLine(x - 40, base - height, x + 40, base - height);
    for (int k = -36; k <= 36; k += 18)
        p.drawLine(x + k, base - height - 14, x + k, base - height + 14);
}

QImage picture(int which)
{
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case 0: // him.jpg: a station in the hills at noon
        sky(p, QColor(30, 80, 170), QColor(160, 210, 245), 0.62);
        p.setBrush(QColor(80, 140, 70));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(80, 175), 140, 40);
        p.setBrush(QColor(250, 230, 90));
        p.drawEllipse(QPoint(260, 50), 22, 22);
        mast(p, 200, 165, 110);
        p.setBrush(QColor(170, 60, 40));
        p.drawRect(90, 140, 50, 30);
        break;
    case 1: // him1.jpg: a station by the sea at sunset
        sky(p, QColor(120, 40, 90), QColor(250, 150, 60), 0.58);
        p.setBrush(QColor(30, 60, 120));
        p.setPen(Qt::NoPen);
        p.drawRect(0, 150, W, H - 150);
        p.setBrush(QColor(255, 200, 80));
        p.drawEllipse(QPoint(160, 150), 30, 30);
        mast(p, 60, 200, 120);
        break;
    case 2: // him2.jpg: a station under the night sky
        sky(p, QColor(5, 5, 30), QColor(30, 40, 90), 0.7);
        p.setPen(QColor(255, 255, 220));
        for (int k = 0; k < 60; ++k)
            p.drawPoint((k * 97) % W, (k * 53) % 160);
        p.setBrush(QColor(235, 235, 210));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(60, 50), 18, 18);
        mast(p, 240, 180, 130);
        break;
    default: { // me.jpg: the own station, a house with its antenna
        sky(p, QColor(60, 120, 200), QColor(200, 230, 250), 0.65);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 190, 160));
        p.drawRect(60, 120, 110, 60);
        QPainterPath roof;
        roof.moveTo(50, 120);
        roof.lineTo(115, 80);
        roof.lineTo(180, 120);
        roof.closeSubpath();
        p.fillPath(roof, QColor(140, 50, 40));
        p.setBrush(QColor(90, 150, 210));
        p.drawRect(80, 135, 25, 20);
        p.drawRect(130, 135, 25, 20);
        mast(p, 250, 170, 120);
        break;
    }
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvk_makesstvpictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const char* names[] = {"him.jpg", "him1.jpg", "him2.jpg", "me.jpg"};
    for (int i = 0; i < 4; ++i)
        if (!picture(i).save(out.filePath(QLatin1String(names[i])), "JPG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", names[i]);
            return 1;
        }
    return 0;
}
