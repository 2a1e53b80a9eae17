#include "log/LogOperations.h"

#include "platform/Convert.h"
#include "platform/db/PostgresAddress.h"

using platform::Database;
using platform::Recordset;

namespace logops {

namespace {

// Runs work in one transaction of a database opened on the log; a failure
// rolls everything back and is raised to the caller.
template <typename Work> auto inTransaction(const QString& path, Work work)
{
    Database db(path);
    db.BeginTrans();
    try {
        auto result = work(db);
        db.CommitTrans();
        db.close();
        return result;
    } catch (...) {
        db.close(); // rolls back
        throw;
    }
}

} // namespace

int renumber(const QString& logPath, const std::function<void(int)>& progress)
{
    return inTransaction(logPath, [&](Database& db) {
        Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY Date, Time, NR"));
        int n = 0;
        for (; !rs.eof(); rs.MoveNext()) {
            ++n;
            rs.Edit();
            rs.setField(QStringLiteral("NR"), n);
            rs.Update();
            if (progress)
                progress(n);
        }
        return n;
    });
}

int changeMode(const QString& logPath, const QString& mode)
{
    return inTransaction(logPath, [&](Database& db) {
        return db.execute(QStringLiteral("UPDATE LOG SET mode = ?"), {mode.trimmed()});
    });
}

namespace {

// One number the log answers for a whole-log question. A log file is asked
// through the entry screen's kept connection to it, which sees every
// committed contact: opening the file afresh for one number costs more than
// the answer. A server log is asked on a connection of its own.
//
// Each save and each dupe test asks again: a log file nobody has written to
// since the last answer, read through the same connection, gives the same
// one, and reading it anew costs a look at the file (a count reads all of a
// big log).
struct LogNumberRead
{
    QString path;
    quint64 opening = 0;
    qint64 version = -1;
    QVariant value;
};

QVariant wholeLogNumber(const QString& logPath, const QString& sql, LogNumberRead& last)
{
    if (platform::pg::isServerAddress(logPath)) {
        Database db(logPath);
        const QVariant value = db.openDynaset(sql).field(0);
        db.close();
        return value;
    }
    Database& reader = Database::keptReader(logPath);
    const quint64 opening = Database::keptReaderOpenings();
    const qint64 version = reader.dataVersion();
    if (last.version == version && last.opening == opening && last.path == logPath)
        return last.value;
    const QVariant value = reader.openDynaset(sql).field(0);
    last = LogNumberRead{logPath, opening, version, value};
    return value;
}

} // namespace

double highestNumber(const QString& logPath)
{
    static LogNumberRead last;
    return conv::Val(conv::Nz(wholeLogNumber(logPath, QStringLiteral("SELECT max(NR) FROM log"), last)));
}

QString lastContactFrequency(const QString& logPath)
{
    static LogNumberRead last;
    return conv::Nz(wholeLogNumber(logPath, QStringLiteral("SELECT Freq FROM log ORDER BY NR DESC LIMIT 1"), last)).trimmed();
}

double contactCount(const QString& logPath)
{
    static LogNumberRead last;
    return conv::Val(conv::Nz(wholeLogNumber(logPath, QStringLiteral("SELECT count(*) FROM log"), last)));
}

namespace {

Query logViewMade(bool operatorOnly, const QString& operatorCall)
{
    // Records of one NR stand in no promised order: only records of higher
    // numbers follow the last one listed (a record without a number stands
    // first, so it never follows).
    const QString filter = operatorOnly ? QStringLiteral("Operator = ?") : QString();
    Query q;
    q.sql = QStringLiteral("SELECT * FROM log ") + (operatorOnly ? QStringLiteral("WHERE ") + filter + u' ' : QString())
            + QStringLiteral("ORDER BY NR");
    if (operatorOnly)
        q.params = {operatorCall};
    q.followingSql = QStringLiteral("SELECT rowid, NR, * FROM log WHERE ") + (operatorOnly ? filter + QStringLiteral(" AND ") : QString())
                     + QStringLiteral("NR > (SELECT NR FROM log WHERE rowid = ?) ORDER BY NR");
    q.countSql = QStringLiteral("SELECT count(*) FROM log") + (operatorOnly ? QStringLiteral(" WHERE ") + filter : QString());
    return q;
}

} // namespace

Query logView(bool operatorOnly, const QString& operatorCall)
{
    // The view of the whole log is the same query whoever operates: made
    // once (every save asks whether the log view lists it).
    if (!operatorOnly) {
        static const Query whole = logViewMade(false, QString());
        return whole;
    }
    return logViewMade(true, operatorCall);
}

Query emptyView(const QString& noCall) { return {QStringLiteral("SELECT * FROM log WHERE Call = ?"), {noCall}}; }

Query allRecords() { return {QStringLiteral("SELECT * FROM log"), {}}; }

Query callCriterion(const QString& call, const QString& time)
{
    if (time.isEmpty())
        return {QStringLiteral("Call = ?"), {call}};
    return {QStringLiteral("Call = ? AND Time = ?"), {call, time}};
}

bool deleteWorkedSpot(const QString& spotDatabase, const QString& call, const QString& freqText)
{
    const double kHz = conv::Val(freqText);
    const double low = kHz - 15;
    const double high = kHz + 15;
    Database db(spotDatabase);
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM DXspot WHERE Call = ?"), {call});
    for (; !rs.eof(); rs.MoveNext()) {
        // The spot's frequency text read as a number ("14012.3", "14025.0 ").
        const double spot = conv::Val(conv::Nz(rs.field(QStringLiteral("Freq"))));
        if (spot >= low && spot <= high) {
            rs.Delete();
            rs.Close();
            db.close();
            return true;
        }
    }
    rs.Close();
    db.close();
    return false;
}

} // namespace logops
