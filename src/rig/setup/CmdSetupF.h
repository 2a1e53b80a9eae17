#pragma once
// The rig definition editor "Command Setup": one box per column of the rig
// definition tables (a rig is its rigsetup row with the rigsetup1 row of the
// same name), the rig box "Select Rig" that chooses the rig shown, and the
// buttons that save, copy, create and delete rigs and move both tables to
// and from the text files RIGNAME.CSV.TXT and RIGNAME1.CSV.TXT.
//
// Three record views over RIGSETUP.MDB: Data1 on rigsetup and Data3 on
// rigsetup1 (the boxes show their current rows; Update writes the boxes
// back), Data2 the source rows of Copy to New Record. The window opens on
// the rig in its rig box, so both views show the same rig, and Update names
// both rows after the rig-name box RigN.
//
// A stored, imported or deleted definition takes effect at once: the rig
// window reloads the rig in use when it is the one stored, and the open port
// and rig windows offer the rigs as they are now. The field checks (derived slider lists, the
// description list and rig type checks, the hidden tool-tip boxes, prompts
// and spoken echoes) live in CmdSetupFChecks.cpp, the file operations in
// CmdSetupFFiles.cpp.
#include "ui/Controls.h"
#include "ui/Form.h"

#include "platform/db/Database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace rigfiles {
struct FileLayout;
}

class CmdSetupF : public ui::Form
{
    Q_OBJECT
public:
    CmdSetupF();
    ~CmdSetupF() override;

    void Form_Load() override;

    // Public operations.
    void FindIt();     // shows the rig named in the rig box
    void InitCombo();  // fills the rig box in name order; its text becomes the first rig
    void SetCaps();    // gives every empty caption box its default text
    void UnloadMe();   // closes at once, without a message

    // Buttons.
    void Command1_Click(); // Close
    void Command2_Click(); // Copy to New Record
    void Command3_Click(); // Delete
    void Command4_Click(); // Update
    void Command5_Click(); // New Blank Record
    void Command6_Click(); // Help
    void ExportIt_Click();
    void ImportIt_Click();
    // A rig chosen from the rig box's list.
    void ContestCombo_Click();
    void ContestCombo_GotFocus();

    // The file operations of the Export and Import buttons.
    void ExportRigNames();
    void ExportRigNames1();
    void ImportRigNames();
    void ImportRigNames1();

    // Field checks.
    void Text148_LostFocus(int index); // rebuilds the four slider lists
    void Text95_LostFocus();           // checks the description list and puts it into effect
    void Text19_LostFocus();           // checks the rig type
    // A mouse button pressed on a box that opens a tool-tip box (caption
    // boxes, Text121, Text146 and FF1C elements): the right button opens it.
    void Opener_MouseDown(QWidget* opener, int button);
    // A key typed in an open tool-tip box: Enter (13) and Esc (27) close it
    // and are dropped (set to 0).
    void ToolTipBox_KeyPress(QWidget* box, int& keyAscii);
    // A caption tool-tip box (Text109 to Text117) loses the focus.
    void ToolTipBox_LostFocus(QWidget* box);
    // The pointer over a control (a released button for Text100).
    void Control_MouseMove(QWidget* control);
    void Text100_MouseUp();

    // A box, button or array element by its given name ("Text10",
    // "Text148_3", "FF1C_0", "Command2").
    QWidget* control(const QString& name) const;
    QLineEdit* box(const QString& name) const;

    ui::ComboBox* ContestCombo; // "Select Rig"
    QLineEdit* RigN;            // "Rig Name"
    ui::CheckBox* SendAsHEX;
    ui::CheckBox* ReverseData;
    QTabWidget* Pages;
    std::array<QLineEdit*, 29> Text148{}; // slider descriptions 2..15 and on/off pairs
    std::array<QLineEdit*, 5> Text146{};  // FF key commands
    std::array<QLineEdit*, 5> FF1C{};     // FF key captions
    std::array<QLineEdit*, 5> Text147{};  // FF key tool tips (hidden until opened)
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* ExportIt;
    QPushButton* ImportIt;

    // The views; empty when not open.
    platform::Recordset* Data1();
    platform::Recordset* Data3();

private:
    struct Bound
    {
        int view; // 1 (rigsetup) or 3 (rigsetup1)
        QString column;
        QWidget* widget;
    };
    struct Opener
    {
        QLineEdit* toolTipBox;
        bool disables; // the opener is disabled while its box is open
        bool focuses;  // the box takes the focus
    };
    class Events;

    void buildControls();
    QLineEdit* addBox(const QString& name, int view, const QString& column, const QString& caption);
    void installChecks();
    void removeChecks();
    // The views.
    platform::Database& database();
    std::optional<platform::Recordset>& view(int which);
    // The open view, else the layer's error 3420.
    platform::Recordset& openView(int which);
    void showRow(int which);
    void writeBoxes(int which);
    QVariant boxValue(const Bound& b) const;
    void hideCaptionToolTips();
    // Copy to New Record and New Blank Record on one view.
    void copyInto(int which, const QString& table, const QString& source);
    void blankRow(int which, const QString& table);
    void closeToolTipBox(QLineEdit* box);
    void exportFile(const rigfiles::FileLayout& layout, bool last);
    void importFile(const rigfiles::FileLayout& layout, bool last);

    std::optional<platform::Database> db_;
    std::optional<platform::Recordset> data1_, data2_, data3_;
    std::vector<Bound> bound_;
    std::map<QString, QWidget*> controls_;
    std::map<QWidget*, Opener> openers_;
    std::map<QWidget*, QWidget*> toolTipOpener_; // tool-tip box -> its caption box (the nine that disable it)
    Events* events_ = nullptr;
};
