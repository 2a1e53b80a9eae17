#pragma once
// The ADIF export window "Create ADIF File": which contacts of the open log
// go into an ADIF file and how some of their fields are written, the file's
// name, and the commands that write it, edit it and upload it to LoTW
// through the trustedqsl program. The same window instance serves the
// real-time append after each save and the automatic ADIF output without
// being shown; the writer then reads its options from the window as loaded.
#include "interchange/adif/AdifWriter.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QVariant>
#include <array>

class ADIF : public ui::Form
{
    Q_OBJECT
public:
    ADIF();
    ~ADIF() override;

    void Form_Load() override;
    // Refused while a run of the writer reads the window (not at shutdown).
    void Form_Unload(int& cancel) override;

    // The writer. Modes: "REAL" appends the contact numbered as the main
    // window's count box shows to the real-time ADIF file (no message box);
    // "NOT DONE" writes FlName for the upload (no message box); any other
    // text (the Write File button and the automatic output pass "") writes
    // FlName and ends with "Done" unless the automatic output window is
    // shown. A normal end empties the mode text. One run at a time: a
    // real-time append that comes while a run lets events through is done
    // right after that run; any other second start is refused.
    void CreateFile(QString& mode);
    void CreateFile(const QString& mode)
    {
        QString m = mode;
        CreateFile(m);
    }
    // The long county name of a US call's address line (the zip code at its
    // end), or "" (also for a Null call or address).
    QString UnFixZipcode(const QVariant& call, const QVariant& address);
    void UnloadMe();

    void Command1_Click(); // Write File
    void CloseF_Click();
    void Check4_Click();
    void Command2_Click(); // Quick Help
    void Command3_Click(); // Edit File
    void Command4_Click(); // Upload to LOTW
    void Command5_Click(); // Upload Report
    void Command6_Click(); // Upload Edited File
    // A press of a mouse button (1 left, 2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);
    // The mouse over a control: its tool tip.
    void Control_MouseMove(const QString& control);
    // An item chosen in Combo1..Combo6 (k = 1..6): spoken.
    void Combo_Click(int k);

    QLineEdit* FlName;
    QPushButton* Command1;
    QPushButton* CloseF;
    ui::CheckBox* Check1;     // only contacts marked for QSL
    ui::CheckBox* Check2;     // only contacts whose mode holds ModeEquals
    QLineEdit* ModeEquals;
    ui::CheckBox* Check3;     // append to the file
    ui::CheckBox* Check4;     // keep the window on top
    ui::CheckBox* ChgAbrev;   // county abbreviation to long name
    ui::CheckBox* InfoSerial; // Info holds the received serial
    QLineEdit* Text1;         // only contacts of this operator
    QLineEdit* STDATE;
    QLineEdit* ENDDATE;
    ui::ComboBox* Combo1;
    ui::ComboBox* Combo2;
    ui::ComboBox* Combo3;
    ui::ComboBox* Combo4;
    ui::ComboBox* Combo5;
    ui::ComboBox* Combo6;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLabel* Label3; // "Please Wait"
    QLabel* Label8; // records visited
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;

    // A run of the writer is under way (it lets events through).
    static inline bool Running = false;
    // Contact numbers of real-time appends that came during a run, done
    // when it ends.
    static inline QList<int> PendingRealAppends;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control(const QString& name) const;
    ui::ComboBox* comboOf(int k) const;
    QLineEdit* openingOf(int k) const;
    // The window's options, or false (with the operator told) when a date
    // box or a user field opening is not usable.
    bool readOptions(adif::Options& options);
    // One run of the writer; the contact number for "REAL".
    void runExport(QString& mode, int realNumber);
    // Starts the upload of the file named in FlName.
    void startUpload();
    void speakBoxWithPause(QLineEdit* box, const QString& sentence);
    std::vector<QWidget*> watched_;
    // The missing zip-code database was reported in this run.
    bool zipMissingTold_ = false;
};
