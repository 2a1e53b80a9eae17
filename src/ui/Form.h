#pragma once
// Windows of the program: each window class has one shared instance, loaded
// on first use. ui::form<T>() loads it (running its load handler),
// ui::isLoaded<T>() tests without loading, ui::unload<T>() runs the unload
// handler, which may cancel, and destroys the window so the next use loads it
// afresh.
#include "ui/Twips.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <vector>

namespace ui {

class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Event handlers that window classes override.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Set cancel to a value other than 0 to keep the window loaded.
    virtual void Form_Unload(int& cancel) { (void)cancel; }

    // Position and size of the window's area inside its frame, in twips. The
    // window system may not have framed a window yet when its position is
    // set, and places what it is given inside the frame it adds: a position
    // read back and set again (a position file) keeps the window where it was.
    int Top() const;
    int Left() const;
    int Width() const;
    int Height() const;
    void setTop(int twips);
    void setLeft(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int leftTwips, int topTwips);

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& text) { setWindowTitle(text); }
    bool Visible() const { return isVisible(); }
    void setVisible(bool visible) override;
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }

    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void setWindowStateValue(int state);

    // Runs the activation handler, as the window system does when the window
    // becomes the active one.
    void activate();

    bool isUnloading() const { return unloading_; }

    // The window was destroyed on the desktop by another program: it is
    // closed as by its close box, and comes back on the screen when its
    // unload keeps it (see ui/OutsideClose.h).
    void closeAsFromOutside();

    // The keys every window answers when its controls leave them: Escape
    // presses the window's Cancel or Close button, Enter presses the focused
    // push button, else the window's default button. A window names its
    // cancel button when its caption says neither.
    void setCancelButton(QWidget* button) { cancelButton_ = button; }
    QWidget* cancelButton() const;

    // Tab and Shift+Tab walk the window's controls in reading order (rows
    // from the top, each from the left, a frame's controls together) instead
    // of the order they were made in.
    void setTabInReadingOrder(bool on) { readingOrder_ = on; }

    // Escape closes the window when it has no Cancel or Close button; the
    // main window and a window that answers Escape itself (stop sending)
    // turn that off.
    void setEscapeCloses(bool on) { escapeCloses_ = on; }
    bool escapeCloses() const { return escapeCloses_; }

    // A window that holds the cursor itself while typed keys wait there for
    // a field names the field they go to: a screen reader is told that field
    // has the focus, and a window closing over this one gives the focus back
    // to it (the window is the home of the focus; one window at a time is).
    void setFocusStandIn(std::function<QWidget*()> standIn) { focusStandIn_ = std::move(standIn); }
    // The control a screen reader is told holds the focus when w has it.
    static QWidget* readerFocus(QWidget* w);
    void setFocusHome(bool on);
    // The window opens beside `window` (shown beside it for the operator
    // to read both) rather than over it, as beside a window kept on top.
    void openClearOf(QWidget* window) { clearOf_ = window; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A window is read by its title: its accessible name follows the caption.
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    // Keeps the window wholly on a screen, its title bar in sight: a window
    // never placed (no position stored) is centred on the screen, one whose
    // place lies off the screens is brought back onto the nearest. Runs as
    // a window is shown, at the size its layout gives it then, and when it
    // is moved while shown.
    void keepOnScreen();

private:
    // Moves the window's inside (a child widget itself) to x, y in pixels.
    void placeAt(int x, int y);
    bool placed_ = false;
    QPointer<QWidget> clearOf_;
    // Shows the window again on a new window of the window system's, where
    // the one it had was destroyed from outside.
    void bringBack();
    bool takenAway_ = false;
    friend bool unload(Form* form);
    friend void resetForms();
    bool unloading_ = false;
    QPointer<QWidget> cancelButton_;
    bool readingOrder_ = false;
    bool escapeCloses_ = true;
    std::function<QWidget*()> focusStandIn_;
};

namespace detail {
Form* find(std::type_index type);
void add(std::type_index type, Form* form);
void runLoad(Form* form);
// How often the registry has changed (see find): an answer given since
// still stands.
quint64 registryChangeCount();
// find() for one window class, its answer kept with the class until the
// registry changes: a save asks some windows a dozen times whether they
// are loaded.
template <class T> Form* findOf()
{
    struct Kept
    {
        bool known = false;
        quint64 changes = 0;
        Form* form = nullptr;
    };
    static Kept kept;
    const quint64 now = registryChangeCount();
    if (!kept.known || kept.changes != now)
        kept = {true, now, find(typeid(T))};
    return kept.form;
}
} // namespace detail

// Loaded windows in the order they were loaded.
std::vector<Form*> loadedForms();
// The window is one of the loaded ones (a pointer to a window unloaded since
// is none of them).
bool isLoadedForm(const Form* form);

template <class T> T* form()
{
    if (Form* existing = detail::findOf<T>())
        return static_cast<T*>(existing);
    T* created = new T();
    detail::add(typeid(T), created);
    detail::runLoad(created);
    // A load handler may unload its own window; the caller still gets an object.
    return created;
}

template <class T> bool isLoaded() { return detail::findOf<T>() != nullptr; }

template <class T> T* ifLoaded() { return static_cast<T*>(detail::findOf<T>()); }

// The window focus goes back to when another window closes, or null.
Form* focusHome();

// Runs the window's unload handler; true when the window was unloaded.
bool unload(Form* form);
template <class T> bool unload()
{
    Form* f = detail::findOf<T>();
    return f == nullptr || unload(f);
}

// Destroys every window without running handlers (tests, final exit).
void resetForms();

// Where a window opening at `outer` (its frame included) goes so that no
// window kept above it (`above`, the entry screen among them) hides any of
// it: where it is when nothing covers it, else the nearest place beside one
// of them that keeps it within `screen` and covers least of it. Gives the
// new top-left corner of `outer`.
QPoint clearOfWindowsAbove(const QRect& outer, const QRect& screen, const QList<QRect>& above);

} // namespace ui
