#pragma once
// The queue of character codes that the keying call collects for the entry
// screen's local CW audio. Each code is its decimal text closed by ";", so
// codes of any length (the keyer's control codes above 99 too) come out as
// they went in.
#include <QString>

namespace localaudio {

// Wakes the entry screen's timer that sounds the queue (it sleeps while the
// queue is empty); the keying calls it after each push.
void wake();

inline void push(QString& queue, int code)
{
    queue += QString::number(code);
    queue += QLatin1Char(';');
}

// The first code, taken off the queue; -1 when the queue is empty.
inline int takeFirst(QString& queue)
{
    const qsizetype end = queue.indexOf(QLatin1Char(';'));
    if (queue.isEmpty())
        return -1;
    const QString code = end < 0 ? queue : queue.left(end);
    queue.remove(0, end < 0 ? queue.size() : end + 1);
    bool ok = false;
    const int value = code.toInt(&ok);
    return ok ? value : -1;
}

// Keeps at most the first n codes of the queue.
inline void limit(QString& queue, int n)
{
    qsizetype at = 0;
    for (int i = 0; i < n; ++i) {
        at = queue.indexOf(QLatin1Char(';'), at);
        if (at < 0)
            return;
        ++at;
    }
    queue.truncate(at);
}

// Only the one or two spaces that end a transmission are left.
inline bool onlyClosingSpaces(const QString& queue)
{
    return queue == QLatin1String("32;") || queue == QLatin1String("32;32;");
}

} // namespace localaudio
