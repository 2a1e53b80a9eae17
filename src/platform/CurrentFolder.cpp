#include "platform/CurrentFolder.h"

#include <QDir>

#include <atomic>

namespace platform {

namespace {
std::atomic<quint64>& changes()
{
    static std::atomic<quint64> count{0};
    return count;
}
} // namespace

bool setCurrentFolder(const QString& path)
{
    // Counted after the change: a name resolved before it was read with the
    // count as it stood, and finds the count moved.
    const bool entered = QDir::setCurrent(path);
    changes().fetch_add(1, std::memory_order_release);
    return entered;
}

quint64 currentFolderChanges() { return changes().load(std::memory_order_acquire); }

} // namespace platform
