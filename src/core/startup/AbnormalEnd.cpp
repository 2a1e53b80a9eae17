#include "core/startup/AbnormalEnd.h"

#include "log/LogDatabase.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SettingsReader.h"
#include "platform/db/Database.h"
#include "platform/db/PostgresAddress.h"

#include <QFile>
#include <QFileInfo>

namespace abnormalend {

namespace {

// The next start offers the repair before it opens the log.
void markFailedCheck(const QString& file, const QString& problem)
{
    platform::writeFileAtomic(QString::fromLatin1(CheckMarkFile),
                              platform::toFileText(QFileInfo(file).absoluteFilePath() + QStringLiteral("\r\n") + problem
                                                   + QStringLiteral("\r\n")));
}

// What the check of the log found, as a sentence; empty when no log is named.
QString logState(const QString& iniPath)
{
    const settings::Reader reader(platform::resolveCase(iniPath));
    const std::optional<QString> named = reader.ok() ? reader.last(QStringLiteral("USEDATABASE="), 1024) : std::nullopt;
    if (!named || named->trimmed().isEmpty())
        return {};
    const std::optional<QString> log = logdb::logFileName(named->trimmed());
    if (!log || log->isEmpty())
        return {};
    if (platform::pg::isServerAddress(*log))
        return QStringLiteral(" The log is kept on its server, which keeps every contact it has taken; contacts that "
                              "waited for it are written at the next start.");
    const QString file = platform::resolveCase(*log);
    if (!QFileInfo(file).isFile())
        return {};
    const QString name = QFileInfo(file).fileName();
    try {
        const QStringList problems = platform::Database::integrityProblems(file);
        if (problems.isEmpty())
            return QStringLiteral(" The log %1 was checked and is sound: no contact stored in it was lost.").arg(name);
        markFailedCheck(file, problems.first());
        return QStringLiteral(" The log %1 did not pass its check (%2): the next start offers to repair it.")
            .arg(name, problems.first());
    } catch (const platform::RuntimeError& e) {
        // A file the check cannot even read is damaged too.
        markFailedCheck(file, e.description());
        return QStringLiteral(" The log %1 could not be checked (%2): the next start offers to repair it.")
            .arg(name, e.description());
    }
}

} // namespace

std::optional<FailedCheck> failedCheck()
{
    QStringList lines;
    if (!platform::existsNoCase(QString::fromLatin1(CheckMarkFile))
        || !platform::readLines(platform::resolveCase(QString::fromLatin1(CheckMarkFile)), lines)
        || lines.value(0).trimmed().isEmpty())
        return std::nullopt;
    return FailedCheck{lines.value(0).trimmed(), lines.value(1).trimmed()};
}

void forgetFailedCheck()
{
    if (platform::existsNoCase(QString::fromLatin1(CheckMarkFile)))
        QFile::remove(platform::resolveCase(QString::fromLatin1(CheckMarkFile)));
}

QString notice(const QString& iniPath)
{
    return QString::fromLatin1(FirstLine) + logState(iniPath)
           + QStringLiteral(" QVK ends now: start it again, and it starts normally.");
}

} // namespace abnormalend
