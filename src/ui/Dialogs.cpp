#include "ui/Dialogs.h"

#include "ui/Pause.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace ui {

namespace {

bool staysOnTop(const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// A shown window that stays on top, other than the dialog itself.
QWidget* shownOnTop(const QWidget* except)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible() && staysOnTop(w))
            return w;
    return nullptr;
}

QPointer<QWidget>& dialogsOver()
{
    static QPointer<QWidget> over;
    return over;
}

} // namespace

DialogsOver::DialogsOver(QWidget* window) : previous_(dialogsOver())
{
    if (window)
        dialogsOver() = window;
}

QWidget* bringToFrontForReading(QWidget* window)
{
    QPointer<QWidget> w = window;
    if (!w || !w->isVisible())
        return nullptr;
    if (!w->isActiveWindow()) {
        w->raise();
        w->activateWindow();
        // The window system activates a window in its own time (a loaded
        // machine takes longer); two seconds at most.
        const double since = monotonicSeconds();
        while (w && w->isVisible() && !w->isActiveWindow() && monotonicSeconds() - since < 2.0)
            DoEvents();
        if (!w || !w->isVisible())
            return nullptr;
    }
    // Then long enough for a reader to be told where the focus is in it.
    PauseWithEvents(0.1);
    return w && w->isVisible() ? w.data() : nullptr;
}

DialogsOver::~DialogsOver() { dialogsOver() = previous_; }

QWidget* dialogParent()
{
    if (QWidget* over = dialogsOver().data(); over && over->isVisible())
        return over;
    // The window the operator works in, when it stays on top itself (a
    // set-up window over the entry screen): a dialog of another window kept
    // on top would bring that one up over the window it was asked from.
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && staysOnTop(active))
        return active;
    if (QWidget* top = shownOnTop(nullptr))
        return top;
    return active;
}

void keepDialogInFront(QWidget* dialog)
{
    if (shownOnTop(dialog) && !staysOnTop(dialog))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

namespace {

// A text shown in a box breaks its lines at a carriage return as the
// program's messages mean it; the box's label (what a screen reader says)
// never holds a raw carriage return.
QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// A message box opens over the middle of the window it belongs to, or of the
// screen when that window is smaller than the box (a notice strip) or not
// shown; never where the window manager would drop a window of no place.
class CentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        // The box takes its size for its text as it is shown.
        QMessageBox::showEvent(event);
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QSize size = frameGeometry().size();
        QRect over;
        if (owner && owner->isVisible() && owner->frameGeometry().width() >= size.width() &&
            owner->frameGeometry().height() >= size.height())
            over = owner->frameGeometry();
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect avail = screen ? screen->availableGeometry() : QRect(QPoint(), size);
        if (over.isNull())
            over = avail;
        QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - size.height())));
        move(at);
    }
};

class QtDialogs : public DialogProvider
{
public:
    DialogAnswer show(const DialogRequest& r) override
    {
        // A window the questions stand over is read before each of them:
        // the last answer gave it the focus back, and the window system may
        // not have activated it yet.
        if (QWidget* over = dialogsOver().data(); over && over->isVisible())
            bringToFrontForReading(over);
        QWidget* parent = dialogParent();
        QString title = r.title.isEmpty() ? QStringLiteral("QVK") : r.title;
        DialogAnswer a;
        switch (r.kind) {
        case DialogKind::Message: {
            // On the heap: the window it opens over may close while it is
            // open, and takes its children with it.
            QPointer<QMessageBox> box = new CentredMessageBox(parent);
            keepDialogInFront(box);
            box->setWindowTitle(title);
            box->setText(withLineBreaks(r.prompt));
            int icon = r.style & 0x70;
            box->setIcon(icon == vbCritical      ? QMessageBox::Critical
                        : icon == vbQuestion    ? QMessageBox::Question
                        : icon == vbExclamation ? QMessageBox::Warning
                        : icon == vbInformation ? QMessageBox::Information
                                                : QMessageBox::NoIcon);
            struct B { QMessageBox::StandardButton qt; int vb; };
            std::vector<B> buttons;
            switch (r.style & 0x7) {
            case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
            case vbAbortRetryIgnore:
                buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
                break;
            case vbYesNoCancel:
                buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
                break;
            case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
            case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
            default: buttons = {{QMessageBox::Ok, vbOK}}; break;
            }
            QMessageBox::StandardButtons set;
            for (auto& b : buttons)
                set |= b.qt;
            box->setStandardButtons(set);
            if ((r.style & vbDefaultButton2) && buttons.size() > 1)
                box->setDefaultButton(buttons[1].qt);
            if (r.closeAfterSeconds > 0 && buttons.size() == 1)
                QTimer::singleShot(static_cast<int>(r.closeAfterSeconds * 1000), box, [box] {
                    if (box)
                        box->done(QMessageBox::Ok);
                });
            const int result = box->exec();
            delete box;
            a.button = buttons.back().vb;
            for (auto& b : buttons)
                if (b.qt == result)
                    a.button = b.vb;
            return a;
        }
        case DialogKind::Input: {
            QPointer<QInputDialog> box = new QInputDialog(parent);
            keepDialogInFront(box);
            box->setWindowTitle(title);
            box->setLabelText(withLineBreaks(r.prompt));
            box->setTextValue(r.defaultText);
            if (r.topLeft)
                box->move(*r.topLeft);
            const bool ok = box->exec() == QDialog::Accepted && box;
            a.hasText = ok;
            if (ok)
                a.text = box->textValue();
            delete box;
            a.button = ok ? vbOK : vbCancel;
            return a;
        }
        case DialogKind::Print:
            a.button = vbCancel;
            return a;
        case DialogKind::Font: {
            QFont preset(r.font.name);
            if (r.font.size > 0)
                preset.setPointSizeF(r.font.size);
            preset.setBold(r.font.bold);
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, preset, parent, title);
            a.button = ok ? vbOK : vbCancel;
            a.font = {chosen.family(), chosen.pointSizeF(), chosen.bold()};
            return a;
        }
        case DialogKind::Colour: {
            const QColor chosen = QColorDialog::getColor(r.colour, parent, title);
            a.button = chosen.isValid() ? vbOK : vbCancel;
            a.colour = chosen.isValid() ? chosen : r.colour;
            return a;
        }
        case DialogKind::OpenFile:
        case DialogKind::SaveFile:
        case DialogKind::Folder: {
            QString path = r.kind == DialogKind::OpenFile ? QFileDialog::getOpenFileName(parent, title, r.defaultText, r.filter)
                           : r.kind == DialogKind::SaveFile ? QFileDialog::getSaveFileName(parent, title, r.defaultText, r.filter)
                                                             : QFileDialog::getExistingDirectory(parent, title, r.defaultText);
            a.hasText = !path.isEmpty();
            a.text = path;
            a.button = path.isEmpty() ? vbCancel : vbOK;
            return a;
        }
        }
        return a;
    }

    DialogAnswer showPrint(const DialogRequest& r, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        if (!r.title.isEmpty())
            dialog.setWindowTitle(r.title);
        DialogAnswer a;
        a.button = dialog.exec() == QDialog::Accepted ? vbOK : vbCancel;
        a.copies = printer.copyCount();
        return a;
    }
};

QtDialogs& qtDialogs()
{
    static QtDialogs d;
    return d;
}

DialogProvider*& current()
{
    static DialogProvider* p = nullptr;
    return p;
}

DialogEcho& echo()
{
    static DialogEcho e;
    return e;
}

// The repeat guard's record: when each message of OK alone was last
// answered, and when the operator last pressed a key or clicked outside a
// dialog, on the program's monotonic clock.
struct RepeatGuardState
{
    bool on = false;
    QHash<QString, double> answeredAt;
    double lastInput = -1e300;
    int dialogsOpen = 0;
};

RepeatGuardState& repeatGuard()
{
    static RepeatGuardState g;
    return g;
}

// Notes the operator's keys and clicks, except those that answer a dialog.
class RepeatGuardInputWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if ((t == QEvent::KeyPress || t == QEvent::MouseButtonPress) && watched->isWidgetType()
            && repeatGuard().dialogsOpen == 0 && event->spontaneous())
            repeatGuard().lastInput = monotonicSeconds();
        return QObject::eventFilter(watched, event);
    }
};

bool heldBackAsRepeat(const DialogRequest& r)
{
    RepeatGuardState& g = repeatGuard();
    if (!g.on || r.kind != DialogKind::Message || (r.style & 0x7) != vbOKOnly)
        return false;
    const auto it = g.answeredAt.constFind(r.prompt);
    if (it == g.answeredAt.constEnd())
        return false;
    const double now = monotonicSeconds();
    return now - *it < RepeatGuardSeconds && g.lastInput < *it;
}

DialogAnswer run(const DialogRequest& r)
{
    if (heldBackAsRepeat(r)) {
        DialogAnswer held;
        held.button = vbOK;
        return held;
    }
    struct Open
    {
        Open() { ++repeatGuard().dialogsOpen; }
        ~Open() { --repeatGuard().dialogsOpen; }
    };
    DialogAnswer a;
    {
        const Open open;
        if (echo()) {
            if (auto answered = echo()(r))
                a = *answered;
            else
                a = dialogProvider()->show(r);
        } else {
            a = dialogProvider()->show(r);
        }
    }
    if (repeatGuard().on && r.kind == DialogKind::Message && (r.style & 0x7) == vbOKOnly) {
        RepeatGuardState& g = repeatGuard();
        // A long list of texts would only grow: those older than the guard's
        // time are forgotten.
        if (g.answeredAt.size() > 256) {
            const double now = monotonicSeconds();
            for (auto it = g.answeredAt.begin(); it != g.answeredAt.end();)
                it = now - *it >= RepeatGuardSeconds ? g.answeredAt.erase(it) : std::next(it);
        }
        g.answeredAt.insert(r.prompt, monotonicSeconds());
    }
    return a;
}

} // namespace

void setRepeatGuard(bool on)
{
    RepeatGuardState& g = repeatGuard();
    static RepeatGuardInputWatch* watch = nullptr;
    g.on = on;
    g.answeredAt.clear();
    g.lastInput = -1e300;
    if (on && !watch && qApp) {
        watch = new RepeatGuardInputWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
}

bool repeatGuardOn() { return repeatGuard().on; }

DialogProvider* setDialogProvider(DialogProvider* provider)
{
    DialogProvider* previous = current();
    current() = provider;
    return previous;
}

DialogProvider* dialogProvider() { return current() ? current() : &qtDialogs(); }

void setDialogEcho(DialogEcho e) { echo() = std::move(e); }

namespace {
DialogRequest messageRequest(const QString& prompt, int style, const QString& title, double closeAfterSeconds)
{
    DialogRequest r;
    r.kind = DialogKind::Message;
    r.prompt = prompt;
    r.style = style;
    r.title = title;
    r.closeAfterSeconds = closeAfterSeconds;
    return r;
}
} // namespace

QString quotedTyped(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() > 20)
        return QStringLiteral("the text typed (%1 characters)").arg(t.size());
    return u'"' + t + u'"';
}

int msgBox(const QString& prompt, int style, const QString& title)
{
    return run(messageRequest(prompt, style, title, 0)).button;
}

void timedMsgBox(const QString& prompt, double seconds, const QString& title)
{
    run(messageRequest(prompt, vbOKOnly, title, seconds));
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    DialogRequest r;
    r.kind = DialogKind::Input;
    r.prompt = prompt;
    r.title = title;
    r.defaultText = defaultText;
    return run(r).text;
}

QString inputBoxAt(const QPoint& topLeft, const QString& prompt, const QString& title, const QString& defaultText)
{
    DialogRequest r;
    r.kind = DialogKind::Input;
    r.prompt = prompt;
    r.title = title;
    r.defaultText = defaultText;
    r.topLeft = topLeft;
    return run(r).text;
}

namespace {
QString fileDialog(DialogKind kind, const QString& title, const QString& start, const QString& filter)
{
    DialogRequest r;
    r.kind = kind;
    r.prompt = title;
    r.title = title;
    r.defaultText = start;
    r.filter = filter;
    return run(r).text;
}
} // namespace

QString openFileDialog(const QString& title, const QString& startPath, const QString& filter)
{
    return fileDialog(DialogKind::OpenFile, title, startPath, filter);
}

QString saveFileDialog(const QString& title, const QString& startPath, const QString& filter)
{
    return fileDialog(DialogKind::SaveFile, title, startPath, filter);
}

QString folderDialog(const QString& title, const QString& startPath)
{
    return fileDialog(DialogKind::Folder, title, startPath, QString());
}

FontChoice fontDialog(const FontChoice& preset)
{
    DialogRequest r;
    r.kind = DialogKind::Font;
    r.prompt = QStringLiteral("Font");
    r.font = preset;
    const DialogAnswer a = run(r);
    return a.button == vbOK ? a.font : preset;
}

QColor colourDialog(const QColor& preset)
{
    DialogRequest r;
    r.kind = DialogKind::Colour;
    r.prompt = QStringLiteral("Color");
    r.colour = preset;
    const DialogAnswer a = run(r);
    return a.button == vbOK && a.colour.isValid() ? a.colour : preset;
}

DialogAnswer DialogProvider::showPrint(const DialogRequest& request, QPrinter& printer)
{
    (void)printer;
    return show(request);
}

int printerDialog(QPrinter& printer, int copies)
{
    DialogRequest r;
    r.kind = DialogKind::Print;
    r.prompt = QStringLiteral("Print");
    r.copies = copies;
    printer.setCopyCount(copies);
    std::optional<DialogAnswer> a = echo() ? echo()(r) : std::nullopt;
    if (!a)
        a = dialogProvider()->showPrint(r, printer);
    if (a->button != vbOK)
        return 0;
    if (a->hasText) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(a->text);
    }
    printer.setCopyCount(1);
    return std::max(1, a->copies);
}

ScriptedDialogs::ScriptedDialogs() : previous_(setDialogProvider(this)) {}

ScriptedDialogs::~ScriptedDialogs() { setDialogProvider(previous_); }

ScriptedDialogs& ScriptedDialogs::answer(int button)
{
    script_.push_back({button, false, QString()});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerText(const QString& text)
{
    script_.push_back({vbOK, true, text});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancel()
{
    script_.push_back({vbCancel, false, QString()});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrint(const QString& pdfFile, int copies)
{
    script_.push_back({vbOK, true, pdfFile, copies});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFont(const FontChoice& font)
{
    DialogAnswer a;
    a.font = font;
    script_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerColour(const QColor& colour)
{
    DialogAnswer a;
    a.colour = colour;
    script_.push_back(a);
    return *this;
}

DialogAnswer ScriptedDialogs::show(const DialogRequest& request)
{
    shown_.push_back(request);
    if (script_.empty()) {
        if (onUnexpected())
            onUnexpected()(QStringLiteral("unexpected dialog: ") + request.prompt);
        return {vbCancel, false, QString()};
    }
    DialogAnswer a = script_.front();
    script_.pop_front();
    return a;
}

QStringList ScriptedDialogs::prompts() const
{
    QStringList out;
    for (const auto& r : shown_)
        out << r.prompt;
    return out;
}

std::function<void(const QString&)>& ScriptedDialogs::onUnexpected()
{
    static std::function<void(const QString&)> f;
    return f;
}

} // namespace ui
