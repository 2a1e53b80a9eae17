#pragma once
// The voice keyer window: records and plays the WAV voice messages through
// its media control, the program's one WAV device, which the voice sender
// plays every voice message through. Rules in sending/VoiceKeyRules.h.
#include "sending/VoiceKeyRules.h"
#include "ui/Form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class VoiceKey : public ui::Form
{
    Q_OBJECT
public:
    VoiceKey();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // A command to the window's media control ("stop").
    void MMControl1_Command(const QString& command) { MMControl1.Command(command); }
    void OpenRecord(const QString& msg = QString());
    void UnloadMe();

    void Command1_Click(); // Open/Create File (Record)
    void Command2_Click(); // Open FIle (Read)
    void fopen_Click();
    void exit_Click();
    void HLP_Click();
    void RecordFile_LostFocus();
    void MMControl1_RecordClick(int& cancel);
    void MMControl1_Done();
    // A transport button of the media control: "Play", "record" or "stop";
    // a failed command is reported in a message box.
    void transport(const QString& command);

    voicekey::MediaControl MMControl1;
    QLineEdit* RecordFile;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label1;
    QAction* fopen;
    QAction* exit;
    QAction* HLP;
    // The media control's transport buttons.
    QPushButton* PlayButton;
    QPushButton* RecordButton;
    QPushButton* StopButton;

    bool RecordingArmed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChooser();
    void reportMediaError();
};
