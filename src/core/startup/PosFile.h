#pragma once
// Window position files: one small text file per window, one value a line
// (Top and Left in twips first), read at load and written at unload.
#include "ui/Form.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace posfile {

// The profile's prefix followed by the window's file name, matched without
// regard to case against the files that exist. A file shared by every
// profile has no prefix.
enum class Profile { Own, Shared };
QString path(const QString& windowFile, Profile profile = Profile::Own);

class Reader
{
public:
    explicit Reader(const QString& windowFile, Profile profile = Profile::Own);
    bool exists() const { return exists_; }
    bool atEnd() const { return next_ >= lines_.size(); }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The next line; error 62 (input past end of file) at the end.
    QString text();
    // The next line's number (blanks around it ignored).
    double number();
    // The next line as a 16-bit whole number (error 6 when it does not fit).
    int16_t whole();

private:
    QStringList lines_;
    qsizetype next_ = 0;
    bool exists_ = false;
};

// The screen's width in twips (the primary screen's).
int screenWidthTwips();

// Placement rule A for lines 1 and 2: Top and Left, each below 1 made 1, a
// Left beyond the screen's width made 1. Returns false when the file is
// missing or empty (the window keeps its designed place).
bool placeByRuleA(ui::Form& form, Reader& reader);

// The same rule for windows whose missing or unreadable first lines count as
// 0, which puts the window at the edge instead of at its designed place.
void placeAtEdgeRule(ui::Form& form, Reader& reader);

// The main window's size, in twips, from the two lines after its
// `markLines` lines (a file written before them, or lines no window could
// have, keep `designed`); cut to `screen`.
struct WindowSize
{
    int width = 0;
    int height = 0;
};
WindowSize mainWindowSize(Reader& reader, WindowSize designed, int markLines, WindowSize screen);

// The usual writing test: the window is visible and more than 600 twips high.
bool passesWriteTest(const ui::Form& form);

// Replaces the window's position file with the values, one a line.
bool write(const QString& windowFile, const QStringList& values, Profile profile = Profile::Own);

// The number forms of the file: single-precision and 16-bit whole numbers.
QString singleText(double v);
QString wholeText(int v);

} // namespace posfile
