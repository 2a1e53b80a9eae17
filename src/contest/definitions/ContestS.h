#pragma once
// The contest editor "Contest Setup": shows one record of table Contest at a
// time, bound control by control to its fields, on six pages; creates a
// placeholder record blank or as a copy of the shown contest, deletes, saves
// (SaveAll) and, when it closes, creates the contest's message set-up files
// and refreshes the main window's contest list. Every control speaks its
// label and value on a right click while speech support is on. Its Export
// and Import buttons write all contests to CONTESTuser.CSV and read them
// back from CONTEST.CSV (src/interchange/ContestSCsv.cpp).
#include "ui/Controls.h"
#include "ui/Form.h"

#include "platform/db/Database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <map>
#include <optional>
#include <vector>

class ContestS : public ui::Form
{
    Q_OBJECT
public:
    ContestS();
    ~ContestS() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // Public operations.
    void SaveAll();
    void GetCount(const QString& text = QString());
    void UnloadMe();
    void InitCombo(const QString& text = QString());
    void FindIt(const QString& text = QString());
    void CreateSet(const QString& text = QString());

    // Handlers.
    void ContestCombo_Click();
    void CopyExchange_Click();
    void Check35_Click(int index);
    void SETName_LostFocus();
    void SSTab1_Click();
    void Srch_Click();
    void Command1_Click(); // Update
    void Command2_Click(); // Close
    void Command3_Click(); // Delete
    void Command5_Click(); // Copy To New Contest
    void Command8_Click(); // Open Browser
    void Command13_Click(); // section abbreviations
    // The help and sample buttons that show a message.
    void HelpButton_Click(const QString& button);
    // Moving the editing source to another record.
    void Data1_Reposition();
    // A right click (button 2) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);
    // The pointer over a control: its tool tip while prompts are on.
    void Control_MouseMove(const QString& control, int button);
    // A picker got the focus or an entry was chosen.
    void Picker_Echo(const QString& control);
    // "Contest Name:" pressed: the next contest.
    void Label1_MouseDown(int button);
    // Export: any mouse button on it writes every contest to CONTESTuser.CSV
    // (the keyboard does not); the left one also switches FullLayout on.
    void ExportIt_MouseDown(int button);
    void ExportIt_MouseMove();
    // Import: reads CONTEST.CSV into table Contest, adding or updating by
    // name, never deleting.
    void ImportIt_Click();
    void ImportIt_MouseDown(int button);
    void ImportIt_MouseMove();

    // A control by its given name ("Text37", "Check35_2", "Combo16").
    QWidget* control(const QString& name) const;

    // The request of the opener: "LOOKUP", "New Contest" or empty.
    QLineEdit* SRC;
    ui::ComboBox* ContestCombo;
    QTabWidget* SSTab1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command5;
    QPushButton* Srch;
    QPushButton* ImportIt;
    QPushButton* ExportIt;
    QLineEdit* SETName;
    QLineEdit* DatName;
    QLineEdit* Text17; // Number of Columns
    QLineEdit* Text66; // member list
    ui::CheckBox* Check7;  // Multiplier on each band
    ui::CheckBox* KVEHIKL;
    ui::CheckBox* CopyExchange;
    std::map<int, ui::CheckBox*> Check35; // 0 auto RST, 1 testing complete, 2 points only on each band
    QRadioButton* Option1; // Equal To
    QRadioButton* Option2; // Contains

    // The mode of the new log the opener of "New Contest" made ("PH" for a
    // phone contest, "CW"): the Cabrillo header page shows the contest name
    // that log's file carries ("CQ-WW-SSB"), and an Update that leaves it so
    // keeps the record's own name.
    QString NewLogMode;
    // Window state of one opening, and the once-per-run set-up hint.
    bool NewRecordStarted = false;
    bool FirstLoadDone = false;
    static inline bool SetupHintShown = false;
    // The export writes the full layout (with its header) once the left
    // button was pressed on Export in this run of the program, else the
    // short one.
    static inline bool FullLayout = false;
    // The address of the page of section abbreviations.
    static inline QString SectionListUrl = QStringLiteral("https://www.arrl.org/section-abbreviations");

    // The editing source: the current record's database row (a dynaset over
    // table Contest); empty when no record is shown.
    platform::Recordset* Data1();

private:
    struct Bound
    {
        QString field;
        QWidget* widget;
    };
    void buildControls();
    // Record sources of the editing and copy sources.
    void openAll();
    void openNamed(std::optional<platform::Recordset>& rs, const QString& name);
    void showRecord();
    void writeBoundControls();
    void announceReady();
    // A message spoken (while speech support is on) and shown with OK.
    static void announce(const QString& text);
    void placeholder();
    // The end of an import that stopped on a failure, and the notes on
    // values the import could not take.
    void importFailed();
    void showImportNotes(const QStringList& notes);
    QString textOf(const QWidget* w) const;
    // The contest name box shows the name of NewLogMode's contacts.
    void showNewLogContestName();
    // The record's contest name, and the one the box was given in its place.
    QString storedContestName_, shownContestName_;

    std::optional<platform::Database> db_;
    std::optional<platform::Recordset> data1_;
    std::optional<platform::Recordset> data2_;
    std::vector<Bound> bound_;
    std::map<QString, QWidget*> controls_;
    std::vector<QLineEdit*> widthBoxes_;
    class Events;
    Events* events_ = nullptr;
    // An export or import is under way; a press on either is ignored meanwhile.
    bool csvRunning_ = false;
};
