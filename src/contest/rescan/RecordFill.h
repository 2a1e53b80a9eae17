#pragma once
// Filling what log records lack: the operator, the WPX prefix and the
// four-character locator of the record's country.
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Recordset;
}

namespace recordfill {

// The four-character Maidenhead locator (field and square) of a position
// given as the country table holds it: latitude north positive, longitude
// west positive. No value when either is missing or not a number; the
// description of that failure goes to *error.
std::optional<QString> fieldSquare(const QVariant& latitude, const QVariant& longitudeWest,
                                   QString* error = nullptr);

// A locator a record may take: neither empty nor "00" once trimmed.
bool isLocator(const QString& text);

struct FillRequest
{
    QString logPath;     // the log database (table LOG)
    QString prefixPath;  // PREFIX.MDB (table Country)
    // "DoAnyWay" (exact) replaces every locator that can be computed; any
    // other text fills only records without a four-character locator.
    QString msg;
    QString myCall;                                   // the operator of records without one
    std::function<void()> yield;                      // lets the event loop run
    std::function<void(const QString&)> report;       // a position that is no number
};

struct FillResult
{
    int records = 0;  // records visited
    // The walked LOG table, left at its end, for the rescan's data control;
    // empty when the log could not be opened.
    std::shared_ptr<platform::Recordset> walked;
};

// Walks every record of table LOG in contact-number order and fills its
// empty Operator and Pref and, where allowed, its Grid from the position of
// its country. A failing step is skipped and the walk goes on. wpxPrefix and
// lastLocator are the program-wide values the walk leaves behind.
FillResult fillLog(const FillRequest& request, QString& wpxPrefix, QString& lastLocator);

}  // namespace recordfill
