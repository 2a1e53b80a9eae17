#pragma once
// The statistics window: the log cross-tabulated by a row key and a column
// key (StatsQuery.h) into table TMP of TMP.MDB, shown in a grid whose 12
// columns show the fields a to l. "Start Query" runs the query, "Stop Query"
// (shown while it runs) stops it at its next check, "Print" runs the result
// through the report layer with the template of the column key, "Close"
// stops a run and closes the window. The window keeps its place, size and
// the two keys in stats.pos.
#include "platform/db/Database.h"
#include "platform/Report.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <array>

class Stats : public ui::Form
{
    Q_OBJECT
public:
    static constexpr int GridColumns = 12;

    Stats();
    ~Stats() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // Unloads the window without stopping a run first.
    void UnloadMe();
    // Rebuilds the table from the log in use. A request while a run is under
    // way is ignored.
    void RunQuery();
    // Empties table TMP; never reports an error.
    void DeleteAll();
    // Whether a run is under way.
    bool running() const { return running_; }

    void Command1_Click(); // Start Query
    void Command3_Click(); // Stop Query
    void Command2_Click(); // Close
    void Command4_Click(); // Print

    // Grid column n (0 to 11): shown or hidden, and its caption. The
    // caption of every column of the run (0 to 25) is kept for Print, which
    // heads the printed columns with them.
    void showGridColumn(int column, const QString& caption);
    void hideGridColumn(int column);

    ui::ComboBox* Combo1; // row key
    ui::ComboBox* Combo2; // column key
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command2;
    QTableView* DBGrid1;
    // The data control: a read-only view over table TMP (nullptr while
    // TMP.MDB cannot be opened).
    QSqlQueryModel* Data1 = nullptr;
    platform::Report CrystalReport1;
    // Set by Stop Query and Close; the run clears it when it ends.
    bool StopFlag = false;

private:
    // Reads table TMP afresh into the grid.
    void refreshData();
    void applyColumns();
    platform::Database tmp_;
    std::array<bool, GridColumns> shown_{};
    std::array<QString, GridColumns> captions_;
    std::array<QString, 26> runCaptions_;
    bool running_ = false;
};
