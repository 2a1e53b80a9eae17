#pragma once
// A control's place on the entry screen in twips, kept as the properties
// LeftTwips, TopTwips, WidthTwips and HeightTwips; setting one of them (also
// from the contest set-up) moves the control to match.
#include <QWidget>

namespace entry {

int twipsLeft(const QWidget* w);
int twipsTop(const QWidget* w);
int twipsWidth(const QWidget* w);
int twipsHeight(const QWidget* w);
void placeTwips(QWidget* w, int left, int top, int width, int height);
void setTwipsLeft(QWidget* w, int left);
void setTwipsTop(QWidget* w, int top);
void setTwipsWidth(QWidget* w, int width);
void setTwipsHeight(QWidget* w, int height);
// Makes the control follow its twips properties from now on.
void followTwips(QWidget* w);

// The width in twips a button or check box needs to show its caption whole
// in its font; 0 for any other control.
int captionTwips(const QWidget* w);
// Marks the controls that are designed beyond the window's right edge (at
// widthTwips or further right); the window never widens for them.
void markBeyondRightEdge(QWidget* window, int widthTwips);
// Widens every shown button and check box of the window whose caption does
// not fit, moving the controls to its right in its row (those whose left
// edge lies beyond its middle and whose height overlaps it) along, so that
// nothing is cut or covered; a label takes the room up to the next control
// of its row without moving it. Returns the right edge in twips of the shown
// controls not designed beyond the window's edge: the width they now need.
int widenToFit(QWidget* window);

} // namespace entry
