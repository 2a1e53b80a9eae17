#include "rig/setup/RigLoadRules.h"

#include "platform/Convert.h"
#include "platform/Errors.h"

namespace rigload {

PowerPair powerPair(const QString& memo5)
{
    PowerPair p;
    if (memo5.size() < 4)
        return p;
    const qsizetype slash = memo5.indexOf(u'/');
    if (slash < 0)
        return p;
    p.on = memo5.left(slash);
    p.off = memo5.mid(slash + 1, 1024);
    return p;
}

QStringList sliderDescriptions(QString& altsliderdesc)
{
    if (altsliderdesc.size() < 10)
        altsliderdesc = DefaultSliderDescriptions;
    if (altsliderdesc.startsWith(QLatin1String("CW S"))) {
        const qsizetype comma = altsliderdesc.indexOf(u',');
        if (comma >= 0)
            altsliderdesc = altsliderdesc.mid(comma + 1, 200);
    }
    QStringList list = altsliderdesc.split(u',');
    for (QString& entry : list) {
        entry = entry.toLower();
        // Each blank taken off keeps at most 255 of the characters after it.
        while (entry.startsWith(u' '))
            entry = entry.mid(1, 255);
        if (!entry.isEmpty())
            entry[0] = entry[0].toUpper();
    }
    return list;
}

namespace {

// The number read from 1-based position `from` of the text on (at most 255
// characters), negated after a "(" there, rounded to a 16-bit whole number.
int16_t numberAt(const QString& text, int from)
{
    if (conv::Mid(text, from, 1) == QLatin1String("("))
        return conv::CInt(-conv::Val(conv::Mid(text, from + 1, 255)));
    return conv::CInt(conv::Val(conv::Mid(text, from, 255)));
}

} // namespace

Range sliderRange(const QVariant& sliderTemplate, Range fallback)
{
    if (conv::IsNull(sliderTemplate))
        return fallback;
    const QString text = sliderTemplate.toString();
    const int brace = conv::InStr(text, QStringLiteral("{"));
    if (brace == 0)
        return fallback;
    // Without a "-" the second number is read from the start of the text.
    const int dash = conv::InStr(text, QStringLiteral("-"));
    try {
        return {numberAt(text, brace + 1), numberAt(text, dash + 1)};
    } catch (const platform::RuntimeError&) {
        return fallback;
    }
}

} // namespace rigload
