#pragma once
// The rules of the SSTV overlay editor and the transmit picture as plain
// functions: the settings lines the editor writes, the places and sizes it
// accepts, the fit of line 1, the practice pictures and the names of saved
// pictures. PictureF and QVKSSTVF gather their state into these.
#include "core/startup/SettingsFile.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

namespace overlay {

// The editor's state as SaveAll stores it (filled by PictureF).
struct EditorState
{
    QString font1;       // line 1
    double size1 = 0;    // points
    int top1 = 0, left1 = 0;
    qint64 colour1 = 0;  // red + 256 * green + 65536 * blue
    bool transparent = false;
    QString image;       // the file box's text
    QString font2;       // line 2
    double size2 = 0;
    int top2 = 0, left2 = 0;
    qint64 colour2 = 0;
};

// Number forms: the blank form puts one blank before a number that is not
// negative (" 3240", " 13.5", "-5"); the plain form has no blank.
QString blankForm(double value);
QString plainForm(double value);

// The twelve settings keys in the order a line is tested against them, and
// the order in which missing ones are appended.
const QStringList& rewriteOrder();
const QStringList& appendOrder();
// The settings line of `key` for the state; `appended` gives the plain form
// of the two sizes.
QString settingsLine(const QString& key, const EditorState& state, bool appended);
// The rules and appends of SaveAll's settings rewrite.
void rewriteRules(const EditorState& state, std::vector<settings::LineRule>& rules,
                  std::vector<settings::AppendLine>& appends);

// Places of a line within the picture: Top 100 to 3480, Left 0 to 4500.
inline constexpr int kTopMin = 100, kTopMax = 3480, kLeftMin = 0, kLeftMax = 4500;
// The stored text's number when it lies in range, else `fallback`.
int topOr(const QString& text, int fallback);
int leftOr(const QString& text, int fallback);
// A dragged place pulled back into range.
int clampTop(int top);
int clampLeft(int left);
// The largest font size applied; larger stored sizes are taken as this.
inline constexpr double kMaxFontPoints = 1638;
// Box height of a line for its font size (twips): 30 times the size, 60
// times above 12 points.
int boxHeight(double points);

// Line 1's fit: its width becomes the window's width less twice its Left
// when that is above 10; its rows the measured width of one "M" per
// character divided by that width, plus one. `ok` is false when the width is
// 0 (nothing is changed then).
struct LineFit
{
    int width = 0;
    int height = 0;
    bool ok = false;
};
LineFit fitLine1(int windowWidth, int left, int width, int measuredWidth, int measuredHeight);

// Colours: numbers to colours and back; negative numbers are system colours
// (shown in the given fallback).
QColor toColour(qint64 number, const QColor& systemColour = Qt::black);
qint64 toNumber(const QColor& colour);
// A colour number read from text, rounded (halves to even); a number beyond
// 32 bits is no colour and gives 0.
qint64 colourNumber(double value);

// The practice picture for a random number from [0, 1): each of "him.jpg",
// "him1.jpg" and "him2.jpg" one time in three.
QString practicePicture(double random01);
// A picture file the editor and the composition accept: an existing file
// that holds a picture in a format the program reads (BMP, JPEG, PNG, GIF,
// ...), whatever its name.
bool acceptedPicture(const QString& path);
// The file dialog's filter for the pictures accepted.
QString pictureFilter();

// The offset that centres `inner` in `outer`, truncated toward zero.
inline int centredOffset(int outer, int inner) { return (outer - inner) / 2; }

// The name of a saved picture: the time in `timeFormat` and the date in
// `dateFormat` (Qt format strings), without blanks, ":" and "/", and ".BMP".
QString savedPictureName(const QDateTime& when, const QString& timeFormat, const QString& dateFormat);
// The name itself when `exists` says no file has it, else the name with
// "_2", "_3" ... before ".BMP".
QString uniqueName(const QString& name, const std::function<bool(const QString&)>& exists);

// The overlay editor's help text and the SSTV window's quick help.
QString editorHelp();
QString quickHelp();

} // namespace overlay
