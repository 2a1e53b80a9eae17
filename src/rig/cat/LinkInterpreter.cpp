#include "rig/cat/LinkInterpreter.h"

#include "platform/Convert.h"

#include <algorithm>
#include <array>

namespace riglink {

namespace {

enum class Shape { Payload, Bare, List, Ant, Checked };

struct Name
{
    QLatin1StringView text;
    Kind kind;
    Shape shape;
    int rank; // place in the order of one pass
};

// Rank 23 is the first spectrum text of a pass, 27 the second.
constexpr int kRichFirst = 23;
constexpr int kRichSecond = 27;

// Longer names first where one begins another ("//SendChar1", "//SendC").
const std::array<Name, 29> kNames = {{
    {QLatin1StringView("PS1;"), Kind::Power, Shape::Bare, 0},
    {QLatin1StringView("//Freq"), Kind::Freq, Shape::Payload, 1},
    {QLatin1StringView("MIX//"), Kind::Mixer, Shape::List, 2},
    {QLatin1StringView("//WINB"), Kind::Ignored, Shape::Payload, 3},
    {QLatin1StringView("//SendChar1"), Kind::Ignored, Shape::Payload, 4},
    {QLatin1StringView("//Ant"), Kind::Ant, Shape::Ant, 5},
    {QLatin1StringView("//SendC"), Kind::Ignored, Shape::Payload, 6},
    {QLatin1StringView("//Adjustem"), Kind::Adjustem, Shape::Bare, 7},
    {QLatin1StringView("//Slider"), Kind::Slider, Shape::Payload, 8},
    {QLatin1StringView("//shape9ON"), Kind::Bare, Shape::Bare, 9},
    {QLatin1StringView("//shape9OFF"), Kind::Bare, Shape::Bare, 10},
    {QLatin1StringView("//Shape30(5)ON"), Kind::Bare, Shape::Bare, 11},
    {QLatin1StringView("//Shape30(5)OFF"), Kind::Bare, Shape::Bare, 12},
    {QLatin1StringView("//Group1"), Kind::Bare, Shape::Bare, 13},
    {QLatin1StringView("//Group2"), Kind::Bare, Shape::Bare, 14},
    {QLatin1StringView("//ScreenC"), Kind::Bare, Shape::Bare, 15},
    {QLatin1StringView("//Shape2ON"), Kind::Bare, Shape::Bare, 16},
    {QLatin1StringView("//Shape2OFF"), Kind::Bare, Shape::Bare, 17},
    {QLatin1StringView("//Command1ON"), Kind::Bare, Shape::Bare, 18},
    {QLatin1StringView("//Command1OFF"), Kind::Bare, Shape::Bare, 19},
    {QLatin1StringView("//Group3"), Kind::Bare, Shape::Bare, 20},
    {QLatin1StringView("CHECKED//"), Kind::Checked, Shape::Checked, 21},
    {QLatin1StringView("RTX//"), Kind::RtxList, Shape::List, 22},
    {QLatin1StringView("//RICH"), Kind::Rich, Shape::Payload, kRichFirst},
    {QLatin1StringView("//ERR"), Kind::Err, Shape::Payload, 24},
    {QLatin1StringView("//Mode"), Kind::Mode, Shape::Payload, 25},
    {QLatin1StringView("//~"), Kind::Lamp, Shape::Payload, 26},
    {QLatin1StringView("//^"), Kind::Echo, Shape::Payload, 28},
    {QLatin1StringView("Invalid port number"), Kind::Ignored, Shape::Bare, 29},
}};
constexpr qsizetype kLongestName = 19;

bool mayStartName(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'/' || u == u'P' || u == u'M' || u == u'R' || u == u'C' || u == u'I';
}

// The name standing at i, or null.
const Name* nameAt(const QString& s, qsizetype i)
{
    if (!mayStartName(s[i]))
        return nullptr;
    const QStringView rest = QStringView(s).mid(i);
    for (const Name& n : kNames)
        if (rest.startsWith(n.text))
            return &n;
    return nullptr;
}

// The text from i to the end could be the start of a name still arriving.
bool namePrefixAt(const QString& s, qsizetype i)
{
    const QStringView rest = QStringView(s).mid(i);
    if (rest.size() >= kLongestName || !mayStartName(rest[0]))
        return false;
    return std::any_of(kNames.begin(), kNames.end(), [&](const Name& n) { return n.text.startsWith(rest); });
}

// Where a list ends: the next name, the possible start of one at the end,
// or the end of the text.
qsizetype listEnd(const QString& s, qsizetype from)
{
    for (qsizetype j = from; j < s.size(); ++j)
        if (mayStartName(s[j]) && (nameAt(s, j) || namePrefixAt(s, j)))
            return j;
    return s.size();
}

QStringList listItems(QStringView list, int limit)
{
    QStringList items;
    for (QStringView piece : list.split(u',')) {
        if (piece.isEmpty() || items.size() >= limit)
            break;
        items << piece.toString();
    }
    return items;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return isDigit(c); });
}

// Splits a payload at its first separator; false when it has none.
bool splitAt(QStringView payload, QChar separator, Message& m)
{
    const qsizetype at = payload.indexOf(separator);
    if (at < 0)
        return false;
    m.name = payload.left(at).toString();
    m.value = payload.mid(at + 1).toString();
    return true;
}

} // namespace

void Interpreter::append(const QString& text)
{
    buffer_ += text;
    if (buffer_.size() > MaxBuffer)
        buffer_.remove(0, buffer_.size() - MaxBuffer);
}

std::vector<Message> Interpreter::take()
{
    struct Found
    {
        Message message;
        int rank;
    };
    std::vector<Found> found;
    std::array<int, 30> seen{};
    const QString& s = buffer_;
    qsizetype i = 0;
    qsizetype keepFrom = s.size();
    while (i < s.size()) {
        const Name* n = nameAt(s, i);
        if (!n) {
            if (namePrefixAt(s, i)) {
                keepFrom = i;
                break;
            }
            ++i; // text of no message
            continue;
        }
        const qsizetype body = i + n->text.size();
        qsizetype end = body;
        Message m;
        m.kind = n->kind;
        bool usable = true;
        switch (n->shape) {
        case Shape::Bare:
            m.name = n->text.toString();
            break;
        case Shape::Payload: {
            const qsizetype term = s.indexOf(QLatin1StringView("@@"), body);
            if (term < 0) {
                keepFrom = i;
                break;
            }
            end = term + 2;
            const QStringView payload = QStringView(s).mid(body, term - body);
            if (n->kind == Kind::Slider)
                usable = splitAt(payload, u'*', m);
            else if (n->kind == Kind::Lamp || n->kind == Kind::Echo || n->kind == Kind::Rich)
                usable = splitAt(payload, u',', m);
            else
                m.value = payload.toString();
            break;
        }
        case Shape::List:
            end = listEnd(s, body);
            m.items = listItems(QStringView(s).mid(body, end - body), n->kind == Kind::Mixer ? 31 : 11);
            break;
        case Shape::Ant:
            if (body < s.size() && isDigit(s[body])) {
                m.value = s[body];
                end = body + 1;
            }
            break;
        case Shape::Checked:
            if (body >= s.size()) {
                keepFrom = i;
                break;
            }
            if (QStringView(s).mid(body).startsWith(u"10"))
                end = body + 2;
            else if (isDigit(s[body]))
                end = body + 1;
            m.value = s.mid(body, end - body);
            usable = !m.value.isEmpty();
            break;
        }
        if (keepFrom == i)
            break;
        m.source = s.mid(i, end - i);
        m.at = i;
        i = end;
        if (!usable || m.kind == Kind::Ignored)
            continue;
        int rank = n->rank;
        const int count = seen[static_cast<size_t>(rank)]++;
        if (m.kind == Kind::Freq) {
            m.pass = 0;
        } else if (m.kind == Kind::Rich) {
            m.pass = count / 2;
            rank = count % 2 ? kRichSecond : kRichFirst;
        } else {
            m.pass = count;
        }
        found.push_back({std::move(m), rank});
    }
    buffer_ = keepFrom < s.size() ? s.mid(keepFrom) : QString();
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.message.pass != b.message.pass ? a.message.pass < b.message.pass : a.rank < b.rank;
    });
    std::vector<Message> out;
    out.reserve(found.size());
    for (Found& f : found)
        out.push_back(std::move(f.message));
    return out;
}

void Interpreter::putBack(const std::vector<Message>& messages)
{
    QString front;
    for (const Message& m : messages)
        front += m.source;
    buffer_.prepend(front);
    if (buffer_.size() > MaxBuffer)
        buffer_.remove(0, buffer_.size() - MaxBuffer);
}

int checkedCode(const QString& code)
{
    if (code == QLatin1String("10"))
        return 10;
    if (code.size() == 1 && isDigit(code[0]))
        return code[0].unicode() - u'0';
    return -1;
}

bool isLinkFrequency(const QString& text)
{
    if (text.isEmpty() || text.size() > 12)
        return false;
    int points = 0;
    for (QChar c : text) {
        if (c == u'.')
            ++points;
        else if (!isDigit(c))
            return false;
    }
    return points <= 1 && text != QLatin1String(".") && text.toDouble() > 0;
}

bool isModeCaption(const QString& text)
{
    return !text.isEmpty() && text.size() <= 10 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

QString errorText(const QString& text)
{
    QString t = text;
    t.remove(QLatin1String("Invalid port number"));
    return t.left(200);
}

int sliderNumber(const QString& name)
{
    if (!name.startsWith(QLatin1String("Slider(")) || !name.endsWith(u')'))
        return 0;
    const QStringView digits = QStringView(name).mid(7, name.size() - 8);
    if (!allDigits(digits) || digits.size() > 2 || digits.startsWith(u'0'))
        return 0;
    const int n = digits.toInt();
    return n >= 1 && n <= 16 ? n : 0;
}

double clampTo(double value, double lo, double hi) { return lo < hi ? std::clamp(value, lo, hi) : value; }

namespace ft {

QString stripPrefixes(QString text)
{
    text.remove(QLatin1String("A0:"));
    return text;
}

namespace {

QString dialText(const QString& digits)
{
    if (digits.size() < 10 || !allDigits(digits))
        return QString();
    const QString dial = digits.left(8) + u'.' + digits.mid(8, 2);
    return conv::Val(dial) > 0 ? dial : QString();
}

} // namespace

QString ifFrequency(const QString& text, const QString& tag)
{
    const qsizetype at = text.indexOf(tag);
    if (at < 0 || text.mid(at + 2, 1) == QLatin1String(";"))
        return QString();
    QString digits = text.mid(at + 2, 11);
    if (digits.size() != 11)
        return QString();
    if (tag == QLatin1String("IF"))
        digits[0] = u'0';
    return dialText(digits);
}

QString faFrequency(const QString& text, const QString& tag)
{
    const qsizetype at = text.indexOf(tag);
    if (at < 0 || text.mid(at + 2, 1) == QLatin1String(";"))
        return QString();
    const qsizetype end = text.indexOf(u';', at + 2);
    QString digits = end < 0 ? text.mid(at + 2) : text.mid(at + 2, end - at - 2);
    if (digits.size() == 8)
        digits.prepend(QLatin1String("000"));
    return dialText(digits);
}

bool hasMarker(const QString& text)
{
    static const char* const markers[] = {"MD", "IA", "IF", "MK", "FA", "FB", "MG", "XT", "RT"};
    return std::any_of(std::begin(markers), std::end(markers),
                       [&](const char* m) { return text.contains(QLatin1StringView(m)); });
}

} // namespace ft

} // namespace riglink
