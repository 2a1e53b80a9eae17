#pragma once
// The master call list window "Master": the calls of table Call of
// MASTER.MDB in a grid, the import of MASTER.CSV and the command that
// empties the list.
#include "platform/db/Database.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <optional>

class MasterF : public ui::Form
{
    Q_OBJECT
public:
    MasterF();
    ~MasterF() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // The import of MASTER.CSV (the Import button, and the main window's
    // download of the master call file): adds every call of the file that
    // the list lacks, in one transaction.
    void Command1_Click();
    void Command2_Click(); // Close
    // Delete All: empties the list.
    void Command3_Click();
    void UnloadMe();
    void DBGrid1_RowColChange();
    // A press of a mouse button (2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);
    void Command1_MouseMove();

    QTableView* DBGrid1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    // The grid's current column (0 until the current cell changes).
    int CurrentColumn = 0;

    // The empty-list warning has been given in this run.
    static inline bool EmptyListWarned = false;
    // An import or Delete All is running (a second start is refused).
    static inline bool Busy = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows "Please Wait", lets it paint and lets go of the list; false
    // when another run is busy.
    bool startWork();
    // Ends a run: the window is loaded afresh, hidden.
    void endWork();
    void openList();
    std::optional<platform::Database> db_;
    QSqlQueryModel* Data1 = nullptr;
};
