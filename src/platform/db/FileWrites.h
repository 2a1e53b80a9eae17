#pragma once
// The kernel's reports of writes into a database file (inotify), by this
// process or any other: through the file itself and through its folder (the
// file by its name, and the journals named after it: its write-ahead log and
// its rollback journal; a file replaced, removed or made anew under the
// name). Every commit writes the write-ahead log or the file, so while no
// report came, no commit was made since. (The shared-memory index is written
// through a mapping, which reports nothing, but holds no data of its own.)
//
// All watches of the process share one descriptor; a look by any of them
// takes in the reports of all. A watch in a folder that another watch also
// watches shares the kernel's watch of it.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace platform {

class FileWrites
{
public:
    FileWrites() = default;
    ~FileWrites();
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    // Watches the file at its canonical path as it stands now (a watch of
    // another file ends first). It counts as written until settle().
    void watch(const QString& canonical);
    void stop();
    // Whether both watches are in place: false where the kernel gives no
    // reports, and after a watch the kernel ended (its file or folder gone).
    bool watching() const { return folderWatch_ >= 0 && fileWatch_ >= 0; }
    // Takes in the reports that came since the last look: whether the file
    // may have been written since the last settle(). Always true while not
    // watching.
    bool written();
    // What the file held was read after the last look: only reports taken
    // in from now on count.
    void settle() { written_ = !watching(); }
    // Whether the last look found the file written (no new look).
    bool seenWritten() const { return !watching() || written_; }

    // Takes in the reports that came since the last look, and marks how the
    // file's path stands: two looks give the same mark while nothing was
    // reported to have replaced, removed or made anew the file under its
    // name, nor moved or removed its folder, nor renamed a folder on the way
    // to it. Zero while not watching (or a folder above cannot be watched);
    // a new watch starts a mark never handed out before.
    quint64 nameMark();

    // Takes in the reports of every watch of the process.
    static void collect();

private:
    int folderWatch_ = -1;
    int fileWatch_ = -1;
    // Each folder above the file's own, and the name in it that leads on
    // toward the file.
    struct Above
    {
        int watch;
        QByteArray name;
    };
    std::vector<Above> above_;
    bool aboveWatched_ = false; // every folder above reports its renames
    QByteArray name_; // the file's name in its folder, its journals are named after it
    bool written_ = true;
    quint64 nameMark_ = 0;
};

// Whether the name (absolute, or relative to the current folder) is spelt
// as the canonical path of the file it names and that path is the given
// one: no symbolic link, no "." or ".." on the way. Such a name leads
// along that path to the file for as long as a watch of the file reports
// nothing on the way moved (FileWrites::nameMark).
bool namesCanonically(const QString& name, const QString& canonical);

// What a file name, last found to lead to a watched file, needs for being
// taken there again without asking the file system: the watch's mark of the
// file's path then (FileWrites::nameMark), whether the name was then the
// file's canonical path, and, for a relative name, the count of the current
// folder's changes (currentFolderChanges).
struct NameLead
{
    bool canonical = false;
    bool relative = false;
    quint64 mark = 0;
    quint64 folderChanges = 0;

    // The name leads where it led when last found.
    bool stands(quint64 markNow, quint64 folderChangesNow) const
    {
        return markNow != 0 && canonical && markNow == mark && (!relative || folderChangesNow == folderChanges);
    }
    // The name found again to lead to the file at canonicalPath: after a
    // change the watch reported, or one of the current folder, whether the
    // name is the file's canonical path is asked anew.
    void found(const QString& name, const QString& canonicalPath, quint64 markNow, quint64 folderChangesNow);
    // The name found to lead to another file: nothing is known of it.
    void forget() { *this = NameLead{}; }
};

} // namespace platform
