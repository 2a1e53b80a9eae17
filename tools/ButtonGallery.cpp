// Renders the button control in every STYLE and every look into one PNG, for
// looking at: qvk_button_gallery out.png
#include "controls/CandyButton.h"
#include "controls/PropertyBag.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>
#include <memory>

namespace {

// A round yellow icon for the column of buttons with a picture.
std::shared_ptr<ButtonPicture> icon()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 200, 0));
        p.setPen(QColor(120, 60, 0));
        p.drawEllipse(1, 1, 14, 14);
    }
    return std::make_shared<ButtonPicture>(ButtonPicture::Icon, img);
}

QLabel* whiteLabel(const QString& text, QWidget* parent, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: white"));
    l->move(x, y);
    l->show();
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawn off screen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "usage: qvk_button_gallery out.png\n");
        return 2;
    }
    const QString out = args[1];

    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    const int cols = 7, rows = 10, cw = 96, ch = 36;
    window.resize(cols * cw + 90, rows * ch + 30);
    const auto pic = icon();
    // Shown first: showing a button paints its normal look.
    window.show();
    const char* looks[cols] = {"normal", "pressed", "focused", "over", "checked", "disabled", "icon"};
    for (int c = 0; c < cols; ++c)
        whiteLabel(QString::fromLatin1(looks[c]), &window, 90 + c * cw, 4);
    for (int style = 0; style < rows; ++style) {
        whiteLabel(QStringLiteral("STYLE %1").arg(style), &window, 6, 30 + style * ch + 6);
        for (int c = 0; c < cols; ++c) {
            PropertyBag bag{{"Style", style}, {"Caption", "&Button"}};
            if (c == 6) {
                bag.WriteProperty("Picture", QVariant::fromValue(pic));
                bag.WriteProperty("PictureAlignment", 2);
                bag.WriteProperty("Caption", "Icon");
            }
            if (style == 8)
                bag.WriteProperty("ColorScheme", 4);
            auto* b = new CandyButton(bag, &window);
            b->setGeometry(90 + c * cw, 30 + style * ch, cw - 8, ch - 8);
            if (style == 8)
                b->setColorScheme(4);
            b->show();
            const QPointF mid(20, 10);
            QMouseEvent over(QEvent::MouseMove, mid, mid, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QMouseEvent press(QEvent::MouseButtonPress, mid, mid, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QFocusEvent focusIn(QEvent::FocusIn);
            switch (c) {
            case 1: QApplication::sendEvent(b, &press); break;
            case 2: QApplication::sendEvent(b, &focusIn); break;
            case 3: QApplication::sendEvent(b, &over); break;
            case 4: b->setChecked(true); break;
            case 5: b->setEnabled(false); break;
            default: break;
            }
        }
    }
    QImage img(window.size(), QImage::Format_RGB32);
    window.render(&img);
    if (!img.save(out)) {
        std::fprintf(stderr, "qvk_button_gallery: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
