#include "rig/cat/BandPlan.h"

#include "log/Bands.h"
#include "platform/Convert.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace bandplan {

namespace {

struct CodeName
{
    int16_t code;
    const char* name;
};
constexpr std::array<CodeName, 16> kCodes{{{160, "160"}, {80, "80"},   {60, "60"},   {40, "40"},
                                           {30, "30"},   {20, "20"},   {17, "17"},   {15, "15"},
                                           {12, "12"},   {10, "10"},   {6, "6"},     {2, "2"},
                                           {220, "220"}, {440, "440"}, {35, "35"},   {23, "23"}}};

// ---- band memory: the slot of each code and the dial range it keeps ----
struct MemorySlot
{
    int16_t code;
    double low;
    double high;
};
// Slots 1 to 15 in order. 12 m and 902 MHz keep their whole bands; 60 m
// keeps the channels' span from the switch's own default up.
constexpr std::array<MemorySlot, 15> kSlots{{{160, 1800, 2000},
                                             {80, 3500, 4000},
                                             {40, 7000, 7300},
                                             {20, 14000, 14350},
                                             {15, 21000, 21450},
                                             {10, 28000, 29700},
                                             {60, 5300, 5405},
                                             {30, 10100, 10150},
                                             {17, 18068, 18168},
                                             {12, 24890, 24990},
                                             {6, 50000, 54000},
                                             {2, 144000, 148000},
                                             {220, 222000, 225000},
                                             {440, 420000, 450000},
                                             {35, 902000, 928000}}};

// ---- band plan ----
struct Span
{
    double low;
    double high;
    bool contains(double f) const { return f >= low && f <= high; }
};
bool inAny(const std::vector<Span>& spans, double f)
{
    for (const Span& s : spans)
        if (s.contains(f))
            return true;
    return false;
}

// How a text's range is bounded.
enum class Bound { Closed, Open, OpenClosed };
struct TextRule
{
    double low;
    double high;
    Bound bound;
    const char* text;
    bool matches(double f) const
    {
        switch (bound) {
        case Bound::Closed: return f >= low && f <= high;
        case Bound::Open: return f > low && f < high;
        case Bound::OpenClosed: return f > low && f <= high;
        }
        return false;
    }
};
TextRule at(double f, const char* text) { return {f, f, Bound::Closed, text}; }

struct Block
{
    std::vector<Span> where;
    std::vector<Span> tech, general, advanced, extra;
    std::vector<TextRule> texts;
};

// The allocations outside the amateur bands.
struct Allocation
{
    Span span;
    const char* text;
};
const std::array<Allocation, 6> kFirstChain{{{{14, 200}, "Maritime Mobile"},
                                            {{100, 300}, "Aeronautical"},
                                            {{300, 325}, "Radio Beacons"},
                                            {{325, 335}, "Areonautical Mobile"},
                                            {{405, 535}, "Radio Navigation"},
                                            {{535, 1705}, "AM Radio Broadcast"}}};
// Each sets its text and the pass goes on.
const std::array<Allocation, 2> kPassing{{{{1705, 1799}, "AM Radio Broadcast"}, {{1901, 2000}, "Radio location"}}};
const std::array<Allocation, 2> kSecondChain{{{{2000, 2850}, "Maritime Mobile"}, {{2850, 3000}, "Aeronautical Mobile"}}};

const char* const kNarrow = "CW, data and other narrow band modes";

const std::vector<Block>& blocks()
{
    using B = Bound;
    static const std::vector<Block> kBlocks = [] {
        std::vector<Block> b;
        const double above2m = std::nextafter(148000.0, std::numeric_limits<double>::infinity());
        const Span high{above2m, std::numeric_limits<double>::infinity()};
        b.push_back({{high}, {high}, {high}, {high}, {high}, {}});
        const Span two{144000, 148000};
        b.push_back({{two}, {two}, {two}, {two}, {two},
                     {{144000, 144100, B::Closed, "CW"}, {144100, 148000, B::Closed, "CW, Phone, Image, RTTY/Data"}}});
        const Span six{50000, 54000};
        b.push_back({{six}, {six}, {six}, {six}, {six},
                     {{50000, 51000, B::Closed, "CW, Data/RTTY"}, {51000, 54000, B::Closed, "CW, Phone, Image"}}});
        const Span twelve{24890, 24990};
        b.push_back({{twelve}, {}, {twelve}, {twelve}, {twelve},
                     {{24890, 24930, B::Closed, "CW, Data/RTTY"}, {24930, 24990, B::Closed, "CW, Phone, Image"}}});
        const Span seventeen{18068, 18168};
        b.push_back({{seventeen}, {}, {seventeen}, {seventeen}, {seventeen},
                     {{18068, 18110, B::Closed, "CW, Data/RTTY"}, {18110, 18168, B::Closed, "CW, Phone, Image"}}});
        const Span thirty{10100, 10150};
        b.push_back({{thirty}, {}, {thirty}, {thirty}, {thirty}, {{10100, 10150, B::Closed, kNarrow}}});
        // 60 m: the five US channels (5358.5 kHz replaced 5368 kHz in 2012).
        std::vector<Span> channels;
        std::vector<TextRule> channelText;
        for (double c : {5332.0, 5348.0, 5358.5, 5373.0, 5405.0}) {
            channels.push_back({c, c});
            channelText.push_back(at(c, "USB Only PH "));
        }
        b.push_back({channels, {}, channels, channels, channels, channelText});
        const Span topband{1800, 2000};
        b.push_back({{topband},
                     {},
                     {topband},
                     {topband},
                     {topband},
                     {{1800, 1830, B::Closed, kNarrow},
                      {1809, 1811, B::Closed, "QRP CW Calling Frequency"},
                      {1830, 1840, B::Closed, "CW, intercontinental QSOs only"},
                      {1840, 1850, B::Closed, "CW,SSB,SSTV , intercontinental QSOs only"},
                      {1850, 2000, B::Closed, "CW,Phone,SSTV and other wideband modes"},
                      {1909, 1911, B::Closed, "QRP SSB calling frequency"}}});
        const Span eighty{3500, 4000};
        b.push_back({{eighty},
                     {{3525, 3600}},
                     {{3525, 3600}, {3800, 4000}},
                     {{3525, 3600}, {3700, 4000}},
                     {eighty},
                     {{3500, 3750, B::Closed, "CW,RTTY,Data"},
                      {3750, 4000, B::Closed, "SSB(Phone), CW Image"},
                      {3559, 3561, B::Open, "QRP CW calling frequency"},
                      {3589, 3591, B::Open, "RTTY DX"},
                      {3620, 3635, B::Closed, "Automatically controlled data stations"},
                      {3709, 3711, B::Open, "QRP Novice/Tech CW callling Frequency"},
                      {3790, 3800, B::Closed, "DX window"},
                      {3844, 3846, B::Open, "SSTV"},
                      {3884, 3886, B::Open, "AM calling frequency"},
                      {3984, 3986, B::Open, "CW,RTTY,Data"},
                      at(3583, "OLIVIA 500/8")}});
        const Span forty{7000, 7300};
        b.push_back({{forty},
                     {{7025, 7125}},
                     {{7025, 7125}, {7175, 7300}},
                     {{7025, 7300}},
                     {forty},
                     {{7000, 7150, B::Closed, "CW,RTTY,Data"},
                      {7150, 7300, B::Closed, "SSB(Phone), CW, Image"},
                      {7100, 7150, B::Closed, "CW,RTTY,Data and Novice/Tech 5wpm"},
                      {7039, 7041, B::Open, "RTTY DX; QRP CW calling frequency"},
                      {7080, 7100, B::Closed, "Data"},
                      {7100, 7105, B::Closed, "Automatically controlled data stations"},
                      {7109, 7111, B::Open, "QRP Novice/Tech CW calling frequency"},
                      {7170, 7172, B::Open, "SSTV"},
                      {7284, 7286, B::Open, "QRP SSB calling frequency"},
                      {7289, 7291, B::Open, "AM calling frequency"}}});
        const Span twenty{14000, 14350};
        std::vector<TextRule> twentyText{{14000, 14150, B::Closed, "CW,RTTY,Data"},
                                         {14150, 14350, B::Closed, "SSB(Phone), CW, Image"},
                                         {14059, 14061, B::Open, "QRP CW calling frequency"},
                                         {14070, 14095, B::Closed, "cw,rtty,DATA"},
                                         {14095, 14099.5, B::Closed, "Automatically controlled data stations"},
                                         {14099, 14101, B::Open, "NCDXF/IARU beacons"},
                                         {14100, 14112, B::Closed, "Automatically controlled data stations"},
                                         {14229, 14231, B::Open, "SSTV"},
                                         {14284, 14286, B::Open, "QRP SSB calling frequency"},
                                         {14285, 14287, B::OpenClosed, "AM calling frequency"}};
        for (double f : {14104.5, 14105.5, 14106.5, 14107.5, 14108.5})
            twentyText.push_back(at(f, "OLIVIA 1000/32"));
        b.push_back({{twenty},
                     {},
                     {{14025, 14150}, {14225, 14350}},
                     {{14025, 14150}, {14175, 14350}},
                     {twenty},
                     twentyText});
        const Span fifteen{21000, 21450};
        b.push_back({{fifteen},
                     {{21025, 21200}},
                     {{21025, 21200}, {21275, 21450}},
                     {{21025, 21200}, {21225, 21450}},
                     {fifteen},
                     {{21000, 21200, B::Closed, "CW,RTTY,Data"},
                      {21200, 21450, B::Closed, "SSB(Phone),CW,Image"},
                      {21059, 21061, B::OpenClosed, "QRP CW calling frequency"},
                      {21070, 21100, B::Closed, "cw,rtty,DATA"},
                      {21090, 21100, B::Closed, "Automatically controlled data stations"},
                      {21339, 21341, B::Open, "SSTV"},
                      {21384, 21386, B::Open, "QRP SSB calling frequency"}}});
        const Span ten{28000, 29700};
        b.push_back({{ten},
                     {{28000, 28500}},
                     {ten},
                     {ten},
                     {ten},
                     {{28000, 28300, B::Closed, "CW,RTTY,Data"},
                      {28300, 29700, B::Closed, "SSB(Phone),CW,Image"},
                      {28059, 28061, B::Open, "QRP CW calling frequency"},
                      {28070, 28120, B::Closed, "cw,rtty,DATA"},
                      {28120, 28129, B::Closed, "Automatically controlled data stations"},
                      {28190, 28225, B::Closed, "Beacons"},
                      {28384, 28386, B::Open, "QRP SSB calling frequency"},
                      {28679, 28681, B::OpenClosed, "SSTV"},
                      {29000, 29200, B::Closed, "AM"},
                      {29300, 29510, B::Closed, "Satellite downlinks"},
                      {29520, 29580, B::Closed, "Repeater inputs"},
                      {29599, 29601, B::Open, "FM simples"},
                      {29620, 29680, B::Closed, "Repeater outputs"}}});
        return b;
    }();
    return kBlocks;
}

// ---- the band switches ----
constexpr std::array<BandSwitch, 15> kSwitches{{
    {160, "160", 1, "1800.00", true, nullptr, false, 3, false},
    {80, "80", 2, "3500.00", true, "5500", true, 4, false},
    {60, "60", 7, "5302.00", true, nullptr, false, 3, false},
    {40, "40", 3, "7000.00", true, "7000", true, 2, false},
    {30, "30", 8, "10100.00", true, nullptr, false, 3, false},
    {20, "20", 4, "14000.00", true, "14000", false, 1, false},
    {17, "17", 9, "18068.00", true, nullptr, false, 3, false},
    {15, "15", 5, "21000.00", true, "21000", true, 1, false},
    // The 12 m band begins at 24890 kHz in every region.
    {12, "12", 10, "24890.00", false, nullptr, false, 3, true},
    {10, "10", 6, "28000.00", true, "28000", true, 1, false},
    {6, "6", 11, "50000.00", false, nullptr, false, 3, true},
    {2, "2", 12, "144000.00", false, nullptr, false, 3, true},
    {220, "220", 13, "222000.00", false, nullptr, false, 3, false},
    {440, "440", 14, "420000.00", false, nullptr, false, 3, false},
    {35, "35", 15, "902000.00", false, nullptr, false, 3, false},
}};

} // namespace

int16_t codeOf(double kHz) { return codeOfName(bands::bandOf(kHz)); }

int16_t codeOfName(const QString& name)
{
    for (const CodeName& c : kCodes)
        if (name == QLatin1String(c.name))
            return c.code;
    return 0;
}

QString nameOf(int16_t code)
{
    for (const CodeName& c : kCodes)
        if (c.code == code)
            return QString::fromLatin1(c.name);
    return {};
}

std::optional<Edges> edgesOf(int16_t code)
{
    const QString name = nameOf(code);
    for (const bands::Band& b : bands::all())
        if (!name.isEmpty() && name == QLatin1String(b.name))
            return Edges{b.lowKHz, b.highKHz};
    return std::nullopt;
}

int memorySlot(int16_t code)
{
    for (size_t i = 0; i < kSlots.size(); ++i)
        if (kSlots[i].code == code)
            return static_cast<int>(i) + 1;
    return 0;
}

bool remembers(int slot, double kHz)
{
    if (slot < 1 || slot > static_cast<int>(kSlots.size()))
        return false;
    const MemorySlot& s = kSlots[static_cast<size_t>(slot - 1)];
    return kHz >= s.low && kHz <= s.high;
}

Privileges privilegesAt(double f)
{
    Privileges p;
    for (const Allocation& a : kFirstChain)
        if (a.span.contains(f)) {
            p.text = QString::fromLatin1(a.text);
            return p;
        }
    for (const Allocation& a : kPassing)
        if (a.span.contains(f))
            p.text = QString::fromLatin1(a.text);
    for (const Allocation& a : kSecondChain)
        if (a.span.contains(f)) {
            p.text = QString::fromLatin1(a.text);
            return p;
        }
    for (const Block& b : blocks()) {
        if (!inAny(b.where, f))
            continue;
        p.tech = inAny(b.tech, f);
        p.general = inAny(b.general, f);
        p.advanced = inAny(b.advanced, f);
        p.extra = inAny(b.extra, f);
        for (const TextRule& t : b.texts)
            if (t.matches(f))
                p.text = QString::fromLatin1(t.text);
        break;
    }
    return p;
}

std::optional<QString> vfoReading(int16_t code, double dialKHz)
{
    double base = 0;
    switch (code) {
    case 160: base = 1800; break;
    case 80: base = 3500; break;
    case 40: base = 7000; break;
    case 20: base = 14000; break;
    case 15: base = 21000; break;
    case 10: base = 28000; break;
    case 23: base = 1240000; break;
    case 0: base = 0; break;
    default: return std::nullopt;
    }
    return conv::Str(5500 - (dialKHz - base));
}

bool vfoFollowsSteps(int16_t code)
{
    for (int16_t c : {2, 6, 12, 17, 23, 30, 35, 60, 220, 440})
        if (c == code)
            return false;
    return true;
}

ScrollScale scrollScale(int16_t code)
{
    switch (code) {
    case 6: return {40000, 1};
    case 2: return {143000, 1};
    case 220: return {192300, 1};
    case 440: return {417300, 1};
    case 35: return {895300, 1};
    case 23: return {1240000, 2};
    default: return {0, 1};
    }
}

std::optional<ScrollRange> scrollRange(int16_t code, double low, double high, double dialKHz)
{
    const ScrollScale s = scrollScale(code);
    auto position = [&](double kHz) -> std::optional<int> {
        const double p = std::nearbyint((kHz - s.base) / s.factor);
        if (!(p >= std::numeric_limits<int16_t>::min() && p <= std::numeric_limits<int16_t>::max()))
            return std::nullopt;
        return static_cast<int>(p);
    };
    const auto max = position(low);
    const auto min = position(high);
    if (!max || !min)
        return std::nullopt;
    ScrollRange r{*max, *min, std::nullopt};
    if (dialKHz >= low && dialKHz <= high) {
        r.value = position(dialKHz);
        if (!r.value)
            return std::nullopt;
    }
    return r;
}

double scrollFrequency(int16_t code, int position)
{
    const ScrollScale s = scrollScale(code);
    return position * s.factor + s.base;
}

const BandSwitch* bandSwitch(int16_t code)
{
    for (const BandSwitch& b : kSwitches)
        if (b.code == code)
            return &b;
    return nullptr;
}

QStringList modeCommands(const QString& caption, bool narrow)
{
    QStringList out;
    if (caption.contains(QLatin1String("CW")))
        out << (narrow ? QStringLiteral("XCWN") : QStringLiteral("XCWW"));
    if (caption.contains(QLatin1String("USB")))
        out << QStringLiteral("XUSB");
    if (caption.contains(QLatin1String("LSB")))
        out << QStringLiteral("XLSB");
    if (caption.contains(QLatin1String("AM")))
        out << QStringLiteral("XAM");
    if (caption.contains(QLatin1String("RTTY")))
        out << QStringLiteral("XRTTY");
    if (caption.contains(QLatin1String("FM")))
        out << (narrow ? QStringLiteral("XFMN") : QStringLiteral("XFMW"));
    return out;
}

QString dialText(double kHz) { return QString::number(kHz, 'f', 2); }

std::optional<QString> dialTextOf(const QString& text)
{
    const QString t = text.trimmed();
    bool point = false;
    bool digit = false;
    for (QChar c : t) {
        if (c == u'.' && !point)
            point = true;
        else if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else
            return std::nullopt;
    }
    const double v = digit ? t.toDouble() : 0;
    if (!(v > 0))
        return std::nullopt;
    return dialText(v);
}

std::optional<QString> typedDialText(const QString& text)
{
    const QString t = text.trimmed();
    if (!dialTextOf(t))
        return std::nullopt;
    const qsizetype point = t.indexOf(u'.');
    if (point < 0 || t.toDouble() >= 1000)
        return t.toDouble() <= HighestTypedKHz ? dialTextOf(t) : std::nullopt;
    // The decimal point moves three places right in the text itself, so
    // that no digit is lost to a binary fraction.
    const QString whole = t.left(point);
    const QString fraction = t.mid(point + 1).leftJustified(3, u'0');
    return dialTextOf(whole + fraction.left(3) + u'.' + fraction.mid(3));
}

std::optional<RigMode> modeOfSpot(const QString& comment, double kHz)
{
    static const QStringList upperData{"FT8", "FT4", "JT65", "JT9", "JS8", "PSK", "PSK31", "PSK63", "BPSK",
                                       "BPSK31", "QPSK", "DATA", "DIGI", "OLIVIA", "MFSK", "SSTV", "WSPR", "Q65"};
    const QStringList words = comment.toUpper().split(QRegularExpression(QStringLiteral("[^A-Z0-9]+")), Qt::SkipEmptyParts);
    for (const QString& w : words) {
        if (w == QLatin1String("USB"))
            return RigMode::USB;
        if (w == QLatin1String("LSB"))
            return RigMode::LSB;
        if (w == QLatin1String("SSB") || w == QLatin1String("PH") || w == QLatin1String("PHONE"))
            return kHz < 10000 && codeOf(kHz) != 60 ? RigMode::LSB : RigMode::USB;
        if (w == QLatin1String("CW"))
            return RigMode::CW;
        if (w == QLatin1String("RTTY") || w == QLatin1String("RY"))
            return RigMode::RTTY;
        if (w == QLatin1String("AM"))
            return RigMode::AM;
        if (w == QLatin1String("FM"))
            return RigMode::FM;
        // A sound-card data spot is worked in the rig's data mode on USB.
        if (upperData.contains(w))
            return w == QLatin1String("SSTV") ? RigMode::USB : RigMode::Data;
    }
    return std::nullopt;
}

QString contactModeOf(const QString& caption)
{
    const auto m = modeOfCaption(caption);
    if (!m)
        return QString();
    switch (*m) {
    case RigMode::CW: return QStringLiteral("CW");
    case RigMode::RTTY: return QStringLiteral("RY");
    case RigMode::Data: return QStringLiteral("FT8");
    default: return QStringLiteral("PH");
    }
}

std::optional<RigMode> modeOfCaption(const QString& caption)
{
    static const std::pair<const char*, RigMode> words[] = {{"CW", RigMode::CW},  {"USB", RigMode::USB},
                                                            {"LSB", RigMode::LSB}, {"FM", RigMode::FM},
                                                            {"AM", RigMode::AM},  {"RTTY", RigMode::RTTY},
                                                            {"DATA", RigMode::Data}};
    for (const auto& [word, mode] : words)
        if (caption.contains(QLatin1String(word)))
            return mode;
    return std::nullopt;
}

std::optional<RigMode> autoMode(int16_t code, double kHz, bool rttyKeyer, const QString& digiMode)
{
    struct Segment
    {
        int16_t code;
        double low, high;
        bool upper; // the upper HF bands and 6 m: USB outside the segment
    };
    static const Segment segments[] = {
        {20, 14000, 14150, true},   {17, 18000, 18110, true},   {15, 21000, 21200, true},
        {12, 24800, 24930, true},   {10, 28000, 28300, true},   {6, 50000, 51000, true},
        {40, 7000, 7125, false},    {80, 3500, 3750, false},    {160, 1800, 1900, false},
    };
    switch (code) {
    case 30: return RigMode::CW;
    case 60: return RigMode::USB;
    case 2: return RigMode::FM;
    default: break;
    }
    for (const Segment& s : segments) {
        if (s.code != code)
            continue;
        const bool inSegment = kHz >= s.low && kHz <= s.high;
        if (!s.upper) {
            if (rttyKeyer || !inSegment)
                return RigMode::LSB;
            return RigMode::CW;
        }
        if (rttyKeyer && digiMode == QLatin1String("RY"))
            return RigMode::LSB;
        if (rttyKeyer && digiMode == QLatin1String("PSK") && inSegment)
            return RigMode::USB;
        return inSegment ? RigMode::CW : RigMode::USB;
    }
    return std::nullopt;
}

std::optional<QString> ts520Offset(const QString& caption)
{
    std::optional<QString> offset;
    if (caption.contains(QLatin1String("USB")))
        offset = QStringLiteral("-1.5");
    if (caption.contains(QLatin1String("LSB")))
        offset = QStringLiteral("1.5");
    if (caption.contains(QLatin1String("CW")))
        offset = QStringLiteral("0");
    return offset;
}

int16_t knobDirection(double x, int16_t lastX, double y)
{
    if (x > lastX)
        return y <= 735 ? 2 : 1;
    if (x < lastX) {
        if (y < 735)
            return 1;
        if (y > 735)
            return 2;
    }
    return 0;
}

} // namespace bandplan
