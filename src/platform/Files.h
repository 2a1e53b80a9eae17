#pragma once
// File helpers. The program's own files come from a case-blind file system,
// so an existing file is found by a name match without regard to case; text
// files are rewritten through a temporary file renamed over the old one.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// The path of an existing file whose name matches without regard to case
// (only the last component is matched that way); the path unchanged when none
// exists.
QString resolveCase(const QString& path);
bool existsNoCase(const QString& path);

// Lines of an 8-bit text file (CR LF or LF ends a line; the last line may lack
// one). Returns false when the file cannot be opened.
bool readLines(const QString& path, QStringList& lines);

// Writes bytes to a temporary file beside the target, flushes them to disk and
// renames it over the target in one step. Returns false and fills error on
// failure, leaving the target as it was.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Flushes an open file's data to disk.
bool syncFile(int fd);

// Renames over an existing file in one step (the old file stays when it fails).
bool replaceFile(const QString& from, const QString& to, QString* error = nullptr);

// The 8-bit text form of the program's files.
inline QByteArray toFileText(const QString& s) { return s.toLatin1(); }
inline QString fromFileText(const QByteArray& b) { return QString::fromLatin1(b); }

} // namespace platform
