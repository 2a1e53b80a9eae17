#pragma once
// "Auto ADIF Export": while "Start Export Process" is ticked, writes the log
// as an ADIF file to the path typed here every so many minutes, through the
// ADIF export window's writer (with the options that window holds). Its two
// settings live in AutoADIFOutput.POS.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

namespace autoexport {

// The file name check of a typed export path (empty text: no check). The
// path as kept, or empty with the refusal's message.
struct NameCheck
{
    QString kept;
    QString message;
};
NameCheck checkFileName(const QString& typed);

} // namespace autoexport

class AutoADIFOutput : public ui::Form
{
    Q_OBJECT
public:
    AutoADIFOutput();

    // One export.
    void OutputAll();
    void UnloadMe();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Timer1_Timer();
    void Check1_Click();
    void Command1_Click(); // Close
    void Command2_Click(); // Quick Help
    void Text1_LostFocus();

    QLabel* Label1;
    QLineEdit* Text1; // the ADIF file
    QLabel* Label2;
    QLineEdit* Text2; // minutes
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Text3; // status line
    ui::CheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command2;
    ui::Timer* Timer1;

    // Minute ticks since the start or the last timed export.
    int16_t ExportTicks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
