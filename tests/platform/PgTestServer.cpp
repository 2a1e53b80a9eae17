#include "platform/PgTestServer.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qvktest {

namespace {

// Runs a program with its arguments (no shell) in a folder and waits for it,
// its output going to the file output.log there; true when it ended with 0.
bool run(const QStringList& args, const QString& folder)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray dir = folder.toLocal8Bit();
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    const QByteArray output = (folder + QStringLiteral("/output.log")).toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString findBinDir()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

std::unique_ptr<PgTestServer>& holder()
{
    static std::unique_ptr<PgTestServer> server;
    return server;
}

} // namespace

PgTestServer* PgTestServer::instance(QString* whyNot)
{
    static bool tried = false;
    static QString reason;
    if (!tried) {
        tried = true;
        std::unique_ptr<PgTestServer> s(new PgTestServer);
        if (s->start(&reason))
            holder() = std::move(s);
    }
    if (!holder() && whyNot)
        *whyNot = reason;
    return holder().get();
}

bool PgTestServer::start(QString* whyNot)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *whyNot = QStringLiteral("Qt's QPSQL driver is not installed (libqt6sql6-psql)");
        return false;
    }
    binDir_ = findBinDir();
    if (binDir_.isEmpty()) {
        *whyNot = QStringLiteral("initdb and pg_ctl not found under /usr/lib/postgresql (package postgresql)");
        return false;
    }
    folder_ = QDir::temp().filePath(QStringLiteral("qvk-pg-") + QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (!QDir().mkpath(folder_)) {
        *whyNot = QStringLiteral("cannot make ") + folder_;
        return false;
    }
    asNobody_ = geteuid() == 0;
    if (asNobody_) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(folder_.toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            *whyNot = QStringLiteral("cannot hand the server's folder to the user nobody");
            return false;
        }
    }
    auto as = [this](QStringList args) {
        if (asNobody_)
            args = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"),
                               QStringLiteral("--")}
                   + args;
        return args;
    };
    const QString data = folder_ + QStringLiteral("/data");
    if (!run(as({binDir_ + QStringLiteral("/initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"),
                 QStringLiteral("qvk"), QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                 QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}),
             folder_)) {
        *whyNot = QStringLiteral("initdb failed; see ") + folder_ + QStringLiteral("/output.log");
        return false;
    }
    // Only the socket in the folder; no TCP port. The disk is not synced:
    // the data dies with the test run anyway.
    QFile conf(data + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append)) {
        *whyNot = QStringLiteral("cannot write the server's settings");
        return false;
    }
    conf.write(QByteArray("\nlisten_addresses = ''\nunix_socket_directories = '") + folder_.toLocal8Bit()
               + "'\nport = 5432\nfsync = off\nfull_page_writes = off\nmax_connections = 60\n");
    conf.close();
    if (!run(as({binDir_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data, QStringLiteral("-l"),
                 folder_ + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("start")}),
             folder_)) {
        *whyNot = QStringLiteral("pg_ctl start failed; see ") + folder_ + QStringLiteral("/server.log");
        return false;
    }
    running_ = true;
    return true;
}

PgTestServer::~PgTestServer()
{
    if (running_) {
        QStringList args{binDir_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), folder_ + QStringLiteral("/data"),
                         QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")};
        if (asNobody_)
            args = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"),
                               QStringLiteral("--")}
                   + args;
        run(args, folder_);
    }
    if (!folder_.isEmpty())
        QDir(folder_).removeRecursively();
}

QString PgTestServer::address(const QString& database) const
{
    return QStringLiteral("postgresql://qvk@") + QString::fromUtf8(QUrl::toPercentEncoding(folder_))
           + QStringLiteral(":5432/") + database;
}

QString PgTestServer::freshAddress()
{
    return address(QStringLiteral("qvk_%1_%2").arg(getpid()).arg(++next_));
}

} // namespace qvktest
