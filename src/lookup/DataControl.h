#pragma once
// A data control: a record navigator (first, previous, next, last) over the
// rows of a query on one table of a database, with text boxes bound to the
// fields of the current row. Showing a row fills the bound boxes and
// announces Reposition. A bound box that the operator has typed into, or
// that the window marked as changed on the operator's behalf, is written
// back to its row before the navigator leaves it (the data binding);
// boxes the window fills by itself are not.
#include "platform/db/Database.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class DataControl : public QWidget
{
    Q_OBJECT
public:
    explicit DataControl(const QString& caption, QWidget* parent = nullptr);
    ~DataControl() override;

    // The database file, found by a case-blind match of its name.
    void setDatabaseName(const QString& path) { databaseName_ = path; }
    // The query shown: columns of one table, values as "?" parameters.
    // Takes effect at the next Refresh.
    void setRecordSource(const QString& sql, const QVariantList& params = {});
    // Opens the database when needed, runs the record source afresh and shows
    // its first row (no row: every bound box empty). Database errors pass on;
    // the control then shows no row.
    void Refresh();
    // Drops the rows and the database (before the window closes).
    void close();

    void bind(QLineEdit* box, const QString& field);
    // What a bound box's text must be to be written back: the checker
    // answers the problem with the text (a message for the operator), or
    // nothing when it may be stored. A box that fails is never written: the
    // write back raises the validation error 3317 with that message.
    void check(QLineEdit* box, std::function<QString(const QString&)> problem);
    void markChanged(QLineEdit* box);
    // Whether any bound box is to be written back.
    bool changed() const;
    // Writes the changed boxes into the current row; errors pass on and the
    // boxes stay marked.
    void writeBack();

    // Moves (the navigator's buttons): changed boxes are written back first
    // (a refused write is shown and the move not made); at either end the
    // control stays on the end row. Other failures are shown.
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    // Deletes the current row; no row is current until the next move.
    // Errors pass on.
    void Delete();

    // The Delete button of a window: refused while the window's data are
    // locked; else deletes the current row and runs clear; a failure is told
    // (spoken while speech support is on) with the failure text.
    void deleteShown(bool locked, const std::function<void()>& clear, const QString& failure);

    bool hasRecord() const { return current_; }
    platform::Recordset* Recordset() { return rows_ ? &*rows_ : nullptr; }
    platform::Database* Database() { return db_ ? &*db_ : nullptr; }
    // Shows the current row again in the bound boxes.
    void showCurrent();

    QPushButton* First;
    QPushButton* Previous;
    QPushButton* Next;
    QPushButton* Last;
    QLabel* Caption;

signals:
    void Reposition();

private:
    struct Bound
    {
        QLineEdit* box;
        QString field;
        bool changed = false;
        std::function<QString(const QString&)> problem = {};
    };
    void move(int step);
    void clearChanged();

    QString databaseName_;
    QString sql_;
    QVariantList params_;
    std::optional<platform::Database> db_;
    std::optional<platform::Recordset> rows_;
    std::vector<Bound> bound_;
    bool current_ = false;
    int deletedAt_ = 0;
    bool showing_ = false;
};
