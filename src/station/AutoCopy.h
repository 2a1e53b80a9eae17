#pragma once
// "Auto Backup": copies the log and its score file to a backup place every
// so many seconds while "Start Backup Process" is ticked. Each backup
// replaces the copies of the one before; the status line counts the backups
// made since the window was opened. Its three settings live in AutoCopy.ini.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace autobackup {

struct FilePair
{
    QString from;
    QString to;
};

// The log, lock and score pairs of a backup: the names as typed; both with
// every ".LG" (found without regard to case, in folder names too) made
// ".LDB"; those with every ".LDB" made ".SCR".
std::array<FilePair, 3> filePairs(const QString& source, const QString& destination);

// Makes one backup from the typed source to the typed destination. The log
// goes through the database engine (a consistent copy, renamed over the old
// one); the lock pair is passed over, since the engine keeps no lock file;
// the score file is copied. A copy that fails is passed over and does not
// stop the next. A log on a database server is not copied: the answer is
// then the status text that says so, else "". A destination that is a log
// in use (logInUse, the main window's log, or any database open in this or
// another program, however its path is spelt) is never written, nor is its
// score file: the answer is the status text that says so.
QString backUp(const QString& source, const QString& destination, const QString& logInUse = QString());

// The status text when the log lives on a database server.
inline const QString ServerLogNotCopied = QStringLiteral("A log on a database server is not copied");

} // namespace autobackup

class AutoCopy : public ui::Form
{
    Q_OBJECT
public:
    AutoCopy();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Timer1_Timer();
    void Check1_Click();
    void Command1_Click();
    void Text1_LostFocus();
    void Text3_LostFocus();

    QLabel* Label1;
    QLineEdit* Text1; // source
    QLabel* Label3;
    QLineEdit* Text3; // destination
    QLabel* Label2;
    QLineEdit* Text2; // the period in seconds
    QLineEdit* Text4; // status line
    ui::CheckBox* Check1;
    QPushButton* Command1;
    ui::Timer* Timer1;

    // Seconds counted towards the next backup.
    double BackupTicks = 0;
    // Backups made since the window was loaded.
    double CpyNr = 0;
    // The refusal of a copy over a log in use was shown since the process
    // was started.
    bool RefusalShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
