#pragma once
// The log grid's rows as a save adds them. A table view places its rows by
// the row header, which measures every row again after any row is added:
// on a log of a weekend that is the most of what a save costs the grid.
// Rows added after the last one take their places after it, and the rows
// before keep theirs; the grid looks and behaves as before.
#include <QtGlobal>

class QTableView;

namespace loggrid {

// From now on, rows that the grid's model adds after its last row are
// placed without measuring the rows before them again (while the grid shows
// its rows in the model's order, as the log grid does). The grid keeps its
// model.
void placeAddedRowsAtEnd(QTableView& grid);

// What the grid stood on before a follow added rows at the end of its model:
// whether it was laid out as it stands, with nothing of its layout but the
// row scroll hanging on the number of rows, and its model's changes so far.
struct FollowMark
{
    bool rowsLaidOut = false;
    quint64 otherChanges = 0;
};
FollowMark markBeforeFollow(const QTableView& grid);

// Runs the layout the grid has put off (rows added), before anything asks
// the grid where its rows stand. With the mark taken before the follow,
// when the model has changed since by nothing but rows added after its last
// one and the grid stands at the size this last laid it out at, the layout
// sets only what those rows change, the row scroll bar's range and the row
// header's place, as the whole layout would set them.
void layOutFollowedRows(QTableView& grid, const FollowMark& mark);

// The grid at its last row, as its own scroll to the bottom leaves it. The
// layout the grid has put off (a row added) is run first, once: the view's
// own scroll lays the rows out again after running it, which changes
// nothing and costs as much as the layout itself.
void scrollToBottom(QTableView& grid);

} // namespace loggrid
