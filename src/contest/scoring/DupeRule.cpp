#include "contest/scoring/DupeRule.h"

#include "log/LogDate.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QTime>

namespace dupe {

namespace {

// A query of table LOG: its condition with "?" values, and the repeat
// window its records must fall into (if any).
struct Query
{
    QString where;
    QVariantList params;
    enum class Window { None, Time, Today } window = Window::None;
    int minutes = 0;
};

Query callOnly(const QString& call) { return {QStringLiteral("Call = ?"), {call}}; }
Query callBand(const QString& call, const QString& band)
{
    return {QStringLiteral("Call = ? AND Band = ?"), {call, band}};
}
Query callBandMode(const QString& call, const QString& band, const QString& mode)
{
    return {QStringLiteral("Call = ? AND Band = ? AND mode = ?"), {call, band, mode}};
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

QVariant fieldOf(const platform::Recordset& rs, const QString& name)
{
    if (name.trimmed().isEmpty() || rs.fieldIndex(name) < 0)
        return {};
    return rs.field(name);
}

QString numberText(const QVariant& v)
{
    if (conv::IsNull(v))
        return {};
    return conv::Str(v.toDouble());
}

} // namespace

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
    auto text = [&](const char* name) { return conv::Nz(field(QLatin1String(name))); };
    QStringList lines;
    lines << QStringLiteral("Dupe with Serial") + numberText(field(QStringLiteral("NR")));
    lines << QStringLiteral("Date ") + logdate::dateText(field(QStringLiteral("Date")));
    lines << QStringLiteral("Time ") + text("Time");
    lines << QStringLiteral("Count ") + numberText(field(QStringLiteral("Count")));
    lines << QStringLiteral("Prefix ") + text("Prefix");
    lines << QStringLiteral("Info ") + text("Info");
    lines << QStringLiteral("Info 1 ") + text("Info1");
    lines << QStringLiteral("Info 2 ") + text("Info2");
    lines << QStringLiteral("Info 3 ") + text("Info3");
    lines << QStringLiteral("Info 4 ") + text("Info4");
    lines << QStringLiteral("Info 5 ") + text("Info5");
    lines << QStringLiteral("His NR ") + text("HisNR");
    return lines.join(QLatin1Char('\n'));
}

DupeAnswer findDupe(const DupeQuery& q)
{
    DupeAnswer a;
    a.call = q.call;
    a.mode = q.mode;
    const QString key = q.contest.toUpper();
    auto has = [&](const char* text) { return key.contains(QLatin1String(text)); };
    auto done = [&] {
        a.call.clear();
        return a;
    };

    // Early answers: no look into the log, no count refresh.
    if (has("QSO") && q.entryCall.contains(u'/'))
        return done();
    if (has("HAWAII") && !q.hawaiiCall.isEmpty() && q.entryCall.contains(q.hawaiiCall))
        return done();
    if (has("WV QSO") && !q.westVirginiaCall.isEmpty() && q.entryCall.contains(q.westVirginiaCall))
        return done();

    // The mode the contest tests by.
    if (has("UKRAINIAN DX DIGI CONTEST") && a.mode.isEmpty())
        a.mode = q.qsoMode.trimmed();
    // The contests whose rules let a station be worked once in each mode on
    // a band; their multipliers do not count each mode apart, so the
    // contest's "each mode" switch does not say it for them.
    if (has("RSGB IOTA CONTEST") || has("WWPMC") || q.perMode || has("IARU HF") || has("WORKED ALL GERMANY"))
        a.mode = q.qsoMode.trimmed();
    if (a.mode == QLatin1String("USB") || a.mode == QLatin1String("LSB") || a.mode == QLatin1String("FM"))
        a.mode = QStringLiteral("PH");

    const QString call = q.call;
    // The entry screen's kept read-only connection: opening the log on every
    // keystroke would cost more than the answer.
    platform::Database* db = nullptr;
    try {
        db = &platform::Database::keptReader(q.logPath);
    } catch (const platform::RuntimeError&) {
        // A log that cannot be opened: the call counts as not worked.
        return done();
    }
    auto open = [&](const QString& where, const QVariantList& params) {
        return db->openDynaset(QStringLiteral("SELECT * FROM LOG WHERE ") + where, params,
                               platform::LockMode::ReadOnly);
    };
    try {
        auto openQuery = [&](const Query& query) { return open(query.where, query.params); };

        // The exchange of the call's first contact, whatever its band (a
        // record being rescored enters its own).
        if (q.copyExchange && !q.recalculating) {
            platform::Recordset rs = openQuery(callOnly(call));
            if (!rs.eof() && q.entryShown) {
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
                    const QVariant v = fieldOf(rs, c.field);
                    if (!conv::IsNull(v))
                        a.columns.insert(c.column, v.toString());
                }
            }
        }

        bool perBand = has("WWPMC") || has("PODXS 070 31") || q.pointsEachBand;
        if (q.contest == QLatin1String("CQMMDX") && q.isSouthAmerican && q.isSouthAmerican(q.qsoCall))
            perBand = true;

        Query query = callOnly(call);
        if (!q.ignoreBand || perBand)
            query = a.mode.isEmpty() ? callBand(call, q.band) : callBandMode(call, q.band, a.mode);
        const QString onceADay = q.oncePerDayContest.toUpper();
        if (has("SNOWSHOE")) {
            query = callOnly(call);
            query.window = Query::Window::Time;
            query.minutes = 30;
        } else if (has("PORTUGUESE NAVY") || has("ES-OPEN HF")) {
            query = callBandMode(call, q.band, q.currentMode);
            query.window = Query::Window::Time;
            query.minutes = has("PORTUGUESE NAVY") ? 30 : 60;
        } else if (!onceADay.isEmpty() && key.contains(onceADay)) {
            query = callBand(call, q.band);
            query.window = Query::Window::Today;
        } else if (has("LZ OPEN")) {
            query = callBand(call, q.band);
            query.window = Query::Window::Time;
            query.minutes = 30;
        }
        if (q.ignoreBand && !q.copyExchange && !perBand && !has("SNOWSHOE") && !has("LZ OPEN") &&
            !has("PORTUGUESE NAVY"))
            query = callOnly(call);
        // A record being rescored is a dupe of the records before it only.
        if (q.recalculating) {
            query.where += QStringLiteral(" AND NR < ?");
            query.params << conv::Val(q.recalcNr);
        }

        // The first record of the query (in the log's own order) that falls
        // into the contest's window decides.
        platform::Recordset rs = openQuery(query);
        const int nowSec = secondsOf(q.utcClock);
        const int startSec = secondsOf(windowStart(q.utcClock, query.minutes));
        bool found = false;
        while (!rs.eof()) {
            if (query.window == Query::Window::None)
                found = true;
            else if (query.window == Query::Window::Today)
                found = rs.field(QStringLiteral("Date")).toDate() == q.today;
            else
                found = inWindow(rs.field(QStringLiteral("Time")), startSec, nowSec);
            if (found)
                break;
            rs.MoveNext();
        }

        a.call.clear();
        if (found) {
            a.dupeMessage = describe([&](const QString& name) { return fieldOf(rs, name); });
            const QString recordCall = conv::Nz(rs.field(QStringLiteral("Call")));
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
                const QVariant nr = rs.field(QStringLiteral("NR"));
                const double next = conv::Val(q.countText) + 1;
                if (conv::IsNull(nr) || nr.toDouble() != next) {
                    if (!q.workDupes)
                        a.call = numberText(nr).trimmed();
                    else
                        a.workingDupe = true;
                }
            }
        }
        rs.Close();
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
        platform::Recordset last = open(QStringLiteral("NR >= ?"), {conv::Val(q.countText)});
        if (!last.eof()) {
            last.MoveLast();
            a.newCount = numberText(last.field(QStringLiteral("NR"))).trimmed();
        }
    } catch (const platform::RuntimeError&) {
        a.newCount.reset();
    }
    return a;
}

} // namespace dupe
