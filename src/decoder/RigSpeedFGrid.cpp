// The configuration window's port grid (which device stands on each COM
// port) and the option controls that edit the current row, the rig port, the
// paddle and beverage ports, the calibrations and the keyer form's mirrors.
#include "decoder/RigSpeedF.h"

#include "decoder/DecoderState.h"
#include "decoder/Kestrion.h"
#include "decoder/RigForm.h"
#include "platform/Convert.h"
#include "platform/db/RigDatabase.h"
#include "ui/Dialogs.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <cmath>

namespace quenodel {

namespace {

// These texts are both list entries and the values that rowText() is compared with, case included,
// so a changed spelling here changes what the lists offer and what the rules recognize together.
const QString kPaddle = QStringLiteral("PADDLE");
const QString kPacket = QStringLiteral("PACKET");
const QString kAntenna = QStringLiteral("ANTENNA");
const QString kNone = QStringLiteral("NONE");

// The speed options by number, with the speed each carries.
constexpr std::pair<int, const char*> kSpeeds[] = {{1, "1200"},  {2, "2400"},  {3, "4800"},
                                                   {4, "9600"},  {5, "14400"}, {6, "19200"},
                                                   {19, "38400"}, {20, "56000"}, {21, "57600"}};

// The keyer-port options' texts in PortKeyer, by index; index 6 ("Use Rig
// Port") stores nothing.
const char* const kKeyerTexts[] = {"COM1", "COM2", "COM3", "LPT1", "LPT2", "NONE", "", "COM4", "COM5", "COM6", "COM7", "COM8"};

// The COM port number a keyer-port option names, 0 for the others.
int keyerComPort(int index)
{
    // The COM options lie in two runs around the LPT, NONE and rig-port options: indexes 0 to 2
    // give 1 to 3, and 7 to 11 give 4 to 8 (index 9 is COM6).
    if (index >= 0 && index <= 2)
        return index + 1;
    if (index >= 7 && index <= 11)
        return index - 3;
    return 0;
}

// A slot of the tables 0 to 8, or nothing for a port outside them.
bool inSlots(int p) { return p >= 0 && p <= 8; }
// Casts without a check, so the caller tests the range first; a negative port would become a huge
// index.
size_t at(int p) { return static_cast<size_t>(p); }

// A holder box holding the number p.
bool holds(const QLineEdit* box, int p) { return !box->text().trimmed().isEmpty() && conv::Val(box->text()) == p; }

} // namespace

// Index 8, the ninth box that has no row in the grid, is accepted here, while rowText() stops at
// port 8.
QString RigSpeedF::deviceText(int index) const
{
    return index >= 0 && index <= 8 ? ComPort[at(index)]->Text() : QString();
}

std::array<QString, 9> RigSpeedF::deviceTexts() const
{
    std::array<QString, 9> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = ComPort[i]->Text();
    return texts;
}

QString RigSpeedF::rowText(int p) const { return p >= 1 && p <= 8 ? ComPort[at(p - 1)]->Text() : QString(); }

// A port outside 1 to 8 is ignored, so callers may pass 0 for "no port". With slotToo false only
// the box changes and Setup keeps its earlier device.
void RigSpeedF::setRow(int p, const QString& text, bool slotToo)
{
    if (p < 1 || p > 8)
        return;
    ComPort[at(p - 1)]->setText(text);
    if (slotToo)
        Setup.PortDevice[at(p)] = text;
}

void RigSpeedF::InitCombo(const QString& text)
{
    (void)text;
    // Clearing first keeps a second call from listing each device twice.
    for (size_t i = 0; i < 8; ++i) {
        ComPort[i]->Clear();
        for (const QString& device : {kNone, kPaddle, kAntenna, kPacket, QStringLiteral("Winkey")})
            ComPort[i]->AddItem(device);
    }
    // Without the rig database the lists keep the fixed devices.
    try {
        // Opening the database and reading the names can both throw before a name is added, which
        // leaves the five fixed devices in place.
        platform::Database db = platform::rigdb::openRigDatabase(platform::rigdb::databaseName());
        for (const QString& name : platform::rigdb::rigNames(db))
            for (size_t i = 0; i < 8; ++i)
                ComPort[i]->AddItem(name);
    } catch (const std::exception&) {
    }
    for (int p = 1; p <= 8; ++p) {
        ComPort[at(p - 1)]->setText(kNone);
        Setup.PortDevice[at(p)] = kNone;
        Setup.PortSpeed[at(p)] = QStringLiteral("9600");
        Setup.PortStartBits[at(p)] = QStringLiteral("1");
        Setup.PortStopBits[at(p)] = QStringLiteral("1");
    }
}

// Matches the stored text exactly; an unlisted speed leaves the previous option chosen. choose()
// can run Speed_Click(), which writes to CurrentPort's slot, so callers set CurrentPort to p
// first.
void RigSpeedF::showSpeed(int p)
{
    if (!inSlots(p))
        return;
    for (const auto& [n, speed] : kSpeeds)
        if (Setup.PortSpeed[at(p)] == QLatin1String(speed))
            choose(Option[at(n)]);
}

void RigSpeedF::showKeyer(int p)
{
    if (!inSlots(p))
        return;
    // This refers to the live slot, which Option40_Click() may change during the loop. If port 2
    // holds COM2, the click refuses it and stores NONE, and the loop then reaches index 5 and
    // chooses NONE.
    const QString& keyer = Setup.PortKeyer[at(p)];
    if (keyer.isEmpty())
        return;
    for (int i = 0; i < 12; ++i)
        if (i != 6 && keyer == QLatin1String(kKeyerTexts[i]))
            choose(Option40[at(i)]);
}

void RigSpeedF::showBits(int p)
{
    if (!inSlots(p))
        return;
    // An empty slot leaves the box showing what it showed before.
    if (!Setup.PortStartBits[at(p)].isEmpty())
        StartBit->setText(Setup.PortStartBits[at(p)]);
    if (!Setup.PortStopBits[at(p)].isEmpty())
        StopBits->setText(Setup.PortStopBits[at(p)]);
}

void RigSpeedF::ComPort_GotFocus(int index)
{
    if (index < 0 || index > 7)
        return;
    const int p = index + 1;
    // Set before any option is chosen, because the click rules that follow store into the current
    // port.
    CurrentPort = static_cast<int16_t>(p);
    // Without this the KEY1 or KEY2 choice of the row left behind would still show. It also comes
    // before showKeyer(), whose click rule looks at these two options.
    ui::clearGroup(winkeyGroup_);
    if (Setup.WinKey1Port == p)
        choose(Option[22]);
    if (Setup.WinKey2Port == p)
        choose(Option[23]);
    Setup.PortDevice[at(p)] = ComPort[at(index)]->Text();
    showSpeed(p);
    showBits(p);
    showKeyer(p);
}

void RigSpeedF::ComPort_Click(int index)
{
    if (index < 0 || index > 7)
        return;
    const int p = index + 1;
    const QString d = ComPort[at(index)]->Text();
    Setup.PortDevice[at(p)] = d;
    CurrentPort = static_cast<int16_t>(p);
    showSpeed(p);
    showKeyer(p);
    showBits(p);
    AntContF* antenna = ui::form<AntContF>();
    CommForm* packet = ui::form<CommForm>();
    // The port is released from its old use before the new device claims it. When row 3 goes from
    // PACKET to ANTENNA, Cport drops from 3 to 0 and Rport then becomes 3.
    if (holds(antenna->Rport, p))
        antenna->Rport->setText(QStringLiteral("0"));
    if (holds(packet->Cport, p))
        packet->Cport->setText(QStringLiteral("0"));
    // "PADDLE", "PACKET" and "ANTENNA" stand on one port at most.
    auto freeOthers = [this, p](const QString& device) {
        for (int other = 1; other <= 8; ++other)
            if (other != p && rowText(other) == device)
                setRow(other, kNone, true);
    };
    if (d == kPaddle) {
        // Choosing "None" gives up a parallel-port paddle; Option18_Click(0) leaves the rows
        // alone, so the PADDLE just picked here survives.
        choose(Option18[0]);
        freeOthers(kPaddle);
    } else if (d == kPacket) {
        freeOthers(kPacket);
        packet->Cport->setText(QString::number(p));
    } else if (d == kAntenna) {
        freeOthers(kAntenna);
        antenna->Rport->setText(QString::number(p));
    }
    // Worked out afresh from the rows, since this click may have added or removed the paddle. If
    // row 2 held PADDLE and row 5 now takes it, freeOthers() has set row 2 to NONE and the result
    // is 5; with no PADDLE row it stays 0.
    Setup.PaddleCom = 0;
    for (int other = 1; other <= 8; ++other)
        if (rowText(other) == kPaddle) {
            Setup.PaddleCom = static_cast<int16_t>(other);
            Setup.PaddleLpt = 0;
            break;
        }
}

void RigSpeedF::Speed_Click(int option)
{
    QString speed;
    for (const auto& [n, s] : kSpeeds)
        if (n == option)
            speed = QString::fromLatin1(s);
    if (speed.isEmpty())
        return;
    // The rig form gets the speed whatever device the current row holds, even when no slot can
    // store it.
    ui::form<RigForm>()->Rspeed->setText(speed);
    // A current row beyond the slots stores nothing.
    if (!inSlots(CurrentPort))
        return;
    // CurrentPort starts at 0, which passes inSlots(): the speed then lands in slot 0, which
    // belongs to no row, and rowText(0) is empty, so neither form below is touched.
    Setup.PortSpeed[at(CurrentPort)] = speed;
    if (rowText(CurrentPort) == kPacket)
        ui::form<CommForm>()->Cspeed->setText(speed);
    if (rowText(CurrentPort) == kAntenna)
        ui::form<AntContF>()->Rspeed->setText(speed);
}

void RigSpeedF::RigPort_Click(int option)
{
    // Option 11 is "None" and gives port 0, so the numbers after it shift by one: 10 is port 4 but
    // 12 is port 5.
    static const std::pair<int, int> ports[] = {{7, 1}, {8, 2}, {9, 3}, {10, 4}, {12, 5},
                                                {13, 6}, {14, 7}, {15, 8}, {11, 0}};
    for (const auto& [n, port] : ports)
        if (n == option)
            ui::form<RigForm>()->Rport->setText(QString::number(port));
}

void RigSpeedF::Option40_Click(int index)
{
    if (index < 0 || index > 11 || !inSlots(CurrentPort))
        return;
    QString& slot = Setup.PortKeyer[at(CurrentPort)];
    const int com = keyerComPort(index);
    // The refusal stores NONE and clears the whole group, so no keyer option stays marked for this
    // row.
    if (com != 0 && com == CurrentPort) {
        ui::msgBox(QStringLiteral("You can not set the keyer port the same as the rig port"));
        slot = kNone;
        ui::clearGroup(keyerGroup_);
    } else if (index != 6) {
        slot = QString::fromLatin1(kKeyerTexts[index]);
    }
    // A keyer port on a WinKey needs one of its two outputs.
    const int k = slot.isEmpty() ? 0 : static_cast<int>(conv::Val(slot.right(1)));
    // The list spells the device "Winkey", hence the upper-casing. For COM5 the last character
    // gives k = 5, and row 5 is the one examined.
    if (k >= 1 && k <= 8 && rowText(k).toUpper() == QLatin1String("WINKEY") && !Option[22]->isChecked() &&
        !Option[23]->isChecked())
        ui::msgBox(QStringLiteral("Please select Winkey KEY1 or KEY2"));
}

void RigSpeedF::Option22_Click()
{
    // One port drives one output at most. With KEY2 on port 4, choosing KEY1 there sets
    // WinKey1Port to 4 and WinKey2Port to 0.
    Setup.WinKey1Port = CurrentPort;
    if (Setup.WinKey2Port == CurrentPort)
        Setup.WinKey2Port = 0;
}

void RigSpeedF::Option23_Click()
{
    Setup.WinKey2Port = CurrentPort;
    if (Setup.WinKey1Port == CurrentPort)
        Setup.WinKey1Port = 0;
}

void RigSpeedF::Option18_Click(int index)
{
    Setup.PaddleLpt = static_cast<int16_t>(index);
    Setup.PaddleCom = 0;
    // "None" must return here: ComPort_Click() chooses it while its own row already shows PADDLE,
    // and the loop below would wipe that row.
    if (index == 0)
        return;
    for (int p = 1; p <= 8; ++p)
        if (rowText(p) == kPaddle)
            setRow(p, kNone, true);
}

void RigSpeedF::StartBit_Click()
{
    if (!inSlots(CurrentPort))
        return;
    // The slot keeps the text as shown; the antenna form gets it trimmed.
    Setup.PortStartBits[at(CurrentPort)] = StartBit->Text();
    if (rowText(CurrentPort) == kAntenna)
        ui::form<AntContF>()->Rstart->setText(StartBit->Text().trimmed());
}

void RigSpeedF::StopBits_Click()
{
    if (!inSlots(CurrentPort))
        return;
    Setup.PortStopBits[at(CurrentPort)] = StopBits->Text();
    if (rowText(CurrentPort) == kAntenna)
        ui::form<AntContF>()->RStop->setText(StopBits->Text().trimmed());
}

void RigSpeedF::Option16_Click() { ui::form<AntContF>()->PPort->setText(QStringLiteral("1")); }

void RigSpeedF::Option17_Click() { ui::form<AntContF>()->PPort->setText(QStringLiteral("2")); }

void RigSpeedF::Option41_Click(int index)
{
    if (index >= 0 && index <= 2)
        ui::form<Kestrion>()->Option5[at(index)] = Option41[at(index)]->isChecked();
}

void RigSpeedF::USEQRZ_Click() { ui::form<Kestrion>()->UseQRZ = USEQRZ->Value(); }

// Any check box value other than 1 counts as off.
void RigSpeedF::ADJCW_Click() { Setup.AdjustCw = ADJCW->Value() == 1 ? 1 : 0; }

void RigSpeedF::calibrationChanged(QLineEdit* box, bool paddle)
{
    Kestrion* keyer = ui::form<Kestrion>();
    if (paddle)
        keyer->Paddle_adj = box->text();
    else
        keyer->setSpeed_Adj(box->text());
    // The keyer takes at most 32765; setting the box runs this rule again.
    if (conv::Val(box->text()) > 32765)
        box->setText(QStringLiteral("32765"));
}

void RigSpeedF::Speed_Adj_Change() { calibrationChanged(Speed_Adj, false); }

void RigSpeedF::Paddle_Adj_Change() { calibrationChanged(Paddle_Adj, true); }

} // namespace quenodel
