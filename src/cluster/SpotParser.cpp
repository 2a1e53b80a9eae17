#include "cluster/SpotParser.h"

#include "platform/Convert.h"

#include <array>

namespace spotparse {

namespace {

// The longest text any cut of a line keeps.
constexpr int MaxCut = 6000;

constexpr std::array<SpotBand, 10> Bands{{
    {Band::B6, {50000, 54000}, {50000, 51000}},
    {Band::B12, {24890, 24990}, {24890, 24990}},
    {Band::B17, {18068, 18168}, {18068, 18168}},
    {Band::B30, {10100, 10150}, {10100, 10150}},
    {Band::B10, {28000, 29700}, {28000, 29700}},
    {Band::B15, {21000, 21450}, {21000, 21450}},
    {Band::B20, {14000, 14350}, {14000, 14300}},
    {Band::B40, {7000, 7300}, {7000, 7300}},
    {Band::B80, {3500, 4000}, {3500, 4000}},
    {Band::B160, {1800, 2000}, {1800, 2000}},
}};

bool hasCallChars(const QString& s) { return s.contains(QLatin1Char('<')) || s.contains(QLatin1Char('>')); }

// Drops the first word: what follows the first blank, trimmed; false when
// there is no blank.
bool dropWord(QString& s)
{
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    s = s.mid(blank + 1, MaxCut).trimmed();
    return true;
}

QString withoutControls(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c.unicode() >= 32 && c.unicode() != 127)
            out.append(c);
    return out;
}

// The frequency word and the call of an announcement whose three leading
// words are gone; the comment is read from the rest by the caller.
struct FreqCall
{
    QString freq;
    QString call;
};
std::optional<FreqCall> freqAndCall(const QString& rest)
{
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    FreqCall out;
    out.freq = rest.left(blank).trimmed().left(20);
    const QString after = rest.mid(blank + 1, MaxCut).trimmed();
    const qsizetype end = after.indexOf(QLatin1Char(' '));
    if (end < 0)
        return std::nullopt; // a call that ends the line is not taken
    out.call = after.left(end).trimmed().left(20);
    return out;
}

// The number a skimmer click report names after " AT ", when it is one.
std::optional<QString> clickFrequency(const QString& upper)
{
    const qsizetype clicked = upper.indexOf(QLatin1String("CLICKED ON"));
    if (clicked < 0)
        return std::nullopt;
    const qsizetype at = upper.indexOf(QLatin1String(" AT "), clicked);
    if (at < 0)
        return std::nullopt;
    const QString text = upper.mid(at + 4, 20).trimmed();
    const QString word = text.section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double v = word.toDouble(&ok);
    if (!ok || !(v > 0))
        return std::nullopt;
    return word;
}

} // namespace

std::span<const SpotBand> spotBands() { return Bands; }

const SpotBand* storedBand(std::span<const SpotBand> table, double kHz)
{
    for (const SpotBand& b : table)
        if (b.stored.holds(kHz))
            return &b;
    return nullptr;
}

const SpotBand* refreshBand(std::span<const SpotBand> table, double kHz)
{
    for (const SpotBand& b : table)
        if (b.refresh.holds(kHz))
            return &b;
    return nullptr;
}

bool isStorableCall(const QString& call)
{
    if (call.size() < 3 || call.size() > 20)
        return false;
    for (QChar c : call) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'/';
        if (!ok)
            return false;
    }
    return true;
}

LineResult parseLine(QString line, bool followClicks)
{
    LineResult result;
    // Line ends of the previous line in front.
    qsizetype lead = 0;
    while (lead < line.size() && line[lead] == QLatin1Char('\r'))
        ++lead;
    while (lead < line.size() && line[lead] == QLatin1Char('\n'))
        ++lead;
    while (lead < line.size() && line[lead] == QLatin1Char('\r'))
        ++lead;
    line = line.mid(lead, MaxCut);

    QString upper = line.toUpper();
    if (followClicks)
        result.clickFreq = clickFrequency(upper);

    const qsizetype p = upper.indexOf(QLatin1String("DX")); // 0-based; -1 none
    qsizetype cut = p;
    if (p < 0 || p >= 10) {
        // A monitored line (its "DX" far in) or a line without "DX": drop
        // the blanks in front, blank out every "DX", and read a line that
        // begins with a number as frequency-first.
        qsizetype blanks = 0;
        while (blanks < line.size() && line[blanks] == QLatin1Char(' '))
            ++blanks;
        line.remove(0, blanks);
        upper.remove(0, blanks);
        if (cut >= 0)
            cut -= blanks;
        for (qsizetype dx = upper.indexOf(QLatin1String("DX")); dx >= 0; dx = upper.indexOf(QLatin1String("DX"), dx)) {
            line.replace(dx, 2, QStringLiteral("  "));
            upper.replace(dx, 2, QStringLiteral("  "));
        }
        if (conv::Val(line.left(3)) > 0) {
            line.prepend(QStringLiteral("DX DE SDFSDF "));
            cut = -1; // read as a frequency-first line, whatever stood further on
        }
    }
    if (cut > 0)
        line = line.mid(cut, MaxCut);

    // The spotter, the word after "DX de".
    const QStringList words = line.left(60).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool skimmer = words.size() >= 3 && words[1].compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0 &&
                         (words[2].endsWith(QLatin1String("-#:")) || words[2].endsWith(QLatin1String("-#")));

    QString rest = line;
    for (int i = 0; i < 3; ++i)
        if (!dropWord(rest))
            return result;

    const auto fc = freqAndCall(rest);
    if (!fc)
        return result;
    Spot spot;
    spot.freq = fc->freq;
    spot.call = fc->call;
    spot.skimmer = skimmer;
    if (rest.size() > 40)
        spot.comment = withoutControls(rest.mid(conv::Val(spot.freq) >= 10000 ? 22 : 21, 20));

    if (hasCallChars(spot.call) || !isStorableCall(spot.call))
        return result;
    if (!storedBand(Bands, conv::Val(spot.freq)))
        return result;
    result.spot = std::move(spot);
    return result;
}

std::optional<Spot> parseClicked(QString text)
{
    const qsizetype dx = text.indexOf(QLatin1String("DX")); // upper case only
    if (dx > 0)
        text = text.mid(dx, MaxCut);
    QString rest = text;
    for (int i = 0; i < 3; ++i)
        if (!dropWord(rest))
            return std::nullopt;
    const auto fc = freqAndCall(rest);
    if (!fc || hasCallChars(fc->call) || !isStorableCall(fc->call))
        return std::nullopt;
    if (!storedBand(Bands, conv::Val(fc->freq)))
        return std::nullopt;
    // The comment: what follows the call, without its control characters.
    QString comment = rest.mid(fc->freq.size()).trimmed();
    comment = withoutControls(comment.mid(comment.indexOf(fc->call) + fc->call.size()).left(40)).trimmed();
    return Spot{fc->freq, fc->call, comment};
}

QByteArray TelnetFilter::filter(const QByteArray& in)
{
    constexpr unsigned char IAC = 255, SB = 250, SE = 240, WILL = 251, DONT = 254;
    QByteArray out;
    out.reserve(in.size());
    for (const char ch : in) {
        const auto c = static_cast<unsigned char>(ch);
        switch (state_) {
        case State::Data:
            if (c == IAC)
                state_ = State::Command;
            else
                out.append(ch);
            break;
        case State::Command:
            if (c == IAC) {
                out.append(ch);
                state_ = State::Data;
            } else if (c >= WILL && c <= DONT) {
                state_ = State::Option;
            } else if (c == SB) {
                state_ = State::Sub;
            } else {
                state_ = State::Data;
            }
            break;
        case State::Option:
            state_ = State::Data;
            break;
        case State::Sub:
            if (c == IAC)
                state_ = State::SubIac;
            break;
        case State::SubIac:
            state_ = c == SE ? State::Data : State::Sub;
            break;
        }
    }
    return out;
}

} // namespace spotparse
