#include "rig/window/RigWindowRules.h"

#include "platform/Convert.h"

#include <algorithm>
#include <cmath>

namespace rigwindow {

bool noRigNamed(const QString& rigName)
{
    const QString name = rigName.trimmed();
    return name.isEmpty() || name.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0;
}


QString posField(const QString& line)
{
    qsizetype start = 0;
    while (start < line.size() && line[start] == u' ')
        ++start;
    const qsizetype comma = line.indexOf(u',', start);
    return comma < 0 ? line.mid(start) : line.mid(start, comma - start);
}

int afGainFromVolume(int leftVolume, int max)
{
    const int gain = std::clamp(leftVolume, 0, 65535) / 257;
    return std::min(gain, max);
}

std::optional<QString> setupFileName(const QString& typed)
{
    if (typed.isEmpty() || typed.contains(u'/') || typed.contains(u'\\'))
        return std::nullopt;
    if (typed.contains(QLatin1String("SSU")))
        return typed;
    return typed + QStringLiteral(".SSU");
}

QString setupNumber(double value) { return conv::Str(value) + u' '; }

QString setupSingle(double value) { return conv::Str(static_cast<double>(static_cast<float>(value)), 7) + u' '; }

bool setupLineOn(const QString& line) { return line.toUpper().contains(QLatin1String("TRUE")); }

} // namespace rigwindow
