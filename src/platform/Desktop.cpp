#include "platform/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
// The name of a process: its executable's file name, else argv[0]'s, else comm.
QString processName(const QString& pidDir)
{
    QFileInfo exe(pidDir + QStringLiteral("/exe"));
    QString target = exe.symLinkTarget();
    if (!target.isEmpty()) {
        QString name = QFileInfo(target).fileName();
        name.remove(QStringLiteral(" (deleted)"));
        return name;
    }
    QFile cmd(pidDir + QStringLiteral("/cmdline"));
    if (cmd.open(QIODevice::ReadOnly)) {
        QByteArray all = cmd.readAll();
        QByteArray first = all.left(all.indexOf('\0'));
        if (!first.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    }
    QFile comm(pidDir + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}
} // namespace

std::vector<ProcessInfo> Desktop::processes()
{
    std::vector<ProcessInfo> out;
    QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QString name = processName(proc.filePath(entry));
        if (!name.isEmpty())
            out.push_back({pid, name});
    }
    return out;
}

bool Desktop::isRunning(const QString& programName)
{
    for (const ProcessInfo& p : processes())
        if (p.name == programName)
            return true;
    return false;
}

qint64 Desktop::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingFolder, &pid))
        return 0;
    return pid;
}

} // namespace platform
