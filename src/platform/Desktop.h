#pragma once
// Other programs on the desktop: the process list, starting programs,
// bringing their windows to the front and typing keys into them (libxdo on
// X11; without an X display nothing is found and nothing is typed).
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// One step of typed input: a run of plain text, or one key (an xdo key
// sequence such as "ctrl+alt+F9" or "Return") pressed `repeat` times.
struct KeyAction
{
    enum Kind { Text, Key };
    Kind kind = Text;
    QString value;
    int repeat = 1;
    bool operator==(const KeyAction&) const = default;
};

struct ProcessInfo
{
    qint64 pid = 0;
    QString name; // the program's file name, as the process list shows it
};

class Desktop
{
public:
    // Every process of the machine, read from /proc.
    static std::vector<ProcessInfo> processes();
    // True when a process of exactly that program name (case-sensitive) runs.
    static bool isRunning(const QString& programName);
    // Starts a program with an argument list (never through a shell); returns
    // its process id, or 0 when it could not be started.
    static qint64 startProgram(const QString& program, const QStringList& arguments = {},
                               const QString& workingFolder = QString());
    // The same with the program's error output written into a file (made
    // anew), for programs whose report is their error output.
    static qint64 startProgramErrorsTo(const QString& program, const QStringList& arguments,
                                       const QString& errorFile);
    // Opens a text file in the desktop's text editor: the program named by
    // editorProgram (a program name or path, given the file as its one
    // argument), or, when that is empty, the desktop's viewer for the file's
    // type (xdg-open). $EDITOR is not used, as it often names an editor for
    // a terminal. Returns the process id, 0 when nothing could be started.
    static qint64 openInEditor(const QString& file, const QString& editorProgram);

    // The key notation: braces name a key ("{F9}", "{ENTER}", "{LEFT 3}") or
    // hold one character typed as it is ("{+}", "{{}"); "^", "%" and "+"
    // hold Ctrl, Alt and Shift for the next key or for a group in
    // parentheses; "~" is Enter. False in `ok` for an unknown key name, a
    // count above 999, or an unclosed brace or group; the actions then stop
    // there.
    static std::vector<KeyAction> parseKeyNotation(const QString& keys, bool* ok = nullptr);
    // Brings a top-level window whose title begins with `title` (without
    // regard to case) to the front; false when there is none.
    static bool activateWindow(const QString& title);
    // Brings a window of the process to the front; false when it has none.
    static bool activateProcess(qint64 pid);
    // Types keys in the key notation into the window in front; false when
    // there is no display or the notation is broken (nothing is typed then).
    static bool typeKeys(const QString& keys);

    // The mouse and the window in front, for voice commands: a click of the
    // left (1) or right (3) button at the cursor, the cursor's place and a
    // new one in screen pixels, and the window in front moved so that its
    // top-left corner is at x, y (its size kept). False without a display.
    static bool clickMouse(int button);
    static bool cursorPosition(int& x, int& y);
    static bool moveCursor(int x, int y);
    static bool moveActiveWindow(int x, int y);
};

} // namespace platform
