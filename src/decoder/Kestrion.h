#pragma once
// The decoder program's keyer form (not the station program's main window of
// the same name): its serial port to a WinKey and the keying of typed
// characters. Only what start-up calls stands here so far; the keying
// itself joins it with the keyer output.
#include "ui/Form.h"

namespace quenodel {

class Kestrion : public ui::Form
{
    Q_OBJECT
public:
    Kestrion();
    // Opens the keyer serial port on the port number and starts the WinKey
    // host mode on it.
    void OpenPort(double port);
    // Keys one character through the keyer of the current keyer port.
    void SendChar1(double wpm, double character, double tone, double output, double line, double calibration);
    // The keyer serial port: the port number it is set to, and whether it
    // is open.
    int CommPort() const { return commPort_; }
    bool PortOpen() const { return portOpen_; }

private:
    int commPort_ = 1;
    bool portOpen_ = false;
};

} // namespace quenodel
