#pragma once
// The decoder program's keyer form (not the station program's main window of
// the same name): a store of keyer values the main window reads and writes,
// its serial port to a WinKey and the keying of typed characters. The keying
// itself joins it with the keyer output; until then a character handed over
// is only noted, and the port is opened by nothing but its caller.
#include "platform/comms/CommPort.h"
#include "ui/Form.h"

#include <QString>
#include <vector>

namespace quenodel {

class Kestrion : public ui::Form
{
    Q_OBJECT
public:
    Kestrion();
    ~Kestrion() override;
    void Form_Unload(int& cancel) override;

    // Opens the keyer serial port on the port number and starts the WinKey
    // host mode on it.
    void OpenPort(double port);
    // Keys one character through the keyer of the current keyer port.
    void SendChar1(double wpm, double character, double tone, double output, double line, double calibration);

    // The keyer's boxes. CWSpeed's change runs CWSpeed_Change.
    QString CWSpeed() const;
    void setCWSpeed(const QString& text);
    QString CWspeed1() const;
    void setCWspeed1(const QString& text);
    QString SendTone() const { return sendTone_; }
    QString SendBox() const { return sendBox_; }
    void setSendBox(const QString& text) { sendBox_ = text; }
    // Column 24 of the keyer's grid, which "Update F2" adds to.
    QString TDBGrids1Column24;
    void CWSpeed_Change();

    // The keyer serial port.
    platform::CommPort* MSComm1 = nullptr;
    int CommPort() const { return MSComm1->commPort(); }
    bool PortOpen() const { return MSComm1->isOpen(); }

    // What was handed to the keyer so far, oldest first.
    struct KeyCall
    {
        double wpm, character, tone, output, line, calibration;
        int16_t tuneBase;
    };
    const std::vector<KeyCall>& keyed() const { return keyed_; }
    const std::vector<int>& portsOpened() const { return opened_; }

private:
    QString sendTone_ = QStringLiteral("18");
    QString sendBox_ = QStringLiteral("Text1");
    std::vector<KeyCall> keyed_;
    std::vector<int> opened_;
};

} // namespace quenodel
