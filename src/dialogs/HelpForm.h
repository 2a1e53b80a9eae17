#pragma once
// The help windows: HelpForm shows a help text that its callers write into
// HelpText; VideoHelp chooses between the program's help pages and the help
// videos; LatestChanges holds the program's history; CWHelpF explains the
// CW decoding controls of the spectrum window.
#include "core/Module.h"
#include "ui/Form.h"

#include <QPlainTextEdit>
#include <QPushButton>

class HelpForm : public ui::Form
{
    Q_OBJECT
public:
    HelpForm();
    void Form_Load() override;
    void Command1_Click(); // Close
    void Command2_Click(); // Speak

    QPlainTextEdit* HelpText;
    QPushButton* Command1;
    QPushButton* Command2;
};

class VideoHelp : public ui::Form
{
    Q_OBJECT
public:
    VideoHelp();
    void Form_Load() override;
    void Command1_Click(); // Standard  Help
    void Command2_Click(); // CW Contest Setup Video
    void Command3_Click(); // Phone Contest Setup Video
    void Command4_Click(); // App Startup Video
    void Command5_Click(); // Other Videos
    void Close_Click();

    // The help index page in the program folder.
    static inline const QString HelpIndex = QStringLiteral("help/index.html");
    // How the help viewer is started (tests record it instead).
    Module::ProgramStarter Start;

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Close;

private:
    // Opens the address, or says that none is set; true when it was opened.
    static bool openVideo(const QString& address, const QString& what);
};

class LatestChanges : public ui::Form
{
    Q_OBJECT
public:
    LatestChanges();
    void Form_Load() override;
    void Command1_Click(); // Close

    // The history shown, newest version first.
    static QString history();

    QPlainTextEdit* Text1;
    QPushButton* Command1;
};

class CWHelpF : public ui::Form
{
    Q_OBJECT
public:
    CWHelpF();
    void Command1_Click(); // Close

    static QString helpText();

    QPlainTextEdit* Text1;
    QPushButton* Command1;
};
