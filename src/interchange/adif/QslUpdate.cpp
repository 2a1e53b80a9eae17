#include "interchange/adif/QslUpdate.h"

#include "log/WriteGroup.h"
#include "platform/Convert.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <optional>

namespace qslupdate {

namespace {

// The most records between two commits of the log. Every commit waits for
// the disk, so a group ends by this bound or, sooner, once it has held the
// log's write lock for kGroupMilliseconds: another station's save waits
// about a second for the lock.
constexpr int kGroupSize = 20000;
constexpr qint64 kGroupMilliseconds = 400;

constexpr int kTrue = -1;

// The modes a record's mode (the log's name of it) is looked for under, in
// turn: logs written before the log had one name for a mode hold the others.
QStringList modesToTry(const QString& mode)
{
    QStringList modes{mode};
    if (mode == QLatin1String("PH"))
        modes << QStringLiteral("SSB");
    else if (mode == QLatin1String("RY"))
        modes << QStringLiteral("RTTY");
    else if (mode == QLatin1String("PSK"))
        modes << QStringLiteral("PSK31");
    return modes;
}

// The day of a card received, as ADIF writes it (YYYYMMDD); "" for a text
// that is no such day.
QString receivedDay(const QString& value)
{
    const QString day = value.trimmed();
    return day.size() == 8 && QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid() ? day : QString();
}

// The days a record says its card and its LoTW confirmation were received
// (QSLRDATE, LOTW_QSLRDATE), among the fields the reader kept for no column.
std::pair<QString, QString> receivedDays(const adif::ImportedQso& q)
{
    std::pair<QString, QString> days;
    if (!q.kept.contains(QLatin1String("QSLRDATE"), Qt::CaseInsensitive))
        return days;
    adif::Reader reader(q.kept.toUtf8() + "<EOR>");
    adif::ReadRecord fields;
    if (!reader.next(fields))
        return days;
    for (const adif::FieldValue& f : fields.fields) {
        if (f.name == QLatin1String("QSLRDATE"))
            days.first = receivedDay(f.value);
        else if (f.name == QLatin1String("LOTW_QSLRDATE"))
            days.second = receivedDay(f.value);
    }
    return days;
}

// The marks a record sets: the QSL flags, their statuses, the LoTW
// confirmation and the days they were received. The status and day columns
// are written only where the log has them (a log of an older version lacks
// them until it is opened for writing).
std::vector<std::pair<QString, QVariant>> marksOf(const adif::ImportedQso& q)
{
    std::vector<std::pair<QString, QVariant>> out;
    if (q.qslRcvd) {
        out.emplace_back(QStringLiteral("Contest"), *q.qslRcvd ? kTrue : 0);
        out.emplace_back(QStringLiteral("QslRcvdStatus"), q.qslRcvdStatus);
    }
    if (q.qslSent) {
        out.emplace_back(QStringLiteral("QSLSent"), *q.qslSent ? kTrue : 0);
        out.emplace_back(QStringLiteral("QslSentStatus"), q.qslSentStatus);
    }
    if (!q.lotwRcvd.isEmpty())
        out.emplace_back(QStringLiteral("LotwRcvd"), q.lotwRcvd);
    const auto [cardDay, lotwDay] = receivedDays(q);
    if (!cardDay.isEmpty())
        out.emplace_back(QStringLiteral("QslRDate"), cardDay);
    if (!lotwDay.isEmpty())
        out.emplace_back(QStringLiteral("LotwQslRDate"), lotwDay);
    return out;
}

bool sameText(const QVariant& stored, const QString& wanted)
{
    return !conv::IsNull(stored) && stored.toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

bool matches(const platform::Recordset& rs, const adif::ImportedQso& q, const QString& mode)
{
    const QVariant date = rs.field(QStringLiteral("Date"));
    return !conv::IsNull(date) && date.toDateTime().date() == q.date && sameText(rs.field(QStringLiteral("Call")), q.call) &&
           sameText(rs.field(QStringLiteral("mode")), mode) && sameText(rs.field(QStringLiteral("Band")), q.band);
}

// The day as the log's dates begin with it, "yyyy-MM-dd" (asked for every
// record: without the date formatter).
QString dayText(const QDate& d)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return d.toString(Qt::ISODate);
    QString text(10, u'-');
    auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = QChar(u'0' + value % 10);
    };
    put(0, year, 4);
    put(5, month, 2);
    put(8, day, 2);
    return text;
}

QString key(const QString& call, const QString& date, const QString& mode, const QString& band)
{
    return call.trimmed().toUpper() + u'\t' + date + u'\t' + mode.trimmed().toUpper() + u'\t' + band.trimmed().toUpper();
}

// The whole log in one recordset, and where the first contact of each call,
// date, mode and band stands in it: one pass over the log instead of a
// search per record. A contact found there is checked again before it is
// used; when the log changed meanwhile, the record is looked up through
// the Call index.
class LogIndex
{
public:
    explicit LogIndex(platform::Database& log) : log_(log)
    {
        try {
            all_ = log.openDynaset(QStringLiteral("SELECT * FROM LOG"));
            int position = 0;
            auto add = [&](const QString& call, const QString& date, const QString& mode, const QString& band,
                           qint64 row, const QString& order) {
                Entry& e = first_[key(call, date, mode, band)];
                if (e.count++ == 0) {
                    e.position = position;
                    e.row = row;
                    e.order = order;
                }
                ++position;
            };
            // A log file also gives each contact's row number, by which the
            // update finds it again without a search, and its date and time,
            // the order of the indexes its marks are in; its values are read
            // as stored, without a copy of each.
            try {
                byRow_ = log.eachStoredRow(
                    QStringLiteral("SELECT Call, Date, mode, Band, rowid, Time FROM LOG"), {},
                    [&](const platform::StoredRow& row) {
                        auto text = [&row](int column) {
                            const platform::StoredValue v = row.at(column);
                            return v.kind == platform::StoredValue::Text ? QString::fromUtf8(v.bytes) : QString();
                        };
                        const QString date = text(1);
                        add(text(0), date.left(10), text(2), text(3), row.at(4).integer, date + u'\t' + text(5));
                    });
            } catch (const std::exception&) {
                byRow_ = false;
            }
            if (!byRow_) {
                first_.clear();
                position = 0;
                log.forEachRow(QStringLiteral("SELECT Call, Date, mode, Band FROM LOG"), {}, [&](const QVariantList& row) {
                    if (row.size() != 4) {
                        ++position;
                        return;
                    }
                    QString date;
                    if (!conv::IsNull(row[1]))
                        date = row[1].typeId() == QMetaType::QString ? row[1].toString().left(10)
                                                                      : row[1].toDateTime().date().toString(Qt::ISODate);
                    add(conv::Nz(row[0]), date, conv::Nz(row[2]), conv::Nz(row[3]), 0, QString());
                });
            }
            usable_ = position == all_.RecordCount();
        } catch (const std::exception&) {
            usable_ = false;
        }
    }

    struct Unique
    {
        QString mode;   // "" when the log holds none or several
        qint64 row = 0; // of the contact in a log file, 0 when not known
        QString order;  // its date and time as stored
    };

    // The mode under which the log holds exactly one contact of the
    // record's call, date and band, and where that contact stands.
    Unique uniqueMode(const adif::ImportedQso& q) const
    {
        if (!usable_ || q.call.isEmpty() || !q.date.isValid())
            return {};
        const QString date = dayText(q.date);
        for (const QString& mode : modesToTry(q.mode)) {
            const auto it = first_.constFind(key(q.call, date, mode, q.band));
            if (it != first_.constEnd())
                return it->count == 1 ? Unique{mode, it->row, it->order} : Unique{};
        }
        return {};
    }

    // The first contact that matches, as the current record of a recordset.
    platform::Recordset* find(const adif::ImportedQso& q)
    {
        if (q.call.isEmpty() || !q.date.isValid())
            return nullptr;
        const QString date = dayText(q.date);
        const QStringList modes = modesToTry(q.mode);
        try {
            if (usable_) {
                for (const QString& mode : modes) {
                    const auto it = first_.constFind(key(q.call, date, mode, q.band));
                    if (it == first_.constEnd())
                        continue;
                    all_.setAbsolutePosition(it->position);
                    if (matches(all_, q, mode))
                        return &all_;
                    return searchByCall(q, modes);
                }
                return nullptr;
            }
            return searchByCall(q, modes);
        } catch (const std::exception&) {
            return nullptr;
        }
    }

private:
    platform::Recordset* searchByCall(const adif::ImportedQso& q, const QStringList& modes)
    {
        one_ = log_.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE Call = ?"), {q.call});
        if (one_.RecordCount() == 0)
            return nullptr;
        for (const QString& mode : modes)
            for (one_.MoveFirst(); !one_.eof(); one_.MoveNext())
                if (matches(one_, q, mode))
                    return &one_;
        return nullptr;
    }

    platform::Database& log_;
    platform::Recordset all_;
    platform::Recordset one_;
    struct Entry
    {
        int position = 0; // of the first contact
        int count = 0;    // contacts of the key
        qint64 row = 0;   // the first contact's row number in a log file
        QString order;    // and its date and time as stored
    };
    QHash<QString, Entry> first_;
    bool usable_ = false;
    bool byRow_ = false;
};

class Run
{
public:
    Run(platform::Database& log, QIODevice* exceptions, Host& host)
        : log_(log), exceptions_(exceptions), host_(host), index_(log)
    {
        groupHeld_.start();
    }

    Result go(const QByteArray& input)
    {
        adif::Reader reader(input, adif::Values::Spans);
        adif::ReadRecord record;
        adif::QsoReader qsos(adif::QslUpdate);
        while (reader.next(record)) {
            result_.errors = errorsBefore_ + reader.rejected();
            adif::ImportedQso q = qsos.read(record, host_.pairs());
            host_.processEvents();
            const bool hasPairs = std::any_of(q.pairs.begin(), q.pairs.end(), [](const auto& p) { return p.has_value(); });
            LogIndex::Unique unique = hasPairs ? LogIndex::Unique{} : index_.uniqueMode(q);
            platform::Recordset* contact = unique.mode.isEmpty() ? index_.find(q) : nullptr;
            ++result_.records;
            host_.showCount(result_.records);
            host_.processEvents();
            if (host_.stopRequested())
                return finish(End::Stopped, reader);
            if (!unique.mode.isEmpty() && unique.row > 0 && markFieldsKnown()) {
                waiting_.push_back({std::move(q), std::move(unique), reader.raw(record)});
            } else {
                // Written in the order of the file: what waits goes first.
                writeWaiting();
                bool done = false;
                if (!unique.mode.isEmpty()) {
                    done = applyByKey(q, unique.mode);
                    if (!done)
                        contact = index_.find(q);
                }
                if (!done && contact)
                    done = apply(*contact, q);
                if (!done)
                    failed(reader.raw(record), q, contact != nullptr);
            }
            if (++inGroup_ >= kGroupSize || groupHeld_.elapsed() >= kGroupMilliseconds)
                commit();
            if (host_.escapeRequested())
                return finish(End::Escaped, reader);
        }
        return finish(End::Done, reader);
    }

private:
    // A record whose one contact is known by its row number, its marks not
    // yet written.
    struct Waiting
    {
        adif::ImportedQso q;
        LogIndex::Unique contact;
        QByteArrayView raw;
    };

    // A record that updated nothing: named in the result by its contact, as
    // unmatched or as unsaved (`found`).
    void failed(QByteArrayView raw, const adif::ImportedQso& q, bool found)
    {
        ++errorsBefore_;
        (found ? result_.unsaved : result_.unmatched) << contactText(q);
        if (exceptions_) {
            exceptions_->write(raw.toByteArray());
            exceptions_->write("\r\n");
        }
    }

    // The waiting records' marks written in the order of the log's date and
    // time, the order of the indexes the marks are in, so that the writes of
    // a group touch neighbouring index pages one after the other instead of
    // pages all over the log (a file in another order than the log costs
    // several times as much otherwise). Two records of one contact keep the
    // order of the file.
    void writeWaiting()
    {
        if (waiting_.empty())
            return;
        const std::vector<Waiting> batch = std::exchange(waiting_, {});
        std::vector<int> order(batch.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&batch](int a, int b) {
            const LogIndex::Unique& x = batch[size_t(a)].contact;
            const LogIndex::Unique& y = batch[size_t(b)].contact;
            if (const int c = x.order.compare(y.order); c != 0)
                return c < 0;
            return x.row != y.row ? x.row < y.row : a < b;
        });
        for (const int at : order) {
            const Waiting& w = batch[size_t(at)];
            bool done = applyByKey(w.q, w.contact.mode, w.contact.row);
            platform::Recordset* contact = nullptr;
            if (!done)
                if ((contact = index_.find(w.q)))
                    done = apply(*contact, w.q);
            if (!done)
                failed(w.raw, w.q, contact != nullptr);
        }
    }

    // The flags of the one contact of the record's key, written by that
    // key (by its row number where known); false when the log no longer
    // holds exactly that one contact.
    bool applyByKey(const adif::ImportedQso& q, const QString& mode, qint64 row = 0)
    {
        const auto marks = marksOf(q);
        if (marks.empty()) {
            ++result_.updated;
            return true;
        }
        group_.begin(&log_);
        if (const std::optional<bool> done = applyByRow(q, marks, mode, row))
            return *done;
        QStringList sets;
        QVariantList params;
        for (const auto& [column, value] : marks) {
            sets << column + QStringLiteral(" = ?");
            params << value;
        }
        params << q.call << q.date << q.date.addDays(1) << mode << q.band;
        try {
            if (log_.execute(QStringLiteral("UPDATE LOG SET ") + sets.join(QStringLiteral(", ")) +
                                 QStringLiteral(" WHERE Call = ? AND Date >= ? AND Date < ? AND mode = ? AND Band = ?"),
                             params) != 1)
                return false;
        } catch (const std::exception&) {
            return false;
        }
        ++result_.updated;
        ++updatedInGroup_;
        return true;
    }

    // The marks written into the contact at that row number of a log file,
    // once it is seen to be still the record's contact, and only those that
    // change what it holds: a contact whose marks are already the record's
    // is not written at all (a file brought in again rewrites nothing), and
    // a mark left alone leaves its indexes alone. Nothing when the row
    // cannot be used (a server log, a log without every mark's field, the
    // contact changed meanwhile): the update by key does the work then.
    std::optional<bool> applyByRow(const adif::ImportedQso& q,
                                   const std::vector<std::pair<QString, QVariant>>& marks, const QString& mode,
                                   qint64 row)
    {
        if (row <= 0 || !markFieldsKnown())
            return std::nullopt;
        QStringList sets;
        QVariantList params;
        bool found = false;
        try {
            log_.eachStoredRow(markSelect_, {row}, [&](const platform::StoredRow& stored) {
                found = storedIs(stored, q, mode);
                if (!found)
                    return;
                for (const auto& [column, value] : marks) {
                    const int at = markColumns_.indexOf(column);
                    if (!platform::writeKeepsStored(markFields_[at], value, stored.at(kKeyColumns + at))) {
                        sets << column + QStringLiteral(" = ?");
                        params << value;
                    }
                }
            });
            if (!found)
                return std::nullopt;
            if (!sets.isEmpty()) {
                params << row;
                if (log_.execute(QStringLiteral("UPDATE LOG SET ") + sets.join(QStringLiteral(", ")) +
                                     QStringLiteral(" WHERE rowid = ?"),
                                 params) != 1)
                    return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
        ++result_.updated;
        ++updatedInGroup_;
        return true;
    }

    // Whether the stored row is a contact of the record's call, day, mode
    // and band, compared as the search compares them (text without regard to
    // case or the spaces around it).
    static bool storedIs(const platform::StoredRow& stored, const adif::ImportedQso& q, const QString& mode)
    {
        auto same = [&](int column, const QString& wanted) {
            const platform::StoredValue v = stored.at(column);
            return v.kind == platform::StoredValue::Text &&
                   QString::fromUtf8(v.bytes).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        };
        const platform::StoredValue date = stored.at(1);
        const std::optional<QDate> day =
            date.kind == platform::StoredValue::Text ? platform::usualStoredDay(date.bytes) : std::nullopt;
        return day && *day == q.date && same(0, q.call) && same(2, mode) && same(3, q.band);
    }

    // Whether the log has every field a mark goes into, their declarations
    // read once.
    bool markFieldsKnown()
    {
        if (markFieldsRead_)
            return markFields_.size() == markColumns_.size();
        markFieldsRead_ = true;
        markColumns_ = {QStringLiteral("Contest"),  QStringLiteral("QslRcvdStatus"), QStringLiteral("QSLSent"),
                        QStringLiteral("QslSentStatus"), QStringLiteral("LotwRcvd"), QStringLiteral("QslRDate"),
                        QStringLiteral("LotwQslRDate")};
        try {
            const QList<platform::FieldInfo> fields = log_.fields(QStringLiteral("LOG"));
            for (const QString& column : markColumns_)
                for (const platform::FieldInfo& f : fields)
                    if (f.name.compare(column, Qt::CaseInsensitive) == 0) {
                        markFields_ << f;
                        break;
                    }
        } catch (const std::exception&) {
            markFields_.clear();
        }
        markSelect_ = QStringLiteral("SELECT Call, Date, mode, Band, ") + markColumns_.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM LOG WHERE rowid = ?");
        return markFields_.size() == markColumns_.size();
    }

    bool apply(platform::Recordset& rs, const adif::ImportedQso& q)
    {
        group_.begin(&log_);
        try {
            rs.Edit();
            for (const std::optional<adif::PairValue>& pair : q.pairs) {
                if (!pair)
                    continue;
                if (rs.fieldIndex(pair->column) < 0) {
                    if (!result_.missingFields.contains(pair->column, Qt::CaseInsensitive))
                        result_.missingFields << pair->column;
                    continue;
                }
                const bool number = pair->column == QLatin1String("PTS") || pair->column == QLatin1String("NR") ||
                                    pair->column == QLatin1String("COUNT");
                try {
                    rs.setField(pair->column, number ? QVariant(conv::Val(pair->value)) : QVariant(pair->value));
                } catch (const std::exception&) {
                    // A value its field cannot take leaves the field as it was.
                }
            }
            for (const auto& [column, value] : marksOf(q))
                if (rs.fieldIndex(column) >= 0)
                    rs.setField(column, value);
            rs.Update();
        } catch (const std::exception&) {
            try {
                rs.CancelUpdate();
            } catch (const std::exception&) {
            }
            return false;
        }
        ++result_.updated;
        ++updatedInGroup_;
        return true;
    }

    // The records that wait are written, and the group committed.
    void commit()
    {
        writeWaiting();
        if (!group_.commit(&log_).isEmpty()) {
            result_.updated -= updatedInGroup_;
            errorsBefore_ += updatedInGroup_;
        }
        updatedInGroup_ = 0;
        inGroup_ = 0;
        groupHeld_.start();
    }

    Result finish(End end, const adif::Reader& reader)
    {
        commit();
        result_.errors = errorsBefore_ + reader.rejected();
        result_.end = end;
        return result_;
    }

    // The columns markSelect_ reads before the marks: the key's.
    static constexpr int kKeyColumns = 4;

    platform::Database& log_;
    QIODevice* exceptions_;
    Host& host_;
    LogIndex index_;
    Result result_;
    logstore::WriteGroup group_;
    int inGroup_ = 0;
    QElapsedTimer groupHeld_;
    int updatedInGroup_ = 0;
    int errorsBefore_ = 0;
    std::vector<Waiting> waiting_;
    bool markFieldsRead_ = false;
    QStringList markColumns_;
    QList<platform::FieldInfo> markFields_;
    QString markSelect_;
};

} // namespace

Result run(const QByteArray& input, platform::Database& log, QIODevice* exceptions, Host& host)
{
    return Run(log, exceptions, host).go(input);
}

QString contactText(const adif::ImportedQso& q)
{
    QStringList what;
    if (!q.band.isEmpty())
        what << q.band;
    if (!q.mode.isEmpty())
        what << q.mode;
    const QString on = what.join(u' ');
    const QString day = q.date.isValid() ? q.date.toString(Qt::ISODate) : QStringLiteral("no date");
    return (q.call.isEmpty() ? QStringLiteral("(no call)") : q.call) + QStringLiteral(" (") +
           (on.isEmpty() ? day : on + QStringLiteral(", ") + day) + u')';
}

namespace {
// The contacts named, the first few of many.
QString namedContacts(const QStringList& contacts)
{
    constexpr qsizetype kNamed = 10;
    QString text = contacts.mid(0, kNamed).join(QStringLiteral(", "));
    if (contacts.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(contacts.size() - kNamed);
    return text;
}
} // namespace

QString closingMessage(const Result& result)
{
    QString text = QStringLiteral("There were ") + conv::Str(result.errors) + QStringLiteral(" errors out of ") +
                   conv::Str(double(result.errors) + result.updated) +
                   QStringLiteral(" records. See ADIEXECP.ADI in the QVK directory");
    if (!result.unmatched.isEmpty())
        text += QStringLiteral("\r\rNo contact of the log matches ") + namedContacts(result.unmatched) + u'.';
    if (!result.unsaved.isEmpty())
        text += QStringLiteral("\r\rThe log did not take the marks of ") + namedContacts(result.unsaved) +
                QStringLiteral(" (another station may hold it; try again).");
    if (!result.missingFields.isEmpty())
        text += QStringLiteral("\r\rThe open log has no field ") + result.missingFields.join(QStringLiteral(", ")) +
                QStringLiteral(": the special import instructions for it changed nothing.");
    return text;
}

} // namespace qslupdate
