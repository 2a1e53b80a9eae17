#pragma once
// A window walked as an operator who cannot see it walks it: Tab from the
// first control, recording where the focus goes, and what a screen reader
// reads of each control (its accessible name, value and description).
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <vector>

namespace qvktest {

inline QString accessibleText(QObject* o, QAccessible::Text t)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(t) : QString();
}
inline QString accessibleName(QObject* o) { return accessibleText(o, QAccessible::Name); }

// What a control shows as its value: the entry of a combo box, the text of a
// text box; empty for the others.
inline QString shownValue(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    return {};
}

inline QString describe(QWidget* w)
{
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                              accessibleName(w));
}

inline QString describeAll(const std::vector<QWidget*>& controls)
{
    QStringList out;
    for (QWidget* w : controls)
        out << describe(w);
    return out.join(u'|');
}

// The letter after "&" in a menu item's text, upper-cased; none without one.
inline QChar accessLetter(const QAction* item)
{
    const QString text = item->text();
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
}

// Picks a menu item by its keys, as the operator does: Alt and the menu's
// letter on the window, then each item's letter in the menu that opens.
inline void pickByKeys(QWidget* window, QMenu* menu, std::initializer_list<QAction*> path)
{
    QTest::keyClick(window, accessLetter(menu->menuAction()).toLatin1(), Qt::AltModifier);
    for (QAction* item : path) {
        QWidget* open = QApplication::activePopupWidget();
        ASSERT_NE(open, nullptr) << qPrintable(item->text());
        QTest::keyClick(open, accessLetter(item).toLatin1());
    }
}

// Shows the window and makes it the active one, as a click on it does.
inline void bringToFront(QWidget* window)
{
    // Activations asked for earlier (a window handing the focus to another)
    // arrive first.
    QApplication::processEvents();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// The controls Tab should reach on the window as it stands: shown, enabled,
// taking the focus by Tab. Radio buttons that exclude each other are one
// stop (the arrow keys move between them), given as the first of the set.
struct TabStops
{
    std::vector<QWidget*> controls;
    // A set of radio buttons: reached when one of them is.
    std::vector<std::vector<QWidget*>> radioSets;
};

inline TabStops tabStops(QWidget* window)
{
    TabStops stops;
    std::vector<QWidget*> radioParents;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy())
            continue;
        auto* radio = qobject_cast<QRadioButton*>(w);
        if (radio && radio->autoExclusive()) {
            const auto at = std::find(radioParents.begin(), radioParents.end(), w->parentWidget());
            if (at == radioParents.end()) {
                radioParents.push_back(w->parentWidget());
                stops.radioSets.push_back({w});
            } else {
                stops.radioSets[static_cast<size_t>(at - radioParents.begin())].push_back(w);
            }
            continue;
        }
        stops.controls.push_back(w);
    }
    return stops;
}

// One walk with Tab (or Shift+Tab) from the focus the window gives, until the
// focus comes back to where it started.
struct TabWalk
{
    std::vector<QWidget*> chain;  // from the start, each control once
    bool returned = false;        // the focus came back to the start
    QWidget* kept = nullptr;      // a control that kept the focus on Tab
    QWidget* left = nullptr;      // the focus went out of the window to this
};

inline TabWalk walkTab(QWidget* window, bool backwards = false, int limit = 400)
{
    TabWalk walk;
    QWidget* start = QApplication::focusWidget();
    // A page shown by its tab may hold the focus in a part that Tab never stops at.
    if (!start || start->window() != window || !(start->focusPolicy() & Qt::TabFocus)) {
        const TabStops stops = tabStops(window);
        if (!stops.controls.empty())
            stops.controls.front()->setFocus(Qt::TabFocusReason);
        else if (!stops.radioSets.empty())
            stops.radioSets.front().front()->setFocus(Qt::TabFocusReason);
        start = QApplication::focusWidget();
    }
    if (!start || start->window() != window)
        return walk;
    walk.chain.push_back(start);
    for (int i = 0; i < limit; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* now = QApplication::focusWidget();
        if (now == start) {
            walk.returned = true;
            break;
        }
        if (now == before) {
            walk.kept = now;
            break;
        }
        if (!now || now->window() != window) {
            walk.left = now;
            break;
        }
        if (std::find(walk.chain.begin(), walk.chain.end(), now) != walk.chain.end())
            break; // a loop that never comes back to the start
        walk.chain.push_back(now);
    }
    return walk;
}

// The stops that a walk did not reach.
inline QStringList missedStops(const TabStops& stops, const TabWalk& walk)
{
    const std::set<QWidget*> reached(walk.chain.begin(), walk.chain.end());
    QStringList missed;
    for (QWidget* w : stops.controls)
        if (!reached.count(w))
            missed << describe(w);
    for (const auto& set : stops.radioSets)
        if (std::none_of(set.begin(), set.end(), [&](QWidget* w) { return reached.count(w) > 0; }))
            missed << describe(set.front());
    return missed;
}

// Controls a screen reader cannot name: no accessible name, or a name that
// only repeats the value shown.
inline QStringList unnamedControls(const std::vector<QWidget*>& controls)
{
    QStringList bad;
    for (QWidget* w : controls) {
        const QString name = accessibleName(w);
        const QString value = shownValue(w);
        if (name.trimmed().isEmpty() || (!value.isEmpty() && name == value))
            bad << describe(w) + QStringLiteral(" value \"") + value.left(40) + u'"';
    }
    return bad;
}

} // namespace qvktest
