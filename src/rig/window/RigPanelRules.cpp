#include "rig/window/RigPanelRules.h"

#include "rig/cat/CatRules.h"

#include <QStringList>

namespace RigPanelRules {

namespace {

// One row of a selector cycle: the captions it starts from, the caption and
// command it moves to, and the template index that must not be empty.
struct Row
{
    QStringList from;
    const char* to;
    const char* command;
    size_t templ;
    const char* number; // shown when the template is empty
};

template <size_t N>
SelectorStep step(const QString& caption, const Row* rows, size_t count, const std::array<QString, N>& templates)
{
    SelectorStep s;
    for (size_t i = 0; i < count; ++i) {
        const Row& r = rows[i];
        if (!r.from.contains(caption))
            continue;
        s.matched = true;
        s.fromFirstRow = i == 0;
        s.fromLastRow = i == count - 1;
        if (!templates[r.templ].isEmpty()) {
            s.caption = QString::fromLatin1(r.to);
            s.command = QString::fromLatin1(r.command);
        } else {
            s.caption = QString::fromLatin1(r.number);
        }
        return s;
    }
    return s;
}

} // namespace

SelectorStep meterStep(const QString& caption, const std::array<QString, 7>& meter)
{
    static const Row rows[] = {
        {{"COMP", "1", "Comp"}, "ALC", "ALC", 1, "2"},  {{"2", "ALC"}, "Pwr", "Pwr", 2, "3"},
        {{"3", "PWR", "Pwr"}, "SWR", "SWR", 3, "4"},    {{"4", "SWR"}, "ID", "ID", 4, "5"},
        {{"5", "ID"}, "VDD", "VDD", 5, "6"},            {{"6", "VDD"}, "Comp", "Comp", 6, "1"},
    };
    return step(caption, rows, std::size(rows), meter);
}

SelectorStep agcStep(const QString& caption, const std::array<QString, 6>& agc)
{
    static const Row rows[] = {
        {{"Slow", "", "5"}, "OFF", "AGCOFF", 1, "1"}, {{"OFF", "1"}, "Auto", "AGCAUTO", 2, "2"},
        {{"Auto", "2"}, "Fast", "AGCFAST", 3, "3"},   {{"Fast", "3"}, "Med", "AGCMED", 4, "4"},
        {{"Med", "4"}, "Slow", "AGCSLOW", 5, "5"},
    };
    return step(caption, rows, std::size(rows), agc);
}

SelectorStep userStep(const QString& caption, const std::array<QString, 5>& usrd)
{
    SelectorStep s;
    int next = 0;
    if (caption == usrd[4] || caption.isEmpty())
        next = 1;
    else if (caption == usrd[1])
        next = 2;
    else if (caption == usrd[2])
        next = 3;
    else if (caption == usrd[3])
        next = 4;
    if (next == 0)
        return s;
    s.matched = true;
    s.caption = usrd[static_cast<size_t>(next)];
    s.command = QStringLiteral("XUSRF%1").arg(next);
    return s;
}

QString vfoBDescription(const QString& vfoBCommand)
{
    const QString command = vfoBCommand.trimmed().toUpper();
    if (command.isEmpty())
        return QStringLiteral("VFO B");
    if (command.contains(QLatin1String("FT1")) && !command.contains(QLatin1String("FR1")))
        return QStringLiteral("VFO B: transmit on VFO B, keep receiving on VFO A (split)");
    return QStringLiteral("VFO B: receive and transmit on VFO B");
}

QString nextAntenna(const QString& current, const std::array<QString, 5>& ant)
{
    static const QStringList numbers{"1", "2", "3", "4"};
    const qsizetype at = numbers.indexOf(current);
    if (at < 0)
        return current;
    for (size_t n = static_cast<size_t>(at) + 2; n <= 4; ++n)
        if (!ant[n].isEmpty())
            return QString::number(n);
    return QStringLiteral("1");
}

QString nextRigNumber(const QString& current)
{
    static const QStringList numbers{"1", "2", "3", "4", "5", "6", "7"};
    const qsizetype at = numbers.indexOf(current);
    if (at < 0)
        return current;
    return numbers[(at + 1) % numbers.size()];
}

QString addressOf(const QString& rigNumber, const std::array<QString, 8>& add)
{
    static const QStringList numbers{"1", "2", "3", "4", "5", "6", "7"};
    const qsizetype at = numbers.indexOf(rigNumber);
    return at < 0 ? QString() : add[static_cast<size_t>(at + 1)];
}

QString fillAddress(const QString& text, const QString& address, int tailLimit)
{
    static const QString placeholder = QStringLiteral("<ADDR>");
    const qsizetype at = text.indexOf(placeholder);
    if (at < 0)
        return text;
    return (text.left(at) + address + text.mid(at + placeholder.size(), tailLimit)).trimmed();
}

QByteArray antennaCommand(const QString& templ, const QString& rigNumber, const std::array<QString, 8>& add,
                          bool sendAsHex, const QString& rigType)
{
    if (!templ.contains(QLatin1String("<ADDR>")))
        return templ.toLatin1();
    const QString filled = fillAddress(templ, addressOf(rigNumber, add), 255);
    return sendAsHex ? CatRules::hexTextToBytes(filled, rigType) : filled.toLatin1();
}

QByteArray powerCommand(const QString& text, const QString& rigNumber, const std::array<QString, 8>& add,
                        const QString& rigType)
{
    if (rigType.toUpper() != QLatin1String("ICOM"))
        return text.toLatin1();
    return CatRules::hexTextToBytes(fillAddress(text, addressOf(rigNumber, add), 1024), rigType);
}

QString functionList(const std::array<QString, 10>& captions, const std::array<QString, 10>& descriptions)
{
    QString list;
    for (size_t k = 1; k <= 9; ++k) {
        list += QStringLiteral("F%1= ").arg(k) + captions[k] + QStringLiteral(" , ") + descriptions[k];
        if (k >= 2)
            list += u'.';
        list += QStringLiteral("\r\n");
    }
    return list;
}

QString panelHelpText()
{
    static const char* const lines[] = {
        "I Am A Client....This selection is in the setup menu. You need the program named ",
        "                 Morvask, which you can get from its maker's download page, ",
        "                 To act as the server. When that program is set up as a server ",
        "                 you will be able to operate remotely by setting QVK up as a client.",
        "                 See the instructions with Morvask to see how this is done. ",
        "FT2000RC.........You can use the FT2000RC emulation as your server. To set this up ",
        "                 go into setup on the main screen and select 'Defaults'. Next click",
        "                 on the 'Defaults' tab and enter the Login Name and Password in the ",
        "                 fields that are provided. You will also need to click the checkbox ",
        "                 named 'Server is FT2000RC.",
        "Power........... If you click this button the Rig will disconnect/connect.",
        "Polling ........ If you click this button the CAT RIG will poll the rig",
        "                 every second. With this feature enabled the CAT Rig will",
        "                 follow the movements of the Rig when you manually change ",
        "                 the frequency or mode. ",
        "Polling ........ If you right click this button a screen will be displayed",
        "                 allowing you to set up an audit of the S Meter reading.",
        "                 The S meter reading will occasionally be written to a file",
        "                 including the date and time.",
        "Base ........... The Base button will return your rig to the frequency ",
        "                 that you set using the base frequency feature. To set ",
        "                 the base frequency simply tune the rig to the base ",
        "                 operating frequency and then double click on the ",
        "                 frequency display.",
        "F............... With this checkbox checked the rig will always be on top. ",
        "Rig or Antenna...Sets the ICOM address for the rig being used. This is set",
        "                 up in the command setup screen. Or if your rig is similar to",
        "                 a DX5000 your can select the antenna with this knob.",
        "Comm Port....... Select the comm port by clicking on the number. The comm ",
        "                 port's speed and stop bits are set in the Port Settings ",
        "                 screen of the rig menu. ",
        "Split........... Puts the rig into the Split Mode. ",
        "Sliders......... The 7 sliders are defined in the Command Setup screen for",
        "                 each rig. The small number keys under the sliders turn ",
        "                 each slider's function on and off. ",
        "Gen............. Changes the rig from HAM mode to General mode and back. ",
        "Stream.......... Displays the section of the rig that is used for ",
        "                 listening to the audio streams of the band. ",
        "Filter.......... First click filter then CW to change to narrow mode. ",
        "USB et.......... This column is used to set the mode. ",
        "160 - 35........ These columns set the band. ",
        "Scan............ Right click this button to set the scan parameters. Then ",
        "                 left click it to start and stop the scan. ",
        "Skim............ This button starts and stops transmission to CW Skimmer. ",
        "Xmt............. Puts the rig into transmit. ",
        "MTR............. Select what is displayed on the meter. ",
        "NB.............. Turn the Noise Blanker on/off. ",
        "AGC............. Set the AGC Mode. ",
        "B = A........... Copies the frequency from vfo A to vfo B ",
        "RFa............. Turn the RF Attenuator on/off. ",
        "Noise R......... Turns Noise Reduction on/off. ",
        "AutoInfo........ For Kenwood turns AI on/off. ",
        "Brk In.......... Turn Break In on/off. Needs to be on to key transmitter in CW mode. ",
        "Tech etc........ These lights turn on and off in conjuntion with the ",
        "                 band plan to show where your licence class may transmit. ",
        "UP .5 1 10 100 ..Select the increment of movement with .5 1 10 and 100 then ",
        "                 click UP or Down to move the frequency by that amount. ",
        "S .............. Change the color of the screen. ",
        "M .............. Change the look of the meter. ",
        "C............... Change slider type. ",
        "A or B.......... Select vfo A or B. ",
        "RIT............. Turn the RIT feature on or off. ",
        "Voice........... Turns on the Announce Feature of the Rig. ",
        "9 funtions...... These buttons are defined on the Command setup screen and change from. ",
        "                 rig to rig. Right click a button to write a note for it. ",
        "Mem............. The mem button will display a screen that lets you ",
        "                 store the function keys and a note for this frequency. ",
        "Spot............ Clicking spot will display one line for each spot ",
        "                 of the band you are on. Clicking a spot line will tune ",
        "                 the rig to that spot's frequency. ",
        "Scan............ Click on this button to set up Scan mode and alert email address. ",
        "Add............. You can add your own entries to the spot list by clicking ",
        "                 Add and entering the call of the station. ",
        "Del............. Deletes the spot at this frequency.",
        "Voice........... Turn the audio on/off for frequency anouncement. ",
        "Beat............ Set the slider to the same frequency as your rigs",
        "                 side tone. Then when you click the beat button you",
        "                 can tune the signal to that beat frequency to put your",
        "                 output exactly on his frequency.",
    };
    QStringList all;
    for (const char* line : lines)
        all << QString::fromLatin1(line);
    return all.join(QStringLiteral("\r\n"));
}

QString hintSpeech()
{
    return QStringLiteral("If you click and hold the left mouse button while \n"
                          "    on the tuning knob the frequency will change as you move left and right . "
                          "If you click and hold the right mouse button while "
                          "    on the tuning knob the frequency will change at double the rate . "
                          "You can also change the frequency by using the Left Arrow and Right Arrow keys or the roller on your mouse "
                          "    from the contest logging screen . "
                          "If you close QVK with the rig still showing it will come back up when you "
                          "   restart QVK.");
}

QString hintMessage()
{
    return QStringLiteral("If you click and hold the left mouse button while "
                          "on the tuning knob the frequency will change as you move left and right.\n"
                          "If you click and hold the right mouse button while "
                          "on the tuning knob the frequency will change at double the rate.\n"
                          "You can also change the frequency by using the up and down arrow keys or the roller on your mouse"
                          " when in the moveable entry screen. \n"
                          "If RIT is turned on the freq will shift in practice QRN mode.\n"
                          "If you close QVK with the rig still showing it will come back up when you "
                          "restart QVK\n\n");
}

} // namespace RigPanelRules
