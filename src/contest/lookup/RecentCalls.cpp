#include "contest/lookup/RecentCalls.h"

namespace recentcalls {

void pad(List& list)
{
    if (list.count() < 12)
        while (list.count() < kEntries)
            list.add(QStringLiteral(" "));
}

namespace {
// The list at its thirteen entries (more where it held more).
void fill(List& list)
{
    pad(list);
    while (list.count() < kEntries)
        list.add(QStringLiteral(" "));
}
} // namespace

void push(List& list, const QString& call)
{
    fill(list);
    for (int i = kEntries - 2; i >= 0; --i)
        list.setItem(i + 1, list.item(i));
    list.setItem(0, call);
    list.setText(call);
}

void pushAll(List& list, const std::deque<QString>& calls)
{
    if (calls.empty())
        return;
    fill(list);
    const int taken = int(calls.size());
    QString entries[kEntries];
    for (int i = 0; i < kEntries; ++i)
        entries[i] = i < taken ? calls[size_t(taken - 1 - i)] : list.item(i - taken);
    for (int i = kEntries - 1; i >= 0; --i)
        list.setItem(i, entries[i]);
    list.setText(calls.back());
}

} // namespace recentcalls
