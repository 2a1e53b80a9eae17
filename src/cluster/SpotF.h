#pragma once
// The spot table window "Spots": the spot table DXspot in an editable grid,
// newest first, with a frequency range and an age bound to narrow the list,
// three sort orders, the deletions of the current spot, of the listed spots
// and of a spot already worked, a blank spot to fill in, and a double click
// that tunes the rig to a spot and hands its call to the entry screen.
#include "cluster/SpotTable.h"
#include "log/LogView.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

class SpotF : public ui::Form
{
    Q_OBJECT
public:
    SpotF();
    ~SpotF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    // The layout rule of a new height (normal window state only): the grid
    // and the controls below it follow the height, which is never less
    // than 2800 twips with the frame (FrameTwips).
    void Form_Resize();
    static constexpr int FrameTwips = 580; // the title bar and borders the layout counts in

    // ---- public operations ----
    void UnloadMe();
    // The worked test of the current row: a call worked on the entry's band
    // deletes the row; another call (with the rig window shown) tunes to
    // the row and hands the call to a cleared entry screen. A non-empty
    // call is upper-cased in place.
    void CheckDupe(QString& call);
    static QString ConvertSecs(double seconds) { return spottable::ConvertSecs(seconds); }

    // ---- handlers ----
    void DBGrid1_DblClick();
    void DBGrid1_MouseDown(int button);
    void DBGrid1_RowColChange();
    void Command1_MouseDown(int button); // Insert Blank Line (any button; no click action)
    void Command2_Click();               // Close
    void Command3_Click();               // Delete Selected List
    void Command4_Click();               // Delete Line
    void Command5_Click();               // Sort By Freq
    void Command6_Click();               // Sort By Date
    void Command8_Click();               // Sort By Entity
    void Command7_Click();               // Delete if Dupe
    void Front_Click();
    void Control_MouseDown(QWidget* control, int button);

    // The grid's columns: caption and field of the spot table.
    static constexpr int GridColumns = 7;
    static const char* columnCaption(int gridColumn);
    static const char* columnField(int gridColumn);
    // The text of a grid column in the current row ("" without one).
    QString cellText(int gridColumn) const;
    // The current row of the grid, -1 without one.
    int currentRow() const;
    // The list in force.
    const logops::Query& recordSource() const { return Data1->recordSource(); }

    // ---- controls ----
    QLabel* Label1;
    QLabel* Label2;
    QTableView* DBGrid1;
    LogView* Data1; // the data control the grid shows
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* Text1; // From, kHz
    QLineEdit* Text2; // To, kHz
    QLineEdit* Text3; // lag, seconds
    ui::CheckBox* Front;

    double RttyOffset = 0;
    int CurCol = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    // Sets the list and shows it; a list the database refuses leaves the
    // previous one showing and says why.
    void showList(const logops::Query& query);
    void sortBy(spottable::Sort sort);
    void applyRttyRule();
    // Tunes the shown rig window to the current row (false when it is not shown).
    bool tuneToRow();
    void handOver(bool clearFirst);
    void deleteCurrent();
    void arrangeColumns();
    QIdentityProxyModel* captions_ = nullptr;
    std::vector<QWidget*> watched_;
};
