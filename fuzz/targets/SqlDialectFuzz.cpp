// The SQL reading of the database layer: statements are split into tokens,
// a simple SELECT into its parts, and names are respelled as a PostgreSQL
// server's catalogue spells them. The input is a statement. Its tokens lie
// in order inside it and hold its text; a name quoted by the layer reads
// back as that name; the parts of a simple SELECT are pieces of the
// statement; and respelling changes nothing but the names it quotes.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/db/SqlDialect.h"

using platform::detail::SqlToken;

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_sql_dialect");
    const QString sql = fuzz::utf8(fuzz::bytesOf(data, size));
    const std::vector<SqlToken> tokens = platform::detail::tokenize(sql);
    qsizetype after = 0;
    QHash<QString, QString> names;
    for (const SqlToken& t : tokens) {
        FUZZ_CHECK(t.start >= after && t.start < t.end && t.end <= sql.size());
        FUZZ_CHECK(t.text == sql.mid(t.start, t.end - t.start));
        after = t.end;
        if (t.kind == SqlToken::Word || t.kind == SqlToken::QuotedName) {
            const QString name = platform::detail::tokenName(t);
            // Quoted by the layer, the name reads back as one token of itself.
            const QString quoted = platform::detail::quoteId(name);
            const std::vector<SqlToken> back = platform::detail::tokenize(quoted);
            FUZZ_CHECK(back.size() == 1 && back[0].kind == SqlToken::QuotedName, quoted);
            FUZZ_CHECK(platform::detail::tokenName(back[0]) == name, quoted);
            if (t.kind == SqlToken::Word && names.size() < 64)
                names.insert(t.text.toCaseFolded(), t.text.toUpper());
        }
    }

    if (const auto select = platform::detail::parseSimpleSelect(sql)) {
        FUZZ_CHECK(!select->items.isEmpty());
        FUZZ_CHECK(sql.contains(select->listText) && sql.contains(select->fromText));
        FUZZ_CHECK(sql.endsWith(select->fromAndRest));
    }

    // Respelled, the statement has the same tokens but for the words that
    // became quoted names.
    const QString spelled = platform::detail::respelled(sql, names);
    const std::vector<SqlToken> again = platform::detail::tokenize(spelled);
    FUZZ_CHECK(again.size() == tokens.size(), spelled);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == again[i].kind) {
            FUZZ_CHECK(tokens[i].text == again[i].text, spelled);
            continue;
        }
        FUZZ_CHECK(tokens[i].kind == SqlToken::Word && again[i].kind == SqlToken::QuotedName, spelled);
        FUZZ_CHECK(platform::detail::tokenName(again[i]) == names.value(tokens[i].text.toCaseFolded()), spelled);
    }
    FUZZ_CHECK(platform::detail::respelled(sql, {}) == sql);
    return 0;
}
