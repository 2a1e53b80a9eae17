// A server that stops answering (a hung server, a network that swallows
// everything) would hold the program in a statement for ever: libpq waits on
// its socket without a limit, and TCP keepalives do not help while the
// server's machine still answers for the socket. A watch thread ends such a
// wait. Each round trip to a server arms it with a deadline (the busy
// timeout, for which a statement may rightly wait on another station's lock,
// plus the answer timeout); when the deadline passes before the round trip
// ends, the thread shuts the connection's socket, so that the waiting call
// returns at once with an error. The connection is then broken, and the
// operator is told that the server does not answer.
//
// This thread touches nothing but the socket: the statements themselves stay
// on the program's own thread.
#include "platform/db/DatabaseInternal.h"

#include <QSqlDriver>
#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace platform {

namespace {

int gAnswerTimeout = 3000;

class Watcher
{
public:
    Watcher()
    {
        std::thread([this] { run(); }).detach();
    }
    quint64 arm(int fd, std::chrono::milliseconds bound)
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        armed_ = true;
        fired_ = false;
        fd_ = fd;
        deadline_ = std::chrono::steady_clock::now() + bound;
        wake_.notify_all();
        return generation_;
    }
    // Whether the watch of this generation shut the socket.
    bool disarm(quint64 generation)
    {
        std::lock_guard lock(mutex_);
        const bool fired = fired_ && generation == generation_;
        armed_ = false;
        wake_.notify_all();
        return fired;
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return armed_; });
            const quint64 generation = generation_;
            if (wake_.wait_until(lock, deadline_, [&] { return !armed_ || generation_ != generation; }))
                continue;
            ::shutdown(fd_, SHUT_RDWR);
            fired_ = true;
            armed_ = false;
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    quint64 generation_ = 0;
    bool armed_ = false;
    bool fired_ = false;
    int fd_ = -1;
    std::chrono::steady_clock::time_point deadline_;
};

Watcher& watcher()
{
    // Never destroyed: its thread runs until the process ends.
    static auto* w = new Watcher;
    return *w;
}

// Round trips inside a watched one are covered by its deadline.
thread_local int tWatchDepth = 0;

int socketOf(const detail::Connection& c)
{
    if (!c.db.isValid() || !c.db.driver())
        return -1;
    // Qt's driver hands out its PGconn (a typedef of struct pg_conn).
    const QVariant handle = c.db.driver()->handle();
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return -1;
    PGconn* pg = *static_cast<PGconn* const*>(handle.constData());
    return pg ? PQsocket(pg) : -1;
}

} // namespace

void Database::setServerAnswerTimeout(int milliseconds) { gAnswerTimeout = std::max(1, milliseconds); }

int Database::serverAnswerTimeout() { return gAnswerTimeout; }

namespace detail {

RuntimeError notAnswering(const Connection& c)
{
    return RuntimeError(dberr::DiskOrNetwork,
                        QStringLiteral("Disk or network error. The log server %1 is not answering.").arg(c.path));
}

AnswerWatch::AnswerWatch(Connection& c) : c_(c)
{
    if (!c.server || tWatchDepth++ > 0)
        return;
    const int fd = socketOf(c);
    if (fd < 0)
        return;
    generation_ = watcher().arm(fd, std::chrono::milliseconds(std::max(0, c.busyTimeout) + gAnswerTimeout));
    armed_ = true;
}

AnswerWatch::~AnswerWatch()
{
    if (c_.server)
        --tWatchDepth;
    if (armed_)
        settle();
}

bool AnswerWatch::settle()
{
    if (armed_) {
        armed_ = false;
        if (watcher().disarm(generation_)) {
            c_.unanswered = true;
            c_.broken = true;
        }
    }
    return c_.unanswered;
}

} // namespace detail

} // namespace platform
