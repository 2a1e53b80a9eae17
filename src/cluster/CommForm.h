#pragma once
// The two DX cluster terminals, one design: terminal 1 (CommForm) and
// terminal 2 (commformxx) differ only in the data of TerminalTraits (their
// settings keys, files and caption) and in what terminal 1 alone serves
// (the connect time-out key, the band windows' redraw and the spot log).
//
// A terminal talks to a cluster through a packet TNC on its serial port
// (MSComm1) and through telnet (Winsock1), shows what arrives in PacketRCV,
// sends what is typed in Packetxmt, and turns every spot line into a row of
// DXSPOT.MDB (CheckDXSpot).
#include "cluster/SpotParser.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

class QMenu;
class QTimer;
class QMenuBar;
class QAction;
class QPushButton;

namespace platform {
class CommPort;
class Socket;
} // namespace platform

// The typing pane and the receive pane of a terminal; the colour windows set
// their back and text colours.
struct TerminalPanes
{
    QLineEdit* Packetxmt = nullptr;
    QPlainTextEdit* PacketRCV = nullptr;
};

// What sets one terminal apart from the other.
struct TerminalTraits
{
    int number;              // 1 or 2
    QString formName;        // "CommForm"
    QString caption;         // "Packet or Telnet 1"
    QString speedKey;        // "COMMSPEED="
    QString portKey;         // "COMMPORT="
    QString fontNameKey;     // "FONTNAME="
    QString fontSizeKey;     // "FONTSIZE="
    QString posFile;         // "CommForm.Pos"
    QString colorFile;       // "Colors.Dat"
    QString twelveMeterWords; // what the 12 m band item says
    QString bandMapHelp;     // the help box's band map line
};

class ClusterTerminal : public ui::Form, public TerminalPanes
{
    Q_OBJECT
public:
    explicit ClusterTerminal(const TerminalTraits& traits);
    ~ClusterTerminal() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // ---- public operations ----
    // Tunes the rig to the spot of a clicked line and fills the entry
    // screen's call.
    void GetSPT(const QString& text);
    // Reads the terminal's settings, fonts and colours, opens the TNC port.
    void Initial();
    // The receive operation: hands the pending telnet text (or what waits at
    // the TNC port, or in rig-port mode the text given) to the parser line
    // by line, then shows it. On return text holds the last line parsed.
    void DisplayRCV(QString& text);
    // What the receive operation takes of the text a TNC on the rig port
    // sent, as the rig window read it: printable ASCII up to "z" (the point
    // and minus of a spot's frequency and "-#" included), blank, BEL, LF
    // and CR.
    static QString rigPortText(const QString& text);
    // Logs in to "host[:port]" (out when a link is up or being set up); on
    // return host holds the host part. A connection that cannot be made is
    // said in the receive pane and spoken, and the Telnet menu offers to try
    // again; the other menus stay as they are.
    void Loginhost(QString& host);
    // The host list of the Telnet menu: the first 20 names that are not
    // empty, each item captioned with its host; items without one hidden.
    void setHosts(const QStringList& hosts);
    // The Telnet menu's "Reconnect to": logs in to the last host again.
    void Reconnect_Click();
    // A link that was up has gone: said and spoken, and tried again by
    // itself after a pause that doubles with every failed try (from
    // reconnectPauseMs up to five minutes), until it is up again or the
    // operator logs out.
    void linkLost();
    int reconnectPauseMs = 5000;
    int reconnectAttempts = 0;
    void SetWidth();
    void UnloadMe();
    // The end of the program: the link and the modem port close at once, so
    // that nothing that still arrives is handled while the program closes.
    void StopFeed();
    // Redraws every open band window (terminal 1; terminal 2 has none).
    virtual void RefreshEm() {}
    // Parses one received line and stores its spot.
    void CheckDXSpot(QString line);
    // Stored port values take effect at the next opening of the port.
    void InitComm(const QString&) {}
    // The entity of a call from the callbook ("" when none or not asked).
    QString GetQrzPref(const QString& call);

    // Sends a line as if typed into the typing pane and Enter pressed (the
    // main window's spot sender, the log-in, the command buttons).
    void sendLine(const QString& text);
    // The typing pane's Enter action: the line-send rule, then the pane empty.
    void Packetxmt_Enter();
    // Ctrl+C: 03 0D to the TNC port in use.
    void breakIn();
    // The display step of one received chunk: bell, bounded append.
    void showChunk(const QString& chunk);

    // ---- handlers ----
    void Timer1_Timer();
    void Winsock1_DataArrival();
    // What the telnet link delivered, as the arrival handler reads it: the
    // telnet negotiation dropped, the text added to the pending text, which
    // the receive operation then takes.
    void receiveTelnet(const QByteArray& received);
    void MSComm1_OnComm();
    void Telnetlogin_Click();
    void Command_Click(int index);
    void CLLL_Click();
    void BandItem_Click(int index);
    void Host_Click(int index);
    void ClearSpotFile_Click();
    void CEA_Click();
    void SpotEnabled_Click();
    void SSS_Click();
    void SpeakerON_Click();
    void IgnoreClicks_Click();
    void QHH_Click();
    void fonts_Click();
    void Colorit_Click();
    void Front_Click();
    void speed_Click();
    void PacketRCV_LeftClick(int caret);
    void Resize_Layout();

    // ---- controls ----
    std::array<QPushButton*, 12> Command{}; // 1 to 11
    ui::CheckBox* Front;
    QLineEdit* Cport;
    QLineEdit* Cspeed;
    ui::CheckBox* UseRig;
    ui::CheckBox* From_SpotLog;
    platform::CommPort* MSComm1;
    platform::Socket* Winsock1;
    ui::Timer* Timer1;
    QMenuBar* MenuBar;
    QMenu* setup;
    QAction* speed;
    QAction* SpeakerON;
    QAction* IgnoreClicks;
    QMenu* Spot;
    QAction* SpotEnabled;
    QAction* ClearSpotFile;
    QAction* CEA;
    QAction* SSS;
    QMenu* GraphDisp;
    std::array<QAction*, 10> BandItem{}; // 6, 10, 12, 15, 17, 20, 30, 40, 80, 160 m
    QAction* fonts;
    QAction* Colorit;
    QMenu* Telnetlogin;
    std::array<QAction*, 21> Host{}; // 1 to 20
    QAction* NoHosts;   // shown while the list is empty: where to enter hosts
    QAction* Reconnect; // "Reconnect to " the last host, while no link is up
    QTimer* ReconnectTimer;
    QAction* QHH;
    QAction* CLLL;

    const TerminalTraits traits;
    // Telnet text read and not yet handed to the receive operation.
    QString pendingTelnet;
    bool busy = false;
    // Received text after the last CR, upper-cased.
    QString partialLine;
    // The pending telnet text keeps at most this much.
    static constexpr int PendingLimit = 64 * 1024;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void openColorWindow() = 0;
    virtual void openPortDialog() = 0;
    virtual void unloadPortDialog() = 0;
    virtual void uncheckMainMenu() = 0;
    // How a failure is reported (terminal 1 with its tag; terminal 2 silently).
    virtual void report(const QString& tag, const QString& description);

private:
    void buildControls();
    void buildMenus();
    void spotToolDone();
    bool linked() const;
    // Says a failure in the receive pane and by speech; with `retry` the
    // next try is due after the current pause.
    void tellLinkFailure(const QString& text, bool retry);
    void showReconnect();
    QString telnetHost_;
    // The host (with its port) of the last log-in, and whether the operator
    // logged out of it.
    QString lastHost_;
    bool loggedOut_ = false;
    bool autoTry_ = false;
    spotparse::TelnetFilter telnet_;
};

class CommForm : public ClusterTerminal
{
    Q_OBJECT
public:
    CommForm();
    void RefreshEm() override;

protected:
    void openColorWindow() override;
    void openPortDialog() override;
    void unloadPortDialog() override;
    void uncheckMainMenu() override;
};

class commformxx : public ClusterTerminal
{
    Q_OBJECT
public:
    commformxx();

protected:
    void openColorWindow() override;
    void openPortDialog() override;
    void unloadPortDialog() override;
    void uncheckMainMenu() override;
    void report(const QString& tag, const QString& description) override;
};
