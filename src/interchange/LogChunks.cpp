#include "interchange/LogChunks.h"

void LogChunks::open(platform::Database& db, bool single, int number)
{
    real_ = single;
    number_ = number;
    fields_ = db.fields(QStringLiteral("LOG"));
    nrColumn_ = -1;
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0)
            nrColumn_ = i;
}

bool LogChunks::nextChunk(QString& condition, QVariantList& params)
{
    if (done_)
        return false;
    if (real_) {
        done_ = true;
        condition = QStringLiteral("WHERE NR = ?");
        params = {number_};
    } else if (!unnumberedRead_) {
        unnumberedRead_ = true;
        condition = QStringLiteral("WHERE NR IS NULL");
    } else {
        // A short chunk was the last; a full one of which nothing was new
        // (more records of one NR than a chunk holds) ends the reading too.
        if (started_ && (rowsInLast_ < kChunk || takenInLast_ == 0)) {
            done_ = true;
            return false;
        }
        if (started_) {
            condition = QStringLiteral("WHERE NR >= ? ORDER BY NR LIMIT %1").arg(kChunk);
            params = {lastNr_};
        } else {
            condition = QStringLiteral("WHERE NR IS NOT NULL ORDER BY NR LIMIT %1").arg(kChunk);
        }
        started_ = true;
        skip_ = sameAsLast_;
        rowsInLast_ = 0;
        takenInLast_ = 0;
    }
    return true;
}

platform::Recordset* LogChunks::next(platform::Database& db)
{
    QString condition;
    QVariantList params;
    if (!nextChunk(condition, params))
        return nullptr;
    // An expression column makes the set a read-only copy of its rows.
    rs_ = db.openDynaset(QStringLiteral("SELECT *, 0 AS ExportCopy FROM LOG ") + condition, params);
    if (!rs_.eof())
        rs_.MoveFirst();
    return &rs_;
}

const std::vector<QVariantList>* LogChunks::nextRows(platform::Database& db)
{
    QString condition;
    QVariantList params;
    if (!nextChunk(condition, params))
        return nullptr;
    rows_ = db.tableRows(QStringLiteral("LOG"), QStringLiteral("SELECT * FROM LOG ") + condition, params);
    return &rows_;
}

bool LogChunks::nextStored(platform::Database& db, const std::function<void(const platform::StoredRow&)>& row)
{
    QString condition;
    QVariantList params;
    if (!nextChunk(condition, params))
        return false;
    db.eachStoredRow(QStringLiteral("SELECT * FROM LOG ") + condition, params,
                     [this, &row](const platform::StoredRow& r) {
                         if (real_ || !started_ ||
                             takeNumber(nrColumn_ >= 0 ? r.value(nrColumn_, fields_[nrColumn_]) : QVariant()))
                             row(r);
                     });
    return true;
}

bool LogChunks::take(const platform::Recordset& rs)
{
    if (real_ || !started_)
        return true;
    return takeNumber(rs.field(QStringLiteral("NR")));
}

bool LogChunks::take(const QVariantList& row)
{
    if (real_ || !started_)
        return true;
    return takeNumber(nrColumn_ >= 0 ? row.value(nrColumn_) : QVariant());
}

bool LogChunks::takeNumber(const QVariant& nr)
{
    ++rowsInLast_;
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
