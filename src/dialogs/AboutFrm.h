#pragma once
// "About": the running version, the check of the published version (the
// version file VERSION.TXT under the update server's address, UPDATESERVER=)
// and the update. The update program "qvkupdate" and its SHA-256 digest
// "qvkupdate.sha256" are fetched over https into a fresh temporary folder;
// the program is started, with the program folder as its argument, only
// when the operator said Yes and the digest matches, and the program then
// ends so that the update can replace its files.
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

class AboutFrm : public ui::Form
{
    Q_OBJECT
public:
    AboutFrm();
    ~AboutFrm() override;

    void Form_Load() override;
    // The version check of the file at the address (the local name plays no
    // part: nothing is written to disk).
    void DownloadFile(const QString& address, const QString& localFile);
    // Fetches, checks and starts the update program.
    void DWN();

    void Command1_Click(); // Check latest version on WEB
    void Command2_Click(); // Close
    void Command3_Click(); // Install Latest Update
    void Command4_Click(); // What changes were made in latest revision?
    void Command5_Click(); // Speak
    void Command6_Click(); // Donate
    void Label1_MouseDown(int button);
    void Text1_MouseDown(int button);

    // The about text for the running version.
    static QString aboutText();

    // The longest the version check waits for its answer, in seconds.
    static constexpr double CheckTimeLimit = 30;

    // How the update program is started and how the program then ends
    // (tests record them instead).
    std::function<qint64(const QString& program, const QStringList& arguments)> Start;
    std::function<void()> EndProgram;

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A state of the transfer, shown in Text1 through the entry screen's
    // transfer handler when the entry screen is loaded.
    void transferState(int state, const QString& response = QString());
    // The update in a folder of its own; false when nothing was started.
    bool fetchAndStart(const QString& base);
};
