#pragma once
// What the test programs' guards of their reset lists share.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace qvktest {

// The names of the program-wide variables that a header defines: every
// "inline" (or "static inline") definition that is no function and no
// constant.
inline QStringList programWideVariablesOf(const QString& headerText)
{
    QString text = headerText;
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    static const QRegularExpression directive(QStringLiteral("(?m)^\\s*#[^\\n]*"));
    static const QRegularExpression definition(QStringLiteral("^(static\\s+)?inline\\s+(.*)$"));
    static const QRegularExpression trailingName(QStringLiteral("([A-Za-z_]\\w*)$"));
    text.remove(comment);
    text.remove(directive);
    QStringList names;
    QString statement;
    for (QChar ch : text) {
        if (ch != u';' && ch != u'{' && ch != u'}') {
            statement += ch;
            continue;
        }
        const QString s = statement.simplified();
        statement.clear();
        if (ch == u'}')
            continue;
        const auto m = definition.match(s);
        if (!m.hasMatch() || s.contains(QLatin1String("constexpr")))
            continue;
        // A definition may declare several names ("int16_t a = 0, b = 0"):
        // split at the commas outside brackets; the first part carries the type.
        QStringList parts;
        QString part;
        int depth = 0;
        for (QChar c : m.captured(2)) {
            if (c == u'(' || c == u'<' || c == u'[')
                ++depth;
            else if (c == u')' || c == u'>' || c == u']')
                --depth;
            if (c == u',' && depth == 0) {
                parts << part;
                part.clear();
            } else {
                part += c;
            }
        }
        parts << part;
        for (const QString& p : parts) {
            const QString declarator = p.section(u'=', 0, 0).trimmed();
            if (declarator.endsWith(u')') || declarator.startsWith(QLatin1String("const ")) ||
                declarator.contains(u'&'))
                continue; // a function, a constant, or a reference to another variable
            const auto n = trailingName.match(declarator);
            if (n.hasMatch())
                names << n.captured(1);
        }
    }
    return names;
}

} // namespace qvktest
