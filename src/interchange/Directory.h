#pragma once
// The shared file chooser "Directory": a drive list (the mounted file
// systems), a folder list, a file list filtered by the file-type box, and
// "Go F2" and "Close". The window that opens it says what the file is for:
// a purpose word written into FSource ("SAVESET" rig set-ups, "CBR0" to
// "CBR9" the Cabrillo merger's input boxes, "ADI" the ADIF import, "wav" the
// voice keyer, "xtx" phrase sets, "txt" a text file for the send box or the
// digital-mode modem), or one of the flags LogChoiceAtStart,
// DeleteLogRequest, ChooserCopyMode and ChooserRepairMode; with neither, the
// chosen file is opened as the log. "Go F2", F2 and a double click on a file
// all act on the chosen file by its purpose. Paths are written with "/".
// Choosing a log to open, the chooser also takes the address of a log on a
// server.
#include "ui/Form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class Directory : public ui::Form
{
    Q_OBJECT
public:
    Directory();
    ~Directory() override;
    void Form_Load() override;
    // Puts the purpose's pattern into the file-type box and the file list.
    void Form_Activate() override;
    // Closing the chooser ends its copy, repair and delete modes and forgets
    // where a text file was to go.
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    // "Go F2" (the F2 key and a double click on a file do the same).
    void Command2_Click();
    void Command1_Click(); // Close
    // "New Log", shown while the chooser offers the logs after a log could
    // not be opened: the chooser closes and the New Log window opens.
    void offerNewLog(bool offer);
    void NewLog_Click();
    void File1_DblClick() { Command2_Click(); }
    // A key seen by the window before the focused control (Esc, F2).
    bool Form_KeyDown(int key);
    // Replays the rig set-up file chosen in File1 onto the rig window.
    void GetSetup();

    // The lists follow one another: a drive moves the folders to its root
    // (to the program's folder on the drive that holds it), a folder moves
    // the files, the file-type box sets the files' pattern.
    void Drive1_Change();
    void Dir1_Change();
    void Filetype_LostFocus();
    // Speech echo: the folder on a click, the file name spelled on a right
    // click, the button's words on a right click of a button.
    void Dir1_Click();
    void File1_MouseDown(int button);
    void Command_MouseDown(QPushButton* button, int mouseButton);

    // The folder shown, the chosen file's name ("" with none) and its full path.
    QString folder() const { return folder_; }
    void setFolder(const QString& path);
    QString chosenName() const;
    QString fullPath() const;

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QLineEdit* Filetype;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* NewLog;
    // The purpose word (hidden).
    QLineEdit* FSource;
    QLabel* DirLabel;
    // Where the chooser picks the log to open: the address of a log on a
    // PostgreSQL server, typed instead of choosing a file (shown with the
    // address of the log in use when that is on a server). Enter opens it;
    // so does "Go F2" after the operator typed into it or clicked it, until
    // a file is chosen in the list.
    QLabel* ServerLabel;
    QLineEdit* ServerAddress;
    void ServerAddress_Enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDrives();
    void fillFolders();
    void fillFiles();
    void applyPurposePattern();
    // The actions of Go F2 (DirectoryActions.cpp).
    void deleteLog();
    void copyLog();
    void repairLog();
    void textFile();
    void openLog(const QString& log);
    // The log picked while the start-up waits for one: it goes to the start
    // (true), which opens it itself.
    bool pickedAtStart(const QString& log);
    void commonTail();
    // The chooser picks a log to open (no purpose word, no log job).
    bool choosesLogToOpen() const;
    void showServerBox();
    void errorBox(const QString& description);

    QString folder_;
    QString pattern_;
    // The folder the file list was last filled from.
    QString listedFolder_;
    int driveIndex_ = -1;
    // The operator last turned to the server box rather than the file list.
    bool addressChosen_ = false;
    std::vector<QWidget*> watched_;
};

// The text a chooser error box shows for a failure.
QString chooserErrorText(const QString& description);

// Hands a log to the main window: its name into the log box, then the focus
// into that box and on to `next`, which makes the main window open the log
// (or create it when no file has that name). Without a focus change (the main
// window is not the active one) the box's focus handlers run all the same.
void handLogToMainWindow(const QString& name, QWidget* next);
