#include "ui/Form.h"

#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/OutsideClose.h"
#include "ui/TabOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <limits>

namespace ui {

namespace {
struct Entry
{
    std::type_index type;
    QPointer<Form> form;
};
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
QPointer<Form>& focusHomeWindow()
{
    static QPointer<Form> home;
    return home;
}
// The window shown last in the turn of the event loop running now: a
// window whose button opens another and then closes itself hands the focus
// to the window it opened. Forgotten at the next turn, so that a window
// shown earlier by itself (a timer's, a spot's) never takes it.
QPointer<Form>& shownThisTurn()
{
    static QPointer<Form> shown;
    return shown;
}
// Every change of the registry (a window added, unloaded, destroyed or all
// let go) counts here: an answer of find() given since the last change
// still stands. A window is taken out of the registry before it is
// destroyed, so an answer kept never names a window gone.
quint64& registryChanges()
{
    static quint64 changes = 0;
    return changes;
}
void removeFromRegistry(const Form* form)
{
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [form](const Entry& e) { return e.form == form || e.form.isNull(); }),
            r.end());
    ++registryChanges();
}
// The answers of find() since the registry last changed, by the type
// record asked for: a save asks dozens of times whether a window is loaded,
// mostly the same few windows, and most of them are not.
struct FoundWindow
{
    const char* type = nullptr;
    quint64 changes = 0;
    Form* form = nullptr;
};
constexpr size_t kFoundWindows = 64;
std::array<FoundWindow, kFoundWindows>& foundWindows()
{
    static std::array<FoundWindow, kFoundWindows> found;
    return found;
}
} // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    installAccessibility();
    watchWindowsClosedFromOutside();
}

Form::~Form() { removeFromRegistry(this); }

// Position and size are those of the area inside the frame, so that what is
// set reads back the same whether or not the window system has framed the
// window yet (a frame position set before the frame exists lands as the
// inside's position, and the window would move by its title bar each time).
int Form::Top() const { return toTwips(isWindow() ? geometry().y() : y()); }
int Form::Left() const { return toTwips(isWindow() ? geometry().x() : x()); }
int Form::Width() const { return toTwips(width()); }
int Form::Height() const { return toTwips(height()); }
void Form::setTop(int twips) { placeAt(isWindow() ? geometry().x() : x(), toPixels(twips)); }
void Form::setLeft(int twips) { placeAt(toPixels(twips), isWindow() ? geometry().y() : y()); }
void Form::setWidth(int twips) { resize(std::max(1, toPixels(twips)), height()); }
void Form::setHeight(int twips) { resize(width(), std::max(1, toPixels(twips))); }
void Form::Move(int leftTwips, int topTwips) { placeAt(toPixels(leftTwips), toPixels(topTwips)); }

void Form::placeAt(int x, int y)
{
    if (isWindow()) {
        placed_ = true;
        setGeometry(QRect(x, y, width(), height()));
        if (isVisible())
            keepOnScreen();
    } else {
        move(x, y);
    }
}

namespace {

// The frame the window system puts around a window: read off a window it
// has framed, else a usual title bar and border.
QMargins frameAround(const QWidget* except)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == except || !w->isVisible() || w->windowType() != Qt::Window)
            continue;
        const QRect f = w->frameGeometry();
        const QRect g = w->geometry();
        if (f != g && f.contains(g))
            return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
    }
    // A platform without a window system draws no frames.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return {};
    return {4, 30, 4, 4};
}

// One axis: the window's inside starts at `at`, `before` and `after` the
// frame around it; it is kept within [low, high).
int keptWithin(int at, int size, int before, int after, int low, int high)
{
    const int outer = before + size + after;
    if (outer >= high - low)
        return low + before;
    return std::clamp(at, low + before, high - after - size);
}

qint64 coveredArea(const QRect& outer, const QList<QRect>& above)
{
    qint64 covered = 0;
    for (const QRect& a : above) {
        const QRect on = a.intersected(outer);
        if (!on.isEmpty())
            covered += qint64(on.width()) * on.height();
    }
    return covered;
}

// The visible windows of the program kept above `w`: those that stay on top,
// when `w` itself does not.
QList<QRect> windowsKeptAbove(const QWidget* w)
{
    QList<QRect> above;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return above;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == w || !other->isVisible() || !other->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            continue;
        if (other->windowType() != Qt::Window && other->windowType() != Qt::Dialog)
            continue;
        above.append(other->frameGeometry());
    }
    return above;
}

} // namespace

QPoint clearOfWindowsAbove(const QRect& outer, const QRect& screen, const QList<QRect>& above)
{
    if (coveredArea(outer, above) == 0)
        return outer.topLeft();
    // Beside each window above it, on each of its four sides, as near the
    // wanted place as the screen allows.
    auto within = [&screen, &outer](int x, int y) {
        x = outer.width() >= screen.width() ? screen.left() : std::clamp(x, screen.left(), screen.right() + 1 - outer.width());
        y = outer.height() >= screen.height() ? screen.top()
                                              : std::clamp(y, screen.top(), screen.bottom() + 1 - outer.height());
        return QPoint(x, y);
    };
    QList<QPoint> places{outer.topLeft()};
    for (const QRect& a : above) {
        places.append(within(outer.x(), a.top() - outer.height()));
        places.append(within(outer.x(), a.bottom() + 1));
        places.append(within(a.left() - outer.width(), outer.y()));
        places.append(within(a.right() + 1, outer.y()));
    }
    QPoint best = outer.topLeft();
    qint64 bestCovered = coveredArea(outer, above);
    int bestDistance = 0;
    for (const QPoint& p : places) {
        const qint64 covered = coveredArea(QRect(p, outer.size()), above);
        const int distance = (p - outer.topLeft()).manhattanLength();
        if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
            best = p;
            bestCovered = covered;
            bestDistance = distance;
        }
    }
    return best;
}

void Form::keepOnScreen()
{
    if (!isWindow() || windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    // The size it opens at: a window laid out by Qt takes its own as shown,
    // and a layout that needs more room than the window was given widens it
    // as it is shown.
    if (!isVisible()) {
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        else if (layout())
            layout()->activate();
    }
    const QRect inside = geometry();
    const bool framed = frameGeometry() != inside;
    const QMargins m = framed ? QMargins(inside.left() - frameGeometry().left(), inside.top() - frameGeometry().top(),
                                         frameGeometry().right() - inside.right(),
                                         frameGeometry().bottom() - inside.bottom())
                              : frameAround(this);
    const QRect outer = inside.marginsAdded(m);
    // The screen holding most of the window, else the one it is nearest to.
    QScreen* best = nullptr;
    qint64 bestArea = -1;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect on = s->availableGeometry().intersected(outer);
        const qint64 area = on.isEmpty() ? 0 : qint64(on.width()) * on.height();
        const QPoint d = s->availableGeometry().center() - outer.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (area > bestArea || (area == bestArea && distance < nearest)) {
            best = s;
            bestArea = area;
            nearest = distance;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    if (!best)
        return;
    const QRect avail = best->availableGeometry();
    // A window larger than the screen (a size stored on a larger screen)
    // takes the room the screen has, as far as its least size allows, so
    // that it lies whole on the screen.
    QSize size = inside.size();
    const QSize least = minimumSize().expandedTo(layout() ? layout()->minimumSize() : QSize());
    if (outer.width() > avail.width())
        size.setWidth(std::max({least.width(), avail.width() - m.left() - m.right(), 1}));
    if (outer.height() > avail.height())
        size.setHeight(std::max({least.height(), avail.height() - m.top() - m.bottom(), 1}));
    size = size.boundedTo(maximumSize());
    const QRect outerNow(inside.topLeft() - QPoint(m.left(), m.top()), size.grownBy(m));
    int x = inside.x();
    int y = inside.y();
    if (!placed_) {
        x = avail.left() + (avail.width() - outerNow.width()) / 2 + m.left();
        y = avail.top() + (avail.height() - outerNow.height()) / 2 + m.top();
    }
    x = keptWithin(x, size.width(), m.left(), m.right(), avail.left(), avail.right() + 1);
    y = keptWithin(y, size.height(), m.top(), m.bottom(), avail.top(), avail.bottom() + 1);
    // A window opening, where the program puts it or at its stored place, is
    // not put under a window kept on top of it, the entry screen above all,
    // which would hide its buttons.
    if (!isVisible()) {
        QList<QRect> clearOf = windowsKeptAbove(this);
        if (clearOf_ && clearOf_->isVisible() && clearOf_ != this)
            clearOf.append(clearOf_->frameGeometry());
        const QPoint clear = clearOfWindowsAbove(QRect(x - m.left(), y - m.top(), outerNow.width(), outerNow.height()),
                                                 avail, clearOf);
        x = clear.x() + m.left();
        y = clear.y() + m.top();
        // No place clears them all (a window as wide as the screen over the
        // entry screen): a strip still under one below it is given up from
        // the window's height, as far as its least size allows.
        const QRect placed(clear, outerNow.size());
        for (const QRect& a : std::as_const(clearOf)) {
            if (!placed.intersects(a) || a.top() <= placed.top())
                continue;
            const int room = a.top() - placed.top() - m.top() - m.bottom();
            if (room >= std::max(least.height(), 1) && room < size.height())
                size.setHeight(room);
        }
    }
    if (x != inside.x() || y != inside.y() || size != inside.size())
        setGeometry(QRect(x, y, size.width(), size.height()));
}

void Form::setVisible(bool visible)
{
    const bool opening = visible && isWindow() && !isVisible();
    if (opening)
        keepOnScreen();
    QWidget::setVisible(visible);
    if (opening && isVisible() && !testAttribute(Qt::WA_ShowWithoutActivating)) {
        QPointer<Form> self(this);
        shownThisTurn() = self;
        QTimer::singleShot(0, QCoreApplication::instance(), [self] {
            if (shownThisTurn() == self)
                shownThisTurn() = nullptr;
        });
    }
}

QWidget* Form::readerFocus(QWidget* w)
{
    auto* form = qobject_cast<Form*>(w);
    if (!form || !form->focusStandIn_)
        return w;
    QWidget* standIn = form->focusStandIn_();
    return standIn && standIn->window() == form && standIn->isVisibleTo(form) ? standIn : w;
}

void Form::setFocusHome(bool on)
{
    if (on)
        focusHomeWindow() = this;
    else if (focusHomeWindow() == this)
        focusHomeWindow() = nullptr;
}

Form* focusHome() { return focusHomeWindow().data(); }

int Form::WindowState() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

void Form::setWindowStateValue(int state)
{
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void Form::activate() { Form_Activate(); }

void Form::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    if (unload(this))
        event->accept();
    else
        event->ignore();
}

void Form::closeAsFromOutside()
{
    if (!isLoadedForm(this))
        return;
    takenAway_ = true;
    // An unload already running (its question open) decides on its own; a
    // refusal there brings the window back as well.
    if (unloading_)
        return;
    unload(this);
}

void Form::bringBack()
{
    takenAway_ = false;
    // A window whose handler hid it instead of unloading stays hidden, and
    // gets a new window of the window system's when it is shown next.
    const bool shown = isVisible();
    const QRect inside = geometry();
    QWidget::setVisible(false);
    if (QWindow* w = windowHandle())
        w->destroy();
    setGeometry(inside);
    if (!shown)
        return;
    QWidget::setVisible(true);
    raise();
    activateWindow();
    // The windows kept on top (the entry screen) stay above it, also where
    // no window manager keeps them there.
    if (!windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != this && other->isVisible() && other->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                other->raise();
}

void Form::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !unloading_)
        Form_Activate();
    if (event->type() == QEvent::WindowTitleChange && !windowTitle().trimmed().isEmpty())
        setAccessibleName(windowTitle().trimmed());
    QWidget::changeEvent(event);
}

namespace {

bool usable(const QWidget* w, const QWidget* window)
{
    return w && w->window() == window && w->isVisibleTo(window) && w->isEnabled();
}

// Presses a button of any kind: a push button by its click, a button the
// program draws by its accessible press action.
void press(QWidget* button)
{
    if (auto* b = qobject_cast<QAbstractButton*>(button)) {
        b->click();
        return;
    }
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button))
        if (QAccessibleActionInterface* act = a->actionInterface())
            act->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

QWidget* Form::cancelButton() const
{
    if (cancelButton_)
        return usable(cancelButton_, this) ? cancelButton_.data() : nullptr;
    // A "Cancel" button before a "Close" one.
    QWidget* close = nullptr;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!usable(w, this))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->role() != QAccessible::Button)
            continue;
        const QString caption = withoutAccessKey(a->text(QAccessible::Name)).trimmed();
        if (caption.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0)
            return w;
        if (!close && caption.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0)
            close = w;
    }
    return close;
}

bool Form::focusNextPrevChild(bool next)
{
    if (!readingOrder_)
        return QWidget::focusNextPrevChild(next);
    // The stops as the window stands: of radio buttons that exclude each
    // other only the ticked one (the arrow keys move between them).
    QWidget* focused = QApplication::focusWidget();
    std::vector<QWidget*> stops;
    for (QWidget* w : readingOrder(this)) {
        if (!w->isVisibleTo(this) || !w->isEnabled())
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive() && !radio->isChecked() && radio != focused) {
            const auto siblings = w->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
            const bool anyTicked = std::any_of(siblings.begin(), siblings.end(), [](QRadioButton* r) { return r->isChecked(); });
            const bool firstOfSet = !siblings.isEmpty() && siblings.front() == radio;
            if (anyTicked || !firstOfSet)
                continue;
        }
        stops.push_back(w);
    }
    if (stops.empty())
        return QWidget::focusNextPrevChild(next);
    // The stop holding the focus: the focused control or the one it belongs to.
    auto at = stops.end();
    for (QWidget* w = focused; w && w != this && at == stops.end(); w = w->parentWidget())
        at = std::find(stops.begin(), stops.end(), w);
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t index = at == stops.end() ? (next ? -1 : count) : at - stops.begin();
    index = ((index + (next ? 1 : -1)) % count + count) % count;
    stops[static_cast<size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape) {
        if (QWidget* cancel = cancelButton()) {
            press(cancel);
            return;
        }
        if (escapeCloses_ && isWindow()) {
            close();
            return;
        }
    } else if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (usable(focused, this)) {
            focused->click();
            return;
        }
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault() && usable(b, this)) {
                b->click();
                return;
            }
    }
    QWidget::keyPressEvent(event);
}

namespace detail {
Form* find(std::type_index type)
{
    const char* name = type.name();
    FoundWindow& kept = foundWindows()[(reinterpret_cast<quintptr>(name) >> 4) % kFoundWindows];
    if (kept.type == name && kept.changes == registryChanges())
        return kept.form;
    // Comparing two type records compares their names' texts; two names
    // that differ in their first letter never name one type, so the texts
    // are compared only for names that begin alike.
    Form* found = nullptr;
    for (auto& e : registry()) {
        const char* entry = e.type.name();
        if ((entry == name || (entry[0] == name[0] && e.type == type)) && !e.form.isNull()) {
            found = e.form.data();
            break;
        }
    }
    kept = {name, registryChanges(), found};
    return found;
}

quint64 registryChangeCount() { return registryChanges(); }

void add(std::type_index type, Form* form)
{
    registry().push_back({type, form});
    ++registryChanges();
}

void runLoad(Form* form) { form->Form_Load(); }
} // namespace detail

std::vector<Form*> loadedForms()
{
    std::vector<Form*> out;
    for (auto& e : registry())
        if (!e.form.isNull())
            out.push_back(e.form.data());
    return out;
}

bool isLoadedForm(const Form* form)
{
    return form != nullptr
           && std::any_of(registry().cbegin(), registry().cend(), [form](const Entry& e) { return e.form.data() == form; });
}

bool unload(Form* form)
{
    if (form == nullptr)
        return true;
    if (form->unloading_)
        return true;
    form->unloading_ = true;
    int cancel = 0;
    form->Form_Unload(cancel);
    if (cancel != 0) {
        form->unloading_ = false;
        // A window the desktop took away meanwhile (destroyed from outside,
        // or closed again by code while its question was open, which lets go
        // of its window at once) is shown again, as the refusal says.
        const QWindow* native = form->windowHandle();
        if (form->takenAway_ || (form->isVisible() && native && !native->handle()))
            form->bringBack();
        return false;
    }
    removeFromRegistry(form);
    // Timers of an unloaded window never fire again, even before it is deleted.
    for (Timer* t : form->findChildren<Timer*>())
        t->setEnabled(false);
    const bool hadFocus = form->isVisible() && form->isActiveWindow();
    form->hide();
    form->deleteLater();
    // The operator goes on where the keys go: a window that has just opened
    // another (the contest chooser its editor) hands the focus to it; any
    // other window closed over the home of the focus (the entry screen)
    // hands the focus back to it, not to whatever window the desktop picks
    // next.
    Form* home = focusHome();
    Form* opened = shownThisTurn().data();
    if (hadFocus && opened && opened != form && opened != home && opened->isVisible()) {
        opened->activateWindow();
        opened->raise();
    } else if (hadFocus && home && home != form && form->escapeCloses_ && home->isVisible()) {
        QWidget* back = home->focusWidget();
        if (!back || back == home)
            back = Form::readerFocus(home);
        home->activateWindow();
        back->setFocus(Qt::ActiveWindowFocusReason);
    }
    return true;
}

void resetForms()
{
    auto entries = registry();
    registry().clear();
    ++registryChanges();
    for (auto& e : entries)
        if (!e.form.isNull()) {
            e.form->unloading_ = true;
            delete e.form.data();
        }
}

} // namespace ui
