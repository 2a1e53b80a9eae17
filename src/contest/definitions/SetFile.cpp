#include "contest/definitions/SetFile.h"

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

QString exchangeTag(const QString& col7Field)
{
    const QString f = col7Field.trimmed().toUpper();
    if (f == QLatin1String("COUNT"))
        return QStringLiteral("<ZCOUNT>");
    if (f == QLatin1String("CQZONE"))
        return QStringLiteral("<CQZONE>");
    if (f == QLatin1String("ZONE"))
        return QStringLiteral("<ITUZONE>");
    if (f == QLatin1String("GRID"))
        return QStringLiteral("<MYGRID>");
    if (f == QLatin1String("NAME"))
        return QStringLiteral("<MYNAME>");
    return QStringLiteral("<STATE>");
}

QStringList makeMissingSets(const QString& setBase, const QString& contestName, const QString& exchangeTag)
{
    QStringList made;
    if (setBase.isEmpty() || contestName.isEmpty())
        return made;
    auto make = [&](const QString& key, const QString& templateName) {
        const QString target = fileName(setBase, key);
        QStringList lines;
        if (platform::existsNoCase(target) || !readLines(templateName, lines) || lines.isEmpty())
            return;
        lines[0] = contestName;
        for (int line = FirstKeyLine; line <= LastKeyLine && line <= lines.size(); ++line)
            lines[line - 1].replace(QLatin1String("<STATE>"), exchangeTag);
        if (writeLines(target, lines))
            made << target;
    };
    // The RUN key (line 52) and the S&P key (line 51) of a RUN template.
    auto keyOf = [](const QString& templateName, int line) {
        QStringList lines;
        return readLines(templateName, lines) && lines.size() >= line ? lines[line - 1].trimmed().left(1) : QString();
    };
    make(QString(), cwTemplateName());
    for (const auto& [run, search] : {std::pair{cwTemplateName(), cwSearchTemplateName()},
                                      std::pair{phoneTemplateName(), phoneSearchTemplateName()}}) {
        if (const QString key = keyOf(run, 52); !key.isEmpty())
            make(key, run);
        if (const QString key = keyOf(run, 51); !key.isEmpty())
            make(key, search);
    }
    return made;
}

} // namespace setfile
