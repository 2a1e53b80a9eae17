// The reply decoders of the rig window, family by family. Positions in the
// comments count characters from 1, as the rig definitions' reply layouts do.
#include "rig/cat/RigReplies.h"

#include "controls/SLD60MDL.h"
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace RigReplies {

namespace {

// ---- safe text access, positions from 1 ----

QString mid(const QString& s, qsizetype p, qsizetype n = -1)
{
    if (p < 1 || p > s.size() || n == 0)
        return QString();
    return n < 0 ? s.mid(p - 1) : s.mid(p - 1, n);
}
QChar at(const QString& s, qsizetype p) { return p >= 1 && p <= s.size() ? s[p - 1] : QChar(); }
qsizetype find(const QString& s, const QString& needle, qsizetype from = 1)
{
    if (needle.isEmpty())
        return 0;
    const qsizetype i = s.indexOf(needle, std::max<qsizetype>(from, 1) - 1);
    return i < 0 ? 0 : i + 1;
}
// The first place of `needle` in hex text that starts on a byte.
qsizetype findByte(const QString& hex, const QString& needle)
{
    for (qsizetype i = hex.indexOf(needle); i >= 0; i = hex.indexOf(needle, i + 1))
        if (i % 2 == 0)
            return i + 1;
    return 0;
}
// The text from position p on (nothing when p lies beyond it), at most `keep` characters.
QString from(const QString& s, qsizetype p, qsizetype keep) { return p <= s.size() ? mid(s, std::max<qsizetype>(p, 1)).left(keep) : QString(); }

double val(const QString& s) { return conv::Val(s); }
// The leading decimal digits of a text as a number (a hex letter ends it).
double digitsValue(const QString& s)
{
    double v = 0;
    for (QChar c : s) {
        if (!c.isDigit())
            break;
        v = v * 10 + c.digitValue();
    }
    return v;
}
// Rounded half to even; a number beyond the range of int (a garbled
// reading) is held to its end.
int roundEven(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(std::nearbyint(v), double(INT_MIN), double(INT_MAX)));
}
QString shortest(double v) { return conv::Str(v).trimmed(); }

// Leading "0"s removed (at most `zeros`), then ".000", ".00" and ".0" cut.
QString tidyFrequency(QString t, int zeros)
{
    for (int i = 0; i < zeros && t.startsWith(u'0'); ++i)
        t.remove(0, 1);
    for (const char* tail : {".000", ".00", ".0"})
        if (t.endsWith(QLatin1String(tail)))
            t = t.left(t.indexOf(u'.'));
    return t;
}

QString upperName() { return RigDef.RigName.toUpper(); }
QString family() { return RigDef.RigType.trimmed().toUpper(); }
bool ft2000rcClient() { return ClientMode && RemoteServerMode; }
bool isOneOf(const QString& s, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return s == QLatin1String(n); });
}
bool bigYaesuName(const QString& upper) { return isOneOf(upper, {"FT-DX5000", "FT-DX9000", "FT-DX2000", "FT-DX2000D"}); }

// Bytes of a hex template: the second one (characters 3-4), the one before
// the last (characters before the last 2), the third from the end, and the
// command pair before the last byte.
QString secondByte(const QString& t) { return mid(t, 3, 2); }
QString byteBeforeLast(const QString& t) { return t.size() >= 4 ? t.mid(t.size() - 4, 2) : QString(); }
QString thirdFromEnd(const QString& t) { return t.size() >= 6 ? t.mid(t.size() - 6, 2) : QString(); }
QString pairBeforeLast(const QString& t) { return t.size() >= 6 ? t.mid(t.size() - 6, 4) : QString(); }

// Writes a frequency read from the rig to the dial: only a decimal text (a
// reply whose digits are garbled, such as a BCD byte holding a hex letter,
// reads as no number), below the 100 GHz that no frequency field exceeds.
// True when the dial took it.
bool toDial(ReplyPanel& panel, const QString& text)
{
    int points = 0;
    for (QChar c : text) {
        if (c == u'.')
            ++points;
        else if (c < u'0' || c > u'9')
            return false;
    }
    if (text.isEmpty() || points > 1 || !(val(text) < 1e8))
        return false;
    panel.writeDial(text);
    return true;
}

// The meter rule of the Ten-Tec and Icom answers.
void binaryMeter(ReplyPanel& panel, double s)
{
    if (s < 0 || s > 265)
        return;
    panel.gauge = std::min(roundEven(s / 255 * 200), 200) + 60;
    SMeterReading = static_cast<int16_t>(roundEven(s));
}

// The dial text of a binary answer: leading zeros, the decimal tails, then
// written from 1800 kHz up.
void binaryDial(ReplyPanel& panel, const QString& text, int zeros)
{
    const QString t = tidyFrequency(text, zeros);
    if (val(t) >= 1800)
        toDial(panel, t);
}

void lightVfo(ReplyPanel& panel, bool vfoB)
{
    panel.light(QStringLiteral("VFOA"), !vfoB);
    panel.light(QStringLiteral("VFOB"), vfoB);
    panel.setLamp(QStringLiteral("Shape29"), !vfoB);
    panel.setLamp(QStringLiteral("Shape30"), vfoB);
}
void lightWithLamp(ReplyPanel& panel, const QString& button, const QString& lamp, bool on)
{
    panel.light(button, on);
    panel.setLamp(lamp, on);
}
const QString kCommand21 = QStringLiteral("Command21");
const QString kRitButton = QStringLiteral("Command54");
const QString kRitLamp = QStringLiteral("Shape23");
const QString kXitButton = QStringLiteral("CandyButton1(8)");
const QString kXitLamp = QStringLiteral("Shape8");

QString candy(int n) { return QStringLiteral("CandyButton1(%1)").arg(n); }
const std::array<const char*, 10> kFunctionKeys{"", "Command2", "Command3", "Command4", "Command5", "Command6",
                                                "Command7", "Command19", "Command20", "Command21"};

// A picture slider takes a value read from the rig.
void setSlider(int n, float v)
{
    SlidersFromRig = true;
    SLD60MDL::Sliders[static_cast<size_t>(n)].Value = v;
    SlidersFromRig = false;
}

// ---- Ten-Tec ----

void tenTec(ReplyPanel& panel)
{
    QString& buf = RcvBuffer;
    const QString freqLetter = secondByte(RigDef.GetFreq);
    // The frequency answer: its letter, four bytes and the CR (an answer
    // still arriving waits).
    if (!freqLetter.isEmpty() && buf.startsWith(freqLetter) && mid(buf, 3, 10).endsWith(QLatin1String("0D"))) {
        const QString t = mid(buf, 3, 8);
        buf = from(buf, 13, 1024);
        const double hz = GetDecFromBCD(mid(t, 1, 2), mid(t, 3, 2), mid(t, 5, 2), mid(t, 7, 2));
        QString text = shortest(hz / 1000);
        if (text.startsWith(u'0'))
            text.remove(0, 1);
        if (text.contains(QLatin1String("FD")))
            return;
        binaryDial(panel, text, 4);
    }
    const QString modeLetter = byteBeforeLast(RigDef.ReadMode);
    if (!modeLetter.isEmpty() && buf.startsWith(modeLetter) && buf.endsWith(QLatin1String("0D")) && buf.size() >= 8) {
        const QString code = mid(buf, 5, 2);
        buf = from(buf, 11, 255);
        static const QMap<QString, QString> modes{{"30", "  AM"}, {"31", " USB"}, {"32", " LSB"}, {"33", "  CW"},
                                                  {"34", "  FM"}, {"35", "  CW"}, {"36", "RTTY"}};
        if (modes.contains(code))
            panel.mode = modes.value(code);
    }
    const QString meterLetter = byteBeforeLast(RigDef.GetSMeter);
    const qsizetype p = findByte(buf, QStringLiteral("0D"));
    if (p >= 8) {
        buf = from(buf, p + 2, 1024);
    } else if (p >= 1 && !meterLetter.isEmpty() && buf.startsWith(meterLetter) && buf.endsWith(QLatin1String("0D")) &&
               buf.size() >= 8) {
        const QString reply = buf;
        buf = from(buf, 9, 1024);
        double s = roundEven(digitsValue(mid(reply, 3, 2)) * 15);
        s = roundEven(digitsValue(mid(reply, 5, 2)) * 1.5 + s);
        binaryMeter(panel, s);
    }
}

// ---- Icom CI-V ----

// The panel slider that answers to a template, by its command pair.
int icomSlider(const QString& head)
{
    static const std::array<std::pair<int, int>, 11> order{
        {{13, 14}, {12, 13}, {11, 12}, {3, 3}, {2, 11}, {6, 6}, {7, 7}, {5, 5}, {8, 8}, {9, 9}, {10, 10}}};
    for (const auto& [column, slider] : order) {
        const QString pair = pairBeforeLast(RigDef.GSLIDER[static_cast<size_t>(column)]);
        if (!pair.isEmpty() && pair == head)
            return slider;
    }
    return 0;
}

void icomSliderValue(ReplyPanel& panel, const QString& t, int slider, bool swapped)
{
    PendingRequestTag.clear();
    SlidersFromRig = true;
    const double v = swapped ? digitsValue(mid(t, 11, 2) + mid(t, 9, 2)) : digitsValue(t.right(6));
    if (v <= 255 && !IcomSliderPressed)
        setSlider(slider, static_cast<float>(v));
    panel.sliderRedraws << slider;
    SlidersFromRig = false;
}

// The command and data bytes of a CI-V template (hex text without the
// preamble, the two addresses and FD); empty for a text of another form.
QString icomBody(const QString& templ)
{
    QString t = templ.trimmed().toUpper();
    if (!t.startsWith(QLatin1String("FEFE")) || !t.endsWith(QLatin1String("FD")))
        return QString();
    t = t.mid(4).chopped(2);
    t = t.startsWith(QLatin1String("<ADDR>")) ? t.mid(6) : t.mid(2);
    return t.startsWith(QLatin1String("E0")) ? t.mid(2) : QString();
}

// The mode and data bytes a CI-V mode command sets: command 06 (or 01) with
// the mode first, command 26 with the VFO, the mode and the data mode. The
// data byte is "" for a command that does not set it.
std::pair<QString, QString> icomTemplateMode(const QString& templ)
{
    const QString b = icomBody(templ);
    if (b.startsWith(QLatin1String("26")) && b.size() >= 8)
        return {b.mid(4, 2), b.mid(6, 2)};
    if (b.size() >= 4 && (b.startsWith(QLatin1String("06")) || b.startsWith(QLatin1String("01"))))
        return {b.mid(2, 2), QString()};
    return {thirdFromEnd(templ), QString()};
}

// The caption of the mode command whose mode (and, when told, data) bytes a
// rig reported; "" when none is. The narrow CW command lights the filter.
QString icomModeCaption(ReplyPanel& panel, const QString& mode, const QString& data)
{
    const std::array<std::pair<const QString*, const char*>, 8> modes{{{&RigDef.USB, " USB"},
                                                                        {&RigDef.LSB, " LSB"},
                                                                        {&RigDef.CWw, "  CW"},
                                                                        {&RigDef.CWn, "  CW"},
                                                                        {&RigDef.RTTY, "RTTY"},
                                                                        {&RigDef.AM, "  AM"},
                                                                        {&RigDef.FMw, "  FM"},
                                                                        {&RigDef.FMn, "  FM"}}};
    for (const auto& [templ, caption] : modes) {
        const auto [m, d] = icomTemplateMode(*templ);
        if (m.isEmpty() || m != mode)
            continue;
        // A data mode answer meets only a command that sets that data mode.
        if (!data.isEmpty() && (d.isEmpty() ? QStringLiteral("00") : d) != data)
            continue;
        if (templ == &RigDef.CWn) {
            NarrowOn = true;
            panel.setLamp(QStringLiteral("Nar1"), true);
        }
        if (templ == &RigDef.RTTY && rttyButtonIsData(RigDef.RigType, RigDef.RTTY))
            return QStringLiteral("DATA");
        return QString::fromLatin1(caption);
    }
    // A sideband with its data mode on that no button sets (LSB-D, USB-D2).
    if (!data.isEmpty() && data != QLatin1String("00") && (mode == QLatin1String("00") || mode == QLatin1String("01")))
        return QStringLiteral("DATA");
    return QString();
}

// One frame that is not a frequency; true when a test took it.
bool icomFrame(ReplyPanel& panel, const QString& t)
{
    const QString modeHead = t.size() >= 8 ? t.right(8).left(2) : QString();
    const QString modeByte = t.size() >= 8 ? t.right(8).mid(2, 2) : QString();
    const QString meterHead = t.size() >= 10 ? t.right(10).left(4) : QString();
    const QString readModeCmd = byteBeforeLast(RigDef.ReadMode);
    // A rig with transceive on reports a mode change by itself: command 01,
    // the mode and filter bytes.
    const bool modeReport = t.size() == 16 && t.startsWith(QLatin1String("FEFE")) && modeHead == QLatin1String("01");
    auto modeOf = [&](const QString& templ) {
        const auto [m, d] = icomTemplateMode(templ);
        return !m.isEmpty() && m == modeByte && (d.isEmpty() || d == QLatin1String("00"));
    };

    // 0. The answer to a mode request by command 26: the VFO, its mode, its
    // data mode and its filter (FE FE E0 addr 26 vfo mode data filter FD).
    if (icomBody(RigDef.ReadMode).startsWith(QLatin1String("26")) && t.startsWith(QLatin1String("FEFEE0")) &&
        mid(t, 9, 2) == QLatin1String("26") && t.size() == 20) {
        PendingRequestTag.clear();
        if (const QString caption = icomModeCaption(panel, mid(t, 13, 2), mid(t, 15, 2)); !caption.isEmpty())
            panel.mode = caption;
        return true;
    }

    // 1. Mode answers.
    if (!modeHead.isEmpty() && (modeHead == readModeCmd || modeReport) && PendingRequestTag != QLatin1String("STAT")) {
        PendingRequestTag.clear();
        if (modeOf(RigDef.USB)) {
            panel.mode = QStringLiteral(" USB");
            return true;
        }
        if (modeOf(RigDef.LSB)) {
            panel.mode = QStringLiteral(" LSB");
            return true;
        }
        if (modeOf(RigDef.CWw)) {
            panel.mode = QStringLiteral("  CW");
            return true;
        }
        if (modeOf(RigDef.CWn)) {
            NarrowOn = true;
            panel.setLamp(QStringLiteral("Nar1"), true);
            panel.mode = QStringLiteral("  CW");
            return true;
        }
    }
    // 2. S-meter.
    if (!meterHead.isEmpty() && meterHead == pairBeforeLast(RigDef.GetSMeter)) {
        PendingRequestTag.clear();
        binaryMeter(panel, digitsValue(t.right(6)));
        return true;
    }
    // 3. Status byte.
    if (t.startsWith(QStringLiteral("FEFE") + RigDef.Add[1]) && PendingRequestTag == QLatin1String("STAT") &&
        mid(t, 11, 2) == QLatin1String("FD")) {
        PendingRequestTag.clear();
        bool ok = false;
        const int status = mid(t, 9, 2).toInt(&ok, 16);
        if (ok) {
            auto bit = [&](int n) { return (status >> n) & 1; };
            panel.light(kCommand21, bit(0));
            lightVfo(panel, bit(1));
            lightWithLamp(panel, QStringLiteral("TuneIt"), QStringLiteral("XmitDot1"), bit(2));
            lightWithLamp(panel, kRitButton, kRitLamp, bit(3));
            lightWithLamp(panel, kXitButton, kXitLamp, bit(4));
            if (panel.lockEnabled)
                panel.light(QStringLiteral("Command41"), bit(6));
        }
        return true;
    }
    // 4. Slider 15.
    if (!meterHead.isEmpty() && meterHead == pairBeforeLast(RigDef.GSLIDER[14])) {
        icomSliderValue(panel, t, 15, false);
        return true;
    }
    // 5. Split answer.
    if (t.startsWith(QLatin1String("FEFEE0")) && mid(t, 9, 2) == QLatin1String("0F") && mid(t, 13, 2) == QLatin1String("FD")) {
        PendingRequestTag.clear();
        const QString s = mid(t, 11, 2);
        if (s == QLatin1String("00"))
            panel.light(kCommand21, false);
        else if (s == QLatin1String("01"))
            panel.light(kCommand21, true);
        return true;
    }
    // 6. The other sliders.
    if (const int slider = meterHead.isEmpty() ? 0 : icomSlider(meterHead)) {
        icomSliderValue(panel, t, slider, slider == 5);
        return true;
    }
    // 7. More modes, by the command byte alone.
    if (!modeHead.isEmpty() && (modeHead == readModeCmd || modeReport)) {
        const std::array<std::pair<const QString*, const char*>, 4> more{
            {{&RigDef.AM, "  AM"}, {&RigDef.FMw, "  FM"}, {&RigDef.FMn, "  FM"}, {&RigDef.RTTY, "RTTY"}}};
        for (const auto& [templ, caption] : more) {
            if (!modeOf(*templ))
                continue;
            if (templ == &RigDef.FMn) {
                NarrowOn = true;
                panel.setLamp(QStringLiteral("Nar1"), true);
            }
            panel.mode = QString::fromLatin1(caption);
            PendingRequestTag.clear();
            return true;
        }
    }
    // 8. The second S-meter form.
    if (findByte(t, QStringLiteral("1502"))) {
        binaryMeter(panel, roundEven(digitsValue(t.right(5).left(3)) + 20));
        return true;
    }
    return false;
}

// Returns true when a frequency ended the call.
bool icom(ReplyPanel& panel)
{
    QString& buf = RcvBuffer;
    const QString freqCmd = byteBeforeLast(RigDef.GetFreq);
    QString previous;
    for (int pass = 0; pass < 256; ++pass) {
        const qsizetype end = findByte(buf, QStringLiteral("FD"));
        if (end) {
            const QString frame = buf.left(end + 1);
            QString t = frame.right(14);
            // A frequency frame holds the command byte, five data bytes and FD;
            // a shorter one (the echo of a request) is never a frequency.
            // A rig with transceive on reports a turn of its dial by itself:
            // command 00 and the five bytes.
            const bool dialReport = frame.size() == 22 && mid(frame, 9, 2) == QLatin1String("00");
            if (frame.size() >= 22 &&
                ((!freqCmd.isEmpty() && t.startsWith(freqCmd)) || dialReport || ExpectedReply == QLatin1String("F"))) {
                t.remove(0, 2);
                PendingRequestTag.clear();
                // Data bytes least significant first: 10 and 1 Hz, 1 kHz and
                // 100 Hz, 100 and 10 kHz, 10 and 1 MHz, 1 GHz and 100 MHz.
                QString text = (mid(t, 9, 2) + mid(t, 7, 2) + mid(t, 5, 2) + mid(t, 3, 1) + u'.' + mid(t, 4, 1) + mid(t, 1, 2)).trimmed();
                while (text.startsWith(u'0') && at(text, 2) != u'.')
                    text.remove(0, 1);
                if (!text.contains(u'F'))
                    binaryDial(panel, text, 4);
                return true;
            }
            icomFrame(panel, frame);
            buf = from(buf, end + 2, 1024);
        }
        if ((buf == previous && !buf.isEmpty()) || buf.size() <= 10)
            break;
        previous = buf;
    }
    return false;
}

// ---- Yaesu binary records ----

// s and n of the "[s-n]" field of a template.
std::pair<int, int> fieldOf(const QString& templ)
{
    const qsizetype open = find(templ, QStringLiteral("["));
    if (!open)
        return {0, 0};
    const QString after = mid(templ, open + 1, 20);
    const qsizetype dash = find(after, QStringLiteral("-"));
    if (!dash)
        return {0, 0};
    const QString rest = mid(after, dash + 1);
    const qsizetype close = find(rest, QStringLiteral("]"));
    return {static_cast<int>(val(after.left(dash - 1))), static_cast<int>(val(close ? rest.left(close - 1) : rest))};
}

// The 8-hex-digit meter read of the "00000000E7[5-4]8" template.
void nibbleMeter(ReplyPanel& panel)
{
    QChar d = RcvBuffer.back();
    if (panel.lamp(QStringLiteral("XmitDot1"))) {
        const QString& m = panel.meterChoice;
        const int pick = m == QLatin1String("Mod") ? 4 : m == QLatin1String("SWR") ? 3 : m == QLatin1String("ALC") ? 2 : m == QLatin1String("Pwr") ? 1 : 0;
        if (pick)
            d = at(RcvBuffer, pick);
    }
    bool ok = false;
    int v = QString(d).toInt(&ok, 16);
    if (ok) {
        v = std::max(v, 3);
        const int g = v * 20;
        if (g <= 300) {
            panel.gauge = g;
            panel.echoes << qMakePair(QStringLiteral("Gauge1"), QString::number(g));
        }
    }
    ExpectedReply.clear();
}

void scrollRule(ReplyPanel& panel, const QString& bar, int v)
{
    ScrollValue& b = panel.bars[bar];
    // The bar's Min is its top end (the bars run from the top down).
    b.value = v > b.min ? b.min : v;
    b.written = true;
}

void pictureSliderRule(ReplyPanel& panel, int slider, const QString& link, int v)
{
    SliderHold = true;
    SliderRecord& r = SLD60MDL::Sliders[static_cast<size_t>(slider)];
    if (static_cast<float>(v) > r.Max) {
        setSlider(slider, r.Max);
        panel.echoes << qMakePair(link, shortest(r.Max));
    } else {
        setSlider(slider, static_cast<float>(v));
        panel.echoes << qMakePair(link, QStringLiteral("&H") + QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper());
    }
    panel.sliderRedraws << slider;
}

enum class Flow { Go, End };

// The rigs whose status records code the mode differently from their mode
// commands (0 LSB, 1 USB, 2 CW, 3 AM, 4 FM, 5 RTTY in the low three bits).
bool recordCodedModes(const QString& name)
{
    const QString upper = name.toUpper();
    return isOneOf(name, {"FT-900", "FT-757", "FT-990", "FT-1000D", "FT-890", "FT-840"}) ||
           upper.startsWith(QLatin1String("FT-1000MP")) || upper.contains(QLatin1String("MARK-V"));
}

// The mode caption of a record's mode byte (hex text): the mode command whose
// code it is; empty when none is.
QString recordModeCaption(QString r)
{
    const RigDefinition& d = RigDef;
    if (recordCodedModes(d.RigName)) {
        bool ok = false;
        const int code = r.toInt(&ok, 16);
        static const char* const asCommand[] = {"00", "01", "02", "04", "06", "08", "0A", "07"};
        // 6 is the rig's packet mode, the sideband it runs sound-card data on.
        if (ok && (code & 0x07) == 6)
            return QStringLiteral("DATA");
        if (ok)
            r = QLatin1String(asCommand[code & 0x07]);
    }
    auto modeByte = [&](const QString& t) { return d.RevData ? byteBeforeLast(t) : t.left(2); };
    const std::array<std::pair<const QString*, const char*>, 8> modes{{{&d.USB, " USB"},
                                                                        {&d.LSB, " LSB"},
                                                                        {&d.CWn, "  CW"},
                                                                        {&d.CWw, "  CW"},
                                                                        {&d.FMn, "  FM"},
                                                                        {&d.FMw, "  FM"},
                                                                        {&d.RTTY, "RTTY"},
                                                                        {&d.AM, "  AM"}}};
    for (const auto& [t, caption] : modes)
        if (!r.isEmpty() && !t->isEmpty() && modeByte(*t).compare(r, Qt::CaseInsensitive) == 0)
            return t == &d.RTTY && rttyButtonIsData(d.RigType, d.RTTY) ? QStringLiteral("DATA") : QString::fromLatin1(caption);
    return QString();
}

// The request text of a template, without its reply field.
QString requestOf(const QString& templ)
{
    const qsizetype open = templ.indexOf(u'[');
    return (open < 0 ? templ : templ.left(open)).trimmed().toUpper();
}

Flow yaesuBinary(ReplyPanel& panel)
{
    QString& buf = RcvBuffer;
    const RigDefinition& d = RigDef;
    // S. Slider and scroll-bar answers.
    struct Tag
    {
        const char* tag;
        const char* bar;
        int slider;
    };
    static const Tag tags[] = {{"SL5", "KNotch", 0},  {"SL4", "Filter", 0},     {"SL3", "PGain", 0},
                               {"SL1", "AFGain", 0},  {"SL11a", nullptr, 11},   {"SL3a", nullptr, 3},
                               {"SL1a", nullptr, 1},  {"SL2", "RFGain", 0},     {"SL6", "VOX", 0}};
    for (const Tag& tg : tags) {
        if (PendingRequestTag != QLatin1String(tg.tag))
            continue;
        PendingRequestTag.clear();
        bool ok = false;
        const int v = buf.left(2).toInt(&ok, 16);
        if (ok && buf.size() >= 2) {
            SlidersFromRig = true;
            if (tg.bar)
                scrollRule(panel, QLatin1String(tg.bar), v);
            else
                pictureSliderRule(panel, tg.slider, QStringLiteral("Slider%1").arg(tg.slider), v);
            SlidersFromRig = false;
        }
        buf.clear();
        break;
    }

    // L. The reply length expected.
    int expected = 0;
    const QString* templ = nullptr;
    if (ExpectedReply == QLatin1String("F"))
        expected = 387, templ = &d.GetFreq;
    else if (ExpectedReply == QLatin1String("M"))
        expected = 37, templ = &d.ReadMode;
    else if (ExpectedReply == QLatin1String("S"))
        expected = 10, templ = &d.GetSMeter;
    if (templ && templ->contains(u']')) {
        const QString rest = templ->mid(templ->indexOf(u']') + 1).trimmed();
        if (!rest.isEmpty() && rest[0].isDigit())
            expected = static_cast<int>(std::trunc(val(rest)));
    }

    const QString upper = d.RigName;
    const bool bracketed = d.GetFreq.contains(u'[') && d.GetFreq.contains(u']') && d.GetFreq.contains(u'-');
    const auto [s, n] = fieldOf(d.GetFreq);
    // F1. Layout 150.
    if (expected == 150 && ExpectedReply == QLatin1String("F")) {
        const QString f = mid(buf, s, n);
        if (f.size() >= 8)
            binaryDial(panel, mid(f, 7, 2) + mid(f, 5, 2) + mid(f, 3, 2) + u'.' + mid(f, 1, 2), 3);
        ExpectedReply.clear();
    } else if (((ExpectedReply == QLatin1String("F") && d.RevData) || upper == QLatin1String("FT-1000D")) && bracketed &&
               buf.size() >= expected) {
        // F2. Binary counts.
        QString f = mid(buf, s, n);
        if (d.GetFreq.contains(QLatin1String("210[3-8]")) && !d.GetFreq.contains(QLatin1String("0210[3-8]56")))
            f = QStringLiteral("0") + mid(buf, s, 7);
        double x = ConvertDec(f);
        auto toKhz = [&](double limit) {
            const QString str = conv::Str(x);
            return x >= limit ? val(mid(str, 1, 6) + u'.' + mid(str, 7, 2)) : val(mid(str, 1, 5) + u'.' + mid(str, 6, 2));
        };
        if (d.GetFreq.contains(QLatin1String("0210[3-8]56")))
            x = toKhz(9999999) * 1600;
        if (d.GetFreq.contains(QLatin1String("0210[5-6]38")) || d.GetFreq.contains(QLatin1String("0210[3-6]32")))
            x = toKhz(999999) * 1600;
        if (d.GetFreq.contains(QLatin1String("010[5-6]")))
            x *= 2;
        x /= 1600;
        if (!f.isEmpty() && x >= 1800)
            toDial(panel, shortest(x));
        ExpectedReply.clear();
        // The record that brings the frequency holds the mode too when the
        // mode request reads the same record: it is taken from there, so a
        // slow rig's answers cannot leave the mode behind.
        if (!d.ReadMode.isEmpty() && requestOf(d.ReadMode) == requestOf(d.GetFreq)) {
            const auto [ms, mn] = fieldOf(d.ReadMode);
            if (const QString caption = recordModeCaption(mid(buf, ms, mn)); ms > 0 && !caption.isEmpty())
                panel.mode = caption;
        }
    } else if (ExpectedReply == QLatin1String("F") && !d.RevData) {
        // F3. BCD layouts.
        if (!bracketed) {
            if (ReplyLength >= 1 && buf.size() == ReplyLength) {
                const QString f = mid(buf, ReplyFieldStart, ReplyFieldLength);
                const QString text = (f.left(f.size() - 2) + u'.' + f.right(2)).right(9).trimmed();
                if (text.contains(u'F'))
                    return Flow::End;
                if (f.size() >= 3)
                    binaryDial(panel, text, 3);
                ExpectedReply.clear();
            }
        } else if (buf.size() > 9) {
            const QString f = mid(buf, s, n);
            const double v = val(mid(f, 1, 6) + u'.' + mid(f, 7));
            // Every nibble of a BCD field is a decimal digit.
            const bool bcd = std::all_of(f.begin(), f.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            if (f.size() >= 7 && bcd && v >= 1800)
                toDial(panel, shortest(v));
            ExpectedReply.clear();
        }
    }

    // M1/M2. S-meter.
    if (ExpectedReply == QLatin1String("S") && d.GetSMeter == QLatin1String("00000000E7[5-4]8") && !buf.isEmpty()) {
        nibbleMeter(panel);
        return Flow::End;
    }
    if (ExpectedReply == QLatin1String("S") && buf.size() >= expected) {
        const QString t = mid(buf, ReplyFieldStart, ReplyFieldLength);
        const double x = t.isEmpty() ? 0 : ConvertDec(t);
        if (x > 0 && x <= 255) {
            const int g = std::min(roundEven(x / 255 * 200), 200) + 60;
            panel.gauge = g;
            SMeterReading = static_cast<int16_t>(g);
            ExpectedReply.clear();
        }
    }
    // M3. Mode.
    if (ExpectedReply == QLatin1String("M") && buf.size() >= expected) {
        ExpectedReply.clear();
        if (const QString caption = recordModeCaption(mid(buf, ReplyFieldStart, ReplyFieldLength)); !caption.isEmpty()) {
            panel.mode = caption;
            return Flow::End;
        }
    }
    return Flow::Go;
}

// ---- text answers ----

} // namespace

QString modeOfAnswer(const QString& field)
{
    // Kenwood: 6 FSK, 7 CW reverse, 9 FSK reverse. Yaesu: 6 and 9 RTTY, 7 CW
    // reverse, 8 and C data on LSB and USB, A data FM, B narrow FM, D narrow
    // AM, E C4FM. The newer Kenwood rigs add letters for their data modes (A
    // PSK, B PSK reverse, C LSB data, D USB data, E FM data, F AM data).
    static const QMap<QChar, QString> kenwood{{u'1', " LSB"}, {u'2', " USB"}, {u'3', "  CW"}, {u'4', "  FM"},
                                              {u'5', "  AM"}, {u'6', "RTTY"}, {u'7', "  CW"}, {u'9', "RTTY"},
                                              {u'A', "DATA"}, {u'B', "DATA"}, {u'C', "DATA"}, {u'D', "DATA"},
                                              {u'E', "DATA"}, {u'F', "DATA"}};
    static const QMap<QChar, QString> yaesu{{u'1', " LSB"}, {u'2', " USB"}, {u'3', "  CW"}, {u'4', "  FM"}, {u'5', "  AM"},
                                            {u'6', "RTTY"}, {u'7', "  CW"}, {u'8', "DATA"}, {u'9', "RTTY"}, {u'A', "  FM"},
                                            {u'B', "  FM"}, {u'C', "DATA"}, {u'D', "  AM"}, {u'E', "  FM"}};
    if (field.size() == 1)
        return kenwood.value(field[0].toUpper());
    if (field.size() == 2 && field[0].isDigit())
        return yaesu.value(field[1].toUpper());
    return QString();
}

bool binaryAnswerComplete(const QByteArray& input, int replyHexLength)
{
    if (input.isEmpty() || !RigDef.SendAsHex)
        return false;
    if (replyHexLength > 0 && input.size() * 2 >= replyHexLength)
        return true;
    const QString fam = family();
    if (fam == QLatin1String("ICOM") || fam == QLatin1String("CI-V"))
        return static_cast<uint8_t>(input.back()) == 0xFD;
    return fam == QLatin1String("TEN-TEC") && input.back() == '\r';
}

bool rttyButtonIsData(const QString& rigType, const QString& rtty)
{
    const QString t = rtty.trimmed().toUpper();
    if (t.isEmpty())
        return false;
    const QString fam = rigType.trimmed().toUpper();
    if (fam == QLatin1String("ICOM") || fam == QLatin1String("CI-V")) {
        const auto [mode, data] = icomTemplateMode(t);
        return !data.isEmpty() && data != QLatin1String("00") && (mode == QLatin1String("00") || mode == QLatin1String("01"));
    }
    if (fam == QLatin1String("YAESU"))
        // The five-byte rigs: the mode byte first, 0A DIG or 0C packet.
        return t.size() == 10 && t.endsWith(QLatin1String("07")) && (t.startsWith(QLatin1String("0A")) || t.startsWith(QLatin1String("0C")));
    if (!t.startsWith(QLatin1String("MD")))
        return false;
    const qsizetype end = t.indexOf(u';');
    const QString field = t.mid(2, end < 0 ? -1 : end - 2);
    if (t.contains(QLatin1String("DA1;")) || t.contains(QLatin1String("DT0;")))
        return true;
    return modeOfAnswer(field) == QLatin1String("DATA");
}

QString modeOfDigit(QChar c)
{
    static const QMap<QChar, QString> modes{{u'1', " LSB"}, {u'2', " USB"}, {u'3', "  CW"},
                                            {u'4', "  FM"}, {u'5', "  AM"}, {u'6', "RTTY"}};
    return modes.value(c);
}

namespace {

void textMeter(ReplyPanel& panel, const QString& v, bool newCat)
{
    if (v.isEmpty() || v.startsWith(u';') || v.startsWith(u'S') || !conv::IsNumeric(v))
        return;
    const double whole = std::trunc(val(v));
    // A reading below 0 (hamlib's emulation sends one) shows as 0.
    const int n = std::clamp(newCat ? roundEven(whole) : roundEven(whole * 9.5), 0, 200);
    panel.gauge = roundEven(n / 255.0 * 200) + 60;
}

// One pass over the buffer of a text rig.
class TextPass
{
public:
    explicit TextPass(ReplyPanel& panel) : panel_(panel), buf_(RcvBuffer) {}
    void run()
    {
        for (int restarts = 0; restarts < 64; ++restarts)
            if (!once())
                return;
    }

private:
    ReplyPanel& panel_;
    QString& buf_;
    QString remembered_;
    const RigDefinition& d_ = RigDef;
    const QString family_ = family();
    const QString upper_ = upperName();
    const bool kenwood_ = family_ == QLatin1String("KENWOOD");
    const bool client_ = ft2000rcClient();
    bool offPressed_ = false;

    // The rescan test: true when the pass starts again.
    bool rescan()
    {
        if (remembered_.isEmpty() || remembered_ != buf_) {
            remembered_ = buf_;
            return !buf_.isEmpty() && buf_.size() < 50;
        }
        return false;
    }
    void cut(qsizetype p, qsizetype t) { buf_ = buf_.left(p - 1) + buf_.mid(t); }
    // The Yaesu text CAT of nine-digit frequencies, whose meters read 0 to 255.
    bool newCat() const { return d_.SetFreq.contains(QLatin1String("<FREQ9")); }
    bool hasIfAnswer() const { const qsizetype p = find(buf_, QStringLiteral("IF")); return p && find(buf_, QStringLiteral(";"), p); }
    void cutToIf() { buf_ = from(buf_, find(buf_, QStringLiteral("IF")), buf_.size()); }

    // Returns true to start the pass again.
    bool once()
    {
        if (kenwood_) {
            barMarker();
            powerAnswers();
            iconByte();
            sMeter();
            ifK11();
            templateAnswers();
            txMeter();
        }
        // Before the frequency answers: a VFO answer drops what precedes it.
        modeAnswer();
        if (ifO() == Flow::End)
            return false;
        if (ifY() == Flow::End)
            return false;
        if (menuAnswer())
            return true;
        vfoB();
        if (functionStates())
            return true;
        vfoA();
        clientAnswers();
        modeFromIf();
        return false;
    }

    void barMarker()
    {
        const qsizetype p = find(buf_, QStringLiteral("BG"));
        if (!p)
            return;
        const double v = val(mid(buf_, p + 3, 2));
        if (at(buf_, p + 2) == u'2' && v >= 2 && v < 20 && mid(buf_, p + 3, 2).size() == 2)
            panel_.barMarkerLeft = static_cast<int>(v) * 100 + 40;
    }

    void powerAnswers()
    {
        if (!d_.PowerOn.isEmpty() && buf_.contains(d_.PowerOn) && !ManualPowerOff) {
            if (!panel_.lamp(QStringLiteral("Shape2")) && !PowerOnReplySeen && !PowerButtonUsed) {
                ++panel_.powerPresses;
                panel_.powerOnPress = true;
                PowerOnReplySeen = 1;
            }
        }
        // One off answer presses the button once, however often the pass
        // starts again.
        if (!d_.PowerOff.isEmpty() && buf_.contains(d_.PowerOff) && !PowerSwitching && !offPressed_) {
            if (panel_.lamp(QStringLiteral("Shape2")) && !ManualPowerOff) {
                ++panel_.powerPresses;
                offPressed_ = true;
            }
        }
    }

    void iconByte()
    {
        const qsizetype p = find(buf_, QStringLiteral("DS"));
        if (!p || at(buf_, p + 2) == u';' || at(buf_, p + 3) == u';' || !find(buf_, QStringLiteral(";"), p))
            return;
        QString hex;
        for (QChar c : mid(buf_, p + 10, 2))
            if (QStringLiteral("0123456789ABCDEFabcdef").contains(c))
                hex += c;
        const int b = hex.isEmpty() ? 0 : hex.toInt(nullptr, 16);
        const bool bit0 = b & 1, bit1 = b & 2, bit2 = b & 4;
        panel_.light(kXitButton, bit0);
        panel_.light(kRitButton, bit1);
        panel_.light(QStringLiteral("VFOA"), bit2);
        panel_.light(QStringLiteral("VFOB"), !bit2);
        panel_.light(candy(11), bit1);
        panel_.antenna = bit1 ? QStringLiteral("2") : QStringLiteral("1");
    }

    void sMeter()
    {
        const qsizetype p = find(buf_, QStringLiteral("SM"));
        const qsizetype t = p ? find(buf_, QStringLiteral(";"), p) : 0;
        if (!p || !t || at(buf_, p + 2) == u';' || at(buf_, p + 3) == u';')
            return;
        // The value runs from the character after the sub-receiver digit to the ";".
        textMeter(panel_, mid(buf_, p + 3, t - p - 3), upper_.contains(QLatin1String("FT-DX")) || newCat());
        if (p < t)
            cut(p, t);
    }

    void ifK11()
    {
        if (!hasIfAnswer() || !d_.SetFreq.contains(QLatin1String("<FREQ11")) || buf_.size() <= 32)
            return;
        cutToIf();
        if (at(buf_, 12) != u' ' && at(buf_, 3) != u';') {
            // The whole eleven-digit field in Hz, to 10 Hz.
            const QString digits = mid(buf_, 3, 11);
            QString text = mid(digits, 1, 8) + u'.' + mid(digits, 9, 2);
            while (text.startsWith(u'0') && at(text, 2) != u'.')
                text.remove(0, 1);
            text = tidyFrequency(text, 0);
            const bool whole = digits.size() == 11 && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
            if (whole && val(text) > 1700)
                toDial(panel_, text);
        }
        if (!buf_.startsWith(QLatin1String("IF;")))
            panel_.clarifier = mid(buf_, 14, 5);
        if (const QString m = modeOfDigit(at(buf_, 30)); !m.isEmpty())
            panel_.mode = m;
        if (at(buf_, 24) == u'1')
            lightWithLamp(panel_, kRitButton, kRitLamp, true);
        else if (at(buf_, 24) == u'0')
            lightWithLamp(panel_, kRitButton, kRitLamp, false);
        if (buf_.size() >= 25)
            lightWithLamp(panel_, kXitButton, kXitLamp, at(buf_, 25) == u'1');
        if (buf_.size() >= 33)
            panel_.light(kCommand21, at(buf_, 33) == u'1');
    }

    void templateAnswers()
    {
        struct Row
        {
            const QString* templ;
            const char* bar;  // a scroll bar, or
            int record;       // a slider record (capped at its Max), or
            int echoSlider;   // a picture slider that echoes to the link
        };
        const Row rows[] = {
            {&d_.GSLIDER[6], "AFGain", 0, 0},   {&d_.GSLIDER[11], nullptr, 12, 0}, {&d_.GSLIDER[12], nullptr, 13, 0},
            {&d_.GSLIDER[13], nullptr, 14, 0},  {&d_.GSLIDER[14], nullptr, 15, 0}, {&d_.GSLIDER[15], nullptr, 16, 0},
            {&d_.SLIDER[2], "VScroll4", 0, 0},  {&d_.SLIDER[1], "VScroll1(2)", 0, 0}, {&d_.SLIDER[3], "VScroll1(1)", 0, 0},
            {&d_.GSLIDER[7], "RFGain", 0, 0},   {&d_.GSLIDER[5], "", 0, 0},          {&d_.GSLIDER[8], "PGain", 0, 0},
            {&d_.GSLIDER[9], "Filter", 0, 0},   {&d_.GSLIDER[10], "KNotch", 0, 0},   {&d_.GSLIDER[2], nullptr, 0, 11},
            {&d_.GSLIDER[3], nullptr, 0, 3},    {&d_.GSLIDER[4], nullptr, 0, 1}};
        for (const Row& row : rows) {
            if (row.echoSlider && d_.GSLIDER[10].isEmpty())
                break;
            const QString& t = *row.templ;
            const qsizetype w = find(t, QStringLiteral(";"));
            if (t.isEmpty() || !w)
                continue;
            const qsizetype u = find(buf_, t.left(2));
            const qsizetype q = find(buf_, t.left(w - 1));
            if (!q)
                continue;
            const QString valueText = mid(buf_, q + w - 1, 255);
            if (row.templ == &d_.GSLIDER[9] && valueText.startsWith(u';'))
                continue;
            const double number = val(valueText);
            SlidersFromRig = true;
            if (row.bar && *row.bar) {
                ScrollValue& b = panel_.bars[QLatin1String(row.bar)];
                const int v = roundEven(number);
                if (v >= std::min(b.min, b.max) && v <= std::max(b.min, b.max)) {
                    b.value = v;
                    b.written = true;
                }
            } else if (row.record) {
                const SliderRecord& r = SLD60MDL::Sliders[static_cast<size_t>(row.record)];
                setSlider(row.record, std::min(static_cast<float>(number), r.Max));
                panel_.sliderRedraws << row.record;
            } else if (row.echoSlider) {
                setSlider(row.echoSlider, static_cast<float>(number));
                SliderHold = true;
                panel_.echoes << qMakePair(QStringLiteral("Slider%1").arg(row.echoSlider), valueText);
                panel_.sliderRedraws << row.echoSlider;
            }
            SlidersFromRig = false;
            PendingRequestTag.clear();
            const qsizetype e = find(buf_, QStringLiteral(";"), std::max<qsizetype>(u, 1));
            if (u > 0 && u < e)
                cut(u, e);
        }
    }

    void txMeter()
    {
        const qsizetype p = find(buf_, QStringLiteral("RM"));
        const qsizetype t = p ? find(buf_, QStringLiteral(";"), p) : 0;
        if (!p || !t || at(buf_, p + 2) == u';' || at(buf_, p + 3) == u';')
            return;
        const QString v = t > 3 ? mid(buf_, t - 3, 3) : QString();
        cut(p, t);
        textMeter(panel_, v, upper_.contains(QLatin1String("FT-DX")) || upper_ == QLatin1String("FT-950") || newCat());
    }

    Flow ifO()
    {
        if (upper_.contains(QLatin1String("FT-DX")) || (kenwood_ && d_.SetFreq.contains(QLatin1String("<FREQ8"))))
            return Flow::Go;
        if (hasIfAnswer() && buf_.size() > 34) {
            cutToIf();
            if (buf_.size() > 34) {
                if (at(buf_, 31) == u'1')
                    lightVfo(panel_, true);
                else if (at(buf_, 31) == u'0')
                    lightVfo(panel_, false);
            }
        }
        if (hasIfAnswer() && buf_.size() > 33) {
            cutToIf();
            panel_.clarifier = mid(buf_, 19, 5);
            if (at(buf_, 24) == u'1')
                lightWithLamp(panel_, kRitButton, kRitLamp, true);
            else if (at(buf_, 24) == u'0')
                lightWithLamp(panel_, kRitButton, kRitLamp, false);
            if (at(buf_, 33) == u'0')
                panel_.light(kCommand21, false);
            else if (at(buf_, 33) == u'1')
                panel_.light(kCommand21, true);
        }
        if (hasIfAnswer() && d_.SetFreq.contains(QLatin1String("<FREQ7"))) {
            cutToIf();
            const QChar c = at(buf_, 21);
            if (QStringLiteral("312546").contains(c) && !c.isNull()) {
                panel_.mode = modeOfDigit(c);
                buf_ = from(buf_, 15, 255);
                return Flow::End;
            }
        }
        return Flow::Go;
    }

    Flow ifY()
    {
        if (!hasIfAnswer() || !((kenwood_ && d_.SetFreq.contains(QLatin1String("<FREQ8"))) ||
                                upper_.contains(QLatin1String("FT-950")) || upper_.contains(QLatin1String("FT-DX"))))
            return Flow::Go;
        if (client_ && !ForcePoll && at(buf_, 24) != u'+' && at(buf_, 24) != u'-')
            buf_.clear();
        if (buf_.size() > 20) {
            lightWithLamp(panel_, kRitButton, kRitLamp, at(buf_, 19) != u'0');
            lightWithLamp(panel_, kXitButton, kXitLamp, at(buf_, 20) != u'0');
        }
        if (!buf_.isEmpty())
            cutToIf();
        if (at(buf_, 12) == u' ' || (!buf_.isEmpty() && at(buf_, 3) == u';'))
            return Flow::Go;
        if (const QString m = modeOfDigit(at(buf_, 21)); !m.isEmpty())
            panel_.mode = m;
        if (at(buf_, 19) == u'1')
            lightWithLamp(panel_, kRitButton, kRitLamp, true);
        else if (at(buf_, 19) == u'0')
            lightWithLamp(panel_, kRitButton, kRitLamp, false);
        if (panel_.lamp(QStringLiteral("Shape29"))) {
            const QString f = mid(buf_, 6, 8);
            QString text = mid(f, 1, 5) + u'.' + mid(f, 6, 2);
            if (text.startsWith(u'0'))
                text.remove(0, 1);
            if (f.size() == 8 && val(text) > 0 && text.size() > 4)
                toDial(panel_, text);
        }
        if (!buf_.startsWith(QLatin1String("IF;")))
            panel_.clarifier = mid(buf_, 14, 5);
        return Flow::End;
    }

    // Lights the on/off buttons and function keys whose templates hold an item.
    bool menuAnswer()
    {
        const qsizetype p = find(buf_, QStringLiteral("EX"));
        const qsizetype t = p ? find(buf_, QStringLiteral(";"), p) : 0;
        if (!p || !t)
            return false;
        const QString a = mid(buf_, p, t - p);
        buf_ = p == 1 ? buf_.mid(t) : buf_.left(p - 1) + buf_.mid(t);
        const bool on = a.endsWith(u'1');
        for (const char* item : {"EXT043", "EXT114"}) {
            const QString it = QLatin1String(item);
            if (a.left(6) == it)
                for (int n = 1; n <= 15; ++n)
                    if (d_.SONOFF[static_cast<size_t>(n)].toString().contains(it))
                        panel_.light(candy(20 + n), on);
            for (int k = 1; k <= 9; ++k)
                if (d_.Function[static_cast<size_t>(k)].contains(it))
                    panel_.light(QLatin1String(kFunctionKeys[static_cast<size_t>(k)]), on);
        }
        return rescan();
    }

    // The frequency field of an FA or FB answer at p: the kHz text and where
    // the answer ends; empty when the answer has not fully arrived.
    QString answerKhz(qsizetype p, qsizetype& after)
    {
        const qsizetype t = find(buf_, QStringLiteral(";"), p + 1);
        const QString digits = t ? mid(buf_, p + 2, t - p - 2) : QString();
        QString khz = frequencyFieldKhz(digits);
        if (!khz.isEmpty()) {
            after = t + 1;
            return khz;
        }
        // A length that tells nothing: the rig's name decides.
        const bool longForm = kenwood_ && !bigYaesuName(upper_);
        const QString dg = mid(buf_, p + 2, longForm ? 11 : 8);
        after = p + (longForm ? 14 : 11);
        if (longForm && upper_ != QLatin1String("FT-950"))
            return mid(dg, 1, 8) + u'.' + mid(dg, 9, 3);
        if (d_.SetFreq.contains(QLatin1String("<FREQ7")) || bigYaesuName(upper_) || upper_ == QLatin1String("FT-950"))
            return mid(dg, 1, 5) + u'.' + mid(dg, 6, 2);
        return mid(dg, 1, 6) + u'.' + mid(dg, 7, 2);
    }

    void vfoB()
    {
        const qsizetype p = find(buf_, QStringLiteral("FB"));
        if (!p || !find(buf_, QStringLiteral(";"), p + 1) || !(kenwood_ || family_ == QLatin1String("YAESU")) || !AcceptFreqReply)
            return;
        qsizetype after = 0;
        const QString composed = answerKhz(p, after);
        buf_ = from(buf_, after, 255);
        if (panel_.lamp(QStringLiteral("Shape30")))
            panel_.vfoB = shortest(val(composed));
        const QString text = tidyFrequency(composed, 3);
        if (!text.contains(u';') && val(text) >= 1800 && toDial(panel_, shortest(val(text))))
            panel_.vfoB = *panel_.dial;
        ExpectedReply.clear();
        if (const qsizetype q = find(buf_, QStringLiteral("FB"))) {
            buf_.replace(q - 1, 2, QStringLiteral("00"));
            if (const qsizetype r = find(buf_, QStringLiteral("FB")))
                buf_ = buf_.mid(r - 1);
        }
    }

    // The function-state answers; true to start the pass again.
    bool functionStates()
    {
        auto number = [&](qsizetype p) { return at(buf_, p).isDigit() ? at(buf_, p).digitValue() : 0; };
        // PA and RA.
        if (const qsizetype p = find(buf_, QStringLiteral("PA")); p && at(buf_, p + 4) == u';')
            panel_.light(QStringLiteral("Command15"), number(p + 3) == 0);
        if (const qsizetype p = find(buf_, QStringLiteral("RA")); p && at(buf_, p + 4) == u';')
            panel_.light(candy(4), number(p + 3) > 0);
        // NR, NB, BI, PR, VX, ML: the slot search, a fallback, the cut.
        struct Slot
        {
            const char* letters;
            const char* fallback;
            int kind; // 0: "1" lights, 1: the number lights when 0 (PR)
        };
        static const Slot stateAnswers[] = {{"NR", "Command42", 0}, {"NB", "CandyButton1(0)", 0}, {"BI", nullptr, 0},
                                     {"PR", "CandyButton1(11)", 1}, {"VX", nullptr, 0},       {"ML", nullptr, 0}};
        for (const Slot& s : stateAnswers) {
            const QString xy = QLatin1String(s.letters);
            const qsizetype p = find(buf_, xy);
            if (!p)
                continue;
            const qsizetype t = find(buf_, QStringLiteral(";"), p + 1);
            if (t) {
                const QChar state = at(buf_, t - 1);
                bool held = false;
                for (int n = 0; n <= 15 && !held; ++n) {
                    if (!d_.SONOFF[static_cast<size_t>(n)].toString().contains(xy))
                        continue;
                    held = true;
                    if (n > 0)
                        panel_.light(candy(20 + n), state == u'1');
                }
                if (!held && s.fallback) {
                    if (s.kind == 1)
                        panel_.light(QLatin1String(s.fallback), number(p + 2) == 0);
                    else if (state == u'0' || state == u'1')
                        panel_.light(QLatin1String(s.fallback), state == u'1');
                }
                cut(p, t);
            }
            if (rescan())
                return true;
        }
        // FT, AC, AN.
        if (const qsizetype p = find(buf_, QStringLiteral("FT")); p && at(buf_, p + 3) == u';') {
            if (at(buf_, p + 2) == u'1')
                panel_.light(kCommand21, true);
            else if (at(buf_, p + 2) == u'0')
                panel_.light(kCommand21, false);
        }
        if (const qsizetype p = find(buf_, QStringLiteral("AC")); p && find(buf_, QStringLiteral(";"), p) && client_) {
            const QString a = mid(buf_, p, 6);
            if (a == QLatin1String("AC001;"))
                panel_.light(QStringLiteral("Command2"), true);
            else if (a == QLatin1String("AC000;"))
                panel_.light(QStringLiteral("Command2"), false);
        }
        if (const qsizetype p = find(buf_, QStringLiteral("AN")); p && at(buf_, p + 5) == u';')
            panel_.antenna = QString(at(buf_, p + 3));
        return false;
    }

    void vfoA()
    {
        const qsizetype p = find(buf_, QStringLiteral("FA"));
        if (!p || !find(buf_, QStringLiteral(";"), p + 1) || !(kenwood_ || family_ == QLatin1String("YAESU")) || !AcceptFreqReply)
            return;
        qsizetype after = 0;
        QString text = answerKhz(p, after);
        buf_ = from(buf_, after, 255);
        ExpectedReply.clear();
        // While VFO B is in use the dial is VFO B's: an answer for VFO A
        // (one asked for before the switch) leaves it alone.
        if (panel_.lamp(QStringLiteral("Shape30")) && !d_.ReadFreq.trimmed().isEmpty() && !client_) {
            if (const qsizetype q = find(buf_, QStringLiteral("FA")))
                buf_.replace(q - 1, 2, QStringLiteral("00"));
            return;
        }
        text = tidyFrequency(text, 3);
        if (client_ && val(text) > 1700)
            toDial(panel_, text);
        text = tidyFrequency(text, 3);
        if (val(text) >= 1800 && !text.contains(u';'))
            toDial(panel_, shortest(val(text)));
        ExpectedReply.clear();
        if (const qsizetype q = find(buf_, QStringLiteral("FA")))
            buf_.replace(q - 1, 2, QStringLiteral("00"));
    }

    void clientAnswers()
    {
        if (!client_)
            return;
        if (buf_.contains(QLatin1String("BI"))) {
            if (buf_.contains(QLatin1String("BI1;")))
                panel_.light(candy(6), true);
            if (buf_.contains(QLatin1String("BI0;")))
                panel_.light(candy(6), false);
        }
    }

    // The mode answer "MD" + mode + ";": one digit from Kenwood rigs, the
    // receiver digit and a hex mode digit from the Yaesu text rigs. The
    // answer is taken out of the buffer.
    void modeAnswer()
    {
        if (!(kenwood_ || family_ == QLatin1String("YAESU") || client_))
            return;
        const qsizetype p = find(buf_, QStringLiteral("MD"));
        const qsizetype t = p ? find(buf_, QStringLiteral(";"), p + 2) : 0;
        if (!p || !t)
            return;
        const QString field = mid(buf_, p + 2, t - p - 2);
        QString mode = modeOfAnswer(field);
        // The mode the RTTY button sets, where that is a data mode (the
        // Elecraft's DATA).
        if (mode == QLatin1String("RTTY") && rttyButtonIsData(RigDef.RigType, RigDef.RTTY) &&
            RigDef.RTTY.trimmed().toUpper().startsWith(QStringLiteral("MD") + field.toUpper() + u';'))
            mode = QStringLiteral("DATA");
        cut(p, t);
        // The data switch of the Kenwood rigs that keep it apart from the
        // mode ("DA1;" after "MD2;"): a sideband with data on is digital.
        if (const qsizetype d = find(buf_, QStringLiteral("DA")); d && at(buf_, d + 3) == u';') {
            const QChar on = at(buf_, d + 2);
            if (on == u'1' || on == u'0') {
                cut(d, d + 3);
                if (on == u'1' && (mode == QLatin1String(" USB") || mode == QLatin1String(" LSB")))
                    mode = QStringLiteral("DATA");
            }
        }
        if (!mode.isEmpty())
            panel_.mode = mode;
    }

    void modeFromIf()
    {
        if (!hasIfAnswer() || !(kenwood_ || family_ == QLatin1String("YAESU")))
            return;
        cutToIf();
        buf_ = buf_.left(1024);
        if (const QString m = modeOfDigit(at(buf_, 30)); !m.isEmpty()) {
            panel_.mode = m;
            buf_ = from(buf_, 15, 255);
        } else {
            buf_ = from(buf_, 3, 1024);
        }
    }
};

void endSteps()
{
    QString& buf = RcvBuffer;
    if (buf.size() > 255)
        buf = mid(buf, 200, 255);
    if (const qsizetype p = find(buf, QStringLiteral("IF"))) {
        if (const qsizetype t = find(buf, QStringLiteral(";"), p))
            buf = buf.left(p - 1) + buf.mid(t);
    }
    const qsizetype last = buf.lastIndexOf(u';');
    if (last >= 0)
        buf = buf.mid(last + 1);
    if (RigDef.SendAsHex)
        buf.clear();
}

// The split and VFO marks of a hex reply.
void hexMarks(ReplyPanel& panel)
{
    if (SplitCheckPending) {
        if (findByte(RcvBuffer, QStringLiteral("8040")))
            panel.light(kCommand21, true);
        if (findByte(RcvBuffer, QStringLiteral("0040")))
            panel.light(kCommand21, false);
    }
    if (VfoStatusPending) {
        panel.commands << QStringLiteral("XCHKSPLIT");
        VfoStatusPending = false;
        if (findByte(RcvBuffer, QStringLiteral("8000")))
            lightVfo(panel, false);
        if (findByte(RcvBuffer, QStringLiteral("8100")))
            lightVfo(panel, true);
    }
}

} // namespace

QString frequencyFieldKhz(const QString& digits)
{
    if (std::any_of(digits.begin(), digits.end(), [](QChar c) { return !c.isDigit(); }))
        return QString();
    switch (digits.size()) {
    case 8: // Hz, to 10 MHz and more
        return digits.left(5) + u'.' + digits.mid(5, 2);
    case 9: // Hz, to 100 MHz: the 1 Hz digit is not shown
        return digits.left(6) + u'.' + digits.mid(6, 2);
    case 11:
        return digits.left(8) + u'.' + digits.mid(8, 3);
    default:
        return QString();
    }
}

double ConvertDec(const QString& hex)
{
    if (hex.size() > 12)
        return 0;
    double v = 0;
    for (QChar c : hex) {
        bool ok = false;
        const int d = QString(c).toInt(&ok, 16);
        v = v * 16 + (ok ? d : 0);
    }
    return v;
}

double GetDecFromBCD(const QString& b1, const QString& b2, const QString& b3, const QString& b4)
{
    return ConvertDec(b1) * 16777216 + ConvertDec(b2) * 65536 + ConvertDec(b3) * 256 + ConvertDec(b4);
}

QString hexText(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

void readReply(const QByteArray& input, ReplyPanel& panel)
{
    if (RigDef.SendAsHex) {
        RcvBuffer = hexText(input);
        hexMarks(panel);
    } else {
        RcvBuffer += QString::fromLatin1(input);
    }
    if (QuietTicks > 0) {
        RcvBuffer.clear();
        endSteps();
        return;
    }
    const QString fam = family();
    bool toEnd = false;
    if (fam == QLatin1String("TEN-TEC")) {
        tenTec(panel);
        toEnd = true;
    } else if (fam == QLatin1String("ICOM") || fam == QLatin1String("CI-V")) {
        toEnd = icom(panel);
    }
    if (!toEnd && fam == QLatin1String("YAESU"))
        toEnd = yaesuBinary(panel) == Flow::End;
    if (!toEnd)
        TextPass(panel).run();
    endSteps();
}

QString ft2000rcInput(QString& serverText, bool forcePoll, QStringList& passOn)
{
    for (int guard = 0; guard < 1024; ++guard) {
        const qsizetype p = find(serverText, QStringLiteral("IF"));
        const qsizetype t = p ? find(serverText, QStringLiteral(";"), p) : 0;
        if (!p || !t)
            return serverText;
        const QString answer = mid(serverText, p, t - p + 1);
        serverText = serverText.left(p - 1) + serverText.mid(t).left(1024);
        if (forcePoll) {
            RcvBuffer = answer;
            return answer;
        }
        if (answer.size() != 38 && answer.size() != 27 && answer.size() != 3) {
            serverText.clear();
            return QString();
        }
        passOn << answer;
    }
    return serverText;
}

QStringList startupCommands(const QString& us7)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype end = us7.indexOf(u';'); end >= 0; end = us7.indexOf(u';', start)) {
        out << us7.mid(start, end - start + 1);
        start = end + 1;
    }
    return out;
}

QList<QByteArray> startupBlocks(const QString& us7, bool reversed, const std::function<QString(const QString&)>& adjust)
{
    QList<QByteArray> blocks;
    for (qsizetype at = 0; at + 10 <= us7.size(); at += 10) {
        QString chunk = us7.mid(at, 10);
        if (adjust)
            chunk = adjust(chunk);
        QByteArray bytes;
        for (qsizetype i = 0; i + 2 <= chunk.size(); i += 2) {
            bool ok = false;
            const int b = chunk.mid(i, 2).toInt(&ok, 16);
            if (ok)
                bytes += static_cast<char>(b);
        }
        if (reversed)
            std::reverse(bytes.begin(), bytes.end());
        for (qsizetype i = 0; i + 5 <= bytes.size(); i += 5)
            blocks << bytes.mid(i, 5);
    }
    return blocks;
}

} // namespace RigReplies
