#include "platform/db/FileWrites.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

// The process's one descriptor of write reports (-1 where the kernel gives
// none: nothing is then ever watched).
int reports()
{
    static const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return fd;
}

std::vector<FileWrites*>& watches()
{
    // Never destroyed: watches may end after the statics' end.
    static auto* all = new std::vector<FileWrites*>;
    return *all;
}

// Whether a name in the file's folder is the file or one of SQLite's
// journals of it.
bool namesFileOrJournal(QByteArrayView name, const QByteArray& file)
{
    if (!name.startsWith(file))
        return false;
    const QByteArrayView rest = name.sliced(file.size());
    return rest.isEmpty() || rest == "-wal" || rest == "-journal";
}

// Marks of names: each one handed out once.
quint64 newNameMark()
{
    static quint64 last = 0;
    return ++last;
}

} // namespace

FileWrites::~FileWrites() { stop(); }

void FileWrites::watch(const QString& canonical)
{
    stop();
    written_ = true;
    nameMark_ = newNameMark();
    const int fd = reports();
    if (fd < 0)
        return;
    const QFileInfo info(canonical);
    name_ = QFile::encodeName(info.fileName());
    // Through the folder, no closes: a reader's connection holds the
    // write-ahead log open for writing and closes it unwritten, and every
    // write into a journal is a report of its own. (A close of the file
    // itself still counts, through its own watch.) A move of the folder
    // itself leaves the name to whatever is put in its place.
    folderWatch_ = ::inotify_add_watch(fd, QFile::encodeName(info.absolutePath()).constData(),
                                       IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
                                           | IN_MOVE_SELF);
    fileWatch_ = ::inotify_add_watch(fd, QFile::encodeName(canonical).constData(), IN_MODIFY | IN_CLOSE_WRITE);
    // The folders above by their renames alone: a folder on the way moved
    // away and another put in its place leads the path to another file with
    // no report in the file's own folder. (A folder that holds anything
    // cannot be removed or renamed over, so a rename comes first.) Added to
    // what other watches of the same folder ask for, never in its place.
    aboveWatched_ = true;
    for (QString folder = info.absolutePath();;) {
        const QFileInfo step(folder);
        const QString up = step.absolutePath();
        if (up == folder)
            break;
        const int wd = ::inotify_add_watch(fd, QFile::encodeName(up).constData(),
                                           IN_MASK_ADD | IN_MOVED_FROM | IN_MOVED_TO);
        if (wd < 0) {
            aboveWatched_ = false;
            break;
        }
        above_.push_back({wd, QFile::encodeName(step.fileName())});
        folder = up;
    }
    watches().push_back(this);
}

void FileWrites::stop()
{
    auto& all = watches();
    const auto me = std::find(all.begin(), all.end(), this);
    if (me == all.end())
        return;
    all.erase(me);
    // The kernel's watch goes with the last of the process's watches on it.
    std::vector<int> mine = {folderWatch_, fileWatch_};
    for (const Above& a : above_)
        mine.push_back(a.watch);
    std::sort(mine.begin(), mine.end());
    mine.erase(std::unique(mine.begin(), mine.end()), mine.end());
    for (const int wd : mine) {
        const bool shared = std::any_of(all.begin(), all.end(), [wd](const FileWrites* w) {
            return w->folderWatch_ == wd || w->fileWatch_ == wd
                   || std::any_of(w->above_.begin(), w->above_.end(), [wd](const Above& a) { return a.watch == wd; });
        });
        if (wd >= 0 && !shared)
            ::inotify_rm_watch(reports(), wd);
    }
    folderWatch_ = fileWatch_ = -1;
    above_.clear();
    aboveWatched_ = false;
    written_ = true;
}

quint64 FileWrites::nameMark()
{
    if (!watching() || !aboveWatched_)
        return 0;
    collect();
    return watching() && aboveWatched_ ? nameMark_ : 0;
}

bool FileWrites::written()
{
    if (!watching())
        return true;
    collect();
    return written_;
}

void FileWrites::collect()
{
    const int fd = reports();
    if (fd < 0 || watches().empty())
        return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN) {
            // Reports that cannot be read say nothing: every file counts as
            // written, and its name as moved.
            for (FileWrites* w : watches()) {
                w->written_ = true;
                w->nameMark_ = newNameMark();
            }
            return;
        }
        if (got <= 0)
            return;
        // The kernel hands out reports while the next one fits: with room
        // left for the longest report, none was waiting behind these, and
        // asking again would only be told so (a report made since then is
        // taken in by the next look, as one made just after this one).
        const bool allTaken = size_t(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer;
        for (const char* at = buffer; at < buffer + got;) {
            const auto* report = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + report->len;
            const QByteArrayView name =
                report->len ? QByteArrayView(report->name, qstrnlen(report->name, report->len)) : QByteArrayView();
            for (FileWrites* w : watches()) {
                const bool mine = report->wd == w->fileWatch_ || report->wd == w->folderWatch_;
                if ((report->mask & IN_Q_OVERFLOW) || report->wd == w->fileWatch_
                    || (report->wd == w->folderWatch_ && namesFileOrJournal(name, w->name_)))
                    w->written_ = true;
                // The name given to another file or to none, or the folder
                // moved (a journal's name says nothing of where the name leads).
                constexpr uint32_t nameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
                if ((report->mask & IN_Q_OVERFLOW)
                    || (report->wd == w->folderWatch_
                        && ((report->mask & IN_MOVE_SELF) || ((report->mask & nameChanges) && name == w->name_))))
                    w->nameMark_ = newNameMark();
                // A folder on the way renamed, or no longer watched (its
                // renames would go unseen).
                for (const Above& a : w->above_) {
                    if (report->wd != a.watch)
                        continue;
                    if ((report->mask & (IN_MOVED_FROM | IN_MOVED_TO)) && name == a.name)
                        w->nameMark_ = newNameMark();
                    if (report->mask & IN_IGNORED)
                        w->aboveWatched_ = false;
                }
                // A watch the kernel ended: the file counts as written from
                // now on, until it is watched anew.
                if (mine && (report->mask & IN_IGNORED)) {
                    w->folderWatch_ = w->fileWatch_ = -1;
                    w->written_ = true;
                    w->nameMark_ = newNameMark();
                }
            }
        }
        if (allTaken)
            return;
    }
}

bool namesCanonically(const QString& name, const QString& canonical)
{
    const QFileInfo info(name);
    return !canonical.isEmpty() && info.absoluteFilePath() == canonical && info.canonicalFilePath() == canonical;
}

void NameLead::found(const QString& name, const QString& canonicalPath, quint64 markNow, quint64 folderChangesNow)
{
    if (markNow == mark && folderChangesNow == folderChanges)
        return;
    canonical = markNow != 0 && namesCanonically(name, canonicalPath);
    relative = QFileInfo(name).isRelative();
    mark = markNow;
    folderChanges = folderChangesNow;
}

} // namespace platform
