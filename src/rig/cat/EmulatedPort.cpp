#include "rig/cat/EmulatedPort.h"

#include "platform/Convert.h"
#include "rig/cat/RigState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace emuport {
namespace {

// Guards against a pass that never ends; real input ends long before.
constexpr int kMaxPasses = 4096;
// The status columns after the frequency field of the IF answer: five
// blanks, then columns 19 to 37, then ";".
const QString kIfTail = QStringLiteral("     0000000000000000000;");

// Rounded half to even; a number beyond the range of int (a garbled
// reading) is held to its end.
int roundEven(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(std::nearbyint(v), double(INT_MIN), double(INT_MAX)));
}

// The character at a 1-based column of a line; null past its end.
QChar column(const QString& line, qsizetype col) { return col >= 1 && col <= line.size() ? line[col - 1] : QChar(); }

bool allDigits(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// kHz in its shortest decimal form: 14025, 14025.5.
QString shortestKhz(double khz)
{
    QString t = QString::number(khz, 'f', 3);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

// Eleven digits of hertz as the kHz text of a status line or VFO B set: a
// point after the eighth digit, up to three leading zeros removed, ".000"
// dropped ("00014025500" gives "14025.500", "00007025000" gives "07025").
QString statusKhz(const QString& digits)
{
    QString k = digits.left(8) + u'.' + digits.mid(8);
    for (int i = 0; i < 3 && k.startsWith(u'0'); ++i)
        k.remove(0, 1);
    if (k.endsWith(QLatin1String(".000")))
        k.chop(4);
    return k;
}

// The mode label's captions of "MD1;" to "MD9;" (and "MD01;" to "MD09;").
const QString kModeCaptions[10] = {QString(),         QStringLiteral(" LSB"), QStringLiteral("USB"),
                                   QStringLiteral("  CW"), QStringLiteral("  FM"), QStringLiteral("  AM"),
                                   QStringLiteral("RTTY"), QStringLiteral("  CW"), QStringLiteral("RTTY"),
                                   QStringLiteral("RTTY")};

// A slider's reading of the status-text stage, in the order they are read.
struct SliderReading
{
    int column;
    const char* bar;
};
constexpr SliderReading kSliders[] = {{6, "AFGain"}, {5, "VOX"},    {7, "RFGain"},
                                      {8, "PGain"},  {9, "Filter"}, {10, "KNotch"}};

QString prefixOf(const QString& templ)
{
    const qsizetype semi = templ.indexOf(u';');
    return semi > 0 ? templ.left(semi) : QString();
}

// The first "FA" or "FB" set command (more than two characters between the
// name and its ";"): its parameters; the command leaves the buffer.
std::optional<QString> takeSet(QString& b, const QString& name)
{
    const qsizetype at = b.indexOf(name);
    const qsizetype semi = at < 0 ? -1 : b.indexOf(u';', at);
    if (semi < 0 || semi - at <= 4)
        return std::nullopt;
    const QString digits = b.mid(at + 2, semi - at - 2);
    b.remove(at, semi - at + 1);
    return digits;
}

// The gauge value of a meter reading scaled to 0..255 (a negative reading
// shows as none).
int gaugeOf(int level) { return std::min(roundEven(std::clamp(level, 0, 255) / 255.0 * 200), 200) + 60; }

} // namespace

QString frequencyField(double khz)
{
    const double hz = std::floor(khz * 1000.0 + 1e-6);
    if (!(hz >= 0) || hz > 99999999999.0)
        return QStringLiteral("00000000000");
    return QStringLiteral("%1").arg(static_cast<qlonglong>(hz), 11, 10, QChar(u'0'));
}

int modeDigit(const QString& caption)
{
    // A data mode works on USB, which is how a Kenwood reports it.
    const QString c = caption.trimmed().toUpper() == QLatin1String("DATA") ? QStringLiteral("USB") : caption.trimmed().toUpper();
    static const QStringList order{QStringLiteral("LSB"), QStringLiteral("USB"), QStringLiteral("CW"),
                                   QStringLiteral("FM"),  QStringLiteral("AM"),  QStringLiteral("RTTY")};
    return static_cast<int>(order.indexOf(c)) + 1;
}

QString withStatusColumns(QString line, const PanelState& panel)
{
    if (line.size() < 31)
        return line;
    line[28] = panel.transmitting ? u'1' : u'0';
    line[29] = QChar(u'0' + modeDigit(panel.modeCaption));
    line[30] = panel.vfoB ? u'1' : u'0';
    return line;
}

QString Interpreter::ifAnswer() const
{
    const PanelState p = host_.panel();
    return withStatusColumns(QStringLiteral("IF") + frequencyField(p.dialKhz) + kIfTail, p);
}

void Interpreter::run(QString& b)
{
    QString previous;
    for (int pass = 0; pass < kMaxPasses && host_.alive(); ++pass) {
        if (pass > 0 && b == previous) {
            // The last pass took nothing: its first command goes.
            const qsizetype semi = b.indexOf(u';');
            if (semi < 0)
                return;
            b.remove(0, semi + 1);
        }
        previous = b;
        if (b.isEmpty())
            return;
        host_.monitor(b);
        if (!texts_.powerOn.isEmpty() && b.contains(texts_.powerOn))
            host_.powerOnSeen();
        if (b.startsWith(QLatin1String("00")))
            b.remove(0, 2);
        if (b.startsWith(u';'))
            b.remove(0, 1);
        if (b.isEmpty())
            return;
        Flow f = dispatch(b);
        if (f == Flow::NoMatch)
            f = statusTexts(b);
        if (f == Flow::NoMatch)
            f = chain(b);
        if (f == Flow::Next)
            continue;
        if (!tail(b))
            return;
    }
}

Interpreter::Flow Interpreter::dispatch(QString& b)
{
    if (b.startsWith(QLatin1String("FB;")) || b.startsWith(QLatin1String("FA0")))
        return frequencySets(b);
    for (const char* name : {"FA;", "ID;", "AI0;", "IF;", "FL;", "TX;", "RX;", "FR;", "FT;"})
        if (b.startsWith(QLatin1String(name)))
            return command(b, 0, QLatin1String(name));
    if (b.startsWith(QLatin1String("MD")))
        return mode(b, 0) == Flow::Next ? Flow::Next : Flow::Tail;
    // Set commands that change nothing here.
    for (const char* name : {"A00;", "FR0;", "FR1;", "BC0;", "NB0;", "NR0;", "FT0;", "RC;"})
        if (b.startsWith(QLatin1String(name))) {
            b.remove(0, static_cast<qsizetype>(std::strlen(name)));
            return Flow::Next;
        }
    return Flow::NoMatch;
}

Interpreter::Flow Interpreter::frequencySets(QString& b)
{
    if (faSet(b) == Flow::Next || fbSet(b) == Flow::Next || statusLine(b) == Flow::Next)
        return Flow::Next;
    return Flow::Tail;
}

Interpreter::Flow Interpreter::chain(QString& b)
{
    for (const char* name : {"TX;", "RX;"})
        if (const qsizetype at = b.indexOf(QLatin1String(name)); at >= 0)
            return command(b, at, QLatin1String(name));
    if (const qsizetype at = b.indexOf(QLatin1String("MD")); at >= 0 && mode(b, at) == Flow::Next)
        return Flow::Next;
    for (const char* name : {"ID;", "IF;", "AI0;", "FL;", "FA;"})
        if (const qsizetype at = b.indexOf(QLatin1String(name)); at >= 0)
            return command(b, at, QLatin1String(name));
    return frequencySets(b);
}

// The commands of a fixed text: answered (or acted on) and removed.
Interpreter::Flow Interpreter::command(QString& b, qsizetype at, const QString& name)
{
    b.remove(at, name.size());
    const PanelState p = host_.panel();
    if (name == QLatin1String("FA;")) {
        QString field = frequencyField(p.dialKhz);
        field[10] = u'0';
        host_.answer(QStringLiteral("FA") + field + u';');
    } else if (name == QLatin1String("ID;")) {
        host_.answer(QStringLiteral("ID009;"));
    } else if (name == QLatin1String("AI0;")) {
        host_.answer(QStringLiteral("AI0;"));
        host_.answer(ifAnswer());
    } else if (name == QLatin1String("IF;")) {
        host_.answer(ifAnswer());
    } else if (name == QLatin1String("FL;")) {
        host_.answer(QStringLiteral("FL000000;"));
    } else if (name == QLatin1String("FR;") || name == QLatin1String("FT;")) {
        host_.answer(name.left(2) + (p.vfoB ? u'1' : u'0') + u';');
    } else if (name == QLatin1String("TX;")) {
        host_.send(QStringLiteral("XSETALPHA"));
        EmulatedPortTransmitting = true;
    } else if (name == QLatin1String("RX;")) {
        host_.send(QStringLiteral("XSETBRAVO"));
        EmulatedPortTransmitting = false;
    }
    return Flow::Next;
}

// "MD;" asks for the mode; "MD01;".."MD09;" (the highest present wins) and
// "MD1;".."MD9;" set it.
Interpreter::Flow Interpreter::mode(QString& b, qsizetype at)
{
    const qsizetype semi = b.indexOf(u';', at);
    if (semi < 0)
        return Flow::NoMatch;
    const QString cmd = b.mid(at, semi - at + 1);
    if (cmd == QLatin1String("MD;"))
        host_.answer(QStringLiteral("MD") + QString::number(modeDigit(host_.panel().modeCaption)) + u';');
    for (int n = 1; n <= 9; ++n)
        if (b.contains(QStringLiteral("MD0%1;").arg(n)))
            host_.selectMode(kModeCaptions[n]);
    if (cmd.size() == 4 && cmd[2] >= u'1' && cmd[2] <= u'9')
        host_.selectMode(kModeCaptions[cmd[2].digitValue()]);
    b.remove(at, semi - at + 1);
    return Flow::Next;
}

// "FA" + 11 digits of hertz + ";": the dial takes it and the rig is tuned;
// a transmitter keyed from here is released.
Interpreter::Flow Interpreter::faSet(QString& b)
{
    const std::optional<QString> digits = takeSet(b, QStringLiteral("FA"));
    if (!digits)
        return Flow::NoMatch;
    // The digits are hertz, at most the eleven of the Kenwood field: a
    // longer run is a garbled command, not a frequency.
    if (digits->size() <= 11 && allDigits(*digits)) {
        const double khz = static_cast<double>(digits->toLongLong()) / 1000.0;
        if (khz > 1700)
            host_.tune(shortestKhz(khz));
    }
    if (EmulatedPortTransmitting) {
        EmulatedPortTransmitting = false;
        host_.send(QStringLiteral("XSETBRAVO"));
    }
    ExpectedReply.clear();
    return Flow::Next;
}

// "FB" + 11 digits + ";": the dial shows it; nothing is tuned.
Interpreter::Flow Interpreter::fbSet(QString& b)
{
    const std::optional<QString> digits = takeSet(b, QStringLiteral("FB"));
    if (!digits)
        return Flow::NoMatch;
    if (digits->size() == 11 && allDigits(*digits)) {
        const QString khz = statusKhz(*digits);
        // Shown whole: nine characters would cut the megahertz of a
        // frequency from 100 MHz up that has a fraction (144300.500).
        if (conv::Val(khz) >= 1800)
            host_.showDial(khz);
    }
    return Flow::Next;
}

// An "IF" status line: the dial shows its frequency, the mode label its mode.
Interpreter::Flow Interpreter::statusLine(QString& b)
{
    const qsizetype p = b.indexOf(QLatin1String("IF"));
    const qsizetype semi = p < 0 ? -1 : b.indexOf(u';', p);
    if (semi < 0 || semi - p <= 3)
        return Flow::NoMatch;
    const QString line = b.mid(p, semi - p + 1);
    if (semi - p > 4) {
        const QString digits = line.mid(2, 11);
        if (digits.size() == 11 && allDigits(digits)) {
            const double khz = conv::Val(statusKhz(digits));
            if (khz >= 1800)
                host_.showDial(shortestKhz(khz));
        }
    }
    if (const QString m = RigReplies::modeOfDigit(column(line, 30)); !m.isEmpty())
        host_.setMode(m);
    b.remove(p, line.size());
    return Flow::Next;
}

Interpreter::Flow Interpreter::statusTexts(QString& b)
{
    // 1. Slider readings: a read-back template's prefix followed by a value.
    RigReplies::ReplyPanel panel;
    for (const SliderReading& s : kSliders) {
        const QString prefix = prefixOf(texts_.readBack[static_cast<size_t>(s.column)]);
        const qsizetype r = prefix.isEmpty() ? -1 : b.indexOf(prefix);
        if (r < 0)
            continue;
        PendingRequestTag.clear();
        const QString rest = b.mid(r + prefix.size(), 255);
        if (!rest.isEmpty() && (rest[0].isDigit() || rest[0] == u'-' || rest[0] == u'+'))
            panel.bars[QLatin1String(s.bar)] = {0, 0, roundEven(conv::Val(rest)), true};
    }
    PendingRequestTag.clear();
    // 2. S-meter and transmit meter.
    if (b.contains(u';')) {
        if (const qsizetype s = b.indexOf(QLatin1String("SM")); s >= 0) {
            const int level = roundEven(std::trunc(conv::Val(b.mid(s + 3, 3))) * 9.5);
            panel.gauge = gaugeOf(level);
        }
        if (const qsizetype r = b.indexOf(QLatin1String("RM")); r >= 0) {
            const int level = roundEven(std::trunc(conv::Val(b.mid(r + 5, 2))) * 11);
            panel.gauge = gaugeOf(level);
        }
    }
    if (panel.gauge)
        SMeterReading = static_cast<int16_t>(*panel.gauge);
    // 3. A status line's VFO, RIT and split columns.
    const qsizetype p = b.indexOf(QLatin1String("IF"));
    const bool statusLine = p >= 0 && b.indexOf(u';', p) >= 0;
    const QString line = statusLine ? b.mid(p) : QString();
    if (line.size() > 34 && (column(line, 31) == u'0' || column(line, 31) == u'1')) {
        const bool vfoB = column(line, 31) == u'1';
        panel.setLamp(QStringLiteral("Shape30"), vfoB);
        panel.setLamp(QStringLiteral("Shape29"), !vfoB);
        panel.light(QStringLiteral("VFOB"), vfoB);
        panel.light(QStringLiteral("VFOA"), !vfoB);
    }
    if (line.size() > 33) {
        panel.clarifier = line.mid(18, 5);
        if (column(line, 24) == u'0' || column(line, 24) == u'1') {
            panel.setLamp(QStringLiteral("Shape23"), column(line, 24) == u'1');
            panel.light(QStringLiteral("Command54"), column(line, 24) == u'1');
        }
        if (column(line, 33) == u'0' || column(line, 33) == u'1')
            panel.light(QStringLiteral("Command21"), column(line, 33) == u'1');
    }
    host_.applyPanel(panel);
    if (!host_.alive())
        return Flow::Next;
    // 4. Rigs that give the mode in column 21 of their status line.
    if (statusLine && texts_.modeInColumn21) {
        if (const QString m = RigReplies::modeOfDigit(column(line, 21)); !m.isEmpty()) {
            host_.setMode(m);
            b.remove(p, b.indexOf(u';', p) - p + 1);
            return Flow::Next;
        }
    }
    // 5. An auto-information command gets the status line.
    if (b.contains(QLatin1String("AI")))
        host_.sendStatusLine();
    return Flow::NoMatch;
}

// A rig-answer text that the status-text stage applied: no "?;" for it.
bool Interpreter::isReading(const QString& cmd) const
{
    if (cmd.startsWith(QLatin1String("AI")))
        return true;
    if ((cmd.startsWith(QLatin1String("SM")) && cmd.size() > 5) || (cmd.startsWith(QLatin1String("RM")) && cmd.size() > 4))
        return true;
    for (const SliderReading& s : kSliders) {
        const QString prefix = prefixOf(texts_.readBack[static_cast<size_t>(s.column)]);
        if (!prefix.isEmpty() && cmd.startsWith(prefix) && cmd.size() > prefix.size() + 1)
            return true;
    }
    return false;
}

// No stage took anything: the first complete command goes, answered "?;"
// unless it was a reading; an unfinished one waits for more input.
bool Interpreter::tail(QString& b)
{
    const qsizetype semi = b.indexOf(u';');
    if (semi < 0) {
        if (b.size() > 255)
            b = b.mid(69, 255);
        return false;
    }
    const QString cmd = b.left(semi + 1);
    b.remove(0, semi + 1);
    if (!isReading(cmd))
        host_.answer(QStringLiteral("?;"));
    return true;
}

} // namespace emuport
