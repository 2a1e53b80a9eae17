#include "rig/scan/FunctionGrid.h"

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/db/RigDatabase.h"

FunctionGrid::FunctionGrid(QObject* parent) : QAbstractTableModel(parent), fields_(platform::rigdb::rigFunctionColumns())
{
    captions_ = fields_;
}

FunctionGrid::~FunctionGrid() = default;

void FunctionGrid::open(const QString& databaseFile)
{
    beginResetModel();
    rows_.clear();
    rs_.reset();
    db_.reset();
    endResetModel();
    db_.emplace(platform::rigdb::openRigDatabase(databaseFile));
    select();
}

FunctionGrid::Row FunctionGrid::readRow() const
{
    Row r;
    r.mark = rs_->bookmark();
    for (const QString& f : fields_)
        r.values << rs_->field(f);
    return r;
}

void FunctionGrid::select()
{
    beginResetModel();
    rows_.clear();
    rs_.reset();
    try {
        if (db_) {
            rs_.emplace(db_->openTable(platform::rigdb::RigFunctions));
            if (rs_->RecordCount() > 0)
                for (rs_->MoveFirst(); !rs_->eof(); rs_->MoveNext())
                    rows_.push_back(readRow());
        }
    } catch (const platform::RuntimeError&) {
        endResetModel();
        throw;
    }
    endResetModel();
}

int FunctionGrid::fieldIndex(const QString& field) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant FunctionGrid::value(int row, const QString& field) const
{
    const int column = fieldIndex(field);
    if (row < 0 || row >= recordCount() || column < 0)
        return {};
    return rows_[size_t(row)].values.value(column);
}

bool FunctionGrid::deleteRow(int row)
{
    if (!rs_ || row < 0 || row >= recordCount())
        return false;
    try {
        rs_->setBookmark(rows_[size_t(row)].mark);
        rs_->Delete();
    } catch (const platform::RuntimeError& e) {
        lastError_ = e.description();
        return false;
    }
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    return true;
}

int FunctionGrid::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return recordCount() + (rs_ ? 1 : 0);
}

int FunctionGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(fields_.size()); }

QVariant FunctionGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= recordCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = rows_[size_t(index.row())].values.value(index.column());
    // A yes/no value shows as the -1 or 0 the window's hint speaks of.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    if (conv::IsNull(v))
        return QString();
    return v.toString();
}

bool FunctionGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!rs_ || !index.isValid() || index.row() >= rowCount() || role != Qt::EditRole)
        return false;
    const QString field = fields_[index.column()];
    // An emptied cell holds no value.
    const QVariant stored = value.toString().isEmpty() ? QVariant() : value;
    if (index.row() == recordCount())
        return addRow(index.column(), stored);
    Row& row = rows_[size_t(index.row())];
    try {
        rs_->setBookmark(row.mark);
        rs_->Edit();
        try {
            rs_->setField(field, stored);
            rs_->Update();
        } catch (const platform::RuntimeError&) {
            rs_->CancelUpdate();
            throw;
        }
        row.values[index.column()] = rs_->field(field);
    } catch (const platform::RuntimeError& e) {
        lastError_ = e.description();
        emit refused(lastError_);
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

bool FunctionGrid::addRow(int column, const QVariant& stored)
{
    // Nothing typed into the new row adds nothing.
    if (!stored.isValid())
        return false;
    try {
        rs_->AddNew();
        try {
            rs_->setField(fields_[column], stored);
            rs_->Update();
        } catch (const platform::RuntimeError&) {
            rs_->CancelUpdate();
            throw;
        }
        rs_->setBookmark(rs_->LastModified());
    } catch (const platform::RuntimeError& e) {
        lastError_ = e.description();
        emit refused(lastError_);
        return false;
    }
    const int at = recordCount();
    beginInsertRows({}, at, at);
    rows_.push_back(readRow());
    endInsertRows();
    return true;
}

Qt::ItemFlags FunctionGrid::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant FunctionGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return captions_.value(section);
    return section == recordCount() ? QVariant(QStringLiteral("*")) : QVariant(section + 1);
}

bool FunctionGrid::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= captions_.size())
        return false;
    captions_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
