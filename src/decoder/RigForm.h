#pragma once
// The decoder program's hidden rig form and its port set-up window, as the
// main window reads them: the rig port's speed (empty when no port is set
// up) and slot number, and the device chosen for each serial port. The
// settings reader fills the values; the windows themselves join with the
// port set-up.
//
// The rig form also holds the layout of the current rig, which SetRig loads
// from the rig's record in RIGSETUP.MDB (RigFormRecord.cpp): the slider
// names, the captions of the nine function buttons, the ranges of three
// sliders and the form's caption. Nothing else in the program reads them;
// what the rest keeps is CurrentRig in the letter case the table stores.
#include "decoder/DecoderState.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QPushButton>
#include <array>

namespace quenodel {

// The name of the rig on the rig port: empty at start, set by a saving close
// of the configuration window, respelled by RigForm::SetRig as the rig
// database stores it; "NONE" means no rig.
inline QString CurrentRig;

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
    RigForm()
    {
        setObjectName(QStringLiteral("RigForm"));
        buildLayoutControls();
    }
    QString Rspeed() const { return Setup.Rspeed; }
    QString Rport() const { return Setup.Rport; }

    // Loads the layout of CurrentRig's record (found by name without regard
    // to case) and gives CurrentRig the stored spelling. "NONE", a name no
    // record has, and a database that cannot be read change nothing; a
    // column that cannot be read leaves its control as it was, and a range
    // bound outside -32768 to 32767 leaves that bound as it was. Shows
    // nothing and raises nothing.
    void SetRig();

    ui::Label* Label2 = nullptr;        // the slider names
    // Function buttons 1 to 9 (Command2 to Command7, Command19 to Command21).
    std::array<QPushButton*, 9> FunctionButton{};
    ui::ScrollBar* Filter = nullptr;
    ui::ScrollBar* AFgain = nullptr;
    ui::ScrollBar* RFgain = nullptr;

private:
    void buildLayoutControls();
};

class RigSpeedF : public ui::Form
{
    Q_OBJECT
public:
    RigSpeedF() { setObjectName(QStringLiteral("RigSpeedF")); }
    // The device of serial port index + 1; empty outside 0 to 8.
    QString ComPort(int index) const
    {
        return index >= 0 && index <= 8 ? Setup.ComPort[static_cast<size_t>(index)] : QString();
    }
};

} // namespace quenodel
