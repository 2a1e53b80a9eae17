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

} // namespace entry
