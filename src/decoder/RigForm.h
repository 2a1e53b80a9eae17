#pragma once
// The decoder program's hidden rig panel and the two hidden holder windows.
// None of them is ever shown: their text boxes carry the rig port's, the
// packet port's and the antenna port's settings for the whole run, filled by
// the settings file and the configuration window, read by the keyer, the main
// window and the configuration window's save. The rig panel also owns two
// serial ports that stay closed: the decoder sends no command to a rig.
//
// The rig panel also holds the layout of the current rig, which SetRig loads
// from the rig's record in RIGSETUP.MDB (RigFormRecord.cpp): the slider
// names, the captions of the nine function buttons, the ranges of three
// sliders and the panel's caption. Nothing else in the program reads them;
// what the rest keeps is Setup.CurrentRig in the letter case the table
// stores.
#include "decoder/DecoderState.h"
#include "platform/comms/CommPort.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace quenodel {

// The range a slider's command template asks for with a suffix "{min-max}":
// the minimum is the number after the first "{", the maximum the number
// after the first "-" anywhere in the text (the whole text when it has
// none), each read by the program's leading-number parse, so "{-5-10}" gives
// -5 and 5. A text without "{" gives the reversed default 255 and 0.
struct SliderRange
{
    double min = 255;
    double max = 0;
};
SliderRange sliderRange(const QString& command);

class RigForm : public ui::Form
{
    Q_OBJECT
public:
    RigForm();
    void Form_Unload(int& cancel) override;

    // Opens the rig port; returns at once while the panel is hidden, which
    // it always is, so the rig port stays closed.
    void InitComm();
    // Loads the layout of Setup.CurrentRig's record (found by name without
    // regard to case) and gives Setup.CurrentRig the stored spelling.
    // "NONE", a name no record has, and a database that cannot be read
    // change nothing; a column that cannot be read leaves its control as it
    // was, and a range bound outside -32768 to 32767 leaves that bound as it
    // was. Shows nothing and raises nothing.
    void SetRig();

    // The rig port: its COM number ("1" to "8", "0" none), speed, start and
    // stop bits.
    QLineEdit* Rport;
    QLineEdit* Rspeed;
    QLineEdit* Rstart;
    QLineEdit* RStop;
    // The rig labels 1 to 7 (element 0 unused); RIGNUMBER= turns one red.
    std::array<ui::Label*, 8> RigLabel{};
    ui::Label* Rig1() const { return RigLabel[1]; }
    ui::Label* Rig7() const { return RigLabel[7]; }
    // Turns rig label n (1 to 7) red; other numbers change nothing.
    void markRig(int n);
    bool rigMarked(int n) const;

    platform::CommPort* MSComm1;
    platform::CommPort* MSComm2;

    ui::Label* Label2 = nullptr;        // the slider names
    // Function buttons 1 to 9 (Command2 to Command7, Command19 to Command21).
    std::array<QPushButton*, 9> FunctionButton{};
    ui::ScrollBar* Filter = nullptr;
    ui::ScrollBar* AFgain = nullptr;
    ui::ScrollBar* RFgain = nullptr;

private:
    void buildLayoutControls();
};

// The packet (TNC) port: COM number and speed.
class CommForm : public ui::Form
{
    Q_OBJECT
public:
    CommForm();
    QLineEdit* Cport;
    QLineEdit* Cspeed;
};

// The antenna controller's port and the beverage antenna's parallel port.
class AntContF : public ui::Form
{
    Q_OBJECT
public:
    AntContF();
    QLineEdit* Rport;
    QLineEdit* Rspeed;
    QLineEdit* Rstart;
    QLineEdit* RStop;
    QLineEdit* PPort;
};

} // namespace quenodel
