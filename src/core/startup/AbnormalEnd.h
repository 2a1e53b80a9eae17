#pragma once
// What a start says after a run that did not end normally (its run marker
// was left behind): the program's own first line, then the state of the log
// the settings name, as the database engine's check of the whole file finds
// it, and that the start after this one is a normal one.
#include <QString>

#include <optional>

namespace abnormalend {

// The first line, as every such start shows it.
inline constexpr const char* FirstLine = "QVK is loading or was closed abnormally.";

// The notice for the settings file given (USEDATABASE= names the log; a
// relative name is in the program folder). A log that fails its check is
// marked (CheckMarkFile) for the next start, which offers its repair before
// anything writes to it.
QString notice(const QString& iniPath);

// The mark of a log that failed its check at a start after an abnormal end:
// the file CHECK.RUN in the program folder names the log and the first
// problem found.
inline constexpr const char* CheckMarkFile = "CHECK.RUN";
struct FailedCheck
{
    QString log;     // the log file, as found on the disk
    QString problem; // the first problem the check found
};
std::optional<FailedCheck> failedCheck();
void forgetFailedCheck();

} // namespace abnormalend
