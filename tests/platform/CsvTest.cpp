// The one CSV quoting rule and field reader of the program.
#include "platform/Csv.h"

#include <gtest/gtest.h>

namespace csvtest {

using platform::csv::Reader;
using platform::csv::Record;

std::vector<Record> readAll(const QString& text)
{
    std::vector<Record> out;
    Reader r(text);
    while (!r.atEnd())
        out.push_back(r.next());
    return out;
}

QStringList texts(const Record& r)
{
    QStringList out;
    for (const auto& v : r.values)
        out << v.text;
    return out;
}

TEST(CsvTest, QuotesOnlyValuesThatNeedIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {" blanks kept ", " blanks kept "},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {"cr\ronly", "\"cr\ronly\""},
    };
    for (const auto& [value, written] : cases)
        EXPECT_EQ(platform::csv::field(QString::fromLatin1(value)), QLatin1String(written)) << value;
    EXPECT_EQ(platform::csv::quoted(u"plain"), QLatin1String("\"plain\""));
    EXPECT_EQ(platform::csv::quoted(u""), QLatin1String("\"\""));
}

TEST(CsvTest, WhatIsWrittenReadsBackWhole)
{
    const QStringList values = {QStringLiteral("plain"), QString(), QStringLiteral(" a, b "), QStringLiteral("\"q\""),
                                QStringLiteral("x\r\ny\nz\rw"), QStringLiteral("\"\",,\""), QString(3000, u'v'),
                                QStringLiteral("Null")};
    QString line;
    for (const QString& v : values)
        line += platform::csv::field(v) + u',';
    line.chop(1);
    QString quotedLine;
    for (const QString& v : values)
        quotedLine += platform::csv::quoted(v) + u',';
    quotedLine.chop(1);
    const auto records = readAll(line + QStringLiteral("\r\n") + quotedLine + QStringLiteral("\r\nlast"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(texts(records[0]), values);
    EXPECT_EQ(texts(records[1]), values);
    EXPECT_EQ(records[0].line, 1);
    // The three line breaks inside a value count: the second record starts on line 5.
    EXPECT_EQ(records[1].line, 5);
    EXPECT_EQ(records[2].line, 9);
    EXPECT_EQ(texts(records[2]), QStringList{QStringLiteral("last")});
    EXPECT_FALSE(records[0].values[0].quoted);
    EXPECT_TRUE(records[0].values[2].quoted);
    EXPECT_TRUE(records[1].values[0].quoted);
}

TEST(CsvTest, ReadsRecordsAndTheirEnds)
{
    struct Case
    {
        const char* text;
        std::vector<QStringList> records;
    };
    const Case cases[] = {
        {"", {}},
        {"a,b\r\n", {{"a", "b"}}},
        {"a,b", {{"a", "b"}}},
        {"a,b,\r\n", {{"a", "b", ""}}},
        {"a\nb\rc\r\n", {{"a"}, {"b"}, {"c"}}},
        {"\r\n\r\nx", {{""}, {""}, {"x"}}},
        {",", {{"", ""}}},
        // Blanks around values stay; an older file's numbers have them.
        {" 5 , -5 ,True,", {{" 5 ", " -5 ", "True", ""}}},
        // A quote inside an unquoted value is an ordinary character.
        {"say \"hi\",b", {{"say \"hi\"", "b"}}},
        // A lone quote inside a quoted value closes it only before a comma
        // or a line end: older files wrote such a quote bare.
        {"\"ab\"cd,e\r\nf", {{"ab\"cd,e\r\nf"}}},
        {"\"SH\"A\",\"x\"\r\n\"y\"", {{"SH\"A", "x"}, {"y"}}},
        {"\"a\" b\",c", {{"a\" b", "c"}}},
        {"\"say \"hi\"\"\",b", {{"say \"hi\"", "b"}}},
        // A quote never closed takes the rest of the text.
        {"a,\"open,\r\nrest", {{"a", "open,\r\nrest"}}},
        {"\"\"", {{""}}},
    };
    for (const auto& c : cases) {
        const auto records = readAll(QString::fromLatin1(c.text));
        ASSERT_EQ(records.size(), c.records.size()) << c.text;
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(texts(records[i]), c.records[i]) << c.text;
    }
}

TEST(CsvTest, RecordLengthLeavesTheLineEndOut)
{
    const auto records = readAll(QStringLiteral("abc,de\r\n\r\n\"x\r\ny\"\n"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].length, 6);
    EXPECT_EQ(records[1].length, 0);
    EXPECT_EQ(records[2].length, 6);
    EXPECT_EQ(records[2].line, 3);
}

} // namespace csvtest
