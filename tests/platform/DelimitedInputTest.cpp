// The comma-delimited field reader: the plain form of the list files and the
// doubled-quote form of the files whose writer doubles a quote in a value.
#include "platform/DelimitedInput.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList fields(const QString& text, platform::DelimitedInput::Quotes quotes)
{
    platform::DelimitedInput in(text, quotes);
    QStringList out;
    while (!in.atEnd())
        out << in.next();
    return out;
}

TEST(DelimitedInput, QuotesAndLineEndsInBothForms)
{
    using Q = platform::DelimitedInput::Quotes;
    struct Case
    {
        const char* text;
        Q quotes;
        QStringList expected;
    };
    const Case cases[] = {
        {"\"a,b\", c ,\"\"\r\nd", Q::Plain, {"a,b", "c", "", "d"}},
        // Plain: the value ends at the first quote and the rest is dropped.
        {"\"say \"\"hi\"\"\",x", Q::Plain, {"say ", "x"}},
        {"\"say \"\"hi\"\"\",x", Q::Doubled, {"say \"hi\"", "x"}},
        {"\"\"\"\",\"\"", Q::Doubled, {"\"", ""}},
        // A lone CR ends a line only in the doubled form.
        {"a\rb", Q::Doubled, {"a", "b"}},
        {"a\rb", Q::Plain, {"ab"}},
        // A comma before the line end leaves an empty field; a blank line is one.
        {"a,\r\n\r\nb", Q::Doubled, {"a", "", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fields(QString::fromLatin1(c.text), c.quotes).join(u'|').toStdString(),
                  c.expected.join(u'|').toStdString());
    }
}

} // namespace
