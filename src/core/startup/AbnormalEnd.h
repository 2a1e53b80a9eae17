#pragma once
// What a start says after a run that did not end normally (its run marker
// was left behind): the program's own first line, then the state of the log
// the settings name, as the database engine's check of the whole file finds
// it, and that the start after this one is a normal one.
#include <QString>

namespace abnormalend {

// The first line, as every such start shows it.
inline constexpr const char* FirstLine = "QVK is loading or was closed abnormally.";

// The notice for the settings file given (USEDATABASE= names the log; a
// relative name is in the program folder).
QString notice(const QString& iniPath);

} // namespace abnormalend
