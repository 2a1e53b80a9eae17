#pragma once
// A memory figure of this process from /proc/self/status ("VmRSS", the
// resident memory now; "VmHWM", its peak), in MB; 0 when it cannot be read.
#include <QByteArray>
#include <QFile>
#include <malloc.h>

namespace benchproc {

inline double statusMb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The heap in use (malloc's allocated bytes, without what it keeps free),
// in MB: with the resident memory it tells growth that is held from growth
// that is only kept by the allocator.
inline double heapInUseMb() { return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0); }

} // namespace benchproc
