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
    if (ColorMath::IsSystemColor(colour)) {
        setStyleSheet(QString());
        return;
    }
    setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3)")
                      .arg(ColorMath::Red(colour))
                      .arg(ColorMath::Green(colour))
                      .arg(ColorMath::Blue(colour)));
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
