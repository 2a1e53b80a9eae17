// The log grid after a follow added rows at the end of its model: the
// layout it runs leaves it as a layout of the grid afresh does, whatever
// else happened to the grid or its model since it was last laid out (a
// layout it put off before the follow, rows taken out as well, another
// size while out of sight), shown or out of sight.
#include "GridLayoutShown.h"
#include "log/LogGridRows.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>

#include <gtest/gtest.h>

namespace {

void appendGridRows(QStandardItemModel& model, int count)
{
    for (int i = 0; i < count; ++i) {
        QList<QStandardItem*> row;
        for (int c = 0; c < model.columnCount(); ++c)
            row << new QStandardItem(QStringLiteral("r%1c%2").arg(model.rowCount()).arg(c));
        model.appendRow(row);
    }
}

TEST(LogGridRowsTest, RowsFollowedAtTheEndAreLaidOutAsAFreshLayoutLaysThemOut)
{
    const struct
    {
        const char* name;
        bool shown;
        // After the mark and before the rows are added (the follow's own
        // changes), or before the mark.
        std::function<void(QTableView&, QStandardItemModel&)> beforeMark;
        std::function<void(QTableView&, QStandardItemModel&)> afterMark;
    } cases[] = {
        {"rows added only, shown", true, {}, {}},
        {"rows added only, out of sight", false, {}, {}},
        {"a layout put off before the follow (a larger font)",
         true,
         [](QTableView& grid, QStandardItemModel&) {
             QFont larger = grid.font();
             larger.setPointSize(larger.pointSize() + 8);
             grid.setFont(larger);
         },
         {}},
        {"a row taken out at the top as well",
         true,
         {},
         [](QTableView&, QStandardItemModel& model) { model.removeRows(0, 1); }},
        {"another height while out of sight",
         false,
         [](QTableView& grid, QStandardItemModel&) { grid.resize(grid.width(), grid.height() - 90); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStandardItemModel model(0, 12);
        appendGridRows(model, 80);
        QTableView grid;
        grid.setModel(&model);
        grid.verticalHeader()->hide();
        grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
        loggrid::placeAddedRowsAtEnd(grid);
        grid.resize(500, 400);
        grid.show();
        QApplication::processEvents();
        // One follow laid out as every follow is, then the one tried.
        for (int follow = 0; follow < 2; ++follow) {
            const bool tried = follow == 1;
            if (tried && !c.shown)
                grid.hide();
            if (tried && c.beforeMark)
                c.beforeMark(grid, model);
            const loggrid::FollowMark mark = loggrid::markBeforeFollow(grid);
            if (tried && c.afterMark)
                c.afterMark(grid, model);
            appendGridRows(model, 2);
            loggrid::layOutFollowedRows(grid, mark);
            loggrid::scrollToBottom(grid);
        }
        const QStringList followed = qvktest::gridLayoutShown(grid);
        grid.doItemsLayout();
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        EXPECT_EQ(followed, qvktest::gridLayoutShown(grid));
    }
}

} // namespace
