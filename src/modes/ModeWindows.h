#pragma once
// The digital-mode window; the SSTV window is in SstvWindow.h, the mixer in
// MixerWin.h.
#include "modes/MixerWin.h"
#include "modes/ModemControl.h"
#include "modes/ModemView.h"
#include "modes/SstvWindow.h"
#include "platform/db/Database.h"

#include "ui/Controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>

// The digital-mode window "QVK Digital Interface" around the modem control
// MMVARI: two receive windows (channel 0, and channel 1 in dual receive), the
// call list of calls recognised in the received text, the transmit window.
// Its receive path lives in src/modes/digital/QVKVARIFReceive.cpp, over the
// rules of src/modes/digital/ReceivedText.h.
class QVKVARIF : public ui::Form
{
    Q_OBJECT
public:
    QVKVARIF();
    ~QVKVARIF() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Unloads the window (its close saves the options).
    void UnloadMe();
    // 1 shows the sub channel's controls, any other value hides them.
    void DullIt(const QVariant& mode);
    // Switches the text windows between large and normal text.
    void Command6_Click();
    // Hands the ticked sound devices to the modem: nothing to do, the modem
    // takes its devices only from the sound device pair.
    void SetSound() {}
    // The modem control; touching it through ui::form<QVKVARIF>() loads the
    // window (it stays hidden).
    ModemControl MMVARI;
    // Tune the receive carrier down or up in 1 Hz steps until the modem
    // reports a signal or the carrier reaches its limit (250 or 2750 Hz).
    void MoveLft();
    void MoveRgt();

    // ---- Received text (QVKVARIFReceive.cpp) ----
    void MMVARI_RxText(int16_t channel, const QString& text);
    void MMVARI_TxRxChange(int16_t transmitting);
    void AddRxChar(int16_t channel, QString& character);
    void DelRxChar(int16_t channel);
    void CollectCall(const QString& character);
    // "Yes" when MASTER.MDB holds the call, "No" when not, empty after an error.
    QVariant FindIt(const QString& call);
    // A call picked from the call list starts a new entry with it.
    void List1_Click();
    // A click in a receive window carries the word under the caret into the
    // entry (or QTC) field last worked in, by DigiTarget, and moves the focus
    // on; keys pressed there act as in the entry screen; a button held down
    // keeps the received text still.
    void RxWindow_Click(int index);
    void RxWindow_KeyDown(int index, int& keyCode, int shift);
    void RxWindow_MouseDown(int index);
    void RxWindow_MouseUp(int index);

    // ---- Function keys and commands (QVKVARIFKeys.cpp) ----
    // A button pressed on function key i: the right one edits its text, any
    // other sends it through the keyer window.
    void Command7_MouseDown(int index, Qt::MouseButton button);
    void Command1_Click();
    void Command2_Click();
    void BtnCW_Click();
    void SFile_Click();
    // An item of "Remote TX" (0 the default, n the serving side's device
    // n - 1): on a client of a remote rig server it takes the tick and
    // asks the server for that transmit device ("SELECT//" + position).
    void RTX_Click(int position);
    // Sizes the call list by its number of entries.
    void SizeList1();

    // ---- Transmitting (QVKVARIFTransmit.cpp) ----
    // Stops the transmission at once, stops waiting senders ("ESC") and
    // releases the transmitter.
    void StopXMT();
    void BtnTX_Click();
    void BtnTXOFF_Click();
    void MMVARI_TxTextRequest();
    void MMVARI_TxState(int16_t state);
    // A key typed into the transmit window; a code set to 0 is not typed.
    void TxWindow_KeyPress(int& keyAscii);
    void TxWindow_GotFocus();
    // Characters of TxWindow the modem has taken.
    int TxSentCount = 0;

    // ---- Mode, speed and filter controls (QVKVARIFControls.cpp) ----
    void CBMode_Click(int channel);
    void CBSpeed_Click(int channel);
    void BtnAFC_Click(int channel);
    void BtnBPF_Click(int filter);
    void BtnNET_Click();
    // Presses the view button of what the view shows and the filter button
    // of the filter the modem reports.
    void ShowViewBPF();
    // The band-pass filters 0 to 3 ("BPF1" to "BPF4").
    std::array<QPushButton*, 4> BtnBPF{};

    // ---- Tuning display, carriers and notches (QVKVARIFTuning.cpp) ----
    void CbRX_Click();
    void CbRX_Change();
    void CbTX_Click();
    void XMMVView_TuneClick();
    void XMMVView_RightClick(int16_t hz);
    void mnuPopup_Click();
    void mnuSetNotch_Click();
    void mnuDelAllNotches_Click();
    void mnuTxCarrier_Click();
    // View i: 0 spectrum ("FFT"), 1 waterfall ("W.F."), 2 sync ("SYN"), 3 wave ("WAV").
    void BtnFFT_Click(int index);
    // The view button (0-3) that matches what the view shows.
    int16_t GetViewIndex();
    void HSW_Change();
    void LSN_Change();
    void XMMVLvl_Level(int16_t value);
    ModemView* XMMVView;
    ModemView* XMMVView1; // the sub channel's view
    std::array<ModemLevel*, 2> XMMVLvl{};
    ui::ScrollBar* HSW;   // view range 1000, 2000 or 3000 Hz
    QMenu* mnuPopup;      // the view's right-click menu
    QAction* mnuSetNotch;
    QAction* mnuDelAllNotches;
    QAction* mnuTxCarrier;
    // The frequency of the right click that opened the popup menu.
    int16_t ClickFreq = 0;
    // The loss of channel 0's signal has been spoken since it was last above 15 dB.
    bool SignalLost = false;
    // Shows the popup menu at the pointer and returns once it has closed
    // (tests choose its item here).
    std::function<void(QMenu*)> showPopup;

    // ---- Modem read-outs (QVKVARIFStatus.cpp) ----
    void MMVARI_StatusTick();
    void MMVARI_RxCarrierChanged(int16_t channel, int16_t hz);
    void MMVARI_TxCarrierChanged(int16_t hz);
    void MMVARI_SpeedChanged(int16_t channel, double baud);
    void MMVARI_ModeChanged(int16_t channel, int16_t position);
    void MMVARI_NetState(int16_t state);
    void MMVARI_Timing(int16_t channel, int32_t value, int16_t kind);
    ui::ComboBox* CbRX;              // receive carrier of channel 0, Hz
    ui::ComboBox* CbTX;              // transmit carrier, Hz
    std::array<ui::Label*, 2> LSN{};  // "S/N=12dB"
    std::array<ui::Label*, 2> LTiming{}; // never shown
    ui::Label* LLang;                // the modem's language of the channel
    ui::Label* LFQ;                  // carrier of channel 1, "1520Hz"

    // ---- Frame: layout, dual screens, fonts, menus (QVKVARIFLayout.cpp) ----
    // The controls at their design places.
    void PlaceControls();
    // Places the controls for the window's size (the window's resize event).
    void Form_Resize();
    void Dual_Click();
    void ZoomBTN_Click();
    void Front_Click();
    void Command8_Click(); // "Font": the received text's font
    void HH_Click();       // "Help"
    void SU_Click();       // "Setup": the modem set-up window
    void SSetup_Click();   // "Sound Setup": the sound-device window for the modem
    QPushButton* Command8;
    QAction* SSetup;
    QAction* SU;
    QAction* HH;
    QMenuBar* MenuBar;
    // "Dual" latched down: the sub channel's panel is shown.
    bool DualLatch = false;

    // ---- Options file and start-up (QVKVARIFOptions.cpp) ----
    // Reads MMVARI.POS (with the profile prefix) and applies it line by line.
    void ReadOptions();
    // The 75 lines of MMVARI.POS as the window stands.
    QStringList OptionLines() const;
    // The function-key titles from KeyScreen.pos and KeyerTexts.
    void LoadKeyTitles();
    // The sound-device menus named after the machine's devices.
    void NameSoundDevices();
    // The start-up ran past its early returns: the close may save.
    bool StartupRan() const { return startupRan_; }

    // The remote station's sound devices (checked items): its default
    // device and devices 1 to 10; a link client's server names and ticks them.
    QMenu* RTX;
    QAction* RDEFAULT;
    std::array<QAction*, 10> RTXS{};
    // This machine's sound devices for the modem, hidden menus whose ticks
    // the options file keeps: the default item and devices 0 to 20.
    QMenu* SS;
    QMenu* STX;
    QAction* DF;
    QAction* TXDF;
    std::array<QAction*, 21> SoundRx{};
    std::array<QAction*, 21> SoundTx{};
    QAction* ex;    // File, Exit
    QAction* SFile; // File, Send File
    QAction* CPE;   // "COM Port = " and the modem's PTT port
    // Modem buttons (checkable: pressed while down).
    std::array<QPushButton*, 2> BtnAFC{};
    QPushButton* BtnNET;
    std::array<QPushButton*, 4> BtnFFT{}; // FFT, W.F., SYN, WAV
    QPushButton* Dual;
    QPushButton* ZoomBTN;
    ui::CheckBox* Front; // stay on top
    // The speed of each channel; element 1 is shown only in dual receive.
    std::array<ui::ComboBox*, 2> CBSpeed{};
    // The twelve function keys, titled by the first three characters of
    // their texts.
    std::array<QPushButton*, 12> Command7{};
    QPushButton* Command6; // large text
    QPushButton* Command1; // "Clear": empties the call list
    QPushButton* Command2; // "Enter": Enter on the entry screen
    QPushButton* BtnCW;    // "F2": starts a run as the main window's F2
    QPushButton* Command4; // "<": search down
    QPushButton* Command5; // ">": search up
    // The receive windows; element 0 is the main channel.
    std::array<QPlainTextEdit*, 2> RxWindow{};
    // The last character each channel received (a line feed after a carriage
    // return is not a second line break).
    std::array<QString, 2> LastRxChar;
    // The mode of each channel; element 1 is shown only in dual receive.
    std::array<ui::ComboBox*, 2> CBMode{};
    ui::ListBox* List1;
    QPlainTextEdit* TxWindow;
    QPushButton* TalkBTN; // checkable: down while received sentences are spoken
    QPushButton* BtnTX;   // checkable: down while transmitting
    QPushButton* BtnTXOFF;

    // The call candidate, the talk word and its flag, the call last picked:
    // they keep their values while the window is closed and opened again.
    static inline QString CallWord;
    static inline QString TalkWord;
    static inline bool TalkPending = false;
    static inline QString LastListCall;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pttOff();
    bool activated_ = false; // the first activation since the load has been
    bool resizing_ = false;
    bool startupRan_ = false;
    // MASTER.MDB, open while the window is loaded (one look-up per word).
    std::unique_ptr<platform::Database> master_;
    bool masterReported_ = false; // its failure was shown once since the load
};

