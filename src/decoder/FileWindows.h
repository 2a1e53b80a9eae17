#pragma once
// The decoder program's two file windows (not the station program's windows
// of the same names): "Directory" loads a chosen .txt file into the main
// window's copy box, "Save File" writes the copy box into a .txt file in the
// program's folder.
#include "ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quenodel {

class Directory : public ui::Form
{
    Q_OBJECT
public:
    Directory();
    ~Directory() override;
    void Form_Load() override;
    void Form_Activate() override;
    // A key seen before the window's controls: Esc closes the window.
    void Form_KeyDown(int keyCode);
    void Drive1_Change();
    void Dir1_Change();
    void Filetype_LostFocus();
    void File1_DblClick();
    void Command2_Click();
    void Command1_Click();
    void UnloadMe();

    QString folder() const { return folder_; }
    void setFolder(const QString& path);

    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QLineEdit* Filetype = nullptr;
    QLineEdit* FSource = nullptr;
    QLabel* DirLabel = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDrives();
    void fillFolders();
    void fillFiles();
    // Loads the chosen file with a line limit; the double click tells what
    // went wrong, "Go F2" does not.
    void loadChosen(int limit, bool tellFailure);

    QString folder_;
    QString pattern_ = QStringLiteral("*.*");
};

class SaveAS : public ui::Form
{
    Q_OBJECT
public:
    SaveAS();
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void UnloadMe();

    QLabel* Label1 = nullptr;
    QLineEdit* Save_File = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label2 = nullptr;
};

} // namespace quenodel
