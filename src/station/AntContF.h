#pragma once
// The antenna control window "Antenna Control": turns the rotator to a
// bearing (typed, or handed in by the band windows, the maps and the entry
// screen's look-up through IBearing and SendIt) and switches the beverage
// antenna whose range holds it, on the data lines D2 to D5 of a parallel
// port. The rotator command goes out on the window's own serial port or on
// the rig's CAT port. Its settings keys are ANTPORT= ... XSNDHEX=, its
// position file AntContF.Pos (with the profile prefix).
#include "station/AntennaRules.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace platform {
class CommPort;
class KeyerLibrary;
} // namespace platform

// The text of the last bearing SendIt accepted; it outlives the window.
inline QString LastBearingText;
// The keying library the port-bit calls go through (nullptr: the program's
// own); tests put a recording one here.
inline platform::KeyerLibrary* PortBitKeyer = nullptr;

namespace antennactl {
// The keying library for the parallel-port bit calls.
platform::KeyerLibrary& portBitKeyer();
} // namespace antennactl

class AntContF : public ui::Form
{
    Q_OBJECT
public:
    AntContF();
    ~AntContF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    // Sends the bearing in IBearing and switches the beverage antenna.
    void SendIt();
    // The rotator command for a template and a bearing; an empty command (and
    // a message) for a template without the placeholder.
    QByteArray FormatIt(const QString& templ, const QString& bearing);
    // (Re)opens the rotator port with the hidden holders' values while the
    // window is shown and the port is not "0".
    void InitComm();
    // The port's watch, once a second while the window is shown: an adapter
    // that goes away is told (in the window's status line and by speech)
    // and opened again when it is back, as the rig's port is.
    void watchRotatorPort();
    QTimer* PortWatch = nullptr;

    // Parallel-port primitives.
    void SendChar1(int CWSp, int Char, int FRQ, int SPKR, int Cmode);
    void SetClearPort(int BIT, int STCLR);
    QString HexToBin(const QString& HexNum) { return antennactl::HexToBin(HexNum); }
    void SetLights(const QString& BN);

    void Command1_Click(); // Send
    void Command2_Click() { antennaButton(1); }
    void Command3_Click() { antennaButton(2); }
    void Command4_Click() { antennaButton(3); }
    void Command5_Click() { antennaButton(4); }
    void Command6_Click(); // Quick Help
    void Close_Click();
    void Front_Click();
    void PortSetup_Click();
    void setup_Click();

    // Lamp n (1 to 4) of the beverage antennas.
    bool lampLit(int n) const { return lit_[static_cast<size_t>(n - 1)]; }
    void setLamp(int n, bool on);
    // Lights lamp n alone.
    void lightOnly(int n);

    QLabel* LastBearing;
    QLineEdit* IBearing;
    QPushButton* Command1;
    std::array<QPushButton*, 4> AntButton{}; // Command2 .. Command5
    std::array<QLabel*, 4> AntDot{};         // Ant1Dot .. Ant4Dot
    QPushButton* Command6;
    QPushButton* Close;
    ui::CheckBox* Front;
    QLabel* Label3; // "Using Rig Comm Port"
    QLabel* Status; // why the rotator port is silent
    QLineEdit* CommString;
    ui::CheckBox* SNDHEX;
    std::array<QLineEdit*, 4> AntFrom{};
    std::array<QLineEdit*, 4> AntTo{};
    QLineEdit* MSec;
    // The rotator's serial port ("0" none), its speed, start and stop bits,
    // and the parallel port of the beverage relays ("1" LPT1, "2" LPT2); the
    // port settings and configuration windows write them.
    QLineEdit* Rport;
    QLineEdit* Rspeed;
    QLineEdit* Rstart;
    QLineEdit* Rstop;
    QLineEdit* PPort;
    ui::CheckBox* UseRig;
    platform::CommPort* MSComm1;
    QAction* PortSetup;
    QAction* setup;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void antennaButton(int n);
    void readSettings();
    void writeSettings();
    void speak(QObject* control);
    void tip(QObject* control);
    void tellRotatorPort(const QString& text);
    void rotatorPortLost(bool wasOpen, const QString& why);
    bool shownOnce_ = false;
    // The port could not be opened or went away: it is tried again when its
    // device is there.
    bool portWaiting_ = false;
    // The bearing sent while the port was lost, and its command: sent when
    // the port is back.
    QString waitingBearing_;
    QByteArray waitingCommand_;
    std::array<bool, 4> lit_{};
    std::vector<QWidget*> watched_;
};
