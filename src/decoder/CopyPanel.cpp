#include "decoder/CopyPanel.h"

#include <QRegularExpression>

#include "platform/Convert.h"
#include "platform/Files.h"

#include <QFile>
#include <cmath>

namespace quenodel {

KeyerRoute keyerRoute(const QString& rport, const std::array<QString, 21>& keyerPorts,
                      const std::array<QString, 9>& comPorts)
{
    KeyerRoute r;
    const double slot = std::trunc(conv::Val(rport));
    if (slot >= 0 && slot <= 20) {
        const int n = static_cast<int>(conv::Val(keyerPorts[static_cast<size_t>(slot)].mid(3, 2)));
        if (n != 0)
            r.port = n;
    }
    if (r.port >= 1 && r.port <= 9)
        r.winKey = comPorts[static_cast<size_t>(r.port - 1)].toUpper() == QLatin1String("WINKEY");
    return r;
}

QString keyerOutputName(const QString& rport, const std::array<QString, 21>& keyerPorts,
                        const std::array<QString, 9>& comPorts)
{
    const double slot = std::trunc(conv::Val(rport));
    const QString port = slot >= 0 && slot <= 20 ? keyerPorts[static_cast<size_t>(slot)].trimmed().toUpper() : QString();
    static const QRegularExpression keyed(QStringLiteral("^(COM[1-8]|LPT[12])$"));
    if (!keyed.match(port).hasMatch())
        return QStringLiteral("none");
    const KeyerRoute route = keyerRoute(rport, keyerPorts, comPorts);
    return route.winKey && port.startsWith(QLatin1String("COM")) ? QStringLiteral("Winkey on ") + port : port;
}

bool isTextFileName(const QString& name)
{
    return name.contains(QLatin1String("txt")) || name.contains(QLatin1String("TXT"));
}

QString joinFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

namespace {

// Upper case as the 8-bit file text has it: a letter whose capital has no
// byte there (the micro sign, the German sharp s) stays as it is.
QString upperInFileText(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        const QString upper = QString(c).toUpper();
        out += upper.size() == 1 && platform::fromFileText(platform::toFileText(upper)) == upper ? upper : QString(c);
    }
    return out;
}

} // namespace

LoadedLines loadTextLines(const QString& path, int limit)
{
    LoadedLines out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.result = LoadedLines::Failed;
        out.error = f.errorString();
        return out;
    }
    int count = 0;
    // A carriage return has no place in the box's lines: the one before a
    // line feed and any stray one are dropped.
    auto take = [&](QByteArray line) {
        line.replace('\r', QByteArray());
        out.text += upperInFileText(platform::fromFileText(line)) + u'\n';
    };
    while (true) {
        if (f.atEnd())
            break;
        if (++count > limit) {
            out.result = LoadedLines::Cut;
            break;
        }
        QByteArray line = f.readLine();
        if (line.isEmpty() && f.error() != QFileDevice::NoError) {
            out.result = LoadedLines::Failed;
            out.error = f.errorString();
            out.text.clear();
            return out;
        }
        if (line.endsWith('\n'))
            line.chop(1);
        take(line);
    }
    return out;
}

SaveNameProblem saveNameProblem(const QString& name)
{
    if (name.contains(u'.'))
        return SaveNameProblem::Dot;
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return SaveNameProblem::Empty;
    return SaveNameProblem::None;
}

QByteArray savedCopyText(const QString& copyBox)
{
    QString text = copyBox;
    text.remove(u'\r');
    text.replace(u'\n', QStringLiteral("\r\n"));
    return platform::toFileText(text + QStringLiteral("\r\n"));
}

} // namespace quenodel
