#include "contest/lookup/RecentCalls.h"

namespace recentcalls {

void pad(List& list)
{
    if (list.count() < 12)
        while (list.count() < kEntries)
            list.add(QStringLiteral(" "));
}

void push(List& list, const QString& call)
{
    pad(list);
    while (list.count() < kEntries)
        list.add(QStringLiteral(" "));
    for (int i = kEntries - 2; i >= 0; --i)
        list.setItem(i + 1, list.item(i));
    list.setItem(0, call);
    list.setText(call);
}

} // namespace recentcalls
