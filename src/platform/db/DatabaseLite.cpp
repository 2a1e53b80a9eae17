// Statements on an SQLite file through the library's own interface: values
// are bound and read in the storage classes and types Qt's SQLite driver
// gives them, without its per-value copies, parameter names and row caches.
#include "platform/db/DatabaseErrors.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/DatabaseValues.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <sqlite3.h>

namespace platform::detail {

LiteStatement::~LiteStatement() { sqlite3_finalize(stmt); }

namespace {

int waitForLock(void* context, int tries)
{
    auto* c = static_cast<Connection*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        c->busySince = now;
    if (now - c->busySince >= std::chrono::milliseconds(c->busyTimeout))
        return 0;
    // The first tries come sooner: most locks are held for a moment only.
    std::this_thread::sleep_for(tries < 10 ? std::chrono::microseconds(100) : std::chrono::microseconds(1000));
    return 1;
}

} // namespace

void installLockWait(Connection& c)
{
    if (c.lite)
        sqlite3_busy_handler(c.lite, &waitForLock, &c);
}

namespace {

QString lastMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// How a caller's value is bound, by one set of rules whether it is bound at
// once (StatementSink) or made ready to bind later (BoundValues): Null as
// Null, texts, numbers and blobs as they are, a date or time of day as its
// stored text, anything else as its text. A sink takes each storage class;
// a text is taken by `text` when it is a plain text parameter (counted up
// front by the sink), by `otherText` when it is made here.
template <class Sink>
int bindValue(Sink& out, int index, const QVariant& value)
{
    if (isNullValue(value))
        return out.null(index);
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return out.blob(index, value.toByteArray());
    case QMetaType::Int:
    case QMetaType::Bool:
        return out.int32(index, value.toInt());
    case QMetaType::Double:
        return out.real(index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return out.int64(index, value.toLongLong());
    case QMetaType::QDateTime:
        return out.otherText(index, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return out.otherText(index, value.toTime().toString(u"hh:mm:ss.zzz"));
    case QMetaType::QString:
        return out.text(index, *static_cast<const QString*>(value.constData()));
    default:
        return out.otherText(index, value.toString());
    }
}

// A caller's parameter in the form it is stored in: a date or a date and
// time as the stored text, anything else by bindValue.
template <class Sink>
int bindParameter(Sink& out, int index, const QVariant& value)
{
    // Nearly every value of a long run of inserts is a text: told by its
    // type's entry alone (a text is Null only when the variant is).
    const QVariant::Private& d = value.data_ptr();
    const QtPrivate::QMetaTypeInterface* held = d.typeInterface();
    if (held == QtPrivate::qMetaTypeInterfaceForType<QString>() && !d.is_null)
        return out.text(index, *static_cast<const QString*>(value.constData()));
    // A record's numbers and truth values, as bindValue binds them.
    if (!d.is_null) {
        if (held == QtPrivate::qMetaTypeInterfaceForType<int>())
            return out.int32(index, *static_cast<const int*>(value.constData()));
        if (held == QtPrivate::qMetaTypeInterfaceForType<double>())
            return out.real(index, *static_cast<const double*>(value.constData()));
        if (held == QtPrivate::qMetaTypeInterfaceForType<bool>())
            return out.int32(index, *static_cast<const bool*>(value.constData()) ? 1 : 0);
    }
    const int type = value.typeId();
    if ((type == QMetaType::QDate || type == QMetaType::QDateTime) && !isNullValue(value)) {
        const QVariant stored = toStorage(value);
        if (stored.typeId() == QMetaType::QString)
            return out.otherText(index, *static_cast<const QString*>(stored.constData()));
        return bindValue(out, index, stored);
    }
    return bindValue(out, index, value);
}

// The UTF-8 bytes of a text appended to the buffer: ASCII as it is read; at
// the first other character the copy is taken back and the text converted
// whole (the same bytes as QString::toUtf8 gives).
void appendUtf8(std::vector<char>& buffer, const QString& t)
{
    const size_t at = buffer.size();
    const QChar* chars = t.constData();
    const qsizetype size = t.size();
    buffer.resize(at + size_t(size));
    char* out = buffer.data() + at;
    qsizetype i = 0;
    for (; i < size && chars[i].unicode() < 0x80; ++i)
        out[i] = char(chars[i].unicode());
    if (i < size) {
        buffer.resize(at);
        const QByteArray utf8 = t.toUtf8();
        buffer.insert(buffer.end(), utf8.constData(), utf8.constData() + utf8.size());
    }
}

// Binds each value to the statement at once. Text is bound as UTF-8, the
// files' encoding, and held by the sink until the statement has run. Plain
// texts are converted into one buffer reserved up front for all of them
// (never moved while bound); where that buffer is taken by the statement
// around this one, each text gets its own copy.
class StatementSink
{
public:
    StatementSink(sqlite3_stmt* s, const QVariantList& params, std::vector<char>* shared)
        : StatementSink(s, params, nullptr, shared)
    {
    }
    // The parameters are those of `values` whose flag in `taken` is set
    // (all of them without flags).
    StatementSink(sqlite3_stmt* s, const QVariantList& values, const FieldFlags* taken, std::vector<char>* shared)
        : s_(s), shared_(shared)
    {
        texts_.reserve(values.size());
        if (!shared_)
            return;
        size_t most = 0;
        for (qsizetype i = 0; i < values.size(); ++i)
            if ((!taken || (*taken)[size_t(i)]) && values[i].typeId() == QMetaType::QString)
                most += size_t(static_cast<const QString*>(values[i].constData())->size()) * 3; // UTF-8 of UTF-16
        shared_->clear();
        shared_->reserve(most);
    }

    int null(int index) { return sqlite3_bind_null(s_, index); }
    int int32(int index, int v) { return sqlite3_bind_int(s_, index, v); }
    int int64(int index, qint64 v) { return sqlite3_bind_int64(s_, index, v); }
    int real(int index, double v) { return sqlite3_bind_double(s_, index, v); }
    int blob(int index, QByteArray bytes)
    {
        texts_.push_back(std::move(bytes));
        return sqlite3_bind_blob(s_, index, texts_.back().constData(), int(texts_.back().size()), SQLITE_STATIC);
    }
    int otherText(int index, const QString& t)
    {
        texts_.push_back(t.toUtf8());
        return sqlite3_bind_text(s_, index, texts_.back().constData(), int(texts_.back().size()), SQLITE_STATIC);
    }
    // A text of the parameters counted up front, into the shared buffer.
    int text(int index, const QString& t)
    {
        if (!shared_)
            return otherText(index, t);
        if (t.isEmpty()) // an empty text, never Null
            return sqlite3_bind_text(s_, index, "", 0, SQLITE_STATIC);
        const size_t at = shared_->size();
        appendUtf8(*shared_, t);
        Q_ASSERT(shared_->size() <= shared_->capacity());
        return sqlite3_bind_text(s_, index, shared_->data() + at, int(shared_->size() - at), SQLITE_STATIC);
    }

private:
    sqlite3_stmt* s_;
    std::vector<char>* shared_; // nullptr: every text its own copy
    std::vector<QByteArray> texts_; // reserved up front: never moved while bound
};

} // namespace

// Makes each value ready in the form StatementSink would bind it, and binds
// it from there: each value is its kind's byte, then a number's bytes, or a
// text's or blob's length and bytes.
struct BoundValuesMaker
{
    enum Kind : char { Null, Int, Int64, Real, Text, Blob };

    std::vector<char>& out;
    size_t used = 0; // the bytes made so far; the buffer beyond them is room

    // Room for n more bytes where the ones made so far end.
    char* room(size_t n)
    {
        if (used + n > out.size())
            out.resize(std::max(out.size() * 2, used + n + 256));
        return out.data() + used;
    }
    template <class T>
    int number(Kind kind, const T& v)
    {
        char* at = room(1 + sizeof v);
        at[0] = kind;
        std::memcpy(at + 1, &v, sizeof v);
        used += 1 + sizeof v;
        return SQLITE_OK;
    }
    template <class T>
    static T take(const char*& from)
    {
        T v;
        std::memcpy(&v, from, sizeof v);
        from += sizeof v;
        return v;
    }
    int null(int)
    {
        *room(1) = Null;
        ++used;
        return SQLITE_OK;
    }
    int int32(int, int n) { return number(Int, qint32(n)); }
    int int64(int, qint64 n) { return number(Int64, n); }
    int real(int, double d) { return number(Real, d); }
    // A kind, then a length and its bytes.
    int bytes(Kind kind, const char* data, qsizetype size)
    {
        char* at = room(1 + sizeof(quint32) + size_t(size));
        at[0] = kind;
        const quint32 length = quint32(size);
        std::memcpy(at + 1, &length, sizeof length);
        if (size > 0)
            std::memcpy(at + 1 + sizeof length, data, size_t(size));
        used += 1 + sizeof length + size_t(size);
        return SQLITE_OK;
    }
    int blob(int, const QByteArray& b) { return bytes(Blob, b.constData(), b.size()); }
    int otherText(int, const QString& t)
    {
        const QByteArray utf8 = t.toUtf8();
        return bytes(Text, utf8.constData(), utf8.size());
    }
    // ASCII as it is read; at the first other character the text is
    // converted whole (the same bytes as QString::toUtf8 gives, at most
    // three for each UTF-16 unit).
    int text(int, const QString& t)
    {
        const qsizetype size = t.size();
        char* at = room(1 + sizeof(quint32) + 3 * size_t(size));
        at[0] = Text;
        char* to = at + 1 + sizeof(quint32);
        const QChar* chars = t.constData();
        qsizetype i = 0;
        for (; i < size && chars[i].unicode() < 0x80; ++i)
            to[i] = char(chars[i].unicode());
        quint32 length = quint32(size);
        if (i < size) {
            const QByteArray utf8 = t.toUtf8();
            std::memcpy(to, utf8.constData(), size_t(utf8.size()));
            length = quint32(utf8.size());
        }
        std::memcpy(at + 1, &length, sizeof length);
        used += 1 + sizeof length + length;
        return SQLITE_OK;
    }

    static void make(BoundValues& v, const QVariantList& values)
    {
        std::vector<char>& bytes = v.bytes_;
        bytes.resize(std::max<size_t>(bytes.capacity(), 512));
        BoundValuesMaker maker{bytes};
        for (qsizetype i = 0; i < values.size(); ++i) {
            // A run of inserts binds texts, whole numbers, reals, truth
            // values and Null nearly alone: each told by its type's entry.
            const QVariant& value = values[i];
            const QVariant::Private& d = value.data_ptr();
            const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
            if (!type) {
                maker.null(0);
                continue;
            }
            if (!d.is_null) {
                const void* data = value.constData();
                if (type == QtPrivate::qMetaTypeInterfaceForType<QString>()) {
                    maker.text(0, *static_cast<const QString*>(data));
                    continue;
                }
                if (type == QtPrivate::qMetaTypeInterfaceForType<int>()) {
                    maker.int32(0, *static_cast<const int*>(data));
                    continue;
                }
                if (type == QtPrivate::qMetaTypeInterfaceForType<qlonglong>()) {
                    maker.int64(0, *static_cast<const qlonglong*>(data));
                    continue;
                }
                if (type == QtPrivate::qMetaTypeInterfaceForType<double>()) {
                    maker.real(0, *static_cast<const double*>(data));
                    continue;
                }
                if (type == QtPrivate::qMetaTypeInterfaceForType<bool>()) {
                    maker.int32(0, *static_cast<const bool*>(data) ? 1 : 0);
                    continue;
                }
            }
            bindParameter(maker, int(i + 1), value);
        }
        bytes.resize(maker.used);
        v.count_ = values.size();
    }

    // Binds the values made ready to the parameters from `first` on: their
    // bytes are held by them until the statement has run.
    static int bind(sqlite3_stmt* s, const BoundValues& ready, int first = 1)
    {
        const char* at = ready.bytes_.data();
        for (int index = first; index < first + ready.count_; ++index) {
            const char kind = *at++;
            int rc = SQLITE_OK;
            switch (kind) {
            case Null:
                rc = sqlite3_bind_null(s, index);
                break;
            case Int:
                rc = sqlite3_bind_int(s, index, take<qint32>(at));
                break;
            case Int64:
                rc = sqlite3_bind_int64(s, index, take<qint64>(at));
                break;
            case Real:
                rc = sqlite3_bind_double(s, index, take<double>(at));
                break;
            default: {
                const quint32 size = take<quint32>(at);
                // A text or blob of no bytes is an empty one, never Null.
                const char* bytes = size ? at : "";
                at += size;
                rc = kind == Text ? sqlite3_bind_text(s, index, bytes, int(size), SQLITE_STATIC)
                                  : sqlite3_bind_blob(s, index, bytes, int(size), SQLITE_STATIC);
                break;
            }
            }
            if (rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    }
};

namespace {

// The statement of the text, prepared once per connection.
std::shared_ptr<LiteStatement> prepared(Connection& c, const QString& sql, SqlOperation op, const QString& object)
{
    if (c.lastLiteStatement && sameStatementText(sql, c.lastLiteSql))
        return c.lastLiteStatement;
    // A save runs a few statements in turn, its long insert among them:
    // the texts run lately are found again without hashing them.
    for (const Connection::RecentStatement& recent : c.recentLiteStatements)
        if (recent.statement && sameStatementText(sql, recent.sql)) {
            c.lastLiteSql = sql;
            c.lastLiteStatement = recent.statement;
            return recent.statement;
        }
    std::shared_ptr<LiteStatement> st = c.liteStatements.value(sql);
    if (st) {
        c.keepRecentLiteStatement(sql, st);
        c.lastLiteSql = sql;
        c.lastLiteStatement = st;
        return st;
    }
    st = std::make_shared<LiteStatement>();
    for (const SqlToken& t : tokenize(sql))
        if (t.kind == SqlToken::Parameter)
            ++st->parameters;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(c.lite, text.constData(), int(text.size()), &st->stmt, &tail);
    if (rc != SQLITE_OK)
        throw fromSqlite(c, rc, lastMessage(c.lite), op, object, sql);
    if (!st->stmt || (tail && !QByteArrayView(tail).trimmed().isEmpty()))
        throw fromSqlite(c, SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"), op,
                         object, sql);
    if (c.liteStatements.size() >= 200)
        c.forgetLiteStatements();
    c.liteStatements.insert(sql, st);
    c.keepRecentLiteStatement(sql, st);
    c.lastLiteSql = sql;
    c.lastLiteStatement = st;
    return st;
}

// Binds the parameters (by `bind`, handed the statement and whether the
// connection's shared text buffer is its own) and runs the statement: each
// row it returns is handed to the reader. The statement is reset whatever
// happens, so it holds no lock.
template <class Bind, class Reader>
void runBound(Connection& c, const QString& sql, qsizetype parameters, Bind&& bind, SqlOperation op,
              const QString& object, Reader&& read)
{
    try {
        c.ensureOpen();
        if (op != SqlOperation::Read)
            ++c.changes;
        const std::shared_ptr<LiteStatement> st = prepared(c, sql, op, object);
        checkParameterCount(st->parameters, parameters);
        sqlite3_stmt* s = st->stmt;
        struct Reset
        {
            sqlite3_stmt* s;
            ~Reset()
            {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        };
        // The shared text buffer is this statement's unless the statement
        // around it (one whose rows are being read) holds it.
        struct Holds
        {
            bool* inUse;
            ~Holds()
            {
                if (inUse)
                    *inUse = false;
            }
        } holds{c.boundTextInUse ? nullptr : &c.boundTextInUse};
        if (holds.inUse)
            c.boundTextInUse = true;
        const Reset reset{s};
        if (const int rc = bind(s, holds.inUse ? &c.boundText : nullptr); rc != SQLITE_OK)
            throw fromSqlite(c, rc, lastMessage(c.lite), op, object, sql);
        int rc = sqlite3_step(s);
        while (rc == SQLITE_ROW) {
            read(s);
            rc = sqlite3_step(s);
        }
        if (rc != SQLITE_DONE)
            throw fromSqlite(c, rc, lastMessage(c.lite), op, object, sql);
    } catch (const RuntimeError&) {
        c.versionHeld = false;
        throw;
    }
}

template <class Reader>
void run(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op, const QString& object,
         Reader&& read)
{
    // The sink holds the texts it binds until the statement has run.
    std::optional<StatementSink> sink;
    runBound(
        c, sql, params.size(),
        [&params, &sink](sqlite3_stmt* s, std::vector<char>* shared) {
            sink.emplace(s, params, shared);
            for (qsizetype i = 0; i < params.size(); ++i)
                if (const int rc = bindParameter(*sink, int(i + 1), params[i]); rc != SQLITE_OK)
                    return rc;
            return int(SQLITE_OK);
        },
        op, object, std::forward<Reader>(read));
}

// A column's value as Qt's SQLite driver reads it; Null as an invalid QVariant.
QVariant columnValue(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(s, i);
        return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(s, i));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return QString::fromUtf8(text, sqlite3_column_bytes(s, i));
    }
    }
}

} // namespace

namespace {

// Whether the stored text (UTF-8 bytes) is plain ASCII and the same as the
// text already read.
bool sameAsciiText(const QString& read, const char* bytes, int size)
{
    if (read.size() != size)
        return false;
    const QChar* chars = read.constData();
    for (int k = 0; k < size; ++k)
        if (uchar(bytes[k]) >= 0x80 || chars[k].unicode() != uchar(bytes[k]))
            return false;
    return true;
}

} // namespace

qint64 liteNumber(Connection& c, const QString& sql)
{
    qint64 value = 0;
    bool first = true;
    run(c, sql, {}, SqlOperation::Read, {}, [&](sqlite3_stmt* s) {
        if (first)
            value = sqlite3_column_int64(s, 0);
        first = false;
    });
    return value;
}

namespace {

// The texts of one column read lately, so that a short text that comes
// again (a band, a mode, a country, a continent, a zone in a log) is the
// text read before, shared, not made and held anew. A text's slot is chosen
// by its length and a few of its bytes; the slot holds the last text met
// there.
class LiteRecentTexts
{
public:
    const QString& of(const char* bytes, int size)
    {
        if (size > kLongest)
            return made_ = QString::fromUtf8(bytes, size);
        QString& slot = slots_[slotOf(bytes, size)];
        if (!sameAsciiText(slot, bytes, size) || (size == 0 && slot.isNull()))
            slot = QString::fromUtf8(bytes, size);
        return slot;
    }

private:
    static constexpr int kLongest = 32;
    static constexpr size_t kSlots = 16;
    static size_t slotOf(const char* bytes, int size)
    {
        if (size == 0)
            return 0;
        const auto b = [bytes](int k) { return size_t(uchar(bytes[k])); };
        return (size_t(size) * 5 + b(0) + b(size - 1) * 3 + b(size / 2) * 7) % kSlots;
    }
    std::array<QString, kSlots> slots_;
    QString made_;
};

} // namespace

Rows liteSelect(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                const QString& object)
{
    Rows rows;
    // Each column's recent texts, made for a column when it first holds one.
    std::vector<std::unique_ptr<LiteRecentTexts>> recent;
    run(c, sql, params, op, object, [&rows, &recent](sqlite3_stmt* s) {
        const int columns = sqlite3_column_count(s);
        if (recent.empty())
            recent.resize(size_t(columns));
        // Each column's value is found once and asked its type and contents
        // where it lies (the connection is used by this thread alone, so
        // the value needs no lock of its own), and each value is built
        // where it stays, in a row reserved at its full width.
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            sqlite3_value* value = sqlite3_column_value(s, i);
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                row.emplaceBack(qint64(sqlite3_value_int64(value)));
                break;
            case SQLITE_FLOAT:
                row.emplaceBack(sqlite3_value_double(value));
                break;
            case SQLITE_NULL:
                row.emplaceBack(); // Null is the invalid value
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                const int size = sqlite3_value_bytes(value);
                std::unique_ptr<LiteRecentTexts>& texts = recent[size_t(i)];
                if (!texts)
                    texts = std::make_unique<LiteRecentTexts>();
                row.emplaceBack(texts->of(text, size));
                break;
            }
            default:
                row.emplaceBack(columnValue(s, i));
                break;
            }
        }
        rows.push_back(std::move(row));
    });
    return rows;
}

// The library's own threshold (pages of the write-ahead log) past which a
// commit copies the log back into the file.
constexpr int kLiteAutoCheckpointPages = 1000;

// Copies the committed pages of a file's write-ahead log back into the file
// on a thread of its own, while the connection that commits them goes on
// with its next transaction: the library's passive checkpoint, on a
// connection opened for each round, which first syncs the log (so that every
// commit it copies has reached the disk), copies, and then syncs the file.
// Asked after a commit; asks made while a round runs are answered by one
// more round. A round copies what no reader of another connection still
// needs; the rest goes back with a later one.
class LiteCopier
{
public:
    explicit LiteCopier(const QString& path) : path_(path), thread_([this] { loop(); }) {}
    // A round under way ends first; a round asked and not begun is not
    // made, unless it is the last one asked (askLast), which ends the thread.
    ~LiteCopier()
    {
        {
            std::lock_guard lock(mutex_);
            if (!last_)
                stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    LiteCopier(const LiteCopier&) = delete;
    LiteCopier& operator=(const LiteCopier&) = delete;

    void ask()
    {
        {
            std::lock_guard lock(mutex_);
            asked_ = true;
        }
        wake_.notify_one();
    }
    // One more round for what is committed now, after which the thread
    // ends of itself.
    void askLast()
    {
        {
            std::lock_guard lock(mutex_);
            asked_ = true;
            last_ = true;
        }
        wake_.notify_one();
    }
    bool ended() const { return ended_.load(std::memory_order_acquire); }
    const QString& path() const { return path_; }

private:
    void loop()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return asked_ || stop_; });
            if (stop_)
                break;
            asked_ = false;
            const bool last = last_;
            lock.unlock();
            copyBack();
            lock.lock();
            if (last && !asked_)
                break;
        }
        ended_.store(true, std::memory_order_release);
    }
    void copyBack()
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            // Every sync of the round as the program's commits sync.
            sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
            // A first read opens the write-ahead log on this connection.
            sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        sqlite3_close(db);
    }

    const QString path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool asked_ = false; // guarded
    bool last_ = false;  // guarded
    bool stop_ = false;  // guarded
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

namespace {

// The copiers whose deferral has ended, each making its last round: the
// copying back of a run's last commits goes on beside whatever follows the
// run, which needs only that they have reached the disk. Whatever takes a
// file whole waits for its copiers first (liteAwaitCopiers).
struct FinishingCopiers
{
    std::mutex mutex;
    std::vector<std::shared_ptr<LiteCopier>> copiers; // guarded
};

FinishingCopiers& finishingCopiers()
{
    static FinishingCopiers f;
    return f;
}

// Hands the connection's copier (one is made when the log has grown past
// the library's threshold without one) its last round, to end on its own.
void liteFinishCopyingAside(Connection& c)
{
    std::shared_ptr<LiteCopier> copier = std::move(c.copier);
    if (!copier && c.walPages >= kLiteAutoCheckpointPages)
        copier = std::make_shared<LiteCopier>(c.path);
    if (!copier)
        return;
    copier->askLast();
    FinishingCopiers& f = finishingCopiers();
    std::vector<std::shared_ptr<LiteCopier>> done;
    std::lock_guard lock(f.mutex);
    // Those that have ended are let go (their thread joined) outside the lock.
    auto ended = std::stable_partition(f.copiers.begin(), f.copiers.end(),
                                       [](const std::shared_ptr<LiteCopier>& k) { return !k->ended(); });
    std::move(ended, f.copiers.end(), std::back_inserter(done));
    f.copiers.erase(ended, f.copiers.end());
    f.copiers.push_back(std::move(copier));
}

} // namespace

void liteAwaitCopiers(const std::function<bool(const QString& path)>& which)
{
    FinishingCopiers& f = finishingCopiers();
    std::vector<std::shared_ptr<LiteCopier>> waited;
    {
        std::lock_guard lock(f.mutex);
        auto kept = std::stable_partition(f.copiers.begin(), f.copiers.end(),
                                          [&which](const std::shared_ptr<LiteCopier>& k) { return which && !which(k->path()); });
        std::move(kept, f.copiers.end(), std::back_inserter(waited));
        f.copiers.erase(kept, f.copiers.end());
    }
    // Each ends as its last round is over.
    waited.clear();
}

namespace {

// After each commit while checkpoints are deferred: the log's length kept
// for the end, and a log past the library's threshold copied back by the
// copying thread.
int liteDeferredWalHook(void* connection, sqlite3*, const char*, int pages)
{
    auto& c = *static_cast<Connection*>(connection);
    c.walPages = pages;
    c.walUnsynced = true;
    if (pages >= kLiteAutoCheckpointPages) {
        if (!c.copier)
            c.copier = std::make_shared<LiteCopier>(c.path);
        c.copier->ask();
    }
    return SQLITE_OK;
}

// Syncs the write-ahead log through the library's own handle of it, as a
// commit of synchronous=FULL syncs it after its last page.
int liteSyncWal(Connection& c)
{
    sqlite3_file* wal = nullptr;
    if (sqlite3_file_control(c.lite, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) != SQLITE_OK || !wal ||
        !wal->pMethods)
        return SQLITE_OK;
    return wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
}

// Brings the deferral's commits to the disk, and leaves the copying back of
// what the log still holds to the copying thread's last round, beside
// whatever follows.
int liteSettleDeferral(Connection& c)
{
    int rc = SQLITE_OK;
    if (c.walUnsynced)
        rc = liteSyncWal(c);
    if (rc == SQLITE_OK)
        c.walUnsynced = false;
    liteFinishCopyingAside(c);
    return rc;
}

} // namespace

void liteDeferCheckpoints(Connection& c, bool defer)
{
    if (!c.lite || c.readOnly)
        return;
    if (defer) {
        if (c.commitsDeferred)
            return;
        c.walPages = 0;
        c.walUnsynced = false;
        c.commitsDeferred = true;
        sqlite3_exec(c.lite, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        sqlite3_wal_hook(c.lite, liteDeferredWalHook, &c);
        return;
    }
    if (!c.commitsDeferred)
        return;
    c.commitsDeferred = false;
    // What the last commit would have copied back under the usual rule, and
    // after a run that the copying thread followed whatever it left (the log
    // may have begun again behind it), is copied back by that thread without
    // waiting for other readers; what they still need goes back with a
    // later commit, as it would have.
    const int rc = liteSettleDeferral(c);
    sqlite3_exec(c.lite, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    c.walPages = 0;
    sqlite3_wal_autocheckpoint(c.lite, kLiteAutoCheckpointPages);
    if (rc != SQLITE_OK)
        throw fromSqlite(c, rc, QString::fromUtf8(sqlite3_errstr(rc)), SqlOperation::Commit, c.path, QString());
}

void liteEndDeferralAtClose(Connection& c)
{
    if (c.lite && c.commitsDeferred) {
        c.commitsDeferred = false;
        liteSettleDeferral(c);
    }
}

// The library's count of the memory it holds takes a lock and updates its
// figures around every block it allocates or frees: tens for each row
// an insert stores into a log and its indexes. The program never reads those
// figures nor sets a heap limit, so the count is left off. It can only be
// set before the library has started: once a connection has been opened
// (here or by Qt's own models) the call changes nothing.
void liteConfigureLibrary()
{
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

void liteEachRow(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                 const std::function<void(const StoredRow&)>& row)
{
    run(c, sql, params, op, QString(), [&row](sqlite3_stmt* s) { row(StoredRow(s)); });
}

std::vector<qint64> liteIds(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                            const QString& object)
{
    std::vector<qint64> ids;
    run(c, sql, params, op, object, [&ids](sqlite3_stmt* s) { ids.push_back(sqlite3_column_int64(s, 0)); });
    return ids;
}

namespace {

// What the connection's last write changed and added.
WriteResult lastWrite(Connection& c)
{
    WriteResult r;
    r.rowsAffected = sqlite3_changes(c.lite);
    r.lastInsertId = sqlite3_last_insert_rowid(c.lite);
    return r;
}

} // namespace

WriteResult runLiteWrite(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                         const QString& object)
{
    run(c, sql, params, op, object, [](sqlite3_stmt*) {});
    return lastWrite(c);
}

WriteResult runLiteWrite(Connection& c, const QString& sql, const QVariantList& values, const FieldFlags& taken,
                         qsizetype parameters, SqlOperation op, const QString& object)
{
    std::optional<StatementSink> sink;
    runBound(
        c, sql, parameters,
        [&values, &taken, &sink](sqlite3_stmt* s, std::vector<char>* shared) {
            sink.emplace(s, values, &taken, shared);
            int index = 0;
            for (qsizetype i = 0; i < values.size(); ++i)
                if (taken[size_t(i)])
                    if (const int rc = bindParameter(*sink, ++index, values[i]); rc != SQLITE_OK)
                        return rc;
            return int(SQLITE_OK);
        },
        op, object, [](sqlite3_stmt*) {});
    return lastWrite(c);
}

int runLiteWrite(Connection& c, const QString& sql, const BoundValues& params, SqlOperation op, const QString& object)
{
    runBound(
        c, sql, params.size(), [&params](sqlite3_stmt* s, std::vector<char>*) { return BoundValuesMaker::bind(s, params); }, op,
        object, [](sqlite3_stmt*) {});
    return sqlite3_changes(c.lite);
}

bool liteInTransaction(Connection& c) { return c.lite && !sqlite3_get_autocommit(c.lite); }

int runLiteWrite(Connection& c, const QString& sql, std::span<const BoundValues* const> rows, SqlOperation op,
                 const QString& object)
{
    qsizetype parameters = 0;
    for (const BoundValues* row : rows)
        parameters += row->size();
    runBound(
        c, sql, parameters,
        [rows](sqlite3_stmt* s, std::vector<char>*) {
            int first = 1;
            for (const BoundValues* row : rows) {
                if (const int rc = BoundValuesMaker::bind(s, *row, first); rc != SQLITE_OK)
                    return rc;
                first += int(row->size());
            }
            return int(SQLITE_OK);
        },
        op, object, [](sqlite3_stmt*) {});
    return sqlite3_changes(c.lite);
}

} // namespace platform::detail

namespace platform {

void BoundValues::assign(const QVariantList& values) { detail::BoundValuesMaker::make(*this, values); }

std::optional<QDate> usualStoredDay(QByteArrayView b)
{
    if (b.size() != 19 || b[4] != '-' || b[7] != '-' || b[10] != ' ' || b[13] != ':' || b[16] != ':')
        return std::nullopt;
    auto digits = [&b](int from, int n) {
        int v = 0;
        for (int k = from; k < from + n; ++k) {
            if (b[k] < '0' || b[k] > '9')
                return -1;
            v = v * 10 + (b[k] - '0');
        }
        return v;
    };
    const int year = digits(0, 4), month = digits(5, 2), dayOfMonth = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (year < 0 || month < 0 || dayOfMonth < 0 || hour < 0 || minute < 0 || second < 0 ||
        !QDate::isValid(year, month, dayOfMonth) || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QDate(year, month, dayOfMonth);
}

int StoredRow::size() const { return sqlite3_column_count(static_cast<sqlite3_stmt*>(statement_)); }

StoredValue StoredRow::at(int column) const
{
    auto* s = static_cast<sqlite3_stmt*>(statement_);
    StoredValue v;
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        v.kind = StoredValue::Integer;
        v.integer = sqlite3_column_int64(s, column);
        break;
    case SQLITE_FLOAT:
        v.kind = StoredValue::Real;
        v.real = sqlite3_column_double(s, column);
        break;
    case SQLITE_NULL:
        break;
    case SQLITE_BLOB: {
        v.kind = StoredValue::Blob;
        const void* data = sqlite3_column_blob(s, column);
        v.bytes = QByteArrayView(static_cast<const char*>(data), sqlite3_column_bytes(s, column));
        break;
    }
    default: {
        v.kind = StoredValue::Text;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        v.bytes = QByteArrayView(text, sqlite3_column_bytes(s, column));
        break;
    }
    }
    return v;
}

StoredValue StoredRow::read(int column) const
{
    sqlite3_value* held = sqlite3_column_value(static_cast<sqlite3_stmt*>(statement_), column);
    StoredValue v;
    const int type = sqlite3_value_type(held);
    if (type == SQLITE_NULL)
        return v;
    if (type == SQLITE_INTEGER) {
        v.kind = StoredValue::Integer;
        v.integer = sqlite3_value_int64(held);
    } else if (type == SQLITE_FLOAT) {
        v.kind = StoredValue::Real;
        v.real = sqlite3_value_double(held);
    } else if (type == SQLITE_BLOB) {
        v.kind = StoredValue::Blob;
        const void* data = sqlite3_value_blob(held);
        v.bytes = QByteArrayView(static_cast<const char*>(data), sqlite3_value_bytes(held));
    } else {
        v.kind = StoredValue::Text;
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(held));
        v.bytes = QByteArrayView(text, sqlite3_value_bytes(held));
    }
    return v;
}

QVariant StoredRow::value(int column, const FieldInfo& field) const
{
    return detail::fromStorage(field, detail::columnValue(static_cast<sqlite3_stmt*>(statement_), column));
}

} // namespace platform
