#pragma once
// The entry screen's function-key buttons and its Functions button: a caption,
// a face colour given as an OLE colour (the system button face by default),
// a click and a right click.
#include "controls/ColorMath.h"

#include <QHash>
#include <QPalette>
#include <QPushButton>

class EntryButton : public QPushButton
{
    Q_OBJECT
public:
    explicit EntryButton(const QString& caption, QWidget* parent = nullptr);

    ColorMath::OleColor BackColor() const { return backColor_; }
    void setBackColor(ColorMath::OleColor colour);

signals:
    void rightClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The palette that paints a marked face of this colour.
    static const QPalette& facePalette(ColorMath::OleColor colour);

    ColorMath::OleColor backColor_ = ColorMath::sys::ButtonFace;
    bool faceByPalette_ = false;
    // For each face, the palette it was last painted under.
    QHash<ColorMath::OleColor, QPalette> seenPalettes_;
};
