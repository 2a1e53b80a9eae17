#include "platform/db/DatabaseFileSystem.h"
#include "platform/db/DatabaseErrors.h"

#include <QFile>
#include <QFileInfo>
#include <sys/vfs.h>

namespace platform {

namespace {

// The f_type values of <linux/magic.h> and the file system sources.
constexpr unsigned long NfsMagic = 0x6969;
constexpr unsigned long SmbMagic = 0x517B;
constexpr unsigned long CifsMagic = 0xFF534D42;
constexpr unsigned long Smb2Magic = 0xFE534D42;
constexpr unsigned long FuseMagic = 0x65735546;

FileSystemProbe gProbe = nullptr;

QString kindText(FileSystemKind kind)
{
    switch (kind) {
    case FileSystemKind::Nfs:
        return QStringLiteral("a network file system (NFS)");
    case FileSystemKind::Smb:
        return QStringLiteral("a network file system (SMB/CIFS)");
    case FileSystemKind::Fuse:
        return QStringLiteral("a FUSE file system");
    case FileSystemKind::Local:
        break;
    }
    return QStringLiteral("a local disk");
}

} // namespace

FileSystemKind fileSystemKindOfType(unsigned long type)
{
    switch (type & 0xFFFFFFFFul) {
    case NfsMagic:
        return FileSystemKind::Nfs;
    case SmbMagic:
    case CifsMagic:
    case Smb2Magic:
        return FileSystemKind::Smb;
    case FuseMagic:
        return FileSystemKind::Fuse;
    default:
        return FileSystemKind::Local;
    }
}

FileSystemKind fileSystemKindOf(const QString& path)
{
    const QFileInfo fi(path);
    const QString target = fi.exists() ? fi.absoluteFilePath() : fi.absolutePath();
    struct statfs info{};
    if (::statfs(QFile::encodeName(target).constData(), &info) != 0)
        return FileSystemKind::Local;
    return fileSystemKindOfType(static_cast<unsigned long>(info.f_type));
}

FileSystemProbe setFileSystemProbe(FileSystemProbe probe)
{
    const FileSystemProbe previous = gProbe;
    gProbe = probe;
    return previous;
}

void refuseNetworkFileSystem(const QString& path)
{
    const FileSystemKind kind = gProbe ? gProbe(path) : fileSystemKindOf(path);
    if (kind == FileSystemKind::Local)
        return;
    throw RuntimeError(
        dberr::CannotOpenFile,
        QStringLiteral("The database '%1' was not opened: it lies on %2, where its file cannot be locked safely, "
                       "and stations writing to it at the same time would corrupt it. Keep logs and databases on a "
                       "local disk.")
            .arg(path, kindText(kind)));
}

} // namespace platform
