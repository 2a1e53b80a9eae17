#pragma once
// The emulated Kenwood rig on the rig window's second serial port: outside
// station programs (skimmers, digital-mode programs, other loggers) read and
// set the rig through it as if it were a Kenwood transceiver.
//
// The interpreter takes the text collected from the port, cuts it into
// commands (a name of two letters, parameters and ";"), answers queries and
// acts on the panel through its host. It holds no state between calls: what
// is left of an unfinished command stays in the buffer for the next arrival.
//
//   "FA;"  "FA" + frequency field + ";" (the field's last digit 0)
//   "IF;"  "IF" + frequency field + status columns (38 characters)
//   "AI0;" "AI0;", then the "IF" answer
//   "ID;"  "ID009;"          "FL;" "FL000000;"
//   "MD;"  "MDn;" from the panel's mode     "FR;", "FT;" "FR0;"/"FT0;" (VFO A)
//   "FA" + up to 11 digits of hertz + ";"  tunes the rig (1700 kHz or less ignored)
//   "FB" + 11 digits + ";"           shows the frequency on the dial only
//   "TX;", "RX;"     keys and releases the transmitter (XSETALPHA, XSETBRAVO)
//   "MD01;".."MD09;", "MD1;".."MD9;" sets the panel's mode
//   rig-answer texts (slider readings, "SM", "RM", "IF" status lines) move
//   the panel; "AI;"/"AI1;" gets the IF line of RIGform.SendFreqx
//   any other complete command: "?;", as a Kenwood rig answers a command it
//   does not take.
#include "rig/cat/RigReplies.h"

#include <QString>
#include <array>

namespace emuport {

// The panel as the answers report it.
struct PanelState
{
    double dialKhz = 0;    // the dial box's value
    QString modeCaption;   // the mode label's caption ("  CW", " USB" ...)
    bool vfoB = false;     // VFO B is in use
    bool transmitting = false;
};

// What the interpreter reads of the rig window and does to it. Every
// operation runs at once, in the order of the commands.
class Host
{
public:
    virtual ~Host() = default;
    virtual PanelState panel() const = 0;
    // One answer, written to the port as one piece when it may be written;
    // the port monitor shows it either way.
    virtual void answer(const QString& text) = 0;
    // The buffer at the start of each pass, for the port monitor.
    virtual void monitor(const QString& buffer) = 0;
    // The rig's power-on text was seen in the buffer.
    virtual void powerOnSeen() = 0;
    // Writes the dial box so that the rig is tuned (text in kHz).
    virtual void tune(const QString& khz) = 0;
    // Writes the dial box as a value read from the rig: nothing is tuned.
    virtual void showDial(const QString& khz) = 0;
    // Sets the mode label's caption and the mode flags that follow from it.
    virtual void setMode(const QString& caption) = 0;
    // The program on the port sets the mode: the rig is put into it too.
    virtual void selectMode(const QString& caption) { setMode(caption); }
    // A logical rig command (RIGform.SendData).
    virtual void send(const QString& command) = 0;
    // RIGform.SendFreqx with "AI".
    virtual void sendStatusLine() = 0;
    // Lamps, buttons, sliders, gauge and clarifier box of a rig-answer text.
    virtual void applyPanel(const RigReplies::ReplyPanel& panel) = 0;
    // False once the window went away during one of the operations.
    virtual bool alive() const { return true; }
};

// The rig definition's parts the interpreter reads.
struct RigTexts
{
    QString powerOn;          // RigDef.PowerOn
    bool modeInColumn21 = false; // the set-frequency template holds "<FREQ7"
    // The slider read-back templates by column (GSLIDER5 .. GSLIDER10).
    std::array<QString, 11> readBack{};
};

// The dial (kHz) in whole hertz as 11 digits.
QString frequencyField(double khz);
// The Kenwood mode digit of a mode caption: LSB 1, USB 2, CW 3, FM 4, AM 5,
// RTTY 6; 0 when the caption names none of them.
int modeDigit(const QString& caption);
// An "IF" line with columns 29 (transmitting), 30 (mode digit) and 31 (VFO,
// 0 A, 1 B) set from the panel; columns count from the "I". A line shorter
// than 31 characters comes back unchanged.
QString withStatusColumns(QString line, const PanelState& panel);

class Interpreter
{
public:
    Interpreter(Host& host, RigTexts texts) : host_(host), texts_(std::move(texts)) {}
    // Takes every complete command from the buffer; leaves an unfinished one.
    void run(QString& buffer);

private:
    // Next: a command was taken, start the next pass; NoMatch: go on with
    // the next stage; Tail: nothing was taken, go to the tail.
    enum class Flow { Next, NoMatch, Tail };
    Flow dispatch(QString& b);
    Flow frequencySets(QString& b);
    Flow chain(QString& b);
    Flow command(QString& b, qsizetype at, const QString& name);
    Flow mode(QString& b, qsizetype at);
    Flow faSet(QString& b);
    Flow fbSet(QString& b);
    Flow statusLine(QString& b);
    // The status-text stage; Next when a status line's mode ended the pass.
    Flow statusTexts(QString& b);
    bool tail(QString& b);
    bool isReading(const QString& command) const;
    QString ifAnswer() const;
    Host& host_;
    RigTexts texts_;
};

} // namespace emuport
