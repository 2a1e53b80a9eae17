#pragma once
// "Select From List": the pick list of the entry field that last had the
// focus (FieldInFocus) in the contest chosen in the main window. A double
// click puts the chosen item into that field; the list is read from its file
// at load and written back at unload.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class SelectListF : public ui::Form
{
    Q_OBJECT
public:
    SelectListF();
    ~SelectListF() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click(); // Add to List
    void Command2_Click(); // Delete Selected
    void Command3_Click(); // Close
    void Command4_Click(); // Delete All
    void Command6_Click(); // Help
    void List1_DblClick();
    // Enter in the new-item box adds its text as it is, also an empty one.
    void Text1_KeyPress(int& keyAscii);

    // The list file this opening reads and writes.
    QString ListFile() const { return listFile_; }

    QLabel* Label1;
    QLabel* Label2;
    ui::ListBox* List1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command6;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItem(const QString& item);
    QString listFile_;
};
