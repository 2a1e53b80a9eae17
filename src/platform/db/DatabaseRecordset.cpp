// Recordsets. A table-type or dynaset recordset holds the identities (row
// ids) of its records in order and reads the current record from the file
// when it is first needed after a move; a snapshot holds the rows of its
// query. The position is one of: before the first record, at a record
// (possibly one just deleted), after the last record, or nowhere (after a
// seek or find that found nothing).
#include "platform/db/Database.h"
#include "platform/db/DatabaseInternal.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <cmath>
#include <limits>

namespace platform {

namespace detail {

struct RecordsetState
{
    enum class Loc { Initial, BOF, Record, EOF_, Nowhere };
    // What the connection knew when a record was read: its own changes and
    // the file's data version read before (local files only).
    struct Stamp
    {
        quint64 changes = 0;
        qint64 dataVersion = 0;
    };
    struct Buffer
    {
        Recordset::EditMode mode = Recordset::EditMode::None;
        QVariantList values;
        detail::FieldFlags dirty;
        // A bit for each field written, by its place modulo 64: writes of
        // other fields mostly differ here, which is quicker to tell than
        // the flags one by one.
        quint64 dirtyMark = 0;
        // Every field holds its value (else only those the set reads and
        // those written: see readPlace).
        bool whole = true;
        // The values lie as a record read for a few fields holds them (see
        // cacheCompact), shared with the record read until one is written:
        // an edit that writes none of them, or only fields read, copies no
        // record to full width. Made full width when a field not read is
        // read or written.
        bool compact = false;
        // An Edit on a local file: the record as it was then is current as
        // of these changes and this data version.
        std::optional<Stamp> readAt;
    };

    std::shared_ptr<Connection> conn;
    Recordset::Type type = Recordset::Type::Snapshot;
    bool readOnly = false;
    std::shared_ptr<const TableInfo> table; // the table written to (not for snapshots)
    QString from;                           // FROM text: the table and any alias
    QString qualifier;                      // what stands before ".rowid"
    QString selectList;                     // the columns read for the current record
    // A table read for a few of its fields (openTableReading): where each
    // field stands among the values a record is read with (-1 for a field
    // not read), the field of each of those values, and the columns that
    // read them. Empty: every field. The other fields of a record are read
    // when first asked for.
    std::vector<int> readPlace;
    std::vector<int> readFields;
    QString readsList;
    QList<FieldInfo> fields;
    QList<int> baseColumn; // position of each field in table->fields, -1 for none
    QHash<QString, int> byName;
    QString indexName;
    QStringList indexColumns;
    Rows rows; // snapshot only

    std::optional<std::vector<qint64>> keys; // row ids in order (snapshot: row numbers)
    // When a table's keys were listed (local files only): see relist.
    std::optional<Stamp> keysStamp;
    // No listed row id is above it: worked out once, when records are first
    // listed again, and raised by every record joining the list.
    std::optional<qint64> keysCeiling;
    Loc loc = Loc::Initial;
    qint64 rowid = 0;
    qsizetype pos = -1; // index in keys; -1 while not known; for a deleted record, where the next one stands
    bool deleted = false;
    std::optional<qint64> afterDeleted; // the record that followed the deleted one; none at the end
    bool noMatch = false;
    std::optional<QVariantList> cache;
    bool cacheWhole = true; // as Buffer::whole
    // The cached record holds only the values it was read with, each where
    // readPlace puts it (a table read for a few of its fields): it is made
    // full width when a field not read is asked for or an edit begins.
    bool cacheCompact = false;
    std::optional<Stamp> cacheStamp;
    // Records read ahead in the direction of a walk, good while the stamp
    // still holds (local files only).
    // The records of a block lie in the order they were read (a walk takes
    // them in that order or its reverse); one taken or written is marked
    // gone.
    struct Block
    {
        struct Row
        {
            qint64 id = 0;
            bool gone = false;
            QVariantList values;
        };
        std::vector<Row> rows;
        Stamp stamp;
        size_t next = 0; // where the row after the one taken last lies

        Row* find(qint64 id)
        {
            const size_t n = rows.size();
            for (size_t k = 0; k < n; ++k) {
                // The walk's next record first, then the one before the last
                // taken (a walk backwards over a block read forwards), then
                // the others.
                const size_t at = k == 0 ? (next < n ? next : 0) : k == 1 && next >= 2 ? next - 2 : k;
                Row& r = rows[at];
                if (r.id == id && !r.gone)
                    return &r;
            }
            for (Row& r : rows)
                if (r.id == id && !r.gone)
                    return &r;
            return nullptr;
        }
        // Takes the record's values out of the block.
        QVariantList take(Row& r)
        {
            r.gone = true;
            next = size_t(&r - rows.data()) + 1;
            return std::move(r.values);
        }
        void remove(qint64 id)
        {
            if (Row* r = find(id)) {
                r->gone = true;
                r->values = QVariantList();
            }
        }
    };
    std::optional<Block> block;
    qsizetype lastReadPos = -2; // position of the record read last
    int blockSize = 1;          // records read at once: doubled while the walk goes on
    std::optional<Buffer> edit;
    std::optional<qint64> lastModified;
    // The values of the record the last Update added to a local file, as
    // they were written (see Recordset::addedRecord); dropped by the next
    // AddNew, Edit, CancelUpdate or Delete.
    std::optional<Buffer> added;
    // The statement texts of the last few sets of fields written, kept for
    // the next write of the same fields the same way: a walk that writes
    // into its records writes one of a few sets of fields record after
    // record. Forgotten when the order changes.
    struct WriteText
    {
        Recordset::EditMode mode = Recordset::EditMode::None;
        detail::FieldFlags dirty;
        quint64 dirtyMark = 0; // as Buffer::dirtyMark
        QString sql; // empty for an edit that changes no field
        bool touchesIndex = false;
    };
    static constexpr size_t kWriteTexts = 16;
    std::vector<WriteText> writeTexts; // the latest last
    const WriteText& writeTextOf(const Buffer& b)
    {
        for (size_t k = writeTexts.size(); k-- > 0;)
            if (writeTexts[k].mode == b.mode && writeTexts[k].dirtyMark == b.dirtyMark && writeTexts[k].dirty == b.dirty)
                return writeTexts[k];
        if (writeTexts.size() >= kWriteTexts)
            writeTexts.erase(writeTexts.begin());
        WriteText w;
        w.mode = b.mode;
        w.dirty = b.dirty;
        w.dirtyMark = b.dirtyMark;
        std::vector<int> written;
        for (int i = 0; i < fields.size(); ++i) {
            if (!b.dirty[size_t(i)])
                continue;
            const QString& column = table->fields[baseColumn[i]].name;
            w.touchesIndex = w.touchesIndex || indexColumns.contains(column, Qt::CaseInsensitive);
            written.push_back(baseColumn[i]);
        }
        auto& known = conn->writeStatements;
        for (size_t k = known.size(); k-- > 0;)
            if (known[k].table == table && known[k].mode == int(b.mode) && known[k].columns == written) {
                w.sql = known[k].sql;
                writeTexts.push_back(std::move(w));
                return writeTexts.back();
            }
        const QString tableName = quoteId(table->name);
        QStringList columns;
        for (int c : written)
            columns << quoteId(table->fields[c].name);
        if (b.mode == Recordset::EditMode::AddNew) {
            if (columns.isEmpty()) {
                w.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableName);
            } else {
                QStringList marks(columns.size(), QStringLiteral("?"));
                w.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tableName, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
            }
        } else if (!columns.isEmpty()) {
            QStringList sets;
            for (const QString& c : columns)
                sets << c + QLatin1String(" = ?");
            w.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tableName, sets.join(QLatin1String(", ")), conn->rowidColumn());
        }
        if (known.size() >= Connection::kWriteStatements)
            known.erase(known.begin());
        known.push_back({table, int(b.mode), std::move(written), w.sql});
        writeTexts.push_back(std::move(w));
        return writeTexts.back();
    }

    void checkOpen() const
    {
        if (!conn)
            throw databaseError(dberr::ObjectInvalid);
        conn->ensureOpen();
    }
    bool updatable() const { return type != Recordset::Type::Snapshot && !readOnly; }
    qsizetype count() const { return qsizetype(keys->size()); }

    QString orderBy() const
    {
        QStringList parts;
        for (const QString& c : indexColumns)
            parts << quoteId(c);
        parts << conn->rowidColumn();
        return parts.join(QLatin1String(", "));
    }

    // Table-type records are listed only when a move or a count needs them.
    void ensureKeys()
    {
        if (keys)
            return;
        // A table's list of a local file is good while nothing is written
        // to the file, through this connection or by anyone else.
        std::optional<Stamp> stamp;
        if (type == Recordset::Type::Table && !conn->server)
            stamp = Stamp{conn->changes, conn->dataVersion()};
        keys = selectIds(*conn, QStringLiteral("SELECT %3 FROM %1 ORDER BY %2").arg(from, orderBy(), conn->rowidColumn()), {},
                         SqlOperation::Read);
        keysStamp = stamp;
        keysCeiling.reset();
        locate();
    }

    // A walk from either end of a table lists its records afresh, so it
    // meets the records other recordsets and users added: unless nothing
    // was written since they were listed, when the list stands as it is.
    void relist()
    {
        if (type == Recordset::Type::Table && !(keys && keysStamp && stampHolds(*keysStamp)))
            keys.reset();
        ensureKeys();
    }

    // Finds the position of the current record in the list, or for a
    // deleted one the position of the record that followed it.
    void locate()
    {
        if (loc != Loc::Record)
            return;
        if (deleted) {
            const auto it = afterDeleted ? std::find(keys->begin(), keys->end(), *afterDeleted) : keys->end();
            pos = it - keys->begin();
            return;
        }
        if (pos >= 0 && pos < count() && (*keys)[size_t(pos)] == rowid)
            return;
        const auto it = std::find(keys->begin(), keys->end(), rowid);
        if (it == keys->end())
            loc = Loc::Nowhere;
        else
            pos = it - keys->begin();
    }

    // Lists a table's records again after a change of their order, keeping
    // the current record (or the place of a deleted one).
    void reloadKeys()
    {
        if (!keys)
            return;
        keys.reset();
        ensureKeys();
    }

    // A new table-type recordset stands at its first record.
    void settle()
    {
        if (loc != Loc::Initial)
            return;
        if (keys) {
            moveTo(0);
            return;
        }
        const auto first = selectIds(
            *conn, QStringLiteral("SELECT %3 FROM %1 ORDER BY %2 LIMIT 1").arg(from, orderBy(), conn->rowidColumn()), {},
            SqlOperation::Read);
        if (first.empty()) {
            loc = Loc::EOF_;
            pos = 0;
        } else {
            loc = Loc::Record;
            rowid = first.front();
            pos = -1;
        }
    }

    bool isEmpty()
    {
        if (keys)
            return keys->empty();
        return selectIds(*conn, QStringLiteral("SELECT %2 FROM %1 LIMIT 1").arg(from, conn->rowidColumn()), {}, SqlOperation::Read)
            .empty();
    }

    void moveTo(qsizetype p)
    {
        cache.reset();
        deleted = false;
        if (p < 0) {
            loc = Loc::BOF;
            pos = -1;
        } else if (p >= count()) {
            loc = Loc::EOF_;
            pos = count();
        } else {
            loc = Loc::Record;
            pos = p;
            rowid = (*keys)[size_t(p)];
        }
    }

    void nowhere()
    {
        cache.reset();
        deleted = false;
        loc = Loc::Nowhere;
    }

    bool atEOF()
    {
        settle();
        return loc == Loc::EOF_ || (loc == Loc::BOF && isEmpty());
    }
    bool atBOF()
    {
        settle();
        return loc == Loc::BOF || (loc == Loc::EOF_ && isEmpty());
    }

    QVariantList fetch(qint64 id)
    {
        if (type == Recordset::Type::Snapshot)
            return rows[size_t(id)];
        cacheStamp.reset();
        if (!conn->server && conn->seenDataVersion)
            cacheStamp = Stamp{conn->changes, *conn->seenDataVersion};
        return valuesRead(storedRow(readList(), id), 0);
    }

    // The columns given of the record with this row id, as the file holds
    // them now.
    QVariantList storedRow(const QString& columns, qint64 id)
    {
        Rows found = selectRows(
            *conn, QStringLiteral("SELECT %1 FROM %2 WHERE %3.%4 = ?").arg(columns, from, qualifier, conn->rowidColumn()), {id},
            SqlOperation::Read);
        if (found.empty())
            throw databaseError(dberr::RecordDeleted); // by another user
        return std::move(found.front());
    }

    bool readsWhole() const { return readPlace.empty(); }
    const QString& readList() const { return readsWhole() ? selectList : readsList; }

    // A record as readList() read it: every field in its place for a whole
    // read, else the values read alone, in the order of readFields (see
    // cacheCompact).
    QVariantList valuesRead(QVariantList&& row, qsizetype first) const
    {
        if (readsWhole())
            return valuesOf(std::move(row), first);
        QVariantList values = std::move(row);
        values.remove(0, first);
        QVariant* value = values.data();
        for (size_t k = 0; k < readFields.size(); ++k) {
            const FieldInfo& field = fields[readFields[k]];
            // A text field's text is kept as it was read, and Null stays
            // Null, as fromStorageInPlace keeps them, asked here at once.
            if (field.type == FieldType::Text || field.type == FieldType::Memo) {
                const QMetaType type = value[k].metaType();
                if (!type.iface())
                    continue;
                if (type.id() == QMetaType::QString && !static_cast<const QString*>(value[k].constData())->isNull())
                    continue;
            }
            fromStorageInPlace(field, value[k]);
        }
        return values;
    }

    // The record as valuesRead() gave it for a few fields, each value in its
    // field's place: those not read stay Null until readRest fills them.
    QVariantList widened(const QVariantList& compact) const
    {
        QVariantList values(fields.size());
        for (size_t k = 0; k < readFields.size(); ++k)
            values[readFields[k]] = compact.at(qsizetype(k));
        return values;
    }

    // An edit held as the record was read, made full width: each value in
    // its field's place.
    void widenEdit()
    {
        if (!edit || !edit->compact)
            return;
        edit->values = widened(edit->values);
        edit->compact = false;
    }
    // Where field i lies in the pending values of an edit.
    qsizetype editPlace(int i) const { return edit->compact ? readPlace[size_t(i)] : i; }

    // The fields of the current record that were not read with it, read
    // from the file now, but for those kept (an edit's written fields).
    void readRest(QVariantList& values, const detail::FieldFlags* kept)
    {
        const QVariantList row = storedRow(selectList, rowid);
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (readPlace[size_t(i)] < 0 && !(kept && (*kept)[size_t(i)]))
                values[i] = fromStorage(fields.at(i), row.value(i));
    }

    // The value of a field of the current record (the pending one while
    // editing), its position checked: a whole read's at once, else through
    // readRest when it is one not read.
    QVariant valueAt(int i)
    {
        if (!readsWhole())
            return valueOfSomeRead(i);
        const QVariantList& values = current();
        return i >= 0 && i < values.size() ? values.at(i) : QVariant();
    }
    Q_NEVER_INLINE QVariant valueOfSomeRead(int i)
    {
        const QVariantList& values = current();
        if (const int place = readPlace[size_t(i)]; place >= 0)
            return values.value((edit ? edit->compact : cacheCompact) ? place : i);
        if (edit) {
            if (!edit->whole) {
                widenEdit();
                readRest(edit->values, &edit->dirty);
                edit->whole = true;
            }
            return edit->values.value(i);
        }
        if (!cacheWhole) {
            if (cacheCompact) {
                cache = widened(*cache);
                cacheCompact = false;
            }
            readRest(*cache, nullptr);
            cacheWhole = true;
        }
        return cache->value(i);
    }

    // The same for a row read for this set alone: converted where it lies.
    QVariantList valuesOf(QVariantList&& row, qsizetype first) const
    {
        if (row.size() != first + fields.size())
            return valuesOf(std::as_const(row), first);
        QVariantList values = std::move(row);
        values.remove(0, first);
        for (qsizetype i = 0; i < fields.size(); ++i)
            fromStorageInPlace(fields[i], values[i]);
        return values;
    }

    QVariantList valuesOf(const QVariantList& row, qsizetype first) const
    {
        QVariantList values;
        values.reserve(fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            values.append(fromStorage(fields[i], row.value(first + i)));
        return values;
    }

    bool stampHolds(const Stamp& stamp) { return conn->changes == stamp.changes && conn->dataVersion() == stamp.dataVersion; }

    // Reads the current record. A walk record by record reads ahead: after
    // a jump one record, then blocks of 2, 4 … 128 in the walk's direction,
    // each in one query. A record read ahead is used only while nothing was
    // written since, through this connection or by anyone else, so a walk
    // still meets every change as it comes to a record.
    QVariantList readCurrent()
    {
        const bool listed = keys && pos >= 0 && pos < count() && (*keys)[size_t(pos)] == rowid;
        if (type == Recordset::Type::Snapshot || conn->server || !listed)
            return fetch(rowid);
        if (block) {
            Block::Row* row = block->find(rowid);
            if (row && stampHolds(block->stamp)) {
                QVariantList values = block->take(*row);
                cacheStamp = block->stamp;
                lastReadPos = pos;
                return values;
            }
            block.reset();
        }
        const bool forward = pos == lastReadPos + 1;
        const bool walking = forward || pos == lastReadPos - 1;
        blockSize = walking ? std::min(blockSize * 2, 128) : 1;
        lastReadPos = pos;
        if (blockSize == 1)
            return fetch(rowid);
        // Always as many marks as the block size, so the text is one of a
        // few prepared statements; past an end the last record is repeated.
        // Records whose row ids follow one another without a gap, up or
        // down (a log walked in the order it was written), are read as that
        // stretch of row ids instead, which holds those records and no other.
        QVariantList ids;
        ids.reserve(blockSize);
        const qsizetype second = forward ? pos + 1 : pos - 1;
        const qint64 step = second >= 0 && second < count() && (*keys)[size_t(second)] < rowid ? -1 : 1;
        bool stretch = true;
        qint64 last = rowid;
        for (qsizetype k = 0; k < blockSize; ++k) {
            const qsizetype p = forward ? pos + k : pos - k;
            if (p >= 0 && p < count()) {
                last = (*keys)[size_t(p)];
                stretch = stretch && last == rowid + step * k;
            }
            ids.append(last);
        }
        const Stamp stamp{conn->changes, conn->dataVersion()};
        QString sql;
        if (stretch) {
            ids = {std::min(rowid, last), std::max(rowid, last)};
            sql = QStringLiteral("SELECT %1.%2, %3 FROM %4 WHERE %1.%2 BETWEEN ? AND ?")
                      .arg(qualifier, conn->rowidColumn(), readList(), from);
        } else {
            sql = QStringLiteral("SELECT %1.%2, %3 FROM %4 WHERE %1.%2 IN (%5)")
                      .arg(qualifier, conn->rowidColumn(), readList(), from,
                           QStringList(blockSize, QStringLiteral("?")).join(u','));
        }
        Rows found = selectRows(*conn, sql, ids, SqlOperation::Read);
        Block b;
        b.stamp = stamp;
        b.rows.reserve(found.size());
        for (QVariantList& row : found) {
            const qint64 id = row.value(0).toLongLong();
            b.rows.push_back({id, false, valuesRead(std::move(row), 1)});
        }
        Block::Row* row = b.find(rowid);
        if (!row)
            throw databaseError(dberr::RecordDeleted); // by another user
        QVariantList values = b.take(*row);
        block = std::move(b);
        cacheStamp = stamp;
        return values;
    }

    // This connection changed one record and nothing else: the records read
    // ahead still stand as they were read, but for that one.
    void keepBlockAfterOwnWrite(quint64 changesBefore, qint64 changed, qint64 dataVersionNow)
    {
        if (!block)
            return;
        if (block->stamp.changes == changesBefore && conn->changes == changesBefore + 1
            && block->stamp.dataVersion == dataVersionNow) {
            block->remove(changed);
            block->stamp.changes = conn->changes;
        } else {
            block.reset();
        }
    }

    // The cached record is the record as it is now in the file: nothing was
    // written through this connection since it was read, and no other
    // connection has committed since the data version read before it.
    bool cacheIsCurrent()
    {
        if (!cache || !cacheStamp || conn->server || type == Recordset::Type::Snapshot)
            return false;
        if (conn->changes != cacheStamp->changes)
            return false;
        return conn->dataVersion() == cacheStamp->dataVersion;
    }

    const QVariantList& current()
    {
        if (edit)
            return edit->values;
        settle();
        if (loc != Loc::Record)
            throw databaseError(dberr::NoCurrentRecord);
        if (deleted)
            throw databaseError(dberr::RecordDeleted);
        if (!cache) {
            cache = readCurrent();
            cacheWhole = readsWhole();
            cacheCompact = !cacheWhole;
        }
        return *cache;
    }

    void requireCurrent()
    {
        settle();
        if (loc != Loc::Record)
            throw databaseError(dberr::NoCurrentRecord);
        if (deleted)
            throw databaseError(dberr::RecordDeleted);
    }

    // Field names come mostly as the same few literals record after record:
    // a name met before is found through where its text lies, checked
    // letter for letter against a copy of the name as it was asked, before
    // the case-blind look-up. The places are an open table by address; it
    // starts afresh when it fills.
    struct NameSlot
    {
        const void* text = nullptr;
        qsizetype size = 0;
        int position = -1;
        QString asked; // a copy of its own, never the caller's text
    };
    static constexpr size_t kNameSlots = 512;
    mutable std::vector<NameSlot> nameSlots; // kNameSlots once a name is looked up
    mutable size_t namesKept = 0;

    template <typename Name>
    int fieldPosition(const Name& name) const
    {
        const void* text = name.data();
        if (nameSlots.empty())
            nameSlots.resize(kNameSlots);
        const size_t start = size_t((quint64(quintptr(text)) * 0x9E3779B97F4A7C15ull) >> 55);
        size_t at = start;
        while (text && nameSlots[at].text) {
            const NameSlot& slot = nameSlots[at];
            if (slot.text == text) {
                if (slot.size == name.size() && slot.position >= 0 && QStringView(slot.asked) == name)
                    return slot.position;
                break; // another name lies there now: this place is renewed
            }
            at = (at + 1) % kNameSlots;
        }
        const int i = byName.value(QString(name).toCaseFolded(), -1);
        if (i < 0)
            throw databaseError(dberr::ItemNotFound);
        if (text) {
            if (!nameSlots[at].text && ++namesKept > kNameSlots * 3 / 4) {
                std::fill(nameSlots.begin(), nameSlots.end(), NameSlot{});
                namesKept = 1;
                at = start;
            }
            QString asked;
            if constexpr (std::is_same_v<Name, QString>)
                asked = QStringView(name).toString();
            else
                asked = QString(name);
            nameSlots[at] = NameSlot{text, name.size(), i, std::move(asked)};
        }
        return i;
    }
    void checkPosition(int index) const
    {
        if (index < 0 || index >= fields.size())
            throw databaseError(dberr::ItemNotFound);
    }

    void find(const QString& criteria, const QVariantList& params, bool last)
    {
        checkOpen();
        if (type == Recordset::Type::Snapshot)
            throw databaseError(dberr::NotSupported);
        edit.reset();
        ensureKeys();
        const auto ids = selectIds(
            *conn, QStringLiteral("SELECT %1.%4 FROM %2 WHERE (%3)").arg(qualifier, from, criteria, conn->rowidColumn()), params,
            SqlOperation::Read);
        const QSet<qint64> hits(ids.begin(), ids.end());
        const qsizetype n = count();
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype i = last ? n - 1 - k : k;
            if (hits.contains((*keys)[size_t(i)])) {
                moveTo(i);
                noMatch = false;
                return;
            }
        }
        noMatch = true;
        nowhere();
    }
};

namespace {

// An index name, "PrimaryKey" or a list of fields, as the table's columns.
QStringList resolveIndex(const TableInfo& table, const QString& index)
{
    const QString name = index.trimmed();
    auto named = [&](const QString& want) -> std::optional<QStringList> {
        for (const IndexInfo& idx : table.indexes)
            if (idx.name.compare(want, Qt::CaseInsensitive) == 0)
                return idx.columns;
        return std::nullopt;
    };
    if (name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0) {
        if (auto columns = named(table.name + QLatin1String("_PrimaryKey")))
            return *columns;
        if (!table.primaryKey.isEmpty())
            return table.primaryKey;
        throw databaseError(dberr::NotAnIndex, index);
    }
    if (auto columns = named(table.name + u'_' + name))
        return *columns;
    if (auto columns = named(name))
        return *columns;
    QStringList columns;
    for (const QString& part : name.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const int i = table.indexOf(part.trimmed());
        if (i < 0)
            throw databaseError(dberr::NotAnIndex, index);
        columns << table.fields[i].name;
    }
    return columns;
}

} // namespace

} // namespace detail

using detail::RecordsetState;
using Loc = detail::RecordsetState::Loc;

// --- opening ----------------------------------------------------------------

namespace {

// The columns a recordset over one table reads for its current record. On a
// server they are named one by one: the hidden identity column is the last
// column only of a table made whole (a field added to an older log comes
// after it), so "*" would not give the fields in their places.
QString columnsRead(const detail::RecordsetState& s, const QString& asWritten)
{
    if (!s.conn->server)
        return asWritten;
    QStringList columns;
    for (int column : s.baseColumn)
        columns << s.qualifier + u'.' + detail::quoteId(s.table->fields[column].name);
    return columns.join(QLatin1String(", "));
}

} // namespace

Recordset Database::openTable(const QString& table, LockMode lock)
{
    if (!conn_)
        throw databaseError(dberr::ObjectInvalid);
    conn_->ensureOpen();
    auto s = std::make_unique<RecordsetState>();
    s->conn = conn_;
    s->type = Recordset::Type::Table;
    s->readOnly = lock == LockMode::ReadOnly || conn_->readOnly;
    s->table = conn_->table(table);
    s->from = detail::quoteId(s->table->name);
    s->qualifier = s->from;
    s->fields = s->table->fields;
    // Each field is the table's own column (a save opens the table on
    // every contact).
    s->baseColumn.resize(s->fields.size());
    std::iota(s->baseColumn.begin(), s->baseColumn.end(), 0);
    s->selectList = columnsRead(*s, QStringLiteral("*"));
    s->byName = s->table->byName;
    return Recordset(std::move(s));
}

bool Database::holdsTableAsOpened(const Recordset& rs, const QString& table) const
{
    if (!conn_ || !conn_->open || !rs.d_)
        return false;
    const RecordsetState& s = *rs.d_;
    if (s.conn != conn_ || s.type != Recordset::Type::Table || s.readOnly || !s.table || s.edit
        || !s.indexColumns.isEmpty() || !s.readPlace.empty() || s.fields.constData() != s.table->fields.constData())
        return false;
    const auto it = conn_->tables.constFind(table.toCaseFolded());
    return it != conn_->tables.constEnd() && *it == s.table;
}

Recordset Database::openTableReading(const QString& table, const QStringList& fieldsRead, LockMode lock)
{
    Recordset rs = openTable(table, lock);
    RecordsetState& s = *rs.d_;
    if (s.conn->server)
        return rs;
    std::vector<bool> reads(size_t(s.fields.size()), false);
    for (const QString& name : fieldsRead) {
        const int i = s.table->indexOf(name);
        if (i >= 0)
            reads[size_t(i)] = true;
    }
    if (std::find(reads.begin(), reads.end(), false) == reads.end())
        return rs; // every field: the whole record
    if (std::find(reads.begin(), reads.end(), true) == reads.end())
        reads[0] = true; // a read names at least one column
    QStringList columns;
    s.readPlace.assign(reads.size(), -1);
    for (size_t i = 0; i < reads.size(); ++i)
        if (reads[i]) {
            s.readPlace[i] = int(s.readFields.size());
            s.readFields.push_back(int(i));
            columns << s.qualifier + u'.' + detail::quoteId(s.table->fields[s.baseColumn[qsizetype(i)]].name);
        }
    s.readsList = columns.join(QLatin1String(", "));
    return rs;
}

Recordset Database::openDynaset(const QString& sql, const QVariantList& params, LockMode lock)
{
    return openQuery(sql, params, lock, false);
}

Recordset Database::openSnapshot(const QString& sql, const QVariantList& params)
{
    return openQuery(sql, params, LockMode::ReadOnly, true);
}

Recordset Database::openQuery(const QString& sql, const QVariantList& params, LockMode lock, bool snapshot)
{
    if (!conn_)
        throw databaseError(dberr::ObjectInvalid);
    conn_->ensureOpen();
    auto s = std::make_unique<RecordsetState>();
    s->conn = conn_;
    s->readOnly = lock == LockMode::ReadOnly || conn_->readOnly;

    std::optional<detail::SimpleSelect> plan;
    if (!snapshot)
        plan = detail::parseSimpleSelect(sql);
    if (plan) {
        s->table = conn_->table(plan->table);
        // The table as the catalogue spells it: a server folds nothing in quotes.
        if (!plan->aliased)
            plan->qualifier = detail::quoteId(s->table->name);
        for (const auto& item : plan->items) {
            if (item.star) {
                for (int i = 0; i < s->table->fields.size(); ++i) {
                    s->fields.append(s->table->fields[i]);
                    s->baseColumn.append(i);
                }
                continue;
            }
            const int column = s->table->indexOf(item.column);
            if (column < 0) {
                plan.reset(); // not a column of the table: let the query itself say what it is
                break;
            }
            FieldInfo f = s->table->fields[column];
            if (!item.alias.isEmpty())
                f.name = item.alias;
            s->fields.append(f);
            s->baseColumn.append(column);
        }
    }

    if (plan) {
        s->type = Recordset::Type::Dynaset;
        s->from = plan->fromText;
        s->qualifier = plan->qualifier;
        s->selectList = columnsRead(*s, plan->listText);
        s->keys = detail::selectIds(*conn_, QStringLiteral("SELECT %1.%3 FROM %2").arg(plan->qualifier, plan->fromAndRest, conn_->rowidColumn()),
                                    params, SqlOperation::Read);
        s->keysCeiling.reset();
    } else {
        // Any other query: its rows as they are now, read-only.
        s->type = Recordset::Type::Snapshot;
        s->readOnly = true;
        s->table.reset();
        s->fields.clear();
        s->baseColumn.clear();
        QStringList names, tables;
        s->rows = detail::selectRows(*conn_, sql, params, SqlOperation::Read, {}, &names, &tables);
        // A server table's hidden identity is none of its fields.
        for (qsizetype i = names.size() - 1; conn_->server && i >= 0; --i)
            if (names[i] == detail::serverRowidName()) {
                names.removeAt(i);
                tables.removeAt(i);
                for (QVariantList& row : s->rows)
                    row.removeAt(i);
            }
        for (qsizetype i = 0; i < names.size(); ++i) {
            FieldInfo f;
            f.name = names[i];
            // A column taken straight from a table reads in that column's type.
            if (!tables[i].isEmpty()) {
                try {
                    const auto info = conn_->table(tables[i]);
                    const int column = info->indexOf(names[i]);
                    if (column >= 0) {
                        f = info->fields[column];
                        f.name = names[i];
                    }
                } catch (const RuntimeError&) {
                }
            }
            s->fields.append(f);
            s->baseColumn.append(-1);
        }
        for (QVariantList& row : s->rows)
            for (qsizetype i = 0; i < row.size(); ++i)
                row[i] = detail::fromStorage(s->fields[i], row[i]);
        s->keys.emplace();
        for (size_t i = 0; i < s->rows.size(); ++i)
            s->keys->push_back(qint64(i));
    }
    for (int i = 0; i < s->fields.size(); ++i)
        if (!s->byName.contains(s->fields[i].name.toCaseFolded()))
            s->byName.insert(s->fields[i].name.toCaseFolded(), i);
    s->moveTo(0);
    return Recordset(std::move(s));
}

// --- Recordset --------------------------------------------------------------

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<detail::RecordsetState> state) : d_(std::move(state)) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

detail::RecordsetState& Recordset::state() const
{
    if (!d_)
        throw databaseError(dberr::ObjectInvalid);
    d_->checkOpen();
    return *d_;
}

bool Recordset::isOpen() const { return d_ && d_->conn && d_->conn->open; }

Recordset::Type Recordset::type() const { return state().type; }

bool Recordset::updatable() const { return state().updatable(); }

void Recordset::Close() { d_.reset(); }

Recordset Recordset::Clone() const
{
    const RecordsetState& s = state();
    auto copy = std::make_unique<RecordsetState>(s);
    copy->edit.reset();
    copy->cache.reset();
    copy->lastModified.reset();
    copy->noMatch = false;
    copy->deleted = false;
    copy->afterDeleted.reset();
    copy->loc = Loc::Initial;
    copy->pos = -1;
    if (copy->keys)
        copy->moveTo(0);
    return Recordset(std::move(copy));
}

void Recordset::setIndex(const QString& index)
{
    RecordsetState& s = state();
    if (s.type != Type::Table)
        throw databaseError(dberr::NotSupported);
    QStringList columns = detail::resolveIndex(*s.table, index);
    s.edit.reset();
    s.indexName = index;
    s.indexColumns = std::move(columns);
    s.writeTexts.clear();
    if (s.loc == Loc::Record && s.deleted)
        s.nowhere(); // the place of a deleted record means nothing in another order
    if (s.keys) {
        // The records are listed again in the new order when next needed; the
        // current record stays current.
        const Loc where = s.loc;
        s.keys.reset();
        if (where == Loc::Record) {
            s.pos = -1;
        } else if (where == Loc::BOF || where == Loc::EOF_) {
            s.ensureKeys();
            s.moveTo(where == Loc::BOF ? -1 : s.count());
        }
    }
}

QString Recordset::index() const { return state().indexName; }

void Recordset::seek(const QString& comparison, const QVariantList& key)
{
    RecordsetState& s = state();
    if (s.type != Type::Table)
        throw databaseError(dberr::NotSupported);
    if (s.indexColumns.isEmpty())
        throw databaseError(dberr::NoCurrentIndex);
    if (comparison.trimmed() != QLatin1String("=") || key.isEmpty() || key.size() > s.indexColumns.size())
        throw databaseError(dberr::InvalidArgument);
    s.edit.reset();
    QStringList conditions;
    QVariantList params;
    for (qsizetype i = 0; i < key.size(); ++i) {
        FieldInfo f = s.table->fields[s.table->indexOf(s.indexColumns[i])];
        // A key longer than the field simply finds nothing.
        f.size = 0;
        if (f.type == FieldType::Counter)
            f.type = FieldType::Long;
        QVariant value;
        try {
            value = detail::toFieldValue(f, key[i]);
        } catch (const RuntimeError&) {
            throw databaseError(dberr::CriteriaMismatch);
        }
        if (value.isValid()) {
            conditions << detail::quoteId(f.name) + QLatin1String(" = ?");
            params << value;
        } else {
            conditions << detail::quoteId(f.name) + QLatin1String(" IS NULL");
        }
    }
    const auto found = detail::selectIds(
        *s.conn,
        QStringLiteral("SELECT %4 FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
            .arg(s.from, conditions.join(QLatin1String(" AND ")), s.orderBy(), s.conn->rowidColumn()),
        params, SqlOperation::Read);
    if (found.empty()) {
        s.noMatch = true;
        s.nowhere();
        return;
    }
    s.noMatch = false;
    s.cache.reset();
    s.deleted = false;
    s.loc = Loc::Record;
    s.rowid = found.front();
    s.pos = -1;
    if (s.keys)
        s.locate();
}

bool Recordset::noMatch() const { return state().noMatch; }

void Recordset::FindFirst(const QString& criteria, const QVariantList& params)
{
    state().find(criteria, params, false);
}

void Recordset::FindLast(const QString& criteria, const QVariantList& params)
{
    state().find(criteria, params, true);
}

void Recordset::MoveFirst()
{
    RecordsetState& s = state();
    s.edit.reset();
    s.relist();
    if (s.keys->empty())
        throw databaseError(dberr::NoCurrentRecord);
    s.moveTo(0);
}

void Recordset::MoveLast()
{
    RecordsetState& s = state();
    s.edit.reset();
    s.relist();
    if (s.keys->empty())
        throw databaseError(dberr::NoCurrentRecord);
    s.moveTo(s.count() - 1);
}

void Recordset::MoveNext()
{
    RecordsetState& s = state();
    s.edit.reset();
    if (s.atEOF() || s.loc == Loc::Nowhere)
        throw databaseError(dberr::NoCurrentRecord);
    s.ensureKeys();
    if (s.loc == Loc::BOF)
        s.moveTo(0);
    else if (s.loc == Loc::Record)
        s.moveTo(s.deleted ? s.pos : s.pos + 1);
    else
        throw databaseError(dberr::NoCurrentRecord);
}

void Recordset::MovePrevious()
{
    RecordsetState& s = state();
    s.edit.reset();
    if (s.atBOF() || s.loc == Loc::Nowhere)
        throw databaseError(dberr::NoCurrentRecord);
    s.ensureKeys();
    if (s.loc == Loc::EOF_)
        s.moveTo(s.count() - 1);
    else if (s.loc == Loc::Record)
        s.moveTo(s.pos - 1);
    else
        throw databaseError(dberr::NoCurrentRecord);
}

bool Recordset::eof() const { return state().atEOF(); }

bool Recordset::bof() const { return state().atBOF(); }

int Recordset::RecordCount() const
{
    RecordsetState& s = state();
    // A table counts all its records, also those other recordsets added.
    if (s.type != Type::Table)
        return int(s.count());
    const auto rows = detail::selectRows(*s.conn, QStringLiteral("SELECT count(*) FROM %1").arg(s.from), {},
                                         SqlOperation::Read);
    return rows.empty() ? 0 : rows.front().value(0).toInt();
}

int Recordset::AbsolutePosition() const
{
    RecordsetState& s = state();
    s.settle();
    if (s.loc != Loc::Record || s.deleted)
        return -1;
    s.ensureKeys();
    s.locate();
    return s.loc == Loc::Record ? int(s.pos) : -1;
}

void Recordset::setAbsolutePosition(int position)
{
    RecordsetState& s = state();
    s.ensureKeys();
    if (position < 0 || position >= s.count())
        throw databaseError(dberr::InvalidArgument);
    s.edit.reset();
    s.moveTo(position);
}

int Recordset::fieldCount() const { return int(state().fields.size()); }

QList<FieldInfo> Recordset::fields() const { return state().fields; }

int Recordset::fieldIndex(const QString& name) const { return state().byName.value(name.toCaseFolded(), -1); }

QVariant Recordset::field(const QString& name) const
{
    RecordsetState& s = state();
    return s.valueAt(s.fieldPosition(name));
}

QVariant Recordset::field(QLatin1StringView name) const
{
    RecordsetState& s = state();
    return s.valueAt(s.fieldPosition(name));
}

QVariant Recordset::field(int index) const
{
    RecordsetState& s = state();
    s.checkPosition(index);
    return s.valueAt(index);
}

void Recordset::fieldsAt(const std::vector<int>& positions, std::vector<QVariant>& out) const
{
    RecordsetState& s = state();
    for (int i : positions)
        if (i != -1)
            s.checkPosition(i);
    out.resize(positions.size());
    // Fields all among those the record is read with are taken from the
    // record in hand, found once for them all; a field read only when asked
    // for is read as field() reads it.
    bool allRead = true, anyField = false;
    for (int i : positions) {
        anyField = anyField || i >= 0;
        allRead = allRead && (i < 0 || s.readsWhole() || s.readPlace[size_t(i)] >= 0);
    }
    if (!anyField) {
        std::fill(out.begin(), out.end(), QVariant());
        return;
    }
    if (!allRead) {
        for (size_t k = 0; k < positions.size(); ++k)
            out[k] = positions[k] < 0 ? QVariant() : s.valueAt(positions[k]);
        return;
    }
    const QVariantList& values = s.current();
    const bool compact = !s.readsWhole() && (s.edit ? s.edit->compact : s.cacheCompact);
    for (size_t k = 0; k < positions.size(); ++k) {
        const int i = positions[k];
        out[k] = i < 0 ? QVariant() : values.value(compact ? s.readPlace[size_t(i)] : i);
    }
}

bool Recordset::fieldsInHand(const std::vector<int>& positions, std::vector<const QVariant*>& out) const
{
    RecordsetState& s = state();
    bool anyField = false;
    for (int i : positions) {
        if (i == -1)
            continue;
        s.checkPosition(i);
        anyField = true;
        if (!s.readsWhole() && s.readPlace[size_t(i)] < 0)
            return false;
    }
    out.assign(positions.size(), nullptr);
    if (!anyField)
        return true;
    const QVariantList& values = s.current();
    const bool compact = !s.readsWhole() && (s.edit ? s.edit->compact : s.cacheCompact);
    static const QVariant none;
    for (size_t k = 0; k < positions.size(); ++k) {
        const int i = positions[k];
        if (i < 0)
            continue;
        const qsizetype at = compact ? s.readPlace[size_t(i)] : i;
        out[k] = at < values.size() ? &values[at] : &none;
    }
    return true;
}

const QVariant* Recordset::fieldInHand(int index) const
{
    RecordsetState& s = state();
    s.checkPosition(index);
    if (!s.readsWhole() && s.readPlace[size_t(index)] < 0)
        return nullptr;
    const QVariantList& values = s.current();
    const bool compact = !s.readsWhole() && (s.edit ? s.edit->compact : s.cacheCompact);
    const qsizetype at = compact ? s.readPlace[size_t(index)] : index;
    static const QVariant none;
    return at < values.size() ? &values[at] : &none;
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    RecordsetState& s = state();
    setField(s.fieldPosition(name), value);
}

void Recordset::setField(QLatin1StringView name, const QVariant& value)
{
    RecordsetState& s = state();
    setField(s.fieldPosition(name), value);
}

void Recordset::setField(int index, const QVariant& value)
{
    RecordsetState& s = state();
    s.checkPosition(index);
    if (!s.edit)
        throw databaseError(dberr::UpdateWithoutEdit);
    if (s.baseColumn[index] < 0)
        throw databaseError(dberr::FieldNotUpdatable);
    QVariant stored = detail::toFieldValue(s.fields.at(index), value);
    // A field not read with a record read for a few fields takes its place
    // in the record made full width.
    if (s.edit->compact && s.readPlace[size_t(index)] < 0)
        s.widenEdit();
    s.edit->values[s.editPlace(index)] = std::move(stored);
    s.edit->dirty[size_t(index)] = true;
    s.edit->dirtyMark |= quint64(1) << (index & 63);
}

void Recordset::AddNew()
{
    RecordsetState& s = state();
    if (!s.updatable())
        throw databaseError(dberr::ReadOnly);
    s.added.reset();
    RecordsetState::Buffer b;
    b.mode = EditMode::AddNew;
    // A table's own fields take its defaults, shared until a field is set.
    if (s.table && s.fields.constData() == s.table->fields.constData() && s.table->defaults.size() == s.fields.size()) {
        b.values = s.table->defaults;
    } else {
        b.values.reserve(s.fields.size());
        for (const FieldInfo& f : s.fields)
            b.values.append(f.defaultValue);
    }
    b.dirty.assign(size_t(s.fields.size()), false);
    s.edit = std::move(b);
}

void Recordset::Edit()
{
    RecordsetState& s = state();
    if (!s.updatable())
        throw databaseError(dberr::ReadOnly);
    s.edit.reset();
    s.added.reset();
    s.requireCurrent();
    // Start from the record as it is now in the file: the one just read
    // when nothing can have changed it since, else read afresh.
    if (!s.cacheIsCurrent()) {
        if (!s.conn->server)
            s.conn->dataVersion();
        s.cache = s.fetch(s.rowid);
        s.cacheWhole = s.readsWhole();
        s.cacheCompact = !s.cacheWhole;
    }
    RecordsetState::Buffer b;
    b.mode = EditMode::Edit;
    // The buffer shares the values read until a write into it: a record read
    // for a few fields stays as it was read (see Buffer::compact).
    b.values = *s.cache;
    b.compact = s.cacheCompact;
    b.whole = s.cacheWhole;
    b.dirty.assign(size_t(s.fields.size()), false);
    if (!s.conn->server && s.conn->seenDataVersion)
        b.readAt = RecordsetState::Stamp{s.conn->changes, *s.conn->seenDataVersion};
    s.edit = std::move(b);
}

void Recordset::Update()
{
    RecordsetState& s = state();
    if (!s.edit)
        throw databaseError(dberr::UpdateWithoutEdit);
    const RecordsetState::WriteText& text = s.writeTextOf(*s.edit);
    const bool touchesIndex = text.touchesIndex;
    QVariantList values;
    values.reserve(s.fields.size() + 1);
    for (int i = 0; i < s.fields.size(); ++i)
        if (s.edit->dirty[size_t(i)])
            values << s.edit->values[s.editPlace(i)];
    if (s.edit->mode == EditMode::AddNew) {
        qint64 id = 0;
        if (s.conn->server) {
            // The server tells the new record's identity in its answer.
            const auto ids = detail::selectIds(*s.conn, text.sql + QLatin1String(" RETURNING ") + s.conn->rowidColumn(),
                                               values, SqlOperation::Write, s.table->name);
            id = ids.empty() ? 0 : ids.front();
        } else {
            id = detail::runWrite(*s.conn, text.sql, values, SqlOperation::Write, s.table->name).lastInsertId;
            s.added = std::move(s.edit);
        }
        s.edit.reset();
        s.lastModified = id;
        if (s.type == Type::Dynaset) {
            s.keys->push_back(id); // a dynaset's new records join its end
            if (s.keysCeiling)
                s.keysCeiling = std::max(*s.keysCeiling, id);
        } else
            s.reloadKeys();
        return;
    }
    const quint64 changesBefore = s.conn->changes;
    const bool written = !text.sql.isEmpty();
    if (written) {
        values << s.rowid;
        const auto result = detail::runWrite(*s.conn, text.sql, values, SqlOperation::Write, s.table->name);
        if (result.rowsAffected == 0)
            throw databaseError(dberr::RecordDeleted); // deleted by another user meanwhile
    }
    // The record in the file is now the edited one, as reading it back would
    // give it, when nothing else changed it since Edit: no other write
    // through this connection and no other connection's commit.
    const std::optional<RecordsetState::Stamp> readAt = s.edit->readAt;
    const quint64 ownWrites = written ? 1 : 0;
    std::optional<qint64> versionNow;
    if (!s.conn->server && (readAt || s.block))
        versionNow = s.conn->dataVersion();
    if (s.block && ownWrites)
        s.keepBlockAfterOwnWrite(changesBefore, s.rowid, *versionNow);
    if (readAt && s.conn->changes == readAt->changes + ownWrites && versionNow == readAt->dataVersion) {
        QVariantList stored = std::move(s.edit->values);
        for (int i = 0; i < s.fields.size(); ++i)
            if (s.edit->dirty[size_t(i)]) {
                QVariant& value = stored[s.editPlace(i)];
                value = detail::fromStorage(s.fields.at(i), detail::toStorage(value));
            }
        s.cache = std::move(stored);
        s.cacheWhole = s.edit->whole;
        s.cacheCompact = s.edit->compact;
        s.cacheStamp = RecordsetState::Stamp{s.conn->changes, readAt->dataVersion};
    } else {
        s.cache.reset();
    }
    s.edit.reset();
    s.lastModified = s.rowid;
    if (s.type == Type::Table && touchesIndex)
        s.reloadKeys();
}

void Recordset::addRecord(std::span<const NewValue> values, const std::function<void(size_t, const QVariant&)>& held)
{
    RecordsetState& s = state();
    const qsizetype n = s.fields.size();
    const bool direct = !s.conn->server && s.conn->lite && s.type == Type::Table && s.table && !s.edit
                        && s.readPlace.empty() && s.fields.constData() == s.table->fields.constData()
                        && s.table->defaults.size() == n && s.baseColumn.size() == n;
    if (!direct) {
        AddNew();
        try {
            for (size_t k = 0; k < values.size(); ++k) {
                const NewValue& v = values[k];
                try {
                    setField(v.index, *v.value);
                } catch (const RuntimeError&) {
                    if (!v.skipRefused)
                        throw;
                    continue;
                }
                if (held)
                    held(k, field(v.index));
            }
            Update();
        } catch (...) {
            s.edit.reset();
            throw;
        }
        return;
    }
    if (!s.updatable())
        throw databaseError(dberr::ReadOnly);
    s.added.reset();
    // The record as AddNew starts it (the table's defaults, shared until a
    // field is written), each value converted into its field's place.
    RecordsetState::Buffer b;
    b.mode = EditMode::AddNew;
    b.values = s.table->defaults;
    b.dirty.assign(size_t(n), false);
    QVariant* record = values.empty() ? nullptr : b.values.data();
    qsizetype written = 0;
    for (size_t k = 0; k < values.size(); ++k) {
        const NewValue& v = values[k];
        if (v.index < 0 || v.index >= n) {
            if (!v.skipRefused)
                throw databaseError(dberr::ItemNotFound);
            continue;
        }
        // A refused value leaves the field as it was.
        QVariant& place = record[v.index];
        try {
            detail::toFieldValueInto(s.fields.at(v.index), *v.value, place);
        } catch (const RuntimeError&) {
            if (!v.skipRefused)
                throw;
            continue;
        }
        if (!b.dirty[size_t(v.index)]) {
            b.dirty[size_t(v.index)] = true;
            ++written;
        }
        b.dirtyMark |= quint64(1) << (v.index & 63);
        if (held)
            held(k, place);
    }
    const RecordsetState::WriteText& text = s.writeTextOf(b);
    const qint64 id =
        detail::runLiteWrite(*s.conn, text.sql, b.values, b.dirty, written, SqlOperation::Write, s.table->name)
            .lastInsertId;
    s.added = std::move(b);
    s.lastModified = id;
    s.reloadKeys();
}

void Recordset::CancelUpdate()
{
    RecordsetState& s = state();
    if (!s.edit)
        throw databaseError(dberr::UpdateWithoutEdit);
    s.edit.reset();
    s.added.reset();
}

void Recordset::Delete()
{
    RecordsetState& s = state();
    if (!s.updatable())
        throw databaseError(dberr::ReadOnly);
    s.edit.reset();
    s.added.reset();
    s.requireCurrent();
    s.ensureKeys(); // the place of the record is kept for the next move
    if (s.loc != Loc::Record)
        throw databaseError(dberr::RecordDeleted);
    const auto result =
        detail::runWrite(*s.conn, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(detail::quoteId(s.table->name), s.conn->rowidColumn()),
                         {s.rowid}, SqlOperation::Write, s.table->name);
    if (result.rowsAffected == 0)
        throw databaseError(dberr::RecordDeleted);
    s.keys->erase(s.keys->begin() + s.pos);
    s.deleted = true;
    s.afterDeleted = s.pos < s.count() ? std::optional<qint64>((*s.keys)[size_t(s.pos)]) : std::nullopt;
    s.cache.reset();
}

Recordset::EditMode Recordset::editMode() const
{
    const RecordsetState& s = state();
    return s.edit ? s.edit->mode : EditMode::None;
}

Recordset::Bookmark Recordset::bookmark() const
{
    RecordsetState& s = state();
    s.requireCurrent();
    return s.rowid;
}

Recordset::Bookmark Recordset::bookmarkAt(int position) const
{
    RecordsetState& s = state();
    s.checkOpen();
    s.ensureKeys();
    if (position < 0 || position >= s.count())
        throw databaseError(dberr::InvalidArgument);
    return (*s.keys)[size_t(position)];
}

bool Recordset::appendListed(const std::vector<Bookmark>& marks)
{
    RecordsetState& s = state();
    s.checkOpen();
    if (s.type != Type::Dynaset || !s.keys)
        throw databaseError(dberr::NotSupported);
    if (!s.keysCeiling)
        s.keysCeiling = s.keys->empty() ? std::numeric_limits<qint64>::min()
                                        : *std::max_element(s.keys->begin(), s.keys->end());
    // A new record's id is above every listed one: the list is searched only
    // for a mark at or below the highest.
    qint64 ceiling = *s.keysCeiling;
    for (const Bookmark mark : marks) {
        if (mark <= *s.keysCeiling && std::find(s.keys->begin(), s.keys->end(), mark) != s.keys->end())
            return false;
        ceiling = std::max(ceiling, qint64(mark));
    }
    s.keys->insert(s.keys->end(), marks.begin(), marks.end());
    s.keysCeiling = ceiling;
    // The records read ahead were read before the new ones were there.
    s.block.reset();
    return true;
}

QList<QVariantList> Recordset::recordsAt(int first, int n) const
{
    RecordsetState& s = state();
    s.checkOpen();
    s.ensureKeys();
    if (first < 0 || n < 0 || qsizetype(first) + n > s.count())
        throw databaseError(dberr::InvalidArgument);
    QList<QVariantList> out;
    out.reserve(n);
    const auto idAt = [&s](qsizetype p) { return (*s.keys)[size_t(p)]; };
    if (s.type == Type::Snapshot) {
        for (qsizetype p = first; p < first + n; ++p)
            out.append(s.rows[size_t(idAt(p))]);
        return out;
    }
    if (s.conn->server) {
        for (qsizetype p = first; p < first + n; ++p)
            out.append(s.valuesOf(s.storedRow(s.selectList, idAt(p)), 0));
        return out;
    }
    // 1, 16 or 128 marks at a time, so the texts are three prepared
    // statements at most; past the end the last record is repeated.
    const auto textOf = [&s](qsizetype marks) {
        return QStringLiteral("SELECT %1.%2, %3 FROM %4 WHERE %1.%2 IN (%5)")
            .arg(s.qualifier, s.conn->rowidColumn(), s.selectList, s.from,
                 QStringList(marks, QStringLiteral("?")).join(u','));
    };
    for (qsizetype at = first, block = 0; at < first + n; at += block) {
        const qsizetype left = first + n - at;
        block = left == 1 ? 1 : left <= 16 ? 16 : 128;
        const QString sql = textOf(block);
        const qsizetype end = std::min<qsizetype>(at + block, first + n);
        QVariantList ids;
        ids.reserve(block);
        for (qsizetype p = at; p < at + block; ++p)
            ids.append(p < end ? idAt(p) : ids.back());
        QHash<qint64, qsizetype> rowOf;
        const detail::Rows found = detail::selectRows(*s.conn, sql, ids, SqlOperation::Read);
        for (qsizetype r = 0; r < qsizetype(found.size()); ++r)
            rowOf.insert(found[size_t(r)].value(0).toLongLong(), r);
        for (qsizetype p = at; p < end; ++p) {
            const auto it = rowOf.constFind(idAt(p));
            if (it == rowOf.constEnd())
                throw databaseError(dberr::RecordDeleted); // by another user
            out.append(s.valuesOf(found[size_t(*it)], 1));
        }
    }
    return out;
}

void Recordset::setBookmark(Bookmark mark)
{
    RecordsetState& s = state();
    s.edit.reset();
    if (s.type == Type::Table && !s.keys) {
        const auto found = detail::selectIds(
            *s.conn, QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(s.from, s.conn->rowidColumn()), {mark}, SqlOperation::Read);
        if (found.empty())
            throw databaseError(dberr::InvalidBookmark);
        s.cache.reset();
        s.deleted = false;
        s.loc = Loc::Record;
        s.rowid = mark;
        s.pos = -1;
        return;
    }
    s.ensureKeys();
    const auto it = std::find(s.keys->begin(), s.keys->end(), mark);
    if (it == s.keys->end())
        throw databaseError(dberr::InvalidBookmark);
    s.moveTo(it - s.keys->begin());
}

namespace {

// A text that SQLite might read as a number when a column of numeric
// affinity stores it (a superset of its number forms: signs, digits,
// points, exponents, letters of hexadecimal and of "Inf" and "NaN"). A text
// with any other character, or only blanks, is stored as text.
bool mayReadAsNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool part = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'+'
                          || u == u'-' || u == u'.';
        if (!part)
            return false;
    }
    return true;
}

} // namespace

std::optional<QVariantList> Recordset::addedRecord() const
{
    using Affinity = detail::TableInfo::Affinity;
    const RecordsetState& s = state();
    if (!s.added || !s.table || s.conn->server)
        return std::nullopt;
    const detail::TableInfo& table = *s.table;
    const qsizetype n = s.fields.size();
    if (table.fields.size() != n || qsizetype(table.affinity.size()) != n || qsizetype(table.knownDefault.size()) != n
        || s.baseColumn.size() != n)
        return std::nullopt;
    const RecordsetState::Buffer& b = *s.added;
    if (b.compact || b.values.size() != n)
        return std::nullopt;
    // The record shares the values written, each field left out holding
    // its default as AddNew gave it; only a value the file stores in
    // another form is put as it reads back.
    QVariantList record = b.values;
    for (int i = 0; i < n; ++i) {
        const FieldInfo& f = s.fields[i];
        if (s.baseColumn[i] != i || f.type == FieldType::Counter)
            return std::nullopt;
        if (!b.dirty[size_t(i)]) {
            // Stored without the field: the file gives it its default.
            if (!table.knownDefault[size_t(i)])
                return std::nullopt;
            continue;
        }
        const QVariant& written = b.values[i];
        const Affinity affinity = table.affinity[size_t(i)];
        // The values a write leaves in a field of their own type, which the
        // file keeps and reads back as they are: taken as they lie.
        const int type = written.typeId();
        bool same = false;
        switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            if (type == QMetaType::QString) {
                const QString& text = *static_cast<const QString*>(written.constData());
                same = !text.isNull() && QStringView(text).isValidUtf16()
                       && (affinity == Affinity::Text || affinity == Affinity::Blob || !mayReadAsNumber(text));
            }
            break;
        case FieldType::Boolean:
            same = type == QMetaType::Bool && affinity != Affinity::Text;
            break;
        case FieldType::Integer:
        case FieldType::Long:
            same = type == QMetaType::Int && affinity != Affinity::Text;
            break;
        case FieldType::Single:
        case FieldType::Double:
            if (type == QMetaType::Double && affinity != Affinity::Text) {
                const double d = *static_cast<const double*>(written.constData());
                same = !(d == 0 && std::signbit(d));
            }
            break;
        case FieldType::DateTime:
            // A moment in whole seconds (as a write leaves it, in UTC) is
            // stored as its "yyyy-MM-dd HH:mm:ss", which no column takes for
            // a number, and reads back as the same moment.
            if (type == QMetaType::QDateTime) {
                const QDateTime& moment = *static_cast<const QDateTime*>(written.constData());
                const int year = moment.date().year();
                same = moment.isValid() && moment.timeSpec() == Qt::UTC && moment.time().msec() == 0 && year >= 1000
                       && year <= 9999;
            }
            break;
        default:
            break;
        }
        if (same || !written.isValid())
            continue;
        const QVariant stored = detail::toStorage(written);
        if (!detail::isNullValue(stored)) {
            switch (stored.typeId()) {
            case QMetaType::QString: {
                const QString& text = *static_cast<const QString*>(stored.constData());
                if (!QStringView(text).isValidUtf16())
                    return std::nullopt;
                if (affinity != Affinity::Text && affinity != Affinity::Blob && mayReadAsNumber(text))
                    return std::nullopt;
                break;
            }
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double: {
                const bool number = f.type == FieldType::Boolean || f.type == FieldType::Integer
                                    || f.type == FieldType::Long || f.type == FieldType::Single
                                    || f.type == FieldType::Double;
                if (!number || affinity == Affinity::Text)
                    return std::nullopt;
                // A negative zero is stored as zero.
                if (stored.typeId() == QMetaType::Double && stored.toDouble() == 0 && std::signbit(stored.toDouble()))
                    return std::nullopt;
                break;
            }
            default:
                return std::nullopt;
            }
        }
        record[i] = detail::fromStorage(f, stored);
    }
    return record;
}

Recordset::Bookmark Recordset::LastModified() const
{
    const RecordsetState& s = state();
    if (!s.lastModified)
        throw databaseError(dberr::NoCurrentRecord);
    return *s.lastModified;
}

} // namespace platform
