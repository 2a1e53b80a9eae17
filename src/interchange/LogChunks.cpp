#include "interchange/LogChunks.h"

void LogChunks::open(platform::Database& db, bool single, int number)
{
    real_ = single;
    number_ = number;
    (void)db.fields(QStringLiteral("LOG"));
}

platform::Recordset* LogChunks::next(platform::Database& db)
{
    // An expression column makes the set a read-only copy of its rows.
    const QString select = QStringLiteral("SELECT *, 0 AS ExportCopy FROM LOG ");
    if (done_)
        return nullptr;
    if (real_) {
        done_ = true;
        rs_ = db.openDynaset(select + QStringLiteral("WHERE NR = ?"), {number_});
    } else if (!unnumberedRead_) {
        unnumberedRead_ = true;
        rs_ = db.openDynaset(select + QStringLiteral("WHERE NR IS NULL"));
    } else {
        // A short chunk was the last; a full one of which nothing was new
        // (more records of one NR than a chunk holds) ends the reading too.
        if (started_ && (rowsInLast_ < kChunk || takenInLast_ == 0)) {
            done_ = true;
            return nullptr;
        }
        rs_ = started_ ? db.openDynaset(select + QStringLiteral("WHERE NR >= ? ORDER BY NR LIMIT %1").arg(kChunk),
                                        {lastNr_})
                       : db.openDynaset(select + QStringLiteral("WHERE NR IS NOT NULL ORDER BY NR LIMIT %1").arg(kChunk));
        started_ = true;
        skip_ = sameAsLast_;
        rowsInLast_ = 0;
        takenInLast_ = 0;
    }
    if (!rs_.eof())
        rs_.MoveFirst();
    return &rs_;
}

bool LogChunks::take(const platform::Recordset& rs)
{
    if (real_ || !started_)
        return true;
    ++rowsInLast_;
    const QVariant nr = rs.field(QStringLiteral("NR"));
    if (skip_ > 0 && nr == lastNr_) {
        --skip_;
        return false;
    }
    skip_ = 0;
    ++takenInLast_;
    if (nr == lastNr_) {
        ++sameAsLast_;
    } else {
        lastNr_ = nr;
        sameAsLast_ = 1;
    }
    return true;
}
