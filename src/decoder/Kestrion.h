#pragma once
// The decoder program's keyer form (not the station program's main window of
// the same name), never shown: a store of keyer values the main window and
// the configuration window read and write, its serial port to a WinKey, and
// the keying of one character at a time, on a WinKey by its host-mode bytes
// or through the keying library on a serial or parallel port.
#include "decoder/CopyPanel.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/KeyerLibrary.h"
#include "ui/Form.h"

#include <QString>
#include <array>
#include <vector>

namespace quenodel {

// The keyer port of the rig's slot (RigForm.Rport) and whether a WinKey
// stands on it (the configuration window's device box of that port).
KeyerRoute currentKeyerRoute();
// Empty when the keyer has an output (a rig port chosen, and a keyer port
// for it); else what the operator is told: which output is set and where to
// choose one.
QString missingKeyerOutput();

class Kestrion : public ui::Form
{
    Q_OBJECT
public:
    Kestrion();
    ~Kestrion() override;
    void Form_Unload(int& cancel) override;

    // Closes and reopens the keyer serial port on the port number at
    // "1200,N,8,1", RTS off and DTR on, then starts the WinKey host mode on
    // it; a port that will not open is reported and lights the main window's
    // stop lamp.
    void OpenPort(double port);
    // Brings the WinKey into host mode with the program's speed and PTT times.
    void InitWinkey();
    // Does nothing in the decoder program.
    void SaveSet(const QString& a) { (void)a; }
    // Keys one character code (speed in wpm, tone, output mode, line select
    // and the calibration to fall back on) on the keyer of the rig's keyer
    // port. Speeds outside 5 to 50 key nothing; "<" is never keyed.
    void SendChar1(double CWsP, double Char, double FRQ, double SPKR, double Cmode, double timex);
    // Takes in what the WinKey sent: status bytes set and clear WinKeyXoff.
    void MSComm1_OnComm();
    // The bytes of one receive event.
    void takeReply(const QByteArray& in);

    // The keyer's boxes. CWSpeed's change runs CWSpeed_Change.
    QString CWSpeed() const;
    void setCWSpeed(const QString& text);
    QString CWspeed1() const;
    void setCWspeed1(const QString& text);
    QString SendTone() const { return sendTone_; }
    QString SendBox() const { return sendBox_; }
    void setSendBox(const QString& text) { sendBox_ = text; }
    QString Speed_Adj() const;
    void setSpeed_Adj(const QString& text);
    // Updates the speed copies and sends the speed to a WinKey.
    void CWSpeed_Change();
    // The paddle codes' calibration, and the configuration window's mirrors.
    QString Paddle_adj = QStringLiteral("6000");
    int UseQRZ = 0;
    int UseP = 0;
    std::array<bool, 7> Option5{};
    // Column 24 of the keyer's grid, which "Update F2" adds to.
    QString TDBGrids1Column24;

    // The keyer serial port.
    platform::CommPort* MSComm1 = nullptr;
    int CommPort() const { return MSComm1->commPort(); }
    bool PortOpen() const { return MSComm1->isOpen(); }
    // True from a WinKey key-down (the Tune key) until the next character.
    bool KeyerTuneDown = false;

    // The keying library this form keys through, loaded at its first call.
    platform::KeyerLibrary& library() { return library_; }

    // What was handed to the keyer so far, oldest first, and the ports opened.
    struct KeyCall
    {
        double wpm, character, tone, output, line, calibration;
        int16_t tuneBase;
    };
    const std::vector<KeyCall>& keyed() const { return keyed_; }
    const std::vector<int>& portsOpened() const { return opened_; }

private:
    void sendWinKey(int port, int code);
    void sendLibrary(double wpm, int code, double output, double line);
    // Writes the bytes; a failing write is passed over.
    void write(const QByteArray& bytes);
    // Lets events run once (the keyer's reply wait).
    void replyPause();
    // Waits at most a second for a received byte that `answered` accepts;
    // the bytes stay in WinKeyReply until then.
    bool waitForAnswer(bool (*answered)(const QByteArray& reply));

    QString sendTone_ = QStringLiteral("18");
    QString sendBox_ = QStringLiteral("Text1");
    platform::KeyerLibrary library_;
    // An initialisation wait is reading WinKeyReply.
    bool awaiting_ = false;
    std::vector<KeyCall> keyed_;
    std::vector<int> opened_;
};

} // namespace quenodel
