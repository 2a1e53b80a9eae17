#pragma once
// The program's own folder: it opens its files by relative name, so it works
// in $QVK_HOME (default $XDG_DATA_HOME/qvk, that is ~/.local/share/qvk),
// which is seeded from the installed data.
#include <QString>

namespace home {

// $QVK_HOME, else $XDG_DATA_HOME/qvk, else ~/.local/share/qvk.
QString programHome();
// The installed data: $QVK_DATA_DIR when set, else the build's data folder.
QString dataFolder();
// Copies every installed file that the home folder lacks (compared without
// regard to case); files already there are never overwritten. Returns false
// when the folder cannot be made.
bool seed(const QString& homeFolder, const QString& dataFolder);
// Whether a file can be made, written and removed in the folder (a folder
// whose permissions allow writing may still refuse it: an immutable folder,
// a file system mounted read-only); when not, why, in the system's words.
bool canWriteIn(const QString& folder, QString* why = nullptr);
// Makes, seeds and enters the home folder; false, with the reason, when
// the folder cannot be made or written, or the installed files cannot be
// copied into it.
bool enter(QString* why = nullptr);

} // namespace home
