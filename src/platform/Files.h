#pragma once
// File helpers. The program's own files come from a case-blind file system,
// so an existing file is found by a name match without regard to case; text
// files are rewritten through a temporary file renamed over the old one.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace platform {

// The path of an existing file whose name matches without regard to case
// (only the last component is matched that way); the path unchanged when none
// exists.
QString resolveCase(const QString& path);
bool existsNoCase(const QString& path);

// Both paths name the same file: the same file on the disk (device and
// inode) however the paths are spelt (through a link, "..", another case of
// a name that exists); for a file not yet there, the same absolute path
// without regard to case.
bool sameFile(const QString& a, const QString& b);

// Lines of an 8-bit text file (CR LF or LF ends a line; the last line may lack
// one). Returns false when the file cannot be opened.
bool readLines(const QString& path, QStringList& lines);

// Writes bytes to a temporary file beside the target, flushes them to disk and
// renames it over the target in one step; the folder is synced after the
// rename, an existing file keeps its mode, and a symbolic link keeps pointing
// at the file it names, which is the one replaced. Returns false and fills
// error on failure, leaving the target as it was.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for a file that only its owner may read or write: mode 0600 from
// the moment the temporary file is created, whatever mode an old file had.
bool writeOwnerOnlyFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same rewrite for a file made in pieces, so that a long file is never
// held whole: the temporary file is made when the writer is, each piece goes
// onto it as it comes, and commit() flushes it to disk and renames it over
// the target. After the first failure nothing more is written and commit()
// fails; a writer that ends without a commit removes its temporary file, and
// the target stays as it was.
class AtomicFileWriter
{
public:
    // `forcedMode` -1: the existing file's mode, else a new file's.
    explicit AtomicFileWriter(const QString& path, int forcedMode = -1);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    // False once anything has failed.
    bool ok() const { return fd_ >= 0; }
    bool write(QByteArrayView bytes);
    bool commit();
    // Why the writer failed ("" while it has not).
    QString errorString() const { return error_; }

private:
    void fail(const QString& why);
    QString target_;
    QByteArray temp_;
    int fd_ = -1;
    QString error_;
};

// The mode a new file of this process gets (0666 less the file-creation mask).
int newFileMode();

// Flushes an open file's data to disk.
bool syncFile(int fd);

// Flushes the folder that holds the path, so that a rename or a new file in
// it survives a crash.
bool syncFolderOf(const QString& path);

// Renames over an existing file in one step (the old file stays when it
// fails), then syncs the folder.
bool replaceFile(const QString& from, const QString& to, QString* error = nullptr);

// The file that a rewrite of the path replaces: the final target when the
// path is a symbolic link (a chain of links followed), the path itself
// otherwise.
QString rewriteTarget(const QString& path);

// The 8-bit text form of every file of the program: Windows-1252. Every byte
// has a character (the five bytes that Windows-1252 leaves undefined, 0x81,
// 0x8D, 0x8F, 0x90 and 0x9D, stand for the control characters of the same
// number), so any file reads and writes back byte for byte; a character that
// has no byte is written as "?".
QByteArray toFileText(QStringView s);
QString fromFileText(QByteArrayView b);

} // namespace platform
