#pragma once
// Operations on a whole log, and the queries of the log view.
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace logops {

// Gives every record of the log a new NR 1, 2, 3 ... in order of Date and
// Time (records of equal date and time keep the order of their old
// numbers). All records change in one transaction: on any failure nothing
// changes and the error is raised. Returns the number of records.
int renumber(const QString& logPath, const std::function<void(int)>& progress = {});

// Writes one mode name into field mode of every record, in one transaction:
// on any failure (a lock held by another user) nothing changes and the error
// is raised. Returns the number of records changed.
int changeMode(const QString& logPath, const QString& mode);

// The highest NR of the log; 0 for an empty log.
double highestNumber(const QString& logPath);
// The contacts the log holds.
double contactCount(const QString& logPath);
// The frequency of the log's last contact (the highest NR), as stored; ""
// for an empty log or a last contact without one.
QString lastContactFrequency(const QString& logPath);

// A query with its bound values.
struct Query
{
    QString sql;
    QVariantList params;
    // For a view that a save extends at its end: the row ids and order
    // values of the records that follow a listed record (its row id bound
    // after params), each followed by the record's fields as `sql` lists
    // them, in the view's order, and the number of records the view holds
    // (params bound). Empty for other queries.
    QString followingSql = {};
    QString countSql = {};
    bool sameRecords(const Query& other) const { return sql == other.sql && params == other.params; }
};

// The log view: every record, or only one operator's, in NR order.
Query logView(bool operatorOnly, const QString& operatorCall);
// A view that shows no record (the empty daily view).
Query emptyView(const QString& noCall = QStringLiteral("XXXXXXXX"));
// All records in the database's own order (the call look-up's view).
Query allRecords();
// The call look-up's criterion on that view: the last record of the call, or
// with a time from the log browser, the first record of that call and time.
Query callCriterion(const QString& call, const QString& time);

// Deletes the first spot of the call in the spot database whose frequency
// lies within 15 kHz of freqText (both compared as numbers). Returns true
// when a spot was deleted. Database errors are raised.
bool deleteWorkedSpot(const QString& spotDatabase, const QString& call, const QString& freqText);

} // namespace logops
