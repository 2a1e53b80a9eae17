#include "log/LogGridRows.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QScrollBar>
#include <QBasicTimer>
#include <QHash>

#include <algorithm>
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

// The timer by which a view runs the layout it has put off. The view keeps
// it to itself; an explicit instantiation may name a member whatever its
// access, and hands it out through a friend found by its tag.
struct PutOffLayoutTimer
{
    using Member = QBasicTimer QAbstractItemViewPrivate::*;
    friend Member putOffLayoutTimerMember(PutOffLayoutTimer);
};
template <PutOffLayoutTimer::Member M>
struct PutOffLayoutTimerGrant
{
    friend PutOffLayoutTimer::Member putOffLayoutTimerMember(PutOffLayoutTimer) { return M; }
};
template struct PutOffLayoutTimerGrant<&QAbstractItemViewPrivate::delayedLayout>;

// The changes of a grid's model other than rows added after its last row,
// counted from the start: a follow that saw none but the rows it added
// knows that the layout the grid has put off is for those rows alone.
class ModelChangesSeen : public QObject
{
public:
    ModelChangesSeen(QTableView& grid, QAbstractItemModel& model) : QObject(&grid), grid_(grid), model_(&model)
    {
        seenOn().insert(&grid, this);
        const auto other = [this] { ++others_; };
        connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex& parent, int first, int) {
                    if (parent.isValid() || first != model_->rowCount())
                        ++others_;
                });
        connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, other);
        connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, this, other);
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, other);
        connect(&model, &QAbstractItemModel::rowsAboutToBeMoved, this, other);
        connect(&model, &QAbstractItemModel::columnsAboutToBeInserted, this, other);
        connect(&model, &QAbstractItemModel::columnsAboutToBeRemoved, this, other);
        connect(&model, &QAbstractItemModel::columnsAboutToBeMoved, this, other);
        connect(&model, &QAbstractItemModel::headerDataChanged, this, other);
    }
    // Gone with its grid: only the grid's address is used.
    ~ModelChangesSeen() override { seenOn().remove(&grid_); }
    ModelChangesSeen(const ModelChangesSeen&) = delete;
    ModelChangesSeen& operator=(const ModelChangesSeen&) = delete;

    // Kept for the whole run, never destroyed: a grid may go after the
    // program's own statics, and takes its entry out as it goes.
    static QHash<const QTableView*, ModelChangesSeen*>& seenOn()
    {
        static auto* grids = new QHash<const QTableView*, ModelChangesSeen*>;
        return *grids;
    }

    // The grid still shows the model these are counted for.
    bool counts() const { return model_ && grid_.model() == model_; }
    quint64 others() const { return others_; }

    // The grid was laid out here just now, at its size as it stands.
    void laidOut()
    {
        laidOut_ = true;
        gridSize_ = grid_.size();
        viewport_ = grid_.viewport()->geometry();
    }
    // The grid stands at the size it was last laid out at here.
    bool sameSize() const
    {
        return laidOut_ && grid_.size() == gridSize_ && grid_.viewport()->geometry() == viewport_;
    }

private:
    QTableView& grid_;
    QPointer<QAbstractItemModel> model_;
    quint64 others_ = 0;
    bool laidOut_ = false;
    QSize gridSize_;
    QRect viewport_;
};

const QAbstractItemViewPrivate& viewState(const QTableView& grid)
{
    return *static_cast<const QAbstractItemViewPrivate*>(QObjectPrivate::get(&grid));
}

// The rows of the grid's last ones that its viewport shows whole, counted
// as the grid's own layout counts them (at least one).
int rowsInSight(const QTableView& grid)
{
    const QHeaderView* rows = grid.verticalHeader();
    const int room = grid.viewport()->height();
    int shown = 0;
    for (int used = 0, row = rows->count() - 1; row >= 0; --row) {
        const int logical = rows->logicalIndex(row);
        if (rows->isSectionHidden(logical))
            continue;
        used += rows->sectionSize(logical);
        if (used > room)
            break;
        ++shown;
    }
    return std::max(shown, 1);
}

} // namespace

void loggrid::placeAddedRowsAtEnd(QTableView& grid)
{
    QAbstractItemModel* model = grid.model();
    if (!model || !sameQt())
        return;
    new AddedRowPlaces(*grid.verticalHeader(), *model);
    new ModelChangesSeen(grid, *model);
}

loggrid::FollowMark loggrid::markBeforeFollow(const QTableView& grid)
{
    FollowMark mark;
    if (!sameQt())
        return mark;
    const ModelChangesSeen* seen = ModelChangesSeen::seenOn().value(&grid);
    if (!seen || !seen->counts())
        return mark;
    const QAbstractItemViewPrivate& d = viewState(grid);
    const QHeaderView* rows = grid.verticalHeader();
    const QHeaderViewPrivate& rowState = *static_cast<const QHeaderViewPrivate*>(QObjectPrivate::get(rows));
    // The grid is laid out as it stands now (no layout put off, its size the
    // one it was laid out at), its rows reach past its viewport, and nothing
    // of its layout but the row scroll hangs on the number of rows: the row
    // header is hidden (its width would follow the digits of the rows'
    // numbers) and sizes no row by itself, no editor is open in a cell, the
    // grid's own size does not follow its contents, and rows are scrolled
    // one at a time.
    mark.rowsLaidOut = !d.delayedPendingLayout && seen->sameSize() && rows->isHidden() && rows->updatesEnabled()
                       && !rowState.hasAutoResizeSections()
                       && grid.verticalScrollMode() == QAbstractItemView::ScrollPerItem
                       && grid.verticalScrollBar()->maximum() > 0 && d.editorIndexHash.isEmpty()
                       && grid.sizeAdjustPolicy() == QAbstractScrollArea::AdjustIgnored
                       && !grid.model()->canFetchMore(grid.rootIndex()) && !grid.rootIndex().isValid();
    mark.otherChanges = seen->others();
    return mark;
}

namespace {

// After rows were only added at the end of a grid laid out before: the
// layout the grid has put off would set again everything it set last time,
// the same, and only the row scroll bar's range and the row header's place
// differ. Those are set as that layout sets them, and the layout is not run.
// False (nothing done) when the mark does not stand for the grid now.
bool layOutAddedRows(QTableView& grid, const loggrid::FollowMark& mark)
{
    const ModelChangesSeen* seen = ModelChangesSeen::seenOn().value(&grid);
    if (!mark.rowsLaidOut || !seen || !seen->counts() || seen->others() != mark.otherChanges || !seen->sameSize())
        return false;
    QHeaderView* rows = grid.verticalHeader();
    const int shown = rowsInSight(grid);
    const int rowsListed = rows->count() - rows->hiddenSectionCount();
    if (shown >= rowsListed)
        return false;
    auto& d = *static_cast<QAbstractItemViewPrivate*>(QObjectPrivate::get(&grid));
    (d.*putOffLayoutTimerMember(PutOffLayoutTimer{})).stop();
    d.delayedPendingLayout = false;
    QScrollBar* bar = grid.verticalScrollBar();
    bar->setRange(0, rowsListed - shown);
    bar->setPageStep(shown);
    bar->setSingleStep(1);
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        rows->setOffsetToLastSection();
    else
        rows->setOffsetToSectionPosition(bar->value());
    grid.viewport()->update();
    return true;
}

} // namespace

void loggrid::layOutFollowedRows(QTableView& grid, const FollowMark& mark)
{
    if (!sameQt())
        return;
    const QAbstractItemViewPrivate& d = viewState(grid);
    if (!d.delayedPendingLayout || d.state == ViewStates::kCollapsing)
        return;
    if (!layOutAddedRows(grid, mark))
        grid.doItemsLayout();
    if (ModelChangesSeen* seen = ModelChangesSeen::seenOn().value(&grid))
        seen->laidOut();
}

void loggrid::scrollToBottom(QTableView& grid)
{
    if (sameQt()) {
        const QAbstractItemViewPrivate& d = viewState(grid);
        if (d.delayedPendingLayout && d.state != ViewStates::kCollapsing) {
            grid.doItemsLayout();
            if (ModelChangesSeen* seen = ModelChangesSeen::seenOn().value(&grid))
                seen->laidOut();
            QScrollBar* bar = grid.verticalScrollBar();
            bar->setValue(bar->maximum());
            return;
        }
    }
    grid.scrollToBottom();
}
