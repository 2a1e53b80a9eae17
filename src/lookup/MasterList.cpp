#include "lookup/MasterList.h"

#include "platform/DelimitedInput.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cstring>

namespace masterlist {

platform::TableDef callTable()
{
    return {QStringLiteral("Call"),
            {{QStringLiteral("Call"), platform::FieldType::Text, 20}},
            {{QStringLiteral("Call"), {QStringLiteral("Call")}}}};
}

platform::Database openForWriting(const QString& path)
{
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(path, options);
    if (!db.tableExists(QStringLiteral("Call")))
        db.createTable(callTable());
    return db;
}

bool isCall(const QString& field) { return !field.isEmpty() && !field.startsWith(u'#'); }

int importCalls(platform::Database& db, const QString& text, const std::function<void()>& progress)
{
    // The calls already held, by the index's comparison (without regard to case).
    QSet<QString> held;
    {
        platform::Recordset rs =
            db.openDynaset(QStringLiteral("SELECT Call FROM Call"), {}, platform::LockMode::ReadOnly);
        for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
            rs.setAbsolutePosition(i);
            held.insert(rs.field(0).toString().toUpper());
        }
    }
    int added = 0;
    platform::DelimitedInput in(text);
    db.BeginTrans();
    try {
        while (!in.atEnd()) {
            bool lineEnded = false;
            const QString field = in.next(lineEnded);
            // A comment runs to the end of its line, commas and all.
            if (field.startsWith(u'#') && !lineEnded)
                in.skipLine();
            if (isCall(field) && !held.contains(field.toUpper())) {
                db.execute(QStringLiteral("INSERT INTO Call (Call) VALUES (?)"), {field});
                held.insert(field.toUpper());
                ++added;
            }
            if (progress)
                progress();
        }
        db.CommitTrans();
    } catch (...) {
        if (db.transactionLevel() > 0)
            db.Rollback();
        throw;
    }
    return added;
}

int deleteAll(platform::Database& db)
{
    db.BeginTrans();
    try {
        const int n = db.execute(QStringLiteral("DELETE FROM Call WHERE Call > ?"), {QStringLiteral(" ")});
        db.CommitTrans();
        return n;
    } catch (...) {
        db.Rollback();
        throw;
    }
}

namespace {

// SQLite's LIKE folds the ASCII letters only.
QByteArray foldAscii(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    for (char& c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return bytes;
}

} // namespace

bool CallList::refresh(platform::Database& db)
{
    const qint64 version = db.dataVersion();
    if (version >= 0 && version == version_ && db.connectionName() == connection_)
        return false;
    calls_.clear();
    folded_.clear();
    starts_.clear();
    // The search's own statement with a pattern that matches every call, so
    // that the calls come in the order of its scan.
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM Call WHERE Call LIKE ? ESCAPE '\\'"));
    q.addBindValue(QStringLiteral("%"));
    if (q.exec()) {
        const int field = q.record().indexOf(QStringLiteral("Call"));
        while (q.next()) {
            const QString call = q.value(field).toString();
            starts_.push_back(static_cast<int>(folded_.size()));
            folded_ += foldAscii(call);
            folded_ += '\0';
            calls_.push_back(call);
        }
    }
    connection_ = db.connectionName();
    version_ = version;
    return true;
}

std::vector<int> CallList::containing(const QString& text) const
{
    std::vector<int> found;
    const QByteArray needle = foldAscii(text);
    const int count = static_cast<int>(calls_.size());
    if (needle.isEmpty()) {
        found.resize(calls_.size());
        for (int i = 0; i < count; ++i)
            found[static_cast<size_t>(i)] = i;
        return found;
    }
    if (needle.contains('\0')) {
        // The separator itself is searched for: call by call.
        for (int i = 0; i < count; ++i) {
            const int begin = starts_[static_cast<size_t>(i)];
            const int end = (i + 1 < count ? starts_[static_cast<size_t>(i) + 1] : int(folded_.size())) - 1;
            if (QByteArrayView(folded_.constData() + begin, end - begin).contains(needle))
                found.push_back(i);
        }
        return found;
    }
    const char* const begin = folded_.constData();
    const char* const end = begin + folded_.size();
    const char* at = begin;
    while (at < end) {
        const void* hit = ::memmem(at, static_cast<size_t>(end - at), needle.constData(), static_cast<size_t>(needle.size()));
        if (!hit)
            break;
        const int offset = static_cast<int>(static_cast<const char*>(hit) - begin);
        // The call the hit lies in, and on past its end.
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
        found.push_back(static_cast<int>(next - starts_.begin()) - 1);
        at = next == starts_.end() ? end : begin + *next;
    }
    return found;
}

} // namespace masterlist
