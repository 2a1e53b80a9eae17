#include "rig/cat/CatRules.h"

#include "platform/Convert.h"
#include "rig/scan/SoundMeter.h"

#include <QRegularExpression>
#include <cmath>

namespace CatRules {
namespace {

bool familyIs(const QString& rigType, const char* family) { return rigType.toUpper() == QLatin1String(family); }

// Replaces the first occurrence of the placeholder: what stands before it,
// the value, at most 255 characters of what follows, trimmed.
QString replaceFirst(const QString& text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at < 0)
        return text;
    return (text.left(at) + value + text.mid(at + placeholder.size()).left(255)).trimmed();
}

QString cutAt(const QString& text, QChar c)
{
    const qsizetype at = text.indexOf(c);
    return at < 0 ? text : text.left(at);
}

// A bound written as the program writes numbers: no blanks, "-" when negative.
QString written(double bound) { return QString::number(bound, 'g', 7); }

QString hexOf(long long n) { return QString::number(n, 16).toUpper(); }

// The slider placeholders, their picture slider and their group.
struct SliderPlace
{
    const char* placeholder;
    int slider;
};
constexpr SliderPlace kFirstGroup[] = {{"<AFGAIN>", 6}, {"<MISC>", 5}, {"<TONE>", 4}, {"<RFGAIN>", 7}, {"<POWER>", 8}};
constexpr SliderPlace kSecondGroup[] = {{"<FILTER>", 9},    {"<NOTCH>", 10},    {"<ALPHA>", 11},    {"<BRAVO>", 3},
                                        {"<CHAR>", 1},      {"<SLIDER11>", 12}, {"<SLIDER12>", 13}, {"<SLIDER13>", 14},
                                        {"<SLIDER14>", 15}, {"<SLIDER15>", 16}};

int sliderOf(const QString& placeholder)
{
    for (const auto& p : kFirstGroup)
        if (placeholder == QLatin1String(p.placeholder))
            return p.slider;
    for (const auto& p : kSecondGroup)
        if (placeholder == QLatin1String(p.placeholder))
            return p.slider;
    return 0;
}

// The building blocks of a slider value, over the value text v.
struct ValueBuilder
{
    QString v;
    const Slider& s;
    bool icom;
    bool tenTec;
    bool ftdx;
    bool hex;

    long long number() const { return static_cast<long long>(conv::Val(v)); }
    void prefix(const char* x) { v.prepend(QLatin1String(x)); }
    void d2()
    {
        if (v.size() == 1)
            prefix("0");
    }
    void mag(double minLimit = 999)
    {
        if ((s.max > 99 || s.min > 99) && v.size() == 2)
            prefix("0");
        if ((s.max > 999 || s.min > minLimit) && v.size() == 3)
            prefix("0");
    }
    void r3(bool maxOnly = false)
    {
        const bool three = written(s.max).size() == 3 || (!maxOnly && written(s.min).size() == 3);
        if (!three)
            return;
        if (v.size() == 2)
            prefix("0");
        if (icom)
            prefix("0");
    }
    void ftx()
    {
        if (ftdx && v.size() == 2)
            prefix("0");
    }
    void plainHex()
    {
        v = hexOf(number());
        if (v.size() == 1)
            prefix("0");
    }
    void hexa()
    {
        if (!hex)
            return;
        if (tenTec)
            v = hexOf(static_cast<long long>(std::floor(static_cast<double>(number()) / 2)));
        else if (!icom)
            plainHex();
    }
    void hexb(double d = 2)
    {
        if (tenTec)
            v = hexOf(static_cast<long long>(std::floor(static_cast<double>(number()) / d)));
        else if (!icom && hex)
            plainHex();
    }
    void dec3(bool braced)
    {
        if (!hex && !braced && v.size() == 2)
            prefix("0");
    }
};

// The filter offset of the scroll bar in hertz, signed and four digits wide.
QString scrollFilter(int scroll)
{
    const double offset = static_cast<double>(scroll) * 8.627451 - 1100;
    const long long n = static_cast<long long>(std::nearbyint(offset));
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(4, u'0');
    return (n < 0 ? QStringLiteral("-") : QStringLiteral("+")) + digits;
}

} // namespace

OnOff splitOnOff(const QString& templ)
{
    OnOff r;
    const qsizetype at = templ.indexOf(u'/');
    if (at < 0) {
        r.on = templ;
        return r;
    }
    r.twoForm = true;
    r.on = templ.left(at);
    r.off = templ.mid(at + 1).left(255);
    return r;
}

int leadingNumber(const QString& text)
{
    // Only a decimal number counts: what follows its digits ends it.
    QString digits;
    bool seenPoint = false;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if (c.isDigit() || ((c == u'-' || c == u'+') && digits.isEmpty()) || (c == u'.' && !seenPoint)) {
            seenPoint = seenPoint || c == u'.';
            digits += c;
            continue;
        }
        break;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? static_cast<int>(std::nearbyint(v)) : 0;
}

QString fillSliderPlaceholder(const QString& text, const QString& placeholder, const FillInput& in, FillState& state)
{
    // Slider 4's key word is written "<CHARLIE>" in the editor: either form counts.
    QString key = placeholder;
    if (placeholder == QLatin1String("<CHAR>") && text.contains(QLatin1String("<CHARLIE>")))
        key = QStringLiteral("<CHARLIE>");
    if (!text.contains(key))
        return text;
    const int n = sliderOf(placeholder);
    const Slider& s = in.sliders[static_cast<size_t>(n)];
    ValueBuilder b{QString(), s, familyIs(in.rigType, "ICOM"), familyIs(in.rigType, "TEN-TEC"),
                   in.rigName.toUpper().contains(QLatin1String("FT-DX")), in.sendAsHex};
    QString t = text;
    bool braced = false;
    auto cutBraces = [&] {
        if (t.contains(u'{')) {
            t = cutAt(t, u'{');
            braced = true;
        }
    };
    auto read = [&] { b.v = QString::number(static_cast<long long>(std::floor(s.value))); };

    if (placeholder == QLatin1String("<AFGAIN>")) {
        read(), b.d2(), b.r3(), b.ftx();
        cutBraces();
        if (braced)
            b.mag();
        b.hexa(), b.dec3(braced);
    } else if (placeholder == QLatin1String("<MISC>")) {
        read(), b.d2();
        if (b.icom && b.v.size() == 2)
            b.prefix("00");
        b.r3();
        if (b.ftdx && t.contains(u'+')) {
            const bool negative = b.number() < 0;
            if (b.v.size() == 2 && !negative)
                b.prefix("00");
            if (negative) {
                if (b.v.size() == 2)
                    b.v = QStringLiteral("-000") + b.v.right(1);
                else if (b.v.size() == 3)
                    b.v = QStringLiteral("-00") + b.v.right(2);
                else if (b.v.size() == 4)
                    b.v = QStringLiteral("-0") + b.v.right(3);
            }
        }
        if (!b.icom && b.v.size() == 4 && b.number() >= 0)
            b.prefix("+");
        cutBraces();
        if (braced)
            b.mag();
        b.hexa(), b.dec3(braced);
    } else if (placeholder == QLatin1String("<TONE>")) {
        read(), b.d2();
        cutBraces();
        if (braced)
            b.mag();
        b.hexa();
        if (b.icom && in.sendAsHex)
            b.prefix("0");
    } else if (placeholder == QLatin1String("<RFGAIN>")) {
        cutBraces(), read(), b.d2();
        if (braced)
            b.mag();
        b.r3(), b.ftx(), b.hexa(), b.dec3(braced);
    } else if (placeholder == QLatin1String("<POWER>")) {
        cutBraces(), read(), b.d2();
        if (braced)
            b.mag();
        b.r3(), b.hexb(), b.dec3(braced && !b.ftdx);
    } else if (placeholder == QLatin1String("<FILTER>")) {
        cutBraces(), read(), b.d2();
        if (braced)
            b.mag();
        b.r3(), b.hexb(6.9);
        if (!in.sendAsHex && !braced)
            b.v = scrollFilter(in.filterScroll);
    } else if (placeholder == QLatin1String("<NOTCH>")) {
        if (t.contains(u'('))
            state.notchSigned = true;
        cutBraces(), read();
        if (state.notchSigned) {
            if (b.number() > 0)
                b.prefix("+");
            if (b.v.size() == 3)
                b.v = b.v.left(1) + QStringLiteral("00") + b.v.mid(1);
            else if (b.v.size() == 4)
                b.v = b.v.left(1) + QStringLiteral("0") + b.v.mid(1);
        } else {
            b.d2();
            if (braced)
                b.mag();
            if (b.icom && b.v.size() == 3)
                b.prefix("0");
            b.ftx();
        }
        b.hexb();
    } else if (placeholder == QLatin1String("<CHAR>")) {
        cutBraces(), read(), b.d2();
        if (braced && (s.max > 99 || s.min > 99) && b.v.size() == 2)
            b.prefix("0");
        b.r3(true), b.ftx(), b.hexb();
    } else if (placeholder.startsWith(QLatin1String("<SLIDER1"))) {
        cutBraces(), read(), b.d2();
        b.mag(placeholder == QLatin1String("<SLIDER11>") ? 9999 : 999);
        b.r3(), b.ftx(), b.hexb();
    } else { // "<ALPHA>", "<BRAVO>"
        cutBraces(), read(), b.d2();
        if (braced)
            b.mag();
        b.r3(), b.ftx(), b.hexb();
    }
    // The braces cut may have taken the placeholder with it: the value then
    // goes after what is left.
    if (!t.contains(key))
        return (t + b.v).trimmed();
    return replaceFirst(t, key, b.v);
}

QStringList fillTemplate(const QString& working, const FillInput& in, FillState& state)
{
    QString t = working;
    // 1. The reply field.
    const qsizetype open = t.indexOf(u'[');
    if (open < 0) {
        state.replyStart = state.replyLength = state.replyTotal = 0;
        state.expectedReply.clear();
    } else {
        const qsizetype close = t.indexOf(u']');
        if (close >= 0) {
            const QString name = in.name.toUpper();
            static const QRegularExpression fnName(QStringLiteral("^XFN[1-8]$"));
            if (fnName.match(name).hasMatch()) {
                const QString& fn = in.function[static_cast<size_t>(name.mid(3).toInt())];
                if (fn == QLatin1String("0000000003[1-8]10"))
                    state.expectedReply = QStringLiteral("F");
                else if (fn == QLatin1String("0000000003[9-2]10"))
                    state.expectedReply = QStringLiteral("M");
            } else if (name == QLatin1String("XGETFREQ") || name == QLatin1String("XGETFREQB")) {
                state.expectedReply = QStringLiteral("F");
            } else if (name == QLatin1String("XGETSMETER")) {
                state.expectedReply = QStringLiteral("S");
            } else if (name == QLatin1String("XREADMODE")) {
                state.expectedReply = QStringLiteral("M");
            }
            state.replyTotal = leadingNumber(t.mid(close + 1).left(255));
            const QString field = t.mid(open + 1).left(255);
            const qsizetype dash = field.indexOf(u'-');
            if (dash >= 0) {
                state.replyStart = leadingNumber(field.left(dash));
                state.replyLength = leadingNumber(field.mid(dash + 1));
            }
        }
        t = t.left(open);
    }
    // 2. Blanks.
    t.remove(u' ');
    // 3. The bus address.
    t = replaceFirst(t, QStringLiteral("<ADDR>"), in.address);
    // 4. First slider group.
    for (const auto& p : kFirstGroup)
        t = fillSliderPlaceholder(t, QLatin1String(p.placeholder), in, state);
    // 5. AGC templates.
    static const char* agcNames[] = {"AGCOFF", "AGCAUTO", "AGCFAST", "AGCMED", "AGCSLOW"};
    for (size_t i = 0; i < 5; ++i)
        if (in.name == QLatin1String(agcNames[i]))
            t = in.agc[i + 1];
    // 6. Meter templates.
    static const char* meterNames[] = {"ALC", "Pwr", "SWR", "ID", "VDD", "Comp"};
    for (size_t i = 0; i < 6; ++i) {
        if (in.name != QLatin1String(meterNames[i]))
            continue;
        const QString& m = in.meter[i + 1];
        state.meterNumber = QStringLiteral("0");
        const qsizetype brace = m.indexOf(u'{');
        if (brace < 0) {
            t = m;
        } else {
            t = m.left(brace);
            state.meterNumber = m.mid(brace + 1, 1);
        }
    }
    // 7. Second slider group.
    for (const auto& p : kSecondGroup)
        t = fillSliderPlaceholder(t, QLatin1String(p.placeholder), in, state);
    // 8. The split, 9. the address of each part.
    QStringList parts;
    const qsizetype plus = t.indexOf(u'+');
    if (plus < 0) {
        parts << t;
    } else {
        parts << t.left(plus) << t.mid(plus + 1).left(10);
    }
    for (QString& p : parts)
        p = replaceFirst(p, QStringLiteral("<ADDR>"), in.address);
    return parts;
}

// ---- frequency ----

std::optional<QString> freqDigits(double khz, int width, bool yaesu, bool revData)
{
    if (!(khz > 0))
        return std::nullopt;
    // Whole Hz, or tens of Hz for the Yaesu layout (its Hz digit is cut).
    const long long hz = std::llround(khz * 1000);
    const long long count = yaesu ? hz / 10 : hz;
    QString digits = QString::number(count);
    if (digits.size() > width)
        return std::nullopt;
    digits = digits.rightJustified(width, u'0');
    if (revData) {
        if (digits.size() % 2 == 1)
            digits.prepend(u'0');
        QString reversed;
        for (qsizetype at = digits.size() - 2; at >= 0; at -= 2)
            reversed += digits.mid(at, 2);
        digits = reversed;
    }
    return digits;
}

std::optional<QString> fillFreqTemplate(const FreqInput& in)
{
    if (!(in.khz > 0))
        return std::nullopt;
    const bool yaesu = familyIs(in.rigType, "YAESU");
    QString w = replaceFirst(in.templ, QStringLiteral("<ADDR>"), in.address);
    struct Place
    {
        const char* placeholder;
        int width;
    };
    // "<FREQ9>" is the Yaesu text CAT's nine digits of Hz, whatever the family.
    static const Place places[] = {{"<FREQ8>", 8}, {"<FREQ7>", 8}, {"<FREQ9>", 9}, {"<FREQ10>", 10}, {"<FREQ11>", 11}};
    bool eightDone = false;
    for (const Place& p : places) {
        const QString key = QLatin1String(p.placeholder);
        if (!w.contains(key))
            continue;
        // One eight-digit placeholder is filled: "<FREQ8>" before "<FREQ7>".
        if (p.width == 8) {
            if (eightDone)
                continue;
            eightDone = true;
        }
        const auto digits = freqDigits(in.khz, p.width, yaesu && p.width != 9, in.revData);
        if (!digits)
            return std::nullopt;
        w = replaceFirst(w, key, *digits);
    }
    return w;
}

QString freqHexCommand(const QString& filled, const QString& rigType)
{
    QString w = filled;
    const qsizetype point = w.indexOf(u'.');
    if (point >= 0)
        w.remove(point, 1);
    if (!familyIs(rigType, "TEN-TEC"))
        return w;
    const long long hz = w.mid(4, 10).toLongLong();
    if (hz > 0x7FFFFFFFLL)
        return QString();
    const auto bytes = byteArrayFromDec(static_cast<int32_t>(hz));
    return w.left(2) + w.mid(2, 2) + bytes[4] + bytes[3] + bytes[2] + bytes[1] + QStringLiteral("0D");
}

QByteArray pegasusTuning(double khz, const QString& mode, bool transmit)
{
    const QString m = mode.trimmed().toUpper();
    int a = 1500;
    int b = 700;
    if (m == QLatin1String("CW")) {
        b = 1500;
        a = b + 1500;
    }
    const int sign = (m == QLatin1String("CW") || m == QLatin1String("LSB")) ? -1 : 1;
    // Worked in whole hertz: the tuning value sits 1250 Hz below the dial,
    // moved by the filter and BFO offset on receive and by the filter offset
    // alone on transmit.
    const long long dialHz = std::llround(khz * 1000);
    const long long tuning = dialHz - 1250 + sign * (transmit ? a : a + b);
    const long long steps = tuning / 2500;
    const int coarse = static_cast<int>(steps + 18000);
    const int fine = static_cast<int>(static_cast<double>(tuning - steps * 2500) * 5.46);
    const int bfo = static_cast<int>((a + b + 8000) * 2.73);
    QByteArray out;
    out.append(transmit ? 'T' : 'N');
    for (int v : {coarse, fine, bfo}) {
        out.append(static_cast<char>(HiByte(v)));
        out.append(static_cast<char>(LoByte(v)));
    }
    out.append('\r');
    return out;
}

QByteArray pegasusStartup()
{
    static const char block[] = "58 58 0D, 58 58 0D, 4D 32 32 0D, 50 00 0D, 47 31 0D, 57 0D 0D, 56 00 0D, "
                                "4C 00 0D, 50 00 0D, 4A 29 0D, 4F 31 00 00 0D, 55 47 0F 0D, 55 48 0F 0D, "
                                "55 41 5D 0D, 55 30 0D, 4D 00 00 0D, 48 00 00 0D, 48 00 00 0D, 23 32 0D, "
                                "23 31 0D, 43 0D 0D, 23 36 0D, 53 00 0D, 52 00 0D, 44 00 0D, 59 00 0D, "
                                "55 51 00 0D, 55 54 00 0D, 56 00 0D, 4C 3F 0D, 82 00 00 00 00 00 00 00";
    QByteArray hex(block);
    hex.replace(' ', "").replace(',', "");
    return QByteArray::fromHex(hex);
}

std::array<QString, 5> byteArrayFromDec(int32_t value)
{
    std::array<QString, 5> out;
    for (size_t i = 1; i <= 4; ++i)
        out[i] = QStringLiteral("00");
    if (value <= 0)
        return out;
    const auto u = static_cast<uint32_t>(value);
    for (size_t i = 1; i <= 4; ++i)
        out[i] = QStringLiteral("%1").arg((u >> (8 * (i - 1))) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

QByteArray hexTextToBytes(const QString& hex, const QString& rigType)
{
    QByteArray out;
    for (qsizetype at = 0; at < hex.size(); at += 2) {
        QString pair = hex.mid(at, 2);
        if (const auto bytes = SoundMeter::HexToBytes(pair, rigType))
            out += *bytes;
    }
    return out;
}

// ---- option bytes ----

OptionResult setBits(const QString& command, const QString& source, const OptionPanel& panel)
{
    OptionResult r{command, {}};
    if (command.size() != 10)
        return r;
    const QString src = source.toUpper();
    const QString address = command.left(4);
    if (address == QLatin1String("0058") || address == QLatin1String("006B")) {
        bool ok = false;
        const int value = command.mid(4, 2).toInt(&ok, 16);
        if (!ok)
            return r; // not two hex digits: the command as it came
        QString bits = QString::number(value, 2).rightJustified(8, u'0');
        if (panel.bandKey)
            bits[2] = u'1';
        if (panel.slider2)
            bits[0] = u'1';
        const QString meter = panel.meterCaption.toUpper();
        static const char* meters[][2] = {{"PWR", "00"}, {"ALC", "01"}, {"SWR", "10"}, {"ID", "11"}};
        for (const auto& m : meters)
            if (meter == QLatin1String(m[0]))
                bits.replace(6, 2, QLatin1String(m[1]));
        const QString byteHex = QString::number(bits.toInt(nullptr, 2), 16).toUpper().rightJustified(2, u'0');
        QString cmd = command.left(4) + byteHex + command.mid(6);
        static const std::pair<int, const char*> bands[] = {{160, "00"}, {80, "11"}, {60, "FF"}, {40, "33"},
                                                           {30, "44"},  {20, "55"}, {17, "66"}, {15, "77"},
                                                           {12, "88"},  {10, "89"}, {6, "AA"},  {2, "DD"}};
        QString result = cmd;
        for (const auto& b : bands)
            if (panel.bandCode == b.first)
                result = cmd.left(6) + QLatin1String(b.second) + QStringLiteral("BC");
        if (!panel.vfoBText.isEmpty()) {
            const double f = conv::Val(panel.vfoBText);
            static const struct
            {
                double from, to;
                char digit;
            } ranges[] = {{1800, 2000, '0'},   {3500, 4000, '1'},   {5302, 5405, 'F'},   {7000, 7300, '3'},
                          {10000, 10150, '4'}, {14000, 14350, '5'}, {18068, 18168, '6'}, {21000, 21450, '7'},
                          {24890, 24990, '8'}, {28000, 29700, '9'}, {50000, 54000, 'A'}, {144000, 148000, 'D'}};
            for (const auto& range : ranges)
                if (f >= range.from && f <= range.to && result.size() >= 7) {
                    result[6] = QLatin1Char(range.digit);
                    break;
                }
        }
        if (result.mid(4, 2) == QLatin1String("00")) {
            if (src == QLatin1String("XBAND") && panel.userKey8)
                result[4] = u'8';
        } else if (result[4] == u'8' && panel.bandKey) {
            result[4] = u'A';
        } else if (result[4] == u'2' && panel.userKey8) {
            result[4] = u'A';
        }
        r.command = result;
        return r;
    }

    const bool u7 = panel.userKey7, rx = panel.receive, f6 = panel.fnKey6;
    auto rule = [&](const char* key) { return r.command.mid(2, 4) == QLatin1String(key); };
    auto pick = [&](std::initializer_list<std::pair<bool, const char*>> lines) {
        for (const auto& line : lines)
            if (line.first) {
                r.command = QLatin1String(line.second);
                return;
            }
    };
    if (rule("A800")) {
        if (src == QLatin1String("XFN6")) {
            pick({{u7 && rx, "00A80300BC"}, {u7, "00A80100BC"}, {rx, "00A80200BC"}});
            r.lamps.emplace_back(QStringLiteral("Command7"), panel.fnKey6Colour);
        }
        r.lamps.emplace_back(QStringLiteral("Command7"), panel.offColour);
    }
    if (rule("A820"))
        pick({{u7 && rx && f6, "00A82F00BC"},
              {f6 && rx, "00A82E00BC"},
              {f6 && u7, "00A82D00BC"},
              {f6, "00A82C00BC"},
              {u7, "00A82100BC"},
              {rx, "00A82200BC"}});
    if (rule("A801")) {
        pick({{rx && f6, "00A80B00BC"}, {rx, "00A80300BC"}, {f6, "00A80900BC"}});
        r.lamps.emplace_back(QStringLiteral("CandyButton1(4)"), panel.offColour);
    }
    if (rule("A802")) {
        pick({{u7 && f6, "00A80B00BC"}, {u7, "00A80300BC"}, {f6, "00A80A00BC"}});
        r.lamps.emplace_back(QStringLiteral("CandyButton1(12)"), panel.offColour);
    }
    if (rule("A808")) {
        pick({{u7 && rx, "00A80B00BC"}, {u7, "00A80900BC"}, {rx, "00A80A00BC"}});
        r.lamps.emplace_back(QStringLiteral("Command7"), panel.onColour);
    }
    return r;
}

// ---- link texts ----

QStringList ft2000rcPieces(const QString& output)
{
    QStringList out;
    QString rest = output;
    while (rest.contains(u';')) {
        if (rest == QLatin1String("TX1;"))
            rest = QStringLiteral("MX1;");
        else if (rest == QLatin1String("TX0;"))
            rest = QStringLiteral("MX0;");
        const qsizetype end = rest.indexOf(u';');
        out << QStringLiteral("A0:") + rest.left(end + 1) + QStringLiteral("\r\n");
        rest = rest.mid(end + 1).left(1024);
    }
    return out;
}

QString linkNumber(double value)
{
    QString s = QString::number(value, 'g', 7);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

} // namespace CatRules
