#include "contest/PrefixTable.h"

#include "platform/Database.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <map>
#include <vector>

namespace prefix {

struct TableData
{
    std::vector<CountryRecord> records;
    // Upper-cased Prefix -> position in records.
    QHash<QString, int> byKey;
};

namespace {

struct CacheEntry
{
    qint64 size = -1;
    QDateTime modified;
    std::shared_ptr<const TableData> data;
};

std::map<QString, CacheEntry>& cache()
{
    static std::map<QString, CacheEntry> c;
    return c;
}

int& opened()
{
    static int n = 0;
    return n;
}

QString text(const platform::Recordset& rs, const char* name)
{
    const QVariant v = rs.field(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

std::shared_ptr<const TableData> readTable(const QString& path)
{
    platform::OpenOptions options;
    options.readOnly = true;
    platform::Database db(path, options);
    auto data = std::make_shared<TableData>();
    {
        platform::Recordset rs = db.openTable(QStringLiteral("Country"), platform::LockMode::ReadOnly);
        data->records.reserve(rs.RecordCount());
        const int n = rs.RecordCount();
        if (n > 0)
            rs.MoveFirst();
        for (int i = 0; i < n; ++i) {
            CountryRecord r;
            r.Prefix = text(rs, "Prefix");
            r.Entity = text(rs, "Entity");
            r.Name = text(rs, "Name");
            r.MulAbrev = text(rs, "MulAbrev");
            r.CONT = text(rs, "CONT");
            r.CQZone = text(rs, "CQZone");
            r.ITUzone = text(rs, "ITUzone");
            r.Lat = rs.field(QStringLiteral("Lat")).toDouble();
            r.Lng = rs.field(QStringLiteral("Lng")).toDouble();
            r.Call = text(rs, "Call");
            const QString key = r.Prefix.toUpper();
            // The index gives the first record of a key; a second one is never seen.
            if (!data->byKey.contains(key)) {
                data->byKey.insert(key, static_cast<int>(data->records.size()));
                data->records.push_back(std::move(r));
            }
            if (i + 1 < n)
                rs.MoveNext();
        }
    }
    db.close();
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

PrefixTable::PrefixTable(PrefixTable&& other) noexcept : data_(std::move(other.data_)) {}

PrefixTable& PrefixTable::operator=(PrefixTable&& other) noexcept
{
    if (this != &other) {
        close();
        data_ = std::move(other.data_);
    }
    return *this;
}

void PrefixTable::open(const QString& path)
{
    close();
    QFileInfo info(path);
    if (!info.exists()) {
        // Let the database layer find a case-blind match or raise its error.
        auto data = readTable(path);
        data_ = data;
        ++opened();
        return;
    }
    const QString canonical = info.canonicalFilePath();
    CacheEntry& entry = cache()[canonical];
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    if (!entry.data || entry.size != size || entry.modified != modified) {
        entry.data = readTable(canonical);
        entry.size = size;
        entry.modified = modified;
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

const CountryRecord* PrefixTable::seek(const QString& key) const
{
    if (!data_)
        throw platform::RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    const auto it = data_->byKey.constFind(upperKey(key));
    if (it == data_->byKey.constEnd())
        return nullptr;
    return &data_->records[static_cast<size_t>(it.value())];
}

int PrefixTable::size() const { return data_ ? static_cast<int>(data_->records.size()) : 0; }

int PrefixTable::openCount() { return opened(); }

void PrefixTable::clearCache() { cache().clear(); }

QString searchKey(const QString& call, int L)
{
    int S = static_cast<int>(call.indexOf(u'/')) + 1;
    if (call.contains(QLatin1String("/M")))
        S = 0;
    if (S > 0 && L > S)
        return call.mid(S, L - S);
    return call.left(L);
}

QString wpxPrefixOf(const QString& call)
{
    for (int i = static_cast<int>(call.size()); i >= 2; --i) {
        const QChar c = call.at(i - 2);
        if (c >= u'0' && c <= u'9') {
            if (i - 1 == 1)
                return call.left(2);
            return call.left(i - 1);
        }
    }
    return QString();
}

Match findLongest(const PrefixTable& table, const QString& call)
{
    Match m;
    for (int L = call.isEmpty() ? 1 : static_cast<int>(call.size()); L >= 1; --L) {
        m.key = searchKey(call, L);
        m.L = L;
        m.rec = table.seek(m.key);
        if (m.rec)
            return m;
    }
    return m;
}

} // namespace prefix
