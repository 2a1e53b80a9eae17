// The callbook service's answer to a call-sign query, as the main window's
// look-up reads it: any bytes from the network. The reader keeps the first
// text of each element; the look-up box's summary begins with the call and
// holds a node's value only when the answer has that node; the call-book
// entry changes only in the fields whose node came; an answer is never both
// found-nothing and a refused key. The query made from any call keeps its
// two keys: the call cannot add a key or a fragment of its own.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "lookup/CallbookXml.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_callbook_xml");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const callbookxml::Answer answer = callbookxml::readAnswer(bytes.toByteArray());
    FUZZ_CHECK(!(answer.notFound() && answer.keyRefused()));
    FUZZ_CHECK(answer.notFound() || answer.keyRefused() == answer.has(QStringLiteral("Error")));

    const QString summary = callbookxml::summary(QStringLiteral("w1aw"), answer);
    FUZZ_CHECK(summary.startsWith(QStringLiteral("W1AW   ")));
    if (!answer.has(QStringLiteral("grid")))
        FUZZ_CHECK(!summary.contains(QStringLiteral("grid : ")));

    const QString marker = QStringLiteral("\x01unchanged");
    CallbookEntryFields entry{marker, marker, marker, marker, marker, marker, marker, marker};
    callbookxml::fill(answer, entry);
    FUZZ_CHECK((entry.Zip == marker) == !answer.has(QStringLiteral("zip")) || answer.text(QStringLiteral("zip")) == marker);
    FUZZ_CHECK((entry.County == marker) == !answer.has(QStringLiteral("county")) ||
               answer.text(QStringLiteral("county")) == marker);

    const QString call = fuzz::text8(bytes).left(64);
    const QString query = callbookxml::queryAddress(QStringLiteral("https://x.example"), QStringLiteral("k"), call);
    const QString value = query.mid(query.indexOf(QStringLiteral(";callsign=")) + 10);
    for (const QChar c : value)
        FUZZ_CHECK(c.isLetterOrNumber() || c == u'/' || c == u'%');
    FUZZ_CHECK(query.startsWith(QStringLiteral("https://x.example/xml/current/?s=k;callsign=")));
    return 0;
}
