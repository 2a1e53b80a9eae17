#include "cluster/SpotTable.h"

#include "platform/Convert.h"

namespace spottable {

namespace {

struct Orders
{
    const char* order;     // after the last condition
    const char* unfiltered;
};

Orders orders(Sort sort)
{
    switch (sort) {
    case Sort::Freq:
        return {" ORDER BY Freq, DXSpot.SDate Desc", "SELECT * FROM DXSpot ORDER BY Freq, DXSpot.SDate Desc"};
    case Sort::Date:
        return {" ORDER BY SDate Desc, Stime Desc", "SELECT * FROM DXSpot ORDER BY SDate Desc, Stime Desc"};
    case Sort::Entity:
        return {" ORDER BY Entity,SDate Desc", "SELECT * FROM DXSpot ORDER BY Entity,SDate Desc"};
    }
    return {"", ""};
}

// The two numeric bounds, when both boxes hold numbers.
bool numericRange(const Boxes& b) { return conv::IsNumeric(b.from) && conv::IsNumeric(b.to); }

QString piece(const char* text) { return QString::fromLatin1(text); }

} // namespace

logops::Query loadStatement() { return {QStringLiteral("SELECT * FROM DXSpot ORDER BY SDate Desc, Stime Desc"), {}}; }

logops::Query sortStatement(Sort sort, const Boxes& boxes, double utcSecondsOfDay)
{
    const Orders o = orders(sort);
    const bool lag = !boxes.lag.isEmpty();
    const bool range = numericRange(boxes);
    if (lag && range)
        return {QStringLiteral("SELECT * FROM DXSpot where val(freq) >= ? and val(freq) <= ? and stime < ?") +
                    piece(o.order),
                {conv::Val(boxes.from), conv::Val(boxes.to), ageBound(utcSecondsOfDay, boxes.lag)}};
    if (lag)
        return {QStringLiteral("SELECT * FROM  dxspot where stime < ?") + piece(o.order),
                {ageBound(utcSecondsOfDay, boxes.lag)}};
    if (range)
        return {QStringLiteral("SELECT * FROM DXSpot where val(freq) >= ? and val(freq) <= ?") + piece(o.order),
                {conv::Val(boxes.from), conv::Val(boxes.to)}};
    return {piece(o.unfiltered), {}};
}

logops::Query insertStatement(const Boxes& boxes)
{
    if (!boxes.from.isEmpty() && !boxes.to.isEmpty())
        return {QStringLiteral("SELECT * FROM DXSpot where freq >= ? and freq <= ? Order By SDate Desc, Stime Desc"),
                {boxes.from, boxes.to}};
    return {QStringLiteral("SELECT * FROM dxspot Order By SDate Desc, Stime Desc"), {}};
}

QString ageBound(double utcSecondsOfDay, const QString& lagText)
{
    const double now = utcSecondsOfDay < 3600 ? 86400 : utcSecondsOfDay;
    return ConvertSecs(now - conv::Val(lagText));
}

QString ConvertSecs(double seconds)
{
    const int32_t s = conv::CLng(seconds);
    auto part = [](int32_t v) {
        const QString t = QString::number(v);
        return t.size() == 1 ? u'0' + t : t;
    };
    return part(s / 3600) + u':' + part((s % 3600) / 60) + u':' + part((s % 3600) % 60);
}

double rttyOffset(const QString& mode)
{
    const QString m = mode.trimmed();
    if (m == QLatin1String("LSB") || m == QLatin1String("RTTY"))
        return 1;
    if (m == QLatin1String("USB"))
        return -1;
    return 0;
}

} // namespace spottable
