// The port slot grid of the configuration window: one row per serial port
// COM1 to COM8 naming its device, and the controls beside it that show and
// edit the settings of the row being edited (slot ConfigWindow.SelectedPort
// of RigPortSlots, PortKeyerPort, RigPttPort and PttInvert).
#include "rig/setup/RigSpeedF.h"

#include "cluster/CommForm.h"
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "rig/setup/PortConfig.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

constexpr int SpeedOptions[] = {1, 2, 3, 4, 5, 6, 19, 20, 21, 26, 27, 28};

size_t at(int n) { return static_cast<size_t>(n); }

// The slot being edited, as an index that is always inside the arrays.
size_t selected() { return ConfigWindow.SelectedPort >= 0 && ConfigWindow.SelectedPort <= 8 ? at(ConfigWindow.SelectedPort) : 0; }

} // namespace

QString RigSpeedF::rowText(int n) const
{
    return n >= 1 && n <= 8 ? ComPort[at(n - 1)]->Text().toUpper() : QString();
}

void RigSpeedF::setRow(int n, const QString& text)
{
    if (n < 1 || n > 8)
        return;
    ComPort[at(n - 1)]->setText(text);
    RigPortSlots.Rig[at(n)] = text;
}

void RigSpeedF::ComPort_GotFocus(int index)
{
    if (ConfigWindow.ClosingFromSave || index < 0 || index > 7)
        return;
    const int n = index + 1;
    ConfigWindow.SelectedPort = static_cast<int16_t>(n);
    // KEY1 and KEY2 show the output that keys this row's rig.
    WinkeyFrame->setTitle(QStringLiteral("Winkey output of Com %1").arg(n));
    ui::clearGroup(winkeyGroup_);
    if (n == WinKeyKey1Port)
        choose(Option[22]);
    if (n == WinKeyKey2Port)
        choose(Option[23]);
    InvertPTT->setValue(PttInvert[at(n)] != 0 ? 1 : 0);
    speak(QStringLiteral("Comm ") + QStringLiteral(" %1").arg(n) + QStringLiteral(" set to ") + rowText(n));
    RigPortSlots.Rig[at(n)] = ComPort[at(index)]->Text();
    showSlot(n, false);
}

void RigSpeedF::showSlot(int n, bool fromClick)
{
    const auto i = at(n);
    auto speeds = [this, i] {
        for (int o : SpeedOptions)
            if (Option[at(o)]->text() == RigPortSlots.Speed[i])
                choose(Option[at(o)]);
    };
    auto bits = [this, i] {
        if (!RigPortSlots.StartBit[i].isEmpty())
            StartBit->setText(RigPortSlots.StartBit[i]);
        if (!RigPortSlots.StopBit[i].isEmpty())
            StopBits->setText(RigPortSlots.StopBit[i]);
    };
    auto keyer = [this, i] {
        const QString k = PortKeyerPort[i];
        if (k == QLatin1String("LPT1"))
            choose(Option40[3]);
        else if (k == QLatin1String("LPT2"))
            choose(Option40[4]);
        else if (k == QLatin1String("NONE"))
            choose(Option40[5]);
        for (int c = 1; c <= 8; ++c)
            if (k == QStringLiteral("COM%1").arg(c))
                choose(Option40[at(c <= 3 ? c - 1 : c + 3)]);
    };
    auto ptt = [this, i] {
        if (RigPttPort[i] == QLatin1String("NONE"))
            choose(Option50[0]);
        for (int c = 1; c <= 8; ++c)
            if (RigPttPort[i] == QStringLiteral("COM%1").arg(c))
                choose(Option50[at(c)]);
    };
    if (fromClick) {
        speeds();
        keyer();
        ptt();
        bits();
        return;
    }
    speeds();
    bits();
    keyer();
    ptt();
    showDtrRts(n);
}

void RigSpeedF::showDtrRts(int n)
{
    DTRON->setValue(RigPortSlots.DtrOn[at(n)] ? 1 : 0);
    RTSON->setValue(RigPortSlots.RtsOn[at(n)] ? 1 : 0);
}

void RigSpeedF::ComPort_Click(int index)
{
    if (ConfigWindow.ClosingFromSave || index < 0 || index > 7)
        return;
    const int n = index + 1;
    InvertPTT->setValue(PttInvert[at(n)] != 0 ? 1 : 0);
    speak(QStringLiteral("Comm ") + QStringLiteral(" %1").arg(n) + QStringLiteral(" set to ") + rowText(n));
    RigPortSlots.Rig[at(n)] = ComPort[at(index)]->Text();
    ConfigWindow.SelectedPort = static_cast<int16_t>(n);
    showSlot(n, true);

    // A port that gets a new device loses the rotator or the TNC.
    const QString r = QString::number(n);
    AntContF* antenna = ui::form<AntContF>();
    CommForm* packet = ui::form<CommForm>();
    if (antenna->Rport->text() == r)
        antenna->Rport->setText(QStringLiteral("0"));
    if (packet->Cport->text() == r)
        packet->Cport->setText(QStringLiteral("0"));

    // PADDLE, PACKET and ANTENNA stand on one row at a time.
    const QString device = rowText(n);
    auto onlyHere = [this, n](const QString& word) {
        for (int other = 1; other <= 8; ++other)
            if (other != n && rowText(other) == word)
                setRow(other, QStringLiteral("NONE"));
    };
    if (device == QLatin1String("PADDLE")) {
        choose(Option18[0]);
        onlyHere(device);
    } else if (device == QLatin1String("PACKET")) {
        onlyHere(device);
        packet->Cport->setText(r);
    } else if (device == QLatin1String("ANTENNA")) {
        onlyHere(device);
        antenna->Rport->setText(r);
    }
    PaddleComPort = 0;
    for (int row = 1; row <= 8; ++row)
        if (rowText(row) == QLatin1String("PADDLE")) {
            PaddleKind = 0;
            PaddleComPort = static_cast<int16_t>(row);
        }
    showDtrRts(n);
}

void RigSpeedF::Speed_Click(int option)
{
    const QString v = Option[at(option)]->text();
    ui::form<RIGform>()->Rspeed->setText(v);
    RigPortSlots.Speed[selected()] = v;
    if (ConfigWindow.SelectedPort >= 1) {
        const QString device = rowText(ConfigWindow.SelectedPort);
        if (device == QLatin1String("PACKET"))
            ui::form<CommForm>()->Cspeed->setText(v);
        else if (device == QLatin1String("ANTENNA"))
            ui::form<AntContF>()->Rspeed->setText(v);
    }
}

void RigSpeedF::StartBit_Click() { bitsChosen(StartBit, RigPortSlots.StartBit, ui::form<AntContF>()->Rstart); }

void RigSpeedF::StopBits_Click() { bitsChosen(StopBits, RigPortSlots.StopBit, ui::form<AntContF>()->Rstop); }

void RigSpeedF::bitsChosen(const ui::ComboBox* box, std::array<QString, 9>& values, QLineEdit* rotatorBox)
{
    const QString v = box->Text();
    values[selected()] = v;
    if (SpeechOn && ConfigWindow.Loaded)
        speak(v);
    if (ConfigWindow.SelectedPort >= 1 && rowText(ConfigWindow.SelectedPort) == QLatin1String("ANTENNA"))
        rotatorBox->setText(v.trimmed());
}

void RigSpeedF::StartBit_GotFocus() { speak(QStringLiteral("Start Bits set to ") + StartBit->Text()); }

void RigSpeedF::StopBits_GotFocus() { speak(QStringLiteral("Stop Bits set to ") + StopBits->Text()); }

void RigSpeedF::Option50_Click(int index)
{
    RigPttPort[selected()] = index == 0 ? QStringLiteral("NONE") : QStringLiteral("COM%1").arg(index);
}

void RigSpeedF::InvertPTT_Click() { PttInvert[selected()] = static_cast<int16_t>(InvertPTT->Value() == 1 ? 1 : 0); }

void RigSpeedF::DTRON_Click() { RigPortSlots.DtrOn[selected()] = DTRON->Value() == 1; }

void RigSpeedF::RTSON_Click() { RigPortSlots.RtsOn[selected()] = RTSON->Value() == 1; }

void RigSpeedF::Default_Click(int option)
{
    // Options 7..10 are Com1..Com4, 11 None, 12..15 Com5..Com8.
    const int p = option == 11 ? 0 : option <= 10 ? option - 6 : option - 7;
    RIGform* rig = ui::form<RIGform>();
    rig->Rport->setText(QString::number(p));
    for (int n = 1; n <= 8; ++n) {
        QPalette palette = rig->xRig[at(n)]->palette();
        palette.setColor(QPalette::WindowText, n == p ? QColor(255, 0, 0) : QColor(255, 255, 255));
        rig->xRig[at(n)]->setPalette(palette);
    }
    for (int n = 0; n <= 8; ++n)
        rig->xC[at(n)]->setVisible(n == p);
}

void RigSpeedF::Option16_Click() { ui::form<AntContF>()->PPort->setText(QStringLiteral("1")); }

void RigSpeedF::Option17_Click() { ui::form<AntContF>()->PPort->setText(QStringLiteral("2")); }

void RigSpeedF::Option24_Click(int index)
{
    EmulatedRigPortNumber = static_cast<int16_t>(index <= 9 ? index + 9 : index == 10 ? 19 : 8);
    // The device box beside the choice shows the chosen port's device.
    if (VirtualDevice) {
        VirtualDevice->setEnabled(EmulatedRigPortNumber != 19);
        VirtualDevice->setPort(EmulatedRigPortNumber == 19 ? 0 : EmulatedRigPortNumber);
        if (EmulatedRigPortNumber == 19)
            VirtualDevice->setAccessibleName(QStringLiteral("Device of the virtual port"));
    }
}

void RigSpeedF::Option24_MouseUp(int index)
{
    if (index == 10)
        return;
    // The rig in use is named only when the other program must not be set
    // up for it: not when it is one of the two, nor when there is none.
    const QString rig = RigDef.RigName.trimmed();
    const QString upper = rig.toUpper();
    const bool named = !rig.isEmpty() && upper != QLatin1String("NONE") && upper != QLatin1String("TS-2000") &&
                       upper != QLatin1String("TS-850");
    ui::msgBox(QStringLiteral("Reminder: the program that connects to this virtual port should be set up for a Kenwood rig "
                              "(TS-2000 or TS-850)") +
               (named ? QStringLiteral(", not for ") + rig : QString()) +
               QStringLiteral(", at 9600 baud, 8 data bits, no parity, 1 stop bit, with DTR and RTS high."));
}

void RigSpeedF::Option_MouseDown(int option, int button)
{
    if (button != 2 || !SpeechOn || option < 1 || option > 17)
        return;
    const bool on = Option[at(option)]->isChecked();
    const QString caption = Option[at(option)]->text();
    QString text;
    if (option <= 6) {
        text = on ? QStringLiteral("Speed set to ") + caption : QStringLiteral("Set speed to ") + caption;
    } else if (option <= 15) {
        const QString port = option == 11 ? QStringLiteral("none") : caption.mid(3);
        text = on ? QStringLiteral("Default port set to ") + port
                  : (option == 10 ? QStringLiteral("set default port to ") : QStringLiteral("Set default port to ")) + port;
    } else {
        text = QStringLiteral("Antenna L P T %1 ").arg(option - 15) + (on ? QStringLiteral("on") : QStringLiteral("off"));
    }
    speak(text);
}
