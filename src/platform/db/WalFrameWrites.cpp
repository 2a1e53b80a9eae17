#include "platform/db/WalFrameWrites.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace platform::detail {

namespace {

constexpr int kFrameHeader = 24;              // a frame's header, before its page
// The library's own file writes at most 128 KiB less a byte in one call.
constexpr size_t kMostWritten = size_t(64) * 1024;
constexpr size_t kMostHeld = size_t(512) * 1024; // held at most, then handed on

// A file opened through the layer: the library's own file behind it, and
// for a write-ahead log the consecutive writes held for it.
struct HeldFile
{
    sqlite3_file base; // first: the library sees this
    sqlite3_file* real = nullptr;
    bool log = false;            // a write-ahead log
    HeldFile* logOf = nullptr;   // for a database: its write-ahead log, while open
    HeldFile* database = nullptr; // for a write-ahead log: its database, while open
    std::vector<char> held;
    sqlite3_int64 heldAt = 0;      // the file offset of held's first byte
    sqlite3_int64 commitPage = -1; // where the page of the commit frame just held begins
    int failed = SQLITE_OK;        // a hand-on that failed where no answer could tell it
};

HeldFile* held(sqlite3_file* f) { return reinterpret_cast<HeldFile*>(f); }

// Hands the held writes on in one write. On failure nothing stays held, as
// an unheld write that failed leaves nothing to write.
int handOn(HeldFile& f)
{
    if (f.held.empty())
        return SQLITE_OK;
    int rc = SQLITE_OK;
    for (size_t done = 0; done < f.held.size() && rc == SQLITE_OK; done += kMostWritten) {
        const size_t n = std::min(kMostWritten, f.held.size() - done);
        rc = f.real->pMethods->xWrite(f.real, f.held.data() + done, int(n), f.heldAt + sqlite3_int64(done));
    }
    f.held.clear();
    f.commitPage = -1;
    return rc;
}

// Before a call that cannot answer an error: a failure is told by the
// log's next write, read or sync.
void handOnQuietly(HeldFile* f)
{
    if (f && f->failed == SQLITE_OK)
        f->failed = handOn(*f);
}

// A failure kept for the next answer, or the hand-on of what is held.
int settle(HeldFile& f)
{
    if (f.failed != SQLITE_OK)
        return std::exchange(f.failed, SQLITE_OK);
    return handOn(f);
}

bool namesDatabaseSize(const void* header)
{
    const auto* b = static_cast<const unsigned char*>(header);
    return (b[4] | b[5] | b[6] | b[7]) != 0;
}

int logWrite(HeldFile& f, const void* data, int amount, sqlite3_int64 at)
{
    if (f.failed != SQLITE_OK)
        return std::exchange(f.failed, SQLITE_OK);
    if (!f.held.empty() && at != f.heldAt + sqlite3_int64(f.held.size()))
        if (const int rc = handOn(f); rc != SQLITE_OK)
            return rc;
    if (f.held.empty())
        f.heldAt = at;
    const auto* bytes = static_cast<const char*>(data);
    f.held.insert(f.held.end(), bytes, bytes + amount);
    if (amount == kFrameHeader && namesDatabaseSize(data)) {
        f.commitPage = at + kFrameHeader;
    } else if (at == f.commitPage) {
        // The commit frame is whole: the commit is in the file now.
        return handOn(f);
    }
    if (f.held.size() >= kMostHeld)
        return handOn(f);
    return SQLITE_OK;
}

// ---- The file methods: a database's and a log's go to the library's own
// file; a log's first hand on what they hold, a database's what its log
// holds where another connection may look next.

int fileClose(sqlite3_file* file)
{
    HeldFile& f = *held(file);
    int rc = SQLITE_OK;
    if (f.log) {
        rc = settle(f);
        if (f.database)
            f.database->logOf = nullptr;
    } else if (f.logOf) {
        handOnQuietly(f.logOf);
        f.logOf->database = nullptr;
    }
    const int closed = f.real->pMethods ? f.real->pMethods->xClose(f.real) : SQLITE_OK;
    f.~HeldFile();
    return rc != SQLITE_OK ? rc : closed;
}

int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 at)
{
    HeldFile& f = *held(file);
    if (f.log)
        return logWrite(f, data, amount, at);
    return f.real->pMethods->xWrite(f.real, data, amount, at);
}

// A method of the library's own file, after a log has handed on what it
// holds (answering a failure instead).
template <auto Method, class... Args>
int settled(sqlite3_file* file, Args... args)
{
    HeldFile& f = *held(file);
    if (f.log)
        if (const int rc = settle(f); rc != SQLITE_OK)
            return rc;
    return (f.real->pMethods->*Method)(f.real, args...);
}

// A method of the library's own file, after the log (or the database's log)
// has handed on what it holds; a failure is told by the log's next answer.
template <auto Method, class... Args>
int quietly(sqlite3_file* file, Args... args)
{
    HeldFile& f = *held(file);
    handOnQuietly(f.log ? &f : f.logOf);
    return (f.real->pMethods->*Method)(f.real, args...);
}

// A method of the library's own file as it is.
template <auto Method, class... Args>
int passed(sqlite3_file* file, Args... args)
{
    HeldFile& f = *held(file);
    return (f.real->pMethods->*Method)(f.real, args...);
}

void fileShmBarrier(sqlite3_file* file)
{
    HeldFile& f = *held(file);
    handOnQuietly(f.log ? &f : f.logOf);
    f.real->pMethods->xShmBarrier(f.real);
}

// The methods for each version the library's own file may have (1 to 3).
const sqlite3_io_methods* methodsFor(int version)
{
    static const auto tables = [] {
        std::array<sqlite3_io_methods, 3> t{};
        for (int v = 1; v <= 3; ++v) {
            sqlite3_io_methods& m = t[size_t(v - 1)];
            m.iVersion = v;
            using M = sqlite3_io_methods;
            m.xClose = fileClose;
            m.xRead = settled<&M::xRead, void*, int, sqlite3_int64>;
            m.xWrite = fileWrite;
            m.xTruncate = settled<&M::xTruncate, sqlite3_int64>;
            m.xSync = settled<&M::xSync, int>;
            m.xFileSize = settled<&M::xFileSize, sqlite3_int64*>;
            m.xLock = quietly<&M::xLock, int>;
            m.xUnlock = quietly<&M::xUnlock, int>;
            m.xCheckReservedLock = passed<&M::xCheckReservedLock, int*>;
            m.xFileControl = quietly<&M::xFileControl, int, void*>;
            m.xSectorSize = passed<&M::xSectorSize>;
            m.xDeviceCharacteristics = passed<&M::xDeviceCharacteristics>;
            if (v >= 2) {
                m.xShmMap = passed<&M::xShmMap, int, int, int, void volatile**>;
                m.xShmLock = quietly<&M::xShmLock, int, int, int>;
                m.xShmBarrier = fileShmBarrier;
                m.xShmUnmap = quietly<&M::xShmUnmap, int>;
            }
            if (v >= 3) {
                m.xFetch = settled<&M::xFetch, sqlite3_int64, int, void**>;
                m.xUnfetch = passed<&M::xUnfetch, sqlite3_int64, void*>;
            }
        }
        return t;
    }();
    return &tables[size_t(std::clamp(version, 1, 3) - 1)];
}

bool isHeldFile(const sqlite3_file* f)
{
    return f && f->pMethods && f->pMethods->xWrite == fileWrite;
}

struct Layer
{
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
};

Layer& layer()
{
    static Layer l;
    return l;
}

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* real = layer().real;
    auto* f = new (file) HeldFile;
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->real->pMethods = nullptr;
    const int rc = real->xOpen(real, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || !f->real->pMethods) {
        // The library closes nothing it could not open; its own file is
        // closed as an open that failed halfway leaves it.
        if (f->real->pMethods)
            f->real->pMethods->xClose(f->real);
        f->~HeldFile();
        file->pMethods = nullptr;
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    f->log = (flags & SQLITE_OPEN_WAL) != 0;
    if (f->log && name) {
        sqlite3_file* db = sqlite3_database_file_object(name);
        if (isHeldFile(db) && !held(db)->log) {
            f->database = held(db);
            held(db)->logOf = f;
        }
        f->held.reserve(64 * 1024);
    }
    f->base.pMethods = methodsFor(f->real->pMethods->iVersion);
    return SQLITE_OK;
}

} // namespace

void installWalFrameWrites()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Layer& l = layer();
        l.real = sqlite3_vfs_find(nullptr);
        if (!l.real)
            return;
        l.vfs = *l.real;
        l.vfs.zName = "qvk-walframes";
        l.vfs.szOsFile = int(sizeof(HeldFile)) + l.real->szOsFile;
        l.vfs.xOpen = layerOpen;
        l.vfs.pNext = nullptr;
        sqlite3_vfs_register(&l.vfs, 1);
    });
}

} // namespace platform::detail
