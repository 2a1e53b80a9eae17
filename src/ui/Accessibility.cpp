#include "ui/Accessibility.h"
#include <algorithm>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QDialog>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "ui/DesktopAnnouncement.h"
#include "ui/Form.h"
#include "ui/Pause.h"

namespace ui {

QString withoutAccessKey(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        out += caption[i];
    }
    return out;
}

namespace {

struct ValueSource
{
    QAccessible::Role role;
    std::function<AccessibleValue()> read;
};

QHash<const QObject*, ValueSource>& valueSources()
{
    static QHash<const QObject*, ValueSource> sources;
    return sources;
}

QHash<const QObject*, std::function<AccessibleText()>>& textSources()
{
    static QHash<const QObject*, std::function<AccessibleText()>> sources;
    return sources;
}

// A line drawn between parts of a window ("qvkDecoration" true).
constexpr const char* kDecorationProperty = "qvkDecoration";

// A label showing a warning the operator must hear now is read as an alert.
constexpr const char* kWarningProperty = "qvkWarning";

// The labels that carry the warning mark now, each with a guard that clears
// as the label goes. The entry screen takes its warning back on every
// emptied call, mostly from a label that carries none: setting the mark
// looks for it among every property of the label's classes first, which
// costs more than the rest of the step, so a label that carries no mark is
// left as it is (it reads as one without a warning either way).
QHash<const QObject*, QPointer<QObject>>& markedWarnings()
{
    static auto* labels = new QHash<const QObject*, QPointer<QObject>>;
    return *labels;
}

// The text a label shows, as plain words.
QString shownText(const QLabel* label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    else if (label->buddy())
        text = withoutAccessKey(text);
    return text.simplified();
}

// A label: read by its caption; a label that shows a value beside its
// caption (its accessible name) also carries the value as its description.
class LabelAccessible : public QAccessibleWidget, public QAccessibleValueInterface, public QAccessibleTextInterface
{
public:
    explicit LabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    // A label showing a value (a score) is read as that value: its number
    // where it shows one, and its text.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface && number())
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface && !value().isEmpty())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    std::optional<double> number() const
    {
        bool ok = false;
        const double n = value().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(n) : std::nullopt;
    }
    QVariant currentValue() const override { return number().value_or(0); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return currentValue(); }
    QVariant minimumValue() const override { return currentValue(); }
    QVariant minimumStepSize() const override { return 0; }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = value();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(offset, characterCount());
        return {};
    }

    QString value() const
    {
        const QString caption = widget()->accessibleName();
        const QString shown = shownText(label());
        return caption.isEmpty() || caption == shown ? QString() : shown;
    }

    // A caption shown beside a value that a reader already hears by that
    // caption ("Continents" beside the label named Continents that shows the
    // count) is left out, so that the caption is not read twice, once as a
    // text of its own with no value.
    bool captionOfNamedValue() const
    {
        const auto* value = qobject_cast<const QLabel*>(label()->buddy());
        return value && value != label() && !value->accessibleName().isEmpty() &&
               value->accessibleName() == shownText(label());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (captionOfNamedValue())
            s.invisible = true;
        return s;
    }

    QAccessible::Role role() const override
    {
        if (widget()->property(kWarningProperty).toBool())
            return QAccessible::AlertMessage;
        return !label()->pixmap().isNull() && label()->text().isEmpty() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // The caption of a named value gives its name to the value
            // alone: a reader finds one label of that name, not two.
            if (captionOfNamedValue())
                return {};
            const QString caption = widget()->accessibleName();
            return caption.isEmpty() ? shownText(label()) : caption;
        }
        case QAccessible::Description: {
            const QString own = widget()->accessibleDescription();
            return own.isEmpty() ? value() : own;
        }
        case QAccessible::Value:
            return value();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        if (QWidget* buddy = label()->buddy(); buddy && (match & QAccessible::Label))
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(buddy))
                rels.append({iface, QAccessible::Label});
        return rels;
    }
};

// A combo box, named by its label; the entry it shows is its value.
class ComboAccessible : public QAccessibleWidget
{
public:
    explicit ComboAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // The widget's own name, else the label whose buddy it is.
            return QAccessibleWidget::text(QAccessible::Name);
        case QAccessible::Value:
            return combo()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return combo()->isEditable() && combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable() && combo()->lineEdit()) {
            // The edit part is read as the box, by the box's name, when it
            // has none of its own (the name is known only once the box is
            // laid out with its label, after the edit part was made).
            QLineEdit* edit = combo()->lineEdit();
            if (edit->accessibleName().isEmpty())
                edit->setAccessibleName(text(QAccessible::Name));
            return QAccessible::queryAccessibleInterface(edit);
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (combo()->isEditable() && combo()->lineEdit() &&
            combo()->lineEdit()->rect().contains(combo()->lineEdit()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view() && combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return QAccessibleWidget::doAction(name);
        if (combo()->view() && combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
};

bool holdsRadioButtons(const QWidget* w)
{
    return !w->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

// A frame or plain container; one that holds a set of radio buttons is read
// as a group under its name. Asked each time, as the buttons may come after
// the reader first met the frame.
class ContainerAccessible : public QAccessibleWidget
{
public:
    ContainerAccessible(QWidget* w, QAccessible::Role plain) : QAccessibleWidget(w, plain) {}

    QAccessible::Role role() const override
    {
        return holdsRadioButtons(widget()) ? QAccessible::Grouping : QAccessibleWidget::role();
    }
};

// A control the program draws itself, read as a slider or a dial.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    ValueAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    AccessibleValue read() const
    {
        const auto it = valueSources().constFind(object());
        return it != valueSources().constEnd() && it->read ? it->read() : AccessibleValue{};
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            const AccessibleValue v = read();
            return v.text.isEmpty() ? QString::number(v.current) : v.text;
        }
        if (t == QAccessible::Name) {
            const QString now = read().name;
            if (!now.isEmpty())
                return now;
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return read().current; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return read().maximum; }
    QVariant minimumValue() const override { return read().minimum; }
    QVariant minimumStepSize() const override { return read().step; }
};

// A control the program draws itself, read as a read-only text: nothing to
// select or type, the reading standing where the control shows.
class DrawnTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DrawnTextAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    AccessibleText read() const
    {
        const auto it = textSources().constFind(object());
        return it != textSources().constEnd() && *it ? (*it)() : AccessibleText{};
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.editable = false;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return read().text;
        return QAccessibleWidget::text(t);
    }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override
    {
        const AccessibleText t = read();
        return std::clamp(t.cursor, 0, int(t.text.size()));
    }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = read().text;
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(read().text.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(offset, characterCount());
        return {};
    }
};

// A window of the program, read as a frame; the window that holds the
// cursor itself for a field (its focus stand-in) leaves the focused state to
// that field.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(QWidget* w) : QAccessibleWidget(w, w->isWindow() ? QAccessible::Window : QAccessible::Client) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (s.focused && Form::readerFocus(widget()) != widget())
            s.focused = false;
        return s;
    }

    QAccessibleInterface* focusChild() const override
    {
        QWidget* f = QApplication::focusWidget();
        if (f && f->window() == widget())
            return QAccessible::queryAccessibleInterface(Form::readerFocus(f));
        return QAccessibleWidget::focusChild();
    }
};

// A message box: a warning or an error is an alert, any other a dialog.
class MessageBoxAccessible : public QAccessibleWidget
{
public:
    explicit MessageBoxAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Dialog) {}

    QAccessible::Role role() const override
    {
        const auto icon = static_cast<QMessageBox*>(widget())->icon();
        return icon == QMessageBox::Warning || icon == QMessageBox::Critical ? QAccessible::AlertMessage
                                                                             : QAccessible::Dialog;
    }

    QString text(QAccessible::Text t) const override
    {
        auto* box = static_cast<QMessageBox*>(widget());
        if (t == QAccessible::Name && box->windowTitle().trimmed().isEmpty())
            return box->text();
        if (t == QAccessible::Description)
            return box->text();
        return QAccessibleWidget::text(t);
    }
};

// A window's page tabs: one list, named as the window names its pages
// (never by the page that is current), each tab an item of its own that is
// selected while its page shows and focused only while the list has the
// focus.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PageTabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return withoutAccessKey(bar_->tabText(index_));
        if (t == QAccessible::Description)
            return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = bar_->tabRect(index_);
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = index_ == bar_->currentIndex();
        s.focusable = true;
        s.selectable = true;
        s.selected = current;
        s.focused = current && bar_->hasFocus();
        s.disabled = !bar_->isTabEnabled(index_);
        s.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid() && bar_->isTabEnabled(index_))
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

class PageTabListAccessible : public QAccessibleWidget
{
public:
    explicit PageTabListAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::PageTabList) {}
    ~PageTabListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }
    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }
    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        if (const auto it = tabs_.constFind(index); it != tabs_.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto* tab = new PageTabAccessible(bar(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = tabs_.constBegin(); it != tabs_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int at = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return at >= 0 ? child(at) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!bar()->accessibleName().isEmpty())
                return bar()->accessibleName();
            if (auto* pages = qobject_cast<QTabWidget*>(bar()->parentWidget()); pages && !pages->accessibleName().isEmpty())
                return pages->accessibleName();
        }
        return QAccessibleWidget::text(t);
    }

private:
    mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* programFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (const auto it = valueSources().constFind(object); it != valueSources().constEnd())
        return new ValueAccessible(w, it->role);
    if (textSources().contains(object))
        return new DrawnTextAccessible(w);
    // A line drawn between parts of a window is read as a separator, which
    // a reader passes over.
    if (w->property(kDecorationProperty).toBool())
        return new QAccessibleWidget(w, QAccessible::Separator);
    if (className == QLatin1String("QLabel"))
        return new LabelAccessible(w);
    if (className == QLatin1String("ui::Form"))
        return new FormAccessible(w);
    if (className == QLatin1String("QMessageBox"))
        return new MessageBoxAccessible(w);
    if (className == QLatin1String("QDialog") && w->isWindow())
        return new QAccessibleWidget(w, QAccessible::Dialog);
    if (className == QLatin1String("QComboBox"))
        return new ComboAccessible(w);
    if (className == QLatin1String("QTabBar"))
        return new PageTabListAccessible(w);
    if (className == QLatin1String("QFrame") && !w->isWindow())
        return new ContainerAccessible(w, QAccessible::Border);
    if (className == QLatin1String("QWidget") && !w->isWindow())
        return new ContainerAccessible(w, QAccessible::Client);
    if (className == QLatin1String("QWidget"))
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

// The small "F" box of a window, which keeps it in front of the others.
bool isKeepInFrontBox(const QAbstractButton* box)
{
    if (box->objectName() != QLatin1String("Front") || withoutAccessKey(box->text()).trimmed() != QLatin1String("F"))
        return false;
    const QString name = box->accessibleName();
    return name.isEmpty() || name == QLatin1String("F");
}

// The keyboard rules every control meets as it is first shown.
class KeyboardRules : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            apply(watched);
        // A combo box's list is read under the box's name.
        if (event->type() == QEvent::Show)
            if (auto* view = qobject_cast<QAbstractItemView*>(watched); view && view->accessibleName().isEmpty())
                for (QWidget* up = view->parentWidget(); up; up = up->parentWidget())
                    if (auto* combo = qobject_cast<QComboBox*>(up)) {
                        if (QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo))
                            view->setAccessibleName(box->text(QAccessible::Name));
                        break;
                    }
        // The tab that had the focus is told that it has it no more.
        if (event->type() == QEvent::FocusOut && QAccessible::isActive())
            if (auto* bar = qobject_cast<QTabBar*>(watched); bar && bar->currentIndex() >= 0) {
                QAccessible::State changed;
                changed.focused = true;
                QAccessibleStateChangeEvent left(bar, changed);
                left.setChild(bar->currentIndex());
                QAccessible::updateAccessibility(&left);
            }
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
            return escapeOnOpenList(static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    // Esc while a drop-down list (or a menu, or a completion list) is open
    // closes that list and nothing else: the window beneath, whose own Esc
    // closes it and throws away what was changed on it, never sees the key,
    // neither as a shortcut nor after the list has gone.
    static bool escapeOnOpenList(QKeyEvent* key)
    {
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return false;
        if (key->type() == QEvent::ShortcutOverride) {
            // Taken by the list: no window shortcut fires.
            key->accept();
            return true;
        }
        if (auto* box = qobject_cast<QComboBox*>(popup->parentWidget()))
            box->hidePopup();
        else
            popup->close();
        return true;
    }

    static void apply(QObject* o)
    {
        if (auto* view = qobject_cast<QAbstractItemView*>(o)) {
            view->setTabKeyNavigation(false);
        } else if (auto* box = qobject_cast<QAbstractButton*>(o); box && isKeepInFrontBox(box)) {
            // The windows' "F" box keeps the window in front of the others.
            box->setAccessibleName(QStringLiteral("Keep in front"));
        } else if (auto* bar = qobject_cast<QMenuBar*>(o)) {
            keepAccessKeys(bar);
        } else if (auto* menu = qobject_cast<QMenu*>(o)) {
            keepAccessKeys(menu);
        } else if (auto* area = qobject_cast<QScrollArea*>(o)) {
            // A page that scrolls is no stop of its own: the focus moving
            // through its controls scrolls it.
            area->setFocusPolicy(Qt::NoFocus);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(o)) {
            plain->setTabChangesFocus(true);
            if (plain->isReadOnly())
                plain->setTextInteractionFlags(plain->textInteractionFlags() | Qt::TextSelectableByKeyboard);
        } else if (auto* rich = qobject_cast<QTextEdit*>(o)) {
            rich->setTabChangesFocus(true);
            if (rich->isReadOnly())
                rich->setTextInteractionFlags(rich->textInteractionFlags() | Qt::TextSelectableByKeyboard);
        }
    }
};

// ---- Access keys -------------------------------------------------------

bool isLetterOrDigit(QChar c) { return c.isLetterOrNumber(); }

// The access letter of a caption ("&File" has F), or a null character.
QChar accessKeyOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// The letters an item may take, the initials of its words first, each with
// the place in the caption it stands at.
std::vector<std::pair<QChar, qsizetype>> candidatesOf(const QString& text)
{
    std::vector<std::pair<QChar, qsizetype>> out;
    const auto add = [&out](QChar c, qsizetype at) {
        const QChar key = c.toUpper();
        if (std::none_of(out.begin(), out.end(), [key](const auto& p) { return p.first == key; }))
            out.push_back({key, at});
    };
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isLetterOrDigit(text[i]) && (i == 0 || !isLetterOrDigit(text[i - 1])) && text[i] != u'&')
            add(text[i], i);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isLetterOrDigit(text[i]))
            add(text[i], i);
    return out;
}

// Gives every item of one menu an access letter: a letter given in the
// caption stays unless an item above has it already; the others take the
// first free initial of a word, else the first free letter. An item that
// would find none free takes one from an item that has another choice; only
// a menu with more items than letters leaves an item sharing its initial.
void assignAccessKeys(const QList<QAction*>& actions)
{
    QSet<QChar> taken;
    std::vector<QAction*> open;
    for (QAction* a : actions) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        const QChar k = accessKeyOf(a->text());
        if (!k.isNull() && !taken.contains(k)) {
            taken.insert(k);
            continue;
        }
        if (!k.isNull())
            a->setText(withoutAccessKey(a->text()).replace(u'&', QStringLiteral("&&")));
        open.push_back(a);
    }
    if (open.empty())
        return;
    std::vector<std::vector<std::pair<QChar, qsizetype>>> candidates;
    for (QAction* a : open)
        candidates.push_back(candidatesOf(a->text()));
    // owner: letter -> item holding it; choice: item -> its letter.
    QHash<QChar, size_t> owner;
    std::vector<int> choice(open.size(), -1);
    for (size_t i = 0; i < open.size(); ++i)
        for (size_t c = 0; c < candidates[i].size() && choice[i] < 0; ++c)
            if (!taken.contains(candidates[i][c].first) && !owner.contains(candidates[i][c].first)) {
                owner.insert(candidates[i][c].first, i);
                choice[i] = static_cast<int>(c);
            }
    // An item left without a letter takes one whose holder can move on.
    std::function<bool(size_t, QSet<QChar>&)> reach = [&](size_t i, QSet<QChar>& seen) {
        for (size_t c = 0; c < candidates[i].size(); ++c) {
            const QChar letter = candidates[i][c].first;
            if (taken.contains(letter) || seen.contains(letter))
                continue;
            seen.insert(letter);
            const auto held = owner.constFind(letter);
            if (held == owner.constEnd() || reach(*held, seen)) {
                owner.insert(letter, i);
                choice[i] = static_cast<int>(c);
                return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < open.size(); ++i)
        if (choice[i] < 0) {
            QSet<QChar> seen;
            reach(i, seen);
        }
    for (size_t i = 0; i < open.size(); ++i) {
        if (candidates[i].empty())
            continue;
        // Past every letter: the item shares its first initial.
        const qsizetype at = choice[i] >= 0 ? candidates[i][static_cast<size_t>(choice[i])].second : candidates[i][0].second;
        QString keyed = open[i]->text();
        keyed.insert(at, QLatin1Char('&'));
        open[i]->setText(keyed);
    }
}

// Keeps the access letters of one menu or menu bar as its items come and change.
class AccessKeyKeeper : public QObject
{
public:
    explicit AccessKeyKeeper(QWidget* container) : QObject(container), container_(container)
    {
        setObjectName(QStringLiteral("accessKeyKeeper"));
        container->installEventFilter(this);
        refresh();
    }

    void refresh()
    {
        if (busy_ || !container_)
            return;
        busy_ = true;
        const QList<QAction*> actions = container_->actions();
        assignAccessKeys(actions);
        for (QAction* a : actions)
            if (QMenu* sub = a->menu(); sub && sub != container_)
                keepAccessKeys(sub);
        busy_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == container_ &&
            (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged))
            refresh();
        return false;
    }

private:
    QPointer<QWidget> container_;
    bool busy_ = false;
};

void keepAccessKeysOf(QWidget* container)
{
    if (!container)
        return;
    if (auto* keeper = container->findChild<AccessKeyKeeper*>(QStringLiteral("accessKeyKeeper"),
                                                              Qt::FindDirectChildrenOnly)) {
        keeper->refresh();
        return;
    }
    new AccessKeyKeeper(container);
}

// ---- What a reader is told --------------------------------------------

QAccessible::UpdateHandler& outletHandler()
{
    static QAccessible::UpdateHandler outlet = nullptr;
    return outlet;
}

void settlingHandler(QAccessibleEvent* event);

void passOn(QAccessibleEvent* event)
{
    if (QAccessible::UpdateHandler outlet = outletHandler()) {
        outlet(event);
        return;
    }
    // To the desktop's bridge: the program's own handler steps aside for it.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(settlingHandler);
}

bool& focusToTell()
{
    static bool pending = false;
    return pending;
}

// The item (a grid's cell) the last focus event named within its control.
struct FocusedItem
{
    QPointer<QObject> object;
    int child = -1;
};
FocusedItem& focusedItem()
{
    static FocusedItem item;
    return item;
}

// The focus is told once it has rested this long: a key handled in steps
// (a save, the next entry set up) moves it through several controls first.
constexpr int kFocusRestMs = 40;

void tellFocus();

// A single-shot timer of the rest that calls `tell`.
QTimer* restTimer(void (*tell)())
{
    auto* t = new QTimer(qApp);
    t->setSingleShot(true);
    t->setInterval(kFocusRestMs);
    QObject::connect(t, &QTimer::timeout, tell);
    return t;
}

QTimer& focusRest()
{
    static QTimer* timer = restTimer(tellFocus);
    return *timer;
}

// The current item of a list or grid that has the focus, as its reader's
// child; -1 for any other control, or a list without a current item. A tab
// bar's current tab is its item: a reader told the bar alone says the bar's
// name, not the page that is in front.
int currentItemOf(QWidget* w)
{
    if (auto* bar = qobject_cast<QTabBar*>(w))
        return bar->currentIndex();
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view || !view->currentIndex().isValid())
        return -1;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    if (!table)
        return -1;
    const QModelIndex current = view->currentIndex();
    QAccessibleInterface* cell = table->cellAt(current.row(), current.column());
    return cell ? iface->indexOfChild(cell) : -1;
}

// Names a reader is told once the key that changed them is handled, each
// object's once and only when it differs from the name told before: a
// window's title set to the next step and back within one key, or a caption
// set again as it was, is no news to the reader.
struct NamesToTell
{
    QHash<const QObject*, QString> told;
    QList<QPointer<QObject>> pending;
};
NamesToTell& namesToTell()
{
    static NamesToTell names;
    return names;
}

void tellNames();

QTimer& namesRest()
{
    static QTimer* timer = restTimer(tellNames);
    return *timer;
}

void tellNames()
{
    if (pausesRunning() > 0) {
        namesRest().start();
        return;
    }
    NamesToTell& names = namesToTell();
    const QList<QPointer<QObject>> pending = std::exchange(names.pending, {});
    for (const QPointer<QObject>& o : pending) {
        QAccessibleInterface* read = o ? QAccessible::queryAccessibleInterface(o) : nullptr;
        if (!read || !read->isValid())
            continue;
        const QString name = read->text(QAccessible::Name);
        const auto it = names.told.constFind(o);
        if (it != names.told.constEnd() && *it == name)
            continue;
        if (it == names.told.constEnd()) {
            const QObject* gone = o;
            QObject::connect(o, &QObject::destroyed, [gone] { namesToTell().told.remove(gone); });
        }
        names.told.insert(o, name);
        QAccessibleEvent renamed(o, QAccessible::NameChanged);
        passOn(&renamed);
    }
}

void holdName(QObject* o)
{
    NamesToTell& names = namesToTell();
    if (!names.pending.contains(o))
        names.pending.append(o);
    namesRest().start();
}

// Once the key that moved the focus is handled: one focus event, for where
// the focus is now, read through the window's stand-in.
void tellFocus()
{
    tellNames();
    if (!focusToTell())
        return;
    // A key handled through pauses (sending, saving) is not done yet.
    if (pausesRunning() > 0) {
        focusRest().start();
        return;
    }
    focusToTell() = false;
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    QWidget* told = Form::readerFocus(w);
    QAccessibleEvent focus(told, QAccessible::Focus);
    if (focusedItem().object == told && focusedItem().child >= 0)
        focus.setChild(focusedItem().child);
    else if (const int item = currentItemOf(told); item >= 0)
        focus.setChild(item);
    passOn(&focus);
}

// A window that has never been shown is in no reader's tree: a reader has
// met none of its controls, so the names given them while the window is
// built (thousands at start-up) are not news to it. It reads them afresh
// when the window opens.
bool inAWindowNeverShown(const QObject* o)
{
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && !w->window()->windowHandle();
}

void settlingHandler(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if ((type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged) &&
        inAWindowNeverShown(event->object()))
        return;
    // Menus tell their own items; everything else but the focus goes on as is.
    QObject* o = event->object();
    if (type == QAccessible::NameChanged && event->child() < 0 && o && o->isWidgetType()) {
        holdName(o);
        return;
    }
    const bool menu = qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o);
    if (event->type() != QAccessible::Focus || menu || !o || !o->isWidgetType()) {
        passOn(event);
        return;
    }
    focusedItem() = {o, event->child()};
    focusToTell() = true;
    focusRest().start();
}

} // namespace

void setAccessibilityOutlet(QAccessible::UpdateHandler outlet)
{
    outletHandler() = outlet;
    focusToTell() = false;
    namesToTell().pending.clear();
    if (qApp) {
        focusRest().stop();
        namesRest().stop();
    }
}

void announceWarning(QWidget* control, bool announce)
{
    if (!control)
        return;
    QHash<const QObject*, QPointer<QObject>>& marked = markedWarnings();
    if (announce) {
        // The labels gone while marked are let go as another is marked.
        if (!marked.contains(control))
            marked.removeIf([](QHash<const QObject*, QPointer<QObject>>::iterator kept) { return kept->isNull(); });
        marked.insert(control, control);
        control->setProperty(kWarningProperty, true);
    } else if (const auto kept = marked.constFind(control); kept != marked.constEnd()) {
        // Another label made at the address of one gone carries no mark.
        if (kept->data() == control)
            control->setProperty(kWarningProperty, false);
        marked.erase(kept);
    }
    if (!QAccessible::isActive())
        return;
    if (announce) {
        // A reader speaks an alert as it comes into sight, whatever holds
        // the focus; its name first.
        tellNames();
        QAccessibleEvent alert(control, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        QAccessibleEvent shown(control, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
        // Qt's desktop bridge passes no alert on: the desktop's own
        // announcement says it, as the reader speaks it.
        if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control))
            announceOnDesktop(read, read->text(QAccessible::Name));
    }
}

void markDecoration(QWidget* line)
{
    if (line)
        line->setProperty(kDecorationProperty, true);
}

void installAccessibility()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(programFactory);
    QAccessible::installUpdateHandler(settlingHandler);
    // The application owns the rules: they go with it.
    qApp->installEventFilter(new KeyboardRules(qApp));
}

void exposeValue(QWidget* control, QAccessible::Role role, std::function<AccessibleValue()> read)
{
    if (!control)
        return;
    installAccessibility();
    const bool known = valueSources().contains(control);
    valueSources().insert(control, {role, std::move(read)});
    if (!known)
        QObject::connect(control, &QObject::destroyed, [control] { valueSources().remove(control); });
    // A reader that met the control before keeps the plain reading: drop it.
    if (QAccessibleInterface* met = QAccessible::queryAccessibleInterface(control); met && !dynamic_cast<ValueAccessible*>(met))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
}

void valueChanged(QWidget* control)
{
    if (!control || !QAccessible::isActive())
        return;
    const auto it = valueSources().constFind(control);
    if (it == valueSources().constEnd() || !it->read)
        return;
    QAccessibleValueChangeEvent event(control, it->read().current);
    QAccessible::updateAccessibility(&event);
}

void exposeText(QWidget* control, std::function<AccessibleText()> read)
{
    if (!control)
        return;
    installAccessibility();
    const bool known = textSources().contains(control);
    textSources().insert(control, std::move(read));
    if (!known)
        QObject::connect(control, &QObject::destroyed, [control] { textSources().remove(control); });
    if (QAccessibleInterface* met = QAccessible::queryAccessibleInterface(control); met && !dynamic_cast<DrawnTextAccessible*>(met))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
}

void textChanged(QWidget* control)
{
    const auto it = textSources().constFind(control);
    if (!control || !QAccessible::isActive() || it == textSources().constEnd() || !*it)
        return;
    // The whole text stands for what was there before.
    QAccessibleTextUpdateEvent event(control, 0, QString(), (*it)().text);
    QAccessible::updateAccessibility(&event);
}

void readingMoved(QWidget* control)
{
    const auto it = textSources().constFind(control);
    if (!control || !QAccessible::isActive() || it == textSources().constEnd() || !*it)
        return;
    QAccessibleTextCursorEvent event(control, (*it)().cursor);
    QAccessible::updateAccessibility(&event);
}

void keepAccessKeys(QMenu* menu) { keepAccessKeysOf(menu); }
void keepAccessKeys(QMenuBar* bar) { keepAccessKeysOf(bar); }

} // namespace ui
