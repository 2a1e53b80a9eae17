#include "contest/WorkedText.h"

#include <QHash>
#include <array>

namespace worked {

namespace {

// Short strings are searched directly: remembering costs more there.
constexpr qsizetype kShortText = 256;

// A remembered string is held by a shared copy: whoever changes the
// original detaches from it, so a string still sharing the copy's data at
// the same place and length has the same text.
struct Memo
{
    QString text;
    QHash<QString, bool> answers;
    quint64 lastUse = 0;
};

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
    Memo* oldest = &all[0];
    for (Memo& m : all) {
        if (m.text.isSharedWith(text) && m.text.constData() == text.constData() && m.text.size() == text.size()) {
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
    const auto it = m.answers.constFind(needle);
    if (it != m.answers.constEnd())
        return *it;
    const bool found = text.contains(needle);
    m.answers.insert(needle, found);
    return found;
}

bool has(const QString& text, QLatin1StringView needle)
{
    if (text.size() < kShortText)
        return text.contains(needle);
    return has(text, QString(needle));
}

} // namespace worked
