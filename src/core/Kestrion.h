#pragma once
// The main window: the operator's main screen and the program's shared
// service object. Its controls are declared and built here, in one place;
// its member functions live in the folders of the areas they belong to.
#include "core/startup/StartupState.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QTableView>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Lines 3 to 43 of the main window's position file, as read at start-up
// (index = line number; lines 1 and 2 place the window).
struct KestrionPosMarks
{
    std::array<int16_t, 44> value{};
    int linesRead = 0;
};

// A control array: the elements a window has, by their index.
template <class T> class ControlArray
{
public:
    T* operator[](int index) const { return items_.at(index); }
    void add(int index, T* control) { items_[index] = control; }
    bool has(int index) const { return items_.count(index) != 0; }
    const std::map<int, T*>& items() const { return items_; }

private:
    std::map<int, T*> items_;
};

class LogView;
namespace membercheck {
struct Record;
}
namespace platform {
class Recordset;
class DdeServer;
class CommPort;
}

namespace platform {
class Recordset;
}

class Kestrion : public ui::Form
{
    Q_OBJECT
public:
    Kestrion();
    ~Kestrion() override;

    // ---- Profile (start-up, Algorithm A) ----
    static inline QString CommandLine;
    static inline QString IniPath = QStringLiteral("KESTRION.INI");
    static inline QString PosPrefix;
    struct Profile
    {
        QString iniPath;
        QString posPrefix;
    };
    // The settings file and position-file prefix of a command line.
    static Profile ProfileFor(const QString& commandLine);
    // Sets IniPath and PosPrefix from CommandLine and copies KESTRION.INI to
    // a new profile's settings file.
    static void ChooseProfile();

    // ---- Life cycle ----
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Paint() {}
    void Form_Resize();
    // Unloads every other window, the wait window last.
    void UnloadStuff();
    // Start-up ended the program (run marker found, start-up failure).
    int16_t StartAborted = kFalse;
    // This copy wrote the run marker; only then does its shutdown delete it
    // (a second copy never touches the marker of the copy that runs).
    bool RunMarkerWritten = false;
    // A termination request (a signal): during the load the start ends as an
    // aborted start, which writes no settings; afterwards the window closes
    // through the shutdown sequence.
    void EndOnRequest();
    // Key preview: the main window sees keys before its controls.
    bool KeyPreview = false;

    // How the process ends: every end goes through here. The program installs
    // an ender that ends the process at once; tests leave it empty and read
    // ProgramEnded and ExitCode.
    static void EndProgram(int code);
    static inline std::function<void(int)> ProcessEnder;
    static inline bool ProgramEnded = false;
    static inline int ExitCode = 0;
    // The random numbers of start-up (0 <= value < 1); tests replace them.
    static inline std::function<double()> Rnd;
    // What the start waited of its random delay, in seconds, beyond the
    // work since the program began and the prefix table's read, which fill
    // the delay's beginning.
    double StartDelayWaited = 0;
    // The name of the development marker file: while it exists a left-over
    // run marker is ignored.
    static QString DevMarkerFile() { return QStringLiteral("QVKDEV.MRK"); }

    // ---- Position files ----
    using PosMarks = KestrionPosMarks;
    static inline PosMarks OpenMarks;
    void CheckPOS();
    void DelPosStuff();
    // Reads Kestrion.Pos into the window and OpenMarks; writes it at shutdown.
    void ReadPosFile();
    void WritePosFile();
    // Applies the marks just read (the stay-on-top box of line 16, and the
    // saved tab when the file was complete), and gathers them for writing.
    void ApplyPosMarks(bool complete);
    PosMarks CollectPosMarks() const;

    // ---- Settings ----
    // Reads the main window's keys of the settings file; mode "SPEED" leaves
    // out the contest pointer file.
    void Initialize(const QString& mode);
    // Rewrites the main window's keys of the settings file.
    void SaveInit(const QString& text);
    // CW timing calibration.
    void GetSpeed(const QString& text);
    // The check of the log name that USEDATABASE= gives, with the wait for
    // another choice when that log does not exist.
    void LogNameCheck();
    // True when the log box names no log of the operator's own: it is empty,
    // or it names the shipped blank log, which is a fall-back and never the
    // place for the operator's contacts.
    static bool NoOwnLog(const QString& logText);
    // Asks the operator for the name of the log the contacts go into,
    // offering one made from the own call; a cancelled or refused answer
    // takes the offer. The log is made when it does not exist and its name
    // goes into the log box.
    void ChooseOwnLog();

    // ---- Station defaults ----
    // "&Defaults": opens the station defaults window for editing.
    void defaults_Click();
    QMenu* setup = nullptr;        // "&Setup"
    QAction* defaults = nullptr;   // "&Defaults"
    // The nine program launchers of the Applications menu, elements 1 to 9
    // (funf1 to funf9); the station defaults window sets their captions.
    std::array<QAction*, 10> funf{};

    // ---- Main clock ----
    void Timer2_Timer();
    // The UTC time and date labels (and the rig window's clock) as the
    // clock reads now: each tick, and at once when the window is made, so
    // that they never show a time that is not the clock's.
    void ShowUtcClock();
    void GMT_Change();
    void GMT_MouseDown(int button, int shift, double x, double y);
    void GMTdate_MouseDown(int button, int shift, double x, double y);

    // ---- Grid longitude step ----
    QVariant CalcLonint(QVariant& first, const QVariant& second);

    // ---- Operations of other areas that start-up, the clock and shutdown call ----
    // Log store and contests.
    void SetDataBase(const QString& text);
    void GetScore(const QString& text);
    // Whether the open log's score file is there and could be read whole.
    bool ScoreFileRead();
    // The score file beside the log was written for another contest than
    // the log's own (the program ended while another name stood in the
    // contest box): its numbers are not this log's score.
    bool ScoreFileOfAnotherContest();
    void SaveScore(const QString& text);
    // Writes the score line to the score file of the log at logPath (a file
    // name or a path): the log switch keeps the score of the log it leaves.
    void saveScoreOf(const QString& logPath);
    void FillCombo();
    void GetSet(const QString& text);
    void InitRig(QString& text);
    void ClearScreen(QString& text);
    // The multiplier matrix of the results page: "YES" lists only what is
    // still needed, anything else the whole matrix.
    // A save asks without the contest refresh (which clears the fields).
    void DispResults(const QString& text, bool duringSave = false);
    // The results page's matrix text changed: the results window mirrors it.
    void Results_Change();
    // The section check of a list key: the suffix under which a section is
    // also recorded. No section needs one, so it is always empty.
    QString ChkSTJ(const QString& key);
    // Main window fields, menus and look-ups.
    void GetQrz(QString& text);
    void MinAllForms();
    void MaxAllForms();
    void RRCA_Click();
    // The Applications menu's program launchers.
    void funf1start_Click();
    void Starttwo_Click();
    void funcf1AS_Click();
    void AStartTwo_Click();
    void funf3_Click();
    void funf4_Click();
    void funf5_Click();
    void funf6_Click();
    void funf7_Click();
    void funf8_Click();
    void funf9_Click();
    // Launcher n's Start (or, with autoStart, the start when its Auto Start
    // is switched on).
    void launchApp(int n, bool autoStart);
    // "Digital Interface", the transmit check box and "Exit".
    void RTTYP_Click();
    void XMTing_Click();
    void XT_Click();
    QAction* XT = nullptr;
    // The contest chooser, the band totals, the Country item and the country box.
    void bindContestChooser();
    void ContestCombo_Change();
    void ContestCombo_Click();
    void ContestCombo_GotFocus();
    void ContestCombo_LostFocus();
    // A contest chosen in the box, by Enter or a pick from its list: loaded
    // at once, as leaving the box loads it, so that what the box shows is
    // the contest loaded.
    void ContestCombo_Choose();
    void ContTotal_DblClick(int index);
    void country_Click();
    void DispCountry_Change();
    QAction* country = nullptr;
    // The operator field, its log filter, the bonus and power multiplier
    // boxes and "Dupe Ignore Band".
    void bindOperatorFields();
    void Op_GotFocus();
    void Op_KeyPress();
    void Op_LostFocus();
    void OpOnly_Click();
    void Bonus_LostFocus();
    void PWM_LostFocus();
    void DupIF_Click();
    void Command11_MouseDown(int index, int button, int shift, double x, double y);
    // Sending (src/sending). When set, SendChar1 hands every character here
    // instead of keying it: the tests of other areas watch what would be keyed.
    static inline std::function<void(int16_t speed, int16_t character, int16_t tone, int16_t speaker, int16_t mode,
                                     int16_t timing)>
        KeyingLibrarySendChar;
    virtual void SendChar1(int16_t speed, int16_t character, int16_t tone, int16_t speaker, int16_t mode,
                           int16_t timing);
    virtual void SendFkey(const QString& message);
    virtual void SendBoth(const QString& message);
    virtual void SendRTTYFun(const QString& message);
    virtual void SendVoice(const QString& player, const QString& message);
    virtual void SendSynth(QString& message);
    virtual void PracticeMode(const QString& text);
    QByteArray ConvertHex(const QString& hex);
    void Resend();
    void TESTIT(const QString& definition);
    // Expands the message's tags (empty after a failure it reported).
    QString InsertTag(const QString& message, const QString& hisCall, bool forKeyNotation = false);
    QString ClearTag(QString& text);
    // Leaves the spoken spelling in PronouncedText.
    void Pronounce1(const QString& text);
    // The keyer port: opened on port p with the WinKey set-up; the set-up;
    // its receive handler; the WinKey's host close at shutdown.
    void OpenPort(int port);
    void InitWinkey();
    void MSComm1_OnComm();
    // A wheel turn over the main window: the rig one step up (rotation 0 or
    // less) or down.
    void MouseWheel1_MouseWheel(int rotation);
    void bindWheel();
    void CloseWinKey(int port);
    // Waits secondsPerChar for every character of the text; returns "1".
    QString PauseIt(double secondsPerChar, const QString& text);
    // CW played as sound (src/sending/KestrionDigital.cpp): one character;
    // one Morse pattern on a slot (volume: the slider's for slot 1); the
    // collected patterns rendered into test_Wave.wav on "*"; the old
    // pass-counting delay.
    virtual void sendwave(int16_t code, double speed, int buffer, double volume);
    void DelayTwo(const QString& pattern, double speed, int buffer, double& volume);
    virtual void sendwavex(const QString& message);
    void Gentone(const QString& patterns);
    void delayit(const QString& pattern, double& speed, int buffer);
    // The own RTTY program's sender; HamScope's DDE items.
    virtual void SendQVKRTTYFun(const QString& message);
    void GetRTTY(const QString& item);
    void SendRTTY(const QString& message);
    // Run start and spot; operations kept without effect.
    void StartRun();
    void SendSpot();
    void ShowEm() {}
    void StartENT() {}
    void ShrinkIt() {}
    void ExpandIt() {}
    void SetVolumeX() {}
    // The last synthesiser message was spoken to its end (not given up).
    bool SynthCompleted = true;
    // The F-key definition boxes; the one clicked last.
    void CF2_Click(int index);
    int LastClickedCF2 = -1;
    // Keyer set-up boxes.
    void Practice_Click();
    void QRN_Click();
    void Paddle_Click();
    void SKey_Click();
    void SpeakerYN_Click();
    void UseP_Click(int index);
    // ---- Keyer panel (src/sending/KestrionKeyerPanel.cpp) ----
    // Route boxes, the keyer panel's PC Speaker box, the mode options (Click
    // on selection, MouseUp on release), speech echo and hints of the panel's
    // boxes (box: keyerpanel::Box), and the paddle input tick.
    void CWKEY_Click();
    void RttyKeyer_Click();
    void VoiceKeyer_Click();
    void VSynth_Click();
    void PCSPKR_Click();
    void Option5_Click(int index);
    void Option5_MouseUp(int index);
    void KeyerBox_MouseDown(int box, int button);
    void KeyerBox_MouseMove(int box);
    void Option5_MouseDown(int index, int button);
    void Option5_MouseMove(int index);
    void Timer1_Timer();
    ui::CheckBox* PCSPKR = nullptr;
    // Speed and tone twins: a slider's change (keyerpanel::SliderId) carries
    // the value to its twins and boxes; the keyer panel's speed box sends the
    // speed command to the keyer. The practice tab's speed and tone boxes.
    void SpeedSlider_Change(int slider);
    void CWspeed1_Change();
    QLineEdit* CWspeed2 = nullptr;
    QLineEdit* Sendtone2 = nullptr;
    // The receive-maximum, volume and separation sliders; the separation box
    // and the practice speed box (copied into the CW practice window); the
    // tone sliders leaving the focus (the practice tone is rebuilt during QRN
    // practice); speech echo and hints of the speed and tone boxes (box:
    // keyerpanel::SpeedBoxId).
    void HScroll2_Change();
    void HScroll4_Change();
    void VScroll4_Change();
    void Gap_Change();
    void CWspeed2_Change();
    void ToneSlider_LostFocus();
    void SpeedBox_MouseDown(int box, int button);
    void SpeedBox_MouseMove(int box);
    QLineEdit* Gap = nullptr;
    // The practice simulator's pile-up box.
    void PileCB_Click();
    // ---- Keyer panel commands and launchers (src/sending/KestrionKeyerCommands.cpp) ----
    void QND_Click();
    void DDD_Click();
    void dfds_Click();
    void SoundD_Click();
    void DelLog_Click();
    void ImpAdifF_Click();
    void Phrases_Menu_Click();
    void ShortWave_Click();
    void SP_Click();
    void VoiceK_Click();
    void DigiMode_Change();
    void DigiMode_LostFocus();
    void DigiMode_DblClick();
    void DigiMode_MouseDown(int button);
    void DigiMode_MouseMove();
    void Text10_Change(int index);
    void Text10_MouseDown(int index, int button);
    void Text10_MouseMove(int index);
    void Visiblex_Click();
    void Visiblex_MouseDown(int button);
    void Visiblex_MouseMove();
    void SendBox_KeyUp(int& keyCode, int shift);
    void SendBox_LostFocus();
    void Data1_MouseDown(int button);
    void Text9_MouseMove();
    void Text8_MouseMove();
    // Fetches a file from the internet into the program folder; false when
    // nothing was fetched (the fetch reports its own failure).
    virtual bool DownloadFile(const QString& address, const QString& localFile);
    QAction* QND = nullptr;          // "Quenodel"
    QAction* DDD = nullptr;          // "Download Latest CTY.DAT file (internet)"
    QAction* dfds = nullptr;         // "Download Latest Master Check File (internet)"
    QAction* SoundD = nullptr;       // "Sound Device"
    QAction* DelLog = nullptr;       // "Delete a Log"
    QAction* ImpAdifF = nullptr;     // "Import ADIF File"
    QAction* Phrases_Menu = nullptr; // "Phrases"
    QAction* ShortWave = nullptr;    // "Short Wave list"
    QAction* SP = nullptr;           // "Spectrum Analyser/Decoder"
    QAction* VoiceK = nullptr;       // "&Voice Keyer"
    ControlArray<QLineEdit> Text10;  // 0 mirrors DigiMode, 1 the CW speed box of the hints
    QPushButton* Visiblex = nullptr; // "Visible"
    QPlainTextEdit* Send_Box = nullptr; // the CW output box
    QPlainTextEdit* Rcv_Box = nullptr;  // the practice copy, typed by the operator
    // Main window pages.
    void SSTab1_Click(int previousTab);
    // DDE service.
    void INITDDE();
    void DDEUnload();
    // The station network's shared log: the whole log sent to the relay on
    // another station's request; a received record applied to this log (false
    // when the message is malformed: nothing is stored); a received delete
    // applied (false when malformed).
    void SendUpdate();
    bool StripDBFields(const QString& message);
    bool NetDel(const QString& message);
    // The DDE rig service ("HRD_RADIO_000", "HRD_CAT"): tells its advise
    // clients of a frequency change (the argument is not used) and of a mode
    // change.
    void SendDDE(int unused = 0);
    void SendModeAdvise();

    // ---- Practice simulator (src/sending/practice/KestrionPractice.cpp) ----
    // The extra-caller step and the simulated station's reply.
    virtual void PracticeModex(const QString& text);
    virtual void Reply(const QString& msg);

    // ---- Controls ----
    QMenuBar* MenuBar;
    QMenu* WindowsMenu;
    QMenu* ApplicationsMenu;
    // Window toggles of the menus that start-up ticks.
    QAction* commwindow;    // "Packet or Telnet"
    QAction* AntCont;       // "Antenna Control"
    QAction* PLookup;       // "Partial Call"
    QAction* QRZW;          // "Address"
    QAction* SSTVX;         // "Slow Scan TV"
    QAction* RTTYP;         // "PSK and RTTY"
    QAction* USMAP;         // "North America Map"
    QAction* USMAP1;        // "North America Map 2"
    QAction* SpotLog;       // "Spot Log"
    QAction* Display_Map;   // "World Map"
    QAction* QSORate_Menu;  // "QSO Rate"
    QAction* QSORate1_Menu; // "QSO Rate 2"
    QAction* GraphDisp;     // "Spots"
    QAction* STAT;          // "Statistics"
    QAction* Multx;         // "Multipliers"
    QAction* ResultsWin = nullptr; // "Results"
    QAction* LogBrowse = nullptr;  // "Log Browser"
    QAction* VCMD;          // "Voice Commands"
    QAction* ESCreen;       // "Entry Screen"
    QAction* RIG1;          // "Rig Control"
    QAction* MaxAll;        // "Hide All" / "Show All"
    QAction* funcf1AS;      // "Auto Start" of program 1
    QAction* AStartTwo;     // "Auto Start" of program 2
    QAction* funf1start = nullptr; // "Start" of program 1
    QAction* Starttwo = nullptr;   // "Start" of program 2

    // The four title lines are elements 5 to 8.
    ControlArray<QLineEdit> myRST;
    // UTC time and date, written once a second.
    ui::Label* GMT;
    ui::Label* GMTdate;
    // The log database in use.
    QLineEdit* UsingDataBase;
    ui::ComboBox* ContestCombo;
    QLineEdit* CCount;      // "Total Contacts"
    QLineEdit* Op;          // "Operator"
    ControlArray<QLabel> Label18;    // element 1: "Multiuser"
    ControlArray<QLabel> NotFound;   // element 0: "Click on File then New to select a contest"
    ControlArray<QPushButton> Command11; // element 7: "Clear Rec Lock"
    QPlainTextEdit* Text9;  // the record-lock notice
    QLineEdit* Text8;       // the DDE rig service's last hertz value, "X" on either side
    // The F-key buttons, hidden on the Contest Log page.
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command10;
    QPushButton* Command27;
    // Pages: 0 Daily Log, 1 Memo Pad, 2 Contest Log, 3 Functions, 4 Results,
    // 5 CW Practice, 6 Off Hours.
    QTabWidget* SSTab1;
    ControlArray<ui::CheckBox> UseP; // element 1: "F", the stay-on-top box
    // Keyer routes and keyer set-up boxes.
    ui::CheckBox* CWKEY;
    ui::CheckBox* VoiceKeyer;
    ui::CheckBox* VSynth;
    ui::CheckBox* RttyKeyer;
    ui::CheckBox* SpeakerYN;
    ui::CheckBox* Practice;
    ui::CheckBox* QRN;
    ui::CheckBox* Paddle;
    ui::CheckBox* SKey;
    QLineEdit* CWspeed;
    QLineEdit* SendTone;
    QLineEdit* DigiMode;
    QLineEdit* CallSign;
    QLineEdit* RcvMax;
    QLabel* Label19;
    ui::ScrollBar* VScroll1;  // CW speed
    ui::ScrollBar* VScroll2;  // the CW speed written as CWSPEED=
    ui::ScrollBar* VScroll3;  // CW tone
    ui::ScrollBar* VScroll4;  // CW gap
    ui::ScrollBar* HScroll1;  // CW speed
    ui::ScrollBar* HScroll2;  // practice receive speed
    ui::ScrollBar* HScroll3;  // CW tone
    ui::ScrollBar* HScroll4;  // volume
    // The hourly rate boxes, elements 0 to 5, and their total.
    ControlArray<QLineEdit> HrCnt;
    QLineEdit* HrTot;
    // The multiplier matrix of the results page (fixed pitch).
    QPlainTextEdit* Results;
    // The keyer serial port, the sound CW speed, the "Send" box, the last
    // contacts and the phonetics box UseP[0]. (The practice speaking time
    // SAdjust and the F-key definition boxes CF2 are in the contest block.)
    platform::CommPort* MSComm1;
    QLineEdit* CWspeed1;
    ui::CheckBox* Check1;
    ui::ComboBox* LastCont;
    // The 10 ms paddle timer and the main clock.
    ui::Timer* Timer1;
    ui::Timer* Timer2;


    // ==== Log store, log switching, main window pages and keys =============
    // (implemented in src/log/Kestrion*.cpp; the page change and the DDE
    // service in their own files)

    // Saving a contact: from the entry screen ("" ), or a record received
    // from a networked station ("DBUP" updates the matching record, "DBNEW"
    // adds one). saveit1 is the alternative save path: the same save.
    void SaveIt(const QString& kind);
    void saveit1(const QString& kind);
    // The numbering of the open log: the highest number its contacts carry
    // (0 for none; the count box's value when the log cannot be read), and
    // the number the next contact takes. "Total Contacts" (CCount) counts
    // the contacts; after a deletion the two differ.
    double LastContactNumber() const;
    double NextContactNumber() const;
    // The contacts the open log holds, shown in "Total Contacts".
    void ShowContactCount();
    // A look-up (the country list, the call book) or the operator put what
    // the boxes show for this call into them: for the call of the contact
    // being entered the working record takes it too, so that the save stores
    // it, and nothing a box shows for another call.
    void NoteFound(const QString& call, std::initializer_list<QLineEdit*> boxes);
    // The Daily Log page: writing its contact as a new record ("F3" keeps the
    // page's fields), its F-key commands and field preparation.
    void CreateRec(QString& msg);
    void F2(QString& msg);
    void F3(QString& msg);
    void F4(QString& msg);
    void NewScreen(QString& msg);
    void Adjustem(QString& msg);
    // Whole-log operations.
    void ReloadIt(QString& msg);
    // While one lives, a job walks the whole log: it speaks its start and
    // its end (when given), and the records it passes say nothing.
    class WholeLogJob
    {
    public:
        explicit WholeLogJob(Kestrion& k, QString start = {}, QString end = {});
        ~WholeLogJob();
        WholeLogJob(const WholeLogJob&) = delete;
        WholeLogJob& operator=(const WholeLogJob&) = delete;

    private:
        Kestrion& k_;
        QString end_;
    };
    bool InWholeLogJob() const { return wholeLogJobs_ > 0; }
    void ReNumber(QString& msg);
    void ChgMode(QString& msg);
    // The log view: re-reading it, the call look-up, the log position after
    // a set-up change.
    void ReFresh2(const QString& text);
    // Contacts were added at the log's end, and nothing else changed: the
    // log view takes them in without listing the whole log again.
    void followAddedContacts();
    void RunCallQuery(QString& msg);
    void InitC(const QString& text);
    // The spot clean-up after a save.
    void AutoDelSP(QString& call, QString& freq);
    // The lock notice (also the hover readout): a click hides it and asks
    // the save to stop retrying.
    void Text7_Click();
    // Switching the log. False when the log named cannot be reached (a
    // server that refuses the address): the log in use stays as it was.
    bool UseDB(QString& msg);
    // The contest in force is the one the open log belongs to: the log keeps
    // no contest stamp (a new or empty log), or its stamp names the contest
    // chosen and that contest is defined. Only then may the log's stored
    // scores be rescored.
    bool ContestInForce();
    void UsingDataBase_Change();
    void UsingDataBase_GotFocus();
    void UsingDataBase_LostFocus();
    void UsingDataBase_DblClick();
    void UsingDataBase_MouseDown(int button, int shift, double x, double y);
    void GetFile_Click();
    // Pages, menu commands and window toggles.
    void SSet_Click();
    void SpotLog_Click();
    void AntCont_Click();
    void TN2_Click();
    void SSTVX_Click();
    void About_Click();
    void AC_Click();
    void Command11_Click(int index);
    // Keys and the DDE execute commands.
    void Form_KeyDown(int& keyCode, int shift);
    void Form_KeyPress(int& keyAscii);
    void Form_LinkExecute(const QString& command, int& cancel);
    void Address_KeyPress(int& keyAscii);
    void freq_KeyPress(int& keyAscii);
    void Address_MouseDown(int button, int shift, double x, double y);
    void freq_MouseDown(int button, int shift, double x, double y);
    void AllText_MouseDown(int button, int shift, double x, double y);
    void USEQRZ_MouseDown(int button, int shift, double x, double y);
    void USEQRZ_MouseMove();
    void AllText_MouseMove();
    void Address_MouseMove();
    void freq_MouseMove();
    void SSTab1_MouseMove();
    void Frame4_MouseMove();
    void Frame6_DragDrop();

    // The country tests of the contest rules that the log store calls
    // (src/contest/scoring/KestrionScoring.cpp).
    QString CheckJA(const QString& call);
    QString CheckK(const QString& call);
    QString CheckVe(const QString& call);
    QString CheckTA(const QString& call);
    QString CheckXE(const QString& call);
    QString CheckPY(const QString& call);
    QString CheckZS(const QString& call);
    void GetPref1(const QString& msg);
    void CalcIt(const QString& text);
    void ContestInit(const QString& text);
    void ContSetup(const QString& text);
    void GetContestSetup(const QString& contest, const QString& flag);
    void SaveSet(const QString& text);
    // Writes the keyer route boxes and the digital mode of the window into
    // the current message set's file and its partner's, when they exist:
    // the route chosen is the route of the next start.
    void KeepKeyerRoute();
    void SaveSt(const QString& text);
    void SendF10x();
    void FindClx(const QString& text);

    // The Daily Log page. Its record boxes show the log view's current
    // record (Callsgn the record's call).
    QLineEdit* Callsgn;
    QLineEdit* Handle;
    QLineEdit* Handle1;
    QLineEdit* Address;
    QLineEdit* Prefix;
    QLineEdit* Entity;
    QLineEdit* qth;
    QLineEdit* QSOdate;
    QLineEdit* QSOtime;
    QLineEdit* HisRST;
    // myRST elements 0 to 4: the report received and four exchange boxes.
    QLineEdit* freq;
    QLineEdit* power;
    QLineEdit* Mode;
    QLineEdit* IOTA;
    QLineEdit* Text2;   // zone
    QLineEdit* Text3;   // grid
    QLineEdit* Text4;   // CQ zone
    QLineEdit* Text5;   // prefix of the prefix multiplier
    QLineEdit* CountyF;
    ui::CheckBox* QSL;     // "Send QSL Card"
    ui::CheckBox* QslSent; // "QSL Sent"
    ui::CheckBox* QSLRcvd; // "QSL Received"
    QPlainTextEdit* AllText; // the callbook text
    // The Memo Pad page.
    QLineEdit* MemoCall;
    QPlainTextEdit* MemoPad;
    QPlainTextEdit* MemoRcv;
    // The Contest Log page: the log grid and its data control, the progress label.
    QTableView* TDBgrids1;
    LogView* Data1;
    QLabel* LoadingFile;
    ui::CheckBox* OpOnly;  // "Show Only Operator Calls"
    // The Off Hours page.
    QTableView* TDBgrids2;
    LogView* Data3;
    // The Functions page's "Use QRZ DB".
    ui::CheckBox* USEQRZ;
    // The lock notice and hover readout.
    QLineEdit* Text7;
    // The sequencer's send box ("ESC" cancels the transmission) and the
    // transmit indicator.
    QLineEdit* SendBox;
    ui::CheckBox* XMTing;
    // Menus.
    QMenu* FileMenu;
    QAction* GetFile; // "Open"
    QAction* SSet;    // "Save Setup"
    QAction* AC;      // "Auto Copy"
    QAction* TN2;     // "Packet or Telnet 2"
    QAction* About;   // "&About"
    // The DDE service.
    platform::DdeServer* DdeService = nullptr;
    platform::DdeServer* RigDdeService = nullptr;
    // The record the Daily Log page shows for editing (its log identity).
    qint64 EditingBookmark = 0;
    // ==== end of the log store's block ====================================

    // ==== Contest definitions and the current set-up ========================
    // (implemented in src/contest/definitions/KestrionContest.cpp)

    // The contest list after the contest editor closes (its text stays).
    void RefreshCombo(const QString& text);
    // Loads the message set of the set key in Operator.
    void GetIt(const QString& text);
    // Loads the current contest's message set of the mode the entry screen
    // is in: the S&P set (key box Text6) while its S&P mark alone is shown,
    // else the RUN set (Text1); the set key box and the definition boxes'
    // colour are that set's afterwards.
    void GetSetOfMode();
    // The set of the mode's messages loaded: S&P's (Text6) or Run's (Text1).
    void LoadSetOfMode(bool search);
    // GetSet with the entry screen's Run or S&P kept as the operator chose it.
    void GetSetKeepingMode();
    // Paints the eight F-key definition boxes and the set key box.
    void ChangeCF2(uint32_t oleColor);
    // Saves the current set-up, and both message sets (voice "FILE SAVE").
    void SaveSS();
    void FSave();
    // Loads the multiplier list file into the list registries; an empty name
    // or "PROB" stands for STATE.DAT, written back into the argument.
    void GetState(QString& listFile);
    // Whether a call is South American ("Yes"/"No"), asked by the contest
    // settings; arrives with the country tests.
    QString checkSA(const QString& call);
    // The 58 lines of the current message set, from the window's controls.
    QStringList SetFileLines() const;
    // Background colour (OLE BGR value) of a set key box.
    static uint32_t BackColor(const QWidget* box);

    // The Functions page's set-up boxes: set keys (current, RUN, S&P), the
    // description, the practice pause, the power multiplier and the bonus.
    QLineEdit* Operator;
    QLineEdit* Text1;
    QLineEdit* Text6;
    QLineEdit* OPName;
    QLineEdit* SAdjust;
    QLineEdit* PWM;
    QLineEdit* Bonus;
    // Extra points of the score line.
    QLineEdit* PPower;
    // The F-key definitions F2 to F9 (elements 0 to 7): title, comma, message.
    ControlArray<QLineEdit> CF2;
    // Mode: 0 CW, 1 Phone, 2 RTTY/Digital.
    ControlArray<QRadioButton> Option5;
    ui::CheckBox* WorkDupes; // "Work Dupes"
    ui::CheckBox* DupIF;     // "Dupe Ignore Band"
    ui::CheckBox* PileCB;    // practice pile-up
    // Score displays: CQ zones, ITU zones, novice/tech multiplier.
    ui::Label* CQZ;
    ui::Label* ITUZ;
    ui::Label* NovTec;
    // ==== end of the contest block ========================================

    // ==== Prefix look-up ==================================================
    // (implemented in src/contest/lookup/KestrionLookup.cpp)
    // The country and score boxes that the entry screen's look-up writes
    // (CQZ, ITUZ, NovTec, PPower, Bonus and WorkDupes are in the contest block).
    void buildLookupControls();
    // Score fields that only the score file reads and writes so far: QSO
    // totals of 160, 80, 40, 20, 15 and 10 m and the total score (the last
    // contact is the combo box LastCont of the senders' block).
    // The contacts of each band's counter: kept, never shown. Labels, not
    // edit boxes: a whole-log pass rewrites one for every contact, and an
    // edit box lays its text out again on each change.
    std::array<QLabel*, 6> ContTotal{};
    ui::Label* TotalScore = nullptr;
    void buildScoreControls();
    QLineEdit* DispCountry;  // country or continent of the worked station
    QLineEdit* DisplayName;  // the callbook name
    ui::Label* MCont;        // worked continents
    ui::Label* TotalPoints;
    QLineEdit* TotalMult;
    // What the multipliers of the box are, kind by kind ("17 zones + 19
    // countries"), where the rule book scores the contest; empty otherwise.
    ui::Label* MultParts = nullptr;
    QLineEdit* PMult;
    // The whole-log recount; with PrefixOnly set it only computes WpxPrefix
    // of the call.
    void GetPref(const QString& call);
    // Rule procedures of the contest rules that the look-up calls
    // (KestrionScoring.cpp, CallEntity.cpp).
    QString CheckVK(const QString& call);
    QString CheckRA(const QString& text);
    QString IsFRACAP(const QString& entity);
    void GetEntity(const QString& call, int mode);
    void FindDupe(QString& call, const QString& band, QString& mode);
    void USECQtable(QString& stage);
    void chkKVEx(QString& call, QString& key, QString& lookKey, QString& band);
    QString CheckMember(int16_t column);
    // ==== end of the prefix look-up's block ================================

    // ==== Multiplier marks, score formula and point tables ================
    // (implemented in src/contest/scoring/KestrionScoring.cpp)
    // Change handler of the total-multipliers box: the multipliers the
    // contact at hand added (MultGain) and the formula's count (MultTotal).
    void TotalMult_Change();
    // Writes the rescan record's multiplier mark (MultGain) when marks are on.
    void upmult();
    // The MARYLAND/DC points of the grid row's call into the QSOPointsSC group.
    void ChkQSO();
    // Sets OwnAreaCode from the own call's country and first digit.
    void FindMyCountry(const QString& call);
    // ==== end of the multiplier marks' block ===============================

    // ==== Exchange rules of the rescan and the member tests ================
    // (implemented in src/contest/rules/KestrionExchange.cpp; the record rules read
    // the rescan's current record of Data2)
    void CheckToT();
    void CheckUBA(QString& prefix);
    void ESStuff(QString& prefix, QString& unused);
    void ddfm(QString& prefix);
    void CHKAA();
    void SetBonus();
    // The points of the contact being scored (QsoCols) by continent and
    // entity, the FOC member rule and the county or state check.
    void Set8();
    QString CheckMember1(int16_t column);
    QString CheckMem1(const QString& unused);
    // The member test of a record given by its fields.
    QString checkMemberOf(const membercheck::Record& r);
    // ==== end of the exchange rules' block =================================

    // ==== Pass tests of the whole-log rescan ===============================
    // (implemented in src/contest/rescan/KestrionRescan.cpp) They judge the current
    // record of Data2 for the active contest: "Yes" when the record's
    // multiplier is not credited on that station group's path. With no
    // current record they throw.
    QString PassIT();
    QString CHeckAA();
    QString GGAA();
    QString AACC();
    QString DoPass();
    // ==== end of the rescan pass tests' block ==============================


    // ==== The main window's F-key and log commands the entry screen presses ====
    // (src/sending/KestrionMessageButtons.cpp)
    virtual void Command2_Click();    // "New F3"
    virtual void Command3_Click();    // "Clear F4"
    virtual void Command4_Click();    // "Delete F5"
    virtual void Command5_Click();    // "CQ F6"
    virtual void Command6_Click();    // "Memo F7"
    virtual void Command7_Click();    // "F8"
    virtual void Command8_Click();    // "F9"
    virtual void Command27_Click();   // "F10 Call"
    virtual void Command10_Click();   // the function-key help
    virtual void DDit();              // deletes the log grid's selected record
    // ==== end of the entry screen's block =====================================
    // ==== Entry sequencer =====================================================
    // The column ruler above the log grid (starts with the contact number).
    ui::Label* Label58 = nullptr;
    // The further per-contest rules of the contact being entered.
    void CheckMoreS();
    // The send box: keys typed into it are sent at once by the keyer route;
    // the exact text "ESC" written into it is the program's stop request.
    void SendBox_Change();
    void SendBox_GotFocus();
    void SendBox_KeyPress(int& keyAscii);
    // The first key since the box got the focus has been preceded by a space.
    bool FirstKeySent = false;
    // Hands the send box's events to its handlers.
    void wireSendBox();
    // ==== end of the entry sequencer's block ==================================
    // ==== Record fill, main-window look-up and locator scoring =============
    // (implemented in src/contest/scoring/KestrionScoringOps.cpp)
    // The four-character locator of a latitude and a west-positive longitude
    // into LastLocator; a position that is no number is told.
    void FGrid(const QVariant& latitude, const QVariant& longitudeWest);
    // The North American grid square of a position (longitude east positive)
    // into LastLocator; the third argument is not used.
    void FindGrid(const QVariant& latitude, const QVariant& longitude, const QVariant& mode);
    // Operations that do nothing.
    void AdjPoints(const QString& text);
    void FindPreY(const QVariant& value);
    void AdjPointsX();
    void InitCombo(const QString& text);
    // The plain prefix look-up of a call into the Lookup* results.
    void GetPre(const QString& call);
    // Angle helpers and the distance points of the contact being entered
    // (CalcBearing) and of the log grid's current row (CalcBearing1);
    // longitudes east positive.
    QVariant deg2rad(const QVariant& deg);
    QVariant rad2deg(const QVariant& rad);
    QVariant acos(const QVariant& x);
    void CalcBearing(const QVariant& latitude, const QVariant& longitude);
    void CalcBearing1(const QVariant& latitude, const QVariant& longitude);
    // Locator-contest scoring of the log grid's current row.
    void GetGrid(QString& bandModeKey, QVariant& points);
    // Band of the rescan's current record, per-band counters, VHF band of
    // the log grid's row, zones of a Canadian call area or US state.
    void EditR();
    void WhatBand(QString& source);
    // Counts one contact (inc -1: takes one back) on a band of the per-band
    // totals; an empty band counts on the current band.
    void countBand(QString band, double inc = 1);
    // The band a contact counts on: the band given (blanks after it cut),
    // which becomes the current band, or the current band.
    QString contactBand(QString band);
    // A contact counted on its band; `back` takes one back, `rescanning`
    // leaves this hour's rows as they are.
    struct CountedContact
    {
        QString band;
        bool back = false;
        bool rescanning = false;
    };
    // Counts contacts one after another on the per-band totals, each as
    // countBand counts it, the boxes written once for them all.
    void countContacts(const std::vector<CountedContact>& contacts);
    void SetVbandx();
    void GetZones();
    // The rescan's data control: the LOG records a whole-log pass walks,
    // its current record the one the rules read. Empty until a pass binds it.
    std::shared_ptr<platform::Recordset> Data2;
    // ==== end of the record fill block =====================================
    // ==== Entry screen keys ===============================================
    // Hands the main window's call to the call-book look-ups
    // (src/lookup/CallbookFillHandoff.cpp).
    void FindCl(QString& text);
    // ==== end of the entry screen keys' block ==============================
    // ==== Message controls ================================================
    // (src/sending/KestrionMessageControls.cpp; the previous-contest switch
    // in src/core/KestrionPrevContest.cpp)
    void buildMessageControls();
    // The F-key definition boxes: editing flag, title check and store,
    // spoken echo (button 2) and tool tip.
    void CF2_GotFocus(int index);
    void CF2_LostFocus(int index);
    void CF2_MouseDown(int index, int button);
    void CF2_MouseMove(int index);
    // "Save F2", the memo pad's "Send" box and "Clear".
    void Command1_Click();
    void Command1_MouseDown(int button);
    void Command1_MouseMove();
    void Check1_MouseDown(int button);
    void Check1_MouseMove();
    QPushButton* ClearMemo = nullptr;
    void ClearMemo_Click();
    void ClearMemo_MouseDown(int button);
    void ClearMemo_MouseMove();
    // "Functions" (Command10_Click, which the entry screen also presses),
    // the reserved-word label OpL[3] and the operator label OpL[0].
    void Command10_MouseDown(int button);
    void Command10_MouseMove();
    ControlArray<QLabel> OpL;
    void OpL_MouseDown(int index, int button);
    void OpL_MouseMove(int index);
    // "Previous": the log and window arrangement of the previous contest.
    void PrevContestSwitch();
    // The CW Practice page: "Send Text", "Send Random" and the practice box.
    QPushButton* Command16 = nullptr;
    QPushButton* Start_CW = nullptr;
    void Command16_Click();
    void Command16_MouseDown(int button);
    void Command16_MouseMove();
    void Start_CW_Click();
    void Start_CW_MouseDown(int button);
    void Start_CW_MouseMove();
    void Send_Box_Change();
    void Send_Box_MouseDown(int button);
    // Menu items and the Daily Log page's mode field.
    QAction* Config = nullptr;               // "Config"
    QAction* contest = nullptr;              // "&Contest"
    QAction* Merge_Cabrillo_Files = nullptr; // "Merge Cabrillo Files"
    void commwindow_Click();
    void Config_Click();
    void contest_Click();
    void Merge_Cabrillo_Files_Click();
    void Mode_KeyPress(int& keyAscii);
    // Speech and tool tips of the F6 to F9 buttons, the memo pad's "Send
    // Text" (Command9), the continent label and the memo pad's boxes.
    void Command5_MouseDown(int button);
    void Command5_MouseMove();
    void Command6_MouseDown(int button);
    void Command6_MouseMove();
    void Command7_MouseDown(int button);
    void Command7_MouseMove();
    void Command8_MouseDown(int button);
    void Command8_MouseMove();
    void Command9_MouseDown(int button);
    void Command9_MouseMove();
    void MCont_MouseDown(int button);
    void MCont_MouseMove();
    void MemoCall_MouseDown(int button);
    void MemoCall_MouseMove();
    void MemoPad_MouseDown(int button);
    void MemoRcv_MouseDown(int button);
    // ==== end of the message controls' block ==============================
    // ==== Whole-log recount, first-contact letters and call-area digit =====
    // (implemented in src/contest/rescan/KestrionRecount.cpp; GetPref is declared
    // in the prefix look-up's block)
    // Menu command "Update WPX and Grid".
    QAction* UWPX = nullptr;
    void UWPX_Click();
    void buildRecountControls();
    // The rescan's first-contact rule for the record Data2 stands on.
    void FirstFF(const QString& arg);
    // The call-area digit of the log grid's current row ("11": none).
    void StateN(QString& digit);
    // ==== end of the whole-log recount's block ==============================
    // ==== Whole-log commands, call-book look-ups and entity of a call =======
    // (implemented in src/contest/lookup/CallEntity.cpp, src/log/Recalc*.cpp,
    // src/log/WipeRestore.cpp and src/lookup/CallbookFill*.cpp)
    // The entity look-up with the prefix box's switch as text: the empty text
    // lets it fill the prefix box too, any other text leaves that box alone.
    void GetEntity(const QString& call, const QString& noPrefix);
    // "Recalculate all Points" and "Renumber All Records" (RRCA_Click,
    // "Recalculate Mult and Score", is declared with start-up's operations).
    void RePoints_Click();
    // "Recalculate all Points" without its question: every record scored
    // again, then the rescan; RePoints_Click after the operator's Yes, and a
    // start that finds a re-score left unfinished.
    void RefigureAllPoints();
    // At the end of a start: a re-score that the end of the program broke
    // off (its mark left behind) is run to its end on the log it names.
    void FinishUnfinishedRescore();
    // Scores every record of the log again as the entry screen scored it
    // when it was entered, and shows the log's score: the pass of
    // "Recalculate all Points" without its question. The whole-log rescan
    // ends with it for a contest the rule book does not score, so that the
    // score the rescan shows is the score the contacts got. False when the
    // pass failed (said by a message).
    bool RescoreEveryRecord(QStringList& notices);
    void RNM_Click();
    // On a log shared by several stations, shows the Results page and goes
    // back to the page shown, so both read the log afresh.
    void CycleSharedLogTab();
    // Empties the worked-multiplier registries and multiplier counts of the
    // running score.
    void ClearRunningScore();
    // The score line of no contact: the running score emptied, the score
    // boxes at zero and the band totals empty.
    void ClearScoreLine();
    // "Wipe Log" and "Restore Last Deleted Record".
    void WipeL_Click();
    void ResLast_Click();
    // The callbook XML service's answer for a call: 1 found (the answer is
    // in AllText), 0 not; and the fill of name, address and grid from it.
    virtual int GetQRZXML(const QString& call);
    // Logs in to the callbook service again for a new key.
    void renewCallbookKey();
    // Puts the look-up box's text into PendingSend and, while the map link is
    // up, sends it as the map feed's address record.
    void sendPendingLookup();
    void GetZipLatLon();
    // The call-book found nobody for the main window's own entry: the entry
    // is set up anew and "NOT FOUND in QRZ CD" shows.
    void ShowCallbookNotFound(QString& msg);
    // Fills the rescan's current record (Data2) from the call-book; returns
    // the state the call book gave the station ("" when none, or not found).
    QString GetQrzStuff(const QString& msg);
    // The address fill's step of the rescan: GetQrzStuff, then entity,
    // prefix and zones of the call written into the rescan's record.
    void FillRecordFromCallbook(const QString& call);
    // "Update All Address from QRZ" ("Update WPX and Grid" is in the
    // recount's block).
    void UPALL_Click();
    // Hands a call to the address window after its call-book look-up; with
    // a grid row, the row takes the name, address, QTH and prefix found.
    void HandOffCall(const QString& call, int gridRowToFill);
    // The toggles of the partial-call and address windows.
    void PLookup_Click();
    void QRZW_Click();
    // ==== end of the whole-log commands' block ==============================
    // ==== Main-window function, log and message buttons, the memo pad =======
    // (implemented in src/core/KestrionButtons*.cpp and
    // src/sending/KestrionMessageButtons.cpp; the rules in src/log/RecordDeletion,
    // src/sending/MessageButtons and src/sending/MemoPad)
    // Deletes the log grid's current record after asking; mode "Contest"
    // adds the closing notice.
    void DELREC(QString& mode);
    // Tool tips and large-display echo of the button array.
    void Command11_MouseMove(int index);
    // The F-key buttons' right click (button 2 speaks) and mouse movement.
    void FKeyButton_MouseDown(QPushButton* button, int mouseButton);
    void FKeyButton_MouseMove(QPushButton* button);
    // Memo Pad page: "Clear", "Call:", "Tune", "Send Text"; Off Hours page:
    // "&Delete Rec".
    void Command19_Click();
    void Command20_Click();
    void Command37_Click();
    void Command9_Click();
    void Command24_Click();
    // The memo pad and its notes box.
    void MemoPad_KeyPress(int& keyAscii);
    void MemoPad_KeyDown(int& keyCode, int shift);
    void MemoRcv_KeyDown(int& keyCode, int shift);
    void MemoCall_LostFocus();
    // Unbinds the Daily Log page from the record it shows, so that emptying
    // its boxes never reaches the stored record.
    void UnbindDailyLog();
    // Hands the memo pad's keys and the call box's focus to their handlers.
    void wireMemoPad();
    QPushButton* Command9 = nullptr;  // "Send Text"
    QPushButton* Command19 = nullptr; // "Clear"
    QPushButton* Command20 = nullptr; // "Call:"
    QPushButton* Command24 = nullptr; // "&Delete Rec"
    QPushButton* Command37 = nullptr; // "Tune"
    // The Memo Pad page's transmit lamp; the log grid's editing marker.
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    // ==== end of the message buttons' block =================================
    // ==== Speech echo, tool tips and large-display echo of the fields ======
    // (src/core/KestrionSpeechEcho.cpp, src/core/KestrionToolTips.cpp; the
    // texts in src/core/ControlEcho.*)
    void bindControlEchoes();
    // The right-button echo that pauses: the control is greyed, the sentence
    // (when speak is set) goes to the speak box, and about a second later,
    // without holding up the event loop, the control is enabled again, gets
    // the focus and then runs. Echoes started meanwhile share the deadline
    // EchoDeadline; when it passes they end in the reverse order they
    // started, so the focus ends on the first. Near midnight there is no pause.
    void EchoWithPause(QWidget* control, const QString& sentence, bool speak = true, std::function<void()> then = {});
    // The pause's timer: ends the waiting echoes once the deadline has passed.
    void EchoPause_Timer();
    QObject* echoPause_ = nullptr;
    // Right-button speech echo (button: 1 left, 2 right, 4 middle).
    void Bonus_MouseDown(int button);
    void CCount_MouseDown(int button);
    void CountyF_MouseDown(int button);
    void Handle_MouseDown(int button);
    void Handle1_MouseDown(int button);
    void HisRST_MouseDown(int button);
    void HrTot_MouseDown(int button);
    void Operator_MouseDown(int button);
    void OPName_MouseDown(int button);
    void PMult_MouseDown(int button);
    void power_MouseDown(int button);
    void PPower_MouseDown(int button);
    void PWM_MouseDown(int button);
    void QSOdate_MouseDown(int button);
    void QSOtime_MouseDown(int button);
    void qth_MouseDown(int button);
    void RcvMax_MouseDown(int button);
    void Text1_MouseDown(int button);
    void Text6_MouseDown(int button);
    void TotalMult_MouseDown(int button);
    void Text2_MouseDown(int button);
    void Text4_MouseDown(int button);
    void Text5_MouseDown(int button);
    void CallSign_MouseDown(int button);
    void Op_MouseDown(int button);
    void Entity_MouseDown(int button);
    void IOTA_MouseDown(int button);
    void Mode_MouseDown(int button);
    void Prefix_MouseDown(int button);
    void Text3_MouseDown(int button);
    void ContTotal_MouseDown(int index, int button);
    void HrCnt_MouseDown(int index, int button);
    void myRST_MouseDown(int index, int button);
    void Gap_MouseDown(int button);
    void CQZ_MouseDown(int button);
    void ITUZ_MouseDown(int button);
    void NovTec_MouseDown(int button);
    void TotalPoints_MouseDown(int button);
    void TotalScore_MouseDown(int button);
    void DupIF_MouseDown(int button);
    void OpOnly_MouseDown(int button);
    void QSL_MouseDown(int button);
    void QSLRcvd_MouseDown(int button);
    void QslSent_MouseDown(int button);
    void WorkDupes_MouseDown(int button);
    // The previous-contacts box speaks its text.
    void LastCont_Change();
    void LastCont_Click();
    void LastCont_GotFocus();
    // Mouse movement: tool tip while DisplayPrompts is set, and the echo box
    // Text7 while the large display is shown.
    void Bonus_MouseMove();
    void ContTotal_MouseMove(int index);
    void CountyF_MouseMove();
    void CQZ_MouseMove();
    void DupIF_MouseMove();
    void Gap_MouseMove();
    void HrCnt_MouseMove(int index);
    void ITUZ_MouseMove();
    void Label18_MouseMove(int index);
    void Mode_MouseMove();
    void myRST_MouseMove(int index);
    void NovTec_MouseMove();
    void Op_MouseMove();
    void Operator_MouseMove();
    void OPName_MouseMove();
    void OpOnly_MouseMove();
    void PMult_MouseMove();
    void PPower_MouseMove();
    void PWM_MouseMove();
    void QSL_MouseMove();
    void QSLRcvd_MouseMove();
    void QslSent_MouseMove();
    void SAdjust_MouseMove();
    void Text1_MouseMove();
    void Text6_MouseMove();
    void WorkDupes_MouseMove();
    void Callsgn_MouseMove();
    void CallSign_MouseMove();
    void CCount_MouseMove();
    void DispCountry_MouseMove();
    void DisplayName_MouseMove();
    void Entity_MouseMove();
    void Handle_MouseMove();
    void Handle1_MouseMove();
    void HisRST_MouseMove();
    void HrTot_MouseMove();
    void IOTA_MouseMove();
    void power_MouseMove();
    void Prefix_MouseMove();
    void QSOdate_MouseMove();
    void QSOtime_MouseMove();
    void qth_MouseMove();
    void Text2_MouseMove();
    void Text3_MouseMove();
    void Text4_MouseMove();
    void Text5_MouseMove();
    void TotalMult_MouseMove();
    void TotalPoints_MouseMove();
    void TotalScore_MouseMove();
    // The score frame and its formula label hide the echo box.
    void Label23_MouseMove();
    void Score_MouseMove();
    // ==== end of the fields' echo block ====================================

    // ==== The main menu's layout and its window, log and contest commands ====
    // (src/core/KestrionMenuLayout.cpp, KestrionMenuCommands.cpp)
    // Puts every menu item into its menu, in the menu bar's order, making the
    // items that no other part of the window made.
    void arrangeMenus();
    void ESCreen_Click();
    // View > Entry Screen is on: the entry screen belongs to the Contest Log
    // page, shown there, left as it is on Results and hidden on the other
    // pages. The menu item's tick shows whether the window is on the screen
    // (the entry screen keeps it so as it is shown and hidden).
    bool EntryScreenOn = false;
    void GraphDisp_Click();
    void Display_Map_Click();
    void USMAP_Click();
    void USMAP1_Click();
    void STAT_Click();
    void Multx_Click();
    void ResultsWin_Click();
    void QSORate_Menu_Click();
    void QSORate1_Menu_Click();
    void VCMD_Click();
    void RIG1_Click();
    void TxtToSpeech_Click();
    void DirectP_Click();
    void LCDtime_Click();
    void LWM_Click();
    void MX_Click();
    void master_Click();
    void RNS_Click();
    void ZipCT_Click();
    void AutoExport_Click();
    void AutoImp_Click();
    void DupeSheet_Click();
    void ECSV_Click();
    void ExportCsv();
    void Export_ADIF_Click();
    void KeyS_Click();
    void RB_Click();
    void RptProb_Click();
    void Scrub_Click();
    void Rpts_Click();
    void Help_Click();
    void Load_File_Click();
    void Save_File_Click();
    void Load_File_MouseDown(int button);
    void Load_File_MouseMove();
    void Save_File_MouseDown(int button);
    void Save_File_MouseMove();
    void MaxAll_Click();
    void New_Click();
    // Sends a map-feed record to the remote map client over the map link.
    void SendIP(QString& text);
    void NewF_Click();
    void NewC_Click();
    void RLG_Click();
    void BackLog_Click();
    void RPR_Click();
    void SusProb_Click();
    void SumSheet_Click();
    void Cabrillo_File_Click();
    QMenu* ToolsMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* Rpts = nullptr;   // "&Reports"
    QAction* Help = nullptr;   // "&Help"
    QAction* New = nullptr;    // "New Log or Contest"
    QAction* NewF = nullptr;   // "New Log"
    QAction* NewC = nullptr;   // "New Contest"
    QAction* RLG = nullptr;    // "Retrieve Log"
    QAction* BackLog = nullptr; // "Copy a Log"
    QAction* RPR = nullptr;    // "Repair Corrupt Log"
    QAction* SusProb = nullptr; // "Suspected Problems"
    QAction* SumSheet = nullptr; // "Summary Sheet"
    QAction* Cabrillo_File = nullptr; // "Create Cabrillo File"
    QAction* DupeSheet = nullptr;
    QAction* ECSV = nullptr;
    QAction* Export_ADIF = nullptr;
    QAction* AutoImp = nullptr;
    QAction* AutoExport = nullptr;
    QAction* WipeL = nullptr;
    QAction* KeyS = nullptr;
    QAction* RePoints = nullptr;
    QAction* RRCA = nullptr;
    QAction* RNM = nullptr;
    QAction* ResLast = nullptr;
    QAction* RB = nullptr;
    QAction* Scrub = nullptr;
    QAction* UPALL = nullptr;
    QAction* DirectP = nullptr;
    QAction* LCDtime = nullptr;
    QAction* LWM = nullptr;
    QAction* MX = nullptr;
    QAction* SFDF = nullptr;   // "North America Map" submenu
    QAction* PPT = nullptr;    // "Packet or Telnet" submenu
    QAction* master = nullptr;
    QAction* hdf = nullptr;    // "QSO Rate" submenu
    QAction* RptProb = nullptr;
    QAction* RNS = nullptr;
    QAction* TxtToSpeech = nullptr;
    QAction* ZipCT = nullptr;
    // The CW Practice page's "Load File" and "Save File".
    QPushButton* Load_File = nullptr;
    QPushButton* Save_File = nullptr;
    // ==== end of the main menu's block =======================================

    // ==== Daily Log fields and the log grids =================================
    // (implemented in src/log/KestrionDailyLogBinding.cpp and
    // src/log/KestrionGridEdit.cpp; the rules in src/log/DailyLogBinding and
    // src/log/LogGridEditing)
    // Hands the Daily Log boxes' and both grids' events to their handlers.
    void bindMainFields();
    void bindLogGrids();
    // Enter acts as Tab in the Daily Log page's text boxes (the fourteen plain
    // boxes share this handler; the exchange boxes also swallow a backquote).
    void DailyField_KeyPress(QLineEdit* box, int& keyAscii);
    void myRST_KeyPress(int index, int& keyAscii);
    void myRST_KeyDown(int index, int& keyCode);
    void myRST_GotFocus(int index);
    void CallSign_KeyDown(int& keyCode);
    void CallSign_GotFocus();
    void CallSign_LostFocus();
    void CallSign_DblClick();
    // The previous-contact check and call-book look-up of a new call.
    void Handle_GotFocus();
    void Handle_LostFocus();
    // Blanks trimmed from a box being left (CountyF, Entity, IOTA, Prefix,
    // Text2, Text3, Text5: only when longer than one character; Text4: any).
    void DailyField_LostFocus(QLineEdit* box);
    void qth_Change();
    void QslSent_Click();
    void Label18_Click(int index);
    // The record the Daily Log page shows and writes the operator's edits
    // into (its log identity); none while the page shows no stored record.
    std::optional<qint64> DailyLogRecord;
    // Writes an edited box of the page into that record at once; a refused
    // write is reported and the box shows the stored value again.
    void WriteBackDailyField(QWidget* box);
    // The log grid's events.
    void TDBgrids1_Click();
    void TDBgrids1_GotFocus();
    void TDBgrids1_LostFocus();
    void TDBgrids1_AfterColUpdate();
    void TDBgrids1_AfterUpdate();
    void TDBgrids1_RowColChange();
    void TDBgrids1_MouseDown(int button);
    void TDBgrids1_MouseUp(int button);
    // The log grid's edit mode: the marker and the adding, deleting and
    // updating switches.
    bool LogGridEditing() const;
    // The off-time grid's events; the column it stands on.
    void TDBgrids2_RowColChange();
    void TDBgrids2_MouseDown(int button);
    void TDBgrids2_AfterColUpdate();
    int16_t CurrentOffCol = 0;
    // Sends the log record with this call, frequency and operator to the
    // networked stations over the relay link.
    void SendEdit(const QString& call, const QString& freq, const QString& op);
    // ==== end of the Daily Log fields' and log grids' block ================


protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The event filters that buildControls installs on controls and on the
    // whole program; they call back into this window, so the destructor
    // removes them before anything else goes.
    QObject* controlEvents_ = nullptr;
    QObject* keyPreview_ = nullptr;
    int wholeLogJobs_ = 0; // the whole-log jobs running, one inside another
    void buildControls();
    // The Setup menu and the launcher items.
    void buildStationMenus();
    void buildLauncherMenus();
    // The log store's controls, menus and handlers.
    void buildLogControls();
    // The senders' controls and the keyer port.
    void buildSendingControls();
    // The keyer panel's handlers, and one rule run over its snapshot.
    void buildKeyerPanelControls();
    void runKeyerPanel(int box, int option, bool mouseUp);
    void buildKeyerCommandControls();
    // The contest set-up controls of the Functions page.
    void buildContestControls();
    // The function buttons, the memo pad's and the Off Hours page's buttons.
    void buildButtonControls();
    // The start-up in its steps, in their fixed order; a step that returns
    // false has ended the program.
    void RunStartup();
    void ResetStartState();
    bool CopyInitialSettings();
    void PrepareStart();
    QString WaitStartDelay();
    bool ClaimSingleCopy();
    bool CheckLeftOverRunMarker();
    bool WriteRunMarker(const QString& markerText);
    void CheckLeftOverFiles();
    void LoadStationDefaults();
    bool LoadWindowsAndSettings();
    void SetMainControls();
    void StartServices();
    void ShowMainWindow();
    void AbortStartup(int code);
    template <class T> T* Reopen(QAction* menuItem = nullptr);
    void ReopenGroup1();
    void ReopenGroup2();
    void ReopenGroup3();
    void FirstActivation();
    // The own CQ zone's row of the zone points table, read for the contest
    // that scores zone pairs (UseCQTable) when it is loaded; a missing table
    // or zone is told once a run.
    void LoadZoneRow();
    bool zoneTableTold_ = false;
    void InitializeFailure();
    // SaveInit writes only the keys read from the settings file in this run
    // and those whose value changed from the one the window started with.
    void RememberSettingsBaseline();
    // The keys of the lines that Initialize (rigKeys false) or InitRig
    // (rigKeys true) has taken in.
    void RememberSettingsRead(const QStringList& lines, bool rigKeys);
    bool SettingWritten(const QString& key);
    std::map<QString, QString> settingsBaseline_;
    std::set<QString> settingsRead_;
    // InitRig has put the file's CW speed and character gap on their sliders.
    bool keyerTimingRead_ = false;

    bool loadRunning_ = false;
    // The log the log box names when it could not be opened after the
    // start: it is not tried again (with its messages) by every refresh
    // while the chooser offers the logs, only when the operator chooses a
    // log (UseDB).
    QString logNotOpened_;
    // Recalculate all Points is rewriting the log: leaving the log box
    // (the focus moved on while the pass let the events through) opens no
    // log until the pass is over, then the one the box names, when it is
    // another.
    bool rescoreRunning_ = false;
    bool logSwitchOwed_ = false;
    // The log opened at start has contacts and no score file to show their
    // score: the first activation scores them from the log.
    bool scoreOwedAtStart_ = false;
    // CONTEST.MDB is no database the start can read: the contest load says
    // so, once; the steps before it do not try it.
    bool contestFileUnreadable_ = false;
    // The start loaded the speech window, hidden, to say what it was doing
    // (the scoring of a log without its score file).
    bool speechLoadedToTell_ = false;
    // The end was asked for from outside (a termination request): the close
    // asks no questions.
    bool endRequested_ = false;
    bool activationPending_ = false;
    // The CQ loop's message is being sent by an earlier tick.
    bool loopSending_ = false;
    // The main window was minimised when its unload began.
    bool closingMinimised_ = false;
    // The exit code of the shutdown that ends the process.
    int exitCode_ = ExitNormal;
    // The log the operator chose at this start in place of one the settings
    // named but that was not there: the settings are read again before they
    // are written, and the choice stands for the missing name.
    QString missingLogName_;
    QString chosenForMissingLog_;
};

// The keyer port number of a keyer-port table entry for the WinKey close at
// shutdown: the digits from the fourth character ("COM3" 3, "COM12" 12); 9
// when they read as 0 ("NONE", empty).
int WinKeyClosePort(const QString& keyerPortEntry);
