#include "ui/OutOfSightText.h"

#include <QAccessible>
#include <QEvent>
#include <QHash>
#include <QLineEdit>

namespace {

// A box that has held its text unlaid out: while out of sight it echoes
// nothing (so a text given lays out nothing), and as it is shown it echoes
// its text again, laid out once. Kept with the box for its next time out
// of sight.
class UnlaidBoxText : public QObject
{
public:
    explicit UnlaidBoxText(QLineEdit& box) : QObject(&box), box_(box)
    {
        boxesUnlaid().insert(&box, this);
    }
    // Gone with its box: only the box's address is used.
    ~UnlaidBoxText() override { boxesUnlaid().remove(&box_); }
    UnlaidBoxText(const UnlaidBoxText&) = delete;
    UnlaidBoxText& operator=(const UnlaidBoxText&) = delete;

    // Kept for the whole run, never destroyed: a window may go after the
    // program's own statics, and its boxes take their entries out as they go.
    static QHash<const QLineEdit*, UnlaidBoxText*>& boxesUnlaid()
    {
        static auto* boxes = new QHash<const QLineEdit*, UnlaidBoxText*>;
        return *boxes;
    }

    bool asleep() const { return asleep_; }
    // Echoing nothing changes the box's input hints: they are given back
    // as they were when it echoes its text again.
    void sleep()
    {
        if (asleep_)
            return;
        hints_ = box_.inputMethodHints();
        box_.installEventFilter(this);
        box_.setEchoMode(QLineEdit::NoEcho);
        asleep_ = true;
    }
    void wake()
    {
        if (!asleep_)
            return;
        asleep_ = false;
        box_.removeEventFilter(this);
        box_.setEchoMode(QLineEdit::Normal);
        box_.setInputMethodHints(hints_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &box_ && event->type() == QEvent::Show)
            wake();
        return false;
    }

private:
    QLineEdit& box_;
    Qt::InputMethodHints hints_;
    bool asleep_ = false;
};

} // namespace

void ui::giveText(QLineEdit* box, const QString& text)
{
    UnlaidBoxText* unlaid = UnlaidBoxText::boxesUnlaid().value(box);
    // A box in sight lays its text out as it takes it; so does every box
    // while a screen reader listens (it reads a box's text as the box shows
    // it).
    if (box->isVisible()) {
        if (unlaid)
            unlaid->wake();
    } else if (box->echoMode() == QLineEdit::Normal && !QAccessible::isActive()) {
        if (!unlaid)
            unlaid = new UnlaidBoxText(*box);
        unlaid->sleep();
    }
    box->setText(text);
}

bool ui::holdsAsGiven(const QLineEdit* box, const QString& text)
{
    if (box->text() != text || box->isModified() || box->hasSelectedText() || box->cursorPosition() != text.size())
        return false;
    if (!box->isUndoAvailable() && !box->isRedoAvailable())
        return true;
    // A box echoing nothing does not tell whether it has an edit to take
    // back or bring again; its modified mark tells it: every edit sets the
    // mark, and only an edit taken back (which nothing does to a box out of
    // sight) clears it again.
    const UnlaidBoxText* unlaid = UnlaidBoxText::boxesUnlaid().value(box);
    return unlaid && unlaid->asleep();
}
