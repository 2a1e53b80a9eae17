#include "platform/PgTestServer.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <optional>
#include <csignal>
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

// The start time of a process (in clock ticks after boot, field 22 of
// /proc/<pid>/stat), and its parent; nothing when it does not exist.
struct ProcessStat
{
    qint64 parent = 0;
    qint64 started = 0;
};
std::optional<ProcessStat> processStat(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = f.readAll();
    // The command name in parentheses may hold blanks: the fields follow its ")".
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20 || fields[0] == "Z")
        return std::nullopt; // gone, or a zombie waiting to be reaped
    return ProcessStat{fields[1].toLongLong(), fields[19].toLongLong()};
}

// The folder of a server names its test program and that program's start
// time: "qvk-pg-<pid>-<start>-<random>".
const QString kFolderPrefix = QStringLiteral("qvk-pg-");

QString ownerTag(qint64 pid) { return QStringLiteral("%1-%2").arg(pid).arg(processStat(pid).value_or(ProcessStat{}).started); }

QStringList withRunuser(QStringList args, bool asNobody)
{
    if (asNobody)
        args = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")}
               + args;
    return args;
}

qint64 postmasterOf(const QString& folder)
{
    QFile f(folder + QStringLiteral("/data/postmaster.pid"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readLine().trimmed().toLongLong();
}

// The processes the postmaster started (each of them its own session).
QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number)
            if (const auto st = processStat(pid); st && st->parent == parent)
                children << pid;
    }
    return children;
}

void signalServer(qint64 postmaster, int signal)
{
    if (postmaster <= 0)
        return;
    if (signal == SIGSTOP)
        ::kill(pid_t(postmaster), signal);
    for (qint64 child : childrenOf(postmaster))
        ::kill(pid_t(child), signal);
    if (signal != SIGSTOP)
        ::kill(pid_t(postmaster), signal);
}

} // namespace

void PgTestServer::stopOrphans()
{
    const QDir temp = QDir::temp();
    for (const QString& name : temp.entryList({kFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QStringList parts = name.mid(kFolderPrefix.size()).split(u'-');
        if (parts.size() != 3)
            continue; // not a folder of this kind
        const qint64 owner = parts[0].toLongLong();
        if (owner > 0 && ownerTag(owner) == parts[0] + u'-' + parts[1])
            continue; // its test program still runs
        const QString folder = temp.filePath(name);
        if (postmasterOf(folder) > 0) {
            const QString bin = findBinDir();
            // A server left stopped (SIGSTOP) would not hear pg_ctl.
            signalServer(postmasterOf(folder), SIGCONT);
            run(withRunuser({bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), folder + QStringLiteral("/data"),
                             QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
                            geteuid() == 0),
                folder);
        }
        QDir(folder).removeRecursively();
    }
}

qint64 PgTestServer::postmasterPid() const { return postmasterOf(folder_); }

bool PgTestServer::pause()
{
    const qint64 postmaster = postmasterPid();
    if (postmaster <= 0)
        return false;
    signalServer(postmaster, SIGSTOP);
    return true;
}

void PgTestServer::resume() { signalServer(postmasterPid(), SIGCONT); }

bool PgTestServer::stop()
{
    resume();
    return run(withRunuser({binDir_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), folder_ + QStringLiteral("/data"),
                            QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
                           asNobody_),
               folder_);
}

bool PgTestServer::restart()
{
    return run(withRunuser({binDir_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), folder_ + QStringLiteral("/data"),
                            QStringLiteral("-l"), folder_ + QStringLiteral("/server.log"), QStringLiteral("-w"),
                            QStringLiteral("start")},
                           asNobody_),
               folder_);
}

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
    stopOrphans();
    folder_ = QDir::temp().filePath(kFolderPrefix + ownerTag(getpid()) + u'-'
                                    + QUuid::createUuid().toString(QUuid::Id128).left(12));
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
    auto as = [this](const QStringList& args) { return withRunuser(args, asNobody_); };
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
    // The statements' costs (pages read), for tests of how much of a log a
    // statement reads, where the server has the module.
    if (QFile::exists(binDir_ + QStringLiteral("/../lib/pg_stat_statements.so")))
        conf.write("shared_preload_libraries = 'pg_stat_statements'\n");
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
        resume();
        run(withRunuser({binDir_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), folder_ + QStringLiteral("/data"),
                         QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
                        asNobody_),
            folder_);
    }
    if (!folder_.isEmpty())
        QDir(folder_).removeRecursively();
}

QString PgTestServer::address(const QString& database) const
{
    return QStringLiteral("postgresql://qvk@") + QString::fromUtf8(QUrl::toPercentEncoding(folder_))
           + QStringLiteral(":5432/") + database;
}

QString PgTestServer::addressAs(const QString& role, const QString& database) const
{
    QString a = address(database);
    return a.replace(QStringLiteral("//qvk@"), QStringLiteral("//") + role + u'@');
}

QString PgTestServer::roleWithoutCreate()
{
    const QString role = QStringLiteral("nocreate");
    const QString name = QStringLiteral("qvk-test-roles");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(folder_);
        admin.setPort(5432);
        admin.setUserName(QStringLiteral("qvk"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (admin.open()) {
            QSqlQuery q(admin);
            // Made once per server: an existing role is left as it is.
            q.exec(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = '%1'").arg(role));
            if (!q.next())
                q.exec(QStringLiteral("CREATE ROLE %1 LOGIN NOCREATEDB").arg(role));
            q = QSqlQuery();
            admin.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return role;
}

QString PgTestServer::freshAddress()
{
    return address(QStringLiteral("qvk_%1_%2").arg(getpid()).arg(++next_));
}

} // namespace qvktest
