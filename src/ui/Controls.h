#pragma once
// Thin wrappers over Qt widgets where the program relies on behaviour that Qt
// lacks. A value set from code fires the same change or click signal as the
// operator's change, since start-up and the loaders rely on it.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>

namespace ui {

// A label whose caption change fires Change (only when the text differs).
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit Label(const QString& caption, QWidget* parent = nullptr) : QLabel(caption, parent) {}
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
signals:
    void Change();
};

// A check box with the values 0 (clear), 1 (ticked) and 2 (greyed). Setting
// the value from code fires Click as the operator's click does.
class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
    int Value() const;
    void setValue(int value);
signals:
    void Click();
};

// A scroll bar whose Min may exceed Max (the value then grows towards the top
// or left end). Setting Value from code fires Change.
class ScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void setMin(int v);
    void setMax(int v);
    int Value() const;
    void setValue(int v);
    int SmallChange() const { return singleStep(); }
    int LargeChange() const { return pageStep(); }
    void setSmallChange(int v) { setSingleStep(v); }
    void setLargeChange(int v) { setPageStep(v); }
signals:
    void Change();

private:
    void applyRange();
    int min_ = 0;
    int max_ = 32767;
    bool settingRange_ = false;
};

// A timer with Interval (ms) and Enabled; an interval of 0 stops it.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
signals:
    void Tick();

private:
    void apply();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

// A list with item data and a list index of -1 for no choice; setting the
// index from code fires Click.
class ListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    void AddItem(const QString& text);
    void AddItem(const QString& text, int index);
    void RemoveItem(int index);
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);
    QVariant ItemData(int index) const;
    void setItemData(int index, const QVariant& value);
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    QString Text() const;
signals:
    void Click();
};

// A combo box with item data, an editable text and a list index of -1.
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    void AddItem(const QString& text);
    void AddItem(const QString& text, int index);
    void RemoveItem(int index) { removeItem(index); }
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    QVariant ItemData(int index) const { return itemData(index); }
    void setItemDataValue(int index, const QVariant& v) { setItemData(index, v); }
    QString Text() const;
    void setText(const QString& text);
    // The text written as the list's item that it names, letter case
    // aside; a text that names no item stays as it is.
    void takeItemSpelling();
    // An editable box opens its list on the item its text names (letter case
    // aside), where the program wrote the text without choosing the item.
    void showPopup() override;
signals:
    void Click();
    void Change();
};

// An exclusive button group keeps one button chosen and lets go only while
// it is not exclusive: these leave none of its buttons chosen, or the one
// button unchosen.
void clearGroup(QButtonGroup* group);

// Gives a box that shows a number the width of its largest number of the
// given digits (and the blank before it): the whole number stays in view,
// however large the log makes it, and the box keeps its width as the
// number grows. A text box shows a number put in by the program from its
// start.
void fitNumber(QLineEdit* box, int digits);
void fitNumber(QLabel* box, int digits);
void uncheck(QAbstractButton* button);

} // namespace ui
