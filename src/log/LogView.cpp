#include "log/LogView.h"

#include "contest/lookup/PrefixTable.h"

#include "log/LogDate.h"
#include "log/LogFieldWords.h"
#include "log/LogGridEditing.h"
#include "ui/Pause.h"
#include "platform/Convert.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/FileWrites.h"
#include "platform/db/PostgresAddress.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QItemSelectionModel>
#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QFont>

#include <algorithm>

namespace {
// Rows are read a page at a time, in one query; a page is about what the
// grid shows, so a save (which drops the pages read before it) reads back
// little more than the rows in sight.
constexpr int kPageRows = 32;
constexpr int kPagesKept = 256;
// The pages at the log's end that the saves keep as they add its rows: the
// last one and the two before it, more than a view of the end shows.
constexpr int kTailPagesKept = 3;
const QVariantList kNoRow;

// Two numbers of records that follow the last one listed are the same order
// value: a whole number and a real compare by value, as the query's ORDER BY
// compares them.
bool sameStoredNumber(const platform::StoredValue& a, const platform::StoredValue& b)
{
    using K = platform::StoredValue;
    if (a.kind == K::Null || b.kind == K::Null)
        return false;
    if (a.kind == K::Integer && b.kind == K::Integer)
        return a.integer == b.integer;
    const double x = a.kind == K::Integer ? double(a.integer) : a.real;
    const double y = b.kind == K::Integer ? double(b.integer) : b.real;
    return x == y;
}

// Two sets of fields of the same names and types in the same order.
bool sameFields(const QList<platform::FieldInfo>& a, const QList<platform::FieldInfo>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].name != b[i].name)
            return false;
    return true;
}
} // namespace

LogView::LogView(QObject* parent) : QAbstractTableModel(parent) {}

LogView::~LogView() = default;

void LogView::setDatabaseName(const QString& path)
{
    if (db_ && path != databaseName_)
        close();
    databaseName_ = path;
}

void LogView::setRecordSource(const logops::Query& query) { source_ = query; }

platform::Recordset LogView::open()
{
    // A connection closed under the view (the log replaced or repaired), or
    // one that went down with its server, is opened afresh; the one before
    // stays until the new one is made.
    if (!db_ || !db_->isOpen() || reconnect_) {
        platform::Database fresh(databaseName_);
        db_.emplace(std::move(fresh));
        reconnect_ = false;
    }
    return db_->openDynaset(source_.sql, source_.params);
}

void LogView::reconnect() { reconnect_ = true; }

quint64 LogView::writeGeneration()
{
    // A report (or no watch) begins a new count: what was listed before it
    // may be out of date, what is listed from now on is not.
    const bool same = listingWrites_ && QFileInfo(databaseName_).canonicalFilePath() == watchedFile_
                      && !listingWrites_->written();
    if (!same) {
        ++writeGeneration_;
        if (listingWrites_)
            listingWrites_->settle();
    }
    return writeGeneration_;
}

bool LogView::listingStands()
{
    if (!listingWrites_ || !db_ || !db_->isOpen() || reconnect_ || db_->isServer() || db_->transactionLevel() != 0
        || pending_ || !waiting_.isEmpty() || columns_.isEmpty() || !source_.sameRecords(listedSource_))
        return false;
    const platform::Recordset* listing = cursor_ ? &*cursor_ : listed_ ? &*listed_ : nullptr;
    if (!listing || listing->type() != platform::Recordset::Type::Dynaset
        || listing->editMode() != platform::Recordset::EditMode::None || listing->RecordCount() != rows_)
        return false;
    // The name still leads to the file watched, and nothing wrote it (nor
    // its journals) since the listing was taken.
    return listedGeneration_ == writeGeneration();
}

void LogView::Refresh()
{
    if (listingStands()) {
        beginResetModel();
        following_ = false;
        reader_.reset();
        pages_.clear();
        if (!cursor_) {
            cursor_ = std::move(listed_);
            listed_.reset();
        }
        bool moved = true;
        try {
            if (rows_ > 0)
                cursor_->MoveFirst();
        } catch (const platform::RuntimeError&) {
            moved = false;
        }
        endResetModel();
        if (moved)
            return;
    }
    std::optional<logstore::WriterPoint> point;
    std::optional<platform::Recordset> listing;
    quint64 generation = 0;
    try {
        // Taken before the listing: anything committed after it moves the mark.
        point = logstore::writerPoint(databaseName_);
        // The same for the writes into a log file: those reported from now
        // on came after the listing began.
        const QString canonical =
            platform::pg::isServerAddress(databaseName_) ? QString() : QFileInfo(databaseName_).canonicalFilePath();
        if (canonical.isEmpty()) {
            listingWrites_.reset();
            watchedFile_.clear();
        } else {
            if (!listingWrites_)
                listingWrites_ = std::make_unique<platform::FileWrites>();
            if (canonical != watchedFile_ || !listingWrites_->watching()) {
                listingWrites_->watch(canonical);
                watchedFile_ = canonical;
            }
        }
        generation = writeGeneration();
        listedSource_ = {};
        listing.emplace(open());
    } catch (const platform::RuntimeError& e) {
        // A log server that does not answer: the rows shown stay in view
        // (those read before) until the server answers and a refresh lists
        // the log afresh.
        const bool serverAway = platform::pg::isServerAddress(databaseName_) && platform::isConnectionError(e.number());
        if (!serverAway || columns_.isEmpty())
            close();
        throw;
    } catch (...) {
        close();
        throw;
    }
    beginResetModel();
    following_ = false;
    positions_.clear();
    askedPositions_.clear();
    columnsMark_ = newColumnsMark();
    reader_.reset();
    pages_.clear();
    cursor_.reset();
    listed_.reset();
    rows_ = 0;
    waiting_.clear();
    columns_.clear();
    listingMark_.reset();
    wholeAt_.reset();
    cursor_ = std::move(listing);
    rows_ = cursor_->RecordCount();
    for (const platform::FieldInfo& f : cursor_->fields())
        columns_ << f.name;
    // A listing taken inside a transaction may hold what a rollback takes
    // back without writing the file: it never stands.
    if (!db_->isServer() && db_->transactionLevel() == 0) {
        if (point) {
            listingMark_ = point->mark;
            wholeAt_ = point;
        }
        listedSource_ = source_;
        listedGeneration_ = generation;
    }
    endResetModel();
}

void LogView::followNewRecords(std::optional<qint64> sourceCount)
{
    if (!cursor_ && listed_ && db_ && db_->isOpen()) {
        cursor_ = std::move(listed_);
        listed_.reset();
    }
    if (!cursor_ || !db_ || !db_->isOpen() || db_->isServer() || source_.followingSql.isEmpty() || columns_.isEmpty()
        || rows_ == 0 || cursor_->RecordCount() != rows_) {
        Refresh();
        return;
    }
    std::vector<platform::Recordset::Bookmark> following;
    // The following records' values as the listing reads them, for those
    // that join the last page read or begin a page of their own (a save adds
    // one, and the grid shows it at once): read by the same statement rather
    // than asked for again.
    QList<QVariantList> followingValues;
    const qsizetype valuesWanted = kPageRows - rows_ % kPageRows;
    qint64 count = -1;
    // Records of one order value stand in no promised order among
    // themselves: two of them among the following ones list the view afresh.
    bool tied = false;
    // Where the saves' connection stands before the records that follow are
    // known. When the rows listed were the whole source at an earlier point
    // and the file changed since by nothing but this program's saves, which
    // stored one contact (the source now holds one record more), that
    // contact is the one record that follows: the save gives its values as
    // reading it back would, and the source is not read.
    const std::optional<logstore::WriterPoint> point =
        db_->transactionLevel() == 0 ? logstore::writerPoint(databaseName_) : std::nullopt;
    const logstore::AddedRecord* added = nullptr;
    if (sourceCount && point && wholeAt_ && *sourceCount == qint64(rows_) + 1 && source_.sameRecords(listedSource_))
        if (added = logstore::recordAddedSince(*wholeAt_, *point); added && !sameFields(added->fields, cursor_->fields()))
            added = nullptr;
    if (added) {
        following.push_back(added->bookmark);
        if (valuesWanted > 0)
            followingValues.append(added->values);
        count = *sourceCount;
    } else try {
        const platform::Recordset::Bookmark last = cursor_->bookmarkAt(rows_ - 1);
        const QVariantList params = source_.params + QVariantList{last};
        // A log file is read straight from its statement: the follow runs on
        // every save. Right after the save it is read through the saves' own
        // connection, whose cache the save's commit left standing.
        std::optional<platform::StoredValue> previousStored;
        QList<platform::FieldInfo> fields;
        platform::Database* reader = logstore::keptLogWriterOn(databaseName_);
        if (!reader)
            reader = &*db_;
        const bool stored = reader->eachStoredRow(source_.followingSql, params, [&](const platform::StoredRow& row) {
            following.push_back(row.at(0).integer);
            if (followingValues.size() < valuesWanted) {
                if (fields.isEmpty())
                    fields = cursor_->fields();
                QVariantList values;
                if (row.size() == 2 + fields.size()) {
                    values.reserve(fields.size());
                    for (qsizetype c = 0; c < fields.size(); ++c)
                        values.append(row.value(int(2 + c), fields.at(c)));
                }
                followingValues.append(std::move(values));
            }
            const platform::StoredValue nr = row.at(1);
            // A number stored as text (a file written elsewhere) is not
            // compared here: the view is listed afresh.
            const bool number = nr.kind == platform::StoredValue::Integer || nr.kind == platform::StoredValue::Real
                                || nr.kind == platform::StoredValue::Null;
            tied = tied || !number || (previousStored && sameStoredNumber(*previousStored, nr));
            previousStored = nr;
        });
        QVariant previous;
        if (!stored) {
            followingValues.clear();
            db_->forEachRow(source_.followingSql, params, [&](const QVariantList& row) {
                following.push_back(row.value(0).toLongLong());
                tied = tied || (previous.isValid() && row.value(1) == previous);
                previous = row.value(1);
            });
        }
        // The save's commit on another connection left this one nothing of
        // the file in its cache: a count here reads the whole index again.
        if (sourceCount)
            count = *sourceCount;
        else
            db_->forEachRow(source_.countSql, source_.params,
                            [&](const QVariantList& row) { count = row.value(0).toLongLong(); });
    } catch (const platform::RuntimeError&) {
        Refresh();
        return;
    }
    // The source holds just the listed records and the following ones (so
    // none shares the last one's order value), none of those listed
    // already: the listing with them is the fresh one.
    if (tied || count != qint64(rows_) + qint64(following.size()) || !cursor_->appendListed(following)) {
        Refresh();
        return;
    }
    // A record edited by the save (or by another station since) shows its
    // new values: the rows read before are read again when next shown,
    // unless the file changed by nothing but the records this program's
    // saves added since the rows were read. They are not announced as
    // changed: every grid on the view would measure its column captions
    // again on each save; the caller repaints them.
    const bool pagesStand = !reader_ && pagesMark_ && db_->transactionLevel() == 0
                            && logstore::writerMark(databaseName_) == pagesMark_;
    reader_.reset();
    if (!pagesStand)
        pages_.clear();
    following_ = true;
    wholeAt_ = point;
    const int before = rows_;
    if (!following.empty()) {
        beginInsertRows({}, before, before + int(following.size()) - 1);
        rows_ += int(following.size());
        endInsertRows();
    }
    // The page that ended with the last record listed takes the new ones
    // that belong to it.
    if (pagesStand && before % kPageRows != 0) {
        const int page = (before - 1) / kPageRows;
        const auto it = pages_.find(page);
        if (it != pages_.end() && it->size() == before - page * kPageRows) {
            const int end = std::min((page + 1) * kPageRows, rows_);
            const qsizetype joining = end - before;
            const bool read = followingValues.size() >= joining
                              && std::all_of(followingValues.cbegin(), followingValues.cbegin() + joining,
                                             [this](const QVariantList& v) { return v.size() == columns_.size(); });
            try {
                if (read)
                    it->append(followingValues.mid(0, joining));
                else
                    it->append(cursor_->recordsAt(before, end - before));
            } catch (const platform::RuntimeError&) {
                pages_.remove(page);
            }
        } else {
            pages_.remove(page);
        }
    }
    // A page that begins with the new records takes them as read, as a read
    // of the page would give them.
    if (pagesStand && before % kPageRows == 0 && rows_ > before && pages_.size() < kPagesKept) {
        const qsizetype joining = std::min(before + kPageRows, rows_) - before;
        const bool read = followingValues.size() >= joining
                          && std::all_of(followingValues.cbegin(), followingValues.cbegin() + joining,
                                         [this](const QVariantList& v) { return v.size() == columns_.size(); });
        if (read)
            pages_.insert(before / kPageRows, followingValues.mid(0, joining));
    }
    // The log's end moves on with the saves: a page it has left behind by
    // more than the rows a view of the end shows is read again when shown,
    // not kept, so that the rows the saves add are not kept one by one.
    if (rows_ > before && before % kPageRows == 0 && before / kPageRows >= kTailPagesKept)
        pages_.remove(before / kPageRows - kTailPagesKept);
}

void LogView::refreshAfterSave(const QAbstractItemView* shownIn)
{
    const bool stands = cursor_ && listingMark_ && db_ && db_->isOpen() && !db_->isServer()
                        && db_->transactionLevel() == 0 && cursor_->editMode() == platform::Recordset::EditMode::None
                        && cursor_->RecordCount() == rows_ && logstore::writerMark(databaseName_) == listingMark_;
    if (!stands) {
        Refresh();
        return;
    }
    // A screen reader is told of every reset, as before.
    if (shownIn && shownIn->model() == this && !following_ && !reader_ && !QAccessible::isActive()
        && !shownIn->currentIndex().isValid()
        && !(shownIn->selectionModel() && shownIn->selectionModel()->hasSelection())) {
        try {
            if (rows_ == 0 || cursor_->AbsolutePosition() == 0)
                return;
        } catch (const platform::RuntimeError&) {
        }
    }
    beginResetModel();
    following_ = false;
    reader_.reset();
    pages_.clear();
    try {
        if (rows_ > 0)
            cursor_->MoveFirst();
    } catch (...) {
        endResetModel();
        Refresh();
        return;
    }
    endResetModel();
}

platform::Recordset& LogView::recordset()
{
    if (cursor_ && !(db_ && db_->isOpen()))
        cursor_.reset();
    if (!cursor_) {
        if (databaseName_.isEmpty() || source_.sql.isEmpty())
            throw platform::databaseError(platform::dberr::ObjectInvalid);
        cursor_.emplace(open());
        listed_.reset();
    }
    return *cursor_;
}

void LogView::releaseRecordset()
{
    if (cursor_ && cursor_->type() == platform::Recordset::Type::Dynaset && cursor_->RecordCount() == rows_)
        listed_ = std::move(cursor_);
    cursor_.reset();
}

void LogView::close()
{
    beginResetModel();
    following_ = false;
    positions_.clear();
    askedPositions_.clear();
    columnsMark_ = newColumnsMark();
    reader_.reset();
    cursor_.reset();
    listed_.reset();
    pages_.clear();
    rows_ = 0;
    waiting_.clear();
    columns_.clear();
    listingMark_.reset();
    wholeAt_.reset();
    listedSource_ = {};
    listingWrites_.reset();
    watchedFile_.clear();
    if (db_)
        db_->close();
    db_.reset();
    endResetModel();
}

int LogView::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return rows_ + waitingRowCount() + (newRow_ && db_ && !columns_.isEmpty() ? 1 : 0);
}

void LogView::setWaitingRows(const QList<QVariantMap>& records)
{
    // Without a listing there are no columns to show them in.
    const qsizetype shown = columns_.isEmpty() ? 0 : records.size();
    if (shown == 0 && waiting_.isEmpty())
        return;
    if (!waiting_.isEmpty()) {
        beginRemoveRows({}, rows_, rows_ + waitingRowCount() - 1);
        waiting_.clear();
        endRemoveRows();
    }
    if (shown == 0)
        return;
    QList<QVariantList> rows;
    rows.reserve(shown);
    for (const QVariantMap& record : records) {
        QHash<QString, QVariant> byName;
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            byName.insert(it.key().toLower(), it.value());
        QVariantList values;
        values.reserve(columns_.size());
        for (const QString& column : std::as_const(columns_))
            values << byName.value(column.toLower());
        rows << values;
    }
    beginInsertRows({}, rows_, rows_ + int(shown) - 1);
    waiting_ = std::move(rows);
    endInsertRows();
}

QString LogView::waitingDescription()
{
    return QStringLiteral("Waits for the log server: it goes into the log, and is numbered, when the server answers");
}

void LogView::setNewRow(bool on)
{
    beginResetModel();
    newRow_ = on;
    endResetModel();
}

int LogView::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

const QVariantList& LogView::row(int place) const
{
    const int page = place / kPageRows;
    auto it = pages_.constFind(page);
    if (it == pages_.constEnd()) {
        try {
            // The listing the rows shown come from reads them by place
            // without moving its current record (a copy of a big listing
            // costs a copy of all its places); one that no longer holds the
            // rows shown (opened afresh since) is read through a copy of
            // its own, as it stood then.
            const platform::Recordset* listing = cursor_ ? &*cursor_ : listed_ ? &*listed_ : nullptr;
            const platform::Recordset* source = reader_ ? &*reader_ : nullptr;
            if (!source && listing && listing->RecordCount() == rows_)
                source = listing;
            if (!source) {
                reader_.emplace(listing ? listing->Clone()
                                        : db_->openDynaset(source_.sql, source_.params, platform::LockMode::ReadOnly));
                source = &*reader_;
            }
            if (pages_.size() >= kPagesKept)
                pages_.clear();
            // Taken before the first page is read: anything committed after
            // it moves the mark, and the pages are read again.
            if (pages_.isEmpty())
                pagesMark_ = !db_->isOpen() || db_->isServer() || db_->transactionLevel() != 0 ? std::nullopt
                                                                              : logstore::writerMark(databaseName_);
            const int first = page * kPageRows;
            const int end = std::min(first + kPageRows, source->RecordCount());
            it = pages_.insert(page, source->recordsAt(first, std::max(0, end - first)));
        } catch (const platform::RuntimeError&) {
            // A record deleted by another user since the view opened shows empty.
            return kNoRow;
        }
    }
    const int inPage = place % kPageRows;
    if (inPage >= it->size())
        return kNoRow;
    return it->at(inPage);
}

std::optional<QVariantList> LogView::followedRow(int place) const
{
    if (!following_ || place < 0 || place >= rows_ || !db_)
        return std::nullopt;
    const QVariantList& values = row(place);
    if (values.size() != columns_.size())
        return std::nullopt;
    return values;
}

quint64 LogView::newColumnsMark()
{
    static quint64 last = 0;
    return ++last;
}

int LogView::fieldPosition(QLatin1StringView name) const
{
    // Looked up without a copy of the name; the name is copied once, when
    // first asked.
    const auto asked = askedPositions_.constFind(QByteArray::fromRawData(name.data(), name.size()));
    if (asked != askedPositions_.constEnd())
        return *asked;
    if (positions_.isEmpty())
        for (int c = 0; c < columns_.size(); ++c)
            positions_.insert(columns_.at(c).toLower(), c);
    const int at = positions_.value(QString(name).toLower(), -1);
    askedPositions_.insert(QByteArray(name.data(), name.size()), at);
    return at;
}

QVariant LogView::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && isWaitingRow(index.row()) && index.column() < columns_.size())
        return waitingData(index, role);
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size() || !db_)
        return {};  // the new row shows empty
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariantList& values = row(index.row());
    if (index.column() >= values.size())
        return {};
    return shownValue(index.column(), values.at(index.column()), role);
}

QVariant LogView::shownValue(int column, const QVariant& v, int role) const
{
    if (isoDates_ && (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate))
        return logdate::parseDate(logdate::dateText(v)).toString(Qt::ISODate);
    // An entity code's trailing "_" is the country table's mark, not part of
    // the code the operator knows ("OH_" is Finland's OH).
    if (isEntityColumn(column) && v.typeId() == QMetaType::QString && v.toString().endsWith(u'_'))
        return prefix::primaryPrefixOf(v.toString());
    return role == Qt::DisplayRole ? QVariant(displayText(v)) : v;
}

QVariant LogView::waitingData(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // The server numbers the contact when it takes it: until then its
        // number says that it waits.
        if (columns_.at(index.column()).compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("WAIT");
        return shownValue(index.column(), waiting_.at(index.row() - rows_).at(index.column()), role);
    }
    case Qt::BackgroundRole: return QBrush(QColor(255, 220, 120));
    case Qt::ForegroundRole: return QBrush(QColor(Qt::black));
    case Qt::FontRole: {
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: return waitingDescription();
    default: return {};
    }
}

bool LogView::isEntityColumn(int column) const
{
    return column >= 0 && column < columns_.size() &&
           columns_.at(column).compare(QLatin1String("Entity"), Qt::CaseInsensitive) == 0;
}

QVariant LogView::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // A screen reader reads the column in words; the grid shows the field.
    if (role == Qt::AccessibleTextRole)
        return logwords::spokenField(columns_.at(section));
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns_.at(section);
}

QString LogView::displayText(const QVariant& value)
{
    if (conv::IsNull(value))
        return {};
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return logdate::dateText(value);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::Double)
        return conv::Str(value.toDouble()).trimmed();
    return value.toString();
}

Qt::ItemFlags LogView::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A waiting contact is not in the log yet: there is no record to edit.
    if (index.isValid() && !isWaitingRow(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool LogView::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columns_.size()
        || isWaitingRow(index.row()))
        return false;
    // An entity typed as the operator knows it is stored by the table's code.
    QVariant stored = value;
    if (isEntityColumn(index.column()) && value.typeId() == QMetaType::QString)
        stored = prefix::storedEntityCode(value.toString());
    pending_ = PendingEdit{index.row(), index.column(), stored, isNewRow(index.row())};
    emit afterColUpdate(index);
    if (pending_) {
        try {
            UpdateRecord();
        } catch (const platform::RuntimeError&) {
            return false;
        }
        return true;
    }
    // The handler wrote the edit, or dropped it after a refusal: the row
    // shows what the log holds either way.
    return true;
}

void LogView::UpdateRecord()
{
    if (!pending_)
        return;
    const PendingEdit edit = *pending_;
    pending_.reset();
    if (edit.adds) {
        gridedit::addRecord(recordset(), edit.column, edit.value, ui::clock().utcNow().date());
        Refresh();
        return;
    }
    struct Reread
    {
        LogView& view;
        ~Reread() { view.rowsChanged(); }
    } reread{*this};
    gridedit::writeCell(recordset(), edit.row, edit.column, edit.value, ui::clock().utcNow().date());
}

void LogView::rowsChanged()
{
    following_ = false;
    pages_.clear();
    reader_.reset();
    if (rows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
}

void LogView::CancelEdit()
{
    pending_.reset();
    rowsChanged();
}
