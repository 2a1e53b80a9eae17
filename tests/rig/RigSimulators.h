#pragma once
// Rig simulators for the far end of a pseudo-terminal, one per CAT family,
// written from the makers' published CAT references: the Kenwood TS-2000 and
// the Kenwood-style rigs after it (text commands ending in ";"), the Yaesu
// text CAT of the FT-991A and its successors, a Yaesu FT-817 (five-byte
// commands, opcode last) and an FT-1000MP (status records), the Icom rigs on
// CI-V (frames, echoed as the IC-706MkIIG's bus does) and a Ten-Tec TT-538
// Jupiter ("*" set and "?" query commands). Each keeps VFO A and B, the
// mode, an S-meter reading and the function states it is told, answers what
// its reference says it answers, and records every command it gets.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <utility>

namespace rigsim {

class RigSimulator
{
public:
    virtual ~RigSimulator() = default;
    // Takes bytes from the line; returns what the rig sends back.
    QByteArray feed(const QByteArray& bytes)
    {
        pending_ += bytes;
        QByteArray out;
        for (;;) {
            const qsizetype used = nextCommand(out);
            if (used <= 0)
                break;
            commands << pending_.left(used);
            pending_.remove(0, used);
        }
        return out;
    }
    QList<QByteArray> commands; // every complete command, in order
    uint64_t vfoA = 14000000;   // Hz
    uint64_t vfoB = 7000000;
    int mode = 3;               // the family's own mode code
    int sMeter = 9;
    QMap<QByteArray, QByteArray> functions;
    int frequencySets = 0;      // commands that set VFO A or B
    bool transmitting = false;  // keyed by the CAT transmit command
    bool dataMode = false;      // the data mode of a sideband (USB-D)

protected:
    // Handles the first complete command of pending_: returns its length and
    // appends the answer, or returns 0 while it is incomplete.
    virtual qsizetype nextCommand(QByteArray& answer) = 0;
    QByteArray pending_;

    static QByteArray bcd(uint64_t value, int bytes, bool lsbFirst)
    {
        QByteArray out(bytes, '\0');
        for (int i = 0; i < bytes; ++i) {
            const int at = lsbFirst ? i : bytes - 1 - i;
            out[at] = static_cast<char>((value % 10) | (((value / 10) % 10) << 4));
            value /= 100;
        }
        return out;
    }
    static uint64_t fromBcd(const QByteArray& b, bool lsbFirst)
    {
        uint64_t v = 0;
        for (int i = 0; i < b.size(); ++i) {
            const auto byte = static_cast<uint8_t>(b[lsbFirst ? b.size() - 1 - i : i]);
            v = v * 100 + (byte >> 4) * 10 + (byte & 0x0F);
        }
        return v;
    }
};

// The text CAT of Kenwood and the rigs that took it up: commands of two
// letters (a third "$" for the Elecraft sub receiver) and parameters, ended
// by ";". "FA;" and "FB;" ask for a VFO, "FA" or "FB" with the digits set it;
// a query of a function the rig keeps answers its value, any other "?;".
// Canned answers stand for the identity and option queries a program asks
// when it opens the rig.
class TextRigSimulator : public RigSimulator
{
public:
    QMap<QByteArray, QByteArray> canned;

protected:
    TextRigSimulator(int digits, QMap<QByteArray, QByteArray> cannedAnswers)
        : canned(std::move(cannedAnswers)), digits_(digits)
    {
    }
    QByteArray digits(uint64_t hz) const { return QByteArray::number(static_cast<qulonglong>(hz)).rightJustified(digits_, '0'); }
    QByteArray modeText() const { return QByteArray::number(mode, 16).toUpper(); }
    // The rig's own commands; false for a command left to the common rules.
    virtual bool command(const QByteArray& name, const QByteArray& param, QByteArray& answer) = 0;
    qsizetype nextCommand(QByteArray& answer) override
    {
        const qsizetype end = pending_.indexOf(';');
        if (end < 0)
            return 0;
        const QByteArray cmd = pending_.left(end);
        const QByteArray name = cmd.left(cmd.size() > 2 && cmd[2] == '$' ? 3 : 2);
        const QByteArray param = cmd.mid(name.size());
        if (canned.contains(cmd)) {
            answer += canned.value(cmd) + ';';
        } else if (name == "FA" || name == "FB") {
            uint64_t& vfo = name == "FA" ? vfoA : vfoB;
            if (param.isEmpty()) {
                answer += name + digits(vfo) + ';';
            } else {
                vfo = param.toULongLong();
                ++frequencySets;
            }
        } else if (command(name, param, answer)) {
        } else if (param.isEmpty()) {
            answer += functions.contains(name) ? name + functions.value(name) + ';' : QByteArray("?;");
        } else {
            functions[name] = param;
        }
        return end + 1;
    }

private:
    int digits_;
};

// Kenwood TS-2000 and the Kenwood-style text rigs after it (TS-590SG,
// TS-890S, Elecraft K3 and K4): eleven digits of Hz; "IF;" answers 38
// characters; "TX;" and "RX;" key and release; the mode is a digit or, on
// the TS-890S, a letter for a data mode, and the TS-590SG keeps its data
// switch apart ("DA1;").
class KenwoodSimulator : public TextRigSimulator
{
public:
    explicit KenwoodSimulator(QByteArray id = "019", QMap<QByteArray, QByteArray> cannedAnswers = {})
        : TextRigSimulator(11, std::move(cannedAnswers))
    {
        functions = {{"ID", id},  {"AI", "0"}, {"PS", "1"}, {"FR", "0"}, {"FT", "0"}, {"NB", "0"},  {"PA", "0"},
                     {"RA", "00"}, {"NR", "0"}, {"LK", "0"}, {"PR", "0"}, {"BC", "0"}, {"VX", "0"}, {"DT", "0"},
                     {"BW", "0270"}};
        mode = 2;
    }

protected:
    bool command(const QByteArray& name, const QByteArray& param, QByteArray& answer) override
    {
        if (name == "MD") {
            if (param.isEmpty())
                answer += "MD" + modeText() + ';';
            else
                mode = param.toInt(nullptr, 16);
        } else if (name == "TX" || name == "RX") {
            transmitting = name == "TX";
        } else if (name == "DA") {
            if (param.isEmpty())
                answer += QByteArray("DA") + (dataMode ? "1" : "0") + ';';
            else
                dataMode = param == "1";
        } else if (name == "SM") {
            answer += "SM0" + QByteArray::number(sMeter).rightJustified(4, '0') + ';';
        } else if (name == "IF") {
            // Frequency (of the receiving VFO), step, RIT offset, RIT, XIT,
            // memory bank and channel, TX, mode, VFO, scan, split, tone, tone
            // number, shift.
            const bool onB = functions.value("FR") == "1";
            const bool split = functions.value("FR") != functions.value("FT");
            answer += "IF" + digits(onB ? vfoB : vfoA) + "    " + "+00000" + "00" + "000" + (transmitting ? "1" : "0") +
                      modeText() + (onB ? "1" : "0") + "0" + (split ? "1" : "0") + "0" + "00" + "0" + ';';
        } else {
            return false;
        }
        return true;
    }
};

// The Yaesu text CAT (FT-991A, FTDX10, FT-710, FTDX101): like the Kenwood
// one, but the frequency has nine digits ("FA014074000;"), the mode is asked
// and set for a receiver ("MD0;", "MD0C;", a hex digit: 1 LSB, 2 USB, 3 CW,
// 4 FM, 5 AM, C data on USB), "TX1;" keys and "TX0;" releases, "VS1;"
// chooses VFO B, a menu item is read by its number ("EX032;"), and several
// commands take the receiver's digit first, in a query too ("SH0;").
class YaesuTextSimulator : public TextRigSimulator
{
public:
    explicit YaesuTextSimulator(QByteArray id = "0570") : TextRigSimulator(9, {})
    {
        functions = {{"ID", id},   {"AI", "0"},   {"PS", "1"},  {"VS", "0"},  {"FT", "0"},  {"ST", "0"},
                     {"SH0", "16"}, {"SH1", "16"}, {"NA0", "0"}, {"NA1", "0"}, {"PA0", "0"}, {"RA0", "0"}};
        mode = 2;
    }

protected:
    bool command(const QByteArray& name, const QByteArray& param, QByteArray& answer) override
    {
        static const QList<QByteArray> perReceiver{"SH", "NA", "PA", "RA", "NB", "NR", "AG", "RG", "RF", "BC", "CO"};
        if (name == "MD") {
            if (param.size() == 1)
                answer += "MD" + param + modeText() + ';';
            else if (param.size() == 2)
                mode = param.mid(1).toInt(nullptr, 16);
        } else if (name == "TX") {
            if (param.isEmpty())
                answer += QByteArray("TX") + (transmitting ? "1" : "0") + ';';
            else
                transmitting = param != "0";
        } else if (name == "SM") {
            answer += "SM0" + QByteArray::number(sMeter * 10).rightJustified(3, '0') + ';';
        } else if (name == "EX") {
            if (param.size() == 3)
                answer += "EX" + param + "0;";
        } else if (name == "IF") {
            answer += "IF001" + digits(vfoA) + "+0000" + "0" + "0" + modeText() + "0" + "0" + "00" + "0;";
        } else if (perReceiver.contains(name) && param.size() <= 1) {
            const QByteArray key = name + param;
            answer += functions.contains(key) ? key + functions.value(key) + ';' : QByteArray("?;");
        } else if (perReceiver.contains(name)) {
            functions[name + param.left(1)] = param.mid(1);
        } else {
            return false;
        }
        return true;
    }
};

// The older Yaesu CAT: commands of five bytes, the opcode last.
class FiveByteSimulator : public RigSimulator
{
protected:
    // Handles one command of five bytes, appending what the rig answers.
    virtual void command(const QByteArray& c, QByteArray& answer) = 0;
    qsizetype nextCommand(QByteArray& answer) override
    {
        if (pending_.size() < 5)
            return 0;
        command(pending_.left(5), answer);
        return 5;
    }
};

// Yaesu FT-817: five bytes, the opcode last. 01 sets the frequency (four BCD
// bytes in tens of Hz, most significant first), 03 reads frequency and mode,
// 07 sets the mode, E7 reads the receive status, F7 the transmit status, BB
// reads two bytes of the rig's memory.
class YaesuSimulator : public FiveByteSimulator
{
protected:
    void command(const QByteArray& c, QByteArray& answer) override
    {
        switch (static_cast<uint8_t>(c[4])) {
        case 0x01:
            vfoA = fromBcd(c.left(4), false) * 10;
            ++frequencySets;
            break;
        case 0x03:
            answer += bcd(vfoA / 10, 4, false) + static_cast<char>(mode);
            break;
        case 0x07:
            mode = static_cast<uint8_t>(c[0]);
            break;
        case 0xE7:
            answer += static_cast<char>(sMeter & 0x0F);
            break;
        case 0xF7:
            answer += static_cast<char>(0xFF);
            break;
        case 0xBB:
            answer += QByteArray(2, '\0');
            break;
        default:
            functions[c.toHex()] = "1";
            break;
        }
    }
};

// Yaesu FT-1000MP: five bytes, the opcode last, numbers least significant
// byte first. 0A sets the frequency (four BCD bytes in tens of Hz), 0C the
// mode (its code in the fourth byte), 10 with 03 in the fourth byte sends the
// 16-byte records of VFO A and VFO B: band, the frequency as a 32-bit count
// of 0.625 Hz steps (most significant byte first), clarifier, mode, ...; F7
// sends the meter.
class YaesuBinarySimulator : public FiveByteSimulator
{
public:
    YaesuBinarySimulator() { mode = 2; }

protected:
    void command(const QByteArray& c, QByteArray& answer) override
    {
        switch (static_cast<uint8_t>(c[4])) {
        case 0x0A:
            vfoA = fromBcd(c.left(4), true) * 10;
            ++frequencySets;
            break;
        case 0x0C:
            // The set codes are 0 LSB, 1 USB, 2 CW, 4 AM, 6 FM, 8 RTTY; the
            // record reports 0 LSB, 1 USB, 2 CW, 3 AM, 4 FM, 5 RTTY.
            switch (static_cast<uint8_t>(c[3])) {
            case 4: mode = 3; break;
            case 6: mode = 4; break;
            case 8: mode = 5; break;
            default: mode = static_cast<uint8_t>(c[3]) & 0x07;
            }
            break;
        case 0x10:
            for (const uint64_t hz : {vfoA, vfoB}) {
                QByteArray record(16, '\0');
                const uint64_t steps = hz * 16 / 10;
                for (int i = 0; i < 4; ++i)
                    record[1 + i] = static_cast<char>((steps >> (8 * (3 - i))) & 0xFF);
                record[7] = static_cast<char>(mode);
                answer += record;
            }
            break;
        case 0xF7:
            answer += QByteArray(1, static_cast<char>(sMeter * 10)) + QByteArray(4, '\0');
            break;
        default:
            functions[c.toHex()] = "1";
            break;
        }
    }
};

// Icom on CI-V: FE FE, its address, the controller's, the command, data,
// FD. The bus of an IC-706MkIIG echoes every frame (a rig on USB, such as the
// IC-7300, does not); the rig then answers with the data asked for, FB (done)
// or FA (not done). Besides the classic frequency and mode commands (03 to
// 06) it takes the newer ones for the selected VFO: 25 (frequency) and 26
// (mode, data mode and filter), 1A 06 (data mode), 1C 00 (transmit).
class IcomSimulator : public RigSimulator
{
public:
    explicit IcomSimulator(uint8_t address = 0x58, bool echo = true) : address_(address), echo_(echo) {}

protected:
    qsizetype nextCommand(QByteArray& answer) override
    {
        const qsizetype start = pending_.indexOf("\xFE\xFE");
        if (start < 0)
            return pending_.size() > 1 ? pending_.size() - 1 : 0;
        if (start > 0)
            return start; // noise before a frame
        const qsizetype end = pending_.indexOf('\xFD');
        if (end < 0)
            return 0;
        const QByteArray frame = pending_.left(end + 1);
        if (echo_)
            answer += frame;
        if (frame.size() < 6 || static_cast<uint8_t>(frame[2]) != address_)
            return end + 1;
        const auto cmd = static_cast<uint8_t>(frame[4]);
        const QByteArray data = frame.mid(5, frame.size() - 6);
        QByteArray reply;
        switch (cmd) {
        case 0x03:
            reply = QByteArray(1, '\x03') + bcd(vfoA, 5, true);
            break;
        case 0x04:
            reply = QByteArray("\x04", 1) + static_cast<char>(mode) + '\x01';
            break;
        case 0x05:
            vfoA = fromBcd(data, true);
            ++frequencySets;
            reply = "\xFB";
            break;
        case 0x06:
            mode = data.isEmpty() ? mode : static_cast<uint8_t>(data[0]);
            reply = "\xFB";
            break;
        case 0x15:
            reply = QByteArray("\x15\x02", 2) + bcd(static_cast<uint64_t>(sMeter) * 10, 2, false);
            break;
        case 0x25:
            if (data.size() == 1) {
                reply = QByteArray("\x25", 1) + data + bcd(data[0] == '\0' ? vfoA : vfoB, 5, true);
            } else if (data.size() == 6) {
                (data[0] == '\0' ? vfoA : vfoB) = fromBcd(data.mid(1), true);
                ++frequencySets;
                reply = "\xFB";
            }
            break;
        case 0x26:
            if (data.size() == 1) {
                reply = QByteArray("\x26", 1) + data + static_cast<char>(mode) + static_cast<char>(dataMode ? 1 : 0) + '\x01';
            } else if (data.size() >= 3) {
                mode = static_cast<uint8_t>(data[1]);
                dataMode = data[2] != '\0';
                reply = "\xFB";
            }
            break;
        case 0x1C:
            if (data.size() == 1)
                reply = QByteArray("\x1C", 1) + data + static_cast<char>(transmitting ? 1 : 0);
            else
                transmitting = data.size() >= 2 && data[1] != '\0';
            if (data.size() >= 2)
                reply = "\xFB";
            break;
        case 0x19:
            reply = QByteArray("\x19\x00", 2) + static_cast<char>(address_);
            break;
        case 0x18: // power: asked, it is on; switched, it is noted
            if (data.isEmpty()) {
                reply = QByteArray("\x18\x01", 2);
            } else {
                functions[frame.mid(4, frame.size() - 5).toHex()] = "1";
                reply = "\xFB";
            }
            break;
        case 0x0F:
        case 0x11:
            reply = data.isEmpty() ? QByteArray(1, static_cast<char>(cmd)) + '\0' : QByteArray("\xFB");
            break;
        case 0x1A:
            if (data == QByteArray("\x06", 1)) {
                reply = QByteArray("\x1A\x06", 2) + static_cast<char>(dataMode ? 1 : 0) + '\x01';
            } else if (data.startsWith('\x06')) {
                dataMode = data.size() > 1 && data[1] != '\0';
                reply = "\xFB";
            } else if (data.size() <= 3) {
                reply = QByteArray("\x1A", 1) + data + '\0';
            } else {
                reply = "\xFB";
            }
            break;
        default:
            functions[frame.mid(4, frame.size() - 5).toHex()] = "1";
            reply = "\xFB";
            break;
        }
        answer += QByteArray("\xFE\xFE\xE0", 3) + static_cast<char>(address_) + reply + '\xFD';
        return end + 1;
    }

private:
    uint8_t address_;
    bool echo_;
};

// Ten-Tec TT-538 Jupiter: "*A" or "*B" and the frequency in Hz as four bytes,
// most significant first, then a carriage return; "?A" CR answers "A", the
// four bytes and CR. Other "*" commands run to their CR; "?M" answers the two
// mode digits, "?S" the S-meter.
class TenTecSimulator : public RigSimulator
{
protected:
    static QByteArray be32(uint64_t v)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
        return b;
    }
    qsizetype nextCommand(QByteArray& answer) override
    {
        if (pending_.size() < 2)
            return 0;
        const char kind = pending_[0];
        const char what = pending_[1];
        if (kind == '*' && (what == 'A' || what == 'B')) {
            if (pending_.size() < 6)
                return 0;
            uint64_t v = 0;
            for (int i = 2; i < 6; ++i)
                v = (v << 8) | static_cast<uint8_t>(pending_[i]);
            (what == 'A' ? vfoA : vfoB) = v;
            ++frequencySets;
            // The closing CR is optional here.
            return pending_.size() > 6 && pending_[6] == '\r' ? 7 : 6;
        }
        const qsizetype end = pending_.indexOf('\r');
        if (end < 0)
            return 0;
        if (kind == '?') {
            if (what == 'A' || what == 'B')
                answer += QByteArray(1, what) + be32(what == 'A' ? vfoA : vfoB) + '\r';
            else if (what == 'M')
                answer += "M" + QByteArray::number(mode).repeated(2) + '\r';
            else if (what == 'S')
                answer += QByteArray("S") + static_cast<char>(sMeter) + '\0' + '\r';
        } else if (kind == '*') {
            functions[QByteArray(1, what)] = pending_.mid(2, end - 2);
            // "*M" sets the two receivers' modes, one ASCII digit each.
            if (what == 'M' && end > 2 && pending_[2] >= '0' && pending_[2] <= '9')
                mode = pending_[2] - '0';
        }
        return end + 1;
    }
};

} // namespace rigsim
