#pragma once
// The log browser's rules apart from its window: which query a search runs
// (every typed value bound, never pasted into the text), the printed list of
// what the browser shows, and the marking of every contact marked for a QSL
// card as sent.
#include "log/LogOperations.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace logbrowse {

// The QSL search boxes, in the order the search tests them.
enum class QslBox { None = -1, Marked, Sent, Received, SentNotReceived, ReceivedNotSent, NotSent };

struct SearchInputs
{
    QString call;     // "Calli is > or ="
    QString name;     // "Name is > or ="
    QString op;       // "Show for Operator" (empty: all operators)
    QslBox qsl = QslBox::None;
    bool alphaOrder = false;   // "View in Alpha order"
    bool numericOrder = false; // "View in Numeric order"
};

// The search that runs, named as the browser's operations are.
enum class Search { Listing, Contact, Company, Qsl, Qsl1, Qsl2, QslSnr, QslRns, Qsl4, General };

struct SearchPlan
{
    Search search = Search::Listing;
    logops::Query query;
    // The search clears "View in Alpha order" before it runs.
    bool clearsAlphaOrder = false;
};

// The searches one by one: call at or after the text (and the operator's,
// when given), in the database's order; name at or after the text, by name;
// a QSL box's contacts (and the operator's), by call or by date and time;
// the listing by name (every contact with a name when the text is empty).
SearchPlan contactSearch(const QString& call, const QString& op);
SearchPlan companySearch(const QString& name);
SearchPlan qslSearch(QslBox box, const QString& op, bool alphaOrder);
SearchPlan generalSearch(const QString& name);

// The search the inputs select: with no call, no name and no QSL box the
// whole log (or one operator's contacts) in the order the order boxes pick;
// otherwise the first of call, name, the QSL boxes in their order, and the
// listing by name.
SearchPlan plan(const SearchInputs& in);

// One contact of the printed list.
struct PrintedContact
{
    QString call;
    QString name;
    QString qth;
};

// The printed list: a header, 85 hyphens, one line per contact with a call
// (call from column 1, name from column 10, QTH from column 35; a field
// whose column is already taken starts at that column of the next line), a
// form-feed line before contacts 50, 100, 150 ... and one after the last.
QStringList printedList(const QList<PrintedContact>& contacts);
inline const QString kFormFeed = QStringLiteral("\f");

// Marks every contact of the log that is marked for a QSL card as sent
// (qsl false, QSLSent true), all in one transaction: on any failure nothing
// changes and the error is raised. Returns the number of contacts marked.
int markAllSent(const QString& logPath);

// The values a one-contact mark writes: qsl, QSLSent, Contest (an invalid
// value leaves the field as it is).
struct QslMark
{
    QVariant qsl;
    QVariant sent;
    QVariant received;
};
enum class MarkButton { SendQsl, Sent, Received };
QslMark markValues(MarkButton button);

} // namespace logbrowse
