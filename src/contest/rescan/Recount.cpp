#include "contest/rescan/Recount.h"

#include "contest/lookup/CallEntity.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <exception>

namespace recount {
namespace {

// Records stored in one group: a group is stored at once, so that the pass
// does not wait for the disk once per record, and is short, so that other
// stations of a shared log and the window events the pass lets through do
// not wait long for the log.
constexpr int kWriteGroup = 200;

// The open group of writes and the first record in it.
struct Writes
{
    Host& host;
    bool grouping = false;
    int from = 1;
    void begin(int record)
    {
        grouping = host.beginWrites();
        from = record;
    }
    // Stores the group up to the given record; the failure's text, or empty.
    QString commit(int to)
    {
        if (!grouping)
            return {};
        grouping = false;
        const QString error = host.commitWrites();
        if (error.isEmpty())
            return {};
        return QStringLiteral("These records could not be written:\nRecords %1 to %2 of the recount: %3")
            .arg(from)
            .arg(std::max(from, to))
            .arg(error);
    }
};

// The log is closed however the pass ends.
struct LogGuard
{
    Host& host;
    std::shared_ptr<platform::Recordset> rs;
    ~LogGuard()
    {
        try {
            if (rs) {
                if (rs->editMode() != platform::Recordset::EditMode::None)
                    rs->CancelUpdate();
                rs->Close();
            }
        } catch (const std::exception&) {
        }
        try {
            host.closeLog();
        } catch (const std::exception&) {
        }
    }
};

// A write group that could not be stored ends the pass like any failure.
struct GroupFailed
{
    QString text;
};

}  // namespace

namespace {

// The LOG fields of a record, by the names the recount reads and writes.
struct FieldName
{
    const char* name;
    Field Record::*member;
};
constexpr FieldName kFields[] = {
    {"Call", &Record::call},     {"Prefix", &Record::prefix}, {"Pref", &Record::pref},
    {"Entity", &Record::entity}, {"CQzone", &Record::cqZone}, {"Zone", &Record::zone},
    {"Operator", &Record::op},   {"mode", &Record::mode},     {"Freq", &Record::freq},
    {"Band", &Record::band},
};

}  // namespace

Record readRecord(const platform::Recordset& rs)
{
    Record r;
    for (const FieldName& f : kFields) {
        const QVariant v = rs.field(QLatin1StringView(f.name));
        if (!conv::IsNull(v))
            r.*f.member = v.toString();
    }
    return r;
}

// Writes the fields the rules changed into the record in edit (Call is
// never written).
void writeRecord(platform::Recordset& rs, const Record& before, const Record& after)
{
    for (const FieldName& f : kFields) {
        if (f.member == &Record::call || before.*f.member == after.*f.member)
            continue;
        const Field& value = after.*f.member;
        rs.setField(QLatin1StringView(f.name), value ? QVariant(*value) : QVariant());
    }
}

QString errorDescription(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const platform::RuntimeError*>(&e))
        return r->description();
    return QString::fromUtf8(e.what());
}


QString failureText(const QString& description)
{
    return QStringLiteral("Error 1 ") + description + QStringLiteral(" GP");
}

Outcome run(Host& host, const QString& arg)
{
    Outcome out;
    WpxPrefix.clear();
    // A pass under way lets window events run; a second pass started from
    // one of them would walk the same records at once: it does nothing.
    static bool walking = false;
    if (walking)
        return out;
    walking = true;
    struct Walking
    {
        ~Walking() { walking = false; }
    } walkingGuard;

    Writes writes{host};
    int position = 1;
    QString failure;
    {
        LogGuard log{host, nullptr};
        try {
            host.showLogTab();
            log.rs = host.openLog();
            platform::Recordset& rs = *log.rs;
            rs.MoveLast();
            const int count = rs.RecordCount();
            rs.MoveFirst();
            const QString ownCall = host.ownCall();
            const Lookups lookups{[&host](const QString& call) { return host.lookupPrefix(call); },
                                  [&host](const QString& call) { return host.isUsa(call); },
                                  [&host](const QString& call) { return host.isCanada(call); }};
            writes.begin(1);
            while (!rs.eof()) {
                host.processEvents();
                WpxPrefix.clear();
                const QVariant storedCall = rs.field(QStringLiteral("Call"));
                const QString workCall = conv::IsNull(storedCall) ? QString() : storedCall.toString();
                WpxPrefix = callentity::wpxPrefix(workCall);
                rs.Edit();
                const Record before = readRecord(rs);
                Record after = before;
                repairRecord(after, WpxPrefix, ownCall, lookups);
                // The record's WPX prefix as its Pref fill used it.
                WpxPrefix = WpxPrefix.trimmed();
                writeRecord(rs, before, after);
                rs.Update();
                ++out.written;
                if (position >= count || rs.eof())
                    break;
                rs.MoveNext();
                ++position;
                host.setCount(QString::number(position));
                if (position - writes.from >= kWriteGroup) {
                    if (const QString error = writes.commit(position - 1); !error.isEmpty())
                        throw GroupFailed{error};
                    writes.begin(position);
                }
            }
            if (const QString error = writes.commit(position); !error.isEmpty())
                throw GroupFailed{error};
        } catch (const GroupFailed& g) {
            failure = g.text;
        } catch (const std::exception& e) {
            failure = failureText(errorDescription(e));
            // The records stored before the failure keep their repairs.
            if (log.rs) {
                try {
                    if (log.rs->editMode() != platform::Recordset::EditMode::None)
                        log.rs->CancelUpdate();
                } catch (const std::exception&) {
                }
            }
            if (const QString error = writes.commit(position - 1); !error.isEmpty())
                failure += QLatin1Char('\n') + error;
        }
    }
    if (!failure.isEmpty()) {
        host.message(failure);
        return out;
    }

    // The log is reloaded and rescored while the pass still counts as a
    // whole-log pass; the flag is put back however the reload ends.
    try {
        struct Bulk
        {
            ~Bulk() { RescanRunning = 0; }
        } bulk;
        RescanRunning = -1;
        host.reload(arg);
    } catch (const std::exception& e) {
        host.message(failureText(errorDescription(e)));
        return out;
    }
    host.speak(QStringLiteral("Done"));
    host.message(QStringLiteral("Done"));
    out.done = true;
    return out;
}

}  // namespace recount
