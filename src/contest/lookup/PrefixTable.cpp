#include "contest/lookup/PrefixTable.h"

#include <QSet>

#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "platform/db/FileWrites.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace prefix {

struct TableData
{
    std::vector<CountryRecord> records;
    // Upper-cased Prefix -> position in records.
    QHash<QString, int> byKey;
    // The same for the keys that pack into one number (packedKey): a seek
    // of such a key, nearly every seek the search of a call makes and most
    // of them misses, is answered without a string made or compared (and
    // without the division a prime-sized table's bucket costs).
    QHash<quint64, int> byPacked;
    // Two bits of every packed key set in a small table that stays in the
    // cache: most seeks of a call's search are of keys the table lacks, and
    // a key with either bit clear is known absent without a probe of the
    // large hash (whose probes each miss the cache).
    static constexpr quint64 kFilterBits = quint64(1) << 18;
    std::vector<quint64> packedFilter = std::vector<quint64>(kFilterBits / 64, 0);
    static std::pair<quint64, quint64> filterBits(quint64 packed)
    {
        const quint64 h = packed * 0x9E3779B97F4A7C15ull;
        return {(h >> 46) & (kFilterBits - 1), (h >> 20) & (kFilterBits - 1)};
    }
    void addToFilter(quint64 packed)
    {
        const auto [a, b] = filterBits(packed);
        packedFilter[size_t(a / 64)] |= quint64(1) << (a % 64);
        packedFilter[size_t(b / 64)] |= quint64(1) << (b % 64);
    }
    bool mayHold(quint64 packed) const
    {
        const auto [a, b] = filterBits(packed);
        return (packedFilter[size_t(a / 64)] >> (a % 64) & 1) && (packedFilter[size_t(b / 64)] >> (b % 64) & 1);
    }
    // The records never change once read: an answer found in them holds as
    // long as the copy lives.
    mutable PrefixTable::LastSearch lastSearch;
};

namespace {

// A key of up to 12 digits, letters (either case) and strokes as one number,
// each character a digit of base 38 from 1 up, so that two keys give the
// same number only when they are the same without regard to case; false
// for any other key.
bool packedKey(QStringView key, quint64& packed)
{
    constexpr qsizetype kLongest = 12; // 38^12 < 2^64
    if (key.size() > kLongest)
        return false;
    quint64 v = 0;
    for (QChar ch : key) {
        const char16_t c = ch.unicode();
        quint64 code;
        if (c >= u'0' && c <= u'9')
            code = 1 + (c - u'0');
        else if (c >= u'A' && c <= u'Z')
            code = 11 + (c - u'A');
        else if (c >= u'a' && c <= u'z')
            code = 11 + (c - u'a');
        else if (c == u'/')
            code = 37;
        else
            return false;
        v = v * 38 + code;
    }
    packed = v;
    return true;
}

// What was read from one file, and how the file stood then.
struct CacheEntry
{
    // The file read: which one it is, and how large and how old it was.
    // Another file put under the name can be as large and bear the same
    // time (two files written within one tick of the file system's clock).
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = -1;
    QDateTime modified;
    // A read-only connection kept open to the file: its data version changes
    // when another connection has committed a change, even one that still
    // sits in the write-ahead log and leaves the file's size and time alone.
    std::unique_ptr<platform::Database> db;
    qint64 version = -1;
    std::shared_ptr<const TableData> data;
    // The kernel's reports of writes into the file: while none came since
    // the data version was last read, the version stands, whichever process
    // would have written.
    platform::FileWrites writes;
};

std::map<QString, CacheEntry>& cache()
{
    static std::map<QString, CacheEntry> c;
    static const bool cleanup = [] {
        // The kept connections close while Qt is still there.
        qAddPostRoutine(PrefixTable::clearCache);
        return true;
    }();
    (void)cleanup;
    return c;
}

int& opened()
{
    static int n = 0;
    return n;
}

// How many SameFileSpans are alive, and the names whose file was asked
// since the first of them began.
int& sameFileSpans()
{
    static int n = 0;
    return n;
}
// A span asks one or two names: a list kept at its size is cheaper to
// search and to empty than a hash made and let go of for every span. Each
// name holds the copy of the table it was opened on in the span, until a
// copy is read anew or let go of by the cache.
struct AskedNames
{
    struct Asked
    {
        QString name;
        std::shared_ptr<const TableData> data;
    };
    std::vector<Asked> names;
    Asked* find(const QString& name)
    {
        for (Asked& a : names)
            if (a.name == name)
                return &a;
        return nullptr;
    }
    void insert(const QString& name, const std::shared_ptr<const TableData>& data)
    {
        if (Asked* a = find(name))
            a->data = data;
        else
            names.push_back({name, data});
    }
    // The names stay asked; their copies are taken from the cache again.
    void forgetTables()
    {
        for (Asked& a : names)
            a.data.reset();
    }
    void clear() { names.clear(); }
};
AskedNames& askedInSpan()
{
    static AskedNames names;
    return names;
}

platform::OpenOptions readOnly()
{
    platform::OpenOptions options;
    options.readOnly = true;
    return options;
}

// The whole table in one read, its rows in the table's order and each value
// as a recordset reads it: a walk through a recordset would ask the file's
// data version again at every row.
std::shared_ptr<const TableData> readTable(platform::Database& db)
{
    auto data = std::make_shared<TableData>();
    const QString table = QStringLiteral("Country");
    const QList<platform::FieldInfo> fields = db.fields(table);
    const QString sql = QStringLiteral("SELECT * FROM Country ORDER BY rowid");
    const auto at = [&fields](const char* name) {
        const QLatin1StringView wanted(name);
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    };
    const int prefixAt = at("Prefix"), entityAt = at("Entity"), nameAt = at("Name"), mulAt = at("MulAbrev"),
              contAt = at("CONT"), cqAt = at("CQZone"), ituAt = at("ITUzone"), latAt = at("Lat"), lngAt = at("Lng"),
              callAt = at("Call"), headingAt = at("Heading"), distanceAt = at("Distance"), arrlAt = at("ARRL");
    // One record from its fields' texts and numbers.
    const auto add = [&](const auto& text, const auto& number) {
        CountryRecord r;
        r.Prefix = text(prefixAt);
        r.Entity = text(entityAt);
        r.Name = text(nameAt);
        r.MulAbrev = text(mulAt);
        r.CONT = text(contAt);
        r.CQZone = text(cqAt);
        r.ITUzone = text(ituAt);
        r.Lat = number(latAt);
        r.Lng = number(lngAt);
        r.Call = text(callAt);
        r.Heading = text(headingAt);
        r.Distance = text(distanceAt);
        r.ARRL = text(arrlAt);
        const QString key = r.Prefix.toUpper();
        // The index gives the first record of a key; a second one is never seen.
        if (!data->byKey.contains(key)) {
            const int at = static_cast<int>(data->records.size());
            data->byKey.insert(key, at);
            quint64 packed = 0;
            if (packedKey(key, packed)) {
                data->byPacked.insert(packed, at);
                data->addToFilter(packed);
            }
            data->records.push_back(std::move(r));
        }
    };
    // The table read straight from the file: a record's entity, name,
    // zones and the rest repeat those of the records before it, so each
    // stored text of a field is turned into text once and shared.
    std::vector<QHash<QByteArray, QString>> texts(static_cast<size_t>(fields.size()));
    const bool read = db.eachStoredRow(sql, {}, [&](const platform::StoredRow& row) {
        const auto value = [&](int field) {
            return field < 0 || field >= row.size() ? QVariant() : row.value(field, fields[field]);
        };
        const auto plainText = [&](int field) {
            const QVariant v = value(field);
            return v.isNull() ? QString() : v.toString();
        };
        const auto text = [&](int field) {
            // The prefix and the call are each a record's own.
            if (field < 0 || field >= row.size() || field == prefixAt || field == callAt)
                return plainText(field);
            const platform::StoredValue stored = row.read(field);
            if (stored.kind != platform::StoredValue::Text)
                return plainText(field);
            QHash<QByteArray, QString>& seen = texts[static_cast<size_t>(field)];
            // Looked for without a copy of the bytes; only a text not seen
            // before is kept, in a copy of its own.
            const QByteArray bytes = QByteArray::fromRawData(stored.bytes.data(), stored.bytes.size());
            if (const auto it = seen.constFind(bytes); it != seen.constEnd())
                return *it;
            return *seen.insert(stored.bytes.toByteArray(), plainText(field));
        };
        add(text, [&](int field) { return value(field).toDouble(); });
    });
    if (!read) {
        const std::vector<QVariantList> rows = db.tableRows(table, sql);
        data->records.reserve(rows.size());
        for (const QVariantList& row : rows)
            add(
                [&row](int field) {
                    if (field < 0 || field >= row.size() || row[field].isNull())
                        return QString();
                    return row[field].toString();
                },
                [&row](int field) { return field < 0 || field >= row.size() ? 0.0 : row[field].toDouble(); });
    }
    return data;
}

// Upper-cases only when needed: typed calls are nearly always upper case.
QString upperKey(const QString& key)
{
    for (QChar c : key)
        if (c.isLower())
            return key.toUpper();
    return key;
}

} // namespace

PrefixTable::~PrefixTable() { close(); }

PrefixTable::PrefixTable(PrefixTable&& other) noexcept
    : data_(std::move(other.data_)), ownSearch_(std::move(other.ownSearch_))
{
}

PrefixTable& PrefixTable::operator=(PrefixTable&& other) noexcept
{
    if (this != &other) {
        close();
        data_ = std::move(other.data_);
        ownSearch_ = std::move(other.ownSearch_);
    }
    return *this;
}

namespace {

// A file as a stat of it finds it: where it is and how it stands now.
struct PrefixFileState
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const PrefixFileState& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
               && modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::optional<PrefixFileState> prefixFileState(const QByteArray& encodedPath)
{
    struct stat st = {};
    if (::stat(encodedPath.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return PrefixFileState{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

std::optional<PrefixFileState> prefixFileState(const QString& path) { return prefixFileState(QFile::encodeName(path)); }

// Each spelling of a path opened so far: the file it named and the file's
// state then. The look-ups open the table on every call and every record of
// a rescan: a spelling whose file still stands as it stood is taken to its
// copy without the name being resolved again.
struct PrefixSpelling
{
    QString canonical;
    // The name the spelling found on the disk ("prefix.mdb" finds
    // "PREFIX.MDB"): its state is looked at without searching the folder.
    QString onDisk;
    QByteArray encodedOnDisk; // the name as the file system is asked for it
    PrefixFileState state;
    // The spelling, last found on the disk by its own case: while it leads
    // where it led then and nothing was written, the file stands as it
    // stood, so it is not even looked at.
    platform::NameLead lead;
};

std::map<QString, PrefixSpelling>& prefixSpellings()
{
    static std::map<QString, PrefixSpelling> s;
    return s;
}

} // namespace

PrefixTable::SameFileSpan::SameFileSpan()
{
    if (sameFileSpans()++ == 0)
        askedInSpan().clear();
}
PrefixTable::SameFileSpan::~SameFileSpan()
{
    if (--sameFileSpans() == 0)
        askedInSpan().clear();
}

void PrefixTable::open(const QString& path)
{
    close();
    if (sameFileSpans() > 0) {
        if (AskedNames::Asked* asked = askedInSpan().find(path)) {
            if (asked->data) {
                data_ = asked->data;
                ++opened();
                return;
            }
            const auto known = prefixSpellings().find(path);
            if (known != prefixSpellings().end()) {
                const auto it = cache().find(known->second.canonical);
                if (it != cache().end() && it->second.data && it->second.db) {
                    data_ = it->second.data;
                    asked->data = data_;
                    ++opened();
                    return;
                }
            }
        }
    }
    const auto known = prefixSpellings().find(path);
    const quint64 folderChanges = platform::currentFolderChanges();
    quint64 mark = 0; // the name's mark before the state below is taken
    if (known != prefixSpellings().end() && known->second.onDisk == path) {
        const PrefixSpelling& spelling = known->second;
        const auto it = cache().find(spelling.canonical);
        if (it != cache().end() && it->second.data && it->second.db) {
            CacheEntry& entry = it->second;
            mark = entry.writes.nameMark();
            if (spelling.lead.stands(mark, folderChanges) && !entry.writes.seenWritten()) {
                data_ = entry.data;
                ++opened();
                if (sameFileSpans() > 0)
                    askedInSpan().insert(path, data_);
                return;
            }
        }
    }
    // A spelling that found its file under another case looks at that file,
    // as long as no file of the spelling itself has appeared since.
    const bool otherCase = known != prefixSpellings().end() && known->second.onDisk != path;
    QString onDisk = otherCase && !prefixFileState(path) ? known->second.onDisk : path;
    std::optional<PrefixFileState> now = known != prefixSpellings().end() && known->second.onDisk == onDisk
                                             ? prefixFileState(known->second.encodedOnDisk)
                                             : prefixFileState(onDisk);
    if (now) {
        if (known != prefixSpellings().end() && known->second.state == *now) {
            const auto it = cache().find(known->second.canonical);
            if (it != cache().end() && it->second.data && it->second.db) {
                CacheEntry& entry = it->second;
                try {
                    // A connection closed under the copy (every connection of
                    // the program closed, as at its end) has no version to ask:
                    // the copy stands only while no write was reported.
                    if (!entry.writes.written() || (entry.db->isOpen() && entry.db->dataVersion() == entry.version)) {
                        // The version just read covers every report taken in before it.
                        entry.writes.settle();
                        if (PrefixSpelling& spelling = known->second; spelling.onDisk == path)
                            spelling.lead.found(path, spelling.canonical, mark, folderChanges);
                        data_ = entry.data;
                        ++opened();
                        if (sameFileSpans() > 0)
                            askedInSpan().insert(path, data_);
                        return;
                    }
                } catch (...) {
                    askedInSpan().forgetTables();
                    cache().erase(it);
                    prefixSpellings().erase(known);
                    throw;
                }
            }
        }
    }
    // The state is taken before the file is read: a change after it is seen
    // at the next opening.
    if (!now) {
        onDisk = platform::resolveCase(path);
        now = prefixFileState(onDisk);
    }
    openResolved(path);
    if (now && data_) {
        prefixSpellings()[path] =
            PrefixSpelling{QFileInfo(onDisk).canonicalFilePath(), onDisk, QFile::encodeName(onDisk), *now, {}};
        if (sameFileSpans() > 0)
            askedInSpan().insert(path, data_);
    }
}

void PrefixTable::openResolved(const QString& path)
{
    // The file is found by a case-blind match of its name, as every file of
    // the program is, and its copy is shared by every spelling.
    QFileInfo info(platform::resolveCase(path));
    if (!info.exists()) {
        // Let the database layer find a case-blind match or raise its error.
        platform::Database db(path, readOnly());
        data_ = readTable(db);
        db.close();
        ++opened();
        return;
    }
    const QString canonical = info.canonicalFilePath();
    CacheEntry& entry = cache()[canonical];
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const std::optional<PrefixFileState> state = prefixFileState(canonical);
    const dev_t device = state ? state->device : 0;
    const ino_t inode = state ? state->inode : 0;
    // A file written anew (replaced by another) is reached by a new connection.
    const bool fileChanged = !entry.data || entry.device != device || entry.inode != inode || entry.size != size
                             || entry.modified != modified;
    // A new connection's data version says nothing of what a closed one read.
    const bool reconnected = entry.db && !entry.db->isOpen();
    try {
        if (fileChanged || !entry.db || reconnected)
            entry.db = std::make_unique<platform::Database>(canonical, readOnly());
        // Watched from before its version is read: a write after the read is reported.
        entry.writes.watch(canonical);
        platform::FileWrites::collect();
        qint64 version = entry.db->dataVersion();
        if (fileChanged || reconnected || version != entry.version) {
            // A change may have altered the table's layout too (an older file
            // given its new fields): the kept connection's prepared statements
            // and catalogue would not know it, so the table is read through a
            // new one.
            if (!fileChanged && !reconnected) {
                entry.db = std::make_unique<platform::Database>(canonical, readOnly());
                version = entry.db->dataVersion();
            }
            entry.data = readTable(*entry.db);
            askedInSpan().forgetTables();
            entry.version = version;
            entry.device = device;
            entry.inode = inode;
            entry.size = size;
            entry.modified = modified;
        }
        entry.writes.settle();
    } catch (...) {
        askedInSpan().forgetTables();
        cache().erase(canonical);
        throw;
    }
    data_ = entry.data;
    ++opened();
}

void PrefixTable::close()
{
    if (data_) {
        data_.reset();
        --opened();
    }
}

const CountryRecord* PrefixTable::seek(const QString& key) const { return seek(QStringView(key)); }

const CountryRecord* PrefixTable::seek(QStringView key) const
{
    if (!data_)
        throw platform::RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    quint64 packed = 0;
    if (packedKey(key, packed)) {
        if (!data_->mayHold(packed))
            return nullptr;
        const auto found = data_->byPacked.constFind(packed);
        return found == data_->byPacked.constEnd() ? nullptr : &data_->records[static_cast<size_t>(found.value())];
    }
    const auto it = data_->byKey.constFind(upperKey(key.toString()));
    if (it == data_->byKey.constEnd())
        return nullptr;
    return &data_->records[static_cast<size_t>(it.value())];
}

std::span<const CountryRecord> PrefixTable::records() const
{
    if (!data_)
        return {};
    return {data_->records.data(), data_->records.size()};
}

PrefixTable::LastSearch* PrefixTable::lastSearch() const
{
    if (!data_)
        return nullptr;
    if (!ownSearch_)
        return &data_->lastSearch;
    if (ownSearch_->of != data_.get())
        *ownSearch_ = {data_.get(), {}};
    return &ownSearch_->search;
}

void PrefixTable::keepOwnLastSearch()
{
    if (!ownSearch_)
        ownSearch_ = std::make_unique<OwnSearch>();
}

int PrefixTable::size() const { return data_ ? static_cast<int>(data_->records.size()) : 0; }

int PrefixTable::openCount() { return opened(); }

void PrefixTable::clearCache()
{
    askedInSpan().forgetTables();
    cache().clear();
    prefixSpellings().clear();
}

QString storedEntityCode(const QString& primaryPrefix)
{
    static const QStringList kClashing{QStringLiteral("CT"), QStringLiteral("HI"), QStringLiteral("OH"),
                                       QStringLiteral("OK"), QStringLiteral("ON"), QStringLiteral("PA"),
                                       QStringLiteral("TN"), QStringLiteral("LA")};
    return kClashing.contains(primaryPrefix) ? primaryPrefix + u'_' : primaryPrefix;
}

QString primaryPrefixOf(const QString& entityCode)
{
    return entityCode.endsWith(u'_') ? entityCode.chopped(1) : entityCode;
}

} // namespace prefix
