#include "sending/MessageTags.h"

#include "interchange/cabrillo/Cabrillo.h"
#include "platform/Convert.h"
#include "sending/Pronounce.h"

#include <QRegularExpression>
#include <algorithm>

namespace sending {
namespace {

// A replaced tag keeps at most this much of the text behind it.
constexpr int kTail = 255;
// ... and behind a file pair.
constexpr int kFileTail = 8024;
// The check looks this far ahead of each "<".
constexpr int kWalkAhead = 1024;

// Replaces every occurrence of the tag, searching on behind each inserted
// value so that a value holding the tag itself cannot repeat forever.
bool replaceAll(QString& text, const QString& tag, const std::function<QString()>& value, int tail = kTail)
{
    bool found = false;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(tag, from);
        if (at < 0)
            return found;
        found = true;
        const QString v = value();
        text = text.left(at) + v + text.mid(at + tag.size(), tail);
        from = at + v.size();
    }
}

bool replaceFirst(QString& text, const QString& tag, const QString& value)
{
    const qsizetype at = text.indexOf(tag);
    if (at < 0)
        return false;
    text = text.left(at) + value + text.mid(at + tag.size(), kTail);
    return true;
}

QString serialNumber(const TagValues& v)
{
    double n = conv::Val(v.contactCount);
    if (!v.callBeingEntered.isEmpty())
        n += 1;
    if (n < 1)
        return QStringLiteral("1");
    return conv::Str(n).trimmed();
}

QString padThree(const QString& digits)
{
    if (digits.size() == 1)
        return QStringLiteral("00") + digits;
    if (digits.size() == 2)
        return QStringLiteral("0") + digits;
    return digits;
}

QString randomLetters(const TagValues& v)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG");
    QString out;
    // Five different letters; a broken generator must not hang the sender.
    for (int draws = 0; out.size() < 5 && draws < 10000; ++draws) {
        const double r = v.random ? v.random() : 0.0;
        const int n = static_cast<int>(r * 26) + 1;
        const QChar c = letters.at(std::clamp(n, 1, 26) - 1);
        if (!out.contains(c))
            out += c;
    }
    return out;
}

QString suffixValue(const TagValues& v)
{
    const QString contest = v.contestName.toUpper();
    if (contest.contains(QLatin1String(kSuffixRelayContestKey)))
        return v.gridColumn10.trimmed();
    const QString source = contest.contains(QLatin1String("WAKE")) ? v.gridCall : v.callBeingEntered;
    qsizetype digit = source.size();
    for (qsizetype i = 0; i < source.size(); ++i)
        if (source.at(i).isDigit() && source.at(i).unicode() < 128) {
            digit = i;
            break;
        }
    if (v.gridCall.isEmpty())
        return QStringLiteral("QRP");
    return source.mid(digit + 1, kTail).trimmed();
}

// The entry columns whose sent exchange "<SENTn>" sends.
constexpr int kSentColumns[] = {7, 10, 11, 12};

// "a|b" with a tag on at least one side: the side the station takes.
QString chooseAlternatives(const QString& text, bool northAmerican)
{
    static const QRegularExpression pair(QStringLiteral("(<[A-Z0-9]+>|[A-Z0-9/]+)\\|(<[A-Z0-9]+>|[A-Z0-9/]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = pair.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString first = m.captured(1);
        const QString second = m.captured(2);
        if (!first.startsWith(u'<') && !second.startsWith(u'<'))
            continue;
        out += text.mid(from, m.capturedStart() - from) + (northAmerican ? first : second);
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

} // namespace

bool usesContestExchange(const QString& message)
{
    return message.contains(QLatin1String("<SECTION>")) || message.contains(QLatin1String("<PREC>")) ||
           message.contains(QLatin1String("<SENT")) || message.contains(u'|');
}

const QStringList& acceptedTags()
{
    static const QStringList tags{
        QStringLiteral("<CALL>"),    QStringLiteral("<CQZONE>"), QStringLiteral("<MYCALL>"),
        QStringLiteral("<TIME>"),    QStringLiteral("<NAME>"),   QStringLiteral("<COUNT>"),
        QStringLiteral("<ZCOUNT>"),  QStringLiteral("<CNT>"),    QStringLiteral("<STATE>"),
        QStringLiteral("<COUNTY>"),  QStringLiteral("<ITUZONE>"), QStringLiteral("<MYGRID>"),
        QStringLiteral("<MYNAME>"),  QStringLiteral("<V>"),      QStringLiteral("</V>"),
        QStringLiteral("<S>"),       QStringLiteral("</S>"),     QStringLiteral("<F>"),
        QStringLiteral("</F>"),      QStringLiteral("<CW>"),     QStringLiteral("</CW>"),
        QStringLiteral("<P>"),       QStringLiteral("</P>"),     QStringLiteral("<HISRST>"),
        QStringLiteral("<ANT>"),     QStringLiteral("<ANTH>"),   QStringLiteral("<POSTCODE>"),
        QStringLiteral("<RNDTXT>"),  QStringLiteral("<SUFIX>"),  QStringLiteral("<SECTION>"),
        QStringLiteral("<PREC>"),    QStringLiteral("<SENT7>"),  QStringLiteral("<SENT10>"),
        QStringLiteral("<SENT11>"),  QStringLiteral("<SENT12>"),
    };
    return tags;
}

TagResult expandTags(const QString& message, const TagValues& v)
{
    TagResult result;
    // The check: every tag of the message as written must be known.
    {
        qsizetype pos = 0;
        for (;;) {
            const qsizetype open = message.indexOf(u'<', pos);
            if (open < 0)
                break;
            const QString walked = message.mid(open, kWalkAhead);
            const qsizetype close = walked.indexOf(u'>');
            if (close < 0) {
                result.error = QStringLiteral("Could not find '>' for insert ") + walked;
                return result;
            }
            const QString tag = walked.left(close + 1);
            if (!acceptedTags().contains(tag)) {
                result.error = tag + QStringLiteral(" is not a valid insert.");
                return result;
            }
            pos = open + close + 1;
        }
    }

    auto out = [&v](const QString& value) { return v.forKeyNotation ? escapeKeyNotation(value) : value; };
    auto spoken = [&v, &out](const QString& value) {
        return out(v.synthOn ? pronounce(value, v.phonetic) : value);
    };

    QString text = message.contains(u'|') ? chooseAlternatives(message, v.northAmerican) : message;
    replaceAll(text, QStringLiteral("<CALL>"), [&] { return spoken(v.currentCall); });
    replaceAll(text, QStringLiteral("<MYGRID>"), [&] { return spoken(v.ownGrid.left(v.gridLength)); });
    replaceAll(text, QStringLiteral("<COUNTY>"), [&] { return spoken(v.ownCounty); });

    // The file pair; a "<F>" with no "</F>" after it is left as it stands.
    {
        qsizetype from = 0;
        for (;;) {
            const qsizetype open = text.indexOf(QLatin1String("<F>"), from);
            if (open < 0)
                break;
            const qsizetype close = text.indexOf(QLatin1String("</F>"), open + 3);
            if (close < 0)
                break;
            const QString name = text.mid(open + 3, close - open - 3);
            QString content;
            if (name.toUpper().contains(QLatin1String(".TXT")) && v.readTextFile) {
                if (const std::optional<QStringList> lines = v.readTextFile(name))
                    for (const QString& line : *lines)
                        content += line + QStringLiteral("\r\n");
            }
            content = out(content);
            text = text.left(open) + content + text.mid(close + 4, kFileTail);
            from = open + content.size();
        }
    }

    replaceAll(text, QStringLiteral("<MYCALL>"), [&] { return spoken(v.ownCall); });
    replaceAll(text, QStringLiteral("<HISRST>"), [&] { return out(v.report); });
    replaceAll(text, QStringLiteral("<ANT>"), [&] { return out(v.antenna); });
    replaceAll(text, QStringLiteral("<ANTH>"), [&] { return out(v.antennaHeight); });
    replaceAll(text, QStringLiteral("<CQZONE>"), [&] { return out(v.ownCqZone); });
    replaceAll(text, QStringLiteral("<ITUZONE>"), [&] { return out(v.ownItuZone); });
    if (text.contains(QLatin1String("<CW>")) && !text.contains(QLatin1String("</CW>"))) {
        result.error = QStringLiteral("Could not find the </CW> to match the <CW>");
        return result;
    }
    replaceAll(text, QStringLiteral("<STATE>"), [&] { return spoken(v.ownState); });
    replaceAll(text, QStringLiteral("<COUNT>"), [&] {
        const QString n = serialNumber(v);
        result.sentSerial = conv::Val(n);
        return spoken(n);
    });
    const auto zeroPaddedSerial = [&] {
        QString n = serialNumber(v);
        result.sentSerial = conv::Val(n);
        const bool lzOpen = v.contestName.toUpper().contains(QLatin1String("LZ OPEN"));
        if (v.rttyOn || v.synthOn || lzOpen)
            n = padThree(n);
        if (lzOpen) {
            const QString previous = v.gridColumn7.left(3);
            n += QStringLiteral(" ") + (previous.isEmpty() ? QStringLiteral("000") : padThree(previous));
        }
        return spoken(n);
    };
    replaceAll(text, QStringLiteral("<ZCOUNT>"), zeroPaddedSerial);
    replaceAll(text, QStringLiteral("<SECTION>"), [&] { return spoken(v.section.trimmed().toUpper()); });
    replaceAll(text, QStringLiteral("<PREC>"), [&] { return spoken(v.precedence.trimmed()); });
    for (const int column : kSentColumns)
        replaceAll(text, QStringLiteral("<SENT%1>").arg(column), [&] {
            const QString answer = v.sent.value(column).trimmed();
            if (answer.compare(QLatin1String(cabrillo::SerialAnswer), Qt::CaseInsensitive) == 0)
                return zeroPaddedSerial();
            return spoken(answer);
        });
    replaceAll(text, QStringLiteral("<CNT>"), [&] { return out(serialNumber(v)); });
    replaceAll(text, QStringLiteral("<TIME>"), [&] { return out(v.clockCaption.mid(0, 2) + v.clockCaption.mid(3, 2)); });
    replaceAll(text, QStringLiteral("<NAME>"), [&] { return out(v.workedFirstName); });
    replaceAll(text, QStringLiteral("<POSTCODE>"), [&] {
        if (!v.gridColumn10.isEmpty())
            return out(v.gridColumn10);
        const qsizetype blank = v.f6Message.indexOf(u' ');
        return out(blank < 0 ? QString() : v.f6Message.left(blank));
    });
    replaceAll(text, QStringLiteral("<RNDTXT>"), [&] { return randomLetters(v); });
    replaceFirst(text, QStringLiteral("<SUFIX>"), out(suffixValue(v)));
    replaceAll(text, QStringLiteral("<MYNAME>"), [&] { return out(v.ownFirstName); });

    result.text = text.trimmed();
    return result;
}

QString clearTags(QString& text)
{
    if (text == QLatin1String("?"))
        return QStringLiteral("AGAIN");
    QString t = text;
    int passes = 0;
    bool stopped = false;
    auto pairLoop = [&](const QString& open, const QString& close) {
        while (!stopped) {
            if (++passes > 20) {
                stopped = true;
                return;
            }
            const qsizetype a = t.indexOf(open);
            if (a < 0)
                return;
            const qsizetype b = t.indexOf(close, a + open.size());
            if (b < 0)
                return;
            // The pair, what it encloses and the one character after it.
            t = t.left(a) + t.mid(b + close.size() + 1, 1024);
        }
    };
    pairLoop(QStringLiteral("<CW>"), QStringLiteral("</CW>"));
    pairLoop(QStringLiteral("<V>"), QStringLiteral("</V>"));
    pairLoop(QStringLiteral("<S>"), QStringLiteral("</S>"));
    while (!stopped) {
        if (++passes > 20)
            break;
        const qsizetype a = t.indexOf(u'<');
        if (a < 0)
            break;
        const qsizetype b = t.indexOf(u'>', a + 1);
        if (b < 0)
            break;
        t = t.left(a) + t.mid(b + 1);
    }
    text = t;
    return t;
}

QString escapeKeyNotation(const QString& text)
{
    static const QString special = QStringLiteral("+^%~(){}[]");
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (special.contains(c)) {
            out += u'{';
            out += c;
            out += u'}';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace sending
