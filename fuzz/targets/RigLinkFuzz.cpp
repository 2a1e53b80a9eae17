// The remote rig link as the client reads it: the server's text arrives in
// pieces of any length and the link interpreter takes the complete messages
// out of it, as the rig window's arrival handler hands it each read; the
// messages not applied when the link goes down are put back and taken
// again. The FT2000RC server's line protocol goes through its own readers.
//
// The input is pieces: a length byte, then that many bytes of server text
// (Windows-1252, as the socket's text is read). The messages of the pieces
// are those of the whole text read at once (apart from lists and antenna
// digits, which end where a read ends); each message is one whole message
// of the text (its name, and its payload through the first "@@"); the kept
// text stays within its bound; messages put back come out again as they
// were; and the values the window applies pass its rules.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Files.h"
#include "rig/cat/LinkInterpreter.h"
#include "rig/cat/RigReplies.h"
#include "rig/cat/RigState.h"

#include <algorithm>
#include <vector>

namespace {

using riglink::Kind;
using riglink::Message;

// A list ends with the read it stands in, and the digits of an antenna or
// a sound device may come in the next read: these may differ between reads
// of other lengths.
bool endsWithRead(const Message& m)
{
    return m.kind == Kind::Mixer || m.kind == Kind::RtxList || m.kind == Kind::Ant || m.kind == Kind::Checked;
}

bool hasPayload(Kind k)
{
    return k == Kind::Freq || k == Kind::Slider || k == Kind::Rich || k == Kind::Err || k == Kind::Mode ||
           k == Kind::Lamp || k == Kind::Echo;
}

// The messages of one take in the order they stood.
std::vector<Message> inStreamOrder(std::vector<Message> taken)
{
    std::stable_sort(taken.begin(), taken.end(), [](const Message& a, const Message& b) { return a.at < b.at; });
    return taken;
}

void checkMessage(const Message& m)
{
    FUZZ_CHECK(!m.source.isEmpty());
    if (hasPayload(m.kind)) {
        FUZZ_CHECK(m.source.endsWith(QLatin1String("@@")), m.source);
        // The payload runs through the first "@@" after the name.
        FUZZ_CHECK(m.source.indexOf(QLatin1String("@@"), 2) == m.source.size() - 2, m.source);
    }
    switch (m.kind) {
    case Kind::Freq:
        FUZZ_CHECK(m.source == QStringLiteral("//Freq") + m.value + QStringLiteral("@@"), m.source);
        if (riglink::isLinkFrequency(m.value)) {
            bool ok = false;
            FUZZ_CHECK(m.value.toDouble(&ok) > 0 && ok && m.value.size() <= 12, m.value);
        }
        break;
    case Kind::Slider: {
        FUZZ_CHECK(m.source == QStringLiteral("//Slider") + m.name + u'*' + m.value + QStringLiteral("@@"), m.source);
        const int n = riglink::sliderNumber(m.name);
        FUZZ_CHECK(n >= 0 && n <= 16);
        FUZZ_CHECK(n == 0 || m.name == QStringLiteral("Slider(%1)").arg(n), m.name);
        break;
    }
    case Kind::Lamp:
    case Kind::Echo:
    case Kind::Rich: {
        const char* name = m.kind == Kind::Lamp ? "//~" : m.kind == Kind::Echo ? "//^" : "//RICH";
        FUZZ_CHECK(m.source == QLatin1String(name) + m.name + u',' + m.value + QStringLiteral("@@"), m.source);
        FUZZ_CHECK(!m.name.contains(u','));
        break;
    }
    case Kind::Err:
        FUZZ_CHECK(riglink::errorText(m.value).size() <= 200);
        break;
    case Kind::Mode:
        if (riglink::isModeCaption(m.value))
            FUZZ_CHECK(m.value.size() >= 1 && m.value.size() <= 10, m.value);
        break;
    case Kind::Checked: {
        const int code = riglink::checkedCode(m.value);
        FUZZ_CHECK(code >= 0 && code <= 10, m.value);
        FUZZ_CHECK(m.source == QStringLiteral("CHECKED//") + m.value);
        break;
    }
    case Kind::Ant:
        FUZZ_CHECK(m.value.isEmpty() || (m.value.size() == 1 && m.value[0].isDigit()), m.value);
        FUZZ_CHECK(m.source == QStringLiteral("//Ant") + m.value);
        break;
    case Kind::Mixer:
    case Kind::RtxList:
        FUZZ_CHECK(m.items.size() <= (m.kind == Kind::Mixer ? 31 : 11));
        for (const QString& item : m.items)
            FUZZ_CHECK(!item.isEmpty() && !item.contains(u','));
        break;
    case Kind::Bare:
        FUZZ_CHECK(m.source == m.name);
        break;
    default:
        break;
    }
}

bool sameMessage(const Message& a, const Message& b)
{
    return a.kind == b.kind && a.name == b.name && a.value == b.value && a.source == b.source;
}

std::vector<Message> withoutReadEnds(const std::vector<Message>& all)
{
    std::vector<Message> out;
    for (const Message& m : all)
        if (!endsWithRead(m))
            out.push_back(m);
    return out;
}

// The FT2000RC server's text: its "A0:" prefixes gone, the dial texts of
// its answers, the IF answers passed on to the emulated port.
void checkFt2000rc(const QString& arrived)
{
    const QString text = riglink::ft::stripPrefixes(arrived);
    FUZZ_CHECK(text.size() <= arrived.size());
    for (const char* tag : {"IF", "AF", "FA", "FB"}) {
        const QString t = QLatin1String(tag);
        const QString dial = t == QLatin1String("IF") || t == QLatin1String("AF") ? riglink::ft::ifFrequency(text, t)
                                                                                   : riglink::ft::faFrequency(text, t);
        if (dial.isEmpty())
            continue;
        FUZZ_CHECK(dial.size() == 11 && dial[8] == u'.', dial);
        bool ok = false;
        FUZZ_CHECK(dial.toDouble(&ok) > 0 && ok, dial);
    }
    riglink::ft::hasMarker(text);
    for (const bool forcePoll : {false, true}) {
        QString serverText = text;
        QStringList passOn;
        const QString decoded = RigReplies::ft2000rcInput(serverText, forcePoll, passOn);
        for (const QString& answer : passOn) {
            FUZZ_CHECK(answer.startsWith(QLatin1String("IF")) && answer.endsWith(u';'), answer);
            FUZZ_CHECK(answer.size() == 38 || answer.size() == 27 || answer.size() == 3, answer);
        }
        FUZZ_CHECK(decoded.size() <= text.size(), decoded);
        FUZZ_CHECK(serverText.size() <= text.size());
    }
    RcvBuffer.clear();
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_rig_link");
    fuzz::Input in(data, size);
    QString whole;
    riglink::Interpreter pieces;
    std::vector<Message> byPieces;
    while (!in.atEnd()) {
        const QByteArray bytes = in.piece().toByteArray();
        const QString text = platform::fromFileText(bytes);
        whole += text;
        checkFt2000rc(text);

        pieces.append(text);
        std::vector<Message> taken = pieces.take();
        FUZZ_CHECK(pieces.buffer().size() <= riglink::Interpreter::MaxBuffer);
        for (size_t k = 1; k < taken.size(); ++k)
            FUZZ_CHECK(taken[k - 1].pass <= taken[k].pass);
        for (const Message& m : taken) {
            checkMessage(m);
            FUZZ_CHECK(m.kind != Kind::Ignored);
        }

        // The link went down before pass p: the messages from there on go
        // back, in the order they stood, and come out again as they were.
        const int p = taken.empty() ? 0 : taken.back().pass;
        std::vector<Message> back;
        for (const Message& m : taken)
            if (m.pass >= p)
                back.push_back(m);
        back = inStreamOrder(back);
        const QString keptBefore = pieces.buffer();
        pieces.putBack(back);
        // A list or a digit put back at the end of the text read afresh may
        // end otherwise; the other messages come out as they were.
        const bool readEnds = std::any_of(back.begin(), back.end(), endsWithRead);
        const std::vector<Message> again = withoutReadEnds(inStreamOrder(pieces.take()));
        back = withoutReadEnds(back);
        FUZZ_CHECK(again.size() == back.size(), QString::number(again.size()) + u' ' + QString::number(back.size()));
        for (size_t k = 0; k < again.size(); ++k)
            FUZZ_CHECK(sameMessage(again[k], back[k]), again[k].source + QStringLiteral(" | ") + back[k].source);
        if (!readEnds)
            FUZZ_CHECK(pieces.buffer() == keptBefore, pieces.buffer());
        // The reads go on from the text kept before the put-back.
        pieces = riglink::Interpreter();
        pieces.append(keptBefore);

        const std::vector<Message> ordered = inStreamOrder(std::move(taken));
        byPieces.insert(byPieces.end(), ordered.begin(), ordered.end());
    }

    // The same text in one read.
    riglink::Interpreter once;
    once.append(whole);
    const std::vector<Message> byWhole = withoutReadEnds(inStreamOrder(once.take()));
    if (whole.size() <= riglink::Interpreter::MaxBuffer) {
        const std::vector<Message> split = withoutReadEnds(byPieces);
        FUZZ_CHECK(split.size() == byWhole.size(),
                   QString::number(split.size()) + u' ' + QString::number(byWhole.size()));
        for (size_t k = 0; k < split.size(); ++k)
            FUZZ_CHECK(sameMessage(split[k], byWhole[k]), split[k].source + QStringLiteral(" | ") + byWhole[k].source);
        FUZZ_CHECK(once.buffer() == pieces.buffer(), once.buffer() + QStringLiteral(" | ") + pieces.buffer());
    }
    return 0;
}
