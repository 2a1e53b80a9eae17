/*
 * Builds the lists' file names, splits a file's text into items and finds where a new item
 * belongs; it opens no file itself.
 */
#include "dialogs/PickList.h"

namespace picklist {

QString fileName(int field, const QString& contest)
{
    QString name = contest;
    for (QChar& c : name) {
        if (c == QLatin1Char('/'))
            c = QLatin1Char(' ');
        else if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return QStringLiteral("SL") + QString::number(field) + name + QStringLiteral(".lst");
}

QStringList parse(const QString& text)
{
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // The CR goes first, so a line holding nothing else counts as empty below.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

int sortedPosition(const QStringList& items, const QString& item)
{
    int i = 0;
    // Equal items are passed too: "Bob" into Adam, bob, Carl gives 2.
    while (i < items.size() && QString::compare(items[i], item, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

} // namespace picklist
