#pragma once
// Windows of other areas that the entry screen opens; each arrives with its
// own work and says so in its body until then.
#include "core/PlaceholderForm.h"
#include "entry/CallForm.h"
#include "interchange/MemoF.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <array>

// The keyer window (Ctrl+K, Ctrl+V).
class KeyScreen : public PlaceholderForm
{
    Q_OBJECT
public:
    KeyScreen() : PlaceholderForm(QStringLiteral("KeyScreen"), QStringLiteral("Keyboard Send")) {}
    // The window's message table (entries 0 to 12) and the send of one
    // entry (arrives with the keyer window; until then nothing is sent).
    std::array<QString, 13> Messages;
    void Sendx(int index) { (void)index; }
};

// The pick list of the current exchange field.
class SelectListF : public PlaceholderForm
{
    Q_OBJECT
public:
    SelectListF() : PlaceholderForm(QStringLiteral("SelectListF"), QStringLiteral("Select List")) {}
};

// The band scan window; the rig steps only while Command4 reads "Stop". The
// rig window's level watch reads its sensitivity (Slider2) and threshold
// (Slider1), shows the level in ProgressBar1 and, on a signal, acts as its
// two check boxes say.
class SetScanF : public PlaceholderForm
{
    Q_OBJECT
public:
    SetScanF() : PlaceholderForm(QStringLiteral("SetScanF"), QStringLiteral("Scan"))
    {
        Command4 = new QPushButton(QStringLiteral("Scan"), this);
        Command4->setObjectName(QStringLiteral("Command4"));
        Body->addWidget(Command4);
        Command2 = new QPushButton(QStringLiteral("Start VU"), this);
        Command2->setObjectName(QStringLiteral("Command2"));
        Body->addWidget(Command2);
        Slider1 = slider(QStringLiteral("Slider1"), QStringLiteral("Threshold"));
        Slider2 = slider(QStringLiteral("Slider2"), QStringLiteral("Sensitivity"));
        ProgressBar1 = new QProgressBar(this);
        ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
        ProgressBar1->setAccessibleName(QStringLiteral("Level"));
        ProgressBar1->setRange(0, 100);
        Body->addWidget(ProgressBar1);
        StopScan = new ui::CheckBox(QStringLiteral("Stop Scan when signal is received"), this);
        StopScan->setObjectName(QStringLiteral("StopScan"));
        Body->addWidget(StopScan);
        SendAlert = new ui::CheckBox(QStringLiteral("Send Alert when signal is received"), this);
        SendAlert->setObjectName(QStringLiteral("SendAlert"));
        Body->addWidget(SendAlert);
        Seconds = box(QStringLiteral("Seconds"), QStringLiteral("Seconds per step"));
        StartFreq = box(QStringLiteral("StartFreq"), QStringLiteral("Start frequency"));
        EndFreq = box(QStringLiteral("EndFreq"), QStringLiteral("End frequency"));
        Increment = box(QStringLiteral("Increment"), QStringLiteral("Step in kilohertz"));
    }
    QPushButton* Command4;
    QPushButton* Command2;
    QSlider* Slider1;
    QSlider* Slider2;
    QProgressBar* ProgressBar1;
    ui::CheckBox* StopScan;
    ui::CheckBox* SendAlert;
    // Dwell per step (seconds), the range and the step (kHz).
    QLineEdit* Seconds;
    QLineEdit* StartFreq;
    QLineEdit* EndFreq;
    QLineEdit* Increment;
    // The alert mails (arrive with the scan window and its mail; until then
    // each call is only counted).
    int AlertsSent = 0;
    int BeaconAlertsSent = 0;
    void SendMessage() { ++AlertsSent; }
    void SendBeaconMessage() { ++BeaconAlertsSent; }

private:
    QLineEdit* box(const QString& name, const QString& accessible)
    {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAccessibleName(accessible);
        Body->addWidget(e);
        return e;
    }
    QSlider* slider(const QString& name, const QString& caption)
    {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(name);
        s->setAccessibleName(caption);
        s->setRange(0, 100);
        Body->addWidget(s);
        return s;
    }
};
