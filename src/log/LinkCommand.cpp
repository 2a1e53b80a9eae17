#include "log/LinkCommand.h"

#include <QRegularExpression>

namespace linkcmd {

namespace {

// The value of a command word: from the fifth character after the start of
// the word's first appearance (one separator is skipped) to the end, at most
// 255 characters, upper-cased and without blanks around it.
std::optional<QString> valueOf(const QString& upper, const QString& word)
{
    const qsizetype at = upper.indexOf(word);
    if (at < 0)
        return std::nullopt;
    return upper.mid(at + 5, 255).trimmed();
}

} // namespace

Command parse(const QString& text)
{
    Command c;
    const QString upper = text.toUpper();
    if (const auto mode = valueOf(upper, QStringLiteral("MODE"))) {
        if (*mode == QLatin1String("USB"))
            c.mode = RigMode::Upper;
        else if (*mode == QLatin1String("LSB"))
            c.mode = RigMode::Lower;
        else if (*mode == QLatin1String("CW") || *mode == QLatin1String("CW R"))
            c.mode = RigMode::Cw;
        else if (*mode == QLatin1String("FM"))
            c.mode = RigMode::Fm;
        else if (*mode == QLatin1String("AM"))
            c.mode = RigMode::Am;
        else if (*mode == QLatin1String("RTTY") || *mode == QLatin1String("FSK"))
            c.mode = RigMode::Rtty;
    }
    if (const auto hz = valueOf(upper, QStringLiteral("FREQ"))) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{4,11}$"));
        const qint64 n = digits.match(*hz).hasMatch() ? hz->toLongLong() : 0;
        if (n > 0)
            c.freqKHz = QStringLiteral("%1.%2").arg(n / 1000).arg(n % 1000, 3, 10, QLatin1Char('0'));
    }
    return c;
}

} // namespace linkcmd
