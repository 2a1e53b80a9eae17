#pragma once
// What the file choosers list: the mounted file systems as drives, the
// sub-folders of a folder and its files that match a pattern. Paths use "/".
#include <QString>
#include <QStringList>

namespace platform {

// The root paths of the mounted file systems.
QStringList mountedRoots();
// The entry of `roots` that holds `folder`: the longest leading root; -1
// when none does.
int rootIndexOf(const QString& folder, const QStringList& roots);
// Whether a drive's root can be read (a file system that is there).
bool rootReadable(const QString& root);
// The folder's sub-folders by name without regard to case, ".." first
// unless the folder is a root.
QStringList subFolderNames(const QString& folder);
// The folder's files that match one of the ";"-separated wildcard patterns,
// without regard to case, by name.
QStringList fileNamesMatching(const QString& folder, const QString& patterns);

} // namespace platform
