#include "log/LogFiles.h"

#include "core/Module.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/PostgresAddress.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace logfiles {

namespace {

using platform::RuntimeError;

// Removes a file; a failure becomes a description (the file's name first).
void removeReported(const QString& path, QStringList& failures, bool reportMissing)
{
    QFile file(path);
    if (!file.exists()) {
        if (reportMissing)
            failures << QStringLiteral("File not found: %1").arg(path);
        return;
    }
    if (!file.remove())
        failures << QStringLiteral("%1: %2").arg(path, file.errorString());
}

void removeEngineFiles(const QString& logPath, QStringList& failures)
{
    removeReported(walFile(logPath), failures, false);
    removeReported(shmFile(logPath), failures, false);
}

} // namespace

QString scoreFile(const QString& logPath)
{
    const QFileInfo info(logPath);
    const QString name = info.fileName();
    const qsizetype dot = name.indexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    const qsizetype slash = logPath.lastIndexOf(u'/');
    return logPath.left(slash + 1) + base + QStringLiteral(".SCR");
}

QString walFile(const QString& logPath) { return logPath + QStringLiteral("-wal"); }
QString shmFile(const QString& logPath) { return logPath + QStringLiteral("-shm"); }

bool isLogName(const QString& name) { return name.toUpper().contains(QLatin1String(".LG")); }

bool sameLog(const QString& path, const QString& logBoxText)
{
    const std::optional<QString> inUse = logdb::logFileName(logBoxText.trimmed());
    if (!inUse || inUse->isEmpty())
        return false;
    return platform::sameFile(path, *inUse);
}

QString inUseRefusal(const QString& copyPath)
{
    return QStringLiteral("%1 is a log in use: a copy is never written over it").arg(copyPath);
}

QString copyTarget(const QString& typed)
{
    QString t = typed.toUpper();
    const qsizetype dot = t.indexOf(u'.');
    if (dot >= 0)
        t.truncate(dot);
    return t + QStringLiteral(".LG");
}

void refuseWhenOpen(const QString& logPath)
{
    platform::OpenOptions exclusive;
    exclusive.exclusive = true;
    // The test writes nothing into the file (a damaged log is kept as it was).
    exclusive.keepLayout = true;
    try {
        platform::Database db(logPath, exclusive);
        db.close();
    } catch (const RuntimeError& e) {
        if (e.number() == platform::dberr::FileInUse || e.number() == platform::dberr::TableInUse)
            throw;
        // A file the engine can not read is nobody's open log.
    }
}

QStringList deleteLog(const QString& logPath)
{
    // This program's own connections let go first; another program's keep
    // the log (refused below).
    platform::Database::closeConnectionsTo(logPath);
    refuseWhenOpen(logPath);
    QFile log(logPath);
    if (!log.remove())
        throw RuntimeError(log.exists() ? platform::err::PermissionDenied : platform::err::FileNotFound,
                           log.errorString());
    QStringList failures;
    removeEngineFiles(logPath, failures);
    removeReported(scoreFile(logPath), failures, true);
    return failures;
}

QStringList copyLog(const QString& logPath, const QString& target)
{
    const QString source = platform::resolveCase(logPath);
    const QString to = platform::existsNoCase(target) ? platform::resolveCase(target) : target;
    if (platform::sameFile(source, to))
        throw platform::databaseError(platform::dberr::DatabaseExists);
    if (QFileInfo::exists(to)) {
        // The log replaced: this program's connections to it let go first.
        platform::Database::closeConnectionsTo(to);
        refuseWhenOpen(to);
    }
    const QString temporary = to + QStringLiteral(".copying");
    QFile::remove(temporary);
    platform::Database::copyInto(source, temporary);
    QStringList failures;
    QString error;
    // Companions of a log that the copy replaces belong to that log.
    try {
        platform::Database::putInPlace(temporary, to);
    } catch (const RuntimeError&) {
        QFile::remove(temporary);
        throw;
    }
    const QString score = scoreFile(source);
    const QString targetScore = scoreFile(to);
    if (!QFile::exists(score)) {
        removeReported(targetScore, failures, false);
        return failures;
    }
    if (!copyFileOver(score, targetScore, &error))
        failures << QStringLiteral("%1: %2").arg(targetScore, error);
    return failures;
}

void backUpLog(const QString& logPath, const QString& copyPath, const QString& logInUse)
{
    if (platform::pg::isServerAddress(logPath))
        throw platform::databaseError(platform::dberr::NotSupported);
    const QString source = platform::resolveCase(logPath);
    // The rename would put the copy in place of a file that connections hold
    // open: they would go on with the file replaced and its write-ahead log,
    // which the next connection to close removes under them, and what they
    // store from then on reaches no later reader.
    const bool inUse = (!logInUse.isEmpty() && !platform::pg::isServerAddress(logInUse)
                        && platform::sameFile(copyPath, logInUse))
                       || platform::Database::holdsOpen(copyPath);
    if (inUse)
        throw RuntimeError(platform::dberr::FileInUse, inUseRefusal(copyPath));
    if (platform::sameFile(source, copyPath))
        throw platform::databaseError(platform::dberr::DatabaseExists);
    if (QFileInfo::exists(copyPath)) {
        try {
            refuseWhenOpen(copyPath);
        } catch (const RuntimeError&) {
            throw RuntimeError(platform::dberr::FileInUse, inUseRefusal(copyPath));
        }
    }
    const QString temporary = copyPath + QStringLiteral(".copying");
    QFile::remove(temporary);
    platform::Database::copyInto(source, temporary);
    // A write-ahead log beside the copy replaced (the copy was opened as a
    // log, and that program killed) is the old copy's: it goes with it.
    try {
        platform::Database::putInPlace(temporary, copyPath);
    } catch (const RuntimeError&) {
        QFile::remove(temporary);
        throw;
    }
}

bool copyFileOver(const QString& from, const QString& to, QString* error)
{
    const QString temporary = to + QStringLiteral(".copying");
    QFile::remove(temporary);
    QFile source(from);
    QString why;
    if (!source.copy(temporary)) {
        if (error)
            *error = source.errorString();
        return false;
    }
    if (!platform::replaceFile(temporary, to, &why)) {
        QFile::remove(temporary);
        if (error)
            *error = why;
        return false;
    }
    return true;
}

Repair repairLog(const QString& logPath)
{
    platform::Database::closeConnectionsTo(logPath);
    refuseWhenOpen(logPath);
    Repair repair;
    std::optional<RuntimeError> notCompacted;
    try {
        Module::CompactDB(logPath, QString());
        repair.problems = platform::Database::integrityProblems(logPath);
        if (repair.problems.isEmpty())
            return repair;
    } catch (const RuntimeError& e) {
        if (e.number() != platform::dberr::UnrecognizedFormat)
            throw;
        notCompacted = e;
    }
    // The rows the file still holds go into a new log beside it, which then
    // takes its name; nothing of the damaged file is removed.
    const QString file = platform::resolveCase(logPath);
    const QFileInfo info(file);
    const QString rebuilt = info.dir().filePath(QStringLiteral("rebuilt") + info.fileName());
    const auto dropRebuilt = [&] {
        platform::Database::closeConnectionsTo(rebuilt);
        QFile::remove(rebuilt);
        QFile::remove(walFile(rebuilt));
        QFile::remove(shmFile(rebuilt));
    };
    dropRebuilt();
    platform::Salvage salvage;
    try {
        logdb::createLog(rebuilt);
        platform::Database into(rebuilt);
        // The table a log gains with its first contest stamp, so that the
        // stamp comes back too.
        into.createTable(logdb::logInfoTable());
        salvage = platform::Database::salvageInto(file, into);
        into.close();
        platform::Database::closeConnectionsTo(file);
        platform::Database::closeConnectionsTo(rebuilt);
    } catch (const RuntimeError&) {
        dropRebuilt();
        if (notCompacted)
            throw *notCompacted;
        return repair;
    }
    if (salvage.tables.empty()) {
        dropRebuilt();
        if (notCompacted)
            throw *notCompacted;
        return repair;
    }
    const QString kept = file + QStringLiteral(".DAMAGED");
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(kept + suffix);
    if (!QFile::rename(file, kept)) {
        dropRebuilt();
        throw RuntimeError(platform::err::PermissionDenied,
                           QStringLiteral("%1 could not be kept aside as %2").arg(file, kept));
    }
    // The damaged file's write-ahead log belongs with it.
    QFile::rename(walFile(file), walFile(kept));
    QFile::rename(shmFile(file), shmFile(kept));
    try {
        platform::Database::putInPlace(rebuilt, file);
    } catch (const RuntimeError&) {
        QFile::rename(kept, file);
        dropRebuilt();
        throw;
    }
    repair.problems = platform::Database::integrityProblems(file);
    repair.contacts = salvage.rows(QStringLiteral("LOG"));
    repair.unreadable = salvage.unreadable();
    repair.salvaged = QStringLiteral("%1 contact(s) were read back from it into a new log of its name").arg(repair.contacts);
    if (repair.unreadable > 0)
        repair.salvaged += QStringLiteral("; %1 part(s) of it could not be read, and the contacts there are not in the "
                                          "log (a backup copy may hold them)")
                               .arg(repair.unreadable);
    repair.salvaged += QStringLiteral(". The damaged file is kept as %1.").arg(kept);
    return repair;
}

} // namespace logfiles
