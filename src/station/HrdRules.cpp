#include "station/HrdRules.h"

#include "log/LinkCommand.h"
#include "platform/Convert.h"

namespace hrd {

std::optional<QString> hertzReply(const QString& khzText)
{
    const QString text = khzText.trimmed();
    const double khz = conv::Val(text);
    if (khz < 1000)
        return std::nullopt;
    QString digits = text;
    if (const qsizetype point = text.indexOf(u'.'); point >= 0)
        digits = text.left(point) + text.mid(point + 1, 2);
    if (khz < 10000)
        digits.prepend(u'0');
    while (digits.size() < 8)
        digits += u'0';
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c.isDigit() && c.unicode() < 128;
    const double hz = conv::Val(digits);
    if (!allDigits || digits.size() != 8 || !(hz > 1000) || !(hz < 99000000) || !(khz < 99000))
        return std::nullopt;
    return digits;
}

std::optional<QString> modeReply(const QString& modeCaption)
{
    QString mode = modeCaption.trimmed();
    if (mode == QLatin1String("RTTY"))
        mode = QStringLiteral("FSK");
    for (const char* known : {"USB", "CW", "LSB", "AM", "FSK"})
        if (mode == QLatin1String(known))
            return mode;
    return std::nullopt;
}

QString radioReply(const QString& rigCaption) { return rigCaption.toUpper().trimmed(); }

Item itemOf(const QString& itemName)
{
    const QString item = itemName.toUpper();
    if (item.contains(QLatin1String("HRD_RADIO")))
        return Item::Radio;
    if (item.contains(QLatin1String("HRD_HERTZ")))
        return Item::Hertz;
    if (item.contains(QLatin1String("HRD_MODE")))
        return Item::Mode;
    return Item::None;
}

Execute parseExecute(const QString& text)
{
    Execute e;
    const QString upper = text.toUpper();
    if (const qsizetype at = upper.indexOf(QLatin1String("MODE")); at >= 0) {
        const QString word = upper.mid(at + 5, 255).trimmed();
        // Each later match replaces an earlier one.
        const std::pair<const char*, Mode> table[] = {
            {"USB", Mode::Upper}, {"LSB", Mode::Lower}, {"CW", Mode::Cw},    {"FM", Mode::Fm},
            {"AM", Mode::Am},     {"RTTY", Mode::Rtty}, {"FSK", Mode::Rtty},
        };
        for (const auto& [name, mode] : table)
            if (word.contains(QLatin1String(name)))
                e.mode = mode;
    }
    if (upper.contains(QLatin1String("FREQ"))) {
        // The digits are checked as the link commands check them; the box
        // takes two decimals (the units of hertz are dropped).
        if (const std::optional<QString> khz = linkcmd::parse(upper.mid(upper.indexOf(QLatin1String("FREQ")))).freqKHz)
            e.khz = khz->chopped(1);
    }
    return e;
}

} // namespace hrd
