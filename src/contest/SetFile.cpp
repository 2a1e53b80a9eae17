#include "contest/SetFile.h"

#include "platform/Convert.h"
#include "platform/Files.h"

#include <cmath>

namespace setfile {

QString encodeDefinition(const QString& definition)
{
    QString s = definition;
    int replaced = 0;
    // Positions count from 1: index 7 is position 8.
    for (int i = 7; i < s.size() && replaced < 7; ++i) {
        if (s[i] == u',') {
            s[i] = u'^';
            ++replaced;
        }
    }
    return s;
}

KeyDefinition decodeDefinition(const QString& line, int fKey)
{
    KeyDefinition d;
    const int comma = line.indexOf(u',');
    if (comma >= 0)
        d.caption = QStringLiteral("F%1-").arg(fKey) + line.left(comma);
    d.boxText = line;
    d.boxText.replace(u'^', u',');
    const int first = d.boxText.indexOf(u',');
    d.message = first >= 0 ? d.boxText.mid(first + 1).left(255) : d.boxText;
    return d;
}

QString fileName(const QString& setBase, const QString& keyBoxText)
{
    return setBase + keyBoxText.left(1) + QStringLiteral(".SET");
}

double lineValue(const QString& line) { return std::nearbyint(conv::Val(line)); }

bool lineFlag(const QString& line) { return line.startsWith(QLatin1String("True")); }

QString padded(int value)
{
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value) + QLatin1Char(' ');
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return platform::writeFileAtomic(platform::resolveCase(path), platform::toFileText(text));
}

bool readLines(const QString& path, QStringList& lines, int count)
{
    QStringList all;
    if (!platform::readLines(platform::resolveCase(path), all))
        return false;
    lines = all.mid(0, count);
    return true;
}

QStringList makeMissingSets(const QString& setBase, const QString& contestName)
{
    QStringList made;
    if (setBase.isEmpty() || contestName.isEmpty())
        return made;
    QStringList cw;
    QStringList phone;
    if (!readLines(cwTemplateName(), cw) || !readLines(phoneTemplateName(), phone) || cw.isEmpty() || phone.isEmpty())
        return made;
    // The RUN key (line 52) and the S&P key (line 51) of a template.
    auto keysOf = [](const QStringList& lines) {
        QStringList keys;
        for (int line : {52, 51})
            if (lines.size() >= line && !lines[line - 1].trimmed().isEmpty())
                keys << lines[line - 1].trimmed().left(1);
        return keys;
    };
    const struct
    {
        const QStringList& lines;
        QStringList keys;
    } sets[] = {{cw, QStringList{QString()} + keysOf(cw)}, {phone, keysOf(phone)}};
    for (const auto& set : sets) {
        for (const QString& key : set.keys) {
            const QString target = fileName(setBase, key);
            if (platform::existsNoCase(target))
                continue;
            QStringList lines = set.lines;
            lines[0] = contestName;
            if (writeLines(target, lines))
                made << target;
        }
    }
    return made;
}

} // namespace setfile
