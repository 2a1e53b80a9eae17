#pragma once
// The file systems a database file may not be opened from. SQLite keeps its
// write-ahead log consistent through file locks and a shared-memory index
// that network file systems (NFS, SMB/CIFS) and FUSE mounts do not give
// reliably: two stations writing to one log there would corrupt it. The
// database layer therefore refuses such a file (3051, naming the file and
// the file system) instead of opening it.
#include <QString>

namespace platform {

enum class FileSystemKind { Local, Nfs, Smb, Fuse };

// The kind of a file system by its statfs() f_type.
FileSystemKind fileSystemKindOfType(unsigned long type);

// The file system that holds path: the file itself, or the folder it would
// be created in. Local when statfs() cannot tell.
FileSystemKind fileSystemKindOf(const QString& path);

// How the layer learns the file system of a file it opens: statfs() unless a
// test installs its own probe (no test can mount NFS). Returns the probe
// that was in place; nullptr stands for statfs().
using FileSystemProbe = FileSystemKind (*)(const QString& path);
FileSystemProbe setFileSystemProbe(FileSystemProbe probe);

// Raises 3051 when path lies on a file system a database is never opened
// from; the description names the file and says why.
void refuseNetworkFileSystem(const QString& path);

} // namespace platform
