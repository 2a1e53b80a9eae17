#pragma once
// The shape shared by the two small windows that write a file from the log,
// "Create Cabrillo File" (CabrilloF) and "Create Dupe Sheet" (DupeShF): a
// proposed file name, Write File with its question before replacing a file
// and "Please Wait" while the writer runs, Edit File in the text editor,
// Close, the right-button speech echo and the tool tips.
#include "ui/Form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

class LogFileWindow : public ui::Form
{
    Q_OBJECT
public:
    ~LogFileWindow() override;

    void Form_Load() override;

    // The writer behind Write File.
    virtual void CreateFile() = 0;
    void UnloadMe();

    void Command1_Click(); // Write File
    void Command2_Click(); // Edit File
    void CloseF_Click();
    // A press of a mouse button (1 left, 2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);
    // The mouse over a control: its tool tip.
    void Control_MouseMove(const QString& control);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* FlName;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* CloseF;

protected:
    struct Shape
    {
        const char* name;
        QString caption;
        const char* waitLabel; // the "Please Wait" label's name
        int waitPoints;        // its size
        QString information;   // a text under the name box, or ""
    };
    explicit LogFileWindow(const Shape& shape);
    // The name proposed at load.
    virtual QString proposedName() const = 0;
    // Around the writer: the Cabrillo window raises its run flag, the dupe
    // sheet lets the label be drawn.
    virtual void beforeWriting() {}
    virtual void afterWriting() {}
    // The "Please Wait" label.
    QLabel* waitLabel_;
    // The row of Write File, Edit File and Close.
    QHBoxLayout* buttonRow_;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QWidget*> watched_;
};
