#pragma once
// Watches what of each write-ahead log has reached the disk: while one of
// these lives, every SQLite file opened goes through a layer over the
// library's own file system that notes, per write-ahead log, whether a
// write came after its last sync. Connections opened before it are not
// watched; those opened while it lives keep the layer after it ends.
#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <map>
#include <new>
#include <mutex>
#include <string>

namespace qvktest {

class WalSyncWatch
{
public:
    WalSyncWatch()
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.logs.clear();
        if (!s.real) {
            s.real = sqlite3_vfs_find(nullptr);
            s.vfs = *s.real;
            s.vfs.zName = "qvktest-walsync";
            s.vfs.szOsFile = int(sizeof(File)) + s.real->szOsFile;
            s.vfs.xOpen = &open;
        }
        sqlite3_vfs_register(&s.vfs, 1);
    }
    ~WalSyncWatch()
    {
        failSyncs(false);
        sqlite3_vfs_register(state().real, 1);
    }
    WalSyncWatch(const WalSyncWatch&) = delete;
    WalSyncWatch& operator=(const WalSyncWatch&) = delete;

    // Whether the write-ahead log of the file was written since its last sync.
    bool unsynced(const QString& logFile) const { return find(logFile).unsynced; }
    // The syncs of that log so far.
    int syncs(const QString& logFile) const { return find(logFile).syncs; }
    // From now on every sync of a write-ahead log fails as a disk's would
    // (until this ends, or it is set off).
    void failSyncs(bool fail)
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.failing = fail;
    }

private:
    struct Log
    {
        bool unsynced = false;
        int syncs = 0;
    };
    struct State
    {
        std::mutex mutex;
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods[4]{}; // by the real file's version
        std::map<std::string, Log> logs;
        bool failing = false;
    };
    struct File
    {
        sqlite3_file base;
        sqlite3_file* real;
        std::string wal; // the log's name, empty for any other file
    };
    static State& state()
    {
        static State s;
        return s;
    }
    Log find(const QString& logFile) const
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        for (const auto& [name, log] : s.logs)
            if (QString::fromStdString(name).endsWith(logFile + QStringLiteral("-wal")))
                return log;
        return {};
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        State& s = state();
        auto* file = reinterpret_cast<File*>(f);
        new (file) File{};
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = s.real->xOpen(s.real, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK || !file->real->pMethods) {
            file->base.pMethods = nullptr;
            return rc;
        }
        if ((flags & SQLITE_OPEN_WAL) && name)
            file->wal = name;
        const int version = std::min(file->real->pMethods->iVersion, 3);
        sqlite3_io_methods& m = s.methods[version];
        std::lock_guard lock(s.mutex);
        if (!m.xClose) {
            m = *file->real->pMethods;
            m.iVersion = version;
            m.xClose = &close;
            m.xWrite = &write;
            m.xTruncate = &truncate;
            m.xSync = &sync;
            m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
            m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
            m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
            m.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
            m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
            if (version >= 2) {
                m.xShmMap = [](sqlite3_file* f, int p, int sz, int e, void volatile** out) { return real(f)->pMethods->xShmMap(real(f), p, sz, e, out); };
                m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
                m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
                m.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
            }
            if (version >= 3) {
                m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return real(f)->pMethods->xFetch(real(f), at, n, p); };
                m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); };
            }
        }
        file->base.pMethods = &m;
        return rc;
    }
    static void note(sqlite3_file* f, bool written)
    {
        auto* file = reinterpret_cast<File*>(f);
        if (file->wal.empty())
            return;
        State& s = state();
        std::lock_guard lock(s.mutex);
        Log& log = s.logs[file->wal];
        if (written) {
            log.unsynced = true;
            return;
        }
        ++log.syncs;
        log.unsynced = false;
    }
    static int close(sqlite3_file* f)
    {
        const int rc = real(f)->pMethods->xClose(real(f));
        reinterpret_cast<File*>(f)->~File();
        return rc;
    }
    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at)
    {
        const int rc = real(f)->pMethods->xWrite(real(f), p, n, at);
        note(f, true);
        return rc;
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size)
    {
        const int rc = real(f)->pMethods->xTruncate(real(f), size);
        note(f, true);
        return rc;
    }
    static int sync(sqlite3_file* f, int flags)
    {
        if (!reinterpret_cast<File*>(f)->wal.empty()) {
            State& s = state();
            std::lock_guard lock(s.mutex);
            if (s.failing)
                return SQLITE_IOERR_FSYNC;
        }
        const int rc = real(f)->pMethods->xSync(real(f), flags);
        if (rc == SQLITE_OK)
            note(f, false);
        return rc;
    }
};

} // namespace qvktest
