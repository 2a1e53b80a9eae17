#pragma once
// The SQL text of the database layer; not for callers. Statements are read
// token by token (to count their parameters, find their first keyword, split
// a simple SELECT and spell names as a server's catalogue does, never to run
// anything), names are quoted as identifiers, and the pieces of a table
// definition that SQL takes only as text (column types, DEFAULT values) are
// written here.
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace platform::detail {

struct SqlToken
{
    enum Kind { Word, QuotedName, String, Number, Parameter, Symbol } kind;
    QString text;
    qsizetype start = 0;
    qsizetype end = 0;
    bool unclosed = false; // a quoted name or string that the statement ends in
    bool isWord(const char* upper) const
    {
        return kind == Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
    }
};
std::vector<SqlToken> tokenize(const QString& sql);
// The name a word or quoted-name token stands for (an unclosed one: all that
// follows its opening mark).
QString tokenName(const SqlToken& t);

// A SELECT of plain columns of one table, which a dynaset can update.
struct SimpleSelect
{
    struct Item
    {
        bool star = false;
        QString column;
        QString alias;
    };
    QString table;
    QString fromText;    // the table and its alias as written
    QString qualifier;   // what stands before ".rowid"
    bool aliased = false;
    QString listText;    // the select list as written
    QString fromAndRest; // from the table to the end
    QList<Item> items;
};

// The parts of a SELECT of plain columns (or "*") of one table, without
// joins, grouping or expressions in its list; nothing for any other statement
// (one with an unclosed quote among them).
std::optional<SimpleSelect> parseSimpleSelect(const QString& sql);

// The statement with every plain name that the map knows (by its case-folded
// spelling) written as the quoted name the map gives, with a blank between it
// and a double quote it would touch; functions, types after "::", typed
// literals and everything else stay as written.
QString respelled(const QString& sql, const QHash<QString, QString>& names);

// A name quoted as an identifier ("LOG", "my ""odd"" name").
QString quoteId(const QString& name);

// The text of a stored value as a literal in a table definition.
QString sqlLiteral(const QVariant& stored);
// The column type of a field; a Counter is the table's key when counterIsKey.
QString columnSql(const FieldDef& f, bool counterIsKey);
// The column type of a field in a table on a PostgreSQL server: text
// compares without regard to case through the collation qvk_nocase, and a
// Counter is an identity column.
QString serverColumnSql(const FieldDef& f);
// The statement that makes the case-blind collation on a server.
QString serverCollationSql();
// A column of a table definition: the quoted name, the type (of a file or of
// a server), NOT NULL for a required field or a part of the table's key,
// and the field's DEFAULT when it has one.
QString columnDefinition(const FieldDef& f, bool server, bool inKey);

} // namespace platform::detail
