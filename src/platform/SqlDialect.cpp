// The SQL text of the database layer: reading statements token by token,
// quoting names, and the pieces of table definitions (column types and
// default values) that SQL takes as text rather than as parameters.
#include "platform/SqlDialect.h"
#include "platform/DatabaseValues.h"

namespace platform::detail {

std::vector<SqlToken> tokenize(const QString& sql)
{
    std::vector<SqlToken> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            continue;
        }
        SqlToken t{SqlToken::Symbol, {}, i, i + 1};
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar closing = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == closing) {
                    if (closing != u']' && j + 1 < n && sql[j + 1] == closing) {
                        j += 2; // a doubled quote stands for one
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.kind = c == u'\'' ? SqlToken::String : SqlToken::QuotedName;
            t.end = std::min(j + 1, n);
        } else if (c == u'?'
                   || ((c == u':' || c == u'@' || c == u'$') && i + 1 < n && sql[i + 1].isLetter()
                       && !(c == u':' && i > 0 && sql[i - 1] == u':'))) { // "::text" is a cast
            qsizetype j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            t.kind = SqlToken::Parameter;
            t.end = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            qsizetype j = i + 1;
            while (j < n) {
                const QChar d = sql[j];
                if (d.isLetterOrNumber() || d == u'.')
                    ++j;
                else if ((d == u'+' || d == u'-') && (sql[j - 1] == u'e' || sql[j - 1] == u'E'))
                    ++j;
                else
                    break;
            }
            t.kind = SqlToken::Number;
            t.end = j;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            t.kind = SqlToken::Word;
            t.end = j;
        }
        t.text = sql.mid(t.start, t.end - t.start);
        out.push_back(t);
        i = t.end;
    }
    return out;
}

QString tokenName(const SqlToken& t)
{
    if (t.kind != SqlToken::QuotedName)
        return t.text;
    QString inner = t.text.mid(1, t.text.size() - 2);
    const QChar q = t.text[0];
    if (q != u'[')
        inner.replace(QString(2, q), QString(q));
    return inner;
}

QString quoteId(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

// The text of a default value in a table definition.
QString sqlLiteral(const QVariant& stored)
{
    if (isNullValue(stored))
        return QStringLiteral("NULL");
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (isNumberType(stored))
        return numberText(stored.toDouble());
    QString s = stored.toString();
    return u'\'' + s.replace(u'\'', QLatin1String("''")) + u'\'';
}

QString columnSql(const FieldDef& f, bool counterIsKey)
{
    switch (f.type) {
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(f.size > 0 ? f.size : 255);
    case FieldType::Memo:
        return QStringLiteral("TEXT COLLATE NOCASE");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Integer:
        return QStringLiteral("SMALLINT");
    case FieldType::Long:
        // INT, not INTEGER: "INTEGER PRIMARY KEY" would make the field a counter.
        return QStringLiteral("INT");
    case FieldType::Single:
        return QStringLiteral("REAL");
    case FieldType::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case FieldType::DateTime:
        return QStringLiteral("TIMESTAMP");
    case FieldType::Counter:
        return counterIsKey ? QStringLiteral("INTEGER PRIMARY KEY") : QStringLiteral("INTEGER");
    case FieldType::Other:
        break;
    }
    throw databaseError(dberr::InvalidArgument);
}

QString columnDefinition(const FieldDef& f, bool server, bool inKey)
{
    QString col = quoteId(f.name) + u' ' + (server ? serverColumnSql(f) : columnSql(f, true));
    if (f.type != FieldType::Counter && (f.required || inKey))
        col += QLatin1String(" NOT NULL");
    if (f.defaultValue.isValid() && f.type != FieldType::Counter) {
        FieldInfo info{f.name, f.type, f.size, f.required, {}};
        col += QLatin1String(" DEFAULT ") + sqlLiteral(toStorage(toFieldValue(info, f.defaultValue)));
    }
    return col;
}

QString serverColumnSql(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1) COLLATE qvk_nocase").arg(f.size > 0 ? f.size : 255);
    case FieldType::Memo:
        return QStringLiteral("TEXT COLLATE qvk_nocase");
    case FieldType::Counter:
        return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY");
    default:
        return columnSql(f, false);
    }
}

QString serverCollationSql()
{
    // ICU's level-2 strength: letters compare without regard to case.
    return QStringLiteral("CREATE COLLATION IF NOT EXISTS qvk_nocase "
                          "(provider = icu, locale = 'und-u-ks-level2', deterministic = false)");
}

} // namespace platform::detail
