#pragma once
// The rows of table rigfn behind the Function Definitions window's grid: the
// data control and the bound grid of that window. Every row of the table in
// its own order, every column under its field name; a cell the operator
// edits is written to its row at once through the database layer, which
// converts it to the field's type (a yes/no cell takes -1, 0, True or False)
// and refuses what the field cannot hold. Below the rows stands an empty new
// row: a value typed into it adds a row to the table with that value.
#include "platform/db/Database.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class FunctionGrid : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FunctionGrid(QObject* parent = nullptr);
    ~FunctionGrid() override;

    // Opens the database file (letter case aside) and reads the table; a
    // missing file or table leaves the grid empty and passes the error on.
    void open(const QString& databaseFile);
    // Reads the table again (another window may have changed it).
    void select();
    // The column of a field, -1 for none.
    int fieldIndex(const QString& field) const;
    QString fieldName(int column) const { return fields_.value(column); }
    // A row's stored value of a field (Null as an invalid QVariant).
    QVariant value(int row, const QString& field) const;
    // Deletes a row of the table; false when the database refused.
    bool deleteRow(int row);
    // The rows of the table (the grid shows one more: the new row).
    int recordCount() const { return int(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

    // The last refusal of the database.
    QString lastError() const { return lastError_; }

signals:
    // An edited cell that the database refused (the cell keeps its value).
    void refused(const QString& description);

private:
    struct Row
    {
        platform::Recordset::Bookmark mark = 0;
        QVariantList values;
    };
    Row readRow() const;
    // Adds a row holding the value typed into the new row's column.
    bool addRow(int column, const QVariant& stored);
    std::optional<platform::Database> db_;
    std::optional<platform::Recordset> rs_;
    QStringList fields_;
    QStringList captions_;
    std::vector<Row> rows_;
    QString lastError_;
};
