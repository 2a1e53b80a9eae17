#include "log/LogGridRows.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QScrollBar>
#include <QtWidgets/private/qabstractitemview_p.h>
#include <QtWidgets/private/qheaderview_p.h>

namespace {

// The row header keeps each row's start, and marks them all to be measured
// again when a row comes in. Rows added after the last one leave the starts
// before them as they were: the new rows' starts follow on from the last,
// and the header has nothing to measure again. This reaches into the
// header's own state, laid out as the Qt the program was built with: with
// any other Qt the header measures its rows itself.
class AddedRowPlaces : public QObject
{
public:
    AddedRowPlaces(QHeaderView& header, QAbstractItemModel& model) : QObject(&header), header_(header), model_(&model)
    {
        connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex& parent, int first, int) { before(parent, first); });
        // Connected after the header's own handler (made when the grid took
        // its model), so this runs once the header holds the new rows.
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int first, int last) { after(parent, first, last); });
    }

private:
    QHeaderViewPrivate& state() const { return *static_cast<QHeaderViewPrivate*>(QObjectPrivate::get(&header_)); }

    bool ours() const { return header_.model() == model_ && model_; }

    void before(const QModelIndex& parent, int first)
    {
        pending_ = false;
        if (!ours() || parent.isValid() || header_.rootIndex().isValid())
            return;
        const QHeaderViewPrivate& d = state();
        // Only the starts already measured can be followed on from, and
        // only in the model's order with the last row not stretched.
        if (d.sectionStartposRecalc || first != d.sectionItems.size() || !d.visualIndices.isEmpty()
            || !d.logicalIndices.isEmpty() || header_.stretchLastSection())
            return;
        pending_ = true;
        countBefore_ = int(d.sectionItems.size());
    }

    void after(const QModelIndex& parent, int first, int last)
    {
        if (!pending_)
            return;
        pending_ = false;
        if (!ours() || parent.isValid() || first != countBefore_)
            return;
        QHeaderViewPrivate& d = state();
        if (d.sectionItems.size() != countBefore_ + (last - first + 1) || !d.visualIndices.isEmpty()
            || !d.logicalIndices.isEmpty())
            return;
        int start = 0;
        if (countBefore_ > 0) {
            const QHeaderViewPrivate::SectionItem& end = d.sectionItems.at(countBefore_ - 1);
            start = end.calculated_startpos + int(end.size);
        }
        for (int s = countBefore_; s < d.sectionItems.size(); ++s) {
            const QHeaderViewPrivate::SectionItem& item = d.sectionItems.at(s);
            item.calculated_startpos = start;
            start += int(item.size);
        }
        d.sectionStartposRecalc = false;
    }

    QHeaderView& header_;
    QPointer<QAbstractItemModel> model_;
    bool pending_ = false;
    int countBefore_ = 0;
};

} // namespace

namespace {

// The grid's private state is laid out as the Qt the program was built with.
bool sameQt() { return qstrcmp(qVersion(), QT_VERSION_STR) == 0; }

// The state in which a view runs no posted layout (its own name is the views').
struct ViewStates : QAbstractItemView
{
    static constexpr State kCollapsing = CollapsingState;
};

} // namespace

void loggrid::placeAddedRowsAtEnd(QTableView& grid)
{
    QAbstractItemModel* model = grid.model();
    if (!model || !sameQt())
        return;
    new AddedRowPlaces(*grid.verticalHeader(), *model);
}

void loggrid::scrollToBottom(QTableView& grid)
{
    if (sameQt()) {
        const auto& d = *static_cast<const QAbstractItemViewPrivate*>(QObjectPrivate::get(&grid));
        if (d.delayedPendingLayout && d.state != ViewStates::kCollapsing) {
            grid.doItemsLayout();
            QScrollBar* bar = grid.verticalScrollBar();
            bar->setValue(bar->maximum());
            return;
        }
    }
    grid.scrollToBottom();
}
