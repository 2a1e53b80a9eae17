// The SQL text of the database layer: reading statements token by token,
// quoting names, and the pieces of table definitions (column types and
// default values) that SQL takes as text rather than as parameters.
#include "platform/db/SqlDialect.h"
#include "platform/db/DatabaseValues.h"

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
            t.unclosed = j >= n;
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
    QString inner = t.text.mid(1, t.text.size() - (t.unclosed ? 1 : 2));
    const QChar q = t.text[0];
    if (q != u'[')
        inner.replace(QString(2, q), QString(q));
    return inner;
}

namespace {

bool isClauseWord(const SqlToken& t)
{
    for (const char* w : {"WHERE", "ORDER", "LIMIT", "GROUP", "HAVING", "JOIN", "INNER", "LEFT", "RIGHT", "FULL",
                          "CROSS", "NATURAL", "OUTER", "UNION", "INTERSECT", "EXCEPT", "WINDOW", "ON", "USING",
                          "OFFSET"})
        if (t.isWord(w))
            return true;
    return false;
}

bool isName(const SqlToken& t) { return (t.kind == SqlToken::Word && !isClauseWord(t)) || t.kind == SqlToken::QuotedName; }

bool isSymbol(const SqlToken& t, char c) { return t.kind == SqlToken::Symbol && t.text == QLatin1Char(c); }

} // namespace

std::optional<SimpleSelect> parseSimpleSelect(const QString& sql)
{
    const std::vector<SqlToken> tok = tokenize(sql);
    const size_t n = tok.size();
    if (n < 4 || !tok[0].isWord("SELECT") || tok.back().unclosed)
        return std::nullopt;
    size_t i = 1;
    if (tok[i].isWord("DISTINCT"))
        return std::nullopt;
    if (tok[i].isWord("ALL"))
        ++i;
    const size_t listStart = i;
    while (i < n && !tok[i].isWord("FROM")) {
        if (isSymbol(tok[i], '(') || tok[i].kind == SqlToken::Parameter)
            return std::nullopt; // expressions: read-only
        ++i;
    }
    if (i == listStart || i + 1 >= n)
        return std::nullopt;
    const size_t fromAt = i;

    SimpleSelect s;
    s.listText = sql.mid(tok[listStart].start, tok[fromAt - 1].end - tok[listStart].start);
    // The select list: "*", "t.*", "col", "t.col", each with an optional alias.
    for (size_t k = listStart; k < fromAt;) {
        SimpleSelect::Item item;
        if (isSymbol(tok[k], '*')) {
            item.star = true;
            ++k;
        } else if (isName(tok[k])) {
            if (k + 1 < fromAt && isSymbol(tok[k + 1], '.')) {
                if (k + 2 >= fromAt)
                    return std::nullopt;
                if (isSymbol(tok[k + 2], '*'))
                    item.star = true;
                else if (isName(tok[k + 2]))
                    item.column = tokenName(tok[k + 2]);
                else
                    return std::nullopt;
                k += 3;
            } else {
                item.column = tokenName(tok[k]);
                ++k;
            }
            if (!item.star && k < fromAt && tok[k].isWord("AS"))
                ++k;
            if (!item.star && k < fromAt && isName(tok[k]))
                item.alias = tokenName(tok[k++]);
        } else {
            return std::nullopt;
        }
        s.items.append(item);
        if (k < fromAt) {
            if (!isSymbol(tok[k], ','))
                return std::nullopt;
            ++k;
        }
    }

    size_t t = fromAt + 1;
    if (!isName(tok[t]))
        return std::nullopt;
    s.table = tokenName(tok[t]);
    size_t last = t;
    QString alias;
    if (t + 1 < n && tok[t + 1].isWord("AS") && t + 2 < n && isName(tok[t + 2])) {
        alias = tokenName(tok[t + 2]);
        last = t + 2;
    } else if (t + 1 < n && isName(tok[t + 1])) {
        alias = tokenName(tok[t + 1]);
        last = t + 1;
    }
    const size_t next = last + 1;
    if (next < n && !tok[next].isWord("WHERE") && !tok[next].isWord("ORDER") && !tok[next].isWord("LIMIT")
        && !isSymbol(tok[next], ';'))
        return std::nullopt; // joins, several tables
    int depth = 0;
    for (size_t k = next; k < n; ++k) {
        if (isSymbol(tok[k], '('))
            ++depth;
        else if (isSymbol(tok[k], ')'))
            --depth;
        else if (depth == 0
                 && (tok[k].isWord("GROUP") || tok[k].isWord("HAVING") || tok[k].isWord("UNION")
                     || tok[k].isWord("INTERSECT") || tok[k].isWord("EXCEPT") || tok[k].isWord("WINDOW")))
            return std::nullopt;
    }
    s.fromText = sql.mid(tok[t].start, tok[last].end - tok[t].start);
    s.qualifier = quoteId(alias.isEmpty() ? s.table : alias);
    s.aliased = !alias.isEmpty();
    s.fromAndRest = sql.mid(tok[t].start);
    return s;
}

QString respelled(const QString& sql, const QHash<QString, QString>& names)
{
    const std::vector<SqlToken> tokens = tokenize(sql);
    QString out;
    qsizetype copied = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& t = tokens[i];
        if (t.kind != SqlToken::Word)
            continue;
        // A word before "(" is a function, but for the table of
        // "INSERT INTO t (...)", "CREATE INDEX i ON t (...)" and the like.
        const bool tableBeforeList = i > 0
                                     && (tokens[i - 1].isWord("INTO") || tokens[i - 1].isWord("ON")
                                         || tokens[i - 1].isWord("TABLE") || tokens[i - 1].isWord("UPDATE"));
        if (!tableBeforeList && i + 1 < tokens.size() && tokens[i + 1].kind == SqlToken::Symbol
            && tokens[i + 1].text == QLatin1String("("))
            continue; // a function
        if (i > 0 && tokens[i - 1].kind == SqlToken::Symbol && tokens[i - 1].text == QLatin1String(":"))
            continue; // a type after "::"
        if (i + 1 < tokens.size() && tokens[i + 1].kind == SqlToken::String)
            continue; // a typed literal: DATE '2024-03-07'
        const auto it = names.constFind(t.text.toCaseFolded());
        if (it == names.constEnd())
            continue;
        out += QStringView(sql).mid(copied, t.start - copied);
        // A quoted name written against a double quote would read as one
        // name with the quoted name beside it: a blank keeps them apart.
        if (t.start > 0 && sql[t.start - 1] == u'"')
            out += u' ';
        out += quoteId(*it);
        if (t.end < sql.size() && sql[t.end] == u'"')
            out += u' ';
        copied = t.end;
    }
    out += QStringView(sql).mid(copied);
    return out;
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
