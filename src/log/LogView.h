#pragma once
// A data control on the log: a record source (a query with bound values) on
// a database file, the recordset over it that the program moves and edits,
// and the table model that a grid and bound boxes show. The model reads the
// rows it is asked for by their place, a page at a time, so a view of a very
// large log opens without reading the whole log.
#include "log/LogOperations.h"
#include "log/RecordStore.h"
#include "platform/db/Database.h"

#include <QAbstractTableModel>

class QAbstractItemView;
#include <QHash>
#include <memory>
#include <optional>

namespace platform {
class FileWrites;
}

class LogView : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LogView(QObject* parent = nullptr);
    ~LogView() override;

    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& path);
    const logops::Query& recordSource() const { return source_; }
    void setRecordSource(const logops::Query& query);

    // Opens the database (when not open yet) and the record source afresh;
    // the model shows the new rows. Database errors are raised. When the
    // listing the model shows is of the same record source on the same
    // connection and nothing has written the file since it was taken (by
    // this program or another, as the kernel reports), the listing stands:
    // the model is reset onto it, its current record the first, as a fresh
    // listing leaves it.
    void Refresh();
    // After a save: the records the record source now gives after its last
    // listed one join the view's end, and the rows shown are read again when
    // next asked for (the caller repaints the grids on the view), without
    // listing the whole source afresh. Anything else that changed
    // (a record gone or moved, one added before the end) lists it afresh as
    // Refresh does. Database errors are raised. A caller that knows how many
    // records the source holds now (the save counted the log as it
    // committed) passes it, and the view does not count them again.
    void followNewRecords(std::optional<qint64> sourceCount = std::nullopt);
    // After a save, for a record source the saves never write (the off-time
    // table): lists it afresh as Refresh does, unless nobody but this
    // program's saves has committed to the file since the listing was taken;
    // then the listing stands and the model is reset onto it, its current
    // record the first, as a fresh listing leaves it. When the listing
    // stands with its first record current already and the grid showing it
    // has nothing the reset takes away (no current cell, so no editor, and
    // no selection), the reset is left out: it would change nothing the
    // grid shows. Database errors are raised.
    void refreshAfterSave(const QAbstractItemView* shownIn = nullptr);
    // While the caller shows what a follow brought (from followNewRecords
    // until endFollow), the rows are read once: the values of the record
    // at a place as the view reads them for the grid, nothing when the view
    // is not following or cannot read the row. Anything that lists or reads
    // the rows afresh ends the follow.
    std::optional<QVariantList> followedRow(int place) const;
    void endFollow() { following_ = false; }
    // The place of a field among the columns, without regard to case; -1
    // when the source has no such field.
    int fieldPosition(QLatin1StringView name) const;
    // A mark of the columns as they stand: another mark, of this view or
    // of any other, whenever they may have changed (fieldPosition answers
    // given under one mark hold while the view keeps it).
    quint64 columnsMark() const { return columnsMark_; }
    // The recordset of the record source; after releaseRecordset() the next
    // use opens it afresh. Raises 3420 when the control was never refreshed.
    platform::Recordset& recordset();
    bool hasRecordset() const { return cursor_.has_value(); }
    // The rows shown come from a listing of the source (kept after release).
    bool holdsListing() const { return cursor_.has_value() || listed_.has_value(); }
    void releaseRecordset();
    // Drops the recordsets and the database; the model shows no rows.
    void close();
    // The database is opened afresh at the next refresh (its server went
    // away and may be back); until then, and when that open fails because
    // the server still does not answer, the model shows the rows it showed.
    void reconnect();

    // Contacts waiting for the log server while it is away (each a record
    // by its field names, as a save wrote it): shown after the log's rows,
    // marked as waiting, read-only, until the server took them and the
    // view lists the log afresh. An empty list removes them.
    void setWaitingRows(const QList<QVariantMap>& records);
    int waitingRowCount() const { return int(waiting_.size()); }
    // The rows the view holds as read, page by page (for a test that the
    // saves do not make it hold ever more).
    qsizetype rowsHeld() const
    {
        qsizetype n = 0;
        for (const QList<QVariantList>& page : pages_)
            n += page.size();
        return n;
    }
    bool isWaitingRow(int row) const { return row >= rows_ && row < rows_ + waitingRowCount(); }
    // What a waiting row says of itself (tool tip and accessible description).
    static QString waitingDescription();

    // The model: one row per record of the record source, one column per field.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The value a record field shows as text (dates in the program's form).
    static QString displayText(const QVariant& value);

    // ---- In-place editing of the grid that shows the view ----
    // Every cell can be edited; the grid's own switches decide when it
    // lets the operator do so. An accepted cell edit is held as the pending
    // edit and announced by afterColUpdate; UpdateRecord (the handler's
    // "update record") writes it to the database. When no handler wrote or
    // dropped it, the view writes it itself. A refused write leaves the
    // stored value showing: the grid never shows a value the log lacks.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Writes the pending edit (nothing when there is none); database errors
    // are raised, after the edit is dropped.
    void UpdateRecord();
    bool hasPendingEdit() const { return pending_.has_value(); }
    QVariant pendingValue() const { return pending_ ? pending_->value : QVariant(); }
    // Drops the pending edit unwritten.
    void CancelEdit();
    // Dates shown and edited as YYYY-MM-DD text (the off-time grid).
    void setIsoDates(bool on) { isoDates_ = on; }
    // An empty last row that takes a new record: a value typed into it adds
    // the record (the off-time grid, which the operator adds periods to).
    void setNewRow(bool on);
    bool isNewRow(int row) const { return newRow_ && row == rows_ + waitingRowCount(); }
    // Reads the rows again from the file (a record changed behind the
    // model's back), keeping the current record and the row count.
    void rowsChanged();

signals:
    void afterColUpdate(const QModelIndex& index);

private:
    // The column is a record's entity code.
    bool isEntityColumn(int column) const;
    QVariant waitingData(const QModelIndex& index, int role) const;
    // A stored value as the grid shows it (DisplayRole) or edits it.
    QVariant shownValue(int column, const QVariant& value, int role) const;
    platform::Recordset open();
    const QVariantList& row(int place) const;
    // The listing shown is what a fresh one of the record source would be
    // (see Refresh).
    bool listingStands();
    // The count of the file's write reports: a listing taken under one
    // count stands while the count is the same.
    quint64 writeGeneration();

    QString databaseName_;
    logops::Query source_;
    mutable std::optional<platform::Database> db_;
    bool reconnect_ = false;
    std::optional<platform::Recordset> cursor_;
    // The listing the rows shown come from, kept after releaseRecordset():
    // the grid reads its rows through it and a save extends it.
    std::optional<platform::Recordset> listed_;
    mutable std::optional<platform::Recordset> reader_;
    mutable QHash<int, QList<QVariantList>> pages_;
    // Where the saves' connection to the file stood when the first of the
    // pages was read: while it stands there (nobody else has committed and
    // the saves only added records), the pages still show the file.
    mutable std::optional<logstore::WriterMark> pagesMark_;
    // Where the saves' connection to the file stood when the listing was
    // taken (nothing when that is not known).
    std::optional<logstore::WriterMark> listingMark_;
    // Where it stood when the rows listed were last known to be all the
    // source gives (the listing taken, or the records following it read):
    // a contact saved after it, with nothing else written since, is the
    // one record that follows (see followNewRecords).
    std::optional<logstore::WriterPoint> wholeAt_;
    QStringList columns_;
    // The record source of the listing shown, and the watch of the writes
    // into the file since it was taken.
    logops::Query listedSource_;
    std::unique_ptr<platform::FileWrites> listingWrites_;
    QString watchedFile_;
    quint64 writeGeneration_ = 0;
    quint64 listedGeneration_ = 0;
    // The columns' places by their names in lower case, made on first use.
    mutable QHash<QString, int> positions_;
    // The places found for the names as they were asked for, spelling and
    // all: the Daily Log page asks the same few names for every record it
    // shows, and the answer needs no name put in lower case again.
    mutable QHash<QByteArray, int> askedPositions_;
    static quint64 newColumnsMark();
    quint64 columnsMark_ = newColumnsMark();
    int rows_ = 0;
    // The waiting contacts' values by column.
    QList<QVariantList> waiting_;
    bool following_ = false;
    struct PendingEdit
    {
        int row = 0;
        int column = 0;
        QVariant value;
        bool adds = false;
    };
    std::optional<PendingEdit> pending_;
    bool isoDates_ = false;
    bool newRow_ = false;
};
