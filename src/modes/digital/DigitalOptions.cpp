/*
 * Converts between the text lines of the option files and the values the window works with. The
 * functions keep no state and touch no file: callers pass lines in and get values or lines back.
 */
#include "modes/digital/DigitalOptions.h"

#include "platform/Convert.h"
#include "platform/Errors.h"

namespace digitalopts {

QString modeForFile(const QString& mode) { return mode == QLatin1String("bpsk") ? QStringLiteral("BXX") : mode; }

int modeIndexFromFile(const QString& line, const QStringList& modes)
{
    const QString text = line.trimmed();
    // "BXX" is never looked up by text; it needs a list of at least five entries.
    if (text == QLatin1String("BXX"))
        return modes.size() > 4 ? 4 : -1;
    return static_cast<int>(modes.indexOf(text));
}

bool readsTrue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return conv::IsNumeric(t) && conv::Val(t) != 0;
}

std::optional<QString> portFromLine(const QString& line)
{
    if (!line.contains(kPortKey))
        return std::nullopt;
    // The key has 11 characters, so "MMVARIPORT=COM3" gives "COM3".
    return line.mid(kPortKey.size(), 30);
}

std::optional<bool> optionFromLine(const QString& line, const QString& key)
{
    if (!line.contains(key))
        return std::nullopt;
    // Four characters of "FALSE" are "FALS", which compares unequal; the case must match too.
    return line.mid(key.size(), 4) == QLatin1String("TRUE");
}

ViewChoice viewFromButtons(bool fft, bool waterfall, bool sync, bool wave)
{
    (void)fft;
    if (sync)
        return {2, 1};
    if (wave)
        return {2, 2};
    if (waterfall)
        return {1, 0};
    // Also the result when no button is pressed.
    return {0, 0};
}

QStringList keyerFileLines(const QStringList& oldLines, bool oldExists, const QStringList& keyTexts)
{
    auto place = [&](int n) {
        if (!oldExists || n >= oldLines.size())
            return QStringLiteral("100");
        const QString t = oldLines[n].trimmed();
        if (!conv::IsNumeric(t))
            throw platform::RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
        return QString::number(conv::Val(t));
    };
    QStringList out{place(0), place(1)};
    // value() gives an empty string for a missing key text, so the result has 14 lines.
    for (int i = 0; i < 12; ++i)
        out << keyTexts.value(i);
    return out;
}

} // namespace digitalopts
