#include "log/KeyStrokeJournal.h"

#include "platform/Files.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace journal {

QString lineFor(const QStringList& columns1to14)
{
    // Sized once: the line is put together on every save.
    qsizetype size = 14 + 2;
    for (int i = 0; i < 14 && i < columns1to14.size(); ++i)
        size += columns1to14.at(i).size();
    QString line;
    line.reserve(size);
    for (int i = 0; i < 14; ++i) {
        if (i < columns1to14.size())
            line += columns1to14.at(i);
        line += u',';
    }
    line += QLatin1String("\r\n");
    return line;
}

namespace {

// Drops the first lines of an over-long journal, rewriting it through the
// temporary file that is renamed over it.
bool rotate(const QString& path, QString* error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    const QByteArray all = in.readAll();
    in.close();
    qsizetype start = 0;
    for (int n = 0; n < LinesDropped && start < all.size(); ++n) {
        const qsizetype lf = all.indexOf('\n', start);
        start = lf < 0 ? all.size() : lf + 1;
    }
    const QString temp = QFileInfo(path).dir().filePath(QString::fromLatin1(TempFileName));
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(all.mid(start)) < 0 || !out.flush()) {
        if (error)
            *error = out.errorString();
        out.remove();
        return false;
    }
    platform::syncFile(out.handle());
    out.close();
    return platform::replaceFile(temp, path, error);
}

} // namespace

namespace {

// The journal kept open from one line to the next while the name in the
// current folder still leads to the file it opened: opening and closing it
// for every save costs more than the line. Anything that puts another file
// there or none (a rotation, a removal, a rename over it, another current
// folder) is seen by the name's identity, and a change of its permissions
// by its mode: the file is opened afresh, as it was for every line.
struct KeptJournal
{
    std::unique_ptr<QFile> file;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;

    void close() { file.reset(); }
};

KeptJournal& keptJournal()
{
    // Never destroyed: the process ends without running destructors.
    static auto* kept = new KeptJournal;
    return *kept;
}

// The journal's own name is plain ASCII: the file system takes its
// characters as they are.
bool journalIdentity(struct stat& now) { return ::stat(FileName, &now) == 0; }

} // namespace

bool append(const QString& line, QString* error)
{
    KeptJournal& kept = keptJournal();
    const QString name = QString::fromLatin1(FileName);
    // A line of ASCII characters is its own bytes in the journal's 8-bit
    // code page (the saves' lines are): taken whole rather than character
    // by character.
    const bool ascii = std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray bytes = ascii ? line.toLatin1() : platform::toFileText(line);
    // The journal by its own name, the file kept open: only its size is
    // asked, for the rotation.
    struct stat now = {};
    if (kept.file && journalIdentity(now) && now.st_dev == kept.device && now.st_ino == kept.inode
        && now.st_mode == kept.mode && now.st_size <= RotateAbove) {
        if (kept.file->write(bytes) == bytes.size() && kept.file->flush())
            return true;
        if (error)
            *error = kept.file->errorString();
        kept.close();
        return false;
    }
    kept.close();
    const QString path = platform::resolveCase(name);
    const QFileInfo file(path);
    if (file.exists() && file.size() > RotateAbove && !rotate(path, error))
        return false;
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = f->errorString();
        return false;
    }
    if (f->write(bytes) != bytes.size() || !f->flush()) {
        if (error)
            *error = f->errorString();
        return false;
    }
    // Kept when it is the file of the journal's own name (not one of its
    // name in another case, which the look-up by case found).
    struct stat opened = {};
    if (path == name && ::fstat(f->handle(), &opened) == 0 && journalIdentity(now) && now.st_dev == opened.st_dev
        && now.st_ino == opened.st_ino) {
        kept.file = std::move(f);
        kept.device = opened.st_dev;
        kept.inode = opened.st_ino;
        kept.mode = now.st_mode;
    }
    return true;
}

} // namespace journal
