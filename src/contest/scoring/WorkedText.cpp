#include "contest/scoring/WorkedText.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace worked {

namespace {

// Short strings are searched directly: remembering costs more there.
constexpr qsizetype kShortText = 256;

// A remembered string is held by a shared copy: whoever changes the
// original detaches from it, so a string still sharing the copy's data at
// the same place and length has the same text. The strings mostly grow at
// their end: a string that begins with a remembered text keeps its answers,
// and a needle not found before is looked for again only from where the
// last search ended (less the needle's length, for a needle across the join).
struct Memo
{
    QString text;
    // The needle's answer: kFound, or the length of text searched without
    // finding it.
    QHash<QString, qsizetype> answers;
    quint64 lastUse = 0;
};

constexpr qsizetype kFound = -1;

std::array<Memo, 6>& memos()
{
    static std::array<Memo, 6> m;
    return m;
}

quint64& useClock()
{
    static quint64 clock = 0;
    return clock;
}

Memo& memoFor(const QString& text)
{
    auto& all = memos();
    for (Memo& m : all)
        if (m.text.isSharedWith(text) && m.text.constData() == text.constData() && m.text.size() == text.size()) {
            m.lastUse = ++useClock();
            return m;
        }
    Memo* oldest = &all[0];
    for (Memo& m : all) {
        if (!m.text.isEmpty() && m.text.size() <= text.size() && QStringView(text).startsWith(m.text)) {
            m.text = text;
            m.lastUse = ++useClock();
            return m;
        }
        if (m.lastUse < oldest->lastUse)
            oldest = &m;
    }
    oldest->text = text;
    oldest->answers.clear();
    oldest->lastUse = ++useClock();
    return *oldest;
}

} // namespace

bool has(const QString& text, const QString& needle)
{
    if (text.size() < kShortText)
        return text.contains(needle);
    Memo& m = memoFor(text);
    auto it = m.answers.find(needle);
    qsizetype from = 0;
    if (it != m.answers.end()) {
        if (*it == kFound)
            return true;
        if (*it == text.size())
            return false;
        from = std::max<qsizetype>(0, *it - needle.size() + 1);
    } else {
        it = m.answers.insert(needle, 0);
    }
    const bool found = text.indexOf(needle, from) >= 0;
    *it = found ? kFound : text.size();
    return found;
}

bool has(const QString& text, QLatin1StringView needle)
{
    if (text.size() < kShortText)
        return text.contains(needle);
    return has(text, QString(needle));
}

void append(QString& text, const QString& token)
{
    for (Memo& m : memos())
        if (m.text.isSharedWith(text) && m.text.constData() == text.constData() && m.text.size() == text.size()) {
            // The answers stand for the grown text: a needle found is
            // still there, and one not found is looked for again from
            // where its last search ended.
            m.text = QString();
            text += token;
            m.text = text;
            return;
        }
    text += token;
}

} // namespace worked
