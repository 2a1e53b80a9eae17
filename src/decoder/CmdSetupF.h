#pragma once
// The decoder program's rig command editor "Command Setup": one box per
// column of a rig's row in table rigsetup of RIGSETUP.MDB, the rig chooser
// "Select Rig", the buttons that copy, create, delete and save rows, and
// the export and import of RIGNAME.CSV (RigNameCsv.h). The window stays on
// top of the others.
//
// Two record views over the file: Data1, whose current row the boxes show
// and Update writes back (the whole table at load, the chosen rig after a
// pick, the whole table after Copy to New Record and New Blank Record), and
// Data2, the source row of Copy to New Record. Only Update saves: stepping
// Data1 with its buttons, or closing the window, drops what was typed. The
// rig name is the table's unique key, so an Update that would give two rows
// one name is refused.
//
// The rig form reads a rig's row when the rig is set up again, so edits
// reach it only then (which is what Close says).
#include "ui/Controls.h"
#include "ui/Form.h"

#include "platform/db/Database.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <optional>
#include <vector>

namespace quenodel {

class CmdSetupF : public ui::Form
{
    Q_OBJECT
public:
    CmdSetupF();
    ~CmdSetupF() override;

    void Form_Load() override;

    // Public operations.
    void FindIt();    // shows the rows of the rig named in the chooser
    void UnloadMe();  // closes, with no message
    void InitCombo(); // fills the chooser in name order; its text becomes the first name

    // Buttons and the chooser.
    void Command1_Click(); // Close
    void Command2_Click(); // Copy to New Record
    void Command3_Click(); // Delete
    void Command4_Click(); // Update
    void Command5_Click(); // New Blank Record
    void Command6_Click(); // Help
    void ExportIt_Click();
    void ImportIt_Click();
    void ContestCombo_Click(); // a rig picked from the chooser's list

    // RIGNAME.CSV: both ask first, and close the window when they are done.
    void ExportRigNames();
    void ImportRigNames();

    // The rig type box loses the focus: a name the reply reader does not
    // know is reported (and kept).
    void Text19_LostFocus();

    // Data1's and Data2's buttons: first, previous, next and last row. At
    // either end the view stays on the end row.
    enum class Step { First, Previous, Next, Last };
    void StepData(int which, Step step);

    // A bound box or check box by its given name ("RigN", "Text25",
    // "SendAsHEX"); nullptr for none.
    QWidget* control(const QString& name) const;
    QLineEdit* box(const QString& name) const;
    // The column a bound control shows; empty for none.
    QString columnOf(const QString& control) const;
    // How many controls are bound.
    int boundCount() const { return static_cast<int>(bound_.size()); }

    // The views; nullptr when not open.
    platform::Recordset* Data1() { return data1_ ? &*data1_ : nullptr; }
    platform::Recordset* Data2() { return data2_ ? &*data2_ : nullptr; }

    ui::ComboBox* ContestCombo = nullptr; // "Select Rig"
    QLineEdit* RigN = nullptr;            // "Rig Name"
    QLineEdit* Text19 = nullptr;          // "Rig Type"
    ui::CheckBox* SendAsHEX = nullptr;
    ui::CheckBox* ReverseData = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* ExportIt = nullptr;
    QPushButton* ImportIt = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound
    {
        QString column;
        QWidget* widget;
        QString shown = {}; // what showRow put there ("1" or "0" for a check box)
    };
    void buildControls();
    QLineEdit* addBox(const QString& name, const QString& column, const QString& caption, int left, int top, int width);
    QLabel* addLabel(const QString& caption, int left, int top, int width, Qt::Alignment align = Qt::AlignLeft);
    void addDataControl(int which, const QString& caption, int left, int top);
    platform::Database& database();
    std::optional<platform::Recordset>& view(int which) { return which == 1 ? data1_ : data2_; }
    platform::Recordset& openView(int which);
    bool hasRow(int which);
    // The boxes show the current row of rs (empty without one).
    void showRow(platform::Recordset* rs);
    void showData1() { showRow(Data1()); }
    // Writes the controls changed since the row was shown into rs (so a
    // Null that nobody typed over stays Null).
    void writeBoxes(platform::Recordset& rs);
    // Data1 over the whole table, at the "New Record" row when there is one.
    void showWholeTableAtNewRecord();

    std::optional<platform::Database> db_;
    std::optional<platform::Recordset> data1_, data2_;
    std::vector<Bound> bound_;
    std::map<QString, QWidget*> controls_;
};

} // namespace quenodel
