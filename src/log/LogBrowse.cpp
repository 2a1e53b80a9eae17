#include "log/LogBrowse.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace logbrowse {

namespace {

constexpr int kTrue = -1;
constexpr int kFalse = 0;

// The selection of each QSL box, in the order of QslBox.
struct QslSearch
{
    Search search;
    const char* where;
};
constexpr QslSearch kQslSearches[] = {
    {Search::Qsl, "qsl = -1"},
    {Search::Qsl1, "QSLSent = -1"},
    {Search::Qsl2, "Contest = -1"},
    {Search::QslSnr, "QSLSent = -1 AND Contest = 0"},
    {Search::QslRns, "QSLSent = 0 AND Contest = -1"},
    {Search::Qsl4, "QSLSent = 0"},
};

// Appends the column at which the next field begins: the line is padded to
// it, or, when the text already reaches it, ended and a new line started
// there.
void tabTo(QStringList& out, QString& line, int column)
{
    if (line.size() + 1 > column) {
        out << line;
        line.clear();
    }
    line = line.leftJustified(column - 1, u' ');
}

} // namespace

SearchPlan contactSearch(const QString& call, const QString& op)
{
    SearchPlan p{Search::Contact, {QStringLiteral("SELECT * FROM LOG WHERE Call >= ?"), {call.toLower()}}, true};
    if (!op.isEmpty()) {
        p.query.sql += QStringLiteral(" AND Operator = ?");
        p.query.params << op;
    }
    return p;
}

SearchPlan companySearch(const QString& name)
{
    return {Search::Company, {QStringLiteral("SELECT * FROM LOG WHERE name >= ? ORDER BY name"), {name.toLower()}}, true};
}

SearchPlan qslSearch(QslBox box, const QString& op, bool alphaOrder)
{
    const QslSearch& s = kQslSearches[std::max(0, int(box))];
    SearchPlan p{s.search, {QStringLiteral("SELECT * FROM LOG WHERE ") + QLatin1String(s.where), {}}, false};
    if (!op.isEmpty()) {
        p.query.sql += QStringLiteral(" AND Operator = ?");
        p.query.params << op;
    }
    p.query.sql += alphaOrder ? QStringLiteral(" ORDER BY Call") : QStringLiteral(" ORDER BY Date, Time");
    return p;
}

SearchPlan generalSearch(const QString& name)
{
    if (name.isEmpty())
        return {Search::General, {QStringLiteral("SELECT * FROM LOG WHERE name IS NOT NULL ORDER BY name"), {}}, true};
    return {Search::General, {QStringLiteral("SELECT * FROM LOG WHERE name >= ? ORDER BY name"), {name.toLower()}}, true};
}

SearchPlan plan(const SearchInputs& in)
{
    if (in.call.isEmpty() && in.name.isEmpty() && in.qsl == QslBox::None) {
        QString sql = QStringLiteral("SELECT * FROM LOG");
        QVariantList params;
        if (!in.op.isEmpty()) {
            sql += QStringLiteral(" WHERE Operator = ?");
            params << in.op;
        }
        if (!in.alphaOrder && !in.numericOrder)
            sql += QStringLiteral(" ORDER BY Date, Time");
        else if (in.alphaOrder && !in.numericOrder)
            sql += QStringLiteral(" ORDER BY Call");
        else
            sql += QStringLiteral(" ORDER BY NR DESC");
        return {Search::Listing, {sql, params}, false};
    }
    if (!in.call.isEmpty())
        return contactSearch(in.call, in.op);
    if (!in.name.isEmpty())
        return companySearch(in.name);
    return qslSearch(in.qsl, in.op, in.alphaOrder);
}

QStringList printedList(const QList<PrintedContact>& contacts)
{
    QStringList out{QStringLiteral("Call            Name                  Address"), QString(85, u'-')};
    int count = 0;
    for (const PrintedContact& c : contacts) {
        // Only contacts with a call are printed.
        if (c.call.compare(QLatin1String("!"), Qt::CaseInsensitive) <= 0)
            continue;
        ++count;
        if (count % 50 == 0)
            out << kFormFeed;
        QString line = c.call;
        tabTo(out, line, 10);
        line += c.name;
        tabTo(out, line, 35);
        line += c.qth;
        out << line;
    }
    out << kFormFeed;
    return out;
}

int markAllSent(const QString& logPath)
{
    platform::Database db(logPath);
    db.BeginTrans();
    try {
        const int marked = db.execute(QStringLiteral("UPDATE LOG SET qsl = ?, QSLSent = ? WHERE qsl = ?"),
                                      {kFalse, kTrue, kTrue});
        db.CommitTrans();
        db.close();
        return marked;
    } catch (...) {
        // Closing rolls the transaction back: no contact keeps a change.
        db.close();
        throw;
    }
}

QslMark markValues(MarkButton button)
{
    switch (button) {
    case MarkButton::SendQsl:
        return {kTrue, kFalse, {}};
    case MarkButton::Sent:
        return {kFalse, kTrue, {}};
    case MarkButton::Received:
        break;
    }
    return {{}, {}, kTrue};
}

} // namespace logbrowse
