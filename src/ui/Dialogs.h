#pragma once
// The one dialog service: message boxes, input boxes, the file dialogs, the
// font and colour dialogs and the printer dialog.
// The program shows Qt dialogs; tests install ScriptedDialogs, which answers
// from a script, records every prompt and reports an unexpected dialog.
// When speech support is on, the speech layer installs an echo that receives
// every text shown and may turn yes/no questions into typed answers.
#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace ui {

// Button sets and answers of the message box, with the program's values.
enum MsgStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256, // the second button is the default one
};
enum MsgResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

enum class DialogKind { Message, Input, OpenFile, SaveFile, Folder, Print, Font, Colour };

// A font as the font dialog offers and returns it.
struct FontChoice
{
    QString name;
    double size = 0; // points
    bool bold = false;
};

struct DialogRequest
{
    DialogKind kind = DialogKind::Message;
    QString prompt;   // message or prompt text
    QString title;
    int style = vbOKOnly;
    QString defaultText; // input default, or start folder / file of a file dialog
    QString filter;   // file dialogs: "Logs (*.LG);;All (*.*)"
    int copies = 1;   // printer dialog: the copies preset
    FontChoice font{}; // font dialog: the preset
    QColor colour{};   // colour dialog: the preset
    std::optional<QPoint> topLeft; // input box: its top-left corner on the screen
    // A message of OK alone that closes by itself after this many seconds
    // (answered OK) unless the operator answers it first; 0: it stays.
    double closeAfterSeconds = 0;
};

// Answer of a dialog: a button (message box) or a text (input, file); an
// input or file dialog that was cancelled answers with no text. The printer
// dialog answers OK or Cancel and the copies chosen; a text names a PDF file
// to print into instead of the printer.
struct DialogAnswer
{
    int button = vbOK;
    bool hasText = false;
    QString text;
    int copies = 1;
    FontChoice font{}; // font dialog: the font chosen
    QColor colour{};   // colour dialog: the colour chosen
};

class DialogProvider
{
public:
    virtual ~DialogProvider() = default;
    virtual DialogAnswer show(const DialogRequest& request) = 0;
    // The printer dialog, which may set up the printer itself; by default
    // the answer of show().
    virtual DialogAnswer showPrint(const DialogRequest& request, QPrinter& printer);
};

// The window a dialog opens over: the window named by a DialogsOver alive
// now, else a window that stays on top and is shown (the set-up window)
// when there is one, else the active window.
QWidget* dialogParent();

// While one lives, dialogs open over `window` (one just brought to the
// front for the operator to read, with questions still to come after it):
// each question stands over it, and the focus comes back to it once the
// question is answered. Null or hidden: no change.
class DialogsOver
{
public:
    explicit DialogsOver(QWidget* window);
    ~DialogsOver();
    DialogsOver(const DialogsOver&) = delete;
    DialogsOver& operator=(const DialogsOver&) = delete;

private:
    QPointer<QWidget> previous_;
};
// Brings `window` to the front with the focus and waits until the window
// system has activated it (two seconds at most), then a moment for a reader
// to be told of it; the window, or null when it is gone or hidden.
QWidget* bringToFrontForReading(QWidget* window);
// Makes a dialog open in front of every window: over its parent, and on top
// while a window that stays on top is shown, which would cover it otherwise.
void keepDialogInFront(QWidget* dialog);

// Installs the provider (nullptr: the Qt dialogs); returns the previous one.
DialogProvider* setDialogProvider(DialogProvider* provider);
DialogProvider* dialogProvider();

// The speech echo: called with every request before it is shown. When it
// returns an answer, that answer is used and no dialog is shown (the speech
// layer asks yes/no questions as typed answers this way).
using DialogEcho = std::function<std::optional<DialogAnswer>(const DialogRequest&)>;
void setDialogEcho(DialogEcho echo);

int msgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// A box's text as a message quotes it: in double quotes, a long one by its
// length instead ("the text typed (1000 characters)").
QString quotedTyped(const QString& text);
// A message of OK alone that closes by itself after the seconds given.
void timedMsgBox(const QString& prompt, double seconds, const QString& title = QString());

// Messages that come back by themselves. While the guard is on, a message
// of OK alone whose text was last answered less than a minute ago, with no
// key pressed and no mouse button clicked by the operator since (outside
// the program's dialogs), is not shown again: it came back on its own (a
// timer, the focus returning after the box closed), not because the
// operator did something. The program turns it on at its start; a message
// the operator brings back by acting is always shown. Off by default.
void setRepeatGuard(bool on);
bool repeatGuardOn();
// Seconds on the program's monotonic clock within which a message that came
// back on its own is held back.
inline constexpr double RepeatGuardSeconds = 60;
// The typed text, or "" when the operator cancelled.
QString inputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
// The same, the box placed with its top-left corner at the point (screen
// coordinates, as a window's pos()).
QString inputBoxAt(const QPoint& topLeft, const QString& prompt, const QString& title = QString(),
                   const QString& defaultText = QString());
// A chosen file's path, or "" when cancelled.
QString openFileDialog(const QString& title, const QString& startPath = QString(), const QString& filter = QString());
QString saveFileDialog(const QString& title, const QString& startPath = QString(), const QString& filter = QString());
QString folderDialog(const QString& title, const QString& startPath = QString());
// The font dialog, preset with the font; the font chosen, or the preset when
// the operator cancelled.
FontChoice fontDialog(const FontChoice& preset);
// The colour dialog, opening on the colour; the colour chosen, or the preset
// when the operator cancelled.
QColor colourDialog(const QColor& preset);
// The printer dialog for the printer, with the copies preset. The number of
// copies chosen, which the caller prints one after the other (the printer
// itself is left to print one), or 0 when the operator cancelled.
int printerDialog(QPrinter& printer, int copies = 1);

// Test provider: answers in order from the script and records every request.
// A request with no answer left is reported through onUnexpected and answered
// with Cancel / no text.
class ScriptedDialogs : public DialogProvider
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs& answer(int button);
    ScriptedDialogs& answerText(const QString& text);
    ScriptedDialogs& cancel();
    // The printer dialog's OK, printing the copies into the PDF file.
    ScriptedDialogs& answerPrint(const QString& pdfFile, int copies);
    // The font dialog's OK with this font.
    ScriptedDialogs& answerFont(const FontChoice& font);
    // The colour dialog's OK with this colour.
    ScriptedDialogs& answerColour(const QColor& colour);
    DialogAnswer show(const DialogRequest& request) override;
    const std::vector<DialogRequest>& shown() const { return shown_; }
    QStringList prompts() const;
    bool allAnswered() const { return script_.empty(); }

    static std::function<void(const QString&)>& onUnexpected();

private:
    std::deque<DialogAnswer> script_;
    std::vector<DialogRequest> shown_;
    DialogProvider* previous_;
};

} // namespace ui
