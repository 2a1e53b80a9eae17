#pragma once
// Other programs on the desktop: the process list and starting programs.
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct ProcessInfo
{
    qint64 pid = 0;
    QString name; // the program's file name, as the process list shows it
};

class Desktop
{
public:
    // Every process of the machine, read from /proc.
    static std::vector<ProcessInfo> processes();
    // True when a process of exactly that program name (case-sensitive) runs.
    static bool isRunning(const QString& programName);
    // Starts a program with an argument list (never through a shell); returns
    // its process id, or 0 when it could not be started.
    static qint64 startProgram(const QString& program, const QStringList& arguments = {},
                               const QString& workingFolder = QString());
};

} // namespace platform
