#include "entry/EntryButton.h"

#include <QHash>
#include <QMouseEvent>
#include <QPalette>
#include <QStyleOptionButton>
#include <QStylePainter>

EntryButton::EntryButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAccessibleName(caption.trimmed());
    setFocusPolicy(Qt::NoFocus);
}

void EntryButton::setBackColor(ColorMath::OleColor colour)
{
    const bool normal = ColorMath::IsSystemColor(colour);
    const bool same = normal ? ColorMath::IsSystemColor(backColor_) : colour == backColor_;
    backColor_ = colour;
    // The entry screen sets the buttons' face on every focus of the call
    // box; the same face set again changes nothing.
    if (same)
        return;
    if (!faceByPalette_) {
        // Until its first marked face is taken back, the face is a style
        // sheet: taking the sheet back leaves the button the font that
        // clearing a style sheet gives, and the button keeps that font.
        setStyleSheet(normal ? QString()
                             : QStringLiteral("background-color: rgb(%1,%2,%3)")
                                   .arg(ColorMath::Red(colour))
                                   .arg(ColorMath::Green(colour))
                                   .arg(ColorMath::Blue(colour)));
        faceByPalette_ = normal;
        return;
    }
    // From then on the face is painted by the button's own style from its
    // palette, with the shades a style sheet's background colour gives: the
    // same pixels, without styling the button anew each time the entry
    // screen marks or clears a key (twice a contact).
    if (normal) {
        setPalette(QPalette());
        return;
    }
    setPalette(facePalette(colour));
}

const QPalette& EntryButton::facePalette(ColorMath::OleColor colour)
{
    // Made once a colour: the roles it sets depend on the colour alone, and
    // every other role comes from the button's surroundings as the palette
    // is set (it sets nothing else), so a palette made earlier sets the
    // same face. The entry screen uses a handful of faces.
    static QHash<ColorMath::OleColor, QPalette> made;
    auto it = made.find(colour);
    if (it != made.end())
        return *it;
    const QColor face(ColorMath::Red(colour), ColorMath::Green(colour), ColorMath::Blue(colour));
    QPalette p;
    p.setBrush(QPalette::Button, face);
    p.setBrush(QPalette::Window, face);
    p.setBrush(QPalette::Light, face.lighter(115));
    p.setBrush(QPalette::Midlight, face.lighter(107));
    p.setBrush(QPalette::Dark, face.darker(150));
    p.setBrush(QPalette::Shadow, face.darker(300));
    return *made.insert(colour, p);
}

void EntryButton::paintEvent(QPaintEvent*)
{
    // The style keeps each button face it paints under a palette it has not
    // seen before, and a palette set on a widget is a new one every time:
    // marking and clearing a key (twice a contact) would leave two more
    // faces behind each contact. So the face is painted under the palette
    // last seen with the same roles for this face, which the style knows.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const ColorMath::OleColor face = ColorMath::IsSystemColor(backColor_) ? ColorMath::sys::ButtonFace : backColor_;
    QPalette& seen = seenPalettes_[face];
    if (!(seen == option.palette))
        seen = option.palette;
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    option.palette = seen;
    option.palette.setCurrentColorGroup(group);
    painter.drawControl(QStyle::CE_PushButton, option);
}

void EntryButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit rightClicked();
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}
