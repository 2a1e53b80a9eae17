#include "interchange/adif/QslUpdate.h"

#include "log/WriteGroup.h"
#include "platform/Convert.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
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

// The marks a record sets: the QSL flags, their statuses, and the LoTW
// confirmation. The status columns are written only where the log has them
// (a log of an older version lacks them until it is opened for writing).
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
            log.forEachRow(QStringLiteral("SELECT Call, Date, mode, Band FROM LOG"), {}, [&](const QVariantList& row) {
                QString date;
                if (row.size() == 4 && !conv::IsNull(row[1]))
                    date = row[1].typeId() == QMetaType::QString ? row[1].toString().left(10)
                                                                  : row[1].toDateTime().date().toString(Qt::ISODate);
                if (row.size() == 4) {
                    const QString k = key(conv::Nz(row[0]), date, conv::Nz(row[2]), conv::Nz(row[3]));
                    Entry& e = first_[k];
                    if (e.count++ == 0)
                        e.position = position;
                }
                ++position;
            });
            usable_ = position == all_.RecordCount();
        } catch (const std::exception&) {
            usable_ = false;
        }
    }

    // The mode under which the log holds exactly one contact of the
    // record's call, date and band, "" when it holds none or several.
    QString uniqueMode(const adif::ImportedQso& q) const
    {
        if (!usable_ || q.call.isEmpty() || !q.date.isValid())
            return {};
        const QString date = q.date.toString(Qt::ISODate);
        for (const QString& mode : modesToTry(q.mode)) {
            const auto it = first_.constFind(key(q.call, date, mode, q.band));
            if (it != first_.constEnd())
                return it->count == 1 ? mode : QString();
        }
        return {};
    }

    // The first contact that matches, as the current record of a recordset.
    platform::Recordset* find(const adif::ImportedQso& q)
    {
        if (q.call.isEmpty() || !q.date.isValid())
            return nullptr;
        const QString date = q.date.toString(Qt::ISODate);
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
    };
    QHash<QString, Entry> first_;
    bool usable_ = false;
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
            const adif::ImportedQso q = qsos.read(record, host_.pairs());
            host_.processEvents();
            const bool hasPairs = std::any_of(q.pairs.begin(), q.pairs.end(), [](const auto& p) { return p.has_value(); });
            const QString uniqueMode = hasPairs ? QString() : index_.uniqueMode(q);
            platform::Recordset* contact = uniqueMode.isEmpty() ? index_.find(q) : nullptr;
            ++result_.records;
            host_.showCount(result_.records);
            host_.processEvents();
            if (host_.stopRequested())
                return finish(End::Stopped, reader);
            bool done = false;
            if (!uniqueMode.isEmpty()) {
                done = applyByKey(q, uniqueMode);
                if (!done)
                    contact = index_.find(q);
            }
            if (!done && contact)
                done = apply(*contact, q);
            if (!done) {
                ++errorsBefore_;
                if (exceptions_) {
                    exceptions_->write(reader.raw(record).toByteArray());
                    exceptions_->write("\r\n");
                }
            }
            if (++inGroup_ >= kGroupSize || groupHeld_.elapsed() >= kGroupMilliseconds)
                commit();
            if (host_.escapeRequested())
                return finish(End::Escaped, reader);
        }
        return finish(End::Done, reader);
    }

private:
    // The flags of the one contact of the record's key, written by that
    // key; false when the log no longer holds exactly that one contact.
    bool applyByKey(const adif::ImportedQso& q, const QString& mode)
    {
        QStringList sets;
        QVariantList params;
        for (const auto& [column, value] : marksOf(q)) {
            sets << column + QStringLiteral(" = ?");
            params << value;
        }
        if (sets.isEmpty()) {
            ++result_.updated;
            return true;
        }
        group_.begin(&log_);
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

    void commit()
    {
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
};

} // namespace

Result run(const QByteArray& input, platform::Database& log, QIODevice* exceptions, Host& host)
{
    return Run(log, exceptions, host).go(input);
}

QString closingMessage(const Result& result)
{
    QString text = QStringLiteral("There where ") + conv::Str(result.errors) + QStringLiteral(" errors out of ") +
                   conv::Str(double(result.errors) + result.updated) +
                   QStringLiteral(" records. See ADIEXECP.ADI in the QVK direcotry");
    if (!result.missingFields.isEmpty())
        text += QStringLiteral("\r\rThe open log has no field ") + result.missingFields.join(QStringLiteral(", ")) +
                QStringLiteral(": the special import instructions for it changed nothing.");
    return text;
}

} // namespace qslupdate
