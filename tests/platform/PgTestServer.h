#pragma once
// A throw-away PostgreSQL server for the tests of shared server logs. It is
// started on first use (initdb and pg_ctl of the installed server, in a
// temporary folder, listening only on a Unix socket in that folder; as the
// user "nobody" when the tests run as root, since the server refuses root),
// shared by every test of the program, and stopped when the program ends.
// A test program that is killed cannot stop its server: the folder names
// the program that owns it, and the next start stops every server whose
// owner is gone (stopOrphans).
#include <QString>

namespace qvktest {

class PgTestServer
{
public:
    // The running server, or nullptr with the reason it cannot run (no
    // server installed, no Qt driver ...): tests skip with that reason.
    static PgTestServer* instance(QString* whyNot);
    // The address of a new, empty database of the server (a different one
    // at every call), with no tables yet.
    QString freshAddress();
    // The address of a database by name.
    QString address(const QString& database) const;
    // A role of the server that may log in but may not make databases
    // (made at the first call), and the address of a database as that role.
    QString roleWithoutCreate();
    QString addressAs(const QString& role, const QString& database) const;
    // The server's folder and the process id of its postmaster (0 when it
    // cannot be read).
    QString folder() const { return folder_; }
    qint64 postmasterPid() const;
    // Stops (SIGSTOP) and resumes (SIGCONT) all the server's processes: a
    // server that takes connections and statements and answers nothing.
    bool pause();
    void resume();
    // Shuts the server down (its clients' connections end, new ones are
    // refused) and starts it again on the same data.
    bool stop();
    bool restart();

    // Stops the servers of the temporary folder whose test program has
    // ended without stopping them, and removes their folders.
    static void stopOrphans();

    ~PgTestServer();

private:
    PgTestServer() = default;
    bool start(QString* whyNot);
    QString folder_;
    QString binDir_;
    bool asNobody_ = false;
    bool running_ = false;
    int next_ = 0;
};

// Skips the running test, with the reason, when no server can be started.
#define QVK_REQUIRE_PG_SERVER(server)                                                                                 \
    QString pgWhyNot_;                                                                                                 \
    qvktest::PgTestServer* server = qvktest::PgTestServer::instance(&pgWhyNot_);                                      \
    if (!server)                                                                                                       \
    GTEST_SKIP() << "no PostgreSQL test server: " << pgWhyNot_.toStdString()

} // namespace qvktest
