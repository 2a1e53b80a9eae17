#include "modes/digital/ReceivedText.h"

namespace rxtext {

Route route(int16_t channel, const QString& character, const QString& previous)
{
    if (channel < 0 || channel >= 2 || character.isEmpty())
        return Route::Ignore;
    if (character == QLatin1String("\n"))
        return previous == QLatin1String("\r") ? Route::Ignore : Route::LineBreak;
    if (character == QLatin1String("\b"))
        return Route::Backspace;
    return Route::Add;
}

QString markerLine(bool transmitting, const QTime& now)
{
    return QStringLiteral("\r\n<") + (transmitting ? QStringLiteral("TX ") : QStringLiteral("RX ")) +
           now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(">\r\n");
}

int listHeight(int entries)
{
    const int rows = std::clamp(entries, 1, 5);
    return rows * 255;
}

TalkOutcome talkStep(QString& character, TalkState s, const TalkHost& host)
{
    TalkOutcome out;
    if (character == QLatin1String(":") && !host.transmitting)
        character = QStringLiteral(". ");
    if (!character.isEmpty() && character.at(0).unicode() < 31)
        character = QStringLiteral(".");
    if (s.word.size() > 10 && s.line.contains(s.word))
        s.pending = true;
    if (character != QLatin1String(" "))
        s.word += character;
    else
        s.word.clear();
    if (character == QLatin1String(".") && s.line.contains(u'.'))
        s.line += u',';
    else
        s.line += character.toUpper();
    if (s.line.contains(QLatin1String(" PSE K")) || s.line.contains(QLatin1String(" K ")) ||
        s.line.contains(QLatin1String(" SK")) || s.line.contains(QLatin1String(". ")) || host.signalToNoise == 0 ||
        s.line.size() > 80 || character == QLatin1String("."))
        s.pending = true;
    const bool spaceLike = !character.isEmpty() && character.at(0).unicode() < 33;
    if (!(s.pending && host.voiceIdle && spaceLike))
        return out;

    out.flushed = true;
    s.pending = false;
    do {
        if (host.yield)
            host.yield();
        if (!s.line.startsWith(u'.'))
            break;
        s.line.remove(0, 1);
    } while (true);

    const QString& call = host.selectedCall;
    if (call.size() >= 3 && host.spell) {
        qsizetype from = 0;
        while (true) {
            const qsizetype at = s.line.indexOf(call, from);
            if (at < 0)
                break;
            const QString spoken = QStringLiteral(" ") + host.spell(call) + QStringLiteral(", ");
            const QString rest = s.line.mid(at + call.size() + 1).left(2555);
            s.line = s.line.left(at) + spoken + rest;
            from = at + spoken.size();
        }
    }

    const qsizetype stop = s.line.indexOf(QLatin1String(". "));
    if (!host.transmitting) {
        out.speak = true;
        out.sentence = stop < 0 ? s.line : s.line.left(stop + 1);
    }
    s.line = stop < 0 ? QString() : s.line.mid(stop + 1).left(2000);
    if (s.line == QLatin1String(" "))
        s.line.clear();
    if (host.transmitting && s.line.isEmpty())
        out.lineBreak = true;
    return out;
}

namespace {

bool accepted(const QString& candidate, const QStringList& list, const CallHost& host, bool askCallbook)
{
    bool rejected = !host.findIt || host.findIt(candidate) != QLatin1String("Yes");
    if (rejected && askCallbook && host.callbook && host.callbook(candidate))
        rejected = false;
    if (rejected || list.contains(candidate))
        return false;
    return candidate != host.lastListCall && candidate != host.ownCall;
}

bool gathered(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' '; }

} // namespace

void collectCall(QString& callWord, QStringList& list, const QString& character, const CallHost& host)
{
    if (callWord.size() > 10) {
        if (accepted(callWord, list, host, false))
            list << callWord;
        callWord.clear();
    }
    if ((character == QLatin1String(" ") || character == QLatin1String("\r")) && callWord.size() >= 3) {
        const QString candidate = callWord.trimmed();
        if (!candidate.isEmpty() && accepted(candidate, list, host, true))
            list << candidate;
        callWord.clear();
    }
    if (character.size() == 1 && gathered(character.at(0)))
        callWord += character;
    while (list.size() > 9)
        list.removeFirst();
}

} // namespace rxtext
