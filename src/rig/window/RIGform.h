#pragma once
// The rig window: the one window of the program that controls the rig. It
// hosts several areas, each implemented in the file of its own:
//  - rig definitions and the window's life (RIGformControls.cpp builds every
//    control of the panel in one place; RIGformSettings.cpp reads and writes
//    the rig keys of the settings file; RIGformRigLoad.cpp loads a rig
//    definition from RIGSETUP.MDB; RIGformFunctionMemory.cpp keeps the
//    per-frequency function memories);
//  - CAT commands, polling and replies; band, mode, frequency and band plan;
//    the panel's handlers; its look; the remote link, each in its own
//    RIGform*.cpp file.
//
// Controls keep their given names. Control arrays are std::arrays indexed by
// the element number (CandyButton1[21]); elements that do not exist are
// null. Positions are in twips on the panel below the menu.
#include "rig/cat/LinkInterpreter.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <functional>

class CandyButton;
class QPlainTextEdit;
class QProgressBar;
class SMeter;
class QSlider;
namespace RigReplies {
struct ReplyPanel;
}
namespace emuport {
struct PanelState;
}
namespace platform {
class CommPort;
class DdeServer;
class Socket;
}

class RIGform : public ui::Form
{
    Q_OBJECT
public:
    RIGform();
    ~RIGform() override;

    // ==== The window's life (RIGformLife.cpp) ====
    // Restores RigF.pos, puts the colours and the panel to their defaults,
    // reads the rig keys and loads the rig, sets up the picture sliders. It
    // opens no port: the first activation selects the configured slot.
    // While the program shuts down the load does nothing.
    void Form_Load() override;
    // The first activation after a load: the configured port slot, the
    // first VFO, mode and frequency requests, focus, stay-on-top, the
    // serving profile's start. Later activations do nothing.
    void Form_Activate() override;
    // The close request: on the "SERVER" profile it writes RigF.pos, keeps
    // the window and closes the program instead.
    void Form_QueryUnload(int& cancel);
    // Writes RigF.pos (when shown and higher than 600 twips) and the rig
    // keys, unticks the main window's Rig item, unloads the port monitor and
    // the large display.
    void Form_Unload(int& cancel) override;
    // The window sees every key first: any key stops a spot search; F2
    // (code 113) hands the focus to the entry screen or the main window.
    void Form_KeyDown(int keyCode, int shift);
    // Ctrl+K (11) is swallowed and opens the keyboard window.
    void Form_KeyPress(int& keyAscii);
    // A DDE execute request to the window: its text is shown, nothing more.
    void Form_LinkExecute(const QString& command, int& cancel);
    void Form_LostFocus();
    void Form_MouseMove();
    // Unloads the window (close request and close).
    void UnloadMe();
    // Writes RigF.pos: 25 lines, numbers with their sign blank.
    void SaveRigx();

    // The window's load state (the band defaults, the activation's flags).
    double BandBase = 0;      // kHz
    bool CarrierModeFlag = false;
    bool LsbModeFlag = false;
    bool UsbModeFlag = false;
    // The slot in Rport after the load read RigF.pos: streaming returns to it.
    int StreamSavedSlot = 0;
    // The number in CwCalibrationText, for the window's own keying calls.
    double TimingCalibration = 0;
    // The load read RigF.pos: the first activation moves the focus once.
    bool FocusOnActivate = false;
    // The first activation's VFO requests went out (cleared by the close).
    bool VfoRequested = false;
    // A spot search runs; any key stops it.
    bool SpotSearchOn = false;
    // The spot label whose text the pop-up box Text1 shows; 0 = none.
    int HoveredSpotLabel = 0;
    // The first frequency command since the last slot selection went out.
    bool FirstFreqSent = false;

    // ==== Port slots and serial ports (RIGformPorts.cpp) ====
    // Makes slot "1" to "8" the rig port: marks its digit and lamp (only
    // for an exact digit), puts it into Rport, reads its settings and loads
    // its rig, reopens the rig port and asks three times for the frequency.
    void SetC(const QString& slot);
    // The digit n (1 to 8): tells a connected server first, starts the
    // conversation with the rig afresh and selects slot n.
    void xRig_Click(int index);
    // A rig was chosen from the menus (rig chooser, port settings): polling
    // goes on and, with its port open, the rig's mode and frequency are
    // asked for at once. Nothing for "NONE".
    void RigChosen();
    // Slot 0: marks that no port is selected; the open port stays.
    void xRig0_Click();
    // Puts a WinKey keyer's keying on the output wired to the rig that Rport
    // names (written to the main window's keyer port when it is open).
    void Rport_Change();
    // (Re)opens the rig port from Rport, Rspeed and Rstop, then the emulated
    // rig port. The text is not used.
    void InitComm(const QString& text);
    // (Re)opens the emulated rig port; asks to turn it off when it fails.
    void InitComm1(const QString& text);
    // Opens the PTT port of the active rig port when it is not open for it
    // yet (RTS off, DTR on). The text is not used.
    void InitComm3(const QString& text);
    // Receive events of the rig port and of the PTT port.
    void MSComm1_OnComm();
    void MSComm3_OnComm();
    // ---- The rig port's watch ----
    // A rig port that cannot be opened, that is lost (its device failed a
    // read or write, or its path no longer names the device opened) or whose
    // rig stops answering is told once: in the window's title, by the
    // polling lamp turning red and, with speech on, spoken. The tick opens a
    // port that is waiting again as soon as its device is there, and the
    // conversation with the rig starts afresh.
    enum class RigPortState { Fine, Waiting, Silent };
    RigPortState rigPortState() const { return rigPortState_; }
    // What was told last about the rig port ("" while all is well).
    QString RigPortNotice;
    // Polls in a row that brought nothing from the rig; this many make it
    // silent.
    static constexpr int SilentPolls = 3;
    // Once a tick: the lost port found, the waiting port opened again.
    void watchRigPort();
    // The device of COM n was changed in a port window: the rig port, the
    // emulated rig port or the PTT port on it opens the new device.
    void portDeviceChanged(int port);
    // ==== The emulated rig port (RIGformEmuPort.cpp; the rules in
    // EmulatedPort.h) ====
    // The emulated port's events: arrivals run GetDatax; CD, CTS and DSR
    // changes light the monitor's lamps, and the port is opened afresh when
    // the program on its far end went away. A failure sets EmulatedPortFailed.
    void MSComm2_OnComm();
    // Reads what waits on the emulated port into EmulatedPortRxBuffer and
    // answers and acts on its commands. The text is not used.
    void GetDatax(const QString& text = QString());
    // A transmitter keyed from the emulated port is released (XSETBRAVO).
    void ReleaseEmulatedPtt();

    // ==== Rig set-up files (RIGformSetupFile.cpp) ====
    // "Save Setup": writes the panel's state to a .SSU file of the program
    // folder under a name the operator types.
    void SSUP_Click();
    // "Restore Setup": opens the file chooser on the set-up files.
    void RSetup_Click();
    // "Port Settings": opens the configuration window afresh.
    void PSetting_Click();
    // Replays a set-up file onto the panel, pausing between the steps. A
    // replay asked for while one runs is refused (false).
    bool ReplaySetup(const QString& fileName);
    bool SetupReplayRunning = false;

    // ==== Controls (built in RIGformControls.cpp) ====
    // The panel below the menu; every control lies on it.
    QWidget* Panel;
    // The background picture of the panel (transparent while it holds none).
    QLabel* Image1;

    // -- Power, polling, link, voice, rig number, stay on top --
    CandyButton* Command1;     // "Power"; takes the focus after a frequency from outside
    QFrame* Shape2;            // power lamp: shown while the rig is switched on
    CandyButton* Polling;      // "Polling"
    QFrame* PollOn;            // polling lamp
    CandyButton* Command58;    // "Voice": the window speaks while it shows ButtonOnColor
    CandyButton* CandyButton2; // "Connect": the remote rig link
    QFrame* Shape9;            // link lamp
    QFrame* Shape6;            // second link lamp of a serving window
    ui::Label* Label1;         // count of link clients
    CandyButton* CandyButton4; // "Rig": the rig number
    QLineEdit* Text8;          // the rig number "1" to "7"
    ui::CheckBox* Front;       // "F": the window stays on top
    CandyButton* Command30;    // "Skim": answers on the emulated port on or off

    // -- Rig port slots: digits 1 to 8 (element 0 unused) and lamps 0 to 8 --
    ui::Label* Label9;         // "Comm Port"
    std::array<ui::Label*, 9> xRig{};
    std::array<QFrame*, 9> xC{};
    ui::Label* Label8;         // inside the arc of digits: carries their tool tip
    // The number of the active rig port, its speed and its stop bits
    // (hidden boxes that the port set-up and the slots write).
    QLineEdit* Rport;
    QLineEdit* Rspeed;
    QLineEdit* Rstop;

    // -- Clock, transmit, beat tone, CW speed --
    ui::Label* RIGGMT;         // UTC clock, written by the main clock (the poll tick)
    CandyButton* TuneIt;       // "Xmt"
    QFrame* XmitDot1;          // transmit lamp
    CandyButton* SpotTone;     // "Beat": the zero-beat tone
    QSlider* HScroll2;         // beat frequency, 0 to 1000 Hz
    ui::Label* Label21;        // the beat frequency as text
    QLineEdit* CWspeed;        // CW speed, words per minute

    // -- Dial: frequency, mode, VFO boxes, band-plan text, class markers --
    QLabel* PortNotice = nullptr; // the port's trouble, over the dial while it lasts
    QLineEdit* FreqDisp;       // the dial frequency in kHz ("14000.00"); writing it tunes the rig
    ui::Label* Mode;           // the mode text ("  CW")
    QLineEdit* VFO;            // the VFO box
    QLineEdit* Text2;          // dial offset in kHz between the VFO box and Text3
    QLineEdit* Text3;          // the VFO box plus that offset
    QLineEdit* MsgArea;        // the band-plan text of the dial frequency
    ui::Label* Label13;        // "Tech  General  Advanced  Extra"
    // Class markers around the words of Label13, shown where that class may
    // transmit.
    QFrame* Novice;
    QFrame* General;
    QFrame* Advanced;
    QFrame* Extra;

    // -- Meter --
    SMeter* Gauge1;                        // S-meter and transmit meter
    // The five meter faces.
    ui::PictureBox* Picture1;
    ui::PictureBox* Picture2;
    ui::PictureBox* Picture3;
    ui::PictureBox* Picture4;
    ui::PictureBox* Picture5;
    CandyButton* Command24;                // "M": the meter face
    QFrame* Shape5;                        // bar marker over the meter
    QPlainTextEdit* Text6;                 // hint and value box over the meter

    // -- Function buttons: elements 0..9, 11..13 and 21..36 --
    std::array<CandyButton*, 37> CandyButton1{};
    // The selector labels: 0 user function, 6 meter, 7 AGC (no others).
    std::array<ui::Label*, 8> Label7{};
    CandyButton* CandyButton3; // "Ant": the antenna
    QLineEdit* Text7;          // the antenna number "1" to "4"

    // -- Mode buttons and their labels of the large display --
    CandyButton* USB;
    CandyButton* LSB;
    CandyButton* CW;
    CandyButton* Command32;    // "FM"
    ui::Label* GreenUSB;
    ui::Label* GreenLSB;
    ui::Label* GreenCW;
    ui::Label* GreenFM;
    ui::Label* GreenAM;
    ui::Label* GreenRtty;

    // -- Band buttons and their labels of the large display --
    CandyButton* Command8;     // "160"
    CandyButton* Command9;     // "80"
    CandyButton* Command10;    // "40"
    CandyButton* Command11;    // "20"
    CandyButton* Command12;    // "15"
    CandyButton* Command13;    // "10"
    CandyButton* Sixty;
    CandyButton* Thirty;
    CandyButton* seventeen;
    CandyButton* twelve;
    CandyButton* six;
    CandyButton* two;
    CandyButton* command47;    // "220"
    CandyButton* Command55;    // "440"
    CandyButton* Command56;    // "35c"
    ui::Label* Red160;
    ui::Label* Red80;
    ui::Label* Red40;
    ui::Label* Red20;
    ui::Label* Red15;
    ui::Label* Red10;
    ui::Label* LabelSixty;
    ui::Label* LabelThirty;
    ui::Label* LabelSeventeen;
    ui::Label* LabelTwelve;
    ui::Label* LabelSix;
    ui::Label* LabelTwo;
    ui::Label* Label18;        // "220", under command47
    ui::Label* Label19;        // "440", under Command55
    ui::Label* Label20;        // "35C", under Command56

    // -- Slider column: pictures 1 and 3..17, covers 0..15, scroll bars --
    ui::Label* Label2;         // the short names over the sliders
    std::array<ui::PictureBox*, 18> Picture6{};
    std::array<ui::PictureBox*, 16> Picture10{};
    std::array<ui::ScrollBar*, 17> VScroll1{}; // elements 1, 2, 3, 12..16
    ui::ScrollBar* VScroll2;   // CW tone (slider 4)
    ui::ScrollBar* VOX;        // miscellaneous level (slider 5)
    ui::ScrollBar* AFGain;     // slider 6
    ui::ScrollBar* RFGain;     // slider 7
    ui::ScrollBar* PGain;      // power (slider 8)
    ui::ScrollBar* Filter;     // slider 9
    ui::ScrollBar* KNotch;     // notch (slider 10)
    ui::ScrollBar* VScroll4;   // CW speed (slider 17)
    CandyButton* Command29;    // "C": the slider type

    // -- Tuning: knob, arrows, steps, fast tune, VFO A and B --
    ui::Label* Label17;        // the tuning knob
    CandyButton* Command22;    // "<": up while held
    CandyButton* Command28;    // ">": down while held
    ui::Label* BlueLeft;
    ui::Label* BlueRight;
    CandyButton* Command27;    // "UP"
    CandyButton* Command26;    // "Down"
    ui::Label* VioletUp;
    ui::Label* VioletRight;
    QPushButton* Command51;    // "<": fast tune up
    QPushButton* Command52;    // ">": fast tune down
    CandyButton* Command16;    // ".5": step 0.05 kHz
    CandyButton* Command17;    // "1"
    CandyButton* Command18;    // "10"
    CandyButton* Command14;    // "100"
    QLineEdit* Channel;        // the tuning step in kHz
    CandyButton* VFOA;
    CandyButton* VFOB;
    QFrame* Shape29;           // VFO A lamp
    QFrame* Shape30;           // VFO B lamp
    QLineEdit* VFOBText;       // the VFO B frequency
    CandyButton* Command38;    // "Base"
    CandyButton* Command41;    // "Lock"
    QFrame* SDDe;              // dial lock lamp
    CandyButton* Command35;    // "Gen" ("VOL" on two rigs)
    QFrame* GenDot;            // general coverage lamp
    ui::Label* YellowGen;
    CandyButton* Command39;    // "Filter/R": the narrow filter
    QFrame* Nar1;              // narrow filter lamp
    CandyButton* Command37;    // "Scan"

    // -- RIT and XIT --
    CandyButton* Command54;    // "RIT"
    QFrame* Shape23;           // RIT lamp
    QFrame* Shape8;            // XIT lamp
    CandyButton* Command59;    // "<": RIT down
    CandyButton* Command60;    // ">": RIT up
    CandyButton* Command61;    // "<": XIT down
    CandyButton* Command62;    // ">": XIT up
    QLineEdit* Text4;          // the clarifier offset

    // -- Function keys 1..9, FF keys, value boxes, memory buttons --
    CandyButton* Command2;
    CandyButton* Command3;
    CandyButton* Command4;
    CandyButton* Command5;
    CandyButton* Command6;
    CandyButton* Command7;
    CandyButton* Command19;
    CandyButton* Command20;
    CandyButton* Command21;    // key 9, lit light green while VFO B is in use
    // Key n (1..9) of the list above.
    CandyButton* functionKey(int n) const;
    std::array<QLineEdit*, 9> Text5{}; // value of function key n in element n - 1
    // The FF keys FF1 to FF5 as elements 1 to 5 (the system's terminal
    // header takes the name FF1 for a macro).
    std::array<CandyButton*, 6> FF{};
    CandyButton* Command23;    // "Mem"
    CandyButton* Command31;    // "Clear"
    CandyButton* Command25;    // "Func"
    CandyButton* Command15;    // "AutoInfo"
    CandyButton* Command42;    // "Noise R"

    // -- Display, spectrum, streaming and spot buttons --
    CandyButton* Command43;    // "S": display colour
    CandyButton* Command44;    // "Z": large display
    CandyButton* Command57;    // "Spec": spectrum on the panel
    CandyButton* Command40;    // "Stream"
    QFrame* Rem1;              // streaming lamp
    CandyButton* Command45;    // "Spot"
    CandyButton* Command46;    // "Del"
    CandyButton* Command49;    // "Add"
    ui::PictureBox* Picture9;  // the waterfall on the panel
    ui::ScrollBar* VScroll3;   // its decibels per division

    // -- Band chart --
    ui::Label* Label5;         // the dial's place on the chart
    std::array<ui::Label*, 47> gh{}; // spot markers 0..46
    QLineEdit* Text1;          // the caption of the spot marker under the pointer
    ui::ScrollBar* HScroll1;   // the tuning bar across the band
    ui::Label* FromF;          // lower band edge
    ui::Label* ToF;            // upper band edge

    // -- Ports, link, timer --
    platform::CommPort* MSComm1; // the rig port
    platform::CommPort* MSComm2; // the emulated rig port for other programs
    platform::CommPort* MSComm3; // the PTT port: its RTS line keys the transmitter
    platform::Socket* Winsock2;  // the remote rig link (state 7: connected)
    ui::Timer* Timer1;           // the 100 ms timer

    // -- Menu --
    QMenuBar* MenuBar;
    QAction* PSetting;    // "Port Settings"
    QAction* CmdSetup;    // "Command Setup"
    QAction* mnuSelRig;   // "Select Rig": opens the rig chooser SelRig
    QAction* BTS;         // "Button and Slider Colors"
    QAction* antt;        // "Antenna tuner settings"
    QAction* DebugWindow; // "Debug Window"
    QAction* SSUP;        // "Save Setup"
    QAction* RSetup;      // "Restore Setup"
    QAction* AMScb;       // "Auto Mode" (checked item)
    QAction* IAAC;        // "I Am A Client" (checked item)
    QAction* MME;         // "Memory Edit"
    QAction* Memories;    // "Memories": the rig memory window
    QAction* StreamA;     // "Streaming Audio ": the stream list
    QAction* DGT;         // "Digital"
    QAction* Chat;        // "Chat/ WI-FI Net"
    QAction* ADS;         // "Audio Streamer"
    QAction* ASR;         // "Start Remote Streamer"
    QAction* MA;          // "Show All" / "Hide All"
    QAction* HP;          // "Help"
    QAction* SV;          // "Port Setup Video"
    QAction* FTCL;        // "FT2000RC Client Video"
    QAction* Hints;       // "Hints"
    QAction* XT;          // "Exit"

    // The current band (160, 80, ... 23; 0 for none).
    int16_t BandCode = 0;

    // ==== Rig settings (RIGformSettings.cpp) ====
    // Reads the rig keys of the settings file: the rig memories, the display
    // colours and meter face, the port slots, the band memory and, for slot
    // " " (the window's start), the port boxes and the rig number; for a slot
    // "0" to "8" the port boxes and the rig name take that slot's values.
    // Then loads the rig named by RigDef.RigName. A key counts only at the
    // start of its line (blanks and tabs before it allowed). A file that
    // cannot be read leaves the values held; a value that cannot be read
    // leaves its own key's value and the reading goes on.
    void InitRig(const QString& slot);
    // Makes rigName the current rig (an empty name keeps it), rewrites the
    // rig window's own keys (FORCEPOLL, RIGTYPE, SCREENCOLOR, SCREENMETER,
    // BODYCOLOR, BANDREMnn=, BANDMODEnn=) and loads the rig. Every other line
    // of the file stays as it is. When the file cannot be rewritten the
    // operator is told ("Error 37 " and why), no rig is loaded and the
    // answer is false.
    bool SaveRig(const QString& rigName);

    // ==== Rig definition (RIGformRigLoad.cpp) ====
    // Loads the rig named by RigDef.RigName from RIGSETUP.MDB into RigDef,
    // the panel's captions, tool tips and value boxes, SliderDesc, the slider
    // records and the scroll-bar ranges. "NONE" loads nothing. False when the
    // database, its table rigsetup or the search could not be used: nothing
    // has changed then. A rig missing from one table keeps what the other
    // table and earlier loads gave.
    bool SetRig();
    // Command Setup stored a rig definition (before: its name when it was
    // opened, after: its name now; both empty when the whole table was
    // imported; after empty when it was deleted): the rig lists of the open
    // port and rig windows offer the rigs as they are now, and the rig in
    // use, when it is the one stored, takes its new definition at once and
    // its conversation starts afresh.
    void RigDefinitionSaved(const QString& before, const QString& after);

    // ==== Function memories (RIGformFunctionMemory.cpp) ====
    // Applies the memory of the current rig at the dial frequency: the mode,
    // the nine values and the switched-on function keys.
    void GetFN();
    // Stores the panel into that memory (a new one only with a note waiting
    // in FnDesc); fnKey "1" to "9" marks that key as switched on.
    void UpdateRig(const QString& fnKey);
    // Empties the value boxes and deletes the memory at the dial frequency.
    void DelFN();

    // ==== Operations of the other rig areas ====
    // Applies the panel colours: the window's background takes
    // PanelBackColor, and every button of the window its face, bright,
    // caption colour and look (a bright colour of 0 first becomes the face
    // colour).
    void SetBColor();
    // Paints the display (its background, the thirteen display fields and
    // the lamps) in DisplaySchemeActive: 0 dark, 1 teal text on black, 16
    // pale cyan without class markers, any other colour with black text.
    // The text is not used (RIGformDisplay.cpp).
    void ScreenC(const QString& text);
    // Lights the display in the station's display colour, white when none
    // was chosen (RIGformPower.cpp): the dark look (0) is a switched-off
    // rig's and shows black on black.
    void lightDisplay();
    // Whether a rig follows the dial: its port is open, or for a client of a
    // rig server, the link to the server is up (RIGformPower.cpp).
    bool rigConnected() const;
    // Puts meter face MeterFaceChoice (0 to 4: Picture1 to Picture5) on the
    // S-meter; any other value leaves it. The text is not used.
    void ScreenM(const QString& text);
    // Sends one control change to the remote rig server as "//^" + command +
    // "," + value + "@@": only a client of its own server (not an FT2000RC
    // one) with the link lamp lit and the socket connected.
    void EchoBack1(const QString& command, const QString& value);
    // ==== Polling and replies (RIGformPoll.cpp, RIGformUpkeep.cpp; the
    // decoders in RigReplies.h) ====
    // The once-a-second tick, run by every change of the clock label RIGGMT:
    // the knob and reply hold-offs, a dropped server link, a poll cycle while
    // the polling lamp is lit, the focus of the "Add Spot" box.
    void RIGGMT_Change();
    // One poll cycle: asks for the S-meter, the mode and the frequency,
    // decoding what has arrived in between (a Kenwood rig's answers are
    // read as they arrive).
    void PollRig(const QString& text);
    // The frequency request of a poll: "XGETFREQB" while VFO B is in use and
    // the rig has a VFO B request, "XGETFREQ" otherwise.
    QString pollFrequencyRequest() const;
    // The reply reader: collects what the rig port delivered (at most
    // MaxReplyBytes or about a second in one call), shows it in the port
    // monitor and decodes it into the panel. A call made while one runs
    // returns at once. An FT2000RC client decodes `text`, the server's reply.
    void GetData(const QString& text);
    // The panel model the reply reader decodes into, filled from the
    // controls, and the decoded model put back into them.
    RigReplies::ReplyPanel readReplyPanel() const;
    void applyReplyPanel(const RigReplies::ReplyPanel& panel);
    // The dial being written is the rig's own report: the frequency chain
    // runs but sends nothing back to the rig.
    bool DialFromRig = false;
    // The rig has reported its mode since its port was opened.
    bool ModeFromRig = false;
    // The operator is at the frequency box: it has the focus, or holds text
    // typed and not yet sent. Reports from the rig leave it alone then.
    bool freqDispInUse() const;
    // The log's mode ("CW", "PH", "RY") of the mode the rig reported, while
    // the window is shown and its port open; "" otherwise.
    QString rigContactMode() const;
    // True while the dial shows what the last run left it at and the rig,
    // which can be asked for its frequency, has not reported its own since
    // (nor has the operator set one): no contact is stamped with that dial.
    bool dialAwaitsRig() const;
    // Writes the rig in use into the settings file as the rig of the port
    // slot in use and the rig of the next start (XRIG=, RIG n=); false, told,
    // when the file cannot be written.
    bool KeepChosenRig();
    // What the operator is told of a contact not logged for that reason;
    // `kept` says where the contact stays.
    QString dialAwaitedNotice(const QString& kept) const;
    // Empties the rig port's receive buffer.
    void ClearRcvBuffer(const QString& text);
    // Now plus the system zone's bias (UTC for local time).
    QDateTime NowPlusTZBias() const;
    // The 100 ms upkeep: knob and power hold-offs, the server start, the
    // rig's start-up string once per connection, the FT keep-alive, the level
    // watch, the frequency scan, the indicator blink and CW Skimmer.
    void Timer1_Timer();
    static constexpr int MaxReplyBytes = 512;
    static constexpr double MaxReplySeconds = 1.0;
    // Poll state: a tuning action sets PollHoldOff to -2 so that two ticks
    // pass without a poll; the knob's drag step and a held tuning button stop
    // the cycle; WaitTime is the cycle's wait.
    int16_t PollHoldOff = 0;
    bool KnobMoving = false;
    bool TuneButtonHeld = false;
    double WaitTime = 0.15;
    // Upkeep state. KnobDirection: 0 none, 1 down, 2 up.
    int16_t KnobIdleTicks = 0;
    int16_t KnobDirection = 0;
    int16_t PowerOnTicks = 0;
    int16_t KeepAliveTicks = 0;
    int16_t MeterReadTicks = 0;
    double AuditSeconds = 0;
    int16_t ScanTicks = 0;
    QString ScanFreqText;
    bool ModeBlinkOn = false;
    bool ModeBlinkPhase = false;
    int16_t ModeBlinkTicks = 0;
    bool SkimmerUpdatePending = false;
    int16_t SkimmerDelayTicks = 0;
    QString SkimmerLastFreq;
    // A signal was reported by alert and has not gone yet.
    bool ScanAlertSent = false;
    // Where the upkeep's desktop actions and level readings go; tests
    // install recorders.
    struct Desktop
    {
        virtual ~Desktop() = default;
        virtual bool hasDisplay();
        virtual bool activateWindow(const QString& title);
        virtual bool typeKeys(const QString& keys);
    };
    Desktop* desktop = nullptr; // null: the real desktop
    std::function<int()> levelPeak; // the audio peak 0..128; empty: the level meter's
    // Switches the large display: on when LDisplay is not shown (the
    // coloured labels take the places of the band, mode and tuning buttons),
    // off otherwise. The text is not used (RIGformLook.cpp).
    void DispLarge(const QString& text);
    // Switches the large display on, when it is not shown, without taking
    // the focus from the window the operator works in (speech support).
    void ShowLargeKeepingFocus();
    // ==== Modes (RIGformMode.cpp; the rules in BandPlan.h) ====
    // The mode setters: the mode caption, the mode buttons, the mode command.
    // All but SetCW switch the narrow filter off; CW, LSB and USB also check
    // the VFO box (Calculate).
    void SetUpper();
    void SetLower();
    void SetCW();
    void SetFM();
    void SetAM();
    void SetRTTY();
    // The automatic mode: while "Auto Mode" is ticked, the mode of the band
    // plan at the dial (BandPlan.h autoMode).
    void SetMode();
    // After tuning to a spot: the mode its comment names, else the band
    // plan's mode at the dial (whether or not "Auto Mode" is ticked). A rig
    // already in that mode is told nothing.
    void SpotMode(const QString& comment);
    // Every change of the mode caption: band memory, speech, the DDE
    // client, the TS-520 offset, the large display, the mode buttons. While
    // the panel is switched off it only hides the hint box.
    void Mode_Change();
    // Keeps the mode caption in the current band's memory slot.
    void ModeCH();
    // A client's panel after the server's "//Group2": mode buttons by the
    // caption, band edges and band plan.
    void MoreJunk();
    // Gives the labels of the large display their resting colours again
    // while it is shown.
    void SwitchColor(const QString& text);
    // The labels of the large display: a click switches band or mode, a
    // press speaks (HF bands and modes), hovering whitens the label and
    // shows its hint over the meter.
    void Red160_Click(); void Red80_Click(); void Red40_Click(); void Red20_Click(); void Red15_Click(); void Red10_Click();
    void Red160_MouseDown(int button); void Red80_MouseDown(int button); void Red40_MouseDown(int button);
    void Red20_MouseDown(int button); void Red15_MouseDown(int button); void Red10_MouseDown(int button);
    void Red160_MouseMove(); void Red80_MouseMove(); void Red40_MouseMove();
    void Red20_MouseMove(); void Red15_MouseMove(); void Red10_MouseMove();
    void seventeen_Click(); void Thirty_Click(); void Sixty_Click(); void twelve_Click(); void six_Click(); void two_Click();
    void LabelSixty_Click(); void LabelThirty_Click(); void LabelSeventeen_Click(); void LabelTwelve_Click();
    void LabelSix_Click(); void LabelTwo_Click(); void Label18_Click(); void Label19_Click(); void Label20_Click();
    void LabelSixty_MouseMove(); void LabelThirty_MouseMove(); void LabelSeventeen_MouseMove(); void LabelTwelve_MouseMove();
    void LabelSix_MouseMove(); void LabelTwo_MouseMove(); void Label18_MouseMove(); void Label19_MouseMove();
    void Label20_MouseMove(); void Label8_MouseMove();
    void GreenUSB_Click(); void GreenLSB_Click(); void GreenCW_Click(); void GreenFM_Click(); void GreenAM_Click();
    void GreenRtty_Click();
    void GreenUSB_MouseDown(int button); void GreenLSB_MouseDown(int button); void GreenCW_MouseDown(int button);
    void GreenFM_MouseDown(int button); void GreenAM_MouseDown(int button); void GreenRtty_MouseDown(int button);
    void GreenUSB_MouseMove(); void GreenLSB_MouseMove(); void GreenCW_MouseMove(); void GreenFM_MouseMove();
    void GreenAM_MouseMove(); void GreenRtty_MouseMove();

    // ==== Spots and streams near the dial (RIGformSpots.cpp; the rules in
    // DialSpots.h) ====
    // Shows the workable call of a spot at the dial over the entry screen's
    // call field; clears it once the dial is 0.15 kHz away.
    void FindSpot();
    // Walks the chart's markers leftwards from the dial and tunes to the
    // first one above it; any key stops the walk.
    void NXTSpot();
    // The Spot button: the band window of the dial's band, or the streams.
    void SSpot();
    // Lays the band's audio streams on the chart.
    void SpotStream();
    // The class row speaks the four classes at the dial, 2 s apart.
    void Label13_MouseDown(int button);
    // A chart marker: a press tunes to it (1 kHz above with the right
    // button), hovering shows and speaks its caption.
    void gh_MouseDown(int index, int button);
    void gh_MouseMove(int index);
    // Enter in the Add Spot box: stores a spot at the dial by hand.
    void UpDateCall();
    // The entity of a call for a hand-made spot ("" when none).
    QString GetPref(const QString& msg);
    // ==== Used by the voice commands ====
    // Rig polling off or on.
    void PollingOF();
    // The S-meter gauge's value.
    double Gauge1Value() const;
    // ==== end of the voice commands' block ====
    // The VFO A and VFO B buttons: their clicks have no action of their own.
    void VFOA_Click() {}
    void VFOB_Click() {}
    // The voice button: lights or puts out Command58, whose lit state opens
    // every panel handler's speech, and says so (RIGformToggles.cpp).
    void Command58_Click();
    // ==== CAT commands (RIGformCat.cpp; the rules in CatRules.h) ====
    // Sends a logical rig command ("XGETFREQ", "XLSB", "XFN1" ...): a link
    // client forwards the name to its server; otherwise, once the window has
    // been activated and a rig port is set, the current rig definition's
    // template is chosen, filled and written to the rig port in one write (to
    // an FT2000RC server as "A0:" pieces). The text argument is not used.
    void SendData(const QString& command, const QString& text = QString());
    // The names given to SendData, in order, kept only while the test hook
    // RigCallRecording is on.
    QStringList SentCommands;
    // Tunes VFO A to the dial (or, while serving a link request, to text):
    // the family's set-frequency command from the SetFreq template. A dial
    // that is not a frequency above 0, or one the template's digits cannot
    // hold, sends nothing. A client asks its server instead.
    void SendFreq(const QString& text = QString());
    // Tunes VFO B to text (kHz) through the Meter7 template.
    void SendFreqb(const QString& text);
    // Answers a program on the emulated rig port: "FA", "FB", "IF" or "AI"
    // with the dial frequency in the Kenwood form.
    void SendFreqx(const QString& query);
    // The Yaesu option-byte builder for a memory-write command; reports the
    // lamps it changes.
    QString SetBits(const QString& command, const QString& source);
    // Keys one CW character through the keying library, or asks the server.
    void SendChar1(int16_t speed, int16_t code, int16_t tone, int16_t speaker, int16_t line);
    // What the operator keyed on the WinKey's paddle (the characters the
    // keyer echoed): to the serving station as a linked client, keyed there
    // at the speed box's speed, and to the emulated rig port and its view in
    // the port monitor.
    void GetWInkey(const QString& keyed, const QString& speedText);
    // A lamp's new colour for the link clients (the window never serves:
    // nothing goes out); recorded for the port monitor.
    void LightOnOff(const QString& lamp, double colour);
    // A control's new state for the link clients (as LightOnOff).
    void EchoBack(const QString& command, const QString& value);
    // The reports of LightOnOff and EchoBack, kept only while RigCallRecording is on.
    QStringList LampReports;
    // The Pegasus start-up block went out since the last port slot choice.
    bool PegasusInitSent = false;
    // Bytes 1..4 of the last 32-bit frequency, two hex digits each.
    std::array<QString, 5> FreqByteText{};
    // Panel operations by name ("antt_Click"), kept only while RigCallRecording is on.
    QStringList PanelCalls;
    // Redraws the band chart's ticks for BandCode and hides the spot markers
    // 1 to 46, unless they are the spots of that band (RIGformChart.cpp).
    void ChartLines();
    // The chart's spot markers that would overlap are drawn in lanes one
    // above the other, each at its own frequency's place, so every spot of
    // a crowded stretch can be seen and clicked (RIGformChart.cpp).
    void spreadSpotMarkers();
    // The band whose spots the chart's markers show since the Spot button
    // asked for them (0: none); the band windows keep them current.
    int16_t ChartSpotsBand = 0;
    // Switches the slider column between the picture sliders and the scroll
    // bars holding the same values; ScrollSlidersShown tells which shows
    // (RIGformSlideSetup.cpp).
    void ShowSliders();
    // Enables the VFO B key, the function keys, the rig-function buttons and
    // the level sliders by the loaded rig's commands.
    void EnableEM();
    // Fits the panel to the loaded rig (enabling, slider slots, "IC" level
    // ranges), then reads the sliders' values back from the rig one request
    // at a time, each wait ending with its reply or after 0.6 s.
    void InitSlides();
    // Passes digital text typed here to the remote rig server ("//Dig" +
    // text + "@@") while this window is a client and the socket is
    // connected; the link lamp and the server kind are not asked.
    void SendDigital(const QString& text);
    // Loads and shows the rig chooser SelRig.
    void mnuSelRig_Click();

    // ==== Band, frequency and tuning (RIGformFreq.cpp, RIGformBand.cpp,
    // RIGformTune.cpp; the rules in BandPlan.h, the panel conventions in
    // RigPanel.h) ====
    // The edges of the current band in kHz (100 and 30000 under general coverage).
    double FromFreq = 0;
    double ToFreq = 0;
    // The dial in kHz as the last frequency send or band switch left it.
    double CurFreq = 0;
    // The tuning step in kHz of the knob and the tuning buttons (Channel shows it).
    double TuneStep = 0.05;
    // The pointer's X (twips) at the knob's last step.
    int16_t LastKnobX = 0;
    // The poll hold-off, knob and Skimmer state the tuning shares with the
    // poll tick and the upkeep are declared with them above.

    // The frequency box. A text written by code runs the chain at once (a
    // text written with FreqFromRig set only reaches VFOBText; a rig's own
    // report, DialFromRig, runs it without sending to the rig); text the
    // operator types runs it on Enter or on leaving the box. A frequency
    // shows with two decimals whoever writes it; a text that is no frequency
    // above 0 changes nothing.
    void FreqDisp_Change();
    // Keeps the dial as the base frequency of the current rig slot and port.
    void FreqDisp_DblClick();
    // Runs a frequency typed and not yet sent; otherwise sends nothing.
    void FreqDisp_LostFocus();
    // Takes the typed text as the dial (in its screen form) and runs the
    // chain; a text that is no frequency in range is refused with a message
    // (on leaving the box only when it was not refused at its Enter).
    void runTypedFrequency(bool leaving = false);
    // A right press speaks the dial.
    void FreqDisp_MouseDown(int button);
    // A press on the S-meter speaks its reading.
    void Gauge1_MouseDown(int button);
    // Brings band, edges, band plan, tuning bar and the rig in line with the dial.
    void FChange();
    // Records the dial, fills the VFO box and sends the dial to the rig.
    void CIt();
    // The dial from the VFO box: Calculate only checks it, Calculate1 writes it.
    void Calculate(const QString& text);
    void Calculate1();
    // Stores and shows the edges of BandCode (nothing under general coverage).
    void SetLimits(const QString& text);
    // Band plan text, class markers, band memory and band buttons for the dial.
    void SetPriv(const QString& text);
    // Takes the call of chart marker `index` into the entry screen.
    void UpdateFreq(int index);
    // The band switches: remembered or default frequency and mode, the mode
    // command, the band state refreshed.
    void setband10();
    void setband12();
    void SetBand15();
    void setband160();
    void setband17();
    void SetBand20();
    void setband220();
    void setband30();
    void setband35();
    void SetBand40();
    void setband440();
    void setband6();
    void setband60();
    void setband80();
    void setband2();
    // VFO choice on a press (button 1 left, 2 right, 4 middle); the set-up
    // replay presses with the left button.
    void VFOA_MouseDown(int button = 1);
    void VFOB_MouseDown(int button = 1);
    void VFOA_MouseMove();
    void VFOB_MouseMove();
    void VFO_MouseMove();
    // The VFO box with the TS-520 dial offset into Text3.
    void VFO_Change();
    // General coverage on: edges 100 to 30000 kHz.
    void GenClick(const QString& arg = QString());
    // The rig's own memories (nothing to keep).
    void SaveMem(const QString&) {}
    void GetMem(const QString&) {}
    // The tuning knob: press, drag (one step a move), release.
    void Label17_MouseDown(int button, double x, double y);
    void Label17_MouseMove(int button, double x, double y);
    void Label17_MouseUp();
    // The tuning bar's position to the dial.
    void HScroll();
    void HScroll1_Change();
    void HScroll1_Scroll();
    // The Tune button keys the transmitter through the entry screen.
    void TuneIt_Click();
    void TuneIt_MouseDown(int button);
    void TuneIt_MouseMove();
    // The sideband buttons.
    void LSB_Click();
    void USB_Click();
    void LSB_MouseDown(int button);
    void USB_MouseDown(int button);
    void LSB_MouseMove();
    void USB_MouseMove();
    // One tuning step up (AdjLeft) or down (AdjRight), stopping at the band
    // edge; the request goes to SendFreq unchanged.
    void AdjLeft(const QString& request = QString());
    void AdjRight(const QString& request = QString());
    // The hold-to-tune arrows: a left press steps until released or at the
    // band edge; another button steps once.
    void BlueLeft_MouseDown(int button);
    void BlueRight_MouseDown(int button);
    void Command22_MouseDown(int button);
    void Command28_MouseDown(int button);
    void BlueLeft_MouseUp();
    void BlueRight_MouseUp();
    void Command22_MouseUp();
    void Command28_MouseUp();
    void BlueLeft_MouseMove();
    void BlueRight_MouseMove();
    void Command22_MouseMove();
    // One step of the knob's dot round its ring: anticlockwise (Left) or
    // clockwise (Right); a dot off the ring stays. The text is not used
    // (RIGformKnob.cpp).
    void CircleLeft(const QString& text);
    void CircleRight(const QString& text);

    // ==== Panel look (RIGformLook.cpp, RIGformDisplay.cpp, RIGformKnob.cpp,
    // RIGformChart.cpp) ====
    // The band chart's ticks: 1 to 400 are drawn by ChartLines; 0 is the
    // fixed tick at the left end and 401 lies apart from the chart.
    std::array<ui::Label*, 402> Label6{};
    QFrame* Shape15 = nullptr;  // the knob's dot
    QFrame* Shape12 = nullptr;  // its shadow, 30 twips above and 60 left
    QFrame* Shape1 = nullptr;   // the display's background
    QFrame* Shape4 = nullptr;   // the smaller background at its lower left
    ui::Label* Label3 = nullptr; // "GMT:"
    ui::Label* Label4 = nullptr; // "TO" between the band edges
    // The white lines of the panel, Line7 to Line12 as elements 7 to 12.
    std::array<QFrame*, 13> Line{};
    ui::PictureBox* Picture8 = nullptr; // hidden: ChangeFontC draws into it
    // Steps PanelBackColor round 0, 1, &H808080, &H404040, &H404042, the
    // button-face colour, and repaints; the text is not used.
    void CaseB(const QString& text);
    // Replaces the button's caption by a picture of the text drawn white in
    // Picture8 (over whatever was drawn there before).
    void ChangeFontC(const QString& text, CandyButton* target);
    // The normal look after the large display: the hint box's geometry, the
    // buttons shown and the coloured labels hidden (the large display's
    // unload runs it).
    void RestoreFromLarge();
    // The knob's ring of nineteen dot positions {Top, Left} in twips, in
    // anticlockwise order.
    static const std::array<std::array<int, 2>, 19> KnobDotRing;


    // ==== Panel controls: power, link, polling, help (RIGformPower.cpp,
    // RIGformHelp.cpp), the function button array, selectors, antenna and
    // rig number (RIGformSelectors.cpp), function keys, memories, Auto Info,
    // noise reduction and meter face (RIGformFnKeys.cpp); the rules in
    // RigPanelRules.h ====
    // The power button: a left press switches the rig on or off (a client
    // asks its server), any other button re-arms the rig's start-up string.
    // The reply reader and the link replay a left press through it.
    void Command1_MouseDown(int button, int shift, double x, double y);
    void Command1_MouseMove();
    void Command1_MouseUp();
    // The link button (re)opens the remote rig link.
    void CandyButton2_Click();
    void CandyButton2_MouseMove();
    // "I Am A Client": off when ticked, else the address chooser.
    void IAAC_Click();
    // The polling button: left toggles polling, another button opens the
    // S-meter audit window (polling on).
    void Polling_MouseDown(int button = 1, int shift = 0, double x = 0, double y = 0);
    void Polling_Click();
    void Polling_MouseMove();
    // "Chat/ WI-FI Net", "Audio Streamer", "Start Remote Streamer".
    void Chat_Click();
    void ADS_Click();
    void ASR_Click();
    // The program started as the audio streamer (a file name, no folder).
    static inline const QString StreamerProgram = QStringLiteral("Quillbeam.exe");
    // While a lit function key is captioned "SPLT": VFO B on the dial while
    // transmitting, the dial asked for again afterwards.
    void Switch();
    // The help menu and the hint.
    void HP_Click();
    void Hints_Click();
    void SV_Click();
    void FTCL_Click();
    // The function button array; any caller and any button run the
    // element's action.
    void CandyButton1_MouseDown(int index, int button = 1, int shift = 0, double x = 0, double y = 0);
    void CandyButton1_MouseMove(int index);
    void CandyButton1_MouseUp(int index);
    // The selector labels.
    void Label7_Change(int index);
    void Label7_MouseDown(int index, int button);
    // The antenna and rig number buttons.
    void CandyButton3_Click();
    void CandyButton3_MouseMove();
    void CandyButton4_Click();
    void CandyButton4_MouseMove();
    // Function key n (1 to 9) and FF key n (1 to 5).
    void functionKey_Click(int n);
    void functionKey_MouseDown(int n, int button);
    void functionKey_MouseMove(int n);
    void functionKey_MouseUp(int n);
    void FF_Click(int n);
    void FF_MouseMove(int n);
    // Mem, Clear and Func.
    void Command23_Click();
    void Command23_MouseDown(int button);
    void Command23_MouseMove();
    void Command31_MouseDown(int button);
    void Command31_MouseMove();
    void Command25_MouseDown(int button);
    void Command25_MouseMove();
    // Auto Info, noise reduction and the meter face.
    void Command15_Click();
    void Command15_MouseMove();
    void Command15_MouseUp();
    void Command42_Click();
    void Command42_MouseMove();
    void Command42_MouseUp();
    void Command24_Click();
    void Command24_MouseDown(int button);
    void Command24_MouseMove();
    // The first left press of the power button since the load told a
    // client where it connects.
    bool ClientNoticeShown = false;
    // ==== The remote rig link (RIGformLink.cpp, RIGformLinkFT.cpp; the
    // reader's rules in LinkInterpreter.h) ====
    // The link button's work: "Disconn" takes the link down (panel dark,
    // listening again with ReverseConnect); any other caption connects to
    // LinkHost:LinkPort, waiting at most 10 s on the program clock.
    void ConnectIT();
    // The server ended the connection: the socket is closed (State 0, the
    // wait for it bounded to 2 s); lamp and caption wait for the tick.
    void Winsock2_Close();
    // A server connecting in while the window listens: taken only from
    // LinkHost's address; any other is closed and the listening goes on.
    void Winsock2_ConnectionRequest(int requestId);
    // Every arrival on the link: an FT2000RC client's text goes to
    // GetDataFT; otherwise the server's messages are applied to the panel.
    void Winsock2_DataArrival();
    // The FT2000RC client's arrival and its log-in phase.
    void GetDataFT();
    void GetData1FT(QString& text);
    // Listens on LinkPort for the server to connect in.
    void listenForServer();
    // A press on the clock speaks "GMT = " and the time.
    void RIGGMT_MouseDown(int button);
    // "REMAUD Streamer": starts the remote-audio client found at
    // RemoteAudioClientPath.
    void REMAUD_Click();
    QAction* REMAUD = nullptr;
    // The link's reader and its re-entry guard.
    riglink::Interpreter LinkRx;
    bool LinkRxBusy = false;
    // Bytes read from the link since the window loaded.
    qint64 LinkBytesRead = 0;
    // ==== Slider column (RIGformSliders.cpp) ====
    // Sliders 1 to 17 share one record each (SLD60MDL::Sliders). Every
    // handler stores the new value in the record before it asks SendData for
    // the slider's command, since SendData reads the value from the record.
    // The slider label: a click steps the bar under it by one (right button
    // down), inside the bar's range only; X in twips from the label's left.
    void Label2_MouseDown(int button, double x);
    void Label2_MouseMove();
    // The picture sliders (elements 1 and 3 to 17); X and Y in twips.
    void Picture6_MouseDown(int index, int button, double x, double y);
    void Picture6_MouseMove(int index, int button, double x, double y);
    void Picture6_MouseUp(int index, int button, double x, double y);
    // The arrow keys (37 to 40) move the record and picture only.
    void Picture6_KeyDown(int index, int keyCode);
    void Picture6_LostFocus(int index);
    // The slider covers: a press acts as the slider's on/off key, hovering
    // shows the slider's caption and value.
    void Picture10_MouseDown(int index, int button);
    void Picture10_MouseMove(int index);
    // The scroll-bar sliders of the array VScroll1 (elements 1, 2, 3, 12..16).
    void VScroll1_Change(int index);
    void VScroll1_Scroll(int index);
    // The slider-type button.
    void Command29_Click() {}
    void Command29_MouseMove();
    // The level bars: CW tone, miscellaneous level, gains, power, filter, notch.
    void VScroll2_Change(); void VOX_Change(); void AFGain_Change(); void RFGain_Change();
    void PGain_Change(); void Filter_Change(); void KNotch_Change();
    void VScroll2_Scroll(); void VOX_Scroll(); void AFGain_Scroll(); void RFGain_Scroll();
    void PGain_Scroll(); void Filter_Scroll(); void KNotch_Scroll();
    // Any level bar losing the focus hides the value box.
    void LevelBar_LostFocus();
    // The CW speed bar (slider 17): its change moves picture slider 17 only;
    // dragging it sets the main window's CW speed bar.
    void VScroll4_Change();
    void VScroll4_Scroll();
    void CWspeed_MouseMove();
    // A client sends a slider value to its server: "//Slider" + link name
    // ("Slider(6)") + "*" + value + "@@", only while the link is up.
    void SendSlider(const QString& linkName, double value);
    // A slider value from the server, for the client's link reader: taken
    // into the record and the picture unless a picture slider is held.
    void ServerSliderValue(const QString& linkName, const QString& value);

    // ==== Beat frequency and zero-beat tone (RIGformBeat.cpp) ====
    void HScroll2_Change();
    void Label21_Change();
    void Label21_MouseDown(int button);
    // Starts the zero-beat tone at the beat frequency, or stops it.
    void SpotTone_Click();
    void SpotTone_MouseMove();
    bool BeatToneOn = false;

    // ==== RIT, XIT and the narrow filter (RIGformRit.cpp) ====
    // The RIT button: the lamp first, then "XRIT" (its on or off form).
    void Command54_Click();
    void Command54_MouseMove();
    // The step buttons send their command at once and every 0.2 s while
    // held with the left button; any release ends the repeat.
    void Command59_MouseDown(int button); void Command60_MouseDown(int button);
    void Command61_MouseDown(int button); void Command62_MouseDown(int button);
    void Command59_MouseUp(); void Command60_MouseUp(); void Command61_MouseUp(); void Command62_MouseUp();
    void Command59_MouseMove(); void Command60_MouseMove(); void Command61_MouseMove(); void Command62_MouseMove();
    // The narrow filter: NarrowOn and its lamp Nar1, "NA01;"/"NA00;" for
    // FT-DX rigs, the practice noise swapped to match.
    void Command39_Click();
    void Command39_MouseMove();
    // ==== Tuning steps, bands, base, lock, general coverage and scan
    // (RIGformSteps.cpp) ====
    // The mouse wheel over the window: a rotation above 0 steps up, any
    // other down; the wheel's press switches the step between .05 and 1.
    void MouseWheel1_Wheel(int rotation);
    void MouseWheel1_Press();
    // The tuning bar has the focus (a change then tunes when AUTOHSCROLL1=TRUE).
    bool TuneBarFocus = false;
    void HScroll1_GotFocus() { TuneBarFocus = true; }
    void HScroll1_LostFocus() { TuneBarFocus = false; }
    // The marker's place on the chart for the tuning bar's value (220 twips
    // when the bar has no range).
    double markerHome() const;
    // A click on the waterfall tunes to the signal under the pointer (x in twips).
    void Picture9_MouseDown(int button, double x);
    void VScroll3_Change();
    // The up and down buttons, the violet arrows and the fast-tune buttons.
    void Command26_Click();
    void Command27_Click();
    void Command26_MouseDown(int button);
    void Command27_MouseDown(int button);
    void Command26_MouseUp();
    void Command27_MouseUp();
    void Command26_MouseMove();
    void Command27_MouseMove();
    void VioletRight_Click();
    void VioletUp_Click();
    void VioletRight_MouseDown(int button);
    void VioletUp_MouseDown(int button);
    void VioletRight_MouseUp() { TuneButtonHeld = false; }
    void VioletUp_MouseUp() { TuneButtonHeld = false; }
    void VioletRight_MouseMove();
    void VioletUp_MouseMove();
    void Command51_MouseDown(int button);
    void Command52_MouseDown(int button);
    void Command51_MouseUp();
    void Command52_MouseUp();
    // The "Gen" label: general coverage on, band 20.
    void YellowGen_Click();
    void YellowGen_MouseDown(int button);
    void YellowGen_MouseMove();
    // The fifteen band buttons (b is one of them).
    void bandButton_MouseDown(const CandyButton* b, int button);
    void bandButton_Click(const CandyButton* b);
    void bandButton_MouseMove(const CandyButton* b);
    void command47_MouseUp() { TuneButtonHeld = false; }
    // The step buttons .05, 1, 10 and 100 kHz.
    void Command16_Click();
    void Command17_Click();
    void Command18_Click();
    void Command14_Click();
    void stepButton_MouseDown(const CandyButton* b, int button);
    void stepButton_MouseMove(CandyButton* b);
    // Base, Lock and Gen. The set-up replay presses Lock and Gen.
    void Command38_Click();
    void Command38_MouseDown(int button);
    void Command38_MouseMove();
    void Command41_MouseDown(int button = 1);
    void Command41_MouseMove();
    void Command35_Click();
    void Command35_MouseDown(int button);
    void Command35_MouseMove();
    // The Scan button opens the scan window with a range for the dial's band.
    void Command37_MouseDown(int button);
    void Command37_MouseMove();

    // ==== Display, voice, spectrum, streaming, mode and skimmer toggles,
    // the menu's window openers and the stay-on-top box (RIGformToggles.cpp) ====
    // Position in the S button's cycle of eight display colours.
    int16_t ScreenColourStep = 0;
    void Command43_Click();
    void Command43_MouseDown(int button);
    void Command43_MouseMove();
    void Command44_Click();
    void Command44_MouseDown(int button);
    void Command44_MouseUp();
    void Command44_MouseMove();
    // The panel spectrum on or off; a right press opens the spectrum set-up.
    // The set-up replay presses it with the left button.
    void Command57_MouseDown(int button = 1);
    void Command57_MouseMove();
    void Command58_MouseMove();
    // Streaming on or off (a client of the own rig server does nothing).
    void Command40_Click();
    void Command40_MouseDown(int button);
    void Command40_MouseMove();
    void Command32_Click();
    void Command32_MouseDown(int button);
    void Command32_MouseMove();
    void CW_Click();
    void CW_MouseDown(int button);
    void CW_MouseMove();
    void Command30_Click();
    void Command30_MouseMove();
    void DGT_Click();
    void AMScb_Click();
    void antt_Click();
    void BTS_Click();
    void CmdSetup_Click();
    void DebugWindow_Click();
    void MA_Click();
    void MME_Click();
    void Memories_Click();
    void StreamA_Click();
    void XT_Click();
    void Front_Click();
    void Front_MouseDown(int button);
    void Front_MouseMove();
    void Image1_MouseMove();
    void Label9_MouseMove();

    // ==== Panel text boxes and the transmit speech (RIGformTextBoxes.cpp) ====
    void Text2_MouseDown(int button);
    // Leaving the box writes the VFO box back; the power button then takes
    // the focus, unless the operator moved on with Tab or Shift+Tab.
    void Text3_LostFocus(bool byTab = false);
    // Enter stores the function memory with the box's text and hides the box.
    void Text5_KeyDown(int index, int keyCode);
    void Text5_MouseDown(int index, int button);
    void Text6_MouseMove();
    void MsgArea_Change();
    void TuneIt_MouseUp();
    void VFOBText_MouseMove();

    // ==== Spot buttons (RIGformSpotButtons.cpp) ====
    void Command45_Click();
    void Command45_MouseDown(int button);
    void Command45_MouseMove();
    // Deletes the spot at the dial (or 1 kHz below it) and tunes to the next.
    void Command46_Click();
    void Command46_MouseDown(int button);
    void Command46_MouseUp() { TuneButtonHeld = false; }
    void Command46_MouseMove();
    void Command49_Click();
    void Command49_MouseDown(int button);
    void Command49_MouseMove();
    // Walks the chart's markers rightwards from the dial and tunes to the
    // first one below it; any key stops the walk.
    void Command50_Click();

protected:
    // Losing the activation hides the hint box.
    void changeEvent(QEvent* event) override;

private:
    // Polling helpers (RIGformPoll.cpp, RIGformUpkeep.cpp).
    bool bytesWaiting() const;
    void upkeepStartup();
    void upkeepKeepAlive();
    void upkeepLevel();
    void upkeepFunctionLevel();
    void upkeepScan();
    bool upkeepBlink();
    void upkeepSkimmer();
    void writeToRig(const QByteArray& bytes);
    bool upkeepRunning_ = false;
    bool skimmerNoDisplayTold_ = false;
    // CAT command helpers (RIGformCat.cpp).
    bool chooseCommand(QString& name, QString& working);
    void sendPart(const QString& part, bool twoParts, QString& savedDial, QByteArray& lastOutput);
    void writeRigPort(const QByteArray& bytes, bool frequency);
    void writeHeldFrequency();
    void sendFreqCommon(const QString& text, bool vfoB);
    // Asks for VFO A's frequency send so far: a step that moved the dial
    // sends only when the dial's own change did not.
    int freqSendsAsked_ = 0;
    // The rig port's watch (RIGformPorts.cpp).
    bool openRigPort();
    void rigPortLost(const QString& why, bool wasOpen);
    void rigPortAnswered();
    void countUnansweredPoll();
    void tellRigPort(const QString& text, bool trouble);
    RigPortState rigPortState_ = RigPortState::Fine;
    int unansweredPolls_ = 0;
    bool answeredSincePoll_ = true;
    // The dial holds the frequency of the window's position file, not yet
    // reported by the rig nor set here since.
    bool dialFromFile_ = false;
    // The rig started talking while its display was dark: the panel is
    // switched on for a rig that is on already.
    bool powerOnByTraffic_ = false;
    void switchOnByTraffic();
    bool rigPortReady() const;
    bool debugShown() const;
    // Emulated rig port helpers (RIGformEmuPort.cpp).
    class EmuPortHost;
    // Dial, mode, VFO and transmit state as the emulated port reports them.
    emuport::PanelState emulatedPanel() const;
    // An answer on the emulated port (while a program is attached) and in
    // the port monitor's virtual views.
    void writeEmulatedPort(const QString& answer);
    // The frequency command held while the rig port still carries the last
    // one: a newer one replaces it.
    QByteArray heldFrequency_;
    QTimer* heldFrequencyTimer_ = nullptr;
    QElapsedTimer portClock_;
    double portBusyUntil_ = 0;
    void buildControls();
    void buildLook();
    void applyPosFile();
    void bandDefaults();
    void markSlot(int slot);
    void requestFrequency();
    bool voiceLit() const;
    void say(const QString& text);
    void focusEntryCall();
    void installKeyPreview();
    void connectLink();
    // Puts the link lamp out with its resting colour (green).
    void linkLampOut();
    void setLinkLampColour(uint32_t oleColour);
    // Applies the messages in their order, yielding between passes; false
    // when the arrival must end (the lamp went out or the window went).
    bool applyLinkMessages(std::vector<riglink::Message> messages);
    void applyLinkMessage(const riglink::Message& m);
    void applyLampMessage(const QString& name, const QString& value);
    void applyEchoMessage(const QString& name, const QString& value);
    void linkSliderValue(int slider, const QString& value);
    QObject* keyPreview_ = nullptr;
    platform::DdeServer* ddeService_ = nullptr;
    void buildMenu();
    // The meter label and the TS-520 dial offset after a rig name is known.
    void applyRigName();
    // Band, frequency and tuning helpers.
    void connectDial();
    void connectTuning();
    void connectModes();
    void connectSpots();
    void connectSteps();
    void connectToggles();
    void connectTextBoxes();
    void connectSpotButtons();
    // One pass of a held tuning button: the VFO box and the dial move one
    // step (a connected client echoes the dial when echo is set); at the
    // band edge the dial takes the edge, the VFO box its step back, the hold
    // ends and the answer is false. Otherwise the dial goes to the rig.
    bool heldStep(bool up, bool echo, const QString& request);
    void fastTune(bool up, int button);
    void walkSpots(bool rightwards);
    void stepButton(CandyButton* pressed, double step, const QString& text);
    void setMode(int mode, bool fromLabel);
    void switchBand(int16_t code);
    void stepDial(bool up, const QString& request);
    void holdToTune(bool up, int button);
    void releaseArrow();
    void FindBand();
    void chooseVfo(bool vfoB, int button);
    bool freqDispTyped() const;
    QString refusedDial_; // the typed dial text last refused
    // Panel controls, part 1.
    void connectPanelControls();
    void powerOn();
    void powerOff();
    void writePowerString(const QString& text);
    void selectorPress(int index);
    void speakElementState(int index);
    // Slider column helpers (RIGformSliders.cpp, RIGformBeat.cpp, RIGformRit.cpp).
    void connectSliders();
    void levelBarChange(int slider);
    void levelBarScroll(int slider);
    void showSliderValue(const QString& text, int left, int top, bool toFront);
    void stepRepeat(int mouseButton, const QString& command);
    // Owns the zero-beat tone's sound buffer; goes with the window.
    QObject* beatTone_ = nullptr;
};
