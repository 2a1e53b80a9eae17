#include "platform/ProgramHome.h"

#include "platform/CurrentFolder.h"
#include "platform/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace home {

QString programHome()
{
    const QString explicitHome = qEnvironmentVariable("QVK_HOME");
    if (!explicitHome.isEmpty())
        return explicitHome;
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (xdg.isEmpty())
        xdg = QDir::homePath() + QStringLiteral("/.local/share");
    return xdg + QStringLiteral("/qvk");
}

QString dataFolder()
{
    const QString explicitData = qEnvironmentVariable("QVK_DATA_DIR");
    return explicitData.isEmpty() ? QStringLiteral(QVK_DATA_DIR) : explicitData;
}

bool seed(const QString& homeFolder, const QString& data)
{
    QDir target(homeFolder);
    if (!target.mkpath(QStringLiteral(".")))
        return false;
    QDir source(data);
    if (!source.exists())
        return true;
    QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString from = it.next();
        // The side files of a shipped database that something is reading
        // come and go with its connections: they are no data, and copied
        // beside the copy they would be read into it.
        if (from.endsWith(QLatin1String("-wal")) || from.endsWith(QLatin1String("-shm")) ||
            from.endsWith(QLatin1String("-journal")))
            continue;
        const QString rel = source.relativeFilePath(from);
        const QString to = target.filePath(rel);
        if (platform::existsNoCase(to))
            continue;
        QDir().mkpath(QFileInfo(to).path());
        // A file gone since the folder was listed is nothing to seed.
        if (!QFile::copy(from, to) && QFile::exists(from))
            ok = false;
        QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    return ok;
}

bool canWriteIn(const QString& folder, QString* why)
{
    const QByteArray probe =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".qvk-write-test-%1").arg(::getpid())));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, "x", 1) == 1;
        ok = ::close(fd) == 0 && ok;
        if (::unlink(probe.constData()) != 0)
            ok = false;
    }
    if (!ok && why)
        *why = QString::fromLocal8Bit(std::strerror(errno));
    return ok;
}

bool enter(QString* why)
{
    const QString h = programHome();
    if (!QDir().mkpath(h)) {
        if (why)
            *why = QStringLiteral("it cannot be made");
        return false;
    }
    QString reason;
    if (!canWriteIn(h, &reason)) {
        if (why)
            *why = QStringLiteral("nothing can be written in it (%1)").arg(reason);
        return false;
    }
    if (!seed(h, dataFolder())) {
        if (why)
            *why = QStringLiteral("the program's files cannot be copied into it");
        return false;
    }
    if (!platform::setCurrentFolder(h)) {
        if (why)
            *why = QStringLiteral("it cannot be entered");
        return false;
    }
    return true;
}

} // namespace home
