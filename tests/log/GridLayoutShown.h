#pragma once
// What a table view's layout shows of it, line by line: its scroll bars'
// ranges, steps and places, its headers' places, its viewport, where its
// last row stands and which row is at its top. Two layouts leave a grid the
// same when these lines are the same.
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

namespace qvktest {

inline QStringList gridLayoutShown(const QTableView& grid)
{
    const QScrollBar* rowsBar = grid.verticalScrollBar();
    const QScrollBar* columnsBar = grid.horizontalScrollBar();
    const QHeaderView* rows = grid.verticalHeader();
    const QHeaderView* columns = grid.horizontalHeader();
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const int lastRow = grid.model() ? grid.model()->rowCount() - 1 : -1;
    return {
        QStringLiteral("rows bar %1..%2 page %3 step %4 at %5 shown %6")
            .arg(rowsBar->minimum())
            .arg(rowsBar->maximum())
            .arg(rowsBar->pageStep())
            .arg(rowsBar->singleStep())
            .arg(rowsBar->value())
            .arg(rowsBar->isVisible()),
        QStringLiteral("columns bar %1..%2 page %3 at %4 shown %5")
            .arg(columnsBar->minimum())
            .arg(columnsBar->maximum())
            .arg(columnsBar->pageStep())
            .arg(columnsBar->value())
            .arg(columnsBar->isVisible()),
        QStringLiteral("row offset %1, column offset %2, row header painting %3")
            .arg(rows->offset())
            .arg(columns->offset())
            .arg(rows->updatesEnabled()),
        QStringLiteral("viewport ") + rect(grid.viewport()->geometry()),
        QStringLiteral("column header ") + rect(columns->geometry()),
        QStringLiteral("last row ")
            + (lastRow < 0 ? QStringLiteral("none") : rect(grid.visualRect(grid.model()->index(lastRow, 0)))),
        QStringLiteral("top row %1").arg(grid.rowAt(0)),
    };
}

} // namespace qvktest
