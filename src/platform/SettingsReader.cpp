#include "platform/SettingsReader.h"

#include "platform/Files.h"

#include <QStringList>

namespace settings {

bool readFile(const QString& path, std::vector<Line>& lines)
{
    lines.clear();
    QStringList raw;
    if (!platform::readLines(path, raw))
        return false;
    lines.reserve(raw.size());
    for (const QString& t : raw) {
        QString upper;
        upperInto(t, upper);
        lines.push_back({t, std::move(upper)});
    }
    return true;
}

std::optional<QString> valueOf(const Line& line, const QString& key, int width)
{
    if (!line.upper.contains(key))
        return std::nullopt;
    // The value starts where it would after a key at the start of the line.
    return line.text.mid(key.size(), width);
}

Reader::Reader(const QString& path) { ok_ = readFile(path, lines_); }

std::optional<QString> Reader::last(const QString& key, int width) const
{
    std::optional<QString> found;
    for (const Line& l : lines_)
        if (auto v = valueOf(l, key, width))
            found = v;
    return found;
}

void upperInto(const QString& line, QString& upper)
{
    upper.resize(line.size());
    const QChar* from = line.constData();
    QChar* to = upper.data();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = from[i].unicode();
        to[i] = c < 128 ? QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) : from[i].toUpper();
    }
}

} // namespace settings
