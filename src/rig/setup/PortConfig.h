#pragma once
// Program-wide values of the port, keyer and look-up service set-up.
#include <QString>
#include <array>
#include <cstdint>

// USEQRZXML=: look call signs up through the callbook XML service.
inline int16_t UseQrzXml = 0;
// The callbook XML service's session key (QRZKEY.XML at start, renewed at each log-in).
inline QString QrzKey;
// INVERT=: keying-line inversion handed to the keying library.
inline int16_t KeyerInvert = 0;
// The keyer port of each rig slot 0 to 8 ("COM3", "LPT1", "NONE" ...), indexed by RIGform.Rport.
inline std::array<QString, 9> PortKeyerPort;
// WinKey settings.
inline QString WinKeyMode;             // KYMODX=
inline QString WinKeySideTone;         // SIDETONE=
inline QString WinKeyComp;             // KEYINGCOMPX=
inline QString WinKeyPttLead;          // PTTLEADTIME=
inline QString WinKeyPttTail;          // PTTTAILTIME=
inline QString WinKeyPin5;             // PIN5=
inline int16_t WinKey2Sidetone = 0;    // SIDETONE2=
inline int16_t WinKey2PaddleOnlySidetone = 0; // PADONLYSIDE=
inline int16_t WinKeyReversePaddle = 0; // REVPADDLE=
inline int16_t WinKeyKey1Port = 0;     // WINKEY1=: COM number of the rig keyed by KEY1
inline int16_t WinKeyKey2Port = 0;     // WINKEY2=
// XPADJUST=: "Adjust CW for XP" (a space is sent ahead of CW), and the 16-bit
// 1/0 paddle argument of every keying call that start-up sets with it.
inline int16_t XpAdjust = 0;
inline int16_t KeyingPaddleFlag = 0;
// PADDLELPT=: the paddle on a parallel port (0 none, 1 LPT1, 2 LPT2), and
// PADDLECOM=: the COM number of a serial paddle.
inline int16_t PaddleKind = 0;
inline int16_t PaddleComPort = 0;
// The rig port slots 0 to 8, one per serial port number (RIG n=, SPEED n=,
// STARTBIT n=, STOPBIT n=, RTSONn=, DTRONn=): the rig on that port and how
// the port is framed and driven. The keyer port of each slot is
// PortKeyerPort.
struct RigPortSlotTable
{
    std::array<QString, 9> Rig;
    std::array<QString, 9> Speed;
    std::array<QString, 9> StartBit;
    std::array<QString, 9> StopBit;
    std::array<bool, 9> RtsOn{};
    std::array<bool, 9> DtrOn{};
};
inline RigPortSlotTable RigPortSlots;
// Per rig slot 0 to 8: the PTT port's "Invert Sig" (the transmitter is keyed with RTS off).
inline std::array<int16_t, 9> PttInvert{};
// The PTT port of each rig port 0 to 13 ("NONE", "COM1" ... "COM8"; empty
// counts as "NONE"), set by the port set-up (PTTPORT n=).
inline std::array<QString, 14> RigPttPort;
// The rig port for which the PTT port was opened last (0 at start).
inline int16_t PttOpenedFor = 0;

// The callbook XML service refused a renewed key as well: look-ups through
// it stop until a log-in succeeds.
inline int16_t QrzXmlFailed = 0;
// One renewal of the callbook service's key was tried in this run (never cleared).
inline int16_t QrzKeyRenewed = 0;
// Scheme and host of the callbook XML service; the log-in asks
// CallbookServiceAddress + "/xml/current/". Only https is used (plain http
// only to this machine itself).
inline QString CallbookServiceAddress = QStringLiteral("https://xmldata.qrz.com");
// POT2=: the WinKey speed pot is wired with two leads (kept and saved only).
inline int16_t WinKeyPotTwoLeads = 0;

// The configuration window's own state, which outlives its controls: a close
// removes the window, and the next opening builds it afresh with these
// values as the last close left them.
struct ConfigWindowState
{
    bool DiscardOnClose = false;   // the close saves and applies nothing
    bool InitKeyerOnClose = false; // the close reopens the keyer port (a WinKey is set up again)
    bool ClosingFromSave = false;  // the port tab's Save is closing: rows ignore focus and choices
    bool Loaded = false;           // the load has finished
    int16_t SelectedPort = 0;      // the COM row (1-8) being edited, 0 none yet
};
inline ConfigWindowState ConfigWindow;
