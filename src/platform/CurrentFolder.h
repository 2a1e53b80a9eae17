#pragma once
// The process's current folder. Every change of it goes through here, so that
// what was found by a relative name can tell whether that name may now lead
// somewhere else: the count of changes moves with each one.
#include <QString>
#include <QtGlobal>

namespace platform {

// Makes the folder the current one (QDir::setCurrent); false when it cannot
// be entered, the current folder then unchanged.
bool setCurrentFolder(const QString& path);

// How many times the current folder was set; a relative name resolved while
// the count stood still is looked up from the same folder.
quint64 currentFolderChanges();

} // namespace platform
