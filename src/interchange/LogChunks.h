#pragma once
// The contacts of a log read in number order (records without a number
// first) through read-only copies of up to kChunk records, so that a long
// log is read in few queries and never held whole, and other windows may
// write to the log between chunks. A chunk starts at the last NR of the one
// before; the records of that NR already taken are skipped by take().
//
// Usage: open(), then next() until it gives nullptr; for each record of a
// chunk call take() and pass over the record when it says false. A pass
// that reads the records by position takes nextRows() in place of next():
// the same chunks as rows of the log's fields in the order fields() lists
// them, without a recordset.
#include "platform/db/Database.h"

#include <QVariant>
#include <functional>
#include <vector>

class LogChunks
{
public:
    static constexpr int kChunk = 2000;
    // Reads the table's layout, which fails now for a file that is no log.
    // With `single` set only the record numbered `number` is read.
    void open(platform::Database& db, bool single = false, int number = 0);
    // The next chunk, or nullptr when every record has been read.
    platform::Recordset* next(platform::Database& db);
    // False for a record of the last NR that the chunk before took already.
    bool take(const platform::Recordset& rs);

    // The log's fields, as the rows of nextRows() hold them.
    const QList<platform::FieldInfo>& fields() const { return fields_; }
    const std::vector<QVariantList>* nextRows(platform::Database& db);
    bool take(const QVariantList& row);
    // For a log file: the next chunk's records handed to `row` as they are
    // read, those the chunk before took left out; false when every record
    // has been read. A server log is read by nextRows().
    bool nextStored(platform::Database& db, const std::function<void(const platform::StoredRow&)>& row);

private:
    // The condition of the next chunk's query and its values; false when
    // every record has been read.
    bool nextChunk(QString& condition, QVariantList& params);
    bool takeNumber(const QVariant& nr);

    platform::Recordset rs_;
    std::vector<QVariantList> rows_;
    QList<platform::FieldInfo> fields_;
    int nrColumn_ = -1;
    bool real_ = false;
    int number_ = 0;
    bool done_ = false;
    bool unnumberedRead_ = false;
    bool started_ = false;
    int rowsInLast_ = 0;
    int takenInLast_ = 0;
    int skip_ = 0;
    int sameAsLast_ = 0;
    QVariant lastNr_;
};
