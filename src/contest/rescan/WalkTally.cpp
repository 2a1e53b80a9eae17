#include "contest/rescan/WalkTally.h"

#include "platform/Convert.h"
#include "station/QtcRules.h"

#include <QStringList>

namespace walktally {

namespace {

bool& tookAhead()
{
    static bool taken = false;
    return taken;
}

// The read ends early: the walk's stop, or no room left.
struct ReadEnds
{
};

bool sameColumns(const rulebook::ExchangeColumnsInForce& a, const rulebook::ExchangeColumnsInForce& b)
{
    return a.zone == b.zone && a.location == b.location && a.zoneField == b.zoneField &&
           a.locationField == b.locationField && a.fieldNames == b.fieldNames && a.zoneAt == b.zoneAt &&
           a.locationAt == b.locationAt;
}

// A part's value as the rules read it: its text, trimmed; none for a
// field the log lacks. A text is looked at where it lies.
QStringView partText(const QVariant* value, QString& made)
{
    if (!value)
        return {};
    if (value->metaType() == QMetaType::fromType<QString>())
        return QStringView(*static_cast<const QString*>(value->constData())).trimmed();
    made = conv::Nz(*value).trimmed();
    return made;
}

rulebook::RecordValues valuesOf(const QVariant* at, int parts)
{
    rulebook::RecordValues v;
    v.call = &at[0];
    v.band = &at[1];
    v.entity = &at[2];
    v.cont = &at[3];
    v.mode = &at[4];
    v.qtcMark = &at[5];
    v.qtcPartner = &at[6];
    v.qtcCall = &at[7];
    v.qtcSerial = &at[8];
    for (int p = kFixedParts; p < parts; ++p)
        v.fields.push_back(&at[p]);
    return v;
}

} // namespace

bool lastWalkTookAhead() { return tookAhead(); }

std::function<void(Ahead&)>& afterBegin()
{
    static std::function<void(Ahead&)> called;
    return called;
}
void noteWalkTookAhead(bool taken) { tookAhead() = taken; }

Ahead::Ahead(const QString& file, const rulebook::Rules& rules, const rulebook::ExchangeColumnsInForce& columns,
             const prefix::PrefixTable& table, qsizetype records)
    : file_(file), rules_(rules), columns_(columns), parts_(kFixedParts + int(columns.fieldNames.size())),
      room_(records + 64), entries_(std::make_unique<Entry[]>(size_t(room_)))
{
    // A copy of the walk's read of the table, which the thread searches
    // alone (the walk's is the program's table file, opened just before).
    try {
        if (table.isOpen())
            table_.open(QStringLiteral("PREFIX.MDB"));
    } catch (const std::exception&) {
        table_ = prefix::PrefixTable();
    }
    if (table_.isOpen() && table_.records().data() == table.records().data())
        table_.keepOwnLastSearch();
    else
        table_ = prefix::PrefixTable();
    tally_.reserve(records);
}

std::unique_ptr<Ahead> Ahead::begin(const QString& file, const rulebook::Rules& rules,
                                    const rulebook::ExchangeColumnsInForce& columns, const prefix::PrefixTable& table,
                                    qsizetype records)
{
    if (file.isEmpty() || rules.contest == rulebook::Contest::None || records <= 0 ||
        kFixedParts + columns.fieldNames.size() > kMostParts)
        return nullptr;
    std::unique_ptr<Ahead> ahead(new Ahead(file, rules, columns, table, records));
    if (table.isOpen() != ahead->table_.isOpen())
        return nullptr;
    // The thread opens its connection while this thread waits: the
    // database layer's list of connections changes only then.
    ahead->thread_ = std::thread([a = ahead.get()] { a->run(); });
    bool opened = false;
    {
        std::unique_lock lock(ahead->mutex_);
        ahead->changed_.wait(lock, [&] { return ahead->openAnswered_; });
        opened = ahead->opened_;
    }
    if (!opened) {
        ahead->thread_.join();
        return nullptr;
    }
    // A close of the file's connections, or a save of this program, stops
    // the read first; the walk then adds by itself.
    ahead->guard_ = std::make_unique<platform::Database::OtherThreadGuard>([a = ahead.get()] { a->stop(); });
    return ahead;
}

Ahead::~Ahead() { stop(); }

void Ahead::stop()
{
    if (!thread_.joinable())
        return;
    stopped_.store(true);
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Ahead::run()
{
    std::optional<platform::Database> db;
    try {
        db.emplace(file_, platform::OpenOptions{false, false, true});
        // A reader keeps a file of another journal mode from being written
        // while it reads: only a file in write-ahead mode is read beside
        // the walk's writes.
        bool ahead = false;
        db->forEachRow(QStringLiteral("PRAGMA journal_mode"), {}, [&](const QVariantList& row) {
            ahead = !row.isEmpty() && conv::Nz(row.front()).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        });
        if (!ahead)
            db.reset();
    } catch (const std::exception&) {
        db.reset();
    }
    {
        std::lock_guard lock(mutex_);
        opened_ = db.has_value();
        openAnswered_ = true;
    }
    changed_.notify_all();
    if (!db)
        return;

    QStringList names{QStringLiteral("Call"),   QStringLiteral("Band"),  QStringLiteral("Entity"),
                      QStringLiteral("Cont"),   QStringLiteral("Mode"),  QStringLiteral("Prefix"),
                      QStringLiteral("user3"),  QStringLiteral("info2"), QStringLiteral("info3")};
    names += columns_.fieldNames;
    const bool withPrefix = rulebook::readsPrefix(rules_.contest);
    const bool withFields = rulebook::readsFields(rules_.contest);
    const bool withQtcs = rulebook::readsQtcs(rules_.contest);
    rulebook::TableStations stations;
    bool whole = false;
    qsizetype n = 0;
    try {
        db->forEachRecord(QStringLiteral("LOG"), names, QStringLiteral("NR"), [&](const QVariantList& values) {
            if (stopped_.load(std::memory_order_relaxed) || n >= room_)
                throw ReadEnds{};
            // A row of a QTC series is not added by a contest that counts
            // no QTCs.
            if (!withQtcs && qtc::isQtcRow(values[5]))
                return;
            Entry& e = entries_[size_t(n)];
            for (int p = 0; p < parts_; ++p) {
                e.texts += conv::Nz(values[p]).trimmed();
                if (e.texts.size() > 0xffff)
                    throw ReadEnds{};
                e.ends[size_t(p)] = quint16(e.texts.size());
            }
            const rulebook::Tally::Added a = tally_.add(
                rules_, rulebook::recordContact(table_, valuesOf(values.constData(), parts_), columns_, withPrefix,
                                                withFields, withQtcs, &stations));
            e.added = {a.newMultipliers(), a.dupe, a.points};
            ++n;
            state_.store(n * 2, std::memory_order_release);
            state_.notify_all();
        });
        whole = true;
    } catch (...) {
        // The read ends here; what it made so far stands.
    }
    {
        std::unique_lock lock(mutex_);
        failed_ = !whole;
        state_.store(n * 2 + 1, std::memory_order_release);
        state_.notify_all();
        // The connection closes while the program's thread waits for it to.
        changed_.wait(lock, [this] { return released_; });
    }
    db.reset();
}

bool Ahead::waitFor(qsizetype i)
{
    for (;;) {
        const qsizetype s = state_.load(std::memory_order_acquire);
        if (s / 2 > i)
            return true;
        if (s & 1)
            return false;
        state_.wait(s, std::memory_order_acquire);
    }
}

std::optional<Added> Ahead::next(const std::vector<const QVariant*>& parts,
                                 const rulebook::ExchangeColumnsInForce& columns)
{
    if (qsizetype(parts.size()) != parts_ || !sameColumns(columns, columns_) || !waitFor(taken_))
        return std::nullopt;
    const Entry& e = entries_[size_t(taken_)];
    qsizetype from = 0;
    QString made;
    for (int p = 0; p < parts_; ++p) {
        const qsizetype end = e.ends[size_t(p)];
        if (partText(parts[size_t(p)], made) != QStringView(e.texts).mid(from, end - from))
            return std::nullopt;
        from = end;
    }
    ++taken_;
    return e.added;
}

void Ahead::replay(qsizetype n, rulebook::Tally& tally) const
{
    const bool withPrefix = rulebook::readsPrefix(rules_.contest);
    const bool withFields = rulebook::readsFields(rules_.contest);
    const bool withQtcs = rulebook::readsQtcs(rules_.contest);
    rulebook::TableStations stations;
    std::vector<QVariant> values(static_cast<size_t>(parts_));
    for (qsizetype i = 0; i < n; ++i) {
        const Entry& e = entries_[size_t(i)];
        qsizetype from = 0;
        for (int p = 0; p < parts_; ++p) {
            const qsizetype end = e.ends[size_t(p)];
            values[size_t(p)] = e.texts.mid(from, end - from);
            from = end;
        }
        tally.add(rules_, rulebook::recordContact(table_, valuesOf(values.data(), parts_), columns_, withPrefix,
                                                  withFields, withQtcs, &stations));
    }
}

bool Ahead::tallyInto(rulebook::Tally& tally)
{
    stop();
    guard_.reset();
    const qsizetype read = state_.load(std::memory_order_acquire) / 2;
    if (!failed_ && read == taken_) {
        tally = std::move(tally_);
        tally_ = rulebook::Tally();
        return true;
    }
    replay(taken_, tally);
    return false;
}

void Ahead::waitUntilRead()
{
    while (!(state_.load(std::memory_order_acquire) & 1))
        waitFor(state_.load(std::memory_order_acquire) / 2);
}

} // namespace walktally
