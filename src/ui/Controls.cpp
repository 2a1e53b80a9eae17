#include "ui/Controls.h"

#include <QAbstractItemView>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ui {

void Label::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    // A label read by the caption beside it carries its text as the value:
    // tell the screen reader that the value changed.
    if (QAccessible::isActive() && !accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    // A box read by this caption has a new name: a reader keeps the name it
    // met until it is told.
    if (QAccessible::isActive() && buddy() && buddy()->accessibleName().isEmpty()) {
        QAccessibleEvent renamed(buddy(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    emit Change();
}

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setAccessibleName(caption);
    connect(this, &QCheckBox::stateChanged, this, [this](int) { emit Click(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value)
{
    if (value == 2)
        setTristate(true);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    // Reached by Tab and moved by the arrow keys; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    applyRange();
    connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (!settingRange_)
            emit Change();
    });
}

void ScrollBar::applyRange()
{
    int current = Value();
    settingRange_ = true;
    // Qt wants minimum <= maximum; a reversed range is shown inverted.
    QScrollBar::setRange(std::min(min_, max_), std::max(min_, max_));
    setInvertedAppearance(min_ > max_);
    setInvertedControls(min_ > max_);
    settingRange_ = false;
    int clamped = std::clamp(current, std::min(min_, max_), std::max(min_, max_));
    if (clamped != QScrollBar::value())
        QScrollBar::setValue(clamped);
}

void ScrollBar::setMin(int v)
{
    min_ = v;
    applyRange();
}

void ScrollBar::setMax(int v)
{
    max_ = v;
    applyRange();
}

int ScrollBar::Value() const { return QScrollBar::value(); }

void ScrollBar::setValue(int v) { QScrollBar::setValue(v); }

Timer::Timer(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::setInterval(int ms)
{
    interval_ = ms;
    apply();
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    apply();
}

void Timer::apply()
{
    if (enabled_ && interval_ > 0) {
        // Changing the interval or enabling restarts the count, as the window system's timers do.
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int) { emit Click(); });
}

void ListBox::AddItem(const QString& text) { addItem(text); }
void ListBox::AddItem(const QString& text, int index) { insertItem(index, text); }
void ListBox::RemoveItem(int index) { delete takeItem(index); }

QString ListBox::List(int index) const
{
    auto* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    if (auto* it = item(index))
        it->setText(text);
}

void ListBox::setListIndex(int index)
{
    if (index < 0) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(index);
    }
}

QVariant ListBox::ItemData(int index) const
{
    auto* it = item(index);
    return it ? it->data(Qt::UserRole) : QVariant();
}

void ListBox::setItemData(int index, const QVariant& value)
{
    if (auto* it = item(index))
        it->setData(Qt::UserRole, value);
}

bool ListBox::Selected(int index) const
{
    auto* it = item(index);
    return it && it->isSelected();
}

void ListBox::setSelected(int index, bool on)
{
    if (auto* it = item(index))
        it->setSelected(on);
}

QString ListBox::Text() const { return List(currentRow()); }

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { emit Click(); });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString&) { emit Change(); });
}

void ComboBox::AddItem(const QString& text)
{
    QString keep = currentText();
    int idx = currentIndex();
    blockSignals(true);
    addItem(text);
    // Adding an item never changes the choice or the text.
    setCurrentIndex(idx);
    if (isEditable())
        setEditText(keep);
    blockSignals(false);
}

void ComboBox::AddItem(const QString& text, int index)
{
    QString keep = currentText();
    blockSignals(true);
    insertItem(index, text);
    if (isEditable())
        setEditText(keep);
    blockSignals(false);
}

void ComboBox::setListIndex(int index) { setCurrentIndex(index); }

QString ComboBox::Text() const { return currentText(); }

void ComboBox::setText(const QString& text)
{
    if (!isEditable()) {
        setCurrentIndex(findText(text));
        return;
    }
    setEditText(text);
    // The item the text names becomes the current one, quietly: leaving the
    // box would otherwise make it current then and report it chosen, a
    // click the operator never made.
    const int at = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0 && at != currentIndex()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(at);
    }
}

void ComboBox::takeItemSpelling()
{
    const int at = findText(Text().trimmed(), Qt::MatchFixedString);
    if (at >= 0 && itemText(at) != Text())
        setText(itemText(at));
}

void ComboBox::showPopup()
{
    QComboBox::showPopup();
    if (!isEditable())
        return;
    const int at = findText(currentText().trimmed(), Qt::MatchFixedString);
    QAbstractItemView* list = view();
    if (at < 0 || list->currentIndex().row() == at)
        return;
    // Only the list's mark moves: the box keeps its text and its item until
    // the operator chooses one.
    const QModelIndex item = model()->index(at, modelColumn(), rootModelIndex());
    list->setCurrentIndex(item);
    list->scrollTo(item, QAbstractItemView::PositionAtCenter);
}

void clearGroup(QButtonGroup* group)
{
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

void uncheck(QAbstractButton* button)
{
    QButtonGroup* group = button->group();
    if (!group || !group->exclusive()) {
        button->setChecked(false);
        return;
    }
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
}

} // namespace ui

namespace ui {

namespace {

QString widestNumber(int digits) { return QLatin1Char(' ') + QString(digits, u'9'); }

} // namespace

void fitNumber(QLineEdit* box, int digits)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QMargins text = box->textMargins();
    // The line edit keeps two pixels of its own on each side of the text.
    const int width = box->fontMetrics().horizontalAdvance(widestNumber(digits)) + 2 * frame.lineWidth + 4 +
                      text.left() + text.right() + 2;
    box->setMinimumWidth(width);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->hasFocus())
            box->setCursorPosition(0);
    });
}

void fitNumber(QLabel* box, int digits)
{
    const QMargins m = box->contentsMargins();
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(widestNumber(digits)) + m.left() + m.right() +
                         2 * box->margin() + 2);
}

} // namespace ui
