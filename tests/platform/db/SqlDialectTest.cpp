// The database layer's respelling of a statement for a PostgreSQL server.
#include "platform/db/SqlDialect.h"

#include <gtest/gtest.h>

namespace {

using platform::detail::respelled;
using platform::detail::tokenize;

TEST(SqlDialectTest, NamesTheCatalogueKnowsAreQuotedAsItSpellsThem)
{
    const QHash<QString, QString> names{{QStringLiteral("log"), QStringLiteral("LOG")},
                                        {QStringLiteral("call"), QStringLiteral("Call")},
                                        {QStringLiteral("date"), QStringLiteral("Date")}};
    const struct
    {
        const char* sql;
        const char* server;
    } cases[] = {
        {"SELECT call FROM log WHERE call > ?", R"(SELECT "Call" FROM "LOG" WHERE "Call" > ?)"},
        // A function, a type after "::" and a typed literal keep their words.
        {"SELECT date('now'), x::date, DATE '2024-03-07' FROM log", R"(SELECT date('now'), x::date, DATE '2024-03-07' FROM "LOG")"},
        // The table before a column list is a name, not a function.
        {"INSERT INTO log (call) VALUES (?)", R"(INSERT INTO "LOG" ("Call") VALUES (?))"},
        // A name written against a quoted name stays a name of its own.
        {R"(SELECT call"c", "x"call FROM log)", R"(SELECT "Call" "c", "x" "Call" FROM "LOG")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(respelled(QString::fromLatin1(c.sql), names), QString::fromLatin1(c.server)) << c.sql;
}

TEST(SqlDialectTest, AStatementEndingInAnOpenQuoteIsNoSimpleSelect)
{
    const auto tokens = tokenize(QStringLiteral("SELECT Call FROM \"LOG"));
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_TRUE(tokens.back().unclosed);
    EXPECT_EQ(platform::detail::tokenName(tokens.back()), QStringLiteral("LOG"));
    EXPECT_FALSE(platform::detail::parseSimpleSelect(QStringLiteral("SELECT Call FROM \"LOG")).has_value());
    const auto closed = platform::detail::parseSimpleSelect(QStringLiteral("SELECT Call FROM \"LOG\""));
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->table, QStringLiteral("LOG"));
}

} // namespace
