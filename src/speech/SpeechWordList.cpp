#include "speech/SpeechWordList.h"

#include <QStringList>
#include <algorithm>

namespace speech {

QString UpperCase(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

QString ApplyWordList(QString text, const QString& wordList, const std::function<bool()>& yield)
{
    if (wordList.isEmpty())
        return text;
    int passes = 1;
    const QStringList entries = wordList.split(u'|');
    for (const QString& entry : entries) {
        if (yield && !yield())
            return text;
        if (++passes > kWordListPassLimit)
            return text;
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0)
            return text;
        const QString word = entry.left(eq);
        const QString replacement = entry.mid(eq + 1).left(kReplacementMaxLength);
        // An empty word would be found everywhere and never run out.
        if (word.isEmpty())
            continue;
        qsizetype from = 0;
        for (;;) {
            if (++passes > kWordListPassLimit)
                return text;
            const qsizetype at = text.indexOf(word, from, Qt::CaseSensitive);
            if (at < 0)
                break;
            if (yield && !yield())
                return text;
            text = text.left(at) + replacement + text.mid(at + word.size());
            // Going on behind the replacement keeps a replacement that holds
            // its own word (ST=STREET) from matching itself again.
            from = at + replacement.size();
        }
    }
    return text;
}

QString WordListFromEditor(const QString& editorText)
{
    QString list;
    list.reserve(editorText.size());
    for (QChar c : editorText) {
        if (c == u'\r')
            continue;
        list += c == u'\n' ? QChar(u'|') : c.toUpper();
    }
    while (list.endsWith(u'|'))
        list.chop(1);
    return list;
}

QString EditorTextFromWordList(const QString& wordList)
{
    QString text = wordList;
    text.replace(u'|', u'\n');
    return text + u'\n';
}

std::optional<QString> SortListText(const QString& editorText, const std::function<void()>& yield)
{
    QStringList lines;
    QString current;
    auto store = [&]() {
        if (yield)
            yield();
        lines << current;
        current.clear();
        return lines.size() <= kSortSlots;
    };
    for (QChar c : editorText) {
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            if (!store())
                return std::nullopt;
        } else {
            current += c;
        }
    }
    if (!editorText.isEmpty() && !editorText.endsWith(u'\r') && !editorText.endsWith(u'\n') && !store())
        return std::nullopt;

    QStringList keys;
    keys.reserve(lines.size());
    for (const QString& l : lines)
        keys << UpperCase(l);
    std::vector<int> order(size_t(lines.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });

    QString out;
    for (int i : order)
        if (!lines[i].isEmpty())
            out += lines[i] + u'\n';
    return out;
}

} // namespace speech
