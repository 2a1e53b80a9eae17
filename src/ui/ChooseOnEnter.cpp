#include "ui/ChooseOnEnter.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace ui {
namespace {

class EnterChooses : public QObject
{
public:
    EnterChooses(QAbstractItemView* view, std::function<void()> choose)
        : QObject(view), view_(view), choose_(std::move(choose))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != view_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // An editor open in a cell holds the cursor; the Enter that ends
        // its edit comes on to the view unhandled, and is no choice.
        if (!view_->hasFocus())
            return false;
        const QModelIndex current = view_->currentIndex();
        if (!current.isValid())
            return false;
        if (QItemSelectionModel* selection = view_->selectionModel(); selection && !selection->isSelected(current)) {
            const auto rows = view_->selectionBehavior() == QAbstractItemView::SelectRows
                                  ? QItemSelectionModel::Rows
                                  : QItemSelectionModel::NoUpdate;
            selection->select(current, QItemSelectionModel::ClearAndSelect | rows);
        }
        choose_();
        return true;
    }

private:
    QAbstractItemView* view_;
    std::function<void()> choose_;
};

} // namespace

void chooseOnEnter(QAbstractItemView* view, std::function<void()> choose)
{
    view->installEventFilter(new EnterChooses(view, std::move(choose)));
}

} // namespace ui
