#pragma once
// The band scan window ("Set Scan Parameters"): the dwell, the range and the
// step of the band scan, the level meter (bar, threshold and sensitivity
// sliders, sound source) and the alert settings. The window itself neither
// tunes nor measures: the rig window's 100 ms tick steps the dial while
// Command4 reads "Stop" (the scan's only running state) and measures the
// level from Slider1, Slider2 and ProgressBar1.
//
// Other windows touch its controls while it is not shown (the entry screen
// turns "Stop" back to "Scan" on every call change). Such a load stays a
// bare hidden window with the design values: the set-up (placement beside
// the rig window, the scan values, the sound-source menu, SetScanF.txt) runs
// only when ScanWindowInit is set, which the rig window's Scan button does.
//
// SetScanF.txt (20 lines, CR LF, written whole through a temporary file by
// the unload of a shown window only): the two sliders, the checks of DF and
// S0 .. S8 ("True"/"False"), the two check boxes (0/1), the e-mail address,
// user, password (the secret store's marker; a plain line from an older file
// is used and protected at the next close), subject, mail server and sender.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <array>
#include <cstdint>
#include <span>

// The band presets of the scan: a dial frequency (kHz) inside low .. high
// (bounds included; the first row that holds it counts) gives the band code
// and the start and end of the scan; bands without a preset have none.
struct ScanBand
{
    double low, high;
    int16_t code;
    const char* start; // null: the band has no preset
    const char* end;
};
std::span<const ScanBand> scanBands();

class SetScanF : public ui::Form
{
    Q_OBJECT
public:
    SetScanF();
    ~SetScanF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // ---- operations ----
    // The alert mails, called by the rig window's tick on a signal: "Signal
    // received from " and the world map's beacon caption, and "Signal
    // received on Freq " and the rig's dial (SendMailStuff).
    void SendBeaconMessage();
    void SendMessage();
    // "Start VU" / "Stop VU": the level meter's capture on or off (VuOn is
    // set whatever the capture's result; the capture reports its failures).
    void Command2_Click();
    // CaptureDeviceId from the sound-source menu: the last checked item in
    // the order DF, S0 .. S8 (-1 for DF or none).
    void SetSound();

    // ---- handlers ----
    void Command1_Click();              // Close: refuses an invalid end frequency
    void Command3_MouseDown(int button); // Clear: 1 empties, others take the band preset
    void Command4_Click();              // Scan / Stop
    void DF_Click();
    void S_Click(int device); // S0 .. S8
    void HP_Click();

    // The shared scan value a field's text gives: its leading number, 0 for
    // empty or non-numeric text.
    static double fieldValue(const QString& text);
    // A scan value as the fields show it: plain decimal, point, no blanks.
    static QString fieldText(double value);

    // ---- controls ----
    QMenuBar* MenuBar;
    QMenu* SSS;
    QAction* DF;
    std::array<QAction*, 9> S{}; // S0 .. S8
    QAction* HP;
    QLineEdit* Seconds;
    QLineEdit* StartFreq;
    QLineEdit* EndFreq;
    QLineEdit* Increment;
    QPushButton* Command1; // Close
    QPushButton* Command2; // Start VU
    QPushButton* Command3; // Clear
    QPushButton* Command4; // Scan
    QSlider* Slider1;      // threshold
    QSlider* Slider2;      // sensitivity
    QProgressBar* ProgressBar1;
    ui::CheckBox* StopScan;
    ui::CheckBox* SendAlert;
    QLineEdit* EmailAddress;
    QLineEdit* EmailUser;
    QLineEdit* EmailPassword;
    QLineEdit* EmailSubject;
    QLineEdit* SmtpServerHost;
    QLineEdit* AlertSenderAddress;

    // Alerts asked for by the tick.
    int AlertsSent = 0;
    int BeaconAlertsSent = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readSettings();
    void writeSettings();
    bool setUp_ = false;
};
