#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString resolveCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The folder's names read as they stand, none of them looked at further
    // (a listing that sorts and describes every entry costs more than the
    // look-up, which the start makes dozens of times). Of two names that
    // differ only in case, the first in plain order is taken.
    DIR* dir = ::opendir(QFile::encodeName(info.path()).constData());
    if (!dir)
        return path;
    QString found;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const QString entry = QFile::decodeName(e->d_name);
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found))
            found = entry;
    }
    ::closedir(dir);
    return found.isEmpty() ? path : path.left(path.size() - name.size()) + found;
}

bool existsNoCase(const QString& path) { return QFileInfo::exists(resolveCase(path)); }

bool readLines(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile f(resolveCase(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    const QByteArrayView view(all);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype nl = all.indexOf('\n', start);
        qsizetype end = nl < 0 ? all.size() : nl;
        qsizetype len = end - start;
        if (len > 0 && all[end - 1] == '\r')
            --len;
        lines << fromFileText(view.sliced(start, len));
        if (nl < 0)
            break;
        start = nl + 1;
    }
    return true;
}

bool syncFile(int fd) { return ::fsync(fd) == 0; }

bool sameFile(const QString& a, const QString& b)
{
    const QString first = resolveCase(a);
    const QString second = resolveCase(b);
    struct stat one{};
    struct stat two{};
    if (::stat(QFile::encodeName(first).constData(), &one) == 0 && ::stat(QFile::encodeName(second).constData(), &two) == 0)
        return one.st_dev == two.st_dev && one.st_ino == two.st_ino;
    return QDir::cleanPath(QFileInfo(first).absoluteFilePath())
               .compare(QDir::cleanPath(QFileInfo(second).absoluteFilePath()), Qt::CaseInsensitive) == 0;
}

bool syncFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replaceFile(const QString& from, const QString& to, QString* error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The rename itself is only safe on disk once the folder is.
    syncFolderOf(to);
    return true;
}

QString rewriteTarget(const QString& path)
{
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    // The final target of a chain of links; a dangling link names the file
    // that the rewrite creates.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    QString target = path;
    for (int hops = 0; hops < 40 && QFileInfo(target).isSymLink(); ++hops)
        target = QFileInfo(target).symLinkTarget();
    return target;
}

int newFileMode()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<int>(0666 & ~mask);
}

namespace {

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Writes through a temporary file in one piece.
bool writeAtomic(const QString& path, const QByteArray& bytes, QString* error, int forcedMode)
{
    AtomicFileWriter out(path, forcedMode);
    if (out.write(bytes) && out.commit())
        return true;
    if (error)
        *error = out.errorString();
    return false;
}

} // namespace

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeAtomic(path, bytes, error, -1);
}

bool writeOwnerOnlyFileAtomic(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeAtomic(path, bytes, error, 0600);
}

// The temporary file is created with mode 0600 and given its final mode
// before any byte is written: the existing file's mode, the forced mode, or
// a new file's mode. Its name is unique and beside the target, so that the
// rename stays within one file system.
AtomicFileWriter::AtomicFileWriter(const QString& path, int forcedMode)
    : target_(rewriteTarget(resolveCase(path))), temp_(QFile::encodeName(target_) + ".XXXXXX")
{
    struct stat existing{};
    const bool exists = ::stat(QFile::encodeName(target_).constData(), &existing) == 0;
    const mode_t mode = forcedMode >= 0 ? static_cast<mode_t>(forcedMode)
                        : exists        ? (existing.st_mode & 07777)
                                        : static_cast<mode_t>(newFileMode());
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errnoText();
        temp_.clear();
        return;
    }
    if (::fchmod(fd_, mode) != 0)
        fail(errnoText());
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (fd_ >= 0)
        fail(QString());
}

void AtomicFileWriter::fail(const QString& why)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
    temp_.clear();
    if (error_.isEmpty())
        error_ = why;
}

bool AtomicFileWriter::write(QByteArrayView bytes)
{
    for (qsizetype done = 0; fd_ >= 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(errnoText());
        else
            done += n;
    }
    return fd_ >= 0;
}

bool AtomicFileWriter::commit()
{
    if (fd_ < 0)
        return false;
    if (::fsync(fd_) != 0) {
        fail(errnoText());
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const QString why = errnoText();
        fail(why);
        return false;
    }
    QString renameError;
    if (!replaceFile(QFile::decodeName(temp_), target_, &renameError)) {
        fail(renameError);
        return false;
    }
    temp_.clear();
    return true;
}

// ---------------------------------------------------------------------------
// Windows-1252

namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the bytes are the
// characters of the same number.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray toFileText(QStringView s)
{
    QByteArray out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // A character outside the 16-bit range (a surrogate pair) is one "?".
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        out += byteFor(c.unicode());
    }
    return out;
}

QString fromFileText(QByteArrayView b)
{
    QString out(b.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        *to++ = QChar(u >= 0x80 && u < 0xA0 ? High[u - 0x80] : char16_t(u));
    }
    return out;
}

} // namespace platform
