#pragma once
// What a table model shows, as texts to compare: every cell of every row,
// the cells of a row joined by '|'. For the log view it reads every page.
#include "log/LogOperations.h"
#include "log/LogView.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace qvktest {

inline QStringList modelRows(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.data(model.index(r, c)).toString();
        out << cells.join(u'|');
    }
    return out;
}

// The rows a log view freshly listing the whole log shows.
inline QStringList freshLogRows(const QString& log)
{
    LogView fresh;
    fresh.setDatabaseName(log);
    fresh.setRecordSource(logops::logView(false, QString()));
    fresh.Refresh();
    return modelRows(fresh);
}

} // namespace qvktest
