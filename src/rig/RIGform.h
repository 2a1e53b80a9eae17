#pragma once
// The rig window. Built by the rig work; so far it holds what the button and
// slider controls use of it (the slider pictures and the routine that
// applies the panel colours) and what start-up, the main clock and shutdown
// touch.
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <array>

class CandyButton;
namespace platform {
class CommPort;
class Socket;
}

class RIGform : public ui::Form
{
    Q_OBJECT
public:
    RIGform();
    // While the program shuts down the load does nothing.
    void Form_Load() override;

    // Slider pictures, elements 1 and 3 to 17 (there is no element 2), each
    // 150 x 960 twips, side by side in one row.
    std::array<ui::PictureBox*, 18> Picture6{};

    // Applies the panel colours: the window's background takes
    // PanelBackColor, and every button of the window its face, bright,
    // caption colour and look (a bright colour of 0 first becomes the face
    // colour).
    void SetBColor();

    // Sends one control change (command, value) to the remote rig server
    // over the link socket. The remote rig link arrives with its own work:
    // until then nothing goes out.
    void EchoBack1(const QString& command, const QString& value);

    // The rig poll tick, run by every change of the clock label RIGGMT.
    void RIGGMT_Change();
    // With " " reopens the large display beside the rig window.
    void DispLarge(const QString& text);

    // The 100 ms timer (start-up strings, link upkeep, scanning, meters).
    ui::Timer* Timer1;
    // The rig window's UTC clock, written by the main clock.
    ui::Label* RIGGMT;
    // The transmit lamp.
    QFrame* XmitDot1;

    // The frequency box (kHz); writing it tunes the rig. Command1 takes the
    // focus after a frequency from outside.
    QLineEdit* FreqDisp;
    QPushButton* Command1;
    // The mode caption, the rig slot labels (the active slot shows red) and
    // the current band (160, 80, ... 23; 0 for none).
    QLabel* Mode;
    std::array<QLabel*, 8> xRig{}; // xRig1 to xRig7
    int16_t BandCode = 0;
    // Mode setters and fine tuning (arrive with the rig work).
    void SetUpper() {}
    void SetLower() {}
    void SetCW() {}
    void SetFM() {}
    void SetAM() {}
    void SetRTTY() {}
    void AdjLeft() {}
    void AdjRight() {}
    // Band setters (arrive with the rig work; until then the band stays).
    void setband10() {}
    void setband12() {}
    void SetBand15() {}
    void setband17() {}
    void SetBand20() {}
    void setband30() {}
    void SetBand40() {}
    void setband60() {}
    void setband80() {}
    void setband160() {}
    void setband6() {}
    void setband2() {}
    void setband220() {}
    void setband440() {}
    void setband35() {}
    // Selects rig port slot "1" to "8" and opens its port (arrives with the
    // rig work; until then nothing changes).
    void SetC(const QString& slot) { (void)slot; }
    // ==== Used by the voice commands (arrive with the rig work) ====
    // Rig polling off or on, the spots of the dial frequency, the next spot
    // above the dial; until then they do nothing.
    void PollingOF() {}
    void SSpot() {}
    void NXTSpot() {}
    // The S-meter gauge's value; the gauge arrives with the rig display and
    // reads 0 until then.
    double Gauge1Value() const { return 0; }
    // ==== end of the voice commands' block ====
    // The VFO A and VFO B buttons: their clicks have no action of their own.
    void VFOA_Click() {}
    void VFOB_Click() {}
    // The tune button, function button 9 (lit in light green while VFO B
    // is in use) and the VFO B frequency; the panel follow-up of a function
    // key (arrives with the rig panel work; does nothing yet).
    CandyButton* TuneIt = nullptr;
    CandyButton* Command21 = nullptr;
    QLineEdit* VFOBText = nullptr;
    void Switch() {}
    // Selects the rig port slot 1 to 8 (arrives with the rig work; does
    // nothing yet).
    void xRig_Click(int index) { (void)index; }
    // The voice button; the rig window speaks while it shows ButtonOnColor.
    CandyButton* Command58;
    // The voice button's action: the rig window's own announcements on or
    // off (arrives with the rig panel work; does nothing yet).
    void Command58_Click() {}
    // The number of the active rig port.
    QLineEdit* Rport;
    QLabel* PendingNote;

    // The PTT port: its RTS line keys the transmitter.
    platform::CommPort* MSComm3;
    // Opens the PTT port of the active rig slot when it is not open yet
    // (arrives with the rig work; until then the port stays closed).
    void InitComm3(const QString& text);
    // The remote rig link (state 7: connected).
    platform::Socket* Winsock2;
    // Sends a logical rig command ("XSETALPHA", "XBR", "XSETBRAVO" ...);
    // arrives with the CAT command work, until then nothing is sent.
    void SendData(const QString& command, const QString& text);
    // Passes digital text typed here to the remote rig server (arrives with
    // the remote rig link; until then nothing goes over the link).
    void SendDigital(const QString& text) { (void)text; }
    // ---- entry screen keys ----
    // (src/rig/RIGformMarkers.cpp) The operator-class indicators the band
    // plan shows where that class may transmit, the band-strip spot markers
    // gh(0..46), and the frequency-step button that takes the focus after a
    // spot is tuned.
    QFrame* Novice;
    QFrame* General;
    QFrame* Advanced;
    QFrame* Extra;
    std::array<QLabel*, 47> gh{};
    QPushButton* Command16;
    // Sets the mode for the dial frequency from the band plan (arrives with
    // the band plan; until then the mode stays).
    void SetMode() {}

    // ---- rig definitions ----
    // The rig window's menu; its item "Select Rig" opens the rig chooser.
    QMenuBar* MenuBar;
    QAction* mnuSelRig;
    // Loads and shows the rig chooser SelRig.
    void mnuSelRig_Click();
    // Loads the named rig's definition from RIGSETUP.MDB into the rig window
    // (SetRig), and makes a rig the one in use: stores its name, rewrites the
    // rig window's settings and loads it (SaveRig). They arrive with the rig
    // window's loading of definitions; until then SaveRig only keeps the
    // names asked for, in SaveRigRequests.
    void SetRig(const QString& rigName);
    void SaveRig(const QString& rigName);
    QStringList SaveRigRequests;

private:
    void buildEntryMarkers();
};
