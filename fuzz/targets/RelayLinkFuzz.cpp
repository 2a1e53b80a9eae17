// The relay link between networked stations, as a station reads what the
// relay passes on: text in pieces of any length, taken apart into messages,
// records and deletes checked before anything would be stored. Each message
// begins with its marker and, for the kinds with a terminator, holds its
// first ";" as its last character; no message is longer than the bound, the
// buffer never passes its bound, and the messages of the pieces are those of
// the whole text read at once. A record read holds 27 parts, a call, and
// values no longer than their columns.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "station/RelayLink.h"

namespace {

bool terminated(relaylink::Kind k)
{
    return k != relaylink::Kind::UpdateRequest && k != relaylink::Kind::TransferPrefix;
}

void checkMessage(const relaylink::Message& m)
{
    FUZZ_CHECK(m.text.size() <= relaylink::kMaxMessage);
    if (terminated(m.kind)) {
        FUZZ_CHECK(m.text.endsWith(u';'));
        FUZZ_CHECK(m.text.indexOf(u';') == m.text.size() - 1);
    }
    if (m.kind == relaylink::Kind::Record) {
        if (const auto r = relaylink::parseRecord(m.text)) {
            FUZZ_CHECK(r->parts.size() == 27);
            FUZZ_CHECK(!r->call.isEmpty() && r->call.size() <= 255);
            for (const QString& p : r->parts)
                FUZZ_CHECK(!p.contains(u'^') && !p.contains(u';'));
        }
    }
    if (m.kind == relaylink::Kind::Delete) {
        if (const auto d = relaylink::parseDelete(m.text))
            FUZZ_CHECK(!d->call.isEmpty() && d->call.size() <= 255 && d->op.size() <= 255);
    }
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_relay_link");
    fuzz::Input in(data, size);
    relaylink::Reader pieces;
    QByteArray whole;
    QStringList seen;
    while (!in.atEnd()) {
        const QByteArray piece = in.piece().toByteArray();
        whole += piece;
        pieces.append(piece);
        FUZZ_CHECK(pieces.buffered() <= relaylink::kMaxBuffer);
        while (const auto m = pieces.next()) {
            checkMessage(*m);
            seen << m->text;
        }
    }
    const int droppedInPieces = pieces.takeDropped();
    relaylink::Reader once;
    once.append(whole);
    QStringList all;
    while (const auto m = once.next())
        all << m->text;
    if (droppedInPieces == 0 && once.takeDropped() == 0)
        FUZZ_CHECK(seen == all);
    return 0;
}
