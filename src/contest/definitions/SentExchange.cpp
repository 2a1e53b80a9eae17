#include "contest/definitions/SentExchange.h"

namespace sentexchange {

namespace {

bool sameWord(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// One side of a source, without alternatives.
QString sideText(const QString& source, const QString& report, const QString& power)
{
    const QString s = source.trimmed();
    if (s.isEmpty() || sameWord(s, "Blank"))
        return {};
    if (s.startsWith(u'@'))
        return s.mid(1).trimmed();
    if (sameWord(s, "hisRST"))
        return report;
    if (sameWord(s, "NR") || sameWord(s, "Count"))
        return QStringLiteral("<ZCOUNT>");
    if (sameWord(s, "Power"))
        return power.trimmed();
    if (s.startsWith(QLatin1String("<PREC>")))
        return QStringLiteral("<PREC> <MYCALL>");
    if (s.startsWith(u'<')) {
        const qsizetype close = s.indexOf(u'>');
        return close > 0 ? s.left(close + 1) : QString();
    }
    return {};
}

} // namespace

QStringList sentSources(const cabrillo::Template& t)
{
    QStringList used;
    for (int i = 0; i < t.count; ++i) {
        const cabrillo::Column& c = t.columns[size_t(i)];
        const QString source = c.source.trimmed();
        if (c.width > 0 && !source.isEmpty())
            used << source;
    }
    const qsizetype own = used.indexOf(QStringLiteral("MyCall"));
    qsizetype worked = -1;
    for (qsizetype i = own + 1; own >= 0 && i < used.size() && worked < 0; ++i)
        if (sameWord(used[i], "call"))
            worked = i;
    if (own < 0 || worked < 0)
        return {};
    return used.mid(own + 1, worked - own - 1);
}

QString messageText(const QString& source, const QString& report, const QString& power)
{
    const QString s = source.trimmed();
    const qsizetype bar = s.startsWith(u'@') ? -1 : s.indexOf(u'|');
    if (bar < 0)
        return sideText(s, report, power);
    const QString first = sideText(s.left(bar), report, power);
    const QString second = sideText(s.mid(bar + 1), report, power);
    if (first.isEmpty() || second.isEmpty() || first == second)
        return first.isEmpty() ? second : first;
    return first + u'|' + second;
}

QString exchangeText(const QStringList& sources, const QString& report, const QString& power)
{
    QStringList parts;
    for (const QString& s : sources)
        if (const QString text = messageText(s, report, power); !text.isEmpty())
            parts << text;
    return parts.join(u' ');
}

} // namespace sentexchange
