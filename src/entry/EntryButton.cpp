#include "entry/EntryButton.h"

#include <QMouseEvent>

EntryButton::EntryButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAccessibleName(caption.trimmed());
    setFocusPolicy(Qt::NoFocus);
}

void EntryButton::setBackColor(ColorMath::OleColor colour)
{
    backColor_ = colour;
    const QString sheet = ColorMath::IsSystemColor(colour) ? QString()
                                                           : QStringLiteral("background-color: rgb(%1,%2,%3)")
                                                                 .arg(ColorMath::Red(colour))
                                                                 .arg(ColorMath::Green(colour))
                                                                 .arg(ColorMath::Blue(colour));
    // The entry screen sets the buttons' face on every focus of the call
    // box; the same sheet set again would style the button anew for nothing.
    if (sheet != styleSheet())
        setStyleSheet(sheet);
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
