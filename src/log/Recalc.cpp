#include "log/Recalc.h"

#include "contest/scoring/DupeRule.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "station/QtcRules.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QHash>
#include <QTextStream>

#include <optional>
#include <string>

namespace recalc {

ModeChoice modeChoiceOf(const QString& mode)
{
    const QString m = mode.trimmed();
    const QString two = m.left(2);
    const QString three = m.left(3);
    if (two == QLatin1String("PS"))
        return {ModeChoice::Route::Digital, QStringLiteral("USB")};
    if (two == QLatin1String("RY"))
        return {ModeChoice::Route::Digital, QStringLiteral("LSB")};
    if (two == QLatin1String("CW"))
        return {ModeChoice::Route::Cw, QStringLiteral("CW")};
    if (two == QLatin1String("SS") || two == QLatin1String("PH") || three == QLatin1String("FT4")
        || three == QLatin1String("FT8"))
        return {ModeChoice::Route::Phone, QStringLiteral("USB")};
    return {};
}

namespace {

// One line per record, however often the record fails in the pass.
void reportMissing(const QString& call)
{
    const QString token = u'@' + RecalcNR + u'^';
    if (RedoErrorList.contains(token))
        return;
    RedoErrorList += token;
    QFile f(QString::fromLatin1(ErrorFile));
    const auto mode = RedoErrorCount == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append;
    if (f.open(mode | QIODevice::Text)) {
        QTextStream out(&f);
        out << RecalcNR << ' ' << call << " has missing or invalid data" << '\n';
    }
    ++RedoErrorCount;
}

// Whether every shown exchange column of the record has a value, or none
// where its station sends nothing; a record with one that lacks its value
// is reported.
bool exchangeComplete(const Record& r, Host& host)
{
    for (size_t i = 0; i < ExchangeColumns.size(); ++i) {
        if (!host.columnVisible(ExchangeColumns[i]))
            continue;
        const QVariant& value = r.exchange[i];
        if ((conv::IsNull(value) || value.toString().isEmpty()) && !host.sendsNothingIn(ExchangeColumns[i], r)) {
            reportMissing(r.call);
            return false;
        }
    }
    return true;
}

// Where the fields the pass reads stand in the log's records, found once a
// pass: a record's fields are then read by place. A field the log lacks is
// read by its name, which raises what the recordset raises for it.
class RecalcFieldPlaces
{
public:
    enum Field { Nr, Address, Freq, Mode, Band, Call, HisRst, MyRst, Date, Time, Prefix, Invalid, Pts, Count };

    RecalcFieldPlaces(const platform::Recordset& rs, const std::array<QString, 4>& exchangeFields)
    {
        for (int f = 0; f < Count; ++f)
            places_[size_t(f)] = rs.fieldIndex(QLatin1String(names()[size_t(f)]));
        for (size_t i = 0; i < exchangeFields.size(); ++i) {
            const QString name = exchangeFields[i].trimmed();
            exchange_[i] = name.isEmpty() ? -1 : rs.fieldIndex(name);
        }
    }
    QVariant value(const platform::Recordset& rs, Field f) const
    {
        const int at = places_[size_t(f)];
        return at >= 0 ? rs.field(at) : rs.field(QLatin1String(names()[size_t(f)]));
    }
    // A column without a field of the log counts as empty.
    QVariant exchange(const platform::Recordset& rs, size_t i) const
    {
        return exchange_[i] < 0 ? QVariant() : rs.field(exchange_[i]);
    }
    // The fields the pass reads, for the walk to read its records with.
    static QStringList read(const std::array<QString, 4>& exchangeFields)
    {
        QStringList fields;
        for (const char* name : names())
            fields << QLatin1String(name);
        for (const QString& name : exchangeFields)
            if (!name.trimmed().isEmpty())
                fields << name.trimmed();
        return fields;
    }

private:
    static const std::array<const char*, Count>& names()
    {
        static const std::array<const char*, Count> n{"NR",     "Address", "freq", "Mode",   "BAND",    "Call", "HisRST",
                                                      "MyRST",  "Date",    "Time", "Prefix", "invalid", "pts"};
        return n;
    }
    std::array<int, Count> places_{};
    std::array<int, 4> exchange_{};
};

// The record's fields; its number, call and prefix as the walk read them.
Record recordOf(const platform::Recordset& rs, const RecalcFieldPlaces& at, const QVariant& nr, const QVariant& call,
                const QVariant& prefix)
{
    using F = RecalcFieldPlaces;
    auto text = [&](F::Field f) { return conv::Nz(at.value(rs, f)); };
    Record r;
    r.nr = conv::Nz(nr).trimmed();
    r.address = at.value(rs, F::Address);
    r.freq = text(F::Freq);
    r.mode = text(F::Mode);
    r.band = text(F::Band);
    r.call = conv::Nz(call);
    r.hisRst = text(F::HisRst);
    r.myRst = text(F::MyRst);
    const QVariant date = at.value(rs, F::Date);
    r.date = date.canConvert<QDateTime>() && date.toDateTime().isValid() ? date.toDateTime().toString(QStringLiteral("MM/dd/yyyy"))
                                                                        : conv::Nz(date);
    r.time = text(F::Time);
    r.prefix = conv::Nz(prefix);
    for (size_t i = 0; i < r.exchange.size(); ++i)
        r.exchange[i] = at.exchange(rs, i);
    return r;
}

// A group of records between two turns of the events: short enough that the
// operator's keys wait no longer than a save does.
constexpr int GroupSize = 250;

// Which of a record's field writes would leave the log file holding what it
// holds now, by the values the file stores, so that the pass writes only
// what changes and leaves a record alone where nothing does. A server log,
// and a field the log lacks, are always written.
// The stored values are read for a stretch of records at a time (those whose
// row numbers follow the record asked about, as the records of a log kept in
// the order of NR mostly do), inside the group's transaction, and forgotten
// when the group ends: nobody else writes in between, and the pass's own
// write of a record changes no other record, unless the log has triggers,
// when each write sends the stretch to be read again.
class RecalcUnchangedWrites
{
public:
    RecalcUnchangedWrites(platform::Database& db, const platform::Recordset& rs) : db_(db), fields_(rs.fields())
    {
        for (int i = 0; i < fields_.size(); ++i)
            byName_.insert(fields_[i].name.toCaseFolded(), i);
        server_ = !db_.eachStoredRow(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' LIMIT 1"), {},
                                     [this](const platform::StoredRow&) { triggers_ = true; });
    }
    // Where the field of the write at i of the last list asked about stands
    // in the record, -1 when the log lacks it.
    int place(qsizetype i) const { return columns_[size_t(i)]; }
    // Whether the last list asked about writes the call or the number.
    bool writesCallOrNumber() const { return writesCallOrNumber_; }
    // The answer stands until the next record is asked about.
    const std::vector<bool>& of(qint64 rowid, const logstore::FieldWrites& writes)
    {
        placeFields(writes);
        std::vector<bool>& kept = kept_;
        kept.assign(size_t(writes.size()), false);
        if (server_ || sql_.isEmpty())
            return kept;
        if (!held_ || rowid < first_ || rowid >= first_ + GroupSize)
            readStretch(rowid);
        if (server_)
            return kept;
        const int at = rowAt_[size_t(rowid - first_)];
        if (at < 0)
            return kept;
        // A field written more than once ends with its last write: when that
        // one keeps the stored value, the field is left alone, its earlier
        // writes too (each still one the field takes, or one whose errors are
        // ignored, so that a refused value is raised as before).
        const size_t first = size_t(at);
        std::vector<bool>& lastKeeps = lastKeeps_;
        lastKeeps.assign(columns_.size(), false);
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i] < 0 || lastOf_[i] != i)
                continue;
            const HeldValue& h = values_[first + valueAt_[i]];
            platform::StoredValue stored;
            stored.kind = h.kind;
            stored.integer = h.integer;
            stored.real = h.real;
            stored.bytes = QByteArrayView(bytes_.data() + h.at, h.size);
            lastKeeps[i] = platform::writeKeepsStored(fields_[columns_[i]], writes[qsizetype(i)].value, stored);
        }
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i] < 0)
                continue;
            const logstore::FieldWrite& w = writes[qsizetype(i)];
            kept[i] = lastKeeps[lastOf_[i]]
                      && (lastOf_[i] == i || w.ignoreErrors || platform::fieldTakes(fields_[columns_[i]], w.value));
        }
        return kept;
    }
    // The group's transaction ends: what was read may change before the next.
    void forget() { held_ = false; }
    // The pass has written a record.
    void written()
    {
        if (triggers_)
            held_ = false;
    }

private:
    struct HeldValue
    {
        platform::StoredValue::Kind kind = platform::StoredValue::Null;
        qint64 integer = 0;
        double real = 0;
        qsizetype at = 0, size = 0;
    };

    void readStretch(qint64 rowid)
    {
        first_ = rowid;
        rowAt_.assign(size_t(GroupSize), -1);
        values_.clear();
        bytes_.clear();
        held_ = true;
        server_ = !db_.eachStoredRow(sql_, {rowid, rowid + GroupSize}, [&](const platform::StoredRow& row) {
            const qint64 id = row.read(0).integer;
            if (id < first_ || id >= first_ + GroupSize)
                return;
            rowAt_[size_t(id - first_)] = int(values_.size());
            const int columns = row.size();
            for (int column = 1; column < columns; ++column) {
                const platform::StoredValue v = row.read(column);
                values_.push_back({v.kind, v.integer, v.real, qsizetype(bytes_.size()), v.bytes.size()});
                bytes_.append(v.bytes.data(), size_t(v.bytes.size()));
            }
        });
    }
    // The places of the written fields and the query of their stored
    // values, made again only when the fields written differ from the last
    // record's (a pass writes the same fields into every record).
    void placeFields(const logstore::FieldWrites& writes)
    {
        bool same = qsizetype(names_.size()) == writes.size();
        for (qsizetype i = 0; same && i < writes.size(); ++i)
            same = names_[size_t(i)] == writes[i].field;
        if (same)
            return;
        held_ = false;
        names_.clear();
        columns_.clear();
        writesCallOrNumber_ = false;
        sql_ = QStringLiteral("SELECT rowid");
        bool any = false;
        for (const logstore::FieldWrite& w : writes) {
            names_.push_back(w.field);
            writesCallOrNumber_ = writesCallOrNumber_ || w.field.compare(QLatin1String("Call"), Qt::CaseInsensitive) == 0
                                  || w.field.compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0;
            const int at = byName_.value(w.field.toCaseFolded(), -1);
            columns_.push_back(at);
            if (at < 0)
                continue;
            any = true;
            sql_ += u',' + (u'"' + QString(fields_[at].name).replace(u'"', QLatin1String("\"\"")) + u'"');
        }
        // Per write: the last write of its field, and where its stored value
        // stands among those read for a record.
        lastOf_.assign(columns_.size(), 0);
        valueAt_.assign(columns_.size(), 0);
        size_t read = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            lastOf_[i] = i;
            if (columns_[i] < 0)
                continue;
            valueAt_[i] = read++;
            for (size_t j = 0; j < i; ++j)
                if (columns_[j] == columns_[i])
                    lastOf_[j] = i;
        }
        if (!any)
            sql_.clear();
        else
            sql_ += QLatin1String(" FROM \"LOG\" WHERE rowid >= ? AND rowid < ?");
    }

    platform::Database& db_;
    const QList<platform::FieldInfo> fields_;
    QHash<QString, int> byName_;
    std::vector<QString> names_;
    std::vector<int> columns_;
    bool writesCallOrNumber_ = false;
    QString sql_;
    bool server_ = false;
    bool triggers_ = false;
    // The stretch of records read: from row number first_ on, each row's
    // first value in values_ (-1 for a number without a record).
    bool held_ = false;
    qint64 first_ = 0;
    std::vector<int> rowAt_;
    std::vector<HeldValue> values_;
    std::string bytes_;
    // Per write of the list: the write that ends its field's writes, and
    // the place of its stored value among a record's.
    std::vector<size_t> lastOf_;
    std::vector<size_t> valueAt_;
    // Per record: whether the write that ends a field's writes keeps the
    // stored value (kept here so that no record allocates it anew).
    std::vector<bool> lastKeeps_;
    std::vector<bool> kept_;
};

}  // namespace

Result run(const QString& logPath, const std::array<QString, 4>& exchangeFields, Host& host)
{
    Result result;
    RedoErrorList.clear();
    RedoErrorCount = 0;
    platform::Database db(platform::resolveCase(logPath));
    platform::Recordset rs = db.openTableReading(QStringLiteral("LOG"), RecalcFieldPlaces::read(exchangeFields));
    rs.setIndex(QStringLiteral("NR"));
    if (rs.eof())
        return result;
    rs.MoveFirst();
    const RecalcFieldPlaces at(rs, exchangeFields);
    RecalcUnchangedWrites unchanged(db, rs);
    // The calls of the records walked so far, lent to the dupe test of each
    // record while they are whole: the walk goes in the order of NR, and
    // nothing but the pass has written to the log since it began (another
    // connection's commit shows in the data version; the pass itself writes
    // neither calls nor numbers).
    dupe::EarlierCalls walked;
    bool walkedWhole = true;
    const qint64 version = db.dataVersion();
    // Per record: the fields given a new value so far (kept here so that no
    // record allocates it anew).
    std::vector<bool> given;
    while (!rs.eof()) {
        if (host.stopRequested()) {
            result.stopped = true;
            break;
        }
        host.beginGroup();
        db.BeginTrans();
        unchanged.forget();
        try {
            walkedWhole = walkedWhole && db.dataVersion() == version;
            std::optional<dupe::EarlierCallsSpan> lent;
            if (walkedWhole)
                lent.emplace(logPath, walked);
            for (int n = 0; n < GroupSize && !rs.eof(); ++n, rs.MoveNext()) {
                const QVariant call = at.value(rs, RecalcFieldPlaces::Call);
                const QVariant nr = at.value(rs, RecalcFieldPlaces::Nr);
                walked.add(call, nr);
                const QVariant prefix = at.value(rs, RecalcFieldPlaces::Prefix);
                if (qtc::isQtcRow(prefix)) {
                    ++result.qtcRows;
                    if (!at.value(rs, RecalcFieldPlaces::Invalid).toBool())
                        result.qtcPoints += conv::Val(conv::Nz(at.value(rs, RecalcFieldPlaces::Pts)));
                    continue;
                }
                const Record r = recordOf(rs, at, nr, call, prefix);
                RecalcNR = r.nr;
                // A record missing part of its exchange is listed in the
                // error file and scored as the save scored it: it stays a
                // contact of the log.
                exchangeComplete(r, host);
                const logstore::FieldWrites writes = host.score(r);
                const std::vector<bool>& kept = unchanged.of(rs.bookmark(), writes);
                // A later write to a field replaces an earlier one: once a
                // field has been given a new value, each write to it counts.
                given.assign(size_t(rs.fieldCount()), false);
                bool editing = false;
                if (lent && unchanged.writesCallOrNumber()) {
                    lent.reset();
                    walkedWhole = false;
                }
                for (qsizetype i = 0; i < writes.size(); ++i) {
                    const logstore::FieldWrite& w = writes[i];
                    const int at = unchanged.place(i);
                    if (kept[size_t(i)] && !given[size_t(at)])
                        continue;
                    if (!editing) {
                        rs.Edit();
                        editing = true;
                    }
                    try {
                        if (at >= 0) {
                            rs.setField(at, w.value);
                            given[size_t(at)] = true;
                        } else {
                            rs.setField(w.field, w.value); // raises what a field the log lacks raises
                        }
                    } catch (const platform::RuntimeError&) {
                        if (!w.ignoreErrors)
                            throw;
                    }
                }
                if (editing) {
                    rs.Update();
                    unchanged.written();
                }
                ++result.rescored;
            }
            db.CommitTrans();
        } catch (...) {
            db.Rollback();
            host.endGroup();
            throw;
        }
        host.endGroup();
        host.processEvents();
    }
    rs.Close();
    db.close();
    return result;
}

bool writeMark(const QString& logPath)
{
    return platform::writeFileAtomic(QString::fromLatin1(MarkFile), platform::toFileText(logPath) + "\r\n");
}

void removeMark()
{
    if (platform::existsNoCase(QString::fromLatin1(MarkFile)))
        QFile::remove(platform::resolveCase(QString::fromLatin1(MarkFile)));
}

QString unfinishedLog()
{
    QStringList lines;
    if (!platform::existsNoCase(QString::fromLatin1(MarkFile))
        || !platform::readLines(platform::resolveCase(QString::fromLatin1(MarkFile)), lines))
        return {};
    return lines.value(0).trimmed();
}

bool marksLog(const QString& marked, const QString& logPath)
{
    if (marked.isEmpty() || logPath.trimmed().isEmpty())
        return false;
    const auto whole = [](const QString& name) { return QFileInfo(platform::resolveCase(name.trimmed())).absoluteFilePath(); };
    return whole(marked).compare(whole(logPath), Qt::CaseInsensitive) == 0;
}

QString errorQuestion(int count)
{
    const QString head = count == 1 ? QStringLiteral("There was ") + QString::number(count) + QStringLiteral(" error. ")
                                    : QStringLiteral("There were ") + QString::number(count) + QStringLiteral(" errors. ");
    return head + QStringLiteral("Check the error file named REDOPOINTS.ERR in the QVK folder. Shall I open the error file?");
}

}  // namespace recalc
