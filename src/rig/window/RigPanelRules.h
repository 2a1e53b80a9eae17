#pragma once
// The rules behind the rig panel's power, selector, antenna, rig number and
// function buttons, as plain functions over texts: the cycles of the meter,
// AGC and user selectors, the antenna and rig number steps, the address
// filling of raw rig commands, the function list of the Func button and the
// panel's help and hint texts. The window's handlers read the panel, call
// these and write the results back.
#include <QByteArray>
#include <QString>
#include <array>

namespace RigPanelRules {

// One press of a selector: the caption it leaves and the logical command it
// sends ("" when the setting is missing from the rig and only its number is
// shown). `matched` is false when the caption is none of the cycle's and the
// press changes nothing.
struct SelectorStep
{
    bool matched = false;
    QString caption;
    QString command;
    bool fromFirstRow = false; // the step to "ALC" (the transmit meter resets)
    bool fromLastRow = false;  // the step to "Comp" (followed by the state speech)
};

// The meter selector: "ALC", "Pwr", "SWR", "ID", "VDD", "Comp" and round;
// meter[1..6] are the rig's templates.
SelectorStep meterStep(const QString& caption, const std::array<QString, 7>& meter);
// The AGC selector: "OFF", "Auto", "Fast", "Med", "Slow" and round, from an
// empty label to "OFF"; agc[1..5] are the rig's templates.
SelectorStep agcStep(const QString& caption, const std::array<QString, 6>& agc);
// The user selector over the rig's four names usrd[1..4]: the first equal
// name wins, so equal names keep giving the first row.
SelectorStep userStep(const QString& caption, const std::array<QString, 5>& usrd);

// What the VFO B button does on a rig with this VFO B command, said on the
// button: most rigs receive and transmit on VFO B; a rig whose command only
// sets the transmitting VFO ("FT1;" without "FR1;") keeps receiving on VFO A,
// which is split.
QString vfoBDescription(const QString& vfoBCommand);

// The next antenna number after `current` ("1" to "4"), passing over those
// whose template ant[2..4] is empty; antenna 1 is always there. Any other
// text stays.
QString nextAntenna(const QString& current, const std::array<QString, 5>& ant);
// The next rig number: "1" to "6" step up, "7" goes round to "1", any other
// text stays.
QString nextRigNumber(const QString& current);
// The address add[n] of rig number "1" to "7"; empty for another number.
QString addressOf(const QString& rigNumber, const std::array<QString, 8>& add);

// Puts the address in place of the first "<ADDR>" keeping at most
// `tailLimit` characters after it, trimmed of blanks at both ends. A text
// without "<ADDR>" comes back as it is.
QString fillAddress(const QString& text, const QString& address, int tailLimit);

// The antenna command for the number's template: the address of the rig
// number put in, then as bytes when the rig's templates are hex; a template
// without "<ADDR>" goes as written.
QByteArray antennaCommand(const QString& templ, const QString& rigNumber, const std::array<QString, 8>& add,
                          bool sendAsHex, const QString& rigType);
// A power string for the rig: an Icom rig gets the address put in (at most
// 1024 characters after it) and the text as bytes; any other family's string
// goes as written.
QByteArray powerCommand(const QString& text, const QString& rigNumber, const std::array<QString, 8>& add,
                        const QString& rigType);

// The Func button's list: nine lines "Fk= " caption " , " description, a
// full stop after the description from line 2 on, each ended by CR LF.
QString functionList(const std::array<QString, 10>& captions, const std::array<QString, 10>& descriptions);

// The panel help: 79 lines joined by CR LF.
QString panelHelpText();
// The tuning hint as spoken and as shown.
QString hintSpeech();
QString hintMessage();

} // namespace RigPanelRules
