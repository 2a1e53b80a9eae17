#include "contest/scoring/DupeRule.h"

#include "log/LogDate.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QHash>
#include <QTime>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <vector>

namespace dupe {

namespace {

// A query of table LOG: its condition with "?" values, and the repeat
// window its records must fall into (if any).
struct Query
{
    QString where;
    // The condition for the first record alone.
    QString first;
    QVariantList params;
    enum class Window { None, Time, Today } window = Window::None;
    int minutes = 0;
};

// The conditions are made once: a test runs on every keystroke.
Query callOnly(const QString& call)
{
    static const QString where = QStringLiteral("Call = ?"), first = where + QStringLiteral(" LIMIT 1");
    return {where, first, {call}};
}
Query callBand(const QString& call, const QString& band)
{
    static const QString where = QStringLiteral("Call = ? AND Band = ?"), first = where + QStringLiteral(" LIMIT 1");
    return {where, first, {call, band}};
}
Query callBandMode(const QString& call, const QString& band, const QString& mode)
{
    static const QString where = QStringLiteral("Call = ? AND Band = ? AND mode = ?"),
                         first = where + QStringLiteral(" LIMIT 1");
    return {where, first, {call, band, mode}};
}

int secondsOf(const QString& clock)
{
    const QStringList parts = clock.trimmed().split(u':');
    const int h = parts.value(0).toInt();
    const int m = parts.value(1).toInt();
    return h * 3600 + m * 60;
}

// Whether a stored time of day lies in a window that starts at startSec
// seconds after midnight (negative when it starts the day before). The date
// takes no part; a window that starts before midnight spans the date change
// up to the clock.
bool inWindow(const QVariant& stored, int startSec, int nowSec)
{
    const QTime t = logdate::parseTime(conv::Nz(stored));
    if (!t.isValid())
        return false;
    const int sec = t.msecsSinceStartOfDay() / 1000;
    if (startSec >= 0)
        return sec > startSec;
    return sec > startSec + 24 * 3600 || sec <= nowSec;
}

// Where each field of table LOG stands in its rows, by folded name: folded
// once for each layout the log shows, not for every field read.
class DupeLogLayout
{
public:
    void follow(const QList<platform::FieldInfo>& fields)
    {
        bool same = fields.size() == names_.size();
        for (qsizetype i = 0; same && i < fields.size(); ++i)
            same = fields[i].name == names_[i];
        if (same)
            return;
        names_.clear();
        places_.clear();
        exact_.clear();
        for (qsizetype i = 0; i < fields.size(); ++i) {
            names_ << fields[i].name;
            const QString folded = fields[i].name.toCaseFolded();
            if (!places_.contains(folded)) {
                places_.insert(folded, int(i));
                exact_.insert(fields[i].name, int(i));
            }
        }
    }
    // -1 for a name the table lacks. A name spelled as the table spells it
    // is found without being folded.
    int place(const QString& name) const
    {
        const auto exact = exact_.constFind(name);
        if (exact != exact_.cend())
            return *exact;
        const auto it = places_.constFind(name.toCaseFolded());
        return it == places_.cend() ? -1 : *it;
    }

private:
    QStringList names_;
    QHash<QString, int> places_;
    // The first field of each folded name, by its own spelling.
    QHash<QString, int> exact_;
};

// One stored row of table LOG as a recordset reads it, its fields by name.
struct DupeLogRow
{
    const DupeLogLayout& layout;
    const QVariantList& values;
    QVariant field(const QString& name) const
    {
        if (name.trimmed().isEmpty())
            return {};
        const int at = layout.place(name);
        return at < 0 || at >= values.size() ? QVariant() : values[at];
    }
    QVariant field(const char* name) const { return field(QLatin1String(name)); }
};

// The statements of the rule are prepared once on the kept connection and
// read only the rows they need: the first of the call's records (all of
// them where a repeat window decides) and the record numbered highest.
std::vector<QVariantList> logRows(platform::Database& db, const QString& where, const QVariantList& params,
                                  const QString& rest = QString())
{
    return db.tableRows(QStringLiteral("LOG"), QStringLiteral("SELECT * FROM LOG WHERE ") + where + rest, params);
}

QString numberText(const QVariant& v)
{
    // A number as the log file stores a whole one, taken as it is rather
    // than through the general conversion.
    if (v.typeId() == QMetaType::LongLong)
        return conv::Str(double(*static_cast<const qlonglong*>(v.constData())));
    if (conv::IsNull(v))
        return {};
    return conv::Str(v.toDouble());
}

// The fields the rule reads from a record of the call, in this order.
const char* const kDescribed[] = {"NR",    "Date",  "Time",  "Count", "Prefix", "Info", "Info1",
                                  "Info2", "Info3", "Info4", "Info5", "HisNR",  "Call"};
enum Described { kNr, kDate, kTime, kCount, kPrefix, kInfo, kInfo1, kInfo2, kInfo3, kInfo4, kInfo5, kHisNr, kCall };

const QStringList& describedFields()
{
    static const QStringList names = [] {
        QStringList n;
        for (const char* name : kDescribed)
            n << QLatin1String(name);
        return n;
    }();
    return names;
}

// The twelve lines of describe(), each field read by its place in
// kDescribed (the lines follow its order): the values read first, then
// written with their labels into one text made at its full length.
template <class Field>
QString describeRecord(const Field& field)
{
    static constexpr const char* kLabels[] = {"Dupe with Serial", "Date ",   "Time ",   "Count ",
                                              "Prefix ",          "Info ",   "Info 1 ", "Info 2 ",
                                              "Info 3 ",          "Info 4 ", "Info 5 ", "His NR "};
    constexpr int kLines = int(std::size(kLabels));
    QString values[kLines];
    qsizetype size = kLines - 1; // the line breaks
    for (int at = 0; at < kLines; ++at) {
        if (at == kNr || at == kCount)
            values[at] = numberText(field(at));
        else if (at == kDate)
            values[at] = logdate::dateText(field(at));
        else
            values[at] = conv::Nz(field(at));
        size += qsizetype(std::strlen(kLabels[at])) + values[at].size();
    }
    QString out(size, Qt::Uninitialized);
    QChar* to = out.data();
    for (int at = 0; at < kLines; ++at) {
        for (const char* c = kLabels[at]; *c; ++c)
            *to++ = QLatin1Char(*c);
        to = std::copy_n(values[at].constData(), values[at].size(), to);
        if (at + 1 < kLines)
            *to++ = QLatin1Char('\n');
    }
    return out;
}

// What a contest's name says about its dupe test, read once for each name.
struct ContestDupeRules
{
    bool slashFree = false;        // "QSO": a call with a stroke is never a dupe
    bool hawaii = false, westVirginia = false;
    bool digiMode = false;         // tested by the contact's mode when none is given
    bool byMode = false;           // worked once in each mode on a band
    bool wwpmc = false, podxs = false;
    bool snowshoe = false, portugueseNavy = false, esOpen = false, lzOpen = false;
    bool onceADay = false;
};

const ContestDupeRules& rulesFor(const QString& contest, const QString& oncePerDayContest)
{
    static QString lastContest, lastOnceADay;
    static ContestDupeRules rules;
    static bool made = false;
    if (made && lastContest == contest && lastOnceADay == oncePerDayContest)
        return rules;
    const QString key = contest.toUpper();
    auto has = [&](const char* text) { return key.contains(QLatin1String(text)); };
    rules.slashFree = has("QSO");
    rules.hawaii = has("HAWAII");
    rules.westVirginia = has("WV QSO");
    rules.digiMode = has("UKRAINIAN DX DIGI CONTEST");
    rules.wwpmc = has("WWPMC");
    rules.byMode = has("RSGB IOTA CONTEST") || rules.wwpmc || has("IARU HF") || has("WORKED ALL GERMANY");
    rules.podxs = has("PODXS 070 31");
    rules.snowshoe = has("SNOWSHOE");
    rules.portugueseNavy = has("PORTUGUESE NAVY");
    rules.esOpen = has("ES-OPEN HF");
    rules.lzOpen = has("LZ OPEN");
    const QString onceADay = oncePerDayContest.toUpper();
    rules.onceADay = !onceADay.isEmpty() && key.contains(onceADay);
    lastContest = contest;
    lastOnceADay = oncePerDayContest;
    made = true;
    return rules;
}

// The kept connection a span of tests asks (ReaderSpan).
struct DupeReaderSpanState
{
    int depth = 0;
    QString path;
    platform::Database* db = nullptr;
    quint64 opening = 0;
};

DupeReaderSpanState& dupeReaderSpan()
{
    static DupeReaderSpanState state;
    return state;
}

// readBegun: whether a read transaction was begun on it for the test.
// stamp: what was read through the kept reader under the same stamp still
// stands; 0 when nothing read is to be kept (a span, a server log).
platform::Database& readerFor(const QString& path, bool& readBegun, quint64& stamp)
{
    readBegun = false;
    stamp = 0;
    DupeReaderSpanState& span = dupeReaderSpan();
    if (span.depth > 0 && span.db && span.path == path && span.db->isOpen()
        && span.opening == platform::Database::keptReaderOpenings())
        return *span.db;
    platform::Database& db = platform::Database::keptReaderUnlessUnwritten(path, readBegun);
    if (span.depth == 0 && !db.isServer())
        stamp = platform::Database::keptReaderStamp();
    if (span.depth > 0) {
        span.path = path;
        span.db = &db;
        span.opening = platform::Database::keptReaderOpenings();
    }
    return db;
}

// The statements of one test read one snapshot of a log file: one read
// transaction on the kept connection, its locks taken once rather than for
// every statement. A server log, or a connection already in a transaction,
// reads as it is.
class OneRead
{
public:
    // begun: the connection was handed out with the read begun.
    OneRead(platform::Database& db, bool begun) : db_(db), begun_(begun)
    {
        if (begun || db.isServer() || db.transactionLevel() != 0)
            return;
        try {
            db.BeginTrans();
            begun_ = true;
        } catch (const platform::RuntimeError&) {
            // The statements then read one by one.
        }
    }
    ~OneRead()
    {
        // A connection closed or opened anew meanwhile has ended the read.
        if (!begun_ || !db_.isOpen() || db_.transactionLevel() != 1)
            return;
        try {
            db_.CommitTrans();
        } catch (const platform::RuntimeError&) {
            try {
                db_.Rollback();
            } catch (const platform::RuntimeError&) {
            }
        }
    }
    OneRead(const OneRead&) = delete;
    OneRead& operator=(const OneRead&) = delete;

private:
    platform::Database& db_;
    bool begun_ = false;
};

// A statement and its values, each value by its type: a null text apart
// from the empty one (the one binds Null, the other '').
struct StatementKey
{
    QString sql;
    QVariantList params;
    static const QString* text(const QVariant& v)
    {
        return v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
    }
    bool operator==(const StatementKey& other) const
    {
        if (sql != other.sql || params.size() != other.params.size())
            return false;
        for (qsizetype i = 0; i < params.size(); ++i) {
            const QVariant& a = params[i];
            const QVariant& b = other.params[i];
            if (a.typeId() != b.typeId())
                return false;
            const QString* x = text(a);
            const QString* y = text(b);
            if (x ? x->isNull() != y->isNull() || *x != *y : a != b)
                return false;
        }
        return true;
    }
};

size_t qHash(const StatementKey& key, size_t seed = 0)
{
    // The statement's length stands for its text: the rule's few
    // statements differ in it, and equal keys are compared whole.
    size_t h = ::qHash(key.sql.size(), seed);
    for (const QVariant& v : key.params) {
        const QString* t = StatementKey::text(v);
        h = h * 31 + (t ? qHash(*t, seed) : qHash(v.toString(), seed));
    }
    return h;
}

// The rows the rule's statements read through the kept reader under one
// stamp, by statement and values: asked again (the same call on the next
// keystroke, a spot tested again) while nothing was written to the log,
// they are not read again.
class KeptRows
{
public:
    // The rows kept for the statement under the stamp, or nothing (and
    // everything kept under an older stamp let go of).
    const std::vector<QVariantList>* find(quint64 stamp, const QString& sql, const QVariantList& params)
    {
        if (stamp != stamp_) {
            for (Slot& slot : slots_)
                slot = Slot{};
            hashes_.fill(0);
            stamp_ = stamp;
        }
        key_ = StatementKey{sql, params};
        // 0 marks a free place.
        hash_ = qHash(key_) | 1;
        for (size_t at = 0; at < kMost; ++at)
            if (hashes_[at] == hash_ && slots_[at].key == key_)
                return &slots_[at].rows;
        return nullptr;
    }
    // Keeps the rows of the statement last looked for, in place of the
    // statement kept longest ago when every place is taken.
    const std::vector<QVariantList>& keep(std::vector<QVariantList> rows)
    {
        Slot& slot = slots_[next_];
        hashes_[next_] = hash_;
        next_ = (next_ + 1) % kMost;
        slot.key = std::move(key_);
        slot.rows = std::move(rows);
        return slot.rows;
    }

private:
    static constexpr size_t kMost = 64;
    struct Slot
    {
        StatementKey key;
        std::vector<QVariantList> rows;
    };
    quint64 stamp_ = 0;
    StatementKey key_;
    size_t hash_ = 0;
    // Each place's hash beside the places, for a quick walk.
    std::array<size_t, kMost> hashes_{};
    std::array<Slot, kMost> slots_;
    size_t next_ = 0;
};

KeptRows& keptRows()
{
    static KeptRows kept;
    return kept;
}

// The rows of a statement: kept ones under a stamp (not 0) that still
// stands, else read and kept.
template <class Read>
const std::vector<QVariantList>& rowsOf(quint64 stamp, const QString& sql, const QVariantList& params,
                                        std::vector<QVariantList>& own, const Read& read)
{
    if (stamp == 0) {
        own = read();
        return own;
    }
    KeptRows& kept = keptRows();
    if (const std::vector<QVariantList>* rows = kept.find(stamp, sql, params))
        return *rows;
    return kept.keep(read());
}

// The walked calls a pass lends the rule (EarlierCallsSpan).
struct EarlierCallsSpanState
{
    QString path;
    const EarlierCalls* calls = nullptr;
};

EarlierCallsSpanState& earlierCallsSpan()
{
    static EarlierCallsSpanState state;
    return state;
}

// A call as the log's case-blind comparison sees it: its UTF-8 bytes with
// the ASCII capitals made small, the only letters that comparison folds.
QByteArray earlierCallKey(const QString& call)
{
    QByteArray key = call.toUtf8();
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

} // namespace

void EarlierCalls::add(const QVariant& call, const QVariant& nr)
{
    if (conv::IsNull(call) || conv::IsNull(nr))
        return;
    switch (nr.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        break;
    default:
        // Stored as text or another kind: never below a number in the log.
        return;
    }
    const double n = nr.toDouble();
    const QByteArray key = earlierCallKey(call.toString());
    const auto it = lowest_.find(key);
    if (it == lowest_.end())
        lowest_.insert(key, n);
    else if (n < *it)
        *it = n;
}

bool EarlierCalls::mayHave(const QString& call, double nr) const
{
    const auto it = lowest_.constFind(earlierCallKey(call));
    return it != lowest_.cend() && *it < nr;
}

EarlierCallsSpan::EarlierCallsSpan(const QString& logPath, const EarlierCalls& calls)
{
    earlierCallsSpan() = {logPath, &calls};
}

EarlierCallsSpan::~EarlierCallsSpan() { earlierCallsSpan() = {}; }

ReaderSpan::ReaderSpan() { ++dupeReaderSpan().depth; }

ReaderSpan::~ReaderSpan()
{
    DupeReaderSpanState& span = dupeReaderSpan();
    if (--span.depth == 0)
        span = DupeReaderSpanState{};
}

QString dupeCaption() { return QStringLiteral("            DUPE"); }

QString windowStart(const QString& utcClock, int minutes)
{
    const QStringList parts = utcClock.trimmed().split(u':');
    int h = parts.value(0).toInt();
    int m = parts.value(1).toInt() - minutes;
    while (m < 0) {
        m += 60;
        --h;
    }
    auto two = [](int v) {
        return v < 0 ? QString::number(v) : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    return two(h) + QLatin1Char(':') + two(m) + QStringLiteral(":00");
}

QString describe(const std::function<QVariant(const QString&)>& field)
{
    return describeRecord([&](int at) { return field(QLatin1String(kDescribed[at])); });
}

DupeAnswer findDupe(const DupeQuery& q)
{
    DupeAnswer a;
    a.call = q.call;
    a.mode = q.mode;
    const ContestDupeRules& rules = rulesFor(q.contest, q.oncePerDayContest);
    auto done = [&] {
        a.call.clear();
        return a;
    };

    // Early answers: no look into the log, no count refresh.
    if (rules.slashFree && q.entryCall.contains(u'/'))
        return done();
    if (rules.hawaii && !q.hawaiiCall.isEmpty() && q.entryCall.contains(q.hawaiiCall))
        return done();
    if (rules.westVirginia && !q.westVirginiaCall.isEmpty() && q.entryCall.contains(q.westVirginiaCall))
        return done();

    // The mode the contest tests by.
    if (rules.digiMode && a.mode.isEmpty())
        a.mode = q.qsoMode.trimmed();
    // The contests whose rules let a station be worked once in each mode on
    // a band; their multipliers do not count each mode apart, so the
    // contest's "each mode" switch does not say it for them.
    if (rules.byMode || q.perMode)
        a.mode = q.qsoMode.trimmed();
    if (a.mode == QLatin1String("USB") || a.mode == QLatin1String("LSB") || a.mode == QLatin1String("FM"))
        a.mode = QStringLiteral("PH");

    const QString call = q.call;
    // A record being rescored whose call no record before it holds: the
    // log would find none.
    if (q.recalculating) {
        const EarlierCallsSpanState& walked = earlierCallsSpan();
        if (walked.calls && walked.path == q.logPath && !walked.calls->mayHave(call, conv::Val(q.recalcNr)))
            return done();
    }
    // The entry screen's kept read-only connection: opening the log on every
    // keystroke would cost more than the answer.
    platform::Database* db = nullptr;
    bool readBegun = false;
    quint64 stamp = 0;
    try {
        db = &readerFor(q.logPath, readBegun, stamp);
    } catch (const platform::RuntimeError&) {
        // A log that cannot be opened: the call counts as not worked.
        return done();
    }
    if (q.recalculating)
        stamp = 0;
    static DupeLogLayout layout;
    // What the count box follows, as it was last read.
    struct CountRead
    {
        QString path;
        quint64 opening = 0;
        qint64 version = -1;
        quint64 stamp = 0;
        QString countText;
        std::optional<QString> newCount;
        std::optional<double> contacts;
    };
    static CountRead read;
    const bool countKept = stamp != 0 && read.stamp == stamp && read.countText == q.countText;
    // Nothing written to the log since the last test: each statement reads
    // what the log holds as it runs, and one read alone needs no snapshot
    // of its own.
    std::optional<OneRead> oneRead;
    if (readBegun || !countKept || (q.copyExchange && !q.recalculating))
        oneRead.emplace(*db, readBegun);
    try {
        // The exchange of the call's first contact, whatever its band (a
        // record being rescored enters its own).
        if (q.copyExchange && !q.recalculating) {
            const Query first = callOnly(call);
            std::vector<QVariantList> own;
            const std::vector<QVariantList>& rows =
                rowsOf(stamp, QStringLiteral("*") + first.where, first.params, own,
                       [&] { return logRows(*db, first.where, first.params, QStringLiteral(" LIMIT 1")); });
            if (!rows.empty() && q.entryShown) {
                layout.follow(db->fields(QStringLiteral("LOG")));
                const DupeLogRow row{layout, rows.front()};
                a.exchangeCopied = true;
                const struct
                {
                    int column;
                    const QString& field;
                    bool visible;
                } cols[] = {{7, q.col7Field, true},
                            {10, q.col10Field, q.col10Visible},
                            {11, q.col11Field, q.col11Visible},
                            {12, q.col12Field, q.col12Visible}};
                for (const auto& c : cols) {
                    if (!c.visible)
                        continue;
                    const QVariant v = row.field(c.field);
                    if (!conv::IsNull(v))
                        a.columns.insert(c.column, v.toString());
                }
            }
        }

        bool perBand = rules.wwpmc || rules.podxs || q.pointsEachBand;
        if (q.contest == QLatin1String("CQMMDX") && q.isSouthAmerican && q.isSouthAmerican(q.qsoCall))
            perBand = true;

        Query query = q.ignoreBand && !perBand ? callOnly(call)
                      : a.mode.isEmpty()         ? callBand(call, q.band)
                                                 : callBandMode(call, q.band, a.mode);
        if (rules.snowshoe) {
            query = callOnly(call);
            query.window = Query::Window::Time;
            query.minutes = 30;
        } else if (rules.portugueseNavy || rules.esOpen) {
            // The mode of the contact as the log keeps it; the rig's mode
            // only for a contact that has none yet.
            const QString contactMode = q.qsoMode.trimmed().isEmpty() ? q.currentMode : q.qsoMode.trimmed();
            query = callBandMode(call, q.band, contactMode);
            query.window = Query::Window::Time;
            query.minutes = rules.portugueseNavy ? 30 : 60;
        } else if (rules.onceADay) {
            query = callBand(call, q.band);
            query.window = Query::Window::Today;
        } else if (rules.lzOpen) {
            query = callBand(call, q.band);
            query.window = Query::Window::Time;
            query.minutes = 30;
        }
        if (q.ignoreBand && !q.copyExchange && !perBand && !rules.snowshoe && !rules.lzOpen && !rules.portugueseNavy)
            query = callOnly(call);
        // A record being rescored is a dupe of the records before it only.
        if (q.recalculating) {
            query.where += QStringLiteral(" AND NR < ?");
            query.first = query.where + QStringLiteral(" LIMIT 1");
            query.params << conv::Val(q.recalcNr);
        }

        // The first record of the query (in the log's own order) that falls
        // into the contest's window decides: without a window, the first.
        // Only the fields the rule reads are read.
        const QString& condition = query.window == Query::Window::None ? query.first : query.where;
        std::vector<QVariantList> own;
        const std::vector<QVariantList>& rows = rowsOf(stamp, condition, query.params, own, [&] {
            return db->tableFieldRows(QStringLiteral("LOG"), describedFields(), condition, query.params);
        });
        const bool timed = query.window == Query::Window::Time;
        const int nowSec = timed ? secondsOf(q.utcClock) : 0;
        const int startSec = timed ? secondsOf(windowStart(q.utcClock, query.minutes)) : 0;
        const QVariantList* found = nullptr;
        for (const QVariantList& values : rows) {
            bool in = true;
            if (query.window == Query::Window::Today)
                in = values[kDate].toDate() == (q.today.isValid() ? q.today : QDate::currentDate());
            else if (query.window == Query::Window::Time)
                in = inWindow(values[kTime], startSec, nowSec);
            if (in) {
                found = &values;
                break;
            }
        }

        a.call.clear();
        if (found) {
            const QVariantList& record = *found;
            a.dupeMessage = describeRecord([&](int at) -> const QVariant& { return record[at]; });
            const QString recordCall = conv::Nz(record[kCall]);
            bool decided = false;
            if (recordCall.trimmed() == call.trimmed() && q.notDupeArmed) {
                if (!q.workDupes) {
                    a.showDupeLabel = true;
                    a.call = QStringLiteral("DUPE");
                    a.notDupeCleared = true;
                    decided = true;
                } else {
                    a.workingDupe = true;
                }
            }
            if (!decided && recordCall == call) {
                const QVariant& nr = record[kNr];
                const double next = conv::Val(q.countText) + 1;
                if (conv::IsNull(nr) || nr.toDouble() != next) {
                    if (!q.workDupes)
                        a.call = numberText(nr).trimmed();
                    else
                        a.workingDupe = true;
                }
            }
        }
    } catch (const platform::RuntimeError&) {
        // A query that cannot run: the call counts as not worked and the
        // flags keep their values.
        a.call.clear();
        a.notDupeCleared = a.workingDupe = a.showDupeLabel = false;
        a.dupeMessage.reset();
    }

    // The last serial number of the log, read afresh (a rescore keeps the
    // count it walks by).
    if (q.recalculating)
        return a;
    try {
        // What the count box follows is read again only when the log changed
        // since it was last read (through this connection, by any station
        // sharing the log) or the box holds another number.
        const bool server = db->isServer();
        const quint64 opening = platform::Database::keptReaderOpenings();
        const qint64 version = server ? -1 : countKept ? read.version : db->dataVersion();
        if (!countKept
            && (server || read.version != version || read.opening != opening || read.path != db->path()
                || read.countText != q.countText)) {
            CountRead now{db->path(), opening, version, stamp, q.countText, std::nullopt, std::nullopt};
            // The last of the records numbered from the count on, in the
            // order of NR: the one numbered highest.
            const std::vector<QVariantList> last = logRows(*db, QStringLiteral("NR >= ?"), {conv::Val(q.countText)},
                                                           QStringLiteral(" ORDER BY NR DESC LIMIT 1"));
            if (!last.empty()) {
                layout.follow(db->fields(QStringLiteral("LOG")));
                now.newCount = numberText(DupeLogRow{layout, last.front()}.field("NR")).trimmed();
                // The number of contacts the count box shows then, read
                // through the same connection (a server log is counted by the
                // box itself).
                if (!server)
                    db->forEachRow(QStringLiteral("SELECT count(*) FROM log"), {},
                                   [&](const QVariantList& row) { now.contacts = conv::Val(conv::Nz(row.value(0))); });
            }
            read = std::move(now);
        }
        read.stamp = stamp;
        a.newCount = read.newCount;
        a.contactCount = read.contacts;
    } catch (const platform::RuntimeError&) {
        a.newCount.reset();
        a.contactCount.reset();
    }
    return a;
}

} // namespace dupe
