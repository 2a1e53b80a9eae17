#pragma once
// The S-meter audit window ("Audit S Meter"): writes the rig's S-meter
// figure into a text file at a fixed interval, to follow the noise level
// over hours. "Write to file" starts a new file, "Append to file" goes on
// with one; each writes one line at once and lights its lamp (Shape1,
// Shape2). The rig window's 100 ms tick writes the interval lines while the
// window is shown and a lamp is lit. "Display File" closes the file and
// shows it in the desktop's text editor; "Close File" ends the audit.
//
// There is one audit file in the whole program: it stays open when the
// window closes (no lines are written then) until the next "Write to file",
// "Append to file", "Display File" or "Close File".
//
// A line: the UTC date and time as the main window shows them and the
// figure, the whole part of gauge / 21 ("0" below 1), CR LF.
#include "ui/Form.h"

#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <memory>

class AuditSMeter : public ui::Form
{
    Q_OBJECT
public:
    AuditSMeter();

    void Form_Load() override;

    // ---- handlers ----
    void Command5_Click(); // Write to file
    void Command6_Click(); // Append to file
    void Command7_Click(); // Display File
    void Command8_Click(); // Close File
    void Command1_Click(); // Close
    void HP_Click();

    // The tick's part: while the window is shown and a lamp is lit, adds a
    // tenth of a second to `elapsed` and, once it reaches the interval,
    // sets it back to 0 and writes one line (a failed write is passed over).
    void AuditTick(double& elapsed);

    // ---- the audit line and file ----
    // The S-meter figure of a gauge value.
    static QString meterFigure(double gauge);
    // One line as it goes into the file, CR LF included.
    static QByteArray auditLine();
    // Closes the audit file, if one is open.
    static void closeAuditFile();
    // The open audit file (null when none).
    static inline std::shared_ptr<QFile> AuditFile;
    // Starts the viewer of a file; returns 0 when it could not start. Empty:
    // the desktop's text editor (tests record the file instead).
    static inline std::function<qint64(const QString&)> startViewer;

    // ---- controls ----
    QMenuBar* MenuBar;
    QAction* HP;
    QLineEdit* Text1; // file name
    QLineEdit* Text2; // interval, seconds
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command1;
    QFrame* Shape1; // lit while a file opened by "Write to file" is written
    QFrame* Shape2; // lit while a file opened by "Append to file" is written

private:
    // "Write to file" (anew) and "Append to file": asks before an existing
    // file is used, opens it, lights the lamp and writes the first line.
    void startAudit(bool append);
    // Opens the named file (anew or for appending); false, after telling the
    // operator, when it cannot be opened.
    bool openAuditFile(const QString& name, bool append);
    // Writes one line into the open audit file; false when it fails.
    static bool writeAuditLine();
};
