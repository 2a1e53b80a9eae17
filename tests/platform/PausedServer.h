#pragma once
// A test server stopped for a scope: statements give up after the given time
// instead of waiting for it, and on leaving the scope the server goes on and
// the program's bound is as it was.
#include "platform/PgTestServer.h"
#include "platform/db/Database.h"

namespace qvktest {

class PausedServer
{
public:
    PausedServer(PgTestServer& server, int answerMilliseconds)
        : server_(server), savedTimeout_(platform::Database::serverAnswerTimeout())
    {
        platform::Database::setServerAnswerTimeout(answerMilliseconds);
        paused_ = server_.pause();
    }
    ~PausedServer()
    {
        server_.resume();
        platform::Database::setServerAnswerTimeout(savedTimeout_);
    }
    bool paused() const { return paused_; }
    PausedServer(const PausedServer&) = delete;
    PausedServer& operator=(const PausedServer&) = delete;

private:
    PgTestServer& server_;
    int savedTimeout_;
    bool paused_ = false;
};

// A test server shut down for a scope, started again on leaving it (or
// earlier, by start()).
class StoppedServer
{
public:
    explicit StoppedServer(PgTestServer& server) : server_(server) { stopped_ = server_.stop(); }
    ~StoppedServer() { start(); }
    bool stopped() const { return stopped_; }
    bool start()
    {
        if (stopped_)
            stopped_ = !server_.restart();
        return !stopped_;
    }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;

private:
    PgTestServer& server_;
    bool stopped_ = false;
};

} // namespace qvktest
