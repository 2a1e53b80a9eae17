#pragma once
// The log browser "CALL Browse": the contacts of the open log in a grid, the
// searches by call, name, QSL state and operator, the QSL marks of one
// contact and of every contact marked for a card, deletion with its backup
// copy, the edit mode, the memo, the printed list and the hand-over of a
// contact to the main window.
#include "log/LogBrowse.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <array>
#include <functional>

class LogView;
namespace platform {
class Recordset;
}
class BrowseColumns;

class LCALL : public ui::Form
{
    Q_OBJECT
public:
    LCALL();
    ~LCALL() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // ---- The searches and the list ----
    // Runs the search the boxes select; nothing while the window is hidden.
    void SearchStuff(const QString& text);
    void RunCONTACTQuery(const QString& text);
    void RunCompanyQuery(const QString& text);
    void RunQSLQuery(const QString& text);
    void RunQSL1Query(const QString& text);
    void RunQSL2Query(const QString& text);
    void RunQSLQuerySNR(const QString& text);
    void RunQSLQueryRNS(const QString& text);
    void RunQSL4Query(const QString& text);
    void RunGeneral(const QString& text);
    // Prints the contacts the grid shows (the printer, or the PDF file of
    // platform::PrintToFile).
    void printhdr(const QString& text);
    // Hands the current contact to the main window and hides the browser.
    void saveExit(const QString& text);
    void UnloadMe();
    // "View in Numeric order" clears "View in Alpha order".
    void Check1_Click();

    // ---- Buttons, boxes and the grid ----
    void Command1_Click(); // Mark send QSL
    void Command6_Click(); // Mark QSL as sent
    void Command8_Click(); // Mark QSL as rcvd
    void Command5_Click(); // Mark all flagged QSLs as sent
    void Command9_Click(); // Delete
    void Command10_Click(); // Edit Log
    void Command7_Click(); // Memo
    void Command3_Click() { SearchStuff(QString()); }
    void Command4_Click(); // Close
    void ContinueF2_Click() { saveExit(QString()); }
    void DBGrid1_DblClick() { saveExit(QString()); }
    void DBGrid1_RowColChange();
    void DBGrid1_LostFocus();
    // A key seen by the window before the focused control (the grid adds
    // F2 and more for F12).
    void Form_KeyDown(int key, bool inGrid);
    void scontact_KeyPress();
    void SCompany_KeyDown();
    void Operator_LostFocus();
    // A click on a QSL box (0 to 5, in the order of logbrowse::QslBox).
    void QslBox_Click(int box);
    void NrOrder_Click();
    // A right click on a control (speech echo) and the mouse over it.
    void Control_MouseDown(QWidget* control, int button);
    void Control_MouseMove(QWidget* control);

    // ---- The grid's rows ----
    // The current row, -1 with none; the text of a grid column (0 to 34)
    // in a row, as the grid shows it.
    int currentRow() const;
    QString cellText(int row, int column) const;
    // Writes a cell of the current row and stores the contact (the memo
    // editor's write-back).
    bool writeCell(int column, const QVariant& value);
    static constexpr int kMemoColumn = 12;
    static constexpr int kColumns = 35;

    int16_t FLoaded = 0;
    int16_t UpdateingMemo = 0;

    QTableView* DBGrid1;
    LogView* Data1;
    QLineEdit* scontact;
    QLineEdit* SCompany;
    QLineEdit* Operator;
    ui::CheckBox* QSLChecked;
    ui::CheckBox* QslSent;
    ui::CheckBox* QSLRcvd;
    ui::CheckBox* QSLSnR;
    ui::CheckBox* QSLRnS;
    ui::CheckBox* QSLNotSent;
    ui::CheckBox* NrOrder;
    ui::CheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command6;
    QPushButton* Command8;
    QPushButton* Command5;
    QPushButton* Command9;
    QPushButton* Command10;
    QPushButton* Command7;
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* ContinueF2;
    QPushButton* Command4;
    QLabel* Shape2;
    QFrame* Frame1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<ui::CheckBox*, 6> qslBoxes() const;
    logbrowse::SearchInputs inputs() const;
    void run(const logbrowse::SearchPlan& plan);
    void runQsl(logbrowse::QslBox box);
    void mark(logbrowse::MarkButton button);
    bool storeRow(int row, const std::function<void(platform::Recordset&)>& set);
    void setEditMode(bool on);
    void hideBrowser();

    BrowseColumns* columns_;
    int rememberedColumn_ = 0;
    std::vector<QWidget*> watched_;
};
